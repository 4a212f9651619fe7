// The join and leave jobs run by their handlers: the request step's refusals (no pending record,
// not sent), the state while waiting, the pending request opened with the message kept, the
// reply callback ending the job at once, and the leave job's differences.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// Runs both jobs through their handlers with the network routines faked, so a test moves a job on
// by running its handler again or by calling the reply callback. The fakes share one log that
// shows which calls were made and in what order. Job progress is read straight from the job
// record: active at +32, phase at +33, step at +34, outcome at +35 and error code at +38. A job
// must be claimed before a run, and claimed again once the faked finish has cleared its active
// byte.
class JobsTest : public SessionTest {
 protected:
  // Set free_records to 0 to refuse the request before it is built, or sent_ok to 0 to have it
  // built but reported as not sent.
  u32 free_records = 5, sent_ok = 1;
  // The pending record handed out by the faked open; the job writes the resend count and the kept
  // message through this pointer.
  static constexpr u32 RECORD = 0x08B10000;

  void SetUp() override {
    SessionTest::SetUp();
    fake_fn(eb::netmsg_tx_buffer::address, [] { r(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET; });
    fake_fn(eb::netsess_pending_free_count::address, [this] { r(R_V0) = free_records; });
    // The join request's a2 is the join parameters' copy (its first byte logged), the leave's
    // the serial.
    auto builder = [this](const char* name) {
      // Both request fakes come from here; the first letter of the name decides whether a2 is read
      // as a pointer or as a number.
      return [this, name] {
        const bool join = name[0] == 'j';
        log.push_back(std::string(name) + " " + std::to_string(psp_load_u8(r(R_A1))) + " " +
                      std::to_string(join ? psp_load_u8(r(R_A2)) : r(R_A2) & 0xFFFF) + " " +
                      std::to_string(r(R_A3) & 0xFFFF));
        // The job judges the send by the third byte of this header copy alone. Zeroing it first
        // makes an unsent request read 0 there, which gives 0x8003.
        fill(r(R_A0), 20, 0);
        if (sent_ok) psp_store_u8(r(R_A0) + 2, 0x42);
      };
    };
    fake_fn(eb::netsess_send_join_request::address, builder("join request"));
    fake_fn(eb::netsess_send_leave_request::address, builder("leave request"));
    fake_fn(eb::netsess_pending_open::address, [this] {
      log.push_back("pending " + std::to_string(psp_load_u8(r(R_A0) + 2)) + " " + std::to_string(r(R_A1)) + " " +
                    std::to_string(r(R_A2)));
      r(R_V0) = RECORD;
    });
    log_fn(eb::netsess_state_set::address, "state");
    fake_fn(eb::netsess_keepalive_add::address, [this] { log.push_back("watch " + std::to_string(r(R_A0))); });
    fake_fn(eb::netsess_op_finish::address, [this] {
      // The result is cut to its low byte, so the 0xFFFF passed on a failure is logged as 255.
      log.push_back("end " + std::to_string(r(R_A1) & 0xFF) + " " + std::to_string(r(R_A2) & 0xFFFF));
      psp_store_u8(r(R_A0) + 32, 0);
    });
    // The session this station joins or leaves: owner 3, serial 0x0102, join key 'Q'.
    put_mac(NET_SESSION_STATUS, 3);
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x0102);
    psp_store_u8(NETWORK_JOIN_PARAMS, 'Q');
    // Each byte holds the low byte of its own offset, so a shifted or partial copy into the
    // pending record shows up.
    for (u32 k = 0; k < NET_PACKET_BUFFER_SIZE; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET + k, k);
  }

  void claim(u32 number) {
    // Forty bytes reach through the error code at +38, so phase, step, outcome and error all start
    // at 0.
    fill(net_job(number), 40, 0);
    psp_store_u8(net_job(number) + 32, 1);
  }
  void run(u32 handler) { call(handler); }
};

