// The sprite cluster's set-up (slots and the element routines R1-R7 by the kind's case) and
// its kind sound (S1-S6).
#include <gtest/gtest.h>

#include "game/game_sub/object_classes_1/class0f_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;


// Each test picks a kind; the case tables filled here turn it into a routine's rank, so the kind
// alone decides which routine runs. Kinds 0 and 7 both reach R1, and kinds 3 and 8 both reach R4.
class Class0FSetupTest : public Class0FTest {
 protected:
  void SetUp() override {
    Class0FTest::SetUp();
    // kinds 0..9 -> R1, R2, R3, R4, R5, R6, R7, R1, R4, R7 (rank = the case's position)
    put_cases(CLASS0F_SETUP_SETUP_CASES, {0, 1, 2, 3, 4, 5, 6, 0, 3, 6});
    // kinds 0..8 -> S1..S6, S1, S5, S6
    put_cases(SOUND_CASES, {0, 1, 2, 3, 4, 5, 0, 4, 5});
    for (u32 k = 0; k < 10; ++k) put_table16(CLASS0F_COUNTS, k, 3);
    // The three tables start at 10, 20 and 30, so a routine that read the wrong one would show in
    // the element's frame.
    for (u32 i = 0; i < 7; ++i) {
      put_table16(START_FRAMES_R1, i, 10 + i);
      put_table16(START_FRAMES_R3, i, 20 + i);
      put_table16(START_FRAMES_R5, i, 30 + i);
    }
    // 100.1 to 103.1: words whose low bytes are not 0.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.1f + static_cast<f32>(k));
    psp_store_float(OBJECT + 60, 2.0f);
    slot_result = SLOTS;
    slot_stride = 48;
  }
  // Overwrites the kind's count entry, then plants SIZE_MARK in the word after each element's
  // position before running the set-up, so that positioned() can tell a copy that ran past 16
  // bytes.
  void setup(u32 kind, u32 count = 3) {
    psp_store_u8(OBJECT + 36, kind);
    put_table16(CLASS0F_COUNTS, kind, count);
    for (u32 i = 0; i < count; ++i) psp_store_u32(element(i) + 32, SIZE_MARK);
    reg(R_A0) = OBJECT;
    run(gs::class0f_setup::address);
  }
  static s16 frame_of(u32 i) { return static_cast<s16>(psp_load_u16(element(i) + 52)); }
  static s16 spin_step_of(u32 i) { return static_cast<s16>(psp_load_u16(element(i) + 56)); }
  // The element holds the object's position, all four words, and only those: the size after
  // them is not the set-up's.
  static bool positioned(u32 i) {
    for (u32 k = 0; k < 16; k += 4) {
      if (psp_load_u32(element(i) + 16 + k) != psp_load_u32(OBJECT + 16 + k)) return false;
    }
    return psp_load_u32(element(i) + 32) == SIZE_MARK;
  }
  static constexpr u32 SIZE_MARK = 0x5A5A0032;
};

TEST_F(Class0FSetupTest, SlotsIndexesAndTheStartedState) {
  put_handler(CLASS0F_SETUP_STATE_STARTED, 0x900);
  // The sevens make the clearing visible: they would still be there if the set-up didn't write its
  // zeroes.
  psp_store_u8(OBJECT + 41, 7);
  psp_store_u8(OBJECT + 42, 7);
  psp_store_u16(OBJECT + 56, 7);
  slot_result = 0;  // the first element gets no slot
  fake_logged(gs::managed_slots_alloc::address, "managed_slots_alloc", [this] {
    // The request is already recorded when this runs, so the size is 1 on the first call. The
    // second and third calls return slot(2) and slot(3), which is why element i is checked against
    // slot(i + 1).
    reg(R_V0) = slot_requests.size() == 1 ? 0 : slot(static_cast<u32>(slot_requests.size()));
  });
  setup(6);  // R7: nothing of its own
  ASSERT_EQ(slot_requests.size(), 3u);
  for (const SlotRequest& r : slot_requests.all()) {
    EXPECT_EQ(r.count, 1u);
    EXPECT_EQ(r.tag, 15u);
    EXPECT_EQ(r.table, 0u);
  }
  EXPECT_EQ(psp_load_u32(element(0)), 0u);
  for (u32 i = 1; i < 3; ++i) {
    EXPECT_EQ(psp_load_u32(element(i)), slot(i + 1));
    EXPECT_EQ(psp_load_u8(slot(i + 1) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i + 1) + 36), OBJECT);
  }
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(element(i) + 58), i);
    EXPECT_EQ(psp_load_float(element(i) + 48), 2.0f);
    EXPECT_EQ(frame_of(i), 0);
    EXPECT_FALSE(positioned(i));
  }
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
  EXPECT_EQ(draws, 0u);
}

