// Sending and the address routines: the datagram handed to the ad hoc layer's queue and the
// result mapping, the event hook, the comparisons and copies, the own WLAN address and the
// firmware peer list's count and flattening.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 M = 0x08B00000;
// The import is faked by its NID, unlike the game's own functions, which are faked by address.
constexpr u32 WLAN_NID = game::imports::sceWlanGetEtherAddr::nid;

class SendAddressTest : public SessionCoreTest {};

TEST_F(SendAddressTest, SendQueuesHeaderAndPayloadToTheFixedDestination) {
  put(NETSESS_DATAGRAM_ADDRESS, {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6});
  struct Case {
    u32 length, queued, v0;
  };
  // The third case wraps: 0xFFF0 + 20 is 0x10004, and 16 bits keep 4. In the last, 0xFFFFFFF4 is
  // negative as a signed value, so it must come back unchanged instead of becoming 0.
  const Case CASES[] = {{0, 20, 0}, {5, 25, 0}, {0xFFF0, 4, 0}, {7, 27, 0xFFFFFFF4}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.length);
    psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, c.length);
    psp_store_u8(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEND_CLASS, 3);
    std::vector<u8> destination;
    u32 port = 0, data = 0, length = 0, send_class = 0;
    fake_fn(eb::net_send_queue_push::address, [&] {
      // The destination is copied inside the fake because a1 points into the stack frame of
      // netmsg_send, which is released before the checks below run.
      destination = get(reg(R_A1), 6);
      port = reg(R_A2);
      data = reg(R_A3);
      length = reg(R_T0);
      send_class = reg(R_T1);
      reg(R_V0) = c.v0 == 0 ? length : c.v0;  // the layer returns the length when queued
    });
    reg(R_A0) = M;
    run(eb::netmsg_send::address);
    EXPECT_EQ(destination, (std::vector<u8>{0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6}));
    EXPECT_EQ(port, 10000u);
    // The queue gets a pointer into the message itself, at its wire header, not to a separate
    // copy.
    EXPECT_EQ(data, M + 4);
    EXPECT_EQ(length, c.queued);  // the send length + 20 as 16 bits
    EXPECT_EQ(send_class, 3u);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

TEST_F(SendAddressTest, EventHookKeepsScanEndAndControlError) {
  struct Case {
    u32 value, event, error;
    u8 scan_ended;
  };
  // Code 8 stores the value, code 7 only raises the scan flag and ignores the value, and code 6
  // stands for any other code and must change neither field.
  const Case CASES[] = {{5, 8, 5, 0}, {0, 7, 0x1234, 1}, {9, 6, 0x1234, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.event);
    // Both fields are reset for each case, so a write by the wrong branch cannot hide behind the
    // result of the case before.
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR, 0x1234);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, 0);
    reg(R_A0) = c.value;
    reg(R_A1) = c.event;
    run(eb::net_event_hook::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR), c.error);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE), c.scan_ended);
  }
}

TEST_F(SendAddressTest, AddressTestsReadAllSixBytes) {
  struct Case {
    std::vector<u8> address;
    u32 set, differs, not_own;
  };
  // The own address and the second operand hold the same bytes, so the two comparisons must agree
  // in every case.
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, {0, 0, 0, 0, 0, 1});
  put(0x08B10000, {0, 0, 0, 0, 0, 1});
  // The cases put the deciding byte at either end: the third address differs from the reference
  // only in byte 0, the fourth only in byte 5. A comparison or scan that stopped short of six
  // bytes would fail here.
  const Case CASES[] = {
      {{0, 0, 0, 0, 0, 1}, 1, 0, 0},
      {{0, 0, 0, 0, 0, 0}, 0, 1, 1},
      {{1, 0, 0, 0, 0, 1}, 1, 1, 1},
      {{0, 0, 0, 0, 0, 2}, 1, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address[0] * 10 + c.address[5]);
    put(0x08B00000, c.address);
    psp_store_u8(0x08B00006, 0xFF);  // the slot's two other bytes never count
    reg(R_A0) = 0x08B00000;
    run(eb::net_addr_is_set::address);
    EXPECT_EQ(reg(R_V0), c.set);
    reg(R_A0) = 0x08B00000;
    reg(R_A1) = 0x08B10000;
    run(eb::net_addr_differs::address);
    EXPECT_EQ(reg(R_V0), c.differs);
    reg(R_A0) = 0x08B00000;
    run(eb::net_addr_is_not_own::address);
    EXPECT_EQ(reg(R_V0), c.not_own);
  }
}

