// The em14 fade-outs: their closing motions, the end wait with the linked object, the linked
// countdown that stands still while the record says no, the 150-frame fade and the request of
// action 5/3 while the controlled byte is set; the drop's step table and its fall.
#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The handlers load this from PLAY_STATE_PTR and hand it on in a0 without reading through it, so a
// plain address is enough for the hooks to compare.
constexpr u32 STATUS = 0x08C70000;

// The hooks put a named entry in the log for a callee, and an entry of the same name in answers
// sets what that callee returns. Logs are compared in order, so swapping two calls in a handler
// fails a test.
class Em14FadeOutsTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, STATUS);
    logged(gt::actor_set_status::address, [](std::ostream& s) { s << "status " << r(R_A1) << "," << r(R_A2); });
    logged(gt::actor_create_linked_object::address, [](std::ostream& s) { s << "link"; });
    logged(gt::actor_update_linked_object::address, [](std::ostream& s) { s << "update link"; });
    logged(gt::actor_release_linked_object::address, [](std::ostream& s) { s << "unlink"; });
    logged(gt::actor_init_bytes_1206_1522::address, [](std::ostream& s) { s << "init " << r(R_A1); });
    logged(gt::actor_gauge1_end::address, [](std::ostream& s) { s << "gauge end"; });
    logged(gt::actor_clear_halfwords_1108_1220::address, [](std::ostream& s) { s << "clear 1108"; });
    logged(gt::actor_load_kind_params::address, [](std::ostream& s) { s << "params " << r(R_A1); });
    logged(em::em14_motion_1096_1098_test::address, [](std::ostream& s) { s << "1096?"; });
    // The drop builds this argument from s0, the monster plus EM14_MONSTER_OWN_BLOCK, and takes
    // that offset off the field again, so the sum must come back to the monster plus the field.
    logged(gt::actor_move_and_accelerate::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      s << "move";
    });
    for (auto [f, name] : {std::pair{u32{eb::record_sequence_step::address}, "sequence"},
                           std::pair{u32{eb::record_sequence_step_b::address}, "sequence b"},
                           std::pair{u32{eb::record_kind_mode_check::address}, "allowed?"}}) {
      const std::string n = name;
      logged(f, [n](std::ostream& s) {
        EXPECT_EQ(r(R_A0), STATUS);
        EXPECT_EQ(r(R_A1), MONSTER);
        s << n;
      }, false);
    }
    // The drop jumps through the word at EM14_FADE_DROP_STEPS + 4 x step, so the entries must
    // stand in step order before it runs: step 2 loads the word at +8, 0x09d25ce0.
    const u32 drop[] = {0x09d25c18, 0x09d25c80, 0x09d25ce0, 0x09d25d40, 0x09d25d84, 0x09d25dd8};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM14_FADE_DROP_STEPS + 4 * i, drop[i]);
  }
  // Writing the timer directly lets a test go to the last frames of a wait without running 1800 or
  // 2400 of them.
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  static u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  static u32 opacity() { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
  static u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }

  // From the end wait (step S) on: the linked object, its countdown and the fade. PRE is what
  // every call does first.
  // WAIT_EXTRA is what the end-wait step does before its wait.
  void linked_phases(u32 f, u32 s, const Log& pre, const Log& wait_extra = {}) {
    auto with = [&pre](Log l) {
      Log all = pre;
      all.insert(all.end(), l.begin(), l.end());
      return all;
    };
    set_step(s);
    // Bits 0, 1 and 6 are set; the end wait may clear bit 0 alone, which leaves 0x42.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), with(wait_extra));
    layer_flags(0, 0);
    Log linked = wait_extra;
    linked.push_back("link");
    EXPECT_EQ(run(f), with(linked));
    // Still the full 1800: a call runs one step, so the countdown first drops on a later call that
    // the record allows.
    EXPECT_EQ(timer(), 1800u);
    EXPECT_EQ(flags(), 0x42u);
    EXPECT_EQ(step(), s + 1);
    // The countdown stands still while the record says no.
    EXPECT_EQ(run(f), with({"update link", "allowed?"}));
    EXPECT_EQ(timer(), 1800u);
    answers["allowed?"] = 1;
    EXPECT_EQ(run(f), with({"update link", "allowed?"}));
    EXPECT_EQ(timer(), 1799u);
    // From 1 the countdown runs out in this call, which raises the step, loads the fade's 150 and
    // releases the object.
    countdown(1);
    EXPECT_EQ(run(f), with({"update link", "allowed?", "unlink"}));
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(step(), s + 2);
    // The fade: 149 frames of opacity, then the request while controlled.
    EXPECT_EQ(run(f), with({}));
    // The timer is lowered before the level is worked out, so the first fade frame uses 149:
    // 253.3, truncated to 253.
    EXPECT_EQ(opacity(), 253u);  // 149 / 150 x 255
    countdown(76);
    EXPECT_EQ(run(f), with({}));
    // Truncation shows here, as rounding 127.5 would give 128.
    EXPECT_EQ(opacity(), 127u);  // 75 / 150 x 255 = 127.5
    countdown(2);
    EXPECT_EQ(run(f), with({}));
    EXPECT_EQ(opacity(), 1u);
    // The timer goes from 1 to 0 and fade_step returns before it stores a level, so the opacity
    // stays at 1 and does not reach 0. With the controlled byte clear no request follows.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(run(f), with({}));
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(opacity(), 1u);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f), with({"request 5/3 4"}));
    EXPECT_EQ(timer(), 0u);  // 0 is not lowered
    // As a signed word this is -16. An unsigned test would take it for a large count, lower it and
    // hold back the request.
    countdown(0xFFFFFFF0u);  // below 0 is not lowered
    EXPECT_EQ(run(f), with({"request 5/3 4"}));
    EXPECT_EQ(timer(), 0xFFFFFFF0u);
    answers.clear();
  }
};

