/*
 * Runs the cue timeline on a monster in guest memory, with its four callees faked, and compares
 * the cues it offers with the expected rows. A pass sets the monster's motion id, calls the
 * timeline once and leaves the offered cues in the call log. The stored event motion and the draw
 * counter persist between the passes of a test, so later expectations build on earlier ones.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 M = 0x08C00000, SOUND_MANAGER = 0x08D00000;
// The halfword in which the timeline keeps the motion whose rows it offers.
constexpr u32 SEEN = M + EM21_MONSTER_WORK + EM21_WORK_EVENT_MOTION;

// The cue is unsigned here, so a drawn -1 compares as 0xFFFFFFFF.
struct Cue {
  u32 frame, cue, joint;
  bool operator==(const Cue&) const = default;
};

class Em21SoundCuesTest : public GuestTest {
 protected:
  // in_area is the whole result register of the area check, which lets a test set bits above the
  // low byte.
  u32 in_area = 1, draw = 33, draws = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    fake_fn(ge::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      reg(R_V0) = in_area;
    });
    fake_fn(ge::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x4321u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0xBA4C;
    });
    fake_fn(ge::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 33u);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), 33u);
      EXPECT_EQ(reg(R_T0), 2u);
      ++draws;
      reg(R_V0) = draw;
    });
    // Logged, unlike the other three fakes, so that the log holds nothing but offered cues.
    fake_logged(gt::actor_motion_frame_sound::address, "actor_motion_frame_sound",
                [this] { EXPECT_EQ(reg(R_A0), M); });
    psp_store_u16(M + GAME_ACTOR_AREA, 0x4321);
  }
  // The cues offered since the last pass: frame, cue and joint (a1-a3) of each call.
  std::vector<Cue> cues() const {
    std::vector<Cue> out;
    for (const guest_call& c : call_log) out.push_back({c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
  void pass(u32 motion) {
    // Cleared first so that cues() reports this pass alone.
    call_log.clear();
    psp_store_u16(M + GAME_ACTOR_MOTION_ID, motion);
    reg(R_A0) = M;
    call(em::em21_sound_cue_timeline::address);
  }
};

TEST_F(Em21SoundCuesTest, OffersTheMotionsRowsInOrder) {
  pass(1139);
  EXPECT_EQ(cues(), (std::vector<Cue>{{88, 81, 35}, {116, 24, 35}, {4, 40, 35}, {4, 12, 6}, {8, 12, 12}, {56, 2, 20},
                                    {62, 4, 26}, {246, 3, 20}, {286, 3, 26}, {244, 12, 0}}));
  EXPECT_EQ(psp_load_u16(SEEN), 1139u);
  pass(1138);  // the first pass of a new motion already offers its rows
  EXPECT_EQ(cues(), (std::vector<Cue>{{26, 83, 35}, {120, 82, 35}}));
  EXPECT_EQ(psp_load_u16(SEEN), 1138u);
  pass(1034);
  EXPECT_EQ(cues(), (std::vector<Cue>{{36, 87, 35}}));
}

// Checks twenty listed motions and five without an entry: 1002 and 1125 are gaps, 1000 and 1140
// lie just outside the table's ends, and 0 is far below it.
TEST_F(Em21SoundCuesTest, EveryListedMotionHasItsRowCount) {
  const struct {
    u32 motion, rows;
  } CASES[] = {{1001, 3}, {1003, 2}, {1004, 5}, {1010, 4}, {1011, 6}, {1018, 9}, {1036, 8}, {1047, 9}, {1060, 10},
               {1061, 8}, {1062, 7}, {1069, 4}, {1074, 4}, {1076, 1}, {1096, 7}, {1106, 1}, {1107, 1}, {1123, 7},
               {1136, 9}, {1137, 2}, {1002, 0}, {1000, 0}, {1140, 0}, {1125, 0}, {0, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    pass(c.motion);
    EXPECT_EQ(cues().size(), c.rows);
  }
}

TEST_F(Em21SoundCuesTest, Motion1001DrawsTwoCuesEveryPass) {
  draw = 0xFFFFFFFF;
  pass(1001);
  EXPECT_EQ(draws, 2u);
  EXPECT_EQ(cues(), (std::vector<Cue>{{64, 32, 35}, {200, 0xFFFFFFFF, 35}, {410, 0xFFFFFFFF, 35}}));
  draw = 33;
  pass(1001);
  // Two draws per pass add up to 4, and motion 1003, with no drawn row, leaves the count there.
  EXPECT_EQ(draws, 4u);
  EXPECT_EQ(cues()[1], (Cue{200, 33, 35}));
  pass(1003);
  EXPECT_EQ(draws, 4u);
}

TEST_F(Em21SoundCuesTest, SoundBankOnlyInTheCurrentArea) {
  // Motion 1002 has no rows, yet the bank is refreshed: the two parts don't depend on each other.
  pass(1002);
  EXPECT_EQ(psp_load_u32(M + GAME_ACTOR_SOUND_WORD_B), 0xBA4Cu);
  psp_store_u32(M + GAME_ACTOR_SOUND_WORD_B, 7);
  in_area = 0x100;  // only the low byte counts
  pass(1003);
  EXPECT_EQ(psp_load_u32(M + GAME_ACTOR_SOUND_WORD_B), 7u);
  EXPECT_EQ(cues().size(), 2u);  // the cues are still offered
}

TEST_F(Em21SoundCuesTest, SeenMotionIsComparedSigned) {
  // Both halfwords hold the same bits, so the repeated store can't be seen in memory; the checks
  // show that the value stays 0xFFFF and that no rows match.
  psp_store_u16(SEEN, 0xFFFF);
  pass(0xFFFF);  // 65535 unsigned against -1 signed: they differ, the code is stored again
  EXPECT_EQ(psp_load_u16(SEEN), 0xFFFFu);
  EXPECT_TRUE(cues().empty());
}

}  // namespace
