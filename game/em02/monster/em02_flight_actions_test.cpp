// The em02 monster's flying action handlers: openings, the moves and their height and distance
// ends, the timers, the hover cap, the turns and pitches, the take-off's curve phase and the
// fixed-height landing's step table, with the ground clamp on every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Made-up guest addresses, spaced far apart so that field writes at offsets from one do not land
// on another. VTABLE and REQUEST come into play just in the fixed-height landing's fixture.
constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08CC0000, VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// Runs one handler call at a time on a monster laid out in guest memory. The functions the
// handlers call are replaced by fakes that check their arguments and append a word to `log`, so
// comparing `log` checks both which calls were made and their order. Guest memory carries over
// from one call to the next within a test, so a case has to set again whatever an earlier one
// changed.
class Em02FlightActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // 0x1234 is 4660 in decimal, the number seen in "move 4660" when a handler moves along the
    // unturned yaw.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
    // With the ground at 100 and the monster at 5000, the ground clamp stays out of play until a
    // test lowers the height or raises the ground.
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
    note(eb::actor_clear_velocity_acceleration::address, "clear");
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
    // Logs the movement yaw in decimal, then applies the vertical velocity alone: a height of 810
    // with a velocity of -10 ends at 800. X and Z stay put, so a distance set up before the call
    // still holds when the handler checks its reach after the move.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      log.push_back("move " + std::to_string(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4)));
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, height() + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
    });
    // Leaves 0x777 in the movement yaw. A handler that moves after the curve has to write its own
    // yaw there first, or the log would read "move 1911".
    fake_fn(em::em02_move_with_curve::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("curve");
      psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4, 0x777);
    });
    // Changes the actor's yaw to 0x2222, so a later "move 8738" shows that the yaw was copied
    // after the turn and not before it. The return value comes from `turned`, which a test sets to
    // say whether the turn is done.
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 256u);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back("turn");
      psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2222);
      reg(R_V0) = turned;
    });
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      log.push_back("pitch");
    });
    // The returned 0x4444 shows up as "move 17476", which tells a direct heading apart from the
    // actor's own yaw (4660) and the turned one (8738).
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back("yaw");
      reg(R_V0) = 0x4444;
    });
    fake_fn(em::em02_action_finish::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("finish");
    });
    // Keeps the height at the moment of the call, so a test can tell whether the monster was set
    // down before or after the camera record was taken.
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back("camera");
      camera_height = height();
    });
    fake_fn(em::em02_action_finish_to_2_2::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("finish 2 2");
    });
  }
  // Fake for a function of which just the actor argument matters. The name is copied into a string
  // that the lambda owns, so it does not depend on the caller's pointer.
  void note(u32 address, const char* name) {
    const std::string n = name;
    fake_fn(address, [this, n] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(n);
    });
  }
  // Forces the step byte and makes one handler call. The log is emptied first, so it describes
  // this call alone; `step()` afterwards tells whether the handler moved on. Any step can be
  // entered directly, without passing through the earlier ones.
  void run(u32 handler, u32 step, u32 a1 = 0) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(handler);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  f32 height() const { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void set_height(f32 y) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y); }
  void set_vy(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v); }
  f32 vy() const { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // The target 500 away on the ground plane (300, 400), its height far off.
  void target_at_500(f32 vz) {
    // 300 and 400 give a ground distance of 500. With the monster near 5000 and the target at
    // -9000, a distance that counted height would be over 14000, and the reach cases would not
    // end.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 300.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, -9000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 400.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, vz);
  }
  // Bit 0 of the first layer's flags. The landings stay in step 3 while it is set.
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  // Expects `dirty_opening()` to have run before the opening step: 0xFD is the 0xFF stored there
  // with bit 1 cleared and the other bits kept. The ground state is 2 for the openings in the air
  // and 0 for the take-off.
  void expect_opening(u32 ground_state = 2) {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), ground_state);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK), 0u);
  }
  // Fills the fields with values no opening leaves by itself, so a field that was cleared, set or
  // left alone can be told apart: a move angle still at 0x99, or a turn step still at 9, was not
  // written.
  void dirty_opening() {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK, 9);
    psp_store_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP, 9);
    for (u32 k = 0; k < 3; ++k) psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4 * k, 0x99);
  }
  std::vector<std::string> log;
  u32 turned = 0;
  f32 camera_height = 0.0f;  // the height the camera record was taken at
};

