#pragma once

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QString>

namespace orlavo {

// eSpeak NG's functions, from its library loaded when the engine is first made. Linked to
// the program, the library and the sound and codec libraries it brings would all be loaded
// before main() on every start, 5 ms before the window can begin; loaded here they come in
// on the engine's own preparation thread while the window is built.
struct EspeakLibrary {
  decltype(&espeak_Info) Info = nullptr;
  decltype(&espeak_ListVoices) ListVoices = nullptr;
  decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
  decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
  decltype(&espeak_ng_Initialize) Initialize = nullptr;
  decltype(&espeak_ng_InitializeOutput) InitializeOutput = nullptr;
  decltype(&espeak_ng_GetSampleRate) GetSampleRate = nullptr;
  decltype(&espeak_ng_PrintStatusCodeMessage) PrintStatusCodeMessage = nullptr;
  decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
  decltype(&espeak_ng_SetVoiceByName) SetVoiceByName = nullptr;
  decltype(&espeak_ng_SetParameter) SetParameter = nullptr;
  decltype(&espeak_ng_Synthesize) Synthesize = nullptr;
  decltype(&espeak_ng_Terminate) Terminate = nullptr;

  // Loaded once, on the first call from any thread; nullptr when the library or one of its
  // functions is missing, and then `error` says why.
  static const EspeakLibrary *get(QString *error = nullptr);
};

} // namespace orlavo
