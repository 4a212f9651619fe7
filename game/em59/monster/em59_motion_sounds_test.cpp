// The em59 motion sounds: the update's sound-bank word, followed motion code and table jump with
// its exit, the branching timelines' cue choices, a sample of the plain timelines (their order and
// shared frames, the entries behind another timeline, the last one that runs into the exit), and
// the rest effect pulse.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs em59's guest code over an actor record laid out in guest memory and compares the sound cues
// it asks for with lists written out by hand. A timeline is not called by its own address: the
// address goes into the cue table and the update is run, so a timeline test also passes through
// the table jump and the shared exit. Fakes stand in for the two cue operations and append to one
// vector, which makes the order of calls part of the comparison. The last test leaves the cues
// aside and checks the arguments of a single effect call.
constexpr u32 ACTOR = 0x08C00000, SOUNDS = 0x08C10000;
// Tags for which of the two cue functions was reached. They exist only in this test; the longer
// lists below write NORMAL as a plain 0.
constexpr u32 NORMAL = 0, VARIANT = 1;
using Played = std::tuple<u32, u32, u32, u32>;  // cue operation, frame, sound, joint

class Em59MotionSoundsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    // The bank-select fake expects SOUNDS in a0, so the update has to load it through this
    // pointer.
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Read when the fake is called, so a test can change in_area between runs without
      // registering the fake again.
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // Matches the halfword SetUp stores at GAME_ACTOR_AREA; the two have to change together.
      EXPECT_EQ(reg(R_A1), 0x321u);
      EXPECT_EQ(reg(R_A2), 2u);
      // An arbitrary mark that the first test looks for in the actor's sound word.
      reg(R_V0) = 0xBA4C;
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] { played_cue(NORMAL); });
    fake_fn(gt::actor_motion_frame_sound_d::address, [this] { played_cue(VARIANT); });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x321);
  }
  // Checks the register and stack state at each cue, then records it. Because the checks run on
  // every call, a timeline that disturbs a0, s0, s1 or sp between two cues fails at the next one,
  // not just at its end.
  void played_cue(u32 op) {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + 1936);
    // Inside the update's 16-byte frame, its caller's return address at +12.
    EXPECT_EQ(reg(R_SP) % 16, 0u);
    // A timeline that opened a frame of its own would move sp, and this slot would no longer hold
    // the return address of the update's caller.
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    played.emplace_back(op, reg(R_A1), reg(R_A2), reg(R_A3));
    reg(R_V0) = 0;
  }
  // The update with the layer-0 motion 1001 served by the code at `entry`; the cues it played.
  std::vector<Played> run(u32 entry) {
    // Code 1001 selects word 0 of the table, so placing the entry there is enough to reach any
    // timeline.
    psp_store_u32(EM59_MOTION_CUE_TABLE, entry);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
    played.clear();
    reg(R_A0) = ACTOR;
    call(em::em59_motion_sound_update::address);
    return played;
  }
  // Writes the three bytes the branching timelines are tested on: action set, action number, and
  // the first of the state bytes, which serves as the step.
  void set_pair(u32 set, u32 number, u32 step) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
  }
  u32 in_area = 1;
  std::vector<Played> played;
};

