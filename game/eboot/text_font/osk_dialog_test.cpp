// The on-screen keyboard: the records the start fills, its refusal, and the poll through the
// firmware's statuses.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Guest addresses for the UTF-8 text given to the start and for the buffer given to the poll,
// 0x1000 bytes apart so that neither text can run into the other.
constexpr u32 INITIAL = 0x08A00000;
constexpr u32 OUT = 0x08A01000;

// Runs the start and the poll against fakes of the memory, conversion and firmware calls they
// make, then reads the text buffer and both records back from guest memory. A test sets
// init_result or status before a call, and the firmware fakes return it in v0.
class OskTest : public GuestTest {
 protected:
  u32 init_result = 0;
  u32 status = 0;
  callee_arg_list order;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // This fake really fills memory, because the tests expect zeros in the words the start does
    // not store after clearing.
    fake_logged(eb::memset::address, "", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
    // Collects a0 of each memset call, which gives the order in which the start clears its areas.
    order.bind(call_log, eb::memset::address, 0);
    // Widens each byte to one 16-bit unit, which is correct for ASCII text only. The a2 check
    // covers the text pointer, which the start keeps at sp+8 across its first memset.
    fake_fn(eb::utf8_to_utf16::address, [this] {
      EXPECT_EQ(reg(R_A0), OSK_TEXT_BUFFER);
      EXPECT_EQ(reg(R_A1), 514u);
      EXPECT_EQ(reg(R_A2), INITIAL);
      u32 i = 0;
      for (u32 c; (c = psp_load_u8(INITIAL + i)) != 0; ++i) psp_store_u16(OSK_TEXT_BUFFER + 2 * i, static_cast<u16>(c));
      psp_store_u16(OSK_TEXT_BUFFER + 2 * i, 0);
      reg(R_V0) = i;
    });
    fake_hle(im::sceUtilityOskInitStart::nid, [this] {
      EXPECT_EQ(reg(R_A0), OSK_DIALOG_OSK_PARAMS);
      reg(R_V0) = init_result;
    });
    fake_hle(im::sceUtilityOskGetStatus::nid, [this] { reg(R_V0) = status; });
    // The failure code must not reach the caller: the poll sets v0 to 1 after this call whatever
    // it returned.
    fake_hle(im::sceUtilityOskShutdownStart::nid, [this] { reg(R_V0) = 0x80110001; });
    fake_fn(eb::utf16_to_utf8::address, [this] {
      EXPECT_EQ(reg(R_A0), OUT);
      EXPECT_EQ(reg(R_A1), 256u);
      EXPECT_EQ(reg(R_A2), OSK_TEXT_BUFFER);
      psp_store_u8(OUT, 'O');
      psp_store_u8(OUT + 1, 'K');
      psp_store_u8(OUT + 2, 0);
    });
    fake_fn(game::download_task::dl_raise_ext_flag::address, [] {});
  }

  // a0 gets a junk value because the start never reads it.
  void start(u32 kind, u32 limit, const char* text) {
    u32 i = 0;
    for (; text[i]; ++i) psp_store_u8(INITIAL + i, static_cast<u8>(text[i]));
    psp_store_u8(INITIAL + i, 0);
    reg(R_A0) = 0x5555;
    reg(R_A1) = kind;
    reg(R_A2) = limit;
    reg(R_A3) = INITIAL;
    call(eb::osk_dialog_start::address);
  }
};

TEST_F(OskTest, StartFillsTheRecords) {
  // Dirty both records first, so a zero found later can only come from the start's clearing.
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(OSK_DIALOG_OSK_PARAMS + i, 0xEEEEEEEE);
  for (u32 i = 0; i < 52; i += 4) psp_store_u32(OSK_DIALOG_OSK_FIELD + i, 0xEEEEEEEE);
  psp_store_u32(OSK_TEXT_BUFFER + 100, 0xEEEEEEEE);
  // Only the low half of the limit counts: 0x10010 & 0xFFFF = 16, expected as the last word of the
  // field record.
  start(3, 0x10010, "ab");
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(order, (std::vector<u32>{OSK_TEXT_BUFFER, OSK_DIALOG_OSK_PARAMS, OSK_DIALOG_OSK_FIELD}));
  EXPECT_EQ(psp_load_u32(OSK_TEXT_BUFFER + 100), 0u) << "the text buffer is cleared first";
  EXPECT_EQ(psp_load_u16(OSK_TEXT_BUFFER), 'a');
  // Word i lies at byte 4 * i: the record's own size comes first, and words 12 and 13 are the
  // field count and the field's address.
  const u32 params[16] = {64, 1, 1, 42, 44, 43, 41, 0, 0, 0, 0, 0, 1, OSK_DIALOG_OSK_FIELD, 0, 0};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(OSK_DIALOG_OSK_PARAMS + 4 * i), params[i]) << 4 * i;
  const u32 field[13] = {1, 0, 0, 0, 13, 1, 1, 0, OSK_TEXT_BUFFER, 514, OSK_TEXT_BUFFER, 0, 16};
  for (u32 i = 0; i < 13; ++i) EXPECT_EQ(psp_load_u32(OSK_DIALOG_OSK_FIELD + 4 * i), field[i]) << 4 * i;
  EXPECT_EQ(hle_calls(im::sceUtilityOskInitStart::nid), 1u);
}

