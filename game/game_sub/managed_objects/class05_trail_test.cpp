// The joint trail (class 0x05): placement, setup, per-frame update and drawing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Scratch addresses in emulated memory, spaced so that no block runs into the next. The largest is
// the joint array at JOINTS: the 27 joints of 592 bytes that draw_slot fills take 15984 bytes,
// well below the 0x10000 to GE_LIST.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 GAME_STATE = 0x08D20000;
constexpr u32 SLOTS = 0x08D30000;
constexpr u32 JOINT14 = 0x08D40000;
constexpr u32 JOINT18 = 0x08D40100;
constexpr u32 OUT = 0x08D50000;
constexpr u32 ANIMATOR = 0x08D60000;
constexpr u32 JOINTS = 0x08D70000;
constexpr u32 GE_LIST = 0x08D80000;
constexpr u32 OBJECT_VTABLE = 0x08D90000;
constexpr u32 START_HOOK = 0x08D90100;
// Placement entries are 64 bytes: offset quad at +0 and scales at +16 for the joint-14 variant,
// offset at +32 and scales at +48 for joint 18. Index 2 therefore starts 128 bytes into the table.
constexpr u32 ENTRY = 0x09CE70B0 + 64 * 2;  // entry index 2

// The address of one stored placement matrix: the object's history holds six ages of two 64-byte
// matrices, 128 bytes per age. The last, hist(5, 1), starts at +816 and ends at +880, exactly the
// size of the object, so an age of 6 would write past it.
u32 hist(u32 age, u32 i) { return OBJECT + 112 + 128 * age + 64 * i; }

// Common ground for the trail tests. It wires an object to an owner, fakes the calls that leave
// the trail code, and gives the two joints matrices different enough that a result shows which one
// was used. Derived fixtures add the state of a trail that is already running.
class TrailTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT, OBJECT_VTABLE);
    psp_store_u32(OBJECT_VTABLE + 32, START_HOOK);
    fake_fn(START_HOOK, [] {});
    // Returns the address of a shared matrix. The code under test copies the 64 bytes before
    // turning or scaling them, so JOINT14 and JOINT18 keep their values from one call to the next.
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_TRUE(guest_regs.r[R_A1] == 14 || guest_regs.r[R_A1] == 18) << guest_regs.r[R_A1];
      guest_regs.r[R_V0] = guest_regs.r[R_A1] == 14 ? JOINT14 : JOINT18;
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // The answers are read from the fixture's members at call time, so a test can change in_area
    // or reached between updates without installing the fake again.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(eb::animation_frame_reached_test::address, [this] { reg(R_V0) = reached; });
    // Joint 14: the identity at (100, 0, 0); joint 18: axes (2,0,0), (0,2,0), (0,0,2) at (0, 50, 0).
    for (u32 i = 0; i < 16; ++i) {
      // In a 4 x 4 matrix of 16 floats the diagonal elements are 0, 5, 10 and 15, the multiples of
      // 5. Element 15 stays 1 for joint 18 as well, so only its three axes are doubled.
      psp_store_float(JOINT14 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(JOINT18 + 4 * i, i % 5 == 0 ? (i == 15 ? 1.0f : 2.0f) : 0.0f);
    }
    psp_store_float(JOINT14 + 48, 100.0f);
    psp_store_float(JOINT18 + 52, 50.0f);
    // Four quads in the entry's order: offset (1, 0, 0) and scales (1, 1, 1) for joint 14, then
    // offset (0, 3, 0) and scales (1, 1, 0.5) for joint 18. The uneven values tell the two
    // variants apart.
    const f32 E[16] = {1, 0, 0, 0, 1, 1, 1, 0, 0, 3, 0, 0, 1, 1, 0.5f, 0};
    for (u32 i = 0; i < 16; ++i) psp_store_float(ENTRY + 4 * i, E[i]);
    psp_store_u16(0x09CE7098 + 2 * 3, 2);  // mode 3: two points
    psp_store_u16(0x09CE7098 + 2 * 0, 1);
    // A distinct word for each state the trail can be switched to, so state_word tells which was
    // set: 0x7DF00000 for no slot, 0x7E000000 for running, 0x7E100000 for the end request and
    // 0x7E200000 for ended.
    put_handler(0x09CE7DF0, 0x7DF00000);
    put_handler(0x09CE7E00, 0x7E000000);
    put_handler(0x09CE7E10, 0x7E100000);
    put_handler(0x09CE7E20, 0x7E200000);
  }
  // Runs class05_slot_matrix alone and returns the 16 floats it wrote. The entry is stored as 16
  // bits and sign-extended by the code, so 0xFFFF means no entry and selects the branches by mode.
  std::array<f32, 16> matrix(u32 mode, u32 entry, u32 i) {
    psp_store_u8(OBJECT + 36, mode);
    psp_store_u16(OBJECT + 96, entry);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OUT;
    reg(R_A2) = i;
    run(gs::class05_slot_matrix::address);
    std::array<f32, 16> m{};
    for (u32 k = 0; k < 16; ++k) m[k] = psp_load_float(OUT + 4 * k);
    return m;
  }
  u32 in_area = 1;
  u32 reached = 0;
};

