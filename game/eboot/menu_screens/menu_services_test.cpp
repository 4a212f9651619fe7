// The menu layer's shared services: the 2D state block and its chaining, the request ring's pump,
// busy count and serial search, the popup pass, the context tick, the action claim and the kind
// name text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Fixed guest addresses for the records. STATE is read as far as +0x6AF14, which is 0x08AEAF14 and
// still below CTX, so state writes do not land in the context.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 GFX = 0x08B40000;
constexpr u32 TEXT = 0x08B20000;

// Entries are 36 bytes from +3624. The 20 of them end at 3624 + 720 = 4344, exactly where the
// queue's count byte sits, so an index of 20 or more would overwrite the queue fields.
u32 entry(u32 i) { return CTX + 3624 + 36 * i; }
std::string n(u32 v) { return std::to_string(v); }

class MenuServicesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
  }
  // Calls logged by the fakes in the order they happen. Tests that loop over cases clear it first,
  // or earlier cases would show up in later comparisons.
  std::vector<std::string> seen;
};

// The real chain append and list pointer of the graphics system, so the block's links show.
class Emit2dTest : public MenuServicesTest {
 protected:
  void SetUp() override {
    MenuServicesTest::SetUp();
    // The free pointer of the display list, which the two list pointer fakes read and write, so
    // consecutive blocks land one after another from 0x08D00000.
    psp_store_u32(GFX + 0x80198, 0x08D00000);
    fake_fn(eb::gfx_list_ptr_get::address, [] { guest_regs.r[R_V0] = psp_load_u32(psp_load_u32(GRAPHICS_SYSTEM_PTR) + 0x80198); });
    fake_fn(eb::gfx_list_ptr_set::address, [] { psp_store_u32(guest_regs.r[R_A0] + 0x80198, guest_regs.r[R_A1]); });
    // Splices a block in after the layer's tail pair. The tail's old words must be copied into the
    // block's last two words before the tail is overwritten, or the rest of the chain would be
    // lost.
    fake_fn(eb::gfx_chain_append::address, [] {
      const u32 g = guest_regs.r[R_A0], a = guest_regs.r[R_A1], len = guest_regs.r[R_A2];
      const u32 tail = psp_load_u32(g + 328 + 4 * guest_regs.r[R_A3]);
      psp_store_u32(a + 4 * (len - 2), psp_load_u32(tail));
      psp_store_u32(a + 4 * (len - 1), psp_load_u32(tail + 4));
      // The jump is split in two: the top address byte moves to bits 16-23 of the first word, the
      // low 24 bits go in the second. For 0x08D00000 that gives 0x10080000 and 0x08D00000.
      psp_store_u32(tail, 0x10000000 | ((a & 0xFF000000) >> 8));
      psp_store_u32(tail + 4, 0x08000000 | (a & 0x00FFFFFF));
      // The new tail is the block's own last pair, a + 40 for 12 words, which is where the next
      // append on this layer writes its jump.
      psp_store_u32(g + 328 + 4 * guest_regs.r[R_A3], a + 4 * (len - 2));
      guest_regs.r[R_V0] = 1;
    });
    // Each layer gets its own tail pair and an end word carrying the layer number, so a block
    // linked into the wrong chain is visible. Layer 14 is the one the popup pass draws on.
    for (u32 layer : {3u, 9u, 14u}) {
      psp_store_u32(GFX + 328 + 4 * layer, 0x08C00000 + 16 * layer);
      psp_store_u32(0x08C00000 + 16 * layer, 0x0C000000);  // the chain's end
      psp_store_u32(0x08C00000 + 16 * layer + 4, 0xAA00 + layer);
    }
  }
  void emit(u32 layer) {
    psp_store_u8(CTX + MENU_CONTEXT_DRAW_LAYER, layer);
    reg(R_A0) = CTX;
    call(eb::ui_emit_2d_state::address);
  }
};

