// The sun flare's draw: GE words around it, the preset, the camera-turned matrix, the colour
// and fade forms and the u scroll.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The draw runs against a command list in guest memory and fakes for the preset, matrix, colour,
// alpha and model calls. Each fake checks its arguments and adds a token to log, so one string
// comparison proves both the calls made and their order. The model fake also copies the list as it
// stands at that moment, which separates the words that govern the draw from those that follow it.
// draw() sets the flare's inputs, rewinds the list and empties the records before each run.
constexpr u32 FLARE = 0x08D00000, PLACEMENT = 0x08D40000, CAMERA = 0x08CA0000, GE = 0x08CB0000;
constexpr u32 RENDER = 0x08CC0000, MODEL = 0x08F00000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

class SunFlareDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(FLARE + 44, MODEL);
    psp_store_u32(FLARE + 48, 0x08F10000);
    psp_store_u32(FLARE + 52, PLACEMENT);
    // Wider than a byte on purpose: the colour and alpha fakes expect 0x133, the model fake 0x33.
    psp_store_u16(PLACEMENT + 20, 0x0133);
    st(FLARE + 64, 7.0f);
    st(FLARE + 68, 8.0f);
    st(FLARE + 72, 9.0f);
    // The axis entries 2, 1 and 4 sit in different places and differ in size, so a transposed or
    // wrongly scaled result is noticed; the 5s fill the column that must not reach the matrix.
    const f32 k[3][4] = {{0, 2, 0, 5}, {1, 0, 0, 5}, {0, 0, 4, 5}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 4; ++c) st(CAMERA + 3200 + 16 * r + 4 * c, k[r][c]);
    }
    fake_fn(eb::ge_write_preset::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A1), 1u);
      log += "preset ";
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // Copied inside the call because a0 points into the draw's own stack frame, which is given
      // up on return.
      for (u32 i = 0; i < 16; ++i) m[i] = ld(reg(R_A0) + 4 * i);
      log += "matrix ";
    });
    // Builds a fake for either colour call. The label is captured by value as a pointer to a
    // string literal, so it stays valid after SetUp returns.
    const auto part = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A1), 0x133u);
        log += std::string(what) + "(" + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," +
               std::to_string(reg(R_T0)) + ") ";
      };
    };
    fake_fn(eb::model_part_color_set::address, part("c"));
    fake_fn(eb::model_part_color2_set::address, part("c2"));
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x133u);
      log += "a(" + std::to_string(reg(R_A2)) + ") ";
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08F10000u);
      EXPECT_EQ(reg(R_A3), 0x33u);
      log += "draw";
      // Collects the words from the start of the list to the current write pointer, before the
      // draw adds its closing words.
      for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) at_draw.push_back(psp_load_u32(a));
    });
  }
  void draw(u32 flags, f32 fade, u32 counter, u32 period) {
    psp_store_u32(FLARE + 40, flags);
    st(FLARE + 60, fade);
    psp_store_u16(FLARE + 56, counter);
    psp_store_u16(PLACEMENT + 22, period);
    // Rewinding the write pointer makes each run's list begin at GE again, so a test can draw
    // twice without seeing the first run's words.
    psp_store_u32(0x089CC000, GE);
    log.clear();
    at_draw.clear();
    reg(R_A0) = FLARE;
    run(gs::area_kind1_draw::address);
  }
  // Reads the whole list after the draw has returned, closing words included.
  std::vector<u32> words() const {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  f32 m[16] = {};
  std::string log;
  std::vector<u32> at_draw;
};

TEST_F(SunFlareDrawTest, MaterialFade) {
  // With no flags the fade goes through the material alpha: 0.5 * 255 = 127.5 is cut to 127. The
  // period of 0 leaves out the scroll word, so three words stand before the draw and six come
  // after it.
  draw(0, 0.5f, 0, 0);
  EXPECT_EQ(log, "preset matrix c(255,255,255) c2(255,255,255) a(127) draw");
  // The camera's axes times 1.25 at the flare's place.
  const f32 want[16] = {0, 2.5f, 0, 0, 1.25f, 0, 0, 0, 0, 0, 5, 0, 7, 8, 9, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(m[i], want[i]) << i;
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006, 0xDE000001}));
  EXPECT_EQ(words(), (std::vector<u32>{0xE7000001, 0xDBFF0006, 0xDE000001, 0x4A000000, 0xE7000000, 0xDBFF8007,
                                       0xDE000005, 0x20000000, 0xE1FFFFFF}));
}

TEST_F(SunFlareDrawTest, FixedColourFadeWithoutPreset) {
  // Flag bit 0 selects the fixed colour and bit 1 leaves out the preset, so 3 does both. The low
  // byte 126 is 0x7E, seen three times in the 0xE0 word and as the second colour.
  draw(3, 1.5f, 0, 0);  // 382 keeps its low byte
  EXPECT_EQ(log, "matrix c(255,255,255) c2(255,255,255) c2(126,126,126) draw");
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006, 0xDE000001, 0xE07E7E7E}));
  // Bit 0 alone brings the preset back while the fade still goes through the second colour, at 255
  // for a full fade.
  draw(1, 1.0f, 0, 0);
  EXPECT_EQ(log, "preset matrix c(255,255,255) c2(255,255,255) c2(255,255,255) draw");
}

TEST_F(SunFlareDrawTest, ScrollByTheCounter) {
  // Counter 3 of period 12 gives a u offset of 0.25, and its word must already be in the list when
  // the model is drawn.
  draw(0, 1.0f, 3, 12);
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006, 0xDE000001,
                                       0x4A000000 | (std::bit_cast<u32>(0.25f) >> 8)}));
  EXPECT_EQ(log, "preset matrix c(255,255,255) c2(255,255,255) a(255) draw");
  // Index 3 is the scroll word and index 4 the first one after the draw, which must set the offset
  // back to 0.
  EXPECT_EQ(words()[4], 0x4A000000u);
}

}  // namespace
