#include "platform/DeviceClock.h"

#include <algorithm>

namespace orlavo {

void DeviceClock::restart(qint64 nowNs) {
  m_acceptedBytes = 0;
  m_suspended = false;
  m_streamUSecs = -1;
  m_lastUSecs = 0;
  hold(0, nowNs);
}

void DeviceClock::hold(qint64 fromUSecs, qint64 nowNs) {
  m_held = true;
  m_flowFromUSecs = fromUSecs;
  m_holdStartNs = nowNs;
  m_baselineKnown = false;
}

void DeviceClock::looked(qint64 free, qint64 streamUSecs, qint64 nowNs) {
  if (streamUSecs >= 0 && !m_suspended) {
    m_streamUSecs = streamUSecs;
    m_streamSeenNs = nowNs;
  }
  if (!m_held || m_suspended)
    return;
  if (!m_baselineKnown) {
    // A hold that began without a write: this look is where taking is counted from.
    m_freeAfterWrite = free;
    m_baselineKnown = true;
    return;
  }
  // The server asks for more only once it plays, as much as it has taken.
  const qint64 taken = free - m_freeAfterWrite;
  if (taken <= 0 && nowNs - m_holdStartNs < kLongestHoldNs)
    return;
  m_held = false;
  m_flowFromUSecs =
      std::min(bytesToUSecs(m_acceptedBytes), m_flowFromUSecs + bytesToUSecs(std::max<qint64>(0, taken)));
  m_flowStartNs = nowNs;
}

qint64 DeviceClock::processedUSecs(qint64 nowNs) {
  if (m_held || m_suspended)
    return m_lastUSecs;
  qint64 usecs = m_flowFromUSecs + (nowNs - m_flowStartNs) / 1000;
  // The stream's own clock, seen since the sound began to flow, bounds the position: a
  // server that plays late is not run ahead of.
  if (m_streamUSecs >= 0 && m_streamSeenNs >= m_flowStartNs)
    usecs = std::min(usecs, m_streamUSecs + (nowNs - m_streamSeenNs) / 1000);
  usecs = std::max(m_lastUSecs, usecs);
  const qint64 acceptedUSecs = bytesToUSecs(m_acceptedBytes);
  if (usecs >= acceptedUSecs) {
    // Ran dry: the server fills its prebuffer again before it plays on.
    usecs = std::max(m_lastUSecs, acceptedUSecs);
    hold(usecs, nowNs);
  }
  m_lastUSecs = usecs;
  return usecs;
}

void DeviceClock::suspend(qint64 nowNs) {
  if (m_suspended)
    return;
  processedUSecs(nowNs);
  m_suspended = true;
}

void DeviceClock::resume(qint64 nowNs) {
  if (!m_suspended)
    return;
  m_suspended = false;
  // A resumed stream plays at once, from where it stopped; what its clock said before
  // the pause no longer lines up with the wall clock.
  m_streamUSecs = -1;
  if (m_held) {
    m_holdStartNs = nowNs;
    return;
  }
  m_flowFromUSecs = m_lastUSecs;
  m_flowStartNs = nowNs;
}

} // namespace orlavo
