// Monster queues: clearing, pushing, advancing, the current entry, pending counts, the last
// entry test, spawning into empty slots once, the position message and the acknowledgements.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_actor_slots.h"

namespace {

using namespace quest_test;

constexpr u32 Q0 = CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES;
// The two queues lie back to back, so a loop over 2 * MONSTER_QUEUE_SIZE bytes from Q0 covers
// both.
constexpr u32 Q1 = Q0 + MONSTER_QUEUE_SIZE;
constexpr u32 RECORDS = 0x09140000;

class MonsterQueuesTest : public QuestTest {
 protected:
  // Fills only the two fields that push copies. Records are 60 bytes apart, which is why record 2
  // is expected at RECORDS + 120 below.
  u32 record(u32 i, u32 kind, u32 left) {
    const u32 r = RECORDS + PLACEMENT_RECORD_SIZE * i;
    psp_store_u16(r + PLACEMENT_RECORD_KIND, kind);
    psp_store_u8(r + PLACEMENT_RECORD_LEFT, left);
    return r;
  }
  void push(u32 queue, u32 r) { run(eb::monster_queue_push::address, CONTEXT, queue, r); }
};

TEST_F(MonsterQueuesTest, ClearPushAdvanceAndCurrent) {
  // The 0xEE fill shows which bytes clear writes: five definition words (20), four byte arrays of
  // five (20), then count and current, 42 per queue. The rest of each queue must keep the fill.
  for (u32 k = 0; k < 2 * MONSTER_QUEUE_SIZE; ++k) psp_store_u8(Q0 + k, 0xEE);
  run(eb::monster_queues_clear::address);
  for (u32 k = 0; k < 2 * MONSTER_QUEUE_SIZE; ++k) {
    const bool untouched = k % MONSTER_QUEUE_SIZE >= 42;
    EXPECT_EQ(psp_load_u8(Q0 + k), untouched ? 0xEEu : 0u) << k;
  }
  EXPECT_EQ(run(eb::monster_queues_pending_count::address), 0u);
  set_actor(0, 12, 1, 0);
  // Cleared queues have kind 0 as their current kind, so kind 12 matches neither and the search
  // ends with 0.
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(0)), 0u);

  push(0, record(3, 40, 1));
  EXPECT_EQ(run(eb::monster_queues_pending_count::address), 1u);  // one entry
  run(eb::monster_queues_clear::address);
  push(1, record(0, 0x10C, 3));  // the kind's low byte is queued
  push(1, record(1, 13, 1));
  push(1, record(2, 12, 2));
  EXPECT_EQ(psp_load_u8(Q1 + MONSTER_QUEUE_COUNT), 3u);
  // The third definition word, 4 * 2 = 8 bytes in, holds the address of record 2.
  EXPECT_EQ(psp_load_u32(Q1 + 8), RECORDS + 120);
  EXPECT_EQ(psp_load_u8(Q1 + MONSTER_QUEUE_KINDS), 12u);
  EXPECT_EQ(psp_load_u8(Q1 + MONSTER_QUEUE_COUNTS), 3u);
  EXPECT_EQ(run(eb::monster_queue_current_def::address, CONTEXT, 0x101), RECORDS);  // low byte of a1
  // Queues are counted, not entries: three waiting entries in queue 1 still give 1.
  EXPECT_EQ(run(eb::monster_queues_pending_count::address), 1u);

  // Kind 12 is the current entry 0 of three: not the last; entry 2 is.
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(0)), 0u);
  // The actor's slot, 1 here, picks the queue, whatever its kind. Two calls take current from 0 to
  // 2, where kind 12 comes up again.
  run(eb::monster_queue_advance::address, CONTEXT, actor(0));
  run(eb::monster_queue_advance::address, CONTEXT, actor(0));
  EXPECT_EQ(run(eb::monster_queue_current_def::address, CONTEXT, 1), RECORDS + 120);
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(0)), 1u);
  set_actor(1, 13, 1, 0);
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(1)), 0u);  // not current
  run(eb::monster_queue_advance::address, CONTEXT, actor(0));  // past the end: finished
  EXPECT_EQ(psp_load_u8(Q1 + MONSTER_QUEUE_CURRENT), 3u);
  EXPECT_EQ(run(eb::monster_queues_pending_count::address), 0u);

  // Slots 2 and above have no queue.
  set_actor(2, 12, 2, 0);
  run(eb::monster_queue_advance::address, CONTEXT, actor(2));
  EXPECT_EQ(psp_load_u8(Q1 + MONSTER_QUEUE_CURRENT), 3u);
  EXPECT_EQ(psp_load_u8(Q0 + MONSTER_QUEUE_CURRENT), 0u);
}

TEST_F(MonsterQueuesTest, KindsOf128AndAboveNeverMatch) {
  // Queue kinds are loaded signed and the actor's kind unsigned, so 200 is read as -56 and cannot
  // equal 200.
  push(0, record(0, 200, 1));
  set_actor(0, 200, 0, 0);
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(0)), 0u);
  push(1, record(1, 100, 1));
  set_actor(1, 100, 1, 0);
  EXPECT_EQ(run(eb::monster_queue_kind_is_last::address, CONTEXT, actor(1)), 1u);  // queue 1 decides
}

