// The em14 motion sound cues: the sound-bank refresh, the motion latch, the guarded lists and the
// rows each motion runs, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

constexpr u32 MONSTER = 0x08C00000, SOUNDS = 0x08C40000;

// Runs the cue routine against four fakes. The two sound fakes turn their argument registers into
// strings, so a test compares the log with the expected calls, order included.
class Em14MotionSoundCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0xAAAA);
    // Reads `matches` at call time, so a test can change the answer between runs.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = matches;
    });
    // The returned 0x5151 differs from the 0xAAAA stored above, which makes a refresh of the sound
    // word visible.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0x5151;
    });
    // A single row is logged as a1/a2/a3, such as "4/87/35".
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)));
    });
    // A range row is logged as a1..a2/a3/t0 (t1), such as "100..320/91/35 (10)"; t2 has to be
    // zero.
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T2), 0u);
      log.push_back(std::to_string(reg(R_A1)) + ".." + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)) +
                    "/" + std::to_string(reg(R_T0)) + " (" + std::to_string(reg(R_T1)) + ")");
    });
  }
  // Clears only the log: the motion code and the sound word in guest memory carry over from one
  // run to the next within a test.
  Log run(u32 motion, u32 state = 0) {
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, state);
    reg(R_A0) = MONSTER;
    call(em::em14_motion_sound_cues::address);
    return log;
  }
  Log log;
  u32 matches = 0x301;  // only the low byte counts
};

TEST_F(Em14MotionSoundCuesTest, RunsTheMotionsRowsInTableOrder) {
  const struct {
    u32 motion;
    Log rows;
  } cases[] = {
      {1032, {"4/87/35", "108/31/35", "70/0/26", "142/3/20", "4/23/0", "4/19/0"}},
      {1031, {"2/85/35", "182/85/35", "364/85/35"}},
      {1070, {"8/22/0", "50/31/35"}},
      {1075, {"8/22/0", "50/31/35"}},
      {1034, {"36/87/35"}},
      {1003, {"52/1/20", "116/1/26"}},
      {1116, {"4/93/35", "20/15/12", "30/59/42", "48/0/26", "76/1/20"}},
      {1111, {"100..320/91/35 (10)", "14/2/20", "318/4/20", "368/1/26", "4/22/35", "4/31/35", "304/22/0"}},
      {1065, {"4..244/84/35 (3)", "168/42/35", "252/32/35", "304/39/35", "62/4/44", "18/18/20", "44/6/26",
              "58/16/26", "210/3/26", "322/3/26", "62/9/0", "74/7/0", "100/18/0", "162/18/0", "14/12/6",
              "18/12/12", "286/13/6", "290/13/12"}},
      {1004, {}},
      {1112, {}},
      {0, {}},
      {1002, {}},
      {1117, {}},
  };
  // Motions with no rows go through the same checks, so the latch and the bank refresh must happen
  // even when nothing matches.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    EXPECT_EQ(run(c.motion), c.rows);
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_MOTION_CODE), c.motion);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5151u);
  }
  EXPECT_EQ(run(1068).at(9), "140..380/44/35 (3)");
  EXPECT_EQ(run(1068).size(), 13u);
}

TEST_F(Em14MotionSoundCuesTest, GuardedListsRestInState4) {
  // States 3 and 5 sit on either side of 4, which pins the guard to equality rather than a
  // threshold.
  for (u32 motion : {1003u, 1005u, 1006u, 1017u}) {
    SCOPED_TRACE(motion);
    EXPECT_EQ(run(motion, 4), Log{});
    EXPECT_FALSE(run(motion, 3).empty());
    EXPECT_FALSE(run(motion, 5).empty());
  }
  EXPECT_EQ(run(1017, 0).size(), 10u);
  EXPECT_EQ(run(1018, 4).size(), 11u);  // not guarded
}

TEST_F(Em14MotionSoundCuesTest, BankWordKeptWhenTheIdTestFails) {
  // The low byte of 0x100 is 0, so the id test counts as failed although the register is nonzero.
  // The rows still run.
  matches = 0x100;
  EXPECT_EQ(run(1034), Log{"36/87/35"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0xAAAAu);
  // 2 is nonzero yet also keeps the old word, while 0x301, with low byte 1, refreshes it: the byte
  // must equal 1.
  matches = 2;
  run(1034);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0xAAAAu);
}

// 0x8000 + 1034 is 33802, or -31734 as a signed halfword, so it must not be taken for 1034.
TEST_F(Em14MotionSoundCuesTest, HighMotionIdsReadBackNegativeAndMatchNothing) {
  psp_store_u16(MONSTER + EM14_MONSTER_MOTION_CODE, 1034);
  EXPECT_EQ(run(0x8000 + 1034), Log{});
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_MOTION_CODE), 0x8000u + 1034);
  // A change of motion takes effect in the same call.
  EXPECT_EQ(run(1034), Log{"36/87/35"});
  // The same motion a second time runs its rows again; the latch does not suppress repeats.
  EXPECT_EQ(run(1034), Log{"36/87/35"});
}

}  // namespace