TEST_F(SendAddressTest, AddrIsSetLoopEntryKeepsTheResultSoFar) {
  put(0x08B00000, {0, 0, 0, 0, 0, 0});
  reg(R_A0) = 0x08B00000;
  // The registers describe a scan already at index 4 with a nonzero byte found. The two bytes left
  // are 0 and must not clear the result; the loop only ever sets it.
  reg(R_V1) = 0x08B00004;
  reg(R_A1) = 1;
  reg(R_A2) = 4;
  reg(R_V0) = 1;
  run(0x088b04c4);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(reg(R_A2), 6u);
}

TEST_F(SendAddressTest, CopyMovesSixBytes) {
  put(0x08B10000, {1, 2, 3, 4, 5, 6, 7, 8});
  // The two guard bytes after the address show that the copy leaves the rest of an 8-byte slot
  // alone.
  fill(0x08B00000, 8, 0xEE);
  reg(R_A0) = 0x08B00000;
  reg(R_A1) = 0x08B10000;
  run(eb::net_addr_copy::address);
  EXPECT_EQ(get(0x08B00000, 8), (std::vector<u8>{1, 2, 3, 4, 5, 6, 0xEE, 0xEE}));
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SendAddressTest, WlanAddressCopiedOnlyOnSuccess) {
  struct Case {
    u32 result, v0;
    u8 first;
  };
  // Any result that is not negative counts as success and is turned into 0, as with 3. 0x80410B08
  // has its top bit set, so it is negative and is returned as it is.
  const Case CASES[] = {{0, 0, 0x21}, {3, 0, 0x21}, {0x80410B08, 0x80410B08, 0xEE}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    fill(0x08B00000, 8, 0xEE);
    fake_hle(WLAN_NID, [&] {
      // The fake writes an address even when it reports failure. It lands in the routine's own
      // frame, so the destination must still hold 0xEE in the failing case.
      put(reg(R_A0), {0x21, 0x22, 0x23, 0x24, 0x25, 0x26});
      reg(R_V0) = c.result;
    });
    reg(R_A0) = 0x08B00000;
    run(eb::net_wlan_addr_get::address);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(psp_load_u8(0x08B00000), c.first);
    EXPECT_EQ(psp_load_u8(0x08B00006), 0xEEu);
  }
}

TEST_F(SendAddressTest, PeerListIsCountedAndFlattened) {
  // Three nodes, linked out of address order.
  const u32 nodes[] = {0x08B40000, 0x08B20000, 0x08B30000};
  for (u32 i = 0; i < 3; ++i) {
    // A node's first word links to the next one, and 0 ends the list. The order of the result must
    // follow these links, not the node addresses.
    psp_store_u32(nodes[i], i < 2 ? nodes[i + 1] : 0);
    put(nodes[i] + 132, {u8(0x10 * (i + 1)), 2, 3, 4, 5, u8(i)});
  }
  struct Case {
    u32 head, count;
  };
  // Starting at nodes[2] gives a list of one, since that node is the end of the chain. A head of 0
  // is the empty list, which must write no slot.
  const Case CASES[] = {{0, 0}, {nodes[2], 1}, {nodes[0], 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    reg(R_A0) = c.head;
    run(eb::net_peer_list_count::address);
    EXPECT_EQ(reg(R_V0), c.count);
    fill(0x08B00000, 32, 0xEE);
    reg(R_A0) = 0x08B00000;
    reg(R_A1) = c.head;
    run(eb::net_peer_list_addrs::address);
    EXPECT_EQ(reg(R_V0), 0u);
    // Index of the node the chain starts at: a count of 1 gives 2, so slot 0 is expected to begin
    // with 0x30 and its sixth byte to be 2.
    const u32 first = 3 - c.count;
    // One slot more than the longest list is checked, so a write past the last node would be
    // noticed. In used slots the last two bytes keep 0xEE, because only 6 of the 8 are copied.
    for (u32 i = 0; i < 4; ++i) {
      const std::vector<u8> expected =
          i < c.count ? std::vector<u8>{u8(0x10 * (first + i + 1)), 2, 3, 4, 5, u8(first + i), 0xEE, 0xEE}
                      : std::vector<u8>(8, 0xEE);
      EXPECT_EQ(get(0x08B00000 + 8 * i, 8), expected) << i;
    }
  }
}

TEST_F(SendAddressTest, PeerListCountLoopEntryAddsToTheCount) {
  psp_store_u32(0x08B20000, 0x08B30000);
  psp_store_u32(0x08B30000, 0);
  reg(R_A0) = 0x08B20000;
  // The loop entry skips the clearing of v0, so the two nodes are added to the 5 already there.
  reg(R_V0) = 5;
  run(0x088b05a4);
  EXPECT_EQ(reg(R_V0), 7u);
}

}  // namespace
