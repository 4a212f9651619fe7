// Action-script conditional blocks: the IF tests of 0x77, 0x78 and 0x87, the skip to the ELSE part
// or past the ENDIF (nested blocks stepped over), the ELSE met while running, and the random step.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D80000;
constexpr u32 AREA_MANAGER = 0x08D00000;
constexpr u32 PLAYER_MANAGER = 0x08D10000;
constexpr u32 PLAYER = 0x08D20000;
constexpr u32 END = 0x95;

// Command lengths as the dispatcher's length routine gives them.
u32 length(u32 p) {
  const u32 op = psp_load_u8(p), sub = psp_load_u8(p + 1);
  if (op == 0x77) return 2;
  if (op == 0x78 || op == 0x87) return sub == 0 ? 4 : (sub == 1 || sub == 2) ? 2 : 1;
  return 1;
}
bool is(u32 p, u32 op, u32 sub) { return psp_load_u8(p) == op && psp_load_u8(p + 1) == sub; }
u32 skip_nested(u32 p, u32 op, u32 close) {
  p += length(p);
  for (u32 n = 0; n < 1000; ++n) {
    if (is(p, op, close)) return p + length(p);
    p = psp_load_u8(p) == op && psp_load_u8(p + 1) == 0 ? skip_nested(p, op, close) : p + length(p);
  }
  ADD_FAILURE() << "unclosed block";
  return p;
}
u32 helper(u32 p, u32 op, u32 close) {
  if (psp_load_u8(p) == END) return p;
  for (u32 n = 0; n < 1000; ++n) {
    if (psp_load_u8(p) == op) {
      if (psp_load_u8(p + 1) != 0) return p;
      p = skip_nested(p, op, close);
    } else {
      p += length(p);
    }
  }
  ADD_FAILURE() << "no command found";
  return p;
}

class ScriptBlocksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    fake_fn(gt::actor_logic_switch::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = kit::reg(R_A1) + length(kit::reg(R_A1));
    });
    fake_fn(gt::actor_logic_helper::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A3), 2u);
      kit::reg(R_V0) = helper(kit::reg(R_A1), kit::reg(R_A2), 2);
    });
    fake_fn(gt::action_skip_past_block_end::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      u32 p = kit::reg(R_A1);
      const u32 op = kit::reg(R_A2);
      while (!is(p, op, 2)) p = helper(psp_load_u8(p) == op ? p + length(p) : p, op, 2);
      kit::reg(R_V0) = p + 2;
    });
  }
  void load(const std::vector<u32>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
  }
  // Runs the handler on the command at `at`; the result as an offset in the script.
  u32 handle(u32 handler, u32 at) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
};

// The block shapes shared by the three commands, for a failing and a holding IF.
struct Shape {
  const char* what;
  std::vector<u32> script;  // the IF first; "IF" stands for its operands
  u32 if_true, if_false;
};

std::vector<u32> with_if(u32 op, std::vector<u32> rest) {
  std::vector<u32> s = {op, 0};
  if (op != 0x77) {
    s.push_back(0x00);
    s.push_back(0xFF);
  }
  for (u32& b : rest)
    if (b == 0xEE) b = op;
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

TEST_F(ScriptBlocksTest, AreaIfRunsItsPartByTheAlias) {
  psp_store_u32(AREA_MANAGER + 644, 7);
  // IF; 0x10; ELSE; 0x11; ENDIF; 0x12
  load({0x77, 0, 0x10, 0x77, 1, 0x11, 0x77, 2, 0x12, END});
  psp_store_u16(MAP_VARIANT_TABLE + 14, 0xFFFF);
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 0), 2u);
  psp_store_u16(MAP_VARIANT_TABLE + 14, 3);
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 0), 5u);
  // The ELSE met while running the IF part: past the ENDIF.
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 3), 8u);
  // ENDIF and sub-codes 3 to 255: on by two bytes.
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 6), 8u);
  load({0x77, 3, 0x77, 0xFF});
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 0), 2u);
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 2), 4u);
}

