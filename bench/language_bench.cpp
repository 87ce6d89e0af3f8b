// Applying a language: LoadLanguage reads english.lng and the current language file and
// makes every lookup of the main window and the shared dialogs.
#include "base/FileIo.h"
#include "localisation/LanguageModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <set>

using namespace orlavo;

namespace {

// Takes the texts and does nothing else, so the figure is the language work alone.
class NullTarget : public TranslationTarget {
public:
  void setText(const QString &, const QString &, TextSlot, int, const QString &text) override {
    chars += text.size();
  }
  bool windowExists(const QString &) const override { return true; }
  void useDialogFontFace(const QString &) override {}
  QString documentName() const override { return name; }
  void setDocumentName(const QString &n) override { name = n; }
  void updateWindowCaption() override {}
  void rebuildStyleMenu() override {}
  void toggleInfoPanel() override {}
  QString typeAndReadStatusText() const override { return {}; }
  void updateMenuBar() override {}
  void raisePreferencesIfShowing() override {}
  void writeLog(const QString &) override { ++errors; }
  qint64 chars = 0;
  int errors = 0;
  QString name = QStringLiteral("Untitled");
};

// The shipped english.lng beside the built program, when it is there.
QString shippedEnglish() {
  const QString f = QCoreApplication::applicationDirPath() + "/../bin/Languages/english.lng";
  return QFile::exists(f) ? QDir::cleanPath(f) : QString();
}

// A language file shaped like a real one: every entry the program reads with a text of
// ordinary length, shorter numbers first, plus the named entries.
QByteArray generatedLanguage() {
  std::set<int> numbers;
  for (const TextAssignment &a : LanguageModule::loadLanguageAssignments())
    numbers.insert(a.entry);
  for (const char *d : {"About", "Record", "Plugin", "Bookmarks", "LngInfo", "VoiceInfo", "SendBugReport",
                        "SAPI4Voice", "Pref"})
    for (const TextAssignment &a : LanguageModule::dialogAssignments(QString::fromLatin1(d)))
      numbers.insert(a.entry);
  for (int n = 1; n <= 2612; n += 3)
    numbers.insert(n);
  QByteArray body = "Name=English\r\nOLVersion=5.0.0.1\r\nAuthor=Fenwold\r\nDate=2024\r\nTime=12:00\r\n";
  for (int digits = 1; digits <= 4; ++digits)
    for (int n : numbers)
      if (QByteArray::number(n).size() == digits)
        body += QByteArray::number(n) + "=Text of entry number " + QByteArray::number(n) +
                ", about as long as a hint~of the program.\r\n";
  return body;
}

void BM_LoadLanguage(benchmark::State &state) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("Languages"));
  const QString shipped = shippedEnglish();
  const QString english = dir.filePath("Languages/english.lng");
  if (!shipped.isEmpty())
    QFile::copy(shipped, english);
  else if (const Status written = writeFileAtomically(english, generatedLanguage()); !written)
    state.SkipWithError(qPrintable(written.errorMessage()));
  state.SetLabel(shipped.isEmpty() ? "generated english.lng" : "shipped english.lng");

  LanguageModule module(dir.path() + "/");
  NullTarget target;
  for (auto _ : state) {
    module.LoadLanguage(target);
    benchmark::DoNotOptimize(target.chars);
  }
  if (target.errors)
    state.SkipWithError("the language could not be loaded");
  state.counters["file_kb"] = static_cast<double>(QFile(english).size()) / 1024.0;
  state.counters["applied_chars"] =
      static_cast<double>(target.chars) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadLanguage)->Unit(benchmark::kMicrosecond);

// One numbered lookup: the index against the plain search it replaces.
void BM_LookupIndexed(benchmark::State &state) {
  const QString text = QString::fromUtf8(generatedLanguage());
  int n = 1;
  for (auto _ : state) {
    const LanguageText indexed(text); // a fresh text: the index is built once per text
    for (int i = 0; i < 400; ++i)
      benchmark::DoNotOptimize(indexed.numbered(n + i * 6));
  }
}
BENCHMARK(BM_LookupIndexed)->Unit(benchmark::kMicrosecond);

void BM_LookupPlain(benchmark::State &state) {
  const QString text = QString::fromUtf8(generatedLanguage());
  int n = 1;
  for (auto _ : state)
    for (int i = 0; i < 400; ++i)
      benchmark::DoNotOptimize(findLanguageEntry(text, QString::number(n + i * 6)));
}
BENCHMARK(BM_LookupPlain)->Unit(benchmark::kMicrosecond);

} // namespace
