#pragma once

#include <QString>

namespace orlavo {

class SpVoice;

// What start-up found of the two engine generations.
struct EngineCensus {
  int sapi4Count = 0;
  bool sapi4Failed = false; // the mode list could not be read
  int sapi5Count = 0;
  bool sapi5Failed = false; // the probe succeeded but the voice list could not be read
};

// The voice object works: it exists and names at least one voice.
bool probeSapi5(const SpVoice *voice);

// False when no voice of either generation can speak.
bool enginesInstalled(const EngineCensus &census);

QString noEnginesCaption();
// The lines of the no-engines message joined by CR LF.
QString noEnginesMessage();

} // namespace orlavo
