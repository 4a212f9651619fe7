/*
 * Runs the chain effect's placing, growth-factor and randomizing routines against guest memory
 * laid out by hand, then checks the registers and bytes they leave. The fixture's helpers write
 * the timer and the segment index, load the argument registers and make the call, so a case states
 * just its inputs and expected vectors. In a segment, +16 is the position, +96 and +112 the two
 * history positions, +128 and +144 the two history directions. Sentinel values beside the written
 * fields reveal a store that is too wide, and the arc tangent and the random draw are replaced by
 * fakes so their answers are exact.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

// The records lie at least 0x10000 bytes apart, so no offset used here reaches from one into
// another.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 SEGMENT = 0x08C10000;
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 PREVIOUS = 0x08C20000;
constexpr u32 MATRIX = 0x08C30000;
constexpr u32 DIRECTION = 0x08C40000;
constexpr f32 HALF_PI = 1.5707964f;

struct V4 {
  f32 x, y, z, w;
};

class EffectChainTest : public GuestTest {
 protected:
  // Both modules are registered because the game_task routines under test call into eboot, as the
  // randomizer does for random16.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);
    register_module(gt::kit_register_module);
  }
  // The timer is a signed halfword: -1 is stored as 0xFFFF and the routines sign-extend it again.
  void timer(s32 t) { psp_store_u16(OBJECT + 194, static_cast<u32>(t) & 0xFFFF); }
  static void put4(u32 a, V4 v) {
    psp_store_float(a, v.x);
    psp_store_float(a + 4, v.y);
    psp_store_float(a + 8, v.z);
    psp_store_float(a + 12, v.w);
  }
  static V4 get4(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), psp_load_float(a + 12)}; }
  // DIRECTION is an output when index is 0 and an input for any other index, so follower tests
  // must fill it first. PREVIOUS matters only to followers, MATRIX only to the root.
  void place(u32 index, u32 flag) {
    psp_store_u16(SEGMENT, index);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SEGMENT;
    reg(R_A2) = PREVIOUS;
    reg(R_A3) = MATRIX;
    reg(R_T0) = DIRECTION;
    reg(R_T1) = flag;
    call(gt::effect_chain_segment_place::address);
  }
  f32 factor(s32 timer) {
    psp_store_u16(OBJECT + 194, static_cast<u32>(timer) & 0xFFFF);
    reg(R_A0) = OBJECT;
    // A value the routine can't return, so a path that left f0 unset would fail.
    guest_regs.f[0] = -7.0f;
    call(gt::effect_chain_fade_factor::address);
    return guest_regs.f[0];
  }
};

TEST_F(EffectChainTest, FadeFactorGrowsOverFifteenFrames) {
  struct Case {
    s32 timer;
    f32 expected;
  };
  // The expected values repeat the routine's order of operations, multiply, divide, then add, so
  // exact float comparison holds. The pairs -1/0 and 14/15 straddle the two branch limits.
  for (const Case& c : {Case{-32768, 0.2f}, Case{-1, 0.2f}, Case{0, 0.2f}, Case{1, 0.8f / 15.0f + 0.2f},
                        Case{14, 14.0f * 0.8f / 15.0f + 0.2f}, Case{15, 1.0f}, Case{16, 1.0f}, Case{32767, 1.0f}}) {
    EXPECT_EQ(factor(c.timer), c.expected) << c.timer;
  }
  // Plain decimals check the formula independently: 14 * 0.8 / 15 + 0.2 = 0.9467, and 7 gives
  // 0.5733.
  EXPECT_NEAR(factor(14), 0.9467f, 1e-4f);
  EXPECT_NEAR(factor(7), 0.5733f, 1e-4f);
}

// The tolerance covers x, y and z. w is compared exactly because the routines either copy it as a
// raw word or leave it alone.
void expect4(V4 a, f32 ex, f32 ey, f32 ez, f32 ew, f32 tol) {
  EXPECT_NEAR(a.x, ex, tol);
  EXPECT_NEAR(a.y, ey, tol);
  EXPECT_NEAR(a.z, ez, tol);
  EXPECT_EQ(a.w, ew);
}

TEST_F(EffectChainTest, RootTakesTheMatrixPointAndHeading) {
  struct Case {
    f32 angle;    // the arc tangent's answer
    u32 pitch;    // object +144
    V4 expected;  // the direction
  };
  // Angles are 65536ths of a turn: pitch 16384 is a quarter turn and gives y = -sin = -1, while
  // 0xFFFFC000 is -16384 and gives +1. Yaw is rounded by adding 0.5 and truncating, so -HALF_PI
  // becomes -16383.5, then -16383, one unit off; the direction's tolerance of 2e-3 absorbs this.
  for (const Case& c : {Case{0.0f, 0, {0, 0, 1, 0}}, Case{HALF_PI, 0, {1, 0, 0, 0}},
                        Case{2 * HALF_PI, 0, {0, 0, -1, 0}}, Case{-HALF_PI, 0, {-1, 0, 0, 0}},
                        Case{HALF_PI, 16384, {0, -1, 0, 0}}, Case{0.0f, 0xFFFFC000u, {0, 1, 0, 0}},
                        Case{0.0f, 8192, {0, -0.70710677f, 0.70710677f, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.angle << " pitch " << c.pitch);
    // Filler in the other rows makes a read from the wrong row show up in the position or in the
    // arc tangent's arguments.
    for (u32 row = 0; row < 64; row += 16) put4(MATRIX + row, {0.5f, 0.25f, 0.125f, 9.0f});
    put4(MATRIX + 32, {3.0f, 4.0f, 5.0f, 6.0f});  // the third column
    put4(MATRIX + 48, {10.0f, 20.0f, 30.0f, 1.0f});
    // The root branch stores three floats per vector, so 77 and 55 in w must survive, as must the
    // -3 and -4 in history slots it doesn't touch.
    put4(SEGMENT + 16, {-1, -1, -1, 77.0f});
    put4(DIRECTION, {-2, -2, -2, 55.0f});
    put4(SEGMENT + 112, {-3, -3, -3, -3});
    put4(SEGMENT + 128, {-4, -4, -4, -4});
    psp_store_u32(OBJECT + 144, c.pitch);
    fake_fn(gt::math_atan2f_b::address, [&] {
      EXPECT_EQ(guest_regs.f[12], 3.0f);
      EXPECT_EQ(guest_regs.f[13], 5.0f);
      guest_regs.f[0] = c.angle;
    });
    // The flag is 1, yet no history shift may happen: the root branch leaves before the flag is
    // tested.
    place(0, 1);
    expect4(get4(SEGMENT + 16), 10.0f, 20.0f, 30.0f, 77.0f, 0.0f);
    expect4(get4(DIRECTION), c.expected.x, c.expected.y, c.expected.z, 55.0f, 2e-3f);
    const V4 d = get4(DIRECTION);
    // Built from the direction read back, so no tolerance is needed. Its w is 0 because neither
    // this test nor the root branch writes that word.
    expect4(get4(SEGMENT + 96), 10.0f + 150.0f * d.x, 20.0f + 150.0f * d.y, 30.0f + 150.0f * d.z, 0.0f, 0.0f);
    expect4(get4(SEGMENT + 112), -3, -3, -3, -3.0f, 0.0f);
    expect4(get4(SEGMENT + 128), -4, -4, -4, -4.0f, 0.0f);
  }
}

TEST_F(EffectChainTest, SetUpFillsBothSlotsAndSpacesByTheTimer) {
  struct Case {
    u32 index;
    s32 timer;
    f32 spacing;
  };
  // Index 1 is spaced by 300 times the growth factor, so it starts at 300 * 0.2 = 60; later
  // followers start at 0 and reach 7 / 15 * 100 = 46.67 at timer 7. Index 0xFFFF takes the later
  // followers' path, since only 0 and 1 are special.
  for (const Case& c : {Case{1, -1, 60.0f}, Case{1, 0, 60.0f}, Case{1, 14, 300.0f * (14.0f * 0.8f / 15.0f + 0.2f)},
                        Case{1, 15, 300.0f}, Case{2, -1, 0.0f}, Case{2, 0, 0.0f}, Case{2, 7, 7.0f / 15.0f * 100.0f},
                        Case{2, 14, 14.0f / 15.0f * 100.0f}, Case{3, 15, 100.0f}, Case{9, 400, 100.0f},
                        Case{0xFFFF, 14, 14.0f / 15.0f * 100.0f}}) {
    SCOPED_TRACE(testing::Message() << c.index << " timer " << c.timer);
    timer(c.timer);
    put4(PREVIOUS + 16, {1.0f, 2.0f, 3.0f, 4.0f});
    put4(DIRECTION, {0.0f, 0.5f, 1.0f, 9.0f});
    put4(SEGMENT + 16, {-1, -1, -1, 77.0f});
    for (u32 o = 96; o < 160; o += 16) put4(SEGMENT + o, {-5, -5, -5, -5});
    place(c.index, 0x10000);  // only the low halfword is the flag
    for (u32 slot : {0u, 16u}) {
      expect4(get4(SEGMENT + 96 + slot), 1.0f, 2.0f, 3.0f, 4.0f, 0.0f);
      expect4(get4(SEGMENT + 128 + slot), 0.0f, 0.5f, 1.0f, 9.0f, 0.0f);
    }
    // Position is history slot 0 plus spacing times its direction; a spacing of 60 gives (1, 32,
    // 63). The history copies carry w along, but this step writes three floats, so 77 stays.
    expect4(get4(SEGMENT + 16), 1.0f, 2.0f + c.spacing * 0.5f, 3.0f + c.spacing, 77.0f, 0.0f);
    EXPECT_EQ(psp_load_float(SEGMENT + 24), 3.0f + c.spacing) << c.index << " " << c.timer;
  }
  EXPECT_NEAR(300.0f * factor(14), 284.0f, 0.01f);
}

TEST_F(EffectChainTest, SetUpCopiesExactlyTheTwoSlots) {
  // Words whose every byte differs, so a shifted or longer copy shows.
  timer(15);
  // The sources hold 32 bytes though just the first 16 may be copied: a copy that moved its source
  // on for the second slot would show there as values 16 too high.
  for (u32 i = 0; i < 32; i += 4) {
    psp_store_u32(PREVIOUS + 16 + i, 0x11223344u + i);
    psp_store_u32(DIRECTION + i, 0x55667788u + i);
  }
  psp_store_u32(SEGMENT + 160, 0xCAFEF00Du);  // the next segment's first word
  place(2, 0);
  for (u32 slot : {0u, 16u}) {
    for (u32 i = 0; i < 16; i += 4) {
      EXPECT_EQ(psp_load_u32(SEGMENT + 96 + slot + i), 0x11223344u + i) << slot << " " << i;
      EXPECT_EQ(psp_load_u32(SEGMENT + 128 + slot + i), 0x55667788u + i) << slot << " " << i;
    }
  }
  EXPECT_EQ(psp_load_u32(SEGMENT + 160), 0xCAFEF00Du);
}

TEST_F(EffectChainTest, UpdateShiftsTheHistory) {
  timer(15);
  // Index 1 puts the current pair in both slots, while the others move slot 1 down to slot 0
  // first. 0xFFFF sign-extends to -1 and so must shift too.
  for (u32 index : {1u, 2u, 0xFFFFu}) {
    SCOPED_TRACE(index);
    put4(SEGMENT + 96, {-1, -1, -1, -1});
    put4(SEGMENT + 112, {7.0f, 8.0f, 9.0f, 10.0f});
    put4(SEGMENT + 128, {-2, -2, -2, -2});
    put4(SEGMENT + 144, {1.0f, 0.0f, 0.0f, 11.0f});
    put4(PREVIOUS + 16, {1.0f, 2.0f, 3.0f, 4.0f});
    put4(DIRECTION, {0.0f, 0.0f, 1.0f, 12.0f});
    put4(SEGMENT + 16, {-1, -1, -1, 77.0f});
    place(index, 1);
    if (index == 1) {
      expect4(get4(SEGMENT + 96), 1.0f, 2.0f, 3.0f, 4.0f, 0.0f);
      expect4(get4(SEGMENT + 128), 0.0f, 0.0f, 1.0f, 12.0f, 0.0f);
      // Slot 0 now holds the current pair: 3 + 300 * 1 = 303.
      expect4(get4(SEGMENT + 16), 1.0f, 2.0f, 303.0f, 77.0f, 0.0f);
    } else {
      expect4(get4(SEGMENT + 96), 7.0f, 8.0f, 9.0f, 10.0f, 0.0f);
      expect4(get4(SEGMENT + 128), 1.0f, 0.0f, 0.0f, 11.0f, 0.0f);
      // The old slot 1 pair is used instead: 7 + 100 * 1 = 107.
      expect4(get4(SEGMENT + 16), 107.0f, 8.0f, 9.0f, 77.0f, 0.0f);
    }
    expect4(get4(SEGMENT + 112), 1.0f, 2.0f, 3.0f, 4.0f, 0.0f);
    expect4(get4(SEGMENT + 144), 0.0f, 0.0f, 1.0f, 12.0f, 0.0f);
  }
}

// The calls build on the history left in SEGMENT. Set-up fills both slots with 1; the first update
// makes them 1 and 2, the second 2 and 3, and the position follows slot 0.
TEST_F(EffectChainTest, FollowerLagsOneUpdate) {
  timer(-1);  // spacing 0: the follower sits on its predecessor's earlier position
  put4(DIRECTION, {0.0f, 0.0f, 1.0f, 0.0f});
  put4(PREVIOUS + 16, {1.0f, 0.0f, 0.0f, 0.0f});
  place(2, 0);
  EXPECT_EQ(psp_load_float(SEGMENT + 16), 1.0f);
  put4(PREVIOUS + 16, {2.0f, 0.0f, 0.0f, 0.0f});
  place(2, 1);
  EXPECT_EQ(psp_load_float(SEGMENT + 16), 1.0f);
  put4(PREVIOUS + 16, {3.0f, 0.0f, 0.0f, 0.0f});
  place(2, 1);
  EXPECT_EQ(psp_load_float(SEGMENT + 16), 2.0f);
}

TEST_F(EffectChainTest, RandomizeDrawsPhaseThenOffset) {
  // The global from which the routine loads the work area before each draw.
  psp_store_u32(0x08A631A0, WORK_AREA);
  struct Case {
    u32 first, second;
    u32 offset;  // the halfword stored at +42
  };
  // The phase is stored whole, the offset is the low nine bits minus 256: 0x1FF gives 255, 0xFE00
  // has none of those bits set and gives -256, stored as 0xFF00.
  for (const Case& c : {Case{0x1234, 0, 0xFF00}, Case{0xFFFF, 0x1FF, 0x00FF}, Case{7, 0xFE00, 0xFF00},
                        Case{0, 0x100, 0}, Case{0x8000, 0x3FF, 0xFF}}) {
    std::vector<u32> draws{c.first, c.second};
    size_t n = 0;
    fake_fn(ge::random16::address, [&] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws.at(n++);
    });
    // These words border the two halfwords at +40 and +42 and must come through unchanged.
    psp_store_u32(SEGMENT + 36, 0xAAAAAAAA);
    psp_store_u32(SEGMENT + 44, 0xBBBBBBBB);
    reg(R_A0) = 0x0BADBAD0;  // the object is not read
    reg(R_A1) = SEGMENT;
    call(gt::effect_chain_segment_randomize::address);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(psp_load_u16(SEGMENT + 40), c.first);
    EXPECT_EQ(psp_load_u16(SEGMENT + 42), c.offset) << c.second;
    EXPECT_EQ(psp_load_u32(SEGMENT + 36), 0xAAAAAAAAu);
    EXPECT_EQ(psp_load_u32(SEGMENT + 44), 0xBBBBBBBBu);
  }
}

}  // namespace
