#include "app/ui/ImagePluginWarmUp.h"

#include <QBuffer>
#include <QImageReader>

namespace orlavo {

ImagePluginWarmUp::ImagePluginWarmUp()
    : m_thread([] {
        // A format no plug-in names as its own, with detection on: the reader loads each
        // plug-in to ask whether it reads it (the toolkit moves them to the main thread).
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader reader(&empty, "png");
        reader.canRead();
      }) {}

ImagePluginWarmUp::~ImagePluginWarmUp() {
  if (m_thread.joinable())
    m_thread.join();
}

} // namespace orlavo
