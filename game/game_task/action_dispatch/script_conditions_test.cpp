// Two-way blocks 57 (counter +1220) and 11 (status byte): true and false tests, else and end
// markers met while running, an empty else part, a nested block of the same code in the skipped
// part, the status copy and undefined sub-codes; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;  // any one-byte instruction

class ScriptConditionsTest : public TaskCoreTest {
 protected:
  // Runs the handler of the instruction at offset `at`; the next position's offset.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
};

TEST_F(ScriptConditionsTest, CounterBlock) {
  const std::vector<u8> full = {57, 0, X, 57, 1, X, 57, 2, X};
  const std::vector<u8> no_else = {57, 0, X, 57, 2, X};
  const std::vector<u8> empty_else = {57, 0, X, 57, 1, 57, 2, X};
  const std::vector<u8> nested = {57, 0, 57, 0, X, 57, 1, X, 57, 2, 57, 1, X, 57, 2, X};
  const std::vector<u8> other_code = {57, 0, 11, 1, 11, 2, X, 57, 2, X};
  const struct {
    const std::vector<u8>* script;
    u32 at;
    u16 counter;
    u32 next;
  } cases[] = {
      {&full, 0, 0, 5},       {&full, 0, 0xFFFF, 2},  {&full, 0, 1, 2},      {&full, 3, 0, 8},
      {&full, 6, 0, 8},       {&no_else, 0, 0, 5},    {&empty_else, 0, 0, 7}, {&nested, 0, 0, 12},
      {&nested, 0, 1, 2},     {&nested, 10, 0, 15},   {&other_code, 0, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << " counter " << c.counter << " length " << c.script->size());
    psp_store_u16(ACTOR + GAME_ACTOR_HOLD_TIME, c.counter);
    EXPECT_EQ(run_at(gt::script_op_if_counter::address, *c.script, c.at), c.next);
  }
}

TEST_F(ScriptConditionsTest, StatusBlockKeepsTheStatusItCompared) {
  const std::vector<u8> block = {11, 0, 4, X, 11, 1, X, 11, 2, X};
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 4);
  EXPECT_EQ(run_at(gt::script_op_if_status::address, block, 0), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATUS_COPY), 4u);

  psp_store_u8(ACTOR + GAME_ACTOR_STATUS_COPY, 0);
  const std::vector<u8> other = {11, 0, 5, X, 11, 2, X};
  EXPECT_EQ(run_at(gt::script_op_if_status::address, other, 0), 6u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATUS_COPY), 4u);

  psp_store_u8(ACTOR + GAME_ACTOR_STATUS_COPY, 0);
  EXPECT_EQ(run_at(gt::script_op_if_status::address, block, 4), 9u);
  EXPECT_EQ(run_at(gt::script_op_if_status::address, block, 7), 9u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATUS_COPY), 0u) << "only the opening compares";
}

TEST_F(ScriptConditionsTest, UndefinedSubCodesDoNothing) {
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 7);
  for (u32 handler : {u32{gt::script_op_if_counter::address}, u32{gt::script_op_if_status::address}}) {
    const u8 op = handler == gt::script_op_if_counter::address ? 57 : 11;
    EXPECT_EQ(run_at(handler, {op, 7, 7, X}, 0), 2u);
    EXPECT_EQ(run_at(handler, {op, 3, X}, 0), 2u);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATUS_COPY), 0u);
}

}  // namespace
