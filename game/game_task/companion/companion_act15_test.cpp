// Action 15: the target found by identity, the reach of its sphere, setting out, the approach
// and its give-up when stuck, the stay with its back to the sphere, and every ending.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Drives the companion's action 15 one frame at a time against emulated memory and checks the
// phase, counters and calls each frame leaves behind. SetUp puts two actors in the roster and
// points the companion at one of them. It also swaps the routines the update calls for fakes that
// check their arguments, and most of them append a line to a shared log. Each test seeds a phase,
// a budget and a position, runs the update, then compares the log, so the order of calls is tested
// as well as their presence. The fakes answer from fixture members, which a test sets before it
// steps.
constexpr u32 ROSTER = 0x08C50000;
constexpr u32 TARGET = 0x08C48000, OTHER = 0x08C4C000, NEXT = 0x08C4E000;
constexpr u32 SPHERE = 0x08C46000, NEXT_SPHERE = 0x08C46100;

class Act15Test : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    slot(2, OTHER, 0x0101);
    slot(5, TARGET, 0x0102);
    psp_store_u16(COMPANION + 4632, 0x0102);
    psp_store_u32(COMPANION + 4636, SPHERE);
    // This factor times the sphere's own radius gives the size taken off the distance: 2.0 * 10.0
    // = 20. A companion 90 away on x therefore has a reach of 70.
    psp_store_float(TARGET + 544, 2.0f);
    psp_store_float(SPHERE + 12, 10.0f);  // the reach subtracts 20
    psp_store_float(TARGET + 512, 1000.0f);
    psp_store_float(COMPANION + 4560, 1.0f);
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), TARGET);
      EXPECT_EQ(reg(R_A2), SPHERE);
      psp_store_float(reg(R_A3), psp_load_float(TARGET + 512));
      // The height of 55 plays no part in the expected reaches, which come out right from the x
      // difference alone.
      psp_store_float(reg(R_A3) + 4, 55.0f);
      psp_store_float(reg(R_A3) + 8, psp_load_float(TARGET + 520));
      // Kept so the turn fake can check that it is handed this same point. It stays 0 when the
      // position was never asked for, which one test relies on.
      point = reg(R_A3);
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A1), point);
      log.push_back("turn " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      // Moves the companion inside the turn call, so a test can tell whether the reach is measured
      // before or after turning.
      if (turn_moves) psp_store_float(COMPANION + 512, psp_load_float(COMPANION + 512) + 10.0f);
    });
    // The answer is passed as a pointer and read when the fake runs, so a case can change the
    // member long after SetUp has returned.
    const auto test = [this](u32 address, const char* name, u32* answer) {
      fake_fn(address, [this, name, answer] {
        EXPECT_EQ(reg(R_A0), COMPANION);
        EXPECT_EQ(reg(R_A1), TARGET);
        log.push_back(name);
        reg(R_V0) = *answer;
      });
    };
    test(gt::target_listed_action_test::address, "listed?", &listed);
    test(gt::companion_reject_plain_target::address, "plain?", &plain);
    test(gt::companion_reject_marked_target::address, "marked?", &marked);
    fake_fn(gt::companion_choose_target::address, [this] {
      EXPECT_EQ(reg(R_A1), 1000u);
      EXPECT_EQ(reg(R_A2), 200000u);
      EXPECT_EQ(reg(R_A3), 300u);
      log.push_back("search");
      reg(R_V0) = chosen;
    });
    fake_fn(gt::target_nearest_sphere::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), NEXT);
      reg(R_V0) = NEXT_SPHERE;
    });
    fake_fn(eb::player_skill_slot_add::address, [this] {
      log.push_back("slot " + std::to_string(reg(R_A1)) + " " + std::to_string(psp_load_u8(reg(R_A2))) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
    });
  }
  // Registers an actor under a 16-bit identity. The update knows its target by that identity, so
  // the slot number is free to differ.
  void slot(u32 i, u32 actor, u32 identity) {
    psp_store_u32(ROSTER + 0x1220 + 4 * i, actor);
    psp_store_u16(actor + 1196, identity);
  }
  void step() { run(gt::companion_act15_update::address); }
  void at(f32 x) { psp_store_float(COMPANION + 512, x); }
  u32 point = 0, listed = 0, plain = 0, marked = 0, chosen = 0;
  bool turn_moves = false;
};

