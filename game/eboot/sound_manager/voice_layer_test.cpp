// The VoiceLayer object: construction, destruction, the library's start, the stream fade and
// the start callback's variations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Calls the voice layer's guest functions with sound library functions and the random source
// faked, and checks registers, guest memory and library calls. The record helper makes a fake that
// appends its name and arguments to one shared log, so the start-up test can compare the whole
// sequence at once. The fade test sets a fade with stream_fade_set and steps it with
// voice_layer_frame. The variation test gives voice_start_variation scripted draws and a
// hand-filled record and definition.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 RECORD = 0x08C00000;
constexpr u32 DEFINITION = 0x08C00100;

class VoiceLayerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  struct Call {
    std::string name;
    std::vector<u32> args;
    bool operator==(const Call&) const = default;
  };
  // The name is held as a pointer until the fake runs, so it must stay valid that long; the
  // callers pass string literals.
  void record(u32 address, const char* name, int argc) {
    fake_fn(address, [this, name, argc] {
      std::vector<u32> a;
      for (int i = 0; i < argc; ++i) a.push_back(reg(R_A0 + i));
      log.push_back({name, a});
    });
  }
  std::vector<Call> log;
};

TEST_F(VoiceLayerTest, ConstructionResetsTheLayer) {
  // A non-zero fill tells the fields the constructor clears from those it leaves alone: +12 and
  // +348 must still hold it afterwards.
  for (u32 a = LAYER; a < LAYER + 384; a += 4) psp_store_u32(a, 0x77777777);
  psp_store_u8(SOUND_FLAG_BYTE, 9);
  reg(R_A0) = LAYER;
  call(eb::voice_layer_construct::address);
  EXPECT_EQ(reg(R_V0), LAYER);
  EXPECT_EQ(psp_load_u32(VOICE_LAYER_PTR), LAYER);
  EXPECT_EQ(psp_load_u8(SOUND_FLAG_BYTE), 0u);
  EXPECT_EQ(psp_load_u32(LAYER + 0), 0u);
  EXPECT_EQ(psp_load_u32(LAYER + 4), 0u);
  EXPECT_EQ(psp_load_u32(LAYER + 8), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(LAYER + 12), 0x77777777u);
  EXPECT_EQ(psp_load_u32(LAYER + 16), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(LAYER + 20), 0u);
  EXPECT_EQ(psp_load_u8(LAYER + 344), 0u);
  EXPECT_EQ(psp_load_u32(LAYER + 348), 0x77777777u);
  for (u32 f = 372; f < 380; f += 2) EXPECT_EQ(psp_load_u16(LAYER + f), 0u) << f;
  for (u32 c = 0; c < 16; ++c) {
    EXPECT_EQ(psp_load_u32(voice_channel_record(LAYER, c)), 0u) << c;
    EXPECT_EQ(psp_load_u16(voice_channel_record(LAYER, c) + VOICE_CHANNEL_ID_C), 0xFFFFu) << c;
  }
}

TEST_F(VoiceLayerTest, DestructionClearsTheGlobalAndFreesOnPositiveFlags) {
  struct Case {
    u32 flags;
    bool frees;
  };
  // Only the low 16 bits count, read as signed: 0x10000 gives 0 and 0x8000 gives -32768, so
  // neither frees, while 0x7FFF gives 32767 and does.
  const Case cases[] = {{0xFFFFFFFF, false}, {0, false}, {1, true}, {0x10000, false}, {0x8000, false}, {0x7FFF, true}};
  record(eb::operator_delete::address, "delete", 1);
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
    reg(R_A0) = LAYER;
    reg(R_A1) = c.flags;
    call(eb::voice_layer_destruct::address);
    EXPECT_EQ(reg(R_V0), LAYER);
    EXPECT_EQ(psp_load_u32(VOICE_LAYER_PTR), 0u);
    EXPECT_EQ(log.size(), c.frees ? 1u : 0u) << c.flags;
    if (c.frees) {
      EXPECT_EQ(log[0].args[0], LAYER);
    }
  }
  // With a null object the function returns before it clears the pointer or looks at the flags, so
  // the pointer stays and flags of 1 free nothing.
  psp_store_u32(VOICE_LAYER_PTR, LAYER);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::voice_layer_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_LAYER_PTR), LAYER);
  EXPECT_EQ(calls(eb::operator_delete::address), 2u);
}

