/*
 * Tests the file-based parts of the converter protocol: a counter that several processes change
 * under a lock, the filtered counter names, the failure reason written beside a target and taken
 * back once, and the clean-up after a killed converter. Each test works in its own QTemporaryDir,
 * so every folder listing it checks starts empty.
 */
#include "base/ConverterProtocol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace orlavo::converter {
namespace {

// The protocol functions take std::string paths, so Qt paths go through QFile::encodeName into the
// local 8-bit form first.
std::string local(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

QStringList entries(const QTemporaryDir &dir) {
  // Hidden entries are listed too, so a leftover whose name begins with a dot still makes an
  // emptiness check fail.
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Converters and the editor change one counter at once from several processes: no
// reference is lost under the lock, and the lock leaves no file behind.
TEST(ConverterProtocol, TheCounterKeepsEveryReferenceOfProcessesAtOnce) {
  QTemporaryDir dir;
  const std::string folder = local(dir.filePath(QStringLiteral("atoms")));
  const std::string name = finalizedCounterName("orlavo-conv-1-2");
  constexpr int kProcesses = 6;
  constexpr int kAdds = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // Each child makes its adds and leaves with _exit, so it never runs the test framework's exit
    // handlers from its copy of the parent.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool all = true;
      // The call comes before the && so that one failed add does not skip the adds after it.
      for (int i = 0; i < kAdds; ++i)
        all = addToCounter(folder, name) && all;
      ::_exit(all ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // With 6 processes of 40 adds each, the counter must read 240.
  EXPECT_EQ(counterValue(folder, name), kProcesses * kAdds);
  int taken = 0;
  // removeFromCounter returns false once the counter is at zero, so this loop counts how many
  // references it held.
  while (removeFromCounter(folder, name))
    ++taken;
  EXPECT_EQ(taken, kProcesses * kAdds);
  EXPECT_EQ(counterValue(folder, name), 0);
  // Down at zero, the counter leaves neither its own file nor a lock file in the folder.
  EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());
  EXPECT_FALSE(removeFromCounter(folder, name));
}

TEST(ConverterProtocol, CounterNamesKeepOnlySafeCharacters) {
  // An empty id gives the bare prefix. Letters, digits, '-' and '_' are kept, and dots, slashes
  // and spaces are dropped, so "../../x y/z" becomes "xyz".
  EXPECT_EQ(finalizedCounterName(""), "ORLAVO_CONVERTER_FINALIZED");
  EXPECT_EQ(finalizedCounterName("orlavo-conv-12_3"), "ORLAVO_CONVERTER_FINALIZED.orlavo-conv-12_3");
  EXPECT_EQ(finalizedCounterName("../../x y/z"), "ORLAVO_CONVERTER_FINALIZED.xyz");
}

// The reason travels as a file written at once; the editor reads it once, and an
// unknown keyword is a reason of no known kind, detail kept.
TEST(ConverterProtocol, TheReasonIsReadOnceAndWholly) {
  QTemporaryDir dir;
  // The space in the target's name checks that the reason file's name is built from the whole
  // path.
  const std::string target = local(dir.filePath(QStringLiteral("a b.txt")));
  EXPECT_FALSE(takeFailure(target).has_value());
  for (const Reason r : {Reason::Other, Reason::Password, Reason::NoText, Reason::Damaged,
                         Reason::Unsupported, Reason::Stopped}) {
    ASSERT_TRUE(writeFailure(target, {r, "Why, in two\nlines."}));
    const std::optional<Failure> f = takeFailure(target);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->reason, r);
    EXPECT_EQ(f->detail, "Why, in two\nlines.");
    // A take removes the reason file, so a second take finds nothing.
    EXPECT_FALSE(takeFailure(target).has_value());
  }
  EXPECT_EQ(decodeFailure("future-kind\nsomething").reason, Reason::Other);
  EXPECT_EQ(decodeFailure("password").reason, Reason::Password);
  // After the takes, neither the reason file nor any temporary file of the writes is left.
  EXPECT_TRUE(entries(dir).isEmpty()) << entries(dir).join(u' ').toStdString();
}

// What a killed converter leaves beside its target goes; the target and the reason stay.
TEST(ConverterProtocol, LeftoversGoTheTextAndItsReasonStay) {
  QTemporaryDir dir;
  const std::string target = local(dir.filePath(QStringLiteral("doc.txt")));
  // The second argument is the temporary file that is written first and then put in the target's
  // place.
  ASSERT_TRUE(writeFileAtomically(target, partialFile(target), "text\n"));
  ASSERT_TRUE(writeFailure(target, {Reason::Damaged, "x"}));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(workFolder(target) + "/deep")));
  // Empty files in the places a killed converter leaves them: its partial file and a half-written
  // reason file.
  QFile(QString::fromStdString(partialFile(target))).open(QIODevice::WriteOnly);
  QFile(QString::fromStdString(target + ".reason.part.txt")).open(QIODevice::WriteOnly);
  removeLeftovers(target);
  // Only the target and its finished reason file, named target plus ".reason.txt", survive the
  // clean-up.
  EXPECT_EQ(entries(dir), (QStringList{QStringLiteral("doc.txt"), QStringLiteral("doc.txt.reason.txt")}));
  std::string error;
  // The temporary file cannot be created in a folder that does not exist, so the write fails and
  // fills in the error text.
  EXPECT_FALSE(writeFileAtomically(local(dir.filePath(QStringLiteral("no/such/x"))),
                                   local(dir.filePath(QStringLiteral("no/such/x.part"))), "x", &error));
  EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace orlavo::converter
