#include "launcher/ui/xvfb_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "launcher/ui/images.h"

#ifndef SKQL_GOLDEN_DIR
#error "SKQL_GOLDEN_DIR names the folder of the golden pictures"
#endif

namespace launcher_test {

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Whether pixel (x, y) of `a` lies, channel by channel (alpha aside), inside the range of b's
// pixels around the same place. A glyph edge that moved by a fraction of a pixel takes a value
// between its neighbours' and still passes.
bool matched(const Picture& a, const Picture& b, int x, int y) {
  const std::uint8_t* p = a.at(x, y);
  for (int c = 0; c < 3; ++c) {
    int low = 255, high = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int v = b.at(std::clamp(x + dx, 0, b.width - 1), std::clamp(y + dy, 0, b.height - 1))[c];
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    if (p[c] + CHANNEL_TOLERANCE < low || p[c] > high + CHANNEL_TOLERANCE) return false;
  }
  return true;
}

}  // namespace

std::string xvfb_display::start(int base) {
  for (const char* tool : {"Xvfb", "xdpyinfo"}) {
    if (!have(tool)) return std::string(tool) + " is not installed; the real-window test needs it";
  }
  name_ = ":" + std::to_string(base + getpid() % 300);
  pid_ = fork();
  if (pid_ == 0) {
    execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  // Up once it answers (5 s at most).
  for (int i = 0; i < 100; ++i) {
    if (std::system(("DISPLAY=" + name_ + " timeout 10 xdpyinfo >/dev/null 2>&1").c_str()) == 0) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "no X server could start on " + name_;
}

xvfb_display::~xvfb_display() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

const std::uint8_t* Picture::at(int x, int y) const {
  return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}
std::uint8_t* Picture::at(int x, int y) { return const_cast<std::uint8_t*>(static_cast<const Picture&>(*this).at(x, y)); }

Picture read_picture(const std::string& path) {
  Picture p;
  launcher::decode_image_rgba(path, p.rgba, p.width, p.height);
  return p;
}

int unmatched_pixels(const Picture& shot, const Picture& golden, Picture* mask) {
  if (shot.width != golden.width || shot.height != golden.height || shot.rgba.empty()) return -1;
  if (mask) {
    *mask = Picture{shot.width, shot.height, std::vector<std::uint8_t>(shot.rgba.size(), 0)};
    for (std::size_t i = 3; i < mask->rgba.size(); i += 4) mask->rgba[i] = 0xFF;  // opaque black
  }
  int count = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (matched(shot, golden, x, y) && matched(golden, shot, x, y)) continue;
      ++count;
      if (mask) std::fill_n(mask->at(x, y), 4, 0xFF);
    }
  }
  return count;
}

std::string golden_fonts_missing() {
  for (const char* font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}) {
    if (!std::filesystem::exists(font)) return std::string(font) + " is missing; the golden pictures were drawn with it";
  }
  return "";
}

std::string golden_path(const std::string& name) { return std::string(SKQL_GOLDEN_DIR) + "/" + name + ".png"; }

void expect_golden(const Picture& shot, const std::string& name) {
  ASSERT_EQ(shot.width, 1200);
  ASSERT_EQ(shot.height, 780);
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
