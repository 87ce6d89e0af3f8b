/*
 * Holds the speed and pitch toolbar state for two engine generations and the rules that tie each
 * slider to its number box and arrows. For voice-object voices the sliders use a fixed range and
 * the boxes show sapi5ValueFromSlider of the position. For generation-4 modes each slider counts
 * from the mode's minimum, kept as SpeedOffset or PitchOffset. The change handlers rewrite a box
 * from its slider and, for generation 4 when not reading, return the engine value to apply. Typed
 * text goes through positionFromText and editRange before it moves a slider; findSavedVoice picks
 * the list entry for a saved voice name.
 */
#include "speech/VoiceSettings.h"

#include <algorithm>
#include <limits>

namespace orlavo {

QString pitchMarkupFor(int position) {
  // Shifts the position down by 10, the same shift as sapi5RateFor, so slider 10 gives absmiddle
  // 0.
  return QStringLiteral("<pitch absmiddle=\"%1\">").arg(position - 10);
}

QString defaultPitchMarkup() {
  return QStringLiteral("<pitch absmiddle=\"+2\">");
}

int sapi5RateFor(int speedPosition) {
  // Slider 8, the voice-object default, gives rate -2; slider 10 gives 0.
  return speedPosition - 10;
}

void SliderControl::setPosition(int p) {
  // std::clamp needs low <= high, so a negative maximum becomes the range 0...0 and the position
  // 0.
  position = std::clamp(p, 0, std::max(0, maximum));
}

void VoiceToolbarState::selectSapi5() {
  Sapi5Selected = true;
  SpeedOffset = kSapi5Offset;
  PitchOffset = kSapi5Offset;
  // Ranges are set before setPosition below, so the position is clamped against the new maximum
  // rather than a generation-4 one.
  for (SliderControl *c : {&speed, &pitch}) {
    c->maximum = kSapi5SliderMax;
    c->upDownMin = 0;
    c->upDownMax = kSapi5SliderMax;
  }
  speed.upDownPosition = kSapi5SpeedPosition;
  pitch.upDownPosition = kSapi5PitchPosition;
  speed.setPosition(kSapi5SpeedPosition);
  pitch.setPosition(kSapi5PitchPosition);
  speed.edit = QString::number(sapi5ValueFromSlider(speed.position));
  pitch.edit = QString::number(sapi5ValueFromSlider(pitch.position));
}

void VoiceToolbarState::selectSapi4(const Sapi4Ranges &r) {
  Sapi5Selected = false;
  // Ranges wider than a slider can hold are cut to its integer range.
  const auto span = [](quint32 max, quint32 min) {
    // MaxSpeed 300 and MinSpeed 100 give 200; a maximum at or below the minimum gives 0, a slider
    // with one position.
    return max > min ? static_cast<int>(std::min<quint32>(max - min, 0x7fffffff)) : 0;
  };
  speed.maximum = span(r.MaxSpeed, r.MinSpeed);
  pitch.maximum = span(r.MaxPitch, r.MinPitch);
  // The offset is capped like the span, so offset plus maximum is kept from passing the int range.
  SpeedOffset = static_cast<int>(std::min<quint32>(r.MinSpeed, 0x7fffffff));
  PitchOffset = r.MinPitch;
  // The maximum was set first, so the engine value minus the offset is clamped to the new range:
  // speed 150 with minimum 100 gives position 50.
  speed.setPosition(static_cast<int>(r.speed) - SpeedOffset);
  pitch.setPosition(static_cast<int>(r.pitch) - PitchOffset);
  speed.upDownMin = SpeedOffset;
  speed.upDownMax = SpeedOffset + speed.maximum;
  pitch.upDownMin = PitchOffset;
  pitch.upDownMax = PitchOffset + pitch.maximum;
  // The arrows count engine values, not slider positions: with the numbers above they stand at 150
  // within 100...300.
  speed.upDownPosition = static_cast<int>(std::min<quint32>(r.speed, 0x7fffffff));
  pitch.upDownPosition = r.pitch;
}

// The box always follows the slider. Voice-object speed returns nothing, as its rate is read
// through rate(). A generation-4 value is returned only when not reading: position 50 with offset
// 100 returns 150.
std::optional<quint32> VoiceToolbarState::SpeedTrackbarChanged(bool reading) {
  if (Sapi5Selected) {
    speed.edit = QString::number(sapi5ValueFromSlider(speed.position));
    return std::nullopt;
  }
  const int value = speed.position + SpeedOffset;
  speed.edit = QString::number(value);
  if (reading)
    return std::nullopt;
  return static_cast<quint32>(value);
}

std::optional<quint16> VoiceToolbarState::PitchTrackbarChanged(bool reading) {
  if (Sapi5Selected) {
    pitch.edit = QString::number(sapi5ValueFromSlider(pitch.position));
    // Only voice-object pitch is carried by markup; generation-4 pitch is the returned engine
    // value.
    PitchMarkup = pitchMarkupFor(pitch.position);
    return std::nullopt;
  }
  const int value = pitch.position + PitchOffset;
  pitch.edit = QString::number(value);
  if (reading)
    return std::nullopt;
  return static_cast<quint16>(value);
}

std::optional<quint32> VoiceToolbarState::SpeedUpDownClick(bool up, bool reading) {
  // Slider and arrows move by one each and are clamped separately, each against its own range.
  speed.setPosition(speed.position + (up ? 1 : -1));
  speed.upDownPosition = std::clamp(speed.upDownPosition + (up ? 1 : -1), speed.upDownMin, speed.upDownMax);
  return SpeedTrackbarChanged(reading);
}

std::optional<quint16> VoiceToolbarState::PitchUpDownClick(bool up, bool reading) {
  pitch.setPosition(pitch.position + (up ? 1 : -1));
  pitch.upDownPosition = std::clamp(pitch.upDownPosition + (up ? 1 : -1), pitch.upDownMin, pitch.upDownMax);
  const auto value = PitchTrackbarChanged(reading);
  // The handler has already set the markup in this case; setting it again gives the same text.
  if (Sapi5Selected)
    PitchMarkup = pitchMarkupFor(pitch.position);
  return value;
}

std::pair<int, int> VoiceToolbarState::editRange(const SliderControl &c, int offset) const {
  // Voice-object boxes run from the value of slider 0 to that of the maximum.
  if (Sapi5Selected)
    return {sapi5ValueFromSlider(0), sapi5ValueFromSlider(c.maximum)};
  // Added in 64 bits and capped, so offset 100 with maximum 200 gives {100, 300} and a sum past
  // the int range gives its maximum.
  const qint64 high = qint64{offset} + c.maximum;
  return {offset, static_cast<int>(std::min<qint64>(high, std::numeric_limits<int>::max()))};
}

std::optional<int> VoiceToolbarState::positionFromText(const SliderControl &c, int offset,
                                                       const QString &text) const {
  bool ok = false;
  // Parsed as 64-bit so that a long typed number is clamped below instead of being rejected;
  // surrounding spaces are ignored.
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  const auto [low, high] = editRange(c, offset);
  const auto inRange = static_cast<int>(std::clamp<qint64>(value, low, high));
  // Generation 4 subtracts the offset: with range 100...300, "999" is clamped to 300 and gives
  // position 200. Voice-object values go back through sapi5SliderFromValue.
  const int position = Sapi5Selected ? sapi5SliderFromValue(inRange) : inRange - offset;
  // A second clamp keeps the result within the slider whatever the conversion gave.
  return std::clamp(position, 0, std::max(0, c.maximum));
}

std::optional<int> VoiceToolbarState::speedPositionFromText(const QString &text) const {
  return positionFromText(speed, SpeedOffset, text);
}

std::optional<int> VoiceToolbarState::pitchPositionFromText(const QString &text) const {
  return positionFromText(pitch, PitchOffset, text);
}

void VoiceToolbarState::syncArrows(SliderControl &c, int offset) const {
  // Voice-object arrows count slider positions, generation-4 arrows engine values.
  const int arrows = Sapi5Selected ? c.position : c.position + offset;
  // std::max keeps the clamp valid when upDownMax lies below upDownMin.
  c.upDownPosition = std::clamp(arrows, c.upDownMin, std::max(c.upDownMin, c.upDownMax));
}

std::optional<quint32> VoiceToolbarState::SpeedEditEntered(const QString &text, bool reading) {
  const auto position = speedPositionFromText(text);
  if (!position)
    return std::nullopt;
  speed.setPosition(*position);
  syncArrows(speed, SpeedOffset);
  return SpeedTrackbarChanged(reading);
}

std::optional<quint16> VoiceToolbarState::PitchEditEntered(const QString &text, bool reading) {
  const auto position = pitchPositionFromText(text);
  if (!position)
    return std::nullopt;
  pitch.setPosition(*position);
  syncArrows(pitch, PitchOffset);
  return PitchTrackbarChanged(reading);
}

const QString &VoiceToolbarState::pitchMarkupForSpeaking() {
  // Once set, the default stays in PitchMarkup until a pitch handler replaces it.
  if (PitchMarkup.isEmpty())
    PitchMarkup = defaultPitchMarkup();
  return PitchMarkup;
}

void VoiceToolbarState::refreshEdits() {
  if (Sapi5Selected) {
    speed.edit = QString::number(sapi5ValueFromSlider(speed.position));
    pitch.edit = QString::number(sapi5ValueFromSlider(pitch.position));
  } else {
    // Generation-4 boxes show engine values, so the offset is added back: position 50 with offset
    // 100 shows 150.
    speed.edit = QString::number(speed.position + SpeedOffset);
    pitch.edit = QString::number(pitch.position + PitchOffset);
  }
}

void VoiceToolbarState::restoreSapi5(int savedSpeedValue, int savedPitchValue) {
  Sapi5Selected = true;
  // Voice-object ranges are restored here without selectSapi5, so the arrow fields keep whatever
  // values they already held.
  speed.maximum = pitch.maximum = kSapi5SliderMax;
  SpeedOffset = PitchOffset = kSapi5Offset;
  pitch.setPosition(sapi5SliderFromValue(savedPitchValue));
  // The handler sets the pitch markup and the box from the slider; the box is then overwritten
  // with the saved number itself.
  PitchTrackbarChanged(false);
  pitch.edit = QString::number(savedPitchValue);
  // The speed box keeps the text the handler writes from the slider position.
  speed.setPosition(sapi5SliderFromValue(savedSpeedValue));
  SpeedTrackbarChanged(false);
}

int findSavedVoice(const TVoicesList &list, quint8 kind, const QString &savedName,
                   const std::function<QString(int)> &modeNameOf) {
  if (list.isEmpty())
    return -1;
  int firstOfKind = -1;
  for (int i = 0; i < list.size(); ++i) {
    if (list[i].Kind != kind)
      continue;
    if (firstOfKind < 0)
      firstOfKind = i;
    // Generation-4 entries are matched on the mode name for their Index only when a lookup is
    // given; otherwise, and for other kinds, on the list name.
    const QString name = (kind == kSapi4 && modeNameOf) ? modeNameOf(list[i].Index) : list[i].Name;
    // A prefix match: a saved "Anna" matches an entry named "Anna (English)".
    if (name.startsWith(savedName))
      return i;
  }
  // No match returns the first entry of the kind; no entry of the kind returns 0.
  return firstOfKind >= 0 ? firstOfKind : 0;
}

} // namespace orlavo
