// The column loop allocates nothing: every viewer, mono and stereo, makes
// no allocation between its first column and its last present, by operator
// new, by the C allocator or by mapping memory.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/viewer_list.h"

namespace {
constinit std::atomic<long> allocations{0};
}

// glibc lets a program replace its allocator; these count every call and
// hand it on to glibc's own, so the memory stays glibc's whoever frees it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  ++allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  ++allocations;
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  ++allocations;
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  ++allocations;
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  ++allocations;
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }

// Memory mapped by the program's own code (glibc's allocator maps through
// an internal call that this does not see).
void* mmap(void* address, std::size_t length, int protection, int flags, int fd, off_t offset) {
  ++allocations;
  return reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, fd, offset));
}
}

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Allocation counts seen at each present, recorded from the key test that
// follows it (the loop's own code runs between two of these).
std::vector<long>* seen = nullptr;

int record_allocations(int, int presents, long polls, void*) {
  if (polls == 1 && seen->size() < static_cast<std::size_t>(presents)) {
    seen->resize(presents, allocations.load());
  }
  return 0;
}

viewer_main_routine current = nullptr;

int recording_main() {
  headless_set_key_source(record_allocations, nullptr);
  return current();
}

TEST(ColumnLoop, AllocatesNothing) {
  scratch_directory dir;
  for (int channels : {1, 2}) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(24000) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.07 * static_cast<double>(i)));
    }
    const std::string file = write_test_wav(dir, "loop.wav", channels, 16000, samples);
    for (const viewer_entry& viewer : viewer_list) {
      std::vector<long> counts;
      counts.reserve(4096);  // recording must not allocate either
      seen = &counts;
      current = viewer.main_routine;
      const snapshot_result result = run_snapshot(recording_main, file.c_str(), {});
      ASSERT_EQ(result.exit_code, 0) << viewer.name;
      ASSERT_GT(counts.size(), 100u) << viewer.name;
      // counts[1] follows the first column's present; the last, the loop's end.
      EXPECT_EQ(counts.back(), counts[1])
          << viewer.name << " with " << channels << " channels allocated "
          << counts.back() - counts[1] << " times in its column loop";
    }
  }
}

}  // namespace
