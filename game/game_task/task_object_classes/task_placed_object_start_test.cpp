#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 NODES = 0x08C50000;  // 64 bytes apart
constexpr u32 SOUND_MANAGER = 0x08CB0000, WORK_AREA = 0x08CB8000, PLAYERS = 0x08CB4000, PLAYER = 0x08CB5000;
constexpr u32 PLAYER_TABLE = 0x08CB6000, PLAYER_MESSAGE = 0x08CA0300;
constexpr u32 AREA = 0x0123;

using Events = std::vector<std::string>;

class PlacedObjectStartTest : public TaskClassTest {
 protected:
  u32 nodes_left = 8;  // slots task_slot_alloc still hands out
  u32 next_node = NODES;
  u32 watch_result = 0;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(PLAYER, PLAYER_TABLE);
    psp_store_u32(PLAYER_TABLE + 84, PLAYER_MESSAGE);
    fake_fn(PLAYER_MESSAGE, [this] {
      log("message " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)));
    });
    fake_fn(eb::player_table_get::address, [this] {
      log("player " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = PLAYER;
    });
    logged(gt::task_object_load_record::address, "load", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA3);
    logged(gt::task_placed_object_follow_joint::address, "follow", {R_A0});
    logged(gt::task_placed_object_flight::address, "flight", {R_A0});
    fake_fn(gt::task_placed_object_watch_target::address, [this] {
      log("watch " + hex(reg(R_A0)));
      reg(R_V0) = watch_result;
    });
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)));
      reg(R_V0) = 0;
      if (nodes_left > 0) {
        --nodes_left;
        reg(R_V0) = next_node;
        psp_store_u32(next_node + 4, 7);
        next_node += 64;
      }
    });
    fake_fn(eb::random16::address, [this] {
      log("random " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = 0x4321;
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " +
          hex(psp_load_u32(sp)) + hex(psp_load_u32(sp + 4)) + hex(psp_load_u32(sp + 8)));
    });
    for (u32 address : std::initializer_list<u32>{gs::spawn_class29_at_position::address, gs::spawn_class0e_at_position::address}) {
      const char* name = address == gs::spawn_class29_at_position::address ? "class29 " : "class0e ";
      fake_fn(address, [this, name] {
        log(name + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      });
    }
    logged(gt::spawn_task_object_13::address, "class2", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1});
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u16(ROW_INDEXES + 2 * i, 10 + i);
      psp_store_u32(TASK_PLACED_OBJECT_START_WORDS + 4 * i, 0x7700 + i);
    }
    psp_store_u16(ROW_INDEXES + 2 * 9, 0xFFFF);
    set_record(BASE_NODE_DRAW, 0xB1, 0xB2, 0xB3);
    set_record(ACTIVE_STATE, 0xA1, 0xA2, 0xA3);
    set_record(MARKER_NODE_DRAW, 0xD1, 0xD2, 0xD3);
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 10.0f * (i + 1));
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u16(OBJECT + 24, AREA);
  }
  void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  void start_cases(u32 sub_kind, u32 entry) {
    for (u32 i = 0; i < 8; ++i) psp_store_u32(TASK_PLACED_OBJECT_START_START_CASES + 4 * i, i == sub_kind ? entry : 0);
  }
  void step_cases(u32 sub_kind, u32 entry) {
    for (u32 i = 0; i < 8; ++i) psp_store_u32(TASK_PLACED_OBJECT_START_STEP_CASES + 4 * i, i == sub_kind ? entry : 0);
  }
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  std::string sound(u32 id, u32 level) {
    return "sound " + hex(SOUND_MANAGER) + " 1 " + str(id) + " 0 a3 0 " + hex(OBJECT + 64) + " " + str(level) + " 000";
  }
  // The events of the base node's set-up with the node at NODES + 64 * k.
  Events base_node_events() {
    return {"alloc " + hex(MANAGER), "serial " + hex(OBJECT)};
  }
};

