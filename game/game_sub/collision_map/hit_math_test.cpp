// Rotation matrices from angles, and the attack-hit support routines.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest memory for the records. M and OUT lie 0x100 bytes apart, so two 64-byte matrices and a
// marker word after either never overlap, and ACTOR has room for offsets up to 4400.
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 M = 0x08C00000, OUT = 0x08C00100, ATTACK = 0x08C01000, ACTOR = 0x08C10000;

// Each routine is driven as guest code would call it: arguments go into the guest registers, the
// call is made by address, and results are read back from guest memory or v0.
class HitMathTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
  }
  // Columns (1, 2, 3), (4, 5, 6), (7, 8, 9); the fourth floats 100 + j.
  static void fill_matrix(u32 m) {
    for (u32 j = 0; j < 4; ++j) {
      // Column 1, row 2 gives 1 + 3 + 2 = 6. The whole fourth column is 103, so a stray write
      // there or into a column's fourth float shows up.
      for (u32 i = 0; i < 4; ++i) psp_store_float(m + 16 * j + 4 * i, i == 3 || j == 3 ? 100.0f + j : 1.0f + 3 * j + i);
    }
  }
  f32 at(u32 m, u32 col, u32 row) { return psp_load_float(m + 16 * col + 4 * row); }
  // The source is M in every call; passing M as out as well makes the rotation run in place.
  void rotate(u32 fn, u32 out, f32 angle) {
    reg(R_A0) = out;
    reg(R_A1) = M;
    guest_regs.f[12] = angle;
    call(fn);
  }
};

