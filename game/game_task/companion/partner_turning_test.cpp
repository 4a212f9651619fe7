#include <bit>

#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;

namespace {

using PartnerTurningTest = PartnerTest;

constexpr u32 POINT = 0x08C30000;

struct TurnCase {
  f32 px, pz;    // the point, the partner at the origin
  u32 away, yaw; // the flag and the yaw before
  u32 step;
  u32 target, yaw_after, faces;
};

TEST_F(PartnerTurningTest, TurnsTheShortWayByAtMostTheStep) {
  const TurnCase cases[] = {
      {0, 100, 0, 0, 512, 0, 0, 1},              // ahead: yaw 0
      {100, 0, 0, 0, 512, 0x4000, 512, 0},       // to +x: 0x4000, one step
      {100, 0, 0, 0x3E00, 512, 0x4000, 0x4000, 1},  // the remaining 512 snaps on
      {100, 0, 0, 0x3DFF, 512, 0x4000, 0x3FFF, 1},  // 513 left: one step, 1 short
      {100, 0, 1, 0x3000, 512, 0xC000, 0x2E00, 0},  // away: half a turn further, turning back
      {-100, 0, 0, 0, 512, 0xC000, 0xFE00, 0},   // to -x: the short way through 0
      {0, -100, 0, 0x10005, 0, 0x8001, 5, 0},    // behind (trunc(-16384 + 0.5)); step 0 keeps the yaw to 16 bits
      {0, 100, 0, 65535, 0, 0, 65535, 1},        // 65535 and 0 are 1 apart
      {0, 100, 0, 1280, 0, 0, 1280, 1},
      {0, 100, 0, 1281, 0, 0, 1281, 0},
      {0, 100, 0, 0x10000 - 1281, 0, 0, 0x10000 - 1281, 0},
      {0, 100, 0, 0x10000 - 1280, 0, 0, 0x10000 - 1280, 1},
      {0, 100, 0, 0x9000, 0x1000, 0, 0xA000, 0},  // 0x7000 back the other way round: forward
      {0, 100, 0, 0x9000, 0x9000, 0, 0, 1},       // a remaining 0x9000 back equal to the step snaps
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.px << "," << c.pz << " yaw " << c.yaw << " away " << c.away);
    psp_store_float(PC + 512, 0.0f);
    psp_store_float(PC + 516, 50.0f);
    psp_store_float(PC + 520, 37.0f);
    psp_store_float(POINT, c.px);
    psp_store_float(POINT + 4, -900.0f);  // heights are ignored
    psp_store_float(POINT + 8, c.pz + 37.0f);
    psp_vfpu_write_reg(0x20, 0x40A00000);  // a leftover 5.0 where the zero height goes
    psp_store_u32(PC + 500, c.yaw);
    reg(R_A0) = PC;
    reg(R_A1) = POINT;
    reg(R_A2) = c.step;
    reg(R_A3) = c.away | 0x100;  // only the low byte is the flag
    run(gt::companion_turn_toward_point::address);
    EXPECT_EQ(psp_load_u16(PC + 800), c.target);
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after);
    EXPECT_EQ(reg(R_V0), c.faces);
  }
}

TEST_F(PartnerTurningTest, ShortWayAcrossZero) {
  // cur 100, target 65000: the character turns back through 0, not through half a turn.
  psp_store_u32(PC + 500, 100);
  psp_store_u16(PC + 800, 0);
  // A point whose direction is yaw 65000 is hard to place exactly; the target is rebuilt from
  // the point, so check the rule with a point at yaw 0xC000 (-x) and the yaw just past it.
  psp_store_float(POINT, -100.0f);
  psp_store_float(POINT + 8, 0.0f);
  reg(R_A0) = PC;
  reg(R_A1) = POINT;
  reg(R_A2) = 512;
  reg(R_A3) = 0;
  run(gt::companion_turn_toward_point::address);
  EXPECT_EQ(psp_load_u32(PC + 500), 65124u);  // 100 - 512, kept to 16 bits
  // A negative step turns away: the tests compare it signed.
  psp_store_u32(PC + 500, 0xC100);
  reg(R_A2) = 0xFFFFFF00;
  run(gt::companion_turn_toward_point::address);
  EXPECT_EQ(psp_load_u32(PC + 500), 0xC200u);
}

struct ArrivalCase {
  f32 x, height, z, radius;
  s32 pushed;
  u32 result;
};

TEST_F(PartnerTurningTest, ArrivalByDistanceRadiusAndHeightBand) {
  const ArrivalCase cases[] = {
      {150, 0, 0, 1000, 0, 2},      // within radius / 5 = 200
      {0, 0, 100, 0, 0, 2},         // within 100
      {60, 0, 80, 10, 0, 2},        // 100 exactly: horizontal only
      {300, 0, 0, 1000, 0, 0},      // within the radius but not held back
      {300, 0, 0, 1000, 1, 1},
      {300, 0, 0, 1000, -1, 0},
      {0, 0, 1000, 1000, 1, 1},     // the radius exactly
      {0, 0, 1001, 1000, 1, 0},
      {101, 0, 0, 500, 0, 0},
      {200, 0, 0, 1000, 0, 2},      // radius / 5 exactly
      {0, -200, 0, 0, 0, 2},        // 200 below the point: in the band
      {0, -200.01f, 0, 0, 0, 0},
      {0, 99.99f, 0, 0, 0, 2},
      {0, 100, 0, 0, 0, 0},         // 100 above: out
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.height << "," << c.z << " r " << c.radius);
    // The point at (40, 1000, 500).
    psp_store_float(PC + 512, c.x + 40.0f);
    psp_store_float(PC + 516, c.height + 1000.0f);
    psp_store_float(PC + 520, c.z + 500.0f);
    psp_store_u16(PC + 5044, static_cast<u32>(c.pushed));
    psp_store_float(POINT, 40.0f);
    psp_store_float(POINT + 4, 1000.0f);
    psp_store_float(POINT + 8, 500.0f);
    psp_store_float(POINT + 12, c.radius);
    reg(R_A0) = PC;
    reg(R_A1) = POINT;
    run(gt::partner_point_arrival_test::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
  for (u32 i = 0; i < 12; i += 4) psp_store_float(PC + 512 + i, 0.0f);  // where a point at 0 would be
  reg(R_A0) = PC;
  reg(R_A1) = 0;
  run(gt::partner_point_arrival_test::address);
  EXPECT_EQ(reg(R_V0), 0u) << "no point";
  psp_store_float(PC + 516, std::bit_cast<f32>(0x7FC00000u));
  reg(R_A1) = POINT;
  run(gt::partner_point_arrival_test::address);
  EXPECT_EQ(reg(R_V0), 0u) << "a NaN height is outside the band";
}

}  // namespace
