#include "base/ProfileIni.h"
#include "documents/CRCUnit.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/stat.h>
#include <utime.h>

using namespace orlavo;

namespace {

QTemporaryDir &benchDir() {
  static QTemporaryDir dir;
  return dir;
}

constexpr qint64 kCrcFileBytes = 100LL * 1024 * 1024;
constexpr qint64 kTextBytes = 10LL * 1024 * 1024;

QByteArray pseudoRandomBytes(qint64 size) {
  QByteArray b(size, Qt::Uninitialized);
  quint64 x = 0x9E3779B97F4A7C15ULL;
  for (qint64 i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b[i] = static_cast<char>(x);
  }
  return b;
}

const QByteArray &crcBytes() {
  static const QByteArray bytes = pseudoRandomBytes(kCrcFileBytes);
  return bytes;
}

const QString &crcFile() {
  static const QString name = [] {
    const QString n = benchDir().filePath(QStringLiteral("crc.bin"));
    QFile f(n);
    f.open(QIODevice::WriteOnly);
    f.write(crcBytes());
    return n;
  }();
  return name;
}

// Lines of prose with some accented letters, as a 10 MB UTF-8 text file.
const QByteArray &textBytes() {
  static const QByteArray bytes = [] {
    const QByteArray line = QStringLiteral("The quick brown fox jumps over the lazy dog, café crème déjà vu; "
                                           "the 42nd line of a long document.\n")
                                .toUtf8();
    QByteArray b;
    b.reserve(kTextBytes + line.size());
    while (b.size() < kTextBytes)
      b += line;
    return b;
  }();
  return bytes;
}

const QString &textFile() {
  static const QString name = [] {
    const QString n = benchDir().filePath(QStringLiteral("big.txt"));
    QFile f(n);
    f.open(QIODevice::WriteOnly);
    f.write(textBytes());
    return n;
  }();
  return name;
}

void setMegabytesPerSecond(benchmark::State &state, const char *name, qint64 bytes) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// The document checksum over a 100 MB file (64 KB reads; the file is in the page cache
// after the first round).
static void BM_FileCRC32_100MB(benchmark::State &state) {
  const QString &name = crcFile();
  for (auto _ : state) {
    const Result<quint32> crc = FileCRC32(name);
    if (!crc) {
      state.SkipWithError(qPrintable(crc.errorMessage()));
      break;
    }
    benchmark::DoNotOptimize(crc.value());
  }
  setMegabytesPerSecond(state, "file_crc_MBps", kCrcFileBytes);
}
BENCHMARK(BM_FileCRC32_100MB)->Unit(benchmark::kMillisecond);

// The floor: zlib's crc32 over the same bytes in memory, in one call.
static void BM_ZlibCrc32InMemory_100MB(benchmark::State &state) {
  const QByteArray &b = crcBytes();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        crc32(0L, reinterpret_cast<const Bytef *>(b.constData()), static_cast<uInt>(b.size())));
  setMegabytesPerSecond(state, "zlib_crc_MBps", kCrcFileBytes);
}
BENCHMARK(BM_ZlibCrc32InMemory_100MB)->Unit(benchmark::kMillisecond);

// Opening a 10 MB text file until the document holds it: read, detect the encoding and
// line ends, decode, fill the document.
static void BM_OpenTextFile_10MB(benchmark::State &state) {
  const QString &name = textFile();
  for (auto _ : state) {
    QTextDocument doc;
    const Result<DocumentFormat> loaded = loadDocument(name, doc);
    if (!loaded) {
      state.SkipWithError(qPrintable(loaded.errorMessage()));
      break;
    }
    benchmark::DoNotOptimize(loaded.value());
  }
}
BENCHMARK(BM_OpenTextFile_10MB)->Unit(benchmark::kMillisecond);

// The toolkit's floor for the same text: setPlainText of the decoded text.
static void BM_SetPlainText_10MB(benchmark::State &state) {
  const QString text = QString::fromUtf8(textBytes());
  for (auto _ : state) {
    QTextDocument doc;
    doc.setPlainText(text);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_SetPlainText_10MB)->Unit(benchmark::kMillisecond);

// The program's own overhead, window and all, is measured against a floor program by
// app_bench.py (open_10mb_shown_ratio).

namespace {

// bookmarks.ini with 10,000 remembered documents; the looked-up one is the last.
struct MemoryFixture {
  QString ini;
  QString document;
  MemoryFixture() {
    ini = benchDir().filePath(QStringLiteral("bookmarks.ini"));
    document = benchDir().filePath(QStringLiteral("wanted.txt"));
    QFile d(document);
    d.open(QIODevice::WriteOnly);
    d.write("the document looked up");
    d.close();
    const Result<quint32> read = FileCRC32(document);
    if (!read)
      qFatal("%s", qPrintable(read.errorMessage()));
    const quint32 crc = read.value();
    QByteArray text = "[Other]\r\nBKFilesCount=10000\r\n";
    for (int k = 1; k <= 10000; ++k) {
      const bool wanted = k == 10000;
      text += "\r\n[File" + QByteArray::number(k) + "]\r\n";
      text += "FilePath=/home/user/docs/doc" + QByteArray::number(k) + ".txt\r\n";
      text +=
          "FileName=" + (wanted ? QByteArray("wanted.txt") : "doc" + QByteArray::number(k) + ".txt") + "\r\n";
      text += "CRC=" + QByteArray::number(wanted ? crc : 1000000u + k) +
              "\r\nLastPos=" + QByteArray::number(k) +
              "\r\nQuickBookmarkPos=5\r\nBookmark0Name=Mark\r\nBookmark0Pos=9\r\nNamedBKCount=1\r\n";
    }
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
};

MemoryFixture &memoryFixture() {
  static MemoryFixture fixture;
  return fixture;
}

} // namespace

// Looking up a document among 10,000 remembered ones, with the file already parsed.
static void BM_DocumentMemoryLookup_10000(benchmark::State &state) {
  MemoryFixture &fx = memoryFixture();
  const DocumentMemory memory(fx.ini);
  TProfileIni keepParsed(fx.ini);
  for (auto _ : state) {
    DocumentBookmarks bk;
    const Result<bool> found = memory.OpenBookmarks(fx.document, fx.document, bk);
    if (!found || !found.value())
      state.SkipWithError("document not found");
    benchmark::DoNotOptimize(bk.LastPos);
  }
}
BENCHMARK(BM_DocumentMemoryLookup_10000)->Unit(benchmark::kMicrosecond);

// The same lookup when bookmarks.ini changed on disk since the last one (a parse each time).
static void BM_DocumentMemoryLookupAfterChange_10000(benchmark::State &state) {
  MemoryFixture &fx = memoryFixture();
  const DocumentMemory memory(fx.ini);
  qint64 second = 1000000000;
  for (auto _ : state) {
    state.PauseTiming();
    struct utimbuf times {
      second, second
    };
    ++second;
    ::utime(QFile::encodeName(fx.ini).constData(), &times);
    state.ResumeTiming();
    DocumentBookmarks bk;
    const Result<bool> found = memory.OpenBookmarks(fx.document, fx.document, bk);
    if (!found || !found.value())
      state.SkipWithError("document not found");
    benchmark::DoNotOptimize(bk.LastPos);
  }
}
BENCHMARK(BM_DocumentMemoryLookupAfterChange_10000)->Unit(benchmark::kMillisecond);
