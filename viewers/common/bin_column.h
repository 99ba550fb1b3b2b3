// One grey pixel per transform bin, bin k on row strip_origin + k + 1: the
// image column of the viewers with one row per bin.
#pragma once

void draw_bin_column(int x, int strip_origin, const double* values, int bin_count, double gain);
