// The sound-effect requests end to end through the level scaling, the voice start and the
// channel play, down to the block the library receives, with the area's per-sound adjustment.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
constexpr u32 GAME_STATE = 0x08C30000;

class SoundEffectRequestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 7);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL, 7);
    const u32 c = voice_channel_record(LAYER, 3);
    psp_store_u16(c + VOICE_CHANNEL_ID_A, 1);
    psp_store_u16(c + VOICE_CHANNEL_ID_B, 2);
    psp_store_u16(c + VOICE_CHANNEL_ID_C, 3);
    fake_fn(eb::snd_play::address, [this] {
      played.push_back({reg(R_A0), reg(R_A1), psp_load_u32(reg(R_A2)), psp_load_u32(reg(R_A2) + 4),
                        psp_load_u32(reg(R_A2) + 12), psp_load_u32(reg(R_A2) + 36), psp_load_u32(reg(R_A2) + 40),
                        psp_load_u32(reg(R_A2) + 48), psp_load_u32(reg(R_A2) + 56)});
      reg(R_V0) = 0x77;
    });
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    reg(R_SP) = STACK_TOP - 0x10;
  }
  static constexpr u32 UNWRITTEN = 0x5A5A5A5A;  // the dead stack the parameter block is built in
  // a3 = 0, t0 = -1 (so the flags word tells it), t1 = -1.
  void request(u32 fn, u32 id, u32 amount, u32 param, u32 force) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 3;
    reg(R_A2) = id;
    reg(R_A3) = 0x5;
    reg(R_T0) = 0xFFFFFFFF;
    reg(R_T1) = 0xFFFFFFFF;
    reg(R_T2) = amount;
    reg(R_T3) = param;
    for (u32 a = reg(R_SP) - 0x200; a < reg(R_SP); a += 4) psp_store_u32(a, UNWRITTEN);
    psp_store_u32(reg(R_SP), force);
    call(fn);
  }
  // channel, id, flags, +4, +12, pan +36, param +40, percent +48, amount +56
  std::vector<std::vector<u32>> played;
  // The area adjustment: in area 13 during the flagged play, by attenuation mode (-1: off).
  void area_mode(int mode) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, mode < 0 ? 0 : 1);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 13);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ATTENUATION_MODE, static_cast<u8>(mode));
  }
};

TEST_F(SoundEffectRequestTest, PlainRequestReachesTheLibraryAtFullVolume) {
  request(eb::sound_effect_request::address, 0x21, 200, 0x30, 0);
  EXPECT_EQ(reg(R_V0), 0x77u);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], (std::vector<u32>{3, 0x21, 0x2B01, 5, UNWRITTEN, 0, 0x30, 100, 200}));  // t0 = -1: +12 not written
  // The adjustment sees the volume, the channel and the id: effect 33 of channel 3 is lowered.
  area_mode(3);
  request(eb::sound_effect_request::address, 0x21, 200, 0x30, 0);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1][7], 29u);  // 127 x 0.3 = 38, 29 percent
}

TEST_F(SoundEffectRequestTest, LevelsAdjustmentAndForce) {
  struct Case {
    u32 fn;
    u32 effect_level, second_level;
    int mode;
    u32 force, amount;
    bool plays;
    u32 percent, scaled_amount;
  };
  const u32 fx = eb::sound_effect_request::address, by_id = eb::sound_request_by_id::address;
  const Case cases[] = {
      {fx, 1, 7, -1, 0, 100, true, 14, 14},         // volume 18
      {fx, 0, 7, -1, 0, 100, false, 0, 0},          // muted
      {fx, 0, 7, -1, 0x101, 100, true, 0, 0},       // forced by the low byte
      {fx, 0, 7, -1, 0x100, 100, false, 0, 0},      // only the low byte forces
      {fx, 7, 0, 1, 0, 200, true, 49, 98},         // halved to 63
      {fx, 7, 0, 1, 0, 0xFFFFFFFB, true, 49, 0xFFFFFFFE},  // -5 -> -2
      {fx, 1, 7, 3, 0, 100, true, 3, 3},            // 18 lowered to 5
      {by_id, 0, 7, 3, 0, 100, true, 100, 100},     // ignores the effect level and the adjustment
      {by_id, 7, 0, -1, 1, 100, false, 0, 0},       // no force
      {by_id, 7, 3, -1, 0, 100, true, 42, 42},      // volume 54
  };
  for (const Case& c : cases) {
    played.clear();
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, c.effect_level);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL, c.second_level);
    area_mode(c.mode);
    request(c.fn, 0x21, c.amount, 0xFFFFFFF0, c.force);
    ASSERT_EQ(played.size(), c.plays ? 1u : 0u) << c.effect_level << " " << c.second_level << " " << c.force;
    EXPECT_EQ(reg(R_V0), c.plays ? 0x77u : 0u);
    if (c.plays) {
      EXPECT_EQ(played[0][7], c.percent);
      EXPECT_EQ(played[0][8], c.scaled_amount);
      EXPECT_EQ(played[0][6], 0xFFFFFFF0u);
      EXPECT_EQ(played[0][5], 0u);
    }
  }
}

TEST_F(SoundEffectRequestTest, NoSoundReturnsAtOnce) {
  for (u32 fn : {u32{eb::sound_effect_request::address}, u32{eb::sound_request_by_id::address},
                 u32{eb::sound_voice_start::address}}) {
    reg(R_V0) = 5;
    request(fn, 0xFFFFFFFF, 1, 1, 1);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_TRUE(played.empty());
}

TEST_F(SoundEffectRequestTest, VoiceStartPansUnbiasesAndLeavesTheScaledAmount) {
  struct Case {
    u32 volume, pan, param_word, amount;
    u32 want_pan, want_param, want_percent, want_amount;
  };
  const Case cases[] = {{127, 64, 0x2000, 50, 0, 0, 100, 50},
                        {64, 0, 0x2005, 10, 0xFFFFFFC0, 5, 50, 5},
                        {127, 127, 0x1FFF, 0xFFFFFFFF, 63, 0xFFFFFFFF, 100, 0xFFFFFFFF},
                        {0, 64, 0, 1000, 0, 0xFFFFE000, 0, 0}};
  for (const Case& c : cases) {
    played.clear();
    reg(R_A0) = 0x12345678;
    reg(R_A1) = 3;
    reg(R_A2) = 9;
    reg(R_A3) = 5;
    reg(R_T0) = 0x80;
    reg(R_T1) = 0xFFFFFFFF;
    reg(R_T2) = c.volume;
    reg(R_T3) = c.pan;
    psp_store_u32(reg(R_SP), c.param_word);
    psp_store_u32(reg(R_SP) + 4, c.amount);
    call(eb::sound_voice_start::address);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], (std::vector<u32>{3, 9, 0x2B05, 5, 0x80, c.want_pan, c.want_param, c.want_percent,
                                           c.want_amount}));
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), c.want_amount);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), c.param_word);
  }
  // A channel that is not ready plays nothing.
  psp_store_u16(voice_channel_record(LAYER, 3) + VOICE_CHANNEL_ID_B, 0xFFFF);
  reg(R_A1) = 3;
  reg(R_A2) = 9;
  reg(R_T2) = 127;
  call(eb::sound_voice_start::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(played.size(), 1u);
}

}  // namespace