// ---- the landing ----

TEST_F(Em02FlightActionsTest, LandingSinksTouchesDownAndFinishes) {
  const u32 h = em::em02_action_land::address;
  dirty_opening();
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  run(h, 0);
  expect_opening();
  EXPECT_EQ(log, (std::vector<std::string>{"motion 11", "clear"}));
  EXPECT_EQ(vy(), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 9u);  // the landing keeps it
  // step 1: 810 - 10 = 800 is not below 100 + 700; 809 - 10 is
  set_height(810.0f);
  // The limit is strict: a move that ends exactly at 800 stays in step 1, while 799 goes on and
  // the sinking speed changes from -10 to -20.
  run(h, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"move 4660"});  // +2004 = the yaw 0x1234
  set_height(809.0f);
  run(h, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(vy(), -20.0f);
  // step 2: touch-down at or below the ground
  set_height(121.0f);
  // 121 - 20 = 101 is still above the ground at 100, so the step holds. The next call starts at
  // 120 and ends exactly at 100, which already counts as touching down.
  run(h, 2);
  EXPECT_EQ(step(), 2u);
  set_height(120.0f);
  // Puts back the airborne state the opening gave, so the 0 checked below must come from the
  // touch-down.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"move 4660", "motion 12", "camera"}));
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // below the ground: set down on it before the camera record, the tilt cleared
  set_height(110.0f);
  // 110 - 20 = 90 goes under the ground. The monster has to be raised to 100 before the camera
  // call, otherwise `camera_height` would read 90.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  run(h, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(camera_height, 100.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  // Step 3 makes no call while the motion runs. Once the flag drops it starts motion 8, and step 4
  // then finishes the action a single time, as step 5 makes no calls.
  motion_running(true);
  run(h, 3);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  EXPECT_EQ(step(), 4u);
  run(h, 4);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 5u);
  set_height(50.0f);
  run(h, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(height(), 100.0f);  // the clamp alone
}

TEST_F(Em02FlightActionsTest, StepOneMoveBelowTheGroundIsClampedAndTouchesDownNextCall) {
  const u32 h = em::em02_action_land::address;
  set_vy(-20.0f);
  set_height(110.0f);
  // 110 - 20 = 90 is under the step-1 limit of 800, so the step advances, yet the touch-down is
  // not done in the same call; the exit clamp just lifts the monster to 100.
  run(h, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(height(), 100.0f);
  run(h, 2);  // -20 again, then clamped by the touch-down
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 100.0f);
}

// ---- the hovers ----

TEST_F(Em02FlightActionsTest, HoverTakesItsAnchorAndCapsTheHeight) {
  const u32 h = em::em02_action_hover::address;
  dirty_opening();
  // Motion ids are one halfword per layer, so this is layer 1. It already shows 1210, and the
  // opening therefore starts motions on layers 0 and 2 and leaves layer 1 running.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1210);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
  set_height(2000.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
  // The opening copies the current position into the anchor, with 1.0 as the fourth component. The
  // anchor's height, 2000 here, is the cap for the steps that follow.
  run(h, 0);
  expect_opening();
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 256u);
  EXPECT_EQ(log, (std::vector<std::string>{"layer 0 1010", "layer 2 1410"}));
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_HOVER_ANCHOR), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_HOVER_ANCHOR + 4), 2000.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_HOVER_ANCHOR + 8), 3.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_HOVER_ANCHOR + 12), 1.0f);
  struct Case {
    u32 step, timer;
    f32 before, after;
    std::vector<std::string> log;
    u32 step_after;
  };
  // Steps 1 and 2 cap the height at the anchor's 2000 and leave lower heights alone. Step 1
  // finishes when its timer goes from 1 to 0; step 2 keeps the curve and the cap going with no
  // further finish. Step 3 has no cap, so 2500 stays, but 50 is still lifted to the ground at 100.
  const Case cases[] = {
      {1, 5, 2500.0f, 2000.0f, {"curve"}, 1},
      {1, 5, 1999.0f, 1999.0f, {"curve"}, 1},
      {1, 1, 1500.0f, 1500.0f, {"curve", "finish 2 2"}, 2},
      {2, 1, 2000.0f, 2000.0f, {"curve"}, 2},
      {2, 1, 2001.0f, 2000.0f, {"curve"}, 2},
      {3, 1, 2500.0f, 2500.0f, {}, 3},
      {3, 1, 50.0f, 100.0f, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " " << c.before);
    set_timer(c.timer);
    set_height(c.before);
    run(h, c.step);
    EXPECT_EQ(height(), c.after);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step_after);
  }
  // a fresh hover with none of the three layers showing motion 10
  for (u32 layer = 0; layer < 3; ++layer) psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2 * layer, 1000);
  // The last case left the monster at 100, so this opening also takes a new anchor at that height.
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"layer 0 1010", "layer 1 1210", "layer 2 1410"}));
  // a ground above the anchor wins over the cap
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 3000.0f);
  // The cap alone would pull 2500 down to the anchor's 100. The ground clamp comes after it and
  // gives 3000, so the order of the two matters.
  set_height(2500.0f);
  run(h, 2);
  EXPECT_EQ(height(), 3000.0f);
}

