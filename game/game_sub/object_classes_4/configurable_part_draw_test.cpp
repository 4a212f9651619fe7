// The configurable part's draw: the GE words its flags ask for, the world matrix from scale,
// spin and camera facing, and the opacity and colour calls around the model draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the guest draw on a hand-built record and compares what it leaves behind: the words
// appended to the GE list and the matrix handed to the world matrix load. SetUp puts fakes in
// place of the model calls; they check their argument registers and push an id, so the calls
// vector shows their order. Each test sets the fields it needs and goes through draw(), which
// stores the flags, rewinds the list and returns the new words.
constexpr u32 RECORD = 0x08D00000, POSITION = 0x08D40000, SCALE = 0x08D40100, GE = 0x08CB0000;
constexpr u32 MODEL = 0x08F00000, SET = 0x08F10000, CAMERA = 0x08CC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// The command takes the top byte and the float's upper 24 bits the rest: 0.75f is 0x3F400000,
// giving 0x4A3F4000.
u32 U(f32 f) { return 0x4A000000 | (std::bit_cast<u32>(f) >> 8); }
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

class ConfigurablePartDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, SET);
    psp_store_u32(RECORD + 68, POSITION);
    st(POSITION, 1.0f);
    st(POSITION + 4, 2.0f);
    st(POSITION + 8, 3.0f);
    psp_store_u16(RECORD + 60, 0x0123);
    psp_store_u8(RECORD + 76, 0x99);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // Copied during the call, because the matrix lives in the draw's own stack frame, which is
      // released on return.
      for (u32 k = 0; k < 16; ++k) m[k] = ld(reg(R_A0) + 4 * k);
      calls.push_back(1);
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x123u);
      EXPECT_EQ(reg(R_A2), 0x99u);
      calls.push_back(2);
    });
    const auto colour = [this](u32 id) {
      // Captures id by value, as the returned lambda outlives both this call and SetUp.
      return [this, id] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A1), 0x123u);
        EXPECT_EQ(reg(R_A2), 255u);
        EXPECT_EQ(reg(R_A3), 255u);
        EXPECT_EQ(reg(R_T0), 255u);
        calls.push_back(id);
      };
    };
    fake_fn(eb::model_part_color_set::address, colour(3));
    fake_fn(eb::model_part_color2_set::address, colour(4));
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), SET);
      // The draw loads the group as a byte here but as a halfword for the colour calls, so 0x0123
      // arrives as 0x23.
      EXPECT_EQ(reg(R_A3), 0x23u);
      calls.push_back(5);
    });
  }
  std::vector<u32> draw(u32 flags) {
    psp_store_u32(RECORD + 40, flags);
    psp_store_u32(0x089CC000, GE);
    calls.clear();
    reg(R_A0) = RECORD;
    run(gs::configurable_part_draw::address);
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  f32 m[16] = {};
  std::vector<u32> calls;
};

const std::vector<u32> CLOSING = {0xE7000000, 0x4A000000, 0x4B000000, 0xDBFF8007};
std::vector<u32> with_closing(std::vector<u32> w) {
  w.insert(w.end(), CLOSING.begin(), CLOSING.end());
  return w;
}

// The scale lands on the diagonal and the position in elements 12 to 14. Id 2 is absent because no
// opacity flag is set.
TEST_F(ConfigurablePartDrawTest, PlainScaledAtItsPosition) {
  psp_store_u32(RECORD + 72, SCALE);
  st(SCALE, 2.0f);
  st(SCALE + 4, 3.0f);
  st(SCALE + 8, 4.0f);
  EXPECT_EQ(draw(0), with_closing({0xDBFF0006}));
  const f32 want[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m[k], want[k]) << k;
  EXPECT_EQ(calls, (std::vector<u32>{1, 3, 4, 5}));
  psp_store_u32(RECORD + 72, 0);  // no scale: the identity
  draw(0);
  EXPECT_EQ(m[0], 1.0f);
}

TEST_F(ConfigurablePartDrawTest, TextureWordsByFlag) {
  psp_store_u16(RECORD + 54, 4);
  psp_store_u16(RECORD + 56, 8);
  psp_store_u16(RECORD + 80, 3);   // U 3/4; cell (3 >> 1) & 3 = 1
  psp_store_u16(RECORD + 82, 26);  // V 26/8; cell (26 >> 3) & 3 = 3
  struct Case {
    u32 flags;
    std::vector<u32> words;
  };
  // The draw tests forward scroll in its own if, while backward and cells share an else chain, so
  // 0x0C writes both pairs in turn. Counters are not reduced here: V is 26/8 = 3.25, and backward
  // gives 1 - 3.25 = -2.25.
  const Case CASES[] = {
      {0x04, {0xDBFF0006, U(0.75f), V(3.25f)}},
      {0x08, {0xDBFF0006, U(0.25f), V(1.0f - 3.25f)}},
      {0x0C, {0xDBFF0006, U(0.75f), V(3.25f), U(0.25f), V(1.0f - 3.25f)}},
      {0x10, {0xDBFF0006, U(0.25f), V(0.75f)}},
      {0x18, {0xDBFF0006, U(0.25f), V(1.0f - 3.25f)}},  // backward wins over the cells
      {0x40, {0xDBFF0006, 0xE7000001}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(draw(c.flags), with_closing(c.words));
  }
  psp_store_u16(RECORD + 54, 0);  // no U period: only the V word
  EXPECT_EQ(draw(0x04), with_closing({0xDBFF0006, V(3.25f)}));
}

TEST_F(ConfigurablePartDrawTest, OpacityOnlyForItsFlags) {
  for (const u32 flags : {0x01u, 0x80u, 0x81u}) {
    draw(flags);
    EXPECT_EQ(calls, (std::vector<u32>{1, 2, 3, 4, 5})) << flags;
  }
  // 0x7E holds every low flag except the two opacity ones, 0x01 and 0x80.
  draw(0x7E);
  EXPECT_EQ(calls, (std::vector<u32>{1, 3, 4, 5}));
}

TEST_F(ConfigurablePartDrawTest, SpinAndCameraFacing) {
  psp_store_u32(RECORD + 72, SCALE);
  st(SCALE, 2.0f);
  st(SCALE + 4, 1.0f);
  st(SCALE + 8, 1.0f);
  psp_store_u16(RECORD + 78, 15);
  // 15/60 of a full circle. The position in m[12] must stay 1, since only the upper 3x3 turns.
  psp_store_u16(RECORD + 58, 60);  // a quarter turn: x to (0, 0, -1) times the x scale
  draw(0x02);
  EXPECT_NEAR(m[0], 0.0f, 1e-6);
  EXPECT_NEAR(m[2], -2.0f, 1e-6);
  EXPECT_NEAR(m[8], 1.0f, 1e-6);
  EXPECT_EQ(m[12], 1.0f);
  // Facing: M times the camera's rows (here x -> y, y -> z, z -> x).
  const f32 rows[12] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (u32 k = 0; k < 12; ++k) st(CAMERA + 3264 + 4 * k, rows[k]);
  // The spin flag is off, so the product starts again from the plain scale: the x row (2, 0, 0)
  // becomes (0, 2, 0).
  draw(0x20);
  EXPECT_EQ(m[1], 2.0f);
  EXPECT_EQ(m[0], 0.0f);
  EXPECT_EQ(m[6], 1.0f);
  EXPECT_EQ(m[8], 1.0f);
  EXPECT_EQ(m[13], 2.0f);
}

}  // namespace
