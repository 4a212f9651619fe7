/*
 * Drives the partner's per-frame collision, ground, trail and latch steps on records laid out by
 * hand in guest memory, then reads the stored fields back. Each test writes its inputs at literal
 * offsets, puts the record's address in a0 and runs one step by its guest address. The calls a
 * step makes land in fakes that either move a value, as the real response could, or append to a
 * shared log whose text fixes both arguments and order. Loops that reuse the log must clear it
 * before each case.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

// The helpers share one layout: waypoint quads from 5104, their region ids from 5520 and the count
// at 5572, with the linked character's saved position at 5072 and saved region at 5088.
class PartnerTrailTest : public PartnerTest {
 protected:
  static constexpr u32 MAP = 0x08D10000;
  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u32(0x09D1A060, MAP);
    // Entry 16 of a table of 4-byte pointers is at byte 64. The trail update calls it when a
    // return cuts the trail to nothing, which the log then shows as "replace".
    psp_store_u32(TABLE + 64, VT_FN + 64 * 0x10);
    logged(VT_FN + 64 * 0x10, "replace");
  }
  void quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  }
  std::vector<f32> quad_at(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
  void trail(std::initializer_list<u32> regions) {
    u32 k = 0;
    for (u32 r : regions) {
      // The waypoint's index is its x, so a later read can tell whether a stored point was
      // overwritten or shifted.
      quad(PC + 5104 + 16 * k, static_cast<f32>(k), 1, 2, 3);
      psp_store_u16(PC + 5520 + 2 * k, r);
      ++k;
    }
    psp_store_u32(PC + 5572, k);
  }
  std::vector<u32> regions() {
    std::vector<u32> out;
    // Reads only up to the count, because a cut lowers the count and leaves the old ids in place
    // behind it.
    for (u32 k = 0; k < psp_load_u32(PC + 5572); ++k) out.push_back(psp_load_u16(PC + 5520 + 2 * k));
    return out;
  }
  // The linked character was in region `from` last frame at (1, 2, 3, 4) and is now in `to`,
  // at (5, 6, 7, 8), in action number 9.
  void linked_moves(u32 from, u32 to) {
    psp_store_u16(PC + 5088, from);
    quad(PC + 5072, 1, 2, 3, 4);
    psp_store_u16(LINKED + 666, to);
    quad(LINKED + 512, 5, 6, 7, 8);
    psp_store_u8(LINKED + 665, 9);
  }
  void run_trail() {
    reg(R_A0) = PC;
    reg(R_A3) = 0x1234;  // the found flag starts clear whatever a3 held
    run(gt::partner_linked_trail_update::address);
    // All paths through the update end in the save, so these checks hold whether the trail was
    // left alone, extended, cut or full. The values match those linked_moves writes.
    EXPECT_EQ(psp_load_u16(PC + 5088), psp_load_u16(LINKED + 666));
    EXPECT_EQ(quad_at(PC + 5072), (std::vector<f32>{5, 6, 7, 8}));
    EXPECT_EQ(psp_load_u8(PC + 5069), 9u);
  }
};

TEST_F(PartnerTrailTest, PushCounterCountsFramesMovedAndResets) {
  // Captured by reference, so changing it between runs redirects or stops the fake's push without
  // installing a new fake.
  u32 pushed = PC + 520;  // the coordinate the response moves, 0 for none
  fake_fn(gs::actor_collision_response::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    if (pushed != 0) psp_store_float(pushed, psp_load_float(pushed) + 0.5f);
  });
  quad(PC + 512, 1, 2, 3, 4);
  psp_store_u8(PC + 5066, 1);
  for (u32 frame = 1; frame <= 200; ++frame) {
    reg(R_A0) = PC;
    run(gt::partner_collision_push_step::address);
    // The count rises by one per moved frame and stops at its limit: frame 89 gives 89, frame 90
    // gives 90, and frame 200 still gives 90.
    ASSERT_EQ(psp_load_u16(PC + 5044), frame < 90 ? frame : 90u);
  }
  pushed = 0;
  reg(R_A0) = PC;
  run(gt::partner_collision_push_step::address);
  EXPECT_EQ(psp_load_u16(PC + 5044), 0u);

  // A move in x or in the height counts too; the fourth component does not.
  const u32 moved[] = {512, 516, 524};
  for (u32 at : moved) {
    pushed = PC + at;
    reg(R_A0) = PC;
    run(gt::partner_collision_push_step::address);
    EXPECT_EQ(psp_load_u16(PC + 5044), at == 524 ? 0u : 1u) << at;
    psp_store_u16(PC + 5044, 0);
  }

  // Without the collision response nothing is asked and the counter stays.
  for (u32 flag : {0u, 2u}) {
    // The step runs only for a flag of exactly 1, so 2 counts as off. The preset 17 tells an
    // untouched counter from one reset to 0.
    psp_store_u8(PC + 5066, flag);
    psp_store_u16(PC + 5044, 17);
    const u32 before = calls(gs::actor_collision_response::address);
    reg(R_A0) = PC;
    run(gt::partner_collision_push_step::address);
    EXPECT_EQ(calls(gs::actor_collision_response::address), before);
    EXPECT_EQ(psp_load_u16(PC + 5044), 17u);
  }
}

struct FloorCase {
  u32 keep;
  f32 height, floor;
  f32 height_after;
  bool speed_cleared;
};

TEST_F(PartnerTrailTest, GroundStepStandsTheCharacterOnTheFloor) {
  logged(gs::actor_ground_contact_update::address, "ground", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
  // The height is raised only when the flag is 1 and it lies strictly below the floor: 9.5 under
  // 10 becomes 10, while 10 on 10 leaves the vertical speed alone.
  const FloorCase cases[] = {
      {1, 9.5f, 10.0f, 10.0f, true},
      {0, 9.5f, 10.0f, 9.5f, false},
      {2, 9.5f, 10.0f, 9.5f, false},
      {1, 10.0f, 10.0f, 10.0f, false},
      {1, 10.5f, 10.0f, 10.5f, false},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "keep " << c.keep << " height " << c.height);
    log.clear();
    psp_store_u8(PC + 5067, c.keep);
    psp_store_float(PC + 516, c.height);
    psp_store_float(PC + 716, c.floor);
    psp_store_u32(PC + 580, 0x3F800000);
    reg(R_A0) = PC;
    run(gt::partner_ground_contact_step::address);
    EXPECT_EQ(log, (std::vector<std::string>{"ground 0x8d10000 0x8c00000 0x8c00200 0x8c00290 0x8c002cc 0x8c002a0 0"}));
    EXPECT_EQ(psp_load_float(PC + 516), c.height_after);
    EXPECT_EQ(psp_load_u32(PC + 580), c.speed_cleared ? 0u : 0x3F800000u);
  }
}

TEST_F(PartnerTrailTest, SameRegionOnlySavesTheLinkedCharacter) {
  // Region 5 is already on the trail at index 0, so a search would cut it to nothing. The
  // unchanged list shows that an equal region skips the search.
  trail({5, 6});
  linked_moves(5, 5);
  run_trail();
  EXPECT_EQ(regions(), (std::vector<u32>{5, 6}));
}

TEST_F(PartnerTrailTest, NewRegionAppendsTheCrossing) {
  // With a count of 0 the search index starts at -2, and the signed loop test ends it before any
  // id is read.
  trail({});
  linked_moves(5, 6);
  run_trail();
  EXPECT_EQ(regions(), (std::vector<u32>{5, 6}));
  EXPECT_EQ(quad_at(PC + 5104), (std::vector<f32>{1, 2, 3, 4}));
  EXPECT_EQ(quad_at(PC + 5120), (std::vector<f32>{5, 6, 7, 8}));

  trail({5, 6, 6, 7});
  linked_moves(7, 8);
  run_trail();
  EXPECT_EQ(regions(), (std::vector<u32>{5, 6, 6, 7, 7, 8}));
  EXPECT_EQ(quad_at(PC + 5104 + 16 * 4), (std::vector<f32>{1, 2, 3, 4}));
  EXPECT_EQ(quad_at(PC + 5104 + 16 * 5), (std::vector<f32>{5, 6, 7, 8}));
  EXPECT_EQ(quad_at(PC + 5104 + 16 * 3), (std::vector<f32>{3, 1, 2, 3}));

  // The last waypoint is not searched: coming back to its region is a new crossing.
  trail({5, 6, 6, 7});
  linked_moves(8, 7);
  run_trail();
  EXPECT_EQ(regions(), (std::vector<u32>{5, 6, 6, 7, 8, 7}));
}

struct CutCase {
  std::vector<u32> before;
  u32 from, to;
  std::vector<u32> after;
};

TEST_F(PartnerTrailTest, ReturnCutsTheTrailAtTheLatestEarlierWaypoint) {
  fake_fn(gs::actor_ground_contact_update::address, [] {});
  // The search starts at count - 2 and the found index becomes the new count. In the third case it
  // reads indexes 4, 3 and 2, finds 5 at 2 and keeps {5, 6}; the 5 at index 0 is not reached.
  const CutCase cases[] = {
      {{5, 6, 6, 7}, 7, 6, {5, 6}},
      {{5, 6, 6, 7}, 7, 5, {}},
      {{5, 6, 5, 8, 8, 9}, 9, 5, {5, 6}},
      {{4, 5}, 5, 4, {}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "back to " << c.to);
    log.clear();
    trail({});
    for (u32 k = 0; k < c.before.size(); ++k) psp_store_u16(PC + 5520 + 2 * k, c.before[k]);
    // The count goes in last because trail({}) has just set it to 0, and the ids written by hand
    // do not change it.
    psp_store_u32(PC + 5572, static_cast<u32>(c.before.size()));
    linked_moves(c.from, c.to);
    run_trail();
    EXPECT_EQ(regions(), c.after);
    EXPECT_EQ(log, c.after.empty() ? std::vector<std::string>{"replace 0x8c00000"} : std::vector<std::string>{});
  }
}

TEST_F(PartnerTrailTest, EmptiedTrailReplacesThePartnerOnTheFloor) {
  fake_fn(gs::actor_ground_contact_update::address, [this] {
    log.push_back("ground " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                  num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                  num(kit::reg(R_T2)));
    // The floor height is written during the query, so the final height can be 12.5 only if the
    // update reads it after the call. From 40 this is a drop: here the height is set outright,
    // whereas the ground step only raises it.
    psp_store_float(PC + 716, 12.5f);
  });
  trail({5, 6});
  psp_store_float(PC + 516, 40.0f);
  linked_moves(6, 5);
  run_trail();
  EXPECT_EQ(regions(), (std::vector<u32>{}));
  EXPECT_EQ(log, (std::vector<std::string>{"replace 0x8c00000",
                                           "ground 0x8d10000 0x8c00000 0x8c00200 0x8c00290 0x8c002cc 0x8c002a0 0"}));
  EXPECT_EQ(psp_load_float(PC + 516), 12.5f);
}

// A full trail keeps what it has rather than writing past its arrays.
TEST_F(PartnerTrailTest, FullTrailTakesNoMoreCrossings) {
  // A crossing needs two free slots of the 26. A count of 24 fills up to 26, while 25 has room for
  // one waypoint and is refused whole, so no half crossing is stored.
  for (u32 count : {24u, 25u, 26u}) {
    SCOPED_TRACE(count);
    // Ids 100 to 125 never match region 2, so the search fails and the update reaches the capacity
    // test. The id array ends at 5520 + 2 * 26 = 5572, where the count itself lies.
    for (u32 k = 0; k < 26; ++k) psp_store_u16(PC + 5520 + 2 * k, 100 + k);
    psp_store_u32(PC + 5572, count);
    psp_store_u32(PC + 5572 + 4, 0xA5A5A5A5);
    linked_moves(1, 2);
    run_trail();
    EXPECT_EQ(psp_load_u32(PC + 5572), count == 24 ? 26u : count);
    EXPECT_EQ(psp_load_u32(PC + 5572 + 4), 0xA5A5A5A5u);
  }
}

// Here latch is the byte at 5577 that remembers a pending hit, and signal is the byte at 5576 that
// a hand-over sets.
struct LatchCase {
  u32 pending, group, action, latch;
  u32 v0, latch_after, signal_after;
};

TEST_F(PartnerTrailTest, LatchHandsTheSignalOverInListedActions) {
  const LatchCase cases[] = {
      {1, 2, 20, 0, 0, 1, 0},  // latched, not handed over in action 20
      {0, 2, 21, 1, 2, 0, 1},  // handed over in action 21
      {1, 2, 21, 0, 2, 0, 1},  // latched and handed over in one frame
      {0, 2, 21, 0, 1, 0, 0},
      {0, 1, 21, 1, 0, 1, 0},  // another group
      {0, 2, 4, 1, 2, 0, 1},   {0, 2, 15, 1, 2, 0, 1}, {0, 2, 19, 1, 2, 0, 1}, {0, 2, 25, 1, 2, 0, 1},
      {0, 2, 37, 1, 2, 0, 1},  {0, 2, 3, 1, 0, 1, 0},  {0, 2, 5, 1, 0, 1, 0},  {0, 2, 14, 1, 0, 1, 0},
      {0, 2, 22, 1, 0, 1, 0},  {0, 2, 24, 1, 0, 1, 0}, {0, 2, 38, 1, 0, 1, 0},
      {0, 2, 21, 2, 1, 2, 0},  // only a latch of 1 is handed over
  };
  for (const LatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << c.pending << " group " << c.group << " action " << c.action);
    psp_store_u8(LINKED + 645, c.pending);
    psp_store_u8(LINKED + 664, c.group);
    psp_store_u8(LINKED + 665, c.action);
    psp_store_u8(PC + 5577, c.latch);
    // Cleared for each case because the routine only ever sets this byte, so a 1 left by an
    // earlier hand-over would show up in the next case.
    psp_store_u8(PC + 5576, 0);
    reg(R_A0) = PC;
    run(gt::partner_linked_latch_update::address);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(psp_load_u8(PC + 5577), c.latch_after);
    EXPECT_EQ(psp_load_u8(PC + 5576), c.signal_after);
  }
}

}  // namespace
