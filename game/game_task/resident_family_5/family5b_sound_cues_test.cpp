// The Family5ActorB sound method: the sound bank refresh, the motion code copy, every motion's
// cues and draws in call order, motion 1062's action gate and motion 1071's extra value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// Two made-up guest addresses. They differ so that the fakes can tell whether a0 held the actor or
// the sound manager.
constexpr u32 ACTOR = 0x08C00000, SOUND_MANAGER = 0x08E10000;

// Each motion's calls with the action number 9; a draw answers its first sound.
struct Expected {
  // The log texts hold the arguments after a0. A cue reads frame, sound, joint; an extended cue
  // adds the extra value; a pick reads first sound, its weight, second sound, its weight.
  u32 motion;
  Log calls;
};
// The calls are written out in full and not built from the method's own tables, so a wrong start
// index or count there shows up as a missing or foreign call. Each pick is followed at once by the
// cue that uses its answer: in motion 1065, "pick(25,2,25,2)" comes right before "cue(100,25,0)".
const Expected EXPECTED[] = {
    {1073, {"cue(10,30,0)", "cue(14,1,0)", "cue(30,2,0)", "cue(42,1,0)"}},
    {1072, {"cue(2,47,0)", "cue(22,1,0)", "cue(34,2,0)", "cue(44,1,0)", "cue(84,2,0)", "cue(92,1,0)", "cue(116,2,0)", "cue(180,17,0)", "cue(196,16,0)", "cue(230,1,0)", "cue(86,26,0)", "cue(118,26,0)", "cue(172,25,0)"}},
    {1071, {"cue_ex(18,41,0,7)", "cue_ex(50,55,0,7)", "cue_ex(59,55,0,7)", "cue_ex(77,55,0,7)", "cue_ex(95,55,0,7)", "cue_ex(113,55,0,7)", "cue_ex(131,55,0,7)", "cue_ex(149,55,0,7)", "cue_ex(158,55,0,7)", "cue_ex(167,55,0,7)", "cue_ex(185,55,0,7)", "cue_ex(194,55,0,7)", "cue_ex(212,55,0,7)", "cue_ex(230,55,0,7)", "cue_ex(239,55,0,7)", "cue_ex(257,55,0,7)", "cue_ex(266,55,0,7)", "cue_ex(284,55,0,7)"}},
    {1070, {"cue(2,16,0)", "cue(14,47,0)", "cue(24,10,0)"}},
    {1069, {"cue(4,46,0)"}},
    {1068, {"cue(10,0,0)", "cue(28,0,0)", "cue(42,0,0)", "cue(62,0,0)", "cue(74,0,0)", "cue(92,0,0)", "cue(104,0,0)", "cue(118,0,0)", "cue(128,0,0)", "cue(140,0,0)", "cue(150,0,0)", "cue(162,0,0)", "cue(174,0,0)", "cue(192,3,0)", "cue(200,43,0)", "cue(214,12,0)", "cue(222,44,0)"}},
    {1067, {"cue(12,29,0)", "cue(120,29,0)", "cue(202,16,0)", "cue(230,17,0)"}},
    {1066, {"cue(6,26,0)", "cue(12,19,0)", "cue(46,17,0)"}},
    {1065, {"cue(4,25,0)", "pick(25,2,25,2)", "cue(100,25,0)"}},
    {1064, {"cue(26,19,0)", "cue(36,4,0)", "cue(150,36,0)", "cue(80,1,0)", "cue(96,2,0)", "cue(118,1,0)", "cue(144,2,0)"}},
    {1063, {"cue(2,4,0)", "cue(30,23,0)", "cue(38,3,0)", "cue(50,18,0)"}},
    {1062, {"cue(8,56,0)", "pick(57,2,57,2)", "cue(72,57,0)"}},
    {1061, {"cue(2,47,0)", "cue(18,16,0)", "cue(56,4,0)", "cue(88,16,0)", "cue(116,10,0)"}},
    {1060, {"cue(8,27,0)", "cue(22,1,0)", "cue(34,2,0)", "cue(70,36,0)"}},
    {1031, {"cue(6,1,0)", "cue(24,2,0)", "cue(40,1,0)", "cue(58,2,0)", "cue(70,1,0)", "cue(88,2,0)", "cue(100,1,0)", "cue(114,2,0)", "cue(126,1,0)", "pick(48,3,48,2)", "cue(32,48,0)", "pick(26,1,26,2)", "cue(86,26,0)"}},
    {1029, {"cue(2,8,0)", "cue(4,18,0)", "cue(56,23,0)", "cue(98,24,0)", "cue(100,7,0)"}},
    {1028, {"cue(2,42,0)", "cue(4,6,0)"}},
    {1027, {"cue(2,40,0)", "cue(8,5,0)"}},
    {1026, {"cue(44,14,0)", "cue(44,39,0)", "cue(86,50,0)", "cue(90,13,0)", "cue(112,18,0)"}},
    {1025, {"cue(6,23,0)", "cue(16,15,0)", "cue(38,15,0)", "cue(66,15,0)", "cue(94,15,0)", "cue(122,15,0)"}},
    {1024, {"cue(2,27,0)", "cue(6,9,0)", "cue(30,10,0)", "cue(110,17,0)"}},
    {1023, {"cue(10,41,0)", "pick(45,3,49,2)", "cue(58,45,0)", "cue(24,5,0)", "cue(44,6,0)"}},
    {1021, {"cue(8,40,0)", "cue(20,1,0)", "cue(24,5,0)", "cue(86,2,0)"}},
    {1014, {"cue(4,11,0)", "cue(32,30,0)", "cue(36,7,0)", "cue(68,18,0)"}},
    {1013, {"cue(12,1,0)", "cue(26,2,0)", "cue(42,1,0)", "cue(56,2,0)", "cue(68,1,0)", "cue(82,2,0)", "cue(94,1,0)", "cue(106,2,0)", "cue(114,1,0)", "cue(126,2,0)", "cue(18,5,0)", "cue(50,6,0)", "cue(82,5,0)", "cue(114,6,0)", "pick(45,2,45,1)", "cue(8,45,0)", "pick(45,1,45,2)", "cue(68,45,0)", "pick(45,1,45,1)", "cue(130,45,0)"}},
    {1012, {"cue(10,1,0)", "cue(30,2,0)"}},
    {1011, {"cue(46,34,0)", "cue(68,35,0)", "cue(14,2,0)", "cue(20,1,0)"}},
    {1010, {"cue(4,31,0)", "cue(40,32,0)", "cue(78,33,0)", "cue(12,2,0)", "cue(20,1,0)"}},
    {1009, {"cue(14,20,0)", "cue(50,21,0)", "cue(88,22,0)", "cue(20,2,0)", "cue(160,1,0)"}},
    {1008, {"cue(8,3,0)", "cue(12,38,0)", "cue(26,1,0)", "cue(30,2,0)", "cue(46,1,0)", "cue(62,2,0)"}},
    {1007, {"cue(8,3,0)", "cue(16,38,0)", "cue(26,1,0)", "cue(30,2,0)", "cue(46,1,0)", "cue(62,2,0)"}},
    {1006, {"cue(8,0,0)", "cue(28,0,0)"}},
    {1005, {"cue(10,1,0)", "cue(36,2,0)", "cue(58,1,0)", "cue(83,2,0)", "pick(28,2,28,2)", "cue(16,28,0)", "pick(36,1,36,0)", "cue(60,36,0)"}},
    {1004, {"cue(8,1,0)", "cue(24,2,0)", "cue(40,1,0)", "cue(56,2,0)", "cue(70,1,0)", "cue(88,2,0)", "cue(100,1,0)", "cue(114,2,0)", "pick(26,3,26,2)", "cue(46,26,0)", "pick(39,3,39,2)", "cue(88,39,0)"}},
    {1003, {"pick(28,3,28,2)", "cue(8,28,0)", "pick(36,2,36,2)", "cue(64,36,0)", "pick(28,2,28,0)", "cue(122,28,0)", "pick(36,1,36,1)", "cue(152,36,0)"}},
    {1002, {"cue(16,3,0)", "cue(22,29,0)", "cue(40,18,0)"}},
    {1001, {"pick(36,1,36,1)", "cue(12,36,0)"}},
};

