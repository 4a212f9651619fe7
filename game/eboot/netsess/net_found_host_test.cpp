// Found-host notices: both publisher entries copy a set record whole into the slot before
// events 5 and 7, an all-zero address changes nothing, and the departure forward adds no frame.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 REC = 0x08B00000;

class FoundHostTest : public SessionCoreTest {
 protected:
  // The slot as it stood during the latest event, which shows that the record was in place before
  // the handlers of that event could read it.
  std::vector<u8> slot_at_event;
  void SetUp() override {
    SessionCoreTest::SetUp();
    fake_line(eb::netsess_event_raise::address, "event", 1, [this] {
      slot_at_event = get(NET_FOUND_HOST, NET_MEMBER_SIZE);
    });
  }
};

TEST_F(FoundHostTest, BothEntriesPublishASetRecordThenRaiseFiveAndSeven) {
  for (const u32 entry : std::vector<u32>{eb::net_found_host_publish::address, eb::net_found_host_publish_b::address}) {
    SCOPED_TRACE(entry);
    call_log.clear();
    // Four guard bytes on each side of the slot catch a copy that starts early or runs long.
    fill(NET_FOUND_HOST - 4, NET_MEMBER_SIZE + 8, 0xEE);
    // Bytes count up from 1, so the address is not zero and a shifted or skipped word shows in the
    // comparison.
    for (u32 k = 0; k < NET_MEMBER_SIZE; ++k) psp_store_u8(REC + k, k + 1);
    reg(R_A0) = REC;
    run(entry);
    EXPECT_EQ(lines(), (std::vector<std::string>{"event 5", "event 7"}));
    EXPECT_EQ(slot_at_event, get(REC, NET_MEMBER_SIZE));
    EXPECT_EQ(get(NET_FOUND_HOST, NET_MEMBER_SIZE), get(REC, NET_MEMBER_SIZE));
    EXPECT_EQ(psp_load_u32(NET_FOUND_HOST - 4), 0xEEEEEEEEu);
    EXPECT_EQ(psp_load_u32(NET_FOUND_HOST + NET_MEMBER_SIZE), 0xEEEEEEEEu);
  }
}

TEST_F(FoundHostTest, AllZeroAddressChangesNothing) {
  for (const u32 entry : std::vector<u32>{eb::net_found_host_publish::address, eb::net_found_host_publish_b::address}) {
    fill(NET_FOUND_HOST, NET_MEMBER_SIZE, 0xEE);
    fill(REC, NET_MEMBER_SIZE, 0x11);
    // Only the six address bytes are zero. The rest stays 0x11, so the refusal has to come from
    // the address alone and not from an empty record.
    fill(REC, 6, 0);
    reg(R_A0) = REC;
    run(entry);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(get(NET_FOUND_HOST, NET_MEMBER_SIZE), std::vector<u8>(NET_MEMBER_SIZE, 0xEE));
  }
}

// A full copy takes 200 / 8 = 25 steps. Entering the loop with 2 left in a0 must copy 2 * 8 = 16
// bytes and then go on to both events; byte 17 keeps its 0xEE.
TEST_F(FoundHostTest, CopyLoopEntriesCopyTheStepsLeft) {
  const std::pair<u32, u32> LOOPS[] = {{0x088b1310, 0}, {0x088b1378, 0}};
  for (const auto& [entry, unused] : LOOPS) {
    call_log.clear();
    fill(NET_FOUND_HOST, NET_MEMBER_SIZE, 0xEE);
    for (u32 k = 0; k < 16; ++k) psp_store_u8(REC + k, k + 1);
    // The entry skips the frame opening, so the layout given here must match the publisher's
    // 16-byte frame, from which ra and s0 are reloaded.
    enter_at(entry, 16, {{R_RA, 12}, {R_S0, 8}}, [] {
      guest_regs.r[R_A0] = 2;
      guest_regs.r[R_A1] = NET_FOUND_HOST;
      guest_regs.r[R_S0] = REC;
    });
    EXPECT_EQ(get(NET_FOUND_HOST, 17), [] {
      std::vector<u8> e;
      for (u32 k = 0; k < 16; ++k) e.push_back(k + 1);
      e.push_back(0xEE);
      return e;
    }());
    EXPECT_EQ(lines(), (std::vector<std::string>{"event 5", "event 7"}));
  }
}

TEST_F(FoundHostTest, LostForwardContinuesIntoTheDeparture) {
  // The starting values differ from the expected ones, so a departure routine that is not reached
  // fails the checks.
  u32 sp = 0, a0 = 0, ra = 1;
  fake_fn(eb::netsess_peer_departed::address, [&] {
    sp = reg(R_SP);
    a0 = reg(R_A0);
    ra = reg(R_RA);
    // A forward that only jumps leaves this result untouched for the caller.
    reg(R_V0) = 0x55;
  });
  reg(R_A0) = REC;
  const u32 entry_sp = reg(R_SP);
  run(eb::net_host_lost_forward::address);
  EXPECT_EQ(sp, entry_sp);
  EXPECT_EQ(a0, REC);
  EXPECT_EQ(ra, RETURN_POINT);  // returns straight to our caller
  EXPECT_EQ(reg(R_V0), 0x55u);
}

}  // namespace
