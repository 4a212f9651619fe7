// The count query's answer codes and payload, and the answer taken only from the own host.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

class FlagCountQueryTest : public SessionMessageTest {
 protected:
  bool missing = false;
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The fixture's roster fakes, onto the one log.
    line_fn(game::eboot::netsess_slot_id_add::address, "roster add");
    line_fn(game::eboot::net_peer_clear::address, "roster remove");
    // A nonzero v0 means the asker is not in the member table, which turns the answer's code into
    // 0x8021.
    fake_fn(eb::netsess_member_missing::address, [this] { reg(R_V0) = missing ? 1 : 0; });
    // The count behind the successful answer's one payload byte, {2}.
    fake_fn(eb::netsess_ready_count::address, [] { guest_regs.r[R_V0] = 2; });
    fake_line(eb::netsess_message_done::address, "done", 1);
    put(NET_SESSION_STATUS, address(0xE1));
  }
};

TEST_F(FlagCountQueryTest, QueryIsAnsweredWithCodeAndCount) {
  struct Case {
    u8 host;
    bool missing;
    u32 code;
    std::vector<u8> payload;
  };
  // The code travels in the flags word, and only code 0 is followed by the count. Both refusals
  // therefore go out with an empty payload.
  const Case CASES[] = {{1, false, 0, {2}}, {0, false, 0x8000, {}}, {1, true, 0x8021, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    sent.clear();
    psp_store_u8(NET_IS_HOST, c.host);
    psp_store_u32(NET_SESSION_STATE, 5);  // the state is not looked at
    missing = c.missing;
    received(address(0xA3), {});
    run(eb::netsess_on_flag_count_query::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 34u);
    EXPECT_EQ(target(sent[0]), address(0xA3));
    EXPECT_EQ(flags(sent[0]), c.code);
    EXPECT_EQ(payload(sent[0]), c.payload);
  }
}

TEST_F(FlagCountQueryTest, AnswerIsTakenFromTheOwnHostOnly) {
  struct Case {
    u8 sender;
    u32 length;
    u8 count;
    bool handled;
  };
  // The second row is a failure answer from the own host: it keeps the count at 9 but still
  // completes the request with event 3. The third has a valid length but comes from another
  // station, so it changes nothing and completes nothing.
  const Case CASES[] = {{0xE1, 1, 3, true}, {0xE1, 0, 9, true}, {0xA5, 1, 9, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.sender) * 10 + c.length);
    call_log.clear();
    psp_store_u8(NET_FLAGGED_MEMBER_COUNT, 9);
    received(address(c.sender), {3});
    // Set after the message is placed, so that the row's length is what the handler reads. With
    // length 0 the byte 3 is still in the buffer and must not be taken.
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_LENGTH, c.length);
    run(eb::netsess_on_flag_count_answer::address);
    EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), c.count);
    EXPECT_EQ(lines(), c.handled ? std::vector<std::string>{"done 3"} : std::vector<std::string>{});
  }
}

}  // namespace
