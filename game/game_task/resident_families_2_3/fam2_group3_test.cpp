/*
 * Runs the handlers of action group 3 one frame at a time on an actor laid out in guest memory,
 * with their callees replaced by logging fakes. A test sets actor fields by byte offset, runs a
 * frame through step(), then checks the ordered call log, the argument registers and the fields
 * the handler wrote. Guest memory persists between frames of a test, so later expectations often
 * rest on values left earlier, while step() forces the step byte and empties the log. The frame
 * tests, the approach result and the yaw come from fixture members, so a test decides when an
 * animation event happens without playing a motion.
 */
#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

// The tests touch actor fields up to offset 1992, so the vtable sits 0x10000 higher, where no
// field write can reach it.
constexpr u32 ACTOR = 0x08C00000;
// Nothing is stored at this address: the spawn call is faked, so the tests only need the value to
// arrive in a0.
constexpr u32 MANAGER = 0x08B60000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  // The member order must match the braced initialiser in log(), which is why a3 comes after f12
  // there too.
  u32 fn, a0, a1, a2;
  f32 f12;
  u32 a3;
};

class Family2Group3Test : public TaskCoreTest {
 protected:
  // Result of the faked animation_frame_window_test, which gates the one-shot events at frames 34
  // and 126.
  u32 crossed = 0;
  // Result of the faked animation_frame_reached_test, which gates the work from frame 96 on. It is
  // separate from crossed so that a test can raise one without the other.
  u32 reached = 0;
  u32 answer = 0;  // the approach step and yaw_between_points

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The handlers load the task object manager through this global before they spawn, so it must
    // be filled before any frame that spawns.
    psp_store_u32(0x09C18FD0, MANAGER);
    // Word 0 of the actor points to its vtable, and the handlers load the action setter from
    // offset 136 of that table. Both links are needed for a (group, action, mode) request to end
    // in the logged SETTER.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    // These fakes only record the call. The entry functions and the setter therefore leave the
    // actor as it is, and a handler's own last write to the step byte stays visible after it has
    // handed over.
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::fam2_enter_action_0_1::address, gt::actor_move_and_accelerate::address,
             gt::actor_joint_sound::address, gt::joint_trail_emitter_spawn::address,
             gt::actor_set_motion::address, gt::fam2_start_move_curves::address, gt::fam2_step_move_curves::address,
             gt::fam2_enter_action_2_3::address, ge::actor_clear_velocity_acceleration::address,
             ge::actor_step_velocity_acceleration::address, gt::spawn_task_object_14::address}) {
      fake_logged(fn);
    }
    for (const u32 fn : {u32{gt::actor_approach_step::address}, u32{gt::yaw_between_points::address}}) {
      // The member is read when the fake is called, not when it is installed, so a test can change
      // answer between frames.
      fake_logged(fn, "", [this, fn] {
        reg(R_V0) = answer;
      });
    }
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      reg(R_V0) = reached;
    });
    fake_logged(ge::animation_frame_window_test::address, "", [this] {
      reg(R_V0) = crossed;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    // The first float argument in the entry is f12, the register in which the handlers pass the
    // frame number.
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.f[0], c.a[3]});
    return out;
  }
  // Runs one frame of fn with the step byte set to s. To follow a handler's own transitions, pass
  // back the byte it left at offset 469, as the circle test does.
  void step(u32 fn, u32 s) {
    call_log.clear();
    // Clears the word where the handlers save ra, so that a return address found there afterwards
    // was written by this run.
    psp_store_u32(STACK_TOP - 4, 0);
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    // A recognisable a1 for handlers that take only the actor. The side turn does read it: the low
    // byte 0x55 is not zero, so through step() it always turns down.
    reg(R_A1) = 0x5555;
    run(fn);
    // Each frame must give back exactly the stack it opened, whichever path it took.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) f.push_back(c.fn);
    return f;
  }
  f32 f(u32 o) const { return psp_load_float(ACTOR + o); }
  // Sets the actor's Y and the ground height below it, the two inputs of the altitude rules.
  void height(f32 y, f32 floor) {
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 716, floor);
  }
};

