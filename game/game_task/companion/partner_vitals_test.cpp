#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

class PartnerVitalsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    logged(eb::byte46_kind_switch::address, "mode", {R_A0, R_A1}, [this] { return mode; });
    // The zero steps run the partner's own resets and rebuilds; their neighbours are faked.
    logged(gt::pc_status_timers_clear::address, "tables");
    fake_fn(eb::object_half_table_test::address, [] { kit::reg(R_V0) = 0; });
  }
  void vitals(s32 health, s32 max, s32 high) {
    psp_store_u16(PC + 740, static_cast<u32>(health));
    psp_store_u16(PC + 1054, static_cast<u32>(max));
    psp_store_u16(PC + 1052, static_cast<u32>(high));
    psp_store_u16(PC + 4418, static_cast<u32>(max));  // what the zero steps put the maximum back to
  }
  u32 mode = 0;
};

struct HealthCase {
  s32 health, max, high, amount;
  u32 mode;
  s32 health_after, high_after;
  bool zero_steps;
};

TEST_F(PartnerVitalsTest, HealthChangeClampsAndRunsTheZeroSteps) {
  const HealthCase cases[] = {
      {30, 100, 50, -50, 0, 0, 50, true},          // damage past 0
      {90, 100, 95, 40, 0, 100, 100, false},       // healing stops at the maximum, high mark follows
      {90, 100, 95, -10, 1, 90, 95, false},        // no-damage mode: damage ignored
      {90, 100, 95, -10, 0x101, 90, 95, false},    // the mode's low byte decides
      {90, 100, 95, 10, 1, 100, 100, false},       // no-damage mode: healing applies
      {90, 100, 95, -10, 2, 80, 95, false},        // another mode: damage applies
      {150, 100, 150, 0, 1, 100, 150, false},      // no-damage mode: an amount of 0 still clamps
      {0, 100, 0, 0, 0, 0, 0, true},               // already 0: the zero steps run again
      {32767, 32767, 0, 1, 0, 0, 0, true},         // the sum wraps at 16 bits
      {150, 100, 150, 0, 0, 100, 150, false},      // above the maximum: cut back
      {10, 100, 90, 0x10000 - 5, 0, 5, 90, false}, // only the low 16 bits of the amount count
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << c.health << " amount " << c.amount << " mode " << c.mode);
    log.clear();
    mode = c.mode;
    vitals(c.health, c.max, c.high);
    psp_store_u16(PC + 1128, 77);
    psp_store_u8(PC + 5579, 0);
    psp_store_u8(PC + 906, 5);
    psp_store_u16(PC + 1060, 0xFFFF);
    psp_store_u32(PC + 1740, 0xFFFFFFFF);
    const u32 asked = calls(eb::object_half_table_test::address);
    reg(R_A0) = PC;
    reg(R_A1) = static_cast<u32>(c.amount);
    run(gt::partner_health_change::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(s16_at(PC + 740), c.health_after);
    EXPECT_EQ(s16_at(PC + 1052), c.high_after);
    EXPECT_EQ(s16_at(PC + 1054), c.max);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "mode 0x8c70000 0");
    if (c.zero_steps) {
      EXPECT_EQ(log, (std::vector<std::string>{"mode 0x8c70000 0", "tables 0x8c00000"}));
      EXPECT_EQ(psp_load_u8(PC + 906), 0u);  // the bonuses reset
      EXPECT_EQ(psp_load_u16(PC + 1060), 0u);  // the status word rebuilt
      EXPECT_EQ(calls(eb::object_half_table_test::address) - asked, 15u);
      EXPECT_EQ(psp_load_u32(PC + 1740), 0u);  // and the mask
      EXPECT_EQ(psp_load_u16(PC + 1128), 0u);
      EXPECT_EQ(psp_load_u8(PC + 5579), 1u);
    } else {
      EXPECT_EQ(log.size(), 1u);
      EXPECT_EQ(psp_load_u8(PC + 906), 5u);
      EXPECT_EQ(psp_load_u16(PC + 1060), 0xFFFFu);
      EXPECT_EQ(psp_load_u16(PC + 1128), 77u);
      EXPECT_EQ(psp_load_u8(PC + 5579), 0u);
    }
  }
}

// The zero steps see health and the timer already written.
TEST_F(PartnerVitalsTest, ZeroStepsSeeTheClearedHealth) {
  s32 seen_health = -1, seen_timer = -1;
  fake_fn(gt::pc_status_timers_clear::address, [&] {
    seen_health = s16_at(PC + 740);
    seen_timer = s16_at(PC + 1128);
  });
  vitals(20, 100, 20);
  psp_store_u16(PC + 1128, 5);
  reg(R_A0) = PC;
  reg(R_A1) = static_cast<u32>(-30);
  run(gt::partner_health_change::address);
  EXPECT_EQ(seen_health, 0);
  EXPECT_EQ(seen_timer, 0);
}

struct MaxCase {
  s32 max, base, health, high, amount;
  u32 keep;
  s32 max_after, base_after, health_after, high_after;
};

TEST_F(PartnerVitalsTest, MaxHealthChangeKeepsOneTo500) {
  const MaxCase cases[] = {
      {498, 498, 400, 400, 5, 0, 500, 500, 400, 400},
      {495, 495, 400, 400, 5, 0, 500, 500, 400, 400},
      {495, 495, 400, 400, 6, 0, 500, 500, 400, 400},
      {3, 3, 3, 3, -10, 0, 1, 1, 1, 1},
      {3, 3, 3, 3, -2, 0, 1, 1, 1, 1},
      {100, 80, 90, 95, -20, 0, 80, 60, 80, 80},     // health above the new maximum: both cut
      {100, 80, 80, 95, -20, 0, 80, 60, 80, 95},     // health at the new maximum: unchanged
      {100, 80, 90, 95, 20, 1, 120, 80, 90, 95},     // keep-base flag: the base stays
      {100, 80, 90, 95, 20, 0x100, 120, 100, 90, 95},  // only the flag's low byte counts
  };
  for (const MaxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << " amount " << c.amount << " keep " << c.keep);
    vitals(c.health, c.max, c.high);
    psp_store_u16(PC + 4418, static_cast<u32>(c.base));
    reg(R_A0) = PC;
    reg(R_A1) = static_cast<u32>(c.amount);
    reg(R_A2) = c.keep;
    run(gt::partner_max_health_change::address);
    EXPECT_EQ(s16_at(PC + 1054), c.max_after);
    EXPECT_EQ(s16_at(PC + 4418), c.base_after);
    EXPECT_EQ(s16_at(PC + 740), c.health_after);
    EXPECT_EQ(s16_at(PC + 1052), c.high_after);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
