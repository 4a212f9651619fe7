// Player tracking: the measures of each slot, range and forgetting, the facing cone and contact,
// the first qualifying band, the score by cone and player level, and the noticed players.
#include <gtest/gtest.h>

#include <array>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 33;
// Kinds index fixed-size records, so this is the record that the tracking's own kind_params
// reaches once the actor's kind byte holds 33.
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 ZONE_PARAMS = 0x08C80000;
constexpr u32 PLAYER_MANAGER = 0x08CA0000;
constexpr u32 SCORE_ENTRIES = 0x08CC0000;
constexpr u32 SCORE_T = 0x08CD0000;  // T0 to T4, then their arrays
// The 0x2000 spacing lets the fakes turn a player address back into its slot: (address -
// player(0)) / 0x2000.
u32 player(u32 i) { return 0x08D00000 + 0x2000 * i; }
u32 score(u32 i) { return ACTOR + 1672 + 4 * i; }

// What the fakes report for one slot. The defaults describe a player that passes each check of the
// tracking, so a test changes just the field it is about. The distance is sqrt(30² + 40²) = 50,
// which makes comparisons with limits of exactly 50 possible.
struct Slot {
  bool present = true, exempt = false, skill15 = false;
  u32 flags = 1, area = 7, action = 0;
  // Level 1 takes two things together: the byte that write_player sets at +640 and the first mask
  // answered by the flag fake.
  u32 level = 0;  // 0, 1, 3 or 4 (the player's action class)
  f32 x = 0.0f, y = 30.0f, z = 40.0f;  // 50 away, 40 on the ground, straight along +z
};

class PlayerTrackingTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u32(ACTOR + 1604, ZONE_PARAMS);
    psp_store_float(ZONE_PARAMS + 28, 60.0f);
    psp_store_u16(PARAMS + 326, 0x33);
    // The row byte is signed. 0xFF must become -1 and, at 16 bytes a row, select CONE_RANGE_ROWS -
    // 16; taken as 255 it would read far past the rows written here.
    psp_store_u8(PARAMS + 336, 0xFF);  // row -1
    // Cone 4, a player outside the four cones, indexes one float past its row and so reads the
    // first float of the next. The 49 there is just below the default distance of 50, so such a
    // player makes no contact.
    const f32 cone_rows[] = {50.0f, 40.0f, 30.0f, 20.0f, 49.0f};  // row -1, then the next row's first
    for (u32 i = 0; i < 5; ++i) psp_store_float(CONE_RANGE_ROWS - 16 + 4 * i, cone_rows[i]);
    psp_store_u32(PARAMS + 432, SCORE_ENTRIES);
    // The tracking asks for code band + 3, so codes 3 to 6 are the ones its four bands can reach.
    for (u32 code = 0; code < 8; ++code) {
      psp_store_u32(SCORE_ENTRIES + 8 * code, 1);
      psp_store_u32(SCORE_ENTRIES + 8 * code + 4, 1000);
    }
    // Score class 2 selects the threshold at 4 x 2 = 8 bytes into the table. 100000 is far above
    // what one tracking pass adds, so the threshold does not interfere unless a test sets the
    // score near it.
    psp_store_u8(ACTOR + 1754, 2);
    psp_store_u32(SCORE_THRESHOLDS + 8, 100000);
    // T0[k] = 1000 (k + 1); Tn[lv][k] = 100 n + 10 lv + k.
    psp_store_u32(0x09BC8258 + 4 * KIND, SCORE_T);
    psp_store_u32(SCORE_T, SCORE_T + 0x100);
    for (u32 k = 0; k < 4; ++k) psp_store_u32(SCORE_T + 0x100 + 4 * k, 1000 * (k + 1));
    // The digits of an amount name its source: 331 comes from T3, level 3, band 1. A wrong table,
    // level or band therefore shows in the sum.
    for (u32 n = 1; n <= 4; ++n) {
      const u32 rows = SCORE_T + 0x100 * (n + 1);
      psp_store_u32(SCORE_T + 4 * n, rows);
      for (u32 lv = 0; lv < 5; ++lv) {
        for (u32 k = 0; k < 4; ++k) psp_store_u32(rows + 16 * lv + 4 * k, 100 * n + 10 * lv + k);
      }
    }
    // Half-widths 0x1000, 0x2000, 0x3000 and 0x4000 from cone 0 to cone 3. With yaw 0, direction
    // 0x4000 fails cone 2 (0x3000 + 0x4000 = 0x7000, above 0x6000) and just fits cone 3 (0x8000
    // against 0x8000).
    for (u32 c = 0; c < 4; ++c) psp_store_u16(ACTOR + 1696 + 2 * c, 0x1000 * (c + 1));
    // A distance of 50 misses 10 and 20 and first fits 60, so band 2 is the default.
    bands(10.0f, 20.0f, 60.0f, 80.0f);
    slots.fill(Slot{});
    // Each lookup also writes the slot's fields into guest memory, so a test can change slots
    // between runs without a separate step. It has to happen here because the code under test
    // reads the player right after the lookup.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      const u32 i = kit::reg(R_A1);
      EXPECT_LT(i, 4u);
      kit::reg(R_V0) = i < 4 && slots[i].present ? player(i) : 0;
      if (i < 4) write_player(i);
    });
    // Bit 8 is set in both answers, so a caller that tests the whole register instead of its low
    // byte gets the wrong result.
    fake_fn(gt::actor_player_exempt::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = slots[(kit::reg(R_A1) - player(0)) / 0x2000].exempt ? 0x101 : 0x100;
    });
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      const Slot& s = slots[kit::reg(R_A1)];
      psp_store_float(kit::reg(R_A2), s.x);
      psp_store_float(kit::reg(R_A2) + 4, s.y);
      psp_store_float(kit::reg(R_A2) + 8, s.z);
      kit::reg(R_V0) = 1;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      const Slot& s = slots[(kit::reg(R_A0) - player(0)) / 0x2000];
      kit::reg(R_V0) = kit::reg(R_A1) == 15 && s.skill15 ? 1 : 0;
    });
    // The player's action class: state class 1 with the first mask gives 1; else the second
    // mask gives 4 and the third 3.
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      const u32 lv = slots[(kit::reg(R_A0) - player(0)) / 0x2000].level;
      const u32 mask = kit::reg(R_A1);
      kit::reg(R_V0) = (mask == 0x0201020B && lv == 1) || (mask == 0x02000200 && lv == 4) ||
                       (mask == 0x0001000B && lv == 3);
    });
  }
  void bands(f32 a, f32 b, f32 c, f32 d) {
    const f32 v[] = {a, b, c, d};
    for (u32 k = 0; k < 4; ++k) psp_store_float(ACTOR + 1656 + 4 * k, v[k]);
  }
  void write_player(u32 i) {
    const Slot& s = slots[i];
    psp_store_u32(player(i) + 4, s.flags);
    psp_store_u16(player(i) + 666, s.area);
    psp_store_u8(player(i) + 664, s.action);
    psp_store_u8(player(i) + 640, s.level == 1 ? 1 : 0);
  }
  // The fill covers the 144 bytes just below STACK_TOP, where the tracking opens its frame. The
  // two ground y values sit at frame offsets 36 and 52 and start as 1900 and 2300; left in place,
  // they would add 400 of height to the ground distance.
  void track() {
    // The frame holds distinct floats, so a ground vector whose y is not cleared shows.
    for (u32 i = 0; i < 36; ++i) psp_store_float(STACK_TOP - 144 + 4 * i, 1000.0f + 100.0f * static_cast<f32>(i));
    reg(R_A0) = ACTOR;
    run(gt::actor_update_player_tracking::address);
  }
  std::array<Slot, 4> slots;
};

