// make_corpus DIR: writes the fuzzer's seed corpus, valid and broken WAVE
// files for every viewer, each behind the two control bytes of viewer_fuzz.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <sndfile.h>

namespace {

struct seed_format {
  const char* name;
  int format;
  int channels;
  int rate;
  int frames;
};

std::vector<unsigned char> write_with_sndfile(const seed_format& seed) {
  const std::string path = "/tmp/make_corpus_seed.wav";
  SF_INFO info{};
  info.samplerate = seed.rate;
  info.channels = seed.channels;
  info.format = seed.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return {};
  std::vector<short> samples(static_cast<std::size_t>(seed.frames) * seed.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<short>(12000 * std::sin(0.05 * static_cast<double>(i)) +
                                    3000 * std::sin(0.31 * static_cast<double>(i)));
  }
  sf_writef_short(file, samples.data(), seed.frames);
  sf_close(file);
  std::vector<unsigned char> bytes;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(in)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(in);
  }
  std::remove(path.c_str());
  return bytes;
}

void put_seed(const std::string& dir, const std::string& name, int viewer, int escape,
              const std::vector<unsigned char>& wav) {
  const std::string path = dir + "/" + name + "_v" + std::to_string(viewer);
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fputc(viewer, out);
    std::fputc(escape, out);
    std::fwrite(wav.data(), 1, wav.size(), out);
    std::fclose(out);
  }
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
  int written = 0;
  for (const seed_format& seed : seeds) {
    const std::vector<unsigned char> wav = write_with_sndfile(seed);
    if (wav.empty()) {
      std::fprintf(stderr, "make_corpus: libsndfile cannot write %s\n", seed.name);
      continue;
    }
    for (int viewer = 0; viewer < 6; ++viewer) {
      put_seed(dir, seed.name, viewer, 6, wav);
      ++written;
    }
    // Broken copies: cut inside the header and inside the data.
    put_seed(dir, std::string(seed.name) + "_cut_header", written % 6, 3,
             std::vector<unsigned char>(wav.begin(),
                                        wav.begin() + std::min<std::size_t>(30, wav.size())));
    put_seed(dir, std::string(seed.name) + "_cut_data", written % 6, 3,
             std::vector<unsigned char>(wav.begin(), wav.begin() + wav.size() * 2 / 3));
    written += 2;
  }
  std::printf("%d seeds in %s\n", written, dir.c_str());
  return 0;
}
