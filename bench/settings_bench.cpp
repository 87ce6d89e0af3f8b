#include "base/ProfileIni.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orlavo;

namespace {

// A document memory file of the size a long-time user reaches: 10,000 documents.
QString makeBookmarksFile(const QTemporaryDir &dir) {
  const QString path = dir.path() + "/bookmarks.ini";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  for (int i = 0; i < 10000; ++i) {
    f.write("[" + QByteArray::number(i) + "]\r\nFileName=/home/user/Documents/document" +
            QByteArray::number(i) + ".txt\r\nCRC=" + QByteArray::number(i * 2654435761u) +
            "\r\nLastPos=" + QByteArray::number(i * 17) + "\r\nQuickBookmark=12\r\n\r\n");
  }
  return path;
}

void touchFile(const QString &path) {
  QFile f(path);
  f.open(QIODevice::Append);
  f.write("\r\n");
}

} // namespace

// One full parse: every read sees a file that changed on disk.
static void BM_ProfileIniFullParse(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = makeBookmarksFile(dir);
  for (auto _ : state) {
    state.PauseTiming();
    touchFile(path);
    state.ResumeTiming();
    TProfileIni ini(path);
    benchmark::DoNotOptimize(ini.ReadString("5000", "FileName", QString()));
  }
}
BENCHMARK(BM_ProfileIniFullParse)->Unit(benchmark::kMillisecond)->Iterations(20);

// A read after the first: the parsed file is reused, only the file's stamp is checked.
static void BM_ProfileIniCachedRead(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = makeBookmarksFile(dir);
  TProfileIni warm(path);
  warm.ReadString("0", "FileName", QString());
  const quint64 parsesBefore = TProfileIni::parseCount();
  int i = 0;
  for (auto _ : state) {
    TProfileIni ini(path);
    benchmark::DoNotOptimize(ini.ReadInteger(QString::number(i), "LastPos", 0));
    i = (i + 7919) % 10000;
  }
  state.counters["ini_reparses_after_first_count"] =
      static_cast<double>(TProfileIni::parseCount() - parsesBefore);
}
BENCHMARK(BM_ProfileIniCachedRead)->Unit(benchmark::kMicrosecond);
