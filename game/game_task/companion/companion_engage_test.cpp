// Actions 27 and 28: the reach check of 700, the approach with its tests and give-up, the way
// back to the owner, and each variant's finishing sequence.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

constexpr u32 ROSTER = 0x08C50000;
constexpr u32 OWNER = 0x08C40000, TARGET = 0x08C48000, NEXT = 0x08C4E000;
constexpr u32 SPHERE = 0x08C46000, NEXT_SPHERE = 0x08C46100;
// Entry addresses of states 0 to 10 in state order, equal to the labels inside
// companion_engage_target_update. The update jumps through this table in guest memory, so it must
// be filled before a step.
constexpr u32 STATES[11] = {0x09a7f888, 0x09a7f924, 0x09a7fad4, 0x09a7fbd4, 0x09a7fc18, 0x09a80014,
                            0x09a80074, 0x09a800e4, 0x09a80118, 0x09a8014c, 0x09a80178};

class EngageTest : public CompanionTest {
 protected:
  // The target is found by identity: the halfword at +4632 of the companion has to match the one
  // at +1196 of the actor in the roster. Target and owner stand at x 1000 and x -5000, so the
  // distances come down to differences in x.
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 11; ++i) psp_store_u32(COMPANION_ENGAGE_STATES + 4 * i, STATES[i]);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    psp_store_u32(ROSTER + 0x1220, TARGET);
    psp_store_u16(TARGET + 1196, 0x0601);
    psp_store_u16(TARGET + 740, 100);
    psp_store_float(TARGET + 512, 1000.0f);
    psp_store_u16(COMPANION + 4632, 0x0601);
    psp_store_u32(COMPANION + 4636, SPHERE);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_float(OWNER + 512, -5000.0f);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u8(COMPANION + 4620, 1);
    // The output pointer lies in the update's own stack frame, so it is kept for the turn fake to
    // recognise. The height stays unwritten because the reach is measured on x and z alone.
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A1), TARGET);
      psp_store_float(reg(R_A3), psp_load_float(TARGET + 512));
      psp_store_float(reg(R_A3) + 8, 0.0f);
      point = reg(R_A3);
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      const std::string at = reg(R_A1) == point ? "sphere" : reg(R_A1) == OWNER + 512 ? "owner" : "?";
      log.push_back("turn " + at + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      if (turn_moves) psp_store_float(COMPANION + 512, psp_load_float(COMPANION + 512) + 1.0f);
    });
    // The answer is read through its pointer at call time, so a test can change listed, plain or
    // marked after SetUp.
    const auto test = [this](u32 address, const char* name, u32* answer) {
      fake_fn(address, [this, name, answer] {
        log.push_back(name);
        reg(R_V0) = *answer;
      });
    };
    test(gt::target_listed_action_test::address, "listed?", &listed);
    test(gt::companion_reject_plain_target::address, "plain?", &plain);
    test(gt::companion_reject_marked_target::address, "marked?", &marked);
    fake_fn(gt::companion_choose_target::address, [this] {
      log.push_back("search");
      reg(R_V0) = chosen;
    });
    fake_fn(gt::target_nearest_sphere::address, [this] {
      EXPECT_EQ(reg(R_A1), NEXT);
      reg(R_V0) = NEXT_SPHERE;
    });
  }
  void step(u32 variant) {
    reg(R_A1) = variant;
    run(gt::companion_engage_target_update::address);
  }
  void set_state(u32 s) { psp_store_u8(COMPANION + 4623, s); }
  u32 state() const { return psp_load_u8(COMPANION + 4623); }
  // Puts the companion d short of the target: away(700) stores x 300, which is 700 from x 1000.
  void away(f32 d) { psp_store_float(COMPANION + 512, 1000.0f - d); }
  u32 point = 0, listed = 0, plain = 0, marked = 0, chosen = 0;
  bool turn_moves = false;
};

TEST_F(EngageTest, StateZeroChecksTheReachOf700) {
  // The limit is inclusive: 700 enters state 10 with phase and frame counter zeroed, while 700.5
  // enters state 1 with 300 frames and leaves phase 4 alone.
  const struct { f32 d; u32 next, timer; } cases[] = {{700.0f, 10, 0}, {700.5f, 1, 300}};
  for (const auto& c : cases) {
    set_state(0);
    set_phase(4);
    away(c.d);
    psp_store_u16(COMPANION + 5628, 9);
    step(0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.timer);
    EXPECT_EQ(phase(), c.next == 10 ? 0u : 4u);
  }
  // The second pass restores the matching identity, so there the cleared sphere pointer alone ends
  // the action.
  for (u32 identity : {0x0602u, 0x0601u}) {  // no target; then no sphere record
    log.clear();
    set_state(0);
    psp_store_u16(COMPANION + 4632, identity);
    if (identity == 0x0601) psp_store_u32(COMPANION + 4636, 0);
    step(0);
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(state(), 0u);
  }
}

