// The motion sounds: the dispatcher's copy of the motion code, the sound word and the choice of
// the timeline by the overlay's table; every timeline's cues in their order and its exit; the two
// held sounds; and the exit's two entries.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Nothing is stored at this address. It is a marker that SetUp puts in SOUND_MANAGER_PTR, so the
// fake getter can check that the dispatcher loaded the pointer and passed it in a0.
constexpr u32 SOUND_MANAGER = 0x08CB0000;

// Holds a1, a2 and a3 of one recorded call. The field names fit the cue calls. Entries in `held`
// reuse the struct for the same three registers of the span call, where {52, 200, 96} is simply
// a1, a2, a3.
struct Cue {
  u32 frame, sound, joint;
  // All three fields take part in the comparison, so comparing two vectors checks length, order
  // and every argument at once.
  bool operator==(const Cue&) const = default;
};
// Found by argument-dependent lookup when a failed EXPECT_EQ prints its vectors, so it has to stay
// in the same namespace as Cue.
std::ostream& operator<<(std::ostream& os, const Cue& c) { return os << "(" << c.frame << "," << c.sound << "," << c.joint << ")"; }

// Pairs a timeline's guest address, which goes into the overlay's table, with the full list of
// cues it must issue.
struct Timeline {
  u32 address;
  std::vector<Cue> cues;
};

