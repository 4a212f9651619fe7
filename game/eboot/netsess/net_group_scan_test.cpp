// The peer-list fetch (the size call, the cap at 18 nodes, the count and slots, the ad hoc
// layer's table) and the group table (names with padded indices, the caller's copy before the
// flags, the scan's matches).
#include "game/eboot/netsess/session_message_test_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace eb = game::eboot;

constexpr u32 SLOTS = 0x08B00000;
constexpr u32 COUNT = 0x08B01000;
constexpr u32 COPY = 0x08B02000;
constexpr u32 COUNT_BYTE = 0x08B03000;
constexpr u32 PEER_NID = game::imports::sceNetAdhocctlGetPeerList::nid;
constexpr u32 SCAN_NID = game::imports::sceNetAdhocctlGetScanInfo::nid;

// The fake firmware call serves both uses of the peer-list import. With a null buffer it reports
// size_length and size_result; with a buffer it writes linked nodes and returns list_result.
// Setting the four fields separately lets the second call disagree with the first.
class GroupScanTest : public SessionMessageTest {
 protected:
  u32 size_result = 0, size_length = 0, list_result = 0, list_nodes = 0;
  std::vector<u32> lengths_seen;
  void SetUp() override {
    SessionMessageTest::SetUp();
    fake_hle(PEER_NID, [this] {
      const u32 length = reg(R_A0), buffer = reg(R_A1);
      lengths_seen.push_back(psp_load_u32(length));
      if (buffer == 0) {
        psp_store_u32(length, size_length);
        reg(R_V0) = size_result;
        return;
      }
      // Like the length word it is given, the room is in bytes: 2736 / 152 = 18 nodes at most,
      // however many the list holds.
      const u32 room = psp_load_u32(length) / 152, nodes = std::min(room, list_nodes);
      for (u32 i = 0; i < nodes; ++i) {
        // Each node starts with the guest address of the next, and 0 ends the chain; the peer's
        // address sits at +132.
        psp_store_u32(buffer + 152 * i, i + 1 < nodes ? buffer + 152 * (i + 1) : 0);
        put(buffer + 152 * i + 132, address(0xB0 + i));
      }
      // The length word now holds the bytes written, which the fetch passes on to the table sync.
      psp_store_u32(length, 152 * nodes);
      reg(R_V0) = list_result;
    });
    fake_fn(eb::net_peer_table_sync::address, [this] {
      seen.push_back("sync " + std::to_string(reg(R_A1)));
    });
  }
  void fetch() {
    lengths_seen.clear();
    seen.clear();
    reg(R_A0) = SLOTS;
    reg(R_A1) = COUNT;
    run(eb::net_peer_list_fetch::address);
  }
};

// The size call reports 20 * 152 = 3040 bytes, so the fetch lowers the length to 2736 before the
// second call. Without the cap, the node buffer in its stack frame would be overrun.
TEST_F(GroupScanTest, FetchCapsAtEighteenNodesAndFillsCountAndSlots) {
  size_length = 152 * 20;
  list_nodes = 20;
  list_result = 5;
  fill(SLOTS, 8 * 19, 0xEE);
  fetch();
  EXPECT_EQ(reg(R_V0), 5u);
  EXPECT_EQ(lengths_seen, (std::vector<u32>{0, 2736}));
  EXPECT_EQ(psp_load_u32(COUNT), 18u);
  // The last slot holds address 0xB0 + 17. Six bytes of each 8-byte slot are written and the other
  // two keep their old content.
  EXPECT_EQ(get(SLOTS + 8 * 17, 8), (std::vector<u8>{0xB0 + 17, 2, 3, 4, 5, 6, 0xEE, 0xEE}));
  EXPECT_EQ(psp_load_u8(SLOTS + 8 * 18), 0xEEu);
  EXPECT_EQ(seen, (std::vector<std::string>{"sync 2736"}));
}

// A length of 0 skips the second call, and the count is not written: the caller's 9 stays. The
// peer table is still synced with length 0, and the size call's result is returned.
TEST_F(GroupScanTest, FetchOfAnEmptyListTouchesNothing) {
  size_length = 0;
  size_result = 3;
  psp_store_u32(COUNT, 9);
  fetch();
  EXPECT_EQ(reg(R_V0), 3u);
  EXPECT_EQ(psp_load_u32(COUNT), 9u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sync 0"}));
  EXPECT_EQ(lengths_seen.size(), 1u);
}

// The code is negative as a signed word. The caller gets 0 in place of the error, so only the
// untouched count tells this failure from success.
TEST_F(GroupScanTest, FailedSizeCallReturnsZeroAndWritesNothing) {
  size_result = 0x80410B08;
  size_length = 152;
  psp_store_u32(COUNT, 9);
  fetch();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(COUNT), 9u);
  EXPECT_TRUE(seen.empty());
}

