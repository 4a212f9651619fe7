/*
 * Checks the VAG decoder directly and the sound mixer through its firmware handlers, called as a
 * guest program would call them. In the mixer tests, encoded blocks go into guest memory, the
 * handlers configure and key on voices with arguments in guest registers, and a core call renders
 * frames that the test reads back. Guest memory, the registers and the mixer's state carry over
 * from call to call, so the fixture resets them before each test, and tests that loop over cases
 * with fresh voices call sas_init themselves. The grain must be set before rendering, and a
 * voice's data and envelope before its key-on. Blocks mostly use shift 12 and filter 0, so the
 * expected output can be read off the nibbles.
 */
#include "host/audio/sas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "host/audio/vag.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"

namespace {

constexpr u32 VAG_ADDR = 0x08800000;
constexpr u32 OUT_ADDR = 0x08900000;
// Full envelope height. As an attack rate it also reaches the top in a single step.
constexpr s32 FULL = 0x40000000;

// A block of 28 nibbles; with shift 12 and filter 0 each nibble decodes to its own signed value.
std::vector<u8> block(u8 head, u8 flags, std::initializer_list<int> nibbles) {
  // A short list leaves the remaining samples at zero. More than 28 nibbles would write past the
  // 16 bytes.
  std::vector<u8> b(VAG_BLOCK_BYTES, 0);
  b[0] = head;
  b[1] = flags;
  int i = 0;
  for (int n : nibbles) {
    const u8 nib = static_cast<u8>(n & 0xF);
    // The low half of a byte is the earlier sample: -8 then -7 gives nibbles 8 and 9, stored as
    // 0x98.
    b[2 + i / 2] |= (i & 1) ? static_cast<u8>(nib << 4) : nib;
    ++i;
  }
  return b;
}

std::vector<u8> filled_block(u8 head, u8 flags, int nibble) {
  std::vector<u8> b(VAG_BLOCK_BYTES, 0);
  b[0] = head;
  b[1] = flags;
  const u8 nib = static_cast<u8>(nibble & 0xF);
  // Both halves hold the same nibble, so the order of the samples within a byte cannot matter
  // here.
  for (int i = 2; i < VAG_BLOCK_BYTES; ++i) b[i] = static_cast<u8>(nib | (nib << 4));
  return b;
}

TEST(VagDecode, ShiftFilterAndSaturation) {
  struct Case {
    const char* name;
    u8 head;
    int nibble;
    s32 history1, history2;
    s32 first, last;  // first and 28th decoded sample
  };
  const Case CASES[] = {
      {"shift 12 filter 0, nibbles 1", 0x0C, 1, 0, 0, 1, 1},
      {"negative nibble sign-extends", 0x0C, 0xF, 0, 0, -1, -1},
      {"shift 0: nibble x 4096", 0x00, 7, 0, 0, 28672, 28672},
      {"0x50 selects filter 0, history ignored", 0x5C, 1, 1000, 1000, 1, 1},
      {"0xFC selects filter 0", 0xFC, 2, -1000, 500, 2, 2},
      // filter 1: (h1 * 60) >> 6 + 28672 saturates at once from 32767.
      {"filter 1 saturates high", 0x10, 7, 32767, 0, 32767, 32767},
      {"filter 1 saturates low", 0x10, -8, -32768, 0, -32768, -32768},
      // filter 2 from h1 = 64, h2 = 0: (64 * 115) >> 6 = 115, + 0.
      {"filter 2 prediction", 0x2C, 0, 64, 0, 115, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const std::vector<u8> b = filled_block(c.head, 0, c.nibble);
    s32 h1 = c.history1, h2 = c.history2;
    s16 out[VAG_BLOCK_SAMPLES];
    vag_decode_block(b.data(), &h1, &h2, out);
    EXPECT_EQ(out[0], c.first);
    // The filter 2 row is the one with both values zero. Its prediction keeps running after the
    // first sample, so its last field is a filler and is not compared.
    if (c.last != 0 || c.nibble != 0) {
      EXPECT_EQ(out[27], c.last);
    }
    // The history must hold the samples as stored, after clamping, with the newer one in h1; the
    // next block's prediction starts from them.
    EXPECT_EQ(h1, out[27]);
    EXPECT_EQ(h2, out[26]);
  }
}

TEST(VagDecode, FilterTwoFollowsItsRecurrence) {
  // Expected values from the recurrence itself: s = ((h1 * 115 + h2 * -52) >> 6) + nibble * 16.
  const std::vector<u8> b = filled_block(0x28, 0, 3);  // shift 8: 3 * 4096 >> 8 = 48
  s32 h1 = 0, h2 = 0;
  s16 out[VAG_BLOCK_SAMPLES];
  vag_decode_block(b.data(), &h1, &h2, out);
  s32 e1 = 0, e2 = 0;
  for (int i = 0; i < VAG_BLOCK_SAMPLES; ++i) {
    // From silence this gives 48, then (48 * 115 >> 6) + 48 = 134, then ((134 * 115 - 48 * 52) >>
    // 6) + 48 = 249. The decoder adds the nibble times 64 before its shift instead, which comes to
    // the same value because a multiple of 64 passes through the shift exactly.
    s32 s = ((e1 * 115 + e2 * -52) >> 6) + 48;
    s = s > 32767 ? 32767 : (s < -32768 ? -32768 : s);
    ASSERT_EQ(out[i], s) << "sample " << i;
    e2 = e1;
    e1 = s;
  }
}

// Runs firmware handlers with their arguments in a0-a3, t0-t2.
u32 call(void (*handler)(), std::initializer_list<u32> args) {
  // Seven registers, so at most seven arguments. Registers beyond the given arguments keep what an
  // earlier call left in them.
  static constexpr int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
  int i = 0;
  for (u32 a : args) guest_regs.r[REGS[i++]] = a;
  // A marker in the result register: a handler that forgets to set its result returns this instead
  // of a plausible leftover 0.
  guest_regs.r[R_V0] = 0xDEAD0001;
  handler();
  return guest_regs.r[R_V0];
}

struct Sas : ::testing::Test {
  void SetUp() override {
    // A fatal failure here keeps the test body from running without guest memory.
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    sas_init();
  }

  void put_blocks(const std::vector<std::vector<u8>>& blocks, u32 address = VAG_ADDR) {
    for (const auto& b : blocks) {
      // A failed ASSERT leaves just this helper; the calling test is marked as failed but carries
      // on.
      ASSERT_EQ(psp_mem_write(address, b.data(), b.size()), 0);
      address += VAG_BLOCK_BYTES;
    }
  }

  // A voice whose envelope sits at full height from its first frame and whose volume is unity,
  // so the output frames are the decoded samples themselves.
  void flat_voice(u32 voice, u32 size, u32 loop) {
    EXPECT_EQ(call(__sceSasSetVoice, {0, voice, VAG_ADDR, size, loop}), 0u);
    // The attack covers the full height in one frame, and a zero decay rate with sustain at FULL
    // holds it there. The last value is the release rate, which matters only after key-off:
    // 0x40000000 / 0x400000 = 256 frames.
    EXPECT_EQ(call(__sceSasSetADSR, {0, voice, 0xF, FULL, 0, FULL, 0x400000}), 0u);
    EXPECT_EQ(call(__sceSasSetKeyOn, {0, voice}), 0u);
  }

  // Also called while a voice plays, to change the number of frames per core call; the key-off
  // test relies on the voice surviving that.
  void init(u32 grain, u32 voices = 32) { EXPECT_EQ(call(__sceSasInit, {0, grain, voices, 0, 44100}), 0u); }

  // Returns the left channel. The frame count is not passed to the handler, which renders the
  // grain set by init, so asking for more than the grain would read stale memory.
  std::vector<s16> core(u32 frames, bool mix = false) {
    if (mix) {
      // 0x1000 is unity, so the samples already in the buffer enter the mix unscaled.
      call(__sceSasCoreWithMix, {0, OUT_ADDR, 0x1000, 0x1000});
    } else {
      call(__sceSasCore, {0, OUT_ADDR});
    }
    std::vector<s16> left(frames);
    // A frame is two interleaved 16-bit samples, left first, hence the stride of 4 bytes.
    for (u32 j = 0; j < frames; ++j) left[j] = static_cast<s16>(psp_load_u16(OUT_ADDR + 4 * j));
    return left;
  }

  // The handler returns one bit per voice, with voice 0 in the lowest.
  bool ended(u32 voice) { return (call(__sceSasGetEndFlag, {0}) >> voice) & 1; }
};

TEST_F(Sas, EndFlagsSevenStopsBeforeAnySample) {
  put_blocks({filled_block(0x0C, 7, 5)});
  init(28);
  flat_voice(3, 16, 0);
  // A keyed-on voice reads as playing even before the first core call; the end shows once the
  // mixer has met the stop block.
  EXPECT_FALSE(ended(3));
  const std::vector<s16> out = core(28);
  for (s16 s : out) EXPECT_EQ(s, 0);
  EXPECT_TRUE(ended(3));
}

TEST_F(Sas, LoopMarkersRepeatOnlyWithTheLoopFlag) {
  // Block 0 plain (1s), block 1 loop start (2s), block 2 end + repeat (3s).
  put_blocks({filled_block(0x0C, 0, 1), filled_block(0x0C, 4, 2), filled_block(0x0C, 3, 3)});
  struct Case {
    u32 loop;
    std::vector<int> per_block;  // value of each 28-frame run; 0 after the voice ended
  };
  // With the loop flag, the end of block 2 jumps back to block 1, not to block 0, giving 1 2 3 2 3
  // 2. Without it the same marker ends the voice.
  const Case CASES[] = {{1, {1, 2, 3, 2, 3, 2}}, {0, {1, 2, 3, 0, 0, 0}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.loop);
    sas_init();
    init(28 * 6);
    flat_voice(0, 48, c.loop);
    const std::vector<s16> out = core(28 * 6);
    for (int k = 0; k < 6; ++k) {
      for (int i = 0; i < 28; ++i) ASSERT_EQ(out[k * 28 + i], c.per_block[k]) << "run " << k << " frame " << i;
    }
    EXPECT_EQ(ended(0), c.loop == 0);
  }
}

TEST_F(Sas, DataWithoutEndMarkerEndsAtTheSize) {
  put_blocks({filled_block(0x0C, 0, 4), filled_block(0x0C, 0, 4), filled_block(0x0C, 0, 4)});
  init(100);
  flat_voice(0, 40, 0);  // two whole blocks fit in 40 bytes, the third would pass the size
  const std::vector<s16> out = core(100);
  // Two blocks of 28 samples make 56 audible frames; the rest of the grain must be silence.
  for (int j = 0; j < 100; ++j) ASSERT_EQ(out[j], j < 56 ? 4 : 0) << j;
  EXPECT_TRUE(ended(0));
}

TEST_F(Sas, PitchSetsTheConsumptionRate) {
  std::vector<std::vector<u8>> blocks;
  for (int k = 0; k < 4; ++k) {
    // Neighbouring samples always differ, also across the block seam (3 then -8), so a slip of one
    // sample shows up.
    blocks.push_back(block(0x0C, 0, {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5,
                                     6,  7,  -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3}));
  }
  put_blocks(blocks);
  std::vector<s16> decoded;
  for (int k = 0; k < 4; ++k) {
    // Restarting the history per block is harmless because filter 0 ignores it.
    s32 h1 = 0, h2 = 0;
    s16 s[28];
    vag_decode_block(blocks[k].data(), &h1, &h2, s);
    decoded.insert(decoded.end(), s, s + 28);
  }
  struct Case {
    u32 pitch;
    int num, den;  // frame j plays decoded sample j * num / den
  };
  // A pitch of 4096 consumes one sample per frame. At 0x4000, frame 27 plays sample 108, which
  // lies in the fourth block; at 2048 each sample is held for two frames, without interpolation.
  const Case CASES[] = {{4096, 1, 1}, {8192, 2, 1}, {2048, 1, 2}, {0x4000, 4, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pitch);
    sas_init();
    init(28);
    flat_voice(0, 64, 0);
    EXPECT_EQ(call(__sceSasSetPitch, {0, 0, c.pitch}), 0u);
    const std::vector<s16> out = core(28);
    for (int j = 0; j < 28; ++j) ASSERT_EQ(out[j], decoded[j * c.num / c.den]) << j;
  }
}

TEST_F(Sas, SimpleEnvelopeAttackDecayAndRelease) {
  // The blocks loop endlessly, so running out of data cannot end the voice and the end flag must
  // come from the release.
  put_blocks({filled_block(0x0C, 4, 1), filled_block(0x0C, 3, 1)});
  // With a grain of one frame, each core call advances the envelope by exactly one step.
  init(1);
  EXPECT_EQ(call(__sceSasSetVoice, {0, 5, VAG_ADDR, 32, 1}), 0u);
  EXPECT_EQ(call(__sceSasSetSimpleADSR, {0, 5, 0x000F, 0x1FC0}), 0u);
  EXPECT_EQ(call(__sceSasSetKeyOn, {0, 5}), 0u);
  auto height = [&] { return call(__sceSasGetEnvelopeHeight, {0, 5}); };
  for (int f = 1; f <= 63; ++f) core(1);
  EXPECT_EQ(height(), 63u * 0x1000000);  // one attack step per frame
  core(1);
  EXPECT_EQ(height(), static_cast<u32>(FULL));  // 0x40000000 / 0x1000000 = 64 frames
  core(1);
  EXPECT_EQ(height(), static_cast<u32>(FULL - 0x200000));
  // (0x40000000 - 0x30000000) / 0x200000 = 128 decay steps from full height.
  for (int f = 2; f <= 128; ++f) core(1);
  EXPECT_EQ(height(), 0x30000000u);
  core(1);
  EXPECT_EQ(height(), 0x30000000u);  // sustain holds

  // Release at 0x400000 from 0x30000000 takes 192 frames.
  EXPECT_EQ(call(__sceSasSetKeyOff, {0, 5}), 0u);
  // After 191 steps one release step of 0x400000 remains, so the voice must still read as playing.
  for (int f = 1; f < 192; ++f) core(1);
  EXPECT_FALSE(ended(5));
  core(1);
  EXPECT_TRUE(ended(5));
  EXPECT_EQ(height(), 0u);
}

TEST_F(Sas, KeyOffFromFullHeightEndsAfter256Frames) {
  put_blocks({filled_block(0x0C, 4, 1), filled_block(0x0C, 3, 1)});
  init(256);
  flat_voice(2, 32, 1);
  core(256);
  EXPECT_EQ(call(__sceSasGetEnvelopeHeight, {0, 2}), static_cast<u32>(FULL));
  EXPECT_EQ(call(__sceSasSetKeyOff, {0, 2}), 0u);
  // Shrinking the grain stops one frame short of the end: 255 steps leave 0x400000 of height, and
  // the single frame after that removes it.
  init(255);
  core(255);
  EXPECT_FALSE(ended(2));  // in release a voice reads as playing
  init(1);
  core(1);
  EXPECT_TRUE(ended(2));  // 0x40000000 / 0x400000 = 256 frames
}

TEST_F(Sas, CoreWithMixSaturates) {
  put_blocks({filled_block(0x00, 4, 3), filled_block(0x00, 3, 3)});  // shift 0: 3 * 4096 = 12288
  struct Case {
    s32 volume;
    s16 before, after;
  };
  // The voice contributes 12288 or, with negative volume, -12288. So 30000 + 12288 = 42288 clamps
  // to 32767, the mirrored case clamps to -32768, and -12288 + 12288 cancels to 0.
  const Case CASES[] = {{0x1000, 30000, 32767}, {-0x1000, -30000, -32768}, {0x1000, -12288, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    sas_init();
    init(4);
    flat_voice(0, 32, 1);
    call(__sceSasSetVolume, {0, 0, static_cast<u32>(c.volume), static_cast<u32>(c.volume)});
    for (u32 j = 0; j < 4; ++j) {
      psp_store_u16(OUT_ADDR + 4 * j, static_cast<u16>(c.before));
      psp_store_u16(OUT_ADDR + 4 * j + 2, static_cast<u16>(c.before));
    }
    const std::vector<s16> out = core(4, true);
    for (s16 s : out) EXPECT_EQ(s, c.after);
    // core() returns the left channel, so the right one is checked here, on the first frame.
    EXPECT_EQ(static_cast<s16>(psp_load_u16(OUT_ADDR + 2)), c.after);
  }
}

TEST_F(Sas, InitClampsGrainAndVoiceCount) {
  struct Case {
    u32 grain, voices;
    u32 frames_written;
    bool voice31_heard;
  };
  const Case CASES[] = {
      {2048, 0, 256, true},  // both out of range: defaults
      {0, 33, 256, true},
      {1024, 32, 1024, true},
      {10, 31, 10, false},  // voice 31 lies beyond the voice count
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.grain);
    sas_init();
    put_blocks({filled_block(0x0C, 4, 1), filled_block(0x0C, 3, 1)});
    // Runs to 1024 inclusive, so that even the largest grain has a marker word right after its
    // last frame.
    for (u32 j = 0; j <= 1024; ++j) psp_store_u32(OUT_ADDR + 4 * j, 0xDEAD0002);
    init(c.grain, c.voices);
    flat_voice(31, 32, 1);
    call(__sceSasCore, {0, OUT_ADDR});
    // The word past the last frame must keep its marker and the last frame must have lost it,
    // which pins the grain from both sides.
    EXPECT_EQ(psp_load_u32(OUT_ADDR + 4 * c.frames_written), 0xDEAD0002u);
    EXPECT_NE(psp_load_u32(OUT_ADDR + 4 * (c.frames_written - 1)), 0xDEAD0002u);
    // The marker's low half is 2, so neither expected value can be a leftover.
    EXPECT_EQ(psp_load_u16(OUT_ADDR), c.voice31_heard ? 1u : 0u);
  }
}

TEST_F(Sas, VoiceNumbersAbove31AreRejected) {
  struct Case {
    const char* name;
    void (*handler)();
    u32 expected;
  };
  const Case CASES[] = {
      {"SetVoice", __sceSasSetVoice, SAS_ERROR_BAD_VOICE},   {"SetPitch", __sceSasSetPitch, SAS_ERROR_BAD_VOICE},
      {"SetVolume", __sceSasSetVolume, SAS_ERROR_BAD_VOICE}, {"SetADSR", __sceSasSetADSR, SAS_ERROR_BAD_VOICE},
      {"SetSimpleADSR", __sceSasSetSimpleADSR, SAS_ERROR_BAD_VOICE},
      {"KeyOn", __sceSasSetKeyOn, SAS_ERROR_BAD_VOICE},     {"KeyOff", __sceSasSetKeyOff, SAS_ERROR_BAD_VOICE},
      {"GetEnvelopeHeight", __sceSasGetEnvelopeHeight, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // 32 is the first number out of range; 0xFFFFFFFF is -1 when read as signed and would slip
    // through a signed upper-bound check.
    for (u32 voice : {32u, 0xFFFFFFFFu}) {
      EXPECT_EQ(call(c.handler, {0, voice, VAG_ADDR, 0x1000, 1, 0x7FFFFFFF, 0x7FFFFFFF}), c.expected);
    }
  }
  // Voices that were never keyed on read as ended, so a full mask also shows that no rejected
  // key-on started one.
  EXPECT_EQ(call(__sceSasGetEndFlag, {0}), 0xFFFFFFFFu);  // nothing was keyed on
}

TEST_F(Sas, PauseFreezesVoices) {
  put_blocks({filled_block(0x0C, 4, 1), filled_block(0x0C, 3, 2)});
  init(28);
  flat_voice(0, 32, 1);
  flat_voice(4, 32, 1);
  // The mask 0x11 names voices 0 and 4; the last argument pauses them when 1 and resumes them when
  // 0.
  EXPECT_EQ(call(__sceSasSetPause, {0, 0x11, 1}), 0u);
  EXPECT_EQ(call(__sceSasGetPauseFlag, {0}), 0x11u);
  for (s16 s : core(28)) EXPECT_EQ(s, 0);
  EXPECT_EQ(call(__sceSasSetPause, {0, 0x01, 0}), 0u);
  EXPECT_EQ(call(__sceSasGetPauseFlag, {0}), 0x10u);
  // Voice 0 resumes at its first block; voice 4 stays silent.
  for (s16 s : core(28)) EXPECT_EQ(s, 1);
  // Had the paused voice gone on consuming data, the second block's 2s would have come one call
  // earlier. Had voice 4 resumed too, the two voices would add up.
  for (s16 s : core(28)) EXPECT_EQ(s, 2);
}

TEST_F(Sas, HostileGuestValuesStayBounded) {
  // Sample data running off the end of RAM, the largest pitch, volumes and rates: the mixer
  // must return, keep its envelope in range and saturate instead of overflowing.
  put_blocks({filled_block(0x00, 0, 7)}, 0x09FFFFF0);
  init(1024);
  const u32 big = 0x7FFFFFFF;
  // The block fills the last 16 bytes of RAM, so the first one decodes normally and the data after
  // it is unmapped, although the size claims far more.
  EXPECT_EQ(call(__sceSasSetVoice, {0, 0, 0x09FFFFF0, big, 1}), 0u);
  EXPECT_EQ(call(__sceSasSetADSR, {0, 0, 0xF, big, big, big, big}), 0u);
  EXPECT_EQ(call(__sceSasSetPitch, {0, 0, big}), 0u);
  EXPECT_EQ(call(__sceSasSetVolume, {0, 0, big, 0x80000000}), 0u);
  EXPECT_EQ(call(__sceSasSetKeyOn, {0, 0}), 0u);
  EXPECT_EQ(call(__sceSasSetVoice, {0, 1, VAG_ADDR, 0xFFFFFFF0, 1}), 0u);  // negative size: no data
  EXPECT_EQ(call(__sceSasSetKeyOn, {0, 1}), 0u);
  // Reads back one frame, although the call still renders the whole grain of 1024.
  const std::vector<s16> out = core(1);
  EXPECT_EQ(out[0], 28672);  // 7 * 4096 at full height and unity volume
  EXPECT_EQ(static_cast<s16>(psp_load_u16(OUT_ADDR + 2)), -28672);  // volume clamped to -unity
  EXPECT_TRUE(ended(1));
  for (int k = 0; k < 8; ++k) core(1024);  // runs into unmapped bytes, which decode as zeros
  // Compared as unsigned, so a height that went negative would fail as well.
  EXPECT_LE(call(__sceSasGetEnvelopeHeight, {0, 0}), static_cast<u32>(FULL));
  // Shows that reads really left mapped memory; without it the test could pass while staying
  // inside RAM.
  EXPECT_GT(psp_bad_access_count(), 0u);

  // A negative pitch holds the sample instead of wrapping the phase.
  sas_init();
  put_blocks({block(0x0C, 4, {1, 2, 3}), filled_block(0x0C, 3, 0)});
  init(4);
  flat_voice(0, 32, 1);
  // 0xFFFFF000 is -4096, one sample backwards per frame. The block starts 1, 2, 3, so any movement
  // off the first sample would change the output.
  EXPECT_EQ(call(__sceSasSetPitch, {0, 0, 0xFFFFF000}), 0u);
  for (s16 s : core(4)) EXPECT_EQ(s, 1);
}

TEST_F(Sas, RegisteredUnderTheFirmwareNids) {
  psp_hle_reset();
  sas_register();
  const hle_entry* core = psp_hle_find(firmware::__sceSasCore.nid);
  ASSERT_NE(core, nullptr);
  EXPECT_STREQ(core->module, "sceSasCore");
  EXPECT_STREQ(core->function, "__sceSasCore");
  guest_regs.r[R_A0] = 0;
  guest_regs.r[R_A1] = 40;  // a grain of 40 frames
  guest_regs.r[R_A2] = 8;
  psp_hle_call(firmware::__sceSasInit.nid);
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
  // 41 marker words: 40 for the grain and one beyond it. No voice is keyed on, so the frames must
  // turn into zeros while the last word stays.
  for (u32 j = 0; j <= 40; ++j) psp_store_u32(OUT_ADDR + 4 * j, 0xDEAD0003);
  guest_regs.r[R_A1] = OUT_ADDR;
  psp_hle_call(firmware::__sceSasCore.nid);
  EXPECT_EQ(psp_load_u32(OUT_ADDR + 4 * 39), 0u);
  EXPECT_EQ(psp_load_u32(OUT_ADDR + 4 * 40), 0xDEAD0003u);
  // A fresh marker, because the core call may have left a 0 that would pass for this handler's
  // result.
  guest_regs.r[R_V0] = 0xDEAD0004;
  psp_hle_call(firmware::__sceSasRevVON.nid);  // __sceSasRevVON: accepted, no effect
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
  EXPECT_EQ(sas_core_calls(), 1u);
  // Empties the handler table so that the registrations do not carry over into later tests.
  psp_hle_reset();
}

}  // namespace
