/*
 * Runs the turning, scanning and walking routines one step at a time against actor fields in guest
 * memory and checks what they leave there. A case writes the fields, calls update with a routine
 * and a step number, then reads back the step, timer, yaw and logged calls. The actor's memory
 * carries over between updates, so later expectations in a case build on earlier ones. Two kinds
 * of frame window appear: the quick and fixed turns count crossings in the byte at 1946, while the
 * slow and point turns compare the current frame with their limits.
 */
#include <tuple>

#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;

// One word for each of the scan steps 0 to 5 driven below. Steps 6, 7 and 255 lie past the table,
// and the scan must leave them alone.
constexpr u32 SCAN_STEPS[6] = {0x09b00624, 0x09b00660, 0x09b0078c, 0x09b007c0, 0x09b00918, 0x09b009c4};

class ResidentTTurnsTest : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    // Written after the base SetUp, so nothing done there can overwrite the table.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(RESIDENT_T_TURNS_SCAN_STEPS + 4 * i, SCAN_STEPS[i]);
  }
  // The records the turns started: each of them starts its motion with a2 = a3 = 0 (no blend, from
  // the first frame), checked here on top of the actor.
  std::vector<u32> motions() const {
    // The checks are non-fatal, so the list is still returned after a mismatch. They run only when
    // a case calls motions(), and the qualified call below is needed because this method hides the
    // base one.
    for (const guest_call& c : call_log) {
      if (c.fn != gt::actor_set_motion::address) continue;
      EXPECT_EQ(c.a[2], 0u);
      EXPECT_EQ(c.a[3], 0u);
    }
    return ResidentTTest::motions();
  }
  void place(float x, float z) {
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 520, z);
  }
};

// Both routines must pick the same side from the same geometry; they differ in where their point
// is stored and in their base time. Side 0 lowers the yaw and side 1 raises it.
TEST_F(ResidentTTurnsTest, SeededTurnsPickTheSideOfTheirPoint) {
  struct Case {
    float px, pz;
    u32 yaw, side;
  };
  // From (0, 0): +z faces heading 0, +x heading 0x4000.
  const Case cases[] = {
      {0.0f, 100.0f, 0, 0},     // straight ahead: d = 0x8000, lowering
      {0.0f, -100.0f, 0, 0},    // straight behind: d = 0
      {100.0f, 0.0f, 0, 1},     // 0x4000 above the yaw: raising
      {-100.0f, 0.0f, 0, 0},    // 0x4000 below
      {100.0f, 0.0f, 0x10000, 1},  // the whole yaw word, taken modulo a turn
      {100.0f, 1.0f, 0x3F00, 1},   // just above the yaw
      {100.0f, -1.0f, 0x4100, 0},  // just below it
  };
  // Each routine is paired with the offset of its point in the actor and its base time in updates.
  const std::pair<u32, std::pair<u32, u32>> routines[] = {
      {gt::resident_d_turn_to_anchor_timed::address, {1952, 120}},
      {gt::resident_d_turn_to_target_point_timed::address, {1488, 210}},
  };
  for (const auto& [fn, setup] : routines) {
    const auto [point, base] = setup;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << fn << " " << c.px << "," << c.pz << " yaw " << c.yaw);
      // Both points are cleared first, so a routine reading the other one's point would miss the
      // case's coordinates.
      psp_store_float(ACTOR + 1952, 0.0f);
      psp_store_float(ACTOR + 1960, 0.0f);
      psp_store_float(ACTOR + 1488, 0.0f);
      psp_store_float(ACTOR + 1496, 0.0f);
      psp_store_float(ACTOR + point, c.px);
      psp_store_float(ACTOR + point + 8, c.pz);
      psp_store_u32(ACTOR + 500, c.yaw);
      // 7 is neither side, so the later check proves that the byte was written.
      psp_store_u8(ACTOR + 471, 7);
      // Only the low two bits count: 0xFFFE & 3 = 2, which adds 2 x 30 to the base, giving 180 or
      // 270.
      psp_store_u16(ACTOR + 802, 0xFFFE);
      // The halfword at 804 reads 1000 plus a motion number. 1011 means motion 11 is already on,
      // so the turn must not start it again.
      psp_store_u16(ACTOR + 804, 1011);
      update(fn, 0);
      EXPECT_EQ(psp_load_u8(ACTOR + 471), c.side);
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(timer(), base + 60);  // seed & 3 = 2
      EXPECT_TRUE(call_log.empty());
    }
    // Any difference from 1011 is enough to start motion 11.
    psp_store_u16(ACTOR + 804, 1012);
    update(fn, 0);
    EXPECT_EQ(motions(), Motions{11});
  }
}

