// The levels and their scaling, the output mode, the sound groups and the stream requests.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Drives the level, output mode, sound group and stream bodies one at a time: a test loads the
// argument registers, calls the body by its guest address, then checks registers and guest memory.
// The VoiceLayer sits at a fixed guest address that SetUp publishes through its global, because
// the bodies that ignore a0 find it there. Calls that would reach the sound library land in fakes
// that record their arguments, so what is checked is the data handed over and the state kept in
// the VoiceLayer.
constexpr u32 VOICE_LAYER = 0x08C00000;
// Only the address matters: the mode test checks that it arrives in a0 of sound_global_word_set.
constexpr u32 MUSIC_TABLE = 0x08C01000;

class SoundLevelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(VOICE_LAYER_PTR, VOICE_LAYER);
    psp_store_u32(MUSIC_TABLE_PTR, MUSIC_TABLE);
  }
  // The library's stream command: the six words it was handed.
  void fake_stream_command() {
    // The words are copied during the call because a0 points at the one command block in the
    // VoiceLayer, which the next stream request overwrites.
    fake_fn(eb::snd_effect_set::address, [this] {
      std::vector<u32> w;
      for (u32 i = 0; i < 6; ++i) w.push_back(psp_load_u32(reg(R_A0) + 4 * i));
      commands.push_back({reg(R_A0), w});
    });
  }
  struct Command {
    u32 a0;
    std::vector<u32> words;
  };
  std::vector<Command> commands;
};

// 127 at level 3 is 381 / 7 = 54.4, giving 54. The value -10 gives -30 / 7 = -4.3 and must become
// -4, where rounding down would give -5. Level 14 doubles 127 to 254, since the level is not
// clamped to 7.
TEST_F(SoundLevelsTest, LevelScaleTruncatesTowardZero) {
  struct Case {
    u32 value, level, want;
  };
  const Case cases[] = {{127, 7, 127}, {127, 0, 0},  {127, 3, 54}, {0xFFFFFFF6, 3, 0xFFFFFFFC},
                        {100, 1, 14},  {64, 5, 45}, {1, 6, 0},    {127, 14, 254}};
  for (const Case& c : cases) {
    reg(R_A0) = 0x12345678;
    reg(R_A1) = c.value;
    reg(R_A2) = c.level;
    call(eb::sound_level_scale::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.value << " at " << c.level;
    // f0 holds the integer result's bit pattern, not a float of the same value, hence the bit
    // cast.
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), c.want);
    EXPECT_EQ(guest_regs.f[1], static_cast<f32>(static_cast<s32>(c.value)) * static_cast<f32>(c.level));
  }
}

// 64 / 127 x 100 is 50.4, giving 50, and 1 gives 0.8, cut to 0. Values outside 0..127 pass through
// unclamped: 254 gives 200 and -127 gives -100.
TEST_F(SoundLevelsTest, LevelPercentOf127) {
  struct Case {
    u32 value, want;
  };
  const Case cases[] = {{127, 100}, {64, 50}, {1, 0}, {0, 0}, {254, 200}, {0xFFFFFF81, 0xFFFFFF9C}};
  for (const Case& c : cases) {
    reg(R_A1) = c.value;
    call(eb::sound_level_percent::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.value;
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), c.want);
    EXPECT_EQ(guest_regs.f[1], static_cast<f32>(static_cast<s32>(c.value)) / 127.0f);
    EXPECT_EQ(reg(R_V1), 0x42FE0000u);
  }
}

TEST_F(SoundLevelsTest, LevelSettersStoreWithoutARangeCheck) {
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 9;
  call(eb::sound_set_effect_level::address);
  // a0 is not reloaded, as the first setter leaves it holding the manager.
  reg(R_A1) = 0xFFFFFFFF;
  call(eb::sound_set_second_level::address);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL), 9u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL), 0xFFFFFFFFu);
}

