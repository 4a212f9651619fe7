// The request openers, the cancelling state walk and the history queries.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_hist_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/dl_win_node.h"

namespace {

using namespace load_requests_test;

// Runs the request openers, the cancelling walk and the history queries as guest calls on
// hand-built lists, then checks the nodes they leave behind. The fixture makes the middle of three
// pages current and sets the serial counter to 40, so a copied tag and a newly drawn serial can be
// told apart. Openers take the first free request node, so the tests name nodes by block position
// and depend on the order in which earlier calls filled them.
class RequestOpenersTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    reset();
  }
  void reset() {
    init_pools();
    psp_store_u8(DL_NET_SLOTS + DL_NET_SLOT_ABORT, 0);
    // A history of three pages, the middle one current: [new, mid, old].
    for (u32 i = 0; i < 3; ++i) use(hist(i), std::string(i == 0 ? "new" : i == 1 ? "mid" : "old"));
    // The three serials and flag bytes all differ, so the pair found in a request shows which
    // entry it was copied from.
    tag(hist(0), 10, 0x04);
    tag(hist(1), 11, 0x08);
    tag(hist(2), 12, 0x11);
    psp_store_u32(DL_HIST_CURRENT, hist(1));
    psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL, 40);
  }
  static void tag(u32 node, u32 serial, u32 flags) {
    psp_store_u8(node + DL_LIST_NODE_SERIAL, static_cast<u8>(serial));
    psp_store_u8(node + DL_LIST_NODE_FLAGS, static_cast<u8>(flags));
  }
  u32 win(u32 i) const { return DL_WIN_BLOCK + i * DL_WIN_NODE_SIZE; }
  u32 hist(u32 i) const { return DL_HIST_BLOCK + i * DL_HIST_NODE_SIZE; }
  u32 serial_counter() const { return psp_load_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL); }
  u32 query(u32 fn) {
    call(fn);
    return reg(R_V0);
  }

  struct Opened {
    u32 state, action, kind, referrer, serial, flags;
  };
  static Opened opened(u32 node) {
    return {psp_load_u32(node + DL_LIST_NODE_STATE), psp_load_u8(node + DL_WIN_NODE_ACTION),
            psp_load_u8(node + DL_WIN_NODE_KIND),    psp_load_u32(node + DL_WIN_NODE_REFERRER),
            psp_load_u8(node + DL_LIST_NODE_SERIAL), psp_load_u8(node + DL_LIST_NODE_FLAGS)};
  }
};

