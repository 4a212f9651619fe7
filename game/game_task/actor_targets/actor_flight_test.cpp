// Banked flight: the roll rules and their limit, the yaw following the bank, the descent and
// floor clamp, the climb bands, the banking motions and the pitch; and the turn delta toward the
// target player.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 FLIGHT = 0x08C40000;
constexpr u32 AREA = 12;
constexpr u32 RECT = 0x09CDEF40 + 32 * AREA;
constexpr u32 QUIET = 0x004 | 0x008 | 0x010;  // roll and yaw only

class FlightTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u16(ACTOR + 666, AREA);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(FLIGHT + 12 + 12 * i, 0x8000);
      psp_store_u32(FLIGHT + 16 + 12 * i, 0x1000);
      psp_store_u32(FLIGHT + 20 + 12 * i, 0x2000);
    }
    psp_store_u32(FLIGHT + 8, 0x100);
    psp_store_u32(FLIGHT + 4, 0x180);
    for (u32 i = 0; i < 6; ++i) psp_store_u16(FLIGHT + 60 + 2 * i, 10 + i);
    psp_store_u32(FLIGHT + 72, 0x3000);
    psp_store_u32(FLIGHT + 76, 0x1000);
    psp_store_u32(FLIGHT + 80, 0xD000);
    psp_store_u32(FLIGHT + 84, 0xF000);
    psp_store_float(FLIGHT + 88, 100.0f);
    psp_store_float(ACTOR + 584, 200.0f);
    fake_logged(gt::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
    });
  }
  void fly(u32 flags, u32 delta, u32 roll) {
    psp_store_u16(ACTOR + 1898, delta);
    psp_store_u32(ACTOR + 504, roll);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    reg(R_A2) = FLIGHT;
    run(gt::actor_flight_update::address);
  }
  u32 roll() { return psp_load_u32(ACTOR + 504); }
  f32 height() { return psp_load_float(ACTOR + 516); }
  f32 speed() { return psp_load_float(ACTOR + 584); }
  std::vector<u32> motions() const { return args_of(gt::actor_set_motion::address, 1); }
};

TEST_F(FlightTest, RollRulesByTurnDelta) {
  // L = column B 0x2000, S = 0x100.
  const struct { u32 delta, roll, after; } cases[] = {
      {0, 0, 0},               {0, 0x800, 0x700},        {0, 0xF800, 0xF900},      {0, 0x3000, 0x3000},
      {0x100, 0, 0xFFFFFE00},  {0x100, 0x5000, 0x5100},  {0x100, 0xF000, 0xEF00},  {0x100, 0xE000, 0xE000},
      {0x8000, 0x1000, 0xE00}, {0x9000, 0xC000, 0xC200}, {0x9000, 0x1000, 0x1100}, {0x9000, 0xF000, 0xF200},
      {0x9000, 0x2000, 0x2000}, {0x9000, 0x5000, 0x4F00},
  };
  for (const auto& c : cases) {
    fly(QUIET, c.delta, c.roll);
    EXPECT_EQ(roll(), c.after) << std::hex << c.delta << " " << c.roll;
  }
  // Column A while slow (at most 130.0) and asked for.
  psp_store_float(ACTOR + 584, 130.0f);
  fly(QUIET | 0x020, 0, 0x1800);
  EXPECT_EQ(roll(), 0x1800u);
  fly(QUIET, 0, 0x1800);
  EXPECT_EQ(roll(), 0x1700u);
  fly(QUIET | 0x020, 0, 0x0800);
  EXPECT_EQ(roll(), 0x0700u);
  fly(QUIET | 0x001, 0, 0x1800);  // a bit the flight ignores
  EXPECT_EQ(roll(), 0x1700u);
  psp_store_float(ACTOR + 584, 130.5f);
  fly(QUIET | 0x020, 0, 0x1800);
  EXPECT_EQ(roll(), 0x1700u);
  // The first entry whose threshold is not below the turn magnitude.
  const u32 thresholds[] = {0x100, 0x1000, 0x4000, 0x8000};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(FLIGHT + 12 + 12 * i, thresholds[i]);
    psp_store_u32(FLIGHT + 20 + 12 * i, 0x100 * (i + 1));
  }
  fly(QUIET, 0x100, 0xFE80);   // L 0x100: neither side band, up
  EXPECT_EQ(roll(), 0xFF80u);
  fly(QUIET, 0x101, 0xFE80);   // L 0x200: above 0x10000 - L, down
  EXPECT_EQ(roll(), 0xFD80u);
  fly(QUIET, 0xFEFF, 0xFE80);    // d >= 0x8001 from 0xC000 up: two steps, past 0xFFFF
  EXPECT_EQ(roll(), 0x10080u);
  fly(QUIET, 0xFF00, 0x150);     // magnitude 0x100: L 0x100, down
  EXPECT_EQ(roll(), 0x50u);
  fly(QUIET, 0xFEFF, 0x150);     // magnitude 0x101: L 0x200, up
  EXPECT_EQ(roll(), 0x250u);
  // Thresholds that all stop short of the magnitude: the last entry's limit.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(FLIGHT + 12 + 12 * i, 0x10);
  fly(QUIET, 0x100, 0xFC80);     // L 0x400: above 0x10000 - L, down
  EXPECT_EQ(roll(), 0xFB80u);
  fly(QUIET, 0x100, 0x5000);     // above L 0x400: up
  EXPECT_EQ(roll(), 0x5100u);
}

