// The voice starts and controls: the parameter blocks handed to the library, the readiness test,
// the switches, ramps, the data query and the output suspend.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Calls the voice layer's wrappers with known registers and stack words, and captures what reaches
// the faked library routines. The stack is filled with a marker beforehand, so a parameter block
// built in a wrapper's frame shows which words were written and which were not. The channel plays
// run the real readiness test against channel records that the fixture prepares. The other tests
// cover how switch values, ramp lengths and the suspend flag choose the library call or its
// arguments.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
// Must differ from every value the tests pass in, or an unwritten block word could be mistaken for
// a written one.
constexpr u32 UNWRITTEN = 0x5A5A5A5A;

class VoiceWrappersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Below the stack top: the caller's outgoing words +0 and +4, then the callee's frames,
    // all pre-set so an unwritten block word stands out.
    for (u32 a = STACK_TOP - 0x200; a < STACK_TOP; a += 4) psp_store_u32(a, UNWRITTEN);
    // The wrappers open their frames below this address. A 112-byte frame therefore finds the
    // caller's words 0x99 and 0xAA at its own +112 and +116. They are stored after the fill, which
    // would otherwise overwrite them.
    reg(R_SP) = STACK_TOP - 0x20;
    psp_store_u32(reg(R_SP) + 0, 0x99);
    psp_store_u32(reg(R_SP) + 4, 0xAA);
  }
  // Only the third id changes: 0xFFFF there is enough to make the channel not ready, even with the
  // other two set.
  void ready(u32 channel, bool is_ready) {
    const u32 c = voice_channel_record(LAYER, channel);
    psp_store_u16(c + VOICE_CHANNEL_ID_A, 1);
    psp_store_u16(c + VOICE_CHANNEL_ID_B, 2);
    psp_store_u16(c + VOICE_CHANNEL_ID_C, is_ready ? 3 : 0xFFFF);
  }
  // The block as the library saw it: 15 words.
  void capture(u32 fn, u32 block_reg) {
    // block_reg names the register that carries the block pointer: a2 for the channel plays and a3
    // for the direct ones. The words are copied during the call because the block lies in the
    // wrapper's frame, which is gone once it returns.
    fake_fn(fn, [this, block_reg] {
      args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)};
      block.clear();
      for (u32 i = 0; i < 15; ++i) block.push_back(psp_load_u32(reg(block_reg) + 4 * i));
      angle = guest_regs.f[12];
      reg(R_V0) = 0x1234;
    });
  }
  // a0 holds the layer, and the remaining seven values follow the wrappers' register order. The
  // eighth and ninth inputs are the stack words stored in SetUp.
  void args_in(u32 a1, u32 a2, u32 a3, u32 t0, u32 t1, u32 t2, u32 t3) {
    reg(R_A0) = LAYER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_T0) = t0;
    reg(R_T1) = t1;
    reg(R_T2) = t2;
    reg(R_T3) = t3;
  }
  std::vector<u32> args, block;
  f32 angle = 0;
};

// The 15 words of a block: flags, then +4..+56 with U for unwritten.
constexpr u32 U = UNWRITTEN;

