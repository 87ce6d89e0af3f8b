/*
 * Presents the Flite voices as the modes of a generation-4 speech component that speaks through
 * one voice object it creates. Each mode's speed and pitch ranges are found once, by synthesising
 * a short probe at the extremes and comparing the sounds. SelectEngine must succeed before Speak,
 * which joins the Text lines, may send the audio into a file and records the stream number. Voice
 * events become OnStart, OnVisual and OnStop only for streams started here.
 */
#include "speech/TMSpeech.h"

#include "platform/FliteSpeech.h"
#include "platform/SpFileStream.h"
#include "speech/VoiceInformation.h"

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

QString modeNameOf(const FliteVoiceInfo &info) {
  return QStringLiteral("Flite ") + info.name;
}

// Folds each sample into a 64-bit hash, xor then multiply, so probe sounds compare without keeping
// their samples.
quint64 fingerprint(const std::vector<qint16> &pcm) {
  quint64 h = 1469598103934665603ULL;
  for (qint16 s : pcm)
    h = (h ^ quint16(s)) * 1099511628211ULL;
  return h;
}

} // namespace

// Equal slowest and fastest probes mean the engine ignores speed, so the range shrinks to the
// natural speed. Pitch is tested the same way at half and double the natural pitch. Any probe
// without sound empties the whole result.
std::optional<Sapi4Ranges> probeRanges(const ProbeSpeech &speak, quint32 naturalSpeed, quint16 naturalPitch) {
  Sapi4Ranges r;
  r.speed = naturalSpeed;
  r.pitch = naturalPitch;
  const auto slow = speak(TMSpeech::kMinSpeed, naturalPitch);
  const auto fast = speak(TMSpeech::kMaxSpeed, naturalPitch);
  if (!slow || !fast)
    return std::nullopt;
  if (*slow == *fast) {
    r.MinSpeed = r.MaxSpeed = naturalSpeed;
  } else {
    r.MinSpeed = TMSpeech::kMinSpeed;
    r.MaxSpeed = TMSpeech::kMaxSpeed;
  }
  // Example: natural pitch 120 probes 60 and 240, and natural pitch 700 probes 350 and 1000, since
  // the cap limits the double.
  const quint16 low = quint16(std::max(1, naturalPitch / 2));
  const quint16 high = quint16(std::min(1000, naturalPitch * 2));
  const auto lowSound = speak(naturalSpeed, low);
  const auto highSound = speak(naturalSpeed, high);
  if (!lowSound || !highSound)
    return std::nullopt;
  if (*lowSound == *highSound) {
    r.MinPitch = r.MaxPitch = naturalPitch;
  } else {
    r.MinPitch = low;
    r.MaxPitch = high;
  }
  return r;
}

TMSpeech::TMSpeech(QObject *parent) : QObject(parent) {
  m_voice = createFliteVoice();
  const auto count = fliteVoices().size();
  // One slot per Flite voice, indexed by mode number, where ranges() caches its probe result and
  // whether it ran.
  m_probed.resize(count);
  m_probeDone.resize(count);
  m_speed = FliteSpeakingVoice::kNaturalSpeed;
  if (m_voice)
    connectVoice();
}

void TMSpeech::connectVoice() {
  // Only the texts given to Speak raise the component's events: the reading code may
  // also speak through voice(), with its own events.
  connect(m_voice.get(), &SpVoice::StartStream, this, [this](int stream, qint64) {
    if (m_own.contains(stream))
      Q_EMIT OnStart();
  });
  connect(m_voice.get(), &SpVoice::Word, this, [this](int stream, qint64, int position, int) {
    // Only the newest stream's words are reported. The character position becomes a byte offset
    // through m_offsets, which Speak reset with that stream's text.
    if (stream != m_stream)
      return;
    m_wordByteOffset = quint32(m_offsets.byteOffsetOf(position));
    Q_EMIT OnVisual(0, nullptr);
  });
  connect(m_voice.get(), &SpVoice::EndStream, this, [this](int stream, qint64) {
    // remove returns false for streams not started here, so their ends are ignored. The file
    // closes only after the last own stream ends, so every queued text reaches it.
    if (!m_own.remove(stream))
      return;
    if (m_own.isEmpty())
      closeFile();
    Q_EMIT OnStop();
  });
}

