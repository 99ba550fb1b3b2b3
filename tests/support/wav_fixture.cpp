#include "tests/support/wav_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void put_u16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_u16(out, value & 0xFFFF);
  put_u16(out, value >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> make_wav_bytes(const wav_description& format,
                                         const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  const unsigned block_align = format.channels * ((format.bits_per_sample + 7) / 8);
  put_tag(out, "RIFF");
  put_u32(out, static_cast<std::uint32_t>(36 + data.size()));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, format.format_tag);
  put_u16(out, format.channels);
  put_u32(out, format.sample_rate);
  put_u32(out, format.sample_rate * block_align);
  put_u16(out, block_align);
  put_u16(out, format.bits_per_sample);
  put_tag(out, "data");
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> make_wav(const wav_description& format,
                                   const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> data;
  data.reserve(samples.size() * 2);
  for (std::int16_t s : samples) put_u16(data, static_cast<std::uint16_t>(s));
  return make_wav_bytes(format, data);
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

scratch_directory::scratch_directory() {
  std::string pattern =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/viewer_test.XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

scratch_directory::~scratch_directory() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string write_test_wav(const scratch_directory& dir, const std::string& name, int channels,
                           int sample_rate, const std::vector<std::int16_t>& samples) {
  wav_description format;
  format.channels = channels;
  format.sample_rate = sample_rate;
  const std::string path = dir.file(name);
  write_file(path, make_wav(format, samples));
  return path;
}
