// The target choice: the triple copies, each case of the mode table (players, kind id tables with
// their defaults and area corners, directions, point records, stored and kind points, route
// points, player offset points, slot actors, area routes) and the common ending.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Each test writes a mode, parameter and index into a guest actor, runs the target choice on it
// and checks the output point and the fields that the case leaves behind. The fixture lays the
// jump tables, kind record and manager pointers in guest memory and fakes the calls whose answers
// a test has to steer. A test therefore sets its answers and data first, then calls request() and
// choose(), and reads OUT last. OUT starts with a marker value, so a case that writes no point can
// be told from one that does.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OUT = 0x08C01000;
// Kind 3 is not in the routine's list of kinds with their own route count, so by default a route's
// length is taken from route 0.
constexpr u32 KIND = 3;
constexpr u32 KTD = 0x08C10000;         // KindTargetData
constexpr u32 KIND_POINTS = 0x08C11000;
constexpr u32 ID_POINTS = 0x08C12000;   // what the faked actor_id_switch answers
constexpr u32 ROUTE_TABLE = 0x08C13000;  // the IdTableEntry area_table_lookup answers
constexpr u32 ROUTES = 0x08C14000;
constexpr u32 POINTS = 0x08C15000;
constexpr u32 PLAYERS = 0x08C20000;
constexpr u32 PLAYER = 0x08C21000;
constexpr u32 SLOTS = 0x08C30000;
constexpr u32 SLOT_ACTOR = 0x08C31000;
// None of the points expected in these tests has this coordinate, so finding it in OUT means that
// the routine stored nothing there.
constexpr f32 UNTOUCHED = -7.0f;

// Mode table, kind id table and direction table as this fixture lays them out.
enum Mode : u32 {
  // The routine accepts modes 0 to 13, but the fixture fills table words only for the modes named
  // here. A test for 7, 8, 10 or 12 needs its own entry in MODE_CASES first.
  PLAYER_SLOT = 0, KIND_ID = 1, AREA_ROUTE = 2, KIND_POINT = 3, DIRECTION = 4, POINT_RECORD = 5,
  STORED = 6, ROUTE_POINT = 9, PLAYER_OFFSET = 11, SLOT_ACTOR_MODE = 13
};
// The second number is a label inside the routine. It loads this word from the table and jumps to
// it, so each value must be one of the inner addresses in its entry list.
constexpr u32 MODE_CASES[][2] = {{PLAYER_SLOT, 0x09ab90f8}, {KIND_ID, 0x09ab9184}, {AREA_ROUTE, 0x09ab94d0},
                                 {KIND_POINT, 0x09ab94f0}, {DIRECTION, 0x09ab9570}, {POINT_RECORD, 0x09ab97b8},
                                 {STORED, 0x09ab9854}, {ROUTE_POINT, 0x09ab9870}, {PLAYER_OFFSET, 0x09ab9a64},
                                 {SLOT_ACTOR_MODE, 0x09ab9c58}};
// Indexed by the request parameter. The last three labels differ but run into the same code, which
// is why the tests repeat their checks for parameters 3, 4 and 5.
constexpr u32 KIND_ID_CASES[] = {0x09ab91c4, 0x09ab9200, 0x09ab924c, 0x09ab93d0, 0x09ab9428, 0x09ab947c};
// The first four labels give a distance of 1 x 500, the last four 2 x 500. Both groups take the
// angle offsets in the order 0, 0xC000, 0x4000, 0x8000.
constexpr u32 DIRECTION_CASES[] = {0x09ab959c, 0x09ab95ac, 0x09ab95c0, 0x09ab95d0,
                                   0x09ab95e4, 0x09ab95f4, 0x09ab9608, 0x09ab9618};

