#pragma once

#include "speech/VoiceCatalogue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orlavo {

class FliteSpeakingVoice;
class SpVoice;

// What a mode tells of itself.
struct TModeInfo {
  QString ModeName;
  QString Speaker;
  QString Gender; // "Male" / "Female"
  int Age = 0;
  QString MfgName;
  QString ProductName;
  QString Dialect;
  QString ModeID;   // stable GUID in brace form
  QString EngineID; // likewise, one for the engine
};

// The sound a probe made: two probes sound the same when both numbers agree.
struct ProbeSound {
  qint64 samples = 0;
  quint64 fingerprint = 0;
  bool operator==(const ProbeSound &) const = default;
};

// Makes a short probe text at a speed (words per minute) and pitch (Hz); nothing when
// the mode cannot speak.
using ProbeSpeech = std::function<std::optional<ProbeSound>(quint32 speed, quint16 pitch)>;

// The ranges a mode really offers: speed and pitch are tried at both ends of what this
// program offers, and a value the back end ignores (the same sound at both ends) is
// given as a range of one value, the mode's own. Nothing when the mode cannot speak.
std::optional<Sapi4Ranges> probeRanges(const ProbeSpeech &speak, quint32 naturalSpeed, quint16 naturalPitch);

// The generation-4 speech component over Flite: its modes are the Flite voices. The
// speaking itself goes through voice(), which raises the same events as the voice
// object (positions in UTF-16 units of the text given).
class TMSpeech : public QObject, public Sapi4ModeSource {
  Q_OBJECT
public:
  static constexpr quint32 kMinSpeed = 50;
  static constexpr quint32 kMaxSpeed = 400;

  explicit TMSpeech(QObject *parent = nullptr);
  ~TMSpeech() override;

  // False when Flite has no voice: then there are no modes and nothing speaks.
  bool Initialized() const { return m_voice != nullptr; }
  bool EngineSelected() const { return m_selected >= 0; }
  int selectedMode() const { return m_selected; }

  QStringList ModeNames() const;
  TModeInfo EngineInfo(int mode) const;

  // Sapi4ModeSource.
  QStringList modeNames() const override { return ModeNames(); }
  void selectEngine(const QString &modeName) override;
  QString speakerName() const override;
  std::optional<Sapi4Ranges> ranges() const override;

  // Engine values; they apply from the next sentence on.
  void SetSpeed(quint32 speed);
  void SetPitch(quint16 pitch);

  SpVoice *voice() const;

private:
  std::unique_ptr<FliteSpeakingVoice> m_voice;
  int m_selected = -1;
  mutable QList<std::optional<Sapi4Ranges>> m_probed; // per mode, once probed
  mutable QList<bool> m_probeDone;
};

} // namespace orlavo
