// The em20 sound-cue timeline: the dispatcher's sound word, its state byte, its copy of the motion
// code and its two ways out, and cue lists run through the overlay's table: plain lists in table
// order, the kind-dependent lists, the lists by the switch byte, the drawn sounds, and the last
// list, whose last cue returns into the shared end.
#include "game/em20/monster/em20_handler_fixture.h"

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

constexpr u32 SOUNDS = 0x08D40000;
constexpr u32 CUE = gt::actor_motion_frame_sound::address, ID_TEST = eb::actor_id666_matches_record::address,
              BANK = eb::sound_group_byte_get::address, PICK = eb::random_pick_two_weighted::address;
constexpr u32 DISPATCH = em::em20_sound_cue_dispatch::address;
constexpr u32 CODE = 1077;

Call cue(u32 f, u32 s, u32 j) { return {CUE, f, s, j}; }
Call pick(u32 a, u32 b) { return {PICK, a, 4, b}; }

class Em20SoundCuesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, CODE);
    psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, CODE);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0xAAAA5555);
    fake_fn(CUE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);   // inside the dispatcher's frame
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log.push_back(cue(reg(R_A1), reg(R_A2), reg(R_A3)));
    });
    fake_fn(ID_TEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({ID_TEST});
      reg(R_V0) = in_area;
    });
    fake_fn(BANK, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log.push_back({BANK, reg(R_A1), reg(R_A2)});
      reg(R_V0) = 0x77;
    });
    fake_fn(PICK, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T0), 4u);
      log.push_back({PICK, reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 100 + picks++;
    });
  }
  std::vector<Call> list(u32 entry) {
    psp_store_u32(EM20_SOUND_CUE_CASES + 4 * (CODE - 1001), entry);
    return dispatch();
  }
  std::vector<Call> dispatch() {
    log.clear();
    reg(R_A0) = MONSTER;
    call(DISPATCH);
    // Every pass starts with the id test (and the bank while it passes).
    EXPECT_GE(log.size(), in_area == 1 ? 2u : 1u);
    log.erase(log.begin(), log.begin() + (in_area == 1 ? 2 : 1));
    return log;
  }
  u32 in_area = 1, picks = 0;
};

TEST_F(Em20SoundCuesTest, SoundWordFollowsTheBankWhileTheIdTestPasses) {
  psp_store_u32(EM20_SOUND_CUE_CASES + 4 * (CODE - 1001), 0x09d2d718);
  log.clear();
  reg(R_A0) = MONSTER;
  call(DISPATCH);
  EXPECT_EQ(log, (std::vector<Call>{{ID_TEST}, {BANK, 0x1234, 2}, cue(36, 87, 35)}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 5);
  in_area = 0x100;   // only the low byte counts
  log.clear();
  reg(R_A0) = MONSTER;
  call(DISPATCH);
  EXPECT_EQ(log, (std::vector<Call>{{ID_TEST}, cue(36, 87, 35)}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 5u);
}

TEST_F(Em20SoundCuesTest, FirstPassStartsTheTimelinesWithoutCues) {
  psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 0);
  psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, 9);
  EXPECT_TRUE(list(0x09d2d718).empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), 9u);
  for (u32 s : {2u, 255u}) {   // sound cues still run in the states that switch frame events off
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, s);
    EXPECT_EQ(dispatch(), (std::vector<Call>{cue(36, 87, 35)})) << s;
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), CODE);
  }
}

TEST_F(Em20SoundCuesTest, MotionCodesOutsideTheTableHaveNoCues) {
  for (u32 i = 0; i < 111; ++i) psp_store_u32(EM20_SOUND_CUE_CASES + 4 * i, 0x09d2d718);
  psp_store_u32(EM20_SOUND_CUE_CASES, 0x09d2f01c);
  psp_store_u32(EM20_SOUND_CUE_CASES + 4 * 110, 0x09d2ea98);
  struct Case {
    u32 code;
    std::vector<Call> cues;
  };
  const Case CASES[] = {{1000, {}}, {1112, {}}, {0xFFFF, {}}, {0x8000, {}},
                        {1001, {cue(4, 22, 0)}}, {1111, {cue(4, 82, 35), cue(4, 19, 0)}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    EXPECT_EQ(dispatch(), c.cues);
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), c.code);
  }
}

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
  const std::vector<Call> last = list(0x09d2dacc);
  ASSERT_EQ(last.size(), 22u);
  EXPECT_EQ(last[16], cue(176, 26, 34));
  EXPECT_EQ(last[19], cue(176, 26, 34));
  EXPECT_EQ(last[21], cue(218, 27, 6));
}

TEST_F(Em20SoundCuesTest, KindListsOfTheLongLoop) {
  const std::vector<Call> three{cue(2, 85, 35), cue(182, 85, 35), cue(364, 85, 35)};
  for (u32 kind : {20u, 39u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(list(0x09d2d58c), three) << kind;
  }
  std::vector<Call> four = three;
  four.push_back(cue(126, 56, 35));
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
  const std::vector<Call> draws{pick(50, 51), cue(68, 100, 35), pick(52, 51), cue(182, 101, 35), pick(52, 50),
                                cue(136, 102, 35)};
  std::vector<Call> plain{cue(4, 22, 0), cue(32, 32, 35)};
  std::vector<Call> with_switch = plain;
  with_switch.insert(with_switch.end(), {cue(88, 56, 34), cue(146, 56, 34), cue(198, 56, 34)});
  plain.insert(plain.end(), draws.begin(), draws.end());
  with_switch.insert(with_switch.end(), draws.begin(), draws.end());
  const std::vector<Call> others{cue(252, 79, 35), cue(56, 18, 26), cue(88, 6, 26), cue(150, 40, 35),
                                 cue(238, 22, 0)};
  const std::vector<Case> cases = {{20, 0, plain}, {20, 2, plain}, {39, 1, with_switch}, {20, 1, with_switch},
                                   {21, 1, others}, {38, 0, others}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.switch_byte);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, c.switch_byte);
    picks = 0;
    EXPECT_EQ(list(0x09d2e264), c.cues);
  }
}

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

TEST_F(Em20SoundCuesTest, LastListReturnsIntoTheEnd) {
  EXPECT_EQ(list(0x09d2fdbc), (std::vector<Call>{cue(70, 93, 35), cue(128, 54, 35), cue(52, 4, 20), cue(246, 1, 26),
                                                  cue(64, 59, 44), cue(120, 59, 44), cue(174, 59, 44),
                                                  cue(238, 59, 44), cue(28, 23, 0)}));
}

}  // namespace
