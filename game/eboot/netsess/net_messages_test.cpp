// The name-and-data messages: what each handler decodes into its record (cuts and full
// lengths, the record cleared first, the event delivered), and what the two sends build, in
// which order, and what the type-12 send hands back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

class MessagesTest : public GuestTest {
 protected:
  callee_arg_list delivered;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The reading neighbours as the session layer has them.
    // The payload readers and the sender copy run for real on the run-time library's routines.
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    fake_fn(eb::memcpy::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        psp_store_u8(guest_regs.r[R_A0] + k, psp_load_u8(guest_regs.r[R_A1] + k));
      }
    });
    fake_logged(eb::netsess_msg_deliver::address);
    delivered.bind(call_log, eb::netsess_msg_deliver::address, 0);
  }

  // A payload: a name of n bytes 0x41.., then a data length l and l data bytes 0x80 + k.
  static void payload(u32 n, u32 l) {
    u32 p = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE;
    psp_store_u8(p, n >> 8);
    psp_store_u8(p + 1, n & 0xFF);
    for (u32 k = 0; k < n; ++k) psp_store_u8(p + 2 + k, 0x41 + k);
    p += 2 + n;
    psp_store_u8(p, l >> 8);
    psp_store_u8(p + 1, l & 0xFF);
    for (u32 k = 0; k < l; ++k) psp_store_u8(p + 2 + k, (0x80 + k) & 0xFF);
  }
};

struct Handler {
  u32 address, record, size, room, length_at, event;
};

const Handler HANDLERS[] = {
    {eb::netsess_recv_short_event8::address, NET_SHORT_MESSAGE, 108, 66, 98, 8},
    {eb::netsess_recv_long_event9::address, NET_RX_DATA, 804, 768, 800, 9},
    {eb::netsess_recv_short_event10::address, NET_SHORT_MESSAGE, 108, 66, 98, 10},
    {eb::netsess_recv_long_event11::address, NET_RX_DATA, 804, 768, 800, 11},
};

TEST_F(MessagesTest, HandlersDecodeIntoTheirRecordAndDeliverTheirEvent) {
  struct Case {
    u32 name, data;
  } const cases[] = {{0, 0}, {5, 3}, {18, 66}, {20, 67}, {20, 100}, {3, 768}, {3, 769}, {0x104, 1}};
  for (u32 k = 0; k < 8; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER + k, 0xA0 + k);
  for (const Handler& h : HANDLERS) {
    for (const Case& c : cases) {
      SCOPED_TRACE("event " + std::to_string(h.event) + " name " + std::to_string(c.name) + " data " +
                   std::to_string(c.data));
      delivered.clear();
      // Both records and the bytes around them dirty, to see what is cleared.
      for (u32 k = 0; k < NET_SHORT_MESSAGE_SIZE + NET_LONG_MESSAGE_SIZE + 4; ++k) {
        psp_store_u8(NET_SHORT_MESSAGE - 2 + k, 0xEE);
      }
      payload(c.name, c.data);
      call(h.address);
      ASSERT_EQ(delivered, std::vector<u32>{h.event});
      const u32 r = h.record;
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(r + k), 0xA0u + k);
      for (u32 k = 0; k < 18; ++k) {
        EXPECT_EQ(psp_load_u8(r + 8 + k), k < c.name ? 0x41u + k : 0u) << k;
      }
      EXPECT_EQ(psp_load_u16(r + 26), c.name);
      for (u32 k = 28; k < 32; ++k) EXPECT_EQ(psp_load_u8(r + k), 0u) << k;
      for (u32 k = 0; k < h.room; ++k) {
        if (psp_load_u8(r + 32 + k) != (k < c.data ? ((0x80 + k) & 0xFF) : 0u)) {
          ADD_FAILURE() << "data byte " << k;
          break;
        }
      }
      EXPECT_EQ(psp_load_u16(r + h.length_at), c.data);
      for (u32 k = h.length_at + 2; k < h.size; ++k) EXPECT_EQ(psp_load_u8(r + k), 0u) << k;
      // Only this record was cleared.
      EXPECT_EQ(psp_load_u8(r - 1), 0xEEu);
      EXPECT_EQ(psp_load_u8(r + h.size), 0xEEu);
    }
  }
}

