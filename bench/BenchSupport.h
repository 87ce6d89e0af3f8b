#pragma once
// What the benchmarks share: prose, waiting in the event loop, the figures of speech
// taken from a whole reading.
#include "platform/AudioPlayer.h"
#include "platform/SpVoice.h"
#include "platform/WordTokenizer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace orlavo::bench {

// Sleeps in the event loop until done() holds (a timer wakes it to look), so the waiting
// thread takes no processor time from the one it waits for. False when the time ran out.
inline bool runUntil(const std::function<bool()> &done, int ms = 600000) {
  QDeadlineTimer deadline(ms);
  QEventLoop loop;
  QTimer wake;
  wake.start(10);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// English prose that every Debian system has, cut at a word's end; with accents, a
// sentence of accented names and typographic quotes follows every paragraph.
inline QString licenceProse(int characters, bool accents = false) {
  QString text;
  for (const char *name : {"GPL-3", "GPL-2", "LGPL-2.1", "Apache-2.0", "GFDL-1.3", "MPL-2.0"}) {
    QFile f(QStringLiteral("/usr/share/common-licenses/") + QLatin1String(name));
    if (f.open(QIODevice::ReadOnly))
      text += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    if (text.size() >= characters)
      break;
  }
  if (accents)
    text.replace(QStringLiteral("\n\n"), QStringLiteral("\nZoë said “the café was naïve” to Renée.\n\n"));
  if (text.size() > characters) {
    text.truncate(characters);
    while (!text.isEmpty() && !text.back().isSpace())
      text.chop(1);
  }
  return text;
}

inline double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// One whole reading: the words reported, how much sound it made, how long it took.
struct SpeakResult {
  std::vector<std::pair<int, int>> words; // position, length
  double audioSeconds = 0;
  double wallSeconds = 0;
};

inline SpeakResult speakAll(SpVoice &voice, const QString &text, int sampleRate) {
  SpeakResult r;
  bool ended = false;
  qint64 endPosition = 0;
  QObject guard;
  QObject::connect(&voice, &SpVoice::Word, &guard,
                   [&](int, qint64, int pos, int len) { r.words.emplace_back(pos, len); });
  QObject::connect(&voice, &SpVoice::EndStream, &guard, [&](int, qint64 p) {
    ended = true;
    endPosition = p;
  });
  QElapsedTimer clock;
  clock.start();
  voice.Speak(text, SVSFlagsAsync);
  runUntil([&] { return ended; });
  r.wallSeconds = clock.nsecsElapsed() / 1e9;
  r.audioSeconds = endPosition / (2.0 * sampleRate);
  return r;
}

// How late each word's event came after its first sample was played (real-time clock),
// in milliseconds, over one reading of the text.
inline std::vector<double> wordLatenessMs(SpVoice &voice, AudioPlayer &player, const QString &text,
                                          int sampleRate) {
  std::vector<double> lateMs;
  QObject guard;
  QObject::connect(&player, &AudioPlayer::markFired, &guard, [&](qint64 mark, qint64 played) {
    lateMs.push_back((played - mark) * 1000.0 / sampleRate);
  });
  bool ended = false;
  QObject::connect(&voice, &SpVoice::EndStream, &guard, [&](int, qint64) { ended = true; });
  voice.Speak(text, SVSFlagsAsync);
  runUntil([&] { return ended; });
  return lateMs;
}

// How many of the expected words were reported at their own places, in order; a report
// that goes backwards ends the count.
inline qint64 wordsAtTheirPlaces(const std::vector<std::pair<int, int>> &reported,
                                 const QList<TextWord> &expected) {
  qint64 matched = 0;
  qsizetype k = 0;
  int last = -1;
  for (const auto &[pos, len] : reported) {
    if (pos <= last)
      break;
    last = pos;
    while (k < expected.size() && expected[k].start < pos)
      ++k;
    if (k < expected.size() && expected[k].start == pos && expected[k].length == len)
      ++matched;
  }
  return matched;
}

} // namespace orlavo::bench
