// Blocks on players in the actor's area (84, 40) and on actor bytes (113, 94): which slots are
// asked and in what order, players elsewhere or absent, the signed byte against an unsigned
// operand, and the block mechanics of each code; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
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
// The players lie 0x1000 apart, which leaves room for the area and flag fields of each.
constexpr u32 PLAYER0 = 0x08C20000;  // player of slot k at PLAYER0 + 0x1000 * k
constexpr u32 SCRIPT = 0x08D00000;
// Opcode 147 takes no operand, so it serves as a one-byte block body that the marker scans step
// over.
constexpr u8 X = 147;

// Replaces the player table with six slots that a test fills, and runs the block handlers on short
// scripts. Results are offsets into the script, so a test can tell which part of the block comes
// next.
class PlayerAreaBlocksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x31);
    fake_logged(eb::player_table_get::address, "player", [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      // An unfilled slot or a number from 6 up gives 0, which the handlers take as no player.
      kit::reg(R_V0) = kit::reg(R_A1) < 6 && filled[kit::reg(R_A1)] ? PLAYER0 + 0x1000 * kit::reg(R_A1) : 0;
    });
  }
  // Calling it again for a slot overwrites the area and flags; the slot stays filled until the
  // test ends.
  void player(u32 slot, u32 area, u32 present) {
    filled[slot] = true;
    psp_store_u16(PLAYER0 + 0x1000 * slot + GAME_ACTOR_AREA, area);
    psp_store_u32(PLAYER0 + 0x1000 * slot + PLAYER_CHARACTER_OBJECT_FLAGS, present);
  }
  // The opcode is at offset AT and a1 points one past it, at the sub-code, as the handlers expect.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // Puts an else marker (sub-code 1) and an end marker (2) after the opening. With {84, 0} the
  // script is 84 0 147 84 1 147 84 2 147: a true condition goes on at 2, a false one at 5, just
  // past the else marker.
  bool holds(u32 handler, std::vector<u8> head) {
    const u8 op = head[0];
    const u32 body = head.size();
    head.insert(head.end(), {X, op, 1, X, op, 2, X});
    const u32 next = run_at(handler, head, 0);
    EXPECT_TRUE(next == body || next == body + 3) << next;
    return next == body;
  }
  bool filled[6] = {};
  // The slot numbers passed in a1, in call order, gathered over all calls since the last forget.
  std::vector<u32> asked() const { return args_of(eb::player_table_get::address, 1); }
};

TEST_F(PlayerAreaBlocksTest, ChosenSlotPlayer) {
  const u32 h = gt::action_if_slot_player_in_area::address;
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  player(2, 0x31, 1);
  EXPECT_FALSE(holds(h, {84, 0}));
  EXPECT_TRUE(asked().empty());
  // The handler only compares with NO_PLAYER_SLOT, so 6 still reaches the table, and the null
  // result makes the condition false.
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 6);
  EXPECT_FALSE(holds(h, {84, 0}));
  EXPECT_EQ(asked(), std::vector<u32>{6});
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 2);
  EXPECT_TRUE(holds(h, {84, 0}));
  // Every bit but bit 0 is set, so a test of the whole word against 0 would wrongly find the
  // player present.
  player(2, 0x31, 0xFFFFFFFE);  // not present
  EXPECT_FALSE(holds(h, {84, 0}));
  player(2, 0x32, 1);  // another area (an alternate id counts as another)
  EXPECT_FALSE(holds(h, {84, 0}));
}

TEST_F(PlayerAreaBlocksTest, AnyOfTheFirstFourSlots) {
  const u32 h = gt::action_if_any_player_in_area::address;
  // Slots 4 and 5 would qualify, but the loop ends at slot 3 and never asks for them.
  player(4, 0x31, 1);
  player(5, 0x31, 1);
  EXPECT_FALSE(holds(h, {40, 0}));
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 2, 3}));
  forget(eb::player_table_get::address);
  player(1, 0x31, 1);
  player(3, 0x31, 1);
  EXPECT_TRUE(holds(h, {40, 0}));
  // The loop stops at the first player found, so slot 3 is not asked although it qualifies too.
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1}));
  // Without its present bit slot 1 no longer ends the loop, which goes on to slot 3.
  player(1, 0x31, 0);
  forget(eb::player_table_get::address);
  EXPECT_TRUE(holds(h, {40, 0}));
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 2, 3}));
}

TEST_F(PlayerAreaBlocksTest, ActorBytes) {
  const struct {
    u32 rank;
    u8 n;
    bool holds;
  } ranks[] = {{0xFF, 0, false}, {5, 5, true}, {6, 5, true}, {4, 5, false}, {0x7F, 200, false}, {0x7F, 127, true}};
  for (const auto& c : ranks) {
    SCOPED_TRACE(c.rank);
    psp_store_u8(ACTOR + 1212, c.rank);
    EXPECT_EQ(holds(gt::action_if_byte_1212_at_least::address, {113, 0, c.n}), c.holds);
  }
  psp_store_u8(ACTOR + 658, 9);
  EXPECT_TRUE(holds(gt::action_if_byte_658_equals::address, {94, 0, 9}));
  EXPECT_FALSE(holds(gt::action_if_byte_658_equals::address, {94, 0, 8}));
}

TEST_F(PlayerAreaBlocksTest, BlockMechanicsOfEachCode) {
  // With no chosen slot, no slot filled in this test and +1212 at 0 against an operand of 1, the
  // openings of 84, 40 and 113 fail as the cases need.
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  psp_store_u8(ACTOR + 1212, 0);
  const struct {
    u32 handler;
    std::vector<u8> head;  // a failing opening
  } cases[] = {{gt::action_if_slot_player_in_area::address, {84, 0}},
               {gt::action_if_any_player_in_area::address, {40, 0}},
               {gt::action_if_byte_1212_at_least::address, {113, 0, 1}},
               {gt::action_if_byte_658_equals::address, {94, 0, 1}}};
  // The lambda has the same name as the method, so the call inside needs this-> to reach the
  // method.
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  for (const auto& c : cases) expect_two_way_mechanics(run_at, c.handler, c.head);
}

}  // namespace
