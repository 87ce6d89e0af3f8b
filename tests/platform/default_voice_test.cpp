/*
 * Checks moveDefaultVoiceFirst, which reorders voice tokens so the voice whose Language attribute
 * fits the given locale comes first. English is the fallback when nothing fits, and the rest keep
 * their order.
 */
#include "platform/DefaultVoice.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Makes one token per language, with that language as its Language attribute.
QList<SpVoiceToken> voicesOf(const QStringList &languages) {
  QList<SpVoiceToken> voices;
  for (const QString &l : languages) {
    SpVoiceToken t;
    t.description = l + "-voice";
    t.attributes.insert(QStringLiteral("Language"), l);
    voices.append(t);
  }
  return voices;
}

QStringList languagesOf(const QList<SpVoiceToken> &voices) {
  QStringList out;
  for (const SpVoiceToken &t : voices)
    out.append(t.GetAttribute(QStringLiteral("Language")));
  return out;
}

} // namespace

TEST(DefaultVoiceTest, TheUsersLanguageComesFirstAndTheRestKeepTheirOrder) {
  const QStringList installed{"af", "de", "en-gb", "en", "en-us", "fr-fr", "pt-br", "pt"};
  // An exact region match wins over the bare language (pt-br before pt), and a suffix such as
  // ".UTF-8" is ignored. A language with no regional voice, as with de_DE, takes the bare one.
  struct Case {
    const char *locale;
    QStringList expected;
  } cases[] = {
      {"en_US", {"en-us", "af", "de", "en-gb", "en", "fr-fr", "pt-br", "pt"}},
      {"en_US.UTF-8", {"en-us", "af", "de", "en-gb", "en", "fr-fr", "pt-br", "pt"}},
      {"de_DE", {"de", "af", "en-gb", "en", "en-us", "fr-fr", "pt-br", "pt"}},
      {"fr_FR", {"fr-fr", "af", "de", "en-gb", "en", "en-us", "pt-br", "pt"}},
      {"pt_BR", {"pt-br", "af", "de", "en-gb", "en", "en-us", "fr-fr", "pt"}},
      // No voice of the language: English.
      {"ja_JP", {"en", "af", "de", "en-gb", "en-us", "fr-fr", "pt-br", "pt"}},
      {"C", {"en", "af", "de", "en-gb", "en-us", "fr-fr", "pt-br", "pt"}},
  };
  for (const Case &c : cases) {
    // A fresh list for each case, since moveDefaultVoiceFirst reorders the list in place.
    QList<SpVoiceToken> voices = voicesOf(installed);
    moveDefaultVoiceFirst(voices, QString::fromLatin1(c.locale));
    EXPECT_EQ(languagesOf(voices), c.expected) << c.locale;
  }
}

// With neither a match nor an English voice the order stays as it is, and an empty list stays
// empty.
TEST(DefaultVoiceTest, NoEnglishAndNoMatchLeavesTheListAsItIs) {
  QList<SpVoiceToken> voices = voicesOf({"af", "de"});
  moveDefaultVoiceFirst(voices, QStringLiteral("ja_JP"));
  EXPECT_EQ(languagesOf(voices), (QStringList{"af", "de"}));
  QList<SpVoiceToken> none;
  moveDefaultVoiceFirst(none, QStringLiteral("en_US"));
  EXPECT_TRUE(none.isEmpty());
}
