// The info menu's initialiser and its topic book: categories, the paged topic list, the text
// pages, locked and read topics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/paged_list.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
constexpr u32 CONDITIONS = 0x08C20000, TOPICS = 0x08C30000;

class InfoTopicsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // Category c: 8 c + 1 topics (c = 0..6) at TOPICS + 0x1000 c; topic t: read flag 100 c + t,
    // 1 + t % 3 text pages.
    for (u32 c = 0; c < 7; ++c) set_category(c, 8 * c + 1);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      sounds.push_back(reg(R_A1));
    });
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = reg(R_A1) == 7 ? 0x101 : 0x100;  // condition 7 holds; only the low byte counts
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = std::find(read.begin(), read.end(), reg(R_A1)) != read.end() ? 1 : 0;
    });
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      read.push_back(reg(R_A1));
    });
  }
  void set_category(u32 c, u32 count) {
    psp_store_u32(TOPIC_CATEGORIES + 8 * c, TOPICS + 0x1000 * c);
    psp_store_u8(TOPIC_CATEGORIES + 8 * c + 4, count);
    for (u32 t = 0; t < count; ++t) {
      const u32 e = TOPICS + 0x1000 * c + 16 * t;
      psp_store_u16(e + 10, 100 * c + t);
      psp_store_u8(e + 12, 0);
      psp_store_u8(e + 13, 1 + t % 3);
    }
  }
  static u32 entry(u32 c, u32 t) { return TOPICS + 0x1000 * c + 16 * t; }
  u32 run(u32 routine, u32 pad = 0) {
    buttons = pad;
    reg(R_A0) = MENU;
    call(routine);
    return reg(R_V0);
  }
  u32 b(u32 field) { return psp_load_u8(MENU + field); }
  void set(u32 field, u32 value) { psp_store_u8(MENU + field, value); }
  u32 buttons = 0;
  std::vector<u32> sounds, read;
};

TEST_F(InfoTopicsTest, InitResetsTheRecord) {
  for (u32 i = 0; i < 64; ++i) psp_store_u8(MENU + i, 0x5A);
  run(lt::info_menu_init::address);
  const u32 list = MENU + INFO_MENU_STATE_LIST_A;
  for (u32 f : {0u, 1u, 2u, 3u}) EXPECT_EQ(b(f), 0u) << f;
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_FLAGS), 0u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 0u);
  EXPECT_EQ(psp_load_u16(list + PAGED_LIST_SELECTED), 0u);
  EXPECT_EQ(psp_load_u8(list + PAGED_LIST_ROWS_PER_PAGE), 8u);
  EXPECT_EQ(psp_load_u8(list + PAGED_LIST_ROW), 0u);
  EXPECT_EQ(psp_load_u8(list + PAGED_LIST_PAGE), 0u);
  EXPECT_EQ(psp_load_u8(list + PAGED_LIST_PAGES), 4u);
  EXPECT_EQ(psp_load_u8(list + PAGED_LIST_LAST_ROWS), 4u);
  EXPECT_EQ(b(INFO_MENU_STATE_CATEGORY), 0x5Au);  // the book's cursor is kept
  EXPECT_EQ(b(INFO_MENU_STATE_CURSOR), 0x5Au);
}

