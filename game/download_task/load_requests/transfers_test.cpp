// The request set-up of a network slot, the encoding detection, the completion poll, the start
// routines and the per-frame pump.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/dl_win_node.h"

namespace {

using namespace load_requests_test;

constexpr u32 SLOT_STEP = 0x09A6FFF0;  // a slot handler of the test's own

// Fixture for the transfer tests. SetUp puts fakes in place of the address lookup, the resolver,
// the slot allocator and the converter, and the two routine tables are filled by hand, so the
// routines under test run against known answers. The fakes read the fixture's members at the
// moment of the call, so a test can change busy or no_slot between two starts and see the same
// request wait first and run later.
class TransfersTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    init_pools();
    // The address class is decided by prefix alone: rfind(prefix, 0) == 0 matches only at the
    // start of the string. "http:" cannot match an https address, whose fifth character is 's', so
    // the order of the tests does not matter. Anything unrecognised is class 0.
    fake_fn(dt::dl_keyword_lookup::address, [] {
      const std::string s = read(guest_regs.r[R_A0]);
      guest_regs.r[R_V0] = s.rfind("http:", 0) == 0 ? 2 : s.rfind("https:", 0) == 0 ? 3 : s.rfind("k1:", 0) == 0 ? 1 : 0;
    });
    fake_fn(dt::dl_url_resolve::address, [this] {
      const std::string s = read(reg(R_A1));
      EXPECT_EQ(reg(R_A0), psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_NAME);
      if (s.rfind("bad", 0) == 0) {
        reg(R_V0) = 0;
        return;
      }
      write(reg(R_A1), "http://host/" + s);
      reg(R_V0) = 1;
    });
    // The two availability answers differ only at busy == 1: the slots are then not all idle, yet
    // one is still free. Tests use that value to tell which of the two questions a start routine
    // asks.
    fake_fn(dt::dl_net_slots_idle::address, [this] { reg(R_V0) = busy == 0 ? 1 : 0; });
    fake_fn(dt::dl_net_slot_any_free::address, [this] { reg(R_V0) = busy < 2 ? 1 : 0; });
    fake_fn(dt::dl_net_slot_alloc::address, [this] {
      if (no_slot) {
        reg(R_V0) = 0;
        return;
      }
      // Slots are handed out in rising order and not reused, so the n-th successful start of a
      // test gets slot(n), counted from 0. Allocation does not raise busy, which is why several
      // requests can start in a row unless the test sets it.
      const u32 s = DL_NET_SLOTS + next_slot * DL_NET_SLOT_SIZE;
      // The whole record is cleared before its fields are set, so outcome, status, abort and
      // encoding all start at 0 and a slot that ends untouched counts as a plain success.
      for (u32 i = 0; i < DL_NET_SLOT_SIZE; ++i) psp_store_u8(s + i, 0);
      psp_store_u8(s + DL_NET_SLOT_IN_USE, 1);
      psp_store_u8(s + DL_NET_SLOT_NUMBER, static_cast<u8>(next_slot));
      psp_store_u32(s + DL_NET_SLOT_HANDLER, SLOT_STEP);
      ++next_slot;
      reg(R_V0) = s;
    });
    // Freeing only records the slot's address; the record itself keeps its contents.
    fake_fn(dt::dl_net_slot_free::address, [this] { freed.push_back(reg(R_A0)); });
    fake_fn(SLOT_STEP, [this] { stepped.push_back(reg(R_A0)); });
    fake_fn(dt::euc_to_sjis_inplace::address, [this] { converted.push_back({reg(R_A0), reg(R_A1)}); });
    fake_fn(dt::dl_image_release::address, [] {});
    // One routine for each outcome number 0 to 9: 0 completes, 1 to 4 fail, 5 aborts, 6 and 7 go
    // on waiting, and 8 and 9 share the routines of 1 and 5. The poll tests' expected states
    // follow from this order.
    const u32 outcomes[] = {dt::dl_win_poll_done::address,   dt::dl_win_poll_fail_1::address,
                            dt::dl_win_poll_fail_2::address, dt::dl_win_poll_fail_3::address,
                            dt::dl_win_poll_fail_4::address, dt::dl_win_poll_aborted::address,
                            dt::dl_win_poll_wait::address,   dt::dl_win_poll_wait::address,
                            dt::dl_win_poll_fail_1::address, dt::dl_win_poll_aborted::address};
    for (u32 i = 0; i < 10; ++i) psp_store_u32(DL_POLL_OUTCOMES + 4 * i, outcomes[i]);
    // The table lives in guest memory as plain routine addresses, so a test can swap a single
    // entry; the page failure test does so with the second one.
    const u32 behaviours[] = {dt::psp_func_09A6704C::address, dt::psp_func_09A67020::address,
                              dt::psp_func_09A67020::address, dt::psp_func_09A6704C::address,
                              dt::psp_func_09A67020::address, dt::psp_func_09A67020::address,
                              dt::psp_func_09A67020::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DL_BUF_BEHAVIOURS + 4 * i, behaviours[i]);
    use(DL_HIST_BLOCK, "http://host/", 1);
  }
  u32 win(u32 i) const { return DL_WIN_BLOCK + i * DL_WIN_NODE_SIZE; }
  u32 buf(u32 i) const { return DL_BUF_BLOCK + i * DL_BUF_NODE_SIZE; }
  u32 slot(u32 i) const { return DL_NET_SLOTS + i * DL_NET_SLOT_SIZE; }
  // A queued request as an opener leaves it.
  u32 request(u32 i, const std::string& address, u32 kind, u32 action = 1) {
    // State 4 is the queued state that the start routines expect. They move the node to 3 when a
    // transfer runs, to 5 when it is already satisfied and to 6 on failure, or leave it at 4 to be
    // tried again.
    const u32 n = win(i);
    use(n, address, 4);
    psp_store_u8(n + DL_WIN_NODE_KIND, static_cast<u8>(kind));
    psp_store_u8(n + DL_WIN_NODE_ACTION, static_cast<u8>(action));
    // The referrer is copied from the fixture when the request is built, so a test must set it
    // before calling request().
    psp_store_u32(n + DL_WIN_NODE_REFERRER, referrer);
    return n;
  }
  void start(u32 fn, u32 node) {
    reg(R_A0) = node;
    call(fn);
  }
  void pump() { call(dt::dl_win_pump::address); }
  // A running request whose slot's transfer has ended with an outcome.
  u32 ended(u32 outcome, u32 detail = 0x55) {
    // Node 0 and slot 0 are reused on each call and their result fields reset, so a test can call
    // this in a loop and the returned node stays the same. Slot fields set before the call are
    // lost; set them afterwards.
    const u32 n = win(0), s = slot(0);
    use(n, "page", 3);
    for (u32 f : {DL_WIN_NODE_DATA, DL_WIN_NODE_LENGTH, DL_WIN_NODE_DETAIL, DL_WIN_NODE_SOURCE}) psp_store_u32(n + f, 0);
    psp_store_u8(n + DL_WIN_NODE_RESULT, 0);
    psp_store_u32(n + DL_WIN_NODE_SLOT, s);
    for (u32 i = 0; i < DL_NET_SLOT_SIZE; ++i) psp_store_u8(s + i, 0);
    // An in-use value of 2 marks the transfer as ended; with 1 the poll leaves the request alone
    // whatever the outcome says.
    psp_store_u8(s + DL_NET_SLOT_IN_USE, 2);
    psp_store_u8(s + DL_NET_SLOT_OUTCOME, static_cast<u8>(outcome));
    psp_store_u32(s + DL_NET_SLOT_DETAIL, detail);
    psp_store_u32(s + DL_NET_SLOT_BUFFER, 0x09900000);
    psp_store_u32(s + DL_NET_SLOT_RECEIVED, 321);
    psp_store_u32(s + DL_NET_SLOT_CAPACITY, 0x8000);
    return n;
  }
  void poll(u32 n) {
    reg(R_A0) = n;
    call(dt::dl_win_poll::address);
  }
  u32 result(u32 n) const { return psp_load_u8(n + DL_WIN_NODE_RESULT); }

  // How many slots the fakes report as occupied. Tests set it by hand; 0 means all idle and 2
  // means none free.
  u32 busy = 0, next_slot = 0;
  bool no_slot = false;
  // Guest address of the referrer text for later requests, 0 for none.
  u32 referrer = 0;
  std::vector<u32> freed, stepped;
  // Buffer address and size of each conversion asked for, in call order.
  std::vector<std::pair<u32, u32>> converted;
};

