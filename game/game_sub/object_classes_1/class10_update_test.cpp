// The sprite pieces' update: object tests, the emission timeline, the first switch, the
// element step and the placement cases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_sub/object_classes_1/class10_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// These lead straight to the element step and straight to shown, so a test sees a case of either
// switch just where it installs one.
constexpr u32 FIRST_NONE = 0x09c7dd50, PLACE_NONE = 0x09c7ee10;
// The curves are never read as data. The fakes know them by address alone: 16 bytes apart, so (a1
// - CURVE_BASE) / 16 gives back the index.
constexpr u32 CURVE_BASE = 0x08DA0000;

// Gives all kinds the same plain tables and replaces the curve readers with recorders, so that a
// test changes just the entry it is about. Age and timers live in guest memory and carry over from
// one update to the next within a test.
class Class10UpdateTest : public Class10Test {
 protected:
  void SetUp() override {
    Class10Test::SetUp();
    for (u32 k = 0; k < 18; ++k) {
      psp_store_u32(CLASS10_UPDATE_FIRST_CASES + 4 * k, FIRST_NONE);
      psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * k, PLACE_NONE);
      psp_store_u16(CLASS10_UPDATE_LIFETIMES + 2 * k, 100);
      psp_store_u16(CLASS10_UPDATE_FIRST_CURVES + 2 * k, 2);
      psp_store_u16(CLASS10_UPDATE_DURATIONS + 2 * k, 50);
      psp_store_u16(CLASS10_COUNTS + 2 * k, 1);
      // A stride of 3 differs from the two curves an active element uses, so the recorded indices
      // tell skipped elements from active ones.
      psp_store_u16(CLASS10_UPDATE_STRIDES + 2 * k, 3);
    }
    for (u32 i = 0; i < 14; ++i) psp_store_u32(CLASS10_UPDATE_CURVES + 4 * i, CURVE_BASE + 16 * i);
    // The frame list and the three timelines start out empty, with the end mark as their first
    // entry.
    psp_store_u16(CLASS10_UPDATE_FRAME_LIST, 0xFFFF);
    for (u32 t : {TIMELINE_MODE_0, TIMELINE_MODE_3, TIMELINE_OTHER}) psp_store_u16(t, 0xFFFF);
    // A different word for each state, so state_word tells which of the four ends was taken.
    put_handler(CLASS10_UPDATE_STATE_OWNER_RELEASED, 0x100);
    put_handler(STATE_OWNER_AWAY, 0x200);
    put_handler(CLASS10_UPDATE_STATE_EXPIRED, 0x300);
    put_handler(STATE_OWNER_FINISHED, 0x400);
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      curves.push_back((reg(R_A1) - CURVE_BASE) / 16);
      // Writes the timer into all three components, so the element's size shows which time the
      // curve was read at.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, guest_regs.f[12]);
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      // Alpha curves are recorded with 100 added: 103 is curve 3 read as an alpha, 3 the same
      // curve read as a vector.
      curves.push_back(100 + (reg(R_A1) - CURVE_BASE) / 16);
      psp_store_float(reg(R_A2), alpha);
      guest_regs.f[0] = alpha;
    });
    // The answer for an absent owner is 0x100, not 0, which holds the update to testing the low
    // byte alone.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = owner_here ? 1 : 0x100; });
    // No joint by default, so elements are not placed and no owner is needed.
    psp_store_u8(OBJECT + 43, 255);
    psp_store_u32(element(0), slot(0));
    psp_store_u32(element(1), slot(1));
    psp_store_u32(element(2), slot(2));
  }
  void update(u32 kind) {
    psp_store_u8(OBJECT + 36, kind);
    // Cleared first, so curves holds the reads of the latest update alone.
    curves.clear();
    reg(R_A0) = OBJECT;
    run(gs::class10_update::address);
  }
  static bool drawn() { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  // The bit means hidden, so a slot is shown when it is clear.
  static bool shown(u32 k) { return (psp_load_u32(slot(k) + 4) & 4) == 0; }
  static s16 timer(u32 k) { return static_cast<s16>(psp_load_u16(element(k) + 56)); }
  std::vector<u32> curves;
  f32 alpha = 0.5f;
  bool owner_here = true;
};

