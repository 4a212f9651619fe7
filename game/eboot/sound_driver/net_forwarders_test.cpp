// The ad hoc layer's forwarders: straight jumps, and the stop-then-step pair behind the active test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// The fakes log their names in the order they run, so a test can check which layer functions were
// reached and in what sequence.
class NetForwardersTest : public GuestTest {
 protected:
  // Result of the faked active test; the initial 0 makes net_stop_and_call skip both later calls.
  u32 active = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_logged(eb::net_layer_active::address, "active", [this] {
      reg(R_V0) = active;
    });
    // The stop and step fakes return different values, 0x11 and 0x22, so v0 shows whose result
    // came last.
    fake_logged(eb::net_layer_stop_if_busy::address, "stop", [this] {
      reg(R_V0) = 0x11;
    });
    fake_logged(eb::net_layer_call_if_active::address, "step", [this] {
      reg(R_V0) = 0x22;
    });
  }
};

TEST_F(NetForwardersTest, StopAndCallOnlyWhileActive) {
  call(eb::net_stop_and_call::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"active"}));
  call_log.clear();
  // Nonzero but not 1, because the branch compares the whole word with zero.
  active = 0x09A1D5EC;
  call(eb::net_stop_and_call::address);
  EXPECT_EQ(reg(R_V0), 0x22u);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"active", "stop", "step"}));
}

TEST_F(NetForwardersTest, JumpsPassArgumentsAndResultsThrough) {
  struct Case {
    u32 forwarder, target;
  };
  for (const Case& c : {Case{eb::net_state4_forward::address, eb::net_layer_state_is_4::address},
                        Case{eb::net_shutdown_forward::address, eb::net_layer_shutdown::address}}) {
    // Fresh zeros for each forwarder, so registers seen in the first pass cannot satisfy the
    // second.
    u32 seen[4] = {};
    fake_fn(c.target, [&, this] {
      seen[0] = reg(R_A0), seen[1] = reg(R_A1), seen[2] = reg(R_A2), seen[3] = reg(R_A3);
      reg(R_V0) = 1;
    });
    reg(R_A0) = 5, reg(R_A1) = 6, reg(R_A2) = 7, reg(R_A3) = 8;
    call(c.forwarder);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(calls(c.target), 1u);
    EXPECT_EQ(seen[0], 5u);
    EXPECT_EQ(seen[3], 8u);
  }
}

}  // namespace
