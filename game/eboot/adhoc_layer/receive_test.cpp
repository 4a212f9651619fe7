// The receive side: header parsing, per-slot bookkeeping, the pump that cuts streams into
// packets and sorts them, the queue drain and the message walk to the handlers.
#include <map>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// These are guest memory addresses spaced so the regions never overlap: three 255-byte stream
// buffers end at STREAMS + 765, far below GENERAL, and each 2048-byte receive queue has its own
// block.
constexpr u32 BYTES = 0x08B00000;
constexpr u32 HEADER = 0x08B00400;
// No guest code is placed here. fake_fn binds a host function to the address, and tests that need
// a second callback bind it at MESSAGE_FN + 0x100.
constexpr u32 MESSAGE_FN = 0x08C00000;
constexpr u32 STREAMS = 0x08B10000;  // 255 bytes per slot
constexpr u32 GENERAL = 0x08B20000;
constexpr u32 KIND2 = 0x08B30000;

// Three slots with slot 1 as the own slot, so slots 0 and 2 are the peers the pump reads. Each
// test drives a routine through guest registers and then inspects guest memory and the `seen` log,
// whose order shows which fakes ran first.
class ReceiveTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    for (u32 i = 0; i < 3; ++i) {
      // State 3 passes both filters: the pump skips states 0 and 6, and the dispatch also rejects
      // 5.
      set8(NET_LAYER_CONTEXT_SLOT_STATES + i, 3);
      // Socket ids are 30 plus the slot, so the keys 30 and 32 in `incoming` and `asked` are the
      // two peers and 31 is the own slot.
      set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 30 + i);
      // Queue records are 12 bytes apart, the step the pump adds per slot. Only capacity and
      // buffer are set; the used count is the record's first word, which is why tests read and
      // write it at the bare queue address.
      psp_store_u32(NET_SLOT_STREAM_QUEUES + 12 * i + NET_BYTE_QUEUE_CAPACITY, 255);
      psp_store_u32(NET_SLOT_STREAM_QUEUES + 12 * i + NET_BYTE_QUEUE_BUFFER, STREAMS + 255 * i);
    }
    psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
    psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, GENERAL);
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, KIND2);
    set32(NET_LAYER_CONTEXT_MESSAGE_FN, MESSAGE_FN);
    set32(NET_LAYER_CONTEXT_MESSAGE_FN + 4, 0x55);
    // The pump copies the clock as a raw 32-bit word, so the receipt time must read back as
    // exactly this float.
    setf(NET_LAYER_CONTEXT_CLOCK, 4.5f);
    // Logs the slot and then as many bytes as the message's own length byte says, for example
    // "message 0: 4 0 10 11". Returning `message_result` lets a test make the handler fail.
    fake_fn(MESSAGE_FN, [this] {
      std::string line = "message " + std::to_string(reg(R_A0)) + ":";
      for (u32 i = 0; i < psp_load_u8(reg(R_A1)); ++i) line += " " + std::to_string(psp_load_u8(reg(R_A1) + i));
      seen.push_back(line);
      reg(R_V0) = message_result;
    });
    fake_hle(game::imports::sceNetAdhocPdpRecv::nid, [this] {  // no datagram waiting
      seen.push_back("dgram");
      guest_regs.r[R_V0] = 0x80410709;
    });
    fake_ptp_stat();  // no stream socket is listed
    // a2 points to a length that is the room offered on entry and the bytes received on return. A
    // missing `incoming` entry means nothing is waiting, an empty vector means a lost connection,
    // and other data is delivered whole, so it has to fit the room offered.
    fake_hle(game::imports::sceNetAdhocPtpRecv::nid, [this] {
      const u32 id = reg(R_A0);
      EXPECT_EQ(reg(R_T0), 1u);  // non-blocking
      // Recorded before the outcome is chosen, so a slot with no data still shows how much was
      // requested, and a missing key proves that the socket was never read.
      asked[id] = psp_load_u32(reg(R_A2));
      const auto it = incoming.find(id);
      if (it == incoming.end()) {
        reg(R_V0) = 0x80410709;  // nothing waiting
        return;
      }
      if (it->second.empty()) {
        reg(R_V0) = 0x8041070C;  // the connection is gone
        return;
      }
      for (u32 i = 0; i < it->second.size(); ++i) psp_store_u8(reg(R_A1) + i, it->second[i]);
      psp_store_u32(reg(R_A2), it->second.size());
      reg(R_V0) = 0;
      // Each delivery happens once; a later pump finds nothing waiting unless the test refills the
      // entry.
      incoming.erase(it);
    });
    fake_hle(game::imports::sceNetAdhocPtpClose::nid, [] { guest_regs.r[R_V0] = 0; });
  }
  static void bytes(u32 at, std::vector<u32> b) {
    for (u32 i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
  }
  static std::vector<u32> read(u32 at, u32 n) {
    std::vector<u32> b;
    for (u32 i = 0; i < n; ++i) b.push_back(psp_load_u8(at + i));
    return b;
  }
  u32 parse(u32 count, u32 copy) {
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = BYTES;
    reg(R_A2) = count;
    reg(R_A3) = copy;
    reg(R_V0) = 0x5555;  // every path sets the result
    run(eb::net_packet_header_parse::address);
    return reg(R_V0);
  }
  u32 message_result = 0;
  std::map<u32, std::vector<u32>> incoming;  // empty: a receive failure
  std::map<u32, u32> asked;
};

