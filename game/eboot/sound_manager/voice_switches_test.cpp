// Voice switches and queries, the channel fades, the bank-set row's channel, the weighted random
// pick and the area-dependent volume and bank parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/eboot/sound_manager/sound_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Runs each sound manager routine at its guest address, with arguments in registers, and checks
// the result in v0, the stored memory or the calls it makes. The fixture points the global
// pointers at fixed guest addresses and fakes the player lookup. The tests then fake the library
// or helper routines they need and record what those receive. Most tests walk a table of cases,
// with inputs chosen to show which bits of a value count and what a missing match leaves behind.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
constexpr u32 GAME_STATE = 0x08C30000;
constexpr u32 PLAYER_MANAGER = 0x08C40000;
constexpr u32 PLAYER = 0x08C41000;

// The pointer globals must be stored after the base SetUp and before a routine is called, because
// the routines reach the game state, work area and players through them. The log gathers faked
// library calls in order, so a test that reuses it must clear it between cases.
class VoiceSwitchesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    // The player table as its description gives it: six slots from +12.
    fake_fn(eb::player_table_get::address, [this] {
      // Checking a0 proves the routine passed the manager pointer stored at the global. The index
      // test is unsigned, so a negative index also yields 0, like an empty slot.
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) < 6 ? psp_load_u32(reg(R_A0) + 12 + 4 * reg(R_A1)) : 0;
    });
  }
  std::vector<std::string> log;
};

TEST_F(VoiceSwitchesTest, ToggleAndQuery) {
  fake_fn(eb::snd_kill_all::address, [this] { log.push_back("kill"); reg(R_V0) = 0x11; });
  fake_fn(eb::snd_stop_all::address, [this] { log.push_back("stop"); reg(R_V0) = 0x22; });
  // 0x80000000 has its low 31 bits clear, so it picks the kill command only if the whole word is
  // tested against zero.
  for (u32 sw : {1u, 0u, 0x80000000u}) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = sw;
    call(eb::voice_toggle::address);
    EXPECT_EQ(reg(R_V0), sw ? 0x11u : 0x22u);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"kill", "stop", "kill"}));

  struct Case {
    u32 answer, want;
  };
  u32 answer = 0;
  std::vector<u32> args;
  // The fake holds references to answer and args, so each case changes the reply without
  // installing it again.
  fake_fn(eb::sound_is_playing::address, [this, &answer, &args] {
    args = {reg(R_A0), reg(R_A1), reg(R_A2)};
    reg(R_V0) = answer;
  });
  // Only the low byte of the library's answer decides: 0x100 has low byte 0 and gives 0, while
  // 0x180 has 0x80 and gives 1. The byte counts as unsigned, since 0x80 and 0xFF would be negative
  // otherwise.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{0x100, 0}, Case{0x180, 1}, Case{0xFFFFFFFF, 1}}) {
    answer = c.answer;
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 0xFFFFFFFF;
    reg(R_A2) = 4;
    reg(R_A3) = 7;
    call(eb::voice_query_positive::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.answer;
    // The arguments move down one register, a1 to a3 becoming a0 to a2, because the library call
    // takes no manager pointer.
    EXPECT_EQ(args, (std::vector<u32>{0xFFFFFFFF, 4, 7}));
  }
}

TEST_F(VoiceSwitchesTest, BankSetChannelForRow) {
  const u32 rows = 0x09BC8400;
  const u16 ids[] = {50, 60, 70, 60, 80};
  // Rows are 6 bytes apart and the id is the first halfword. Slots are matched by this id and not
  // by row number, so rows 1 and 3 are interchangeable.
  for (u32 r = 0; r < 5; ++r) psp_store_u16(rows + 6 * r, ids[r]);
  const u8 tags[] = {0, 3, 1, 2};  // slots' rows: ids 50, 60, 60, 70
  // 0xFFFB is -5 as a halfword, and the expected 0xFFFFFFFB shows that the channel is
  // sign-extended into v0.
  const u16 channels[] = {4, 0xFFFB, 9, 11};
  for (u32 s = 0; s < 4; ++s) {
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + SOUND_BANK_SET_REQUEST_TAGS + s, tags[s]);
    psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + SOUND_BANK_SET_REQUEST_CHANNELS + 2 * s, channels[s]);
  }
  struct Case {
    u32 row, want;
  };
  // Row 1 and row 3 both carry id 60: the lower slot (1) wins; no match leaves v0.
  for (const Case& c : {Case{0, 4}, Case{1, 0xFFFFFFFB}, Case{3, 0xFFFFFFFB}, Case{2, 11}, Case{4, 0x08A60000}}) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.row;
    // v0 is preset to a recognisable value because the routine does not write it when no slot
    // matches. Row 4, id 80, must hand this value back.
    reg(R_V0) = 0x08A60000;
    call(eb::bank_set_channel_for_row::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.row;
  }
}

