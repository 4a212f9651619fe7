// Actions 18 and 22: hiding, the hidden run with its arrival radius and owner wait, the floors
// found at the arrival, the waypoint trail (runs, jumps, drops), the rise and its restart, and
// the result of action 18.
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>

#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Steps the two resurfacing actions through hiding, hidden travel, sinking, rising and the closing
// motions, with the routines they call replaced by logging fakes. Velocity is only checked, not
// applied: the companion moves only when a test or the routine itself writes its position. The
// step byte, the motion state and the trail count persist between calls, so a test either walks
// the steps in order or sets the step and seeds what it reads.
constexpr u32 OWNER = 0x08C40000;
constexpr u32 MAP = 0x08C80000;
// The trail action calls PLACED through the companion's table of functions: the word at COMPANION
// points to TABLE, and slot 16 of 4 bytes each is the word at offset 64.
constexpr u32 TABLE = 0x08C60000, PLACED = 0x09F00040;
// Entry i is the label that the routine jumps to for step i, so these values must equal the step
// labels in companion_resurface.cpp. Labels inside a step do not belong here.
constexpr u32 OWNER_STEPS[8] = {0x09a7ca38, 0x09a7ca60, 0x09a7caa4, 0x09a7ce9c, 0x09a7cef8, 0x09a7cf68, 0x09a7cf98, 0x09a7cfc8};
constexpr u32 TRAIL_STEPS[9] = {0x09a7d8f0, 0x09a7d934, 0x09a7d9c4, 0x09a7dd34, 0x09a7e090,
                                0x09a7e0f0, 0x09a7e168, 0x09a7e1a8, 0x09a7e1e8};

// Supplies an owner at (500, 30, 0) standing on a floor of height 30, and fakes whose answers are
// plain members. By default the owner is not busy, one floor is found at height 30, and the rise
// has not reached frame 28.
class ResurfaceTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 8; ++i) psp_store_u32(COMPANION_RESURFACE_OWNER_STEPS + 4 * i, OWNER_STEPS[i]);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(COMPANION_RESURFACE_TRAIL_STEPS + 4 * i, TRAIL_STEPS[i]);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(COMPANION, TABLE);
    psp_store_u32(TABLE + 64, PLACED);
    // With a factor of 1.0 the turn amount in the log is the bare turn factor, 4096.
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_float(COMPANION + 544, 1.0f);
    psp_store_float(OWNER + 512, 500.0f);
    psp_store_float(OWNER + 516, 30.0f);
    psp_store_float(OWNER + 520, 0.0f);
    psp_store_float(OWNER + 716, 30.0f);
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A3), 0u);
      // Points inside the companion are logged as offsets, so a turn toward the first waypoint
      // reads 5104.
      const std::string at = reg(R_A1) == OWNER + 512 ? "owner" : std::to_string(reg(R_A1) - COMPANION);
      log.push_back("turn " + at + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::linked_special_action_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("owner busy?");
      reg(R_V0) = owner_busy;
    });
    fake_fn(gt::partner_collision_push_step::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      // Hiding switches this byte off, so it has to be on again by the time the push step runs.
      EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);
      log.push_back("push");
    });
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), COMPANION);
      EXPECT_EQ(reg(R_A2), COMPANION + 512);
      EXPECT_EQ(reg(R_A3), COMPANION + 656);
      EXPECT_EQ(reg(R_T0), COMPANION + 716);
      EXPECT_EQ(reg(R_T1), COMPANION + 672);
      psp_store_float(reg(R_T0), floor);
      // The last argument is an optional place for the number of floors. Calls that pass one are
      // logged as "ground counted", which tells the arrival's first query from the plain height
      // queries.
      if (reg(R_T2) != 0) psp_store_u32(reg(R_T2), floors);
      log.push_back(reg(R_T2) != 0 ? "ground counted" : "ground");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 28.0f);
      reg(R_V0) = reached;
    });
    // Stands in for the function in slot 16, which the routine calls after jumping to a waypoint
    // in another area.
    fake_fn(PLACED, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("placed");
    });
  }
  f32 f(u32 offset) const { return psp_load_float(COMPANION + offset); }
  // Leaves y alone; tests that care about height seed or check it separately.
  void at(f32 x, f32 z) {
    psp_store_float(COMPANION + 512, x);
    psp_store_float(COMPANION + 520, z);
  }
  // Points take 16 bytes each from 5104 and area numbers 2 bytes each from 5520, side by side
  // under the same index. The count at 5572 is not touched, so the test must set it or the entry
  // is ignored.
  void waypoint(u32 i, u32 area, f32 x, f32 z) {
    psp_store_float(COMPANION + 5104 + 16 * i, x);
    psp_store_float(COMPANION + 5104 + 16 * i + 4, 7.0f);
    psp_store_float(COMPANION + 5104 + 16 * i + 8, z);
    psp_store_float(COMPANION + 5104 + 16 * i + 12, 1.0f);
    psp_store_u16(COMPANION + 5520 + 2 * i, area);
  }
  // Returns v0 because action 18 reports its end there; the trail action gives no result to check.
  u32 owner_step() {
    run(gt::companion_resurface_at_owner_update::address);
    return reg(R_V0);
  }
  void trail_step() { run(gt::companion_trail_resurface_update::address); }
  u32 owner_busy = 0, floors = 1, reached = 0;
  f32 floor = 30.0f;
};