TEST_F(TrailTest, SlotMatrixByEntryAndMode) {
  // Mode 3 with an entry: point 0 on joint 14 with the first scales, point 1 on joint 18 turned
  // half about axis 2 with the second scales (0.5 on axis 2).
  auto m = matrix(3, 2, 0);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[5], 1.0f);
  EXPECT_EQ(m[10], 1.0f);
  EXPECT_EQ(m[12], 100.0f);
  m = matrix(3, 2, 1);
  EXPECT_NEAR(m[0], -2.0f, 1e-5f);  // axis 0 reversed, scale 1
  EXPECT_NEAR(m[5], -2.0f, 1e-5f);
  EXPECT_NEAR(m[10], 1.0f, 1e-5f);  // 2 x 0.5
  // The turn and the scales touch only x, y and z of the three axes. The translation passes
  // through unchanged, which is why it can be compared exactly.
  EXPECT_EQ(m[13], 50.0f);
  // Without an entry: modes 5 and 6 stretch joint 14's axis 2 by 2.1; mode 4 turns joint 18
  // half about axis 1 and stretches axis 2 by 1.5; others choose the joint by the owner's +1556.
  m = matrix(6, 0xFFFF, 0);
  EXPECT_EQ(m[10], 2.1f);
  m = matrix(4, 0xFFFF, 0);
  // With cos(pi) = -1 the turn about axis 1 negates axes 0 and 2: 2 becomes -2 on axis 0, and axis
  // 2 becomes 2 x -1 x 1.5 = -3. The comparison is approximate because the sine of a float pi need
  // not be exactly zero.
  EXPECT_NEAR(m[0], -2.0f, 1e-5f);
  EXPECT_NEAR(m[5], 2.0f, 1e-5f);
  EXPECT_NEAR(m[10], -3.0f, 1e-5f);
  // Mode 1 forces joint 14 only when the object has an entry. Without one it falls through to the
  // owner's flag 0x800, so the same mode gives joint 14 here and joint 18 once the flag is
  // cleared.
  psp_store_u32(OWNER + 1556, 0x800);
  m = matrix(1, 0xFFFF, 0);
  EXPECT_EQ(m[12], 100.0f);
  psp_store_u32(OWNER + 1556, 0);
  m = matrix(1, 0xFFFF, 0);
  EXPECT_EQ(m[13], 50.0f);
  EXPECT_EQ(m[0], 2.0f);
}

