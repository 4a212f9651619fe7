// Real movies through the MPEG library: an H.264 test pattern from libx264, muxed into a
// program stream by two of libavformat's muxers and wrapped in a PSMF header, is played the way
// the game plays it. The pictures must equal FFmpeg's own decode and conversion of the same
// file, and SKQL_DUMP_MPEG must give back the encoder's elementary stream byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "host/audio/mpeg.h"
#include "host/audio/mpeg_test_support.h"
#include "host/platform/movie_test_encode.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace mpeg_test;

constexpr int FRAMES = 90;  // three seconds at 29.97 fps
constexpr int W = 480, H = 272;
constexpr u32 STRIDE = 512;

// One movie per muxer, made once per process.
const platform::test_movie& movie(const char* muxer) {
  static std::map<std::string, platform::test_movie> made;
  auto it = made.find(muxer);
  if (it == made.end()) {
    std::string error;
    it = made.emplace(muxer, platform::movie_test_encode(muxer, FRAMES, W, H, &error)).first;
    EXPECT_TRUE(error.empty()) << error;
  }
  return it->second;
}

const std::vector<std::vector<u8>>& reference(const char* muxer) {
  static std::map<std::string, std::vector<std::vector<u8>>> made;
  auto it = made.find(muxer);
  if (it == made.end()) {
    std::string error;
    it = made.emplace(muxer, platform::movie_test_reference_rgba(movie(muxer).program, &error)).first;
    EXPECT_TRUE(error.empty()) << error;
  }
  return it->second;
}

std::vector<u8> psmf_of(const platform::test_movie& m) {
  return psmf_file(m.program, 90000, 90000 + 3003u * static_cast<u32>(m.frames - 1));
}

// Plays the whole movie in a pixel mode: every picture, its rows packed (width x bytes).
std::vector<std::vector<u8>> play(const std::vector<u8>& file, u32 mode) {
  testing::internal::CaptureStdout();
  open_movie(&file, STRIDE);
  put_free();
  psp_store_u32(MODE + 4, mode);
  call(sceMpegAvcDecodeMode, {HANDLE, MODE});
  const u32 bytes = mode == 3 ? 4 : 2;
  std::vector<std::vector<u8>> pictures;
  for (int k = 0; k < 20 * FRAMES; ++k) {
    put_free();
    call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR});
    psp_store_u32(OUT_WORD, FRAME);
    psp_store_u32(RESULT, 0);
    if (call(sceMpegAvcDecode, {HANDLE, AU, STRIDE, OUT_WORD, RESULT}) != 0) break;
    if (psp_load_u32(RESULT) != 1) continue;
    std::vector<u8>& p = pictures.emplace_back(static_cast<std::size_t>(W) * H * bytes);
    for (int y = 0; y < H; ++y) {
      std::memcpy(p.data() + static_cast<std::size_t>(y) * W * bytes,
                  psp_mem_translate(FRAME + static_cast<u32>(y) * STRIDE * bytes, W * bytes), W * bytes);
    }
    std::memset(psp_mem_translate(FRAME, STRIDE * H * bytes), 0, STRIDE * H * bytes);
  }
  testing::internal::GetCapturedStdout();
  mpeg_clear();
  return pictures;
}

class MpegMovie : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    unsetenv("SKQL_DUMP_MPEG");
    mpeg_register();  // closes the dump
    mpeg_clear();
  }
};

TEST_P(MpegMovie, PicturesEqualFFmpegsOwnDecodeAndTheDumpItsStream) {
  const platform::test_movie& m = movie(GetParam());
  ASSERT_FALSE(m.program.empty());
  platform::scoped_temp_dir dir;
  const std::string dump = dir / "video.264";
  setenv("SKQL_DUMP_MPEG", dump.c_str(), 1);
  const std::vector<u8> file = psmf_of(m);
  const std::vector<std::vector<u8>> pictures = play(file, 3);
  const std::vector<std::vector<u8>>& expected = reference(GetParam());
  EXPECT_EQ(expected.size(), static_cast<std::size_t>(FRAMES));
  ASSERT_EQ(pictures.size(), expected.size());
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(pictures[k], expected[k]);  // the same decoder and converter: exact
  }
  unsetenv("SKQL_DUMP_MPEG");
  mpeg_register();  // closes the dump file
  std::ifstream in(dump, std::ios::binary);
  const std::vector<u8> dumped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dumped.size(), m.elementary.size());
  EXPECT_TRUE(dumped == m.elementary);
}

// The 16-bit modes hold the RGBA picture's channels cut to 5, 6 or 4 bits, within two steps:
// libswscale converts them from the decoded YUV with its ordered dither, not from the RGBA.
TEST_P(MpegMovie, SixteenBitModesFollowFromTheRgbaPictures) {
  const platform::test_movie& m = movie(GetParam());
  ASSERT_FALSE(m.program.empty());
  const std::vector<u8> file = psmf_of(m);
  const std::vector<std::vector<u8>>& rgba = reference(GetParam());
  struct Mode {
    u32 mode;
    int bits[3];   // red, green, blue
    int shift[3];  // their places in the 16-bit word
  };
  const Mode MODES[] = {{0, {5, 6, 5}, {0, 5, 11}}, {1, {5, 5, 5}, {0, 5, 10}}, {2, {4, 4, 4}, {0, 4, 8}}};
  for (const Mode& md : MODES) {
    SCOPED_TRACE(md.mode);
    const std::vector<std::vector<u8>> pictures = play(file, md.mode);
    ASSERT_EQ(pictures.size(), rgba.size());
    int worst = 0;
    for (std::size_t k = 0; k < pictures.size(); k += 15) {
      for (int i = 0; i < W * H; ++i) {
        const u32 word = static_cast<u32>(pictures[k][2 * i]) | static_cast<u32>(pictures[k][2 * i + 1]) << 8;
        for (int c = 0; c < 3; ++c) {
          const int got = static_cast<int>((word >> md.shift[c]) & ((1u << md.bits[c]) - 1));
          const int want = rgba[k][4 * i + c] >> (8 - md.bits[c]);
          worst = std::max(worst, std::abs(got - want));
        }
      }
    }
    EXPECT_LE(worst, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Muxers, MpegMovie, ::testing::Values("vob", "dvd"));

}  // namespace
