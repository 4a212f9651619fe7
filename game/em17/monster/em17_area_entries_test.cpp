// The actions by the player's area: the placement's records check and its three branches, and the
// entry's hop in area 22, placement in area 9 and hand-over elsewhere.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <bit>

#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// The tests put a monster and the player's area into guest memory, run one of the two area actions
// by its address, and compare the logged calls and the written fields with what that area calls
// for. SetUp swaps the callees for fakes whose answers come from allowed, reached and curve_end,
// so a test picks a branch by setting these before the run. Memory persists between the runs of
// one test: a later run starts from the step, height and table entries the earlier ones left
// unless the test writes them anew. The log is cleared between runs for the same reason.
constexpr u32 RECORDS = 0x08C70000, CAMERA = 0x08C71000, AREAS = 0x08C72000;

class AreaEntryTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(PLAY_STATE_PTR, RECORDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    // 0xFFFF means untranslated, so an area number stands for itself. Another value left here
    // would be taken as the area's id and send the action down the wrong branch.
    for (u32 n = 0; n < 64; ++n) psp_store_u16(MAP_VARIANT_TABLE + 2 * n, 0xFFFF);
    logged(gt::actor_set_motion::address, "motion");
    logged(gt::actor_set_motion_from_kind_table::address, "kindmotion");
    // The log entry keeps one argument (log[2].arg below), so the other two are checked at the
    // moment of the call.
    logged(gs::spawn_class14_at_entity_point::address, "effect", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
    });
    // Logged by hand so that the order against the later calls shows. An answer of 0 makes the
    // placement store mode 2 and leave before it looks at the area.
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RECORDS);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"records", 0});
      guest_regs.r[R_V0] = allowed;
    });
    logged(em::em17_move_curves_start::address, "curves");
    // The answer lands in v0, of which the action tests the low byte for not zero.
    logged(em::em17_move_curves_step::address, "curvestep", [this] { guest_regs.r[R_V0] = curve_end; });
    logged(em::em17_end_action::address, "ground");
    // Deliberately not logged: an update that only waits for the frame then leaves the log empty.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      guest_regs.r[R_V0] = reached;
    });
    // The height is taken during the call because the floor tail runs afterwards and also lifts a
    // monster from below the floor. The final height alone could not show that the landing set it
    // first.
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      log.push_back({"camera", guest_regs.r[R_A1]});
      camera_y = psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y);
    });
    // A value no area branch writes, so a test can tell whether the area id was replaced.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  }
  // The number goes into the game state and the id into that number's table entry. player_in(40,
  // 22) thus counts as area 22, while player_in(22) restores the untranslated entry.
  void player_in(u32 number, u16 id = 0xFFFF) {
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, number);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * number, id);
  }
  void expect_at(f32 x, f32 y, f32 z, u32 yaw) {
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), x);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), y);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), z);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), yaw);
  }
  u32 allowed = 1, curve_end = 0, reached = 0;
  f32 camera_y = 0.0f;  // the height the camera event saw
};

// A refusal leaves the step at 0, so the next update asks again. Any other step returns before the
// records are asked, even when they would allow the placement.
TEST_F(AreaEntryTest, PlacementWaitsForTheRecords) {
  allowed = 0;
  player_in(22);
  run(em::em17_action_place_by_area::address);
  EXPECT_EQ(whats(), (Strings{"records"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  EXPECT_EQ(step(), 0u);
  log.clear();
  set_step(1);
  allowed = 1;
  run(em::em17_action_place_by_area::address);
  EXPECT_TRUE(log.empty());  // not even the check
}

TEST_F(AreaEntryTest, PlacementByArea) {
  player_in(22);  // untranslated: its own id
  run(em::em17_action_place_by_area::address);
  EXPECT_EQ(whats(), (Strings{"records", "kindmotion", "effect", "change 7,0"}));
  EXPECT_EQ(log[1].arg, 18u);
  EXPECT_EQ(log[2].arg, 1u);
  expect_at(6270.0f, 300.0f, 5398.0f, 8192);
  log.clear();
  // The placement does not write the step itself, so the monster is still at step 0 and can be
  // placed again without a reset.
  player_in(40, 22);  // area number 40 translated to id 22
  run(em::em17_action_place_by_area::address);
  EXPECT_EQ(changes(), (Strings{"change 7,0/0"}));
  // Area 9: the id 90 as the map's variant names it, and the spot by the entry side.
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 2);
  // The remap reads entry 2, picked by the zone set, while the player's area reads entry 9 of the
  // same table, so the two do not disturb each other. With 90 on side 0 and the map at variant 1,
  // the counterpart 91 is stored.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 2, 0x0007);  // variant 1
  psp_store_u16(AREA_SIDE_TABLE + 2 * 90, 0);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 90, 91);
  // Only side 1 takes the first spot. 0xFFFF is sign-extended to -1 and falls to the other one,
  // like 2. The x values are bit patterns, so the comparison is exact.
  const struct { u16 side; u32 yaw; u32 x; } spots[] = {{1, 35446, 0x463AB39A}, {2, 55869, 0x467936CD}, {0xFFFF, 55869, 0x467936CD}};
  player_in(9);
  for (const auto& s : spots) {
    SCOPED_TRACE(s.side);
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, s.side);
    run(em::em17_action_place_by_area::address);
    EXPECT_EQ(changes(), (Strings{"change 0,1/0"}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 91u);
    EXPECT_EQ(std::bit_cast<u32>(psp_load_float(MONSTER + GAME_ACTOR_POSITION)), s.x);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 1010.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), s.yaw);
  }
  psp_store_u16(AREA_SIDE_TABLE + 2 * 90, 1);  // 90 belongs to variant 1: kept
  run(em::em17_action_place_by_area::address);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 90u);
}