TEST_F(Em02FlightActionsTest, HoverTurnEndsOnTheTurnOrTheTimer) {
  const u32 h = em::em02_action_hover_turn::address;
  // The argument matters at the opening: nonzero also clears the velocity and acceleration, zero
  // keeps them.
  for (u32 a1 : {0u, 1u}) {
    SCOPED_TRACE(a1);
    dirty_opening();
    run(h, 0, a1);
    expect_opening();
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
    EXPECT_EQ(log, a1 ? (std::vector<std::string>{"motion 10", "clear"}) : std::vector<std::string>{"motion 10"});
  }
  struct Case {
    u32 timer, turned;
    bool ends;
  };
  // A turn result of 0x100 does not end the hover although it is nonzero, while 1 does: the high
  // bits of the returned word are not counted. In the last case the timer runs out from 1 with the
  // turn unfinished.
  const Case cases[] = {{300, 0, false}, {300, 0x100, false}, {300, 1, true}, {1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timer << " " << c.turned);
    set_timer(c.timer);
    turned = c.turned;
    run(h, 1);
    EXPECT_EQ(log, c.ends ? (std::vector<std::string>{"curve", "turn", "finish 2 2"})
                          : (std::vector<std::string>{"curve", "turn"}));
    // The timer counts down on every step-1 call in the table, including the one ended by the
    // turn.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer - 1);
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
  }
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"curve"});
  set_height(0.0f);
  run(h, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(height(), 100.0f);  // the clamp alone
}

// ---- the flights toward the target ----

struct Flight {
  u32 handler;
  // The calls step 1 makes, in order, without the finish that is added when a case ends.
  std::vector<std::string> step1;
  u32 yaw_moved;  // the movement yaw of the second move
  // Whether the opening clears the first move angle; where it does not, the 0x99 from
  // `dirty_opening()` must survive.
  bool pitch_zeroed;
};

