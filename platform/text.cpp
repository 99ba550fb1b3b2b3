// Text: printf-style formatting, glyphs rendered once by FreeType from the
// embedded font, blended over the canvas in the text colour.
#include "platform/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/canvas.h"
#include "platform/platform.h"

extern const unsigned char embedded_font[];
extern const std::size_t embedded_font_size;

namespace {

// A glyph cut to its cell: coverage 0 ... 255 per pixel.
struct glyph_cell {
  bool rendered;
  unsigned char coverage[text_cell_height][text_cell_width];
};

FT_Library library = nullptr;
FT_Face face = nullptr;
// Remembers a failed load, so later text returns -1 without retrying until text_release clears it.
bool font_failed = false;
// One cell per byte value; a byte is taken as the Latin-1 character.
glyph_cell glyphs[256];

bool load_font() {
  if (face != nullptr) return true;
  if (font_failed) return false;
  if (FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    font_failed = true;
    return false;
  }
  if (FT_New_Memory_Face(library, embedded_font, static_cast<FT_Long>(embedded_font_size), 0,
                         &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, text_pixel_size) != 0) {
    // text_release frees whatever did load, and it also clears font_failed, so the flag must be
    // set after the call.
    text_release();
    font_failed = true;
    return false;
  }
  // Cells cached from an earlier face are blanked, so each glyph is rendered again with the new
  // one.
  std::memset(glyphs, 0, sizeof glyphs);
  return true;
}

// Control characters and glyphs the font lacks stay blank cells.
void render_glyph(unsigned char code, glyph_cell& cell) {
  // Marked before any early return, so blank or unloadable glyphs are not retried on every draw.
  cell.rendered = true;
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return;
  const int rows = static_cast<int>(bitmap.rows);
  const int columns = static_cast<int>(bitmap.width);
  const int pitch = bitmap.pitch;
  // Scales grey levels to 0 ... 255: with 256 levels, grey_max is 255 and values pass unchanged.
  const int grey_max = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  for (int r = 0; r < rows; ++r) {
    // The top row lands at baseline minus bitmap_top: a bitmap_top of 9 puts it in cell row 3.
    const int cell_y = text_baseline - face->glyph->bitmap_top + r;
    if (cell_y < 0 || cell_y >= text_cell_height) continue;
    const unsigned char* row =
        pitch >= 0 ? bitmap.buffer + r * pitch : bitmap.buffer + (rows - 1 - r) * -pitch;
    for (int c = 0; c < columns; ++c) {
      const int cell_x = face->glyph->bitmap_left + c;
      if (cell_x < 0 || cell_x >= text_cell_width) continue;
      cell.coverage[cell_y][cell_x] = static_cast<unsigned char>(row[c] * 255 / grey_max);
    }
  }
}

// Only cells overlapping the canvas horizontally get here, so left + c fits an int; canvas_blend
// clips the remaining pixels.
void draw_cell(std::int64_t left, int top, const glyph_cell& cell, std::uint32_t colour) {
  for (int r = 0; r < text_cell_height; ++r) {
    for (int c = 0; c < text_cell_width; ++c) {
      const int coverage = cell.coverage[r][c];
      if (coverage != 0) {
        canvas_blend(static_cast<int>(left + c), top + r, colour, coverage);
      }
    }
  }
}

}  // namespace

void text_release() {
  if (face != nullptr) FT_Done_Face(face);
  if (library != nullptr) FT_Done_FreeType(library);
  face = nullptr;
  library = nullptr;
  font_failed = false;
}

int platform_draw_text(int x, int y, platform_colour colour, const char* format, ...) {
  if (canvas_pixels() == nullptr || format == nullptr) return -1;
  if (!load_font()) return -1;

  char text[text_max_length + 1];
  va_list arguments;
  va_start(arguments, format);
  // Longer output is cut to text_max_length characters. written is the untruncated length and is
  // only checked for failure.
  const int written = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (written < 0) return -1;

  // Rows wholly above or below the canvas draw nothing but still succeed. The 64-bit sum keeps y +
  // 16 from overflowing.
  if (y >= canvas_height() || static_cast<std::int64_t>(y) + text_cell_height <= 0) return 0;
  // Pixels are 0x00RRGGBB, so a set top byte is dropped.
  colour &= 0xFFFFFF;
  for (int i = 0; text[i] != '\0'; ++i) {
    // Computed in 64 bits so that x plus i times 8 cannot overflow when x is near INT_MAX.
    const std::int64_t left =
        static_cast<std::int64_t>(x) + static_cast<std::int64_t>(i) * text_cell_width;
    // Cells further right lie past the edge too; cells left of the canvas are skipped one by one.
    if (left >= canvas_width()) break;
    if (left + text_cell_width <= 0) continue;
    const auto code = static_cast<unsigned char>(text[i]);
    if (!glyphs[code].rendered) render_glyph(code, glyphs[code]);
    draw_cell(left, y, glyphs[code], colour);
  }
  return 0;
}
