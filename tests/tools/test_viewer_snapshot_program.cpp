// viewer_snapshot as a user runs it: it exits with the viewer's exit code,
// prints what the run did on one line, writes the viewer's last picture, and
// answers a wrong command line with its usage, exit code 2 and nothing done.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/captured_stderr.h"
#include "tests/support/picture.h"
#include "tests/support/wav_fixture.h"
#include "tests/tools/program_run.h"
#include "tools/png_image.h"
#include "tools/snapshot.h"
#include "viewers/viewer_list.h"

namespace {

const std::string program = VIEWER_SNAPSHOT_PROGRAM;

// PROGRAM stands for the viewer's name.
std::string for_viewer(std::string text, const char* viewer) {
  // Only the first PROGRAM is replaced; each expected stderr in run_cases has it at most once, at
  // the start.
  const std::string placeholder = "PROGRAM";
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), viewer);
  return text;
}

// One row per scenario, run against every viewer in viewer_list unless only_viewer names one.
// Designated initializers let a row give only what differs from the defaults: an input file, no
// --escape-after, absolute paths, exit 0 and empty stdout and stderr.
struct run_case {
  const char* why;
  std::vector<std::uint8_t> input = {};
  bool no_input = false;        // INPUT names no file
  int escape_after = -1;        // -1: no --escape-after
  bool relative_paths = false;  // INPUT and OUTPUT relative to the working directory
  const char* only_viewer = nullptr;
  int exit_code = 0;
  const char* out = "";  // the whole of stdout
  const char* err = "";  // the whole of stderr, PROGRAM standing for the viewer's name
};

std::vector<run_case> run_cases() {
  // In the expected counts presents is one more than the columns drawn: 300 mono frames at one a
  // column give 301, and 5000 stereo frames at five a column give 1000 columns and 1001.
  const std::vector<std::uint8_t> short_mono = pcm16(1, 8000, 300);
  return {
      {.why = "a short file, one column a frame",
       .input = short_mono,
       .out = "presents=301 waits_ms=5000 exit=0\n"},
      {.why = "stereo, five frames a column",
       .input = pcm16(2, 8000, 5000),
       .out = "presents=1001 waits_ms=5000 exit=0\n"},
      {.why = "Escape from the tenth present",
       .input = pcm16(1, 8000, 5000),
       .escape_after = 10,
       .out = "presents=10 waits_ms=5000 exit=0\n"},
      {.why = "Escape from the start",
       .input = short_mono,
       .escape_after = 0,
       .out = "presents=2 waits_ms=5000 exit=0\n"},
      {.why = "paths relative to the working directory",
       .input = short_mono,
       .relative_paths = true,
       .out = "presents=301 waits_ms=5000 exit=0\n"},
      {.why = "no file",
       .no_input = true,
       .exit_code = 1,
       .out = "presents=0 waits_ms=0 exit=1\n",
       .err = "PROGRAM: cannot show 1.wav: no such file\n"},
      {.why = "not a WAVE file",
       .input = {'h', 'e', 'l', 'l', 'o', '\n'},
       .exit_code = 1,
       .out = "presents=0 waits_ms=0 exit=1\n",
       .err = "PROGRAM: cannot show 1.wav: not a WAVE file\n"},
      {.why = "3 channels, not drawn",
       .input = pcm16(3, 8000, 300),
       .out = "presents=0 waits_ms=5000 exit=0\n",
       .err = "PROGRAM: 1.wav has 3 channels; only 1 or 2 channels are shown\n"},
      {.why = "83 Hz, below the mel viewers' rates",
       .input = pcm16(1, 83, 200),
       .only_viewer = "mel_spectrum_trace",
       .exit_code = 1,
       .out = "presents=0 waits_ms=0 exit=1\n",
       .err = "PROGRAM: cannot show 1.wav: sample rate 83 Hz is outside 84 ... 233472 Hz\n"},
      {.why = "83 Hz, drawn by the others",
       .input = pcm16(1, 83, 200),
       .only_viewer = "cepstral_envelope",
       .out = "presents=201 waits_ms=5000 exit=0\n"},
  };
}

// The picture the viewer leaves on the headless screen, run in this process.
picture picture_in_process(const viewer_entry& viewer, const std::string& input, int escape_after) {
  // Runs the same viewer through run_snapshot in this process and returns what it left on the
  // headless screen, the picture the program's PNG must match.
  snapshot_options options;
  options.escape_after = escape_after;
  // Keeps the viewer's messages out of the test log; the capture is finished before the picture is
  // read.
  captured_stderr quiet;
  run_snapshot(viewer.main_routine, input.c_str(), options);
  quiet.finish();
  return current_picture();
}

