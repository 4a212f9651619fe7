#include <bit>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 COPY_POSITION = 0x09b794f4, FROM_LEVEL = 0x09b79508, FROM_SAVED = 0x09b79514, FROM_SAVED_2 = 0x09b79524;
constexpr u32 TRACK_SPIN = 0x09b7b620, TRACK_OR_FADE = 0x09b7b728, TRACK_TINT = 0x09b7b7cc, PHASES = 0x09b7b980;
constexpr u32 TRACK_LARGE = 0x09b7bc7c, RANDOM_WIDTH = 0x09b7bce0, TRACK_HOLD = 0x09b7bd60, SPIN = 0x09b7bd9c;
constexpr u32 TRACK_OR_FADE_Z = 0x09b7bdd0;
constexpr u32 PLACE_WITH = 0x09b7e170;

using LifetimeTest = TaskEffectUpdateTest;

// A limit of 10 gives ten frames with the kind step and the loop; the eleventh ends the effect
// (record byte 0, the ended handler) without them. A limit of 0 ends on the first frame.
TEST_F(LifetimeTest, EndsAfterTheLimit) {
  psp_store_u16(BURST_LIFE + 2 * kind, 10);
  tables(1);
  psp_store_u32(ENDED_STATE + 4, 0x80000000);
  set_handler(7, 7, 7);
  for (u32 frame = 1; frame <= 10; ++frame) {
    update();
    ASSERT_EQ(psp_load_u8(OBJECT + 29), 99u);
    ASSERT_EQ(psp_load_u16(OBJECT + 194), frame);
    ASSERT_EQ(counter(0), static_cast<s32>(frame));
  }
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(counter(0), 10);  // no element loop
  EXPECT_EQ(handler(0), 0u);
  EXPECT_EQ(handler(1), 0x80000000u);
  psp_store_u16(BURST_LIFE + 2 * kind, 0);
  psp_store_u16(OBJECT + 194, 0);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(ENDED_STATE + i, 0);
  set_handler(7, 8, 9);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(handler(1), 8u);  // an all-zero record leaves the handler
}

// The prologue: +29 = 99 but for kind 16 whose +20 is 1; +102 the low half of the yaw.
TEST_F(LifetimeTest, Prologue) {
  psp_store_u32(OBJECT + 148, 0x0003ABCD);
  psp_store_u8(OBJECT + 29, 7);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xABCDu);
  kind = 16;
  psp_store_u8(OBJECT + 20, 1);
  psp_store_u8(OBJECT + 29, 7);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 7u);
  psp_store_u8(OBJECT + 20, 2);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
}

// The first switch's cases: the position copied and the limit from the level byte; the limit
// from the saved level + 31 at both entries.
TEST_F(LifetimeTest, FirstSwitchCases) {
  psp_store_u32(TASK_EFFECT_UPDATE_FIRST_CASES + 4 * kind, COPY_POSITION);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 1.0f + i);
  psp_store_u8(OBJECT + 138, 3);
  psp_store_u16(OBJECT + 194, 3);
  update();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(OBJECT + 80 + 4 * i), 1.0f + i);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);  // age 4 above the level 3
  for (u32 entry : {FROM_LEVEL, FROM_SAVED, FROM_SAVED_2}) {
    SCOPED_TRACE(entry);
    psp_store_u32(TASK_EFFECT_UPDATE_FIRST_CASES + 4 * kind, entry);
    psp_store_u8(OBJECT + 290, 1);
    psp_store_u8(OBJECT + 138, 32);
    psp_store_u16(OBJECT + 194, 31);
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);  // limit 32
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  }
}

// A kind of 42 or more: no switch, no step, its elements tick and the main node is placed.
TEST_F(LifetimeTest, KindsOutsideTheTables) {
  kind = 42;
  psp_store_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * 42, 2);
  psp_store_u16(BURST_LIFE + 2 * 42, 100);
  psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * 42, 20);
  psp_store_float(OBJECT + 64, 5.0f);
  update();
  EXPECT_EQ(counter(0), 1);
  EXPECT_EQ(counter(1), 1);
  EXPECT_EQ(psp_load_float(MAIN + 32), 5.0f);
}

using ElementLoopTest = TaskEffectUpdateTest;