// The defaults, the row of the sub-kind, then the plain or common case: +52 / +56 from the table,
// flag 0x100; the base node at the position, shown, with its callback; a serial; the active state.
TEST_F(PlacedObjectStartTest, PlainAndCommonCases) {
  const struct {
    u32 sub_kind, entry;
    u32 word52, word56;
    bool load;
  } cases[] = {{3, gt::task_placed_object_start_plain::address, 0, 0x7703, true},
               {5, gt::task_placed_object_start_common::address, 0x5151, 0x7705, true},
               {9, 0, 0, 0, false},   // 8 and more: the plain case without the table (word 9 is past it)
               {8, 0, 0, 0, true}};  // its row index is the word after the table
  psp_store_u16(ROW_INDEXES + 16, 44);
  psp_store_u32(TASK_PLACED_OBJECT_START_WORDS + 32, 0x7708);
  psp_store_u32(TASK_PLACED_OBJECT_START_WORDS + 36, 0x7709);
  for (const auto& c : cases) {
    if (c.entry != 0) start_cases(c.sub_kind, c.entry);
    for (u32 a = OBJECT + 100; a < OBJECT + 336; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT + 104, 9);
    psp_store_u32(OBJECT + 112, 9);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 22, 1);
    psp_store_u8(OBJECT + 13, c.sub_kind);
    psp_store_u32(OBJECT + 52, 0x5151);
    psp_store_u16(OBJECT + 194, 33);
    next_node = NODES;
    nodes_left = 8;
    run_on(gt::task_placed_object_start::address);
    Events expected;
    const u32 row = c.sub_kind == 8 ? 44 : 10 + c.sub_kind;
    if (c.load) expected.push_back("load " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(row) + " 9c02f80");
    expected.push_back("flags " + hex(OBJECT) + " 100");
    expected.push_back("alloc " + hex(MANAGER));
    expected.push_back("serial " + hex(OBJECT));
    EXPECT_EQ(take(), expected) << c.sub_kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 320), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 14), 255u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 22), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 104), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 112), 0u);
    const u32 word56 = c.sub_kind >= 8 ? 0x7700 + c.sub_kind : c.word56;
    EXPECT_EQ(psp_load_u32(OBJECT + 52), c.word52) << c.sub_kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 56), word56) << c.sub_kind;
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), NODES);
    EXPECT_EQ(psp_load_u32(NODES + 4), 3u);  // shown
    EXPECT_EQ(psp_load_u32(NODES + 48), OBJECT);
    EXPECT_EQ(psp_load_u32(NODES + 52), 0xB1u);
    EXPECT_EQ(psp_load_u32(NODES + 60), 0xB3u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(NODES + 32 + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0xA1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), 0xA3u);
  }
}

// The inert case: no active record, +52 from the table, +56 the table's first word, flag 0x100.
TEST_F(PlacedObjectStartTest, InertCase) {
  start_cases(6, gt::task_placed_object_start_inert::address);
  psp_store_u8(OBJECT + 13, 6);
  fake_fn(gt::task_object_load_record::address, [] { psp_store_u8(kit::reg(R_A0) + 20, 1); });
  run_on(gt::task_placed_object_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7706u);
  EXPECT_EQ(psp_load_u32(OBJECT + 56), 0x7700u);
  EXPECT_EQ(take(), (Events{"flags " + hex(OBJECT) + " 100", "alloc " + hex(MANAGER), "serial " + hex(OBJECT)}));
}

// The attached case: +52 from the table, flag 0x4, the object on its target joint, the second
// counter cleared, the strength byte raised by half when the skill flag is exactly 1.
TEST_F(PlacedObjectStartTest, AttachedCase) {
  start_cases(1, gt::task_placed_object_start_attached::address);
  const struct {
    u32 flag, before, after;
  } cases[] = {{1, 100, 150}, {1, 170, 255}, {1, 171, 255}, {1, 200, 255}, {1, 0, 0}, {2, 100, 100}, {0, 100, 100}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, 1);
    psp_store_u8(OBJECT + 138, c.flag);
    psp_store_u8(OBJECT + 30, c.before);
    psp_store_u16(OBJECT + 196, 5);
    psp_store_u32(OBJECT + 56, 9);
    nodes_left = 1;
    next_node = NODES;
    run_on(gt::task_placed_object_start::address);
    EXPECT_EQ(take(), (Events{"load " + hex(OBJECT) + " " + hex(OWNER) + " b 9c02f80", "flags " + hex(OBJECT) + " 4",
                              "follow " + hex(OBJECT), "alloc " + hex(MANAGER), "serial " + hex(OBJECT)}));
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.after) << c.flag << " " << c.before;
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7701u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
  }
}

