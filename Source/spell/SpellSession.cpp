/*
 * Walks the misspelt spans with an index and records each answer against positions in the
 * unchanged checked text. advance settles ignore-all and change-all answers on its own, so only
 * new words stop the walk. correctedText applies the recorded changes; spellCompletionText builds
 * the closing message.
 */
#include "spell/SpellSession.h"

namespace orlavo {

SpellSession::SpellSession(QString text, std::vector<WordSpan> misspelt)
    : m_text(std::move(text)), m_misspelt(std::move(misspelt)) {}

QString SpellSession::currentWord() const {
  const WordSpan w = current();
  return m_text.mid(w.start, w.length);
}

WordContext SpellSession::currentContext() const {
  return sentenceAround(m_text, current());
}

void SpellSession::record(const QString &replacement) {
  const WordSpan w = current();
  // A replacement equal to the word is not recorded, so it does not add to changeCount.
  if (replacement != m_text.mid(w.start, w.length))
    m_corrections.push_back({w.start, w.length, replacement});
}

void SpellSession::advance() {
  // Steps past the current word before looking at the next one.
  ++m_index;
  while (!atEnd()) {
    const QString word = currentWord();
    if (m_ignored.contains(word)) {
      ++m_index;
    } else if (auto it = m_changeAll.constFind(word); it != m_changeAll.constEnd()) {
      record(*it);
      ++m_index;
    } else {
      return;
    }
  }
}

void SpellSession::ignore() {
  if (!atEnd())
    advance();
}

void SpellSession::ignoreAll() {
  if (atEnd())
    return;
  // Matched by exact text, so "Teh" and "teh" are separate entries.
  m_ignored.insert(currentWord());
  advance();
}

void SpellSession::change(const QString &replacement) {
  if (atEnd())
    return;
  record(replacement);
  advance();
}

void SpellSession::changeAll(const QString &replacement) {
  if (atEnd())
    return;
  // Inserting again replaces an earlier change-all answer for the same word.
  m_changeAll.insert(currentWord(), replacement);
  record(replacement);
  advance();
}

QString SpellSession::correctedText() const {
  QString out = m_text;
  // Applied from the last correction to the first. A replacement of a different length then only
  // moves text after it, and the positions of the earlier corrections still hold.
  for (auto it = m_corrections.rbegin(); it != m_corrections.rend(); ++it)
    out.replace(it->start, it->length, it->replacement);
  return out;
}

QString spellCompletionText(const QString &complete, const QString &changesMade, const QString &noChanges,
                            bool showCount, int changeCount) {
  // Example: changesMade "%d words changed" with a count of 3 gives complete, an empty line, then
  // "3 words changed"; "Changes made" gives "Changes made 3"; a count below 1 gives noChanges.
  QString text = complete + QStringLiteral("\r\n\r\n");
  if (!showCount)
    return text;
  if (changeCount < 1)
    return text + noChanges;
  const QString number = QString::number(changeCount);
  if (changesMade.contains(QStringLiteral("%d")))
    return text + QString(changesMade).replace(QStringLiteral("%d"), number);
  return text + changesMade + u' ' + number;
}

} // namespace orlavo
