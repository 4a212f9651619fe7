// Stream packets: the slot poll, the loopback into the own receive queue and the flush with its
// stall test, slot-state list, message packing, sends, bookkeeping and queue compaction.
#include <map>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 QUEUE = 0x08B00000;
constexpr u32 QBUF = 0x08B01000;
constexpr u32 RECV_BUF = 0x08B10000;
constexpr u32 PAYLOAD = 0x08B20000;

struct Status {
  u32 result;
  u32 state;
  u32 free;
};

class StreamSendTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    for (u32 i = 0; i < 3; ++i) {
      set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 20 + i);
      set8(NET_LAYER_CONTEXT_SLOT_STATES + i, 3);
    }
    set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4, 0xFFFFFFFF);  // the own slot has no stream
    set8(NET_LAYER_CONTEXT_EPOCHS + 1, 0xFF);
    psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2, 99);
    setf(NET_LAYER_CONTEXT_CLOCK, 10.0f);
    setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 9.5f);
    psp_store_u32(QUEUE + NET_BYTE_QUEUE_CAPACITY, 8192);
    psp_store_u32(QUEUE + NET_BYTE_QUEUE_BUFFER, QBUF);
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 32768);
    psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, RECV_BUF);
    run(eb::net_buffers_init::address);
    fake_hle(game::imports::sceNetAdhocPdpSend::nid, [this] {
      seen.push_back("dgram " + std::to_string(reg(R_T0)));
      reg(R_V0) = 0x80410701;  // a failed send is not noticed
    });
    fake_ptp_stat();
    // The length word keeps the requested length unless a partial send is asked for.
    fake_hle(game::imports::sceNetAdhocPtpSend::nid, [this] {
      const u32 length = psp_load_u32(reg(R_A2));
      std::string line = "send " + std::to_string(reg(R_A0)) + ":";
      for (u32 i = 0; i < length; ++i) line += " " + std::to_string(psp_load_u8(reg(R_A1) + i));
      seen.push_back(line);
      const auto it = send_results.find(reg(R_A0));
      reg(R_V0) = 0;
      if (it == send_results.end()) return;
      if (kit::as_signed(it->second) < 0) {
        reg(R_V0) = firmware_error(it->second);
      } else {
        psp_store_u32(reg(R_A2), it->second);
      }
    });
    fake_hle(game::imports::sceNetAdhocPtpClose::nid, [this] { seen.push_back("close " + std::to_string(reg(R_A0))); });
    set32(NET_LAYER_CONTEXT_LEAVE_FN, 0x08C00000);
    fake_fn(0x08C00000, [this] { seen.push_back("leave " + std::to_string(reg(R_A0))); });
  }
  void queue(std::vector<std::vector<u32>> messages) {
    u32 used = 0;
    for (const auto& m : messages) {
      for (u32 i = 0; i < m.size(); ++i) psp_store_u8(QBUF + used + i, m[i]);
      used += m.size();
    }
    psp_store_u32(QUEUE + NET_BYTE_QUEUE_USED, used);
  }
  static std::vector<u32> message(u32 length, u32 route, u32 fill) {
    std::vector<u32> m(length, fill);
    m[0] = length;
    m[1] = route;
    return m;
  }
  // The status list the firmware last wrote: every stream socket established with an empty
  // send buffer, unless `status` says otherwise (a result of -1: not listed).
  void list_status() {
    ptp_stats.clear();
    for (u32 id = 20; id <= 23; ++id) ptp_stats[id] = PtpStat{4, 0x2000, 0};
    for (const auto& [id, st] : status) {
      if (st.result == 0xFFFFFFFF) {
        ptp_stats.erase(id);
      } else {
        ptp_stats[id] = PtpStat{st.state, st.free, 0};
      }
    }
    write_ptp_list();
  }
  u32 flush(u32 flags) {
    list_status();
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = QUEUE;
    reg(R_A2) = flags;
    run(eb::net_flush_queue::address);
    return reg(R_V0);
  }
  std::map<u32, Status> status;
  std::map<u32, u32> send_results;
};

TEST_F(StreamSendTest, SlotsPollClosesDroppedConnections) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 12, 23);
  status[20] = {0, 4, 0};        // established
  status[22] = {0, 3, 0};        // dropped: closed
  status[23] = {0xFFFFFFFF, 1, 0};  // not found: left alone
  list_status();
  for (u32 i = 0; i < 36; ++i) psp_store_u8(NET_PTP_STAT_LIST + i, 0);  // only the refresh lists them
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_slots_poll::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(hle_calls(game::imports::sceNetAdhocGetPtpStat::nid), 1u);
  const std::vector<std::string> want = {"close 22", "leave 2"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH), 0u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 6u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 3), 0u);
  // Entered at the loop head with slot 2 next: the refresh is not repeated.
  status[22] = {0, 4, 0};
  status[23] = {0, 2, 0};  // connecting: closed, so slot 3 was polled
  list_status();
  seen.clear();
  enter_at(0x088a7fac, 16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}, [] {
    guest_regs.r[R_S2] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S1] = 3;
    guest_regs.r[R_S0] = NET_LAYER_CONTEXT + 12;
  });
  EXPECT_EQ(hle_calls(game::imports::sceNetAdhocGetPtpStat::nid), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"close 23", "leave 3"}));
}