// The marker case: +52 from the table, flag 0x400, yaw and draw enable cleared, an effect and
// sound 137 only in the current area, three marker nodes (the upright one with a random angle,
// marker 1 raised by 5), then the base node.
TEST_F(PlacedObjectStartTest, MarkerCase) {
  start_cases(4, gt::task_placed_object_start_markers::address);
  for (u32 area : {AREA, 0x99u}) {
    psp_store_u8(OBJECT + 13, 4);
    psp_store_u16(OBJECT + 24, area);
    psp_store_u32(OBJECT + 148, 0x1234);
    psp_store_u32(OBJECT + 52, 9);
    psp_store_u32(OBJECT + 56, 9);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(OBJECT + 224 + i, 9);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u16(OBJECT + 268 + 16 * i, 7);
      psp_store_u16(OBJECT + 270 + 16 * i, 7);
      psp_store_u16(OBJECT + 272 + 16 * i, 7);
    }
    nodes_left = 8;
    next_node = NODES;
    run_on(gt::task_placed_object_start::address);
    Events expected{"load " + hex(OBJECT) + " " + hex(OWNER) + " e 9c02f80", "flags " + hex(OBJECT) + " 400"};
    if (area == AREA) {
      expected.push_back("class29 " + hex(OBJECT + 64) + " 5 1.000000");
      expected.push_back("tag " + hex(OBJECT));
      expected.push_back(sound(137, 1));
    }
    for (const auto& e : Events{"alloc " + hex(MANAGER), "alloc " + hex(MANAGER), "random " + hex(WORK_AREA) + " 1",
                                "alloc " + hex(MANAGER), "alloc " + hex(MANAGER), "serial " + hex(OBJECT)}) {
      expected.push_back(e);
    }
    EXPECT_EQ(take(), expected) << area;
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7704u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 320), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 26), 0xFFFFu);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(OBJECT + 224 + i), 0u);
    for (u32 i = 0; i < 3; ++i) {
      const u32 r = OBJECT + 260 + 16 * i, node = NODES + 64 * i;
      EXPECT_EQ(psp_load_u16(r), i);
      EXPECT_EQ(psp_load_u32(r + 4), node);
      EXPECT_EQ(psp_load_u16(r + 8), 0u);
      EXPECT_EQ(psp_load_u16(r + 10), 0u);
      EXPECT_EQ(psp_load_u16(r + 12), i == 2 ? 0x4321u : 0u);
      EXPECT_EQ(psp_load_u32(node + 16), i);
      EXPECT_EQ(psp_load_u32(node + 4), 7u);  // still hidden
      EXPECT_EQ(psp_load_u32(node + 48), OBJECT);
      EXPECT_EQ(psp_load_u32(node + 56), 0xD2u);
      EXPECT_EQ(psp_load_float(node + 32), 10.0f);
      EXPECT_EQ(psp_load_float(node + 36), i == 1 ? 25.0f : 20.0f);
      EXPECT_EQ(psp_load_float(node + 40), 30.0f);
    }
    EXPECT_EQ(psp_load_u32(OBJECT + 132), NODES + 3 * 64);
  }
}

// Attached on their own, as any caller may: the three markers, and the caller's s0-s3 and f20
// (which call() checks) come back.
TEST_F(PlacedObjectStartTest, MarkersAttachedOnTheirOwn) {
  nodes_left = 8;
  next_node = NODES;
  run_on(gt::task_placed_object_attach_markers::address);
  take();
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(OBJECT + 260 + 16 * i), i);
    EXPECT_EQ(psp_load_u32(OBJECT + 260 + 16 * i + 4), NODES + 64 * i);
  }
}

// With one node left the marker case gives it to marker 0, none to markers 1 and 2 and none to
// the base node: the object ends with the reset handler and no serial.
TEST_F(PlacedObjectStartTest, OutOfNodes) {
  start_cases(4, gt::task_placed_object_start_markers::address);
  psp_store_u8(OBJECT + 13, 4);
  psp_store_u16(OBJECT + 24, 0x99);
  nodes_left = 1;
  next_node = NODES;
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::task_placed_object_start::address);
  const Events e = take();
  EXPECT_EQ(e.back(), "reset " + hex(OBJECT));
  EXPECT_EQ(psp_load_u32(OBJECT + 264), NODES);
  EXPECT_EQ(psp_load_u32(OBJECT + 280), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 296), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
}

// Null records leave the fields: no node callback (the node keeps +48), the handler stays.
TEST_F(PlacedObjectStartTest, NullRecords) {
  set_record(BASE_NODE_DRAW, 0, 0, 0);
  set_record(ACTIVE_STATE, 0, 0, 0);
  psp_store_u8(OBJECT + 13, 9);
  psp_store_u32(NODES + 48, 0x4444);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::task_placed_object_start::address);
  EXPECT_EQ(psp_load_u32(NODES + 48), 0x4444u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
  EXPECT_EQ(psp_load_u32(NODES + 4), 3u);
}

// ---- the active step ----

