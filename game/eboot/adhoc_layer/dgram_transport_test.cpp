// The sequenced datagram transport: queueing with repeat counts and sequence numbers, the
// flush's resend interval and record removal, and the receive's peer and sequence filter.
#include <deque>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/net_buffers.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Scratch areas in guest memory. PAYLOAD has 0x100 bytes before OUT_MAC, so a longer queued
// payload would run into the receive outputs.
constexpr u32 MAC = 0x08B00000;
constexpr u32 PAYLOAD = 0x08B00100;
constexpr u32 OUT_MAC = 0x08B00200;
constexpr u32 OUT_PORT = 0x08B00210;
constexpr u32 DEST = 0x08B00300;
// Guest registers hold errors as u32, so NEG(12) is 0xFFFFFFF4, the same word as the transport's
// NO_ROOM.
constexpr u32 NEG(u32 v) { return 0u - v; }

// One datagram for the fake receive, one byte per element. The fake reads six elements of `from`,
// and `bytes` starts with the sequence word.
struct Datagram {
  std::vector<u32> from;
  std::vector<u32> bytes;
};

// Runs the transport on guest memory with the clock and both PDP imports faked. The fakes read
// `now`, `send_result`, `recv_error` and `waiting` when they are called, so a test can change them
// between two runs.
class DgramTransportTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    for (u32 i = 0; i < 6; ++i) psp_store_u8(MAC + i, 0x10 + i);
    // Capacity and storage are set by hand here instead of through net_peer_table_init. The used
    // counts are not written, so the tests depend on them starting at 0.
    psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_SEND_STORE_SIZE);
    psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_SEND_STORE);
    psp_store_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_CAPACITY, NET_RECV_STORE_SIZE);
    psp_store_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_BUFFER, NET_RECV_STORE);
    // Entry 0 holds the outgoing counter. It starts at 1 because number 0 marks an unsequenced
    // datagram.
    psp_store_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE, 1);
    psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_STATE, 2);
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      guest_regs.r[R_V0] = static_cast<u32>(now);
      guest_regs.r[R_V1] = static_cast<u32>(now >> 32);
    }, {regs(R_V0, R_V1)});
    // Logs the socket, the first MAC byte, the port and then each byte sent. The flush compares
    // net_pdp_send's result with the datagram size, so a 0 from this import has to reach it as the
    // full length.
    fake_hle(im::sceNetAdhocPdpSend::nid, [this] {
      std::string line = "send " + std::to_string(reg(R_A0)) + " " + std::to_string(psp_load_u8(reg(R_A1))) + " " +
                         std::to_string(reg(R_A2)) + ":";
      for (u32 i = 0; i < reg(R_T0); ++i) line += " " + std::to_string(psp_load_u8(reg(R_A3) + i));
      seen.push_back(line);
      reg(R_V0) = send_result;
    });
    // t0 points to a length used both ways: the buffer's capacity on entry, the received size on
    // return.
    fake_hle(im::sceNetAdhocPdpRecv::nid, [this] {
      EXPECT_EQ(reg(R_A0), 5u);
      EXPECT_EQ(psp_load_u32(reg(R_T0)), 1024u);
      if (waiting.empty()) {
        reg(R_V0) = recv_error;
        return;
      }
      const Datagram d = waiting.front();
      waiting.pop_front();
      for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A1) + i, d.from[i]);
      psp_store_u16(reg(R_A2), 10000);
      for (u32 i = 0; i < d.bytes.size(); ++i) psp_store_u8(reg(R_A3) + i, d.bytes[i]);
      psp_store_u32(reg(R_T0), d.bytes.size());
      reg(R_V0) = 0;
    });
  }
  // Fills only as many bytes as the low 16 bits of the length say but passes the whole word, so
  // the masking is left to net_dgram_queue.
  u32 queue(u32 length, u32 repeat, u32 fill) {
    for (u32 i = 0; i < (length & 0xFFFF); ++i) psp_store_u8(PAYLOAD + i, fill + i);
    reg(R_A0) = 5;
    reg(R_A1) = MAC;
    reg(R_A2) = 10000;
    reg(R_A3) = PAYLOAD;
    reg(R_T0) = length;
    reg(R_T1) = repeat;
    run(eb::net_dgram_queue::address);
    return reg(R_V0);
  }
  u32 flush() {
    reg(R_A0) = 5;
    run(eb::net_dgram_flush::address);
    return reg(R_V0);
  }
  u32 receive(u32 capacity = 64) {
    reg(R_A0) = 5;
    reg(R_A1) = OUT_MAC;
    reg(R_A2) = OUT_PORT;
    reg(R_A3) = DEST;
    reg(R_T0) = capacity;
    run(eb::net_dgram_recv::address);
    return reg(R_V0);
  }
  static u32 used() { return psp_load_u32(NET_SEND_QUEUE); }
  // Writes an entry directly, without the sync. The MACs differ only in their last byte, so a
  // match needs the full six-byte compare. State 0 is free, 1 listed, 2 synced.
  static void peer(u32 index, u32 last, u32 state, u32 sequence) {
    const u32 e = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * index;
    for (u32 i = 0; i < 5; ++i) psp_store_u8(e + i, 0x20 + i);
    psp_store_u8(e + 5, last);
    psp_store_u16(e + NET_PEER_ENTRY_STATE, state);
    psp_store_u32(e + NET_PEER_ENTRY_SEQUENCE, sequence);
  }
  static std::vector<u32> from(u32 last) { return {0x20, 0x21, 0x22, 0x23, 0x24, last}; }
  // Puts the sequence number in front in big-endian order, as it travels: 501 becomes 0 0 1 245.
  static std::vector<u32> datagram(u32 sequence, std::vector<u32> payload) {
    std::vector<u32> d = {sequence >> 24, (sequence >> 16) & 0xFF, (sequence >> 8) & 0xFF, sequence & 0xFF};
    d.insert(d.end(), payload.begin(), payload.end());
    return d;
  }
  // The high word is 1, so a fresh record stamped 0 is already more than 250,000 us old and goes
  // out on the first flush.
  u64 now = 0x100000000ull;
  u32 send_result = 0;
  u32 recv_error = 0x80410709;
  std::deque<Datagram> waiting;
};