TEST_F(ResurfaceTest, Action18HidesRunsSinksAndRises) {
  at(0.0f, 0.0f);
  EXPECT_EQ(owner_step(), 0u);
  EXPECT_EQ(log, (Log{"motion 1017 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 30000u);
  // Both bytes are set so that the zeros checked after hiding are known to have been written.
  psp_store_u8(COMPANION + 5065, 1);
  psp_store_u8(COMPANION + 5066, 1);
  EXPECT_EQ(owner_step(), 0u);  // the motion still plays
  EXPECT_EQ(phase(), 1u);
  end_motion();
  owner_step();
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 1u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 0u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x600u);
  EXPECT_EQ(phase(), 2u);

  log.clear();
  psp_store_u32(COMPANION + 500, 0x4000);  // facing +x, toward the owner
  owner_step();
  EXPECT_EQ(log, (Log{"turn owner 4096", "owner busy?"}));
  // The heading 0x4000 is a quarter of 0x10000, so the whole speed of 40 falls on x and none on z.
  EXPECT_NEAR(f(576), 40.0f, 1e-4);
  EXPECT_NEAR(f(584), 0.0f, 1e-4);
  EXPECT_EQ(phase(), 2u);

  log.clear();
  at(388.5f, 0.0f);  // 111.5 from the owner: within 160 - 48
  // Leftover vertical speed and gravity, which the arrival must clear or the companion would not
  // rest below the floor until the launch.
  psp_store_float(COMPANION + 580, 3.0f);
  psp_store_float(COMPANION + 596, -5.0f);
  owner_step();
  EXPECT_EQ(log, (Log{"turn owner 4096", "owner busy?", "push", "ground counted"}));
  EXPECT_EQ(f(512), 388.5f);
  EXPECT_EQ(f(516), 30.0f - 78.0f);
  EXPECT_EQ(f(528), 500.0f);  // the movement measured from the owner
  EXPECT_EQ(f(532), 30.0f);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_EQ(f(584), 0.0f);
  EXPECT_EQ(f(596), 0.0f);
  // The floor clamp goes off with the sinking, since the companion now stands at 30 - 78 = -48,
  // well under the floor.
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 0u);
  EXPECT_EQ(phase(), 3u);

  log.clear();
  owner_step();
  EXPECT_EQ(log, (Log{"motion 1100 0 0"}));
  EXPECT_EQ(f(580), 28.0f);
  // The rise uses a gentler pull of -2; the usual -5 comes back when its motion ends.
  EXPECT_EQ(f(596), -2.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 0u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(phase(), 4u);

  reached = 1;
  owner_step();  // past frame 28: the floor clamp is back, the motion plays on
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 1u);
  EXPECT_EQ(phase(), 4u);
  // Cleared by hand so that the next call has to set it again.
  psp_store_u8(COMPANION + 5067, 0);
  end_motion();
  EXPECT_EQ(owner_step(), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 1u);  // set on every call from frame 28 on
  EXPECT_EQ(log.back(), "motion 1101 0 0");
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(phase(), 5u);

  // Starting a motion marks it as playing, so each step needs its own end_motion before it will
  // move on.
  end_motion();
  EXPECT_EQ(owner_step(), 0u);
  end_motion();
  EXPECT_EQ(owner_step(), 0u);
  EXPECT_EQ(owner_step(), 0u);  // motion 1103 plays
  end_motion();
  EXPECT_EQ(owner_step(), 1u);
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  EXPECT_EQ(log, (Log{"motion 1100 0 0", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0", "action 17"}));
}

TEST_F(ResurfaceTest, TheArrivalRadiusShrinksWithTheScale) {
  // The radius is 160 - 48 x scale: 112 at scale 1, 64 at scale 2 and 0 at 10/3, where only the
  // exact spot counts. At scale 4 it is -32, which no distance can meet. A NaN distance fails the
  // comparison, so the run goes on.
  const struct { f32 scale, distance; bool arrives; } cases[] = {
      {1.0f, 112.0f, true},  {1.0f, 112.5f, false}, {2.0f, 64.0f, true},
      {2.0f, 64.5f, false},  {10.0f / 3.0f, 0.0f, true}, {4.0f, 0.0f, false},
      {1.0f, std::numeric_limits<f32>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    log.clear();
    set_phase(2);
    psp_store_float(COMPANION + 544, c.scale);
    at(500.0f - c.distance, 0.0f);
    owner_step();
    EXPECT_EQ(phase(), c.arrives ? 3u : 2u);
    // An arrival adds the push and the counted floor query to the turn and the owner question,
    // hence 4 entries against 2.
    EXPECT_EQ(log.size(), c.arrives ? 4u : 2u);
  }
}

TEST_F(ResurfaceTest, ABusyOwnerHoldsTheCompanionStill) {
  set_phase(2);
  at(500.0f, 0.0f);  // right on the owner
  // A speed left from the frame before must be zeroed, or the waiting companion would slide on.
  psp_store_float(COMPANION + 576, 9.0f);
  psp_store_float(COMPANION + 584, 9.0f);
  owner_busy = 1;
  owner_step();
  EXPECT_EQ(log, (Log{"turn owner 4096", "owner busy?"}));
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(584), 0.0f);
  EXPECT_EQ(phase(), 2u);
}

// No floor at all means no arrival: the step stays at 2 and is tried again. With one floor, the
// heights decide: 30 - (-120) = 150 moves the companion to the owner, 30 - (-119.5) = 149.5 does
// not. Two or more floors move it whatever the height.
TEST_F(ResurfaceTest, TheFloorsAtTheArrivalDecideTheSpot) {
  // single floor: the owner's floor 150 or more above takes the companion up to it
  const struct { u32 floors; f32 floor; bool snaps, sinks; } cases[] = {
      {0, 30.0f, false, false}, {1, 30.0f, false, true}, {1, -120.0f, true, true},
      {1, -119.5f, false, true}, {2, 30.0f, true, true},  {3, 500.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floors);
    log.clear();
    set_phase(2);
    floors = c.floors;
    floor = c.floor;
    at(450.0f, 20.0f);
    // The differing fourth components show which position was copied: a 7 in the previous position
    // can only have come from the companion.
    psp_store_float(COMPANION + 524, 7.0f);  // the companion's w; the owner's is 0
    owner_step();
    Log expect{"turn owner 4096", "owner busy?", "push", "ground counted"};
    // After the move the floor is looked up again at the new spot, without a count.
    if (c.snaps) expect.push_back("ground");
    EXPECT_EQ(log, expect);
    EXPECT_EQ(f(512), c.snaps ? 500.0f : 450.0f);
    EXPECT_EQ(f(520), c.snaps ? 0.0f : 20.0f);
    if (c.snaps) {
      EXPECT_EQ(f(528), f(512));
      EXPECT_EQ(f(540), 7.0f);  // the previous position is the companion's own after the snap
    }
    EXPECT_EQ(f(516), c.sinks ? c.floor - 78.0f : 30.0f);
    EXPECT_EQ(psp_load_u8(COMPANION + 5066), 0u);
    EXPECT_EQ(phase(), c.sinks ? 3u : 2u);
  }
}

TEST_F(ResurfaceTest, Action18StepsBeyondTheTableEndIt) {
  // Plants step 0's label just past the eight entries. If the bound were not checked, step 8 would
  // jump there and log motion 1017.
  psp_store_u32(COMPANION_RESURFACE_OWNER_STEPS + 32, OWNER_STEPS[0]);
  for (u32 p : {8u, 255u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 188, 1);
    EXPECT_EQ(owner_step(), 0u);
    EXPECT_TRUE(log.empty());
    end_motion();
    EXPECT_EQ(owner_step(), 1u);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(ResurfaceTest, TheTrailStartsHiddenOnlyWhileTheKeptBitIsSet) {
  // Only bit 0x400 skips the hiding motion; 0x200 alone does not, although hiding sets both. Both
  // timers are held either way.
  const struct { u32 flags, step; Log log; } cases[] = {{0, 1, {"motion 1017 4 0"}}, {0x200, 1, {"motion 1017 4 0"}}, {0x400, 2, {}}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    psp_store_u32(COMPANION + 4380, c.flags);
    trail_step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.step);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), 30000u);
  }
}

TEST_F(ResurfaceTest, TheTrailHidesOnTheFloorWhenEmptyAndPicksItsNextStep) {
  // An empty trail puts the companion on the floor on every call, whether or not the motion has
  // ended. Once it has ended, the trail count picks the next step: 3, the run to the owner, when
  // empty, and 2 otherwise.
  const struct { u32 count; bool ended; Log log; u32 step; } cases[] = {
      {0, false, {"ground"}, 1}, {0, true, {"ground"}, 3}, {2, true, {}, 2}, {2, false, {}, 1}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    psp_store_u32(COMPANION + 5572, c.count);
    psp_store_float(COMPANION + 516, 99.0f);
    psp_store_u16(COMPANION + 188, c.ended ? 0 : 1);
    floor = 12.0f;
    trail_step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(f(516), c.count == 0 ? 12.0f : 99.0f);
    EXPECT_EQ(psp_load_u8(COMPANION + 630), c.ended ? 1u : 0u);
    EXPECT_EQ(phase(), c.step);
    // Undoes the hiding so that the next row's check starts from zero.
    psp_store_u8(COMPANION + 630, 0);
  }
}

TEST_F(ResurfaceTest, AWaypointInAnotherAreaIsJumpedToAndTheLastOneSinksAtIt) {
  set_phase(2);
  // Area 3 differs from the waypoint's area 8, so the companion takes both the area and the
  // position at once, without a turn or a run.
  psp_store_u16(COMPANION + 666, 3);
  waypoint(0, 8, 200.0f, 300.0f);
  psp_store_u32(COMPANION + 5572, 1);
  psp_store_float(COMPANION + 576, 5.0f);
  psp_store_float(COMPANION + 596, -5.0f);
  floor = 4.0f;
  trail_step();
  EXPECT_EQ(log, (Log{"placed", "ground"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 666), 8u);
  EXPECT_EQ(f(512), 200.0f);
  // The waypoint's own height of 7 is lost here: the floor found there is 4, and 78 below it is
  // -74.
  EXPECT_EQ(f(516), 4.0f - 78.0f);
  EXPECT_EQ(f(520), 300.0f);
  EXPECT_EQ(f(524), 1.0f);
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 0u);
  EXPECT_EQ(f(5104), 200.0f);  // the dropped entry stays in memory
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(596), 0.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 0u);
  // Dropping the last waypoint goes straight to the launch, skipping the run to the owner in step
  // 3.
  EXPECT_EQ(phase(), 4u);

  log.clear();  // with more waypoints left the step stays and the rest move down
  // Only one waypoint is used per call. Area 9 is jumped to and dropped, then entries 1 and 2 move
  // to 0 and 1 in both arrays, so areas 8 and 7 come next.
  set_phase(2);
  waypoint(0, 9, 1.0f, 1.0f);
  waypoint(1, 8, 2.0f, 2.0f);
  waypoint(2, 7, 3.0f, 3.0f);
  psp_store_u32(COMPANION + 5572, 3);
  trail_step();
  EXPECT_EQ(log, (Log{"placed"}));
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 2u);
  EXPECT_EQ(f(5104), 2.0f);
  EXPECT_EQ(f(5120), 3.0f);
  EXPECT_EQ(psp_load_u16(COMPANION + 5520), 8u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5522), 7u);
  EXPECT_EQ(phase(), 2u);
}