TEST_F(FlightTest, YawFollowsTheBank) {
  const struct { u32 flags, delta, roll, yaw, yaw_after, left; } cases[] = {
      {QUIET | 0x002, 0xFF00, 0x2000, 0x5000, 0x4F00, 0},       // e + Y reaches 0x10000
      {QUIET | 0x002, 0x1000, 0x2000, 0x5000, 0x4E80, 0x1180},  // the roll eases to 0x1E00 first
      {QUIET | 0x002, 0x0100, 0xE000, 0x5000, 0x5100, 0},       // negative bank, e below Y
      {QUIET | 0x002, 0x0400, 0xE000, 0x5000, 0x5180, 0x280},
      {QUIET, 0x1000, 0x2000, 0x5000, 0x4DA0, 0x1260},          // steep: Y + (0x1E00 - 0x1000) / 16
      {QUIET | 0x002, 0, 0x0800, 0x12345, 0x2345, 0},           // dead zone: no turn, both cut
      {QUIET | 0x102, 0, 0x0800, 0x5000, 0x4E80, 0x180},        // no dead zone
  };
  for (const auto& c : cases) {
    psp_store_u32(ACTOR + 500, c.yaw);
    fly(c.flags, c.delta, c.roll);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.yaw_after) << std::hex << c.delta << " " << c.roll;
    EXPECT_EQ(psp_load_u32(ACTOR + 1904), c.left) << std::hex << c.delta << " " << c.roll;
  }
  // The dead zones: below 0x1000 and above 0xF000 only with 0x100.
  psp_store_u32(FLIGHT + 8, 0);  // the roll holds
  const struct { u32 flags, roll, yaw_after; } zone[] = {
      {QUIET | 0x002, 0xF800, 0x5000}, {QUIET | 0x102, 0xF800, 0x5100},  {QUIET | 0x002, 0xF001, 0x5000},
      {QUIET | 0x002, 0xF000, 0x5100}, {QUIET | 0x102, 0x10000, 0x5100}, {QUIET | 0x102, 0x10001, 0x5000},
      {QUIET | 0x002, 0x1000, 0x4E80}, {QUIET | 0x002, 0x0FFF, 0x5000},
  };
  for (const auto& z : zone) {
    psp_store_u32(ACTOR + 500, 0x5000);
    fly(z.flags, 0x100, z.roll);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), z.yaw_after) << std::hex << z.flags << " " << z.roll;
  }
}

TEST_F(FlightTest, DescentSpeedLossAndFloor) {
  psp_store_u32(FLIGHT + 8, 0);  // the roll holds
  psp_store_float(ACTOR + 716, -1000.0f);
  const f32 bank = 16384.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const struct { u32 flags, roll; f32 speed, height_after, speed_after; } cases[] = {
      {0x5C & ~0x04u, 0x0FFF, 100.0f, 5000.0f - 0.1f, 100.0f},
      {0x5C & ~0x04u, 0x4000, 100.0f, 5000.0f - bank, 100.0f - bank},
      {0x5C & ~0x04u, 0xC000, 100.0f, 5000.0f - bank, 100.0f - bank},
      {0x5C & ~0x04u, 0x4000, 49.0f, 5000.0f - bank, 49.0f},
      {0x5C, 0x4000, 100.0f, 5000.0f, 100.0f},  // 0x04: no loss
      {0x1C, 0x4000, 100.0f, 5000.0f, 100.0f},  // no descent without 0x40
  };
  for (const auto& c : cases) {
    psp_store_float(ACTOR + 516, 5000.0f);
    psp_store_float(ACTOR + 584, c.speed);
    fly(c.flags, 0, c.roll);
    EXPECT_EQ(height(), c.height_after) << std::hex << c.flags << " " << c.roll;
    EXPECT_EQ(speed(), c.speed_after) << std::hex << c.flags << " " << c.roll;
  }
  EXPECT_TRUE(motions().empty());
  // The floor clamp applies with 0x04 too.
  psp_store_float(ACTOR + 516, 5000.0f);
  psp_store_float(ACTOR + 716, 6000.0f);
  fly(0x5C, 0, 0);
  EXPECT_EQ(height(), 6000.0f);
}

