// The em59 group-2 action start: the table dispatch by the low 16 bits with the own block in a1,
// the speed switch's 50.0 line, the random and single legs' step timers and pass counts, the
// travel speed, the hold handlers, the hand-over to (2, 1) and the commit with its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

// Guest addresses of the monster's record, the work area and the monster's virtual table, kept
// apart so that the stores of one do not reach the others.
constexpr u32 ACTOR = 0x08C00000, WORK = 0x08C10000, VTABLE = 0x08C20000;
// Addresses that exist only as fakes: the first two are put in the virtual table, and PROBE
// replaces a handler in the code table.
constexpr u32 NOTIFY = 0x08C30000, CHANGE = 0x08C30100, PROBE = 0x08C30200;
constexpr u32 SPEED = em::em59_group2_speed_switch::address, RANDOM = em::em59_group2_random_point_passes::address;
constexpr u32 TRAVEL = em::em59_group2_travel_speed::address, NOTIFY_REDIRECT = em::em59_group2_notify_then_redirect::address;
constexpr u32 REDIRECT = em::em59_group2_redirect_to_code1::address, FIXED = em::em59_group2_fixed_point_hold::address;
constexpr u32 REFRESH = em::em59_group2_refresh_point_hold::address, SINGLE = em::em59_group2_single_pass::address;
constexpr u32 TIMER = em::em59_group2_timer_from_speed::address, COMMIT_SAVED = em::em59_group2_commit_saved_actor::address;
// Preset for the committed code. It differs from the codes started here, so finding it afterwards
// means that actor_change_action was not called.
constexpr u32 NO_COMMIT = 0xFFFFFFFF;
// The code each handler sits at in the test's table.
constexpr u32 C_SPEED = 0, C_RANDOM = 1, C_TRAVEL = 2, C_NOTIFY = 3, C_REDIRECT = 4, C_FIXED = 5, C_REFRESH = 6,
              C_SINGLE = 7, C_TIMER = 8, C_GLIDE = 28, C_PROBE = 29;

