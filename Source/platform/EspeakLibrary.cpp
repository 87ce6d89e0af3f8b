#include "platform/EspeakLibrary.h"

#include <QLibrary>

namespace orlavo {

namespace {

struct Loaded {
  EspeakLibrary functions;
  bool complete = false;
  QString error;
};

Loaded load() {
  Loaded result;
  // Never unloaded: the engine calls it until the program ends.
  QLibrary library(QStringLiteral("espeak-ng"), 1);
  if (!library.load()) {
    result.error = library.errorString();
    return result;
  }
  bool complete = true;
  const auto resolve = [&](auto &function, const char *name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
    if (!function && complete) {
      complete = false;
      result.error = library.errorString();
    }
  };
  EspeakLibrary &f = result.functions;
  resolve(f.Info, "espeak_Info");
  resolve(f.ListVoices, "espeak_ListVoices");
  resolve(f.SetSynthCallback, "espeak_SetSynthCallback");
  resolve(f.InitializePath, "espeak_ng_InitializePath");
  resolve(f.Initialize, "espeak_ng_Initialize");
  resolve(f.InitializeOutput, "espeak_ng_InitializeOutput");
  resolve(f.GetSampleRate, "espeak_ng_GetSampleRate");
  resolve(f.PrintStatusCodeMessage, "espeak_ng_PrintStatusCodeMessage");
  resolve(f.ClearErrorContext, "espeak_ng_ClearErrorContext");
  resolve(f.SetVoiceByName, "espeak_ng_SetVoiceByName");
  resolve(f.SetParameter, "espeak_ng_SetParameter");
  resolve(f.Synthesize, "espeak_ng_Synthesize");
  resolve(f.Terminate, "espeak_ng_Terminate");
  result.complete = complete;
  return result;
}

} // namespace

const EspeakLibrary *EspeakLibrary::get(QString *error) {
  static const Loaded loaded = load();
  if (error)
    *error = loaded.error;
  return loaded.complete ? &loaded.functions : nullptr;
}

} // namespace orlavo