TEST_F(TrailTest, SlotOffsetByEntryOrMode) {
  psp_store_u8(OBJECT + 36, 3);
  psp_store_u16(OBJECT + 96, 2);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OUT;
  reg(R_A2) = 1;
  run(gs::class05_slot_offset::address);
  EXPECT_EQ(psp_load_float(OUT + 4), 3.0f);  // the joint-18 variant's offset
  psp_store_u16(OBJECT + 96, 0xFFFF);
  psp_store_u8(OBJECT + 36, 4);
  for (u32 k = 0; k < 3; ++k) psp_store_float(0x09CE7030 + 12 * 4 + 4 * k, 7.0f + static_cast<f32>(k));
  // The marker has to be written after the first run, because the entry branch copies all 16 bytes
  // while the mode branch copies 12.
  psp_store_u32(OUT + 12, 0xEEEEEEEE);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OUT;
  reg(R_A2) = 0;
  run(gs::class05_slot_offset::address);
  EXPECT_EQ(psp_load_float(OUT), 7.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 9.0f);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0xEEEEEEEEu);  // the fourth word is left
}

TEST_F(TrailTest, SetupTakesTheSlotsAndFillsTheHistory) {
  const u16 KEYS[] = {5, 6, 7, 0xFFFF};
  // The owner's key 7 stands at position 2 of this list, and that position is what the setup must
  // store as the entry index at +96.
  for (u32 i = 0; i < 4; ++i) psp_store_u16(0x09CE5440 + 2 * i, KEYS[i]);
  psp_store_u8(OWNER + 488, 6);
  psp_store_u16(OWNER + 1332, 7);  // entry 2
  psp_store_u8(OBJECT + 36, 3);
  psp_store_u32(OBJECT + 72, 0x15);
  // Non-zero values beforehand, so that the zeros checked below can only come from the setup.
  psp_store_u8(OBJECT + 40, 9);
  psp_store_u8(OBJECT + 41, 9);
  slot_result = SLOTS;
  reg(R_A0) = OBJECT;
  run(gs::class05_setup::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 2u);
  EXPECT_EQ(slot_requests()[0].tag, 5u);
  // Bit 4 of the object's flags (0x15) selects this slot table. The test without a slot has 0x11,
  // where the bit is clear, and expects table 0.
  EXPECT_EQ(slot_requests()[0].table, 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 2u);
  // Slots are 48 bytes, so this is the second one: its own index at +32 and the object that owns
  // it at +36.
  EXPECT_EQ(psp_load_u8(SLOTS + 48 + 32), 1u);
  EXPECT_EQ(psp_load_u32(SLOTS + 48 + 36), OBJECT);
  // Point 0: joint 14 at (100, 0, 0) plus offset (1, 0, 0) along its axes scaled (1, 1, 1).
  for (u32 age = 0; age < 6; ++age) {
    EXPECT_EQ(psp_load_float(hist(age, 0) + 48), 101.0f) << age;
  }
  // Point 1: joint 18 turned, its axis 1 is (0, -2, 0): offset y 3 gives 50 - 6.
  EXPECT_NEAR(psp_load_float(hist(5, 1) + 52), 44.0f, 1e-4f);
  // The running state is set after the start hook has been called, and only when the slots were
  // obtained; the no-slot path skips both the hook and the history.
  EXPECT_EQ(state_word(OBJECT, 0), 0x7E000000u);
  EXPECT_EQ(calls(START_HOOK), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x15u);  // the setup does not set bit 0x10
}

TEST_F(TrailTest, SetupWithoutASlotClearsDrawnAndFails) {
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class05_setup::address);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x7DF00000u);
  EXPECT_EQ(calls(START_HOOK), 0u);
}

