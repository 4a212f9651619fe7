/*
 * Checks the play-one-motion actions on their own, then the dispatcher that jumps to them by
 * index. Starting a motion and returning to rest are logged fakes, so a test ends a motion by
 * writing the actor's layer flags and follows progress through the step byte. The dispatcher tests
 * build on the same fixture: they fill the block table in guest memory and fake some handlers,
 * while the rest run for real and show themselves through the motion they start.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em33/globals.h"

namespace em = game::em33;
namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = 0x08C00000;

// Motion starts are compared as whole records, which also pins a2 and a3 to 0.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em33Group0Test : public GuestTest {
 protected:
  std::vector<Call> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    for (const u32 fn : {u32{gt::actor_set_motion::address}, u32{em::em33_return_to_rest::address}}) {
      fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    }
  }

  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void run(u32 fn) {
    reg(R_A0) = ACTOR;
    call(fn);
  }
};

// Ties a handler to the record number it must pass in a1 when it starts its motion.
struct Member {
  u32 fn, record;
};
const Member MEMBERS[] = {
    {em::em33_action_motion_1::address, 1}, {em::em33_action_motion_2::address, 2},
    {em::em33_action_motion_3::address, 3}, {em::em33_action_motion_4::address, 4},
    {em::em33_action_motion_5::address, 5}, {em::em33_action_motion_6::address, 6},
    {em::em33_action_motion_38::address, 38},
};

TEST_F(Em33Group0Test, PlayOneMotionStartsWaitsAndFinishes) {
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.record);
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 0);
    run(m.fn);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(log, (std::vector<Call>{{gt::actor_set_motion::address, ACTOR, m.record, 0, 0}}));
    // still playing: nothing
    log.clear();
    // Every bit is set here and only bit 0 is cleared below, so the two halves differ in nothing
    // but the bit that means playing.
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0xFFFF);
    run(m.fn);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(log.empty());
    // ended (only bit 0 counts)
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0xFFFE);
    run(m.fn);
    EXPECT_EQ(step(), 2u);
    ASSERT_EQ(log.size(), 1u);
    // Only the function and a0 are checked, since the other registers are not arguments of this
    // call and may hold anything.
    EXPECT_EQ(log[0].fn, em::em33_return_to_rest::address);
    EXPECT_EQ(log[0].a0, ACTOR);
  }
}

TEST_F(Em33Group0Test, PlayOneMotionIgnoresLaterSteps) {
  for (const Member& m : MEMBERS) {
    for (const u32 s : {2u, 3u, 255u}) {
      SCOPED_TRACE(m.record * 1000 + s);
      log.clear();
      psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
      // The motion reads as ended, so a handler that looked at the flag without checking its step
      // would finish a second time.
      psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
      run(m.fn);
      EXPECT_EQ(step(), s);
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(Em33Group0Test, NoneDoesNothing) {
  psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 0);
  run(em::em33_action_none::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(log.empty());
}

class Em33GroupDispatchTest : public Em33Group0Test {
 protected:
  std::vector<u32> ran;
  // In index order, so entry n is the handler that block n calls. Index 11 plays motion 38, and
  // index 12 is the separate handler of the last block.
  static constexpr u32 HANDLERS[13] = {
      em::em33_action_none::address,         em::em33_action_motion_1::address,
      em::em33_action_motion_2::address,     em::em33_action_motion_3::address,
      em::em33_action_motion_4::address,     em::em33_action_motion_5::address,
      em::em33_action_motion_6::address,     em::em33_action_turn_to_point::address,
      em::em33_action_timed_wait::address,   em::em33_action_motion_64::address,
      em::em33_action_motion_69::address,    em::em33_action_motion_38::address,
      em::em33_action_motion_38_then_1::address,
  };
  static constexpr u32 BLOCK_0 = em::em33_action_block_0::address;

  void SetUp() override {
    Em33Group0Test::SetUp();
    // The dispatcher takes its jump target from this table, so it must be filled before any
    // dispatch. The call blocks lie 16 bytes apart: block 12 is 192 bytes, or 0xC0, past block 0.
    for (u32 n = 0; n < 13; ++n) psp_store_u32(EM33_ACTION_INDEX_BLOCKS + 4 * n, BLOCK_0 + 16 * n);
    // the handlers of this part run for real; the others are faked
    for (const u32 n : {7u, 8u, 9u, 10u, 12u}) {
      const u32 fn = HANDLERS[n];
      fake_fn(fn, [this, fn] {
        // The block sets no a0 for the handler, so the actor has to survive the dispatcher's own
        // work in that register.
        EXPECT_EQ(reg(R_A0), ACTOR);
        ran.push_back(fn);
      });
    }
  }
};

TEST_F(Em33GroupDispatchTest, IndexSelectsItsBlockAndPairIsKept) {
  for (u32 n = 0; n < 13; ++n) {
    // The group is only recorded and must not affect which block runs, so each index is tried with
    // three of them.
    for (const u32 group : {0u, 2u, 7u}) {
      SCOPED_TRACE(n * 10 + group);
      ran.clear();
      log.clear();
      // At step 0 a real handler starts its motion at once, which leaves the log entry that
      // identifies it.
      psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 0);
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
      run(em::em33_action_group_dispatch::address);
      const u32 record = n == 11 ? 38 : n;  // the motion the translated handlers start
      if (n == 0) {
        EXPECT_TRUE(ran.empty());
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(step(), 0u);
      } else if (n <= 6 || n == 11) {
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(log, (std::vector<Call>{{gt::actor_set_motion::address, ACTOR, record, 0, 0}}));
      } else {
        EXPECT_EQ(ran, (std::vector<u32>{HANDLERS[n]}));
        EXPECT_TRUE(log.empty());
      }
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), group);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), n);
    }
  }
}

// Index 4 reads the word at +16 of the table. Pointing that word at block 12 runs the last
// handler, which shows that the target comes from memory and is not worked out from the index.
TEST_F(Em33GroupDispatchTest, TableWordDecidesTheBlock) {
  psp_store_u32(EM33_ACTION_INDEX_BLOCKS + 4 * 4, BLOCK_0 + 16 * 12);  // index 4 -> the last block
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 4);
  run(em::em33_action_group_dispatch::address);
  EXPECT_EQ(ran, (std::vector<u32>{em::em33_action_motion_38_then_1::address}));
}

TEST_F(Em33GroupDispatchTest, IndexBeyondTableRunsNothing) {
  psp_store_u32(EM33_ACTION_INDEX_BLOCKS + 4 * 13, BLOCK_0);
  // 13 is the first index that fails the range check and 255 is the largest the byte can hold.
  for (const u32 n : {13u, 14u, 255u}) {
    SCOPED_TRACE(n);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
    // The old value 9 must be replaced by 2 even though no block runs, because the pair is stored
    // before the index is checked.
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 9);
    run(em::em33_action_group_dispatch::address);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), n);
  }
}

}  // namespace