void TMSpeech::closeFile() {
  if (!m_file)
    return;
  // Detached first, so no audio is written into a closed file.
  m_voice->setAudioOutputStream(nullptr);
  if (!m_file->Close())
    reportProblem(m_file->errorString());
  m_file.reset();
}

void TMSpeech::reportProblem(const QString &message) {
  // As the voice reports its own: from the event loop, never inside the call that found it.
  QMetaObject::invokeMethod(
      m_voice.get(), [voice = m_voice.get(), message] { Q_EMIT voice->Problem(message); },
      Qt::QueuedConnection);
}

TMSpeech::~TMSpeech() = default;

QStringList TMSpeech::ModeNames() const {
  QStringList names;
  if (m_voice)
    for (const FliteVoiceInfo &info : fliteVoices())
      names.append(modeNameOf(info));
  return names;
}

TModeInfo TMSpeech::EngineInfo(int mode) const {
  TModeInfo info;
  const QList<FliteVoiceInfo> voices = m_voice ? fliteVoices() : QList<FliteVoiceInfo>();
  if (mode < 0 || mode >= voices.size())
    return info;
  const FliteVoiceInfo &v = voices[mode];
  info.ModeName = modeNameOf(v);
  info.Speaker = v.speaker;
  info.Gender = v.gender;
  info.Age = v.age;
  info.MfgName = QStringLiteral("Carnegie Mellon University");
  info.ProductName = QStringLiteral("Flite");
  info.Dialect = v.dialect;
  info.ModeID = stableGuid(QStringLiteral("mode/") + v.name);
  info.EngineID = stableGuid(QStringLiteral("engine/flite"));
  return info;
}

void TMSpeech::selectEngine(const QString &modeName) {
  // Unlike SelectEngine, this matches the name exactly, throws nothing, probes nothing and keeps
  // the engine information, speed and pitch.
  const int mode = int(ModeNames().indexOf(modeName));
  if (mode < 0)
    return; // an unknown mode leaves the selection as it was
  m_selected = mode;
  m_voice->setVoice(mode);
}

QString TMSpeech::speakerName() const {
  return EngineSelected() ? EngineInfo(m_selected).Speaker : QString();
}

std::optional<Sapi4Ranges> TMSpeech::ranges() const {
  if (!EngineSelected())
    return std::nullopt;
  // Probed once per mode and cached, failure included: a voice without a natural pitch, or with a
  // failed probe, keeps an empty result and is not synthesised again.
  if (!m_probeDone[m_selected]) {
    const int mode = m_selected;
    const auto natural = fliteDefaultPitch(mode);
    if (natural) {
      const ProbeSpeech speak = [mode](quint32 speed, quint16 pitch) -> std::optional<ProbeSound> {
        // The factor is the natural speed over the asked speed: twice the natural speed gives 0.5.
        const auto pcm =
            fliteSound(mode, u"Hello there.", double(FliteSpeakingVoice::kNaturalSpeed) / speed, pitch);
        if (!pcm)
          return std::nullopt;
        return ProbeSound{qint64(pcm->size()), fingerprint(*pcm)};
      };
      m_probed[mode] = probeRanges(speak, FliteSpeakingVoice::kNaturalSpeed, quint16(std::lround(*natural)));
    }
    m_probeDone[mode] = true;
  }
  return m_probed[m_selected];
}

void TMSpeech::SetSpeed(quint32 speed) {
  if (m_voice)
    m_voice->setSpeed(int(std::min<quint32>(speed, 1000)));
}

void TMSpeech::SetPitch(quint16 pitch) {
  if (m_voice)
    m_voice->setPitch(pitch);
}

SpVoice *TMSpeech::voice() const {
  return m_voice.get();
}

