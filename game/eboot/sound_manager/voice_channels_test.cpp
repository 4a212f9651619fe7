// The VoiceLayer's channel table: resets, set-up, ids, bank changes, starts and load requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Each test loads the guest argument registers, calls a routine by its address, then checks guest
// memory, the result register and the log of calls. The sound library's entries are replaced by
// fakes, which record their arguments or supply a chosen result. The channel table is reached
// through the VoiceLayer embedded in the sound manager, so tests write fields directly to set a
// starting state and read them back afterwards. Channels are filled with per-channel patterns so
// that a store meant for one channel shows up if it lands in another.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;

// No bounds check is made: ch(16) is used below as the address just past the last channel.
u32 ch(u32 c) { return voice_channel_record(LAYER, c); }

class VoiceChannelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The load request receives the manager in a0 and finds the layer through this global, so the
    // pointer must be set before it is called.
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
  }
  // Every channel filled with recognisable values.
  void fill_channels() {
    // Each value carries both field and channel, so a misplaced store can be told apart: channel 5
    // holds ids 0x105, 0x205 and 0x305.
    for (u32 c = 0; c < 16; ++c) {
      psp_store_u32(ch(c) + VOICE_CHANNEL_DATA, 0x08D00000 + c);
      psp_store_u32(ch(c) + VOICE_CHANNEL_DATA_B, 0x08D10000 + c);
      psp_store_u32(ch(c) + VOICE_CHANNEL_WORK_ADDRESS, 0x08D20000 + c);
      psp_store_u16(ch(c) + VOICE_CHANNEL_ID_A, 0x100 + c);
      psp_store_u16(ch(c) + VOICE_CHANNEL_ID_B, 0x200 + c);
      psp_store_u16(ch(c) + VOICE_CHANNEL_ID_C, 0x300 + c);
      // The started bit is set together with an unrelated high bit. Clearing only the started bit
      // leaves 0x8000, while a full reset leaves 0.
      psp_store_u16(ch(c) + VOICE_CHANNEL_FLAGS, 0x8001);
    }
  }
  bool is_reset(u32 c) {
    return psp_load_u32(ch(c) + VOICE_CHANNEL_DATA) == 0 && psp_load_u32(ch(c) + VOICE_CHANNEL_DATA_B) == 0 &&
           psp_load_u32(ch(c) + VOICE_CHANNEL_WORK_ADDRESS) == 0 && psp_load_u16(ch(c) + VOICE_CHANNEL_ID_A) == 0xFFFF &&
           psp_load_u16(ch(c) + VOICE_CHANNEL_ID_B) == 0xFFFF && psp_load_u16(ch(c) + VOICE_CHANNEL_ID_C) == 0xFFFF &&
           psp_load_u16(ch(c) + VOICE_CHANNEL_FLAGS) == 0;
  }
  // Samples the first buffer, the data id and the flags. It is not the opposite of is_reset, since
  // a partly cleared channel fails both; tests that need certainty ask both questions.
  bool is_filled(u32 c) {
    return psp_load_u32(ch(c) + VOICE_CHANNEL_DATA) == 0x08D00000 + c && psp_load_u16(ch(c) + VOICE_CHANNEL_ID_C) == 0x300 + c &&
           psp_load_u16(ch(c) + VOICE_CHANNEL_FLAGS) == 0x8001;
  }
};

TEST_F(VoiceChannelsTest, ResetAllClearsEverySixteenChannelsAndNoMore) {
  fill_channels();
  // Guard words go directly after and directly before the table. A loop that ran to channel 16, or
  // started one word early, would overwrite one of them.
  psp_store_u32(ch(16), 0x12345678);
  psp_store_u32(LAYER + VOICE_LAYER_CHANNELS - 4, 0x9ABCDEF0);
  reg(R_A0) = LAYER;
  call(eb::voice_channels_reset_all::address);
  for (u32 c = 0; c < 16; ++c) EXPECT_TRUE(is_reset(c)) << c;
  EXPECT_EQ(psp_load_u32(ch(16)), 0x12345678u);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_CHANNELS - 4), 0x9ABCDEF0u);
}

