/*
 * Tests LanguageModule against temporary language files in which entry n reads "En" in English and
 * "Dn" in German, so each applied text shows which entry it came from and whether English was
 * used. FakeTarget stores each written text under window, control, slot and index. It logs its
 * callbacks together with what the message list or the write count held at that moment, which pins
 * down the order of steps in LoadLanguage and TranslateDialog. Later tests cover the built-in
 * MessageList, the tips file path and the shipped language files.
 */
#include "localisation/LanguageModule.h"

#include "TestEnvironment.h"
#include "base/FileIo.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OutcomeChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

// Records everything the language routines write, and what the message list held at
// the moments the order of the steps matters.
class FakeTarget : public TranslationTarget {
public:
  // Keeps a reference to the module so callbacks can read LngElements as it stands when they run;
  // the module must outlive the target.
  explicit FakeTarget(LanguageModule &m) : module(m) {}

  using Key = std::tuple<QString, QString, int, int>;
  void setText(const QString &window, const QString &control, TextSlot slot, int index,
               const QString &text) override {
    // A second write to the same key replaces the first, while writes counts every call.
    texts[{window, control, static_cast<int>(slot), index}] = text;
    ++writes;
  }
  bool windowExists(const QString &window) const override { return existing.contains(window); }
  void useDialogFontFace(const QString &window) override {
    // The write count here shows how many texts were applied before the dialog font;
    // "font:TfrmRecord:0" means none.
    events << "font:" + window + ":" + QString::number(writes);
  }
  QString documentName() const override { return docName; }
  void setDocumentName(const QString &name) override { docName = name; }
  void updateWindowCaption() override { events << "caption:" + docName; }
  // Records message 52 at rebuild time; "styles:D29" means entry 29 had already been applied to
  // it.
  void rebuildStyleMenu() override { events << "styles:" + module.LngElements.text(52); }
  void toggleInfoPanel() override { events << "panel:" + module.LngElements.text(41); }
  QString typeAndReadStatusText() const override { return typeAndRead; }
  void updateMenuBar() override { events << "menubar"; }
  void raisePreferencesIfShowing() override { events << "raise"; }
  void writeLog(const QString &line) override { events << "log:" + line; }

  QString text(const QString &window, const QString &control, TextSlot slot = TextSlot::Caption,
               int index = 0) const {
    auto it = texts.find({window, control, static_cast<int>(slot), index});
    // Keys never written give "<unset>", so a missing write shows up in a failed comparison rather
    // than as an empty text.
    return it == texts.end() ? QStringLiteral("<unset>") : it->second;
  }

  LanguageModule &module;
  std::map<Key, QString> texts;
  int writes = 0;
  QStringList events;
  QSet<QString> existing;
  QString docName = QStringLiteral("Untitled");
  QString typeAndRead;
};

// Every entry number the routines read, in an order where no key is met inside another
// (shorter numbers first).
std::vector<int> allEntries() {
  // The set drops entry numbers shared by several assignments and keeps them in numeric order.
  std::set<int> numbers;
  for (const TextAssignment &a : LanguageModule::loadLanguageAssignments())
    numbers.insert(a.entry);
  for (const char *d : {"About", "Record", "Plugin", "Bookmarks", "LngInfo", "VoiceInfo", "SendBugReport",
                        "SAPI4Voice", "Pref"})
    for (const TextAssignment &a : LanguageModule::dialogAssignments(QString::fromLatin1(d)))
      numbers.insert(a.entry);
  // Entries 18, 2004 and 2005 are added by hand; the tests read them as the untitled name and the
  // two startup messages.
  for (int n : {18, 2004, 2005})
    numbers.insert(n);
  std::vector<int> v(numbers.begin(), numbers.end());
  // The stable sort by digit count keeps numeric order within each length, so 18 comes before 201
  // and 201 before 2004.
  std::stable_sort(v.begin(), v.end(),
                   [](int a, int b) { return QString::number(a).size() < QString::number(b).size(); });
  return v;
}

class LanguageModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Languages")));
    QByteArray english = "Name=English\r\n";
    QByteArray german = "Name=Deutsch\r\n";
    for (int n : allEntries()) {
      english += QByteArray::number(n) + "=E" + QByteArray::number(n) + "\r\n";
      // German keeps entry 18 as "Unbenannt" and leaves out 1503, so tests can tell the untitled
      // name and an English fallback apart from the plain Dn texts.
      if (n == 18)
        german += "18=Unbenannt\r\n"; // in its place: "318=" further down holds "18=" too
      else if (n != 1503)
        german += QByteArray::number(n) + "=D" + QByteArray::number(n) + "\r\n";
    }
    EXPECT_TRUE(succeeded(writeFileAtomically(dir.filePath("Languages/english.lng"), english)));
    EXPECT_TRUE(succeeded(writeFileAtomically(dir.filePath("Languages/german.lng"), german)));
    module.LanguageFileName = QStringLiteral("german.lng");
  }

  QTemporaryDir dir;
  // Member order matters here: dir exists before module takes its path, and target takes module by
  // reference.
  LanguageModule module{dir.path() + "/"};
  FakeTarget target{module};
};

TEST_F(LanguageModuleTest, AppliesEveryControlEntryWithFallbackToEnglish) {
  module.LoadLanguage(target);
  int checked = 0;
  for (const TextAssignment &a : LanguageModule::loadLanguageAssignments()) {
    // Entries 18 and 1503 are the two German exceptions written in SetUp; every other entry must
    // come back as D followed by its number.
    const QString expected = a.entry == 18     ? QStringLiteral("Unbenannt")
                             : a.entry == 1503 ? QStringLiteral("E1503")
                                               : "D" + QString::number(a.entry);
    if (a.kind == TextAssignment::Message)
      EXPECT_EQ(module.LngElements.text(a.index), expected) << a.entry;
    else
      EXPECT_EQ(target.text(QString::fromLatin1(a.window), QString::fromLatin1(a.control), a.slot, a.index),
                expected)
          << a.control << " " << a.entry;
    ++checked;
  }
  // The lower bound stops the loop from passing with almost nothing checked if the assignment
  // table came back short.
  EXPECT_GT(checked, 240);
  // Entry 1503 has no German line, so its English text is used.
  EXPECT_EQ(target.text("", "ReadFromTheBeginning_Button", TextSlot::Hint), "E1503");
  EXPECT_EQ(target.text("", "Reading_Read_Menu_Item"), "D2201");
  EXPECT_EQ(target.text("", "Read_Action", TextSlot::Hint), "D2202");
  EXPECT_EQ(target.text("", "Recent3_Action", TextSlot::Hint), "D215");
  EXPECT_EQ(target.text("TfrmMessage", "Cancel_Button"), "D4");
  EXPECT_EQ(target.text("", "OpenDialog", TextSlot::Title), "D5");
  EXPECT_EQ(target.text("TfrmEngines", ""), "D2101");
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(target.text("", QStringLiteral("BK%1").arg(i), TextSlot::Hint), "D28");
}

TEST_F(LanguageModuleTest, StepsReadWhatEarlierStepsWrote) {
  target.typeAndRead = QStringLiteral(" (Type and Read)");
  module.LoadLanguage(target);
  // The caption comes first and already shows the translated untitled name. The style menu sees
  // message 52 as D29 and the info panel sees message 41 as D22, so those messages are set before
  // these callbacks run. The panel is toggled twice, then the menu bar is updated and preferences
  // are raised.
  const QStringList expected = {"caption:Unbenannt", "styles:D29", "panel:D22",
                                "panel:D22",         "menubar",    "raise"};
  EXPECT_EQ(target.events, expected);
  // The status caption is entry 7 with the target's Type and Read text appended.
  EXPECT_EQ(target.text("", "Status_Action"), "D7 (Type and Read)");
  EXPECT_EQ(module.LngElements.text(37), "Unbenannt");
}