TEST_F(ScriptBlocksTest, FailingIfSkipsToElseOrPastEndif) {
  psp_store_u32(AREA_MANAGER + 644, 7);
  psp_store_u16(MAP_VARIANT_TABLE + 14, 3);  // 0x77 fails
  psp_store_u8(ACTOR + 1283, 0);      // 0x87 fails: no slot enabled
  psp_store_u16(ACTOR + 1286, 2);     // 0x78 fails: not a player target
  struct Case {
    const char* what;
    std::vector<u32> rest;  // after the IF; 0xEE the command's own byte
    u32 skipped_to;         // offset after the IF
  };
  const Case cases[] = {
      {"to the ELSE part", {0x10, 0xEE, 1, 0x11, 0xEE, 2, 0x12, END}, 3},
      {"no ELSE: past the ENDIF", {0x10, 0x10, 0xEE, 2, 0x12, END}, 4},
      {"an ENDIF right after the ELSE is stepped over", {0x10, 0xEE, 1, 0xEE, 2, 0x12, END}, 5},
      {"an empty IF part", {0xEE, 1, 0x11, 0xEE, 2, END}, 2},
      {"another byte's ELSE means nothing", {0x10, 0x79, 1, 0xEE, 2, 0x12, END}, 5},
  };
  for (u32 op : {0x77u, 0x78u, 0x87u}) {
    const u32 handler = op == 0x77   ? u32{gt::actor_cmd_if_area_unaliased::address}
                        : op == 0x78 ? u32{gt::actor_cmd_if_target_in_sector::address}
                                     : u32{gt::actor_cmd_if_player_by_mask::address};
    const u32 if_length = op == 0x77 ? 2 : 4;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << op << " " << c.what);
      std::vector<u32> rest = c.rest;
      if (op == 0x77) {
        for (u32& b : rest)
          if (b == 0x79) b = 0x87;  // still another byte
      }
      load(with_if(op, rest));
      const u32 want = if_length + c.skipped_to;
      EXPECT_EQ(handle(handler, 0), want);
    }
  }
}

TEST_F(ScriptBlocksTest, NestedBlockOfTheSameByteIsSteppedOver) {
  psp_store_u32(AREA_MANAGER + 644, 7);
  psp_store_u16(MAP_VARIANT_TABLE + 14, 3);
  psp_store_u8(ACTOR + 1283, 0);
  psp_store_u16(ACTOR + 1286, 2);
  // IF; 0x10; { IF; 0x13; ELSE; 0x14; ENDIF }; ELSE; 0x11; ENDIF
  load({0x77, 0, 0x10, 0x77, 0, 0x13, 0x77, 1, 0x14, 0x77, 2, 0x77, 1, 0x11, 0x77, 2, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 0), 13u);
  // ELSE met while running the IF part, a nested block in its ELSE part: past the outer ENDIF.
  load({0x77, 1, 0x10, 0x77, 0, 0x13, 0x77, 2, 0x11, 0x77, 2, 0x12, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_area_unaliased::address, 0), 11u);
  for (u32 op : {0x78u, 0x87u}) {
    SCOPED_TRACE(op);
    load({op, 0, 0, 0xFF, 0x10, op, 0, 0, 0xFF, 0x13, op, 1, 0x14, op, 2, op, 1, 0x11, op, 2, END});
    EXPECT_EQ(handle(op == 0x78 ? u32{gt::actor_cmd_if_target_in_sector::address} : u32{gt::actor_cmd_if_player_by_mask::address}, 0),
              17u);
  }
}

class SectorTest : public ScriptBlocksTest {
 protected:
  void SetUp() override {
    ScriptBlocksTest::SetUp();
    psp_store_u16(ACTOR + 1284, 2);
    psp_store_u16(ACTOR + 1286, 1);
    psp_store_u16(ACTOR + 1288, 0);
    psp_store_u16(PLAYER + 666, 0x21);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      kit::reg(R_V0) = has_player ? PLAYER : 0;
    });
    fake_fn(gt::actor_target_position_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      target_at = kit::reg(R_A2);
      psp_store_float(kit::reg(R_A2), 5.0f);
      kit::reg(R_V0) = has_position;
    });
    // The aim point lies along +x from the centre (+608, zero), so the real yaw toward it is
    // 0x4000; the facing +500 then sets the angle the sector sees (yaw - 0x1000, as from a
    // facing of 0x1000).
    fake_fn(eb::point_add_id_offset::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), 0x21u);
      EXPECT_EQ(kit::reg(R_A3), target_at);
      aim_at = kit::reg(R_A1);
      psp_store_float(aim_at, 1.0f);
      psp_store_float(aim_at + 4, 0.0f);
      psp_store_float(aim_at + 8, 0.0f);
    });
  }
  u32 sector(u32 a, u32 b) {
    psp_store_u32(ACTOR + 500, 0x00010000 | ((0x5000 - yaw) & 0xFFFF));  // only the low 16 bits count
    // IF a b; 0x10; ELSE; 0x11; ENDIF
    load({0x78, 0, a, b, 0x10, 0x78, 1, 0x11, 0x78, 2, END});
    return handle(gt::actor_cmd_if_target_in_sector::address, 0);
  }
  bool has_player = true;
  u32 has_position = 1;
  u32 yaw = 0;
  u32 target_at = 0, aim_at = 0;
};