class PlacedObjectStepTest : public PlacedObjectStartTest {
 protected:
  void SetUp() override {
    PlacedObjectStartTest::SetUp();
    psp_store_u32(OBJECT + 132, NODES);
    psp_store_u32(NODES + 4, 7);
    set_record(LIFE_ENDED, 0xE1, 0, 0);
    set_record(TRIGGERED, 0xE2, 0, 0);
    set_record(WATCH_DONE, 0xE3, 0, 0);
    set_record(COUNTDOWN_DONE, 0xE4, 0, 0);
    set_record(OBJECT + 120, 1, 2, 3);
  }
  bool node_shown() { return psp_load_u32(NODES + 4) == 3 && psp_load_float(NODES + 40) == 30.0f; }
  void hide_node() {
    psp_store_u32(NODES + 4, 7);
    psp_store_float(NODES + 40, 0.0f);
  }
};

// The frame counter: on reaching 9001 only the life end runs (the local player told unless the
// object expired, the record flag cleared, the life-ended state); no case and no node update.
TEST_F(PlacedObjectStepTest, LifeEnd) {
  step_cases(2, gt::task_placed_object_step_trigger::address);
  for (u32 expired : {0u, 1u}) {
    for (u32 count : {8999u, 9000u, 0x8000u - 1}) {
      psp_store_u8(OBJECT + 13, 2);
      psp_store_u8(OBJECT + 118, expired);
      psp_store_u8(OBJECT + 60, 0);
      psp_store_u8(OBJECT + 20, 1);
      psp_store_u16(OBJECT + 194, count);
      set_record(OBJECT + 120, 1, 2, 3);
      hide_node();
      run_on(gt::task_placed_object_active_step::address);
      const bool ends = count == 9000;  // a counter past 0x7fff reads negative
      Events expected;
      if (ends && expired == 0) {
        expected = {"player " + hex(PLAYERS) + " 2", "message " + hex(PLAYER) + " 15 0 " + hex(OBJECT) + " 0"};
      }
      EXPECT_EQ(take(), expected) << count;
      EXPECT_EQ(psp_load_u16(OBJECT + 194), (count + 1) & 0xFFFF);
      EXPECT_EQ(psp_load_u32(OBJECT + 120), ends ? 0xE1u : 1u) << count;
      EXPECT_EQ(psp_load_u8(OBJECT + 20), ends ? 0u : 1u) << count;
      EXPECT_EQ(node_shown(), !ends) << count;
    }
  }
}

// The trigger case untriggered: only sub-kind 7 flies; the node is updated. Sub-kinds of 8 and
// more take the trigger case without the table.
TEST_F(PlacedObjectStepTest, UntriggeredCase) {
  for (u32 kind : {7u, 3u, 9u}) {
    step_cases(kind < 8 ? kind : 0, gt::task_placed_object_step_trigger::address);
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u8(OBJECT + 60, 0);
    hide_node();
    run_on(gt::task_placed_object_active_step::address);
    EXPECT_EQ(take(), kind == 7 ? Events{"flight " + hex(OBJECT)} : Events{}) << kind;
    EXPECT_TRUE(node_shown()) << kind;
  }
}

// The trigger: the local player told (unless expired), the triggered state, the sub-kind's effects
// and sound in the current area only, and a TaskClass2 of the sub-kind's code wherever it is.
TEST_F(PlacedObjectStepTest, TriggerReleasesTheEffect) {
  const struct {
    u32 kind;
    Events effects;
    u32 code;
  } cases[] = {
      {0, {"class0e " + hex(OBJECT + 64) + " 16 2.000000"}, 2},
      {1, {"class0e " + hex(OBJECT + 64) + " 16 3.000000"}, 22},
      {7, {"class0e " + hex(OBJECT + 64) + " 16 2.000000"}, 41},
      {3,
       {"class29 " + hex(OBJECT + 64) + " 13 1.000000", "class29 " + hex(OBJECT + 64) + " 14 1.000000",
        "tag " + hex(OBJECT), "sound " + hex(SOUND_MANAGER) + " 1 147 0 a3 0 " + hex(OBJECT + 64) + " 1 000"},
       35},
      {12,
       {"class29 " + hex(OBJECT + 64) + " 13 1.000000", "class29 " + hex(OBJECT + 64) + " 14 1.000000",
        "tag " + hex(OBJECT), "sound " + hex(SOUND_MANAGER) + " 1 147 0 a3 0 " + hex(OBJECT + 64) + " 1 000"},
       35},
  };
  for (const auto& c : cases) {
    for (u32 area : {AREA, 0x99u}) {
      for (u32 expired : {0u, 1u}) {
        step_cases(c.kind < 8 ? c.kind : 0, gt::task_placed_object_step_trigger::address);
        psp_store_u8(OBJECT + 13, c.kind);
        psp_store_u16(OBJECT + 24, area);
        psp_store_u8(OBJECT + 60, 1);
        psp_store_u8(OBJECT + 118, expired);
        psp_store_u8(OBJECT + 138, 1);
        set_record(OBJECT + 120, 1, 2, 3);
        hide_node();
        run_on(gt::task_placed_object_active_step::address);
        Events expected;
        if (expired == 0) {
          expected.push_back("player " + hex(PLAYERS) + " 2");
          expected.push_back("message " + hex(PLAYER) + " 9 0 " + hex(OBJECT) + " 0");
        }
        if (area == AREA) {
          for (const auto& e : c.effects) expected.push_back(e);
        }
        expected.push_back("class2 " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(OBJECT + 64) + " " + hex(c.code) +
                           " " + hex(area) + " 1");
        EXPECT_EQ(take(), expected) << c.kind << " " << area << " " << expired;
        EXPECT_EQ(psp_load_u32(OBJECT + 120), 0xE2u);
        EXPECT_EQ(psp_load_u8(OBJECT + 60), 1u);
        EXPECT_TRUE(node_shown());
      }
    }
  }
}

