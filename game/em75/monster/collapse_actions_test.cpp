// The collapse actions: the four collapses' starts, the lying countdown that pauses while the
// record object says no, the fade and its request, step 99, the fall of the airborne collapse, the
// wait for reappearance, and the two scene collapses with their effects and joint-37 sounds.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses standing for the record object and the camera. SetUp stores them behind
// PLAY_STATE_PTR and CAMERA_PTR, and the fakes compare a0 with them, so an action that passes on
// anything but the loaded pointer fails.
constexpr u32 RECORD = 0x08D40000;
constexpr u32 CAMERA = 0x08D50000;

// The callees are replaced by fakes that check their arguments and append to one log, so comparing
// the log with a list proves the order of the calls as well as their presence. The helpers below
// depend on the timer left by the step before them, so a test calls expect_countdown and then
// expect_fade.
class CollapseActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, RECORD);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Counted instead of logged, so the expected step-0 logs don't name it; a test that cares
    // compares statuses.
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      ++statuses;
    });
    // Builds a fake for a call on the record object. The answer is held by pointer and read when
    // the fake runs, so a test can change allowed or back between updates. Without an answer, v0
    // gets a junk value that an action must not depend on.
    auto record = [this](const char* what, u32* answer) {
      return [this, what, answer] {
        EXPECT_EQ(guest_regs.r[R_A0], RECORD) << what;
        EXPECT_EQ(guest_regs.r[R_A1], ACTOR) << what;
        log.push_back({what, 0});
        guest_regs.r[R_V0] = answer ? *answer : 0xDEAD0002;
      };
    };
    fake_fn(eb::record_sequence_step::address, record("book", nullptr));
    fake_fn(eb::record_sequence_step_b::address, record("book b", nullptr));
    fake_fn(eb::record_kind_mode_check::address, record("check", &allowed));
    fake_fn(eb::record_mode46_value::address, record("back", &back));
    noted(gt::actor_create_linked_object::address, "create");
    fake_fn(gt::actor_update_linked_object::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"update", 0});
    });
    // Logs the SPECIAL_DOWN byte as it is at the moment of the call, which lets a test tell
    // whether the mark was cleared before the release or after it.
    fake_fn(gt::actor_release_linked_object::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"release", byte(GAME_ACTOR_SPECIAL_DOWN)});
    });
    logged(eb::actor_flags_set::address, "flag");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // The joint goes into the entry's name and the sound into its value: sound 60 at joint 33
    // reads as "sound@33", 60.
    fake_fn(em::em75_fire_frame_event_at_joint::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"sound@" + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_A1]});
    });
    // Logs the middle angle word, which shows that the yaw was copied in before the call, and
    // lowers the actor by 50 so that repeated updates bring it to the ground.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
      log.push_back({"move", psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) - 50.0f);
    });
  }
  s32 timer() { return static_cast<s32>(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER)); }
  void timer(s32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(t)); }
  // The fade from 150: opacity 253 first, 1 last, the request (5, 4) at 0 while +1755 is set.
  void expect_fade(u32 f, u32 s) {
    // The 150 must have been left by the step before; this helper doesn't set it.
    EXPECT_EQ(timer(), 150);
    set_byte(GAME_ACTOR_FADE_LEVEL, 255);
    EXPECT_EQ(at(f, s), Log{});
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 253u);  // 149 / 150 x 255
    // These 148 calls take the timer from 149 to 1, where 1 / 150 x 255 is 1.7 and is cut to 1.
    for (u32 i = 2; i < 150; ++i) ASSERT_EQ(at(f, s), Log{}) << i;
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 1u);
    // Reaching 0 without the byte set makes no request, and the opacity stays at its last value,
    // 1, instead of being written as 0.
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(f, s), Log{});
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 1u);
    EXPECT_EQ(timer(), 0);
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(f, s), Log{request(5, 4, 4)});
    // The request is repeated on a further update: the step doesn't advance and the timer stays at
    // 0 instead of going negative.
    EXPECT_EQ(at(f, s), Log{request(5, 4, 4)});
    EXPECT_EQ(timer(), 0);
    EXPECT_EQ(step(), s);
  }
  // The lying countdown from 2700 at step S, paused while the record object says no.
  void expect_countdown(u32 f, u32 s, const Log& update, const Log& release) {
    EXPECT_EQ(timer(), 2700);
    // The log is the same whether the countdown is paused or running, so only the timer shows the
    // pause.
    allowed = 0;
    Log paused = update;
    paused.push_back({"check", 0});
    EXPECT_EQ(at(f, s), paused);
    EXPECT_EQ(timer(), 2700);
    allowed = 1;
    // 2699 counted updates bring the timer to 1. The next one reaches 0, and it still makes the
    // update and check calls before the release.
    for (u32 i = 1; i < 2700; ++i) ASSERT_EQ(at(f, s), paused) << i;
    Log last = paused;
    last.insert(last.end(), release.begin(), release.end());
    EXPECT_EQ(at(f, s), last);
    EXPECT_EQ(step(), s + 1);
    EXPECT_EQ(timer(), 150);
  }
  u32 allowed = 1, back = 0, statuses = 0;
};

