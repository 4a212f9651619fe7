// The effect cluster's set-up handler: the stop path, the pre-steps, the common element start,
// the slots, and the element initialisers reached through the game's code tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs class29_setup on a cluster object built by hand in guest memory and checks the bytes it
// leaves. The fixture fills the object, points both code tables at do-nothing entries and replaces
// the random, sound, slot and owner calls with fakes. A test swaps in the pre-step or initialiser
// it wants for one variant, scripts the random numbers, calls setup and reads back the object, its
// elements and the recorded calls. Scripts are consumed in call order, so the order of draws is
// tested along with their use.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, WORK_AREA = 0x08B00000;
constexpr u32 GAME_STATE = 0x08B80000, SLOTS = 0x08E00000;
// As an initialiser entry this address leaves an element as the common start made it; the ring and
// layer tests also put it in their continuation tables.
constexpr u32 TAIL = 0x09cb4338;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Sign-extends, because the counter at +68 and the step at +80 can be negative: the halfword
// 0xFFFC reads as -4.
s32 half(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
// The elements follow a 96-byte head and are 96 bytes long, so element 1 is at OBJECT + 192.
u32 element(u32 i) { return OBJECT + 96 + 96 * i; }

// Holds the scripts and counters that the fakes use through the captured this, so a test must fill
// them before it calls setup.
class EffectClusterSetupTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(OBJECT + 32, 0x29000001);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 72, 1);
    st(OBJECT + 60, 2.0f);
    for (u32 k = 0; k < 4; ++k) st(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // Eight elements end at OBJECT + 864, so the fill stops short of the object's own fields at
    // +865 and +866.
    pattern_fill(OBJECT + 96, 8 * 96);  // the elements as the set-up finds them
    // The two handler ids tell the outcomes apart in the state word: 0x8050 after the stop path,
    // 0x8060 after a finished set-up.
    put_handler(0x09CF8050, 0x8050);
    put_handler(0x09CF8060, 0x8060);
    // Both tables have 18 words and lie back to back: 0x09CFB3D8 + 72 is 0x09CFB420. A test
    // overwrites just the entries of its own variants.
    for (u32 v = 0; v < 18; ++v) {
      psp_store_u32(0x09CFB420 + 4 * v, 0x09cb3494);  // no pre-step
      psp_store_u32(0x09CFB3D8 + 4 * v, TAIL);        // no initialiser
    }
    // Hands out draws in order and then 0, yet goes on counting, so a check on drawn also catches
    // a call beyond the script.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = drawn < draws.size() ? draws[drawn] : 0;
      ++drawn;
    });
    // The unit and the signed generator take from one shared list, so floats must be written in
    // the order of the calls to both.
    fake_fn(eb::random_unit_float::address, [this] { guest_regs.f[0] = next_float(); });
    fake_fn(eb::random_signed_float::address, [this] { guest_regs.f[0] = next_float(); });
    fake_fn(gs::class29_start_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++sounds;
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] {
      EXPECT_EQ(reg(R_A1), OBJECT);
      owners.push_back(reg(R_A0));
    });
    slot_result = SLOTS;
    slot_stride = 48;
  }
  // Unlike drawn, floats_drawn stops at the end of the list: further calls get 0.0 and leave it
  // unchanged.
  f32 next_float() { return floats_drawn < floats.size() ? floats[floats_drawn++] : 0.0f; }
  // Writes the variant into the object and the count into that variant's table entry, then runs
  // the handler with the object in A0. It rewinds none of the scripts or counters, so a test that
  // calls it again has to do that itself when it needs fresh numbers.
  void setup(u32 variant, u32 count) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(0x09CF7F20 + 2 * variant, count);
    reg(R_A0) = OBJECT;
    run(gs::class29_setup::address);
  }
  std::vector<u32> draws;
  u32 drawn = 0;
  std::vector<f32> floats;
  u32 floats_drawn = 0;
  u32 sounds = 0;
  std::vector<u32> owners;
};

// Word +72 holds 3 in both halves of the test; what changes the outcome is the owner pointer at
// +12.
TEST_F(EffectClusterSetupTest, StopRequestWithAnOwnerMakesNoElements) {
  psp_store_u32(OBJECT + 72, 3);
  // Stale 7s, so the zeros checked below must come from the stop path.
  psp_store_u8(OBJECT + 865, 7);
  psp_store_u16(OBJECT + 56, 7);
  setup(0, 2);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8050u);
  EXPECT_EQ(psp_load_u8(OBJECT + 865), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
  EXPECT_EQ(sounds, 0u);
  EXPECT_TRUE(slot_requests.empty());
  // Without an owner the stop request is not looked at.
  psp_store_u32(OBJECT + 12, 0);
  // With the owner gone two elements are made, and byte +43 becomes 255 where a cluster with an
  // owner gets 0.
  setup(0, 2);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8060u);
  EXPECT_EQ(slot_requests.size(), 2u);
}

