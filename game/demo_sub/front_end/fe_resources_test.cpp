// The front end's resource state over a faked file system, resource registry, sound manager and
// graphics object: the pack's load steps and release, the sound sequences, the language reload
// and the packets the picture routines leave in the GE list.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

namespace {

namespace ds = game::demo_sub;
namespace eb = game::eboot;

// Runs the front end's loading, sound, language and drawing routines as guest code, with fakes in
// place of the functions they call out to. A test sets the fakes' answers in fixture fields, calls
// a routine with the state object in a0, then compares the recorded arguments and the guest memory
// left behind. The stepping routines keep their progress in the state object's step word, so the
// order of calls within a test is part of what it checks. Tests that store no step or flags count
// on that memory reading zero at the start. Drawing tests first place the list's free pointer,
// because the packets are copied to it.
constexpr u32 STATE = 0x08C00000, FS = 0x08C10000, FS_VTABLE = 0x08C11000, REGISTRY = 0x08C20000,
              WORK = 0x08000000, SOUND = 0x08C30000, MENU = 0x08C40000, GFX = 0x09000000;
// Guest addresses for the two file system methods, which have no named entry here because the code
// reaches them only through the object's method table.
constexpr u32 FS_BUSY_FN = 0x08C12000, FS_READ_FN = 0x08C12100;
// BLOCK is the address both registry fakes give by default, so a test can follow it into the read
// request or the picture lookup.
constexpr u32 BLOCK = 0x08D00000, PACK = 0x08E00000;
// Both addresses have a nonzero top byte, because the texture words split an address in two:
// 0x04123450 must appear as 0xA0123450 and as 0x04 in bits 16 to 23 of the 0xA8 word.
constexpr u32 TEXELS = 0x04123450, PALETTE = 0x08ABCDE0;

// One read request's arguments a1 to a3 and t0 to t2; a0, the file system object, is checked in
// the fake instead.
struct Read {
  u32 file, block, a3, t0, t1, t2;
};

// The fakes capture the fixture and read its fields when called, so a test can change an answer
// between two calls without installing a fake again.
class FeResourcesTest : public GuestTest {
 protected:
  // The defaults describe the path where all succeeds: idle file system, room in the registry,
  // block found, picture present. A test sets only what it wants to differ.
  u32 busy = 0, alloc_result = BLOCK, find_result = BLOCK, lookup_result = 1;
  // Full 32-bit answers, so that a test can set bits above the low byte and show that the code
  // ignores them.
  u32 sound_busy = 0, menu_step = 0;
  std::vector<Read> reads;
  std::vector<u32> allocs, freed, finds, deleted;
  // Each inner vector holds one call's arguments from a1 on, so a single comparison covers the
  // number, order and contents of the requests.
  std::vector<std::vector<u32>> voice_requests, record_requests, table_sets;
  // One append to a draw chain: the address of the first command word, the number of words and the
  // chain number.
  struct Chain {
    u32 list, count, chain;
  };
  std::vector<Chain> chains;
  std::vector<u32> pow2_args;
  u16 width = 256, height = 128;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    // The code loads the object, then its table, then the slot, so the fake file system needs all
    // three levels in guest memory.
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY_FN);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_READ_REQUEST, FS_READ_FN);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    fake_fn(FS_BUSY_FN, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = busy;
    });
    // Sets no result, since the callers ignore it: the end of a read is seen only through the busy
    // answer.
    fake_fn(FS_READ_FN, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reads.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    fake_fn(eb::res_registry_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A2), 0x91000u);
      allocs.push_back(reg(R_A1));
      reg(R_V0) = alloc_result;
    });
    fake_fn(eb::res_registry_free_id::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      freed.push_back(reg(R_A1));
    });
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      finds.push_back(reg(R_A1));
      reg(R_V0) = find_result;
    });
    fake_fn(eb::operator_delete::address, [this] { deleted.push_back(reg(R_A0)); });
    fake_fn(eb::sound_file_voice_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      reg(R_V0) = sound_busy;
    });
    fake_fn(eb::voice_layer_update::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      voice_requests.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::sound_record_update::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      record_requests.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::sound_bank_table_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      table_sets.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::menu_block_reload_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = menu_step;
    });
    // On a failed lookup the texture record is left unwritten, so a routine that went on after a 0
    // would draw from whatever its stack frame held.
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      EXPECT_EQ(reg(R_A1), find_result);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      lookup_entries.push_back(reg(R_A2));
      if (lookup_result == 0) {
        reg(R_V0) = 0;
        return;
      }
      const u32 t = reg(R_T1);
      psp_store_u32(t + 0, TEXELS);
      psp_store_u32(t + 4, 4);
      psp_store_u16(t + 8, width);
      psp_store_u16(t + 10, height);
      psp_store_u32(t + 12, PALETTE);
      // Bits that overlap the command word's own: 0xC500FF00 | 0xC503 gives 0xC500FF03, so only
      // the low byte shows in the packet.
      psp_store_u32(t + 16, 0x0000C503);
      psp_store_u32(t + 20, 256);
      reg(R_V0) = 1;
    });
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      pow2_args.push_back(reg(R_A1));
      // Finds the smallest n with 2^n at least the argument, stopping at 11: 480 gives 9, 200
      // gives 8, and an exact power such as 256 gives 8.
      u32 n = 0;
      while (n < 11 && (1u << n) < reg(R_A1)) ++n;
      reg(R_V0) = n;
    });
    // Only records the call and leaves the list alone, so the words compared later are just those
    // the routine wrote.
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      chains.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    // The header strip moves the free pointer through these two calls, while the title line's copy
    // loop changes the field in memory. Both must use the same word for list_free() to hold for
    // either.
    fake_fn(eb::gfx_list_ptr_get::address, [this] { reg(R_V0) = psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE); });
    fake_fn(eb::gfx_list_ptr_set::address, [this] { psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, reg(R_A1)); });
  }
  std::vector<u32> lookup_entries;

  u32 step() { return psp_load_u32(STATE + FE_RESOURCE_STATE_STEP); }
  u32 flags() { return psp_load_u8(STATE + FE_RESOURCE_STATE_FLAGS); }
  // Gives the routine's v0, which for the stepping routines is 1 when the work is finished and 0
  // while it must be called again.
  u32 run(u32 address) {
    reg(R_A0) = STATE;
    call(address);
    return reg(R_V0);
  }
  // The current list buffer (1) with `left` free words, which hold the pattern: a packet word the
  // code must write (a zero among them) shows when it does not.
  u32 list_with_room(u32 left) {
    // Index 1 selects the second list area, so the room test must count used words from that
    // area's start and not from the first one's.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    const u32 free = GFX + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE + 4 * (GRAPHICS_SYSTEM_LIST_AREA_WORDS - left);
    pattern_fill(free, 4 * left);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, free);
    return free;
  }
  u32 list_free() { return psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE); }
  std::vector<u32> words(u32 at, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u32(at + 4 * i));
    return out;
  }
};

