#include "speech/TMSpeech.h"

#include "platform/FliteSpeech.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

// The namespace of this program's mode and engine identifiers.
const QUuid kModeNamespace(QStringLiteral("{5b1c8f0e-3a61-4d4e-9a0b-6f2f6d1c7e21}"));

QString modeNameOf(const FliteVoiceInfo &info) {
  return QStringLiteral("Flite ") + info.name;
}

quint64 fingerprint(const std::vector<qint16> &pcm) {
  quint64 h = 1469598103934665603ULL;
  for (qint16 s : pcm)
    h = (h ^ quint16(s)) * 1099511628211ULL;
  return h;
}

} // namespace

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
  m_probed.resize(count);
  m_probeDone.resize(count);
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
  info.ModeID =
      QUuid::createUuidV5(kModeNamespace, QStringLiteral("mode/") + v.name).toString(QUuid::WithBraces);
  info.EngineID =
      QUuid::createUuidV5(kModeNamespace, QStringLiteral("engine/flite")).toString(QUuid::WithBraces);
  return info;
}

void TMSpeech::selectEngine(const QString &modeName) {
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
  if (!m_probeDone[m_selected]) {
    const int mode = m_selected;
    const auto natural = fliteDefaultPitch(mode);
    if (natural) {
      const ProbeSpeech speak = [mode](quint32 speed, quint16 pitch) -> std::optional<ProbeSound> {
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

} // namespace orlavo