TEST_F(Family2Group3Test, SwitchCallsTheCasesHandlerWithItsDirection) {
  const u32 handlers[10] = {gt::fam2_curve_flight_motion10::address, gt::fam2_advance_and_spawn_a::address,
                            gt::fam2_take_off_and_land_g3::address,  gt::fam2_turn_to_target_motion9::address,
                            gt::fam2_advance_and_spawn_b::address,   gt::fam2_circle_flight::address,
                            gt::fam2_play_motion_11::address,        gt::fam2_back_off_choose_side::address,
                            gt::fam2_side_turn::address,             gt::fam2_side_turn::address};
  const u32 a1[10] = {FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, FAM2_GROUP3_GROUP3_CASES, 0, 1};
  for (const u32 h : handlers) fake_logged(h);
  // The table is filled in reverse, so a switch that ignored it and used the action number
  // directly would reach the wrong handler. Case entries lie 16 bytes apart: action 0 gets
  // 0x09b1214c + 144 = 0x09b121dc, the last case.
  for (u32 a = 0; a < 10; ++a) psp_store_u32(FAM2_GROUP3_GROUP3_CASES + 4 * a, 0x09b1214c + 16 * (9 - a));
  // Slot 10 lies just past the ten actions and holds a valid case entry, so a missing range check
  // would show up as a logged call for action 10.
  psp_store_u32(FAM2_GROUP3_GROUP3_CASES + 40, 0x09b1214c);
  for (u32 action = 0; action < 12; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    step(gt::fam2_group3_run_action::address, 0);
    if (action >= 10) {
      EXPECT_TRUE(log().empty());
      continue;
    }
    // This part's own handlers run for real: their first frame shows them.
    const u32 c = 9 - action;
    // The first logged call for each case, indexed by case and not by action. The side turn shows
    // its velocity step because its step 0 runs on into the work of step 1 in the same frame.
    const u32 first[10] = {gt::actor_set_motion::address, gt::actor_set_motion::address, handlers[2],
                           gt::actor_set_motion::address, gt::actor_set_motion::address,
                           ge::actor_clear_velocity_acceleration::address, ge::actor_clear_velocity_acceleration::address,
                           gt::actor_set_motion::address, ge::actor_step_velocity_acceleration::address,
                           ge::actor_step_velocity_acceleration::address};
    // Zero means that a1 is not checked. Case 2 still sees the table's address, because the switch
    // leaves it in a1 when it calls the handler.
    const u32 first_a1[10] = {10, 11, FAM2_GROUP3_GROUP3_CASES, 9, 11, 0, 0, 30, 0, 0};
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log()[0].fn, first[c]);
    EXPECT_EQ(log()[0].a0, ACTOR);
    if (first_a1[c] != 0) {
      EXPECT_EQ(log()[0].a1, first_a1[c]);
    }
    (void)a1;
  }
}