TEST_F(TransfersTest, RequestSetupFillsTheSlotsRequestFields) {
  // Only the http and https classes keep their referrer; "k1:x" and "other" are dropped to 0. The
  // form word is tested whole: 0x100 has a zero low byte and still gives method 2. Without a form
  // the body is dropped, so 0x1234 is stored as 0. The text argument is stored as a byte, so 0x101
  // becomes 1.
  const struct {
    const char* referrer;  // nullptr: none
    u32 form, body, text;
    u32 want_referrer, want_method, want_body, want_text;
  } cases[] = {
      {nullptr, 0, 0x1234, 1, 0, 1, 0, 1},
      {"http://a/", 1, 0x09ACED40, 0x101, 1, 2, 0x09ACED40, 1},
      {"https://a/", 0x100, 0x777, 0, 1, 2, 0x777, 0},
      {"k1:x", 0, 0, 0, 0, 1, 0, 0},
      {"other", 0, 0, 2, 0, 1, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.referrer ? c.referrer : "none");
    const u32 s = slot(3);
    psp_store_u8(s + DL_NET_SLOT_ABORT, 1);
    psp_store_u32(s + DL_NET_SLOT_STATUS, 0xABCD);  // not a request field: kept
    // A stale value makes the difference visible between a referrer that is written as 0 and one
    // that is merely not written.
    psp_store_u32(s + DL_NET_SLOT_REFERRER, 0x5555);  // the slot's last request's
    const u32 ref = c.referrer ? text(c.referrer) : 0;
    const u32 calls_before = calls(dt::dl_keyword_lookup::address);
    reg(R_A0) = s;
    reg(R_A1) = 0x09AA0001;
    reg(R_A2) = 0x09AA0002;
    reg(R_A3) = 0x4000;
    reg(R_T0) = ref;
    reg(R_T1) = c.form;
    reg(R_T2) = c.body;
    reg(R_T3) = c.text;
    call(dt::dl_net_request_setup::address);
    EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_REQUESTED), 1u);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_ADDRESS), 0x09AA0001u);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BUFFER), 0x09AA0002u);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_CAPACITY), 0x4000u);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_REFERRER), c.want_referrer ? ref : 0u);
    EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_METHOD), c.want_method);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BODY), c.want_body);
    EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_TEXT), c.want_text);
    EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_ABORT), 0u);
    EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_STATUS), 0xABCDu);
    // A null referrer must skip the lookup altogether, not be looked up and rejected.
    EXPECT_EQ(calls(dt::dl_keyword_lookup::address) - calls_before, c.referrer ? 1u : 0u);
  }
}