TEST_F(VoiceLayerTest, StartRunsTheLibrarysStartUpInOrder) {
  record(eb::sound_system_start::address, "init", 4);
  record(eb::sound_library_open::address, "setup", 0);
  record(eb::snd_bank_load::address, "load", 1);
  // Bank and mode run for real down to the library's selectors.
  record(eb::snd_bank_select::address, "bank", 1);
  record(eb::sound_output_mode_set::address, "mode", 1);
  psp_store_u32(voice_channel_record(LAYER, 0), 0x1234);
  record(eb::snd_play_hook_set::address, "callback", 1);
  fake_fn(eb::snd_bank_load::address, [this] {
    EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_WORK_AREA), 0u);  // stored after the load
    log.push_back({"load", {reg(R_A0)}});
  });
  reg(R_A0) = LAYER;
  reg(R_A1) = 0x08E00000;
  reg(R_A2) = 0x089B918C;
  call(eb::voice_layer_start::address);
  const std::vector<Call> want = {{"init", {0x08E00000, 18, 17, 0}}, {"setup", {}},
                                  {"load", {0x089B918C}},            {"bank", {0}},
                                  {"mode", {1}},                     {"callback", {0x0887f934}}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_BANK), 0u);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_MODE), 1u);
  EXPECT_EQ(psp_load_u32(voice_channel_record(LAYER, 0)), 0u);  // bank 0 forced: every channel reset
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_WORK_AREA), 0x08E00000u);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_LIBRARY_DATA), 0x089B918Cu);
}

TEST_F(VoiceLayerTest, StreamFadeStepsToTheEndVolumeThenStops) {
  std::vector<u32> volumes;
  // stream_volume_set runs for real: the re-issued command carries the volume.
  fake_fn(eb::snd_effect_set::address, [this, &volumes] {
    EXPECT_EQ(reg(R_A0), LAYER + VOICE_LAYER_STREAM_COMMAND);
    volumes.push_back(psp_load_u32(LAYER + VOICE_LAYER_STREAM_VOLUME));
  });
  fake_fn(eb::sound_tick::address, [] {});
  struct Case {
    u16 start, end, length;
    std::vector<u32> want;
  };
  // Each step counts remaining down, then issues start + (length - remaining) * (end - start) /
  // length, the quotient cut toward zero. From 4096 to 0 over 3 frames, the first volume is 4096 -
  // 1365 = 2731. A length of 0 leaves nothing remaining, so the division is not reached.
  const Case cases[] = {
      {0, 4096, 10, {409, 819, 1228, 1638, 2048, 2457, 2867, 3276, 3686, 4096}},
      {4096, 0, 3, {2731, 1366, 0}},
      {100, 0xFFFF /* -1 */, 2, {50, 0xFFFFFFFF}},
      {7, 9, 0, {}},
  };
  u32 frames = 0;
  for (const Case& c : cases) {
    volumes.clear();
    reg(R_A0) = LAYER;
    reg(R_A1) = c.start;
    reg(R_A2) = c.end;
    reg(R_A3) = c.length;
    call(eb::stream_fade_set::address);
    // Twelve frames outlast the longest fade of 10, so a volume issued after the end would show up
    // in the list.
    for (int i = 0; i < 12; ++i) {
      reg(R_A0) = LAYER;
      call(eb::voice_layer_frame::address);
      ++frames;
    }
    EXPECT_EQ(volumes, c.want) << c.start << " " << c.end << " " << c.length;
    EXPECT_EQ(psp_load_u16(LAYER + VOICE_LAYER_STREAM_FADE_REMAINING), 0u);
  }
  EXPECT_EQ(calls(eb::sound_tick::address), frames);
  // A negative remaining count runs no fade.
  volumes.clear();
  psp_store_u16(LAYER + VOICE_LAYER_STREAM_FADE_REMAINING, 0x8000);
  reg(R_A0) = LAYER;
  call(eb::voice_layer_frame::address);
  EXPECT_TRUE(volumes.empty());
  EXPECT_EQ(psp_load_u16(LAYER + VOICE_LAYER_STREAM_FADE_REMAINING), 0x8000u);
}

