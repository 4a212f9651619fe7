// The em15 sound-cue timeline: the motion id copy, the sound word, every motion's cue list in
// call order, the action-pair tails, motion 1107's path by the action set and motion 1113's
// list by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

namespace em = game::em15;
namespace eb = game::eboot;
namespace gt = game::game_task;

using Log = std::vector<std::string>;

// Runs em15_sound_cue_timeline on a monster laid out in guest memory and compares the sound calls
// it makes with the tables below. SetUp replaces the three frame-sound routines with fakes that
// append each call to log as text, such as "cue(4,89,35)". timeline() writes the motion and action
// pair, empties the log, makes the call and returns the log. The kind byte and in_area are not
// arguments of timeline(), so a test that needs other values must set them before it calls.
constexpr u32 MONSTER = 0x08C00000, SOUND_MANAGER = 0x08E10000;

// Each motion's calls with the action pair (0, 0); kind 15 picks motion 1113's first list.
struct Expected {
  // The kind is stored in the monster before the call. It matters for motion 1113, which has two
  // rows: kind 15 plays five calls and kind 20 plays seven.
  u32 motion, kind;
  Log calls;
};
// The text holds a1, a2 and a3 in decimal, and "window", used by motion 1054 alone, holds six
// values. Rows keep call order, which is not sorted by the first number: motion 1001 calls 370
// before 250. Sorting a row would break the comparison.
const Expected EXPECTED[] = {
    {1001, 45, {"cue(370,87,35)", "cue(250,52,35)"}},
    {1003, 45, {"cue(34,53,35)", "cue(22,1,20)", "cue(76,1,26)", "cue(138,1,20)", "cue(188,1,26)"}},
    {1005, 45, {"cue(24,1,20)", "cue(56,1,26)"}},
    {1006, 45, {"cue(24,1,26)", "cue(56,1,20)"}},
    {1007, 45, {"cue(6,32,35)", "cue(14,1,26)", "cue(38,1,20)"}},
    {1008, 45, {"cue(6,32,35)", "cue(14,1,20)", "cue(38,1,26)"}},
    {1010, 45, {"cue(6,42,35)", "cue(6,4,26)", "cue(76,0,20)", "cue(28,18,20)"}},
    {1011, 45, {"cue(14,11,6)", "cue(18,11,12)", "cue(70,11,6)", "cue(66,11,12)", "cue(122,11,6)", "cue(126,11,12)"}},
    {1015, 45, {"cue(4,12,6)", "cue(8,12,12)", "cue(58,11,6)", "cue(62,11,12)", "cue(142,11,6)", "cue(138,11,12)", "cue(212,11,6)", "cue(216,11,12)"}},
    {1018, 45, {"cue(40,9,26)", "cue(26,13,6)", "cue(30,13,12)", "cue(82,11,6)", "cue(86,11,12)", "cue(136,11,6)", "cue(140,11,12)", "cue(182,11,6)", "cue(186,11,12)"}},
    {1019, 45, {"cue(2,11,6)", "cue(6,11,12)", "cue(12,4,26)", "cue(4,1,20)", "cue(14,7,0)"}},
    {1031, 45, {"cue(2,85,35)", "cue(182,85,35)", "cue(364,85,35)"}},
    {1032, 45, {"cue(4,87,35)", "cue(70,0,26)", "cue(142,3,20)", "cue(4,23,0)", "cue(4,19,0)"}},
    {1033, 45, {"cue(4,87,35)", "cue(70,45,35)", "cue(126,3,26)", "cue(182,3,20)", "cue(56,22,0)"}},
    {1034, 45, {"cue(36,89,35)"}},
    {1035, 45, {"cue(20,36,35)", "cue(52,34,35)", "cue(50,21,34)", "cue(44,0,20)", "cue(162,0,26)"}},
    {1037, 45, {"cue(30,72,35)", "cue(12,12,26)", "cue(28,2,26)", "cue(46,3,20)", "cue(72,1,26)"}},
    {1038, 45, {"cue(4,87,35)", "cue(72,22,0)", "cue(164,7,0)", "cue(144,3,12)", "cue(136,14,6)", "cue(178,4,34)"}},
    {1039, 45, {"cue(2,87,35)", "cue(2,23,0)", "cue(64,3,26)", "cue(102,16,26)"}},
    {1043, 45, {"cue(8,35,35)", "cue(14,15,6)", "cue(30,20,42)", "cue(42,0,26)", "cue(72,1,20)"}},
    {1047, 45, {"cue(56,96,35)", "cue(168,41,35)", "cue(50,32,34)", "cue(116,40,35)", "cue(172,24,34)", "cue(172,55,34)", "cue(32,1,26)", "cue(50,22,20)", "cue(56,54,35)"}},
    {1051, 45, {"cue(6,75,35)", "cue(114,52,35)", "cue(186,52,35)", "cue(6,23,0)"}},
    {1054, 45, {"window(78,320,91,35,8,0)", "cue(8,0,20)", "cue(40,1,26)", "cue(136,0,20)", "cue(182,1,26)", "cue(250,18,20)", "cue(312,1,26)", "cue(84,22,0)", "cue(190,22,0)"}},
    {1059, 45, {"cue(12,22,0)", "cue(6,34,35)", "cue(104,3,26)"}},
    {1060, 45, {"cue(6,83,35)", "cue(72,19,42)", "cue(34,6,26)", "cue(50,3,20)", "cue(144,0,20)", "cue(22,13,6)", "cue(44,12,12)"}},
    {1061, 45, {"cue(6,83,35)", "cue(10,18,26)", "cue(38,6,26)", "cue(78,4,20)", "cue(110,3,20)", "cue(90,21,0)", "cue(170,3,26)"}},
    {1062, 45, {"cue(4,79,35)", "cue(86,31,35)", "cue(16,3,20)", "cue(4,13,6)", "cue(8,13,12)", "cue(98,19,42)", "cue(126,3,26)"}},
    {1063, 45, {"cue(4,82,35)", "cue(4,19,0)", "cue(76,31,35)", "cue(14,0,26)"}},
    {1064, 45, {"cue(4,82,35)", "cue(108,32,35)", "cue(4,19,0)", "cue(4,18,26)", "cue(122,1,26)", "cue(150,0,20)"}},
    {1067, 45, {"cue(70,45,35)", "cue(70,23,0)"}},
    {1068, 45, {"cue(24,82,35)", "cue(28,2,26)", "cue(48,4,20)", "cue(220,16,26)", "cue(30,22,0)", "cue(264,7,0)", "cue(276,23,0)", "cue(384,22,0)", "cue(140,40,35)", "cue(180,44,35)", "cue(402,47,35)", "cue(372,15,6)", "cue(374,14,12)"}},
    {1069, 45, {"cue(4,82,35)", "cue(4,19,42)", "cue(24,9,0)", "cue(24,17,0)"}},
    {1070, 45, {"cue(4,71,35)", "cue(8,22,0)"}},
    {1071, 45, {"cue(4,22,35)", "cue(30,32,35)", "cue(48,1,20)", "cue(70,1,26)"}},
    {1072, 45, {"cue(4,22,35)", "cue(30,32,35)", "cue(48,1,26)", "cue(70,1,20)"}},
    {1074, 45, {"cue(4,82,35)", "cue(4,19,42)", "cue(24,7,0)", "cue(24,17,0)"}},
    {1075, 45, {"cue(4,71,35)", "cue(8,22,0)"}},
    {1076, 45, {"cue(16,90,35)", "cue(12,0,26)"}},
    {1077, 45, {"cue(4,83,35)", "cue(20,11,12)", "cue(58,20,0)"}},
    {1078, 45, {"cue(16,84,35)", "cue(10,9,0)", "cue(10,7,42)", "cue(12,17,0)"}},
    {1079, 45, {"cue(12,35,35)", "cue(36,34,35)", "cue(102,34,35)", "cue(164,34,35)"}},
    {1082, 45, {"cue(46,42,35)", "cue(4,22,0)"}},
    {1084, 45, {"cue(22,13,6)", "cue(26,13,12)", "cue(52,10,6)", "cue(56,14,12)", "cue(78,14,6)", "cue(74,10,12)", "cue(88,12,6)", "cue(92,12,12)", "cue(32,5,26)", "cue(28,0,20)"}},
    {1090, 45, {"cue(40,39,35)", "cue(32,13,6)", "cue(36,13,12)", "cue(74,13,6)", "cue(78,13,12)", "cue(124,11,6)", "cue(128,11,12)"}},
    {1095, 45, {"cue(4,79,35)", "cue(4,16,0)", "cue(10,18,0)", "cue(20,9,0)", "cue(4,42,35)"}},
    {1096, 45, {"cue(22,18,0)", "cue(72,18,0)", "cue(4,12,6)", "cue(8,12,12)", "cue(48,19,0)", "cue(4,40,35)", "cue(4,22,0)"}},
    {1097, 45, {"cue(34,22,6)", "cue(38,22,12)", "cue(98,4,34)", "cue(108,3,34)", "cue(4,42,35)", "cue(4,43,35)"}},
    {1098, 45, {"cue(4,22,6)", "cue(8,22,12)", "cue(108,3,34)", "cue(4,33,35)", "cue(70,32,35)"}},
    {1100, 45, {"cue(4,89,35)"}},
    {1101, 45, {"cue(20,32,35)", "cue(22,1,26)", "cue(72,1,20)", "cue(74,17,0)"}},
    {1102, 45, {"cue(24,32,35)", "cue(98,33,35)", "cue(22,1,26)", "cue(66,1,20)", "cue(72,22,0)"}},
    {1103, 45, {"cue(16,89,35)"}},
    {1104, 45, {"cue(24,32,35)", "cue(28,1,26)", "cue(110,21,0)", "cue(92,13,6)", "cue(96,13,12)", "cue(112,6,26)"}},
    {1105, 45, {"cue(64,91,35)", "cue(44,22,0)"}},
    {1106, 45, {"cue(4,40,35)", "cue(60,36,35)", "cue(64,21,34)", "cue(66,17,26)", "cue(68,6,26)", "cue(62,13,6)", "cue(66,13,12)"}},
    {1107, 45, {"cue(4,84,35)", "cue(16,7,34)", "cue(140,22,0)"}},
    {1108, 45, {"cue(12,36,35)", "cue(26,6,34)", "cue(22,17,26)", "cue(26,6,20)"}},
    {1109, 45, {"cue(4,36,35)", "cue(12,21,0)"}},
    {1110, 45, {"cue(4,22,0)", "cue(50,20,34)", "cue(68,33,35)", "cue(246,49,35)"}},
    {1111, 45, {"cue(36,32,35)", "cue(50,22,0)"}},
    {1112, 45, {"cue(40,32,35)", "cue(140,33,35)", "cue(180,39,35)", "cue(236,32,35)", "cue(178,21,34)", "cue(64,1,26)", "cue(150,1,20)", "cue(176,18,26)"}},
    {1113, 15, {"cue(4,32,35)", "cue(64,34,35)", "cue(100,33,35)", "cue(64,1,20)", "cue(136,1,20)"}},
    {1113, 20, {"cue(32,0,26)", "cue(186,0,26)", "cue(20,34,35)", "cue(32,36,35)", "cue(56,35,35)", "cue(44,21,35)", "cue(86,2,35)"}},
    {1114, 45, {"cue(112,86,35)", "cue(58,40,35)", "cue(20,1,26)", "cue(38,20,34)", "cue(88,21,35)", "cue(4,54,0)", "cue(116,55,0)", "cue(194,54,0)", "cue(194,55,0)"}},
    {1115, 45, {"cue(52,1,26)", "cue(4,32,35)", "cue(12,22,34)"}},
    {1117, 45, {"cue(4,84,35)", "cue(16,8,34)", "cue(146,22,0)"}},
    {1118, 45, {"cue(14,28,26)", "cue(20,28,20)", "cue(98,28,42)", "cue(68,27,12)", "cue(96,27,6)"}},
    {1119, 45, {"cue(22,27,6)", "cue(2,27,12)", "cue(32,28,26)", "cue(10,28,20)"}},
    {1120, 45, {"cue(10,32,35)", "cue(10,27,12)", "cue(56,27,6)", "cue(32,28,20)", "cue(42,28,26)", "cue(76,28,20)"}},
    {1121, 45, {"cue(10,32,35)", "cue(10,27,12)", "cue(56,27,6)", "cue(32,28,20)", "cue(42,28,26)", "cue(76,28,20)"}},
};