TEST_F(FeResourcesTest, DestroyClearsTheGlobalAndDeletesOnlyForAPositiveFlag) {
  struct Case {
    u32 flag;
    bool deletes;
  };
  // The flag counts as a signed 16-bit value: 0x10000 is 0 and 0x8000 is negative, so neither
  // deletes, while 0xFFFF0001 is 1 and does.
  const Case cases[] = {{0xFFFFFFFF, false}, {1, true}, {0, false}, {0x10000, false}, {0x7FFF, true}, {0x8000, false},
                        {0xFFFF0001, true}};
  for (const Case& c : cases) {
    deleted.clear();
    psp_store_u32(FE_RESOURCE_STATE_PTR, STATE);
    reg(R_A0) = STATE;
    reg(R_A1) = c.flag;
    call(ds::fe_res_state_destroy::address);
    EXPECT_EQ(reg(R_V0), STATE) << c.flag;
    EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE_PTR), 0u) << c.flag;
    EXPECT_EQ(deleted, c.deletes ? std::vector<u32>{STATE} : std::vector<u32>{}) << c.flag;
  }
}

TEST_F(FeResourcesTest, DestroyOfNoObjectDoesNothing) {
  psp_store_u32(FE_RESOURCE_STATE_PTR, STATE);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(ds::fe_res_state_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // A null object must leave the global alone, even though the flag asks for deletion.
  EXPECT_EQ(psp_load_u32(FE_RESOURCE_STATE_PTR), STATE);
  EXPECT_TRUE(deleted.empty());
}

TEST_F(FeResourcesTest, LoadReadsThePackOfTheLanguageAndGivesOneAfterTheRead) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  // The file numbers are 16-bit and indexed by language, so language 3 is at byte 2 * 3 = 6.
  psp_store_u16(FE_PACK_FILE_NUMBERS + 6, 0x1234);
  // A flag set beforehand shows that the load adds its own bit and keeps the others.
  psp_store_u8(STATE + FE_RESOURCE_STATE_FLAGS, FE_RESOURCE_STATE_SEQ_DONE);
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);  // step 0 -> 2 in one call
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(allocs, std::vector<u32>{6});
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].file, 0x1234u);
  EXPECT_EQ(reads[0].block, BLOCK);
  EXPECT_EQ(reads[0].a3, 0xFFFFFFFFu);
  EXPECT_EQ(reads[0].t0, 0u);
  EXPECT_EQ(reads[0].t1, 0u);
  EXPECT_EQ(reads[0].t2, 1u);
  busy = 1;
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);  // the read runs
  EXPECT_EQ(step(), 2u);
  busy = 0;
  // The call that sees the read end sets the loaded flag but still gives 0; only the call after it
  // gives 1.
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);  // sees the read end
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(flags(), FE_RESOURCE_STATE_SEQ_DONE | FE_RESOURCE_STATE_PACK_LOADED);
  busy = 1;  // not asked again
  EXPECT_EQ(run(ds::fe_res_load::address), 1u);
  EXPECT_EQ(allocs.size(), 1u);
  EXPECT_EQ(reads.size(), 1u);
  // One query before the allocation and two while waiting for the read; the loaded path makes
  // none.
  EXPECT_EQ(calls(FS_BUSY_FN), 3u);
}

