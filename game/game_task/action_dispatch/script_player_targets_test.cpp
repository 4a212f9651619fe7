// Player-target opcodes: 18 takes the last slot of the mask and resets the request, 83 keeps only
// present players of the actor's id and chooses by score tiers, weights, best score and, when all
// scores are 0, by the counter +802.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PLAYERS = 0x08C10000;
constexpr u32 PLAYER0 = 0x08C20000;  // player slot i at PLAYER0 + 0x1000 * i
// Nothing is stored here: both opcodes return this position unchanged and read no operand bytes.
constexpr u32 OPERANDS = 0x08D00001;
constexpr u32 ID = 0x1234;

// Each test runs a handler against a hand-built actor and player records, with the player table
// lookup replaced by a fake. SetUp makes every slot present with a matching id, and a test then
// spoils single conditions to remove a slot from the choice.
class ScriptPlayerTargetsTest : public TaskCoreTest {
 protected:
  // Bit i stands for slot i; the fake reads it at call time, so a test can change it after SetUp.
  u32 absent = 0;  // player slots the table answers 0 for

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, ID);
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u16(PLAYER0 + 0x1000 * i + GAME_ACTOR_AREA, ID);
      // Bit 0 of the flags is what the handler's scan tests for presence.
      psp_store_u32(PLAYER0 + 0x1000 * i + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
    }
    // The fake follows the guest convention: manager in a0, slot in a1, record address or 0 in v0.
    // The bound on i comes before the shift and the address calculation.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 6 && !(absent & (1u << i)) ? PLAYER0 + 0x1000 * i : 0;
    });
  }
  // Scores and weights per slot, then opcode 83 on the mask; the chosen slot.
  u32 pick(u32 mask, std::vector<s32> scores, std::vector<f32> weights = {0, 0, 0, 0}) {
    psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, mask);
    // Both vectors are indexed without a bounds check and need at least four entries, including
    // slots outside the mask.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(ACTOR + GAME_ACTOR_NOTICE_SCORES + 4 * i, static_cast<u32>(scores[i]));
      psp_store_float(ACTOR + GAME_ACTOR_PLAYER_DISTANCES + 4 * i, weights[i]);
    }
    // A marker that is neither a slot number nor a result expected by these tests, so a handler
    // that stored nothing would show up.
    psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 0x77);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPERANDS;
    run(gt::script_op_pick_player_by_score::address);
    EXPECT_EQ(reg(R_V0), OPERANDS);
    return psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER);
  }
};

TEST_F(ScriptPlayerTargetsTest, MaskedPlayerBecomesTheRequest) {
  // The slot loop does not stop at the first hit, so mask 0x05 ends with slot 2. Masks 0x00 and
  // 0xF0 have no bit in 0-3 and leave the index 0x99 and the choice 0x66 alone, while mode,
  // parameter and events are still rewritten. The mark becomes 2 when the controlled byte is not
  // 0.
  const struct {
    u8 mask, changes;
    u32 index, chosen, mark, active;
  } cases[] = {
      {0x05, 0, 2, 2, 0x00, 0x00}, {0x0F, 1, 3, 3, 2, 0x00}, {0x01, 0, 0, 0, 0x00, 0x00},
      {0x00, 0, 0x99, 0x66, 0x00, 0x00}, {0xF0, 1, 0x99, 0x66, 2, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mask));
    psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, c.mask);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.changes);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0x99);
    psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 0x66);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_MARK, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, 0xFF);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPERANDS;
    run(gt::script_op_target_masked_player::address);
    EXPECT_EQ(reg(R_V0), OPERANDS);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), c.index);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), c.chosen);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_MARK), c.mark);
    // 0xFF & 0xEE clears bits 0x10 and 0x01.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), 0xEEu);
  }
}

