// The motion-sound dispatcher and its timelines: the noted motion, the sound word in the current
// area, the table by motion id and ids outside 1001 to 1067, two timelines' cue lists, and every
// timeline's count of calls (its resume points) through the table.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// SetUp stores this address at SOUND_MANAGER_PTR, and the sound group and weighted pick fakes
// expect it in a0.
constexpr u32 SOUND_MANAGER = 0x08C70000;

// entry is the guest address a test puts in the motion table; calls counts logged records, so a
// picked sound adds two, its pick and its cue.
struct Timeline { u32 entry, calls; };
// The timelines in overlay order with their counts of calls.
constexpr Timeline TIMELINES[50] = {
    {0x09d21be0, 26}, {0x09d21e68, 12}, {0x09d21f8c, 14}, {0x09d220e0, 4},  {0x09d2213c, 23}, {0x09d2234c, 13},
    {0x09d22480, 12}, {0x09d225a0, 10}, {0x09d22694, 14}, {0x09d227d0, 6},  {0x09d22860, 27}, {0x09d22ad4, 18},
    {0x09d22c74, 12}, {0x09d22da4, 6},  {0x09d22e34, 9},  {0x09d22f04, 7},  {0x09d22fb4, 7},  {0x09d23064, 13},
    {0x09d231a8, 15}, {0x09d23310, 15}, {0x09d23478, 13}, {0x09d235b4, 13}, {0x09d236f0, 24}, {0x09d2392c, 24},
    {0x09d23b68, 15}, {0x09d23cc0, 16}, {0x09d23e48, 12}, {0x09d23f6c, 4},  {0x09d23fc4, 10}, {0x09d240bc, 10},
    {0x09d241ac, 12}, {0x09d242cc, 11}, {0x09d243d8, 8},  {0x09d24494, 16}, {0x09d24610, 12}, {0x09d24738, 4},
    {0x09d24790, 8},  {0x09d24844, 12}, {0x09d24968, 11}, {0x09d24a70, 11}, {0x09d24b7c, 20}, {0x09d24d54, 15},
    {0x09d24ebc, 7},  {0x09d24f6c, 14}, {0x09d250c4, 15}, {0x09d25224, 27}, {0x09d25490, 11}, {0x09d255a0, 11},
    {0x09d256b0, 10}, {0x09d2579c, 13}};

// One logged call, with what naming the fake that took it. For "pick" the four numbers are simply
// a1, a2, a3 and t0, not a frame, sound and joint.
struct Cue {
  std::string what;
  u32 frame, sound, joint, x;
  bool operator==(const Cue&) const = default;
};
// Lets a failed expectation print a readable record: {"cuex", 12, 103, 3, 4} comes out as "cuex
// 12:103/3+4".
std::ostream& operator<<(std::ostream& os, const Cue& c) {
  return os << c.what << " " << c.frame << ":" << c.sound << "/" << c.joint << "+" << c.x;
}

class MotionSoundsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    fake_fn(game::eboot::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      // Read at call time, so a test can change in_area between plays.
      guest_regs.r[R_V0] = in_area;
    });
    fake_fn(game::eboot::sound_group_byte_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUND_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      // The result carries a1, so area 0x21 gives 0x5021 and shows which area was passed.
      guest_regs.r[R_V0] = 0x5000 + guest_regs.r[R_A1];
    });
    // Logs the call whatever its frame argument, so one play collects the cues of all frames.
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      cues.push_back({"cue", guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], 0});
    });
    fake_fn(gt::actor_motion_frame_sound_ex::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      cues.push_back({"cuex", guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0]});
    });
    fake_fn(game::eboot::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUND_MANAGER);
      cues.push_back({"pick", guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0]});
      // The pick is logged first and so counts itself: as the first record it returns 901, as the
      // third 903. Each result is distinct, which ties a later cue to its pick.
      guest_regs.r[R_V0] = 900 + static_cast<u32>(cues.size());
    });
    // Fills the slots for motions 1001 to 1067. With 50 timelines the index wraps, so slot 50
    // (motion 1051) gets timeline 0 again.
    for (u32 i = 0; i < 67; ++i) psp_store_u32(EM58_MOTION_TIMELINES + 4 * i, TIMELINES[i % 50].entry);
  }
  // Appends to cues without clearing them, so a test that plays repeatedly must clear the list
  // itself to count one run.
  void play(u16 motion) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    run(em::em58_motion_sound_dispatch::address);
  }
  u32 in_area = 1;
  std::vector<Cue> cues;
};

