// Removal of one actor: the data-slot use and model buffers given back, the world-list unlink in
// each position, the destructor with 1, the block freed, the slot and count updated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// These tests run task_remove_actor and task_destroy_all_actors against hand-built guest memory,
// with the routines they call out to replaced by fakes that append a step name to order.
// build_list lays out the world list and the slot table, remove or destroy_all runs the routine,
// and walk plus direct loads check what is left. SetUp must come first, since it stores the
// pointers the routines start from. The member all decides whether the fakes compare against one
// expected actor or put the actor's number in the log.
constexpr u32 CONTEXT = 0x08B00000;
constexpr u32 WORLD = 0x08D00000;
constexpr u32 LOADER = 0x08B80000;
constexpr u32 OBJECTS = 0x08BC0000;
constexpr u32 VT = 0x08BE0000;
constexpr u32 DESTRUCTOR = 0x08BF0000;
constexpr u32 TEXTURES = 0x08BD0000;
constexpr u32 LIST = 3;
// Blocks lie 0x1000 apart, so id and walk can turn an address back into a number: actor(5) is
// 0x08C05000, and (0x08C05000 - actor(0)) / 0x1000 is 5.
u32 actor(u32 i) { return 0x08C00000 + 0x1000 * i; }

class ActorRemoveTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(MEMORY_OBJECT_PTR, WORLD);
    psp_store_u32(0x09A4F0D0, LOADER);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    // The destructor is reached through the table: an actor's first word is VT, and the word at VT
    // + 8 names the function faked below.
    psp_store_u32(VT + 8, DESTRUCTOR);
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), LOADER);
      // 42 is the byte that build_list stores at +488 of each actor, so this checks that the
      // lookup is keyed by that byte.
      EXPECT_EQ(kit::reg(R_A1), 42u);
      order.push_back("data slot");
      // The upper 24 bits are set while the next fake expects exactly 2, so the routine passes
      // only if it narrows the result to its low byte.
      kit::reg(R_V0) = 0xFFFFFF02;
    });
    fake_fn(game::game_sub::kind_resource_set_release::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), OBJECTS);
      EXPECT_EQ(kit::reg(R_A1), 2u);
      order.push_back("release use");
    });
    fake_fn(eb::scene_object_free_model::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      // With one removal the address must equal removing. When all is set several actors pass
      // through the same fake, so the number goes into the log text and the order is checked there
      // instead.
      if (!all) {
        EXPECT_EQ(kit::reg(R_A1), removing);
      }
      order.push_back(all ? "free model " + id(kit::reg(R_A1)) : "free model");
    });
    fake_fn(DESTRUCTOR, [this] {
      if (!all) {
        EXPECT_EQ(kit::reg(R_A0), removing);
      }
      EXPECT_EQ(kit::reg(R_A1), 1u);
      order.push_back(all ? "destruct " + id(kit::reg(R_A0)) : "destruct");
    });
    fake_fn(eb::heap_free::address, [this] {
      // The heap is addressed at a fixed offset inside the world object, not through a pointer of
      // its own.
      EXPECT_EQ(kit::reg(R_A0), WORLD + 0x80000);
      if (!all) {
        EXPECT_EQ(kit::reg(R_A1), removing);
      }
      order.push_back(all ? "heap free " + id(kit::reg(R_A1)) : "heap free");
    });
  }
  // A world list 3 of the given actors, in order; each actor in slot = its number.
  void build_list(const std::vector<u32>& ids) {
    // Links follow the order of ids, with 0 at both ends. For {1, 2, 3}, actor 2 gets actor 3 as
    // next and actor 1 as previous. Slots not named in ids keep whatever they held before.
    for (u32 k = 0; k < ids.size(); ++k) {
      const u32 a = actor(ids[k]);
      psp_store_u32(a, VT);
      psp_store_u8(a + 488, 42);
      psp_store_u32(a + 448, LIST);
      psp_store_u32(a + 452, k + 1 < ids.size() ? actor(ids[k + 1]) : 0);
      psp_store_u32(a + 456, k > 0 ? actor(ids[k - 1]) : 0);
      psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * ids[k], a);
    }
    psp_store_u32(WORLD + 0x80028 + 4 * LIST, ids.empty() ? 0 : actor(ids.front()));
    psp_store_u32(WORLD + 0x80064 + 4 * LIST, ids.empty() ? 0 : actor(ids.back()));
    // The world's object count starts at 10 whatever the list length, so a test sees 9 after one
    // unlink and 10 if nothing was unlinked. The task's own count on the next line does match the
    // list.
    psp_store_u32(WORLD + 0x800A0, 10);
    psp_store_u32(CONTEXT + 4720, static_cast<u32>(ids.size()));
  }
  void remove(u32 slot) {
    order.clear();
    // The fakes compare against removing during the run, so it has to be set before the call. This
    // relies on the actor's number being equal to its slot.
    removing = actor(slot);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = slot;
    run(gt::task_remove_actor::address);
  }
  // The list from its head, following the next links, checking each previous link.
  static std::vector<u32> walk() {
    std::vector<u32> ids;
    u32 prev = 0;
    // The limit of 10 entries ends the walk if a wrong link turns the list into a cycle.
    for (u32 a = psp_load_u32(WORLD + 0x80028 + 4 * LIST); a != 0 && ids.size() < 10; a = psp_load_u32(a + 452)) {
      EXPECT_EQ(psp_load_u32(a + 456), prev);
      ids.push_back((a - actor(0)) / 0x1000);
      prev = a;
    }
    // The tail is left as it was when the list's only object goes (only the head is cleared).
    if (prev != 0) {
      EXPECT_EQ(psp_load_u32(WORLD + 0x80064 + 4 * LIST), prev);
    }
    return ids;
  }
  static std::string id(u32 a) { return std::to_string((a - actor(0)) / 0x1000); }
  // Nothing sets all back to false, which is harmless because googletest builds a new fixture for
  // each test.
  void destroy_all() {
    all = true;
    order.clear();
    fake_fn(eb::texture_slot_free::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TEXTURES);
      order.push_back("texture free " + std::to_string(kit::reg(R_A1)));
    });
    psp_store_u32(0x089CBBE0, TEXTURES);
    reg(R_A0) = CONTEXT;
    run(gt::task_destroy_all_actors::address);
  }
  u32 removing = 0;
  bool all = false;
  std::vector<std::string> order;
};

