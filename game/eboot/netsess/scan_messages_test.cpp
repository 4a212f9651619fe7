// The scan query and answer: what each sends and to whom, the header copy after a failed send,
// the answer's handler ignoring marked answers, and the scan job's timer step and two ends.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// Checks the scan's messages by their wire bytes, captured by the faked codec, and the handlers by
// messages placed as received. The sender tests read target, flag word, payload and returned
// header copy; the handler tests follow a query to its answer and an answer into the info table.
// The last test runs the job's timer step and its two ends directly on the job's memory.
class ScanMessagesTest : public SessionTest {
 protected:
  // Odd on purpose, so the header copy has to be written without relying on alignment.
  static constexpr u32 COPY = 0x08B00001;
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    put_mac(NETSESS_DEFAULT_TARGET, 7);
    // The status record's writer appends a marker byte of the record's first byte.
    fake_fn(eb::netsess_status_write::address, [this] {
      // Logging the writer's argument shows which record was written, while the appended byte
      // shows that its output reached the packet.
      log.push_back("status write " + std::to_string(r(R_A0)));
      append(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, psp_load_u8(r(R_A0)), 1);
    });
  }
};

TEST_F(ScanMessagesTest, QueryGoesToTheDefaultTargetAndHandsBackItsHeader) {
  fill(COPY, 20, 0xEE);
  r(R_A0) = COPY;
  call(eb::netsess_send_scan_query::address);
  EXPECT_EQ(r(R_V0), 0u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_SCAN_QUERY);
  EXPECT_EQ(sent[0].target(), mac6(7));
  EXPECT_EQ(sent[0].word(), 0u);
  EXPECT_TRUE(sent[0].payload().empty());
  EXPECT_EQ(bytes_at(COPY, 20), std::vector<u8>(sent[0].wire.begin(), sent[0].wire.begin() + 20));
  // The copy still holds the first query's header here, so reading zeros afterwards proves that a
  // failed send clears it. netsess_pending_open refuses such a copy because its code byte is 0.
  send_result = 0x80410707;
  r(R_A0) = COPY;
  call(eb::netsess_send_scan_query::address);
  EXPECT_EQ(r(R_V0), 0x80410707u);
  EXPECT_TRUE(all_zero(COPY, 20));
}

TEST_F(ScanMessagesTest, AnswerCarriesTheOwnStatusOnlyWhenHosting) {
  const u32 to = 0x08B00100;
  put_mac(to, 3);
  put_mac(NET_SESSION_STATUS, 9);
  r(R_A0) = COPY;
  r(R_A1) = to;
  call(eb::netsess_send_scan_answer::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_SCAN_ANSWER);
  EXPECT_EQ(sent[0].target(), mac6(3));
  // Without hosting, the flag 0x8000 stands in for the record, and the payload stays empty.
  EXPECT_EQ(sent[0].word(), 0x8000u);
  EXPECT_TRUE(sent[0].payload().empty());
  psp_store_u8(NET_IS_HOST, 1);
  // The arguments are loaded again because the sender overwrites a0 and a1.
  r(R_A0) = COPY;
  r(R_A1) = to;
  call(eb::netsess_send_scan_answer::address);
  EXPECT_EQ(sent[1].word(), 0u);
  EXPECT_EQ(sent[1].payload(), std::vector<u8>{0xA9});
  // The status write appears once, between the two sends: the first answer never reaches the
  // writer, and the second writes its record before sending.
  EXPECT_EQ(log, (std::vector<std::string>{"send 14", "status write " + std::to_string(NET_SESSION_STATUS), "send 14"}));
}

TEST_F(ScanMessagesTest, AQueryIsAnsweredToItsSender) {
  receive(1, 5, 0, 4, {});
  call(eb::netsess_on_scan_query::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_SCAN_ANSWER);
  EXPECT_EQ(sent[0].target(), mac6(4));
}

TEST_F(ScanMessagesTest, AnUnmarkedAnswerEntersTheInfoTable) {
  u32 record = 0;
  fake_fn(eb::netsess_status_read::address, [this, &record] {
    record = r(R_A0);
    // The first number is the read position relative to the end of the received header, so 0 means
    // the payload's first byte. The second part tells whether all 100 bytes of the record were
    // zero before reading.
    log.push_back("read " + std::to_string(r(R_A1) - (NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE)) + " " + (all_zero(r(R_A0), 100) ? "clear" : "dirty"));
    psp_store_u8(r(R_A0), 0x5A);
  });
  fake_fn(eb::netsess_info_add::address, [this, &record] {
    log.push_back(std::string("add ") + (r(R_A0) == record && psp_load_u8(r(R_A0)) == 0x5A ? "the record" : "?"));
  });
  // The mark 0x8000 must stop the handler before both the read and the add, although a payload is
  // present.
  receive(2, 5, 0x8000, 4, {1, 2, 3});
  call(eb::netsess_on_scan_answer::address);
  EXPECT_TRUE(log.empty());
  receive(2, 5, 0, 4, {1, 2, 3});
  // The record lives in the handler's stack frame; dirtying the stack first means "clear" can only
  // come from the handler's own memset.
  fill(GuestTest::STACK_TOP - 0x200, 0x200, 0xEE);
  call(eb::netsess_on_scan_answer::address);
  EXPECT_EQ(log, (std::vector<std::string>{"read 0 clear", "add the record"}));
}

TEST_F(ScanMessagesTest, TimerStepAndTheJobsEnds) {
  const u32 job = net_job(NET_JOB_SCAN);
  // Loaded with 1, the timer reaches 0 on the first call and changes nothing else; the second call
  // takes it to -1 and moves the phase.
  psp_store_u32(job + 12, 1);
  psp_store_u8(job + 33, 0);
  psp_store_u8(job + 34, 2);
  psp_store_u8(job + 35, 7);
  r(R_A0) = job;
  call(eb::netsess_job_timer_step::address);
  EXPECT_EQ(psp_load_u32(job + 12), 0u);
  EXPECT_EQ(psp_load_u8(job + 34), 2u);
  call(eb::netsess_job_timer_step::address);
  EXPECT_EQ(psp_load_u32(job + 12), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(job + 33), 1u);
  EXPECT_EQ(psp_load_u8(job + 34), 0u);
  EXPECT_EQ(psp_load_u8(job + 35), 0u);
  fake_fn(eb::netsess_op_finish::address, [this] {
    log.push_back(std::to_string(r(R_A0)) + " " + std::to_string(r(R_A1)) + " " + std::to_string(r(R_A2)));
  });
  r(R_A0) = job;
  // Stray values in a1 and a2 show that each end sets its own result and code before passing the
  // job on in a0.
  r(R_A1) = 0x1234;
  r(R_A2) = 0x5678;
  call(eb::netsess_scan_job_succeed::address);
  r(R_A0) = job;
  call(eb::netsess_scan_job_fail::address);
  EXPECT_EQ(log, (std::vector<std::string>{std::to_string(job) + " 0 0", std::to_string(job) + " 65535 32771"}));
}

}  // namespace