TEST_F(Emit2dTest, BlocksFollowEachOtherAndChainByLayer) {
  emit(9);
  emit(9);
  emit(3);
  // Only ten of the twelve words are compared here, because chaining replaces the last two; those
  // are checked as links below.
  const u32 want[10] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000,
                        0xDBFF0003, 0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000};
  for (u32 b = 0; b < 3; ++b)
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(psp_load_u32(0x08D00000 + 48 * b + 4 * k), want[k]) << b << " " << k;
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), 0x08D00000u + 3 * 48);
  // layer 9: old end -> block 0 -> block 1 -> the end the chain had
  EXPECT_EQ(psp_load_u32(0x08C00090), 0x10080000u);
  EXPECT_EQ(psp_load_u32(0x08C00094), 0x08D00000u);
  // Block 0 first received the chain's end pair, then the second append on layer 9 replaced it
  // with a jump to block 1 at 0x08D00030.
  EXPECT_EQ(psp_load_u32(0x08D00000 + 40), 0x10080000u);
  EXPECT_EQ(psp_load_u32(0x08D00000 + 44), 0x08D00030u);
  EXPECT_EQ(psp_load_u32(0x08D00030 + 40), 0x0C000000u);
  EXPECT_EQ(psp_load_u32(0x08D00030 + 44), 0xAA09u);
  EXPECT_EQ(psp_load_u32(GFX + 328 + 36), 0x08D00030u + 40);
  // layer 3 has only the third block
  EXPECT_EQ(psp_load_u32(0x08C00034), 0x08D00060u);
  EXPECT_EQ(psp_load_u32(0x08D00060 + 44), 0xAA03u);
}