// The cue lists of the timelines, (frame, sound id, joint) in list order.
const Timeline TIMELINES[] = {
    {em::em40_sound_timeline_09d2c510::address, {{52, 1, 20}, {116, 1, 26}}},
    {em::em40_sound_timeline_09d2c540::address, {{40, 6, 20}, {76, 6, 26}}},
    {em::em40_sound_timeline_09d2c570::address, {{25, 1, 20}, {56, 1, 26}}},
    {em::em40_sound_timeline_09d2c5a0::address, {{25, 1, 26}, {56, 1, 20}}},
    {em::em40_sound_timeline_09d2c5d0::address, {{6, 32, 35}, {14, 1, 26}, {38, 1, 20}}},
    {em::em40_sound_timeline_09d2c614::address, {{6, 32, 35}, {14, 1, 20}, {38, 1, 26}}},
    {em::em40_sound_timeline_09d2c658::address, {{6, 89, 35}, {6, 4, 26}, {76, 0, 20}, {28, 18, 20}}},
    {em::em40_sound_timeline_09d2c6b0::address, {{14, 11, 6}, {18, 11, 12}, {70, 11, 6}, {66, 11, 12}, {122, 11, 6}, {126, 11, 12}}},
    {em::em40_sound_timeline_09d2c730::address, {{6, 12, 6}, {4, 12, 12}, {64, 12, 6}, {60, 12, 12}, {4, 26, 34}, {6, 25, 12}, {10, 25, 6}, {36, 26, 34}, {38, 25, 12}, {40, 25, 6}, {70, 26, 34}, {72, 25, 12}, {76, 25, 6}}},
    {em::em40_sound_timeline_09d2c83c::address, {{14, 15, 6}, {18, 15, 12}, {44, 15, 6}, {40, 15, 12}, {66, 15, 6}, {70, 15, 12}}},
    {em::em40_sound_timeline_09d2c8bc::address, {{10, 26, 34}, {14, 25, 12}, {18, 25, 6}, {42, 25, 34}, {46, 25, 12}, {50, 25, 6}}},
    {em::em40_sound_timeline_09d2c93c::address, {{4, 12, 6}, {8, 12, 12}, {58, 11, 6}, {62, 11, 12}, {142, 11, 6}, {138, 11, 12}, {212, 11, 6}, {216, 11, 12}}},
    {em::em40_sound_timeline_09d2c9e4::address, {{10, 18, 26}, {28, 6, 20}, {62, 6, 26}, {4, 41, 35}, {46, 41, 35}, {82, 41, 35}}},
    {em::em40_sound_timeline_09d2ca64::address, {{26, 13, 6}, {30, 13, 12}, {82, 11, 6}, {86, 11, 12}, {136, 11, 6}, {140, 11, 12}, {182, 11, 6}, {186, 11, 12}, {42, 7, 26}}},
    {em::em40_sound_timeline_09d2cb20::address, {{2, 11, 6}, {6, 11, 12}, {4, 1, 20}, {12, 9, 26}, {98, 3, 20}}},
    {em::em40_sound_timeline_09d2cb8c::address, {{30, 19, 0}, {2, 32, 35}, {4, 14, 12}, {8, 14, 6}}},
    {em::em40_sound_timeline_09d2cbe4::address, {{2, 45, 35}, {182, 45, 35}, {364, 45, 35}}},
    {em::em40_sound_timeline_09d2cc28::address, {{4, 47, 35}, {70, 0, 26}, {142, 3, 20}, {4, 23, 0}, {4, 19, 0}}},
    {em::em40_sound_timeline_09d2cc94::address, {{4, 47, 35}, {70, 45, 35}, {126, 3, 26}, {182, 3, 20}, {56, 22, 0}}},
    {em::em40_sound_timeline_09d2cd00::address, {{36, 87, 35}}},
    {em::em40_sound_timeline_09d2cec8::address, {{36, 36, 35}, {70, 34, 35}, {20, 0, 26}, {40, 0, 20}, {60, 21, 34}, {60, 12, 12}, {12, 12, 6}, {166, 0, 26}}},
    {em::em40_sound_timeline_09d2cf70::address, {{30, 72, 35}, {12, 12, 26}, {28, 2, 26}, {46, 3, 20}, {72, 1, 26}}},
    {em::em40_sound_timeline_09d2cfdc::address, {{4, 87, 35}, {72, 22, 0}, {164, 9, 0}, {144, 3, 12}, {136, 14, 6}, {178, 4, 34}}},
    {em::em40_sound_timeline_09d2d05c::address, {{2, 87, 35}, {2, 23, 0}, {64, 3, 26}, {102, 16, 26}}},
    {em::em40_sound_timeline_09d2d0b4::address, {{150, 32, 35}, {2, 22, 0}, {22, 13, 6}, {26, 13, 12}, {140, 12, 6}, {144, 12, 12}, {34, 5, 26}, {34, 5, 20}, {134, 1, 26}, {166, 1, 20}, {194, 0, 26}}},
    {em::em40_sound_timeline_09d2d1b8::address, {{84, 79, 35}, {30, 1, 20}, {52, 1, 26}, {4, 22, 0}, {70, 13, 6}, {74, 13, 12}, {106, 20, 0}, {106, 19, 0}, {160, 15, 6}, {164, 15, 12}, {210, 12, 6}, {214, 12, 12}}},
    {em::em40_sound_timeline_09d2d2b0::address, {{8, 75, 35}, {14, 15, 12}, {30, 20, 42}, {42, 0, 20}, {72, 1, 26}}},
    {em::em40_sound_timeline_09d2d31c::address, {{28, 11, 6}, {32, 11, 12}, {6, 26, 34}, {10, 27, 12}, {14, 27, 6}, {38, 26, 34}, {42, 27, 12}, {50, 27, 6}}},
    {em::em40_sound_timeline_09d2d3c4::address, {{2, 18, 0}, {80, 24, 35}, {20, 54, 35}, {74, 41, 35}, {220, 32, 35}, {76, 13, 6}, {72, 13, 12}, {180, 19, 0}, {260, 3, 20}, {288, 3, 26}}},
    {em::em40_sound_timeline_09d2d494::address, {{2, 34, 35}, {34, 34, 35}, {64, 34, 35}, {114, 32, 35}, {16, 1, 20}}},
    {em::em40_sound_timeline_09d2d500::address, {{150, 94, 35}, {56, 18, 26}, {88, 6, 26}, {252, 39, 35}, {238, 22, 0}}},
    {em::em40_sound_timeline_09d2d56c::address, {{22, 40, 35}, {6, 20, 34}, {22, 0, 26}, {58, 15, 6}, {62, 15, 12}, {106, 11, 6}, {110, 11, 12}, {172, 11, 6}, {176, 11, 12}}},
};

class MotionSoundsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // Stands in for the cue player. It records the call first and then returns 0x5000 plus the
    // number recorded so far, so the first cue yields 0x5001, the second 0x5002, and a caller can
    // tell whose result is left in v0.
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_S0], ACTOR + 1936);  // the em40 block, as the dispatcher leaves it
      cues.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      guest_regs.r[R_V0] = 0x5000 + cues.size();
    });
    // Stands in for the held-sound call. The registers that are the same for both held sounds are
    // checked here, and the three that differ are recorded for the test to compare.
    fake_fn(em::em40_frame_sound_span::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_T0], 35u);
      EXPECT_EQ(guest_regs.r[R_T1], 3u);
      EXPECT_EQ(guest_regs.r[R_T2], 0u);
      EXPECT_TRUE(cues.empty());  // before the cues
      held.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    // Reads in_area at call time through `this`, so a test can change the answer between two plays
    // without installing the fake again.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = in_area;
    });
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // Returns 0x77, which differs from the 5 seeded below, so the sound word shows whether the
    // dispatcher stored this result or left the word alone.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUND_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], 0x1234u);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      guest_regs.r[R_V0] = 0x77;
    });
    // Must equal the value the getter fake expects in a1; change both together.
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x1234);
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 5);
  }
  // The dispatcher with layer 0 on `code`, whose table word leads to `timeline`.
  void play(u32 code, u32 timeline) {
    // Both lists start empty on each play. Besides keeping the results apart, this is needed by
    // the span fake, which expects no cue to have been recorded yet.
    cues.clear();
    held.clear();
    // The table has one 4-byte word for each code from 1001 to 1111: code 1001 uses offset 0, 1050
    // offset 196 and 1111 offset 440. For other codes nothing is written and `timeline` is
    // ignored, which keeps the store inside the table.
    if (code >= 1001 && code <= 1111) psp_store_u32(EM40_MOTION_SOUND_TABLE + 4 * (code - 1001), timeline);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    run(em::em40_motion_sounds::address);
  }
  std::vector<Cue> cues, held;
  // The whole v0 value of the area check, not a bool, so that bits above the low byte can be tried
  // too.
  u32 in_area = 1;
};