TEST_F(PlayerTrackingTest, MeasuresEachPlayerAndScoresTheFirstBand) {
  slots[1].x = 40.0f;  // along +x: 0x4000
  slots[1].z = 0.0f;
  track();
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_float(ACTOR + 1624 + 4 * i), 50.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 1640 + 4 * i), 40.0f);
    EXPECT_EQ(psp_load_u16(ACTOR + 1688 + 2 * i), i == 1 ? 0x4000u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 4 * i), 1u);  // the band-2 entry's amount
  }
  // The tracking range is 60, so all four players at 50 get their bit.
  EXPECT_EQ(psp_load_u8(ACTOR + 1752), 0x0Fu);
  // Slot 1 lies outside cone 0 (0x1000), inside cone 3 (0x4000): its contact distance is 20.
  EXPECT_EQ(psp_load_u8(ACTOR + 1283), 0x0Du);
  // Contact times are 16-bit values, one per slot: slot 0 gets the kind's time, and slot 1,
  // without contact, is left alone.
  EXPECT_EQ(psp_load_u16(ACTOR + 1300), 0x33u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1302), 0u);
  EXPECT_EQ(psp_load_u32(score(0)), 3000u + 102u);  // band 2, cone 0 (T1), level 0
  EXPECT_EQ(psp_load_u32(score(1)), 0u);           // cone 3 with level 0 scores nothing
}

// The player stays at 50 with cone 0 and level 0, so the score tells the band: 1000 (k + 1) from
// T0 plus 100 + k from T1. Band 1 gives 2000 + 101.
TEST_F(PlayerTrackingTest, BandsAreTriedInOrder) {
  struct Case {
    f32 a, b, c, d;
    u32 score;
  };
  const Case cases[] = {
      {100, 300, 500, 800, 1000 + 100},  // the first band covers 50
      {10, 300, 500, 800, 2000 + 101},
      {-100, 50, 40, 800, 2000 + 101},   // a negative limit is never used; 50 is at the limit
      {10, 20, 30, 40, 0},               // no band: no score
      {-1, -1, -1, 1000, 4000 + 103},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    bands(c.a, c.b, c.c, c.d);
    // Tracking adds to the score, so without this reset each case would include the sums of the
    // earlier ones.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), 0);
    psp_store_u8(ACTOR + 1283, 0);
    track();
    EXPECT_EQ(psp_load_u32(score(0)), c.score);
    EXPECT_EQ(psp_load_u8(ACTOR + 1752), 0x0Fu);  // range and contact whatever the bands
    EXPECT_EQ(psp_load_u8(ACTOR + 1283) & 1, 1u);
  }
}