// Starts from a trail that is already running, with the fields the setup would have filled written
// by hand. The lifetime is unlimited, so the display rules of the permanent trail apply even
// though the mode is 0.
class TrailUpdateTest : public TrailTest {
 protected:
  void SetUp() override {
    TrailTest::SetUp();
    psp_store_u8(OBJECT + 36, 0);  // one point, no entry: mode offset (0, 0, 0), joint 18
    psp_store_u16(OBJECT + 96, 0xFFFF);
    psp_store_u32(OBJECT + 68, SLOTS);
    psp_store_u8(OBJECT + 65, 1);
    psp_store_u32(OBJECT + 72, 0x01);
    psp_store_u16(OBJECT + 56, 0xFFFF);
    psp_store_u32(SLOTS + 4, 3);
    // Each age carries its own number as x, which makes the shift visible: after one update ages 1
    // to 5 must hold 0 to 4, and the old 5 is gone.
    for (u32 age = 0; age < 6; ++age) psp_store_float(hist(age, 0) + 48, static_cast<f32>(age));
    psp_store_u16(OWNER + 1060, 0x8000);  // any motion
    psp_store_u16(OWNER + 804, 5);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class05_update::address);
  }
  // Bit 4 of the slot's flags hides the point. The update sets it first and clears it only after
  // the last check has passed, so any early exit leaves the point hidden.
  bool shown() const { return (psp_load_u32(SLOTS + 4) & 4) == 0; }
};

TEST_F(TrailUpdateTest, TheHistoryAgesAndThePointIsShown) {
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(psp_load_float(hist(0, 0) + 52), 50.0f);  // the new placement: joint 18
  // This holds only because the shift runs from the oldest age down. Copying upwards from age 0
  // would spread one placement over the whole history.
  for (u32 age = 1; age < 6; ++age) {
    EXPECT_EQ(psp_load_float(hist(age, 0) + 48), static_cast<f32>(age - 1)) << age;
  }
  EXPECT_TRUE(shown());
  // The slot's position starts at +16, so +20 is y. It is copied from the translation of the
  // newest placement.
  EXPECT_EQ(psp_load_float(SLOTS + 20), 50.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0xFFFFu);
}

TEST_F(TrailUpdateTest, LifetimeAndMotionEndTheTrail) {
  struct Case {
    u32 life, motion, m58, m98;
    bool ends;
  };
  // The lifetime is lowered before it is tested: 1 becomes 0 and ends the trail, 2 becomes 1 and
  // goes on. Motion 7 matches neither stored code. Motion 0 is accepted because the second code is
  // 0, and motion 9 because the second code is 9.
  const Case CASES[] = {{1, 5, 5, 0, true}, {2, 5, 5, 0, false}, {5, 7, 5, 0, true}, {5, 0, 5, 0, false},
                        {5, 9, 5, 9, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.life * 100 + c.motion);
    // A cleared handler lets state_word return 0 when the update makes no state change.
    put_handler(OBJECT + 76, 0);
    psp_store_u32(OBJECT + 72, 0x01);
    psp_store_u16(OBJECT + 56, c.life);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u16(OBJECT + 58, c.m58);
    psp_store_u16(OBJECT + 98, c.m98);
    psp_store_float(hist(0, 0) + 52, 0.0f);
    update();
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.life - 1);
    EXPECT_EQ(state_word(OBJECT, 0), c.ends ? 0x7E200000u : 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.ends ? 0x01u : 0x11u);
    EXPECT_EQ(psp_load_float(hist(0, 0) + 52), c.ends ? 0.0f : 50.0f);  // nothing placed when ended
  }
  // Bit 2 is tested before anything else, so the lifetime stays at 9 instead of dropping to 8, and
  // only the drawn bit is removed: 0x13 becomes 0x03.
  psp_store_u32(OBJECT + 72, 0x13);  // the end request wins
  psp_store_u16(OBJECT + 56, 9);
  update();
  EXPECT_EQ(state_word(OBJECT, 0), 0x7E100000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 9u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
}

