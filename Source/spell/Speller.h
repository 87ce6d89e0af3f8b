#pragma once

#include "base/Result.h"
#include "platform/SpellEngine.h"
#include "spell/PersonalDictionaries.h"
#include "spell/SpellWords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orlavo {

// What a check needs to know: the table entry, the user's locale for entry 0, the
// words to pass over, where the user's words and the dictionaries are.
struct SpellerSetup {
  int languageIndex = 7;
  QString localeName; // "en_US"
  SpellFilter filter;
  QString dataFolder; // ends with "/"
  QStringList dictionaryFolders;
};

// A dictionary ready for checking: the engine with the user's words added. Shared by
// the GUI thread and the worker that scans a text.
class Speller {
public:
  // Opens the dictionary of the setup's entry. Errors: no dictionary installed at all,
  // none for this entry (the message names the installed entries), a damaged file.
  static Result<std::shared_ptr<Speller>> open(const SpellerSetup &setup);
  // A speller that knows every word (the "no proofing" entry).
  static std::shared_ptr<Speller> acceptingAll(const SpellerSetup &setup);

  bool isCorrect(const QString &word) const;
  QStringList suggest(const QString &word) const;
  std::vector<WordSpan> misspelt(const QString &text, const std::function<bool()> &cancelled = {}) const;
  // Accepts the word now and in later runs; the engine keeps it even when the personal
  // list cannot be written (the error says so).
  Status addToDictionary(const QString &word);
  const SpellFilter &filter() const { return m_filter; }
  QString dictionaryName() const { return m_engine ? m_engine->name() : QString(); }
  // Files of the user's words that could not be read while opening.
  const QStringList &problems() const { return m_problems; }

private:
  Speller(std::unique_ptr<SpellEngine> engine, const SpellerSetup &setup);
  std::unique_ptr<SpellEngine> m_engine; // null: every word is correct
  SpellFilter m_filter;
  PersonalDictionaries m_personal;
  QStringList m_problems;
};

// The names, as listed, of the entries whose dictionary is installed.
QStringList installedEntryNames(const QStringList &installed);

} // namespace orlavo
