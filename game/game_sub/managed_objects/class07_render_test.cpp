// Class 0x07's render operation: the six forms and the two draws.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs class07_render on hand-built guest memory and checks the draws and display-list words that
// come out. SetUp lays out an object, its owner, a slot, a camera and two joint matrices, then
// puts recording fakes in place of the joint, matrix and model functions. A test pokes fields by
// byte offset, calls render() with a variant, and compares the returned words with what the fakes
// stored in drawn and tints.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 SLOT = 0x08D30000;
constexpr u32 JOINT2 = 0x08D40000;
constexpr u32 JOINT23 = 0x08D40100;
constexpr u32 CAMERA = 0x08D50000;
constexpr u32 GE_LIST = 0x08D60000;
constexpr u32 MODEL = 0x08D70000;
constexpr u32 RECORD = 0x08D80000;

// drawn and loaded describe just the latest render() call, while tints keeps growing through a
// whole test.
class Class07RenderTest : public ManagedObjectsTest {
 protected:
  // One draw from either model function. An untinted draw is stored with flag and colour 0, so
  // those two fields say something only about tinted draws.
  struct Drawn {
    u32 part, flag, colour;
    std::array<f32, 16> m;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    // The offsets 0, 20 and 40 are elements 0, 5 and 10, the diagonal of a matrix with four floats
    // a row.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 16 * r + 4 * r, 1.0f);  // identity view
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, RECORD);
    psp_store_float(SLOT + 16, 5.0f);
    psp_store_float(SLOT + 20, 6.0f);
    psp_store_float(SLOT + 24, 7.0f);
    // Both tables are indexed by variant: variant 0 has a draw address of its own and the other
    // five share one.
    const u32 FORMS[] = {0x09c64d70, 0x09c65134, 0x09c651cc, 0x09c655ec, 0x09c65764, 0x09c657bc};
    const u32 DRAWS[] = {0x09c658e0, 0x09c6590c, 0x09c6590c, 0x09c6590c, 0x09c6590c, 0x09c6590c};
    for (u32 v = 0; v < 6; ++v) {
      psp_store_u32(0x09CF9BF0 + 4 * v, FORMS[v]);
      psp_store_u32(0x09CF9BD8 + 4 * v, DRAWS[v]);
    }
    // Different diagonals, 2 and 3, let a test tell from m[0] which joint's matrix was used.
    for (u32 i = 0; i < 16; ++i) {
      psp_store_float(JOINT2 + 4 * i, i % 5 == 0 ? 2.0f : 0.0f);
      psp_store_float(JOINT23 + 4 * i, i % 5 == 0 ? 3.0f : 0.0f);
    }
    // Element 12 is the x translation. 99 differs from the slot's 5, so m[12] shows whether a part
    // was placed by the joint or by the slot.
    psp_store_float(JOINT2 + 48, 99.0f);
    // Any index other than 23 gets joint 2's matrix, which is why form 4 sees it when it asks for
    // joint 11.
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      guest_regs.r[R_V0] = guest_regs.r[R_A1] == 23 ? JOINT23 : JOINT2;
    });
    // The untinted draw receives no matrix argument, so each loaded one is copied here for the
    // next fake to pick up.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      std::array<f32, 16> m{};
      for (u32 i = 0; i < 16; ++i) m[i] = psp_load_float(reg(R_A0) + 4 * i);
      loaded.push_back(m);
    });
    // loaded.back() needs a matrix load earlier in the same render() call, since render() empties
    // the list.
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), RECORD);
      drawn.push_back({reg(R_A3), 0, 0, loaded.back()});
    });
    fake_fn(eb::model_part_color2_set::address,
            [this] { tints.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    // Here the matrix comes by address in a2, so its sixteen floats are read at the time of the
    // call, before the memory can be reused.
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), RECORD);
      Drawn d{reg(R_A3), reg(R_T0), reg(R_T1), {}};
      for (u32 i = 0; i < 16; ++i) d.m[i] = psp_load_float(reg(R_A2) + 4 * i);
      drawn.push_back(d);
    });
  }
  // Rewinding the list pointer first makes the result hold only this call's words. The end is
  // found from the pointer that the rendered code leaves behind, so an unmoved pointer gives an
  // empty vector.
  std::vector<u32> render(u32 variant, u32 part_index = 0) {
    psp_store_u32(0x089CC000, GE_LIST);
    drawn.clear();
    loaded.clear();
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u8(SLOT + 32, part_index);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class07_render::address);
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<Drawn> drawn;
  std::vector<std::array<f32, 16>> loaded;
  std::vector<std::vector<u32>> tints;
};