TEST_F(TrailUpdateTest, ThePermanentTrailShowsOnlyInItsMotions) {
  struct Case {
    u32 flags1060, motion, reached, action, owner_flags, area, state_byte;
    bool shown;
  };
  // Motion 1019 shows until its frame is reached, motion 1018 only from then on. An area result of
  // 0x100 counts as no, since only the low byte is tested. A state byte of 1 hides the point, but
  // 2 does not.
  const Case CASES[] = {
      {0, 1019, 0, 0, 0, 1, 0, true},  {0, 1019, 1, 0, 0, 1, 0, false}, {0, 5, 0, 0, 0, 1, 0, false},
      {0x8000, 1018, 1, 0, 0, 1, 0, true}, {0x8000, 1018, 0, 0, 0, 1, 0, false}, {0x8000, 60, 0, 0, 0, 1, 0, false},
      {0x8000, 61, 0, 0, 0, 1, 0, false}, {0x8000, 5, 0, 2, 0, 1, 0, false}, {0x8000, 5, 0, 6, 0, 1, 0, false},
      {0x8000, 5, 0, 0, 4, 1, 0, false}, {0x8000, 5, 0, 0, 0, 0x100, 0, false}, {0x8000, 5, 0, 0, 0, 1, 1, false},
      {0x8000, 5, 0, 3, 0, 1, 2, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion * 100 + c.reached * 10 + c.action);
    psp_store_u32(SLOTS + 4, 3);
    psp_store_u16(OWNER + 1060, c.flags1060);
    psp_store_u16(OWNER + 804, c.motion);
    reached = c.reached;
    psp_store_u8(OWNER + 664, c.action);
    psp_store_u32(OWNER + 4, c.owner_flags);
    in_area = c.area;
    psp_store_u8(GAME_STATE + 1058, c.state_byte);
    update();
    EXPECT_EQ(shown(), c.shown);
  }
  // With a lifetime only the owner's own state matters.
  psp_store_u16(OBJECT + 56, 50);
  // Motion 60 and action set 2 would each hide an unlimited trail. The motion must also be stored
  // as the accepted one, or the update would end the trail before reaching the point.
  psp_store_u16(OBJECT + 58, 60);
  psp_store_u16(OWNER + 804, 60);
  psp_store_u8(OWNER + 664, 2);
  psp_store_u32(OWNER + 4, 0);
  in_area = 1;
  psp_store_u8(GAME_STATE + 1058, 0);
  psp_store_u32(SLOTS + 4, 3);
  update();
  EXPECT_TRUE(shown());
}

TEST_F(TrailTest, FrameFromTwoAxesIsOrthonormal) {
  // The 9s in the fourth components must not reach the result. The x part of Y must vanish too,
  // since the second axis is made perpendicular to the first.
  const f32 X[4] = {2, 0, 0, 9}, Y[4] = {1, 3, 0, 9};
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(JOINTS + 4 * k, X[k]);
    psp_store_float(JOINTS + 16 + 4 * k, Y[k]);
  }
  // Filling the output with 5 shows which elements are written: the translation keeps its 5s,
  // while the fourth column becomes 0, 0, 0, 1.
  for (u32 k = 0; k < 16; ++k) psp_store_float(OUT + 4 * k, 5.0f);
  reg(R_A0) = OUT;
  reg(R_A1) = JOINTS;
  reg(R_A2) = JOINTS + 16;
  run(gs::frame_from_two_axes::address);
  const f32 EXPECTED[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1};
  for (u32 k = 0; k < 16; ++k) {
    EXPECT_NEAR(psp_load_float(OUT + 4 * k), EXPECTED[k], 1e-5f) << k;
  }
  // X along x, Y along z: z' = x' x y' = (0, -1, 0), y'' = z' x x' = (0, 0, 1).
  psp_store_float(JOINTS + 16 + 4, 0.0f);
  psp_store_float(JOINTS + 16, 0.0f);
  psp_store_float(JOINTS + 16 + 8, 4.0f);
  reg(R_A0) = OUT;
  reg(R_A1) = JOINTS;
  reg(R_A2) = JOINTS + 16;
  run(gs::frame_from_two_axes::address);
  // Offset 36 is the y of axis 2 and offset 24 the z of axis 1.
  EXPECT_NEAR(psp_load_float(OUT + 36), -1.0f, 1e-5f);
  EXPECT_NEAR(psp_load_float(OUT + 24), 1.0f, 1e-5f);
}