// Every callee is a fake. The three that matter for the order are logged, while the area check and
// the bank select only test their arguments and answer, so they do not appear in the expected
// lists.
class Family5bSoundCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // The answer comes from in_area, which starts at 1, so the bank is refreshed unless a test
    // changes it.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    // The answer contains a1, so the word stored in the actor also proves which area was passed:
    // area 12 gives 0x500C.
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = 0x5000 + reg(R_A1);
    });
    // A draw of 0 stands for "answer the first sound", which is what the expected lists assume.
    // Any other value is returned as it is, so a test cannot force sound 0 through this field.
    fake_logged(eb::random_pick_two_weighted::address, "pick", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      reg(R_V0) = draw == 0 ? reg(R_A1) : draw;
    });
    fake_logged(gt::actor_motion_frame_sound::address, "cue", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    fake_logged(gt::actor_motion_frame_sound_ex::address, "cue_ex", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 12);
    // Action number 9 opens motion 1062's gate, so the full table can be run without treating that
    // motion apart.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 9);
  }
  // Going through a signed type makes a register of all ones print as -1.
  static std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }
  // The calls of one run as name(a1,a2,a3) for a cue, name(a1,a2,a3,t0) for a pick or an
  // extended cue, the values signed.
  Log timeline(u32 motion) {
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion);
    // The log is emptied before each run, since the tests call this helper many times on the same
    // fixture.
    call_log.clear();
    reg(R_A0) = ACTOR;
    call(gt::family5b_sound_cue_timeline::address);
    Log out;
    for (const guest_call& c : call_log) {
      // Argument 0 is left out because the fakes check it themselves.
      std::string e = c.name + "(" + arg(c.arg(1)) + "," + arg(c.arg(2)) + "," + arg(c.arg(3));
      // A plain cue is given no fifth argument, so whatever t0 holds at that moment is left over
      // and would make the text unstable.
      if (c.name != "cue") e += "," + arg(c.arg(4));
      out.push_back(e + ")");
    }
    return out;
  }
  u32 in_area = 1, draw = 0;
};

