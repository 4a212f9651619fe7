// The sound library's fixed entries: every front veneer and request veneer reaches its routine
// with a0..a3 as given and returns its result; snd_play narrows its two numbers; the filter
// check turns counts and errors into 1 or 0; play with parameters builds the full record.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Checks that the sound library's entry points hand control on correctly, with the routines behind
// them replaced by fakes that inspect registers at the moment they are reached. Plain veneers must
// leave arguments, stack pointer and return address untouched, while snd_play, the filter check
// and play with parameters each change something on the way, and that change is what their tests
// look at. The stack below STACK_TOP is filled with nonzero words first, so a routine that relies
// on a frame word it never wrote does not find a convenient zero.
class SoundVeneersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
  }
};

TEST_F(SoundVeneersTest, EveryVeneerReachesItsRoutineWithItsArgumentsAndResult) {
  // A front entry takes two jumps: snd_bank_load goes to the row at 0x0889ec78, which goes on to
  // bank_load. The rows listed by address are entered directly and take only the second jump.
  struct Case {
    u32 entry, routine;
  } const CASES[] = {
      {eb::snd_bank_load::address, eb::bank_load::address},
      {eb::snd_bank_select::address, eb::bank_select::address},
      {eb::snd_bank_part_offset::address, eb::bank_part_offset::address},
      {eb::snd_bank_slot_set::address, eb::bank_slot_set::address},
      {eb::snd_table_set::address, eb::sound_table_set::address},
      {eb::snd_block_size::address, eb::block_size_checked::address},
      {eb::snd_bank_image_compose::address, eb::bank_image_compose::address},
      {eb::snd_channel_fade::address, eb::request_channel_fade::address},
      {eb::snd_effect_set::address, eb::request_set_effect::address},
      {eb::snd_kill_all::address, eb::request_kill_all::address},
      {eb::snd_kill_channel::address, eb::request_kill_channel::address},
      {eb::snd_kill_sound::address, eb::request_kill_sound::address},
      {eb::snd_stop_all::address, eb::request_stop_all::address},
      {eb::snd_stop_channel::address, eb::request_stop_channel::address},
      {eb::snd_stop_sound::address, eb::request_stop_sound::address},
      {eb::snd_stop_filtered::address, eb::request_stop_filtered::address},
      {eb::snd_modify_filtered::address, eb::request_modify_filtered::address},
      {eb::snd_play_hook_set::address, eb::sound_play_hook_set::address},
      // The jump rows and request veneers themselves are entries other code calls.
      {0x0889ec78, eb::bank_load::address},
      {0x0889ecb0, eb::bank_image_compose::address},
      {eb::sound_api_veneers::address, eb::request_set_mono::address},
      {0x0889ee48, eb::request_channel_fade::address},
      {0x0889ee50, eb::request_kill_all::address},
      {0x0889ee58, eb::request_stop_all::address},
      {0x0889ee60, eb::request_kill_channel::address},
      {0x0889ee68, eb::request_stop_channel::address},
      {0x0889ee70, eb::request_kill_sound::address},
      {0x0889ee78, eb::request_stop_sound::address},
      {0x0889ee80, eb::request_kill_filtered::address},
      {0x0889ee88, eb::request_stop_filtered::address},
      {0x0889ee90, eb::request_modify_filtered::address},
      {0x0889ee98, eb::request_set_effect::address},
  };
  // Numbers the cases so that each one passes and returns its own values; a result left over from
  // the case before cannot match.
  u32 n = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    ++n;
    u32 seen_sp = 0, seen_ra = 0;
    // The fake writes to this pass's locals by reference, which is sound because it runs inside
    // call() below, before they go out of scope.
    fake_fn(c.routine, [&, n] {
      EXPECT_EQ(reg(R_A0), 0xA0000000u + n);
      EXPECT_EQ(reg(R_A1), 0xA1000000u + n);
      EXPECT_EQ(reg(R_A2), 0xA2000000u + n);
      EXPECT_EQ(reg(R_A3), 0xA3000000u + n);
      seen_sp = reg(R_SP);
      seen_ra = reg(R_RA);
      // The top bit makes the result negative as a signed number, and it must still come back
      // unchanged.
      reg(R_V0) = 0x80000000u + n;
    });
    // Several routines are reached by more than one case, bank_load for example, so the count is
    // compared with its value just before the call and not with 1.
    const u32 before = calls(c.routine);
    reg(R_A0) = 0xA0000000u + n, reg(R_A1) = 0xA1000000u + n, reg(R_A2) = 0xA2000000u + n, reg(R_A3) = 0xA3000000u + n;
    const u32 sp = reg(R_SP);
    call(c.entry);
    EXPECT_EQ(calls(c.routine), before + 1);
    EXPECT_EQ(reg(R_V0), 0x80000000u + n);
    EXPECT_EQ(seen_sp, sp);  // the routine runs in the caller's frame, returning to the caller
    EXPECT_EQ(seen_ra, RETURN_POINT);
  }
}

