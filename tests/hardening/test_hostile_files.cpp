// Every viewer meets hostile and edge-case files: each is drawn, refused with
// one line and exit code 1, or not drawn with exit code 0; nothing crashes,
// hangs or reads out of bounds (the sanitizer build watches the last two).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

#include "tests/support/captured_stderr.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/viewer_list.h"

namespace {

enum class outcome { drawn, refused, not_drawn };

const char* name_of(outcome o) {
  switch (o) {
    case outcome::drawn: return "drawn";
    case outcome::refused: return "refused";
    case outcome::not_drawn: return "not drawn";
  }
  return "?";
}

std::vector<std::int16_t> tone(int frames, int channels) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>((i * 7919) % 20000 - 10000);
  }
  return samples;
}

std::vector<std::uint8_t> pcm16(int channels, int rate, int frames) {
  wav_description format;
  format.channels = channels;
  format.sample_rate = rate;
  return make_wav(format, tone(frames, channels));
}

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The canonical file with its data chunk claiming far more than it holds.
std::vector<std::uint8_t> data_chunk_beyond_the_file() {
  std::vector<std::uint8_t> bytes = pcm16(1, 8000, 2000);
  put_u32(bytes, 40, 0x7FFFFF00);
  put_u32(bytes, 4, 0x7FFFFF24);
  return bytes;
}

// A LIST chunk between "fmt " and "data".
std::vector<std::uint8_t> extra_chunk_before_data() {
  std::vector<std::uint8_t> bytes = pcm16(1, 8000, 2000);
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 12,  0,   0, 0, 'I', 'N',
                               'F', 'O', 'I', 'S', 'F', 'T', 0, 0, 0,   0};
  bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
  put_u32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
  return bytes;
}