TEST_F(FeResourcesTest, LoadWaitsForAnIdleFileSystemAndForRegistryRoom) {
  busy = 1;
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(allocs.empty());
  busy = 0;
  // With no room the step stays at 1 and each later call asks for the block again, until one is
  // given and the read can start.
  alloc_result = 0;
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(reads.empty());
  busy = 1;  // step 1 does not ask the file system
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(allocs.size(), 2u);
  alloc_result = BLOCK;
  EXPECT_EQ(run(ds::fe_res_load::address), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(reads.size(), 1u);
  EXPECT_EQ(calls(FS_BUSY_FN), 2u);
}

// The step is compared unsigned: 0xFFFFFFFF taken as -1 would pass the "greater than 1" test and
// reach the allocation.
TEST_F(FeResourcesTest, LoadInAStepItNeverSetsDoesNothing) {
  for (u32 s : {3u, 0xFFFFFFFFu}) {
    psp_store_u32(STATE + FE_RESOURCE_STATE_STEP, s);
    EXPECT_EQ(run(ds::fe_res_load::address), 0u);
    EXPECT_EQ(step(), s);
  }
  EXPECT_EQ(calls(FS_BUSY_FN), 0u);
  EXPECT_TRUE(allocs.empty());
}

TEST_F(FeResourcesTest, FreeReleasesBlockSixOnlyWhenLoadedAndClearsEverything) {
  psp_store_u8(STATE + FE_RESOURCE_STATE_FLAGS, 0x07);
  psp_store_u32(STATE + FE_RESOURCE_STATE_STEP, 2);
  // This word belongs to the same object but is not the free routine's to clear, so its value must
  // survive.
  psp_store_u32(STATE + FE_RESOURCE_STATE_WORD_8, 0x55);
  run(ds::fe_res_free::address);
  EXPECT_EQ(freed, std::vector<u32>{6});
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(STATE + FE_RESOURCE_STATE_WORD_8), 0x55u);
  // 0x06 lacks the loaded bit: no block is released this time, yet the flags and the step are
  // still cleared.
  psp_store_u8(STATE + FE_RESOURCE_STATE_FLAGS, 0x06);
  psp_store_u32(STATE + FE_RESOURCE_STATE_STEP, 2);
  run(ds::fe_res_free::address);
  EXPECT_EQ(freed.size(), 1u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(FeResourcesTest, FirstSoundSequenceIssuesOneRequestPerIdleCall) {
  // Four 16-bit values per entry, passed on in a1 to a3 and t0; 0xFFFF in the first one ends the
  // list.
  const u16 table[] = {1, 10, 11, 12, 2, 20, 21, 22, 0xFFFF, 0, 0, 0};
  for (u32 i = 0; i < 12; ++i) psp_store_u16(FE_SOUND_SEQ + 2 * i, table[i]);
  sound_busy = 0x100;  // only the low byte counts
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 0u);
  EXPECT_EQ(step(), 1u);
  sound_busy = 1;
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 0u);
  EXPECT_EQ(step(), 1u);
  sound_busy = 0;
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 0u);
  // The end mark is met on the call after the last request, so two entries take three idle calls
  // to finish.
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 1u);
  EXPECT_EQ(voice_requests, (std::vector<std::vector<u32>>{{1, 10, 11, 12}, {2, 20, 21, 22}}));
  EXPECT_EQ(flags(), FE_RESOURCE_STATE_SEQ_DONE);
  EXPECT_EQ(step(), 0u);
  sound_busy = 1;  // finished: not even the idle test
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 1u);
  // Three idle calls and one busy one asked the sound manager; the call after the end did not.
  EXPECT_EQ(calls(eb::sound_file_voice_call::address), 4u);
}

