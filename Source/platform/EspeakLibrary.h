#pragma once

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QString>

namespace orlavo {

// The functions the program calls: the member's name and the library's symbol.
#define ORLAVO_ESPEAK_FUNCTIONS(X)                                                                           \
  X(Info, espeak_Info)                                                                                       \
  X(ListVoices, espeak_ListVoices)                                                                           \
  X(SetSynthCallback, espeak_SetSynthCallback)                                                               \
  X(InitializePath, espeak_ng_InitializePath)                                                                \
  X(Initialize, espeak_ng_Initialize)                                                                        \
  X(InitializeOutput, espeak_ng_InitializeOutput)                                                            \
  X(GetSampleRate, espeak_ng_GetSampleRate)                                                                  \
  X(PrintStatusCodeMessage, espeak_ng_PrintStatusCodeMessage)                                                \
  X(ClearErrorContext, espeak_ng_ClearErrorContext)                                                          \
  X(SetVoiceByName, espeak_ng_SetVoiceByName)                                                                \
  X(SetParameter, espeak_ng_SetParameter)                                                                    \
  X(Synthesize, espeak_ng_Synthesize)                                                                        \
  X(Terminate, espeak_ng_Terminate)

// eSpeak NG's functions, from its library loaded when the engine is first made. Linked to
// the program, the library and the sound and codec libraries it brings would all be loaded
// before main() on every start, 5 ms before the window can begin; loaded here they come in
// on the engine's own preparation thread while the window is built.
struct EspeakLibrary {
#define ORLAVO_ESPEAK_MEMBER(name, symbol) decltype(&symbol) name = nullptr;
  ORLAVO_ESPEAK_FUNCTIONS(ORLAVO_ESPEAK_MEMBER)
#undef ORLAVO_ESPEAK_MEMBER

  // Loaded once, on the first call from any thread; nullptr when the library or one of its
  // functions is missing, and then `error` says why.
  static const EspeakLibrary *get(QString *error = nullptr);
};

} // namespace orlavo
