// The area change actions: the every-update stores, motion 120 and the wait, the move onto the
// entry point chosen by base and side or onto the fallback point, and motion 121's hand-over.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/area_manager.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

constexpr u32 KIND = 17;
// Guest addresses of the chain the move follows: the kind's parameters point to SET, SET + 4 to
// TABLE, the faked lookup returns RECORD, and RECORD + 4 points to POINTS. AREAS stands apart as
// the area manager.
constexpr u32 SET = 0x08C60000, TABLE = 0x08C61000, RECORD = 0x08C62000, POINTS = 0x08C63000, AREAS = 0x08C64000;

// Supplies a full set of area data for one kind, so that a test can run the move and tell from the
// monster's position which point was taken.
class AreaActionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_set_motion::address, "motion");
    logged(eb::actor_flags_set::address, "flags");
    logged(gt::area_table_lookup::address, "lookup", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], TABLE);
      // Kept for the test to compare, since the area is passed in a2 and the log entry does not
      // show it.
      looked_up = guest_regs.r[R_A2];
      guest_regs.r[R_V0] = found;
    });
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, SET);
    psp_store_u32(SET + 4, TABLE);
    psp_store_u32(RECORD + 4, POINTS);
    // Each coordinate names its point: point 4 is (400, 401, 402). Eight points cover the largest
    // index the handler can form, base 5 plus side 1.
    for (u32 i = 0; i < 8; ++i) {
      for (u32 c = 0; c < 3; ++c) psp_store_float(POINTS + 12 * i + 4 * c, 100.0f * i + c);
    }
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u16(AREAS + AREA_MANAGER_AREA_NUMBER, 2);
    // The fallback point of area number 2, (-7, -8, -9). The negative values cannot be mistaken
    // for an entry point.
    for (u32 c = 0; c < 3; ++c) psp_store_float(START_PLACEMENTS + 16 * 2 + 4 * c, -7.0f - c);
    // Yaw and the fourth position word start with recognisable values, because the entry point
    // path and the fallback path each overwrite just one of them.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
    psp_store_u32(MONSTER + GAME_ACTOR_POSITION + 12, 0x5555);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 11);
  }
  // Checks the six stores and then spoils them with 0xEE, so the next call passes only if another
  // update has written them again.
  void expect_every_update_stores() {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
    for (u32 f : {GAME_ACTOR_SLOPE_HOLD, GAME_ACTOR_ENTRY_REFUSED, GAME_ACTOR_GAUGE_EVENT, GAME_ACTOR_FRAME_MARK,
                  GAME_ACTOR_AREA_POINT_BLOCK, GAME_ACTOR_HIT_LOCKOUT}) {
      psp_store_u8(MONSTER + f, 0xEE);
    }
  }
  f32 pos(u32 c) { return psp_load_float(MONSTER + GAME_ACTOR_POSITION + 4 * c); }
  // Runs only the move: step 2 with a timer of 1 counts down to 0 in a single update. The two
  // guard words must survive, which shows that each position copy stops after four words.
  void move_to(u16 area) {
    psp_store_u32(MONSTER + GAME_ACTOR_SIZE, 0x5A5A5A5A);        // the words after the two copies
    psp_store_u32(MONSTER + GAME_ACTOR_STORED_POINT, 0x6B6B6B6B);
    psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, area);
    set_step(2);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    run(em::em17_action_change_area::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SIZE), 0x5A5A5A5Au);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STORED_POINT), 0x6B6B6B6Bu);
  }
  u32 found = RECORD, looked_up = 0;
};

