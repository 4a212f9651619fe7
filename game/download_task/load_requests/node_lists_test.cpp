// The node pools, the shared list routines, the history update and the store routines.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_hist_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/dl_page_memo.h"
#include "game_records/download_task/dl_win_node.h"

namespace {

using namespace load_requests_test;

// Drives the list routines through guest registers and guest memory: a test loads a0 to a3, calls
// a routine by its address, then reads v0 and the node words back. The pools are laid out afresh
// before each test, and a test that needs a second clean start lays them out again. Nodes are
// named by their index in the pool's block, which matches their place in the list only until a
// routine relinks them, so order is checked by walking the list from its head. The history tests
// go through the current-entry word as well, since that, not the list order, says where the user
// stands.
class NodeListsTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    // Object releases are checked by the a0 this fake logs, so a test can use a made-up resource
    // address with no real image behind it.
    fake_logged(dt::dl_image_release::address, "dl_image_release");
    init_pools();
  }
  // Loads only a0 and a1. The returned v0 means something only for routines that set it; the
  // release tests ignore it.
  u32 run2(u32 fn, u32 a0, u32 a1) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
    return reg(R_V0);
  }
  // These five give a node's fixed address from its index in the block. After a move, win(1) is
  // still the same node but need not be second in the list.
  u32 win(u32 i) const { return DL_WIN_BLOCK + i * DL_WIN_NODE_SIZE; }
  u32 hist(u32 i) const { return DL_HIST_BLOCK + i * DL_HIST_NODE_SIZE; }
  u32 memo(u32 i) const { return DL_MEMO_BLOCK + i * DL_PAGE_MEMO_SIZE; }
  u32 obj(u32 i) const { return DL_OBJ_BLOCK + i * DL_OBJ_NODE_SIZE; }
  u32 buf(u32 i) const { return DL_BUF_BLOCK + i * DL_BUF_NODE_SIZE; }
  // Pushes a page onto the history with a tag.
  void push(const std::string& page, u32 serial = 0, u32 flags = 0, u32 action = 1) {
    // The two characters only make room for the tag: dl_hist_update reads the serial from the
    // first byte and the flags from the second.
    const u32 t = text("..");
    psp_store_u8(t, static_cast<u8>(serial));
    psp_store_u8(t + 1, static_cast<u8>(flags));
    reg(R_A0) = DL_HIST_LIST;
    // Only 4, 5 and 6 have branches of their own, so the default 1 and the 3 that one test passes
    // both push.
    reg(R_A1) = action;
    reg(R_A2) = t;
    reg(R_A3) = text(page);
    call(dt::dl_hist_update::address);
  }
  // For 4 (newer) and 5 (older). Those branches read neither the tag nor the name, so both can be
  // empty here.
  void step(u32 action) {
    reg(R_A0) = DL_HIST_LIST;
    reg(R_A1) = action;
    reg(R_A2) = text("");
    reg(R_A3) = 0;
    call(dt::dl_hist_update::address);
  }
  // Reads the current-entry word, because dl_hist_update does not promise a result in v0: action 6
  // leaves it unset.
  std::string current() const { return name(psp_load_u32(DL_HIST_CURRENT)); }
  // The resources given back (dl_image_release's a0), in order.
  std::vector<u32> released() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log)
      if (c.fn == dt::dl_image_release::address) out.push_back(c.arg(0));
    return out;
  }
};

