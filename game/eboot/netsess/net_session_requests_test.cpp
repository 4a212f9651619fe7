// The lobby's requests: each job starter's slot and routine, the busy notice, the join target
// stored only on a claim, the data sends with their notices and the zero-address refusal, the
// host reply and the immediate success.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CALLBACK = 0x08A20000;
constexpr u32 TARGET = 0x08B00000;
constexpr u32 DATA = 0x08B10000;

class SessionRequestsTest : public SessionMessageTest {
 protected:
  u32 busy_slot = 0xFF;
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The fixture's roster fakes, onto the one log.
    line_fn(game::eboot::netsess_slot_id_add::address, "roster add");
    line_fn(game::eboot::net_peer_clear::address, "roster remove");
    fake_line(eb::netsess_op_start::address, "start", 4, [this] {
      reg(R_V0) = reg(R_A0) == busy_slot ? 0xFFFFFFFF : 0;
    });
    fake_line(eb::netsess_report_result::address, "notice", 3);
    // The data sends run for real; their datagrams show what went out.
    queue_result = 0xFFFFFFF4;  // a failed send still reports 0
    psp_store_u16(DATA + 768, 2);
    put(DATA, {0x91, 0x92});
  }
  std::string start(u32 slot, u32 step) const {
    return "start " + std::to_string(slot) + " " + std::to_string(step) + " " + std::to_string(CALLBACK) + " 77";
  }
  static std::string notice(u32 code) { return "notice " + std::to_string(code) + " " + std::to_string(CALLBACK) + " 77"; }
};

TEST_F(SessionRequestsTest, JobStartersClaimTheirSlotOrReportBusy) {
  struct Case {
    u32 function, slot, step;
  };
  const Case CASES[] = {
      {eb::netsess_scan_begin::address, 1, eb::netjob_scan_step::address},
      {eb::netsess_leave_begin::address, 3, eb::netjob_leave_step::address},
      {eb::netsess_announce_begin::address, 4, eb::netjob_announce_step::address},
  };
  for (const Case& c : CASES) {
    for (const bool busy : {false, true}) {
      SCOPED_TRACE(c.slot * 10 + busy);
      call_log.clear();
      busy_slot = busy ? c.slot : 0xFF;
      reg(R_A0) = CALLBACK;
      reg(R_A1) = 77;
      run(c.function);
      EXPECT_EQ(reg(R_V0), 0u);
      std::vector<std::string> expected = {start(c.slot, c.step)};
      if (busy) expected.push_back(notice(0x8005));
      EXPECT_EQ(lines(), expected);
    }
  }
}

TEST_F(SessionRequestsTest, JoinStoresTheTargetOnlyOnAClaim) {
  for (u32 k = 0; k < 16; ++k) psp_store_u8(TARGET + k, 0x40 + k);
  for (const bool busy : {true, false}) {
    SCOPED_TRACE(busy);
    call_log.clear();
    fill(NET_JOIN_TARGET, 16, 0xEE);
    busy_slot = busy ? 2 : 0xFF;
    reg(R_A0) = TARGET;
    reg(R_A1) = CALLBACK;
    reg(R_A2) = 77;
    run(eb::netsess_join_begin::address);
    EXPECT_EQ(reg(R_V0), 0u);
    std::vector<std::string> expected = {start(2, eb::netjob_join_step::address)};
    if (busy) expected.push_back(notice(0x8005));
    EXPECT_EQ(lines(), expected);
    std::vector<u8> target = busy ? std::vector<u8>(12, 0xEE) : get(TARGET, 12);
    target.insert(target.end(), 4, 0xEE);
    EXPECT_EQ(get(NET_JOIN_TARGET, 16), target);
  }
}

TEST_F(SessionRequestsTest, SendToOneRefusesAZeroAddressAndElseReportsZero) {
  for (const u8 first : {0, 0xA1}) {
    SCOPED_TRACE(int(first));
    call_log.clear();
    sent.clear();
    put(TARGET, {first, 0, 0, 0, 0, 0});
    reg(R_A0) = TARGET;
    reg(R_A1) = DATA;
    reg(R_A2) = CALLBACK;
    reg(R_A3) = 77;
    run(eb::netsess_data_send_to::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(lines(), (std::vector<std::string>{notice(first == 0 ? 0x8000 : 0)}));
    ASSERT_EQ(sent.size(), first == 0 ? 0u : 1u);
    if (first != 0) {
      EXPECT_EQ(kind(sent[0]), 12u);
      EXPECT_EQ(target(sent[0]), (std::vector<u8>{0xA1, 0, 0, 0, 0, 0}));
    }
  }
}

TEST_F(SessionRequestsTest, SendToAllReturnsTheSendsResult) {
  reg(R_A0) = DATA;
  run(eb::netsess_data_send_all::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFF4u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 10u);
  EXPECT_EQ(target(sent[0]), DEFAULT_TARGET);
  EXPECT_TRUE(lines().empty());
}

TEST_F(SessionRequestsTest, HostReplyAndNotifyReportZero) {
  queue_result = 0xFFFFFFF4;
  reg(R_A0) = CALLBACK;
  reg(R_A1) = 77;
  run(eb::netsess_host_reply_begin::address);
  EXPECT_EQ(reg(R_V0), 0u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 7u);
  EXPECT_EQ(target(sent[0]), DEFAULT_TARGET);
  reg(R_A0) = CALLBACK;
  reg(R_A1) = 77;
  run(eb::netsess_notify_ok::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{notice(0), notice(0)}));
}

}  // namespace
