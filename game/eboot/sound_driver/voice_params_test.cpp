// The voice parameter computation: volume scaling and clamps, the pan law, pitch, mono output,
// the phase sign; the oscillators and the table sine.
#include <gtest/gtest.h>

#include <cmath>

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/part_fader.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The tests write slot 5 directly, with no pool set-up. voice_params_update reaches SLOT only
// through the pointer in VOICE_SLOT_CHANNEL, so SetUp has to store it.
constexpr u32 VOICE = VOICE_SLOTS + 5 * VOICE_SLOT_SIZE;
constexpr u32 SLOT = SAS_VOICE_SLOTS + 5 * SAS_VOICE_SLOT_SIZE;

// Index 256 is the quarter turn and gives 32767; index 128 gives 23170. The same function fills
// the guest table and builds the expected values, so the tests can compare exactly.
s32 table(u32 i) { return static_cast<s32>(std::lround(32767.0 * std::sin(static_cast<double>(i) * M_PI / 512.0))); }

// Each test starts from one baseline voice and changes only the fields it is about. Within a test,
// guest memory carries over from one update to the next.
class VoiceParamsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The bound is inclusive because angles 256 and 768 read entry 256 itself (512 - 256 and 1024
    // - 768).
    for (u32 i = 0; i <= 256; ++i) psp_store_u16(SINE_TABLE + 2 * i, static_cast<u32>(table(i)));
    // voice_params_update passes 2.0 in f12 and cents / 1200 in f13 and takes the ratio from f0,
    // so the fake must use the same registers.
    fake_fn(eb::powf::address, [] { guest_regs.f[0] = std::pow(guest_regs.f[12], guest_regs.f[13]); }, {regs(R_V0)});
    for (u32 p = 0; p < 16; ++p) psp_store_u16(PART_FADERS + 16 * p, 4095);
    // A centred full-volume voice at 44,100 Hz on part 2.
    psp_store_u32(VOICE + VOICE_SLOT_CHANNEL, SLOT);
    psp_store_u8(VOICE + VOICE_SLOT_PART, 2);
    psp_store_u16(VOICE + VOICE_SLOT_VOLUME_BASE, 4095);
    psp_store_u16(VOICE + VOICE_SLOT_VOLUME, 4095);
    psp_store_u8(VOICE + VOICE_SLOT_VOLUME_PERCENT, 100);
    // 64 + 64 - 64 = 64, doubled to angle 128, an eighth of a turn, where sine and cosine are
    // equal: both sides get 4095 * 23170 / 32767 = 2895.
    psp_store_u8(VOICE + VOICE_SLOT_PAN_BASE, 64);
    psp_store_u8(VOICE + VOICE_SLOT_PAN, 64);
    // Both volumes are multiplied by this byte, so a zero here would silence the voice.
    psp_store_u8(VOICE + VOICE_SLOT_PHASE_SIGN, 1);
    psp_store_u32(VOICE + VOICE_SLOT_SAMPLE_RATE, 44100);
  }
  // The halfword is read as signed because the phase sign and the left inversion can store
  // negative volumes.
  s32 left() { return static_cast<s16>(psp_load_u16(SLOT + SAS_VOICE_SLOT_VOLUME_LEFT)); }
  s32 right() { return static_cast<s16>(psp_load_u16(SLOT + SAS_VOICE_SLOT_VOLUME_RIGHT)); }
  u32 pitch() { return psp_load_u16(SLOT + SAS_VOICE_SLOT_PITCH); }
  void update() {
    reg(R_A0) = VOICE;
    call(eb::voice_params_update::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
};

TEST_F(VoiceParamsTest, SineReadsTheQuarterTableByQuadrant) {
  struct Case {
    u32 angle;
    s32 value;
  };
  // The angles sit on and beside the quadrant borders. 300 mirrors to 512 - 300 = 212, 600 reads
  // 600 - 512 = 88 negated, 800 reads 1024 - 800 = 224 negated, and 1029 wraps to 5.
  for (const Case& c : {Case{0, table(0)}, Case{5, table(5)}, Case{255, table(255)}, Case{256, table(256)},
                        Case{300, table(212)}, Case{511, table(1)}, Case{512, -table(0)}, Case{600, -table(88)},
                        Case{767, -table(255)}, Case{768, -table(256)}, Case{800, -table(224)}, Case{1023, -table(1)},
                        Case{1024 + 5, table(5)}}) {
    reg(R_A0) = c.angle;
    call(eb::sine1024::address);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(c.value)) << c.angle;
    reg(R_A0) = c.angle;
    call(eb::cosine1024::address);
    reg(R_A0) = c.angle + 256;
    // The cosine has to be saved here, since the next call overwrites v0.
    const u32 cosine = reg(R_V0);
    call(eb::sine1024::address);
    EXPECT_EQ(cosine, reg(R_V0)) << c.angle;
  }
  psp_store_u16(SINE_TABLE + 2 * 10, 0x8000);  // -32768 negated stays -32768 in 16 bits
  // 522 - 512 = 10 selects the changed entry in the negated half. The 32-bit negation gives
  // 0x00008000, which the final sign extension turns back into 0xFFFF8000.
  reg(R_A0) = 522;
  call(eb::sine1024::address);
  EXPECT_EQ(reg(R_V0), 0xFFFF8000u);
}

