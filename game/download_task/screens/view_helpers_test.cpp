/*
 * Calls the two page view helpers with the dialog helper's callees faked, checking call order and
 * the returned register.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

namespace dl = game::download_task;

class ViewHelpersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
  }
};

TEST_F(ViewHelpersTest, SuspendThenFailureDialog) {
  // Both fakes write to one log, so the comparison covers the order as well as the calls.
  std::vector<std::string> log;
  fake_fn(dl::dl_win_cancel_all::address, [&log] { log.push_back("suspend"); });
  fake_fn(dl::dl_view_failure_dialog::address, [&log] { log.push_back("dialog"); });
  call(dl::dl_win_suspend_and_dialog7::address);
  EXPECT_EQ(log, (std::vector<std::string>{"suspend", "dialog"}));
}

TEST_F(ViewHelpersTest, SubmitNeverBlocked) {
  // v0 starts at 1 so that the 0 must come from the routine.
  reg(R_V0) = 1;
  reg(R_A0) = 9;
  call(dl::dl_form_submit_blocked::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(reg(R_A0), 9u);
}
