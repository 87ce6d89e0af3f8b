// The converter's text extractor: "doc2txt SOURCE TARGET" writes the plain text of
// SOURCE as UTF-8 into TARGET, or the reason of its failure beside TARGET. conv_f runs
// it in a process of its own for every kind but PDF.
#include "ConvF.h"

#include <QGuiApplication>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: doc2txt SOURCE TARGET\n");
    return 2;
  }
  // Ends with conv_f: a converter the editor ends takes its extractor with it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app;
  // HTML and the kinds built on it lay text out with Qt's text document, which needs a
  // GUI application (never a screen); only they pay for starting one.
  if (orlavo::convf::needsTextLayout(orlavo::convf::detectFileKind(argv[1])))
    app = std::make_unique<QGuiApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const orlavo::Status done =
      orlavo::convf::convert(arguments[1], arguments[2], {}, orlavo::convf::markupReaders());
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  return done ? 0 : 1;
}
