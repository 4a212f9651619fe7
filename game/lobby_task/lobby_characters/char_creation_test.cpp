/*
 * Calls lobby_chars_create with its allocation, construction and lobby-mode calls faked, then
 * checks the call log and guest memory for the characters it made. A character is allocated,
 * cleared, constructed, linked into object list 7 and added to the lobby list; its fields are
 * written after that, and two setup calls from its class table follow. In area 13 the lobby-mode
 * characters come first, then the members, then the wanted entries of the area's table; in another
 * area the table entries are the sole source. Tests steer the fakes through the fixture's counters
 * and sets, which must be filled before run().
 */
#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_placement.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 LIST = 0x08C00000;
constexpr u32 MEMORY = 0x08C10000;
constexpr u32 SERVICE = 0x08D00000;
constexpr u32 AREAS = 0x08D10000;
constexpr u32 STATE = 0x08D20000;
constexpr u32 TABLE = 0x08D30000;
constexpr u32 CLASS = 0x08D40000;
constexpr u32 SETUP_A = 0x08D40100, SETUP_B = 0x08D40200;
constexpr u32 BLOCKS = 0x08E00000;  // block i at BLOCKS + 0x1000 * i
// The ends of the object lists are arrays of 4-byte words, so list 7 is 7 * 4 = 28 bytes into each
// array.
constexpr u32 LIST7_OLDEST = MEMORY + MODEL_MEMORY_LIST_FIRST + 28;
constexpr u32 LIST7_NEWEST = MEMORY + MODEL_MEMORY_LIST_LAST + 28;

