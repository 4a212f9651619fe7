// The lobby character list: lookups by slot and talk id, the marks, destroying one character
// (the list closed up, the object list unlinked) or all of them, the list's destructor, and the
// slot rule's table of rule types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 LIST = 0x08A10000, MEMORY = 0x08B00000, VTABLE = 0x08A20000, DESTROY = 0x08A21000;
constexpr u32 CHARS = 0x08A40000;  // character k at CHARS + 0x1000 k
constexpr u32 STATE = 0x08A60000, AREAS = 0x08A64000, PROGRESS = 0x08A68000, LOBBY = 0x08A6C000;
constexpr u32 CONTROLLER = 0x08A70000, MODE9 = 0x08A74000, RULES = 0x08A78000;
// Object list 7's entries in the first and last pointer arrays: 4 bytes a list, so 7 * 4 = 28.
// fill() puts that 7 into each character.
constexpr u32 LIST7_FIRST = MEMORY + MODEL_MEMORY_LIST_FIRST + 28, LIST7_LAST = MEMORY + MODEL_MEMORY_LIST_LAST + 28;

// Prints an address or id as signed decimal, the form the expected log lines are built with.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
u32 ch(u32 k) { return CHARS + 0x1000 * k; }

// Runs the list bodies against fakes that log one line a call, so a test can compare both the
// calls made and their order. The fakes free nothing, which is why a character's memory can still
// be read after its destruction.
class LobbyCharListTest : public CallLinesTest {
 protected:
  // Flag numbers the progress_flag_test fake answers 1 for; it answers 0 for the others.
  std::vector<u32> flags_set;
  // What the lobby_event_idle fake returns in v0.
  u32 idle = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, LIST);
    // Virtual slot 2 lies at byte 8 of the table. fill() points each character's first word at
    // VTABLE, so the indirect destroy call lands on the DESTROY fake.
    psp_store_u32(VTABLE + 8, DESTROY);
    logged_line(eb::model_pool_part0_blocks_free::address, "blocks", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY);
    });
    logged_line(DESTROY, "destroy", [](const guest_call& c) { return c.name + " " + n(c.arg(0)); }, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // The heap is expected inside the memory object, at MEMORY + 0x80000, and not as a pointer
    // loaded from it.
    logged_line(eb::heap_free::address, "free", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); }, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + 0x80000);
    });
    // No line builder is passed here: the action adds the character to the line itself through
    // note().
    logged_line(lt::lobby_char_list_remove::address, "remove", {}, [this] {
      // As the list's own removal does: the later slots move down.
      const u32 list = reg(R_A0), c = reg(R_A1);
      note(" " + n(c));
      u32 k = 0;
      // Closes the gap in place: k counts the entries kept and never passes i, so no slot is
      // overwritten before it is read. Offset 92 is the count and offset 12 the first of the 20
      // slots.
      for (u32 i = 0; i < psp_load_u32(list + 92); ++i) {
        if (psp_load_u32(list + 12 + 4 * i) != c) psp_store_u32(list + 12 + 4 * k++, psp_load_u32(list + 12 + 4 * i));
      }
      // Slots behind the survivors are zeroed, so a stale pointer cannot be taken for a character.
      for (u32 i = k; i < 20; ++i) psp_store_u32(list + 12 + 4 * i, 0);
      psp_store_u32(list + 92, k);
    });
    logged_line(eb::operator_delete::address, "delete", [](const guest_call& c) { return c.name + " " + n(c.arg(0)); });
    // The slot rule's world.
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(MODE9_SCREEN_PTR, MODE9);
    logged_line(eb::area_id_list_find::address, "key", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), AREAS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x10003;  // position 3; the high half is dropped
    });
    // Entry 3 of the placement table pointers (3 * 4 = 12), the position the area lookup fake
    // returns once its high half is dropped.
    psp_store_u32(0x09B0AD68 + 12, RULES);
    logged_line(eb::progress_flag_test::address, "flag", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = std::find(flags_set.begin(), flags_set.end(), reg(R_A1)) != flags_set.end() ? 1 : 0;
    });
    logged_line(lt::lobby_event_idle::address, "idle", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      reg(R_V0) = idle;
    });
  }
  // A list of `count` characters in slots 0..count-1, each linked in object list 7 (newest first:
  // the last created at the head).
  void fill(u32 count) {
    // Sets the count, all 20 slots and the object links together, so a second call within a test
    // starts from a consistent state. The chain runs from ch(0) as first to ch(count - 1) as last,
    // next leading to the higher k.
    psp_store_u32(LIST + 92, count);
    for (u32 k = 0; k < 20; ++k) psp_store_u32(LIST + 12 + 4 * k, k < count ? ch(k) : 0);
    for (u32 k = 0; k < count; ++k) {
      psp_store_u32(ch(k), VTABLE);
      psp_store_u32(ch(k) + MODEL_OBJECT_WORLD_LIST, 7);
      psp_store_u32(ch(k) + MODEL_OBJECT_WORLD_NEXT, k + 1 < count ? ch(k + 1) : 0);
      psp_store_u32(ch(k) + MODEL_OBJECT_WORLD_PREV, k > 0 ? ch(k - 1) : 0);
    }
    psp_store_u32(LIST7_FIRST, count > 0 ? ch(0) : 0);
    psp_store_u32(LIST7_LAST, count > 0 ? ch(count - 1) : 0);
    // The extra 10 stand for objects outside this list, so the total shows exactly how many
    // characters were unlinked: three characters give 13, and destroying one leaves 12.
    psp_store_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT, count + 10);
  }
  // Empties the log first, so lines() afterwards holds only what this call did.
  u32 run(u32 address, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    clear_log();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(LobbyCharListTest, CharAtReadsSlotsZeroToNineteen) {
  fill(3);
  psp_store_u32(LIST + 12 + 4 * 19, 0x1234);  // past the count: still read
  // The bound is the capacity of 20 and the compare is unsigned, so 0xFFFFFFFF is refused like 20
  // instead of passing as -1.
  const struct {
    u32 slot, expected;
  } CASES[] = {{0, ch(0)}, {2, ch(2)}, {3, 0}, {19, 0x1234}, {20, 0}, {1000, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(run(lt::lobby_char_at::address, LIST, c.slot), c.expected);
  }
}

TEST_F(LobbyCharListTest, FindIdReturnsTheFirstMatchWithinTheCount) {
  fill(4);
  const u8 ids[4] = {5, 9, 9, 7};
  for (u32 k = 0; k < 4; ++k) psp_store_u8(ch(k) + LOBBY_CHARACTER_LABEL_KIND, ids[k]);
  EXPECT_EQ(run(lt::lobby_char_find_id::address, LIST, 0x309), ch(1));  // the low byte, the lower slot
  EXPECT_EQ(run(lt::lobby_char_find_id::address, LIST, 7), ch(3));
  EXPECT_EQ(run(lt::lobby_char_find_id::address, LIST, 8), 0u);
  // The id 7 character still sits in slot 3, but a count of 3 ends the search at slot 2.
  psp_store_u32(LIST + 92, 3);
  EXPECT_EQ(run(lt::lobby_char_find_id::address, LIST, 7), 0u);
  // The loop compares signed, so 0xFFFFFFFF is -1 and ends it at once, as 0 does.
  for (const u32 count : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(LIST + 92, count);
    psp_store_u32(LIST + 12, 0x0DEAD000);  // an empty list reads no slot
    EXPECT_EQ(run(lt::lobby_char_find_id::address, LIST, 5), 0u);
  }
}

// Character 3 is prepared like the others but lies beyond the count of 3, so it must keep its
// values. The marks are ORed in: 0x10 becomes 0x14 and 0x20 becomes 0x21.
TEST_F(LobbyCharListTest, MarksReachEveryCharacterOfTheCount) {
  fill(3);
  psp_store_u32(ch(3), 0);
  for (u32 k = 0; k < 4; ++k) {
    psp_store_u32(ch(k) + LOBBY_CHARACTER_FLAGS, 0x10);
    psp_store_u8(ch(k) + LOBBY_CHARACTER_SOUND_FLAGS, 0x20);
  }
  run(lt::lobby_chars_set_flag4::address, LIST);
  run(lt::lobby_chars_set_flag1157::address, LIST);
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(psp_load_u32(ch(k) + LOBBY_CHARACTER_FLAGS), k < 3 ? 0x14u : 0x10u);
    EXPECT_EQ(psp_load_u8(ch(k) + LOBBY_CHARACTER_SOUND_FLAGS), k < 3 ? 0x21u : 0x20u);
  }
}

// The list removal comes before the virtual destroy and the free, so the list no longer holds the
// character when it goes away. The object unlink is not a logged call; it shows only in the links
// and the object count.
TEST_F(LobbyCharListTest, DestroyAtRemovesOneAndClosesTheList) {
  fill(3);
  run(lt::lobby_char_destroy_at::address, LIST, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"blocks " + n(ch(0)), "remove " + n(ch(0)), "destroy " + n(ch(0)),
                                           "free " + n(ch(0))}));
  EXPECT_EQ(psp_load_u32(LIST + 92), 2u);
  EXPECT_EQ(psp_load_u32(LIST + 12), ch(1));
  EXPECT_EQ(psp_load_u32(LIST + 16), ch(2));
  // ch(0) was the tail of list 7: ch(1) is now, with no next.
  EXPECT_EQ(psp_load_u32(LIST7_FIRST), ch(1));
  // The removed character had a next but no previous, so its neighbour becomes first and must lose
  // its back link.
  EXPECT_EQ(psp_load_u32(ch(1) + MODEL_OBJECT_WORLD_PREV), 0u);
  EXPECT_EQ(psp_load_u32(LIST7_LAST), ch(2));
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 12u);
}