TEST_F(DgramTransportTest, QueueNumbersSequencedRecordsByTheirSize) {
  EXPECT_EQ(queue(10, 2, 0x40), 10u);
  EXPECT_EQ(queue(20, 1, 0x60), 20u);
  EXPECT_EQ(queue(3, 0, 0x80), 3u);  // unsequenced: sequence 0, sent once
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE), 39u);  // 1 + 14 + 24
  // Each record takes 36 bytes before its payload: a 32-byte header and the 4-byte sequence word.
  // The three take 46, 56 and 39.
  EXPECT_EQ(used(), 36u + 10 + 36 + 20 + 36 + 3);
  const u32 r0 = NET_SEND_STORE, r1 = r0 + 46, r2 = r1 + 56;
  EXPECT_EQ(psp_load_u32(r0), 0u);
  EXPECT_EQ(psp_load_u32(r0 + 4), 0u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(r0 + 8 + i), 0x10 + i);
  EXPECT_EQ(psp_load_u16(r0 + 24), 10000u);
  // The stored size includes the sequence word: 10 + 4. The counter advances by this same sum, so
  // the second record gets 1 + 14 = 15.
  EXPECT_EQ(psp_load_u16(r0 + 26), 14u);
  EXPECT_EQ(psp_load_u16(r0 + 28), 2u);
  EXPECT_EQ(psp_load_u32(r0 + 32), 0x01000000u);  // 1, big-endian
  EXPECT_EQ(psp_load_u8(r0 + 36), 0x40u);
  EXPECT_EQ(psp_load_u32(r1 + 32), 0x0F000000u);  // 15
  // A repeat count of 0 is stored as one send, since the flush counts down before it tests for 0.
  EXPECT_EQ(psp_load_u16(r2 + 28), 1u);
  EXPECT_EQ(psp_load_u32(r2 + 32), 0u);
  EXPECT_EQ(psp_load_u8(r2 + 38), 0x82u);
  // The length's low 16 bits count: 0x10002 is 2.
  EXPECT_EQ(queue(0x10002, 0, 0x90), 2u);
  EXPECT_EQ(psp_load_u16(r2 + 39 + 26), 6u);
}

TEST_F(DgramTransportTest, QueueRefusesARecordThatDoesNotFit) {
  // Leaves 136 bytes free, exactly a record with a 100-byte payload.
  psp_store_u32(NET_SEND_QUEUE, NET_SEND_STORE_SIZE - 36 - 100);
  // A marker where the refused record's payload would start. The fill begins with 0, so a stray
  // copy would overwrite it.
  psp_store_u8(NET_SEND_STORE + NET_SEND_STORE_SIZE - 100, 0x77);
  EXPECT_EQ(queue(101, 3, 0), NEG(12));
  EXPECT_EQ(used(), NET_SEND_STORE_SIZE - 136);
  // A refusal must not use up a number, so the room check comes before the counter moves.
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE), 1u);
  EXPECT_EQ(psp_load_u8(NET_SEND_STORE + NET_SEND_STORE_SIZE - 100), 0x77u);
  EXPECT_EQ(queue(100, 3, 0), 100u);  // exactly full
  EXPECT_EQ(used(), NET_SEND_STORE_SIZE);
}