TEST_F(FlightTest, ClimbStartsAndBands) {
  constexpr u32 F = 0x008 | 0x010;
  psp_store_u32(FLIGHT + 8, 0);
  psp_store_float(RECT + 24, 50.0f);
  psp_store_float(ACTOR + 1492, 300.0f);
  psp_store_float(FLIGHT + 92, 20.0f);
  const auto climb = [&](u32 flags, f32 h, f32 s) {
    forget(gt::actor_set_motion::address);
    psp_store_float(ACTOR + 516, h);
    psp_store_float(ACTOR + 584, s);
    fly(flags, 0, 0);
  };
  // Not climbing: the climb starts when low (ref + 2000 in modes 1 and 2, +1492 in mode 3) or slow.
  const struct { u32 flags; f32 h, s; bool starts; } starts[] = {
      {F | 0x080, 2050.0f, 30.0f, true}, {F | 0x080, 2051.0f, 30.0f, false}, {F | 0x080, 2051.0f, 20.0f, true},
      {F | 0x200, 2050.0f, 30.0f, true}, {F, 300.0f, 30.0f, true},          {F, 301.0f, 30.0f, false},
  };
  for (const auto& c : starts) {
    climb(c.flags, c.h, c.s);
    EXPECT_EQ(motions(), c.starts ? std::vector<u32>{10} : std::vector<u32>{}) << c.flags << " " << c.h;
    EXPECT_EQ(height(), c.h);
  }
  // The area height table as the reference when it is higher than the base.
  psp_store_float(0x09BCC5A8 + 4 * AREA, 3000.0f);  // ref 1000
  climb(F | 0x480, 3000.0f, 30.0f);
  EXPECT_EQ(motions(), std::vector<u32>{10});
  climb(F | 0x480, 3001.0f, 30.0f);
  EXPECT_TRUE(motions().empty());
  psp_store_float(0x09BCC5A8 + 4 * AREA, 1000.0f);  // -1000 is below the base: ref 50
  climb(F | 0x480, 2050.0f, 30.0f);
  EXPECT_EQ(motions(), std::vector<u32>{10});
  // Climbing (motion 1010): level flight first unless layer 0's bit 0, then the bands.
  psp_store_u16(ACTOR + 804, 1010);
  const struct { u32 flags; f32 h, h_after, s_after; } bands[] = {
      {F | 0x080, 1050.0f, 1055.0f, 31.0f}, {F | 0x080, 1550.0f, 1553.0f, 30.5f}, {F | 0x080, 2050.0f, 2052.0f, 30.5f},
      {F | 0x080, 2150.0f, 2151.0f, 31.0f}, {F | 0x080, 2151.0f, 2151.0f, 31.0f}, {F | 0x200, 300.0f, 305.0f, 31.0f},
      {F | 0x200, 1550.0f, 1553.0f, 30.5f}, {F, 300.0f, 305.0f, 31.0f},         {F, 1000.0f, 1000.0f, 31.0f},
  };
  for (const auto& c : bands) {
    climb(c.flags, c.h, 30.0f);
    EXPECT_EQ(motions(), std::vector<u32>{11}) << c.flags << " " << c.h;
    EXPECT_EQ(height(), c.h_after) << c.flags << " " << c.h;
    EXPECT_EQ(speed(), c.s_after) << c.flags << " " << c.h;
  }
  psp_store_u16(ACTOR + 188, 1);
  climb(F, 1000.0f, 99.5f);
  EXPECT_TRUE(motions().empty());
  EXPECT_EQ(speed(), 100.5f);  // below the cap 100.0 before the step
  climb(F, 1000.0f, 100.0f);
  EXPECT_EQ(speed(), 100.0f);
}

