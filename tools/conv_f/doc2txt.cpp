// The converter's text extractor: "doc2txt SOURCE TARGET" writes the plain text of
// SOURCE as UTF-8 into TARGET. conv_f runs it in a process of its own.
#include "ConvF.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// PDF and Word files go through outside tools only; the other kinds lay text out with
// Qt's text document, which needs a GUI application (never a screen). Starting one
// costs more than a small document's whole conversion, so only those kinds pay for it.
bool needsTextLayout(const char *source) {
  QFile f(QString::fromLocal8Bit(source));
  const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
  const orlavo::convf::Kind kind = orlavo::convf::detectKind(f.fileName(), head);
  return kind != orlavo::convf::Kind::Pdf && kind != orlavo::convf::Kind::Doc;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: doc2txt SOURCE TARGET\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app;
  if (needsTextLayout(argv[1]))
    app = std::make_unique<QGuiApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const orlavo::Status done = orlavo::convf::convert({arguments[1], arguments[2], {}});
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  return done ? 0 : 1;
}
