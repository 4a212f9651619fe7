// The equipment shop's list of goods and the source list of shop kind 0 by progress.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Checks how shop_list_build fills the screen's entries from a source of kind and id pairs, and
// which source condition_level_word picks by progress. The equipment fakes answer with simple
// functions of the kind or id, so expected prices, texts and fits can be worked out by hand. Most
// tests write the category tables and a source, call build() and read the entries, count, pages
// and log back.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 SCREEN = LOBBY + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 PLAYER = 0x08C60000;
constexpr u32 SOURCE = 0x08C70000;
constexpr u32 CONDITIONS = 0x08C80000;

class ShopListTest : public CallLinesTest {
 protected:
  // By default the box has room and the funds are 1000; holds lists the op numbers that answer
  // yes.
  u32 free_slot = 0, funds = 1000;
  std::vector<u32> holds;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(SCREEN + ITEM_SCREEN_OWN_PLAYER, PLAYER);
    psp_store_u8(PLAYER + 1248, 1);  // class bit 1
    psp_store_u16(SHOP_TITLE_IDS, 60);
    psp_store_u16(SHOP_TITLE_IDS + 2, 61);
    // The fill has to be real, because a test expects stale entries to be gone after a build.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = 0x08D00000 + reg(R_A1); });
    logged_line(lt::condition_level_word_by_character::address, "source b", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = SOURCE;
    });
    logged_line(gs::record_op_dispatch15::address, "op", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      // Bit 8 is set in both answers and only the low byte tells yes from no, so a caller testing
      // the whole word would take every op as holding.
      reg(R_V0) = std::find(holds.begin(), holds.end(), reg(R_A1)) != holds.end() ? 0x101 : 0x100;
    });
    fake_fn(eb::equip_box_first_free::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = free_slot;
    });
    logged_line(lt::lobby_post_msg::address, "msg", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    fake_fn(eb::equip_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      reg(R_V0) = 0x100 + reg(R_A1);  // the type is the low byte of the record's first u16
    });
    fake_fn(eb::equip_fit_mask_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(psp_load_u8(reg(R_A1)), 0u);
      // The low byte is the mask, 2 for even ids and 1 for odd ones; the 0x100 above it must not
      // count as a fit.
      reg(R_V0) = psp_load_u16(reg(R_A1) + 2) % 2 == 0 ? 0x102 : 0x101;  // even ids suit class bit 1
    });
    fake_fn(eb::equip_text_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      // Kind and id are packed into the address: kind 3 with id 2 gives 0x08E03002.
      reg(R_V0) = 0x08E00000 + 0x1000 * reg(R_A1) + reg(R_A2);
    });
    fake_fn(eb::equip_word_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      reg(R_V0) = 100 * reg(R_A2);
    });
    fake_fn(lt::player_value_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = funds >= reg(R_A1) ? 1 : 0;
    });
  }
  static void source(const std::vector<std::pair<u32, u32>>& items, bool end = true) {
    u32 at = SOURCE;
    for (auto [kind, id] : items) {
      psp_store_u16(at, kind);
      psp_store_u16(at + 2, id);
      at += 4;
    }
    if (end) psp_store_u16(at, 0xFFFF);
  }
  // The tests read the price at +0, the text record at +4, the state at +8, the kind at +10 and
  // the id at +12.
  static u32 entry(u32 i, u32 field) { return SCREEN + 108 + 16 * i + field; }
  void build(u32 shop_kind, u32 category) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, shop_kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, category);
    // All four progress levels lead to the same source, so shop kind 0 reads it whatever the ops
    // answer.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(CONDITION_WORDS + 4 * i, SOURCE);
    reg(R_A0) = SCREEN;
    call(lt::shop_list_build::address);
  }
  static u32 count() { return psp_load_u32(SCREEN + ITEM_SCREEN_COUNT); }
  static u32 pages() { return psp_load_u16(SCREEN + ITEM_SCREEN_PAGES); }
};

TEST_F(ShopListTest, ShopKind1ByCategoryKind) {
  psp_store_u8(SHOP_CATEGORY_KINDS + 2, 3);
  // Category 2 takes kind 3. Id 3 falls out as odd and id 4 by its kind, while 0x103 stays because
  // its low byte is 3.
  source({{3, 2}, {3, 3}, {2, 4}, {0x103, 6}, {3, 8}});
  // Junk past the three expected entries shows that the array is cleared, not just overwritten
  // from the front.
  psp_store_u32(entry(5, 0), 0xFFFFFFFF);
  build(1, 2);
  EXPECT_EQ(lines(), (Log{"source b"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0x08D00000u + 61);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_LINEUP), SOURCE);
  EXPECT_EQ(count(), 3u);  // (3, 2), (0x103 as kind 3, 6), (3, 8); odd ids do not suit
  EXPECT_EQ(pages(), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DRAW_STATE), 1u);
  const u32 ids[] = {2, 6, 8};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u32(entry(i, 0)), 100 * ids[i]);
    EXPECT_EQ(psp_load_u32(entry(i, 4)), 0x08E03000 + ids[i]);
    EXPECT_EQ(psp_load_u16(entry(i, 8)), ids[i] <= 10 ? 0u : 1u);
    EXPECT_EQ(psp_load_u16(entry(i, 10)), 3u);
    EXPECT_EQ(psp_load_u16(entry(i, 12)), ids[i]);
  }
  EXPECT_EQ(psp_load_u32(entry(5, 0)), 0u);  // cleared with the array
}