TEST_F(ResidentTTurnsTest, SeededTurnRunsItsTimeAndKeepsTheYawToSixteenBits) {
  const u32 fn = gt::resident_d_turn_to_anchor_timed::address;
  // A timer of 3 gives two turning updates and a third that only ends the turn.
  psp_store_u32(ACTOR + 1044, 3);
  psp_store_u8(ACTOR + 471, 0);
  psp_store_u32(ACTOR + 500, 10);
  update(fn, 1);
  EXPECT_EQ(yaw(), 65482u);  // 10 - 64, masked
  psp_store_u8(ACTOR + 190, 1);
  again(fn);  // gated: frozen
  EXPECT_EQ(timer(), 2u);
  EXPECT_EQ(yaw(), 65482u);
  psp_store_u8(ACTOR + 190, 0);
  psp_store_u8(ACTOR + 471, 1);
  again(fn);
  EXPECT_EQ(yaw(), 65546u & 0xFFFF);  // 65482 + 64 wraps to 10
  EXPECT_EQ(ended(), 0);
  // The timer reaches 0 here and the routine ends before turning, so the yaw stays 10 instead of
  // becoming 74.
  again(fn);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(yaw(), 10u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTTurnsTest, ScanStartsMotion30AndResetsTheDistance) {
  const u32 fn = gt::resident_d_scan_and_turn::address;
  psp_store_float(ACTOR + 708, 9.0f);
  // Motion 30 is already on, yet the scan starts it again, unlike the timed turns. What the match
  // does change is the distance at 708, which is kept; with 1031 it becomes 400.
  psp_store_u16(ACTOR + 804, 1030);
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{30});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + 708), 9.0f);
  psp_store_u16(ACTOR + 804, 1031);
  update(fn, 0);
  EXPECT_EQ(psp_load_float(ACTOR + 708), 400.0f);
  for (const u32 s : {6u, 7u, 255u}) {
    update(fn, s);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(step(), s);
  }
}

// Step 1 waits for the motion to end, then looks for a player and chooses by d, the player's yaw
// minus the actor's, modulo 0x10000.
TEST_F(ResidentTTurnsTest, ScanReactsToTheSideOfThePlayer) {
  const u32 fn = gt::resident_d_scan_and_turn::address;
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  running(false);
  // Slot 255 means no player was found, which ends the routine.
  player_slot = 255;
  update(fn, 1);
  ASSERT_EQ(call_log.size(), 2u);
  EXPECT_EQ(call_log[0].fn, gt::actor_target_player_in_view::address);
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(call_log[0].a[1], 0x78E4u);
  EXPECT_EQ(call_log[0].f[0], 700.0f);
  EXPECT_EQ(call_log[0].f[1], 300.0f);
  EXPECT_EQ(ended(), 1);

  struct Case {
    u32 d, step, motion, side;
    bool behind;
  };
  // Small differences either way go to the quick turn (step 4), the middle bands to the slow one
  // (step 2), and the range from 0x5401 to 0xA5FF changes the action. The outer edges are not
  // mirror images: 0x10000 - 0x5400 is 0xAC00, but the upper band already starts at 0xA600.
  const Case cases[] = {
      {0x0000, 4, 34, 0, false}, {0x2FFF, 4, 34, 0, false}, {0x3000, 2, 32, 9, false}, {0x5400, 2, 32, 9, false},
      {0x5401, 1, 0, 9, true},   {0xA5FF, 1, 0, 9, true},   {0xA600, 2, 32, 9, false}, {0xD000, 2, 32, 9, false},
      {0xD001, 4, 33, 1, false}, {0xFFFF, 4, 33, 1, false},
  };
  player_slot = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    psp_store_u32(ACTOR + 500, 0x20000 + 0x1234);  // the difference is taken modulo a turn
    player_yaw = kit::add(0x1234, c.d);
    // 9 marks both bytes as untouched: the side is written only on the way to step 4, and the
    // crossing counter is cleared only there.
    psp_store_u8(ACTOR + 471, 9);
    psp_store_u8(ACTOR + 1946, 9);
    update(fn, 1);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(motions(), c.motion ? Motions{c.motion} : Motions{});
    EXPECT_EQ(change(), c.behind ? (std::vector<u32>{0, 3, 4}) : std::vector<u32>{});
    EXPECT_EQ(psp_load_u8(ACTOR + 471), c.side);
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), c.step == 4 ? 0u : 9u);
    EXPECT_EQ(ended(), 0);
  }
}

