#include "launcher/ui/golden_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "launcher/ui/images.h"

#ifndef SKQL_GOLDEN_DIR
#error "SKQL_GOLDEN_DIR names the folder of the golden pictures"
#endif

namespace launcher_test {

namespace {

// The comparison reads pixels as words, one channel per byte in memory order (alpha's byte
// rides along and is never compared).
using word = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "channel c is the word's byte c");
constexpr int COMPARED_CHANNELS = 3;

std::vector<word> words(const Picture& p) {
  std::vector<word> out(p.rgba.size() / 4);
  std::memcpy(out.data(), p.rgba.data(), out.size() * 4);
  return out;
}

// The lowest and the highest of two pixels, channel by channel, and whether each channel of `v`
// lies inside [low, high] widened by the tolerance.
word lowest(word a, word b) {
  word out = 0;
  for (int c = 0; c < COMPARED_CHANNELS; ++c) {
    const word x = (a >> (8 * c)) & 0xFF, y = (b >> (8 * c)) & 0xFF;
    out |= (x < y ? x : y) << (8 * c);
  }
  return out;
}
word highest(word a, word b) {
  word out = 0;
  for (int c = 0; c < COMPARED_CHANNELS; ++c) {
    const word x = (a >> (8 * c)) & 0xFF, y = (b >> (8 * c)) & 0xFF;
    out |= (x > y ? x : y) << (8 * c);
  }
  return out;
}
bool inside(word v, word low, word high) {
  for (int c = 0; c < COMPARED_CHANNELS; ++c) {
    const int x = static_cast<int>((v >> (8 * c)) & 0xFF);
    if (x + CHANNEL_TOLERANCE < static_cast<int>((low >> (8 * c)) & 0xFF) ||
        x > static_cast<int>((high >> (8 * c)) & 0xFF) + CHANNEL_TOLERANCE) {
      return false;
    }
  }
  return true;
}

// Each pixel's channel ranges over its 3 x 3 neighbourhood (the part inside the picture): a
// pixel matches when its channels lie inside the other picture's ranges at the same place, so a
// glyph edge that moved by a fraction of a pixel, taking a value between its neighbours', still
// passes. A 3 x 3 extreme is the extreme of three 3 x 1 ones: across each row, then down.
struct neighbourhood_ranges {
  std::vector<word> low, high;
};
neighbourhood_ranges ranges(const Picture& p) {
  const std::vector<word> pixels = words(p);
  const std::size_t w = static_cast<std::size_t>(p.width), h = static_cast<std::size_t>(p.height);
  std::vector<word> across_low(pixels.size()), across_high(pixels.size());
  for (std::size_t y = 0; y < h; ++y) {
    const word* in = pixels.data() + y * w;
    word* low = across_low.data() + y * w;
    word* high = across_high.data() + y * w;
    word left = in[0], here = in[0];
    for (std::size_t x = 0; x < w; ++x) {
      const word right = in[x + 1 < w ? x + 1 : x];
      low[x] = lowest(lowest(left, here), right);
      high[x] = highest(highest(left, here), right);
      left = here;
      here = right;
    }
  }
  neighbourhood_ranges out{std::vector<word>(pixels.size()), std::vector<word>(pixels.size())};
  for (std::size_t y = 0; y < h; ++y) {
    const std::size_t up = (y > 0 ? y - 1 : y) * w, row = y * w, down = (y + 1 < h ? y + 1 : y) * w;
    const word* low_in = across_low.data();
    const word* high_in = across_high.data();
    word* low = out.low.data() + row;
    word* high = out.high.data() + row;
    for (std::size_t x = 0; x < w; ++x) {
      low[x] = lowest(lowest(low_in[up + x], low_in[row + x]), low_in[down + x]);
      high[x] = highest(highest(high_in[up + x], high_in[row + x]), high_in[down + x]);
    }
  }
  return out;
}

}  // namespace

const std::uint8_t* Picture::at(int x, int y) const {
  return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}
std::uint8_t* Picture::at(int x, int y) { return const_cast<std::uint8_t*>(static_cast<const Picture&>(*this).at(x, y)); }

Picture read_picture(const std::string& path) {
  Picture p;
  launcher::decode_image_rgba(path, p.rgba, p.width, p.height, SCREENSHOT_SIDE_MAX);
  return p;
}

int unmatched_pixels(const Picture& shot, const Picture& golden, Picture* mask) {
  if (shot.width != golden.width || shot.height != golden.height || shot.rgba.empty()) return -1;
  if (mask) {
    *mask = Picture{shot.width, shot.height, std::vector<std::uint8_t>(shot.rgba.size(), 0)};
    for (std::size_t i = 3; i < mask->rgba.size(); i += 4) mask->rgba[i] = 0xFF;  // opaque black
  }
  const std::vector<word> shot_pixels = words(shot), golden_pixels = words(golden);
  const neighbourhood_ranges around_shot = ranges(shot), around_golden = ranges(golden);
  const word* a = shot_pixels.data();
  const word* b = golden_pixels.data();
  const word* a_low = around_shot.low.data();
  const word* a_high = around_shot.high.data();
  const word* b_low = around_golden.low.data();
  const word* b_high = around_golden.high.data();
  int count = 0;
  for (std::size_t i = 0; i < shot_pixels.size(); ++i) {
    if (inside(a[i], b_low[i], b_high[i]) && inside(b[i], a_low[i], a_high[i])) continue;
    ++count;
    if (mask) std::fill_n(mask->rgba.data() + 4 * i, 4, 0xFF);
  }
  return count;
}

std::string golden_path(const std::string& name) { return std::string(SKQL_GOLDEN_DIR) + "/" + name + ".png"; }

void expect_golden(const Picture& shot, const std::string& name) {
  ASSERT_FALSE(shot.rgba.empty()) << "no shot for " << name;
  const std::string path = golden_path(name);
  if (const char* update = std::getenv("SKQL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(launcher::encode_png_rgba(path, shot.rgba, shot.width, shot.height));
    return;
  }
  const Picture golden = read_picture(path);
  ASSERT_FALSE(golden.rgba.empty()) << path << " is missing or unreadable";
  Picture mask;
  const int unmatched = unmatched_pixels(shot, golden, &mask);
  ASSERT_GE(unmatched, 0) << "the shot's size differs from " << path;
  if (unmatched <= MAX_UNMATCHED) return;
  const std::string kept = (std::filesystem::temp_directory_path() / ("golden_" + name)).string();
  launcher::encode_png_rgba(kept + "_shot.png", shot.rgba, shot.width, shot.height);
  launcher::encode_png_rgba(kept + "_mask.png", mask.rgba, mask.width, mask.height);
  ADD_FAILURE() << unmatched << " pixels differ from " << path << " (at most " << MAX_UNMATCHED
                << "); the shot and a mask are in " << kept << "_shot.png and _mask.png";
}

}  // namespace launcher_test
