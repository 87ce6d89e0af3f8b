#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace orlavo {

class IniDocument;

// The profile INI file: every settings read and write except the two spoken-help
// flags. Section and key names match without regard to letter case; values come back
// trimmed (and without one pair of surrounding double quotes). Writes create the
// section and key when missing and otherwise replace the value in place.
//
// The parsed file is shared by every object on the same path and parsed again only
// when the file changed on disk (identity, size, modification time), so a large
// bookmarks file costs one parse, not one per key. Writes are kept until UpdateFile
// or until the last object on that file goes away; a failed write throws IoError.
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

  // Makes every write so far reach the disk. Throws IoError when it cannot.
  void UpdateFile();

  const QString &fileName() const { return m_fileName; }

  // How often files were parsed in this process (for tests and benchmarks).
  static quint64 parseCount();

private:
  IniDocument &doc() const;   // refreshed from disk when it changed there
  IniDocument &docForWrite(); // the same, never trusting a recent check

  QString m_fileName;
  std::shared_ptr<IniDocument> m_doc;
};

} // namespace orlavo
