// The payload codec: each writer's bytes and both counters, the length-prefixed fields, and the
// readers' native results, cut copies and cursors past the whole field as sent.
#include "game/eboot/netsess/session_core_test_fixture.h"

namespace {

namespace eb = game::eboot;

// The regions lie 0x10000 apart, far more than the longest field or fill used here, so no case
// spills into another's data.
constexpr u32 M = 0x08B00000;
constexpr u32 SRC = 0x08B10000;
constexpr u32 DST = 0x08B20000;
constexpr u32 CUR = 0x08B30000;

class PayloadCodecTest : public SessionCoreTest {
 protected:
  // Also called again inside a test to put the message back to zeros with counters 3 and 1 before
  // each case.
  void SetUp() override {
    SessionCoreTest::SetUp();
    fill(M, NET_PACKET_BUFFER_SIZE, 0);
    psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, 3);  // counters apart, so each sum shows
    psp_store_u16(M + NET_PACKET_BUFFER_WRITE_POS, 1);
    // The pattern passes 0xFF at k = 192 and goes on from 0, as only the low byte is stored.
    for (u32 k = 0; k < 200; ++k) psp_store_u8(SRC + k, 0x40 + k);
  }
  void write(u32 function, u32 a1, u32 a2 = 0) {
    reg(R_A0) = M;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(function);
  }
  // Starts one byte into the payload because the write position starts at 1; data placed by the
  // send length would land at 3 and be missed.
  static std::vector<u8> at1(u32 n) { return get(M + NET_PACKET_BUFFER_PAYLOAD + 1, n); }
  static std::vector<u8> src(u32 from, u32 n) { return get(SRC + from, n); }
  // Both counters must grow by the same amount, prefix included: a blob of 2 bytes adds 4, giving
  // 7 and 5.
  static void counters(u32 added) {
    EXPECT_EQ(psp_load_u16(M + NET_PACKET_BUFFER_SEND_LENGTH), 3 + added);
    EXPECT_EQ(psp_load_u16(M + NET_PACKET_BUFFER_WRITE_POS), 1 + added);
  }
};

TEST_F(PayloadCodecTest, FixedWritersAppendHighByteFirst) {
  struct Case {
    u32 function, value;
    std::vector<u8> bytes;
  };
  // The first two values are wider than their fields, so the high bits must drop out: 0x12345 goes
  // out as 23 45.
  const Case CASES[] = {
      {eb::netmsg_put_u8::address, 0x1AB, {0xAB}},
      {eb::netmsg_put_u16::address, 0x12345, {0x23, 0x45}},
      {eb::netmsg_put_u32::address, 0x89ABCDEF, {0x89, 0xAB, 0xCD, 0xEF}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    SetUp();
    write(c.function, c.value);
    // One byte more than the field is read, and it must still be the 0 from the setup, which
    // catches a writer that stores too much.
    EXPECT_EQ(at1(c.bytes.size() + 1), [&] {
      std::vector<u8> e = c.bytes;
      e.push_back(0);
      return e;
    }());
    counters(c.bytes.size());
  }
}

// 0xFFFF + 2 is 0x10001, stored as 1. The position goes from 1 to 3 by its own sum; a carry out of
// the length would make it 4.
TEST_F(PayloadCodecTest, CountersWrapAsHalfwords) {
  psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, 0xFFFF);
  write(eb::netmsg_put_u16::address, 7);
  EXPECT_EQ(psp_load_u16(M + NET_PACKET_BUFFER_SEND_LENGTH), 1u);
  EXPECT_EQ(psp_load_u16(M + NET_PACKET_BUFFER_SEND_LENGTH + 2), 3u);  // the position beside it untouched
}