// The fetch clears its buffer and then counts from its head, so a second call that writes nothing
// still yields one node with a zero address and no successor. The count is 1 although the returned
// result is an error.
TEST_F(GroupScanTest, SecondCallWithoutNodesLeavesOneZeroSlot) {
  size_length = 152 * 2;
  list_nodes = 0;
  list_result = 0x80410B08;
  fill(SLOTS, 16, 0xEE);
  fetch();
  EXPECT_EQ(reg(R_V0), 0x80410B08u);
  EXPECT_EQ(psp_load_u32(COUNT), 1u);
  EXPECT_EQ(get(SLOTS, 8), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0xEE, 0xEE}));
  EXPECT_EQ(seen, (std::vector<std::string>{"sync 0"}));
}

// Adds the text routines and the scan import to the peer-list fakes, so the table can be built
// from names a test lists in scanned.
class GroupTableTest : public GroupScanTest {
 protected:
  std::vector<std::vector<u8>> scanned;  // group names in scan order
  u32 scan_result = 0;
  void SetUp() override {
    GroupScanTest::SetUp();
    put(NET_GROUP_PREFIX, {'S', 'K', 'Q', 'L', '0', '1'});
    // The game's format prints the plain index; "%d" stands in for it.
    fake_fn(eb::sprintf::address, [] {
      char text[16];
      std::snprintf(text, sizeof text, "%u", guest_regs.r[R_A2]);
      // The bound includes the terminating zero, which the faked strlen needs to stop.
      for (u32 k = 0; k <= std::strlen(text); ++k) psp_store_u8(guest_regs.r[R_A0] + k, text[k]);
    });
    fake_fn(eb::strlen::address, [] {
      u32 n = 0;
      while (psp_load_u8(guest_regs.r[R_A0] + n) != 0) ++n;
      guest_regs.r[R_V0] = n;
    });
    // Scan records are laid out 28 bytes apart, with the next record's guest address at +0 and the
    // group name at +8.
    fake_hle(SCAN_NID, [this] {
      const u32 length = reg(R_A0), buffer = reg(R_A1);
      EXPECT_EQ(psp_load_u32(length), 812u);
      for (u32 i = 0; i < scanned.size(); ++i) {
        psp_store_u32(buffer + 28 * i, i + 1 < scanned.size() ? buffer + 28 * (i + 1) : 0);
        put(buffer + 28 * i + 8, scanned[i]);
      }
      psp_store_u32(length, 28 * scanned.size());
      reg(R_V0) = scan_result;
    });
  }
  void build() {
    // The copy is 384 bytes; the 16 beyond it show an overrun.
    fill(COPY, 400, 0xEE);
    reg(R_A0) = COUNT_BYTE;
    reg(R_A1) = COPY;
    run(eb::net_group_table_get::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(COUNT_BYTE), 24u);
  }
  static std::vector<u8> name(u32 i) {
    return {'S', 'K', 'Q', 'L', '0', '1', u8('0' + i / 10), u8('0' + i % 10)};
  }
  static u32 found(u32 i) { return psp_load_u8(NET_GROUP_TABLE + 16 * i + 12); }
};

TEST_F(GroupTableTest, NamesCarryTwoDigitIndicesAndTheCopyHasNoFlags) {
  // Group 7 is in the scan, so its flag is set in the table but must be missing from the copy,
  // which is taken before the scan is read.
  scanned = {name(7)};
  build();
  for (u32 i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    std::vector<u8> entry = name(i);
    entry.resize(16, 0);
    EXPECT_EQ(get(COPY + 16 * i, 16), entry);
    EXPECT_EQ(found(i), i == 7 ? 1u : 0u);
  }
  EXPECT_EQ(psp_load_u8(COPY + 384), 0xEEu);
}

TEST_F(GroupTableTest, DuplicatesAndStrangersInTheScan) {
  // The stranger ends in 03 like entry 3, but all eight characters are compared, so it matches
  // nothing. Neither it nor the repeated name stops the walk, which still reaches entry 23, the
  // last of the table.
  scanned = {name(3), {'X', 'X', 'X', 'X', 'X', 'X', '0', '3'}, name(3), name(23)};
  build();
  for (u32 i = 0; i < 24; ++i) {
    EXPECT_EQ(found(i), i == 3 || i == 23 ? 1u : 0u) << i;
  }
}

TEST_F(GroupTableTest, FailedOrEmptyScanLeavesEveryFlagZero) {
  for (const u32 result : {0u, 0x80410B08u}) {
    SCOPED_TRACE(result);
    // The failing case does leave a matching record in the buffer, so the flags stay 0 only
    // because the result is checked before the records are read.
    scanned = result == 0 ? std::vector<std::vector<u8>>{} : std::vector<std::vector<u8>>{name(1)};
    scan_result = result;
    build();
    for (u32 i = 0; i < 24; ++i) {
      EXPECT_EQ(found(i), 0u) << i;
    }
  }
}

TEST_F(GroupTableTest, LongerIndexTextGivesItsFirstTwoCharacters) {
  // Replaces the fixture's formatter. A three-character text takes the same branch as a
  // two-character one, so "123" gives "12".
  fake_fn(eb::sprintf::address, [] {
    put(guest_regs.r[R_A0], {'1', '2', '3', 0});
  });
  build();
  EXPECT_EQ(get(NET_GROUP_TABLE + 6, 2), (std::vector<u8>{'1', '2'}));
}

}  // namespace
