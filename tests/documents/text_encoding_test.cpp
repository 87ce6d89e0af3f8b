#include "base/FileIo.h"
#include "documents/CodePage.h"
#include "documents/DocumentFile.h"
#include "documents/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

QByteArray utf16(const QString &text, QStringConverter::Encoding e) {
  QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
  return enc.encode(text);
}

QByteArray all1252Bytes() {
  QByteArray b = "Bytes:\r\n";
  for (int i = 0x20; i <= 0xFF; ++i)
    b.append(static_cast<char>(i));
  b += "\r\nend\r\n";
  return b;
}

void writeFile(const QString &name, const QByteArray &bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray readFile(const QString &name) {
  QFile f(name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

const QString kRussian = QStringLiteral(
    "Съешь же ещё этих мягких французских булок, да выпей чаю. В чащах юга жил бы цитрус? Да, но "
    "фальшивый экземпляр! Широкая электрификация южных губерний даст мощный толчок подъёму сельского "
    "хозяйства.\r\n");

} // namespace

// Opening and saving an unchanged file gives the same bytes, and the text is right.
TEST(TextEncoding, UnchangedFilesSaveByteIdentical) {
  struct Case {
    const char *what;
    QByteArray bytes;
    TextEncoding::Kind kind;
    bool bom;
    LineEnd lineEnd;
    QString text;
  };
  const QString mixed = QStringLiteral("héllo wörld € 😀\nzweite Zeile\n");
  QString crlfMixed = mixed;
  crlfMixed.replace(u'\n', QStringLiteral("\r\n"));
  const QList<Case> cases = {
      {"utf-8", mixed.toUtf8(), TextEncoding::Kind::Utf8, false, LineEnd::LF, mixed},
      {"utf-8 bom crlf", "\xEF\xBB\xBF" + crlfMixed.toUtf8(), TextEncoding::Kind::Utf8, true, LineEnd::CRLF,
       mixed},
      {"utf-16le bom crlf", utf16(crlfMixed, QStringConverter::Utf16LE), TextEncoding::Kind::Utf16LE, true,
       LineEnd::CRLF, mixed},
      {"utf-16be bom", utf16(mixed, QStringConverter::Utf16BE), TextEncoding::Kind::Utf16BE, true,
       LineEnd::LF, mixed},
      {"windows-1252 every byte", all1252Bytes(), TextEncoding::Kind::Windows1252, false, LineEnd::CRLF,
       codepage::decodeWindows1252(all1252Bytes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))},
      {"windows-1252 words", QByteArray("Caf\xE9 cr\xE8me \x80 5 \x93quoted\x94\r\n"),
       TextEncoding::Kind::Windows1252, false, LineEnd::CRLF, QStringLiteral("Café crème € 5 “quoted”\n")},
      {"ascii cr", QByteArray("one\rtwo\r"), TextEncoding::Kind::Utf8, false, LineEnd::CR,
       QStringLiteral("one\ntwo\n")},
      {"empty", QByteArray(), TextEncoding::Kind::Utf8, false, LineEnd::LF, QString()},
      {"no final line end", QByteArray("a\r\nb"), TextEncoding::Kind::Utf8, false, LineEnd::CRLF,
       QStringLiteral("a\nb")},
      {"nul bytes", QByteArray("a\0b\nc", 5), TextEncoding::Kind::Utf8, false, LineEnd::LF,
       QString::fromUtf8("a\0b\nc", 5)},
      {"no-break spaces",
       QByteArray("a\xC2\xA0"
                  "b\n\n\n"),
       TextEncoding::Kind::Utf8, false, LineEnd::LF, QStringLiteral("a\u00A0b\n\n\n")},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    const QString name = dir.filePath(QStringLiteral("doc.txt"));
    writeFile(name, c.bytes);
    QTextDocument doc;
    const Result<DocumentFormat> loaded = loadDocument(name, doc);
    ASSERT_TRUE(succeeded(loaded)) << c.what;
    DocumentFormat format = loaded.value();
    EXPECT_EQ(format.kind, DocumentFormat::Kind::PlainText) << c.what;
    EXPECT_EQ(format.text.encoding.kind, c.kind) << c.what;
    EXPECT_EQ(format.text.encoding.bom, c.bom) << c.what;
    EXPECT_EQ(format.text.lineEnd, c.lineEnd) << c.what;
    EXPECT_EQ(documentPlainText(doc), c.text) << c.what;
    ASSERT_TRUE(succeeded(saveDocument(name, doc, format))) << c.what;
    EXPECT_EQ(readFile(name), c.bytes) << c.what;
  }
}

TEST(TextEncoding, LegacyCodePageFoundByDetectorAndKept) {
  QByteArray bytes;
  ASSERT_TRUE(codepage::encode("WINDOWS-1251", kRussian.repeated(3), bytes));
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("ru.txt"));
  writeFile(name, bytes);
  QTextDocument doc;
  const Result<DocumentFormat> loaded = loadDocument(name, doc);
  ASSERT_TRUE(succeeded(loaded));
  DocumentFormat format = loaded.value();
  EXPECT_EQ(format.text.encoding.kind, TextEncoding::Kind::CodePage);
  EXPECT_EQ(format.text.encoding.codePageName, QByteArray("WINDOWS-1251"));
  EXPECT_EQ(documentPlainText(doc) + u'\n',
            QString(kRussian.repeated(3)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n');
  ASSERT_TRUE(succeeded(saveDocument(name, doc, format)));
  EXPECT_EQ(readFile(name), bytes);
}

// Text typed into a document whose code page lacks it is saved as UTF-8, not as "?".
TEST(TextEncoding, UnrepresentableTextSwitchesToUtf8) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("w.txt"));
  const QByteArray western = "The r\xE9sum\xE9 of the na\xEFve fianc\xE9"
                             "e was d\xE9j\xE0 vu.\r\n";
  writeFile(name, western);
  QTextDocument doc;
  const Result<DocumentFormat> loaded = loadDocument(name, doc);
  ASSERT_TRUE(succeeded(loaded));
  DocumentFormat format = loaded.value();
  ASSERT_EQ(format.text.encoding.kind, TextEncoding::Kind::Windows1252);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("日本"));
  ASSERT_TRUE(succeeded(saveDocument(name, doc, format)));
  EXPECT_EQ(format.text.encoding, TextEncoding::utf8(false));
  const QString expected = QStringLiteral("The résumé of the naïve fiancée was déjà vu.\r\n日本");
  EXPECT_EQ(readFile(name), expected.toUtf8());
  QTextDocument again;
  ASSERT_TRUE(succeeded(loadDocument(name, again)));
  EXPECT_EQ(documentPlainText(again),
            QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST(TextEncoding, Utf8Validation) {
  struct Case {
    QByteArray bytes;
    bool valid;
  } cases[] = {
      {"plain ascii", true},
      {"\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xEF\xBF\xBF", true},
      {"\xC3", false},             // truncated
      {"\xC0\xAF", false},         // overlong
      {"\xE0\x80\xAF", false},     // overlong
      {"\xED\xA0\x80", false},     // surrogate
      {"\xF4\x90\x80\x80", false}, // above U+10FFFF
      {"\xFF", false},
      {"abcdefgh\x80", false}, // after the fast ASCII path
  };
  for (const Case &c : cases)
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes.toHex().constData();
}

// Any bytes load (best effort) and never throw; binary data keeps every byte.
TEST(TextEncoding, BinaryAndInvalidInputLoads) {
  QByteArray binary;
  for (int i = 0; i < 4096; ++i)
    binary.append(static_cast<char>((i * 7919) & 0xFF));
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("bin.dat"));
  writeFile(name, binary);
  QTextDocument doc;
  const Result<DocumentFormat> format = loadDocument(name, doc);
  ASSERT_TRUE(succeeded(format));
  EXPECT_EQ(format.value().kind, DocumentFormat::Kind::PlainText);
  EXPECT_GT(documentPlainText(doc).size(), 3000);
}

