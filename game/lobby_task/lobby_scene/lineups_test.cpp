// The vendors' lineups by progress and the item screen's choice among them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace lt = game::lobby_task;

// Checks which lineup word each progress routine returns and how shop_lineup_select stores one by
// vendor kind. The lineup tables are filled with words that name their table and index, so 0xD006
// is table D, index 6. Two maps, ops and conditions, supply the answers of the faked progress
// queries, and asked records the codes queried, which shows both the order of the tests and where
// the search stopped.
constexpr u32 PROGRESS = 0x08E00000;

class LineupsTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, PROGRESS);
    // Nine words, because the tests of table D reach index 8.
    for (u32 i = 0; i < 9; ++i) {
      psp_store_u32(LINEUPS_A + 4 * i, 0xA000 + i);
      psp_store_u32(LINEUPS_B + 4 * i, 0xB000 + i);
      psp_store_u32(LINEUPS_C + 4 * i, 0xC000 + i);
      psp_store_u32(LINEUPS_D + 4 * i, 0xD000 + i);
    }
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      asked.push_back(reg(R_A1));
      // A code without an entry answers 0, so a test lists only the codes that matter to it.
      reg(R_V0) = ops.count(reg(R_A1)) ? ops[reg(R_A1)] : 0;
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      // Bit 0x100 marks a query made through id_condition_checks, so code 20 is recorded as 0x114
      // and cannot be mistaken for an op.
      asked.push_back(0x100 | reg(R_A1));
      reg(R_V0) = conditions.count(reg(R_A1)) ? conditions[reg(R_A1)] : 0;
    });
  }
  u32 lineup(u32 routine) {
    // Cleared here so that asked holds the queries of this one lookup.
    asked.clear();
    call(routine);
    return reg(R_V0);
  }
  std::map<u32, u32> ops, conditions;
  std::vector<u32> asked;
};

TEST_F(LineupsTest, ProgressRoutinesTakeTheFirstTestThatHolds) {
  EXPECT_EQ(lineup(lt::lineup_a_by_progress::address), 0xA000u);
  EXPECT_EQ(asked, (std::vector<u32>{10, 8, 7, 6, 5, 4, 2}));
  EXPECT_EQ(lineup(lt::lineup_d_by_progress::address), 0xD000u);
  EXPECT_EQ(asked, (std::vector<u32>{13, 11, 8, 7, 6, 5, 4, 2}));
  EXPECT_EQ(lineup(lt::lineup_c_by_progress::address), 0xC000u);
  EXPECT_EQ(asked, (std::vector<u32>{14, 11, 10, 7, 0x114, 5, 2}));

  ops[8] = 1;
  EXPECT_EQ(lineup(lt::lineup_a_by_progress::address), 0xA006u);  // the word at +24
  EXPECT_EQ(asked, (std::vector<u32>{10, 8}));
  // Code 8 gives index 6 in table D too, though it is the third test there and the second in table
  // A.
  EXPECT_EQ(lineup(lt::lineup_d_by_progress::address), 0xD006u);
  ops[13] = 0x101;  // only the low byte counts
  // 0x101 & 0xFF is 1, so code 13, asked first, wins over code 8, which still holds.
  EXPECT_EQ(lineup(lt::lineup_d_by_progress::address), 0xD008u);
  ops.clear();
  ops[2] = 2;       // 2 and 255 do not hold
  ops[4] = 255;
  EXPECT_EQ(lineup(lt::lineup_a_by_progress::address), 0xA000u);
  ops[2] = 1;
  EXPECT_EQ(lineup(lt::lineup_a_by_progress::address), 0xA001u);
  EXPECT_EQ(lineup(lt::lineup_c_by_progress::address), 0xC001u);
  conditions[20] = 1;
  // Code 2 still holds, but condition 20 is asked earlier and gives index 3.
  EXPECT_EQ(lineup(lt::lineup_c_by_progress::address), 0xC003u);
  EXPECT_EQ(asked, (std::vector<u32>{14, 11, 10, 7, 0x114}));
  ops[20] = 1;      // condition 20 is asked as a condition, not an op
  conditions.clear();
  EXPECT_EQ(lineup(lt::lineup_c_by_progress::address), 0xC001u);
  ops[14] = 1;
  EXPECT_EQ(lineup(lt::lineup_c_get::address), 0xC007u);
  ops[11] = 1;
  EXPECT_EQ(lineup(lt::lineup_d_by_progress::address), 0xD007u);
}

TEST_F(LineupsTest, GradeLineupFallsBackToIndexOne) {
  // Grade 4 is the last with its own word. Index 5 holds 0xB005, so a grade of 5 read straight
  // from the table would show up as a mismatch with 0xB001.
  const struct {
    u32 grade, word;
  } cases[] = {{0, 0xB000}, {1, 0xB001}, {4, 0xB004}, {5, 0xB001}, {7, 0xB001}, {255, 0xB001}};
  for (const auto& c : cases) {
    psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, c.grade);
    EXPECT_EQ(lineup(lt::lineup_b_by_grade::address), c.word) << c.grade;
  }
}

TEST_F(LineupsTest, ShopLineupFollowsTheVendorKind) {
  psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, 2);
  // Code 5 gives index 3 in both table A and table D, so kinds 1 and 18 differ only in the table.
  ops[5] = 1;
  const struct {
    u32 kind, lineup;
  } cases[] = {{1, 0xA003}, {4, 0xB002}, {18, 0xD003}, {0, 0x1234}, {2, 0x1234}, {0x12, 0xD003}};
  for (const auto& c : cases) {
    // Set again for each case, so a kind without a lineup is seen to leave 0x1234 in place.
    psp_store_u32(SCREEN + ITEM_SCREEN_LINEUP, 0x1234);
    psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, c.kind);
    run(lt::shop_lineup_select::address);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_LINEUP), c.lineup) << c.kind;
  }
}

}  // namespace