TEST_F(ResurfaceTest, AWaypointInTheSameAreaIsRunToUntilWithin160) {
  psp_store_u16(COMPANION + 666, 5);
  // Heading 0 points along +z, the direction in which the waypoint is placed.
  psp_store_u32(COMPANION + 500, 0);
  // The radius is inclusive: 160 drops the waypoint and 160.5 keeps it. Turn and run happen in the
  // same call in either case, before the distance is tested.
  const struct { f32 distance; bool dropped; } cases[] = {{160.5f, false}, {160.0f, true}, {0.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    log.clear();
    set_phase(2);
    waypoint(0, 5, 100.0f, 100.0f + c.distance);
    // A second waypoint makes the drop visible: its x of 50 moves into the first entry, and the
    // step stays at 2.
    waypoint(1, 5, 50.0f, 50.0f);
    psp_store_u32(COMPANION + 5572, 2);
    at(100.0f, 100.0f);
    psp_store_float(COMPANION + 544, 3.0f);  // the scale does not shrink a waypoint's radius
    trail_step();
    EXPECT_EQ(log, (Log{"turn 5104 4096"}));
    EXPECT_NEAR(f(584), 40.0f, 1e-4);
    EXPECT_EQ(psp_load_u32(COMPANION + 5572), c.dropped ? 1u : 2u);
    EXPECT_EQ(f(5104), c.dropped ? 50.0f : 100.0f);
    EXPECT_EQ(phase(), 2u);
  }
  log.clear();
  psp_store_u32(COMPANION + 5572, 0);
  trail_step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 3u);
}

