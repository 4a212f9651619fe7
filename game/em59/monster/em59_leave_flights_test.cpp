// The em59 take-off that leaves the area and the fly-off: the step table's dispatch with the
// held bytes, each step of the take-off (motions 73, 62, 10 and 19, frames 96, 58 and 72, the
// climb to 600 x the size, step 5's fall-through into step 6's test), the start of the flight,
// the rise that speeds up above 500 until 100, the ceiling of 50,000, the cruise, and the clamp.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Both handlers share the flight: steps 7 and 8 of LEAVE match steps 1 and 2 of FLY_OFF, so one
// set of cases below can drive either.
constexpr u32 LEAVE = em::em59_action_take_off_and_leave::address, FLY_OFF = em::em59_action_fly_off::address;

Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Besides the order of these calls, the tests expect a lift of 10 afterwards. As the clearvel fake
// zeroes the lift, the handler has to write the 10 after that call.
const Log FLIGHT_START = {{"motion", 18}, {"clearvel", 0xDEAD0005}, {"status", 0}};

class Em59LeaveFlightsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Nine entries cover steps 0 to 8; step 9 lies past the table and is used below as a step with
    // nothing to run.
    const u32 STEPS[] = {0x09d23704, 0x09d2374c, 0x09d23790, 0x09d237e4, 0x09d23818,
                         0x09d2384c, 0x09d238a8, 0x09d23908, 0x09d239a0};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(EM59_LEAVE_STEP_TABLE + 4 * i, STEPS[i]);
    logged(gt::actor_begin_action::address, "begin");
    logged(em::em59_mode_flag_off::address, "off");
    // The logged argument is replaced by the frame passed in f12, so an entry such as {"window",
    // 96} checks which frame was asked for.
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      reg(R_V0) = crossing;
    });
    logged(em::em59_move_block_setup::address, "curves");
    logged(em::em59_move_block_step::address, "curvestep", [this] {
      EXPECT_EQ(reg(R_S1), MONSTER);
      EXPECT_EQ(reg(R_S0), MONSTER + 1936);  // the steps run with the own block in s0
    });
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel", [this] {
      set_fl(GAME_ACTOR_LIFT_A, 0.0f);
      set_fl(GAME_ACTOR_FORWARD_SPEED, 0.0f);
    });
    logged(gt::actor_set_status::address, "status", [this] { EXPECT_EQ(reg(R_A2), 0u); });
    // One update's movement is imitated by adding the lift to the height, so a height test made
    // after the call sees the new position.
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_PITCH);
      expect_frame(16, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
    });
    // With size 1 the climb ends at exactly 600, and with ground height 0 the clamp's floor is 0.
    set_fl(GAME_ACTOR_SIZE + 4, 1.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  }
  void expect_held() {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  // The window fake's answer: 0 keeps a frame-tested step waiting, 1 lets it go on.
  u32 crossing = 0;
};