// The lists with a tail for the action pair (3, number): the tail's calls.
struct Guarded {
  // The number is used with action set 3. The tail follows the motion's whole base list and
  // replaces none of it.
  u32 motion, number;
  Log tail;
};
const Guarded GUARDED[] = {
    {1003, 11, {"cue(8,97,0)", "cue(102,95,0)", "cue(112,97,0)", "cue(235,95,0)"}},
    {1047, 14, {"cue(10,55,35)", "cue(6,57,35)"}},
    {1106, 9, {"cue(4,54,0)", "cue(64,55,0)"}},
    {1112, 10, {"cue(4,54,0)", "cue(116,54,0)", "cue(170,55,0)"}},
};

// Fixture that holds the fakes, the guest memory set up for one monster and the call log.
// GoogleTest builds a new one for each test, so in_area and log start afresh.
class Em15SoundCuesTest : public GuestTest {
 protected:
  // Registers the module and installs the fakes before a test can call the timeline, then gives
  // the monster its default area and kind.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    // The sound bank fake expects this address in a0, so the timeline has to fetch the manager
    // through the pointer.
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // The fake reads in_area when it is called, not when it is installed, so a test can change the
    // answer between two timeline calls.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A2), 2u);
      // The answer carries a1 back to the test: for area 12 it is 0x5000 + 12 = 0x500C, which
      // proves which area was asked for.
      reg(R_V0) = 0x5000 + reg(R_A1);
    });
    log_fn(gt::actor_motion_frame_sound::address, "cue", 3);
    log_fn(gt::actor_motion_frame_sound_d::address, "alt", 3);
    log_fn(gt::actor_motion_frame_sound_c::address, "window", 6);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
    // Any kind but 15 would do for the other tests; with 45, motion 1113 takes its seven-call
    // list.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 45);
  }
  // Prints the register as a signed number, so 0xFFFFFFFF would read as -1 and not 4294967295.
  static std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }
  // Installs a fake that checks a0, then logs its name and the next args registers. The lambda
  // copies name and args because it runs long after this method has returned. args must not exceed
  // six, the size of REGS.
  void log_fn(u32 address, const std::string& name, int args) {
    fake_fn(address, [this, name, args] {
      EXPECT_EQ(reg(R_A0), MONSTER) << name;
      // The argument registers that follow a0, in order: a "cue" with three arguments stops at a3,
      // while "window" with six goes on through t0 to t2.
      static constexpr int REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
      std::string s = name + "(";
      for (int i = 0; i < args; ++i) s += (i ? "," : "") + arg(reg(REGS[i]));
      log.push_back(s + ")");
      // A non-zero result, so the expected lists hold when the sound routines answer something
      // other than 0.
      reg(R_V0) = 0x77;
    });
  }
  // Plays one motion and returns a copy of its calls. Because it is a copy, two results can be
  // compared in one expression although the second call clears the log. The default action pair
  // (0, 0) is the one the EXPECTED rows were written for.
  Log timeline(u32 motion, u32 set = 0, u32 number = 0) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em15_sound_cue_timeline::address);
    return log;
  }
  // Answer of the area fake; its low byte must be 1 for the sound word to be refreshed.
  u32 in_area = 1;
  Log log;
};

