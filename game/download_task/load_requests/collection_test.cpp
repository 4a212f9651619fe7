// The collection of finished requests, the completion steps, the page failure texts and the two
// list queries (progress, purge).
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/dl_page_memo.h"
#include "game_records/download_task/dl_win_node.h"

namespace {

using namespace load_requests_test;

constexpr u32 TEXTS = 0x09810000;  // the kind-2 text table's texts, 64 bytes apart

// Runs the collector, its completion steps and the list queries on guest memory, with the slot,
// decoder, text table, strncpy and percentage calls replaced by fakes. A test sets up request
// nodes and their targets, calls collect() or a query, then reads the load result, the pools and
// the call log. SetUp must fill both jump tables, because dl_win_fail_page and dl_win_progress
// jump to whatever address the table word holds.
class CollectionTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    init_pools();
    // Logged because freed() builds its answer from the calls of this fake.
    fake_logged(dt::dl_net_slot_free::address, "dl_net_slot_free");
    fake_fn(dt::dl_image_release::address, [] {});
    // Reads the member at call time, so a test can switch from success to failure between two
    // collects by assigning decoder.
    fake_fn(dt::dl_op_with_workbuf_a::address, [this] { reg(R_V0) = decoder; });
    fake_fn(dt::dl_table_word_by_mode::address, [this] {
      EXPECT_EQ(reg(R_A0), 2u);
      reg(R_V0) = TEXTS + 64 * reg(R_A1);
    });
    // Copies up to the terminator and fills the rest of the count with zeros, as strncpy does. The
    // page failure test depends on the fill when it checks byte 511 of the text.
    fake_fn(eb::strncpy::address, [] {
      u32 i = 0;
      for (; i < guest_regs.r[R_A2] && psp_load_u8(guest_regs.r[R_A1] + i) != 0; ++i)
        psp_store_u8(guest_regs.r[R_A0] + i, static_cast<u8>(psp_load_u8(guest_regs.r[R_A1] + i)));
      for (; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0);
    });
    // The answer encodes which slot was asked: slot 2 gives 0x4000 plus two slot sizes, which
    // cannot be mistaken for the fixed answers 0 and 100.
    fake_fn(dt::dl_net_slot_percent::address, [this] { reg(R_V0) = 0x4000 + reg(R_A0) - DL_NET_SLOTS; });
    for (u32 i = 0; i < 7; ++i) write(TEXTS + 64 * i, "text " + std::to_string(i));
    // Detail codes 0..8: text entries 1..6, the shared tail, 1, 2.
    const u32 cases[] = {dt::dl_fail_text_1::address, dt::dl_fail_text_2::address, dt::dl_fail_text_3::address,
                         dt::dl_fail_text_4::address, dt::dl_fail_text_5::address, dt::dl_fail_text_6::address,
                         dt::dl_fail_text_set::address, dt::dl_fail_text_1::address, dt::dl_fail_text_2::address};
    // Nine words, matching the bound dl_win_fail_page checks before it jumps. Word 6 enters the
    // shared tail directly, so detail code 6 copies no text and the earlier one stays.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(DL_FAIL_TEXT_CASES + 4 * i, cases[i]);
    // States 0..7: end, next, next, slot, next, complete, nothing yet, next.
    const u32 progress[] = {dt::psp_func_09A684A4::address, dt::psp_func_09A6842C::address,
                            dt::psp_func_09A6842C::address, dt::psp_func_09A68484::address,
                            dt::psp_func_09A6842C::address, dt::psp_func_09A6849C::address,
                            dt::psp_func_09A68494::address, dt::psp_func_09A6842C::address};
    // The words are entries inside dl_win_progress itself, so a jump continues in the frame
    // already open. Word 0 is not reached from the walk, which stops at a node in state 0 before
    // it looks at the table.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(DL_PROGRESS_CASES + 4 * i, progress[i]);
  }
  // Addresses a node by its place in the block, whereas request() goes by list order. The two
  // agree only until a freed node moves to the tail.
  u32 win(u32 i) const { return DL_WIN_BLOCK + i * DL_WIN_NODE_SIZE; }
  u32 buf(u32 i) const { return DL_BUF_BLOCK + i * DL_BUF_NODE_SIZE; }
  u32 obj(u32 i) const { return DL_OBJ_BLOCK + i * DL_OBJ_NODE_SIZE; }
  u32 slot(u32 i) const { return DL_NET_SLOTS + i * DL_NET_SLOT_SIZE; }
  // The i-th node in list order (collected nodes have gone to the tail).
  u32 request(u32 i, const std::string& address, u32 st, u32 kind, u32 action = 1) {
    const u32 n = nodes(DL_WIN_LIST)[i];
    use(n, address, st);
    psp_store_u8(n + DL_WIN_NODE_KIND, static_cast<u8>(kind));
    psp_store_u8(n + DL_WIN_NODE_ACTION, static_cast<u8>(action));
    // A nonzero tag, so a buffer or object that took it can be told from one that kept its own.
    psp_store_u8(n + DL_LIST_NODE_SERIAL, 0x21);
    psp_store_u8(n + DL_LIST_NODE_FLAGS, 0x04);
    return n;
  }
  // Returns the collector's v0: the address of the load result when a request was completed,
  // whether it succeeded or failed, and 0 when there was none.
  u32 collect(const std::string& address) {
    reg(R_A0) = holder(address);
    call(dt::dl_win_collect::address);
    return reg(R_V0);
  }
  // Each collect writes into the same load result record, and a step that leaves a field alone
  // leaves the earlier value there. The tests therefore put marker values in a field first to see
  // whether it is written.
  u32 res_u32(u32 f) const { return psp_load_u32(DL_LOAD_RESULT + f); }
  u32 res_u8(u32 f) const { return psp_load_u8(DL_LOAD_RESULT + f); }
  u32 res_u16(u32 f) const { return psp_load_u16(DL_LOAD_RESULT + f); }
  std::string current() const { return name(psp_load_u32(DL_HIST_CURRENT)); }

  // The slots given back (dl_net_slot_free's a0), in order.
  std::vector<u32> freed() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log)
      if (c.fn == dt::dl_net_slot_free::address) out.push_back(c.arg(0));
    return out;
  }
  u32 decoder = 0x09A50000;
};

