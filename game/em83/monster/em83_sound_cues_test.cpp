// The em83 sound-cue timeline: the motion code copy, the sound word, the cue lists in call order,
// the layered row's route by the action group and the random row.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the timeline on guest memory with the functions it calls replaced by fakes that write to a
// shared log, so the tests can compare cues by argument and order. The fixture sets the sound
// manager pointer and puts the actor in area 12. A test then sets the action set or queues picks
// and passes a motion code to the helper, which returns that run's log. Values left in guest
// memory carry over between runs of one test.
constexpr u32 SOUND_MANAGER = 0x08E10000;

class Em83SoundCuesTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0x5000 + reg(R_A1);
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 33u);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), 33u);
      EXPECT_EQ(reg(R_T0), 2u);
      log.push_back("pick");
      reg(R_V0) = picks.empty() ? 33 : picks.front();
      if (!picks.empty()) picks.erase(picks.begin());
    });
    log_fn(gt::actor_motion_frame_sound::address, "cue", 3);
    log_fn(gt::actor_motion_frame_sound_d::address, "cue_d", 3);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  }
  Log timeline(u32 code) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    // Emptied before the run and left filled after it, so a test can still index log once the
    // returned copy has been compared.
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em83_sound_cue_timeline::address);
    return log;
  }
  u32 in_area = 1;
  std::vector<u32> picks;
};

TEST_F(Em83SoundCuesTest, CopyAndSoundWord) {
  psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 7);
  EXPECT_EQ(timeline(1002), Log{});
  EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), 1002u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5000u + 12u);
  // 0x100 is nonzero as a word but zero in its low byte, and the sound word keeps its 7. The
  // motion code is copied all the same.
  in_area = 0x100;
  psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 7);
  EXPECT_EQ(timeline(1160), Log{});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 7u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), 1160u);
}

TEST_F(Em83SoundCuesTest, RowsInCallOrder) {
  EXPECT_EQ(timeline(1148), (Log{"cue(24,1,26)", "cue(10,22,35)", "cue(4,33,35)", "cue(62,40,35)", "cue(64,6,26)",
                                 "cue(62,13,35)", "cue(144,7,0)", "cue(122,8,0)", "cue(120,9,0)"}));
  EXPECT_EQ(timeline(1003), (Log{"cue(52,1,20)", "cue(116,1,26)"}));
  EXPECT_EQ(timeline(1034), Log{"cue(36,87,35)"});
  EXPECT_EQ(timeline(1047).size(), 9u);
  EXPECT_EQ(log[7], "cue(187,19,12)");
  EXPECT_EQ(timeline(1143).size(), 11u);
  EXPECT_EQ(timeline(1120), (Log{"cue(8,51,0)", "cue(4,22,35)", "cue(30,18,20)", "cue(30,21,0)", "cue(30,20,0)"}));
}

TEST_F(Em83SoundCuesTest, LayeredRowRouteByGroup) {
  const Log plain{"cue(4,36,35)", "cue(4,22,0)", "cue(32,21,20)", "cue(36,21,26)", "cue(70,23,42)"};
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 2);
  EXPECT_EQ(timeline(1103), plain);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 6);
  EXPECT_EQ(timeline(1103), (Log{"cue_d(4,36,35)", "cue_d(4,22,0)", "cue_d(32,21,20)", "cue_d(36,21,26)", "cue_d(70,23,42)"}));
  EXPECT_EQ(timeline(1104), (Log{"cue(20,86,35)", "cue(4,21,35)", "cue(34,48,42)"}));  // only 1103 switches
}

TEST_F(Em83SoundCuesTest, RandomRow) {
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 0);
  // The pick becomes the cue's second argument: 33 goes with cue 200, and the all-ones word goes
  // with cue 410 and is logged as -1. A fresh pick is drawn before each of these two cues.
  picks = {33, 0xFFFFFFFFu};
  EXPECT_EQ(timeline(1001), (Log{"cue(64,32,35)", "pick", "cue(200,33,35)", "pick", "cue(410,-1,35)"}));
  // In set 6 the same code gives no cue and draws no pick either.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 6);
  EXPECT_EQ(timeline(1001), Log{});
}

TEST_F(Em83SoundCuesTest, TheKeyIsTheKeptCode) {
  // A code with its high bit set never equals the sign-extended copy: copied on every run.
  psp_store_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION, 0x8001);
  EXPECT_EQ(timeline(0x8001), Log{});
  EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), 0x8001u);
  // The kept code already equals the new one here, and the cue still plays: a match does not
  // silence the row.
  psp_store_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION, 1034);
  EXPECT_EQ(timeline(1034), Log{"cue(36,87,35)"});
}

}  // namespace