TEST_F(EffectClusterSetupTest, EveryElementGetsTheCommonStartAndASlot) {
  psp_store_u32(OBJECT + 72, 5);  // table A
  // Left-over 9s in the angle, step, counter and rise fields: the zeros expected afterwards show
  // that the common start clears them.
  psp_store_u16(element(1) + 70, 9);
  psp_store_u16(element(1) + 80, 9);
  psp_store_u16(element(1) + 68, 9);
  st(element(1) + 84, 9.0f);
  slot_result = 0;  // the first element gets none
  fake_logged(gs::managed_slots_alloc::address, "managed_slots_alloc", [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    // The request is already logged when this body runs, so the first call sees size 1 and fails
    // with 0; the second returns SLOTS + 96 and the third SLOTS + 144.
    reg(R_V0) = slot_requests.size() == 1 ? 0 : SLOTS + 48 * slot_requests.size();
  });
  psp_store_u8(OBJECT + 41, 5);
  psp_store_u8(OBJECT + 43, 5);
  setup(4, 3);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);  // with an owner: its state starts at 0
  EXPECT_EQ(sounds, 1u);
  ASSERT_EQ(slot_requests.size(), 3u);
  for (const SlotRequest& r : slot_requests.all()) {
    EXPECT_EQ(r.count, 1u);
    // The tag equals the top byte of the word that SetUp puts at OBJECT + 32.
    EXPECT_EQ(r.tag, 0x29u);
    EXPECT_EQ(r.table, 1u);
  }
  // A failed slot request leaves 0 in the element's first word but does not end the loop: element
  // 0 still gets the common start and the later elements still ask.
  EXPECT_EQ(psp_load_u32(element(0)), 0u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(element(i) + 4), i);
    EXPECT_EQ(psp_load_u8(element(i) + 6), 1u);
    EXPECT_EQ(psp_load_u8(element(i) + 7), 1u);
    EXPECT_EQ(ld(element(i) + 64), 2.0f);
    EXPECT_EQ(half(element(i) + 68), 0);
    EXPECT_EQ(psp_load_u16(element(i) + 70) | psp_load_u16(element(i) + 80), 0u);
    EXPECT_EQ(ld(element(i) + 84), 0.0f);
  }
  // No owner call is made for the missing slot. The granted slots carry their element's index at
  // +32, so the numbering keeps the gap: 1 and 2, not 0 and 1.
  EXPECT_EQ(owners, (std::vector<u32>{SLOTS + 96, SLOTS + 144}));
  EXPECT_EQ(psp_load_u8(SLOTS + 96 + 32), 1u);
  EXPECT_EQ(psp_load_u8(SLOTS + 144 + 32), 2u);
  EXPECT_EQ(psp_load_u32(SLOTS + 144 + 4) & 4, 4u);
  EXPECT_EQ(psp_load_u8(OBJECT + 865), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8060u);
}

TEST_F(EffectClusterSetupTest, CountZeroStillPlaysAndFinishes) {
  psp_store_u32(OBJECT + 72, 1);
  setup(5, 0);
  EXPECT_EQ(sounds, 1u);
  EXPECT_TRUE(slot_requests.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 865), 1u);
  // Without a range check, index 20 into the 18-word initialiser table would land on entry 2 of
  // the pre-step table behind it.
  setup(20, 1);  // past the code tables: no pre-step and no initialiser
  EXPECT_EQ(slot_requests.size(), 1u);
}

