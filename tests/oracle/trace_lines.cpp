/*
 * Turns display values into the line segments the trace viewers draw. Each value is rounded half
 * up to a pixel offset, and offsets too close to a rounding boundary are counted so the check can
 * reject the fixture.
 */
#include "tests/oracle/trace_lines.h"

#include <cmath>

namespace oracle {

namespace {

int offset_of(long double value, trace& t) {
  const rounded r = round_half_up(value);
  if (r.near_boundary) ++t.near_boundary;
  return r.value;
}

}  // namespace

trace mel_trace(int x, int strip_origin, const std::vector<long double>& energies) {
  const std::vector<long double>& v = energies;
  trace t;
  // Starting at channel 0's own offset makes the first segment vertical.
  int previous = offset_of(8 * v[0], t);
  // The loop reads v[64], so energies needs 65 entries. The four segments per channel cover rows y
  // to y + 4, which makes 256 rows for 64 channels.
  for (int c = 0; c < 64; ++c) {
    const int y = strip_origin + 4 * c;
    const int own = offset_of(8 * v[c], t);
    const int halfway = offset_of(8 * ((v[c] + v[c + 1]) / 2), t);
    const int next_own = offset_of(8 * v[c + 1], t);
    // The halfway offset rounds the mean of the energies, not the mean of the offsets. With v 1.0
    // and 1.13, the own offsets are 8 and 9, halfway is trunc(8.52 + 0.5) = 9, but (8 + 9) / 2 =
    // 8.
    if (halfway != (own + next_own) / 2) ++t.halfways_off_the_offset_mean;
    t.lines.push_back({x + previous, y, x + own, y + 1});
    t.lines.push_back({x + own, y + 1, x + own, y + 2});
    t.lines.push_back({x + own, y + 2, x + own, y + 3});
    t.lines.push_back({x + own, y + 3, x + halfway, y + 4});
    previous = halfway;
  }
  return t;
}

trace linear_trace(int x, int strip_origin, const std::vector<long double>& magnitudes) {
  trace t;
  std::vector<int> offset;
  for (long double m : magnitudes) {
    // The negated test also lifts NaN to 1. For m = 100 the offset is trunc(7 + 0.5) = 7.
    if (!(m >= 1)) m = 1;
    offset.push_back(offset_of(0.7L * std::sqrt(m), t));
  }
  // B bins give B - 1 segments, each from bin k - 1's vertex to bin k's.
  for (int k = 1; k < static_cast<int>(offset.size()); ++k) {
    t.lines.push_back({x + offset[k - 1], strip_origin + k, x + offset[k], strip_origin + k + 1});
  }
  return t;
}

}  // namespace oracle