TEST_F(InfoTopicsTest, AvailabilityAndAllRead) {
  psp_store_u8(entry(0, 0) + 12, 1);
  psp_store_u16(entry(0, 0) + 8, 7);
  psp_store_u8(entry(1, 0) + 12, 1);
  psp_store_u16(entry(1, 0) + 8, 8);
  psp_store_u8(entry(2, 0) + 12, 2);  // any other kind: always
  psp_store_u16(entry(2, 0) + 8, 8);
  struct Case { u32 entry, result; } const CASES[] = {{entry(0, 0), 0x101}, {entry(1, 0), 0x100}, {entry(2, 0), 1}};  // the condition's answer as it is
  for (const Case& c : CASES) {
    reg(R_A0) = MENU;
    reg(R_A1) = c.entry;
    call(lt::topic_available::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
  // Category 1: topic 0 locked and unread, topics 1..8 read: counts as read.
  for (u32 t = 1; t < 9; ++t) read.push_back(100 + t);
  reg(R_A0) = MENU;
  reg(R_A1) = 1;
  call(lt::topic_category_all_read::address);
  EXPECT_EQ(reg(R_V0), 1u);
  read.pop_back();  // topic 8 unread
  reg(R_A1) = 1;
  call(lt::topic_category_all_read::address);
  EXPECT_EQ(reg(R_V0), 0u);
  set_category(3, 0);  // empty
  reg(R_A1) = 3;
  call(lt::topic_category_all_read::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(calls(eb::progress_flag_test::address), 16u);  // 8 + 8, none for the locked topic
}

TEST_F(InfoTopicsTest, CategoryStep) {
  set(INFO_MENU_STATE_CATEGORY, 6);
  fake_fn(lt::cursor_step_wrap::address, [this] {
    EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
    EXPECT_EQ(reg(R_A2), 7u);
    reg(R_V0) = reg(R_A1) == 6 ? 0 : reg(R_A1) + 1;
  });
  EXPECT_EQ(run(lt::topic_category_step::address, 0x10), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_CATEGORY), 0u);
  EXPECT_EQ(run(lt::topic_category_step::address, 0x0001), 2u);  // select is not cross
  EXPECT_EQ(b(INFO_MENU_STATE_CATEGORY), 1u);
  EXPECT_EQ(run(lt::topic_category_step::address, 0x6000), 0u);  // cross before circle
  EXPECT_EQ(run(lt::topic_category_step::address, 0x2000), 3u);
  EXPECT_EQ(sounds, (std::vector<u32>{0, 3}));
  EXPECT_EQ(calls(lt::cursor_step_wrap::address), 2u);
}

// The eboot's cursor routines as the Part gives them: up / down wrap within the count, left /
// right over the page count (a count below 2 forces 0 and reports no change).
class TopicListTest : public InfoTopicsTest {
 protected:
  void SetUp() override {
    InfoTopicsTest::SetUp();
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      const u32 count = reg(R_A3), at = reg(R_A1);
      u32 row = psp_load_u8(at);
      const u32 before = row;
      if (reg(R_A2) & 0x10) row = row == 0 ? count - 1 : row - 1;
      else if (reg(R_A2) & 0x40) row = row + 1 >= count ? 0 : row + 1;
      psp_store_u8(at, row);
      reg(R_V0) = row != before;
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      const u32 count = reg(R_A3), at = reg(R_A1);
      if (count < 2) {
        psp_store_u8(at, 0);
        reg(R_V0) = 0;
        return;
      }
      u32 page = psp_load_u8(at);
      const u32 before = page;
      if (reg(R_A2) & 0x80) page = page == 0 ? count - 1 : page - 1;
      else if (reg(R_A2) & 0x20) page = page + 1 >= count ? 0 : page + 1;
      psp_store_u8(at, page);
      reg(R_V0) = page != before;
    });
  }
  void open_category(u32 c, u32 count) {
    set_category(c, count);
    set(INFO_MENU_STATE_CATEGORY, c);
    set(INFO_MENU_STATE_SUB_PHASE, 0);
    run(lt::topic_browser_step::address, 0x4000);
  }
};

TEST_F(TopicListTest, ChoosingACategoryOpensItsList) {
  set(INFO_MENU_STATE_BYTE_9, 5);
  set(INFO_MENU_STATE_TOPIC, 5);
  set(INFO_MENU_STATE_LIST_PAGE, 1);
  open_category(2, 17);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_COUNT), 17u);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_PAGES), 3u);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_TOPIC), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_PAGE), 0u);
  open_category(3, 16);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_PAGES), 2u);
  // Circle in the category choice leaves the book.
  set(INFO_MENU_STATE_SUB_PHASE, 0);
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x2000), 3u);
  set(INFO_MENU_STATE_SUB_PHASE, 3);  // no such sub-phase
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x2000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 3u);
}