TEST_F(FlightTest, BankingMotionsAndPitch) {
  constexpr u32 F = 0x004 | 0x010;
  psp_store_u32(FLIGHT + 8, 0);
  // (roll, the motion started, the motion whose playing prevents it)
  const struct { u32 roll, start, unless; } cases[] = {
      {0x3001, 10, 12}, {0x3000, 11, 13}, {0x1001, 11, 13}, {0x1000, 11, 11},
      {0xCFFF, 12, 14}, {0xD000, 13, 15}, {0xEFFF, 13, 15}, {0xF000, 11, 11}, {0x8000, 12, 14},
  };
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 804, 0);
    forget(gt::actor_set_motion::address);
    fly(F, 0, c.roll);
    EXPECT_EQ(motions(), std::vector<u32>{c.start}) << std::hex << c.roll;
    psp_store_u16(ACTOR + 804, 1000 + c.unless);
    forget(gt::actor_set_motion::address);
    fly(F, 0, c.roll);
    EXPECT_TRUE(motions().empty()) << std::hex << c.roll;
  }
  psp_store_u16(ACTOR + 804, 0);
  forget(gt::actor_set_motion::address);
  fly(F | 0x001, 0, 0x3001);  // a bit the flight ignores
  EXPECT_EQ(motions(), std::vector<u32>{10});
  forget(gt::actor_set_motion::address);
  psp_store_u16(ACTOR + 804, 1010);  // climbing
  fly(F, 0, 0x3001);
  psp_store_u16(ACTOR + 804, 0);
  psp_store_u16(ACTOR + 188, 1);
  fly(F, 0, 0x3001);
  fly(F | 0x008, 0, 0x3001);
  EXPECT_TRUE(motions().empty());
  // Pitch toward 0 by P+0, cut to 16 bits; 0 is left alone.
  psp_store_u32(FLIGHT, 0x40);
  const struct { u32 pitch, after; } pitches[] = {{0x100, 0xC0}, {0xFF00, 0xFF40}, {0x10, 0xFFD0}, {0, 0}, {0x7FFF, 0x7FBF}};
  for (const auto& p : pitches) {
    psp_store_u32(ACTOR + 496, p.pitch);
    fly(0x00C, 0, 0);
    EXPECT_EQ(psp_load_u32(ACTOR + 496), p.after) << std::hex << p.pitch;
  }
  psp_store_u32(ACTOR + 496, 0x100);
  fly(0x01C, 0, 0);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 0x100u);
}

TEST_F(FlightTest, TurnDeltaTowardTheTargetPlayer) {
  constexpr u32 MANAGER = 0x08D00000, PLAYER = 0x08D10000;
  psp_store_u32(0x09A4F0C4, MANAGER);
  u32 player = PLAYER;
  fake_fn(eb::player_table_get::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MANAGER);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    kit::reg(R_V0) = player;
  });
  fake_fn(gt::player_slots_position_scan::address, [] {
    EXPECT_EQ(kit::reg(R_A1), 3u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    psp_store_float(kit::reg(R_A2), 7.0f);
  });
  fake_fn(eb::area_point_to_world::address, [] {
    EXPECT_EQ(kit::reg(R_A2), 21u);
    EXPECT_EQ(psp_load_float(kit::reg(R_A3)), 7.0f);
    psp_store_float(kit::reg(R_A1), 70.0f);
  });
  fake_fn(gt::yaw_between_points::address, [] {
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 608);
    EXPECT_EQ(psp_load_float(kit::reg(R_A2)), 70.0f);
    kit::reg(R_V0) = 0x1234;
  });
  psp_store_u16(PLAYER + 666, 21);
  psp_store_u32(ACTOR + 500, 0x12000);
  const auto measure = [this] {
    psp_store_u16(ACTOR + 1898, 0xAAAA);
    reg(R_A0) = ACTOR;
    run(gt::actor_turn_delta_to_target_player::address);
    return psp_load_u16(ACTOR + 1898);
  };
  psp_store_u8(ACTOR + 1346, 255);
  EXPECT_EQ(measure(), 0xAAAAu);
  psp_store_u8(ACTOR + 1346, 3);
  player = 0;
  EXPECT_EQ(measure(), 0xAAAAu);
  player = PLAYER;
  EXPECT_EQ(measure(), 0xF234u);  // 0x1234 - 0x12000
}

}  // namespace
