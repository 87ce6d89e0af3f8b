/*
 * Checks the spell-checker's table of dictionary languages and how an installed dictionary is
 * chosen for an entry. The table holds 64 entries reached by index; any index outside 0 to 63
 * throws std::out_of_range. chooseDictionary picks a dictionary from the installed list for an
 * entry, and for entry 0 it uses the locale name instead. installedDictionaryEntries goes the
 * other way, from installed dictionaries to the entries they serve.
 */
#include "spell/DictionaryTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orlavo;

TEST(DictionaryTable, HoldsSixtyFourNamesWithTheirIdentifiers) {
  const QStringList names = dictionaryLanguageNames();
  ASSERT_EQ(names.size(), 64);
  EXPECT_EQ(names.first(), QStringLiteral("LanguageNone"));
  for (int i = 1; i < names.size(); ++i)
    EXPECT_TRUE(names[i].endsWith(u' ') && !names[i].endsWith(QStringLiteral("  "))) << i;
  struct Row {
    int index;
    const char *name;
    int lcid;
  };
  // Samples from both ends and the middle of the table, each pairing a name with the identifier
  // stored beside it.
  const Row rows[] = {{1, "NoProofing ", 1024},   {5, "EnglishAUS ", 3081}, {6, "EnglishUK ", 2057},
                      {7, "EnglishUS ", 1033},    {25, "Russian ", 1049},   {62, "SpanishModernSort ", 3082},
                      {63, "SwissItalian ", 2064}};
  for (const Row &r : rows) {
    EXPECT_STREQ(dictionaryLanguage(r.index).name, r.name);
    EXPECT_EQ(dictionaryLanguage(r.index).lcid, r.lcid) << r.name;
  }
  EXPECT_THROW(dictionaryLanguage(64), std::out_of_range);
  EXPECT_THROW(dictionaryLanguage(-1), std::out_of_range);
}

TEST(DictionaryTable, ChoosesTheInstalledDictionaryOfAnEntry) {
  const QStringList installed = {QStringLiteral("de_DE"), QStringLiteral("en_GB"), QStringLiteral("en_US"),
                                 QStringLiteral("fr"), QStringLiteral("ru_RU")};
  struct Case {
    int index;
    const char *locale;
    const char *expected;
  };
  // An entry whose own region is not installed falls back to the first installed dictionary of its
  // language, and a language with none gives an empty name.
  const Case cases[] = {
      {7, "C", "en_US"},     {6, "C", "en_GB"},
      {5, "C", "en_GB"}, // no en_AU: the first of the language
      {25, "C", "ru_RU"},    {12, "C", "fr"},
      {36, "C", "fr"}, // SwissFrench: the bare "fr"
      {4, "C", "de_DE"},     {14, "C", ""},
      {32, "C", ""}, // Italian, Japanese: none
      {0, "de_AT", "de_DE"}, {0, "en_US.UTF-8", "en_US"},
      {0, "C", ""},
  };
  for (const Case &c : cases) {
    // For entry 0 the locale decides: "de_AT" gets "de_DE", "en_US.UTF-8" drops its encoding to
    // match "en_US", and "C" matches nothing.
    const DictionaryChoice choice = chooseDictionary(c.index, QString::fromLatin1(c.locale), installed);
    EXPECT_EQ(choice.dictionary, QString::fromLatin1(c.expected)) << c.index << " " << c.locale;
    EXPECT_FALSE(choice.noProofing);
  }
  // Entry 1 is marked as no proofing whatever the locale.
  EXPECT_TRUE(chooseDictionary(1, QStringLiteral("en_US"), installed).noProofing);
  const QList<int> entries = installedDictionaryEntries({QStringLiteral("de_DE")});
  // A single German dictionary serves two entries.
  EXPECT_EQ(entries, (QList<int>{3, 4})); // German, SwissGerman
}