// Requests in states 3 and 4 are still under way, so a matching address is not enough to collect
// them. The walk also ends at the first node in state 0, which is why the finished "c" behind a
// free node is not found: used nodes have to stand ahead of the free ones.
TEST_F(CollectionTest, NothingToCollectChangesNothing) {
  request(0, "a", 3, 1);
  request(1, "b", 4, 1);
  request(3, "c", 5, 1);  // behind the free node 2: never looked at
  EXPECT_EQ(collect("a"), 0u);
  EXPECT_EQ(collect("c"), 0u);
  EXPECT_EQ(collect("zz"), 0u);
  EXPECT_EQ(state(win(0)), 3u);
  EXPECT_EQ(state(win(3)), 5u);
  EXPECT_TRUE(freed().empty());
}

TEST_F(CollectionTest, ACollectedPageUpdatesHistoryMemoAndResult) {
  const u32 n = request(1, "page.htm", 5, 1, 3);
  request(0, "page.htm", 3, 1);  // a running one of the same address is passed
  // State 3 marks the buffer as being filled by this request; only then does the step copy the
  // length, the tag and the final address into it.
  use(buf(0), "http://h/page.htm", 3);
  psp_store_u32(n + DL_WIN_NODE_TARGET, buf(0));
  psp_store_u32(n + DL_WIN_NODE_SLOT, slot(4));
  psp_store_u32(n + DL_WIN_NODE_LENGTH, 900);
  // The final address replaces the buffer's name before the history and memo calls, so both go by
  // final.htm and not by the address the buffer was taken with.
  psp_store_u32(n + DL_WIN_NODE_SOURCE, text("http://h/final.htm"));
  psp_store_u8(n + DL_WIN_NODE_RESULT, 8);
  // A memo of that final address with data: a form submission clears it.
  reg(R_A0) = text("http://h/final.htm");
  // Fetches the memo ahead of the collect and keeps its address, so the check below looks at the
  // very area the form submission (action 3) has to clear.
  call(dt::dl_page_memo_get::address);
  const u32 memo = reg(R_V0);
  psp_store_u8(memo + DL_PAGE_MEMO_AREA, 9);
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_STAYED, 1);
  EXPECT_EQ(collect("page.htm"), DL_LOAD_RESULT);
  EXPECT_EQ(state(buf(0)), 5u);
  EXPECT_EQ(name(buf(0)), "http://h/final.htm");
  EXPECT_EQ(psp_load_u32(buf(0) + DL_BUF_NODE_LENGTH), 900u);
  EXPECT_EQ(psp_load_u8(buf(0) + DL_LIST_NODE_SERIAL), 0x21u);
  EXPECT_EQ(psp_load_u8(buf(0) + DL_LIST_NODE_FLAGS), 0x04u);
  EXPECT_EQ(current(), "http://h/final.htm");
  EXPECT_EQ(psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL), 0x21u);
  EXPECT_EQ(psp_load_u8(memo + DL_PAGE_MEMO_AREA), 0u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), psp_load_u32(buf(0) + DL_BUF_NODE_BUFFER));
  EXPECT_EQ(res_u8(DL_LOAD_RESULT_RESULT), 8u);
  EXPECT_EQ(res_u16(DL_LOAD_RESULT_WIDTH), 0u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 900u);
  EXPECT_EQ(res_u8(DL_LOAD_RESULT_STAYED), 0u);
  EXPECT_EQ(freed(), std::vector<u32>{slot(4)});
  EXPECT_EQ(state(n), 0u);
  EXPECT_EQ(psp_load_u32(n + DL_WIN_NODE_SLOT), 0u);
  EXPECT_EQ(state(win(0)), 3u);
}