TEST_F(AreaEntryTest, PlacementElsewhereTakesTheAreaHeight) {
  player_in(5);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  // The height is indexed by the monster's own area, 12, and not by the player's, 5. Only y may
  // change, hence the marked x and z.
  psp_store_float(AREA_HEIGHTS + 4 * 12, 432.5f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
  run(em::em17_action_place_by_area::address);
  EXPECT_EQ(changes(), (Strings{"change 2,1/0"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 432.5f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 3.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
}

// Both bytes are set to 2 ahead of the area branches, so they hold even when the action hands over
// at once.
TEST_F(AreaEntryTest, EntryOutsideArea22) {
  player_in(5);
  run(em::em17_action_enter_by_area::address);
  EXPECT_EQ(changes(), (Strings{"change 2,1/0"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  log.clear();
  player_in(9);
  psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, 1);
  run(em::em17_action_enter_by_area::address);
  EXPECT_EQ(changes(), (Strings{"change 0,1/0"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 35446u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 12u);  // not written
}

// One monster is taken through steps 0 to 3 by repeated runs, so the order of the blocks matters.
TEST_F(AreaEntryTest, HopInArea22) {
  const u32 F = em::em17_action_enter_by_area::address;
  player_in(22);
  // All low bits are set to show that step 0 clears just the one of value 2: 0xFF becomes 0xFD.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, 1);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 18}, {"curves", 3}}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  log.clear();
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -5.0f);
  run(F);  // before frame 90: no curves, only the floor tail
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  reached = 1;
  // 2 rather than 1, as any value with a nonzero low byte counts as an ended curve. Landing also
  // needs the height at or below the ground: 4 is above 0, so step 1 goes on.
  curve_end = 2;
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 4.0f);
  run(F);  // a curve has ended above the floor
  EXPECT_EQ(whats(), (Strings{"curvestep"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  log.clear();
  // Exactly on the floor is the boundary case, and it lands.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  run(F);
  // The action passes the curve step nothing but the monster, so its logged argument carries no
  // meaning and is compared with itself.
  EXPECT_EQ(log, (std::vector<Call>{{"curvestep", log[0].arg}, {"motion", 19}, {"camera", 2}}));
  // Below the floor: set down on it before the camera event.
  log.clear();
  // The landing before moved on to step 2, so the step is put back to land a second time.
  set_step(1);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 1.5f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -2.0f);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"curvestep", log[0].arg}, {"motion", 19}, {"camera", 2}}));
  EXPECT_EQ(camera_y, 1.5f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  log.clear();
  // With the motion over, step 2 finishes the entry. The lockout was set to 2 at the head of this
  // same update, so the 0 below proves that the clearing comes after it.
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), 150u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 0u);
  EXPECT_EQ(step(), 3u);
  log.clear();
  // The area is read anew on each update and tested before the step, so a hop under way is dropped
  // with no further curve step.
  player_in(5);  // the player left area 22 during the hop
  set_step(1);
  run(F);
  EXPECT_EQ(changes(), (Strings{"change 2,1/0"}));
  EXPECT_EQ(whats().size(), 1u);
}

}  // namespace
