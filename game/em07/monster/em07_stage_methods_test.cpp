// The em07 actor class's small methods: stage and count bytes with their state-record copy, the
// merge's raises and area reset, the periodic class-0x06 object, the empty methods and the
// deleting destructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Calls each small method by address with planted actor, record and game-state bytes, then reads
// the results back from guest memory or v0. Methods that call out get fakes that check the
// arguments and, where needed, supply a result. The case tables concentrate on byte width,
// signedness and limits, because the same byte can give a different answer when read another way.
// run() always passes ACTOR, so the destructor test, which also needs a null object, sets the
// registers itself.
constexpr u32 ACTOR = 0x08C00000, RECORD = 0x08C10000, GAME_STATE = 0x08CB0000, AREAS = 0x08CC0000;

class Em07StageMethodsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    // The methods reach these blocks through global pointers, so the pointers must be planted
    // before any call.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
  }
  void run(u32 address, u32 a1) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    call(address);
  }
};

TEST_F(Em07StageMethodsTest, SetStageByteOnlyInNetworkPlay) {
  psp_store_u8(ACTOR + EM07_MONSTER_STATE_A, 9);
  // The controlled byte has not been set yet, so the stage must stay 9. Once it is 2, any nonzero
  // value being enough, 0x304 is stored as its low byte, 4.
  run(em::em07_set_stage_byte::address, 0x304);
  EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_A), 9u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 2);
  run(em::em07_set_stage_byte::address, 0x304);
  EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_A), 4u);
}

TEST_F(Em07StageMethodsTest, StageByteDiffersComparesTheLowByte) {
  struct Case {
    u32 stage, a1, differs;
  };
  // Only the low byte of a1 counts: 0x102 equals stage 2, 0x100 equals stage 0, and 0xFFFFFFFF
  // equals stage 255.
  const Case CASES[] = {{2, 0x102, 0}, {2, 2, 0}, {2, 3, 1}, {0, 0x100, 0}, {255, 0xFFFFFFFF, 0}, {1, 0, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a1);
    psp_store_u8(ACTOR + EM07_MONSTER_STATE_A, c.stage);
    run(em::em07_stage_byte_differs::address, c.a1);
    EXPECT_EQ(reg(R_V0), c.differs);
  }
}

TEST_F(Em07StageMethodsTest, StoreAndLoadCopyTheBytes) {
  for (u32 a : std::vector<u32>{em::em07_store_stage_a::address, em::em07_store_stage_b::address, em::em07_store_stage_c::address,
                em::em07_store_stage_d::address}) {
    SCOPED_TRACE(a);
    // Clearing the whole word lets the later halfword check show that bytes 28 and 29, just below
    // the two copied ones, are left alone.
    psp_store_u32(RECORD + 28, 0);
    psp_store_u8(ACTOR + EM07_MONSTER_STATE_A, 0xC8);
    psp_store_u8(ACTOR + EM07_MONSTER_STATE_B, 0xFE);
    // The starting value 3 tells the directions apart: a store restarts the countdown at 150,
    // while a load must leave it at 3.
    psp_store_u16(ACTOR + EM07_MONSTER_SYNC_COUNTDOWN, 3);
    run(a, RECORD);
    EXPECT_EQ(psp_load_u8(RECORD + 31), 0xC8u);
    EXPECT_EQ(psp_load_u8(RECORD + 30), 0xFEu);
    EXPECT_EQ(psp_load_u16(RECORD + 28), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM07_MONSTER_SYNC_COUNTDOWN), 150u);
  }
  for (u32 a : std::vector<u32>{em::em07_load_stage_a::address, em::em07_load_stage_b::address, em::em07_load_stage_c::address}) {
    SCOPED_TRACE(a);
    psp_store_u8(RECORD + 31, 7);
    // With its top bit set, this byte also shows that the copy to the actor and to the game state
    // keeps the raw value.
    psp_store_u8(RECORD + 30, 0x85);
    psp_store_u16(ACTOR + EM07_MONSTER_SYNC_COUNTDOWN, 3);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0);
    run(a, RECORD);
    EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_A), 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_B), 0x85u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), 0x85u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM07_MONSTER_SYNC_COUNTDOWN), 3u);
  }
}

