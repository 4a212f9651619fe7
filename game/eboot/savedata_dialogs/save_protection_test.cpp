// The save image scrambler and the sealed records: round trips through the game's tables, the
// keystream's seeding, and the decoder's refusals. The digest, memcmp and strcpy are faked.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/eboot/savedata_dialogs/save_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "host/core/game_hooks.h"

namespace {

namespace eb = game::eboot;

// Chosen constants in place of those start-up reads from the executable: multipliers 0x3A1B and
// 0x00C7 (the zero seeds too), moduli 0xFFF7 and 0x7F4B.
constexpr key_stream_constants CHOSEN = {{0x3A1B, 0x00C7}, {0xFFF7, 0x7F4B}, {0x3A1B, 0x00C7}};

class SaveProtectionTest : public SaveTestFixture {
 protected:
  void SetUp() override {
    SaveTestFixture::SetUp();
    psp_set_key_stream(KEY_STREAM_SAVE_IMAGE, CHOSEN);
    // The other stream's constants are not these routines'.
    psp_set_key_stream(KEY_STREAM_DISC_DATA, {{7, 7}, {11, 11}, {5, 5}});
  }
  void scramble(u32 size, u32 table, u32 direction) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = BUFFER;
    reg(R_A2) = size;
    reg(R_A3) = table;
    reg(R_T0) = direction;
    call(eb::save_image_scramble::address);
  }

  u32 decode() {
    reg(R_A0) = MANAGER;
    reg(R_A1) = OUTPUT;
    reg(R_A2) = RECORD;
    call(eb::save_record_decode::address);
    return reg(R_V0);
  }
};

TEST_F(SaveProtectionTest, ScrambleThenUnscrambleGivesTheBufferBack) {
  for (u32 size : {4u, 8u, 64u, 1024u}) {
    SCOPED_TRACE(size);
    std::vector<u8> plain;
    for (u32 k = 0; k < size; ++k) plain.push_back(static_cast<u8>(k * 37 + size));
    for (u32 k = 0; k < size; ++k) psp_store_u8(BUFFER + k, plain[k]);
    scramble(size, SCRAMBLE_TABLE, 0);
    if (size > 8) {
      EXPECT_NE(bytes(BUFFER, size), plain);
    }
    // The last word carries the starting value substituted twice.
    for (u32 k = size - 4; k < size; ++k) EXPECT_EQ(psp_load_u8(BUFFER + k), forward(forward(plain[k])));
    const u32 state_a = psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A);
    const u32 state_b = psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B);
    psp_store_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A, 0x1111);  // reseeded by the next call
    scramble(size, UNSCRAMBLE_TABLE, 1);
    EXPECT_EQ(bytes(BUFFER, size), plain);
    EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), state_a);
    EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B), state_b);
  }
}

TEST_F(SaveProtectionTest, ScrambleCombinesEachWordWithTheKeystream) {
  // Word 0 = F(F(w) ^ next), next the first keystream word of the starting value in the last.
  psp_store_u32(BUFFER, 0x04030201);
  psp_store_u32(BUFFER + 4, 0x00020001);
  scramble(8, SCRAMBLE_TABLE, 0);
  reg(R_A0) = 0x09010000;
  reg(R_A1) = 0x00020001;
  call(eb::image_keystream_seed::address);
  reg(R_A0) = 0x09010000;
  call(eb::image_keystream_next::address);
  const u32 next = reg(R_V0);
  u32 w = 0;
  for (u32 k = 0; k < 4; ++k) w |= static_cast<u32>(forward(k + 1)) << (8 * k);
  w ^= next;
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u8(BUFFER + k), forward((w >> (8 * k)) & 0xFF)) << k;
  // Unscrambling seeds from the word after its substitution, so the state ends the same.
  EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), psp_load_u32(0x09010000 + SAVE_MANAGER_KEYSTREAM_A));
  EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B), psp_load_u32(0x09010000 + SAVE_MANAGER_KEYSTREAM_B));
}

TEST_F(SaveProtectionTest, UnscrambleSeedsFromTheSubstitutedWord) {
  psp_store_u32(BUFFER, 0x00050003);
  scramble(4, UNSCRAMBLE_TABLE, 1);
  u32 seed = 0;
  for (u32 k = 0; k < 4; ++k) {
    u8 b = static_cast<u8>(0x00050003 >> (8 * k));
    b = psp_load_u8(UNSCRAMBLE_TABLE + psp_load_u8(UNSCRAMBLE_TABLE + b));
    seed |= static_cast<u32>(b) << (8 * k);
  }
  EXPECT_EQ(psp_load_u32(BUFFER), seed);
  EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), seed & 0xFFFF);
  EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B), seed >> 16);
}

TEST_F(SaveProtectionTest, KeystreamSeedAndSteps) {
  struct Case {
    u32 seed, a, b;
  };
  // A half of 0 starts its generator at its multiplier; a half at or above its modulus is kept.
  const Case cases[] = {{0x00020001, 1, 2}, {0x00000000, 0x3A1B, 0x00C7}, {0x12340000, 0x3A1B, 0x1234},
                        {0x0000ABCD, 0xABCD, 0x00C7}, {0xFFFFFFFF, 0xFFFF, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    reg(R_A0) = MANAGER;
    reg(R_A1) = c.seed;
    call(eb::image_keystream_seed::address);
    EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), c.a);
    EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B), c.b);
    u32 a = c.a, b = c.b;
    for (int step = 0; step < 3; ++step) {
      a = a * 0x3A1B % 0xFFF7;
      b = b * 0x00C7 % 0x7F4B;
      reg(R_A0) = MANAGER;
      call(eb::image_keystream_next::address);
      EXPECT_EQ(reg(R_V0), (b << 16) + a);
      EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), a);
      EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_B), b);
    }
  }
}