TEST_F(TransfersTest, EncodingDetectionPrefersShiftJis) {
  // The answers are 1 for Shift-JIS, 2 for EUC-JP and 3 for neither, with Shift-JIS tried first.
  // The bytes A4 A2 are valid in both, as two half-width kana or one EUC-JP pair, and so give 1.
  // In A4 F3 the second byte cannot stand in Shift-JIS, so the answer is 2. E3 81 82 0A fails
  // both: 0A is no trail byte after 82, and 81 is no EUC-JP trail after E3.
  const struct {
    std::vector<u8> bytes;
    u32 length, want;
  } cases[] = {
      {{}, 0, 1},
      {{0x80}, 0xFFFFFFFF, 1},  // a negative length examines nothing
      {{'a', 'b', '\n'}, 3, 1},
      {{0xA4, 0xA2}, 2, 1},
      {{0xA4, 0xF3}, 2, 2},
      {{0x8F, 0xA1, 0xFE}, 3, 2},
      {{0x80}, 1, 3},
      {{0xE3, 0x81, 0x82, 0x0A}, 4, 3},
      {{0x41, 0x82}, 2, 1},
      {{0x82, 0xA0, 0x82, 0x7F}, 4, 3},  // 0x7F is no trail byte; 0x82 is no EUC-JP lead
      {{0x88, 0x9F, 0x41}, 3, 1},        // a kanji, then ASCII
      {{0x8E, 0xB1, 0xA1, 0xFE}, 4, 2},  // EUC-JP kana pair and a kanji; 0xFE fails Shift-JIS
      {{0xF0}, 1, 2},
      {{0x8E, 0x41}, 2, 1},  // a Shift-JIS pair; EUC-JP wants a trail of 0xA0 or above
      {{0x90, 0xFD}, 2, 3},
      {{0xA0}, 1, 2},
      {{0xE0, 0x40, 0xEF, 0xFC, 0xDF}, 5, 1},
      {{0x81, 0x3F}, 2, 3},
      {{0x81, 0x80}, 2, 1},
      {{0x81, 0x7E}, 2, 1},  // 0x7E is the last trail byte below 0x7F  // 0x80 is a Shift-JIS trail byte; 0x81 starts nothing in EUC-JP
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes.size() << " " << c.want);
    const u32 data = text(std::string(c.bytes.size() + 4, 'z'));
    for (size_t i = 0; i < c.bytes.size(); ++i) psp_store_u8(data + static_cast<u32>(i), c.bytes[i]);
    // This guard byte would change some answers if it were read. After a lone 0xF0 it would be a
    // bad EUC-JP trail, so the expected 2 shows that a character cut off by the end of the data is
    // accepted. For the empty input it would turn 1 into 3.
    psp_store_u8(data + static_cast<u32>(c.bytes.size()), 0x80);  // beyond the length: not looked at
    psp_store_u32(win(0) + DL_WIN_NODE_DATA, data);
    psp_store_u32(win(0) + DL_WIN_NODE_LENGTH, c.length);
    reg(R_A0) = win(0);
    call(dt::dl_detect_encoding::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(TransfersTest, PollWaitsForTheEndOfTheTransfer) {
  // The slot already carries a failure outcome, but the next line puts it back to running, so the
  // poll has to check the in-use value before the outcome.
  const u32 n = ended(1);
  psp_store_u8(slot(0) + DL_NET_SLOT_IN_USE, 1);
  psp_store_u8(slot(0) + DL_NET_SLOT_ABORT, 1);
  poll(n);
  EXPECT_EQ(state(n), 3u);
  EXPECT_EQ(psp_load_u8(slot(0) + DL_NET_SLOT_OUTCOME), 1u);  // the abort is applied only at the end
  // 6 and 7 reach the waiting routine through the table, while 10, 0x80 and 0xFF lie beyond its
  // ten entries and must not be used as an index. Both groups leave the request running, with the
  // slot's detail 0x55 not copied.
  for (u32 outcome : {10u, 0x80u, 0xFFu, 6u, 7u}) {
    SCOPED_TRACE(outcome);
    ended(outcome);
    poll(n);
    EXPECT_EQ(state(n), 3u);
    EXPECT_EQ(result(n), 0u);
    EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DETAIL), 0u);
  }
}