// Shared ground for the tests of the single cases. The three answer fields at its end are read by
// the fakes at call time, so a test may change them between two runs.
class TargetChoiceTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    for (const auto& m : MODE_CASES) psp_store_u32(0x09C0CEA8 + 4 * m[0], m[1]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0CE90 + 4 * i, KIND_ID_CASES[i]);
    // The direction table has room for 12 words, 48 bytes, and ends where the kind id table
    // begins: 0x09C0CE60 + 0x30 = 0x09C0CE90. Only the first eight words are filled, so directions
    // 8 to 11 have no label here.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0CE60 + 4 * i, DIRECTION_CASES[i]);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
    psp_store_u32(params + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
    psp_store_u32(params + ACTOR_KIND_PARAMS_POINTS, KIND_POINTS);
    // Seven different words, so that a logged lookup shows which table was passed. The seventh, at
    // +24, serves the test with parameter 6, one past the last handled one.
    for (u32 w = 0; w < 7; ++w) psp_store_u32(KTD + 4 * w, 0x08C18000 + 0x10 * w);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The fake of area_table_lookup expects this same area in a2, and the corner test lays its
    // rectangle at this index.
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x21);
    position(ACTOR, 100.0f, 200.0f, 300.0f);
    for (u32 c = 0; c < 3; ++c) psp_store_float(OUT + 4 * c, UNTOUCHED);
    // Only the slot in player_slot holds a player; any other slot answers 0, as an empty one.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = reg(R_A1) == player_slot ? PLAYER : 0;
    });
    // The log keeps the arguments of each call, from which id_tables() takes a1, the table that
    // was searched.
    fake_logged(gt::actor_id_switch::address, "id_switch", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = id_answer;
    });
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0x21u);
      reg(R_V0) = lookup_answer;
    });
  }
  static void position(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at + GAME_ACTOR_POSITION, x);
    psp_store_float(at + GAME_ACTOR_POSITION + 4, y);
    psp_store_float(at + GAME_ACTOR_POSITION + 8, z);
  }
  static void put3(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
  }
  void request(u32 mode, u32 param, u32 index) {
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, mode);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, param);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, index);
  }
  // Runs the routine on the last request. The request fields stay in the actor, so a second call
  // without request() repeats it, including any change the case made to them.
  void choose() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = OUT;
    run(gt::actor_target_choice_switch::address);
    // The common ending: the current triple is the request as the case left it.
    EXPECT_EQ(field(GAME_ACTOR_CURRENT_MODE), field(GAME_ACTOR_REQUEST_MODE));
    EXPECT_EQ(field(GAME_ACTOR_CURRENT_PARAM), field(GAME_ACTOR_REQUEST_PARAM));
    EXPECT_EQ(field(GAME_ACTOR_CURRENT_INDEX), field(GAME_ACTOR_REQUEST_INDEX));
  }
  static u32 field(u32 f) { return psp_load_u16(ACTOR + f); }
  // With the default tolerance of 0 the coordinates must match exactly. Cases that go through the
  // rotation matrix pass a tolerance for the rounding.
  void expect_out(f32 x, f32 y, f32 z, f32 tolerance = 0.0f) {
    EXPECT_NEAR(psp_load_float(OUT), x, tolerance);
    EXPECT_NEAR(psp_load_float(OUT + 4), y, tolerance);
    EXPECT_NEAR(psp_load_float(OUT + 8), z, tolerance);
  }
  void expect_untouched() { expect_out(UNTOUCHED, UNTOUCHED, UNTOUCHED); }
  u32 player_slot = 2;
  u32 id_answer = 0;
  u32 lookup_answer = ROUTE_TABLE;
  // The second argument of each logged actor_id_switch call, in call order. Call forget() before a
  // run when the count matters, or earlier runs are counted too.
  std::vector<u32> id_tables() const { return args_of(gt::actor_id_switch::address, 1); }
};

TEST_F(TargetChoiceTest, ModeOutsideTheTableOnlyCopiesTheTriple) {
  // 14 is the first mode past the table, so this also pins the bound: 13 would still jump.
  request(14, 0x33, 0x44);
  choose();
  EXPECT_EQ(field(GAME_ACTOR_CURRENT_MODE), 14u);
  EXPECT_EQ(field(GAME_ACTOR_CURRENT_INDEX), 0x44u);
  expect_untouched();
}

