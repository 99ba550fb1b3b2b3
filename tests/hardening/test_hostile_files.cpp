// Every viewer meets hostile and edge-case files: each is drawn, refused with
// one line and exit code 1, or not drawn with one line and exit code 0, and
// nothing crashes or reads out of bounds (the sanitizer build runs this
// table too). The table holds every reason the loader and the frame give
// for a file that can be made, with the whole line each viewer prints; the
// sample-rate rows come from each viewer's own bounds.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/hardening/odd_wave_files.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/wav_fixture.h"
#include "tools/snapshot.h"
#include "viewers/common/viewer_frame.h"
#include "viewers/viewer_list.h"

namespace {

// How a viewer ends: its exit code and its whole stderr, one line (PROGRAM
// standing for the viewer's name) or none. No line and exit code 0: drawn.
struct expected_end {
  int exit_code;
  std::string line;
};

const expected_end drawn{0, ""};

// What stands at 1.wav: the bytes of the case, or something else.
enum class made_by { bytes, nothing, directory, sparse_beyond_memory };

struct hostile_case {
  std::string why;
  made_by made;
  std::vector<std::uint8_t> bytes;
  expected_end every;     // what every viewer does with it
  std::int64_t rate = 0;  // a rate row: each viewer draws or refuses it by its own bounds
};

hostile_case file(std::string why, std::vector<std::uint8_t> bytes, const expected_end& every) {
  return {std::move(why), made_by::bytes, std::move(bytes), every};
}

hostile_case no_bytes(std::string why, made_by made, const expected_end& every) {
  return {std::move(why), made, {}, every};
}

// The rates on either side of every viewer's bounds, and the extremes a
// header can hold, each a file of its own.
std::vector<hostile_case> rate_cases() {
  std::set<std::int64_t> rates = {1, INT32_MAX};
  for (const viewer_entry& viewer : viewer_list) {
    const std::int64_t lowest = viewer.constants->lowest_sample_rate;
    const std::int64_t highest = viewer.constants->highest_sample_rate;
    for (std::int64_t rate : {lowest - 1, lowest, highest, highest + 1}) {
      if (rate >= 1 && rate <= INT32_MAX) rates.insert(rate);
    }
  }
  std::vector<hostile_case> cases;
  for (std::int64_t rate : rates) {
    const int frames = rate < 1000 ? 200 : 5000;
    cases.push_back({"sample rate " + std::to_string(rate) + " Hz", made_by::bytes,
                     pcm16(1, static_cast<std::uint32_t>(rate), frames), drawn, rate});
  }
  return cases;
}

expected_end expected_of(const hostile_case& c, const viewer_constants& constants) {
  if (c.rate == 0) return c.every;
  if (c.rate >= constants.lowest_sample_rate && c.rate <= constants.highest_sample_rate) {
    return drawn;
  }
  return {1, "PROGRAM: cannot show 1.wav: sample rate " + std::to_string(c.rate) +
                 " Hz is outside " + std::to_string(constants.lowest_sample_rate) + " ... " +
                 std::to_string(constants.highest_sample_rate) + " Hz"};
}

std::vector<hostile_case> fixed_cases(const std::string& scratch) {
  const std::vector<std::uint8_t> riff = pcm16(1, 8000, 2000);
  const std::vector<std::uint8_t> rifx =
      make_wav({.sample_rate = 8000, .big_endian = true}, tone(2000, 1));
  auto sndfile = [&](int format) {
    std::vector<std::uint8_t> bytes = written_by_sndfile(format, scratch);
    if (bytes.empty()) ADD_FAILURE() << "libsndfile does not write format 0x" << std::hex << format;
    return bytes;
  };
  return {
      // Drawn, however odd.
      file("data chunk larger than the file: what is there is drawn", data_chunk_beyond_the_file(),
           drawn),
      file("extra chunk before the data", extra_chunk_before_data(), drawn),
      file("extensible 16-bit stereo",
           make_wav({.channels = 2, .sample_rate = 48000, .extensible = true}, tone(3000, 2)),
           drawn),
      file("big-endian RIFX, 16-bit", rifx, drawn),
      // Hops at which a run of hops ends exactly on the frame's last cell:
      // N/8 ... N for the traces (N 512 and 2048), N for the grey images.
      file("hop 64: eight hops fill the linear trace's frame", pcm16(2, 8000, 1200 * 64), drawn),
      file("hop 128: N/4 of the linear frames", pcm16(1, 8000, 1200 * 128), drawn),
      file("hop 256: N/2 of the linear frames, N/8 of the mel ones", pcm16(2, 8000, 1200 * 256),
           drawn),
      file("hop 512: one hop fills a linear frame, N/4 of a mel one", pcm16(1, 8000, 1200 * 512),
           drawn),
      file("hop 1024: N/2 of the mel frames", pcm16(2, 8000, 1200 * 1024), drawn),
      file("hop 2048: one hop fills a mel frame", pcm16(1, 8000, 1200 * 2048), drawn),

      // Nothing the loader can open as a sound.
      no_bytes("no file", made_by::nothing, {1, "PROGRAM: cannot show 1.wav: no such file"}),
      no_bytes("a directory", made_by::directory,
               {1, "PROGRAM: cannot show 1.wav: is a directory"}),
      file("empty file", {}, {1, "PROGRAM: cannot show 1.wav: empty file"}),
      file("a text file", {'j', 'u', 's', 't', ' ', 'w', 'o', 'r', 'd', 's', '\n'},
           {1, "PROGRAM: cannot show 1.wav: not a WAVE file"}),
      file("RIFF and then text", {'R', 'I', 'F', 'F', ' ', 'n', 'o', 't', '\n'},
           {1, "PROGRAM: cannot show 1.wav: not a WAVE file"}),
      file("an AIFF file", sndfile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16),
           {1, "PROGRAM: cannot show 1.wav: not a WAVE file (AIFF (Apple/SGI))"}),
      file("an AU file", sndfile(SF_FORMAT_AU | SF_FORMAT_PCM_16),
           {1, "PROGRAM: cannot show 1.wav: not a WAVE file (AU (Sun/NeXT))"}),
      file("a Sony Wave64 file", sndfile(SF_FORMAT_W64 | SF_FORMAT_PCM_16),
           {1, "PROGRAM: cannot show 1.wav: not a WAVE file (W64 (SoundFoundry WAVE 64))"}),

      // Damaged WAVE files, in both byte orders: libsndfile says what is wrong.
      file("RIFF header alone", cut(riff, 12),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV file. No 'data' chunk "
            "marker"}),
      file("header cut after 20 bytes", cut(riff, 20),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV/W64/RF64 file. "
            "Malformed 'fmt ' chunk"}),
      file("big-endian header cut after 20 bytes", cut(rifx, 20),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV/W64/RF64 file. "
            "Malformed 'fmt ' chunk"}),
      file("header cut inside the format chunk", cut(riff, 30),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV file. No 'data' chunk "
            "marker"}),
      file("header cut inside the data chunk header", cut(riff, 40),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV file. No 'data' chunk "
            "marker"}),
      file("big-endian header cut inside the data chunk header", cut(rifx, 40),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Error in WAV file. No 'data' chunk "
            "marker"}),
      file("0 channels", make_wav({.channels = 0, .sample_rate = 8000}, {}),
           {1, "PROGRAM: cannot show 1.wav: damaged WAVE file: Channel count is zero"}),
      file("big-endian, 0 channels",
           make_wav({.channels = 0, .sample_rate = 8000, .big_endian = true}, {}),
           {1, "PROGRAM: cannot show 1.wav: damaged WAVE file: Channel count is zero"}),
      file("2000 channels", pcm16(2000, 8000, 2),
           {1, "PROGRAM: cannot show 1.wav: damaged WAVE file: Too many channels specified"}),
      file("sample rate 0", pcm16(1, 0, 2000),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Internal error : SF_INFO struct "
            "incomplete"}),
      file("sample rate 2^31, negative as a signed number", pcm16(1, 0x80000000u, 2000),
           {1,
            "PROGRAM: cannot show 1.wav: damaged WAVE file: Internal error : SF_INFO struct "
            "incomplete"}),

      // Encodings other than 16-bit PCM, each by the name the loader gives it.
      file("8-bit PCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_PCM_U8),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (8-bit PCM)"}),
      file("24-bit PCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_PCM_24),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (24-bit PCM)"}),
      file("big-endian 24-bit PCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_PCM_24 | SF_ENDIAN_BIG),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (24-bit PCM)"}),
      file("32-bit PCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_PCM_32),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (32-bit PCM)"}),
      file("32-bit float", sndfile(SF_FORMAT_WAV | SF_FORMAT_FLOAT),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (32-bit float)"}),
      file("extensible 32-bit float", sndfile(SF_FORMAT_WAVEX | SF_FORMAT_FLOAT),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (32-bit float)"}),
      file("64-bit float", sndfile(SF_FORMAT_WAV | SF_FORMAT_DOUBLE),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (64-bit float)"}),
      file("RF64 64-bit float", sndfile(SF_FORMAT_RF64 | SF_FORMAT_DOUBLE),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (64-bit float)"}),
      file("mu-law", sndfile(SF_FORMAT_WAV | SF_FORMAT_ULAW),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (mu-law)"}),
      file("A-law", sndfile(SF_FORMAT_WAV | SF_FORMAT_ALAW),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (A-law)"}),
      file("IMA ADPCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (IMA ADPCM)"}),
      file("Microsoft ADPCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (Microsoft ADPCM)"}),
      file("GSM 6.10", sndfile(SF_FORMAT_WAV | SF_FORMAT_GSM610),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (GSM 6.10)"}),
      file("G.721 ADPCM", sndfile(SF_FORMAT_WAV | SF_FORMAT_G721_32),
           {1, "PROGRAM: cannot show 1.wav: not 16-bit PCM (another encoding)"}),

      // Channel counts other than one or two: not drawn, after the usual wait.
      file("3 channels", pcm16(3, 8000, 2000),
           {0, "PROGRAM: 1.wav has 3 channels; only 1 or 2 channels are shown"}),

      // More samples than memory (a sparse file, no disk space).
      no_bytes("data twice the size of memory", made_by::sparse_beyond_memory,
               {1, "PROGRAM: cannot show 1.wav: not enough memory"}),
  };
}

std::vector<hostile_case> hostile_cases(const std::string& scratch) {
  std::vector<hostile_case> cases = fixed_cases(scratch);
  for (hostile_case& c : rate_cases()) cases.push_back(std::move(c));
  return cases;
}

std::string for_viewer(std::string line, const char* viewer) {
  const std::string placeholder = "PROGRAM";
  const std::size_t at = line.find(placeholder);
  if (at != std::string::npos) line.replace(at, placeholder.size(), viewer);
  return line.empty() ? line : line + "\n";
}

// False when the case's input cannot be made, with errno saying why.
bool make_input(const hostile_case& c, const std::string& path) {
  switch (c.made) {
    case made_by::bytes: return write_file(path, c.bytes);
    case made_by::nothing: return true;
    case made_by::directory: {
      std::error_code error;
      if (std::filesystem::create_directory(path, error)) return true;
      errno = error.value();
      return false;
    }
    case made_by::sparse_beyond_memory: return write_file_beyond_memory(path);
  }
  return false;
}

TEST(HostileFiles, EveryViewerDrawsRefusesOrSkipsWithItsExactLine) {
  scratch_directory dir;
  int case_number = 0;
  for (const hostile_case& c : hostile_cases(dir.path)) {
    const std::string input = dir.file("case" + std::to_string(++case_number) + ".wav");
    errno = 0;
    if (!make_input(c, input)) {
      // Only a file system that cannot hold a file this large may leave a
      // case out; any other case that cannot be made fails.
      if (c.made == made_by::sparse_beyond_memory && errno == EFBIG) {
        std::printf("skipped \"%s\": the file system cannot hold it\n", c.why.c_str());
      } else {
        ADD_FAILURE() << "\"" << c.why << "\": cannot make " << input << ": "
                      << std::strerror(errno);
      }
      continue;
    }
    for (const viewer_entry& viewer : viewer_list) {
      const expected_end expected = expected_of(c, *viewer.constants);
      const std::string expected_text = for_viewer(expected.line, viewer.name);
      snapshot_options options;
      options.escape_after = 30;
      captured_stderr err;
      const snapshot_result result = run_snapshot(viewer.main_routine, input.c_str(), options);
      const std::string text = err.finish();
      const std::string where = "\"" + c.why + "\" in " + viewer.name;
      if (result.exit_code != expected.exit_code || text != expected_text) {
        ADD_FAILURE() << where << "\n  expected: exit " << expected.exit_code << ", stderr "
                      << testing::PrintToString(expected_text) << "\n    actual: exit "
                      << result.exit_code << ", stderr " << testing::PrintToString(text);
      }
      if (expected.line.empty()) {
        EXPECT_GE(result.stats.presents, 2) << where << ": drawn";
      } else {
        EXPECT_EQ(result.stats.presents, 0) << where << ": nothing drawn";
        EXPECT_EQ(result.stats.waited_ms, expected.exit_code == 0 ? 5000 : 0)
            << where << ": the wait only when not refused";
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(input, ignored);
  }
}

}  // namespace
