/*
 * Runs the record wait, the linked rest and the vanish fade one update at a time on emulated actor
 * memory, then checks the logged calls and the actor fields left behind. The fixture supplies the
 * answers of the called routines (the record, the animation frame, the linked object), so a test
 * picks a branch by setting these before the update. Actor state carries over between updates in a
 * test, so the order of the blocks matters: a timer left by one update is often the input of the
 * next. Fields are addressed by raw offsets, which ties the checks to the memory layout as well as
 * to the logic.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
// Written as literals and not taken from SIDE_STEP and LONG_STEP, so a changed constant in the
// actions fails here.
constexpr float STEP = 10.909091f;
constexpr float LONG = 21.428572f;
// Entry n is the label of step n in the linked rest; the order must follow the step numbers.
constexpr u32 REST_STEPS[7] = {0x09b02558, 0x09b02630, 0x09b0272c, 0x09b02940, 0x09b02994, 0x09b02a08, 0x09b02a50};

class ResidentTRestTest : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    // The routine reads its jump target from this table in emulated memory, so it must be filled
    // before any step below 7 runs.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(RESIDENT_T_REST_REST_STEPS + 4 * i, REST_STEPS[i]);
  }
  // One update of the linked rest; the status reset comes first on every update.
  void rest(u32 step_byte, u32 variant = 0) {
    update(gt::resident_d_linked_rest_sequence::address, step_byte, variant);
    ASSERT_FALSE(call_log.empty());
    EXPECT_EQ(call_log[0].fn, gt::actor_set_status::address);
    EXPECT_EQ(call_log[0].a[0], ACTOR);
    EXPECT_EQ(call_log[0].a[1], 0u);
    EXPECT_EQ(call_log[0].a[2], 0u);
    // Dropped so that the tests see only the calls of the step itself; an empty log after rest()
    // means the step called nothing.
    call_log.erase(call_log.begin());
  }
  float moved(u32 step_byte, u32 variant = 0) {
    // Zeroed first, so the value read back is the displacement of this one update.
    psp_store_float(ACTOR + 512, 0.0f);
    rest(step_byte, variant);
    return psp_load_float(ACTOR + 512);
  }
};

TEST_F(ResidentTRestTest, WaitRecordHoldsUntilTheRecordAnswers) {
  const u32 fn = gt::resident_d_wait_record_then_idle::address;
  record_answer = 0;
  update(fn, 0);
  ASSERT_EQ(logged_fns(), std::vector<u32>{ge::record_mode46_value::address});
  EXPECT_EQ(call_log[0].a[0], PLAY_STATE);
  EXPECT_EQ(call_log[0].a[1], ACTOR);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
  EXPECT_EQ(step(), 0u);
  psp_store_u8(ACTOR + 468, 0);
  // Nonzero with a zero low byte: the whole word counts as the answer, not just its lowest byte.
  record_answer = 0x100;
  update(fn, 0);
  EXPECT_EQ(change(), (std::vector<u32>{0, 1, 4}));
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0u);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTRestTest, RestStep0ResumesByTheMotionOnLayer0) {
  struct Case {
    u32 code, variant, step, timer;
    std::vector<u32> motions;
  };
  // A timer of 5 is the value seeded below and means that the step left the timer alone. Variant 3
  // stands for any nonzero variant, which takes motion 63.
  const Case cases[] = {
      {1065, 0, 4, 30, {}}, {1064, 1, 3, 40, {}}, {1067, 0, 2, 5, {}},  {1063, 1, 2, 5, {}},
      {1062, 0, 1, 5, {62}}, {1000, 1, 2, 5, {63}}, {1066, 3, 2, 5, {63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u16(ACTOR + 804, c.code);
    psp_store_u32(ACTOR + 1044, 5);
    rest(0, c.variant);
    ASSERT_GE(call_log.size(), 2u);
    EXPECT_EQ(call_log[0].fn, ge::record_sequence_step::address);
    EXPECT_EQ(call_log[0].a[0], PLAY_STATE);
    EXPECT_EQ(call_log[0].a[1], ACTOR);
    EXPECT_EQ(call_log[1].fn, ge::tip_trigger::address);
    EXPECT_EQ(call_log[1].a[0], MENU);
    EXPECT_EQ(call_log[1].a[1], 12u);
    EXPECT_EQ(motions(), c.motions);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(timer(), c.timer);
  }
  // Steps from 7 up fail the bounds test and leave without reading the table; only the status
  // reset has run.
  for (const u32 s : {7u, 200u}) {
    rest(s);
    EXPECT_TRUE(call_log.empty());
  }
}

TEST_F(ResidentTRestTest, RestStepsOneToThreeChainTheMotions) {
  psp_store_u8(ACTOR + 190, 1);
  frame = 11.5f;
  EXPECT_FLOAT_EQ(moved(1), -STEP);  // no gate or frame condition
  EXPECT_EQ(frames_asked(), std::vector<float>{12.0f});
  EXPECT_EQ(step(), 1u);
  // Step 1 stays while the window test answers nonzero and moves on at zero, the reverse of step
  // 3.
  frame = 0.0f;
  moved(1);
  EXPECT_EQ(motions(), Motions{67});
  EXPECT_EQ(step(), 2u);
  psp_store_u8(ACTOR + 190, 0);

  running(true);
  frame = 7.0f;
  EXPECT_FLOAT_EQ(moved(2, 0), -STEP);
  EXPECT_EQ(frames_asked(), std::vector<float>{8.0f});
  // Frame 8 ends the movement of variant 0, while variant 1 keeps moving until frame 30.
  frame = 8.0f;
  EXPECT_EQ(moved(2, 0), 0.0f);
  EXPECT_FLOAT_EQ(moved(2, 1), LONG);
  EXPECT_EQ(frames_asked(), std::vector<float>{30.0f});
  psp_store_u8(ACTOR + 190, 1);
  EXPECT_EQ(moved(2, 1), 0.0f);
  EXPECT_EQ(moved(2, 0), 0.0f);
  psp_store_u8(ACTOR + 190, 0);
  frame = 30.0f;
  EXPECT_EQ(moved(2, 1), 0.0f);
  EXPECT_EQ(step(), 2u);
  running(false);
  rest(2, 1);
  EXPECT_EQ(motions(), Motions{64});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 40u);

  // From 2, the first update leaves before the frame test; the second runs the time out but frame
  // 50 does not pass, so the step holds until 97.5.
  psp_store_u32(ACTOR + 1044, 2);
  rest(3);
  EXPECT_TRUE(call_log.empty());
  frame = 50.0f;
  rest(3);
  EXPECT_EQ(frames_asked(), std::vector<float>{98.0f});
  EXPECT_EQ(step(), 3u);
  frame = 97.5f;
  rest(3);
  EXPECT_EQ(motions(), Motions{65});
  EXPECT_EQ(step(), 4u);
}

TEST_F(ResidentTRestTest, RestStep4FreezesWithTheLinkedObject) {
  // Kinds 11 and 71 sit just outside 12 and 70, which shows two exact matches and not a range.
  for (const auto& [kind, time] : {std::pair<u32, u32>{12, 2400}, std::pair<u32, u32>{70, 2400},
                                   std::pair<u32, u32>{11, 1800}, std::pair<u32, u32>{71, 1800}}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_float(ACTOR + 1200, 1.0f);
    psp_store_u32(ACTOR + 1040, 0xFF);
    psp_store_u32(ACTOR + 1044, 3);
    frame = 49.0f;
    rest(4);
    EXPECT_EQ(frames_asked(), std::vector<float>{50.0f});
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
    frame = 50.0f;
    rest(4);
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
    EXPECT_EQ(timer(), time);
    EXPECT_EQ(count(gt::actor_create_linked_object::address), 1);
    EXPECT_EQ(call_log.back().a[0], ACTOR);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFEu);
  }
}

TEST_F(ResidentTRestTest, RestStep5HoldsTheObjectUntilItIsGoneOrTheTimeIsOut) {
  psp_store_u32(ACTOR + 1044, 2);
  psp_store_float(ACTOR + 1200, 1.0f);
  linked_answer = 1;
  rest(5);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_update_linked_object::address});
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(step(), 5u);
  rest(5);  // the time runs out
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_update_linked_object::address, gt::actor_release_linked_object::address}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 110u);
  // 0 and -1 both count as gone because the answer is compared as signed; with 500 frames left,
  // the release cannot come from the timer.
  for (const u32 gone : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(ACTOR + 1044, 500);
    linked_answer = gone;
    rest(5);
    EXPECT_EQ(count(gt::actor_release_linked_object::address), 1);
    EXPECT_EQ(step(), 6u);
    EXPECT_EQ(timer(), 110u);
  }
}

TEST_F(ResidentTRestTest, RestFadeStepFadesOverTheLast100Frames) {
  psp_store_u8(ACTOR + 560, 77);
  psp_store_u32(ACTOR + 1044, 101);
  psp_store_float(ACTOR + 1200, 1.0f);
  rest(6);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(timer(), 100u);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 77u);  // 100 is not below 100
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  rest(6);
  // 99 / 100 x 255 = 252.45, truncated to 252; at timer 1 below, 2.55 gives 2.
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 252u);  // 99
  psp_store_u32(ACTOR + 1044, 2);
  rest(6);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 2u);
  EXPECT_TRUE(call_log.empty());

  psp_store_u8(ACTOR + 2016, 1);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  rest(6);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  ASSERT_EQ(call_log.size(), 2u);
  EXPECT_EQ(call_log[0].fn, gt::task_set0_remove::address);
  EXPECT_EQ(call_log[0].a[0], LIST);
  EXPECT_EQ(call_log[0].a[1], ACTOR + 1984);
  EXPECT_EQ(change(), (std::vector<u32>{5, 3, 4}));
  EXPECT_EQ(psp_load_u8(ACTOR + 2016), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  // Only state 1 is taken off the list. The timer goes from 0 to -1, still below 1, so the end
  // runs again and state 2 stays.
  psp_store_u8(ACTOR + 2016, 2);
  rest(6);
  EXPECT_EQ(logged_fns(), std::vector<u32>{CHANGE});
  EXPECT_EQ(psp_load_u8(ACTOR + 2016), 2u);
}

TEST_F(ResidentTRestTest, VanishFadeActionNotifiesThenFades) {
  const u32 fn = gt::vanish_fade_action::address;
  // 1011 counts as motion 11 already playing, so no motion is started; code 1 below does start it.
  psp_store_u16(ACTOR + 804, 1011);
  update(fn, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{ge::record_sequence_step::address, ge::tip_trigger::address}));
  EXPECT_EQ(call_log[0].a[0], PLAY_STATE);
  EXPECT_EQ(call_log[0].a[1], ACTOR);
  EXPECT_EQ(call_log[1].a[0], MENU);
  EXPECT_EQ(call_log[1].a[1], 12u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 100u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
  psp_store_u16(ACTOR + 804, 1);
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{11});

  // The timer starts at 100 here, without the ten-frame lead of the linked rest, so the first fade
  // update already stores 252.
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 252u);
  psp_store_u32(ACTOR + 1044, 2);
  update(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 2u);
  psp_store_u8(ACTOR + 2016, 1);
  psp_store_u32(ACTOR + 1592, 0x8001);
  update(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::task_set0_remove::address, CHANGE}));
  EXPECT_EQ(change(), (std::vector<u32>{5, 3, 4}));
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2016), 0u);
  // Step 2 matches no branch, yet the hold returns to 10 because it is written before the step is
  // looked at.
  psp_store_u16(ACTOR + 862, 0);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
}

}  // namespace