TEST_F(ResurfaceTest, TheTrailsRunToTheOwnerNeverWaitsAndSnapsOnlyOnStackedFloors) {
  // On a single floor at -500 the gap to the owner's floor is 530, yet the companion stays where
  // it is and sinks to -578. In action 18 a gap of 150 is already enough for the move.
  const struct { u32 floors; f32 floor; bool snaps; } cases[] = {{1, -500.0f, false}, {2, 30.0f, true}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(3);
    // The owner is busy throughout, but the expected logs hold no question about it, so the run
    // does not wait.
    owner_busy = 1;
    floors = c.floors;
    floor = c.floor;
    at(450.0f, 0.0f);
    trail_step();
    Log expect{"turn owner 4096", "push", "ground counted"};
    if (c.snaps) expect.push_back("ground");
    EXPECT_EQ(log, expect);
    EXPECT_EQ(f(512), c.snaps ? 500.0f : 450.0f);
    EXPECT_EQ(f(516), c.floor - 78.0f);
    EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);  // the pushes stay counted
    EXPECT_EQ(phase(), 4u);
  }
  log.clear();
  set_phase(3);
  // With no floor found the arrival is refused: pushes are switched off again and step 3 is
  // repeated.
  floors = 0;
  trail_step();
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 0u);
  EXPECT_EQ(phase(), 3u);
  psp_store_u32(COMPANION + 5572, 1);  // a new waypoint sends it back to the trail
  trail_step();
  EXPECT_EQ(phase(), 2u);
}