TEST_F(VoiceSwitchesTest, ChannelFadesWithTheStream) {
  fake_fn(eb::snd_channel_fade::address, [this] {
    log.push_back(std::to_string(reg(R_A0)) + ":" + std::to_string(reg(R_A1)) + ":" + std::to_string(reg(R_A2)));
  });
  // The last three fields are the volume passed to each channel fade and the two halfwords
  // expected at layer +372 and +374. The player and kind12 fields matter only to the by_player
  // variants.
  struct Case {
    u32 fn, length, flag;
    bool by_player, player, kind12;
    u32 target;
    u32 start, end;
  };
  // op_b fades towards 127 and op_a towards 0, the reverse of what the letter order might suggest.
  const u32 in = eb::voice_channels_op_b::address, out = eb::voice_channels_op_a::address;
  const u32 in_p = eb::voice_channels_op_b_by_player::address, out_p = eb::voice_channels_op_a_by_player::address;
  const Case cases[] = {
      {in, 8, 0, false, false, false, 127, 0, 4096},    {out, 120, 0, false, false, false, 0, 4096, 0},
      {in, 0, 0, false, false, false, 127, 0, 4096},    {out, 8, 1, false, false, false, 0, 0, 0},
      {in_p, 8, 0, true, false, false, 127, 0, 4096},   {in_p, 8, 0, true, true, false, 127, 0, 4096},
      {in_p, 8, 0, true, true, true, 127, 0, 4096},     {out_p, 0x10005, 0, true, true, true, 0, 4096, 0},
      {out_p, 16, 2, true, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    log.clear();
    // The table starts at +12 with 4-byte slots, so this is slot 1. A zero there stands for an
    // absent player.
    psp_store_u32(PLAYER_MANAGER + 12 + 4, c.player ? PLAYER : 0);
    psp_store_u8(PLAYER + 488, c.kind12 ? 12 : 11);
    // The four halfwords get a marker so that a case with a nonzero flag can prove they were left
    // alone.
    for (u32 f = 372; f < 380; f += 2) psp_store_u16(LAYER + f, 0x5555);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.length;
    reg(R_A2) = c.flag;
    call(c.fn);
    std::vector<std::string> want;
    // Length 8 gives a step of 0x02000000, and length 0 takes the whole range at once instead of
    // dividing by zero. The full 32-bit length divides: 0x10005 gives 4095, although only its low
    // half, 5, is stored in the layer.
    const u32 step = c.length == 0 ? 0x10000000 : 0x10000000 / c.length;
    for (u32 ch = 1; ch <= 10; ++ch) {
      // The by_player variants leave out channel 3 unless the player exists and its byte at +488
      // is 12, so they normally issue nine fades instead of ten.
      if (c.by_player && ch == 3 && !c.kind12) continue;
      want.push_back(std::to_string(ch) + ":" + std::to_string(c.target) + ":" + std::to_string(step));
    }
    EXPECT_EQ(log, want) << c.length << " " << c.flag;
    // A nonzero flag suppresses only the layer's own fade record; the channel fades checked above
    // are still sent.
    if (c.flag == 0) {
      EXPECT_EQ(psp_load_u16(LAYER + 372), c.start);
      EXPECT_EQ(psp_load_u16(LAYER + 374), c.end);
      EXPECT_EQ(psp_load_u16(LAYER + 376), c.length & 0xFFFF);
      EXPECT_EQ(psp_load_u16(LAYER + 378), c.length & 0xFFFF);
    } else {
      for (u32 f = 372; f < 380; f += 2) EXPECT_EQ(psp_load_u16(LAYER + f), 0x5555u);
    }
  }
}

TEST_F(VoiceSwitchesTest, WeightedPickByTheLowBitsOfOneDraw) {
  struct Case {
    u32 w1, w2;
    u32 choose[8];  // per k = 0..7: 1 first, 2 second, 0 neither
  };
  // The draw k picks the first id when k < w1, the second when k < w1 + w2, and neither beyond
  // that. With 3 and 5, k = 2 gives the first and k = 3 the second. Weights are cut to 16 unsigned
  // bits, so 0x10002 counts as 2. The sum of 1 and 0xFFFF must not wrap to 0, or k = 1 would pick
  // neither.
  const Case cases[] = {{8, 0, {1, 1, 1, 1, 1, 1, 1, 1}},       {0, 8, {2, 2, 2, 2, 2, 2, 2, 2}},
                        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},       {3, 5, {1, 1, 1, 2, 2, 2, 2, 2}},
                        {2, 2, {1, 1, 2, 2, 0, 0, 0, 0}},       {0x10002, 0x10001, {1, 1, 2, 0, 0, 0, 0, 0}},
                        {0xFFFF, 0, {1, 1, 1, 1, 1, 1, 1, 1}},  {1, 0xFFFF, {1, 2, 2, 2, 2, 2, 2, 2}}};
  // States whose next value has the low three bits k: 176 x s mod 65363 for a chosen s.
  u32 state_for_k[8] = {};
  // Starting at 1 lets 0 mark an unfilled entry. 176 is a multiple of 8, so k stays 0 until the
  // product passes 65363: s = 372 gives 65472 - 65363 = 109, whose low bits are 5.
  for (u32 s = 1, found = 0; found < 8; ++s) {
    const u32 next = 176 * s % 65363;
    if (state_for_k[next & 7] == 0) {
      state_for_k[next & 7] = s;
      ++found;
    }
  }
  // The random streams as their description gives them.
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
    EXPECT_EQ(reg(R_A1), 1u);
    const u32 at = reg(R_A0) + 0xF7A56C + 2 * reg(R_A1);
    // A zero state would stay zero for good under multiplication, so it is replaced by 1 before
    // the step.
    const u32 state = psp_load_u16(at) == 0 ? 1 : psp_load_u16(at);
    psp_store_u16(at, static_cast<u16>(state * 176 % 65363));
    reg(R_V0) = state * 176 % 65363;
  });
  for (const Case& c : cases) {
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u16(WORK_AREA_BASE + 0xF7A56E, static_cast<u16>(state_for_k[k]));
      psp_store_u16(WORK_AREA_BASE + 0xF7A56C, 0x1111);
      reg(R_A0) = SOUND_MANAGER_ADDRESS;
      // The high halves of both ids are filled to show that the chosen id comes back as a full
      // word.
      reg(R_A1) = 0xAAAA0045;
      reg(R_A2) = c.w1;
      reg(R_A3) = 0xBBBB0046;
      reg(R_T0) = c.w2;
      call(eb::random_pick_two_weighted::address);
      const u32 want = c.choose[k] == 1 ? 0xAAAA0045 : c.choose[k] == 2 ? 0xBBBB0046 : 0xFFFFFFFF;
      EXPECT_EQ(reg(R_V0), want) << c.w1 << " " << c.w2 << " k " << k;
      EXPECT_EQ(psp_load_u16(WORK_AREA_BASE + 0xF7A56E), 176 * state_for_k[k] % 65363);  // one step
      EXPECT_EQ(psp_load_u16(WORK_AREA_BASE + 0xF7A56C), 0x1111u);                        // stream 1 only
    }
  }
  // State 0 counts as 1: the new state is 176, k = 0.
  psp_store_u16(WORK_AREA_BASE + 0xF7A56E, 0);
  // The first id is itself -1 here. With k = 0 and weight 1 it wins, so the expected -1 is the id
  // handed back, and a wrong pick would show as 5.
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 1;
  reg(R_A3) = 5;
  reg(R_T0) = 7;
  call(eb::random_pick_two_weighted::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(WORK_AREA_BASE + 0xF7A56E), 176u);
}

