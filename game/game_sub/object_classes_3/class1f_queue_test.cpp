// The actor particle effect's draw request: which slots each case queues, in which layer, and
// the local-player and camera tests of the single-slot case.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the draw request on an object laid out by hand in guest memory and compares the slot and
// layer pairs it passes on. The fixture points the render system, camera and game state words at
// fixed addresses and puts fakes in place of the two outside calls; the fakes check their
// arguments and record into the fixture. A test calls prepare to fill the object and name one jump
// table case, changes single words where it needs to, then calls queue. prepare also empties the
// list and the camera counter, so it has to come before a run.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D20000, SLOTS = 0x08D40000;
constexpr u32 RENDER = 0x08C90000, CAMERA = 0x08CA0000, GAME_STATE = 0x08C60000;
constexpr u32 ALL = 0x09ca8ea8, SHOWN[] = {0x09ca8ef8, 0x09ca9030, 0x09ca9094, 0x09ca90f8}, SINGLE = 0x09ca8f5c,
              PIECES = 0x09ca8fcc;

using Queued = std::vector<std::pair<u32, u32>>;  // slot, layer

class Class1fQueueTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, GAME_STATE);
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.emplace_back(reg(R_A2), reg(R_A1));
    });
    fake_fn(eb::camera_actor_flags_check::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), OWNER);
      ++camera_tests;
      // The whole word is returned, so a test can set bits above the low byte and see that they
      // are ignored.
      reg(R_V0) = camera_answer;
    });
  }
  static u32 slot(u32 n) { return SLOTS + 0x40 * n; }
  // Kind KIND names CASE; records: slot 1, none, slot 2 (hidden), slot 3; pieces slot 5,
  // slot 6 (hidden), slot 7; the object's own slot 8.
  void prepare(u32 kind, u32 target, u32 count) {
    for (u32 a = OBJECT; a < OBJECT + 752; a += 4) psp_store_u32(a, 0);
    // Eight words, one more than the seven kinds the code accepts. They lead to the exit label, so
    // a run that takes another kind's word queues nothing.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(CLASS1F_QUEUE_CASES + 4 * k, 0x09ca9154);
    if (kind < 7) psp_store_u32(CLASS1F_QUEUE_CASES + 4 * kind, target);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u8(OBJECT + 707, count);
    const u32 records[] = {slot(1), 0, slot(2), slot(3), slot(4)};
    for (u32 i = 0; i < 5; ++i) psp_store_u32(OBJECT + 176 + 48 * i + 16, records[i]);
    psp_store_u32(OBJECT + 736, slot(5));
    psp_store_u32(OBJECT + 740, slot(6));
    psp_store_u32(OBJECT + 744, slot(7));
    psp_store_u32(OBJECT + 68, slot(8));
    // 0x7 has bit 2 set and 0xFFFFFFFB has every bit but that one, so a hidden test that looked at
    // other bits would give a wrong list.
    for (u32 n = 1; n <= 8; ++n) psp_store_u32(slot(n) + 4, n == 2 || n == 6 || n == 8 ? 0x7 : 0xFFFFFFFB);
    // The owner's number and the player index agree at 3, so the single-slot case reaches the
    // camera check unless a test changes one of them.
    psp_store_u16(OWNER + 486, 3);
    psp_store_u8(GAME_STATE + 40, 3);
    queued.clear();
    camera_tests = 0;
  }
  void queue() {
    reg(R_A0) = OBJECT;
    run(gs::class1f_queue_slots::address);
  }
  Queued queued;
  u32 camera_tests = 0, camera_answer = 0x100;
};

TEST_F(Class1fQueueTest, ParticleCases) {
  prepare(0, ALL, 4);
  queue();
  EXPECT_EQ(queued, (Queued{{slot(1), 7}, {slot(2), 7}, {slot(3), 7}}));  // the hidden one too
  for (const u32 target : SHOWN) {
    SCOPED_TRACE(testing::Message() << std::hex << target);
    prepare(2, target, 4);
    queue();
    EXPECT_EQ(queued, (Queued{{slot(1), 7}, {slot(3), 7}}));
    prepare(6, target, 0);
    queue();
    EXPECT_TRUE(queued.empty());
    // A count of 5 takes in record 4, whose slot 4 the count of 4 above left out.
    prepare(1, target, 5);
    queue();
    EXPECT_EQ(queued, (Queued{{slot(1), 7}, {slot(3), 7}, {slot(4), 7}}));
  }
}

TEST_F(Class1fQueueTest, CountIsReadAfterEveryRecord) {
  prepare(3, SHOWN[1], 5);
  // Replaces the fixture's fake. After the first request the index steps to 1, which is not below
  // the new count of 1, so records 1 to 4 are not visited.
  fake_fn(eb::draw_list_insert::address, [this] {
    queued.emplace_back(reg(R_A2), reg(R_A1));
    psp_store_u8(OBJECT + 707, 1);  // the first request shortens the run
  });
  queue();
  EXPECT_EQ(queued, (Queued{{slot(1), 7}}));
}

TEST_F(Class1fQueueTest, PiecesAndTheSingleSlot) {
  // The record count is 0 because the piece case goes by its fixed three pieces and does not read
  // the count.
  prepare(4, PIECES, 0);
  queue();
  EXPECT_EQ(queued, (Queued{{slot(5), 5}, {slot(7), 5}}));

  // The single slot is queued even when hidden, for the local player's own effect only.
  prepare(5, SINGLE, 4);
  camera_answer = 0x100;  // only the low byte counts
  queue();
  EXPECT_EQ(queued, (Queued{{slot(8), 5}}));
  EXPECT_EQ(camera_tests, 1u);

  prepare(5, SINGLE, 4);
  camera_answer = 1;
  queue();
  EXPECT_TRUE(queued.empty());

  prepare(5, SINGLE, 4);
  // Owner 2 against player 3 ends the case before the camera is asked, hence the zero camera
  // count.
  psp_store_u16(OWNER + 486, 2);
  queue();
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(camera_tests, 0u);

  prepare(5, SINGLE, 4);
  psp_store_u32(OBJECT + 68, 0);
  queue();
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(camera_tests, 0u);
}

TEST_F(Class1fQueueTest, KindsPastTheTableQueueNothing) {
  for (const u32 kind : {7u, 8u, 255u}) {
    prepare(kind, ALL, 4);
    // Kind 7 would find a live case here if the bound were not checked first, and slots 1, 2 and 3
    // would be queued.
    psp_store_u32(CLASS1F_QUEUE_CASES + 4 * 7, ALL);
    queue();
    EXPECT_TRUE(queued.empty()) << kind;
  }
}

}  // namespace
