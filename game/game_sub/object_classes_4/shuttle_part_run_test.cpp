// The shuttle part's running state: the phase table's blocks, the spawns at the listed points,
// the move out, hold and slide back with the sound, the rest on the trigger counter, and the
// position along the placement's yaw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 RECORD = 0x08D00000, PLACEMENT = 0x08D40000, POINTS = 0x08D41000, STATE = 0x08A80000;
constexpr u32 PLAY = 0x08A90000, AREAS = 0x08AA0000, TASKS = 0x08AB0000, SOUNDS = 0x08AC0000;
// The phase table as the game data might give it: the registered blocks, and two words that
// name none of them (the outward move and the rest).
constexpr u32 BLOCKS[6] = {0x09cbcc74, 0x09cbcc98, 0x09cbcea0, 0x09cbcf04, 0x09cbcf40, 0x09cbcfa0};

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
void quad(u32 a, f32 x, f32 y, f32 z, f32 w) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
  st(a + 12, w);
}

class ShuttlePartRunTest : public ManagedObjectsTest {
 protected:
  struct Kind29 {
    u32 point, word, angle;
  };
  struct Effect {
    f32 x, y, z, w;
    u32 kind;
    f32 size;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x09A4F060, AREAS);
    psp_store_u32(0x09C18FD0, TASKS);
    psp_store_u32(0x08A62D8C, SOUNDS);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CFB500 + 4 * i, BLOCKS[i]);
    psp_store_u32(RECORD + 52, PLACEMENT);
    psp_store_u8(RECORD + 24, 5);
    quad(PLACEMENT + 16, 100.0f, 200.0f, 300.0f, 4.0f);
    psp_store_u32(PLACEMENT + 40, POINTS);
    fake_fn(eb::area_create_fade_mark::address, [this] {
      EXPECT_EQ(reg(R_A0), AREAS);
      kind29.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      const u32 q = reg(R_A0);
      effects.push_back({ld(q), ld(q + 4), ld(q + 8), ld(q + 12), reg(R_A1), guest_regs.f[12]});
    });
    fake_fn(gt::spawn_task_object_21::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), PLACEMENT + 16);
      EXPECT_EQ(reg(R_A2), 0x77u);
      EXPECT_EQ(reg(R_A3), 0x1234u);
      EXPECT_EQ(reg(R_T0), psp_load_u16(PLACEMENT + 32));
      ++groups;
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 54u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), 5u);
      EXPECT_EQ(reg(R_T2), PLACEMENT + 16);
      EXPECT_EQ(reg(R_T3), 8u);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
      ++sounds;
    });
    psp_store_u8(PLACEMENT + 34, 0x77);
    psp_store_u16(STATE + 0x6AF0E, 0x1234);
  }
  void frame(u32 phase, u32 timer) {
    psp_store_u8(RECORD + 80, phase);
    psp_store_u16(RECORD + 82, timer);
    frame();
  }
  void frame() {
    reg(R_A0) = RECORD;
    run(gs::shuttle_part_run::address);
  }
  u32 phase() { return psp_load_u8(RECORD + 80); }
  s32 timer() { return static_cast<s16>(psp_load_u16(RECORD + 82)); }
  std::vector<Kind29> kind29;
  std::vector<Effect> effects;
  u32 groups = 0, sounds = 0;
};

TEST_F(ShuttlePartRunTest, WaitsForTheTriggerThenDelays) {
  frame(0, 7);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(timer(), 8);
  psp_store_u8(STATE + 0x418, 1);
  frame(0, 7);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(timer(), 0);
  frame(1, 44);  // 45 after the count: still waiting
  EXPECT_EQ(phase(), 1u);
  EXPECT_TRUE(kind29.empty());
  EXPECT_EQ(ld(RECORD + 64), 100.0f);  // no offset yet
  EXPECT_EQ(ld(RECORD + 68), 200.0f);
  EXPECT_EQ(ld(RECORD + 72), 300.0f);
  EXPECT_EQ(ld(RECORD + 76), 4.0f);
}