TEST_F(RequestOpenersTest, EachOpenerQueuesItsRequestWithItsFields) {
  const u32 cur = hist(1) + DL_LIST_NODE_NAME;
  // Link, form and reload draw serial 40 + 1 = 41; newer and older copy the target entry's tag,
  // such as 10 and 0x04; object and into copy the current page's 11 and 0x08. Reload mixes both, a
  // new serial with the current flags. The older row's referrer is the target page itself, the
  // newer row's is the current page.
  const struct {
    const char* what;
    u32 fn;
    bool holder;
    std::string address;
    Opened want;
    u32 result;  // 0xFFFFFFFF: the address string of the entry at `entry`
    u32 entry;
  } cases[] = {
      {"link", dt::dl_win_open_link::address, true, "a.htm", {4, 1, 1, cur, 41, 0}, 1, 0},
      {"form", dt::dl_win_open::address, true, "f.htm", {4, 3, 1, cur, 41, 1}, 1, 0},
      {"newer", dt::dl_win_open_newer::address, false, "new", {4, 4, 1, cur, 10, 0x04}, 0xFFFFFFFF, 0},
      {"older", dt::dl_win_open_older::address, false, "old", {4, 5, 1, hist(2) + DL_LIST_NODE_NAME, 12, 0x11},
       0xFFFFFFFF, 2},
      {"reload", dt::dl_win_open_reload::address, false, "mid", {4, 6, 1, cur, 41, 0x08}, 0xFFFFFFFF, 1},
      {"object", dt::dl_win_open_object::address, true, "i.png", {4, 1, 2, cur, 11, 0x08}, 1, 0},
      {"into", dt::dl_win_open_into::address, true, "d.bin", {4, 3, 3, cur, 11, 0x08}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    use(win(0), "running", 3);
    psp_store_u32(win(0) + DL_WIN_NODE_SLOT, DL_NET_SLOTS);
    use(win(1), "queued", 4);
    if (c.holder) reg(R_A0) = holder(c.address);
    // Set for every opener, though only the into opener may store them as its buffer and length.
    reg(R_A1) = 0x09123450;
    reg(R_A2) = 0xFFFFFFF0;
    call(c.fn);
    EXPECT_EQ(reg(R_V0), c.result == 0xFFFFFFFF ? hist(c.entry) + DL_LIST_NODE_NAME : c.result);
    const u32 node = win(2);
    EXPECT_EQ(name(node), c.address);
    const Opened o = opened(node);
    EXPECT_EQ(o.state, c.want.state);
    EXPECT_EQ(o.action, c.want.action);
    EXPECT_EQ(o.kind, c.want.kind);
    EXPECT_EQ(o.referrer, c.want.referrer);
    EXPECT_EQ(o.serial, c.want.serial);
    EXPECT_EQ(o.flags, c.want.flags);
    const bool fresh = c.want.serial == 41;
    EXPECT_EQ(serial_counter(), fresh ? 41u : 40u);
    // The object opener is the one that cancels nothing. With the others the queued node goes to 7
    // at once, while the running one stays at 3 and only its slot's abort byte is set; dl_win_poll
    // acts on that byte once the transfer has ended.
    const bool cancels = c.fn != dt::dl_win_open_object::address;
    EXPECT_EQ(state(win(1)), cancels ? 7u : 4u);
    EXPECT_EQ(state(win(0)), 3u);
    EXPECT_EQ(psp_load_u8(DL_NET_SLOTS + DL_NET_SLOT_ABORT), cancels ? 1u : 0u);
    const bool into = c.fn == dt::dl_win_open_into::address;
    EXPECT_EQ(psp_load_u32(node + DL_WIN_NODE_DATA), into ? 0x09123450u : 0u);
    EXPECT_EQ(psp_load_u32(node + DL_WIN_NODE_LENGTH), into ? 0xFFFFFFF0u : 0u);
  }
}

TEST_F(RequestOpenersTest, AFullListRefusesEveryOpenerAndChangesNothing) {
  // The cancelling walk turns state 4 into 7, so an opener that cancelled before finding the list
  // full would be caught here.
  for (u32 i = 0; i < 40; ++i) use(win(i), "busy", 4);
  for (u32 fn : std::initializer_list<u32>{dt::dl_win_open_link::address, dt::dl_win_open::address, dt::dl_win_open_newer::address,
                 dt::dl_win_open_older::address, dt::dl_win_open_reload::address, dt::dl_win_open_object::address,
                 dt::dl_win_open_into::address}) {
    SCOPED_TRACE(fn);
    reg(R_A0) = holder("x.htm");
    call(fn);
    EXPECT_EQ(reg(R_V0), 0u);
    for (u32 i = 0; i < 40; ++i) EXPECT_EQ(state(win(i)), 4u);
    EXPECT_EQ(serial_counter(), 40u);
  }
}

TEST_F(RequestOpenersTest, HistoryStepsAtTheEndsStayOnTheCurrentEntry) {
  psp_store_u32(DL_HIST_CURRENT, hist(0));
  EXPECT_EQ(query(dt::dl_hist_has_newer::address), 0u);
  EXPECT_EQ(query(dt::dl_hist_has_older::address), 1u);
  // With no newer page the step becomes a reload of the current one: action 6 instead of 4, and
  // the current entry's own address returned.
  call(dt::dl_win_open_newer::address);
  EXPECT_EQ(reg(R_V0), hist(0) + DL_LIST_NODE_NAME);
  EXPECT_EQ(name(win(0)), "new");
  EXPECT_EQ(opened(win(0)).action, 6u);
  psp_store_u32(DL_HIST_CURRENT, hist(2));  // followed by a free node
  EXPECT_EQ(query(dt::dl_hist_has_older::address), 0u);
  EXPECT_EQ(query(dt::dl_hist_has_newer::address), 1u);
  call(dt::dl_win_open_older::address);
  EXPECT_EQ(reg(R_V0), hist(2) + DL_LIST_NODE_NAME);
  EXPECT_EQ(name(win(1)), "old");
  EXPECT_EQ(opened(win(1)).action, 6u);
  EXPECT_EQ(opened(win(1)).referrer, hist(2) + DL_LIST_NODE_NAME);
  // The second step cancelled the first one's request, which still holds its node; that is why the
  // second sits in win(1).
  EXPECT_EQ(state(win(0)), 7u);
}

TEST_F(RequestOpenersTest, TwoReloadsGiveConsecutiveSerialsAndTheCounterWraps) {
  // The counter is one byte: 254 gives 255, then 0, then 1 for the link. Zero is handed out like
  // any other serial.
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_SERIAL, 254);
  call(dt::dl_win_open_reload::address);
  call(dt::dl_win_open_reload::address);
  EXPECT_EQ(opened(win(0)).serial, 255u);
  EXPECT_EQ(opened(win(0)).state, 7u);
  EXPECT_EQ(opened(win(1)).serial, 0u);
  EXPECT_EQ(opened(win(1)).state, 4u);
  reg(R_A0) = holder("l.htm");
  call(dt::dl_win_open_link::address);
  EXPECT_EQ(opened(win(2)).serial, 1u);
}

