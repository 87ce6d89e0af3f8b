#pragma once

#include "spell/SpellWords.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace orlavo {

// One change the user chose: the word at [start, start + length) of the checked text
// becomes replacement.
struct Correction {
  int start = 0;
  int length = 0;
  QString replacement;
};

// The interactive part of a check: walks the misspelt words of a text and records the
// user's answers. Positions stay those of the checked text; the editor applies the
// corrections word by word, so the rest of the document keeps its formatting.
class SpellSession {
public:
  SpellSession(QString text, std::vector<WordSpan> misspelt);

  // No misspelt word is left to ask about.
  bool atEnd() const { return m_index >= m_misspelt.size(); }
  // The word being asked about; the session must not be at its end.
  WordSpan current() const { return m_misspelt.at(m_index); }
  QString currentWord() const;
  WordContext currentContext() const;

  void ignore();
  // Passes over this word here and everywhere after.
  void ignoreAll();
  // Added to the dictionary: the same as ignoreAll for the rest of the check.
  void accept() { ignoreAll(); }
  void change(const QString &replacement);
  // Changes this word here and everywhere after.
  void changeAll(const QString &replacement);

  const QString &text() const { return m_text; }
  const std::vector<Correction> &corrections() const { return m_corrections; }
  // The number of words changed.
  int changeCount() const { return static_cast<int>(m_corrections.size()); }
  // The checked text with the corrections made.
  QString correctedText() const;

private:
  // Moves to the next word to ask about, making the "change all" answers on the way.
  void advance();
  void record(const QString &replacement);

  QString m_text;
  std::vector<WordSpan> m_misspelt;
  size_t m_index = 0;
  std::vector<Correction> m_corrections;
  QSet<QString> m_ignored;
  QHash<QString, QString> m_changeAll;
};

// The message shown when a check ends: message 6, an empty line and, when the count is
// to be shown, message 8 (no changes) or message 7 with the count in place of "%d"
// (after it when the text has no "%d").
QString spellCompletionText(const QString &complete, const QString &changesMade, const QString &noChanges,
                            bool showCount, int changeCount);

} // namespace orlavo