TEST_F(Class10UpdateTest, OwnerAndLifetime) {
  // The state is tested from the copy at the bottom of the update's frame.
  u32 tests = 0;
  fake_fn(eb::member_pointer_is_set::address, [&] {
    EXPECT_EQ(reg(R_A0), reg(R_SP));
    ++tests;
    const u32 p = reg(R_A0);
    // Answers as set if any of the three words of the state record is nonzero.
    reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
  });
  psp_store_u16(CLASS10_UPDATE_LIFETIMES + 2 * 3, 5);
  for (u32 age = 1; age <= 6; ++age) {
    SCOPED_TRACE(age);
    update(3);
    EXPECT_EQ(drawn(), age <= 5);
  }
  EXPECT_EQ(state_word(OBJECT, 0), 0x300u);
  // The age is put back so that the next end can come from the owner and not from the lifetime.
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u32(OBJECT + 12, OWNER);
  owner_here = false;
  update(3);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);  // not aged
  // The drawn bit 0x10 with two more bits. The owner is still away, yet the released state must
  // win because it is tested first, and the other two bits must survive the hiding.
  psp_store_u32(OBJECT + 72, 0x13);
  update(3);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  // One test for each of the three ends: expired, away and released.
  EXPECT_EQ(tests, 3u);
}

TEST_F(Class10UpdateTest, KindsThirteenAndFourteenTakeTheirLifetimeFromTheHeading) {
  // The heading of 2 replaces the table's lifetime of 100, so the third update, at age 3, ends the
  // object.
  psp_store_u16(OBJECT + 58, 2);
  update(13);
  update(13);
  EXPECT_TRUE(drawn());
  update(13);
  EXPECT_FALSE(drawn());
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(OBJECT + 58, 0xFFFF);  // negative: never ages, duration 1000
  for (u32 n = 0; n < 3; ++n) update(14);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  // One step short of the limit: the update makes it 1000, which equals the duration and is still
  // shown. The table's 50 would have ended it.
  psp_store_u16(element(0) + 56, 999);
  update(14);
  EXPECT_TRUE(shown(0));  // 1000 = D
}

TEST_F(Class10UpdateTest, FinishedOwner) {
  // The joint has to be set as well; without it the owner's mode is not looked at.
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 4);
  psp_store_u8(OWNER + 468, 3);
  update(4);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x400u);
  for (u32 kind : {0u, 8u, 9u, 16u, 17u}) {
    SCOPED_TRACE(kind);
    psp_store_u16(CLASS10_COUNTS + 2 * kind, 3);
    // All five kinds share one object, so the age is put back for each.
    psp_store_u16(OBJECT + 56, 0);
    for (u32 k = 0; k < 3; ++k) psp_store_u16(element(k) + 58, 0);
    // -1 becomes 0 in the step, which is still within the delay.
    psp_store_u16(element(0) + 56, 0xFFFF);
    update(kind);
    EXPECT_TRUE(drawn());
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u16(element(k) + 58), 255u);
    EXPECT_FALSE(shown(0));  // finished before its first active frame
  }
  psp_store_u8(OWNER + 468, 0);
  psp_store_u16(element(1) + 58, 7);
  update(5);  // other kinds: nothing
  EXPECT_EQ(psp_load_u16(element(1) + 58), 7u);
}

TEST_F(Class10UpdateTest, DelayDurationAndCurveStride) {
  // kind 1 (any other kind): vector c, alpha c + 1, then the frame list
  psp_store_u16(element(0) + 56, 0xFFFD);  // -3
  // The table holds halfwords, so +2 is the entry of kind 1.
  psp_store_u16(CLASS10_UPDATE_DURATIONS + 2, 4);
  // The value 2 is listed twice to show that one match moves the frame on by one, not two.
  psp_store_u16(CLASS10_UPDATE_FRAME_LIST, 2);
  psp_store_u16(CLASS10_UPDATE_FRAME_LIST + 2, 2);
  psp_store_u16(CLASS10_UPDATE_FRAME_LIST + 4, 0xFFFF);
  for (u32 n = 0; n < 3; ++n) update(1);
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(timer(0), 0);
  update(1);
  EXPECT_TRUE(shown(0));
  // The first update that reads curves at all; the three delayed ones read none.
  EXPECT_EQ(curves, (std::vector<u32>{2, 103}));
  EXPECT_EQ(psp_load_u16(element(0) + 62), 127u);  // 0.5 x 255
  // The size holds the timer the curve was read at, here 1.
  EXPECT_EQ(psp_load_float(element(0) + 32), 1.0f);
  update(1);
  EXPECT_EQ(psp_load_u16(element(0) + 64), 1u);  // timer 2 is on the list: once
  update(1);
  update(1);
  EXPECT_TRUE(shown(0));  // 4 = D
  update(1);
  EXPECT_FALSE(shown(0));
}

