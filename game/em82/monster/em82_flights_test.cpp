// The em82 flights: the slot-point legs, the turning flight, the flight into the next area with
// its table steps and shared tail, heading and gliding to a point, and the chain into (2, 15).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Drives the flight actions one frame at a time on a monster record in guest memory, with the
// routines they call replaced by fakes. Each logging fake adds a short token, and tick returns the
// tokens of one call, so an expected string fixes both which calls ran and their order. The fakes
// do little of the real work: the monster's position never moves, so the tests place the position,
// target point, timer and step themselves. Within a test the record carries over from tick to
// tick, so the order of the ticks matters.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, MENU = 0x08C30000;

class Em82FlightsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The action change is reached through two loads, the monster's first word and then an entry
    // of the table it points to. Both must be in place, or the call would not land on the fake at
    // CHANGE.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The token holds a1, a2 and a3, so "C2,1,1" is a change to (2, 1) in mode 1.
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_enter_action_2_14_or_15::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("chain" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // A value wider than 16 bits, to show that the turn target is cut to a halfword: with a yaw
      // of 0x1000 the difference 0x11000 is stored as 0x1000, logged as 4096.
      reg(R_V0) = 0x12000;
    });
    fake_fn(gt::actor_flight_steer::address, [this] {
      EXPECT_EQ(reg(R_A2), EM82_FLIGHT_TABLE);
      // The turn target is read from the record during the call, so the token also proves that it
      // was stored before the steering ran.
      note("steer" + std::to_string(reg(R_A1)) + "," + std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET)));
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The climb moves by the actor's own angles and the other flights by the block's angle
      // slots; the two tokens keep them apart.
      note(reg(R_A1) == MONSTER + GAME_ACTOR_PITCH ? "move_own" : "move");
      if (reg(R_A1) != MONSTER + GAME_ACTOR_PITCH) {
        EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      }
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
    });
    fake_fn(eb::actor_clear_acceleration::address, [this] { note("still_a"); });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { note("still"); });
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      // Logging the index at the time of the call shows that it was advanced before the point was
      // copied.
      note("next" + std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX)));
      // Moves the target during the call, so the leg timer worked out afterwards must come from
      // the new point.
      point(next_x, 0.0f, 0.0f);
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      note("seeded" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      // The rate comes from the record, where step 0 stores it; a test has to run that step before
      // it ticks step 1.
      EXPECT_EQ(reg(R_A1), 256u);
      EXPECT_EQ(reg(R_A2), 1u);
      note("turn");
    });
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      note("pitch");
    });
    fake_fn(em::em82_move_by_motion_curve::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      note("glide");
    });
    fake_fn(gt::actor_area_exit_point::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      note("exit_point");
    });
    fake_fn(gs::point_in_table_rect::address, [this] {
      EXPECT_EQ(reg(R_A0), 7u);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      reg(R_V0) = inside;
    });
    fake_fn(gt::actor_place_in_next_area::address, [this] { note("place"); });
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      note("resolve");
    });
    fake_fn(eb::menu_context_byte_1399_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("ping");
    });
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 7);
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Runs one frame of an action and returns only that frame's tokens. a0 is set again each time
  // because the register is not kept for the next call.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void point(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Read as signed, as the actions compare it, so a countdown that passes 0 shows as -1.
  s32 timer() { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  void speed(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, v); }
  f32 next_x = 0.0f;
  // What the rectangle test returns in v0; the action looks at its low byte alone.
  u32 inside = 1;
  std::array<u32, 3> angles{};  // the angle words the last move was handed
  std::string log;
};

TEST_F(Em82FlightsTest, SlotPointFlightStart) {
  // 50.0 is a lower bound here: 30 is raised to 50, while 50 and 70 stay as they are.
  for (f32 s : {30.0f, 50.0f, 70.0f}) {
    set_step(0);
    speed(s);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 3.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 5);
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 0);
    EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "M12 still_a");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY + 4), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(speed(), s < 50.0f ? 50.0f : s);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em82FlightsTest, SlotPointLegs) {
  set_step(1);
  // Bit 0 of the layer flags holds back the change to motion 14, so the first tick only steers;
  // clearing it below lets the change through, once, since the layer number then becomes 1.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1000);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
  point(5100.0f, 900.0f, 0.0f);  // 5000 away on the level
  // Two ticks take the timer from 3 to 1 and the flight goes on; the third reaches 0 and ends the
  // leg though the point is still 5000 away.
  timer(3);
  EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "steer225,4096 move");
  EXPECT_EQ(timer(), 2);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "M14 steer225,4096 move");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 1u);
  // the countdown ends: the next slot point and its leg timer
  psp_store_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS, 2);
  // The index runs from 0 to 3, so the step after 3 goes back to 0, seen as "next0".
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 3);
  next_x = 2100.0f;
  EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "next0 seeded2,6 steer225,4096 move");
  EXPECT_EQ(timer(), 60);  // 2000 x 1.5 / 50
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS), 1u);
  // within 3000: the last leg ends, the countdown untouched
  EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "chain1 steer225,4096 move");
  EXPECT_EQ(timer(), 60);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS), 0u);
  // The faked chain leaves the step at 1, so the flight can tick again; the index goes from 0 to
  // 1.
  EXPECT_EQ(tick(em::em82_action_fly_to_slot_point::address), "next1 seeded2,6 steer225,4096 move");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS), 255u);  // the byte wraps
}

