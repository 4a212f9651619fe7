// The member-update store on the host and on a member, the received list's copy with the mode
// switch, and the flagged-member count.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

// Guest address of the 8-byte slot passed in a0; the block passed in a1 lies 0x10000 above it.
constexpr u32 SLOT = 0x08B00000;
constexpr u32 BLOCK = 0x08B10000;

class MemberUpdateTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    log_fn(eb::netsess_member_data_set::address, "host table", {R_A0, R_A1});
    fake_logged(eb::netsess_message_done::address, "done");
    put(SLOT, {0xA1, 2, 3, 4, 5, 6, 0x17, 0x18});
    // Each byte holds the low 8 bits of its own offset, so a copy from the wrong offset shows up
    // in the comparison.
    for (u32 k = 0; k < NET_MEMBER_LARGE_BLOCK; ++k) psp_store_u8(BLOCK + k, k);
  }
  // a0 of each session event raised and each message finished, in order.
  std::vector<u32> raised() const {
    // Raises and finishes go into one list, so an expected {18} also rules out an extra call of
    // either kind.
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      const bool event = c.fn == eb::netsess_event_raise::address || c.fn == eb::netsess_message_done::address;
      if (event) out.push_back(c.arg(0));
    }
    return out;
  }
  void store() {
    reg(R_A0) = SLOT;
    reg(R_A1) = BLOCK;
    run(eb::netsess_member_update_store::address);
  }
};

TEST_F(MemberUpdateTest, RecordTakesSlotAndBlockOnHostAndMember) {
  for (const u8 host : {0, 1}) {
    SCOPED_TRACE(int(host));
    // Both logs grow across calls; without clearing them the second pass would still see the first
    // pass's entries.
    seen.clear();
    call_log.clear();
    psp_store_u8(NET_IS_HOST, host);
    // The fill runs past the record, so the word at +172 acts as a guard that the store must leave
    // at 0xEE.
    fill(NET_MEMBER_UPDATE, 176, 0xEE);
    store();
    EXPECT_EQ(get(NET_MEMBER_UPDATE, 8), get(SLOT, 8));
    EXPECT_EQ(get(NET_MEMBER_UPDATE + 8, NET_MEMBER_LARGE_BLOCK), get(BLOCK, NET_MEMBER_LARGE_BLOCK));
    EXPECT_EQ(psp_load_u32(NET_MEMBER_UPDATE + 172), 0xEEEEEEEEu);
    EXPECT_EQ(raised(), (std::vector<u32>{18}));
    // Only the host pass expects the table call, with both addresses in decimal: "host table
    // 145752064 145817600".
    const std::vector<std::string> expected =
        host != 0 ? std::vector<std::string>{"host table " + std::to_string(SLOT) + " " + std::to_string(BLOCK)}
                  : std::vector<std::string>{};
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(MemberUpdateTest, ListCopyIs804BytesAndSwitchesTheMode) {
  // The stored value is k * 7 modulo 256, so byte 37 holds 259 - 256 = 3; the pattern repeats only
  // every 256 bytes.
  for (u32 k = 0; k < 804; ++k) psp_store_u8(0x09A299AC + k, k * 7);
  // None of the starting modes is 2, so reading 2 afterwards proves that the call stored it.
  for (const u8 mode : {0, 1, 3}) {
    fill(0x08B20000, 812, 0xEE);
    psp_store_u8(NET_LINK_STATE, mode);
    reg(R_A0) = 0x08B20000;
    run(eb::netsess_member_list_get::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 2u);
    EXPECT_EQ(get(0x08B20000, 804), get(0x09A299AC, 804));
    EXPECT_EQ(psp_load_u32(0x08B20000 + 804), 0xEEEEEEEEu);
  }
}

TEST_F(MemberUpdateTest, FlagCountWritesOneByte) {
  psp_store_u8(0x09A299A8, 3);
  fill(0x08B20000, 4, 0xEE);
  // An odd destination leaves guard bytes on both sides, so a halfword or word store would be
  // caught.
  reg(R_A0) = 0x08B20001;
  run(eb::netsess_flag_count_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(get(0x08B20000, 4), (std::vector<u8>{0xEE, 3, 0xEE, 0xEE}));
}

TEST_F(MemberUpdateTest, SecondLoopEntryCopiesTheUnitsLeftThenRaises) {
  fill(NET_MEMBER_UPDATE + 8, 8, 0xEE);
  // Enters in the middle of the copy loop with a0 as the units left, s0 the source and a1 the
  // destination; the list names the frame offsets of the saved registers.
  enter_at(0x088b16cc, 16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}, [] {
    guest_regs.r[R_A0] = 1;
    guest_regs.r[R_S0] = BLOCK;
    guest_regs.r[R_A1] = NET_MEMBER_UPDATE + 8;
  });
  // One unit is four bytes: 0 to 3 arrive and the next two bytes keep their fill.
  EXPECT_EQ(get(NET_MEMBER_UPDATE + 8, 6), (std::vector<u8>{0, 1, 2, 3, 0xEE, 0xEE}));
  EXPECT_EQ(raised(), (std::vector<u32>{18}));
}

}  // namespace