TEST_F(TransfersTest, PollFailuresAndAbortTakeTheSlotsDetail) {
  // Outcomes 1 to 4 give state 6 with the same number as the result, and 8 repeats 1. Outcomes 5
  // and 9 give state 7, the cancelled state that the pump later tears down, with result 6.
  const struct {
    u32 outcome, state, result;
  } cases[] = {{1, 6, 1}, {2, 6, 2}, {3, 6, 3}, {4, 6, 4}, {5, 7, 6}, {8, 6, 1}, {9, 7, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    const u32 n = ended(c.outcome, 0x77);
    poll(n);
    EXPECT_EQ(state(n), c.state);
    EXPECT_EQ(result(n), c.result);
    EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DETAIL), 0x77u);
    // The slot does hold a buffer address here, but a request that did not complete must not be
    // given it.
    EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DATA), 0u);
  }
  // An abort flag overrides even a successful outcome. The poll rewrites outcome 0 to 9 before
  // choosing the routine, and the detail becomes 6 instead of the slot's 0x77.
  const u32 n = ended(0, 0x77);
  psp_store_u8(slot(0) + DL_NET_SLOT_ABORT, 1);
  poll(n);
  EXPECT_EQ(state(n), 7u);
  EXPECT_EQ(result(n), 6u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DETAIL), 6u);
  EXPECT_EQ(psp_load_u8(slot(0) + DL_NET_SLOT_OUTCOME), 9u);
}

TEST_F(TransfersTest, ACompletedDataTransferKeepsItsBytesAndFlags) {
  const u32 n = ended(0, 0x12);
  psp_store_u8(n + DL_LIST_NODE_FLAGS, 0x1D);
  // The slot's text flag is 0, so an undeclared encoding stays 0 and the bytes are neither
  // examined nor converted.
  psp_store_u8(slot(0) + DL_NET_SLOT_ENCODING, 0);
  // A leftover result, to show that completion clears it.
  psp_store_u8(n + DL_WIN_NODE_RESULT, 3);
  poll(n);
  EXPECT_EQ(state(n), 5u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DATA), 0x09900000u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_LENGTH), 321u);
  // The source address is a pointer into the slot record, not a copy, so it is only good while the
  // slot keeps its contents.
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_SOURCE), slot(0) + DL_NET_SLOT_FINAL_ADDRESS);
  EXPECT_EQ(result(n), 0u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_DETAIL), 0x12u);
  EXPECT_EQ(psp_load_u8(n + DL_LIST_NODE_FLAGS), 0x1Du);
  EXPECT_EQ(psp_load_u8(slot(0) + DL_NET_SLOT_ENCODING), 0u);
  EXPECT_TRUE(converted.empty());
  ended(0);
  // An HTTP error status still counts as a completed transfer: the state is 5, and only result 8
  // tells it from a normal one. The status is written after ended(), which would clear it.
  psp_store_u32(slot(0) + DL_NET_SLOT_STATUS, 404);
  poll(n);
  EXPECT_EQ(state(n), 5u);
  EXPECT_EQ(result(n), 8u);
}

