// The motion cue timeline: the refresh of +1938 and the sound bank word, the lists by motion code
// with their cue kinds and order, the shared lists, and the variant lists' conditions.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <tuple>

#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;

// Each test plays a motion code through the cue timeline and compares the calls that reach the
// three cue runners, with their kind, arguments and order. The runners are fakes without a frame
// test, so one run records the whole list at once, whatever frames its cues name. The expected
// numbers mirror the cue table and have to change along with it. The monster's kind and action
// pair count only for codes that have variant lists.
constexpr u32 SOUNDS = 0x08C70000;
using CueCall = std::tuple<std::string, std::vector<u32>>;

class CueTimelineTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Checks the order too: the seen motion must already match the current one when this call is
    // made. The timeline refreshes the bank word only on an answer of exactly 1.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_SEEN_MOTION), psp_load_u16(MONSTER + GAME_ACTOR_MOTION_ID));
      guest_regs.r[R_V0] = here;
    });
    // 0x3C is an arbitrary answer, unlike the 7 a test stores beforehand, so a refreshed word can
    // be told from an untouched one.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUNDS);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      bank_area = guest_regs.r[R_A1];
      guest_regs.r[R_V0] = 0x3C;
    });
    fake_fn(em::em17_frame_joint_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      cues.push_back({"sound", {guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}});
    });
    // Just two arguments are recorded, since the timeline leaves a3 unset for a camera cue and it
    // would hold a leftover.
    fake_fn(em::em17_frame_camera_effect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      cues.push_back({"camera", {guest_regs.r[R_A1], guest_regs.r[R_A2]}});
    });
    // A held cue fills six registers, a1 to a3 and then t0 to t2, recorded in that order.
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      cues.push_back({"held", {guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0],
                               guest_regs.r[R_T1], guest_regs.r[R_T2]}});
    });
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x21);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 17);
  }
  // Sets the current motion only and leaves the seen one for the timeline to copy. Clearing first
  // means cues holds the last code's calls alone.
  void play(u16 code) {
    cues.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    run(em::em17_motion_cue_timeline::address);
  }
  static CueCall sound(u32 f, u32 s, u32 j) { return {"sound", {f, s, j}}; }
  std::vector<CueCall> cues;
  u32 here = 1, bank_area = 0;
};

TEST_F(CueTimelineTest, RefreshesTheMotionCodeAndTheBankWord) {
  // 1002 has a list of its own, so a lookup with the stale code would show its two sounds instead
  // of the one for 1034.
  psp_store_u16(MONSTER + EM17_MONSTER_SEEN_MOTION, 1002);
  psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 7);
  here = 0;
  play(1034);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_SEEN_MOTION), 1034u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 7u);  // not of the current area
  EXPECT_EQ(cues, (std::vector<CueCall>{sound(36, 87, 35)}));      // the cues run all the same
  here = 1;
  play(1034);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x3Cu);
  EXPECT_EQ(bank_area, 0x21u);
}

TEST_F(CueTimelineTest, CodesWithoutAListRunNothing) {
  // The codes include direct neighbours of listed ones, such as 1001 and 1003 around 1002. 0x8000
  // and 0xFFFF become negative keys after sign extension and match nothing. The seen motion is
  // still stored, because that happens before the lookup.
  for (u16 code : {u16{0}, u16{1000}, u16{1001}, u16{1003}, u16{1123}, u16{1400}, u16{0x8000}, u16{0xFFFF}}) {
    SCOPED_TRACE(code);
    play(code);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_SEEN_MOTION), code);
  }
}

TEST_F(CueTimelineTest, ListsRunInTheirOwnOrder) {
  play(1002);
  EXPECT_EQ(cues, (std::vector<CueCall>{sound(44, 1, 20), sound(116, 1, 26)}));
  play(1050);
  ASSERT_EQ(cues.size(), 11u);
  EXPECT_EQ(cues[0], sound(78, 41, 35));
  EXPECT_EQ(cues[1], sound(78, 24, 35));
  EXPECT_EQ(cues[10], sound(286, 19, 0));
  // The list runs in table order and is not sorted by the first argument: 16 comes before 10. The
  // repeated entry is played twice, not merged.
  play(1078);
  EXPECT_EQ(cues, (std::vector<CueCall>{sound(16, 84, 35), sound(10, 9, 0), sound(10, 9, 0), sound(28, 7, 42),
                                        sound(12, 17, 0)}));
  play(1035);
  EXPECT_EQ(cues.size(), 21u);
  EXPECT_EQ(cues.back(), sound(288, 34, 35));
  play(1122);
  EXPECT_EQ(cues, (std::vector<CueCall>{sound(2, 9, 0), sound(14, 7, 0), sound(130, 0, 26), sound(172, 0, 20)}));
  play(1047);
  EXPECT_EQ(cues[7], sound(187, 19, 12));
}

