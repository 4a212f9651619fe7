// The send record's header: both initialisers against the kind tables and the received header,
// the sequence counter (answers leave it, others pre-increment it and wrap), the flags and
// length setters, and the target address chosen before the header is started.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 M = 0x08B00000;

class MessageHeaderTest : public SessionCoreTest {
 protected:
  // Kind k's table entries: code 0x12 0x34, kind byte 0x56, send class 0x07, class `cls`.
  static void kind(u32 k, u32 cls) {
    // The tables are parallel byte arrays indexed by kind, so one message kind is a single byte at
    // offset k in each of the five.
    psp_store_u8(NETMSG_KIND_CODE_HIGH + k, 0x12);
    psp_store_u8(NETMSG_KIND_CODE_LOW + k, 0x34);
    psp_store_u8(NETMSG_KIND_KIND + k, 0x56);
    psp_store_u8(NETMSG_KIND_SEND_CLASS + k, 0x07);
    psp_store_u8(NETMSG_KIND_CLASS + k, cls);
  }
  void start(u32 k) {
    reg(R_A0) = M;
    reg(R_A1) = k;
    run(eb::netmsg_init::address);
  }
};

// Both getters return constant addresses inside the link state, so these numbers pin its layout; a
// moved field fails here first.
TEST_F(MessageHeaderTest, BuffersAreTheFixedRecords) {
  run(eb::netmsg_tx_buffer::address);
  EXPECT_EQ(reg(R_V0), 0x09A202EAu);
  run(eb::netmsg_rx_buffer::address);
  EXPECT_EQ(reg(R_V0), 0x09A2062Cu);
}

TEST_F(MessageHeaderTest, InitFillsTheHeaderFromTheKindTables) {
  // Class 1 is not the answer class, which is 2, so this start takes a new sequence number.
  kind(9, 1);
  // The 0xCC fill exposes the header bytes the initialiser leaves alone: the two length bytes, and
  // the one after the send class.
  fill(M, NET_PACKET_BUFFER_SIZE, 0xCC);
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6});
  // Adding 1 to 0x01FF carries into the high byte, giving 0x0200, which goes on the wire as 02 00.
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE, 0x01FF);
  start(0x10009);  // the kind's low 16 bits
  // The length is still the fill because netmsg_set_length writes it later, once the payload's
  // write position is known.
  EXPECT_EQ(get(M, 24), (std::vector<u8>{0, 0, 0, 0,               // both counters
                                         0x56, 1, 0x12, 0x34,      // kind, class, code
                                         0xCC, 0xCC,               // length as it was
                                         0x02, 0x00, 0, 0,         // sequence, flags
                                         0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                                         0x07, 0xCC, 0xFF, 0xFF}));  // send class, resend kept
  EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE), 0x0200u);
  EXPECT_EQ(get(M + NET_PACKET_BUFFER_PAYLOAD, NET_PACKET_BUFFER_PAYLOAD_SIZE), std::vector<u8>(NET_PACKET_BUFFER_PAYLOAD_SIZE, 0));
}

TEST_F(MessageHeaderTest, SequenceCountsNonAnswersAndWraps) {
  // Kind 3 gets class 16 and counts; kind 4 gets class 2 and echoes the received sequence bytes.
  kind(3, 16);
  kind(4, 2);
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + NET_SESSION_HEADER_SEQUENCE, {0x77, 0x88});
  // Two below the wrap: the first counted message sends 0xFFFF and the next counted one sends 0.
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE, 0xFFFE);
  struct Step {
    u32 kind, wire_high, wire_low, counter;
  };
  // The steps depend on their order, since each starts from the counter the previous one left.
  const Step STEPS[] = {
      {3, 0xFF, 0xFF, 0xFFFF},
      {4, 0x77, 0x88, 0xFFFF},  // an answer: the received bytes, the counter kept
      {3, 0x00, 0x00, 0x0000},  // after 0xFFFF comes 0
      {3, 0x00, 0x01, 0x0001},
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s.counter);
    start(s.kind);
    EXPECT_EQ(psp_load_u8(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE), s.wire_high);
    EXPECT_EQ(psp_load_u8(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE + 1), s.wire_low);
    EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE), s.counter);
  }
}

