// The em20 group cases by the action number (and group case A's fade hold), and the placement:
// its wait, the resume at the area's height, and the area-9 path with its new area number and
// its two spots.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace eb = game::eboot;

// Checks the two em20 case dispatchers and the placement handler on a monster in guest memory. The
// other handlers the dispatchers pick are fakes that log their address, while the placement runs
// its real code and is recognised by its call to the record query, whose answer is allowed. The
// placement then chooses its path from the game state, the area manager and the map variant table,
// so SetUp points the first two at test memory and marks the table as having no entries; each test
// writes the entries it needs.
constexpr u32 PLAY = 0x08C20000, STATE = 0x08D00000, AREAS = 0x08C30000;
constexpr u32 MODE46 = eb::record_mode46_value::address;
constexpr u32 PLACE = em::em20_place_and_resume::address;

class Em20GroupCasesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // The placement handler is left out of this list so that its own code runs.
    for (u32 h : std::initializer_list<u32>{em::em20_remain_fade_a::address, em::em20_remain_fade_b::address,
                  em::em20_fall_remain_fade::address, em::em20_route_a::address, em::em20_route_b::address,
                  em::em20_remain_fade_c::address, em::em20_remain_fade_d::address}) {
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);   // inside the case's 16-byte frame
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
        log.push_back({h});
      });
    }
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    fake_fn(MODE46, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back({MODE46});
      reg(R_V0) = allowed;
    });
    // 0xFFFF makes a code stand for itself, so a redirect happens only where a test writes an
    // entry.
    for (u32 i = 0; i < 100; ++i) psp_store_u16(MAP_VARIANT_TABLE + 2 * i, 0xFFFF);
  }
  // Step 0 matters to the placement, which does nothing at other steps.
  std::vector<Call> number(u32 handler, u32 n) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    return run_at(handler, 0);
  }
  u32 allowed = 1;
};

TEST_F(Em20GroupCasesTest, CasesCallTheHandlerOfTheirNumber) {
  struct Case {
    u32 group_case, number, handler;
  };
  const u32 A = em::em20_group_case_a::address, B = em::em20_group_case_b::address;
  // A handler of 0 means that no call is expected, as for the gap at 2 and 3 in group case B.
  const Case CASES[] = {{A, 0, em::em20_remain_fade_a::address}, {A, 1, em::em20_remain_fade_b::address},
                        {A, 2, em::em20_fall_remain_fade::address}, {A, 3, MODE46},   // the placement itself
                        {A, 4, 0},  {A, 255, 0},
                        {B, 0, em::em20_route_a::address},  {B, 1, em::em20_route_b::address},
                        {B, 2, 0},  {B, 3, 0},
                        {B, 4, em::em20_remain_fade_c::address}, {B, 5, em::em20_remain_fade_d::address},
                        {B, 6, 0},  {B, 200, 0}};
  // With a refusal the placement stops after its query, so number 3 logs MODE46 alone and starts
  // no action.
  allowed = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.group_case << " number " << c.number);
    // The marker tests both cases: A overwrites it with 5 even for numbers without a handler, and
    // B leaves it as it was.
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0x1111);
    const std::vector<Call> calls = number(c.group_case, c.number);
    EXPECT_EQ(calls, c.handler ? std::vector<Call>{{c.handler}} : std::vector<Call>{});
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), c.group_case == A ? 5u : 0x1111u);
  }
}

TEST_F(Em20GroupCasesTest, PlacementWaitsForTheRecordObjectAtStepZeroOnly) {
  allowed = 0;
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  // The step stays 0, so the next call asks again.
  EXPECT_EQ(run_at(PLACE, 0), (std::vector<Call>{{MODE46}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  EXPECT_EQ(step(), 0u);
  // Even with permission a nonzero step does not reach the query, and the mode keeps its 1.
  allowed = 1;
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  EXPECT_TRUE(run_at(PLACE, 1).empty());
  EXPECT_TRUE(run_at(PLACE, 255).empty());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 1u);
}

TEST_F(Em20GroupCasesTest, PlacementResumesAtTheAreasHeight) {
  struct Case {
    u32 code, entry;
  };
  // None of these codes leads to area 9: 4 stands for itself, 9 is redirected to 4, and 12 to 90.
  const Case CASES[] = {{4, 0xFFFF}, {9, 4}, {12, 90}};
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 3);
  // The heights are 4-byte floats indexed by the monster's own area, so area 3 lies at offset 12.
  psp_store_float(AREA_HEIGHTS + 12, 444.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.code);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.code, c.entry);
    place(1.0f, 0.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run_at(PLACE, 0), (std::vector<Call>{{MODE46}, start(2, 1, 0)}));
    EXPECT_EQ(height(), 444.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 3u);
    EXPECT_EQ(step(), 0u);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.code, 0xFFFF);
  }
}

TEST_F(Em20GroupCasesTest, PlacementInArea9TakesANewAreaAndASpot) {
  struct Case {
    u32 code, code_entry, zone, zone_entry, flag, alternative, area;
    s16 variant;
  };
  // Whether the zone has an entry (1 or 0) is compared with the flag: equal gives area 90, unequal
  // gives the alternative. Entry 7 counts as 1, so flag 0 differs and the area becomes 33. The
  // last two rows reach area 9 through code 5, whose entry is 9.
  const Case CASES[] = {
      {9, 0xFFFF, 20, 7, 1, 33, 90, 0},        // the zone has an entry, the flag is 1
      {9, 0xFFFF, 20, 7, 0, 33, 33, 1},        // entry, flag 0: the alternative
      {9, 0xFFFF, 20, 7, 0, 0xFFFF, 90, -1},   // the alternative 0xFFFF stands for 90
      {5, 9, 21, 0xFFFF, 0, 33, 90, 0},        // no entry, flag 0: 90
      {5, 9, 21, 0xFFFF, 1, 33, 33, 2},        // no entry, flag 1: the alternative
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "zone entry " << c.zone_entry << " flag " << c.flag);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.code);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.code, c.code_entry);
    psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, c.zone);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.zone, c.zone_entry);
    psp_store_u16(PLACEMENT_AREA_FLAG_9, c.flag);
    psp_store_u16(PLACEMENT_ALT_AREA_9, c.alternative);
    // The variants -1 (stored as 0xFFFF), 1 and 2 show that a nonzero value picks the second spot.
    psp_store_u16(MONSTER + GAME_ACTOR_SIZE_VARIANT, static_cast<u16>(c.variant));
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    EXPECT_EQ(run_at(PLACE, 0), (std::vector<Call>{{MODE46}, start(0, 1, 0)}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), c.area);
    const bool first = c.variant == 0;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), first ? 0x8A76u : 0x4861u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), first ? 0x463AB39Au : 0x4569F333u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0x447C8000u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), first ? 0x4678CF33u : 0x46325C00u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 7u);   // not written on this path
    // Both entries go back to 0xFFFF so that the next row starts from an empty table.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.code, 0xFFFF);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.zone, 0xFFFF);
  }
}

}  // namespace
