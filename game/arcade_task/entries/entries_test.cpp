// The arcade entry lookups (built-in, content-slot and default entries) and the entry-id lists.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_content_slot.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Guest addresses, spaced so that the registry, the block, the task and the save data do not
// overlap. Tests store here directly, and the routines read the same memory back.
constexpr u32 REGISTRY = 0x08C00000, BLOCK = 0x08C10000;
constexpr u32 TASK = 0x08E20000, WORK = 0x08E40000, STATE = 0x08E60000;
constexpr u32 SAVE_OP = 0x08E80000, SAVE_BUFFER = 0x08F00000;
constexpr u32 SLOT_AREA = 0x08E90000, SLOT_ENTRY = 0x08E90100;

// Shared world for the lookups: a faked registry that returns one block, a default list and a task
// holding two slot entries. Tests then change single words of it, so a lookup's result depends on
// the values set here plus those edits.
class ArcadeEntriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The fake stands in for the registry search and also checks its arguments, so each built-in
    // lookup proves that it asks the registry for block 16.
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 16u);
      reg(R_V0) = BLOCK;
    });
    // Block 16 lists entries 20001 at +0x100, 20002 at +0x200 and 20001 again at +0x300.
    const u32 offsets[] = {0x100, 0x200, 0x300, 0};
    // The closing 0 ends the scan. Without it an unlisted id such as 59999 would run on into
    // whatever follows the offsets.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(BLOCK + 4 * i, offsets[i]);
    psp_store_u16(BLOCK + 0x100 + ARCADE_ENTRY_ID, 20001);
    psp_store_u16(BLOCK + 0x200 + ARCADE_ENTRY_ID, 20002);
    psp_store_u16(BLOCK + 0x300 + ARCADE_ENTRY_ID, 20001);
    // The default list's first entry at +0x40.
    psp_store_u32(QUEST_DATA_AREA, 0x40);
    // Two slot entries: 60000 and 60007.
    psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, 2);
    // The three slot tables run in parallel by index: ids are halfwords, 2 bytes apart, while
    // entries and bases are words, 4 bytes apart.
    psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_IDS, 60000);
    psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_IDS + 2, 60007);
    psp_store_u32(TASK + ARCADE_TASK_SLOT_ENTRIES, 0x09000100);
    psp_store_u32(TASK + ARCADE_TASK_SLOT_ENTRIES + 4, 0x09000200);
    psp_store_u32(TASK + ARCADE_TASK_SLOT_ENTRY_BASES, 0x09000000);
    // The second base lies away from its entry at 0x09000200, so a result counted from the entry
    // instead of the base comes out different.
    psp_store_u32(TASK + ARCADE_TASK_SLOT_ENTRY_BASES + 4, 0x09001000);
  }
  // All three arguments are set again on every call because the routines reuse those registers. A
  // built-in lookup, for instance, overwrites a0 with the registry pointer. Only the string lookup
  // reads a2.
  u32 run(u32 routine, u32 a1, u32 a2 = 0) {
    reg(R_A0) = TASK;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return reg(R_V0);
  }
};

TEST_F(ArcadeEntriesTest, FindTakesBuiltInIdsFromBlockSixteenAndSlotIdsFromTheTask) {
  // Ids are cut to 16 bits before the range check: 0x14E21 becomes 0x4E21, which is 20001, and
  // 0x1EA60 becomes 0xEA60, which is 60000. The id 59999 is the last one sent to the block, 60000
  // the first sent to the task.
  struct Case { u32 id, entry, base; } const CASES[] = {
      {20001, BLOCK + 0x100, BLOCK},       // the first of two wins
      {20002, BLOCK + 0x200, BLOCK},
      {0x14E21, BLOCK + 0x100, BLOCK},     // 20001 in the low 16 bits
      {59999, 0, BLOCK},                   // not listed: no entry, the block still its base
      {60000, 0x09000100, 0x09000000},
      {0x1EA60, 0x09000100, 0x09000000},   // 60000
      {60007, 0x09000200, 0x09001000},     // the last element
      {60001, QUEST_DATA_AREA + 0x40, QUEST_DATA_AREA},  // not held: the default
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(run(at::arcade_entry_find::address, c.id), c.entry);
    EXPECT_EQ(run(at::arcade_entry_base_find::address, c.id), c.base);
  }
}

