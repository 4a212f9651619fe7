// Session peer entries: clearing, record key tests and stores, and the own member's mark.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
constexpr u32 ADDR = 0x08A00000;
constexpr u32 RECORD = 0x08A00101;  // unaligned on purpose

// The two fakes stand in for guest routines the peer code calls, so each result depends only on
// the bytes a test writes to the roster, ADDR and RECORD.
class NetPeersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Gives 0 when all six bytes agree and 1 as soon as one differs, so callers must read 0 as a
    // match.
    fake_fn(eb::mac_differs::address, [this] {
      u32 differ = 0;
      for (u32 i = 0; i < 6; ++i) differ |= psp_load_u8(reg(R_A0) + i) != psp_load_u8(reg(R_A1) + i);
      reg(R_V0) = differ;
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
  }
  // An entry is 168 bytes: 8 at the head, then eight 20-byte records, since 8 + 20 * 8 = 168.
  // Record k starts at 8 + 20 * k.
  static u32 peer(u32 i) { return NET_ROSTER + 168 * i; }
  // The six bytes count up from the tag, so 0x50 gives 50 51 52 53 54 55. Tag 0 writes six zeros
  // instead of 0 to 5, which makes the address of a free entry.
  static void address(u32 at, u32 tag) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(at + i, tag == 0 ? 0 : tag + i);
  }
  // The defaults suit the record routines, which take the index in a0, the address in a1 and the
  // record in a2. The clear test passes its address as a0 instead.
  u32 run(u32 address, u32 a0, u32 a1 = ADDR, u32 a2 = RECORD) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_V1) = 0xBAD;  // loop counters start from their own zero
    call(address);
    return reg(R_V0);
  }
};

TEST_F(NetPeersTest, ClearOnlyLooksAtTheFirstFour) {
  address(ADDR, 0x50);
  // Entry 5 holds the address but lies past the four that are searched, so the call answers 1 and
  // byte +100 keeps its 9.
  address(peer(5), 0x50);
  psp_store_u8(peer(5) + 100, 9);
  EXPECT_EQ(run(eb::net_peer_clear::address, ADDR), 1u);
  EXPECT_EQ(psp_load_u8(peer(5) + 100), 9u);
  address(peer(2), 0x50);
  address(peer(3), 0x50);
  // The last byte of the entry: it reads 0 afterwards only if the clear covers all 168 bytes.
  psp_store_u8(peer(2) + 167, 9);
  psp_store_u8(peer(3) + 0, 0x50);
  EXPECT_EQ(run(eb::net_peer_clear::address, ADDR), peer(2));
  EXPECT_EQ(psp_load_u8(peer(2)), 0u);
  EXPECT_EQ(psp_load_u8(peer(2) + 167), 0u);
  EXPECT_EQ(psp_load_u8(peer(3)), 0x50u);  // only the first match
}

