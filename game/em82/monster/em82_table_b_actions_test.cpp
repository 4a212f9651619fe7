// The em82 table-B one-shot motions, timed holds, drop and falls, and the empty handlers.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives the table-B actions one update at a time against a block of guest memory and checks the
// order of the calls they make. The functions around the actions are replaced by fakes that check
// their arguments and append a short word to a log, and each tick returns the log of that one
// call. No fake plays an animation or moves the monster, so the tests set the layer flag, frame
// answer, position and step themselves. Expected strings such as "begin M60" therefore fix both
// which calls happen and their order.
constexpr u32 MONSTER = 0x08C00000;

class Em82TableBActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    on(em::em82_end_action::address, "done");
    on(em::em82_action_done_or_follow_up::address, "follow");
    on(gt::actor_begin_action::address, "begin");
    on(eb::actor_clear_velocity_acceleration::address, "still");
    // Logs the motion number with an M in front. The two zero checks hold for each motion these
    // actions start, so a blend or other non-zero last argument would fail in whichever test
    // reaches it.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    // The slot checks run at the moment of the call, which proves that step 0 cleared them before
    // the first move. The logged number is the second slot, the one that differs between the plain
    // and the steering fall.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);      // no pitch
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);  // no roll
      note("fall" + std::to_string(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4)));
    });
    // Logs the vertical speed as it is when the move is called, cut to a whole number. This is how
    // the drop test can tell that the speed was zeroed before the move and not after it.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      note("move" + std::to_string(static_cast<int>(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A))));
    });
    // Returns the value the test put in crossed, so the frame crossing happens on a chosen tick.
    // The frame itself is checked in f12, where the float argument travels.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 14.0f);
      reg(R_V0) = crossed;
    });
    // Leaves the monster untouched, so the step value seen after the hand-over is the one the drop
    // action wrote.
    fake_fn(em::em82_enter_action_2_14_or_15::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      note("chain1");
    });
  }
  void on(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note(name);
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Stands for one game update. The log is emptied first, so an empty result means that this call
  // reached no fake, and a0 is set again because the previous call may have changed it.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // A layer flag word of 0 counts as ended and 1 as still playing. The flag stays as set until the
  // next call of this helper, so it can satisfy two waiting steps on successive ticks.
  void layer0(bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  u32 crossed = 0;
  std::string log;
};

TEST_F(Em82TableBActionsTest, OneShotMotions) {
  const struct {
    u32 entry, record;
    const char* ending;
  } cases[] = {
      {em::em82_motion_60_action::address, 60, "follow"},   {em::em82_motion_66_action::address, 66, "follow"},
      {em::em82_motion_63_action_a::address, 63, "follow"}, {em::em82_motion_64_action::address, 64, "follow"},
      {em::em82_motion_63_action_b::address, 63, "follow"}, {em::em82_motion_61_action::address, 61, "done"},
  };
  // The ground byte and the flags are seeded with non-zero values so that the setup writes show: 2
  // becomes 0, and 0xF loses bit 1 and becomes 0xD. The layer is already ended on the first tick,
  // which proves that setup does not run on into the ending in the same update.
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF);
    layer0(true);
    EXPECT_EQ(tick(c.entry), "begin M" + std::to_string(c.record));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xDu);
    layer0(false);
    EXPECT_EQ(tick(c.entry), "");
    layer0(true);
    EXPECT_EQ(tick(c.entry), c.ending);
    EXPECT_EQ(step(), 2u);
    // The step is now 2 and the layer still counts as ended, so a second ending call would show up
    // here.
    EXPECT_EQ(tick(c.entry), "");
  }
  EXPECT_EQ(tick(em::em82_action_noop_a::address), "");
  EXPECT_EQ(tick(em::em82_action_noop_b::address), "");
}

TEST_F(Em82TableBActionsTest, TimedHolds) {
  const struct {
    u32 entry, a, b, c;
  } cases[] = {{em::em82_timed_hold_action_a::address, 74, 75, 72}, {em::em82_timed_hold_action_b::address, 69, 70, 71}};
  for (const auto& c : cases) {
    set_step(0);
    EXPECT_EQ(tick(c.entry), "begin M" + std::to_string(c.a));
    layer0(true);
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.b));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    // The timer starts at 0 and is raised before it is compared with 120. Ticks 1 to 119 stay
    // quiet, and tick 120 starts the closing motion.
    for (int t = 1; t < 120; ++t) EXPECT_EQ(tick(c.entry), "") << t;
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.c));
    EXPECT_EQ(step(), 3u);
    // The pair is set just before the ending tick, so finding 4 and 9 in the last-action bytes
    // proves that they are copied on that tick and not at setup.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 4);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 9);
    EXPECT_EQ(tick(c.entry), "done");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 9u);
    set_step(2);
    // A timer already past the limit becomes 501 and ends the hold at once, so the comparison is
    // not a test for exactly 120.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 500);
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.c));
    set_step(2);
    // Raised by one this is 0xFFFFFFF1, or -15 as a signed number, which is below 120, so the hold
    // goes on. An unsigned comparison would have ended it.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
    EXPECT_EQ(tick(c.entry), "");
  }
}

TEST_F(Em82TableBActionsTest, FallsAndLandings) {
  for (bool steer : {false, true}) {
    const u32 entry = steer ? u32{em::em82_fall_land_steer_action::address} : u32{em::em82_fall_land_action::address};
    // Covers a fall faster than -50, a slower one and a rise. The first and third acceleration
    // components start at 3 so that the steering variant, which zeroes them, can be told from the
    // plain one, which keeps them.
    for (f32 v : {-80.0f, -20.0f, 5.0f}) {
      set_step(0);
      psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v);
      psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION, 3.0f);
      psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION + 8, 3.0f);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
      psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 0xA5A50000);
      psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4, 9);
      psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 0xA5A50002);
      EXPECT_EQ(tick(entry), "begin M77");
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), v < -50.0f ? v : -50.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION), steer ? 0.0f : 3.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), steer ? 0.0f : 3.0f);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    }
    // The steering fall copies this yaw into the second slot, giving 16384 in the log, while the
    // plain fall keeps the 9 seeded above.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4000);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 50.0f);
    EXPECT_EQ(tick(entry), steer ? "fall16384" : "fall9");
    // At 50 the monster is above the floor at 10 and only moves. At 9 it is below, so the same
    // update moves, snaps the height to 10 and starts the landing.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 9.0f);
    EXPECT_EQ(tick(entry), steer ? "fall16384 M78 still" : "fall9 M78 still");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 10.0f);  // set onto the floor
    layer0(false);
    EXPECT_EQ(tick(entry), "");
    layer0(true);
    EXPECT_EQ(tick(entry), "M71");
    EXPECT_EQ(tick(entry), "follow still");
    EXPECT_EQ(step(), 4u);
    // The steering variant writes this byte before it looks at the step, so even the finished step
    // 4 sets it to 2 again, while the plain one leaves it at 0.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    tick(entry);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), steer ? 2u : 0u);
  }
}

TEST_F(Em82TableBActionsTest, Drop) {
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -20.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  // The motion comes before the begin call here, the opposite of the falls above.
  EXPECT_EQ(tick(em::em82_drop_action::address), "M77 begin");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(tick(em::em82_drop_action::address), "move-50");
  crossed = 1;
  EXPECT_EQ(tick(em::em82_drop_action::address), "chain1 move0");
  EXPECT_EQ(step(), 2u);
  // In step 2 the move call stops as well, even though the frame test would still answer yes.
  EXPECT_EQ(tick(em::em82_drop_action::address), "");
}

}  // namespace