TEST_F(ReceiveTest, HeaderParseNeedsAWholePacketWithPayload) {
  const struct {
    std::vector<u32> b;
    // `count` includes the header. With length 9, a count of 8 leaves 2 payload bytes where 3 are
    // needed and gives 0, while 9 gives 9. 0xFFFFFFFF is compared as -1 and so falls under the
    // header size.
    u32 count, want;
    u32 fatal;
  } CASES[] = {
      {{9, 0, 0, 0, 0, 0, 1, 2, 3}, 9, 9, 0},        {{9, 0, 0, 0, 0, 0, 1, 2, 3}, 8, 0, 0},
      {{9, 0, 0, 0, 0, 0}, 5, 0, 0},                 {{9, 0, 0, 0, 0, 0}, 0, 0, 0},
      {{9, 0, 0, 0, 0, 0}, 0xFFFFFFFF, 0, 0},        {{6, 0, 0, 0, 0, 0}, 6, static_cast<u32>(-6), 0},
      {{5, 0, 0, 0, 0, 0, 1}, 7, 0, 5},              {{0, 0, 0, 0, 0, 0}, 6, 0, 5},
      {{7, 1, 2, 3, 0, 9, 8, 7}, 100, 7, 0},         {{255, 0, 0, 0, 0, 0}, 255, 255, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    SCOPED_TRACE(c.b[0]);
    set32(NET_LAYER_CONTEXT_FATAL_ERROR, 0);
    // Writing just the listed bytes is enough even for the length 255 case, because the parser
    // reads only the six header bytes and takes the rest on trust from `count`.
    bytes(BYTES, c.b);
    // The filler shows whether the copy was written: only a positive result may touch it, so the
    // 0, error and -6 cases must leave 0xEE in place.
    bytes(HEADER, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    EXPECT_EQ(parse(c.count, HEADER), c.want);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), c.fatal);
    const bool copied = kit::as_signed(c.want) > 0;
    EXPECT_EQ(psp_load_u8(HEADER + 5), copied ? c.b[5] : 0xEEu);
    if (c.fatal != 0) {
      EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), c.b[0]);
    }
  }
  bytes(BYTES, {7, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(parse(7, 0), 7u);  // no copy wanted
}

TEST_F(ReceiveTest, PeerPacketNoteKeepsPerSlotFields) {
  // Byte 2 is the sender, byte 3 the epoch, and bytes 4 and 5 the sequence number, high byte
  // first: 0x01, 0x02 must be stored as 0x0102.
  bytes(HEADER, {10, 1, 2, 0x91, 0x01, 0x02});
  // Slot 2 sits at offset 4 among the 16-bit sequences and at offset 8 among the 32-bit sums. The
  // note adds the old sequence before replacing it, so the sum becomes 100 + 7, not 100 + 0x0102.
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 4, 7);
  set32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8, 100);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = HEADER;
  run(eb::net_peer_packet_note::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_FIRST_EPOCHS + 2), 0x91u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + 2), 0x91u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8), 107u);  // the sequence recorded before
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 4), 0x0102u);
  // The first epoch byte stays; the sum stops at 0xFFFEFFFF.
  bytes(HEADER, {10, 1, 2, 0x92, 0x00, 0x05});
  set32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8, 0xFFFEFFFF);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = HEADER;
  run(eb::net_peer_packet_note::address);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_FIRST_EPOCHS + 2), 0x91u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + 2), 0x92u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8), 0xFFFEFFFFu);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 4), 5u);
  // One below the limit still adds, here the 5 stored by the previous call, so the sum may step
  // past 0xFFFEFFFF once. It cannot wrap: the largest step is 0xFFFF, which ends at 0xFFFFFFFD.
  set32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8, 0xFFFEFFFE);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = HEADER;
  run(eb::net_peer_packet_note::address);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SEQUENCE_SUMS + 8), 0xFFFEFFFEu + 5);
  // The own slot and slots at or above the count are not noted.
  for (u32 slot : {1u, 3u}) {
    bytes(HEADER, {10, 1, slot, 0x93, 0, 1});
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = HEADER;
    run(eb::net_peer_packet_note::address);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + slot), 0u);
  }
}

