#include "base/FileIo.h"
#include "documents/DocumentFile.h"

#include "FileFaults.h"
#include "OutcomeChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/stat.h>

#include "FileFixtures.h"

#include <gtest/gtest.h>

using namespace orlavo;
using orlavo::test::errorOf;
using orlavo::test::succeeded;

namespace {

using test::readFile;
using test::writeFile;

mode_t typeOf(const QString &name) {
  struct stat st {};
  return ::lstat(QFile::encodeName(name).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A format the text below cannot be written in: a successful save would change it.
DocumentFormat windows1252Format() {
  DocumentFormat format;
  format.text.encoding = TextEncoding::windows1252();
  format.text.lineEnd = LineEnd::CRLF;
  return format;
}

const QString kWideText = QStringLiteral("\u65e5\u672c changed");

} // namespace

// A save that cannot write (a read-only folder, a read-only file) leaves the old file
// as it was, the format unchanged, and says why.
TEST(DocumentFile, FailedSaveKeepsOldFile) {
  test::PermissionsBind asUser;
  ASSERT_TRUE(asUser.active() || ::geteuid() != 0);
  for (const auto &[folderMode, fileMode] : {std::pair{0555, 0644}, std::pair{0755, 0444}}) {
    SCOPED_TRACE(std::to_string(folderMode) + " " + std::to_string(fileMode));
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString name = sub + QStringLiteral("/doc.txt");
    writeFile(name, "caf\xE9");
    QTextDocument doc;
    doc.setPlainText(kWideText);
    DocumentFormat format = windows1252Format();
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), static_cast<mode_t>(fileMode)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sub).constData(), static_cast<mode_t>(folderMode)), 0);
    const QString error = errorOf(saveDocument(name, doc, format));
    ::chmod(QFile::encodeName(sub).constData(), 0755);
    EXPECT_TRUE(error.contains(QStringLiteral("Permission denied"))) << error.toStdString();
    EXPECT_EQ(readFile(name), QByteArray("caf\xE9"));
    EXPECT_EQ(format, windows1252Format());
    EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.txt")});
  }
}

// The smallest documents stay in the program's buffers until the very end of the
// save; a full disk must fail those too.
TEST(DocumentFile, SaveOnFullDiskFailsWithItsCauseForEverySize) {
  for (const int length : {5, 3000, 15000, 100000}) {
    SCOPED_TRACE(length);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("full.txt"));
    writeFile(name, "old content");
    QTextDocument doc;
    doc.setPlainText(QString(length, u'x') + kWideText);
    DocumentFormat format = windows1252Format();
    QString error;
    {
      test::FileSizeLimit full(4);
      ASSERT_TRUE(full.active());
      error = errorOf(saveDocument(name, doc, format));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
    EXPECT_EQ(readFile(name), QByteArray("old content"));
    EXPECT_EQ(format, windows1252Format());
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("full.txt")});
  }
}

// A document reached through a link is saved into the file the link names; the link
// stays a link.
TEST(DocumentFile, SaveThroughLinkWritesTheTarget) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
  const QString target = dir.filePath(QStringLiteral("real/doc.txt"));
  const QString link = dir.filePath(QStringLiteral("doc.txt"));
  writeFile(target, "old");
  ASSERT_EQ(::symlink("real/doc.txt", QFile::encodeName(link).constData()), 0);
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("new"));
  DocumentFormat format;
  ASSERT_TRUE(succeeded(saveDocument(link, doc, format)));
  EXPECT_EQ(typeOf(link), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(readFile(target), QByteArray("new"));
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("doc.txt")});
}

// A pipe, a device or a folder is no document: opening one fails at once with a
// message that says what it is (a pipe would block the opening, a device never ends),
// and saving never replaces one.
TEST(DocumentFile, SpecialFilesAreRefusedAtOnce) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.txt"));
  ASSERT_TRUE(QDir().mkdir(folder));
  struct Case {
    QString name;
    const char *says;
    bool save; // also try to save over it (never over a device of the system)
  } cases[] = {{pipe, "is a pipe, not a file.", true},
               {folder, "is a folder, not a file.", true},
               {QStringLiteral("/dev/zero"), "is a device, not a file.", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const mode_t type = typeOf(c.name);
    const auto opened = test::runInChild([&] {
      QTextDocument doc;
      const Result<DocumentFormat> loaded = loadDocument(c.name, doc);
      return loaded ? std::string("loaded ") + std::to_string(doc.characterCount())
                    : loaded.errorMessage().toStdString();
    });
    ASSERT_TRUE(opened.has_value()) << "opening hangs";
    EXPECT_NE(opened->find(c.says), std::string::npos) << *opened;
    if (!c.save)
      continue;
    const auto saved = test::runInChild([&] {
      QTextDocument doc;
      doc.setPlainText(QStringLiteral("text"));
      DocumentFormat format;
      const Status written = saveDocument(c.name, doc, format);
      return written ? std::string("saved") : written.errorMessage().toStdString();
    });
    ASSERT_TRUE(saved.has_value()) << "saving hangs";
    EXPECT_NE(saved->find(c.says), std::string::npos) << *saved;
    EXPECT_EQ(typeOf(c.name), type);
  }
}