TEST_F(VoiceChannelsTest, BankSetResetsByForceAndChange) {
  struct Case {
    u32 old_bank, bank, force;
    bool resets_first, resets_rest;
  };
  // Only the low byte of force counts, and only the value 1: 0x101 masks to 1 and resets all
  // channels, 2 does nothing by itself, and 0x100 masks to 0, so the change from bank 3 to 5
  // resets channels 1 to 15 only.
  const Case cases[] = {{3, 3, 0, false, false},     {3, 4, 0, false, true}, {3, 3, 0x101, true, true},
                        {3, 3, 1, true, true},       {3, 3, 2, false, false}, {3, 5, 0x100, false, true},
                        {0xFFFFFFFF, 0, 0, false, true}};
  std::vector<u32> selected;
  fake_fn(eb::snd_bank_select::address, [this, &selected] { selected.push_back(reg(R_A0)); });
  for (const Case& k : cases) {
    fill_channels();
    selected.clear();
    psp_store_u32(LAYER + VOICE_LAYER_BANK, k.old_bank);
    reg(R_A0) = LAYER;
    reg(R_A1) = k.bank;
    reg(R_A2) = k.force;
    call(eb::voice_layer_bank_set::address);
    // The library is told the bank exactly once in each case, even when the bank is unchanged and
    // no channel is reset.
    EXPECT_EQ(selected, std::vector<u32>{k.bank});
    EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_BANK), k.bank);
    EXPECT_EQ(is_reset(0), k.resets_first) << k.bank << " " << k.force;
    EXPECT_EQ(is_filled(0), !k.resets_first);
    // Channel 0 is checked apart from the others because an unforced bank change leaves it alone.
    for (u32 c = 1; c < 16; ++c) {
      EXPECT_EQ(is_reset(c), k.resets_rest) << k.bank << " " << k.force << " channel " << c;
      EXPECT_EQ(is_filled(c), !k.resets_rest);
    }
  }
  // Keeping selects and stores, and never resets.
  fill_channels();
  // The last case left bank 0 stored, so 9 is a real change; voice_layer_bank_set would have reset
  // channels 1 to 15 here.
  reg(R_A0) = LAYER;
  reg(R_A1) = 9;
  call(eb::voice_layer_bank_set_keep::address);
  EXPECT_EQ(selected.back(), 9u);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_BANK), 9u);
  for (u32 c = 0; c < 16; ++c) EXPECT_TRUE(is_filled(c));
  reg(R_A0) = LAYER;
  call(eb::voice_layer_bank_get::address);
  EXPECT_EQ(reg(R_V0), 9u);
}