// Walks the whole table on one monster. The kind is set for each row, since the byte would
// otherwise keep the value of the row before.
TEST_F(Em15SoundCuesTest, EveryMotionPlaysItsListInOrder) {
  for (const Expected& e : EXPECTED) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, e.kind);
    EXPECT_EQ(timeline(e.motion), e.calls) << e.motion;
    // The field still holds the previous row's motion before the call, so a match shows that the
    // id was copied even for motions that follow one another directly.
    EXPECT_EQ(psp_load_u16(MONSTER + EM15_MONSTER_CUE_MOTION), e.motion);
  }
}

// The ids 1000 and 1122 lie just outside the table's range of 1001 to 1121, 1002, 1036 and 1116
// are gaps inside it, and 0xFFFF is the largest 16-bit id.
TEST_F(Em15SoundCuesTest, IdsWithoutCuesStillCopyAndRefresh) {
  for (u32 motion : {1002u, 1116u, 1000u, 1122u, 1036u, 0xFFFFu}) {
    // Reset on each pass, so that 0x500C afterwards must come from this call and not from the one
    // before.
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 7);
    EXPECT_EQ(timeline(motion), Log{}) << motion;
    EXPECT_EQ(psp_load_u16(MONSTER + EM15_MONSTER_CUE_MOTION), motion);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5000u + 12u);
  }
}

