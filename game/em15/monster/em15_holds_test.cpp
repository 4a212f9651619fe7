// The em15 terminal holds: the prologues, the final motions and the record tally, the settle
// with the linked object, the hold counted only while the record allows it, the fade levels and
// the request, the return to idle of the group-5 members and the emitting member's extras.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Guest addresses put behind the two global pointers, so a logged tally must carry PLAY and a
// logged camera call must carry CAMERA.
constexpr u32 PLAY = 0x08A70000, CAMERA = 0x08A50000;
using Names = std::vector<std::string>;

class Em15HoldsTest : public Em15ActionFixture {
 protected:
  // The motion frames for which the faked window test answers yes. The match is exact on the float
  // in f12, so a test must insert the very value the action asks about, such as 212.0f.
  std::set<f32> crossed;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The number after a name is how many argument registers its log entry keeps: "tally" with 2
    // is later compared as {PLAY, ACTOR}.
    note(gt::actor_set_motion::address, "motion", 4);
    note(gt::actor_set_status::address, "status", 3);
    note(gt::actor_create_linked_object::address, "create", 1);
    note(gt::actor_update_linked_object::address, "update", 1);
    note(gt::actor_release_linked_object::address, "release", 1);
    note(ge::record_sequence_step::address, "tally", 2);
    note(ge::record_sequence_step_b::address, "tally_b", 2);
    note(ge::record_kind_mode_check::address, "check", 2);
    note(ge::camera_shake_from_actor::address, "camera", 3);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(gt::actor_move_and_accelerate::address, "move_accelerate", 2);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_init_bytes_1206_1522::address, "init_bytes", 2);
    note(gt::actor_load_kind_params::address, "kind", 2);
    note(gt::actor_clear_halfwords_1108_1220::address, "clear_halfwords", 1);
    note(gt::actor_gauge1_end::address, "gauge1_end", 1);
    note(gt::behaviour_call_by_state_phase::address, "emit", 2);
    note(gt::actor_joint_sound::address, "sound", 4);
    // The answer depends on the frame in f12, so this call gets a fake of its own. The log entry
    // leaves the frame out; a wrong frame shows up as a missing follow-up call instead.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log.push_back({"window", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    // By default the record allows the count; hold() turns this off for one frame and then puts it
    // back.
    answer["check"] = 1;
  }
  // The expected first call of a linked hold's step.
  static Call status() { return {"status", {ACTOR, 0, 0}}; }
  // The hold from a count of 2: one frame, then the hand-over to the fade.
  void hold(u32 fn, u32 s, const Names& frame, const Names& last) {
    // Three frames from a count of 2: refused, it stays 2; allowed, it drops to 1; allowed again,
    // it reaches 0 and the step moves on. The step is passed to each run, so the same frame can be
    // repeated.
    set_timer(2);
    answer["check"] = 0;
    run(fn, s);
    EXPECT_EQ(timer(), 2u);  // no count while the record says no
    answer["check"] = 1;
    run(fn, s);
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(names(), frame);
    run(fn, s);
    EXPECT_EQ(step(), s + 1);
    // The hand-over reloads the timer with 150, the same number the fade divides by, so the fade
    // begins at nearly full level.
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(names(), last);
  }
  // The fade from 150: levels down to 1, then the request while controlled.
  void fade(u32 fn, u32 s, const Names& prefix) {
    set_timer(150);
    run(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 253u);  // 149 / 150 x 255
    // A count of 2 drops to 1, and 1 / 150 x 255 is 1.7. The expected level of 1 shows that the
    // fraction is cut off, not rounded.
    set_timer(2);
    run(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    // Without control the count still runs out, but no request may appear in the log.
    controlled(false);
    run(fn, s);
    EXPECT_EQ(timer(), 0u);
    run(fn, s);
    EXPECT_EQ(timer(), 0u);  // a count at 0 stays there
    // The level keeps its last value of 1 at a count of 0; computing it from 0 would have given 0.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    EXPECT_EQ(names(), prefix);
    // Control gained after the count has run out is enough: the next frame adds the request behind
    // the usual calls.
    controlled(true);
    run(fn, s);
    Names with = prefix;
    with.push_back("request");
    EXPECT_EQ(names(), with);
    EXPECT_EQ(log.back(), request(5, 3, 4));
  }
};

