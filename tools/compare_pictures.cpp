// compare_pictures A.png B.png
// Pixel for pixel, for the scripts that compare a real window with the
// headless picture. Exits 0 when both have the same size and every pixel is
// the same, 1 when they differ (in size or in pixels), 2 when either cannot
// be read (or the command line is wrong). One line says which: on stdout
// for 0 and 1, on stderr for 2.
#include <cstdio>
#include <vector>

#include "tools/picture_difference.h"
#include "tools/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_pictures A.png B.png\n");
    return 2;
  }
  std::vector<std::uint32_t> a, b;
  int a_width = 0, a_height = 0, b_width = 0, b_height = 0;
  // read_png names the file and the reason on stderr.
  if (!read_png(argv[1], a, &a_width, &a_height) || !read_png(argv[2], b, &b_width, &b_height)) {
    return 2;
  }
  const picture_difference d = difference_between(a, a_width, a_height, b, b_width, b_height);
  if (!d.same_size) {
    std::printf("sizes differ: %s is %d x %d, %s is %d x %d\n", argv[1], a_width, a_height, argv[2],
                b_width, b_height);
    return 1;
  }
  if (d.count != 0) {
    std::printf("%ld pixels differ, within x %d ... %d, y %d ... %d; the first (x, y, %s, %s):%s\n",
                d.count, d.left, d.right, d.top, d.bottom, argv[1], argv[2], d.first.c_str());
    return 1;
  }
  std::printf("same: %d x %d\n", a_width, a_height);
  return 0;
}
