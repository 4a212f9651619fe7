// The own data update: both own records and the own member entry take the block, and kind 8
// goes out with it whatever the send does.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 BLOCK = 0x08B00000;

class OwnDataTest : public SessionMessageTest {
 protected:
  // The own address set here is the key for the member table, so a test decides with its occupy()
  // calls whether an own entry exists.
  void SetUp() override {
    SessionMessageTest::SetUp();
    for (u32 k = 0; k < NET_MEMBER_LARGE_BLOCK; ++k) psp_store_u8(BLOCK + k, 0x40 + k % 64);
    // The halfword at 160 is the field length that the sender reads, so only three of the 160 data
    // bytes travel.
    psp_store_u16(BLOCK + 160, 3);
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, address(0xC1));
  }
};

TEST_F(OwnDataTest, BlockReachesBothOwnRecordsTheOwnMemberAndThePeers) {
  // The second pass makes the queue report a negative result, yet v0 must still be 0.
  for (const u32 result : {0u, 0xFFFFFFF4u}) {
    SCOPED_TRACE(result);
    sent.clear();
    queue_result = result;
    occupy(1, 0xC1);
    // Four guard bytes follow the block, the size of one copy pass: 164 / 4 is 41 passes, and a
    // 42nd would overwrite them.
    fill(NET_LOBBY_LARGE, NET_MEMBER_LARGE_BLOCK + 4, 0xEE);
    reg(R_A0) = BLOCK;
    run(eb::netsess_own_data_set::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(get(NET_LOBBY_LARGE, NET_MEMBER_LARGE_BLOCK), get(BLOCK, NET_MEMBER_LARGE_BLOCK));
    EXPECT_EQ(psp_load_u8(NET_LOBBY_LARGE + NET_MEMBER_LARGE_BLOCK), 0xEEu);
    EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE, NET_MEMBER_LARGE_BLOCK), get(BLOCK, NET_MEMBER_LARGE_BLOCK));
    EXPECT_EQ(get(member(1) + NET_MEMBER_LARGE, NET_MEMBER_LARGE_BLOCK), get(BLOCK, NET_MEMBER_LARGE_BLOCK));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 8u);
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0, 3, 0x40, 0x41, 0x42}));
  }
}

TEST_F(OwnDataTest, WithoutTheOwnMemberTheTableIsUnchanged) {
  // The only entry has another address than 0xC1, so the search finds nothing to update.
  occupy(0, 0xA0);
  const std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
  reg(R_A0) = BLOCK;
  run(eb::netsess_own_data_set::address);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE, NET_MEMBER_LARGE_BLOCK), get(BLOCK, NET_MEMBER_LARGE_BLOCK));
}

// Enters at the second loop's label with one pass left, so four bytes arrive and the fifth stays
// 0. The frame offsets must equal the function's own, because its return reloads ra and s0 from
// them.
TEST_F(OwnDataTest, SecondLoopEntryCopiesTheRest) {
  enter_at(0x088b0cdc, 32, {{R_RA, 28}, {R_S0, 24}}, [] {
    guest_regs.r[R_S0] = BLOCK;
    guest_regs.r[R_A0] = 1;
    guest_regs.r[R_A1] = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE;
    guest_regs.r[R_A2] = BLOCK;
  });
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE, 5), (std::vector<u8>{0x40, 0x41, 0x42, 0x43, 0}));
  EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
