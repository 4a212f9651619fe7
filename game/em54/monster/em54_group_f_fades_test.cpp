// The group F fading actions: the per-call work, the openings, the linked-object phase counted on
// the record check, the fade levels and the repeated request, step 99 of the fall, and the
// closing test.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Stored at PLAY_STATE_PTR in SetUp, so the fakes can check that the handlers pass the pointer's
// content in a0 and not the address it is read from.
constexpr u32 PLAY_STATE = 0x08D70000;

// Replaces the guest functions the handlers call with fakes that append to one log. Each test sets
// the actor's fields, runs a handler at a chosen step and compares the logged calls in order, then
// the fields left behind.
class GroupFTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    fake_request();
    // Counted and not logged: both fading actions make this call before looking at the step, so a
    // log entry would turn up in every expected list of theirs.
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      ++status_calls;
    });
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    for (auto [address, what] : {std::pair<u32, const char*>{eb::record_sequence_step::address, "sequence"},
                                 std::pair<u32, const char*>{eb::record_kind_mode_check::address, "check"},
                                 std::pair<u32, const char*>{eb::record_mode46_value::address, "mode value"}}) {
      // The init-capture copies the label because a structured binding cannot be captured directly
      // before C++20. All three fakes return the same answer, though the handlers read the result
      // only of the check and the mode value.
      fake_fn(address, [this, what = what] {
        EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
        EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
        log.push_back({what, 0});
        guest_regs.r[R_V0] = answer;
      });
    }
    noted(gt::actor_create_linked_object::address, "create");
    noted(gt::actor_update_linked_object::address, "update");
    noted(gt::actor_release_linked_object::address, "release");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    // Logs the middle word of the angle triple, which shows that the yaw was copied in before the
    // move. Each move drops the height by 100.0, so a test can tell on which call the fall lands.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      log.push_back({"move", word(EM54_MONSTER_MOVE_ANGLES + 4)});
      real(GAME_ACTOR_POSITION_Y, real(GAME_ACTOR_POSITION_Y) - 100.0f);
    });
    fake_camera();
    // Not zero, so a height set onto the ground differs from one merely cleared.
    real(GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  }
  u32 answer = 1;
  u32 status_calls = 0;
};

// The work stands ahead of the step dispatch, so it must also happen at steps without a branch,
// such as 7 and 200.
TEST_F(GroupFTest, PerCallWorkOnEveryStep) {
  for (u32 h : std::initializer_list<u32>{em::em54_act_f00::address, em::em54_act_f02::address}) {
    for (u32 s : {3u, 7u, 200u}) {
      status_calls = 0;
      psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 0);
      run_at(h, s);
      EXPECT_EQ(status_calls, 1u);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
    }
  }
}

