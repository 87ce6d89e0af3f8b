// libFuzzer target for the RTF reader. Besides crashes and sanitizer reports it checks
// that what the reader produced is written and read back to the same RTF.
#include "documents/RtfDocument.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const orlavo::RtfDocument parsed = orlavo::readRtf(bytes);
  QTextDocument doc;
  orlavo::applyRtfDocument(parsed, doc);
  const QByteArray written = orlavo::writeRtf(doc);
  QTextDocument again;
  orlavo::applyRtfDocument(orlavo::readRtf(written), again);
  const QByteArray rewritten = orlavo::writeRtf(again);
  if (rewritten != written) {
    if (qEnvironmentVariableIsSet("ORLAVO_FUZZ_DUMP")) {
      QFile a(QStringLiteral("/tmp/fuzz-written.rtf"));
      a.open(QIODevice::WriteOnly);
      a.write(written);
      QFile b(QStringLiteral("/tmp/fuzz-rewritten.rtf"));
      b.open(QIODevice::WriteOnly);
      b.write(rewritten);
    }
    std::fprintf(stderr, "RTF written by the program does not read back the same\n");
    std::abort();
  }
  return 0;
}
