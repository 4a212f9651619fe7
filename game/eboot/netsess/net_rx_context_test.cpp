// The received-header accessors: exact copy widths and the copy loop's leftovers, entry at the
// loop head, and the comparisons on the low byte or the low 16 bits of their argument.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

class RxContextTest : public SessionCoreTest {};

// The destination is filled with a guard value beyond both copy widths, so a loop running one pair
// too long shows up just past the last copied byte.
TEST_F(RxContextTest, CopiesTakeExactlyTheSenderSlotAndTheHeader) {
  struct Case {
    u32 function, source, bytes;
  };
  const Case CASES[] = {
      {eb::netsess_rx_sender_get::address, NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, 8},
      {eb::netsess_rx_header_get::address, NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY, 20},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bytes);
    // Every source byte gets its own value, from 0x10 upward, so a swapped pair or a skipped byte
    // fails at its index k.
    for (u32 k = 0; k < c.bytes; ++k) psp_store_u8(c.source + k, 0x10 + k);
    fill(0x08B00000, 32, 0xEE);
    reg(R_A0) = 0x08B00000;
    run(c.function);
    for (u32 k = 0; k < c.bytes; ++k) {
      EXPECT_EQ(psp_load_u8(0x08B00000 + k), 0x10 + k) << k;
    }
    EXPECT_EQ(psp_load_u8(0x08B00000 + c.bytes), 0xEEu);  // not one byte more
    // The copy loop leaves both pointers just past the copied bytes and the pair counter at 0. The
    // sender copy runs 4 pairs, so a0 and a3 each end 8 bytes further on.
    EXPECT_EQ(reg(R_A0), 0x08B00000 + c.bytes);
    EXPECT_EQ(reg(R_A3), c.source + c.bytes);
    EXPECT_EQ(reg(R_A2), 0u);
  }
}

TEST_F(RxContextTest, LoopEntriesCopyTheGivenPairs) {
  const u32 loops[] = {0x088aef70, 0x088aefa4};
  for (u32 entry : loops) {
    SCOPED_TRACE(entry);
    put(0x08B10000, {1, 2, 3, 4, 5, 6});
    fill(0x08B00000, 8, 0);
    // Entry at the loop head skips the lines that load a3 and a2, so the test supplies them. Two
    // pairs move 4 bytes, and the last two destination bytes keep their 0.
    reg(R_A0) = 0x08B00000;
    reg(R_A3) = 0x08B10000;
    reg(R_A2) = 2;
    run(entry);
    EXPECT_EQ(get(0x08B00000, 6), (std::vector<u8>{1, 2, 3, 4, 0, 0}));
  }
}

TEST_F(RxContextTest, ComparisonsUseTheLowBitsOfTheirArgument) {
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND, 2);
  psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED, 0xFF);
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_STATUS, 0x8006);
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE, 5);
  struct Case {
    u32 function, a0, v0;
  };
  // The arguments with high bits set must be cut before the comparison: 0x102 & 0xFF is 2, the
  // stored class, and 0x10005 & 0xFFFF is 5, the stored sequence number. Both therefore give 0.
  const Case CASES[] = {
      {eb::netsess_rx_class_differs::address, 2, 0},
      {eb::netsess_rx_class_differs::address, 0x102, 0},
      {eb::netsess_rx_class_differs::address, 1, 1},
      {eb::netsess_rx_status_flag_differs::address, 0xFFFFFFFF, 0},
      {eb::netsess_rx_status_flag_differs::address, 0, 1},
      {eb::netsess_rx_seq_differs::address, 0x10005, 0},
      {eb::netsess_rx_seq_differs::address, 6, 1},
      {eb::netsess_rx_flags_get::address, 0, 0x8006},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a0);
    reg(R_A0) = c.a0;
    run(c.function);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

TEST_F(RxContextTest, ClassAboveAByteNeverMatches) {
  // The stored class is read as 16 bits, while the argument is masked to 8. Here 0x102 becomes 2
  // and is compared with 0x102, so even an equal argument reports a difference.
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND, 0x102);
  reg(R_A0) = 0x102;
  run(eb::netsess_rx_class_differs::address);
  EXPECT_EQ(reg(R_V0), 1u);  // only the argument's low byte is compared
}

}  // namespace
