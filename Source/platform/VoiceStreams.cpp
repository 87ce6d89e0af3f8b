/*
 * Numbers each Speak text as a stream and submits its request to the back end. The blocks that
 * come back go to the AudioPlayer, or straight into the file stream that was set when the text was
 * spoken. Player signals become the owner's events, with sample positions doubled into bytes of
 * 16-bit sound. m_open, m_requests and m_fileTargets hold the open streams: streamFinished removes
 * a stream from all three, and purgeAll clears them. Handlers may purge or destroy the voice in
 * the middle of a call, so receive and writeToFile check again after each event.
 */
#include "platform/VoiceStreams.h"

#include "platform/SpFileStream.h"

#include <QEventLoop>
#include <QPointer>

namespace orlavo {

// m_player is built from m_backEnd's sample rate, which is set by then because m_backEnd is
// declared, and so initialised, before m_player.
VoiceStreams::VoiceStreams(SpVoice &owner, SynthesisBackEnd backEnd)
    : m_owner(owner), m_backEnd(std::move(backEnd)), m_player(m_backEnd.sampleRate) {
  // The owner is each connection's context, so the connections end with it. Sample positions times
  // 2 are byte positions: sample 1000 becomes 2000.
  QObject::connect(&m_player, &AudioPlayer::streamStarted, &m_owner,
                   [this](int stream, qint64 sample) { Q_EMIT m_owner.StartStream(stream, sample * 2); });
  QObject::connect(&m_player, &AudioPlayer::word, &m_owner,
                   [this](int stream, qint64 sample, int position, int length) {
                     Q_EMIT m_owner.Word(stream, sample * 2, position, length);
                   });
  QObject::connect(&m_player, &AudioPlayer::streamEnded, &m_owner,
                   [this](int stream, qint64 sample) { streamFinished(stream, sample); });
  QObject::connect(&m_player, &AudioPlayer::handed, &m_owner,
                   [this](qint64 samples) { m_backEnd.handed(samples); });
  QObject::connect(&m_player, &AudioPlayer::problem, &m_owner,
                   [this](const QString &message) { reportProblem(message); });
}

void VoiceStreams::reportProblem(const QString &message) {
  QMetaObject::invokeMethod(
      &m_owner, [owner = &m_owner, message] { Q_EMIT owner->Problem(message); }, Qt::QueuedConnection);
}

void VoiceStreams::streamFinished(int stream, qint64 streamSample) {
  m_open.removeOne(stream);
  m_requests.remove(stream);
  m_fileTargets.remove(stream);
  Q_EMIT m_owner.EndStream(stream, streamSample * 2);
}

void VoiceStreams::purgeAll() {
  m_backEnd.purge();
  m_player.purge();
  m_fileTargets.clear();
  // Purged streams end too; the events come from the event loop, so a voice
  // disconnected right after the purge raises none.
  for (int stream : std::as_const(m_open)) {
    QMetaObject::invokeMethod(
        &m_owner, [owner = &m_owner, stream] { Q_EMIT owner->EndStream(stream, 0); }, Qt::QueuedConnection);
  }
  m_open.clear();
  m_requests.clear();
}

int VoiceStreams::speak(SpeechRequest request, int flags) {
  if (flags & SVSFPurgeBeforeSpeak) {
    purgeAll();
    // A purge with an empty text makes no stream and leaves m_lastStream unchanged.
    if (request.text.isEmpty())
      return 0;
  }
  const int stream = ++m_lastStream;
  request.stream = stream;
  m_open.append(stream);
  // The file target is fixed when the text is spoken, so a later setAudioOutputStream does not
  // move an open stream.
  if (m_outputStream)
    m_fileTargets.insert(stream, {m_outputStream});
  m_requests.insert(stream, request);
  m_backEnd.submit(std::move(request));

  if (!(flags & SVSFlagsAsync)) {
    // Synchronous: wait for the end of this text, letting events (ours included) run.
    QEventLoop loop;
    QObject::connect(&m_owner, &SpVoice::EndStream, &loop, [&loop, stream](int ended, qint64) {
      if (ended == stream)
        loop.quit();
    });
    // Also quits when the voice is destroyed while it waits.
    QObject::connect(&m_owner, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The stream may already have ended before the loop starts; exec would then never be quit, so
    // it runs only while the stream is open.
    if (m_open.contains(stream))
      loop.exec();
  }
  return stream;
}

void VoiceStreams::restartFromNextWord() {
  // File streams are never made again; their new values come at the next sentence.
  if (m_open.isEmpty() || !m_fileTargets.isEmpty())
    return;
  const std::optional<AudioPlayer::Cut> cut = m_player.cutAtFirstUnhandedWord();
  if (!cut)
    return;
  m_backEnd.purge();
  // Streams before the cut are skipped. The cut stream resumes at its word and sample, and each
  // later one is resubmitted whole. Example: with 3, 4 and 5 open and the cut in 4, stream 4
  // resumes from the cut and 5 follows in full.
  bool later = false;
  for (int stream : std::as_const(m_open)) {
    SpeechRequest request = m_requests.value(stream);
    if (stream == cut->stream) {
      request.resumeAt = cut->position;
      request.firstSample = cut->streamSample;
      later = true;
    } else if (!later) {
      continue; // all of it reached the output already
    }
    m_backEnd.submit(std::move(request));
  }
}

void VoiceStreams::writeToFile(int stream, SpeechBlock &block) {
  // Handlers of the events may purge the voice; look the target up again after each.
  QPointer<SpVoice> self(&m_owner);
  auto alive = [&] { return self && m_fileTargets.contains(stream); };
  // A file target gets StartStream at position 0 with its first block.
  if (!m_fileTargets[stream].started) {
    m_fileTargets[stream].started = true;
    Q_EMIT m_owner.StartStream(stream, 0);
  }
  for (const SpeechWordMark &w : std::as_const(block.words)) {
    if (!alive())
      return;
    Q_EMIT m_owner.Word(stream, w.sample * 2, w.position, w.length);
  }
  if (!alive())
    return;
  FileTarget &target = m_fileTargets[stream];
  if (!block.pcm.empty()) {
    target.stream->writeSamples(block.pcm.data(), qsizetype(block.pcm.size()), m_backEnd.sampleRate);
    target.samples += qint64(block.pcm.size());
    // Sound written to a file counts as handed at once, so the back end's flow control never waits
    // on playback.
    m_backEnd.handed(qint64(block.pcm.size()));
  }
  // The position given is the total of samples written, doubled into bytes.
  if (block.endOfStream)
    streamFinished(stream, target.samples);
}

void VoiceStreams::receive(std::vector<SpeechBlock> blocks) {
  QPointer<SpVoice> self(&m_owner);
  for (SpeechBlock &block : blocks) {
    if (!self)
      return;
    if (!block.problem.isEmpty())
      reportProblem(block.problem);
    if (!m_open.contains(block.stream))
      continue; // purged meanwhile by a handler
    if (m_fileTargets.contains(block.stream))
      writeToFile(block.stream, block);
    else
      m_player.enqueue(std::move(block));
  }
  // The player is pumped once for the whole batch, and only while the voice still exists.
  if (self && !blocks.empty())
    m_player.pump();
}

} // namespace orlavo