TEST_F(ArcadeEntriesTest, EmptyListsFallBack) {
  psp_store_u32(BLOCK, 0);  // block 16 lists nothing
  EXPECT_EQ(run(at::arcade_entry_find::address, 20001), 0u);
  // The count is sign-extended, so 0xFFFF is -1 and the scan is skipped. Read as unsigned it would
  // be 65535, and 60000 would still match element 0, whose id stays in memory.
  for (u32 count : {0u, 0xFFFFu}) {  // no slot entries, or a negative count
    SCOPED_TRACE(count);
    psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, count);
    EXPECT_EQ(run(at::arcade_entry_find::address, 60000), QUEST_DATA_AREA + 0x40);
    EXPECT_EQ(run(at::arcade_entry_base_find::address, 60000), QUEST_DATA_AREA);
  }
  // Only the lookup of 20001 reached the registry; the slot ids are answered from the task or the
  // default list.
  EXPECT_EQ(calls(eb::res_registry_find::address), 1u);
  // The id 60007 is still stored in element 1, but the scan must stop after element 0, so it gets
  // the default.
  psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, 1);  // one element: only 60000 is held
  EXPECT_EQ(run(at::arcade_entry_find::address, 60000), 0x09000100u);
  EXPECT_EQ(run(at::arcade_entry_base_find::address, 60000), 0x09000000u);
  EXPECT_EQ(run(at::arcade_entry_find::address, 60007), QUEST_DATA_AREA + 0x40);
  EXPECT_EQ(run(at::arcade_entry_base_find::address, 60007), QUEST_DATA_AREA);
}

TEST_F(ArcadeEntriesTest, DataAndStringsCountFromTheBase) {
  psp_store_u32(BLOCK + 0x200 + ARCADE_ENTRY_DATA, 0x5000);
  // Every offset on the string path counts from the block, not from the table holding it. For
  // language 1 and string 2: the entry gives 0x600, the word at 0x604 gives 0x700, and the word at
  // 0x708 gives 0x7777.
  psp_store_u32(BLOCK + 0x200 + ARCADE_ENTRY_LANGUAGES, 0x600);
  psp_store_u32(BLOCK + 0x600 + 4, 0x700);   // language 1's list
  psp_store_u32(BLOCK + 0x700 + 8, 0x7777);  // its string 2
  psp_store_u32(BLOCK + 0x600, 0x800);       // language 0's list
  psp_store_u32(BLOCK + 0x800 + 8, 0x8888);
  EXPECT_EQ(run(at::arcade_entry_data::address, 20002), BLOCK + 0x5000);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 1);
  EXPECT_EQ(run(at::arcade_entry_string::address, 20002, 2), BLOCK + 0x7777);
  // The language is read anew on each call, so changing this word alone switches the result.
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 0);
  EXPECT_EQ(run(at::arcade_entry_string::address, 20002, 2), BLOCK + 0x8888);
  // A slot entry counts from its slot area.
  psp_store_u32(0x09000200 + ARCADE_ENTRY_DATA, 0x30);
  EXPECT_EQ(run(at::arcade_entry_data::address, 60007), 0x09001000u + 0x30);
}

TEST_F(ArcadeEntriesTest, AnUnlistedBuiltInIdHasNoDataOrString) {
  // The base lookup still returns the block for 20005, but the entry is 0, and that has to yield 0
  // rather than the block plus a stray word.
  EXPECT_EQ(run(at::arcade_entry_data::address, 20005), 0u);
  EXPECT_EQ(run(at::arcade_entry_string::address, 20005, 1), 0u);
}

TEST_F(ArcadeEntriesTest, SlotEntryNeedsAnOffsetAndTheValidBit) {
  psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE_OP);
  psp_store_u32(SAVE_OP + SAVE_OP_STATE_DATA_BUFFER, SAVE_BUFFER);
  const u32 slot5 = SAVE_BUFFER + ARCADE_CONTENT_SLOT_FIRST + 5 * ARCADE_CONTENT_SLOT_SIZE;
  const u32 slot2 = SAVE_BUFFER + ARCADE_CONTENT_SLOT_FIRST + 2 * ARCADE_CONTENT_SLOT_SIZE;
  // The slot's first word is the entry's offset from the slot's own start, so this entry sits at
  // slot5 + 0x20.
  psp_store_u32(slot5, 0x20);
  psp_store_u32(slot5 + 0x20, 0x01000000);
  psp_store_u32(slot2, 0x24);
  psp_store_u32(slot2 + 0x24, 0xFEFFFFFF);  // every bit but the valid one
  // The slot number is cut to 8 bits, so 0x105 means slot 5. Slot 2 has an entry without the valid
  // bit, and slot 0 is left unwritten as the empty one.
  struct Case { u32 slot, expected; } const CASES[] = {
      {5, slot5 + 0x20}, {0x105, slot5 + 0x20}, {2, 0}, {0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(run(at::arcade_slot_entry_get::address, c.slot), c.expected);
  }
}

