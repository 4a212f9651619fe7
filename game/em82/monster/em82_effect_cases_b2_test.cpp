// em82 effect-timeline cases 0x09d2b740 to 0x09d2be88: the first-of chains, the height gate, the
// windows and counter phases with their random effects, and the resume entries of each case.
#include "game/em82/monster/em82_effect_cases_b_test_fixture.h"

namespace {

namespace em = game::em82;
using Log = std::vector<std::string>;

// Runs em82 effect-timeline cases and compares the calls they make, logged as strings in call
// order, with an expected list. In a log X is a crossing test and R a reached test, each with its
// frame; draw is a random draw, c14 and task are spawns with their arguments, and end closes the
// case. A scenario row sets the crossed frames, current frame, flag word and counter, and runs a
// case from its start. An entry row starts at an address inside the case with given v0 and f12, so
// its log holds just the remaining steps.
const std::string RANDOM_1 = "c14 26,1,1", RANDOM_0 = "c14 26,0,1";
// The low bit of a drawn word picks the effect's second argument: 0xFFFF0001 gives 1, hence
// RANDOM_1, and 0xFFFF0002 gives 0, hence RANDOM_0. The case at 0x09d2b90c expects 2 plus that bit
// instead.
constexpr u32 ODD_DRAW = 0xFFFF0001, EVEN_DRAW = 0xFFFF0002;  // the upper halfword is not looked at
// Each bit but 0x20, the trail bit. A case that tested the flag word for non-zero instead of
// masking that bit would go on to its windows and fail the rows that use this.
constexpr u32 NOT_TRAIL = 0xFFFFFFDF;

// Both helpers write state that a case reads while it runs, so they go before run() or into the
// set-up lambda of expect_entries.
class Em82EffectCasesB2Test : public Em82EffectCaseTest {
 protected:
  // Counter 0 is a multiple of any period, so the counter gates stand open and a row's outcome
  // rests on its entry address, v0 and the flags. The odd word is queued first: a row that draws
  // once expects RANDOM_1.
  void random_world(u32 motion_flags) {
    draws = {ODD_DRAW, EVEN_DRAW};
    flags(motion_flags);
    counter(0);
  }
  // The gate compares the two values with each other, so they are set as a pair; neither means
  // anything alone.
  void height(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
};

// Several frames share one spawn here: the tests run in order and the first crossed frame ends the
// chain. With 48 and 106 both crossed the log stops testing at X48 and holds a single task 16.
TEST_F(Em82EffectCasesB2Test, FirstOfThreeFramesFiresOnce) {
  expect_scenarios(em::psp_func_09D2B740::address,
                   {{"none", {}, -1.0f, 0, 0, {"X48", "X106", "X174", "end"}},
                    {"48 and 106", {48.0f, 106.0f}, -1.0f, 0, 0, {"X48", "task 16", "end"}},
                    {"174", {174.0f}, -1.0f, 0, 0, {"X48", "X106", "X174", "task 16", "end"}}});
  // The same chain shape with a class-0x14 effect as its result. The row with 60 alone shows that
  // X42 is still tested first and X80 is skipped.
  expect_scenarios(em::psp_func_09D2B7B0::address,
                   {{"none", {}, -1.0f, 0, 0, {"X42", "X60", "X80", "end"}},
                    {"42 and 60", {42.0f, 60.0f}, -1.0f, 0, 0, {"X42", "c14 1,0,1", "end"}},
                    {"60", {60.0f}, -1.0f, 0, 0, {"X42", "X60", "c14 1,0,1", "end"}},
                    {"80", {80.0f}, -1.0f, 0, 0, {"X42", "X60", "X80", "c14 1,0,1", "end"}}});
  // An entry just after a crossing test takes that test's answer from v0: 1 jumps to the spawn, 0
  // goes on to the next frame. 0x09d2b794 and 0x09d2b804 are the spawns themselves and fire with 0
  // in v0. 0x09d2b804 also overwrites the 3.0 in f12 with its own size 1, while 0x09d2b808 comes
  // after that load.
  expect_entries({
      {0x09d2b754, 1, 0.0f, {"task 16", "end"}},
      {0x09d2b754, 0, 0.0f, {"X106", "X174", "end"}},
      {0x09d2b770, 1, 0.0f, {"task 16", "end"}},
      {0x09d2b770, 0, 0.0f, {"X174", "end"}},
      {0x09d2b78c, 0, 0.0f, {"end"}},
      {0x09d2b78c, 1, 0.0f, {"task 16", "end"}},
      {0x09d2b794, 0, 0.0f, {"task 16", "end"}},
      {0x09d2b7a8, 1, 0.0f, {"end"}},
      {0x09d2b7c4, 1, 0.0f, {"c14 1,0,1", "end"}},
      {0x09d2b7c4, 0, 0.0f, {"X60", "X80", "end"}},
      {0x09d2b7e0, 1, 0.0f, {"c14 1,0,1", "end"}},
      {0x09d2b7e0, 0, 0.0f, {"X80", "end"}},
      {0x09d2b7fc, 0, 0.0f, {"end"}},
      {0x09d2b7fc, 1, 0.0f, {"c14 1,0,1", "end"}},
      {0x09d2b804, 0, 3.0f, {"c14 1,0,1", "end"}},
      {0x09d2b808, 0, 3.0f, {"c14 1,0,3", "end"}},  // the size is in f12
      {0x09d2b81c, 1, 0.0f, {"end"}},
  });
}

// At each crossing, 50 and 102, the pair of effects at points 9 and 14 appears if the actor's y is
// at most its ground height plus 1000.
TEST_F(Em82EffectCasesB2Test, HeightGateAtEachCrossing) {
  const Log both = {"X50", "c14 9,0,1", "c14 14,0,1", "X102", "c14 9,0,1", "c14 14,0,1", "end"};
  const Log none = {"X50", "X102", "end"};
  // With ground -900 the limit is 100, so y 100 passes and 101 fails. NaN on either side fails,
  // since an ordered comparison with NaN is false; a gate written as "skip if y is greater" would
  // let it through. There is no lower bound: -5000 passes.
  const struct {
    f32 y, ground;
    Log expect;
  } heights[] = {
      {100.0f, -900.0f, both},  // exactly at ground + 1000
      {101.0f, -900.0f, none},
      {NAN, -900.0f, none},
      {100.0f, NAN, none},
      {-5000.0f, -900.0f, both},
  };
  for (const auto& h : heights) {
    SCOPED_TRACE(h.y);
    height(h.y, h.ground);
    crossed = {50.0f, 102.0f};
    EXPECT_EQ(run(em::psp_func_09D2B824::address), h.expect);
  }
  // The gate is open here (0 against a limit of 1000) but no frame is crossed, so height alone
  // spawns nothing.
  crossed = {};
  height(0.0f, 0.0f);
  EXPECT_EQ(run(em::psp_func_09D2B824::address), none);
}

// Guards against reading the height once at the start and reusing it for both crossings.
TEST_F(Em82EffectCasesB2Test, HeightGateReadsTheHeightAfresh) {
  height(0.0f, 0.0f);
  crossed = {50.0f, 102.0f};
  // Stands in for the spawn and logs just a1, the point, which is why the expected strings are
  // "c14 9" and not "c14 9,0,1".
  fake_fn(game::game_sub::spawn_class14_at_entity_point::address, [this] {
    note("c14 " + std::to_string(reg(R_A1)));
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5000.0f);  // risen by the next crossing
  });
  // The first spawn already lifts the actor to 5000, yet point 14 still follows: the height is
  // read once per crossing, not between the two effects. At 102 it is read again, 5000 exceeds
  // 1000, and nothing spawns.
  EXPECT_EQ(run(em::psp_func_09D2B824::address), (Log{"X50", "c14 9", "c14 14", "X102", "end"}));
}

// The set-up puts y exactly on the limit, so the rows entered before a gate pass it by equality.
// 0x09d2b87c and 0x09d2b8ec start between the two effects of a crossing and produce just point 14.
// 0x09d2b898 is past the load of 102, so it tests the 3.0 given in f12.
TEST_F(Em82EffectCasesB2Test, HeightGateEntries) {
  expect_entries(
      {
          {0x09d2b838, 1, 0.0f, {"c14 9,0,1", "c14 14,0,1", "X102", "end"}},
          {0x09d2b838, 0, 0.0f, {"X102", "end"}},
          {0x09d2b87c, 0, 0.0f, {"c14 14,0,1", "X102", "end"}},
          {0x09d2b894, 0, 0.0f, {"X102", "end"}},
          {0x09d2b898, 0, 3.0f, {"X3", "end"}},
          {0x09d2b8a8, 1, 0.0f, {"c14 9,0,1", "c14 14,0,1", "end"}},
          {0x09d2b8a8, 0, 0.0f, {"end"}},
          {0x09d2b8ec, 0, 0.0f, {"c14 14,0,1", "end"}},
          {0x09d2b904, 0, 0.0f, {"end"}},
      },
      [this] { height(1000.0f, 0.0f); });
  // Half a unit above the limit: v0 says the frame was crossed, but the height gate still refuses,
  // at both crossings.
  expect_entries({{0x09d2b838, 1, 0.0f, {"X102", "end"}}, {0x09d2b8a8, 1, 0.0f, {"end"}}},
                 [this] { height(1000.5f, 0.0f); });
}

// Two plain crossings come first, then an effect inside frames [96, 120) on counters divisible by
// 6, then a random effect that needs the trail bit and its own counter period. The last two are
// independent: either can fire without the other.
TEST_F(Em82EffectCasesB2Test, WindowEverySixthAndPeriodicEffect) {
  // The window includes 96 and excludes 120: at frame 120 counter 6 would allow the effect, but
  // R120 is reached. The random effect fires at counters 0 and 38, and at 19 below, but not at 6,
  // 12 or 13, which fits a period of 19; the row at frame -1 shows that it ignores the window.
  const std::vector<EffectScenario> rows = {
      {"nothing", {}, -1.0f, 0, 1, {"X34", "X70", "R96", "end"}},
      {"all at counter 0", {34.0f, 70.0f}, 100.0f, 0x20, 0,
       {"X34", "c14 3,0,1", "X70", "c14 2,0,1", "R96", "R120", "c14 18,0,1", "draw", "c14 25,3,1", "end"}},
      {"window end", {}, 120.0f, 0x20, 6, {"X34", "X70", "R96", "R120", "end"}},
      {"window at 96, counter 12", {}, 96.0f, 0x20, 12, {"X34", "X70", "R96", "R120", "c14 18,0,1", "end"}},
      {"counter 13", {}, 100.0f, 0x20, 13, {"X34", "X70", "R96", "R120", "end"}},
      {"counter 38 at any frame", {}, -1.0f, 0x20, 38, {"X34", "X70", "R96", "draw", "c14 25,3,1", "end"}},
      {"no trail bit", {}, -1.0f, NOT_TRAIL, 0, {"X34", "X70", "R96", "end"}},
  };
  // The lambda refills the draw list for each row, so one word is enough however many rows draw.
  expect_scenarios(em::psp_func_09D2B90C::address, rows, [this] { draws = {ODD_DRAW}; });
  // The even word at counter 19 gives second argument 2, where the odd word gave 3.
  draws = {EVEN_DRAW};
  flags(0x20);
  counter(19);
  EXPECT_EQ(run(em::psp_func_09D2B90C::address), (Log{"X34", "X70", "R96", "draw", "c14 25,2,1", "end"}));
  // Its reached tests count the whole word: 0x100 is reached.
  reached_no = 0x100;
  // Counter 0 would allow the window effect and cleared flags rule out the random one. Both
  // reached tests now answer 0x100, so R120 counts as the window's end and nothing spawns.
  counter(0);
  flags(0);
  EXPECT_EQ(run(em::psp_func_09D2B90C::address), (Log{"X34", "X70", "R96", "R120", "end"}));
}

// Flags are zero in this set-up, so the random effect can start only where v0 supplies the flag
// word. 0x09d2b9e4 loads the word itself and drops the 0x20 given, while 0x09d2b9e8 is past the
// load and uses it. At 0x09d2b9a4 v0 answers the test of the window's end, so there 0 spawns and
// non-zero does not.
TEST_F(Em82EffectCasesB2Test, WindowEverySixthEntries) {
  expect_entries(
      {
          {0x09d2b920, 1, 0.0f, {"c14 3,0,1", "X70", "R96", "end"}},
          {0x09d2b920, 0, 0.0f, {"X70", "R96", "end"}},
          {0x09d2b940, 0, 0.0f, {"X70", "R96", "end"}},
          {0x09d2b944, 0, 5.0f, {"X5", "R96", "end"}},
          {0x09d2b954, 1, 0.0f, {"c14 2,0,1", "R96", "end"}},
          {0x09d2b974, 0, 0.0f, {"R96", "end"}},
          {0x09d2b978, 0, 5.0f, {"R5", "end"}},
          {0x09d2b988, 1, 0.0f, {"R120", "c14 18,0,1", "end"}},
          {0x09d2b988, 0x100, 0.0f, {"R120", "c14 18,0,1", "end"}},
          {0x09d2b988, 0, 0.0f, {"end"}},
          {0x09d2b9a4, 0, 0.0f, {"c14 18,0,1", "end"}},
          {0x09d2b9a4, 0x100, 0.0f, {"end"}},
          {0x09d2b9e4, 0x20, 0.0f, {"end"}},  // loads the (clear) flag word itself
          {0x09d2b9e8, 0x20, 0.0f, {"draw", "c14 25,3,1", "end"}},
          {0x09d2b9e8, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2ba28, EVEN_DRAW, 0.0f, {"c14 25,2,1", "end"}},
          {0x09d2ba4c, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0); });
  // Trail bit given, but 20 is not on the period: the counter is still checked after this entry.
  expect_entries({{0x09d2b9e8, 0x20, 0.0f, {"end"}}}, [this] {
    random_world(0);
    counter(20);
  });
}

// The effect at frame 10 needs no trail bit; the random effect needs it, a frame in [4, 60) and a
// counter divisible by 4. Counters 1 and 2 each fail on a different low bit, so a test of one bit
// alone would be caught.
TEST_F(Em82EffectCasesB2Test, WindowOnEveryFourthCounter) {
  const std::vector<EffectScenario> rows = {
      {"no trail", {10.0f}, 30.0f, NOT_TRAIL, 0, {"X10", "c14 11,128,1", "end"}},
      {"window start", {}, 4.0f, 0x20, 0, {"X10", "R4", "R60", "draw", RANDOM_1, "end"}},
      {"window end", {}, 60.0f, 0x20, 0, {"X10", "R4", "R60", "end"}},
      {"before the window", {}, 3.5f, 0x20, 0, {"X10", "R4", "end"}},
      {"counter 2", {}, 30.0f, 0x20, 2, {"X10", "R4", "R60", "end"}},
      {"counter 1", {}, 30.0f, 0x20, 1, {"X10", "R4", "R60", "end"}},
      {"counter 8", {}, 30.0f, 0x20, 8, {"X10", "R4", "R60", "draw", RANDOM_1, "end"}},
  };
  expect_scenarios(em::psp_func_09D2BA54::address, rows, [this] { draws = {ODD_DRAW}; });
  // The reached tests look at the low byte only.
  reached_yes = 0x201;
  // Yes is now 0x201 (low byte 1) and no is 0x100 (low byte 0). At frame 30 R4 answers yes and R60
  // no, so the window is open; a whole-word test would take the 0x100 as reached and close it.
  reached_no = 0x100;
  draws = {EVEN_DRAW};
  frame = 30.0f;
  counter(4);
  EXPECT_EQ(run(em::psp_func_09D2BA54::address), (Log{"X10", "R4", "R60", "draw", RANDOM_0, "end"}));
  // Before the window the same 0x100 comes from R4 and must count as no, so R60 is never asked.
  frame = 3.0f;
  EXPECT_EQ(run(em::psp_func_09D2BA54::address), (Log{"X10", "R4", "end"}));
}

// Within the window test v0 changes meaning. At 0x09d2bab0 1 means the start is reached, at
// 0x09d2bad0 1 means the end is reached and the case stops. 0x09d2bae4 ends the case whatever v0
// holds, and at 0x09d2bae8 v0 is the verdict, 1 for inside.
TEST_F(Em82EffectCasesB2Test, WindowOnEveryFourthCounterEntries) {
  expect_entries(
      {
          {0x09d2ba68, 1, 0.0f, {"c14 11,128,1", "R4", "end"}},
          {0x09d2ba68, 0, 0.0f, {"R4", "end"}},
          {0x09d2ba88, 0, 0.0f, {"R4", "end"}},
          {0x09d2ba8c, 0x20, 0.0f, {"R4", "end"}},
          {0x09d2ba8c, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2bab0, 1, 0.0f, {"R60", "draw", RANDOM_1, "end"}},
          {0x09d2bab0, 0, 0.0f, {"end"}},
          {0x09d2bad0, 0, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2bad0, 1, 0.0f, {"end"}},
          {0x09d2bae4, 1, 0.0f, {"end"}},
          {0x09d2bae8, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2bae8, 0, 0.0f, {"end"}},
          {0x09d2bb18, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
          {0x09d2bb34, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0x20); });
}

// Two cases of one shape: without the trail bit they end before any test, else either of two
// windows leads to one shared draw on every fourth counter.
TEST_F(Em82EffectCasesB2Test, TwinWindowCases) {
  const Log draw = {"draw", RANDOM_1, "end"};
  auto with = [](Log head, const Log& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The windows are [12, 24) and [46, 90). Being inside the first settles the matter: at frame 12
  // R46 is not tested, and at frame 20 with counter 1 the case ends without trying the second
  // window.
  expect_scenarios(em::psp_func_09D2BB3C::address,
                   {
                       {"no trail", {}, 12.0f, NOT_TRAIL, 0, {"end"}},
                       {"before both", {}, -1.0f, 0x20, 0, {"R12", "R46", "end"}},
                       {"first", {}, 12.0f, 0x20, 0, with({"R12", "R24"}, draw)},
                       {"between", {}, 24.0f, 0x20, 0, {"R12", "R24", "R46", "end"}},
                       {"second", {}, 46.0f, 0x20, 0, with({"R12", "R24", "R46", "R90"}, draw)},
                       {"after", {}, 90.0f, 0x20, 0, {"R12", "R24", "R46", "R90", "end"}},
                       {"counter 1", {}, 20.0f, 0x20, 1, {"R12", "R24", "end"}},
                       {"counter 2", {}, 50.0f, 0x20, 2, {"R12", "R24", "R46", "R90", "end"}},
                   },
                   [this] { draws = {ODD_DRAW}; });
  // The windows are [54, 250) and [282, 296). Frame 249.5 is still inside the first, so frames
  // must be compared as floats, not rounded.
  expect_scenarios(em::psp_func_09D2BC44::address,
                   {
                       {"no trail", {}, 54.0f, NOT_TRAIL, 0, {"end"}},
                       {"before both", {}, -1.0f, 0x20, 0, {"R54", "R282", "end"}},
                       {"first", {}, 249.5f, 0x20, 0, with({"R54", "R250"}, draw)},
                       {"between", {}, 250.0f, 0x20, 0, {"R54", "R250", "R282", "end"}},
                       {"second", {}, 282.0f, 0x20, 0, with({"R54", "R250", "R282", "R296"}, draw)},
                       {"after", {}, 296.0f, 0x20, 0, {"R54", "R250", "R282", "R296", "end"}},
                       {"counter 3", {}, 60.0f, 0x20, 3, {"R54", "R250", "end"}},
                   },
                   [this] { draws = {ODD_DRAW}; });
}

TEST_F(Em82EffectCasesB2Test, TwinWindowEntries) {
  // 0x09d2bc44's entries lie 0x108 after 0x09d2bb3c's; its frames differ.
  const u32 bases[] = {0, 0x108};
  // The start of the second window, its end, and the end of the first, one string per case. The
  // first window's start is absent because even the earliest entry here lies after that test.
  const char* second_a[] = {"R46", "R282"};
  const char* second_b[] = {"R90", "R296"};
  const char* first_b[] = {"R24", "R250"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const u32 o = bases[k];
    const Log draw = {"draw", RANDOM_1, "end"};
    // A failed first window leads to the second one's start test, a failed second window to the
    // end. For k = 1 the first address is 0x09d2bb64 + 0x108 = 0x09d2bc6c.
    expect_entries(
        {
            {0x09d2bb64 + o, 1, 0.0f, {first_b[k], "draw", RANDOM_1, "end"}},
            {0x09d2bb64 + o, 0, 0.0f, {second_a[k], "end"}},
            {0x09d2bb84 + o, 0, 0.0f, draw},
            {0x09d2bb84 + o, 1, 0.0f, {second_a[k], "end"}},
            {0x09d2bb98 + o, 1, 0.0f, {second_a[k], "end"}},
            {0x09d2bb9c + o, 1, 0.0f, draw},
            {0x09d2bb9c + o, 0, 0.0f, {second_a[k], "end"}},
            {0x09d2bbb8 + o, 1, 0.0f, {second_b[k], "draw", RANDOM_1, "end"}},
            {0x09d2bbb8 + o, 0, 0.0f, {"end"}},
            {0x09d2bbd8 + o, 0, 0.0f, draw},
            {0x09d2bbd8 + o, 1, 0.0f, {"end"}},
            {0x09d2bbec + o, 1, 0.0f, {"end"}},
            {0x09d2bbf0 + o, 1, 0.0f, draw},
            {0x09d2bbf0 + o, 0, 0.0f, {"end"}},
            {0x09d2bbf8 + o, 0, 0.0f, draw},
            {0x09d2bc20 + o, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
            {0x09d2bc3c + o, 0, 0.0f, {"end"}},
        },
        [this] { random_world(0x20); });
    // This entry is where both windows meet, at the counter test: 6 leaves remainder 2 by 4, so no
    // draw.
    expect_entries({{0x09d2bbf8 + o, 0, 0.0f, {"end"}}}, [this] {
      random_world(0x20);
      counter(6);
    });
  }
}

// The effect at frame 52 comes first and ignores the trail bit. The windows [10, 68) and [84, 96)
// then share one draw, as in the twin cases, and counter 3 inside the first ends the case without
// a test of R84.
TEST_F(Em82EffectCasesB2Test, EffectAndTwoWindows) {
  const std::vector<EffectScenario> rows = {
      {"no trail", {52.0f}, 10.0f, NOT_TRAIL, 0, {"X52", "c14 1,128,1", "end"}},
      {"first window", {}, 10.0f, 0x20, 0, {"X52", "R10", "R68", "draw", RANDOM_1, "end"}},
      {"between", {}, 70.0f, 0x20, 0, {"X52", "R10", "R68", "R84", "end"}},
      {"second window", {}, 95.0f, 0x20, 0, {"X52", "R10", "R68", "R84", "R96", "draw", RANDOM_1, "end"}},
      {"after", {}, 96.0f, 0x20, 0, {"X52", "R10", "R68", "R84", "R96", "end"}},
      {"counter 3", {}, 10.0f, 0x20, 3, {"X52", "R10", "R68", "end"}},
  };
  expect_scenarios(em::psp_func_09D2BD4C::address, rows, [this] { draws = {ODD_DRAW}; });
  const Log draw = {"draw", RANDOM_1, "end"};
  // The current frame lies outside both windows, so rows that enter before them log R10 and R84
  // and stop. Draws appear where v0 claims a window test succeeded, or where the entry is already
  // past it.
  expect_entries(
      {
          {0x09d2bd60, 1, 0.0f, {"c14 1,128,1", "R10", "R84", "end"}},
          {0x09d2bd80, 0, 0.0f, {"R10", "R84", "end"}},
          {0x09d2bd84, 0x20, 0.0f, {"R10", "R84", "end"}},
          {0x09d2bd84, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2bda8, 1, 0.0f, {"R68", "draw", RANDOM_1, "end"}},
          {0x09d2bdc8, 0, 0.0f, draw},
          {0x09d2bdc8, 1, 0.0f, {"R84", "end"}},
          {0x09d2bddc, 1, 0.0f, {"R84", "end"}},
          {0x09d2bde0, 1, 0.0f, draw},
          {0x09d2bde0, 0, 0.0f, {"R84", "end"}},
          {0x09d2bdfc, 1, 0.0f, {"R96", "draw", RANDOM_1, "end"}},
          {0x09d2bdfc, 0, 0.0f, {"end"}},
          {0x09d2be1c, 0, 0.0f, draw},
          {0x09d2be1c, 1, 0.0f, {"end"}},
          {0x09d2be30, 1, 0.0f, {"end"}},
          {0x09d2be34, 1, 0.0f, draw},
          {0x09d2be34, 0, 0.0f, {"end"}},
          {0x09d2be3c, 0, 0.0f, draw},
          {0x09d2be64, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
          {0x09d2be80, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0x20); });
  expect_entries({{0x09d2be3c, 0, 0.0f, {"end"}}}, [this] {
    random_world(0x20);
    counter(1);
  });
}

// A first-of chain for task 24, a window on every fourth counter, then a second first-of chain for
// a random effect. Unlike the twin windows, a closed window does not end the case: the second
// chain still runs.
TEST_F(Em82EffectCasesB2Test, TaskChainWindowAndRandomChain) {
  const Log second = {"X30", "X54", "X72", "X92", "end"};
  auto with = [](Log head, const Log& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Log first = {"X32", "X54", "X74", "X92"};
  // One frame can serve both chains: crossing 54 gives task 24 and later a draw. The second chain
  // has no counter gate, as the row with 92 draws at counter 1. With the window open and 30
  // crossed, RANDOM_1 then RANDOM_0 shows that each step takes a fresh word.
  const std::vector<EffectScenario> rows = {
      {"no trail", {}, 15.0f, NOT_TRAIL, 0, with(first, {"end"})},
      {"92, no trail", {92.0f}, -1.0f, NOT_TRAIL, 0, with(first, {"task 24", "end"})},
      {"nothing", {}, -1.0f, 0x20, 0, with(first, with({"R10"}, second))},
      {"window and 30: two draws", {30.0f}, 10.0f, 0x20, 0,
       with(first, {"R10", "R20", "draw", RANDOM_1, "X30", "draw", RANDOM_0, "end"})},
      {"window end", {}, 20.0f, 0x20, 0, with(first, with({"R10", "R20"}, second))},
      {"counter 1", {}, 15.0f, 0x20, 1, with(first, with({"R10", "R20"}, second))},
      {"54 in both chains", {54.0f}, -1.0f, 0x20, 0, {"X32", "X54", "task 24", "R10", "X30", "X54", "draw", RANDOM_1, "end"}},
      {"92 in the second chain", {92.0f}, -1.0f, 0x20, 1,
       {"X32", "X54", "X74", "X92", "task 24", "R10", "X30", "X54", "X72", "X92", "draw", RANDOM_1, "end"}},
  };
  expect_scenarios(em::psp_func_09D2BE88::address, rows, [this] { draws = {ODD_DRAW, EVEN_DRAW}; });
}

// Entries in the first chain run on through the window and the second chain, so their logs share
// the tail "second", the four tests with nothing crossed.
TEST_F(Em82EffectCasesB2Test, TaskChainEntries) {
  const Log second = {"X30", "X54", "X72", "X92", "end"};
  auto with = [](Log head, const Log& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Log window_draw = with({"draw", RANDOM_1}, second);
  // Clearing the trail bit at 0x09d2bf10 ends the whole case, second chain included. From
  // 0x09d2bfcc on, v0 answers the second chain's own tests and a 1 leads straight to the draw.
  expect_entries(
      {
          {0x09d2be9c, 1, 0.0f, with({"task 24", "R10"}, second)},
          {0x09d2be9c, 0, 0.0f, with({"X54", "X74", "X92", "R10"}, second)},
          {0x09d2beb8, 1, 0.0f, with({"task 24", "R10"}, second)},
          {0x09d2beb8, 0, 0.0f, with({"X74", "X92", "R10"}, second)},
          {0x09d2bed4, 1, 0.0f, with({"task 24", "R10"}, second)},
          {0x09d2bed4, 0, 0.0f, with({"X92", "R10"}, second)},
          {0x09d2bef0, 1, 0.0f, with({"task 24", "R10"}, second)},
          {0x09d2bef0, 0, 0.0f, with({"R10"}, second)},
          {0x09d2bef8, 0, 0.0f, with({"task 24", "R10"}, second)},
          {0x09d2bf0c, 0, 0.0f, with({"R10"}, second)},
          {0x09d2bf10, 0x20, 0.0f, with({"R10"}, second)},
          {0x09d2bf10, NOT_TRAIL, 0.0f, {"end"}},
          {0x09d2bf34, 1, 0.0f, with({"R20"}, window_draw)},
          {0x09d2bf34, 0, 0.0f, second},
          {0x09d2bf54, 0, 0.0f, window_draw},
          {0x09d2bf54, 1, 0.0f, second},
          {0x09d2bf68, 1, 0.0f, second},
          {0x09d2bf6c, 1, 0.0f, window_draw},
          {0x09d2bf6c, 0, 0.0f, second},
          {0x09d2bf9c, EVEN_DRAW, 0.0f, with({RANDOM_0}, second)},
          {0x09d2bfb8, 0, 0.0f, second},
          {0x09d2bfbc, 0, 5.0f, {"X5", "X54", "X72", "X92", "end"}},
          {0x09d2bfcc, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2bfcc, 0, 0.0f, {"X54", "X72", "X92", "end"}},
          {0x09d2bfe8, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2bfe8, 0, 0.0f, {"X72", "X92", "end"}},
          {0x09d2c004, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2c004, 0, 0.0f, {"X92", "end"}},
          {0x09d2c020, 1, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2c020, 0, 0.0f, {"end"}},
          {0x09d2c028, 0, 0.0f, {"draw", RANDOM_1, "end"}},
          {0x09d2c038, EVEN_DRAW, 0.0f, {RANDOM_0, "end"}},
          {0x09d2c054, 0, 0.0f, {"end"}},
      },
      [this] { random_world(0x20); });
  // Inside the window but at counter 2: the draw is skipped and the second chain follows.
  expect_entries({{0x09d2bf6c, 1, 0.0f, second}}, [this] {
    random_world(0x20);
    counter(2);
  });
}

}  // namespace
