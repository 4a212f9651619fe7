// The status record's wire form: the bytes a record writes, the order of its single bytes, the
// round trip and what the reader leaves, the bound on a stored data count, and the serial
// counter's wrap.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// The fixture keeps two records 0x100 bytes apart in guest memory: record() fills the one at
// RECORD with a known pattern, and written() has the writer encode it and returns the bytes left
// in the packet buffer. The tests hand such bytes, or hand-built ones, to the reader, which
// decodes into COPY, and compare the result with RECORD or with literals. RECORD has to be filled
// before written() runs, because it encodes from that address alone.
class StatusWireTest : public SessionTest {
 protected:
  static constexpr u32 RECORD = 0x08B00000;
  static constexpr u32 COPY = 0x08B00100;

  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    // A message being built, as netmsg_init leaves it.
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, 0);
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET + 2, 0);
  }

  // All 66 data bytes are filled whatever count says, so only the count at offset 74 can limit
  // what is sent. The gaps between fields keep 0xEE.
  void record(u32 count) {
    fill(RECORD, NET_STATUS_RECORD_SIZE, 0xEE);
    put_mac(RECORD, 1);
    for (u32 k = 0; k < 66; ++k) psp_store_u8(RECORD + 8 + k, 0x10 + k);
    psp_store_u16(RECORD + 74, count);
    psp_store_u32(RECORD + 80, 0x01020304);
    psp_store_u8(RECORD + 84, 0x84);
    psp_store_u8(RECORD + 85, 0x85);
    psp_store_u8(RECORD + 86, 0x86);
    psp_store_u16(RECORD + 88, 0x8889);
    for (u32 k = 0; k < 8; ++k) psp_store_u8(RECORD + 92 + k, 0x90 + k);
  }

  std::vector<u8> written() {
    // The first halfword serves below as the number of bytes written, so it restarts at zero to
    // make each call measure one record alone.
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET, 0);
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET + 2, 0);
    r(R_A0) = RECORD;
    call(eb::netsess_status_write::address);
    return bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET + 24, psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET));
  }
};

TEST_F(StatusWireTest, AnEmptyDataFieldWritesTwentyNineBytes) {
  record(0);
  // Multi-byte values go out high byte first, and the byte at offset 86 precedes the one at 85.
  // The sizes add up as 2 + 6 + 2 + 2 + 4 + 3 + 2 + 8 = 29.
  const std::vector<u8> expected = {0x00, 0x08, 0xA1, 0xB1, 0xC2, 0xD3, 0xE4, 0xF1, 0x77, 0x88,
                                    0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x84, 0x86, 0x85, 0x88,
                                    0x89, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97};
  EXPECT_EQ(written(), expected);
}

TEST_F(StatusWireTest, ReadingBackReproducesTheWireFieldsAndLeavesTheRest) {
  for (u32 count : {0u, 5u, 66u}) {
    record(count);
    const std::vector<u8> wire = written();
    EXPECT_EQ(wire.size(), 29u + count);
    put_bytes(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE, wire);
    fill(COPY, NET_STATUS_RECORD_SIZE, 0x5C);
    r(R_A0) = COPY;
    r(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE;
    call(eb::netsess_status_read::address);
    EXPECT_EQ(r(R_V0), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE + 29 + count);
    EXPECT_EQ(bytes_at(COPY, 6), bytes_at(RECORD, 6));
    EXPECT_EQ(bytes_at(COPY + 6, 2), (std::vector<u8>{0x5C, 0x5C}));
    EXPECT_EQ(bytes_at(COPY + 8, count), bytes_at(RECORD + 8, count));
    // With 66 data bytes, offset 8 + 66 = 74 is already the count field, so there is no untouched
    // data byte to check.
    if (count < 66) {
      EXPECT_EQ(psp_load_u8(COPY + 8 + count), 0x5Cu);
    }
    EXPECT_EQ(psp_load_u16(COPY + 74), count);
    EXPECT_EQ(psp_load_u32(COPY + 80), 0x01020304u);
    EXPECT_EQ(psp_load_u8(COPY + 84), 0x84u);
    EXPECT_EQ(psp_load_u8(COPY + 85), 0x85u);
    EXPECT_EQ(psp_load_u8(COPY + 86), 0x86u);
    EXPECT_EQ(psp_load_u16(COPY + 88), 0x8889u);
    EXPECT_EQ(bytes_at(COPY + 92, 8), bytes_at(RECORD + 92, 8));
    // These offsets are the gaps between fields, which the reader must not touch.
    for (u32 k : {76u, 77u, 78u, 79u, 87u, 90u, 91u}) EXPECT_EQ(psp_load_u8(COPY + k), 0x5Cu) << k;
  }
}

TEST_F(StatusWireTest, ALongDataFieldIsCutOnReadingAndBoundOnWriting) {
  // 70 declared bytes: 66 kept, the declared count stored, the position past all 70.
  std::vector<u8> wire = {0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 70};
  for (u32 k = 0; k < 70; ++k) wire.push_back(static_cast<u8>(k));
  for (u32 k = 0; k < 17; ++k) wire.push_back(static_cast<u8>(0xC0 + k));
  put_bytes(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE, wire);
  r(R_A0) = COPY;
  r(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE;
  call(eb::netsess_status_read::address);
  // The end position is 12 leading bytes + 70 data bytes + 17 trailing bytes = 99.
  EXPECT_EQ(r(R_V0), NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE + 99);
  EXPECT_EQ(psp_load_u16(COPY + 74), 70u);
  // Offset 73 is the last data byte; a 67th would land on the count at 74.
  EXPECT_EQ(psp_load_u8(COPY + 8 + 65), 65u);
  EXPECT_EQ(psp_load_u32(COPY + 80), 0xC0C1C2C3u);
  // Written again, the record sends its 66 data bytes, not 70.
  for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(RECORD + k, psp_load_u8(COPY + k));
  const std::vector<u8> out = written();
  EXPECT_EQ(out.size(), 29u + 66);
  EXPECT_EQ(out[10], 0u);
  EXPECT_EQ(out[11], 66u);
}

// The counter is raised before it is returned, and zero is not skipped after the wrap.
TEST_F(StatusWireTest, NextSerialCountsInSixteenBits) {
  psp_store_u16(NETWORK_SERIAL_COUNTER, 0xFFFE);
  call(eb::netsess_next_serial::address);
  EXPECT_EQ(r(R_V0), 0xFFFFu);
  call(eb::netsess_next_serial::address);
  EXPECT_EQ(r(R_V0), 0u);
  call(eb::netsess_next_serial::address);
  EXPECT_EQ(r(R_V0), 1u);
  EXPECT_EQ(psp_load_u16(NETWORK_SERIAL_COUNTER), 1u);
}

}  // namespace
