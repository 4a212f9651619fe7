// The pending-request table: which record an opening takes and how it reads after, the refusals,
// and the completion by the received sequence number (lowest index first, in use or not, the
// callback handed the record's word, a record without one zeroed).
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

u32 record(u32 i) { return NET_PENDING_TABLE + NET_PENDING_REQUEST_SIZE * i; }

class PendingTest : public SessionTest {
 protected:
  static constexpr u32 HEADER = 0x08B00001;  // an odd address: the copy needs no alignment

  void SetUp() override {
    SessionTest::SetUp();
    fake_received();
    result_callback();
  }

  u32 open(u32 callback = CALLBACK, u32 word = 0x55AA) {
    r(R_A0) = HEADER;
    r(R_A1) = callback;
    r(R_A2) = word;
    call(eb::netsess_pending_open::address);
    return r(R_V0);
  }

  u32 free_count() {
    call(eb::netsess_pending_free_count::address);
    return r(R_V0);
  }
};

TEST_F(PendingTest, OpenTakesTheFirstFreeRecordAndFillsIt) {
  for (u32 k = 0; k < 20; ++k) psp_store_u8(HEADER + k, 0x40 + k);
  psp_store_u8(record(0), 1);
  psp_store_u8(record(1), 1);
  fill(record(2), NET_PENDING_REQUEST_SIZE, 0xEE);
  psp_store_u8(record(2), 0);
  EXPECT_EQ(open(), 0x09A2A7F4u);
  EXPECT_EQ(free_count(), 125u);
  const u32 at = record(2);
  EXPECT_EQ(psp_load_u8(at), 1u);
  EXPECT_EQ(psp_load_u8(at + 1), 0u);
  EXPECT_EQ(psp_load_u32(at + 4), CALLBACK);
  EXPECT_EQ(psp_load_u32(at + 8), 0x55AAu);
  EXPECT_EQ(bytes_at(at + 12, 20), bytes_at(HEADER, 20));
  EXPECT_EQ(psp_load_u32(at + 32), 150u);
  EXPECT_TRUE(all_zero(at + 36, NET_PENDING_REQUEST_SIZE - 36));
  EXPECT_TRUE(all_zero(at + 2, 2));
}

TEST_F(PendingTest, OpenRefusesAnUnsentHeaderAndAFullTable) {
  EXPECT_EQ(open(), 0u);  // all zero: nothing was sent
  EXPECT_EQ(free_count(), 128u);
  psp_store_u8(HEADER + 2, 1);  // byte 2 alone marks a sent header
  EXPECT_EQ(open(), record(0));
  for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) psp_store_u8(record(i), 1);
  EXPECT_EQ(open(), 0u);
  EXPECT_EQ(free_count(), 0u);
}

TEST_F(PendingTest, CompleteTakesTheLowestRecordWithTheSequence) {
  for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) psp_store_u8(record(i) + 18, 0x99);  // nobody's
  for (u32 i : {5u, 9u}) {
    fill(record(i), 40, 0x33);
    psp_store_u8(record(i), 1);
    psp_store_u32(record(i) + 4, CALLBACK);
    psp_store_u32(record(i) + 8, 0x1000 + i);
    psp_store_u8(record(i) + 18, 0x12);
    psp_store_u8(record(i) + 19, 0x34);
  }
  receive(2, 0x1234, 0, 1, {});
  const u32 result = 0x08B00100;
  fill(result, 20, 0);
  psp_store_u8(result + 12, 0xFF);
  psp_store_u16(result + 16, 0x8014);
  auto complete = [&] {
    r(R_A0) = result;
    call(eb::netsess_pending_complete::address);
    return r(R_V0);
  };
  EXPECT_EQ(complete(), 5u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].word, 0x1005u);
  EXPECT_EQ(results[0].result, 0xFFu);
  EXPECT_EQ(results[0].code, 0x8014u);
  EXPECT_EQ(psp_load_u8(record(5)), 0u);
  EXPECT_EQ(psp_load_u8(record(5) + 1), 0x33u);  // the rest stays with a callback
  EXPECT_EQ(psp_load_u8(record(9)), 1u);
  // Completed earlier and still holding its callback: the same reply reaches it again.
  results.clear();
  EXPECT_EQ(complete(), 5u);
  EXPECT_EQ(results.size(), 1u);
  // Without a callback the record is zeroed; without a match nothing is called.
  psp_store_u32(record(5) + 4, 0);
  EXPECT_EQ(complete(), 5u);
  EXPECT_TRUE(all_zero(record(5), NET_PENDING_REQUEST_SIZE));
  receive(2, 0x4321, 0, 1, {});
  results.clear();
  EXPECT_EQ(complete(), 0xFFFFFFFFu);
  EXPECT_TRUE(results.empty());
}

TEST_F(PendingTest, ACallbackMayOpenTheRecordItCompletes) {
  for (u32 k = 0; k < 20; ++k) psp_store_u8(HEADER + k, 0x40 + k);
  ASSERT_EQ(open(CALLBACK_B, 1), record(0));
  psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE, be16(record(0) + 18));
  fake_fn(CALLBACK_B, [this] {
    r(R_A0) = HEADER;
    r(R_A1) = CALLBACK;
    r(R_A2) = 2;
    const u32 ra = r(R_RA);
    call(eb::netsess_pending_open::address);
    r(R_RA) = ra;
    log.push_back("reopened " + std::to_string(r(R_V0)));
  });
  r(R_A0) = 0x08B00100;
  call(eb::netsess_pending_complete::address);
  EXPECT_EQ(r(R_V0), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"reopened " + std::to_string(record(0))});
  EXPECT_EQ(psp_load_u8(record(0)), 1u);
  EXPECT_EQ(psp_load_u32(record(0) + 4), CALLBACK);
}

}  // namespace
