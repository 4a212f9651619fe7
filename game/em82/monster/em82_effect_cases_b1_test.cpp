// em82 effect-timeline cases 0x09d2b160 to 0x09d2b704: each case's steps by the frames crossed, its
// gates, and its resume entries entered with the registers a call or a branch leaves there.
#include "game/em82/monster/em82_effect_cases_b_test_fixture.h"

namespace {

namespace em = game::em82;
using Log = std::vector<std::string>;

// Bit 16 is set on purpose: the expected angles hold only the low 16 bits (0xFF00 = 65280), so a
// case that hands on the whole word fails.
constexpr u32 YAW = 0x0001FF00;  // low 16 bits 65280

// Adds the actor state that the case at 0x09d2b160 needs to get past its gates. The tests of the
// other cases use only the inherited world, plus the motion speed where a step depends on it.
class Em82EffectCasesB1Test : public Em82EffectCaseTest {
 protected:
  // The action pair: +664 the set, +665 the number.
  void action(u32 set, u32 number) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
  }
  // Opens both gates, the action number and the record test, so a test can then close one alone.
  // The single queued draw keeps its high half set to show that only its low bits reach the angle:
  // 0x2345 gives 581.
  void anchored_world() {
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, YAW);
    action(24, 25);
    match_v0 = 1;
    draws = {0xABCD2345};
  }
};

// The three crossed tests are made on each full run, ahead of the gates, and are logged even when
// they don't fire. A run in which one of them fires can't use this prefix, because the effect's
// entry falls between the tests.
const Log FIRST = {"X72", "X80", "X84"};
Log first_then(const Log& rest) {
  Log out = FIRST;
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Crossing 100 takes the yaw object and task 38 and skips the window tests. Otherwise the window
// object needs a frame in [84, 150) and an even counter. "R150" is in the log only once 84 is
// reached, so the rows at 84, 149.5 and 150 pin both bounds, and the row with counter 3 stops
// after both tests have passed.
TEST_F(Em82EffectCasesB1Test, AnchoredObjectsFollowActionRecordFrameAndCounter) {
  // The window spread: 0x2345 - 8192 = 837; (0x1FF00 + 837) & 0xFFFF = 581.
  const std::vector<EffectScenario> rows = {
      {"nothing due", {}, -1.0f, 0, 2, first_then({"match", "X100", "R84", "end"})},
      {"three effects", {72.0f, 80.0f, 84.0f}, -1.0f, 0, 2,
       {"X72", "c14 4,0,1", "X80", "c14 1,0,1", "X84", "c14 4,1,1", "match", "X100", "R84", "end"}},
      {"frame 100 faces the yaw, no window object", {100.0f}, 100.0f, 0, 2,
       first_then({"match", "X100", "joint", "e118 7,8192,65280,1", "task 38", "end"})},
      {"window start, even counter", {}, 84.0f, 0, 2,
       first_then({"match", "X100", "R84", "R150", "joint", "draw", "e118 7,8192,581,1", "end"})},
      {"just below 150", {}, 149.5f, 0, 0, first_then({"match", "X100", "R84", "R150", "joint", "draw", "e118 7,8192,581,1", "end"})},
      {"odd counter", {}, 100.0f, 0, 3, first_then({"match", "X100", "R84", "R150", "end"})},
      {"window end", {}, 150.0f, 0, 2, first_then({"match", "X100", "R84", "R150", "end"})},
  };
  expect_scenarios(em::psp_func_09D2B160::address, rows, [this] { anchored_world(); });
}

TEST_F(Em82EffectCasesB1Test, AnchoredObjectsNeedActionNumber25AndTheRecord) {
  struct Gate {
    u32 set, number, match;
    Log expect;
  };
  // The first row swaps the pair to 25, 24, so a case that read the set byte by mistake would go
  // on to "match". The last row, 0x201, has low byte 1 and passes, while 0x100 has low byte 0 and
  // stops.
  const Gate gates[] = {
      {25, 24, 1, {"end"}},                   // the number is +665, not the set
      {24, 25, 0, {"match", "end"}},
      {24, 25, 2, {"match", "end"}},           // the record test must give 1
      {24, 25, 0x100, {"match", "end"}},       // only its low byte counts
      {24, 25, 0x201, {"match", "X100", "joint", "e118 7,8192,65280,1", "task 38", "end"}},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.number * 1000 + g.match);
    anchored_world();
    action(g.set, g.number);
    match_v0 = g.match;
    // Crossing 100 makes an open gate visible through the joint, object and task entries. It isn't
    // one of the three leading frames, so the expected log can still start with the plain prefix.
    crossed = {100.0f};
    EXPECT_EQ(run(em::psp_func_09D2B160::address), first_then(g.expect));
  }
}