TEST_F(StreamSendTest, LoopbackAppendsAHeaderedPacketOrNotesAFullQueue) {
  for (u32 i = 0; i < 5; ++i) psp_store_u8(PAYLOAD + i, 0x30 + i);
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED, 3);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = PAYLOAD;
  reg(R_A2) = 5;
  reg(R_A3) = 0x102;
  run(eb::net_loopback_packet::address);
  EXPECT_EQ(reg(R_V0), 0u);
  const u32 want[] = {11, 2, 1, 0xFF, 0xFF, 0xFF, 0x30, 0x31, 0x32, 0x33, 0x34, 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(RECV_BUF + 3 + i), want[i]) << i;
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 14u);
  // 14 + 6 + 13 = 33 > 32: refused with the needed size.
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, 32);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = PAYLOAD;
  reg(R_A2) = 13;
  reg(R_A3) = 2;
  run(eb::net_loopback_packet::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-4));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_NOTED_ERROR), 4u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 33u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 14u);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = PAYLOAD;
  reg(R_A2) = 12;  // exactly fits
  reg(R_A3) = 2;
  run(eb::net_loopback_packet::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 32u);
}

TEST_F(StreamSendTest, EmptyQueueSendsNothingUntilTheListIsDue) {
  EXPECT_EQ(flush(1), 0u);
  const std::vector<std::string> none = {};
  EXPECT_EQ(seen, none);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + 1), 0xFFu);
  // Two seconds after the last list: a 10-byte packet with the list and no messages, not looped.
  seen.clear();
  setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 7.99f);
  psp_store_u8(NET_SCRATCH_PACKET + 9, 0xEE);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 2, 5);
  EXPECT_EQ(flush(0x32), 0u);
  const std::vector<std::string> want = {"send 20: 10 18 1 0 0 0 3 3 5 238", "send 22: 10 18 1 0 0 0 3 3 5 238"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + 1), 0u);  // wrapped
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_SECOND), 10u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_LAST_SEND_TIME), 10.0f);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_STATE_LIST_TIME), 10.0f);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 0u);
}

TEST_F(StreamSendTest, DataPacketIsSentLoopedBackAndRemoved) {
  queue({message(5, 0, 0x41), message(4, 0, 0x42), message(8, 0, 0x43)});
  set32(NET_LAYER_CONTEXT_SENT_SECOND, 100);
  setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 9.5f);  // list sent half a second ago: not due
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 0, 6);     // closed: not sent to
  EXPECT_EQ(flush(2), 17u);
  const std::vector<std::string> want = {
      "send 22: 23 2 1 0 0 0 5 0 65 65 65 4 0 66 66 8 0 67 67 67 67 67 67"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_SECOND), 123u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_STATE_LIST_TIME), 9.5f);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 0u);
  // The loopback: header {23, 2, own, 0xFF, 0xFF, 0xFF} and the 17 consumed bytes.
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 23u);
  EXPECT_EQ(psp_load_u8(RECV_BUF + 0), 23u);
  EXPECT_EQ(psp_load_u8(RECV_BUF + 1), 2u);
  EXPECT_EQ(psp_load_u8(RECV_BUF + 3), 0xFFu);
  EXPECT_EQ(psp_load_u8(RECV_BUF + 6), 5u);
  EXPECT_EQ(psp_load_u8(RECV_BUF + 22), 0x43u);
}

TEST_F(StreamSendTest, ListGoesAlongWithWaitingMessagesAfterASecond) {
  queue({message(4, 0, 0x41)});
  setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 8.99f);
  EXPECT_EQ(flush(1), 4u);
  const std::vector<std::string> want = {"send 20: 14 17 1 0 0 0 3 3 3 0 4 0 65 65",
                                         "send 22: 14 17 1 0 0 0 3 3 3 0 4 0 65 65"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), 0u);  // selector 1 is not looped
}

TEST_F(StreamSendTest, PacketTakesWhatFitsAndKeepsTheRest) {
  // 100 + 100 fit in 249; the next 60 does not fit after them? 249 - 200 = 49 < 60: it stays.
  queue({message(100, 0, 1), message(100, 0, 2), message(60, 0, 3)});
  EXPECT_EQ(flush(2), 200u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 60u);
  EXPECT_EQ(psp_load_u8(QBUF), 60u);
  EXPECT_EQ(psp_load_u8(QBUF + 2), 3u);
  EXPECT_EQ(psp_load_u8(NET_SCRATCH_PACKET), 206u);
  // A 250-byte message never fits.
  queue({message(250, 0, 1)});
  seen.clear();
  EXPECT_EQ(flush(2), 0u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 250u);
  EXPECT_TRUE(seen.empty());
  // 249 bytes exactly fill a packet without the list; so do 248 and a 1-byte message.
  queue({message(249, 0, 1)});
  EXPECT_EQ(flush(2), 249u);
  EXPECT_EQ(psp_load_u8(NET_SCRATCH_PACKET), 255u);
  queue({message(249, 0, 1), {1}});  // a one-byte rest is moved to the start
  EXPECT_EQ(flush(2), 249u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 1u);
  EXPECT_EQ(psp_load_u8(QBUF), 1u);
  queue({message(248, 0, 1), {1}});
  psp_store_u32(GuestTest::STACK_TOP, 0x12345678);  // the caller's word above the frame
  EXPECT_EQ(flush(2), 249u);
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP), 0x12345678u);
}

