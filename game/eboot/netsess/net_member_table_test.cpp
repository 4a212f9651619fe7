// The member table: first-match lookups in slot order, the store's two passes and its roster
// notice, removal, the large-field copy, the seen and lost flags, and the count; loop heads and
// shared tails entered directly.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 REC = 0x08B00000;   // a caller's record
constexpr u32 ADDR = 0x08B10000;  // a caller's address

// Gives the same address as the table's own walk: the first slot plus n records.
u32 slot(u32 n) { return NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * n; }

class MemberTableTest : public SessionCoreTest {
 protected:
  void SetUp() override {
    SessionCoreTest::SetUp();
    // Logging a0 shows that the roster gets the caller's pointer and not the address of a slot.
    line_fn(eb::netsess_slot_id_add::address, "roster add", {R_A0});
    line_fn(eb::net_peer_clear::address, "roster remove", {R_A0});
  }
  // Slot n holds address {id, 2, 3, 4, 5, 6} and bytes 0x50 + n elsewhere.
  static void occupy(u32 n, u8 id) {
    // The filler differs by slot, so a stray write from one slot to another shows. It would also
    // leave the lost byte nonzero, which counts as lost, so that byte is cleared afterwards.
    fill(slot(n), NET_MEMBER_SIZE, 0x50 + n);
    put(slot(n), {id, 2, 3, 4, 5, 6});
    psp_store_u8(slot(n) + NET_MEMBER_LOST, 0);
  }
  static void address(u32 at, u8 id) { put(at, {id, 2, 3, 4, 5, 6}); }
  u32 call_with(u32 function, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    run(function);
    return reg(R_V0);
  }
};

TEST_F(MemberTableTest, LookupsTakeTheFirstEqualSlot) {
  occupy(1, 0xA1);
  occupy(3, 0xA3);
  struct Case {
    u8 id;
    u32 absent;
  };
  const Case CASES[] = {{0xA1, 0}, {0xA3, 0}, {0xA2, 1}, {0, 0}};  // all-zero matches a free slot
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    if (c.id == 0) {
      fill(ADDR, 6, 0);
    } else {
      address(ADDR, c.id);
    }
    EXPECT_EQ(call_with(eb::netsess_member_absent::address, ADDR), c.absent);
  }
}

TEST_F(MemberTableTest, StoreOverwritesTheHoldingSlotWithoutARosterNotice) {
  // A store that looked for a free slot first would land in slot 0. All four slots are compared
  // with the address before the free pass starts.
  occupy(2, 0xA2);  // slot 0 is free
  fill(REC, NET_MEMBER_SIZE, 0x77);
  address(REC, 0xA2);
  EXPECT_EQ(call_with(eb::netsess_member_store::address, REC), 2u);
  std::vector<u8> expected = get(REC, NET_MEMBER_SIZE);
  // The record carries 0x77 here, but the store sets the seen byte to 1 after the copy.
  expected[NET_MEMBER_SEEN] = 1;
  EXPECT_EQ(get(slot(2), NET_MEMBER_SIZE), expected);
  EXPECT_EQ(get(slot(0), 8), std::vector<u8>(8, 0));
  EXPECT_TRUE(lines().empty());
}

