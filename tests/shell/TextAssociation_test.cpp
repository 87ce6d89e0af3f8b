/*
 * Tests how the program makes itself the text/plain handler in the XDG mimeapps.list and later
 * gives that back. MimeAppsList parses the list and edits it byte for byte, desktopExecLine quotes
 * the program path for the desktop file, and TextAssociation associates and unassociates while
 * keeping the replaced values under Reg_Backup in the options file. AssociationFlow runs the
 * start-up check, asks its questions through an AssociationHost and follows the -REG and -UNREG
 * switches. The fixtures point XdgFolders at a temporary folder, so no test touches files outside
 * it.
 */
#include "shell/AssociationFlow.h"
#include "shell/MimeAppsList.h"
#include "shell/TextAssociation.h"

#include "FileFaults.h"
#include "FileFixtures.h"
#include "OutcomeChecks.h"
#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "localisation/TextNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orlavo;
using orlavo::test::readFile;
using orlavo::test::writeFile;

namespace {

// Another desktop's list: comments, blank lines, other types and programs, odd spacing.
const QByteArray kForeignList = "# written by the desktop\n"
                                "[Default Applications]\n"
                                "image/png=org.gnome.eog.desktop\n"
                                "text/plain=org.gnome.TextEditor.desktop;gedit.desktop;\n"
                                "text/html = firefox-esr.desktop\n"
                                "\n"
                                "[Added Associations]\n"
                                "application/pdf=org.gnome.Evince.desktop;\n"
                                "text/plain=gedit.desktop;\n"
                                "\n"
                                "[Removed Associations]\n"
                                "text/plain=orlavo.desktop;\n";

// Every line that does not give text/plain a program, in order.
QList<QByteArray> otherLines(const QByteArray &bytes) {
  // Splitting on '\n' leaves any '\r' at each line end, so callers strip CR from both files before
  // comparing lists with different line endings.
  QList<QByteArray> lines;
  for (const QByteArray &l : bytes.split('\n'))
    if (!l.startsWith("text/plain"))
      lines << l;
  return lines;
}

// Whether every line of before other than text/plain's comes out in after, unchanged and
// in the same order.
bool keepsOtherLines(const QByteArray &before, const QByteArray &after) {
  const QList<QByteArray> old = otherLines(before);
  const QList<QByteArray> now = otherLines(after);
  // A subsequence test: lines may be added between the old ones but not dropped or reordered. For
  // example, old [a,b] and new [a,x,b] pass, while new [b,a] fails: a is found at index 1, and no
  // b remains after it.
  qsizetype j = 0;
  for (const QByteArray &l : old) {
    while (j < now.size() && now[j] != l)
      ++j;
    // An old line with no match left in the new list means it was lost or moved before an earlier
    // line.
    if (j == now.size())
      return false;
    ++j;
  }
  return true;
}

// Points every XDG folder into a fresh temporary folder. Only the config home is created; the data
// folders are left for the code under test to create.
class AssociationTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  XdgFolders folders;
  // The space in the path makes the Exec line's quoting matter.
  QString program = QStringLiteral("/opt/My Apps/orlavo");
  QString options;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folders.configHome = dir.filePath("config");
    folders.dataHome = dir.filePath("data");
    folders.dataDirs = {dir.filePath("system")};
    options = dir.filePath("options.ini");
    ASSERT_TRUE(QDir().mkpath(folders.configHome));
  }
  // A new TextAssociation on each call means tests see only what was stored in files, never state
  // held in an object.
  TextAssociation association() const { return TextAssociation(folders, program, options); }
  QString list() const { return folders.mimeAppsFile(); }
  QString desktopFile() const { return folders.applicationsFolder() + "/orlavo.desktop"; }
  QString backup(const char *key) const {
    return TProfileIni(options).ReadString("Reg_Backup", QLatin1String(key), "<none>");
  }
};