// No elements: straight to the finish; waiting elements skip their step and their tracks.
TEST_F(ElementLoopTest, WaitingElementsSkipTheirTracks) {
  psp_store_u32(ELEMENT_STEPS + 4 * kind, TRACK_HOLD);
  tables(0, 4);
  update();
  EXPECT_TRUE(samples.empty());
  tables(3, 4);
  psp_store_u16(element(0) + 18, 0xFFFB);  // -5
  update();
  EXPECT_EQ(counter(0), -4);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].track, 6u);  // 4 + the step 2
  EXPECT_EQ(samples[0].element, element(1));
  EXPECT_EQ(samples[0].time, 1.0f);
}

// At the limit the step still runs; above it the kind's rule: restart at 1, run on (kind 7), or
// freeze and skip the tracks.
TEST_F(ElementLoopTest, ExpiryByKind) {
  psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * 2, 5);
  psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * 7, 5);
  psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * 5, 5);
  struct Case {
    u32 kind;
    s32 counter;
    u32 samples;
  } const cases[] = {{2, 1, 1}, {7, 6, 1}, {5, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kind = c.kind;
    psp_store_u32(ELEMENT_STEPS + 4 * kind, TRACK_HOLD);
    tables(1);
    psp_store_u16(element(0) + 18, 4);
    update();
    EXPECT_EQ(counter(0), 5);
    EXPECT_EQ(samples.size(), 1u);
    update();
    EXPECT_EQ(counter(0), c.counter);
    EXPECT_EQ(samples.size(), c.samples);
  }
}

// Kinds 0, 11, 12: elements 3 on live 5 frames; the first three 36 (1000 for 12) and a typed one
// restarts the tracks at 1.
TEST_F(ElementLoopTest, BurstKindLimits) {
  for (u32 k : {0u, 11u, 12u}) {
    SCOPED_TRACE(k);
    kind = k;
    psp_store_u32(ELEMENT_STEPS + 4 * kind, TRACK_HOLD);
    tables(4, 9);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(element(i) + 18, k == 12 ? 999 : 35);
    psp_store_u16(element(3) + 18, 5);
    psp_store_u8(element(1) + 16, 1);
    update();
    ASSERT_EQ(samples.size(), 3u);  // element 3 expired
    EXPECT_EQ(samples[0].track, 9u);
    EXPECT_EQ(samples[1].track, 1u);  // element 1 typed
    EXPECT_EQ(samples[2].track, 1u);  // held, not advanced
    EXPECT_EQ(counter(3), 6);
    update();
    EXPECT_EQ(counter(0), k == 12 ? 0 : 37);  // kind 12 restarts the first three at 0
  }
}

// Kind 8: an element at 0 waits 80 frames (repeat byte 0) or moves to the next burst point; an
// expired one restarts at 0.
TEST_F(ElementLoopTest, BurstPointKind) {
  kind = 8;
  tables(1);
  fake_fn(gt::task_effect_next_burst_point::address, [this] { log("burst " + hex(reg(R_A0))); });
  psp_store_u8(OBJECT + 20, 3);
  update();
  EXPECT_EQ(counter(0), -79);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  psp_store_u16(element(0) + 18, 0);
  psp_store_u8(OBJECT + 272, 2);
  update();
  EXPECT_EQ(counter(0), 1);
  EXPECT_EQ(take(), std::vector<std::string>{"burst " + hex(OBJECT)});
  psp_store_u32(ELEMENT_STEPS + 4 * kind, TRACK_HOLD);
  psp_store_u16(element(0) + 18, 20);
  update();
  EXPECT_EQ(counter(0), 0);
  EXPECT_TRUE(samples.empty());  // expired: on to the next element without its step
  update();
  EXPECT_EQ(samples.size(), 1u);
}

// Kind 6: the limit by the element's mode; past it the kind sound, which may restart the element.
// The first element samples first, so the sound's arguments are set for it.
TEST_F(ElementLoopTest, SoundKind) {
  kind = 6;
  tables(2);
  psp_store_u32(ELEMENT_STEPS + 4 * kind, TRACK_HOLD);
  psp_store_u8(element(1) + 16, 2);
  psp_store_u16(0x09c00b58 + 4, 3);
  psp_store_u16(0x09c00b58, 100);
  psp_store_u16(element(1) + 18, 3);
  u32 restart = 0;
  fake_fn(gt::task_effect_play_kind_sound::address, [this, &restart] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), element(1));
    psp_store_u16(reg(R_A1) + 18, restart);
  });
  update();
  EXPECT_EQ(samples.size(), 1u);  // element 1: 4 above 3, the sound left it at 0
  EXPECT_EQ(calls(gt::task_effect_play_kind_sound::address), 1);
  restart = 1;
  psp_store_u16(element(1) + 18, 3);
  update();
  EXPECT_EQ(samples.size(), 2u);
}