TEST_F(Em59LeaveFlightsTest, TakeOffFromTheGround) {
  set_step(0);
  // The ground byte, bit 0x2 and the cruise flag start non-zero, so the zeros expected after step
  // 0 must have been written by it.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"begin", 0xA1A1A1A1}, {"motion", 73}, {"off", 0xDEAD0005}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(collision(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  expect_held();
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"window", 96}}));
  crossing = 1;
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"window", 96}, {"motion", 62}}));
  EXPECT_EQ(step(), 2u);
  running(true, 0);
  run(LEAVE);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  // The bit is raised again because the end of step 2 has to clear it a second time, after step 0
  // already did.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"motion", 10}, {"curves", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(collision(), 0u);
  crossing = 0;
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"window", 58}}));
  crossing = 1;
  run(LEAVE);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(ground(), 2u);
  crossing = 0;
  run(LEAVE);
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}, {"window", 72}}));
  crossing = 1;
  run(LEAVE);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em59LeaveFlightsTest, ClimbThenMotion19ThenTheFlight) {
  struct Case {
    f32 y, after;
    bool playing;
    u32 step_after;
    Log log;
  };
  // The climb adds 30 an update: 560 becomes 590 and stays in step 5, while 570 becomes exactly
  // 600 and counts as reached. Reaching the height and starting the flight each raise the step by
  // one. A motion that stops at 130 therefore gives 5 + 1 = 6, and both events in one update give
  // 7.
  const Case CASES[] = {
      {560.0f, 590.0f, true, 5, {}},
      {570.0f, 600.0f, true, 6, {{"motion", 19}}},
      {100.0f, 130.0f, false, 6, FLIGHT_START},  // the motion stopped before the height: straight on
      {570.0f, 600.0f, false, 7, Log{{"motion", 19}} + FLIGHT_START},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(5);
    set_fl(GAME_ACTOR_POSITION_Y, c.y);
    running(c.playing, 0);
    run(LEAVE);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), c.after);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(log, c.log);
  }
  set_step(6);
  running(true, 0);
  run(LEAVE);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(LEAVE);
  EXPECT_EQ(log, FLIGHT_START);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 10.0f);
  EXPECT_EQ(step(), 7u);
}

TEST_F(Em59LeaveFlightsTest, FlightRisesToTheCeilingThenCruises) {
  struct Case {
    f32 y, vy, vy_after;
    bool ceiling;
  };
  // The height is tested after the move: 495 + 10 = 505 is above 500, so the lift gains 0.75. The
  // limit of 100 is checked before adding, so 99.5 may end at 100.25 while 100 gains nothing.
  // 49990 + 10 = 50000 already counts as the ceiling.
  const Case CASES[] = {
      {480.0f, 10.0f, 10.0f, false},  // 490 is not above 500
      {495.0f, 10.0f, 10.75f, false},
      {1000.0f, 99.5f, 100.25f, false},
      {1000.0f, 100.0f, 100.0f, false},
      {49990.0f, 10.0f, 0.0f, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    for (const u32 address : {LEAVE, FLY_OFF}) {
      const u32 s = address == LEAVE ? 7 : 1;
      set_step(s);
      set_fl(GAME_ACTOR_POSITION_Y, c.y);
      set_fl(GAME_ACTOR_LIFT_A, c.vy);
      run(address);
      EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.vy_after);
      EXPECT_EQ(step(), c.ceiling ? s + 1 : s);
      EXPECT_EQ(log, (c.ceiling ? Log{{"move", MONSTER + GAME_ACTOR_PITCH}, {"clearvel", 0xDEAD0005}}
                                : Log{{"move", MONSTER + GAME_ACTOR_PITCH}}));
      if (c.ceiling) {
        // The clearvel fake zeroes the forward speed too, so this 10 must be written after the
        // call.
        EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 10.0f);
        // A lift of 2 would show any further speeding up or clearing during the cruise.
        set_fl(GAME_ACTOR_LIFT_A, 2.0f);
        run(address);  // the cruise moves only
        EXPECT_EQ(log, (Log{{"move", MONSTER + GAME_ACTOR_PITCH}}));
        EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 2.0f);
        EXPECT_EQ(step(), s + 1);
      }
      // These steps lie past each handler's last one: no call is made, yet the clamp still lifts
      // -5 to the ground height 0.
      set_step(address == LEAVE ? 9 : 3);
      set_fl(GAME_ACTOR_POSITION_Y, -5.0f);
      run(address);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
      expect_held();
    }
  }
}

TEST_F(Em59LeaveFlightsTest, FlyOffStartsTheFlightInTheAir) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  run(FLY_OFF);
  // Unlike the take-off, this handler makes no begin call, and the off call comes after the flight
  // has started.
  EXPECT_EQ(log, (FLIGHT_START + Log{{"off", 0xDEAD0005}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(collision(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 10.0f);
}

}  // namespace