TEST_F(Class10UpdateTest, StrideCarriesAcrossElements) {
  psp_store_u16(CLASS10_COUNTS + 2 * 9, 3);
  // -16 is far enough back for the element to stay delayed through the update.
  psp_store_u16(element(0) + 56, 0xFFF0);
  psp_store_u16(element(1) + 56, 0xFFF0);
  update(9);  // two delayed (+3 each), then element 2 at 2 + 6
  EXPECT_EQ(curves, (std::vector<u32>{8, 109}));
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(2));
}

TEST_F(Class10UpdateTest, KindThirteenRestartsFromTheObject) {
  // For kind 13 this is the lifetime, set high so that the object does not expire here.
  psp_store_u16(OBJECT + 58, 1000);
  psp_store_u16(CLASS10_UPDATE_DURATIONS + 26, 2);
  psp_store_u8(OBJECT + 42, 7);
  psp_store_float(OBJECT + 16, 42.0f);
  // The step makes it 3, past the duration of 2, which triggers the restart.
  psp_store_u16(element(0) + 56, 2);
  update(13);
  EXPECT_EQ(timer(0), -3);  // 60 - 63
  EXPECT_EQ(psp_load_float(element(0) + 16), 42.0f);
  EXPECT_FALSE(shown(0));
}

TEST_F(Class10UpdateTest, FirstActiveFrameAtTheJoint) {
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 3);
  put_joint(3);
  psp_store_float(OBJECT + 16, 1.0f);  // (1, 2, 3) in the joint's axes: (102, 202, 312)
  psp_store_float(OBJECT + 20, 2.0f);
  psp_store_float(OBJECT + 24, 3.0f);
  // The draws for x, y and z, centred to 100, -50 and 0.
  randoms = {512 + 100, 512 - 50, 512};
  update(1);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 16), 102.0f + 0.004f * 100.0f);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 20), (202.0f + 0.004f * -50.0f) + 10.0f);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 24), 312.0f);
  // kind 8: the joint point plus (0.04 u1, 0.02 u2, 3)
  psp_store_u16(element(0) + 56, 0);
  // The two ends of the range: 0 is centred to -512 and gives -20.48, 1023 to 511 and gives 10.22.
  // There is no third draw, as z gets a fixed 3.
  randoms = {0, 1023};
  update(8);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 16), 102.0f - 20.48f);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 20), 202.0f + 10.22f);
  EXPECT_FLOAT_EQ(psp_load_float(element(0) + 24), 315.0f);
  // kinds 2, 5, 6, 14, 15 are not placed
  psp_store_u16(element(0) + 56, 0);
  psp_store_float(element(0) + 16, 5.0f);
  update(2);
  EXPECT_EQ(psp_load_float(element(0) + 16), 5.0f);
}

TEST_F(Class10UpdateTest, KindsZeroAndSixteenAreLaunched) {
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 3);
  put_joint(3);
  psp_store_float(OBJECT + 28, 7.0f);
  // A heading of 0 leaves the launch vector as it is, and 0x4000 turns it by a quarter, so x and z
  // trade places with one sign changed.
  for (u32 heading : {0u, 0x4000u}) {
    SCOPED_TRACE(heading);
    psp_store_u16(OBJECT + 58, heading);
    // Back to 0, so that the second pass also reaches timer 1, where the launch happens.
    psp_store_u16(element(0) + 56, 0);
    // In the order the launch takes them: x, y, z, starting frame, spin.
    randoms = {512 + 50, 512 - 100, 1023, 6, 0xABCD};
    update(16);
    // The x offset stays at 1.0 unscaled, while 35.115 along z shrinks to about 10.53.
    const f32 x = 0.02f * 50.0f, z = 0.3f * (30.0f + 0.005f * 1023.0f);
    EXPECT_FLOAT_EQ(psp_load_float(slot(0) + 16), 100.0f);  // the joint's origin
    if (heading == 0) {
      EXPECT_FLOAT_EQ(psp_load_float(element(0) + 16), x);
      EXPECT_FLOAT_EQ(psp_load_float(element(0) + 24), z);
    } else {
      // Compared with a tolerance because the cosine of a quarter turn in single precision is not
      // exactly 0.
      EXPECT_NEAR(psp_load_float(element(0) + 16), z, 1e-5);
      EXPECT_NEAR(psp_load_float(element(0) + 24), -x, 1e-5);
    }
    EXPECT_FLOAT_EQ(psp_load_float(element(0) + 20), 0.02f * -100.0f);
    // The fourth component comes from the object's position and is not shrunk with z.
    EXPECT_EQ(psp_load_float(element(0) + 28), 7.0f);
    // The low two bits of the draw 6.
    EXPECT_EQ(psp_load_u16(element(0) + 64), 2u);
    EXPECT_EQ(psp_load_u16(element(0) + 60), 0xABCDu);
  }
}

