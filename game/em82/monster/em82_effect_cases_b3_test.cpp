// em82 effect-timeline cases 0x09d2c05c to 0x09d2c78c: the first-of chains, the windows with their
// random effects, the class-8 task objects by the action pair, the speed rule and the actor-sized
// effects, and the resume entries of each case.
#include "game/em82/monster/em82_effect_cases_b_test_fixture.h"

namespace {

namespace em = game::em82;
using Log = std::vector<std::string>;

// Checks em82 effect-timeline cases by the ordered log of calls they make, both from their start
// and from addresses in the middle of their code. Scenario rows vary crossed frames, current
// frame, trail bit and counter; entry rows preset v0 and f12, which carry a call's answer or an
// already loaded argument into the resumed code. In the logs t08 is a class-8 task object, c0d and
// c14 are effects, and pair is the action-pair test. Set-up lambdas restore the draws, flags,
// action or size that the rows rely on.
const std::string RANDOM_1 = "c14 26,1,1", RANDOM_0 = "c14 26,0,1";
// A case passes the drawn word's low bit as the second argument of the effect at point 26: 1 for
// the odd word, 0 for the even. The set upper bits would show if more than that bit were passed.
constexpr u32 ODD_DRAW = 0xFFFF0001, EVEN_DRAW = 0xFFFF0002;
// Sets each flag but the trail bit 0x20, so a case must mask that bit to stop here.
constexpr u32 NOT_TRAIL = 0xFFFFFFDF;
// Neither 0 nor 1, so a log that shows it proves the flag came from s0 as left, not from the code
// that sets it. The low half 0x8000 has its sign bit set, and the 1 above it is dropped.
constexpr u32 S0_HALF = 0x00018000;  // passed as flag 0xFFFF8000 (sign-extended from 16 bits)

// Takes head by value and returns the copy, so shared lists such as chains can be extended again
// and again unchanged.
Log with(Log head, const Log& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The helpers store into the actor's memory or the fixture's fake inputs, which the cases read as
// they run; call them before the run.
class Em82EffectCasesB3Test : public Em82EffectCaseTest {
 protected:
  // Counter 0 passes the every-fourth test, so the window alone decides. The odd word goes first,
  // then the even one for a second draw in the same run.
  void random_world(u32 motion_flags) {
    draws = {ODD_DRAW, EVEN_DRAW};
    flags(motion_flags);
    counter(0);
  }
  // Stored as two bytes, which the class-8 case reads itself for the pairs (3, 50) and (3, 68).
  // Its (6, 6) test goes through a faked call that answers pair_v0 instead.
  void action(u32 set, u32 number) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
  }
  // Size 2.5 is unlike the fixed size 1 of other effects, so it shows up in the log only if the
  // case loads it from the actor.
  void sized(f32 speed) {
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 2.5f);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, speed);
  }
};

