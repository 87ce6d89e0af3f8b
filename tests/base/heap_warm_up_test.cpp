#include "base/HeapWarmUp.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orlavo {
namespace {

// Each test runs in a process of its own: the heap here is the one a program starts with.
TEST(HeapWarmUpTest, TheHeapAheadIsPresentKeepsWhatWasWrittenAndServesLargeBlocks) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator has no heap to grow";
#endif
  constexpr std::size_t kBytes = 4 << 20;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  std::uintptr_t begin = 0;
  std::size_t size = 0;
  std::vector<unsigned char *> written;
  {
    const HeapWarmUp warmUp(kBytes);
    begin = reinterpret_cast<std::uintptr_t>(warmUp.begin());
    size = warmUp.size();
    ASSERT_GE(size, kBytes / 2);
    // The main thread goes on allocating and writing while the pages are made present.
    for (int i = 0; i < 2000; ++i) {
      auto *block = static_cast<unsigned char *>(std::malloc(512));
      std::memset(block, i % 251, 512);
      written.push_back(block);
    }
  }

  std::vector<unsigned char> resident((size + page - 1) / page);
  ASSERT_EQ(mincore(reinterpret_cast<void *>(begin), size, resident.data()), 0);
  std::size_t absent = 0;
  for (unsigned char r : resident)
    absent += (r & 1) ? 0 : 1;
  EXPECT_EQ(absent, 0u) << "of " << resident.size() << " pages";

  for (int i = 0; i < int(written.size()); ++i) {
    for (int b = 0; b < 512; ++b)
      ASSERT_EQ(written[i][b], i % 251) << "block " << i << ", byte " << b;
    std::free(written[i]);
  }

  // A block well above the allocator's usual limit for heap blocks lies in the stretch
  // made ready, not in a mapping of its own.
  void *volatile large = std::malloc(kBytes / 4);
  const auto at = reinterpret_cast<std::uintptr_t>(large);
  EXPECT_GE(at + kBytes / 4, begin);
  EXPECT_LE(at + kBytes / 4, begin + size);
  std::free(large);
}

} // namespace
} // namespace orlavo
