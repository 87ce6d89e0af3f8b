#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace orlavo {
namespace {

TEST(QtTranslations, TheLanguageFileNamesItsLocale) {
  struct Case {
    const char *nativeName;
    const char *fileName;
    QLocale::Language expected;
  };
  const Case cases[] = {
      {"Deutsch", "german.lng", QLocale::German},
      {"Français", "french.lng", QLocale::French},
      {"English", "english.lng", QLocale::English},
      {"", "german.lng", QLocale::German},              // no name: the file name
      {"Klingonisch", "italian.lng", QLocale::Italian}, // an unknown name: the file name
      {"", "mylanguage.lng", QLocale::English},         // neither: English
      {"italiano", "x.lng", QLocale::Italian},
  };
  for (const Case &c : cases)
    EXPECT_EQ(
        localeForLanguageFile(QString::fromUtf8(c.nativeName), QString::fromUtf8(c.fileName)).language(),
        c.expected)
        << c.nativeName << " " << c.fileName;
}

TEST(QtTranslations, ToolkitTextsFollowTheInterfaceLanguage) {
  // The standard buttons' texts come from the toolkit's catalogue (installed with the
  // program's packages).
  QtTranslations translations;
  ASSERT_TRUE(translations.apply(QLocale(QLocale::German)))
      << "no toolkit translations in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
  ASSERT_TRUE(translations.apply(QLocale(QLocale::French)));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
  ASSERT_TRUE(translations.apply(QLocale(QLocale::English)));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  // A language the toolkit has no catalogue for leaves its texts English.
  QtTranslations none(QStringLiteral("/nonexistent"));
  EXPECT_FALSE(none.apply(QLocale(QLocale::German)));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
} // namespace orlavo
