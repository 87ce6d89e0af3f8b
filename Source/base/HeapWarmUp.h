#pragma once

#include <cstddef>
#include <thread>

namespace orlavo {

// Start-up builds thousands of small objects and the window's picture buffer on the
// main thread; each first write to a fresh page of memory is a page fault, which in a
// virtual machine costs 10-25 us: together a fifth of the time to the first picture.
// This grows the heap ahead by `bytes` and has a thread of its own make those pages
// present (the kernel fills them without changing their contents, then the thread reads
// one byte of each), so the main thread finds them ready.
//
// Blocks of up to `bytes` then come from the heap rather than from mappings of their
// own: the allocator's own rule after such a block has been freed, brought forward.
// Where the allocator or the kernel lacks what this needs, the program starts as before.
// The thread is joined when the object goes.
class HeapWarmUp {
public:
  explicit HeapWarmUp(std::size_t bytes);
  ~HeapWarmUp();
  HeapWarmUp(const HeapWarmUp &) = delete;
  HeapWarmUp &operator=(const HeapWarmUp &) = delete;

  // The stretch of the heap made ready; empty where nothing was done.
  const void *begin() const { return m_begin; }
  std::size_t size() const { return m_size; }

private:
  const void *m_begin = nullptr;
  std::size_t m_size = 0;
  std::thread m_thread;
};

} // namespace orlavo