class CharCreation : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SERVICE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The constructor fake stores CLASS in the object's first word, so calls through words +16 and
    // +20 of that table land on the two logged setup functions.
    psp_store_u32(CLASS + 16, SETUP_A);
    psp_store_u32(CLASS + 20, SETUP_B);
    // A refused allocation still uses up its number. With no_room = {1}, the third request
    // therefore gets block 2, and block numbers in the log match request numbers.
    fake_fn(ge::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + MODEL_MEMORY_HEAP);
      EXPECT_EQ(reg(R_A1), 1296u);
      EXPECT_EQ(reg(R_A2), 16u);
      const u32 n = allocs++;
      reg(R_V0) = no_room.count(n) ? 0 : BLOCKS + 0x1000 * n;
      if (reg(R_V0) != 0) {
        // Fills the block with a nonzero pattern, so a character that is not cleared before use
        // shows up in the field checks.
        for (u32 k = 0; k < 1296; k += 4) psp_store_u32(reg(R_V0) + k, 0xBADBAD);
      }
    });
    fake_fn(ge::memset::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1296u);
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, 0);
    });
    // Hands back the address it was given, so the object is built inside the heap block itself.
    fake_fn(ge::model_object_placement::address, [this] {
      EXPECT_EQ(reg(R_A0), 1296u);
      reg(R_V0) = reg(R_A1);
    });
    // Counts constructions apart from allocations: a refused block is not constructed, so after
    // one refusal the second construction works on block 2, not block 1.
    fake_fn(lt::lobby_character_construct::address, [this] {
      const u32 n = constructs++;
      if (no_object.count(n)) {
        reg(R_V0) = 0;
        return;
      }
      psp_store_u32(reg(R_A0), CLASS);
      reg(R_V0) = reg(R_A0);
    });
    // The block to release is the second argument; the first is the heap inside the memory object.
    // The log shows the block's number, found from the 0x1000 spacing.
    logged_line(ge::heap_free::address, "free", [](const guest_call& c) {
      return c.name + " " + std::to_string((c.arg(1) - BLOCKS) / 0x1000);
    }, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + MODEL_MEMORY_HEAP);
    });
    logged_line(lt::lobby_char_list_add::address, "add", [](const guest_call& c) {
      return c.name + " " + name(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      // the character is in object list 7 before it is listed, and has no fields yet
      EXPECT_EQ(psp_load_u32(LIST7_NEWEST), reg(R_A1));
      // The area is zero here because the block was cleared and the fields are written after the
      // list add. Both tested areas with a log, 5 and 13, would show as nonzero if that order
      // changed.
      EXPECT_EQ(psp_load_u16(reg(R_A1) + LOBBY_CHARACTER_AREA), 0u);
    });
    fake_fn(gs::lobby_mode_char_count::address, [this] {
      EXPECT_EQ(reg(R_A0), SERVICE);
      reg(R_V0) = mode_count;
    });
    // Bit 16 is set on purpose: the record field is a halfword, so character 0 must end up with
    // 0x70 = 112 and character 1 with 113.
    fake_fn(gs::lobby_mode_char_number::address, [this] {
      EXPECT_EQ(reg(R_A0), SERVICE);
      reg(R_V0) = 0x10070 + reg(R_A1);
    });
    // The variant field is a byte, so 0x140 must be cut to 0x40 = 64 for character 0, and 0x141 to
    // 65 for character 1.
    fake_fn(gs::lobby_mode_char_entry::address, [this] {
      EXPECT_EQ(reg(R_A0), SERVICE);
      reg(R_V0) = 0x140 + reg(R_A1);
    });
    fake_fn(gs::lobby_members_wanted::address, [this] {
      EXPECT_EQ(reg(R_A0), SERVICE);
      reg(R_V0) = members_wanted;
    });
    // The result carries 3 in its high halfword, so the code finds the right table only if it
    // takes the low halfword as the index.
    fake_fn(ge::area_id_index::address, [this] {
      EXPECT_EQ(reg(R_A0), AREAS);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), area);
      reg(R_V0) = 0x30000 + area_index;
    });
    logged_line(lt::lobby_char_mark_member_match::address, "mark", [](const guest_call& c) {
      return c.name + " " + name(c.arg(0)) + " " + std::to_string(c.arg(1));
    });
    // Both answers are nonzero as words; the low byte alone tells wanted (0x301) from unwanted
    // (0x300).
    fake_fn(lt::lobby_area_char_wanted::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_A2), area);
      reg(R_V0) = wanted.count(reg(R_A1)) ? 0x301 : 0x300;
    });
    // Appends the record, variant and area as they stand at the moment of this call, which proves
    // the fields are filled before the first setup runs.
    logged_line(SETUP_A, "A", {}, [this] {  note(" " + fields(reg(R_A0))); });
    logged_line(SETUP_B, "B", [](const guest_call& c) { return c.name + " " + name(c.arg(0)); });
  }
  static std::string name(u32 c) { return "c" + std::to_string((c - BLOCKS) / 0x1000); }
  static std::string fields(u32 c) {
    return name(c) + " " + std::to_string(psp_load_u16(c + LOBBY_CHARACTER_RECORD)) + " " +
           std::to_string(psp_load_u8(c + LOBBY_CHARACTER_BEHAVIOUR_VARIANT)) + " " + std::to_string(psp_load_u16(c + LOBBY_CHARACTER_AREA));
  }
  // Area table `index`: `codes` are the entries' codes.
  void table(u32 index, const std::vector<u32>& codes) {
    // Sets both the table pointer and the entry count of one area index. Every table uses the same
    // TABLE address, so a later call overwrites the codes of an earlier one.
    psp_store_u32(PLACEMENT_TABLES + 4 * index, TABLE);
    psp_store_u8(AREA_CHAR_COUNTS + index, codes.size());
    for (u32 e = 0; e < codes.size(); ++e) psp_store_u8(TABLE + LOBBY_PLACEMENT_SIZE * e + LOBBY_PLACEMENT_TALK_ID, codes[e]);
  }
  void run() {
    clear_log();
    reg(R_A0) = LIST;
    reg(R_A1) = area;
    call(lt::lobby_chars_create::address);
  }
  using Log = std::vector<std::string>;
  // These counters run on across calls of run(); a test that runs more than once must reset the
  // ones it reads.
  u32 allocs = 0, constructs = 0;
  std::set<u32> no_room, no_object, wanted;
  u32 mode_count = 0, members_wanted = 0, area = 5, area_index = 2;
};

