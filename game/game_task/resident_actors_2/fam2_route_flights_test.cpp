/*
 * Runs the route and circle flight actions one call at a time on an actor in guest memory, with
 * the routines they call replaced by fakes. Most fakes check their arguments and add a line to a
 * log, so a test compares the order of calls as well as the stored fields. The target fake also
 * feeds next_x and next_z back as the new route point, which sets the following leg's timer. Steps
 * build on each other within a test: timer, leg count and point carry over from one frame to the
 * next.
 */
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from ACTOR. MODE, KIND and LEGS are accessed as bytes, SEED as a halfword, FLAGS,
// TIMER and YAW as words.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, YAW = 500, KIND = 488, SEED = 802, LEGS = 1943;
// PITCH, MYAW and ROLL are consecutive words, because the move takes only the address of the
// first. TARGET starts three floats, x, height and z.
constexpr u32 VX = 576, VY = 580, VZ = 584, PITCH = 1968, MYAW = 1972, ROLL = 1976, TARGET = 1488;

using Events = std::vector<std::string>;

// Replaces the flight's callees; those that log the step byte show whether the step was advanced
// before the call.
class Fam2RouteTest : public ActorStepTest {
 protected:
  // Set both before a frame that changes leg, as the target fake copies them into the actor during
  // that frame.
  f32 next_x = 0.0f, next_z = 0.0f;  // the route point the route state gives next

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(gt::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter20 step " + str(step_byte()));
    });
    fake_fn(game::eboot::actor_clear_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear acc");
    });
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Clears eight words from VX on, so a speed stored before this call would be lost; the
      // circle test's 40 in VZ depends on that order.
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(gt::fam2_route_index_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("route " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + TARGET);
      psp_store_float(ACTOR + TARGET, next_x);
      psp_store_float(ACTOR + TARGET + 4, 999.0f);  // the height does not count
      psp_store_float(ACTOR + TARGET + 8, next_z);
      log("target");
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 512u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("turn");
    });
    // Leaves junk in yaw and roll and logs nothing. The expected moves show 0 or the actor's yaw
    // there, so the action must overwrite both after this call and keep just the pitch.
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      psp_store_u32(ACTOR + PITCH, 0x1234);
      psp_store_u32(ACTOR + MYAW, 0xBAD);
      psp_store_u32(ACTOR + ROLL, 0xBAD);
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      std::ostringstream s;
      // Read at the time of the call and printed in hex without a prefix, so pitch 0x1234 appears
      // as 1234.
      s << "move " << std::hex << psp_load_u32(ACTOR + PITCH) << " " << psp_load_u32(ACTOR + MYAW) << " "
        << psp_load_u32(ACTOR + ROLL);
      log(s.str());
    });
    fake_fn(gt::resident_a_level_effect_periodic::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log("effect");
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
  }
  Events frame(u32 address) {
    step(address);
    return take();
  }
  // The actor at the origin, its point at (x, ?, z).
  void point(f32 x, f32 z) {
    psp_store_float(ACTOR + TARGET, x);
    // Differs from the height the target fake stores; the distances worked out below use x and z
    // alone.
    psp_store_float(ACTOR + TARGET + 4, -999.0f);
    psp_store_float(ACTOR + TARGET + 8, z);
  }
};

const Events FLIGHT_STEP{"turn", "move 1234 0 0", "effect"};

// Puts a frame's leg events ahead of the flight events: the leg is settled first and the actor
// still flies in the same frame.
Events with_step(Events head) {
  for (const auto& e : FLIGHT_STEP) head.push_back(e);
  return head;
}

TEST_F(Fam2RouteTest, StartSetsTheCruisingSpeed) {
  struct Case {
    u32 kind, seed;
    f32 speed_in, speed_out;
  };
  // The speed is a lower limit, not a fixed value: 40 for kind 34 with seed bit 0x10 clear (0xFFEF
  // has it clear), otherwise 50. So 45 stays for kind 34, 70 stays for kind 3, and -5 becomes 50.
  const Case cases[] = {{34, 0x00, 0.0f, 40.0f},   {34, 0x10, 0.0f, 50.0f},  {8, 0x00, 0.0f, 50.0f},
                        {34, 0xFFEF, 40.0f, 40.0f}, {34, 0x00, 45.0f, 45.0f}, {3, 0, 50.0f, 50.0f},
                        {3, 0, 70.0f, 70.0f},      {3, 0, -5.0f, 50.0f}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + KIND, c.kind);
    psp_store_u16(ACTOR + SEED, c.seed);
    psp_store_float(ACTOR + VX, 3.0f);
    psp_store_float(ACTOR + VY, 4.0f);
    psp_store_float(ACTOR + VZ, c.speed_in);
    psp_store_u8(ACTOR + 471, 7);
    psp_store_u8(ACTOR + MODE, 0);
    // Bits 0 and 1 set; only bit 1 may be cleared, which leaves 1.
    psp_store_u32(ACTOR + FLAGS, 0x3);
    psp_store_u32(ACTOR + TIMER, 77);
    EXPECT_EQ(frame(gt::fam2_action_route_flight_forward::address), (Events{"motion 103 0 0", "clear acc"}));
    EXPECT_EQ(psp_load_float(ACTOR + VZ), c.speed_out) << c.kind << " " << c.seed << " " << c.speed_in;
    EXPECT_EQ(psp_load_float(ACTOR + VX), 0.0f);
    EXPECT_EQ(psp_load_float(ACTOR + VY), 0.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 471), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    // The start leaves the timer alone, so the first leg runs on the value already there.
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 77u);
    EXPECT_EQ(step_byte(), 1u);
  }
}

