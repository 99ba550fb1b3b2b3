// Writes WAVE files for tests, well-formed or deliberately broken.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A canonical PCM WAVE file: 44-byte header, then the data chunk.
struct wav_description {
  int channels = 1;
  int sample_rate = 44100;
  int bits_per_sample = 16;
  int format_tag = 1;  // 1 PCM, 3 float, 6 A-law, 0xFFFE extensible
};

// Interleaved 16-bit samples.
std::vector<std::uint8_t> make_wav(const wav_description& format,
                                   const std::vector<std::int16_t>& samples);
// Any bytes as the data chunk (for other sample formats).
std::vector<std::uint8_t> make_wav_bytes(const wav_description& format,
                                         const std::vector<std::uint8_t>& data);

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A directory under TMPDIR, removed with everything in it when it goes.
struct scratch_directory {
  scratch_directory();
  ~scratch_directory();
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Writes a mono or stereo 16-bit file into dir and returns its path.
std::string write_test_wav(const scratch_directory& dir, const std::string& name, int channels,
                           int sample_rate, const std::vector<std::int16_t>& samples);