TEST_F(HitMathTest, Rotations) {
  const f32 col[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  struct Case {
    u32 fn;
    int keep;            // the column that passes unchanged
    int a, b;            // out.a = c in.a + s in.b (z: signs differ), out.b = -s in.a + c in.b
    bool y;              // rotate_y: out.0 = c in.0 - s in.2, out.2 = s in.0 + c in.2
  };
  const Case cases[] = {{gs::mat3_rotate_x::address, 0, 1, 2, false},
                        {gs::mat3_rotate_y::address, 1, 0, 2, true},
                        {gs::mat3_rotate_z::address, 2, 0, 1, false}};
  const f32 angle = 0.7f, c = std::cos(angle), s = std::sin(angle);
  for (const Case& k : cases) {
    // The in-place pass fails if a routine reads a source column after overwriting it. Expected
    // values therefore come from col, not from M.
    for (u32 out : {OUT, M}) {
      SCOPED_TRACE(testing::Message() << std::hex << k.fn << (out == M ? " in place" : ""));
      // Refilled for each run, because the in-place case leaves M rotated.
      fill_matrix(M);
      fill_matrix(OUT);
      rotate(k.fn, out, angle);
      for (u32 i = 0; i < 3; ++i) {
        // Exact equality holds because this column is copied without arithmetic.
        EXPECT_EQ(at(out, k.keep, i), col[k.keep][i]);
        // Rotation about y has the opposite signs: sa = -s gives c in.0 - s in.2 for column 0, and
        // -sa = s gives s in.0 + c in.2 for column 2.
        const f32 sa = k.y ? -s : s;
        EXPECT_NEAR(at(out, k.a, i), c * col[k.a][i] + sa * col[k.b][i], 1e-4f) << i;
        EXPECT_NEAR(at(out, k.b, i), -sa * col[k.a][i] + c * col[k.b][i], 1e-4f) << i;
      }
      for (u32 j = 0; j < 3; ++j) EXPECT_EQ(at(out, j, 3), 100.0f + j);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(at(out, 3, i), 103.0f);
    }
  }
  // The identity turned a quarter about y.
  reg(R_A0) = M;
  psp_store_u32(M + 64, 0x12345678);
  call(gs::collision_mat4_identity::address);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_float(M + 4 * k), k % 5 == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(psp_load_u32(M + 64), 0x12345678u) << "sixteen words, not one more";
  // With s = 1 and c = 0, column 0 becomes minus the old column 2, (0, 0, -1), and column 2
  // becomes the old column 0, (1, 0, 0).
  rotate(gs::mat3_rotate_y::address, OUT, 1.5707964f);
  EXPECT_NEAR(at(OUT, 0, 2), -1.0f, 1e-6f);
  EXPECT_NEAR(at(OUT, 2, 0), 1.0f, 1e-6f);
  EXPECT_NEAR(at(OUT, 0, 0), 0.0f, 1e-6f);
}

TEST_F(HitMathTest, AngleTriplet) {
  // Only the low halfwords count, read unsigned: 0, then 32768 for half a turn, then 65535 for
  // just under a full turn. Sign extension would make the last one slightly negative.
  const u32 words[3] = {0xFFFF0000, 0x00008000, 0x1234FFFF};
  for (u32 i = 0; i < 3; ++i) psp_store_u32(M + 4 * i, words[i]);
  psp_store_u32(OUT + 12, 0x55555555);
  reg(R_A0) = OUT;
  reg(R_A1) = M;
  call(gs::angle_triplet_to_radians::address);
  EXPECT_EQ(psp_load_float(OUT), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 32768.0f * std::bit_cast<f32>(0x38C90FDBu));
  EXPECT_NEAR(psp_load_float(OUT + 4), 3.14159265f, 1e-6f);
  EXPECT_LT(psp_load_float(OUT + 8), 6.2831855f);
  EXPECT_GT(psp_load_float(OUT + 8), 6.2830f);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
}

TEST_F(HitMathTest, HitBudget) {
  psp_store_u32(0x089CC438, GAME_STATE);
  fake_fn(eb::game_state_next_serial::address, [] {
    EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
    kit::reg(R_V0) = 0x1234;
  });
  // The low nibble is the hits left and the high nibble the re-arm value: 0x31 drops to 0x30, then
  // 3 goes to +28, 1 to +20 and the new serial to +26.
  psp_store_u8(ATTACK + 46, 0x31);
  reg(R_A0) = ATTACK;
  call(gs::attack_hit_count_step::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u8(ATTACK + 46), 0x30u);
  EXPECT_EQ(psp_load_u8(ATTACK + 28), 3u);
  EXPECT_EQ(psp_load_u8(ATTACK + 20), 1u);
  EXPECT_EQ(psp_load_u16(ATTACK + 26), 0x1234u);
  // With a high nibble of 0 nothing is re-armed, so the 9 and 7 stored below must survive and the
  // serial call count stays at 1.
  psp_store_u8(ATTACK + 46, 0x01);
  psp_store_u8(ATTACK + 28, 9);
  psp_store_u8(ATTACK + 20, 7);
  reg(R_A0) = ATTACK;
  call(gs::attack_hit_count_step::address);
  EXPECT_EQ(psp_load_u8(ATTACK + 46), 0x00u);
  EXPECT_EQ(psp_load_u8(ATTACK + 28), 9u);
  EXPECT_EQ(psp_load_u8(ATTACK + 20), 7u);
  EXPECT_EQ(calls(eb::game_state_next_serial::address), 1u);
}

TEST_F(HitMathTest, EffectFlags) {
  struct Case {
    u32 flags, alt, state;
    // The digits are the actor offsets checked below. A t marks a timer that is stored outright,
    // not added to.
    u32 c908, c910, c912, c914, c4352, t4348, t4368, c4364, c4376;
  };
  // The amount is 9 throughout. In the first row alt 0x85 has bit 7 set on a player, so 0x85 &
  // 0x7F = 5 goes to +4376 in place of 9 to +912; the third row's monster ignores alt.
  const Case cases[] = {
      {0x0002, 0x85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
      {0x0002, 0x05, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0},
      {0x0002, 0x85, 1, 0, 0, 9, 0, 0, 0, 0, 0, 0},
      {0x000D, 0, 0, 9, 9, 0, 9, 0, 0, 0, 0, 0},
      {0x1E00, 0, 0, 0, 0, 0, 0, 9, 1800, 1800, 9, 0},
      {0x1E0F, 0, 2, 9, 9, 9, 9, 0, 0, 0, 0, 0},  // a monster: only the first four
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " state " << c.state);
    // The counters accumulate, so they must be cleared before each case.
    for (u32 k = 900; k < 4400; k += 2) psp_store_u16(ACTOR + k, 0);
    // 77 tells an untouched timer from one set to zero; a 0 in the t4348 column means it must
    // still read 77.
    psp_store_u16(ACTOR + 4348, 77);
    psp_store_u8(ACTOR + 489, c.state);
    psp_store_u16(ATTACK + 40, c.flags);
    psp_store_u8(ATTACK + 42, 9);
    psp_store_u8(ATTACK + 45, c.alt);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ATTACK;
    call(gs::attack_effects_apply::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 908), c.c908);
    EXPECT_EQ(psp_load_u16(ACTOR + 910), c.c910);
    EXPECT_EQ(psp_load_u16(ACTOR + 912), c.c912);
    EXPECT_EQ(psp_load_u16(ACTOR + 914), c.c914);
    EXPECT_EQ(psp_load_u16(ACTOR + 4352), c.c4352);
    EXPECT_EQ(psp_load_u16(ACTOR + 4348), c.t4348 == 0 ? 77u : c.t4348);
    EXPECT_EQ(psp_load_u16(ACTOR + 4368), c.t4368);
    EXPECT_EQ(psp_load_u16(ACTOR + 4364), c.c4364);
    EXPECT_EQ(psp_load_u16(ACTOR + 4376), c.c4376);
  }
  // The amount at +42 is still 9 from the loop: 0xFFFC + 9 = 0x10005, stored as 5.
  psp_store_u16(ACTOR + 908, 0xFFFC);  // wraps in 16 bits
  psp_store_u16(ATTACK + 40, 0x0001);
  reg(R_A0) = ACTOR;
  reg(R_A1) = ATTACK;
  call(gs::attack_effects_apply::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 908), 5u);
}

