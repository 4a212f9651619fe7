// The em20 sound-cue timeline: the dispatcher's sound word, its state byte, its copy of the motion
// code and its two ways out, and cue lists run through the overlay's table: plain lists in table
// order, the kind-dependent lists, the lists by the switch byte, the drawn sounds, and the last
// list, whose last cue returns into the shared end.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include <array>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The guest address that stands for the sound manager. SetUp stores it behind SOUND_MANAGER_PTR,
// and the BANK and PICK fakes check that it arrives in a0, so the dispatcher must load the pointer
// rather than pass its address.
constexpr u32 SOUNDS = 0x08D40000;
constexpr u32 CUE = gt::actor_motion_frame_sound::address, ID_TEST = eb::actor_id666_matches_record::address,
              BANK = eb::sound_group_byte_get::address, PICK = eb::random_pick_two_weighted::address;
constexpr u32 DISPATCH = em::em20_sound_cue_dispatch::address;
// The motion code that list() relies on. The cue table starts at code 1001, so this code uses slot
// 1077 - 1001 = 76, which lies 304 bytes into the table.
constexpr u32 CODE = 1077;

// Builds the log entry that the CUE fake records: f, s and j are the values expected in a1, a2 and
// a3. The monster in a0 is checked inside the fake and is not part of the entry.
Call cue(u32 f, u32 s, u32 j) { return {CUE, f, s, j}; }
// Builds the log entry for a draw, with a in a1, b in a3 and a fixed 4 in a2. The second 4, passed
// in t0, is checked by the PICK fake and stays out of the entry.
Call pick(u32 a, u32 b) { return {PICK, a, 4, b}; }

// Runs the real dispatcher against fakes for the four functions it calls. The fakes append to one
// shared log, so a comparison with that log checks the order of calls across functions as well as
// their arguments. A test picks a list with list(), or sets up memory itself and calls dispatch();
// both return the calls left after the opening ones are removed.
class Em20SoundCuesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // State 1 with equal motion codes is the running condition, in which a pass makes its cues. A
    // test of the first pass has to put the state back to 0 after this setup.
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, CODE);
    psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, CODE);
    // A recognisable value that has to turn up as the first argument of the BANK call.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    // Differs from the 0x77 that the BANK fake returns, so an update of the sound word is visible.
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0xAAAA5555);
    // Stands in for the cue function and makes no decision about frames, so a single pass logs all
    // the cues of a list. The stack checks hold for each cue: the lists run within the
    // dispatcher's 16-byte frame, and the return address saved at offset 12 must still be intact
    // when a cue is called.
    fake_fn(CUE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);   // inside the dispatcher's frame
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log.push_back(cue(reg(R_A1), reg(R_A2), reg(R_A3)));
    });
    // Returns the whole of in_area in v0, so a test can set the upper bits too and see which part
    // of the result the dispatcher reads.
    fake_fn(ID_TEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({ID_TEST});
      reg(R_V0) = in_area;
    });
    // Returns a fixed 0x77, which the dispatcher is expected to store in the monster's sound word.
    fake_fn(BANK, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log.push_back({BANK, reg(R_A1), reg(R_A2)});
      reg(R_V0) = 0x77;
    });
    // Returns 100, 101, 102 and so on, a new number for each draw. A cue that then carries 101 can
    // only have taken its sound from the second draw, which a constant result could not show.
    fake_fn(PICK, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T0), 4u);
      log.push_back({PICK, reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 100 + picks++;
    });
  }
  // Points the table slot of CODE at the given list code and runs one pass. It works only while
  // the monster's motion code is CODE, as SetUp leaves it. The slot keeps its entry, so a later
  // dispatch() in the same test runs the same list again.
  std::vector<Call> list(u32 entry) {
    psp_store_u32(EM20_SOUND_CUE_CASES + 4 * (CODE - 1001), entry);
    return dispatch();
  }
  // Runs one pass with a fresh log and returns only what follows the opening calls, so the
  // expected lists need not repeat them. Monster state carries over from one call to the next,
  // because nothing but the log is cleared here.
  std::vector<Call> dispatch() {
    log.clear();
    reg(R_A0) = MONSTER;
    call(DISPATCH);
    // Every pass starts with the id test (and the bank while it passes).
    EXPECT_GE(log.size(), in_area == 1 ? 2u : 1u);
    // Two entries go when in_area is 1, the id test and the bank call. Otherwise the bank is not
    // called and only the id test goes.
    log.erase(log.begin(), log.begin() + (in_area == 1 ? 2 : 1));
    return log;
  }
  // in_area is the result of the id test. picks counts the draws and has to be zeroed before a
  // case that expects numbering from 100.
  u32 in_area = 1, picks = 0;
};

