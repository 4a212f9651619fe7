// Turning toward the target point or player, the two-state step turn, the approach's distance
// and countdown, and the turn with a turning motion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08D00000;
constexpr u32 PLAYER = 0x08D10000;
constexpr u32 PARAMS = 0x08C40000;
constexpr u32 FACING = 0x20000;

class TurnTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09A4F0C4, MANAGER);
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      from = kit::reg(R_A1);
      to = kit::reg(R_A2);
      kit::reg(R_V0) = yaw;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) == 2 ? player : 0;
    });
    fake_fn(gt::player_slots_position_scan::address, [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      psp_store_float(kit::reg(R_A2), 5.0f);
    });
    fake_fn(eb::area_point_to_world::address, [] {
      EXPECT_EQ(kit::reg(R_A2), 44u);
      EXPECT_EQ(psp_load_float(kit::reg(R_A3)), 5.0f);
      psp_store_float(kit::reg(R_A1), 50.0f);
    });
    fake_logged(eb::actor_flags_set::address, "flag_set", [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), FACING);
    });
    fake_logged(eb::actor_flags_clear::address, "flag_clear", [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), FACING);
    });
    fake_logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      frames.push_back(guest_regs.f[12]);
      kit::reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    psp_store_u16(PLAYER + 666, 44);
  }
  u32 turn_toward(u32 step, u32 flags) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = step;
    reg(R_A2) = flags;
    run(gt::actor_turn_toward_target::address);
    return reg(R_V0);
  }
  u32 step_turn(u32 threshold) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = threshold;
    reg(R_A2) = 100;
    reg(R_A3) = 101;
    reg(R_T0) = 102;
    run(gt::actor_turn_to_target_step::address);
    return reg(R_V0);
  }
  u32 yaw_word() { return psp_load_u32(ACTOR + 500); }
  u32 yaw = 0, from = 0, to = 0, player = PLAYER;
  f32 frame = 0.0f;
  // The calls in call_log as the cases list them: 1 for the facing flag set, 0 for its clear, the
  // record (a1) for a motion started.
  std::vector<u32> log() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == eb::actor_flags_set::address) out.push_back(1);
      if (c.fn == eb::actor_flags_clear::address) out.push_back(0);
      if (c.fn == gt::actor_set_motion::address) out.push_back(c.arg(1));
    }
    return out;
  }
  std::vector<f32> frames;
};

TEST_F(TurnTest, TurnTowardThePointByAtMostAStep) {
  // (yaw word, target yaw, step, flags) -> (yaw after, result)
  const struct { u32 y, t, step, flags, after, result; } cases[] = {
      {0x1000, 0x1100, 0x100, 0, 0x1100, 0},   // exactly one step: there, but not reported
      {0x1100, 0x1100, 0x100, 0, 0x1100, 1},
      {0x1000, 0x1000, 0, 0, 0x1000, 0},       // a step of 0 never reports
      {0x1000, 0x10FF, 0x100, 0, 0x10FF, 1},
      {0x0000, 0x8000, 0x100, 0, 0x0100, 0},   // 0x8000 turns the positive way
      {0x0000, 0x8001, 0x100, 0, 0xFF00, 0},
      {0x0010, 0x0000, 0x100, 0, 0x0000, 1},   // d 0xFFF0 within the step
      {0x12345, 0x2345, 0x10, 0, 0x2345, 1},   // the word cut to 16 bits
      {0x0000, 0x18000, 0x10, 0, 0x0010, 0},   // the target yaw taken to 16 bits
      {0x8000, 0x0000, 0x10, 4, 0x8000, 1},    // face away
      {0x1000, 0x1100, 0x10100, 0, 0x1100, 0}, // the step's low 16 bits
  };
  for (const auto& c : cases) {
    psp_store_u32(ACTOR + 500, c.y);
    yaw = c.t;
    EXPECT_EQ(turn_toward(c.step, c.flags), c.result) << std::hex << c.y << " " << c.t;
    EXPECT_EQ(yaw_word(), c.after) << std::hex << c.y << " " << c.t;
    EXPECT_EQ(from, ACTOR + 512);
    EXPECT_EQ(to, ACTOR + 1488);
  }
  // Needing a target without one: done, nothing turned.
  psp_store_u32(ACTOR + 500, 0x1000);
  yaw = 0x2000;
  EXPECT_EQ(turn_toward(0x100, 1), 1u);
  EXPECT_EQ(yaw_word(), 0x1000u);
  psp_store_u16(ACTOR + 1290, 3);
  EXPECT_EQ(turn_toward(0x100, 1), 0u);
  EXPECT_EQ(yaw_word(), 0x1100u);
}