TEST_F(Em82EffectCasesB1Test, AnchoredSpreadCoversBothEndsAndWraps) {
  struct Spread {
    u32 draw, angle;
  };
  // The offset is the draw's low 14 bits less 8192, a range of -8192 to 8191. The first two draws
  // also set bits above the 14, so a wider mask would give another angle: 0x7FFF must count as
  // 0x3FFF, and 0xFF00 + 0x1FFF = 0x11EFF is cut to 0x1EFF.
  const Spread spreads[] = {
      {0x0000C000, 0xDF00},  // low 14 bits 0: -8192, 0xFF00 - 0x2000
      {0x00007FFF, 0x1EFF},  // 0x3FFF: +8191 wraps past 0xFFFF
      {0xFFFF2000, 0xFF00},  // offset 0: the yaw itself
  };
  for (const Spread& s : spreads) {
    SCOPED_TRACE(s.draw);
    anchored_world();
    draws = {s.draw};
    // Frame 90 lies inside [84, 150) and counter 4 is even, so each row gets as far as the draw.
    frame = 90.0f;
    counter(4);
    EXPECT_EQ(run(em::psp_func_09D2B160::address),
              first_then({"match", "X100", "R84", "R150", "joint", "draw", "e118 7,8192," + std::to_string(s.angle) + ",1", "end"}));
  }
}

TEST_F(Em82EffectCasesB1Test, AnchoredEntriesGoOnFromTheirStep) {
  // Each row gives the entry address, v0 and f12 on entry, and the steps still to come. An entry
  // ahead of a frame load tests the case's own frame, as 0x09d2b194 does with X80; one past the
  // load tests what f12 holds, so 0x09d2b198 with 7.0 logs X7. After a call returns, v0 is its
  // result: 1 at 0x09d2b174 spawns the effect.
  const std::vector<EffectEntry> rows = {
      {0x09d2b174, 1, 0.0f, {"c14 4,0,1", "X80", "X84", "match", "X100", "R84", "end"}},
      {0x09d2b194, 0, 0.0f, {"X80", "X84", "match", "X100", "R84", "end"}},
      {0x09d2b198, 0, 7.0f, {"X7", "X84", "match", "X100", "R84", "end"}},
      {0x09d2b1a8, 1, 0.0f, {"c14 1,0,1", "X84", "match", "X100", "R84", "end"}},
      {0x09d2b1c8, 0, 0.0f, {"X84", "match", "X100", "R84", "end"}},
      {0x09d2b1cc, 0, 9.0f, {"X9", "match", "X100", "R84", "end"}},
      {0x09d2b1dc, 1, 0.0f, {"c14 4,1,1", "match", "X100", "R84", "end"}},
      {0x09d2b1fc, 0, 0.0f, {"match", "X100", "R84", "end"}},
      {0x09d2b200, 25, 0.0f, {"match", "X100", "R84", "end"}},  // the number is in v0
      {0x09d2b200, 24, 0.0f, {"end"}},
      {0x09d2b214, 1, 0.0f, {"X100", "R84", "end"}},
      {0x09d2b214, 0x101, 0.0f, {"X100", "R84", "end"}},
      {0x09d2b214, 0x102, 0.0f, {"end"}},
      {0x09d2b238, 1, 0.0f, {"joint", "e118 7,8192,65280,1", "task 38", "end"}},
      {0x09d2b238, 0, 0.0f, {"R84", "end"}},
      {0x09d2b288, 0, 11.0f, {"R11", "end"}},
      {0x09d2b298, 1, 0.0f, {"R150", "joint", "draw", "e118 7,8192,581,1", "end"}},
      {0x09d2b298, 0x100, 0.0f, {"end"}},  // the reached tests look at the low byte
      {0x09d2b2b8, 0, 0.0f, {"joint", "draw", "e118 7,8192,581,1", "end"}},
      {0x09d2b2b8, 0x100, 0.0f, {"joint", "draw", "e118 7,8192,581,1", "end"}},
      {0x09d2b2b8, 1, 0.0f, {"end"}},
      {0x09d2b2cc, 1, 0.0f, {"end"}},
      {0x09d2b2d0, 1, 0.0f, {"joint", "draw", "e118 7,8192,581,1", "end"}},
      {0x09d2b2d0, 0, 0.0f, {"end"}},
      {0x09d2b250, 0, 0.0f, {"e118 7,8192,65280,1", "task 38", "end"}},
      {0x09d2b26c, 0, 0.0f, {"task 38", "end"}},
      {0x09d2b280, 0, 0.0f, {"end"}},
      {0x09d2b2f8, 0, 0.0f, {"draw", "e118 7,8192,581,1", "end"}},
      {0x09d2b310, 0xABCD2345, 0.0f, {"e118 7,8192,581,1", "end"}},
      {0x09d2b33c, 0xABCD2345, 0.0f, {"e118 7,8192,581,1", "end"}},
      {0x09d2b320, 5, 0.0f, {"e118 7,8192,65285,1", "end"}},  // the spread is in v0
      {0x09d2b338, 0, 0.0f, {"end"}},
      {0x09d2b360, 0, 0.0f, {"end"}},
  };
  expect_entries(rows, [this] {
    anchored_world();
    // The entries at or past the window's end test still meet the counter test, which needs an
    // even value to reach the draw.
    counter(2);
    // The joint's position, for the entries past its call: the frame enter() makes is 64 below sp.
    const u32 slot = reg(R_SP) - 64 + 16;
    psp_store_float(slot, 1.5f);
    psp_store_float(slot + 4, 2.5f);
    psp_store_float(slot + 8, 3.5f);
  });
}

