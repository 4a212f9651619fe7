// Class 0x1c's part set-up: the placement cases, the part defaults and loop with its slots, and
// the kind blocks with their sub-blocks and the common ending.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest memory regions that the tests lay out by hand. OBJECT + 12 points at OWNER, the joint fake
// returns JOINT as its matrix, and the slots expected in part + 80 start at SLOTS.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOTS = 0x08D40000, JOINT = 0x08D50000,
              WORK_AREA = 0x08D30000;

// Parts are 96-byte records that start 96 bytes into the object, so part(2) is OBJECT + 288. Ten
// parts end at OBJECT + 1056, below the pitch at + 1124. An eleventh would run over it, so keep
// counts at ten or fewer.
u32 part(u32 i) { return OBJECT + 96 + 96 * i; }
f32 f(u32 a) { return psp_load_float(a); }
// Sign-extends the halfword, so start offsets and spins below zero compare as plain negative
// numbers. Angles are read with psp_load_u16 instead, because they wrap at 0x10000.
s16 h(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
u32 b(u32 a) { return psp_load_u8(a); }

// Runs the guest routine on hand-written memory, with the calls it makes replaced by fakes. Each
// test patches the jump tables to pick one placement and one block, runs a kind, then reads the
// object, its parts and the fakes' counters. Memory and counters carry over between runs inside a
// test, so later expectations can build on earlier results.
class Class1cPartsTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    // Hands out the queued draws in order and falls back to 0x1000 once the queue is empty. A test
    // therefore has to queue values in exactly the order the guest code draws them, while draws it
    // doesn't care about need no entry.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 0x1000 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::random_unit_float::address, [this] {
      ++units;
      guest_regs.f[0] = unit;
    });
    fake_fn(eb::random_signed_float::address, [this] {
      ++signeds;
      guest_regs.f[0] = signed_value;
    });
    // Returns the same matrix whatever joint is asked for. The resulting position therefore shows
    // only the local offset, and the joint index has to be checked through the joints list.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // The joint: axes x, y, z to y, z, x at (100, 200, 300).
    const f32 m[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 100, 200, 300, 1};
    // With these axes a local point (x, y, z) lands at (100 + z, 200 + x, 300 + y). Swapping the
    // axes makes a mixed-up component visible, which an identity matrix would hide.
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x1C000003);
    // A size other than 1 shows whether a result was multiplied by the object's size: a factor of
    // 0.84 must come out as 1.68.
    psp_store_float(OBJECT + 60, 2.0f);
    // The position becomes (1, 2, 3, 4), so each component can be told apart after a copy.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 1.0f + k);
    slot_result = SLOTS;
    slot_stride = 48;
  }
  // Kind k with n parts, its placement case (0: none in the table's range) and its block.
  void run_kind(u32 k, u16 n, u32 placement, u32 block) {
    psp_store_u8(OBJECT + 36, k);
    psp_store_u16(CLASS1C_RECORD_COUNTS + 2 * k, n);
    if (k >= 3 && k < 46) psp_store_u32(CLASS1C_SETUP_PARTS_PLACEMENTS + 4 * (k - 3), placement);
    if (k < 46) psp_store_u32(CLASS1C_SETUP_PARTS_BLOCKS + 4 * k, block);
    reg(R_A0) = OBJECT;
    run(gs::class1c_setup_parts::address);
  }
  std::deque<u32> randoms;
  std::vector<u32> joints;
  u32 draws = 0, units = 0, signeds = 0;
  // Both values are exact in binary, so many expected results can be compared with EXPECT_EQ
  // instead of a tolerance.
  f32 unit = 0.5f, signed_value = -0.25f;
};

constexpr u32 NO_PLACEMENT = 0x09c9d1b8;  // the loop's join itself
constexpr u32 TO_LOOP_STEP = 0x09c9eff4;  // a block that only takes the slot