TEST_F(Class0FSetupTest, NoElementsStillInstallsTheState) {
  put_handler(CLASS0F_SETUP_STATE_STARTED, 0x900);
  setup(0, 0xFFFF);  // -1
  EXPECT_TRUE(slot_requests.empty());
  EXPECT_EQ(state_word(OBJECT, 2), 0x902u);
  // With the handler unset, the state planted at +76 has to survive the second run.
  put_handler(CLASS0F_SETUP_STATE_STARTED, 0);
  put_handler(OBJECT + 76, 0x300);
  setup(0, 0);
  EXPECT_EQ(state_word(OBJECT, 0), 0x300u);
}

TEST_F(Class0FSetupTest, RoutineR1SpinsElementsZeroAndTwo) {
  // The draws are used in loop order: spin and step for element 0, spin alone for element 1, then
  // spin and step for element 2.
  randoms = {0x1111, 0x0C01, 0x2222, 0x3333, 0x4444};
  psp_store_u16(element(1) + 56, 0x7777);  // a step from before
  setup(0);
  EXPECT_EQ(draws, 5u);  // element 1 draws no spin step
  EXPECT_EQ(psp_load_u16(element(0) + 54), 0x1111u);
  EXPECT_EQ(spin_step_of(0), 1 - 512);  // 0xC01 & 0x3FF = 1
  EXPECT_EQ(psp_load_u16(element(1) + 54), 0x2222u);
  EXPECT_EQ(spin_step_of(1), 0);
  EXPECT_EQ(psp_load_u16(element(2) + 54), 0x3333u);
  EXPECT_EQ(spin_step_of(2), 0x444 - 1024);  // 0x4444 & 0x7FF
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(frame_of(i), static_cast<s16>(10 + i - 4));
    EXPECT_TRUE(positioned(i));
  }
}

TEST_F(Class0FSetupTest, RoutineR2ShrinksAlongTheCluster) {
  // Values come in pairs, spin then step: the third pair gives spin 3 and, from 0x180 & 0xFF =
  // 128, a step of 0.
  randoms = {1, 0xFF, 2, 0, 3, 0x180, 4, 0x7F, 5, 0x80, 6, 0, 7, 0};
  setup(1, 7);
  const s16 steps[] = {127, -128, 0, -1, 0, -128, -128};  // (r & 0xFF) - 128
  for (u32 i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(element(i) + 54), i + 1);
    EXPECT_EQ(frame_of(i), static_cast<s16>(-5 * static_cast<s32>(i) - 5));
    // The expected value repeats the set-up's own f32 operations, so an exact comparison holds
    // although 0.2 has no exact binary form.
    EXPECT_EQ(psp_load_float(element(i) + 48), 2.0f * (1.0f - 0.2f * static_cast<f32>(i)));
    EXPECT_EQ(spin_step_of(i), steps[i]);
    EXPECT_TRUE(positioned(i));
  }
  EXPECT_EQ(psp_load_float(element(6) + 48), 2.0f * (1.0f - 0.2f * 6.0f));  // below zero
}

TEST_F(Class0FSetupTest, RoutineR3DelaysUnlessVariantOne) {
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    psp_store_u8(OBJECT + 43, variant);
    // The planted 99 shows that R3 writes a zero step under both variants.
    for (u32 i = 0; i < 3; ++i) psp_store_u16(element(i) + 56, 99);
    randoms = {5, 6, 7};
    setup(2);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(psp_load_u16(element(i) + 54), 5 + i);
      EXPECT_EQ(frame_of(i), variant == 1 ? 0 : static_cast<s16>(20 + i - 5));
      EXPECT_EQ(psp_load_float(element(i) + 48), i < 2 ? 1.5f : 2.0f);
      EXPECT_EQ(spin_step_of(i), 0);
      EXPECT_TRUE(positioned(i));
    }
  }
}

