// The page buffer and object lookups of a request's start.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_buf_node.h"
#include "game_records/download_task/dl_load_result.h"
#include "game_records/download_task/dl_obj_node.h"

namespace {

using namespace load_requests_test;

// Checks which store node a request's start receives for an address, and in what state. The
// fixture fills the behaviour table with four inner entries of dl_buf_get, which jumps through it
// by action, and replaces the keyword lookup with a prefix test. Tests put nodes into the stores
// directly, then call a lookup through get() and compare the returned node, its state and the list
// order.
constexpr u32 E1 = dt::psp_func_09A66FFC::address;
constexpr u32 E2 = dt::psp_func_09A67020::address;
constexpr u32 E3 = dt::psp_func_09A67030::address;
constexpr u32 E4 = dt::psp_func_09A6704C::address;

class StoreLookupTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    init_pools();
    // Only class 4 changes what dl_buf_get does; the other two results leave the action as given.
    fake_fn(dt::dl_keyword_lookup::address, [] {
      const std::string s = read(guest_regs.r[R_A0]);
      guest_regs.r[R_V0] = s.rfind("k4:", 0) == 0 ? 4 : s.rfind("http:", 0) == 0 ? 2 : 0;
    });
    fake_fn(dt::dl_image_release::address, [] {});
    // Action 0..6 -> E4, E1, E2, E3, E4, E2, E1.
    const u32 table[] = {E4, E1, E2, E3, E4, E2, E1};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DL_BUF_BEHAVIOURS + 4 * i, table[i]);
  }
  u32 buf(u32 i) const { return DL_BUF_BLOCK + i * DL_BUF_NODE_SIZE; }
  u32 obj(u32 i) const { return DL_OBJ_BLOCK + i * DL_OBJ_NODE_SIZE; }
  // A tag is two bytes, the serial and then the flags. dl_obj_get compares the first, while the
  // page behaviours test the form bit in the second.
  u32 tag(u32 serial, u32 flags) {
    const u32 t = text("..");
    psp_store_u8(t, static_cast<u8>(serial));
    psp_store_u8(t + 1, static_cast<u8>(flags));
    return t;
  }
  u32 get(u32 fn, const std::string& address, u32 action, u32 t) {
    reg(R_A0) = text(address);
    reg(R_A1) = action;
    reg(R_A2) = t;
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(StoreLookupTest, BehavioursByActionForAHeldAndAMissingPage) {
  const struct {
    u32 action, flags;
    bool held;
    u32 want;        // 0: none, 1: the held node unchanged, 3: a node in state 3
  } cases[] = {
      {1, 0, true, 1},  {1, 1, false, 0}, {1, 0, false, 3},  // E1
      {2, 1, true, 1},  {2, 1, false, 3},                    // E2
      {3, 1, true, 0},  {3, 1, false, 0}, {3, 0, true, 3},   {3, 0, false, 3},  // E3
      {4, 1, true, 3},  {0, 1, false, 3},                    // E4
      {7, 1, true, 3},  {0xFF, 1, false, 3}, {0x101, 1, true, 1},  // 7 and more: E4; a byte
  };
  // A form page, flag 1, is refused by E1 only when it is missing, but by E3 even when it is held.
  // Action 0x101 is cut to its low byte, 1, and so keeps the held page; 7 and 0xFF lie past the
  // table and fetch without reading it.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " " << c.flags << " " << c.held);
    init_pools();
    if (c.held) use(buf(0), "page", 5);
    const u32 r = get(dt::dl_buf_get::address, "page", c.action, tag(1, c.flags));
    if (c.want == 0) {
      EXPECT_EQ(r, 0u);
    } else if (c.want == 1) {
      EXPECT_EQ(r, buf(0));
      EXPECT_EQ(state(r), 5u);
    } else {
      // Stops here on 0, since the checks below read guest memory at r.
      ASSERT_NE(r, 0u);
      EXPECT_EQ(state(r), 3u);
      EXPECT_EQ(name(r), "page");
      EXPECT_EQ(nodes(DL_BUF_LIST).front(), r);
    }
  }
}

TEST_F(StoreLookupTest, KeywordClass4TurnsAction1Into2) {
  use(buf(0), "k4:page", 5);
  // Action 1 is E1 and would refuse a missing form page; class 4 makes it E2.
  EXPECT_EQ(get(dt::dl_buf_get::address, "k4:page", 1, tag(1, 0)), buf(0));
  EXPECT_EQ(get(dt::dl_buf_get::address, "k4:other", 1, tag(1, 1)), buf(1));
  EXPECT_EQ(get(dt::dl_buf_get::address, "other", 1, tag(1, 1)), 0u);
  psp_store_u32(DL_BUF_BEHAVIOURS + 4 * 2, E3);  // the table decides, not a constant
  EXPECT_EQ(get(dt::dl_buf_get::address, "k4:third", 1, tag(1, 1)), 0u);
}