TEST_F(ScriptPlayerTargetsTest, OnlyPresentPlayersOfTheActorsIdCount) {
  EXPECT_EQ(pick(0x00, {60000, 60000, 60000, 60000}), NO_PLAYER_SLOT);
  // An empty mask leaves the handler before the presence scan, so the table is not asked.
  EXPECT_EQ(calls(eb::player_table_get::address), 0u);
  // Slot 0 another id, slot 1 absent, slot 2 not flagged present, slot 3 outside the mask.
  psp_store_u16(PLAYER0 + GAME_ACTOR_AREA, ID + 1);
  absent = 0x2;
  psp_store_u32(PLAYER0 + 0x2000 + PLAYER_CHARACTER_OBJECT_FLAGS, 2);
  EXPECT_EQ(pick(0x07, {60000, 60000, 60000, 60000}), NO_PLAYER_SLOT);
  // The scan looks up each of the four slots before testing its mask bit, hence four calls for
  // mask 0x07.
  EXPECT_EQ(calls(eb::player_table_get::address), 4u);
  // Slot 3 is the one slot left; its score of 0 misses both thresholds, so it is taken from the
  // third list as a single candidate.
  EXPECT_EQ(pick(0x0F, {60000, 60000, 60000, 0}), 3u);
}

TEST_F(ScriptPlayerTargetsTest, ScoreTiersWeightsAndTies) {
  const f32 nan = std::nanf("");
  // Weights decide within a score tier: scores 50000 and 70000 with weights 3 and 2 give slot 0,
  // and slot 1's weight of 9 is ignored because its score is 0. Equal weights keep the earlier
  // slot, and so does a NaN, since comparing with it is false. 49999 falls to the second tier,
  // where 30000 still counts and 29999 does not. Below that the highest signed score wins, so -5
  // beats -10.
  const struct {
    u32 mask;
    std::vector<s32> scores;
    std::vector<f32> weights;
    u32 chosen;
  } cases[] = {
      {0x0F, {60000, 40000, 45000, 0}, {0, 9, 9, 9}, 0},
      {0x0F, {40000, 60000, 45000, 0}, {9, 0, 9, 9}, 1},
      {0x0F, {50000, 0, 70000, 0}, {1, 9, 2, 0}, 2},
      {0x0F, {50000, 0, 70000, 0}, {3, 9, 2, 0}, 0},
      {0x0F, {50000, 0, 70000, 0}, {2, 9, 2, 0}, 0},
      {0x0F, {50000, 0, 70000, 0}, {nan, 9, 2, 0}, 0},
      {0x0F, {50000, 0, 70000, 60000}, {1, 0, nan, 5}, 3},
      {0x0F, {49999, 30000, 35000, 0}, {0, 1, 7, 0}, 2},
      {0x0F, {49999, 30000, 29999, 0}, {0, 1, 7, 0}, 1},
      {0x0F, {10, 20, 0, -5}, {9, 0, 0, 0}, 1},
      {0x0F, {-10, -20, -5, -30}, {9, 0, 0, 0}, 2},
      {0x0C, {90000, 90000, 5, 7}, {0, 0, 0, 0}, 3},
      {0x04, {0, 0, 0, 0}, {0, 0, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scores " << c.scores[0] << " " << c.scores[1] << " " << c.scores[2] << " "
                                    << c.scores[3]);
    EXPECT_EQ(pick(c.mask, c.scores, c.weights), c.chosen);
  }
}

// The draw happens when the first listed slot scores 0 and no later one scores higher. The counter
// modulo the list length is an index into the list of present slots, not a slot number: mask 0x0B
// lists 0, 1, 3, so counter 8 gives index 2 and slot 3.
TEST_F(ScriptPlayerTargetsTest, AllScoresZeroPickByTheCounter) {
  const struct {
    u32 mask, counter, chosen;
  } cases[] = {{0x0B, 7, 1}, {0x0B, 6, 0}, {0x0B, 8, 3}, {0x0F, 0xFFFF, 3}, {0x06, 1, 2}};
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.counter);
    EXPECT_EQ(pick(c.mask, {0, 0, 0, 0}), c.chosen) << "mask " << c.mask << " counter " << c.counter;
  }
  // A first score of 0 beaten by a later one is no tie.
  EXPECT_EQ(pick(0x0B, {0, 5, 0, 0}), 1u);
  // A first score that is not 0 keeps the best, even when all are equal.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 2);
  // A draw would give 2 % 3 = 2 and so slot 3; the result 0 shows that the earliest of the equal
  // scores was kept instead.
  EXPECT_EQ(pick(0x0B, {4, 4, 0, 4}), 0u);
}

}  // namespace