TEST_F(ShopListTest, ShopKind0WeaponsByType) {
  // Categories 0..3 take kind 5 by its type, 4 and above every kind 6.
  for (u32 id = 0; id < 12; id += 2) psp_store_u16(EQUIP_KIND5_TABLE + 24 * id, 0x40 + id);
  // Category 1 reads its two types at offsets 2 and 3. Id n has the type 0x40 + n, so ids 2 and 6
  // pass and 0 and 4 are dropped.
  psp_store_u8(SHOP_CATEGORY_TYPES + 2, 0x42);
  psp_store_u8(SHOP_CATEGORY_TYPES + 3, 0x46);
  source({{5, 0}, {5, 2}, {5, 4}, {5, 6}, {6, 8}, {6, 10}, {4, 2}});
  holds = {4};
  build(0, 1);
  // Op 6 fails and op 4 holds, so op 2 is not asked. Shop kind 0 makes no source b call.
  EXPECT_EQ(lines(), (Log{"op 6", "op 4"}));
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(psp_load_u16(entry(0, 12)), 2u);
  EXPECT_EQ(psp_load_u16(entry(1, 12)), 6u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0x08D00000u + 60);
  for (u32 category : {4u, 7u}) {
    build(0, category);
    EXPECT_EQ(count(), 2u) << category;
    EXPECT_EQ(psp_load_u16(entry(0, 12)), 8u);
    EXPECT_EQ(psp_load_u16(entry(1, 10)), 6u);
  }
}

TEST_F(ShopListTest, AvailabilityAndPages) {
  std::vector<std::pair<u32, u32>> items;
  // Ids 0 to 16 in twos cost 0 to 1600. With 800 in hand the first five are available, as a price
  // equal to the funds still passes.
  for (u32 i = 0; i < 9; ++i) items.push_back({3, 2 * i});
  source(items);
  psp_store_u8(SHOP_CATEGORY_KINDS, 3);
  funds = 800;
  build(1, 0);
  EXPECT_EQ(count(), 9u);
  EXPECT_EQ(pages(), 2u);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_u16(entry(i, 8)), 200 * i <= 800 ? 0u : 1u) << i;
  // Nine pieces need a second page of 8 rows; exactly eight must not leave an empty one behind.
  items.pop_back();
  source(items);
  build(1, 0);
  EXPECT_EQ(pages(), 1u);
  // A full box marks every piece, and says so once.
  free_slot = 0x1FFFF;
  build(1, 0);
  EXPECT_EQ(lines(), (Log{"source b", "msg 9"}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u16(entry(i, 8)), 1u) << i;
  // Nothing passes: no pages, the list kind still set.
  source({});
  // Reset first, so that the 1 expected below has to come from this build.
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 0);
  build(1, 0);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(pages(), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DRAW_STATE), 1u);
}

TEST_F(ShopListTest, SourceWithoutItsEndIsCut) {
  // These 1400 pairs have no end mark. The build is expected to stop at 1261 entries, and 1261 / 8
  // rounds up to 158 pages.
  for (u32 i = 0; i < 1400; ++i) {
    psp_store_u16(SOURCE + 4 * i, 3);
    psp_store_u16(SOURCE + 4 * i + 2, 2);
  }
  psp_store_u8(SHOP_CATEGORY_KINDS, 3);
  build(1, 0);
  EXPECT_EQ(count(), 1261u);
  EXPECT_EQ(pages(), 158u);
}

TEST_F(ShopListTest, SourceListOfShopKind0ByProgress) {
  // A different word for each level lets the returned value show which one was picked.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(CONDITION_WORDS + 4 * i, 0x08F00000 + i);
  // Ops are asked from 6 down to 2 and the first that holds decides. With 4 and 2 both held the
  // level is 2 and op 2 is not asked; with none held it is 0.
  struct Case {
    std::vector<u32> holds;
    Log asked;
    u32 level;
  } const cases[] = {
      {{6}, {"op 6"}, 3}, {{4, 2}, {"op 6", "op 4"}, 2}, {{2}, {"op 6", "op 4", "op 2"}, 1},
      {{}, {"op 6", "op 4", "op 2"}, 0},
  };
  for (const Case& c : cases) {
    holds = c.holds;
    clear_log();
    call(lt::condition_level_word::address);
    EXPECT_EQ(reg(R_V0), 0x08F00000 + c.level);
    EXPECT_EQ(lines(), c.asked);
  }
}

}  // namespace
