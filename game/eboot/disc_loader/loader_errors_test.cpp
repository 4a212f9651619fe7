// Load-error classification (every cell of the table, the directory check of a missing file,
// the fall-back to the disc) and GameState construction and destruction.
#include <gtest/gtest.h>

#include <utility>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

constexpr u32 ERROR_REPORT = 0x0884f5f4;
constexpr u32 ERROR_CLASSIFY = 0x0884f670;
constexpr u32 CONSTRUCT = 0x0884f8d4;
constexpr u32 DESTROY = 0x0884fa0c;
constexpr u32 PROGRESS_FLAG_TEST = 0x0884fb38;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;
constexpr u32 NID_DOPEN = game::imports::sceIoDopen::nid;
constexpr u32 NID_DCLOSE = game::imports::sceIoDclose::nid;

constexpr u32 FS = 0x08A00000;
constexpr u32 GS = 0x08B00000;
constexpr u32 WORK_AREA = 0x08300000;
constexpr u32 DETAIL = 0x08C00000;

class LoaderErrorsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x09A1FDDC, DETAIL);
  }
  u32 classify(u32 code, u32 messages_on, u32 network, u32 b) {
    psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, messages_on);
    psp_store_u32(WORK_AREA + 0xF7A57C, network);
    psp_store_u8(DETAIL + 13, b);
    psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
    reg(R_A0) = FS;
    reg(R_A1) = code;
    call(ERROR_CLASSIFY);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 0u);  // back to the disc
    return psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE);
  }
};

TEST_F(LoaderErrorsTest, EveryClassInEveryColumn) {
  struct Case {
    u32 code, b;
    u32 states[3];  // messages on; off without network; off with network
  };
  const Case CASES[] = {
      {0x80020321, 1, {1, 5, 9}},
      {0x80010002, 0, {2, 6, 10}},
      {5, 0, {3, 7, 11}},
      {5, 1, {4, 8, 12}},
      {0x80010013, 0, {4, 8, 12}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    EXPECT_EQ(classify(c.code, 1, 1, c.b), c.states[0]);  // the message switch first
    EXPECT_EQ(classify(c.code, 0, 0, c.b), c.states[1]);
    EXPECT_EQ(classify(c.code, 0, 3, c.b), c.states[2]);  // only bit 0 counts
  }
}

TEST_F(LoaderErrorsTest, MissingFileChecksTheInstallDirectory) {
  fake_fn(SPRINTF, [this] {
    EXPECT_EQ(reg(R_A1), 0x0899A1B8u);
    EXPECT_EQ(reg(R_A2), 0x11u);
    EXPECT_EQ(reg(R_A3), 0x22u);
    psp_store_u8(reg(R_A0), 'd');
    psp_store_u8(reg(R_A0) + 1, 0);
  });
  u32 dopen_result = 7;
  fake_hle(NID_DOPEN, [&] {
    EXPECT_EQ(psp_load_u8(reg(R_A0)), 'd');
    reg(R_V0) = dopen_result;
  });
  fake_hle(NID_DCLOSE, [this] { EXPECT_EQ(reg(R_A0), 7u); });
  psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  auto report = [&](u32 code) {
    reg(R_A0) = FS;
    reg(R_A1) = code;
    reg(R_A2) = 0x11;
    reg(R_A3) = 0x22;
    call(ERROR_REPORT);
    return psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE);
  };
  EXPECT_EQ(report(0x80010002), 3u);  // the directory exists
  EXPECT_EQ(hle_calls(NID_DCLOSE), 1u);
  dopen_result = 0x80010002;
  EXPECT_EQ(report(0x80010002), 2u);
  EXPECT_EQ(hle_calls(NID_DCLOSE), 1u);
  EXPECT_EQ(report(0x80020321), 1u);  // other codes: no directory check
  EXPECT_EQ(hle_calls(NID_DOPEN), 2u);
}

TEST_F(LoaderErrorsTest, ConstructAndDestroy) {
  fake_fn(MEMSET, [this] {
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
  });
  for (u32 i = 0; i < 0x6AF20; i += 4) psp_store_u32(GS + i, 0xA5A5A5A5);
  psp_store_u32(0x089CC438, 0);
  reg(R_A0) = GS;
  reg(R_A1) = 0x5A;  // the clear's fill byte is set by the body, not taken from the caller
  call(CONSTRUCT);
  EXPECT_EQ(reg(R_V0), GS);
  EXPECT_EQ(psp_load_u32(0x089CC438), GS);
  EXPECT_EQ(psp_load_u16(GS + 0x6AF0E), 255u);
  EXPECT_EQ(psp_load_u16(GS + 0x20), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(GS + 0x6AF18), 0xFFu);
  // The fields it clears one by one, outside the cleared ranges: {offset, bytes}.
  const std::pair<u32, u32> CLEARED[] = {{0x6AF14, 4}, {0x6AF10, 1}, {0x6AF12, 2}, {GAME_STATE_MODE_BYTE, 1},
                                         {0x28, 1},    {0x422, 1},   {0x47C, 4},   {0x424, 4},
                                         {0x480, 1},   {0x6AF1B, 1}, {0x6AF0A, 1}, {0x6AF0B, 1},
                                         {0x6AF0C, 1}};
  for (const auto& [offset, bytes] : CLEARED) {
    const u32 value = bytes == 4 ? psp_load_u32(GS + offset) : bytes == 2 ? psp_load_u16(GS + offset) : psp_load_u8(GS + offset);
    EXPECT_EQ(value, 0u) << std::hex << offset;
  }
  EXPECT_EQ(psp_load_u8(GS + 0x6AF11), 0xA5u);  // between two of them: left alone
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_CHARACTER), 0u);
  // Every equipment set's box indices none, from the first set to the last and not past it.
  for (u32 i = 0; i < 12; i += 2) EXPECT_EQ(psp_load_u16(GS + GAME_STATE_EQUIP_SETS + i), 0xFFFFu) << i;
  EXPECT_EQ(psp_load_u16(GS + GAME_STATE_EQUIP_SETS + EQUIP_SET_SIZE * EQUIP_SET_COUNT), 0u);
  // The six player records' in-use bytes cleared, the byte where a seventh's would be left.
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * 6 + PLAYER_RECORD_IN_USE), 0xA5u);
  EXPECT_EQ(psp_load_u16(GS + 0x47D4 + 32 * 19 + 10), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(GS + 0x47D4 + 32 * 19 + 12), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x30 + 140 * 5), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x31), 0xA5u);
  EXPECT_EQ(psp_load_u32(GS + 0x6ADE8 + 16), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADD7), 0u);                        // the end of the cleared range
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 0xA5u);  // past it: not written
  for (u32 flag : {0u, 100u, 511u}) {
    reg(R_A0) = GS;
    reg(R_A1) = flag;
    call(PROGRESS_FLAG_TEST);
    EXPECT_EQ(reg(R_V0), 0u);
  }

  fake_fn(OPERATOR_DELETE, [] {});
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(DESTROY);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x089CC438), GS);
  reg(R_A0) = GS;
  reg(R_A1) = 0xFFFFFFFF;
  call(DESTROY);
  EXPECT_EQ(psp_load_u32(0x089CC438), 0u);
  EXPECT_EQ(calls(OPERATOR_DELETE), 0u);
  reg(R_A0) = GS;
  reg(R_A1) = 1;
  call(DESTROY);
  EXPECT_EQ(calls(OPERATOR_DELETE), 1u);
}

}  // namespace