TEST_F(TransfersTest, ATextPageSettlesItsEncoding) {
  // Encoding 2 sets flag 8 and is the only one converted, 3 sets flag 16, and the other declared
  // values, even 0x80, set flag 4 and are kept as they are. A declared 0 is replaced in the slot
  // by the detected number: A4 F3 is detected as 2, so it gets flag 8 and a conversion.
  const struct {
    u32 declared;  // 0: detected from the bytes below
    std::vector<u8> bytes;
    u32 flags, stored;
    bool convert;
  } cases[] = {
      {2, {0x41}, 0x08, 2, true},      {1, {0x41}, 0x04, 1, false}, {3, {0x41}, 0x10, 3, false},
      {4, {0x41}, 0x04, 4, false},     {0x80, {0x41}, 0x04, 0x80, false},
      {0, {0x41}, 0x04, 1, false},     {0, {0xA4, 0xF3}, 0x08, 2, true}, {0, {0x80}, 0x10, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.declared << " " << c.flags);
    converted.clear();
    const u32 n = ended(0);
    const u32 data = text(std::string(c.bytes.begin(), c.bytes.end()));
    psp_store_u32(slot(0) + DL_NET_SLOT_BUFFER, data);
    psp_store_u32(slot(0) + DL_NET_SLOT_RECEIVED, static_cast<u32>(c.bytes.size()));
    psp_store_u8(slot(0) + DL_NET_SLOT_TEXT, 1);
    psp_store_u8(slot(0) + DL_NET_SLOT_ENCODING, static_cast<u8>(c.declared));
    // 0x1D is 1 + 4 + 8 + 16, so all three encoding flags start set and the two that do not apply
    // have to be cleared.
    psp_store_u8(n + DL_LIST_NODE_FLAGS, 0x1D);  // 1 stays; 4, 8 and 16 are settled here
    poll(n);
    EXPECT_EQ(psp_load_u8(n + DL_LIST_NODE_FLAGS), 0x01u | c.flags);
    EXPECT_EQ(psp_load_u8(slot(0) + DL_NET_SLOT_ENCODING), c.stored);
    // The converter is given the buffer's capacity, 0x8000, and not the number of bytes received.
    if (c.convert)
      EXPECT_EQ(converted, (std::vector<std::pair<u32, u32>>{{data, 0x8000}}));
    else
      EXPECT_TRUE(converted.empty());
    EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_LENGTH), c.bytes.size());
  }
}

TEST_F(TransfersTest, APageStartsWhenEverySlotIsIdle) {
  referrer = text("http://host/");
  const u32 n = request(0, "index.htm", 1, 3);
  // With one slot busy another would be free, so staying queued shows that a page waits for all of
  // them. The same node is then started again with no other change.
  busy = 1;
  start(dt::dl_win_start_page::address, n);
  EXPECT_EQ(state(n), 4u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_TARGET), 0u);
  busy = 0;
  start(dt::dl_win_start_page::address, n);
  EXPECT_EQ(state(n), 3u);
  EXPECT_EQ(name(n), "index.htm");  // the request keeps its own address
  const u32 b = psp_load_u32(n + DL_WIN_NODE_TARGET);
  EXPECT_EQ(b, buf(0));
  EXPECT_EQ(name(b), "http://host/index.htm");
  const u32 s = psp_load_u32(n + DL_WIN_NODE_SLOT);
  EXPECT_EQ(s, slot(0));
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_ADDRESS), b + DL_LIST_NODE_NAME);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BUFFER), psp_load_u32(b + DL_BUF_NODE_BUFFER));
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_CAPACITY), 0x8000u);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_REFERRER), referrer);
  // Action 3 is what sends the form: method 2 with the form text as body.
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_METHOD), 2u);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BODY), DL_FORM_TEXT);
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_TEXT), 1u);
  // Any other action sends no form.
  const u32 m = request(1, "b.htm", 1, 1);
  start(dt::dl_win_start_page::address, m);
  EXPECT_EQ(psp_load_u8(psp_load_u32(m + DL_WIN_NODE_SLOT) + DL_NET_SLOT_METHOD), 1u);
}