TEST_F(ResidentTTurnsTest, ScanWaitsForTheAnimatorThenTimesTheSlowTurn) {
  const u32 fn = gt::resident_d_scan_and_turn::address;
  // A nonzero byte at 190 holds step 2 where it is; the timer is set once the byte clears.
  psp_store_u8(ACTOR + 190, 1);
  update(fn, 2);
  EXPECT_EQ(step(), 2u);
  psp_store_u8(ACTOR + 190, 0);
  psp_store_u16(ACTOR + 802, 0x0003);
  update(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 300u);  // 210 + 30 x 3
  EXPECT_TRUE(call_log.empty());
}

// Step 3 looks for the player anew in each update. Without one it starts motion 35 and moves to
// step 5; otherwise it turns 66 units per update away from the player until the timer runs out.
TEST_F(ResidentTTurnsTest, ScanSlowTurnMovesAwayFromThePlayer) {
  const u32 fn = gt::resident_d_scan_and_turn::address;
  player_slot = 255;
  update(fn, 3);
  EXPECT_EQ(call_log[0].a[1], 0x8000u);
  EXPECT_EQ(call_log[0].f[0], 500.0f);
  EXPECT_EQ(call_log[0].f[1], 200.0f);
  EXPECT_EQ(motions(), Motions{35});
  EXPECT_EQ(step(), 5u);

  player_slot = 1;
  // 0x5401 is the first difference that changes the action, and that exit comes before the timer
  // is counted.
  player_yaw = 0x5401;
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u32(ACTOR + 1044, 5);
  update(fn, 3);
  EXPECT_EQ(change(), (std::vector<u32>{0, 3, 4}));
  EXPECT_EQ(timer(), 5u);  // not counted

  struct Case {
    u32 d, timer, yaw, step, motion, side;
  };
  // The timer column is the value after the update. At 0 or below, read as signed, the turn hands
  // over to step 4, so 0xFFFFFFF0 (-16) ends it too. The 66 units are still applied in that last
  // update.
  const Case cases[] = {
      {0x0100, 5, 1000 - 66, 3, 0, 9}, {0x3000, 1, 1000 - 66, 3, 0, 9}, {0x3000, 0, 1000 - 66, 4, 34, 0},
      {0xC000, 5, 1000 + 66, 3, 0, 9}, {0xF000, 0, 1000 + 66, 4, 33, 1}, {0xA600, 0, 1000 + 66, 4, 33, 1}, {0x5400, 0xFFFFFFF0, 1000 - 66, 4, 34, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    psp_store_u32(ACTOR + 500, 1000);
    player_yaw = kit::add(1000, c.d);
    // One more than expected, because the routine counts down before it compares: 1 becomes 0 and
    // ends, 2 becomes 1 and goes on.
    psp_store_u32(ACTOR + 1044, c.timer + 1);
    psp_store_u8(ACTOR + 471, 9);
    psp_store_u8(ACTOR + 1946, 9);
    frame = 14.0f;
    update(fn, 3);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(yaw(), c.yaw);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(motions(), c.motion ? Motions{c.motion} : Motions{});
    EXPECT_EQ(psp_load_u8(ACTOR + 471), c.side);
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), c.motion ? 0u : 9u);
    frame = 13.0f;  // frame 14 not reached: the timer counts, nothing turns
    psp_store_u32(ACTOR + 500, 1000);
    // Continues from the timer the first update left, so a case that reached 0 wraps to
    // 0xFFFFFFFF.
    update(fn, 3);
    EXPECT_EQ(frames_asked(), std::vector<float>{14.0f});
    EXPECT_EQ(timer(), c.timer - 1);
    EXPECT_EQ(yaw(), 1000u);
  }
}

