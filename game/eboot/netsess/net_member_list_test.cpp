// The member list message: the builder's payload (head, then one entry per record, the count
// read again each time) and the handler's placement by the carried index, its cut fields and
// the list-received byte.
#include "game/eboot/netsess/session_message_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;
constexpr u32 HEAD = 0x08B10000;
constexpr u32 RECORDS = 0x08B10004;

class MemberListTest : public SessionMessageTest {};

TEST_F(MemberListTest, BuilderWritesTheHeadAndOneEntryPerRecord) {
  // Own index 1, then a count of 2.
  put(HEAD, {1, 2});
  fill(RECORDS, 2 * NET_MEMBER_SIZE, 0);
  for (u32 i = 0; i < 2; ++i) {
    const u32 r = RECORDS + NET_MEMBER_SIZE * i;
    put(r, {u8(0xA0 + i), 2, 3, 4, 5, 6, 7, 8});
    put(r + NET_MEMBER_SMALL, {u8(0x10 + i)});
    psp_store_u16(r + NET_MEMBER_SMALL_LENGTH, 1);
    put(r + NET_MEMBER_LARGE, {u8(0x20 + i), 0x21});
    psp_store_u16(r + NET_MEMBER_LARGE_LENGTH, 2);
    // The indices 3 and 2 differ from the positions 0 and 1, so the payload shows that the builder
    // sends the record's own byte and not its loop counter.
    psp_store_u8(r + NET_MEMBER_LIST_INDEX, 3 - i);
  }
  const std::vector<u8> peer = address(0xA1);
  put(0x08B20000, peer);
  reg(R_A0) = OUT;
  reg(R_A1) = 0x08B20000;
  reg(R_A2) = HEAD;
  reg(R_A3) = RECORDS;
  run(eb::netmsg_send_member_list::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 32u);
  EXPECT_EQ(target(sent[0]), peer);
  // Each entry is 18 bytes: the index, then the address slot, small field and large field, each
  // behind a two-byte length with the high byte first. For the first record that is 3, then 0 8
  // and eight bytes, 0 1 and 0x10, 0 2 and 0x20 0x21.
  const std::vector<u8> expected = cat({{1, 2},
                                        {3, 0, 8, 0xA0, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0x10, 0, 2, 0x20, 0x21},
                                        {2, 0, 8, 0xA1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0x11, 0, 2, 0x21, 0x21}});
  EXPECT_EQ(payload(sent[0]), expected);
  // The out record receives the message's first 20 bytes, which is all that precedes the payload.
  EXPECT_EQ(get(OUT, 20), std::vector<u8>(sent[0].begin(), sent[0].begin() + 20));
}

TEST_F(MemberListTest, EmptyListIsATwoBytePayload) {
  put(HEAD, {0, 0});
  reg(R_A0) = OUT;
  reg(R_A1) = 0x08B20000;
  reg(R_A2) = HEAD;
  reg(R_A3) = RECORDS;
  run(eb::netmsg_send_member_list::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0, 0}));
  received(address(0xA1), {0, 0});
  // A leftover own index, which even an empty list has to replace.
  psp_store_u8(NET_RECEIVED_LIST, 9);
  run(eb::netsess_on_member_list::address);
  EXPECT_EQ(get(NET_RECEIVED_LIST, 2), (std::vector<u8>{0, 0}));
  EXPECT_EQ(psp_load_u8(NET_LIST_RECEIVED), 1u);
}

TEST_F(MemberListTest, HandlerPlacesRecordsByTheirCarriedIndex) {
  fill(NET_RECEIVED_LIST, 804, 0xEE);
  // The entries arrive as 2, then 0, so placing them by arrival order would fail. Entry 2 also
  // sends more than a record keeps: 8 address bytes for 6 and 20 small bytes for 18.
  const std::vector<u8> entry2 = cat({{2}, field(8, 0xA0), field(20, 0x10), field(2, 0x30)});
  const std::vector<u8> entry0 = cat({{0}, field(6, 0xB0), field(1, 0x40), field(0, 0)});
  received(address(0xA1), cat({{1, 2}, entry2, entry0}));
  run(eb::netsess_on_member_list::address);
  EXPECT_EQ(get(NET_RECEIVED_LIST, 2), (std::vector<u8>{1, 2}));
  const u32 r2 = NET_RECEIVED_LIST + 4 + 400;
  // The last two bytes keep the fill, because only six address bytes are written.
  EXPECT_EQ(get(r2, 8), (std::vector<u8>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xEE, 0xEE}));
  std::vector<u8> small;
  for (u32 k = 0; k < 18; ++k) small.push_back(0x10 + k);  // 18 of the 20 bytes sent
  EXPECT_EQ(get(r2 + NET_MEMBER_SMALL, 18), small);
  // The length stays 20 although 18 bytes were stored, so it can't be used unchecked as the number
  // of valid bytes.
  EXPECT_EQ(psp_load_u16(r2 + NET_MEMBER_SMALL_LENGTH), 20u);  // as received
  EXPECT_EQ(get(r2 + NET_MEMBER_LARGE, 2), (std::vector<u8>{0x30, 0x31}));
  EXPECT_EQ(psp_load_u8(r2 + NET_MEMBER_LIST_INDEX), 2u);
  EXPECT_EQ(psp_load_u8(r2 + NET_MEMBER_FLAG), 0xEEu);  // not cleared
  const u32 r0 = NET_RECEIVED_LIST + 4;
  EXPECT_EQ(get(r0, 6), (std::vector<u8>{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5}));
  EXPECT_EQ(psp_load_u8(r0 + NET_MEMBER_LIST_INDEX), 0u);
  EXPECT_EQ(psp_load_u8(r0 + NET_MEMBER_SMALL), 0x40u);
  EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST + 4 + 200), 0xEEu);  // record 1 named by no entry
  EXPECT_EQ(psp_load_u8(NET_LIST_RECEIVED), 1u);
}

TEST_F(MemberListTest, IndexPastTheListIsReadAndDropped) {
  fill(NET_RECEIVED_LIST, 804, 0xEE);
  // Index 7 would put the record at offset 4 + 7 * 200 = 1404, far past the 804-byte list. The
  // entry still counts as one of the two, and its fields must be read through so that the cursor
  // reaches the next entry.
  const std::vector<u8> bad = cat({{7}, field(8, 0xA0), field(2, 0x10), field(2, 0x30)});
  const std::vector<u8> good = cat({{1}, field(6, 0xB0), field(0, 0), field(0, 0)});
  received(address(0xA1), cat({{0, 2}, bad, good}));
  fill(NET_RECEIVED_LIST + 804, 16, 0x77);  // what lies behind the list
  run(eb::netsess_on_member_list::address);
  EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST + 4 + 200), 0xB0u);  // the next entry read at its place
  EXPECT_EQ(get(NET_RECEIVED_LIST + 804, 16), std::vector<u8>(16, 0x77));
  // Only record 1 may change; the dropped entry must not land in another slot, such as 3, which 7
  // would give if it were cut to two bits.
  for (const u32 r : {0u, 2u, 3u}) {
    EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST + 4 + 200 * r), 0xEEu) << r;
  }
}

}  // namespace