// The sub-variant at +42 decides whether the pre-step lets the set-up go on: 2 becomes 1 and
// enlarges the cluster by 1.8, 1 becomes 0 at the old size, while 0 and 3 stay as they are and
// make nothing. Byte +41 keeps the value found on entry.
TEST_F(EffectClusterSetupTest, RaisedPreStepWaitsForItsSubVariant) {
  psp_store_u32(0x09CFB420 + 4 * 3, 0x09cb3250);
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT + 16);
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    st(OBJECT + 16, 1.0f);
  });
  st(OWNER + 716, 5.0f);
  struct Case {
    u32 sub;
    u32 new_sub;
    f32 size;
    bool made;
  };
  const Case CASES[] = {{2, 1, 3.6f, true}, {1, 0, 2.0f, true}, {0, 0, 2.0f, false}, {3, 3, 2.0f, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sub);
    st(OBJECT + 60, 2.0f);
    psp_store_u8(OBJECT + 42, c.sub);
    // The held-back cases expect a state word of 0, so the handler left by an earlier case has to
    // be wiped first.
    psp_store_u32(OBJECT + 76, 0);
    sounds = 0;
    slot_requests.clear();
    draws = {0xABCD};
    drawn = 0;
    setup(3, 1);
    // The height uses the size from before the enlargement: 2.0 * 30 + 5 = 65 in the first case
    // too, where 3.6 would give 113.
    EXPECT_EQ(ld(OBJECT + 20), 2.0f * 30.0f + 5.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.sub);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.new_sub);
    EXPECT_FLOAT_EQ(ld(OBJECT + 60), c.size);
    EXPECT_EQ(sounds, c.made ? 1u : 0u);
    EXPECT_EQ(slot_requests.size(), c.made ? 1u : 0u);
    EXPECT_EQ(state_word(OBJECT, 0), c.made ? 0x8060u : 0u);
    if (c.made) {
      EXPECT_FLOAT_EQ(ld(element(0) + 64), c.size);
    }
  }
}

TEST_F(EffectClusterSetupTest, JointPreStepsDrawTheSharedPattern) {
  // Both pre-steps put the object at the owner's joint 10 and keep the low half of one draw as R,
  // which the scattered spinners show (their spin is R, their type bit 0 of R).
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT + 16);
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    st(OBJECT + 16, 1.0f);
  });
  for (const u32 pre : {0x09cb3250u, 0x09cb3328u}) {
    SCOPED_TRACE(pre);
    psp_store_u32(0x09CFB420 + 4 * 4, pre);
    psp_store_u32(0x09CFB3D8 + 4 * 4, 0x09cb3a64);
    // Put back to 10 on each pass, so that the 1.0 read below comes from this pass's joint call.
    st(OBJECT + 16, 10.0f);
    psp_store_u8(OBJECT + 42, 1);  // the raised pre-step makes its elements
    // Bit 16 must be dropped: the spin comes out as 0xABCD, and its bit 0 makes the type 1. Both
    // floats are 0, so the element sits exactly on the joint.
    draws = {0x1ABCD};
    drawn = 0;
    floats = {0.0f, 0.0f};
    floats_drawn = 0;
    setup(4, 1);
    EXPECT_EQ(drawn, 1u);
    EXPECT_EQ(ld(OBJECT + 16), 1.0f);
    EXPECT_EQ(ld(element(0) + 16), 1.0f);
    EXPECT_EQ(psp_load_u16(element(0) + 74), 0xABCDu);
    EXPECT_EQ(psp_load_u8(element(0) + 4), 1u);
  }
}

TEST_F(EffectClusterSetupTest, RisingPiecesByTypeWithTheirDelays) {
  psp_store_u32(0x09CFB3D8 + 4 * 16, 0x09cb39d8);
  psp_store_u8(0x09CF72A8, 0);
  psp_store_u8(0x09CF72A8 + 1, 1);
  // The delays are stored negated at +68. With two different bytes in the halfword, reading one
  // byte alone would show.
  psp_store_u16(0x09CF72B0, 0x0102);
  psp_store_u16(0x09CF72B0 + 2, 0x0304);
  setup(16, 2);
  // Type 0 rises 20 and stands up; the others rise 10 with a flat scale off.
  EXPECT_EQ(psp_load_u16(element(0) + 68), 0xFEFEu);  // -0x0102
  EXPECT_EQ(ld(element(0) + 20), 20.0f + 20.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 70), 16384u);
  EXPECT_EQ(psp_load_u8(element(0) + 7), 1u);
  EXPECT_EQ(psp_load_u16(element(1) + 68), 0xFCFCu);  // -0x0304
  EXPECT_EQ(ld(element(1) + 20), 20.0f + 10.0f);
  EXPECT_EQ(psp_load_u16(element(1) + 70), 0u);
  EXPECT_EQ(psp_load_u8(element(1) + 7), 0u);
}