TEST_F(NetPeersTest, RecordKeysAndStores) {
  address(ADDR, 0x20);
  address(peer(1), 0x20);
  address(peer(2), 0x20);
  for (u32 i = 0; i < 20; ++i) psp_store_u8(RECORD + i, 0xA0 + i);
  // For k = 3 the record starts at +68, so its key bytes 6 and 7 are at +74 and +75. They are
  // compared with 0xA6 and 0xA7 from RECORD.
  const u32 k = 3, at = 8 + 20 * k;
  psp_store_u8(peer(1) + at + 6, 0xA6);  // only one key byte
  psp_store_u8(peer(2) + at + 6, 0xA6);
  psp_store_u8(peer(2) + at + 7, 0xA7);
  // The index counts as a halfword, so 0x10003 means record 3. Entry 1 has the address but half
  // the key, and the scan must go on to entry 2 instead of stopping at the first address match.
  EXPECT_EQ(run(eb::net_peer_record_matches::address, 0x10000 + k), 1u);
  psp_store_u8(peer(2) + at + 7, 0);
  EXPECT_EQ(run(eb::net_peer_record_matches::address, k), 0u);
  psp_store_u8(peer(15) + at + 6, 0xA6);  // the last entry is scanned too
  psp_store_u8(peer(15) + at + 7, 0xA7);
  address(peer(15), 0x20);
  EXPECT_EQ(run(eb::net_peer_record_matches::address, k), 1u);

  // Store into record 7 of the first entry with the address: bytes +148 to +167 only.
  for (u32 a = reg(R_SP) - 256; a < reg(R_SP); ++a) psp_store_u8(a, 0xEE);  // stale stack bytes
  // Guard bytes on both sides of record 7: +147 ends record 6, and the first byte of entry 2
  // follows +167 directly. The second guard also changes entry 2's address, so from here it no
  // longer matches ADDR.
  psp_store_u8(peer(1) + 147, 0x11);
  psp_store_u8(peer(2), 0x11);
  // The store answers 0 when it wrote and 1 when no entry has the address, the reverse of the
  // match test, where 1 means found.
  EXPECT_EQ(run(eb::net_peer_record_store::address, 7), 0u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(peer(1) + 148 + i), 0xA0 + i) << i;
  EXPECT_EQ(psp_load_u8(peer(1) + 147), 0x11u);
  EXPECT_EQ(psp_load_u8(peer(2)), 0x11u);
  address(ADDR, 0x70);
  EXPECT_EQ(run(eb::net_peer_record_store::address, 7), 1u);
  // An all-zero address matches a free entry.
  address(ADDR, 0);
  // Entry 0 was not written in this test, so its zero address is the first match and record 0
  // lands at +8.
  EXPECT_EQ(run(eb::net_peer_record_store::address, 0), 0u);
  EXPECT_EQ(psp_load_u8(peer(0) + 8), 0xA0u);
  EXPECT_EQ(run(eb::net_peer_record_matches::address, 0), 1u);  // the record just stored there
}

TEST_F(NetPeersTest, OwnMemberMarkedOnlyWhenListedAndAMember) {
  // The fakes capture these by reference, so changing a flag between calls changes the next
  // answer. 0 means the address is present.
  u32 lacks_list = 0, lacks_member = 0;
  std::vector<u32> marked;
  fake_fn(eb::own_address_copy::address, [this] {
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(reg(R_A0) + i), 0u);  // cleared first
    for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_A0) + i, 0x30 + i);
  });
  fake_fn(eb::address_list_lacks::address, [&] {
    EXPECT_EQ(reg(R_A1), 0x09A1FE08u);
    EXPECT_EQ(psp_load_u8(reg(R_A0)), 0x30u);
    reg(R_V0) = lacks_list;
  });
  fake_fn(eb::member_table_lacks::address, [&] { reg(R_V0) = lacks_member; });
  fake_fn(eb::member_mark_by_address::address, [&] { marked.push_back(psp_load_u8(reg(R_A0) + 5)); });
  // A nonzero word here lets the routine go on to the list at 0x09A1FE08, just after it. The last
  // call sets it to 0.
  psp_store_u32(0x09A1FE04, 2);
  // None of these codes may reach the list check. 0x16003 has a nonzero upper halfword, unlike the
  // others.
  for (u32 code : {0x6205u, 0x6202u, 0x6201u, 0x6005u, 0x6004u, 0x6003u, 0x6002u, 0x6001u, 0x16003u}) {
    reg(R_A0) = code;
    call(eb::net_event_mark_own_member::address);
  }
  EXPECT_TRUE(marked.empty());
  EXPECT_EQ(calls(eb::address_list_lacks::address), 0u);
  reg(R_A0) = 0x6000;
  call(eb::net_event_mark_own_member::address);
  // The mark fake logs byte 5 of the address it gets, and the copied address counts up from 0x30,
  // so 0x35 shows that the same address was passed on.
  EXPECT_EQ(marked, std::vector<u32>{0x35});
  lacks_member = 1;
  reg(R_A0) = 0x6000;
  call(eb::net_event_mark_own_member::address);
  lacks_member = 0;
  lacks_list = 1;
  reg(R_A0) = 0x6000;
  call(eb::net_event_mark_own_member::address);
  lacks_list = 0;
  psp_store_u32(0x09A1FE04, 0);
  reg(R_A0) = 0x6000;
  call(eb::net_event_mark_own_member::address);
  EXPECT_EQ(marked.size(), 1u);
  // One call each for the successful mark, the missing member and the missing list entry. With the
  // word at 0 the list is not consulted, so the count stays at 3.
  EXPECT_EQ(calls(eb::address_list_lacks::address), 3u);
}

}  // namespace