TEST_F(TargetChoiceTest, PlayerSlotCase) {
  position(PLAYER, 1.0f, 2.0f, 3.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  request(PLAYER_SLOT, 1, 2);  // a hold: nothing but the copies
  choose();
  expect_untouched();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0x1234u);

  request(PLAYER_SLOT, 0, NO_PLAYER_SLOT);
  choose();
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER), NO_PLAYER_SLOT);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
  expect_untouched();

  // Status 1 follows the chosen player: 35 & 15 = slot 3, which is empty.
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 35);
  // Slot 2 holds the player, so a routine that ignored the chosen slot would write a target and a
  // point here.
  request(PLAYER_SLOT, 0, 2);
  choose();
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
  expect_untouched();

  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 2);
  // Index 0 must differ from NO_PLAYER_SLOT, because that check comes before the chosen player
  // replaces the index with 2.
  request(PLAYER_SLOT, 0, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, SLOT_ACTOR_MODE);  // the position follows the new mode
  choose();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
  expect_out(1.0f, 2.0f, 3.0f);
}

TEST_F(TargetChoiceTest, KindIdCasesAndTheirDefaults) {
  put3(ID_POINTS, 7.0f, 8.0f, 9.0f);
  // Points are 12 bytes, so index 2 lies at 24. Parameter 0 ignores the index and reads the first
  // point, hence its different expected values.
  put3(ID_POINTS + 24, 17.0f, 18.0f, 19.0f);  // point 2
  const struct {
    u32 param;
    u32 answer;
    f32 x, y, z;
  } cases[] = {
      {0, ID_POINTS, 7.0f, 8.0f, 9.0f},
      {0, 0, 5000.0f, 200.0f, 5000.0f},  // the actor's own height
      {1, ID_POINTS, 17.0f, 18.0f, 19.0f},
      {1, 0, 5000.0f, 0.0f, 5000.0f},
      {3, ID_POINTS, 17.0f, 18.0f, 19.0f},
      {4, ID_POINTS, 17.0f, 18.0f, 19.0f},
      {5, ID_POINTS, 17.0f, 18.0f, 19.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    id_answer = c.answer;
    forget(gt::actor_id_switch::address);
    request(KIND_ID, c.param, 2);
    choose();
    expect_out(c.x, c.y, c.z);
    ASSERT_EQ(id_tables().size(), 1u);
    EXPECT_EQ(id_tables()[0], psp_load_u32(KTD + 4 * c.param));
  }
  // Past the parameter table: the id table word +24 is still looked up, then only the ending.
  forget(gt::actor_id_switch::address);
  // The cases above have written OUT, so the marker has to be restored before checking that
  // nothing is stored.
  put3(OUT, UNTOUCHED, UNTOUCHED, UNTOUCHED);
  request(KIND_ID, 6, 2);
  choose();
  expect_untouched();
  ASSERT_EQ(id_tables().size(), 1u);
  EXPECT_EQ(id_tables()[0], psp_load_u32(KTD + 24));
}

TEST_F(TargetChoiceTest, PointOrDefaultWithoutEntryFallsBackToThePointTable) {
  // The first lookup uses the parameter's own table and finds nothing. The routine then sets the
  // parameter to 0 and looks in the point table; as that also answers 0, the point becomes 5000,
  // the actor's height 200, 5000.
  for (u32 param : {3u, 4u, 5u}) {
    SCOPED_TRACE(param);
    id_answer = 0;
    forget(gt::actor_id_switch::address);
    request(KIND_ID, param, 1);
    choose();
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0u);
    ASSERT_EQ(id_tables().size(), 2u);
    EXPECT_EQ(id_tables()[1], psp_load_u32(KTD + KIND_TARGET_DATA_POINTS));
    expect_out(5000.0f, 200.0f, 5000.0f);
  }
}

