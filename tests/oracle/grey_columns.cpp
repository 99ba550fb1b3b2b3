/*
 * Turns analysed values into the grey levels of one column, starting one row below the strip's
 * separator, with each value scaled and passed through grey_level_of.
 */
#include "tests/oracle/grey_columns.h"

namespace oracle {

grey_column mel_grey_column(int x, int strip_origin, const std::vector<long double>& energies) {
  const std::vector<long double>& v = energies;
  grey_column column{x, strip_origin + 1, {}};
  for (int c = 0; c < 64; ++c) {
    // energies must hold 65 entries, because below reads v[c + 1] up to v[64]; this gives 256
    // rows.
    const long double above = c == 0 ? v[0] : (v[c - 1] + v[c]) / 2;
    const long double below = (v[c] + v[c + 1]) / 2;
    column.rows.push_back(grey_level_of(above * 100));
    column.rows.push_back(grey_level_of(v[c] * 100));
    column.rows.push_back(grey_level_of(v[c] * 100));
    column.rows.push_back(grey_level_of(below * 100));
  }
  return column;
}

grey_column bin_grey_column(int x, int strip_origin, const std::vector<long double>& values,
                            long double gain) {
  grey_column column{x, strip_origin + 1, {}};
  // One row per value, in the order given.
  for (const long double value : values) column.rows.push_back(grey_level_of(value * gain));
  return column;
}

}  // namespace oracle
