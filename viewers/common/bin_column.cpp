/*
 * Paints values[0 ... bin_count - 1] as grey pixels in column x, with bin k at strip_origin + 1 +
 * k.
 */
#include "viewers/common/bin_column.h"

#include "platform/platform.h"
#include "viewers/common/grey_level.h"

void draw_bin_column(int x, int strip_origin, const double* values, int bin_count, double gain) {
  for (int k = 0; k < bin_count; ++k) {
    const int g = grey_level(values[k], gain);
    platform_draw_pixel(x, strip_origin + 1 + k, platform_color(g, g, g));
  }
}