// Calls the dispatcher directly instead of through list(), since dispatch() would strip the id
// test and bank calls that are under test here. The chosen list has a single cue, which keeps the
// full log short.
TEST_F(Em20SoundCuesTest, SoundWordFollowsTheBankWhileTheIdTestPasses) {
  psp_store_u32(EM20_SOUND_CUE_CASES + 4 * (CODE - 1001), 0x09d2d718);
  log.clear();
  reg(R_A0) = MONSTER;
  call(DISPATCH);
  EXPECT_EQ(log, (std::vector<Call>{{ID_TEST}, {BANK, 0x1234, 2}, cue(36, 87, 35)}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  // A new marker: if the bank result were still stored on the failing pass, this 5 would turn into
  // 0x77.
  psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 5);
  // 0x100 is nonzero as a word but has a zero low byte, so the test fails for the dispatcher. The
  // bank call disappears while the cue is still made, which shows that the id test guards only the
  // sound word.
  in_area = 0x100;   // only the low byte counts
  log.clear();
  reg(R_A0) = MONSTER;
  call(DISPATCH);
  EXPECT_EQ(log, (std::vector<Call>{{ID_TEST}, cue(36, 87, 35)}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 5u);
}

// In state 0 a pass refreshes the sound word and moves the state to 1, but leaves before any cue
// and before the motion code is copied. The copy starts at 9, unlike CODE, so that an early write
// would show.
TEST_F(Em20SoundCuesTest, FirstPassStartsTheTimelinesWithoutCues) {
  psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 0);
  psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, 9);
  EXPECT_TRUE(list(0x09d2d718).empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), 9u);
  for (u32 s : {2u, 255u}) {   // sound cues still run in the states that switch frame events off
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, s);
    // Uses dispatch() because the slot filled by list() above still holds the one-cue list. The
    // copy, still 9 after the first pass, becomes CODE in the first round of this loop.
    EXPECT_EQ(dispatch(), (std::vector<Call>{cue(36, 87, 35)})) << s;
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), CODE);
  }
}

// The table has 111 slots for codes 1001 to 1111. All are filled with a list that makes a cue, so
// a code outside the range that was wrongly mapped into the table would be noticed.
TEST_F(Em20SoundCuesTest, MotionCodesOutsideTheTableHaveNoCues) {
  for (u32 i = 0; i < 111; ++i) psp_store_u32(EM20_SOUND_CUE_CASES + 4 * i, 0x09d2d718);
  // The first and last slots get lists of their own. Code 1001 must reach slot 0 and code 1111
  // slot 110, and an index off by one would run the filler list with its cue(36, 87, 35) instead.
  psp_store_u32(EM20_SOUND_CUE_CASES, 0x09d2f01c);
  psp_store_u32(EM20_SOUND_CUE_CASES + 4 * 110, 0x09d2ea98);
  struct Case {
    u32 code;
    std::vector<Call> cues;
  };
  // 1000 and 1112 are the nearest codes outside the table. 0x8000 and 0xFFFF have the top bit set,
  // so they would be negative if the halfword were read as signed, and must be rejected all the
  // same.
  const Case CASES[] = {{1000, {}}, {1112, {}}, {0xFFFF, {}}, {0x8000, {}},
                        {1001, {cue(4, 22, 0)}}, {1111, {cue(4, 82, 35), cue(4, 19, 0)}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    EXPECT_EQ(dispatch(), c.cues);
    // The copy follows the motion code even when there is no list to run, so leaving early for an
    // unknown code must not skip this store.
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), c.code);
  }
}

