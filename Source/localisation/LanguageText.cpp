/*
 * Reads language files into CRLF-joined text and finds entries in it: numbered entries through a
 * lazily built index of key positions, named ones by plain search, with the current language
 * falling back to English.
 */
#include "localisation/LanguageText.h"

#include "base/FileIo.h"
#include "base/TextCodec.h"

#include <climits>

namespace orlavo {

QString decodeLanguageBytes(const QByteArray &bytes) {
  QString text = decodeTextWithBom(bytes);
  // Text after the first NUL character is dropped.
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if (nul >= 0)
    text.truncate(nul);
  return text;
}

Result<QStringList> readLanguageLines(const QString &fileName) {
  bool exists = false;
  const Result<QByteArray> bytes = readWholeFile(fileName, &exists);
  if (!bytes)
    return bytes.error();
  // A read that succeeds but reports no file gets its own error message.
  if (!exists)
    return Error{QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(fileName)};
  return splitLines(decodeLanguageBytes(bytes.value()));
}

QString joinLanguageLines(const QStringList &lines) {
  qsizetype total = 0;
  for (const QString &l : lines)
    total += l.size() + 2;
  QString text;
  // Each line adds its length plus two for CRLF: {"a", "bc"} reserves 7 and gives "a\r\nbc\r\n".
  text.reserve(total);
  for (const QString &l : lines) {
    text += l;
    text += QLatin1String("\r\n");
  }
  return text;
}

QString replaceLanguageEscapes(QString text) {
  // Escapes are replaced only after an entry is cut out, so a {#} line break does not end the
  // entry early.
  text.replace(QLatin1String("{#}"), QLatin1String("\r\n"));
  text.replace(u'~', u' ');
  return text;
}

namespace {

// The entry whose key "key=" starts at start (keyLength counts the "=").
QString entryAt(QStringView text, qsizetype start, qsizetype keyLength) {
  const qsizetype valueStart = start + keyLength;
  // The value runs to the first '\r' after the key, or to the end of the text; an empty value
  // gives an empty string.
  qsizetype end = text.indexOf(u'\r', start);
  if (end < 0)
    end = text.size();
  if (end <= valueStart)
    return {};
  return replaceLanguageEscapes(text.mid(valueStart, end - valueStart).toString());
}

} // namespace

QString findLanguageEntry(QStringView text, QStringView key) {
  const QString needle = key.toString() + u'=';
  // The first match may lie inside a longer key: "Name=" also matches within "FileName=".
  const qsizetype start = text.indexOf(needle);
  if (start < 0)
    return {};
  return entryAt(text, start, needle.size());
}

void LanguageText::buildIndex() const {
  QHash<int, qsizetype> index;
  const QChar *data = m_text.constData();
  const qsizetype size = m_text.size();
  // Every "=" ends one key for each decimal number that is a suffix of the digits before
  // it. "=" positions grow, and a number's key has a fixed length, so the first "=" that
  // completes a key for n is also the first start of that key.
  for (qsizetype p = 0; p < size; ++p) {
    if (data[p] != u'=')
      continue;
    qsizetype digits = 0;
    while (digits < 10 && p - digits - 1 >= 0 && data[p - digits - 1] >= u'0' && data[p - digits - 1] <= u'9')
      ++digits;
    qint64 value = 0;
    qint64 scale = 1;
    // For "x112=" the digits give 2, 12 and 112, each at its own start position, the same places
    // indexOf("12=") and the like would find first.
    for (qsizetype len = 1; len <= digits; ++len) {
      const QChar c = data[p - len];
      value += static_cast<qint64>(c.unicode() - u'0') * scale;
      scale *= 10;
      // Values past INT_MAX cannot be an int key, so the longer suffixes are skipped.
      if (value > INT_MAX)
        break;
      if (len > 1 && c == u'0')
        continue; // a leading zero is no decimal form
      const int n = static_cast<int>(value);
      if (!index.contains(n))
        index.insert(n, p - len);
    }
  }
  m_index = std::move(index);
}

qsizetype LanguageText::findNumberKey(int n) const {
  if (n < 0) // the minus sign is part of the key; no index for those
    return m_text.indexOf(QString::number(n) + u'=');
  // The index is built on the first numbered lookup and kept afterwards.
  if (!m_index)
    buildIndex();
  return m_index->value(n, -1);
}

QString LanguageText::numbered(int n) const {
  const qsizetype start = findNumberKey(n);
  if (start < 0)
    return {};
  return entryAt(m_text, start, QString::number(n).size() + 1);
}

QString LanguageTexts::Lng(int n) {
  // With no current text, the inspected file serves as the current one.
  if (m_current.isEmpty() && m_inspected)
    m_current = LanguageText(m_inspectedText.text());
  QString text = m_current.numbered(n);
  if (text.isEmpty())
    text = m_english.numbered(n);
  if (LanguageDebugMode)
    text = QString::number(n) + u':' + text;
  return text;
}

QString LanguageTexts::LngStr(const QString &key) const {
  // Named entries come from the inspected file, not the current one, falling back to English.
  QString text = m_inspectedText.named(key);
  if (text.isEmpty())
    text = m_english.named(key);
  text = trimControl(text);
  if (LanguageDebugMode)
    text = key + u':' + text;
  return text;
}

Status LanguageTexts::LoadLanguageFile(const QString &fileName) {
  Result<QStringList> lines = readLanguageLines(fileName);
  if (!lines)
    return lines.error();
  // On a read error the inspected file stays as it was.
  m_inspectedText = LanguageText(joinLanguageLines(lines.value()));
  m_inspected = std::move(lines).value();
  return {};
}

const QStringList &LanguageTexts::inspectedLines() const {
  static const QStringList none;
  return m_inspected ? *m_inspected : none;
}

} // namespace orlavo