TEST_F(VoiceLayerTest, StartVariationOffsetsClampsAndLowersOnline) {
  struct Case {
    const char* what;
    u16 range_a, range_b, amount_offset;
    // Results for random16 in call order: amount then sign for range_a, then the same pair for
    // range_b. A range of 0 draws nothing.
    std::vector<u32> draws;
    u8 amount, player, local, level;
    bool online;
    u16 want_a, want_b;
    u8 want_amount, want_level;
  };
  // The record starts with +12 = 100, +8 = -20.
  const Case cases[] = {
      {"nothing", 0, 0, 0, {}, 50, 0x21, 2, 10, false, 100, 0xFFEC, 50, 10},
      {"range a plus", 10, 0, 0, {0x10007, 2}, 50, 0, 0, 10, false, 156, 0xFFEC, 50, 10},
      {"range a minus", 10, 0, 0, {0x10007, 3}, 50, 0, 0, 10, false, 44, 0xFFEC, 50, 10},
      {"range b", 0, 5, 0, {13, 1}, 50, 0, 0, 10, false, 100, 0xFFE9, 50, 10},
      {"both", 3, 4, 0, {5, 0, 7, 0}, 50, 0, 0, 10, false, 116, 0xFFEF, 50, 10},
      {"amount down", 0, 0, 0xFF9C, {}, 50, 0, 0, 10, false, 100, 0xFFEC, 0, 10},
      {"amount up", 0, 0, 206, {}, 50, 0, 0, 10, false, 100, 0xFFEC, 255, 10},
      {"amount 255", 0, 0, 205, {}, 50, 0, 0, 10, false, 100, 0xFFEC, 255, 10},
      {"other player", 0, 0, 0, {}, 50, 0x21, 2, 10, true, 100, 0xFFEC, 50, 7},
      {"own player", 0, 0, 0, {}, 50, 0x22, 2, 10, true, 100, 0xFFEC, 50, 10},
      {"not a player", 0, 0, 0, {}, 50, 0x01, 2, 10, true, 100, 0xFFEC, 50, 10},
      {"level wraps", 0, 0, 0, {}, 50, 0xF3, 2, 1, true, 100, 0xFFEC, 50, 0xFE},
  };
  for (const Case& c : cases) {
    size_t drawn = 0;
    fake_fn(eb::random16::address, [this, &c, &drawn] {
      EXPECT_EQ(reg(R_A0), WORK_AREA_BASE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = drawn < c.draws.size() ? c.draws[drawn] : 0;
      ++drawn;
    });
    psp_store_u16(RECORD + 12, 100);
    psp_store_u16(RECORD + 8, 0xFFEC);
    psp_store_u8(RECORD + 17, c.amount);
    psp_store_u8(RECORD + 6, c.player);
    psp_store_u8(RECORD + 3, c.level);
    psp_store_u16(DEFINITION + 26, c.range_a);
    psp_store_u16(DEFINITION + 28, c.range_b);
    psp_store_u16(DEFINITION + 30, c.amount_offset);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, c.local);
    // Bit 0 alone marks online play, so the offline value sets all the other bits to show that
    // they are ignored.
    psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, c.online ? 0xFFFFFFFF : 0xFFFFFFFE);
    reg(R_A0) = RECORD;
    reg(R_A1) = DEFINITION;
    call(eb::voice_start_variation::address);
    // The fake returns 0 once its list is used up, so this count is what reveals an extra draw.
    EXPECT_EQ(drawn, c.draws.size()) << c.what;
    // Only the low 16 bits of a draw count, and this offset is scaled by 8: 0x10007 gives 7 % 10 =
    // 7, then 56. An even sign draw makes 100 + 56 = 156, an odd one 100 - 56 = 44.
    EXPECT_EQ(psp_load_u16(RECORD + 12), c.want_a) << c.what;
    // This offset is not scaled: 13 % 5 = 3 with an odd sign draw takes -20 to -23, stored as
    // 0xFFE9.
    EXPECT_EQ(psp_load_u16(RECORD + 8), c.want_b) << c.what;
    // The sum is clamped to a byte: 50 - 100 becomes 0 and 50 + 206 becomes 255, while 50 + 205
    // reaches 255 unclamped.
    EXPECT_EQ(psp_load_u8(RECORD + 17), c.want_amount) << c.what;
    // The drop of 3 needs online play, bit 0x20 in the selector and low four bits that differ from
    // the local player: 0x21 against 2 takes 10 to 7. It is not clamped, so 1 wraps to 0xFE.
    EXPECT_EQ(psp_load_u8(RECORD + 3), c.want_level) << c.what;
    EXPECT_EQ(psp_load_u8(RECORD + 6), c.player) << c.what;
  }
}

}  // namespace
