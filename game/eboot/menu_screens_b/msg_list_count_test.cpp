// The message list count: rows up to the first whose text is the end marker.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 TEXTS = 0x08A40000;  // the text of message id n at TEXTS + 256 * n
constexpr u32 LOBBY = 0x08A20000;

class MsgListCountTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x09B22D70, LOBBY);
    put(MSG_LIST_MARKER, "--");
    for (u32 i = 0; i < 94; ++i) {
      psp_store_u16(FIXED_WORD_IDS + 2 * i, i + 1);
      put(TEXTS + 256 * (i + 1), "row " + std::to_string(i));
    }
    fake_fn(game::lobby_task::lobby_msg_text::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
      guest_regs.r[R_V0] = guest_regs.r[R_A1] == 0xFFFF ? 0 : TEXTS + 256 * guest_regs.r[R_A1];
    });
    fake_fn(ge::strcpy::address, [] {
      u32 i = 0;
      do {
        psp_store_u8(guest_regs.r[R_A0] + i, psp_load_u8(guest_regs.r[R_A1] + i));
      } while (psp_load_u8(guest_regs.r[R_A1] + i++) != 0);
    });
    fake_fn(ge::strcmp::address, [] {
      EXPECT_NE(guest_regs.r[R_A0] & 0xFFFF0000, 0xDEAD0000u);  // a text, not a leftover
      u32 i = 0;
      while (psp_load_u8(guest_regs.r[R_A0] + i) != 0 &&
             psp_load_u8(guest_regs.r[R_A0] + i) == psp_load_u8(guest_regs.r[R_A1] + i)) {
        ++i;
      }
      guest_regs.r[R_V0] = psp_load_u8(guest_regs.r[R_A0] + i) - psp_load_u8(guest_regs.r[R_A1] + i);
    });
  }
  static void put(u32 address, const std::string& text) {
    for (size_t i = 0; i <= text.size(); ++i) {
      psp_store_u8(address + static_cast<u32>(i), i < text.size() ? static_cast<u8>(text[i]) : 0);
    }
  }
  u32 count() {
    call(ge::msg_list_count_to_marker::address);
    return reg(R_V0);
  }
};

TEST_F(MsgListCountTest, CountsRowsBeforeTheFirstMarker) {
  EXPECT_EQ(count(), 94u);  // no marker
  EXPECT_EQ(calls(ge::strcmp::address), 94);
  put(TEXTS + 256 * 94, "--");
  EXPECT_EQ(count(), 93u);
  put(TEXTS + 256 * 41, "--");
  EXPECT_EQ(count(), 40u);  // the first of two
  put(TEXTS + 256 * 1, "--");
  EXPECT_EQ(count(), 0u);
}

TEST_F(MsgListCountTest, TextsMatchOnlyWhole) {
  put(TEXTS + 256 * 3, "--x");
  put(TEXTS + 256 * 4, "-");
  put(TEXTS + 256 * 5, "--");
  EXPECT_EQ(count(), 4u);
}

TEST_F(MsgListCountTest, LongAndMissingTextsDoNotOverrunTheBuffer) {
  put(TEXTS + 256 * 1, std::string(200, 'x'));  // longer than the 128-byte copy buffer
  psp_store_u16(FIXED_WORD_IDS + 2, 0xFFFF);              // row 1: no text
  put(TEXTS + 256 * 3, "--");
  EXPECT_EQ(count(), 2u);  // call() checks the saved registers above the buffer
  put(MSG_LIST_MARKER, "");
  EXPECT_EQ(count(), 1u);  // the missing text reads as the empty text
}

TEST_F(MsgListCountTest, CopiesOnlyTextsThatFitTheBuffer) {
  put(TEXTS + 256 * 1, std::string(127, 'x'));  // 128 bytes with its terminator: fits
  put(TEXTS + 256 * 2, std::string(128, 'x'));  // 129 bytes: compared where it lies
  put(TEXTS + 256 * 3, "--");
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(calls(ge::strcpy::address), 2);
}

}  // namespace
