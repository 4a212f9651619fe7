// The launcher's picture reads: bounded in bytes and in pixels before anything is decoded, never
// waiting on a FIFO, and the disc's pictures never taken from outside the root.
#include "launcher/ui/images.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"

namespace launcher {
namespace {

// A w x h PNG whose header then claims claimed_w x claimed_h (0: as made).
void write_png(const std::string& path, int w, int h, std::uint32_t claimed_w = 0, std::uint32_t claimed_h = 0) {
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0x80);
  ASSERT_TRUE(encode_png_rgba(path, pixels, w, h));
  if (claimed_w == 0) return;
  std::string bytes = launcher_test::read_all(path);
  // The IHDR chunk's width and height, big-endian, at bytes 16 and 20.
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<std::size_t>(16 + i)] = static_cast<char>(claimed_w >> (24 - 8 * i));
    bytes[static_cast<std::size_t>(20 + i)] = static_cast<char>(claimed_h >> (24 - 8 * i));
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Images, PicturesAreBoundedBeforeTheyAreDecoded) {
  launcher_test::game_tree tree;
  const std::string dir = tree.top();
  write_png(dir + "/edge.png", IMAGE_SIDE_MAX, 1);
  write_png(dir + "/wide.png", IMAGE_SIDE_MAX + 1, 1);
  write_png(dir + "/bomb.png", 1, 1, 16384, 16384);  // a small file claiming a gigabyte of pixels
  write_png(dir + "/big.png", 2, 2);
  ASSERT_EQ(truncate((dir + "/big.png").c_str(), static_cast<off_t>(IMAGE_FILE_MAX_BYTES + 1)), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo.png").c_str(), 0600), 0);
  struct Case {
    const char* name;
    int max_side;
    int want_width;  // 0: refused
  };
  const Case CASES[] = {
      {"edge.png", IMAGE_SIDE_MAX, IMAGE_SIDE_MAX}, {"wide.png", IMAGE_SIDE_MAX, 0},
      {"wide.png", 2048, IMAGE_SIDE_MAX + 1},       {"bomb.png", IMAGE_SIDE_MAX, 0},
      {"big.png", IMAGE_SIDE_MAX, 0},               {"fifo.png", IMAGE_SIDE_MAX, 0},
      {"missing.png", IMAGE_SIDE_MAX, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.name) + " at most " + std::to_string(c.max_side));
    std::vector<std::uint8_t> pixels(3, 1);
    int w = 5, h = 5;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(decode_image_rgba(dir + "/" + c.name, pixels, w, h, c.max_side), c.want_width != 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(w, c.want_width);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(c.want_width) * 4);
  }
}

TEST(Images, TheDiscsPicturesComeFromInsideTheRootOnly) {
  launcher_test::game_tree tree;
  tree.make_folder("work/root");
  tree.make_folder("elsewhere/PSP_GAME");
  write_png(tree.top() + "/elsewhere/PSP_GAME/ICON0.PNG", 2, 2);
  ASSERT_EQ(symlink((tree.top() + "/elsewhere").c_str(), (tree.work() + "/root/disc").c_str()), 0);
  EXPECT_EQ(disc_file_path("ICON0.PNG"), "");
  ASSERT_EQ(unlink((tree.work() + "/root/disc").c_str()), 0);
  tree.make_folder("work/root/disc/PSP_GAME");
  EXPECT_EQ(disc_file_path("ICON0.PNG"), tree.work() + "/root/disc/PSP_GAME/ICON0.PNG");
}

}  // namespace
}  // namespace launcher