TEST_F(NodeListsTest, PoolsAreLaidOutFreeInAddressOrder) {
  const struct {
    // The counts are written out below as plain numbers, so a change to a pool's node count
    // constant shows up as a failure here.
    u32 head, block, size, count, block_word;
  } pools[] = {{DL_BUF_LIST, DL_BUF_BLOCK, DL_BUF_NODE_SIZE, 3, DL_BUF_BLOCK_PTR},
               {DL_OBJ_LIST, DL_OBJ_BLOCK, DL_OBJ_NODE_SIZE, 32, DL_OBJ_BLOCK_PTR},
               {DL_HIST_LIST, DL_HIST_BLOCK, DL_HIST_NODE_SIZE, 32, DL_HIST_BLOCK_PTR},
               {DL_WIN_LIST, DL_WIN_BLOCK, DL_WIN_NODE_SIZE, 40, DL_WIN_BLOCK_PTR},
               {DL_MEMO_LIST, DL_MEMO_BLOCK, DL_PAGE_MEMO_SIZE, 16, DL_MEMO_BLOCK_PTR}};
  for (const auto& p : pools) {
    SCOPED_TRACE(p.head);
    EXPECT_EQ(psp_load_u32(p.block_word), p.block);
    const auto v = nodes(p.head);
    // Stops the test on a short list, since the loop below indexes v up to the expected count.
    ASSERT_EQ(v.size(), p.count);
    for (u32 i = 0; i < p.count; ++i) {
      EXPECT_EQ(v[i], p.block + i * p.size);
      EXPECT_EQ(state(v[i]), 0u);
      EXPECT_EQ(name(v[i]), "");
    }
  }
  EXPECT_EQ(psp_load_u32(DL_HIST_CURRENT), DL_HIST_BLOCK);
  // The three page buffers lie back to back, 0x8000 apart: the third starts at 0x09ac6b40 and so
  // ends at 0x09aceb40.
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(psp_load_u32(buf(n) + DL_BUF_NODE_BUFFER), 0x09ab6b40u + n * 0x8000);
  EXPECT_EQ(psp_load_u32(buf(2) + DL_BUF_NODE_BUFFER) + 0x8000, 0x09aceb40u);  // ends at the resolver's area
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(psp_load_u32(DL_STREAM_BUFFERS + 4 * n), 0x09acfd40u + n * 0x4000);
  // Word 28 is the eighth and last entry of the table. Its buffer starts at 0x09aebd40 and its
  // 0x4000 bytes run right up to the memo block, so there is no room to enlarge the buffers
  // without moving that block.
  EXPECT_EQ(psp_load_u32(DL_STREAM_BUFFERS + 28) + 0x4000, DL_MEMO_BLOCK);
  // The current entry is set before any push: it is the first history node, still free and with an
  // empty name, so its name can be read at once.
  reg(R_A0) = 0;
  call(dt::dl_hist_current_name::address);
  EXPECT_EQ(reg(R_V0), DL_HIST_BLOCK + DL_LIST_NODE_NAME);
  EXPECT_EQ(calls(dt::dl_clear_buf256::address), 1u);
}

// Dirties a node, the stand-alone target, the load result and the form data, then runs the layout
// a second time to tell what it resets from what it leaves.
TEST_F(NodeListsTest, PoolsInitClearsWhatAnEarlierRunLeft) {
  use(win(3), "old", 5);
  psp_store_u32(win(3) + DL_WIN_NODE_DETAIL, 9);
  // This target has the layout of a page buffer node but sits in no list, so it needs a clear of
  // its own.
  psp_store_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH, 77);
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL, 200);
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_STAYED, 1);
  psp_store_u32(DL_UPLOAD_LENGTH, 500);
  // Only the upload length is reset; with a length of 0 the old bytes no longer count as an
  // upload.
  psp_store_u8(DL_UPLOAD_BODY, 0x55);
  psp_store_u8(DL_FORM_TEXT + 4095, 'x');
  psp_store_u8(DL_PAGE_BUFFERS, 'p');  // the page buffers are not cleared
  init_pools();
  EXPECT_EQ(state(win(3)), 0u);
  EXPECT_EQ(name(win(3)), "");
  EXPECT_EQ(psp_load_u32(win(3) + DL_WIN_NODE_DETAIL), 0u);
  EXPECT_EQ(psp_load_u32(DL_INTO_TARGET + DL_BUF_NODE_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL), 0u);
  EXPECT_EQ(psp_load_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_STAYED), 0u);
  EXPECT_EQ(psp_load_u32(DL_UPLOAD_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(DL_UPLOAD_BODY), 0x55u);
  EXPECT_EQ(psp_load_u8(DL_FORM_TEXT + 4095), 0u);
  EXPECT_EQ(psp_load_u8(DL_PAGE_BUFFERS), 'p');
}

