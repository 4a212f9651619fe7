// The lowest member address and the peer link records: the exchange's 37 rounds, resends and
// give-ups; the delivery's repeats until acknowledged; what their clears leave.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Each address opens a separate region of guest memory. S is the session, OWN the own address
// block, WA the work area, and OUT the peer address handed to the exchange's start.
constexpr u32 S = 0x08B00000, OWN = 0x08C00000, WA = 0x08C10000, OUT = 0x08C50000;
// The two link records lie inside the session, the 40-byte exchange directly followed by the
// delivery. The tests reach the fields by plain offsets from X and D, so a change to either
// record's layout has to be repeated here.
constexpr u32 X = S + 6912, D = S + 6952;

struct Sent {
  // The counter is the word that data points at, read during the send. The exchange passes the
  // address of its live counter, so reading it after the run would give the same value for every
  // message.
  u32 address, type, data, counter;
};

class LobbyLinksTest : public GuestTest {
 protected:
  std::vector<Sent> sent;
  // Only the exchange asks through the faked lookup. The delivery walks the member table itself,
  // so its tests use set_peer instead.
  bool listed = true;  // the exchange's peer among the session's records

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, S);
    psp_store_u32(WORK_AREA_PTR, WA);
    fake_fn(eb::net_lobby_state_get::address, [] { guest_regs.r[R_V0] = OWN; });
    fake_fn(eb::peer_message_send::address, [this] {
      EXPECT_EQ(reg(R_A0), S);
      sent.push_back({reg(R_A1), reg(R_A2), reg(R_A3), psp_load_u32(reg(R_A3))});
    });
    fake_fn(eb::net_state_byte4824_call::address, [this] {
      EXPECT_EQ(reg(R_A0), S);
      EXPECT_EQ(reg(R_A1), X + 24);
      reg(R_V0) = listed ? S + 4828 : 0;
    });
  }
  void step(u32 function, u32 record) {
    reg(R_A0) = record;
    call(function);
  }
  // Start leaves the record in phase 0. The nonzero byte at S + 6900 lets the first update go on
  // to phase 1; with 0 there, the exchange would end with status 3.
  void arm_exchange() {
    for (u32 i = 0; i < 8; ++i) psp_store_u8(OUT + i, 0x21 + i);
    reg(R_A0) = X, reg(R_A1) = OUT, reg(R_A2) = 0x08D00000;
    call(eb::peer_exchange_start::address);
    psp_store_u8(S + 6900, 1);
  }
  // Fills the fields directly and leaves the phase alone, so the record must already be in phase
  // 0, as a clear leaves it; otherwise the first send is skipped.
  void arm_delivery(u32 peer_first) {
    psp_store_u8(D, 1);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(D + 3 + i, peer_first + i);
    psp_store_u32(D + 24, 11);
    psp_store_u32(D + 28, 0x08D10000);
  }
  // Only the six address bytes of a 200-byte member entry are written. With n = 1 and first =
  // 0x30, S + 1604 to S + 1609 become 0x30 to 0x35.
  static void set_peer(u32 n, u32 first) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(S + 1404 + 200 * n + i, first + i);
  }
};