TEST_F(Family2Group3Test, CurveFlightEndsWithItsMotion) {
  step(gt::fam2_curve_flight_motion10::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::fam2_start_move_curves::address}));
  EXPECT_EQ(log()[0].a1, 10u);
  EXPECT_EQ(log()[1].a1, 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  struct Row {
    f32 y, after;
    u16 layer;
    bool ends;
  };
  // With the floor at 10 the band ends at 1010: exactly 1010 stays, while 1011 sinks by 20 to 991.
  // The layer value 0xFFFE has bit 0 clear and so counts as ended, which shows that the other bits
  // are ignored.
  const Row rows[] = {{5.0f, 10.0f, 1, false}, {10.0f, 10.0f, 1, false}, {1010.0f, 1010.0f, 0, true},
                      {1011.0f, 991.0f, 0xFFFE, true}};
  for (const Row& r : rows) {
    height(r.y, 10.0f);
    psp_store_u16(ACTOR + 188, r.layer);
    step(gt::fam2_curve_flight_motion10::address, 1);
    EXPECT_EQ(f(516), r.after);
    const std::vector<u32> expected =
        r.ends ? std::vector<u32>{gt::fam2_step_move_curves::address, gt::fam2_enter_action_2_3::address}
               : std::vector<u32>{gt::fam2_step_move_curves::address};
    EXPECT_EQ(fns(), expected);
    // The step byte stays 1 even when the motion ends, since this handler leaves the change of
    // action to fam2_enter_action_2_3.
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  }
  step(gt::fam2_curve_flight_motion10::address, 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(Family2Group3Test, ForwardFlightsSpawnByKindAndSizeAtFrame34) {
  for (const auto& [fn, second] : {std::pair<u32, bool>{gt::fam2_advance_and_spawn_a::address, false},
                                   std::pair<u32, bool>{gt::fam2_advance_and_spawn_b::address, true}}) {
    SCOPED_TRACE(second);
    // A yaw of 65536 units is a full turn, so 0x4000 is 90 degrees and sends the speed of 2.0
    // along +X. 0xFFFFC000 is read as signed, -90 degrees, and gives -X.
    for (const auto& [yaw, x, z] : {std::tuple<u32, f32, f32>{0, 0.0f, 2.0f}, {0x4000, 2.0f, 0.0f},
                                    {0xFFFFC000, -2.0f, 0.0f}, {0x8000, 0.0f, -2.0f}}) {
      psp_store_u32(ACTOR + 500, yaw);
      // Fills velocity and acceleration with a non-zero value, so a component the handler failed
      // to write would still read 7.
      for (u32 o = 576; o < 608; o += 4) psp_store_float(ACTOR + o, 7.0f);
      step(fn, 0);
      EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_motion::address});
      EXPECT_EQ(log()[0].a1, 11u);
      EXPECT_EQ(psp_load_u32(STACK_TOP - 4), GuestTest::RETURN_POINT);  // ra at +28 of the 32-byte frame
      EXPECT_NEAR(f(576), x, 1e-5);
      EXPECT_EQ(f(580), 0.0f);
      EXPECT_NEAR(f(584), z, 1e-5);
      for (u32 o = 592; o < 604; o += 4) EXPECT_EQ(f(o), 0.0f) << o;
      EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
    }
    struct Row {
      u32 kind;
      u32 size;
      u32 spawned;
    };
    // Kind 80 decides before the size is looked at. Sizes other than 1 and 2 share the default,
    // including 0xFFFF, which sign-extends to -1; 0x10002 is stored as 16 bits and so counts as 2.
    const Row rows[] = {{80, 2, second ? 23u : 22u}, {80, 0, second ? 23u : 22u}, {20, 2, second ? 17u : 16u},
                        {20, 1, second ? 15u : 12u}, {20, 0, second ? 14u : 7u},   {20, 3, second ? 14u : 7u},
                        {20, 0xFFFF, second ? 14u : 7u}, {20, 0x10002, second ? 17u : 16u}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.kind * 100 + r.size);
      psp_store_u8(ACTOR + 488, r.kind);
      psp_store_u16(ACTOR + 1198, r.size);
      crossed = 1;
      psp_store_u16(ACTOR + 188, 1);
      height(0.0f, 5.0f);
      step(fn, 1);
      EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                         ge::animation_frame_window_test::address, gt::spawn_task_object_14::address}));
      EXPECT_EQ(log()[1].a0, ACTOR + 128);
      EXPECT_EQ(log()[1].a1, 0u);
      EXPECT_EQ(log()[1].f12, 34.0f);
      EXPECT_EQ(log()[2].a0, MANAGER);
      EXPECT_EQ(log()[2].a1, ACTOR);
      EXPECT_EQ(log()[2].a2, r.spawned);
      EXPECT_EQ(f(516), 5.0f);
    }
    crossed = 0;
    psp_store_u16(ACTOR + 188, 0);
    // 2000 is more than 1000 above the floor, so one frame sinks it to 1980. The motion has also
    // ended here, and the velocity must be cleared before the next action is entered.
    height(2000.0f, 0.0f);
    step(fn, 1);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                       ge::animation_frame_window_test::address,
                                       ge::actor_clear_velocity_acceleration::address, gt::fam2_enter_action_2_3::address}));
    EXPECT_EQ(f(516), 1980.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    step(fn, 2);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(Family2Group3Test, TurnWithMotion9SpawnsOnItsSecondFrameAndEndsOnBudgetOrTimer) {
  constexpr u32 TURN = gt::fam2_turn_to_target_motion9::address;
  psp_store_u8(ACTOR + 640, 2);
  step(TURN, 0);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_motion::address});
  EXPECT_EQ(log()[0].a1, 9u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3FA66666u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  psp_store_u8(ACTOR + 1591, 0);
  // The second frame already counts down: after the spawn it runs on into the timer code, so 5
  // becomes 4 in the same call.
  psp_store_u32(ACTOR + 1044, 5);
  step(TURN, 1);
  EXPECT_EQ(fns(), std::vector<u32>{gt::spawn_task_object_14::address});
  EXPECT_EQ(log()[0].a0, MANAGER);
  EXPECT_EQ(log()[0].a1, ACTOR);
  EXPECT_EQ(log()[0].a2, 11u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 4u);
  psp_store_u8(ACTOR + 1591, 1);
  // Only a low byte of 1 ends the turn: 0x101 qualifies, 2 does not. The handler then sets the
  // timer to 1 and the countdown that follows takes it to 0, so the turn ends in that same frame.
  for (const auto& [result, ends] : {std::pair<u32, bool>{0, false}, {0x101, true}, {2, false}}) {
    answer = result;
    psp_store_u32(ACTOR + 1044, 5);
    step(TURN, 2);
    EXPECT_EQ(log()[0].fn, gt::actor_approach_step::address);
    EXPECT_EQ(log()[0].a1, 64u);
    EXPECT_EQ(log()[0].a2, 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), ends ? 0u : 4u);
    EXPECT_EQ(log().size(), ends ? 2u : 1u);
  }
  // The motion speed is written before the step is examined, so even a step with no work of its
  // own restores it.
  psp_store_u32(ACTOR + 1200, 0);
  step(TURN, 3);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3FA66666u);
}

