#pragma once

#include "base/Utf8Offsets.h"
#include "speech/VoiceCatalogue.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orlavo {

class FliteSpeakingVoice;
class SpFileStream;
class SpVoice;

// Where the component's speech goes: the WAV file named by Filename, or the sound card.
enum TSpeechOutput { soFile, soGeneral };

// The component's own failures; what() is one of the texts below.
class EMSpeechException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  static constexpr const char *NotInitialized = "Speech Engine not initialized";
  static constexpr const char *NotFound = "Specified Speech Engine not found";
  static constexpr const char *NotSelected = "Speech Engine not selected";
  static constexpr const char *CannotOpenFile = "Can't open file";
};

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

// What the selected mode tells of itself, with the ranges probed when it was selected.
// Gender is "NEUTRAL", "FEMALE" or "MALE".
struct TMSpeechEngineInfo : TModeInfo {
  QString Style;
  int Features = 0;
  int Interfaces = 0;
  quint16 MaxPitch = 0, MinPitch = 0;
  quint32 MaxRealTime = 0, MinRealTime = 0;
  quint32 MaxSpeed = 0, MinSpeed = 0;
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

  // The component's own interface, as the record dialog and the generation-4 branches
  // of reading use it. Filename: the WAV file for soFile; Output: read when a mode is
  // selected; Text: the lines to speak.
  QString Filename;
  TSpeechOutput Output = soGeneral;
  QStringList Text;

  // Makes the mode current (letter case ignored). Throws EMSpeechException when Flite
  // has no voice or the name is no mode; a mode that cannot speak leaves
  // EngineSelected() false and the previous EngineInfo().
  void SelectEngine(const QString &modeName);
  // The selected mode's information (the last successful selection's).
  const TMSpeechEngineInfo &EngineInfo() const { return m_engineInfo; }
  // Speaks Text, its lines each followed by CR LF. Throws when not initialized or no
  // mode is selected; a WAV file that cannot be opened speaks nothing and throws nothing.
  void Speak();
  void Pause();
  void Resume();
  // Drops everything not spoken yet.
  void Stop();
  bool Paused() const { return m_paused; }
  // Byte offset, in the UTF-8 text last given to the engine, of the word being spoken.
  quint32 WordByteOffset() const { return m_wordByteOffset; }
  // The text last given to the engine (Text's lines with CR LF), as UTF-16.
  const QString &spokenText() const { return m_offsets.text(); }
  // Engine values that also change the speech already queued, from its next word on.
  void ApplySpeed(quint32 speed);
  quint32 GetSpeed() const { return m_speed; }
  void ApplyPitch(quint16 pitch);
  quint16 GetPitch() const { return m_pitch; }

Q_SIGNALS:
  // The engine started sending audio; it stopped (end of the text, or Stop).
  void OnStart();
  void OnStop();
  // Raised for every word heard, after WordByteOffset() moved to it. Mouth is unused
  // by the program and always null here.
  void OnVisual(quint32 Hints, const void *Mouth);

private:
  void connectVoice();
  void closeFile();
  void reportProblem(const QString &message);

  static constexpr int kFileFormat = 18; // 16 kHz, 16 bit, mono: Flite's own sound

  TMSpeechEngineInfo m_engineInfo;
  TSpeechOutput m_output = soGeneral; // Output as it was at the last selection
  bool m_paused = false;
  quint32 m_wordByteOffset = 0;
  quint32 m_speed = 0;
  quint16 m_pitch = 0;
  int m_stream = 0; // the stream of the last Speak
  QSet<int> m_own;  // streams given by Speak and not ended yet
  Utf8Offsets m_offsets;
  std::unique_ptr<SpFileStream> m_file;

private:
  std::unique_ptr<FliteSpeakingVoice> m_voice;
  int m_selected = -1;
  mutable QList<std::optional<Sapi4Ranges>> m_probed; // per mode, once probed
  mutable QList<bool> m_probeDone;
};

} // namespace orlavo