TEST(MimeAppsListTest, EditsChangeOnlyTheirOwnLine) {
  struct Case {
    const char *name;
    QByteArray before;
    const char *group;
    QByteArray after;
  };
  // The cases cover an in-place replacement, kept CR LF endings, insertion after the group's last
  // entry, a last line without an end, a new group, an empty file and a byte-order mark. The
  // edited line is always written as "text/plain=new".
  const Case cases[] = {
      {"replaced in place", "[A]\nx=1\ntext/plain = old;\ny=2\n", "A", "[A]\nx=1\ntext/plain=new\ny=2\n"},
      {"CR LF kept", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A",
       "[A]\r\nx=1\r\ntext/plain=new\r\n\r\n[B]\r\ny=2\r\n"},
      {"after the last entry", "[A]\nx=1\n# note\n\n[B]\n", "A", "[A]\nx=1\ntext/plain=new\n# note\n\n[B]\n"},
      {"last line without end", "[A]\nx=1", "A", "[A]\nx=1\ntext/plain=new"},
      {"new group at the end", "[A]\nx=1", "B", "[A]\nx=1\n[B]\ntext/plain=new\n"},
      {"empty file", "", "B", "[B]\ntext/plain=new\n"},
      {"byte-order mark", "\xEF\xBB\xBF[A]\n", "A", "\xEF\xBB\xBF[A]\ntext/plain=new\n"},
  };
  for (const Case &c : cases) {
    Result<MimeAppsList> list = MimeAppsList::parse(c.before, "m");
    ASSERT_TRUE(orlavo::test::succeeded(list)) << c.name;
    // Noted before setValue, which creates the group when it is missing.
    const bool newGroup = !list.value().hasGroup(QLatin1String(c.group));
    list.value().setValue(QLatin1String(c.group), "text/plain", "new");
    EXPECT_EQ(list.value().bytes(), c.after) << c.name;
    EXPECT_EQ(list.value().value(QLatin1String(c.group), "text/plain"), QString("new")) << c.name;
    // Taking the entry away again gives the file back as it was, unless it was there.
    if (!c.before.contains("text/plain")) {
      list.value().remove(QLatin1String(c.group), "text/plain");
      if (newGroup)
        list.value().removeGroupIfEmpty(QLatin1String(c.group));
      // Appending a group to "[A]\nx=1" first ends that line with '\n', and the '\n' stays after
      // removal, giving "[A]\nx=1\n".
      const QByteArray expected = QByteArray(c.name) == "new group at the end" ? c.before + '\n' : c.before;
      EXPECT_EQ(list.value().bytes(), expected) << c.name;
    }
  }
}

TEST(MimeAppsListTest, RefusesWhatItCannotChangeSafely) {
  const struct {
    QByteArray bytes;
    const char *reason;
  } cases[] = {
      {QByteArray(MimeAppsList::kMaxSize + 1, '#'), "bytes long"},
      {QByteArray("[A]\nx=1\0\n", 9), "binary"},
      {"[A]\nx=\xff\xfe\n", "not UTF-8"},
      {"[A]\nthis is no entry\n", "line 2"},
      {"x=1\n[A]\n", "before the first group"},
      {"[A\nx=1\n", "unfinished group"},
      {"[A]\ntext/plain=a\ntext/plain=b\n", "second time"},
      {"[A]\n=value\n", "line 2"},
  };
  for (const auto &c : cases) {
    // Every refusal must name the file path and a fragment of the reason in the error message.
    const Result<MimeAppsList> list = MimeAppsList::parse(c.bytes, "/home/u/.config/mimeapps.list");
    ASSERT_FALSE(list.ok()) << c.reason;
    EXPECT_TRUE(list.errorMessage().contains("/home/u/.config/mimeapps.list")) << c.reason;
    EXPECT_TRUE(list.errorMessage().contains(QLatin1String(c.reason))) << list.errorMessage().toStdString();
  }
}

