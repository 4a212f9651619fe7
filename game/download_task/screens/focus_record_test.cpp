/*
 * Runs dl_focus_save, dl_focus_restore and dl_view_size_update against guest memory, with the memo
 * lookup and the focus placement replaced by fakes. The lookup fake answers one fixed address, so
 * a test can lay out the record's ten bytes, run a routine and compare bytes, task state and the
 * shared call log. Order matters in the log: the placement fake writes down the scroll position it
 * finds, which proves the position is stored before the focus is placed.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 RECORD = 0x08A30000;

}  // namespace

class FocusRecordTest : public PageViewTest {
 protected:
  u32 focus_answer = 1;
  void SetUp() override {
    PageViewTest::SetUp();
    // Logs a0 to show which argument reached the lookup, then answers RECORD in v0 as the record's
    // address.
    fake_fn(dl::dl_page_memo_front_area::address, [this] {
      log.push_back("record " + std::to_string(reg(R_A0)));
      reg(R_V0) = RECORD;
    });
    fake_fn(dl::dl_focus_element::address, [this] {
      log.push_back("focus " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " at " +
                    std::to_string(ts32(DL_TASK_STATE_SCROLL_X)) + "," + std::to_string(ts32(DL_TASK_STATE_SCROLL_Y)));
      reg(R_V0) = focus_answer;
    });
  }
  // Reads back the ten record bytes: focus in 0 and 1, scroll x in 2 to 5, scroll y in 6 to 9.
  std::vector<u32> record() {
    std::vector<u32> r;
    for (u32 i = 0; i < 10; ++i) r.push_back(psp_load_u8(RECORD + i));
    return r;
  }
  void record(std::vector<u32> bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(RECORD + i, static_cast<u8>(bytes[i]));
  }
};

using Log = std::vector<std::string>;

TEST_F(FocusRecordTest, SaveWritesBigEndian) {
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 0x0102);
  scroll(0x11223344, -2);
  call(dl::dl_focus_save::address);
  EXPECT_EQ(record(), (std::vector<u32>{1, 2, 0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0xFF, 0xFE}));
  // With no focus the save returns before the lookup, hence the empty log as well as the unchanged
  // bytes.
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 0);  // nothing focused: the record keeps its position
  scroll(5, 6);
  log.clear();
  call(dl::dl_focus_save::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(record(), (std::vector<u32>{1, 2, 0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0xFF, 0xFE}));
}

TEST_F(FocusRecordTest, RestoreRefocusesWithTheLowHalves) {
  element(0x102, 6, 1, 0, 0, 1, 1);
  ts32(DL_TASK_STATE_CONTENT_WIDTH, 100000);
  ts32(DL_TASK_STATE_CONTENT_HEIGHT, 100000);
  ts32(DL_TASK_STATE_VIEW_WIDTH, 464);
  ts32(DL_TASK_STATE_VIEW_HEIGHT, 236);
  // Restore reads just bytes 2 and 3 of each position: 0x00011170 gives 0x1170 = 4464, and
  // 0xFFFF1234 gives 0x1234 = 4660. The content is large enough that the clamp leaves both alone.
  record({1, 2, 0x00, 0x01, 0x11, 0x70, 0xFF, 0xFF, 0x12, 0x34});  // x 70,000: 4,464 counts
  reg(R_A0) = 77;
  call(dl::dl_focus_restore::address);
  EXPECT_EQ(log, (Log{"record 77", "focus 258 1 at 4464,4660"}));
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(ts16(DL_TASK_STATE_HOVER_ELEMENT), 0x102);
  // The placement's answer comes back in v0 unchanged, so a refusal shows as 0.
  focus_answer = 0;
  call(dl::dl_focus_restore::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(FocusRecordTest, RestoreClampsToTheContent) {
  element(3, 6, 1, 0, 0, 1, 1);
  struct Case {
    s32 w, h, vw, vh;
    s32 x, y;
  };
  // The limit is content minus view: 1000 - 464 = 536 and 2000 - 236 = 1764 cut the saved 4000 and
  // 3000. Content smaller than the view gives a negative position, 300 - 464 = -164, as there is
  // no lower bound at 0. In the last case the limits 4536 and 4764 exceed the saved values, which
  // stand.
  const Case cases[] = {{1000, 2000, 464, 236, 536, 1764}, {300, 200, 464, 236, -164, -36}, {5000, 5000, 464, 236, 4000, 3000}};
  for (const Case& c : cases) {
    ts32(DL_TASK_STATE_CONTENT_WIDTH, static_cast<u32>(c.w));
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, static_cast<u32>(c.h));
    ts32(DL_TASK_STATE_VIEW_WIDTH, static_cast<u32>(c.vw));
    ts32(DL_TASK_STATE_VIEW_HEIGHT, static_cast<u32>(c.vh));
    record({0, 3, 0, 0, 4000 >> 8, 4000 & 0xFF, 0, 0, 3000 >> 8, 3000 & 0xFF});
    log.clear();
    call(dl::dl_focus_restore::address);
    EXPECT_EQ(log.back(), "focus 3 1 at " + std::to_string(c.x) + "," + std::to_string(c.y));
  }
}

TEST_F(FocusRecordTest, RestoreWithoutAnElementChangesNothing) {
  element(0, 6, 1, 0, 0, 1, 1);  // element 0 exists, yet 0 names no focus
  scroll(5, 6);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 9);
  record({0, 0, 0, 0, 1, 1, 0, 0, 1, 1});
  reg(R_A0) = 0;
  call(dl::dl_focus_restore::address);
  // On the early exit v0 still holds the lookup's answer, the record's address.
  EXPECT_EQ(reg(R_V0), RECORD);
  record({0, 4, 0, 0, 1, 1, 0, 0, 1, 1});  // an empty table slot
  reg(R_A0) = 0;
  call(dl::dl_focus_restore::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(log, (Log{"record 0", "record 0"}));
  EXPECT_EQ(ts16(DL_TASK_STATE_HOVER_ELEMENT), 9);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), 5);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 6);
  element(1, 6, 1, 0, 0, 1, 1);
  ts32(DL_TASK_STATE_CONTENT_WIDTH, 1000);
  ts32(DL_TASK_STATE_CONTENT_HEIGHT, 1000);
  record({0, 1, 0, 0, 0, 7, 0, 0, 0, 8});  // element 1 does
  log.clear();
  reg(R_A0) = 0;
  call(dl::dl_focus_restore::address);
  EXPECT_EQ(log, (Log{"record 0", "focus 1 1 at 7,8"}));
}

TEST_F(FocusRecordTest, ViewSize) {
  struct Case {
    u32 flags;
    s32 w, h;
  };
  // insets: top 3, bottom 5, left 7, right 11
  const Case cases[] = {{0x06, 446, 228}, {0x02, 446, 248}, {0x04, 462, 228}, {0x00, 462, 264}, {0xF9, 462, 264}};
  for (const Case& c : cases) {
    insets(3, 5, 7, 11);
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    call(dl::dl_view_size_update::address);
    EXPECT_EQ(ts32(DL_TASK_STATE_VIEW_WIDTH), c.w) << c.flags;
    EXPECT_EQ(ts32(DL_TASK_STATE_VIEW_HEIGHT), c.h) << c.flags;
  }
  // Negative insets enlarge the view: 480 + 18 = 498 and 272 + 8 = 280.
  insets(-3, -5, -7, -11);  // signed insets
  ts16(DL_TASK_STATE_VIEW_FLAGS, 0);
  call(dl::dl_view_size_update::address);
  EXPECT_EQ(ts32(DL_TASK_STATE_VIEW_WIDTH), 498);
  EXPECT_EQ(ts32(DL_TASK_STATE_VIEW_HEIGHT), 280);
}