TEST_F(PayloadCodecTest, BytesAndFieldsAppendTheirLengths) {
  psp_store_u16(SRC + 18, 5);   // an 18-byte record of 5 bytes
  psp_store_u16(SRC + 160, 4);  // a 160-byte record of 4 bytes
  struct Case {
    const char* name;
    u32 function, a2;
    std::vector<u8> bytes;
  };
  // The 99 in a2 is a decoy: these writers take their length from a constant or from the record,
  // so it must not show in the output.
  const Case CASES[] = {
      {"bytes", eb::netmsg_put_bytes::address, 3, {0x40, 0x41, 0x42}},
      {"blob", eb::netmsg_put_blob::address, 2, {0, 2, 0x40, 0x41}},
      {"empty blob", eb::netmsg_put_blob::address, 0, {0, 0}},
      {"blob8", eb::netmsg_put_blob8::address, 99, {0, 8, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}},
      {"var18", eb::netmsg_put_var18::address, 99, {0, 5, 0x40, 0x41, 0x42, 0x43, 0x44}},
      {"var160", eb::netmsg_put_var160::address, 99, {0, 4, 0x40, 0x41, 0x42, 0x43}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // A guard value other than 0 is needed since the prefixes contain zeros. The longest case ends
    // at offset 10, so the guard byte at 11 is still inside the fill.
    fill(M + NET_PACKET_BUFFER_PAYLOAD, 16, 0xEE);
    psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, 3);
    psp_store_u16(M + NET_PACKET_BUFFER_WRITE_POS, 1);
    write(c.function, SRC, c.a2);
    std::vector<u8> expected = c.bytes;
    expected.push_back(0xEE);
    EXPECT_EQ(at1(expected.size()), expected);
    counters(c.bytes.size());
  }
}

TEST_F(PayloadCodecTest, FieldRecordWritersSendAtMostTheRecordsCapacity) {
  // A length kept as a peer sent it can exceed the record; the bytes behind the record never go.
  struct Case {
    u32 function, capacity, length, sent;
  };
  // Lengths above, equal to and just below the capacity: 30 is cut to 18, 18 and 159 pass
  // unchanged, and 0xFFFF is cut to 160.
  const Case CASES[] = {
      {eb::netmsg_put_var18::address, 18, 30, 18},
      {eb::netmsg_put_var18::address, 18, 18, 18},
      {eb::netmsg_put_var160::address, 160, 0xFFFF, 160},
      {eb::netmsg_put_var160::address, 160, 159, 159},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.length);
    psp_store_u16(M + NET_PACKET_BUFFER_SEND_LENGTH, 3);
    psp_store_u16(M + NET_PACKET_BUFFER_WRITE_POS, 1);
    fill(M + NET_PACKET_BUFFER_PAYLOAD, 200, 0xEE);
    psp_store_u16(SRC + c.capacity, c.length);
    write(c.function, SRC);
    // The prefix carries the cut length, not the stored one. With 30 in the record it reads 0, 18,
    // so a reader's cursor stays in step with the bytes that follow.
    EXPECT_EQ(at1(2), (std::vector<u8>{u8(c.sent >> 8), u8(c.sent)}));
    // The field's data starts at offset 3: the write position of 1 plus the two prefix bytes. The
    // source is read back from memory, so lengths stored into it by earlier cases do not upset the
    // comparison.
    EXPECT_EQ(get(M + NET_PACKET_BUFFER_PAYLOAD + 3, c.sent), src(0, c.sent));
    EXPECT_EQ(psp_load_u8(M + NET_PACKET_BUFFER_PAYLOAD + 3 + c.sent), 0xEEu);
    counters(2 + c.sent);
  }
}

TEST_F(PayloadCodecTest, PutBytesCopiesTheCountsLow16Bits) {
  // The count's low half is 2, so two bytes are copied and the third stays 0.
  write(eb::netmsg_put_bytes::address, SRC, 0x10002);
  EXPECT_EQ(at1(3), (std::vector<u8>{0x40, 0x41, 0}));
  counters(2);  // 3 + 0x10002 and 1 + 0x10002 as halfwords
}

TEST_F(PayloadCodecTest, FixedReadersStoreNativeValues) {
  // The three readers share these bytes and differ only in how many they take, so the first byte
  // is the highest in each result.
  put(CUR, {0x01, 0x02, 0x03, 0x04});
  struct Case {
    u32 function, width, value;
  };
  const Case CASES[] = {
      {eb::netmsg_get_u8::address, 1, 0x01},
      {eb::netmsg_get_u16::address, 2, 0x0102},
      {eb::netmsg_get_u32::address, 4, 0x01020304},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.width);
    fill(DST, 8, 0xEE);
    reg(R_A0) = DST + 1;  // no alignment needed
    reg(R_A1) = CUR;
    run(c.function);
    u32 got = 0;
    // The value is put together from single bytes, lowest first, because the destination is odd
    // and a halfword or word load there would be misaligned.
    for (u32 k = 0; k < c.width; ++k) got |= psp_load_u8(DST + 1 + k) << (8 * k);
    EXPECT_EQ(got, c.value);
    EXPECT_EQ(psp_load_u8(DST), 0xEEu);  // nothing before the destination
    EXPECT_EQ(psp_load_u8(DST + 1 + c.width), 0xEEu);
    EXPECT_EQ(reg(R_V0), CUR + c.width);
  }
}