TEST_F(EffectClusterSetupTest, ScatteredRisersByTypeTable) {
  psp_store_u32(0x09CFB3D8 + 4 * 17, 0x09cb3ef0);
  // Element 0 takes 0x1111 as its spin, element 1 takes 0x2222 as its spin and 0x0003 for its
  // type, 2 + 1 = 3, and element 2 takes 0x4444. The six floats go three each to the first two;
  // the type 0 stays on the cluster's position.
  const u32 types[3] = {1, 2, 0};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u8(0x09CF7980 + i, types[i]);
    psp_store_u16(0x09CF7988 + 2 * i, 3 + i);
  }
  for (const u32 sub : {0u, 1u}) {
    SCOPED_TRACE(sub);
    psp_store_u8(OBJECT + 42, sub);
    // Spins from r; type 2 takes 2 + bit 0 of another r; the offsets from b, 50 (type 1) or 30.
    draws = {0x1111, 0x2222, 0x0003, 0x4444};
    drawn = 0;
    floats = {0.5f, -0.5f, 0.25f, 0.5f, 0.25f, -0.25f};
    floats_drawn = 0;
    setup(17, 3);
    EXPECT_EQ(drawn, 4u);
    EXPECT_EQ(floats_drawn, 6u);
    const u32 extra = sub == 0 ? 5 : 0;  // sub-variant 0 waits five frames more
    // Element 0 starts at -(3 + 5) = -8, or 0xFFF8, in sub-variant 0 and at -3, or 0xFFFD, in
    // sub-variant 1.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u16(element(i) + 68), (0x10000 - 3 - i - extra) & 0xFFFF) << i;
    EXPECT_EQ(psp_load_u16(element(0) + 74), 0x1111u);
    EXPECT_EQ(psp_load_u8(element(0) + 4), 1u);
    EXPECT_EQ(ld(element(0) + 84), 2.0f);
    // The spread is not multiplied by the cluster's size of 2.0 here: 10 + 50 * 0.5 = 35.
    EXPECT_EQ(ld(element(0) + 16), 10.0f + 50.0f * 0.5f);
    EXPECT_EQ(ld(element(0) + 20), 20.0f + 50.0f * -0.5f);
    EXPECT_EQ(ld(element(0) + 24), 30.0f + 50.0f * 0.25f);
    EXPECT_EQ(psp_load_u16(element(1) + 74), 0x2222u);
    EXPECT_EQ(psp_load_u8(element(1) + 4), 3u);
    EXPECT_EQ(ld(element(1) + 84), 0.2f);
    EXPECT_EQ(ld(element(1) + 16), 10.0f + 30.0f * 0.5f);
    EXPECT_EQ(ld(element(1) + 20), 20.0f + 30.0f * 0.25f);
    EXPECT_EQ(ld(element(1) + 24), 30.0f + 30.0f * -0.25f);
    EXPECT_EQ(psp_load_u16(element(2) + 74), 0x4444u);
    EXPECT_EQ(psp_load_u8(element(2) + 4), 0u);
    EXPECT_EQ(ld(element(2) + 84), 0.0f);
    EXPECT_EQ(ld(element(2) + 16), 10.0f);
  }
}

// The index matters as well as the type: element 1 is the first type 0 here and is turned up,
// while element 2, also type 0, keeps the common start's angle.
TEST_F(EffectClusterSetupTest, SparkInitialiserStandsUpOnlyTheSecondTypeZero) {
  psp_store_u32(0x09CFB3D8 + 4 * 5, 0x09cb40d0);
  const u32 types[3] = {2, 0, 0};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(0x09CF7B78 + i, types[i]);
  setup(5, 3);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(psp_load_u8(element(0) + 7), 0u) << "type 2: flat scale off";
  EXPECT_EQ(psp_load_u16(element(0) + 70), 0u);
  EXPECT_EQ(psp_load_u16(element(1) + 70), 16384u) << "type 0 at index 1: a quarter turn up";
  EXPECT_EQ(psp_load_u8(element(1) + 5), 1u);
  EXPECT_EQ(psp_load_u8(element(1) + 7), 1u);
  EXPECT_EQ(psp_load_u16(element(2) + 70), 0u);
  EXPECT_EQ(psp_load_u8(element(2) + 5), 0u);
}

TEST_F(EffectClusterSetupTest, JointMatrixPreStepFeedsTheStartRoutine) {
  psp_store_u32(0x09CFB420 + 4 * 2, 0x09cb3204);
  psp_store_u32(0x09CFB3D8 + 4 * 2, 0x09cb3830);
  psp_store_u8(0x09CF70D8 + 1, 6);
  for (u32 k = 0; k < 16; ++k) st(JOINT + 208 + 4 * k, 100.0f + k);
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], 18u);
    guest_regs.r[R_V0] = JOINT + 208;
  });
  std::vector<u32> types;
  fake_fn(gs::class29_element_start_a::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), element(reg(R_A3)));
    // The matrix is checked by content, not by address, so a copy would do as well: floats 12 and
    // 15 of the joint's sixteen are 112 and 115.
    EXPECT_EQ(ld(reg(R_A2) + 48), 112.0f);
    EXPECT_EQ(ld(reg(R_A2) + 60), 115.0f);
    // Read inside the call, because the type must already be in the element when the start routine
    // runs. Element 1 has swapped its index for the table's 6.
    types.push_back(psp_load_u8(reg(R_A1) + 4));
  });
  setup(2, 2);
  EXPECT_EQ(types, (std::vector<u32>{0, 6}));
}

