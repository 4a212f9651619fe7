// The part faders: initial values, fades up and down with their end, the master gain, the level
// and fade commands; the output mode, the effect settings and the driver reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/part_fader.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Drives the fader routines through guest memory: a test writes a message at MESSAGE, passes its
// address in a0 and reads back the 17 fader records, 16 parts with the master behind them. A
// command changes a record's level or fade, and tick() moves the fades and recomputes the outputs,
// so a test ticks before it reads an output that a command should have changed. The effect, voice
// and queue routines are logged fakes, which leave the call order and the effect words for the
// last test.
constexpr u32 MESSAGE = 0x08C00000;
u32 fader(u32 p) { return PART_FADERS + PART_FADER_SIZE * p; }
s32 output(u32 f) { return static_cast<s16>(psp_load_u16(f + PART_FADER_OUTPUT)); }
s32 fade_level(u32 f) { return static_cast<s16>(psp_load_u16(f + PART_FADER_FADE_LEVEL)); }

class PartFadersTest : public GuestTest {
 protected:
  std::vector<u32> effect;  // the seven words sas_effect_apply was given

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_logged(eb::sas_effect_apply::address, "effect", [this] {
      // Cleared on each call, so the vector holds the words of the latest call alone.
      effect.clear();
      for (u32 i = 0; i < 7; ++i) effect.push_back(psp_load_u32(reg(R_A0) + 4 * i));
    });
    fake_logged(eb::voice_slots_init::address, "voice_slots_init");
    fake_logged(eb::voice_lists_init::address, "voice_lists_init");
    fake_logged(eb::driver_queue_init::address, "driver_queue_init");
  }
  void command(u32 function) {
    reg(R_A0) = MESSAGE;
    call(function);
  }
  void tick() { call(eb::part_faders_update::address); }
  // The step goes in as an unsigned amount per tick; the command gives it its sign by comparing
  // the target with the current level. The target is a byte that is scaled by 4095 / 127, so 64
  // becomes 2063.
  void fade(u32 part, u32 step, u32 target) {
    psp_store_u8(MESSAGE + 8, part);
    psp_store_u32(MESSAGE + 12, step);
    psp_store_u8(MESSAGE + 16, target);
    command(eb::part_fade_command::address);
  }
};

