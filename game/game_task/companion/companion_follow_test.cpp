// Action 17: the four distance bands with their hysteresis, the routine each band runs, and the
// movement routines (the stance with fidgets, the three steering routines).
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 OWNER = 0x08C40000;
constexpr u32 WORK_AREA = 0x08D00000;

class FollowTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_float(OWNER + 512, 100.0f);
    psp_store_float(OWNER + 516, 900.0f);  // the owner's height plays no part
    psp_store_float(OWNER + 520, 200.0f);
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      const std::string goal = reg(R_A1) == OWNER + 512 ? "owner" : std::to_string(reg(R_A1));
      log.push_back("turn " + goal + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw;
    });
  }
  void band_step() { run(gt::companion_follow_band_update::address); }
  void away(f32 d) {  // d from the owner along x
    psp_store_float(COMPANION + 512, 100.0f + d);
    psp_store_float(COMPANION + 520, 200.0f);
  }
  u32 band() const { return psp_load_u8(COMPANION + 4621); }
  u32 draw = 0;
};

TEST_F(FollowTest, TheBandsHaveHysteresis) {
  // m = 375: every limit is m + K, formed as an integer
  const struct { u32 from; f32 d; u32 to; } cases[] = {
      {0, 595.0f, 0}, {0, 595.5f, 1}, {0, 615.0f, 1}, {0, 615.5f, 2}, {0, 875.0f, 2}, {0, 875.5f, 3},
      {1, 535.0f, 0}, {1, 540.0f, 1}, {1, 645.0f, 1}, {1, 645.5f, 2}, {1, 875.5f, 3},
      {2, 565.0f, 0}, {2, 585.0f, 1}, {2, 585.5f, 2}, {2, 905.0f, 2}, {2, 905.5f, 3},
      {3, 565.0f, 0}, {3, 615.0f, 1}, {3, 845.0f, 2}, {3, 855.0f, 3},
      {7, 595.0f, 7}, {7, 600.0f, 1}, {0, std::numeric_limits<f32>::quiet_NaN(), 3},
  };
  psp_store_u32(COMPANION + 4596, 375);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    log.clear();
    psp_store_u8(COMPANION + 4621, c.from);
    psp_store_u8(COMPANION + 4620, 9);
    psp_store_u16(COMPANION + 188, 1);  // a motion plays: a routine in its later phases starts none
    away(c.d);
    band_step();
    EXPECT_EQ(band(), c.to) << c.from;
    // a new band clears the phase, so its routine starts its motion
    EXPECT_EQ(!log.empty() && log.front().rfind("motion", 0) == 0, c.to != c.from) << c.from;
  }
}

TEST_F(FollowTest, EachBandRunsItsRoutineInTheSameCall) {
  motion_starts_running = false;
  const struct { f32 d; Log log; } cases[] = {
      {0.0f, {"motion 1001 4 0"}},
      {230.0f, {"motion 1011 4 0", "turn owner 1024 0"}},
      {300.0f, {"motion 1012 8 0", "turn owner 1024 0"}},
      {600.0f, {"motion 1015 4 0", "turn owner 1536 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    log.clear();
    psp_store_u8(COMPANION + 4621, 0);
    psp_store_u8(COMPANION + 4620, 0);
    away(c.d);
    band_step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), 1u);
  }
  log.clear();
  band_step();  // band 3 again: only the turn
  EXPECT_EQ(log, (Log{"turn owner 1536 0"}));
}

TEST_F(FollowTest, TheSteeringRoutinesStartTheirMotionOnceAndTruncateTheTurn) {
  const struct { u32 function, goal, facing; f32 speed; Log first; } cases[] = {
      {gt::companion_head_to_object_1011::address, OWNER, 0, 0.9f, {"motion 1011 4 0", "turn owner 921 0"}},
      {gt::companion_head_to_object_1012::address, OWNER, 1, 0.0f, {"motion 1012 8 0", "turn owner 0 0"}},
      {gt::companion_head_to_point_1015::address, OWNER + 512, 1, 0.9f, {"motion 1015 4 0", "turn owner 1382 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    log.clear();
    set_phase(0);
    psp_store_float(COMPANION + 4560, c.speed);
    reg(R_A1) = c.goal;
    reg(R_A2) = c.facing;
    run(c.function);
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(phase(), 1u);
    log.clear();
    set_phase(6);  // any non-zero phase: no motion, the phase kept
    reg(R_A1) = c.goal;
    reg(R_A2) = c.facing;
    run(c.function);
    EXPECT_EQ(log, (Log{c.first[1]}));
    EXPECT_EQ(phase(), 6u);
  }
}

TEST_F(FollowTest, TheStanceFidgetsEveryNinetyCalls) {
  const auto idle = [this] { run(gt::companion_idle_with_fidgets::address); };
  idle();
  EXPECT_EQ(log, (Log{"motion 1001 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 90u);
  for (u32 i = 0; i < 89; ++i) idle();
  EXPECT_EQ(log.size(), 1u);
  draw = 149;  // 149 mod 100 = 49: the first fidget
  idle();
  EXPECT_EQ(log.back(), "motion 1004 4 0");
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 90u);
  EXPECT_EQ(phase(), 2u);
  idle();  // the fidget plays
  EXPECT_EQ(log.size(), 2u);
  end_motion();
  idle();
  EXPECT_EQ(log.back(), "motion 1001 4 0");
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 90u);  // not reset by the return to the stance
  psp_store_u16(COMPANION + 5628, 1);
  draw = 0x10032;  // only the low 16 bits: 50, the second fidget
  idle();
  EXPECT_EQ(log.back(), "motion 1037 4 0");
  for (u32 p : {2u, 200u}) {
    log.clear();
    set_phase(p);
    end_motion();
    psp_store_u16(COMPANION + 5628, 17);
    idle();
    EXPECT_EQ(log, (Log{"motion 1001 4 0"}));
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 17u);
  }
}

}  // namespace