TEST_F(LobbyCharListTest, UnlinkingFromEachPlaceOfTheObjectList) {
  // Here tail is the k of the character expected in the list's first pointer and head the one in
  // its last pointer; 0xFF means that pointer must be 0.
  const struct {
    const char* name;
    u32 count, slot;
    u32 tail, head;
  } CASES[] = {
      {"the head", 3, 2, 0, 1},    // the newest: its older neighbour becomes the head
      {"the middle", 3, 1, 0, 2},
      {"the only one", 1, 0, 0xFF, 0xFF},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    fill(c.count);
    run(lt::lobby_char_destroy_at::address, LIST, c.slot);
    EXPECT_EQ(psp_load_u32(LIST7_FIRST), c.tail == 0xFF ? 0 : ch(c.tail));
    EXPECT_EQ(psp_load_u32(LIST7_LAST), c.head == 0xFF ? 0 : ch(c.head));
    // fill() stored count + 10 and one unlink takes 1 off, hence count + 9.
    EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), c.count + 9);
    if (c.count == 3 && c.slot == 1) {
      EXPECT_EQ(psp_load_u32(ch(0) + MODEL_OBJECT_WORLD_NEXT), ch(2));
      EXPECT_EQ(psp_load_u32(ch(2) + MODEL_OBJECT_WORLD_PREV), ch(0));
    }
    if (c.count == 3 && c.slot == 2) { EXPECT_EQ(psp_load_u32(ch(1) + MODEL_OBJECT_WORLD_NEXT), 0u); }
  }
  // A character in no list (no neighbours, not the tail) keeps the count.
  fill(2);
  // With both links 0 the unlink must tell a sole member from an unlisted object by looking at the
  // first pointer. That is ch(0) here, not ch(1), so it returns before touching the ends or the
  // count.
  psp_store_u32(ch(1) + MODEL_OBJECT_WORLD_NEXT, 0);
  psp_store_u32(ch(1) + MODEL_OBJECT_WORLD_PREV, 0);
  run(lt::lobby_char_destroy_at::address, LIST, 1);
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 12u);
  EXPECT_EQ(psp_load_u32(LIST7_FIRST), ch(0));
}

