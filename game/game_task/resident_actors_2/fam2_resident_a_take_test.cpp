/*
 * Runs two step routines of an actor in guest memory one call at a time and compares the calls
 * they make, in order, and the fields they leave with expected values. The fakes installed in
 * SetUp check the argument registers, append to an event log and put a chosen result in v0; take()
 * hands over what was logged since the last take(). The step byte and timer live in the actor
 * between calls, so a test sets them first and then steps frame by frame.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 TIMER = 1044, YAW = 500, GOAL = 1124, SPEED = 1200, SPAWN_HOLD = 1016, PEER_OBJECT = 744;
constexpr u32 PEER_RECORD = 748, ACTION_OBJECT = 1936, CARRY = 2014;
constexpr u32 MANAGER = 0x08B60000, PLAYERS = 0x08B70000, PLAYER = 0x08B71000, RECORD = 0x08B72000;

using Events = std::vector<std::string>;

class ResidentATakeTest : public ActorStepTest {
 protected:
  // What the faked player_table_get returns; a case changes it to make the table disagree with the
  // contact's own object.
  u32 table_player = PLAYER;
  bool crosses_48 = false;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    track(gt::resident_a_end_action::address, "end");
    track(gt::resident_a_shorten_timer_if_player_away::address, "shorten");
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      // Bit 16 is set on purpose: the goal must come out as 3000, not 68536, so the routine has to
      // keep only the low 16 bits.
      reg(R_V0) = 0x10BB8;  // 3000 in its low half
      log("aim");
    });
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn05 " + str(reg(R_A2)));
      reg(R_V0) = 0x08B80000;
    });
    fake_fn(gt::spawn_task_object_17::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // The carry flag is read during the call, which proves it is raised before the object is
      // spawned and not after.
      log("spawn17 " + str(reg(R_A2)) + " carry " + str(psp_load_u16(ACTOR + CARRY)));
    });
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + str(reg(R_A1)));
      reg(R_V0) = table_player;
    });
    fake_fn(gt::resident_a_take_pouch_item::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), ACTOR + 1936);
      log("take");
    });
    fake_fn(gt::actor_post_priority_request::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("request " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 48.0f);
      reg(R_V0) = crosses_48 ? 1 : 0;
    });
  }
  void take_step(u32 number) {
    // Written before each step because the routine reads the action number on later frames too,
    // not only at the start.
    psp_store_u8(ACTOR + 665, number);
    step(gt::resident_a_turn_and_take_item::address);
  }
  // Sets up one contact. With peer 0 there is no object to hold the slot and flags, so those
  // writes are skipped. The type goes into RECORD even when the record pointer is 0, so only the
  // null pointer can refuse that case.
  void contact(u32 hold, u32 peer, u16 slot, u32 record, u32 type, u32 flags) {
    psp_store_u8(ACTOR + SPAWN_HOLD, hold);
    psp_store_u32(ACTOR + PEER_OBJECT, peer);
    psp_store_u32(ACTOR + PEER_RECORD, record);
    if (peer != 0) {
      psp_store_u16(peer + 486, slot);
      psp_store_u32(peer + 4, flags);
    }
    psp_store_u8(RECORD + 12, type);
  }
};

// Action number 3 gives timer 120, spawn argument 7 and speed 1.2; number 1 gives 60, 2 and 1.0.
// The hold and the speed start at other values, so a missing store would show.
TEST_F(ResidentATakeTest, StartByActionNumber) {
  struct Case {
    u32 number, timer;
    Events events;
    f32 speed;
  } cases[] = {{3, 120, {"motion 15 0 0", "aim", "spawn05 7"}, 1.2f}, {1, 60, {"motion 15 0 0", "aim", "spawn05 2"}, 1.0f}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + SPAWN_HOLD, 1);
    psp_store_float(ACTOR + SPEED, 0.5f);
    take_step(c.number);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer);
    EXPECT_EQ(psp_load_u32(ACTOR + GOAL), 3000u);
    EXPECT_EQ(psp_load_u32(ACTOR + ACTION_OBJECT), 0x08B80000u);
    EXPECT_EQ(psp_load_u8(ACTOR + SPAWN_HOLD), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + SPEED), c.speed);
  }
}

// The first case meets all conditions and the others each break one. Hold, peer and slot are
// refused before the player table is asked, so only "shorten" is logged; a wrong table entry,
// record, type or flag bit 0 is refused after the "player" event.
TEST_F(ResidentATakeTest, ContactTakesAnItem) {
  struct Case {
    u32 hold, peer;
    u16 slot;
    u32 table, record, type, flags;
    Events events;
  } cases[] = {
      {1, PLAYER, 2, PLAYER, RECORD, 2, 1, {"player 2", "take", "request 1 144", "motion 23 0 0"}},
      {0, PLAYER, 2, PLAYER, RECORD, 2, 1, {"shorten"}},
      {1, 0, 2, PLAYER, RECORD, 2, 1, {"shorten"}},
      {1, PLAYER, 4, PLAYER, RECORD, 2, 1, {"shorten"}},
      {1, PLAYER, 3, 0x08B79000, RECORD, 2, 1, {"player 3", "shorten"}},
      {1, PLAYER, 2, PLAYER, 0, 2, 1, {"player 2", "shorten"}},
      {1, PLAYER, 2, PLAYER, RECORD, 3, 1, {"player 2", "shorten"}},
      {1, PLAYER, 2, PLAYER, RECORD, 2, 0xFFFE, {"player 2", "shorten"}},
  };
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u32(ACTOR + TIMER, 50);
    // Yaw and goal are equal, so turning plays no part in these cases.
    psp_store_u32(ACTOR + YAW, 0);
    psp_store_u32(ACTOR + GOAL, 0);
    table_player = c.table;
    contact(c.hold, c.peer, c.slot, c.record, c.type, c.flags);
    take_step(1);
    EXPECT_EQ(take(), c.events) << c.hold << " " << c.slot << " " << c.type;
    // Only the accepted contact logs four events, so the count tells the two outcomes apart.
    const bool took = c.events.size() == 4;
    EXPECT_EQ(step_byte(), took ? 2u : 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), took ? 50u : 49u);  // a contact is not counted
  }
}

TEST_F(ResidentATakeTest, TimeOutTurnsAndEnds) {
  contact(0, 0, 0, 0, 0, 0);
  set_step(1);
  psp_store_u32(ACTOR + TIMER, 3);
  psp_store_u32(ACTOR + YAW, 0);
  psp_store_u32(ACTOR + GOAL, 3000);
  take_step(1);
  // The goal is 3000 away, but one frame turns by at most 2048.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 2048u);
  take_step(3);  // (3,3) re-aims every frame: 3000 again
  // The remaining 952 is less than one turn step, so the yaw lands on the goal without passing it.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 3000u);
  EXPECT_EQ(take(), (Events{"shorten", "aim", "shorten"}));
  // From 3000 up to 40000 is 37000, more than half a turn of 32768, so the yaw must go down.
  psp_store_u32(ACTOR + GOAL, 40000);
  psp_store_u32(ACTOR + TIMER, 2);
  take_step(1);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 3000u - 2048u);  // the short way, down
  take_step(1);
  // Two calls, one "shorten": the frame on which the timer runs out starts motion 3 instead.
  EXPECT_EQ(take(), (Events{"shorten", "motion 3 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  playing(true);
  take_step(1);
  EXPECT_TRUE(take().empty());
  playing(false);
  take_step(1);
  EXPECT_EQ(take(), Events{"end"});
  // Step 3 has no code in this routine, so nothing may be called.
  set_step(3);
  take_step(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(ResidentATakeTest, Object17SequenceRaisesTheCarryFlagUntilFrame48) {
  struct Case {
    u32 number, sub;
    bool crosses;
  } cases[] = {{4, 2, true}, {5, 3, true}, {5, 3, false}};
  for (const Case& c : cases) {
    const u32 f = gt::resident_a_motion36_object17_then_74::address;
    set_step(0);
    psp_store_u8(ACTOR + 665, c.number);
    psp_store_u16(ACTOR + CARRY, 0);
    step(f);
    EXPECT_EQ(take(), Events{"motion 36 0 0"});
    int n = 0;
    // Counts the calls spent in a step; the limit of 100 makes a step that never advances fail the
    // test rather than hang it.
    while (step_byte() == 1 && n < 100) {
      step(f);
      ++n;
    }
    EXPECT_EQ(n, 20);
    EXPECT_EQ(take(), Events{"spawn17 " + std::to_string(c.sub) + " carry 1"});
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 60u);
    n = 0;
    while (step_byte() == 2 && n < 100) {
      step(f);
      ++n;
    }
    EXPECT_EQ(n, 60);
    EXPECT_EQ(take(), Events{"motion 74 0 0"});
    playing(true);
    crosses_48 = c.crosses;
    step(f);
    // Crossing frame 48 lowers the flag and moves to step 4; otherwise the flag stays up and step
    // 3 goes on.
    EXPECT_EQ(psp_load_u16(ACTOR + CARRY), c.crosses ? 0u : 1u);
    EXPECT_EQ(step_byte(), c.crosses ? 4u : 3u);
    crosses_48 = false;
    step(f);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(f);
    EXPECT_EQ(take(), Events{"end"});
    // Ending the motion does not itself touch the flag: without the crossing it is still 1 here.
    EXPECT_EQ(psp_load_u16(ACTOR + CARRY), c.crosses ? 0u : 1u);
  }
  // Frame 48 on the frame the motion ends: the flag lowered and the end at once.
  set_step(3);
  psp_store_u16(ACTOR + CARRY, 1);
  crosses_48 = true;
  playing(false);
  step(gt::resident_a_motion36_object17_then_74::address);
  EXPECT_EQ(take(), Events{"end"});
  EXPECT_EQ(psp_load_u16(ACTOR + CARRY), 0u);
}

}  // namespace
