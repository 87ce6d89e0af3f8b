#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orlavo {

// The user's mimeapps.list (which program opens which file type), edited so that every
// line the program does not change stays byte for byte as it was: other programs'
// entries, comments, blank lines, line ends and the order of everything.
class MimeAppsList {
public:
  // Files larger than this are refused: a real list is a few kilobytes, and a huge one
  // is more likely a mistake than something to rewrite.
  static constexpr qsizetype kMaxSize = 1024 * 1024;

  // Fails with a message naming fileName when the bytes are not a list this program can
  // change safely: too large, not UTF-8, a NUL byte, a line that is neither a group
  // header, an entry, a comment nor blank, an entry before the first group, or a key
  // given twice in one group.
  static Result<MimeAppsList> parse(const QByteArray &bytes, const QString &fileName);

  // The value of key in group, unescaped of nothing (file types and desktop file names
  // need no escapes); nullopt when the group or the key is missing.
  std::optional<QString> value(const QString &group, const QString &key) const;
  // Replaces the value in place, or adds the entry at the end of the group (the group
  // at the end of the file).
  void setValue(const QString &group, const QString &key, const QString &value);
  // Removes the entry; its group stays.
  void remove(const QString &group, const QString &key);
  bool hasGroup(const QString &group) const;
  // Removes the group's header when nothing at all follows it within the group.
  void removeGroupIfEmpty(const QString &group);

  QByteArray bytes() const;

private:
  struct Line {
    QByteArray text;   // without its line end
    QByteArray ending; // "\n", "\r\n" or "" for a last line without one
    QString group;     // for a header: its name; for an entry: the group it is in
    QString key;       // for an entry: its key, trimmed
    bool header = false;
  };
  qsizetype find(const QString &group, const QString &key) const;
  qsizetype header(const QString &group) const;
  QByteArray newLineEnding() const;

  QList<Line> m_lines;
};

} // namespace orlavo