// Two kinds of early exit are told apart. An empty, not present or exempt slot keeps its old range
// bit and score, while another area, action 3 or too great a distance clears both. The range check
// comes after the measuring, so an out-of-range player still gets fresh measures.
TEST_F(PlayerTrackingTest, SkippedAndForgottenSlots) {
  struct Case {
    const char* what;
    Slot s;
    f32 range;
    bool measured, forgotten;
  };
  Slot s;
  const auto with = [](Slot v, auto f) {
    f(v);
    return v;
  };
  const Case cases[] = {
      {"empty", with(s, [](Slot& v) { v.present = false; }), 60, false, false},
      {"not present", with(s, [](Slot& v) { v.flags = 0x10; }), 60, false, false},
      {"exempt", with(s, [](Slot& v) { v.exempt = true; }), 60, false, false},
      {"another area", with(s, [](Slot& v) { v.area = 8; }), 60, false, true},
      {"not trackable", with(s, [](Slot& v) { v.action = 3; }), 60, false, true},
      {"out of range", s, 49.9f, true, true},
      {"at the range", s, 50.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slots[2] = c.s;
    psp_store_float(ZONE_PARAMS + 28, c.range);
    // Bit 2 belongs to the slot under test, and the high bits must survive its clearing. Bits 0, 1
    // and 3 change with the other players and are masked out of the check below.
    psp_store_u8(ACTOR + 1752, 0xF4);
    psp_store_u32(score(2), 77);
    // This and the direction 0x5555 are values the measuring would not produce here, so an
    // untouched slot can be recognised.
    psp_store_float(ACTOR + 1632, -1.0f);
    psp_store_u16(ACTOR + 1692, 0x5555);
    // No distance fits a negative limit, so nothing is added and 77 can change just by being
    // forgotten.
    bands(-1, -1, -1, -1);
    track();
    EXPECT_EQ(psp_load_float(ACTOR + 1632), c.measured ? 50.0f : -1.0f);
    EXPECT_EQ(psp_load_u16(ACTOR + 1692), c.measured ? 0u : 0x5555u);
    const bool kept = !c.forgotten;
    EXPECT_EQ(psp_load_u8(ACTOR + 1752) & 0xF4, kept ? 0xF4u : 0xF0u);
    EXPECT_EQ(psp_load_u32(score(2)), kept ? 77u : 0u);
  }
}

// The test is (width - yaw + direction) & 0xFFFF <= 2 x width, which wraps at a full turn and
// includes both edges. For direction 0xE800 and yaw 0, width 0x1800 gives 0, inside; width 0x17FF
// gives 0xFFFF, above 0x2FFE, outside.
TEST_F(PlayerTrackingTest, FacingConeAroundTheYaw) {
  struct Case {
    u32 yaw, direction;
    std::array<u32, 4> widths;
    u32 cone;
  };
  const Case cases[] = {
      {0x12345, 0x2345, {0, 0, 0, 0}, 0},               // the direction at the yaw's low half
      {0x2345, 0xA345, {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}, 4},  // opposite
      {0, 0x1800, {0x1000, 0x17FF, 0x1800, 0x2000}, 2},
      {0, 0xE800, {0x1000, 0x17FF, 0x1800, 0x2000}, 2},  // the other side
      {0, 0x8000, {0, 0, 0, 0x8000}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u16(ACTOR + 1694, c.direction);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ACTOR + 1696 + 2 * i, c.widths[i]);
    reg(R_A0) = ACTOR;
    // The low byte alone is the slot: 0x103 means slot 3, whose direction is at 1688 + 2 x 3 =
    // 1694.
    reg(R_A1) = 0x103;
    run(gt::actor_player_facing_cone::address);
    EXPECT_EQ(reg(R_V0), c.cone);
  }
}

// Cones 0 and 4 use T1 at any level; cones 1, 2 and 3 need at least level 1, 2 and 3 and use T2,
// T3 and T4. Cone 0x104 counts as 4. A player with skill 15 scores at level 4 alone, and cone 5
// matches no table.
TEST_F(PlayerTrackingTest, ScoreByConeAndLevel) {
  struct Case {
    u32 cone, level;
    bool skill15;
    u32 added;
  };
  const Case cases[] = {
      {0, 0, false, 2000 + 101}, {0x104, 3, false, 2000 + 131}, {1, 0, false, 0},   {1, 1, false, 2000 + 211},
      {2, 1, false, 0},          {2, 3, false, 2000 + 331},     {3, 1, false, 0},   {3, 3, false, 2000 + 431},
      {3, 4, false, 2000 + 441}, {5, 4, false, 0},              {0, 3, true, 0},    {0, 4, true, 2000 + 141},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cone << " " << c.level << " " << c.skill15);
    slots[2].level = c.level;
    slots[2].skill15 = c.skill15;
    // Starting from 5 shows that the amounts are added to the score and do not replace it.
    psp_store_u32(score(2), 5);
    reg(R_A0) = ACTOR;
    // Slot 2 with a stray high byte, which the method must drop; band 1 then accounts for the 2000
    // in each sum.
    reg(R_A1) = 0x202;
    reg(R_A2) = 1;
    reg(R_A3) = c.cone;
    run(gt::actor_add_player_score::address);
    EXPECT_EQ(psp_load_u32(score(2)), 5 + c.added);
  }
}