void TMSpeech::SelectEngine(const QString &modeName) {
  if (!Initialized())
    throw EMSpeechException(EMSpeechException::NotInitialized);
  const QStringList modes = ModeNames();
  int mode = -1;
  for (int i = 0; i < modes.size() && mode < 0; ++i)
    if (modes[i].compare(modeName, Qt::CaseInsensitive) == 0)
      mode = i;
  if (mode < 0)
    throw EMSpeechException(EMSpeechException::NotFound);
  // Set before ranges(), which reads the selection, and reset to -1 when the mode cannot speak.
  m_selected = mode;
  const std::optional<Sapi4Ranges> r = ranges();
  if (!r) {
    // A voice that cannot speak: not selected, and the information stays the last mode's.
    m_selected = -1;
    return;
  }
  m_output = Output;
  m_voice->setVoice(mode);
  TMSpeechEngineInfo info;
  static_cast<TModeInfo &>(info) = EngineInfo(mode);
  info.Gender = info.Gender.toUpper();
  info.Style = QStringLiteral("Normal");
  info.MinSpeed = r->MinSpeed;
  info.MaxSpeed = r->MaxSpeed;
  info.MinPitch = r->MinPitch;
  info.MaxPitch = r->MaxPitch;
  // Flite has no real-time setting: a value it ignores is a range of one value.
  info.MinRealTime = info.MaxRealTime = 0;
  m_engineInfo = info;
  // The probed natural values are stored and sent once the voice has switched, so each selection
  // starts at the mode's own speed and pitch.
  ApplySpeed(r->speed);
  ApplyPitch(r->pitch);
}

void TMSpeech::Speak() {
  if (!Initialized())
    throw EMSpeechException(EMSpeechException::NotInitialized);
  if (!EngineSelected())
    throw EMSpeechException(EMSpeechException::NotSelected);
  m_paused = false;
  QString text;
  for (const QString &line : std::as_const(Text))
    text += line + QStringLiteral("\r\n");
  // The file opens at the first Speak and is reused until the last own stream ends.
  if (m_output == soFile && !m_file) {
    auto file = std::make_unique<SpFileStream>();
    file->setFormatType(kFileFormat);
    if (!file->Open(Filename)) {
      // The component's own rule: an unopenable file speaks nothing and the caller
      // hears of it through the missing sound, not through an exception.
      reportProblem(QStringLiteral("%1: %2").arg(QString::fromLatin1(EMSpeechException::CannotOpenFile),
                                                 file->errorString()));
      return;
    }
    m_file = std::move(file);
    m_voice->setAudioOutputStream(m_file.get());
  }
  m_offsets.reset(text);
  m_wordByteOffset = 0;
  // m_stream follows the newest text for word events, while m_own keeps every text still speaking
  // for start and stop.
  m_stream = m_voice->Speak(text, SVSFlagsAsync);
  m_own.insert(m_stream);
}

void TMSpeech::Pause() {
  if (!m_voice)
    throw EMSpeechException(EMSpeechException::NotInitialized);
  m_voice->Pause();
  m_paused = true;
}

void TMSpeech::Resume() {
  if (!m_voice)
    throw EMSpeechException(EMSpeechException::NotInitialized);
  m_voice->Resume();
  m_paused = false;
}

void TMSpeech::Stop() {
  if (!m_voice)
    throw EMSpeechException(EMSpeechException::NotInitialized);
  m_paused = false;
  // An empty text with the purge flag drops everything queued. A paused voice is resumed so it
  // does not stay paused for the next text.
  m_voice->Speak(QString(), SVSFPurgeBeforeSpeak);
  if (m_voice->isPaused())
    m_voice->Resume();
}

void TMSpeech::ApplySpeed(quint32 speed) {
  m_speed = speed;
  SetSpeed(speed);
}

void TMSpeech::ApplyPitch(quint16 pitch) {
  m_pitch = pitch;
  SetPitch(pitch);
}

} // namespace orlavo