TEST_F(VoiceWrappersTest, ChannelPlayBuildsTheBlock) {
  capture(eb::snd_play::address, R_A2);
  struct Case {
    u32 t0, t1;
    std::vector<u32> want;
  };
  // t0 and t1 are optional, and only -1 means not given; 0 is stored like any other value. Each
  // one given adds its flag bit: 0x2B01 | 4 = 0x2B05 for word +12, | 8 = 0x2B09 for word +16, and
  // 0x2B0D for both.
  const Case cases[] = {
      {0xFFFFFFFF, 0xFFFFFFFF, {0x2B01, 0x10, U, U, U, U, U, U, U, 0x17, 0x99, U, 0x16, U, 0xAA}},
      {5, 0xFFFFFFFF, {0x2B05, 0x10, U, 5, U, U, U, U, U, 0x17, 0x99, U, 0x16, U, 0xAA}},
      {0xFFFFFFFF, 0, {0x2B09, 0x10, U, U, 0, U, U, U, U, 0x17, 0x99, U, 0x16, U, 0xAA}},
      {7, 8, {0x2B0D, 0x10, U, 7, 8, U, U, U, U, 0x17, 0x99, U, 0x16, U, 0xAA}},
  };
  for (const Case& c : cases) {
    // Clears the previous case's block back to the marker, since the next call reuses the same
    // stack. The loop stops at sp to keep the caller's two stack words.
    for (u32 a = STACK_TOP - 0x200; a < reg(R_SP); a += 4) psp_store_u32(a, UNWRITTEN);
    ready(4, true);
    args_in(4, 0x33, 0x10, c.t0, c.t1, 0x16, 0x17);
    call(eb::voice_channel_play::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(block, c.want) << c.t0 << " " << c.t1;
    EXPECT_EQ(args[0], 4u);
    EXPECT_EQ(args[1], 0x33u);
  }
  ready(4, false);
  args_in(4, 0x33, 0x10, 1, 2, 3, 4);
  call(eb::voice_channel_play::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Still four, one for each case above: the channel that is not ready returns 0 without reaching
  // the library.
  EXPECT_EQ(calls(eb::snd_play::address), 4u);
}

TEST_F(VoiceWrappersTest, ChannelPlayPannedHandsTheAngleToTheCompletion) {
  capture(eb::sound_voice_start_directed::address, R_A2);
  ready(2, true);
  args_in(2, 0x44, 0x10, 0xFFFFFFFF, 9, 0x16, 0x17);
  guest_regs.f[12] = 1.25f;
  call(eb::voice_channel_play_panned::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  // Compared with the plain play, t3 moves to word +40 and the first stack word to +56. Word +36
  // stays unwritten, because the directed start is what supplies the direction.
  EXPECT_EQ(block, (std::vector<u32>{0x2A09, 0x10, U, U, 9, U, U, U, U, U, 0x17, U, 0x16, U, 0x99}));
  EXPECT_EQ(args[0], 2u);
  EXPECT_EQ(args[1], 0x44u);
  // f12 has to survive the readiness test, so the wrapper stores it in its frame and reloads it
  // before this call.
  EXPECT_EQ(angle, 1.25f);
  ready(2, false);
  args_in(2, 0x44, 0x10, 1, 2, 3, 4);
  call(eb::voice_channel_play_panned::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::sound_voice_start_directed::address), 1u);
}

TEST_F(VoiceWrappersTest, DirectPlaysSkipTheReadinessTest) {
  capture(eb::snd_modify_filtered::address, R_A3);
  args_in(0x21, 0x10, 0x23, 0x24, 0x25, 0x26, 0x27);
  call(eb::voice_play_direct::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  // No channel was made ready, yet the call goes through. a2 lands in word +4, while t1, t2 and t3
  // go to words +48, +36 and +40. There are no optional words here, as t0 is a library argument.
  EXPECT_EQ(block, (std::vector<u32>{0x2B01, 0x10, U, U, U, U, U, U, U, 0x26, 0x27, U, 0x25, U, 0x99}));
  EXPECT_EQ((std::vector<u32>{args[0], args[1], args[2]}), (std::vector<u32>{0x21, 0x23, 0x24}));

  // Panned: the completion fills the direction words in place before the start.
  fake_fn(eb::sound_params_set_direction::address, [this] {
    EXPECT_EQ(guest_regs.f[12], -0.5f);
    // Stands in for the direction step by adding flag bits and filling words +36 and +52. 0x2A01 |
    // 0x1100 gives the 0x3B01 expected below, which proves that the library receives the same
    // block after this change.
    psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A0)) | 0x1100);
    psp_store_u32(reg(R_A0) + 36, 0x64);
    psp_store_u32(reg(R_A0) + 52, 3);
  });
  for (u32 a = STACK_TOP - 0x200; a < reg(R_SP); a += 4) psp_store_u32(a, UNWRITTEN);
  args_in(0x21, 0x10, 0x23, 0x24, 0x25, 0x26, 0x27);
  guest_regs.f[12] = -0.5f;
  call(eb::voice_play_direct_panned::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_EQ(block, (std::vector<u32>{0x3B01, 0x10, U, U, U, U, U, U, U, 0x64, 0x26, U, 0x25, 3, 0x27}));
  EXPECT_EQ((std::vector<u32>{args[0], args[1], args[2]}), (std::vector<u32>{0x21, 0x23, 0x24}));
  EXPECT_EQ(calls(eb::sound_params_set_direction::address), 1u);
}

TEST_F(VoiceWrappersTest, TogglesPickTheCommandBySwitch) {
  struct Case {
    u32 fn, on, off;
  };
  const Case cases[] = {{eb::voice_handle_toggle::address, eb::snd_kill_sound::address, eb::snd_stop_sound::address},
                        {eb::voice_channel_toggle::address, eb::snd_kill_channel::address, eb::snd_stop_channel::address}};
  for (const Case& c : cases) {
    // 0x100 has a zero low byte but still picks the on command, so the whole word is tested.
    for (u32 sw : {0u, 1u, 0x100u, 0xFFFFFFFFu}) {
      u32 got = 0;
      // The fakes are installed again on each pass because they refer to got, which lives only for
      // that pass.
      fake_fn(c.on, [this, &got] { got = reg(R_A0); reg(R_V0) = 2; });
      fake_fn(c.off, [this, &got] { got = reg(R_A0); reg(R_V0) = 1; });
      reg(R_A0) = 0x12345678;
      reg(R_A1) = 0x1F;
      reg(R_A2) = sw;
      call(c.fn);
      EXPECT_EQ(got, 0x1Fu);
      EXPECT_EQ(reg(R_V0), sw != 0 ? 2u : 1u) << sw;
    }
  }
}

TEST_F(VoiceWrappersTest, RampStepIsASignedQuotient) {
  struct Case {
    u32 duration, step;
  };
  // 0xFFFFFFFE is -2, so the step is -0x08000000, or 0xF8000000; an unsigned division would give
  // 0. A duration of 0 gives the same step as 1, and 3 shows the quotient cut towards zero.
  const Case cases[] = {{0, 0x10000000}, {16, 0x01000000}, {0xFFFFFFFE, 0xF8000000}, {1, 0x10000000}, {3, 0x05555555}};
  for (u32 full : {1u, 0u}) {
    for (const Case& c : cases) {
      std::vector<u32> got;
      fake_fn(eb::snd_channel_fade::address, [this, &got] { got = {reg(R_A0), reg(R_A1), reg(R_A2)}; });
      reg(R_A1) = 6;
      reg(R_A2) = c.duration;
      call(full ? eb::voice_channel_ramp_to_full::address : u32{eb::voice_channel_ramp_to_zero::address});
      EXPECT_EQ(got, (std::vector<u32>{6, full ? 127u : 0u, c.step})) << c.duration;
    }
  }
}

TEST_F(VoiceWrappersTest, DriverQueryPassesTheBlock) {
  // The real size is answered only for the expected block address, so the test passes only if a1
  // was moved over the unrelated value in a0.
  fake_fn(eb::snd_block_size::address, [this] { reg(R_V0) = reg(R_A0) == 0x08E00000 ? 0x4000 : 0x80000006; });
  reg(R_A0) = 0x12345678;
  reg(R_A1) = 0x08E00000;
  call(eb::voice_driver_query::address);
  EXPECT_EQ(reg(R_V0), 0x4000u);
}

TEST_F(VoiceWrappersTest, OutputSuspendIsHeldOnceAtATime) {
  fake_fn(eb::sound_output_pause::address, [] {});
  fake_fn(eb::sound_output_resume::address, [] {});
  // Resume is a second entry inside the suspend routine's body, so it is called by its address.
  const u32 resume = 0x0887faec;
  struct Step {
    u32 fn;
    u32 pauses, resumes;
    u8 flag;
  };
  // The counts are running totals and each step starts from the flag left by the one before, so
  // the order matters. A repeated suspend or resume leaves the totals unchanged, and one resume
  // undoes any number of suspends.
  const Step steps[] = {{resume, 0, 0, 0},
                        {eb::voice_layer_output_suspend::address, 1, 0, 1},
                        {eb::voice_layer_output_suspend::address, 1, 0, 1},
                        {resume, 1, 1, 0},
                        {resume, 1, 1, 0},
                        {eb::voice_layer_output_suspend::address, 2, 1, 1}};
  for (const Step& s : steps) {
    reg(R_A0) = LAYER;
    call(s.fn);
    EXPECT_EQ(calls(eb::sound_output_pause::address), s.pauses);
    EXPECT_EQ(calls(eb::sound_output_resume::address), s.resumes);
    EXPECT_EQ(psp_load_u8(LAYER + VOICE_LAYER_OUTPUT_SUSPENDED), s.flag);
  }
  // A flag of 2 is neither off nor on: neither routine acts.
  psp_store_u8(LAYER + VOICE_LAYER_OUTPUT_SUSPENDED, 2);
  reg(R_A0) = LAYER;
  call(eb::voice_layer_output_suspend::address);
  reg(R_A0) = LAYER;
  call(resume);
  // The totals stay at 2 and 1 because suspend acts only on a flag of exactly 0 and resume only on
  // exactly 1.
  EXPECT_EQ(calls(eb::sound_output_pause::address), 2u);
  EXPECT_EQ(calls(eb::sound_output_resume::address), 1u);
}

}  // namespace