TEST_F(Em02FlightActionsTest, FlightsMoveAndEndWithinReach) {
  // Three of the flights turn the actor and move along its new yaw; the direct one leaves the
  // actor's yaw alone and moves along the computed heading. The level flight is the one that never
  // calls for a pitch.
  const Flight flights[] = {
      {em::em02_action_fly_to_target_pitched::address, {"curve", "turn", "pitch", "move 8738"}, 0x2222, false},
      {em::em02_action_fly_to_target_direct::address, {"curve", "yaw", "pitch", "move 17476"}, 0x4444, true},
      {em::em02_action_fly_to_target_level::address, {"curve", "turn", "move 8738"}, 0x2222, true},
      {em::em02_action_fly_to_target::address, {"curve", "turn", "pitch", "move 8738"}, 0x2222, false},
  };
  for (const Flight& fl : flights) {
    SCOPED_TRACE(fl.handler);
    dirty_opening();
    run(fl.handler, 0);
    expect_opening();
    EXPECT_EQ(log, std::vector<std::string>{"motion 10"});
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), fl.pitch_zeroed ? 0u : 0x99u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
    struct Case {
      u32 timer;
      f32 vz;
      bool ends;
    };
    // The flight ends when the target is within 100 calls of travel: 5.0 * 100 = 500 reaches it,
    // 4.99 * 100 = 499 does not. Zero and negative speeds must not count as arrived, so those
    // cases run on until the timer, as in the last one, goes from 1 to 0.
    const Case cases[] = {{9, 5.0f, true}, {9, 4.99f, false}, {9, 0.0f, false}, {9, -1.0f, false}, {1, 0.0f, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.timer << " " << c.vz);
      // The turn fake left 0x2222 here in the case before. Without the reset, a move using the yaw
      // from before the turn would look right.
      psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
      target_at_500(c.vz);
      set_timer(c.timer);
      set_vy(0.0f);
      psp_vfpu_write_reg(0x60, 0x447A0000);  // 1000.0 in the fourth lane: the distance takes three
      run(fl.handler, 1);
      std::vector<std::string> expected = fl.step1;
      if (c.ends) expected.push_back("finish 2 2");
      EXPECT_EQ(log, expected);
      EXPECT_EQ(step(), c.ends ? 2u : 1u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), fl.yaw_moved);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer - 1);
    }
    run(fl.handler, 2);
    EXPECT_EQ(log, std::vector<std::string>{"curve"});
    set_height(0.0f);
    run(fl.handler, 3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(height(), 100.0f);
  }
}

TEST_F(Em02FlightActionsTest, TheReachModeAndTheLift) {
  const u32 h = em::em02_action_fly_to_target::address;
  // The low half is 0x0100, the 256 that the turn fake insists on.
  psp_store_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP, 0x10100);  // read as its low 16 bits
  struct Case {
    u32 mode, lifted;
    f32 vz;
    bool ends;
    f32 height_after;
  };
  // Mode 0 looks 100 calls ahead and a nonzero mode 10, so at distance 500 the speed needed rises
  // from 5.0 to 50.0; 49.9 * 10 = 499 falls short. The lifted word raises the monster by 20 when
  // bit 0 or bit 31 is set, while bits 4 to 27 on their own have no effect.
  const Case cases[] = {
      {0, 0, 5.0f, true, 5000.0f},         {1, 0, 5.0f, false, 5000.0f},     {1, 0, 50.0f, true, 5000.0f},
      {7, 0, 49.9f, false, 5000.0f},       {0, 1, 0.0f, false, 5020.0f},     {0, 0x80000000, 0.0f, false, 5020.0f},
      {0, 0x0FFFFFF0, 0.0f, false, 5000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.lifted << " " << c.vz);
    target_at_500(c.vz);
    set_timer(9);
    // With no vertical velocity the fake move adds nothing, so a rise to 5020 can come just from
    // the lift.
    set_vy(0.0f);
    set_height(5000.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, c.lifted);
    run(h, 1, c.mode);
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
    EXPECT_EQ(height(), c.height_after);
  }
}

TEST_F(Em02FlightActionsTest, FlightNumber16HoldsItsLockout) {
  const u32 h = em::em02_action_fly_to_target::address;
  for (u32 number : {16u, 15u}) {
    // The opening, the step after the end and a step far past the last one: action 16 writes the
    // lockout of 5 on each of them, not just at its start. Action 15 runs the same handler and
    // leaves it at 0.
    for (u32 s : {0u, 2u, 9u}) {
      SCOPED_TRACE(number * 10 + s);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
      psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
      run(h, s);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), number == 16 ? 5u : 0u);
    }
  }
}

// ---- the climbs and the descent ----

