/*
 * Checks the headless platform's scripting and bookkeeping. Key spans and taps are counted in
 * presents, and a key source callback is given the present and poll counts. Stats survive
 * platform_end but restart at platform_init, and the last presented picture stays readable until
 * headless_reset. A scripted init failure is reported on one line, and Escape is forced when polls
 * stall without a present. miniature_main imitates a viewer's main loop, so a whole run can be
 * repeated in one process and compared. start_window calls headless_reset, so scripts must be set
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/program_name.h"
#include "tests/platform/platform_test_support.h"

namespace {

// These scan codes appear in decimal in the key source log below: 57 for Space and 28 for Return.
constexpr int space = 0x39;
constexpr int enter = 0x1C;
constexpr int escape = 0x01;

// The key states read right after each of `presents` presents.
std::vector<int> key_after_each_present(int scan_code, int presents) {
  std::vector<int> states;
  // Each state is read with one poll, right after its present.
  for (int p = 0; p < presents; ++p) {
    platform_present();
    states.push_back(platform_key_down(scan_code));
  }
  return states;
}

TEST(headless, key_spans_count_presents) {
  struct span_case {
    const char* name;
    std::vector<headless_key_span> spans;
    int scan_code;
    std::vector<int> expected;  // after presents 1 ... 6
  };
  // Read from the expected states, a span {key, first, last} holds the key down after presents
  // first ... last inclusive, and last = -1 never ends. For example, {space, 2, 3} is down after
  // presents 2 and 3 only.
  const span_case cases[] = {
      {"no script", {}, space, {0, 0, 0, 0, 0, 0}},
      {"presents 2 to 3", {{space, 2, 3}}, space, {0, 1, 1, 0, 0, 0}},
      {"other key scripted", {{enter, 2, 3}}, space, {0, 0, 0, 0, 0, 0}},
      {"from 4 for ever", {{escape, 4, -1}}, escape, {0, 0, 0, 1, 1, 1}},
      {"two taps", {{enter, 1, 1}, {enter, 5, 5}}, enter, {1, 0, 0, 0, 1, 0}},
  };
  for (const span_case& c : cases) {
    start_window(4, 4);
    // The spans are set after start_window, because its reset would erase them.
    headless_set_key_spans(c.spans.data(), static_cast<int>(c.spans.size()));
    EXPECT_EQ(key_after_each_present(c.scan_code, 6), c.expected) << c.name;
    platform_end();
  }
}

// Space is tested three times after each present: a tap or a one-poll
// answer of the source reads as down from its test until the next present.
TEST(headless, a_press_holds_until_the_next_present_and_no_longer) {
  struct press_case {
    const char* name;
    std::vector<headless_key_tap> taps;
    bool source_answers_once;   // the source says down at present 1, poll 2
    std::vector<int> expected;  // tests 1 ... 3 after presents 1 and 2
  };
  // Read from the expected states, a tap {key, present, poll} is down from that poll after that
  // present until the next present. Present 0 is the time before any present, so that tap never
  // counts.
  const press_case cases[] = {
      {"tap before the first test", {{space, 1, 1}}, false, {1, 1, 1, 0, 0, 0}},
      {"tap before the second test", {{space, 1, 2}}, false, {0, 1, 1, 0, 0, 0}},
      {"tap before a present never counts after it", {{space, 0, 1}}, false, {0, 0, 0, 0, 0, 0}},
      {"another key's tap", {{enter, 1, 1}}, false, {0, 0, 0, 0, 0, 0}},
      {"source down at one test only", {}, true, {0, 1, 1, 0, 0, 0}},
  };
  for (const press_case& c : cases) {
    start_window(4, 4);
    headless_set_key_taps(c.taps.data(), static_cast<int>(c.taps.size()));
    // A lambda without captures converts to the headless_key_source function pointer. Its single
    // "down" at present 1, poll 2 reads as down for tests 2 and 3, then up after present 2.
    const headless_key_source once = [](int, int presents, long polls, void*) {
      return presents == 1 && polls == 2 ? 1 : 0;
    };
    headless_set_key_source(c.source_answers_once ? once : nullptr, nullptr);
    std::vector<int> states;
    for (int p = 0; p < 2; ++p) {
      platform_present();
      for (int t = 0; t < 3; ++t) states.push_back(platform_key_down(space));
    }
    EXPECT_EQ(states, c.expected) << c.name;
    platform_end();
    // The reset drops the taps and the source, so neither carries into the next case.
    headless_reset();
  }
}

struct source_log {
  std::vector<std::string> calls;
};

// Return is down from the third poll after the second present on.
int scripted_source(int scan_code, int presents, long polls_since_present, void* user) {
  // user is the log pointer given to headless_set_key_source.
  auto* log = static_cast<source_log*>(user);
  log->calls.push_back(std::to_string(scan_code) + "@" + std::to_string(presents) + "/" +
                       std::to_string(polls_since_present));
  return scan_code == enter && presents == 2 && polls_since_present >= 3 ? 1 : 0;
}

TEST(headless, key_source_sees_presents_and_polls) {
  start_window(4, 4);
  source_log log;
  headless_set_key_source(scripted_source, &log);
  const headless_key_span space_span = {space, 1, 1};
  headless_set_key_spans(&space_span, 1);

  std::vector<int> states;
  // This first poll, before any present, is logged as 28@0/1: presents count from 0 and polls
  // since a present count from 1.
  states.push_back(platform_key_down(enter));
  platform_present();
  // The source is still called for Space (57@1/1), but the span's down is what is read.
  states.push_back(platform_key_down(space));  // span says down
  platform_present();
  // The source answers down only from poll 3 on, giving 0, 0, 1.
  for (int i = 0; i < 3; ++i) states.push_back(platform_key_down(enter));
  platform_present();
  states.push_back(platform_key_down(enter));
  platform_end();

  // The final poll, after present 3, is no longer at present 2, so it reads 0.
  EXPECT_EQ(states, (std::vector<int>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"28@0/1", "57@1/1", "28@2/1", "28@2/2", "28@2/3", "28@3/1"}));
}

TEST(headless, stats_count_the_run_and_outlive_it) {
  start_window(4, 4);
  platform_present();
  platform_present();
  platform_key_down(space);
  // The negative wait still counts as a wait but adds no milliseconds: 3 waits, 5000 + 250 = 5250
  // ms.
  platform_wait_ms(5000);
  platform_wait_ms(250);
  platform_wait_ms(-3);  // a negative wait takes no time
  platform_end();

  headless_stats stats = headless_get_stats();
  EXPECT_EQ(stats.presents, 2);
  EXPECT_EQ(stats.waits, 3);
  EXPECT_EQ(stats.waited_ms, 5250);
  // Only platform_key_down counts as a poll; presents do not.
  EXPECT_EQ(stats.key_polls, 1);
  EXPECT_EQ(stats.forced_escapes, 0);

  // platform_init alone, without headless_reset, restarts the counts.
  ASSERT_EQ(platform_init(), 0);
  stats = headless_get_stats();
  EXPECT_EQ(stats.presents + stats.waits + stats.waited_ms + stats.key_polls, 0)
      << "a new run starts counting from zero";
  platform_end();
}

TEST(headless, picture_on_screen_is_the_last_present) {
  start_window(6, 5);
  platform_draw_pixel(1, 1, 0xFFFFFF);
  platform_present();
  platform_draw_pixel(2, 2, 0xFFFFFF);  // never presented
  platform_end();

  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = headless_pixels(&width, &height);
  ASSERT_NE(pixels, nullptr) << "the picture stays readable after the end";
  EXPECT_EQ(width, 6);
  EXPECT_EQ(height, 5);
  // The pixel drawn after the last present is not on screen.
  EXPECT_EQ(lit_pixels({pixels, width, height}), (pixel_set{{1, 1}}));

  ASSERT_EQ(platform_init(), 0);
  pixels = headless_pixels(&width, &height);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(lit_pixels({pixels, width, height}), pixel_set{}) << "a new run starts black";
  platform_end();

  headless_reset();
  // After a reset there is no picture: null and zero sizes.
  EXPECT_EQ(headless_pixels(&width, &height), nullptr);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// What a viewer's main routine does in miniature: start, draw, present with
// key polls, wait, end. Running it again in the same process gives the same.
int miniature_main(int columns) {
  // The loop presents one static picture and then one picture per column. Space pauses it until
  // Return or Escape is down, and Escape ends the column loop.
  platform_set_windowed(1);
  platform_set_screen_mode(32, 8, 32, 60);
  if (platform_init() < 0) return -1;
  platform_set_draw_target(platform_back_buffer);
  platform_clear_screen(nullptr);
  platform_draw_text(0, 0, platform_color(192, 192, 192), "%d", columns);
  platform_present();
  for (int x = 0; x < columns; ++x) {
    // A steep line from the bottom row toward row 0, drawn without its second point.
    platform_draw_line(x, 7, x + 1, 0, platform_color(255, 255, 0), 1);
    platform_present();
    if (platform_key_down(space)) {
      // The pause loop only polls. With headless input it ends through a scripted key or through
      // the Escape forced after headless_stall_polls polls without a present.
      while (!platform_key_down(enter) && !platform_key_down(escape)) {
      }
    }
    if (platform_key_down(escape)) break;
  }
  platform_wait_ms(5000);
  platform_end();
  return 0;
}

TEST(headless, a_main_routine_runs_again_and_again_alike) {
  headless_reset();
  // The scripts are set once and outlive each run's platform_init. Space and Return both down at
  // present 3 make the pause end at once. Escape from present 20 on stops the loop after column
  // 18.
  const headless_key_span spans[] = {{space, 3, 3}, {enter, 3, 3}, {escape, 20, -1}};
  headless_set_key_spans(spans, 3);
  std::vector<std::uint32_t> first;
  for (int run = 0; run < 3; ++run) {
    ASSERT_EQ(miniature_main(30), 0) << "run " << run;
    const headless_stats stats = headless_get_stats();
    EXPECT_EQ(stats.presents, 20) << "run " << run << ": the static picture and 19 columns";
    EXPECT_EQ(stats.waited_ms, 5000) << "run " << run;
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = headless_pixels(&width, &height);
    ASSERT_NE(pixels, nullptr);
    // The pixels are copied, because the next run's platform_init starts a new black picture.
    const std::vector<std::uint32_t> shown(pixels, pixels + width * height);
    if (run == 0) first = shown;
    EXPECT_EQ(shown, first) << "run " << run << " drew another picture";
  }
}

TEST(headless, a_failed_start_reports_once) {
  headless_reset();
  // Only the next platform_init fails. Its one report line starts with the name given to
  // set_program_name.
  headless_fail_init(true);
  set_program_name("miniature");
  testing::internal::CaptureStderr();
  EXPECT_EQ(miniature_main(3), -1);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message.rfind("miniature: cannot open a window: ", 0), 0u) << message;
  // The only newline is the last character, so the report is exactly one line.
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
  EXPECT_EQ(headless_get_stats().presents, 0);

  EXPECT_EQ(miniature_main(3), 0) << "only the next start fails";
  // 4 presents: the static picture and 3 columns.
  EXPECT_EQ(headless_get_stats().presents, 4);

  // Setting the failure and then clearing it leaves the next start working.
  headless_fail_init(true);
  headless_fail_init(false);
  EXPECT_EQ(miniature_main(3), 0) << "a cancelled failure";
}

// A script that holds Space and never lets go of the pause must not hang
// the test: after headless_stall_polls polls without a present Escape
// reads as down, and the stats show it.
TEST(headless, a_pause_without_end_is_broken_by_escape) {
  headless_reset();
  const headless_key_span hold_space = {space, 0, -1};
  headless_set_key_spans(&hold_space, 1);
  ASSERT_EQ(miniature_main(30), 0);
  const headless_stats stats = headless_get_stats();
  // Space is held from present 0, so the pause begins after the first column's present. Return
  // never comes, so the stall guard forces Escape, and the column loop's own Escape test is forced
  // too.
  EXPECT_EQ(stats.presents, 2) << "paused after the first column";
  EXPECT_EQ(stats.forced_escapes, 2) << "the pause loop's Escape and the loop's Escape test";
  EXPECT_GT(stats.key_polls, headless_stall_polls);
}

TEST(headless, reset_forgets_the_script) {
  headless_reset();
  const headless_key_span escape_now = {escape, 0, -1};
  headless_set_key_spans(&escape_now, 1);
  ASSERT_EQ(miniature_main(30), 0);
  // Escape is down from the start, so the loop breaks after the first column: 2 presents. After
  // the reset there is no script and all 30 columns run: 31 presents.
  EXPECT_EQ(headless_get_stats().presents, 2);

  headless_reset();
  ASSERT_EQ(miniature_main(30), 0);
  EXPECT_EQ(headless_get_stats().presents, 31);
}

}  // namespace