TEST_F(AreaActionTest, ChangeAreaWaitsSixtyUpdatesAfterMotion120) {
  const u32 F = em::em17_action_change_area::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(F);
  expect_every_update_stores();
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 120}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  log.clear();
  running(true);
  run(F);
  expect_every_update_stores();
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"flags", 0x20000}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 60u);
  log.clear();
  // Set only now, since the destination is read when the wait ends and not when the action starts.
  psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, 30);
  // The update that set the timer to 60 did not count. These 59 take it down to 1 without a move;
  // the hold is zeroed each time to show that every waiting update stores it.
  for (u32 i = 1; i < 60; ++i) {
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    run(F);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 2u);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 11u);
  psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
  run(F);  // the 60th
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 2u);
  expect_every_update_stores();
  // The area lookup is logged in this update too, so only the change requests are compared.
  EXPECT_EQ(changes(), (Strings{"change 0,38/1"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PREVIOUS_AREA), 11u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 30u);
  EXPECT_EQ(step(), 2u);
  log.clear();
  // The timer goes from 0 to -1, which still counts as run out. The area is already 30 by now, so
  // the repeated move copies 30 over the previous area 11.
  run(F);  // the request did not change the action: the whole move again
  EXPECT_EQ(changes(), (Strings{"change 0,38/1"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PREVIOUS_AREA), 30u);
}

TEST_F(AreaActionTest, EntryPointByBaseAndSide) {
  struct Case { u16 area; u16 side; u16 seed; u32 point; };
  // The point is base plus side. Area 162 has base 3: side 2 gives 4, side 1 gives 3 whatever the
  // seed, and another side takes the seed's low bit, so seed 1 gives 4 and seed 2 gives 3. Side
  // 0xFFFF is -1 and also uses the seed: 168 has base 1, seed 3 adds 1, point 2. Area 12 is not in
  // the base list and starts from 0.
  const Case cases[] = {
      {162, 2, 0, 4}, {162, 1, 1, 3}, {162, 0, 1, 4}, {162, 0, 2, 3}, {165, 2, 0, 1}, {167, 1, 0, 5},
      {168, 0xFFFF, 3, 2}, {238, 1, 0, 0}, {239, 2, 0, 5}, {240, 1, 0, 3}, {244, 1, 0, 4}, {12, 2, 0, 1},
      {0xFFFF, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " side " << c.side << " seed " << c.seed);
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, c.side);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    move_to(c.area);
    // The lookup gets the area sign-extended, so 0xFFFF arrives as 0xFFFFFFFF.
    EXPECT_EQ(looked_up, kit::sext16(c.area));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(pos(k), 100.0f * c.point + k);
    // An entry point has three coordinates. The handler sets the fourth word to 0 itself and
    // leaves the yaw alone.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION + 12), 0.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x4321u);
    for (u32 w = 0; w < 4; ++w) {
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FRAME_START + 4 * w), psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 4 * w));
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 4 * w), psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 4 * w));
    }
  }
}

TEST_F(AreaActionTest, BaseFollowsTheTranslatedArea) {
  psp_store_u16(AREA_SIDE_TABLE + 2 * 50, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 50, 167);  // 50 counts as 167: base 5
  psp_store_u16(AREA_SIDE_TABLE + 2 * 162, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 162, 0xFFFF);  // 162 stays: base 3
  // Side 1 adds nothing, so the x coordinate divided by 100 is the base itself.
  psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, 1);
  move_to(50);
  EXPECT_EQ(pos(0), 500.0f);
  move_to(162);
  EXPECT_EQ(pos(0), 300.0f);
}

TEST_F(AreaActionTest, NoPointsTakeTheFallbackPointAndYawZero) {
  // Both ways of having no points: the lookup finds no record, or it finds one whose pointer is
  // null.
  for (u32 record : {0u, RECORD}) {
    SCOPED_TRACE(record);
    found = record;
    psp_store_u32(RECORD + 4, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
    // The fallback is picked by the area manager's number 2, not by the monster's new area 162.
    move_to(162);
    EXPECT_EQ(pos(0), -7.0f);
    EXPECT_EQ(pos(1), -8.0f);
    EXPECT_EQ(pos(2), -9.0f);
    // The fallback writes only three words, so the old fourth word stays and is copied on with the
    // rest.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 12), 0x5555u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4), -8.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FRAME_START + 12), 0x5555u);
  }
}

TEST_F(AreaActionTest, Motion121HandsOverWhileControlled) {
  const u32 F = em::em17_action_motion121_to_0_26::address;
  run(F);
  expect_every_update_stores();
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 121}}));
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  // The first request comes as soon as the motion has ended, without a test for control; only the
  // repeats in step 2 depend on it.
  EXPECT_EQ(changes(), (Strings{"change 0,26/4"}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  run(F);
  expect_every_update_stores();
  EXPECT_TRUE(log.empty());
  // From here each update asks again, so two runs give two requests.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(F);
  run(F);
  EXPECT_EQ(changes(), (Strings{"change 0,26/4", "change 0,26/4"}));
  // Control is still set, so the missing request is due to the step; the six stores go on
  // regardless.
  set_step(3);
  log.clear();
  run(F);
  expect_every_update_stores();
  EXPECT_TRUE(log.empty());
}

}  // namespace