TEST_F(EngageTest, TheApproachRunsThenMeasuresAndEndsOnItsTests) {
  set_state(1);
  psp_store_u16(COMPANION + 5628, 50);
  // The companion starts at x 299 and the turn fake moves it to 300, exactly 700 away. A distance
  // taken before the turn would be 701 and leave the state at 1.
  away(701.0f);
  turn_moves = true;  // the run's turn brings it a unit closer: within 700 after it
  step(0);
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "turn sphere 1536 0"}));
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
  log.clear();  // no sphere record: the approach ends instead of reading through it
  set_state(1);
  psp_store_u16(COMPANION + 5628, 50);
  psp_store_u32(COMPANION + 4636, 0);
  step(0);
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "action 17"}));
  psp_store_u32(COMPANION + 4636, SPHERE);
  // A counter of 1 or a zero at +740 of the target ends the approach before any of the three tests
  // is asked, and a listed action ends it before the other two.
  const struct { u32 timer, hp, listed; Log log; } ends[] = {
      {1, 100, 0, {"action 17"}}, {5, 0, 0, {"action 17"}}, {5, 100, 0x201, {"listed?", "action 17"}}};
  for (const auto& c : ends) {
    log.clear();
    set_state(1);
    psp_store_u16(COMPANION + 5628, c.timer);
    psp_store_u16(TARGET + 740, c.hp);
    listed = c.listed;
    step(1);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(state(), 0u);
  }
}

TEST_F(EngageTest, AStuckCompanionGivesTheMonsterUp) {
  set_state(1);
  psp_store_u16(COMPANION + 5628, 50);
  // The value 90 at +5044 triggers the give-up. Slot 0 already holds NEXT, so the scan stores the
  // target in slot 1, at +4968.
  psp_store_u16(COMPANION + 5044, 90);
  psp_store_u32(COMPANION + 4964, NEXT);
  chosen = NEXT;
  step(0);
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "search"}));
  EXPECT_EQ(psp_load_u32(COMPANION + 4968), TARGET);
  EXPECT_EQ(psp_load_u32(COMPANION + 4972), 0u);  // the first free slot only
  EXPECT_EQ(psp_load_u32(COMPANION + 4636), NEXT_SPHERE);
  EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
  EXPECT_EQ(state(), 0u);
  // With all twenty slots nonzero the scan ends without storing, so no earlier entry is lost.
  // Nothing chosen then leads to state 2.
  for (u32 i = 0; i < 20; ++i) psp_store_u32(COMPANION + 4964 + 4 * i, 0x08C00000 + i);
  psp_store_u32(COMPANION + 4636, SPHERE);
  set_state(1);
  psp_store_u16(COMPANION + 5044, 90);
  chosen = 0;
  step(0);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u32(COMPANION + 4964 + 4 * i), 0x08C00000 + i);
  EXPECT_EQ(state(), 2u);
}

TEST_F(EngageTest, TheWayBackToTheOwnerAndTheResume) {
  psp_store_u32(COMPANION + 4596, 0);
  psp_store_u16(COMPANION + 188, 1);
  set_phase(9);
  set_state(2);
  // At 210 from the owner the return is over and the action ends.
  psp_store_float(COMPANION + 512, -5000.0f + 210.0f);
  step(0);
  EXPECT_EQ(log, (Log{"action 17"}));
  EXPECT_EQ(state(), 0u);
  log.clear();
  set_state(2);
  // From the same spot, 90 at +5044 starts motion 1017 and state 3 instead of ending the action.
  psp_store_u16(COMPANION + 5044, 90);
  step(0);
  EXPECT_EQ(log, (Log{"motion 1017 4 0"}));
  EXPECT_EQ(state(), 3u);
  log.clear();
  set_state(9);
  end_motion();
  step(0);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 300u);
  EXPECT_EQ(state(), 1u);
}

TEST_F(EngageTest, EachVariantRunsItsFinishingSequence) {
  // phase 7 with the motion playing: the keep-range sequence waits, the closing sequence
  // (phases 6 and above) completes at once
  psp_store_u32(0x09C0C6F8 + 4 * 7, 0x09a81280);  // the keep-range sequence's step 7 in its table
  // The variant is judged by its low byte, so 0x100 runs the keep-range sequence like 0. Variant 2
  // matches neither sequence; the answer stays 0 and state 10 simply repeats.
  const struct { u32 variant; Log log; } cases[] = {{0, {}}, {0x100, {}}, {1, {"action 17"}}, {2, {}}};
  for (const auto& c : cases) {
    log.clear();
    set_state(10);
    set_phase(7);
    psp_store_u16(COMPANION + 188, 1);
    step(c.variant);
    EXPECT_EQ(log, c.log) << c.variant;
    EXPECT_EQ(state(), 10u);
  }
  log.clear();
  set_phase(7);
  end_motion();
  step(0);  // the keep-range sequence ends with its motion
  EXPECT_EQ(log, (Log{"action 17"}));
  // States past the table must not index it. They change to action 17 and keep their state byte,
  // unlike the early exits, which reset it to 0.
  for (u32 s : {11u, 255u}) {
    log.clear();
    set_state(s);
    step(0);
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(state(), s);
  }
}

}  // namespace
