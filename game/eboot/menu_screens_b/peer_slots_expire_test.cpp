// Peer slot expiry: the timer, the member search and what is never retired.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Builds a view and a session in guest memory, runs the expiry once or more and reads back each
// slot's timer and part mask. A slot counts as collecting when the low six bits of its mask are
// neither 0 nor 63; such a slot loses one timer tick per call and then needs a counted member with
// the same six address bytes to survive. The fixture supplies three counted members, and tests
// vary slots, addresses and the count.
constexpr u32 VIEW = 0x08B00000;
constexpr u32 LINK = 0x08A40000;

u32 slot(u32 i) { return VIEW + 392 + 4240 * i; }

class PeerSlotsExpireTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x09A0B544, LINK);
    members(3);
    // Writes one address more than the count of 3, so a search running past the count would find
    // member 3.
    for (u32 k = 0; k < 4; ++k) address(LINK + 1404 + 200 * k, 0x10 * (k + 1));
  }
  static void members(u32 n) { psp_store_u8(LINK + 3811, n); }
  // The address {b, b+1, ..., b+5}.
  static void address(u32 at, u32 b) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(at + i, b + i);
  }
  // The default mask 5 has two of the six part bits set, which makes the slot collecting.
  static void collecting(u32 i, u32 sender, u32 timer, u32 mask = 5) {
    address(slot(i), sender);
    psp_store_u16(slot(i) + 14, timer);
    psp_store_u16(slot(i) + 16, mask);
  }
  void expire() {
    reg(R_A0) = VIEW;
    call(game::eboot::peer_slots_expire::address);
  }
};

TEST_F(PeerSlotsExpireTest, KeepsSlotsOfPresentMembersAndRetiresTheRest) {
  collecting(0, 0x10, 300);  // member 0
  collecting(1, 0x30, 10);   // member 2, the last counted
  collecting(2, 0x40, 10);   // member 3: beyond the count
  // The timer goes from 1 to 0 and the slot stays, since only a negative timer retires it; the
  // second call takes it to -1, stored as 0xFFFF.
  collecting(9, 0x20, 1);    // member 1, the last slot
  collecting(5, 0x21, 10);   // no such address
  psp_store_u8(LINK + 1404 + 200 + 6, 0x99);  // bytes past the sixth do not count
  expire();
  EXPECT_EQ(psp_load_u16(slot(0) + 16), 5u);
  EXPECT_EQ(psp_load_u16(slot(0) + 14), 299u);
  EXPECT_EQ(psp_load_u16(slot(1) + 16), 5u);
  EXPECT_EQ(psp_load_u16(slot(2) + 16), 0u);
  EXPECT_EQ(psp_load_u16(slot(5) + 16), 0u);
  EXPECT_EQ(psp_load_u16(slot(9) + 16), 5u);
  EXPECT_EQ(psp_load_u16(slot(9) + 14), 0u);
  expire();
  EXPECT_EQ(psp_load_u16(slot(9) + 16), 0u);  // the timer ran out
  EXPECT_EQ(psp_load_u16(slot(9) + 14), 0xFFFFu);
}

TEST_F(PeerSlotsExpireTest, AnAddressDifferingInAnyByteDoesNotMatch) {
  for (u32 b = 0; b < 6; ++b) {
    collecting(0, 0x10, 10);
    psp_store_u8(slot(0) + b, 0xEE);
    // An intact twin in slot 1 shows that the changed byte alone retires slot 0.
    collecting(1, 0x10, 10);
    expire();
    EXPECT_EQ(psp_load_u16(slot(0) + 16), 0u) << b;
    EXPECT_EQ(psp_load_u16(slot(1) + 16), 5u) << b;
  }
}

TEST_F(PeerSlotsExpireTest, FreeAndCompleteSlotsAreLeftAlone) {
  collecting(0, 0x77, 0, 63);
  // With timer 0, a wrongly counted tick would show as 0xFFFF.
  collecting(1, 0x77, 0, 0xFFC0);  // upper bits only
  collecting(2, 0x77, 4, 0xFFC1);  // collecting: the whole halfword is cleared
  expire();
  EXPECT_EQ(psp_load_u16(slot(0) + 16), 63u);
  EXPECT_EQ(psp_load_u16(slot(0) + 14), 0u);
  EXPECT_EQ(psp_load_u16(slot(1) + 16), 0xFFC0u);
  EXPECT_EQ(psp_load_u16(slot(1) + 14), 0u);
  EXPECT_EQ(psp_load_u16(slot(2) + 16), 0u);
  EXPECT_EQ(psp_load_u16(slot(2) + 14), 3u);
}

TEST_F(PeerSlotsExpireTest, NoMembersRetiresEveryCollectingSlot) {
  // The count is a signed byte, so 0xFF reads as -1 and the search ends before the first member.
  for (u32 n : {0u, 0xFFu}) {
    members(n);
    collecting(0, 0x10, 300);
    collecting(3, 0x20, 7, 62);
    expire();
    EXPECT_EQ(psp_load_u16(slot(0) + 16), 0u) << n;
    // The tick is taken before the member search, so the timer drops even in a slot that is
    // retired.
    EXPECT_EQ(psp_load_u16(slot(0) + 14), 299u) << n;
    EXPECT_EQ(psp_load_u16(slot(3) + 16), 0u) << n;
  }
}

}  // namespace
