// The upgrade preview with its option arms, and the level-up list of a part piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/upgrade_record.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 CHOSEN = WorkshopTest::SCREEN + ITEM_SCREEN_CHOSEN_RECORD;
constexpr u32 PREVIEW = WorkshopTest::SCREEN + ITEM_SCREEN_PREVIEW_RECORD;
// The arm table as the game's data lays it out: level, set/clear 0x10, 0x20, 0x40, 0x80, none.
constexpr u32 ARMS[] = {0x09aa549c, 0x09aa54d0, 0x09aa54e4, 0x09aa54f0, 0x09aa5504, 0x09aa5510,
                        0x09aa551c, 0x09aa5528, 0x09aa553c, 0x09aa5544, 0x09aa5544};

// Runs the option arms and the preview routine against a arm table written to emulated memory.
// SetUp has to fill OPTION_ARMS before any call, because upgrade_option_status_apply jumps to
// whatever address it loads from there. The preview test reaches the same arms through
// upgrade_preview_apply when the entry's class takes slots.
class UpgradePreviewTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    for (u32 i = 0; i < 11; ++i) psp_store_u32(OPTION_ARMS + 4 * i, ARMS[i]);
  }
  u32 arm(u32 status, u32 code) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = status;
    reg(R_A2) = code;
    call(lt::upgrade_option_status_apply::address);
    return reg(R_V0);
  }
};

TEST_F(UpgradePreviewTest, TheOptionArms) {
  // In the first row, 0x0123 has level 3 and mark 0x20: the level becomes 4, the mark stays and
  // the high byte is dropped, giving 0x0024. Level 15 is pulled down to 4. Codes 11 and 0xFFFF
  // fail the range check and never reach the table. In the row with 0x12345 and 0x10005 both
  // values are cut to 16 bits first, so arm 5 works on 0x2345.
  const struct {
    u32 status, code, result;
  } cases[] = {{0x0123, 0, 0x0024}, {0x000F, 0, 0x0004}, {0x0004, 0, 0x0004}, {0x00F0, 3, 0x0060},
               {0x0020, 1, 0x0010}, {0x00FF, 2, 0x00EF}, {0x00DF, 4, 0x00DF}, {0x0000, 5, 0x0040},
               {0x1240, 6, 0x1200}, {0x00A0, 7, 0x0080}, {0x0180, 8, 0x0100}, {0x1234, 9, 0x1234},
               {0x1234, 11, 0x1234}, {0x12345, 0x10005, 0x2345 | 0x40}, {0x5678, 0xFFFF, 0x5678}};
  for (const auto& c : cases) {
    EXPECT_EQ(arm(c.status, c.code), c.result) << std::hex << c.status << " " << c.code;
  }
}

TEST_F(UpgradePreviewTest, ThePreviewByTheEntrysPiece) {
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
  // Entry 1 of the array, matching the index stored above. The routine finds it through the
  // pointer in ITEM_SCREEN_ENTRIES, which this test leaves as the fixture has it.
  const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
  // The high byte of the first halfword is the kind, 6 here; then come the id, the value and three
  // slots.
  const u16 chosen[] = {0x0601, 70, 0x0012, 0x31, 0x32, 0x33};
  for (u32 h = 0; h < 6; ++h) psp_store_u16(CHOSEN + 2 * h, chosen[h]);
  u32 takes = 0, asked_kind = 0;
  fake_fn(lt::equip_class_takes_slots::address, [&] {
    EXPECT_EQ(reg(R_A0), SCREEN);
    asked_kind = reg(R_A1);
    EXPECT_EQ(reg(R_A2), 90u);
    reg(R_V0) = takes;
  });
  std::vector<u32> set;
  // Only notes its arguments and leaves the preview record untouched, which the last expectation
  // of this test depends on.
  fake_fn(lt::equip_preview_set::address, [&] { set = {reg(R_A1), reg(R_A2), reg(R_A3)}; });
  auto preview = [] {
    std::vector<u32> r;
    for (u32 h = 0; h < 6; ++h) r.push_back(psp_load_u16(PREVIEW + 2 * h));
    return r;
  };
  auto apply = [&](u32 kind, u32 option) {
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, kind);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 90);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, option);
    // The 0xEE fill makes any byte the routine fails to write show up in the comparison.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(PREVIEW + i, 0xEE);
    set.clear();
    reg(R_A0) = SCREEN;
    call(lt::upgrade_preview_apply::address);
  };
  takes = 1;
  apply(6, 0);  // the level arm on the kept status
  EXPECT_EQ(asked_kind, 6u);
  // Status 0x0012 is level 2 with mark 0x10, so arm 0 gives 0x0013. The id stays 70 rather than
  // the entry's 90, because this branch copies the chosen record and replaces only its value.
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x0013, 0x31, 0x32, 0x33}));
  // Option 12 is past the last code, so the status is unchanged, but the record must still be
  // copied over the fill.
  apply(6, 12);
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x0012, 0x31, 0x32, 0x33}));
  takes = 0;
  apply(2, 0);  // a part piece: one level up
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x0013, 0x31, 0x32, 0x33}));
  // The part branch is a plain add cut to 16 bits, with no cap at level 4: 0xFFFF + 1 is stored as
  // 0.
  psp_store_u16(CHOSEN + 4, 0xFFFF);
  apply(4, 0);
  EXPECT_EQ(preview()[2], 0u);
  apply(5, 3);  // an upgrade target: a fresh record
  EXPECT_EQ(set, (std::vector<u32>{5, 90, 0}));
  // The fill is still there, so in this branch the routine leaves writing the preview to
  // equip_preview_set.
  EXPECT_EQ(psp_load_u8(PREVIEW), 0xEEu);
}

