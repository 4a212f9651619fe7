// The SoundManager's life with every neighbour faked: what construction and destruction build,
// store and free, the module thread's start-up hand-over, the enabling call and the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// These three guest addresses lie apart from the manager's own parts, so a later test passes only
// when the code reaches the voice layer, the music table and the file system through the pointer
// words in the globals, not by adding an offset to the manager.
constexpr u32 VOICE_LAYER = 0x08C00000;  // what the globals hold in the tests of the later steps
constexpr u32 MUSIC_TABLE = 0x08C01000;
constexpr u32 FILE_SYSTEM = 0x08C02000;
constexpr u32 FS_VTABLE = 0x08C02100;
// No body is registered here; the tests put this address in a vtable slot and bind a fake to it,
// so a virtual call lands in the test. The frame test uses the address 0x100 higher for a second
// operation.
constexpr u32 FS_READ_PENDING = 0x08C10000;

// One logged call. The defaulted comparison covers the name and all three arguments, so comparing
// two vectors of these checks the order, the number and the arguments of the calls at once. Fakes
// that do not care about an argument log 0 for it.
struct Call {
  std::string name;
  u32 a0, a1, a2;
  bool operator==(const Call&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails, so
// arguments that are guest addresses are printed in hex.
void PrintTo(const Call& c, std::ostream* os) { *os << c.name << std::hex << " " << c.a0 << " " << c.a1 << " " << c.a2; }

class SoundManagerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // With the executable's entries registered, a call by address runs the real body unless the
    // test has faked that address. Each test therefore chooses how deep the real code goes before
    // a fake records it.
    register_module(game::eboot::kit_register_module);
  }
  // A neighbour that records its name and a0-a2.
  void record(u32 address, const char* name) {
    // The lambda keeps the bare pointer, so the name must outlive the test; the callers pass
    // literals. v0 is left as it was, which suits only neighbours whose result the caller ignores.
    fake_fn(address, [this, name] { log.push_back({name, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  }
  // GoogleTest builds a new fixture for each test, so the log starts empty there. Tests that loop
  // over cases must clear it themselves.
  std::vector<Call> log;
};

TEST_F(SoundManagerTest, ConstructionBuildsThePartsInOrderAndStartsSilent) {
  // These fields are first given values that construction must replace; otherwise a zero found
  // afterwards could be memory that was never written.
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 1);
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED, 1);
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED, 1);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STATE, 5);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STEP, 2);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_manager_construct::address);
  EXPECT_EQ(reg(R_V0), SOUND_MANAGER_ADDRESS);
  // The music table, the VoiceLayer, the area music, the load machine and the listener are
  // built for real.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 0u);
  // The music table sits at offset 0 of the manager, so its pointer equals the manager's address
  // and the player and slot fields below are read straight from that base. The voice layer follows
  // at 0x8980 and the area music at 0x8B00.
  EXPECT_EQ(psp_load_u32(MUSIC_TABLE_PTR), SOUND_MANAGER_ADDRESS);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + MUSIC_PLAYER_SLOT), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + MUSIC_TABLE_SLOTS + MUSIC_SLOT_FILE_ID), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_OBJECT_PTR), SOUND_MANAGER_ADDRESS + 0x8B00);
  EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + 0x8B00 + MUSIC_CONTROLLER_PLAYING_TRACK), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STATE), 0u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STEP), 0u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_PTR), SOUND_MANAGER_ADDRESS);
  EXPECT_EQ(psp_load_u32(VOICE_LAYER_PTR), SOUND_MANAGER_ADDRESS + 0x8980);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + 0x8980 + VOICE_LAYER_BANK), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL), 7u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL), 7u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED), 0u);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED), 0u);

  // Built: the frame does nothing.
  log.clear();
  // Construction left the enabled byte at 0, so the frame must return before this first step; the
  // fake is there to count a call if one came.
  record(eb::sound_load_frame::address, "load_frame");
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_mgr_frame::address);
  EXPECT_EQ(calls(eb::sound_load_frame::address), 0u);
}