TEST_F(PayloadCodecTest, BlobReaderCutsToCapacityAndSkipsTheField) {
  struct Case {
    u32 length, capacity, copied;
  };
  // Only the capacity's low 16 bits count: 0x10004 acts as 4 and cuts a field of 9, while 0x10006
  // acts as 6 and lets 3 through. A capacity of 0 copies nothing, but the cursor still moves 302
  // bytes for the length of 300.
  const Case CASES[] = {{10, 6, 6}, {0, 6, 0}, {6, 6, 6}, {3, 0x10006, 3}, {9, 0x10004, 4}, {300, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.length);
    put(CUR, {u8(c.length >> 8), u8(c.length)});
    // Sixteen bytes are enough even for the length of 300, since no case copies more than 6.
    for (u32 k = 0; k < 16; ++k) psp_store_u8(CUR + 2 + k, 0x80 + k);
    fill(DST, 16, 0xEE);
    reg(R_A0) = DST;
    reg(R_A1) = c.capacity;
    reg(R_A2) = CUR;
    run(eb::netmsg_get_blob::address);
    EXPECT_EQ(reg(R_V0), CUR + 2 + c.length);
    for (u32 k = 0; k < 10; ++k) {
      EXPECT_EQ(psp_load_u8(DST + k), k < c.copied ? 0x80 + k : 0xEE) << k;
    }
  }
}

TEST_F(PayloadCodecTest, AddrReaderIsTheBlobReaderOfSix) {
  // The field claims 8 bytes: six are stored, and the cursor still skips 2 + 8 = 10, past the two
  // that were dropped.
  put(CUR, {0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
  fill(DST, 8, 0xEE);
  reg(R_A0) = DST;
  reg(R_A1) = CUR;
  run(eb::netmsg_get_addr::address);
  EXPECT_EQ(get(DST, 8), (std::vector<u8>{1, 2, 3, 4, 5, 6, 0xEE, 0xEE}));
  EXPECT_EQ(reg(R_V0), CUR + 10);
}

TEST_F(PayloadCodecTest, FieldRecordReadersKeepTheLengthAsReceived) {
  struct Case {
    u32 function, capacity, length;
  };
  // Each record gets one length above its capacity and one below, the last being an empty field
  // that leaves the data bytes as they were.
  const Case CASES[] = {
      {eb::netmsg_get_var18::address, 18, 20},
      {eb::netmsg_get_var18::address, 18, 5},
      {eb::netmsg_get_var160::address, 160, 170},
      {eb::netmsg_get_var160::address, 160, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.length);
    put(CUR, {u8(c.length >> 8), u8(c.length)});
    for (u32 k = 0; k < 200; ++k) psp_store_u8(CUR + 2 + k, k);
    fill(DST, 200, 0xEE);
    reg(R_A0) = DST;
    reg(R_A1) = CUR;
    run(c.function);
    EXPECT_EQ(reg(R_V0), CUR + 2 + c.length);
    // The length sits right behind the data and is not cut: a field of 20 leaves 20 here beside 18
    // stored bytes. Code that reads the record has to limit it, as the field writers do.
    EXPECT_EQ(psp_load_u16(DST + c.capacity), c.length);
    const u32 copied = std::min(c.length, c.capacity);
    // Stops at the capacity because the next two bytes hold the length. Bytes past a short field
    // keep 0xEE, so the reader does not clear the rest of the record.
    for (u32 k = 0; k < c.capacity; ++k) {
      EXPECT_EQ(psp_load_u8(DST + k), k < copied ? k : 0xEE) << k;
    }
  }
}

}  // namespace