TEST_F(TransfersTest, APageStartFailsFinishesOrWaits) {
  busy = 1;  // the address is resolved before the slots are looked at
  const u32 bad = request(0, "bad.htm", 1);
  // A stale target, which a failed resolve must clear so that nothing later takes it for a buffer
  // of this request.
  psp_store_u32(bad + DL_WIN_NODE_TARGET, 0x1234);
  start(dt::dl_win_start_page::address, bad);
  EXPECT_EQ(state(bad), 6u);
  EXPECT_EQ(result(bad), 1u);
  EXPECT_EQ(psp_load_u32(bad + DL_WIN_NODE_DETAIL), 0u);
  EXPECT_EQ(psp_load_u32(bad + DL_WIN_NODE_TARGET), 0u);
  busy = 0;
  // This buffer is already loaded, state 5, under the address that "held.htm" resolves to. The
  // request therefore finishes at once without a slot, and next_slot still being 0 proves that
  // none was allocated.
  use(buf(0), "http://host/held.htm", 5);
  const u32 held = request(1, "held.htm", 1, 1);
  psp_store_u32(held + DL_WIN_NODE_SLOT, 0x999);
  start(dt::dl_win_start_page::address, held);
  EXPECT_EQ(state(held), 5u);
  EXPECT_EQ(psp_load_u32(held + DL_WIN_NODE_TARGET), buf(0));
  EXPECT_EQ(psp_load_u32(held + DL_WIN_NODE_SLOT), 0u);
  EXPECT_EQ(next_slot, 0u);
  // A buffer in another state keeps the request queued with its target set.
  psp_store_u32(buf(0) + DL_LIST_NODE_STATE, 6);
  const u32 odd = request(2, "held.htm", 1, 1);
  start(dt::dl_win_start_page::address, odd);
  EXPECT_EQ(state(odd), 4u);
  EXPECT_EQ(psp_load_u32(odd + DL_WIN_NODE_TARGET), buf(0));
  // A form page that is not loaded again: no buffer (result 7).
  psp_store_u32(DL_BUF_BEHAVIOURS + 4, dt::psp_func_09A66FFC::address);
  const u32 form = request(3, "gone.htm", 1, 1);
  psp_store_u8(form + DL_LIST_NODE_FLAGS, 1);
  start(dt::dl_win_start_page::address, form);
  EXPECT_EQ(state(form), 6u);
  EXPECT_EQ(result(form), 7u);
  EXPECT_EQ(psp_load_u32(form + DL_WIN_NODE_TARGET), 0u);
  // No slot to be had (the network part not set up): the request stays queued.
  no_slot = true;
  const u32 later = request(4, "later.htm", 1, 1);
  start(dt::dl_win_start_page::address, later);
  EXPECT_EQ(state(later), 4u);
  EXPECT_EQ(psp_load_u32(later + DL_WIN_NODE_SLOT), 0u);
}

TEST_F(TransfersTest, AnObjectStartsByItsAddressClass) {
  // One busy slot does not hold back a class-2 object, which needs only one free slot, unlike a
  // page.
  busy = 1;
  const u32 n = request(0, "a.png", 2);  // resolved to http://host/a.png: class 2
  start(dt::dl_win_start_object::address, n);
  EXPECT_EQ(state(n), 3u);
  const u32 o = psp_load_u32(n + DL_WIN_NODE_TARGET);
  EXPECT_EQ(name(o), "http://host/a.png");
  const u32 s = psp_load_u32(n + DL_WIN_NODE_SLOT);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_ADDRESS), o + DL_LIST_NODE_NAME);
  // An object's bytes arrive in a buffer that belongs to the slot, picked by the slot's number,
  // and not in one owned by the object node.
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BUFFER), psp_load_u32(DL_STREAM_BUFFERS + 4 * psp_load_u8(s + DL_NET_SLOT_NUMBER)));
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_CAPACITY), 0x4000u);
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_METHOD), 1u);
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_TEXT), 0u);
  // The same object again waits while the first loads, and is finished at once once loaded.
  const u32 again = request(1, "a.png", 2);
  start(dt::dl_win_start_object::address, again);
  EXPECT_EQ(state(again), 4u);
  // No transfer is run here, so the object is marked as loaded by hand.
  psp_store_u32(o + DL_LIST_NODE_STATE, 5);
  psp_store_u32(again + DL_WIN_NODE_SLOT, 0x999);  // a slot word left from earlier
  start(dt::dl_win_start_object::address, again);
  EXPECT_EQ(state(again), 5u);
  EXPECT_EQ(psp_load_u32(again + DL_WIN_NODE_TARGET), o);
  EXPECT_EQ(psp_load_u32(again + DL_WIN_NODE_SLOT), 0u);
  // All configured slots busy: a class-2 object waits; another class waits for every slot idle.
  busy = 2;
  const u32 full = request(2, "b.png", 2);
  start(dt::dl_win_start_object::address, full);
  EXPECT_EQ(state(full), 4u);
  // The wait comes before an object node is taken, so a request held back by full slots leaves no
  // target behind.
  EXPECT_EQ(psp_load_u32(full + DL_WIN_NODE_TARGET), 0u);
}

