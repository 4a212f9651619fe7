// The datagram path: the send queue, the flush's packing, stamping, broadcast and loopback, the
// sequence check, and the receive loop's sender search and drops.
#include <deque>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 MSG = 0x08B00000;
constexpr u32 HEADER = 0x08B00100;
// SetUp points the kind-2 receive queue here, so looped back and received bytes can be read at
// fixed offsets.
constexpr u32 KIND2 = 0x08B10000;

// One scripted outcome of the firmware receive call. When result is non-zero it is turned into a
// firmware error, and from and bytes are not used.
struct Datagram {
  std::vector<u32> from;
  std::vector<u32> bytes;
  u32 result;  // 0: the length of bytes
};

// Three members with the own one in slot 1. The send side runs from queue() through flush() to the
// fake send, which logs into seen, and to the loopback in the kind-2 queue. The receive side runs
// from waiting through the fake receive and receive() into the same kind-2 queue.
class DatagramTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_MODE, 1);
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    set32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET, 7);
    for (u32 i = 0; i < 3; ++i) {
      // State 3 counts as needing datagrams in the flush's scan, and as the own state it does not
      // make the receive loop drop everything, which 4 would.
      set8(NET_LAYER_CONTEXT_SLOT_STATES + i, 3);
      // The address and epoch values differ by slot, so a lookup in the wrong slot fails: slot 2
      // has address bytes 0x30 to 0x35 and epoch 0x92.
      for (u32 k = 0; k < 16; ++k) set8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i + k, 0x10 * (i + 1) + k);
      set8(NET_LAYER_CONTEXT_EPOCHS + i, 0x90 + i);
    }
    run(eb::net_buffers_init::address);
    // Set after net_buffers_init so that these values are the ones in force. A capacity of 64 lets
    // a test fill the queue with a few bytes.
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 64);
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, KIND2);
    // The firmware under the real datagram wrappers; a MAC of 0xFF bytes is logged as "bcast".
    fake_hle(game::imports::sceNetAdhocPdpSend::nid, [this] {
      bool bcast = true;
      for (u32 i = 0; i < 6; ++i) bcast = bcast && psp_load_u8(reg(R_A1) + i) == 0xFF;
      std::string line = "send " + std::to_string(reg(R_A0)) + " " + (bcast ? "bcast" : "mac") + " " +
                         std::to_string(reg(R_A2)) + ":";
      for (u32 i = 0; i < reg(R_T0); ++i) line += " " + std::to_string(psp_load_u8(reg(R_A3) + i));
      seen.push_back(line);
      reg(R_V0) = 0x80410701;  // a failed send is not noticed
    });
    fake_hle(game::imports::sceNetAdhocPdpRecv::nid, [this] {
      EXPECT_EQ(reg(R_A0), 7u);
      // t0 points to a length that works both ways: the buffer's capacity on entry, the received
      // size on return.
      EXPECT_EQ(psp_load_u32(reg(R_T0)), 255u);
      EXPECT_EQ(reg(R_T2), 1u);  // non-blocking
      if (waiting.empty()) {
        // This result ends the receive loop normally; tests that drain the list expect v0 = 0, not
        // the -3 of a receive error.
        reg(R_V0) = 0x80410709;
        return;
      }
      const Datagram d = waiting.front();
      waiting.pop_front();
      if (d.result != 0) {
        reg(R_V0) = firmware_error(d.result);
        return;
      }
      for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A1) + i, d.from[i]);
      for (u32 i = 0; i < d.bytes.size(); ++i) psp_store_u8(reg(R_A3) + i, d.bytes[i]);
      psp_store_u32(reg(R_T0), d.bytes.size());
      reg(R_V0) = 0;
    });
  }
  // Writes straight into the send buffer and raises the used count, which is the record's first
  // word. It bypasses net_send_queue_append and its capacity check, so callers must stay within
  // the buffer.
  static void queue(std::vector<std::vector<u32>> messages) {
    u32 used = psp_load_u32(NET_DGRAM_SEND_QUEUE);
    for (const auto& m : messages) {
      for (u32 i = 0; i < m.size(); ++i) psp_store_u8(NET_DGRAM_SEND_BUFFER + used + i, m[i]);
      used += m.size();
    }
    psp_store_u32(NET_DGRAM_SEND_QUEUE, used);
  }
  // Byte 0 is the length including itself, which is what append and flush use to step over a
  // message. The length must be at least 2, since byte 1 is also set: message(5, 0xA1) is 5, 1,
  // 0xA1, 0xA1, 0xA1.
  static std::vector<u32> message(u32 length, u32 fill) {
    std::vector<u32> m(length, fill);
    m[0] = length;
    m[1] = 1;
    return m;
  }
  // Returns the queue bytes taken, which leaves out the six header bytes of the packet.
  u32 flush() {
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_send_flush::address);
    return reg(R_V0);
  }
  u32 receive() {
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_datagram_receive::address);
    return reg(R_V0);
  }
  // The six address bytes SetUp gave the slot, as the fake receive reports them for a sender.
  static std::vector<u32> mac(u32 slot) {
    std::vector<u32> m;
    for (u32 k = 0; k < 6; ++k) m.push_back(0x10 * (slot + 1) + k);
    return m;
  }
  std::deque<Datagram> waiting;
};

