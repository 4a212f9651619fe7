// The dismissal and the session-closed notice: builders, the dismissal taken only from the own
// host with the own id, and the closed notice dropping another host's session with event 13.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;

// The status record names 0xE1 as the host and 0x1234 as the session id, so each case picks a
// sender and an id that match or miss these two.
class DismissalTest : public SessionMessageTest {
 protected:
  // What the faked netsess_info_remove leaves in v0. On 0 netsess_on_closed returns before it
  // copies the sender or raises event 13.
  u32 removed = 1;
  void SetUp() override {
    SessionMessageTest::SetUp();
    put(NET_SESSION_STATUS, address(0xE1));
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x1234);
    fake_fn(eb::netsess_info_remove::address, [this] {
      seen.push_back("drop " + std::to_string(psp_load_u8(reg(R_A0))));
      reg(R_V0) = removed;
    });
    fake_fn(eb::netsess_message_done::address, [this] { seen.push_back("done " + std::to_string(reg(R_A0))); });
  }
};

TEST_F(DismissalTest, BuildersAndTheirFailures) {
  put(0x08B20000, address(0xA4));
  for (const u32 result : {0u, 0xFFFFFFF4u}) {
    sent.clear();
    queue_result = result;
    // The 0xEE fill differs from both expected outcomes, so the builder has to write all 20 bytes
    // itself: the start of the sent message on success, zeros on failure.
    fill(OUT, 20, 0xEE);
    reg(R_A0) = OUT;
    reg(R_A1) = 0x08B20000;
    reg(R_A2) = 0x1234;
    run(eb::netmsg_send_dismiss::address);
    EXPECT_EQ(reg(R_V0), result);
    EXPECT_EQ(get(OUT, 20), result == 0 ? std::vector<u8>(sent[0].begin(), sent[0].begin() + 20)
                                        : std::vector<u8>(20, 0));
    reg(R_A0) = OUT;
    run(eb::netmsg_send_closed::address);
    // A failing queue result still logs the message, so both rounds expect two entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(kind(sent[0]), 36u);
    EXPECT_EQ(target(sent[0]), address(0xA4));
    // The id goes out high byte first, so 0x1234 becomes 0x12, 0x34.
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0x12, 0x34}));
    EXPECT_EQ(kind(sent[1]), 37u);
    EXPECT_EQ(target(sent[1]), DEFAULT_TARGET);
    EXPECT_EQ(payload(sent[1]), std::vector<u8>{});
  }
}

TEST_F(DismissalTest, DismissalOnlyFromTheOwnHostWithTheOwnId) {
  struct Case {
    u8 sender;
    u32 id;
    bool dismissed;
  };
  // The refused rows each change one thing from the accepted row, the id or the sender, so neither
  // check can stand in for the other.
  const Case CASES[] = {{0xE1, 0x1234, true}, {0xE1, 0x1235, false}, {0xE9, 0x1234, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.sender) * 100000 + c.id);
    events.clear();
    // Set again for each case, because an accepted dismissal leaves the state at 4.
    psp_store_u32(NET_SESSION_STATE, 2);
    received(address(c.sender), {u8(c.id >> 8), u8(c.id)});
    run(eb::netsess_on_dismiss::address);
    EXPECT_EQ(psp_load_u32(NET_SESSION_STATE), c.dismissed ? 4u : 2u);
    EXPECT_EQ(events, c.dismissed ? std::vector<u32>{14} : std::vector<u32>{});
  }
}

TEST_F(DismissalTest, ClosedNoticeDropsAnotherHostsSession) {
  struct Case {
    u8 sender;
    u32 removed;
    std::vector<std::string> calls;
    bool slot;
  };
  const Case CASES[] = {
      {0xB1, 1, {"drop 177", "done 13"}, true},
      {0xB1, 0, {"drop 177"}, false},  // not in the session list
      {0xE1, 1, {}, false},            // the own host's notice
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.sender) * 10 + c.removed);
    seen.clear();
    removed = c.removed;
    // One byte more than the handler copies, so the ninth shows an overrun.
    fill(NET_CLOSED_SENDER, 9, 0xEE);
    received(address(c.sender), {});
    run(eb::netsess_on_closed::address);
    EXPECT_EQ(psp_load_u8(NET_CLOSED_SENDER + 8), 0xEEu);  // the slot's 8 bytes only
    EXPECT_EQ(seen, c.calls);
    // The copy takes the whole 8-byte sender slot, the six address bytes and the two after them
    // (0x5A, 0x5B). Without a drop the fill stays.
    const std::vector<u8> slot = c.slot ? std::vector<u8>{c.sender, 2, 3, 4, 5, 6, 0x5A, 0x5B} : std::vector<u8>(8, 0xEE);
    EXPECT_EQ(get(NET_CLOSED_SENDER, 8), slot);
  }
}

}  // namespace