std::vector<std::uint8_t> extensible_pcm16(int channels, int rate, int frames) {
  std::vector<std::uint8_t> bytes;
  auto u16 = [&](unsigned v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  const std::vector<std::int16_t> samples = tone(frames, channels);
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  u32(4 + 8 + 40 + 8 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(40);
  u16(0xFFFE);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(channels * 2);
  u16(16);
  u16(22);
  u16(16);
  u32(channels == 2 ? 3 : 4);
  const std::uint8_t pcm_guid[16] = {1,    0, 0, 0,    0, 0,    0x10, 0,
                                     0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  bytes.insert(bytes.end(), pcm_guid, pcm_guid + 16);
  tag("data");
  u32(data_bytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return bytes;
}

std::vector<std::uint8_t> with_format(int bits, int tag, std::size_t data_bytes) {
  wav_description format;
  format.bits_per_sample = bits;
  format.format_tag = tag;
  std::vector<std::uint8_t> data(data_bytes);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37);
  return make_wav_bytes(format, data);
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
  return bytes;
}

struct hostile_case {
  std::string why;
  std::vector<std::uint8_t> bytes;
  outcome for_linear_and_cepstral;
  outcome for_mel;
};

std::vector<hostile_case> hostile_cases(const std::string& scratch) {
  const std::vector<std::uint8_t> plain = pcm16(1, 8000, 2000);
  return {
      {"empty file", {}, outcome::refused, outcome::refused},
      {"header cut after 20 bytes", std::vector<std::uint8_t>(plain.begin(), plain.begin() + 20),
       outcome::refused, outcome::refused},
      {"header cut inside the data chunk header",
       std::vector<std::uint8_t>(plain.begin(), plain.begin() + 40), outcome::refused,
       outcome::refused},
      {"data chunk larger than the file: what is there is drawn", data_chunk_beyond_the_file(),
       outcome::drawn, outcome::drawn},
      {"extra chunk before the data", extra_chunk_before_data(), outcome::drawn, outcome::drawn},
      {"8-bit PCM", with_format(8, 1, 2000), outcome::refused, outcome::refused},
      {"24-bit PCM", with_format(24, 1, 3000), outcome::refused, outcome::refused},
      {"32-bit float", with_format(32, 3, 4000), outcome::refused, outcome::refused},
      {"A-law", with_format(8, 6, 2000), outcome::refused, outcome::refused},
      {"0 channels", make_wav_bytes({0, 8000, 16, 1}, std::vector<std::uint8_t>(100, 1)),
       outcome::refused, outcome::refused},
      {"3 channels", pcm16(3, 8000, 2000), outcome::not_drawn, outcome::not_drawn},
      {"sample rate 0", pcm16(1, 0, 2000), outcome::refused, outcome::refused},
      {"sample rate 1 Hz", pcm16(1, 1, 200), outcome::drawn, outcome::refused},
      {"sample rate 83 Hz", pcm16(1, 83, 200), outcome::drawn, outcome::refused},
      {"sample rate 84 Hz", pcm16(1, 84, 200), outcome::drawn, outcome::drawn},
      {"sample rate 233,472 Hz", pcm16(1, 233472, 5000), outcome::drawn, outcome::drawn},
      {"sample rate 233,473 Hz", pcm16(1, 233473, 5000), outcome::drawn, outcome::refused},
      {"extensible 16-bit stereo", extensible_pcm16(2, 48000, 3000), outcome::drawn,
       outcome::drawn},
      // Hops at which a run of hops ends exactly on the frame's last cell:
      // N/8 ... N for the traces (N 512 and 2048), N for the grey images.
      {"hop 64: eight hops fill the linear trace's frame", pcm16(2, 8000, 1200 * 64),
       outcome::drawn, outcome::drawn},
      {"hop 128: N/4 of the linear frames", pcm16(1, 8000, 1200 * 128), outcome::drawn,
       outcome::drawn},
      {"hop 256: N/2 of the linear frames, N/8 of the mel ones", pcm16(2, 8000, 1200 * 256),
       outcome::drawn, outcome::drawn},
      {"hop 512: one hop fills a linear frame, N/4 of a mel one", pcm16(1, 8000, 1200 * 512),
       outcome::drawn, outcome::drawn},
      {"hop 1024: N/2 of the mel frames", pcm16(2, 8000, 1200 * 1024), outcome::drawn,
       outcome::drawn},
      {"hop 2048: one hop fills a mel frame", pcm16(1, 8000, 1200 * 2048), outcome::drawn,
       outcome::drawn},
      {"an AIFF file named 1.wav", written_by_sndfile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, scratch),
       outcome::refused, outcome::refused},
      {"an AU file named 1.wav", written_by_sndfile(SF_FORMAT_AU | SF_FORMAT_PCM_16, scratch),
       outcome::refused, outcome::refused},
      {"a text file named 1.wav",
       {'R', 'I', 'F', 'F', ' ', 'n', 'o', 't', '\n'},
       outcome::refused,
       outcome::refused},
  };
}

bool is_mel(const char* viewer) { return std::strncmp(viewer, "mel_", 4) == 0; }

TEST(HostileFiles, EveryViewerDrawsRefusesOrSkipsAsDecided) {
  scratch_directory dir;
  for (const hostile_case& c : hostile_cases(dir.path)) {
    const std::string file = dir.file("input.wav");
    ASSERT_TRUE(write_file(file, c.bytes)) << c.why;
    for (const viewer_entry& viewer : viewer_list) {
      const outcome expected = is_mel(viewer.name) ? c.for_mel : c.for_linear_and_cepstral;
      SCOPED_TRACE(c.why + " in " + viewer.name + ", expected " + name_of(expected));
      snapshot_options options;
      options.escape_after = 30;
      captured_stderr err;
      const snapshot_result result = run_snapshot(viewer.main_routine, file.c_str(), options);
      const std::string text = err.finish();
      const long lines = std::count(text.begin(), text.end(), '\n');
      switch (expected) {
        case outcome::drawn:
          EXPECT_EQ(result.exit_code, 0);
          EXPECT_GE(result.stats.presents, 2);
          EXPECT_EQ(text, "");
          break;
        case outcome::refused:
          EXPECT_EQ(result.exit_code, 1);
          EXPECT_EQ(result.stats.waits, 0);
          EXPECT_EQ(lines, 1) << text;
          EXPECT_EQ(text.rfind(std::string(viewer.name) + ": cannot show 1.wav: ", 0), 0u) << text;
          break;
        case outcome::not_drawn:
          EXPECT_EQ(result.exit_code, 0);
          EXPECT_EQ(result.stats.presents, 0);
          EXPECT_EQ(result.stats.waited_ms, 5000);
          EXPECT_EQ(lines, 1) << text;
          break;
      }
    }
  }
}

// The inputs kept for the fuzzer (two control bytes, viewer and Escape, then
// the file), run the way the fuzz target runs them, end cleanly. An input
// that once broke something joins them there.
TEST(HostileFiles, KeptFuzzInputsRunToACleanEnd) {
  namespace fs = std::filesystem;
  scratch_directory dir;
  int inputs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_CORPUS_DIR)) {
    std::vector<std::uint8_t> bytes(fs::file_size(entry.path()));
    std::FILE* in = std::fopen(entry.path().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    if (bytes.size() < 2) continue;
    if (bytes[0] >= viewer_list.size()) continue;  // the fuzz target runs nothing either
    const viewer_entry& viewer = viewer_list[bytes[0]];
    const std::string file = dir.file("input.wav");
    ASSERT_TRUE(write_file(file, std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end())));
    snapshot_options options;
    options.escape_after = 2 + bytes[1] % 14;
    captured_stderr err;
    const snapshot_result result = run_snapshot(viewer.main_routine, file.c_str(), options);
    err.finish();
    EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 1)
        << entry.path().filename() << " in " << viewer.name << ": exit " << result.exit_code;
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