TEST_F(Class1cPartsTest, DefaultsSlotsAndTheKindsWithoutBlocks) {
  // A marker in a byte that the defaults must leave alone; it is read back after the run.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(part(i) + 24, 0x77);
  run_kind(5, 3, NO_PLACEMENT, TO_LOOP_STEP);
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b(part(i)), i);
    EXPECT_EQ(b(part(i) + 1), 0u);
    EXPECT_EQ(h(part(i) + 2), 0);
    EXPECT_EQ(b(part(i) + 16), 1u);
    EXPECT_EQ(b(part(i) + 17), 1u);
    EXPECT_EQ(f(part(i) + 20), 2.0f);
    EXPECT_EQ(b(part(i) + 24), 0x77u);
    EXPECT_EQ(psp_load_u32(part(i) + 80), SLOTS + 48 * i);
    EXPECT_EQ(b(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 4) & 4, 4u);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    EXPECT_EQ(slot_requests()[i].tag, 0x1Cu);
    EXPECT_EQ(slot_requests()[i].table, 0u);
  }
  // A kind past the tables: default parts, no placement, no block.
  run_kind(50, 2, 0, 0);
  // The request list isn't cleared between runs: three slots from the first run plus two from this
  // one.
  EXPECT_EQ(slot_requests().size(), 5u);
  EXPECT_EQ(b(part(1)), 1u);
  // No parts: nothing touched.
  psp_store_u8(part(0), 0x55);
  run_kind(6, 0, NO_PLACEMENT, TO_LOOP_STEP);
  EXPECT_EQ(slot_requests().size(), 5u);
  EXPECT_EQ(b(part(0)), 0x55u);
  // None of the three runs asked for a joint, so joining the loop directly touches no owner
  // matrix.
  EXPECT_TRUE(joints.empty());
}

TEST_F(Class1cPartsTest, JointPlacementsAndTheirOwnerKinds) {
  struct Case {
    u8 owner_kind;
    u32 variant;
  };
  // The part count is 0 here, so the results come from the placement alone. Owner kinds 84, 85 and
  // 52 select a variant, and 7 stands for the kinds that get 0.
  for (const Case& c : {Case{84, 2}, Case{85, 1}, Case{52, 1}, Case{7, 0}}) {
    joints.clear();
    psp_store_u8(OWNER + 488, c.owner_kind);
    run_kind(7, 0, 0x09c9c638, TO_LOOP_STEP);
    EXPECT_EQ(joints, std::vector<u32>{18});
    EXPECT_EQ(b(OBJECT + 42), c.variant);
    // (0, -70, 42) in the joint: (100 + 42, 200, 300 - 70).
    EXPECT_EQ(f(OBJECT + 16), 142.0f);
    EXPECT_EQ(f(OBJECT + 20), 200.0f);
    EXPECT_EQ(f(OBJECT + 24), 230.0f);
  }
  struct Joint {
    u8 owner_kind;
    u32 joint, variant;
  };
  // Here the owner kind picks the joint as well as the variant; kind 1 shows the fallback, joint
  // 39 with variant 0.
  for (const Joint& j : {Joint{68, 11, 3}, Joint{59, 41, 2}, Joint{64, 39, 1}, Joint{65, 39, 1}, Joint{1, 39, 0}}) {
    joints.clear();
    psp_store_u8(OWNER + 488, j.owner_kind);
    run_kind(8, 0, 0x09c9c8f4, TO_LOOP_STEP);
    EXPECT_EQ(joints, std::vector<u32>{j.joint});
    EXPECT_EQ(b(OBJECT + 42), j.variant);
  }
  // Joint 18 ahead: the heading follows the owner's yaw; the position's w the anchor's.
  psp_store_u32(OWNER + 500, 0xFFFF1234);
  run_kind(9, 0, 0x09c9d08c, TO_LOOP_STEP);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1234u);
  EXPECT_EQ(f(OBJECT + 16), 175.0f);
  EXPECT_EQ(f(OBJECT + 24), 240.0f);
  // The anchor's w is a frame word this case never sets (112-byte frame, anchor at +16).
  EXPECT_EQ(psp_load_u32(OBJECT + 28), stack_pattern(STACK_TOP - 112 + 16 + 12));
}