TEST_F(Em82EffectCasesB1Test, AnchoredSlotKeepsItsFourthWord) {
  // The vector handed on is the frame's own: its fourth word is what the handler's frame held
  // (call() fills the stack below the caller's sp with a pattern naming each word's address).
  anchored_world();
  crossed = {100.0f};
  // Replaces the fixture's fake for this entry with one that looks at the vector itself, which is
  // why the log shows a bare "e118" with no arguments.
  fake_fn(em::em82_entry_118::address, [this] {
    EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
    // The word must still hold the stack's fill pattern. A handler that cleared the vector, or
    // passed a copy with a fourth component set, would fail here although x, y and z were right.
    EXPECT_EQ(psp_load_u32(reg(R_A0) + 12), GuestTest::stack_pattern(reg(R_A0) + 12));
    note("e118");
  });
  EXPECT_EQ(run(em::psp_func_09D2B160::address), first_then({"match", "X100", "joint", "e118", "task 38", "end"}));
}

// 0x09d2b368: frame 2 under the speed rule.
TEST_F(Em82EffectCasesB1Test, FiveStepsAndTheSpeedRule) {
  // The steps are tested in program order, not by rising frame: 28 comes after 30, and 2 after
  // both.
  const std::vector<EffectScenario> rows = {
      {"nothing", {}, -1.0f, 0, 0, {"X12", "X30", "X28", "X2", "X36", "end"}},
      {"all", {12.0f, 30.0f, 28.0f, 2.0f, 36.0f}, -1.0f, 0, 0,
       {"X12", "c14 4,0,1", "X30", "c14 5,0,1", "X28", "task 27", "X2", "task 31", "X36", "task 32", "end"}},
  };
  expect_scenarios(em::psp_func_09D2B368::address, rows);
  const struct {
    f32 speed;
    std::string tested;
  } speeds[] = {{1.0f, "X2"}, {0.5f, "X1"}, {1.5f, "X3"}, {NAN, "Xnan"}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.speed);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, s.speed);
    // With nothing crossed, the log holds only the tested frames, and the scaled one stands out in
    // fourth place.
    crossed = {};
    EXPECT_EQ(run(em::psp_func_09D2B368::address), (Log{"X12", "X30", "X28", s.tested, "X36", "end"}));
  }
}

