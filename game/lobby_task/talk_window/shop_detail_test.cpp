// The equipment shop's detail panel refresh by mode and view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Runs shop_detail_refresh against a screen record laid out by hand in guest memory, with its
// callees replaced by fakes that check arguments, log a line or return fixed values. refresh()
// sets the mode, view and shop kind, plants recognisable values in the page, page count and prompt
// fields, then makes the call. A test compares the log, which shows what ran and in what order,
// and then the fields, where a surviving planted value means the refresh left that field alone.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 SCREEN = LOBBY + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 MENU = 0x08C50000;
constexpr u32 PLAYER = 0x08C60000;

class ShopDetailTest : public CallLinesTest {
 protected:
  // Answer of the "usable?" fake, read when the fake runs, so a test must set it before calling
  // refresh().
  u32 usable = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN + ITEM_SCREEN_OWN_PLAYER, PLAYER);
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
    psp_store_u16(SHOP_TITLE_IDS, 60);
    psp_store_u16(SHOP_TITLE_IDS + 2, 61);
    // Returning a base plus the id lets a prompt check identify the text: id 61 gives 0x08D00000 +
    // 61.
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = 0x08D00000 + reg(R_A1); });
    logged_line(lt::equipped_record_copy::address, "equipped", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(lt::equip_preview_set::address, "candidate", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged_line(eb::ui_equip_card_page_count::address, "pages", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " + hex(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The tests expect 3 pages from this, so the bits above the low byte must be dropped before
      // the count is stored.
      reg(R_V0) = 0x303;
    });
    logged_line(lt::equip_preview_build::address, "compare", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY + 0xA888);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), SCREEN + 94);
      EXPECT_EQ(reg(R_A3), 9u);
      // Here too only the low byte counts: 0x205 has to end up as 5 pages.
      reg(R_V0) = 0x205;
    });
    logged_line(eb::equip_armour_fit_test::address, "usable?", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), SCREEN + 94);
      reg(R_V0) = usable;
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  void refresh(u32 mode, u32 view, u32 shop_kind = 0) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, view);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, shop_kind);
    // 4 and 7 are values the tested paths do not write themselves, so finding them afterwards
    // proves the fields were not touched.
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 4);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 7);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    reg(R_A0) = SCREEN;
    call(lt::shop_detail_refresh::address);
  }
  static u32 pages() { return psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES); }
  static u32 page() { return psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE); }
  static u32 prompt() { return psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT); }
  static u32 flags() { return psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS); }
};

TEST_F(ShopDetailTest, BoxPieceAlone) {
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 3);
  // Index 3 times 12 bytes per box record gives the offset 36. Twelve different byte values expose
  // a copy that is shifted or cut short.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(STATE + GAME_STATE_EQUIP_BOX + 36 + i, 0x10 + i);
  refresh(1, 1);
  EXPECT_EQ(lines(), (Log{"pages " + hex(SCREEN + 94) + " 0 0"}));
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(SCREEN + 94 + i), 0x10 + i) << i;
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(pages(), 3u);
  EXPECT_EQ(prompt(), 0x1234u);
  // View 0 makes no logged call in this mode, yet still resets both page fields from their planted
  // 4 and 7.
  refresh(1, 0);
  EXPECT_EQ(lines(), Log{});
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(pages(), 0u);
  refresh(2, 5);  // another view: only the record copied
  EXPECT_EQ(page(), 4u);
  EXPECT_EQ(pages(), 7u);
}

TEST_F(ShopDetailTest, GoodsByView) {
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
  // Row 2 of 16-byte entries starts 32 bytes into the array, with the kind at +10 and the id at
  // +12. The kind 0x104 must reach the callees as 4, its low byte.
  psp_store_u16(SCREEN + 108 + 32 + 10, 0x104);
  psp_store_u16(SCREEN + 108 + 32 + 12, 66);
  // Bit 0x10 starts set so that view 1 can be seen to clear it.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  refresh(0, 1, 1);
  // View 1 passes two 12-byte records, at SCREEN + 82 and SCREEN + 94, where the box piece alone
  // passed just the second.
  EXPECT_EQ(lines(), (Log{"equipped 4", "candidate 4 66", "pages " + hex(SCREEN + 82) + " 16 " + hex(SCREEN + 94)}));
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(pages(), 3u);
  EXPECT_EQ(prompt(), 0x08D00000u + 61);
  refresh(0, 0, 0);
  EXPECT_EQ(lines(), (Log{"equipped 4", "candidate 4 66"}));
  EXPECT_EQ(pages(), 0u);
  EXPECT_EQ(prompt(), 0x08D00000u + 60);
  // Each case gives the shop kind, the fit answer, the expected pages and whether the fit is
  // asked. Shop kind 0 does not ask, so a fit of 0 still leaves 5 pages; shop kind 1 asks, and a 0
  // there brings the count down to 0.
  for (auto [kind, fit, want, asked] : {std::tuple{0u, 0u, 5u, false}, {1u, 1u, 5u, true}, {1u, 0u, 0u, true}}) {
    SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(fit));
    usable = fit;
    // Starting from 0x01 shows that view 2 adds bit 0x10 and keeps the other bit, giving 0x11.
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x01);
    refresh(0, 2, kind);
    Log log_want = {"equipped 4", "candidate 4 66", "compare"};
    if (asked) log_want.push_back("usable?");
    EXPECT_EQ(lines(), log_want);
    EXPECT_EQ(flags(), 0x11u);
    EXPECT_EQ(page(), 0u);
    EXPECT_EQ(pages(), want);
    EXPECT_EQ(prompt(), 0u);
  }
  // View 3 still loads both records, but the planted page count and prompt survive.
  refresh(0, 3, 0);
  EXPECT_EQ(lines(), (Log{"equipped 4", "candidate 4 66"}));
  EXPECT_EQ(pages(), 7u);
  EXPECT_EQ(prompt(), 0x1234u);
}

}  // namespace