// The turn of a drawn part about the view axis, in 65,536ths of a turn.
f32 roll(const std::array<f32, 16>& m) { return std::atan2(m[1], m[0]) / 6.2831855f * 65536.0f; }

// Command byte 0x4B over the upper 24 bits of the float; the lowest 8 mantissa bits are lost.
// V(0.0f) is 0x4B000000, the first word of RESTORE.
constexpr u32 V(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }
// These three words close every non-empty list that the tests compare.
constexpr u32 RESTORE[] = {0x4B000000, 0xE7000000, 0xDBFF8007};

// The scroll is the count over the state's length, times 0.1875: 5 / 10 gives 0.09375 in state 1,
// and 5 / 12 gives 0.078125 in state 2.
TEST_F(Class07RenderTest, FormZeroSparks) {
  psp_store_u16(OBJECT + 56, 5);
  psp_store_u8(OBJECT + 41, 1);
  EXPECT_EQ(render(0), (std::vector<u32>{V(5.0f / 10.0f * 0.1875f), RESTORE[0], RESTORE[1], RESTORE[2]}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 0u);
  EXPECT_EQ(drawn[0].m[0], 2.0f);   // joint 2's block, no turn
  EXPECT_EQ(drawn[0].m[12], 5.0f);  // at the slot, not the joint
  psp_store_u8(OBJECT + 41, 2);
  const u32 scroll = V(5.0f / 12.0f * 0.1875f);
  // Two draws give two scroll words, but the restore words come once, after both.
  EXPECT_EQ(render(0), (std::vector<u32>{scroll, scroll, RESTORE[0], RESTORE[1], RESTORE[2]}));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].part, 8u);
  EXPECT_EQ(drawn[0].m[12], 99.0f);  // the first draw at the whole joint-2 matrix
  EXPECT_EQ(drawn[1].part, 1u);
  EXPECT_EQ(drawn[1].m[0], 3.0f);    // joint 23's block
  // tints was not cleared between the renders, so this also shows that state 1 set no tint.
  EXPECT_EQ(tints, (std::vector<std::vector<u32>>{{MODEL, 8, 255, 255, 255}}));  // part 8 untinted
  // Outside states 1 and 2 not even the restore words are written.
  for (const u32 state : {0u, 3u}) {
    psp_store_u8(OBJECT + 41, state);
    EXPECT_TRUE(render(0).empty());
  }
}

TEST_F(Class07RenderTest, FormsOneThreeFourAndFive) {
  psp_store_float(OBJECT + 60, 1.5f);
  EXPECT_EQ(render(1), (std::vector<u32>{RESTORE[0], RESTORE[1], RESTORE[2]}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 2u);
  EXPECT_EQ(drawn[0].flag, 2u);
  EXPECT_EQ(drawn[0].colour, 0x80FFFFFFu);
  EXPECT_EQ(drawn[0].m[5], 1.5f);
  // Byte +43 at 0 keeps form 3 from writing anything; at 4 it draws.
  psp_store_u8(OBJECT + 43, 0);
  EXPECT_TRUE(render(3).empty());
  psp_store_u8(OBJECT + 43, 4);
  psp_store_u8(OWNER + 560, 0x90);
  psp_store_u16(OBJECT + 96, 0x8000);  // half a turn about x
  render(3);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 3u);
  EXPECT_EQ(drawn[0].flag, 1u);
  EXPECT_EQ(drawn[0].colour, 0x90FFFFFFu);
  // The cosine of half a turn is -1. The size at +60 is still 1.5, so a result of -1 also shows
  // that form 3 does not scale by it.
  EXPECT_NEAR(drawn[0].m[5], -1.0f, 1e-5f);
  render(4);
  EXPECT_EQ(drawn[0].part, 3u);
  EXPECT_EQ(drawn[0].m[0], 2.0f);  // the whole joint-11 matrix (the fake's joint 2)
  render(5);
  EXPECT_EQ(drawn[0].part, 0u);
  EXPECT_EQ(drawn[0].flag, 2u);
  EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(drawn[0].m[10], 1.5f);
  EXPECT_EQ(drawn[0].m[14], 7.0f);
}