// Crossing frame 6 raises the counter at 1946 and crossing 122 clears it; the yaw moves 471 units
// in each update that leaves the counter nonzero.
TEST_F(ResidentTTurnsTest, ScanQuickTurnRunsBetweenFrames6And122) {
  const u32 fn = gt::resident_d_scan_and_turn::address;
  running(true);
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u8(ACTOR + 471, 0);
  psp_store_u8(ACTOR + 1946, 0);
  frame = 3.0f;
  update(fn, 4);
  EXPECT_EQ(frames_asked(), (std::vector<float>{6.0f, 122.0f}));
  EXPECT_EQ(yaw(), 0u);
  // Frame 6 falls within this update, so 122 is not asked about, and the turn starts at once.
  frame = 5.5f;
  update(fn, 4);
  EXPECT_EQ(frames_asked(), std::vector<float>{6.0f});
  EXPECT_EQ(psp_load_u8(ACTOR + 1946), 1u);
  EXPECT_EQ(yaw(), 0xFFFFFE29u);  // -471, not masked
  psp_store_u8(ACTOR + 471, 1);
  frame = 50.0f;
  update(fn, 4);
  EXPECT_EQ(yaw(), 0u);
  frame = 6.0f;  // crossed again: the counter rises
  update(fn, 4);
  EXPECT_EQ(psp_load_u8(ACTOR + 1946), 2u);
  // Crossing 122 clears the counter before the turn is applied, so the yaw keeps the 471 it gained
  // at frame 6.
  frame = 121.5f;
  update(fn, 4);
  EXPECT_EQ(psp_load_u8(ACTOR + 1946), 0u);
  EXPECT_EQ(yaw(), 471u);
  // The end of the motion is tested before the frames, hence no frame query; the scan then returns
  // to step 2 with motion 32.
  running(false);
  update(fn, 4);
  EXPECT_EQ(motions(), Motions{32});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(frames_asked(), std::vector<float>{});

  running(true);
  update(fn, 5);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 5);
  EXPECT_EQ(ended(), 1);
}

TEST_F(ResidentTTurnsTest, FixedTurnsTurnInTheirWindow) {
  for (const auto& [fn, record, delta] :
       {std::tuple<u32, u32, u32>{gt::resident_d_fixed_turn_plus::address, 21, 256},
        std::tuple<u32, u32, u32>{gt::resident_d_fixed_turn_minus::address, 22, kit::neg(256)}}) {
    SCOPED_TRACE(record);
    // A count left over from an earlier turn must be cleared by step 0, or the yaw would move
    // before frame 42.
    psp_store_u8(ACTOR + 1946, 5);
    update(fn, 0);
    EXPECT_EQ(motions(), Motions{record});
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), 0u);
    // Starting above 0xFFFF shows that the yaw is not masked: two turns give 0x10200 or 0xFE00.
    psp_store_u32(ACTOR + 500, 0x10000);
    running(true);
    frame = 40.0f;
    update(fn, 1);
    EXPECT_EQ(frames_asked(), (std::vector<float>{42.0f, 170.0f}));
    EXPECT_EQ(yaw(), 0x10000u);
    frame = 41.5f;  // crosses 42: turns in that update
    update(fn, 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{42.0f});
    EXPECT_EQ(yaw(), kit::add(0x10000, delta));
    frame = 100.0f;
    update(fn, 1);
    EXPECT_EQ(yaw(), kit::add(0x10000, kit::mul(2, delta)));
    frame = 169.5f;  // crosses 170: no turn
    update(fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), 0u);
    EXPECT_EQ(yaw(), kit::add(0x10000, kit::mul(2, delta)));
    // If the motion ends without crossing 170, the count is still cleared and no further turn is
    // made.
    psp_store_u8(ACTOR + 1946, 3);
    running(false);
    update(fn, 1);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{});
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), 0u);
    EXPECT_EQ(yaw(), kit::add(0x10000, kit::mul(2, delta)));
    update(fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
}