TEST_F(NodeListsTest, WinAllocTakesTheFirstFreeNodeInPlaceAndRefusesAFullList) {
  // Any state other than 0 marks a node as in use; 3 here has no further meaning to the allocator.
  use(win(0), "a", 3);
  // The 300-character name is cut to 255, which leaves offset 255 for the terminating zero.
  EXPECT_EQ(run2(dt::dl_win_alloc::address, DL_WIN_LIST, text(std::string(300, 'q'))), win(1));
  EXPECT_EQ(state(win(1)), 1u);
  EXPECT_EQ(name(win(1)), std::string(255, 'q'));
  EXPECT_EQ(psp_load_u8(win(1) + DL_LIST_NODE_NAME + 255), 0u);
  EXPECT_EQ(nodes(DL_WIN_LIST)[1], win(1));  // left in place
  // Nodes 0 and 1 are already taken, so this fills the last of the 40 and the walk runs off the
  // end of the list.
  for (u32 i = 2; i < 40; ++i) use(win(i), "x", 4);
  EXPECT_EQ(run2(dt::dl_win_alloc::address, DL_WIN_LIST, text("b")), 0u);
}

TEST_F(NodeListsTest, ReleaseMovesANodeBehindTheFreeOnesAndClearsIt) {
  // Nodes 0 to 2 are in use and the rest free. Releasing node 0 must give 1, 2, 3, ... 31, 0: the
  // in-use nodes stay ahead of the free ones.
  for (u32 i = 0; i < 3; ++i) use(hist(i), "p" + std::to_string(i), 1);
  psp_store_u8(hist(0) + DL_LIST_NODE_SERIAL, 7);
  psp_store_u8(hist(0) + DL_LIST_NODE_FLAGS, 0x15);
  psp_store_u8(hist(0) + DL_HIST_NODE_SIZE - 1, 0xAB);  // beyond the prefix: kept
  run2(dt::dl_list_release::address, DL_HIST_LIST, hist(0));
  const auto v = nodes(DL_HIST_LIST);
  ASSERT_EQ(v.size(), 32u);
  EXPECT_EQ(v[0], hist(1));
  EXPECT_EQ(v[1], hist(2));
  EXPECT_EQ(v[2], hist(3));
  EXPECT_EQ(v.back(), hist(0));
  // The next link is the word at offset 0, which lets a walk treat the list head and a node alike.
  // The new tail must end in 0, or the walk would go round for ever.
  EXPECT_EQ(psp_load_u32(hist(0)), 0u);
  EXPECT_EQ(name(hist(0)), "");
  EXPECT_EQ(state(hist(0)), 0u);
  EXPECT_EQ(psp_load_u8(hist(0) + DL_LIST_NODE_SERIAL), 0u);
  EXPECT_EQ(psp_load_u8(hist(0) + DL_LIST_NODE_FLAGS), 0u);
  EXPECT_EQ(psp_load_u8(hist(0) + DL_HIST_NODE_SIZE - 1), 0xABu);
}

TEST_F(NodeListsTest, ReleaseOfTheTailOnlyClearsItAndAStrangerIsLeftAlone) {
  for (u32 fn : std::initializer_list<u32>{dt::dl_list_release::address, dt::dl_list_release_b::address}) {
    SCOPED_TRACE(fn);
    init_pools();
    use(buf(2), "tail", 5);
    // The tail has no next node, so nothing is relinked and only the name, state and tag are
    // cleared.
    run2(fn, DL_BUF_LIST, buf(2));
    EXPECT_EQ(nodes(DL_BUF_LIST), (std::vector<u32>{buf(0), buf(1), buf(2)}));
    EXPECT_EQ(state(buf(2)), 0u);
    EXPECT_EQ(name(buf(2)), "");
    // This node belongs to the object list. The walk over the three buffers never meets it, so the
    // routine returns before it clears anything.
    use(obj(4), "elsewhere", 3);
    run2(fn, DL_BUF_LIST, obj(4));
    EXPECT_EQ(state(obj(4)), 3u);
    EXPECT_EQ(name(obj(4)), "elsewhere");
    EXPECT_EQ(nodes(DL_BUF_LIST).size(), 3u);
    EXPECT_EQ(calls(eb::memset::address) > 0, true);
  }
}

