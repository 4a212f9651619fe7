// The task's actor table: the per-frame hook, the reset hook keeping pinned actors, and the entry
// of a new actor with the slots reserved for flagged kinds.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// These tests run the slot table's routines on guest memory, with the calls into other modules
// faked. The removal of an actor is left real, so the reset test sees it through the heap frees it
// causes, which released turns back into actor numbers. Tests fill slots with put, set open_pairs
// or the hook words, run one routine, and read the table back. SetUp supplies the pointers, the
// destructor table and a nonzero actor count that the real removal depends on.
constexpr u32 SLOTS = 0x08B00000;
constexpr u32 ACTORS = 0x08C00000;  // actor i at ACTORS + 0x1000 * i
constexpr u32 MEMORY_OBJECT = 0x08D00000;
constexpr u32 PLAY_STATUS = 0x08D80000;
constexpr u32 ACTOR_TABLE = 0x08D90000;
constexpr u32 ACTOR_DESTRUCTOR = 0x08DA0000;

class ActorSlotsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY_OBJECT);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      const u32 p = kit::reg(R_A0);
      // The three words are tested as raw bits, so 0x80000000, which is minus zero as a float,
      // still counts as set.
      kit::reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
    fake_logged(eb::member_function_pointer_call::address, "hook", [this] {
      EXPECT_EQ(reg(R_T9), SLOTS + TASK_ACTOR_SLOTS_HOOK);
    });
    fake_fn(eb::memory_list_update::address, [] {
      EXPECT_EQ(kit::reg(R_A0), MEMORY_OBJECT);
      EXPECT_EQ(kit::reg(R_A1), 3u);
    });
    // The removal of an actor runs for real: its block's return to the heap tells which.
    psp_store_u32(SLOTS + 4720, 20);
    fake_fn(eb::record_halfword2_match::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(game::game_sub::kind_resource_set_release::address, [] {});
    fake_fn(eb::scene_object_free_model::address, [] {});
    psp_store_u32(ACTOR_TABLE + 8, ACTOR_DESTRUCTOR);
    fake_fn(ACTOR_DESTRUCTOR, [] { EXPECT_EQ(kit::reg(R_A1), 1u); });
    fake_logged(eb::heap_free::address, "free", [this] { EXPECT_EQ(reg(R_A0), MEMORY_OBJECT + 0x80000); });
    fake_fn(eb::entry_pair_open_count::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
      // open_pairs is read at each call, so a test can change it between adds without installing a
      // new fake.
      reg(R_V0) = open_pairs;
    });
  }
  static u32 actor(u32 i) { return ACTORS + 0x1000 * i; }
  static u32 slot(u32 i) { return psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i); }
  static void put(u32 i, u32 a) {
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, a);
    // The real removal finds the destructor through the actor's first word, so every actor placed
    // needs the table there. An address of 0 empties the slot and must not be written through.
    if (a != 0) psp_store_u32(a, ACTOR_TABLE);
  }
  static void set_hook(u32 base, u32 a, u32 b, u32 c) {
    psp_store_u32(base, a);
    psp_store_u32(base + 4, b);
    psp_store_u32(base + 8, c);
  }
  u32 add(u32 a) {
    reg(R_A0) = SLOTS;
    reg(R_A1) = a;
    run(gt::task_actor_slot_add::address);
    return reg(R_V0);
  }
  // The slots of the actors whose blocks went back to the heap (a1 of each free), in order.
  std::vector<u32> released() const {
    std::vector<u32> out;
    // A block at ACTORS + 0x7000 gives 7. That is also its slot, since the tests put actor i in
    // slot i.
    for (const u32 block : args_of(eb::heap_free::address, 1)) out.push_back((block - ACTORS) / 0x1000);
    return out;
  }
  u32 open_pairs = 0;
};

TEST_F(ActorSlotsTest, HookRunsOnlyWhenSet) {
  // Each round sets a single word of the hook, so a check that looked at only one or two of the
  // three would miss a round.
  for (u32 w : {0u, 1u, 2u}) {
    SCOPED_TRACE(w);
    set_hook(SLOTS + TASK_ACTOR_SLOTS_HOOK, 0, 0, 0);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_HOOK + 4 * w, 0x80000000);
    reg(R_A0) = SLOTS;
    run(gt::task_actor_hook_run::address);
  }
  set_hook(SLOTS + TASK_ACTOR_SLOTS_HOOK, 0, 0, 0);
  reg(R_A0) = SLOTS;
  run(gt::task_actor_hook_run::address);
  // Four runs but three calls: the last run had an all-zero hook. Each call gets the record itself
  // in a0.
  EXPECT_EQ(args_of(eb::member_function_pointer_call::address, 0), (std::vector<u32>{SLOTS, SLOTS, SLOTS}));
}

