// Grey image columns: the grey level of every row a grey-image viewer
// draws for one analysis.
#pragma once
#include <vector>

#include "tests/oracle/rounding.h"

namespace oracle {

struct grey_column {
  int x = 0;
  int first_row = 0;  // y of rows[0]: one below the strip's separator
  std::vector<rounded> rows;
};

// Four rows per mel channel c, grey 100 per log10 unit: the mean of
// channels c - 1 and c (channel 0 alone for c = 0), channel c twice, the
// mean of channels c and c + 1 (slot 64 repeats channel 63).
grey_column mel_grey_column(int x, int strip_origin, const std::vector<long double>& energies);

// One row per value: value times gain.
grey_column bin_grey_column(int x, int strip_origin, const std::vector<long double>& values,
                            long double gain);

}  // namespace oracle