// Covers the update itself: which codes reach the table, which word each one takes, and what is
// stored even when no timeline runs.
TEST_F(Em59MotionSoundsTest, UpdateKeepsTheBankWordAndTheMotionAndRunsItsTimeline) {
  // 0x09d1b264 plays two cues: a mark that the table's word for the code was taken.
  const u32 timeline = em::em59_cues_09d1b264::address;
  struct Case {
    u32 motion, area_low_byte, word, runs;
  };
  // The word is the code minus 1001, so 1040 takes word 39 and 1076 takes word 75, the last one
  // that runs. 1000 and 1077 lie just outside the range, and 0x8000 and 0 far outside it. The area
  // answer 0x101 counts as 1 because its low byte alone is tested, while 2 leaves the sound word
  // as it was.
  const Case CASES[] = {
      {1001, 1, 0, 1}, {1076, 0x101, 75, 1}, {1040, 2, 39, 1}, {1000, 1, 0, 0}, {1077, 1, 76, 0}, {0x8000, 1, 0, 0}, {0, 1, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    // Clears words 0 to 76, one beyond the last code that runs, so the timeline stored next is the
    // single filled entry and a wrong index cannot find it.
    for (u32 i = 0; i < 77; ++i) psp_store_u32(EM59_MOTION_CUE_TABLE + 4 * i, 0);
    psp_store_u32(EM59_MOTION_CUE_TABLE + 4 * c.word, timeline);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, c.motion);
    // Differs from every motion in the cases, so the check below passes only if the update wrote
    // the new code.
    psp_store_u16(ACTOR + EM59_MONSTER_CUE_MOTION, 0x1234);
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 0x77);
    in_area = c.area_low_byte;
    played.clear();
    reg(R_A0) = ACTOR;
    call(em::em59_motion_sound_update::address);
    // Holds for the codes outside the table too: the followed code is stored whether or not a
    // timeline runs.
    EXPECT_EQ(psp_load_u16(ACTOR + EM59_MONSTER_CUE_MOTION), c.motion);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), (c.area_low_byte & 0xFF) == 1 ? 0xBA4Cu : 0x77u);
    EXPECT_EQ(played.size(), 2 * c.runs);
  }
  // A code already followed is kept as it stands.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  // The followed code already equals the motion here. The cues must still be asked for, since a
  // timeline hands over its frames on every update and is not limited to the first one of a
  // motion.
  psp_store_u16(ACTOR + EM59_MONSTER_CUE_MOTION, 1001);
  psp_store_u32(EM59_MOTION_CUE_TABLE, timeline);
  played.clear();
  reg(R_A0) = ACTOR;
  call(em::em59_motion_sound_update::address);
  EXPECT_EQ(played, (std::vector<Played>{{NORMAL, 24, 13, 46}, {NORMAL, 28, 13, 50}}));
}

// All four cues change operation together while frame, sound and joint stay the same. Each failing
// case alters one of set, number and step, so each of the three is shown to matter.
TEST_F(Em59MotionSoundsTest, Timeline09d1a888TakesTheVariantCueInStep3OfAction6_0) {
  const std::vector<Played> normal = {{NORMAL, 94, 57, 38}, {NORMAL, 258, 56, 38}, {NORMAL, 386, 49, 38}, {NORMAL, 590, 56, 38}};
  const std::vector<Played> variant = {{VARIANT, 94, 57, 38}, {VARIANT, 258, 56, 38}, {VARIANT, 386, 49, 38}, {VARIANT, 590, 56, 38}};
  struct Case {
    u32 set, number, step;
    bool variant;
  };
  for (const Case c : {Case{6, 0, 3, true}, Case{6, 0, 2, false}, Case{6, 1, 3, false}, Case{5, 0, 3, false}}) {
    SCOPED_TRACE(c.set * 100 + c.number * 10 + c.step);
    set_pair(c.set, c.number, c.step);
    EXPECT_EQ(run(em::em59_cues_09d1a888::address), c.variant ? variant : normal);
  }
}

// Here the choice affects the first cue alone; the eight in rest are NORMAL in every case.
TEST_F(Em59MotionSoundsTest, Timeline09d1a964TakesTheVariantFirstCueByStepAndTimer) {
  const std::vector<Played> rest = {{NORMAL, 128, 1, 26}, {NORMAL, 284, 1, 31}, {NORMAL, 298, 4, 8},  {NORMAL, 138, 4, 13},
                                    {NORMAL, 120, 3, 8},  {NORMAL, 42, 3, 13},  {NORMAL, 142, 3, 8}, {NORMAL, 328, 3, 13}};
  struct Case {
    u32 set, number, step, timer;
    bool variant;
  };
  // Within action 6/0, step 1 needs a timer of at least 450: 450 passes and 449 does not. The
  // comparison is signed, as 0xFFFFFFFF counts as -1 and fails. Step 2 takes the variant even with
  // the timer at 0, and steps 0 and 3 do not take it whatever the timer shown.
  const Case CASES[] = {{6, 0, 1, 450, true},  {6, 0, 1, 449, false}, {6, 0, 1, 0xFFFFFFFF, false}, {6, 0, 2, 0, true},
                        {6, 0, 3, 9999, false}, {6, 1, 2, 0, false},  {7, 0, 1, 450, false},        {6, 0, 0, 450, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_pair(c.set, c.number, c.step);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.timer);
    std::vector<Played> want = {{c.variant ? VARIANT : NORMAL, 140, 57, 38}};
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(run(em::em59_cues_09d1a964::address), want);
  }
}

