/*
 * Tests opening spell checkers from installed dictionaries, personal and custom word lists, error
 * messages and the marker file that lets only one holder check at a time. Each test gets its own
 * temporary home through the fixture, which serves as the data folder, so words added in one test
 * are not seen by another. A word added to a Speller counts at once and in every Speller opened
 * later on the same folder. Failures come back as Result errors whose text names the language or
 * file at fault.
 */
#include "platform/SpellEngine.h"
#include "spell/DictionaryTable.h"
#include "spell/SpellMarker.h"
#include "spell/Speller.h"

#include "FileFaults.h"
#include "FileFixtures.h"
#include "OutcomeChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orlavo;
using orlavo::test::errorOf;
using orlavo::test::succeeded;

namespace {

class SpellerTest : public ::testing::Test {
protected:
  // The data folder ends in '/', and the locale is fixed to en_US so that only the index decides
  // the language.
  SpellerSetup setup(int index) const {
    SpellerSetup s;
    s.languageIndex = index;
    s.localeName = QStringLiteral("en_US");
    s.dataFolder = m_home.path() + u'/';
    s.dictionaryFolders = spellDictionaryFolders();
    return s;
  }
  // Records a failed open as a test failure and returns null, so each caller can stop with
  // ASSERT_TRUE.
  std::shared_ptr<Speller> open(int index) const {
    Result<std::shared_ptr<Speller>> r = Speller::open(setup(index));
    EXPECT_TRUE(succeeded(r));
    return r ? r.value() : nullptr;
  }
  QStringList misspeltWords(const Speller &speller, const QString &text) const {
    QStringList out;
    for (WordSpan w : speller.misspelt(text))
      out.append(text.mid(w.start, w.length));
    return out;
  }
  QTemporaryDir m_home;
};

} // namespace

// One sentence per installed language, each with its own misspellings and correctly spelt words.
TEST_F(SpellerTest, FindsTheMisspeltWordsInEachInstalledLanguage) {
  struct Case {
    int index;
    const char *text;
    QStringList misspelt;
  };
  const Case cases[] = {
      {7, "Ths is a tset of the speling checker.", {"Ths", "tset", "speling"}},
      {3, "Die Größe des Hauses ist beeindruckend, abre nicht schön.", {"abre"}},
      {12, "Le château est très grand et trés ancien.", {"trés"}},
      {6, "The colour of the centre is grey, not gryy.", {"gryy"}},
  };
  for (const Case &c : cases) {
    std::shared_ptr<Speller> speller = open(c.index);
    ASSERT_TRUE(speller) << c.index;
    EXPECT_EQ(misspeltWords(*speller, QString::fromUtf8(c.text)), c.misspelt) << c.text;
  }
  std::shared_ptr<Speller> english = open(7);
  EXPECT_TRUE(english->suggest(QStringLiteral("tset")).contains(QStringLiteral("test")));
  // The no-proofing entry reports nothing, even for text that is not words.
  EXPECT_TRUE(open(kNoProofingLanguage)->misspelt(QStringLiteral("zzqx wrng")).empty());
}

TEST_F(SpellerTest, AddedWordsCountInThisAndLaterChecks) {
  std::shared_ptr<Speller> speller = open(7);
  EXPECT_FALSE(speller->isCorrect(QStringLiteral("Orlavo")));
  EXPECT_TRUE(succeeded(speller->addToDictionary(QStringLiteral("Orlavo"))));
  EXPECT_TRUE(speller->isCorrect(QStringLiteral("Orlavo")));
  // A Speller opened afterwards also accepts the word, so the addition was stored in the data
  // folder.
  EXPECT_TRUE(open(7)->isCorrect(QStringLiteral("Orlavo")));

  // A custom word list with a count line and flags, as dictionaries are written.
  const QString custom = m_home.path() + QStringLiteral("/medical.dic");
  // The first line is a count and "/S" is a flag, as in a dictionary file; both words must be read
  // without them.
  orlavo::test::writeFile(custom, "2\nhaemoglobinx/S\nzorplex\n");
  PersonalDictionaries personal(m_home.path() + u'/');
  EXPECT_TRUE(succeeded(personal.addCustomDictionary(custom)));
  // Adding the same file twice succeeds, but it is listed once.
  EXPECT_TRUE(succeeded(personal.addCustomDictionary(custom))); // listed once
  EXPECT_EQ(personal.customDictionaries().size(), 1);
  std::shared_ptr<Speller> again = open(7);
  EXPECT_TRUE(again->isCorrect(QStringLiteral("haemoglobinx")) &&
              again->isCorrect(QStringLiteral("zorplex")));
  EXPECT_FALSE(succeeded(personal.addCustomDictionary(m_home.path() + QStringLiteral("/missing.dic"))));
}

