#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orlavo {

// Decodes the bytes of a language or tips file: a UTF-8 or UTF-16 byte-order mark selects
// that encoding, otherwise the locale's encoding (UTF-8). A NUL character ends the text.
QString decodeLanguageBytes(const QByteArray &bytes);

// The lines of a language or tips file. Fails when the file is missing or cannot be
// read.
Result<QStringList> readLanguageLines(const QString &fileName);

// The form every lookup searches: each line followed by CR LF.
QString joinLanguageLines(const QStringList &lines);

// "{#}" becomes CR LF, then "~" becomes one space.
QString replaceLanguageEscapes(QString text);

// The text of the first occurrence of key + "=" anywhere in text (letter case
// significant; the match need not start a line), up to the first CR at or after the
// key's start, escapes replaced. Empty when the key does not occur.
QString findLanguageEntry(QStringView text, QStringView key);

// A whole language text with a lazily built index of its numbered keys. The index gives
// exactly the position that a plain search for decimal(n) + "=" finds first, including
// matches inside longer numbers ("101=" holds "1=") and inside entry texts.
class LanguageText {
public:
  LanguageText() = default;
  explicit LanguageText(QString text) : m_text(std::move(text)) {}

  const QString &text() const { return m_text; }
  bool isEmpty() const { return m_text.isEmpty(); }

  // Start of the first occurrence of decimal(n) + "=", or -1.
  qsizetype findNumberKey(int n) const;
  // Entry n with escapes replaced; empty when missing or empty.
  QString numbered(int n) const;
  QString named(QStringView key) const { return findLanguageEntry(m_text, key); }

private:
  void buildIndex() const;
  QString m_text;
  mutable std::optional<QHash<int, qsizetype>> m_index;
};

// The texts the program keeps for lookups: the current language, english.lng and the
// file loaded last by LoadLanguageFile (the one whose named entries are shown).
class LanguageTexts {
public:
  // Numbered lookup in the current language, falling back to english.lng. Not trimmed.
  QString Lng(int n);
  // Named lookup in the inspected file, falling back to english.lng; trimmed.
  QString LngStr(const QString &key) const;

  // Replaces the inspected lines with the file's lines. Fails when the file cannot be
  // read; the previous lines then stay.
  Status LoadLanguageFile(const QString &fileName);
  bool hasInspectedFile() const { return m_inspected.has_value(); }
  const QStringList &inspectedLines() const;

  const QString &CurrentLanguageText() const { return m_current.text(); }
  const QString &EnglishLanguageText() const { return m_english.text(); }
  void setCurrentLanguageText(QString text) { m_current = LanguageText(std::move(text)); }
  void setEnglishLanguageText(QString text) { m_english = LanguageText(std::move(text)); }

  bool LanguageDebugMode = false;

private:
  LanguageText m_current;
  LanguageText m_english;
  std::optional<QStringList> m_inspected;
  LanguageText m_inspectedText;
};

} // namespace orlavo