TEST_F(ShuttlePartRunTest, SpawnsAtEveryListedPointAfterTheDelay) {
  psp_store_u8(PLACEMENT + 35, 2);
  psp_store_u16(PLACEMENT + 4, 0xFFFE);  // -2
  psp_store_u16(PLACEMENT + 6, 90);      // the effects 100 along +x
  psp_store_u16(PLACEMENT + 32, 999);
  st(PLACEMENT + 36, 2.5f);
  quad(POINTS, 1.0f, 2.0f, 3.0f, 9.0f);
  quad(POINTS + 16, 10.0f, 20.0f, 30.0f, 8.0f);
  for (const u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    psp_store_u16(PLACEMENT, mode);
    kind29.clear();
    effects.clear();
    frame(1, 45);
    ASSERT_EQ(kind29.size(), 2u);
    EXPECT_EQ(kind29[0].point, POINTS);
    EXPECT_EQ(kind29[1].point, POINTS + 16);
    EXPECT_EQ(kind29[0].word, 0xFFFFFFFEu);
    EXPECT_EQ(kind29[1].angle, mode == 1 ? 4733u : 999u);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NEAR(effects[0].x, 101.0f, 1e-3);
    EXPECT_EQ(effects[0].y, 2.0f);
    EXPECT_NEAR(effects[0].z, 3.0f, 1e-3);
    EXPECT_EQ(effects[0].w, 9.0f);
    EXPECT_NEAR(effects[1].x, 110.0f, 1e-3);
    EXPECT_EQ(effects[1].kind, 8u);
    EXPECT_EQ(effects[1].size, 2.5f);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(timer(), 0);
  }
  EXPECT_EQ(groups, 2u);
  // No points: nothing spawned, and the move starts all the same.
  psp_store_u8(PLACEMENT + 35, 0);
  kind29.clear();
  frame(1, 45);
  EXPECT_TRUE(kind29.empty());
  EXPECT_EQ(groups, 2u);
  EXPECT_EQ(phase(), 2u);
}

TEST_F(ShuttlePartRunTest, ShootsOutHoldsAndSlidesBack) {
  psp_store_u16(PLACEMENT + 32, 0);  // facing +z
  struct Step {
    u32 phase, timer;
    f32 z;
    u32 new_phase;
    s32 new_timer;
    u32 sounds;
  };
  psp_store_u32(PLAY + 0x678, 0x10020);
  const Step STEPS[] = {
      {2, 0, 325.0f, 2, 1, 0},       {2, 1, 650.0f, 2, 2, 0},        {2, 2, 975.0f, 2, 3, 0},
      {2, 3, 1300.0f, 3, 0, 1},      {3, 88, 1300.0f, 3, 89, 1},     {3, 89, 1300.0f, 4, 0, 1},
      {4, 74, 650.0f, 4, 75, 1},     {4, 149, 0.0f, 5, 0x20, 1},
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s.phase * 1000 + s.timer);
    psp_store_u8(RECORD + 81, 10);
    frame(s.phase, s.timer);
    EXPECT_NEAR(ld(RECORD + 72), 300.0f + s.z, 1e-3);
    EXPECT_NEAR(ld(RECORD + 64), 100.0f, 1e-3);
    EXPECT_EQ(phase(), s.new_phase);
    EXPECT_EQ(timer(), s.new_timer);
    EXPECT_EQ(sounds, s.sounds);
    EXPECT_EQ(psp_load_u8(RECORD + 81), 11u);
  }
}

TEST_F(ShuttlePartRunTest, RestWaitsForTheTriggerCounter) {
  psp_store_u32(PLAY + 0x678, 40);
  psp_store_u8(STATE + 0x418, 1);
  frame(5, 39);  // 40: not below the counter
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(timer(), 40);
  frame(5, 50);  // past the counter: set back to it
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(timer(), 40);
  frame(5, 38);  // 39 < 40: fire again
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(timer(), 0);
  psp_store_u8(STATE + 0x418, 0);
  frame(5, 39);
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(timer(), 40);
  // A phase past the table only places the part.
  frame(6, 3);
  EXPECT_EQ(phase(), 6u);
  EXPECT_EQ(timer(), 4);
}

TEST_F(ShuttlePartRunTest, TableWordsChooseTheBlocks) {
  // Phase 2's word names the hold: the hold's step runs for it.
  psp_store_u32(0x09CFB500 + 8, 0x09cbcf04);
  frame(2, 89);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(sounds, 0u);
  // Phase 5's word names the join: nothing but the placing.
  psp_store_u32(0x09CFB500 + 20, 0x09cbcff0);
  frame(5, 10);
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(timer(), 11);
}

TEST_F(ShuttlePartRunTest, AQuarterTurnMovesAlongX) {
  psp_store_u16(PLACEMENT + 32, 16384);
  frame(3, 0);
  EXPECT_NEAR(ld(RECORD + 64), 100.0f + 1300.0f, 1e-2);
  EXPECT_NEAR(ld(RECORD + 72), 300.0f, 1e-2);
  EXPECT_EQ(ld(RECORD + 68), 200.0f);
}

}  // namespace