TEST_F(ReceiveTest, DrainDispatchesWholePacketsAndKeepsTheRest) {
  // An empty packet, a selector-2 packet from slot 0 with two messages, a partial one.
  bytes(KIND2, {6, 2, 0, 0, 0, 0, 14, 2, 0, 0x80, 0, 1, 4, 0, 0xA, 0xB, 4, 0, 0xC, 0xD, 9, 2, 0});
  // 23 is 6 + 14 + 3. The drain skips the empty packet, dispatches the second, and stops at offset
  // 20 because 3 bytes are less than a header; those 3 then move to the front.
  psp_store_u32(NET_KIND2_RECV_QUEUE, 23);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = NET_KIND2_RECV_QUEUE;
  run(eb::net_queue_drain::address);
  EXPECT_EQ(reg(R_V0), 0u);
  const std::vector<std::string> want = {"message 0: 4 0 10 11", "message 0: 4 0 12 13"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 3u);
  EXPECT_EQ(read(KIND2, 3), (std::vector<u32>{9, 2, 0}));
  // A failing handler: -1, the queue is left as it was (the error empties it).
  bytes(KIND2, {10, 2, 0, 0, 0, 0, 4, 0, 1, 1});
  psp_store_u32(NET_KIND2_RECV_QUEUE, 10);
  message_result = static_cast<u32>(-3);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = NET_KIND2_RECV_QUEUE;
  run(eb::net_queue_drain::address);
  // The drain replaces the dispatch's own -12 with a plain -1, so the cause has to be read from
  // the recorded error and its detail.
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 12u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), static_cast<u32>(-3));
  EXPECT_EQ(psp_load_u8(KIND2), 10u);
}