TEST(ViewerSnapshotProgram, ExitsWithTheViewersCodeAndWritesItsPicture) {
  scratch_directory dir;
  int case_number = 0;
  for (const run_case& c : run_cases()) {
    // Each case gets its own file name, so the case with no input cannot find the file an earlier
    // case wrote.
    const std::string input_name = "case" + std::to_string(++case_number) + ".wav";
    const std::string input = dir.file(input_name);
    if (!c.no_input) {
      ASSERT_TRUE(write_file(input, c.input)) << c.why;
    }
    for (const viewer_entry& viewer : viewer_list) {
      if (c.only_viewer != nullptr && std::strcmp(c.only_viewer, viewer.name) != 0) continue;
      const std::string where = std::string("\"") + c.why + "\" in " + viewer.name;
      const std::string output_name = std::string(viewer.name) + ".png";
      const std::string output = dir.file(output_name);
      // Removes this viewer's PNG from an earlier case, so that a run which writes none cannot
      // pass the read_png check below with an old file.
      std::filesystem::remove(output);
      std::vector<std::string> arguments = {program, viewer.name,
                                            c.relative_paths ? input_name : input,
                                            c.relative_paths ? output_name : output};
      if (c.escape_after >= 0) {
        arguments.push_back("--escape-after");
        arguments.push_back(std::to_string(c.escape_after));
      }
      const program_result run = run_program(arguments, c.relative_paths ? dir.path : "");
      const std::string expected_err = for_viewer(c.err, viewer.name);
      // All three results are compared together, so a single failure message shows the expected
      // and the actual exit code, stdout and stderr of the row.
      if (run.exit_code != c.exit_code || run.out != c.out || run.err != expected_err) {
        ADD_FAILURE() << where << "\n  expected: exit " << c.exit_code << ", stdout "
                      << testing::PrintToString(std::string(c.out)) << ", stderr "
                      << testing::PrintToString(expected_err) << "\n    actual: exit "
                      << run.exit_code << ", stdout " << testing::PrintToString(run.out)
                      << ", stderr " << testing::PrintToString(run.err);
      }
      picture written;
      // Every case, including those that exit 1, must leave a PNG, and it must be the picture the
      // viewer last showed.
      if (!read_png(output.c_str(), written.pixels, &written.width, &written.height)) {
        ADD_FAILURE() << where << ": no PNG at " << output;
        continue;
      }
      // The in-process run always gets the absolute input path and the same escape count, with -1
      // passed as is when the command line had none.
      const picture shown = picture_in_process(viewer, input, c.escape_after);
      EXPECT_EQ(written.width, shown.width) << where;
      EXPECT_EQ(written.height, shown.height) << where;
      // Compared with == inside EXPECT_TRUE, so a mismatch reports the message rather than
      // printing both pixel vectors.
      EXPECT_TRUE(written.pixels == shown.pixels) << where << ": the PNG is not the last picture";
    }
  }
}

// Rebuilt from viewer_list, so the expected usage follows the list; with viewers a and b the last
// line would read "VIEWER: a b".
std::string usage_text() {
  std::string text =
      "usage: viewer_snapshot VIEWER INPUT.wav OUTPUT.png [--escape-after N]\n"
      "       viewer_snapshot --list\n"
      "VIEWER:";
  for (const viewer_entry& viewer : viewer_list) text += std::string(" ") + viewer.name;
  return text + "\n";
}

struct usage_case {
  const char* why;
  std::vector<std::string> arguments;  // IN and OUT stand for an input file and an output path
  // Only the unknown viewer row puts a line before the usage; the others expect the usage alone.
  const char* first_line;              // before the usage text, if anything
};

TEST(ViewerSnapshotProgram, AWrongCommandLineGetsTheUsageAndExitCodeTwo) {
  scratch_directory dir;
  const std::string input = dir.file("input.wav");
  ASSERT_TRUE(write_file(input, pcm16(1, 8000, 300)));
  const std::string output = dir.file("output.png");
  const usage_case cases[] = {
      {"no arguments", {}, ""},
      {"a viewer alone", {"linear_spectrogram"}, ""},
      {"no output", {"linear_spectrogram", "IN"}, ""},
      {"unknown viewer",
       {"spectrogram", "IN", "OUT"},
       "viewer_snapshot: unknown viewer spectrogram\n"},
      {"--escape-after without its count",
       {"linear_spectrogram", "IN", "OUT", "--escape-after"},
       ""},
      {"--escape-after of a word",
       {"linear_spectrogram", "IN", "OUT", "--escape-after", "ten"},
       ""},
      {"--escape-after of a negative count",
       {"linear_spectrogram", "IN", "OUT", "--escape-after", "-1"},
       ""},
      {"--escape-after with a unit",
       {"linear_spectrogram", "IN", "OUT", "--escape-after", "10s"},
       ""},
      {"--escape-after empty", {"linear_spectrogram", "IN", "OUT", "--escape-after", ""}, ""},
      {"another option", {"linear_spectrogram", "IN", "OUT", "--escape", "10"}, ""},
      {"one argument too many",
       {"linear_spectrogram", "IN", "OUT", "--escape-after", "10", "x"},
       ""},
      {"--list with more", {"--list", "linear_spectrogram"}, ""},
  };
  for (const usage_case& c : cases) {
    std::vector<std::string> arguments = {program};
    for (const std::string& argument : c.arguments) {
      // IN is a real, readable file, so each failure can come only from the command line itself.
      arguments.push_back(argument == "IN" ? input : argument == "OUT" ? output : argument);
    }
    const program_result run = run_program(arguments);
    const std::string expected_err = c.first_line + usage_text();
    if (run.exit_code != 2 || !run.out.empty() || run.err != expected_err) {
      ADD_FAILURE() << "\"" << c.why << "\"\n  expected: exit 2, stdout \"\", stderr "
                    << testing::PrintToString(expected_err) << "\n    actual: exit "
                    << run.exit_code << ", stdout " << testing::PrintToString(run.out)
                    << ", stderr " << testing::PrintToString(run.err);
    }
    // No row should create the output, so a file found here after any row means a rejected command
    // line still wrote it, and it would also fail every later row.
    EXPECT_FALSE(std::filesystem::exists(output)) << "\"" << c.why << "\": nothing is written";
  }
}

TEST(ViewerSnapshotProgram, ListNamesEveryViewerOneALine) {
  std::string names;
  // The expected --list output is each name in viewer_list order, each ending in a newline, with
  // nothing on stderr.
  for (const viewer_entry& viewer : viewer_list) names += std::string(viewer.name) + "\n";
  const program_result run = run_program({program, "--list"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, names);
  EXPECT_EQ(run.err, "");
}

}  // namespace