TEST_F(VoiceSwitchesTest, AreaAdjustLowersListedEffectsInAreaThirteen) {
  struct Case {
    u32 flag, area, mode, volume, channel, id, want;
  };
  // Lowering needs bit 0 of the flags and area 13 compared as a full halfword, so 0x10D does not
  // count. On listed ids mode 3 keeps three tenths (127 to 38) and modes 1 and 0xFF keep half
  // (63). Id 133 on channel 7 drops to 101 in mode 0. The volume is signed: -10 becomes -3.
  const Case cases[] = {
      {1, 13, 3, 127, 3, 55, 38},   {1, 13, 1, 127, 3, 55, 63},    {1, 13, 2, 127, 3, 55, 127},
      {1, 13, 0, 127, 3, 55, 127},  {1, 13, 0, 127, 7, 133, 101},  {1, 13, 3, 127, 7, 133, 127},
      {1, 13, 3, 100, 7, 86, 30},   {1, 13, 3, 100, 7, 87, 100},   {1, 13, 3, 100, 7, 129, 100},
      {1, 13, 3, 100, 7, 130, 30},  {1, 13, 3, 100, 7, 132, 30},   {1, 13, 3, 100, 7, 39, 100},
      {1, 13, 3, 100, 7, 40, 30},   {1, 12, 3, 127, 3, 55, 127},   {0, 13, 3, 127, 3, 55, 127},
      {3, 13, 3, 127, 3, 55, 38},   {2, 13, 3, 127, 3, 55, 127},   {1, 13, 0xFF, 127, 3, 0, 63},
      {1, 13, 0xFE, 127, 3, 0, 127}, {1, 13, 5, 127, 3, 6, 127},   {1, 13, 5, 127, 4, 0, 127},
      {1, 13, 3, 0xFFFFFFF6, 3, 79, 0xFFFFFFFD}, {1, 0x10D, 3, 127, 3, 55, 127},
  };
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flag);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, static_cast<u16>(c.area));
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ATTENUATION_MODE, static_cast<u8>(c.mode));
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.volume;
    reg(R_A2) = c.channel;
    reg(R_A3) = c.id;
    call(eb::sound_volume_area_adjust::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.flag << " " << c.area << " mode " << c.mode << " ch " << c.channel << " id " << c.id;
  }
  // Every listed effect of channel 3 is lowered, the others are not.
  const std::vector<u32> listed = {0,  1,  2,  3,  4,  5,  10, 11, 29, 30, 31, 32, 33, 34, 37, 38,
                                   40, 41, 43, 51, 52, 55, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 13);
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ATTENUATION_MODE, 3);
  // Volume 100 in mode 3 gives exactly 30 for a listed id, so each id from 0 to 99 shows plainly
  // whether it is in the list.
  for (u32 id = 0; id < 100; ++id) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 100;
    reg(R_A2) = 3;
    reg(R_A3) = id;
    call(eb::sound_volume_area_adjust::address);
    EXPECT_EQ(reg(R_V0), std::count(listed.begin(), listed.end(), id) ? 30u : 100u) << id;
  }
}

