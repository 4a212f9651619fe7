// The NetSession's lists keyed by MAC: sorting, the move to the front, the member list's add and
// remove, the join list and PeerList preparation, and the host list's store, remove and look-ups.
#include <gtest/gtest.h>

#include "game/eboot/camera_session/net_session_test_world.h"

namespace {

using namespace net_test;

// Runs the session's list routines by address over emulated memory and checks the records, count
// bytes and return registers they leave behind. Each test lays out records and a count at NET,
// starts a routine through run or call, then reads the memory back. The member, join, peer and
// host lists share one order, largest MAC first, so most expectations depend on both the edit and
// the sort after it. Steps within a test build on the lists left by earlier steps, so their order
// matters.
class ListsTest : public NetWorld {};

TEST_F(ListsTest, TheMemberListSortsLargestFirstByItsCount) {
  struct Case {
    std::vector<Mac> in;
    // Kept apart from the number of records in the list, so a case can claim fewer records than it
    // lays out; only its low byte reaches the session.
    u32 count;
    std::vector<Mac> out;
  };
  const Case CASES[] = {
      {{mac(1), mac(3), mac(2)}, 3, {mac(3), mac(2), mac(1)}},
      {{mac(9, 0x01), mac(0xFF, 0x00)}, 2, {mac(9, 0x01), mac(0xFF, 0x00)}},  // the first byte decides
      {{Mac{}, mac(1)}, 2, {mac(1), Mac{}}},                                  // zero sorts last
      {{mac(1), mac(3)}, 1, {mac(1), mac(3)}},                                // one record: nothing
      {{mac(1), mac(3)}, 0, {mac(1), mac(3)}},
      {{mac(1), mac(3)}, 0xFF, {mac(1), mac(3)}},                             // negative
  };
  for (const Case& c : CASES) {
    members(c.in);
    // Has to follow members(), which sets the count itself; this store replaces it with the case's
    // own.
    psp_store_u8(NET + NET_SESSION_MEMBER_COUNT, c.count);
    run(eb::member_list_sort::address);
    // Reads back as many records as expected, not as many as counted, so records beyond the count
    // are shown to stay put.
    EXPECT_EQ(member_macs(static_cast<u32>(c.out.size())), c.out) << c.count;
  }
  // The records move whole; equal keys keep their order.
  members({mac(1), mac(5), mac(5)});
  // Offset 50 marks each record's origin: the two mac(5) records carry 0x11 and 0x22, while the
  // mac(1) record keeps its 0xA0 fill and ends up last.
  psp_store_u8(member(1) + 50, 0x11);
  psp_store_u8(member(2) + 50, 0x22);
  run(eb::member_list_sort::address);
  EXPECT_EQ(psp_load_u8(member(0) + 50), 0x11u);
  EXPECT_EQ(psp_load_u8(member(1) + 50), 0x22u);
  EXPECT_EQ(psp_load_u8(member(2) + 50), 0xA0u);
}

TEST_F(ListsTest, AddingAMemberAppendsSortsAndKeepsTwoBytes) {
  constexpr u32 PEER = 0x08E00000;
  for (u32 k = 0; k < SESSION_MEMBER_SIZE; ++k) psp_store_u8(PEER + k, 0x70 + (k & 7));
  put_mac(PEER, mac(7));
  members({mac(9), mac(2)});
  // Slot 2 is where the append lands with two members present. The peer's pattern has 0x76 and
  // 0x77 at these offsets, so a copy would overwrite the markers. The sort then carries the record
  // to slot 1, where it is checked.
  psp_store_u8(member(2) + 30, 0xEE);
  psp_store_u8(member(2) + 31, 0xEF);
  run(eb::member_add::address, PEER);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 3u);
  EXPECT_EQ(member_macs(3), (std::vector<Mac>{mac(9), mac(7), mac(2)}));
  EXPECT_EQ(psp_load_u8(member(1) + 30), 0xEEu);  // not copied
  EXPECT_EQ(psp_load_u8(member(1) + 31), 0xEFu);
  EXPECT_EQ(psp_load_u8(member(1) + 29), psp_load_u8(PEER + 29));
  EXPECT_EQ(psp_load_u8(member(1) + 32), psp_load_u8(PEER + 32));
  EXPECT_EQ(psp_load_u8(member(1) + 199), psp_load_u8(PEER + 199));
  // Already a member: nothing changes.
  psp_store_u8(PEER + 100, 0x01);
  // The peer's byte 100 now differs from the stored one (0x01 against 0x74), so a refresh of the
  // existing record would show.
  run(eb::member_add::address, PEER);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 3u);
  EXPECT_NE(psp_load_u8(member(1) + 100), 0x01u);
  // Full: not added, not sorted.
  members({mac(1), mac(2), mac(3), mac(4)});
  run(eb::member_add::address, PEER);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 4u);
  EXPECT_EQ(member_macs(4), (std::vector<Mac>{mac(1), mac(2), mac(3), mac(4)}));
}