TEST_F(Family2Group3Test, CircleFlightTurnsItsThirdAngleUpAndBack) {
  constexpr u32 CIRCLE = gt::fam2_circle_flight::address;
  // A yaw above 16 bits shows that the whole word is copied into the second angle without masking.
  psp_store_u32(ACTOR + 500, 0x00014000);
  psp_store_u32(ACTOR + 1984, 7);  // angles of an earlier flight
  psp_store_u32(ACTOR + 1992, 7);
  psp_store_u8(ACTOR + 640, 0);
  step(CIRCLE, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_clear_velocity_acceleration::address, gt::actor_set_motion::address,
                                     ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(log()[1].a1, 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1984), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1988), 0x00014000u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1992), 0u);
  EXPECT_EQ(f(580), 10.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 72u);
  u32 sounds = 0;
  for (u32 i = 0; i < 72; ++i) {
    // Feeds back the step byte the handler left, so the change from step 1 to step 2 is its own
    // doing.
    step(CIRCLE, psp_load_u8(ACTOR + 469));
    for (const Call& c : log()) {
      if (c.fn == gt::actor_joint_sound::address) {
        ++sounds;
        EXPECT_EQ(c.a1, 14u);
        EXPECT_EQ(c.a2, 0u);
        EXPECT_EQ(c.a3, 0u);
        // The sound needs a timer of 71. The first pass enters with 72 and counts down afterwards,
        // so the second pass, i = 1, is the one that plays it.
        EXPECT_EQ(i, 1u);
      }
      if (c.fn == gt::actor_move_and_accelerate::address) { EXPECT_EQ(c.a1, ACTOR + 1984); }
    }
  }
  EXPECT_EQ(sounds, 1u);
  // 72 frames of 910 make 65520, which is 16 units short of a full turn of 65536.
  EXPECT_EQ(psp_load_u32(ACTOR + 1992), 65520u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 72u);
  // One frame less than the way back: 65520 - 71 * 910 = 910. The next frame brings the angle to 0
  // and makes the request.
  for (u32 i = 0; i < 71; ++i) step(CIRCLE, 2);
  EXPECT_EQ(psp_load_u32(ACTOR + 1992), 910u);
  step(CIRCLE, 2);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_move_and_accelerate::address, SETTER}));
  EXPECT_EQ(log()[1].a1, 3u);
  EXPECT_EQ(log()[1].a2, 6u);
  EXPECT_EQ(log()[1].a3, 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1992), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 3u);
  // In step 3 the request is repeated only while the byte at 1755 is set, but the floor rule
  // applies in both cases because it runs after every step.
  for (const auto& [controlled, asks] : {std::pair<u32, bool>{0, false}, {1, true}}) {
    psp_store_u8(ACTOR + 1755, controlled);
    height(-5.0f, 0.0f);
    step(CIRCLE, 3);
    EXPECT_EQ(log().size(), asks ? 1u : 0u);
    EXPECT_EQ(f(516), 0.0f);
  }
  // The band used by the other flights would have lowered this to 4980.
  height(5000.0f, 0.0f);  // no upper rule
  step(CIRCLE, 4);
  EXPECT_EQ(f(516), 5000.0f);
}

