/*
 * Drives two per-frame partner updates, the immunity flag and the poison exposure, through tables
 * of cases. A case writes the partner's fields into emulated memory at PC plus an offset, passes
 * PC in a0, runs the routine and compares the bytes it left. The call log is cleared before a run,
 * so its comparison also proves that a blocked case made no logged call. Output fields start from
 * values the routine would not write, which tells a stored 0 from an untouched byte.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

class PartnerExposureTest : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    logged(gs::spawn_class29_effect_request::address, "effect", {R_A0, R_A1, R_A2});
  }
};

struct ImmunityCase {
  u32 group, action, timer, posture, draw;
  s32 chance;
  u32 flag;
  bool drawn;
};

// Outside action 33, groups 2 to 4, a positive timer or posture 2 give flag 0 without a draw.
// Otherwise the draw modulo 100 must be below the chance: 124 gives 24, which passes 25, while 25
// itself fails. The draw 0x10000 + 24 counts as 24; taken whole, 65560 would give 60 and fail.
TEST_F(PartnerExposureTest, ImmunityFlagByActionOrRoll) {
  const ImmunityCase cases[] = {
      {2, 33, 5, 2, 0, 100, 1, false},  // action 33 in any group
      {0, 33, 0, 0, 0, 0, 1, false},
      {2, 5, 0, 0, 0, 100, 0, false},
      {3, 5, 0, 0, 0, 100, 0, false},
      {4, 5, 0, 0, 0, 100, 0, false},
      {0, 5, 1, 0, 0, 100, 0, false},
      {0, 5, 0, 2, 0, 100, 0, false},
      {0, 5, 0xFFFF, 1, 24, 25, 1, true},  // a negative timer does not block
      {0, 5, 0, 1, 25, 25, 0, true},
      {1, 5, 0, 0, 124, 25, 1, true},
      {5, 5, 0, 0, 0x10000 + 24, 25, 1, true},
      {0, 5, 0, 0, 0, 0, 0, true},
      {0, 5, 0, 0, 99, 100, 1, true},
      {0, 5, 0, 0, 0, -3, 0, true},
  };
  for (const ImmunityCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " action " << c.action << " timer " << c.timer
                                    << " posture " << c.posture << " draw " << c.draw << " chance " << c.chance);
    log.clear();
    draw = c.draw;
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.action);
    psp_store_u16(PC + 1128, c.timer);
    psp_store_u8(PC + 640, c.posture);
    // The byte is read back as signed: -3 is stored as 0xFD, and as 253 it would pass a draw of 0,
    // yet the case expects 0.
    psp_store_u8(PC + 4564, static_cast<u32>(c.chance));
    psp_store_u8(PC + 5064, 7);
    reg(R_A0) = PC;
    run(gt::partner_immunity_flag_update::address);
    EXPECT_EQ(psp_load_u8(PC + 5064), c.flag);
    EXPECT_EQ(log, c.drawn ? std::vector<std::string>{"random 0x8d00000 1"} : std::vector<std::string>{});
  }
}

struct ExposureCase {
  u32 group, posture, lock, clear, resist, poison;
  bool exposed;
  u32 poison_after;
  bool started;
};

// A counter below 10 is raised to 10 and a higher one stays, but the two timers start at 30 just
// when it was exactly 0: 9 becomes 10 with the timers unchanged.
TEST_F(PartnerExposureTest, PoisonExposure) {
  const ExposureCase cases[] = {
      {0, 0, 0, 1, 0, 0, true, 10, true},
      {0, 1, 0, 1, 0, 50, true, 50, false},
      {0, 3, 0, 1, 0, 9, true, 10, false},
      {2, 0, 0, 1, 0, 0xFFFF, true, 10, false},  // a negative counter is raised, the timers stay
      {0, 0, 0, 1, 0, 10, true, 10, false},
      {0, 0, 0, 1, 0xFFFFFFFD, 3, true, 10, false},
      {3, 0, 0, 1, 0, 0, false, 0, false},
      {4, 0, 0, 1, 0, 0, false, 0, false},
      {0, 2, 0, 1, 0, 0, false, 0, false},
      {0, 0, 30000, 1, 0, 0, false, 0, false},
      {0, 0, 1, 1, 0, 0, false, 0, false},
      {0, 0, 0, 0, 0, 0, false, 0, false},
      {0, 0, 0, 2, 0, 0, false, 0, false},
      {0, 0, 0, 1, 2, 0, false, 0, false},
  };
  for (const ExposureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " posture " << c.posture << " lock " << c.lock
                                    << " clear " << c.clear << " resist " << c.resist << " poison " << c.poison);
    log.clear();
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 640, c.posture);
    psp_store_u16(PC + 862, c.lock);
    psp_store_u8(PC + 481, c.clear);
    psp_store_u32(PC + 4580, c.resist);
    psp_store_u16(PC + 904, c.poison);
    // Different presets, 5 and 6, show for both timers separately that they were left alone.
    psp_store_u16(PC + 1106, 5);
    psp_store_u16(PC + 1108, 6);
    psp_store_u8(PC + 4427, 9);
    reg(R_A0) = PC;
    run(gt::partner_poison_exposure_update::address);
    EXPECT_EQ(psp_load_u8(PC + 4427), c.exposed ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(PC + 904), c.exposed ? c.poison_after : c.poison);
    EXPECT_EQ(psp_load_u16(PC + 1106), c.started ? 30u : 5u);
    EXPECT_EQ(psp_load_u16(PC + 1108), c.started ? 30u : 6u);
    EXPECT_EQ(log, c.exposed ? std::vector<std::string>{"effect 0x8c00000 1 1"} : std::vector<std::string>{});
  }
}

}  // namespace