TEST_F(VoiceParamsTest, OscillatorSetClearAdvanceAndValue) {
  constexpr u32 LFO = 0x08C00000;
  // A nonzero phase beforehand makes the restart at 0 visible.
  psp_store_u32(LFO + VOICE_LFO_PHASE, 0x1234);
  reg(R_A0) = LFO;
  reg(R_A1) = 0x12345;  // the low halves are kept
  reg(R_A2) = 0x10000 + 1000;
  call(eb::voice_lfo_set::address);
  EXPECT_EQ(psp_load_u32(LFO + VOICE_LFO_PHASE), 0u);
  EXPECT_EQ(psp_load_u16(LFO + VOICE_LFO_RATE), 0x2345u);
  EXPECT_EQ(psp_load_u16(LFO + VOICE_LFO_DEPTH), 1000u);
  psp_store_u32(LFO + VOICE_LFO_PHASE, 0xFFFFFFF0);
  psp_store_u16(LFO + VOICE_LFO_RATE, 0x20);
  // a0 still holds LFO, because voice_lfo_set does not write it. The sum 0xFFFFFFF0 + 0x20 leaves
  // 0x10 in 32 bits.
  call(eb::voice_lfo_advance::address);
  EXPECT_EQ(psp_load_u32(LFO + VOICE_LFO_PHASE), 0x10u);  // wraps
  struct Case {
    u32 phase;
    s32 value;
  };
  // The angle is phase >> 8, so 256 << 8 is the positive peak and 768 << 8 the negative one.
  // Truncation toward zero gives 999 and -999; the last case drops its low 0xFF and gives 23170 *
  // 1000 / 32768 = 707.
  for (const Case& c : {Case{0, 0}, Case{256 << 8, 32767 * 1000 / 32768}, Case{768 << 8, -32767 * 1000 / 32768},
                        Case{(128 << 8) + 0xFF, table(128) * 1000 / 32768}}) {
    psp_store_u32(LFO + VOICE_LFO_PHASE, c.phase);
    reg(R_A0) = LFO;
    call(eb::voice_lfo_value::address);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(c.value)) << c.phase;
  }
  // voice_lfo_value has replaced a0 with the sine angle, so the address must be loaded again.
  reg(R_A0) = LFO;
  call(eb::voice_lfo_clear::address);
  EXPECT_EQ(psp_load_u32(LFO) | psp_load_u32(LFO + 4), 0u);
}