TEST_F(Em82FlightsTest, TurnFlyToPoint) {
  // Replaces the fixture's fake with one that writes a pitch into the first angle slot, so the
  // angles captured by the move show that the pitch was worked out before it.
  fake_fn(gt::actor_angle_to_point::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    psp_store_u32(reg(R_A1), 0xF000);  // the pitch toward the point
    note("pitch");
  });
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  // A fresh record has step 0, so this tick is the set-up; the next one flies.
  EXPECT_EQ(tick(em::em82_action_turn_fly_to_point::address), "M15");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  point(1000.0f, 0.0f, 0.0f);
  speed(50.0f);
  timer(10);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3456);
  // Filler in all three slots, so a word the action failed to write would show up in the captured
  // angles.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  EXPECT_EQ(tick(em::em82_action_turn_fly_to_point::address), "turn pitch move glide");
  EXPECT_EQ(angles, (std::array<u32, 3>{0xF000, 0x3456, 0}));
  EXPECT_EQ(timer(), 9);
  // Arrival is ten frames of travel, bound included: at speed 50 the reach is 500 and the flight
  // goes on, at 100 it is 1000 and the point counts as reached.
  speed(100.0f);
  EXPECT_EQ(tick(em::em82_action_turn_fly_to_point::address), "turn pitch move glide still chain0");
  EXPECT_EQ(step(), 2u);
  set_step(1);
  // With no speed the reach is 0, so only the countdown going from 1 to 0 can end this flight.
  speed(0.0f);
  timer(1);
  EXPECT_EQ(tick(em::em82_action_turn_fly_to_point::address), "turn pitch move glide still chain0");
  set_step(1);
  point(0.0f, 500.0f, 0.0f);  // straight above: d = 0 <= 0
  timer(50);
  EXPECT_EQ(tick(em::em82_action_turn_fly_to_point::address), "turn pitch move glide still chain0");
}

TEST_F(Em82FlightsTest, FlyToNextAreaThroughItsSteps) {
  // The action jumps to the address it loads from this table, indexed by the step, so the test
  // must write the six labels before the first tick.
  const u32 steps[] = {0x09D20550, 0x09D205B0, 0x09D20674, 0x09D206F0, 0x09D206FC, 0x09D207B8};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(EM82_FLY_AREA_STEPS + 4 * i, steps[i]);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "M15 still exit_point");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);  // pitch and roll level, the yaw kept
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
  // the climb: 20.0 a frame up to 500 above the floor, then 0.75 more a frame below 100.0
  point(0.0f, 2000.0f, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 400.0f);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "move_own");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 600.0f);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "move_own");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.75f);
  // The limit is tested before the gain is added, so 99.5 still gains and ends at 100.25, above
  // the limit; the next tick adds nothing.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 99.5f);
  tick(em::em82_action_fly_to_next_area::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 100.25f);
  tick(em::em82_action_fly_to_next_area::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 100.25f);
  // Reaching the target height exactly is enough to end the climb.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 2000.0f);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "move_own still M12");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(speed(), 50.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3000);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x0123);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "steer1249,61440 move");
  EXPECT_EQ(angles, (std::array<u32, 3>{0x0123, 0x3000, 0}));  // the steering: its pitch and yaw
  EXPECT_EQ(step(), 2u);
  // Bits above the low byte are ignored, so 0x100 counts as outside and the step moves on.
  inside = 0x100;
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "steer1249,61440 move");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "");
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em82FlightsTest, FlyToNextAreaPlacement) {
  // Only steps 4 and 5 run through the table here; their entries lie at 4 bytes each, at 16 and
  // 20.
  psp_store_u32(EM82_FLY_AREA_STEPS + 16, 0x09D206FC);
  psp_store_u32(EM82_FLY_AREA_STEPS + 20, 0x09D207B8);
  // mark is the route's target area and target the destination area. When they match, or mark is
  // 0xFFFF, the menu update comes before the change to (2, 9); otherwise the change to (2, 13)
  // comes first. Only a controlled monster takes mark as its new destination, from 30 to 31 in the
  // last case.
  const struct {
    u32 mark, target, control;
    const char* calls;
    u32 target_after;
  } cases[] = {
      {30, 30, 0, "place ping C2,9,1", 30},
      {0xFFFF, 30, 1, "place ping C2,9,1", 30},
      {31, 30, 0, "place C2,13,1 ping", 30},
      {31, 30, 1, "place resolve C2,13,1 ping", 31},
  };
  for (const auto& c : cases) {
    set_step(4);
    psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, c.mark);
    psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, c.target);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), c.calls) << c.mark << " " << c.control;
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(timer(), 600);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), c.target_after);
    if (c.calls == std::string("place resolve C2,13,1 ping")) {
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 31u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
    }
  }
  // Without control the countdown is not even run, so the timer stays at 1; with control it
  // reaches 0 and the step returns to 4, which places the monster again.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  timer(1);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "");
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "");
  EXPECT_EQ(step(), 4u);
  // Steps past the table's six entries skip the jump and go to the shared tail, where the floor
  // clamp still lifts the monster from 20 to 100.
  for (u32 s : {6u, 255u}) {
    set_step(s);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 20.0f);
    EXPECT_EQ(tick(em::em82_action_fly_to_next_area::address), "");
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 100.0f);
  }
}