TEST_F(ReceiveTest, DispatchWalksMessagesToTheSelectorsHandler) {
  constexpr u32 PAYLOAD = 0x08B40000;
  const struct {
    u32 slot, state, flags;
    std::vector<u32> payload;
    // A `want` of -5 is the value net_error_fatal leaves in v0, since the dispatch returns it
    // untouched. `detail` is the whole flags byte for a bad selector and the message's length byte
    // for a short message.
    u32 want, fatal, detail;
    u32 messages;
  } CASES[] = {
      {0, 3, 2, {4, 0, 1, 2, 5, 0, 3, 4, 5}, 0, 0, 0, 2},
      {0, 3, 3, {4, 0, 1, 2, 1, 2}, 0, 0, 0, 1},                   // trailing bytes ignored
      {0, 3, 0x12, {6, 6, 6, 6, 4, 0, 1, 2}, 0, 0, 0, 1},          // the list skipped
      {0, 3, 0x12, {6, 6, 6, 6}, 0, 0, 0, 0},                      // only the list
      {0, 3, 2, {4, 0}, 0, 0, 0, 0},                               // under one header
      {0, 3, 0, {4, 0, 1, 2}, 0, 0, 0, 0},                         // selector 0: none
      {0, 3, 4, {4, 0, 1, 2}, static_cast<u32>(-5), 5, 4, 0},      // bad selector
      {0, 3, 2, {3, 0, 1, 2}, static_cast<u32>(-5), 5, 3, 0},      // message under 4
      {0x100, 3, 2, {4, 0, 1, 2}, 0, 0, 0, 1},                     // the slot's low byte
      {3, 3, 2, {4, 0, 1, 2}, 0, 0, 0, 0},                         // slot out of range
      {0, 0, 2, {4, 0, 1, 2}, 0, 0, 0, 0},
      {0, 5, 2, {4, 0, 1, 2}, 0, 0, 0, 0},
      {0, 6, 2, {4, 0, 1, 2}, 0, 0, 0, 0},
      {0, 4, 2, {4, 0, 1, 2}, 0, 0, 0, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    SCOPED_TRACE(c.state);
    seen.clear();
    set32(NET_LAYER_CONTEXT_FATAL_ERROR, 0);
    // The state is set on slot 0 in every row, so the row for slot 3 is turned away by the slot
    // count alone.
    set8(NET_LAYER_CONTEXT_SLOT_STATES, c.state);
    bytes(PAYLOAD, c.payload);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = c.slot;
    // Extra high bits here and in t0 check that only the low bytes count: a 9-byte payload is
    // passed as 0x209 and must be walked as 9.
    reg(R_A2) = 0x100 | c.flags;
    reg(R_A3) = PAYLOAD;
    reg(R_T0) = 0x200 | c.payload.size();
    run(eb::net_packet_dispatch::address);
    EXPECT_EQ(reg(R_V0), c.want);
    EXPECT_EQ(seen.size(), c.messages);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), c.fatal);
    if (c.fatal != 0) {
      EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), c.detail);
    }
  }
  // Selector 1 reaches the control handler: code 4 from slot 0 in state 3 starts it.
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
  bytes(PAYLOAD, {4, 0, 4, 0xFF});
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = 0;
  // The high half of the flags is 0, so no 4-byte list is skipped and the payload starts directly
  // with the message.
  reg(R_A2) = 1;
  reg(R_A3) = PAYLOAD;
  reg(R_T0) = 4;
  set32(NET_LAYER_CONTEXT_JOIN_FN, MESSAGE_FN + 0x100);
  fake_fn(MESSAGE_FN + 0x100, [this] { seen.push_back("join"); });
  seen.clear();
  run(eb::net_packet_dispatch::address);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 5u);
  EXPECT_EQ(psp_load_u8(NET_SCRATCH_PACKET + 2), 4u);  // handlers get the scratch copy
  // A handler's failure stops the walk with error 12.
  message_result = static_cast<u32>(-1);
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
  bytes(PAYLOAD, {4, 0, 1, 2, 4, 0, 3, 4});
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = 0;
  reg(R_A2) = 2;
  reg(R_A3) = PAYLOAD;
  reg(R_T0) = 8;
  seen.clear();
  run(eb::net_packet_dispatch::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-12));
  // The payload holds two whole messages, so a single log entry proves that the second was not
  // delivered after the first failed.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ReceiveTest, PumpCutsStreamsIntoPacketsForBothQueues) {
  // Slot 0: a control packet, a data packet, then 3 bytes of the next; slot 2 fails.
  incoming[30] = {10, 1, 0, 0x85, 0, 3, 4, 0, 1, 0xFF, 8, 2, 0, 0x85, 0, 4, 4, 0, 7, 1, 0};
  // An empty vector makes the receive fail, which moves slot 2 to state 6. Later pumps in this
  // test therefore skip it.
  incoming[32] = {};
  psp_store_u32(NET_SLOT_STREAM_QUEUES + 12 * 2 + NET_BYTE_QUEUE_USED, 0);
  set32(NET_LAYER_CONTEXT_LEAVE_FN, MESSAGE_FN + 0x100);
  fake_fn(MESSAGE_FN + 0x100, [this] { seen.push_back("leave " + std::to_string(reg(R_A0))); });
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_receive_pump::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"dgram", "leave 2"}));
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 6u);
  // The low half of the flags byte picks the queue: 1 goes to the general queue and 2 to the
  // kind-2 queue. Packets are stored with their headers, which the drain parses again.
  EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), 10u);
  EXPECT_EQ(read(GENERAL, 10), (std::vector<u32>{10, 1, 0, 0x85, 0, 3, 4, 0, 1, 0xFF}));
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 8u);
  EXPECT_EQ(read(KIND2, 8), (std::vector<u32>{8, 2, 0, 0x85, 0, 4, 4, 0}));
  EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED), 3u);
  EXPECT_EQ(read(STREAMS, 3), (std::vector<u32>{7, 1, 0}));
  // Counts raw stream bytes, 10 + 8 + 3, so the unfinished packet is included.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_RECV_SECOND), 21u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4), 4.5f);  // the own slot's entry
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES), 4u);  // noted per packet
  EXPECT_EQ(asked[30], 255u);
  EXPECT_EQ(asked.count(31), 0u);  // the own slot is not read
  // The rest of the packet arrives: it completes in the stream; a 200-byte stream asks for 55.
  incoming[30] = {0x85, 0, 5, 9};
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_receive_pump::address);
  // The 3 kept bytes and the 4 new ones form a packet of length 7, appended after the 10 bytes
  // already queued.
  EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), 17u);
  EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED), 0u);
  // The request is the smaller of 255 and the free room, here 255 - 200. Nothing arrives, so the
  // pump leaves the slot before parsing and the count stays as set.
  psp_store_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED, 200);
  bytes(STREAMS, {250});
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_receive_pump::address);
  EXPECT_EQ(asked[30], 55u);
  psp_store_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED, 255);
  // Drops the 55 noted by the pass before; with a full stream buffer the pump must not call the
  // receive at all.
  asked.clear();
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_receive_pump::address);
  EXPECT_EQ(asked.count(30), 0u);
}