TEST_F(Class1cPartsTest, PositionCases) {
  // Forward along the heading: size 2 x 330 (c788) or x 450 (d10c).
  psp_store_u16(OBJECT + 58, 0x4000);
  run_kind(10, 0, 0x09c9c788, TO_LOOP_STEP);
  EXPECT_NEAR(f(OBJECT + 16), 1.0f + 660.0f, 1e-2f);
  EXPECT_NEAR(f(OBJECT + 24), 3.0f, 1e-2f);
  psp_store_u16(OBJECT + 58, 0);
  run_kind(10, 0, 0x09c9d10c, TO_LOOP_STEP);
  // The object still stands where the previous run left it. Heading 0 points along +z, so z goes
  // from 3 to 903 and x stays at 661; the jitter check below starts from that point.
  EXPECT_NEAR(f(OBJECT + 24), 3.0f + 900.0f, 1e-2f);
  // The second point; the spawn point jittered as the anchor, read by a joint-size block.
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 144 + 4 * k, 50.0f + k);
  // Each draw less 256 is added to one axis: 0x1FF gives +255, 0 gives -256 and 0x100 gives 0.
  randoms = {0x1FF, 0, 0x100};
  run_kind(11, 1, 0x09c9c570, 0x09c9d7b0);
  EXPECT_EQ(f(OBJECT + 16), 50.0f);
  EXPECT_EQ(f(OBJECT + 28), 53.0f);
  EXPECT_EQ(f(part(0) + 48), 661.0f + 255.0f);  // the old spawn point (661, 2, 903) jittered
  EXPECT_EQ(f(part(0) + 52), 2.0f - 256.0f);
  EXPECT_EQ(f(part(0) + 56), 903.0f);
  EXPECT_EQ(f(part(0) + 20), 2.0f * (0.4f * 0.5f + 0.8f));
  // State, flags and size from the owner.
  psp_store_u32(OWNER + 1592, 0x20);
  psp_store_float(OWNER + 544, 0.75f);
  // Non-zero values beforehand, so that the zeros expected afterwards must have been written by
  // the placement.
  psp_store_u8(OBJECT + 43, 5);
  psp_store_u8(OBJECT + 42, 5);
  psp_store_u8(OBJECT + 64, 5);
  run_kind(12, 0, 0x09c9c8c0, TO_LOOP_STEP);
  EXPECT_EQ(b(OBJECT + 41), 1u);
  EXPECT_EQ(b(OBJECT + 42), 0u);
  EXPECT_EQ(b(OBJECT + 43), 0u);
  EXPECT_EQ(b(OBJECT + 64), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 1u);
  EXPECT_EQ(f(OBJECT + 60), 0.75f);
  // Pitch and heading moved by -512..511 each.
  psp_store_u16(OBJECT + 1124, 0x1000);
  psp_store_u16(OBJECT + 58, 0x2000);
  // The draws are cut to ten bits and moved down by 512. 0x1634 keeps 0x234 = 564 and gives +52;
  // 0x3FF gives 1023 - 512 = +511, the top of the range.
  randoms = {0x1634, 0x3FF};
  run_kind(13, 0, 0x09c9ce10, TO_LOOP_STEP);
  EXPECT_EQ(psp_load_u16(OBJECT + 1124), 0x1000u + 0x234 - 512);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x2000u + 511);
}

TEST_F(Class1cPartsTest, SoundsOfThePlacement) {
  std::vector<u32> sounds;
  fake_fn(eb::object_sound_flags::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = 0x40;
  });
  fake_fn(game::game_task::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 6u);
    EXPECT_EQ(reg(R_A3), 0x40u);
    EXPECT_EQ(reg(R_T0), 0x1Cu);
    EXPECT_EQ(reg(R_T1), OBJECT + 16);
    // Packs the sound number and the sixth argument into one value, so a single comparison covers
    // both along with the order of the requests.
    sounds.push_back(reg(R_A1) << 8 | reg(R_T2));
  });
  psp_store_u8(OWNER + 488, 3);
  // The table byte for owner kind 3, which the sound fake expects as the third argument.
  psp_store_u8(0x089AA1C8 + 3, 6);
  run_kind(14, 0, 0x09c9cbd4, TO_LOOP_STEP);
  EXPECT_EQ(sounds, (std::vector<u32>{37u << 8 | 3, 24u << 8 | 3}));
  EXPECT_EQ(calls(eb::object_sound_flags::address), 2u);
  sounds.clear();
  fake_fn(gs::class1c_owner_joint_position::address, [this] { EXPECT_EQ(reg(R_A1), OBJECT + 16); });
  // Selector 0 must request sound 54 and selector 2 sound 55. The joint position is faked, as only
  // its destination matters here.
  for (u32 selector : {0u, 2u}) {
    psp_store_u8(OBJECT + 43, selector);
    run_kind(15, 0, 0x09c9cfcc, TO_LOOP_STEP);
  }
  EXPECT_EQ(sounds, (std::vector<u32>{54u << 8 | 10, 55u << 8 | 10}));
}

