// The name-and-data messages: what each handler decodes into its record (cuts and full
// lengths, the record cleared first, the event delivered), and what the two sends build, in
// which order, and what the type-12 send hands back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = NET_SESSION_CONTEXT;
constexpr u32 PACKET = 0x09A202EA;

u32 be16(u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); }

class MessagesTest : public GuestTest {
 protected:
  std::vector<u32> delivered;
  std::vector<std::string> order;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The reading neighbours as the session layer has them.
    fake_fn(eb::netsess_rx_payload::address, [] { guest_regs.r[R_V0] = NETSESS_RX_PAYLOAD; });
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    fake_fn(eb::netsess_rx_sender_copy::address, [] {
      for (u32 k = 0; k < 8; ++k) psp_store_u8(guest_regs.r[R_A0] + k, psp_load_u8(CTX + NETSESS_RX_SENDER + k));
    });
    fake_fn(eb::netsess_read_name::address, [] {
      const u32 to = guest_regs.r[R_A0], from = guest_regs.r[R_A1], n = be16(from);
      psp_store_u16(to + 18, n);
      for (u32 k = 0; k < n && k < 18; ++k) psp_store_u8(to + k, psp_load_u8(from + 2 + k));
      guest_regs.r[R_V0] = from + 2 + n;
    });
    fake_fn(eb::netsess_read_be16::address, [] {
      psp_store_u16(guest_regs.r[R_A0], be16(guest_regs.r[R_A1]));
      guest_regs.r[R_V0] = guest_regs.r[R_A1] + 2;
    });
    fake_fn(eb::netsess_read_blob::address, [] {
      const u32 to = guest_regs.r[R_A0], limit = guest_regs.r[R_A1], from = guest_regs.r[R_A2];
      const u32 n = be16(from);
      for (u32 k = 0; k < n && k < limit; ++k) psp_store_u8(to + k, psp_load_u8(from + 2 + k));
      guest_regs.r[R_V0] = from + 2 + n;
    });
    fake_fn(eb::netsess_msg_deliver::address, [this] { delivered.push_back(reg(R_A0)); });
  }

  // A payload: a name of n bytes 0x41.., then a data length l and l data bytes 0x80 + k.
  static void payload(u32 n, u32 l) {
    u32 p = NETSESS_RX_PAYLOAD;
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
    {eb::netsess_recv_long_event9::address, NET_LONG_MESSAGE, 804, 768, 800, 9},
    {eb::netsess_recv_short_event10::address, NET_SHORT_MESSAGE, 108, 66, 98, 10},
    {eb::netsess_recv_long_event11::address, NET_LONG_MESSAGE, 804, 768, 800, 11},
};

TEST_F(MessagesTest, HandlersDecodeIntoTheirRecordAndDeliverTheirEvent) {
  struct Case {
    u32 name, data;
  } const cases[] = {{0, 0}, {5, 3}, {18, 66}, {20, 67}, {20, 100}, {3, 768}, {3, 769}, {0x104, 1}};
  for (u32 k = 0; k < 8; ++k) psp_store_u8(CTX + NETSESS_RX_SENDER + k, 0xA0 + k);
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

class SendTest : public MessagesTest {
 protected:
  u32 send_result = 0;
  static constexpr u32 PAYLOAD = 0x08B10000;
  static constexpr u32 MAC = 0x08B20000;
  static constexpr u32 OUT = 0x08B30000;

  void SetUp() override {
    MessagesTest::SetUp();
    fake_fn(eb::netsess_tx_packet::address, [] { guest_regs.r[R_V0] = PACKET; });
    fake_fn(eb::netsess_tx_set_dest::address, [this] {
      order.push_back("dest " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::netsess_tx_begin::address, [this] {
      order.push_back("begin " + std::to_string(reg(R_A0) - PACKET) + " " + std::to_string(reg(R_A1)));
      for (u32 k = 0; k < 20; ++k) psp_store_u8(reg(R_A0) + 4 + k, 0x60 + k);
    });
    fake_fn(eb::netsess_tx_put_name::address, [this] {
      order.push_back("name " + std::to_string(reg(R_A0) - PACKET) + " " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::netsess_tx_put_blob::address, [this] {
      order.push_back("blob " + std::to_string(reg(R_A0) - PACKET) + " " + std::to_string(reg(R_A1)) + " " +
                      std::to_string(reg(R_A2)));
    });
    fake_fn(eb::netsess_tx_set_length::address,
            [this] { order.push_back("length " + std::to_string(reg(R_A0) - PACKET)); });
    fake_fn(eb::netsess_tx_send::address, [this] {
      order.push_back("send " + std::to_string(reg(R_A0) - PACKET));
      reg(R_V0) = send_result;
    });
    psp_store_u16(PAYLOAD + 768, 0x123);
  }
  std::vector<std::string> expected(u32 mode, u32 mac, u32 type) const {
    return {"dest " + std::to_string(mode) + " " + std::to_string(mac),
            "begin 0 " + std::to_string(type),
            "name 0 " + std::to_string(NETSESS_OWN_NAME_RECORD),
            "blob 0 " + std::to_string(PAYLOAD) + " 291",
            "length 0",
            "send 0"};
  }
};

TEST_F(SendTest, BroadcastBuildsATypeTenMessageToTheDefaultDestination) {
  for (const u32 r : {0u, 0xFFFFFFF4u}) {
    SCOPED_TRACE(r);
    order.clear();
    send_result = r;
    reg(R_A0) = PAYLOAD;
    call(eb::netsess_broadcast_type10::address);
    EXPECT_EQ(order, expected(0, 0, 10));
    EXPECT_EQ(reg(R_V0), r);
  }
}

TEST_F(SendTest, DirectSendHandsBackTheHeaderThatWentOutOrZeros) {
  for (const u32 r : {0u, 0xFFFFFFF4u, 1u}) {
    SCOPED_TRACE(r);
    order.clear();
    send_result = r;
    for (u32 k = 0; k < 24; ++k) psp_store_u8(OUT + k, 0xEE);
    // What the frame's area held before: the send must not hand back stale bytes.
    for (u32 k = 0; k < 48; ++k) psp_store_u8(STACK_TOP - 64 + k, 0xCC);
    reg(R_A0) = OUT;
    reg(R_A1) = MAC;
    reg(R_A2) = PAYLOAD;
    call(eb::netsess_send_type12::address);
    EXPECT_EQ(order, expected(1, MAC, 12));
    EXPECT_EQ(reg(R_V0), r);
    for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(OUT + k), r == 0 ? 0x60u + k : 0u) << k;
    EXPECT_EQ(psp_load_u8(OUT + 20), 0xEEu);
  }
}

}  // namespace