TEST_F(VoiceChannelsTest, SetupPlacesTheDataBufferInTheLibrarysWorkArea) {
  psp_store_u32(LAYER + VOICE_LAYER_WORK_AREA, 0x09000000);
  // The offset depends on the channel passed in: channel 5 gives 0x5000, which added to the work
  // area at 0x09000000 yields the expected 0x09005000.
  fake_fn(eb::snd_bank_part_offset::address, [this] { reg(R_V0) = 0x1000 * reg(R_A0); });
  fake_logged(eb::snd_bank_slot_set::address);
  fake_logged(eb::snd_table_set::address);
  reg(R_A0) = LAYER;
  reg(R_A1) = 5;
  reg(R_A2) = 0x08E00000;
  reg(R_A3) = 0x08E10000;
  call(eb::voice_channel_setup::address);
  EXPECT_EQ(psp_load_u32(ch(5) + VOICE_CHANNEL_DATA), 0x08E00000u);
  EXPECT_EQ(psp_load_u32(ch(5) + VOICE_CHANNEL_DATA_B), 0x08E10000u);
  EXPECT_EQ(psp_load_u32(ch(5) + VOICE_CHANNEL_WORK_ADDRESS), 0x09005000u);
  // Picks one function's calls out of the shared log as pairs of a0 and a1. The order between
  // different functions is lost, so only the arguments and the number of calls are compared.
  const auto a0_a1_of = [this](u32 fn) {
    std::vector<std::pair<u32, u32>> out;
    for (const guest_call& c : call_log)
      if (c.fn == fn) out.push_back({c.arg(0), c.arg(1)});
    return out;
  };
  EXPECT_EQ(a0_a1_of(eb::snd_bank_slot_set::address), (std::vector<std::pair<u32, u32>>{{5, 0x08E00000}}));
  EXPECT_EQ(a0_a1_of(eb::snd_table_set::address), (std::vector<std::pair<u32, u32>>{{5, 0x08E10000}}));
  EXPECT_EQ(calls(eb::snd_bank_part_offset::address), 1u);

  // The getters read the same record back.
  struct Get {
    u32 fn, want;
  };
  // Two of the ids have their top bit set, so a getter that sign-extended would return 0xFFFFFFFE
  // instead of 0xFFFE.
  psp_store_u16(ch(5) + VOICE_CHANNEL_ID_A, 0xFFFE);
  psp_store_u16(ch(5) + VOICE_CHANNEL_ID_B, 0x8001);
  psp_store_u16(ch(5) + VOICE_CHANNEL_ID_C, 0x0002);
  const Get gets[] = {{eb::voice_channel_data_get::address, 0x08E00000},
                      {eb::voice_channel_data_b_get::address, 0x08E10000},
                      {eb::voice_channel_work_address_get::address, 0x09005000},
                      {eb::voice_channel_id_a_get::address, 0xFFFE},
                      {eb::voice_channel_id_b_get::address, 0x8001},
                      {eb::voice_channel_id_c_get::address, 0x0002}};
  for (const Get& g : gets) {
    reg(R_A0) = LAYER;
    reg(R_A1) = 5;
    call(g.fn);
    EXPECT_EQ(reg(R_V0), g.want) << std::hex << g.fn;
  }
}

