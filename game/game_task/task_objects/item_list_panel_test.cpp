/*
 * Checks the item list panel by replacing the drawing, text and lookup calls with fakes that log
 * what they are given, in call order, and comparing that log with positions worked out from a
 * small layout written by the fixture. Counting and totalling are not faked, so the page mark and
 * the total line depend on the real functions reading the list in guest memory. Fakes that return
 * a text or a name build its address from the id, so a logged address shows which id was asked
 * for.
 */
#include <string>

#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08A40000;
constexpr u32 MENU = 0x08A50000;
constexpr u32 TEXT = 0x08A51000;
constexpr u32 MESSAGES = 0x08A52000;
constexpr u32 PLAYER = 0x08A53000;
constexpr u32 PLAY_STATUS = 0x08A54000;
constexpr u32 TEXT_OF = 0x08C00000;  // a message id's text: TEXT_OF + id
constexpr u32 NAME_OF = 0x08C10000;  // an item's name: NAME_OF + id

// One logged call. The fields change meaning with the kind: a box keeps its width and height in
// text and arg, an icon its item id in text, and the attribute call its two values in x and y.
struct Draw {
  std::string what;
  s32 x, y;
  u32 text, arg;
  bool operator==(const Draw&) const = default;
};

// Lets the test library print a readable draw when a comparison fails; the number base is set back
// to decimal at the end.
std::ostream& operator<<(std::ostream& out, const Draw& d) {
  return out << d.what << "(" << d.x << "," << d.y << ",0x" << std::hex << d.text << ",0x" << d.arg << std::dec << ")";
}

