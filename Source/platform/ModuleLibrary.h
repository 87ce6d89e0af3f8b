#pragma once

#include "base/Result.h"

#include <QFunctionPointer>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace orlavo {

// The program's modules: libraries of their own, loaded when a feature is first used, so
// that the large libraries behind them (Qt Multimedia, Qt Network, Qt Help and what those
// pull in) stay out of the program's start-up.
namespace modules {

inline constexpr char kAudioDevice[] = "orlavo_audio_device.so";
inline constexpr char kNetwork[] = "orlavo_network.so";
inline constexpr char kHelpEngine[] = "orlavo_help_engine.so";

// Where a module is looked for, in order: the file the environment variable names (then
// only there), beside the program, in the installed program's module folder, and in the
// build tree (for the tests and benchmarks that run from their own folders).
QStringList searchPaths(const QString &fileName, const char *variable);

// Loads a module and resolves its entry points, in the order given. Loading a module that
// is loaded already only counts it once more, so a caller may load it at every use. The
// error names each place tried and why it failed there.
Result<QList<QFunctionPointer>> load(const QString &fileName, const char *variable,
                                     std::initializer_list<const char *> entryPoints);

} // namespace modules
} // namespace orlavo