// Runs the real start and its handlers with their callees faked. Each fake checks its registers
// and appends a letter to order: n for the area notice, c for the action change, t for the target
// copy, v for the velocity clear and a for the commit. One string comparison therefore proves both
// which calls were made and their sequence.
class Em59Group2StartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    // The leg cases switch network play through the flags of this work area, so the pointer must
    // be set before a handler asks for it.
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, NOTIFY);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(NOTIFY, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      order += 'n';
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 1u);
      order += 'c';
    });
    // Records the request fields as they stand at the call, which proves that a handler stores
    // them before asking for the copy. It then writes new_point as the target, so a timer derived
    // afterwards uses the new point.
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      request[0] = psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX);
      request[1] = psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE);
      request[2] = psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, new_point[i]);
      order += 't';
    });
    // Clears eight words from the velocity on. The travel handler calls this before it stores its
    // forward speed.
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTOR + GAME_ACTOR_VELOCITY + 4 * i, 0);
      order += 'v';
    });
    // Inspects the start's frame while it is still open, which is possible only from inside a
    // callee. The mode must arrive as the whole word, and the motion speed must already be 1.0.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), mode);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      // The frame: ra at +28, the caller's s3..s0 at +24..+12, 112 bytes below the caller's sp.
      EXPECT_EQ(reg(R_SP), entry_sp - 112);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), RETURN_POINT);
      // Ascending offsets hold s0, s1, s2 and s3, in the order in which start collected the seeds:
      // s0 at +12 up to s3 at +24.
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(reg(R_SP) + 12 + 4 * i), seeds[i]) << "s" << i;
      committed = reg(R_A2);
      order += 'a';
    });
    const u32 TABLE[] = {SPEED, RANDOM, TRAVEL, NOTIFY_REDIRECT, REDIRECT, FIXED, REFRESH, SINGLE, TIMER};
    // All 30 words are filled because the start jumps through the table for each code below 30.
    // Codes 0 to 8 get the handlers and the rest go to the commit.
    for (u32 i = 0; i < 30; ++i) psp_store_u32(EM59_GROUP2_CODE_TABLE + 4 * i, i < 9 ? TABLE[i] : COMMIT_SAVED);
    // Code 28 shares the travel handler with code 2. The handler tells them apart by the low half
    // of the code and picks 40.0 or 20.0.
    psp_store_u32(EM59_GROUP2_CODE_TABLE + 4 * C_GLIDE, TRAVEL);
    // Local control is the default, since most handlers skip their point or timer work without it.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    place(0, 0, 0);
  }
  // The monster at (100, 50, -20), its current target point (x, y, z) away.
  void place(f32 x, f32 y, f32 z) {
    // new_point gets the same position as the current target, so the faked copy changes nothing
    // unless a test sets another point afterwards.
    const f32 at[] = {100.0f, 50.0f, -20.0f}, off[] = {x, y, z};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, at[i]);
      psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * i, at[i] + off[i]);
      new_point[i] = at[i] + off[i];
    }
  }
  // Makes one call with fresh records. The saved registers and sp have to be read before the call,
  // because the start overwrites them and the commit fake compares the frame with these values.
  void start(u32 code) {
    committed = NO_COMMIT;
    order.clear();
    // 0xEEEE marks a request that was never captured, which means that the target copy did not
    // run.
    request[0] = request[1] = request[2] = 0xEEEE;
    for (u32 i = 0; i < 4; ++i) seeds[i] = reg(R_S0 + i);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    entry_sp = reg(R_SP);
    reg(R_A0) = ACTOR;
    reg(R_A1) = code;
    reg(R_A2) = mode;
    call(em::em59_group2_action_start::address);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  u32 timer() const { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  u32 passes() const { return psp_load_u8(ACTOR + EM59_MONSTER_PASS_COUNT); }
  f32 speed() const { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  // The low byte is not 0, so by default the random leg is not cut short in network play. The
  // upper byte shows that the commit receives more than the low byte.
  u32 mode = 0x101;
  u32 committed = 0;
  u32 request[3] = {};
  u32 seeds[4] = {};
  u32 entry_sp = 0;
  f32 new_point[3] = {};
  std::string order;
};

// Puts a probe in the table to see the registers a handler is entered with: s0 holds the low half
// 0x1D, which is 29, and s2 the whole code 0x5001D.
TEST_F(Em59Group2StartTest, DispatchByTheLow16BitsWithTheOwnBlockInA1) {
  psp_store_u32(EM59_GROUP2_CODE_TABLE + 4 * C_PROBE, PROBE);
  fake_fn(PROBE, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + 1936);  // the overlay's own block
    EXPECT_EQ(reg(R_S0), u32{C_PROBE});
    EXPECT_EQ(reg(R_S2), 0x5001Du);
    EXPECT_EQ(reg(R_S3), ACTOR);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    // The probe has no path on to the commit as a handler does, so the run is stopped here with
    // the frame still open.
    end_run();
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x50000 | C_PROBE;
  reg(R_A2) = mode;
  call(em::em59_group2_action_start::address);
  EXPECT_EQ(calls(PROBE), 1u);
  // The frame was never closed, so sp is still 112 bytes low and has to be put back before the
  // next start.
  reg(R_SP) = STACK_TOP;  // the run ended inside the frame
  // 30 and above go straight to the commit, whatever the high bits; table words naming it too.
  for (const u32 code : {9u, 27u, 30u, 31u, 0xFFFFu, 0x1001Eu}) {
    SCOPED_TRACE(code);
    // The 7 must survive, since a code that goes straight to the commit has no handler to set the
    // timer. 0x1001E covers the boundary: its low half is 30, the first value outside the table.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    start(code);
    EXPECT_EQ(committed, code);
    EXPECT_EQ(order, "a");
    EXPECT_EQ(timer(), 7u);
  }
}

// The switch needs local control and a speed of at least 50.0, so 50.0 itself turns. It replaces
// the whole code: 0x30000 is committed as plain 18, while an unturned 0x10000 keeps its upper
// half. A NaN fails the comparison and leaves the code alone, and -60.0 shows that the sign
// counts.
TEST_F(Em59Group2StartTest, SpeedSwitchTurnsAFastApproachIntoCode18) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 controlled;
    f32 speed;
    u32 code, committed;
  };
  const Case CASES[] = {
      {1, 50.0f, 0, 18},       {1, 49.99f, 0, 0},         {1, 80.0f, 0x30000, 18}, {0, 80.0f, 0, 0},
      {1, NaN, 0, 0},          {1, -60.0f, 0x10000, 0x10000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
    start(c.code | C_SPEED);
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(order, "a");
  }
}

// The timer is one and a half times the horizontal distance over 50.0, truncated: 1034 gives 1551
// / 50 = 31.02, so 31. The pass count is stored before the control and network checks, so it
// becomes 4 or 1 even in the cases where the timer keeps its 7.
TEST_F(Em59Group2StartTest, LegsSetThePassCountAndTheStepTimer) {
  struct Case {
    u32 code, controlled, network, mode, seed;
    f32 distance;
    u32 passes, selector, timer;
    const char* order;
  };
  const Case CASES[] = {
      {C_RANDOM, 1, 0, 0x100, 6, 1000.0f, 4, 2, 30, "ta"},  // 1500 / 50
      {C_RANDOM, 1, 0, 0, 7, 1033.0f, 4, 3, 30, "ta"},      // 1549.5 / 50 = 30.99
      {C_RANDOM, 1, 1, 0x101, 0xFFFC, 1034.0f, 4, 0, 31, "ta"},
      {C_RANDOM, 1, 1, 0x100, 5, 1000.0f, 4, 0xEEEE, 7, "a"},  // network play, mode's low byte 0
      {C_RANDOM, 0, 0, 1, 5, 1000.0f, 4, 0xEEEE, 7, "a"},
      {C_SINGLE, 1, 1, 0x100, 5, 1034.0f, 1, 0xEEEE, 31, "a"},
      {C_SINGLE, 1, 0, 1, 5, 1000.0f, 1, 0xEEEE, 30, "a"},
      {C_SINGLE, 0, 0, 1, 5, 1000.0f, 1, 0xEEEE, 7, "a"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    // Only the lowest bit tells network play: the "off" value sets every other bit, and the "on"
    // value adds the top bit to it.
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network ? 0x80000001u : 0xFFFFFFFEu);
    // The random leg's point index is the seed's two lowest bits: 6 gives 2, 7 gives 3 and 0xFFFC
    // gives 0.
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    psp_store_u8(ACTOR + EM59_MONSTER_PASS_COUNT, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    mode = c.mode;
    // The old point lies 10 away; the new one (the random leg's) at the case's distance, with
    // a height that must not count. The single leg flies to the current point.
    place(0, 0, 10.0f);
    if (c.code == C_SINGLE) {
      place(c.distance * 0.6f, 500.0f, c.distance * 0.8f);
    } else {
      // Only new_point is changed, so the record still holds the old target at distance 10. A
      // timer taken before the copy would come from that: 15 / 50 truncates to 0 instead of 30 or
      // 31.
      new_point[0] = 100.0f + c.distance * 0.8f;
      new_point[1] = 900.0f;
      new_point[2] = -20.0f - c.distance * 0.6f;
    }
    start(c.code);
    EXPECT_EQ(committed, c.code);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(passes(), c.passes);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(request[0], c.selector);
    // The mode and parameter are compared only where a copy ran, since otherwise all three fields
    // still hold the marker.
    if (c.selector != 0xEEEE) {
      EXPECT_EQ(request[1], 2u);
      EXPECT_EQ(request[2], 2u);
    }
  }
}

// The step count is truncated before it is tripled: 1019 / 40 = 25.475 becomes 25 and then 75,
// where tripling first would give 76. Local control makes no difference to this handler, and a
// high bit in the code does not hide code 28 from its speed choice.
TEST_F(Em59Group2StartTest, TravelSpeedFromRestWithATimerOfThreeTimesTheSteps) {
  struct Case {
    u32 code, controlled;
    f32 distance, speed;
    u32 timer;
  };
  const Case CASES[] = {
      {C_GLIDE, 1, 1000.0f, 40.0f, 75},   {C_TRAVEL, 1, 1000.0f, 20.0f, 150},
      {C_GLIDE, 0, 1019.0f, 40.0f, 75},   // 25.475 truncated to 25, then times 3
      {0x10000 | C_GLIDE, 1, 1019.0f, 40.0f, 75}, {C_TRAVEL, 1, 1019.0f, 20.0f, 150},  // 50.95 -> 50
      {C_TRAVEL, 1, 0.0f, 20.0f, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    // Fills the eight words with the bits of 1.0, so the zero checked at the end can only come
    // from the clear.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTOR + GAME_ACTOR_VELOCITY + 4 * i, 0x3F800000);
    // The full distance counts the height: (0.48, 0.6, 0.64) is a unit vector.
    place(c.distance * 0.48f, c.distance * 0.6f, c.distance * 0.64f);
    start(c.code);
    EXPECT_EQ(committed, c.code);
    EXPECT_EQ(order, "va");
    EXPECT_EQ(speed(), c.speed);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_VELOCITY), 0u);
  }
}

// The hand-over goes through the virtual action change and leaves without a commit, so the
// committed code keeps its preset. It needs local control and a target kind other than 3;
// otherwise the original code is committed. The notifying entry runs into the same check, so its n
// comes first in either outcome.
TEST_F(Em59Group2StartTest, RedirectHandsOverToCode1UnlessTheTargetIsOfKind3) {
  struct Case {
    u32 code, controlled, kind;
    const char* order;
    u32 committed;
  };
  const Case CASES[] = {
      {C_REDIRECT, 1, 1, "c", NO_COMMIT},    {C_REDIRECT, 1, 3, "a", C_REDIRECT},
      {C_REDIRECT, 0, 1, "a", C_REDIRECT},   {C_NOTIFY, 1, 0, "nc", NO_COMMIT},
      {C_NOTIFY, 1, 3, "na", C_NOTIFY},      {C_NOTIFY, 0, 2, "na", C_NOTIFY},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.kind);
    start(c.code);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(committed, c.committed);
  }
}

