// The session info table and the member table: counts, presence, add (one record per address
// for the info table, none checked for the members), removal without compaction, and the
// member's data block.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

u32 info(u32 slot) { return NET_SESSION_LIST + NET_STATUS_RECORD_SIZE * slot; }
u32 member(u32 slot) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * slot; }

class TablesTest : public SessionTest {
 protected:
  static constexpr u32 ADDRESS = 0x08B00003;  // any alignment
  static constexpr u32 RECORD = 0x08B00100;   // word-aligned

  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
  }
  u32 run(u32 function, u32 a0 = 0, u32 a1 = 0) {
    r(R_A0) = a0;
    r(R_A1) = a1;
    call(function);
    return r(R_V0);
  }
};

TEST_F(TablesTest, EmptyTablesAnswerNothingFound) {
  put_mac(ADDRESS, 1);
  EXPECT_EQ(run(eb::netsess_info_count::address), 0u);
  EXPECT_EQ(run(eb::netsess_member_count::address), 0u);
  EXPECT_EQ(run(eb::netsess_info_missing::address, ADDRESS), 1u);
  EXPECT_EQ(run(eb::netsess_member_missing::address, ADDRESS), 1u);
  EXPECT_EQ(run(eb::netsess_info_remove::address, ADDRESS), 0u);
  EXPECT_EQ(run(eb::netsess_member_table_remove::address, ADDRESS), 0u);
  EXPECT_EQ(run(eb::netsess_member_data_set::address, ADDRESS, RECORD), 1u);
  EXPECT_TRUE(all_zero(NET_HOST_MEMBERS, 800));
}

TEST_F(TablesTest, InfoAddKeepsOneRecordPerAddressAndFillsTheFirstEmptySlot) {
  put_mac(info(0), 1);
  put_mac(info(1), 2);
  put_mac(info(3), 3);
  psp_store_u8(info(3) + 50, 0x44);
  fill(RECORD, NET_STATUS_RECORD_SIZE, 0x5A);
  put_mac(RECORD, 3);  // already in slot 3: nothing changes
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(psp_load_u8(info(3) + 50), 0x44u);
  EXPECT_TRUE(all_zero(info(2), NET_STATUS_RECORD_SIZE));
  put_mac(RECORD, 4);
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(bytes_at(info(2), NET_STATUS_RECORD_SIZE), bytes_at(RECORD, NET_STATUS_RECORD_SIZE));
  EXPECT_EQ(run(eb::netsess_info_count::address), 4u);
  put_mac(RECORD, 5);  // full: dropped
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(run(eb::netsess_info_missing::address, RECORD), 1u);
  // Removal leaves the others in place; the next add fills the hole.
  put_mac(ADDRESS, 2);
  EXPECT_EQ(run(eb::netsess_info_missing::address, ADDRESS), 0u);
  EXPECT_EQ(run(eb::netsess_info_remove::address, ADDRESS), 1u);
  EXPECT_TRUE(all_zero(info(1), NET_STATUS_RECORD_SIZE));
  EXPECT_EQ(psp_load_u8(info(2)), 0xA4u);
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(psp_load_u8(info(1)), 0xA5u);
}

TEST_F(TablesTest, MemberAddDoesNotLookForTheAddressAndCountsBoth) {
  put_mac(member(0), 1);
  fill(RECORD, NET_MEMBER_SIZE, 0x3C);
  put_mac(RECORD, 1);
  EXPECT_EQ(run(eb::netsess_member_add::address, RECORD), 0u);
  EXPECT_EQ(bytes_at(member(1), NET_MEMBER_SIZE), bytes_at(RECORD, NET_MEMBER_SIZE));
  EXPECT_EQ(run(eb::netsess_member_count::address), 2u);
  put_mac(member(2), 2);
  put_mac(member(3), 3);
  put_mac(RECORD, 4);
  EXPECT_EQ(run(eb::netsess_member_add::address, RECORD), 0u);  // full
  EXPECT_EQ(run(eb::netsess_member_missing::address, RECORD), 1u);
  // The first match is removed; the second copy stays.
  EXPECT_EQ(run(eb::netsess_member_table_remove::address, member(1)), 1u);
  EXPECT_TRUE(all_zero(member(0), NET_MEMBER_SIZE));
  EXPECT_EQ(psp_load_u8(member(1)), 0xA1u);
}