TEST_F(TurnTest, TurnTowardTheTargetPlayer) {
  psp_store_u32(ACTOR + 500, 0x1000);
  yaw = 0x2000;
  psp_store_u8(ACTOR + 1346, 255);
  EXPECT_EQ(turn_toward(0x100, 2), 1u);
  psp_store_u8(ACTOR + 1346, 2);
  player = 0;
  EXPECT_EQ(turn_toward(0x100, 2), 1u);
  EXPECT_EQ(yaw_word(), 0x1000u);
  EXPECT_EQ(calls(gt::yaw_between_points::address), 0u);
  player = PLAYER;
  EXPECT_EQ(turn_toward(0x100, 2), 0u);
  EXPECT_EQ(yaw_word(), 0x1100u);
  EXPECT_EQ(from, ACTOR + 608);
  EXPECT_EQ(psp_load_float(to), 50.0f);  // the point in world coordinates
  yaw = 0x9100;                           // with 0x04: its back to the player
  EXPECT_EQ(turn_toward(0x10, 6), 1u);
  EXPECT_EQ(yaw_word(), 0x1100u);
}

TEST_F(TurnTest, TargetYawUpdate) {
  const auto update = [this] {
    psp_store_u8(ACTOR + 1896, 1);
    reg(R_A0) = ACTOR;
    run(gt::actor_target_yaw_update::address);
  };
  psp_store_u16(ACTOR + 802, 0x4321);
  psp_store_u8(ACTOR + 1346, 255);
  update();
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0x4321u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1896), 0u);
  player = 0;
  psp_store_u8(ACTOR + 1346, 2);
  psp_store_u16(ACTOR + 802, 0x1234);  // a new seed: the goal follows it
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 255u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0x1234u);
  player = PLAYER;
  psp_store_u8(ACTOR + 1346, 2);
  yaw = 0x1ABCD;
  update();
  EXPECT_EQ(psp_load_u32(ACTOR + 756), PLAYER);
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0xABCDu);
  EXPECT_EQ(from, ACTOR + 608);
  EXPECT_EQ(psp_load_u8(ACTOR + 1896), 0u);
}

TEST_F(TurnTest, StepTurnStart) {
  // (target yaw - yaw) -> result, motions and flag calls; threshold 0x1000.
  const struct { u32 d, result; std::vector<u32> log; } cases[] = {
      {0x0200, 1, {}}, {0xFE00, 1, {}}, {0x0201, 0, {1, 100}}, {0x1000, 0, {1, 100}}, {0x1001, 0, {102}},
      {0x7FFF, 0, {102}}, {0x8000, 0, {101}}, {0xEFFF, 0, {101}}, {0xF000, 0, {1, 100}},
  };
  for (const auto& c : cases) {
    call_log.clear();
    psp_store_u8(ACTOR + 1896, 0);
    psp_store_u8(ACTOR + 1527, 0);
    psp_store_u32(ACTOR + 500, 0x20000 + 0x3000);
    psp_store_u32(ACTOR + 1124, 0x13000 + c.d);
    EXPECT_EQ(step_turn(0x11000), c.result) << std::hex << c.d;
    EXPECT_EQ(log(), c.log) << std::hex << c.d;
    EXPECT_EQ(psp_load_u8(ACTOR + 1896), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1527), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1898), (0x3000 + c.d) & 0xFFFF);
  }
  psp_store_u8(ACTOR + 1896, 2);
  call_log.clear();
  EXPECT_EQ(step_turn(0x1000), 0u);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1896), 2u);
}

