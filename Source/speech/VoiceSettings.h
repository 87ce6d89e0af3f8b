#pragma once

#include "base/ProgramOptions.h"
#include "speech/VoiceCatalogue.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace orlavo {

inline constexpr int kSapi5Offset = 30;
inline constexpr int kSapi5SpeedPosition = 8; // rate -2, shown as 150
inline constexpr int kSapi5PitchPosition = 5; // shown as 105
inline constexpr const char *kPitchClose = "</pitch>";

// The opening pitch element for a slider position: absmiddle = position - 10 in plain
// decimal ("<pitch absmiddle=\"-5\">" for 5, "<pitch absmiddle=\"3\">" for 13).
QString pitchMarkupFor(int position);
// The element used while no pitch has been chosen.
QString defaultPitchMarkup();

// The engine rate of the voice-object generation for a speed slider position:
// position - 10. (The number shown and saved is sapi5ValueFromSlider.)
int sapi5RateFor(int speedPosition);

// One slider with its number box and arrows.
struct SliderControl {
  int position = 0;
  int maximum = kSapi5SliderMax;
  int upDownMin = 0;
  int upDownMax = kSapi5SliderMax;
  int upDownPosition = 0;
  QString edit; // the number box
  bool enabled = true;

  // Sets the position as the program does: clamped, no change handler.
  void setPosition(int p);
};

// The voice toolbar's speed and pitch controls and the pitch markup, with the rules
// that connect them. The windows mirror this state into their widgets.
class VoiceToolbarState {
public:
  bool Sapi5Selected = false;
  SliderControl speed;
  SliderControl pitch;
  int SpeedOffset = kSapi5Offset;
  int PitchOffset = kSapi5Offset;
  QString PitchMarkup; // empty until a pitch is chosen

  // Controls after a voice-object voice was chosen: sliders 0 ... 20 at 8 and 5, boxes
  // 150 and 105. PitchMarkup stays as it was.
  void selectSapi5();
  // Controls after a generation-4 mode was chosen. The boxes are not rewritten.
  void selectSapi4(const Sapi4Ranges &ranges);

  // Change handlers. For generation 4 they return the engine value to apply when not
  // reading.
  std::optional<quint32> SpeedTrackbarChanged(bool reading);
  std::optional<quint16> PitchTrackbarChanged(bool reading);

  // The arrows: the slider by +1 or -1 (clamped), then its change handler.
  std::optional<quint32> SpeedUpDownClick(bool up, bool reading);
  std::optional<quint16> PitchUpDownClick(bool up, bool reading);

  // A number typed into a box and confirmed (Enter or leaving the box): the slider moves
  // to the position it stands for and its change handler runs, as after the arrows.
  // Text that is no number changes nothing; the box is to show its value again.
  std::optional<quint32> SpeedEditEntered(const QString &text, bool reading);
  std::optional<quint16> PitchEditEntered(const QString &text, bool reading);
  // The slider position a typed number stands for, clamped to what the arrows reach
  // (voice-object voices: the nearest of 30, 45 ... 330); nothing for text that is no number.
  std::optional<int> speedPositionFromText(const QString &text) const;
  std::optional<int> pitchPositionFromText(const QString &text) const;
  // The lowest and highest number a box can show for the current voice.
  std::pair<int, int> speedEditRange() const { return editRange(speed, SpeedOffset); }
  std::pair<int, int> pitchEditRange() const { return editRange(pitch, PitchOffset); }

  // The engine rate of the voice-object generation for the speed slider.
  int rate() const { return sapi5RateFor(speed.position); }
  // The pitch element to speak with, set to the default first when none is chosen.
  const QString &pitchMarkupForSpeaking();

  // The boxes rewritten from the sliders (on showing the main window).
  void refreshEdits();

  // Restoring saved values for a voice-object voice (the voice is already selected).
  void restoreSapi5(int savedSpeed, int savedPitch);
  // The values saved for a voice-object voice.
  int savedSpeed() const { return sapi5ValueFromSlider(speed.position); }
  int savedPitch() const { return sapi5ValueFromSlider(pitch.position); }

private:
  std::pair<int, int> editRange(const SliderControl &c, int offset) const;
  std::optional<int> positionFromText(const SliderControl &c, int offset, const QString &text) const;
  // After a typed value moved a slider: the arrows stand where they would after stepping there.
  void syncArrows(SliderControl &c, int offset) const;
};

// The entry to select for a saved voice name: the first entry of that kind whose name
// (for generation 4 the mode name, given by modeNameOf) begins with savedName; else the
// first entry of that kind; else entry 0; -1 for an empty list.
int findSavedVoice(const TVoicesList &list, quint8 kind, const QString &savedName,
                   const std::function<QString(int)> &modeNameOf = {});

} // namespace orlavo