class ItemListPanelTest : public TaskObjectsTest {
 protected:
  std::vector<Draw> draws;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09A44C5C, MESSAGES);
    // 23 halfwords in the order of the panel's layout offsets, from box 1 at 0x00 to the mark's
    // width at 0x2C. They end before the format strings at 0x30 and 0x38, which are only compared
    // by address.
    const u16 L[] = {10, 20, 200, 100, 30, 150, 100, 40, 5, 80, 0, 7, 4, 6, 30, 8, 220, 16, 12, 13,
                     190, static_cast<u16>(-10), 50};
    for (u32 i = 0; i < std::size(L); ++i) psp_store_u16(ITEM_LIST_PANEL_LAYOUT + 2 * i, L[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x089B5598 + 2 * i, 0x100 + i);
    // The two indices differ on purpose: 2 picks the player from the table, and the 3 stored in
    // that player picks the counter holding 777.
    psp_store_u8(GAME_STATE + 40, 2);
    psp_store_u32(PLAYER_MANAGER_PTR, 0x08A55000);
    psp_store_u16(PLAYER + 486, 3);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(PLAY_STATUS + 1456 + 4 * 3, 777);
    fake_fn(eb::text_set_layer::address, [this] { draws.push_back({"layer", 0, 0, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { draws.push_back({"2d", 0, 0, reg(R_A0), 0}); });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      draws.push_back({"attr", s32(reg(R_A1)), s32(reg(R_A2)), reg(R_A0), 0});
    });
    fake_fn(eb::text_set_attr_302::address, [this] { draws.push_back({"attr302", 0, 0, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T1), 255u);
      draws.push_back({"box", s32(reg(R_A1)), s32(reg(R_A2)), reg(R_A3), reg(R_T0)});
    });
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), MESSAGES);
      reg(R_V0) = TEXT_OF + reg(R_A1);
    });
    fake_fn(eb::ui_number_digits_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 14u);
      EXPECT_EQ(reg(R_T1), 16u);
      draws.push_back({"line", s32(reg(R_A1)), s32(reg(R_A2)), reg(R_A3), 0});
    });
    fake_fn(eb::ui_rotated_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 240u);
      draws.push_back({"mark", s32(reg(R_A1)), s32(reg(R_A2)), reg(R_A3), 0});
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_T0), 12u);
      EXPECT_EQ(reg(R_T1), 13u);
      EXPECT_EQ(reg(R_T2), 1u);
      EXPECT_EQ(reg(R_T3), 255u);
      draws.push_back({"icon", s32(reg(R_A2)), s32(reg(R_A3)), reg(R_A1), 0});
    });
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = NAME_OF + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      draws.push_back({"text", s32(reg(R_A1)), s32(reg(R_A2)), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::sprintf::address, [this] {
      // The line buffer lies 16 bytes into the panel's 112-byte frame. The fake writes no text
      // there, so the value is checked through the logged argument.
      EXPECT_EQ(reg(R_A0), STACK_TOP - 112 + 16);
      draws.push_back({"format", 0, 0, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A55000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
  }
  // Entry i gets id 50 + i, count i + 1 and unit value 100 + i. Entries past the end get id 0 but
  // keep a count, so a total that failed to check the id would show.
  void fill(u32 entries) {
    for (u32 i = 0; i < 24; ++i) {
      psp_store_u16(ACTOR + 1942 + 4 * i, i < entries ? 50 + i : 0);
      psp_store_u16(ACTOR + 1942 + 4 * i + 2, i + 1);
      psp_store_u32(0x0899D198 + 24 * (50 + i) + 12, 100 + i);
    }
  }
  void draw(u32 page) {
    draws.clear();
    psp_store_u8(ACTOR + 2044, page);
    reg(R_A0) = ACTOR;
    run(gt::item_list_panel_draw::address);
  }
  // The draws of one grid cell: column c, row r, entry i.
  std::vector<Draw> cell(u32 c, u32 r, u32 i) {
    // Entry 7 is column 1, row 2: its text starts at x 10 + 30 + 220 = 260, y 20 + 8 + 32 = 60,
    // and its value, label and count follow at x 379, 414 and 428.
    const s32 tx = 10 + 30 + 220 * s32(c), ty = 20 + 8 + 16 * s32(r);
    return {{"icon", 10 + 4 + 220 * s32(c), 20 + 6 + 16 * s32(r), 50 + i, 0},
            {"text", tx, ty, NAME_OF + 50 + i, 0xDEAD0008},
            {"text", tx + 119, ty, ITEM_LIST_PANEL_LAYOUT + 0x30, 100 + i},
            {"text", tx + 154, ty, TEXT_OF + 0x103, 0},
            {"text", tx + 168, ty, ITEM_LIST_PANEL_LAYOUT + 0x38, i + 1}};
  }
  std::vector<Draw> grid_of() {
    std::vector<Draw> out;
    for (const Draw& d : draws) {
      if (d.what == "icon" || d.what == "text") out.push_back(d);
    }
    for (Draw& d : out) {
      // The name is printed without a further argument, so whatever t0 held is replaced by the
      // fixed value that cell() uses.
      if (d.text >= NAME_OF && d.text < NAME_OF + 0x1000) d.arg = 0xDEAD0008;  // t0 is no argument there
    }
    return out;
  }
  bool drew(const std::string& what) {
    for (const Draw& d : draws) {
      if (d.what == what) return true;
    }
    return false;
  }
};

TEST_F(ItemListPanelTest, EmptyListShowsFrameTitleAndZeroTotal) {
  fill(0);
  draw(0);
  // The whole log is compared, so the order of the calls counts as well as their arguments.
  const std::vector<Draw> expected = {
      {"layer", 0, 0, TEXT, 0},
      {"2d", 0, 0, MENU, 0},
      {"attr", 14, 14, TEXT, 0},
      {"attr302", 0, 0, TEXT, 0},
      {"box", 10, 20, 200, 100},
      {"box", 30, 150, 100, 40},
      {"line", 110, 25, TEXT_OF + 0x100, 0},  // 10 + 200 / 2, 20 + 5
      {"format", 0, 0, TEXT_OF + 0x102, 0},
      {"line", 110, 100, STACK_TOP - 112 + 16, 0},  // 20 + 80
      {"format", 0, 0, TEXT_OF + 0x101, 777},
      {"line", 240, 157, STACK_TOP - 112 + 16, 0},  // 150 + 7
  };
  EXPECT_EQ(draws, expected);
  EXPECT_EQ(psp_load_u8(MENU + 1332), 9u);
}

// Eleven is the smallest count that brings up the mark. Page 1 starts at entry 10, drawn in the
// first cell, and ends at the empty entry 11.
TEST_F(ItemListPanelTest, ElevenEntriesTakeTwoPages) {
  fill(11);
  draw(0);
  ASSERT_TRUE(drew("mark"));
  for (const Draw& d : draws) {
    if (d.what == "mark") {
      EXPECT_EQ(d, (Draw{"mark", 200, 10, 250, 0}));  // 10 + 190, 20 - 10, 200 + 50
    }
  }
  std::vector<Draw> expected;
  for (u32 i = 0; i < 10; ++i) {
    const auto c = cell(i / 5, i % 5, i);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  EXPECT_EQ(grid_of(), expected);
  draw(1);
  EXPECT_EQ(grid_of(), cell(0, 0, 10));
  fill(10);
  draw(0);
  EXPECT_FALSE(drew("mark"));
}

// Page 2 starts at entry 20 and has room for ten, but only entries 20 to 23 exist, all in the
// first column. Page 3 would start at 30, so its grid is skipped.
TEST_F(ItemListPanelTest, LastPageOfAFullListStopsAtTheListsEnd) {
  fill(24);
  draw(2);
  std::vector<Draw> expected;
  for (u32 i = 20; i < 24; ++i) {
    const auto c = cell(0, i - 20, i);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  EXPECT_EQ(grid_of(), expected);
  draw(3);  // beyond the list: no grid at all
  EXPECT_TRUE(grid_of().empty());
}

TEST_F(ItemListPanelTest, AnEmptyEntryEndsTheGridButNotTheCountOrTotal) {
  fill(12);
  psp_store_u16(ACTOR + 1942 + 4 * 3, 0);
  draw(0);
  std::vector<Draw> expected;
  for (u32 i = 0; i < 3; ++i) {
    const auto c = cell(0, i, i);
    expected.insert(expected.end(), c.begin(), c.end());
  }
  EXPECT_EQ(grid_of(), expected);
  EXPECT_TRUE(drew("mark"));  // 11 entries still counted
  reg(R_A0) = ACTOR;
  run(gt::item_list_count::address);
  EXPECT_EQ(reg(R_V0), 11u);
  // sum over i < 12 but 3 of (100 + i) x (i + 1)
  u32 total = 0;
  // All twelve products add up to 8372; without entry 3, which is 103 x 4 = 412, the total is
  // 7960.
  for (u32 i = 0; i < 12; ++i) total += i == 3 ? 0 : (100 + i) * (i + 1);
  reg(R_A0) = ACTOR;
  run(gt::item_list_total_value::address);
  EXPECT_EQ(reg(R_V0), total);
}

TEST_F(ItemListPanelTest, NegativeCountsLowerTheTotal) {
  fill(2);
  psp_store_u16(ACTOR + 1942 + 2, static_cast<u16>(-3));  // entry 0: 100 x -3
  reg(R_A0) = ACTOR;
  run(gt::item_list_total_value::address);
  // -300 + 202 is -98, which v0 holds as 0xFFFFFF9E.
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-300 + 101 * 2));
  psp_store_u16(ACTOR + 1942 + 4 * 23, 60);  // a last entry behind the holes counts
  reg(R_A0) = ACTOR;
  run(gt::item_list_count::address);
  EXPECT_EQ(reg(R_V0), 3u);
}

TEST_F(ItemListPanelTest, PageResetAndDestructor) {
  psp_store_u8(ACTOR + 2044, 2);
  reg(R_A0) = ACTOR;
  run(gt::item_list_page_reset::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 2044), 0u);
  u32 bases = 0, deletes = 0;
  fake_fn(gt::actor_base_destructor::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's own table must already be in place when the base destructor is called.
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BD130u);
    ++bases;
  });
  fake_fn(eb::actor_delete_noop::address, [&] { ++deletes; });
  // Each pair is the flags and the expected number of deleting calls. Only the low 16 bits count,
  // as a signed value: 0x18000 is positive as a word, but its low half 0x8000 is -32768, so
  // nothing is deleted.
  const u32 CASES[][2] = {{1, 1}, {0, 0}, {0xFFFFFFFF, 0}, {0x18000, 0}};
  for (const auto& c : CASES) {
    bases = deletes = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = c[0];
    run(gt::item_list_actor_destruct::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(bases, 1u);
    EXPECT_EQ(deletes, c[1]);
  }
  // A null actor skips both calls, whatever the flags, and comes back as 0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::item_list_actor_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
