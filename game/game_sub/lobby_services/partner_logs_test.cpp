// The partner logs: newest first, the fifth entry falling off, the date and name of a new entry,
// the untouched bytes, the capped counters and a log-1 push without a name.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/ranking_entry.h"
#include "kit_gen/imports.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Pushes entries into both partner logs on emulated memory and checks order, date, name, untouched
// bytes and counters. The clock and memcpy are fakes, so the expected date is fixed and the copy
// length is checked. push() gives every entry values derived from its number k, which lets a test
// tell which push ended up in which place.
constexpr u32 PARTNER = 0x08B90000, NAME = 0x08B91000;

class PartnerLogsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // Year, month and day are halfwords at +0, +2 and +4; the log keeps the year's width and
    // narrows the other two to bytes.
    fake_hle(game::imports::sceRtcGetCurrentClockLocalTime::nid, [this] {
      psp_store_u16(reg(R_A0), 2025);
      psp_store_u16(reg(R_A0) + 2, 12);
      psp_store_u16(reg(R_A0) + 4, 31);
      reg(R_V0) = 0;
    });
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A2), 18u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
  }
  static u32 entry(u32 log, u32 n) { return GAME_STATE + log + 28 * n; }
  // The partner's kind is read from +1 and its level from +22. The a0 value is arbitrary, as both
  // pushes take their input from a1 and a2.
  void push(u32 address, u32 k) {
    psp_store_u8(PARTNER + 1, 0x10 + k);
    psp_store_u8(PARTNER + 22, 0x20 + k);
    for (u32 i = 0; i < 18; ++i) psp_store_u8(NAME + i, 0x40 + k);
    reg(R_A0) = 0x1234;
    reg(R_A1) = PARTNER;
    reg(R_A2) = NAME;
    call(address);
  }
};

TEST_F(PartnerLogsTest, PushesKeepTheFiveNewest) {
  // wide tells the counter's width: a halfword for log 1, a byte for log 2.
  struct Log {
    u32 address, log, counter;
    bool wide;
  } const logs[] = {{gs::partner_log1_push::address, GAME_STATE_PARTNER_LOG_1, GAME_STATE_PARTNER_LOG_1_COUNT, true},
                    {gs::partner_log2_push::address, GAME_STATE_PARTNER_LOG_2, GAME_STATE_PARTNER_LOG_2_COUNT, false}};
  for (const auto& l : logs) {
    SCOPED_TRACE(l.address);
    // The filler makes bytes that no push writes recognisable afterwards.
    for (u32 o = 0; o < 5 * 28; ++o) psp_store_u8(GAME_STATE + l.log + o, 0xEE);
    for (u32 k = 0; k < 6; ++k) push(l.address, k);
    for (u32 n = 0; n < 5; ++n) {
      // After pushes 0 to 5, place 0 holds push 5 and place 4 holds push 1; push 0 has fallen off.
      const u32 k = 5 - n;
      EXPECT_EQ(psp_load_u8(entry(l.log, n) + RANKING_ENTRY_KIND), 0x10 + k) << n;
      EXPECT_EQ(psp_load_u8(entry(l.log, n) + RANKING_ENTRY_LEVEL), 0x20 + k);
      EXPECT_EQ(psp_load_u8(entry(l.log, n) + RANKING_ENTRY_DAY), 31u);
      EXPECT_EQ(psp_load_u8(entry(l.log, n) + RANKING_ENTRY_MONTH), 12u);
      EXPECT_EQ(psp_load_u16(entry(l.log, n) + RANKING_ENTRY_YEAR), 2025u);
      for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(entry(l.log, n) + 8 + i), 0x40 + k);
      // Neither the shift nor the new entry writes these four bytes, so they keep the filler in
      // every place.
      for (const u32 o : {2u, 3u, 26u, 27u}) EXPECT_EQ(psp_load_u8(entry(l.log, n) + o), 0xEEu) << o;
    }
    EXPECT_EQ(l.wide ? psp_load_u16(GAME_STATE + l.counter) : psp_load_u8(GAME_STATE + l.counter), 6u);
    // From 249 the first push reaches 250 and the second leaves it there, though its entry is
    // still logged.
    if (l.wide) psp_store_u16(GAME_STATE + l.counter, 249); else psp_store_u8(GAME_STATE + l.counter, 249);
    push(l.address, 7);
    push(l.address, 8);
    EXPECT_EQ(l.wide ? psp_load_u16(GAME_STATE + l.counter) : psp_load_u8(GAME_STATE + l.counter), 250u);
  }
}

TEST_F(PartnerLogsTest, LogOneWithoutANameChangesNothing) {
  for (u32 o = 0; o < 5 * 28; ++o) psp_store_u8(GAME_STATE + GAME_STATE_PARTNER_LOG_1 + o, 0x5A);
  psp_store_u16(GAME_STATE + GAME_STATE_PARTNER_LOG_1_COUNT, 3);
  reg(R_A1) = PARTNER;
  reg(R_A2) = 0;
  call(gs::partner_log1_push::address);
  for (u32 o = 0; o < 5 * 28; ++o) EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PARTNER_LOG_1 + o), 0x5Au) << o;
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_PARTNER_LOG_1_COUNT), 3u);
  // The name is tested before the shift and the clock call, so a push without one leaves entries
  // and counter alone.
  EXPECT_EQ(hle_calls(game::imports::sceRtcGetCurrentClockLocalTime::nid), 0u);
}

}  // namespace
