// Memory for sample buffers, which can be hundreds of megabytes.
#pragma once
#include <cstddef>
#include <cstdint>

struct sample_memory {
  std::int16_t* data;        // null when there was no memory
  std::size_t mapped_bytes;  // nonzero: data was mapped, not allocated
};

sample_memory allocate_sample_memory(std::size_t bytes);
void free_sample_memory(sample_memory memory);