TEST_F(SoundLevelsTest, OutputModeDrivesTheDriverWordsAndTheLibrary) {
  callee_arg_list library_modes;
  fake_logged(eb::sound_output_mode_set::address);
  library_modes.bind(call_log, eb::sound_output_mode_set::address, 0);
  u32 flag_c_a0 = 0;
  // Stands in for the setter of the third flag word, storing a1 there so that all three words can
  // be checked alike.
  fake_fn(eb::sound_global_word_set::address, [this, &flag_c_a0] {
    flag_c_a0 = reg(R_A0);
    psp_store_u32(SOUND_DRIVER_FLAG_C, reg(R_A1));
  });
  struct Case {
    u32 mode, library_mode;
    u8 mode_byte;
    bool flags;
  };
  // The comparison with 3 is signed, so 0xFFFFFFFF and 0x80000000 count as lower modes and reach
  // the library unchanged.
  const Case cases[] = {{0, 0, 0, false}, {2, 2, 0, false},        {3, 1, 3, true},
                        {7, 1, 3, true},  {0xFFFFFFFF, 0xFFFFFFFF, 0, false}, {0x80000000, 0x80000000, 0, false}};
  for (const Case& c : cases) {
    library_modes.clear();
    // Lower modes never write the flag words, so ones left by the mode 3 and 7 cases would
    // otherwise show up in the cases after them.
    for (u32 w : {SOUND_DRIVER_FLAG_A, SOUND_DRIVER_FLAG_B, SOUND_DRIVER_FLAG_C}) psp_store_u32(w, 0);
    // A starting value no mode produces, so the write of 0 is visible.
    psp_store_u8(SOUND_DRIVER_MODE_BYTE, 9);
    reg(R_A0) = 0x12345678;  // ignored: the VoiceLayer comes from its global
    reg(R_A1) = c.mode;
    call(eb::sound_mode_set::address);
    EXPECT_EQ(library_modes, std::vector<u32>{c.library_mode}) << c.mode;
    EXPECT_EQ(psp_load_u8(SOUND_DRIVER_MODE_BYTE), c.mode_byte) << c.mode;
    EXPECT_EQ(psp_load_u32(VOICE_LAYER + VOICE_LAYER_MODE), c.mode);
    for (u32 w : {SOUND_DRIVER_FLAG_A, SOUND_DRIVER_FLAG_B, SOUND_DRIVER_FLAG_C})
      EXPECT_EQ(psp_load_u32(w), c.flags ? 1u : 0u) << c.mode << " " << std::hex << w;
    if (c.flags) {
      EXPECT_EQ(flag_c_a0, MUSIC_TABLE);
    }
  }
  // A lower mode after a high one clears only the byte.
  for (u32 mode : {3u, 1u}) {
    reg(R_A1) = mode;
    call(eb::sound_mode_set::address);
  }
  EXPECT_EQ(psp_load_u8(SOUND_DRIVER_MODE_BYTE), 0u);
  // The last case above left the flags at 0, so these ones come from mode 3 and have survived mode
  // 1.
  EXPECT_EQ(psp_load_u32(SOUND_DRIVER_FLAG_A), 1u);
  EXPECT_EQ(psp_load_u32(SOUND_DRIVER_FLAG_B), 1u);

  reg(R_A0) = VOICE_LAYER;
  call(eb::voice_layer_mode_get::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(SoundLevelsTest, GroupByteBySelector) {
  // Records are four bytes long: kind 5 maps to group 3, at offset 12, and kind 6 to group 4, at
  // offset 16.
  psp_store_u8(SOUND_GROUP_OF_KIND + 5, 3);
  psp_store_u8(SOUND_GROUP_OF_KIND + 6, 4);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(SOUND_GROUP_RECORDS + 12 + i, 0xA0 + i);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(SOUND_GROUP_RECORDS + 16 + i, 0xF0 + i);
  struct Case {
    u32 kind, selector, want;
  };
  // Selector n reads byte n + 1, so selector 0 of kind 5 gives 0xA1, not 0xA0; byte 0 is the
  // group's stream index. Kind 0x10005 is masked to 5.
  const Case cases[] = {{5, 0, 0xA1},       {5, 1, 0xA2}, {5, 2, 0xA3}, {5, 3, 0},
                        {5, 0xFFFFFFFF, 0}, {0x10005, 2, 0xA3}, {6, 1, 0xF2}, {0xFFFF0006, 0, 0xF1}};
  for (const Case& c : cases) {
    reg(R_A1) = c.kind;
    reg(R_A2) = c.selector;
    call(eb::sound_group_byte_get::address);
    EXPECT_EQ(reg(R_V0), c.want) << std::hex << c.kind << " " << c.selector;
  }
}

TEST_F(SoundLevelsTest, StreamRequestsKeepAndIssueTheCommand) {
  fake_stream_command();
  // The top bit is set to show that the id is zero-extended: the command must hold 0x8123, not
  // 0xFFFF8123.
  psp_store_u16(STREAM_ID_TABLE + 2 * 2, 0x8123);
  psp_store_u16(STREAM_ID_TABLE + 2 * 7, 0x0042);
  // Kind 0x20 leads to group 1, whose record at offset 4 starts with stream index 7, which the id
  // table turns into 0x42.
  psp_store_u8(SOUND_GROUP_OF_KIND + 0x20, 1);
  psp_store_u8(SOUND_GROUP_RECORDS + 4, 7);

  reg(R_A1) = 2;
  reg(R_A2) = 11;
  reg(R_A3) = 12;
  reg(R_T0) = 0x800;
  reg(R_T1) = 13;
  reg(R_T2) = 14;
  call(eb::voice_stream_play::address);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a0, VOICE_LAYER + 348);
  EXPECT_EQ(commands[0].words, (std::vector<u32>{0x8123, 11, 12, 0x800, 13, 14}));
  EXPECT_EQ(psp_load_u8(VOICE_LAYER + VOICE_LAYER_STREAM_ISSUED), 1u);

  // Re-levelling keeps the other words and leaves the issued byte alone.
  psp_store_u8(VOICE_LAYER + VOICE_LAYER_STREAM_ISSUED, 0);
  // Unlike voice_stream_play, this body takes the VoiceLayer from a0.
  reg(R_A0) = VOICE_LAYER;
  reg(R_A1) = 0x300;
  call(eb::stream_volume_set::address);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].a0, VOICE_LAYER + 348);
  EXPECT_EQ(commands[1].words, (std::vector<u32>{0x8123, 11, 12, 0x300, 13, 14}));
  EXPECT_EQ(psp_load_u8(VOICE_LAYER + VOICE_LAYER_STREAM_ISSUED), 0u);

  for (u32 silent : {0u, 1u}) {
    reg(R_A0) = 0x12345678;
    reg(R_A1) = 0x00010020;  // only the low 16 bits name the kind
    call(silent ? u32{eb::sound_group_stream_play_silent::address} : u32{eb::sound_group_stream_play::address});
    EXPECT_EQ(commands.back().a0, VOICE_LAYER + 348);
    EXPECT_EQ(commands.back().words, (std::vector<u32>{0x42, 0, 0, silent ? 0u : 0x1000u, 1, 1}));
  }
}