TEST_F(CollapseActionsTest, CollapseAWithCameraAndSoundAtFrame212) {
  const u32 F = em::em75_action_collapse_a::address;
  kind(75);
  dirty_start();
  // Bit 0x20 is set for kind 75 on purpose: the KEEP_PIECES check below then shows that the bit
  // alone is not enough.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  EXPECT_EQ(at(F, 0), (Log{motion(68), {"book", 0}}));
  EXPECT_EQ(statuses, 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(flags(), 0xFFFFFFFDu);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 0u);  // not kind 81
  running(true);
  // The frame is crossed while the motion still runs, so the camera and the sound are seen apart
  // from what the motion's end does.
  crossed = {212.0f};
  EXPECT_EQ(at(F, 1), (Log{{"camera", 2}, {"sound@33", 60}}));
  crossed = {};
  running(false);
  EXPECT_EQ(at(F, 1), (Log{{"create", 0}, {"flag", 0x20000}}));
  // Bit 0 is now cleared as well as bit 1, which step 0 had cleared (0xFFFFFFFD).
  EXPECT_EQ(flags(), 0xFFFFFFFCu);
  EXPECT_EQ(step(), 2u);
  expect_countdown(F, 2, {{"update", 0}}, {{"release", 0}});
  expect_fade(F, 3);
  // Kind 81: neither the camera nor the sound; +1945 with bit 0x20 only.
  kind(81);
  crossed = {212.0f};
  running(true);
  EXPECT_EQ(at(F, 1), Log{});
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  at(F, 0);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 0u);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  at(F, 0);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 1u);
}

TEST_F(CollapseActionsTest, Step99FinishesAfterTheMotion) {
  for (u32 f : std::vector<u32>{em::em75_action_collapse_a::address, em::em75_action_collapse_b::address,
                                em::em75_action_collapse_c::address, em::em75_action_collapse_airborne::address}) {
    // The four actions share the same checks, so the trace adds the action's address to a failure.
    SCOPED_TRACE(f);
    set_byte(GAME_ACTOR_GROUND, 3);
    set_byte(GAME_ACTOR_ACTION_SET, 5);
    set_byte(GAME_ACTOR_ACTION_NUMBER, 2);
    running(true);
    EXPECT_EQ(at(f, 99), Log{});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 3u);
    running(false);
    EXPECT_EQ(at(f, 99), Log{FINISH});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 5u);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 2u);
    // The motion has ended here too, yet a step number with no branch of its own does nothing.
    EXPECT_EQ(at(f, 98), Log{});
  }
}

TEST_F(CollapseActionsTest, CollapseBKeepsItsMarkUntilTheRelease) {
  const u32 F = em::em75_action_collapse_b::address;
  kind(81);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{motion(97), {"book", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 1u);
  // Wiped by hand, so the 5 found after the next call must have been written by step 1 itself and
  // not left over from step 0.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  running(true);
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(false);
  // Unlike collapses A and C, no flag 0x20000 is set here.
  EXPECT_EQ(at(F, 1), (Log{{"create", 0}}));
  EXPECT_EQ(flags(), 0xFFFFFFFCu);
  EXPECT_EQ(timer(), 2700);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  // +1520 is marked after the update call and cleared just before the release.
  expect_countdown(F, 2, {{"update", 0}}, {{"release", 0}});
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 0u);
  expect_fade(F, 3);
}