// The sends build their message for real: what leaves is the datagram handed to the ad hoc
// layer's queue.
class SendTest : public MessagesTest {
 protected:
  u32 queue_result = 0;
  std::vector<u8> datagram;
  static constexpr u32 PAYLOAD = 0x08B10000;
  static constexpr u32 MAC = 0x08B20000;
  static constexpr u32 OUT = 0x08B30000;

  void SetUp() override {
    MessagesTest::SetUp();
    for (const u32 kind : {10u, 12u}) {
      psp_store_u8(0x089B295C + kind, 0x01);  // code high byte
      psp_store_u8(0x089B2984 + kind, kind);  // code low byte
      psp_store_u8(0x089B29AC + kind, 0x05);  // kind byte
      psp_store_u8(0x089B29D4 + kind, 0x03);  // send class
      psp_store_u8(0x089B29FC + kind, 0x10);  // class
    }
    for (u32 k = 0; k < 6; ++k) psp_store_u8(0x089B2A34 + k, 0xD0 + k);  // the default target
    for (u32 k = 0; k < 6; ++k) psp_store_u8(MAC + k, 0x70 + k);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(NET_LOBBY_SMALL + k, 0x41 + k);
    psp_store_u16(NET_LOBBY_SMALL + 18, 3);
    for (u32 k = 0; k < 0x123; ++k) psp_store_u8(PAYLOAD + k, k & 0xFF);
    psp_store_u16(PAYLOAD + 768, 0x123);
    fake_fn(eb::net_send_queue_push::address, [this] {
      datagram.clear();
      for (u32 k = 0; k < reg(R_T0); ++k) datagram.push_back(psp_load_u8(reg(R_A3) + k));
      reg(R_V0) = queue_result;
    });
  }
  // Header: kind 5, class 0x10, code 0x01 type, length 5 + 2 + 0x123, target, send class 3;
  // payload: the own name as a field of 3 bytes, then the data as a field of 0x123 bytes.
  void expect_message(u32 type, u32 target) const {
    ASSERT_EQ(datagram.size(), 20u + 5 + 2 + 0x123);
    EXPECT_EQ(datagram[0], 0x05);
    EXPECT_EQ(datagram[1], 0x10);
    EXPECT_EQ(datagram[2], 0x01);
    EXPECT_EQ(datagram[3], type);
    EXPECT_EQ(datagram[4], 0x01);
    EXPECT_EQ(datagram[5], 0x2A);
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(datagram[10 + k], target + k) << k;
    EXPECT_EQ(datagram[16], 0x03);
    const std::vector<u8> name = {0, 3, 0x41, 0x42, 0x43, 0x01, 0x23};
    EXPECT_EQ(std::vector<u8>(datagram.begin() + 20, datagram.begin() + 27), name);
    for (u32 k = 0; k < 0x123; ++k) EXPECT_EQ(datagram[27 + k], k & 0xFF) << k;
  }
};

TEST_F(SendTest, BroadcastBuildsATypeTenMessageToTheDefaultDestination) {
  for (const u32 r : {0u, 0xFFFFFFF4u}) {
    SCOPED_TRACE(r);
    queue_result = r;
    reg(R_A0) = PAYLOAD;
    call(eb::netsess_broadcast_type10::address);
    expect_message(10, 0xD0);
    EXPECT_EQ(reg(R_V0), r);
  }
}

TEST_F(SendTest, DirectSendHandsBackTheHeaderThatWentOutOrZeros) {
  // The queue answers the length it took, or -12 when full; the send makes the first 0.
  for (const u32 r : {318u, 0xFFFFFFF4u}) {
    SCOPED_TRACE(r);
    queue_result = r;
    for (u32 k = 0; k < 24; ++k) psp_store_u8(OUT + k, 0xEE);
    // What the frame's area held before: the send must not hand back stale bytes.
    for (u32 k = 0; k < 48; ++k) psp_store_u8(STACK_TOP - 64 + k, 0xCC);
    reg(R_A0) = OUT;
    reg(R_A1) = MAC;
    reg(R_A2) = PAYLOAD;
    call(eb::netsess_send_type12::address);
    expect_message(12, 0x70);
    EXPECT_EQ(reg(R_V0), r == 318 ? 0u : r);
    for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(OUT + k), r == 318 ? datagram[k] : 0u) << k;
    EXPECT_EQ(psp_load_u8(OUT + 20), 0xEEu);
  }
}

}  // namespace