TEST_F(CharCreation, AnAreaGetsTheWantedCharactersOfItsTable) {
  table(2, {1, 0x20, 3, 4});
  wanted = {0, 2, 3};
  mode_count = 2;  // not area 13: no lobby-mode characters
  members_wanted = 1;
  // A saved record is present as well, so the absence of member characters comes from the area and
  // not from missing data.
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS, 1);
  run();
  // Entry 1 is skipped without leaving a hole in the blocks: c1 is built from entry 2, so its
  // record and variant are both 2.
  EXPECT_EQ(lines(), (Log{"add c0", "A c0 0 0 5", "B c0", "add c1", "A c1 2 2 5", "B c1", "add c2", "A c2 3 3 5", "B c2"}));
  EXPECT_EQ(calls(gs::lobby_mode_char_count::address), 0u);
  EXPECT_EQ(calls(gs::lobby_members_wanted::address), 0u);
  // object list 7: c0 oldest, c2 newest, linked both ways
  EXPECT_EQ(psp_load_u32(LIST7_OLDEST), BLOCKS);
  EXPECT_EQ(psp_load_u32(LIST7_NEWEST), BLOCKS + 0x2000);
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 3u);
  for (u32 i = 0; i < 3; ++i) {
    const u32 c = BLOCKS + 0x1000 * i;
    EXPECT_EQ(psp_load_u32(c + MODEL_OBJECT_WORLD_LIST), 7u);
    // Both end links must be zero, since a walk stops there.
    EXPECT_EQ(psp_load_u32(c + MODEL_OBJECT_WORLD_NEXT), i < 2 ? c + 0x1000 : 0u) << i;
    EXPECT_EQ(psp_load_u32(c + MODEL_OBJECT_WORLD_PREV), i > 0 ? c - 0x1000 : 0u) << i;
  }
}

// The memory object's walks start at a list's first object and follow the word +452: the new
// characters must come in creation order that way, and the other way through +456.
TEST_F(CharCreation, TheMemoryObjectWalksTheNewCharactersOldestFirst) {
  table(2, {1, 1, 1});
  wanted = {0, 1, 2};
  run();
  std::vector<u32> forward, backward;
  // The limit of 8 ends the walk if a broken link makes the list circular; the comparison below
  // then fails instead of the test hanging.
  for (u32 o = psp_load_u32(LIST7_OLDEST); o != 0 && forward.size() < 8; o = psp_load_u32(o + MODEL_OBJECT_WORLD_NEXT))
    forward.push_back(o);
  for (u32 o = psp_load_u32(LIST7_NEWEST); o != 0 && backward.size() < 8; o = psp_load_u32(o + MODEL_OBJECT_WORLD_PREV))
    backward.push_back(o);
  EXPECT_EQ(forward, (std::vector<u32>{BLOCKS, BLOCKS + 0x1000, BLOCKS + 0x2000}));
  EXPECT_EQ(backward, (std::vector<u32>{BLOCKS + 0x2000, BLOCKS + 0x1000, BLOCKS}));
}

TEST_F(CharCreation, TheLobbyAreaAddsModeAndMemberCharactersFirst) {
  area = 13;
  table(2, {0x20, 7, 0x20, 1, 1});
  wanted = {1};
  mode_count = 2;
  // The low byte, 1, asks for members; the 2 above it must have no effect.
  members_wanted = 0x201;
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS, 1);
  // Saved records are 112 bytes apart and their first byte is a nonzero test, so 0x80 counts as
  // present just like 1. Record 1 stays zero and is passed over.
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * 2, 0x80);
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112 * 3, 1);  // only three members count
  // an existing object in list 7: the first character links behind it
  psp_store_u32(LIST7_OLDEST, 0x08F00000);
  psp_store_u32(LIST7_NEWEST, 0x08F00000);
  psp_store_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT, 9);
  run();
  // Members keep their own index as record: c2 is member 0 and c3 is member 2. The first reserved
  // entry is 0, so their variants are 0 + 0 and 0 + 2. The mark call falls between the two setups.
  EXPECT_EQ(lines(), (Log{"add c0", "A c0 112 64 13", "B c0", "add c1", "A c1 113 65 13", "B c1",
                      "add c2", "A c2 0 0 13", "mark c2 0", "B c2", "add c3", "A c3 2 2 13", "mark c3 2", "B c3",
                      "add c4", "A c4 1 1 13", "B c4"}));
  EXPECT_EQ(psp_load_u32(0x08F00000 + MODEL_OBJECT_WORLD_NEXT), BLOCKS);
  EXPECT_EQ(psp_load_u32(BLOCKS + MODEL_OBJECT_WORLD_PREV), 0x08F00000u);
  EXPECT_EQ(psp_load_u32(LIST7_OLDEST), 0x08F00000u);
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 14u);
}