TEST_F(LanguageModuleTest, UntitledDocumentTakesTheNewNameAndFilesKeepTheirs) {
  module.LoadLanguage(target);
  // The document was untitled, so it takes entry 18 of the loaded file; reloading English renames
  // it again, to E18.
  EXPECT_EQ(target.docName, "Unbenannt");
  module.LanguageFileName = QStringLiteral("english.lng");
  module.LoadLanguage(target);
  EXPECT_EQ(target.docName, "E18");

  FakeTarget withFile(module);
  withFile.docName = QStringLiteral("/home/u/E18.txt");
  module.LoadLanguage(withFile);
  // The path contains E18, the untitled text at this point, yet it is kept. Only a name equal to
  // the untitled text is replaced, and the caption is still refreshed with the path.
  EXPECT_EQ(withFile.docName, "/home/u/E18.txt");
  EXPECT_TRUE(withFile.events.contains("caption:/home/u/E18.txt"));
}

TEST_F(LanguageModuleTest, MissingCurrentFileLogsAndKeepsEveryText) {
  module.LoadLanguage(target);
  const QString oldCurrent = module.texts.CurrentLanguageText();
  // The English file is overwritten after the first load, so the test can see English being read
  // again before the current file turns out to be missing.
  EXPECT_TRUE(succeeded(writeFileAtomically(dir.filePath("Languages/english.lng"), "1=NewEnglish\r\n")));
  module.LanguageFileName = QStringLiteral("klingon.lng");
  FakeTarget second(module);
  module.LoadLanguage(second);
  EXPECT_EQ(second.writes, 0);
  // No text is written; only the error line, the menu bar update and the preferences raise happen.
  EXPECT_EQ(second.events, QStringList({"log:Error loading language module.", "menubar", "raise"}));
  EXPECT_EQ(module.texts.EnglishLanguageText(), "1=NewEnglish\r\n");
  // The current text and message 31, which holds D7 from the first load, survive the failed load.
  EXPECT_EQ(module.texts.CurrentLanguageText(), oldCurrent);
  EXPECT_EQ(module.LngElements.text(31), "D7");
}

TEST_F(LanguageModuleTest, MissingEnglishLogsAndChangesNothing) {
  QFile::remove(dir.filePath("Languages/english.lng"));
  module.LoadLanguage(target);
  // Without English nothing is loaded: both texts stay empty and message 31 keeps its built-in
  // text.
  EXPECT_EQ(target.writes, 0);
  EXPECT_TRUE(module.texts.EnglishLanguageText().isEmpty());
  EXPECT_TRUE(module.texts.CurrentLanguageText().isEmpty());
  EXPECT_EQ(module.LngElements.text(31), "Editor");
  EXPECT_EQ(target.events.last(), "raise");
}

TEST_F(LanguageModuleTest, DebugModeShowsNumbers) {
  module.texts.LanguageDebugMode = true;
  module.LoadLanguage(target);
  // Debug mode puts each entry number and a colon before its text, and this includes the document
  // name.
  EXPECT_EQ(target.text("", "File_New_Action"), "201:D201");
  EXPECT_EQ(target.text("TfrmWaiting", "PleaseWaitLabel"), "19:D19");
  EXPECT_TRUE(module.LngElements.text(31).startsWith("7:"));
  EXPECT_EQ(target.docName, "18:Unbenannt");
}

