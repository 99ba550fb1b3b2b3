// Files for the hostile-file table: WAVE files laid out by hand in either
// byte order (any header value, however wrong), files written by libsndfile
// in any container and encoding it can write, and ways of cutting them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A canonical header: "fmt " of 16 bytes, then the data chunk. Values are
// written as given, so a rate of 0x80000000 or 0 channels can be laid out.
struct wave_layout {
  bool big_endian = false;  // "RIFX" instead of "RIFF"
  std::uint32_t channels = 1;
  std::uint32_t sample_rate = 8000;
  std::uint32_t bits_per_sample = 16;
  std::uint32_t format_tag = 1;
};

// Interleaved 16-bit samples of a tone, frames x channels of them.
std::vector<std::int16_t> tone(int frames, int channels);

// A file of the layout holding `frames` frames of the tone (for 16-bit
// layouts; other layouts get as many bytes of a pattern).
std::vector<std::uint8_t> wave_file(const wave_layout& layout, int frames);

// Little-endian 16-bit PCM.
std::vector<std::uint8_t> pcm16(int channels, std::uint32_t rate, int frames);

// The first `length` bytes.
std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& bytes, std::size_t length);

// The canonical file with its data chunk claiming far more than it holds.
std::vector<std::uint8_t> data_chunk_beyond_the_file();

// A LIST chunk between "fmt " and "data".
std::vector<std::uint8_t> extra_chunk_before_data();

// WAVE_FORMAT_EXTENSIBLE with the PCM sub-format.
std::vector<std::uint8_t> extensible_pcm16(int channels, int rate, int frames);

// A mono 8 kHz tone of 1000 frames as libsndfile writes it in this format;
// empty when libsndfile cannot write it. scratch is a directory to write in.
std::vector<std::uint8_t> written_by_sndfile(int format, const std::string& scratch);

// A sparse RF64 file at path whose 16-bit mono data is twice this machine's
// memory; false when the file system cannot hold it.
bool write_file_beyond_memory(const std::string& path);