TEST_F(TargetChoiceTest, AreaCornersByIndex) {
  // id_answer stays 0, so the corner comes from this rectangle: x extent 100 at +16, z extent 200
  // at +20, base 300 at +24. The height is 1000 + 300 = 1300, and corner 2 is (0.8 x 100, 0.8 x
  // 200) = (80, 160). Index 9 matches none of the tested corners and gives the same point as 3.
  const u32 r = 0x09CDEF40 + 32 * 0x21;
  psp_store_float(r + 16, 100.0f);
  psp_store_float(r + 20, 200.0f);
  psp_store_float(r + 24, 300.0f);
  const struct {
    u32 k;
    f32 x, z;
  } cases[] = {{0, 20.0f, 40.0f}, {1, 20.0f, 160.0f}, {2, 80.0f, 160.0f}, {3, 80.0f, 40.0f}, {9, 80.0f, 40.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    request(KIND_ID, 2, c.k);
    choose();
    expect_out(c.x, 1300.0f, c.z, 1e-4f);
  }
}

TEST_F(TargetChoiceTest, DirectionsFromTheYaw) {
  const struct {
    u32 param, yaw;
    f32 x, z;
  } cases[] = {
      {0, 0, 100.0f, 800.0f},   {1, 0, -400.0f, 300.0f},  {2, 0, 600.0f, 300.0f},
      {3, 0, 100.0f, -200.0f},  {4, 0, 100.0f, 1300.0f},  {5, 0, -900.0f, 300.0f},
      {6, 0, 1100.0f, 300.0f},  {7, 0, 100.0f, -700.0f},
      {0, 0x12000, 453.55f, 653.55f},  // only the low 16 bits: 45 degrees
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    // The yaw is read as a full word and masked after the angle offset is added. 0x12000 leaves
    // 0x2000, an eighth of a turn, so 500 splits into 353.55 on x and on z: 100 + 353.55 and 300 +
    // 353.55.
    psp_store_u32(ACTOR + 500, c.yaw);
    request(DIRECTION, c.param, 0);
    // NaNs where the routine keeps its angles: one it leaves unset spoils the point.
    for (u32 k = 4; k <= 1024; k += 4) psp_store_u32(reg(R_SP) - k, 0x7FC00000);
    choose();
    expect_out(c.x, 200.0f, c.z, 0.02f);
  }
}

TEST_F(TargetChoiceTest, PointRecordSearchAndFallback) {
  constexpr u32 REC_A = 0x08C40000, REC_B = 0x08C40100;
  // The record pointers start at +136, and the byte at +520 switches the search on when it is not
  // 0. REC_A matches the parameter but not the index, so the search must pass over it and the
  // empty pointers to reach REC_B at position 5.
  psp_store_u32(SLOTS + 136, REC_A);
  psp_store_u32(SLOTS + 136 + 4 * 5, REC_B);
  put3(REC_A, 1.0f, 1.0f, 1.0f);
  psp_store_u8(REC_A + 20, 1);
  psp_store_u8(REC_A + 21, 3);
  put3(REC_B, 2.0f, 4.0f, 6.0f);
  psp_store_u8(REC_B + 20, 1);
  psp_store_u8(REC_B + 21, 2);
  psp_store_u8(SLOTS + 520, 1);
  request(POINT_RECORD, 1, 2);
  choose();
  expect_out(2.0f, 4.0f, 6.0f);
  EXPECT_TRUE(id_tables().empty());

  // A record beyond the 32 pointers is never seen; the search off goes to the fallback.
  for (u32 on : {1u, 0u}) {
    SCOPED_TRACE(on);
    psp_store_u8(SLOTS + 520, on);
    psp_store_u8(REC_B + 21, on ? 9 : 2);
    psp_store_u32(SLOTS + 136 + 4 * 32, REC_B);
    forget(gt::actor_id_switch::address);
    request(POINT_RECORD, 1, 9 * on + 2 * (1 - on));
    // REC_B can now be reached only through word 32, at 136 + 128 = 264, just past the last
    // pointer searched.
    if (on) psp_store_u32(SLOTS + 136 + 4 * 5, 0);
    choose();
    expect_out(5000.0f, 200.0f, 5000.0f);
    ASSERT_EQ(id_tables().size(), 1u);
    EXPECT_EQ(id_tables()[0], psp_load_u32(KTD + KIND_TARGET_DATA_POINTS));
  }
}

TEST_F(TargetChoiceTest, StoredAndKindPoints) {
  put3(ACTOR + GAME_ACTOR_STORED_POINT, 11.0f, 12.0f, 13.0f);
  request(STORED, 0, 0);
  choose();
  expect_out(11.0f, 12.0f, 13.0f);
  // The kind point is taken by the current index, which the routine has already copied from the
  // request: 12 x 4 = 48 bytes into the table.
  put3(KIND_POINTS + 12 * 4, 21.0f, 22.0f, 23.0f);
  request(KIND_POINT, 0, 4);
  choose();
  expect_out(21.0f, 22.0f, 23.0f);
}

// Adds a table of two routes. Their x coordinates start at 1 and at 10, so the output shows both
// the route and the point that were read.
class RouteTargetTest : public TargetChoiceTest {
 protected:
  void SetUp() override {
    TargetChoiceTest::SetUp();
    lay_routes();
  }
  // Separate from SetUp so that a test can undo its damage between cases. Route entries are 24
  // bytes and points 20. Both routes get five points although route 0 counts three, so an index
  // past the clamp would read a different value.
  static void lay_routes() {
    psp_store_u16(ROUTE_TABLE + ID_TABLE_ENTRY_COUNT, 2);  // two routes
    psp_store_u32(ROUTE_TABLE + ID_TABLE_ENTRY_POINTER, ROUTES);
    psp_store_u16(ROUTES + ROUTE_ENTRY_POINT_COUNT, 3);    // route 0: 3 points
    psp_store_u32(ROUTES + ROUTE_ENTRY_POINTS, POINTS);
    psp_store_u16(ROUTES + 24 + ROUTE_ENTRY_POINT_COUNT, 5);  // route 1: 5 points
    psp_store_u32(ROUTES + 24 + ROUTE_ENTRY_POINTS, POINTS + 0x100);
    for (u32 k = 0; k < 5; ++k) {
      put3(POINTS + 20 * k, 1.0f + k, 2.0f, 3.0f);
      put3(POINTS + 0x100 + 20 * k, 10.0f + k, 20.0f, 30.0f);
    }
  }
};

TEST_F(RouteTargetTest, PointOfTheRouteClampedToTheCount) {
  // The point comes from route 1 but the count from route 0: index 7 is not below 3, so it becomes
  // 2 and x is 10 + 2 = 12.
  request(ROUTE_POINT, 1, 7);  // kind 3 counts with route 0: 3 points, so point 2
  choose();
  expect_out(12.0f, 20.0f, 30.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_INDEX), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_POINT), 2u);
  EXPECT_EQ(field(GAME_ACTOR_CURRENT_INDEX), 7u);  // the ending copies the request again

  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 27);  // a kind of the list: route 1's own count
  const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 27;
  // The new kind has its own parameter record, so it needs the table set as well before the
  // routine can find its tables.
  psp_store_u32(params + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
  // The request still holds index 7, since the clamp changes only the current index. With five
  // points it becomes 4, so x is 14.
  choose();
  expect_out(14.0f, 20.0f, 30.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_POINT), 4u);
  request(ROUTE_POINT, 1, 5);  // exactly the count: the last point
  choose();
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_POINT), 4u);
}

