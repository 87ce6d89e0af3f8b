// The readers that need Qt's GUI library, linked only into the extractor (and the
// tests), so that the converter itself loads no more than Qt Core and Network.
#include "ConvF.h"

#include "documents/RtfDocument.h"
#include "documents/RtfReader.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace orlavo::convf {

QString htmlText(const QByteArray &html) {
  QStringDecoder decoder(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  const QString source = decoder.decode(html);
  QTextDocument doc;
  doc.setHtml(source);
  return tidy(doc.toPlainText());
}

QString rtfText(const QByteArray &rtf) {
  return tidy(readRtf(rtf).plainText());
}

MarkupReaders markupReaders() {
  return {&htmlText, &rtfText};
}

} // namespace orlavo::convf
