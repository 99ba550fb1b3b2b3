/*
 * Rounds display values half up and flags any whose shifted value lies within boundary_margin of a
 * whole number.
 */
#include "tests/oracle/rounding.h"

#include <cmath>

namespace oracle {

rounded round_half_up(long double x) {
  const long double shifted = x + 0.5L;
  const long double nearest_whole = std::round(shifted);
  // The cast truncates: 2.4999999999 shifts to 2.9999999999, which gives 2 and is flagged.
  return {static_cast<int>(shifted), std::fabs(shifted - nearest_whole) < boundary_margin};
}

rounded grey_level_of(long double x) {
  rounded r = round_half_up(x);
  // Both sides of a boundary from 256 up draw 255.
  if (r.near_boundary && std::round(x + 0.5L) >= 256) r.near_boundary = false;
  if (r.value > 255) r.value = 255;
  return r;
}

}  // namespace oracle
