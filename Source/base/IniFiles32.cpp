/*
 * Keeps an INI file as a list of lines and finds a key by scanning from its section's header to
 * the next header. The constructor loads once, and reads use those lines. Each write takes the
 * settings lock, reloads, edits the lines and writes the whole file back atomically.
 */
#include "base/IniFiles32.h"

#include "base/FileIo.h"
#include "base/TextCodec.h"

namespace orlavo {

namespace {

// Trims the line before testing, so a header with blanks around it still ends the section above,
// though sectionIndex() matches only untrimmed lines.
bool isSectionLine(const QString &line) {
  const QString t = trimControl(line);
  return !t.isEmpty() && t.startsWith(u'[') && t.endsWith(u']');
}

QString keyOfLine(const QString &line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : trimControl(line.left(eq));
}

// Empty when the line or key is empty, or when the key does not occur before the '='.
QString valueOfLine(const QString &line, const QString &key) {
  if (line.isEmpty() || key.isEmpty())
    return {};
  const qsizetype eq = line.indexOf(u'=');
  const qsizetype at = line.indexOf(key);
  if (at < 0 || eq < 0 || at >= eq)
    return {};
  return trimControl(line.mid(eq + 1));
}

} // namespace

TIniFile32::TIniFile32(QString fileName) : m_fileName(std::move(fileName)) {
  m_loadStatus = load();
}

Status TIniFile32::load() {
  bool exists = false;
  const Result<QByteArray> bytes = readWholeFile(m_fileName, &exists);
  if (!bytes)
    return bytes.error();
  m_lines = exists ? splitLines(decodeTextWithBom(bytes.value())) : QStringList();
  return {};
}

// Compares whole lines with letter case ignored; the first matching header wins.
int TIniFile32::sectionIndex(const QString &section) const {
  const QString header = u'[' + section + u']';
  for (int i = 0; i < m_lines.size(); ++i)
    if (m_lines.at(i).compare(header, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString TIniFile32::ReadString(const QString &section, const QString &key,
                               const QString &defaultValue) const {
  const int header = sectionIndex(section);
  if (m_lines.isEmpty() || header < 0)
    return defaultValue;
  for (int i = header + 1; i < m_lines.size(); ++i) {
    const QString &line = m_lines.at(i);
    if (isSectionLine(line))
      break;
    // Keys are compared after trimming and with letter case kept; the first match in the section
    // wins.
    if (keyOfLine(line) == key) {
      const QString value = valueOfLine(line, key);
      // A key with nothing after '=' reads as its default.
      return value.isEmpty() ? defaultValue : value;
    }
  }
  return defaultValue;
}

int TIniFile32::ReadInteger(const QString &section, const QString &key, int defaultValue) const {
  QString t = ReadString(section, key, QString());
  // "0x1F" becomes "$1F" for parseIniInteger(); "0x" alone is left as it is.
  if (t.size() >= 3 && t.at(0) == u'0' && (t.at(1) == u'X' || t.at(1) == u'x'))
    t = u'$' + t.mid(2);
  int value = 0;
  return parseIniInteger(t, value) ? value : defaultValue;
}

Status TIniFile32::WriteString(const QString &section, const QString &key, const QString &value) {
  // The lines read at creation may be old by now: another copy of the program, or the
  // profile INI file, may have written since. The write starts from the file as it is,
  // with every other writer held off until it is done.
  SettingsFileLock lock(m_fileName);
  if (!lock.status())
    return lock.status();
  if (Status loaded = load(); !loaded)
    return loaded;
  const int header = sectionIndex(section);
  const QString keyLine = key + u'=' + value;
  // A missing section goes to the end after a blank line; with an empty key only the header is
  // written.
  if (header < 0) {
    m_lines.append(QString());
    m_lines.append(u'[' + section + u']');
    if (!key.isEmpty())
      m_lines.append(keyLine);
  } else {
    int i = header + 1;
    for (; i < m_lines.size(); ++i) {
      const QString &line = m_lines.at(i);
      if (isSectionLine(line))
        break;
      if (keyOfLine(line) == key)
        break;
    }
    // The loop stopped either at the key's own line, which is replaced, or at the next header or
    // the end, where the key is inserted. So a section "a=1", "" followed by "[Next]" gets "b=2"
    // after the blank line, just before "[Next]".
    if (i < m_lines.size() && !isSectionLine(m_lines.at(i)))
      m_lines[i] = keyLine;
    else if (!key.isEmpty())
      m_lines.insert(i, keyLine);
  }
  // Reached only after a successful load, so a file that could not be read is never overwritten.
  return save();
}

Status TIniFile32::WriteInteger(const QString &section, const QString &key, int value) {
  return WriteString(section, key, QString::number(value));
}

Status TIniFile32::save() const {
  return writeFileAtomically(m_fileName, encodeSettingsLines(m_lines));
}

} // namespace orlavo