TEST_F(ResurfaceTest, TheTrailRisesAndStartsOverWhenTheTrailGrows) {
  set_phase(4);
  psp_store_u32(COMPANION + 4380, 0x600);
  // Values the launch does not itself write, so each check below proves a store.
  psp_store_u8(COMPANION + 630, 5);
  psp_store_u8(COMPANION + 5065, 0);
  psp_store_u8(COMPANION + 640, 9);
  trail_step();
  EXPECT_EQ(log, (Log{"motion 1100 0 0"}));
  // This launch switches the pushes on itself, whereas action 18 leaves that to the end of its
  // rise.
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);  // airborne for the rise
  EXPECT_EQ(phase(), 5u);
  reached = 1;
  psp_store_u16(COMPANION + 698, 7);
  end_motion();
  trail_step();
  EXPECT_EQ(log.back(), "motion 1101 0 0");
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 1u);
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);  // on the ground again
  psp_store_u16(COMPANION + 862, 30000);
  // Steps 6, 7 and 8, each ended by its motion; the last releases the held timer and returns to
  // action 17.
  for (u32 i = 0; i < 3; ++i) {
    end_motion();
    trail_step();
  }
  EXPECT_EQ(log, (Log{"motion 1100 0 0", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0", "action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);

  // The motion has ended, so each step would otherwise start the next one. The empty log shows
  // that the trail is looked at first and sends the action back to step 0.
  for (u32 p : {5u, 6u, 7u, 8u}) {
    log.clear();
    set_phase(p);
    end_motion();
    psp_store_u8(COMPANION + 5067, 0);
    psp_store_u32(COMPANION + 5572, 1);
    trail_step();
    EXPECT_TRUE(log.empty()) << p;
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(psp_load_u8(COMPANION + 5067), p == 5 ? 1u : 0u);  // the rise test runs first
  }
  // The trail still holds a waypoint and a motion still plays, but past the last step neither is
  // looked at. Action 18 differs here: its steps beyond the table wait for the motion.
  for (u32 p : {9u, 255u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 188, 1);
    trail_step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(ResurfaceTest, EachStepRunsAloneInItsCall) {
  motion_starts_running = false;  // a step that ran into the next would show here
  at(0.0f, 0.0f);                 // far from the owner
  // Each row expects a single step's own log and the step that follows it. The trail is empty
  // throughout, so its step 2 only passes on to 3.
  const struct { bool trail; u32 step; Log log; u32 next; } cases[] = {
      {false, 0, {"motion 1017 4 0"}, 1},
      {false, 1, {}, 2},
      {false, 2, {"turn owner 4096", "owner busy?"}, 2},
      {false, 3, {"motion 1100 0 0"}, 4},
      {false, 4, {"motion 1101 0 0"}, 5},
      {false, 5, {"motion 1102 4 0"}, 6},
      {false, 6, {"motion 1103 0 0"}, 7},
      {true, 0, {"motion 1017 4 0"}, 1},
      {true, 1, {"ground"}, 3},
      {true, 2, {}, 3},
      {true, 3, {"turn owner 4096"}, 3},
      {true, 4, {"motion 1100 0 0"}, 5},
      {true, 5, {"motion 1101 0 0"}, 6},
      {true, 6, {"motion 1102 4 0"}, 7},
      {true, 7, {"motion 1103 0 0"}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    log.clear();
    set_phase(c.step);
    // Hiding in one row leaves bit 0x400 set, which would make step 0 of the trail skip its
    // motion, so no row may inherit it.
    psp_store_u32(COMPANION + 4380, 0);
    end_motion();
    if (c.trail) {
      trail_step();
    } else {
      owner_step();
    }
    EXPECT_EQ(log, c.log) << c.trail;
    EXPECT_EQ(phase(), c.next) << c.trail;
  }
}

}  // namespace