TEST_F(ListsTest, RemovingClearsSortsAndLowersTheCountToOneAtLeast) {
  constexpr u32 KEY = 0x08E00000;
  put_mac(KEY, mac(5));
  members({mac(9), mac(5), mac(2)});
  run(eb::member_remove::address, KEY);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 2u);
  // The cleared record has to be sorted under the old count of 3. Sorting only two records would
  // leave the zero MAC in slot 1 and mac(2) behind it.
  EXPECT_EQ(member_macs(3), (std::vector<Mac>{mac(9), mac(2), Mac{}}));
  EXPECT_EQ(psp_load_u8(member(2) + 100), 0u);  // cleared whole
  members({mac(5)});
  run(eb::member_remove::address, KEY);
  // The count stays at 1 although the only record is now zero, so a count of 1 does not prove that
  // a member is present.
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBER_COUNT), 1u);
  EXPECT_EQ(mac_at(member(0)), Mac{});
  members({mac(9)});
  run(eb::member_remove::address, KEY);  // not a member
  EXPECT_EQ(mac_at(member(0)), mac(9));
  EXPECT_EQ(psp_load_u8(member(0) + 100), 0xA0u);
}

TEST_F(ListsTest, TheJoinAndPeerListsPutTheStatusMachineFirst) {
  // The fake writes a whole status record to the address in a0 and names mac(3) as the status
  // machine, the MAC both prepare routines look for.
  fake_word(eb::netsess_status_copy::address, [] {
    for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0x4E);  // all 100 bytes
    put_mac(guest_regs.r[R_A0], mac(3));
    return 0u;
  });
  auto join = [](u32 i) { return NET + NET_SESSION_JOIN_LIST + SESSION_MEMBER_SIZE * i; };
  put_mac(join(0), mac(1));
  put_mac(join(1), mac(3));
  put_mac(join(2), mac(7));
  put_mac(join(3), mac(2));
  psp_store_u8(NET + NET_SESSION_JOIN_COUNT, 4);
  run(eb::join_list_prepare::address);
  // From 1, 3, 7, 2 the match mac(3) moves to the front, and only the remaining three are sorted:
  // 7, 2, 1.
  EXPECT_EQ(mac_at(join(0)), mac(3));
  EXPECT_EQ(mac_at(join(1)), mac(7));
  EXPECT_EQ(mac_at(join(2)), mac(2));
  EXPECT_EQ(mac_at(join(3)), mac(1));
  // Not in the list: the first record stays, the others sort.
  put_mac(join(0), mac(5));
  put_mac(join(1), mac(1));
  put_mac(join(2), mac(6));
  psp_store_u8(NET + NET_SESSION_JOIN_COUNT, 3);
  run(eb::join_list_prepare::address);
  EXPECT_EQ(mac_at(join(0)), mac(5));
  EXPECT_EQ(mac_at(join(1)), mac(6));
  EXPECT_EQ(mac_at(join(2)), mac(1));
  // The PeerList: this machine's entry index, the last match winning.
  auto peer = [](u32 i) { return NET + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE * i; };
  put_mac(peer(0), mac(1));
  put_mac(peer(1), OWN);
  put_mac(peer(2), mac(3));
  psp_store_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_COUNT, 3);
  // A value no entry can have, so the index read back later must have been written by the routine.
  psp_store_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX, 9);
  run(eb::peer_list_prepare::address);
  EXPECT_EQ(mac_at(peer(0)), mac(3));
  EXPECT_EQ(mac_at(peer(1)), OWN);  // ends in 0x55
  EXPECT_EQ(mac_at(peer(2)), mac(1));
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX), 1u);
  // The same MAC twice gives index 1, not 0: the search goes on after its first match.
  put_mac(peer(0), OWN);
  put_mac(peer(1), OWN);
  psp_store_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_COUNT, 2);
  run(eb::peer_list_prepare::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX), 1u);
  psp_store_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_COUNT, 0);
  // With an empty list the index is not written at all, so callers see the old value.
  psp_store_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX, 7);
  run(eb::peer_list_prepare::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX), 7u);
}

