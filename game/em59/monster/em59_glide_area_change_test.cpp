// The em59 glide to the target point and area-change flight: the glide's start by code, its
// turn, pitch and move, its end within ten updates' travel or at the timer (hover or landing),
// the landing repeated under local control and +862 under code 28; the area change's start, its
// flight out of the area, the pause, the move into the destination and the next action, and the
// wait that runs step 3 again.
#include <gtest/gtest.h>

#include <limits>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 GLIDE = em::em59_action_glide_to_target_point::address, AREA = em::em59_action_area_change_flight::address;
constexpr u32 MENU = 0x08C60000;

Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Em59GlideAreaChangeTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // The notice stub expects this address in a0, read through the menu context pointer.
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    logged(gt::actor_turn_toward_target::address, "turn", [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      expect_frame(64, 12);  // the glide's 64 bytes: ra +12, s1 +8, s0 +4
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
    });
    // Writes a pitch as the real callee would, into the first of the three angles. The move that
    // follows must then receive it together with the yaw and the zero stored earlier.
    logged(gt::actor_angle_to_point::address, "pitch", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM59_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // The yaw and z are in place before the pitch.
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
      psp_store_u32(reg(R_A1), 0xF800);
    });
    // Copies the angles at the moment of the call, so the test checks what the move was given and
    // not what is left after the update.
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
    });
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel");
    logged(em::em59_enter_group2_action::address, "enter2");
    logged(gt::yaw_between_points::address, "yaw", [this] { reg(R_V0) = 0; });
    logged(gt::actor_flight_steer::address, "steer");
    logged(gt::actor_area_exit_point::address, "exit", [this] { expect_frame(16, 12); });
    // The area number passed must be the monster's own, set to 0x1234 in SetUp; the result comes
    // from `inside`, where 0 means the monster has left the area.
    logged_any(game::game_sub::point_in_table_rect::address, "rect", [this] {
      EXPECT_EQ(reg(R_A0), 0x1234u);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      reg(R_V0) = inside;
    });
    logged(gt::actor_enter_destination_area::address, "enterarea");
    // Replaces the logged argument with the request index as it stands at the call. The expected
    // {"copy", 9} thus proves that the index, like the mode 3, is stored before the slots are
    // copied.
    logged(gt::actor_copy_slots_1284_to_1290::address, "copy", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.back().arg = psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
    });
    logged_any(eb::menu_context_notice_set::address, "notice", [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), MONSTER);
    });
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    // Low enough to keep the ground clamp out of the way until a test puts the monster below it at
    // -2000.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
    // This yaw and the turn rate below are wider than 16 bits on purpose: the yaw must reach the
    // move angles as a whole word, while the rate is cut to its low half, 0x30100 to 0x0100.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x18000);
    psp_store_u32(MONSTER + EM59_MONSTER_TURN_RATE, 0x30100);
  }
  void place(f32 dx, f32 dz) {
    set_fl(GAME_ACTOR_TARGET_POINT, fl(GAME_ACTOR_POSITION) + dx);
    // The glide measures its distance in the horizontal plane, so this height must not count; dx
    // and dz alone decide whether the point is in reach.
    set_fl(GAME_ACTOR_TARGET_POINT + 4, 4000.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, fl(GAME_ACTOR_POSITION_Z) + dz);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void code(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c); }
  u32 inside = 1;
  u32 angles[3] = {};
};