TEST_F(VoiceChannelsTest, IdSettersAndClears) {
  fill_channels();
  struct Set {
    u32 fn, field;
  };
  const Set sets[] = {{eb::voice_channel_id_a_set::address, VOICE_CHANNEL_ID_A},
                      {eb::voice_channel_id_b_set::address, VOICE_CHANNEL_ID_B},
                      {eb::voice_channel_id_c_set::address, VOICE_CHANNEL_ID_C}};
  for (const Set& s : sets) {
    reg(R_A0) = LAYER;
    reg(R_A1) = 7;
    // Wider than the 16-bit field on purpose: the setter keeps the low half, 0x2345, and must not
    // spill into the neighbouring field.
    reg(R_A2) = 0x12345;
    call(s.fn);
    EXPECT_EQ(psp_load_u16(ch(7) + s.field), 0x2345u);
  }
  EXPECT_TRUE(is_filled(6));
  EXPECT_TRUE(is_filled(8));

  // With a second bit set, 0x0003 must become 0x0002, which proves that dropping the header clears
  // the started bit alone.
  psp_store_u16(ch(3) + VOICE_CHANNEL_FLAGS, 0x0003);
  reg(R_A0) = LAYER;
  reg(R_A1) = 3;
  call(eb::voice_channel_id_a_clear::address);
  EXPECT_EQ(psp_load_u16(ch(3) + VOICE_CHANNEL_FLAGS), 0x0002u);
  EXPECT_EQ(psp_load_u16(ch(3) + VOICE_CHANNEL_ID_A), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ch(3) + VOICE_CHANNEL_ID_B), 0x203u);

  reg(R_A0) = LAYER;
  reg(R_A1) = 4;
  call(eb::voice_channel_id_b_clear::address);
  EXPECT_EQ(psp_load_u16(ch(4) + VOICE_CHANNEL_ID_B), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ch(4) + VOICE_CHANNEL_ID_A), 0x104u);
  // The arguments are loaded again before every call, because a0 and a1 are not preserved across
  // calls in the MIPS convention.
  reg(R_A0) = LAYER;
  reg(R_A1) = 4;
  call(eb::voice_channel_id_c_clear::address);
  EXPECT_EQ(psp_load_u16(ch(4) + VOICE_CHANNEL_ID_C), 0xFFFFu);
  // Clearing the third or data id leaves the flags as they were; only the header's clear touches
  // the started bit.
  EXPECT_EQ(psp_load_u16(ch(4) + VOICE_CHANNEL_FLAGS), 0x8001u);

  reg(R_A0) = LAYER;
  reg(R_A1) = 9;
  call(eb::voice_channel_ids_clear::address);
  EXPECT_EQ(psp_load_u16(ch(9) + VOICE_CHANNEL_ID_A), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ch(9) + VOICE_CHANNEL_ID_B), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ch(9) + VOICE_CHANNEL_ID_C), 0xFFFFu);
  // The started bit goes by way of the header's clear, taking 0x8001 to 0x8000. The buffers stay,
  // so the channel can be loaded again without a new set-up.
  EXPECT_EQ(psp_load_u16(ch(9) + VOICE_CHANNEL_FLAGS), 0x8000u);
  EXPECT_EQ(psp_load_u32(ch(9) + VOICE_CHANNEL_DATA), 0x08D00009u);
  EXPECT_TRUE(is_filled(10));

  reg(R_A0) = LAYER;
  reg(R_A1) = 2;
  call(eb::voice_channel_reset::address);
  EXPECT_TRUE(is_reset(2));
  EXPECT_TRUE(is_filled(1));
}

TEST_F(VoiceChannelsTest, ReadyNeedsAllThreeIdsAndStartedReadsBitZero) {
  struct Case {
    u16 a, b, c;
    u32 ready;
  };
  // File id 0 is a valid file, so three zeros count as ready; only 0xFFFF means that no file is in
  // place.
  const Case cases[] = {{1, 2, 3, 1}, {0xFFFF, 2, 3, 0}, {1, 0xFFFF, 3, 0}, {1, 2, 0xFFFF, 0}, {0, 0, 0, 1}};
  for (const Case& k : cases) {
    psp_store_u16(ch(11) + VOICE_CHANNEL_ID_A, k.a);
    psp_store_u16(ch(11) + VOICE_CHANNEL_ID_B, k.b);
    psp_store_u16(ch(11) + VOICE_CHANNEL_ID_C, k.c);
    reg(R_A0) = LAYER;
    reg(R_A1) = 11;
    call(eb::voice_channel_ready::address);
    EXPECT_EQ(reg(R_V0), k.ready) << k.a << " " << k.b << " " << k.c;
  }
  // The result must be the masked bit and not the whole flags word: 0xFFFF gives 1 and 0xFFFE
  // gives 0.
  for (u16 flags : {0x0000, 0x0001, 0x0002, 0xFFFF, 0xFFFE}) {
    psp_store_u16(ch(11) + VOICE_CHANNEL_FLAGS, flags);
    reg(R_A0) = LAYER;
    reg(R_A1) = 11;
    call(eb::voice_channel_started::address);
    EXPECT_EQ(reg(R_V0), flags & 1u) << flags;
  }
}

