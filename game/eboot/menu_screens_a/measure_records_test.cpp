// The measure records merge: the quest's measures folded into the records, the new-record list
// per group of kinds and the threshold notices.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/result_entry.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 RECORD = 0x08A70000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 THRESHOLDS = 0x08A50000;  // one 14-byte record per kind, by kind
constexpr u32 HIGH = GAME_STATE + 0x4580;
constexpr u32 LOW = GAME_STATE + 0x4634;

struct Notice {
  u32 kind, value, tenths;
  bool operator==(const Notice&) const = default;
};

class MeasureRecordsTest : public MenuTest {
 protected:
  std::vector<Notice> notices;
  callee_arg_list raised, lowered;
  bool thresholds_present = true;

  // Kinds 2 and 3 belong to kind 1's group; every other kind is a group of its own.
  static u32 head(u32 k) { return k == 2 || k == 3 ? 1 : k; }
  static std::vector<u32> members(u32 k) {
    if (k == 1) return {1, 2, 3};
    return {k};
  }

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    for (u32 k = 0; k < 90; ++k) {
      psp_store_u8(THRESHOLDS + 14 * k + 3, k);
      psp_store_u16(THRESHOLDS + 14 * k + 4, 1000);  // a new largest of 1000 or more is noticed
      psp_store_u16(THRESHOLDS + 14 * k + 8, 100);   // a new smallest of 100 or less
    }
    fake_fn(ge::record_u16_at_4580::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 0x4580 + 2 * reg(R_A1)); });
    fake_fn(ge::record_u16_at_4634::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 0x4634 + 2 * reg(R_A1)); });
    fake_logged(ge::record_u16_at_4580_raise::address, "", [this] {
      psp_store_u16(reg(R_A0) + 0x4580 + 2 * reg(R_A1), reg(R_A2));
    });
    raised.bind(call_log, ge::record_u16_at_4580_raise::address, 1);
    fake_logged(ge::record_u16_at_4634_lower::address, "", [this] {
      psp_store_u16(reg(R_A0) + 0x4634 + 2 * reg(R_A1), reg(R_A2));
    });
    lowered.bind(call_log, ge::record_u16_at_4634_lower::address, 1);
    fake_fn(ge::id_list_first_byte::address, [this] { reg(R_V0) = head(reg(R_A1)); });
    fake_fn(ge::id_list_max_4580::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      u32 m = 0;
      for (u32 k : members(reg(R_A1))) m = std::max(m, psp_load_u16(reg(R_A0) + 0x4580 + 2 * k));
      reg(R_V0) = m;
    });
    fake_fn(ge::id_list_min_nonzero_4634::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      u32 m = 0;
      for (u32 k : members(reg(R_A1))) {
        const u32 v = psp_load_u16(reg(R_A0) + 0x4634 + 2 * k);
        if (v != 0 && (m == 0 || v < m)) m = v;
      }
      reg(R_V0) = m;
    });
    fake_fn(ge::table_percent_scale::address, [this] {
      // A base of 1 per kind: the value in hundredths.
      guest_regs.f[0] = static_cast<f32>(reg(R_A2)) / 100.0f;
    });
    fake_fn(ge::ui_record_by_id_find::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = thresholds_present ? THRESHOLDS + 14 * reg(R_A1) : 0;
    });
    fake_fn(ge::banded_slot_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), QUEST + 1668);
      notices.push_back({reg(R_A2), reg(R_A3), reg(R_T0)});
    });
  }
  void quest(u32 kind, u32 high, u32 low) {
    psp_store_u16(QUEST + 308 + 2 * kind, high);
    psp_store_u16(QUEST + 488 + 2 * kind, low);
  }
  void records(u32 kind, u32 high, u32 low) {
    psp_store_u16(HIGH + 2 * kind, high);
    psp_store_u16(LOW + 2 * kind, low);
  }
  void run() {
    reg(R_A0) = RECORD;
    call(ge::measure_records_merge::address);
  }
  u32 entry(u32 i) { return psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_ENTRIES + 4 * i); }
  static u32 packed(u32 kind, u32 type, u32 before) { return kind | type << 8 | before << 16; }
};

