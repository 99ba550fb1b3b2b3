// The viewers' rounding of a display value to a whole grey level or pixel
// offset, and where an exact check of it cannot be trusted.
#pragma once

namespace oracle {

// Two correct computations of the same value, one by the viewer's fast
// transform, one here, differ by far less than this (in grey levels or
// pixels); a value this close to a rounding boundary could honestly go
// either way, and a check that meets one needs another fixture.
constexpr long double boundary_margin = 1e-9L;

struct rounded {
  int value = 0;
  bool near_boundary = false;
};

// trunc(x + 0.5), for x >= 0.
rounded round_half_up(long double x);

// round_half_up(x), limited to 255: every value from 255 on is 255, so the
// boundary at 256 is no doubt.
rounded grey_level_of(long double x);

}  // namespace oracle