TEST_F(MessageHeaderTest, InitCodeAnswersUnderTheGivenCode) {
  // Eight bytes beyond the record are filled too, so a payload clear that runs too far would be
  // seen.
  fill(M, NET_PACKET_BUFFER_SIZE + 8, 0xCC);
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, {1, 2, 3, 4, 5, 6});
  put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + NET_SESSION_HEADER_SEQUENCE, {0x31, 0x32});
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE, 0x4444);
  reg(R_A0) = M;
  // Only the low 16 bits count: 0xABCD1234 becomes code 0x1234, stored as 0x12 then 0x34.
  reg(R_A1) = 0xABCD1234;
  run(eb::netmsg_init_code::address);
  // Kind 1, class 2 and send class 0 are constants of this initialiser, so no kind table needs to
  // be set up here.
  EXPECT_EQ(get(M, 24), (std::vector<u8>{0, 0, 0, 0, 1, 2, 0x12, 0x34, 0xCC, 0xCC, 0x31, 0x32, 0, 0,
                                         1, 2, 3, 4, 5, 6, 0, 0xCC, 0xFF, 0xFF}));
  EXPECT_EQ(psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE), 0x4444u);
  EXPECT_EQ(psp_load_u8(M + NET_PACKET_BUFFER_PAYLOAD + 767), 0u);
  EXPECT_EQ(psp_load_u8(M + NET_PACKET_BUFFER_SIZE), 0xCCu);  // the clear stops at the record's end
}

TEST_F(MessageHeaderTest, SettersWriteBigEndianFields) {
  reg(R_A0) = M;
  // The mask drops bit 16, so 0x18006 gives the flag bytes 0x80 and 0x06.
  reg(R_A1) = 0x18006;
  run(eb::netmsg_set_flags::address);
  EXPECT_EQ(get(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_FLAGS, 2), (std::vector<u8>{0x80, 0x06}));
  psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, 0x0999);  // not what the header takes
  // The position is a little-endian halfword in memory, but the header takes its high byte first:
  // 0x0105 becomes 01 05.
  psp_store_u16(M + NET_PACKET_BUFFER_WRITE_POS, 0x0105);
  reg(R_A0) = M;
  run(eb::netmsg_set_length::address);
  EXPECT_EQ(get(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_LENGTH, 2), (std::vector<u8>{0x01, 0x05}));
}

TEST_F(MessageHeaderTest, PeerSelectorChoosesDefaultOrGivenAddress) {
  put(NETSESS_DEFAULT_TARGET, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6});
  put(0x08B20000, {0x61, 0x62, 0x63, 0x64, 0x65, 0x66});
  struct Case {
    u32 selector;
    u8 first;
  };
  // Only the selector's low byte decides: 0x100 has a low byte of 0 and picks the default, while
  // 0xFF picks the given address.
  const Case CASES[] = {{0, 0xD1}, {0x100, 0xD1}, {1, 0x61}, {0xFF, 0x61}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector);
    // Two bytes past the 6-byte address are filled as well, to show that the copy stops in time.
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, 8, 0xEE);
    reg(R_A0) = c.selector;
    // The address is passed in the default cases too, which shows that a1 is ignored when the low
    // byte is 0.
    reg(R_A1) = 0x08B20000;
    run(eb::netmsg_set_peer::address);
    EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, 8),
              (std::vector<u8>{c.first, u8(c.first + 1), u8(c.first + 2), u8(c.first + 3), u8(c.first + 4),
                               u8(c.first + 5), 0xEE, 0xEE}));
  }
}

// netmsg_init copies the target into the message, so a later netmsg_set_peer changes only the
// shared target for the next header. A target must therefore be chosen before the header is
// started.
TEST_F(MessageHeaderTest, HeaderKeepsTheTargetOfItsStart) {
  kind(3, 16);
  put(NETSESS_DEFAULT_TARGET, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6});
  reg(R_A0) = 0;
  run(eb::netmsg_set_peer::address);
  start(3);
  put(0x08B20000, {9, 9, 9, 9, 9, 9});
  reg(R_A0) = 1;
  reg(R_A1) = 0x08B20000;
  run(eb::netmsg_set_peer::address);
  EXPECT_EQ(get(M + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_TARGET, 6), (std::vector<u8>{0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6}));
}

TEST_F(MessageHeaderTest, PeerLoopEntryGoesOnWithTheChoice) {
  put(0x08B20000, {0x61, 0x62, 0x63, 0x64, 0x65, 0x66});
  put(0x08B30000, {0x71, 0x72, 0x73, 0x74, 0x75, 0x76});
  // Resumes at the loop label with a 32-byte frame, so the registers below must hold what the
  // skipped opening would have set.
  enter_at(0x088b01d4, 32, {{R_RA, 28}}, [] {
    guest_regs.r[R_A0] = 0;  // the default: what the loop copies to sp+0
    guest_regs.r[R_A1] = 0x08B20000;
    // Three passes of two bytes each make up the 6-byte address.
    guest_regs.r[R_A2] = 3;
    // The source is deliberately not the default target's address; finding 0x71 to 0x76 at the end
    // proves that the loop used t0 as it was on entry.
    guest_regs.r[R_T0] = 0x08B30000;
    // The loop must write to sp+0, because selector 0 later reads the chosen address from there.
    guest_regs.r[R_A3] = guest_regs.r[R_SP];
  });
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, 6), (std::vector<u8>{0x71, 0x72, 0x73, 0x74, 0x75, 0x76}));
}

}  // namespace