TEST_F(Em82EffectCasesB1Test, FiveStepsEntries) {
  const std::vector<EffectEntry> rows = {
      {0x09d2b37c, 1, 0.0f, {"c14 4,0,1", "X30", "X28", "X1", "X36", "end"}},
      {0x09d2b39c, 0, 0.0f, {"X30", "X28", "X1", "X36", "end"}},
      {0x09d2b3a0, 0, 6.0f, {"X6", "X28", "X1", "X36", "end"}},
      {0x09d2b3b0, 1, 0.0f, {"c14 5,0,1", "X28", "X1", "X36", "end"}},
      {0x09d2b3d0, 0, 0.0f, {"X28", "X1", "X36", "end"}},
      {0x09d2b3d4, 0, 6.0f, {"X6", "X1", "X36", "end"}},
      {0x09d2b3e4, 1, 0.0f, {"task 27", "X1", "X36", "end"}},
      {0x09d2b400, 0, 0.0f, {"X1", "X36", "end"}},
      {0x09d2b404, 0x41000000, 0.0f, {"X4", "X36", "end"}},  // 8.0 in v0, times the speed 0.5
      {0x09d2b42c, 1, 0.0f, {"task 31", "X36", "end"}},
      {0x09d2b434, 0, 0.0f, {"task 31", "X36", "end"}},
      {0x09d2b450, 0, 0.0f, {"X36", "end"}},
      {0x09d2b454, 0, 6.0f, {"X6", "end"}},
      {0x09d2b464, 1, 0.0f, {"task 32", "end"}},
      {0x09d2b480, 0, 0.0f, {"end"}},
  };
  // A speed of 0.5 separates the scaled step from an unscaled one: X1, not X2. It also shows that
  // 0x09d2b404 multiplies whatever v0 holds as a float, 8.0 * 0.5 = 4.
  expect_entries(rows, [this] { psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f); });
}

// 0x09d2b488 and 0x09d2b52c: the class-0x0d effects.
TEST_F(Em82EffectCasesB1Test, ClassOdEffects) {
  expect_scenarios(em::psp_func_09D2B488::address,
                   {{"nothing", {}, -1.0f, 0, 0, {"X44", "X62", "X80", "end"}},
                    {"all", {44.0f, 62.0f, 80.0f}, -1.0f, 0, 0,
                     {"X44", "c0d 27,7,1", "X62", "c0d 22,7,1", "X80", "c14 1,128,0.5", "end"}}});
  expect_scenarios(em::psp_func_09D2B52C::address, {{"nothing", {}, -1.0f, 0, 0, {"X24", "end"}},
                                                    {"24", {24.0f}, -1.0f, 0, 0, {"X24", "c0d 26,7,1", "end"}}});
  // One table serves both cases: rows up to 0x09d2b524 enter the three-step case, those from
  // 0x09d2b540 the single-step one. Where a result of 0 is entered at an effect's test, the effect
  // is skipped.
  expect_entries({
      {0x09d2b49c, 1, 0.0f, {"c0d 27,7,1", "X62", "X80", "end"}},
      {0x09d2b4bc, 0, 0.0f, {"X62", "X80", "end"}},
      {0x09d2b4c0, 0, 5.0f, {"X5", "X80", "end"}},
      {0x09d2b4d0, 1, 0.0f, {"c0d 22,7,1", "X80", "end"}},
      {0x09d2b4f0, 0, 0.0f, {"X80", "end"}},
      {0x09d2b4f4, 0, 5.0f, {"X5", "end"}},
      {0x09d2b504, 1, 0.0f, {"c14 1,128,0.5", "end"}},
      {0x09d2b504, 0, 0.0f, {"end"}},
      {0x09d2b524, 1, 0.0f, {"end"}},
      {0x09d2b540, 1, 0.0f, {"c0d 26,7,1", "end"}},
      {0x09d2b540, 0, 0.0f, {"end"}},
      {0x09d2b560, 1, 0.0f, {"end"}},
  });
}