TEST_F(SectorTest, FacingSectorBounds) {
  struct Case {
    u32 yaw, a, b;
    bool holds;
  };
  const Case cases[] = {
      {0x1000 + 0x0200, 2, 3, true},  {0x1000 + 0x0300, 2, 3, true},   {0x1000 + 0x01FF, 2, 3, false},
      {0x1000 + 0x0301, 2, 3, false}, {0x1000 + 0x0300, 4, 2, false},  {0x1000 + 0x0000, 0xF0, 0x10, false},
      {0x1000 + 0xFF00, 0, 0xFF, true}, {0x1000 + 0xFF01, 0, 0xFF, false}, {0x0FFF, 0, 0xFF, false},
      {0x1000, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.yaw << " " << c.a << " " << c.b);
    yaw = c.yaw;
    EXPECT_EQ(sector(c.a, c.b), c.holds ? 4u : 7u);
    EXPECT_NE(target_at, aim_at);
  }
}

TEST_F(SectorTest, NoPlayerTargetFailsBeforeAiming) {
  struct Case {
    u32 kind, sub, slot;
    bool player;
  };
  const Case cases[] = {{2, 0, 2, true}, {1, 1, 2, true}, {1, 0, 255, true}, {1, 0, 2, false}};
  yaw = 0x1000;
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + 1286, c.kind);
    psp_store_u16(ACTOR + 1288, c.sub);
    psp_store_u16(ACTOR + 1284, c.slot);
    has_player = c.player;
    EXPECT_EQ(sector(0, 0), 7u);
  }
  EXPECT_EQ(calls(gt::actor_target_position_get::address), 0u);
  EXPECT_EQ(calls(eb::point_add_id_offset::address), 0u);  // no aim, so no yaw
  // No position for the target: the test fails without aiming.
  psp_store_u16(ACTOR + 1286, 1);
  psp_store_u16(ACTOR + 1288, 0);
  psp_store_u16(ACTOR + 1284, 2);
  has_player = true;
  has_position = 0;
  EXPECT_EQ(sector(0, 0), 7u);
  EXPECT_EQ(calls(eb::point_add_id_offset::address), 0u);  // no aim, so no yaw
}

TEST_F(SectorTest, HoldingIfRightBeforeItsElseGoesPastTheEndif) {
  psp_store_u32(ACTOR + 500, 0x4000);  // facing the aim point: the sector (0, 0) holds
  load({0x78, 0, 0, 0, 0x78, 1, 0x11, 0x78, 2, 0x12, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_target_in_sector::address, 0), 9u);
  load({0x78, 0, 0, 0, 0x78, 1, 0x78, 2, 0x12, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_target_in_sector::address, 0), 8u);
  // The ELSE met while running and the ENDIF.
  load({0x78, 1, 0x11, 0x78, 2, 0x12, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_target_in_sector::address, 0), 5u);
  EXPECT_EQ(handle(gt::actor_cmd_if_target_in_sector::address, 3), 5u);
}

TEST_F(ScriptBlocksTest, PlayerMaskIf) {
  fake_fn(eb::player_table_get::address, [] { kit::reg(R_V0) = kit::reg(R_A1) == 1 ? PLAYER : 0; });
  psp_store_u16(ACTOR + 666, 0x30);
  psp_store_u16(PLAYER + 666, 0x30);
  psp_store_u16(PLAYER + 1060, 0x0100);
  psp_store_u8(ACTOR + 1283, 0x02);
  psp_store_u8(ACTOR + 1297, 9);
  load({0x87, 0, 0x01, 0x00, 0x10, 0x87, 2, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_player_by_mask::address, 0), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 9u);  // the choice is not stored
  load({0x87, 0, 0x00, 0x01, 0x10, 0x87, 2, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_player_by_mask::address, 0), 7u);
  load({0x87, 1, 0x10, 0x87, 2, END});
  EXPECT_EQ(handle(gt::actor_cmd_if_player_by_mask::address, 0), 5u);
  EXPECT_EQ(handle(gt::actor_cmd_if_player_by_mask::address, 3), 5u);
  load({0x87, 9});
  EXPECT_EQ(handle(gt::actor_cmd_if_player_by_mask::address, 0), 2u);
}

TEST_F(ScriptBlocksTest, RandomValueSteps) {
  for (u32 v : {0u, 5u, 0xFFFFu}) {
    psp_store_u16(ACTOR + 802, v);
    psp_store_u16(ACTOR + 804, 0x1234);
    reg(R_A0) = ACTOR;
    reg(R_V0) = 0x77;
    run(gt::actor_cmd_random_value_step::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 802), (v + 1) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(ACTOR + 804), 0x1234u);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
}

}  // namespace
