// The install's copy through install_state_update and its state table: the start (beat timer,
// buffers, total), the creation's wait, and the fill and write pipeline over faked file system,
// registry, savedata service and firmware.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace eb = game::eboot;
namespace im = game::imports;

// Runs single frames of the copy states through the real install_state_update and checks the calls
// made and the task fields left behind. The fixture lays out fake objects at fixed guest
// addresses, fills the state table and replaces the outer services with logged or scripted fakes.
// A test sets up the task, picks a state with run_state and reads the log of that frame. The fakes
// do not finish work by themselves, so tests play the utility's part by writing its active flag
// and result word directly.
constexpr u32 TASK = 0x08A00000, SAVE = 0x08C30000, SOUND = 0x08C20000, REGISTRY = 0x08C90000, FS = 0x08400000,
              FS_VTABLE = 0x08C81000, FS_BUSY = 0x08C82000, FS_READ = 0x08C82100, FS_SIZE = 0x08C82300,
              DECODER = 0x08C60000;
// The utility's result word lies 28 bytes into the save manager's parameter copy, so a test
// decides here whether an operation succeeded, must be repeated or failed.
constexpr u32 RESULT = SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + 28;
constexpr u32 HALF0 = 0x09000000;

class InstallCopyTest : public CallLogTest {
 protected:
  // Maps file number to size. A number missing from the map counts as an absent file, which is how
  // the tests make gaps.
  std::map<u32, u32> file_sizes;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(TEXT_DECODER_PTR, DECODER);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_READ_REQUEST, FS_READ);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_FILE_SIZE, FS_SIZE);
    // Indexed by state number: 12 to 19 have handlers and the rest are 0. States 8 and 20 are
    // therefore only checked as stored values and must not be passed to run_state.
    const u32 handlers[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              in::install_state_start::address,      in::install_state_make_save::address,
                              in::install_state_make_wait::address,  in::install_state_fill_begin::address,
                              in::install_state_fill::address,       in::install_state_write_wait::address,
                              in::install_state_write_start::address, in::install_state_write_next::address,
                              0, 0};
    for (u32 i = 0; i < 22; ++i) psp_store_u32(INSTALL_STATE_TABLE + 4 * i, handlers[i]);
    // The number after the address is how many arguments the log keeps for that call, and the
    // expected lists below depend on it.
    fn("progress_draw", in::install_progress_draw::address, 1);
    fn("music_play", eb::sound_play_by_category::address, 3);
    fn("vblank", eb::vblank_subintr_set::address, 3);
    fn("alloc", eb::res_registry_alloc::address, 3);
    fn("free_id", eb::res_registry_free_id::address, 2);
    fn("busy_set", eb::state_word_168712_set::address, 3);
    fn("fs_read", FS_READ, 7);
    fn("fs_busy", FS_BUSY, 1);
    fn("convert", eb::text_convert_copy::address, 4);
    fn("sprintf", eb::sprintf::address, 3);
    fn("strcpy", eb::strcpy::address, 2);
    hle("init_start", im::sceUtilitySavedataInitStart::nid, 1);
    // High and low words differ, so swapping them when storing the time would show up.
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      events.push_back({"time", {}});
      reg(R_V0) = 0x0000AAAA;
      reg(R_V1) = 0x2;
    }, {regs(R_V0, R_V1)});
    // Really clears the memory as well as logging, because the write test reads parameter words
    // back.
    fake_fn(eb::memset::address, [this] {
      events.push_back({"memset", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // This fake and the size fake log nothing, so neither appears in the expected call lists.
    fake_fn(eb::file_entry_present::address, [this] { reg(R_V0) = file_sizes.count(reg(R_A1)) ? 1 : 0; });
    // The at() throws for a number not in the map, so asking the size of an absent file does not
    // pass unnoticed.
    fake_fn(FS_SIZE, [this] { reg(R_V0) = file_sizes.at(reg(R_A1)); });
    // Tells the three buffers apart by requested size: 0x7000 and 0x3E800 are the pictures,
    // anything else gets the copy buffer's address.
    answers["alloc"] = [this] { return reg(R_A2) == 0x7000 ? 0x08B00000u : reg(R_A2) == 0x3E800 ? 0x08B10000u : HALF0; };
  }
  // Runs one update from the given state. The log is emptied first, so checks cover this frame
  // alone, while the task and save manager memory carries over from earlier frames.
  void run_state(u32 state) {
    events.clear();
    psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, state);
    reg(R_A0) = TASK;
    call(in::install_state_update::address);
  }
  u32 state() { return psp_load_u32(TASK + INSTALL_TASK_WORK_STATE); }
  u32 word(u32 offset) { return psp_load_u32(TASK + offset); }
  // The file number is the second argument of a read request, after the file system itself.
  std::vector<u32> reads() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("fs_read")) out.push_back(e.args[1]);
    return out;
  }
};