TEST_F(SoundVeneersTest, PlayNarrowsTableAndSoundToSixteenBits) {
  // snd_play continues in the translated play routine, which passes both numbers on.
  psp_store_u32(0x08A00000, 0x1);
  psp_store_u32(0x08A00004, 0xABCD);
  fake_fn(eb::sound_bank_play::address, [this] {
    EXPECT_EQ(reg(R_A0), 3u);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(psp_load_u32(reg(R_A2) + 4), 0xABCDu);  // the caller's record arrived through a2
    reg(R_V0) = 77;
  });
  // The upper halves are set so that narrowing shows: 0x00010003 becomes 3 and 0xFFFF0002 becomes
  // 2. a2 is a pointer and must keep all its bits.
  reg(R_A0) = 0x00010003, reg(R_A1) = 0xFFFF0002, reg(R_A2) = 0x08A00000, reg(R_A3) = 0x12345678;
  call(eb::snd_play::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 77u);
  EXPECT_EQ(calls(eb::sound_bank_play::address), 1u);
}

TEST_F(SoundVeneersTest, FilterActiveOnlyForAPositiveCount) {
  struct Case {
    u32 count, active;
  } const CASES[] = {{1, 1}, {32, 1}, {0, 0}, {0x80000012, 0}, {0xFFFFFFFF, 0}, {0x7FFFFFFF, 1}};
  for (const Case& c : CASES) {
    fake_fn(eb::request_count_matching::address, [&] {
      EXPECT_EQ(reg(R_A0), 0x08A10000u);
      reg(R_V0) = c.count;
    });
    reg(R_A0) = 0x08A10000;
    call(eb::sound_filter_active::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(reg(R_V0), c.active) << std::hex << c.count;
  }
}

// Captures the full record that sound_play_with_params builds: fifteen words, the mask first and
// then the fourteen parameters.
class PlayWithParamsTest : public SoundVeneersTest {
 protected:
  static constexpr u32 PARAMS = 0x08A20000;
  void SetUp() override {
    SoundVeneersTest::SetUp();
    fake_fn(eb::sound_bank_play::address, [this] {
      table_ = reg(R_A0), sound_ = reg(R_A1);
      // The record lives in the caller's 80-byte frame, so it has to be copied out here, before
      // that frame is closed.
      for (u32 i = 0; i < 15; ++i) full_[i] = psp_load_u32(reg(R_A2) + 4 * i);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 20);
      reg(R_V0) = 0xC0FFEE;
    });
  }
  void play(u32 params) {
    reg(R_A0) = 5, reg(R_A1) = 0x1234, reg(R_A2) = params;
    const u32 sp = reg(R_SP);
    // The record will begin at sp - 80 + 20 and take 60 bytes, ending at sp. Filling it beforehand
    // proves that the routine clears the words it does not copy. The last five of these twenty
    // words land above sp.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(sp - 80 + 20 + 4 * i, 0x5A5A5A5A);  // stale stack
    call(eb::sound_play_with_params::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(reg(R_V0), 0xC0FFEEu);
    EXPECT_EQ(table_, 5u);
    EXPECT_EQ(sound_, 0x1234u);
  }
  void given(u32 mask) {
    psp_store_u32(PARAMS, mask);
    // All fourteen words are filled whatever the mask says, so a word copied without its bit shows
    // up as 0x100 + k in place of the default.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(PARAMS + 4 + 4 * k, 0x100 + k);
  }
  u32 table_ = 0, sound_ = 0;
  u32 full_[15] = {};
};

TEST_F(PlayWithParamsTest, WithoutARecordOnlyTheDefaults) {
  play(0);
  // Word 12 is the volume at +48, which starts at 100; the rest, the mask included, stay 0.
  for (u32 i = 0; i < 15; ++i) EXPECT_EQ(full_[i], i == 12 ? 100u : 0u) << i;
}

TEST_F(PlayWithParamsTest, MaskSelectsTheWordsExceptTheVolumeSlotTen) {
  struct Case {
    // 0x400 asks only for bit 10, which is never copied, and 0x800 only for the volume. 0x4000 and
    // 0x80000000 lie past the fourteen parameters: they copy nothing, but the bit loop must still
    // clear them to finish.
    u32 mask;
  } const CASES[] = {{0}, {0x3}, {0x800}, {0x400}, {0x3FFF}, {0x80000000}, {0xFFFFFFFF}, {0x2001}, {0x4000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    given(c.mask);
    play(PARAMS);
    // The mask is passed on whole, including bits for which no word was copied.
    EXPECT_EQ(full_[0], c.mask);
    for (u32 k = 0; k < 14; ++k) {
      // For 0x2001, k = 0 and k = 13 are taken, giving 0x100 and 0x10D; k = 11 falls back to 100
      // and the others to 0.
      const bool taken = (c.mask >> k & 1) && k != 10;
      const u32 fallback = k == 11 ? 100 : 0;
      EXPECT_EQ(full_[1 + k], taken ? 0x100 + k : fallback) << k;
    }
  }
  given(0x800);
  // Bit 11 is the word at 4 + 4 * 11 = 48, so a selected volume replaces the default of 100.
  psp_store_u32(PARAMS + 48, 40);
  play(PARAMS);
  EXPECT_EQ(full_[12], 40u);
}

}  // namespace
