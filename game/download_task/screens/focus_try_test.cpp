/*
 * Checks which elements dl_focus_try accepts and which calls it then makes, in what order. The
 * view test, focus placement, service call and strcmp are fakes that append to one log, and three
 * of them answer from fields the test sets beforehand. Comparing the whole log therefore proves
 * both the calls made and the calls left out, while v0 gives the outcome.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 ANYWHERE = 0x01, BARS = 0x02, STATUS = 0x04;

}  // namespace

class FocusTryTest : public PageViewTest {
 protected:
  // Answers the fakes put in v0. The default strcmp_result of 1 means the texts differ, so a link
  // counts as a new one.
  u32 in_view = 0, focused = 0, strcmp_result = 1;
  void SetUp() override {
    PageViewTest::SetUp();
    insets(0, 0, 0, 0);
  }
  void fake_neighbours() {
    fake_fn(dl::dl_elem_in_view::address, [this] {
      log.push_back("view " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = in_view;
    });
    fake_fn(dl::dl_focus_element::address, [this] {
      log.push_back("focus " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = focused;
    });
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    // Logs which elements' texts are compared, as slot numbers: the strings lie 0x100 bytes apart
    // from STRINGS. The answer is strcmp_result, whatever the texts hold.
    fake_fn(game::eboot::strcmp::address, [this] {
      log.push_back("strcmp " + std::to_string((reg(R_A0) - STRINGS) / 0x100) + " " +
                    std::to_string((reg(R_A1) - STRINGS) / 0x100));
      reg(R_V0) = strcmp_result;
    });
  }
};

using Log = std::vector<std::string>;

TEST_F(FocusTryTest, TryAppliesTheKindRule) {
  fake_neighbours();
  struct Case {
    u32 kind, sub_kind;
    const char* text;
    bool tried;
  };
  // Kind 2 is left out because its outcome also depends on the element before it.
  const Case cases[] = {
      {3, 1, "", true},   {4, 1, "", true},   {5, 1, "", true},   {6, 1, "", true},  {7, 1, "", true},
      {11, 1, "", true},  {12, 1, "", true},  {8, 11, "", true},  {8, 10, "", false}, {13, 5, "", true},
      {13, 3, "", true},  {13, 4, "", false}, {17, 1, "a", true}, {17, 1, "", false}, {18, 1, "a", true},
      {18, 1, "", false}, {14, 1, "a", false}, {19, 1, "a", false}, {0, 1, "a", false}, {1, 1, "a", false},
  };
  for (const Case& c : cases) {
    element(5, c.kind, c.sub_kind, 0, 0, 1, 1);
    target(5, c.text);
    log.clear();
    // The mask applies to the table lookup alone; the view test and the placement get a0 whole,
    // 0x70005 = 458757.
    reg(R_A0) = 0x70005;  // only the low 16 bits name the element
    reg(R_A1) = 1;
    in_view = 0;
    focused = 1;
    call(dl::dl_focus_try::address);
    EXPECT_EQ(log, c.tried ? (Log{"view 458757 1", "focus 458757 1"}) : Log{}) << c.kind << "/" << c.sub_kind;
    EXPECT_EQ(reg(R_V0), c.tried ? 1u : 0u);
  }
}

TEST_F(FocusTryTest, TryRequestsTheOperationOnlyForAVisibleElement) {
  fake_neighbours();
  element(5, 6, 1, 0, 0, 1, 1);
  struct Case {
    u32 in_view, focused;
    Log log;
    u32 result;
  };
  // An element out of view skips operation 6 but is still given to the placement. The answer 7
  // comes back as 1, since any non-zero answer is turned into 1.
  const Case cases[] = {{1, 1, {"view 5 0", "op 6", "focus 5 0"}, 1},
                        {1, 0, {"view 5 0", "op 6", "focus 5 0"}, 0},
                        {0, 7, {"view 5 0", "focus 5 0"}, 1},
                        {0, 0, {"view 5 0", "focus 5 0"}, 0}};
  for (const Case& c : cases) {
    in_view = c.in_view;
    focused = c.focused;
    log.clear();
    reg(R_A0) = 5;
    reg(R_A1) = 0;
    call(dl::dl_focus_try::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(FocusTryTest, TryPassesOverALinksSecondPiece) {
  fake_neighbours();
  focused = 1;
  element(4, 2, 1, 0, 0, 1, 1);
  target(4, "same");
  element(5, 2, 1, 0, 0, 1, 1);
  target(5, "same");
  struct Case {
    bool previous, previous_in_use;
    u32 strcmp_result;
    Log log;
  };
  // Equal texts refuse the element, and strcmp's 0 is then also the result in v0. In the last two
  // cases strcmp would answer 0 too, so acceptance shows that an empty slot or an unused
  // predecessor skips the comparison.
  const Case cases[] = {
      {true, true, 0, {"strcmp 4 5"}},
      {true, true, 1, {"strcmp 4 5", "view 5 1", "focus 5 1"}},
      {true, false, 0, {"view 5 1", "focus 5 1"}},
      {false, true, 0, {"view 5 1", "focus 5 1"}},
  };
  for (const Case& c : cases) {
    // Word 4 of the table, at byte 16, is the predecessor of element 5.
    psp_store_u32(DL_ELEM_TABLE + 16, c.previous ? ELEMENTS + 0x400 : 0);
    psp_store_u8(ELEMENTS + 0x400 + DL_PROC_NODE_SUB_KIND, c.previous_in_use ? 1 : 0);
    strcmp_result = c.strcmp_result;
    log.clear();
    reg(R_A0) = 5;
    reg(R_A1) = 1;
    call(dl::dl_focus_try::address);
    EXPECT_EQ(log, c.log);
    // A refusal logs the strcmp line alone; an accepted element logs at least the view test and
    // the placement.
    EXPECT_EQ(reg(R_V0), c.log.size() > 1 ? 1u : 0u);
  }
  // Element 1's predecessor is the table's first word.
  element(0, 2, 1, 0, 0, 1, 1);
  target(0, "same");
  element(1, 2, 1, 0, 0, 1, 1);
  target(1, "same");
  strcmp_result = 0;
  log.clear();
  reg(R_A0) = 1;
  reg(R_A1) = 1;
  call(dl::dl_focus_try::address);
  EXPECT_EQ(log, (Log{"strcmp 0 1"}));
}