// Cues come in the order of the list's code, not sorted by their first argument: the list at
// 0x09d2e628 makes its cue for 12 before the one for 6.
TEST_F(Em20SoundCuesTest, PlainListsMakeEveryCueInTableOrder) {
  struct Case {
    u32 entry;
    std::vector<Call> cues;
  };
  const std::vector<Case> cases = {
      {0x09d2cea4, {cue(52, 1, 20), cue(116, 1, 26)}},
      {0x09d2d640, {cue(4, 87, 35), cue(70, 0, 26), cue(142, 3, 20), cue(4, 23, 0), cue(4, 19, 0)}},
      {0x09d2de40, {cue(8, 75, 35), cue(14, 15, 6), cue(30, 20, 42), cue(42, 0, 26), cue(72, 1, 20)}},
      {0x09d2e628, {cue(12, 22, 0), cue(6, 34, 35), cue(104, 3, 26)}},
      {0x09d2e864, {cue(4, 82, 35), cue(4, 19, 0), cue(76, 31, 35), cue(14, 0, 26)}},
      {0x09d2f01c, {cue(4, 22, 0)}},
      {0x09d2fc1c, {cue(0, 22, 0), cue(14, 18, 26), cue(18, 44, 35), cue(412, 32, 35), cue(200, 55, 35),
                    cue(304, 22, 34)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(list(c.entry), c.cues);
  }
  // This list makes cue(176, 26, 34) twice, at positions 16 and 19. Both calls are expected, so a
  // rewrite must not drop the repeat. The size is asserted first because the lines below index up
  // to 21.
  const std::vector<Call> last = list(0x09d2dacc);
  ASSERT_EQ(last.size(), 22u);
  EXPECT_EQ(last[16], cue(176, 26, 34));
  EXPECT_EQ(last[19], cue(176, 26, 34));
  EXPECT_EQ(last[21], cue(218, 27, 6));
}

// Kinds 20 and 39 get three cues and the other tested kinds get a fourth. That one is called last
// although its 126 is smaller than the 182 and 364 before it.
TEST_F(Em20SoundCuesTest, KindListsOfTheLongLoop) {
  const std::vector<Call> three{cue(2, 85, 35), cue(182, 85, 35), cue(364, 85, 35)};
  for (u32 kind : {20u, 39u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(list(0x09d2d58c), three) << kind;
  }
  std::vector<Call> four = three;
  four.push_back(cue(126, 56, 35));
  // 21 and 38 lie just inside the span between the two special kinds, so treating 20 to 39 as a
  // range would fail here. 0 and 255 are the ends of the byte.
  for (u32 kind : {0u, 21u, 38u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(list(0x09d2d58c), four) << kind;
  }
}

TEST_F(Em20SoundCuesTest, DrawnSoundsAndTheSwitchByte) {
  struct Case {
    u32 kind, switch_byte;
    std::vector<Call> cues;
  };
  // Each draw comes right before the cue that uses its result as the sound: pick(50, 51) returns
  // 100, and cue(68, 100, 35) follows. Making all the draws first would break this order.
  const std::vector<Call> draws{pick(50, 51), cue(68, 100, 35), pick(52, 51), cue(182, 101, 35), pick(52, 50),
                                cue(136, 102, 35)};
  std::vector<Call> plain{cue(4, 22, 0), cue(32, 32, 35)};
  // Copied before the draws are appended, so that the three switch cues end up between the two
  // fixed cues and the draws.
  std::vector<Call> with_switch = plain;
  with_switch.insert(with_switch.end(), {cue(88, 56, 34), cue(146, 56, 34), cue(198, 56, 34)});
  plain.insert(plain.end(), draws.begin(), draws.end());
  with_switch.insert(with_switch.end(), draws.begin(), draws.end());
  const std::vector<Call> others{cue(252, 79, 35), cue(56, 18, 26), cue(88, 6, 26), cue(150, 40, 35),
                                 cue(238, 22, 0)};
  // The switch byte counts only when it is exactly 1, as the case with 2 still expects the plain
  // list. Kinds 21 and 38 take a different list with no draws, even with the switch byte at 1.
  const std::vector<Case> cases = {{20, 0, plain}, {20, 2, plain}, {39, 1, with_switch}, {20, 1, with_switch},
                                   {21, 1, others}, {38, 0, others}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.switch_byte);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, c.switch_byte);
    // Each case expects its draws to return 100, 101 and 102, so the count left by the previous
    // case has to go.
    picks = 0;
    EXPECT_EQ(list(0x09d2e264), c.cues);
  }
}

// The extra cues depend on the value 1, not on any nonzero byte, which is why 2 is tried as well.
// They come after the fifteen common ones, so position 14 holds the same cue in all three rounds
// and positions 15 to 19 exist only for 1.
TEST_F(Em20SoundCuesTest, FiveMoreCuesWhileTheSwitchByteIsOne) {
  for (u32 b : {0u, 1u, 2u}) {
    psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, b);
    const std::vector<Call> cues = list(0x09d2f51c);
    ASSERT_EQ(cues.size(), b == 1 ? 20u : 15u) << b;
    EXPECT_EQ(cues[14], cue(252, 0, 20));
    if (b == 1) {
      EXPECT_EQ(cues[15], cue(120, 56, 34));
      EXPECT_EQ(cues[19], cue(288, 56, 34));
    }
  }
}

// The stack checks in the CUE fake matter most for the final cue(28, 23, 0): it must still be
// called inside the dispatcher's frame, with the frame released only afterwards.
TEST_F(Em20SoundCuesTest, LastListReturnsIntoTheEnd) {
  EXPECT_EQ(list(0x09d2fdbc), (std::vector<Call>{cue(70, 93, 35), cue(128, 54, 35), cue(52, 4, 20), cue(246, 1, 26),
                                                  cue(64, 59, 44), cue(120, 59, 44), cue(174, 59, 44),
                                                  cue(238, 59, 44), cue(28, 23, 0)}));
}

// The plain lists, each with the cues of its description, in call order.
struct ListCase {
  // Guest address of the list's code, written into the table slot by list().
  u32 entry;
  // One triple per cue, holding the expected a1, a2 and a3.
  std::vector<std::array<u32, 3>> cues;
};
// Sorted by entry address. The lists at 0x09d2d58c, 0x09d2e264 and 0x09d2f51c are absent because
// their cues depend on the kind or switch byte, and they have tests of their own. Equal contents
// under two entries, as at 0x09d2ec2c and 0x09d2ed64, are separate pieces of code and are both
// run.
const std::vector<ListCase> PLAIN_LISTS = {
    {0x09d2cea4, {{52, 1, 20}, {116, 1, 26}}},
    {0x09d2ced4, {{40, 6, 20}, {76, 6, 26}}},
    {0x09d2cf04, {{25, 1, 20}, {56, 1, 26}}},
    {0x09d2cf34, {{25, 1, 26}, {56, 1, 20}}},
    {0x09d2cf64, {{6, 32, 35}, {14, 1, 26}, {38, 1, 20}}},
    {0x09d2cfa8, {{6, 32, 35}, {14, 1, 20}, {38, 1, 26}}},
    {0x09d2cfec, {{6, 89, 35}, {6, 4, 26}, {76, 0, 20}, {28, 18, 20}}},
    {0x09d2d044, {{14, 11, 6}, {18, 11, 12}, {70, 11, 6}, {66, 11, 12}, {122, 11, 6}, {126, 11, 12}}},
    {0x09d2d0c4, {{6, 12, 6}, {4, 12, 12}, {64, 12, 6}, {60, 12, 12}, {4, 26, 34}, {6, 25, 12}, {10, 25, 6},
     {36, 26, 34}, {38, 25, 12}, {40, 25, 6}, {70, 26, 34}, {72, 25, 12}, {76, 25, 6}}},
    {0x09d2d1d0, {{14, 15, 6}, {18, 15, 12}, {44, 15, 6}, {40, 15, 12}, {66, 15, 6}, {70, 15, 12}}},
    {0x09d2d250, {{10, 26, 34}, {14, 25, 12}, {18, 25, 6}, {42, 25, 34}, {46, 25, 12}, {50, 25, 6}}},
    {0x09d2d2d0, {{4, 12, 6}, {8, 12, 12}, {58, 11, 6}, {62, 11, 12}, {142, 11, 6}, {138, 11, 12}, {212, 11, 6},
     {216, 11, 12}}},
    {0x09d2d378, {{8, 79, 35}, {46, 81, 35}, {82, 81, 35}, {28, 6, 20}, {62, 6, 26}, {48, 24, 35}, {84, 24, 35}}},
    {0x09d2d40c, {{26, 13, 6}, {30, 13, 12}, {82, 11, 6}, {86, 11, 12}, {136, 11, 6}, {140, 11, 12},
     {182, 11, 6}, {186, 11, 12}, {42, 7, 26}}},
    {0x09d2d4c8, {{2, 11, 6}, {6, 11, 12}, {4, 1, 20}, {12, 9, 26}, {98, 3, 20}}},
    {0x09d2d534, {{30, 19, 0}, {2, 32, 35}, {4, 14, 12}, {8, 14, 6}}},
    {0x09d2d640, {{4, 87, 35}, {70, 0, 26}, {142, 3, 20}, {4, 23, 0}, {4, 19, 0}}},
    {0x09d2d6ac, {{4, 87, 35}, {70, 45, 35}, {126, 3, 26}, {182, 3, 20}, {56, 22, 0}}},
    {0x09d2d718, {{36, 87, 35}}},
    {0x09d2d734, {{2, 75, 35}, {50, 2, 20}, {58, 6, 26}, {84, 1, 26}, {104, 4, 20}, {124, 17, 26}, {204, 6, 26},
     {210, 2, 26}, {254, 18, 20}, {288, 2, 26}, {32, 15, 12}, {36, 15, 6}, {128, 15, 12}, {132, 15, 6},
     {290, 14, 12}, {294, 14, 6}, {2, 21, 0}, {48, 33, 35}, {128, 34, 35}, {184, 36, 35}, {288, 34, 35}}},
    {0x09d2d8e0, {{36, 76, 35}, {70, 34, 35}, {20, 0, 26}, {40, 0, 20}, {60, 21, 34}, {60, 12, 12}, {12, 12, 6},
     {166, 0, 26}}},
    {0x09d2d988, {{30, 72, 35}, {12, 12, 26}, {28, 2, 26}, {46, 3, 20}, {72, 1, 26}}},
    {0x09d2d9f4, {{4, 87, 35}, {72, 22, 0}, {164, 9, 0}, {144, 3, 12}, {136, 14, 6}, {178, 4, 34}}},
    {0x09d2da74, {{2, 87, 35}, {2, 23, 0}, {64, 3, 26}, {102, 16, 26}}},
    {0x09d2dacc, {{42, 13, 6}, {46, 13, 12}, {102, 13, 6}, {106, 13, 12}, {136, 10, 6}, {140, 10, 12},
     {140, 39, 35}, {2, 19, 0}, {52, 4, 26}, {58, 5, 26}, {112, 26, 34}, {116, 27, 12}, {120, 27, 6},
     {142, 26, 34}, {148, 27, 12}, {150, 27, 6}, {176, 26, 34}, {180, 27, 12}, {184, 27, 6}, {176, 26, 34},
     {214, 27, 12}, {218, 27, 6}}},
    {0x09d2dc8c, {{12, 39, 35}, {2, 15, 6}, {6, 15, 12}, {22, 14, 6}, {26, 14, 12}, {52, 10, 6}, {56, 10, 12},
     {92, 10, 6}, {96, 10, 12}, {18, 17, 26}, {22, 16, 20}, {48, 6, 26}, {52, 8, 20}, {92, 6, 26}, {112, 6, 20},
     {142, 6, 26}}},
    {0x09d2ddd4, {{8, 75, 35}, {14, 15, 12}, {30, 20, 42}, {42, 0, 20}, {72, 1, 26}}},
    {0x09d2de40, {{8, 75, 35}, {14, 15, 6}, {30, 20, 42}, {42, 0, 26}, {72, 1, 20}}},
    {0x09d2deac, {{28, 11, 6}, {32, 11, 12}, {6, 26, 34}, {10, 27, 12}, {14, 27, 6}, {38, 26, 34}, {42, 27, 12},
     {50, 27, 6}}},
    {0x09d2df54, {{22, 79, 35}, {4, 13, 6}, {8, 13, 12}, {50, 13, 6}, {54, 13, 12}, {98, 11, 6}, {102, 11, 12},
     {152, 11, 6}, {156, 11, 12}, {4, 28, 34}, {4, 29, 12}, {8, 29, 6}, {34, 30, 34}, {34, 29, 12}, {38, 29, 6},
     {64, 30, 34}, {64, 29, 12}, {68, 29, 6}, {94, 28, 34}, {94, 27, 12}, {98, 27, 6}, {124, 26, 34},
     {124, 29, 12}, {128, 29, 6}, {154, 26, 34}, {154, 29, 12}, {158, 29, 6}}},
    {0x09d2e178, {{22, 79, 35}, {4, 22, 0}, {16, 18, 20}, {26, 3, 20}, {76, 18, 20}, {22, 24, 35}}},
    {0x09d2e1f8, {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}}},
    {0x09d2e3f4, {{72, 79, 35}, {22, 40, 35}, {6, 20, 34}, {22, 0, 26}, {58, 15, 6}, {62, 15, 12}, {106, 11, 6},
     {110, 11, 12}, {172, 11, 6}, {176, 11, 12}}},
    {0x09d2e4c4, {{132, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26},
     {4, 20, 35}, {64, 40, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}}},
    {0x09d2e5bc, {{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}}},
    {0x09d2e628, {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}}},
    {0x09d2e66c, {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26},
     {196, 3, 26}, {52, 12, 6}, {56, 13, 12}}},
    {0x09d2e73c, {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {172, 3, 26}, {110, 3, 20}, {90, 21, 0}}},
    {0x09d2e7d0, {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}}},
    {0x09d2e864, {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}}},
    {0x09d2e8bc, {{4, 82, 35}, {4, 19, 0}, {118, 32, 35}, {122, 0, 26}}},
    {0x09d2e914, {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44},
     {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0},
     {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}}},
    {0x09d2ea98, {{4, 82, 35}, {4, 19, 0}}},
    {0x09d2eac8, {{70, 85, 35}, {70, 23, 0}}},
    {0x09d2eaf8, {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0},
     {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {402, 43, 35}, {372, 15, 6},
     {374, 14, 12}}},
    {0x09d2ec2c, {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}}},
    {0x09d2ec84, {{8, 22, 0}, {58, 42, 35}}},
    {0x09d2ecb4, {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}}},
    {0x09d2ed0c, {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}}},
    {0x09d2ed64, {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}}},
    {0x09d2edbc, {{16, 95, 35}, {12, 1, 26}}},
    {0x09d2edec, {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}}},
    {0x09d2ee6c, {{10, 9, 0}, {10, 7, 42}, {12, 17, 0}, {4, 44, 35}}},
    {0x09d2eec4, {{12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}}},
    {0x09d2ef1c, {{38, 85, 35}, {2, 22, 34}, {100, 23, 34}, {200, 32, 35}, {28, 3, 26}, {320, 3, 26}}},
    {0x09d2ef9c, {{38, 85, 35}, {2, 22, 34}, {100, 23, 34}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}}},
    {0x09d2f01c, {{4, 22, 0}}},
    {0x09d2f038, {{22, 13, 6}, {26, 13, 12}, {52, 10, 6}, {56, 14, 12}, {78, 14, 6}, {74, 10, 12}, {88, 12, 6},
     {92, 12, 12}, {32, 5, 26}, {28, 0, 20}}},
    {0x09d2f108, {{4, 26, 34}, {8, 27, 12}, {4, 27, 6}, {34, 28, 34}, {64, 28, 34}}},
    {0x09d2f174, {{32, 13, 6}, {36, 13, 12}, {74, 13, 6}, {78, 13, 12}, {124, 11, 6}, {128, 11, 12}}},
    {0x09d2f1f4, {{4, 17, 35}, {16, 6, 20}, {16, 15, 6}, {20, 15, 12}, {22, 53, 35}, {56, 6, 26}}},
    {0x09d2f274, {{2, 16, 0}, {10, 9, 0}, {40, 17, 0}, {76, 3, 20}, {114, 3, 26}, {164, 1, 20}, {176, 12, 6},
     {180, 12, 12}, {204, 1, 26}}},
    {0x09d2f330, {{4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}, {4, 42, 35}}},
    {0x09d2f39c, {{4, 80, 35}, {22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 22, 0}}},
    {0x09d2f430, {{4, 82, 35}, {34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 43, 35}}},
    {0x09d2f4b0, {{4, 80, 35}, {4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {70, 32, 35}}},
    {0x09d2f6c4, {{4, 79, 35}, {4, 13, 6}, {8, 13, 12}, {324, 13, 6}, {36, 13, 12}, {54, 6, 26}, {54, 7, 20}}},
    {0x09d2f758, {{4, 92, 35}, {28, 50, 35}, {50, 51, 35}, {70, 50, 35}, {90, 51, 35}, {28, 5, 26}, {28, 18, 20},
     {64, 1, 26}}},
    {0x09d2f800, {{4, 94, 35}, {78, 50, 35}, {104, 51, 35}, {28, 2, 20}, {52, 6, 26}, {76, 6, 20}, {100, 6, 26},
     {36, 13, 6}, {40, 13, 12}}},
    {0x09d2f8bc, {{4, 22, 0}, {28, 6, 26}, {52, 6, 20}, {72, 41, 35}, {74, 24, 35}, {140, 41, 35}, {148, 24, 35},
     {258, 4, 20}, {282, 6, 20}, {232, 41, 35}, {238, 24, 35}, {288, 41, 35}, {294, 24, 35}, {390, 1, 20},
     {376, 32, 35}, {400, 0, 20}, {420, 0, 26}}},
    {0x09d2fa18, {{18, 76, 35}, {4, 18, 20}, {50, 50, 35}, {74, 51, 35}, {96, 50, 35}, {116, 51, 35}, {8, 6, 20},
     {48, 6, 26}, {90, 1, 26}, {16, 13, 6}, {20, 12, 12}}},
    {0x09d2fafc, {{18, 94, 35}, {140, 36, 35}, {38, 57, 34}, {38, 58, 34}, {0, 22, 0}, {22, 13, 6}, {26, 13, 12},
     {140, 12, 6}, {144, 12, 12}, {34, 5, 26}, {34, 5, 20}, {134, 1, 26}, {166, 1, 20}, {194, 0, 26}}},
    {0x09d2fc1c, {{0, 22, 0}, {14, 18, 26}, {18, 44, 35}, {412, 32, 35}, {200, 55, 35}, {304, 22, 34}}},
    {0x09d2fc9c, {{16, 94, 35}, {54, 39, 35}, {182, 35, 35}, {4, 23, 0}, {4, 22, 0}, {136, 22, 0}, {32, 20, 35},
     {162, 3, 20}, {204, 6, 26}, {218, 6, 20}, {68, 12, 12}, {84, 13, 6}, {172, 13, 12}, {176, 13, 6}}},
    {0x09d2fdbc, {{70, 93, 35}, {128, 54, 35}, {52, 4, 20}, {246, 1, 26}, {64, 59, 44}, {120, 59, 44},
     {174, 59, 44}, {238, 59, 44}, {28, 23, 0}}},
};

// Runs the lists one after another on the same monster, which works because a pass in state 1
// leaves the state and motion code ready for the next. Comparing whole vectors catches a missing,
// extra or reordered cue.
TEST_F(Em20SoundCuesTest, EveryPlainListMakesItsCues) {
  for (const ListCase& l : PLAIN_LISTS) {
    // Prints the entry in hexadecimal, so a failure can be matched directly to its row in the
    // table.
    SCOPED_TRACE(testing::Message() << std::hex << l.entry);
    std::vector<Call> expected;
    for (const auto& c : l.cues) expected.push_back(cue(c[0], c[1], c[2]));
    EXPECT_EQ(list(l.entry), expected);
  }
}

}  // namespace