// The two parts cross-fade over 15 steps: part 1's alpha is 255 x fade / 15, so fade 5 gives 85,
// while part 0 goes from 255 at fade 0 to nothing at 15.
TEST_F(Class07RenderTest, FormTwoFadesItsPartsAgainstEachOther) {
  psp_store_float(0x09CE91A0, 1.0f);
  psp_store_float(0x09CE91A8, 1.0f);
  psp_store_float(OBJECT + 60, 1.0f);
  psp_store_float(OWNER + 544, 1.0f);
  psp_store_float(OWNER + 548, 1.0f);
  psp_store_float(OWNER + 552, 1.0f);
  psp_store_u8(OWNER + 560, 255);
  struct Case {
    u32 fade, part;
    u32 alpha;
  };
  const Case CASES[] = {{0, 0, 255}, {0, 1, 0}, {15, 0, 0}, {15, 1, 255}, {5, 1, 85}};
  for (const Case& c : CASES) {
    // Fade and part make a distinct number for each case, such as 51 for fade 5, part 1.
    SCOPED_TRACE(c.fade * 10 + c.part);
    psp_store_u16(OBJECT + 58, c.fade);
    EXPECT_EQ(render(2, c.part), (std::vector<u32>{0xE7000001, RESTORE[0], RESTORE[1], RESTORE[2]}));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour >> 24, c.alpha);
    EXPECT_EQ(drawn[0].part, c.part == 0 ? 64u : 81u);
    EXPECT_EQ(drawn[0].flag, 2u);
  }
  // Part 0 is never turned; part 1 turns 2,048 units a count.
  psp_store_u16(OBJECT + 58, 5);
  psp_store_u16(OBJECT + 56, 2);  // an even count: the bases set above
  render(2, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].m[1], 0.0f);
  render(2, 1);
  ASSERT_EQ(drawn.size(), 1u);
  // Two counts make 4,096 units, a sixteenth of a turn. The absolute value leaves the direction of
  // the turn open.
  EXPECT_NEAR(std::fabs(roll(drawn[0].m)), 2 * 2048.0f, 1.0f);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_float(OBJECT + 60, 0.5f);  // 2 x 0.5 - 1 = 0: no opacity at all
  // Fade 0 alone would give part 0 full alpha, so the 0 below must come from the size.
  psp_store_u16(OBJECT + 58, 0);
  render(2, 0);
  EXPECT_EQ(drawn[0].colour >> 24, 0u);
  EXPECT_TRUE(render(2, 3).empty());
}

// Fakes stand in for both interpolations, so the test pins which table and key are passed and how
// the results reach the draw.
TEST_F(Class07RenderTest, FormTwoPartTwoFollowsItsCurveAndColours) {
  psp_store_float(OBJECT + 60, 1.0f);
  for (u32 k = 0; k < 3; ++k) psp_store_float(OWNER + 544 + 4 * k, 1.0f);
  psp_store_u8(OWNER + 560, 255);
  psp_store_u8(OBJECT + 42, 7);   // the curves' key
  psp_store_u16(OBJECT + 56, 3);  // a count that would turn part 1: part 2 is not turned
  std::vector<u32> curve, colours;
  // The key arrives as a float in f12 here, but as an integer in a2 for the colours. Three floats
  // are written through a2.
  fake_fn(eb::key_lerp_vec2::address, [this, &curve] {
    curve = {reg(R_A1), static_cast<u32>(guest_regs.f[12])};
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, 2.0f);
  });
  fake_fn(eb::key_lerp_rgba::address, [this, &colours] {
    colours = {reg(R_A1), reg(R_A2)};
    psp_store_u32(reg(R_A3), 0x80102030);  // half alpha: the fade (1 here) scales it
  });
  render(2, 2);
  EXPECT_EQ(curve, (std::vector<u32>{0x09CE91B0, 7}));
  EXPECT_EQ(colours, (std::vector<u32>{0x09CE91D0, 7}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 81u);
  EXPECT_EQ(drawn[0].colour, 0x80102030u);
  EXPECT_EQ(drawn[0].m[0], 2.0f);  // the curve's size, times the size and the owner's scale
  EXPECT_EQ(drawn[0].m[1], 0.0f);
}

TEST_F(Class07RenderTest, FormTwoTakesItsBaseByTheCountersParity) {
  psp_store_float(0x09CE91A0, 1.0f);
  psp_store_float(0x09CE91A4, 3.0f);  // part 0's base on odd counts
  psp_store_float(OBJECT + 60, 1.0f);
  for (u32 k = 0; k < 3; ++k) psp_store_float(OWNER + 544 + 4 * k, 1.0f);
  psp_store_u8(OWNER + 560, 255);
  psp_store_u16(OBJECT + 56, 2);
  render(2, 0);
  ASSERT_EQ(drawn.size(), 1u);
  // Saved now because the next render() clears drawn.
  const f32 even = drawn[0].m[0];
  psp_store_u16(OBJECT + 56, 3);
  render(2, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].m[0], 3.0f * even, 1e-4f);
  // Without this the ratio check would also pass with both sizes 0.
  EXPECT_NE(even, 0.0f);
}

}  // namespace
