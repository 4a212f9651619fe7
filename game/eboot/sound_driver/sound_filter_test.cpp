// The adaptive feedback filter: the setters' keep marker and state clearing, and the output pass
// (identity, clamps and window counts, the coefficients' adaptation per side).
#include <gtest/gtest.h>

#include <bit>

#include "game/eboot/sound_driver/music_stream.h"
#include "game/eboot/sound_driver/sound_filter.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
using sound_filter::load_f;
using sound_filter::store_f;

constexpr u32 BLOCK = 0x08C00000;
constexpr u32 BUFFER = 0x08C01000;
constexpr u32 COUNTS = 0x08C02000;

class SoundFilterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
  void defaults(u32 function) {
    reg(R_A0) = BLOCK;
    call(function);
  }
  // Output parameters: gain 1, coefficients 0..1, clamps and window as given.
  void output_params(f32 upper, f32 lower, f32 top, f32 bottom, f32 limit) {
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_GAIN, 1.0f);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_COEFFICIENT_MAX, 0.12f);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_COEFFICIENT_MIN, 0.0f);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_CLAMP_UPPER, upper);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_CLAMP_LOWER, lower);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_COUNT_LIMIT, limit);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_WINDOW_TOP, top);
    store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_WINDOW_BOTTOM, bottom);
  }
};

TEST_F(SoundFilterTest, SettersKeepMarkedEntriesAndClearLanesZeroAndOne) {
  for (const u32 function : {u32{eb::output_filter_params_default::address}, u32{eb::stream_filter_params_default::address}}) {
    for (u32 i = 0; i < 22; ++i) psp_store_u32(BLOCK + 4 * i, 0);
    defaults(function);
    for (u32 i = 0; i < 21; ++i) EXPECT_EQ(psp_load_u32(BLOCK + 4 * i), 0x00800000u);
    EXPECT_NE(psp_load_u32(BLOCK + 84), 0x00800000u);
  }
  struct Target {
    u32 function, params, state;
  };
  for (const Target& t : {Target{eb::output_set_filter::address, OUTPUT_FILTER_PARAMS, OUTPUT_FILTER_STATE},
                          Target{eb::stream_set_filter::address, MUSIC_STREAMS + MUSIC_STREAM_FILTER_PARAMS, MUSIC_STREAMS + MUSIC_STREAM_FILTER_STATE}}) {
    for (u32 i = 0; i < 21; ++i) psp_store_u32(t.params + 4 * i, 0x100 + i);
    psp_store_u32(BLOCK + 84, 0x4242);  // past the block: not copied
    for (u32 i = 0; i < 24; ++i) psp_store_u32(t.state + 4 * i, 0x200 + i);
    defaults(eb::output_filter_params_default::address);
    store_f(BLOCK + 4 * 14, 0.5f);
    psp_store_u32(BLOCK + 4 * 3, 0);           // a zero is a value, not the marker
    psp_store_u32(BLOCK + 4 * 5, 0x80800000);  // nor is the marker's negative
    reg(R_A0) = BLOCK;
    reg(R_A1) = MUSIC_STREAMS;
    call(t.function);
    for (u32 i = 0; i < 21; ++i) {
      const u32 want = i == 14 ? std::bit_cast<u32>(0.5f) : i == 3 ? 0 : i == 5 ? 0x80800000 : 0x100 + i;
      EXPECT_EQ(psp_load_u32(t.params + 4 * i), want) << i;
    }
    EXPECT_NE(psp_load_u32(t.params + 84), 0x4242u);
    for (u32 i = 0; i < 24; ++i) {
      const bool cleared = i == 0 || i == 1 || i == 8 || i == 9 || i == 16 || i == 17;
      EXPECT_EQ(psp_load_u32(t.state + 4 * i), cleared ? 0u : 0x200 + i) << i;
    }
  }
}

TEST_F(SoundFilterTest, OutputPassIdentityClampsAndAdaptation) {
  // Gain 1, zero coefficients and history, clamps wider than 16 bits: the output is the input.
  output_params(1e6f, -1e6f, 1e6f, -1e6f, 0.0f);
  for (u32 j = 0; j < 8; ++j) psp_store_u32(OUTPUT_FILTER_STATE + 4 * j, 0);
  for (u32 j = 0; j < 4; ++j) store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 4 * j, 0.0f);
  for (u32 i = 0; i < 512; ++i) psp_store_u16(BUFFER + 2 * i, i * 97 - 20000);
  sound_filter::output_pass(BUFFER, COUNTS);
  for (u32 i = 0; i < 512; ++i) ASSERT_EQ(psp_load_u16(BUFFER + 2 * i), (i * 97 - 20000) & 0xFFFF) << i;
  for (u32 j = 0; j < 4; ++j) {
    EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 4 * j), 0.05f);  // raised once
    EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_HISTORY + 4 * j),
              static_cast<f32>(static_cast<s16>((508 + j) * 97 - 20000)));
  }
  EXPECT_EQ(psp_load_u32(COUNTS) | psp_load_u32(COUNTS + 4), 0u);
  // Left samples outside the window: the left coefficients drop by 0.1 to the smallest, the right
  // ones rise to the largest; values are clamped, the history keeps the unclamped value.
  output_params(1000.0f, -1000.0f, 500.0f, -500.0f, 3.0f);
  store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 0, 0.07f);
  store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 4, 0.1f);
  store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 8, 0.2f);
  store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 12, 0.0f);
  for (u32 j = 0; j < 4; ++j) store_f(OUTPUT_FILTER_STATE + FILTER_STATE_HISTORY + 4 * j, 0.0f);
  for (u32 i = 0; i < 512; ++i) psp_store_u16(BUFFER + 2 * i, 0);
  psp_store_u16(BUFFER + 0, 2000);                       // lane 0: clamped to 1000, counted
  psp_store_u16(BUFFER + 4, static_cast<u32>(-600) & 0xFFFF);  // lane 2: below the window
  psp_store_u16(BUFFER + 8, 700);                        // lane 0 again
  psp_store_u16(BUFFER + 10, 400);                       // lane 1: inside
  psp_store_u16(BUFFER + 16, 501);                       // lane 0: counted; the left count is 4 > 3
  sound_filter::output_pass(BUFFER, COUNTS);
  EXPECT_EQ(psp_load_u16(BUFFER + 0), 1000u);
  EXPECT_EQ(psp_load_u32(COUNTS), 4u);
  EXPECT_EQ(psp_load_u32(COUNTS + 4), 0u);
  EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 0), 0.0f);  // 0.07 - 0.1 raised to 0
  EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 8), 0.2f - std::bit_cast<f32>(0x3DCCCCCDu));
  EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 4), 0.12f);  // 0.15 lowered to the largest
  EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 12), 0.05f);
  // The limit is compared as a float: a count equal to it still raises.
  output_params(1000.0f, -1000.0f, 500.0f, -500.0f, 1.0f);
  store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 0, 0.0f);
  for (u32 i = 0; i < 512; ++i) psp_store_u16(BUFFER + 2 * i, 0);
  psp_store_u16(BUFFER + 0, 600);
  sound_filter::output_pass(BUFFER, COUNTS);
  EXPECT_EQ(psp_load_u32(COUNTS), 1u);
  EXPECT_EQ(load_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 0), 0.05f);
}

}  // namespace