TEST_F(LobbyLinksTest, ExchangeClearAndStart) {
  for (u32 i = 0; i < 40; ++i) psp_store_u8(X + i, 0xAA);
  step(eb::peer_exchange_clear::address, X);
  for (u32 at : {0u, 12u, 24u, 25u, 29u, 36u}) EXPECT_EQ(psp_load_u8(X + at), 0u) << at;
  for (u32 at : {4u, 8u, 16u, 20u, 32u}) EXPECT_EQ(psp_load_u32(X + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(X + 30), 0xAAu);
  EXPECT_EQ(psp_load_u8(X + 31), 0xAAu);

  for (u32 i = 0; i < 40; ++i) psp_store_u8(X + i, 0xAA);
  arm_exchange();
  EXPECT_EQ(psp_load_u8(X), 1u);
  EXPECT_EQ(psp_load_u32(X + 4), 0x08D00000u);
  for (u32 at : {8u, 16u, 20u}) EXPECT_EQ(psp_load_u32(X + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(X + 12), 0u);
  // Start copies eight address bytes where clear zeroes six, so +30 and +31 now hold 0x27 and
  // 0x28.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(X + 24 + i), 0x21 + i);
  EXPECT_EQ(psp_load_u32(X + 32), 1u);
}

// Every answer arrives (the receive side clears the awaiting mark): 37 rounds, counters 0 to 36.
TEST_F(LobbyLinksTest, ExchangeRunsItsRounds) {
  arm_exchange();
  // A full run takes 38 steps: 37 sends, then one in which the counter reaches 37 and the record
  // is cleared. The bound of 40 stops a run that never ends.
  for (u32 n = 0; n < 40 && psp_load_u8(X) != 0; ++n) {
    step(eb::peer_exchange_update::address, X);
    psp_store_u8(X + 12, 0);
  }
  ASSERT_EQ(sent.size(), 37u);
  for (u32 k = 0; k < 37; ++k) {
    EXPECT_EQ(sent[k].counter, k);
    EXPECT_EQ(sent[k].type, 4u);
    EXPECT_EQ(sent[k].address, X + 24);
    EXPECT_EQ(sent[k].data, X + 20);
  }
  EXPECT_EQ(psp_load_u8(X), 0u);
  EXPECT_EQ(psp_load_u32(X + 32), 0u);
}

TEST_F(LobbyLinksTest, ExchangeResendsThenFails) {
  arm_exchange();
  step(eb::peer_exchange_update::address, X);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(psp_load_u32(X + 16), 150u);
  EXPECT_EQ(psp_load_u8(X + 12), 1u);
  EXPECT_EQ(psp_load_u8(X + 36), 5u);
  EXPECT_EQ(psp_load_u32(X + 8), 1u);
  // Each send expires 151 steps later; five resends, then the give-up.
  u32 steps = 0;
  std::vector<u32> at;
  while (psp_load_u8(X) != 0 && steps < 2000) {
    const size_t before = sent.size();
    step(eb::peer_exchange_update::address, X);
    ++steps;
    if (sent.size() != before) at.push_back(steps);
  }
  // The sending step does not touch the timer, which then needs 151 steps to go from 150 to -1.
  EXPECT_EQ(at, (std::vector<u32>{151, 302, 453, 604, 755}));
  // The fifth resend, at step 755, leaves the resend count at 0. The next expiry, 151 steps later,
  // takes it to -1 and ends the exchange.
  EXPECT_EQ(steps, 906u);
  for (const Sent& s : sent) EXPECT_EQ(s.counter, 0u);
  EXPECT_EQ(psp_load_u32(X + 32), 2u);
  EXPECT_EQ(psp_load_u8(X), 0u);
}

TEST_F(LobbyLinksTest, ExchangeWaitsOrEndsBeforeItBegins) {
  arm_exchange();
  // While bit 0x200 is set, the update returns before it looks at the result byte or sets the
  // counter to -1, so the record stays in phase 0.
  psp_store_u32(S + 4800, 0x200);
  step(eb::peer_exchange_update::address, X);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u32(X + 8), 0u);
  EXPECT_EQ(psp_load_u32(X + 20), 0u);
  EXPECT_EQ(psp_load_u8(X), 1u);
  // All nine lower bits are set but not 0x200, which shows that other requests do not hold the
  // exchange back.
  psp_store_u32(S + 4800, 0x1FF);
  psp_store_u8(S + 6900, 0);
  step(eb::peer_exchange_update::address, X);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(X), 0u);
  EXPECT_EQ(psp_load_u32(X + 32), 3u);
}

TEST_F(LobbyLinksTest, ExchangeEndsWhenThePeerLeaves) {
  arm_exchange();
  step(eb::peer_exchange_update::address, X);
  listed = false;
  step(eb::peer_exchange_update::address, X);
  // The membership check comes before the timer, so the exchange ends on the next step without
  // waiting for a resend.
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(psp_load_u32(X + 32), 2u);
  EXPECT_EQ(psp_load_u8(X), 0u);
  // Any other phase does nothing.
  psp_store_u8(X, 1);
  psp_store_u32(X + 8, 2);
  psp_store_u32(X + 32, 7);
  step(eb::peer_exchange_update::address, X);
  EXPECT_EQ(psp_load_u32(X + 32), 7u);
}

TEST_F(LobbyLinksTest, DeliveryClearKeepsTypeAndData) {
  for (u32 i = 0; i < 32; ++i) psp_store_u8(D + i, 0xAA);
  step(eb::peer_delivery_clear::address, D);
  for (u32 i = 0; i < 32; ++i) {
    // Bytes 0 to 8 are the three flag and count bytes and the six address bytes; 12 to 23 are
    // phase, timer and status. Bytes 9 to 11 belong to no cleared field and must survive along
    // with type and data.
    const bool cleared = i < 9 || (i >= 12 && i < 24);
    EXPECT_EQ(psp_load_u8(D + i), cleared ? 0u : 0xAAu) << i;
  }
}

