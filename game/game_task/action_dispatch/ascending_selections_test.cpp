// Ascending selections by kind (112), byte +1349 (29) and signed halfword +1198 (39): the branch
// that runs, the early stop at a value above the key, the default branch, a count of 0, branches
// that run into the next marker, nested blocks and undefined sub-codes; the scans are real.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class AscendingSelectionsTest : public TaskCoreTest {
 protected:
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // X/0 3 X/1 a, X, X/1 b, X, X/1 c, X, [X/2, X,] X/3, X: branch starts 6, 10, 14; default 17;
  // after the block 17, or 20 with the default branch.
  static std::vector<u8> block(u8 op, u8 a, u8 b, u8 c, bool with_default) {
    std::vector<u8> s = {op, 0, 3, op, 1, a, X, op, 1, b, X, op, 1, c, X};
    if (with_default) s.insert(s.end(), {op, 2, X});
    s.insert(s.end(), {op, 3, X});
    return s;
  }
};

struct Command {
  const char* name;
  u32 handler;
  u8 op;
  std::function<void(u32)> set_key;
};

TEST_F(AscendingSelectionsTest, ChoiceByTheKey) {
  const Command commands[] = {
      {"kind", gt::action_select_by_kind::address, 112, [](u32 k) { psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k); }},
      {"1349", gt::action_select_by_byte_1349::address, 29, [](u32 k) { psp_store_u8(ACTOR + 1349, k); }},
      {"1198", gt::action_select_by_halfword_1198::address, 39, [](u32 k) { psp_store_u16(ACTOR + 1198, k); }},
  };
  const struct {
    u32 key;
    u8 a, b, c;
    bool with_default;
    u32 next;
  } cases[] = {
      {5, 2, 5, 9, true, 10},     // branch 2
      {5, 2, 7, 9, true, 17},     // 7 stops the search: the default branch
      {5, 2, 7, 9, false, 17},    // ... or past the block
      {1, 2, 7, 9, true, 17},     // the first value already stops it
      {200, 2, 7, 9, true, 17},   // every value below: the default branch
      {9, 2, 7, 9, false, 14},    // the last branch
  };
  for (const auto& cmd : commands) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << cmd.name << " key " << c.key << " default " << c.with_default);
      cmd.set_key(c.key);
      EXPECT_EQ(run_at(cmd.handler, block(cmd.op, c.a, c.b, c.c, c.with_default), 0), c.next);
    }
  }
  // A negative +1198 is below every value: the default branch at once.
  psp_store_u16(ACTOR + 1198, 0xFFFD);
  EXPECT_EQ(run_at(gt::action_select_by_halfword_1198::address, block(39, 0, 1, 2, true), 0), 17u);
  // +1198 = 300 is above every byte: all are tried.
  psp_store_u16(ACTOR + 1198, 300);
  EXPECT_EQ(run_at(gt::action_select_by_halfword_1198::address, block(39, 0, 1, 255, true), 0), 17u);
}

TEST_F(AscendingSelectionsTest, MarkersReachedByRunningAndOtherForms) {
  const struct {
    u32 handler;
    u8 op;
  } commands[] = {{gt::action_select_by_kind::address, 112},
                  {gt::action_select_by_byte_1349::address, 29},
                  {gt::action_select_by_halfword_1198::address, 39}};
  for (const auto& cmd : commands) {
    const u8 op = cmd.op;
    SCOPED_TRACE(u32{op});
    const std::vector<u8> s = block(op, 2, 5, 9, true);
    EXPECT_EQ(run_at(cmd.handler, s, 7), 20u);   // a branch runs into the next branch marker
    EXPECT_EQ(run_at(cmd.handler, s, 15), 20u);  // ... into the default marker
    EXPECT_EQ(run_at(cmd.handler, s, 18), 20u);  // the end marker
    EXPECT_EQ(run_at(cmd.handler, {op, 6, X}, 0), 2u);
    EXPECT_EQ(run_at(cmd.handler, {op, 0, 0, op, 2, X, op, 3, X}, 0), 5u);  // a count of 0
    // A nested block of the same code in a passed branch is passed over whole.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 7);
    psp_store_u8(ACTOR + 1349, 7);
    psp_store_u16(ACTOR + 1198, 7);
    std::vector<u8> nested = {op, 0, 2, op, 1, 3, op, 0, 1, op, 1, 7, X, op, 3, op, 1, 7, X, op, 3, X};
    EXPECT_EQ(run_at(cmd.handler, nested, 0), 18u);
  }
}

}  // namespace