TEST_F(DatagramTest, AppendQueuesWholeMessagesUntilFull) {
  // 8190 + 2 = 8192 is an exact fit, which is accepted because append refuses only a sum above the
  // capacity.
  psp_store_u32(NET_DGRAM_SEND_QUEUE, 8190);
  psp_store_u8(MSG, 2);
  psp_store_u8(MSG + 1, 0x77);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = MSG;
  run(eb::net_send_queue_append::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 8192u);
  EXPECT_EQ(psp_load_u8(NET_DGRAM_SEND_BUFFER + 8191), 0x77u);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = MSG;
  run(eb::net_send_queue_append::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-2));
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 8192u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_NOTED_ERROR), 2u);
  // The detail is the size that would have been needed: 8192 + 2 = 8194.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 8194u);
}

TEST_F(DatagramTest, FlushPacksStampsBroadcastsAndLoopsBack) {
  // The own slot is 1, so its 16-bit number lies at offset 2. Going from 0xFF to 0x100 makes the
  // two bytes differ, so the packet's high byte first order shows as 1 0.
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2, 0x00FF);
  queue({message(5, 0xA1), message(4, 0xA2)});
  EXPECT_EQ(flush(), 9u);
  // The header is length 6 + 5 + 4 = 15, flags 3, sender 1, epoch 0x91 = 145 and sequence 1 0;
  // both messages follow unchanged.
  const std::vector<std::string> want = {"send 7 bcast 20001: 15 3 1 145 1 0 5 1 161 161 161 4 1 162 162"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2), 0x100u);
  // The whole packet is counted even though the fake send returns an error, because the flush does
  // not look at that result.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DGRAM_SENT), 15u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 0u);
  // Looped back as {9 + 6, 3, own, 0xFF, 0xFF, 0xFF} and the messages.
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 15u);
  EXPECT_EQ(psp_load_u8(KIND2 + 1), 3u);
  // Offset 6 is the first byte after the loopback header, the length of the first message.
  EXPECT_EQ(psp_load_u8(KIND2 + 6), 5u);
  // An empty queue: nothing sent, stamped or counted.
  seen.clear();
  EXPECT_EQ(flush(), 0u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2), 0x100u);
}

TEST_F(DatagramTest, FlushWithoutNeedStillStampsAndLoopsBack) {
  for (u32 state : {0u, 5u, 6u}) {
    SCOPED_TRACE(state);
    seen.clear();
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 0, state);
    // Slot 2 is kept out of the need scan, so the state under test in slot 0 alone decides whether
    // a broadcast is sent.
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 2, 0);
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 3);  // the own slot does not count
    psp_store_u32(NET_KIND2_RECV_QUEUE, 0);
    psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2, 0xFFFF);
    queue({message(4, 0xA1)});
    EXPECT_EQ(flush(), 4u);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2), 0u);  // wraps
    // The loopback does not depend on the need flag: 6 header bytes and the 4-byte message.
    EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 10u);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DGRAM_SENT), 0u);
  }
}