TEST_F(FeResourcesTest, SecondSoundSequenceSwitchesTheTableSetOnceBeforeItsFirstRequest) {
  // Entries here are two 16-bit values; the code passes 0 for the other two arguments.
  const u16 table[] = {3, 30, 4, 40, 0xFFFF, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(FE_SOUND_SEQ2 + 2 * i, table[i]);
  psp_store_u8(STATE + FE_RESOURCE_STATE_FLAGS, FE_RESOURCE_STATE_SEQ_DONE);
  sound_busy = 1;
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 0u);
  // The table set is switched only after the idle test passes, so a busy first call must not touch
  // it.
  EXPECT_TRUE(table_sets.empty());
  sound_busy = 0;
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 0u);
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 0u);
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 1u);
  EXPECT_EQ(table_sets, (std::vector<std::vector<u32>>{{5, 0}}));
  EXPECT_EQ(record_requests, (std::vector<std::vector<u32>>{{3, 30, 0, 0}, {4, 40, 0, 0}}));
  EXPECT_EQ(flags(), FE_RESOURCE_STATE_SEQ_DONE | FE_RESOURCE_STATE_SEQ2_DONE);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 1u);
  EXPECT_EQ(calls(eb::sound_file_voice_call::address), 4u);
}

TEST_F(FeResourcesTest, EmptySequencesFinishWithoutARequest) {
  psp_store_u16(FE_SOUND_SEQ, 0xFFFF);
  psp_store_u16(FE_SOUND_SEQ2, 0xFFFF);
  EXPECT_EQ(run(ds::fe_sound_seq_step::address), 1u);
  // Both sequences index their tables with the same step word. The first resets it to 0 on
  // finishing, which is why the second starts at its first entry. The end test comes before the
  // table switch, so an empty list switches nothing.
  EXPECT_EQ(run(ds::fe_sound_seq2_step::address), 1u);
  EXPECT_TRUE(voice_requests.empty());
  EXPECT_TRUE(record_requests.empty());
  EXPECT_TRUE(table_sets.empty());
  EXPECT_EQ(flags(), FE_RESOURCE_STATE_SEQ_DONE | FE_RESOURCE_STATE_SEQ2_DONE);
}

TEST_F(FeResourcesTest, LanguageReloadReadsBlockZeroThenRunsTheMenuReload) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  psp_store_u16(FE_LANG_FILE_NUMBERS + 4, 0x0777);
  busy = 1;  // the read is started without waiting
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 0u);
  EXPECT_EQ(finds, std::vector<u32>{0});
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].file, 0x0777u);
  EXPECT_EQ(reads[0].block, BLOCK);
  EXPECT_EQ(reads[0].a3, 0xFFFFFFFFu);
  EXPECT_EQ(reads[0].t0, 0u);
  EXPECT_EQ(reads[0].t1, 0u);
  EXPECT_EQ(reads[0].t2, 1u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(calls(eb::menu_block_reload_step::address), 0u);
  busy = 0;
  // Seeing the read end only moves the step to 2; the menu reload is first called on the next
  // call, when block 0 holds the new data.
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 0u);
  EXPECT_EQ(step(), 2u);
  menu_step = 0x100;  // only the low byte counts
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 0u);
  EXPECT_EQ(step(), 2u);
  menu_step = 1;
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 1u);
  EXPECT_EQ(step(), 0u);
  // The whole sequence issues one read, however many calls the waiting took.
  EXPECT_EQ(reads.size(), 1u);
}

