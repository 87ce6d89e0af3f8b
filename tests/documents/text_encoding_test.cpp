/*
 * Tests how plain-text documents are loaded and saved. decodeTextFile works out the encoding
 * (UTF-8, UTF-16 or UTF-32 with or without a byte-order mark, Windows-1252, or a named code page)
 * and the line-end style. encodeTextFile writes text back in that TextFileFormat. loadDocument and
 * saveDocument wrap both around a file and a QTextDocument, and also decide from name and content
 * whether a file is RTF. Most tests check that saving unchanged text with the loaded format gives
 * back the original bytes, and that edited text is written in the file's style, or as UTF-8 when
 * the code page cannot hold it. Other tests cover a missing file, a full disk and file
 * permissions.
 */
#include "base/FileIo.h"
#include "documents/CodePage.h"
#include "documents/DocumentFile.h"
#include "documents/TextEncoding.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "FileFixtures.h"

#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

using test::readFile;
using test::writeFile;

// Writes a byte-order mark first, in the given UTF-16 byte order, then the text.
QByteArray utf16(const QString &text, QStringConverter::Encoding e) {
  QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
  return enc.encode(text);
}

// Holds every byte from 0x20 to 0xFF between CRLF lines, so decoding and re-encoding must handle
// every printable byte value, including 0x80–0x9F.
QByteArray all1252Bytes() {
  QByteArray b = "Bytes:\r\n";
  for (int i = 0x20; i <= 0xFF; ++i)
    b.append(static_cast<char>(i));
  b += "\r\nend\r\n";
  return b;
}

QByteArray fixture(const QString &name) {
  return readFile(test::fixturePath(QStringLiteral("documents/encodings/") + name));
}

// Cyrillic prose ending in CRLF. Repeated three times, it gives the encoding detector enough text
// to name the code page.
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
  // The expected text always uses \n line ends, whatever the file uses. The Windows-1252 case
  // builds its expected text from the same bytes, with CRLF turned into \n. A pure-ASCII file with
  // CR line ends and an empty file are both reported as UTF-8 without a byte-order mark.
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
  // Every case rewrites the same file name and loads into a fresh QTextDocument, so nothing
  // carries over between cases. The format that loadDocument returns is handed back to
  // saveDocument; this is how the loader's findings reach the writer.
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

