// The em33 sound timeline: the bank word, the motion copy, every motion's cues in order with
// their picks, and the motions without cues.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, SOUND_MANAGER = 0x08C40000;

// Each motion's calls when every pick answers 100 + its first sound: R a,b a pick, f/s/j a cue.
const struct {
  u32 motion;
  // The transcript is compared as one string, so the order, the number and the arguments of the
  // calls all have to match. In the row for 1069, "R86,87" is the pick between sounds 86 and 87,
  // the fake answers 186, and "4/186/23" is the cue that passes that answer on.
  const char* calls;
} MOTIONS[] = {
    {1045, "4/46/23 18/1/0 30/0/0 46/0/0 58/0/0"},
    {1044, "4/34/23 50/5/23 112/45/23 250/50/23 316/12/0 330/6/0 334/20/0 36/19/0 70/0/0 114/0/0 148/0/0 234/0/0"},
    {1043, "12/52/23 116/54/23 4/23/23 116/54/23 22/0/0 26/0/0 34/1/0 54/0/0 74/1/0 96/19/0 100/19/0 102/19/0 108/19/0 128/19/0 132/19/0 134/19/0 140/19/0"},
    {1041, "12/53/23 42/9/23 96/33/23 10/19/0 18/19/0 80/0/0 94/0/0 118/0/0"},
    {1040, "20/53/23 70/51/23 102/33/23 8/23/0 12/19/0 18/0/0 20/19/0 28/0/0 162/0/0 176/0/0"},
    {1069, "R86,87 4/186/23 10/0/0 20/0/0"},
    {1068, "4/85/23 138/85/23 88/19/0"},
    {1067, "4/89/23 184/89/23"},
    {1065, "4/74/23 14/0/0 38/0/0 66/0/0 124/20/0 98/1/0"},
    {1064, "14/1/0 50/1/0 24/0/0 44/0/0 58/0/0 76/0/0"},
    {1063, "4/6/0 44/20/0"},
    {1062, "4/75/23 4/1/0"},
    {1060, "4/75/23 20/0/0 28/0/0 34/0/0"},
    {1061, "4/75/23 20/0/0 28/0/0 34/0/0"},
    {1039, "2/81/23 4/23/0 90/2/0"},
    {1038, "12/0/0 46/0/0 64/1/0 4/17/23"},
    {1024, "12/73/23 54/0/0 58/0/0"},
    {1020, "12/19/0 14/19/0 24/19/0"},
    {1018, "24/1/0 26/19/0 44/19/0 46/19/0"},
    {1017, "14/2/23 24/1/0 46/0/0 48/0/0"},
    {1016, "4/7/23 62/8/23 76/9/23 148/10/23 18/0/0 24/0/0"},
    {1015, "12/0/0 16/0/0 22/19/0 30/1/0 56/19/0 58/19/0"},
    {1022, "12/0/0 16/0/0 22/19/0 30/1/0 56/19/0 58/19/0"},
    {1014, "12/19/0 16/19/0 46/0/0"},
    {1012, "12/1/0 32/19/0 36/19/0"},
    {1013, "12/1/0 32/19/0 36/19/0"},
    {1011, "16/19/0 26/19/0 12/19/0 20/19/0 46/19/0 50/19/0 52/19/0 58/19/0"},
    {1010, "6/19/0 14/19/0 18/19/0 26/19/0"},
    {1009, "10/0/0 28/0/0 58/0/0 64/0/0"},
    {1006, "22/14/23 58/14/23"},
    {1005, "R16,17 4/116/23 R17,18 84/117/23 R16,18 200/116/23"},
    {1004, "6/74/23 26/19/0 32/19/0 50/0/0"},
    {1003, "14/81/23"},
    {1002, "92/13/23 122/13/23 146/13/23 182/13/23 210/13/23 240/13/23 270/13/23"},
};

// The routines the cue code calls are replaced by fakes that check their arguments. The pick and
// cue fakes write to one shared log, so a pick made after the cue that needs it would also show up
// as a mismatch.
class Em33SoundCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // This area number comes back as the second argument that the sound_group_byte_get fake
    // expects.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 9);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = matches;
    });
    // The answer 0x44 differs from the 0x77 that the bank word test seeds, so a store can be told
    // from no store.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 9u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0x44;
    });
    // Adding 100 makes the pick's answer distinct from both candidates: for "R17,18" the cue must
    // carry 117, and a cue that ignored the answer would show 17 or 18.
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A2), 4u);
      EXPECT_EQ(reg(R_T0), 4u);
      note("R" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A3)));
      reg(R_V0) = 100 + reg(R_A1);
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // ra +12 of the 16-byte frame
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)));
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  void run(u32 motion) {
    log.clear();
    // The id is a halfword, so 0x8000 + 1045 = 33813 still fits and is stored unchanged.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    reg(R_A0) = MONSTER;
    call(em::em33_sound_cues::address);
    EXPECT_EQ(psp_load_u16(MONSTER + EM33_MONSTER_MOTION_SEEN), motion & 0xFFFF);
  }
  std::string log;
  u32 matches = 1;
};

TEST_F(Em33SoundCuesTest, EveryMotionsCuesInOrder) {
  for (const auto& m : MOTIONS) {
    run(m.motion);
    EXPECT_EQ(log, m.calls) << m.motion;
  }
  // The last id has the low 15 bits of 1045, which does have cues; it stays silent only if the
  // whole halfword is compared. run() still checks that the motion copy is made for these ids.
  for (u32 none : {1001u, 1000u, 1070u, 0x8000u + 1045u}) {
    run(none);
    EXPECT_EQ(log, "") << none;
  }
}

TEST_F(Em33SoundCuesTest, BankWordOnlyInTheShownArea) {
  const struct {
    // The answer is compared as a full word with 1: 2 is nonzero and 0x101 has a low byte of 1,
    // yet both must leave the word at 0x77.
    u32 matches, word;
  } cases[] = {{1, 0x44}, {0, 0x77}, {2, 0x77}, {0x101, 0x77}};
  for (const auto& c : cases) {
    // Seeded again for each case, because the first case leaves 0x44 behind.
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0x77);
    matches = c.matches;
    run(1003);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), c.word) << c.matches;
    EXPECT_EQ(log, "14/81/23");  // the cues run either way
  }
}

}  // namespace