TEST_F(VoiceParamsTest, VolumeScalesAndClamps) {
  struct Case {
    u32 base, gain, volume, percent, lfo_depth, lfo_phase;
    s32 vol;  // before the pan law
  };
  // In the third case the base stays 2000 at full gain, 50 % of 1000 is 500, and 2000 * 500 / 4095
  // truncates to 244. 0xF000 is read as -4096. The last case needs depth 2, because depth 1 at the
  // peak truncates to 0 and would not pass 4095.
  const Case cases[] = {
      {4095, 4095, 4095, 100, 0, 0, 4095},
      {4095, 2000, 4095, 100, 0, 0, 2000},
      {2000, 4095, 1000, 50, 0, 0, 2000 * 500 / 4095},
      {4095, 4095, 4095, 0, 0, 0, 0},
      {4095, 4095, 4095, 200, 0, 0, 4095},                                 // above 100 %, clamped
      {4095, 4095, 200, 100, 1000, 768 << 8, 0},                           // the swing's low half clamps at 0
      {4095, 4095, 200, 100, 1000, 256 << 8, 200 + 32767 * 1000 / 32768},  // the high half adds
      {4095, 0xF000, 4095, 100, 0, 0, 0},                                  // a negative gain clamps at 0
      {4095, 4095, 4095, 100, 2, 256 << 8, 4095},                          // 4096 clamps to 4095
  };
  for (const Case& c : cases) {
    psp_store_u16(VOICE + VOICE_SLOT_VOLUME_BASE, c.base);
    psp_store_u16(PART_FADERS + 16 * 2 + PART_FADER_OUTPUT, c.gain);
    psp_store_u16(PART_FADERS + 16 * 3 + PART_FADER_OUTPUT, 0);  // a neighbour part's fader is not read
    psp_store_u16(VOICE + VOICE_SLOT_VOLUME, c.volume);
    psp_store_u8(VOICE + VOICE_SLOT_VOLUME_PERCENT, c.percent);
    psp_store_u16(VOICE + VOICE_SLOT_VOLUME_LFO + VOICE_LFO_DEPTH, c.lfo_depth);
    // The update reads the oscillator without advancing it, so the phase set here is the one used.
    psp_store_u32(VOICE + VOICE_SLOT_VOLUME_LFO + VOICE_LFO_PHASE, c.lfo_phase);
    psp_store_u8(VOICE + VOICE_SLOT_PART, 0x82);  // the no-part bit is ignored
    update();
    // The volume is truncated before the pan factor is applied, and the expected value must round
    // in the same order: 244 * 23170 / 32767 gives 172.
    EXPECT_EQ(left(), c.vol * table(128) / 32767) << c.base << " " << c.percent;
    EXPECT_EQ(right(), c.vol * table(128) / 32767) << c.base << " " << c.percent;
  }
}

TEST_F(VoiceParamsTest, PanLawMonoAndEffectSend) {
  struct Case {
    u32 base, pan;
    u32 cos_index, sin_index;
  };
  // With q the clamped pan sum, the right side reads entry 2q and the left 256 - 2q. Base 64 with
  // pan 10 gives q = 10, so 20 and 236. 100 + 100 - 64 = 136 clamps to 127, so the left side keeps
  // a small volume, 50, even at the far right.
  for (const Case& c : {Case{64, 64, 128, 128}, Case{0, 0, 256, 0}, Case{64, 0, 256, 0}, Case{127, 64, 2, 254},
                        Case{100, 100, 2, 254}, Case{64, 10, 236, 20}}) {
    psp_store_u8(VOICE + VOICE_SLOT_PAN_BASE, c.base);
    psp_store_u8(VOICE + VOICE_SLOT_PAN, c.pan);
    update();
    EXPECT_EQ(left(), 4095 * table(c.cos_index) / 32767) << c.base << " " << c.pan;
    EXPECT_EQ(right(), 4095 * table(c.sin_index) / 32767) << c.base << " " << c.pan;
  }
  // Mono: the mean of the two, truncated.
  psp_store_u8(VOICE + VOICE_SLOT_PAN_BASE, 64);
  psp_store_u8(VOICE + VOICE_SLOT_PAN, 10);
  psp_store_u32(MONO_OUTPUT, 1);
  psp_store_u16(VOICE + VOICE_SLOT_EFFECT_SEND, 160);
  // A bit that is already pending must survive, since the update ORs its own bits in.
  psp_store_u32(SLOT + SAS_VOICE_SLOT_PENDING, 0x100);
  update();
  // The sides are 4064 and 501, whose sum 4565 halves to 2282.
  const s32 l = 4095 * table(236) / 32767, r = 4095 * table(20) / 32767;
  EXPECT_EQ(left(), (l + r) / 2);
  EXPECT_EQ(right(), (l + r) / 2);
  // The effect send is copied as it is, without pan, volume or the mono mean.
  EXPECT_EQ(psp_load_u16(SLOT + SAS_VOICE_SLOT_EFFECT_LEFT), 160u);
  EXPECT_EQ(psp_load_u16(SLOT + SAS_VOICE_SLOT_EFFECT_RIGHT), 160u);
  EXPECT_EQ(psp_load_u32(SLOT + SAS_VOICE_SLOT_PENDING), 0x100u | SLOT_VOLUME | SLOT_PITCH);
}

