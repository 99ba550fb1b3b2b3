// Runs a viewer from start to end: the frame's steps with the viewer's four
// plug-ins between them. Everything every viewer must do (walk, waveform,
// pre-emphasis, transform, frame shift, present, keys) is the frame's; a
// viewer says only what it computes from a transformed frame and how it
// draws it.
#pragma once
#include "viewers/common/viewer_frame.h"

template <typename viewer_state>
struct viewer_plugins {
  // Once the file's values and the run's buffers are known: the frequency
  // axis and the viewer's own analysis set-up.
  void (*setup)(viewer_state& own, const viewer_run& run);
  // The frequency ticks of every strip of the static picture.
  void (*draw_ticks)(const viewer_state& own, const viewer_run& run);
  // run.channel[c].complex_work holds the frame's spectrum X[k] / N: turn it
  // into the values the column shows.
  void (*analyse_channel)(viewer_state& own, viewer_run& run, int c);
  // Draws channel c's values in the column at run.column_x.
  void (*draw_channel)(const viewer_state& own, const viewer_run& run, int c);
};

template <typename viewer_state>
void analyse_column(viewer_state& own, viewer_run& run,
                    const viewer_plugins<viewer_state>& plugins) {
  const int channels = run.channel_count;
  for (int c = 0; c < channels; ++c) {
    prepare_channel(run, c);
    plugins.analyse_channel(own, run, c);
  }
  // Drawing reads only the values just analysed, never the frames, so the
  // frames can move on after it.
  for (int c = 0; c < channels; ++c) plugins.draw_channel(own, run, c);
  shift_frames(run);
}

// Returns the exit code: 0 after a run, 1 when the file cannot be shown, -1
// when the platform does not start.
template <typename viewer_state>
int run_viewer(const viewer_constants& constants, const viewer_plugins<viewer_state>& plugins,
               viewer_state& own) {
  viewer_run run;
  int exit_code = 0;
  if (!start_run(run, constants, &exit_code)) return exit_code;
  plugins.setup(own, run);
  if (begin_static_picture(run)) {
    plugins.draw_ticks(own, run);
    finish_static_picture(run);
    for (std::int64_t position = 0; position < run.sample_count;
         position += run.samples_per_column) {
      if (walk_column(run, position)) analyse_column(own, run, plugins);
      if (end_pass(run)) break;
    }
  }
  return end_run();
}