TEST_F(MenuServicesTest, RingPumpStartsOldestWhenNothingShown) {
  struct Case {
    const char* name;
    // An active index of 99 matches no entry, so nothing is shown. The gate closes only when bit 0
    // of flags is clear and lobby_step is 1, which is why "allocated" passes with 1 and 1 while
    // "gate" does not. A count of 0xFF reads as -1 and counts as empty.
    u32 flags, lobby_step, active, count, head, kind;
    bool starts;
    std::string call;
  } cases[] = {
      {"plain", 0, 0, 99, 2, 19, 7, true, "start 7 " + n(0xFFFFFFFE) + " 300 5"},
      {"word", 0, 0, 99, 1, 4, 255, true, "word " + n(0x08E00000) + " 5 0"},
      {"allocated", 1, 1, 99, 1, 4, 254, true, "word " + n(0x08E00000) + " 5 1"},
      {"gate", 0, 1, 99, 1, 4, 7, false, ""},
      {"shown", 0, 0, 13, 1, 4, 7, false, ""},
      {"empty", 0, 0, 99, 0, 4, 7, false, ""},
      {"negative count", 0, 0, 99, 0xFF, 4, 7, false, ""},
  };
  fake_fn(eb::ui_request_entry_start::address, [this] {
    // Reading the head inside the fake works because the pump advances it only after the start
    // call returns.
    EXPECT_EQ(reg(R_A0), entry(psp_load_u8(CTX + 4345)));
    seen.push_back("start " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
  });
  fake_fn(eb::ui_request_entry_start_word::address, [this] {
    EXPECT_EQ(reg(R_A0), entry(psp_load_u8(CTX + 4345)));
    seen.push_back("word " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
  });
  for (const Case& c : cases) {
    seen.clear();
    for (u32 i = 0; i < 20; ++i) psp_store_u8(entry(i), i == c.active ? 1 : 0);
    psp_store_u32(STATE + 0x6AF14, c.flags);
    psp_store_u8(STATE + 1058, c.lobby_step);
    psp_store_u8(CTX + 4344, c.count);
    psp_store_u8(CTX + 4345, c.head);
    psp_store_u8(CTX + 4346, 0);
    psp_store_u8(entry(c.head) + 26, c.kind);
    psp_store_u8(entry(c.head) + 27, 5);
    // Sign-extended on its way to the start call, so 0xFFFE is expected as 0xFFFFFFFE, while 300
    // stays 300.
    psp_store_u16(entry(c.head) + 28, 0xFFFE);
    psp_store_u16(entry(c.head) + 30, 300);
    psp_store_u32(entry(c.head) + 32, 0x08E00000);
    reg(R_A0) = CTX;
    call(eb::ui_request_ring_pump::address);
    EXPECT_EQ(seen, c.starts ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(psp_load_u8(CTX + 4344), c.starts ? c.count - 1 : c.count) << c.name;
    // Head 19 in the "plain" case wraps to 0; a pass that starts nothing leaves the count, head
    // and +4346 byte as they were.
    EXPECT_EQ(psp_load_u8(CTX + 4345), c.starts ? (c.head + 1) % 20 : c.head) << c.name;
    EXPECT_EQ(psp_load_u8(CTX + 4346), c.starts ? 60u : 0u) << c.name;
  }
}

TEST_F(MenuServicesTest, BusyCountAddsShownAndQueued) {
  psp_store_u8(entry(0), 1);
  // Any nonzero first byte counts as one popup, so the 2 here adds 1: two shown plus three queued
  // give 5.
  psp_store_u8(entry(19), 2);
  psp_store_u8(entry(7), 0);
  psp_store_u8(CTX + 4344, 3);
  reg(R_A0) = CTX;
  call(eb::ui_request_busy_count::address);
  EXPECT_EQ(reg(R_V0), 5u);
  // 0xFE is -2, which cancels the two shown popups. The routine does not change a0, so the context
  // is still in place for the second call.
  psp_store_u8(CTX + 4344, 0xFE);  // a signed count
  call(eb::ui_request_busy_count::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(MenuServicesTest, SerialSearchCoversOnlyTheQueuedWindow) {
  for (u32 i = 0; i < 20; ++i) psp_store_u8(entry(i) + 27, 100 + i);
  struct Case {
    u32 count, head, serial, found;
  } cases[] = {
      {4, 18, 101, 1},   {4, 18, 118, 1},  {4, 18, 102, 0},        {0, 18, 118, 0},
      {0xFF, 18, 118, 0}, {1, 5, 0x169, 1}, {1, 5, 105 + 256, 1}, {20, 0, 119, 1},
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 4344, c.count);
    psp_store_u8(CTX + 4345, c.head);
    reg(R_A0) = CTX;
    reg(R_A1) = c.serial;
    call(eb::ui_request_serial_pending::address);
    EXPECT_EQ(reg(R_V0), c.found) << c.count << " " << c.head << " " << c.serial;
  }
}

// The pass runs the real 2D block and pump: with nothing shown the oldest queued request starts
// in place and is stepped in the same pass, after the entries below it.
TEST_F(Emit2dTest, PopupPassStepsActiveEntriesAfterThePump) {
  // Only the low byte of the flag is compared with 1, so 0x101 suppresses the pass just as 1 does.
  for (u32 flag : {0u, 1u, 0x101u}) {
    seen.clear();
    psp_store_u8(CTX + MENU_CONTEXT_DRAW_LAYER, 9);
    for (u32 i = 0; i < 20; ++i) psp_store_u8(entry(i), 0);
    psp_store_u8(CTX + 4344, 1);
    psp_store_u8(CTX + 4345, 17);
    psp_store_u8(entry(17) + 26, 3);
    psp_store_u32(GFX + 0x80198, 0x08D00000);
    fake_fn(eb::save_flag_6af1a_test::address, [&] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = flag;
    });
    fake_fn(eb::text_set_layer::address, [this] { seen.push_back("text layer " + n(reg(R_A1))); });
    fake_fn(eb::ui_request_entry_start::address, [this] {
      seen.push_back("start " + n((reg(R_A0) - CTX - 3624) / 36));
      // Marks the entry active as it starts, which is what lets the popup loop, running after the
      // pump, step entry 17 in the same pass.
      psp_store_u8(reg(R_A0), 1);
    });
    fake_fn(eb::ui_request_entry_step::address, [this] { seen.push_back("step " + n((reg(R_A0) - CTX - 3624) / 36)); });
    reg(R_A0) = CTX;
    call(eb::ui_panel_frame_draw::address);
    if ((flag & 0xFF) == 1) {
      EXPECT_TRUE(seen.empty());
      EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_DRAW_LAYER), 9u);
      EXPECT_EQ(psp_load_u32(GFX + 0x80198), 0x08D00000u);
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"text layer 5", "start 17", "step 17"})) << flag;
      EXPECT_EQ(psp_load_u8(CTX + MENU_CONTEXT_DRAW_LAYER), 14u);
      EXPECT_EQ(psp_load_u32(GFX + 0x80198), 0x08D00030u);  // one 2D block
    }
  }
}