TEST_F(NodeListsTest, FindFrontSkipsFreeNodesAndMovesTheFoundOneFirst) {
  use(obj(0), "a");
  // A free node in the middle does not end the search; dl_list_find_front goes on to the tail.
  use(obj(2), "b");  // behind the free obj(1)
  write(obj(1) + DL_LIST_NODE_NAME, "b");  // free: passed over though its name matches
  EXPECT_EQ(run2(dt::dl_list_find_front::address, DL_OBJ_LIST, text("b")), obj(2));
  // The found node is taken out from behind obj(1) and put at the head; the others keep their
  // order, giving 2, 0, 1, 3 and so on.
  auto v = nodes(DL_OBJ_LIST);
  EXPECT_EQ(v[0], obj(2));
  EXPECT_EQ(v[1], obj(0));
  EXPECT_EQ(v[2], obj(1));
  EXPECT_EQ(v.size(), 32u);
  EXPECT_EQ(run2(dt::dl_list_find_front::address, DL_OBJ_LIST, text("b")), obj(2));  // already first
  EXPECT_EQ(nodes(DL_OBJ_LIST), v);
  EXPECT_EQ(run2(dt::dl_list_find_front::address, DL_OBJ_LIST, text("c")), 0u);
  EXPECT_EQ(nodes(DL_OBJ_LIST), v);
}

// The sought text is 260 characters long and differs from the stored one only past the 256th,
// which the comparison does not reach, so the node counts as a match.
TEST_F(NodeListsTest, FindFrontComparesTheFirst256Characters) {
  write(obj(5) + DL_LIST_NODE_NAME, std::string(256, 'z'));  // a stored name is 255 at most...
  psp_store_u32(obj(5) + DL_LIST_NODE_STATE, 1);
  // ...so a longer one agrees only over 255; here both agree over all 256 compared.
  EXPECT_EQ(run2(dt::dl_list_find_front::address, DL_OBJ_LIST, text(std::string(256, 'z') + "tail")), obj(5));
}

// There are no time stamps: finding and allocating move a node to the front, so the in-use node
// nearest the tail is the one longest untouched.
TEST_F(NodeListsTest, LruIsTheLastInUseNodeOrNoneWhenTheFirstIsFree) {
  use(memo(3), "later");
  // The first node is free, which the routine takes to mean an empty list, so memo(3) is not
  // reported although it is in use.
  EXPECT_EQ(run2(dt::dl_list_lru::address, DL_MEMO_LIST, 0), 0u);
  use(memo(0), "first");
  EXPECT_EQ(run2(dt::dl_list_lru::address, DL_MEMO_LIST, 0), memo(3));
  use(memo(15), "last");
  EXPECT_EQ(run2(dt::dl_list_lru::address, DL_MEMO_LIST, 0), memo(15));
}

TEST_F(NodeListsTest, AllocFrontMovesTheFirstFreeNodeToTheFront) {
  use(buf(0), "a", 5);
  EXPECT_EQ(run2(dt::dl_list_alloc_front::address, DL_BUF_LIST, text("new")), buf(1));
  EXPECT_EQ(nodes(DL_BUF_LIST), (std::vector<u32>{buf(1), buf(0), buf(2)}));
  EXPECT_EQ(state(buf(1)), 1u);
  EXPECT_EQ(name(buf(1)), "new");
  use(buf(2), "c", 3);
  // All three buffers are in use now. The refusal must come before any relinking, so the order
  // below is unchanged.
  EXPECT_EQ(run2(dt::dl_list_alloc_front::address, DL_BUF_LIST, text("none")), 0u);
  EXPECT_EQ(nodes(DL_BUF_LIST), (std::vector<u32>{buf(1), buf(0), buf(2)}));
  init_pools();
  EXPECT_EQ(run2(dt::dl_list_alloc_front::address, DL_BUF_LIST, text("x")), buf(0));  // already first
  EXPECT_EQ(nodes(DL_BUF_LIST), (std::vector<u32>{buf(0), buf(1), buf(2)}));
}

TEST_F(NodeListsTest, PrevAndNextOrSelf) {
  use(hist(0), "a");
  use(hist(1), "b");
  EXPECT_EQ(run2(dt::dl_list_prev_or_self::address, DL_HIST_LIST, hist(0)), hist(0));
  // Unlike the step to the next node, the step back does not look at states: hist(2) is free and
  // still gives its predecessor.
  EXPECT_EQ(run2(dt::dl_list_prev_or_self::address, DL_HIST_LIST, hist(2)), hist(1));
  EXPECT_EQ(run2(dt::dl_list_prev_or_self::address, DL_HIST_LIST, hist(31)), hist(30));
  EXPECT_EQ(run2(dt::dl_list_prev_or_self::address, DL_HIST_LIST, obj(0)), obj(0));  // not in the list
  EXPECT_EQ(run2(dt::dl_list_next_used_or_self::address, 0, hist(0)), hist(1));
  EXPECT_EQ(run2(dt::dl_list_next_used_or_self::address, 0, hist(1)), hist(1));  // next is free
  // The tail's link is 0 and has to be tested before the state is read, or the state would be read
  // from an address near 0.
  use(hist(31), "z");
  EXPECT_EQ(run2(dt::dl_list_next_used_or_self::address, 0, hist(31)), hist(31));  // the tail
}

