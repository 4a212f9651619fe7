// The draw list's tiered fills: the column by the lobby's draw kind, the count, the tier walk,
// the progress chain of conditions and the weighted draws (fill a); the count by row, the table
// by the progress tier, the weight group and the draws (fill b).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 KIND_SOURCE = 0x09B61000, WEIGHT_SOURCE = 0x09B62000, CONDITIONS = 0x09CFB790;
using Entries = std::vector<std::pair<u32, u32>>;

class TieredFillTest : public GuestTest {
 protected:
  static constexpr u32 GAME_STATE = 0x08B00000, WORK_AREA = 0x08C00000;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(LOBBY_DRAW_KIND_SOURCE_PTR, KIND_SOURCE);
    psp_store_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR, WEIGHT_SOURCE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      streams.push_back(reg(R_A1));
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      asked.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == holds ? 0x101 : 0x100;
    });
    // The column table: kind 84 + k selects the entry of column k.
    const u32 columns[7] = {0x09c2986c, 0x09c29878, 0x09c29880, 0x09c29888, 0x09c29890, 0x09c29898, 0x09c298a0};
    for (u32 k = 0; k < 9; ++k) psp_store_u32(0x09CF95D8 + 4 * k, columns[k < 7 ? k : 0]);
    for (u32 k = 0; k < 32; ++k) psp_store_u16(GAME_STATE + GAME_STATE_ITEM_LIST + 4 * k, 0xEE);
  }
  static Entries entries() {
    Entries e;
    for (u32 k = 0; k < 32; ++k)
      e.push_back({psp_load_u16(GAME_STATE + GAME_STATE_ITEM_LIST + 4 * k), psp_load_u16(GAME_STATE + GAME_STATE_ITEM_LIST + 4 * k + 2)});
    while (!e.empty() && e.back() == std::pair<u32, u32>{0, 0}) e.pop_back();
    return e;
  }
  // A tiered table at AT: entries {id, count, weights of tiers 0..2}.
  static void tiered(u32 at, std::vector<std::vector<u32>> rows) {
    for (const auto& r : rows) {
      psp_store_u16(at, r[0]);
      for (u32 k = 1; k < 5; ++k) psp_store_u8(at + 1 + k, r[k]);
      at += 6;
    }
    psp_store_u16(at, 0);
  }
  void gs_fill_a() { call(gs::draw_list_fill_a::address); }
  std::vector<u32> randoms, streams, asked;
  u32 holds = 0, tier = 0;
};

TEST_F(TieredFillTest, TheKindsColumnGivesCountAndTier) {
  // Column 3 (kind 87): base count 2; tier weights {30, 30, 40}.
  psp_store_u16(KIND_SOURCE + 8, 87);
  psp_store_u32(0x09CD31C0 + 12, 2);
  for (u32 t = 0; t < 3; ++t) psp_store_u8(0x09CD31E0 + 9 + t, t == 2 ? 40 : 30);
  tiered(0x09CD07D8, {{11, 1, 10, 0, 0}, {12, 2, 0, 10, 0}, {13, 0xFF, 0, 0, 10}});
  // Count 2 + 1; tier draw 60: tier 2; three stream-0 draws pick entry 13 each (total 10).
  randoms = {1, 60, 3, 5, 9};
  gs_fill_a();
  EXPECT_EQ(entries(), (Entries{{13, 0xFFFF}, {13, 0xFFFF}, {13, 0xFFFF}}));
  EXPECT_EQ(streams, (std::vector<u32>{1, 1, 0, 0, 0}));
  EXPECT_EQ(asked, (std::vector<u32>{126, 122, 120, 103, 38, 20, 36}));
}

