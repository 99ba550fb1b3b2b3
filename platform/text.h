// Text in the embedded monospace font, drawn onto the canvas.
#pragma once

// DejaVu Sans Mono at 13 px: every glyph of printable ASCII fits an 8 x 16
// cell with the baseline 12 rows below the cell's top.
constexpr int text_pixel_size = 13;
constexpr int text_cell_width = 8;
constexpr int text_cell_height = 16;
constexpr int text_baseline = 12;

// Longest formatted text drawn; the rest is cut off (wider than any window).
constexpr int text_max_length = 1023;

// Releases FreeType and the glyph cache; the next text loads them again.
void text_release();