TEST_F(RequestOpenersTest, AnObjectOfNoKnownTypeFailsAtOnceAndLeavesTheOthersAlive) {
  use(win(0), "page", 3);
  psp_store_u32(win(0) + DL_WIN_NODE_SLOT, DL_NET_SLOTS);
  // A nonzero value beforehand proves that the failure really clears the field.
  psp_store_u32(win(1) + DL_WIN_NODE_DETAIL, 0x77);  // left by the node's last request
  reg(R_A0) = holder("noext");
  call(dt::dl_win_open_object::address);
  // The result says that a node was taken, not that the load can work: 1 here although the request
  // has already failed, 0 when the list is full.
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(state(win(1)), 6u);
  EXPECT_EQ(psp_load_u8(win(1) + DL_WIN_NODE_RESULT), 1u);
  EXPECT_EQ(psp_load_u32(win(1) + DL_WIN_NODE_DETAIL), 0u);
  EXPECT_EQ(state(win(0)), 3u);
  EXPECT_EQ(psp_load_u8(DL_NET_SLOTS + DL_NET_SLOT_ABORT), 0u);
}

TEST_F(RequestOpenersTest, CancelAllWalksToTheFirstFreeNode) {
  // Node 1 is running, so it keeps state 3 and gets its slot's abort byte. Finished nodes in 5 and
  // 6 turn into 7 as well. The free node 6 ends the walk, so node 7 stays at 4.
  const u32 states[] = {1, 3, 4, 5, 6, 7, 0, 4};
  for (u32 i = 0; i < 8; ++i) {
    use(win(i), "r", states[i]);
    psp_store_u32(win(i) + DL_WIN_NODE_SLOT, DL_NET_SLOTS + i * DL_NET_SLOT_SIZE);
  }
  call(dt::dl_win_cancel_all::address);
  const u32 want[] = {7, 3, 7, 7, 7, 7, 0, 4};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(state(win(i)), want[i]) << i;
  for (u32 i = 0; i < 8; ++i)
    EXPECT_EQ(psp_load_u8(DL_NET_SLOTS + i * DL_NET_SLOT_SIZE + DL_NET_SLOT_ABORT), i == 1 ? 1u : 0u) << i;
  // The general walk: a given byte, states and list.
  reg(R_A0) = 0x1FE;
  reg(R_A1) = 9;
  reg(R_A2) = 7;
  reg(R_A3) = DL_WIN_LIST;
  call(dt::dl_win_list_set_state::address);
  EXPECT_EQ(state(win(0)), 7u);
  EXPECT_EQ(state(win(1)), 9u);
  EXPECT_EQ(psp_load_u8(DL_NET_SLOTS + DL_NET_SLOT_ABORT), 0xFEu);
}

TEST_F(RequestOpenersTest, ReloadAndEncodingQueriesReadTheCurrentFlags) {
  const struct {
    u32 flags, reload, encoding;
  } cases[] = {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 1}, {8, 1, 1}, {16, 1, 1}, {29, 0, 1}, {0xE2, 1, 0}};
  // Bit 0 alone blocks a reload, and any of 4, 8 and 16 counts as an encoding. So 29, which is 16
  // + 8 + 4 + 1, gives 0 and 1, while 0xE2 has none of these bits and gives 1 and 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    tag(hist(1), 11, c.flags);
    EXPECT_EQ(query(dt::dl_hist_can_reload::address), c.reload);
    EXPECT_EQ(query(dt::dl_hist_current_has_encoding::address), c.encoding);
  }
  EXPECT_EQ(query(dt::dl_hist_current_tag::address), hist(1) + DL_LIST_NODE_SERIAL);
  EXPECT_EQ(query(dt::dl_hist_current_name::address), hist(1) + DL_LIST_NODE_NAME);
}

}  // namespace
