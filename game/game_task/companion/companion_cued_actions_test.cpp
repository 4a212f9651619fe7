// Actions 34, 35 and 36: the cue chain and its joint effects, the 240-frame hold with its
// effects and two sounds, the five 60-frame periods, and the gauges each clears.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;
using Log = std::vector<std::string>;

// Runs the three action bodies one call at a time, each call standing for a frame, and checks what
// they call and what they write to the companion's memory. The callees are replaced by fakes that
// append to a shared log, so comparing logs checks both the calls and their order. Tests steer the
// code through the tick counter, the phase, the end of the motion and the answer of the cue test,
// and clear the log between steps so that each comparison covers just the latest calls.
constexpr u32 GAME_STATE = 0x08D00000;

// The fakes check the arguments that stay the same across the tests and put the others in the log
// text, where the expected strings cover them.
class CuedActionTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // The actions reach the tick counter through this pointer, so it must be set before set_ticks
    // has any effect on them.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // A scale other than 1 makes a forgotten multiplication show. 2.0 is exact in binary, so 10 x
    // 2.0 can be compared with 20.0 for equality.
    psp_store_float(COMPANION + 544, 2.0f);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("cue " + std::to_string(static_cast<int>(guest_regs.f[12])));
      // The lambda captures this, so a test can change the answer between runs without installing
      // the fake again.
      reg(R_V0) = window;
    });
    fake_fn(gt::player_timers_1088_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("clear 1088");
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("joint effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), reg(R_SP) + 16);  // the caller's frame: a guest fake keeps sp
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 20.0f);  // 10 x the scale 2.0
      // Written as the same float product the action computes, so both sides round alike.
      EXPECT_EQ(guest_regs.f[12], 2.0f * 0.6f);
      log.push_back("position effect");
    });
    fake_fn(gt::player_sound_at_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A2), COMPANION + 512);
      // Logs the timer as it stands during the call, which shows that the sound is tested before
      // the decrement.
      log.push_back("sound " + std::to_string(reg(R_A1)) + " at " + std::to_string(psp_load_u16(COMPANION + 5628)));
    });
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("class18 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(guest_regs.f[12]) + " " +
                    std::to_string(guest_regs.f[13]));
    });
  }
  void set_ticks(u32 t) { psp_store_u16(GAME_STATE + 0x1C, t); }
  // Zero means the cue is not reached, so the cue phases stay where they are until a test sets it
  // to 1.
  u32 window = 0;
};