TEST_F(TurnTest, StepTurnWhileTurning) {
  psp_store_u16(ACTOR + 1898, 0x3000);
  // While the turning motion plays (bit 0) before frame 110: fixed 512 steps and the snap.
  psp_store_u16(ACTOR + 188, 1);
  const struct { u32 yaw, result, after; std::vector<u32> log; } turning[] = {
      {0x2E01, 1, 0x3000, {0}},  // within 511: cleared and snapped
      {0x31FF, 1, 0x3000, {0}},
      {0x2E00, 0, 0x3000, {}},   // d 0x200: up by 512
      {0x3201, 0, 0x3001, {}},   // d 0xFDFF: down by 512
      {0xB001, 0, 0xB201, {}},   // d 0x7FFF: up
      {0xB000, 0, 0xAE00, {}},   // d 0x8000: down
      {0x0100, 0, 0x0300, {}},
  };
  for (const auto& c : turning) {
    call_log.clear();
    psp_store_u8(ACTOR + 1896, 1);
    psp_store_u8(ACTOR + 1527, 1);
    psp_store_u32(ACTOR + 500, c.yaw);
    EXPECT_EQ(step_turn(0x1000), c.result) << std::hex << c.yaw;
    EXPECT_EQ(yaw_word(), c.after) << std::hex << c.yaw;
    EXPECT_EQ(log(), c.log) << std::hex << c.yaw;
    EXPECT_EQ(psp_load_u8(ACTOR + 1527), c.result == 1 ? 0u : 1u);
  }
  EXPECT_EQ(frames.back(), 110.0f);
  // Frame 110 reached, or the bit clear: the motion is chosen again.
  const struct { u32 bit; f32 frame; u32 yaw; std::vector<u32> log; } again[] = {
      {1, 110.0f, 0x1000, {0, 102}}, {0, 0.0f, 0x1000, {0, 102}}, {0, 0.0f, 0x5000, {0, 101}},
      {0, 0.0f, 0x2000, {1, 100}},   {0, 0.0f, 0x3000, {1, 100}},   {0, 0.0f, 0x4000, {1, 100}},
      {0, 0.0f, 0x4001, {0, 101}},   {0, 0.0f, 0xB000, {0, 101}},   {0, 0.0f, 0xB001, {0, 102}},
  };
  for (const auto& c : again) {
    call_log.clear();
    psp_store_u16(ACTOR + 188, c.bit);
    frame = c.frame;
    psp_store_u32(ACTOR + 500, c.yaw);
    EXPECT_EQ(step_turn(0x1000), 0u) << std::hex << c.yaw;
    EXPECT_EQ(yaw_word(), c.yaw);
    EXPECT_EQ(log(), c.log) << std::hex << c.yaw;
    EXPECT_EQ(psp_load_u8(ACTOR + 1896), 1u);
  }
}