TEST_F(GroupFTest, MotionThenLinkedObject) {
  const u32 f00 = em::em54_act_f00::address;
  psp_store_u8(ACTOR + EM54_MONSTER_TIMED_FLAG, 1);
  EXPECT_EQ(run_at(f00, 0), (Calls{motion(68), {"sequence", 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 3u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_TIMED_FLAG), 0u);
  // The frame test answers yes while layer 0 is still running, so the camera request comes without
  // the linked object. With -1.0 and the layer ended, the next call shows the reverse.
  crossing = 414.0f;
  EXPECT_EQ(run_at(f00, 1), (Calls{crossed(414), {"camera", 2}}));
  crossing = -1.0f;
  running(false, 0);
  EXPECT_EQ(run_at(f00, 1), (Calls{crossed(414), {"create", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1800u);
  // Bit 1 was already clear after step 0; entering the phase clears bit 0 as well, so 0xFFFFFFFD
  // becomes 0xFFFFFFFC.
  EXPECT_EQ(collision(), 0xFFFFFFFCu);
}

TEST_F(GroupFTest, LinkedPhaseCountsOnlyWhenTheCheckPasses) {
  for (auto [h, phase] : {std::pair<u32, u32>{em::em54_act_f00::address, 2}, std::pair<u32, u32>{em::em54_act_f02::address, 4}}) {
    SCOPED_TRACE(phase);
    // Two counted calls are left. A failed check still updates the object but leaves 2; the passes
    // then give 1 and 0, and reaching 0 releases the object, advances the step and reloads the
    // countdown with 150 in the same call.
    word(GAME_ACTOR_STEP_TIMER, 2);
    answer = 0;
    EXPECT_EQ(run_at(h, phase), (Calls{{"update", 0}, {"check", 0}}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 2u);
    answer = 1;
    EXPECT_EQ(run_at(h, phase), (Calls{{"update", 0}, {"check", 0}}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(step(), phase);
    EXPECT_EQ(run_at(h, phase), (Calls{{"update", 0}, {"check", 0}, {"release", 0}}));
    EXPECT_EQ(step(), phase + 1);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 150u);
  }
}

TEST_F(GroupFTest, FadeOutLevelsThenTheRequest) {
  for (auto [h, fade] : {std::pair<u32, u32>{em::em54_act_f00::address, 3}, std::pair<u32, u32>{em::em54_act_f02::address, 5}}) {
    SCOPED_TRACE(fade);
    word(GAME_ACTOR_STEP_TIMER, 150);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run_at(h, fade), Calls{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 253u);  // 149 x 255 / 150
    for (u32 k = 0; k < 49; ++k) run_at(h, fade);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 100u);
    // One call and 49 more bring the countdown from 150 to 100, and 100 / 150 x 255 = 170.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 170u);
    for (u32 k = 0; k < 99; ++k) run_at(h, fade);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    // The countdown goes from 1 to 0 and the request follows in the same call. That branch writes
    // no level, so the last one stays: 1 / 150 x 255 = 1.7, cut to 1.
    EXPECT_EQ(run_at(h, fade), (Calls{{"request 5,3", 4}}));
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    EXPECT_EQ(run_at(h, fade), (Calls{{"request 5,3", 4}}));
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(run_at(h, fade), Calls{});
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 0u);
    // The countdown is compared as signed. Read as unsigned, -5 would be a huge positive count and
    // would be lowered.
    word(GAME_ACTOR_STEP_TIMER, static_cast<u32>(-5));
    EXPECT_EQ(run_at(h, fade), Calls{});
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), static_cast<u32>(-5));
  }
}

TEST_F(GroupFTest, FallStartsAtFifty) {
  const u32 f02 = em::em54_act_f02::address;
  // Only a speed above -50.0 is replaced: -70.0 is already faster downward and is kept, while a
  // rise of 30.0 becomes a fall.
  for (auto [start, after] : {std::pair<f32, f32>{-70.0f, -70.0f}, std::pair<f32, f32>{-50.0f, -50.0f},
                              std::pair<f32, f32>{-20.0f, -50.0f}, std::pair<f32, f32>{30.0f, -50.0f}}) {
    SCOPED_TRACE(start);
    real(GAME_ACTOR_LIFT_A, start);
    word(EM54_MONSTER_MOVE_ANGLES, 5);
    word(EM54_MONSTER_MOVE_ANGLES + 8, 6);
    // Only the float at +4 of the acceleration is written, so this first one must survive.
    real(GAME_ACTOR_ACCELERATION, 3.0f);
    psp_store_u8(ACTOR + EM54_MONSTER_TIMED_FLAG, 1);
    EXPECT_EQ(run_at(f02, 0), (Calls{motion(64)}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_TIMED_FLAG), 0u);
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), after);
    EXPECT_EQ(real(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(real(GAME_ACTOR_ACCELERATION), 3.0f);
    EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(GroupFTest, FallLandsThenTheLinkedObject) {
  const u32 f02 = em::em54_act_f02::address;
  word(GAME_ACTOR_YAW, 0x5555);
  real(GAME_ACTOR_POSITION_Y, 175.0f);  // 75, then -25 below the ground: set onto it
  // 175.0 - 100.0 = 75.0 is still above the ground at 10.0, so the step stays at 1; the second
  // move gives -25.0 and lands.
  EXPECT_EQ(run_at(f02, 1), (Calls{{"move", 0x5555}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(f02, 1), (Calls{{"move", 0x5555}, motion(65), {"clear all", 0}, {"sequence", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(selector(), 3u);
  EXPECT_EQ(run_at(f02, 2), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(f02, 2), (Calls{{"create", 0}}));
  EXPECT_EQ(step(), 4u);
  // The fall goes from step 2 straight to 4, and step 3 has no branch, so nothing is logged there.
  EXPECT_EQ(run_at(f02, 3), Calls{});
}

TEST_F(GroupFTest, FallStep99EndsOnEveryLayerEnd) {
  const u32 f02 = em::em54_act_f02::address;
  selector(2);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 2);
  EXPECT_EQ(run_at(f02, 99), Calls{});
  EXPECT_EQ(selector(), 2u);
  running(false, 0);
  // The fake changes the action fields during the call, which proves the order: the last group and
  // subaction are copied after it returns, giving 3 and 1 and not the earlier 5 and 2.
  fake_fn(em::psp_func_09D211F8::address, [this] {
    log.push_back(end());
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 3);  // the follow-up already in place
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 1);
  });
  psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 9);
  psp_store_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION, 9);
  EXPECT_EQ(run_at(f02, 99), (Calls{end()}));
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 1u);
  // The step stays at 99, so a further call with the layer ended makes the end call again.
  EXPECT_EQ(run_at(f02, 99), (Calls{end()}));
}

TEST_F(GroupFTest, ClosingTest) {
  const u32 f03 = em::em54_act_f03::address;
  answer = 0;
  EXPECT_EQ(run_at(f03, 0), (Calls{{"mode value", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 2u);
  EXPECT_EQ(step(), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_MODE, 1);
  // Any nonzero value selects the request. The mode was put back to 1 beforehand to show that this
  // branch leaves it alone.
  answer = 7;
  EXPECT_EQ(run_at(f03, 0), (Calls{{"mode value", 0}, {"request 0,1", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 1u);
  // Past step 0 the handler does not even ask for the mode value.
  EXPECT_EQ(run_at(f03, 1), Calls{});
}

}  // namespace