// The buffer is already in state 5, so the step skips the copying: the length stays 44 and not
// 900, the serial stays 0 and the source "elsewhere" is ignored. Action 6 sets the stayed flag,
// and since it is not action 3 the memo keeps its 9.
TEST_F(CollectionTest, AHeldPageKeepsItsNameAndLengthAndAStayIsNoted) {
  const u32 n = request(0, "p", 5, 1, 6);
  use(buf(1), "http://h/p", 5);
  psp_store_u32(buf(1) + DL_BUF_NODE_LENGTH, 44);
  psp_store_u32(n + DL_WIN_NODE_TARGET, buf(1));
  psp_store_u32(n + DL_WIN_NODE_LENGTH, 900);
  psp_store_u32(n + DL_WIN_NODE_SOURCE, text("elsewhere"));
  reg(R_A0) = text("http://h/p");
  call(dt::dl_page_memo_get::address);
  psp_store_u8(reg(R_V0) + DL_PAGE_MEMO_AREA, 9);
  const u32 memo = reg(R_V0);
  EXPECT_EQ(collect("p"), DL_LOAD_RESULT);
  EXPECT_EQ(name(buf(1)), "http://h/p");
  EXPECT_EQ(psp_load_u32(buf(1) + DL_BUF_NODE_LENGTH), 44u);
  EXPECT_EQ(psp_load_u8(buf(1) + DL_LIST_NODE_SERIAL), 0u);
  EXPECT_EQ(res_u8(DL_LOAD_RESULT_STAYED), 1u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 44u);
  EXPECT_EQ(psp_load_u8(memo + DL_PAGE_MEMO_AREA), 9u);
  EXPECT_TRUE(freed().empty());
  // A loading buffer with no final address (or an empty one) keeps the name it was taken with.
  for (u32 source : {0u, text("")}) {
    const u32 m = request(0, "q", 5, 1, 1);
    use(buf(2), "http://h/q", 3);
    psp_store_u32(m + DL_WIN_NODE_TARGET, buf(2));
    psp_store_u32(m + DL_WIN_NODE_SOURCE, source);
    EXPECT_EQ(collect("q"), DL_LOAD_RESULT);
    EXPECT_EQ(name(buf(2)), "http://h/q");
  }
}

