// Keys as the frame reads them: a key counts while it is down, or once when
// it went down after the last present, so no press carries into a later
// column or pause. Each row is a schedule of taps and holds with the pauses
// it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/wav_fixture.h"
#include "tests/viewers/waveform_viewer.h"
#include "tools/snapshot.h"

namespace {

constexpr int frames = 40;  // hop 1: 39 columns, 40 passes, 41 presents

struct pause {
  int after_column;   // the pause follows this column's present
  int ended_at_poll;  // the key test, counted from that present, that ended it
  bool operator==(const pause&) const = default;
};

struct key_log {
  std::vector<int> polls_at_present = std::vector<int>(frames + 2, 0);
  std::vector<bool> paused_at_present = std::vector<bool>(frames + 2, false);
};

key_log* current_log = nullptr;

// Answers nothing itself: it only sees every key test.
int log_key_test(int scan_code, int presents, long, void*) {
  if (presents < static_cast<int>(current_log->polls_at_present.size())) {
    current_log->polls_at_present[presents] += 1;
    if (scan_code == key_return) current_log->paused_at_present[presents] = true;
  }
  return 0;
}

// After present p the frame tests Space (poll 1); a pause then tests Return
// and Escape in turn until one is down; the pass ends with an Escape test.
std::vector<pause> pauses_of(const key_log& log) {
  std::vector<pause> pauses;
  for (int p = 0; p < static_cast<int>(log.paused_at_present.size()); ++p) {
    if (log.paused_at_present[p]) pauses.push_back({p - 1, log.polls_at_present[p] - 1});
  }
  return pauses;
}

struct schedule_case {
  const char* why;
  std::vector<headless_key_tap> taps;
  std::vector<headless_key_span> holds;
  std::vector<pause> pauses;
  int presents;  // 41: the run went to the end
};

TEST(KeySchedules, PauseAndResumeWhereTheKeysSay) {
  const schedule_case cases[] = {
      {"a Space tap between two key tests pauses once; a Return tap resumes",
       {{key_space, 5, 1}, {key_return, 5, 10}},
       {},
       {{4, 10}},
       41},
      {"Space held across three presents pauses after each; each Return tap advances a column",
       {{key_return, 5, 4}, {key_return, 6, 4}, {key_return, 7, 4}},
       {{key_space, 5, 7}},
       {{4, 4}, {5, 4}, {6, 4}},
       41},
      {"a Return tapped while drawing does not end a later pause",
       {{key_return, 3, 1}, {key_space, 5, 1}, {key_return, 5, 20}},
       {},
       {{4, 20}},
       41},
      {"a Space tapped during a pause does not pause again after Return",
       {{key_space, 5, 1}, {key_space, 5, 6}, {key_return, 5, 10}},
       {},
       {{4, 10}},
       41},
      {"Escape tapped during a pause ends the pause and the run",
       {{key_space, 5, 1}, {key_escape, 5, 7}},
       {},
       {{4, 7}},
       5},
      {"Escape tapped while drawing ends the run after that column",
       {{key_escape, 8, 2}},
       {},
       {},
       8},
      {"a Return held into the next column does not end its pause at once",
       {{key_space, 6, 1}, {key_return, 6, 12}},
       {{key_return, 4, 5}},
       {{5, 12}},
       41},
  };
  scratch_directory dir;
  std::vector<std::int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(i * 100);
  const std::string file = write_test_wav(dir, "keys.wav", 1, 8000, samples);

  for (const schedule_case& c : cases) {
    SCOPED_TRACE(c.why);
    static key_log log;
    static waveform_viewer viewer;
    log = key_log{};
    current_log = &log;
    snapshot_options options;
    options.key_taps = c.taps.data();
    options.key_tap_count = static_cast<int>(c.taps.size());
    options.key_spans = c.holds.data();
    options.key_span_count = static_cast<int>(c.holds.size());
    const snapshot_result result = run_snapshot(
        [] {
          headless_set_key_source(log_key_test, nullptr);
          return run_waveform_viewer(viewer);
        },
        file.c_str(), options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.stats.presents, c.presents);
    EXPECT_EQ(result.stats.waited_ms, 5000) << "the picture stays after Escape too";
    EXPECT_EQ(result.stats.forced_escapes, 0);
    const std::vector<pause> pauses = pauses_of(log);
    ASSERT_EQ(pauses.size(), c.pauses.size());
    for (std::size_t i = 0; i < pauses.size(); ++i) {
      EXPECT_EQ(pauses[i].after_column, c.pauses[i].after_column) << "pause " << i;
      EXPECT_EQ(pauses[i].ended_at_poll, c.pauses[i].ended_at_poll) << "pause " << i;
    }
  }
}

}  // namespace
