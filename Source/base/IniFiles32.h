#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// The program's own small INI class: the whole file as lines in memory, written back
// whole after every write. Its reading rules are stricter than the profile INI
// file's (exact header lines, case-sensitive keys); files written by one are read by
// the other. Each write takes the file's lock and reads the file afresh first, so a
// change another writer made since the creation is kept. Load and save errors throw
// IoError.
class TIniFile32 {
public:
  explicit TIniFile32(QString fileName);

  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  void WriteString(const QString &section, const QString &key, const QString &value);
  void WriteInteger(const QString &section, const QString &key, int value);

  const QStringList &lines() const { return m_lines; }
  const QString &fileName() const { return m_fileName; }

private:
  int sectionIndex(const QString &section) const;
  void load();
  void save() const;

  QString m_fileName;
  QStringList m_lines;
};

} // namespace orlavo