TEST_F(CollectionTest, ACollectedObjectIsDecodedOrReleased) {
  const u32 n = request(0, "i.png", 5, 2);
  use(obj(0), "http://h/i.png", 3);
  psp_store_u32(n + DL_WIN_NODE_TARGET, obj(0));
  psp_store_u32(n + DL_WIN_NODE_DATA, 0x09900000);
  psp_store_u32(n + DL_WIN_NODE_LENGTH, 2000);
  // The fake decoder writes no dimensions, so they are placed here; the step reads them from the
  // object after decoding.
  psp_store_u16(obj(0) + DL_OBJ_NODE_WIDTH, 64);  // as the decoder writes them
  psp_store_u16(obj(0) + DL_OBJ_NODE_HEIGHT, 32);
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_RESULT, 9);  // an earlier failure's code
  EXPECT_EQ(collect("i.png"), DL_LOAD_RESULT);
  EXPECT_EQ(state(obj(0)), 5u);
  EXPECT_EQ(psp_load_u32(obj(0) + DL_OBJ_NODE_RESOURCE), 0x09A50000u);
  EXPECT_EQ(psp_load_u32(obj(0) + DL_OBJ_NODE_DATA), 0x09900000u);
  EXPECT_EQ(psp_load_u8(obj(0) + DL_LIST_NODE_SERIAL), 0x21u);
  // The result carries the address of the object's resource field, not the decoder's value stored
  // in it.
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), obj(0) + DL_OBJ_NODE_RESOURCE);
  EXPECT_EQ(res_u8(DL_LOAD_RESULT_RESULT), 0u);
  EXPECT_EQ(res_u16(DL_LOAD_RESULT_WIDTH), 64u);
  EXPECT_EQ(res_u16(DL_LOAD_RESULT_HEIGHT), 32u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 2000u);
  // An object already loaded only takes the tag.
  const u32 again = request(0, "i.png", 5, 2);
  // With the object in state 5 the step takes the branch that copies only the tag; the decoder
  // count of 1 below shows that no second decode ran.
  psp_store_u8(again + DL_LIST_NODE_SERIAL, 0x22);
  psp_store_u32(again + DL_WIN_NODE_TARGET, obj(0));
  EXPECT_EQ(collect("i.png"), DL_LOAD_RESULT);
  EXPECT_EQ(psp_load_u8(obj(0) + DL_LIST_NODE_SERIAL), 0x22u);
  EXPECT_EQ(calls(dt::dl_op_with_workbuf_a::address), 1u);
  // A decode failure: the code, no data, the object freed; the other fields stay.
  psp_store_u32(DL_LOAD_RESULT + DL_LOAD_RESULT_LENGTH, 0xBEEF);
  const u32 bad = request(0, "j.png", 5, 2);
  use(obj(1), "http://h/j.png", 3);
  psp_store_u32(bad + DL_WIN_NODE_TARGET, obj(1));
  // This decoder value makes dl_obj_decode return 5. The step stores that code in the request and
  // the result, releases the object and leaves before the dimensions and length are written, so
  // 0xBEEF survives.
  decoder = 0xFFFFFFFE;
  EXPECT_EQ(collect("j.png"), DL_LOAD_RESULT);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), 0u);
  EXPECT_EQ(res_u8(DL_LOAD_RESULT_RESULT), 5u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 0xBEEFu);
  EXPECT_EQ(state(obj(1)), 0u);
}