TEST_F(Em14FadeOutsTest, FadeOutAClosesWithMotion68) {
  const u32 f = em::em14_fade_out_a::address;
  const Log pre{"status 0,0"};
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  // The number after @ is the step at the time of the call: 1 here, because the step is raised
  // before the motion is set.
  EXPECT_EQ(run(f), (Log{"status 0,0", "motion 68 @1", "sequence"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(flags(), 0x41u);
  EXPECT_EQ(ground(), 3u);
  // Step 1: the camera event at frame 212 and the end wait, independently.
  layer_flags(0, 1);
  EXPECT_EQ(run(f), (Log{"status 0,0", "window 212"}));
  answers["window 212"] = 1;
  EXPECT_EQ(run(f), (Log{"status 0,0", "window 212", "camera 2"}));
  layer_flags(0, 0);
  // Both happen in one call: the end wait does not depend on the camera event, and the event does
  // not hold it back.
  EXPECT_EQ(run(f), (Log{"status 0,0", "window 212", "camera 2", "link"}));
  answers.clear();
  linked_phases(f, 1, pre, {"window 212"});
}

TEST_F(Em14FadeOutsTest, FadeOutAStep99ReturnsToAction0_1) {
  const u32 f = em::em14_fade_out_a::address;
  set_step(99);
  // The pair 5/0 is what note_pair must copy to the last group and subaction after action 0/1 is
  // entered.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 0);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"status 0,0"});
  layer_flags(0, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  EXPECT_EQ(run(f), (Log{"status 0,0", "end 0/1 @99"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 0u);
  // Step 50 matches no branch, so even with layer 0 run out just the opening status call is made.
  set_step(50);
  EXPECT_EQ(run(f), Log{"status 0,0"});
}

TEST_F(Em14FadeOutsTest, FadeOutBByTheMotionPlaying) {
  const u32 f = em::em14_fade_out_b::address;
  // Motion 105 started; the state follows the gate; motion 97 at its end.
  set_step(0);
  // Any id but 1105 makes step 0 start motion 105; the 1096-1098 test is answered by its hook, not
  // by this id.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1100);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(f), (Log{"status 0,0", "1096?", "motion 105 @1"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(ground(), 4u);
  EXPECT_EQ(flags(), 0x41u);
  layer_flags(0, 1);
  // A gate byte of 0 counts as open and gives state 3; 1 gives state 4.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(run(f), Log{"status 0,0"});
  EXPECT_EQ(ground(), 3u);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  EXPECT_EQ(run(f), Log{"status 0,0"});
  EXPECT_EQ(ground(), 4u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"status 0,0", "sequence", "motion 97 @2"}));
  // The gate byte is still 1, so the step first sets state 4 and then overwrites it with 3 when
  // the motion has ended.
  EXPECT_EQ(ground(), 3u);
  // 105 already playing: kept.
  set_step(0);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1105);
  EXPECT_EQ(run(f), (Log{"status 0,0", "1096?"}));
  EXPECT_EQ(step(), 1u);
  // From a 1096-1098 motion: motion 97 at once, on to step 2.
  set_step(0);
  answers["1096?"] = 1;
  // The step is raised twice before the motion is set, hence @2: step 1, the wait for motion 105,
  // is passed over.
  EXPECT_EQ(run(f), (Log{"status 0,0", "1096?", "sequence", "motion 97 @2"}));
  EXPECT_EQ(ground(), 3u);
  answers.clear();
  linked_phases(f, 2, {"status 0,0"});
}

TEST_F(Em14FadeOutsTest, FadeOutDropFallsThenFades) {
  const u32 f = em::em14_fade_out_drop::address;
  // The drop holds the monster in s1, as its s0 points at the em14 block; the other fade-outs hold
  // it in s0.
  monster_reg = R_S1;
  const Log pre{"status 0,0"};
  // A lift of -80 is already below -50 and is kept, while -30 is brought down to -50.
  for (f32 v : {-80.0f, -30.0f}) {
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v);
    psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES, 7);
    // The middle word must keep its 7, since step 0 clears the words at +0 and +8 and leaves this
    // one.
    psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 4, 7);
    psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8, 7);
    EXPECT_EQ(run(f), (Log{"status 0,0", "motion 77 @1"}));
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), v < -50.0f ? v : -50.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 4), 7u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  }
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 20.5f);
  EXPECT_EQ(run(f), (Log{"status 0,0", "move"}));
  // At 20.5 the monster is above the floor at 20 and goes on falling; at 19 it has passed it, so
  // the height is put back to 20 before the motion changes.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 19.0f);
  EXPECT_EQ(run(f), (Log{"status 0,0", "move", "motion 78 @2", "stop"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 20.0f);
  EXPECT_EQ(ground(), 0u);
  // A timer other than 0 shows that step 2 itself clears it when motion 82 starts.
  countdown(44);
  EXPECT_EQ(run(f), (Log{"status 0,0", "window 60"}));
  answers["window 60"] = 1;
  EXPECT_EQ(run(f), (Log{"status 0,0", "window 60", "motion 82 6,0 @3", "sequence"}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(ground(), 3u);
  answers.clear();
  linked_phases(f, 3, pre);
  // Steps from 6 on leave at once.
  set_step(6);
  EXPECT_EQ(run(f), pre);
  set_step(200);
  EXPECT_EQ(run(f), pre);
}

TEST_F(Em14FadeOutsTest, FadeOutUnlinkedCountsWithoutALink) {
  const u32 f = em::em14_fade_out_unlinked::address;
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  // State 3 beforehand proves that step 0 writes 0.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  EXPECT_EQ(run(f), (Log{"init 1", "sequence b", "gauge end", "clear 1108", "motion 38 @1", "params 1"}));
  EXPECT_EQ(timer(), 2400u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(flags(), 0x41u);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"init 1"});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"init 1", "motion 34 @2"}));
  // There is no linked object to update here, so the record check stands alone, and a refusal
  // leaves the 2400 untouched.
  EXPECT_EQ(run(f), (Log{"init 1", "allowed?"}));
  EXPECT_EQ(timer(), 2400u);
  answers["allowed?"] = 1;
  EXPECT_EQ(run(f), (Log{"init 1", "allowed?"}));
  EXPECT_EQ(timer(), 2399u);
  countdown(1);
  EXPECT_EQ(run(f), (Log{"init 1", "allowed?"}));
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(step(), 3u);
  // Lowering 1 to 0 and asking for the action happen in the same call.
  countdown(1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(f), (Log{"init 1", "request 5/3 4"}));
  // Step 4 is past the fade and matches no branch, but the init call still runs because it comes
  // before the step is looked at.
  set_step(4);
  EXPECT_EQ(run(f), Log{"init 1"});
}

}  // namespace