TEST_F(NodeListsTest, RecycleTailTakesTheLastNodeWhateverItsState) {
  for (u32 i = 0; i < 32; ++i) use(hist(i), "p" + std::to_string(i));
  EXPECT_EQ(run2(dt::dl_list_recycle_tail::address, DL_HIST_LIST, text("fresh")), hist(31));
  const auto v = nodes(DL_HIST_LIST);
  ASSERT_EQ(v.size(), 32u);
  EXPECT_EQ(v[0], hist(31));
  EXPECT_EQ(v[1], hist(0));
  EXPECT_EQ(v.back(), hist(30));
  // hist(30) used to point at hist(31), which is now the front. If that link were kept, the list
  // would be a closed ring.
  EXPECT_EQ(psp_load_u32(hist(30)), 0u);
  EXPECT_EQ(name(hist(31)), "fresh");
  EXPECT_EQ(state(hist(31)), 1u);
}

TEST_F(NodeListsTest, DropFirstAndDropUntil) {
  for (u32 i = 0; i < 4; ++i) use(hist(i), "p" + std::to_string(i));
  // The list starts 0, 1, 2, 3. The given node only decides the result: hist(0) is dropped
  // whichever node is passed, and hist(2) comes back because it was not the one moved.
  EXPECT_EQ(run2(dt::dl_list_drop_first::address, DL_HIST_LIST, hist(2)), hist(2));
  EXPECT_EQ(nodes(DL_HIST_LIST).front(), hist(1));
  EXPECT_EQ(nodes(DL_HIST_LIST).back(), hist(0));
  EXPECT_EQ(state(hist(0)), 0u);
  EXPECT_EQ(name(hist(0)), "");
  EXPECT_EQ(run2(dt::dl_list_drop_first::address, DL_HIST_LIST, hist(1)), hist(2));  // the given was taken
  // hist(2) is first at this point, so one drop brings hist(3) to the front and ends the loop.
  EXPECT_EQ(run2(dt::dl_list_drop_until::address, DL_HIST_LIST, hist(3)), hist(3));
  EXPECT_EQ(nodes(DL_HIST_LIST).front(), hist(3));
  EXPECT_EQ(state(hist(2)), 0u);
  EXPECT_EQ(nodes(DL_HIST_LIST).size(), 32u);
  EXPECT_EQ(run2(dt::dl_list_drop_until::address, DL_HIST_LIST, hist(3)), hist(3));  // already first
  EXPECT_EQ(state(hist(3)), 1u);
  // A node not in the list: every in-use node goes, then the walk stops.
  EXPECT_EQ(run2(dt::dl_list_drop_until::address, DL_HIST_LIST, obj(0)), obj(0));
  // hist(3) was the last node in use. Once it is dropped, the free hist(4) is first and the loop
  // ends on its state.
  EXPECT_EQ(state(hist(3)), 0u);
  EXPECT_EQ(nodes(DL_HIST_LIST).size(), 32u);
}

TEST_F(NodeListsTest, HistoryPushesStepsAndStays) {
  push("one", 1, 4);
  EXPECT_EQ(current(), "one");
  EXPECT_EQ(psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL), 1u);
  EXPECT_EQ(psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_FLAGS), 4u);
  push("two", 2);
  push("three", 3, 0, 3);
  EXPECT_EQ(current(), "three");
  // Steps move only the current-entry word. The list stays three, two, one, so an older entry is
  // the next node and a newer one the previous.
  step(5);
  EXPECT_EQ(current(), "two");
  step(5);
  EXPECT_EQ(current(), "one");
  step(5);  // the next node is free
  EXPECT_EQ(current(), "one");
  step(4);
  step(4);
  EXPECT_EQ(current(), "three");
  step(4);  // already the newest
  EXPECT_EQ(current(), "three");
  EXPECT_EQ(psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL), 3u);  // steps keep the tag
  const u32 at = psp_load_u32(DL_HIST_CURRENT);
  // Action 6 overwrites the two tag bytes of the current entry in place; the name passed here is
  // never read.
  push("ignored", 0x07, 0x15, 6);
  EXPECT_EQ(psp_load_u32(DL_HIST_CURRENT), at);
  EXPECT_EQ(current(), "three");
  EXPECT_EQ(psp_load_u8(at + DL_LIST_NODE_SERIAL), 0x07u);
  EXPECT_EQ(psp_load_u8(at + DL_LIST_NODE_FLAGS), 0x15u);
}