TEST_F(DatagramTest, FlushTakesWhatFits) {
  queue({message(100, 1), message(100, 2), message(60, 3)});
  // The flushes below loop back 206 + 66 + 3 x 255 = 1037 bytes, far above the 64 from SetUp.
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 4096);
  // Two messages leave 249 - 200 = 49 bytes of room, too little for the 60-byte one. It is moved
  // to the start of the buffer, not split, and goes out with the next flush.
  EXPECT_EQ(flush(), 200u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 60u);
  EXPECT_EQ(psp_load_u8(NET_DGRAM_SEND_BUFFER + 2), 3u);
  EXPECT_EQ(flush(), 60u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 0u);
  queue({message(249, 1)});
  EXPECT_EQ(flush(), 249u);
  queue({message(249, 1), {1}});  // a one-byte rest is moved to the start
  EXPECT_EQ(flush(), 249u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 1u);
  EXPECT_EQ(psp_load_u8(NET_DGRAM_SEND_BUFFER), 1u);
  // Discards the one-byte rest, which would otherwise come before the messages queued next.
  psp_store_u32(NET_DGRAM_SEND_QUEUE, 0);
  queue({message(248, 1), {1}});  // the last byte of room taken by a 1-byte message
  EXPECT_EQ(flush(), 249u);
  queue({message(250, 1), message(4, 2)});  // never taken, and holds back the rest
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 254u);
}

TEST_F(DatagramTest, SequenceCheckNeedsTheEpochAndARisingNumber) {
  // The first six fields are the input, the last three the expected result. The sequence bytes are
  // high byte first, so 1, 0 is 0x100 and passes a latest of 0xFF. The two rows around 0xFFFEFFFF
  // show that the sum only gates the accepted count; the latest number advances in both.
  const struct {
    u32 sender, epoch, seq_hi, seq_lo, latest, sum;
    u32 want, new_latest, accepted;
  } CASES[] = {
      {0, 0x90, 0, 5, 4, 0, 0, 5, 1},       {0, 0x90, 1, 0, 0xFF, 0, 0, 0x100, 1},
      {0, 0x90, 0, 4, 4, 0, 0xFFFFFFFF, 4, 0}, {0, 0x90, 0, 3, 4, 0, 0xFFFFFFFF, 4, 0},
      {0, 0x91, 0, 5, 4, 0, 0xFFFFFFFF, 4, 0}, {0, 0x90, 0, 5, 4, 0xFFFEFFFF, 0, 5, 0},
      {0, 0x90, 0, 5, 4, 0xFFFEFFFE, 0, 5, 1}, {1, 0x00, 0, 0, 4, 0, 0, 4, 0},  // own slot
      {3, 0x00, 0, 0, 4, 0, 0, 4, 0},        // at the slot count
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.seq_lo);
    SCOPED_TRACE(c.sender);
    // Sender 3 has no slot among the three, so slot 0 is prepared instead and must come out
    // unchanged.
    const u32 s = c.sender < 3 ? c.sender : 0;
    psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2 * s, c.latest);
    set32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 4 * s, c.sum);
    set32(NET_LAYER_CONTEXT_DGRAM_ACCEPTED + 4 * s, 0);
    const u32 h[] = {10, 3, c.sender, c.epoch, c.seq_hi, c.seq_lo};
    for (u32 i = 0; i < 6; ++i) psp_store_u8(HEADER + i, h[i]);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = HEADER;
    run(eb::net_packet_sequence_check::address);
    EXPECT_EQ(reg(R_V0), c.want);
    EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2 * s), c.new_latest);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DGRAM_ACCEPTED + 4 * s), c.accepted);
  }
}

