// make_corpus DIR: writes the fuzzer's seed corpus, valid and broken WAVE
// files for every viewer of the list, each behind the two control bytes of
// viewer_fuzz.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <sndfile.h>

#include "viewers/viewer_list.h"

namespace {

// Each seed pairs a libsndfile container and encoding with a channel count, a sample rate and a
// length counted in frames per channel.
struct seed_format {
  const char* name;
  int format;
  int channels;
  int rate;
  int frames;
};

// Writes the seed through libsndfile to one fixed scratch name in dir, reads the bytes back and
// deletes the file. An empty result means libsndfile could not open the file for writing, or wrote
// nothing that could be read back.
std::vector<unsigned char> write_with_sndfile(const seed_format& seed, const std::string& dir) {
  const std::string path = dir + "/make_corpus_seed.wav";
  SF_INFO info{};
  info.samplerate = seed.rate;
  info.channels = seed.channels;
  info.format = seed.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return {};
  std::vector<short> samples(static_cast<std::size_t>(seed.frames) * seed.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The two sine amplitudes sum to at most 15000, so every value fits in a short.
    samples[i] = static_cast<short>(12000 * std::sin(0.05 * static_cast<double>(i)) +
                                    3000 * std::sin(0.31 * static_cast<double>(i)));
  }
  // The count is in frames, so libsndfile reads frames times channels interleaved shorts, which is
  // exactly the vector's size.
  sf_writef_short(file, samples.data(), seed.frames);
  sf_close(file);
  std::vector<unsigned char> bytes;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(in)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(in);
  }
  // The name is reused by every seed, so removing it keeps the scratch file out of the corpus.
  std::remove(path.c_str());
  return bytes;
}

// The seed file is named NAME_vVIEWER and holds the viewer byte, then the escape byte, then the
// WAVE bytes. It fails on a short write or a failed close.
bool put_seed(const std::string& dir, const std::string& name, int viewer, int escape,
              const std::vector<unsigned char>& wav) {
  const std::string path = dir + "/" + name + "_v" + std::to_string(viewer);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "make_corpus: cannot write %s\n", path.c_str());
    return false;
  }
  std::fputc(viewer, out);
  std::fputc(escape, out);
  const bool written = std::fwrite(wav.data(), 1, wav.size(), out) == wav.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "make_corpus: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const seed_format seeds[] = {
      {"pcm16_mono_8k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 600},
      {"pcm16_stereo_44k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1500},
      {"pcm16_mono_96k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 96000, 3000},
      {"pcm16_mono_100hz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 100, 40},
      {"pcm16_three_channels", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 16000, 300},
      {"extensible_pcm16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 48000, 800},
      {"rf64_pcm16", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 22050, 700},
      {"pcm_u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 300},
      {"pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 8000, 300},
      {"float32", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, 300},
      {"alaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000, 300},
  };
  const int viewers = static_cast<int>(viewer_list.size());
  int written = 0;
  bool complete = true;
  for (const seed_format& seed : seeds) {
    const std::vector<unsigned char> wav = write_with_sndfile(seed, dir);
    if (wav.empty()) {
      std::fprintf(stderr, "make_corpus: libsndfile cannot write %s\n", seed.name);
      complete = false;
      continue;
    }
    // Every whole seed goes to every viewer with escape byte 6.
    for (int viewer = 0; viewer < viewers; ++viewer) {
      complete &= put_seed(dir, seed.name, viewer, 6, wav);
      ++written;
    }
    // Broken copies, cut inside the header and inside the data, for one
    // viewer each: the next seed's for the next viewers.
    const int cut_viewer = static_cast<int>(2 * (&seed - seeds)) % viewers;
    // Seed i's cuts go to viewers 2i and 2i + 1 modulo the list size; with 5 viewers, seed 3 gives
    // viewers 1 and 2. The header cut keeps at most the first 30 bytes.
    complete &= put_seed(dir, std::string(seed.name) + "_cut_header", cut_viewer, 3,
                         std::vector<unsigned char>(
                             wav.begin(), wav.begin() + std::min<std::size_t>(30, wav.size())));
    // Keeps two thirds of the file, rounded down: 1000 bytes give 666.
    complete &= put_seed(dir, std::string(seed.name) + "_cut_data", (cut_viewer + 1) % viewers, 3,
                         std::vector<unsigned char>(wav.begin(), wav.begin() + wav.size() * 2 / 3));
    // Counts files attempted, including any that failed to write.
    written += 2;
  }
  std::printf("%d seeds in %s\n", written, dir.c_str());
  return complete ? 0 : 1;
}