TEST_F(Class10UpdateTest, VariantCurvesOfKindsTwoFiveAndSix) {
  psp_store_u16(CLASS10_COUNTS + 2 * 6, 2);
  // Kind 6 draws the spin first and then the variant, for element 0 alone.
  randoms = {0x1111, 5};
  update(6);
  EXPECT_EQ(curves, (std::vector<u32>{2, 3, 104}));  // element 0 reads no alpha; c runs on
  EXPECT_EQ(psp_load_u16(element(0) + 60), 0x1111u);
  EXPECT_EQ(psp_load_u16(element(0) + 58), 2u);  // 5 mod 3
  // Kind 5: from element 3 on a variant (1 to 3) and then a spin, each its own random.
  psp_store_u16(CLASS10_COUNTS + 2 * 5, 4);
  // SetUp gives slots to the first three elements; this one needs its own.
  psp_store_u32(element(3), slot(3));
  // The update of kind 6 has moved the timers on, so they go back to 0 before the next kind.
  for (u32 k = 0; k < 4; ++k) psp_store_u16(element(k) + 56, 0);
  randoms = {7, 0x2222};
  update(5);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(psp_load_u16(element(3) + 58), 2u);  // 7 mod 3, plus 1
  EXPECT_EQ(psp_load_u16(element(3) + 60), 0x2222u);
  // Element 2 lies below the limit of 3 and keeps its spin of 0.
  EXPECT_EQ(psp_load_u16(element(2) + 60), 0u);
  // Kind 2: element 2 alone draws a spin, then a variant (0 to 2).
  psp_store_u16(CLASS10_COUNTS + 2 * 2, 3);
  psp_store_u32(element(2), slot(2));
  for (u32 k = 0; k < 3; ++k) psp_store_u16(element(k) + 56, 0);
  // A value no draw could give, since the variants drawn here run from 0 to 2, so an untouched
  // element can be told apart.
  for (u32 k = 0; k < 3; ++k) psp_store_u16(element(k) + 58, 9);
  randoms = {0x3333, 7};
  update(2);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(psp_load_u16(element(2) + 60), 0x3333u);
  EXPECT_EQ(psp_load_u16(element(2) + 58), 1u);  // 7 mod 3
  EXPECT_EQ(psp_load_u16(element(1) + 58), 9u);
}

