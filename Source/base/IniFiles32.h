#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace orlavo {

// The program's own small INI class: the whole file as lines in memory, written back
// whole after every write. Its reading rules are stricter than the profile INI
// file's (exact header lines, case-sensitive keys); files written by one are read by
// the other. Each write takes the file's lock and reads the file afresh first, so a
// change another writer made since the creation is kept. A file that cannot be read
// at the creation reads as empty (every read gives its default) and loadStatus() says
// why; a write reports its outcome and never replaces a file it could not read.
class TIniFile32 {
public:
  explicit TIniFile32(QString fileName);

  // Whether the file could be read at the creation; a missing file counts as read.
  const Status &loadStatus() const { return m_loadStatus; }

  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  Status WriteString(const QString &section, const QString &key, const QString &value);
  Status WriteInteger(const QString &section, const QString &key, int value);

  const QStringList &lines() const { return m_lines; }
  const QString &fileName() const { return m_fileName; }

private:
  int sectionIndex(const QString &section) const;
  // On failure the lines stay as they were.
  Status load();
  Status save() const;

  QString m_fileName;
  QStringList m_lines;
  Status m_loadStatus;
};

} // namespace orlavo
