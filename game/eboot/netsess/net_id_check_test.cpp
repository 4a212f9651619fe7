// The session-id check: the builders' payloads and targets, the member's answer or departure by
// state, host, id and own flag, and the host's confirmation of a reply.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;

class IdCheckTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The status record starts with the host's address and holds the session id; the member
    // compares the sender and the received id with these.
    put(NET_SESSION_STATUS, address(0xE1));
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x1234);
    // The list routine is replaced by a log entry with the first address byte, so the tests see
    // the call and its argument but not the outgoing list itself.
    fake_fn(eb::netsess_list_confirm::address,
            [this] { seen.push_back("confirm " + std::to_string(psp_load_u8(reg(R_A0)))); });
  }
};

TEST_F(IdCheckTest, BuildersSendTheValueAndNothing) {
  put(0x08B20000, address(0xA4));
  reg(R_A0) = OUT;
  reg(R_A1) = 0x08B20000;
  // The value is wider than 16 bits on purpose: 0x1ABCD loses its top digit and goes out as 0xAB,
  // 0xCD, high byte first.
  reg(R_A2) = 0x1ABCD;
  run(eb::netmsg_send_id_check::address);
  reg(R_A0) = OUT;
  reg(R_A1) = 0x08B20000;
  run(eb::netmsg_send_id_check_reply::address);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(kind(sent[0]), 30u);
  EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0xAB, 0xCD}));
  EXPECT_EQ(kind(sent[1]), 31u);
  EXPECT_EQ(payload(sent[1]), std::vector<u8>{});
  for (const auto& d : sent) {
    EXPECT_EQ(target(d), address(0xA4));
  }
}

TEST_F(IdCheckTest, MemberAnswersOrLeaves) {
  struct Case {
    u32 state;
    u8 sender;
    u32 id, own_flag;
    bool answered;
    u32 state_after;
    std::vector<u32> events;
  };
  // The state is tested before the host, the id and the own flag. In state 2 one mismatch is
  // enough to leave, while the rows with state 5, 4 or 0 change nothing, even with a wrong sender.
  const Case CASES[] = {
      {2, 0xE1, 0x1234, 1, true, 2, {1}},
      {2, 0xE1, 0x1234, 0, false, 4, {14}},   // its flag not acknowledged
      {2, 0xE9, 0x1234, 1, false, 4, {14}},   // not the recorded host
      {2, 0xE1, 0x1235, 1, false, 4, {14}},   // another session
      {5, 0xE1, 0x1234, 1, false, 5, {}},
      {4, 0xE9, 0x1234, 0, false, 4, {}},
      {0, 0xE1, 0x1234, 1, false, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state * 1000 + c.sender);
    sent.clear();
    events.clear();
    psp_store_u32(NET_SESSION_STATE, c.state);
    psp_store_u32(NET_OWN_FLAG, c.own_flag);
    // The id is laid out high byte first, as the kind 30 builder writes it: 0x1234 becomes 0x12,
    // 0x34.
    received(address(c.sender), {u8(c.id >> 8), u8(c.id)});
    run(eb::netsess_on_id_check::address);
    EXPECT_EQ(sent.size(), c.answered ? 1u : 0u);
    if (c.answered) {
      EXPECT_EQ(kind(sent[0]), 31u);
      EXPECT_EQ(target(sent[0]), address(0xE1));
    }
    EXPECT_EQ(psp_load_u32(NET_SESSION_STATE), c.state_after);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(IdCheckTest, HostConfirmsEveryReply) {
  // State 0 would make the kind 30 handler do nothing, but the reply's handler does not read the
  // state.
  psp_store_u32(NET_SESSION_STATE, 0);
  received(address(0xA6), {});
  run(eb::netsess_on_id_check_reply::address);
  // 166 is 0xA6, the first byte of the sender's address.
  EXPECT_EQ(seen, (std::vector<std::string>{"confirm 166"}));
}

}  // namespace
