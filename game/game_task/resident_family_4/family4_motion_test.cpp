/*
 * Checks the curve-driven motion of the family-4 residents and their placement on entering an
 * area, using point lists built in guest memory. The curve tests install a list for a mode, set
 * the curve time and animation step, run one routine and compare the velocity, the end flags and
 * the time. The placement tests build the chain of tables from the actor kind to a point list,
 * then read back position, yaw and the logged calls. Called game functions are faked, so the
 * results depend only on the routines under test and on the memory set up here.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Both curve tables are pointed at this one address, so a later call of points() replaces the
// earlier list, even one installed for the other table.
constexpr u32 LIST = 0x08D50000;

class Family4CurveTest : public Family4Test {
 protected:
  void SetUp() override {
    Family4Test::SetUp();
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear");
    });
    // The three angles are logged in decimal as they stand at the call, which shows that they were
    // written before the move and not after it.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      log("move " + str(u32_at(1952)) + " " + str(u32_at(1956)) + " " + str(u32_at(1960)));
    });
  }
  // Each point is 8 bytes, time then value. No end point is added, so a test whose curve time
  // passes the last real point must supply one. The first point only starts the first segment,
  // because the search begins at the second.
  void points(u32 table, u32 mode, std::vector<std::pair<f32, f32>> pts) {
    psp_store_u32(table + 4 * mode, LIST);
    for (size_t i = 0; i < pts.size(); ++i) {
      psp_store_float(LIST + 8 * i, pts[i].first);
      psp_store_float(LIST + 8 * i + 4, pts[i].second);
    }
  }
  void curve(u32 mode, s32 time, f32 step) {
    put8(2011, mode);
    put16(2006, static_cast<u32>(time));
    putf(148, step);
  }
};

TEST_F(Family4CurveTest, StartSelectsTheCurvesOfTheMode) {
  struct Case {
    u32 mode, height, forward, time;
  };
  // Mode 5 is out of range: both curves go off and the time keeps its 77. Mode 0x102 is cut to its
  // low byte and acts as 2. The flags are preset to 9 so that a written 0 can be told from an
  // untouched field.
  for (const Case& c : {Case{0, 1, 0, 0}, Case{1, 1, 0, 24}, Case{2, 1, 1, 0}, Case{5, 0, 0, 77},
                        Case{0x102, 1, 1, 0}}) {
    put16(2006, 77);
    for (u32 o = 2008; o <= 2010; ++o) put8(o, 9);
    actor_call(gt::family4_curve_motion_start::address, c.mode);
    EXPECT_EQ(take(), Events{"clear"});
    EXPECT_EQ(u8_at(2008), 0u);
    EXPECT_EQ(u8_at(2009), c.height) << c.mode;
    EXPECT_EQ(u8_at(2010), c.forward) << c.mode;
    EXPECT_EQ(u8_at(2011), c.mode & 0xFF);
    EXPECT_EQ(u16_at(2006), c.time) << c.mode;
  }
}

TEST_F(Family4CurveTest, HeightStepFollowsTheSegmentUnderTheCurveTime) {
  points(HEIGHT_CURVES, 3, {{0.0f, 100.0f}, {10.0f, 160.0f}, {20.0f, 140.0f}, {0.0f, 0.0f}});
  struct Case {
    s32 time;
    f32 step, vy;
    u32 result;
  };
  // The velocity is the rise divided by (run / step): at time 4 it is 60 / (10 / 1) = 6, and step
  // 0.5 halves it to 3. A time equal to a point belongs to the segment ending there, so 10 still
  // gives 6 and 11 gives -20 / 10 = -2. Times 0 and 1 evaluate nothing and keep 99. Time 21 runs
  // into the end point, which takes 1 off the velocity and returns 2.
  const std::vector<Case> cases = {
      {4, 1.0f, 6.0f, 0}, {4, 0.5f, 3.0f, 0},     {10, 1.0f, 6.0f, 0}, {11, 1.0f, -2.0f, 0},
      {20, 2.0f, -4.0f, 0}, {0, 1.0f, 99.0f, 0},  {1, 1.0f, 99.0f, 0}, {21, 1.0f, 98.0f, 2},
  };
  for (const Case& c : cases) {
    curve(3, c.time, c.step);
    putf(580, 99.0f);
    actor_call(gt::family4_curve_height_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.time;
    EXPECT_EQ(f_at(580), c.vy) << c.time;
    EXPECT_EQ(u16_at(2006), static_cast<u32>(c.time));
  }
  // A mode without a list does nothing.
  psp_store_u32(HEIGHT_CURVES + 4 * 4, 0);
  // Time 5 is not one of the idle times 0 and 1, so only the null list can cause the early return.
  curve(4, 5, 1.0f);
  putf(580, 99.0f);
  actor_call(gt::family4_curve_height_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(f_at(580), 99.0f);
}

TEST_F(Family4CurveTest, HeightStepFallsPastATimeOfZeroAndStopsOnANegativeTime) {
  points(HEIGHT_CURVES, 0, {{0.0f, 0.0f}, {5.0f, 10.0f}, {0.0f, 0.0f}});
  curve(0, 8, 1.0f);
  // The limit of -50 is tested before 1 is subtracted, so -49.5 still drops to -50.5, while
  // exactly -50 stays.
  for (const auto& [before, after] : std::vector<std::pair<f32, f32>>{
           {-49.5f, -50.5f}, {-50.5f, -50.5f}, {-50.0f, -50.0f}, {3.0f, 2.0f}}) {
    putf(580, before);
    actor_call(gt::family4_curve_height_step::address);
    EXPECT_EQ(reg(R_V0), 2u);
    EXPECT_EQ(f_at(580), after) << before;
    EXPECT_EQ(u16_at(2006), 8u);
  }
  // A negative time ends the height search at once, so the point at 30 is not reached. The
  // velocity and the curve time are both cleared.
  points(HEIGHT_CURVES, 0, {{0.0f, 0.0f}, {5.0f, 10.0f}, {-1.0f, 0.0f}, {30.0f, 1.0f}});
  putf(580, 3.0f);
  actor_call(gt::family4_curve_height_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(f_at(580), 0.0f);
  EXPECT_EQ(u16_at(2006), 0u);
}

TEST_F(Family4CurveTest, ForwardStepPassesNegativeTimesAndEndsOnZero) {
  points(FAMILY4_MOTION_FORWARD_CURVES, 2, {{0.0f, 0.0f}, {5.0f, 50.0f}, {-3.0f, 0.0f}, {40.0f, 200.0f}, {0.0f, 0.0f}});
  struct Case {
    s32 time;
    f32 speed;
    u32 result;
  };
  // Unlike the height search, this one stops only on a time of exactly 0. Time 6 passes the point
  // at -3 and lands in the segment from there to 40, giving 200 / (40 + 3). Time 41 reaches the
  // end point, which returns 4 and keeps the old speed of 9.
  for (const Case& c : {Case{3, 10.0f, 0}, Case{5, 10.0f, 0}, Case{6, 200.0f / 43.0f, 0}, Case{41, 9.0f, 4},
                        Case{1, 9.0f, 0}}) {
    curve(2, c.time, 1.0f);
    putf(584, 9.0f);
    actor_call(gt::family4_curve_forward_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.time;
    EXPECT_FLOAT_EQ(f_at(584), c.speed) << c.time;
  }
  psp_store_u32(FAMILY4_MOTION_FORWARD_CURVES + 4 * 2, 0);
  actor_call(gt::family4_curve_forward_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// The search and return labels can be entered directly, so their register contract matters: a1
// holds the list, v1 the byte offset of the point, f5 the curve time and f4 zero. Entering the
// height search at offset 16 with time 7 uses the segment from 5 to 9, (30 - 10) / 4 = 5. The
// return labels must leave v0 as it was.
TEST_F(Family4CurveTest, SearchEntriesContinueWithTheirRegisters) {
  points(HEIGHT_CURVES, 0, {{0.0f, 0.0f}, {5.0f, 10.0f}, {9.0f, 30.0f}});
  putf(148, 1.0f);
  reg(R_A0) = ACTOR;
  reg(R_A1) = LIST;
  reg(R_A3) = 2;
  reg(R_V1) = 16;
  guest_regs.f[4] = 0.0f;
  guest_regs.f[5] = 7.0f;
  run(0x09b329a4);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(f_at(580), 5.0f);
  reg(R_V0) = 0x44;
  run(0x09b32a60);
  EXPECT_EQ(reg(R_V0), 0x44u);
  reg(R_A0) = ACTOR;
  reg(R_A1) = LIST;
  reg(R_A2) = 1;
  reg(R_V1) = 8;
  guest_regs.f[4] = 0.0f;
  guest_regs.f[5] = 3.0f;
  run(0x09b32ad4);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(f_at(584), 2.0f);
  reg(R_V0) = 0x45;
  run(0x09b32b48);
  EXPECT_EQ(reg(R_V0), 0x45u);
}

TEST_F(Family4CurveTest, UpdateCombinesFlagsAdvancesTimeAndMovesInMode2) {
  // With a second point at time 0, both curves end at once for time 5, so each one that runs
  // contributes its flag: 2 for height, 4 for forward, 6 together.
  points(HEIGHT_CURVES, 2, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  points(FAMILY4_MOTION_FORWARD_CURVES, 2, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  struct Case {
    u32 height, forward, mode640;
    f32 step;
    u32 flags, time;
    Events events;
  };
  // The step is truncated toward zero before it is added to the time: 5 + 2.9 gives 7 and 5 - 1.5
  // gives 4. The time advances even with both curves off. The move depends only on 640 being 2,
  // and 4660 is the yaw 0x1234 copied from 500, with the 9s around it cleared.
  const std::vector<Case> cases = {
      {1, 1, 2, 1.0f, 6, 6, {"move 0 4660 0"}}, {1, 0, 0, 2.9f, 2, 7, {}},
      {0, 1, 1, 1.5f, 4, 6, {}},                {0, 0, 2, 1.0f, 0, 6, {"move 0 4660 0"}},
      {0, 0, 0, -1.5f, 0, 4, {}},
  };
  for (const Case& c : cases) {
    put8(2009, c.height);
    put8(2010, c.forward);
    put8(640, c.mode640);
    curve(2, 5, c.step);
    put32(500, 0x1234);
    put32(1952, 9);
    put32(1960, 9);
    actor_call(gt::family4_curve_motion_update::address);
    EXPECT_EQ(reg(R_V0), c.flags);
    EXPECT_EQ(u16_at(2006), c.time);
    EXPECT_EQ(take(), c.events);
  }
}

class Family4PlaceTest : public Family4Test {
 protected:
  static constexpr u32 BLOCK = 0x08D58000;
  static constexpr u32 AREA_LIST = 0x08D58100;
  static constexpr u32 RECORD = 0x08D58200;
  static constexpr u32 POINTS = 0x08D58300;
  static constexpr u32 AREA_MANAGER = 0x08D59000;
  u32 record = RECORD;
  f32 ratio = 0.5f;

  void SetUp() override {
    Family4Test::SetUp();
    kind(52);
    // The placement follows this chain: the kind's parameters lead to BLOCK, its second word to
    // the area list, the lookup to a record, and the record's second word to the points.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 52 + ACTOR_KIND_PARAMS_TABLE_SET, BLOCK);
    psp_store_u32(BLOCK + 4, AREA_LIST);
    psp_store_u32(RECORD + 4, POINTS);
    // Point i is (100i, 10i, i), so a resulting position tells which index was used.
    for (u32 i = 0; i < 10; ++i) {
      psp_store_float(POINTS + 12 * i, 100.0f * i);
      psp_store_float(POINTS + 12 * i + 4, 10.0f * i);
      psp_store_float(POINTS + 12 * i + 8, 1.0f * i);
    }
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), AREA_LIST);
      log("lookup " + str(reg(R_A2)));
      reg(R_V0) = record;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      log("yaw " + str(static_cast<u32>(psp_load_float(reg(R_A2)))) + " " +
          str(static_cast<u32>(psp_load_float(reg(R_A2) + 4))) + " " + str(psp_load_u32(reg(R_A2) + 12)));
      // The high half is set on purpose: only the low 16 bits, 0x8001, may reach the yaw field.
      reg(R_V0) = 0xABCD8001;
    });
    fake_fn(gt::actor_kind_hp_fraction::address, [this] { guest_regs.f[0] = ratio; }, {regs(R_V0)});
  }
  // The current area `from` must end up as the previous area. The 7 in the w component shows
  // whether the placement clears it or leaves it.
  Events place(u32 from, u32 to) {
    put16(666, from);
    put16(736, to);
    putf(524, 7.0f);
    actor_call(gt::family4_place_on_area_entry::address);
    return take();
  }
  // The copy at 528 has to match all 16 bytes after the 5000 units are added, so it must be taken
  // last.
  void expect_on(u32 e) {
    EXPECT_EQ(f_at(512), 100.0f * e);
    EXPECT_EQ(f_at(516), 10.0f * e + 5000.0f);
    EXPECT_EQ(f_at(520), 1.0f * e);
    EXPECT_EQ(f_at(524), 0.0f);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(u32_at(528 + i), u32_at(512 + i));
  }
  // The aim point is passed without the added height and with w cleared, so point 4 logs as "yaw
  // 400 40 0".
  static std::string aim(u32 f) { return "yaw " + str(100 * f) + " " + str(10 * f) + " 0"; }
};

TEST_F(Family4PlaceTest, EntryPointsByThePairOfAreas) {
  struct Case {
    u32 to, from, entry, aim_point;
  };
  // A pair that is not listed, such as 113 from 111 or 7 from 8, uses entry 0 and aim 1. Area 120
  // accepts any previous area, and 160 has separate points for arrivals from 159 and from 153.
  const std::vector<Case> cases = {
      {111, 112, 5, 4}, {112, 113, 4, 3}, {113, 112, 4, 3}, {113, 116, 4, 3}, {113, 111, 0, 1},
      {116, 111, 8, 7}, {116, 119, 8, 7}, {120, 0, 4, 3},   {120, 500, 4, 3}, {156, 157, 5, 4},
      {157, 158, 6, 5}, {158, 160, 2, 1}, {160, 159, 6, 5}, {160, 153, 4, 3}, {160, 154, 0, 1},
      {167, 166, 4, 3}, {239, 240, 3, 2}, {239, 244, 3, 2}, {239, 245, 0, 1}, {239, 246, 0, 1},
      {240, 246, 6, 5}, {244, 240, 3, 2}, {245, 239, 8, 7}, {246, 239, 5, 4}, {246, 245, 5, 4},
      {246, 240, 0, 1}, {7, 8, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place(c.from, c.to), (Events{"lookup " + str(c.to), aim(c.aim_point)})) << c.to << " " << c.from;
    expect_on(c.entry);
    EXPECT_EQ(u16_at(666), c.to);
    EXPECT_EQ(u16_at(1342), c.from);
    EXPECT_EQ(u32_at(500), 0x8001u);
  }
}

TEST_F(Family4PlaceTest, AreasAreNormalisedAndArea251GoesByHealth) {
  // Area 40 stands for 120, area 41 for 160 (from 153): both through their counterparts.
  psp_store_u16(0x09CE5008 + 2 * 40, 1);
  psp_store_u16(0x09CE5220 + 2 * 40, 120);
  psp_store_u16(0x09CE5008 + 2 * 41, 1);
  psp_store_u16(0x09CE5220 + 2 * 41, 153);
  // The lookup still receives the raw area 40; only the choice of points uses its counterpart 120.
  EXPECT_EQ(place(0, 40), (Events{"lookup 40", aim(3)}));
  expect_on(4);
  EXPECT_EQ(place(41, 160), (Events{"lookup 160", aim(3)}));
  expect_on(4);
  psp_store_u16(0x09CE5220 + 2 * 41, 0xFFFF);  // no counterpart: itself
  EXPECT_EQ(place(41, 160), (Events{"lookup 160", aim(1)}));
  expect_on(0);
  // The threshold is 1000 * 0.4 = 400 and the test is strict: health 399 takes entry 4 and aim 0,
  // while 400 takes entry 0 and aim 1.
  put16(1054, 1000);
  ratio = 0.4f;
  for (const auto& [health, entry, aim_point] : std::vector<std::tuple<u32, u32, u32>>{{399, 4, 0}, {400, 0, 1}}) {
    put16(740, health);
    EXPECT_EQ(place(5, 251), (Events{"lookup 251", aim(aim_point)})) << health;
    expect_on(entry);
  }
}

TEST_F(Family4PlaceTest, FallbackPointWithoutAPointList) {
  // The fallback row is chosen by the area manager's area, 3, and not by the destination 120. Rows
  // are 16 bytes, hence the offset 48 below.
  psp_store_u16(AREA_MANAGER + 648, 3);
  for (u32 i = 0; i < 3; ++i) psp_store_float(START_PLACEMENTS + 48 + 4 * i, 11.0f + i);
  // A missing record and a record with a null point list must both lead to the fallback.
  for (const u32 r : {0u, RECORD}) {
    record = r;
    psp_store_u32(RECORD + 4, 0);
    put32(500, 0x4444);
    EXPECT_EQ(place(1, 120), Events{"lookup 120"});
    EXPECT_EQ(f_at(512), 11.0f);
    EXPECT_EQ(f_at(516), 5012.0f);
    EXPECT_EQ(f_at(520), 13.0f);
    // Only three components are copied from the fallback row, so w keeps its 7. The yaw becomes 0
    // without a call to the yaw function.
    EXPECT_EQ(f_at(524), 7.0f);
    EXPECT_EQ(u32_at(500), 0u);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(u32_at(528 + i), u32_at(512 + i));
  }
}

}  // namespace