TEST_F(Class1cPartsTest, IndexedTablesAndTheirSubBlocks) {
  const u32 subs[9] = {0x09c9d46c, 0x09c9d490, 0x09c9d49c, 0x09c9d55c, 0x09c9d5a0, TO_LOOP_STEP,
                       TO_LOOP_STEP, TO_LOOP_STEP, TO_LOOP_STEP};
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09CFACC0 + 4 * i, subs[i]);
  // Each part gets its own row: start offset -i, height 10 x i above the object, and size 0.5 x 2
  // = 1. Part 3 therefore starts at -3 with y = 2 + 30.
  for (u32 i = 0; i < 10; ++i) {
    psp_store_u16(0x09CF3878 + 2 * i, i);
    psp_store_float(0x09CF3890 + 4 * i, 10.0f * i);
    psp_store_float(0x09CF38B8 + 4 * i, 0.5f);
  }
  // The order follows the loop: part 1 draws nothing, so part 2's six values come right after part
  // 0's. A sub-block that draws once more or once less shifts the values of the parts after it.
  randoms = {0x1111,                                    // part 0: roll
             0xA, 0xB, 0xC, 0x1FF, 0, 0x100,            // part 2: tumble
             0x3333, 0x1FF,                             // part 3: roll, spin
             0x4444, 0xFF};                             // part 4: roll, spin
  run_kind(16, 10, NO_PLACEMENT, 0x09c9d3e0);
  EXPECT_EQ(h(part(3) + 2), -3);
  EXPECT_EQ(f(part(3) + 52), 2.0f + 30.0f);
  EXPECT_EQ(f(part(3) + 20), 1.0f);
  EXPECT_EQ(b(part(0)), 0u);
  EXPECT_EQ(psp_load_u16(part(0) + 8), 0x1111u);
  EXPECT_EQ(b(part(0) + 16), 0u);
  EXPECT_EQ(b(part(1)), 1u);
  EXPECT_EQ(b(part(1) + 16), 0u);
  EXPECT_EQ(b(part(2)), 2u);
  EXPECT_EQ(psp_load_u16(part(2) + 4), 0xAu);
  EXPECT_EQ(psp_load_u16(part(2) + 8), 0xCu);
  EXPECT_EQ(h(part(2) + 10), 255);
  EXPECT_EQ(h(part(2) + 12), -256);
  EXPECT_EQ(h(part(2) + 14), 0);
  EXPECT_EQ(b(part(2) + 17), 0u);
  EXPECT_EQ(psp_load_u16(part(3) + 8), 0x3333u);
  EXPECT_EQ(h(part(3) + 14), 255);
  // Part 4 centres its spin on a smaller range than part 3: 0xFF less 128 is 127, where part 3 has
  // 0x1FF less 256 = 255.
  EXPECT_EQ(h(part(4) + 14), 127);
  EXPECT_EQ(f(part(4) + 48), 1.0f + 75.0f * -0.25f);
  EXPECT_EQ(f(part(4) + 52), 2.0f + 40.0f + 35.0f * -0.25f);
  // One signed draw an axis, all from part 4's scatter.
  EXPECT_EQ(signeds, 3u);
  EXPECT_EQ(b(part(9)), 9u);  // past the sub-block table: the default variant
  EXPECT_EQ(f(part(9) + 52), 2.0f + 90.0f);
}

TEST_F(Class1cPartsTest, ShrinkingRowsAndGroups) {
  // The anchor from a joint placement; the seed from the same case.
  for (u32 block : {0x09c9d914u, 0x09c9dcf8u}) {
    SCOPED_TRACE(block);
    randoms = {0x0005};  // the seed: bits 0 and 2 set
    run_kind(17, 3, 0x09c9c638, block);
    EXPECT_EQ(b(part(0)), 0u);
    EXPECT_EQ(h(part(0) + 14), 1);
    EXPECT_EQ(b(part(1)), 1u);
    EXPECT_EQ(b(part(2)), 2u);
    EXPECT_EQ(f(part(1) + 20), 2.0f);
    EXPECT_FLOAT_EQ(f(part(2) + 20), 2.0f * 0.84f);
    // With the unit draw at 0.5 this is (10 + 70) / 8 x 2 = 20.
    EXPECT_FLOAT_EQ(f(part(1) + 24), ((20.0f * 0.5f + 70.0f) / 8.0f) * 2.0f);
    EXPECT_EQ(h(part(2) + 2), -5);
    // The joint placement left the object itself at x = 142 and z = 230, so 100 and 300 can come
    // only from the anchor.
    EXPECT_EQ(f(part(2) + 48), 100.0f);  // the anchor, the joint's position
    EXPECT_EQ(f(part(2) + 56), 300.0f);
  }
  // A row along the heading: parts 2.. ahead by the table's distances.
  psp_store_u16(OBJECT + 58, 0);
  // Distances for parts 2 and 3, scaled by the object's size: part 3 stands 20 x 2 = 40 ahead.
  psp_store_float(0x09CF3E60, 10.0f);
  psp_store_float(0x09CF3E64, 20.0f);
  randoms = {0};
  run_kind(18, 4, 0x09c9c620, 0x09c9d9cc);  // the seed draw: 0
  EXPECT_EQ(h(part(0) + 2), -1);
  EXPECT_FLOAT_EQ(f(part(0) + 20), 1.4f);
  EXPECT_EQ(b(part(1)), 1u);
  // One degree in angle units: 65536 / 360 is about 182.04.
  EXPECT_EQ(h(part(2) + 14), 182);
  EXPECT_EQ(h(part(3) + 2), -4);
  EXPECT_NEAR(f(part(3) + 56), 230.0f + 40.0f, 1e-4f);  // the object where the joint case put it
  EXPECT_EQ(f(part(3) + 24), 10.0f);
  run_kind(18, 4, NO_PLACEMENT, 0x09c9edf4);  // the second form
  EXPECT_EQ(h(part(3) + 2), -5);
  // Groups jittered around the object.
  std::vector<f32> amplitudes;
  fake_fn(gs::class1c_particle_scatter::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    amplitudes.push_back(guest_regs.f[12]);
  });
  run_kind(19, 6, NO_PLACEMENT, 0x09c9db28);
  // Six parts but five scatter calls, so one part stays unscattered. The first three calls use 150
  // and the last two 300.
  EXPECT_EQ(amplitudes, (std::vector<f32>{150.0f, 150.0f, 150.0f, 300.0f, 300.0f}));
  EXPECT_EQ(h(part(3) + 2), -16);
  EXPECT_EQ(h(part(5) + 2), -13);
  EXPECT_EQ(h(part(0) + 14), 54);
  amplitudes.clear();
  // A marker: this block must leave the field of part 4 as it was.
  psp_store_float(part(4) + 24, 7.0f);
  run_kind(19, 5, NO_PLACEMENT, 0x09c9ef48);
  EXPECT_EQ(h(part(3) + 2), -4);
  EXPECT_EQ(h(part(0) + 14), 109);
  EXPECT_EQ(f(part(4) + 24), 7.0f);
}