TEST_F(DgramTransportTest, FlushResendsUntilTheCountIsUsedUp) {
  queue(2, 2, 0x40);
  queue(1, 0, 0x50);
  now = 0x100000123ull;  // both halves of the time stamp differ from the queued record's 0
  EXPECT_EQ(flush(), 0u);
  // 16 is the MAC's first byte 0x10. Then come the four sequence bytes and the payload, 0x40 0x41
  // as 64 65.
  const std::vector<std::string> first = {"send 5 16 10000: 0 0 0 1 64 65", "send 5 16 10000: 0 0 0 0 80"};
  EXPECT_EQ(seen, first);
  // The unsequenced one is gone; the other keeps its time and one send.
  EXPECT_EQ(used(), 38u);
  EXPECT_EQ(psp_load_u32(NET_SEND_STORE), 0x123u);
  EXPECT_EQ(psp_load_u32(NET_SEND_STORE + 4), 1u);
  EXPECT_EQ(psp_load_u16(NET_SEND_STORE + 28), 1u);
  seen.clear();
  // One microsecond short of the interval, so the record is skipped and its count stays.
  now += 249999;
  EXPECT_EQ(flush(), 0u);
  EXPECT_TRUE(seen.empty());
  now += 1;  // 250,000 us later, across the carry into the high word
  psp_store_u32(NET_SEND_STORE, 0xFFFFFFF0);
  psp_store_u32(NET_SEND_STORE + 4, 0);
  // The due time is 0xFFFFFFF0 + 250000 = 0x10003D080. Its low word is below the old stamp's, so a
  // compare of low words alone would find the record not yet due.
  now = 0xFFFFFFF0ull + 250000;
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(seen, std::vector<std::string>{"send 5 16 10000: 0 0 0 1 64 65"});
  EXPECT_EQ(used(), 0u);
  seen.clear();
  EXPECT_EQ(flush(), 0u);  // empty
  EXPECT_TRUE(seen.empty());
}

TEST_F(DgramTransportTest, FlushRemovesFromTheMiddleAndSendsWhatMovesIn) {
  queue(1, 0, 0x40);  // sent once, removed
  queue(1, 3, 0x50);
  queue(2, 0, 0x60);
  // The second record sent before: not due; the third moves into the first's place and is sent.
  psp_store_u32(NET_SEND_STORE + 37, static_cast<u32>(now));
  // 37 is the first record's size (36 + 1), so this is the high half of the second record's stamp.
  psp_store_u32(NET_SEND_STORE + 37 + 4, static_cast<u32>(now >> 32));
  // Removing the first record moves the others down 37 bytes while the offset stays 0. The stamped
  // record is now there and is skipped, and the last one is found at 37, sent and removed.
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"send 5 16 10000: 0 0 0 0 64", "send 5 16 10000: 0 0 0 0 96 97"}));
  EXPECT_EQ(used(), 37u);
  EXPECT_EQ(psp_load_u8(NET_SEND_STORE + 36), 0x50u);
  EXPECT_EQ(psp_load_u16(NET_SEND_STORE + 28), 3u);
}

TEST_F(DgramTransportTest, FlushStopsAtAFailedOrShortSend) {
  queue(2, 2, 0x40);
  queue(2, 2, 0x50);
  // The failing pass ends at the first record, before its stamp or count is written back, so the
  // next pass finds both records still due.
  for (const auto& [result, want] : std::vector<std::pair<u32, u32>>{{0x80410701, NEG(4)}, {0, 0}}) {
    send_result = result;
    seen.clear();
    EXPECT_EQ(flush(), want);
    EXPECT_EQ(seen.size(), result == 0 ? 2u : 1u);
  }
  // After the failure both were still due: the good pass sent both and stamped them.
  EXPECT_EQ(psp_load_u16(NET_SEND_STORE + 28), 1u);
  EXPECT_EQ(psp_load_u16(NET_SEND_STORE + 38 + 28), 1u);
  // Their last sends once the interval has passed.
  now += 250000;
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(used(), 0u);
}

