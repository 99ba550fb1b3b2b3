/*
 * Looks a viewer up by name and runs it headless on samples written to a WAV file in a fresh
 * scratch folder, returning its exit code and the screen it leaves.
 */
#include "tests/support/viewer_lookup.h"

#include <string>

#include "tests/support/wav_fixture.h"
#include "viewers/viewer_list.h"

viewer_main_routine viewer_main_named(const char* name) {
  const viewer_entry* entry = find_viewer(name);
  return entry == nullptr ? nullptr : entry->main_routine;
}

viewer_outcome run_viewer_named(const char* name, int channels, int sample_rate,
                                const std::vector<std::int16_t>& samples) {
  viewer_outcome outcome;
  const viewer_main_routine main_routine = viewer_main_named(name);
  // An unknown name keeps exit code −2 and an empty picture.
  if (main_routine == nullptr) return outcome;
  scratch_directory dir;
  const std::string file = write_test_wav(dir, "input.wav", channels, sample_rate, samples);
  outcome.exit_code = run_snapshot(main_routine, file.c_str(), {}).exit_code;
  outcome.shown = current_picture();
  return outcome;
}
