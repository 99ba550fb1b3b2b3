#include "tests/hardening/odd_wave_files.h"

#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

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

void put_u32_le(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::int16_t> tone(int frames, int channels) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>((i * 7919) % 20000 - 10000);
  }
  return samples;
}

std::vector<std::uint8_t> wave_file(const wave_layout& layout, int frames) {
  const std::uint32_t block_align = layout.channels * ((layout.bits_per_sample + 7) / 8);
  std::vector<std::uint8_t> data;
  byte_writer samples{data, layout.big_endian};
  if (layout.bits_per_sample == 16) {
    for (std::int16_t s : tone(frames, static_cast<int>(layout.channels))) {
      samples.u16(static_cast<std::uint16_t>(s));
    }
  } else {
    data.resize(static_cast<std::size_t>(frames) * block_align);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37);
  }
  std::vector<std::uint8_t> bytes;
  byte_writer out{bytes, layout.big_endian};
  out.tag(layout.big_endian ? "RIFX" : "RIFF");
  out.u32(36 + data.size());
  out.tag("WAVE");
  out.tag("fmt ");
  out.u32(16);
  out.u16(layout.format_tag);
  out.u16(layout.channels);
  out.u32(layout.sample_rate);
  out.u32(static_cast<std::uint32_t>(std::uint64_t{layout.sample_rate} * block_align));
  out.u16(block_align);
  out.u16(layout.bits_per_sample);
  out.tag("data");
  out.u32(data.size());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::vector<std::uint8_t> pcm16(int channels, std::uint32_t rate, int frames) {
  wave_layout layout;
  layout.channels = static_cast<std::uint32_t>(channels);
  layout.sample_rate = rate;
  return wave_file(layout, frames);
}

std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& bytes, std::size_t length) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length);
}

std::vector<std::uint8_t> data_chunk_beyond_the_file() {
  std::vector<std::uint8_t> bytes = pcm16(1, 8000, 2000);
  put_u32_le(bytes, 40, 0x7FFFFF00);
  put_u32_le(bytes, 4, 0x7FFFFF24);
  return bytes;
}

std::vector<std::uint8_t> extra_chunk_before_data() {
  std::vector<std::uint8_t> bytes = pcm16(1, 8000, 2000);
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 12,  0,   0, 0, 'I', 'N',
                               'F', 'O', 'I', 'S', 'F', 'T', 0, 0, 0,   0};
  bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
  put_u32_le(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
  return bytes;
}

std::vector<std::uint8_t> extensible_pcm16(int channels, int rate, int frames) {
  std::vector<std::uint8_t> bytes;
  byte_writer out{bytes, false};
  const std::vector<std::int16_t> samples = tone(frames, channels);
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.tag("RIFF");
  out.u32(4 + 8 + 40 + 8 + data_bytes);
  out.tag("WAVE");
  out.tag("fmt ");
  out.u32(40);
  out.u16(0xFFFE);
  out.u16(channels);
  out.u32(rate);
  out.u32(rate * channels * 2);
  out.u16(channels * 2);
  out.u16(16);
  out.u16(22);
  out.u16(16);
  out.u32(channels == 2 ? 3 : 4);
  const std::uint8_t pcm_guid[16] = {1,    0, 0, 0,    0, 0,    0x10, 0,
                                     0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  bytes.insert(bytes.end(), pcm_guid, pcm_guid + 16);
  out.tag("data");
  out.u32(data_bytes);
  for (std::int16_t s : samples) out.u16(static_cast<std::uint16_t>(s));
  return bytes;
}

std::vector<std::uint8_t> written_by_sndfile(int format, const std::string& scratch) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = format;
  const std::string path = scratch + "/container";
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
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

bool write_file_beyond_memory(const std::string& path) {
  const std::uint64_t memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t data_bytes = 2 * memory;
  std::vector<std::uint8_t> header;
  byte_writer out{header, false};
  out.tag("RF64");
  out.u32(UINT32_MAX);
  out.tag("WAVE");
  out.tag("ds64");
  out.u32(28);
  const std::size_t riff_size_at = header.size();
  out.u64(0);
  out.u64(data_bytes);
  out.u64(data_bytes / 2);
  out.u32(0);
  out.tag("fmt ");
  out.u32(16);
  out.u16(1);
  out.u16(1);
  out.u32(8000);
  out.u32(16000);
  out.u16(2);
  out.u16(16);
  out.tag("data");
  out.u32(UINT32_MAX);
  const std::uint64_t riff_bytes = header.size() - 8 + data_bytes;
  for (int i = 0; i < 8; ++i)
    header[riff_size_at + i] = static_cast<std::uint8_t>(riff_bytes >> (8 * i));

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  if (std::fclose(file) != 0 || !written) return false;
  return truncate(path.c_str(), static_cast<off_t>(header.size() + data_bytes)) == 0;
}
