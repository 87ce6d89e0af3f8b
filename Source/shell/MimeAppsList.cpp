/*
 * Parses a mimeapps.list into lines that keep their raw bytes and line end apart from what they
 * mean (group, key, header). It edits those lines so that bytes() returns untouched lines exactly
 * as they were read. parse checks the whole input and refuses any line it cannot classify. The
 * editing methods find lines by linear scans and rely on each entry carrying its group's name.
 * Callers parse, edit, then write bytes().
 */
#include "shell/MimeAppsList.h"

#include <QSet>
#include <QStringDecoder>

namespace orlavo {

namespace {

Error malformed(const QString &fileName, const QString &why) {
  return Error{QStringLiteral("The file \"%1\" cannot be changed safely: %2. It was left as it is.")
                   .arg(fileName, why)};
}

QString decode(const QByteArray &bytes) {
  return QString::fromUtf8(bytes);
}

} // namespace

Result<MimeAppsList> MimeAppsList::parse(const QByteArray &bytes, const QString &fileName) {
  if (bytes.size() > kMaxSize)
    return malformed(
        fileName,
        QStringLiteral("it is %1 bytes long, more than a list of programs can be").arg(bytes.size()));
  if (bytes.contains('\0'))
    return malformed(fileName, QStringLiteral("it holds binary data"));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The whole input is decoded once, only so that hasError can report any invalid sequence; the
  // lines are decoded one by one later.
  const QString decoded = utf8.decode(bytes);
  if (utf8.hasError())
    return malformed(fileName, QStringLiteral("it is not UTF-8 text"));

  MimeAppsList list;
  // A newline cannot occur in a group or a key, because lines are split on it, so each id is
  // unique. Repeated headers of one group share this set.
  QSet<QString> seen; // group + "\n" + key
  QString group;
  bool inGroup = false;
  qsizetype pos = 0;
  int number = 0;
  while (pos < bytes.size()) {
    ++number;
    const qsizetype nl = bytes.indexOf('\n', pos);
    Line line;
    if (nl < 0) {
      line.text = bytes.mid(pos);
      pos = bytes.size();
    } else {
      line.text = bytes.mid(pos, nl - pos);
      line.ending = "\n";
      pos = nl + 1;
    }
    if (line.text.endsWith('\r')) {
      line.text.chop(1);
      line.ending.prepend('\r');
    }
    QByteArray content = line.text;
    // The three leading bytes are skipped only for classifying the line. line.text keeps them, so
    // bytes() writes them back.
    if (number == 1 && content.startsWith("\xEF\xBB\xBF"))
      content.remove(0, 3);
    const QByteArray trimmed = content.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#')) {
      // Comments and blank lines carry the current group (empty before the first header) but no
      // key, so find never matches them.
      line.group = group;
    } else if (trimmed.startsWith('[')) {
      // "[]" (size 2) is refused and "[a]" is accepted. The name inside is not trimmed, so "[ a ]"
      // names " a ".
      if (!trimmed.endsWith(']') || trimmed.size() < 3)
        return malformed(fileName, QStringLiteral("line %1 is an unfinished group name").arg(number));
      group = decode(trimmed.mid(1, trimmed.size() - 2));
      inGroup = true;
      line.header = true;
      line.group = group;
    } else {
      const qsizetype eq = trimmed.indexOf('=');
      // -1 (no '=') and 0 (a line such as "=x") both mean there is no key.
      if (eq <= 0)
        return malformed(fileName,
                         QStringLiteral("line %1 is no entry of the form \"type=programs\"").arg(number));
      if (!inGroup)
        return malformed(fileName, QStringLiteral("line %1 comes before the first group").arg(number));
      line.group = group;
      line.key = decode(trimmed.left(eq).trimmed());
      const QString id = group + u'\n' + line.key;
      if (seen.contains(id))
        return malformed(
            fileName,
            QStringLiteral("line %1 gives \"%2\" a second time in [%3]").arg(number).arg(line.key, group));
      seen.insert(id);
    }
    list.m_lines.append(std::move(line));
  }
  return list;
}

