// The em55 turn actions: the entry with the turn start, table and selector, the turn steps until
// the core reports the turn done, and the end with the facing flag cleared.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

// Guest address used as the actor. The tests write its fields straight into guest memory, and each
// fake checks that a0 holds it, so an action that lost s0 across a call would fail.
constexpr u32 MONSTER = 0x08C00000;

// One row per action: the entry to run, the start service expected at step 0, the table expected
// in a1 and the byte expected in GAME_ACTOR_GROUND.
struct Turn {
  u32 entry, start, table, selector;
};
const Turn TURNS[4] = {
    {em::em55_turn_toward_target_a::address, gt::actor_turn_with_motion_b::address, EM55_TURN_TABLE_A, 0},
    {em::em55_turn_toward_target_b::address, gt::actor_turn_with_motion_b::address, EM55_TURN_TABLE_B, 1},
    {em::em55_turn_away_from_target_b::address, gt::actor_turn_with_motion_away::address, EM55_TURN_TABLE_B, 1},
    {em::em55_turn_away_from_target_a::address, gt::actor_turn_with_motion_away::address, EM55_TURN_TABLE_A, 0}};

class Em55TurnActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    const u32 starts[] = {gt::actor_turn_with_motion_b::address, gt::actor_turn_with_motion_away::address};
    // Both start services get the same fake, since log() tells calls apart by address and not by
    // label.
    for (u32 start : starts) fake_logged(start, "start", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    // The body reads v0 after this call, so a test sets done before each run to choose the core's
    // answer.
    fake_logged(gt::actor_turn_with_motion::address, "turn", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = done;
    });
    fake_logged(game::eboot::actor_flags_clear::address, "flags_clear", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    fake_logged(em::em55_return_to_rest::address, "return_to_rest", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  }

  // Sets only a0; the step comes from the monster's state byte, so the test must store that first.
  void run(u32 entry) {
    reg(R_A0) = MONSTER;
    call(entry);
  }

  struct Call {
    u32 fn, arg;
    bool operator==(const Call&) const = default;
  };
  // The calls in order with their a1 (the return to rest takes none).
  std::vector<Call> log() const {
    std::vector<Call> out;
    // The body does not load a1 before the return to rest, so whatever is left there is logged as
    // 0 to keep the comparison stable.
    for (const guest_call& c : call_log) out.push_back({c.fn, c.fn == em::em55_return_to_rest::address ? 0 : c.arg(1)});
    return out;
  }
  u32 done = 0;
};

TEST_F(Em55TurnActionsTest, EntryStartsTheTurnWithItsTable) {
  for (const Turn& t : TURNS) {
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    // Seeds the opposite value (1 for selector 0, 0 for selector 1), so a missing store shows.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1 - t.selector);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);  // left alone by the turns
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    run(t.entry);
    // Exactly one call: the entry step does not also run a turn step in the same pass.
    EXPECT_EQ(log(), (std::vector<Call>{{t.start, t.table}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), t.selector);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), 30u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u);
  }
}

TEST_F(Em55TurnActionsTest, TurnsUntilTheCoreReportsDone) {
  for (const Turn& t : TURNS) {
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
    done = 0;
    run(t.entry);
    // 0xFF00 & 0xFF is 0, so the turn goes on.
    done = 0xFF00;  // only the low byte counts
    run(t.entry);
    // The body compares with 1, so another nonzero answer such as 2 does not end the turn either.
    done = 2;
    run(t.entry);
    EXPECT_EQ(call_log.size(), 3u);
    // 0x101 & 0xFF is 1, so this run finishes the turn although the upper bits are set.
    done = 0x101;
    run(t.entry);
    const u32 turn = gt::actor_turn_with_motion::address;
    EXPECT_EQ(log(), (std::vector<Call>{{turn, t.table},
                                      {turn, t.table},
                                      {turn, t.table},
                                      {turn, t.table},
                                      {game::eboot::actor_flags_clear::address, 0x20000},
                                      {em::em55_return_to_rest::address, 0}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);  // the step stays
  }
}

TEST_F(Em55TurnActionsTest, StepTwoOrMoreDoesNothing) {
  for (const Turn& t : TURNS) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
    run(t.entry);
  }
  // The log is not cleared between rows, so this one check covers all four actions.
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
