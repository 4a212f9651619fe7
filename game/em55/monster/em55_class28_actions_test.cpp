// The em55 class-28 releases: the spread pairs by the random row and the area, the extra object
// of area 14, the linked-area releases by mode, the counter of mode 0, the step timers and ends.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The monster, manager, work area and area manager are plain guest addresses, so a fake can tell
// from a register whether the action loaded the right pointer.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08D00000, WORK = 0x08D10000, AREAS = 0x08D20000;
// Log markers, kept apart from motion numbers, from object codes with 3 or 5 in the top byte, and
// from the 0xA0000000 codes of in-area releases.
enum : u32 { COUNTER = 0xC0000000u, REST = 0xD0000000u };

// The actions run for real while the functions they call are faked, and the fakes append to one
// log. A single comparison therefore checks which calls were made, with what arguments and in what
// order. The crossed and roll members are the inputs that the fakes hand back.
class Em55Class28ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
    // Offset 6 is 2 * 3, the halfword entry for zone set 3 stored just above.
    psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);  // F = 0
    fake_fn(gt::actor_set_motion::address, [this] { log.push_back(reg(R_A1)); });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      reg(R_V0) = crossed;
    });
    // The roll is returned unmasked, so the action itself has to reduce it to a row from 0 to 3.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = roll;
    });
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back(reg(R_A2) << 24 | reg(R_T0) << 8 | reg(R_T1) >> 8);
    });
    fake_fn(gt::spawn_task_object_28_in_area::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A3), 0x6000u);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back(0xA0000000u | reg(R_A2));
    });
    fake_fn(em::em55_event_counter_advance::address, [this] { log.push_back(COUNTER); });
    fake_fn(em::em55_return_to_rest::address, [this] { log.push_back(REST); });
  }
  // The mode goes in a1 for the area action; the spread action reads only a0.
  void run(u32 entry, u32 mode = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = mode;
    call(entry);
  }
  // Sets the layer flags to 1 for a motion in progress and to 0 for a finished one, which is what
  // the step ends wait for.
  void running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Enters step 2 directly on the release frame. The motion is left running, so the end test
  // returns before it counts and the log holds the releases alone.
  void release(u32 entry, u32 mode = 0) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    crossed = 1;
    running(true);
    run(entry, mode);
  }

  std::vector<u32> log;
  u32 crossed = 0, roll = 0;
};

// Packs an object the way the spawn fake does: obj(3, 0xF800, 0x8000) is 0x03F80080. The low byte
// of the yaw is dropped, so only its high byte is compared.
u32 obj(u32 variant, u32 angle, u32 yaw) { return variant << 24 | angle << 8 | yaw >> 8; }

TEST_F(Em55Class28ActionsTest, SpreadStepsAndTimers) {
  const u32 e = em::em55_class28_spread_action::address;
  run(e);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  // The start stored 300, so these 300 updates bring the timer to 0. Step 1 ends only below zero,
  // which takes one more update.
  for (u32 i = 0; i < 300; ++i) run(e);
  EXPECT_EQ(step(), 1u);
  run(e);  // the 301st
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  // The timer already stands at 1, but it is not counted while the motion runs, so step 2 holds.
  running(true);
  run(e);
  EXPECT_EQ(step(), 2u);
  running(false);
  run(e);
  EXPECT_EQ(step(), 3u);
  run(e);
  EXPECT_EQ(step(), 4u);
  // The frame test answered 0 throughout, so the log has the motions and the return to rest but no
  // objects.
  EXPECT_EQ(log, (std::vector<u32>{13, 14, 15, REST}));
}

