/*
 * Tests the platform's sound-file loader. platform_load_sample_buffer turns a WAVE-family file
 * into a handle. platform_get_sample_buffer_format, platform_get_sample_count and
 * platform_get_sample_data read back that handle's channels, 16-bit integer format, frame count
 * and interleaved samples. platform_load_error holds the reason for the latest load. Every fixture
 * test starts from headless_reset and ends with platform_end, and writes its inputs into a scratch
 * directory, either byte by byte with make_wav or through libsndfile. The cases cover accepted
 * layouts, truncated data, unreadable and oversized files, bad handles, and handles released when
 * the platform ends.
 */
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/wav_fixture.h"

namespace {

// Files laid out by the tests' own WAVE writer (make_wav) check the loader
// against bytes that libsndfile did not write; the rest come from libsndfile.
class sound_files : public testing::Test {
 protected:
  // Resetting the headless platform before each test means no handle or error text from an earlier
  // test can leak into this one.
  void SetUp() override { headless_reset(); }
  // Ending the platform releases whatever buffers the test loaded; the handle test below shows
  // handles stop answering after platform_end.
  void TearDown() override { platform_end(); }

  // Names a file inside the fixture's own scratch directory, which lives as long as the fixture.
  std::string path(const std::string& name) const { return directory.file(name); }

  std::string write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string file = path(name);
    // EXPECT rather than ASSERT, so the path is still returned on failure; the later load then
    // fails and reports its own reason.
    EXPECT_TRUE(write_file(file, bytes)) << file;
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
    // With SFM_WRITE, libsndfile takes the channel count, rate and format from info, so these
    // three must be set before opening.
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // Passing nullptr asks libsndfile for the error of the last failed open, which is the only one
    // possible here.
    EXPECT_NE(out, nullptr) << name << ": " << sf_strerror(nullptr);
    if (out != nullptr) {
      // Counts whole frames: the 8 stereo samples give 4 frames, and a sample left over would not
      // be written.
      sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
      // Closing writes the final header sizes, so the file is complete before the loader reads it.
      sf_close(out);
    }
    return file;
  }

  scratch_directory directory;
};

// Builds 3,000,000 samples whose values change from one index to the next, so a shifted or
// repeated block would not match; as stereo this is 1,500,000 frames.
std::vector<std::int16_t> make_long_samples() {
  std::vector<std::int16_t> samples(3'000'000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(i * 2654435761u >> 16);
  }
  return samples;
}
// Built once at start-up and shared by the two long cases.
const std::vector<std::int16_t> long_samples = make_long_samples();

// Includes both 16-bit extremes, so a wrong sign or byte order changes the result.
const std::vector<std::int16_t> mono_samples = {0, 1, -1, 32767, -32768, 1234, -4321};
// Eight values, read as four stereo frames.
const std::vector<std::int16_t> stereo_samples = {100, -100, 32767, -32768, 7, 8, -9, 10};

