// Sample buffers: WAVE files of signed 16-bit PCM read whole by libsndfile,
// kept as interleaved int16 frames until the platform shuts down.
#include "platform/sound_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/sample_memory.h"

namespace {

struct sample_buffer {
  bool in_use;
  sample_memory memory;
  std::int64_t frames;
  int channels;
  int sample_rate;
};

// Most bytes asked of libsndfile at once: large enough that the calls cost
// nothing, small enough that samples needing their bytes swapped are still
// in the cache when they are swapped.
constexpr std::uint64_t raw_slice_bytes = std::uint64_t{1} << 20;

void swap_bytes(std::int16_t* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto value = static_cast<std::uint16_t>(samples[i]);
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(value << 8 | value >> 8));
  }
}

// Reads the samples as stored, without libsndfile's conversion through
// another type, and puts them in this machine's byte order. Returns the
// whole frames read: fewer than asked when the file is cut short.
std::int64_t read_raw_samples(SNDFILE* file, std::int16_t* data, std::int64_t frames,
                              int channels) {
  const bool swap = sf_command(file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) != SF_FALSE;
  const std::uint64_t frame_bytes = static_cast<std::uint64_t>(channels) * sizeof(std::int16_t);
  // libsndfile reads only whole frames.
  const std::uint64_t slice_bytes =
      std::max(raw_slice_bytes / frame_bytes, std::uint64_t{1}) * frame_bytes;
  const std::uint64_t wanted = static_cast<std::uint64_t>(frames) * frame_bytes;
  auto* target = reinterpret_cast<char*>(data);
  std::uint64_t done = 0;
  while (done < wanted) {
    const std::uint64_t slice = std::min(wanted - done, slice_bytes);
    const sf_count_t got = sf_read_raw(file, target + done, static_cast<sf_count_t>(slice));
    if (got <= 0) break;
    if (swap) {
      swap_bytes(reinterpret_cast<std::int16_t*>(target + done), static_cast<std::size_t>(got) / 2);
    }
    done += static_cast<std::uint64_t>(got);
    if (static_cast<std::uint64_t>(got) < slice) break;
  }
  return static_cast<std::int64_t>(done / frame_bytes);
}

sample_buffer buffers[sound_file_max_buffers];
int buffer_count = 0;  // handles 0 ... buffer_count - 1 were given out
char load_error[256] = "";

int fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
int fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(load_error, sizeof load_error, format, arguments);
  va_end(arguments);
  return -1;
}

const sample_buffer* find(int handle) {
  if (handle < 0 || handle >= buffer_count || !buffers[handle].in_use) return nullptr;
  return &buffers[handle];
}

const char* subtype_name(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return "8-bit PCM";
    case SF_FORMAT_PCM_24: return "24-bit PCM";
    case SF_FORMAT_PCM_32: return "32-bit PCM";
    case SF_FORMAT_FLOAT: return "32-bit float";
    case SF_FORMAT_DOUBLE: return "64-bit float";
    case SF_FORMAT_ULAW: return "mu-law";
    case SF_FORMAT_ALAW: return "A-law";
    case SF_FORMAT_IMA_ADPCM: return "IMA ADPCM";
    case SF_FORMAT_MS_ADPCM: return "Microsoft ADPCM";
    case SF_FORMAT_GSM610: return "GSM 6.10";
    default: return "another encoding";
  }
}

bool is_wave(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// libsndfile's description of a container, e.g. "AIFF (Apple/SGI)".
const char* major_name(int format) {
  SF_FORMAT_INFO info = {};
  info.format = format & SF_FORMAT_TYPEMASK;
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) {
    return "unknown type";
  }
  return info.name;
}