TEST_F(StreamSendTest, StallDropsDatagramRoutedMessages) {
  status[22] = {0, 4, 0x1FFF};  // bytes still waiting on slot 2's socket
  queue({message(4, 1, 0x41), message(5, 0, 0x42), message(4, 1, 0x43)});
  EXPECT_EQ(flush(1), 13u);
  const std::vector<std::string> want = {"send 20: 11 1 1 0 0 0 5 0 66 66 66",
                                         "send 22: 11 1 1 0 0 0 5 0 66 66 66"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 0u);
  // Only dropped messages: the packet stays empty and the queue untouched.
  queue({message(4, 1, 0x41)});
  seen.clear();
  EXPECT_EQ(flush(1), 0u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 4u);
  // Not stalled when the poll fails, the socket is not established or its buffer is empty;
  // the stall flag starts clear whatever the caller's s7 held.
  for (const Status s : {Status{0xFFFFFFFF, 4, 0}, Status{0, 3, 0}, Status{0, 4, 0x2000}}) {
    status[22] = s;
    queue({message(4, 1, 0x41)});
    reg(R_S7) = 1;
    EXPECT_EQ(flush(1), 4u);
    EXPECT_EQ(psp_load_u8(NET_SCRATCH_PACKET), 10u);
  }
}

TEST_F(StreamSendTest, FailedOrPartialSendClosesTheSlot) {
  send_results[20] = static_cast<u32>(-12);
  queue({message(4, 0, 0x41)});
  EXPECT_EQ(flush(1), 4u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 6u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 3u);
  const std::vector<std::string> want = {"send 20: 10 1 1 0 0 0 4 0 65 65", "close 20", "leave 0",
                                         "send 22: 10 1 1 0 0 0 4 0 65 65"};
  EXPECT_EQ(seen, want);
}

TEST_F(StreamSendTest, DatagramQueueIsFlushedFirst) {
  const u32 m[] = {4, 1, 0x51, 0x52};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(NET_DGRAM_SEND_BUFFER + i, m[i]);
  psp_store_u32(NET_DGRAM_SEND_QUEUE, 4);
  queue({message(4, 0, 0x41)});
  EXPECT_EQ(flush(1), 4u);
  const std::vector<std::string> want = {"dgram 10", "send 20: 10 1 1 0 0 0 4 0 65 65", "send 22: 10 1 1 0 0 0 4 0 65 65"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 0u);
}

TEST_F(StreamSendTest, FlushResumesAtItsBlocks) {
  // The send loop entered for slot 2 alone, with a 7-byte packet built.
  for (u32 i = 0; i < 7; ++i) psp_store_u8(NET_SCRATCH_PACKET + i, 7 + i);
  const std::vector<std::pair<int, u32>> saves = {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28},
                                                  {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}};
  queue({message(5, 0, 9)});
  enter_at(0x088a839c, 64, saves, [] {
    guest_regs.r[R_S5] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S4] = QUEUE;
    guest_regs.r[R_S2] = NET_SCRATCH_PACKET;
    guest_regs.r[R_S6] = 7;
    guest_regs.r[R_S3] = 3;
    guest_regs.r[R_S0] = 2;
    guest_regs.r[R_S1] = NET_LAYER_CONTEXT + 8;
    psp_store_u32(guest_regs.r[R_SP] + 56, 1);
  });
  EXPECT_EQ(seen, std::vector<std::string>{"send 22: 7 8 9 10 11 12 13"});
  EXPECT_EQ(reg(R_V0), 3u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 2u);
  EXPECT_EQ(psp_load_u8(QBUF), 9u);  // the rest moved to the start
}

// Entered at the packet's start, with the scratch header holding what an earlier control
// message left: the packet names the own slot as its sender.
TEST_F(StreamSendTest, PacketStartNamesTheOwnSlot) {
  for (u32 i = 0; i < 6; ++i) psp_store_u8(NET_SCRATCH_PACKET + i, 0x70 + i);
  queue({message(5, 0, 0x41)});
  list_status();
  const std::vector<std::pair<int, u32>> saves = {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28},
                                                  {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}};
  enter_at(0x088a81e0, 64, saves, [] {
    guest_regs.r[R_S5] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S4] = QUEUE;
    guest_regs.r[R_FP] = 2;
    guest_regs.r[R_S7] = 0;
    psp_store_u32(guest_regs.r[R_SP] + 56, 2);
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].substr(0, 16), "send 20: 11 2 1 ");  // length, flags, sender
}

}  // namespace