class ElementStepTest : public TaskEffectUpdateTest {
 protected:
  void step(u32 entry, u32 k = 5) {
    kind = k;
    psp_store_u32(ELEMENT_STEPS + 4 * kind, entry);
    tables(1, 3);
    update();
  }
  void values(f32 a, f32 b, f32 c, f32 d) {
    psp_store_float(element(0), a);
    psp_store_float(element(0) + 4, b);
    psp_store_float(element(0) + 8, c);
    psp_store_float(element(0) + 12, d);
  }
};

TEST_F(ElementStepTest, TrackSpin) {
  psp_store_u16(OBJECT + 194, 1);  // 2 after the age step
  psp_store_u8(OBJECT + 138, 7);
  step(TRACK_SPIN);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].track, 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);  // (7 + 1) & 7
  step(TRACK_SPIN);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);  // odd age: kept
  psp_store_u8(element(0) + 16, 1);
  psp_store_u16(element(0) + 20, 0xFFFF);
  psp_store_u16(element(0) + 26, 2);
  psp_store_u16(element(0) + 28, 3);
  step(TRACK_SPIN);
  EXPECT_EQ(psp_load_u16(element(0) + 20), 1u);
  EXPECT_EQ(psp_load_u16(element(0) + 22), 3u);
  EXPECT_EQ(value(0, 0), 30.0f * std::bit_cast<f32>(0x3F666666u));
  EXPECT_EQ(value(0, 1), 31.0f * std::bit_cast<f32>(0x3F666666u));
  EXPECT_EQ(value(0, 2), 32.0f * std::bit_cast<f32>(0x3F666666u));
  psp_store_u8(element(0) + 16, 2);
  step(TRACK_SPIN, 11);
  EXPECT_EQ(value(0, 1), 11.0f * 1.5f);  // kind 11 restarts a typed element's tracks at 1
}

// The fades: x = 1 - t / L; z grows with t / L at 0.7; the selector picks; then the roll.
TEST_F(ElementStepTest, FadesAndRoll) {
  psp_store_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * 5, 4);
  psp_store_u16(element(0) + 30, 0x100);
  psp_store_u8(OBJECT + 274, 2);
  psp_store_u16(element(0) + 18, 0);
  step(TRACK_OR_FADE);
  EXPECT_EQ(value(0, 0), 0.75f);  // 1 - 1 / 4
  EXPECT_EQ(psp_load_u16(element(0) + 24), 0x100u);
  psp_store_u16(element(0) + 18, 3);
  step(TRACK_OR_FADE_Z);
  EXPECT_EQ(value(0, 0), 0.0f);  // the counter at the limit
  psp_store_u8(OBJECT + 274, 0);
  psp_store_u16(element(0) + 18, 0);
  step(TRACK_OR_FADE);
  EXPECT_EQ(samples.size(), 1u);
  psp_store_u16(element(0) + 18, 1);
  step(TRACK_OR_FADE_Z);
  EXPECT_EQ(value(0, 2), 0.5f * std::bit_cast<f32>(0x3F333333u));  // 2 / 4 x 0.7
  psp_store_u8(OBJECT + 274, 1);
  step(TRACK_OR_FADE_Z);
  EXPECT_EQ(value(0, 2), 32.0f * std::bit_cast<f32>(0x3F333333u));
  psp_store_u16(element(0) + 18, 0);
  step(TRACK_OR_FADE);
  EXPECT_TRUE(samples.empty());
  EXPECT_EQ(psp_load_u16(element(0) + 24), 0x600u);
}