TEST_F(Em02FlightActionsTest, RiseAboveTargetDescendAndAscend) {
  struct Case {
    u32 handler;
    // The vertical velocity the opening must set; 3.0 is stored beforehand so that the write
    // shows.
    f32 vy0;
    f32 start;       // height before the step-1 move
    f32 vy;          // set for the step-1 move
    u32 timer;
    bool ends;
  };
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, 1000.0f);
  // The rise must pass its limit, so 2500 is not enough and 2500.5 is; the descent and the ascent
  // end on reaching theirs, 600 and 6000. The rise and the descent also end on their timer, and a
  // timer already at 0 counts as run out. The ascent ignores it: at 5999.5 with the timer at 0 it
  // flies on.
  const Case cases[] = {
      {em::em02_action_rise_above_target::address, 10.0f, 2490.0f, 10.0f, 9, false},  // 2500 = 1000 + 1500
      {em::em02_action_rise_above_target::address, 10.0f, 2490.5f, 10.0f, 9, true},
      {em::em02_action_rise_above_target::address, 10.0f, 0.0f, 10.0f, 1, true},
      {em::em02_action_descend::address, -10.0f, 610.0f, -10.0f, 9, true},  // 600 = 100 + 500
      {em::em02_action_descend::address, -10.0f, 610.5f, -10.0f, 9, false},
      {em::em02_action_descend::address, -10.0f, 9000.0f, -10.0f, 0, true},
      {em::em02_action_ascend::address, 10.0f, 5990.0f, 10.0f, 0, true},  // no timer
      {em::em02_action_ascend::address, 10.0f, 5989.5f, 10.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handler << " " << c.start);
    dirty_opening();
    set_vy(3.0f);
    run(c.handler, 0);
    expect_opening();
    EXPECT_EQ(log, (std::vector<std::string>{"motion 10", "clear"}));
    EXPECT_EQ(vy(), c.vy0);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
    set_height(c.start);
    set_vy(c.vy);
    set_timer(c.timer);
    run(c.handler, 1);
    // On ending, the velocity is cleared before the finish call, so the climb or descent is not
    // carried into what comes next.
    EXPECT_EQ(log, c.ends ? (std::vector<std::string>{"yaw", "move 17476", "clear", "finish 2 2"})
                          : (std::vector<std::string>{"yaw", "move 17476"}));
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
    set_height(0.0f);
    run(c.handler, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(height(), 100.0f);
  }
}

// ---- the take-off ----

TEST_F(Em02FlightActionsTest, TakeOffRidesTheCurvesThenClimbs) {
  // Both locals are captured by reference in the fakes below, so changing them between calls
  // steers the handler without installing new fakes.
  u32 curves_result = 0;
  f32 frame = 0.0f;
  fake_fn(em::em02_substate_set::address, [this] {
    EXPECT_EQ(reg(R_A1), 6u);
    log.push_back("substate");
  });
  fake_fn(em::em02_move_on_curves::address, [&] {
    log.push_back("curves");
    reg(R_V0) = curves_result;
  });
  // Stands in for the animation reaching frame 134: it reports true just while `frame` holds that
  // value.
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 134.0f);
    reg(R_V0) = frame == 134.0f ? 1 : 0;
  });
  const u32 h = em::em02_action_take_off::address;
  dirty_opening();
  // The monster is still on the ground at this point, so the expected ground state is 0; it
  // becomes 2 when the curve phase begins.
  run(h, 0);
  expect_opening(0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 9", "substate"}));
  run(h, 1);
  EXPECT_TRUE(log.empty());
  frame = 134.0f;
  // At frame 134 the curve movement already runs in the call that changes the step, so no call is
  // lost between the two.
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"curves"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step(), 2u);
  // A curve result of 0 keeps the phase going. The 2 set below ends it, and that same call clears
  // the velocity and sets the climbing speed of 10.
  run(h, 2);
  EXPECT_EQ(step(), 2u);
  curves_result = 2;
  set_vy(0.0f);
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"curves", "clear"}));
  EXPECT_EQ(vy(), 10.0f);
  EXPECT_EQ(step(), 3u);
  // 5980 + 10 = 5990 keeps climbing; the next call starts at 5990 and reaches 6000, which ends it
  // just as in the ascent.
  set_height(5980.0f);
  run(h, 3);
  EXPECT_EQ(step(), 3u);
  set_height(5990.0f);
  run(h, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"yaw", "move 17476", "clear", "finish 2 2"}));
  EXPECT_EQ(step(), 4u);
  set_height(0.0f);
  run(h, 4);
  EXPECT_EQ(height(), 0.0f);  // no ground clamp
}