TEST_F(Class0FSetupTest, RoutineR4ScalesElementOneOfKindEight) {
  struct Case {
    u32 kind, variant;
    s16 frame;
    f32 scale1;
  };
  // Kinds 3 and 8 share R4, which separates the two effects: variant 1 removes the -5 from the
  // frame, and kind 8 enlarges element 1 from 2.0 to 2.6.
  const Case cases[] = {{3, 0, -5, 2.0f}, {3, 1, 0, 2.0f}, {8, 0, -5, 2.0f * 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(OBJECT + 43, c.variant);
    randoms = {1, 2, 3};
    setup(c.kind);
    // The draw count runs on across the cases, so each must add one draw per element: 3, 6, then
    // 9.
    EXPECT_EQ(draws % 3, 0u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(frame_of(i), c.frame);
      EXPECT_EQ(psp_load_u16(element(i) + 54), i + 1);
      EXPECT_EQ(psp_load_float(element(i) + 48), i == 1 ? c.scale1 : 2.0f);
      EXPECT_TRUE(positioned(i));
    }
  }
}

TEST_F(Class0FSetupTest, RoutineR5SpinsOnlyTheLastTwo) {
  // Two values are enough, since elements 0 to 4 draw nothing; the planted 0x77 shows that their
  // spin is set to 0.
  randoms = {0xAAAA, 0xBBBB};
  for (u32 i = 0; i < 7; ++i) psp_store_u16(element(i) + 54, 0x77);
  setup(4, 7);
  EXPECT_EQ(draws, 2u);
  for (u32 i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame_of(i), static_cast<s16>(30 + i));
    EXPECT_EQ(psp_load_u16(element(i) + 54), i == 5 ? 0xAAAAu : (i == 6 ? 0xBBBBu : 0u));
    EXPECT_TRUE(positioned(i));
  }
}

TEST_F(Class0FSetupTest, RoutineR6GivesEveryElementRoleOne) {
  randoms = {9, 8, 7};
  setup(5);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(element(i) + 58), 1u);
    EXPECT_EQ(psp_load_u16(element(i) + 54), 9 - i);
    EXPECT_TRUE(positioned(i));
  }
}

TEST_F(Class0FSetupTest, KindTenOrMoreRunsNoRoutine) {
  // Ten is the first kind past the routines, yet the three slots are still requested because the
  // loop runs by the count alone.
  setup(10);
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(slot_requests.size(), 3u);
  EXPECT_FALSE(positioned(0));
}

TEST_F(Class0FSetupTest, KindFourSoundsAtSetUp) {
  // A count of 0 shows that the sound doesn't hang on the elements.
  setup(4, 0);  // kind 4: S5, +58 = 0
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 117u);
  EXPECT_EQ(sounds[0].t3, 3u);
}

TEST_F(Class0FSetupTest, KindSounds) {
  struct Case {
    u32 kind, variant, angle, id, t3;
  };
  // S5 sounds under either variant but not with +58 at 1, and S1 ignores both fields. Kinds 5 and
  // 8 fall on S6, while 9 and 200 lie past the table; all four expect no sound.
  const Case cases[] = {
      {0, 1, 0, 94, 1},  {1, 0, 0, 95, 1}, {1, 1, 0, 0, 0},  {2, 0, 0, 97, 1}, {2, 1, 0, 0, 0},
      {3, 0, 0, 98, 1},  {3, 1, 0, 0, 0},  {4, 1, 0, 117, 3}, {4, 0, 1, 0, 0}, {5, 0, 0, 0, 0},
      {6, 1, 5, 94, 1},  {7, 0, 0, 117, 3}, {8, 0, 0, 0, 0},  {9, 0, 0, 0, 0}, {200, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.variant * 10 + c.angle);
    sounds.clear();
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u8(OBJECT + 43, c.variant);
    psp_store_u16(OBJECT + 58, c.angle);
    reg(R_A0) = OBJECT;
    run(gs::class0f_play_kind_sound::address);
    if (c.id == 0) {
      EXPECT_TRUE(sounds.empty());
    } else {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0].id, c.id);
      EXPECT_EQ(sounds[0].t3, c.t3);
    }
  }
}

}  // namespace