// The first matching entry wins. An empty key matches nothing, which keeps comments and headers
// out.
qsizetype MimeAppsList::find(const QString &group, const QString &key) const {
  for (qsizetype i = 0; i < m_lines.size(); ++i)
    if (!m_lines[i].header && m_lines[i].group == group && m_lines[i].key == key && !key.isEmpty())
      return i;
  return -1;
}

qsizetype MimeAppsList::header(const QString &group) const {
  // Returns the last header of that name, so new entries go to the last block when a group appears
  // twice.
  qsizetype found = -1;
  for (qsizetype i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].header && m_lines[i].group == group)
      found = i;
  return found;
}

QByteArray MimeAppsList::newLineEnding() const {
  for (const Line &l : m_lines)
    if (!l.ending.isEmpty())
      return l.ending;
  return "\n";
}

std::optional<QString> MimeAppsList::value(const QString &group, const QString &key) const {
  const qsizetype i = find(group, key);
  if (i < 0)
    return std::nullopt;
  const QByteArray &text = m_lines[i].text;
  // Takes the text after the first '=', trimmed: "text/plain = a.desktop;" gives "a.desktop;".
  return decode(text.mid(text.indexOf('=') + 1).trimmed());
}

void MimeAppsList::setValue(const QString &group, const QString &key, const QString &value) {
  // The entry is written as key=value with no spaces. A replacement in place keeps the line's own
  // ending.
  const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
  if (const qsizetype i = find(group, key); i >= 0) {
    m_lines[i].text = entry;
    return;
  }
  const QByteArray ending = newLineEnding();
  Line line{entry, ending, group, key, false};
  qsizetype at = header(group);
  if (at < 0) {
    // A last line without an end gets one first; otherwise the new header would join that line.
    if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
      m_lines.last().ending = ending;
    m_lines.append(Line{'[' + group.toUtf8() + ']', ending, group, {}, true});
    m_lines.append(std::move(line));
    return;
  }
  // After the group's last entry, so that blank lines before the next group stay there.
  for (qsizetype i = at + 1; i < m_lines.size() && !m_lines[i].header; ++i)
    if (!m_lines[i].key.isEmpty())
      at = i;
  // When the line before is the file's unterminated last line, it takes the ending, and the new
  // line becomes the unterminated one.
  if (m_lines[at].ending.isEmpty()) {
    m_lines[at].ending = ending;
    line.ending.clear();
  }
  m_lines.insert(at + 1, std::move(line));
}

void MimeAppsList::remove(const QString &group, const QString &key) {
  const qsizetype i = find(group, key);
  if (i < 0)
    return;
  // A last line without a line end leaves that state to the line before it.
  const auto removeLine = [this](qsizetype at) {
    const bool lastWithoutEnd = at == m_lines.size() - 1 && m_lines[at].ending.isEmpty();
    m_lines.removeAt(at);
    if (lastWithoutEnd && at > 0)
      m_lines[at - 1].ending.clear();
  };
  removeLine(i);
}

bool MimeAppsList::hasGroup(const QString &group) const {
  return header(group) >= 0;
}

void MimeAppsList::removeGroupIfEmpty(const QString &group) {
  const qsizetype h = header(group);
  // A comment or blank line after the header keeps it. Only a following header, or the end of the
  // file, lets it go.
  if (h < 0 || (h + 1 < m_lines.size() && !m_lines[h + 1].header))
    return;
  const bool lastWithoutEnd = h == m_lines.size() - 1 && m_lines[h].ending.isEmpty();
  m_lines.removeAt(h);
  if (lastWithoutEnd && h > 0)
    m_lines[h - 1].ending.clear();
}

QByteArray MimeAppsList::bytes() const {
  QByteArray out;
  for (const Line &l : m_lines)
    out += l.text + l.ending;
  return out;
}

} // namespace orlavo
