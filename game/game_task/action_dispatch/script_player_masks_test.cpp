// Two-way blocks 1 (bits 0-3 of +1752) and 2 (+1283, dropping the chosen player when it fails):
// true and false tests, the else and end markers met while running, an empty else part, nested
// blocks of the same and of the other code, and undefined sub-codes.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
// Filler for script content between markers; its value differs from opcodes 1 and 2 and from
// sub-codes 0, 1 and 2.
constexpr u8 X = 4;

class ScriptPlayerMasksTest : public TaskCoreTest {
 protected:
  // The opcode byte at index at picks the handler, and a1 points to the sub-code just after it,
  // where both handlers start reading. The result is v0 as an offset into the script.
  u32 run_at(const std::vector<u8>& bytes, u32 at) {
    // Bytes past the end of this script keep what an earlier run wrote, so a script that is
    // searched must contain its own end marker.
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(bytes[at] == 1 ? u32{gt::script_op_if_mask1752::address} : u32{gt::script_op_if_mask1283::address});
    return reg(R_V0) - SCRIPT;
  }
};

TEST_F(ScriptPlayerMasksTest, MaskBlockOfOpcodeOne) {
  const std::vector<u8> full = {1, 0, X, 1, 1, X, 1, 2, X};
  const std::vector<u8> no_else = {1, 0, X, 1, 2, X};
  const std::vector<u8> empty_else = {1, 0, X, 1, 1, 1, 2, X};
  const std::vector<u8> nested = {1, 0, 1, 0, X, 1, 1, X, 1, 2, 2, 0, 2, 1, 2, 2, 1, 1, X, 1, 2, X};
  // In full, a true test goes on at 2, a false one at 5, behind the else marker at 3 and 4. Bits
  // 4-7 do not count, so 0x10 and 0xF0 are false. With an empty else part the search ends behind
  // the end marker, at 7. In nested, the inner markers at 5, 8, 12 and 14 must be passed over to
  // reach the outer else at 16.
  const struct {
    const std::vector<u8>* script;
    u32 at;
    u8 mask;
    u32 next;
  } cases[] = {
      {&full, 0, 0x10, 5},  {&full, 0, 0xF0, 5},   {&full, 0, 0x04, 2},  {&full, 0, 0x01, 2},
      {&full, 0, 0x08, 2},  {&full, 0, 0x02, 2},   {&full, 3, 0x00, 8},  {&full, 6, 0x00, 8},
      {&no_else, 0, 0, 5},  {&empty_else, 0, 0, 7}, {&nested, 0, 0, 18}, {&nested, 16, 0x0F, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << " mask " << int(c.mask) << " size " << c.script->size());
    psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK, c.mask);
    EXPECT_EQ(run_at(*c.script, c.at), c.next);
  }
}

TEST_F(ScriptPlayerMasksTest, MaskBlockOfOpcodeTwoDropsTheChoiceWhenEmpty) {
  const std::vector<u8> full = {2, 0, X, 2, 1, X, 2, 2, X};
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, 0x08);
  EXPECT_EQ(run_at(full, 0), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), 3u);
  // Markers met while running bypass the mask test, so neither of these two calls may touch the
  // chosen player.
  EXPECT_EQ(run_at(full, 3), 8u);
  EXPECT_EQ(run_at(full, 6), 8u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), 3u);

  // An empty mask fails the test, and the choice is dropped before the search for the else part
  // begins.
  psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, 0);
  EXPECT_EQ(run_at(full, 0), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), NO_PLAYER_SLOT);
  EXPECT_EQ(run_at({2, 0, X, 2, 1, 2, 2, X}, 0), 7u);
}

TEST_F(ScriptPlayerMasksTest, UndefinedSubCodesReturnTheSubCode) {
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 3);
  EXPECT_EQ(run_at({1, 3, X}, 0), 1u);
  EXPECT_EQ(run_at({2, 3, X}, 0), 1u);
  EXPECT_EQ(run_at({2, 200, X}, 0), 1u);
  // The sub-code is checked before the mask, so the choice survives whatever the mask holds.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), 3u);
}

}  // namespace