TEST_F(EffectClusterSetupTest, RingInitialiserAndItsContinuations) {
  psp_store_u32(0x09CFB3D8, 0x09cb35d0);
  // Indices 0, 1 and 3 go on to a routine of their own; index 8 lies past the eight entries and is
  // treated like index 3.
  const u32 ring[8] = {0x09cb3624, 0x09cb3640, TAIL, 0x09cb3654, TAIL, TAIL, TAIL, TAIL};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09CFB3B8 + 4 * i, ring[i]);
  for (u32 i = 0; i < 9; ++i) psp_store_u16(0x09CF6CE8 + 2 * i, i * 2);
  // This is halfword 5, the entry for type 5: it supplies the divisor 4 in the steps checked
  // below.
  psp_store_u16(0x09CF6CD8 + 10, 4);
  st(OWNER + 716, -3.0f);
  // Element 0: one draw; element 3 and element 8 (past the table): three angles and the step.
  draws = {0x1111, 0x2222, 0x3333, 0x4444, 0x1FFF, 0x5555, 0x6666, 0x7777, 0x0003};
  setup(0, 9);
  EXPECT_EQ(half(element(2) + 68), -4);
  EXPECT_EQ(ld(element(2) + 16), 10.0f);
  EXPECT_EQ(ld(element(2) + 28), 40.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x1111u);
  EXPECT_EQ(psp_load_u8(element(1) + 7), 0u);
  // The owner's float at +716 replaces the cluster's height of 20 for element 1.
  EXPECT_EQ(ld(element(1) + 20), -3.0f);
  EXPECT_EQ(psp_load_u8(element(3) + 4), 5u);
  EXPECT_EQ(psp_load_u16(element(3) + 70), 0x2222u);
  EXPECT_EQ(psp_load_u16(element(3) + 72), 0x3333u);
  EXPECT_EQ(psp_load_u16(element(3) + 74), 0x4444u);
  // (0xFFF + 5461) / 4 = 2389, negated by bit 0x1000.
  EXPECT_EQ(half(element(3) + 80), -2389);
  EXPECT_EQ(psp_load_u8(element(8) + 4), 5u);
  // Bit 0x1000 is clear in 0x0003, so the step stays positive: 5464 / 4 = 1366.
  EXPECT_EQ(half(element(8) + 80), (3 + 5461) / 4);
  EXPECT_EQ(half(element(8) + 68), -16);
}

// The expected types equal the index, which the common start writes too, so elements 5 and 6, sent
// to TAIL, and element 7, past the seven entries, simply keep theirs.
TEST_F(EffectClusterSetupTest, LayerInitialiserByIndex) {
  psp_store_u32(0x09CFB3D8 + 4, 0x09cb37b0);
  const u32 layers[7] = {0x09cb37f4, 0x09cb37fc, 0x09cb3804, 0x09cb3814, 0x09cb3820, TAIL, TAIL};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09CFB398 + 4 * i, layers[i]);
  for (u32 i = 0; i < 8; ++i) st(element(i) + 16, -1.0f);
  setup(1, 8);
  const u32 want[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(psp_load_u8(element(i) + 4), want[i]) << i;
    EXPECT_EQ(ld(element(i) + 16), -1.0f) << i;  // the position is not copied
  }
}

TEST_F(EffectClusterSetupTest, BitCursorRunsOnAcrossElements) {
  psp_store_u32(0x09CFB420 + 4 * 14, 0x09cb3460);
  psp_store_u32(0x09CFB3D8 + 4 * 14, 0x09cb423c);
  // R = 0b0110 1001: element 0 takes bits 0, 1 (type 1, step +273), element 1 bits 2, 3 (0, -273).
  draws = {0x69, 0xA0, 0xA1};
  // Two floats per element, for x and z, scaled by the size and 15: element 0 moves to 10 + 15 =
  // 25 and 30 - 15 = 15, element 1 to x = 10 + 7.5 = 17.5.
  floats = {0.5f, -0.5f, 0.25f, 0.0f};
  setup(14, 2);
  EXPECT_EQ(psp_load_u8(element(0) + 4), 1u);
  EXPECT_EQ(half(element(0) + 80), 273);
  EXPECT_EQ(psp_load_u8(element(1) + 4), 0u);
  EXPECT_EQ(half(element(1) + 80), -273);
  EXPECT_EQ(half(element(0) + 68), 0);
  EXPECT_EQ(half(element(1) + 68), -4);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0xA0u);
  EXPECT_EQ(ld(element(0) + 16), 10.0f + 2.0f * 15.0f * 0.5f);
  EXPECT_EQ(ld(element(0) + 24), 30.0f + 2.0f * 15.0f * -0.5f);
  EXPECT_EQ(ld(element(1) + 16), 10.0f + 2.0f * 15.0f * 0.25f);
}

