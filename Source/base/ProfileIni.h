#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orlavo {

class IniDocument;
class SettingsFileLock;

// The profile INI file: every settings read and write except the two spoken-help
// flags. Section and key names match without regard to letter case; values come back
// trimmed (and without one pair of surrounding double quotes). Writes create the
// section and key when missing and otherwise replace the value in place.
//
// The parsed file is shared by every object on the same path and parsed again only
// when the file changed on disk (identity, size, modification and change time), so a
// large bookmarks file costs one parse, not one per key.
//
// Reads never throw: a file that cannot be read (no rights, a folder or pipe in its
// place) reads as empty, every read gives its default, and the cause is logged
// (category "orlavo.settings").
//
// Writes are kept until UpdateFile or until the last object on that file goes away.
// Other copies of the program may write the same file at the same time: a write takes
// the file's lock, reads the file afresh and applies only this program's own changes
// (keys written, keys and sections erased) on top, so no other writer's key is lost and
// no value is written back that this program did not change. A failed UpdateFile
// returns why and keeps the changes for the next write.
class TProfileIni {
public:
  explicit TProfileIni(const QString &fileName);
  ~TProfileIni();
  TProfileIni(const TProfileIni &) = delete;
  TProfileIni &operator=(const TProfileIni &) = delete;

  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
  double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

  void WriteString(const QString &section, const QString &key, const QString &value);
  void WriteInteger(const QString &section, const QString &key, int value);
  void WriteBool(const QString &section, const QString &key, bool value);
  void WriteFloat(const QString &section, const QString &key, double value);

  bool SectionExists(const QString &section) const;
  bool ValueExists(const QString &section, const QString &key) const;
  QStringList ReadSections() const;
  QStringList ReadSection(const QString &section) const; // key names in file order
  void EraseSection(const QString &section);
  void DeleteKey(const QString &section, const QString &key);

  // Makes every write so far reach the disk. Fails when it cannot, also when the file
  // exists and cannot be read (it is never replaced unread).
  Status UpdateFile();

  // For a value that is read, changed and written back (a counter): while a WriteLock
  // lives, no other writer of the file (in this process or another) can write it, and
  // reads see the file as it is now. Writes still reach the disk by UpdateFile, which
  // belongs inside the lock's lifetime. When the lock cannot be taken, status() says
  // why and the caller must not write.
  class WriteLock {
  public:
    explicit WriteLock(TProfileIni &ini);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    const Status &status() const;

  private:
    std::unique_ptr<SettingsFileLock> m_lock;
  };

  const QString &fileName() const { return m_fileName; }

  // How often files were parsed in this process (for tests and benchmarks).
  static quint64 parseCount();

private:
  IniDocument &doc() const;   // refreshed from disk when it changed there
  IniDocument &docForWrite(); // the same, never trusting a recent check

  QString m_fileName;
  std::shared_ptr<IniDocument> m_doc;
};

// For a settings write that the program goes on without (a convenience such as the
// recent list or a spoken-help flag): the cause goes to the log, category
// "orlavo.settings", and the user is not troubled. Nothing happens for a success.
void logIgnoredSettingsFailure(const Status &status);

} // namespace orlavo