TEST_F(ListsTest, TheHostListStoresRemovesAndFinds) {
  constexpr u32 REC = 0x08E00000;
  auto record = [&](const Mac& m, u8 fill) {
    for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(REC + k, fill);
    put_mac(REC, m);
  };
  // A background unlike the fills used below, so bytes the append skips can be recognised.
  for (u32 k = 0; k < 4 * NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(NET + NET_SESSION_HOSTS + k, 0x99);
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 0);
  record(mac(2), 0x20);
  run(eb::host_list_upsert::address, REC);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(psp_load_u8(host(0) + 78), 0x99u);  // not copied on an append
  EXPECT_EQ(psp_load_u8(host(0) + 77), 0x20u);
  EXPECT_EQ(psp_load_u8(host(0) + 99), 0x20u);
  for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) {  // every other byte is the record's
    EXPECT_EQ(psp_load_u8(host(0) + k), k == 78 || k == 79 ? 0x99u : psp_load_u8(REC + k)) << k;
  }
  record(mac(5), 0x50);
  run(eb::host_list_upsert::address, REC);
  EXPECT_EQ(mac_at(host(0)), mac(5));
  EXPECT_EQ(mac_at(host(1)), mac(2));
  record(mac(2), 0x21);
  run(eb::host_list_upsert::address, REC);  // a refresh: all 100 bytes, in place
  // A MAC already listed replaces its record without raising the count, and now bytes 78 and 79
  // are copied too.
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 2u);
  EXPECT_EQ(psp_load_u8(host(1) + 78), 0x21u);
  record(mac(7), 0x70);
  run(eb::host_list_upsert::address, REC);
  record(mac(1), 0x10);
  run(eb::host_list_upsert::address, REC);
  record(mac(9), 0x90);
  run(eb::host_list_upsert::address, REC);  // a fifth: dropped
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 4u);
  // The list is full at 7, 5, 2, 1; mac(9) would have sorted first, yet a full list takes no
  // newcomer and evicts nobody.
  EXPECT_EQ(mac_at(host(0)), mac(7));
  EXPECT_EQ(mac_at(host(3)), mac(1));
  // Look-ups.
  put_mac(REC, mac(2));
  // Returns the address of the matching record, or 0 when there is none; the index look-up uses -1
  // instead, since 0 is a valid index.
  run(eb::net_state_byte4824_call::address, REC);
  EXPECT_EQ(reg(R_V0), host(2));
  run(eb::host_list_index_of::address, REC);
  EXPECT_EQ(reg(R_V0), 2u);
  put_mac(REC, mac(8));
  run(eb::net_state_byte4824_call::address, REC);
  EXPECT_EQ(reg(R_V0), 0u);
  run(eb::host_list_index_of::address, REC);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  // An unlisted host: nothing changes, the count included.
  put_mac(REC, mac(0x42));
  run(eb::host_list_remove::address, REC);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 4u);
  // Removal: sorted, the cleared record last; the last host leaves a count of 0.
  put_mac(REC, mac(5));
  run(eb::host_list_remove::address, REC);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 3u);
  EXPECT_EQ(mac_at(host(1)), mac(2));
  EXPECT_EQ(mac_at(host(3)), Mac{});
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 1);
  put_mac(REC, mac(7));
  run(eb::host_list_remove::address, REC);
  // Unlike the member list, which stops at 1, the host count reaches 0, and the look-up then finds
  // nothing.
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 0u);
  run(eb::host_list_index_of::address, REC);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  // A count beyond the four records is taken as four.
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 0x7F);
  // REC still holds mac(7), which was just removed, so this is an append that finds no room; the
  // oversized count byte itself is left as it was.
  run(eb::host_list_upsert::address, REC);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 0x7Fu);
}

TEST_F(ListsTest, TheLobbyStateIsAFixedAddress) {
  // Planted to show that the getter changes v0 but leaves v1 alone.
  reg(R_V1) = 0x1234;
  call(eb::net_lobby_state_get::address);
  EXPECT_EQ(reg(R_V0), 0x09A2887Cu);
  EXPECT_EQ(reg(R_V1), 0x1234u);
}

}  // namespace
