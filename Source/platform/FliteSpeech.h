#pragma once

#include "platform/SpVoice.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace orlavo {

// What is known of one Flite voice.
struct FliteVoiceInfo {
  QString name;    // the voice's own name: kal, kal16, awb, rms, slt
  QString speaker; // a person's name for the voice
  QString gender;  // "Male" / "Female"
  int age = 0;
  QString dialect;
};

// A speaking voice over Flite whose speed (words per minute) and pitch (Hz, 0: the
// voice's own) are Flite's own values; a change applies from the next sentence on.
class FliteSpeakingVoice : public SpVoice {
public:
  using SpVoice::SpVoice;
  static constexpr int kNaturalSpeed = 170; // words per minute at the voice's own pace
  virtual void setSpeed(int wordsPerMinute) = 0;
  virtual void setPitch(int hertz) = 0;
};

// The Flite voices; empty when none can be loaded.
QList<FliteVoiceInfo> fliteVoices();
// The voice's own intonation mean (Hz); nothing when it cannot be loaded.
std::optional<double> fliteDefaultPitch(int voice);
// The sound of a text at a duration stretch and pitch; nothing when the voice cannot
// be loaded.
std::optional<std::vector<qint16>> fliteSound(int voice, QStringView text, double durationStretch,
                                              double f0Mean);
// The problem a voice reports when a Flite voice cannot be loaded (English; the windows
// show the language file's text for it).
QString fliteVoiceNotLoadedMessage();
// nullptr when Flite has no voice.
std::unique_ptr<FliteSpeakingVoice> createFliteVoice(QObject *parent = nullptr);

} // namespace orlavo