TEST(DesktopFileTest, ExecLineKeepsEveryCharacterOfThePath) {
  const struct {
    const char *path;
    const char *exec;
  } cases[] = {
      {"/usr/bin/orlavo", R"("/usr/bin/orlavo" %f)"},
      {"/opt/My Apps/orlavo", R"("/opt/My Apps/orlavo" %f)"},
      {"/opt/100%/orlavo", R"("/opt/100%%/orlavo" %f)"},
      {"/opt/$HOME/\"q\"/`x`", R"("/opt/\\$HOME/\\"q\\"/\\`x\\`" %f)"},
      {"/opt/back\\slash", R"("/opt/back\\\\slash" %f)"},
      {"/opt/line\nbreak", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(desktopExecLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
  // The desktop file declares text/plain among its MIME types.
  EXPECT_TRUE(desktopFileContents("/usr/bin/orlavo").contains("\nMimeType=text/plain;\n"));
}

TEST_F(AssociationTest, AssociatingThenGivingBackRestoresTheListByteForByte) {
  // The variants are the foreign list, the same list with CR LF, a list with only a default entry,
  // and an empty Default Applications group.
  const QByteArray variants[] = {kForeignList, QByteArray(kForeignList).replace("\n", "\r\n"),
                                 "[Default Applications]\ntext/plain=gedit.desktop\n",
                                 "[Default Applications]\n"};
  for (const QByteArray &before : variants) {
    writeFile(list(), before);
    // Removing the options file drops the previous variant's backup values.
    QFile::remove(options);
    ASSERT_FALSE(association().associate().has_value());
    const QByteArray during = readFile(list());
    EXPECT_TRUE(association().isAssociated().valueOr(false));
    // CR is stripped because otherLines splits on '\n' only.
    EXPECT_TRUE(keepsOtherLines(QByteArray(before).replace("\r", ""), QByteArray(during).replace("\r", "")));
    // The program's own entry under Removed Associations must be gone, whichever line ending the
    // file uses.
    EXPECT_FALSE(during.contains("[Removed Associations]\r\ntext/plain=orlavo.desktop;"));
    EXPECT_FALSE(during.contains("[Removed Associations]\ntext/plain=orlavo.desktop;"));
    EXPECT_TRUE(readFile(desktopFile()).contains(R"(Exec="/opt/My Apps/orlavo" %f)"));

    ASSERT_FALSE(association().unassociate().has_value());
    // Unassociating must restore the list byte for byte.
    EXPECT_EQ(readFile(list()), before);
    EXPECT_FALSE(QFile::exists(desktopFile()));
    EXPECT_FALSE(association().isAssociated().valueOr(true));
  }
}

TEST_F(AssociationTest, BackupHoldsTheReplacedValues) {
  writeFile(list(), kForeignList);
  ASSERT_FALSE(association().associate().has_value());
  // B1 holds the old Default Applications value, B2 the old Added Associations value and B6 the
  // deleted Removed Associations entry. B7 was never written.
  EXPECT_EQ(backup("B1"), "org.gnome.TextEditor.desktop;gedit.desktop;");
  EXPECT_EQ(backup("B2"), "gedit.desktop;");
  EXPECT_EQ(backup("B6"), "orlavo.desktop;");
  EXPECT_EQ(backup("B7"), "<none>");
  const QByteArray during = readFile(list());
  EXPECT_TRUE(during.contains(
      "[Default Applications]\nimage/png=org.gnome.eog.desktop\ntext/plain=orlavo.desktop;\n"));
  // The program's id is placed before the ids already in Added Associations, and in Default
  // Applications it replaces the old value.
  EXPECT_TRUE(during.contains(
      "application/pdf=org.gnome.Evince.desktop;\ntext/plain=orlavo.desktop;gedit.desktop;\n"));
  // The Removed Associations entry is deleted, but its group header stays at the end of the file.
  EXPECT_TRUE(during.endsWith("\n\n[Removed Associations]\n")) << during.toStdString();
}

TEST_F(AssociationTest, NoListAtAllIsCreatedAndEmptiedAgain) {
  ASSERT_FALSE(association().associate().has_value());
  // Without a list, both groups are created with only the program's entry.
  EXPECT_EQ(readFile(list()), "[Default Applications]\ntext/plain=orlavo.desktop;\n"
                              "[Added Associations]\ntext/plain=orlavo.desktop;\n");
  // B1 is stored as an empty string rather than left missing, so giving the association back
  // empties the file instead of deleting it.
  EXPECT_EQ(backup("B1"), "");
  ASSERT_FALSE(association().unassociate().has_value());
  EXPECT_EQ(readFile(list()), "");
}

TEST_F(AssociationTest, GivingBackLeavesAnotherProgramsChoiceAlone) {
  writeFile(list(), kForeignList);
  ASSERT_FALSE(association().associate().has_value());
  // The user picked another program since.
  QByteArray changed = readFile(list()).replace("text/plain=orlavo.desktop;\n", "text/plain=kate.desktop;\n");
  writeFile(list(), changed);
  ASSERT_FALSE(association().unassociate().has_value());
  // The default no longer names the program, so unassociating changes nothing in the list.
  EXPECT_EQ(readFile(list()), changed);
}

TEST_F(AssociationTest, BadListOrFolderTouchesNothing) {
  struct Case {
    const char *name;
    std::function<void()> arrange;
    const char *message;
  };
  const Case cases[] = {
      {"malformed", [&] { writeFile(list(), kForeignList + "garbage line\n"); }, "line 13"},
      {"huge", [&] { writeFile(list(), QByteArray(3 * 1024 * 1024, '#')); }, "bytes long"},
      {"a folder", [&] { QDir().mkpath(list()); }, "mimeapps.list"},
      {"unreadable",
       [&] {
         writeFile(list(), kForeignList);
         ::chmod(QFile::encodeName(list()).constData(), 0);
       },
       "mimeapps.list"},
      {"read-only applications folder",
       [&] {
         writeFile(list(), kForeignList);
         QDir().mkpath(folders.applicationsFolder());
         ::chmod(QFile::encodeName(folders.applicationsFolder()).constData(), 0555);
       },
       "orlavo.desktop"},
  };
  // Under root, the permission settings below do not stop access, so the test requires either an
  // active bind or a non-root user.
  orlavo::test::PermissionsBind bind;
  ASSERT_TRUE(bind.active() || ::geteuid() != 0);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps one case's files and permissions away from the next;
    // dataDirs still comes from SetUp.
    QTemporaryDir fresh;
    folders.configHome = fresh.filePath("config");
    folders.dataHome = fresh.filePath("data");
    options = fresh.filePath("options.ini");
    QDir().mkpath(folders.configHome);
    c.arrange();
    const QFileInfo before(list());
    // -1 stands for a list that is not a regular file, whether missing or a folder.
    const qint64 size = before.isFile() ? before.size() : -1;
    const auto failure = association().associate();
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->message.contains(QLatin1String(c.message))) << failure->message.toStdString();
    EXPECT_FALSE(QFile::exists(options));
    EXPECT_FALSE(QFile::exists(desktopFile()));
    // The list's size must be unchanged. Permissions are then restored so that the list can be
    // read and the temporary folders removed.
    EXPECT_EQ(QFileInfo(list()).isFile() ? QFileInfo(list()).size() : -1, size);
    ::chmod(QFile::encodeName(list()).constData(), 0644);
    ::chmod(QFile::encodeName(folders.applicationsFolder()).constData(), 0755);
    // The folder and huge cases are skipped because they do not hold kForeignList; in the others
    // the list must still begin with it.
    if (QByteArray(c.name) != "a folder" && QByteArray(c.name) != "huge") {
      EXPECT_EQ(readFile(list()).left(kForeignList.size()), kForeignList);
    }
  }
}

// Answers the questions as told and records what the flow did.
class FakeHost : public AssociationHost {
public:
  // firstAnswer is returned for kMsgAskAssociateTxt, and secondAnswer for any other question.
  int firstAnswer = message_result::Yes;
  int secondAnswer = message_result::Yes;
  QList<int> asked;
  QStringList log;
  QStringList failures;
  int changes = 0;

  int askQuestion(int number) override {
    asked << number;
    return number == kMsgAskAssociateTxt ? firstAnswer : secondAnswer;
  }
  void writeLog(const QString &line) override { log << line; }
  void reportFailure(const QString &message) override { failures << message; }
  void associationChanged() override { ++changes; }
};

class FlowTest : public AssociationTest {
protected:
  FakeHost host;
  void setCheckFlag(bool on) {
    TProfileIni ini(options);
    ini.WriteBool("Miscellaneous", "Check_TXT_Extension", on);
    ASSERT_TRUE(orlavo::test::succeeded(ini.UpdateFile()));
  }
  bool storedCheckFlag() const {
    // Reads true when the key is missing, so only a stored false turns checking off.
    return TProfileIni(options).ReadBool("Miscellaneous", "Check_TXT_Extension", true);
  }
  // The start-up: the check, then the switches. False when a switch ended the run.
  bool startUp(const QStringList &args) {
    TextAssociation a = association();
    AssociationFlow flow(a, options, host, args);
    flow.Associate();
    return flow.StartReg();
  }
};

TEST_F(FlowTest, AlreadyAssociatedInAnyCaseAsksAndWritesNothing) {
  // A differently cased desktop id still counts as associated: nothing is asked, written or
  // created.
  const QByteArray mine = "[Default Applications]\ntext/plain=ORLAVO.Desktop;\n";
  writeFile(list(), mine);
  EXPECT_TRUE(startUp({}));
  EXPECT_TRUE(host.asked.isEmpty());
  EXPECT_EQ(host.changes, 0);
  EXPECT_EQ(readFile(list()), mine);
  EXPECT_FALSE(QFile::exists(options));
}

TEST_F(FlowTest, NoToTheFirstQuestionWritesNothingButStillAsksTheSecond) {
  writeFile(list(), kForeignList);
  host.firstAnswer = message_result::No;
  host.secondAnswer = message_result::No;
  EXPECT_TRUE(startUp({}));
  EXPECT_EQ(host.asked, (QList<int>{kMsgAskAssociateTxt, kMsgAskCheckOnStartup}));
  EXPECT_EQ(readFile(list()), kForeignList);
  EXPECT_EQ(host.changes, 0);
  // The second No stores the check flag as false.
  EXPECT_FALSE(storedCheckFlag());
  // Checking is off now: the next start asks nothing.
  host.asked.clear();
  EXPECT_TRUE(startUp({}));
  EXPECT_TRUE(host.asked.isEmpty());
}

TEST_F(FlowTest, YesAssociatesAndClosingTheSecondQuestionKeepsChecking) {
  writeFile(list(), kForeignList);
  host.secondAnswer = message_result::ClosedByBox;
  EXPECT_TRUE(startUp({}));
  EXPECT_TRUE(association().isAssociated().valueOr(false));
  EXPECT_EQ(host.changes, 1);
  EXPECT_TRUE(storedCheckFlag());
  // Closing the second question stores the flag as true, and the key exists, so this is not just
  // the default read for a missing key.
  EXPECT_TRUE(TProfileIni(options).ValueExists("Miscellaneous", "Check_TXT_Extension"));
}

TEST_F(FlowTest, SwitchesAskNothingAndTheLastOneDecides) {
  writeFile(list(), kForeignList);
  // The first argument, a program path, is ignored. Of -unreg and -Reg, the last one decides, the
  // match ignores case, and StartReg returns false because a switch ended the run.
  EXPECT_FALSE(startUp({"/usr/bin/orlavo", "-unreg", "-Reg"}));
  EXPECT_TRUE(host.asked.isEmpty());
  EXPECT_TRUE(association().isAssociated().valueOr(false));
  EXPECT_EQ(backup("B1"), "org.gnome.TextEditor.desktop;gedit.desktop;");

  // "-UNREG" while another program has the files: the check associates without asking,
  // then the switch gives them back.
  writeFile(list(), kForeignList);
  QFile::remove(options);
  EXPECT_FALSE(startUp({"-REG", "-UNREG"}));
  EXPECT_TRUE(host.asked.isEmpty());
  EXPECT_EQ(readFile(list()), kForeignList);
  // Arguments between the switches are ignored. Only the exact switch names count, so "-REGISTER"
  // and "REG" without a dash give None.
  EXPECT_EQ(associationSwitch({"-unreg", "x", "-reg"}), AssociationSwitch::Register);
  EXPECT_EQ(associationSwitch({"-REGISTER", "REG"}), AssociationSwitch::None);
}

TEST_F(FlowTest, StoredCheckOffBlocksRegister) {
  writeFile(list(), kForeignList);
  setCheckFlag(false);
  // A stored check flag of false makes -REG do nothing: the list is unchanged and no desktop file
  // is made.
  EXPECT_FALSE(startUp({"-REG"}));
  EXPECT_EQ(readFile(list()), kForeignList);
  EXPECT_FALSE(QFile::exists(desktopFile()));
}

TEST_F(FlowTest, AFailedAssociationIsLoggedAndReported) {
  writeFile(list(), kForeignList + "not an entry\n");
  host.secondAnswer = message_result::Yes;
  EXPECT_FALSE(startUp({"-REG"}));
  ASSERT_EQ(host.failures.size(), 1);
  EXPECT_TRUE(host.failures.first().contains("line 13"));
  EXPECT_TRUE(host.log.contains("TNotepad.Associate - Registry write error - 1"));

  // The start-up check without a switch notes a list it cannot read, and asks nothing.
  FakeHost quiet;
  TextAssociation a = association();
  AssociationFlow flow(a, options, quiet, {});
  flow.Associate();
  EXPECT_TRUE(quiet.asked.isEmpty());
  EXPECT_TRUE(quiet.failures.isEmpty());
  // Without a switch, the unreadable list leads to one log line, no question and no reported
  // failure.
  EXPECT_EQ(quiet.log.size(), 1);
}

TEST_F(FlowTest, FoldersComeFromTheEnvironment) {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.configHome));
  qputenv("XDG_DATA_HOME", QFile::encodeName(folders.dataHome));
  // The relative entry in XDG_DATA_DIRS is dropped, and only absolute folders are kept.
  qputenv("XDG_DATA_DIRS", "relative/ignored:/usr/share");
  const XdgFolders env = XdgFolders::fromEnvironment();
  EXPECT_EQ(env.mimeAppsFile(), folders.configHome + "/mimeapps.list");
  EXPECT_EQ(env.applicationsFolder(), folders.dataHome + "/applications");
  EXPECT_EQ(env.dataDirs, QStringList{"/usr/share"});
}

} // namespace
