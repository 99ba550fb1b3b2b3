// Grey level of a display value: value times gain, rounded half up, limited
// to 0 ... 255.
#pragma once

inline int grey_level(long double value, double gain) {
  // Product and + 0.5 in extended precision, then truncated: half up, as the
  // pictures are pinned to; a double product would round a few values on a
  // boundary the other way.
  const long double level = value * gain + 0.5f;
  if (!(level >= 0)) return 0;  // also catches a value that is not a number
  if (level >= 256) return 255;
  return static_cast<int>(level);
}
