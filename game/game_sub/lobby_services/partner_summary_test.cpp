// The partner summary table's rebuild and the ranking list's entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/partner_summary.h"
#include "game_records/eboot/ranking_entry.h"
#include "kit_gen/imports.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

class PartnerSummaryTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    fake_fn(eb::memset::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, reg(R_A1));
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    fake_fn(eb::memcmp::address, [this] {
      reg(R_V0) = 0;
      for (u32 k = 0; k < reg(R_A2); ++k)
        if (psp_load_u8(reg(R_A0) + k) != psp_load_u8(reg(R_A1) + k)) reg(R_V0) = 1;
    });
    const auto value = [this](u32 base) {
      return [this, base] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        EXPECT_EQ(reg(R_A2), 1u);
        reg(R_V0) = base + (reg(R_A1) - visitor(0)) / ROSTER_RECORD_SIZE;
      };
    };
    fake_fn(eb::unit_stat_a::address, value(0x1100));
    fake_fn(eb::unit_stat_b::address, value(0x2200));
    // Points levels as the main executable grades them.
    fake_fn(eb::unit_code_class::address, [this] {
      const u32 p = reg(R_A1) & 0xFFFF;
      reg(R_V0) = p < 1000 ? 0 : p < 2500 ? 1 : p < 4500 ? 2 : p < 6000 ? 3 : p < 7000 ? 4 : 5;
    });
    fake_hle(game::imports::sceRtcGetCurrentClockLocalTime::nid, [this] {
      psp_store_u16(reg(R_A0), 2026);
      psp_store_u16(reg(R_A0) + 2, 12);
      psp_store_u16(reg(R_A0) + 4, day);
      reg(R_V0) = 0;
    });
  }
  static u32 summary(u32 n) { return GAME_STATE + GAME_STATE_PARTNER_SUMMARIES + PARTNER_SUMMARY_SIZE * n; }
  static u32 rank(u32 i) { return GAME_STATE + GAME_STATE_RANKING_LIST + RANKING_ENTRY_SIZE * i; }
  // A partner record: kind K, name letter NAME, points P.
  static void partner(u32 i, u32 kind, char name, u32 points) {
    psp_store_u8(visitor(i), 1);
    psp_store_u8(visitor(i) + ROSTER_RECORD_NAME_NUMBER, kind);
    for (u32 b = 0; b < 18; ++b) psp_store_u8(visitor(i) + ROSTER_RECORD_NAME + b, b == 0 ? name : 0);
    psp_store_u16(visitor(i) + ROSTER_RECORD_GROWTH_VALUE, points);
  }
  void enter(u32 i) {
    reg(R_A0) = 0x09CFB8B0;
    reg(R_A1) = visitor(i);
    call(gs::partner_ranking_enter::address);
  }
  // The list as "kind:letter:level:day" per entry, "-" for an empty date.
  static std::vector<std::string> ranking() {
    std::vector<std::string> r;
    for (u32 i = 0; i < 5; ++i) {
      if (psp_load_u32(rank(i) + RANKING_ENTRY_DAY) == 0) {
        r.push_back("-");
        continue;
      }
      r.push_back(std::to_string(psp_load_u8(rank(i) + RANKING_ENTRY_KIND)) + ":" +
                  std::string(1, static_cast<char>(psp_load_u8(rank(i) + RANKING_ENTRY_NAME))) + ":" +
                  std::to_string(psp_load_u8(rank(i) + RANKING_ENTRY_LEVEL)) + ":" +
                  std::to_string(psp_load_u8(rank(i) + RANKING_ENTRY_DAY)));
    }
    return r;
  }
  u32 day = 5;
};

TEST_F(PartnerSummaryTest, TheSummaryPacksTheNonEmptyRecords) {
  for (u32 n = 0; n < 13; ++n)
    for (u32 o = 0; o < 64; ++o) psp_store_u8(summary(n) + o, 0xEE);
  for (const u32 i : {2u, 3u}) {
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(visitor(i) + o, (0x10 * i + o) & 0xFF);
    psp_store_u8(visitor(i), 0x0D);
  }
  call(gs::partner_summary_rebuild::address);
  // Record 2 into entry 0 with 0x08, record 3 into entry 1 with 0x04.
  EXPECT_EQ(psp_load_u8(visitor(2)), 0x09u);
  EXPECT_EQ(psp_load_u8(visitor(3)), 0x05u);
  for (u32 n = 0; n < 2; ++n) {
    const u32 i = n + 2, e = summary(n), r = visitor(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_FLAGS), psp_load_u8(r));
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_KIND), psp_load_u8(r + 1));
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_TYPE), psp_load_u8(r + 2));
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_LEVEL), psp_load_u8(r + 22));
    EXPECT_EQ(psp_load_u16(e + PARTNER_SUMMARY_VALUE_A), 0x1100 + i);
    EXPECT_EQ(psp_load_u16(e + PARTNER_SUMMARY_VALUE_B), 0x2200 + i);
    EXPECT_EQ(psp_load_u16(e + PARTNER_SUMMARY_POINTS), psp_load_u16(r + 42));
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_BYTE_75), psp_load_u8(r + 75));
    EXPECT_EQ(psp_load_u8(e + PARTNER_SUMMARY_BYTE_74), psp_load_u8(r + 74));
    EXPECT_EQ(psp_load_u32(e + 12), 0u);
    EXPECT_EQ(psp_load_u32(e + 16), psp_load_u32(r + 52));
    EXPECT_EQ(psp_load_u32(e + 20), psp_load_u32(r + 56));
    for (u32 b = 0; b < 34; ++b) EXPECT_EQ(psp_load_u8(e + 24 + b), psp_load_u8(r + 78 + b)) << b;
    for (u32 b = 58; b < 64; ++b) EXPECT_EQ(psp_load_u8(e + b), 0u) << b;
  }
  for (u32 o = 0; o < 64 * 11; ++o) ASSERT_EQ(psp_load_u8(summary(2) + o), 0u) << o;
}