TEST_F(MemberTableTest, StoreTakesTheFirstFreeSlotAndTellsTheRoster) {
  occupy(0, 0xA0);
  occupy(2, 0xA2);
  fill(REC, NET_MEMBER_SIZE, 0);
  address(REC, 0xA5);
  psp_store_u8(REC + NET_MEMBER_LOST, 1);  // carried from the caller's record
  EXPECT_EQ(call_with(eb::netsess_member_store::address, REC), 1u);
  EXPECT_EQ(psp_load_u8(slot(1)), 0xA5u);
  EXPECT_EQ(psp_load_u8(slot(1) + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(slot(1) + NET_MEMBER_LOST), 1u);
  EXPECT_EQ(get(slot(3), 8), std::vector<u8>(8, 0));
  // The notice carries the caller's record, which still has its own seen byte of 0.
  EXPECT_EQ(lines(), (std::vector<std::string>{"roster add " + std::to_string(REC)}));
}

TEST_F(MemberTableTest, FullTableStoresNothingButStillTellsTheRoster) {
  for (u32 n = 0; n < 4; ++n) occupy(n, 0xA0 + n);
  std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
  fill(REC, NET_MEMBER_SIZE, 0);
  address(REC, 0xB0);
  EXPECT_EQ(call_with(eb::netsess_member_store::address, REC), 0u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(MemberTableTest, AllZeroRecordFillsTheFirstFreeSlotThroughTheMatchPass) {
  occupy(0, 0xA0);
  fill(REC, NET_MEMBER_SIZE, 0);
  // A marker behind the address shows that the record was copied. Its zero address equals that of
  // free slot 1, so the match pass takes it, returns 2 and skips the roster add.
  psp_store_u8(REC + 8, 0x33);
  EXPECT_EQ(call_with(eb::netsess_member_store::address, REC), 2u);
  EXPECT_EQ(psp_load_u8(slot(1) + 8), 0x33u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(MemberTableTest, QuietModeSendsNoRosterNotices) {
  psp_store_u8(NET_LINK_STATE, 2);
  fill(REC, NET_MEMBER_SIZE, 0);
  address(REC, 0xA1);
  EXPECT_EQ(call_with(eb::netsess_member_store::address, REC), 1u);
  EXPECT_EQ(call_with(eb::netsess_member_remove::address, REC), 0u);
  EXPECT_TRUE(lines().empty());
  // The store filled slot 0 and the remove cleared the whole record again, so mode 2 silences the
  // notices but not the table changes.
  EXPECT_EQ(get(slot(0), NET_MEMBER_SIZE), std::vector<u8>(NET_MEMBER_SIZE, 0));
}

TEST_F(MemberTableTest, RemoveClearsTheFirstHoldingSlotAndAlwaysTellsTheRoster) {
  occupy(1, 0xA1);
  occupy(2, 0xA1);  // a second copy stays
  address(ADDR, 0xA1);
  EXPECT_EQ(call_with(eb::netsess_member_remove::address, ADDR), 0u);
  EXPECT_EQ(get(slot(1), NET_MEMBER_SIZE), std::vector<u8>(NET_MEMBER_SIZE, 0));
  EXPECT_EQ(psp_load_u8(slot(2)), 0xA1u);
  address(ADDR, 0xA7);
  EXPECT_EQ(call_with(eb::netsess_member_remove::address, ADDR), 0u);
  const std::string removed = "roster remove " + std::to_string(ADDR);
  // Both lines are equal because the same pointer is passed twice. The second call found no slot
  // for 0xA7 and told the roster all the same.
  EXPECT_EQ(lines(), (std::vector<std::string>{removed, removed}));
  EXPECT_EQ(psp_load_u8(slot(2)), 0xA1u);
}

TEST_F(MemberTableTest, LargeBlockGoesToTheMatchingSlot) {
  occupy(3, 0xA3);
  // Each of the 164 bytes holds its own offset, so a swapped or skipped halfword would show.
  for (u32 k = 0; k < NET_MEMBER_LARGE_BLOCK; ++k) psp_store_u8(REC + k, k);
  address(ADDR, 0xA3);
  EXPECT_EQ(call_with(eb::netsess_member_set_var160::address, ADDR, REC), 0u);
  EXPECT_EQ(get(slot(3) + NET_MEMBER_LARGE, NET_MEMBER_LARGE_BLOCK), get(REC, NET_MEMBER_LARGE_BLOCK));
  // The bytes on either side of the block must keep slot 3's filler, 0x50 + 3 = 0x53.
  EXPECT_EQ(psp_load_u8(slot(3) + NET_MEMBER_LARGE - 1), 0x53u);
  EXPECT_EQ(psp_load_u8(slot(3) + NET_MEMBER_LARGE + NET_MEMBER_LARGE_BLOCK), 0x53u);
  address(ADDR, 0xA4);
  std::vector<u8> before = get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE);
  EXPECT_EQ(call_with(eb::netsess_member_set_var160::address, ADDR, REC), 1u);
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 4 * NET_MEMBER_SIZE), before);
}

TEST_F(MemberTableTest, SeenAndLostDecideLiveness) {
  occupy(0, 0xA0);
  occupy(2, 0xA0);  // a second slot with the address, live
  psp_store_u8(slot(0) + NET_MEMBER_LOST, 1);
  address(ADDR, 0xA0);
  EXPECT_EQ(call_with(eb::netsess_member_not_live::address, ADDR), 0u);  // the walk goes on to slot 2
  psp_store_u8(slot(2) + NET_MEMBER_LOST, 1);
  EXPECT_EQ(call_with(eb::netsess_member_not_live::address, ADDR), 1u);
  // The absence lookup ignores the lost byte, so an address can be present and not live at once.
  EXPECT_EQ(call_with(eb::netsess_member_absent::address, ADDR), 0u);
  psp_store_u8(slot(0) + NET_MEMBER_SEEN, 0);
  EXPECT_EQ(call_with(eb::netsess_member_mark_seen::address, ADDR), 0u);
  EXPECT_EQ(psp_load_u8(slot(0) + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(slot(0) + NET_MEMBER_LOST), 0u);
  EXPECT_EQ(psp_load_u8(slot(2) + NET_MEMBER_LOST), 1u);  // only the first match
  // Clearing the lost byte in slot 0 is enough: one live slot with the address makes it live,
  // though slot 2 is still lost.
  EXPECT_EQ(call_with(eb::netsess_member_not_live::address, ADDR), 0u);
  address(ADDR, 0xA9);
  EXPECT_EQ(call_with(eb::netsess_member_mark_seen::address, ADDR), 1u);
  EXPECT_EQ(call_with(eb::netsess_member_not_live::address, ADDR), 1u);
}

TEST_F(MemberTableTest, CountIsTheOccupiedSlots) {
  // The count reads no argument; the 0 just fills a0.
  EXPECT_EQ(call_with(eb::netsess_link_member_count::address, 0), 0u);
  occupy(1, 0xA1);
  occupy(3, 0);  // an address of 0, 2, 3, ... is set
  EXPECT_EQ(call_with(eb::netsess_link_member_count::address, 0), 2u);
  occupy(0, 0xA0);
  occupy(2, 0xA2);
  EXPECT_EQ(call_with(eb::netsess_link_member_count::address, 0), 4u);
}

TEST_F(MemberTableTest, InnerEntriesResumeTheWalks) {
  // The store's free pass entered at slot 3 with the result so far 0.
  occupy(0, 0xA0);
  fill(REC, NET_MEMBER_SIZE, 0);
  address(REC, 0xA5);
  // Entry past the prologue still ends in the normal epilogue, so the list repeats the lookup
  // frame's save offsets. The callback sets what the walk expects: the record in s0, the index in
  // s1, the slot address in s2 and the result in s3.
  enter_at(0x088af8e0, 32, {{R_RA, 20}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}}, [] {
    guest_regs.r[R_S0] = REC;
    guest_regs.r[R_S1] = 3;
    guest_regs.r[R_S2] = slot(3);
    guest_regs.r[R_S3] = 0;
  });
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(slot(3)), 0xA5u);
  // Slot 1 was free too, but the walk resumed at slot 3 and does not go back.
  EXPECT_EQ(psp_load_u8(slot(1)), 0u);
  // The count's loop entered at slot 2 with two counted.
  enter_at(0x088afbe4, 32, {{R_RA, 20}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}}, [] {
    // Slots 0 and 3 are occupied now. Resuming at slot 2 skips that free slot and adds slot 3 to
    // the 2 already counted, which gives 3.
    guest_regs.r[R_S1] = 2;
    guest_regs.r[R_S2] = slot(2);
    guest_regs.r[R_S3] = 2;
  });
  EXPECT_EQ(reg(R_V0), 3u);
  // The large-field copy's shared return keeps v0.
  enter_at(0x088afab4, 32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}},
           [] { guest_regs.r[R_V0] = 7; });
  // The register list above leaves out ra because the function restores it before it reaches this
  // label. The tail restores s0 to s4 and must not touch the result.
  EXPECT_EQ(reg(R_V0), 7u);
}

}  // namespace
