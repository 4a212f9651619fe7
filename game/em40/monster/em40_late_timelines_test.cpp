// The em40 sound-cue timelines from 0x09D2D690 on: each entry runs its cues in table order and
// leaves through the exit; the registered returns inside them resume with the rest.
#include <tuple>

#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;

using Cue = std::tuple<u32, u32, u32>;  // frame, sound, joint

class LateTimelinesTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      cues.emplace_back(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]);
    });
    // The exit: ra, s1 and s0 from the dispatcher's frame, which is released.
    fake_fn(em::em40_epilogue_ra_s0s1::address, [this] {
      const u32 sp = guest_regs.r[R_SP];
      guest_regs.r[R_RA] = psp_load_u32(sp + 12);
      guest_regs.r[R_S1] = psp_load_u32(sp + 8);
      guest_regs.r[R_S0] = psp_load_u32(sp + 4);
      guest_regs.r[R_SP] = sp + 16;
      ++exits;
    });
    // The dispatcher stands for the routine that jumps into a timeline: its 16-byte frame (s0 +4,
    // s1 +8, ra +12), s1 = the actor, then on at the entry.
    fake_fn(em::em40_motion_sounds::address, [this] {
      const u32 sp = guest_regs.r[R_SP] - 16;
      psp_store_u32(sp + 12, guest_regs.r[R_RA]);
      psp_store_u32(sp + 8, guest_regs.r[R_S1]);
      psp_store_u32(sp + 4, guest_regs.r[R_S0]);
      guest_regs.r[R_SP] = sp;
      guest_regs.r[R_S1] = ACTOR;
      guest_regs.r[R_S0] = ACTOR + 1936;
      guest_regs.r[R_RA] = entry;
    });
  }
  // The timeline at ENTRY, entered by the dispatcher's jump.
  std::vector<Cue> run_at(u32 at) {
    cues.clear();
    exits = 0;
    entry = at;
    reg(R_A0) = ACTOR;
    call(em::em40_motion_sounds::address);
    EXPECT_EQ(exits, 1u);
    return cues;
  }
  std::vector<Cue> cues;
  u32 exits = 0, entry = 0;
};

TEST_F(LateTimelinesTest, TimelinesRunTheirCuesInTableOrder) {
  EXPECT_EQ(run_at(em::em40_sound_timeline_09d2d690::address),
            (std::vector<Cue>{{124, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26},
                              {4, 20, 35}, {20, 54, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}}));
  EXPECT_EQ(run_at(0x09d2d788), (std::vector<Cue>{{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}}));
  EXPECT_EQ(run_at(0x09d2dc64), (std::vector<Cue>{{4, 82, 35}, {4, 19, 0}}));
  EXPECT_EQ(run_at(0x09d2df88), (std::vector<Cue>{{16, 95, 35}}));
  EXPECT_EQ(run_at(0x09d2e1d4), (std::vector<Cue>{{4, 22, 0}}));
  EXPECT_EQ(run_at(0x09d2ea34), (std::vector<Cue>{{4, 94, 35}, {78, 50, 35}, {104, 51, 35}, {28, 2, 20}, {52, 6, 26},
                                                  {76, 6, 20}, {100, 6, 26}, {36, 13, 6}, {40, 13, 12}}));
  EXPECT_EQ(run_at(0x09d2eccc), (std::vector<Cue>{{0, 22, 0}, {14, 18, 26}, {18, 44, 35}, {412, 32, 35}, {200, 55, 35},
                                                  {304, 22, 34}}));
}

TEST_F(LateTimelinesTest, EveryEntryRunsItsWholeListAndLeavesOnce) {
  // Entries and cue counts by the layout: each timeline's exit block lies 20 bytes per cue behind
  // its entry and the next timeline 8 bytes behind that.
  const u32 entries[] = {0x09d2d788, 0x09d2d7f4, 0x09d2d838, 0x09d2d908, 0x09d2d99c, 0x09d2da30, 0x09d2da88,
                         0x09d2dae0, 0x09d2dc64, 0x09d2dc94, 0x09d2dcc4, 0x09d2ddf8, 0x09d2de50, 0x09d2de80,
                         0x09d2ded8, 0x09d2df30, 0x09d2df88, 0x09d2dfa4, 0x09d2e024, 0x09d2e07c, 0x09d2e0d4,
                         0x09d2e154, 0x09d2e1d4, 0x09d2e1f0, 0x09d2e2fc, 0x09d2e3cc, 0x09d2e438, 0x09d2e4b8,
                         0x09d2e5d8, 0x09d2e644, 0x09d2e6d8, 0x09d2e758, 0x09d2e7c4, 0x09d2e8f8, 0x09d2e98c,
                         0x09d2ea34, 0x09d2eaf0, 0x09d2ebe8, 0x09d2eccc, 0x09d2ed4c, 0x09d2edb8};
  for (u32 i = 0; i + 1 < std::size(entries); ++i) {
    SCOPED_TRACE(testing::Message() << std::hex << entries[i]);
    EXPECT_EQ(run_at(entries[i]).size(), (entries[i + 1] - entries[i] - 8) / 20);
  }
  EXPECT_EQ(run_at(0x09d2edb8).size(), 17u);  // no exit block: up to the exit at 0x09d2ef0c
}

TEST_F(LateTimelinesTest, RegisteredReturnsResumeWithTheRest) {
  EXPECT_EQ(run_at(0x09d2e2f4), std::vector<Cue>{});  // the exit block of 0x09d2e1f0
  EXPECT_EQ(run_at(0x09d2e984), std::vector<Cue>{});  // the exit block of 0x09d2e8f8
  EXPECT_EQ(run_at(0x09d2eef8), (std::vector<Cue>{{220, 22, 0}}));
  const std::vector<Cue> rest = run_at(0x09d2edcc);
  ASSERT_EQ(rest.size(), 16u);
  EXPECT_EQ(rest.front(), (Cue{92, 50, 35}));
  EXPECT_EQ(rest.back(), (Cue{220, 22, 0}));
  EXPECT_EQ(run_at(0x09d2edb8).front(), (Cue{4, 33, 35}));
}

}  // namespace