TEST_F(EffectClusterSetupTest, SpinningPiecesTakeTheirSignFromBitI) {
  psp_store_u32(0x09CFB420 + 4 * 5, 0x09cb3238);
  psp_store_u32(0x09CFB3D8 + 4 * 5, 0x09cb3864);
  psp_store_u8(0x09CF71E0, 2);
  psp_store_u8(0x09CF71E0 + 1, 2);
  // The halfword of type 2 divides the step and the remainder is dropped: 10923 / 2 = 5461.
  psp_store_u16(0x09CF7200 + 4, 2);
  psp_store_u16(OBJECT + 58, 100);
  // Pitch and yaw use the low 12 bits of a draw, so 0x1800 counts as 0x800; the spin takes its
  // draw whole.
  draws = {0x0002, 0x1800, 0x0900, 0x3333, 0x0800, 0x0A00, 0x4444};  // R, then three per element
  floats = {0.5f, 0.0f};
  setup(5, 2);
  // Element 0: pitch 0x800 - 2048 = 0, yaw 100 + 0x900 - 2048 = 356; a = 0.5: 20 degrees is
  // 3641 units; (3641 + 7282) / 2 = 5461; bit 0 of R clear.
  EXPECT_EQ(psp_load_u16(element(0) + 70), 0u);
  EXPECT_EQ(psp_load_u16(element(0) + 72), 356u);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x3333u);
  EXPECT_EQ(half(element(0) + 80), 5461);
  // Element 1: a = 0 gives 7282 / 2 = 3641, negated by bit 1.
  EXPECT_EQ(half(element(1) + 80), -3641);
  EXPECT_EQ(psp_load_u16(element(1) + 70), 0u);
}

TEST_F(EffectClusterSetupTest, StartBInitialiserAdvancesItsLaterTypes) {
  psp_store_u32(0x09CFB3D8 + 4 * 8, 0x09cb3b90);
  const u8 types[3] = {1, 2, 3};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(0x09CF74B8 + i, types[i]);
  psp_store_u16(0x09CF74C8 + 4, 12);
  psp_store_u16(0x09CF74C8 + 6, 30);
  u32 starts = 0;
  fake_fn(gs::class29_element_start_b::address, [&] {
    EXPECT_EQ(reg(R_A1), element(reg(R_A3)));
    // Leaves -1 in the counter, which shows what is overwritten after the start routine returns:
    // types 2 and 3 take 12 and 30 from the table, type 1 keeps -1.
    psp_store_u16(reg(R_A1) + 68, 0xFFFF);
    ++starts;
  });
  setup(8, 3);
  EXPECT_EQ(starts, 3u);
  EXPECT_EQ(half(element(0) + 68), -1);
  EXPECT_EQ(half(element(1) + 68), 12);
  EXPECT_EQ(half(element(2) + 68), 30);
  EXPECT_EQ(ld(element(0) + 16), 10.0f);
}

TEST_F(EffectClusterSetupTest, InFrontOfTheOwnerAndAtItsPoint) {
  psp_store_u32(0x09CFB420 + 4 * 6, 0x09cb3350);
  for (u32 k = 0; k < 4; ++k) st(OWNER + 512 + 4 * k, 100.0f * (k + 1));
  psp_store_u32(OWNER + 500, 0x10000 + 16384);  // a quarter turn and a whole one
  // A count of 0 is enough, since the pre-step changes the object itself and needs no elements.
  setup(6, 0);
  const f32 theta = static_cast<f32>(0x10000 + 16384) * 6.2831855f / 65536.0f;
  // With sine 1 and cosine 0 the offsets 25 and 120 give x = 100 + 120 = 220 and z = 300 - 25 =
  // 275. The tolerance absorbs the rounding of the angle.
  EXPECT_NEAR(ld(OBJECT + 16), 100.0f + (25.0f * std::cos(theta) + 120.0f * std::sin(theta)), 1e-3);
  EXPECT_EQ(ld(OBJECT + 20), 200.0f);
  EXPECT_NEAR(ld(OBJECT + 24), 300.0f + (120.0f * std::cos(theta) - 25.0f * std::sin(theta)), 1e-3);
  EXPECT_EQ(ld(OBJECT + 28), 400.0f);
  // Just the low half of the owner's angle word is kept, so the whole turn falls away.
  EXPECT_EQ(psp_load_u16(OBJECT + 866), 16384u);
  // The level pre-step: the owner's level byte, then its attach point 3.
  psp_store_u32(0x09CFB420 + 4 * 7, 0x09cb343c);
  fake_fn(game::game_task::player_level_table_byte::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    // Wider than a byte: +42 receives the low 0x03.
    guest_regs.r[R_V0] = 0x203;
  });
  u32 attached = 0;
  fake_fn(eb::character_joint_world_position::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    EXPECT_EQ(reg(R_A2), 3u);
    // Checked inside the call, because the level byte has to be stored before the attach point is
    // asked for.
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 3u);
    ++attached;
  });
  setup(7, 0);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 3u);
  EXPECT_EQ(attached, 1u);
}

