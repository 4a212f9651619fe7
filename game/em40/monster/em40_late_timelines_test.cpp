// The em40 sound-cue timelines from 0x09D2D690 on: each entry runs its cues in table order and
// leaves through the dispatcher's exit; the registered returns inside them resume with the rest.
#include <map>
#include <tuple>

#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Cue = std::tuple<u32, u32, u32>;  // frame, sound, joint

// Runs the sound-cue timelines through the real motion sound dispatcher and records each cue call
// in place of playing it. run_at() points one word of the dispatcher's table at the wanted
// address, calls the dispatcher and hands back the frame, sound and joint of the recorded calls in
// order. The tests compare these with lists written out here, with counts worked out from the
// entry addresses, and with what is left after entering at a registered return. The recorder also
// checks the actor and s0 on every cue.
class LateTimelinesTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The fake leaves v0 alone, which does no harm because the timelines ignore the result of a
    // cue.
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      // The timelines do not use s0 themselves, but the frame they run in belongs to the
      // dispatcher, so a changed s0 would mean that the entry did not come through it as expected.
      EXPECT_EQ(guest_regs.r[R_S0], ACTOR + 1936);  // the em40 block, as the dispatcher leaves it
      cues.emplace_back(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]);
    });
    // A fixed answer of 0 takes the place of the real record check, so the dispatcher's run does
    // not hang on record data.
    fake_fn(eb::actor_id666_matches_record::address, [] { guest_regs.r[R_V0] = 0; });
  }
  // The timeline at ENTRY, entered by the dispatcher's jump through the table word of the motion
  // code; call() sees the exit restore ra, s1 and s0 and release the dispatcher's frame.
  std::vector<Cue> run_at(u32 at) {
    // The member outlives a run, so without this a second run_at in the same test would return the
    // cues of both.
    cues.clear();
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, CODE);
    // The table holds one 4-byte word per motion code, starting at code 1001: code 1060 is index
    // 59, byte offset 236. The word is overwritten on every run and not put back, so the address
    // given last stays in the table.
    psp_store_u32(EM40_MOTION_SOUND_TABLE + 4 * (CODE - 1001), at);
    reg(R_A0) = ACTOR;
    // Calling the dispatcher and not the timeline is needed because the shared exit releases a
    // frame that only the dispatcher sets up.
    call(em::em40_motion_sounds::address);
    return cues;
  }
  // One code serves for all runs, since the table word behind it decides which timeline plays. It
  // must not be below 1001, or the word index above would go under the table's start.
  static constexpr u32 CODE = 1060;
  std::vector<Cue> cues;
};

// A sample over different lengths, from one cue to twelve. Vectors compare element by element, so
// two cues in swapped order fail even when they share a frame.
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
  // Begins with a cue at frame 0, which must be passed on like any other.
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
  // Stops one short because a count needs the following entry's address; the last timeline is
  // checked separately below.
  for (u32 i = 0; i + 1 < std::size(entries); ++i) {
    SCOPED_TRACE(testing::Message() << std::hex << entries[i]);
    // For 0x09d2d788 the next entry is 108 bytes on: less the 8-byte exit block that is 100, or 5
    // cues. A wrong length in a list shows here without its values being known.
    EXPECT_EQ(run_at(entries[i]).size(), (entries[i + 1] - entries[i] - 8) / 20);
  }
  // From 0x09d2edb8 to 0x09d2ef0c are 340 bytes, and with no exit block to take off that gives 17
  // cues.
  EXPECT_EQ(run_at(0x09d2edb8).size(), 17u);  // no exit block: up to the exit at 0x09d2ef0c
}