TEST(DocumentFile, MissingFileFailsAndLeavesTheDocument) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("kept"));
  const Result<DocumentFormat> loaded = loadDocument(QStringLiteral("/nonexistent/none.txt"), doc);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.errorMessage(),
            QStringLiteral("Cannot open file \"/nonexistent/none.txt\". No such file."));
  EXPECT_EQ(documentPlainText(doc), QStringLiteral("kept"));
}

// RTF content is read as RTF except in a ".txt" file; ".rtf" is written as RTF.
TEST(DocumentFile, FormatRulesByName) {
  const QByteArray rtf = "{\\rtf1\\ansi {\\b bold} text\\par}";
  QTemporaryDir dir;
  struct Case {
    const char *name;
    QByteArray bytes;
    DocumentFormat::Kind kind;
    QString text;
  } cases[] = {
      {"a.rtf", rtf, DocumentFormat::Kind::Rtf, QStringLiteral("bold text")},
      {"a.RTF", rtf, DocumentFormat::Kind::Rtf, QStringLiteral("bold text")},
      {"a.txt", rtf, DocumentFormat::Kind::PlainText, QString::fromLatin1(rtf)},
      {"a.log", rtf, DocumentFormat::Kind::Rtf, QStringLiteral("bold text")},
      {"a.rtf", "not rtf", DocumentFormat::Kind::PlainText, QStringLiteral("not rtf")},
      {"a.html", "<p>x</p>", DocumentFormat::Kind::PlainText, QStringLiteral("<p>x</p>")},
  };
  for (const Case &c : cases) {
    const QString name = dir.filePath(QString::fromLatin1(c.name));
    writeFile(name, c.bytes);
    QTextDocument doc;
    const Result<DocumentFormat> loaded = loadDocument(name, doc);
    ASSERT_TRUE(succeeded(loaded)) << c.name;
    EXPECT_EQ(loaded.value().kind, c.kind) << c.name;
    EXPECT_EQ(documentPlainText(doc), c.text) << c.name;
  }
  // A plain text saved under ".rtf" becomes RTF, and back.
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("x"));
  DocumentFormat format;
  EXPECT_TRUE(documentBytes(doc, QStringLiteral("/t/a.rtf"), format).startsWith("{\\rtf1"));
  EXPECT_EQ(format.kind, DocumentFormat::Kind::Rtf);
  EXPECT_EQ(documentBytes(doc, QStringLiteral("/t/a.txt"), format), QByteArray("x"));
  EXPECT_EQ(format.kind, DocumentFormat::Kind::PlainText);
}

TEST(DocumentFile, SaveKeepsPermissions) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("p.txt"));
  writeFile(name, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("new"));
  DocumentFormat format;
  ASSERT_TRUE(succeeded(saveDocument(name, doc, format)));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(readFile(name), QByteArray("new"));
}

// A full disk, as a limit on the size of written files: the save fails and the old
// file is left whole.
TEST(DocumentFile, SaveOnFullDiskKeepsOldFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("full.txt"));
  writeFile(name, "old content");
  QTextDocument doc;
  doc.setPlainText(QString(100000, u'x'));
  DocumentFormat format;
  format.text.encoding = TextEncoding::windows1252();

  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Status saved = saveDocument(name, doc, format);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(readFile(name), QByteArray("old content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("full.txt")});
}