// The area answer decides only about the sound word; the cue list plays in either case.
TEST_F(Em15SoundCuesTest, OutsideTheAreaKeepsTheSoundWord) {
  // Only the low byte of the answer counts.
  for (u32 answer : {0u, 0x100u, 2u}) {
    // 0x100 has a low byte of 0, and 2 is non-zero but not 1, so neither counts as a match.
    in_area = answer;
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 7);
    EXPECT_EQ(timeline(1034), Log{"cue(36,89,35)"});
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 7u) << answer;
  }
  // The low byte is now 1. The word still holds 7 from the last pass, so the new value shows a
  // refresh.
  in_area = 0x101;
  timeline(1034);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5000u + 12u);
}

// The copy already equals the motion before the call. The cues must still play, so they do not
// depend on the motion having changed.
TEST_F(Em15SoundCuesTest, UnchangedCopyIsLeftAlone) {
  psp_store_u16(MONSTER + EM15_MONSTER_CUE_MOTION, 1100);
  EXPECT_EQ(timeline(1100), Log{"cue(4,89,35)"});
  EXPECT_EQ(psp_load_u16(MONSTER + EM15_MONSTER_CUE_MOTION), 1100u);
}

// Each tail needs both halves of the pair: the next number with set 3, and sets 2 and 4 with the
// right number, give the base list alone.
TEST_F(Em15SoundCuesTest, ActionPairTails) {
  for (const Guarded& g : GUARDED) {
    Log head;
    // Looks up the base list by motion only. That works because each guarded motion has a single
    // row in EXPECTED; with two rows the last would win.
    for (const Expected& e : EXPECTED) {
      if (e.motion == g.motion) head = e.calls;
    }
    Log full = head;
    full.insert(full.end(), g.tail.begin(), g.tail.end());
    EXPECT_EQ(timeline(g.motion, 3, g.number), full) << g.motion;
    EXPECT_EQ(timeline(g.motion, 3, g.number + 1), head) << g.motion;
    EXPECT_EQ(timeline(g.motion, 2, g.number), head) << g.motion;
    EXPECT_EQ(timeline(g.motion, 4, g.number), head) << g.motion;
  }
  // Five base calls and four from the tail make nine; number 12 misses the tail and leaves five.
  EXPECT_EQ(timeline(1003, 3, 11).size(), 9u);
  EXPECT_EQ(timeline(1003, 3, 12).size(), 5u);
}