TEST_F(VoiceChannelsTest, StartNeedsAHeaderBufferAndNoHeaderFile) {
  struct Case {
    u32 data;
    u16 id_a;
    u32 result;
    bool calls;
    u16 flags_after;
  };
  // The library's result is judged as signed: 0x80000001 is negative, so the channel is not marked
  // started, yet the value is still returned. In the last two rows the library is never called and
  // -1 comes back, so their result field is not used.
  const Case cases[] = {{0x08E00000, 0xFFFF, 1, true, 0x0003},        {0x08E00000, 0xFFFF, 0, true, 0x0002},
                        {0x08E00000, 0xFFFF, 0x80000001, true, 0x0002}, {0, 0xFFFF, 1, false, 0x0002},
                        {0x08E00000, 0x0005, 1, false, 0x0002}};
  for (const Case& k : cases) {
    // The routine moves its arguments down one place: the header buffer goes in a0, and the
    // caller's a2 and a3 arrive as a1 and a2.
    fake_fn(eb::snd_bank_image_compose::address, [this, k] {
      EXPECT_EQ(reg(R_A0), k.data);
      EXPECT_EQ(reg(R_A1), 0x11u);
      EXPECT_EQ(reg(R_A2), 0x22u);
      reg(R_V0) = k.result;
    });
    // The call count runs on across the cases, so each case compares against the count taken here.
    const u32 before = calls(eb::snd_bank_image_compose::address);
    psp_store_u32(ch(6) + VOICE_CHANNEL_DATA, k.data);
    psp_store_u16(ch(6) + VOICE_CHANNEL_ID_A, k.id_a);
    psp_store_u16(ch(6) + VOICE_CHANNEL_FLAGS, 0x0002);
    reg(R_A0) = LAYER;
    reg(R_A1) = 6;
    reg(R_A2) = 0x11;
    reg(R_A3) = 0x22;
    call(eb::voice_channel_start::address);
    EXPECT_EQ(reg(R_V0), k.calls ? k.result : 0xFFFFFFFFu);
    EXPECT_EQ(calls(eb::snd_bank_image_compose::address) - before, k.calls ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(ch(6) + VOICE_CHANNEL_FLAGS), k.flags_after) << std::hex << k.result;
  }
}