TEST_F(ElementStepTest, TintByKind) {
  struct Case {
    u32 kind;
    f32 x, w;
  } const cases[] = {{40, 30.0f, 5.0f}, {38, std::bit_cast<f32>(0x3F3851ECu), 0.0f}, {36, std::bit_cast<f32>(0x3F47AE14u), 0.0f},
                     {28, 135.0f, 22.5f}, {27, 30.0f * std::bit_cast<f32>(0x3FE66666u), 5.0f * std::bit_cast<f32>(0x3FE66666u)},
                     {26, 45.0f, 7.5f}, {25, 60.0f, 10.0f}, {13, 60.0f, 10.0f}, {9, 30.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    values(0, 0, 0, 5.0f);
    step(TRACK_TINT, c.kind);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].track, 3u);
    EXPECT_EQ(value(0, 0), c.x);
    EXPECT_EQ(value(0, 3), c.w);
  }
}

// The phases by selector and mode (a few cells of the table), then the roll.
TEST_F(ElementStepTest, Phases) {
  psp_store_u16(element(0) + 30, 1);
  struct Case {
    u32 p, b, shown, level;
    bool sampled, rolled;
    f32 x;
  } const cases[] = {
      {0, 0, 1, 0, true, true, 30.0f}, {0, 1, 0, 0, false, false, 9.0f}, {1, 2, 0, 255, false, true, 1.0f},
      {1, 3, 1, 255, false, true, 9.0f}, {2, 0, 0, 255, false, true, 9.0f}, {3, 1, 1, 255, true, true, 30.0f},
      {4, 0, 7, 0, false, true, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p * 10 + c.b);
    psp_store_u8(OBJECT + 274, c.p);
    psp_store_u8(element(0) + 16, c.b);
    psp_store_u8(element(0) + 35, 7);
    psp_store_u8(element(0) + 17, 0);
    psp_store_u16(element(0) + 24, 0);
    values(9.0f, 9.0f, 9.0f, 0);
    step(PHASES);
    EXPECT_EQ(psp_load_u8(element(0) + 35), c.shown);
    EXPECT_EQ(psp_load_u8(element(0) + 17), c.level);
    EXPECT_EQ(samples.size(), c.sampled ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(element(0) + 24), c.rolled ? 1u : 0u);
    EXPECT_EQ(value(0, 0), c.x);
  }
  // a random width at 0.0004 x (r & 0x3FF) + 0.8; kind 21 variant 1 hides a full-size element
  psp_store_u8(OBJECT + 274, 2);
  psp_store_u8(element(0) + 16, 1);
  randoms = {0x7C00 | 1000};
  step(PHASES);
  EXPECT_EQ(value(0, 0), std::bit_cast<f32>(0x39D1B718u) * 1000.0f + std::bit_cast<f32>(0x3F4CCCCDu));
  EXPECT_EQ(value(0, 1), 1.0f);
  EXPECT_EQ(value(0, 2), 1.0f);
  psp_store_u8(element(0) + 16, 2);
  psp_store_u8(OBJECT + 139, 1);
  step(PHASES, 21);
  EXPECT_EQ(psp_load_u8(element(0) + 35), 0u);
  psp_store_u8(OBJECT + 274, 3);
  step(PHASES, 21);
  EXPECT_EQ(psp_load_u8(element(0) + 35), 0u);
  EXPECT_EQ(samples.size(), 1u);
}

TEST_F(ElementStepTest, SmallSteps) {
  step(TRACK_LARGE);
  EXPECT_EQ(value(0, 2), 32.0f * 1.5f);
  values(2, 2, 2, 0);
  randoms = {0x400 | 500};
  step(RANDOM_WIDTH);
  const f32 v = std::bit_cast<f32>(0x3951B718u) * 500.0f + std::bit_cast<f32>(0x3F4CCCCDu);
  EXPECT_EQ(value(0, 0), v);
  EXPECT_EQ(value(0, 1), 2.0f);
  psp_store_u8(element(0) + 16, 3);
  randoms = {500};
  step(RANDOM_WIDTH);
  EXPECT_EQ(value(0, 1), v);
  step(TRACK_HOLD);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].track, 3u);
  for (u32 a = 20; a <= 30; a += 2) psp_store_u16(element(0) + a, a);
  step(SPIN);
  EXPECT_EQ(psp_load_u16(element(0) + 20), 46u);
  EXPECT_EQ(psp_load_u16(element(0) + 22), 50u);
  EXPECT_EQ(psp_load_u16(element(0) + 24), 54u);
}