TEST_F(HitMathTest, SmallTests) {
  struct Zone {
    u32 bits, part_a, part_b, want;
  };
  // The counters are signed bytes: 0x80 is -128 and 0xFF is -1, so neither counts as positive,
  // while 0x7F does. Bits 0x30 belong to neither part.
  const Zone zones[] = {{0x03, 1, 1, 1}, {0x0C, 1, 1, 2}, {0x0F, 1, 1, 3}, {0x0F, 0x80, 0x7F, 2},
                        {0x0F, 0, 0, 0}, {0x30, 5, 5, 0}, {0x01, 0xFF, 0, 0}, {0x08, 0, 2, 2}};
  for (const Zone& z : zones) {
    // ATTACK's memory serves here as the hit-zone record.
    psp_store_u8(ATTACK + 10, z.bits);
    psp_store_u8(ACTOR + 1589, z.part_a);
    psp_store_u8(ACTOR + 1588, z.part_b);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ATTACK;
    call(gs::hit_zone_part_bits::address);
    EXPECT_EQ(reg(R_V0), z.want) << z.bits << " " << z.part_a << " " << z.part_b;
  }
  struct Monster {
    u32 state, byte1755, want;
  };
  for (const Monster& m : {Monster{0, 0, 0}, Monster{1, 0, 1}, Monster{2, 1, 0}}) {
    psp_store_u8(ACTOR + 489, m.state);
    psp_store_u8(ACTOR + 1755, m.byte1755);
    reg(R_A0) = ACTOR;
    call(gs::actor_monster_without_1755::address);
    EXPECT_EQ(reg(R_V0), m.want);
  }
  // Running to 0x1FF covers each low byte twice, so class 0x116 must act as 22. Classes below a
  // range wrap to huge unsigned values in the subtraction and fail the test.
  for (u32 cls = 0; cls < 0x200; ++cls) {
    const u32 low = cls & 0xFF;
    reg(R_A0) = cls;
    call(gs::attack_class_in_22_25::address);
    EXPECT_EQ(reg(R_V0), low >= 22 && low <= 25 ? 1u : 0u) << cls;
    reg(R_A0) = cls;
    call(gs::attack_class_in_26_30::address);
    EXPECT_EQ(reg(R_V0), low >= 26 && low <= 30 ? 1u : 0u) << cls;
    reg(R_A0) = cls;
    call(gs::attack_class_in_22_30::address);
    EXPECT_EQ(reg(R_V0), low >= 22 && low <= 30 ? 1u : 0u) << cls;
  }
}

}  // namespace