// Fields are filled with nonzero values beforehand, so finding 0 afterwards proves the start wrote
// them rather than that memory happened to be empty.
TEST_F(InstallCopyTest, StartSetsUpTheBeatTheBuffersAndTheTotal) {
  file_sizes = {{0, 100}, {2, 300}, {4, 50}};
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 4);  // file 4 is past the count
  psp_store_u8(TASK + INSTALL_TASK_WORK_COPY_DONE, 1);
  psp_store_u32(TASK + INSTALL_TASK_WORK_COPIED_BYTES, 77);
  for (u32 field : {INSTALL_TASK_WORK_BEAT_STEP, INSTALL_TASK_WORK_BEAT_SHOWN, INSTALL_TASK_WORK_BEAT_MODE,
                    INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, INSTALL_TASK_WORK_BEAT_SYNC})
    psp_store_u32(TASK + field, 7);
  psp_store_u8(TASK + INSTALL_TASK_WORK_BEAT_END, 1);
  psp_store_u8(TASK + INSTALL_TASK_WORK_BEAT_CLOSING, 1);
  // The start runs on into the creation (state 13), which waits for the two reads: still busy.
  answers["fs_busy"] = [] { return 1u; };
  run_state(12);
  for (u32 field : {INSTALL_TASK_WORK_BEAT_STEP, INSTALL_TASK_WORK_BEAT_SHOWN, INSTALL_TASK_WORK_BEAT_MODE,
                    INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, INSTALL_TASK_WORK_BEAT_SYNC})
    EXPECT_EQ(word(field), 0u) << field;
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_BEAT_END), 0u);
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_BEAT_CLOSING), 0u);
  // The order matters too: the beat is running before the buffers are taken, both reads are queued
  // before the creation asks whether the file system is busy, and the meter is drawn last.
  EXPECT_EQ(names(), (std::vector<std::string>{"time", "music_play", "vblank", "alloc", "alloc", "fs_read", "fs_read",
                                               "busy_set", "fs_busy", "progress_draw"}));
  EXPECT_EQ(named("fs_busy")[0].args, (std::vector<u32>{FS}));
  EXPECT_EQ(named("progress_draw")[0].args, (std::vector<u32>{TASK}));
  EXPECT_EQ(named("music_play")[0].args, (std::vector<u32>{SOUND, 0, 6651}));
  EXPECT_EQ(named("vblank")[0].args, (std::vector<u32>{1, in::install_beat_tick::address, TASK}));
  EXPECT_EQ(named("alloc")[0].args, (std::vector<u32>{REGISTRY, 25, 0x7000}));
  EXPECT_EQ(named("alloc")[1].args, (std::vector<u32>{REGISTRY, 25, 0x3E800}));
  EXPECT_EQ(named("fs_read")[0].args, (std::vector<u32>{FS, 14, 0x08B00000, 0xFFFFFFFF, 0, 0, 1}));
  EXPECT_EQ(named("fs_read")[1].args, (std::vector<u32>{FS, 13, 0x08B10000, 0xFFFFFFFF, 0, 0, 1}));
  EXPECT_EQ(named("busy_set")[0].args, (std::vector<u32>{FS, 0, 0}));
  EXPECT_EQ(word(INSTALL_TASK_WORK_TOTAL_BYTES), 400u);  // 100 + 300
  EXPECT_EQ(word(INSTALL_TASK_WORK_COPIED_BYTES), 0u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_LAST_TIME), 0xAAAAu);
  EXPECT_EQ(word(INSTALL_TASK_WORK_LAST_TIME + 4), 2u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_ACCUMULATOR), 600000u);
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_COPY_DONE), 0u);
  EXPECT_EQ(state(), 13u);
  // File 0 exists but the count is 0, so the total must drop from 400 to 0 without looking at any
  // file.
  file_sizes = {{0, 100}};
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 0);
  run_state(12);
  EXPECT_EQ(word(INSTALL_TASK_WORK_TOTAL_BYTES), 0u);
}