// 0x09d2b568: the size-0.6 effect once at the first of 128 and 164.
TEST_F(Em82EffectCasesB1Test, FirstOfTwoFramesFiresOnce) {
  // 0.6 has no exact float; the nearest one prints as 0.600000024 at nine significant digits, so
  // the log compares the exact value passed.
  const std::string small = "c14 3,128,0.600000024";
  // When 128 and 164 are both crossed in one run, the hit on 128 skips the test of 164, so "X164"
  // is absent and one effect appears. Frames 20 and 60 are tested on their own and don't affect
  // that choice.
  expect_scenarios(em::psp_func_09D2B568::address,
                   {{"nothing", {}, -1.0f, 0, 0, {"X20", "X128", "X164", "X60", "end"}},
                    {"both", {128.0f, 164.0f}, -1.0f, 0, 0, {"X20", "X128", small, "X60", "end"}},
                    {"164 only", {164.0f}, -1.0f, 0, 0, {"X20", "X128", "X164", small, "X60", "end"}},
                    {"20 and 60", {20.0f, 60.0f}, -1.0f, 0, 0, {"X20", "c14 3,128,1", "X128", "X164", "X60", "c14 1,128,1", "end"}}});
  // 0x09d2b5d8 lies past the load of the size, so the effect takes its size from f12: 2.5 on entry
  // gives 2.5, not 0.6.
  expect_entries({
      {0x09d2b57c, 1, 0.0f, {"c14 3,128,1", "X128", "X164", "X60", "end"}},
      {0x09d2b59c, 0, 0.0f, {"X128", "X164", "X60", "end"}},
      {0x09d2b5a0, 0, 5.0f, {"X5", "X164", "X60", "end"}},
      {0x09d2b5b0, 1, 0.0f, {small, "X60", "end"}},
      {0x09d2b5cc, 1, 0.0f, {small, "X60", "end"}},
      {0x09d2b5cc, 0, 0.0f, {"X60", "end"}},
      {0x09d2b5d8, 0, 2.5f, {"c14 3,128,2.5", "X60", "end"}},
      {0x09d2b5f0, 0, 0.0f, {"X60", "end"}},
      {0x09d2b5f4, 0, 5.0f, {"X5", "end"}},
      {0x09d2b604, 1, 0.0f, {"c14 1,128,1", "end"}},
      {0x09d2b624, 1, 0.0f, {"end"}},
  });
}

// 0x09d2b62c, 0x09d2b704: single effects; 0x09d2b66c and 0x09d2b6b8 the record-and-effect twins.
TEST_F(Em82EffectCasesB1Test, SingleEffectsAndTheTwins) {
  expect_scenarios(em::psp_func_09D2B62C::address, {{"nothing", {}, -1.0f, 0, 0, {"X270", "end"}},
                                                    {"270", {270.0f}, -1.0f, 0, 0, {"X270", "c14 18,128,0.899999976", "end"}}});
  expect_scenarios(em::psp_func_09D2B704::address, {{"nothing", {}, -1.0f, 0, 0, {"X8", "end"}},
                                                    {"8", {8.0f}, -1.0f, 0, 0, {"X8", "c14 11,0,1", "end"}}});
  // The record step comes first and runs even when frame 26 isn't crossed. The twins differ only
  // in the effect's flags, 128 here and 129 in the other.
  expect_scenarios(em::psp_func_09D2B66C::address, {{"nothing", {}, -1.0f, 0, 0, {"fre 26,2", "X26", "end"}},
                                                    {"26", {26.0f}, -1.0f, 0, 0, {"fre 26,2", "X26", "c14 18,128,1", "end"}}});
  expect_scenarios(em::psp_func_09D2B6B8::address, {{"nothing", {}, -1.0f, 0, 0, {"fre 26,2", "X26", "end"}},
                                                    {"26", {26.0f}, -1.0f, 0, 0, {"fre 26,2", "X26", "c14 18,129,1", "end"}}});
  // The rows at 0x09d2b67c and 0x09d2b6c8 return from the record step with 0 in v0 and still go on
  // to X26, so that result gates nothing.
  expect_entries({
      {0x09d2b640, 1, 0.0f, {"c14 18,128,0.899999976", "end"}},
      {0x09d2b640, 0, 0.0f, {"end"}},
      {0x09d2b664, 1, 0.0f, {"end"}},
      {0x09d2b718, 1, 0.0f, {"c14 11,0,1", "end"}},
      {0x09d2b718, 0, 0.0f, {"end"}},
      {0x09d2b738, 1, 0.0f, {"end"}},
      {0x09d2b67c, 0, 0.0f, {"X26", "end"}},
      {0x09d2b690, 1, 0.0f, {"c14 18,128,1", "end"}},
      {0x09d2b6b0, 1, 0.0f, {"end"}},
      {0x09d2b6c8, 0, 0.0f, {"X26", "end"}},
      {0x09d2b6dc, 1, 0.0f, {"c14 18,129,1", "end"}},
      {0x09d2b6fc, 1, 0.0f, {"end"}},
  });
}

// A crossed test counts its whole word: a result with a clear low byte still fires.
TEST_F(Em82EffectCasesB1Test, CrossedLooksAtTheWholeWord) {
  // Makes the fake crossed test answer 0x100 for a hit. The window tests of 0x09d2b160 treat the
  // same value as "not reached", so the two kinds of test can't share one check.
  crossed_yes = 0x100;
  crossed = {8.0f};
  EXPECT_EQ(run(em::psp_func_09D2B704::address), (Log{"X8", "c14 11,0,1", "end"}));
}

}  // namespace
