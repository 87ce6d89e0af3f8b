#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace orlavo {

// "orlavo --export IN OUT [--voice NAME] [--rate N] [--pitch N]": the document IN spoken
// into OUT (WAV, MP3 or WMA by OUT's extension) without a window, as fast as the engine
// speaks.
struct ExportRequest {
  QString input;
  QString output;
  QString voice;            // empty: the first voice
  int rate = 0;             // -10 ... 10
  std::optional<int> pitch; // -10 ... 10; none: the voice's own pitch
};

struct ExportArguments {
  bool isExport = false; // the arguments ask for an export at all
  std::optional<ExportRequest> request;
  QString error; // why the arguments are not usable
};

// The arguments without the program name.
ExportArguments parseExportArguments(const QStringList &args);
QString exportUsage();
// The arguments that export a piece of the request's text, held in pieceFile, to "-".
QStringList pieceExportArguments(const ExportRequest &request, const QString &pieceFile);

namespace export_status {
inline constexpr int Ok = 0;
inline constexpr int Usage = 2;
inline constexpr int NoDocument = 3;  // cannot be read, or holds no text
inline constexpr int NoVoice = 4;     // no engine, or no voice of that name
inline constexpr int WriteFailed = 5; // the file cannot be written or encoded
} // namespace export_status

// Runs the export; messages go to errors, and a progress line too when progressToTerminal.
// The exit status above. A failed export leaves no output file. With workerProgram (this
// program), an MP3 of a long text is made in pieces at once, each spoken by an export of
// its own to "-" and encoded on a core of its own. The output "-" is the raw sound
// (22.05 kHz, 16 bit, mono) on standard output.
int runExport(const ExportRequest &request, const QString &programFolder, std::FILE *errors,
              bool progressToTerminal, const QString &workerProgram = {});

} // namespace orlavo
