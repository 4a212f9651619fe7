// Routing one received packet: the decoded header fields, the table search for the handler of
// an id and kind with the registers the handler receives, the session-state-2 rules with the
// refusal reply, and the replies checked against the waiting requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 PACKET_IN = 0x08B40000;
constexpr u32 H1 = 0x08A10000;  // handler stand-ins, by guest address
constexpr u32 H2 = 0x08A10100;
constexpr u32 H3 = 0x08A10200;

class RoutingTest : public GuestTest {
 protected:
  std::vector<std::string> order;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(eb::memcpy::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        psp_store_u8(guest_regs.r[R_A0] + k, psp_load_u8(guest_regs.r[R_A1] + k));
      }
    });
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    for (const u32 h : {H1, H2, H3}) {
      fake_fn(h, [this, h] { order.push_back("handler " + std::to_string(h - H1)); });
    }
  }
  // The message builders run for real: what leaves is the datagram handed to the ad hoc
  // layer's queue. Logs "reply <code> <class> <flags> <length>" and the target it carries.
  void fake_queue(u32 result) {
    fake_fn(eb::net_send_queue_push::address, [this, result] {
      const u32 h = reg(R_A3);
      const auto be16 = [](u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); };
      std::string target;
      for (u32 k = 0; k < 6; ++k) target += std::to_string(psp_load_u8(h + 10 + k)) + (k < 5 ? "." : "");
      order.push_back("to " + target);
      order.push_back("reply " + std::to_string(be16(h + 2)) + " " + std::to_string(psp_load_u8(h + 1)) + " " +
                      std::to_string(be16(h + 8)) + " " + std::to_string(reg(R_T0) - 20));
      reg(R_V0) = result;
    });
  }
  static void entry(u32 i, u32 id, u32 kind, u32 handler) {
    psp_store_u8(HANDLER_ID_HIGH + i, id >> 8);
    psp_store_u8(HANDLER_ID_LOW + i, id & 0xFF);
    psp_store_u8(HANDLER_KIND + i, kind);
    psp_store_u32(HANDLER_ADDRESS + 4 * i, handler);
  }
  // A packet header as it comes off the wire.
  static void header(u32 origin, u32 kind, u32 id, u32 length, u32 sequence, u32 status) {
    const u32 bytes[20] = {origin,        kind,          id >> 8,     id & 0xFF, length >> 8,
                           length & 0xFF, sequence >> 8, sequence & 0xFF, status >> 8, status & 0xFF,
                           1,             2,             3,           4,         5,
                           6,             7,             8,           0xFF,      0xFF};
    for (u32 k = 0; k < 20; ++k) psp_store_u8(PACKET_IN + k, bytes[k]);
    psp_store_u8(PACKET_IN + 20, 0x99);  // payload
  }
  u32 dispatch(u32 id, u32 kind) {
    reg(R_A0) = id;
    reg(R_A1) = kind;
    call(eb::netsess_handler_dispatch::address);
    return reg(R_V0);
  }
};

TEST_F(RoutingTest, DispatchRunsTheFirstEntryWithAHandlerAndHandsItTheEntry) {
  entry(0, 0x0102, 1, H1);
  entry(1, 0x0203, 16, 0);   // no handler: passed over
  entry(2, 0x0203, 16, H2);  // so this one runs
  entry(3, 0x0203, 16, H3);  // never reached
  entry(4, 0x0304, 2, H3);
  entry(37, 0x7788, 1, H2);  // the last entry counts
  u32 got[8] = {};
  fake_fn(H2, [&] {
    order.push_back("handler 256");
    const int regs_seen[8] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_V1};
    for (u32 k = 0; k < 8; ++k) got[k] = reg(regs_seen[k]);
  });
  EXPECT_EQ(dispatch(0x10203, 0x210), 1u);  // only the low 16 and 8 bits count
  EXPECT_EQ(order, std::vector<std::string>{"handler 256"});
  EXPECT_EQ(got[0], 16u);                    // a0 the kind
  EXPECT_EQ(got[1], HANDLER_ADDRESS + 8);            // a1 the handler slot
  EXPECT_EQ(got[2], 0x0203u);                // a2 the id
  EXPECT_EQ(got[3], HANDLER_KIND + 2);               // a3 the kind byte
  EXPECT_EQ(got[4], HANDLER_ID_LOW + 2);             // t0
  EXPECT_EQ(got[5], HANDLER_ID_HIGH + 2);            // t1
  EXPECT_EQ(got[6], 2u);                     // t2 the index
  struct Case {
    u32 id, kind, ran;
    const char* handler;
  } const cases[] = {
      {0x0102, 1, 1, "handler 0"},     {0x0102, 16, 0, nullptr},  // listed only with kind 1
      {0x0201, 16, 0, nullptr},        {0x0304, 2, 1, "handler 512"},
      {0x7788, 1, 1, "handler 256"},   {0x0000, 0, 0, nullptr},   // empty entries have no handler
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    order.clear();
    EXPECT_EQ(dispatch(c.id, c.kind), c.ran);
    if (c.handler != nullptr) {
      EXPECT_EQ(order, std::vector<std::string>{c.handler});
    } else {
      EXPECT_TRUE(order.empty());
    }
  }
}