TEST_F(MenuServicesTest, TickCountsDownOnlyInFreePasses) {
  struct Case {
    // Under hold, bit 0x2 preserves the countdown and its absence zeroes it. In a free pass 0x3
    // becomes 0x1 and 1 becomes 0, while a countdown of 0 does not wrap. Stop 0x7F lacks bit 0x80
    // and so does not stop, and flags 0x42 return before bit 0x2 is cleared.
    u32 hold, stop, flags, count, flags_after, count_after;
  } cases[] = {
      {1, 0, 0x2, 7, 0x2, 7},    {1, 0, 0x0, 7, 0x0, 0},    {0x80, 0, 0x0, 7, 0x0, 0},
      {0, 0, 0x3, 1, 0x1, 0},    {0, 0, 0x0, 0, 0x0, 0},    {0, 0x80, 0x2, 7, 0x2, 7},
      {0, 0x7F, 0x3, 7, 0x1, 6}, {0, 0, 0x42, 7, 0x42, 7},
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1520, c.hold);
    psp_store_u8(CTX + 1542, c.stop);
    psp_store_u32(CTX + 1512, c.flags);
    psp_store_u16(CTX + 1530, c.count);
    reg(R_A0) = CTX;
    call(eb::menu_context_tick::address);
    EXPECT_EQ(psp_load_u32(CTX + 1512), c.flags_after) << c.hold << " " << c.stop << " " << c.flags;
    EXPECT_EQ(psp_load_u16(CTX + 1530), c.count_after) << c.hold << " " << c.stop << " " << c.flags;
  }
}

TEST_F(MenuServicesTest, ActionClaimGrantsRenewsAndRefuses) {
  constexpr u32 TOKEN = 0x08B60000;
  struct Case {
    // A grant increments the serial as a u16, so 0xFFFF becomes 0, and copies it to the token. A
    // renewal keeps the serial and only restarts the hold. Refusals write nothing, and a nonzero
    // notice refuses even the current holder.
    u32 notice, hold, serial, token, result, hold_after, serial_after, token_after;
  } cases[] = {
      {0, 0, 0xFFFF, 0x1234, 1, 4, 0, 0},   {0, 0xFFFF, 9, 0x1234, 1, 4, 10, 10},  // a negative hold is free
      {0, 3, 10, 10, 1, 4, 10, 10},         {0, 3, 10, 9, 0, 3, 10, 9},
      {1, 0, 5, 0xFFFF, 0, 0, 5, 0xFFFF},   {1, 3, 10, 10, 0, 3, 10, 10},
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1327, c.notice);
    psp_store_u16(CTX + 4510, c.hold);
    psp_store_u16(CTX + 4508, c.serial);
    psp_store_u16(TOKEN, c.token);
    reg(R_A0) = CTX;
    reg(R_A1) = TOKEN;
    call(eb::menu_action_claim::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.hold << " " << c.token;
    EXPECT_EQ(psp_load_u16(CTX + 4510), c.hold_after) << c.hold << " " << c.token;
    EXPECT_EQ(psp_load_u16(CTX + 4508), c.serial_after) << c.hold << " " << c.token;
    EXPECT_EQ(psp_load_u16(TOKEN), c.token_after) << c.hold << " " << c.token;
  }
}

TEST_F(MenuServicesTest, KindNameTextAndNoop) {
  psp_store_u8(0x08B70000 + 5, 3);
  // Kind 3 selects the halfword at 2 * 3 = 6 in the name id table.
  psp_store_u16(0x089AD020 + 6, 812);
  fake_fn(eb::game_data_table0_record::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    // Returning the id as part of the address shows both that 812 arrived in a1 and that the
    // result is passed back unchanged.
    reg(R_V0) = 0x08C00000 + reg(R_A1);
  });
  reg(R_A1) = 0x08B70000;
  call(eb::record_kind_name_text::address);
  EXPECT_EQ(reg(R_V0), 0x08C00000u + 812);
  reg(R_A1) = 0;
  call(eb::record_kind_name_text::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Still one call, since a record of 0 returns before the table lookup.
  EXPECT_EQ(calls(eb::game_data_table0_record::address), 1u);
  reg(R_V0) = 77;
  call(eb::menu_noop::address);
  EXPECT_EQ(reg(R_V0), 77u);
}

}  // namespace
