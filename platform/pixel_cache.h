// Released pixel buffers kept for the next run: tests and the fuzzer start
// many runs of the same one or two window sizes in one process, and clearing
// earlier memory is far cheaper than faulting fresh pages in.
#pragma once
#include <cstddef>
#include <cstdint>

struct pixel_cache {
  std::uint32_t* buffers[2] = {nullptr, nullptr};
  std::size_t counts[2] = {0, 0};
  ~pixel_cache();
};

// A buffer of count black pixels, from the cache or newly allocated; null
// when memory runs out.
std::uint32_t* take_black_pixels(pixel_cache& cache, std::size_t count);

// Keeps a buffer for reuse (null is ignored); the oldest kept one goes.
void give_back_pixels(pixel_cache& cache, std::uint32_t* pixels, std::size_t count);
