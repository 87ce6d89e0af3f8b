// The converter's text extractor: "doc2txt SOURCE TARGET" writes the plain text of
// SOURCE as UTF-8 into TARGET. conv_f runs it in a process of its own.
#include "ConvF.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
  // Reading HTML needs Qt's text layout, which needs a GUI application, never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: doc2txt SOURCE TARGET\n");
    return 2;
  }
  const orlavo::Status done = orlavo::convf::convert({arguments[1], arguments[2], {}});
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  return done ? 0 : 1;
}
