// The member table lookups and the candidate list: the ready count over empty slots, the ready
// byte written and read, the membership check, and the candidate list's add and confirm.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

u32 member(u32 slot) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * slot; }
u32 candidate(u32 slot) { return NET_MEMBER_LIST + 4 + NET_MEMBER_SIZE * slot; }

class LookupsTest : public SessionTest {
 protected:
  static constexpr u32 ADDRESS = 0x08B00001;
  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
  }
  u32 run(u32 function, u32 n, u32 a1 = 0) {
    put_mac(ADDRESS, n);
    r(R_A0) = ADDRESS;
    r(R_A1) = a1;
    call(function);
    return r(R_V0);
  }
};

TEST_F(LookupsTest, ReadyBytesOfMembersOnly) {
  put_mac(member(0), 0);
  put_mac(member(1), 1);
  put_mac(member(3), 3);
  psp_store_u8(member(1) + 197, 7);
  psp_store_u8(member(3) + 197, 1);
  psp_store_u8(member(2) + 197, 1);  // an empty slot's stale byte never counts
  call(eb::netsess_ready_count::address);
  EXPECT_EQ(r(R_V0), 2u);
  EXPECT_EQ(run(eb::netsess_member_ready_set::address, 0, 0x102), 0u);
  EXPECT_EQ(psp_load_u8(member(0) + 197), 2u);
  EXPECT_EQ(run(eb::netsess_member_ready_get::address, 0), 2u);
  EXPECT_EQ(run(eb::netsess_member_ready_get::address, 1), 7u);
  EXPECT_EQ(run(eb::netsess_member_ready_set::address, 5, 9), 0u);  // not a member: nothing
  EXPECT_EQ(run(eb::netsess_member_ready_get::address, 5), 0u);
  psp_store_u8(member(3) + 197, 0);
  EXPECT_EQ(run(eb::netsess_member_ready_get::address, 3), 0u);
  EXPECT_EQ(run(eb::netsess_member_check::address, 3), 0u);
  EXPECT_EQ(run(eb::netsess_member_check::address, 5), 0x8000u);
  call(eb::netsess_ready_count::address);
  EXPECT_EQ(r(R_V0), 2u);
}

TEST_F(LookupsTest, TheCandidateListTakesEachAddressOnce) {
  put_mac(candidate(1), 1);
  fill(candidate(0) + 8, 192, 0x33);  // the rest of a free record is left for the caller
  EXPECT_EQ(run(eb::netsess_list_add::address, 1), 0u);
  EXPECT_EQ(run(eb::netsess_list_add::address, 2), 0x09A29688u);
  EXPECT_EQ(bytes_at(candidate(0), 8), mac(2));
  EXPECT_EQ(psp_load_u8(candidate(0) + 8), 0x33u);
  EXPECT_EQ(run(eb::netsess_list_add::address, 3), candidate(2));
  EXPECT_EQ(run(eb::netsess_list_add::address, 4), candidate(3));
  EXPECT_EQ(run(eb::netsess_list_add::address, 5), 0u);  // full
  EXPECT_EQ(run(eb::netsess_list_confirm::address, 3), 0u);
  EXPECT_EQ(psp_load_u8(candidate(2) + 197), 1u);
  EXPECT_EQ(run(eb::netsess_list_confirm::address, 6), 0u);
  for (u32 s : {1u, 3u}) EXPECT_EQ(psp_load_u8(candidate(s) + 197), 0u) << s;
}

// The searches look at the table's four slots only: an address in the record past the last slot (4)
// is not found, and nothing is written there.
TEST_F(LookupsTest, SearchesStopAfterTheFourthSlot) {
  put_mac(member(4), 6);
  put_mac(candidate(4), 6);
  EXPECT_EQ(run(eb::netsess_member_check::address, 6), 0x8000u);
  psp_store_u8(member(4) + 197, 5);
  EXPECT_EQ(run(eb::netsess_member_ready_get::address, 6), 0u);
  EXPECT_EQ(run(eb::netsess_member_ready_set::address, 6, 9), 0u);
  EXPECT_EQ(psp_load_u8(member(4) + 197), 5u);
  EXPECT_EQ(run(eb::netsess_list_confirm::address, 6), 0u);
  EXPECT_EQ(psp_load_u8(candidate(4) + 197), 0u);
}

}  // namespace
