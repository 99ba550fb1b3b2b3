// Writes WAVE files for tests, well-formed or deliberately broken: the one
// writer the tests and benchmarks lay their files out with, built whole in
// memory. Only the start-up benchmark writes its own, streaming its 691 MB
// one-hour file to disk a second at a time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The header: "RIFF" (or "RIFX"), a "fmt " chunk, then the data chunk.
// Values are written as given, so a rate of 0x80000000 or 0 channels can be
// laid out.
struct wav_description {
  std::uint32_t channels = 1;
  std::uint32_t sample_rate = 44100;
  std::uint32_t bits_per_sample = 16;
  std::uint32_t format_tag = 1;  // 1 PCM, 3 float, 6 A-law
  bool big_endian = false;       // "RIFX": every number and sample big-endian
  // A "fmt " chunk of 40 bytes, format tag 0xFFFE, with format_tag as the
  // sub-format and the speaker positions of one or two channels.
  bool extensible = false;
};

// Interleaved 16-bit samples, in the description's byte order.
std::vector<std::uint8_t> make_wav(const wav_description& format,
                                   const std::vector<std::int16_t>& samples);
// Any bytes as the data chunk (for other sample formats).
std::vector<std::uint8_t> make_wav_bytes(const wav_description& format,
                                         const std::vector<std::uint8_t>& data);

// Interleaved 16-bit samples of a fixed pattern, frames x channels of them.
std::vector<std::int16_t> tone(int frames, int channels);

// Little-endian 16-bit PCM of the tone.
std::vector<std::uint8_t> pcm16(int channels, std::uint32_t rate, int frames);

// Damage done after writing: a little-endian number written over the four
// bytes at `at`.
void overwrite_u32_le(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

// A file made by make_wav (any byte order, plain or extensible) with `chunk`
// (its id, its size in the file's byte order, and its body) spliced in
// between "fmt " and "data", and the RIFF size mended.
std::vector<std::uint8_t> with_chunk_before_data(std::vector<std::uint8_t> wave,
                                                 const std::vector<std::uint8_t>& chunk);

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A sparse RF64 file at path whose 16-bit mono 8000 Hz data is twice this
// machine's memory, taking no disk space; false when it cannot be written,
// with errno EFBIG when the file system cannot hold a file that large.
bool write_file_beyond_memory(const std::string& path);

// A folder of its own under TMPDIR (or /tmp), removed with everything in it
// when it goes. One that cannot be made ends the process with exit code 1
// and a line naming the folder and the reason.
struct scratch_directory {
  scratch_directory();
  ~scratch_directory();
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Writes a mono or stereo 16-bit file into dir and returns its path; a file
// that cannot be written ends the process as above.
std::string write_test_wav(const scratch_directory& dir, const std::string& name, int channels,
                           int sample_rate, const std::vector<std::int16_t>& samples);