TEST_F(LanguageModuleTest, TranslateDialogMatchesAnyCaseAndSkipsMissingDialogs) {
  module.LoadLanguage(target);
  FakeTarget t(module);
  // No window exists yet, so nothing is written, and message 11 keeps its built-in text even
  // though LoadLanguage ran.
  module.TranslateDialog("Record", t);
  EXPECT_EQ(t.writes, 0);
  EXPECT_EQ(module.LngElements.text(11), MessageList::builtInText(11));

  t.existing = {"TfrmBugReport", "TfrmRecord", "TfrmPref"};
  // Dialog names match in any case; SendBugReport fills TfrmBugReport and message 27.
  module.TranslateDialog("SENDBUGREPORT", t);
  EXPECT_EQ(t.text("TfrmBugReport", ""), "D2301");
  EXPECT_EQ(t.text("TfrmBugReport", "CancelBtn"), "D2314");
  EXPECT_EQ(module.LngElements.text(27), "D2315");

  module.TranslateDialog("record", t);
  EXPECT_EQ(module.LngElements.text(11), "D1023");
  EXPECT_EQ(module.LngElements.text(14), "D1026");
  EXPECT_EQ(t.text("TfrmRecord", "BackButton2"), "D1027");
  EXPECT_EQ(t.text("TfrmRecord", "SaveDialog", TextSlot::Title), "D1043");

  module.TranslateDialog("pref", t);
  // Page 3 of OptionsPages and Page4_button share entry 629.
  EXPECT_EQ(t.text("TfrmPref", "OptionsPages", TextSlot::Page, 3), "D629");
  EXPECT_EQ(t.text("TfrmPref", "Page4_button"), "D629");
  EXPECT_EQ(module.LngElements.text(21), "D643");

  const int before = t.writes;
  // Names that match no dialog, the empty name included, write nothing.
  module.TranslateDialog("Preferences", t);
  module.TranslateDialog("", t);
  EXPECT_EQ(t.writes, before);
}

TEST_F(LanguageModuleTest, RecordDialogTakesItsFontBeforeItsTexts) {
  FakeTarget t(module);
  t.existing = {"TfrmRecord"};
  module.TranslateDialog("RECORD", t);
  EXPECT_EQ(t.events, QStringList{"font:TfrmRecord:0"});
  // Without LoadLanguage, the Record dialog still gets its 38 texts, and its font event came while
  // the write count was 0.
  EXPECT_EQ(t.writes, 38);
}

TEST_F(LanguageModuleTest, StartupFileFillsTheAssociationQuestions) {
  // An empty result means success; the startup file fills messages 5 and 4 from entries 2004 and
  // 2005.
  EXPECT_TRUE(module.LoadStartupLanguageFile().isEmpty());
  EXPECT_EQ(module.LngElements.text(5), "D2004");
  EXPECT_EQ(module.LngElements.text(4), "D2005");

  LanguageModule missing(dir.path() + "/");
  missing.LanguageFileName = QStringLiteral("none.lng");
  // With the file missing, the result is a non-empty error and both messages keep their built-in
  // texts.
  EXPECT_FALSE(missing.LoadStartupLanguageFile().isEmpty());
  EXPECT_EQ(missing.LngElements.text(5), MessageList::builtInText(5));
  EXPECT_EQ(missing.LngElements.text(4), MessageList::builtInText(4));
}

TEST(LanguageModulePaths, TipsFileUsesTheShortName) {
  LanguageModule m("/opt/orlavo/");
  const std::pair<const char *, const char *> cases[] = {
      {"english.lng", "/opt/orlavo/Languages/tips_english.txt"},
      {"pt.br.lng", "/opt/orlavo/Languages/tips_pt.txt"},
      {"noext", "/opt/orlavo/Languages/tips_.txt"},
  };
  // The short name is the file name up to its first dot: "pt.br.lng" gives "pt", and "noext",
  // which has no dot, gives an empty name.
  for (const auto &[file, tips] : cases) {
    m.LanguageFileName = QString::fromLatin1(file);
    EXPECT_EQ(m.tipsFilePath(), QString::fromLatin1(tips));
  }
}