// Whether the file starts like a RIFF WAVE file, for telling a damaged WAVE
// file from something else entirely.
bool has_wave_header(int fd) {
  unsigned char head[12];
  if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return false;
  const bool riff = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RIFX", 4) == 0 ||
                    std::memcmp(head, "RF64", 4) == 0 || std::memcmp(head, "BW64", 4) == 0;
  return riff && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// libsndfile's messages end with a full stop; ours are one clause.
void copy_without_full_stop(char* target, std::size_t size, const char* message) {
  std::snprintf(target, size, "%s", message != nullptr ? message : "unknown error");
  std::size_t length = std::strlen(target);
  while (length > 0 && (target[length - 1] == '.' || target[length - 1] == '\n')) {
    target[--length] = '\0';
  }
}

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

int open_and_read(int fd, sample_buffer& buffer) {
  struct stat status = {};
  if (fstat(fd, &status) != 0) return fail("cannot be opened: %s", std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return fail("is a directory");
  if (S_ISREG(status.st_mode) && status.st_size == 0) return fail("empty file");

  const bool wave_header = has_wave_header(fd);
  // libsndfile closes the descriptor it is given even when it fails to open
  // the file, so it gets a duplicate of its own.
  const int sndfile_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (sndfile_fd < 0) return fail("cannot be opened: %s", std::strerror(errno));
  SF_INFO info = {};
  SNDFILE* file = sf_open_fd(sndfile_fd, SFM_READ, &info, SF_TRUE);
  if (file == nullptr) {
    if (!wave_header) return fail("not a WAVE file");
    char reason[160];
    copy_without_full_stop(reason, sizeof reason, sf_strerror(nullptr));
    return fail("damaged WAVE file: %s", reason);
  }

  int result = -1;
  if (!is_wave(info.format)) {
    fail("not a WAVE file (%s)", major_name(info.format));
  } else if ((info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16) {
    fail("not 16-bit PCM (%s)", subtype_name(info.format));
  } else if (info.channels < 1) {
    fail("no channels");
  } else if (info.frames < 0 || info.frames == SF_COUNT_MAX) {
    fail("unknown length");
  } else {
    const std::uint64_t frames = static_cast<std::uint64_t>(info.frames);
    const std::uint64_t channels = static_cast<std::uint64_t>(info.channels);
    const std::uint64_t limit = physical_memory_bytes();
    const std::uint64_t max_samples = limit / sizeof(std::int16_t) / channels;
    sample_memory memory = {};
    if (frames <= max_samples && frames * channels <= SIZE_MAX / sizeof(std::int16_t)) {
      // One spare sample so that even an empty buffer has a valid address.
      memory = allocate_sample_memory((frames * channels + 1) * sizeof(std::int16_t));
    }
    std::int16_t* data = memory.data;
    if (data == nullptr) {
      fail("not enough memory");
    } else {
      const std::int64_t got =
          info.frames > 0 ? read_raw_samples(file, data, info.frames, info.channels) : 0;
      // A file cut short holds fewer frames than its header claims; what is
      // there is kept.
      buffer.memory = memory;
      buffer.frames = got;
      buffer.channels = info.channels;
      buffer.sample_rate = info.samplerate;
      result = 0;
    }
  }
  sf_close(file);
  return result;
}

}  // namespace

int platform_load_sample_buffer(const char* file_name) {
  load_error[0] = '\0';
  if (file_name == nullptr) return fail("no file name");
  if (buffer_count >= sound_file_max_buffers) return fail("too many sample buffers");

  const int fd = open(file_name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return fail("no such file");
    return fail("cannot be opened: %s", std::strerror(errno));
  }
  sample_buffer buffer = {};
  const int result = open_and_read(fd, buffer);
  close(fd);
  if (result != 0) return -1;

  buffer.in_use = true;
  buffers[buffer_count] = buffer;
  return buffer_count++;
}

const char* platform_load_error() { return load_error; }

int platform_get_sample_buffer_format(int handle, int* channels, int* bits_per_sample,
                                      int* sample_rate, int* is_float) {
  const sample_buffer* buffer = find(handle);
  if (buffer == nullptr) return -1;
  if (channels != nullptr) *channels = buffer->channels;
  if (bits_per_sample != nullptr) *bits_per_sample = 16;
  if (sample_rate != nullptr) *sample_rate = buffer->sample_rate;
  if (is_float != nullptr) *is_float = 0;
  return 0;
}

std::int64_t platform_get_sample_count(int handle) {
  const sample_buffer* buffer = find(handle);
  return buffer != nullptr ? buffer->frames : -1;
}

const std::int16_t* platform_get_sample_data(int handle) {
  const sample_buffer* buffer = find(handle);
  return buffer != nullptr ? buffer->memory.data : nullptr;
}

void sound_files_release_all() {
  for (int i = 0; i < buffer_count; ++i) {
    free_sample_memory(buffers[i].memory);
    buffers[i] = sample_buffer{};
  }
  buffer_count = 0;
}