TEST_F(DgramTransportTest, ReceiveTakesOnlyListedPeersAndNewNumbers) {
  peer(1, 0x31, 2, 500);
  peer(2, 0x32, 1, 1);
  peer(3, 0x33, 0, 0);  // free: never matched
  waiting = {
      {{0x10, 0x11, 0x12, 0x13, 0x14, 0x15}, datagram(9, {1})},  // the own MAC: not in 1-15
      {from(0x33), datagram(9, {2})},                            // a free entry
      {from(0x31), datagram(500, {3})},                          // a repeat
      {from(0x31), datagram(499, {4})},
      {from(0x31), datagram(501, {5, 6})},                       // taken
  };
  // A single call reads all five datagrams, looping past the first four. 500 is dropped because a
  // number must be above the stored one.
  EXPECT_EQ(receive(), 2u);
  EXPECT_EQ(psp_load_u8(DEST), 5u);
  EXPECT_EQ(psp_load_u8(DEST + 1), 6u);
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE + NET_PEER_ENTRY_SEQUENCE), 501u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(OUT_MAC + i), from(0x31)[i]);
  EXPECT_EQ(psp_load_u16(OUT_PORT), 10000u);
  // The buffer's used count includes the sequence word, 4 + 2, while the returned length does not.
  EXPECT_EQ(psp_load_u32(NET_RECV_BUFFER), 6u);
  // Unsequenced: taken, the number kept; a listed peer's first is taken whatever its number.
  waiting = {{from(0x31), datagram(0, {7})}, {from(0x32), datagram(1, {8})}, {from(0x32), datagram(1, {9})}};
  // Number 0 skips both the repeat test and the store, so the peer's 501 stays.
  EXPECT_EQ(receive(), 1u);
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE + NET_PEER_ENTRY_SEQUENCE), 501u);
  // The entry already stores 1, yet this 1 is taken because state 1 skips the compare. Taking it
  // sets state 2, so the next 1 counts as a repeat.
  EXPECT_EQ(receive(), 1u);
  EXPECT_EQ(psp_load_u8(DEST), 8u);
  EXPECT_EQ(psp_load_u16(NET_PEER_TABLE + 2 * NET_PEER_ENTRY_SIZE + NET_PEER_ENTRY_STATE), 2u);
  EXPECT_EQ(receive(), 0u);  // the repeat of 1 dropped, then nothing waiting
  // An empty payload reads as 0; a payload above the capacity is -12 and consumed.
  waiting = {{from(0x31), datagram(600, {})}, {from(0x31), datagram(700, {1, 2, 3})}};
  EXPECT_EQ(receive(), 0u);
  // The number is stored before the capacity test, so the refused datagram still moves the peer to
  // 700 and a resend of it would be dropped.
  EXPECT_EQ(receive(2), NEG(12));
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE + NET_PEER_ENTRY_SEQUENCE), 700u);
  EXPECT_TRUE(waiting.empty());
  EXPECT_EQ(receive(0x10003), 0u);  // the capacity's low 16 bits
  // Shorter than the sequence word: dropped like a repeat.
  waiting = {{from(0x31), {1, 2}}, {from(0x31), datagram(0, {4, 5})}};
  // The two-byte datagram is dropped and the same call goes on to the next one.
  EXPECT_EQ(receive(), 2u);
  EXPECT_EQ(psp_load_u8(DEST), 4u);
  // A receive error is passed up.
  recv_error = 0x80410701;
  EXPECT_EQ(receive(), NEG(4));
}

// Enters net_dgram_recv at its peer search, so the test must supply what the earlier steps leave
// behind: the used count, the stored datagram, the sender's MAC on the stack and the saved
// registers.
TEST_F(DgramTransportTest, ReceiveResumesAtThePeerSearch) {
  peer(4, 0x34, 1, 1);
  psp_store_u32(NET_RECV_BUFFER, 5);
  const std::vector<u32> d = datagram(3, {0x66});
  for (u32 i = 0; i < d.size(); ++i) psp_store_u8(NET_RECV_STORE + i, d[i]);
  // Must match NET_DGRAM_RECV_FRAME in registers, offsets and the size 64, since the shared exit
  // restores from these slots.
  const std::vector<std::pair<int, u32>> SAVES = {{R_RA, 60}, {R_S6, 56}, {R_S5, 52}, {R_S4, 48}, {R_S3, 44},
                                                  {R_S2, 40}, {R_S1, 36}, {R_S0, 32}};
  enter_at(0x088ad8fc, 64, SAVES, [] {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(guest_regs.r[R_SP] + 16 + i, from(0x34)[i]);
    guest_regs.r[R_S0] = 5;
    guest_regs.r[R_S1] = OUT_MAC;
    guest_regs.r[R_S2] = OUT_PORT;
    guest_regs.r[R_S3] = DEST;
    guest_regs.r[R_S4] = 64;
    // s5 and s6 must name the same entry, as the loop steps them together. Starting at 3, the
    // search passes one entry before it matches 4.
    guest_regs.r[R_S5] = NET_PEER_TABLE + 3 * NET_PEER_ENTRY_SIZE;
    guest_regs.r[R_S6] = 3;
  });
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(DEST), 0x66u);
  EXPECT_EQ(psp_load_u32(NET_PEER_TABLE + 4 * NET_PEER_ENTRY_SIZE + NET_PEER_ENTRY_SEQUENCE), 3u);
}

}  // namespace