TEST_F(Act15Test, SettingOutStaysAtOnceWithinReach70) {
  // With the target at 1000 and 20 taken off, 1090 and 910 give exactly 70 and stay, 1090.5 gives
  // 70.5 and must approach, and 1000 gives -20, which also counts as within reach.
  const struct { f32 x; u32 phase; } cases[] = {{1090.0f, 2}, {910.0f, 2}, {1090.5f, 1}, {1000.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    log.clear();
    set_phase(0);
    at(c.x);
    // A leftover value, so the 300 read back below must have been written by setting out.
    psp_store_u16(COMPANION + 5628, 4);
    step();
    EXPECT_EQ(log, (Log{"motion 1015 4 0", "slot 16 0 8 0"}));
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 300u);
  }
}

TEST_F(Act15Test, SettingOutWithoutTheTargetReadsNothingAndTheNextCallEnds) {
  psp_store_u16(COMPANION + 4632, 0x0103);  // in no slot
  set_phase(0);
  step();
  // The fake that sets the point never ran, so no position was worked out for a target that was
  // not found.
  EXPECT_EQ(point, 0u);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(log, (Log{"motion 1015 4 0", "slot 16 0 8 0"}));
  log.clear();
  psp_store_u16(COMPANION + 5044, 12);
  step();
  EXPECT_EQ(log, (Log{"action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
}

// The rows follow the order of the checks: budget, target and sphere come before the three
// rejection tests, and the first test that answers nonzero keeps the later ones from being called.
TEST_F(Act15Test, TheApproachEndsOnTheBudgetOrAGoneOrRejectedTarget) {
  const struct { u32 budget, identity, sphere, listed, plain, marked; Log log; } cases[] = {
      {1, 0x0102, SPHERE, 0, 0, 0, {"action 17"}},
      {0, 0x0102, SPHERE, 0, 0, 0, {"action 17"}},  // wraps below 1
      {5, 0x0101 + 7, SPHERE, 0, 0, 0, {"action 17"}},
      {5, 0x0102, 0, 0, 0, 0, {"action 17"}},
      {5, 0x0102, SPHERE, 1, 0, 0, {"listed?", "action 17"}},
      {5, 0x0102, SPHERE, 0, 1, 0, {"listed?", "plain?", "action 17"}},
      {5, 0x0102, SPHERE, 0, 0, 1, {"listed?", "plain?", "marked?", "action 17"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    psp_store_u16(COMPANION + 5628, c.budget);
    psp_store_u16(COMPANION + 4632, c.identity);
    psp_store_u32(COMPANION + 4636, c.sphere);
    listed = c.listed;
    plain = c.plain;
    marked = c.marked;
    // 90 is enough to make the companion give its target up, yet no row logs a search, so these
    // endings take precedence over being stuck.
    psp_store_u16(COMPANION + 5044, 90);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
    // A budget of 0 becomes 0xFFFF here. The action still ends on it, so the lowered value is
    // compared as signed, -1, and not as 65535.
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), (c.budget - 1) & 0xFFFF);  // lowered once
  }
}

TEST_F(Act15Test, AStuckCompanionGivesTheTargetUpAndChoosesAnother) {
  set_phase(1);
  psp_store_u16(COMPANION + 5628, 100);
  psp_store_u16(COMPANION + 5044, 90);
  // Occupies the first entry of the given-up list, so the target has to go into the second.
  psp_store_u32(COMPANION + 4964, OTHER);
  chosen = NEXT;
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "search"}));
  EXPECT_EQ(psp_load_u32(COMPANION + 4964), OTHER);
  EXPECT_EQ(psp_load_u32(COMPANION + 4968), TARGET);  // the first free slot
  psp_store_u32(COMPANION + 4964, 0);                 // slot 0 free: the target goes there
  psp_store_u32(COMPANION + 4968, 0);
  set_phase(1);
  // The first give-up replaced the sphere with the new target's, and the position fake accepts
  // only this one. The identity is not restored, and the second give-up still records the same
  // target.
  psp_store_u32(COMPANION + 4636, SPHERE);
  psp_store_u16(COMPANION + 5044, 90);
  log.clear();
  step();
  EXPECT_EQ(psp_load_u32(COMPANION + 4964), TARGET);
  EXPECT_EQ(psp_load_u32(COMPANION + 4968), 0u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4636), NEXT_SPHERE);
  EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
  // Back to phase 0, so the newly chosen target goes through setting out again.
  EXPECT_EQ(phase(), 0u);

  // nothing chosen: the call ends there; with the list full nothing is recorded
  for (u32 i = 0; i < 20; ++i) psp_store_u32(COMPANION + 4964 + 4 * i, 0x08C00000 + i);
  log.clear();
  set_phase(1);
  psp_store_u32(COMPANION + 4636, SPHERE);
  psp_store_u16(COMPANION + 5044, 90);
  chosen = 0;
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "search"}));
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u32(COMPANION + 4964 + 4 * i), 0x08C00000 + i);
  EXPECT_EQ(psp_load_u16(COMPANION + 5044), 90u);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 97u);  // 100 less three approach frames
}