// Both timelines share the lists a and b, which differ in their first two cues, but they test for
// different actions. Action 3/7 therefore gives b from 09d1b918 and a from 09d1be38, and another
// set gives b from either.
TEST_F(Em59MotionSoundsTest, StanceTimelinesChooseTheirListByTheAction) {
  const std::vector<Played> a = {{NORMAL, 4, 75, 38}, {NORMAL, 12, 24, 38}, {NORMAL, 2, 2, 31}, {NORMAL, 6, 2, 26}};
  const std::vector<Played> b = {{NORMAL, 4, 79, 38}, {NORMAL, 6, 61, 38}, {NORMAL, 2, 2, 31}, {NORMAL, 6, 2, 26}};
  struct Case {
    u32 entry, set, number;
    bool first;
  };
  const Case CASES[] = {{em::em59_cues_09d1b918::address, 3, 6, true},  {em::em59_cues_09d1b918::address, 3, 7, false},
                        {em::em59_cues_09d1b918::address, 2, 6, false}, {em::em59_cues_09d1be38::address, 3, 7, true},
                        {em::em59_cues_09d1be38::address, 3, 6, false}, {em::em59_cues_09d1be38::address, 4, 7, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_pair(c.set, c.number, 0);
    EXPECT_EQ(run(c.entry), c.first ? a : b);
  }
}

// The order compared is the order of the calls, not of the frames: 09d1aab8 asks for frame 70
// before frame 42.
TEST_F(Em59MotionSoundsTest, PlainTimelinesPlayTheirCuesInListedOrder) {
  struct Case {
    u32 entry;
    std::vector<Played> cues;
  };
  // A frame may appear twice with different joints, as 240 does in 09d1b330 with joints 41 and 17,
  // and both calls must be made. 09d1bd60 begins with the same four cues as 09d1bd08 and adds two
  // more.
  const Case CASES[] = {
      {em::em59_cues_09d1aab8::address, {{0, 8, 73, 38}, {0, 50, 2, 26}, {0, 70, 2, 31}, {0, 42, 5, 13}, {0, 62, 5, 8}}},
      {em::em59_cues_09d1b0c4::address, {{0, 4, 50, 38}, {0, 12, 13, 46}, {0, 16, 13, 50}, {0, 56, 11, 46}, {0, 60, 11, 50}}},
      {em::em59_cues_09d1b294::address, {{0, 24, 13, 46}, {0, 28, 13, 50}, {0, 30, 15, 17}}},
      {em::em59_cues_09d1b2d8::address, {{0, 18, 1, 26}, {0, 38, 1, 31}, {0, 46, 4, 8}, {0, 30, 4, 13}}},
      {em::em59_cues_09d1b330::address,
       {{0, 44, 42, 41}, {0, 50, 56, 41}, {0, 156, 49, 41}, {0, 264, 40, 41}, {0, 240, 57, 41}, {0, 412, 56, 41}, {0, 90, 58, 17},
        {0, 240, 58, 17}, {0, 420, 58, 17}}},
      {em::em59_cues_09d1bb7c::address,
       {{0, 88, 75, 38}, {0, 24, 31, 38}, {0, 90, 24, 38}, {0, 4, 3, 8}, {0, 22, 5, 13}, {0, 70, 1, 31}, {0, 74, 1, 26},
        {0, 102, 11, 46}, {0, 106, 11, 50}}},
      {em::em59_cues_09d1bd08::address, {{0, 4, 32, 38}, {0, 38, 36, 41}, {0, 40, 41, 41}, {0, 48, 40, 41}}},
      {em::em59_cues_09d1bd60::address, {{0, 4, 32, 38}, {0, 38, 36, 41}, {0, 40, 41, 41}, {0, 48, 40, 41}, {0, 20, 21, 31}, {0, 76, 1, 31}}},
      {em::em59_cues_09d1c1e4::address, {{0, 4, 85, 38}, {0, 6, 11, 46}, {0, 10, 11, 50}}},
      {em::em59_cues_09d1c928::address,
       {{0, 4, 95, 38}, {0, 4, 42, 41}, {0, 56, 51, 38}, {0, 12, 23, 38}, {0, 4, 14, 50}, {0, 96, 14, 46}, {0, 100, 14, 50},
        {0, 122, 2, 26}, {0, 138, 0, 31}, {0, 84, 4, 8}, {0, 152, 4, 8}, {0, 106, 4, 13}, {0, 190, 4, 13}, {0, 166, 1, 31}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(run(c.entry), c.cues);
  }
}

TEST_F(Em59MotionSoundsTest, EveryTimelineEntryReturnsThroughTheExit) {
  // Each registered timeline runs to the update's caller with the callee-saved registers as they
  // were (call() checks both) and plays at least one cue.
  const u32 ENTRIES[] = {
      em::em59_cues_09d1ab24::address, em::em59_cues_09d1ab7c::address, em::em59_cues_09d1abfc::address, em::em59_cues_09d1ac7c::address,
      em::em59_cues_09d1ad24::address, em::em59_cues_09d1ae58::address, em::em59_cues_09d1aed8::address, em::em59_cues_09d1af58::address,
      em::em59_cues_09d1afd8::address, em::em59_cues_09d1b044::address, em::em59_cues_09d1b130::address, em::em59_cues_09d1b3ec::address,
      em::em59_cues_09d1b4e4::address, em::em59_cues_09d1b528::address, em::em59_cues_09d1b5bc::address, em::em59_cues_09d1b664::address,
      em::em59_cues_09d1b6f8::address, em::em59_cues_09d1b7a0::address, em::em59_cues_09d1b8c0::address, em::em59_cues_09d1b9e8::address,
      em::em59_cues_09d1ba54::address, em::em59_cues_09d1bac0::address, em::em59_cues_09d1bc38::address, em::em59_cues_09d1bde0::address,
      em::em59_cues_09d1bf08::address, em::em59_cues_09d1bf74::address, em::em59_cues_09d1bfcc::address, em::em59_cues_09d1c0b0::address,
      em::em59_cues_09d1c228::address, em::em59_cues_09d1c280::address, em::em59_cues_09d1c2d8::address, em::em59_cues_09d1c3d0::address,
      em::em59_cues_09d1c4f0::address, em::em59_cues_09d1c548::address, em::em59_cues_09d1c604::address, em::em59_cues_09d1c724::address,
      em::em59_cues_09d1c880::address,
  };
  for (const u32 entry : ENTRIES) {
    SCOPED_TRACE(entry);
    EXPECT_FALSE(run(entry).empty());
  }
  // Two closer checks on longer timelines: the final cue of one and the full count of the other,
  // which a timeline leaving early would miss.
  EXPECT_EQ(run(em::em59_cues_09d1b3ec::address).back(), (Played{0, 252, 22, 17}));
  EXPECT_EQ(run(em::em59_cues_09d1c724::address).size(), 17u);
}

// The fake checks the arguments at the moment of the call, because the offset vector lies in the
// tick's own stack frame and is not to be relied on after it returns.
TEST_F(Em59MotionSoundsTest, RestEffectTickAsksForTheEffectAtItsOffset) {
  fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 37u);
    // The tick must pass its caller's a3 through; the value is set just before the call below.
    EXPECT_EQ(reg(R_A3), 0x5A5Au);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 80.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 290.0f);
    // Three floats at sp+16, sp+20 and sp+24 form the offset (0, 80, 290).
    EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
    reg(R_V0) = 0x1E;
  });
  reg(R_A0) = ACTOR;
  reg(R_A3) = 0x5A5A;
  call(em::em59_rest_effect_tick::address);
  // The callee's result has to survive the tick's exit in v0.
  EXPECT_EQ(reg(R_V0), 0x1Eu);
  EXPECT_EQ(calls(gt::behaviour_call_by_state_phase::address), 1u);
}

}  // namespace
