// The member-flag message and job: the kind-28 payload, the job's send and request record, its
// refusals (no request record, a failed send), the answer and time-out through the request's
// callback, and the own flag taken from the requested one only on success.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

// The job step is run with no argument, so this has to be the very slot the routine works on; the
// three addresses below it are scratch memory chosen by the test.
constexpr u32 JOB = 0x09A4410C;
constexpr u32 REQUEST = 0x08B40000;
constexpr u32 OUT = 0x08B00000;
constexpr u32 NOTICE = 0x08B01000;

// Runs the job's own steps against faked request-record routines. The fakes log their arguments in
// seen and finishes, so a test can tell a send, an opened request and a finished job apart. Each
// test starts with an active, otherwise zeroed job, a host address, session id 0x0A0B and a
// requested flag of 1.
class FlagJobTest : public SessionMessageTest {
 protected:
  // Returned by the faked count; 0 makes the job refuse before it sends.
  u32 free_records = 5;
  std::vector<std::string> finishes;
  void SetUp() override {
    SessionMessageTest::SetUp();
    fake_fn(eb::netsess_pending_free_count::address, [this] { reg(R_V0) = free_records; });
    fake_fn(eb::netsess_pending_open::address, [this] {
      // Logs the callback, the third argument and the byte at +2 of the record passed in a0.
      seen.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                     std::to_string(psp_load_u8(reg(R_A0) + 2)));
      reg(R_V0) = REQUEST;
    });
    // Like a real end of the job, the fake clears the active byte. Results are logged as their low
    // 16 bits, so a result of -1 reads 65535.
    fake_fn(eb::netsess_op_finish::address, [this] {
      EXPECT_EQ(reg(R_A0), JOB);
      psp_store_u8(JOB + NET_JOB_ACTIVE, 0);
      finishes.push_back(std::to_string(reg(R_A1) & 0xFFFF) + " " + std::to_string(reg(R_A2) & 0xFFFF));
    });
    // The slot is cleared first, since the fill would also wipe the active byte.
    fill(JOB, NET_JOB_SIZE, 0);
    psp_store_u8(JOB + NET_JOB_ACTIVE, 1);
    put(NET_SESSION_STATUS, address(0xE1));
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x0A0B);
    psp_store_u8(NET_FLAG_REQUESTED, 1);
    // The pattern reaches past the end of the packet copy, so a copy that runs too long overwrites
    // a checked 0xEE byte.
    fill(REQUEST, 840, 0xEE);
  }
  void pass() { run(eb::netjob_flag_step::address); }
  // Calls the request's callback directly with a hand-made notice in a0, in place of the request
  // pass that would deliver an answer or a time-out.
  void reply(u8 result, u32 code) {
    fill(NOTICE, 20, 0);
    psp_store_u32(NOTICE + NET_JOB_RESULT_WORD, 0);
    psp_store_u8(NOTICE + NET_JOB_RESULT_RESULT, result);
    psp_store_u16(NOTICE + NET_JOB_RESULT_CODE, code);
    reg(R_A0) = NOTICE;
    run(eb::netjob_flag_on_reply::address);
  }
};

TEST_F(FlagJobTest, MessageCarriesTheIdAndTheFlagsLowBits) {
  struct Case {
    u32 id, flag;
    std::vector<u8> payload;
  };
  // The second case has bits above the sent width: id 0x1ABCD goes out as AB CD, high byte first,
  // and flag 0x101 as 01.
  const Case CASES[] = {{0x0A0B, 1, {0x0A, 0x0B, 0x01}}, {0x1ABCD, 0x101, {0xAB, 0xCD, 0x01}}};
  for (const Case& c : CASES) {
    sent.clear();
    put(0x08B20000, address(0xE1));
    reg(R_A0) = OUT;
    reg(R_A1) = 0x08B20000;
    reg(R_A2) = c.id;
    reg(R_A3) = c.flag;
    run(eb::netmsg_send_flag::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 28u);
    EXPECT_EQ(target(sent[0]), address(0xE1));
    EXPECT_EQ(length(sent[0]), 3u);
    EXPECT_EQ(payload(sent[0]), c.payload);
    EXPECT_EQ(get(OUT + 6, 2), std::vector<u8>(sent[0].begin() + 6, sent[0].begin() + 8));  // the sequence
  }
}

TEST_F(FlagJobTest, FirstPassSendsAndKeepsTheMessageForTheResend) {
  pass();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 28u);
  EXPECT_EQ(target(sent[0]), address(0xE1));
  // The id comes from the serial in the status record and the flag from the requested one, both
  // set in SetUp.
  EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0x0A, 0x0B, 1}));
  // The last number is 0x10 plus kind 28, so 44.
  EXPECT_EQ(seen, (std::vector<std::string>{"request " + std::to_string(eb::netjob_flag_on_reply::address) +
                                            " 0 " + std::to_string(0x10 + 28)}));
  EXPECT_EQ(psp_load_u8(REQUEST + 1), 1u);  // one resend
  // The packet is kept at +36 of the request record, byte for byte as it stands in the link
  // state's packet buffer.
  EXPECT_EQ(get(REQUEST + 36, NET_PACKET_BUFFER_SIZE), get(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, NET_PACKET_BUFFER_SIZE));
  EXPECT_EQ(psp_load_u8(REQUEST + 36 + NET_PACKET_BUFFER_SIZE), 0xEEu);  // 828 bytes: not one more
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 1u);
  // The step is now 1 and no reply byte has been stored, so this pass only waits.
  pass();  // waiting: nothing happens
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(finishes.empty());
}

