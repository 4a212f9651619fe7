/*
 * Exercises the entry list's small support routines on a menu record, file table and entry block
 * planted in guest memory. Calls to the file read, the menu sound and the counter commit are
 * logged, so tests compare both the order of events and the values left in memory or v0. The
 * requested-file halfword at MENU + 124 carries over from one load() to the next, so a test that
 * wants a fresh read resets it first.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/eboot/model_world/quest_state.h"
#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MENU = 0x08C00000;
constexpr u32 FILES = 0x08C10000;  // the FileSystem
constexpr u32 FILES_VT = 0x08C11000;
constexpr u32 READ_REQUEST = 0x08C12000;
constexpr u32 BUFFER = 0x08C20000;
constexpr u32 TEXTS = 0x08C30000;
constexpr u32 LOBBY = 0x08C40000;
constexpr u32 STATE = 0x08C50000;

class EntrySupportTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES_VT);
    // The routine finds the read request through the object's vtable, so the fake is reached by
    // planting its address in the slot at +52.
    psp_store_u32(FILES_VT + 52, READ_REQUEST);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU + 112, BUFFER);
    // No file in the table below has this number, so the first load of a category is not taken for
    // a repeat.
    psp_store_u16(MENU + 124, 0xFFFF);
    psp_store_u16(MENU + 88, 0x1234);
    for (u32 i = 0; i < 12; ++i) psp_store_u16(ENTRY_CATEGORY_FILES + 2 * i, 100 + i);
    logged_args(READ_REQUEST, "read", {1}, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      EXPECT_EQ(reg(R_A2), BUFFER);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
    });
    fake_fn(lt::current_entry_block_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      reg(R_V0) = CURRENT_ENTRY_INFO;
    });
    // A wrong object in a0 adds "elsewhere" to the line, which makes the comparison of events
    // fail.
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + (c.arg(0) == LOBBY ? "" : " elsewhere");
    });
    logged_line(eb::object_word1148_update::address, "commit",
                [](const guest_call& c) { return c.arg(0) == STATE ? c.name : c.name + " elsewhere"; });
  }
  // Leaves the requested-file halfword alone, which lets a test call it twice to see a repeated
  // read skipped.
  Events load(u32 set, u32 category) {
    psp_store_u8(MENU + 105, set);
    psp_store_u8(MENU + 107, category);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::entry_category_resource_load::address);
    return lines();
  }
  u32 slot() {
    reg(R_A0) = MENU;
    call(lt::entry_slot_index::address);
    return reg(R_V0);
  }
};

// The table's first entry belongs to the row just after the categories, and category i uses entry
// i + 1. In set 0, with nine rows, category 8 gives entry 9 (file 109), category 9 gives entry 0
// (file 100) and category 10 gives none.
TEST_F(EntrySupportTest, CategoryFileByListSet) {
  struct Case {
    u32 set, category;
    u32 file;  // 0: none requested
  } const cases[] = {
      {5, 0, 100}, {5, 1, 0},                                   // one row: the first file
      {0, 9, 100}, {0, 8, 109}, {0, 10, 0}, {1, 0, 101},
      {3, 11, 100}, {3, 10, 111}, {3, 12, 0}, {0xFF, 11, 100},  // -1: eleven rows
      {2, 9, 110}, {2, 11, 100},
      {2, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + " " + std::to_string(c.category));
    // Several cases end in file 100; without this reset a later one would be skipped as already
    // requested.
    psp_store_u16(MENU + 124, 0xFFFF);
    EXPECT_EQ(load(c.set, c.category), c.file != 0 ? Events{"read " + std::to_string(c.file)} : Events{});
    EXPECT_EQ(psp_load_u16(MENU + 124), c.file != 0 ? c.file : 0xFFFFu);
  }
  // The same file twice: one read; another category with the same file: none.
  psp_store_u16(MENU + 124, 0xFFFF);
  EXPECT_EQ(load(0, 2), (Events{"read 103"}));
  EXPECT_TRUE(load(0, 2).empty());
  // Category 4 reads entry 5; giving it 103 shows that the comparison is by file number and not by
  // category.
  psp_store_u16(ENTRY_CATEGORY_FILES + 2 + 2 * 4, 103);
  EXPECT_TRUE(load(0, 4).empty());
}

TEST_F(EntrySupportTest, TextOfTheEntryInHand) {
  psp_store_u32(CURRENT_ENTRY_INFO + 20, TEXTS);
  // The text pointers are only handed back, not followed, so distinct made-up values are enough.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(TEXTS + 4 * i, 0x08D00000 + i);
  for (u32 i : {0u, 3u}) {
    reg(R_A0) = MENU;
    reg(R_A1) = i;
    call(lt::entry_text_ptr_get::address);
    EXPECT_EQ(reg(R_V0), 0x08D00000 + i);
  }
}

TEST_F(EntrySupportTest, SlotOfTheEntryInHand) {
  // Key 30 stands in slots 2 and 4, and the search from slot 0 must answer 2.
  const u32 keys[8] = {10, 20, 30, 40, 30, 60, 70, 80};
  for (u32 i = 0; i < 8; ++i) psp_store_u8(CARRIED_KIND_TABLE + i, keys[i]);
  psp_store_u32(CURRENT_ENTRY_INFO, 0x80);
  // 0x10A has the low byte 10, yet must not match slot 0: the entry's key is compared as a full
  // halfword against byte keys.
  for (auto [key, want] : {std::pair{10u, 0u}, {30u, 2u}, {80u, 7u}, {50u, 255u}, {0x10Au, 255u}}) {
    SCOPED_TRACE(key);
    psp_store_u16(CURRENT_ENTRY_INFO + 36, key);
    EXPECT_EQ(slot(), want);
  }
  // Without the key flag: none, even for a key a slot has.
  psp_store_u32(CURRENT_ENTRY_INFO, 0xFFFFFF7F);
  psp_store_u16(CURRENT_ENTRY_INFO + 36, 10);
  EXPECT_EQ(slot(), 255u);
}

TEST_F(EntrySupportTest, CommitPlaysTheSoundFirst) {
  clear_log();
  // The routine ignores a0 and takes both objects from their global pointers; a junk value here
  // would show as "elsewhere" if it were passed on.
  reg(R_A0) = 0x5555;
  call(lt::pending_counter_commit_with_sound::address);
  EXPECT_EQ(lines(), (Events{"sound 8", "commit"}));
}

TEST_F(EntrySupportTest, SharedReturns) {
  reg(R_V0) = 7;
  call(lt::tail_return_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_V0) = 7;
  // This address enters the same body after the zeroing step, so v0 keeps the 7.
  call(lt::tail_return::address);
  EXPECT_EQ(reg(R_V0), 7u);
}

}  // namespace
