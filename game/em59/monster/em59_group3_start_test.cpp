// The em59 group-3 action start: the table dispatch by the low 16 bits, the height choice's
// conditions (local control, network mode, a player target with a slot), its 50-unit line, the
// emptied slot, and the commit.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, WORK = 0x08C10000;
// The addresses of two inner entries of the start, used below as table words, so the handler's
// computed jump lands inside its own body.
constexpr u32 CHOICE = em::em59_group3_height_choice::address, COMMIT_SAVED = em::em59_group3_commit_saved_actor::address;

// Runs the real start and choice against a fake position scan and a fake commit. The tests set the
// player's height, the slot's occupancy and the mode in members, and start() hands back the code
// that reached the commit.
class Em59Group3StartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
      EXPECT_EQ(reg(R_A3), 0u);
      ++scans;
      // The code asked for is kept in the frame's word +28 across the scan.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), asked);
      // With v0 = 0 the fake returns before it writes the point, so the handler has no position to
      // compare and must reload the saved code.
      reg(R_V0) = occupied;
      if (occupied == 0) return;
      psp_store_float(reg(R_A2), 1.0f);
      psp_store_float(reg(R_A2) + 4, player_y);
      psp_store_float(reg(R_A2) + 8, 3.0f);
    });
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), mode);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      committed = reg(R_A2);
    });
    // Nine words, as many as the handler's bound lets through. Codes 3 and 8 reach the height
    // choice; the others go directly to the commit.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(EM59_GROUP3_CODE_TABLE + 4 * i, i == 3 || i == 8 ? CHOICE : COMMIT_SAVED);
    // Puts the line between low and high at 200 + 50 = 250.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 200.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
  }
  u32 start(u32 code) {
    committed = 0xFFFF;
    // Any value but 1.0 serves: the fake commit expects 1.0, which proves that the handler stored
    // the speed before it committed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = code;
    reg(R_A2) = mode;
    asked = code;
    call(em::em59_group3_action_start::address);
    return committed;
  }
  f32 player_y = 0.0f;
  u32 occupied = 1, mode = 1, scans = 0, committed = 0, asked = 0;
};

TEST_F(Em59Group3StartTest, HeightChoiceBySeat) {
  struct Case {
    f32 y;
    u32 code;
  };
  // 250.0 lies on the line and still counts as low. A NaN height fails the <= comparison, so it
  // falls to code 5.
  const Case CASES[] = {{250.0f, 1}, {250.01f, 5}, {100.0f, 1}, {-5000.0f, 1}, {400.0f, 5}, {NAN, 5}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    player_y = c.y;
    EXPECT_EQ(start(3), c.code);
    EXPECT_EQ(start(0x10008), c.code);  // low half 8: the choice; the code replaced whatever it was
  }
  // The slot emptied: no position, the code asked for.
  occupied = 0;
  // The line drops to about -1e9, so comparing any leftover height in the frame would give 5.
  // Getting 0x10008 back also shows that the saved word keeps its high half.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1.0e9f);
  EXPECT_EQ(start(0x10008), 0x10008u);
}

TEST_F(Em59Group3StartTest, NoChoiceWithoutControlOrAPlayerTarget) {
  player_y = 9999.0f;  // would choose 5
  struct Case {
    u32 controlled, network, mode, kind, detail, slot, want;
  };
  // Each row that wants 3 breaks one condition, and the code asked for passes unchanged. Mode
  // 0x100 counts as zero because the handler tests only the low byte. Mode 0 blocks the choice
  // only while network bit 0 is set, so the last row, with flags 2, still chooses.
  const Case CASES[] = {
      {0, 0, 1, 1, 0, 2, 3},   {1, 1, 0, 1, 0, 2, 3},     {1, 1, 0x100, 1, 0, 2, 3}, {1, 1, 1, 1, 0, 2, 5}, {1, 0, 0, 1, 0, 2, 5},
      {1, 0, 1, 2, 0, 2, 3},   {1, 0, 1, 0, 0, 2, 3},     {1, 0, 1, 1, 1, 2, 3},     {1, 0, 1, 1, 0, 255, 3}, {1, 2, 0, 1, 0, 2, 5},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    const u32 before = scans;
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network);
    mode = c.mode;
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, c.detail);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, c.slot);
    EXPECT_EQ(start(3), c.want);
    EXPECT_EQ(scans - before, c.want == 5 ? 1u : 0u);
  }
}

TEST_F(Em59Group3StartTest, OtherCodesGoStraightToTheCommit) {
  player_y = 9999.0f;
  // 0, 1 and 7 go through the table, while 9, 10 and 0xFFFF fail the bound and skip it. 0x20003
  // has the low half 3, so it is dispatched as code 3 and its whole word is replaced by 5.
  for (const u32 code : {0u, 1u, 7u, 9u, 10u, 0xFFFFu, 0x20003u}) {
    SCOPED_TRACE(code);
    const u32 before = scans;
    const bool choice = (code & 0xFFFF) == 3;
    EXPECT_EQ(start(code), choice ? 5u : code);
    EXPECT_EQ(scans - before, choice ? 1u : 0u);
  }
}

}  // namespace