TEST_F(TopicListTest, RowsAndPages) {
  open_category(2, 17);
  struct Case { u32 pad, row, page, topic; } const CASES[] = {
      {0x10, 7, 0, 7},    // up from row 0 wraps within the page
      {0x40, 0, 0, 0},
      {0x40, 1, 0, 1},
      {0x80, 0, 2, 16},   // to the short last page (1 row): row 1 becomes its last row 0
      {0x80, 0, 1, 8},
      {0x10, 7, 1, 15},
      {0x20, 0, 2, 16},   // row 7 onto the short page
      {0x10, 0, 2, 16},   // one row: up stays
      {0x20, 0, 0, 0},    // wraps to page 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.pad << " " << c.row << " " << c.page);
    EXPECT_EQ(run(lt::topic_list_step::address, c.pad), 2u);
    EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), c.row);
    EXPECT_EQ(b(INFO_MENU_STATE_LIST_PAGE), c.page);
    EXPECT_EQ(b(INFO_MENU_STATE_TOPIC), c.topic);
  }
  // A full last page keeps eight rows: up from its row 0 wraps to row 7.
  open_category(3, 16);
  run(lt::topic_list_step::address, 0x20);
  EXPECT_EQ(run(lt::topic_list_step::address, 0x10), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 7u);
  EXPECT_EQ(b(INFO_MENU_STATE_TOPIC), 15u);
  // One page: left and right do nothing.
  open_category(4, 5);
  EXPECT_EQ(run(lt::topic_list_step::address, 0x20), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_PAGE), 0u);
  EXPECT_EQ(run(lt::topic_list_step::address, 0x10), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 4u);
}

TEST_F(TopicListTest, OpeningReadingAndLeavingATopic) {
  open_category(2, 17);
  psp_store_u8(entry(2, 1) + 12, 1);  // topic 1 locked (condition 0 fails)
  run(lt::topic_list_step::address, 0x40);
  sounds.clear();
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x4000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 1u);
  EXPECT_EQ(sounds, std::vector<u32>{7});
  EXPECT_TRUE(read.empty());
  run(lt::topic_list_step::address, 0x40);  // topic 2: three pages
  sounds.clear();
  psp_store_u8(MENU + INFO_MENU_STATE_TEXT_PAGE, 2);  // the page the last topic was left at
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x4000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 2u);
  EXPECT_EQ(read, std::vector<u32>{202});
  EXPECT_EQ(b(INFO_MENU_STATE_TEXT_PAGE), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_TEXT_PAGES), 3u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
  struct Case { u32 pad, page, result; std::vector<u32> sound; } const PAGES[] = {
      {0x80, 0, 2, {}}, {0x20, 1, 2, {1}}, {0x20, 2, 2, {1}}, {0x20, 2, 2, {}}, {0x80, 1, 2, {1}}, {0x10, 1, 2, {}},
      {0x4000, 1, 0, {3}}, {0x2000, 1, 3, {3}},
  };
  for (const Case& c : PAGES) {
    SCOPED_TRACE(c.pad);
    sounds.clear();
    EXPECT_EQ(run(lt::topic_page_step::address, c.pad), c.result);
    EXPECT_EQ(b(INFO_MENU_STATE_TEXT_PAGE), c.page);
    EXPECT_EQ(sounds, c.sound);
  }
  // Cross while reading goes back to the list; circle in the list back to the categories.
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x4000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 1u);
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x2000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 0u);
  set(INFO_MENU_STATE_SUB_PHASE, 2);
  EXPECT_EQ(run(lt::topic_browser_step::address, 0x2000), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 1u);
}

}  // namespace