TEST_F(MeasureRecordsTest, NothingMeasuredChangesNothing) {
  records(5, 700, 300);
  psp_store_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT, 7);
  for (u32 i = 0; i < 10; ++i) psp_store_u32(RECORD + NOTICE_PANEL_STATE_RESULT_ENTRIES + 4 * i, 0xFFFFFFFF);
  psp_store_u32(RECORD + NOTICE_PANEL_STATE_RESULT_ENTRIES + 40, 0xABCD1234);  // past the list
  run();
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 0u);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(entry(i), 0u) << i;
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_ENTRIES + 40), 0xABCD1234u);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(lowered.empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(MeasureRecordsTest, EntryTypesAndNotices) {
  records(5, 700, 300);   // only a new largest: 800
  quest(5, 800, 400);
  records(6, 700, 300);   // only a new smallest: 250 (a 0 record would also take it)
  quest(6, 600, 250);
  quest(7, 500, 500);     // the first record: both 0 before, equal now
  records(8, 700, 300);   // both change and differ
  quest(8, 1000, 100);
  quest(9, 0, 0);         // nothing measured
  records(10, 0, 0);      // a smallest of 0 never replaces a record
  quest(10, 0, 0);
  records(11, 500, 0);    // a 0 smallest record takes any measure
  quest(11, 0, 90);
  run();
  EXPECT_EQ(raised, (std::vector<u32>{5, 7, 8}));
  EXPECT_EQ(lowered, (std::vector<u32>{6, 7, 8, 11}));
  EXPECT_EQ(psp_load_u16(HIGH + 10), 800u);
  EXPECT_EQ(psp_load_u16(LOW + 12), 250u);
  EXPECT_EQ(psp_load_u16(LOW + 22), 90u);
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 6u);
  EXPECT_EQ(entry(0), packed(5, RESULT_ENTRY_TYPE_LARGEST, 700));
  EXPECT_EQ(entry(1), packed(6, RESULT_ENTRY_TYPE_SMALLEST, 300));
  EXPECT_EQ(entry(2), packed(7, RESULT_ENTRY_TYPE_FIRST, 0));
  EXPECT_EQ(entry(3), packed(8, RESULT_ENTRY_TYPE_LARGEST, 700));
  EXPECT_EQ(entry(4), packed(8, RESULT_ENTRY_TYPE_SMALLEST, 300));
  EXPECT_EQ(entry(5), packed(11, RESULT_ENTRY_TYPE_SMALLEST, 0));
  EXPECT_EQ(entry(6), 0u);
  // Kind 8: 1000 is exactly at the large threshold (notice 8, 10.00 in tenths = 100) and 100
  // exactly at the small one (notice 9, 1.00 = 10 tenths); kind 11's 90 is below 100 (9 tenths).
  // Kinds 5 (800 < 1000) and 6 (250 > 100) post nothing, nor kind 7 (500 meets neither).
  EXPECT_EQ(notices, (std::vector<Notice>{{8, 8, 100}, {9, 8, 10}, {9, 11, 9}}));
}

TEST_F(MeasureRecordsTest, GroupsReportUnderTheirHead) {
  records(1, 900, 400);   // the head holds 900
  records(2, 950, 0);     // a member holds more: the group's largest before is 950
  quest(3, 920, 0);       // a new record of kind 3 below the group's largest: not reported
  // The caller's leftovers under sp are zeros: a head's mark must be set, not found.
  for (u32 at = STACK_TOP - 0x400; at < STACK_TOP; at += 4) psp_store_u32(at, 0);
  run();
  EXPECT_EQ(raised, (std::vector<u32>{3}));
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 0u);

  psp_store_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT, 0);
  quest(3, 990, 350);     // now above the group's largest, and below its smallest
  run();
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 2u);
  EXPECT_EQ(entry(0), packed(1, RESULT_ENTRY_TYPE_LARGEST, 950));
  EXPECT_EQ(entry(1), packed(1, RESULT_ENTRY_TYPE_SMALLEST, 400));
}

TEST_F(MeasureRecordsTest, GroupSmallestBeforeIsTheLeastNonZero) {
  records(1, 10, 0);      // the head has no smallest: a member's stands in
  records(2, 10, 500);
  records(3, 10, 450);    // and a smaller one replaces it
  quest(1, 0, 460);       // lower than the head's 0 record, not than the group's 450
  run();
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 0u);
  quest(1, 0, 440);
  run();
  EXPECT_EQ(entry(0), packed(1, RESULT_ENTRY_TYPE_SMALLEST, 450));
}

TEST_F(MeasureRecordsTest, ListTakesTenEntries) {
  for (u32 k = 20; k < 32; ++k) quest(k, 10 + k, 0);  // twelve groups, a new largest each
  quest(20, 30, 5);                                    // the first one a pair
  records(20, 1, 9);
  run();
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 10u);
  EXPECT_EQ(entry(0), packed(20, RESULT_ENTRY_TYPE_LARGEST, 1));
  EXPECT_EQ(entry(1), packed(20, RESULT_ENTRY_TYPE_SMALLEST, 9));
  EXPECT_EQ(entry(9), packed(28, RESULT_ENTRY_TYPE_LARGEST, 0));
}

TEST_F(MeasureRecordsTest, NoticeRoundsToTenths) {
  // The scaled value plus 0.05, times ten, truncated: 12.34 gives 123 and 12.36 gives 124.
  const struct {
    u32 measure, tenths;
  } CASES[] = {{1234, 123}, {1236, 124}, {1000, 100}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.measure);
    notices.clear();
    records(40, 0, 0);
    quest(40, c.measure, 0);
    run();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], (Notice{8, 40, c.tenths}));
  }
}

TEST_F(MeasureRecordsTest, ThresholdsAreSigned) {
  psp_store_u16(THRESHOLDS + 14 * 41 + 4, 0x8000);  // -32768: every largest passes
  psp_store_u16(THRESHOLDS + 14 * 41 + 8, 0xFFFF);  // -1: no smallest passes
  quest(41, 1, 40000);
  run();
  EXPECT_EQ(notices, (std::vector<Notice>{{8, 41, 0}}));
}

TEST_F(MeasureRecordsTest, KindWithoutThresholdRecordPostsNothing) {
  thresholds_present = false;
  quest(42, 5000, 1);
  run();
  EXPECT_EQ(psp_load_u32(RECORD + NOTICE_PANEL_STATE_RESULT_COUNT), 2u);
  EXPECT_TRUE(notices.empty());
}

}  // namespace
