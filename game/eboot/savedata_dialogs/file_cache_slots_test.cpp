// File group requests into the file cache's slots and the release of its cache slots, with
// file_entry_load and resource_record_release faked.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs the slot routines on a cache laid out by hand in guest memory and checks which slots and
// file ids reach the faked loader and release calls. The fixture records each load as slot, file
// id and fourth argument, and gathers the released slots from the call log. Neither fake changes
// an entry's flags, so a slot stays as a test wrote it until the test writes it again.
constexpr u32 CACHE = 0x09000000;
constexpr u32 STAGE_STATE = 0x08B00000;

class FileCacheSlotsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The search for a free slot reads its start bytes through this global pointer, so it must be
    // set before a request that misses slots 9 to 12.
    psp_store_u32(0x08A62C7C, STAGE_STATE);
    fake_fn(eb::file_entry_load::address, [this] {
      loads.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      EXPECT_EQ(reg(R_A0), CACHE);
      // The result names the slot, so a test can tell a new load (0x100 + 22) from a cached buffer
      // address or the 0 of a failed search.
      reg(R_V0) = 0x100 + reg(R_A1);
    });
    fake_logged(eb::resource_record_release::address, "", [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
    });
    released.bind(call_log, eb::resource_record_release::address, 1);
  }

  // Writes one 12-byte entry: flags at +0 (1 loading, 2 loaded), file id at +2, buffer address at
  // +4.
  static void slot(u32 n, u32 flags, u32 file, u32 memory = 0) {
    psp_store_u16(CACHE + 12 * n, flags);
    psp_store_u16(CACHE + 12 * n + 2, file);
    psp_store_u32(CACHE + 12 * n + 4, memory);
  }

  // The stage state's bytes that give the search's start index.
  static void start_bytes(u8 b1926, u8 b1970, u8 b1960, u8 b1916) {
    psp_store_u8(STAGE_STATE + 1926, b1926);
    psp_store_u8(STAGE_STATE + 1970, b1970);
    psp_store_u8(STAGE_STATE + 1960, b1960);
    psp_store_u8(STAGE_STATE + 1916, b1916);
  }

  u32 main_request(u32 group) {
    reg(R_A0) = CACHE;
    reg(R_A1) = group;
    call(eb::file_group_main_request::address);
    return reg(R_V0);
  }

  std::vector<std::vector<u32>> loads;
  callee_arg_list released;
};

TEST_F(FileCacheSlotsTest, MainFileTakesTheFirstFreeSlotFromTheStart) {
  struct Case {
    u8 b1926, b1970, b1960, b1916;
    u32 slot;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 22},    {1, 0, 0, 0, 23},    {0x80, 0, 0, 0, 22},  // a negative byte counts as 0
      {1, 1, 2, 3, 24},    {1, 1, 3, 3, 23},    {0, 1, 2, 3, 23},     {0, 0x80, 2, 3, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.b1926) << " " << int(c.b1970));
    loads.clear();
    start_bytes(c.b1926, c.b1970, c.b1960, c.b1916);
    EXPECT_EQ(main_request(0x105), 0x100 + c.slot);  // the group is a byte: 5
    EXPECT_EQ(loads, (std::vector<std::vector<u32>>{{c.slot, 6116, 0}}));
  }
}

TEST_F(FileCacheSlotsTest, MainFileSearchSkipsUsedSlotsAndMayFindNone) {
  start_bytes(1, 1, 2, 3);  // start 2: slots 24 and 25
  // Either flag alone makes a slot used: loading here, loaded for slot 25 below.
  slot(24, 1, 7);
  EXPECT_EQ(main_request(5), 0x100u + 25);
  slot(25, 2, 8);
  loads.clear();
  EXPECT_EQ(main_request(5), 0u);  // 22 and 23 are free but below the start
  EXPECT_TRUE(loads.empty());
}

TEST_F(FileCacheSlotsTest, MainFileLoadedInACacheSlotIsNotReadAgain) {
  slot(9, 1, 6116, 0x04000000);   // requested, not loaded
  slot(10, 2, 6116, 0x04100000);  // loaded
  slot(11, 2, 6116, 0x04200000);
  EXPECT_EQ(main_request(5), 0x04100000u);
  EXPECT_TRUE(loads.empty());
  // No entry matches now: slot 9 is still only loading, 10 holds another file, and 11 keeps the id
  // but has no flags. The request falls through to a load.
  slot(10, 2, 6117, 0x04100000);
  slot(11, 0, 6116, 0x04200000);
  EXPECT_EQ(main_request(5), 0x100u + 22);
}

TEST_F(FileCacheSlotsTest, GroupRequestFillsItsPositionSlotsInOrder) {
  // Group 0x307 is cut to its low byte 7, which picks the 6-byte row of three ids and main file
  // 6111 + 7 = 6118.
  constexpr u32 ROW = 0x09BC8400 + 6 * 7;
  psp_store_u16(ROW, 801);
  psp_store_u16(ROW + 2, 802);
  psp_store_u16(ROW + 4, 803);
  for (u32 position : {0u, 3u}) {
    loads.clear();
    reg(R_A0) = CACHE;
    reg(R_A1) = 0x307;
    reg(R_A2) = position;
    call(eb::file_group_request::address);
    const std::vector<std::vector<u32>> want = {
        {22, 6118, 0}, {position + 30, 801, 0}, {position + 34, 802, 0}, {position + 26, 803, 0}};
    EXPECT_EQ(loads, want);
    // The last load's result is returned: 0x11A for position 0, 0x11D for position 3.
    EXPECT_EQ(reg(R_V0), 0x100 + position + 26);
  }
}

TEST_F(FileCacheSlotsTest, ReleasesTakeUsedCacheSlotsOnly) {
  // Slots 8 and 13 match the file but lie just outside 9 to 12, so they catch a loop bound that is
  // off by one.
  slot(8, 3, 6116);
  slot(9, 1, 6116);
  slot(10, 0, 6116);
  slot(11, 2, 6117);
  slot(12, 2, 6116);
  slot(13, 3, 6116);
  reg(R_A0) = CACHE;
  reg(R_A1) = 5;
  call(eb::cache_entries_act_on_id::address);
  EXPECT_EQ(released, (std::vector<u32>{9, 12}));
  released.clear();
  reg(R_A0) = CACHE;
  call(eb::cache_entries_release_all::address);
  EXPECT_EQ(released, (std::vector<u32>{9, 11, 12}));
}

}  // namespace