TEST_F(CollectionTest, CollectedDataAndFailedObjectsAndData) {
  const u32 n = request(0, "d", 5, 3);
  use(DL_INTO_TARGET, "http://h/d", 3);
  psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_BUFFER, 0x09A00000);
  psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH, 0x1000);
  psp_store_u32(n + DL_WIN_NODE_TARGET, DL_INTO_TARGET);
  psp_store_u32(n + DL_WIN_NODE_LENGTH, 0x80);
  // A leftover width, to show that a data result sets the dimensions to 0.
  psp_store_u16(DL_LOAD_RESULT + DL_LOAD_RESULT_WIDTH, 5);
  EXPECT_EQ(collect("d"), DL_LOAD_RESULT);
  EXPECT_EQ(state(DL_INTO_TARGET), 5u);
  EXPECT_EQ(psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH), 0x80u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), 0x09A00000u);
  EXPECT_EQ(res_u16(DL_LOAD_RESULT_WIDTH), 0u);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 0x80u);
  // Done again with the target already loaded: the length stays.
  const u32 n2 = request(0, "d", 5, 3);
  psp_store_u32(n2 + DL_WIN_NODE_TARGET, DL_INTO_TARGET);
  // The target is in state 5 by now, so 0x99 is not taken and the result reports the 0x80 stored
  // by the first collect.
  psp_store_u32(n2 + DL_WIN_NODE_LENGTH, 0x99);
  EXPECT_EQ(collect("d"), DL_LOAD_RESULT);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 0x80u);
  // Failed object and data requests: no data, the code; the object is released.
  for (u32 kind : {2u, 3u}) {
    SCOPED_TRACE(kind);
    use(obj(0), "o", 3);
    const u32 f = request(0, "f", 6, kind);
    psp_store_u8(f + DL_WIN_NODE_RESULT, 3);
    // Only kind 2 gives its target back. For kind 3 the object is no part of the request and stays
    // in state 3, and the data target keeps state 5.
    psp_store_u32(f + DL_WIN_NODE_TARGET, kind == 2 ? obj(0) : DL_INTO_TARGET);
    psp_store_u32(DL_LOAD_RESULT + DL_LOAD_RESULT_LENGTH, 0xBEEF);
    EXPECT_EQ(collect("f"), DL_LOAD_RESULT);
    EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), 0u);
    EXPECT_EQ(res_u8(DL_LOAD_RESULT_RESULT), 3u);
    EXPECT_EQ(res_u32(DL_LOAD_RESULT_LENGTH), 0xBEEFu);
    EXPECT_EQ(state(obj(0)), kind == 2 ? 0u : 3u);
    EXPECT_EQ(state(DL_INTO_TARGET), 5u);
    EXPECT_EQ(state(f), 0u);
  }
  // A failed object request without a target, and a request of no known kind.
  request(0, "g", 6, 2);
  EXPECT_EQ(collect("g"), DL_LOAD_RESULT);
  // No step runs for kind 9, done or failed, so the marker stays in the result; the collector
  // still frees the node and returns the result's address.
  psp_store_u32(DL_LOAD_RESULT + DL_LOAD_RESULT_DATA, 0x1234);
  request(0, "h", 5, 9);
  EXPECT_EQ(collect("h"), DL_LOAD_RESULT);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), 0x1234u);
  request(0, "k", 6, 9);
  EXPECT_EQ(collect("k"), DL_LOAD_RESULT);
  EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), 0x1234u);
}

