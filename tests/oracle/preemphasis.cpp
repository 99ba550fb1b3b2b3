/*
 * Builds the time-domain frames an analysis transforms by reading through sound::at, raw or with
 * 0.96875 of each predecessor subtracted.
 */
#include "tests/oracle/preemphasis.h"

namespace oracle {

std::vector<long double> raw_frame(const sound& s, int channel, long first, int n) {
  std::vector<long double> frame(n);
  for (int i = 0; i < n; ++i) frame[i] = s.at(channel, first + i);
  return frame;
}

std::vector<long double> emphasised_frame(const sound& s, int channel, long first, int n) {
  std::vector<long double> frame(n);
  for (int i = 0; i < n; ++i) {
    // At first == 0, i == 0 reads index -1, which is taken as 0.
    frame[i] = s.at(channel, first + i) - 0.96875L * s.at(channel, first + i - 1);
  }
  return frame;
}

}  // namespace oracle
