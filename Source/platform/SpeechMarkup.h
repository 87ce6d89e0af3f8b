#pragma once

#include <QStringView>

namespace orlavo {

// The only markup the voice object understands: the program's own wrapping
// <pitch absmiddle="N">...</pitch> around the whole text. Everything inside is
// document text and is spoken literally, whatever it contains.
struct SpeechMarkup {
  int innerStart = 0;  // where the spoken text starts, in UTF-16 units
  int innerLength = 0; // its length
  int pitch = 0;       // absmiddle, -10 ... 10 (0 without markup)

  static SpeechMarkup parse(QStringView text);

  // eSpeak NG's base pitch, 0 ... 100, for an absmiddle value: 50 is the voice's
  // normal pitch, each step moves it by 5.
  static int espeakPitch(int absMiddle);
};

} // namespace orlavo