TEST_F(PartnerSummaryTest, RecordsZeroToTwoAreStampedAsTheLobbysOwn) {
  psp_store_u8(visitor(0), 0x04);
  psp_store_u8(visitor(1), 0xF3);
  psp_store_u8(visitor(12), 0x08);
  call(gs::partner_summary_rebuild::address);
  EXPECT_EQ(psp_load_u8(visitor(0)), 0x08u);
  EXPECT_EQ(psp_load_u8(visitor(1)), 0xFBu);
  EXPECT_EQ(psp_load_u8(visitor(12)), 0x04u);
  EXPECT_EQ(psp_load_u8(summary(2) + PARTNER_SUMMARY_FLAGS), 0x04u);
  EXPECT_EQ(psp_load_u8(summary(3) + PARTNER_SUMMARY_FLAGS), 0u);
}

TEST_F(PartnerSummaryTest, TheRankingListKeepsLevelsInOrder) {
  // Points 7000, 6000, 4500, 2500, 1000: levels 5, 4, 3, 2, 1.
  const u32 points[5] = {7000, 6000, 4500, 2500, 1000};
  for (u32 i = 0; i < 5; ++i) {
    partner(i, 10 + i, static_cast<char>('A' + i), points[i]);
    day = 1 + i;
    enter(i);
  }
  EXPECT_EQ(ranking(), (std::vector<std::string>{"10:A:5:1", "11:B:4:2", "12:C:3:3", "13:D:2:4", "14:E:1:5"}));
  // A level-0 newcomer changes nothing; a level-1 one replaces the last entry.
  partner(5, 20, 'F', 10);
  enter(5);
  EXPECT_EQ(ranking()[4], "14:E:1:5");
  partner(5, 20, 'F', 1200);
  day = 9;
  enter(5);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"10:A:5:1", "11:B:4:2", "12:C:3:3", "13:D:2:4", "20:F:1:9"}));
  // D moves up to level 4, in front of B.
  psp_store_u16(visitor(3) + ROSTER_RECORD_GROWTH_VALUE, 6500);
  day = 10;
  enter(3);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"10:A:5:1", "13:D:4:10", "11:B:4:2", "12:C:3:3", "20:F:1:9"}));
  // A listed partner at a lower level than its entry changes nothing, not even the date.
  psp_store_u16(visitor(0) + ROSTER_RECORD_GROWTH_VALUE, 100);
  day = 11;
  enter(0);
  EXPECT_EQ(ranking()[0], "10:A:5:1");
  // The same name with another kind is another partner.
  partner(6, 11, 'A', 7000);
  day = 12;
  enter(6);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"11:A:5:12", "10:A:5:1", "13:D:4:10", "11:B:4:2", "12:C:3:3"}));
}

TEST_F(PartnerSummaryTest, AnEmptyListTakesTheFirstPartnerFirst) {
  partner(0, 3, 'Q', 100);
  enter(0);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"3:Q:0:5", "-", "-", "-", "-"}));
  EXPECT_EQ(psp_load_u16(rank(0) + RANKING_ENTRY_YEAR), 2026u);
  EXPECT_EQ(psp_load_u8(rank(0) + RANKING_ENTRY_MONTH), 12u);
  partner(1, 4, 'R', 3000);
  enter(1);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"4:R:2:5", "3:Q:0:5", "-", "-", "-"}));
  // Re-entering at the same level takes a new date and stays in front of its level.
  partner(2, 5, 'S', 2600);
  enter(2);
  day = 20;
  enter(1);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"4:R:2:20", "5:S:2:5", "3:Q:0:5", "-", "-"}));
}

// Lists another writer left out of order: the partner's old entry still goes (its date word
// cleared), and the entry freed at the end of a shifted list is empty, not a copy.
TEST_F(PartnerSummaryTest, ListsOutOfOrderStillLoseThePartnersOldEntry) {
  const auto put = [](u32 i, u32 kind, char name, u32 level, u32 date) {
    psp_store_u8(rank(i) + RANKING_ENTRY_KIND, kind);
    psp_store_u8(rank(i) + RANKING_ENTRY_LEVEL, level);
    psp_store_u32(rank(i) + RANKING_ENTRY_DAY, date);
    for (u32 b = 0; b < 18; ++b) psp_store_u8(rank(i) + RANKING_ENTRY_NAME + b, b == 0 ? name : 0);
  };
  // The partner last, behind empty entries: it moves up, and the last entry is emptied.
  put(0, 10, 'X', 5, 0x07EA0C01);
  put(4, 3, 'P', 1, 0x07EA0C02);
  partner(0, 3, 'P', 3000);
  enter(0);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"10:X:5:1", "3:P:2:5", "-", "-", "-"}));
  // The partner first, in front of higher levels: the rest move up, the end is emptied, and
  // with no entry at or below its level the partner is not entered again.
  for (u32 i = 0; i < 5; ++i) put(i, 20 + i, static_cast<char>('A' + i), i == 0 ? 1 : 5, 0x07EA0C01 + i);
  partner(1, 20, 'A', 1200);
  enter(1);
  EXPECT_EQ(ranking(), (std::vector<std::string>{"21:B:5:2", "22:C:5:3", "23:D:5:4", "24:E:5:5", "-"}));
}

}  // namespace
