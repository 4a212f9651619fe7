// stage210's roamer behaviour: the move along the heading (tilted, leaping), the pick away from
// home by the direction to it, the draw's matrix, and the behaviour step: the startle by a player
// near in front (not behind, not at 200), the choice at home, the state handlers through the
// state table, the tick's landing and range test, sinking, hiding and emerging.
#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game/stages/stage210/stage210.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage210.h"

namespace {

namespace eb = game::eboot;
using namespace game::stage210;

constexpr u32 RECORD = 0x09E00000, WORK = 0x09E10000, PLAYER_MANAGER = 0x09E20000, PLAYERS = 0x09E30000;
constexpr u32 HANDLERS[6] = {0x09D64010, 0x09D64028, 0x09D6404C, 0x09D64070, 0x09D64094, 0x09D640B4};

class RoamerTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage210::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09D64E80 + 4 * s, HANDLERS[s]);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      ASSERT_LT(next, randoms.size());
      reg(R_V0) = randoms[next++];
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      ASSERT_LT(reg(R_A1), 4u);
      reg(R_V0) = players[reg(R_A1)];
    });
    place(5100.0f, 4.0f, 5000.0f);  // home cell (0, 0)
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(RECORD + STAGE210_ROAMER_POSITION, x);
    psp_store_float(RECORD + STAGE210_ROAMER_POSITION + 4, y);
    psp_store_float(RECORD + STAGE210_ROAMER_POSITION + 8, z);
  }
  f32 pos(u32 k) { return psp_load_float(RECORD + STAGE210_ROAMER_POSITION + 4 * k); }
  void player(u32 i, f32 x, f32 z, u32 flags = 1) {
    const u32 p = PLAYERS + 0x1000 * i;
    psp_store_u32(p + 4, flags);
    psp_store_float(p + GAME_ACTOR_POSITION, x);
    psp_store_float(p + GAME_ACTOR_POSITION_Z, z);
    players[i] = p;
  }
  void set(u8 phase, u8 state, u16 timer, u16 heading = 0, f32 speed = 0.0f) {
    psp_store_u8(RECORD + STAGE210_ROAMER_PHASE, phase);
    psp_store_u8(RECORD + STAGE210_ROAMER_STATE, state);
    psp_store_u16(RECORD + STAGE210_ROAMER_TIMER, timer);
    psp_store_u16(RECORD + STAGE210_ROAMER_HEADING, heading);
    psp_store_float(RECORD + STAGE210_ROAMER_SPEED, speed);
  }
  void move(f32 speed) {
    reg(R_A0) = RECORD;
    guest_regs.f[12] = speed;
    call(0x09D645E8);
  }
  void think() {
    reg(R_A0) = RECORD;
    call(0x09D63B98);
  }
  u32 phase() { return psp_load_u8(RECORD + STAGE210_ROAMER_PHASE); }
  u32 state() { return psp_load_u8(RECORD + STAGE210_ROAMER_STATE); }
  u32 timer() { return psp_load_u16(RECORD + STAGE210_ROAMER_TIMER); }
  std::vector<u32> randoms;
  size_t next = 0;
  u32 players[4] = {0, 0, 0, 0};
};

TEST_F(RoamerTest, MoveStepsAlongTheHeading) {
  struct Case {
    u16 heading;
    f32 speed, dx, dz;
  };
  for (const Case& c : {Case{0, 0.75f, 0, 0.75f}, Case{16384, 0.75f, 0.75f, 0}, Case{32768, 2.0f, 0, -2.0f},
                        Case{0, -50.0f, 0, -50.0f}, Case{49152, 1.0f, -1.0f, 0}}) {
    SCOPED_TRACE(c.heading);
    set(1, 0, 0, c.heading);
    place(100.0f, 4.0f, 200.0f);
    move(c.speed);
    EXPECT_NEAR(pos(0), 100.0f + c.dx, 1e-4f);
    EXPECT_NEAR(pos(1), 4.0f, 1e-4f);
    EXPECT_NEAR(pos(2), 200.0f + c.dz, 1e-4f);
  }
}

