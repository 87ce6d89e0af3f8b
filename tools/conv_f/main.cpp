// The document converter the editor starts: "conv_f /f SOURCE /t TARGET /h ID" has the
// extractor beside it write the plain text of SOURCE as UTF-8 into TARGET, and reports
// the outcome to the editor, also when the extractor crashed or hung.
#include "ConvF.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const orlavo::Result<orlavo::convf::Request> request = orlavo::convf::parseArguments(arguments);
  if (!request) {
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(request.errorMessage()));
    return 2;
  }
  const orlavo::Status done = orlavo::convf::convertInHelper(
      request.value(), QCoreApplication::applicationDirPath() + QStringLiteral("/doc2txt"));
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  orlavo::convf::signalCompletion(request.value().handle, done.ok());
  return done ? 0 : 1;
}
