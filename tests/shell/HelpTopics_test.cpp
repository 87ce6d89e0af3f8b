/*
 * Checks how help topic paths become qthelp addresses inside the help collection. Backslashes turn
 * into slashes, a leading "::/" or separator is dropped, and an empty topic falls back to a fixed
 * overview page. The help file sits in the Help folder under the program folder.
 */
#include "shell/HelpTopics.h"

#include <gtest/gtest.h>

using namespace orlavo;

TEST(HelpTopics, TopicPathsBecomeAddressesInsideTheHelpFile) {
  const struct {
    const char *topic;
    const char *url;
  } cases[] = {
      {"Source\\Quick start\\Reading text aloud.html",
       "qthelp://com.fenwold.orlavo/doc/Source/Quick start/Reading text aloud.html"},
      {"Source/Interface/Preferences dialog.html",
       "qthelp://com.fenwold.orlavo/doc/Source/Interface/Preferences dialog.html"},
      {"::/Source\\Quick start\\Recording speech to file.html",
       "qthelp://com.fenwold.orlavo/doc/Source/Quick start/Recording speech to file.html"},
      {"\\Source\\Reference\\Command line.html",
       "qthelp://com.fenwold.orlavo/doc/Source/Reference/Command line.html"},
      {"", "qthelp://com.fenwold.orlavo/doc/Source/Introducing the Orlavo/Overview.html"},
  };
  // The topic is streamed with a failure so the failing case is named.
  for (const auto &c : cases)
    EXPECT_EQ(helpTopicUrl(QString::fromLatin1(c.topic)).toString(), QString::fromLatin1(c.url)) << c.topic;
}

TEST(HelpTopics, TheHelpFileLivesInTheProgramFoldersHelpFolder) {
  EXPECT_EQ(helpFilePath(QStringLiteral("/opt/orlavo/")), QStringLiteral("/opt/orlavo/Help/Help.qch"));
}