TEST_F(TieredFillTest, TheTierWalk) {
  for (u32 t = 0; t < 3; ++t) psp_store_u8(0x09CD31E0 + t, 30);
  tiered(0x09CD07D8, {{21, 1, 1, 0, 0}, {22, 1, 0, 1, 0}, {23, 1, 0, 0, 1}});
  const struct {
    u32 draw, id;
  } cases[] = {{29, 21}, {30, 22}, {60, 23}, {95, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    randoms = {1, c.draw, 0};
    asked.clear();
    gs_fill_a();
    EXPECT_EQ(entries(), (Entries{{c.id, 1}}));
  }
}

TEST_F(TieredFillTest, TheFirstConditionThatHoldsChoosesTheTable) {
  const u32 tables[6] = {0x09CD07D8, 0x09CD0850, 0x09CD08E8, 0x09CD0988, 0x09CD0A48, 0x09CD0B18};
  for (u32 level = 0; level < 6; ++level) tiered(tables[level], {{100 + level, 1, 1, 1, 1}});
  const struct {
    u32 holds, level;
    std::vector<u32> asked;
  } cases[] = {{126, 5, {126}},
               {122, 4, {126, 122}},
               {120, 3, {126, 122, 120}},
               {103, 2, {126, 122, 120, 103}},
               {38, 2, {126, 122, 120, 103, 38}},
               {20, 1, {126, 122, 120, 103, 38, 20}},
               {36, 1, {126, 122, 120, 103, 38, 20, 36}},
               {0, 0, {126, 122, 120, 103, 38, 20, 36}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    holds = c.holds;
    asked.clear();
    randoms = {1, 0, 0};
    gs_fill_a();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(entries(), (Entries{{100 + c.level, 1}}));
  }
}

TEST_F(TieredFillTest, NoDrawsWithoutACountOrAWeight) {
  psp_store_u16(KIND_SOURCE + 8, 93);  // column 0
  tiered(0x09CD07D8, {{31, 1, 0, 5, 5}});
  randoms = {0, 0};
  gs_fill_a();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(asked.size(), 7u);  // the conditions are still asked
  psp_store_u32(0x09CD31C0, 2);
  randoms = {0, 0, 7, 7};
  gs_fill_a();
  EXPECT_TRUE(entries().empty());  // tier 0 weighs nothing
  EXPECT_EQ(streams.back(), 0u);
}

TEST_F(TieredFillTest, FillBWalksItsColumn) {
  // Column 1, row 2 (group A): base count 1 + 1; table of tier 3.
  psp_store_u8(WEIGHT_SOURCE + 3, 1);
  psp_store_u8(WEIGHT_SOURCE + 4, 2);
  psp_store_u32(0x09CD31F8 + 8, 1);
  fake_fn(lt::lobby_progress_tier::address, [this] {
    EXPECT_EQ(reg(R_A0), WEIGHT_SOURCE);
    reg(R_V0) = tier;
  });
  const u32 table = 0x09CD0F60;
  const u32 rows[2][9] = {{41, 1, 0, 30, 0, 0, 90, 0}, {42, 2, 0, 30, 0, 0, 10, 0}};
  for (u32 e = 0; e < 2; ++e) {
    psp_store_u16(table + 10 * e, rows[e][0]);
    for (u32 k = 1; k < 8; ++k) psp_store_u8(table + 10 * e + 1 + k, rows[e][k]);
  }
  psp_store_u16(table + 20, 0);
  tier = 3;
  randoms = {1, 29, 159};  // count 2; 29 < 30 the first; 59 - 30 = 29 < 30 the second
  call(gs::draw_list_fill_b::address);
  EXPECT_EQ(entries(), (Entries{{41, 1}, {42, 2}}));
  // Row 3: group B weights {90, 10}: 95 - 90 = 5 < 10 the second; another tier uses another table.
  psp_store_u8(WEIGHT_SOURCE + 4, 3);
  psp_store_u32(0x09CD31F8 + 12, 0);
  randoms = {1, 95};
  call(gs::draw_list_fill_b::address);
  EXPECT_EQ(entries(), (Entries{{42, 2}}));
  // Tier 1 has its own table.
  psp_store_u16(0x09CD0CC8, 44);
  psp_store_u8(0x09CD0CC8 + 2, 3);
  psp_store_u8(0x09CD0CC8 + 6 + 1, 100);
  tier = 1;
  randoms = {1, 0};
  call(gs::draw_list_fill_b::address);
  EXPECT_EQ(entries(), (Entries{{44, 3}}));
  tier = 7;
  randoms = {1, 0};
  call(gs::draw_list_fill_b::address);
  EXPECT_TRUE(entries().empty());  // the table of tier 0 is empty
}

}  // namespace
