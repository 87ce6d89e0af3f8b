#include "app/ui/ToolkitWarmUp.h"

#include <QBuffer>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace orlavo {

namespace {

void loadImagePlugins() {
  // A format no plug-in names as its own, with detection on: the reader loads each
  // plug-in to ask whether it reads it (the toolkit moves them to the main thread).
  QBuffer empty;
  empty.open(QIODevice::ReadOnly);
  QImageReader reader(&empty, "png");
  reader.canRead();
}

} // namespace

ToolkitWarmUp::ToolkitWarmUp()
    : m_thread([] {
        loadImagePlugins();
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
