/*
 * Checks four small rules: options carried into PreferenceValues and back, stepping between
 * preference pages, telling a language file's version against the program's, and listing the
 * language files. The last test reads real .lng files from the test runtime folder, so it needs
 * german.lng and the other shipped files there.
 */
#include "base/ProgramOptions.h"
#include "localisation/LanguageList.h"
#include "preferences/PreferenceValues.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace orlavo;

TEST(PreferenceValues, CarryTheOptionsBothWays) {
  ProgramOptions o;
  o.fontOverride = true;
  o.lastPosActive = false;
  o.typeAndReadMode = 7; // any mode but 0 reads sentences
  o.readingColor = 0x00FF00;
  o.spellerLanguage = 25;
  o.changesCount = true;
  o.spellAsYouType = true;
  PreferenceValues v = PreferenceValues::fromOptions(o);
  // Mode 7 is not 0, so the values do not read each word.
  EXPECT_FALSE(v.readEachWord);
  ProgramOptions back;
  // applyTo writes the reading mode back as 1, not the original 7, so the test checks that on its
  // own.
  v.applyTo(back);
  EXPECT_EQ(back.typeAndReadMode, 1);
  // The mode is set back to 7 so that the whole struct can be compared: every other option must
  // survive the round trip unchanged.
  back.typeAndReadMode = 7;
  EXPECT_EQ(back, o);
  v.readEachWord = true;
  v.applyTo(back);
  // Reading each word maps back to mode 0.
  EXPECT_EQ(back.typeAndReadMode, 0);
}

TEST(PreferencePages, MoveWithoutWrappingRound) {
  // Both tables hold four entries, one per page the loop visits; the last page stays 3 going
  // forward and page 0 stays 0 going back.
  const int forward[] = {1, 2, 3, 3};
  const int backward[] = {0, 0, 1, 2};
  for (int page = 0; page < kPreferencePages; ++page) {
    EXPECT_EQ(neighbourPage(page, false), forward[page]) << page;
    EXPECT_EQ(neighbourPage(page, true), backward[page]) << page;
  }
  // Index 3 is the fourth page, and the comparison ignores case.
  EXPECT_EQ(pageButtonName(3).compare(QStringLiteral("Page4_button"), Qt::CaseInsensitive), 0);
}

TEST(LanguageVersion, OlderFilesAreTold) {
  struct Case {
    const char *file;
    const char *program;
    bool outdated;
  };
  // The expected values show that a file counts as outdated when the parts it names differ from
  // the program's, newer ("10.0") as well as older. "5" names only the first part and matches. An
  // empty or non-numeric version on either side is not reported here.
  const Case cases[] = {
      {"5.2", "5.2.2.4515", false},  {"5.1", "5.2.2.4515", true},
      {"5", "5.2.2.4515", false},    {"10.0", "5.2.2.4515", true},
      {"5.0.0.1", "5.0.0.1", false}, {"", "5.0.0.1", false},
      {"v5", "5.0.0.1", false},      {"5.2", "", false},
      {"4.9", "5.0.0.1", true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(languageFileOutdated(QString::fromLatin1(c.file), QString::fromLatin1(c.program)), c.outdated)
        << c.file << " / " << c.program;
}

TEST(LanguageList, ListsTheShippedFilesAndKeepsTheInspectedFile) {
  const QString folder = orlavo::test::runtimeDir() + QStringLiteral("/Languages/");
  LanguageTexts texts;
  // German is loaded first so that the texts hold the strings of that file while the others are
  // listed.
  ASSERT_TRUE(texts.LoadLanguageFile(folder + QStringLiteral("german.lng")).ok());
  const QString inspectedName = texts.LngStr(QStringLiteral("Name"));
  Result<std::vector<LanguageListEntry>> list = listLanguageFiles(texts, folder);
  ASSERT_TRUE(list.ok());
  QStringList captions;
  for (const LanguageListEntry &e : list.value()) {
    captions << e.caption;
    // Each entry's image must be an existing file.
    EXPECT_TRUE(QFileInfo::exists(e.imagePath)) << e.imagePath.toStdString();
  }
  // Sorting makes the check independent of the order in which the files are listed.
  captions.sort();
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Français")}));
  // Listing reads the other files through the same texts, but afterwards the name must still be
  // German's.
  EXPECT_EQ(texts.LngStr(QStringLiteral("Name")), inspectedName);
}