const Log GLIDING = {{"turn", 0x0100}, {"pitch", MONSTER + EM59_MONSTER_MOVE_ANGLES},
                     {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};

// Both codes share the start. Only 28 also sets the turn state to 100 and the scan hold to 5, and
// the zeros stored before each run show that 7 writes neither.
TEST_F(Em59GlideAreaChangeTest, GlideStartByCode) {
  for (const u32 c : {7u, 28u}) {
    SCOPED_TRACE(c);
    code(c);
    set_step(0);
    psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    run(GLIDE);
    // The start only sets the motion: turning and moving begin with the next update, in step 1.
    EXPECT_EQ(log, (Log{{"motion", 18}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(collision(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_TURN_RATE), 256u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), c == 28 ? 100u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), c == 28 ? 5u : 0u);
    // The start has just stored 256, so the old rate is put back; otherwise the second code would
    // pass without storing it.
    psp_store_u32(MONSTER + EM59_MONSTER_TURN_RATE, 0x30100);
  }
}

TEST_F(Em59GlideAreaChangeTest, GlideEndsWithinTenUpdatesTravelOrAtTheTimer) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 code;
    f32 speed, distance;
    u32 timer;
    bool ends;
  };
  // The reach is ten times the speed: at 20 a distance of 200.0 ends the glide and 200.5 does not.
  // The timer ends it when it was below 2 before the decrement, so 1 and 0 end and 2 goes on. A
  // NaN speed makes the comparison false, and the glide continues until the timer runs out.
  const Case CASES[] = {
      {7, 20.0f, 200.0f, 50, true},   {7, 20.0f, 200.5f, 50, false}, {28, 20.0f, 5000.0f, 1, true},
      {28, 20.0f, 5000.0f, 2, false}, {7, 20.0f, 5000.0f, 0, true},  {7, 0.0f, 0.0f, 50, true},
      {7, NaN, 10.0f, 50, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    code(c.code);
    set_step(1);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    // 0.8 and 0.6 are the sides of a right triangle with hypotenuse 1, so the length is the case's
    // distance: 200 becomes 160 and 120.
    place(c.distance * 0.8f, c.distance * 0.6f);
    set_timer(c.timer);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 0xFFFFFFFF);  // a roll left from before
    run(GLIDE);
    // Unsigned on both sides: a timer of 0 wraps to 0xFFFFFFFF, and it is stored whether or not
    // the glide ends.
    EXPECT_EQ(timer(), c.timer - 1);
    EXPECT_EQ(angles[0], 0xF800u);
    EXPECT_EQ(angles[1], 0x18000u);
    EXPECT_EQ(angles[2], 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), c.code == 28 ? 5u : 0u);
    if (!c.ends) {
      EXPECT_EQ(log, GLIDING);
      EXPECT_EQ(step(), 1u);
    } else if (c.code == 28) {
      EXPECT_EQ(log, (GLIDING + Log{{"clearvel", 0xDEAD0005}, {"change2,29", 1}}));
      EXPECT_EQ(step(), 2u);
    } else {
      EXPECT_EQ(log, (GLIDING + Log{{"clearvel", 0xDEAD0005}, {"enter2", 0}}));
      EXPECT_EQ(step(), 2u);
    }
  }
  // Step 2 asks for the landing on every update with local control.
  code(28);
  // The scan hold is renewed before the step is looked at, so it is 5 even without local control,
  // when no landing is asked for.
  for (const bool on : {true, false}) {
    set_step(2);
    controlled(on);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    run(GLIDE);
    EXPECT_EQ(log, (on ? Log{{"change2,29", 1}} : Log{}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  // No branch handles step 3, yet the ground clamp after the branches still runs and lifts the
  // monster from -2000 to the ground at -1000.
  set_step(3);
  set_fl(GAME_ACTOR_POSITION_Y, -2000.0f);
  run(GLIDE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
}

TEST_F(Em59GlideAreaChangeTest, AreaChangeFliesOutOfTheArea) {
  set_step(0);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 3.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  run(AREA);
  // The velocity is cleared before the speed of 50 is stored; in the other order the clear could
  // wipe the new speed.
  EXPECT_EQ(log, (Log{{"clearvel", 0xA1A1A1A1}, {"motion", 12}, {"exit", MONSTER + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(collision(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
  const Log STEERING = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", 0xE1}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};
  inside = 1;
  run(AREA);
  EXPECT_EQ(log, (STEERING + Log{{"rect", MONSTER + GAME_ACTOR_POSITION}}));
  EXPECT_EQ(step(), 1u);
  inside = 0;
  run(AREA);
  EXPECT_EQ(step(), 2u);
  // Step 2 makes no calls and only moves on to step 3, so one update passes between leaving the
  // area and entering the destination.
  run(AREA);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em59GlideAreaChangeTest, AreaChangeMovesIntoTheDestinationAndGoesOn) {
  struct Case {
    u32 next, destination;
    bool controlled;
    Log log;
    u32 destination_after;
  };
  // With no next area (0xFFFF), or one equal to the destination, the flight is over and 2,9
  // follows the notice. Otherwise 2,13 is asked for before the notice. Local control adds the slot
  // copy and makes 9 the new destination; without it the destination stays 7.
  const Case CASES[] = {
      {0xFFFF, 7, true, {{"enterarea", 0xA1A1A1A1}, {"notice", MONSTER}, {"change2,9", 1}}, 7},
      {7, 7, true, {{"enterarea", 0xA1A1A1A1}, {"notice", MONSTER}, {"change2,9", 1}}, 7},
      {9, 7, true, {{"enterarea", 0xA1A1A1A1}, {"copy", 9}, {"change2,13", 1}, {"notice", MONSTER}}, 9},
      {9, 7, false, {{"enterarea", 0xA1A1A1A1}, {"change2,13", 1}, {"notice", MONSTER}}, 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(3);
    controlled(c.controlled);
    set_timer(5);
    psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, c.next);
    psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, c.destination);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 0x55);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 0x66);
    run(AREA);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(timer(), 600u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), c.destination_after);
    // Only a controlled monster with a further area writes a request, so in the other cases the
    // 0x55 and 0x66 stored above must survive.
    if (!c.controlled || c.next == 0xFFFF || c.next == c.destination) {
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 0x55u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 0x66u);
    }
  }
}

TEST_F(Em59GlideAreaChangeTest, AreaChangeWaitRunsStep3AgainAfter600Updates) {
  controlled(true);
  set_step(4);
  set_timer(600);
  u32 updates = 0;
  while (step() == 4 && updates < 1000) {
    run(AREA);
    ++updates;
  }
  // The step changes when the timer was at most 1 before the decrement: the 600th update finds 1,
  // stores 0 and goes back to step 3.
  EXPECT_EQ(updates, 600u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 0u);
  set_step(4);
  set_timer(0x80000000);  // the most negative: at most 1
  run(AREA);
  EXPECT_EQ(step(), 3u);
  controlled(false);
  set_step(4);
  set_timer(1);
  run(AREA);
  EXPECT_EQ(step(), 4u);
  // Without local control the timer does not count down at all, so the wait cannot run out on this
  // side.
  EXPECT_EQ(timer(), 1u);
  // Past the last step nothing is called, but the ground clamp is still applied.
  set_step(5);
  set_fl(GAME_ACTOR_POSITION_Y, -2000.0f);
  run(AREA);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
}

}  // namespace