// Builds the level-up list for box record 4, with fakes for the limit, tier, price, name record
// and the two affordability checks. The builder clears the inner list, copies the box record to
// its frame and asks for the limit; only a level below that limit leads to the tier and the rest.
// By default, level 2 under limit 5 with both checks passing gives one entry that is not greyed.
class PartLevelListTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 4);
    const u32 box = STATE + GAME_STATE_EQUIP_BOX + 4 * EQUIP_ENTRY_SIZE;
    // Kind 3 in the high byte of the first halfword, id 60, level 2 and one filled slot.
    const u16 record[] = {0x0301, 60, 2, 0x31, 0, 0};
    for (u32 h = 0; h < 6; ++h) psp_store_u16(box + 2 * h, record[h]);
    psp_store_u16(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_SIZE * 3 + UPGRADE_RECORD_MATERIAL_ITEM, 0x44);
    // A negative halfword, so that the fake for item_owned_at_least can see it arrive
    // sign-extended as 0xFFFFFFFE.
    psp_store_u16(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_SIZE * 3 + UPGRADE_RECORD_MATERIAL_COUNT, 0xFFFE);
    // Writes a1 as whole words, which equals a byte fill here because the builder passes zero.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, reg(R_A1));
    });
    // Shared by the three callees that take a record pointer: a1 must lead to the contents of the
    // box record.
    auto is_copy = [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID), 60u);
      EXPECT_EQ(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_SLOTS), 0x31u);
    };
    fake_fn(eb::part_level_limit::address, [this, is_copy] {
      is_copy();
      reg(R_V0) = limit;
    });
    fake_fn(eb::part_level_tier::address, [this, is_copy] {
      is_copy();
      // Bits above the low byte must be dropped: 0x103 becomes tier 3, which selects row 3 of
      // LEVEL_TIER_UPGRADES and is stored in the entry.
      reg(R_V0) = 0x103;
    });
    fake_fn(eb::part_level_price::address, [this, is_copy] {
      is_copy();
      reg(R_V0) = 500;
    });
    fake_fn(eb::equip_kind_dispatch_a::address, [this] {
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 60u);
      reg(R_V0) = 0x08F00000;
    });
    fake_fn(lt::item_owned_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 0x44u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      reg(R_V0) = owned;
    });
    fake_fn(lt::player_value_at_least::address, [this] {
      EXPECT_EQ(reg(R_A1), 500u);
      reg(R_V0) = rich;
    });
  }
  void build() {
    // A stale page number, so that the reset to page 0 is visible.
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 4);
    reg(R_A0) = SCREEN;
    call(lt::part_upgrade_list_build::address);
  }
  static u32 inner(u32 offset) { return SCREEN + ITEM_SCREEN_INNER_LIST + offset; }
  u32 limit = 5, owned = 1, rich = 1;
};

TEST_F(PartLevelListTest, TheNextLevelWithItsPriceAndTier) {
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 1u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_INNER_LIST);
  EXPECT_EQ(psp_load_u32(inner(ITEM_LIST_ENTRY_PRICE)), 500u);
  EXPECT_EQ(psp_load_u32(inner(ITEM_LIST_ENTRY_RECORD)), 0x08F00000u);
  EXPECT_EQ(psp_load_u16(inner(ITEM_LIST_ENTRY_MARK)), 0u);
  EXPECT_EQ(psp_load_u16(inner(ITEM_LIST_ENTRY_KIND)), 3u);
  EXPECT_EQ(psp_load_u16(inner(ITEM_LIST_ENTRY_ITEM)), 60u);
  EXPECT_EQ(psp_load_u16(inner(ITEM_LIST_ENTRY_HALF_14)), 3u);
  // Either shortage alone greys the entry, and both together give the same mark. Each build starts
  // from a cleared mark, so no result carries over from the previous round.
  for (const auto& c : std::vector<std::pair<u32, u32>>{{0, 1}, {1, 0}, {0, 0}}) {
    owned = c.first;
    rich = c.second;
    build();
    EXPECT_EQ(psp_load_u16(inner(ITEM_LIST_ENTRY_MARK)), 1u);
  }
}

TEST_F(PartLevelListTest, NoLimitOrAtTheLimitIsAnEmptyList) {
  // 0x100 has a low byte of 0 and so counts as no limit, like 0. The record's level is 2, so limit
  // 2 is reached and limit 1 is already passed.
  for (u32 l : {0u, 0x100u, 2u, 1u}) {
    limit = l;
    // A leftover price, to show that the list is cleared even when the builder leaves early.
    psp_store_u32(inner(ITEM_LIST_ENTRY_PRICE), 0xDEAD);
    build();
    EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u) << l;
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
    EXPECT_EQ(psp_load_u32(inner(ITEM_LIST_ENTRY_PRICE)), 0u);  // cleared
  }
  EXPECT_EQ(calls(eb::part_level_tier::address), 0u);
}

}  // namespace