// Prepares a drawable trail of one point whose stored placements lie 10 apart along x. The fakes
// record the colour, alpha and mesh group passed to the model calls instead of drawing.
class TrailDrawTest : public TrailTest {
 protected:
  void SetUp() override {
    TrailTest::SetUp();
    psp_store_u32(OBJECT + 52, ANIMATOR);
    psp_store_u32(OBJECT + 44, 0x08DA0000);
    psp_store_u32(OBJECT + 48, 0x08DB0000);
    psp_store_u32(ANIMATOR + 272, JOINTS);
    psp_store_u8(OBJECT + 36, 0);
    psp_store_u16(OBJECT + 96, 0xFFFF);
    psp_store_u16(0x09CE7088, 9);  // mode 0's mesh group
    for (u32 p = 0; p < 6; ++p) {
      psp_store_float(0x09CE7000 + 8 * p, 1.0f);  // a = 1, b = 0
      psp_store_float(0x09CE6FB8 + 12 * p + 4, 1.0f);  // v = 1: at Q
    }
    for (u32 age = 0; age < 6; ++age) {
      for (u32 k = 0; k < 16; ++k) psp_store_float(hist(age, 0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(hist(age, 0) + 48, static_cast<f32>(10 * age));
    }
    // Branch targets for modes 0 to 6, which the draw takes from memory. Modes 1, 5 and 6 share
    // one target.
    const u32 CASES[] = {0x09c5fc10, 0x09c5fc30, 0x09c5fc4c, 0x09c5fc68, 0x09c5fdc0, 0x09c5fc30, 0x09c5fc30};
    for (u32 m = 0; m < 7; ++m) psp_store_u32(0x09CF9A78 + 4 * m, CASES[m]);
    fake_fn(eb::animator_bindings_world_update::address, [] { EXPECT_EQ(guest_regs.r[R_A0], ANIMATOR); });
    fake_fn(eb::model_set_word4::address, [this] { set = {reg(R_A1), reg(R_A2)}; });
    fake_fn(eb::model_part_color2_set::address, [this] { rgb = {reg(R_A2), reg(R_A3), reg(R_T0)}; });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 9u);
      alpha = reg(R_A2);
    });
    fake_fn(eb::ge_load_world_matrix::address, [] { EXPECT_EQ(psp_load_float(guest_regs.r[R_A1] + 20), 1.0f); });
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(reg(R_A1), ANIMATOR);
      EXPECT_EQ(reg(R_A2), 0x08DB0000u);
      group = reg(R_A3);
    });
  }
  // Draws one slot with a given joint count. The list pointer is set back first so each draw
  // writes from GE_LIST again, and the joints are filled with a marker so that untouched ones can
  // be recognised.
  void draw_slot(u32 joints) {
    psp_store_u32(ANIMATOR + 292, joints);
    psp_store_u32(0x089CC000, GE_LIST);
    for (u32 a = JOINTS; a < JOINTS + 592 * 27; a += 4) psp_store_u32(a, 0xEEEEEEEE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOTS;
    run(gs::class05_draw_slot::address);
  }
  std::array<u32, 2> set{};
  std::array<u32, 3> rgb{};
  u32 alpha = 0, group = 0;
};

