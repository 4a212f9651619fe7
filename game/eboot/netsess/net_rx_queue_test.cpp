// The receive queue: datagrams filtered by sender, header address and port, several messages of
// one datagram handed out in turn, incomplete messages that stick until a reset, and errors and
// empty receives passed through the status word.
#include "game/eboot/netsess/session_core_test_fixture.h"

#include <deque>

namespace {

namespace eb = game::eboot;

constexpr u32 STATUS = 0x08B00000;
constexpr u32 PORT = 10000;
const std::vector<u8> OWN = {0x0A, 1, 1, 1, 1, 1};
const std::vector<u8> GROUP = {0x0B, 2, 2, 2, 2, 2};
const std::vector<u8> PEER = {0x0C, 3, 3, 3, 3, 3};

// One scripted answer of the faked receive. A nonzero result takes precedence, and then source,
// port and bytes are ignored.
struct Datagram {
  std::vector<u8> source;
  u32 port;
  std::vector<u8> bytes;
  s32 result = 0;  // when not 0: the receive's answer instead of the datagram
};

// A message: header with payload length n and header address `to`, then n payload bytes `fill`.
std::vector<u8> message(u32 n, const std::vector<u8>& to, u8 fill) {
  std::vector<u8> m(20, 0);
  // The payload length is stored high byte first, as the queue code reads it at offsets 4 and 5.
  // For n = 0x100 the bytes are 1 and 0, and the whole message is 0x114 bytes long.
  m[4] = n >> 8;
  m[5] = n & 0xFF;
  // The queue compares these 6 bytes, at offset 10, with the group address and then with the
  // console's own.
  for (u32 k = 0; k < 6; ++k) m[10 + k] = to[k];
  for (u32 k = 0; k < n; ++k) m.push_back(fill);
  return m;
}

std::vector<u8> join(std::vector<u8> a, const std::vector<u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RxQueueTest : public SessionCoreTest {
 protected:
  // Answers are consumed from the front, one per receive. The receives counter tells whether a
  // call was served from the queue or went back to the socket.
  std::deque<Datagram> pending;
  u32 receives = 0;

  void SetUp() override {
    SessionCoreTest::SetUp();
    // Both addresses must be in memory before the first call: the filter reads the own address in
    // place, and each full call copies the group address into its frame.
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, OWN);
    put(NETSESS_GROUP_ADDRESS, GROUP);
    fake_fn(eb::net_dgram_recv::address, [this] {
      ++receives;
      // The socket number given by next() must reach the receive unchanged on every round of the
      // loop, including rounds after a rejected datagram.
      EXPECT_EQ(reg(R_A0), 7u);
      EXPECT_EQ(reg(R_A3), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
      EXPECT_EQ(reg(R_T0), 32512u);
      // Answering 0 when the script runs out also ends the fetch loop, which otherwise keeps
      // receiving for as long as datagrams are rejected.
      if (pending.empty()) {
        reg(R_V0) = 0;
        return;
      }
      Datagram d = pending.front();
      pending.pop_front();
      // An error answer leaves the source, port and queue buffers unwritten, so the code under
      // test must take everything from the return value.
      if (d.result != 0) {
        reg(R_V0) = u32(d.result);
        return;
      }
      put(reg(R_A1), d.source);
      psp_store_u16(reg(R_A2), d.port);
      put(reg(R_A3), d.bytes);
      reg(R_V0) = d.bytes.size();
    });
  }
  u32 next() {
    // The status word starts with a value that no test expects, so a path that forgets to write it
    // cannot pass with the status of the previous call.
    psp_store_u32(STATUS, 0x12345678);
    reg(R_A0) = 7;
    reg(R_A1) = PORT;
    reg(R_A2) = STATUS;
    run(eb::netsess_rx_next::address);
    return reg(R_V0);
  }
  static u32 status() { return psp_load_u32(STATUS); }
};

TEST_F(RxQueueTest, DatagramOfTwoMessagesIsHandedOutInTurn) {
  // The messages are 20 + 3 and 20 + 2 bytes, so the fill count is 45 after the receive. The
  // second call drops the first 23 and moves the remaining 22 to the head of the queue.
  pending.push_back({PEER, PORT, join(message(3, OWN, 0x31), message(2, GROUP, 0x32))});
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, 6), PEER);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE), 0x31u);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 45u);
  // Clearing the slot makes a second write visible: only a fresh receive stores the sender, so it
  // must still be zero after the next call.
  fill(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, 6, 0);  // the second message keeps the slot as it is
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(receives, 1u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE, 22), message(2, GROUP, 0x32));
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 22u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, 6), std::vector<u8>(6, 0));
  // The last message is dropped when the next call begins, not when it is handed out. The count
  // goes from 22 to 0, and the same call falls through to the receive.
  EXPECT_EQ(next(), 0u);  // drops it, then receives: nothing pending
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(receives, 2u);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 0u);
}

