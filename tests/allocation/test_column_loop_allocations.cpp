// The column loop allocates nothing: every viewer, mono and stereo, makes
// no allocation between its first column and its last present.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/viewer_list.h"
#include "viewers/common/viewer_frame.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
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