TEST_F(LobbyLinksTest, DeliveryRepeatsUntilAcknowledged) {
  set_peer(0, 0x10);
  // The target is the second entry, so the walk has to pass a member that does not match.
  set_peer(1, 0x30);
  psp_store_u8(S + 3811, 2);
  arm_delivery(0x30);
  step(eb::peer_delivery_update::address, D);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].address, D + 3);
  EXPECT_EQ(sent[0].type, 11u);
  EXPECT_EQ(sent[0].data, 0x08D10000u);
  EXPECT_EQ(psp_load_u32(D + 16), 149u);  // the waiting step followed at once
  EXPECT_EQ(psp_load_u8(D + 1), 1u);
  EXPECT_EQ(psp_load_u8(D + 2), 5u);
  u32 steps = 0;
  std::vector<u32> at;
  while (psp_load_u8(D) != 0 && steps < 2000) {
    const size_t before = sent.size();
    step(eb::peer_delivery_update::address, D);
    ++steps;
    if (sent.size() != before) at.push_back(steps);
  }
  // The first step already took one tick off the timer, so the first resend comes at 150. A resend
  // returns without a tick, so the later gaps are 151.
  EXPECT_EQ(at, (std::vector<u32>{150, 301, 452, 603, 754}));
  EXPECT_EQ(psp_load_u32(D + 20), 2u);
  EXPECT_EQ(psp_load_u32(D + 24), 11u);

  sent.clear();
  arm_delivery(0x30);
  step(eb::peer_delivery_update::address, D);
  psp_store_u8(D + 1, 0);  // acknowledged
  // Neither outcome writes 9, so the 0 checked below must come from the acknowledged step.
  psp_store_u32(D + 20, 9);
  step(eb::peer_delivery_update::address, D);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(psp_load_u8(D), 0u);
  EXPECT_EQ(psp_load_u32(D + 20), 0u);
}

TEST_F(LobbyLinksTest, DeliveryToAnAbsentPeerFailsAfterItsFirstSend) {
  set_peer(0, 0x10);
  set_peer(1, 0x30);
  // A count of 1 stops the walk before the second entry and 0 leaves it nothing to visit. 0xFF is
  // sign-extended to -1, which also gives an empty walk.
  for (u32 count : {1u, 0u, 0xFFu}) {
    SCOPED_TRACE(count);
    sent.clear();
    psp_store_u8(S + 3811, count);  // 0x30 lies beyond the count
    arm_delivery(0x30);
    step(eb::peer_delivery_update::address, D);
    // The message goes out before the member table is searched, so even an absent peer costs one
    // send.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(psp_load_u8(D), 0u);
    EXPECT_EQ(psp_load_u32(D + 20), 2u);
  }
}

TEST_F(LobbyLinksTest, LowestAddressIsTheOwnUnlessTheWalkFoundALowerOne) {
  for (u32 i = 0; i < 8; ++i) psp_store_u8(OWN + i, 0x50 + i);
  // Outside network play: always the lowest, nothing looked at.
  fake_fn(eb::session_lowest_address_get::address, [] { ADD_FAILURE() << "the lowest address looked up"; });
  reg(R_A0) = S;
  call(eb::session_is_lowest_address::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // In network play: the lowest is the own address unless the walk found a lower one (the
  // pick's fake here reports the own record itself, then one differing in byte 5, then one
  // differing only in byte 6, beyond the address).
  psp_store_u32(WA + WORK_AREA_FLAGS, 1);
  // Byte is the position overwritten in a copy of the own record, whose bytes are 0x50 to 0x57.
  // Value 0x50 at 0 changes nothing, while 0x54 at 5 replaces 0x55 and makes the addresses differ.
  struct Case {
    u32 byte, value, lowest;
  } const CASES[] = {{0, 0x50, 1}, {5, 0x54, 0}, {6, 0x00, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.byte);
    fake_fn(eb::session_lowest_address_get::address, [this, c] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);  // the record in the caller's frame
      EXPECT_EQ(reg(R_A1), S);
      for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(OWN + i));
      psp_store_u8(reg(R_A0) + c.byte, c.value);
    });
    reg(R_A0) = S;
    call(eb::session_is_lowest_address::address);
    EXPECT_EQ(reg(R_V0), c.lowest);
    EXPECT_EQ(calls(eb::session_lowest_address_get::address), 1u);
  }
}

}  // namespace