// Takes the creation wait through its four outcomes in turn: still active, repeat, success and
// error.
TEST_F(InstallCopyTest, CreationWaitTakesTheCopyBuffer) {
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  run_state(14);
  EXPECT_EQ(state(), 14u);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  // Result 2 starts the same operation again and stays in state 14, with the active flag raised
  // once more.
  psp_store_u32(RESULT, 2);
  run_state(14);
  EXPECT_EQ(names(), (std::vector<std::string>{"init_start", "progress_draw"}));
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(state(), 14u);
  // The faked start never completes, so the flag is lowered by hand before the next outcome.
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  psp_store_u32(RESULT, 0);
  // Leftovers from an imagined earlier copy; success has to reset all three.
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 9);
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF, 1);
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_PART, 3);
  run_state(14);
  EXPECT_EQ(names(), (std::vector<std::string>{"free_id", "alloc", "progress_draw"}));
  EXPECT_EQ(word(INSTALL_TASK_WORK_HALF), 0u);  // the copy starts with the first half and part 0
  EXPECT_EQ(psp_load_u16(TASK + INSTALL_TASK_WORK_NEXT_PART), 0u);
  EXPECT_EQ(named("alloc")[0].args, (std::vector<u32>{REGISTRY, 25, 0x6E0000}));
  EXPECT_EQ(word(INSTALL_TASK_WORK_COPY_HALF0), HALF0);
  EXPECT_EQ(word(INSTALL_TASK_WORK_COPY_HALF1), HALF0 + 0x370000);
  EXPECT_EQ(psp_load_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE), 0u);
  EXPECT_EQ(state(), 15u);
  // The flag is still 0 from the success case, so this error result is looked at immediately.
  psp_store_u32(RESULT, 0x80110385);
  run_state(14);
  EXPECT_EQ(state(), 8u);
}

// Fills two halves in a row. File 1 is absent, files 0 and 2 fill the second half to the last
// byte, and files 3 and 4 go into the first half.
TEST_F(InstallCopyTest, FillReadsOneFilePerFrameUntilTheHalfIsFull) {
  file_sizes = {{0, 0x100000}, {2, 0x270000}, {3, 1}, {4, 0x10}};
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 5);
  psp_store_u32(TASK + INSTALL_TASK_WORK_COPY_HALF0, HALF0);
  psp_store_u32(TASK + INSTALL_TASK_WORK_COPY_HALF1, HALF0 + 0x370000);
  // Starting with half 1 shows that the write address comes from the selected half and not simply
  // from the buffer's start.
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF, 1);
  run_state(15);
  EXPECT_EQ(reads(), std::vector<u32>{0});
  EXPECT_EQ(named("fs_read")[0].args, (std::vector<u32>{FS, 0, HALF0 + 0x370000, 0xFFFFFFFF, 0, 0, 1}));
  EXPECT_EQ(state(), 16u);
  run_state(16);  // file 1 is skipped, file 2 fills the half exactly
  EXPECT_EQ(reads(), std::vector<u32>{2});
  EXPECT_EQ(named("fs_read")[0].args[2], HALF0 + 0x370000 + 0x100000);
  EXPECT_EQ(word(INSTALL_TASK_WORK_HALF_BYTES), 0x370000u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_COPIED_BYTES), 0x370000u);
  run_state(16);  // one more byte does not fit
  EXPECT_TRUE(reads().empty());
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(psp_load_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE), 3u);
  // Stands in for the flip that state 19 makes; state 15 then resets the address and byte count
  // for file 3, which was held back.
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF, 0);
  run_state(15);
  EXPECT_EQ(reads(), std::vector<u32>{3});
  psp_store_u16(FS + FILE_SYSTEM_REQUEST_RING + 32 * 5, 1);  // the ring's slot at the write index is taken
  psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 5);
  run_state(16);
  // With the slot taken the frame passes without a read and the state stays 16; once it is freed,
  // the same file 4 is requested.
  EXPECT_TRUE(reads().empty());
  EXPECT_EQ(state(), 16u);
  psp_store_u16(FS + FILE_SYSTEM_REQUEST_RING + 32 * 5, 0);
  run_state(16);
  EXPECT_EQ(reads(), std::vector<u32>{4});
  run_state(16);  // every file looked at
  EXPECT_EQ(state(), 17u);
  // The copied count runs across halves: 0x370000 + 1 + 0x10 = 0x370011.
  EXPECT_EQ(word(INSTALL_TASK_WORK_COPIED_BYTES), 0x370011u);
}

// With no files present the number goes from 1 to 2 to 3 and stops at the count within one frame,
// without a read.
TEST_F(InstallCopyTest, SkippingStopsAtTheFileCount) {
  file_sizes = {};
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 3);
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 1);
  run_state(16);
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(psp_load_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE), 3u);
}