TEST_F(Class10UpdateTest, FirstSwitchCases) {
  struct Case {
    u32 entry;
    std::vector<u32> curves;
  };
  psp_store_u16(CLASS10_COUNTS + 2 * 9, 3);
  // Just the 0x09c7dcd8 case looks at the variant, so element 1 stands out in that row alone.
  psp_store_u16(element(1) + 58, 1);
  // In each row the pairs are the vector and alpha curves of elements 0, 1 and 2. An element that
  // starts at curve c records c and 101 + c.
  const Case cases[] = {
      {0x09c7dc8c, {2, 103, 2, 103, 2, 103}},  // every element from the kind's first curve
      {0x09c7dca4, {2, 103, 2, 103, 5, 106}},  // element 2 a stride on
      {0x09c7dcd8, {2, 103, 5, 106, 2, 103}},  // a variant a stride on
      {0x09c7dd50, {2, 103, 4, 105, 6, 107}},  // c runs on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    psp_store_u32(CLASS10_UPDATE_FIRST_CASES + 4 * 9, c.entry);
    // Each case starts again at timer 1, clear of the durations of 4 and 5 that some cases set.
    for (u32 k = 0; k < 3; ++k) psp_store_u16(element(k) + 56, 0);
    update(9);
    EXPECT_EQ(curves, c.curves);
  }
  // from element 1 on the stride is 2 and the duration 5
  psp_store_u32(CLASS10_UPDATE_FIRST_CASES + 4 * 9, 0x09c7dd28);
  for (u32 k = 0; k < 3; ++k) psp_store_u16(element(k) + 56, 4);
  // Equal to the timers before the step: at 5 the elements would have run out, and they are active
  // because the case raises the duration to 5.
  psp_store_u16(CLASS10_UPDATE_DURATIONS + 18, 4);
  psp_store_u16(element(0) + 56, 0xFFF0);
  psp_store_u16(OBJECT + 58, 0x8000);  // a negative heading is another first step's: not this one's
  update(9);
  // Element 0 still uses the table's stride, 2 + 3 = 5, and element 1 then uses two curves and
  // leaves 7.
  EXPECT_EQ(curves, (std::vector<u32>{5, 106, 7, 108}));  // element 0 delayed (+3); timer 5 is within D = 5
  // a negative heading starts every element at once
  psp_store_u32(CLASS10_UPDATE_FIRST_CASES + 4 * 9, 0x09c7dd40);
  psp_store_u16(OBJECT + 58, 0x8000);
  psp_store_u16(element(0) + 56, 0xFFF0);
  update(9);
  // The delay of -16 is dropped: the case sets 0 and the step makes it 1.
  EXPECT_EQ(timer(0), 1);
}

TEST_F(Class10UpdateTest, TwoCurveKindsSkipTheFrameList) {
  // Vector and alpha curves, then the frame list only for the kinds that are not two-curve ones.
  psp_store_u16(CLASS10_UPDATE_FRAME_LIST, 1);
  psp_store_u16(CLASS10_UPDATE_FRAME_LIST + 2, 0xFFFF);
  struct Case {
    u32 kind, frames;
  };
  const Case cases[] = {{9, 0}, {12, 0}, {17, 0}, {1, 1}, {10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u16(element(0) + 56, 0);
    psp_store_u16(element(0) + 64, 0);
    update(c.kind);
    EXPECT_EQ(timer(0), 1);
    EXPECT_EQ(curves, (std::vector<u32>{2, 103}));
    EXPECT_EQ(psp_load_u16(element(0) + 64), c.frames);
  }
  // Kind 13 too (its lifetime from the heading).
  psp_store_u16(OBJECT + 58, 1000);
  psp_store_u16(element(0) + 56, 0);
  psp_store_u16(element(0) + 64, 0);
  update(13);
  EXPECT_EQ(psp_load_u16(element(0) + 64), 0u);
}

TEST_F(Class10UpdateTest, PlacementCases) {
  // Without a joint nothing places the elements, so these vectors reach the cases as written.
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(element(k) + 16, 1.0f);
    psp_store_float(element(k) + 20, 2.0f);
    psp_store_float(element(k) + 24, 3.0f);
  }
  // case 1: flight
  psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 7, 0x09c7e6d0);
  psp_store_float(element(0) + 52, -0.5f);
  psp_store_float(slot(0) + 20, 10.0f);
  update(7);
  // The rise of -0.5 goes into the velocity of 2 first; the slot then moves from 10 by the 1.5
  // that results.
  EXPECT_EQ(psp_load_float(element(0) + 20), 1.5f);
  EXPECT_EQ(psp_load_float(slot(0) + 16), 1.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 20), 11.5f);
  EXPECT_TRUE(shown(0));
  // Flight takes nothing from the random stream.
  EXPECT_EQ(draws, 0u);
  // case 2 (both entries): along the view by 5k + 15
  psp_store_u16(CLASS10_COUNTS + 2 * 7, 2);
  for (u32 entry : {0x09c7e720u, 0x09c7e7b0u}) {
    psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 7, entry);
    update(7);
    // Element 0 lies 15 along the view and element 1 lies 20, each measured from its own z of 3.
    EXPECT_EQ(psp_load_float(slot(0) + 24), 3.0f + 15.0f);
    EXPECT_EQ(psp_load_float(slot(1) + 24), 3.0f + 20.0f);
  }
  // case 6: at the object
  psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 7, 0x09c7ee00);
  psp_store_float(OBJECT + 28, 6.0f);
  update(7);
  // All four components are copied, the last included, and the element's own vector is ignored.
  EXPECT_EQ(psp_load_float(slot(1) + 28), 6.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 16), 0.0f);
}