TEST_F(CollectionTest, APageFailurePicksItsText) {
  // Result 7 always takes text 0 and ignores the detail. Results 2 to 4 go through the table:
  // detail 5 reads word 5, dl_fail_text_6, giving "text 6", and detail 8 reads word 8, giving
  // "text 2". The bound check is unsigned, so 0xFFFFFFFF counts as 9 or more and keeps the earlier
  // text.
  const struct {
    u32 result, detail;
    const char* text;  // nullptr: the earlier text stays
    bool data, history;
  } cases[] = {
      {7, 0, "text 0", true, true},   {2, 0, "text 1", true, true},   {3, 5, "text 6", true, true},
      {4, 8, "text 2", true, true},   {2, 6, nullptr, true, true},    {3, 9, nullptr, true, true},
      {4, 0xFFFFFFFF, nullptr, true, true}, {1, 0, nullptr, false, false}, {0, 0, nullptr, false, false},
      {5, 0, nullptr, false, false},  {6, 0, nullptr, false, false},  {8, 0, nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result << " " << c.detail);
    // Fresh pools for each case, otherwise a history entry pushed by one case would still be
    // current in the next.
    init_pools();
    write(DL_FAIL_TEXT, "earlier");
    psp_store_u8(DL_FAIL_TEXT + 511, 'e');
    const u32 n = request(0, "p", 6, 1, 1);
    psp_store_u8(n + DL_WIN_NODE_RESULT, static_cast<u8>(c.result));
    psp_store_u32(n + DL_WIN_NODE_DETAIL, c.detail);
    psp_store_u8(n + DL_LIST_NODE_SERIAL, 0x31);
    use(buf(0), "http://h/p", 3);
    psp_store_u32(n + DL_WIN_NODE_TARGET, buf(0));
    psp_store_u32(DL_LOAD_RESULT + DL_LOAD_RESULT_DATA, 0x1234);
    EXPECT_EQ(collect("p"), DL_LOAD_RESULT);
    EXPECT_EQ(read(DL_FAIL_TEXT), c.text ? c.text : "earlier");
    if (c.text) { EXPECT_EQ(psp_load_u8(DL_FAIL_TEXT + 511), 0u); }  // strncpy pads the 512 bytes
    EXPECT_EQ(res_u32(DL_LOAD_RESULT_DATA), c.data ? DL_FAIL_TEXT : 0u);
    EXPECT_EQ(res_u8(DL_LOAD_RESULT_RESULT), c.result);
    // Code 7 pushes an entry without a name; 2 to 4 with the buffer's; others none.
    const u32 entry = psp_load_u32(DL_HIST_CURRENT);
    EXPECT_EQ(state(entry), c.history ? 1u : 0u);
    if (c.history) {
      EXPECT_EQ(name(entry), c.result == 7 ? "" : "http://h/p");
      EXPECT_EQ(psp_load_u8(entry + DL_LIST_NODE_SERIAL), 0x31u);
    }
    EXPECT_EQ(state(buf(0)), 0u);  // the failed page's buffer is released
    EXPECT_EQ(state(n), 0u);
  }
}

TEST_F(CollectionTest, AFailedPageThatStaysUpdatesTheCurrentEntrysTag) {
  use(DL_HIST_BLOCK, "shown", 1);
  const u32 n = request(0, "p", 6, 1, 6);
  psp_store_u8(n + DL_WIN_NODE_RESULT, 3);
  // Detail 20 lies beyond the table, so the step goes straight to the shared tail. With action 6
  // the history update adds no entry: "shown" stays current and only its tag changes.
  psp_store_u32(n + DL_WIN_NODE_DETAIL, 20);
  psp_store_u8(n + DL_LIST_NODE_SERIAL, 0x44);
  use(buf(0), "http://h/p", 3);
  psp_store_u32(n + DL_WIN_NODE_TARGET, buf(0));
  EXPECT_EQ(collect("p"), DL_LOAD_RESULT);
  EXPECT_EQ(psp_load_u32(DL_HIST_CURRENT), DL_HIST_BLOCK);
  EXPECT_EQ(name(DL_HIST_BLOCK), "shown");
  EXPECT_EQ(psp_load_u8(DL_HIST_BLOCK + DL_LIST_NODE_SERIAL), 0x44u);
}

TEST_F(CollectionTest, TheStepsKeepTheirCallersRegisters) {
  // Entered directly, as the collector does, each step must leave the callee-saved registers.
  const u32 n = request(0, "p", 5, 1, 1);
  use(buf(0), "http://h/p", 3);
  use(obj(0), "http://h/i.png", 3);
  const u32 steps[][2] = {{dt::dl_win_done_page::address, buf(0)},
                          {dt::dl_win_done_object::address, obj(0)},
                          {dt::dl_win_done_into::address, DL_INTO_TARGET},
                          {dt::dl_win_fail_page::address, buf(0)}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s[0]);
    // Read by dl_win_fail_page alone for its choice: result 2 with detail 1 jumps through word 1
    // to dl_fail_text_2. That path leaves by a jump, so the frame has to be closed, and the saved
    // registers restored, before it.
    psp_store_u8(n + DL_WIN_NODE_RESULT, 2);
    psp_store_u32(n + DL_WIN_NODE_DETAIL, 1);
    // Set anew for each step, since the steps use the argument registers for their own calls.
    reg(R_A0) = n;
    reg(R_A1) = s[1];
    reg(R_A2) = DL_LOAD_RESULT;
    call(s[0]);
  }
  EXPECT_EQ(read(DL_FAIL_TEXT), "text 2");
}