TEST_F(SaveProtectionTest, RecordDecodesAndChecksOut) {
  const u16 seed_sets[][4] = {{0x1111, 0x2222, 0x3333, 0x4444}, {0, 0, 0, 0}, {1, 0, 0xFFFF, 7}};
  for (const auto& seeds : seed_sets) {
    for (u32 size : {0u, 1u, 6u, 333u, 0x67F0u}) {
      SCOPED_TRACE(testing::Message() << seeds[0] << " size " << size);
      psp_store_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A, 0x5555);
      std::vector<u8> payload;
      for (u32 k = 0; k < size; ++k) payload.push_back(static_cast<u8>(k * 13 + 5));
      seal_record(seeds, payload, size);
      EXPECT_EQ(decode(), size);
      EXPECT_EQ(bytes(OUTPUT, size), payload);
      EXPECT_EQ(bytes(OUTPUT + size, 16), bytes(RECORD_CHECK_TEXT, 16));
      for (u32 i = 0; i < 4; ++i) EXPECT_NE(psp_load_u16(MANAGER + SAVE_MANAGER_RECORD_STREAMS + 2 * i), 0u);
      EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_KEYSTREAM_A), 0x5555u);  // the next field
      EXPECT_EQ(decode(), size);  // reseeded from the record each time
    }
  }
}

TEST_F(SaveProtectionTest, RecordWithAChangedBitIsRefusedButKeepsItsOutput) {
  const u16 seeds[4] = {5, 6, 7, 8};
  std::vector<u8> payload(100, 0x5A);
  seal_record(seeds, payload, 100);
  psp_store_u8(RECORD + SEALED_RECORD_PAYLOAD + 40, psp_load_u8(RECORD + SEALED_RECORD_PAYLOAD + 40) ^ 0x10);
  EXPECT_EQ(decode(), 0u);
  EXPECT_EQ(psp_load_u8(OUTPUT + 40), 0x4Au);
  EXPECT_EQ(psp_load_u8(OUTPUT + 41), 0x5Au);
  EXPECT_EQ(bytes(OUTPUT + 100, 16), bytes(RECORD_CHECK_TEXT, 16));
  EXPECT_EQ(calls(eb::sha1_digest::address), 1u);
}

TEST_F(SaveProtectionTest, RecordTooLargeForTheBlockIsRefusedUntouched) {
  const u16 seeds[4] = {9, 10, 11, 12};
  // 0x67F1 leaves no room for the check text in the 0x6800-byte block.
  for (u32 size : {0x67F1u, 0x6800u, 0x80000000u}) {
    SCOPED_TRACE(size);
    seal_record(seeds, std::vector<u8>(4, 1), size);
    EXPECT_EQ(decode(), 0u);
    EXPECT_EQ(psp_load_u8(OUTPUT), 0xEEu);
    EXPECT_EQ(calls(eb::strcpy::address), 0u);
  }
}

TEST_F(SaveProtectionTest, StreamXorUsesTheStreamOfEachPosition) {
  // From position 10 (stream 1) on, 6 bytes: streams 1, 2, 3; to destination + 4.
  for (u32 i = 0; i < 4; ++i) psp_store_u16(MANAGER + SAVE_MANAGER_RECORD_STREAMS + 2 * i, 100 + i);
  for (u32 k = 0; k < 16; ++k) psp_store_u8(RECORD + k, static_cast<u8>(0x30 + k));
  reg(R_A0) = MANAGER;
  reg(R_A1) = OUTPUT;
  reg(R_A2) = RECORD;
  reg(R_A3) = 4;
  reg(R_T0) = 10;
  reg(R_T1) = 6;
  call(eb::record_stream_xor::address);
  for (u32 j = 0; j < 3; ++j) {
    const u32 s = 1 + j;
    const u32 next = (100 + s) * (0x1234 * (s == 0) + 0x0321 * (s == 1) + 0x0777 * (s == 2) + 0x4ABC * (s == 3) +
                                  0xABCD0000) %
                     (s == 1 ? 65519u : s == 2 ? 65497u : 65479u) & 0xFFFF;
    EXPECT_EQ(psp_load_u16(OUTPUT + 4 + 2 * j), (psp_load_u16(RECORD + 10 + 2 * j) ^ next)) << j;
    EXPECT_EQ(psp_load_u16(MANAGER + SAVE_MANAGER_RECORD_STREAMS + 2 * s), next);
  }
  EXPECT_EQ(psp_load_u16(MANAGER + SAVE_MANAGER_RECORD_STREAMS), 100u);  // stream 0 untouched
  EXPECT_EQ(psp_load_u16(OUTPUT + 10), 0u);
  // A count of 0 writes nothing.
  reg(R_A0) = MANAGER;
  reg(R_A1) = OUTPUT + 0x100;
  reg(R_A2) = RECORD;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  call(eb::record_stream_xor::address);
  EXPECT_EQ(psp_load_u16(OUTPUT + 0x100), 0u);
}

}  // namespace