TEST_F(TurnTest, ApproachDistanceAndMargin) {
  const auto scale = [this](u32 percent, f32 length) {
    psp_store_u16(ACTOR + 628, percent);
    reg(R_A0) = ACTOR;
    guest_regs.f[12] = length;
    run(gt::actor_scale_by_size_percent::address);
    return guest_regs.f[0];
  };
  EXPECT_EQ(scale(100, 250.0f), 250.0f);
  EXPECT_EQ(scale(200, 250.0f), 500.0f);
  EXPECT_EQ(scale(0, 250.0f), 0.0f);
  EXPECT_EQ(scale(33, 300.0f), 33.0f / 100.0f * 300.0f);
  const auto begin = [this](u32 flags) {
    psp_store_u8(ACTOR + 1591, 7);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 500.0f;
    run(gt::actor_approach_begin::address);
    return psp_load_float(ACTOR + 1900);
  };
  psp_store_u16(ACTOR + 628, 100);
  psp_store_float(ACTOR + 516, 100.0f);
  psp_store_float(ACTOR + 1488, 300.0f);
  psp_store_float(ACTOR + 1492, 900.0f);
  psp_store_float(ACTOR + 1496, 400.0f);
  // No target: the fallback, no mark.
  EXPECT_EQ(begin(0), 1000.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 1591), 0u);
  // (kind, selector, slot, flags) -> distance: 500 across, 943.4 in three dimensions.
  const struct { u32 kind, selector, slot, flags; f32 left; u32 mark; } cases[] = {
      {3, 0, 2, 0, 500.0f, 1},        {3, 0, 2, 0x08, std::sqrt(890000.0f), 1}, {1, 0, 255, 0, 1000.0f, 0},
      {1, 0, 2, 0, 0.0f, 1},          {1, 0, 2, 0x04, 500.0f, 1},               {1, 1, 255, 0, 500.0f, 1},
      {7, 0, 2, 0, 0.0f, 1},          {7, 0, 2, 0x02, 500.0f, 1},               {1, 0, 2, 0x08, std::sqrt(890000.0f) - 500.0f, 1},
      {7, 0, 255, 0x08, std::sqrt(890000.0f) - 500.0f, 1},
  };
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 1290, c.kind);
    psp_store_u16(ACTOR + 1292, c.selector);
    psp_store_u8(ACTOR + 1346, c.slot);
    EXPECT_FLOAT_EQ(begin(c.flags), c.left) << c.kind << " " << c.flags;
    EXPECT_EQ(psp_load_u8(ACTOR + 1591), c.mark) << c.kind << " " << c.flags;
  }
  // The size scales the fallback and the margin.
  psp_store_u16(ACTOR + 628, 200);
  psp_store_u16(ACTOR + 1290, 0);
  EXPECT_EQ(begin(0), 2000.0f);
  psp_store_u16(ACTOR + 1290, 7);
  EXPECT_EQ(begin(0x08), 0.0f);  // 943.4 less the doubled margin 1000
}

TEST_F(TurnTest, ApproachStepCountsTheMovement) {
  f32 moved = 0.0f;
  fake_fn(gt::actor_root_motion_delta::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    psp_store_float(kit::reg(R_A1) + 8, moved);
  });
  const auto step = [this](u32 flags) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x40;
    reg(R_A2) = flags;
    run(gt::actor_approach_step::address);
    return reg(R_V0);
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // (mark, flags, root movement, velocity, left before) -> (left after, result)
  const struct { u32 mark, flags; f32 root, velocity, left, after; u32 result; } cases[] = {
      {0, 0, 30.0f, 0.0f, 100.0f, 70.0f, 0},   {0, 0, -30.0f, 0.0f, 100.0f, 130.0f, 0},
      {0, 4, -30.0f, 0.0f, 100.0f, 70.0f, 0},  {0, 2, 0.0f, 60.0f, 50.0f, -10.0f, 1},
      {0, 1, 99.0f, 0.0f, 100.0f, 100.0f, 0},  {0, 1, 99.0f, 0.0f, 0.0f, 0.0f, 1},
      {1, 1, 100.0f, 0.0f, 100.0f, 0.0f, 1},   {0, 6, 0.0f, -5.0f, 100.0f, 95.0f, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1591, c.mark);
    psp_store_float(ACTOR + 1900, c.left);
    psp_store_float(ACTOR + 584, c.velocity);
    moved = c.root;
    EXPECT_EQ(step(c.flags), c.result) << c.flags << " " << c.root;
    EXPECT_EQ(psp_load_float(ACTOR + 1900), c.after) << c.flags << " " << c.root;
  }
  // Only a marked approach turns toward the target point.
  EXPECT_EQ(calls(gt::yaw_between_points::address), 1u);
  EXPECT_EQ(to, ACTOR + 1488);
  // A movement that is not a number is added by the magnitude rule.
  psp_store_u8(ACTOR + 1591, 0);
  psp_store_float(ACTOR + 1900, 10.0f);
  moved = nan;
  EXPECT_EQ(step(4), 0u);
  EXPECT_TRUE(std::isnan(psp_load_float(ACTOR + 1900)));
}

