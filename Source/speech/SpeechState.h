#pragma once

#include "speech/TypeAndRead.h"
#include "speech/VoiceCatalogue.h"
#include "speech/VoiceSettings.h"

namespace orlavo {

// The speech settings of the main window for the run: the voice catalogue beside the
// voice box, the catalogue's filter and order, the speed and pitch controls, Type and
// Read. Shared by the reading and voice-selection logic; the windows mirror it.
struct SpeechState {
  TVoicesList VoiceCatalogue;
  int selectedVoice = -1; // index in the voice box, -1 when nothing is selected

  int VoiceFilter = kFilterAll;
  int VoiceOrder = kOrderSapi5First;
  int Sapi4Naming = kNameShorter;
  QString Sapi4Suffix = QString::fromLatin1(kSapi4Suffix);
  QString Sapi5Suffix = QString::fromLatin1(kSapi5Suffix);

  bool Sapi5Available = false;
  bool SAPI4SelConf = true;
  VoiceToolbarState toolbar; // holds Sapi5Selected and PitchMarkup

  bool TypeAndReadOn = true;
  int TypeAndReadMode = kSpeakEachWord;

  const TVoiceListItem *selectedEntry() const {
    if (selectedVoice < 0 || selectedVoice >= VoiceCatalogue.size())
      return nullptr;
    return &VoiceCatalogue[selectedVoice];
  }
};

} // namespace orlavo
