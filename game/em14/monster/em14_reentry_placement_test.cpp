// The em14 re-entry placement: the wait while the record says no, the entry points of areas 22
// and 9 with their new area numbers, and the height of the area kept otherwise.
#include "game/em14/monster/em14_handler_test_fixture.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace eb = game::eboot;

// Drives the re-entry placement handler against guest memory and checks the monster fields it
// leaves behind. SetUp fakes the readiness query and gives the area tables neutral contents. Each
// test then picks an area through the game state byte and the variant table, answers the query,
// runs the handler and reads back position, yaw, mode and area. The step has to be 0 for a
// placement, so tests that run the handler again reset it first.
constexpr u32 STATUS = 0x08C70000, AREA_MANAGER = 0x08C80000;

class Em14ReentryPlacementTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, STATUS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // The query must receive the record found through PLAY_STATE_PTR and the monster. Its log
    // entry shows whether a run asked at all.
    logged(eb::record_mode46_value::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), STATUS);
      EXPECT_EQ(r(R_A1), MONSTER);
      s << "ready?";
    }, false);
    // 0xFFFF means no entry, so each area counts as itself until a test writes its slot.
    for (u32 i = 0; i < 128; ++i) psp_store_u16(MAP_VARIANT_TABLE + 2 * i, 0xFFFF);
    psp_store_u16(PLACEMENT_AREA_FLAG_22, 0);
    psp_store_u16(PLACEMENT_AREA_FLAG_9, 1);
    psp_store_u16(PLACEMENT_ALT_AREA_22, 61);
    psp_store_u16(PLACEMENT_ALT_AREA_9, 62);
    // Zone 40 is none of the areas under test, so its table slot can switch the variant between 0
    // and 1 without redirecting the area.
    psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, 40);
  }
  static void area_number(u32 b) { psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, b); }
  static f32 at(u32 field) { return psp_load_float(MONSTER + field); }
};

TEST_F(Em14ReentryPlacementTest, WaitsWhileTheRecordSaysNo) {
  const u32 f = em::em14_reentry_placement::address;
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  EXPECT_EQ(run(f), Log{"ready?"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  set_step(1);
  // Mode 1 is written again so that a second change to 2 would show. At step 1 the handler neither
  // asks the query nor touches the mode, even with the answer now yes.
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  answers["ready?"] = 1;
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 1u);
}

TEST_F(Em14ReentryPlacementTest, EntryPointsOfAreas22And9) {
  const u32 f = em::em14_reentry_placement::address;
  answers["ready?"] = 1;
  // Each area has four entry points, and the rows fit a choice by the seed's low two bits: 7 gives
  // the fourth point, and 4 gives the same point as 0. Bytes 50 and 51 reach the points of 22 and
  // 9 through their table entries.
  const struct {
    u32 byte, variant, seed;
    f32 x, z;
    u32 yaw;
  } cases[] = {
      {22, 0xFFFF, 0, 10887.1f, 11446.7f, 0x91D3}, {22, 0xFFFF, 1, 9829.4f, 8721.6f, 0x1B78},
      {22, 0xFFFF, 2, 8540.6f, 10211.4f, 0x73BF},  {22, 0xFFFF, 7, 9405.6f, 10075.2f, 0x7556},
      {9, 0xFFFF, 4, 8906.7f, 10742.6f, 0x5BB5},   {9, 0xFFFF, 1, 9543.8f, 8015.6f, 0x24FB},
      {9, 0xFFFF, 2, 12451.3f, 8123.4f, 0xCB61},   {9, 0xFFFF, 3, 12719.6f, 9693.3f, 0xCFA3},
      {50, 22, 0, 10887.1f, 11446.7f, 0x91D3},     {51, 9, 0, 8906.7f, 10742.6f, 0x5BB5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte * 100 + c.seed);
    set_step(0);
    area_number(c.byte);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.byte, c.variant);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    // Cleared so that the 4 expected below must come from this run and not from the previous case.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run(f), (Log{"ready?", "request 2/2 0"}));
    EXPECT_EQ(fl(GAME_ACTOR_POSITION), c.x);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), c.z);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);
    EXPECT_EQ(ground(), 4u);
    // Puts the slot back to no entry, so a redirect lasts for one case only.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.byte, 0xFFFF);
  }
}

TEST_F(Em14ReentryPlacementTest, NewAreaNumbers) {
  const u32 f = em::em14_reentry_placement::address;
  answers["ready?"] = 1;
  // The variant is 0 when zone 40's entry is 0xFFFF and 1 otherwise. A variant equal to the area's
  // flag gives the fallback, 82 or 90; a different one gives the alternative, unless that is
  // 0xFFFF.
  const struct {
    u32 a, zone_variant, alt, area;
  } cases[] = {
      {22, 0xFFFF, 61, 82},  // no variant (0) equals the flag 0: the fallback
      {22, 3, 61, 61},       // a variant (1) differs: the alternative
      {22, 3, 0xFFFF, 82},   // no alternative: the fallback
      {9, 3, 62, 90},        // a variant (1) equals the flag 1
      {9, 0xFFFF, 62, 62},
      {9, 0xFFFF, 0xFFFF, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a * 1000 + c.alt);
    set_step(0);
    area_number(c.a);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, c.zone_variant);
    psp_store_u16(c.a == 22 ? PLACEMENT_ALT_AREA_22 : PLACEMENT_ALT_AREA_9, c.alt);
    run(f);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), c.area);
  }
}

TEST_F(Em14ReentryPlacementTest, OtherAreasKeepTheirPlaceAtTheAreaHeight) {
  const u32 f = em::em14_reentry_placement::address;
  answers["ready?"] = 1;
  area_number(23);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 5);
  // The height is looked up by the monster's own area, 5, and not by the current area number, 23.
  psp_store_float(AREA_HEIGHTS + 4 * 5, 321.5f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 7.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 8.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  EXPECT_EQ(run(f), (Log{"ready?", "request 2/12 0"}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 321.5f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 7.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 8.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 5u);
  EXPECT_EQ(ground(), 2u);
  // A variant that leads elsewhere counts as that area.
  set_step(0);
  area_number(22);
  // Area 22 has entry points of its own, but its entry now names 23, so the run must take the path
  // without them and request 2/12 again.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 22, 23);
  EXPECT_EQ(run(f), (Log{"ready?", "request 2/12 0"}));
}

}  // namespace
