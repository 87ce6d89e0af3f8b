/*
 * Maps entries of a fixed 64-row language table onto the spelling dictionaries actually installed.
 * Rows are read by index; chooseDictionary gives entry 1 the no-proofing answer, entry 0 the
 * user's locale, and every other entry its own dictionary name. Each of those names goes through
 * bestInstalled, which tries the exact name, then the bare language, then any installed dictionary
 * of that language. installedDictionaryEntries runs the same fallback over entries 2 to 63 to list
 * the ones that resolve.
 */
#include "spell/DictionaryTable.h"

#include <stdexcept>

namespace orlavo {

namespace {

// clang-format off
const DictionaryLanguage kTable[kDictionaryLanguageCount] = {
    {"LanguageNone", 0, ""}, {"NoProofing ", 1024, ""}, {"Danish ", 1030, "da_DK"}, {"German ", 1031, "de_DE"},
    {"SwissGerman ", 2055, "de_CH"}, {"EnglishAUS ", 3081, "en_AU"}, {"EnglishUK ", 2057, "en_GB"},
    {"EnglishUS ", 1033, "en_US"}, {"EnglishCanadian ", 4105, "en_CA"}, {"EnglishNewZealand ", 5129, "en_NZ"},
    {"EnglishSouthAfrica ", 7177, "en_ZA"}, {"Spanish ", 1034, "es_ES"}, {"French ", 1036, "fr_FR"},
    {"FrenchCanadian ", 3084, "fr_CA"}, {"Italian ", 1040, "it_IT"}, {"Dutch ", 1043, "nl_NL"},
    {"NorwegianBokmol ", 1044, "nb_NO"}, {"NorwegianNynorsk ", 2068, "nn_NO"},
    {"BrazilianPortuguese ", 1046, "pt_BR"}, {"Portuguese ", 2070, "pt_PT"}, {"Finnish ", 1035, "fi_FI"},
    {"Swedish ", 1053, "sv_SE"}, {"Catalan ", 1027, "ca_ES"}, {"Greek ", 1032, "el_GR"}, {"Turkish ", 1055, "tr_TR"},
    {"Russian ", 1049, "ru_RU"}, {"Czech ", 1029, "cs_CZ"}, {"Hungarian ", 1038, "hu_HU"}, {"Polish ", 1045, "pl_PL"},
    {"Slovenian ", 1060, "sl_SI"}, {"Basque ", 1069, "eu_ES"}, {"Malaysian ", 1086, "ms_MY"},
    {"Japanese ", 1041, "ja_JP"}, {"Korean ", 1042, "ko_KR"}, {"SimplifiedChinese ", 2052, "zh_CN"},
    {"TraditionalChinese ", 1028, "zh_TW"}, {"SwissFrench ", 4108, "fr_CH"}, {"Sesotho ", 1072, "st_ZA"},
    {"Tsonga ", 1073, "ts_ZA"}, {"Tswana ", 1074, "tn_ZA"}, {"Venda ", 1075, "ve_ZA"}, {"Xhosa ", 1076, "xh_ZA"},
    {"Zulu ", 1077, "zu_ZA"}, {"Afrikaans ", 1078, "af_ZA"}, {"Arabic ", 1025, "ar"}, {"Hebrew ", 1037, "he_IL"},
    {"Slovak ", 1051, "sk_SK"}, {"Farsi ", 1065, "fa_IR"}, {"Romanian ", 1048, "ro_RO"}, {"Croatian ", 1050, "hr_HR"},
    {"Ukrainian ", 1058, "uk_UA"}, {"Byelorussian ", 1059, "be_BY"}, {"Estonian ", 1061, "et_EE"},
    {"Latvian ", 1062, "lv_LV"}, {"Macedonian ", 1071, "mk_MK"}, {"SerbianLatin ", 2074, "sr_Latn_RS"},
    {"SerbianCyrillic ", 3098, "sr_RS"}, {"Icelandic ", 1039, "is_IS"}, {"BelgianFrench ", 2060, "fr_BE"},
    {"BelgianDutch ", 2067, "nl_BE"}, {"Bulgarian ", 1026, "bg_BG"}, {"MexicanSpanish ", 2058, "es_MX"},
    {"SpanishModernSort ", 3082, "es_ES"}, {"SwissItalian ", 2064, "it_CH"},
};
// clang-format on

QString languageOf(const QString &dictionary) {
  // The text before the first underscore: "sr_Latn_RS" gives "sr", and a name without an
  // underscore comes back whole, so "ar" gives "ar".
  return dictionary.section(u'_', 0, 0);
}

// Example: wanted "fr_CH" with installed {"fr_FR", "fr"} gives "fr"; with only {"fr_FR"} the loop
// finds "fr_FR". The loop takes the first match in installed's order, so the result depends on
// that order. An empty wanted never matches, which keeps the table's "" dictionaries from
// resolving.
QString bestInstalled(const QString &wanted, const QStringList &installed) {
  if (wanted.isEmpty())
    return {};
  if (installed.contains(wanted))
    return wanted;
  const QString language = languageOf(wanted);
  if (installed.contains(language))
    return language;
  for (const QString &name : installed)
    if (languageOf(name) == language)
      return name;
  return {};
}

} // namespace

// Throws rather than clamps, so callers must keep the index within 0..63.
const DictionaryLanguage &dictionaryLanguage(int index) {
  if (index < 0 || index >= kDictionaryLanguageCount)
    throw std::out_of_range("dictionary language index");
  return kTable[index];
}

QStringList dictionaryLanguageNames() {
  // Names are copied as stored, trailing space included, so the list matches the table row for
  // row.
  QStringList names;
  for (const DictionaryLanguage &row : kTable)
    names.append(QString::fromLatin1(row.name));
  return names;
}

DictionaryChoice chooseDictionary(int index, const QString &localeName, const QStringList &installed) {
  DictionaryChoice choice;
  // No proofing needs no dictionary, so installed is not looked at.
  if (index == kNoProofingLanguage) {
    choice.noProofing = true;
    return choice;
  }
  // For entry 0 only the part before the first '.' of the locale is used: "de_AT.UTF-8" becomes
  // "de_AT", which may then fall back to "de" or "de_DE". An empty locale name yields no
  // dictionary.
  const QString wanted =
      index == 0 ? localeName.section(u'.', 0, 0) : QString::fromLatin1(dictionaryLanguage(index).dictionary);
  choice.dictionary = bestInstalled(wanted, installed);
  return choice;
}

QList<int> installedDictionaryEntries(const QStringList &installed) {
  QList<int> entries;
  // Starts at 2 because entries 0 and 1 have no dictionary of their own. Rows that share a
  // dictionary, such as the two "es_ES" rows, are both listed.
  for (int i = 2; i < kDictionaryLanguageCount; ++i)
    if (!bestInstalled(QString::fromLatin1(kTable[i].dictionary), installed).isEmpty())
      entries.append(i);
  return entries;
}

} // namespace orlavo