TEST_F(FlagJobTest, AnswersEndTheJobAndSetTheOwnFlagOnlyOnSuccess) {
  struct Case {
    u8 requested, result;
    u32 code, own_flag;
    std::string finish;
  };
  // The codes are logged in decimal: 0x8021 is 32801 and 0x8001 is 32769. Result byte 0xFF reaches
  // the finish call sign-extended, hence 65535.
  const Case CASES[] = {
      {1, 0, 0, 1, "0 0"},
      {0, 0, 0, 0, "0 0"},
      {1, 0xFF, 0x8021, 7, "65535 32801"},
      {1, 0xFF, 0x8001, 7, "65535 32769"},  // the request pass's time-out
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.finish);
    finishes.clear();
    psp_store_u8(NET_FLAG_REQUESTED, c.requested);
    // Neither flag value is 7, so a write of 0 shows as clearly as a write of 1, and a failure
    // must leave the 7.
    psp_store_u32(NET_OWN_FLAG, 7);
    // The callback finishes the job itself, without another pass. The faked finish has cleared the
    // active byte after the first case, yet the later cases still finish, so the callback does not
    // depend on it.
    reply(c.result, c.code);
    EXPECT_EQ(finishes, (std::vector<std::string>{c.finish}));
    EXPECT_EQ(psp_load_u32(NET_OWN_FLAG), c.own_flag);
    EXPECT_EQ(psp_load_u8(JOB + NET_JOB_SUBSTEP), c.result == 0 ? 1u : 2u);
  }
}

// A refusal takes two passes: the first only moves the job to phase 2 with step 0, and the second
// reports it. The count is checked before the send, so no message leaves; 0x8002 is 32770.
TEST_F(FlagJobTest, NoFreeRequestRecordFailsWith8002) {
  free_records = 0;
  pass();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_PHASE), 2u);
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 0u);
  pass();
  EXPECT_EQ(finishes, (std::vector<std::string>{"65535 32770"}));
}

// The send comes before the request is opened, so a negative queue result ends the job with no
// record taken. The error is stored on the first pass and reported on the second, 0x8003 as 32771.
TEST_F(FlagJobTest, FailedSendFailsWith8003AndTakesNoRequest) {
  queue_result = 0xFFFFFFF4;
  pass();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u16(JOB + NET_JOB_ERROR), 0x8003u);
  pass();
  EXPECT_EQ(finishes, (std::vector<std::string>{"65535 32771"}));
  EXPECT_EQ(psp_load_u32(NET_OWN_FLAG), 0u);
}

// Only 1 and 2, the values the callback stores for success and failure, become the phase and reset
// the step; 0 and 3 keep the job waiting.
TEST_F(FlagJobTest, WaitTakesTheReplyByte) {
  for (const u8 reply_byte : {0, 1, 2, 3}) {
    SCOPED_TRACE(int(reply_byte));
    // A taken reply changes both step and phase, so each round sets them again.
    psp_store_u8(JOB + NET_JOB_STEP, 1);
    psp_store_u8(JOB + NET_JOB_PHASE, 0);
    psp_store_u8(JOB + NET_JOB_SUBSTEP, reply_byte);
    reg(R_A0) = JOB;
    run(eb::netjob_flag_wait::address);
    const bool taken = reply_byte == 1 || reply_byte == 2;
    EXPECT_EQ(psp_load_u8(JOB + NET_JOB_PHASE), taken ? reply_byte : 0u);
    EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), taken ? 0u : 1u);
  }
}

TEST_F(FlagJobTest, InactiveSlotDoesNothing) {
  psp_store_u8(JOB + NET_JOB_ACTIVE, 0);
  pass();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 0u);
}

// Enters the routine at two inner addresses, where the frame is already open and s1 holds the job.
// The stored error is a halfword, so 0x18002 in v1 becomes 0x8002.
TEST_F(FlagJobTest, FailEntriesStoreTheCodeFromV1) {
  for (const u32 entry : {0x088b1b8cu, 0x088b1ba0u}) {
    // Clears the last round's error and phase, so each entry has to write them itself.
    fill(JOB, 40, 0);
    psp_store_u8(JOB + NET_JOB_STEP, 1);
    enter_at(entry, 32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}, [] {
      guest_regs.r[R_S1] = JOB;
      guest_regs.r[R_V1] = 0x18002;
    });
    EXPECT_EQ(psp_load_u16(JOB + NET_JOB_ERROR), 0x8002u);
    EXPECT_EQ(psp_load_u8(JOB + NET_JOB_PHASE), 2u);
    EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 0u);
  }
}

// Entered on its own (the run routine restores s0 itself), the first step hands back the
// caller's s0 and s1 on each of its exits.
TEST_F(FlagJobTest, FirstStepKeepsTheCallersRegisters) {
  // No records takes the refusal exit; five records takes the exit after the send and the opened
  // request.
  for (const u32 records : {0u, 5u}) {
    SCOPED_TRACE(records);
    free_records = records;
    psp_store_u8(JOB + NET_JOB_STEP, 0);
    reg(R_A0) = JOB;
    run(eb::netjob_flag_begin::address);
  }
}

}  // namespace