// Both holds set the timer to 500 with or without local control, but only a controlled monster has
// its point copied. The fixed hold always requests index 0, mode 2 and parameter 3 under control,
// while the refreshing hold does so only when flag 0x200 is set. 0xFFFFFDFF sets every bit except
// that one, so the earlier request must reach the copy unchanged.
TEST_F(Em59Group2StartTest, HoldsSetTheTimerAndTheFixedPointUnderLocalControl) {
  struct Case {
    u32 code, controlled, flags;
    const char* order;
    u32 selector, kind, detail;
  };
  const Case CASES[] = {
      {C_FIXED, 1, 0, "tna", 0, 2, 3},          {C_FIXED, 0, 0, "na", 0xEEEE, 0xEEEE, 0xEEEE},
      {C_REFRESH, 1, 0x200, "ta", 0, 2, 3},     {C_REFRESH, 1, 0xFFFFFDFF, "ta", 1, 4, 5},
      {C_REFRESH, 0, 0x200, "a", 0xEEEE, 0xEEEE, 0xEEEE},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    start(c.code);
    // The request the copy saw (the fake stores 0xEEEE where no copy ran), then the old request.
    if (c.selector == 0xEEEE) {
      EXPECT_EQ(request[0], 0xEEEEu);
    }
    // The second start begins with a request of 1, 4 and 5, none of which equals its fixed
    // counterpart, so the captured values show whether the handler replaced the request or kept
    // it.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 4);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 5);
    start(c.code);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(committed, c.code);
    EXPECT_EQ(timer(), 500u);
    EXPECT_EQ(request[0], c.selector);
    EXPECT_EQ(request[1], c.kind);
    EXPECT_EQ(request[2], c.detail);
  }
}