// Set 6 sends the second call to the "alt" routine with the same three values, whatever the
// number. The extra parentheses around each Log keep the commas in its braces from splitting the
// macro's arguments.
TEST_F(Em15SoundCuesTest, Motion1107PathBySet) {
  for (u32 number : {0u, 6u, 200u}) {
    EXPECT_EQ(timeline(1107, 6, number), (Log{"cue(4,84,35)", "alt(16,7,34)", "cue(140,22,0)"}));
  }
  // Sets 5 and 7 are the neighbours of 6. The number stays at 6 to show that a 6 there does not
  // switch the path.
  for (u32 set : {0u, 5u, 7u, 3u}) {
    EXPECT_EQ(timeline(1107, set, 6), (Log{"cue(4,84,35)", "cue(16,7,34)", "cue(140,22,0)"}));
  }
}

TEST_F(Em15SoundCuesTest, Motion1113ListByKind) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 15);
  EXPECT_EQ(timeline(1113).size(), 5u);
  // Covers both neighbours of 15 and both ends of the byte range.
  for (u32 kind : {0u, 14u, 16u, 45u, 0xFFu}) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(timeline(1113).size(), 7u) << kind;
    // log still holds the calls of the last timeline(), as it is cleared only at the start of the
    // next one.
    EXPECT_EQ(log.front(), "cue(32,0,26)");
  }
}

// Motions 1070 and 1075 share one list, as do 1120 and 1121. Equality alone would also pass for
// two empty lists, so the contents are checked as well.
TEST_F(Em15SoundCuesTest, SharedAndWindowLists) {
  EXPECT_EQ(timeline(1070), timeline(1075));
  EXPECT_EQ(timeline(1075), (Log{"cue(4,71,35)", "cue(8,22,0)"}));
  EXPECT_EQ(timeline(1120), timeline(1121));
  EXPECT_EQ(timeline(1121)[0], "cue(10,32,35)");
  EXPECT_EQ(timeline(1121)[1], "cue(10,27,12)");
  EXPECT_EQ(timeline(1054)[0], "window(78,320,91,35,8,0)");
  EXPECT_EQ(timeline(1010)[2], "cue(76,0,20)");
}

}  // namespace