TEST_F(Class1cPartsTest, PairSpinnerCountersAndTheCommonEnding) {
  unit = 1.0f;
  randoms = {0x8006, 0x4444};  // the seed: bit 2 and bit 15
  run_kind(20, 3, 0x09c9c620, 0x09c9ddb0);
  EXPECT_FLOAT_EQ(f(part(0) + 20), 2.0f * 1.2f);
  EXPECT_EQ(psp_load_u16(part(0) + 8), 0x4000u);
  EXPECT_FLOAT_EQ(f(part(1) + 20), 2.0f * 1.2f);
  EXPECT_EQ(b(part(1) + 1), 2u);
  EXPECT_EQ(b(part(2)), 3u);
  // Worked through: 20 / 15 = 1.333 degrees is about 242.7 units; adding 0.5 and truncating gives
  // 243, stored as -243. The negation comes after the rounding.
  EXPECT_EQ(h(part(2) + 14), -static_cast<s16>(std::trunc(((5.0f + 15.0f) / 15.0f) * 65536.0f / 360.0f + 0.5f)));
  EXPECT_FLOAT_EQ(f(part(2) + 24), 200.0f / 15.0f);
  EXPECT_EQ(f(part(2) + 48), 1.0f);
  // Two parts from the selector's tables; the rest unused.
  psp_store_u8(OBJECT + 43, 1);
  psp_store_u8(OBJECT + 42, 20);
  psp_store_u8(0x09CF4E21, 6);
  psp_store_u8(0x09CF4E22, 7);
  psp_store_u16(0x09CF4E32, 5);
  psp_store_u16(0x09CF4E34, 30);
  run_kind(21, 3, NO_PLACEMENT, 0x09c9e51c);
  EXPECT_EQ(b(part(0)), 6u);
  EXPECT_EQ(h(part(0) + 2), 15);
  EXPECT_EQ(b(part(1)), 7u);
  EXPECT_EQ(h(part(1) + 2), -10);
  // 255 marks a part as unused.
  EXPECT_EQ(b(part(2)), 255u);
  EXPECT_EQ(b(OBJECT + 43), 3u);
  // By variant: sub-blocks end in the common ending; past the table the variant itself.
  const u32 variants[7] = {0x09c9e5dc, 0x09c9e65c, 0x09c9e6a8, 0x09c9e7b0, 0x09c9e7b0, 0x09c9e7b0, 0x09c9e7b0};
  // Seven entries for eight parts, so part 7 lies past the table and must still get through the
  // common ending.
  for (u32 v = 0; v < 7; ++v) psp_store_u32(0x09CFACA0 + 4 * v, variants[v]);
  psp_store_u16(0x09CF4E70 + 4, 2);
  unit = 0.5f;
  run_kind(22, 8, NO_PLACEMENT, 0x09c9e580);
  EXPECT_EQ(f(part(0) + 24), 40.0f + 20.0f * -0.25f);
  EXPECT_EQ(f(part(0) + 28), 30.0f);
  // An absolute size, not multiplied by the object's 2: 0.5 + 0.5 x 0.5 = 0.75.
  EXPECT_EQ(f(part(0) + 20), 0.75f);  // variants 0, 1: 0.5 + 0.5 u
  EXPECT_EQ(f(part(1) + 28), 20.0f);
  EXPECT_EQ(f(part(2) + 20), 1.0f);   // variants 2 to 4: 1.0
  EXPECT_EQ(f(part(4) + 20), 1.0f);
  EXPECT_EQ(f(part(5) + 20), 2.0f);   // 5 and up: kept
  EXPECT_EQ(f(part(7) + 20), 2.0f);
  EXPECT_EQ(psp_load_u16(part(0) + 8), 0x8000u);  // 360 x 0.5 degrees
}