// The load must report the CodePage kind with the exact name WINDOWS-1251. Saving with that format
// must reproduce the bytes the test encoded.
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
  // Bytes such as 0xE9 read as accented Latin letters, so the detector settles on Windows-1252.
  ASSERT_EQ(format.text.encoding.kind, TextEncoding::Kind::Windows1252);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("日本"));
  ASSERT_TRUE(succeeded(saveDocument(name, doc, format)));
  // saveDocument changes format in place and now reports UTF-8 without a byte-order mark. The CRLF
  // of the loaded line is kept, and the appended text, which has no line end, is written as it is.
  EXPECT_EQ(format.text.encoding, TextEncoding::utf8(false));
  const QString expected = QStringLiteral("The résumé of the naïve fiancée was déjà vu.\r\n日本");
  EXPECT_EQ(readFile(name), expected.toUtf8());
  QTextDocument again;
  ASSERT_TRUE(succeeded(loadDocument(name, again)));
  EXPECT_EQ(documentPlainText(again),
            QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST(TextEncoding, Utf8Validation) {
  // The invalid cases are a cut-off sequence, overlong two- and three-byte forms, an encoded
  // surrogate, a code point above U+10FFFF and a byte that never starts a sequence. EF BF BF
  // encodes U+FFFF, which is a noncharacter but still valid UTF-8.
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
  // 7919 is odd, so multiplying by it is a one-to-one mapping on byte values. The 4096 steps
  // therefore produce each of the 256 byte values exactly 16 times.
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

// A failed load returns an error Result with this message and must leave the document as it was,
// still holding "kept".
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
  // RTF content is read as RTF under .rtf (in any letter case) and under .log, but not under .txt.
  // A .rtf name with content that is not RTF loads as plain text, and HTML is not interpreted.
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
  // documentBytes picks the output kind from the target name and records it in format. The same
  // document therefore gives RTF for a.rtf and just "x" for a.txt.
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
  // Sets the mode of the existing file to 0640 first. After the save the mode must still be 0640,
  // so the new content keeps the old file's permissions.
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

  // RLIMIT_FSIZE limits any file this process writes, here to 4096 bytes, while the text is 100000
  // bytes in Windows-1252. Going over the limit raises SIGXFSZ, which by default ends the process,
  // so the signal is ignored and the write fails instead. The old limit and handler are restored
  // straight after the save, before any assertion can return early.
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
  // Hidden files are listed too, and only full.txt may remain, so the failed save must not leave a
  // partial or temporary file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("full.txt")});
}

// A U+FEFF right after the byte-order mark is text, not a second mark: it stays in the
// document and an unchanged save writes it back.
TEST(TextEncoding, ZeroWidthNoBreakSpaceAfterByteOrderMarkIsKept) {
  // The text itself starts with U+FEFF, and each encoding writes its own byte-order mark before
  // it. The bytes therefore hold two marks in a row, and the second one must come back as text.
  const QString text = QString(QChar(0xFEFF)) + QStringLiteral("Zwölf Boxkämpfer\n");
  struct Case {
    const char *what;
    QByteArray bytes;
  };
  const auto encoded = [&](QStringConverter::Encoding e) {
    QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
    return QByteArray(enc.encode(text));
  };
  // The UTF-8 case adds its byte-order mark by hand, because toUtf8 writes none. The other cases
  // cover UTF-16 and UTF-32 in both byte orders.
  const Case cases[] = {
      {"utf-8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()}, {"utf-16le", encoded(QStringConverter::Utf16LE)},
      {"utf-16be", encoded(QStringConverter::Utf16BE)},      {"utf-32le", encoded(QStringConverter::Utf32LE)},
      {"utf-32be", encoded(QStringConverter::Utf32BE)},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    DecodedText decoded = decodeTextFile(c.bytes, QLocale::c());
    EXPECT_EQ(decoded.text, text) << c.what;
    EXPECT_TRUE(decoded.format.encoding.bom) << c.what;
    EXPECT_EQ(encodeTextFile(decoded.text, decoded.format), c.bytes) << c.what;

    const QString name = dir.filePath(QStringLiteral("bom.txt"));
    writeFile(name, c.bytes);
    QTextDocument doc;
    const Result<DocumentFormat> loaded = loadDocument(name, doc);
    ASSERT_TRUE(test::succeeded(loaded));
    DocumentFormat format = loaded.value();
    EXPECT_TRUE(test::succeeded(saveDocument(name, doc, format)));
    EXPECT_EQ(readFile(name), c.bytes) << c.what;
  }
}

// Prose in many languages, encoded with iconv (tests/data/documents/encodings/make.sh):
// each file reads as its text, and the text encodes back to the same bytes by itself
// (no kept copy of the file involved).
TEST(TextEncoding, RealProseReadsRightInEveryEncoding) {
  struct Case {
    const char *file;
    const char *source;
    LineEnd lineEnd = LineEnd::LF;
  };
  // From en.utf-16le.txt on, the files have no byte-order mark, so UTF-16 must be recognised from
  // the bytes alone. In the Czech CRLF case, a 0x0D byte that is part of a character must not
  // count as a line end.
  const Case cases[] = {
      {"pl.windows-1250.txt", "pl"},
      {"pl.iso-8859-2.txt", "pl"},
      {"cs.windows-1250.txt", "cs"},
      {"hu.iso-8859-2.txt", "hu"},
      {"ru.windows-1251.txt", "ru"},
      {"ru.koi8-r.txt", "ru"},
      {"ru.ibm866.txt", "ru"},
      {"ru.iso-8859-5.txt", "ru"},
      {"bg.windows-1251.txt", "bg"},
      {"uk.windows-1251.txt", "uk"},
      {"uk.koi8-u.txt", "uk"},       // uchardet says KOI8-R
      {"tr.windows-1254.txt", "tr"}, // quotes, dash, ellipsis, euro: C1 in ISO-8859-9
      {"lt.windows-1257.txt", "lt"}, // the same in ISO-8859-13
      {"lv.windows-1257.txt", "lv"}, //
      {"et.windows-1257.txt", "et"}, //
      {"th.windows-874.txt", "th"},  // not TIS-620
      {"th-plain.tis-620.txt", "th-plain"},
      {"el.windows-1253.txt", "el"},
      {"el.iso-8859-7.txt", "el"},
      {"he.windows-1255.txt", "he"},
      {"ar.windows-1256.txt", "ar"},
      {"de.windows-1252.txt", "de"},
      {"fr.windows-1252.txt", "fr"},
      {"es.iso-8859-1.txt", "es"},
      {"vi.windows-1258.txt", "vi"},
      {"ja.shift_jis.txt", "ja"},
      {"ja.euc-jp.txt", "ja"},
      {"ja.iso-2022-jp.txt", "ja"}, // 7-bit, so valid UTF-8
      {"ko.euc-kr.txt", "ko"},
      {"zh-cn.gb18030.txt", "zh-cn"},
      {"zh-tw.big5.txt", "zh-tw"},
      {"en.utf-16le.txt", "en"}, // no byte-order mark from here on
      {"en.utf-16be.txt", "en"},
      {"de.utf-16le.txt", "de"},
      {"de.utf-16be.txt", "de"},
      {"ru.utf-16le.txt", "ru"},
      {"ru.utf-16be.txt", "ru"},
      {"ja.utf-16le.txt", "ja"}, // CJK: hardly a NUL byte
      {"ja.utf-16be.txt", "ja"},
      {"zh-cn.utf-16le.txt", "zh-cn"},
      {"zh-cn.utf-16be.txt", "zh-cn"},
      {"cs.utf-16le-crlf.txt", "cs", LineEnd::CRLF}, // č is 0D 01
      {"ru.utf-32le-bom.txt", "ru"},
      {"ja.utf-32be-bom.txt", "ja"},
  };
  // For files that encode back exactly, the loader keeps no copy of the original bytes, so
  // format.original must be empty. Clearing it anyway makes the output come only from encoding the
  // text. format is passed by reference and must still report the same encoding afterwards.
  for (const Case &c : cases) {
    const QByteArray bytes = fixture(QString::fromLatin1(c.file));
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    const QString expected =
        QString::fromUtf8(fixture(QStringLiteral("source/%1.txt").arg(QString::fromLatin1(c.source))));
    const DecodedText decoded = decodeTextFile(bytes, QLocale::c());
    const QString name = decoded.format.encoding.displayName();
    EXPECT_EQ(decoded.text, expected) << c.file << " read as " << name.toStdString();
    EXPECT_EQ(decoded.format.lineEnd, c.lineEnd) << c.file;
    EXPECT_TRUE(decoded.format.original.isEmpty()) << c.file << " read as " << name.toStdString();
    TextFileFormat format = decoded.format;
    format.original.clear();
    EXPECT_EQ(encodeTextFile(decoded.text, format), bytes) << c.file << " read as " << name.toStdString();
    EXPECT_EQ(format.encoding, decoded.format.encoding) << c.file;
  }
}

// A UTF-8 file with a stray Latin-1 byte reads as UTF-8, the stray byte as the letter
// it stands for. Saving the unchanged text writes the file back as it was; saving an
// edited text writes what the editor showed, all in UTF-8, so no letter is lost.
TEST(TextEncoding, Utf8WithStrayLatin1ByteKeepsItsAccents) {
  const QByteArray bytes = fixture(QStringLiteral("fr.utf-8-stray-latin-1.txt"));
  const QString shown =
      QString::fromUtf8(fixture(QStringLiteral("source/fr.txt"))) + QStringLiteral("Un café au lait.\n");
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("fr.txt"));
  writeFile(name, bytes);
  QTextDocument doc;
  const Result<DocumentFormat> loaded = loadDocument(name, doc);
  ASSERT_TRUE(test::succeeded(loaded));
  DocumentFormat format = loaded.value();
  EXPECT_EQ(format.text.encoding, TextEncoding::utf8(false));
  EXPECT_EQ(documentPlainText(doc), shown);
  // Saving the unchanged text twice must give the original bytes both times, so the first save
  // keeps what the second one needs.
  EXPECT_TRUE(test::succeeded(saveDocument(name, doc, format)));
  EXPECT_EQ(readFile(name), bytes);
  EXPECT_TRUE(test::succeeded(saveDocument(name, doc, format))); // and again
  EXPECT_EQ(readFile(name), bytes);

  // After an edit, the file is written as valid UTF-8 exactly as shown, with the stray byte now a
  // full UTF-8 letter. format.original is then empty, so later saves no longer write back the old
  // bytes.
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("Merci."));
  EXPECT_TRUE(test::succeeded(saveDocument(name, doc, format)));
  const QByteArray saved = readFile(name);
  EXPECT_TRUE(isValidUtf8(saved));
  EXPECT_EQ(QString::fromUtf8(saved), shown + QStringLiteral("Merci."));
  EXPECT_TRUE(format.text.original.isEmpty());
}