TEST(MessageListTest, BuiltInTextsAndBounds) {
  MessageList list;
  // There are 53 built-in messages, of which 42 and 48 are the only empty ones. Indexes outside 0
  // to 52 throw std::out_of_range on reading and on writing.
  EXPECT_EQ(list.count(), 53);
  EXPECT_EQ(list.text(0), "Please, set quick bookmark before jumping to it!");
  EXPECT_EQ(list.text(33), " (Type and Read)");
  EXPECT_EQ(list.text(37), "Untitled");
  EXPECT_EQ(list.text(52), "Apply '%STYLE%' style");
  EXPECT_TRUE(list.text(39).contains(QLatin1String(kSupportEmailAddress)));
  EXPECT_TRUE(list.text(42).isEmpty());
  EXPECT_TRUE(list.text(48).isEmpty());
  for (int n = 0; n < 53; ++n) {
    if (n != 42 && n != 48) {
      EXPECT_FALSE(list.text(n).isEmpty()) << n;
    }
  }
  EXPECT_THROW(list.text(53), std::out_of_range);
  EXPECT_THROW(list.text(-1), std::out_of_range);
  EXPECT_THROW(list.setText(53, "x"), std::out_of_range);
  int changed = -1;
  // setText reports the changed index through the changed callback.
  list.changed = [&](int n) { changed = n; };
  list.setText(41, "No tips");
  EXPECT_EQ(changed, 41);
  EXPECT_EQ(list.text(41), "No tips");
}

} // namespace

namespace {

// Records only whether any applied text came out empty.
class EmptyTextCheck : public TranslationTarget {
public:
  void setText(const QString &window, const QString &control, TextSlot, int, const QString &text) override {
    // Records window.control for each empty text; a dialog's own caption has an empty control and
    // shows as the window name followed by a dot.
    if (text.isEmpty())
      empty << window + "." + control;
  }
  bool windowExists(const QString &) const override { return true; }
  void useDialogFontFace(const QString &) override {}
  QString documentName() const override { return "Untitled"; }
  void setDocumentName(const QString &) override {}
  void updateWindowCaption() override {}
  void rebuildStyleMenu() override {}
  void toggleInfoPanel() override {}
  QString typeAndReadStatusText() const override { return {}; }
  void updateMenuBar() override {}
  void raisePreferencesIfShowing() override {}
  void writeLog(const QString &line) override { log << line; }
  QStringList empty;
  QStringList log;
};

// The shipped languages fill every place the routines write, each from its own file.
TEST(ShippedLanguages, FillEveryTargetAndMessage) {
  // A fresh module is made for each file, so no texts carry over from the previous language.
  for (const char *file : {"english.lng", "german.lng", "french.lng"}) {
    LanguageModule module(orlavo::test::runtimeDir() + "/");
    module.LanguageFileName = QString::fromLatin1(file);
    EmptyTextCheck target;
    module.LoadLanguage(target);
    for (const char *d : {"About", "Record", "Plugin", "Bookmarks", "LngInfo", "VoiceInfo", "SendBugReport",
                          "SAPI4Voice", "Pref"})
      module.TranslateDialog(QString::fromLatin1(d), target);
    // An empty log means the file loaded with no error line written.
    EXPECT_TRUE(target.log.isEmpty()) << file;
    EXPECT_EQ(target.empty, QStringList()) << file;
    for (int n = 0; n < MessageList::kCount; ++n) {
      if (n != 42 && n != 48) {
        EXPECT_FALSE(module.LngElements.text(n).isEmpty()) << file << " message " << n;
      }
    }
    // Lookups in a translation find the translation's own text, not English.
    if (QString::fromLatin1(file) != "english.lng") {
      LanguageTexts english;
      ASSERT_TRUE(succeeded(english.LoadLanguageFile(orlavo::test::runtimeDir() + "/Languages/english.lng")));
      // Entry 18 of a translation must differ from English, which shows that lookups read the
      // loaded translation and not the English fallback.
      EXPECT_NE(module.Lng(18), english.Lng(18)) << file;
      // LoadLanguageFile is run again on the current path before LngStr, which must then find the
      // translation's own Name.
      ASSERT_TRUE(succeeded(module.LoadLanguageFile(module.currentLanguagePath())));
      EXPECT_NE(module.LngStr("Name"), english.LngStr("Name")) << file;
    }
  }
}

} // namespace