TEST_F(Class1cPartsTest, OrderTablesAndStaggeredStarts) {
  // Fills the order table backwards, 3 to 0, so a part that took its own index instead of its
  // drawn entry would fail the check.
  fake_fn(gs::random_distinct_draw::address, [this] {
    EXPECT_EQ(reg(R_A1), 4u);
    EXPECT_EQ(reg(R_A2), 4u);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(reg(R_A3) + 2 * k, 3 - k);
  });
  // Each byte of 2 picks the halfword at index 2, set to 4 below. It is the divisor in the
  // expected value: (300 + 100) / 4 x 2 = 200.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(0x09CF5130 + i, 2);
  psp_store_u16(0x09CF5128 + 4, 4);
  unit = 1.0f;
  run_kind(23, 4, 0x09c9cefc, 0x09c9e89c);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(b(part(i) + 1), 3 - i);
    EXPECT_FLOAT_EQ(f(part(i) + 24), (300.0f + 100.0f) / 4.0f * 2.0f);
  }
  // Staggered: by 5 frames with a selector, else all but the first wait 40.
  psp_store_u8(OBJECT + 43, 1);
  run_kind(24, 3, NO_PLACEMENT, 0x09c9eb84);
  // Part 2 with a selector: 2 x 5 = 10 frames, stored as -10.
  EXPECT_EQ(h(part(2) + 2), -10);
  psp_store_u8(OBJECT + 43, 0);
  run_kind(24, 3, NO_PLACEMENT, 0x09c9eb84);
  EXPECT_EQ(h(part(0) + 2), 0);
  EXPECT_EQ(h(part(2) + 2), 40);
  EXPECT_EQ(f(part(2) + 24), 4.0f);
  // Quarter turns: parts face the heading plus their index's quarter turns.
  psp_store_u16(0x09CF4788, 4);
  psp_store_u16(0x09CF4788 + 2, 3);
  psp_store_u16(OBJECT + 58, 0x100);
  run_kind(25, 5, NO_PLACEMENT, 0x09c9dedc);
  EXPECT_EQ(psp_load_u16(part(0) + 12), static_cast<u16>(std::trunc(12.0f * 65536.0f / 360.0f + 0.5f)));
  // Two quarter turns on top of the heading: 0x100 + 2 x 0x4000 = 0x8100.
  EXPECT_EQ(psp_load_u16(part(2) + 6), 0x8100u);
  // Part 4 wraps round to index 0 and so faces the heading itself again.
  EXPECT_EQ(b(part(4) + 1), 0u);
  EXPECT_EQ(psp_load_u16(part(4) + 6), 0x100u);
  EXPECT_EQ(f(part(3) + 24), 3.0f * 120.0f);
}