TEST_F(TablesTest, SearchesStopAtTheFourthSlot) {
  // The info table's fifth slot would be the member table's first record.
  put_mac(ADDRESS, 6);
  put_mac(member(0), 6);
  for (u32 s = 0; s < 4; ++s) put_mac(info(s), 1 + s);
  EXPECT_EQ(run(eb::netsess_info_missing::address, ADDRESS), 1u);
  EXPECT_EQ(run(eb::netsess_info_remove::address, ADDRESS), 0u);
  fill(info(3), 100, 0);
  fill(RECORD, 100, 0x12);
  put_mac(RECORD, 6);
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(psp_load_u8(info(3)), 0xA6u);
  // The member table's fifth slot would be the candidate list.
  put_mac(NET_HOST_MEMBERS + 800, 6);
  for (u32 s = 0; s < 4; ++s) put_mac(member(s), 1 + s);
  EXPECT_EQ(run(eb::netsess_member_missing::address, ADDRESS), 1u);
  EXPECT_EQ(run(eb::netsess_member_table_remove::address, ADDRESS), 0u);
  EXPECT_EQ(run(eb::netsess_member_data_set::address, ADDRESS, RECORD), 1u);
  EXPECT_EQ(psp_load_u8(NET_HOST_MEMBERS + 800), 0xA6u);
  for (u32 s = 0; s < 4; ++s) {
    put_mac(ADDRESS, 1 + s);  // every slot is searched
    EXPECT_EQ(run(eb::netsess_member_missing::address, ADDRESS), 0u) << s;
    EXPECT_EQ(run(eb::netsess_info_missing::address, ADDRESS), s == 3 ? 1u : 0u) << s;
  }
}

TEST_F(TablesTest, AZeroAddressMatchesTheFirstEmptySlot) {
  put_mac(member(0), 1);
  fill(member(1) + 8, 100, 0x22);  // empty by its address, with stale bytes
  fill(ADDRESS, 8, 0);
  EXPECT_EQ(run(eb::netsess_member_missing::address, ADDRESS), 0u);
  EXPECT_EQ(run(eb::netsess_member_table_remove::address, ADDRESS), 1u);
  EXPECT_TRUE(all_zero(member(1), NET_MEMBER_SIZE));
  EXPECT_EQ(run(eb::netsess_member_count::address), 1u);
}

TEST_F(TablesTest, MemberDataSetReplacesOnlyTheDataBlock) {
  put_mac(member(2), 7);
  fill(member(2) + 8, 192, 0x11);
  for (u32 k = 0; k < NET_MEMBER_LARGE_BLOCK; ++k) psp_store_u8(RECORD + 2 + k, k);
  put_mac(ADDRESS, 7);
  EXPECT_EQ(run(eb::netsess_member_data_set::address, ADDRESS, RECORD + 2), 0u);
  EXPECT_EQ(bytes_at(member(2) + 32, NET_MEMBER_LARGE_BLOCK), bytes_at(RECORD + 2, NET_MEMBER_LARGE_BLOCK));
  EXPECT_EQ(psp_load_u8(member(2) + 31), 0x11u);
  EXPECT_EQ(psp_load_u8(member(2) + 196), 0x11u);
  EXPECT_EQ(psp_load_u8(member(2) + 197), 0x11u);
  EXPECT_EQ(psp_load_u8(member(2)), 0xA7u);
}


// An add fills slot 0 of an empty table, copies exactly one record, and never writes past the
// table's fourth slot.
TEST_F(TablesTest, AddsStayInsideTheirSlots) {
  fill(RECORD, NET_MEMBER_SIZE + 4, 0x77);
  put_mac(RECORD, 1);
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_EQ(bytes_at(info(0), NET_STATUS_RECORD_SIZE), bytes_at(RECORD, NET_STATUS_RECORD_SIZE));
  EXPECT_TRUE(all_zero(info(1), NET_STATUS_RECORD_SIZE));
  EXPECT_EQ(run(eb::netsess_member_add::address, RECORD), 0u);
  EXPECT_EQ(bytes_at(member(0), NET_MEMBER_SIZE), bytes_at(RECORD, NET_MEMBER_SIZE));
  EXPECT_TRUE(all_zero(member(1), NET_MEMBER_SIZE));
  fill(member(0), NET_MEMBER_SIZE, 0);
  for (u32 s = 1; s < 4; ++s) put_mac(info(s), 1 + s);
  put_mac(RECORD, 6);  // the table is full
  EXPECT_EQ(run(eb::netsess_info_add::address, RECORD), 0u);
  EXPECT_TRUE(all_zero(member(0), NET_STATUS_RECORD_SIZE));
  // The member table's fifth slot would be the candidate list.
  for (u32 s = 0; s < 4; ++s) put_mac(member(s), 1 + s);
  EXPECT_EQ(run(eb::netsess_member_add::address, RECORD), 0u);
  EXPECT_TRUE(all_zero(member(4), NET_MEMBER_SIZE));
}

}  // namespace