// The lists, from an unlock word and the case table of the last list.
class ArcadeEntryListsTest : public ArcadeEntriesTest {
 protected:
  void SetUp() override {
    ArcadeEntriesTest::SetUp();
    // Answers each flag test from the matching bit of unlocks and records the bit asked for, so
    // tests can check the order of the queries as well as the lists.
    fake_fn(eb::grid_flag_word_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = (unlocks >> (reg(R_A1) & 31)) & 1;
      tested.push_back(reg(R_A1));
    });
    // n = 0, 3: always; 1, 4: bit n + 14; 2, 5: bit n + 13.
    const u32 cases[] = {0x09a6c6d0, 0x09a6c6d8, 0x09a6c6f8, 0x09a6c6d0, 0x09a6c6d8, 0x09a6c6f8};
    // The builder jumps to the address it loads from this table for each n from 0 to 5, so every
    // word must be one of its inner labels.
    for (u32 n = 0; n < 6; ++n) psp_store_u32(ARCADE_LIST5_CASES + 4 * n, cases[n]);
  }
  // Reads only as many ids as the list's count says; ids left behind by an earlier, longer build
  // are not seen.
  std::vector<u32> list(u32 k) {
    const u32 ids[] = {ARCADE_TASK_LIST0_IDS, ARCADE_TASK_LIST1_IDS, ARCADE_TASK_LIST2_IDS,
                       ARCADE_TASK_LIST3_IDS, ARCADE_TASK_LIST4_IDS, ARCADE_TASK_LIST5_IDS};
    std::vector<u32> out;
    const u32 count = psp_load_u16(TASK + ARCADE_TASK_LIST_COUNTS + 2 * k);
    for (u32 i = 0; i < count; ++i) out.push_back(psp_load_u16(TASK + ids[k] + 2 * i));
    return out;
  }
  static std::vector<u32> run_of(u32 first, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(first + i);
    return out;
  }
  void build() {
    reg(R_A0) = TASK;
    call(at::arcade_entry_lists_build::address);
  }
  u32 unlocks = 0;
  // Grows across builds and is not cleared, so the exact comparison holds only after a single
  // build.
  std::vector<u32> tested;
};

TEST_F(ArcadeEntryListsTest, NothingUnlockedLeavesTheFixedListsAndTheAlwaysCases) {
  build();
  EXPECT_EQ(list(0), run_of(20001, 7));
  EXPECT_EQ(list(1), run_of(20008, 11));
  EXPECT_TRUE(list(2).empty());
  EXPECT_TRUE(list(3).empty());
  EXPECT_TRUE(list(4).empty());
  EXPECT_EQ(list(5), (std::vector<u32>{22001, 22004}));
  // Lists 0 and 1 ask for no flag. The bits 15 to 18 skipped between lists 3 and 4 belong to list
  // 5, where n = 1 and 2 both ask for 15, and n = 4 and 5 both ask for 18.
  const std::vector<u32> bits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9,           // list 2
                                 10, 11, 12, 13, 14,                     // list 3
                                 19, 20, 21, 22, 23, 24, 25, 26,         // list 4
                                 15, 15, 18, 18};                        // the list-5 cases
  EXPECT_EQ(tested, bits);
}

TEST_F(ArcadeEntryListsTest, EveryBitFillsEveryList) {
  unlocks = 0xFFFFFFFF;
  build();
  EXPECT_EQ(list(2), run_of(21001, 10));
  EXPECT_EQ(list(3), run_of(21011, 5));
  EXPECT_EQ(list(4), run_of(21016, 8));
  EXPECT_EQ(list(5), run_of(22001, 6));
}

TEST_F(ArcadeEntryListsTest, ListsFollowTheirOwnBitsAndRebuildFromScratch) {
  // Bit 3 gives 21001 + 3, bit 12 is n = 2 of list 3 and gives 21013, and bit 26 is n = 7 of list
  // 4 and gives 21023. Bit 27 is one past list 4's last bit and must add nothing.
  unlocks = (1u << 3) | (1u << 12) | (1u << 26) | 0x0078000u | (1u << 27);  // bits 15..18 too
  build();
  // Each count is reset to 0 before its list is filled; otherwise this second build would leave
  // list 0 with 14 ids.
  build();
  EXPECT_EQ(list(0), run_of(20001, 7));
  EXPECT_EQ(list(1), run_of(20008, 11));
  EXPECT_EQ(list(2), (std::vector<u32>{21004}));
  EXPECT_EQ(list(3), (std::vector<u32>{21013}));
  EXPECT_EQ(list(4), (std::vector<u32>{21023}));
  // n = 1: bit 15; n = 2: bit 15; n = 4: bit 18; n = 5: bit 18; n = 0, 3 always.
  EXPECT_EQ(list(5), run_of(22001, 6));
  unlocks = 1u << 17;  // only n = 4 through bit 17 + ... none: 4 + 14 = 18, 5 + 13 = 18
  // List 5 shrinks from six ids to two here, which also shows that the count is reset.
  build();
  EXPECT_EQ(list(5), (std::vector<u32>{22001, 22004}));
  unlocks = 1u << 18;
  build();
  EXPECT_EQ(list(5), (std::vector<u32>{22001, 22004, 22005, 22006}));
}

}  // namespace
