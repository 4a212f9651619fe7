// The set editor's equipment box list page: paging, the looks, the marks and the names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Checks the box list page by the sequence of draw calls it makes. Each faked draw routine appends
// a line to a shared log, and the fakes for the search, the equipped test and the fit test answer
// from the fixture's fields. page() clears the log, restarts the search and runs the routine once,
// so a test fills equipped, fitting and the set's halfwords first and reads log and next
// afterwards.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SET = 0x08C10000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 EQUIP_DATA = 0x08D90000;

std::string n(u32 v) { return std::to_string(v); }

class EquipBoxPageTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 next = 0;  // the box index equip_box_next_of_kind answers next
  u32 filter = 0;
  // Box indices, not item ids: those reported as equipped and those that fit the set.
  std::vector<u32> equipped, fitting;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    // Left 50, top 60 and row pitch 20: row 1 prints its name at y 80, and its icon, which starts
    // at 58, at y 78.
    psp_store_u16(0x09b0b1e8 + 12, 50);
    psp_store_u16(0x09b0b1e8 + 14, 60);
    psp_store_u16(0x09b0b1e8 + 16, 20);
    psp_store_u16(0x09b0b214, 30);
    psp_store_u16(0x09b0b216, 58);
    psp_store_u16(0x09b0b218, 16);
    psp_store_u16(0x09b0b21a, 17);
    // Two of the three values are odd, so the halved look also shows the rounding down: 201, 100,
    // 3 become 100, 50, 1.
    psp_store_u8(0x09b0b228, 201);
    psp_store_u8(0x09b0b229, 100);
    psp_store_u8(0x09b0b22a, 3);
    psp_store_u16(0x09b05c6c, 900);
    psp_store_u16(0x09b05c72, 901);
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], 0x09b0b1e8u);
      EXPECT_EQ(guest_regs.r[R_T0], 255u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      // The no-list text is told apart by its address, so it is logged as a number whatever its
      // bytes are.
      const bool empty_text = guest_regs.r[R_A2] != 0x09b0b168 && psp_load_u8(guest_regs.r[R_A2]) == 0;
      log.push_back("frame " + std::string(empty_text ? "empty" : n(guest_regs.r[R_A2])) + " " +
                    n(guest_regs.r[R_A3]));
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr " + n(guest_regs.r[R_A1])); });
    // Messages come back as 0x20000 plus their id and names as 0x30000 plus theirs, so a printed
    // pointer shows which lookup it came from.
    fake_fn(lt::lobby_msg_text::address, [] { guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1]; });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TEXT);
      std::string s = "print " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]);
      // Only the page line passes numbers in t0 and t1; for other prints these registers hold
      // leftovers and would make the log unstable.
      if (guest_regs.r[R_A3] == 0x20000 + 900) s += " " + n(guest_regs.r[R_T0]) + "/" + n(guest_regs.r[R_T1]);
      log.push_back(s);
    });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address, [this] { log.push_back("marker " + n(guest_regs.r[R_T0])); });
    fake_fn(lt::equip_box_next_of_kind::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SCREEN);
      EXPECT_EQ(guest_regs.r[R_A1], filter);
      const u32 cursor = guest_regs.r[R_A2];
      EXPECT_EQ(psp_load_u32(cursor), next);  // the search goes on from the last one's end, first from 0
      // The cursor ends one past the entry found, which is why the page routine subtracts 1 to get
      // the box index.
      psp_store_u32(cursor, next + 1);
      guest_regs.r[R_V0] = BOX + 12 * next;
      ++next;
    });
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      log.push_back("icon " + n(guest_regs.r[R_A1]) + ":" + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]) + "," +
                    n(guest_regs.r[R_T0]) + " " + n(psp_load_u32(guest_regs.r[R_SP])));
    });
    fake_fn(eb::equip_slot_is_referenced::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      guest_regs.r[R_V0] = 0;
      for (u32 e : equipped) guest_regs.r[R_V0] |= e == guest_regs.r[R_A1];
    });
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      log.push_back("mark " + n(psp_load_u32(guest_regs.r[R_SP])) + " " + n(guest_regs.r[R_A2]) + " " +
                    n(guest_regs.r[R_T1]) + "," + n(guest_regs.r[R_T2]) + "," + n(guest_regs.r[R_T3]));
    });
    fake_fn(lt::equip_piece_fits_set::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], SET);
      // The set bit above the low byte makes a caller that tests the whole register take every
      // piece as fitting.
      guest_regs.r[R_V0] = 0x100;
      for (u32 e : fitting) guest_regs.r[R_V0] |= e == guest_regs.r[R_A2];
    });
    fake_fn(eb::equip_text_record::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      guest_regs.r[R_V0] = 0x30000 + guest_regs.r[R_A2];
    });
    // The id is 100 plus the box index, so a logged icon or name identifies its slot.
    for (u32 i = 0; i < 20; ++i) {
      psp_store_u8(BOX + 12 * i + 1, 2);
      psp_store_u16(BOX + 12 * i + 2, 100 + i);
    }
  }
  void page(u32 filter, u32 p, u32 count, u32 dimmed) {
    log.clear();
    // After the call next equals the entries passed over plus the rows drawn.
    next = 0;
    this->filter = filter;
    reg(R_A0) = SCREEN;
    reg(R_A1) = filter;
    reg(R_A2) = p;
    reg(R_A3) = count;
    reg(R_T0) = SET;
    reg(R_T1) = dimmed;
    call(lt::equip_box_page_draw::address);
  }
  size_t count_of(const std::string& prefix) const {
    size_t k = 0;
    for (const auto& l : log) k += l.rfind(prefix, 0) == 0;
    return k;
  }
};