TEST_F(ReceiveTest, PumpKeepsPartialPacketsAtTheStreamStart) {
  const struct {
    std::vector<u32> in, kept;
    u32 queued;
  } CASES[] = {
      {{10, 1, 0, 0x85, 0, 3, 4, 0, 1, 0xFF, 9, 1, 0, 0x85, 0, 5, 1}, {9, 1, 0, 0x85, 0, 5, 1}, 10},  // a header, short payload
      {{6, 1, 0, 0, 0, 0, 3}, {3}, 0},  // the empty packet consumed, one byte left
      {{6, 1, 0, 0, 0, 0}, {}, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.in.size());
    // Without this reset the bytes kept by the previous row would stay in front of the new data,
    // which is appended at the used count.
    psp_store_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED, 0);
    psp_store_u32(NET_GENERAL_RECV_QUEUE, 0);
    // Overwrites the previous row's bytes, so a match in `kept` can only come from this row's move
    // to the front.
    for (u32 i = 0; i < 32; ++i) psp_store_u8(STREAMS + i, 0xEE);
    incoming[30] = c.in;
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_receive_pump::address);
    EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED), c.kept.size());
    EXPECT_EQ(read(STREAMS, c.kept.size()), c.kept);
    EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), c.queued);
  }
}

TEST_F(ReceiveTest, PumpStopsWhenAQueueIsFull) {
  psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 15);
  // 6 bytes used plus a 10-byte packet makes 16, one over the capacity of 15. That sum is also the
  // recorded detail.
  psp_store_u32(NET_GENERAL_RECV_QUEUE, 6);
  incoming[30] = {10, 1, 0, 0x85, 0, 3, 4, 0, 1, 0xFF};
  incoming[32] = {10, 1, 2, 0x85, 0, 3, 4, 0, 1, 0xFF};
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_receive_pump::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-4));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 4u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 16u);
  EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), 0u);  // emptied by the error
  // The stream's used count is only reduced once parsing runs out of whole packets. The overflow
  // leaves the loop earlier, so all 10 bytes are still counted.
  EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_USED), 10u);
  EXPECT_EQ(incoming.count(32), 1u);  // slot 2 not read in that pass
}

TEST_F(ReceiveTest, PumpResumesAtTheSlotLoopTail) {
  incoming[32] = {10, 1, 2, 0x85, 0, 3, 4, 0, 1, 0xFF};
  // These offsets mirror the pump's own frame, because its epilogue reloads the registers from
  // there when execution starts in the middle.
  const std::vector<std::pair<int, u32>> saves = {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16},
                                                  {R_S3, 12}, {R_S2, 8},  {R_S1, 4},  {R_S0, 0}};
  enter_at(0x088a9040, 48, saves, [] {
    guest_regs.r[R_S5] = NET_LAYER_CONTEXT;
    // The registers describe slot 1 because the tail advances slot, queue and socket pointer
    // together before looping. The first slot read is therefore 2, and slot 0 is never asked.
    guest_regs.r[R_S4] = 1;
    guest_regs.r[R_S3] = NET_SLOT_STREAM_QUEUES + 12;
    guest_regs.r[R_S6] = NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STREAM_SOCKETS + 4;
  });
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), 10u);
  EXPECT_EQ(asked.count(30), 0u);
}

}  // namespace
