#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// One row of the dictionary language table that the preferences list shows and the
// [Speller] Language option indexes.
struct DictionaryLanguage {
  const char *name;       // as listed; every name but the first ends in one space
  int lcid;               // the language's identifier; 0 for the first entry
  const char *dictionary; // the spelling dictionary's name; "" where none applies
};

constexpr int kDictionaryLanguageCount = 64;
constexpr int kDefaultDictionaryLanguage = 7; // EnglishUS
constexpr int kNoProofingLanguage = 1;

// The row of index (0..63); out_of_range for any other index.
const DictionaryLanguage &dictionaryLanguage(int index);
// The 64 names in table order.
QStringList dictionaryLanguageNames();

// How a table entry maps onto the installed dictionaries.
struct DictionaryChoice {
  QString dictionary;      // the dictionary to load; empty when none is needed or found
  bool noProofing = false; // entry 1: every word counts as correct
};

// Entry 0 takes the user's locale (localeName, "de_AT"); the others their own
// dictionary. When that exact dictionary is missing, one of the same language serves
// ("fr" for "fr_CH"); when none does, dictionary stays empty.
DictionaryChoice chooseDictionary(int index, const QString &localeName, const QStringList &installed);

// The table entries whose dictionary is installed (for the "choose another" list).
QList<int> installedDictionaryEntries(const QStringList &installed);

} // namespace orlavo