TEST_F(RoamerTest, TheLeapRisesAndFallsAndTheSinkIsTilted) {
  for (const u16 t : {6, 5, 1}) {
    set(1, 4, t);
    place(0, 0, 0);
    move(-50.0f);
    EXPECT_NEAR(pos(1), static_cast<f32>(t) * 15.0f / 3.0f - 15.0f, 1e-4f) << t;
    EXPECT_NEAR(pos(2), -50.0f, 1e-4f);
  }
  // Phase 2, tilt 64990 (about -3 degrees): the step (0, -s sin a, s cos a).
  set(2, 4, 64990);
  place(0, 0, 0);
  move(-60.0f);
  const f32 a = 64990.0f / 65536.0f * 6.2831855f;
  EXPECT_NEAR(pos(1), 60.0f * std::sin(a), 1e-3f);
  EXPECT_NEAR(pos(2), -60.0f * std::cos(a), 1e-3f);
}

TEST_F(RoamerTest, PickTowardHomeTurnsByTheDirectionToIt) {
  place(5100.0f, 4.0f, 4000.0f);  // home straight ahead (+z)
  struct Case {
    u16 heading;
    u32 result;
    size_t draws;
  };
  for (const Case& c : {Case{0, 2, 2}, Case{0x2000, 3, 2}, Case{0xE000, 1, 2}, Case{0xDFFF, 2, 1}, Case{0x8000, 1, 1},
                        Case{0x2001, 1, 1}, Case{0x7FFF, 1, 1}, Case{0x1FFF, 2, 2}}) {
    SCOPED_TRACE(c.heading);
    // diff = (0 - heading) & 0xFFFF: 0 and 0x2000 and 0xE000 ask a draw (2 and 3 here: 6 & 3, 7 & 3).
    set(0, 0, 0, c.heading);
    randoms = {125, c.heading == 0 ? 6u : 7u};
    next = 0;
    reg(R_A0) = RECORD;
    call(0x09D64300);
    EXPECT_EQ(timer(), 125u % 60 + 10);
    EXPECT_EQ(next, c.draws);
    if (c.draws == 2) {
      EXPECT_EQ(reg(R_V0), c.heading == 0 ? 2u : 3u);
    } else {
      EXPECT_EQ(reg(R_V0), c.result);
    }
  }
}

TEST_F(RoamerTest, ThePlayerNearInFrontStartlesTheRoamer) {
  struct Case {
    f32 dx, dz;
    u32 flags;
    bool startled;
  };
  const Case cases[] = {
      {0, 199, 1, true},  {0, 200, 1, false}, {0, 199, 0, false}, {0, 199, 3, true},
      {0, -150, 1, false},                     // straight behind
      {150, 0, 1, true},                       // to the side
      {0, 0, 1, true},                         // on top of it: direction 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.flags);
    set(0, 0, 10);
    place(5100.0f, 4.0f, 5000.0f);
    for (u32 i = 0; i < 4; ++i) players[i] = 0;
    player(2, 5100.0f + c.dx, 5000.0f + c.dz, c.flags);
    randoms = {0, 0};
    next = 0;
    think();
    if (c.startled) {
      // Startled, then the leap's handler in the same step: moved back 50, the timer 6 - 1.
      EXPECT_EQ(state(), 4u);
      EXPECT_EQ(phase(), 1u);
      EXPECT_EQ(timer(), 5u);
      EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_SPEED), -48.0f);
      EXPECT_NEAR(pos(2), 5000.0f - 50.0f, 1e-3f);
      EXPECT_NEAR(pos(1), 4.0f + 15.0f, 1e-3f);
    } else {
      EXPECT_NE(state(), 4u);
    }
  }
}

