#include "base/HeapWarmUp.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// The system allocator grows a heap; a sanitizer's allocator has none of its own.
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(__SANITIZE_ADDRESS__)
#define ORLAVO_HEAP_WARM_UP 1
#endif

namespace orlavo {

#if defined(ORLAVO_HEAP_WARM_UP)
namespace {

std::uintptr_t programBreak() {
  return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

std::uintptr_t pageSize() {
  return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
}

// Through a volatile pointer: the compiler may otherwise drop an allocation freed unused.
void allocateAndFree(std::size_t bytes) {
  void *volatile block = std::malloc(bytes);
  std::free(block);
}

void makePresent(std::uintptr_t begin, std::uintptr_t end) {
  // Present and writable with their contents untouched: safe while the main thread
  // writes to the same pages. A virtual machine may still trap on the first access to
  // each; a read from here takes that trap instead of the main thread. In steps, from
  // the end the main thread allocates from first, so that the memory map is never held
  // for long: the main thread maps libraries meanwhile.
  const std::uintptr_t page = pageSize();
  const std::uintptr_t step = 32 * page;
  for (std::uintptr_t at = begin; at < end; at += step) {
    const std::uintptr_t stop = std::min(end, at + step);
    if (madvise(reinterpret_cast<void *>(at), stop - at, MADV_POPULATE_WRITE) != 0)
      return;
    for (std::uintptr_t p = at; p < stop; p += page)
      (void)__atomic_load_n(reinterpret_cast<const unsigned char *>(p), __ATOMIC_RELAXED);
  }
}

} // namespace

HeapWarmUp::HeapWarmUp(std::size_t bytes) {
  // A freed block that had a mapping of its own raises the allocator's limit for such
  // blocks to its size, and the limit for giving the heap's free top back to twice that.
  allocateAndFree(bytes);
  // Below that limit a block comes from the heap, which grows to hold it; freed, it stays
  // as the heap's free top.
  const std::uintptr_t before = programBreak();
  allocateAndFree(bytes - bytes / 8);
  const std::uintptr_t page = pageSize();
  const std::uintptr_t begin = (before + page - 1) & ~(page - 1);
  const std::uintptr_t end = programBreak() & ~(page - 1);
  if (end <= begin)
    return;
  m_begin = reinterpret_cast<const void *>(begin);
  m_size = end - begin;
  m_thread = std::thread(makePresent, begin, end);
}
#else
HeapWarmUp::HeapWarmUp(std::size_t) {}
#endif

HeapWarmUp::~HeapWarmUp() {
  if (m_thread.joinable())
    m_thread.join();
}

} // namespace orlavo