// Two separate guards: slot 2 is empty while the count is 2, then slot 0 still holds a character
// while the count is 0. Either one must stop the call before anything is released.
TEST_F(LobbyCharListTest, DestroyAtWithAnEmptyListOrSlotDoesNothing) {
  fill(2);
  run(lt::lobby_char_destroy_at::address, LIST, 2);
  EXPECT_TRUE(lines().empty());
  psp_store_u32(LIST + 92, 0);
  run(lt::lobby_char_destroy_at::address, LIST, 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 12u);
}

TEST_F(LobbyCharListTest, DestroyAllClearsTheSlotsInPlace) {
  fill(2);
  for (u32 k = 0; k < 2; ++k) psp_store_u8(ch(k) + LOBBY_CHARACTER_NEW_TALK_MARK, 1);
  run(lt::lobby_chars_destroy_all::address, LIST);
  // No remove line appears, because the loop walks by index up to the stored count. Closing the
  // list up during the walk would move the next character into a slot already passed.
  EXPECT_EQ(lines(), (std::vector<std::string>{"blocks " + n(ch(0)), "destroy " + n(ch(0)), "free " + n(ch(0)),
                                           "blocks " + n(ch(1)), "destroy " + n(ch(1)), "free " + n(ch(1))}));
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(psp_load_u32(LIST + 12 + 4 * k), 0u);
    EXPECT_EQ(psp_load_u8(ch(k) + LOBBY_CHARACTER_NEW_TALK_MARK), 0u);
  }
  EXPECT_EQ(psp_load_u32(LIST + 92), 0u);
  EXPECT_EQ(psp_load_u32(LIST7_FIRST), 0u);
  EXPECT_EQ(psp_load_u32(LIST7_LAST), 0u);
  // The 12 from fill(2) drops once for each character. The second is by then the sole member, so
  // its unlink clears both list ends.
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 10u);
  psp_store_u32(LIST + 92, 0xFFFFFFFF);  // a negative count only zeroes the count
  run(lt::lobby_chars_destroy_all::address, LIST);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u32(LIST + 92), 0u);
}