TEST_F(CollapseActionsTest, CollapseCHoldsAtFrame370) {
  const u32 F = em::em75_action_collapse_c::address;
  kind(81);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{motion(88), {"book", 0}}));
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 0u);  // no kind-81 test here
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  running(false);
  EXPECT_EQ(at(F, 1), Log{});  // the end is not what it waits for
  crossed = {370.0f};
  EXPECT_EQ(at(F, 1), (Log{{"create", 0}, {"flag", 0x20000}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 2700);
  // Both the lying step and the fade write the speed back to 0 on their own update, so the pose
  // stays held even if something else set it. A timer of 5 keeps either step from reaching its
  // end.
  for (u32 s : {2u, 3u}) {
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    timer(5);
    at(F, s);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.0f) << s;
  }
  // The loop overwrote the timer, and expect_countdown requires 2700 at its start.
  timer(2700);
  expect_countdown(F, 2, {{"update", 0}}, {{"release", 0}});
  expect_fade(F, 3);
}

TEST_F(CollapseActionsTest, AirborneCollapseFallsFirst) {
  const u32 F = em::em75_action_collapse_airborne::address;
  dirty_start();
  set_byte(GAME_ACTOR_GROUND, 0);
  // A rising speed of 10 must be replaced by -50, while the -70 tried further down is kept: the
  // start only lowers the speed to -50, and never slows a faster fall.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 10.0f);
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES, 7);
  psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8, 7);
  EXPECT_EQ(at(F, 0), Log{motion(77)});
  expect_started(2);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 0u);
  kind(81);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  at(F, 0);
  EXPECT_EQ(byte(EM75_MONSTER_KEEP_PIECES), 1u);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -70.0f);
  at(F, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -70.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 110.0f);  // 60, then 10: below the ground
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x1234}}));
  EXPECT_EQ(step(), 1u);
  // The second move gives 10, below the ground at 20, so this update also starts the landing
  // motion, clears the velocity and puts the height back to 20.
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x1234}, motion(78), {"clear", 0}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 20.0f);
  // Landing doesn't yet write 3; that comes when motion 78 has ended in step 2.
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 2u);
  // An odd value, so the 0 checked below must have been written by step 2.
  timer(77);
  running(false);
  EXPECT_EQ(at(F, 2), (Log{motion(68), {"book", 0}}));
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 3u);
  // All bits are set again, to show that this step clears bit 0 alone.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  EXPECT_EQ(at(F, 3), (Log{{"create", 0}}));
  EXPECT_EQ(flags(), 0xFFFFFFFEu);
  EXPECT_EQ(step(), 4u);
  expect_countdown(F, 4, {{"update", 0}}, {{"release", 0}});
  expect_fade(F, 5);
}

TEST_F(CollapseActionsTest, ReappearWaitsForTheRecordObject) {
  const u32 F = em::em75_action_reappear_wait::address;
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 3);
  // Area 3 reads the fourth float of the table, at 3 x 4 = 12 bytes.
  psp_store_float(AREA_HEIGHTS + 12, 345.0f);
  back = 0;
  EXPECT_EQ(at(F, 0), (Log{{"back", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_MODE), 2u);
  back = 1;
  // Reset so that the 0 checked below proves the mode 2 belongs to the waiting branch only.
  set_byte(GAME_ACTOR_MODE, 0);
  EXPECT_EQ(at(F, 0), (Log{{"back", 0}, request(2, 1, 0)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 345.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_MODE), 0u);
  EXPECT_EQ(step(), 0u);
  // Past step 0 the record object isn't even asked.
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(statuses, 0u);
}

class SceneCollapseTest : public CollapseActionsTest {
 protected:
  void SetUp() override {
    CollapseActionsTest::SetUp();
    logged(gt::actor_init_bytes_1206_1522::address, "init");
    logged(gt::actor_load_kind_params::address, "params");
    noted(gt::actor_gauge1_end::address, "gauge1");
    noted(gt::actor_clear_halfwords_1108_1220::address, "halfwords");
    // Checks that the effect point is handed over as a copy on the action's own stack. The
    // expected address fixes the frame's size and the slot at +16, so changing the frame layout
    // breaks this check.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 37u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(guest_regs.r[R_A2], GuestTest::STACK_TOP - 32 + 16);  // in the 32-byte frame
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4 * i), 10.0f + i);
      ++effects;
    });
    // Four different values, 10 to 13, so that a swapped or missing component shows.
    for (u32 i = 0; i < 4; ++i) psp_store_float(EM75_COLLAPSE_EFFECT_POINT + 4 * i, 10.0f + i);
  }
  u32 effects = 0;
};