TEST_F(CuedActionTest, TheChainFacesAwayAndSwitchesAtItsCues) {
  // Tick 1 is no multiple of 32, which keeps the joint effect out of every log in this test.
  set_ticks(1);
  psp_store_u16(COMPANION + 864, 0xC000);
  // Both counters start nonzero so that the zeros expected below prove a write.
  psp_store_u16(COMPANION + 1112, 3);
  psp_store_u16(COMPANION + 1094, 3);
  run(gt::companion_cued_motion_chain::address);
  EXPECT_EQ(log, (Log{"motion 1060 4 0", "clear 1088"}));
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0x14000u);  // not masked
  EXPECT_EQ(psp_load_u16(COMPANION + 1112), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 1094), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
  EXPECT_EQ(phase(), 1u);

  const struct { u32 phase; const char* cue; const char* motion; } cues[] = {
      {1, "cue 120", "motion 1065 4 0"}, {2, "cue 116", "motion 1066 4 0"}, {3, "cue 50", "motion 1064 4 0"}};
  // The phase is not set by hand: each row begins where the previous one left it, so the loop also
  // proves that phases 1 to 4 follow one another.
  for (const auto& c : cues) {
    log.clear();
    window = 0;
    run(gt::companion_cued_motion_chain::address);
    EXPECT_EQ(log, (Log{c.cue}));
    EXPECT_EQ(phase(), c.phase);
    // Same phase, now with the cue reached: the cue test is logged first and the new motion after
    // it.
    window = 1;
    log.clear();
    run(gt::companion_cued_motion_chain::address);
    EXPECT_EQ(log, (Log{c.cue, c.motion}));
    EXPECT_EQ(phase(), c.phase + 1);
  }
  // The hold value must be there while motion 1064 plays, and zero again after the action change
  // below.
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
  log.clear();
  run(gt::companion_cued_motion_chain::address);  // motion 1064 still plays
  EXPECT_TRUE(log.empty());
  end_motion();
  run(gt::companion_cued_motion_chain::address);
  EXPECT_EQ(log, (Log{"action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
}

// 0xFFE0 is 2047 x 32, a multiple near the top of the 16-bit range. Ticks 64 and 0 would spawn as
// well, but phases 4 and 9 are past the effect's limit.
TEST_F(CuedActionTest, TheChainsJointEffectComesEvery32TicksBeforeTheStateStep) {
  const struct { u32 ticks, phase; bool effect; } cases[] = {
      {0, 0, true}, {32, 3, true}, {0xFFE0, 2, true}, {33, 1, false}, {16, 3, false}, {64, 4, false}, {0, 9, false}};
  // With the cue reached and the motion ended, any phase logs something, so the rows without an
  // effect still have a first entry to look at.
  window = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    log.clear();
    set_ticks(c.ticks);
    set_phase(c.phase);
    end_motion();
    run(gt::companion_cued_motion_chain::address);
    // Stops the test on an empty log, where front() would be undefined.
    ASSERT_FALSE(log.empty());
    // Comparing the first entry alone proves the order: the effect comes ahead of whatever the
    // phase step logs.
    EXPECT_EQ(log.front() == "joint effect 5 0 2 0 " + std::to_string(2.0f * 0.3f), c.effect) << log.front();
  }
}

TEST_F(CuedActionTest, TheHoldPlaysItsSoundTwiceAndSpawnsOnItsTicks) {
  psp_store_u16(COMPANION + 1096, 4);
  psp_store_u16(COMPANION + 1094, 4);
  run(gt::companion_timed_effect_hold::address);
  EXPECT_EQ(log, (Log{"motion 1067 4 0", "clear 1088"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 1096), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 1094), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 240u);
  log.clear();
  // The cue is not reached yet, so the phase stays at 1 however often this is called.
  run(gt::companion_timed_effect_hold::address);
  EXPECT_EQ(log, (Log{"cue 168"}));
  EXPECT_EQ(phase(), 1u);
  window = 1;
  log.clear();
  run(gt::companion_timed_effect_hold::address);
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 240u);  // the motion plays on; the hold starts next frame

  u32 effects = 0;
  Log sounds;
  log.clear();
  for (u32 frame = 0; frame < 240; ++frame) {
    // Starting at 85, just ahead of a multiple of 90, lets the 240 ticks take in three whole
    // groups of effects.
    set_ticks(85 + frame);
    run(gt::companion_timed_effect_hold::address);
  }
  for (const auto& entry : log) {
    if (entry == "position effect") ++effects;
    if (entry.rfind("sound", 0) == 0) sounds.push_back(entry);
  }
  // the timer before the frame's decrement: 203 and 68 leave 68 mod 135
  EXPECT_EQ(sounds, (Log{"sound 38 at 203", "sound 38 at 68"}));
  // ticks 85..324: 90, 100, 110, 180, 190, 200, 270, 280, 290
  EXPECT_EQ(effects, 9u);
  // The 240th call brings the timer to zero, so the closing motion is the last entry.
  EXPECT_EQ(log.back(), "motion 1063 4 0");
  EXPECT_EQ(phase(), 3u);
  log.clear();
  run(gt::companion_timed_effect_hold::address);
  EXPECT_TRUE(log.empty());
  end_motion();
  run(gt::companion_timed_effect_hold::address);
  EXPECT_EQ(log, (Log{"action 17"}));
}