// An unknown step counts as finished here, unlike in fe_res_load, which gives 0 for one. The step
// itself stays as it was.
TEST_F(FeResourcesTest, LanguageReloadOutsideItsStepsGivesOneAtOnce) {
  for (u32 s : {3u, 0xFFFFFFFFu}) {
    psp_store_u32(STATE + FE_RESOURCE_STATE_STEP, s);
    EXPECT_EQ(run(ds::fe_lang_reload_step::address), 1u);
    EXPECT_EQ(step(), s);
  }
  EXPECT_TRUE(finds.empty());
  EXPECT_EQ(calls(FS_BUSY_FN), 0u);
}

TEST_F(FeResourcesTest, LanguageReloadWithoutBlockZeroStartsNoRead) {
  find_result = 0;
  EXPECT_EQ(run(ds::fe_lang_reload_step::address), 0u);
  EXPECT_TRUE(reads.empty());
  // Since the step stays 0, the next call looks for the block again.
  EXPECT_EQ(step(), 0u);
}

TEST_F(FeResourcesTest, FullScreenPictureSendsTheStateAndTheSpritePackets) {
  width = 480, height = 200;
  const u32 p = list_with_room(1000);
  reg(R_A0) = STATE;
  // 4 is the highest entry number the routine accepts.
  reg(R_A1) = 4;
  call(ds::fe_draw_image_a::address);
  EXPECT_EQ(finds, std::vector<u32>{6});
  EXPECT_EQ(lookup_entries, std::vector<u32>{4});
  EXPECT_EQ(pow2_args, (std::vector<u32>{480, 200}));
  // ew = 9 (512), eh = 8 (256)
  EXPECT_EQ(words(p, 12), (std::vector<u32>{0xC2000001, 0xC3000004, 0xA0123450, 0xA8040000 | 480, 0xB8000809,
                                            0xC500FF00 | 0xC503, 0xB0ABCDE0, 0xB1080000, 0xC4000020, 0xCB000000,
                                            0x10000000, 0x08000000}));
  const u32 d = p + 48;
  // The first six words are the two corners: 0x01E0 is 480 and 0x0110 is 272, the screen's size,
  // whatever the picture's own size. The link words must point at d, the copy in the list, and not
  // at the stack frame where the packet was built.
  EXPECT_EQ(words(d, 15), (std::vector<u32>{0, 0x0000FFFF, 0xF0000000, (200u << 16) | 480, 0x01E0FFFF, 0xF0000110,
                                            0x1E000001, 0xC9000100, 0x50000001, 0x12800116, gfx_link_base(d),
                                            0x01000000 | (d & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000}));
  // 12 state words, 6 vertex words and 9 commands make 27.
  EXPECT_EQ(list_free(), p + 4 * 27);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].list, p);
  EXPECT_EQ(chains[0].count, 12u);
  EXPECT_EQ(chains[0].chain, 2u);
  // The chain gets the commands only, so its address skips the six vertex words, 24 bytes.
  EXPECT_EQ(chains[1].list, d + 24);
  EXPECT_EQ(chains[1].count, 9u);
  EXPECT_EQ(chains[1].chain, 2u);
}

TEST_F(FeResourcesTest, FullScreenPictureDropsWhatDoesNotFit) {
  struct Case {
    u32 left;
    size_t packets;
  };
  // used + D + K must stay below 65,536: 13 free words take the 12-word state packet, 28 both.
  const Case cases[] = {{12, 0}, {13, 1}, {27, 1}, {28, 2}};
  // With 12 words left, 65,524 + 12 reaches 65,536 and is refused; with 13 it is 65,535 and fits.
  // After the state packet 28 leaves 16, enough for the 15-word sprite packet, while 27 leaves 15,
  // which is refused.
  for (const Case& c : cases) {
    chains.clear();
    const u32 p = list_with_room(c.left);
    reg(R_A0) = STATE;
    reg(R_A1) = 0;
    call(ds::fe_draw_image_a::address);
    EXPECT_EQ(chains.size(), c.packets) << c.left;
    const u32 written = c.packets == 0 ? 0 : c.packets == 1 ? 12 : 27;
    EXPECT_EQ(list_free(), p + 4 * written) << c.left;
  }
}