TEST_F(EffectClusterSetupTest, ScatteredSpinnersTakeTheirDirectionFromR) {
  psp_store_u32(0x09CFB420 + 4 * 9, 0x09cb3238);
  psp_store_u32(0x09CFB3D8 + 4 * 9, 0x09cb3a64);
  // Bit 0 of R gives the type and bit 1 the sign of the step, so 3 turns by -91 and 1 by +91. The
  // scatter is scaled by the size: x = 10 + 2 * 50 * 0.5 = 60.
  for (const u32 r : {0x0003u, 0x0001u}) {
    SCOPED_TRACE(r);
    draws = {r};
    drawn = 0;
    floats = {0.5f, -0.25f};
    floats_drawn = 0;
    setup(9, 1);
    EXPECT_EQ(psp_load_u8(element(0) + 4), 1u);
    EXPECT_EQ(psp_load_u16(element(0) + 74), r);
    EXPECT_EQ(half(element(0) + 80), (r & 2) != 0 ? -91 : 91);
    EXPECT_EQ(ld(element(0) + 16), 10.0f + 2.0f * 50.0f * 0.5f);
    EXPECT_EQ(ld(element(0) + 24), 30.0f + 2.0f * 50.0f * -0.25f);
  }
}

TEST_F(EffectClusterSetupTest, DriftingAndSparkInitialisersDrawInOrder) {
  psp_store_u32(0x09CFB3D8 + 4 * 10, 0x09cb3aec);
  psp_store_u16(0x09CF7398, 30);
  draws = {0x4321};
  floats = {0.5f, -0.25f};
  setup(10, 1);
  // This scale replaces the cluster's 2.0 and is not multiplied by it: 0.35 + 0.8 = 1.15.
  EXPECT_EQ(ld(element(0) + 64), 0.7f * 0.5f + 0.8f);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x4321u);
  // 360 * -0.25 / 30 = -3 degrees: trunc(-546.13 + 0.5) = -545
  EXPECT_EQ(half(element(0) + 80), -545);
  // 0x09cb3c10, type 1: sub-kind by r & 1, rise from a, spin from r, step from b.
  psp_store_u32(0x09CFB3D8 + 4 * 11, 0x09cb3c10);
  psp_store_u8(0x09CF7650, 1);
  psp_store_u8(0x09CF7560 + 1, 0x42);
  // The rise divides by the whole halfword and the step by its low byte. Dividing the step by 261
  // as well would give 2 units where 91 are expected.
  psp_store_u16(0x09CF7678 + 2, 0x0105);  // 261, its low byte 5
  draws = {0x0001, 0x7777};
  drawn = 0;
  floats = {0.5f, 0.25f};
  floats_drawn = 0;
  setup(11, 1);
  EXPECT_EQ(psp_load_u8(element(0) + 5), 0x42u);
  EXPECT_EQ(psp_load_u8(element(0) + 7), 1u);  // the two-component scale
  EXPECT_EQ(ld(element(0) + 84), (10.0f + 10.0f * 0.5f) / 261.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x7777u);
  // 10 * 0.25 / 5 = 0.5 degrees: trunc(91.02 + 0.5) = 91
  EXPECT_EQ(half(element(0) + 80), 91);
  // 0x09cb3c10, type 0: stood up a quarter turn, the two-component scale, no draw.
  psp_store_u8(0x09CF7650, 0);
  drawn = 0;
  setup(11, 1);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 16384u);
  EXPECT_EQ(psp_load_u8(element(0) + 7), 1u);
  // 0x09cb40d0, type 3: the type takes bit K, then r, three b and one a.
  psp_store_u32(0x09CFB420 + 4 * 12, 0x09cb3460);
  psp_store_u32(0x09CFB3D8 + 4 * 12, 0x09cb40d0);
  psp_store_u8(0x09CF7B78, 3);
  draws = {0x0001, 0x5151};
  drawn = 0;
  floats = {0.5f, 0.5f, 0.5f, 0.5f};
  floats_drawn = 0;
  setup(12, 1);
  // Bit 0 of R is set, so type 3 becomes 3 + 1 = 4.
  EXPECT_EQ(psp_load_u8(element(0) + 4), 4u);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x5151u);
  // Height and rise both scale with the cluster's 2.0: 20 + 105 * 2 = 230, and 125 / 30 * 2 is
  // about 8.33.
  EXPECT_EQ(ld(element(0) + 20), 20.0f + (80.0f + 50.0f * 0.5f) * 2.0f);
  EXPECT_EQ(ld(element(0) + 84), (100.0f + 50.0f * 0.5f) / 30.0f * 2.0f);
}