TEST_F(SoundManagerTest, DestructionFreesOnlyForAPositiveLowHalfword) {
  struct Case {
    u32 flags;
    bool frees;
  };
  // Only the low 16 bits count, read as signed: 0x8000 is -32768 and 0x00010000 leaves 0, so
  // neither frees, while 0x00020003 leaves 3 and does. 0xFFFFFFFF gives -1, the value the manager
  // passes to its own parts.
  const Case cases[] = {{0xFFFFFFFF, false}, {0, false}, {1, true},       {0x00010000, false},
                        {0x00007FFF, true},  {0x8000, false}, {0x00020003, true}};
  for (const Case& c : cases) {
    log.clear();
    record(eb::operator_delete::address, "delete");
    // Each destruction zeroes these four words, so they are set again for every case; without
    // that, the zero checks from the second case on would prove nothing.
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(VOICE_LAYER_PTR, SOUND_MANAGER_ADDRESS + 0x8980);
    psp_store_u32(SOUND_OBJECT_PTR, SOUND_MANAGER_ADDRESS + 0x8B00);
    psp_store_u32(MUSIC_TABLE_PTR, SOUND_MANAGER_ADDRESS);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.flags;
    call(eb::sound_manager_destruct::address);
    EXPECT_EQ(reg(R_V0), SOUND_MANAGER_ADDRESS);
    // The parts are destroyed for real and free nothing: only the manager itself may be freed.
    ASSERT_EQ(log.size(), c.frees ? 1u : 0u) << std::hex << c.flags;
    // The size assertion above ends the test on a mismatch, so the first entry is read only when
    // it exists.
    if (c.frees) { EXPECT_EQ(log[0].a0, SOUND_MANAGER_ADDRESS); }
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_PTR), 0u);
    EXPECT_EQ(psp_load_u32(VOICE_LAYER_PTR), 0u);
    EXPECT_EQ(psp_load_u32(SOUND_OBJECT_PTR), 0u);
    EXPECT_EQ(psp_load_u32(MUSIC_TABLE_PTR), 0u);
  }
}

// The flags ask for a free and v0 starts at 5, so the test shows that null is caught before the
// flags are looked at, that v0 is really written, and that the manager pointer is not cleared.
TEST_F(SoundManagerTest, DestructionOfNullCallsNothing) {
  record(eb::operator_delete::address, "delete");
  psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER_ADDRESS);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  reg(R_V0) = 5;
  call(eb::sound_manager_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_PTR), SOUND_MANAGER_ADDRESS);
}

TEST_F(SoundManagerTest, ModuleThreadStartsWithACopyOfTheManager) {
  // The argument word lives in the starter's stack frame, which is closed on return, so the fake
  // for the thread start has to read it during the call.
  u32 arg_word = 0;
  fake_hle(fw::sceKernelCreateThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089AC554u);
    EXPECT_EQ(reg(R_A1), eb::sound_module_thread::address);
    EXPECT_EQ(reg(R_A2), 16u);
    EXPECT_EQ(reg(R_A3), 0x1000u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T1), 0u);
    // This id must turn up twice: as the first argument of the thread start and in the manager's
    // module thread field.
    reg(R_V0) = 0x04001234;
  });
  fake_hle(fw::sceKernelStartThread::nid, [this, &arg_word] {
    EXPECT_EQ(reg(R_A0), 0x04001234u);
    EXPECT_EQ(reg(R_A1), 4u);
    // The word must lie inside the starter's 32-byte frame, just below the top of the stack; the
    // code places it at sp + 16.
    EXPECT_LT(reg(R_A2), STACK_TOP);
    EXPECT_GE(reg(R_A2), STACK_TOP - 32);
    arg_word = psp_load_u32(reg(R_A2));
  });
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_mgr_start_module_thread::address);
  EXPECT_EQ(arg_word, SOUND_MANAGER_ADDRESS);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULE_THREAD), 0x04001234u);

  // No check for a thread still running: a second call starts another.
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_mgr_start_module_thread::address);
  EXPECT_EQ(hle_calls(fw::sceKernelCreateThread::nid), 2u);

  // Once loaded, nothing.
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED, 1);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_mgr_start_module_thread::address);
  EXPECT_EQ(hle_calls(fw::sceKernelCreateThread::nid), 2u);
  EXPECT_EQ(hle_calls(fw::sceKernelStartThread::nid), 2u);
}