TEST_F(LateTimelinesTest, EveryTimelineAsTheTablesGiveIt) {
  // Written out apart from the arrays the timelines use, so a change to a cue has to be made in
  // both places, and also in the sample test where it lists that timeline. Keys must be unique: a
  // map keeps one list per address, and a repeated key would leave the other unchecked without any
  // error.
  const std::map<u32, std::vector<Cue>> timelines = {
      {0x09d2d690, {{124, 79, 35}, {2, 18, 0}, {28, 4, 26}, {56, 4, 20}, {28, 5, 26}, {120, 4, 20}, {264, 4, 26}, {4, 20, 35}, {20, 54, 35}, {132, 41, 35}, {10, 12, 12}, {16, 12, 6}}},
      {0x09d2d788, {{76, 32, 35}, {12, 18, 20}, {46, 8, 20}, {2, 13, 6}, {4, 13, 12}}},
      {0x09d2d7f4, {{12, 22, 0}, {6, 34, 35}, {104, 3, 26}}},
      {0x09d2d838, {{6, 83, 35}, {72, 19, 42}, {48, 6, 26}, {48, 17, 20}, {48, 3, 20}, {116, 3, 20}, {148, 3, 26}, {196, 3, 26}, {52, 12, 6}, {56, 13, 12}}},
      {0x09d2d908, {{6, 83, 35}, {10, 18, 26}, {38, 6, 26}, {78, 4, 20}, {172, 3, 26}, {110, 3, 20}, {90, 21, 0}}},
      {0x09d2d99c, {{4, 79, 35}, {86, 31, 35}, {16, 3, 20}, {4, 13, 6}, {8, 13, 12}, {98, 19, 42}, {126, 3, 26}}},
      {0x09d2da30, {{4, 82, 35}, {4, 19, 0}, {76, 31, 35}, {14, 0, 26}}},
      {0x09d2da88, {{4, 82, 35}, {4, 19, 0}, {118, 32, 35}, {122, 0, 26}}},
      {0x09d2dae0, {{4, 84, 35}, {168, 42, 35}, {4, 39, 44}, {252, 32, 35}, {304, 39, 35}, {62, 4, 44}, {18, 18, 20}, {44, 6, 26}, {58, 16, 26}, {210, 3, 26}, {322, 3, 26}, {62, 9, 0}, {74, 9, 0}, {100, 18, 0}, {162, 18, 0}, {14, 12, 6}, {18, 12, 12}, {286, 13, 6}, {290, 13, 12}}},
      {0x09d2dc64, {{4, 82, 35}, {4, 19, 0}}},
      {0x09d2dc94, {{70, 45, 35}, {70, 23, 0}}},
      {0x09d2dcc4, {{24, 82, 35}, {28, 2, 26}, {48, 4, 20}, {220, 16, 26}, {30, 22, 0}, {264, 9, 0}, {264, 7, 0}, {276, 23, 0}, {384, 22, 0}, {140, 40, 35}, {180, 44, 35}, {314, 47, 35}, {402, 43, 35}, {372, 15, 6}, {374, 14, 12}}},
      {0x09d2ddf8, {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}}},
      {0x09d2de50, {{58, 82, 35}, {8, 22, 0}}},
      {0x09d2de80, {{4, 22, 35}, {30, 32, 35}, {48, 1, 20}, {70, 1, 26}}},
      {0x09d2ded8, {{4, 22, 35}, {30, 32, 35}, {48, 1, 26}, {70, 1, 20}}},
      {0x09d2df30, {{4, 82, 0}, {4, 19, 42}, {24, 9, 0}, {24, 17, 0}}},
      {0x09d2df88, {{16, 95, 35}}},
      {0x09d2dfa4, {{4, 83, 35}, {20, 11, 12}, {58, 20, 0}, {88, 28, 34}, {88, 27, 6}, {92, 27, 12}}},
      {0x09d2e024, {{4, 84, 35}, {10, 9, 0}, {10, 7, 42}, {12, 17, 0}}},
      {0x09d2e07c, {{12, 36, 35}, {36, 34, 35}, {102, 34, 35}, {164, 34, 35}}},
      {0x09d2e0d4, {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 26}, {320, 3, 26}}},
      {0x09d2e154, {{2, 22, 34}, {100, 23, 34}, {38, 45, 35}, {200, 32, 35}, {28, 3, 20}, {320, 3, 20}}},
      {0x09d2e1d4, {{4, 22, 0}}},
      {0x09d2e1f0, {{4, 83, 35}, {168, 79, 35}, {4, 22, 0}, {4, 23, 0}, {10, 16, 26}, {10, 0, 26}, {28, 0, 20}, {52, 0, 26}, {88, 0, 20}, {128, 0, 26}, {198, 0, 20}, {162, 13, 6}, {166, 13, 12}}},
      {0x09d2e2fc, {{22, 13, 6}, {26, 13, 12}, {52, 10, 6}, {56, 14, 12}, {78, 14, 6}, {74, 10, 12}, {88, 12, 6}, {92, 12, 12}, {32, 5, 26}, {28, 0, 20}}},
      {0x09d2e3cc, {{8, 32, 35}, {8, 8, 0}, {34, 22, 0}, {104, 5, 26}, {108, 1, 20}}},
      {0x09d2e438, {{32, 13, 6}, {36, 13, 12}, {74, 13, 6}, {78, 13, 12}, {124, 11, 6}, {128, 11, 12}}},
      {0x09d2e4b8, {{22, 53, 35}, {16, 6, 20}, {56, 6, 26}, {176, 3, 20}, {214, 3, 26}, {264, 1, 20}, {304, 1, 26}, {100, 9, 0}, {92, 16, 0}, {140, 17, 0}, {16, 15, 6}, {20, 15, 12}, {276, 12, 6}, {280, 12, 12}}},
      {0x09d2e5d8, {{4, 82, 35}, {4, 16, 0}, {10, 18, 0}, {20, 9, 0}, {4, 39, 35}}},
      {0x09d2e644, {{22, 18, 0}, {72, 18, 0}, {4, 12, 6}, {8, 12, 12}, {48, 19, 0}, {4, 40, 35}, {4, 22, 0}}},
      {0x09d2e6d8, {{34, 22, 6}, {38, 22, 12}, {98, 4, 34}, {108, 3, 34}, {4, 82, 35}, {4, 43, 35}}},
      {0x09d2e758, {{4, 22, 6}, {8, 22, 12}, {108, 3, 34}, {4, 40, 35}, {70, 32, 35}}},
      {0x09d2e7c4, {{46, 79, 35}, {4, 22, 35}, {36, 13, 6}, {40, 13, 12}, {146, 52, 35}, {178, 51, 35}, {210, 52, 35}, {38, 18, 20}, {108, 0, 20}, {132, 0, 20}, {142, 6, 20}, {186, 6, 26}, {220, 6, 20}, {224, 0, 26}, {252, 0, 20}}},
      {0x09d2e8f8, {{4, 79, 35}, {4, 13, 6}, {8, 13, 12}, {324, 13, 6}, {36, 13, 12}, {54, 6, 26}, {54, 7, 20}}},
      {0x09d2e98c, {{4, 52, 35}, {28, 50, 35}, {50, 51, 35}, {70, 50, 35}, {90, 51, 35}, {28, 5, 26}, {28, 18, 20}, {64, 1, 26}}},
      {0x09d2ea34, {{4, 94, 35}, {78, 50, 35}, {104, 51, 35}, {28, 2, 20}, {52, 6, 26}, {76, 6, 20}, {100, 6, 26}, {36, 13, 6}, {40, 13, 12}}},
      {0x09d2eaf0, {{20, 46, 35}, {78, 41, 35}, {78, 24, 35}, {120, 24, 35}, {164, 24, 35}, {4, 18, 26}, {4, 19, 34}, {64, 15, 6}, {64, 15, 12}, {250, 32, 35}, {298, 18, 20}, {286, 19, 0}}},
      {0x09d2ebe8, {{4, 18, 20}, {18, 36, 35}, {50, 50, 35}, {74, 51, 35}, {96, 50, 35}, {116, 51, 35}, {8, 6, 20}, {48, 6, 26}, {90, 1, 26}, {16, 13, 6}, {20, 12, 12}}},
      {0x09d2eccc, {{0, 22, 0}, {14, 18, 26}, {18, 44, 35}, {412, 32, 35}, {200, 55, 35}, {304, 22, 34}}},
      {0x09d2ed4c, {{10, 18, 26}, {28, 6, 20}, {62, 6, 26}, {16, 41, 35}, {72, 41, 35}}},
      {0x09d2edb8, {{4, 33, 35}, {92, 50, 35}, {164, 36, 35}, {256, 32, 35}, {24, 6, 20}, {52, 6, 26}, {88, 4, 20}, {202, 1, 26}, {66, 13, 6}, {70, 12, 12}, {174, 12, 6}, {178, 13, 12}, {36, 59, 34}, {56, 60, 34}, {100, 59, 34}, {166, 60, 34}, {220, 22, 0}}},
  };
  for (const auto& [entry, list] : timelines) {
    // Names the entry in hex when a comparison fails, since all timelines share the one line
    // below.
    SCOPED_TRACE(testing::Message() << std::hex << entry);
    EXPECT_EQ(run_at(entry), list);
  }
}

