// libFuzzer target for the language file reader. The input is loaded as a language file
// and as a tips file; every numbered entry the indexed lookup finds must be the one a
// plain search of the text finds.
#include "FuzzSupport.h"

#include "base/TextCodec.h"
#include "localisation/LanguageText.h"
#include "localisation/TipsPanel.h"

#include <QList>
#include <QSet>

#include <climits>
#include <cstdint>

using namespace orlavo;

namespace {

// Every number whose key "n=" occurs in the text, and a few neighbours that may not.
QList<int> numbersToLookUp(const QString &text) {
  // These seeds are looked up whether or not the text holds them, so lookups of absent keys are
  // checked too.
  QSet<int> numbers{0, 1, 2004, 2005, INT_MAX};
  for (qsizetype p = text.indexOf(u'='); p >= 0; p = text.indexOf(u'=', p + 1)) {
    qsizetype start = p;
    // Walks back from the '=' over at most 12 digits, stopping at any character of U+0080 or
    // above, to find the start of the digit run.
    while (start > 0 && p - start < 12 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 0x80)
      --start;
    // Every suffix of the digit run is parsed: "123=" yields 123, 23 and 3, each with its
    // successor. The n < INT_MAX test keeps n + 1 from overflowing.
    for (qsizetype s = start; s < p; ++s) {
      bool ok = false;
      const int n = QStringView(text).mid(s, p - s).toInt(&ok);
      if (ok) {
        numbers.insert(n);
        if (n < INT_MAX)
          numbers.insert(n + 1);
      }
    }
    // Caps the work per input once more than 120 numbers are collected.
    if (numbers.size() > 120)
      break;
  }
  return numbers.values();
}

// Every name before an "=" at the start of a line.
QStringList namesToLookUp(const QStringList &lines) {
  QStringList names{QStringLiteral("Name"), QStringLiteral("Image")};
  for (const QString &line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    // eq > 0 skips lines that start with '=', since those have no name. Duplicate names are kept.
    if (eq > 0)
      names.append(line.left(eq));
    if (names.size() > 30)
      break;
  }
  return names;
}

// The indexed position of "n=" must equal a plain indexOf, including -1 when the key is absent.
// The indexed entry must also equal findLanguageEntry's entry.
void checkLanguageText(const QStringList &lines) {
  const QString text = joinLanguageLines(lines);
  const LanguageText indexed(text);
  for (int n : numbersToLookUp(text)) {
    const QString key = QString::number(n);
    const qsizetype plain = text.indexOf(key + u'=');
    if (indexed.findNumberKey(n) != plain)
      fuzz::fail("indexed and plain search place a numbered key differently", QString::number(plain),
                 QString::number(indexed.findNumberKey(n)));
    const QString entry = indexed.numbered(n);
    if (entry != findLanguageEntry(text, key))
      fuzz::fail("indexed and plain search read a numbered entry differently", findLanguageEntry(text, key),
                 entry);
    if (entry.contains(u'~'))
      fuzz::fail("an entry keeps its space escape", QString(), entry);
  }
}

// The raw bytes are decoded directly as well as read back through the file, so the decoder is
// checked on its own.
void checkLanguageFile(const QString &fileName, const QByteArray &bytes) {
  // Bad input of any encoding reads as U+FFFD; a NUL ends the text.
  const QString decoded = decodeLanguageBytes(bytes);
  // Rejects unpaired surrogates left in the decoded text.
  if (!decoded.isValidUtf16())
    fuzz::fail("decoded language text is not valid UTF-16", QString(), decoded);
  const Result<QStringList> read = readLanguageLines(fileName);
  if (!read)
    fuzz::fail("a written language file cannot be read", QString(), read.errorMessage());
  const QStringList &lines = read.value();
  for (const QString &line : lines)
    if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(u'\0')))
      fuzz::fail("a language line holds a line break or NUL", QString(), line);
  checkLanguageText(lines);

  LanguageTexts texts;
  if (const Status loaded = texts.LoadLanguageFile(fileName); !loaded)
    fuzz::fail("a written language file cannot be loaded", QString(), loaded.errorMessage());
  // The lines LanguageTexts inspected must match the lines read independently by
  // readLanguageLines.
  if (texts.inspectedLines() != lines)
    fuzz::fail("the inspected file's lines differ from the file's lines");
  texts.setEnglishLanguageText(joinLanguageLines(lines));
  for (const QString &name : namesToLookUp(lines)) {
    const QString value = texts.LngStr(name);
    // Each named value must already equal its trimControl form.
    if (value != trimControl(value))
      fuzz::fail("a named entry is not trimmed", trimControl(value), value);
  }
  // The results are ignored; these lookups, and the debug-mode ones below, only need to survive
  // any input.
  for (int n : {1, 2004, 2005, 4242})
    (void)texts.Lng(n);
  texts.LanguageDebugMode = true;
  (void)texts.Lng(1);
  (void)texts.LngStr(QStringLiteral("Name"));
}

void checkTipsFile(const QString &fileName) {
  int pick = 0;
  // The random source is replaced by pick % bound, so the three reloads start from picks 0, 1 and
  // 2.
  TipsState tips([&pick](int bound) { return pick % bound; });
  for (pick = 0; pick < 3; ++pick) {
    const QString error = tips.reload(fileName, QStringLiteral("no tips"));
    if (!error.isEmpty())
      fuzz::fail("a readable tips file reports an error", QString(), error);
    // Each reload must leave at least one tip, with the current number inside the range.
    if (tips.count() < 1 || tips.number() >= tips.count())
      fuzz::fail("the tip shown is not one of the tips");
    for (int i = 0; i < 300; ++i)
      tips.next();
    (void)tips.currentTip();
    // Wherever reload started and wherever 300 steps forward ended, 300 steps back must reach tip
    // 0.
    for (int i = 0; i < 300; ++i)
      tips.previous();
    if (tips.number() != 0)
      fuzz::fail("going back from any tip does not reach the first");
  }
}

} // namespace

// Every input goes to the same file with a fresh timestamp, so readers that cache by size or time
// read it again. The file is then checked both as a language file and as a tips file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QString fileName = fuzz::tempPath(QStringLiteral("language.lng"));
  fuzz::writeWithNewStamp(fileName, bytes);
  checkLanguageFile(fileName, bytes);
  checkTipsFile(fileName);
  return 0;
}
