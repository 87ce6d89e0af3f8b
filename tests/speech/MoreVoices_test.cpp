/*
 * Tests helpers for offering more voices: how a command line is recognised as a registration run,
 * how the first-run flag is kept in an options file, and how language tags map to keys in the
 * shipped URL table. The first-run test writes an unrelated option first, to show that recording
 * the flag leaves other entries in place.
 */
#include "TestEnvironment.h"
#include "base/ProfileIni.h"
#include "shell/WebLinks.h"
#include "speech/MoreVoices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

TEST(MoreVoices, RegistrationRunsAreRecognisedAnywhereInAnyCase) {
  const struct {
    QStringList args;
    bool registration;
  } cases[] = {
      {{}, false},
      {{"/usr/bin/orlavo"}, false},
      {{"/usr/bin/orlavo", "-REG"}, true},
      {{"/usr/bin/orlavo", "notes.txt", "-unreg"}, true},
      {{"-Reg"}, true},
      {{"-REGISTER"}, false},
      {{"REG"}, false},
      {{"notes-reg.txt"}, false},
  };
  // A match needs a whole argument equal to -reg or -unreg in any case, at any position; longer
  // words and file names containing the text do not count.
  for (const auto &c : cases)
    EXPECT_EQ(more_voices::isRegistrationRun(c.args), c.registration) << c.args.join(' ').toStdString();
}

TEST(MoreVoices, FirstRunIsDueUntilItIsRecorded) {
  QTemporaryDir dir;
  const QString options = dir.filePath("options.ini");
  EXPECT_TRUE(more_voices::firstRunDue(options)); // no file yet
  {
    TProfileIni ini(options);
    ini.WriteString("Other", "Language", "german.lng");
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_TRUE(more_voices::firstRunDue(options));
  ASSERT_TRUE(more_voices::firstRunDone(options));
  EXPECT_FALSE(more_voices::firstRunDue(options));
  // The other options stay.
  EXPECT_EQ(TProfileIni(options).ReadString("Other", "Language", ""), QStringLiteral("german.lng"));
}

TEST(MoreVoices, EveryLinkHasAnAddressInTheShippedUrlTable) {
  const UrlTable table(UrlTable::fileIn(test::runtimeDir() + "/"));
  // Tags run from 1 to 11; 0 and 12, just outside that range, give an empty key.
  EXPECT_EQ(more_voices::languageKey(0), QString());
  EXPECT_EQ(more_voices::languageKey(12), QString());
  EXPECT_EQ(more_voices::languageKey(1), QStringLiteral("American English"));
  EXPECT_EQ(more_voices::languageKey(11), QStringLiteral("Russian"));
  for (int tag = 1; tag <= 11; ++tag) {
    const QString address = table.address(more_voices::kUrlSection, more_voices::languageKey(tag));
    EXPECT_TRUE(address.startsWith("https://")) << tag << " " << address.toStdString();
  }
  EXPECT_TRUE(table.address("URLs", more_voices::kTranslatorsKey).startsWith("mailto:"));
}

} // namespace
