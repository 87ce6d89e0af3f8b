#include "app/ui/ToolkitWarmUp.h"

#include <QBuffer>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace orlavo {

namespace {

void loadIconPlugin() {
  // Asked for by its name, with detection off, the reader loads that one plug-in.
  QBuffer empty;
  empty.open(QIODevice::ReadOnly);
  QImageReader reader(&empty, "ico");
  reader.setAutoDetectImageFormat(false);
  reader.canRead();
}

} // namespace

ToolkitWarmUp::ToolkitWarmUp()
    : m_thread([] {
        loadIconPlugin();
        startPoolThreads();
      }) {}

ToolkitWarmUp::~ToolkitWarmUp() {
  if (m_thread.joinable())
    m_thread.join();
}

void ToolkitWarmUp::startPoolThreads() {
  QThreadPool *pool = QThreadPool::globalInstance();
  const int count = pool->maxThreadCount();
  // An idle thread takes the next task before a new one is made: every task waits until
  // all are running, so the pool has to start one thread per task. The gate is shared
  // with tasks that may outlive this call (a busy pool starts them late).
  struct Gate {
    QSemaphore started;
    QSemaphore open;
  };
  const auto gate = std::make_shared<Gate>();
  for (int i = 0; i < count; ++i)
    pool->start([gate] {
      gate->started.release();
      gate->open.tryAcquire(1, 20);
    });
  gate->started.tryAcquire(count, 100);
  gate->open.release(count);
}

} // namespace orlavo