TEST_F(SoundManagerTest, ModuleThreadLoadsModulesThenWaitsForTheFileSystem) {
  std::vector<u32> modules;
  fake_hle(fw::sceUtilityLoadModule::nid, [this, &modules] {
    modules.push_back(reg(R_A0));
    // Each module gets a different result, so the checks at the end also show that every result
    // went to its own field.
    reg(R_V0) = 0x80000000 | reg(R_A0);  // a failed load does not stop the start-up
  });
  // The wait loop follows this chain on each poll: the global gives the object, the object's first
  // word gives the table, and the entry at byte 56 gives the function.
  psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
  psp_store_u32(FILE_SYSTEM, FS_VTABLE);
  psp_store_u32(FS_VTABLE + 56, FS_READ_PENDING);
  u32 polls = 0;
  fake_fn(FS_READ_PENDING, [this, &polls] {
    EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
    // The library data must be in place before the loaded byte is set, because the enabling call
    // reads it as soon as that byte is not 0.
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LIBRARY_DATA), 0x089B918Cu);
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED), 0u);
    // The polls answer 1, 0x100 and 0. The second has a zero low byte, so a test of that byte
    // alone would end the wait too early. Three polls mean two delays.
    reg(R_V0) = ++polls < 3 ? (polls == 1 ? 1u : 0x100u) : 0u;
  });
  fake_hle(fw::sceKernelDelayThreadCB::nid, [this] { EXPECT_EQ(reg(R_A0), 10000u); });
  fake_hle(fw::sceKernelExitDeleteThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0u);
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED), 1u);
    // The real call does not return and the body has nothing after it, so the fake has to end the
    // run itself.
    end_run();
  });
  const u32 word = STACK_TOP - 0x100;
  psp_store_u32(word, SOUND_MANAGER_ADDRESS);
  reg(R_A0) = 4;
  reg(R_A1) = word;
  call_as_thread_start(eb::sound_module_thread::address);  // its argument block lies below sp
  EXPECT_EQ(modules, (std::vector<u32>{0x300, 0x301, 0x302}));
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULE_RESULT_AVCODEC), 0x80000300u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULE_RESULT_SASCORE), 0x80000301u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULE_RESULT_ATRAC3PLUS), 0x80000302u);
  EXPECT_EQ(polls, 3u);
  EXPECT_EQ(hle_calls(fw::sceKernelDelayThreadCB::nid), 2u);
  EXPECT_EQ(hle_calls(fw::sceKernelExitDeleteThread::nid), 1u);
}

TEST_F(SoundManagerTest, FileSystemNeverIdleKeepsPolling) {
  psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
  psp_store_u32(FILE_SYSTEM, FS_VTABLE);
  psp_store_u32(FS_VTABLE + 56, FS_READ_PENDING);
  fake_fn(FS_READ_PENDING, [this] { reg(R_V0) = 1; });
  fake_hle(fw::sceKernelDelayThreadCB::nid, [this] {
    // Nothing else would leave the loop. Every delay follows one poll, so stopping at the 50th
    // delay gives exactly 50 polls.
    if (hle_calls(fw::sceKernelDelayThreadCB::nid) == 50) end_run();
  });
  // The wait is entered directly here, and it takes the manager from s0, where the thread entry
  // leaves it, not from a0.
  reg(R_S0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_module_thread_wait::address);
  EXPECT_EQ(calls(FS_READ_PENDING), 50u);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED), 0u);
}