TEST_F(Family2Group3Test, PlainMotionElevenEndsOnce) {
  constexpr u32 PLAY = gt::fam2_play_motion_11::address;
  step(PLAY, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_clear_velocity_acceleration::address, gt::actor_set_motion::address}));
  EXPECT_EQ(log()[1].a1, 11u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  psp_store_u16(ACTOR + 188, 1);
  step(PLAY, 1);
  EXPECT_TRUE(log().empty());
  psp_store_u16(ACTOR + 188, 0);
  step(PLAY, 1);
  EXPECT_EQ(fns(), std::vector<u32>{gt::fam2_enter_action_2_3::address});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  // Step 2 has no work, so the next action is asked for once even though the motion still reads as
  // ended.
  step(PLAY, 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(Family2Group3Test, BackOffPicksTheTargetsSide) {
  constexpr u32 BACK = gt::fam2_back_off_choose_side::address;
  psp_store_u32(ACTOR + 500, 0x4000);
  psp_store_u8(ACTOR + 640, 0);
  step(BACK, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_motion::address});
  EXPECT_EQ(log()[0].a1, 30u);
  EXPECT_NEAR(f(576), -2.0f, 1e-5);
  EXPECT_NEAR(f(584), 0.0f, 1e-5);
  reached = 0;
  height(-1.0f, 0.0f);
  step(BACK, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                     ge::animation_frame_reached_test::address}));
  EXPECT_EQ(log()[1].f12, 96.0f);
  EXPECT_EQ(f(516), 0.0f);
  reached = 1;
  struct Row {
    u32 yaw, toward, side, action;
  };
  // The side comes from the low 16 bits of toward minus yaw: below 0x8000 is side 0. With yaw
  // 0x4000, 0xBFFF gives 0x7FFF and side 0, while 0xC000 gives 0x8000 and side 1. The last two
  // rows carry bits above 16, which must drop out: 0x2345 - 0xFFFF wraps to 0x2346, side 0.
  const Row rows[] = {{0x4000, 0x4000, 0, 8}, {0x4000, 0xC000, 1, 9}, {0x4000, 0xBFFF, 0, 8},
                      {0x14000, 0x3FFF, 1, 9}, {0xFFFF, 0x12345, 0, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.toward);
    psp_store_u32(ACTOR + 500, r.yaw);
    answer = r.toward;
    step(BACK, 1);
    ASSERT_EQ(log().size(), 4u);
    EXPECT_EQ(log()[2].fn, gt::yaw_between_points::address);
    EXPECT_EQ(log()[2].a1, ACTOR + 512);
    EXPECT_EQ(log()[2].a2, ACTOR + 1488);
    EXPECT_EQ(log()[3].fn, SETTER);
    EXPECT_EQ(log()[3].a1, 3u);
    EXPECT_EQ(log()[3].a2, r.action);
    EXPECT_EQ(log()[3].a3, 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 470), r.side);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
    // Step 2 repeats the request from the side stored at offset 470 and does not work out the yaw
    // again, so the log holds the setter alone.
    psp_store_u8(ACTOR + 1755, 1);
    step(BACK, 2);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].a2, r.action);
    psp_store_u8(ACTOR + 1755, 0);
    step(BACK, 2);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(Family2Group3Test, SideTurnReleasesAtFrame126AndPlaysItsMotions) {
  constexpr u32 SIDE = gt::fam2_side_turn::address;
  // Only the low byte of the direction counts: 0x100 turns up like 0, and any other low byte turns
  // down. 0xFFFFFF60 is -160 in 32-bit arithmetic.
  for (const auto& [direction, by] : {std::pair<u32, u32>{0x100, 160}, {1, 0xFFFFFF60}, {0x55, 0xFFFFFF60}}) {
    SCOPED_TRACE(direction);
    psp_store_u32(ACTOR + 500, 0x8000);
    reached = 1;
    crossed = 0;
    psp_store_u16(ACTOR + 188, 1);
    // Repeats the body of step() by hand, because step() would overwrite a1 with its own value.
    call_log.clear();
    psp_store_u8(ACTOR + 469, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = direction;
    run(SIDE);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                       ge::animation_frame_reached_test::address,
                                       ge::animation_frame_window_test::address}));
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8000 + by);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  }
  // With the frame 96 test off and the frame 126 test on, the release happens without a turn, so
  // the yaw must stay at 0x8000.
  reached = 0;
  crossed = 1;
  psp_store_u32(ACTOR + 500, 0x8000);
  step(SIDE, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_step_velocity_acceleration::address,
                                     ge::animation_frame_reached_test::address,
                                     ge::animation_frame_window_test::address, gt::joint_trail_emitter_spawn::address,
                                     gt::spawn_task_object_14::address, gt::actor_joint_sound::address}));
  EXPECT_EQ(log()[2].f12, 126.0f);
  EXPECT_EQ(log()[4].a0, MANAGER);
  EXPECT_EQ(log()[4].a2, 21u);
  EXPECT_EQ(log()[5].a1, 15u);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8000u);
  // Ending motion 30 starts motion 31 with a count of 1, so a single ended layer in step 2 is
  // enough to move on.
  crossed = 0;
  psp_store_u16(ACTOR + 188, 0);
  step(SIDE, 1);
  EXPECT_EQ(log().back().fn, gt::actor_set_motion::address);
  EXPECT_EQ(log().back().a1, 31u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 1u);
  // Step 2 turns (step() passes direction 0x5555: down) and moves nothing; motion 32 once motion 31
  // ends.
  psp_store_u16(ACTOR + 188, 1);
  step(SIDE, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8000u - 160);
  psp_store_u16(ACTOR + 188, 0);
  step(SIDE, 2);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_motion::address});
  EXPECT_EQ(log()[0].a1, 32u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);  // the count of 1 used up
  // Nothing advances the step byte here; leaving step 3 is up to fam2_enter_action_2_3, which is
  // faked.
  step(SIDE, 3);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_clear_velocity_acceleration::address, gt::fam2_enter_action_2_3::address}));
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 3u);
  step(SIDE, 4);
  EXPECT_TRUE(log().empty());
}

}  // namespace