// Only the low 16 bits of the flag count, read as signed: 0x18000 gives 0x8000, which is negative
// and deletes nothing, while 0x10002 gives 2 and deletes. The list comes back in v0 either way.
TEST_F(LobbyCharListTest, ListDestructorClearsTheGlobalAndDeletesOnAPositiveFlag) {
  const struct {
    u32 list, flag;
    bool deleted;
  } CASES[] = {{LIST, 1, true}, {LIST, 0, false}, {LIST, 0x18000, false}, {LIST, 0x10002, true}, {0, 1, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flag);
    // A marker value that shows whether the global was written: a null list must leave it at
    // 0x777.
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, 0x777);
    EXPECT_EQ(run(lt::lobby_char_list_destroy::address, c.list, c.flag), c.list);
    EXPECT_EQ(psp_load_u32(LOBBY_CHARACTER_LIST_PTR), c.list == 0 ? 0x777u : 0u);
    EXPECT_EQ(lines(), c.deleted ? std::vector<std::string>{"delete " + n(LIST)} : std::vector<std::string>{});
  }
}

// Each row sets up one rule type and checks both the answer and which questions were asked to
// reach it.
TEST_F(LobbyCharListTest, SlotRuleTypes) {
  struct Case {
    const char* name;
    u8 type;
    u32 index, kind;
    // The state byte is what the index rules 21 to 27 compare; the mode byte is read by rule 29
    // alone.
    u8 state, mode;
    std::vector<u32> flags;
    u32 expected;
    // Log lines expected after the area lookup, in order. An empty list means the rule must decide
    // without a flag or event call.
    std::vector<std::string> asked;
  };
  const Case CASES[] = {
      {"5 flag 7", 5, 4, 10, 0, 0, {7, 93}, 1, {"flag 7"}},
      {"5 flag 93", 5, 4, 10, 0, 0, {93}, 1, {"flag 7", "flag 93"}},
      {"5 neither", 5, 4, 10, 0, 0, {}, 0, {"flag 7", "flag 93"}},
      {"7 kind 139", 7, 4, 139, 0, 0, {48}, 1, {"flag 48"}},
      {"7 kind 139 no flag", 7, 4, 139, 0, 0, {}, 0, {"flag 48"}},
      {"7 kind 13", 7, 4, 13, 0, 0, {48}, 0, {}},
      {"8 kind 139", 8, 4, 139, 0, 0, {}, 1, {}},
      {"8 kind 5", 8, 4, 5, 0, 0, {}, 0, {}},
      {"21", 21, 4, 5, 0, 1, {}, 1, {}},
      {"25 state 1", 25, 4, 5, 1, 0, {}, 0, {}},
      {"22 6/1", 22, 6, 5, 1, 0, {}, 1, {}},
      {"22 1/0", 22, 1, 5, 0, 0, {}, 1, {}},
      {"22 6/0", 22, 6, 5, 0, 0, {}, 0, {}},
      {"23 7/2", 23, 7, 5, 2, 0, {}, 1, {}},
      {"23 2/0", 23, 2, 5, 0, 0, {}, 1, {}},
      {"23 2/2", 23, 2, 5, 2, 0, {}, 0, {}},
      {"24 8/3", 24, 8, 5, 3, 0, {}, 1, {}},
      {"24 3/0", 24, 3, 5, 0, 0, {}, 1, {}},
      {"24 3/3", 24, 3, 5, 3, 0, {}, 0, {}},
      {"26 1/5", 26, 1, 5, 5, 0, {}, 1, {}},
      {"26 0/0", 26, 0, 5, 0, 0, {}, 1, {}},
      {"26 0/5", 26, 0, 5, 5, 0, {}, 0, {}},
      {"27 9/4", 27, 9, 5, 4, 0, {}, 1, {}},
      {"27 9/0", 27, 9, 5, 0, 0, {}, 0, {}},
      {"27 5 flag 63 clear", 27, 5, 5, 0, 0, {}, 1, {"flag 63"}},
      {"27 5 flag 63 set", 27, 5, 5, 0, 0, {63}, 0, {"flag 63"}},
      {"27 5 state 1", 27, 5, 5, 1, 0, {}, 0, {}},
      {"28", 28, 4, 5, 0, 0, {}, 0, {}},
      {"32", 32, 4, 5, 0, 0, {}, 0, {}},
      {"29 kind 66 flag, mode 2", 29, 4, 66, 0, 2, {29}, 1, {"flag 29"}},
      {"29 kind 66 flag, mode 1", 29, 4, 66, 0, 1, {29}, 0, {"flag 29"}},
      {"29 kind 66 no flag", 29, 4, 66, 0, 2, {}, 0, {"flag 29"}},
      {"29 kind 139 flag, mode 2", 29, 4, 139, 0, 2, {29}, 1, {"flag 29"}},
      {"29 kind 139 flag, mode 0", 29, 4, 139, 0, 0, {29}, 0, {"flag 29"}},
      {"29 kind 139 no flag, mode 0", 29, 4, 139, 0, 0, {}, 1, {"flag 29"}},
      {"29 kind 139 no flag, mode 1", 29, 4, 139, 0, 1, {}, 0, {"flag 29"}},
      {"29 kind 7", 29, 4, 7, 0, 0, {29}, 0, {}},
      {"other", 30, 4, 5, 3, 1, {}, 1, {}},
      {"type 0", 0, 4, 5, 3, 1, {}, 1, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // A placement entry is 24 bytes with the rule type in its first byte, so index 9 is written at
    // RULES + 216.
    psp_store_u8(RULES + 24 * c.index, c.type);
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, c.state);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_PROGRESS_STAGE, c.mode);
    // 0xF8 includes bit 0x08, which lets rule 27 at index 5 get as far as asking flag 63.
    psp_store_u8(STATE + GAME_STATE_AREA_VARIANT_FLAGS, 0xF8);
    flags_set = c.flags;
    // The bits above the kind's low 16 must be dropped; the key line shows the kind already
    // masked, 139 and not 0x3008B.
    EXPECT_EQ(run(lt::lobby_char_slot_active::address, LIST, c.index, 0x30000 | c.kind), c.expected);
    std::vector<std::string> expected = {"key " + n(c.kind)};
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    // Comparing the whole log also catches needless questions: rule 5 must not ask flag 93 once
    // flag 7 is set.
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(LobbyCharListTest, SlotRuleSideConditions) {
  // Rule 7 with kind 139 marks the record even when the flag is clear.
  psp_store_u8(RULES + 24, 7);
  // 0x12 is a marker. With flags_set empty the answer is 0, yet the byte must turn 0xFF because
  // the store comes before the flag test.
  psp_store_u8(MODE9, 0x12);
  EXPECT_EQ(run(lt::lobby_char_slot_active::address, LIST, 1, 139), 0u);
  EXPECT_EQ(psp_load_u8(MODE9), 0xFFu);
  psp_store_u8(MODE9, 0x12);
  // Any kind but 139 leaves rule 7 before the store, so the marker survives.
  run(lt::lobby_char_slot_active::address, LIST, 1, 13);
  EXPECT_EQ(psp_load_u8(MODE9), 0x12u);
  // Rule 8 with kind 66: the event test and the controller's phase byte.
  psp_store_u8(RULES + 24, 8);
  // Only the low byte of the event result counts, so 0x101 passes as 1. Both conditions are
  // needed: a phase of 2 gives 0 even when the event test passes.
  const struct {
    u32 idle;
    u8 phase;
    u32 expected;
  } CASES[] = {{1, 1, 1}, {0x101, 1, 1}, {0, 1, 0}, {1, 2, 0}};
  for (const auto& c : CASES) {
    idle = c.idle;
    psp_store_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_PHASE, c.phase);
    EXPECT_EQ(run(lt::lobby_char_slot_active::address, LIST, 1, 66), c.expected);
    EXPECT_EQ(lines(), (std::vector<std::string>{"key 66", "idle"}));
  }
  // Rule 27 index 5 needs bit 0x08 of the variant flags.
  psp_store_u8(RULES + 24 * 5, 27);
  psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 0);
  // 0xF7 has every bit but 0x08. Index and state fit the rule, so the missing bit alone gives 0,
  // and flag 63 is not asked.
  psp_store_u8(STATE + GAME_STATE_AREA_VARIANT_FLAGS, 0xF7);
  EXPECT_EQ(run(lt::lobby_char_slot_active::address, LIST, 5, 5), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"key 5"}));
  // No rules for the area key: 0.
  psp_store_u32(0x09B0AD68 + 12, 0);
  EXPECT_EQ(run(lt::lobby_char_slot_active::address, LIST, 1, 139), 0u);
}

}  // namespace
