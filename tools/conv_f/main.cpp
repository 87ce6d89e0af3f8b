// The document converter the editor starts: "conv_f /f SOURCE /t TARGET /h ID" writes
// the plain text of SOURCE as UTF-8 into TARGET and reports the outcome to the editor.
#include "ConvF.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
  // Reading HTML needs Qt's text layout, which needs a GUI application, never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const orlavo::Result<orlavo::convf::Request> request = orlavo::convf::parseArguments(arguments);
  if (!request) {
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(request.errorMessage()));
    return 2;
  }
  const orlavo::Status done = orlavo::convf::convert(request.value());
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  orlavo::convf::signalCompletion(request.value().handle, done.ok());
  return done ? 0 : 1;
}
