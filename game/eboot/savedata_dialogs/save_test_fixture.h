// The fixture of the save protection tests: the game's substitution tables and record-stream
// parameters in guest memory, a stand-in digest, memcmp and strcpy, and a writer of sealed records.
#pragma once
#include "game_records/eboot/globals.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

constexpr u32 MANAGER = 0x09000000;
constexpr u32 BUFFER = 0x09100000;
constexpr u32 RECORD = 0x09200000;
constexpr u32 OUTPUT = 0x09300000;

constexpr u8 forward(u32 b) { return static_cast<u8>((b * 167 + 13) & 0xFF); }

// A stand-in digest: 20 bytes that depend on every byte and its position.
inline void fake_digest(u32 data, u32 bytes, u32 out) {
  u32 h[5] = {1, 2, 3, 4, 5};
  for (u32 k = 0; k < bytes; ++k) {
    const u32 b = psp_load_u8(data + k);
    for (u32 j = 0; j < 5; ++j) h[j] = h[j] * (31 + 2 * j) + b + k;
  }
  for (u32 j = 0; j < 5; ++j) psp_store_u32(out + 4 * j, h[j]);
}

class SaveTestFixture : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 b = 0; b < 256; ++b) {
      psp_store_u8(SCRAMBLE_TABLE + b, forward(b));
      psp_store_u8(UNSCRAMBLE_TABLE + forward(b), static_cast<u8>(b));
    }
    const u32 mult[4] = {0x1234, 0x0321, 0x0777, 0x4ABC};
    const u32 mod[4] = {65521, 65519, 65497, 65479};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(RECORD_STREAM_MULTIPLIERS + 4 * i, 0xABCD0000 | mult[i]);
      psp_store_u32(RECORD_STREAM_MODULI + 4 * i, mod[i]);
    }
    const char text[] = "MHP2G-RECORD-OK";  // 15 characters and the end
    for (u32 k = 0; k < 16; ++k) psp_store_u8(RECORD_CHECK_TEXT + k, static_cast<u8>(text[k]));
    fake_fn(game::eboot::sha1_digest::address, [this] { fake_digest(reg(R_A0), reg(R_A1), reg(R_A2)); });
    fake_fn(game::eboot::memcmp::address, [this] {
      reg(R_V0) = 0;
      for (u32 k = 0; k < reg(R_A2) && reg(R_V0) == 0; ++k)
        reg(R_V0) = psp_load_u8(reg(R_A0) + k) - psp_load_u8(reg(R_A1) + k);
    });
    fake_fn(game::eboot::strcpy::address, [this] {
      u32 k = 0;
      do psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
      while (psp_load_u8(reg(R_A1) + k++) != 0);
    });
  }

  static std::vector<u8> bytes(u32 at, u32 n) {
    std::vector<u8> v;
    for (u32 k = 0; k < n; ++k) v.push_back(psp_load_u8(at + k));
    return v;
  }

  // Seals `payload` at RECORD with the given seeds, as the game's writer would: the plain
  // header and payload, the size and digest, all combined with the four streams. OUTPUT is
  // left filled with 0xEE.
  void seal_record(const u16 seeds[4], const std::vector<u8>& payload, u32 stated_size) {
    const u32 n = static_cast<u32>(payload.size());
    for (u32 i = 0; i < 4; ++i) psp_store_u16(RECORD + 2 * i, seeds[i]);
    for (u32 k = 0; k < n; ++k) psp_store_u8(OUTPUT + k, payload[k]);
    for (u32 k = 0; k < 16; ++k) psp_store_u8(OUTPUT + n + k, psp_load_u8(RECORD_CHECK_TEXT + k));
    fake_digest(OUTPUT, n + 16, RECORD + SEALED_RECORD_DIGEST);
    psp_store_u32(RECORD + SEALED_RECORD_SIZE, stated_size);
    for (u32 k = 0; k < n; ++k) psp_store_u8(RECORD + SEALED_RECORD_PAYLOAD + k, payload[k]);
    u32 state[4];
    for (u32 i = 0; i < 4; ++i) state[i] = seeds[i] != 0 ? seeds[i] : psp_load_u32(RECORD_STREAM_MULTIPLIERS + 4 * i) & 0xFFFF;
    const u32 end = SEALED_RECORD_PAYLOAD + ((n + 1) & ~1u);
    for (u32 p = SEALED_RECORD_SIZE; p < end; p += 2) {
      const u32 s = (p / 2) % 4;
      state[s] = (state[s] * psp_load_u32(RECORD_STREAM_MULTIPLIERS + 4 * s)) % psp_load_u32(RECORD_STREAM_MODULI + 4 * s) & 0xFFFF;
      psp_store_u16(RECORD + p, psp_load_u16(RECORD + p) ^ state[s]);
    }
    for (u32 k = 0; k < n + 16; ++k) psp_store_u8(OUTPUT + k, 0xEE);
  }
};