TEST_F(StoreLookupTest, AFourthPageEvictsTheLeastRecentlyUsedBuffer) {
  use(buf(0), "a", 5);
  use(buf(1), "b", 5);
  use(buf(2), "c", 5);
  const u32 data = psp_load_u32(buf(2) + DL_BUF_NODE_BUFFER);
  psp_store_u8(data + 100, 7);
  psp_store_u32(buf(2) + DL_BUF_NODE_LENGTH, 500);
  // The nodes stand in block order, so buf(2) at the tail is the oldest although it was filled
  // last. Its release wipes the old bytes and length before the new address takes the node.
  EXPECT_EQ(get(dt::dl_buf_get::address, "d", 0, tag(1, 0)), buf(2));
  EXPECT_EQ(name(buf(2)), "d");
  EXPECT_EQ(state(buf(2)), 3u);
  EXPECT_EQ(psp_load_u8(data + 100), 0u);
  EXPECT_EQ(psp_load_u32(buf(2) + DL_BUF_NODE_LENGTH), 0u);
  EXPECT_EQ(nodes(DL_BUF_LIST), (std::vector<u32>{buf(2), buf(0), buf(1)}));
  // Fetching a held page again keeps its old content until the transfer overwrites it.
  psp_store_u8(psp_load_u32(buf(1) + DL_BUF_NODE_BUFFER), 'x');
  EXPECT_EQ(get(dt::dl_buf_get::address, "b", 4, tag(1, 0)), buf(1));
  EXPECT_EQ(state(buf(1)), 3u);
  EXPECT_EQ(psp_load_u8(psp_load_u32(buf(1) + DL_BUF_NODE_BUFFER)), 'x');
}

TEST_F(StoreLookupTest, ObjectsAreSharedBusyOrStale) {
  const u32 first = get(dt::dl_obj_get::address, "i.png", 1, tag(7, 0));
  EXPECT_EQ(first, obj(0));
  EXPECT_EQ(state(first), 3u);
  EXPECT_EQ(get(dt::dl_obj_get::address, "i.png", 1, tag(7, 0)), 0u);  // loading for another
  // Plays the end of the transfer by hand: dl_obj_get itself only marks a new object as loading.
  psp_store_u32(first + DL_LIST_NODE_STATE, 5);
  psp_store_u8(first + DL_LIST_NODE_SERIAL, 7);
  EXPECT_EQ(get(dt::dl_obj_get::address, "i.png", 1, tag(8, 0)), first);  // stay flag 0: any serial
  psp_store_u8(DL_LOAD_RESULT + DL_LOAD_RESULT_STAYED, 1);
  EXPECT_EQ(get(dt::dl_obj_get::address, "i.png", 1, tag(7, 0)), first);  // same serial
  // The call that releases a stale object returns 0 and does not allocate; dl_win_start_object
  // then leaves its request queued, and a later call, as below, gets the new object.
  EXPECT_EQ(get(dt::dl_obj_get::address, "i.png", 1, tag(8, 0)), 0u);     // stale: released
  EXPECT_EQ(state(first), 0u);
  const u32 fresh = get(dt::dl_obj_get::address, "i.png", 1, tag(8, 0));
  EXPECT_NE(fresh, 0u);
  EXPECT_EQ(state(fresh), 3u);
}

TEST_F(StoreLookupTest, ANewObjectBesideOthersIsNamedByItsAddress) {
  use(obj(0), "a.png", 5);
  use(obj(1), "b.png", 3);
  const u32 c = get(dt::dl_obj_get::address, "c.png", 0, tag(1, 0));
  // Eviction comes only after an allocation has failed, so the loaded a.png survives.
  EXPECT_EQ(c, obj(2));
  EXPECT_EQ(name(c), "c.png");
  EXPECT_EQ(state(c), 3u);
  EXPECT_EQ(nodes(DL_OBJ_LIST).front(), c);
  EXPECT_EQ(state(obj(0)), 5u);
  EXPECT_EQ(state(obj(1)), 3u);  // a free node was there: nothing is evicted
  EXPECT_EQ(name(obj(1)), "b.png");
}

TEST_F(StoreLookupTest, AFullObjectStoreEvictsItsLeastRecentlyUsedObject) {
  for (u32 i = 0; i < 32; ++i) use(obj(i), "o" + std::to_string(i), 5);
  // All 32 nodes are taken, so the first allocation fails, the tail object is released and the
  // second allocation returns that same node.
  EXPECT_EQ(get(dt::dl_obj_get::address, "new.gif", 0, tag(1, 0)), obj(31));
  EXPECT_EQ(name(obj(31)), "new.gif");
  EXPECT_EQ(state(obj(31)), 3u);
  EXPECT_EQ(nodes(DL_OBJ_LIST).front(), obj(31));
}

}  // namespace