TEST_F(TurnTest, TurnMotionStart) {
  psp_store_u32(PARAMS + 16, 200);
  psp_store_u32(PARAMS + 20, 201);
  psp_store_u32(PARAMS + 24, 202);
  const auto start = [this](u32 address, u32 threshold) {
    call_log.clear();
    psp_store_u16(PARAMS + 14, threshold);
    reg(R_A0) = ACTOR;
    reg(R_A1) = PARAMS;
    reg(R_A2) = 0xDEAD;
    run(address);
  };
  psp_store_u32(ACTOR + 500, 0x1000);
  // (target yaw, threshold, entry) -> motions and the stored yaw.
  const struct { u32 yaw, threshold; bool away; u32 stored; std::vector<u32> log; } cases[] = {
      {0x1000, 0, false, 0x1000, {202}},       // threshold 0: always a turning motion
      {0x1000, 0x100, false, 0x1000, {1, 200}},
      {0x1101, 0x100, false, 0x1101, {202}},
      {0x1100, 0x100, false, 0x1100, {1, 200}},
      {0x0EFF, 0x100, false, 0x0EFF, {201}},
      {0x9000, 0x100, true, 0x1000, {1, 200}},  // away: the opposite yaw
      {0x9200, 0x100, true, 0x1200, {202}},
      {0x11000, 0x100, false, 0x1000, {1, 200}},
  };
  for (const auto& c : cases) {
    yaw = c.yaw;
    start(c.away ? u32{gt::actor_turn_motion_start_away::address} : u32{gt::actor_turn_motion_start_toward::address},
          c.threshold);
    EXPECT_EQ(psp_load_u16(ACTOR + 1898), c.stored) << std::hex << c.yaw;
    EXPECT_EQ(log(), c.log) << std::hex << c.yaw;
    EXPECT_EQ(from, ACTOR + 512);
    EXPECT_EQ(to, ACTOR + 1488);
  }
  yaw = 0x1000;
  call_log.clear();
  psp_store_u16(PARAMS + 14, 0);
  reg(R_A0) = ACTOR;
  reg(R_A1) = PARAMS;
  reg(R_A2) = 0;
  run(gt::actor_turn_motion_start::address);
  EXPECT_EQ(log(), std::vector<u32>{202});
}