TEST_F(JobsTest, AJoinWithoutAFreeRecordSendsNothingAndFailsWith8002) {
  claim(8);
  free_records = 0;
  psp_store_u32(NET_SESSION_STATE, 7);
  run(eb::netsess_join_job::address);
  // The refusal comes before the state is changed, so the first run only records phase 2 and the
  // code. The failure itself is carried out by the next run.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(net_job(8) + 33), 2u);
  EXPECT_EQ(psp_load_u16(net_job(8) + 38), 0x8002u);
  run(eb::netsess_join_job::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 0", "end 255 32770"}));
  EXPECT_TRUE(all_zero(NET_SESSION_STATUS, 100));
}

TEST_F(JobsTest, AnUnsentRequestFailsWith8003OnTheNextRun) {
  for (u32 number : {8u, 9u}) {
    log.clear();
    // The join's failure in the first round wipes the status record, so the owner is written again
    // for the leave.
    put_mac(NET_SESSION_STATUS, 3);
    claim(number);
    sent_ok = 0;
    psp_store_u8(NET_IS_HOST, 1);
    psp_store_u32(NET_SESSION_STATE, 2);
    const u32 handler = number == 8 ? u32{eb::netsess_join_job::address} : u32{eb::netsess_leave_job::address};
    run(handler);
    EXPECT_EQ(log.size(), 1u);
    // The hosting flag is cleared only after the request counts as sent, so a failed send leaves
    // it at 1.
    EXPECT_EQ(psp_load_u8(NET_IS_HOST), 1u);
    EXPECT_EQ(psp_load_u16(net_job(number) + 38), 0x8003u);
    run(handler);
    EXPECT_EQ(log.back(), "end 255 32771");
    // A failed join falls back to idle (0), while a failed leave stays in the session (2).
    EXPECT_EQ(log[1], number == 8 ? "state 0" : "state 2");
  }
}

TEST_F(JobsTest, AJoinWaitsInStateOneAndTheReplyEndsItAtOnce) {
  claim(8);
  // These three start nonzero so that the clearing is visible: the hosting flag goes when the
  // request is sent, the other two only when the join succeeds.
  psp_store_u8(NET_IS_HOST, 1);
  psp_store_u8(NET_LIST_RECEIVED, 1);
  psp_store_u32(NET_OWN_FLAG, 9);
  run(eb::netsess_join_job::address);
  // 163 is 0xA3, the first byte of owner 3; 81 is 'Q', and 258 is the serial 0x0102.
  EXPECT_EQ(log, (std::vector<std::string>{"join request 163 81 258", "state 1",
                                           "pending 66 " + std::to_string(eb::netsess_join_reply::address) + " 0"}));
  EXPECT_EQ(psp_load_u8(NET_IS_HOST), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 1), 1u);
  EXPECT_EQ(bytes_at(RECORD + 36, 792), bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, 792));
  EXPECT_EQ(psp_load_u8(net_job(8) + 34), 1u);
  run(eb::netsess_join_job::address);  // waiting: nothing
  EXPECT_EQ(log.size(), 3u);
  // The answer arrives: the job ends inside the callback.
  log.clear();
  const u32 result = 0x08B00000;
  // A zero byte at +12 of the result means success.
  fill(result, 20, 0);
  r(R_A0) = result;
  call(eb::netsess_join_reply::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 2", "watch " + std::to_string(NET_LOBBY_STATE), "end 0 0"}));
  // The callback stores the outcome and then calls the success routine directly, without another
  // run of the handler.
  EXPECT_EQ(psp_load_u8(net_job(8) + 35), 1u);
  EXPECT_EQ(psp_load_u32(NET_OWN_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(NET_LIST_RECEIVED), 0u);
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS), 0xA3u);
  // A failed answer: outcome 2, the answer's code, the failure at once.
  log.clear();
  // The finish cleared the active byte and the outcome is still 1, so the job is claimed afresh
  // before the failed answer.
  claim(8);
  psp_store_u8(result + 12, 0xFF);
  // The code at +16 is copied to the job's error and reported by the finish: 0x8011 is 32785.
  psp_store_u16(result + 16, 0x8011);
  r(R_A0) = result;
  call(eb::netsess_join_reply::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 0", "end 255 32785"}));
  EXPECT_EQ(psp_load_u8(net_job(8) + 35), 2u);
  EXPECT_TRUE(all_zero(NET_SESSION_STATUS, 100));
}

TEST_F(JobsTest, TheLeaveRequestNamesTheOwnersSerialAndWaitsInStateThree) {
  claim(9);
  run(eb::netsess_leave_job::address);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 21), "leave request 163 258");  // a3 is not an argument here
  EXPECT_EQ(log[1], "state 3");
  EXPECT_EQ(log[2], "pending 66 " + std::to_string(eb::netsess_leave_reply::address) + " 0");
  EXPECT_EQ(psp_load_u8(net_job(9) + NET_JOB_STEP), 1u);  // on to the wait step
  log.clear();
  const u32 result = 0x08B00000;
  fill(result, 20, 0);
  r(R_A0) = result;
  call(eb::netsess_leave_reply::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 0", "end 0 0"}));
  EXPECT_TRUE(all_zero(NET_SESSION_STATUS, 100));
  log.clear();
  claim(9);
  // The successful leave cleared the status record; it is refilled to show that a failed leave
  // keeps it.
  put_mac(NET_SESSION_STATUS, 3);
  psp_store_u8(result + 12, 0xFF);
  psp_store_u16(result + 16, 0x8001);
  r(R_A0) = result;
  call(eb::netsess_leave_reply::address);
  EXPECT_EQ(log, (std::vector<std::string>{"state 2", "end 255 32769"}));
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS), 0xA3u);
}

TEST_F(JobsTest, TheWaitStepAndOddPhasesOrSteps) {
  struct Case {
    u32 phase, step, outcome, phase_after, step_after;
  } const cases[] = {{0, 1, 1, 1, 0}, {0, 1, 2, 2, 0}, {0, 1, 0, 0, 1}, {0, 1, 3, 0, 1}, {0, 2, 1, 0, 2}, {3, 0, 1, 3, 0}};
  for (u32 number : {8u, 9u}) {
    for (const Case& c : cases) {
      log.clear();
      claim(number);
      psp_store_u8(net_job(number) + 33, c.phase);
      psp_store_u8(net_job(number) + 34, c.step);
      psp_store_u8(net_job(number) + 35, c.outcome);
      run(number == 8 ? u32{eb::netsess_join_job::address} : u32{eb::netsess_leave_job::address});
      // Even when the outcome sets phase 1 or 2, the ending is left to the next run, so nothing is
      // logged here.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(psp_load_u8(net_job(number) + 33), c.phase_after);
      EXPECT_EQ(psp_load_u8(net_job(number) + 34), c.step_after);
      EXPECT_EQ(psp_load_u8(net_job(number) + 32), 1u);
    }
  }
  // Phase 1 would finish an active job as a success, so the empty log shows that the active byte
  // is checked first.
  psp_store_u8(net_job(8) + 32, 0);  // inactive: nothing at all
  psp_store_u8(net_job(8) + 33, 1);
  run(eb::netsess_join_job::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
