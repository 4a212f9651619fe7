// Action-script selection blocks: the case taken by the aliased GameState id and by the target's
// distance, the stop at a case beyond the selector (to the DEFAULT or past the END), CASE and
// DEFAULT met while running, END and unknown sub-codes, and a count of zero.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OTHER = 0x08C10000;
constexpr u32 CONTEXT = 0x08C20000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SCRIPT = 0x08D80000;
constexpr u32 PLAIN = 0x10;  // an ordinary one-byte command

u32 length(u32 p) {
  const u32 op = psp_load_u8(p), sub = psp_load_u8(p + 1);
  if (op != 0x7A && op != 0x7E) return 1;
  return sub == 0 ? 6 : sub == 1 ? 3 : 2;
}
u32 skip_nested(u32 p, u32 op) {
  p += length(p);
  for (u32 n = 0; n < 100; ++n) {
    if (psp_load_u8(p) == op && psp_load_u8(p + 1) == 3) return p + length(p);
    p = psp_load_u8(p) == op && psp_load_u8(p + 1) == 0 ? skip_nested(p, op) : p + length(p);
  }
  ADD_FAILURE() << "unclosed block";
  return p;
}
u32 helper(u32 p, u32 op) {
  for (u32 n = 0; n < 100; ++n) {
    if (psp_load_u8(p) == op) {
      if (psp_load_u8(p + 1) != 0) return p;
      p = skip_nested(p, op);
    } else {
      p += length(p);
    }
  }
  ADD_FAILURE() << "no command found";
  return p;
}

class ScriptSwitchTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C121B0, CONTEXT);
    for (u32 i = 0; i < 256; ++i) psp_store_u16(MAP_VARIANT_TABLE + 2 * i, 0xFFFF);
    fake_fn(gt::actor_logic_helper::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 3u);
      reg(R_V0) = helper(reg(R_A1), reg(R_A2));
    });
    fake_fn(gt::actor_logic_switch::address, [this] { reg(R_V0) = reg(R_A1) + length(reg(R_A1)); });
  }
  // Writes the bytes at SCRIPT; answers the offsets of the plain commands, in order.
  std::vector<u32> script(const std::vector<u32>& bytes) {
    std::vector<u32> plain;
    for (u32 i = 0; i < bytes.size(); ++i) {
      psp_store_u8(SCRIPT + i, bytes[i]);
      if (bytes[i] == PLAIN) plain.push_back(i);
    }
    return plain;
  }
  u32 handle(u32 routine, u32 at) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(routine);
    return reg(R_V0) - SCRIPT;
  }
  // SWITCH {5: A} CASE 9 {B} CASE 12 {C} DEFAULT {D} END, then E.
  std::vector<u32> block(u32 op, bool with_default = true) {
    std::vector<u32> b = {op, 0, 3, 0xEE, 0xEE, 5, PLAIN, op, 1, 9, PLAIN, op, 1, 12, PLAIN};
    if (with_default) b.insert(b.end(), {op, 2, PLAIN});
    b.insert(b.end(), {op, 3, PLAIN});
    return b;
  }
};

TEST_F(ScriptSwitchTest, StateIdSelectsItsCase) {
  const std::vector<u32> plain = script(block(0x7A));  // A 6, B 10, C 14, D 17, E 20
  struct Case {
    u32 id, next;
  } cases[] = {{5, 6}, {9, 10}, {12, 14}, {7, 17}, {3, 17}, {20, 17}, {255, 17}};
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + 0x6AF10, c.id);
    EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), c.next) << c.id;
  }
  EXPECT_EQ(plain, (std::vector<u32>{6, 10, 14, 17, 20}));
  // Without a DEFAULT the script goes on after the END.
  script(block(0x7A, false));
  for (const u32 id : {7u, 3u, 20u}) {
    psp_store_u8(GAME_STATE + 0x6AF10, id);
    EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), 17u) << id;
  }
}