TEST_F(Fam2RouteTest, LegsEndByDistanceOrTimer) {
  struct Case {
    u32 address, direction;
  };
  // The two actions differ in the direction handed to the route index step, 0 or 1.
  const Case cases[] = {{gt::fam2_action_route_flight_forward::address, 0},
                        {gt::fam2_action_route_flight_backward::address, 1}};
  for (const Case& c : cases) {
    const std::string route = "route " + str(c.direction);
    // Far away with time left: the timer counts down, the leg goes on.
    set_step(1);
    psp_store_u8(ACTOR + LEGS, 3);
    // About 300.002 away, just outside the limit of 300.
    point(300.0f, 1.0f);
    psp_store_u32(ACTOR + TIMER, 2);
    EXPECT_EQ(frame(c.address), FLIGHT_STEP);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + LEGS), 3u);
    // The timer runs out: the next leg, its timer from the new distance (400 x 1.5 / 50 = 12).
    next_x = 240.0f;
    next_z = -320.0f;
    // The step stays at 1 across a change of leg, so the next call goes on flying.
    EXPECT_EQ(frame(c.address), with_step({route, "target", "change 2 19 0 step 1"}));
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 12u);
    EXPECT_EQ(psp_load_u8(ACTOR + LEGS), 2u);
    // Within 300 the point counts as reached: no count-down.
    point(180.0f, 240.0f);  // exactly 300
    next_x = 3.0f;
    next_z = 4.0f;  // 5 x 1.5 / 50 = 0.15
    psp_store_u32(ACTOR + TIMER, 50);
    EXPECT_EQ(frame(c.address), with_step({route, "target", "change 2 19 0 step 1"}));
    // 0.15 is truncated to 0, and the 50 set before is replaced rather than counted down.
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + LEGS), 1u);
    // The last leg: (2,0), and the actor still flies on this frame.
    EXPECT_EQ(frame(c.address), with_step({"enter20 step 2"}));
    EXPECT_EQ(psp_load_u8(ACTOR + LEGS), 0u);
    EXPECT_EQ(frame(c.address), Events{});
  }
}

// The count is lowered before it is tested for zero, so 0 becomes 255 and another leg starts
// instead of the ending.
TEST_F(Fam2RouteTest, NoLegsLeftWrapsTo255) {
  set_step(1);
  psp_store_u8(ACTOR + LEGS, 0);
  point(10.0f, 10.0f);
  next_x = 1000.0f;
  next_z = 0.0f;  // 1000 x 1.5 / 50 = 30
  EXPECT_EQ(frame(gt::fam2_action_route_flight_forward::address),
            with_step({"route 0", "target", "change 2 19 0 step 1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + LEGS), 255u);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 30u);
  // The distance is measured from the actor's own position.
  psp_store_float(ACTOR + 512, 100.0f);
  psp_store_float(ACTOR + 520, 50.0f);
  point(400.0f, 450.0f);  // 500 away
  next_x = 100.0f + 30.0f;
  next_z = 50.0f + 40.0f;  // 50 x 1.5 / 50 = 1.5
  // Read as signed this is -16. The point is 500 away, so it is the timer that ends the leg; 1.5
  // is then truncated to 1.
  psp_store_u32(ACTOR + TIMER, 0xFFFFFFF0u);
  EXPECT_EQ(frame(gt::fam2_action_route_flight_forward::address),
            with_step({"route 0", "target", "change 2 19 0 step 1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
  psp_store_u32(ACTOR + TIMER, 5);
  // Offsets of 300 and 0.5 give about 300.0004, so the timer merely goes from 5 to 4.
  point(100.0f + 300.0f, 50.0f + 0.5f);  // just beyond 300
  EXPECT_EQ(frame(gt::fam2_action_route_flight_forward::address), FLIGHT_STEP);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 4u);
}

// One circle action with its starting yaw and the yaw expected after a single flight frame.
struct CircleCase {
  u32 address;
  const char* motion;
  u32 yaw_in, yaw_out;
};

TEST_F(Fam2RouteTest, CircleTwinsKeepTheYawIn16Bits) {
  // Each frame turns by 496 and keeps 16 bits: 65200 + 496 = 65696, less 65536 is 160; 100 - 496 =
  // -396, which wraps to 65140.
  const CircleCase cases[] = {{gt::fam2_action_circle_flight_wrapped::address, "motion 114 0 0", 65200, 160},
                              {gt::fam2_action_circle_flight_reverse::address, "motion 115 0 0", 100, 65140}};
  for (const CircleCase& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 0);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    psp_store_u32(ACTOR + TIMER, 5);
    psp_store_u32(ACTOR + YAW, c.yaw_in);
    EXPECT_EQ(frame(c.address), (Events{c.motion, "clear"}));
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 132u);
    EXPECT_EQ(psp_load_float(ACTOR + VZ), 40.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    std::ostringstream mv;
    mv << "move 1234 " << std::hex << c.yaw_out << " 0";
    EXPECT_EQ(frame(c.address), (Events{mv.str(), "effect"}));
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), c.yaw_out);
    // The frame above took the timer from 132 to 131; these 130 take it to 1, and the next one
    // ends the circle.
    for (int i = 0; i < 130; ++i) EXPECT_EQ(frame(c.address).size(), 2u);
    const Events last = frame(c.address);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0], "enter20 step 2");
    // 132 turns of 496 make 65472. Whole turns of 0x10000 do not alter the low 16 bits, so the
    // results are 65136 forward and 164 in reverse.
    const u32 total = c.yaw_in + (c.yaw_out == 160 ? 132u * 496u : 0x10000u * 2 - 132u * 496u);
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), total & 0xFFFF);
    EXPECT_EQ(frame(c.address), Events{});
  }
}

}  // namespace