TEST_F(Em82FlightsTest, HeadToPoint) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 20.0f);
  psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 7);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "M15 still");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(speed(), 80.0f);
  // The monster faces the point at once: 0x12000 cut to 16 bits becomes the yaw, which is why the
  // later steering tokens show a turn of 0.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2000u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 20.0f);  // no floor clamp
  point(5000.0f, 0.0f, 0.0f);
  // This countdown must fall below 0, not just reach it: the first tick gives 0 and flies on, the
  // second gives -1 and changes the action.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "steer229,0 move");
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "steer229,0 move C2,1,1");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 600);
  set_step(1);
  // Exactly 1000 away, which counts as arrived while the timer still has frames left.
  point(1000.0f, 0.0f, 0.0f);
  timer(50);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "steer229,0 move C2,1,1");
  // In step 2 an uncontrolled monster leaves the timer alone; once controlled, it goes from 1 to
  // 0, changes the action and starts again at 600.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "");
  EXPECT_EQ(timer(), 1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "C2,1,1");
  EXPECT_EQ(timer(), 600);
  EXPECT_EQ(tick(em::em82_action_head_to_point::address), "");
  EXPECT_EQ(timer(), 599);
}

TEST_F(Em82FlightsTest, GlideToPoint) {
  // 100.0 is an upper bound here: 120 is cut to 100 and 30 is kept.
  for (f32 s : {120.0f, 30.0f}) {
    set_step(0);
    speed(s);
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 0);
    EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "M12");
    EXPECT_EQ(speed(), s > 100.0f ? 100.0f : s);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 1u);
  }
  // Inside the arrival distance the frame neither steers nor counts down; the timer goes straight
  // from 77 to 300, and a speed above 50 is cut to 50.
  point(900.0f, 0.0f, 0.0f);
  for (f32 s : {80.0f, 30.0f}) {
    set_step(1);
    speed(s);
    timer(77);
    EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "C2,1,1");
    EXPECT_EQ(speed(), s > 50.0f ? 50.0f : s);
    EXPECT_EQ(timer(), 300);
    EXPECT_EQ(step(), 2u);
  }
  set_step(1);
  point(2000.0f, 0.0f, 0.0f);
  // Out of range, the countdown ends the approach instead: the frame steers first, and the timer
  // stays at 0 because this path does not reload it.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "steer225,8192 move C2,1,1");
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(step(), 2u);
  // Unlike the heading flight, step 2 here counts down and reloads without control as well; only
  // the action change waits for control.
  timer(1);
  EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "steer225,8192 move");
  EXPECT_EQ(timer(), 300);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  timer(1);
  EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "steer225,8192 move C2,1,1");
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 20.0f);
  // A step that no branch handles makes no calls, yet the floor clamp after the branches still
  // runs.
  set_step(5);
  EXPECT_EQ(tick(em::em82_action_glide_to_point::address), "");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 100.0f);
}

// The fake checks that the monster is still in a0 when the chain is entered, and the token shows
// the 1 passed in a1.
TEST_F(Em82FlightsTest, ChainTo2_15) {
  EXPECT_EQ(tick(em::em82_action_chain_to_2_15::address), "chain1");
}

}  // namespace