TEST_F(EquipBoxPageTest, NoListAndEmptyList) {
  // 77 is a marker value: the no-list path must leave the title attribute alone, while the empty
  // list below sets it to 5.
  psp_store_u8(0x09b0b1e8 + 10, 77);
  page(0xFFFFFFFF, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"frame " + n(0x09b0b168) + " 4294967295"}));
  EXPECT_EQ(psp_load_u8(0x09b0b1e8 + 10), 77u);
  // Position 9 gives cursor row 2 (9 % 7) even with no entries to show.
  page(2, 9, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"frame empty 2", "attr 13", "print 30,58 " + n(0x20000 + 901)}));
  EXPECT_EQ(psp_load_u8(0x09b0b1e8 + 10), 5u);
}

TEST_F(EquipBoxPageTest, Paging) {
  // With 15 entries at position 14 there are 3 pages, the last holding 15 % 7 = 1 row after 14
  // skipped. With 14 entries the remainder is 0, and the last page must still show 7 rows.
  const struct {
    u32 count, p, pages, page, rows, skipped;
  } cases[] = {{7, 3, 1, 1, 7, 0}, {15, 14, 3, 3, 1, 14}, {14, 13, 2, 2, 7, 7}, {8, 0, 2, 1, 7, 0}, {1, 0, 1, 1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.p);
    page(2, c.p, c.count, 0);
    EXPECT_EQ(log[0], "frame empty " + n(c.p % 7));
    EXPECT_EQ(count_of("icon"), c.rows);
    EXPECT_EQ(next, c.skipped + c.rows);
    EXPECT_EQ(count_of("marker 240"), c.pages >= 2 ? 1u : 0u);
    if (c.pages >= 2) {
      EXPECT_EQ(log[2], "print 0,0 " + n(0x20000 + 900) + " " + n(c.page) + "/" + n(c.pages));
    } else {
      EXPECT_EQ(count_of("print 0,0"), 0u);
    }
  }
}

TEST_F(EquipBoxPageTest, RowsMarksAndNames) {
  // Halfword 0 of the set is the weapon, so armour kind k sits at byte 2 + 2k.
  psp_store_u16(SET + 2 + 2 * 2, 1);  // armour kind 2 chosen: box index 1
  equipped = {1, 2};
  fitting = {0, 1};
  page(2, 0, 3, 0);
  // Index 1 gets both marks, the equipped one first. Index 2 is equipped but does not fit, so only
  // its name takes attribute 10.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "frame empty 0", "attr 0",
                     "icon 2:100 30,58 0", "attr 0", "print 50,60 " + n(0x30000 + 100),
                     "icon 2:101 30,78 0", "mark 364 78 201,100,3", "mark 73 78 201,100,3", "attr 0",
                     "print 50,80 " + n(0x30000 + 101),
                     "icon 2:102 30,98 0", "mark 364 98 201,100,3", "attr 10", "print 50,100 " + n(0x30000 + 102)}));
}

TEST_F(EquipBoxPageTest, DimmedLookAndWeaponList) {
  psp_store_u16(SET, 0);  // the weapon: box index 0
  psp_store_u16(SET + 2 + 2 * 2, 0xFFFF);
  // Position 7 of 9 opens page 2 with index 7. The dimmed look keeps the page line but drops the
  // marker, so the first icon is log entry 3.
  page(5, 7, 9, 1);
  EXPECT_EQ(psp_load_u8(0x09b0b1e8 + 10), 10u);
  EXPECT_EQ(count_of("marker"), 0u);
  EXPECT_EQ(log[1], "attr 10");
  EXPECT_EQ(count_of("mark 73"), 0u);  // index 0 is on the first page
  EXPECT_EQ(log[3], "icon 2:107 30,58 1");
  // Filter 7 also reads the weapon halfword, as every kind from 5 up does, so index 0 gets the
  // chosen mark.
  page(7, 0, 2, 0);
  EXPECT_EQ(log[2], "icon 2:100 30,58 0");
  EXPECT_EQ(log[3], "mark 73 58 201,100,3");
  equipped = {0};
  page(5, 0, 1, 1);
  EXPECT_EQ(log[3], "mark 364 58 100,50,1");  // half colours
}

}  // namespace