TEST_F(Class1cPartsTest, MorePlacementCases) {
  fake_fn(eb::object_sound_flags::address, [] { guest_regs.r[R_V0] = 0; });
  std::vector<u32> sounds;
  fake_fn(game::game_task::actor_request_sound::address, [&] { sounds.push_back(reg(R_A1) << 8 | reg(R_T2)); });
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    // Adds 100 to tell this function's joints from those of the matrix lookup in the same list:
    // 104 in the table means joint 4 fetched here.
    joints.push_back(100 + reg(R_A2));
    psp_store_float(reg(R_A1), 7.0f);
    psp_store_float(reg(R_A1) + 4, 8.0f);
    psp_store_float(reg(R_A1) + 8, 9.0f);
  });
  u32 behind = 0;
  fake_fn(gs::class1c_place_at_owner_joint14::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++behind;
  });
  psp_store_u32(OWNER + 500, 0x00012222);
  psp_store_float(OWNER + 716, -40.0f);
  psp_store_float(OWNER + 544, 0.6f);
  struct Case {
    u32 entry, joint;
    f32 x, y, z;
    s32 heading;  // -1: not checked
    u32 draws;
  };
  const Case cases[] = {
      {0x09c9c548, 37, 100.0f, 200.0f, 300.0f, -1, 0},
      {0x09c9c708, 18, 145.0f, 200.0f, 240.0f, 0x2222, 0},
      {0x09c9ca3c, 1, 100.0f, -40.0f, 300.0f, 0x2222, 1},
      {0x09c9ca90, 28, 100.0f, 200.0f, 220.0f, 0x2222, 0},
      {0x09c9cb18, 28, 100.0f, 200.0f, 250.0f, -1, 0},
      {0x09c9ccdc, 17, 180.0f, 200.0f, 190.0f, 0x2222, 0},
      {0x09c9cf30, 19, 160.0f, 200.0f, 250.0f, -1, 0},
      {0x09c9cd5c, 104, 7.0f, -92.0f, 9.0f, 0x2222, 1},
      {0x09c9cfa4, 116, 7.0f, 8.0f, 9.0f, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::hex);
    SCOPED_TRACE(c.entry);
    joints.clear();
    draws = 0;
    // A heading that no case expects, so a match on 0x2222 proves the placement wrote it from the
    // owner's yaw.
    psp_store_u16(OBJECT + 58, 0x7777);
    run_kind(26, 0, c.entry, TO_LOOP_STEP);
    EXPECT_EQ(joints, std::vector<u32>{c.joint});
    EXPECT_EQ(f(OBJECT + 16), c.x);
    EXPECT_EQ(f(OBJECT + 20), c.y);
    EXPECT_EQ(f(OBJECT + 24), c.z);
    if (c.heading >= 0) {
      EXPECT_EQ(psp_load_u16(OBJECT + 58), static_cast<u32>(c.heading));
    }
    EXPECT_EQ(draws, c.draws);
  }
  // Of the nine placements two request a sound, once each and in table order.
  EXPECT_EQ(sounds, (std::vector<u32>{37u << 8 | 3, 60u << 8 | 8}));
  // The heading adds the owner's yaw; the effect joins the owner's size and clears its bytes.
  psp_store_u16(OBJECT + 58, 0x1000);
  run_kind(26, 0, 0x09c9c838, TO_LOOP_STEP);
  // The sum of the object's 0x1000 and the low half of the owner's yaw, 0x2222.
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x3222u);
  psp_store_u8(OBJECT + 41, 3);
  psp_store_u8(OBJECT + 42, 3);
  psp_store_u8(OBJECT + 43, 3);
  psp_store_u8(OBJECT + 64, 3);
  run_kind(26, 0, 0x09c9ced8, TO_LOOP_STEP);
  EXPECT_EQ(b(OBJECT + 41), 0u);
  EXPECT_EQ(b(OBJECT + 42), 0u);
  EXPECT_EQ(b(OBJECT + 43), 0u);
  EXPECT_EQ(b(OBJECT + 64), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(f(OBJECT + 60), 0.6f);
  psp_store_u8(OBJECT + 43, 4);
  run_kind(26, 0, 0x09c9ca34, TO_LOOP_STEP);
  EXPECT_EQ(b(OBJECT + 43), 0u);
  run_kind(26, 0, 0x09c9cdf0, TO_LOOP_STEP);
  run_kind(26, 0, 0x09c9ce00, TO_LOOP_STEP);
  // Two separate entries end in the same helper, so each run must add one call.
  EXPECT_EQ(behind, 2u);
  // The anchor keeps the spawn point; the object drops to the owner's ground.
  psp_store_float(OBJECT + 20, 55.0f);
  run_kind(28, 1, 0x09c9cf14, 0x09c9d7b0);  // a joint-size block reads the anchor
  EXPECT_EQ(f(OBJECT + 20), -40.0f);
  EXPECT_EQ(f(part(0) + 52), 55.0f);
}

