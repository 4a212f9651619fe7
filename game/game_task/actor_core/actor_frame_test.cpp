// The per-frame dispatch by mode and the spawn step: the calls made in order, the frame flag, the
// spawn's own writes and the control hand-over of a shared actor.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 SPAWN_STATE = 0x08D10000;
constexpr u32 CONTEXT = 0x08D20000;
constexpr u32 AREA_LIST = 0x08D30000;
// The rank rows of factor class 0 and column 0 (all factors 0), and a work area whose flags are 0.
constexpr u32 RANK_COLUMNS = 0x08D40000, RANK_ROWS = 0x08D41000;
constexpr u32 WORK_AREA = 0x08000000;
// Status gauge thresholds of the actor and the kind's gauge blocks they start from.
constexpr std::pair<u32, u32> GAUGE_BLOCKS[] = {{1092, 292}, {1098, 302}, {1110, 272}, {1382, 282}, {1104, 312}};

class ActorFrameTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C7C, SPAWN_STATE);
    psp_store_u32(0x09C121B0, CONTEXT);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(RANK_FACTOR_CLASSES, RANK_COLUMNS);
    psp_store_u32(RANK_COLUMNS, RANK_ROWS);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    const struct {
      u32 address;
      const char* name;
    } steps[] = {
        {eb::actor_update_centre_point::address, "centre"},
        {eb::actor_bounds_update::address, "pose"},
        {eb::animator_pose_update::address, "joints"},
        {gt::actor_placement_step::address, "placement"},
        {gt::actor_stage_entry_setup::address, "reset"},  // the reset's first call
        {eb::actor_kind_halfword84_copy::address, "h84"},
        {gt::actor_load_gauge_thresholds::address, "gauges"},
        {gt::actor_speed_entry_reset::address, "speed"},
    };
    for (const auto& s : steps) {
      const std::string name = s.name;
      fake_fn(s.address, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), name == "joints" ? ACTOR + 128 : ACTOR) << name;
        order.push_back(name);
      });
    }
    // The closing frame's first call (the live frame makes it too, unmarked) and the live frame's
    // behaviour gate, which marks it and holds the behaviour back; the live frame's other calls.
    fake_fn(eb::actor_timer_flags_update::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      if (psp_load_u8(ACTOR + 468) == 2) order.push_back("closing");
    });
    fake_fn(gt::actor_area_action_allowed::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      order.push_back("active");
      kit::reg(R_V0) = 0;
    });
    psp_store_u32(VT + 124, 0x08F00000 + 4 * 124);
    for (u32 a : {u32{0x08F00000 + 4 * 124}, u32{gt::actor_gauge_timers_step::address},
                  u32{gt::actor_area_point_effect_step::address}})
      fake_fn(a, [] {});
    // The reset's other calls: the kind scales are faked; the linked object's release reaches the
    // area manager, and the area countdowns read the kind's lists (each only its default entry).
    for (u32 a : {u32{gt::actor_kind_scale_a::address}, u32{gt::actor_kind_scale_b::address}}) fake_fn(a, [] {});
    fake_fn(eb::area_manager_call_a::address, [this] { order.push_back("release"); });
    psp_store_u16(AREA_LIST, 0xFFFF);
    psp_store_u16(AREA_LIST + 2, 77);
    for (u32 kind = 0; kind < 90; ++kind) {
      psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_AREA_LIST_A, AREA_LIST);
      psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_AREA_LIST_B, AREA_LIST);
    }
    // The spawn's virtual method +116 (the actor core forwards to it).
    psp_store_u32(VT + 116, 0x08F00000 + 4 * 116);
    fake_fn(0x08F00000 + 4 * 116, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      order.push_back("v116");
    });
    // The anchor copy's first call marks its place.
    psp_store_u32(ACTOR + 404, 0x08C80000);
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
      order.push_back("anchors");
      kit::reg(R_V0) = 0x08C90000;
    });
    fake_fn(eb::record_sequence_step::address, [this] { order.push_back("retired"); });  // the retired frame's first
    // The closing and retired frames' other calls.
    for (u32 a : {u32{eb::actor_counter828_step::address}, u32{gt::actor_release_area_point::address},
                  u32{gt::actor_track_target_player::address},
                  u32{eb::model_object_animate::address},
                  u32{game::game_sub::actor_collision_response::address},
                  u32{game::game_sub::collision_ground_query::address}, u32{gt::actor_area_point_refresh::address},
                  u32{eb::actor_reset_position_from_global::address}, u32{eb::group_counter_increment::address}})
      fake_fn(a, [] {});
    // No players: the player score routines run for real and find nobody.
    fake_fn(eb::player_table_get::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::actor_rank_byte_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SPAWN_STATE);
      EXPECT_EQ(kit::reg(R_A1), ACTOR);
      order.push_back("rank");
    });
    fake_fn(gt::actor_participation_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      order.push_back("test");
      kit::reg(R_V0) = takes_part;
    });
    for (u32 offset : {64u, 128u, 132u, 244u}) {
      const u32 address = 0x08F00000 + 4 * offset;
      psp_store_u32(VT + offset, address);
      const std::string name = "vt" + std::to_string(offset);
      fake_fn(address, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR) << name;
        order.push_back(name);
      });
    }
  }
  void dispatch() {
    order.clear();
    reg(R_A0) = ACTOR;
    run(gt::actor_frame_dispatch::address);
  }
  u32 takes_part = 1;
  std::vector<std::string> order;
};