TEST_F(DatagramTest, ReceiveAcceptsMembersPacketsInOrder) {
  // Each entry is a 6-byte header and 2 payload bytes, and differs in the one thing that decides
  // it. Rejected packets do not record their number, so the last entry still passes with sequence
  // 2 after three drops from the same member.
  waiting = {
      {mac(0), {8, 3, 0, 0x90, 0, 1, 4, 1}, 0},      // accepted
      {mac(0), {8, 3, 0, 0x90, 0, 1, 4, 1}, 0},      // same sequence: dropped
      {{1, 2, 3, 4, 5, 6}, {8, 3, 0, 0x90, 0, 2, 4, 1}, 0},  // no member's address
      {mac(1), {8, 3, 1, 0x91, 0, 2, 4, 1}, 0},      // the own address: no sender
      {mac(2), {9, 3, 2, 0x92, 0, 2, 4, 1}, 0},      // header longer than received
      {mac(2), {7, 3, 2, 0x92, 0, 2, 4, 1}, 0},      // header shorter than received
      {mac(2), {8, 3, 2, 0x99, 0, 2, 4, 1}, 0},      // another epoch
      {mac(2), {8, 3, 2, 0x92, 0, 2, 4, 2}, 0},      // accepted
  };
  EXPECT_EQ(receive(), 0u);
  EXPECT_TRUE(waiting.empty());
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 16u);
  EXPECT_EQ(psp_load_u8(KIND2 + 2), 0u);
  EXPECT_EQ(psp_load_u8(KIND2 + 8 + 2), 2u);
  EXPECT_EQ(psp_load_u8(KIND2 + 15), 2u);
  // Bytes are counted before any check, so all eight datagrams count, dropped ones included.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DGRAM_RECV), 8u * 8);
  // The record keeps the last datagram's length, since the read that finds nothing leaves the loop
  // before storing one.
  EXPECT_EQ(psp_load_u32(NET_DGRAM_RECV_RECORD), 8u);
}

TEST_F(DatagramTest, ReceiveMatchesByModeAndDropsWhileOwnSlotIsReady) {
  // Mode 2 compares 4 bytes, any other mode takes the first other slot.
  std::vector<u32> close = mac(2);
  // Only the sixth byte is wrong, so the address matches over 4 bytes in mode 2 and fails over 6
  // in mode 1.
  close[5] = 0xEE;
  set8(NET_LAYER_CONTEXT_MODE, 2);
  waiting = {{close, {8, 3, 2, 0x92, 0, 1, 4, 1}, 0}};
  EXPECT_EQ(receive(), 0u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 8u);
  set8(NET_LAYER_CONTEXT_MODE, 1);
  // Sequence 2 is above the 1 just accepted, so the address alone causes this drop.
  waiting = {{close, {8, 3, 2, 0x92, 0, 2, 4, 1}, 0}};
  EXPECT_EQ(receive(), 0u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 8u);
  set8(NET_LAYER_CONTEXT_MODE, 3);
  waiting = {{{9, 9, 9, 9, 9, 9}, {8, 3, 0, 0x90, 0, 1, 4, 1}, 0}};
  EXPECT_EQ(receive(), 0u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 16u);
  // Own slot ready (4): everything read and dropped.
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 4);
  // Sequence 9 and the right epochs would pass every later check, which leaves the own slot's
  // state as the reason for the drops.
  waiting = {{mac(0), {8, 3, 0, 0x90, 0, 9, 4, 1}, 0}, {mac(2), {8, 3, 2, 0x92, 0, 9, 4, 1}, 0}};
  EXPECT_EQ(receive(), 0u);
  EXPECT_TRUE(waiting.empty());
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 16u);
}

TEST_F(DatagramTest, ReceiveErrorsAreFatal) {
  // A length byte below 6 is a malformed packet of the sender: error 5, the datagram dropped.
  waiting = {{mac(0), {3, 3, 0, 0x90, 0, 1, 4, 1}, 0}};
  // The parse failure only drops the datagram: the loop reads on, finds nothing and returns 0,
  // with the error left in the context.
  EXPECT_EQ(receive(), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 5u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 3u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 0u);
  waiting = {{mac(0), {}, static_cast<u32>(-4)}};
  EXPECT_EQ(receive(), static_cast<u32>(-3));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 3u);
  // The detail is the receive call's own result, while v0 is the layer's code for error 3.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), static_cast<u32>(-4));
  // The kind-2 queue full: error 4 with the needed size.
  set32(NET_LAYER_CONTEXT_FATAL_ERROR, 0);
  // 60 used + 8 received = 68, above the capacity of 64.
  psp_store_u32(NET_KIND2_RECV_QUEUE, 60);
  // Sequence 1 is still new for slot 0, because the malformed packet above was dropped before the
  // sequence check.
  waiting = {{mac(0), {8, 3, 0, 0x90, 0, 1, 4, 1}, 0}};
  EXPECT_EQ(receive(), static_cast<u32>(-4));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 4u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 68u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 0u);  // emptied by the error
}

}  // namespace