// Crossing the earlier frame of a pair skips the test of the later one: with all five crossed, X60
// and X80 are missing. The trail bit guards just the window [54, 112), so the task object and both
// class-0x0d effects appear without it.
TEST_F(Em82EffectCasesB3Test, TaskObjectClassOdPairAndWindow) {
  const Log chains = {"X30", "X18", "X60", "X38", "X80"};
  const std::vector<EffectScenario> rows = {
      {"nothing", {}, -1.0f, 0x20, 0, with(chains, {"R54", "end"})},
      {"all, no trail", {30.0f, 18.0f, 60.0f, 38.0f, 80.0f}, 60.0f, NOT_TRAIL, 0,
       {"X30", "task 23", "X18", "c0d 26,3,4", "X38", "c0d 20,3,4", "end"}},
      {"the second of each pair", {60.0f, 80.0f}, -1.0f, 0x20, 0,
       {"X30", "X18", "X60", "c0d 26,3,4", "X38", "X80", "c0d 20,3,4", "R54", "end"}},
      {"window start", {}, 54.0f, 0x20, 0, with(chains, {"R54", "R112", "draw", RANDOM_1, "end"})},
      {"window end", {}, 112.0f, 0x20, 0, with(chains, {"R54", "R112", "end"})},
      {"counter 1", {}, 60.0f, 0x20, 1, with(chains, {"R54", "R112", "end"})},
      {"counter 2", {}, 60.0f, 0x20, 2, with(chains, {"R54", "R112", "end"})},
      {"counter 4", {}, 60.0f, 0x20, 4, with(chains, {"R54", "R112", "draw", RANDOM_1, "end"})},
  };
  // One odd word per row is enough, since this case draws at most once.
  expect_scenarios(em::psp_func_09D2C05C::address, rows, [this] { draws = {ODD_DRAW}; });
  // 0x09d2c0c8 and 0x09d2c118 lie after the load of 4.0, so the 2.5 given in f12 becomes the
  // effect's size. 0x09d2c188 ends the case although v0 is 1, while at 0x09d2c18c v0 is the
  // window's verdict and 1 draws.
  expect_entries(
      {
          {0x09d2c070, 1, 0.0f, {"task 23", "X18", "X60", "X38", "X80", "R54", "end"}},
          {0x09d2c070, 0, 0.0f, {"X18", "X60", "X38", "X80", "R54", "end"}},
          {0x09d2c08c, 0, 0.0f, {"X18", "X60", "X38", "X80", "R54", "end"}},
          {0x09d2c090, 0, 5.0f, {"X5", "X60", "X38", "X80", "R54", "end"}},
          {0x09d2c0a0, 1, 0.0f, {"c0d 26,3,4", "X38", "X80", "R54", "end"}},
          {0x09d2c0a0, 0, 0.0f, {"X60", "X38", "X80", "R54", "end"}},
          {0x09d2c0bc, 1, 0.0f, {"c0d 26,3,4", "X38", "X80", "R54", "end"}},
          {0x09d2c0bc, 0, 0.0f, {"X38", "X80", "R54", "end"}},
          {0x09d2c0c8, 0, 2.5f, {"c0d 26,3,2.5", "X38", "X80", "R54", "end"}},
          {0x09d2c0dc, 0, 0.0f, {"X38", "X80", "R54", "end"}},
          {0x09d2c0e0, 0, 5.0f, {"X5", "X80", "R54", "end"}},
          {0x09d2c0f0, 1, 0.0f, {"c0d 20,3,4", "R54", "end"}},
          {0x09d2c0f0, 0, 0.0f, {"X80", "R54", "end"}},
          {0x09d2c10c, 1, 0.0f, {"c0d 20,3,4", "R54", "end"}},
          {0x09d2c10c, 0, 0.0f, {"R54", "end"}},
          {0x09d2c118, 0, 2.5f, {"c0d 20,3,2.5", "R54", "end"}},
          {0x09d2c12c, 0, 0.0f, {"R54", "end"}},
          {0x09d2c130, 0x20, 0.0f, {"R54", "end"}},
          {0x09d2c130, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2c154, 1, 0.0f, {"R112", "draw", RANDOM_1, "end"}},
          {0x09d2c154, 0, 0.0f, {"end"}},
          {0x09d2c174, 0, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2c174, 1, 0.0f, {"end"}},
          {0x09d2c188, 1, 0.0f, {"end"}},
          {0x09d2c18c, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2c18c, 0, 0.0f, {"end"}},
          {0x09d2c1bc, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
          {0x09d2c1d8, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0x20); });
}

// Pair (6, 6) selects subtype 40, with offsets that differ at each frame. Any other pair selects
// subtype 28 with the fixed 2731 and a flag g that is 1 for (3, 50) and (3, 68).
TEST_F(Em82EffectCasesB3Test, ClassEightByTheActionPair) {
  // The values after t08 are joint, subtype, flag, kept value and yaw offset, in register order a2
  // to t2.
  const Log pair66 = {"pair", "X108", "t08 34,40,0,0,0", "X202", "t08 34,40,0,1456,58983", "X276", "t08 34,40,0,8738,7282", "end"};
  auto other = [](const std::string& g) {
    return Log{"pair", "X108", "t08 34,28," + g + ",2731,0", "X202", "t08 34,28," + g + ",2731,58983", "X276",
               "t08 34,28," + g + ",2731,7282", "end"};
  };
  // The branch follows the call's answer, not the stored action: answer 0x101 with action (3, 50)
  // still takes subtype 40, as its low byte is 1. Answers 0x100 and 2 fail, because the low byte
  // must equal 1. (4, 50) and (4, 68) check that the set matters as well as the number.
  const struct {
    u32 pair, set, number;
    Log expect;
  } pairs[] = {
      {1, 6, 6, pair66},
      {0x101, 3, 50, pair66},  // the pair test's low byte counts
      {0x100, 6, 6, other("0")},
      {2, 6, 6, other("0")},
      {0, 3, 50, other("1")},
      {0, 3, 68, other("1")},
      {0, 3, 51, other("0")},
      {0, 6, 7, other("0")},
      {0, 4, 50, other("0")},
      {0, 4, 68, other("0")},
  };
  for (const auto& p : pairs) {
    // Packs the row into one decimal: answer 0x101 with (3, 50) prints as 257 * 10000 + 300 + 50 =
    // 2570350.
    SCOPED_TRACE(p.pair * 10000 + p.set * 100 + p.number);
    pair_v0 = p.pair;
    action(p.set, p.number);
    crossed = {108.0f, 202.0f, 276.0f};
    EXPECT_EQ(run(em::psp_func_09D2C1E0::address), p.expect);
  }
  // With nothing crossed the pair is still tested first, and the three frames are tested without a
  // spawn.
  pair_v0 = 0;
  crossed = {};
  EXPECT_EQ(run(em::psp_func_09D2C1E0::address), (Log{"pair", "X108", "X202", "X276", "end"}));
}

TEST_F(Em82EffectCasesB3Test, ClassEightEntries) {
  // The log prints registers as unsigned decimals, so this is 4294934528.
  const std::string half = std::to_string(0xFFFF8000u);
  // Entries up to 0x09d2c304 on the second branch set g themselves: 0x09d2c2c8 clears s0, then (3,
  // 68) matches and makes it 1. From 0x09d2c308 on nothing writes s0 before the spawn, so the
  // preset half is passed on, sign-extended. On the first branch the flag is a constant 0.
  expect_entries(
      {
          {0x09d2c1f0, 1, 0.0f, {"X108", "t08 34,40,0,0,0", "X202", "X276", "end"}},
          {0x09d2c1f0, 0x100, 0.0f, {"X108", "t08 34,28,1,2731,0", "X202", "X276", "end"}},
          {0x09d2c214, 1, 0.0f, {"t08 34,40,0,0,0", "X202", "X276", "end"}},
          {0x09d2c214, 0, 0.0f, {"X202", "X276", "end"}},
          {0x09d2c240, 0, 0.0f, {"X202", "X276", "end"}},
          {0x09d2c244, 0, 5.0f, {"X5", "X276", "end"}},
          {0x09d2c254, 1, 0.0f, {"t08 34,40,0,1456,58983", "X276", "end"}},
          {0x09d2c280, 0, 0.0f, {"X276", "end"}},
          {0x09d2c284, 0, 5.0f, {"X5", "end"}},
          {0x09d2c294, 1, 0.0f, {"t08 34,40,0,8738,7282", "end"}},
          {0x09d2c294, 0, 0.0f, {"end"}},
          {0x09d2c2c0, 0, 0.0f, {"end"}},
          {0x09d2c2c8, 0, 0.0f, {"X108", "t08 34,28,1,2731,0", "X202", "X276", "end"}},
          {0x09d2c2e4, 0, 0.0f, {"X108", "t08 34,28,1,2731,0", "X202", "X276", "end"}},
          {0x09d2c304, 0, 0.0f, {"X108", "t08 34,28,1,2731,0", "X202", "X276", "end"}},
          {0x09d2c308, 0, 0.0f, {"X108", "t08 34,28," + half + ",2731,0", "X202", "X276", "end"}},
          {0x09d2c318, 1, 0.0f, {"t08 34,28," + half + ",2731,0", "X202", "X276", "end"}},
          {0x09d2c318, 0, 0.0f, {"X202", "X276", "end"}},
          {0x09d2c344, 0, 0.0f, {"X202", "X276", "end"}},
          {0x09d2c348, 0, 5.0f, {"X5", "X276", "end"}},
          {0x09d2c358, 1, 0.0f, {"t08 34,28," + half + ",2731,58983", "X276", "end"}},
          {0x09d2c384, 0, 0.0f, {"X276", "end"}},
          {0x09d2c388, 0, 5.0f, {"X5", "end"}},
          {0x09d2c398, 1, 0.0f, {"t08 34,28," + half + ",2731,7282", "end"}},
          {0x09d2c398, 0, 0.0f, {"end"}},
          {0x09d2c3c4, 0, 0.0f, {"end"}},
      },
      [this] {
        // Just 108 is crossed, so an entry before that test spawns once, and later spawns need v0
        // to be 1.
        action(3, 68);
        crossed = {108.0f};
        reg(R_S0) = S0_HALF;
      });
  // Entered at the (3, 68) test of another pair, g stays as s0 holds it.
  expect_entries({{0x09d2c2e4, 0, 0.0f, {"X108", "t08 34,28," + half + ",2731,0", "X202", "X276", "end"}}}, [this] {
    // From the case's start this pair would give g = 1, but the entry is past the (3, 50) test and
    // past the clearing of s0. The (3, 68) test fails and jumps to the join with s0 untouched.
    action(3, 50);
    crossed = {108.0f};
    reg(R_S0) = S0_HALF;
  });
}

// Frame 20 is tested twice, first for task 18 and again after the task 24 chain for the effect at
// point 3, hence X20 at both ends of chain. After the trail test come the window [24, 42) and a
// last chain, each with its own draw.
TEST_F(Em82EffectCasesB3Test, TwoChainsAndTwoRandomSteps) {
  const Log chain = {"X20", "X50", "X76", "X96", "X116", "X20"};
  const Log last = {"X54", "X80", "X100", "X122"};
  // At frame 24 with 54 and 80 crossed the window takes the odd word and the last chain the even
  // one, and 54 hides the test of 80. Crossing 122 draws at counter 1, so the last chain does not
  // look at the counter.
  const std::vector<EffectScenario> rows = {
      {"nothing", {}, -1.0f, 0x20, 0, with(chain, with({"R24"}, with(last, {"end"})))},
      {"20, no trail", {20.0f}, 30.0f, NOT_TRAIL, 0,
       {"X20", "task 18", "X50", "X76", "X96", "X116", "X20", "c14 3,0,1", "end"}},
      {"76", {76.0f}, -1.0f, NOT_TRAIL, 0, {"X20", "X50", "X76", "task 24", "X20", "end"}},
      {"116", {116.0f}, -1.0f, NOT_TRAIL, 0, {"X20", "X50", "X76", "X96", "X116", "task 24", "X20", "end"}},
      {"window and 54 and 80", {54.0f, 80.0f}, 24.0f, 0x20, 0,
       with(chain, {"R24", "R42", "draw", RANDOM_1, "X54", "draw", RANDOM_0, "end"})},
      {"window end", {}, 42.0f, 0x20, 0, with(chain, with({"R24", "R42"}, with(last, {"end"})))},
      {"counter 1", {}, 30.0f, 0x20, 1, with(chain, with({"R24", "R42"}, with(last, {"end"})))},
      {"122 with no counter gate", {122.0f}, -1.0f, 0x20, 1, with(chain, with({"R24"}, with(last, {"draw", RANDOM_1, "end"})))},
  };
  expect_scenarios(em::psp_func_09D2C3CC::address, rows, [this] { draws = {ODD_DRAW, EVEN_DRAW}; });
}

// The tails are named by the first test they hold. from_20 passes the window test at R24 without
// entering it, because the current frame lies outside.
TEST_F(Em82EffectCasesB3Test, TwoChainsEntries) {
  const Log from_20 = {"X20", "R24", "X54", "X80", "X100", "X122", "end"};
  const Log last_draw = {"draw", RANDOM_1, "end"};
  const Log from_54 = {"X54", "X80", "X100", "X122", "end"};
  // At 0x09d2c4b8 a clear trail bit ends the case, so the last chain is lost along with the
  // window. Results inside the window fall through to from_54 whether or not they draw.
  expect_entries(
      {
          {0x09d2c3e0, 1, 0.0f, with({"task 18", "X50", "X76", "X96", "X116"}, from_20)},
          {0x09d2c3fc, 0, 0.0f, with({"X50", "X76", "X96", "X116"}, from_20)},
          {0x09d2c400, 0, 5.0f, with({"X5", "X76", "X96", "X116"}, from_20)},
          {0x09d2c410, 1, 0.0f, with({"task 24"}, from_20)},
          {0x09d2c410, 0, 0.0f, with({"X76", "X96", "X116"}, from_20)},
          {0x09d2c42c, 1, 0.0f, with({"task 24"}, from_20)},
          {0x09d2c42c, 0, 0.0f, with({"X96", "X116"}, from_20)},
          {0x09d2c448, 1, 0.0f, with({"task 24"}, from_20)},
          {0x09d2c448, 0, 0.0f, with({"X116"}, from_20)},
          {0x09d2c464, 1, 0.0f, with({"task 24"}, from_20)},
          {0x09d2c464, 0, 0.0f, from_20},
          {0x09d2c46c, 0, 0.0f, with({"task 24"}, from_20)},
          {0x09d2c480, 0, 0.0f, from_20},
          {0x09d2c484, 0, 5.0f, {"X5", "R24", "X54", "X80", "X100", "X122", "end"}},
          {0x09d2c494, 1, 0.0f, with({"c14 3,0,1", "R24"}, from_54)},
          {0x09d2c4b4, 0, 0.0f, with({"R24"}, from_54)},
          {0x09d2c4b8, 0x20, 0.0f, with({"R24"}, from_54)},
          {0x09d2c4b8, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2c4dc, 1, 0.0f, with({"R42", "draw", RANDOM_1}, from_54)},
          {0x09d2c4dc, 0, 0.0f, from_54},
          {0x09d2c4fc, 0, 0.0f, with({"draw", RANDOM_1}, from_54)},
          {0x09d2c4fc, 1, 0.0f, from_54},
          {0x09d2c510, 1, 0.0f, from_54},
          {0x09d2c514, 1, 0.0f, with({"draw", RANDOM_1}, from_54)},
          {0x09d2c514, 0, 0.0f, from_54},
          {0x09d2c544, EVEN_DRAW, 0.0f, with({RANDOM_0}, from_54)},
          {0x09d2c560, 0, 0.0f, from_54},
          {0x09d2c564, 0, 5.0f, {"X5", "X80", "X100", "X122", "end"}},
          {0x09d2c574, 1, 0.0f, last_draw},
          {0x09d2c574, 0, 0.0f, {"X80", "X100", "X122", "end"}},
          {0x09d2c590, 1, 0.0f, last_draw},
          {0x09d2c590, 0, 0.0f, {"X100", "X122", "end"}},
          {0x09d2c5ac, 1, 0.0f, last_draw},
          {0x09d2c5ac, 0, 0.0f, {"X122", "end"}},
          {0x09d2c5c8, 1, 0.0f, last_draw},
          {0x09d2c5c8, 0, 0.0f, {"end"}},
          {0x09d2c5d0, 0, 0.0f, last_draw},
          {0x09d2c5e0, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
          {0x09d2c5fc, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0x20); });
  // In the window at counter 3: no draw there, but the last chain is still tested.
  expect_entries({{0x09d2c514, 1, 0.0f, from_54}}, [this] {
    random_world(0x20);
    counter(3);
  });
}

// The middle test of 0x09d2c604 is not at a fixed frame: it is 2.0 times the actor's motion speed.
// At speed 1 that is frame 2, which the row with all frames crosses.
TEST_F(Em82EffectCasesB3Test, ActorSizedEffectsAndTheSpeedRule) {
  sized(1.0f);
  expect_scenarios(em::psp_func_09D2C604::address,
                   {{"nothing", {}, -1.0f, 0, 0, {"X33", "X2", "X50", "end"}},
                    {"all", {33.0f, 2.0f, 50.0f}, -1.0f, 0, 0, {"X33", "c14 2,35,2.5", "X2", "task 40", "X50", "task 35", "end"}}});
  // 0.5 gives frame 1, 2.0 gives 4 and 1.5 gives 3, with no rounding or clamp. A NaN speed reaches
  // the crossing test as NaN, and the frames 33 and 50 are unaffected.
  const struct {
    f32 speed;
    std::string tested;
  } speeds[] = {{0.5f, "X1"}, {2.0f, "X4"}, {1.5f, "X3"}, {NAN, "Xnan"}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.speed);
    sized(s.speed);
    crossed = {};
    EXPECT_EQ(run(em::psp_func_09D2C604::address), (Log{"X33", s.tested, "X50", "end"}));
  }
  // Replaces the NaN speed left by the loop. The rows below expect size 2.5 and fixed frames.
  sized(1.0f);
  expect_scenarios(em::psp_func_09D2C6BC::address,
                   {{"nothing", {}, -1.0f, 0, 0, {"X13", "X26", "X38", "end"}},
                    {"all", {13.0f, 26.0f, 38.0f}, -1.0f, 0, 0, {"X13", "c14 2,29,2.5", "X26", "task 37", "X38", "task 36", "end"}}});
  expect_scenarios(em::psp_func_09D2C754::address, {{"nothing", {}, -1.0f, 0, 0, {"X30", "end"}},
                                                    {"30", {30.0f}, -1.0f, 0, 0, {"X30", "c14 2,0,2.5", "end"}}});
  expect_scenarios(em::psp_func_09D2C78C::address, {{"nothing", {}, -1.0f, 0, 0, {"X55", "end"}},
                                                    {"55", {55.0f}, -1.0f, 0, 0, {"X55", "c14 2,0,2.5", "end"}}});
}

// At speed 0.5 the scaled test is X1 wherever the entry comes before the load of 2.0. 0x09d2c638
// scales what v0 holds, and 0x09d2c660 is past the scaling, so it tests 7.0 as given. Entries that
// return from a spawn carry on with the next test and do not repeat the effect.
TEST_F(Em82EffectCasesB3Test, ActorSizedEntries) {
  expect_entries(
      {
          {0x09d2c618, 1, 0.0f, {"c14 2,35,2.5", "X1", "X50", "end"}},
          {0x09d2c618, 0, 0.0f, {"X1", "X50", "end"}},
          {0x09d2c634, 0, 0.0f, {"X1", "X50", "end"}},
          {0x09d2c638, 0x41000000, 0.0f, {"X4", "X50", "end"}},  // 8.0 in v0, times 0.5
          {0x09d2c660, 0, 7.0f, {"X7", "X50", "end"}},
          {0x09d2c668, 1, 0.0f, {"task 40", "X50", "end"}},
          {0x09d2c684, 0, 0.0f, {"X50", "end"}},
          {0x09d2c688, 0, 5.0f, {"X5", "end"}},
          {0x09d2c698, 1, 0.0f, {"task 35", "end"}},
          {0x09d2c698, 0, 0.0f, {"end"}},
          {0x09d2c6b4, 0, 0.0f, {"end"}},
          {0x09d2c6d0, 1, 0.0f, {"c14 2,29,2.5", "X26", "X38", "end"}},
          {0x09d2c6d0, 0, 0.0f, {"X26", "X38", "end"}},
          {0x09d2c6ec, 0, 0.0f, {"X26", "X38", "end"}},
          {0x09d2c6f0, 0, 5.0f, {"X5", "X38", "end"}},
          {0x09d2c700, 1, 0.0f, {"task 37", "X38", "end"}},
          {0x09d2c71c, 0, 0.0f, {"X38", "end"}},
          {0x09d2c720, 0, 5.0f, {"X5", "end"}},
          {0x09d2c730, 1, 0.0f, {"task 36", "end"}},
          {0x09d2c730, 0, 0.0f, {"end"}},
          {0x09d2c74c, 0, 0.0f, {"end"}},
          {0x09d2c768, 1, 0.0f, {"c14 2,0,2.5", "end"}},
          {0x09d2c768, 0, 0.0f, {"end"}},
          {0x09d2c784, 0, 0.0f, {"end"}},
          {0x09d2c7a0, 1, 0.0f, {"c14 2,0,2.5", "end"}},
          {0x09d2c7a0, 0, 0.0f, {"end"}},
          {0x09d2c7bc, 0, 0.0f, {"end"}},
      },
      [this] { sized(0.5f); });
}

}  // namespace