TEST_F(Act15Test, TheApproachTurnsThenMeasuresTheReach) {
  set_phase(1);
  psp_store_u16(COMPANION + 5628, 100);
  // One below the 90 that triggers the give-up, so the normal approach must still run.
  psp_store_u16(COMPANION + 5044, 89);
  at(900.0f);
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "turn 1536 0"}));
  EXPECT_EQ(phase(), 1u);
  log.clear();
  at(900.0f);  // reach 80 before the turn; the turn's step brings it to 910, reach 70
  // A reach taken before the turn would be 80 and leave the phase at 1, so phase 2 proves the
  // measuring comes afterwards.
  turn_moves = true;
  step();
  EXPECT_EQ(psp_load_float(COMPANION + 512), 910.0f);
  EXPECT_EQ(phase(), 2u);
}

TEST_F(Act15Test, TheStayKeepsItsBackToTheSphereAndReturnsWhenPushed) {
  // The stay tolerates more than the approach, 250 against 70, so small drifts don't flip the
  // phase. At 730 the reach is 270 - 20 = 250 and holds; at 729.5 it is 250.5 and ends the action
  // before any turn. A nonzero +5044 sends it back to phase 1 with a different turn.
  const struct { f32 x; u32 pushed; Log log; u32 phase; } cases[] = {
      {730.0f, 0, {"listed?", "plain?", "marked?", "turn 1536 1"}, 2},  // reach exactly 250
      {729.5f, 0, {"listed?", "plain?", "marked?", "action 17"}, 2},
      {990.0f, 1, {"listed?", "plain?", "marked?", "turn 2048 0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    log.clear();
    set_phase(2);
    at(c.x);
    psp_store_u16(COMPANION + 5628, 50);
    psp_store_u16(COMPANION + 5044, c.pushed);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 49u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5044), c.pushed);  // the stay never clears it
  }
  // As in the approach, the budget is checked before the target, so none of the three tests is
  // logged.
  for (u32 budget : {1u, 0u}) {
    log.clear();
    set_phase(2);
    psp_store_u16(COMPANION + 5628, budget);
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
  log.clear();
  set_phase(2);
  psp_store_u16(COMPANION + 5628, 2);  // the last frame of the budget still stays
  psp_store_u16(COMPANION + 5044, 0);
  at(990.0f);
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "turn 1536 1"}));
  // Phases past the stay end the action at once, without testing the target.
  for (u32 p : {3u, 255u}) {
    log.clear();
    set_phase(p);
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