TEST_F(SoundManagerTest, EnableRunsOnceAndOnlyAfterTheModulesLoaded) {
  psp_store_u32(VOICE_LAYER_PTR, VOICE_LAYER);
  psp_store_u32(MUSIC_TABLE_PTR, MUSIC_TABLE);
  // Normally the module thread stores this; the enabling call hands it to the voice layer's start.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LIBRARY_DATA, 0x089B918C);
  // voice_layer_start runs for real: its library start shows the work area it was given.
  fake_fn(eb::sound_system_start::address, [this] {
    log.push_back({"voice_layer_start", reg(R_A0), reg(R_A1), reg(R_A2)});
  });
  fake_fn(eb::snd_bank_load::address, [this] { EXPECT_EQ(reg(R_A0), 0x089B918Cu); });
  // The real start-up steps also call into these library functions. Empty fakes keep the run
  // inside the code under test and leave them out of the log.
  for (u32 f : {u32{eb::sound_library_open::address}, u32{eb::sound_output_mode_set::address},
                u32{eb::snd_play_hook_set::address}, u32{eb::stream_set_error_callback::address},
                u32{eb::stream_open::address}})
    fake_fn(f, [] {});
  // The music table's start, the bank activation and the layout run for real: the stream
  // system's set-up and the library's bank selection show them.
  fake_fn(eb::stream_system_init::address, [this] { log.push_back({"music_table_start", reg(R_A0), 0, 0}); });
  fake_fn(eb::snd_bank_select::address, [this] { log.push_back({"bank", reg(R_A0), 0, 0}); });
  psp_store_u32(0x089AC3F8, 0x1111);  // the area size table's first sizes, copied into row 1
  psp_store_u32(0x089AC3FC, 0x2222);
  psp_store_u32(0x089AC400, 0x3333);
  struct Case {
    u8 loaded, enabled;
    bool runs;
  };
  // The loaded byte is tested against 0 and the enabled byte against exactly 1, so loaded 2 and
  // enabled 2 both still run. With loaded 0 the call returns whatever the enabled byte holds.
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 1, false}, {2, 0, true}, {1, 2, true}, {1, 0, true}};
  for (const Case& c : cases) {
    log.clear();
    // Both words are put back for each case, so the row id 0 and the size 0x1111 found later must
    // come from this run's layout step.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, 0xFFFFFFFF);
    psp_store_u32(0x089AC244, 0);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MODULES_LOADED, c.loaded);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED, c.enabled);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    call(eb::sound_mgr_enable::address);
    if (!c.runs) {
      EXPECT_TRUE(log.empty()) << int(c.loaded) << int(c.enabled);
      EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED), c.enabled);
      continue;
    }
    // The voice layer's start selects bank 0 itself; the bank activation selects it again.
    const std::vector<Call> want = {{"voice_layer_start", SOUND_MANAGER_ADDRESS + 0x308BD0, 18, 17},
                                    {"bank", 0, 0, 0},
                                    {"music_table_start", 17, 0, 0},
                                    {"bank", 0, 0, 0}};
    EXPECT_EQ(log, want) << int(c.loaded) << int(c.enabled);
    EXPECT_EQ(psp_load_u32(VOICE_LAYER + VOICE_LAYER_BANK), 0u);
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID), 0u);  // the layout of row 0
    EXPECT_EQ(psp_load_u32(0x089AC244), 0x1111u);
    // The byte is set to exactly 1 even in the case that began with 2, so the next call would
    // return early.
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED), 1u);
    EXPECT_EQ(psp_load_u32(VOICE_LAYER + VOICE_LAYER_LIBRARY_DATA), 0x089B918Cu);
  }
}

TEST_F(SoundManagerTest, FrameRunsTheFourStepsInOrderWhileEnabled) {
  psp_store_u32(VOICE_LAYER_PTR, VOICE_LAYER);
  psp_store_u32(MUSIC_TABLE_PTR, MUSIC_TABLE);
  // The load step and the music table's step run for real: the load step asks the FileSystem
  // for its two read states; the music table has no streams yet.
  psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
  psp_store_u32(FILE_SYSTEM, FS_VTABLE);
  psp_store_u32(FS_VTABLE + 64, FS_READ_PENDING + 0x100);
  psp_store_u32(FS_VTABLE + 56, FS_READ_PENDING);
  // This operation takes a second argument, so a1 is logged; the one at byte 56 is logged with 0
  // there. Both answer 0.
  fake_fn(FS_READ_PENDING + 0x100, [this] { log.push_back({"load", reg(R_A0), reg(R_A1), 0}); reg(R_V0) = 0; });
  fake_fn(FS_READ_PENDING, [this] { log.push_back({"load", reg(R_A0), 0, 0}); reg(R_V0) = 0; });
  // voice_layer_frame runs for real (no fade running) down to the library's frame.
  fake_fn(eb::sound_tick::address, [this] { log.push_back({"voice", 0, 0, 0}); });
  // The listener's invalidation runs for real: the valid byte shows it.
  for (u8 enabled : {0, 1, 2, 0}) {
    log.clear();
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_ENABLED, enabled);
    // The music table's step adds nothing to the log. Its trace is this state, which must go from
    // 3 to 0xFFFFFFFF.
    psp_store_u32(MUSIC_TABLE + MUSIC_PLAYER_STATE, 3);
    psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID, 1);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    // Leftover argument values that the frame must not pass on: the first load entry has to show 2
    // in a1, not 11.
    reg(R_A1) = 11;
    reg(R_A2) = 12;
    call(eb::sound_mgr_frame::address);
    // A disabled frame returns before the listener step too, so the valid byte keeps its 1. The
    // last pass checks this again after enabled frames have run.
    if (enabled == 0) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 1u);
      continue;
    }
    const std::vector<Call> want = {{"load", FILE_SYSTEM, 2, 0},
                                    {"load", FILE_SYSTEM, 0, 0},
                                    {"voice", 0, 0, 0}};
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LISTENER_VALID), 0u);
    EXPECT_EQ(psp_load_u32(MUSIC_TABLE + MUSIC_PLAYER_STATE), 0xFFFFFFFFu);
  }
}

}  // namespace
