// The fade-out actions: the opening steps of each member, the hold while the progress record
// answers true, the fade of the opacity and the request for (5, 3), and step 99 of group 5.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Marker guest addresses, stored behind PLAY_STATE_PTR and CAMERA_PTR by SetUp. The fakes compare
// a0 with them, which proves that a handler loaded the pointer instead of passing the slot's own
// address.
constexpr u32 PLAY_STATE = 0x08CF0000;
constexpr u32 CAMERA = 0x08CA0000;

// Runs the fade handlers against fakes of the routines they call. The fakes append to one shared
// log, so comparing the whole log checks which calls were made, their arguments and their order.
// The remaining effects are read back from the actor's guest memory.
class FadeTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The third argument goes into the name and the motion number into the value, so
    // set_motion(82, 6) is logged as {"motion 6", 82}. The motion() helper below must build the
    // same text.
    fake_fn(gt::actor_set_motion::address, [this] { log.push_back({"motion " + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_A1]}); });
    logged(gt::actor_init_bytes_1206_1522::address, "init");
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"status", 0});
    });
    logged(gt::actor_load_kind_params::address, "kind row");
    noted(gt::actor_gauge1_end::address, "gauge1 end");
    noted(gt::actor_clear_halfwords_1108_1220::address, "clear halfwords");
    noted(gt::actor_create_linked_object::address, "link");
    noted(gt::actor_update_linked_object::address, "update link");
    noted(gt::actor_release_linked_object::address, "release link");
    noted(em::em40_action_finish_a::address, "finish");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    for (auto [a, what] : std::initializer_list<std::pair<u32, const char*>>{{eb::record_sequence_step::address, "sequence"},
                                                                             {eb::record_sequence_step_b::address, "sequence b"}}) {
      // The name is captured by value because the fake runs long after this loop has ended.
      fake_fn(a, [this, what] {
        EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
        EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
        log.push_back({what, 0});
      });
    }
    // Returns the test's answer without logging, so this query never shows up in the expected call
    // lists.
    fake_fn(eb::record_kind_mode_check::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      guest_regs.r[R_V0] = answer;
    });
    // The frame number arrives in f12 and is truncated to an integer for the log. The test chooses
    // the result through window.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = window;
    });
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // a2 points at three floats in guest memory. They are checked during the call, while the
    // handler's buffer still holds them.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 34u);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2]), 0.0f);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4), 10.0f);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 8), 140.0f);
      log.push_back({"spawn", 0});
    });
    logged(em::em40_joint_sound::address, "sound");
    // The low four bits start clear, so a handler that sets bit 0 leaves 0xFFFFFFF1 and one that
    // leaves the flags alone keeps 0xFFFFFFF0.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFF0);
  }
  // Bit 0 is what differs between a running layer and an ended one; the top bit is set in both.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Runs one call of a handler at a forced step and returns only that call's log. The step is
  // written before each run, so an advance made by the handler shows in step_byte() but does not
  // carry into the next at(). Timer, flags and other actor bytes do carry over.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  Call motion(u32 m, u32 blend = 0) { return {"motion " + std::to_string(blend), m}; }
  // By default the progress check answers true, so holds count down, and the animation window is
  // not reached.
  u32 answer = 1, window = 0;
};