TEST_F(RoamerTest, TheVariableSpeedRunMovesThenSpeedsUp) {
  set(1, 3, 10, 0, -48.0f);
  place(5100.0f, 4.0f, 5000.0f);
  think();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(timer(), 9u);
  EXPECT_NEAR(pos(2), 5000.0f - 48.0f, 1e-3f);  // moved at the speed it had
  EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_SPEED), -46.0f);
}

TEST_F(RoamerTest, TheBehindConeEdges) {
  // Heading h, player along direction 0 (straight +z): diff = (0 - h) & 0xFFFF.
  struct Case {
    u32 diff;
    bool startled;
  };
  for (const Case& c : {Case{27308, false}, Case{38228, false}, Case{27307, true}, Case{38229, true}}) {
    SCOPED_TRACE(c.diff);
    set(1, 3, 10, static_cast<u16>((65536 - c.diff) & 0xFFFF));
    place(5100.0f, 4.0f, 5000.0f);
    player(0, 5100.0f, 5100.0f);
    think();
    EXPECT_EQ(state() == 4, c.startled);
  }
}

TEST_F(RoamerTest, NoScanWhileLeapingOrLanding) {
  int asked = 0;
  fake_fn(eb::player_table_get::address, [&asked] { ++asked; });
  set(1, 5, 10);
  think();
  set(1, 4, 10);
  think();
  EXPECT_EQ(asked, 0);
}

TEST_F(RoamerTest, ChoosingAtHomeRunsTheChosenStatesHandler) {
  // At home: the at-home pick (timer 10 + 3, state 1), phase 1, then state 1's handler: a walk
  // step and a turn to the minus side; the tick takes the timer to 12.
  set(0, 0, 0, 100);
  randoms = {3, 1};
  think();
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(timer(), 12u);
  EXPECT_EQ(psp_load_u16(RECORD + STAGE210_ROAMER_HEADING), 100u - 182 + 65536);
}

TEST_F(RoamerTest, ChoosingAwayFromHomeTakesThePickTowardHome) {
  place(5100.0f, 4.0f, 4000.0f);  // home 1000 ahead
  set(0, 0, 0, 0x4000);           // diff 0xC000: state 1
  randoms = {10};
  think();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(timer(), 10u + 10 - 1);
}

TEST_F(RoamerTest, TheTickEndsActionsLeapsAndLandings) {
  struct Case {
    u8 state;
    f32 x;
    u32 phase_after, state_after, timer_after;
  };
  const Case cases[] = {
      {4, 5100.0f, 1, 5, 15},  // the leap lands
      {5, 7400.0f, 0, 5, 0},   // landed inside the area: choose again
      {5, 7400.5f, 2, 5, 0},   // outside: sink
      {5, 4599.0f, 2, 5, 0},
      {0, 5100.0f, 0, 0, 0},   // a walk ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.x);
    set(1, c.state, 1);
    place(c.x, 20.0f, 5000.0f);
    think();
    EXPECT_EQ(phase(), c.phase_after);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(timer(), c.timer_after);
    if (c.state == 4) {
      EXPECT_EQ(pos(1), 4.0f);
    }
  }
}

