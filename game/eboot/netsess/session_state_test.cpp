// The state setter, the two compares with the current session, the stop latch and the member
// slots' ids.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

// The stride is a whole peer reply record, though the id takes only its first 8 bytes.
u32 slot(u32 i) { return NET_ROSTER + NET_PEER_REPLY_RECORD_SIZE * i; }
u32 peer(u32 i) { return NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * i; }

class StateTest : public SessionTest {};

TEST_F(StateTest, StateSetStoresAllThirtyTwoBits) {
  // Both halves are nonzero, so a store of only 16 bits would show.
  r(R_A0) = 0x12345678;
  call(eb::netsess_state_set::address);
  EXPECT_EQ(psp_load_u32(NET_SESSION_STATE), 0x12345678u);
}

TEST_F(StateTest, ComparesWithTheCurrentSessionsHostAndSerial) {
  put_mac(NET_SESSION_STATUS, 3);
  psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 5);
  const u32 id = 0x08B00001;
  put_bytes(id, {0xA3, 0xB1, 0xC2, 0xD3, 0xE4, 0xF3, 0x00, 0x00});  // other padding: still the host
  r(R_A0) = id;
  call(eb::netsess_mac_is_not_host::address);
  EXPECT_EQ(r(R_V0), 0u);
  // Changes the sixth byte, the last one compared, so a compare that stopped early would still
  // answer 0.
  psp_store_u8(id + 5, 0xF4);
  r(R_A0) = id;
  call(eb::netsess_mac_is_not_host::address);
  EXPECT_EQ(r(R_V0), 1u);
  // Only the low half counts: 0x10005 masks to 5 and matches the serial, while 0x50000 masks to 0
  // and differs.
  for (const auto& [code, expected] : {std::pair<u32, u32>{5, 0}, {0x10005, 0}, {6, 1}, {0x50000, 1}}) {
    r(R_A0) = code;
    call(eb::netsess_code_differs::address);
    EXPECT_EQ(r(R_V0), expected) << code;
  }
}

TEST_F(StateTest, StopLatchRaisesEventNineteenOnce) {
  event_handler(19);
  call(eb::netsess_stop_latch::address);
  call(eb::netsess_stop_latch::address);
  EXPECT_EQ(log, std::vector<std::string>{"event 19"});
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_ERROR_REPORTED), 1u);
  // Clearing the byte arms the latch again, so the third call adds a second log entry.
  psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_ERROR_REPORTED, 0);
  call(eb::netsess_stop_latch::address);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(StateTest, SlotIdsRebuildPacksTheSetPeerIds) {
  fake_addresses();
  // Records 0 and 2 stay empty; the destination moves on only after a set id, so ids 1 and 3 land
  // in slots 0 and 1.
  put_mac(peer(1), 1);
  put_mac(peer(3), 3);
  fill(slot(2), 8, 0x66);  // after the last written: left as it is
  // These bytes lie just past the 8-byte id and must survive the copy.
  fill(slot(0) + 8, 4, 0x44);
  call(eb::netsess_slot_ids_rebuild::address);
  EXPECT_EQ(bytes_at(slot(0), 8), mac(1));
  EXPECT_EQ(bytes_at(slot(1), 8), mac(3));
  EXPECT_EQ(bytes_at(slot(2), 8), std::vector<u8>(8, 0x66));
  EXPECT_EQ(psp_load_u8(slot(0) + 8), 0x44u);
  // Records 0, 1 and 3 are now set, so slots 0 to 2 become 7, 1, 3 and the 0x66 filler is
  // overwritten.
  put_mac(peer(0), 7);  // from the first record on
  call(eb::netsess_slot_ids_rebuild::address);
  EXPECT_EQ(bytes_at(slot(0), 8), mac(7));
  EXPECT_EQ(bytes_at(slot(2), 8), mac(3));
}

TEST_F(StateTest, SlotIdAddSkipsAPresentIdAndFillsTheFirstFreeSlot) {
  fake_addresses();
  const u32 id = 0x08B00003;
  // The id sits in the last slot with free ones before it: all four must be checked for it before
  // a free slot is filled, or slot 0 would get a duplicate.
  put_mac(slot(3), 1);
  put_mac(id, 1);
  r(R_A0) = id;
  call(eb::netsess_slot_id_add::address);
  EXPECT_TRUE(all_zero(slot(0), 8));
  put_mac(id, 2);
  put_mac(slot(0), 4);
  r(R_A0) = id;
  call(eb::netsess_slot_id_add::address);
  EXPECT_EQ(bytes_at(slot(1), 8), mac(2));
  put_mac(slot(2), 5);
  put_mac(id, 6);  // all four taken: no change
  r(R_A0) = id;
  call(eb::netsess_slot_id_add::address);
  EXPECT_EQ(bytes_at(slot(0), 8), mac(4));
  EXPECT_EQ(bytes_at(slot(1), 8), mac(2));
  EXPECT_EQ(bytes_at(slot(2), 8), mac(5));
  EXPECT_EQ(bytes_at(slot(3), 8), mac(1));
  fill(slot(1), 8, 0);
  fill(id, 8, 0);  // the zero id matches the free slot: never added
  r(R_A0) = id;
  call(eb::netsess_slot_id_add::address);
  EXPECT_TRUE(all_zero(slot(1), 8));
}

}  // namespace