TEST_F(FeResourcesTest, FullScreenPictureOfTheFirstBufferCountsFromItsStart) {
  psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 0);
  // 20 words from the end of the first area: the state packet leaves 8, too few for the sprite
  // packet's 15.
  const u32 p = GFX + GRAPHICS_SYSTEM_LIST_AREAS + 4 * (GRAPHICS_SYSTEM_LIST_AREA_WORDS - 20);
  psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, p);
  reg(R_A0) = STATE;
  reg(R_A1) = 1;
  call(ds::fe_draw_image_a::address);
  EXPECT_EQ(chains.size(), 1u);  // 20 words: the state packet only
  EXPECT_EQ(list_free(), p + 48);
}

TEST_F(FeResourcesTest, FullScreenPictureOutOfRangeOrMissingDrawsNothing) {
  const u32 p = list_with_room(1000);
  // These are refused before the registry is even asked, hence the empty finds below.
  for (u32 entry : {5u, 6u, 0x7FFFFFFFu}) {
    reg(R_A0) = STATE;
    reg(R_A1) = entry;
    call(ds::fe_draw_image_a::address);
  }
  EXPECT_TRUE(finds.empty());
  lookup_result = 0;
  reg(R_A0) = STATE;
  reg(R_A1) = 0xFFFFFFFF;  // negative: below 5
  call(ds::fe_draw_image_a::address);
  // The limit is a signed comparison, so -1 gets past it and is stopped only by the failed lookup.
  EXPECT_EQ(lookup_entries, std::vector<u32>{0xFFFFFFFF});
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(list_free(), p);
}

