#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

void put_u16(std::string& bytes, unsigned value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void put_u32(std::string& bytes, std::uint32_t value) {
  put_u16(bytes, value & 0xFFFF);
  put_u16(bytes, value >> 16);
}

void put_u64(std::string& bytes, std::uint64_t value) {
  put_u32(bytes, static_cast<std::uint32_t>(value));
  put_u32(bytes, static_cast<std::uint32_t>(value >> 32));
}

std::string fmt_chunk(int channels, int rate, int bits) {
  std::string bytes = "fmt ";
  put_u32(bytes, 16);
  put_u16(bytes, 1);  // PCM
  put_u16(bytes, channels);
  put_u32(bytes, rate);
  put_u32(bytes, rate * channels * bits / 8);
  put_u16(bytes, channels * bits / 8);
  put_u16(bytes, bits);
  return bytes;
}

// A canonical 44-byte-header PCM WAVE file, written without libsndfile so
// that the loader is checked against bytes laid out by hand. The data chunk
// may claim more bytes than follow.
std::string pcm16_wave(int channels, int rate, const std::vector<std::int16_t>& samples,
                       std::uint32_t claimed_data_bytes = UINT32_MAX) {
  std::string data;
  for (std::int16_t s : samples) put_u16(data, static_cast<std::uint16_t>(s));
  const std::uint32_t data_bytes = claimed_data_bytes == UINT32_MAX
                                       ? static_cast<std::uint32_t>(data.size())
                                       : claimed_data_bytes;
  std::string bytes = "RIFF";
  put_u32(bytes, 36 + data_bytes);
  bytes += "WAVE";
  bytes += fmt_chunk(channels, rate, 16);
  bytes += "data";
  put_u32(bytes, data_bytes);
  return bytes + data;
}

class sound_files : public testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "platform_tests_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }

  void TearDown() override {
    platform_end();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  std::string write_bytes(const std::string& name, const std::string& bytes) const {
    const std::string file = path(name);
    FILE* out = std::fopen(file.c_str(), "wb");
    EXPECT_NE(out, nullptr) << file;
    if (out != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    return file;
  }

  // Any container and encoding libsndfile can write, from 16-bit samples.
  std::string write_with_libsndfile(const std::string& name, int format, int channels, int rate,
                                    const std::vector<std::int16_t>& samples) const {
    const std::string file = path(name);
    SF_INFO info = {};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(out, nullptr) << name << ": " << sf_strerror(nullptr);
    if (out != nullptr) {
      sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
      sf_close(out);
    }
    return file;
  }

  std::string directory;
};

// A chunk spliced in after "fmt ", with the RIFF size mended.
std::string with_chunk_before_data(std::string wave, const std::string& chunk) {
  wave.insert(36, chunk);
  const std::uint32_t riff_size = static_cast<std::uint32_t>(wave.size() - 8);
  for (int i = 0; i < 4; ++i) wave[4 + i] = static_cast<char>(riff_size >> (8 * i));
  return wave;
}

std::vector<std::int16_t> make_long_samples() {
  std::vector<std::int16_t> samples(3'000'000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(i * 2654435761u >> 16);
  }
  return samples;
}
const std::vector<std::int16_t> long_samples = make_long_samples();

const std::vector<std::int16_t> mono_samples = {0, 1, -1, 32767, -32768, 1234, -4321};
const std::vector<std::int16_t> stereo_samples = {100, -100, 32767, -32768, 7, 8, -9, 10};

void expect_loaded(int handle, int channels, int rate, const std::vector<std::int16_t>& samples,
                   const std::string& name) {
  ASSERT_GE(handle, 0) << name << ": " << platform_load_error();
  EXPECT_STREQ(platform_load_error(), "") << name;
  int got_channels = -7, bits = -7, got_rate = -7, is_float = -7;
  ASSERT_EQ(platform_get_sample_buffer_format(handle, &got_channels, &bits, &got_rate, &is_float),
            0)
      << name;
  EXPECT_EQ(got_channels, channels) << name;
  EXPECT_EQ(bits, 16) << name;
  EXPECT_EQ(got_rate, rate) << name;
  EXPECT_EQ(is_float, 0) << name;
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
  ASSERT_EQ(platform_get_sample_count(handle), frames) << name;
  const std::int16_t* data = platform_get_sample_data(handle);
  ASSERT_NE(data, nullptr) << name;
  EXPECT_EQ(std::vector<std::int16_t>(data, data + samples.size()), samples) << name;
}

TEST_F(sound_files, signed_16_bit_wave_files_load_whole) {
  struct accepted_case {
    const char* name;
    std::string file;
    int channels;
    int rate;
    const std::vector<std::int16_t>* samples;
  };
  const std::vector<std::int16_t> none;
  const accepted_case cases[] = {
      {"plain mono", write_bytes("mono.wav", pcm16_wave(1, 8000, mono_samples)), 1, 8000,
       &mono_samples},
      {"plain stereo", write_bytes("stereo.wav", pcm16_wave(2, 44100, stereo_samples)), 2, 44100,
       &stereo_samples},
      {"extensible stereo",
       write_with_libsndfile("wavex.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 48000,
                             stereo_samples),
       2, 48000, &stereo_samples},
      {"RF64 mono",
       write_with_libsndfile("rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 22050, mono_samples),
       1, 22050, &mono_samples},
      {"three channels", write_bytes("three.wav", pcm16_wave(3, 16000, {1, 2, 3, 4, 5, 6})), 3,
       16000, nullptr},
      {"no frames", write_bytes("empty_data.wav", pcm16_wave(1, 8000, none)), 1, 8000, &none},
      {"odd-sized chunk, padded, before the data",
       write_bytes("odd_chunk.wav", with_chunk_before_data(pcm16_wave(2, 8000, stereo_samples),
                                                           std::string("junk\x03\0\0\0abc\0", 12))),
       2, 8000, &stereo_samples},
      {"big-endian RIFX",
       write_with_libsndfile("rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 2, 8000,
                             stereo_samples),
       2, 8000, &stereo_samples},
      {"long enough for a mapped buffer",
       write_bytes("long.wav", pcm16_wave(2, 48000, long_samples)), 2, 48000, &long_samples},
      {"long big-endian RIFX",
       write_with_libsndfile("long_rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 2,
                             48000, long_samples),
       2, 48000, &long_samples},
  };
  const std::vector<std::int16_t> three = {1, 2, 3, 4, 5, 6};
  for (const accepted_case& c : cases) {
    const int handle = platform_load_sample_buffer(c.file.c_str());
    expect_loaded(handle, c.channels, c.rate, c.samples != nullptr ? *c.samples : three, c.name);
  }
}

// A data chunk that claims more than the file holds keeps the whole frames
// that are there.
TEST_F(sound_files, a_file_cut_short_loads_the_frames_it_holds) {
  std::string bytes = pcm16_wave(2, 8000, stereo_samples, 400);
  bytes += '\x55';  // half a sample beyond the last whole frame
  const std::string file = write_bytes("cut.wav", bytes);
  expect_loaded(platform_load_sample_buffer(file.c_str()), 2, 8000, stereo_samples, "cut short");
}

// Files the loader refuses, each with its exact reason, are in the
// hostile-file table (tests/hardening), run through every viewer.

TEST_F(sound_files, an_unreadable_file_names_the_system_error) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string file = write_bytes("locked.wav", pcm16_wave(1, 8000, mono_samples));
  chmod(file.c_str(), 0);
  EXPECT_EQ(platform_load_sample_buffer(file.c_str()), -1);
  EXPECT_STREQ(platform_load_error(), "cannot be opened: Permission denied");
}

// An RF64 file whose data is larger than the machine's memory, kept sparse
// so that it takes no disk space.
TEST_F(sound_files, a_file_larger_than_memory_is_refused) {
  const std::uint64_t memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t data_bytes = 2 * memory;
  std::string header = "RF64";
  put_u32(header, UINT32_MAX);
  header += "WAVE";
  header += "ds64";
  put_u32(header, 28);
  put_u64(header, 0);  // RIFF size, filled in below
  put_u64(header, data_bytes);
  put_u64(header, data_bytes / 2);
  put_u32(header, 0);
  header += fmt_chunk(1, 8000, 16);
  header += "data";
  put_u32(header, UINT32_MAX);
  const std::uint64_t riff_bytes = header.size() - 8 + data_bytes;
  for (int i = 0; i < 8; ++i) header[20 + i] = static_cast<char>(riff_bytes >> (8 * i));
  const std::string file = write_bytes("huge.wav", header);
  if (truncate(file.c_str(), static_cast<off_t>(header.size() + data_bytes)) != 0) {
    GTEST_SKIP() << "the file system cannot hold a sparse file of " << data_bytes << " bytes";
  }
  EXPECT_EQ(platform_load_sample_buffer(file.c_str()), -1);
  EXPECT_STREQ(platform_load_error(), "not enough memory");
}

TEST_F(sound_files, bad_handles_store_nothing) {
  const std::string file = write_bytes("mono.wav", pcm16_wave(1, 8000, mono_samples));
  const int loaded = platform_load_sample_buffer(file.c_str());
  ASSERT_GE(loaded, 0);
  const int missing = platform_load_sample_buffer(path("missing.wav").c_str());
  ASSERT_EQ(missing, -1);
  for (int handle : {missing, loaded + 1, 1000, -2}) {
    int channels = -7, bits = -7, rate = -7, is_float = -7;
    EXPECT_EQ(platform_get_sample_buffer_format(handle, &channels, &bits, &rate, &is_float), -1)
        << "handle " << handle;
    EXPECT_EQ(channels, -7) << "handle " << handle;
    EXPECT_EQ(bits, -7) << "handle " << handle;
    EXPECT_EQ(rate, -7) << "handle " << handle;
    EXPECT_EQ(is_float, -7) << "handle " << handle;
    EXPECT_EQ(platform_get_sample_count(handle), -1) << "handle " << handle;
    EXPECT_EQ(platform_get_sample_data(handle), nullptr) << "handle " << handle;
  }
}

TEST_F(sound_files, several_buffers_live_until_the_platform_ends) {
  const std::string mono = write_bytes("mono.wav", pcm16_wave(1, 8000, mono_samples));
  const std::string stereo = write_bytes("stereo.wav", pcm16_wave(2, 44100, stereo_samples));
  ASSERT_EQ(platform_init(), 0);
  const int first = platform_load_sample_buffer(mono.c_str());
  const int second = platform_load_sample_buffer(stereo.c_str());
  EXPECT_NE(first, second);
  expect_loaded(first, 1, 8000, mono_samples, "first buffer");
  expect_loaded(second, 2, 44100, stereo_samples, "second buffer");

  platform_end();
  EXPECT_EQ(platform_get_sample_count(first), -1) << "released by platform_end";
  EXPECT_EQ(platform_get_sample_data(second), nullptr) << "released by platform_end";

  ASSERT_EQ(platform_init(), 0);
  EXPECT_EQ(platform_load_sample_buffer(stereo.c_str()), 0) << "handles start again after the end";
}

TEST_F(sound_files, a_success_clears_the_previous_reason) {
  const std::string file = write_bytes("mono.wav", pcm16_wave(1, 8000, mono_samples));
  EXPECT_EQ(platform_load_sample_buffer(path("missing.wav").c_str()), -1);
  EXPECT_STREQ(platform_load_error(), "no such file");
  EXPECT_GE(platform_load_sample_buffer(file.c_str()), 0);
  EXPECT_STREQ(platform_load_error(), "");
}

}  // namespace
