/*
 * Two ways of putting a text through a voice for recording. VoiceObjectRecording sets a voice
 * object's voice and rate, cuts the text into pitch-wrapped chunks and paces them with a fixed
 * pause. ModeRecording runs a selection callback, cuts the text into sentence groups, and paces
 * them by a real-time limit with word-based progress. In both, each piece's start adds up along
 * the text, so the recorder can map spoken positions back to the whole text.
 */
#include "recording/RecordingEngine.h"

#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"
#include "recording/RecordSettings.h"
#include "speech/TMSpeech.h"

namespace orlavo {

namespace {

// The sound of the Flite voices (16 kHz, 16 bit, mono), written as it comes.
constexpr int kModeFormatType = 18;
// Sentences gathered into one piece: the recorder keeps the pace between pieces.
constexpr qsizetype kModePieceLength = 250;
// The real-time value that means real time. pacing divides by it, so 2048 allows at most 8 times
// and 25600 at most 100 times real time.
constexpr double kRealTimeUnit = 256.0;

} // namespace

VoiceObjectRecording::VoiceObjectRecording(SpVoice &voice, int voiceIndex, int rate, QString pitchMarkup,
                                           std::chrono::milliseconds pause)
    : m_voice(voice), m_voiceIndex(voiceIndex), m_rate(rate), m_pitchMarkup(std::move(pitchMarkup)),
      m_pause(pause) {}

void VoiceObjectRecording::prepare() {
  m_voice.setVoice(m_voiceIndex);
  m_voice.setRate(m_rate);
}

int VoiceObjectRecording::formatType(int wavFormatIndex) const {
  return wavFormatType(wavFormatIndex);
}

QList<RecordPiece> VoiceObjectRecording::pieces(const QString &text) const {
  // The closing tag is added only when an opening element was given.
  const QString close = m_pitchMarkup.isEmpty() ? QString() : QStringLiteral("</pitch>");
  QList<RecordPiece> pieces;
  qsizetype start = 0;
  for (const QString &chunk : recordChunks(text)) {
    // markup is the prefix length, so word positions reported inside speak can be shifted back.
    // start grows by the bare chunk, so it indexes the recorded text.
    pieces.append({m_pitchMarkup + chunk + close, m_pitchMarkup.size(), start});
    start += chunk.size();
  }
  return pieces;
}

RecordPacing VoiceObjectRecording::pacing() const {
  return {m_pause, 0, false};
}

ModeRecording::ModeRecording(SpVoice &voice, std::function<void()> select, quint32 realTime)
    : m_voice(voice), m_select(std::move(select)), m_realTime(realTime) {}

ModeRecording::~ModeRecording() = default;

std::unique_ptr<ModeRecording> ModeRecording::over(std::unique_ptr<TMSpeech> speech, int mode, quint32 speed,
                                                   quint16 pitch, quint32 realTime) {
  if (!speech || !speech->voice())
    return nullptr;
  // The raw pointer captured by the lambda stays valid because the component is moved into the
  // recording that holds the lambda. ModeNames().value gives an empty name for a mode index out of
  // range.
  TMSpeech *component = speech.get();
  const QString modeName = component->ModeNames().value(mode);
  auto recording = std::make_unique<ModeRecording>(
      *component->voice(),
      [component, modeName, speed, pitch] {
        component->selectEngine(modeName);
        component->SetSpeed(speed);
        component->SetPitch(pitch);
      },
      realTime);
  recording->m_owned = std::move(speech);
  return recording;
}

void ModeRecording::prepare() {
  if (m_select)
    m_select();
}

int ModeRecording::formatType(int) const {
  return kModeFormatType;
}

QList<RecordPiece> ModeRecording::pieces(const QString &text) const {
  QList<RecordPiece> pieces;
  qsizetype start = 0;
  for (const QString &group : sentenceGroups(text, kModePieceLength)) {
    pieces.append({group, 0, start});
    start += group.size();
  }
  return pieces;
}

RecordPacing ModeRecording::pacing() const {
  return {std::chrono::milliseconds(0), m_realTime / kRealTimeUnit, true};
}

} // namespace orlavo