class PlacementTest : public TaskEffectUpdateTest {
 protected:
  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(OBJECT + 64 + 4 * i, 1.0f + i);
      psp_store_float(OBJECT + 80 + 4 * i, 11.0f + i);
      psp_store_float(OBJECT + 240 + 4 * i, 21.0f + i);
      psp_store_float(MAIN + 32 + 4 * i, -1.0f);
      psp_store_float(SECOND + 32 + 4 * i, -1.0f);
    }
    psp_store_u32(MAIN + 4, 7);
    psp_store_u32(SECOND + 4, 7);
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 3; ++c) psp_store_float(CAMERA + 3200 + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
    }
  }
  void place(u32 k) {
    kind = k;
    psp_store_u32(MAIN + 4, 7);
    psp_store_u32(SECOND + 4, 7);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(MAIN + 32 + 4 * i, -1.0f);
      psp_store_float(SECOND + 32 + 4 * i, -1.0f);
    }
    update();
  }
};

TEST_F(PlacementTest, MainNodeByKind) {
  psp_store_u32(MAIN + 48, 0xABCD);  // the word after the position stays
  struct Case {
    u32 kind;
    f32 x;
  } const cases[] = {{5, 1.0f}, {8, 21.0f}, {1, 11.0f}, {4, 11.0f}, {18, 11.0f}, {21, 11.0f}, {19, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    place(c.kind);
    EXPECT_EQ(psp_load_float(MAIN + 32), c.x);
    EXPECT_EQ(psp_load_float(MAIN + 44), c.x + 3.0f);
    EXPECT_EQ(psp_load_u32(MAIN + 4), 3u);
    EXPECT_EQ(psp_load_u32(MAIN + 48), 0xABCDu);
  }
  psp_store_u8(OBJECT + 272, 3);
  place(19);
  EXPECT_EQ(psp_load_float(MAIN + 32), 1.0f);
  EXPECT_EQ(psp_load_u32(MAIN + 4), 7u);  // held out
  place(10);
  EXPECT_EQ(psp_load_float(MAIN + 32), -1.0f);
  EXPECT_EQ(psp_load_u32(MAIN + 4), 7u);
}

TEST_F(PlacementTest, SecondNodeByKind) {
  psp_store_u32(SECOND + 48, 0xABCD);
  place(6);
  EXPECT_EQ(psp_load_u32(SECOND + 48), 0xABCDu);
  EXPECT_EQ(psp_load_float(SECOND + 32), 1.0f);
  EXPECT_EQ(psp_load_float(SECOND + 44), 4.0f);
  EXPECT_EQ(psp_load_u32(SECOND + 4), 3u);
  psp_store_float(CAMERA + 3200 + 8, 0.5f);  // row 0's z
  place(2);
  EXPECT_EQ(psp_load_float(SECOND + 32), 1.0f - 10.0f);
  EXPECT_EQ(psp_load_float(SECOND + 36), 2.0f);
  EXPECT_EQ(psp_load_float(SECOND + 40), 3.0f - 20.0f);
  EXPECT_EQ(psp_load_float(SECOND + 44), 4.0f);
  EXPECT_EQ(psp_load_u32(SECOND + 4), 3u);
  psp_store_u32(FINISHES + 4 * 0, 0x09b7c53c);  // the shallow landing leaves the ground in the frame
  fake_fn(gt::task_effect_impact::address, [] {});
  fake_fn(game::game_sub::collision_probe_a::address, [] { guest_regs.f[0] = 250.0f; });
  place(0);
  EXPECT_EQ(psp_load_float(SECOND + 36), 260.0f);
  EXPECT_EQ(psp_load_float(SECOND + 32), 1.0f);
  EXPECT_EQ(psp_load_float(SECOND + 40), 3.0f);
  EXPECT_EQ(psp_load_float(SECOND + 44), -1.0f);
  EXPECT_EQ(psp_load_u32(SECOND + 4), 3u);  // placed: no longer queued
  place(5);
  EXPECT_EQ(psp_load_float(SECOND + 32), -1.0f);
  EXPECT_EQ(psp_load_u32(SECOND + 4), 7u);
  psp_store_u32(OBJECT + 132, 0);  // no main node: the second is still placed
  place(6);
  EXPECT_EQ(psp_load_float(SECOND + 32), 1.0f);
}

}  // namespace