TEST_F(VoiceParamsTest, PitchFromRateAndCents) {
  struct Case {
    u32 rate;
    s32 base, offset, bend, lfo;
    u32 pitch;
  };
  // 1200 cents double the rate: 96000 * 4096 / 44100 = 8916 = 0x22D4, whichever term supplies
  // them. 176400 Hz would give 0x4000 and is held at 0x3FFF, while 176000 Hz gives 16346 and stays
  // below the limit.
  const Case cases[] = {
      {44100, 0, 0, 0, 0, 0x1000},   {22050, 0, 0, 0, 0, 0x800},  {48000, 1200, 0, 0, 0, 0x22D4},
      {48000, 0, 600, 600, 0, 0x22D4}, {48000, 0, 0, 0, 1200, 0x22D4}, {44100, -1200, 0, 0, 0, 0x800},
      {44100, 2400, 0, 0, 0, 0x3FFF}, {176400, 0, 0, 0, 0, 0x3FFF},
      {176000, 0, 0, 0, 0, 176000u * 4096 / 44100},
  };
  for (const Case& c : cases) {
    psp_store_u32(VOICE + VOICE_SLOT_SAMPLE_RATE, c.rate);
    // Negative cents keep their low 16 bits, -1200 as 0xFB50, and the update sign-extends them
    // again.
    psp_store_u16(VOICE + VOICE_SLOT_PITCH_BASE, static_cast<u32>(c.base));
    psp_store_u16(VOICE + VOICE_SLOT_PITCH_OFFSET, static_cast<u32>(c.offset));
    psp_store_u16(VOICE + VOICE_SLOT_BEND_CENTS, static_cast<u32>(c.bend));
    // The pitch oscillator at its peak gives depth * 32767 / 32768: depth lfo + 1 reaches lfo.
    psp_store_u16(VOICE + VOICE_SLOT_PITCH_LFO + VOICE_LFO_DEPTH, c.lfo == 0 ? 0 : static_cast<u32>(c.lfo) + 1);
    // At this peak a depth of 1201 yields 1201 * 32767 / 32768, truncated to 1200.
    psp_store_u32(VOICE + VOICE_SLOT_PITCH_LFO + VOICE_LFO_PHASE, 256 << 8);
    update();
    EXPECT_EQ(pitch(), c.pitch) << c.rate << " " << c.base;
  }
}

TEST_F(VoiceParamsTest, PhaseSignFollowsTheModesTopBits) {
  struct Step {
    u32 mode;
    s32 sign;   // after the update
    bool left_negative, right_negative;
  };
  // Started with mode 0x80: the sign stays, the left side is inverted.
  psp_store_u8(VOICE + VOICE_SLOT_MODE_PREVIOUS, 0x80);
  // The order matters, as each step's previous mode is the one before it. 0x80 to 0x00 flips the
  // sign, but passing through 0xC0 or 0x40 does not, so the fifth and seventh steps keep 1. The
  // low bits of 0x8C and 0x0C are masked off before the comparison.
  const Step steps[] = {
      {0x80, 1, true, false},  {0x00, -1, true, true},  {0x80, 1, true, false}, {0xC0, 1, true, false},
      {0x00, 1, false, false}, {0x40, 1, false, false}, {0x80, 1, true, false}, {0x8C, 1, true, false},
      {0x0C, -1, true, true},
  };
  for (const Step& s : steps) {
    psp_store_u8(VOICE + VOICE_SLOT_MODE, s.mode);
    update();
    EXPECT_EQ(static_cast<s8>(psp_load_u8(VOICE + VOICE_SLOT_PHASE_SIGN)), s.sign) << s.mode;
    // The whole mode byte is remembered, low bits included; the mask is applied when it is read.
    EXPECT_EQ(psp_load_u8(VOICE + VOICE_SLOT_MODE_PREVIOUS), s.mode);
    EXPECT_EQ(left() < 0, s.left_negative) << s.mode;
    EXPECT_EQ(right() < 0, s.right_negative) << s.mode;
    // Both volumes are computed afresh in each update before the sign is applied, so negations do
    // not build up and the magnitude stays 2895.
    EXPECT_EQ(std::abs(left()), 4095 * table(128) / 32767);
  }
}

}  // namespace