// Both handlers share the hold and fade logic and differ in the step number and in the call that
// opens every run, passed here as pre.
TEST_F(FadeTest, HoldCountsOnlyOnTrueAnswersThenTheFade) {
  for (auto [address, hold, pre] : {std::tuple<u32, u32, Call>{em::em40_fade_out_38::address, 2, {"init", 1}},
                                    std::tuple<u32, u32, Call>{em::em40_drop_linked_fade_77::address, 4, {"status", 0}}}) {
    SCOPED_TRACE(hold);
    // With 2 on the timer, a false answer leaves 2, the first true answer gives 1, and the second
    // reaches 0, which advances the step and loads 150 for the fade.
    timer(2);
    answer = 0;
    at(address, hold);
    EXPECT_EQ(timer(), 2u);
    answer = 1;
    at(address, hold);
    EXPECT_EQ(timer(), 1u);
    std::vector<Call> got = at(address, hold);
    EXPECT_EQ(step_byte(), hold + 1);
    EXPECT_EQ(timer(), 150u);
    EXPECT_EQ(got.back().what, hold == 4 ? "release link" : "init");
    // The fade: 149/150 x 255 = 253 first, then down to 1, then the request while +1755 is set.
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 255);
    // The timer drops from 150 to 149 before the level is computed: 149 / 150 x 255 = 253.3,
    // stored as 253. Starting from 2 it gives 1 / 150 x 255 = 1.7, stored as 1.
    at(address, hold + 1);
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 253u);
    timer(2);
    at(address, hold + 1);
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 1u);
    // The timer runs out here. The level stays at 1 instead of being written as 0, and no action
    // is requested while the controlled byte is clear.
    EXPECT_EQ(at(address, hold + 1), (std::vector<Call>{pre}));
    EXPECT_EQ(byte(GAME_ACTOR_FADE_LEVEL), 1u);
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(address, hold + 1), (std::vector<Call>{pre, change(5, 3, 4)}));
    // This is -5 as a signed value. The request is still repeated and the timer stays put, so an
    // expired timer is not counted further down.
    timer(0xFFFFFFFB);
    EXPECT_EQ(at(address, hold + 1), (std::vector<Call>{pre, change(5, 3, 4)}));
    EXPECT_EQ(timer(), 0xFFFFFFFBu);
    // The next handler in the loop uses the same actor memory and expects no request at first.
    set_byte(GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(FadeTest, FadeOutNinetySevenOpensAndSounds) {
  // Nonzero seeds make the opening step's writes visible: the substep must end at 1 and the gauge
  // event at 0.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 9);
  set_byte(GAME_ACTOR_GAUGE_EVENT, 7);
  EXPECT_EQ(at(em::em40_fade_out_97::address, 0),
            (std::vector<Call>{{"init", 0}, motion(97), {"kind row", 1}, {"gauge1 end", 0}, {"clear halfwords", 0}, {"spawn", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFF0u);
  // Once the layer has ended, step 1 starts the sequence and loads 1800. That long timer also
  // keeps the step 2 calls below from finishing their hold.
  layer(false);
  EXPECT_EQ(at(em::em40_fade_out_97::address, 1), (std::vector<Call>{{"init", 0}, {"sequence b", 0}, {"spawn", 0}}));
  EXPECT_EQ(timer(), 1800u);
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 134);
  EXPECT_EQ(at(em::em40_fade_out_97::address, 2), (std::vector<Call>{{"init", 0}, {"spawn", 0}, {"sound", 87}}));
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 255);
  EXPECT_EQ(at(em::em40_fade_out_97::address, 2).back(), (Call{"sound", 87}));  // wraps to 0
  // The fade step neither spawns nor touches the substep counter, so 5 stays 5.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 5);
  EXPECT_EQ(at(em::em40_fade_out_97::address, 3), (std::vector<Call>{{"init", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 5u);
}

TEST_F(FadeTest, FadeOutThirtyEightOpens) {
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(em::em40_fade_out_38::address, 0),
            (std::vector<Call>{{"init", 1}, motion(38), {"kind row", 1}, {"gauge1 end", 0}, {"clear halfwords", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // While the layer runs, step 1 makes only its opening call; motion 34, the sequence and the 1800
  // timer wait for its end.
  layer(true);
  EXPECT_EQ(at(em::em40_fade_out_38::address, 1), (std::vector<Call>{{"init", 1}}));
  layer(false);
  EXPECT_EQ(at(em::em40_fade_out_38::address, 1), (std::vector<Call>{{"init", 1}, motion(34), {"sequence b", 0}}));
  EXPECT_EQ(timer(), 1800u);
}

TEST_F(FadeTest, LinkedFadesOpenHoldAndHandBack) {
  // Motion 68 with its camera request at frame 212.
  EXPECT_EQ(at(em::em40_linked_fade_68::address, 0), (std::vector<Call>{{"status", 0}, motion(68), {"sequence", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 3u);
  // The window is queried on both step 1 calls. The camera request depends on its result alone,
  // and the link on the layer having ended.
  layer(true);
  window = 1;
  EXPECT_EQ(at(em::em40_linked_fade_68::address, 1), (std::vector<Call>{{"status", 0}, {"window", 212}, {"camera", 2}}));
  layer(false);
  window = 0;
  EXPECT_EQ(at(em::em40_linked_fade_68::address, 1), (std::vector<Call>{{"status", 0}, {"window", 212}, {"link", 0}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFF0u);
  EXPECT_EQ(timer(), 1800u);
  // The linked object is updated even when the answer is false and the hold does not count.
  answer = 0;
  EXPECT_EQ(at(em::em40_linked_fade_68::address, 2), (std::vector<Call>{{"status", 0}, {"update link", 0}}));
  // Motion 97 keeps +1520 at 5 and clears it at the release.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(at(em::em40_linked_fade_97::address, 0), (std::vector<Call>{{"status", 0}, motion(97), {"sequence", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  // The leftover 3 must be replaced by 1800 when step 1 links the object; the layer is still ended
  // from above.
  timer(3);
  EXPECT_EQ(at(em::em40_linked_fade_97::address, 1), (std::vector<Call>{{"status", 0}, {"link", 0}}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(timer(), 1800u);
  answer = 1;
  // The last count of the hold updates the link once more before releasing it, in the same call.
  timer(1);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(at(em::em40_linked_fade_97::address, 2), (std::vector<Call>{{"status", 0}, {"update link", 0}, {"release link", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 0u);
  // Step 99.
  set_action(5, 1);
  // Step 99 waits for the layer to end, then clears the ground mode, records group 5 and subaction
  // 1 as the last action, and finishes.
  layer(true);
  EXPECT_EQ(at(em::em40_linked_fade_97::address, 99), (std::vector<Call>{{"status", 0}}));
  layer(false);
  set_byte(GAME_ACTOR_GROUND, 3);
  EXPECT_EQ(at(em::em40_linked_fade_97::address, 99), (std::vector<Call>{{"status", 0}, {"finish", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 5u);
  EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 1u);
}

TEST_F(FadeTest, DropFallsLandsAndLinks) {
  // Stands in for the physics: each call lowers the actor by 60. It also checks s0, which the
  // routine receives as a register input besides a0 and a1.
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
    EXPECT_EQ(guest_regs.r[R_S0], ACTOR + 1936);
    log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) - 60.0f);
  });
  // Replaces the fake from SetUp to check the animator address as well.
  fake_fn(eb::animation_frame_window_test::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
    log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
    guest_regs.r[R_V0] = window;
  });
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 10.0f);
  // The outer two angles must be cleared by the opening step. The middle one is filled from the
  // yaw in step 1, which the move log shows as 0x777.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4 * i, 0x5555);
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 0), (std::vector<Call>{{"status", 0}, motion(77)}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x777);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  // From 200, the first fall reaches 140, still above the ground at 100. The second reaches 80, so
  // the actor is put back at 100, changes to motion 78 and has its velocity cleared.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 200.0f);
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 1), (std::vector<Call>{{"status", 0}, {"move", 0x777}}));
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 1),
            (std::vector<Call>{{"status", 0}, {"move", 0x777}, motion(78), {"clear", 0}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 2), (std::vector<Call>{{"status", 0}, {"window", 60}}));
  window = 1;
  // A stale 7 shows that leaving step 2 resets the timer to 0.
  timer(7);
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 2),
            (std::vector<Call>{{"status", 0}, {"window", 60}, motion(82, 6), {"sequence", 0}}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(step_byte(), 3u);
  // Unlike the two linked fades above, linking here also sets bit 0 of the collision flags. Step
  // 4, entered with 1800, is the hold covered by the first test.
  layer(false);
  EXPECT_EQ(at(em::em40_drop_linked_fade_77::address, 3), (std::vector<Call>{{"status", 0}, {"link", 0}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFF1u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(step_byte(), 4u);
}

}  // namespace