TEST_F(NodeListsTest, APushTwoStepsBackDropsTheNewerEntries) {
  push("one");
  push("two");
  push("three");
  const u32 two = nodes(DL_HIST_LIST)[1], three = nodes(DL_HIST_LIST)[0];
  step(5);
  step(5);
  const u32 one = psp_load_u32(DL_HIST_CURRENT);
  // With "one" current, the push first drops "three" and then "two" to the tail, leaving "one" in
  // front. It then recycles the tail, which is the node that held "two", so "four" lands there and
  // "three" stays free.
  push("four", 9);
  const auto v = nodes(DL_HIST_LIST);
  EXPECT_EQ(name(v[0]), "four");
  EXPECT_EQ(v[1], one);
  EXPECT_EQ(state(v[2]), 0u);
  EXPECT_EQ(v.size(), 32u);
  EXPECT_EQ(state(three), 0u);
  EXPECT_EQ(v[0], two);  // the last node: the entry just newer than the current one
}

TEST_F(NodeListsTest, The33rdPushReusesTheOldestEntryAndNoNameGivesAnEmptyOne) {
  // The first push takes the tail hist(31), the next hist(30), down to hist(0) for p31. By then p0
  // is at the tail, so p32 takes over its node and p1 becomes the oldest.
  for (u32 i = 0; i < 33; ++i) push("p" + std::to_string(i));
  auto v = nodes(DL_HIST_LIST);
  ASSERT_EQ(v.size(), 32u);
  EXPECT_EQ(name(v[0]), "p32");
  EXPECT_EQ(name(v[31]), "p1");
  for (u32 n : v) EXPECT_EQ(state(n), 1u);
  reg(R_A0) = DL_HIST_LIST;
  reg(R_A1) = 1;
  reg(R_A2) = text("\x05\x06");
  reg(R_A3) = 0;
  call(dt::dl_hist_update::address);
  // The recycled node held "p1", so an empty name here shows that a push without a name overwrites
  // the old one.
  EXPECT_EQ(current(), "");
  EXPECT_EQ(state(psp_load_u32(DL_HIST_CURRENT)), 1u);
  EXPECT_EQ(psp_load_u8(psp_load_u32(DL_HIST_CURRENT) + DL_LIST_NODE_SERIAL), 5u);
}

TEST_F(NodeListsTest, FlagsSetAndTestWorkOnTheByteAfterTheAddress) {
  const u32 t = text("..");
  psp_store_u8(t, 0xFF);
  psp_store_u8(t + 1, 0xFF);
  reg(R_A0) = t;
  // Only 0x18 of the mask counts, so clearing gives 0xFF & ~0x18 = 0xE7.
  reg(R_A1) = 0x118;  // the mask is a byte
  reg(R_A2) = 0;
  call(dt::dl_flags_set::address);
  EXPECT_EQ(psp_load_u8(t + 1), 0xE7u);
  EXPECT_EQ(psp_load_u8(t), 0xFFu);
  reg(R_A0) = t;
  reg(R_A1) = 0x08;
  // The low byte is 0, so a routine that tested just that byte would take this as off.
  reg(R_A2) = 0x100;  // any non-zero word is on
  call(dt::dl_flags_set::address);
  EXPECT_EQ(psp_load_u8(t + 1), 0xEFu);
  // The flags are 0xEF by now and the mask is cut to 0xF0, leaving 0xE0. The result is the masked
  // bits, not 0 or 1.
  EXPECT_EQ(run2(dt::dl_flags_test::address, t, 0x1F0), 0xE0u);
  EXPECT_EQ(run2(dt::dl_flags_test::address, t, 0x10), 0u);
}