TEST_F(RoamerTest, TheLandingsRangeTestIncludesItsEdges) {
  struct Case {
    f32 x, z;
    u32 phase_after;
  };
  for (const Case& c : {Case{4600.0f, 9500.0f, 0}, Case{7400.0f, 4500.0f, 0}, Case{5000.0f, 9500.5f, 2},
                        Case{5000.0f, 4499.5f, 2}, Case{4599.5f, 5000.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    set(1, 5, 1);
    place(c.x, 4.0f, c.z);
    think();
    EXPECT_EQ(phase(), c.phase_after);
  }
}

TEST_F(RoamerTest, SinkingHidingAndEmerging) {
  // Sink: the loop ends on the first run at or below -80.
  set(2, 5, 0);
  place(7500.0f, -30.0f, 5000.0f);
  think();
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(timer(), 65536u - 546);
  for (int i = 0; i < 10 && phase() == 2; ++i) think();
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(pos(0), 0.0f);
  EXPECT_EQ(pos(2), 0.0f);
  EXPECT_LE(pos(1), -80.0f);
  // Hidden: 300 runs, then the respawn.
  set(3, 5, 2);
  think();
  EXPECT_EQ(timer(), 1u);
  randoms = {0x10003, 2};
  think();
  EXPECT_EQ(phase(), 4u);
  EXPECT_EQ(timer(), 0xE000u);
  EXPECT_EQ(pos(0), 6100.0f);
  EXPECT_EQ(pos(2), 6500.0f);
  // Emerge: 15 runs with speeds 14 down to 0, then standing at 4.0 in phase 1.
  for (int run = 1; run <= 15; ++run) {
    SCOPED_TRACE(run);
    think();
    EXPECT_EQ(psp_load_float(RECORD + STAGE210_ROAMER_SPEED), 15.0f - run);
  }
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(pos(1), 4.0f);
  EXPECT_EQ(state(), 5u);
  think();  // rests in state 5: the timer wraps to 65535
  EXPECT_EQ(timer(), 65535u);
  EXPECT_EQ(phase(), 1u);
}

TEST_F(RoamerTest, AnUnknownPhaseDoesNothing) {
  set(7, 0, 5);
  place(1, 2, 3);
  think();
  EXPECT_EQ(phase(), 7u);
  EXPECT_EQ(timer(), 5u);
  EXPECT_EQ(pos(0), 1.0f);
}

TEST_F(RoamerTest, TheDrawScalesTurnsTiltsAndPlaces) {
  constexpr u32 MODEL = 0x09E40000, ARG = 0x09E41000;
  psp_store_u32(RECORD + 44, MODEL);
  psp_store_u32(RECORD + 48, ARG);
  std::vector<f32> matrix;
  int draws = 0;
  fake_fn(eb::world_matrix_scale_load::address, [this, &matrix] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    matrix.clear();
    for (u32 k = 0; k < 16; ++k) matrix.push_back(psp_load_float(reg(R_A0) + 4 * k));
  });
  fake_fn(eb::model_draw::address, [this, &draws] {
    ++draws;
    EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}), (std::vector<u32>{MODEL, 0, ARG, 1}));
  });
  // Phase 1, state 0, heading 0: the scale and the place only.
  set(1, 0, 0, 0);
  place(10, 20, 30);
  reg(R_A0) = RECORD;
  call(0x09D63648);
  EXPECT_EQ(draws, 1);
  const f32 plain[16] = {0.85f, 0, 0, 0, 0, 0.85f, 0, 0, 0, 0, 0.85f, 0, 10, 20, 30, 1};
  ASSERT_EQ(matrix.size(), 16u);
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrix[k], plain[k], 1e-6f) << k;
  // Heading a quarter turn: x axis to -z, z axis to +x.
  set(1, 0, 0, 16384);
  reg(R_A0) = RECORD;
  call(0x09D63648);
  EXPECT_NEAR(matrix[2], -0.85f, 1e-6f);
  EXPECT_NEAR(matrix[8], 0.85f, 1e-6f);
  EXPECT_NEAR(matrix[0], 0.0f, 1e-6f);
  // State 4 with timer 6: theta 180 degrees, the tilt essentially 0.
  set(1, 4, 6, 0);
  reg(R_A0) = RECORD;
  call(0x09D63648);
  EXPECT_NEAR(matrix[5], 0.85f, 1e-5f);
  EXPECT_NEAR(matrix[6], 0.0f, 1e-5f);
  // Phase 2, tilt 64990: the y axis leans by about -3 degrees about x.
  set(2, 4, 64990, 0);
  reg(R_A0) = RECORD;
  call(0x09D63648);
  const f32 a = 64990.0f / 65536.0f * 6.2831855f;
  EXPECT_NEAR(matrix[5], 0.85f * std::cos(a), 1e-5f);
  EXPECT_NEAR(matrix[6], 0.85f * std::sin(a), 1e-5f);
}

}  // namespace