TEST_F(EffectClusterSetupTest, GroundPieceAndTypedSpinners) {
  psp_store_u32(0x09CFB3D8 + 4 * 13, 0x09cb371c);
  st(OWNER + 716, -7.0f);
  draws = {0x2468};
  setup(13, 4);
  // The index picks the treatment here: of the four elements, element 2 makes the single draw.
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(psp_load_u16(element(2) + 74), 0x2468u);
  EXPECT_EQ(psp_load_u8(element(3) + 4), 4u);
  EXPECT_EQ(psp_load_u8(element(3) + 7), 0u);
  EXPECT_EQ(ld(element(3) + 20), -7.0f);
  EXPECT_EQ(psp_load_u16(element(1) + 74), 0u);
  // 0x09cb3864 by type: 0 spins, 1 takes the cluster's two angles.
  psp_store_u32(0x09CFB3D8 + 4 * 15, 0x09cb3864);
  psp_store_u8(0x09CF71E0, 0);
  psp_store_u8(0x09CF71E0 + 1, 1);
  psp_store_u8(0x09CF71E0 + 2, 2);
  // This variant has no pre-step to overwrite +866, so type 1 copies the value put here as its
  // pitch.
  psp_store_u16(OBJECT + 866, 0x1357);
  psp_store_u16(OBJECT + 58, 0x2468);
  // The draws split 1, 0 and 3 over types 0, 1 and 2, which gives the total of 4.
  draws = {0x9999, 0x0123, 0x0456, 0x0789};
  drawn = 0;
  setup(15, 3);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x9999u);
  EXPECT_EQ(psp_load_u16(element(1) + 70), 0x1357u);
  EXPECT_EQ(psp_load_u16(element(1) + 72), 0x2468u);
  // type 2: pitch and yaw within 2048 either way (the yaw about the cluster's), a random spin
  EXPECT_EQ(psp_load_u16(element(2) + 70), static_cast<u16>(0x0123 - 2048));
  EXPECT_EQ(psp_load_u16(element(2) + 72), static_cast<u16>(0x2468 + 0x0456 - 2048));
  EXPECT_EQ(psp_load_u16(element(2) + 74), 0x0789u);
  EXPECT_EQ(drawn, 4u);
}

// Three more initialisers: 0x09cb3e7c spins type 0 at random, 0x09cb4070 gives type 1 a
// random sub-kind, 0x09cb4304 makes a type-0 piece half as large again with a random spin.
TEST_F(EffectClusterSetupTest, RandomSpinsAndSubKindsOfThreeInitialisers) {
  psp_store_u32(0x09CFB3D8 + 4 * 14, 0x09cb3e7c);
  psp_store_u8(0x09CF7898, 0);
  draws = {0x3333};
  drawn = 0;
  setup(14, 1);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x3333u);
  psp_store_u32(0x09CFB3D8 + 4 * 14, 0x09cb4070);
  draws = {0x0007};
  drawn = 0;
  setup(14, 2);
  EXPECT_EQ(drawn, 1u);
  // The draw is cut down before it is stored: 7 becomes 3.
  EXPECT_EQ(psp_load_u8(element(1) + 5), 3u);
  EXPECT_EQ(psp_load_u8(element(0) + 5), 0u);  // type 0: the common start's
  psp_store_u32(0x09CFB3D8 + 4 * 14, 0x09cb4304);
  draws = {0x4444};
  drawn = 0;
  setup(14, 1);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x4444u);
  EXPECT_EQ(ld(element(0) + 64), 2.0f * 1.5f);
}

}  // namespace