TEST_F(NodeListsTest, MemoGetFindsMakesOrEvictsTheLeastRecentlyUsed) {
  std::vector<u32> got;
  for (u32 i = 0; i < 16; ++i) {
    reg(R_A0) = text("page" + std::to_string(i));
    call(dt::dl_page_memo_get::address);
    got.push_back(reg(R_V0));
    EXPECT_EQ(state(reg(R_V0)), DL_PAGE_MEMO_PRESENT);
    // Marks each memo's data with its own value, so a later lookup can show whether the contents
    // survived.
    psp_store_u8(reg(R_V0) + DL_PAGE_MEMO_AREA, static_cast<u8>(0x40 + i));
  }
  // A hit keeps the data, 0x40 + 3, and moves the memo to the front, where dl_page_memo_front_area
  // finds it.
  reg(R_A0) = text("page3");
  call(dt::dl_page_memo_get::address);
  EXPECT_EQ(reg(R_V0), got[3]);
  EXPECT_EQ(psp_load_u8(reg(R_V0) + DL_PAGE_MEMO_AREA), 0x43u);
  call(dt::dl_page_memo_front_area::address);
  EXPECT_EQ(reg(R_V0), got[3] + DL_PAGE_MEMO_AREA);
  // All 16 memos are taken, so the one at the tail is released, which clears its area, and then
  // allocated again under the new name. The old page's data must not show through.
  reg(R_A0) = text("page16");
  call(dt::dl_page_memo_get::address);
  EXPECT_EQ(reg(R_V0), got[0]);  // page0 was used least recently
  EXPECT_EQ(name(got[0]), "page16");
  EXPECT_EQ(state(got[0]), DL_PAGE_MEMO_PRESENT);
  EXPECT_EQ(psp_load_u8(got[0] + DL_PAGE_MEMO_AREA), 0u);
  EXPECT_EQ(nodes(DL_MEMO_LIST).front(), got[0]);
}

TEST_F(NodeListsTest, BufferAndMemoReleaseClearTheirData) {
  use(buf(0), "page", 5);
  psp_store_u32(buf(0) + DL_BUF_NODE_LENGTH, 1234);
  const u32 data = psp_load_u32(buf(0) + DL_BUF_NODE_BUFFER);
  psp_store_u8(data, 1);
  // The last byte of the 0x8000-byte buffer; the byte after it belongs to buf(1) and must not be
  // touched.
  psp_store_u8(data + 0x7FFF, 2);
  psp_store_u8(data + 0x8000, 3);  // the next buffer
  reg(R_A0) = buf(0);
  call(dt::dl_buf_release::address);
  EXPECT_EQ(psp_load_u8(data), 0u);
  EXPECT_EQ(psp_load_u8(data + 0x7FFF), 0u);
  EXPECT_EQ(psp_load_u8(data + 0x8000), 3u);
  EXPECT_EQ(psp_load_u32(buf(0) + DL_BUF_NODE_LENGTH), 0u);
  // The buffer address is set only when the pools are laid out, so a release has to keep it or the
  // node would be left with no buffer.
  EXPECT_EQ(psp_load_u32(buf(0) + DL_BUF_NODE_BUFFER), data);
  EXPECT_EQ(nodes(DL_BUF_LIST).back(), buf(0));
  EXPECT_EQ(state(buf(0)), 0u);
  use(memo(0), "m", 2);
  psp_store_u8(memo(0) + DL_PAGE_MEMO_AREA + 255, 9);
  reg(R_A0) = memo(0);
  call(dt::dl_page_memo_release::address);
  EXPECT_EQ(psp_load_u8(memo(0) + DL_PAGE_MEMO_AREA + 255), 0u);
  EXPECT_EQ(nodes(DL_MEMO_LIST).back(), memo(0));
}