using Names = std::vector<std::string>;
const Names TAIL = {"centre", "pose", "vt132", "joints", "anchors", "placement"};
Names with_tail(Names head) {
  head.insert(head.end(), TAIL.begin(), TAIL.end());
  return head;
}

TEST_F(ActorFrameTest, ModesChooseTheirRoutines) {
  struct Case {
    u32 mode, takes_part, area, motion_flags;
    Names calls;
    bool flag_after;
  };
  const Case cases[] = {
      {1, 1, 7, 0, with_tail({"test", "active", "vt128"}), true},
      {2, 1, 7, 0, with_tail({"test", "closing", "vt128"}), true},
      {1, 1, 7, 0x8000, with_tail({"test", "active", "vt128"}), false},
      {2, 1, 8, 0x8000, with_tail({"test", "closing", "vt128"}), true},  // another area
      {1, 0x100, 7, 0x8000, {"test"}, true},  // only the low byte of the test counts
      {2, 0, 7, 0, {"test"}, true},
      {3, 1, 7, 0x8000, {"retired", "release"}, false},
      {4, 1, 7, 0, {}, false},
      {0xFF, 1, 7, 0, {}, false},
  };
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  // A publishing kind with one joint: its world matrix reaches the TaskContext with flag 0x8000.
  psp_store_u8(ACTOR + 488, 58);
  psp_store_u16(ACTOR + 420, 1);
  psp_store_u32(ACTOR + 400, 0x08CA0000);
  psp_store_u32(0x08CA0000 + 208, 0x3F800000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.takes_part << " " << c.area << " " << c.motion_flags);
    psp_store_u8(ACTOR + 468, c.mode);
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u32(ACTOR + 1592, c.motion_flags);
    psp_store_u32(ACTOR + 4, 0x10);
    takes_part = c.takes_part;
    psp_store_u32(CONTEXT + 528, 0);
    dispatch();
    EXPECT_EQ(psp_load_u32(CONTEXT + 528), (c.motion_flags & 0x8000) != 0 ? 0x3F800000u : 0u);
    EXPECT_EQ(order, c.calls);
    EXPECT_EQ(psp_load_u32(ACTOR + 4), c.flag_after ? 0x14u : 0x10u);
    EXPECT_EQ(psp_load_u8(ACTOR + 468), c.mode == 2 && (c.takes_part & 0xFF) != 0 ? 3u : c.mode);
  }
}

