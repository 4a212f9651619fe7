#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SESSION = 0x08C10000;
constexpr u32 RECORDS = SESSION + 4828;  // 100 bytes each

class HostScanTest : public CallLinesTest {
 protected:
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    logged_line(
        eb::memset::address, "memset",
        [](const guest_call& c) {
          return c.name + " +" + std::to_string(c.arg(0) - SCREEN) + " " + std::to_string(c.arg(2));
        },
        [this] {
          for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
        });
    logged_line(eb::net_host_scan_start::address, "scan", {}, [this] { EXPECT_EQ(reg(R_A0), SESSION); });
  }
  static u32 slot(u32 i) { return SCREEN + 32 + 28 * i; }
  // Byte k of the record holds tag + k, so a copied byte tells its source offset: with tag 0x80
  // the byte from +84 reads 0xD4.
  static void host(u32 i, u32 tag) {
    const u32 r = RECORDS + 100 * i;
    for (u32 k = 0; k < 100; ++k) psp_store_u8(r + k, tag + k);
  }
  u32 run(u32 f) {
    clear_log();
    reg(R_A0) = SCREEN;
    call(f);
    return reg(R_V0);
  }
};

TEST_F(HostScanTest, ScanStartsAndWaits) {
  // Four slots of 28 bytes make 112; a byte the step fails to clear would still read 0xEE.
  for (u32 i = 0; i < 112; ++i) psp_store_u8(SCREEN + 32 + i, 0xEE);
  EXPECT_EQ(run(lt::host_scan_step::address), 2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"memset +32 112", "scan"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);
  for (u32 i = 0; i < 4; ++i) {
    // The number survives because the step writes it after the memset over the whole slots.
    EXPECT_EQ(psp_load_u8(slot(i) + 4), i + 1);
    EXPECT_EQ(psp_load_u8(slot(i) + 19), 0u);
  }
  // Waiting while any request of the session runs, not only the scan's.
  psp_store_u32(SESSION + 4800, 0x100);
  EXPECT_EQ(run(lt::host_scan_step::address), 2u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 1u);
  psp_store_u32(SESSION + 4800, 0);
  EXPECT_EQ(run(lt::host_scan_step::address), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 1), 0u);
  // Another sub-step: nothing.
  for (u32 sub : {2u, 0xFFu}) {
    psp_store_u8(SCREEN + 1, sub);
    EXPECT_EQ(run(lt::host_scan_step::address), 2u);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(psp_load_u8(SCREEN + 1), sub);
  }
}

TEST_F(HostScanTest, RefreshCopiesTheHostsAndEmptiesTheRest) {
  for (u32 i = 0; i < 4; ++i) {
    for (u32 k = 0; k < 28; ++k) psp_store_u8(slot(i) + k, 0xEE);  // filled by an earlier refresh
    psp_store_u8(slot(i) + 4, i + 1);
  }
  host(0, 0x00);
  host(1, 0x80);
  psp_store_u8(SESSION + 4824, 2);
  run(lt::host_slots_refresh::address);
  // The memsets cover just the empty slots' eight address bytes: slot 2 starts at 32 + 28 * 2 =
  // 88, and its address at 88 + 20 = 108.
  EXPECT_EQ(lines(), (std::vector<std::string>{"memset +108 8", "memset +136 8"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 3), 2u);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const u32 s = slot(i), tag = 0x80 * i;
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(s + 20 + k), (tag + k) & 0xFF);  // address and tail
    EXPECT_EQ(psp_load_u32(s), psp_load_u32(RECORDS + 100 * i + 80));
    EXPECT_EQ(psp_load_u8(s + 4), i + 1);                     // the number stays
    EXPECT_EQ(psp_load_u8(s + 5), (tag + 84) & 0xFF);
    EXPECT_EQ(psp_load_u8(s + 6), (tag + 86) & 0xFF);          // the count from +86
    EXPECT_EQ(psp_load_u8(s + 7), (tag + 85) & 0xFF);          // the limit from +85
    EXPECT_EQ(psp_load_u8(s + 8), (tag + 87) & 0xFF);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(s + 9 + k), (tag + 92 + k) & 0xFF);
    EXPECT_EQ(psp_load_u8(s + 17), 0xEEu);  // not the refresh's
    EXPECT_EQ(psp_load_u8(s + 19), 1u);
  }
  for (u32 i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    const u32 s = slot(i);
    EXPECT_EQ(psp_load_u32(s), 0u);
    EXPECT_EQ(psp_load_u8(s + 4), i + 1);
    for (u32 k = 5; k <= 16; ++k) EXPECT_EQ(psp_load_u8(s + k), 0u);
    EXPECT_EQ(psp_load_u8(s + 17), 0xEEu);
    EXPECT_EQ(psp_load_u8(s + 19), 0u);
    for (u32 k = 20; k < 28; ++k) EXPECT_EQ(psp_load_u8(s + k), 0u);
  }
}

TEST_F(HostScanTest, RefreshStaysInsideTheFourSlots) {
  // No host: every slot emptied. A count above four or below zero: nothing past the slots.
  for (u32 count : {0u, 1u, 3u, 4u, 7u, 0xFFu}) {
    SCOPED_TRACE(count);
    for (u32 i = 0; i < 4; ++i) host(i, 0x10 * i);
    psp_store_u8(SESSION + 4824, count);
    for (u32 k = 0; k < 32; ++k) psp_store_u8(SCREEN + k, 0x55);
    // The slots end at 32 + 112 = 144, so the 32 bytes on either side catch a write outside them.
    for (u32 k = 144; k < 176; ++k) psp_store_u8(SCREEN + k, 0x55);
    run(lt::host_slots_refresh::address);
    EXPECT_EQ(psp_load_u8(SCREEN + 3), count);
    for (u32 k = 0; k < 32; ++k) {
      if (k != 3) { EXPECT_EQ(psp_load_u8(SCREEN + k), 0x55u) << k; }
    }
    for (u32 k = 144; k < 176; ++k) EXPECT_EQ(psp_load_u8(SCREEN + k), 0x55u) << k;
    // 0xFF is -1 as a signed byte: nothing is copied and the emptying starts at slot 0, clearing
    // the slots that the count of 7 left present. With 7 the copy stops after slot 3 and no slot
    // is emptied.
    const u32 filled = count >= 0x80 ? 0 : count > 4 ? 4 : count;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(slot(i) + 19), i < filled ? 1u : 0u) << i;
  }
}

}  // namespace