TEST_F(TurnTest, TurnWithMotion) {
  psp_store_u32(PARAMS + 16, 200);
  psp_store_u32(PARAMS + 20, 201);
  psp_store_u32(PARAMS + 24, 202);
  psp_store_u16(PARAMS + 12, 4096);
  psp_store_float(ACTOR + 156, 30.0f);
  psp_store_float(ACTOR + 1200, 1.0f);
  psp_store_u16(ACTOR + 1898, 0x3000);
  const auto turn = [this](u32 yaw_now) {
    call_log.clear();
    frames.clear();
    psp_store_u32(ACTOR + 500, yaw_now);
    reg(R_A0) = ACTOR;
    reg(R_A1) = PARAMS;
    run(gt::actor_turn_with_motion::address);
    return reg(R_V0);
  };
  // S = 4096 / (30 / 2) x 1.0 x 100 / 100 = 273.07: 273 a call.
  psp_store_u16(ACTOR + 188, 1);
  EXPECT_EQ(turn(0x3000 - 273), 0u);
  EXPECT_EQ(yaw_word(), 0x3000u - 273 + 273);
  EXPECT_EQ(turn(0x3000 - 272), 0u);   // within one step: snapped
  EXPECT_EQ(yaw_word(), 0x3000u);
  EXPECT_EQ(turn(0x3000 - 274), 0u);
  EXPECT_EQ(yaw_word(), 0x3000u - 1);
  EXPECT_EQ(turn(0x3000 + 273), 0u);   // d = 0x10000 - S: snapped
  EXPECT_EQ(yaw_word(), 0x3000u);
  EXPECT_EQ(turn(0x3000 + 400), 0u);
  EXPECT_EQ(yaw_word(), 0x3000u + 400 - 273);
  EXPECT_TRUE(log().empty());
  // The bonus: 4096 / 15 x 1.0 x 150 / 100 = 409.6.
  psp_store_u8(ACTOR + 1897, 50);
  EXPECT_EQ(turn(0x2000), 0u);
  EXPECT_EQ(yaw_word(), 0x2000u + 409);
  psp_store_u8(ACTOR + 1897, 0);
  // The window 10 to 20: closed before 10 and from 20 on.
  psp_store_float(PARAMS, 10.0f);
  psp_store_float(PARAMS + 4, 20.0f);  // S = 4096 / 5 = 819.2
  const struct { f32 frame; u32 after; } window[] = {{9.0f, 0x2000}, {10.0f, 0x2000 + 819}, {19.0f, 0x2000 + 819}, {20.0f, 0x2000}};
  for (const auto& w : window) {
    frame = w.frame;
    EXPECT_EQ(turn(0x2000), 0u);
    EXPECT_EQ(yaw_word(), w.after) << w.frame;
  }
  psp_store_float(PARAMS, 0.0f);
  psp_store_float(PARAMS + 4, 0.0f);
  // The re-judging frame reached, or the bit clear: facing, the facing motion, or a turn again.
  psp_store_u16(PARAMS + 14, 0x1000);
  psp_store_float(PARAMS + 8, 25.0f);
  frame = 25.0f;
  EXPECT_EQ(turn(0x3000 - 272), 1u);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(frames, std::vector<f32>{25.0f});
  EXPECT_EQ(turn(0x3000 - 0x1000), 0u);
  EXPECT_EQ(log(), (std::vector<u32>{1, 200}));
  EXPECT_EQ(turn(0x3000 - 0x1001), 0u);
  EXPECT_EQ(log(), (std::vector<u32>{0, 202}));
  EXPECT_EQ(turn(0x3000 + 0x1001), 0u);
  EXPECT_EQ(log(), (std::vector<u32>{0, 201}));
  EXPECT_EQ(yaw_word(), 0x4001u);
  frame = 24.0f;  // not yet: the turning part goes on
  EXPECT_EQ(turn(0x3000 + 0x1001), 0u);
  EXPECT_EQ(yaw_word(), 0x4001u - 273);
  psp_store_u16(ACTOR + 188, 0);
  psp_store_u16(PARAMS + 14, 0);  // no facing motion
  EXPECT_EQ(turn(0x3000), 1u);
  EXPECT_EQ(turn(0x3200), 0u);
  EXPECT_EQ(log(), (std::vector<u32>{0, 201}));
  // A suspended animator freezes the turn; a speed of 0 never rotates nor faces.
  psp_store_u8(ACTOR + 190, 0x80);
  EXPECT_EQ(turn(0x3000), 0u);
  EXPECT_TRUE(log().empty());
  psp_store_u8(ACTOR + 190, 0);
  psp_store_float(ACTOR + 1200, 0.0f);
  EXPECT_EQ(turn(0x3000), 0u);
  EXPECT_EQ(log(), (std::vector<u32>{0, 202}));
  psp_store_u16(ACTOR + 188, 1);
  psp_store_float(PARAMS + 8, 0.0f);
  EXPECT_EQ(turn(0x2000), 0u);
  EXPECT_EQ(yaw_word(), 0x2000u);
  // A step of 32768 or more always snaps.
  psp_store_float(ACTOR + 1200, 130.0f);  // 273.07 x 130
  EXPECT_EQ(turn(0xB000), 0u);
  EXPECT_EQ(yaw_word(), 0x3000u);
}

}  // namespace