// Checks one successful load completely: handle, empty reason, format, frame count and every
// interleaved sample.
void expect_loaded(int handle, int channels, int rate, const std::vector<std::int16_t>& samples,
                   const std::string& name) {
  ASSERT_GE(handle, 0) << name << ": " << platform_load_error();
  EXPECT_STREQ(platform_load_error(), "") << name;
  // Each output starts at -7, so a value the call never wrote shows up as a mismatch.
  int got_channels = -7, bits = -7, got_rate = -7, is_float = -7;
  ASSERT_EQ(platform_get_sample_buffer_format(handle, &got_channels, &bits, &got_rate, &is_float),
            0)
      << name;
  EXPECT_EQ(got_channels, channels) << name;
  EXPECT_EQ(bits, 16) << name;
  EXPECT_EQ(got_rate, rate) << name;
  EXPECT_EQ(is_float, 0) << name;
  // Frames are samples per channel: 7 mono samples give 7, 8 stereo samples give 4.
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
  ASSERT_EQ(platform_get_sample_count(handle), frames) << name;
  const std::int16_t* data = platform_get_sample_data(handle);
  ASSERT_NE(data, nullptr) << name;
  // Compares exactly samples.size() interleaved values, channel by channel.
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
  // The empty sample list for the no-frames case.
  const std::vector<std::int16_t> none;
  const accepted_case cases[] = {
      {"plain mono",
       write_bytes("mono.wav", make_wav({.channels = 1, .sample_rate = 8000}, mono_samples)), 1,
       8000, &mono_samples},
      {"plain stereo",
       write_bytes("stereo.wav", make_wav({.channels = 2, .sample_rate = 44100}, stereo_samples)),
       2, 44100, &stereo_samples},
      {"extensible stereo",
       write_with_libsndfile("wavex.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 48000,
                             stereo_samples),
       2, 48000, &stereo_samples},
      {"RF64 mono",
       write_with_libsndfile("rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 22050, mono_samples),
       1, 22050, &mono_samples},
      {"three channels",
       write_bytes("three.wav",
                   make_wav({.channels = 3, .sample_rate = 16000}, {1, 2, 3, 4, 5, 6})),
       3, 16000, nullptr},
      {"no frames",
       write_bytes("empty_data.wav", make_wav({.channels = 1, .sample_rate = 8000}, none)), 1, 8000,
       &none},
      {"odd-sized chunk, padded, before the data",
       write_bytes(
           "odd_chunk.wav",
           with_chunk_before_data(make_wav({.channels = 2, .sample_rate = 8000}, stereo_samples),
                                  {'j', 'u', 'n', 'k', 3, 0, 0, 0, 'a', 'b', 'c', 0})),
       2, 8000, &stereo_samples},
      {"chunk before the data of a big-endian extensible file",
       write_bytes(
           "rifx_chunk.wav",
           with_chunk_before_data(
               make_wav(
                   {.channels = 2, .sample_rate = 8000, .big_endian = true, .extensible = true},
                   stereo_samples),
               {'j', 'u', 'n', 'k', 0, 0, 0, 4, 'a', 'b', 'c', 'd'})),
       2, 8000, &stereo_samples},
      {"big-endian RIFX",
       write_with_libsndfile("rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 2, 8000,
                             stereo_samples),
       2, 8000, &stereo_samples},
      {"long enough for a mapped buffer",
       write_bytes("long.wav", make_wav({.channels = 2, .sample_rate = 48000}, long_samples)), 2,
       48000, &long_samples},
      {"long big-endian RIFX",
       write_with_libsndfile("long_rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 2,
                             48000, long_samples),
       2, 48000, &long_samples},
  };
  // Same values as the three-channel file was written with.
  const std::vector<std::int16_t> three = {1, 2, 3, 4, 5, 6};
  for (const accepted_case& c : cases) {
    const int handle = platform_load_sample_buffer(c.file.c_str());
    expect_loaded(handle, c.channels, c.rate, c.samples != nullptr ? *c.samples : three, c.name);
  }
}

// A data chunk that claims more than the file holds keeps the whole frames
// that are there.
TEST_F(sound_files, a_file_cut_short_loads_the_frames_it_holds) {
  std::vector<std::uint8_t> bytes = make_wav({.channels = 2, .sample_rate = 8000}, stereo_samples);
  overwrite_u32_le(bytes, 40, 400);  // the data chunk's size
  // Sets the RIFF size at byte 4 to agree with the inflated data size, so only the data chunk
  // overstates what the file holds.
  overwrite_u32_le(bytes, 4, 36 + 400);
  bytes.push_back(0x55);  // half a sample beyond the last whole frame
  const std::string file = write_bytes("cut.wav", bytes);
  // The 16 real data bytes plus one stray byte hold four whole 4-byte stereo frames, so exactly
  // the original samples must come back.
  expect_loaded(platform_load_sample_buffer(file.c_str()), 2, 8000, stereo_samples, "cut short");
}

// Files the loader refuses, each with its exact reason, are in the
// hostile-file table (tests/hardening), run through every viewer.

TEST_F(sound_files, an_unreadable_file_names_the_system_error) {
  // Root ignores file permissions, so the refusal could not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string file =
      write_bytes("locked.wav", make_wav({.channels = 1, .sample_rate = 8000}, mono_samples));
  // Mode 0 removes every permission bit, so opening for reading fails.
  chmod(file.c_str(), 0);
  EXPECT_EQ(platform_load_sample_buffer(file.c_str()), -1);
  // The reason joins a fixed prefix to the system's message for the failed open.
  EXPECT_STREQ(platform_load_error(), "cannot be opened: Permission denied");
}

// An RF64 file whose data is larger than the machine's memory, kept sparse
// so that it takes no disk space.
TEST_F(sound_files, a_file_larger_than_memory_is_refused) {
  const std::string file = path("huge.wav");
  // Cleared so that errno after a failed write comes from that write.
  errno = 0;
  if (!write_file_beyond_memory(file)) {
    // EFBIG means the file system's own size limit stops the file, which is no fault of the
    // loader.
    if (errno == EFBIG) GTEST_SKIP() << "the file system cannot hold a file larger than memory";
    FAIL() << "cannot write " << file << ": " << std::strerror(errno);
  }
  EXPECT_EQ(platform_load_sample_buffer(file.c_str()), -1);
  EXPECT_STREQ(platform_load_error(), "not enough memory");
}

TEST_F(sound_files, bad_handles_store_nothing) {
  const std::string file =
      write_bytes("mono.wav", make_wav({.channels = 1, .sample_rate = 8000}, mono_samples));
  const int loaded = platform_load_sample_buffer(file.c_str());
  ASSERT_GE(loaded, 0);
  const int missing = platform_load_sample_buffer(path("missing.wav").c_str());
  ASSERT_EQ(missing, -1);
  // The failed load's -1, an unused neighbour of the one real handle, a large number and a
  // negative one.
  for (int handle : {missing, loaded + 1, 1000, -2}) {
    int channels = -7, bits = -7, rate = -7, is_float = -7;
    EXPECT_EQ(platform_get_sample_buffer_format(handle, &channels, &bits, &rate, &is_float), -1)
        << "handle " << handle;
    // All four outputs keep -7, so a failing call stores nothing.
    EXPECT_EQ(channels, -7) << "handle " << handle;
    EXPECT_EQ(bits, -7) << "handle " << handle;
    EXPECT_EQ(rate, -7) << "handle " << handle;
    EXPECT_EQ(is_float, -7) << "handle " << handle;
    EXPECT_EQ(platform_get_sample_count(handle), -1) << "handle " << handle;
    EXPECT_EQ(platform_get_sample_data(handle), nullptr) << "handle " << handle;
  }
}

TEST_F(sound_files, several_buffers_live_until_the_platform_ends) {
  const std::string mono =
      write_bytes("mono.wav", make_wav({.channels = 1, .sample_rate = 8000}, mono_samples));
  const std::string stereo =
      write_bytes("stereo.wav", make_wav({.channels = 2, .sample_rate = 44100}, stereo_samples));
  // SetUp only reset the platform, so it is started here and started again after platform_end
  // below.
  ASSERT_EQ(platform_init(), 0);
  const int first = platform_load_sample_buffer(mono.c_str());
  const int second = platform_load_sample_buffer(stereo.c_str());
  EXPECT_NE(first, second);
  expect_loaded(first, 1, 8000, mono_samples, "first buffer");
  expect_loaded(second, 2, 44100, stereo_samples, "second buffer");

  // Ending the platform releases both buffers; afterwards neither handle answers.
  platform_end();
  EXPECT_EQ(platform_get_sample_count(first), -1) << "released by platform_end";
  EXPECT_EQ(platform_get_sample_data(second), nullptr) << "released by platform_end";

  ASSERT_EQ(platform_init(), 0);
  // After a new start, handle numbering begins again at 0.
  EXPECT_EQ(platform_load_sample_buffer(stereo.c_str()), 0) << "handles start again after the end";
}

TEST_F(sound_files, a_success_clears_the_previous_reason) {
  const std::string file =
      write_bytes("mono.wav", make_wav({.channels = 1, .sample_rate = 8000}, mono_samples));
  EXPECT_EQ(platform_load_sample_buffer(path("missing.wav").c_str()), -1);
  // A missing file leaves this reason until another load changes it.
  EXPECT_STREQ(platform_load_error(), "no such file");
  EXPECT_GE(platform_load_sample_buffer(file.c_str()), 0);
  // A successful load empties the reason instead of keeping the earlier one.
  EXPECT_STREQ(platform_load_error(), "");
}

}  // namespace
