// The decoding of loaded objects by their extension and the release of every object.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

#include "game_records/download_task/dl_obj_node.h"

namespace {

using namespace load_requests_test;

// Runs dl_obj_decode and dl_obj_release_all against the real object list, with the three decoders
// and dl_image_release replaced by fakes. A test puts nodes in use with object(), queues decoder
// results in answers and calls decode(), which returns v0. The fakes share one body: it checks the
// argument registers against target and hands out the queued answers in order. Tests then read the
// outcome from node states, resource fields and the call log, whose length tells how often a
// decode was tried.
class ObjectsTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    init_pools();
    psp_store_u32(DL_HIST_CURRENT, DL_HIST_BLOCK);
    // dl_obj_decode compares this byte with the serial of the object it would release, so objects
    // made with CURRENT_PAGE are kept and those with other serials can go.
    psp_store_u8(DL_HIST_BLOCK + DL_LIST_NODE_SERIAL, CURRENT_PAGE);
    for (u32 fn : std::initializer_list<u32>{dt::dl_op_with_workbuf_a::address, dt::dl_gif_texture_new::address,
                   dt::dl_op_with_workbuf_c::address}) {
      fake_logged(fn, "decoder", [this] {
        EXPECT_EQ(reg(R_A0), 0x09900000u);
        EXPECT_EQ(reg(R_A1), 777u);
        EXPECT_EQ(reg(R_A2), 0u);
        EXPECT_EQ(reg(R_A3), target + DL_OBJ_NODE_WIDTH);
        EXPECT_EQ(reg(R_T0), target + DL_OBJ_NODE_HEIGHT);
        // With nothing queued the decode succeeds, because 0x09A00000 is not negative when read as
        // signed.
        reg(R_V0) = answers.empty() ? 0x09A00000 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
      });
    }
    fake_fn(dt::dl_image_release::address, [] {});
  }
  u32 obj(u32 i) const { return DL_OBJ_BLOCK + i * DL_OBJ_NODE_SIZE; }
  // An object in use, as a completed transfer leaves it (moved to the front as a lookup does).
  u32 object(u32 i, const std::string& address, u32 serial) {
    use(obj(i), address, 3);
    psp_store_u8(obj(i) + DL_LIST_NODE_SERIAL, static_cast<u8>(serial));
    psp_store_u32(obj(i) + DL_OBJ_NODE_DATA, 0x09900000);
    psp_store_u32(obj(i) + DL_OBJ_NODE_LENGTH, 777);
    return obj(i);
  }
  u32 decode(u32 o) {
    // Must be set before the call, since the fake decoders derive the expected width and height
    // addresses from it.
    target = o;
    reg(R_A0) = o;
    call(dt::dl_obj_decode::address);
    return reg(R_V0);
  }
  static constexpr u32 CURRENT_PAGE = 9;
  std::vector<u32> answers;
  u32 target = 0;
};

TEST_F(ObjectsTest, TheExtensionChoosesTheDecoder) {
  const struct {
    const char* address;
    u32 decoder;  // 0: none
  } cases[] = {{"a/b.PnG", dt::dl_op_with_workbuf_a::address}, {"x.gif", dt::dl_gif_texture_new::address},
               {"x.JPG", dt::dl_op_with_workbuf_c::address},   {"x.jpeg", dt::dl_op_with_workbuf_c::address},
               {"x.bmp", 0},                                   {"x.html", 0},
               {"noext", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    call_log.clear();
    const u32 o = object(0, c.address, CURRENT_PAGE);
    // A stale value, so that the zero expected after a failure proves that the decode cleared the
    // field.
    psp_store_u32(o + DL_OBJ_NODE_RESOURCE, 0x1234);
    const u32 r = decode(o);
    if (c.decoder) {
      EXPECT_EQ(logged_fns(), std::vector<u32>{c.decoder});
      EXPECT_EQ(r, 0u);
      EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0x09A00000u);
      // Success leaves the state alone; only a failure writes it, as 6.
      EXPECT_EQ(state(o), 3u);
    } else {
      EXPECT_TRUE(call_log.empty());
      EXPECT_EQ(r, 5u);
      EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0u);
      EXPECT_EQ(state(o), 6u);
    }
  }
}