TEST_F(Class10UpdateTest, DampingRiseAndSpinCases) {
  psp_store_u16(CLASS10_COUNTS + 2 * 14, 9);
  // With no curves to rewrite them, the alpha and size set below reach the cases unchanged.
  psp_store_u16(OBJECT + 58, 0xFFFF);  // kind 14: no lifetime, no curves
  for (u32 k = 0; k < 9; ++k) {
    psp_store_u32(element(k), slot(k));
    psp_store_u16(element(k) + 62, 100);
    psp_store_float(element(k) + 32, 10.0f);
    psp_store_u16(element(k) + 60, 65500);
    psp_store_u16(element(k) + 58, 0);
  }
  psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 14, 0x09c7e840);  // case 3
  // One draw for each of the nine elements, damped or not.
  for (u32 k = 0; k < 9; ++k) randoms.push_back(1000);
  update(14);
  EXPECT_EQ(draws, 9u);
  const u32 alphas3[] = {100, 100, 100, 100, 100, 100, 80, 60, 40};
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(psp_load_u16(element(k) + 62), alphas3[k]);
  EXPECT_EQ(psp_load_float(element(8) + 32), 10.0f * 0.4f);
  EXPECT_EQ(psp_load_float(element(5) + 32), 10.0f);
  // The low ten bits of 1000 are 1000 itself, so the rise is 3.5 + 3 = 6.5 from a height of 0.
  EXPECT_EQ(psp_load_float(element(0) + 20), (3.5f + 1000.0f * 0.003f) + 0.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 20), psp_load_float(element(0) + 20));

  psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 14, 0x09c7ea98);  // case 4
  for (u32 k = 0; k < 9; ++k) psp_store_u16(element(k) + 62, 100);
  // 1 times 0.8 is cut to 0, not rounded up to 1.
  psp_store_u16(element(4) + 62, 1);
  update(14);
  const u32 alphas4[] = {100, 100, 100, 100, 0, 60, 40, 100, 100};
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(psp_load_u16(element(k) + 62), alphas4[k]);
  EXPECT_EQ(psp_load_u16(element(0) + 60), 237u);  // 65500 + 273 wraps

  psp_store_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * 12, 0x09c7ec9c);  // case 5, kind 12 fades
  psp_store_u16(CLASS10_COUNTS + 2 * 12, 2);
  psp_store_u16(element(0) + 56, 0);
  psp_store_u16(element(1) + 56, 0);
  // The alpha curve replaces this 100 with 102 before the case takes its tenth.
  psp_store_u16(element(1) + 62, 100);
  psp_store_float(element(1) + 20, 0.0f);
  psp_store_float(element(1) + 24, 3.0f);
  // Element 0 gets the smallest rise and element 1 the largest, 4.023.
  randoms = {0, 0x3FF};
  alpha = 0.4f;  // 102, a tenth of it 10
  update(12);
  EXPECT_EQ(psp_load_u16(element(1) + 62), 10u);
  EXPECT_EQ(psp_load_float(element(1) + 20), 1023.0f * 0.001f + 3.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 24), 3.0f - 5.0f);
}