TEST_F(TransfersTest, AnObjectOfAnotherClassWaitsForIdleSlots) {
  // With the address left unprefixed, "local.png" falls into class 0. At busy == 1, where a
  // class-2 object would start, this one stays queued.
  fake_fn(dt::dl_url_resolve::address, [this] { reg(R_V0) = 1; });  // left as it is: class 0
  busy = 1;
  const u32 n = request(0, "local.png", 2);
  start(dt::dl_win_start_object::address, n);
  EXPECT_EQ(state(n), 4u);
  busy = 0;
  start(dt::dl_win_start_object::address, n);
  EXPECT_EQ(state(n), 3u);
  const u32 bad = request(1, "x", 2);
  fake_fn(dt::dl_url_resolve::address, [this] { reg(R_V0) = 0; });
  start(dt::dl_win_start_object::address, bad);
  EXPECT_EQ(state(bad), 6u);
  EXPECT_EQ(result(bad), 1u);
}

TEST_F(TransfersTest, DataIntoTheRequestersBuffer) {
  referrer = text("http://host/");
  const u32 n = request(0, "data.bin", 3, 3);
  // For this kind the data and length words are inputs: the requester's own buffer and its size,
  // which become the slot's buffer and capacity.
  psp_store_u32(n + DL_WIN_NODE_DATA, 0x09A00000);
  psp_store_u32(n + DL_WIN_NODE_LENGTH, 0x300);
  psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_SIZE - 4, 0xFFFFFFFF);
  psp_store_u8(DL_INTO_TARGET + DL_LIST_NODE_SERIAL, 0x55);
  busy = 1;
  start(dt::dl_win_start_into::address, n);
  EXPECT_EQ(state(n), 4u);
  busy = 0;
  start(dt::dl_win_start_into::address, n);
  EXPECT_EQ(state(n), 3u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_TARGET), DL_INTO_TARGET);
  EXPECT_EQ(name(DL_INTO_TARGET), "http://host/data.bin");
  EXPECT_EQ(state(DL_INTO_TARGET), 3u);
  EXPECT_EQ(psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_BUFFER), 0x09A00000u);
  EXPECT_EQ(psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH), 0x300u);
  EXPECT_EQ(psp_load_u8(DL_INTO_TARGET + DL_LIST_NODE_SERIAL), 0u);  // the record is cleared first
  const u32 s = psp_load_u32(n + DL_WIN_NODE_SLOT);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_ADDRESS), DL_INTO_TARGET + DL_LIST_NODE_NAME);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BUFFER), 0x09A00000u);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_CAPACITY), 0x300u);
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_METHOD), 2u);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_BODY), DL_FORM_TEXT);
  EXPECT_EQ(psp_load_u32(s + DL_NET_SLOT_REFERRER), referrer);
  EXPECT_EQ(psp_load_u8(s + DL_NET_SLOT_TEXT), 0u);
  const u32 plain = request(1, "d2", 3, 1);
  start(dt::dl_win_start_into::address, plain);
  EXPECT_EQ(psp_load_u8(psp_load_u32(plain + DL_WIN_NODE_SLOT) + DL_NET_SLOT_METHOD), 1u);
  const u32 bad = request(2, "bad", 3, 1);
  start(dt::dl_win_start_into::address, bad);
  EXPECT_EQ(state(bad), 6u);
  EXPECT_EQ(result(bad), 1u);
}

