// The lobby's copies: the members in use packed in slot order with their count, and the fixed
// copies of the found host, its address slot, the received data and the member update.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

// The count byte and the destination lie 64 KB apart, so even the largest copy here, 804 bytes,
// cannot reach the count.
constexpr u32 COUNT = 0x08B00000;
constexpr u32 DST = 0x08B10000;

class StatusCopiesTest : public SessionMessageTest {};

TEST_F(StatusCopiesTest, MembersInUseArePackedWithTheirCount) {
  occupy(1, 0xA1);
  occupy(3, 0xA3);
  // A byte well past the 8-byte address slot, so the comparison at the second record shows that
  // all 200 bytes are copied.
  psp_store_u8(member(3) + 100, 0x77);
  fill(DST, 4 * NET_MEMBER_SIZE, 0xEE);
  reg(R_A0) = COUNT;
  reg(R_A1) = DST;
  run(eb::netsess_members_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(COUNT), 2u);
  EXPECT_EQ(get(DST, NET_MEMBER_SIZE), get(member(1), NET_MEMBER_SIZE));
  EXPECT_EQ(get(DST + NET_MEMBER_SIZE, NET_MEMBER_SIZE), get(member(3), NET_MEMBER_SIZE));
  // Slots 0 and 2 are skipped without leaving gaps, and the two records after the packed ones keep
  // their old bytes.
  EXPECT_EQ(get(DST + 2 * NET_MEMBER_SIZE, 2 * NET_MEMBER_SIZE), std::vector<u8>(2 * NET_MEMBER_SIZE, 0xEE));
}

TEST_F(StatusCopiesTest, NoMembersWritesOnlyTheCount) {
  // A stale 9 shows that the zero count is really written.
  psp_store_u8(COUNT, 9);
  fill(DST, 8, 0xEE);
  reg(R_A0) = COUNT;
  reg(R_A1) = DST;
  run(eb::netsess_members_get::address);
  EXPECT_EQ(psp_load_u8(COUNT), 0u);
  EXPECT_EQ(get(DST, 8), std::vector<u8>(8, 0xEE));
}

TEST_F(StatusCopiesTest, FixedCopiesTakeTheirRecordExactly) {
  struct Case {
    u32 function, source, size;
    bool sets_v0;
  };
  const Case CASES[] = {
      {eb::netsess_found_host_get::address, NET_FOUND_HOST, 200, true},
      {eb::netsess_found_host_addr_get::address, NET_FOUND_HOST, 8, true},
      {eb::netsess_rx_data_get::address, NET_RX_DATA, 804, false},
      {eb::netsess_member_update_get::address, NET_MEMBER_UPDATE, 172, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.size);
    // The pattern runs 8 bytes past the record, so a copy that went too far would overwrite the
    // 0xEE guard.
    for (u32 k = 0; k < c.size + 8; ++k) psp_store_u8(c.source + k, k * 3 + 1);
    fill(DST, c.size + 8, 0xEE);
    reg(R_A0) = DST;
    // A marker in v0 tells a function that returns 0 from one that leaves the register alone.
    reg(R_V0) = 0x1234;
    run(c.function);
    EXPECT_EQ(get(DST, c.size), get(c.source, c.size));
    EXPECT_EQ(get(DST + c.size, 8), std::vector<u8>(8, 0xEE));
    EXPECT_EQ(reg(R_V0), c.sets_v0 ? 0u : 0x1234u);
  }
}

}  // namespace
