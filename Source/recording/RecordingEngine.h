#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace orlavo {

class SpVoice;
class TMSpeech;

// One piece of a recording as the engine is given it.
struct RecordPiece {
  QString speak;        // the text handed to the engine, markup included
  qsizetype markup = 0; // characters of markup before the recorded text in speak
  qsizetype start = 0;  // where the piece begins in the recorded text
};

// How the recorder paces an engine and reports its progress.
struct RecordPacing {
  std::chrono::milliseconds pauseAfterPiece{0};
  // The most sound made per second, as a multiple of real time; 0: as fast as it comes.
  double maxTimesRealTime = 0;
  // Progress follows the words spoken; otherwise it moves after each whole piece.
  bool progressByWords = false;
};

// The speaking engine a recording goes through: the recorder opens the WAV stream in
// the engine's format, prepares the engine and speaks its pieces one by one into it.
class RecordingEngine {
public:
  virtual ~RecordingEngine() = default;
  virtual SpVoice &voice() = 0;
  // Chooses the voice, speed and pitch before the first piece.
  virtual void prepare() = 0;
  // The WAV stream's format type for the dialog's WAV format choice.
  virtual int formatType(int wavFormatIndex) const = 0;
  virtual QList<RecordPiece> pieces(const QString &text) const = 0;
  virtual RecordPacing pacing() const = 0;
};

// The voice object's way: chunks of about 250 characters, each in the pitch element, at
// the voice's rate, in the chosen WAV format, with a pause after each chunk.
class VoiceObjectRecording : public RecordingEngine {
public:
  VoiceObjectRecording(SpVoice &voice, int voiceIndex, int rate, QString pitchMarkup,
                       std::chrono::milliseconds pause = std::chrono::milliseconds(100));

  SpVoice &voice() override { return m_voice; }
  void prepare() override;
  int formatType(int wavFormatIndex) const override;
  QList<RecordPiece> pieces(const QString &text) const override;
  RecordPacing pacing() const override;

private:
  SpVoice &m_voice;
  int m_voiceIndex;
  int m_rate;
  QString m_pitchMarkup;
  std::chrono::milliseconds m_pause;
};

// The file destination's real-time values of the two recording speeds (256 = real time).
inline constexpr quint32 kRealTimeLowSpeed = 2048;
inline constexpr quint32 kRealTimeHighSpeed = 25600;

// A generation-4 mode's way: the mode's own sound format (16 kHz, 16 bit, mono, as the
// Flite voices speak), its own speed and pitch, the text in groups of whole sentences,
// and no more sound per second than the real-time value allows.
class ModeRecording : public RecordingEngine {
public:
  // select chooses the mode and applies its speed and pitch.
  ModeRecording(SpVoice &voice, std::function<void()> select, quint32 realTime);
  // Over a component of its own, which it keeps: mode is the index into its modes,
  // speed and pitch are the engine's values. Null when the component has no voice.
  static std::unique_ptr<ModeRecording> over(std::unique_ptr<TMSpeech> speech, int mode, quint32 speed,
                                             quint16 pitch, quint32 realTime);
  ~ModeRecording() override;

  SpVoice &voice() override { return m_voice; }
  void prepare() override;
  int formatType(int wavFormatIndex) const override;
  QList<RecordPiece> pieces(const QString &text) const override;
  RecordPacing pacing() const override;

private:
  SpVoice &m_voice;
  std::function<void()> m_select;
  quint32 m_realTime;
  std::unique_ptr<TMSpeech> m_owned;
};

} // namespace orlavo