TEST_F(SoundLevelsTest, StreamFadeStoresLowHalfwords) {
  // Offset 368 is the last word of the stream command, directly before the fade halfwords, and
  // must stay untouched.
  psp_store_u32(VOICE_LAYER + 368, 0x11111111);
  reg(R_A0) = VOICE_LAYER;
  // The high halves of the start and the length are dropped, leaving 0x1000 and 0x3C, a fade of 60
  // frames.
  reg(R_A1) = 0x00011000;
  reg(R_A2) = 0x2;
  reg(R_A3) = 0xFFFF003C;
  call(eb::stream_fade_set::address);
  EXPECT_EQ(psp_load_u16(VOICE_LAYER + 372), 0x1000u);
  EXPECT_EQ(psp_load_u16(VOICE_LAYER + 374), 0x2u);
  EXPECT_EQ(psp_load_u16(VOICE_LAYER + 376), 0x3Cu);
  // The remaining count starts equal to the length.
  EXPECT_EQ(psp_load_u16(VOICE_LAYER + 378), 0x3Cu);
  EXPECT_EQ(psp_load_u32(VOICE_LAYER + 368), 0x11111111u);
  EXPECT_EQ(psp_load_u16(VOICE_LAYER + 380), 0u);
}

TEST_F(SoundLevelsTest, DriverFlagSetters) {
  reg(R_A0) = 0x12345678;
  // Two different values, neither 0 nor 1, show that each setter writes its own word and stores a1
  // as given.
  reg(R_A1) = 0xCAFE;
  call(eb::sound_driver_flag_a_set::address);
  reg(R_A1) = 0xBEEF;
  call(eb::sound_driver_flag_b_set::address);
  EXPECT_EQ(psp_load_u32(SOUND_DRIVER_FLAG_A), 0xCAFEu);
  EXPECT_EQ(psp_load_u32(SOUND_DRIVER_FLAG_B), 0xBEEFu);
}

}  // namespace