TEST_F(RouteTargetTest, MissingRouteDataEndsInTheDefaultPoint) {
  const struct {
    const char* what;
    u32 param;
    u32 lookup;
    u32 at, value;
  } cases[] = {
      {"no entry", 0, 0, 0, 0},
      {"no routes", 0, ROUTE_TABLE, ROUTE_TABLE + ID_TABLE_ENTRY_POINTER, 0},
      {"route past the count", 2, ROUTE_TABLE, 0, 0},
      {"no points", 1, ROUTE_TABLE, ROUTES + 24 + ROUTE_ENTRY_POINTS, 0},
      {"no point count", 0, ROUTE_TABLE, ROUTES + ROUTE_ENTRY_POINT_COUNT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the word that the case before it set to 0, so that each case lacks one thing only.
    lay_routes();
    forget(gt::actor_id_switch::address);
    lookup_answer = c.lookup;
    if (c.at != 0) psp_store_u32(c.at, c.value);
    request(ROUTE_POINT, c.param, 1);
    choose();
    expect_out(5000.0f, 200.0f, 5000.0f);
    ASSERT_EQ(id_tables().size(), 1u);
    EXPECT_EQ(id_tables()[0], psp_load_u32(KTD + KIND_TARGET_DATA_POINTS));
    // The request asks for point 1, so a 0 here shows that the fallback leaves the stored route
    // point alone.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ROUTE_POINT), 0u);
  }
}

TEST_F(TargetChoiceTest, PlayerOffsetPoint) {
  constexpr u32 REFS = 0x08C50000;
  id_answer = REFS;
  // Zones 0 and 1 are valid with this count. A player's zone of 2 or more falls back to the first
  // reference point.
  psp_store_u16(ROUTE_TABLE + ID_TABLE_ENTRY_COUNT, 2);  // two reference points
  put3(REFS, 10.0f, 20.0f, 30.0f);
  put3(REFS + 12, 40.0f, 50.0f, 60.0f);
  u32 yaw = 0;
  fake_fn(gt::yaw_between_points::address, [&yaw] {
    EXPECT_EQ(kit::reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
    kit::reg(R_V0) = 0x50000 | yaw;  // only the low 16 bits count
  });
  const struct {
    u32 zone, index, yaw;
    f32 x, y, z;
  } cases[] = {
      {1, 0, 0, 40.0f, 550.0f, 1060.0f},      // (0, 500, 1000) beyond point 1
      {2, 1, 0, 10.0f, 420.0f, 830.0f},       // zone past the count: point 0
      {0, 2, 0x4000, 1510.0f, 420.0f, 30.0f},  // a quarter turn: (d, h, 0)
      {0, 3, 0, 10.0f, 620.0f, 630.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    psp_store_u16(PLAYER + 658, c.zone);
    yaw = c.yaw;
    // The parameter is the player slot and the index picks the offset pair. For index 1 the pair
    // is 400 up and 800 along, so from point 0 at yaw 0 the result is (10, 20 + 400, 30 + 800).
    request(PLAYER_OFFSET, 2, c.index);
    choose();
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER), 2u);
    expect_out(c.x, c.y, c.z, 0.01f);
  }
  // An empty player slot: +756 = 0 and the output stays.
  put3(OUT, UNTOUCHED, UNTOUCHED, UNTOUCHED);
  request(PLAYER_OFFSET, 1, 0);
  choose();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
  expect_untouched();
  // No reference points: nothing to add the offset to.
  id_answer = 0;
  // Here the player exists, so the routine gets as far as both lookups and then leaves without
  // writing a point.
  request(PLAYER_OFFSET, 2, 0);
  choose();
  expect_untouched();
}

TEST_F(TargetChoiceTest, SlotActorCase) {
  position(SLOT_ACTOR, 5.0f, 6.0f, 7.0f);
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 5, SLOT_ACTOR);
  request(SLOT_ACTOR_MODE, 1, 5);  // a hold
  choose();
  expect_untouched();

  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 45);  // 45 mod 20 = slot 5
  request(SLOT_ACTOR_MODE, 0, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, PLAYER_SLOT);  // the position follows the new mode
  choose();
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER), 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), SLOT_ACTOR);
  expect_out(5.0f, 6.0f, 7.0f);

  // No target stays none even while the status follows the chosen slot.
  request(SLOT_ACTOR_MODE, 0, NO_PLAYER_SLOT);
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x99);
  choose();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), NO_PLAYER_SLOT);

  for (u32 index : {6u, 20u, NO_PLAYER_SLOT}) {  // an empty slot, past the array, none
    SCOPED_TRACE(index);
    // With status 1 the chosen slot 45 mod 20 = 5 would replace indexes 6 and 20, and the empty
    // and out-of-range slots would not be tested.
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
    put3(OUT, UNTOUCHED, UNTOUCHED, UNTOUCHED);
    // A value other than 0, so that the check below proves the routine clears the field.
    psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x99);
    request(SLOT_ACTOR_MODE, 0, index);
    choose();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER), NO_PLAYER_SLOT);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0u);
    expect_untouched();
  }
}

TEST_F(TargetChoiceTest, AreaRouteTakesWhatTheSearchLeft) {
  fake_fn(gt::actor_area_route_search::address, [] {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 0x17u);
    // The search may change the destination. Answering 0x18 for 0x17 shows that the request index
    // is read back after the call, while the parameter takes the next area, 0x19.
    psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, 0x18);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 0x19);
  });
  request(AREA_ROUTE, 0, 0x17);
  choose();
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 0x18u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0x19u);
  expect_untouched();
}

}  // namespace