TEST_F(CueTimelineTest, CameraAndHeldCues) {
  play(1043);
  // The size is asserted first because the indexed reads below would run past a shorter list.
  ASSERT_EQ(cues.size(), 7u);
  EXPECT_EQ(cues[4], sound(72, 1, 20));
  EXPECT_EQ(cues[5], (CueCall{"camera", {44, 1}}));
  EXPECT_EQ(cues[6], (CueCall{"camera", {73, 1}}));
  play(1054);
  ASSERT_EQ(cues.size(), 12u);
  EXPECT_EQ(cues[0], (CueCall{"held", {132, 240, 81, 35, 8, 0}}));
  EXPECT_EQ(cues[9], sound(132, 39, 35));
}

TEST_F(CueTimelineTest, SharedLists) {
  for (const auto& [alias, own] : std::vector<std::pair<u16, u16>>{{1069, 1074}, {1070, 1075}}) {
    play(own);
    // A copy is needed, as the next play clears cues. The check for an empty list matters because
    // two codes without lists would also compare equal.
    const std::vector<CueCall> expected = cues;
    play(alias);
    EXPECT_EQ(cues, expected);
    EXPECT_FALSE(cues.empty());
  }
  play(1074);
  EXPECT_EQ(cues.size(), 16u);
  EXPECT_EQ(cues.back(), sound(494, 0, 20));
}

TEST_F(CueTimelineTest, VariantListsByActionAndKind) {
  struct Case { u16 code; u8 kind, group, number; size_t count; CueCall first, last; };
  // A code may own several lists, and the first whose condition holds is played. For 1110, kinds
  // 17 and 47 get 11 cues in groups 0 and 6 and 9 in group 3, while kind 22 gets 5 in either. For
  // 1117 the group and the number must both match: (3, 18) gives 11 cues, (4, 18) gives 15.
  // Several variants share a first or last cue, so the count is what separates them.
  const Case cases[] = {
      {1105, 17, 3, 13, 7, sound(62, 39, 35), sound(290, 0, 20)},
      {1105, 17, 3, 12, 10, sound(114, 81, 35), sound(290, 0, 20)},
      {1110, 17, 6, 0, 11, sound(110, 84, 35), sound(146, 29, 35)},
      {1110, 47, 0, 5, 11, sound(110, 84, 35), sound(146, 29, 35)},
      {1110, 17, 3, 0, 9, sound(130, 81, 35), sound(144, 24, 35)},
      {1110, 22, 6, 0, 5, sound(20, 6, 20), sound(64, 38, 35)},
      {1110, 22, 3, 0, 5, sound(20, 6, 20), sound(64, 38, 35)},
      {1111, 17, 3, 21, 11, sound(126, 86, 35), sound(220, 33, 20)},
      {1111, 17, 2, 21, 5, sound(126, 86, 35), sound(68, 2, 20)},
      {1113, 22, 3, 21, 7, sound(10, 28, 0), sound(152, 0, 26)},
      {1113, 22, 3, 20, 4, sound(72, 79, 35), sound(152, 0, 26)},
      {1114, 47, 3, 4, 7, sound(10, 32, 35), sound(88, 37, 6)},
      {1114, 22, 3, 4, 5, sound(10, 32, 35), sound(230, 0, 26)},
      {1114, 17, 3, 5, 5, sound(10, 32, 35), sound(230, 0, 26)},
      {1117, 17, 3, 18, 11, sound(4, 13, 6), sound(338, 0, 26)},
      {1117, 17, 4, 18, 15, sound(114, 81, 35), sound(338, 0, 26)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " kind " << int(c.kind) << " (" << int(c.group) << ", " << int(c.number) << ")");
    // Kind and action pair must be in place before play, since the list is chosen during the run.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    set_action(c.group, c.number);
    play(c.code);
    // Stops the case on a wrong count, as front and back on an empty vector are undefined.
    ASSERT_EQ(cues.size(), c.count);
    EXPECT_EQ(cues.front(), c.first);
    EXPECT_EQ(cues.back(), c.last);
  }
}

}  // namespace
