// The em20 choice of the far point: no target (the request of (2, 6) with mode 1), no point set
// for the area (the fixed point), and the farthest of four points over x and z with the lower
// index kept on a tie, written as the target point and both target triples.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;

// SET holds four points of 12 bytes, 48 in all, so filling them does not reach the record or the
// id area below it.
constexpr u32 KIND = 5, RECORD = 0x08D00000, IDS = 0x08D00100, SET = 0x08D00200;
constexpr u32 LOOKUP = gt::actor_id_switch::address, AT = gt::target_slot_position_get::address;
constexpr u32 PICK = em::em20_pick_far_waypoint::address;

// The fixture builds the chain that the pick follows: the row of kind 5, its record, the id
// address at record + 8, then a logged lookup that answers with the address of the points. A test
// alters one part of this after SetUp and runs the pick.
class Em20FarWaypointTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, RECORD);
    psp_store_u32(RECORD + 8, IDS);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 1);
    // The address of set is handed over, not its value, so a test can still change the answer
    // after SetUp; NoPointSetGivesTheFixedPoint relies on this when it writes 0.
    logs(LOOKUP, 1, &set);
    fake_fn(AT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The target position must be written into the pick's own 128-byte frame at +16; the next
      // check finds the return address at +124 of that same frame.
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 128 + 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 124), GuestTest::RETURN_POINT);
      log.push_back({AT, reg(R_A1), 0, reg(R_A3)});
      psp_store_float(reg(R_A2), target[0]);
      psp_store_float(reg(R_A2) + 4, target[1]);
      psp_store_float(reg(R_A2) + 8, target[2]);
      reg(R_V0) = 1;
    });
    for (u32 k = 0; k < 4; ++k) point(k, 0.0f, 0.0f);
    // The six request fields start as 0x70 to 0x75, values that no point index or mode here uses,
    // so a field left alone can be told from a written one.
    for (u32 f = 0; f < 6; ++f) psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX + 2 * f, 0x70 + f);
    target_point(-1.0f, -2.0f, -3.0f);
  }
  void point(u32 k, f32 x, f32 z, f32 y = 0.0f) {
    psp_store_float(SET + 12 * k, x);
    psp_store_float(SET + 12 * k + 4, y);
    psp_store_float(SET + 12 * k + 8, z);
  }
  void target_point(f32 x, f32 y, f32 z) {
    set_fl(GAME_ACTOR_TARGET_POINT, x);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, y);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, z);
  }
  u32 triple(u32 i) const { return psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX + 2 * i); }

  u32 set = SET;
  f32 target[3] = {0.0f, 500.0f, 0.0f};
};

TEST_F(Em20FarWaypointTest, NoTargetRequestsTheSearchAction) {
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(run_at(PICK, 3), (std::vector<Call>{start(2, 6, 1)}));
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), -1.0f);
  EXPECT_EQ(triple(0), 0x70u);
}

TEST_F(Em20FarWaypointTest, NoPointSetGivesTheFixedPoint) {
  set = 0;
  EXPECT_EQ(run_at(PICK, 3), (std::vector<Call>{{LOOKUP, IDS}}));
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 1000.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 4), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 1000.0f);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(triple(i), 0x70 + i);
}

TEST_F(Em20FarWaypointTest, FarthestPointOverXAndZBecomesTheTarget) {
  struct Case {
    f32 x[4], z[4], y[4];
    u32 best;
  };
  const Case CASES[] = {
      {{100, 200, 300, 400}, {0, 0, 0, 0}, {0, 0, 0, 0}, 3},
      {{400, 300, 200, 100}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {{10, 0, 0, 10}, {0, 30, 30, 0}, {0, 0, 0, 0}, 1},          // a tie keeps the lower index
      {{10, 20, 0, 0}, {0, 0, 0, 0}, {0, 0, 90000, 0}, 1},        // heights do not count
      {{-50, 20, 0, 0}, {0, 0, -40, 0}, {0, 0, 0, 0}, 0},
      {{0, 0, -60, 0}, {0, 30, 0, 59.9f}, {0, 0, 0, 0}, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "best " << c.best);
    // The added 7 keeps the height non-zero in every row, so a pick that wrote 0 for the height
    // would fail.
    for (u32 k = 0; k < 4; ++k) point(k, c.x[k], c.z[k], c.y[k] + 7.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12, 0xC0DE0001);
    EXPECT_EQ(run_at(PICK, 3), (std::vector<Call>{{LOOKUP, IDS}, {AT, 1, 0, 0}}));
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), c.x[c.best]);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 4), c.y[c.best] + 7.0f);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), c.z[c.best]);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12), 0xC0DE0001u) << "three words only";
    // The two triples mirror each other: (best, 2, 2) and then (2, 2, best). For best 3 the six
    // fields read 3, 2, 2, 2, 2, 3.
    EXPECT_EQ(triple(0), c.best);
    EXPECT_EQ(triple(1), 2u);
    EXPECT_EQ(triple(2), 2u);
    EXPECT_EQ(triple(3), 2u);
    EXPECT_EQ(triple(4), 2u);
    EXPECT_EQ(triple(5), c.best);
  }
}

// From the target at (1000, 1000) the points lie about 1556, 707, 283 and 1 away, so point 0 wins.
// Measured from the origin, point 3 would win with about 1415, which is how a pick that ignores
// the target shows up.
TEST_F(Em20FarWaypointTest, TargetPositionIsMeasuredFromTheTarget) {
  target[0] = 1000.0f;   // the target beside point 3: point 0 on the other side is farthest
  target[2] = 1000.0f;
  point(0, -100.0f, -100.0f);
  point(1, 500.0f, 500.0f);
  point(2, 800.0f, 800.0f);
  point(3, 1000.0f, 1001.0f);
  run_at(PICK, 3);
  EXPECT_EQ(triple(0), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), -100.0f);
}

}  // namespace
