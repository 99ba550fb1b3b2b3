// One row of the checks against the oracle: a viewer, the sound it is fed,
// and what the row guards. The viewer runs through its main routine alone;
// the oracle works out its picture apart from the viewers' code.
#pragma once
#include <gtest/gtest.h>

#include <string>

struct oracle_row {
  const char* name;  // the test's name
  const char* viewer;
  int channels;
  int sample_rate;
  long frames;
  double loudness;    // noise amplitude of the loudest stretch of the sound
  int column_stride;  // grey images: besides the first eight and the last, every stride-th column
  const char* guards;
};

// Runs the row's viewer on its sound and compares every checked pixel with
// the oracle's: grey levels exactly, trace pixels by whiteness.
void check_against_oracle(const oracle_row& row);

inline std::string oracle_row_name(const testing::TestParamInfo<oracle_row>& info) {
  return info.param.name;
}

inline void PrintTo(const oracle_row& row, std::ostream* out) {
  *out << row.viewer << ", " << row.channels << " channel(s) at " << row.sample_rate << " Hz, "
       << row.frames << " frames: " << row.guards;
}