TEST_F(Em55Class28ActionsTest, SpreadPairsByRowAndArea) {
  // The row is the roll's low two bits: 0x10 gives row 0 and 0xFFF1 gives row 1. Area 30 moves to
  // the second pair of the row, so roll 1 there gives 4 * 1 + 2 = 6, which is row 1, columns 2 and
  // 3. Area 14 puts its extra object before the usual pair.
  const struct {
    u32 area, roll;
    std::vector<u32> objects;
  } cases[] = {
      {3, 0x10, {obj(3, 0xFF00, 0x8000), obj(3, 0xF800, 0x8000)}},
      {3, 0xFFF1, {obj(3, 0xFF00, 0x7800), obj(3, 0xF800, 0x8800)}},
      {3, 2, {obj(3, 0xFF00, 0x7400), obj(3, 0xF800, 0x8C00)}},
      {3, 3, {obj(3, 0xFF00, 0x7C00), obj(3, 0xF800, 0x8400)}},
      {30, 0, {obj(3, 0xFF00, 0x8000), obj(3, 0xE800, 0x8000)}},
      {30, 1, {obj(3, 0xF800, 0x7800), obj(3, 0xF800, 0x8800)}},
      {30, 2, {obj(3, 0xF800, 0x7400), obj(3, 0xF800, 0x8C00)}},
      {30, 3, {obj(3, 0xFF00, 0x7C00), obj(3, 0xFF00, 0x8400)}},
      {14, 1, {obj(3, 0xF800, 0x8000), obj(3, 0xFF00, 0x7800), obj(3, 0xF800, 0x8800)}},
  };
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    roll = c.roll;
    release(em::em55_class28_spread_action::address);
    EXPECT_EQ(log, c.objects) << c.area << " " << c.roll;
    EXPECT_EQ(step(), 2u);
  }
  // A release and the end on one update, the release first.
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 3);
  // The step byte is still 2 and crossed still 1 from the last case, so one update with the motion
  // finished does both the release and the end.
  roll = 0;
  log.clear();
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  running(false);
  run(em::em55_class28_spread_action::address);
  EXPECT_EQ(log, (std::vector<u32>{obj(3, 0xFF00, 0x8000), obj(3, 0xF800, 0x8000), 15}));
}

TEST_F(Em55Class28ActionsTest, AreaActionTimersByMode) {
  const u32 e = em::em55_class28_area_action::address;
  // The updates column counts the runs that leave the action in step 1: the starting run plus one
  // for each timer count, so 390 gives 391 and 150 gives 151.
  const struct {
    u32 mode, updates;
  } cases[] = {{0, 391}, {1, 151}, {2, 151}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    // Seeded with 1 so that the 0 expected after the first run must have been written by the start
    // of the action.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
    run(e, c.mode);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    for (u32 i = 1; i < c.updates; ++i) run(e, c.mode);
    EXPECT_EQ(step(), 1u);
    run(e, c.mode);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);  // not the -1 the count reached
    running(false);
    // With the motion finished and the timer at 1, the first run moves to step 3 and the second to
    // step 4 with the return to rest.
    run(e, c.mode);
    run(e, c.mode);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(log, (std::vector<u32>{43, 44, 45, REST}));
  }
}

TEST_F(Em55Class28ActionsTest, AreaActionReleasesByMode) {
  const u32 e = em::em55_class28_area_action::address;
  // These entries make area 177 remap to 190, while 12 and 178 still map to themselves.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 177, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 177, 190);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  release(e, 0);  // in the linked area 12
  EXPECT_EQ(log, (std::vector<u32>{obj(3, 0xF800, 0x8000), COUNTER}));
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 40);
  release(e, 0);
  EXPECT_EQ(log, (std::vector<u32>{obj(5, 0xE800, 0x8000), 0xA0000000u | 12, COUNTER}));
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 190);
  release(e, 1);  // two objects even in the linked area
  EXPECT_EQ(log, (std::vector<u32>{obj(5, 0xE800, 0x8000), 0xA0000000u | 190}));
  // Mode 2 takes 178 from the list, which has no table entry here and so arrives unchanged.
  release(e, 2);
  EXPECT_EQ(log, (std::vector<u32>{obj(5, 0xE800, 0x8000), 0xA0000000u | 178}));
  // Mode 3 matches neither release branch, so the frame passes without a spawn or a counter call.
  release(e, 3);
  EXPECT_TRUE(log.empty());
  // Table B names another area for 12 and the monster stands there: only the variant-3 object.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 12, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 12, 55);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 55);
  release(e, 0);
  EXPECT_EQ(log, (std::vector<u32>{obj(3, 0xF800, 0x8000), COUNTER}));
  // With F = 1 a table-A entry of 1 keeps 12.
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  // The side and counterpart entries of 12 are still 1 and 55; only F has changed, so the monster
  // must stand in 12 again to match.
  release(e, 0);
  EXPECT_EQ(log, (std::vector<u32>{obj(3, 0xF800, 0x8000), COUNTER}));
}

}  // namespace