TEST_F(CuedActionTest, TheHoldReadsTheTicksUnsignedAndTheTimerSigned) {
  set_phase(2);
  set_ticks(0xFFFF);  // 65535 mod 90 = 15: no effect (read signed it would be -1)
  psp_store_u16(COMPANION + 5628, 0xFFBC);  // -68 mod 135 is -68 signed: no sound
  // The ending is what proves the signed read: -68 drops to -69 and closes the hold, while 65467
  // unsigned would have kept it going.
  run(gt::companion_timed_effect_hold::address);
  EXPECT_EQ(log, (Log{"motion 1063 4 0"}));  // the timer is below zero already
  log.clear();
  set_phase(2);
  set_ticks(65530);  // 65530 mod 90 = 10
  psp_store_u16(COMPANION + 5628, 68 + 135);
  run(gt::companion_timed_effect_hold::address);
  // Effect and sound fall on the same frame here, which fixes their order. The timer goes on to
  // 202, so no closing motion follows.
  EXPECT_EQ(log, (Log{"position effect", "sound 38 at 203"}));
}

TEST_F(CuedActionTest, TheCountdownHoldsFivePeriodsOfSixtyFrames) {
  psp_store_u16(COMPANION + 1088, 60);
  psp_store_u16(COMPANION + 1090, 150);
  run(gt::companion_countdown_hold::address);
  // The log holds no "clear 1088", because this action makes that reset when it ends.
  EXPECT_EQ(log, (Log{"motion 1067 4 0", "class18 3 10 60 " + std::to_string(70.0f) + " " + std::to_string(1.0f)}));
  EXPECT_EQ(psp_load_u8(COMPANION + 471), 5u);
  EXPECT_EQ(psp_load_u16(COMPANION + 1088), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 1090), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 3u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 60u);
  EXPECT_EQ(phase(), 1u);
  log.clear();
  // Four periods take 240 calls and the other 59 bring the timer to 1 with one period left, so the
  // next call is the 300th and ends the hold.
  for (u32 i = 0; i < 299; ++i) run(gt::companion_countdown_hold::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(COMPANION + 471), 1u);
  run(gt::companion_countdown_hold::address);
  EXPECT_EQ(log, (Log{"clear 1088", "motion 1063 4 0"}));
  EXPECT_EQ(phase(), 2u);
  log.clear();
  run(gt::companion_countdown_hold::address);
  EXPECT_TRUE(log.empty());
  // Phase 2 and the values above it share the closing branch, up to the largest a byte can hold.
  for (u32 p : {2u, 3u, 255u}) {
    log.clear();
    set_phase(p);
    end_motion();
    run(gt::companion_countdown_hold::address);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(CuedActionTest, TheCountdownEndsAtOnceWhenNoPeriodIsLeft) {
  set_phase(1);
  psp_store_u16(COMPANION + 5628, 30);
  psp_store_u8(COMPANION + 471, 0);
  run(gt::companion_countdown_hold::address);
  EXPECT_EQ(log, (Log{"clear 1088", "motion 1063 4 0"}));
  // The timer went from 30 to 29, so it is still counted on the call that ends the hold, and it is
  // not reloaded.
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 29u);
}

TEST_F(CuedActionTest, AHighStateEndsEachActionOnceItsMotionIsDone) {
  const struct { u32 function, phase; } cases[] = {
      {gt::companion_cued_motion_chain::address, 4}, {gt::companion_cued_motion_chain::address, 200},
      {gt::companion_timed_effect_hold::address, 3}, {gt::companion_timed_effect_hold::address, 200}};
  set_ticks(5);
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.phase);
    // Makes the motion count as still playing, since the previous row left it ended. The first run
    // must then log nothing.
    psp_store_u16(COMPANION + 188, 1);
    run(c.function);
    EXPECT_TRUE(log.empty());
    end_motion();
    run(c.function);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