TEST_F(TrailDrawTest, JointsFollowTheHistoryUpToTheModelsJointCount) {
  draw_slot(8);
  // The stored history has y = 0 throughout, so a y of 50 shows that the first two joints use a
  // placement computed during the draw.
  EXPECT_EQ(psp_load_float(JOINTS + 144 + 52), 50.0f);  // joints 0 and 1 at P(0): joint 18
  EXPECT_EQ(psp_load_float(JOINTS + 592 + 144 + 52), 50.0f);
  for (u32 j = 2; j < 8; ++j) {
    EXPECT_EQ(psp_load_float(JOINTS + 592 * j + 144 + 48), 10.0f) << j;  // segment 0: at Q = age 1
    EXPECT_NEAR(psp_load_float(JOINTS + 592 * j + 144 + 40), 2.0f, 1e-5f);  // axis 2 times L = 2
  }
  EXPECT_EQ(psp_load_u32(JOINTS + 592 * 8 + 144), 0xEEEEEEEEu);
  // A count of 40 is cut to 26 joints: two at the head and four segments of six. Joint 25 is the
  // last of segment 3, and joint 26 must keep the marker.
  draw_slot(40);
  EXPECT_EQ(psp_load_float(JOINTS + 592 * 25 + 144 + 48), 40.0f);  // segment 3: Q = age 4
  EXPECT_EQ(psp_load_u32(JOINTS + 592 * 26 + 144), 0xEEEEEEEEu);
  EXPECT_EQ(group, 9u);
  EXPECT_EQ(calls(eb::ge_load_world_matrix::address), 2u);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xE7000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0xDBFF8007u);
}

TEST_F(TrailDrawTest, ColourCasesByMode) {
  for (u32 k = 0; k < 3; ++k) psp_store_u8(0x09CD3388 + k, 0x40 + k);
  struct Case {
    u32 mode;
    u16 t;
    std::array<u32, 3> rgb;
    u32 alpha, value;
  };
  // Mode 9 lies beyond the seven branch targets and gets the same colours as mode 0. In mode 3 the
  // value t drives the result: alpha goes from 0 at 20 to 255 at 40, then green and blue fall from
  // 120 at 100 to 51 at 121, the colour of modes 2 and 4.
  const Case RUNS[] = {
      {0, 0, {0x40, 0x41, 0x42}, 255, 1}, {1, 0, {255, 255, 255}, 255, 2}, {2, 0, {255, 51, 51}, 255, 2},
      {4, 0, {255, 51, 51}, 255, 2},      {9, 0, {0x40, 0x41, 0x42}, 255, 1},
      {3, 20, {255, 255, 255}, 0, 2},     {3, 40, {255, 255, 255}, 255, 2}, {3, 100, {255, 120, 120}, 255, 2},
      {3, 120, {255, 52, 52}, 255, 2},    {3, 121, {255, 51, 51}, 255, 2},
  };
  for (const Case& c : RUNS) {
    SCOPED_TRACE(c.mode * 1000 + c.t);
    psp_store_u8(OBJECT + 36, c.mode);
    // The alpha fake insists on group 9, so the group is written for whichever mode is being run.
    psp_store_u16(0x09CE7088 + 2 * c.mode, 9);
    psp_store_u16(OWNER + 4416, c.t);
    for (u32 k = 0; k < 3; ++k) psp_store_float(0x09CE7030 + 12 * c.mode + 4 * k, 0.0f);
    draw_slot(3);
    EXPECT_EQ(rgb, c.rgb);
    EXPECT_EQ(alpha, c.alpha);
    EXPECT_EQ(set[1], c.value);
  }
}

TEST_F(TrailTest, DrawQueuesTheVisibleSlotsInLayerSeven) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u8(OBJECT + 65, 2);
  // Flags 7 include the hidden bit 4 and flags 3 do not, so only the second slot, 48 bytes on, may
  // be queued.
  psp_store_u32(SLOTS + 4, 7);
  psp_store_u32(SLOTS + 48 + 4, 3);
  reg(R_A0) = OBJECT;
  run(gs::class05_draw::address);
  EXPECT_EQ(queued, std::vector<u32>{SLOTS + 48});
}

}  // namespace
