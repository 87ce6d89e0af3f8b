/*
 * Loads the eSpeak NG library at run time and fills a table with one function pointer per entry of
 * ORLAVO_ESPEAK_FUNCTIONS. The first call to get() does the loading, and every later call returns
 * the same result.
 */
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
  // Only the first failure's message is kept: if two symbols are missing, error names the first
  // one and complete stays false.
  const auto resolve = [&](auto &function, const char *name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
    if (!function && complete) {
      complete = false;
      result.error = library.errorString();
    }
  };
  EspeakLibrary &f = result.functions;
#define ORLAVO_ESPEAK_RESOLVE(name, symbol) resolve(f.name, #symbol);
  ORLAVO_ESPEAK_FUNCTIONS(ORLAVO_ESPEAK_RESOLVE)
#undef ORLAVO_ESPEAK_RESOLVE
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