TEST_F(CharCreation, TheMemberBaseIsTheFirstReservedEntry) {
  area = 13;
  // The first 0x20 code is at entry 2, so member 1 gets variant 2 + 1 = 3 while its record stays
  // 1.
  table(4, {1, 2, 0x20, 0x20});
  area_index = 4;
  members_wanted = 1;
  psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + 112, 1);
  run();
  EXPECT_EQ(lines(), (Log{"add c0", "A c0 1 3 13", "mark c0 1", "B c0"}));
}

TEST_F(CharCreation, PassesThatDoNotRun) {
  struct Case {
    u32 area, mode_count, members_wanted, index;
    std::vector<u32> codes;
    u32 made;
  } const CASES[] = {
      {13, 0, 0, 2, {1, 2}, 2},             // only the area's characters
      {13, 0xFFFFFFFF, 0x100, 2, {1}, 1},   // a negative count makes none
      {13, 0, 1, 2, {1, 0x20, 2}, 3},       // member 0 and the two area characters
      {13, 0, 1, 2, {1, 2}, 2},             // no reserved entry: no member character
      {0x10005, 3, 1, 2, {1, 0x20, 2}, 2},  // area 5 in the low halfword: not the lobby area
      {5, 0, 0, 2, {}, 0},                  // an empty table
      {5, 0, 0, 2, {0x20, 0x20}, 0},        // reserved entries only
      {13, 0, 1, 0xFFFF, {1}, 0},           // an area outside area list 0 has no table
      {13, 0, 1, 6, {1}, 0},                // nor has an index past the six areas
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    area = c.area;
    mode_count = c.mode_count;
    members_wanted = c.members_wanted;
    area_index = c.index;
    // Only the allocation count is compared, so it starts from zero in each case; objects linked
    // by earlier cases may remain in list 7.
    allocs = 0;
    psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS, 1);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(AREA_CHAR_COUNTS + i, 0);
    table(2, c.codes);
    // With codes {1, 2} this puts a reserved code at entry 2, just outside the count. A search
    // that ran past the count would find it and make a member character.
    psp_store_u8(TABLE + LOBBY_PLACEMENT_SIZE * c.codes.size(), 0x20);  // past the table: never its base
    // For index 6 this byte would read as a count of one entry if the index were not checked
    // against the six areas first.
    psp_store_u8(AREA_CHAR_COUNTS + 6, 1);  // the byte after the six counts
    wanted.clear();
    for (u32 e = 0; e < c.codes.size(); ++e) if (c.codes[e] != 0x20) wanted.insert(e);
    run();
    EXPECT_EQ(allocs, c.made);
  }
}

TEST_F(CharCreation, FailedAllocationsAndConstructionsLeaveGaps) {
  table(2, {1, 1, 1, 1});
  wanted = {0, 1, 2, 3};
  // Entry 1 gets no block. Entry 2 gets block 2 but no object, so that block is freed and not
  // listed. Entry 3 then links straight back to block 0, and the object count is 2.
  no_room = {1};
  no_object = {1};  // the second constructed block (for entry 2)
  run();
  EXPECT_EQ(lines(), (Log{"add c0", "A c0 0 0 5", "B c0", "free 2", "add c3", "A c3 3 3 5", "B c3"}));
  EXPECT_EQ(psp_load_u32(MEMORY + MODEL_MEMORY_OBJECT_COUNT), 2u);
  EXPECT_EQ(psp_load_u32(BLOCKS + 0x3000 + MODEL_OBJECT_WORLD_PREV), BLOCKS);
}

}  // namespace