TEST_F(Em15HoldsTest, HoldLinkedA) {
  const u32 fn = em::em15_action_hold_linked_a::address;
  // Two bits are set so that their separate removal can be seen: step 0 leaves 1, and the end of
  // the motion in step 1 leaves 0.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(fn, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(log, (std::vector<Call>{status(), motion(68), {"tally", {PLAY, ACTOR}}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  // With the motion still playing and frame 212 crossed, step 1 makes the camera call and does not
  // advance.
  running(true, 0);
  crossed = {212.0f};
  run(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{status(), {"window", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}, {"camera", {CAMERA, 2, ACTOR}}}));
  // Once the motion has ended, the window is still asked first, and then the linked object is
  // created and the long count of 1800 is loaded.
  running(false, 0);
  crossed = {};
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(names(), (Names{"status", "window", "create"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  hold(fn, 2, {"status", "update", "check"}, {"status", "update", "check", "release"});
  fade(fn, 3, {"status"});
  // Step 99 goes back to idle once the motion has ended.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 5);
  // The action set of 5 stored above must turn up in the last-group byte after the return to idle,
  // while the ground byte goes from 3 to 0.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 3);
  running(true, 0);
  run(fn, 99);
  EXPECT_EQ(names(), Names{"status"});
  running(false, 0);
  run(fn, 99);
  EXPECT_EQ(names(), (Names{"status", "idle"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 5u);
  // A step number that has no work of its own still makes the status call and nothing else.
  run(fn, 50);
  EXPECT_EQ(names(), Names{"status"});
}

TEST_F(Em15HoldsTest, HoldLinkedB) {
  const u32 fn = em::em15_action_hold_linked_b::address;
  // Cleared first, so the 5 expected below can only come from step 0.
  psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 0);
  run(fn, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(log, (std::vector<Call>{status(), motion(97), {"tally", {PLAY, ACTOR}}}));
  running(true, 0);
  // This variant asks for no window in step 1, so a playing motion leaves just the status call.
  run(fn, 1);
  EXPECT_EQ(names(), Names{"status"});
  running(false, 0);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(names(), (Names{"status", "create"}));
  // The mark is written again after the linked object's update, which may have changed it.
  fake_fn(gt::actor_update_linked_object::address, [this] {
    log.push_back({"update", {reg(R_A0)}});
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  });
  // The refused record keeps this frame from ending the hold, which leaves the mark as the one
  // thing under test: the fake clears it, and 5 must be back afterwards.
  set_timer(9);
  answer["check"] = 0;
  run(fn, 2);
  answer["check"] = 1;
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  hold(fn, 2, {"status", "update", "check"}, {"status", "update", "check", "release"});
  // The hand-over frame leaves the mark at 0, unlike the counting frames before it.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 0u);
  fade(fn, 3, {"status"});
}

TEST_F(Em15HoldsTest, FallHoldLinked) {
  const u32 fn = em::em15_action_fall_hold_linked::address;
  // The lift is brought down to -50 when it is higher and left alone when it is already lower: 0
  // becomes -50, -80 stays -80.
  for (const auto& [before, after] : {std::pair<f32, f32>{0.0f, -50.0f}, {-80.0f, -80.0f}}) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, before);
    // Both fields are set again on each pass because step 0 changes them, to 1 and to 5.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 0);
    run(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), after);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(log, (std::vector<Call>{status(), motion(77), {"clear_tilt", {ACTOR}}}));
  }
  // At height 5 over ground 0 the actor is still in the air, so step 1 moves it and stays.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"status", "move_accelerate"}));
  // Ground at 8 is now above the actor's 5. The height must be set to exactly 8, and the landing
  // motion starts before the velocity is cleared.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 8.0f);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 8.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(names(), (Names{"status", "move_accelerate", "motion", "clear_velocity"}));
  crossed = {60.0f};
  // A leftover count of 9 makes it visible that step 2 writes 0 itself.
  set_timer(9);
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(names(), (Names{"status", "window", "motion", "tally"}));
  running(false, 0);
  run(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 1800u);
  // The fall and the landing take two more steps than the other holds have, so the hold is step 4
  // and the fade step 5.
  hold(fn, 4, {"status", "update", "check"}, {"status", "update", "check", "release"});
  fade(fn, 5, {"status"});
}

TEST_F(Em15HoldsTest, HoldEmit) {
  const u32 fn = em::em15_action_hold_emit::address;
  std::vector<f32> emitted;  // the vector and the size each emit is handed
  // This fake replaces the plain log entry because a2 is a pointer: the three floats have to be
  // read from guest memory during the call. Later runs append to the same vector, so it is
  // compared right after the first.
  fake_fn(gt::behaviour_call_by_state_phase::address, [this, &emitted] {
    log.push_back({"emit", {reg(R_A0), reg(R_A1)}});
    for (u32 i = 0; i < 3; ++i) emitted.push_back(psp_load_float(reg(R_A2) + 4 * i));
    emitted.push_back(guest_regs.f[12]);
  });
  // A stale 77 must end as 1: step 0 resets the counter and then counts its own frame.
  psp_store_u16(ACTOR + EM15_MONSTER_HOLD_COUNTER, 77);
  run(fn, 0);
  EXPECT_EQ(names(), (Names{"init_bytes", "motion", "kind", "clear_halfwords", "emit"}));
  EXPECT_EQ(log[0], (Call{"init_bytes", {ACTOR, 0}}));
  EXPECT_EQ(log.back(), (Call{"emit", {ACTOR, 34}}));
  EXPECT_EQ(emitted, (std::vector<f32>{0.0f, 10.0f, 140.0f, 1.6f}));
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_HOLD_COUNTER), 1u);
  // The first run counts to 134 and stays silent; the second reaches 135 and plays the sound.
  psp_store_u16(ACTOR + EM15_MONSTER_HOLD_COUNTER, 133);
  running(true, 0);
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"init_bytes", "emit"}));
  run(fn, 1);  // the 135th frame: the sound
  EXPECT_EQ(log.back(), (Call{"sound", {ACTOR, 89, 35, 0}}));
  running(false, 0);
  // The linked holds clear this bit when the motion ends; here it must survive.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 1);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(names(), (Names{"init_bytes", "tally_b", "emit"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);  // no linked object
  hold(fn, 2, {"init_bytes", "check", "emit"}, {"init_bytes", "check"});  // no extras from step 3 on
  fade(fn, 3, {"init_bytes"});
  // Step 99 has no return to idle in this action, in contrast to HoldLinkedA.
  run(fn, 99);
  EXPECT_EQ(names(), Names{"init_bytes"});
}

TEST_F(Em15HoldsTest, HoldPlain) {
  const u32 fn = em::em15_action_hold_plain::address;
  run(fn, 0);
  // The second argument of init_bytes is 1 here and 0 in HoldEmit, and the log has no emit call.
  EXPECT_EQ(log, (std::vector<Call>{{"init_bytes", {ACTOR, 1}}, motion(38), {"kind", {ACTOR, 1}},
                                    {"gauge1_end", {ACTOR}}, {"clear_halfwords", {ACTOR}}}));
  // The end of the first motion starts motion 34, tallies through the second routine and loads the
  // 1800 count in a single frame.
  running(false, 0);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"init_bytes", {ACTOR, 1}}, motion(34), {"tally_b", {PLAY, ACTOR}}}));
  EXPECT_EQ(timer(), 1800u);
  hold(fn, 2, {"init_bytes", "check"}, {"init_bytes", "check"});
  fade(fn, 3, {"init_bytes"});
  run(fn, 99);
  EXPECT_EQ(names(), Names{"init_bytes"});
}

}  // namespace