TEST_F(ScriptSwitchTest, StateIdAliasesSelectorAndCases) {
  script(block(0x7A));
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, 9);  // id 40 stands for 9
  psp_store_u8(GAME_STATE + 0x6AF10, 40);
  EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), 10u);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 12, 2);  // case 12 is read as 2: below 9, so never taken
  psp_store_u8(GAME_STATE + 0x6AF10, 12);
  EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), 17u);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, 0x30);  // the first case now lies beyond every selector below 0x30
  psp_store_u8(GAME_STATE + 0x6AF10, 9);
  EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), 17u);
}

TEST_F(ScriptSwitchTest, CommandsMetWhileRunning) {
  for (const u32 op : {0x7Au, 0x7Eu}) {
    SCOPED_TRACE(op);
    script(block(op));
    const u32 routine =
        op == 0x7A ? u32{gt::actor_cmd_switch_state_id::address} : u32{gt::actor_cmd_switch_target_distance::address};
    EXPECT_EQ(handle(routine, 7), 20u);   // CASE 9 after A: past the END
    EXPECT_EQ(handle(routine, 15), 20u);  // DEFAULT after C
    EXPECT_EQ(handle(routine, 18), 20u);  // END: the next command
    psp_store_u8(SCRIPT + 19, 7);         // an unknown sub-code is a two-byte command
    EXPECT_EQ(handle(routine, 18), 20u);
    psp_store_u8(SCRIPT + 2, 0);  // a count of zero leaves at the first case value
    EXPECT_EQ(handle(routine, 0), 5u);
  }
}

TEST_F(ScriptSwitchTest, NestedBlocksAreSteppedOver) {
  // SWITCH {5: A, inner SWITCH {9: B} CASE 12 {C} END} CASE 9 {D} END, then E.
  const std::vector<u32> plain = script({0x7A, 0, 2, 0, 0, 5, PLAIN, 0x7A, 0, 2, 0, 0, 9, PLAIN, 0x7A, 1, 12,
                                         PLAIN, 0x7A, 3, 0x7A, 1, 9, PLAIN, 0x7A, 3, PLAIN});
  psp_store_u8(GAME_STATE + 0x6AF10, 9);
  EXPECT_EQ(handle(gt::actor_cmd_switch_state_id::address, 0), plain[3]);
}

TEST_F(ScriptSwitchTest, TargetDistanceSelectsByHundreds) {
  script(block(0x7E));
  psp_store_u8(ACTOR + 1297, 17);  // slot 17 reads entry 1
  psp_store_u16(ACTOR + 1290, 1);
  struct Case {
    f32 distance;
    u32 next;
  } cases[] = {{0.0f, 6}, {500.0f, 6}, {500.5f, 10}, {900.0f, 10}, {1200.0f, 14}, {1300.0f, 17}, {-0.5f, 17},
               {NAN, 17}};
  for (const Case& c : cases) {
    psp_store_float(ACTOR + 1624 + 4, c.distance);
    EXPECT_EQ(handle(gt::actor_cmd_switch_target_distance::address, 0), c.next) << c.distance;
  }
  psp_store_u8(ACTOR + 1297, 255);
  EXPECT_EQ(handle(gt::actor_cmd_switch_target_distance::address, 0), 17u);
}

TEST_F(ScriptSwitchTest, TargetDistanceToAnotherTaskActor) {
  script(block(0x7E));
  psp_store_u16(ACTOR + 1290, 13);
  psp_store_u8(ACTOR + 1297, 0x22);  // task slot 2
  EXPECT_EQ(handle(gt::actor_cmd_switch_target_distance::address, 0), 17u);  // an empty slot
  psp_store_u32(CONTEXT + 4640 + 8, OTHER);
  const f32 a[3] = {100.0f, 0.0f, 50.0f}, b[3] = {400.0f, 0.0f, 450.0f};  // 3-4-5: 500 apart
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(ACTOR + 512 + 4 * i, a[i]);
    psp_store_float(OTHER + 512 + 4 * i, b[i]);
  }
  EXPECT_EQ(handle(gt::actor_cmd_switch_target_distance::address, 0), 6u);
  psp_store_float(OTHER + 516, 1.0f);  // just beyond 500
  EXPECT_EQ(handle(gt::actor_cmd_switch_target_distance::address, 0), 10u);
}

}  // namespace