TEST_F(ActorSlotsTest, ResetKeepsPinnedActorsAndInstallsTheNextHook) {
  put(0, actor(0));
  put(3, actor(3));
  psp_store_u32(actor(3) + GAME_ACTOR_FLAGS, 0x3);  // pinned
  put(7, actor(7));
  // Flags 0x2 are released and 0x3 are kept, so it is bit 0 that pins an actor.
  psp_store_u32(actor(7) + GAME_ACTOR_FLAGS, 0x2);
  put(19, actor(19));
  set_hook(SLOTS + TASK_ACTOR_SLOTS_HOOK, 1, 2, 3);
  // The first word is 0 while the others are not, so the hook must be installed as a whole and its
  // first word overwritten with 0.
  set_hook(NEXT_HOOK, 0, 0xFFFFFFFF, 0x09AB0000);
  reg(R_A0) = SLOTS;
  run(gt::task_actors_reset_hook::address);
  EXPECT_EQ(released(), (std::vector<u32>{0, 7, 19}));
  EXPECT_EQ(slot(3), actor(3));
  EXPECT_EQ(calls(eb::memory_list_update::address), 1);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_HOOK), 0u);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_HOOK + 4), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_HOOK + 8), 0x09AB0000u);

  set_hook(NEXT_HOOK, 0, 0, 0);  // an empty record leaves the hook as it is
  reg(R_A0) = SLOTS;
  run(gt::task_actors_reset_hook::address);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_HOOK + 8), 0x09AB0000u);
}

TEST_F(ActorSlotsTest, AddTakesTheFirstSlotThatFits) {
  struct Case {
    const char* name;
    u32 open_pairs;
    bool flagged;
    std::vector<u32> taken;
    u32 expected;
  };
  // With 2 open pairs, slots 0 and 1 are closed to unflagged kinds: an empty table gives slot 2,
  // and if only those two are free the result is 0xFFFFFFFF. A flagged kind with slot 0 taken gets
  // slot 1.
  const Case cases[] = {
      {"first free", 0, false, {0, 1}, 2},
      {"reserved skipped", 2, false, {}, 2},
      {"reserved skipped, 2 taken", 2, false, {2, 3}, 4},
      {"flagged takes reserved", 2, true, {0}, 1},
      {"one reserved", 1, false, {}, 1},
      {"full", 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0xFFFFFFFF},
      {"only reserved free", 2, false, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0xFFFFFFFF},
  };
  constexpr u32 NEW = 0x08E00000;
  constexpr u32 KIND = 37;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 20; ++i) put(i, 0);
    for (u32 i : c.taken) put(i, actor(i));
    open_pairs = c.open_pairs;
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ENTERED, 5);
    psp_store_u8(NEW + GAME_ACTOR_KIND_BYTE, KIND);
    // 0xEE is not a valid slot, so a failed add can be shown to leave the byte alone.
    psp_store_u8(NEW + GAME_ACTOR_SLOT_INDEX, 0xEE);
    // 0x4 sets only the reserved-slot bit and 0xFB sets all the others, so no other flag may open
    // the reserved slots.
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_FLAGS, c.flagged ? 0x4 : 0xFB);
    EXPECT_EQ(add(NEW), c.expected);
    if (c.expected == 0xFFFFFFFF) {
      EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_ENTERED), 5u);
      EXPECT_EQ(psp_load_u8(NEW + GAME_ACTOR_SLOT_INDEX), 0xEEu);
      for (u32 i = 0; i < 20; ++i) EXPECT_NE(slot(i), NEW);
    } else {
      EXPECT_EQ(slot(c.expected), NEW);
      EXPECT_EQ(psp_load_u8(NEW + GAME_ACTOR_SLOT_INDEX), c.expected);
      EXPECT_EQ(psp_load_u32(SLOTS + TASK_ACTOR_SLOTS_ENTERED), 6u);
    }
  }
}

TEST_F(ActorSlotsTest, OpenPairsAreAskedForEveryFreeSlot) {
  put(0, actor(0));
  int asked = 0;
  fake_fn(eb::entry_pair_open_count::address, [&asked] {
    ++asked;
    // Slots 1 and 2 are below 3 and are skipped; slot 3 is accepted against 0. A count read once
    // would also end at slot 3, so it is the number of calls that proves the repeated question.
    kit::reg(R_V0) = asked < 3 ? 3 : 0;  // 3 for slots 1 and 2, then 0
  });
  psp_store_u8(0x08E00000 + GAME_ACTOR_KIND_BYTE, 1);
  EXPECT_EQ(add(0x08E00000), 3u);
  EXPECT_EQ(asked, 3);
}

TEST_F(ActorSlotsTest, DrawSubmitsWorldListThree) {
  u32 submitted = 0;
  fake_fn(eb::world_list_submit_visible::address, [&submitted] {
    EXPECT_EQ(kit::reg(R_A0), MEMORY_OBJECT);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    ++submitted;
  });
  reg(R_A0) = SLOTS;
  run(gt::task_actors_submit_draw::address);
  EXPECT_EQ(submitted, 1u);
}

}  // namespace