TEST_F(SceneCollapseTest, QuietCollapse) {
  const u32 F = em::em75_action_collapse_quiet::address;
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{{"init", 1}, motion(38), {"params", 1}, {"gauge1", 0}, {"halfwords", 0}}));
  expect_started();
  running(true);
  EXPECT_EQ(at(F, 1), (Log{{"init", 1}}));
  running(false);
  EXPECT_EQ(at(F, 1), (Log{{"init", 1}, motion(34), {"book b", 0}}));
  EXPECT_EQ(timer(), 1800);
  allowed = 0;
  EXPECT_EQ(at(F, 2), (Log{{"init", 1}, {"check", 0}}));
  EXPECT_EQ(timer(), 1800);
  allowed = 1;
  // Skips to the last tick instead of running 1800 updates. No update or release call is expected,
  // unlike in the four collapses above.
  timer(1);
  EXPECT_EQ(at(F, 2), (Log{{"init", 1}, {"check", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  timer(1);
  EXPECT_EQ(at(F, 3), (Log{{"init", 1}, request(5, 4, 4)}));
  EXPECT_EQ(effects, 0u);
}

TEST_F(SceneCollapseTest, EffectsCollapseWithItsSoundsUntilTheFade) {
  const u32 F = em::em75_action_collapse_effects::address;
  dirty_start();
  // Step 0 must restart the counter and then tick once in the same call, so the 9 becomes 1 and
  // not 10.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 9);
  kind(75);
  EXPECT_EQ(at(F, 0), (Log{{"init", 0}, motion(97), {"params", 1}, {"gauge1", 0}, {"halfwords", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);  // left as it was
  EXPECT_EQ(flags(), 0xFFFFFFFDu);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(effects, 1u);
  running(false);
  EXPECT_EQ(at(F, 1), (Log{{"init", 0}, {"book b", 0}}));
  EXPECT_EQ(timer(), 1800);
  // Kind 75: sound 85 when the counter reaches 135 and 0 again.
  allowed = 0;
  u32 calls = 3;  // the step-0 call was the first
  std::vector<u32> sounds;
  for (; calls < 401; ++calls) {
    const Log l = at(F, 2);
    // The init and check calls make two entries, so a third means a sound.
    if (l.size() > 2) sounds.push_back(calls);
  }
  // The counter is one byte: call 256 wraps it to 0, which sounds again, and 256 + 135 = 391. Call
  // 270 is silent because the byte is then 14.
  EXPECT_EQ(sounds, (std::vector<u32>{135, 256, 391}));
  EXPECT_EQ(effects, 400u);  // one per call
  // Kind 81: two ticks per call, 87 at remainder 0 and 79 at 68.
  kind(81);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 0);
  Log first;
  for (u32 i = 1; i <= 68; ++i) {
    const Log l = at(F, 2);
    if (i == 34) { EXPECT_EQ(l, (Log{{"init", 0}, {"check", 0}, {"sound@37", 79}})); }
    // Each of the two ticks is tested by itself. Call 68 goes from 134 to 135 and then 136, so the
    // sound comes from its first tick; testing only the final value would miss it.
    if (i == 68) { EXPECT_EQ(l, (Log{{"init", 0}, {"check", 0}, {"sound@37", 87}})); }
  }
  kind(76);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 134);
  EXPECT_EQ(at(F, 2), (Log{{"init", 0}, {"check", 0}, {"sound@37", 87}}));
  // The call that enters the fade has no effects, nor has the fade.
  allowed = 1;
  timer(1);
  const u32 before = effects;
  // One tick short of a sound, so effects still running in this call would show both in the log
  // and in the counter, which must stay at 134.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 134);
  EXPECT_EQ(at(F, 2), (Log{{"init", 0}, {"check", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(F, 3), (Log{{"init", 0}}));
  EXPECT_EQ(effects, before);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 134u);
}

}  // namespace
