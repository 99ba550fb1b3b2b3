/*
 * Hands out zeroed pixel buffers, reusing a cached buffer only when its pixel count matches
 * exactly and otherwise allocating with calloc. At most two buffers are kept: a returned one goes
 * into slot 0, pushing the previous slot 0 into slot 1 and freeing the old slot 1. The destructor
 * frees whatever is still held.
 */
#include "platform/pixel_cache.h"

#include <cstdlib>
#include <cstring>

pixel_cache::~pixel_cache() {
  for (std::uint32_t* buffer : buffers) std::free(buffer);
}

std::uint32_t* take_black_pixels(pixel_cache& cache, std::size_t count) {
  for (int i = 0; i < 2; ++i) {
    // Taking a buffer empties its slot, so the cache never frees memory the caller now owns.
    if (cache.buffers[i] != nullptr && cache.counts[i] == count) {
      std::uint32_t* pixels = cache.buffers[i];
      cache.buffers[i] = nullptr;
      // A reused buffer still holds an old picture; the calloc path below is already zero.
      std::memset(pixels, 0, count * sizeof(std::uint32_t));
      return pixels;
    }
  }
  return static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
}

void give_back_pixels(pixel_cache& cache, std::uint32_t* pixels, std::size_t count) {
  if (pixels == nullptr) return;
  const int slot = cache.buffers[0] == nullptr ? 0 : 1;
  if (slot == 1) {
    std::free(cache.buffers[1]);
    cache.buffers[1] = cache.buffers[0];
    cache.counts[1] = cache.counts[0];
  }
  cache.buffers[0] = pixels;
  cache.counts[0] = count;
}
