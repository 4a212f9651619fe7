// The em14 monster's slot entries and initialisation: the default start, the fields set up,
// and the entry that starts action 2/1 at once.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;

using monster_test::MONSTER;
// Runs em14_init and its neighbouring entries against fakes that write their calls into one log,
// so a test can check both the field values and the sequence of calls. SetUp installs the fakes
// and the game state; a test then seeds the monster's fields, puts the monster in a0 and makes the
// call. The bit fake also updates the halfword that holds the bits, and the motion fake keeps the
// yaw it saw.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
// The play-data halfword in here chooses the start: zero gives the default position and yaw, and
// anything else leaves them alone.
constexpr u32 GAME_STATE = 0x08CB0000;

class Em14MonsterInitTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Stands for the virtual change-action routine. em14_init_enter_action_2_1 finds it through
    // the monster's vtable, so it is faked at an address of its own.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("change " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + " mode " +
                      std::to_string(reg(R_A3)));
    });
    // Sets the bit as well as logging it, so the three calls must add up: 0x8001 with bits 3, 4
    // and 8 becomes 0x8119.
    fake_fn(gt::actor_set_bit_1394::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("bit " + std::to_string(reg(R_A1)));
      psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING,
                    psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING) | (1u << reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The yaw and the position are placed before the motion starts.
      motion_yaw = psp_load_u32(MONSTER + GAME_ACTOR_YAW);
      order.push_back("motion");
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);  // set before the hit points
      reg(R_V0) = hp;
      order.push_back("hp");
    });
  }

  std::vector<std::string> order;
  u32 hp = 0x12345;  // only the low 16 bits are kept
  u32 motion_yaw = 0;
};

// Fields that initialisation clears start out non-zero here, so a missing store shows. The latch
// and the action pair get values that must still be there at the end.
TEST_F(Em14MonsterInitTest, InitSetsUpTheMonsterInOrder) {
  psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_MARKER, 7);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 30);
  psp_store_u16(MONSTER + EM14_MONSTER_COUNTDOWN, 9);
  psp_store_u32(MONSTER + EM14_MONSTER_WORD_1964, 5);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP_LATCH, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 9);
  reg(R_A0) = MONSTER;
  call(em::em14_init::address);
  EXPECT_EQ(order, (std::vector<std::string>{"bit 3", "bit 4", "bit 8", "motion", "hp"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING), 0x8119u);
  EXPECT_EQ(motion_yaw, 0x8000u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_COUNTDOWN), 0u);
  // 0x12345 is cut to 0x2345, and the current and the maximum hit points get the same value.
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_TURN_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_2016), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_2020), 512u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_2024), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_1968), 0x2000u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_1964), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_DEPTH), 1000.0f);
  // The latch and the action pair are not initialisation's.
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SET), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER), 9u);
}

// x is slot * 1500 + 5000: slot 3 gives 9500 and slot 255 gives 387500. A signed read of 255 would
// be -1 and give 3500.
TEST_F(Em14MonsterInitTest, DefaultStartIsSpacedByTheUnsignedSlotIndex) {
  const struct {
    u32 slot;
    f32 x;
  } cases[] = {{0, 5000.0f}, {3, 9500.0f}, {255, 387500.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    psp_store_u8(MONSTER + GAME_ACTOR_SLOT_INDEX, c.slot);
    // A height other than zero, so that the store of zero is seen.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 77.0f);
    reg(R_A0) = MONSTER;
    call(em::em14_init::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x8000u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), c.x);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 9000.0f);
  }
}

TEST_F(Em14MonsterInitTest, PlayDataInPlaceKeepsPositionAndYaw) {
  // Only the high byte of the halfword is set, so a test of its low byte alone would take the
  // default start.
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0x100);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 2.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
  reg(R_A0) = MONSTER;
  call(em::em14_init::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 2.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 3.0f);
  // Skipping the default start skips nothing else; the fields after it are still set.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
}

// The variant is compared with 1 as a signed byte; 0xFF becomes -1 and, like 0 and 2, leaves the 9
// in place.
TEST_F(Em14MonsterInitTest, OnlyStageVariantOneMarksByte1458) {
  const struct {
    u32 variant, expect;
  } cases[] = {{1, 1}, {0, 9}, {2, 9}, {0xFF, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(MONSTER + GAME_ACTOR_STAGE_VARIANT, c.variant);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, 9);
    reg(R_A0) = MONSTER;
    call(em::em14_init::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_BYTE_1458), c.expect);
  }
}

// The action change has to come last, after em14_init has filled in the fields; its log line shows
// set 2, number 1 and mode 0.
TEST_F(Em14MonsterInitTest, EnterAction21InitsThenChangesInModeZero) {
  reg(R_A0) = MONSTER;
  call(em::em14_init_enter_action_2_1::address);
  EXPECT_EQ(order, (std::vector<std::string>{"bit 3", "bit 4", "bit 8", "motion", "hp", "change 2/1 mode 0"}));
}

// The entry at 0x09d1a3b0 jumps to em14_init with the caller's return address, so no action change
// is logged.
TEST_F(Em14MonsterInitTest, SecondInitEntryIsInit) {
  reg(R_A0) = MONSTER;
  call(em::psp_func_09D1A3B0::address);
  EXPECT_EQ(order, (std::vector<std::string>{"bit 3", "bit 4", "bit 8", "motion", "hp"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_DEPTH), 1000.0f);
}

TEST_F(Em14MonsterInitTest, ClearRampLatchTouchesOnlyTheLatch) {
  // Sixteen bytes are filled with 0xA5 and checked one by one, so a store wider than a byte would
  // show next to the latch.
  for (u32 a = MONSTER + 2032; a < MONSTER + 2048; a += 4) psp_store_u32(a, 0xA5A5A5A5);
  reg(R_A0) = MONSTER;
  call(em::em14_clear_ramp_latch::address);
  for (u32 a = MONSTER + 2032; a < MONSTER + 2048; ++a) {
    EXPECT_EQ(psp_load_u8(a), a == MONSTER + EM14_MONSTER_RAMP_LATCH ? 0u : 0xA5u) << a - MONSTER;
  }
}

}  // namespace
