#include "platform/sample_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

// Buffers from this size up are mapped with huge pages where the system
// offers them: faulting in a long file's memory 4 KiB at a time costs more
// than reading it.
constexpr std::size_t huge_page_threshold = std::size_t{4} << 20;

}  // namespace

sample_memory allocate_sample_memory(std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  if (bytes >= huge_page_threshold) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) {
      // Only a hint: without huge pages the mapping works all the same.
      madvise(memory, bytes, MADV_HUGEPAGE);
      return {static_cast<std::int16_t*>(memory), bytes};
    }
  }
#endif
  return {static_cast<std::int16_t*>(std::malloc(bytes)), 0};
}

void free_sample_memory(sample_memory memory) {
  if (memory.mapped_bytes != 0) {
    munmap(memory.data, memory.mapped_bytes);
  } else {
    std::free(memory.data);
  }
}