TEST_F(Family5bSoundCuesTest, EveryMotionPlaysItsListInOrder) {
  // All motions run on the same actor, so each one also has to replace the code copied by the run
  // before it.
  for (const Expected& e : EXPECTED) {
    EXPECT_EQ(timeline(e.motion), e.calls) << e.motion;
    EXPECT_EQ(psp_load_u16(ACTOR + FAMILY5_ACTOR_B_CUE_MOTION), e.motion);
  }
}

TEST_F(Family5bSoundCuesTest, UnlistedCodesStillCopyAndRefresh) {
  // The codes cover both ends of the list, gaps inside it, and values with the top bit set, which
  // the method sign-extends before its lookup.
  for (u32 motion : {1000u, 1015u, 1030u, 1059u, 1074u, 0x8000u, 0xFFFFu}) {
    // The 7 is put back in each round, so finding 0x5000 + 12 afterwards proves a refresh in that
    // very round.
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 7);
    EXPECT_EQ(timeline(motion), Log{}) << motion;
    // The halfword is compared unsigned here. For 0x8000 the copy must hold 0x8000 again, whatever
    // extension the method used in between.
    EXPECT_EQ(psp_load_u16(ACTOR + FAMILY5_ACTOR_B_CUE_MOTION), motion);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 0x5000u + 12u);
  }
}

TEST_F(Family5bSoundCuesTest, OutsideTheAreaKeepsTheBankButPlays) {
  // The answers 2 and 0x101 show that the whole register is compared with 1: neither a non-zero
  // value nor a low byte of 1 is enough.
  for (u32 answer : {0u, 2u, 0x101u}) {
    in_area = answer;
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 7);
    EXPECT_EQ(timeline(1069), Log{"cue(4,46,0)"});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 7u) << answer;
  }
}

TEST_F(Family5bSoundCuesTest, Motion1062OnlyInActionNine) {
  // 0x89 has the same low four bits as 9, so it shows that the whole byte is compared. The empty
  // log also means that no draw was made.
  for (u32 number : {0u, 8u, 10u, 0x89u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    EXPECT_EQ(timeline(1062), Log{}) << number;
  }
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 9);
  EXPECT_EQ(timeline(1062), (Log{"cue(8,56,0)", "pick(57,2,57,2)", "cue(72,57,0)"}));
  // The gate is motion 1062's alone.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 0);
  EXPECT_EQ(timeline(1069), Log{"cue(4,46,0)"});
}

TEST_F(Family5bSoundCuesTest, DrawnSoundIsPlayedAsDrawn) {
  // The draw's answer must reach the cue unchanged, even where it is no valid sound number.
  draw = 0xFFFFFFFF;  // no sound: the cue is still made with -1
  EXPECT_EQ(timeline(1001), (Log{"pick(36,1,36,1)", "cue(12,-1,0)"}));
  draw = 77;
  // Motion 1005 makes four plain cues first, at places 0 to 3. The pick is at 4, so place 5 is the
  // cue made from it, now with 77 where the table has 28.
  EXPECT_EQ(timeline(1005)[5], "cue(16,77,0)");
}

}  // namespace