// Enters at the addresses where certain cue calls return. Each must go on with just the cues
// behind that call and then leave by the normal exit, which works because the dispatcher's frame
// is the same as for a normal entry.
TEST_F(LateTimelinesTest, RegisteredReturnsResumeWithTheRest) {
  EXPECT_EQ(run_at(0x09d2e2f4), std::vector<Cue>{});  // the exit block of 0x09d2e1f0
  EXPECT_EQ(run_at(0x09d2e984), std::vector<Cue>{});  // the exit block of 0x09d2e8f8
  // This return lies behind the 16th cue, so only the 17th remains.
  EXPECT_EQ(run_at(0x09d2eef8), (std::vector<Cue>{{220, 22, 0}}));
  // This return lies behind the first cue of the same timeline, so 16 of its 17 cues follow.
  const std::vector<Cue> rest = run_at(0x09d2edcc);
  // Stops the test on a wrong count, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(rest.size(), 16u);
  EXPECT_EQ(rest.front(), (Cue{92, 50, 35}));
  EXPECT_EQ(rest.back(), (Cue{220, 22, 0}));
  // The normal entry, 20 bytes before that return, still begins with the cue that the resume
  // leaves out.
  EXPECT_EQ(run_at(0x09d2edb8).front(), (Cue{4, 33, 35}));
}

}  // namespace