TEST_F(FeResourcesTest, HeaderStripRepeatsATileOfTheAtlas) {
  width = 512, height = 256;
  const u32 p = list_with_room(1000);
  reg(R_A0) = STATE;
  call(ds::fe_draw_image_b::address);
  EXPECT_EQ(lookup_entries, std::vector<u32>{3});
  // The exponents come from the tile's fixed 8 and 16, not from the atlas's 512 x 256: 3 << 8 | 4
  // gives the 0x304 in the size word.
  EXPECT_EQ(pow2_args, (std::vector<u32>{8, 16}));
  // The texture base is moved into the atlas, by width times 144 plus 640: 73,728 + 640 = 0x12280,
  // so 0x04123450 becomes 0x041356D0.
  const u32 t = TEXELS + 512 * 144 + 640;
  EXPECT_EQ(words(p, 22),
            (std::vector<u32>{0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000, 0xDBFF0003, 0xC9000100,
                              0xC0000000, 0xC7000000, 0xC6000000, 0xC2000001, 0xC3000004, 0xA0000000 | (t & 0xFFFFFF),
                              0xA8000000 | ((t >> 8) & 0xFF0000) | 512, 0xB8000304, 0xC500FF03, 0xB0ABCDE0,
                              0xB1080000, 0xC4000020, 0xCB000000, 0x10000000, 0x08000000}));
  const u32 q = p + 88;
  // The texture coordinate runs to 0x1E0 = 480 across a tile 16 wide, so the tile repeats 30 times
  // over the strip, between rows 40 and 48.
  EXPECT_EQ(words(q, 14), (std::vector<u32>{0, 0x0000FFFF, 40, 0x000801E0, 0x01E0FFFF, 48, gfx_link_base(q),
                                            0x01000000 | (q & 0xFFFFFF), 0x1E000001, 0x50000001, 0x12800116,
                                            0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(list_free(), q + 56);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0].list, p);
  EXPECT_EQ(chains[0].count, 22u);
  EXPECT_EQ(chains[0].chain, 2u);
  EXPECT_EQ(chains[1].list, q + 24);
  EXPECT_EQ(chains[1].count, 8u);
  EXPECT_EQ(chains[1].chain, 2u);
}

TEST_F(FeResourcesTest, HeaderStripWithoutTheAtlasDrawsNothing) {
  const u32 p = list_with_room(1000);
  lookup_result = 0;
  reg(R_A0) = STATE;
  call(ds::fe_draw_image_b::address);
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(list_free(), p);
}

// Title t's glyph pair list for language lang: the pairs, then the end pair (0xFF, 0).
u32 title_list(u32 title, u32 lang, const std::vector<std::pair<u32, u32>>& pairs) {
  constexpr u32 TABLES = 0x08C50000, LISTS = 0x08C60000;
  const u32 table = TABLES + 0x100 * title, list = LISTS + 0x1000 * title + 0x100 * lang;
  // The routine goes from the title's entry to a table of languages and from there to the list, so
  // both levels are built.
  psp_store_u32(FE_TITLE_LINES + 4 * title, table);
  // Fills the slots of all seven languages with fixed addresses, so building one title twice for
  // different languages keeps the first list reachable.
  for (u32 l = 0; l < 7; ++l) psp_store_u32(table + 4 * l, LISTS + 0x1000 * title + 0x100 * l);
  u32 at = list;
  for (const auto& [b0, b1] : pairs) {
    psp_store_u8(at, b0);
    psp_store_u8(at + 1, b1);
    at += 2;
  }
  psp_store_u8(at, 0xFF);
  psp_store_u8(at + 1, 0);
  return list;
}

// A cell's draw packet: its six vertex words, then the sprite commands with their BASE/VADDR.
std::vector<u32> cell(u32 at, u32 w0, u32 w1, u32 w2, u32 w3, u32 w4, u32 w5) {
  // The expected words depend on where the packet lies in the list, because two of them hold the
  // address of its own vertex words.
  return {w0, w1, w2, w3, w4, w5, 0x1E000001, 0xC9000100, 0x50000001, 0x12800116, gfx_link_base(at),
          0x01000000 | (at & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
}

TEST_F(FeResourcesTest, TitleLineCentresTheLanguagesGlyphsAndDrawsEachCell) {
  width = 256, height = 256;
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  title_list(9, 0, {{0x50, 0x60}});  // another language's list
  // Besides a normal, a small and a blank pair, (1, 0) and (0, 2) each differ in one byte from a
  // special pair and must be drawn as normal cells.
  title_list(9, 2, {{0x30, 0x48}, {0, 1}, {0, 0}, {0x10, 0x20}, {1, 0}, {0, 2}});
  const u32 p = list_with_room(1000);
  reg(R_A0) = 0xDEAD0000;  // not read
  reg(R_A1) = 9;
  call(ds::fe_draw_lang_image::address);
  EXPECT_EQ(finds, std::vector<u32>{6});
  EXPECT_EQ(lookup_entries, std::vector<u32>{3});
  EXPECT_EQ(pow2_args, (std::vector<u32>{256, 256}));
  EXPECT_EQ(words(p, 12), (std::vector<u32>{0xC2000001, 0xC3000004, 0xA0123450, 0xA8040000 | 256, 0xB8000808,
                                            0xC500FF00 | 0xC503, 0xB0ABCDE0, 0xB1080000, 0xC4000020, 0xCB000000,
                                            0x10000000, 0x08000000}));
  // Six pairs: x = 240 - 12 * 6 = 168; the blank (0, 0) still moves the next cell 24 on.
  const u32 c1 = p + 48, c2 = c1 + 60, c3 = c2 + 60, c4 = c3 + 60, c5 = c4 + 60;
  // Adding 24 (0x18) to texels (0x30, 0x48) gives the far corner (0x48, 0x60), and the cell covers
  // x 168 to 192.
  EXPECT_EQ(words(c1, 15), cell(c1, (0x48u << 16) | 0x30, (168u << 16) | 0xFFFF, 10, (0x60u << 16) | 0x48,
                                (192u << 16) | 0xFFFF, 34));
  // The small cell is 8 wide, 192 to 200, but still takes a full 24-pixel place: the blank stands
  // at 216 and the next cell at 240.
  EXPECT_EQ(words(c2, 15), cell(c2, 0x00C000F0, (192u << 16) | 0xFFFF, 26, 0x00C800F8, (200u << 16) | 0xFFFF, 34));
  EXPECT_EQ(words(c3, 15), cell(c3, (0x20u << 16) | 0x10, (240u << 16) | 0xFFFF, 10, (0x38u << 16) | 0x28,
                                (264u << 16) | 0xFFFF, 34));
  EXPECT_EQ(words(c4, 15), cell(c4, 1, (264u << 16) | 0xFFFF, 10, (24u << 16) | 25, (288u << 16) | 0xFFFF, 34));
  // (0, 2) is an ordinary cell: only (0, 1) is the small one.
  EXPECT_EQ(words(c5, 15), cell(c5, 2u << 16, (288u << 16) | 0xFFFF, 10, (26u << 16) | 24, (312u << 16) | 0xFFFF, 34));
  EXPECT_EQ(list_free(), c5 + 60);
  // The packets' counts stay in the 176-byte frame: the state packet's 0 and 12, the last cell's 6 and 9.
  const u32 frame = GuestTest::STACK_TOP - 176;
  EXPECT_EQ(words(frame + 20, 2), (std::vector<u32>{6, 9}));
  EXPECT_EQ(words(frame + 88, 2), (std::vector<u32>{0, 12}));
  // The state packet and five cells; the blank appends nothing.
  ASSERT_EQ(chains.size(), 6u);
  EXPECT_EQ(chains[0].list, p);
  EXPECT_EQ(chains[0].count, 12u);
  const u32 cells[] = {c1, c2, c3, c4, c5};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(chains[k + 1].list, cells[k] + 24) << k;
    EXPECT_EQ(chains[k + 1].count, 9u) << k;
  }
  for (const Chain& c : chains) EXPECT_EQ(c.chain, 2u);
}

TEST_F(FeResourcesTest, TitleLineEndsAtAPairWithAnEndByte) {
  struct Case {
    std::vector<std::pair<u32, u32>> pairs;
    size_t cells;
  };
  // An end byte in either position ends the line and hides the pairs after it, while 0xFE is an
  // ordinary value.
  const Case cases[] = {{{}, 0}, {{{0x20, 0x20}, {5, 0xFF}, {0x20, 0x20}}, 1}, {{{0xFF, 3}, {0x20, 0x20}}, 0},
                        {{{0xFE, 0xFE}}, 1}};
  for (const Case& c : cases) {
    chains.clear();
    title_list(4, 0, c.pairs);
    const u32 p = list_with_room(1000);
    reg(R_A1) = 4;
    call(ds::fe_draw_lang_image::address);
    // The state packet is sent before the first pair is tested, so even an empty line appends one
    // packet.
    EXPECT_EQ(chains.size(), 1 + c.cells);
    if (c.cells == 1) {
      // One counted pair: x = 228.
      EXPECT_EQ(psp_load_u32(p + 48 + 4), (228u << 16) | 0xFFFF);
    }
  }
}

TEST_F(FeResourcesTest, TitleLineOfManyPairsStartsLeftOfTheScreen) {
  std::vector<std::pair<u32, u32>> pairs(21, {0, 1});
  title_list(2, 0, pairs);
  const u32 p = list_with_room(2000);
  reg(R_A1) = 2;
  call(ds::fe_draw_lang_image::address);
  ASSERT_EQ(chains.size(), 22u);
  // x = 240 - 12 * 21 = -12, then 12, 36, ...
  EXPECT_EQ(psp_load_u32(p + 48 + 4), 0xFFF4FFFFu);
  EXPECT_EQ(psp_load_u32(p + 48 + 16), 0xFFFCFFFFu);
  EXPECT_EQ(psp_load_u32(p + 48 + 60 + 4), 0x000CFFFFu);
  // The last of the 21 cells starts at -12 + 480 = 468, still inside the 480-pixel screen.
  EXPECT_EQ(psp_load_u32(p + 48 + 60 * 20 + 4), ((240u - 12 * 21 + 24 * 20) << 16) | 0xFFFF);
}

TEST_F(FeResourcesTest, TitleLineDropsWhatDoesNotFitAndGoesOn) {
  struct Case {
    u32 left;
    size_t packets;
    u32 written;
  };
  // 13 free words take the state packet; 28 the state packet and one cell.
  const Case cases[] = {{12, 0, 0}, {13, 1, 12}, {27, 1, 12}, {28, 2, 27}, {43, 3, 42}};
  // With 43 words the state packet leaves 31, the first cell 16 and the second 1, so the third
  // cell is refused. A refused packet leaves the free pointer where it was.
  for (const Case& c : cases) {
    chains.clear();
    title_list(1, 0, {{0x20, 0x20}, {0, 1}, {0x40, 0x40}});
    const u32 p = list_with_room(c.left);
    reg(R_A1) = 1;
    call(ds::fe_draw_lang_image::address);
    EXPECT_EQ(chains.size(), c.packets) << c.left;
    EXPECT_EQ(list_free(), p + 4 * c.written) << c.left;
  }
}

TEST_F(FeResourcesTest, TitleLineWithoutTheAtlasDrawsNothing) {
  title_list(0, 0, {{0x20, 0x20}});
  const u32 p = list_with_room(1000);
  lookup_result = 0;
  reg(R_A1) = 0;
  call(ds::fe_draw_lang_image::address);
  // The pairs are counted and the atlas is looked up before the routine gives up, so the lookup is
  // recorded although nothing is drawn.
  EXPECT_EQ(lookup_entries, std::vector<u32>{3});
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(list_free(), p);
}

}  // namespace
