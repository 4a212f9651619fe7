// The join and leave replies and the leave request: the header word and payload each carries,
// the reply recorded in its slot only after a transmission, and v0.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// The sender under test runs for real while the transmission and the reply record store are faked;
// both write to one log, so a test can read whether and in what order they ran.
class ReplySendersTest : public SessionTest {
 protected:
  static constexpr u32 COPY = 0x08B00001, TO = 0x08B00100;
  u32 store_result = 0;
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    put_mac(TO, 3);
    psp_store_u8(NETMSG_KIND_CLASS + NETMSG_KIND_JOIN_REPLY, NET_CLASS_REPLY);
    psp_store_u8(NETMSG_KIND_CLASS + NETMSG_KIND_LEAVE_REPLY, NET_CLASS_REPLY);
    // Logs the slot, the first byte of the target id and whether the 20 bytes at a2 equal the
    // start of the last sent message; it reads sent.back(), so it must run after a send.
    fake_fn(eb::net_peer_record_store::address, [this] {
      log.push_back("store " + std::to_string(r(R_A0)) + " " + std::to_string(psp_load_u8(r(R_A1))) + " " +
                    (bytes_at(r(R_A2), 20) == std::vector<u8>(sent.back().wire.begin(), sent.back().wire.begin() + 20)
                         ? "sent header"
                         : "?"));
      r(R_V0) = store_result;
    });
  }
  void send(u32 function, u32 a2) {
    // With this fill a copy the sender never wrote would still hold 0xEE and fail the zero check
    // below.
    fill(COPY, 20, 0xEE);
    r(R_A0) = COPY;
    r(R_A1) = TO;
    r(R_A2) = a2;
    call(function);
  }
};

TEST_F(ReplySendersTest, RepliesCarryTheCodeAndAreRecordedInTheirSlot) {
  receive(1, 0x0A0B, 0, 3, {});  // the request being answered
  struct Case {
    u32 function, kind, slot;
  } const cases[] = {{eb::netsess_send_join_reply::address, 16, 0}, {eb::netsess_send_leave_reply::address, 18, 1}};
  for (const Case& c : cases) {
    // A successful send gives 0 as well, so only the 1 proves that v0 comes from the store.
    for (u32 stored : {0u, 1u}) {
      log.clear();
      store_result = stored;
      // The header word holds 16 bits, so 0x18031 goes out as 0x8031.
      send(c.function, 0x18031);
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.back().kind, c.kind);
      EXPECT_EQ(sent.back().word(), 0x8031u);
      EXPECT_TRUE(sent.back().payload().empty());
      EXPECT_EQ(sent.back().target(), mac6(3));
      EXPECT_EQ(be16(COPY + 6), 0x0A0Bu);  // the request's sequence number
      EXPECT_EQ(log, (std::vector<std::string>{"send " + std::to_string(c.kind),
                                               "store " + std::to_string(c.slot) + " 163 sent header"}));
      EXPECT_EQ(r(R_V0), stored);
    }
    log.clear();
    send_result = 0x80410001;
    send(c.function, 0);
    EXPECT_EQ(log, std::vector<std::string>{"send " + std::to_string(c.kind)});
    EXPECT_EQ(r(R_V0), 0x80410001u);
    EXPECT_TRUE(all_zero(COPY, 20));
    EXPECT_EQ(bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, 6), mac6(3));  // the target stays set
    // Without this reset the leave reply's pass would start with a failing send.
    send_result = 0;
  }
}

TEST_F(ReplySendersTest, TheLeaveRequestCarriesTheSerialHighByteFirst) {
  // 0x51234 is cut to its low 16 bits, 0x1234, and the single log entry shows that a request is
  // not recorded in a slot.
  send(eb::netsess_send_leave_request::address, 0x51234);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_LEAVE_REQUEST);
  EXPECT_EQ(sent[0].word(), 0u);
  EXPECT_EQ(sent[0].payload(), (std::vector<u8>{0x12, 0x34}));
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_TRUE(log == std::vector<std::string>{"send 17"});
}

}  // namespace
