/*
 * Builds byte vectors for the hostile-file table: a truncation, a WAVE file whose sizes overstate
 * its data, one with a LIST chunk before the data, and a tone that libsndfile writes to disk and
 * that is read back, then deleted.
 */
#include "tests/hardening/odd_wave_files.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/wav_fixture.h"

std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& bytes, std::size_t length) {
  // length must not exceed bytes.size().
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length);
}

std::vector<std::uint8_t> data_chunk_beyond_the_file() {
  std::vector<std::uint8_t> bytes = pcm16(1, 8000, 2000);
  overwrite_u32_le(bytes, 40, 0x7FFFFF00);
  // The RIFF size is kept 36 more than the data size, as in a canonical 44-byte header, so that
  // only the data claim is out of range.
  overwrite_u32_le(bytes, 4, 0x7FFFFF24);
  return bytes;
}

std::vector<std::uint8_t> extra_chunk_before_data() {
  // The chunk size of 12 covers INFO, the ISFT tag and its zero size field.
  return with_chunk_before_data(pcm16(1, 8000, 2000), {'L', 'I', 'S', 'T', 12,  0,   0, 0, 'I', 'N',
                                                       'F', 'O', 'I', 'S', 'F', 'T', 0, 0, 0,   0});
}

std::vector<std::uint8_t> written_by_sndfile(int format, const std::string& scratch) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = format;
  const std::string path = scratch + "/container";
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A format libsndfile cannot write gives an empty vector, which the table reports as a failure.
  if (file == nullptr) return {};
  const std::vector<std::int16_t> samples = tone(1000, 1);
  sf_writef_short(file, samples.data(), 1000);
  sf_close(file);
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  bytes.resize(got);
  std::filesystem::remove(path);
  return bytes;
}