TEST_F(Class10UpdateTest, EmissionTimeline) {
  struct Emission {
    u32 owner, heading, a2, a3;
    f32 size;
    f32 x, y, z;
  };
  std::vector<Emission> emitted;
  fake_fn(gs::spawn_class02_on_entity::address, [&] {
    // The position is read during the call, because t0 points into the update's own frame.
    emitted.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12], psp_load_float(reg(R_T0)),
                       psp_load_float(reg(R_T0) + 4), psp_load_float(reg(R_T0) + 8)});
  });
  fake_fn(gs::float_0_3_get::address, [] { guest_regs.f[0] = 0.3f; });
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 3);
  put_joint(3);
  // The owner's category, which has to be 1 for the sound to play.
  psp_store_u8(OWNER + 489, 1);
  psp_store_u8(OBJECT + 816, 1);
  psp_store_u16(OBJECT + 58, 0x9999);
  psp_store_float(OBJECT + 60, 2.0f);
  psp_store_float(CLASS10_SIZE_TABLE, 1.5f);
  // Entry 2 of the size table, chosen by the low nibble of flags 0x12 and 0x02.
  psp_store_float(CLASS10_SIZE_TABLE + 8, 0.75f);
  // A count of 0 for kinds 0 and 16 leaves out the element walk, so the timeline is seen by
  // itself.
  psp_store_u16(CLASS10_COUNTS, 0);
  psp_store_u16(CLASS10_COUNTS + 32, 0);
  // mode 3 (0x10) fires 10 frames late: entries at 0 (value 10) and 2 (value 20), and 2 again
  const u16 entries[] = {0, 10, 2, 20, 2, 30, 0xFFFF, 0};
  for (u32 i = 0; i < 8; ++i) psp_store_u16(TIMELINE_MODE_3 + 2 * i, entries[i]);
  psp_store_u8(OBJECT + 41, 0x12);
  // The update makes it 10, and the ten frames of delay bring that to entry 0.
  psp_store_u16(OBJECT + 56, 9);
  update(0);  // age 10: entry 0 with its sound
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(emitted[0].owner, OWNER);
  EXPECT_EQ(emitted[0].heading, 0x9999u);
  EXPECT_EQ(emitted[0].a2, 3u);
  EXPECT_EQ(emitted[0].a3, 3u);
  EXPECT_FLOAT_EQ(emitted[0].size, (0.75f * 2.0f) * (10.0f * 0.1f));
  EXPECT_EQ(emitted[0].x, 100.0f);  // the joint's origin
  EXPECT_EQ(emitted[0].y, 200.0f);
  EXPECT_EQ(emitted[0].z, 300.0f);
  ASSERT_EQ(sounds().size(), 1u);  // 0x10 at a size of 0.75: sound 111
  EXPECT_EQ(sounds()[0].id, 111u);
  update(0);  // age 11: nothing
  update(0);  // age 12: entry 1 only, no sound
  ASSERT_EQ(emitted.size(), 2u);
  // The size is 0.75 x 2 x 2. The other entry for frame 2, with the value 30, would give 4.5.
  EXPECT_FLOAT_EQ(emitted[1].size, 1.5f * 2.0f);
  EXPECT_EQ(sounds().size(), 1u);
  // mode 0 fires on the exact age, with the low nibble 0 shrunk by 0.3 and no sound
  for (u32 i = 0; i < 8; ++i) psp_store_u16(TIMELINE_MODE_0 + 2 * i, entries[i]);
  psp_store_u8(OBJECT + 41, 0x20);
  // -1 becomes 0 in the update, which matches entry 0 at once, since this mode has no delay.
  psp_store_u16(OBJECT + 56, 0xFFFF);
  update(16);
  ASSERT_EQ(emitted.size(), 3u);
  EXPECT_EQ(emitted[2].a3, 0u);
  // 1.5 x 2 x 1 x 0.3, so about 0.9.
  EXPECT_FLOAT_EQ(emitted[2].size, (1.5f * 2.0f) * (10.0f * 0.1f) * 0.3f);
  EXPECT_EQ(sounds().size(), 1u);
  // other modes: 0 gives 2, anything else nothing
  for (u32 i = 0; i < 8; ++i) psp_store_u16(TIMELINE_OTHER + 2 * i, entries[i]);
  psp_store_u8(OBJECT + 41, 0x02);
  psp_store_u16(OBJECT + 56, 9);
  update(0);
  ASSERT_EQ(emitted.size(), 4u);
  EXPECT_EQ(emitted[3].a3, 2u);
  // This mode finds a match in the same table as mode 0, but the emission is refused afterwards.
  psp_store_u8(OBJECT + 41, 0x42);
  psp_store_u16(OBJECT + 56, 9);
  update(0);
  EXPECT_EQ(emitted.size(), 4u);
  // a finished element 0 stops the timeline
  psp_store_u8(OBJECT + 41, 0x02);
  psp_store_u16(OBJECT + 56, 9);
  // The flags and age are those that emitted above, so the mark on element 0 is what stops it.
  psp_store_u16(element(0) + 58, 255);
  update(0);
  EXPECT_EQ(emitted.size(), 4u);
}

}  // namespace