TEST_F(VoiceSwitchesTest, AreaBankParameterByTheSoundSet) {
  // Each of the 33 rows has 12 one-byte columns, and a cell holds the low byte of row * 16 +
  // column: row 20, column 4 holds 324 & 0xFF = 68.
  for (u32 r = 0; r < 33; ++r)
    for (u32 col = 0; col < 12; ++col) psp_store_u8(0x089AC01C + 12 * r + col, static_cast<u8>(r * 16 + col));
  struct Case {
    u32 file, column, row;
  };
  // File numbers map to rows through a fixed choice, and unmatched ones such as 5453 and 0xFFFF
  // fall to row 0. Column 256 + 5 reads column 5, as only the low byte of the column counts.
  const Case cases[] = {{5452, 0, 1},  {5457, 3, 2},  {5520, 11, 10}, {5474, 1, 11}, {5522, 2, 14},  {5490, 4, 20},
                        {5524, 5, 23}, {5496, 6, 24}, {5508, 7, 30},  {5528, 8, 31}, {5526, 9, 32},  {5426, 0, 0},
                        {0xFFFF, 5, 0}, {5453, 2, 0}, {5452, 256 + 5, 1}, {5518, 0, 6}, {5468, 0, 7}, {5506, 1, 29}};
  for (const Case& c : cases) {
    psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_AREA_BANK_FILE, static_cast<u16>(c.file));
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.column;
    call(eb::area_bank_param_get::address);
    // The byte returns zero-extended: row 10, column 11 gives 171, not a negative number.
    EXPECT_EQ(reg(R_V0), (c.row * 16 + (c.column & 0xFF)) & 0xFF) << c.file;
  }
}

}  // namespace
