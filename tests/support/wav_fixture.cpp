/*
 * Builds WAV files byte by byte for tests and writes them into scratch folders. byte_writer
 * appends four-character tags and numbers in little- or big-endian order to a vector; put_format
 * writes the fmt chunk body, and make_wav_bytes wraps it and the data in a RIFF or RIFX header.
 * The other helpers make a sample pattern, splice an extra chunk before the data, write files and
 * build an RF64 file larger than physical memory. Failing to make a scratch folder or a test WAV
 * prints the error and ends the process.
 */
#include "tests/support/wav_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Writes into the vector it refers to; number emits the low bytes of value, least significant
// first unless big_endian, so u16(0x1234) gives 34 12 or 12 34.
struct byte_writer {
  std::vector<std::uint8_t>& out;
  bool big_endian;

  void tag(const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
  }
  void number(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (big_endian ? bytes - 1 - i : i);
      out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }
  void u16(std::uint32_t value) { number(value, 2); }
  void u32(std::uint64_t value) { number(value, 4); }
  void u64(std::uint64_t value) { number(value, 8); }
};

constexpr std::uint32_t extensible_tag = 0xFFFE;

// The fmt chunk's body: 16 bytes, or 40 with the extensible part.
void put_format(byte_writer& out, const wav_description& format) {
  // Bytes per frame, with the sample width rounded up to whole bytes: 2 channels of 16 bits give
  // 4, 1 channel of 24 bits gives 3.
  const std::uint32_t block_align = format.channels * ((format.bits_per_sample + 7) / 8);
  out.u16(format.extensible ? extensible_tag : format.format_tag);
  out.u16(format.channels);
  out.u32(format.sample_rate);
  // The byte rate is multiplied in 64 bits before narrowing: 96000 × 4 = 384000.
  out.u32(static_cast<std::uint32_t>(std::uint64_t{format.sample_rate} * block_align));
  out.u16(block_align);
  out.u16(format.bits_per_sample);
  if (!format.extensible) return;
  out.u16(22);  // the size of what follows
  out.u16(format.bits_per_sample);
  out.u32(format.channels == 2 ? 3 : 4);  // front left and right, or front centre
  // The sub-format GUID: the format tag, then the fixed rest of the WAVE
  // GUIDs. Its first three fields are numbers, in the file's byte order.
  out.u32(format.format_tag);
  out.u16(0x0000);
  out.u16(0x0010);
  const std::uint8_t guid_tail[8] = {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  out.out.insert(out.out.end(), guid_tail, guid_tail + 8);
}

// A fixture that cannot be made ends the run: a test that went on would
// read or write somewhere else (a failed mkdtemp leaves the path empty,
// and every file of the folder would land in "/").
[[noreturn]] void fixture_failed(const std::string& what, int error) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(error));
  std::exit(1);
}

}  // namespace

std::vector<std::uint8_t> make_wav_bytes(const wav_description& format,
                                         const std::vector<std::uint8_t>& data) {
  const std::uint32_t format_size = format.extensible ? 40 : 16;
  std::vector<std::uint8_t> bytes;
  byte_writer out{bytes, format.big_endian};
  out.tag(format.big_endian ? "RIFX" : "RIFF");
  // The RIFF size counts everything after its own field: 4 for WAVE, 8 plus the fmt body, 8 plus
  // the data; 20 bytes of data with a 16-byte fmt body give 56.
  out.u32(4 + 8 + format_size + 8 + data.size());
  out.tag("WAVE");
  out.tag("fmt ");
  out.u32(format_size);
  put_format(out, format);
  out.tag("data");
  out.u32(data.size());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::vector<std::uint8_t> make_wav(const wav_description& format,
                                   const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> data;
  data.reserve(samples.size() * 2);
  byte_writer out{data, format.big_endian};
  // Each sample's two's-complement bit pattern, in the file's byte order.
  for (std::int16_t s : samples) out.u16(static_cast<std::uint16_t>(s));
  return make_wav_bytes(format, data);
}

std::vector<std::int16_t> tone(int frames, int channels) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A fixed pattern, not a sinusoid: the unsigned remainder minus 10000 wraps below zero and the
    // narrowing keeps its low 16 bits, giving values from −10000 to 9999, starting −10000, −2081.
    samples[i] = static_cast<std::int16_t>((i * 7919) % 20000 - 10000);
  }
  return samples;
}