TEST_F(VoiceChannelsTest, LoadRequestSwitchesOffClearsChangedIdsAndPosts) {
  struct Case {
    const char* what;
    u16 flags;
    // Kept at 32 bits because the routine compares the whole register with the stored id. In the
    // full width row 0x10010 differs from 0x10, so the header is cleared, and the posted id is
    // then cut to 0x10.
    u32 id_a, data_id, third_id;  // requested
    u32 state;
    bool toggles;
    u16 want_a, want_b, want_c;  // channel ids after
    u32 posted;
    // The letters do not match the channel's: the request holds header, data, third in A, B, C,
    // while the channel holds header, third, data. A 0xFFFF here means that the file is already in
    // place and need not be loaded.
    u16 req_a, req_b, req_c;
  };
  // The channel holds header 0x10, third 0x20, data 0x30.
  const Case cases[] = {
      {"same files", 0, 0x10, 0x30, 0x20, 0, false, 0x10, 0x20, 0x30, 1, 0xFFFF, 0xFFFF, 0xFFFF},
      {"new header", 0, 0x11, 0x30, 0x20, 0, true, 0xFFFF, 0x20, 0x30, 1, 0x11, 0xFFFF, 0xFFFF},
      {"new data", 0, 0x10, 0x31, 0x20, 0, true, 0x10, 0x20, 0xFFFF, 1, 0xFFFF, 0x31, 0xFFFF},
      {"new third", 0, 0x10, 0x30, 0x21, 0, true, 0x10, 0xFFFF, 0x30, 1, 0xFFFF, 0xFFFF, 0x21},
      {"started", 1, 0x10, 0x30, 0x20, 0, true, 0xFFFF, 0xFFFF, 0xFFFF, 1, 0x10, 0x30, 0x20},
      {"full width", 0, 0x10010, 0x30, 0x20, 0, true, 0xFFFF, 0x20, 0x30, 1, 0x10, 0xFFFF, 0xFFFF},
      {"pending", 1, 0x10, 0x30, 0x21, 4, true, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xAAAA, 0xAAAA, 0xAAAA},
      {"pending same", 0, 0x10, 0x30, 0x20, 1, false, 0x10, 0x20, 0x30, 0, 0xAAAA, 0xAAAA, 0xAAAA},
  };
  for (const Case& k : cases) {
    call_log.clear();
    // Switched off through voice_channel_toggle(channel, 0): the library's stop command.
    fake_logged(eb::snd_stop_channel::address);
    fake_logged(eb::snd_kill_channel::address);
    psp_store_u16(ch(12) + VOICE_CHANNEL_ID_A, 0x10);
    psp_store_u16(ch(12) + VOICE_CHANNEL_ID_B, 0x20);
    psp_store_u16(ch(12) + VOICE_CHANNEL_ID_C, 0x30);
    psp_store_u16(ch(12) + VOICE_CHANNEL_FLAGS, k.flags);
    // 0xAAAA marks a field the routine did not write, distinct from the 0xFFFF it posts for an
    // unchanged file.
    for (u32 f : {SOUND_MANAGER_LOAD_REQ_ID_A, SOUND_MANAGER_LOAD_REQ_ID_B, SOUND_MANAGER_LOAD_REQ_ID_C,
                  SOUND_MANAGER_LOAD_REQ_CHANNEL})
      psp_store_u16(SOUND_MANAGER_ADDRESS + f, 0xAAAA);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STATE, k.state);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 12;
    reg(R_A2) = k.id_a;
    reg(R_A3) = k.data_id;
    reg(R_T0) = k.third_id;
    call(eb::voice_channel_load_request::address);
    EXPECT_EQ(reg(R_V0), k.posted) << k.what;
    const std::vector<std::pair<u32, u32>> want_toggles =
        k.toggles ? std::vector<std::pair<u32, u32>>{{12, 0}} : std::vector<std::pair<u32, u32>>{};
    std::vector<std::pair<u32, u32>> toggles;  // (channel, 0 stopped / 1 killed)
    // Every logged call is turned into a pair, so a surplus call would fail the comparison as well
    // as a wrong one.
    for (const guest_call& c : call_log) toggles.push_back({c.arg(0), c.fn == eb::snd_kill_channel::address ? 1u : 0u});
    EXPECT_EQ(toggles, want_toggles) << k.what;
    // In the pending row the ids are cleared although nothing is posted: the switch-off and the
    // clears come before the test of the request state.
    EXPECT_EQ(psp_load_u16(ch(12) + VOICE_CHANNEL_ID_A), k.want_a) << k.what;
    EXPECT_EQ(psp_load_u16(ch(12) + VOICE_CHANNEL_ID_B), k.want_b) << k.what;
    EXPECT_EQ(psp_load_u16(ch(12) + VOICE_CHANNEL_ID_C), k.want_c) << k.what;
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_A), k.req_a) << k.what;
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_B), k.req_b) << k.what;
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_C), k.req_c) << k.what;
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_CHANNEL), k.posted ? 12u : 0xAAAAu) << k.what;
    // Posting sets state 2; a refused request must leave the earlier state, 4 or 1, untouched.
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STATE), k.posted ? 2u : k.state) << k.what;
  }
}

TEST_F(VoiceChannelsTest, FlagByteClear) {
  psp_store_u8(SOUND_FLAG_BYTE, 0x5A);
  // The neighbouring byte shows that the store is one byte wide.
  psp_store_u8(SOUND_FLAG_BYTE + 1, 0x5A);
  call(eb::sound_flag_byte_clear::address);
  EXPECT_EQ(psp_load_u8(SOUND_FLAG_BYTE), 0u);
  EXPECT_EQ(psp_load_u8(SOUND_FLAG_BYTE + 1), 0x5Au);
}

}  // namespace
