// Completion reports, session events and the finish of a received message: the NetJobResult
// each callback is handed, the numbers and callbacks that raise nothing, and the class of the
// received message choosing between an event and the pending request's completion.
#include "game/eboot/netsess/netsess_test_fixture.h"

namespace {

using namespace netsess_test;

class EventsTest : public SessionTest {};

TEST_F(EventsTest, ReportResultHandsTheCodeAndWordWithTheFailureBitAsResult) {
  result_callback();
  struct Case {
    u32 code, result, stored;
  } const cases[] = {{0x8005, 0xFF, 0x8005}, {0, 0, 0}, {0x7FFF, 0, 0x7FFF}, {0x18002, 0xFF, 0x8002}};
  for (const Case& c : cases) {
    results.clear();
    r(R_A0) = c.code;
    r(R_A1) = CALLBACK;
    r(R_A2) = 0x12345678;
    call(eb::netsess_report_result::address);
    ASSERT_EQ(results.size(), 1u) << c.code;
    EXPECT_EQ(results[0].result, c.result) << c.code;
    EXPECT_EQ(results[0].code, c.stored) << c.code;
    EXPECT_EQ(results[0].word, 0x12345678u);
    EXPECT_TRUE(results[0].rest_zero);
  }
  r(R_A0) = 0x8005;
  r(R_A1) = 0;
  call(eb::netsess_report_result::address);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(EventsTest, EventRaiseCallsTheRegisteredCallbackBelowTwentyOne) {
  result_callback();
  // The word table follows the 21 callbacks: a 22nd callback word would be event 0's word.
  for (u32 n = 0; n < NET_EVENT_COUNT; ++n) {
    psp_store_u32(NET_EVENT_LISTENERS + 4 * n, CALLBACK);
    psp_store_u32(NET_EVENT_ARGUMENTS + 4 * n, 0x100 + n);
  }
  struct Case {
    u32 a0;
    bool raised;
    u32 code;
  } const cases[] = {{20, true, 20}, {21, false, 0}, {0x10015, false, 0}, {0x10003, true, 3}, {0, true, 0}};
  for (const Case& c : cases) {
    results.clear();
    r(R_A0) = c.a0;
    call(eb::netsess_event_raise::address);
    ASSERT_EQ(results.size(), c.raised ? 1u : 0u) << c.a0;
    if (c.raised) {
      EXPECT_EQ(results[0].result, 1u);
      EXPECT_EQ(results[0].code, c.code);
      EXPECT_EQ(results[0].word, 0x100 + c.code);
      EXPECT_TRUE(results[0].rest_zero);
    }
  }
  psp_store_u32(NET_EVENT_LISTENERS + 4 * 5, 0);
  results.clear();
  r(R_A0) = 5;
  call(eb::netsess_event_raise::address);
  EXPECT_TRUE(results.empty());
}

TEST_F(EventsTest, MessageDoneRaisesForNoticesAndCompletesReplies) {
  fake_received();
  result_callback();
  event_handler(13);
  event_handler(0);  // registered, yet a handler passing 0 raises nothing
  // A pending request for sequence 0x0102, with the callback.
  const u32 record = NET_PENDING_TABLE + 3 * NET_PENDING_REQUEST_SIZE;
  struct Case {
    u32 klass, event, word;
    std::vector<std::string> expected;
    u32 result, code;
  } const cases[] = {
      {1, 13, 0, {"event 13"}, 0, 0},
      {16, 13, 0, {"event 13"}, 0, 0},
      {16, 0, 0, {}, 0, 0},
      {1, 0, 0, {}, 0, 0},
      {3, 13, 0, {}, 0, 0},
      {2, 13, 0x8014, {"callback 32788"}, 0xFF, 0x8014},
      {2, 0, 0, {"callback 0"}, 0, 0},
      {2, 0, 0x0014, {"callback 0"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.klass) + " " + std::to_string(c.event) + " " + std::to_string(c.word));
    log.clear();
    results.clear();
    for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) psp_store_u8(NET_PENDING_TABLE + i * NET_PENDING_REQUEST_SIZE + 18, 0xEE);
    psp_store_u8(record, 1);
    psp_store_u32(record + 4, CALLBACK);
    psp_store_u32(record + 8, 0xCAFE);
    psp_store_u8(record + 18, 0x01);
    psp_store_u8(record + 19, 0x02);
    receive(c.klass, 0x0102, c.word, 1, {});
    r(R_A0) = c.event;
    call(eb::netsess_message_done::address);
    EXPECT_EQ(log, c.expected);
    if (!results.empty()) {
      EXPECT_EQ(results[0].result, c.result);
      EXPECT_EQ(results[0].code, c.code);
      EXPECT_EQ(results[0].word, 0xCAFEu);
      EXPECT_EQ(psp_load_u8(record), 0u);
    }
  }
}

}  // namespace
