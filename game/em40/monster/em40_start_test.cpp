// The overlay's start routines: the set-up and first action, the two fixed placements and their
// conditions, and the companion objects.
#include "game/em40/monster/em40_test_fixture.h"

#include <bit>

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/area_manager.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Runs the two start routines, the overlay's first entry and the companion routine, with
// em40_actor_setup and the progress-flag test faked. SetUp gives the actor a recognisable area,
// position and rotation, so that an actor left alone can be told from one that was placed. The
// area remapping is not faked: it reads the tables that sides() fills, through the area manager's
// zone set. For em40_start_a the play-data value, the flag and those tables decide the result; for
// em40_start_b the area number and the size variant do.
constexpr u32 AREA_MANAGER = 0x08C40000;
// Chooses the halfword of MAP_VARIANT_TABLE that sides() writes, at byte 2 * 5 = 10; the two must
// agree or the remapping would read another entry.
constexpr u32 ZONE_SET = 5;

class StartTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    noted(em::em40_actor_setup::address, "setup");
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], 343u);
      // Read at call time, so a test can change the answer between two runs.
      guest_regs.r[R_V0] = flag_result;
    });
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, ZONE_SET);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, -5.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x111);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x222);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x333);
  }
  // side 0 when the stage's entry is 0xFFFF; area 119 belongs to side `own`, its counterpart is
  // `other`.
  void sides(u32 stage_entry, u32 own, u32 other) {
    psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE_SET, stage_entry);
    // Both area tables hold halfwords indexed by area number, so area 119 is at byte 238.
    psp_store_u16(AREA_SIDE_TABLE + 2 * 119, own);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 119, other);
  }
  void expect_unplaced() {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 7u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4 * i), -5.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x222u);
  }
  // Zero means the flag is clear, which allows the placement unless a test says otherwise.
  u32 flag_result = 0;
};

TEST_F(StartTest, OutsideThePlacementStateOnlySetsUpAndStartsTheFirstAction) {
  // One below the value that em40_start_a compares with.
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10303);
  run(em::em40_start_a::address);
  EXPECT_EQ(log, (std::vector<Call>{{"setup", 0}, change(0, 1, 0)}));
  expect_unplaced();
  // The play data is tested first, so a mismatch must skip the flag test altogether.
  EXPECT_EQ(calls(game::eboot::progress_flag_test::address), 0);
}

TEST_F(StartTest, ProgressFlagSetKeepsThePlace) {
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10304);
  flag_result = 0xFFFFFF01;  // judged by the low byte
  run(em::em40_start_a::address);
  // Set-up and the action request still happen when the placement is refused.
  EXPECT_EQ(log.size(), 2u);
  expect_unplaced();
  flag_result = 0x100;  // low byte 0: the flag is clear
  sides(0xFFFF, 0, 120);
  run(em::em40_start_a::address);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 119u);
}

TEST_F(StartTest, PlacementPicksTheAreaOfTheStageSide) {
  struct Case {
    u32 stage_entry, own, other, area;
  };
  // The area is swapped only when its own side differs from the stage's and a counterpart exists.
  // With stage entry 3 (side 1) and area 119 on side 0, the result is 120; a counterpart of 0xFFFF
  // means there is none, and 119 stays.
  const Case CASES[] = {
      {0xFFFF, 0, 120, 119},   // side 0, area 119 on side 0
      {3, 0, 120, 120},        // side 1: its counterpart
      {3, 0, 0xFFFF, 119},     // side 1 without a counterpart
      {3, 1, 120, 119},        // side 1, area 119 on side 1
      {0xFFFF, 1, 121, 121},   // side 0, area 119 on side 1
  };
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10304);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stage_entry * 100 + c.own);
    sides(c.stage_entry, c.own, c.other);
    run(em::em40_start_a::address);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), c.area);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION), 0x461D0C00u);    // 10051.0
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION_Y), 0x44820000u);  // 1040.0
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION_Z), 0x46032C00u);  // 8395.0
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  }
}

TEST_F(StartTest, FirstEntryRunsTheStartRoutine) {
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10304);
  sides(3, 0, 120);
  // The entry has to run on into em40_start_a with a0 intact: the log matches that routine's, and
  // area 120 shows that the placement ran as well.
  run(em::psp_func_09D1A1C0::address);
  EXPECT_EQ(log, (std::vector<Call>{{"setup", 0}, change(0, 1, 0)}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 120u);
}

TEST_F(StartTest, SecondStartPlacesByTheSelectorInAreaNumberNine) {
  struct Case {
    u32 selector, yaw, x, z;
  };
  // Zero selects the first place and a non-zero selector the second; 7 is used so that a test for
  // exactly 1 would fail.
  const Case CASES[] = {
      {0, 35446, 0x463AB39A, 0x4678CF33},   // (11948.9, 15923.8)
      {7, 18529, 0x4569F333, 0x46325C00},   // (3743.2, 11415.0)
  };
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 9);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector);
    // Each case expects a single set-up entry, so entries from the case before must go.
    log.clear();
    psp_store_u16(ACTOR + GAME_ACTOR_SIZE_VARIANT, c.selector);
    run(em::em40_start_b::address);
    EXPECT_EQ(log, (std::vector<Call>{{"setup", 0}}));
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 90u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.yaw);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION), c.x);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION_Y), 0x447C8000u);  // 1010.0
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_POSITION_Z), c.z);
    // Unlike em40_start_a, this routine sets only the yaw and leaves pitch and roll as they were.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0x111u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0x333u);
  }
}

TEST_F(StartTest, SecondStartElsewhereOnlySetsUp) {
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 8);
  run(em::em40_start_b::address);
  EXPECT_EQ(log, (std::vector<Call>{{"setup", 0}}));
  expect_unplaced();
}

TEST_F(StartTest, CompanionsAreSpawnedOnTheActor) {
  // The log keeps only a1, so the zero expected in a2 has to be checked inside the fake.
  logged(gs::managed_object_spawn_class_a::address, "class_a", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
  logged(gs::spawn_class01_on_entity::address, "class01");
  run(em::em40_attach_objects::address);
  EXPECT_EQ(log, (std::vector<Call>{{"class_a", 34}, {"class01", 0}}));
}

}  // namespace