TEST_F(PlayerTrackingTest, ScoreOnlyBelowTheThresholdAndWhileCalm) {
  // One call for slot 0, band 0, cone 0 and level 0, worth 1000 + 100 = 1100 when it is allowed.
  const auto add = [this] {
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    run(gt::actor_add_player_score::address);
    return psp_load_u32(score(0));
  };
  psp_store_u32(score(0), 99999);
  // The threshold is compared before adding, so a score of 99999 still takes the full 1100 and
  // ends above 100000 without being capped.
  EXPECT_EQ(add(), 99999u + 1100u);
  EXPECT_EQ(add(), 99999u + 1100u);  // at the threshold or above: nothing
  // The comparison is signed: 0xFFFFFFF0 is -16, and adding 1100 wraps to 1084.
  psp_store_u32(score(0), 0xFFFFFFF0);  // negative: below
  EXPECT_EQ(add(), 0xFFFFFFF0u + 1100u);
  psp_store_u32(score(0), 0);
  // Here a status other than 0 stops the scoring, while the noticing step refuses status 1 alone.
  psp_store_u8(ACTOR + 1209, 2);
  EXPECT_EQ(add(), 0u);
  psp_store_u8(ACTOR + 1209, 0);
  psp_store_u8(ACTOR + 1217, 0x10);
  EXPECT_EQ(add(), 0u);
  // 0x08 does not reach flag level 16, so it must not block. The absent player explains the first
  // 0 below, and the final 1100 proves that this byte lets the score through.
  psp_store_u8(ACTOR + 1217, 0x08);
  slots[0].present = false;
  EXPECT_EQ(add(), 0u);
  slots[0].present = true;
  EXPECT_EQ(add(), 1100u);
}

// Noticing needs a score at or above the threshold together with the slot's range bit. Range 0x0B
// holds the other three slots but not slot 2, so even a sufficient score is kept and stays
// unnoticed.
TEST_F(PlayerTrackingTest, ReachedScoresAreNoticed) {
  struct Case {
    u32 score, range, status, level_byte, effect;
    bool noticed;
  };
  const Case cases[] = {
      {100000, 0x04, 0, 0, 0, true},   {99999, 0x04, 0, 0, 0, false}, {100000, 0x0B, 0, 0, 0, false},
      {200000, 0x04, 1, 0, 0, false},  {200000, 0x04, 2, 0, 0, true}, {200000, 0x04, 0, 0x20, 0, false},
      {200000, 0x04, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The other slots hold 5, far below the threshold, so a change to them would mean the loop
    // mixed up its slots.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(score(i), i == 2 ? c.score : 5);
    psp_store_u8(ACTOR + 1752, c.range);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u8(ACTOR + 1217, c.level_byte);
    psp_store_u8(ACTOR + 1315, c.effect);
    psp_store_u8(ACTOR + 1205, 0);
    // Both this byte and the noticed bits start with bit 0 set, which shows that new bits are
    // merged in: 0x01 becomes 0x11 here and 0x05 there.
    psp_store_u8(ACTOR + 1211, 0x01);
    psp_store_u8(ACTOR + 1753, 0x01);
    reg(R_A0) = ACTOR;
    run(gt::actor_check_player_scores::address);
    // A noticed player's score starts again from 0, so it has to build up to the threshold once
    // more before the next notice.
    EXPECT_EQ(psp_load_u32(score(2)), c.noticed ? 0u : c.score);
    EXPECT_EQ(psp_load_u32(score(1)), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1753), c.noticed ? 0x05u : 0x01u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.noticed ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1211), c.noticed ? 0x11u : 0x01u);
  }
}

}  // namespace