// A speed of 0.0 or less is replaced by 20.0 before the division, even without local control; the
// timer is written only under control. The distance is 1000, so 20.0 gives 50 steps, 25.0 gives
// 40, and 3000.0 truncates to 0.
TEST_F(Em59Group2StartTest, TimerFromSpeedFixesANonPositiveSpeed) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 controlled;
    f32 speed, kept;
    u32 timer;
  };
  const Case CASES[] = {
      {1, -5.0f, 20.0f, 50}, {1, 0.0f, 20.0f, 50}, {1, 25.0f, 25.0f, 40}, {0, -5.0f, 20.0f, 7}, {0, 25.0f, 25.0f, 7},
      {1, 3000.0f, 3000.0f, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    // A 600 by 800 offset gives the full distance of exactly 1000.
    place(600.0f, 0.0f, 800.0f);
    start(C_TIMER);
    EXPECT_EQ(committed, u32{C_TIMER});
    EXPECT_EQ(speed(), c.kept);
    EXPECT_EQ(timer(), c.timer);
  }
  // An unordered speed is not "0.0 or less": it stays, and the step timer is the invalid 0x7FFFFFFF.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, NaN);
  // Relies on the last case having left local control on and the target 1000 away; without control
  // the timer would not be written.
  start(C_TIMER);
  EXPECT_TRUE(std::isnan(speed()));
  EXPECT_EQ(timer(), 0x7FFFFFFFu);
}

}  // namespace