// Covers states 17 and 18: the wait holds while reads are pending, then the parameter block is
// checked field by field at its byte offsets.
TEST_F(InstallCopyTest, WriteWaitsForReadsAndTheUtilityThenWritesTheHalf) {
  answers["fs_busy"] = [] { return 1u; };
  run_state(17);
  EXPECT_EQ(state(), 17u);
  answers["fs_busy"] = [] { return 0u; };
  psp_store_u32(RESULT, 0);
  run_state(17);
  EXPECT_EQ(state(), 18u);
  // Half 1, part 4 and an uneven byte count are chosen so that a wrong half, number or size would
  // be visible in the block.
  psp_store_u32(TASK + INSTALL_TASK_WORK_COPY_HALF0, HALF0);
  psp_store_u32(TASK + INSTALL_TASK_WORK_COPY_HALF1, HALF0 + 0x370000);
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF, 1);
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF_BYTES, 0x123456);
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_PART, 4);
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 10);
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 8);
  run_state(18);
  const u32 p = TASK + INSTALL_TASK_WORK_PARAMS;
  EXPECT_EQ(named("memset")[0].args, (std::vector<u32>{p, 0, 1536}));
  EXPECT_EQ(named("sprintf")[0].args, (std::vector<u32>{p + 100, INSTALL_ENTRY_NAME_FORMAT, 4}));
  EXPECT_EQ(named("strcpy")[0].args, (std::vector<u32>{p + 60, INSTALL_GAME_NAME}));
  EXPECT_EQ(named("strcpy")[1].args, (std::vector<u32>{p + 76, INSTALL_SAVE_NAME}));
  EXPECT_EQ(named("convert"), (std::vector<LoggedCall>{{"convert", {DECODER, p + 128, 128, INSTALL_TITLE}},
                                                       {"convert", {DECODER, p + 256, 128, INSTALL_SAVEDATA_TITLE}},
                                                       {"convert", {DECODER, p + 384, 1024, INSTALL_DETAIL}}}));
  EXPECT_EQ(psp_load_u16(TASK + INSTALL_TASK_WORK_NEXT_PART), 5u);
  EXPECT_EQ(psp_load_u32(p + 48), 18u);
  EXPECT_EQ(psp_load_u32(p + 56), 1u);
  EXPECT_EQ(psp_load_u32(p + 8), 0u);  // button swap
  EXPECT_EQ(psp_load_u32(p + 12), 42u);
  EXPECT_EQ(psp_load_u32(p + 116), HALF0 + 0x370000);
  EXPECT_EQ(psp_load_u32(p + 120), 0x123456u);
  EXPECT_EQ(psp_load_u32(p + 124), 0x123456u);
  EXPECT_EQ(psp_load_u8(p + 1408), 5u);
  EXPECT_EQ(psp_load_u32(p + 1520), 2u);  // 8 < 10 - 1
  // Reads the mode from the save manager's copy at offset 24, which shows that the block was
  // copied there before the utility was started on it.
  EXPECT_EQ(psp_load_u32(SAVE + 24 + 48), 18u);
  EXPECT_EQ(named("init_start"), (std::vector<LoggedCall>{{"init_start", {SAVE + 24}}}));
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(state(), 19u);
  // Now 9 < 10 - 1 fails, so the status changes from 2 to 3.
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 9);
  run_state(18);
  EXPECT_EQ(psp_load_u32(p + 1520), 3u);
}

// Both ways out of state 19. With 6 of 10 files taken it flips the halves at once, although the
// utility is active, and never asks the file system.
TEST_F(InstallCopyTest, WriteNextSwitchesHalvesOrFinishes) {
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 10);
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 6);
  psp_store_u32(TASK + INSTALL_TASK_WORK_HALF, 1);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  run_state(19);
  EXPECT_EQ(state(), 15u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_HALF), 0u);
  EXPECT_TRUE(named("fs_busy").empty());
  // The file number equals the count, so this is the last part and the active utility now holds
  // the state at 19.
  psp_store_u16(TASK + INSTALL_TASK_WORK_NEXT_FILE, 10);
  run_state(19);
  EXPECT_EQ(state(), 19u);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  // The other condition alone: the utility is idle but reads are reported pending, which must hold
  // the state as well.
  answers["fs_busy"] = [] { return 1u; };
  run_state(19);
  EXPECT_EQ(state(), 19u);
  answers["fs_busy"] = [] { return 0u; };
  psp_store_u32(RESULT, 0x80110001);
  run_state(19);
  EXPECT_EQ(state(), 8u);
  psp_store_u32(RESULT, 0);
  run_state(19);
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_COPY_DONE), 1u);
}

}  // namespace