TEST_F(ActorFrameTest, SpawnRunsOnceThenTheActorIsLive) {
  const u32 kind = 3;
  const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
  psp_store_u8(ACTOR + 488, kind);
  psp_store_u8(record + 92, 0x0C);
  psp_store_u32(record + 160, 0x3F800000);
  for (const auto& [threshold, block] : GAUGE_BLOCKS) psp_store_u16(record + block, block);
  for (u32 l = 0; l < 4; ++l) psp_store_u16(ACTOR + 804 + 2 * l, 1000 + l);
  for (u32 p = 0; p < 34; ++p) psp_store_u8(ACTOR + 766 + p, 7);
  psp_store_u32(ACTOR + 4, 0x10);
  dispatch();
  EXPECT_EQ(order, with_tail({"rank", "reset", "release", "h84", "speed", "vt244", "v116", "vt64", "centre", "vt128"}));
  // The status gauges' thresholds come from the kind's gauge blocks.
  for (const auto& [threshold, block] : GAUGE_BLOCKS) EXPECT_EQ(psp_load_u16(ACTOR + threshold), block) << threshold;
  EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);  // the released object's handle
  EXPECT_EQ(psp_load_u16(ACTOR + 1358), 77u);   // the lists' default entry
  EXPECT_EQ(psp_load_u16(ACTOR + 1360), 77u);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x10u);
  for (u32 l = 0; l < 4; ++l) EXPECT_EQ(psp_load_u16(ACTOR + 804 + 2 * l), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 766), 7u);
  for (u32 p = 0; p < 32; ++p) EXPECT_EQ(psp_load_u8(ACTOR + 767 + p), 1u) << p;
  EXPECT_EQ(psp_load_u8(ACTOR + 799), 7u);
  // The kind's range entry 0, movement entry 0 and flags (shared bit clear: no hand-over).
  EXPECT_EQ(psp_load_u32(ACTOR + 1604), record + 96);
  EXPECT_EQ(psp_load_u32(ACTOR + 1608), 0x3F800000u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x800Cu);  // 0x8000 from the reset
  dispatch();
  EXPECT_EQ(order[0], "test");
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 1u);
}

TEST_F(ActorFrameTest, SharedActorControlHandOver) {
  const u32 kind = 4;
  psp_store_u8(ACTOR + 488, kind);
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_FLAGS, 0x01);  // shared
  struct Case {
    const char* what;
    u32 pending, handover_slot, handover_player, local, controller_before;
    u32 controlled, controller, pending_after;
  };
  const Case cases[] = {
      {"nothing pending, local player 0", 0, 0, 0, 0, 3, 1, 0, 0},
      {"nothing pending, local player 2", 0, 0, 0, 2, 3, 0, 0, 0},
      {"hand-over to the local player", 1, 5, 2, 2, 3, 1, 3, 0},
      {"hand-over to another player", 1, 5, 1, 2, 2, 0, 2, 0},
      {"hand-over for another slot", 1, 6, 2, 2, 2, 1, 2, 1},
      {"hand-over for another slot, not ours", 1, 6, 2, 2, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ACTOR + 468, 0);
    psp_store_u16(ACTOR + 486, 5);
    psp_store_u8(ACTOR + 1755, 9);
    psp_store_u8(ACTOR + 1756, c.controller_before);
    psp_store_u8(CONTEXT + 4728, c.pending);
    psp_store_u32(CONTEXT + 4732, c.handover_slot);
    psp_store_u32(CONTEXT + 4736, c.handover_player);
    psp_store_u8(GAME_STATE + 40, c.local);
    dispatch();
    EXPECT_EQ(psp_load_u8(ACTOR + 1755), c.controlled);
    EXPECT_EQ(psp_load_u8(ACTOR + 1756), c.controller);
    EXPECT_EQ(psp_load_u8(CONTEXT + 4728), c.pending_after);
  }
  // Not shared: the hand-over fields are not touched.
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_FLAGS, 0);
  psp_store_u8(ACTOR + 468, 0);
  psp_store_u8(ACTOR + 1755, 9);
  psp_store_u8(CONTEXT + 4728, 1);
  psp_store_u32(CONTEXT + 4732, 5);
  dispatch();
  EXPECT_EQ(psp_load_u8(ACTOR + 1755), 9u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 1u);
}

}  // namespace
