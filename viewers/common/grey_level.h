// Grey level of a display value: value times gain, rounded half up, limited
// to 0 ... 255.
#pragma once

inline int grey_level(long double value, double gain) {
  const long double level = value * gain + 0.5f;
  if (!(level >= 0)) return 0;  // also catches a value that is not a number
  if (level >= 256) return 255;
  return static_cast<int>(level);
}