// Step 0 measures the angle once and stores it as a halfword; step 1 adds a fixed share of it per
// update. Turning away first adds half a turn: 0x1000 becomes 0x9000, read as -28672, and -28672 /
// 159 truncates to -180, kept as 65356.
TEST_F(ResidentTTurnsTest, PointTurnsMeasureOnceAndSpreadTheTurn) {
  struct Case {
    u32 fn, ybp, yaw, t, field, motion;
    float f1, f2;
    u32 step_units;
  };
  // The sign of the stored angle picks the motion for two routines: 21 or 22 towards the point, 33
  // or 34 for the quick turn away. The slower turn away uses 32 for both signs.
  const Case cases[] = {
      {gt::resident_d_turn_to_point::address, 0x1000, 0, 0x1000, 1950, 21, 42.0f, 170.0f, 62},     // 4096 / 66
      {gt::resident_d_turn_to_point::address, 0x9000, 0x1000, 0x8000, 1950, 22, 42.0f, 170.0f, 65040},  // -496
      {gt::resident_d_turn_to_point::address, 0x0020, 0x10020, 0, 1950, 21, 42.0f, 170.0f, 0},
      {gt::resident_d_turn_to_point::address, 0x0040, 0x0000, 0x40, 1950, 21, 42.0f, 170.0f, 0},  // below D
      {gt::resident_d_turn_away_from_point::address, 0x1000, 0, 0x9000, 1898, 32, 14.0f, 332.0f, 65356},  // -180
      {gt::resident_d_turn_away_from_point::address, 0x9000, 0, 0x1000, 1898, 32, 14.0f, 332.0f, 25},  // 4096 / 159
      {gt::resident_d_turn_away_from_point_quick::address, 0x1000, 0, 0x9000, 1898, 34, 6.0f, 122.0f, 65042},
      {gt::resident_d_turn_away_from_point_quick::address, 0x8000, 0, 0, 1898, 33, 6.0f, 122.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn << " " << c.ybp);
    ybp = 0xABCD0000u | c.ybp;  // only the low half counts
    psp_store_u32(ACTOR + 500, c.yaw);
    // Only the turn towards the point stores the measured yaw at 1124; the other two must leave
    // the 7.
    psp_store_u32(ACTOR + 1124, 7);
    update(c.fn, 0);
    ASSERT_EQ(call_log.size(), 2u);
    EXPECT_EQ(call_log[0].fn, gt::yaw_between_points::address);
    EXPECT_EQ(call_log[0].a[1], ACTOR + 512);
    EXPECT_EQ(call_log[0].a[2], ACTOR + 1488);
    EXPECT_EQ(motions(), Motions{c.motion});
    EXPECT_EQ(psp_load_u16(ACTOR + c.field), c.t);
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), c.field == 1950 ? c.ybp : 7u);
    EXPECT_EQ(step(), 1u);

    running(true);
    // Half a frame early is not enough here, unlike in the crossing windows. The yaw moves from f1
    // inclusive up to f2 exclusive.
    frame = c.f1 - 0.5f;
    update(c.fn, 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{c.f1});
    EXPECT_EQ(yaw(), c.yaw);
    frame = c.f1;
    update(c.fn, 1);
    EXPECT_EQ(frames_asked(), (std::vector<float>{c.f1, c.f2}));
    EXPECT_EQ(yaw(), kit::add(c.yaw, c.step_units));
    frame = c.f2;
    update(c.fn, 1);
    EXPECT_EQ(yaw(), kit::add(c.yaw, c.step_units));
    running(false);
    update(c.fn, 1);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{});
    update(c.fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
}