// ---- the fixed-height landing ----

class Em02LandFixedTest : public Em02FlightActionsTest {
 protected:
  // The base set-up must come first, since it prepares the guest memory and fakes that the step
  // table and the method table are added to.
  void SetUp() override {
    Em02FlightActionsTest::SetUp();
    // One guest address per step, in step order, each entry 4 bytes wide. The handler takes its
    // steps from this table, so it has to be filled before the first run.
    const u32 entries[6] = {em::em02_action_land_fixed_step0::address, em::em02_action_land_fixed_step1::address,
                            0x09d215c4, 0x09d2163c, 0x09d21670, 0x09d216ac};
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM02_LAND_FIXED_STEPS + 4 * s, entries[s]);
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    // The first word of the monster points to its method table, whose action-change slot leads to
    // the fake at REQUEST. Without this chain, steps 4 and 5 would have no function to call.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, REQUEST);
  }
};

TEST_F(Em02LandFixedTest, StepsSixAndUpOnlyClamp) {
  // 6 is the first step past the six table entries and 200 is far past them. Neither may be looked
  // up in the table; the step byte is kept and the clamp still runs.
  for (u32 st : {6u, 200u}) {
    SCOPED_TRACE(st);
    set_height(0.0f);
    run(em::em02_action_land_fixed::address, st);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(height(), 100.0f);
    EXPECT_EQ(step(), st);
  }
}

TEST_F(Em02LandFixedTest, StepZeroOpensTheLanding) {
  fake_fn(eb::actor_flags_set::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0x20000u);
    log.push_back("flags_set");
  });
  dirty_opening();
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  // Starts below the ground, so that the exit clamp is seen to act on the opening call too.
  set_height(50.0f);
  run(em::em02_action_land_fixed::address, 0);
  expect_opening();
  EXPECT_EQ(log, (std::vector<std::string>{"motion 11", "clear", "flags_set"}));
  EXPECT_EQ(vy(), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(height(), 100.0f);  // the shared exit's clamp
}

TEST_F(Em02LandFixedTest, TheLandingSinksLandsAndAsksForThreeTwentyOne) {
  // The landing height is 3584, and step 1 ends below 3584 + 700 = 4284, the same margin the plain
  // landing keeps above the ground. The ground at 100 plays no part until the end of the test.
  const u32 h = em::em02_action_land_fixed::address;
  set_vy(-10.0f);
  set_height(4294.0f);  // 4284 after the move: not below it
  run(h, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"move 4660"});
  EXPECT_EQ(vy(), -10.0f);
  set_height(4293.5f);
  run(h, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(vy(), -20.0f);
  set_height(3604.5f);
  // 3604.5 - 20 = 3584.5 is still above the landing height, while 3604 - 20 = 3584 meets it
  // exactly and lands.
  run(h, 2);
  EXPECT_EQ(step(), 2u);
  set_height(3604.0f);
  run(h, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"move 4660", "motion 12", "camera"}));
  EXPECT_EQ(height(), 3584.0f);
  // below it: set at the landing height before the camera record, the tilt cleared
  set_height(3600.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  // 3600 - 20 = 3580 is under the landing height, so the monster is raised to 3584 before the
  // camera call.
  run(h, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 3584.0f);
  EXPECT_EQ(camera_height, 3584.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  run(h, 3);
  EXPECT_TRUE(log.empty());
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  EXPECT_EQ(step(), 4u);
  run(h, 4);
  EXPECT_EQ(log, std::vector<std::string>{"request 3 21 4"});
  EXPECT_EQ(step(), 5u);
  // After the first request, step 5 stays silent until the controlled byte is set; it then makes
  // the same request and remains in step 5.
  run(h, 5);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(h, 5);
  EXPECT_EQ(log, std::vector<std::string>{"request 3 21 4"});
  EXPECT_EQ(step(), 5u);
  // a ground above the landing height lifts it
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 4000.0f);
  set_height(3590.0f);
  // 3590 - 20 = 3570 is first set to 3584 by the landing, then lifted to 4000 by the ground clamp
  // at the exit.
  run(h, 2);
  EXPECT_EQ(height(), 4000.0f);
}

}  // namespace