TEST_F(SpellerTest, AnUnwritablePersonalListIsReportedAndTheWordStillCounts) {
  std::shared_ptr<Speller> speller = open(7);
  const QString folder = m_home.path() + QStringLiteral("/spelling");
  ASSERT_TRUE(QDir().mkpath(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0500);
  orlavo::test::PermissionsBind bind;
  const QString error = errorOf(speller->addToDictionary(QStringLiteral("Zwibbel")));
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  EXPECT_TRUE(error.contains(QStringLiteral("personal.dic"))) << error.toStdString();
  // Even when saving fails, the word counts in this session.
  EXPECT_TRUE(speller->isCorrect(QStringLiteral("Zwibbel")));
}

TEST_F(SpellerTest, MissingAndDamagedDictionariesGiveClearMessages) {
  SpellerSetup s = setup(7);
  // A folder that does not exist holds no dictionaries.
  s.dictionaryFolders = {m_home.path() + QStringLiteral("/none")};
  EXPECT_TRUE(errorOf(Speller::open(s)).contains(QStringLiteral("No spelling dictionary is installed")));

  s = setup(14); // Italian: not installed here
  const QString italian = errorOf(Speller::open(s));
  // The message names both the wanted language and the installed "EnglishUS".
  EXPECT_TRUE(italian.contains(QStringLiteral("Italian")) && italian.contains(QStringLiteral("EnglishUS")))
      << italian.toStdString();

  const QString folder = m_home.path() + QStringLiteral("/dicts");
  QDir().mkpath(folder);
  orlavo::test::writeFile(folder + QStringLiteral("/en_US.aff"), "SET UTF-8\n");
  // The .dic file holds bytes that are not a word list, so opening fails and the message names
  // that file.
  orlavo::test::writeFile(folder + QStringLiteral("/en_US.dic"), "\x89PNG garbage\n");
  s = setup(7);
  s.dictionaryFolders = {folder};
  const QString damaged = errorOf(Speller::open(s));
  EXPECT_TRUE(damaged.contains(QStringLiteral("damaged")) && damaged.contains(QStringLiteral("en_US.dic")))
      << damaged.toStdString();
}

// The marker is a file at a given path: one SpellMarker holds it at a time, and release lets
// another take it.
TEST(SpellMarker, OneHolderAtATimeAndADeadHolderCountsAsAbsent) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/marker.lock");
  SpellMarker first(path), second(path);
  EXPECT_FALSE(second.existsElsewhere());
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(second.existsElsewhere());
  EXPECT_FALSE(second.acquire());
  first.release();
  EXPECT_TRUE(second.acquire());
  second.release();

  // A copy of the program that ends during a check leaves its file behind.
  const std::optional<std::string> child = orlavo::test::runInChild([&] {
    auto *leaked = new SpellMarker(path); // never released: the process just ends
    return std::string(leaked->acquire() ? "held" : "refused");
  });
  ASSERT_EQ(child, std::optional<std::string>("held"));
  ASSERT_TRUE(QFile::exists(path));
  SpellMarker after(path);
  // The file exists, but its holder has ended, so it does not count as held elsewhere and can be
  // acquired again.
  EXPECT_FALSE(after.existsElsewhere());
  EXPECT_TRUE(after.acquire());
}
