#pragma once

#include "platform/SpVoice.h"

#include <QStringList>

#include <deque>

namespace orlavo::test {

// A voice object for logic tests: exact and deterministic. Speak queues the text; the
// test delivers its events one at a time with step() (StartStream, one Word per run of
// non-space characters inside the pitch element, EndStream). A purge drops everything
// queued and, as the real voice does, reports EndStream for a text already started.
class FakeVoice : public SpVoice {
public:
  explicit FakeVoice(QStringList voices = {QStringLiteral("Alpha"), QStringLiteral("Beta")})
      : m_names(std::move(voices)) {}

  QList<SpVoiceToken> GetVoices() const override {
    QList<SpVoiceToken> tokens;
    for (const QString &n : m_names)
      tokens.append(SpVoiceToken{n, n, {{QStringLiteral("Name"), n}}});
    return tokens;
  }
  void setVoice(int tokenIndex) override { m_voice = tokenIndex; }
  void prepareVoice(int tokenIndex) override { prepared.append(tokenIndex); }
  int voice() const override { return m_voice; }
  void setRate(int rate) override {
    m_rate = rate;
    rates.append(rate);
  }
  int rate() const override { return m_rate; }
  void setVolume(int volume) override { m_volume = volume; }
  int volume() const override { return m_volume; }

  int Speak(const QString &text, int flags) override {
    if (flags & SVSFPurgeBeforeSpeak)
      purge();
    if (text.isEmpty() && (flags & SVSFPurgeBeforeSpeak))
      return 0;
    const int stream = ++m_lastStream;
    spoken.append(text);
    m_queue.push_back(makeEvents(stream, text));
    if (!(flags & SVSFlagsAsync))
      runAll();
    return stream;
  }

  void Pause() override { m_paused = true; }
  void Resume() override { m_paused = false; }
  bool isPaused() const override { return m_paused; }
  void setAudioOutputStream(SpFileStream *) override {}
  SpFileStream *audioOutputStream() const { return nullptr; }

  // Delivers the next event; false when paused or nothing is queued.
  bool step() {
    if (m_paused || m_queue.empty())
      return false;
    auto &events = m_queue.front();
    const Event e = events.front();
    events.pop_front();
    if (events.empty())
      m_queue.pop_front();
    m_started = e.kind != Event::End ? e.stream : 0;
    switch (e.kind) {
    case Event::Start:
      Q_EMIT StartStream(e.stream, 0);
      break;
    case Event::Word:
      Q_EMIT Word(e.stream, e.position, e.position, e.length);
      break;
    case Event::End:
      Q_EMIT EndStream(e.stream, 0);
      break;
    }
    return true;
  }
  // Delivers events until the next word event has been delivered; false when none.
  bool stepWord() {
    while (!m_queue.empty() && !m_paused) {
      const bool isWord = m_queue.front().front().kind == Event::Word;
      step();
      if (isWord)
        return true;
    }
    return false;
  }
  void runAll() {
    while (step()) {
    }
  }
  bool idle() const { return m_queue.empty(); }

  QStringList spoken;  // every text handed to Speak, in order
  QList<int> rates;    // every rate set, in order
  QList<int> prepared; // every voice prepared, in order
  int purges = 0;

private:
  struct Event {
    enum Kind { Start, Word, End } kind;
    int stream;
    int position = 0;
    int length = 0;
  };

  static std::deque<Event> makeEvents(int stream, const QString &text) {
    std::deque<Event> events{{Event::Start, stream}};
    qsizetype from = 0;
    qsizetype to = text.size();
    if (text.startsWith(QStringLiteral("<pitch"))) {
      from = text.indexOf(u'>') + 1;
      to = text.lastIndexOf(QStringLiteral("</pitch>"));
    }
    for (qsizetype i = from; i < to;) {
      if (text.at(i).isSpace()) {
        ++i;
        continue;
      }
      const qsizetype start = i;
      while (i < to && !text.at(i).isSpace())
        ++i;
      events.push_back({Event::Word, stream, static_cast<int>(start), static_cast<int>(i - start)});
    }
    events.push_back({Event::End, stream});
    return events;
  }

  void purge() {
    ++purges;
    const int started = m_started;
    m_queue.clear();
    m_started = 0;
    if (started)
      Q_EMIT EndStream(started, 0);
  }

  QStringList m_names;
  int m_voice = 0;
  int m_rate = 0;
  int m_volume = 100;
  bool m_paused = false;
  int m_lastStream = 0;
  int m_started = 0;
  std::deque<std::deque<Event>> m_queue;
};

} // namespace orlavo::test