// Each walk subtracts the root's forward movement from the distance at 1900 and ends when nothing
// is left.
TEST_F(ResidentTTurnsTest, WalksCountTheRootsForwardDistance) {
  for (const auto& [fn, record, timed] :
       {std::tuple<u32, u32, bool>{gt::resident_d_walk_to_point_timed::address, 13, true},
        std::tuple<u32, u32, bool>{gt::resident_d_walk_to_point::address, 11, false}}) {
    SCOPED_TRACE(record);
    psp_store_u32(ACTOR + 1044, 5);
    psp_store_u16(ACTOR + 636, 0x0101);
    // With 1 in this byte the timed walk also sets bit 0x80 at 636, turning 0x0101 into 0x0181;
    // with 2 it does not.
    psp_store_u8(ACTOR + 1348, 1);
    psp_store_u16(ACTOR + 804, 1000 + record);
    update(fn, 0);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(timer(), timed ? 300u : 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 636), timed ? 0x0181u : 0x0101u);
    psp_store_u16(ACTOR + 636, 0x0101);
    psp_store_u8(ACTOR + 1348, 2);
    // 1024 - 13 = 1011 and 1024 - 11 = 1013, so each walk finds the other's motion and starts its
    // own.
    psp_store_u16(ACTOR + 804, 1024 - record);  // the other walk's code restarts it
    update(fn, 0);
    EXPECT_EQ(motions(), Motions{record});
    EXPECT_EQ(psp_load_u16(ACTOR + 636), 0x0101u);

    // Zero here turns steering off, so the root motion call is the only one logged.
    psp_store_u8(ACTOR + 1591, 0);
    psp_store_float(ACTOR + 1900, 10.0f);
    root_forward = 4.0f;
    update(fn, 1);
    EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_root_motion_scaled::address});
    EXPECT_EQ(call_log[0].a[0], ACTOR);
    // The output address is checked as a range on the guest stack, with room for at least twelve
    // bytes below its top.
    EXPECT_GE(call_log[0].a[1], STACK_TOP - 32);
    EXPECT_LT(call_log[0].a[1], STACK_TOP - 12);
    EXPECT_EQ(psp_load_float(ACTOR + 1900), 6.0f);
    // Backward movement lengthens what is left: 6 + 1.5 = 7.5.
    root_forward = -1.5f;
    update(fn, 1);
    EXPECT_EQ(psp_load_float(ACTOR + 1900), 7.5f);
    root_forward = 7.5f;
    update(fn, 1);
    EXPECT_EQ(psp_load_float(ACTOR + 1900), 0.0f);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(step(), 2u);
    update(fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
}

// The signed 16-bit difference is divided by 16, truncated toward zero and added to the full yaw
// word without masking, so 0 - 1 gives 0xFFFFFFFF.
TEST_F(ResidentTTurnsTest, WalksSteerBySixteenthsOfTheDifference) {
  const u32 fn = gt::resident_d_walk_to_point::address;
  struct Case {
    u32 y, yaw, after;
  };
  const Case cases[] = {
      {0x0100, 0, 16},                 // 256 / 16
      {0xFFF0, 0, 0xFFFFFFFF},         // -16 / 16
      {15, 0, 0},                      // below 16: no change
      {0xFFF1, 0, 0},                  // -15 / 16 truncates to 0
      {0x7FFF, 0x10000, 0x10000 + 2047},  // the difference is taken to 16 bits
      {0x0000, 0x8001, 0x8001 + 2047},    // 0x7FFF the short way
  };
  psp_store_u8(ACTOR + 1591, 1);
  // No forward movement, so the distance stays at 100 and the walk cannot end while the steering
  // is checked.
  root_forward = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    ybp = c.y;
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_float(ACTOR + 1900, 100.0f);
    update(fn, 1);
    ASSERT_EQ(logged_fns(), (std::vector<u32>{gt::yaw_between_points::address, gt::actor_root_motion_scaled::address}));
    EXPECT_EQ(call_log[0].a[1], ACTOR + 512);
    EXPECT_EQ(call_log[0].a[2], ACTOR + 1488);
    EXPECT_EQ(yaw(), c.after);
  }
}

}  // namespace