// The watch case: a result whose low byte is 1 ends the record (watch-done state, no node
// update); any other holds row byte 1 at 99 and updates the node.
TEST_F(PlacedObjectStepTest, WatchCase) {
  step_cases(5, gt::task_placed_object_step_watch::address);
  for (u32 result : {1u, 0x101u, 0u, 2u, 0x100u}) {
    watch_result = result;
    psp_store_u8(OBJECT + 13, 5);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 29, 3);
    set_record(OBJECT + 120, 1, 2, 3);
    hide_node();
    run_on(gt::task_placed_object_active_step::address);
    EXPECT_EQ(take(), (Events{"watch " + hex(OBJECT)}));
    const bool done = (result & 0xFF) == 1;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), done ? 0u : 1u) << result;
    EXPECT_EQ(psp_load_u32(OBJECT + 120), done ? 0xE3u : 1u) << result;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), done ? 3u : 99u) << result;
    EXPECT_EQ(node_shown(), !done) << result;
  }
}

// The countdown: on the target joint for frames 1..224 (+28 = 99), fires once at 225 (+28 = 5,
// sound 79 level 14 and a puff in the current area, +196 = 1, not drawn), then only waits; a
// cleared record flag ends it with the countdown-done state and no node update.
TEST_F(PlacedObjectStepTest, Countdown) {
  step_cases(6, gt::task_placed_object_step_countdown::address);
  psp_store_u8(OBJECT + 13, 6);
  psp_store_u8(OBJECT + 20, 1);
  psp_store_u8(OBJECT + 320, 1);
  psp_store_u16(OBJECT + 194, 0);
  psp_store_u16(OBJECT + 196, 0);
  u32 fired_at = 0;
  for (u32 frame = 1; frame <= 230; ++frame) {
    hide_node();
    run_on(gt::task_placed_object_active_step::address);
    const Events e = take();
    if (frame < 225) {
      EXPECT_EQ(e, (Events{"follow " + hex(OBJECT)})) << frame;
      EXPECT_EQ(psp_load_u8(OBJECT + 28), 99u);
    } else if (e.size() > 0) {
      EXPECT_EQ(e, (Events{"tag " + hex(OBJECT), sound(79, 14), "class0e " + hex(OBJECT + 64) + " 16 2.000000"}));
      fired_at = frame;
    }
    EXPECT_TRUE(node_shown()) << frame;
  }
  EXPECT_EQ(fired_at, 225u);
  EXPECT_EQ(psp_load_u8(OBJECT + 28), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 320), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
  // Outside the current area it fires silently.
  psp_store_u16(OBJECT + 196, 0);
  psp_store_u16(OBJECT + 24, 0x99);
  run_on(gt::task_placed_object_active_step::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 1u);
  // The record flag cleared: the countdown-done state.
  psp_store_u8(OBJECT + 20, 0);
  hide_node();
  run_on(gt::task_placed_object_active_step::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0xE4u);
  EXPECT_FALSE(node_shown());
  // Without a base node the node update does nothing.
  psp_store_u8(OBJECT + 20, 1);
  psp_store_u32(OBJECT + 132, 0);
  run_on(gt::task_placed_object_active_step::address);
  EXPECT_FALSE(node_shown());
}

}  // namespace