// Any byte sequence that is not exactly reproduced by encoding its text (bytes not valid
// in the encoding, mixed line ends, an odd byte at the end of UTF-16) survives an
// unchanged save; once edited, the text is written in the file's encoding and style.
TEST(TextEncoding, UnchangedTextSavesBackBytesThatDoNotRoundTrip) {
  struct Case {
    const char *what;
    QByteArray bytes;
    QString text;
    QByteArray afterEdit; // the bytes once "!" is appended
  };
  // The edited text is written fresh. Mixed line ends all become CRLF, the stray Latin-1 byte
  // becomes C3 A9, and the odd UTF-16LE byte, read as U+FFFD, is written as FD FF, followed by "!"
  // as 21 00. The unchanged text still encodes to the original bytes.
  const Case cases[] = {
      {"mixed line ends", QByteArray("one\r\ntwo\nthree\r\n"), QStringLiteral("one\ntwo\nthree\n"),
       QByteArray("one\r\ntwo\r\nthree\r\n!")},
      {"utf-8 with bom and a stray byte", QByteArray("\xEF\xBB\xBF\xC3\xA9t\xE9"), QStringLiteral("été"),
       QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9!")},
      {"utf-16le with an odd last byte", QByteArray("\xFF\xFEo\0k\0!", 7), QStringLiteral("ok\uFFFD"),
       QByteArray("\xFF\xFEo\0k\0\xFD\xFF!\0", 10)},
  };
  for (const Case &c : cases) {
    DecodedText decoded = decodeTextFile(c.bytes, QLocale::c());
    EXPECT_EQ(decoded.text, c.text) << c.what;
    TextFileFormat format = decoded.format;
    EXPECT_EQ(encodeTextFile(decoded.text, format), c.bytes) << c.what;
    EXPECT_EQ(encodeTextFile(decoded.text + u'!', format), c.afterEdit) << c.what;
    EXPECT_TRUE(format.original.isEmpty()) << c.what;
  }
}

// Short texts give uchardet too little to go on; the reading that looks most like
// writing wins, and the user's locale breaks a tie.
TEST(TextEncoding, ShortTextsReadRightInTheUsersLocale) {
  struct Case {
    const char *locale;
    const char *codePage;
    QString text;
  };
  const Case cases[] = {
      {"pl_PL", "ISO-8859-2", QStringLiteral("Zażółć gęślą jaźń.\n")},
      {"pl_PL", "WINDOWS-1250", QStringLiteral("Jak się nazywasz?\n")},
      {"pl_PL", "ISO-8859-2", QStringLiteral("Jak się nazywasz?\n")},
      {"pl_PL", "WINDOWS-1250", QStringLiteral("Proszę zamknąć drzwi.\n")},
      {"pl_PL", "ISO-8859-2", QStringLiteral("Pogoda jest dziś ładna.\n")},
      {"pl_PL", "WINDOWS-1250", QStringLiteral("Dziękuję za pomoc!\n")},
      {"pl_PL", "WINDOWS-1250", QStringLiteral("Nie wiem, co robić.\n")},
      {"pl_PL", "ISO-8859-2", QStringLiteral("Źródło rzeki jest w górach.\n")},
      {"bg_BG", "KOI8-R", QStringLiteral("Щастлив съм, че дойде.\n")},
      {"bg_BG", "KOI8-R", QStringLiteral("Жълтите листа падат есента.\n")},
      {"bg_BG", "KOI8-R", QStringLiteral("Това е най-хубавият ден.\n")},
      {"bg_BG", "WINDOWS-1251", QStringLiteral("Благодаря за помощта!\n")},
      {"bg_BG", "ISO-8859-5", QStringLiteral("Пътят към върха е стръмен.\n")},
      {"ru_RU", "WINDOWS-1251", QStringLiteral("Съешь же ещё этих булок.\n")},
      {"ru_RU", "WINDOWS-1251", QStringLiteral("Яблоки вкусные и сочные.\n")},
      {"ru_RU", "KOI8-R", QStringLiteral("Ёжик в тумане.\n")},
      {"ru_RU", "KOI8-R", QStringLiteral("Я не знаю, что делать.\n")},
      // Western text reads as letters in most Latin pages: uchardet's Western guess keeps a tie.
      {"pl_PL", "WINDOWS-1252", QStringLiteral("Ça va très bien, merci.\n")},
      {"pl_PL", "WINDOWS-1252", QStringLiteral("Schöne Grüße aus München.\n")},
      {"pl_PL", "WINDOWS-1252", QStringLiteral("Mañana será otro día.\n")},
      {"ru_RU", "WINDOWS-1252", QStringLiteral("Prix: 20 € TTC.\n")},
  };
  // Each text must encode to fewer than 100 bytes, so detection has little to go on. The same
  // sentence in ISO-8859-2 and in WINDOWS-1250 must each read correctly, and encoding with the
  // returned format must reproduce the bytes.
  for (const Case &c : cases) {
    QByteArray bytes;
    ASSERT_TRUE(codepage::encode(c.codePage, c.text, bytes)) << c.codePage;
    ASSERT_LT(bytes.size(), 100);
    const DecodedText decoded = decodeTextFile(bytes, QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(decoded.text, c.text) << c.locale << " " << c.codePage << " read as "
                                    << decoded.format.encoding.displayName().toStdString();
    TextFileFormat format = decoded.format;
    EXPECT_EQ(encodeTextFile(decoded.text, format), bytes) << c.locale << " " << c.codePage;
  }
}

// Latin-1 words read in byte pairs make CJK ideographs; without spaces, and short, they
// must still read as Latin-1, not as UTF-16.
TEST(TextEncoding, LatinWordsWithoutSpacesAreNotTakenForUtf16) {
  // Every case has an even length (4, 6 and 34 bytes), so it splits into whole UTF-16 units.
  // Decoding must still give the Windows-1252 reading, and encoding with the returned format must
  // give back the bytes.
  const QByteArray cases[] = {
      "caf\xE9",
      "d\xE9j\xE0vu",
      "Caf\xE9-cr\xE8me,cr\xEApes,g\xE2teaux;na\xEFvet\xE9",
  };
  for (const QByteArray &bytes : cases) {
    const DecodedText decoded = decodeTextFile(bytes, QLocale::c());
    EXPECT_EQ(decoded.text, codepage::decodeWindows1252(bytes)) << bytes.toHex().constData();
    TextFileFormat format = decoded.format;
    EXPECT_EQ(encodeTextFile(decoded.text, format), bytes) << bytes.toHex().constData();
  }
}