TEST_F(Class1cPartsTest, MoreKindBlocks) {
  // Distinct heading and pitch, so a block that copies the object's orientation can be recognised
  // by 0x0100 and 0x1234 in its parts.
  psp_store_u16(OBJECT + 58, 0x1234);
  psp_store_u16(OBJECT + 1124, 0x0100);
  struct Case {
    u32 block;
    u32 part_index;  // the part checked (of three)
    std::vector<u32> draws;
    u32 variant, flag;
    s32 age;
    u16 rx, ry, rz;
    s16 sz;
    f32 scale;
  };
  const Case cases[] = {
      {0x09c9d64c, 1, {}, 0, 0, -1, 0x11, 0x22, 0x33, 31, 2.0f},                 // tumble_three (draws of part 0 then 1)
      {0x09c9d780, 2, {}, 2, 0, 0, 0, 0, 0x99, 2913, 2.0f},                      // roll_spin_fixed
      {0x09c9dfe4, 0, {}, 0, 0, 0, 0x0100, 0x1234, 0x55, 0, 2.0f},               // lead_pitched, part 0
      {0x09c9dfe4, 2, {}, 1, 1, 0, 0, 0, 0, 0, 2.0f},                            // its followers
      {0x09c9e298, 1, {}, 0, 0, 0, 0, 0x1234, 0, 0, 2.0f},                       // heading_sub43
      {0x09c9e340, 0, {}, 0, 0, 0, 0xF05C, 0x1234, 0x66, 18, 0.2f},              // pitched_small, part 0
      {0x09c9e340, 1, {}, 1, 1, 0, 0xF05C, 0x1234, 0, 0, 0.2f},
      {0x09c9ebdc, 2, {}, 3, 0, 0, 0, 0, 0, 0, 2.0f},                            // random_variant (r & 3)
      {0x09c9ec0c, 1, {}, 1, 0, 0, 0x0100, 0x1234, 0x77, 0, 2.0f},               // oriented
      {0x09c9ec44, 0, {}, 0, 1, 0, 0, 0, 0, 0, 2.0f},                            // oriented_v12: not for variant 0
      {0x09c9ec44, 2, {}, 2, 1, 0, 0x0100, 0x1234, 0, 0, 2.0f},
      {0x09c9ed94, 2, {}, 0, 0, -6, 0xA, 0xB, 0xC, 0, 2.0f},                     // random_orientation
      {0x09c9e440, 0, {}, 0, 1, 0, 0, 0, 0x88, -128, (5.0f + 1.5f * -0.25f) * 2.0f},  // random_large
      {0x09c9e4a8, 0, {}, 1, 1, 0, 0, 0, 0x99, 1456, 2.0f * (0.2f * 0.5f + 0.8f)},  // variant_mod3 (65362 mod 3)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::hex);
    // Shifts the block address by one hex digit and puts the part index in the last: a failure on
    // block 0x09c9d64c, part 1, reads 9c9d64c1.
    SCOPED_TRACE(c.block * 16 + c.part_index);
    psp_store_u8(OBJECT + 43, 0);
    // Six draws a part, three angles and then three spins. Part 1 reads the second half, where
    // 0x3F less 32 gives the spin of 31; part 2 runs on the fallback value.
    if (c.block == 0x09c9d64c) randoms = {0x1, 0x2, 0x3, 0x1F, 0x1F, 0x1F, 0x11, 0x22, 0x33, 0x3F, 0x3F, 0x3F};
    if (c.block == 0x09c9d780) randoms = {0, 0, 0x99};
    if (c.block == 0x09c9dfe4) randoms = {0x55};
    if (c.block == 0x09c9e340) randoms = {0x66};
    // One draw a part; part 2 gets 7, and 7 & 3 = 3.
    if (c.block == 0x09c9ebdc) randoms = {0, 1, 7};
    if (c.block == 0x09c9ec0c) randoms = {0, 0x77, 0};
    // The placement takes the leading 0 as its seed, then each part takes three angles, which
    // leaves 0xA, 0xB and 0xC for part 2.
    if (c.block == 0x09c9ed94) randoms = {0, 1, 2, 3, 4, 5, 6, 0xA, 0xB, 0xC};  // the seed first
    if (c.block == 0x09c9e440) randoms = {0x88, 0};
    // 65362 leaves 1 when divided by 3. Read as a signed halfword it would be -174, which divides
    // evenly, so this value also shows that the draw is taken as unsigned.
    if (c.block == 0x09c9e4a8) randoms = {65362, 0x99};
    psp_store_u8(OBJECT + 42, 0);
    psp_store_u16(0x09CF39F8 + 2, 1);
    // Only the random-orientation case runs with a placement that draws a seed; the others join
    // the loop directly, so their queues start with part 0's own draws.
    run_kind(27, 3, c.block == 0x09c9ed94 ? 0x09c9c620 : NO_PLACEMENT, c.block);
    const u32 q = part(c.part_index);
    EXPECT_EQ(b(q), c.variant);
    EXPECT_EQ(b(q + 17), c.flag);
    EXPECT_EQ(h(q + 2), c.age);
    EXPECT_EQ(psp_load_u16(q + 4), c.rx);
    EXPECT_EQ(psp_load_u16(q + 6), c.ry);
    EXPECT_EQ(psp_load_u16(q + 8), c.rz);
    EXPECT_EQ(h(q + 14), c.sz);
    EXPECT_FLOAT_EQ(f(q + 20), c.scale);
    // Drops what the block didn't draw, so leftovers can't feed the next case.
    randoms.clear();
  }
}

// The cloud: each axis of the position scattered by 50 x a signed draw about the object.
TEST_F(Class1cPartsTest, CloudScattersEveryAxis) {
  run_kind(27, 1, NO_PLACEMENT, 0x09c9e81c);
  EXPECT_EQ(signeds, 3u);  // one an axis
  // Each axis moves by 50 x -0.25 = -12.5, so (1, 2, 3) becomes (-11.5, -10.5, -9.5).
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f(part(0) + 48 + 4 * k), 1.0f + k + 50.0f * -0.25f) << k;
}

}  // namespace
