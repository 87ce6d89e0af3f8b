#pragma once

#include <QtGlobal>

namespace orlavo {

// Where a sound server's stream is in one session, in microseconds of sound heard, from
// what the thread that feeds the stream sees of it and the monotonic clock (nanoseconds,
// given by the caller). The feeding thread and the thread that asks for the position are
// not the same: the caller guards the clock with a lock.
//
// A server does not play before it holds its prebuffer, at the start and again after the
// stream runs dry, and its own clock runs on with the wall clock meanwhile. So the
// position is held until the server takes sound from the stream, and then runs with the
// wall clock, never past what was written nor ahead of the stream's own clock.
class DeviceClock {
public:
  explicit DeviceClock(int sampleRate) : m_sampleRate(sampleRate) {}

  // A new session: nothing written, held at zero.
  void restart(qint64 nowNs);

  // Bytes accepted for the stream (not necessarily handed to the server yet).
  void accepted(qint64 bytes) { m_acceptedBytes += bytes; }
  qint64 acceptedBytes() const { return m_acceptedBytes; }

  // The stream's free space just after sound was written to it.
  void wroteToStream(qint64 freeAfterWrite) {
    m_freeAfterWrite = freeAfterWrite;
    m_baselineKnown = true;
  }
  // A look at the stream: its free space, and its own clock. While held, free space that
  // grew since the last write means the server has begun to play.
  void looked(qint64 free, qint64 streamUSecs, qint64 nowNs);

  // The position heard now.
  qint64 processedUSecs(qint64 nowNs);
  // The stream holds sound it has not begun to play.
  bool held() const { return m_held; }

  // Pausing stops the position at once; resuming lets it run on from there.
  void suspend(qint64 nowNs);
  void resume(qint64 nowNs);

  // Longest a hold lasts: a server that never starts (sound shorter than its prebuffer)
  // must not stop the clock.
  static constexpr qint64 kLongestHoldNs = 2'000'000'000;

private:
  void hold(qint64 fromUSecs, qint64 nowNs);
  qint64 bytesToUSecs(qint64 bytes) const { return bytes * 1000000 / (qint64(m_sampleRate) * 2); }

  int m_sampleRate;
  qint64 m_acceptedBytes = 0;
  bool m_held = true;
  bool m_suspended = false;
  // While held: where the stream will go on from, and when the hold began.
  qint64 m_flowFromUSecs = 0;
  qint64 m_holdStartNs = 0;
  // While flowing: when the position was last m_flowFromUSecs.
  qint64 m_flowStartNs = 0;
  // The stream's free space after the last write; unknown after a hold that began
  // without a write.
  qint64 m_freeAfterWrite = 0;
  bool m_baselineKnown = false;
  // The stream's own clock at the last look (-1: not seen in this session).
  qint64 m_streamUSecs = -1;
  qint64 m_streamSeenNs = 0;
  qint64 m_lastUSecs = 0;
};

} // namespace orlavo