TEST_F(PartFadersTest, InitSetsEveryFaderToFull) {
  // The pattern makes a field that init fails to write show up, and it lets the halfword at +14
  // prove that init leaves it alone.
  for (u32 a = PART_FADERS; a < MASTER_FADER + 16; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  call(eb::part_faders_init::address);
  for (u32 p = 0; p <= 16; ++p) {
    const u32 f = fader(p);  // part 16 is the master fader
    EXPECT_EQ(psp_load_u16(f + PART_FADER_OUTPUT), 4095u) << p;
    EXPECT_EQ(psp_load_u16(f + PART_FADER_LEVEL), 4095u);
    // The position is a fixed-point number: the level in the upper 16 bits, its fraction in the
    // lower 16.
    EXPECT_EQ(psp_load_u32(f + PART_FADER_FADE_POSITION), 4095u << 16);
    EXPECT_EQ(psp_load_u32(f + PART_FADER_FADE_STEP), 0u);
    EXPECT_EQ(psp_load_u16(f + PART_FADER_FADE_TARGET), 0u);
    EXPECT_EQ(psp_load_u16(f + 14), 0x5A5Au);  // the unused halfword
  }
}

TEST_F(PartFadersTest, FadeDownReachesZeroInItsLastTick) {
  call(eb::part_faders_init::address);
  // The step is 4473924, about 68.27 levels. Sixty of them make 268435440, just over the full
  // position of 268369920, so tick 60 passes zero and the fade ends there.
  fade(3, 0x10000000 / 60, 0);
  EXPECT_EQ(static_cast<s32>(psp_load_u32(fader(3) + PART_FADER_FADE_STEP)), -(0x10000000 / 60));
  EXPECT_EQ(psp_load_u32(fader(3) + PART_FADER_FADE_POSITION), 4095u << 16);  // not touched
  for (int t = 1; t < 60; ++t) {
    tick();
    ASSERT_GT(fade_level(fader(3)), 0) << t;
    ASSERT_NE(psp_load_u32(fader(3) + PART_FADER_FADE_STEP), 0u);
  }
  // 59 steps come to 263961516, or 4027 whole levels and a fraction. The fraction borrows one more
  // level from the position, hence the -1: 4095 - 4027 - 1 = 67.
  EXPECT_EQ(fade_level(fader(3)), 4095 - (59 * (0x10000000 / 60) >> 16) - 1);
  tick();
  EXPECT_EQ(psp_load_u32(fader(3) + PART_FADER_FADE_POSITION), 0u);
  EXPECT_EQ(psp_load_u32(fader(3) + PART_FADER_FADE_STEP), 0u);
  EXPECT_EQ(output(fader(3)), 0);
  // The neighbouring part must not move with part 3.
  EXPECT_EQ(output(fader(4)), 4095);
}

TEST_F(PartFadersTest, FadeEndsAndSteps) {
  struct Case {
    u32 level_before, target_byte, step;
    s32 level_after_tick;
    bool ends;
  };
  const Case cases[] = {
      {4095, 127, 0x100000, 4095, true},     // target equals the level: positive step, ends at once
      {1000, 127, 0x1000000, 1256, false},   // up by 256 a tick
      {4000, 127, 0x1000000, 4095, true},    // past the target: set to it exactly
      {1000, 64, 0x10000, 1001, false},      // target 2063
      {1000, 0, 0, 1000, false},             // step 0 never moves nor ends
      {3000, 64, 0x10000000, 2063, true},    // down past the target
  };
  for (const Case& c : cases) {
    call(eb::part_faders_init::address);
    // Init has to come first, as it resets the position. The half level in the fraction shows
    // whether a fade's end writes the whole position or only its level.
    psp_store_u32(fader(7) + PART_FADER_FADE_POSITION, (c.level_before << 16) | 0x8000);
    fade(7, c.step, c.target_byte);
    tick();
    EXPECT_EQ(fade_level(fader(7)), c.level_after_tick) << c.level_before << " " << c.target_byte;
    // A finished fade is recognised by a step of 0, which is why the case that starts with step 0
    // also reads as 0 here without having ended.
    EXPECT_EQ(psp_load_u32(fader(7) + PART_FADER_FADE_STEP) == 0, c.ends || c.step == 0) << c.level_before;
    if (c.ends) {
      // A halfword read at the position's own address gets the low half, the fraction: the 0x8000
      // from above must be gone once the target is set exactly.
      EXPECT_EQ(psp_load_u16(fader(7) + PART_FADER_FADE_POSITION), 0u);
    }
    // An output is level times fade level over 4095. The part's level and the master are both full
    // after init, so the fade level comes through unchanged.
    EXPECT_EQ(output(fader(7)), 4095 * c.level_after_tick / 4095);
  }
}

TEST_F(PartFadersTest, MasterGainScalesEveryPart) {
  call(eb::part_faders_init::address);
  // Part number 255 selects the master fader.
  psp_store_u8(MESSAGE + 8, 255);
  psp_store_u8(MESSAGE + 9, 64);
  command(eb::part_level_command::address);
  // The command stores the level itself; no tick has run yet.
  EXPECT_EQ(psp_load_u16(MASTER_FADER + PART_FADER_LEVEL), 2063u);
  psp_store_u8(MESSAGE + 8, 5);
  psp_store_u8(MESSAGE + 9, 127);
  command(eb::part_level_command::address);
  psp_store_u8(MESSAGE + 8, 6);
  psp_store_u8(MESSAGE + 9, 0);
  command(eb::part_level_command::address);
  psp_store_u8(MESSAGE + 8, 15);
  psp_store_u8(MESSAGE + 9, 32);
  command(eb::part_level_command::address);
  tick();
  EXPECT_EQ(output(MASTER_FADER), 2063);
  EXPECT_EQ(output(fader(0)), 2063);
  EXPECT_EQ(output(fader(5)), 2063);
  EXPECT_EQ(output(fader(6)), 0);
  // Two roundings down, in this order: 32 * 4095 / 127 gives 1031, then 2063 * 1031 / 4095 gives
  // 519.
  EXPECT_EQ(output(fader(15)), 2063 * (32 * 4095 / 127) / 4095);
  // A master fade takes every part down with it.
  fade(255, 0x10000000, 0);
  // The step is 4096 levels, more than the full 4095, so a single tick takes the master to zero.
  tick();
  for (u32 p = 0; p < 16; ++p) EXPECT_EQ(output(fader(p)), 0) << p;
  // The reset puts the fade back; the level stays.
  psp_store_u8(MESSAGE + 8, 255);
  command(eb::part_fade_reset_command::address);
  EXPECT_EQ(psp_load_u32(MASTER_FADER + PART_FADER_FADE_POSITION), 4095u << 16);
  tick();
  // 2063 rather than 4095 shows that the master's level from the first command outlived the fade
  // reset.
  EXPECT_EQ(output(fader(0)), 2063);
  // A reset cancels a fade in progress.
  fade(2, 0x10000, 0);
  // The fade's own target is 0, the same value a reset leaves, so a different one is planted to
  // make the clearing visible.
  psp_store_u16(fader(2) + PART_FADER_FADE_TARGET, 0x123);
  psp_store_u8(MESSAGE + 8, 2);
  command(eb::part_fade_reset_command::address);
  EXPECT_EQ(psp_load_u32(fader(2) + PART_FADER_FADE_STEP), 0u);
  EXPECT_EQ(psp_load_u16(fader(2) + PART_FADER_FADE_TARGET), 0u);
}

TEST_F(PartFadersTest, PartsThatNameNoFaderAreIgnored) {
  call(eb::part_faders_init::address);
  constexpr u32 PAST = MASTER_FADER + PART_FADER_SIZE;
  // Canary words behind the master. A part number used as an index without a range check would
  // write its record into this area.
  for (u32 a = PAST; a < PAST + 0x1000; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  // Index 16 is where the master record lies, yet as a part number it must be refused; the master
  // answers to 255 only. The others would land behind the table.
  for (const u32 part : {16u, 17u, 100u, 254u}) {
    psp_store_u8(MESSAGE + 8, part);
    psp_store_u8(MESSAGE + 9, 10);
    command(eb::part_level_command::address);
    fade(part, 0x10000, 10);
    psp_store_u8(MESSAGE + 8, part);
    command(eb::part_fade_reset_command::address);
  }
  // The walk takes in the master, which catches a part 16 that slipped through. An accepted level
  // byte of 10 would have left 322 here instead of 4095.
  for (u32 a = PART_FADERS; a < MASTER_FADER + PART_FADER_SIZE; a += PART_FADER_SIZE) {
    EXPECT_EQ(psp_load_u16(a + PART_FADER_LEVEL), 4095u);
    EXPECT_EQ(psp_load_u32(a + PART_FADER_FADE_STEP), 0u);
  }
  for (u32 a = PAST; a < PAST + 0x1000; a += 4) ASSERT_EQ(psp_load_u32(a), 0x5A5A5A5Au) << a;
  psp_store_u8(MESSAGE + 8, 15);  // the last part still works
  // The scaling rounds down: 1 gives 32.2 and is stored as 32, 126 gives 4062.8 and is stored as
  // 4062.
  for (const auto& [level, scaled] : {std::pair{0u, 0u}, {1u, 32u}, {2u, 64u}, {126u, 4062u}}) {
    psp_store_u8(MESSAGE + 9, level);
    command(eb::part_level_command::address);
    EXPECT_EQ(psp_load_u16(fader(15) + PART_FADER_LEVEL), scaled) << level;
  }
}

TEST_F(PartFadersTest, MonoEffectAndReset) {
  // Flags 3 and 2 show that bit 0 alone decides: 3 stores 1, and 2 stores 0.
  for (const u32 flag : {1u, 0u, 3u, 2u}) {
    psp_store_u8(MESSAGE + 8, flag);
    // 7 is neither possible result, so the command has to write the whole word each time.
    psp_store_u32(MONO_OUTPUT, 7);
    command(eb::mono_output_command::address);
    EXPECT_EQ(psp_load_u32(MONO_OUTPUT), flag & 1);
  }
  for (u32 i = 0; i < 6; ++i) psp_store_u32(MESSAGE + 8 + 4 * i, 0x100 + i);
  command(eb::effect_settings_command::address);
  // Six message words become seven: the fourth, 0x103, is handed over twice.
  EXPECT_EQ(effect, (std::vector<u32>{0x100, 0x101, 0x102, 0x103, 0x103, 0x104, 0x105}));
  reg(R_A0) = MESSAGE + 8;
  call(eb::effect_settings_apply::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Drops the effect calls made so far, so that the log compared below holds the reset's calls
  // alone.
  call_log.clear();
  psp_store_u32(MONO_OUTPUT, 1);
  psp_store_u16(fader(9) + PART_FADER_LEVEL, 5);
  call(eb::driver_reset::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(logged_names(),
            (std::vector<std::string>{"voice_slots_init", "voice_lists_init", "driver_queue_init", "effect"}));
  // The reset's own settings, with the equal fourth and fifth words that the doubling produces.
  EXPECT_EQ(effect, (std::vector<u32>{0xFFFFFFFF, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(psp_load_u32(MONO_OUTPUT), 0u);
  EXPECT_EQ(psp_load_u16(fader(9) + PART_FADER_LEVEL), 4095u);
  tick();
  for (u32 p = 0; p < 16; ++p) EXPECT_EQ(output(fader(p)), 4095);
}

}  // namespace