std::vector<std::uint8_t> pcm16(int channels, std::uint32_t rate, int frames) {
  wav_description format;
  format.channels = static_cast<std::uint32_t>(channels);
  format.sample_rate = rate;
  return make_wav(format, tone(frames, channels));
}

void overwrite_u32_le(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> with_chunk_before_data(std::vector<std::uint8_t> wave,
                                                 const std::vector<std::uint8_t>& chunk) {
  const bool big_endian = wave[3] == 'X';  // "RIFX"
  auto number_at = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= std::uint32_t{wave[at + i]} << (8 * (big_endian ? 3 - i : i));
    }
    return value;
  };
  // "RIFF", its size, "WAVE", "fmt ", its size, its body; then "data".
  const std::size_t data_chunk_at = 20 + number_at(16);
  // The chunk goes in as given, so it must carry its own tag and size; the RIFF size is then
  // recomputed as the whole length minus 8.
  wave.insert(wave.begin() + static_cast<std::ptrdiff_t>(data_chunk_at), chunk.begin(),
              chunk.end());
  std::vector<std::uint8_t> riff_size;
  byte_writer{riff_size, big_endian}.u32(wave.size() - 8);
  std::copy(riff_size.begin(), riff_size.end(), wave.begin() + 4);
  return wave;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty vector skips fwrite; a failed open, a short write or a failed close all return false.
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool write_file_beyond_memory(const std::string& path) {
  const std::uint64_t memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t data_bytes = 2 * memory;
  wav_description format;
  format.sample_rate = 8000;
  std::vector<std::uint8_t> header;
  byte_writer out{header, false};
  out.tag("RF64");
  out.u32(UINT32_MAX);  // the sizes are in ds64
  out.tag("WAVE");
  out.tag("ds64");
  out.u32(28);
  const std::size_t riff_size_at = header.size();
  out.u64(0);  // filled in below
  out.u64(data_bytes);
  out.u64(data_bytes / 2);  // frames
  out.u32(0);               // no table
  out.tag("fmt ");
  out.u32(16);
  put_format(out, format);
  out.tag("data");
  out.u32(UINT32_MAX);
  // The header is 80 bytes (12 of RF64 header, 36 of ds64, 24 of fmt, 8 of data header), so the
  // RIFF size stored little-endian at byte 20 is 72 + data_bytes.
  const std::uint64_t riff_bytes = header.size() - 8 + data_bytes;
  for (int i = 0; i < 8; ++i) {
    header[riff_size_at + i] = static_cast<std::uint8_t>(riff_bytes >> (8 * i));
  }
  // The header alone, then the file stretched over the data without writing it.
  return write_file(path, header) &&
         truncate(path.c_str(), static_cast<off_t>(header.size() + data_bytes)) == 0;
}

scratch_directory::scratch_directory() {
  const char* tmpdir = std::getenv("TMPDIR");
  // TMPDIR when set and non-empty, else /tmp; mkdtemp replaces the six X characters in place.
  const std::string parent = tmpdir != nullptr && tmpdir[0] != '\0' ? tmpdir : "/tmp";
  std::string pattern = parent + "/viewer_test.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    fixture_failed("cannot make a scratch folder in " + parent, errno);
  }
  path = pattern;
}

scratch_directory::~scratch_directory() {
  std::error_code ignored;
  // Errors go into the error_code, so the destructor does not throw.
  std::filesystem::remove_all(path, ignored);
}

std::string write_test_wav(const scratch_directory& dir, const std::string& name, int channels,
                           int sample_rate, const std::vector<std::int16_t>& samples) {
  wav_description format;
  format.channels = static_cast<std::uint32_t>(channels);
  format.sample_rate = static_cast<std::uint32_t>(sample_rate);
  const std::string path = dir.file(name);
  // Cleared first so a failure that sets no errno is reported as EIO.
  errno = 0;
  if (!write_file(path, make_wav(format, samples))) {
    fixture_failed("cannot write " + path, errno != 0 ? errno : EIO);
  }
  return path;
}