TEST_F(OskTest, KindLimitAndRefusal) {
  struct Case {
    u32 kind, limit, mask, stored;
  };
  // Only the low byte of the kind is compared, so 0x104 selects digits (1) just as 4 does. Limits
  // 1 to 256 are stored unchanged, while 0, 257 and 0xFFFF become 256.
  const Case cases[] = {{4, 8, 1, 8},       {0x104, 8, 1, 8},   {3, 8, 13, 8},     {0, 256, 13, 256},
                        {4, 257, 1, 256},  {4, 0xFFFF, 1, 256}, {4, 0, 1, 256},   {5, 1, 13, 1}};
  for (const Case& c : cases) {
    start(c.kind, c.limit, "");
    EXPECT_EQ(psp_load_u32(OSK_DIALOG_OSK_FIELD + 16), c.mask) << c.kind;
    EXPECT_EQ(psp_load_u32(OSK_DIALOG_OSK_FIELD + 48), c.stored) << c.limit;
    EXPECT_EQ(psp_load_u16(OSK_TEXT_BUFFER), 0u);
  }
  init_result = 0x80110001;
  start(3, 8, "x");
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(OSK_DIALOG_OSK_FIELD + 32), OSK_TEXT_BUFFER) << "the records stay filled";
}

TEST_F(OskTest, PollFollowsTheStatus) {
  struct Case {
    u32 status, field_result, dialog_result, v0, copied, shutdowns, updates;
  };
  // Status 3 shuts the dialog down whatever the field result, but copies text for result 2 alone.
  // Status 0 ends the poll only with one of three error codes, so 0x80110203 and 0 keep it
  // waiting; the unknown statuses 5 and 0xFFFFFFFF end it without a shutdown.
  const Case cases[] = {
      {3, 2, 0, 1, 1, 1, 0},          {3, 1, 0, 1, 0, 1, 0},          {3, 0, 0, 1, 0, 1, 0},
      {2, 2, 0, 0, 0, 0, 1},          {1, 2, 0, 0, 0, 0, 0},          {4, 2, 0, 0, 0, 0, 0},
      {0, 2, 0x801102FF, 1, 0, 0, 0}, {0, 2, 0x80110202, 1, 0, 0, 0}, {0, 2, 0x80110201, 1, 0, 0, 0},
      {0, 2, 0x80110203, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0},          {5, 2, 0, 1, 0, 0, 0},
      {0xFFFFFFFF, 2, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The call counts run on across the cases, so each case compares the difference.
    const u32 shutdowns = hle_calls(im::sceUtilityOskShutdownStart::nid);
    const u32 updates = calls(game::download_task::dl_raise_ext_flag::address);
    status = c.status;
    psp_store_u32(OSK_DIALOG_OSK_FIELD + 44, c.field_result);
    psp_store_u32(OSK_DIALOG_OSK_PARAMS + 28, c.dialog_result);
    // Three 'X' bytes and a zero. The conversion fake overwrites them with "OK" and a terminator,
    // which reads back as 0x4B4F in little-endian order.
    psp_store_u32(OUT, 0x585858);
    reg(R_A0) = OUT;
    call(eb::osk_dialog_poll::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.status << " " << c.dialog_result;
    EXPECT_EQ(psp_load_u32(OUT), c.copied ? 0x4B4Fu : 0x585858u) << c.status;
    EXPECT_EQ(hle_calls(im::sceUtilityOskShutdownStart::nid) - shutdowns, c.shutdowns) << c.status;
    EXPECT_EQ(calls(game::download_task::dl_raise_ext_flag::address) - updates, c.updates);
  }
}

TEST_F(OskTest, NoopsChangeNothing) {
  for (u32 fn : std::initializer_list<u32>{eb::osk_noop_a::address, eb::osk_noop_b::address}) {
    reg(R_A0) = 160;
    reg(R_V0) = 0x1234;
    guest_regs.f[12] = 40.0f;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A0), 160u);
  }
}

}  // namespace