TEST_F(MotionSoundsTest, NotesTheMotionAndTheSoundWord) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x21);
  psp_store_u8(MONSTER + EM58_MONSTER_CUE_LATCH, 7);
  play(1000);  // no timeline
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_LAST_MOTION), 1000u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 7u);  // only the step clears it
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5021u);
  EXPECT_TRUE(cues.empty());
  // None of these has a low byte of 1 (0x100 gives 0), so the 0x77 marker must survive.
  for (u32 answer : {0u, 2u, 0x100u}) {
    SCOPED_TRACE(answer);
    in_area = answer;
    psp_store_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B, 0x77);
    play(1068);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x77u);
  }
  in_area = 0x101;  // the low byte counts
  play(0);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_SOUND_WORD_B), 0x5021u);
  EXPECT_TRUE(cues.empty());
}

TEST_F(MotionSoundsTest, PlainTimelineCues) {
  // The slot is the motion id less 1001, here 1008 - 1001 = 7.
  psp_store_u32(EM58_MOTION_TIMELINES + 4 * 7, 0x09d220e0);  // motion 1008
  play(1008);
  // The order is that of the calls, not of the frames: 68 comes between two cues for frame 6.
  EXPECT_EQ(cues, (std::vector<Cue>{{"cue", 6, 83, 36, 0}, {"cue", 68, 44, 3, 0}, {"cue", 6, 11, 3, 0},
                                    {"cuex", 12, 103, 3, 4}}));
}

TEST_F(MotionSoundsTest, PickedSoundsGoToTheirCue) {
  psp_store_u32(EM58_MOTION_TIMELINES, 0x09d21be0);  // motion 1001: 90:(13 4 | 15 4)/3; 8:(101 4 | 102 4)/3+4; ...
  play(1001);
  // Must stop the test on a mismatch, since the checks below index up to cues[25].
  ASSERT_EQ(cues.size(), 26u);
  EXPECT_EQ(cues[0], (Cue{"pick", 13, 4, 15, 4}));
  EXPECT_EQ(cues[1], (Cue{"cue", 90, 901, 3, 0}));
  EXPECT_EQ(cues[2], (Cue{"pick", 101, 4, 102, 4}));
  EXPECT_EQ(cues[3], (Cue{"cuex", 8, 903, 3, 4}));
  // Its pick is the 25th record, hence sound 900 + 25 = 925.
  EXPECT_EQ(cues[25], (Cue{"cue", 328, 925, 11, 0}));  // the last: 328:(4 3 | 5 5)/11
  EXPECT_EQ(cues[24], (Cue{"pick", 4, 3, 5, 5}));
}

TEST_F(MotionSoundsTest, EveryTimelineMakesItsCalls) {
  for (u32 i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    cues.clear();
    // Every timeline goes through the same slot, so only the table entry differs between rounds.
    psp_store_u32(EM58_MOTION_TIMELINES + 4 * 20, TIMELINES[i].entry);  // motion 1021
    play(1021);
    EXPECT_EQ(cues.size(), TIMELINES[i].calls);
  }
}

TEST_F(MotionSoundsTest, LastTimelineEndsInTheEpilogue) {
  // The last timeline: its final call returns into the epilogue, which returns to our caller.
  psp_store_u32(EM58_MOTION_TIMELINES + 4 * 66, 0x09d2579c);
  play(1067);
  EXPECT_EQ(cues.size(), 13u);
  // Without this store the field would still hold 1067 from the first play, and the last check
  // could not show a rewrite.
  psp_store_u16(MONSTER + EM58_MONSTER_LAST_MOTION, 0x8000);  // the signed copy differs: rewritten
  play(1067);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_LAST_MOTION), 1067u);
}

}  // namespace