TEST_F(MonsterQueuesTest, SpawnsIntoEmptySlotsOnce) {
  Calls releases, acts, creates;
  // The three calls are only recorded, so no actor ever lands in slot 0. It stays empty
  // throughout, and only the handled byte can stop a second creation there.
  record_into(gt::task_kind_release::address, releases);
  record_into(eb::cache_entries_act_on_id::address, acts);
  record_into(gt::task_create_actor_of_kind::address, creates);
  push(0, record(0, 20, 1));
  push(0, record(1, 21, 1));
  push(1, record(2, 30, 1));
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4, actor(5));  // slot 1 holds an actor
  run(eb::monster_queues_spawn_pending::address);
  // Entry 0 has no previous kind: the byte before the kinds (the fifth definition's high byte).
  EXPECT_EQ(releases, (std::vector<Call>{{TASK, 0, releases[0].a2, releases[0].a3}}));
  // a2 and a3 are copied from the recorded call because the spawn code does not set them; only a0
  // and a1 are really checked.
  EXPECT_EQ(acts, (std::vector<Call>{{CACHE, 0, acts[0].a2, acts[0].a3}}));
  EXPECT_EQ(creates, (std::vector<Call>{{TASK, 20, creates[0].a2, creates[0].a3}}));
  EXPECT_EQ(psp_load_u8(Q0 + MONSTER_QUEUE_HANDLED), 1u);
  run(eb::monster_queues_spawn_pending::address);  // never twice
  EXPECT_EQ(creates.size(), 1u);

  // Handled is kept per entry, so moving current to 1 makes queue 0 eligible again. Emptying slot
  // 1 frees queue 1 in the same pass, hence two more creations, in queue order.
  psp_store_u8(Q0 + MONSTER_QUEUE_CURRENT, 1);
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4, 0);
  run(eb::monster_queues_spawn_pending::address);
  ASSERT_EQ(creates.size(), 3u);
  EXPECT_EQ(releases[1].a1, 20u);  // the previous entry's kind
  EXPECT_EQ(acts[1].a1, 20u);
  EXPECT_EQ(creates[1].a1, 21u);
  EXPECT_EQ(creates[2].a1, 30u);

  // Both slots are still empty and these entries are unhandled, so only current reaching count (2
  // of 2, 1 of 1) holds the spawn back.
  psp_store_u8(Q0 + MONSTER_QUEUE_CURRENT, 2);  // finished queues spawn nothing
  psp_store_u8(Q1 + MONSTER_QUEUE_CURRENT, 1);
  run(eb::monster_queues_spawn_pending::address);
  EXPECT_EQ(creates.size(), 3u);
}

TEST_F(MonsterQueuesTest, PositionMessageAndAcknowledgements) {
  capture_messages();
  // Current is loaded signed, so 0xFF becomes -1 and goes out as 0xFFFF in the 16-bit field. The
  // queue argument 0x301 is cut to its low byte, 1.
  psp_store_u8(Q1 + MONSTER_QUEUE_CURRENT, 0xFF);
  run(eb::monster_queue_position_send::address, CONTEXT, 0x301);
  EXPECT_EQ(messages, (std::vector<Message>{{21, 0, 1, 0xFFFF, 0, 0}}));

  psp_store_u8(Q0 + MONSTER_QUEUE_CURRENT, 2);
  // Player 1 is local, so bit 1 of the mask is not needed for a positive answer.
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  struct Case {
    std::vector<u32> present;
    u32 mask, answer;
  };
  psp_store_u8(GAME_STATE + 48 + 140 * 4, 1);  // past the four players: never looked at
  // Bit p of the mask stands for player p. With all four present, 0xD (bits 0, 2, 3) is enough,
  // while 0x9 lacks player 2 and gives 0.
  const std::vector<Case> CASES = {{{1}, 0, 1},       {{0, 1}, 0, 0},          {{0, 1}, 1, 1},
                                   {{0, 1, 2, 3}, 0xD, 1}, {{0, 1, 2, 3}, 0x9, 0}, {{1, 3}, 0x8, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mask);
    // Presence is the first byte of each 140-byte player record; clearing all four keeps one case
    // from leaking into the next.
    for (u32 p = 0; p < 4; ++p) psp_store_u8(GAME_STATE + 48 + 140 * p, 0);
    for (const u32 p : c.present) psp_store_u8(GAME_STATE + 48 + 140 * p, 1);
    // The mask belongs to entry 2 because queue 0's current was set to 2 above; masks of other
    // entries are not consulted.
    psp_store_u8(Q0 + MONSTER_QUEUE_ACK_MASKS + 2, c.mask);
    EXPECT_EQ(run(eb::monster_queue_all_acknowledged::address, CONTEXT, 0x100), c.answer);
  }
}

}  // namespace