TEST_F(Em07StageMethodsTest, MergeRaisesTheBytesAndResetsForAnotherArea) {
  u32 index = 0;
  fake_fn(eb::area_id_at_current::address, [&] {
    index = reg(R_A1);
    reg(R_V0) = 0x70000 | 0x21;  // only the low halfword is the area id
  });
  fake_fn(gt::actor_begin_action::address, [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  struct Case {
    u32 stage, record_stage, count, record_count, area;
    u32 stage_after, count_after;
    bool other_area;
  };
  // In the third row 0x80 is -128 as a signed count, so 0x7F raises it; an unsigned comparison
  // would have kept 0x80. In the last row the stage goes from 3 to 9 and then to 0, but the raised
  // count, 4, survives the area change.
  const Case CASES[] = {
      {3, 200, 0, 0xFF, 0x21, 200, 0, false},   // stage unsigned, count signed: -1 keeps 0
      {200, 3, 0xFF, 0, 0x21, 200, 0, false},   // the count rises from -1 to 0
      {5, 5, 0x80, 0x7F, 0x21, 5, 0x7F, false},
      {3, 9, 1, 4, 0x22, 0, 4, true},           // another area: the stage is cleared after its raise
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stage * 1000 + c.record_stage);
    // The call counter runs on across the cases, so each one compares against its own starting
    // count.
    const u32 begun = calls(gt::actor_begin_action::address);
    psp_store_u8(ACTOR + EM07_MONSTER_STATE_A, c.stage);
    psp_store_u8(ACTOR + EM07_MONSTER_STATE_B, c.count);
    psp_store_u8(RECORD + 31, c.record_stage);
    psp_store_u8(RECORD + 30, c.record_count);
    // Only the low four bits select the area: 0xF3 & 15 is 3, the index checked below.
    psp_store_u8(RECORD + 60, 0xF3);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    run(em::em07_merge_stage::address, RECORD);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_A), c.stage_after);
    EXPECT_EQ(psp_load_u8(ACTOR + EM07_MONSTER_STATE_B), c.count_after);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), c.count_after);
    EXPECT_EQ(calls(gt::actor_begin_action::address), begun + (c.other_area ? 1u : 0u));
  }
}

TEST_F(Em07StageMethodsTest, PeriodicClass06OnEverySixtiethCount) {
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    // The method never writes a0, so the owner reaches the spawn call simply by staying in that
    // register.
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 50.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
  });
  struct Case {
    u32 counter;
    bool spawns;
  };
  // Zero counts as a multiple and spawns. Near the top of the halfword, 65520 is 60 times 1092 and
  // spawns, while 65535 leaves 15 and does not.
  const Case CASES[] = {{0, true}, {60, true}, {120, true}, {59, false}, {61, false}, {65520, true}, {65535, false}, {1, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.counter);
    const u32 before = calls(gs::spawn_class06_at_position::address);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    run(em::em07_periodic_class06::address, 0);
    EXPECT_EQ(calls(gs::spawn_class06_at_position::address), before + (c.spawns ? 1u : 0u));
  }
}

TEST_F(Em07StageMethodsTest, EmptyMethodsChangeNothing) {
  for (u32 a : std::vector<u32>{em::em07_empty_a::address, em::em07_empty_b::address, em::em07_empty_c::address}) {
    SCOPED_TRACE(a);
    // A marker in v0 shows that the empty methods return without setting a result.
    reg(R_V0) = 0x1234;
    run(a, 5);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A0), ACTOR);
  }
}

TEST_F(Em07StageMethodsTest, DestructInstallsTheClassAndDeletesOnPositiveFlags) {
  // The class word must already be in the object when the base destructor runs, and that call gets
  // flags 0, so deletion is left to the separate call after it.
  fake_logged(gt::actor_base_destructor::address, "destruct", [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BE7F0u);
  });
  fake_logged(eb::object_delete_noop::address, "delete", [&] { EXPECT_EQ(reg(R_A0), ACTOR); });
  struct Case {
    u32 object, flags;
    std::vector<std::string> called;
  };
  // The flags act as a signed halfword: 0x10001 counts as 1 and deletes, 0x8000 is negative and
  // does not, and 0x7FFF is the largest value that does. A null object makes neither call and
  // returns 0.
  const Case CASES[] = {{ACTOR, 1, {"destruct", "delete"}}, {ACTOR, 0x10001, {"destruct", "delete"}},
                        {ACTOR, 0, {"destruct"}},           {ACTOR, 0x8000, {"destruct"}},
                        {ACTOR, 0x7FFF, {"destruct", "delete"}}, {0, 1, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    // Wiping the first word before each case makes the fake's check depend on this call rather
    // than on the previous one.
    psp_store_u32(ACTOR, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(em::em07_actor_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(logged_names(), c.called);
  }
}

}  // namespace
