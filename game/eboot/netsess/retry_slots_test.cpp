// The retry tick and the pending test: the resend on the first expiry, the time-out on the next,
// the callback's record, and the slot free before that callback runs.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

u32 slot(u32 i) { return NET_PENDING_TABLE + NET_PENDING_REQUEST_SIZE * i; }

class RetryTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    result_callback();
  }
  void tick() { call(eb::netsess_retry_tick::address); }
};

TEST_F(RetryTest, ResendsOnceThenTimesOutWith8001) {
  const u32 s = slot(7);
  psp_store_u8(s, 1);
  psp_store_u8(s + 1, 1);
  psp_store_u32(s + 4, CALLBACK);
  psp_store_u32(s + 8, 0xBEEF);
  psp_store_u32(s + 32, 150);
  psp_store_u16(s + 36, 3);  // the stored message's payload length
  u32 ticks = 0;
  while (sent.empty() && ticks < 1000) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 151u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].wire.size(), 23u);
  EXPECT_EQ(sent[0].wire[17], 1u);  // the resend mark
  EXPECT_EQ(psp_load_u32(s + 32), 150u);
  EXPECT_EQ(psp_load_u8(s + 1), 0u);
  while (results.empty() && ticks < 1000) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 302u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, 0xFFu);
  EXPECT_EQ(results[0].code, 0x8001u);
  EXPECT_EQ(results[0].word, 0xBEEFu);
  EXPECT_TRUE(results[0].rest_zero);
  EXPECT_TRUE(all_zero(s, NET_PENDING_REQUEST_SIZE));
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RetryTest, InactiveSlotsAreNotCountedAndATimeOutWithoutCallbackOnlyClears) {
  psp_store_u32(slot(0) + 32, 0);  // not in use: never counted down
  psp_store_u8(slot(1), 1);        // countdown 0 with no resend: times out at once
  psp_store_u32(slot(1) + 8, 3);
  tick();
  EXPECT_EQ(psp_load_u32(slot(0) + 32), 0u);
  EXPECT_TRUE(all_zero(slot(1), NET_PENDING_REQUEST_SIZE));
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(RetryTest, TheTimedOutSlotIsFreeForTheCallbacksNewRequest) {
  psp_store_u8(slot(0), 1);
  psp_store_u32(slot(0) + 4, CALLBACK_B);
  const u32 header = 0x08B00000;
  fill(header, 20, 0x61);
  fake_fn(CALLBACK_B, [this, header] {
    r(R_A0) = header;
    r(R_A1) = CALLBACK;
    r(R_A2) = 9;
    const u32 ra = r(R_RA);
    call(eb::netsess_pending_open::address);
    r(R_RA) = ra;
    log.push_back(std::to_string(r(R_V0)));
  });
  tick();
  ASSERT_EQ(log, std::vector<std::string>{std::to_string(slot(0))});
  EXPECT_EQ(psp_load_u8(slot(0)), 1u);  // the new request keeps its slot
  EXPECT_EQ(psp_load_u32(slot(0) + 8), 9u);
}

TEST_F(RetryTest, PendingFindMatchesCodeAndSequenceInAnySlot) {
  for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) fill(slot(i) + 12, 20, 0x11);
  put_bytes(slot(40) + 14, {0x00, 0x2A});
  put_bytes(slot(40) + 18, {0x12, 0x34});
  struct Case {
    u32 code, sequence, expected;
  } const cases[] = {{0x2A, 0x1234, 0}, {0x1002A, 0x51234, 0}, {0x2B, 0x1234, 1}, {0x2A, 0x1235, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    r(R_A0) = c.code;
    r(R_A1) = c.sequence;
    call(eb::netsess_retry_pending_find::address);
    EXPECT_EQ(r(R_V0), c.expected) << c.code << " " << c.sequence;
  }
  fill(slot(90) + 12, 20, 0);  // an entirely clear slot answers code 0, sequence 0
  r(R_A0) = 0;
  r(R_A1) = 0;
  call(eb::netsess_retry_pending_find::address);
  EXPECT_EQ(r(R_V0), 0u);
}

}  // namespace
