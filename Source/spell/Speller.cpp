/*
 * Wraps a spelling engine, or no engine at all, behind one checking interface. open turns the
 * setup's table entry, locale and installed dictionaries into either an error message, a speller
 * that accepts every word (the no-proofing entry), or a speller with an opened engine. The private
 * constructor then loads the user's personal words into that engine. Every query treats a null
 * engine as meaning that every word is correct.
 */
#include "spell/Speller.h"

#include "spell/DictionaryTable.h"

namespace orlavo {

// Each installed entry index becomes its table name, trimmed, in the order
// installedDictionaryEntries returns.
QStringList installedEntryNames(const QStringList &installed) {
  QStringList names;
  for (int i : installedDictionaryEntries(installed))
    names.append(QString::fromLatin1(dictionaryLanguage(i).name).trimmed());
  return names;
}

Speller::Speller(std::unique_ptr<SpellEngine> engine, const SpellerSetup &setup)
    : m_engine(std::move(engine)), m_filter(setup.filter), m_personal(setup.dataFolder) {
  // With no engine, no personal words are read, so m_problems stays empty.
  if (!m_engine)
    return;
  // Unreadable personal files are collected into m_problems through the pointer while the readable
  // words go into the engine.
  for (const QString &word : m_personal.words(&m_problems))
    m_engine->addWord(word);
}

std::shared_ptr<Speller> Speller::acceptingAll(const SpellerSetup &setup) {
  return std::shared_ptr<Speller>(new Speller(nullptr, setup));
}

Result<std::shared_ptr<Speller>> Speller::open(const SpellerSetup &setup) {
  // An index outside the table falls back to the default entry: -1 or kDictionaryLanguageCount
  // both become kDefaultDictionaryLanguage.
  const int index = setup.languageIndex >= 0 && setup.languageIndex < kDictionaryLanguageCount
                        ? setup.languageIndex
                        : kDefaultDictionaryLanguage;
  const QStringList installed = installedSpellDictionaries(setup.dictionaryFolders);
  const DictionaryChoice choice = chooseDictionary(index, setup.localeName, installed);
  // This is tested before the empty-install check, so the no-proofing entry works even with no
  // dictionary installed.
  if (choice.noProofing)
    return acceptingAll(setup);
  if (installed.isEmpty())
    return Error{QStringLiteral("No spelling dictionary is installed. Install one (for example the package "
                                "hunspell-en-us) to check spelling.")};
  if (choice.dictionary.isEmpty()) {
    // Entry 0 stands for the user's locale, so the message names the locale (e.g. "en_US") instead
    // of a table name.
    const QString wanted =
        index == 0 ? setup.localeName : QString::fromLatin1(dictionaryLanguage(index).name).trimmed();
    return Error{QStringLiteral("No spelling dictionary for \"%1\" is installed. Choose one of these in the "
                                "preferences: %2.")
                     .arg(wanted, installedEntryNames(installed).join(QStringLiteral(", ")))};
  }
  Result<std::unique_ptr<SpellEngine>> engine =
      openSpellDictionary(choice.dictionary, setup.dictionaryFolders);
  if (!engine)
    return engine.error();
  return std::shared_ptr<Speller>(new Speller(std::move(engine).value(), setup));
}

bool Speller::isCorrect(const QString &word) const {
  // A null engine accepts every word.
  return !m_engine || m_engine->spell(word);
}

QStringList Speller::suggest(const QString &word) const {
  return m_engine ? m_engine->suggest(word) : QStringList();
}

std::vector<WordSpan> Speller::misspelt(const QString &text, const std::function<bool()> &cancelled) const {
  if (!m_engine)
    return {};
  // The filter decides which words are passed over; the cancel test is handed through unchanged.
  return findMisspelt(
      text, m_filter, [this](QStringView w) { return m_engine->spell(w); }, cancelled);
}

Status Speller::addToDictionary(const QString &word) {
  // The engine learns the word even when saving fails, so the current run accepts it either way.
  if (m_engine)
    m_engine->addWord(word);
  return m_personal.addWord(word);
}

} // namespace orlavo