TEST_F(NodeListsTest, ObjectReleaseDropsTheResourceOnlyWhenThereIsOne) {
  for (u32 resource : {0u, 0x09900000u}) {
    SCOPED_TRACE(resource);
    init_pools();
    // Clears the log so that released() lists only the calls of this pass.
    call_log.clear();
    use(obj(0), "img.png", 5);
    // Data and length are arbitrary numbers: the release overwrites these fields with 0 and does
    // not follow the address.
    psp_store_u32(obj(0) + DL_OBJ_NODE_DATA, 0x1000);
    psp_store_u32(obj(0) + DL_OBJ_NODE_LENGTH, 0x2000);
    psp_store_u32(obj(0) + DL_OBJ_NODE_RESOURCE, resource);
    psp_store_u16(obj(0) + DL_OBJ_NODE_WIDTH, 64);
    psp_store_u16(obj(0) + DL_OBJ_NODE_HEIGHT, 48);
    reg(R_A0) = obj(0);
    call(dt::dl_obj_release::address);
    EXPECT_EQ(released(), resource ? std::vector<u32>{resource} : std::vector<u32>{});
    for (u32 f : {DL_OBJ_NODE_DATA, DL_OBJ_NODE_LENGTH, DL_OBJ_NODE_RESOURCE}) EXPECT_EQ(psp_load_u32(obj(0) + f), 0u);
    EXPECT_EQ(psp_load_u16(obj(0) + DL_OBJ_NODE_WIDTH), 0u);
    EXPECT_EQ(psp_load_u16(obj(0) + DL_OBJ_NODE_HEIGHT), 0u);
    EXPECT_EQ(nodes(DL_OBJ_LIST).back(), obj(0));
  }
}

TEST_F(NodeListsTest, WinFreeClearsTheRequestButKeepsSlotAndSource) {
  use(win(0), "page", 5);
  // Each field gets a value made from its own offset, so a kept field can be told from one that
  // was overwritten with another's value.
  for (u32 f : {DL_WIN_NODE_REFERRER, DL_WIN_NODE_TARGET, DL_WIN_NODE_SLOT, DL_WIN_NODE_DATA, DL_WIN_NODE_SOURCE,
                DL_WIN_NODE_LENGTH, DL_WIN_NODE_DETAIL})
    psp_store_u32(win(0) + f, 0x1111 + f);
  for (u32 f : {DL_WIN_NODE_ACTION, DL_WIN_NODE_KIND, DL_WIN_NODE_RESULT}) psp_store_u8(win(0) + f, 3);
  psp_store_u8(win(0) + DL_LIST_NODE_SERIAL, 4);
  reg(R_A0) = win(0);
  call(dt::dl_win_free::address);
  for (u32 f : {DL_WIN_NODE_REFERRER, DL_WIN_NODE_TARGET, DL_WIN_NODE_DATA, DL_WIN_NODE_LENGTH, DL_WIN_NODE_DETAIL})
    EXPECT_EQ(psp_load_u32(win(0) + f), 0u) << f;
  EXPECT_EQ(psp_load_u32(win(0) + DL_WIN_NODE_SLOT), 0x1111u + DL_WIN_NODE_SLOT);
  EXPECT_EQ(psp_load_u32(win(0) + DL_WIN_NODE_SOURCE), 0x1111u + DL_WIN_NODE_SOURCE);
  // The serial is cleared by the shared list release, the other three bytes by dl_win_free itself.
  for (u32 f : {DL_WIN_NODE_ACTION, DL_WIN_NODE_KIND, DL_WIN_NODE_RESULT, DL_LIST_NODE_SERIAL})
    EXPECT_EQ(psp_load_u8(win(0) + f), 0u) << f;
  EXPECT_EQ(state(win(0)), 0u);
  EXPECT_EQ(nodes(DL_WIN_LIST).back(), win(0));
}

TEST_F(NodeListsTest, ClearBuf4kClearsTheFormTextAndTheUploadLength) {
  psp_store_u8(DL_FORM_TEXT, 'a');
  psp_store_u8(DL_FORM_TEXT + 4095, 'b');
  // The first byte past the 0x1000 bytes of form text, which the clear must leave alone.
  psp_store_u8(DL_FORM_TEXT + 4096, 'c');
  psp_store_u32(DL_UPLOAD_LENGTH, 10);
  psp_store_u8(DL_UPLOAD_BODY, 'd');
  call(dt::dl_clear_buf4k::address);
  EXPECT_EQ(psp_load_u8(DL_FORM_TEXT), 0u);
  EXPECT_EQ(psp_load_u8(DL_FORM_TEXT + 4095), 0u);
  EXPECT_EQ(psp_load_u8(DL_FORM_TEXT + 4096), 'c');
  EXPECT_EQ(psp_load_u32(DL_UPLOAD_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(DL_UPLOAD_BODY), 'd');
}

}  // namespace