TEST_F(RxQueueTest, ForeignOwnAndWrongPortDatagramsAreSkipped) {
  // Each of the first three datagrams fails a different check, and a single call must pass over
  // all of them.
  pending.push_back({PEER, PORT, message(1, PEER, 0x41)});    // to another console
  pending.push_back({OWN, PORT, message(1, GROUP, 0x42)});    // our own
  pending.push_back({PEER, PORT + 1, message(1, OWN, 0x43)}); // another port
  pending.push_back({PEER, PORT, message(1, OWN, 0x44)});
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(receives, 4u);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE), 0x44u);
  // Only the accepted datagram, 20 + 1 bytes, is counted. Rejected ones landed in the same buffer
  // but were overwritten by the next receive without touching the fill count.
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 21u);
}

TEST_F(RxQueueTest, DatagramToTheGroupAddressIsKept) {
  pending.push_back({PEER, PORT, message(1, GROUP, 0x45)});
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(receives, 1u);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE), 0x45u);
}

TEST_F(RxQueueTest, ReceiveErrorAndNothingPendingGoToTheStatus) {
  // The slot is preset so that the test can see that neither an error nor an empty receive changes
  // the sender.
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, {9, 9, 9, 9, 9, 9});
  pending.push_back({PEER, PORT, {}, -0x7FBEF8F7});
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), u32(-0x7FBEF8F7));
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, 6), std::vector<u8>(6, 9));
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 0u);
}

TEST_F(RxQueueTest, ShortDatagramSticksUntilReset) {
  // The header announces 10 payload bytes, 30 in all, but only 25 bytes arrive.
  std::vector<u8> short_one = message(10, OWN, 0x51);
  short_one.resize(25);
  pending.push_back({PEER, PORT, short_one});
  pending.push_back({PEER, PORT, message(1, OWN, 0x52)});
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 25u);
  // The second call finds 25 bytes counted against a size of 30 and returns before the receive.
  // The good datagram stays pending, which is why the receive count is still 1.
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), 0xFFFFFFFFu);
  EXPECT_EQ(receives, 1u);
  // Setting the fill count to 0 is enough to recover, because the next receive writes from the
  // start of the queue again.
  run(eb::netsess_rx_queue_reset::address);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 0u);
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE), 0x52u);
}

TEST_F(RxQueueTest, LeftoverBytesAfterTheLastMessageStick) {
  // The cut keeps the length bytes at offsets 4 and 5, so the remainder still announces 24 bytes
  // while only 10 are there.
  std::vector<u8> tail = message(4, OWN, 0x62);
  tail.resize(10);
  pending.push_back({PEER, PORT, join(message(0, OWN, 0), tail)});
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  // This call drops the empty first message of 20 bytes, moves the other 10 to the head and then
  // finds them incomplete. Later calls stop at the check before the drop, so the count stays at
  // 10.
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 10u);
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(status(), 0xFFFFFFFFu);
  EXPECT_EQ(receives, 1u);
}

TEST_F(RxQueueTest, ExactlyCompleteMessageIsAccepted) {
  // The completeness check is a strict less-than, so a fill count equal to the announced size
  // passes. A length above 255 also brings the high length byte into the sum.
  pending.push_back({PEER, PORT, message(0x100, OWN, 0x71)});
  EXPECT_EQ(next(), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(status(), 0u);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 0x114u);
}

TEST_F(RxQueueTest, FetchEntryReceivesIntoTheEmptyQueue) {
  pending.push_back({PEER, PORT, message(1, GROUP, 0x81)});
  // This entry lies past the prologue and the group address copy, so the test supplies what they
  // would have left: the frame layout, the three saved arguments and the group address at sp+32.
  // The datagram is sent to the group, so the filter really depends on that copy.
  enter_at(0x088afd3c, 64, {{R_RA, 28}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}}, [] {
    guest_regs.r[R_S0] = 7;
    guest_regs.r[R_S1] = PORT;
    guest_regs.r[R_S2] = STATUS;
    put(guest_regs.r[R_SP] + 32, GROUP);
  });
  EXPECT_EQ(reg(R_V0), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE);
  EXPECT_EQ(status(), 0u);
}

}  // namespace
