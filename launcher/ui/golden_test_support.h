// The comparison of a launcher shot with a golden picture in the test's golden folder
// (SKQL_GOLDEN_DIR). The comparison lets each pixel move by one pixel and its colour drift a few
// steps, which covers the rasteriser's rounding and the edges of anti-aliased glyphs, but not a
// moved, missing or recoloured part of a page. With SKQL_UPDATE_GOLDEN=1 a shot replaces its
// golden picture instead (look at it before committing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher_test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  const std::uint8_t* at(int x, int y) const;
  std::uint8_t* at(int x, int y);
};

// The largest window picture read back (a window is wider than any icon the launcher reads).
inline constexpr int SCREENSHOT_SIDE_MAX = 4096;
Picture read_picture(const std::string& path);

// How far each colour channel may leave the range its neighbourhood spans.
inline constexpr int CHANNEL_TOLERANCE = 12;
// Pixels of a 1200 x 780 window that may fail the comparison: 0.1 %.
inline constexpr int MAX_UNMATCHED = 1200 * 780 / 1000;

// Pixels where the two pictures do not match each other, -1 when their sizes differ. A pixel
// of one matches when each colour channel lies inside the range of the other's 3 x 3 pixels
// around the same place, widened by the tolerance; it is checked both ways, so a part that
// vanished is caught as well as one that appeared. `mask`, when given, is white there.
int unmatched_pixels(const Picture& shot, const Picture& golden, Picture* mask = nullptr);

std::string golden_path(const std::string& name);
// Expects `shot` (1200 x 780) to match the golden picture `name`, or replaces the picture in
// update mode. On a mismatch the shot and its mask are kept in the temporary folder.
void expect_golden(const Picture& shot, const std::string& name);

}  // namespace launcher_test