TEST_F(MotionSoundsTest, EveryTimelinePlaysItsCuesInOrder) {
  // Each timeline gets a new code, so the motion copy has to change on every pass. The 32
  // timelines use 1001 to 1032; the wrap after 1111 would matter only with more than 111 of them.
  u32 code = 1001;
  for (const Timeline& t : TIMELINES) {
    SCOPED_TRACE(t.address);
    play(code, t.address);
    EXPECT_EQ(cues, t.cues);
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_MOTION_COPY), code);
    EXPECT_EQ(reg(R_V0), 0x5000u + t.cues.size());  // the last cue's result is left in v0
    code = code == 1111 ? 1001 : code + 1;
  }
}

TEST_F(MotionSoundsTest, HeldSounds) {
  play(1050, em::em40_sound_timeline_09d2d0b4::address);
  EXPECT_EQ(held, (std::vector<Cue>{{52, 200, 96}}));
  // From here the same timeline is played under different actions, since its held sound depends on
  // the current action while its cues do not.
  set_action(2, 12);
  play(1050, em::em40_sound_timeline_09d2d56c::address);
  EXPECT_EQ(held, (std::vector<Cue>{{72, 178, 96}}));
  // The first pair shares only the 2 with (2, 12), the second only the 12, and the third neither.
  // All give 79 in a3 instead of 96, so both numbers must match.
  for (auto [g, n] : {std::pair{2u, 11u}, std::pair{3u, 12u}, std::pair{0u, 0u}}) {
    set_action(g, n);
    play(1050, em::em40_sound_timeline_09d2d56c::address);
    EXPECT_EQ(held, (std::vector<Cue>{{72, 178, 79}})) << g << "," << n;
    EXPECT_EQ(cues.size(), 9u);
  }
}

TEST_F(MotionSoundsTest, CodesOutsideTheTableRunNoTimeline) {
  // 1000 and 1112 lie just outside the two ends. 0x8000 + 1001 would land on the first entry if
  // the top bit were dropped, and 0xFFFF is -1 when read as a signed halfword.
  for (u32 code : {1000u, 1112u, 0x8000u + 1001u, 0u, 0xFFFFu}) {
    play(code, 0);
    EXPECT_EQ(cues, std::vector<Cue>{}) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_MOTION_COPY), code);  // still brought up to date
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  }
  // The last code in the table still selects a timeline, which fixes the upper bound as inclusive.
  play(1111, em::em40_sound_timeline_09d2c510::address);
  EXPECT_EQ(cues.size(), 2u);
}

TEST_F(MotionSoundsTest, SoundWordOnlyInTheCurrentArea) {
  // The low byte of 0x100 is 0, so this counts as a no although the full register is nonzero.
  in_area = 0x100;  // only the low byte counts
  play(1001, em::em40_sound_timeline_09d2c540::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 5u);
  EXPECT_EQ(cues.size(), 2u);  // the timeline still runs
  in_area = 1;
  play(1001, em::em40_sound_timeline_09d2c540::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 0x77u);
}

TEST_F(MotionSoundsTest, TheCopyIsKeptWhileTheCodeStays) {
  // Presetting the copy to the code about to be played gives the case where the dispatcher finds
  // no change. The cues must still be issued, so running the timeline does not depend on a new
  // motion code.
  psp_store_u16(ACTOR + EM40_MONSTER_MOTION_COPY, 1007);
  play(1007, em::em40_sound_timeline_09d2c570::address);
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_MOTION_COPY), 1007u);
  EXPECT_EQ(cues, (std::vector<Cue>{{25, 1, 20}, {56, 1, 26}}));
}

}  // namespace