TEST_F(ObjectsTest, NegativeAnswersFailTheDecode) {
  // 0xFFFFFFFF is left out because it asks for room instead of failing; 0x80000000 is the lowest
  // signed value.
  for (u32 answer : {0xFFFFFFFEu, 0xFFFFFFFDu, 0xFFFFFFFCu, 0x80000000u}) {
    SCOPED_TRACE(answer);
    answers = {answer};
    const u32 o = object(0, "p.png", CURRENT_PAGE);
    EXPECT_EQ(decode(o), 5u);
    EXPECT_EQ(state(o), 6u);
    EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0u);
  }
  answers = {0};  // 0 is a resource address like any other value that is not negative
  const u32 o = object(0, "p.png", CURRENT_PAGE);
  EXPECT_EQ(decode(o), 0u);
  EXPECT_EQ(state(o), 3u);
}

TEST_F(ObjectsTest, MakingRoomReleasesOlderPagesObjectsLeastRecentlyUsedFirst) {
  const u32 o = object(0, "new.png", CURRENT_PAGE);
  object(1, "mine.gif", CURRENT_PAGE);
  object(2, "old1.gif", 3);
  object(3, "old2.gif", 4);  // the least recently used
  // The first -1 releases node 3 (serial 4, not 9), the second releases node 2 (serial 3), and the
  // third try returns the resource, hence three decoder calls.
  answers = {0xFFFFFFFF, 0xFFFFFFFF, 0x09A10000};
  EXPECT_EQ(decode(o), 0u);
  EXPECT_EQ(call_log.size(), 3u);
  EXPECT_EQ(state(obj(3)), 0u);
  EXPECT_EQ(state(obj(2)), 0u);
  EXPECT_EQ(state(obj(1)), 3u);
  EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0x09A10000u);
  // Now the least recently used object is the shown page's: nothing more is released.
  answers = {0xFFFFFFFF};
  call_log.clear();
  // Node 1 is now the candidate and its serial 9 equals the shown page's, so the decode gives up
  // after a single try.
  EXPECT_EQ(decode(o), 5u);
  EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0u);
  EXPECT_EQ(call_log.size(), 1u);
  EXPECT_EQ(state(obj(1)), 3u);
  EXPECT_EQ(state(o), 6u);
}

TEST_F(ObjectsTest, MakingRoomWithNoObjectInUseFails) {
  const u32 o = obj(1);  // an object outside the in-use prefix: the first node is free
  use(o, "p.png", 3);
  psp_store_u32(o + DL_LIST_NODE_STATE, 3);
  psp_store_u32(o + DL_OBJ_NODE_DATA, 0x09900000);
  psp_store_u32(o + DL_OBJ_NODE_LENGTH, 777);
  psp_store_u32(o + DL_OBJ_NODE_RESOURCE, 0x1234);  // a failed decode leaves no resource
  answers = {0xFFFFFFFF};
  // dl_list_lru finds nothing here, so the decode fails without comparing serials or trying again.
  EXPECT_EQ(decode(o), 5u);
  EXPECT_EQ(state(o), 6u);
  EXPECT_EQ(psp_load_u32(o + DL_OBJ_NODE_RESOURCE), 0u);
}

TEST_F(ObjectsTest, ReleaseAllEmptiesTheObjectList) {
  call(dt::dl_obj_release_all::address);  // nothing in use
  EXPECT_EQ(calls(dt::dl_image_release::address), 0u);
  for (u32 i = 0; i < 5; ++i) {
    object(i, "o" + std::to_string(i) + ".png", 1);
    // Each object gets a resource of its own, to be matched by one dl_image_release call apiece.
    psp_store_u32(obj(i) + DL_OBJ_NODE_RESOURCE, 0x09A00000 + i);
  }
  call(dt::dl_obj_release_all::address);
  EXPECT_EQ(calls(dt::dl_image_release::address), 5u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(state(obj(i)), 0u);
  const auto v = nodes(DL_OBJ_LIST);
  EXPECT_EQ(v.size(), 32u);
  // Node 4 goes first and is pushed forward by the four released after it: of 32 places, 27 to 31
  // end up holding nodes 4, 3, 2, 1, 0.
  EXPECT_EQ(v[27], obj(4));  // released least recently used first, each to the tail
  EXPECT_EQ(v[31], obj(0));
}

}  // namespace