TEST_F(CollectionTest, ProgressAnswersByTheRequestsState) {
  // The comma expression sets a0, makes the call and then reads v0, in that order.
  EXPECT_EQ((reg(R_A0) = holder("a"), call(dt::dl_win_progress::address), reg(R_V0)), 0u);  // empty list
  const struct {
    u32 state, want;
  } cases[] = {{3, 0x4000 + 2 * DL_NET_SLOT_SIZE}, {5, 100}, {6, 0}, {1, 0}, {4, 0}, {7, 0}, {8, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    init_pools();
    request(0, "a", c.state, 1);
    psp_store_u32(win(0) + DL_WIN_NODE_SLOT, slot(2));
    reg(R_A0) = holder("a");
    call(dt::dl_win_progress::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  // The first of two with that address whose state answers; a next-node state passes on.
  init_pools();
  // The walk passes "b" by its name and the first "a" because state 4 leads on, then answers 100
  // at the third node. The fourth, which would give a slot percentage, is not reached.
  request(0, "b", 3, 1);
  request(1, "a", 4, 1);
  request(2, "a", 5, 1);
  request(3, "a", 3, 1);
  reg(R_A0) = holder("a");
  call(dt::dl_win_progress::address);
  EXPECT_EQ(reg(R_V0), 100u);
  reg(R_A0) = holder("c");
  call(dt::dl_win_progress::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // A long address is stored cut: asked with the full string it is not found.
  const std::string longer(300, 'l');
  // The stored name ends after 255 characters while the address asked for still has an 'l' at
  // index 255, so the comparison fails there.
  request(0, longer.substr(0, 255), 5, 1);
  reg(R_A0) = holder(longer);
  call(dt::dl_win_progress::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// The count is taken before a node is freed, so the first purge returns 6 although states 5, 6 and
// 7 are freed by it; the second returns the 3 that remain. Freed nodes move to the tail, which
// leaves the survivors in their old order at the front and is why the purge reads the next node
// before freeing.
TEST_F(CollectionTest, PurgeFreesEndedRequestsAndCountsTheLiveOnes) {
  call(dt::dl_win_purge::address);
  EXPECT_EQ(reg(R_V0), 0u);
  const u32 run = request(0, "r", 3, 1);
  request(1, "d", 5, 1);
  psp_store_u32(win(1) + DL_WIN_NODE_SLOT, slot(1));
  use(buf(0), "kept", 5);
  psp_store_u32(win(1) + DL_WIN_NODE_TARGET, buf(0));
  request(2, "f", 6, 2);
  request(3, "c", 7, 1);
  request(4, "q", 4, 1);
  request(5, "n", 1, 1);
  call(dt::dl_win_purge::address);
  EXPECT_EQ(reg(R_V0), 6u);
  EXPECT_EQ(freed(), std::vector<u32>{slot(1)});
  EXPECT_EQ(psp_load_u32(win(1) + DL_WIN_NODE_SLOT), 0u);  // the freed slot is forgotten
  EXPECT_EQ(state(buf(0)), 5u);  // the target is left alone
  const auto v = nodes(DL_WIN_LIST);
  EXPECT_EQ(v[0], run);
  EXPECT_EQ(state(v[1]), 4u);
  EXPECT_EQ(state(v[2]), 1u);
  EXPECT_EQ(state(v[3]), 0u);
  call(dt::dl_win_purge::address);
  EXPECT_EQ(reg(R_V0), 3u);
}

}  // namespace
