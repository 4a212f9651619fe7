/*
 * Builds download slots by hand in guest memory and runs the slot lookup, the id search, the copy
 * to the quest area and the rank scan on them. SAVEDATA_SYSTEM_PTR leads to a record whose image
 * pointer leads to the slots, and fill() writes what the lookup checks in turn: the name byte, the
 * offset word, then the entry's flags and id. The memcpy fake only notes its arguments. The
 * lookups also leave the last slot with data at SCREEN + 120, which the copy uses as its source.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 DOWNLOADS = 0x08C10000;  // the DownloadData record
constexpr u32 IMAGE = 0x08D00000;      // its download buffer

// Slot 2, for example, starts at IMAGE + 0x142300 + 0xD020 = IMAGE + 0x14F320.
u32 slot_at(u32 slot) { return IMAGE + 0x142300 + 0x6810 * slot; }

class DownloadSlotsTest : public GuestTest {
 protected:
  // Stays empty until memcpy is called, which is how a skipped copy is recognised.
  std::vector<u32> copies;  // memcpy's a0, a1, a2
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, DOWNLOADS);
    psp_store_u32(DOWNLOADS + 2380, IMAGE);
    fake_fn(eb::memcpy::address, [this] {
      copies = {reg(R_A0), reg(R_A1), reg(R_A2)};
      reg(R_V0) = reg(R_A0);
    });
  }
  // A slot that holds data, its entry at `offset` with the id and flags.
  void fill(u32 slot, u32 offset, u32 id, u32 flags = 0) {
    psp_store_u8(DOWNLOADS + 2480 + 40 * slot, 1);
    // The first word is the entry's distance from the start of its slot, so an offset of 0 would
    // make the slot count as empty.
    psp_store_u32(slot_at(slot), offset);
    psp_store_u32(slot_at(slot) + offset, flags);
    psp_store_u16(slot_at(slot) + offset + 24, id);
  }
  u32 slot_entry(u32 slot) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = slot;
    call(lt::download_slot_entry::address);
    return reg(R_V0);
  }
  u32 find(u32 id) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = id;
    call(lt::download_entry_find::address);
    return reg(R_V0);
  }
  u32 rank(u32 flags) {
    psp_store_u32(0x08C20000, flags);
    // The routine takes the entry from a1 and loads the flags over a0, so a0 starts as junk.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = 0x08C20000;
    call(lt::entry_rank_from_flags::address);
    return reg(R_V0);
  }
};

TEST_F(DownloadSlotsTest, ASlotGivesItsEntryUnlessAbsentEmptyOrMarked) {
  fill(0, 0x40, 60000);
  EXPECT_EQ(slot_entry(0), slot_at(0) + 0x40);
  EXPECT_EQ(psp_load_u32(SCREEN + 120), slot_at(0));
  EXPECT_EQ(slot_entry(0x100), slot_at(0) + 0x40);  // the slot's low byte

  // A marker value shows that slots without data leave the kept slot alone.
  psp_store_u32(SCREEN + 120, 0x1234);
  EXPECT_EQ(slot_entry(1), 0u);  // no data in the slot
  EXPECT_EQ(psp_load_u32(SCREEN + 120), 0x1234u);
  psp_store_u8(DOWNLOADS + 2480 + 40 * 2, 1);
  EXPECT_EQ(slot_entry(2), 0u);  // its first word 0: empty
  EXPECT_EQ(psp_load_u32(SCREEN + 120), 0x1234u);

  fill(5, 0x80, 60005, 0x1000000);
  EXPECT_EQ(slot_entry(5), 0u);  // marked absent, but the slot is kept
  EXPECT_EQ(psp_load_u32(SCREEN + 120), slot_at(5));
  // Each flag except the absent mark is set, so the lookup must test that single bit.
  fill(4, 0x80, 60004, 0xFEFFFFFF);
  EXPECT_EQ(slot_entry(4), slot_at(4) + 0x80);
}

TEST_F(DownloadSlotsTest, FindTakesTheLowestSlotWithTheId) {
  fill(1, 0x40, 60010);
  fill(3, 0x40, 60011);
  fill(4, 0x50, 60011);
  // The upper half of the id is dropped, and slot 3 wins over slot 4, which holds the same id.
  EXPECT_EQ(find(0xAAAA0000 | 60011), slot_at(3) + 0x40);
  EXPECT_EQ(psp_load_u32(SCREEN + 120), slot_at(3));
  EXPECT_EQ(find(60010), slot_at(1) + 0x40);
  EXPECT_EQ(find(60012), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + 120), slot_at(4));  // the last slot that held data
  fill(5, 0x40, 60099);
  EXPECT_EQ(find(60099), slot_at(5) + 0x40);
  fill(0, 0x20, 60111);
  EXPECT_EQ(find(0x12340000 | 60111), slot_at(0) + 0x20);  // the scan starts at slot 0, whatever a1's low byte
}

TEST_F(DownloadSlotsTest, FindLooksAtTheSixSlotsOnly) {
  fill(6, 0x40, 60066);  // what lies after the sixth slot is no slot
  EXPECT_EQ(find(60066), 0u);
}

TEST_F(DownloadSlotsTest, CopyOutCopiesTheEntrysSlotIntoTheQuestArea) {
  fill(2, 0x40, 60002);
  psp_store_u16(SCREEN + 88, 60002);
  reg(R_A0) = SCREEN;
  call(lt::download_entry_copy_out::address);
  // The source is the start of the slot, not the entry 0x40 bytes into it.
  EXPECT_EQ(copies, (std::vector<u32>{QUEST_DATA_AREA, slot_at(2), 0x6800}));
  // 60000 is the lowest id that is copied.
  fill(3, 0x40, 60000);
  psp_store_u16(SCREEN + 88, 60000);
  reg(R_A0) = SCREEN;
  call(lt::download_entry_copy_out::address);
  EXPECT_EQ(copies, (std::vector<u32>{QUEST_DATA_AREA, slot_at(3), 0x6800}));
}

TEST_F(DownloadSlotsTest, CopyOutSkipsGroupEntriesAndUnknownIds) {
  fill(2, 0x40, 59999);
  // 59999 is present in slot 2 but lies below the download ids, and 60001 is in no slot. The kept
  // slot is preset to a valid one, so a copy that ignored the failed search would be noticed.
  for (u32 id : {59999u, 0u, 60001u}) {
    SCOPED_TRACE(id);
    psp_store_u16(SCREEN + 88, id);
    psp_store_u32(SCREEN + 120, slot_at(2));
    reg(R_A0) = SCREEN;
    call(lt::download_entry_copy_out::address);
    EXPECT_TRUE(copies.empty());
  }
}

TEST_F(DownloadSlotsTest, RankFromFlags) {
  struct Case {
    u32 flags, rank;
  };
  // 0x1F gives 4 because bit 4 is tested before the scan, and 0x0C gives 3 because the scan runs
  // down from bit 3. The last case sets each bit from 5 up except the one for rank 5 and still
  // gives 0.
  const Case cases[] = {{0x00400010, 5}, {0x00400000, 5}, {0x10, 4}, {0x1F, 4}, {0x0C, 3}, {0x08, 3},
                        {0x06, 2},       {0x04, 2},       {0x02, 1}, {0x03, 1}, {0x01, 0}, {0, 0},
                        {0xFFBFFFE0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(rank(c.flags), c.rank);
  }
}

TEST_F(DownloadSlotsTest, TheEmptyRoutineChangesNothing) {
  reg(R_V0) = 0x5555;
  reg(R_A0) = 7;
  call(lt::entry_lookup_noop::address);
  EXPECT_EQ(reg(R_V0), 0x5555u);
  EXPECT_EQ(reg(R_A0), 7u);
}

}  // namespace