TEST_F(ActorRemoveTest, UnlinksFromEveryPositionOfTheList) {
  struct Case {
    std::vector<u32> list;
    u32 slot;
    std::vector<u32> left;
  };
  // The cases cover the only entry, the head, the middle and the tail, since each needs a
  // different mix of head, tail and neighbour updates.
  const Case cases[] = {{{5}, 5, {}}, {{1, 2, 3}, 1, {2, 3}}, {{1, 2, 3}, 2, {1, 3}}, {{1, 2, 3}, 3, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list.size() << " " << c.slot);
    build_list(c.list);
    remove(c.slot);
    EXPECT_EQ(order, (std::vector<std::string>{"data slot", "release use", "free model", "destruct", "heap free"}));
    EXPECT_EQ(walk(), c.left);
    EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 9u);
    EXPECT_EQ(psp_load_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * c.slot), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + 4720), static_cast<u32>(c.list.size()) - 1);
  }
}

TEST_F(ActorRemoveTest, ActorInNoListIsStillDestroyed) {
  build_list({1, 2});
  const u32 lone = actor(7);
  psp_store_u32(lone, VT);
  psp_store_u8(lone + 488, 42);
  psp_store_u32(lone + 448, LIST);
  psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 7, lone);
  // build_list counted 2 actors; the lone one makes 3, so the expected count after removal is 2.
  psp_store_u32(CONTEXT + 4720, 3);
  remove(7);
  EXPECT_EQ(order, (std::vector<std::string>{"data slot", "release use", "free model", "destruct", "heap free"}));
  EXPECT_EQ(walk(), (std::vector<u32>{1, 2}));
  // The lone actor names list 3 but is not linked there, so the world's count must stay at 10 even
  // though the teardown steps all run.
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 10u);
  EXPECT_EQ(psp_load_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 7), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4720), 2u);
}

TEST_F(ActorRemoveTest, NoActorsCountedChangesNothing) {
  build_list({5});
  // The slot is still filled while the count is 0. The count alone must stop the routine before
  // any call, leaving list and slot untouched.
  psp_store_u32(CONTEXT + 4720, 0);
  remove(5);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(walk(), std::vector<u32>{5});
  EXPECT_EQ(psp_load_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 5), actor(5));
}

using Order = std::vector<std::string>;

TEST_F(ActorRemoveTest, DestroyAllReleasesEverySlotInOrder) {
  // Slots 0 and 5 neighbours in the list, slot 19 at its tail; a lone actor in slot 7 in no list.
  build_list({0, 5, 19});
  const u32 lone = actor(7);
  psp_store_u32(lone, VT);
  psp_store_u8(lone + 488, 42);
  psp_store_u32(lone + 448, LIST);
  psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 7, lone);
  psp_store_u32(CONTEXT + 4720, 9);  // reset whatever it held
  destroy_all();
  // Expected are five steps per actor in ascending slot order, then four texture frees: 4 * 5 + 4
  // = 24 entries. Slot 7 comes between 5 and 19 although it is in no list.
  Order want;
  for (const char* slot : {"0", "5", "7", "19"})
    want.insert(want.end(), {"data slot", "release use", std::string("free model ") + slot,
                             std::string("destruct ") + slot, std::string("heap free ") + slot});
  for (const char* t : {"37", "38", "39", "40"}) want.push_back(std::string("texture free ") + t);
  EXPECT_EQ(order, want);
  EXPECT_EQ(walk(), std::vector<u32>{});
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 7u);  // the lone actor was counted in no list
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * i), 0u) << i;
  // Four removals from a count of 9 would leave 5, so 0 shows that the count is reset and not
  // merely decremented.
  EXPECT_EQ(psp_load_u32(CONTEXT + 4720), 0u);
}

TEST_F(ActorRemoveTest, DestroyAllWithNoActorsFreesTheTextureSlots) {
  // A count of 3 with no actor in the table must still end at 0, and the texture frees do not
  // depend on any actor being present.
  psp_store_u32(CONTEXT + 4720, 3);
  destroy_all();
  EXPECT_EQ(order, (Order{"texture free 37", "texture free 38", "texture free 39", "texture free 40"}));
  EXPECT_EQ(psp_load_u32(CONTEXT + 4720), 0u);
}

}  // namespace