TEST_F(RoutingTest, EveryPacketIsDecodedIntoTheContext) {
  fake_fn(eb::netsess_handler_dispatch::address, [] { guest_regs.r[R_V0] = 0; });
  for (const u32 status : {0x8006u, 0x0006u, 0xFFFFu, 0x7FFFu}) {
    SCOPED_TRACE(status);
    header(7, 16, 0xA1B2, 0x0304, 0xC3D4, status);
    reg(R_A0) = PACKET_IN;
    call(eb::netsess_message_route::address);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_ORIGIN), 7u);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND), 16u);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_ID), 0xA1B2u);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_LENGTH), 0x0304u);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE), 0xC3D4u);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_STATUS), status);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED), (status & 0x8000) != 0 ? 0xFFu : 0u);
    for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + k), psp_load_u8(PACKET_IN + k));
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 20), 0u);  // only the header is copied
  }
}

TEST_F(RoutingTest, RoutesByStateOriginAndKind) {
  // The router's own dispatch and refusal run for real: the table's handlers and the reply's
  // sending neighbours show what happened.
  fake_fn(H1, [this] { order.push_back("dispatch " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A0))); });
  fake_queue(20);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER + k, 0x31 + k);
  u32 pending = 0;
  fake_fn(eb::netsess_member_heard::address, [&] { order.push_back("heard " + std::to_string(reg(R_A0))); });
  fake_fn(eb::netsess_request_pending::address, [&] {
    order.push_back("pending " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    reg(R_V0) = pending;
  });
  using V = std::vector<std::string>;
  const std::string refuse = "to 49.50.51.52.53.54";  // the sender slot's address
  struct Case {
    u32 state, origin, kind, dispatched, pending;
    V expected;
  } const cases[] = {
      // Session state 2: requests refused, peers' notices handled, the rest dropped.
      {2, 1, 1, 1, 0, {refuse, "reply 291 2 32774 0"}},
      {2, 0, 1, 1, 0, {refuse, "reply 291 2 32774 0"}},
      {2, 2, 1, 1, 0, {}},
      {2, 2, 16, 1, 0, {"dispatch 291 16"}},  // no member_heard in state 2
      {2, 1, 16, 1, 0, {}},
      {2, 2, 2, 1, 0, {}},  // replies dropped even when waiting
      {2, 1, 2, 1, 0, {}},
      // Any other state.
      {1, 1, 1, 1, 0, {"dispatch 291 1", "heard 291"}},
      {0, 2, 16, 1, 0, {"dispatch 291 16", "heard 291"}},
      {3, 1, 16, 0, 0, {}},  // no handler: not heard
      {1, 1, 2, 1, 0, {"pending 291 4660", "dispatch 291 2", "heard 291"}},
      {1, 1, 2, 0, 0, {"pending 291 4660"}},
      {1, 1, 2, 1, 1, {"pending 291 4660"}},  // not waiting: dropped
      {1, 1, 3, 1, 0, {}},
      {1, 1, 0, 1, 0, {}},
      {1, 1, 17, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " origin " + std::to_string(c.origin) + " kind " +
                 std::to_string(c.kind));
    order.clear();
    for (const u32 kind : {1u, 2u, 16u}) entry(kind == 16 ? 2 : kind - 1, 0x0123, kind, c.dispatched != 0 ? H1 : 0);
    pending = c.pending;
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_STATE, c.state);
    header(c.origin, c.kind, 0x0123, 0, 0x1234, 0);
    reg(R_A0) = PACKET_IN;
    call(eb::netsess_message_route::address);
    EXPECT_EQ(order, c.expected);
  }
}

TEST_F(RoutingTest, RefusalIsAnEmptyReplyWithStatus8006ToTheSender) {
  constexpr u32 ADDRESS = 0x08B50000;
  for (u32 k = 0; k < 6; ++k) psp_store_u8(ADDRESS + k, 0x41 + k);
  for (const u32 r : {0u, 0xFFFFFFF4u}) {
    order.clear();
    fake_queue(r);
    reg(R_A0) = ADDRESS;
    reg(R_A1) = 0xABCD0123;  // only the low 16 bits are the id
    call(eb::netsess_refuse_request::address);
    // An empty answer under the received code with status 0x8006, to the given address.
    const std::vector<std::string> expected = {"to 65.66.67.68.69.70", "reply 291 2 32774 0"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(reg(R_V0), r);
  }
}

}  // namespace
