// The document converter the editor starts: "conv_f /f SOURCE /t TARGET /h ID" writes
// the plain text of SOURCE as UTF-8 into TARGET and reports the outcome to the editor,
// also when what read the document crashed or hung. PDF and Word files are read by an
// outside program, already a process of its own; the kinds our own code parses go to
// the extractor beside this program, so that a document that breaks the parser still
// ends with a report.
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
  using namespace orlavo::convf;
  const orlavo::Status done = readByOutsideTool(detectFileKind(request.value().source))
                                  ? convert(request.value())
                                  : convertInHelper(request.value(), QCoreApplication::applicationDirPath() +
                                                                         QStringLiteral("/doc2txt"));
  if (!done)
    std::fprintf(stderr, "conv_f: %s\n", qPrintable(done.errorMessage()));
  orlavo::convf::signalCompletion(request.value().handle, done.ok());
  return done ? 0 : 1;
}
