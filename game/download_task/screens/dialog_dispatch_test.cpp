/*
 * Checks that the dispatcher picks its routine from the step table by the dialog number current at
 * each call, with two faked steps that log their runs.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

using DialogDispatchTest = PageViewTest;

// Changing the number between the calls shows that no earlier choice is kept.
TEST_F(DialogDispatchTest, RunsTheStepOfTheOpenDialog) {
  const u32 step_a = dl::dl_step_prompt_leave::address, step_b = dl::dl_step_notice_leave::address;
  psp_store_u32(DL_DIALOG_STEPS + 4 * 3, step_a);
  psp_store_u32(DL_DIALOG_STEPS + 4 * 41, step_b);
  fake_fn(step_a, [this] { log.push_back("a"); });
  fake_fn(step_b, [this] { log.push_back("b"); });
  ui8(DL_PAGE_UI_STATE_DIALOG, 3);
  call(dl::dl_dialog_step_dispatch::address);
  ui8(DL_PAGE_UI_STATE_DIALOG, 41);
  call(dl::dl_dialog_step_dispatch::address);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}