TEST_F(TransfersTest, ThePumpMovesEveryLiveRequestOneStep) {
  pump();  // nothing live
  EXPECT_TRUE(stepped.empty());
  const u32 page = request(0, "p.htm", 1);
  const u32 obj = request(1, "o.png", 2);
  const u32 into = request(2, "d.bin", 3);
  // Kind 9 has no start routine, so the pump has to pass over it and leave it queued.
  const u32 odd = request(3, "x", 9);
  use(win(4), "done", 5);
  use(win(5), "failed", 6);
  // Node 6 is free, and the walk stops at the first free node, so this request is not reached
  // although it is queued. Live nodes must therefore stay together at the front of the list.
  request(7, "behind a free node", 1);
  psp_store_u32(win(7) + DL_LIST_NODE_STATE, 4);
  pump();
  for (u32 n : {page, obj, into}) EXPECT_EQ(state(n), 3u);
  EXPECT_EQ(state(odd), 4u);
  EXPECT_EQ(state(win(4)), 5u);
  EXPECT_EQ(state(win(5)), 6u);
  EXPECT_EQ(state(win(7)), 4u);
  EXPECT_TRUE(stepped.empty());  // started in this pass, stepped from the next one
  pump();
  // Slots are stepped in the order of their requests in the list.
  EXPECT_EQ(stepped, (std::vector<u32>{slot(0), slot(1), slot(2)}));
  EXPECT_EQ(psp_load_u32(page + DL_WIN_NODE_SLOT), slot(0));
  // The slot's outcome is still 0 from its allocation, so marking it as ended makes the next poll
  // complete the page.
  psp_store_u8(slot(0) + DL_NET_SLOT_IN_USE, 2);
  pump();
  EXPECT_EQ(state(page), 5u);
  EXPECT_EQ(state(obj), 3u);
  // Three steps from the second pass and three from the third: the page's slot is still stepped in
  // the pass that finishes its request.
  EXPECT_EQ(stepped.size(), 6u);
}

TEST_F(TransfersTest, ThePumpTearsDownCancelledRequests) {
  // State 7 marks a cancelled request. This one has both a half-loaded buffer and a slot, and both
  // have to be released along with the node.
  use(buf(0), "p", 3);
  const u32 page = request(0, "p", 1);
  psp_store_u32(page + DL_LIST_NODE_STATE, 7);
  psp_store_u32(page + DL_WIN_NODE_TARGET, buf(0));
  psp_store_u32(page + DL_WIN_NODE_SLOT, slot(2));
  // The two objects differ in progress: the loaded one, state 5, survives the cancelled request
  // that points to it, while the one still loading, state 3, is released.
  const u32 o1 = DL_OBJ_BLOCK, o2 = DL_OBJ_BLOCK + DL_OBJ_NODE_SIZE;
  use(o1, "kept.png", 5);
  psp_store_u32(o1 + DL_OBJ_NODE_RESOURCE, 0x09A40000);
  use(o2, "gone.png", 3);
  const u32 keep = request(1, "kept.png", 2);
  psp_store_u32(keep + DL_LIST_NODE_STATE, 7);
  psp_store_u32(keep + DL_WIN_NODE_TARGET, o1);
  const u32 gone = request(2, "gone.png", 2);
  psp_store_u32(gone + DL_LIST_NODE_STATE, 7);
  psp_store_u32(gone + DL_WIN_NODE_TARGET, o2);
  // A cancelled request may have no target and no slot, for example when it was still queued; the
  // teardown must cope with both words being 0.
  const u32 none = request(3, "none", 1);
  psp_store_u32(none + DL_LIST_NODE_STATE, 7);
  const u32 into = request(4, "d", 3);
  psp_store_u32(into + DL_LIST_NODE_STATE, 7);
  psp_store_u32(into + DL_WIN_NODE_TARGET, DL_INTO_TARGET);
  use(DL_INTO_TARGET, "d", 3);
  pump();
  for (u32 n : {page, keep, gone, none, into}) EXPECT_EQ(state(n), 0u);
  // Only the page's request held a slot, so there is exactly one release; the zero slot words of
  // the others must not be passed on.
  EXPECT_EQ(freed, std::vector<u32>{slot(2)});
  EXPECT_EQ(psp_load_u32(page + DL_WIN_NODE_SLOT), 0u);
  EXPECT_EQ(state(buf(0)), 0u);
  EXPECT_EQ(state(o1), 5u);
  EXPECT_EQ(state(o2), 0u);
  // The target of a requester's own buffer is a fixed record and not a pool node, so the teardown
  // leaves its state alone.
  EXPECT_EQ(state(DL_INTO_TARGET), 3u);
  // The list still holds 40 nodes, so releasing requests in the middle of the walk loses none of
  // them.
  EXPECT_EQ(nodes(DL_WIN_LIST).size(), 40u);
}

}  // namespace
