// Start-up (module_start, the user main thread's argument vector, record and exits), the
// display-list library's initialisation and the overlay-loading machine, each with its neighbours and the firmware faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

// Exercises guest routines by address: a test puts arguments in guest registers, runs the routine
// with call(), then checks v0, guest memory and call counts. Neighbouring routines are replaced by
// fakes keyed on address and firmware imports by fakes keyed on NID; many of the fakes check their
// incoming registers, so much of the checking happens inside the call. The fixtures build on one
// another through SetUp. Fakes that must vary read their result from a fixture field when they
// run, so a test can change the outcome between calls.
constexpr u32 MODULE_START = 0x08906934;
constexpr u32 USER_MAIN_THREAD = 0x08906a48;
constexpr u32 STORED_HOOK_CALL = 0x08906cd8;
constexpr u32 GE_LIB_INIT = 0x08906d08;
constexpr u32 GE_LIB_STATE_RESET = 0x089088a0;
constexpr u32 MACHINE_INIT = 0x08906744;
constexpr u32 MACHINE_DESTROY = 0x089067d0;
constexpr u32 MACHINE_FRAME = 0x0890682c;

constexpr u32 SBRK = 0x08804290;
constexpr u32 STRLEN = 0x0880edf8;
constexpr u32 REENT_INIT = 0x0880c874;
constexpr u32 REENT_REGISTER = 0x0880c690;
constexpr u32 ATEXIT = 0x08808acc;
constexpr u32 EXIT = 0x0880a4b4;
constexpr u32 INIT_HOOK = 0x088cc558;
constexpr u32 GAME_MAIN = 0x08897e1c;
constexpr u32 VEC3_BITS_NONZERO = 0x0890c3d8;
constexpr u32 NOOP_CALL = 0x08897298;
constexpr u32 SLOT_HOLDS = 0x08890284;
constexpr u32 SLOT_LOAD_START = 0x08890144;
constexpr u32 SLOT_LOAD_STATUS = 0x088901e0;
constexpr u32 SLOT_LOAD = 0x088901f8;

constexpr u32 NID_EDRAM_ADDR = game::imports::sceGeEdramGetAddr::nid;
constexpr u32 NID_SDK_VERSION = game::imports::sceKernelSetCompiledSdkVersion500_505::nid;
constexpr u32 NID_COMPILER_VERSION = game::imports::sceKernelSetCompilerVersion::nid;
constexpr u32 NID_CREATE_THREAD = game::imports::sceKernelCreateThread::nid;
constexpr u32 NID_START_THREAD = game::imports::sceKernelStartThread::nid;
constexpr u32 NID_EXIT_THREAD = game::imports::sceKernelExitThread::nid;
constexpr u32 NID_MODULE_ID = game::imports::sceKernelGetModuleIdByAddress::nid;
constexpr u32 NID_CREATE_EVENT_FLAG = game::imports::sceKernelCreateEventFlag::nid;
constexpr u32 NID_DELETE_EVENT_FLAG = game::imports::sceKernelDeleteEventFlag::nid;
constexpr u32 NID_SET_CALLBACK = game::imports::sceGeSetCallback::nid;
constexpr u32 NID_UNSET_CALLBACK = game::imports::sceGeUnsetCallback::nid;
constexpr u32 NID_LIST_ENQUEUE = game::imports::sceGeListEnQueue::nid;
constexpr u32 NID_LIST_SYNC = game::imports::sceGeListSync::nid;
constexpr u32 NID_DRAW_SYNC = game::imports::sceGeDrawSync::nid;

// Guest addresses picked for the tests' own data. WORK_AREA is just a value to pass along: the
// fakes compare it and do not read through it.
constexpr u32 BLOCK = 0x08A00000;
constexpr u32 K0_AREA = 0x08A10000;
constexpr u32 OBJ = 0x08A20000;
constexpr u32 WORK_AREA = 0x08B00000;

class StartupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

TEST_F(StartupTest, ModuleStartCreatesAndStartsTheUserMainThread) {
  // These words supply the stack size in KiB, the priority and the attributes. 256 becomes 256 *
  // 1024 = 262144 bytes, and 0x4000 gains the top bit to become 0x80004000.
  psp_store_u32(0x089b5390, 256);
  psp_store_u32(0x089b5394, 0x20);
  psp_store_u32(0x089b5398, 0x00004000);
  fake_hle(NID_SDK_VERSION, [this] { EXPECT_EQ(reg(R_A0), 0x05000010u); });
  fake_hle(NID_COMPILER_VERSION, [this] { EXPECT_EQ(reg(R_A0), 0x00030306u); });
  fake_hle(NID_CREATE_THREAD, [this] {
    EXPECT_EQ(reg(R_A0), 0x089b5384u);
    EXPECT_EQ(reg(R_A1), USER_MAIN_THREAD);
    EXPECT_EQ(reg(R_A2), 0x20u);
    EXPECT_EQ(reg(R_A3), 256u * 1024);
    EXPECT_EQ(reg(R_T0), 0x80004000u);
    EXPECT_EQ(reg(R_T1), 0u);
    reg(R_V0) = 0x80020190;  // a failed creation is not checked
  });
  // The creation's error code arrives here as the thread id, because v0 is handed straight on. The
  // length and block survive the earlier imports since module_start keeps them in s3 and s2.
  fake_hle(NID_START_THREAD, [this] {
    EXPECT_EQ(reg(R_A0), 0x80020190u);
    EXPECT_EQ(reg(R_A1), 33u);
    EXPECT_EQ(reg(R_A2), BLOCK);
    reg(R_V0) = 0x80020197;
  });
  reg(R_A0) = 33;
  reg(R_A1) = BLOCK;
  const u32 sp = reg(R_SP);
  // The imbalance report is text on stderr, so capturing has to begin before the call.
  testing::internal::CaptureStderr();
  call(MODULE_START);
  // The launch step releases module_start's own frame: no imbalance.
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("sp UNBALANCED"), std::string::npos);
  EXPECT_EQ(reg(R_SP), sp);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(hle_calls(NID_START_THREAD), 1u);
}

// The fakes here form a chain: the record address seen by reent_init is checked at registration
// and again when the game starts, and the game's result is checked at exit.
class MainThreadTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    fake_fn(SBRK, [] {});
    // Measures the string really held in guest memory, since the splitting loop advances its
    // cursor by this length plus one.
    fake_fn(STRLEN, [this] {
      u32 n = 0;
      while (psp_load_u8(reg(R_A0) + n) != 0) ++n;
      reg(R_V0) = n;
    });
    // The record lies in the routine's stack frame, so its address is learned here instead of
    // being fixed in advance.
    fake_fn(REENT_INIT, [this] { reent = reg(R_A0); });
    fake_hle(NID_MODULE_ID, [this] {
      EXPECT_EQ(reg(R_A0), MODULE_START);
      reg(R_V0) = 1;
    });
    fake_fn(REENT_REGISTER, [this] {
      EXPECT_EQ(reg(R_A0), 1u);
      EXPECT_EQ(reg(R_A1), reent);
      reg(R_V0) = register_result;
    });
    fake_fn(ATEXIT, [this] { EXPECT_EQ(reg(R_A0), 0x088cc560u); });
    fake_fn(INIT_HOOK, [] {});
    // Copies argc + 1 words so that the terminator is compared too. The copy must be taken now,
    // while the frame holding the vector is still open.
    fake_fn(GAME_MAIN, [this] {
      argc = reg(R_A0);
      argv.clear();
      for (u32 i = 0; i <= argc; ++i) argv.push_back(psp_load_u32(reg(R_A1) + 4 * i));
      EXPECT_EQ(psp_load_u32(K0_AREA + 4), reent);  // the thread's record is in place
      EXPECT_EQ(reg(R_A1) + 80, reent);               // in the frame, after the vector
      reg(R_V0) = 0x77;
    });
    // Exit must not return: the code after it is the status 1 path, so the run is stopped here.
    fake_fn(EXIT, [this] {
      EXPECT_EQ(reg(R_A0), 0x77u);
      end_run();
    });
    reg(R_K0) = K0_AREA;
  }
  // Copies by size() so that embedded zero bytes reach guest memory. The length is passed
  // separately and may be shorter than the bytes written.
  void run(const std::string& block, u32 length) {
    for (std::size_t i = 0; i < block.size(); ++i) psp_store_u8(BLOCK + static_cast<u32>(i), static_cast<u8>(block[i]));
    reg(R_A0) = length;
    reg(R_A1) = BLOCK;
    call(USER_MAIN_THREAD);
  }
  u32 reent = 0;
  // Read as signed by the routine: zero goes on to the game, a negative value ends the thread.
  u32 register_result = 0;
  // Starts at a count no case expects, so a first run that never reaches game_main cannot pass.
  u32 argc = 0xFFFF;
  std::vector<u32> argv;
};

TEST_F(MainThreadTest, ArgumentVectorFromTheBlock) {
  struct Case {
    std::string block;
    u32 length;
    std::vector<u32> argv;
  };
  // The loop goes on while the cursor's offset is below the length. In "a\0b\0c\0" the third
  // string starts at offset 4: length 4 stops after two strings, length 5 takes the third whole.
  // Length 0 skips the loop and leaves just the terminator.
  const Case CASES[] = {
      {"", 0, {0}},
      {std::string("disc0:/PSP_GAME/SYSDIR/EBOOT.BIN\0", 33), 33, {BLOCK, 0}},
      {std::string("a\0b\0c\0", 6), 6, {BLOCK, BLOCK + 2, BLOCK + 4, 0}},
      {std::string("a\0b\0c\0", 6), 4, {BLOCK, BLOCK + 2, 0}},
      {std::string("a\0b\0c\0", 6), 5, {BLOCK, BLOCK + 2, BLOCK + 4, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.length);
    run(c.block, c.length);
    EXPECT_EQ(argc, c.argv.size() - 1);
    EXPECT_EQ(argv, c.argv);
  }
  // Counts add up over the runs. The faked sbrk leaves the heap word at 0, so each of the five
  // runs calls it once.
  EXPECT_EQ(calls(SBRK), 5u);
}

TEST_F(MainThreadTest, AtMostTwentyArgumentsAndHeapSetUpSkipped) {
  std::string block;
  for (int i = 0; i < 25; ++i) block += std::string("x\0", 2);
  // A non-zero heap word makes the routine skip sbrk. The block holds 25 strings in 50 bytes, so
  // after 20 strings the offset is 40 and it is the count that ends the loop.
  psp_store_u32(0x09a4f064, 1);
  run(block, static_cast<u32>(block.size()));
  EXPECT_EQ(argc, 20u);
  EXPECT_EQ(argv.back(), 0u);
  EXPECT_EQ(calls(SBRK), 0u);
}

TEST_F(MainThreadTest, FailedRegistrationEndsTheThreadWithStatusOne) {
  register_result = 0xFFFFFFFF;
  fake_hle(NID_EXIT_THREAD, [this] { EXPECT_EQ(reg(R_A0), 1u); });  // returns: v0 = 1
  run(std::string("a\0", 2), 2);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(calls(GAME_MAIN), 0u);
  // The record is published through k0 after the registration check, so a failed registration
  // leaves this word untouched.
  EXPECT_EQ(psp_load_u32(K0_AREA + 4), 0u);
}

TEST_F(StartupTest, StoredHookCall) {
  static constexpr u32 HOOK = 0x08C00000;
  call(STORED_HOOK_CALL);  // nothing stored: nothing called
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(0x0890f934, HOOK);
  // Returns a non-zero value to show that the hook's result is dropped and v0 is still 0.
  fake_fn(HOOK, [] { guest_regs.r[R_V0] = 5; });
  call(STORED_HOOK_CALL);
  EXPECT_EQ(calls(HOOK), 1u);
  EXPECT_EQ(reg(R_V0), 0u);
}

class GeLibTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    fake_hle(NID_EDRAM_ADDR, [] { guest_regs.r[R_V0] = 0x04000000; });
    fake_fn(GE_LIB_STATE_RESET, [] {});
    fake_hle(NID_CREATE_EVENT_FLAG, [this] {
      EXPECT_EQ(reg(R_A0), 0x08932be8u);
      EXPECT_EQ(reg(R_A1), 0x200u);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = 0x1234;
    });
    fake_hle(NID_SET_CALLBACK, [this] {
      // The record is two pairs of handler and argument, signal first and then finish, both with
      // the same argument.
      const u32 r = reg(R_A0);
      EXPECT_EQ(psp_load_u32(r), 0x089087ecu);
      EXPECT_EQ(psp_load_u32(r + 4), 0x09a5e780u);
      EXPECT_EQ(psp_load_u32(r + 8), 0x0890886cu);
      EXPECT_EQ(psp_load_u32(r + 12), 0x09a5e780u);
      reg(R_V0) = callback_result;
    });
    fake_hle(NID_LIST_ENQUEUE, [this] {
      EXPECT_EQ(reg(R_A0), 0x08932bf4u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      reg(R_V0) = list_result;
    });
    fake_hle(NID_LIST_SYNC, [this] { EXPECT_EQ(reg(R_A0), 9u); });
    fake_hle(NID_DRAW_SYNC, [] {});
    fake_hle(NID_DELETE_EVENT_FLAG, [this] { EXPECT_EQ(reg(R_A0), 0x1234u); });
    fake_hle(NID_UNSET_CALLBACK, [this] { EXPECT_EQ(reg(R_A0), 3u); });
    // A marker in the callback id word, which tells "never written" apart from the -1 stored when
    // a callback is unset.
    psp_store_u32(0x09a5e7d0, 0xCAFE);
  }
  u32 callback_result = 3;
  u32 list_result = 9;
};

TEST_F(GeLibTest, InitialisesOnceThenRefuses) {
  call(GE_LIB_INIT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x09a5e7b0), 1u);
  EXPECT_EQ(psp_load_u32(0x09a5e7c4), 0x04000000u);
  EXPECT_EQ(psp_load_u32(0x09a5e7ac), 0x1234u);
  EXPECT_EQ(psp_load_u32(0x09a5e7d0), 3u);
  EXPECT_EQ(psp_load_u32(0x09a5e7c8), 9u);
  // The word at 0x09a5e7b0 is now 1, so the second call returns before any import and the event
  // flag count stays at 1.
  call(GE_LIB_INIT);
  EXPECT_EQ(reg(R_V0), 0x80000020u);
  EXPECT_EQ(hle_calls(NID_CREATE_EVENT_FLAG), 1u);
}

// Both failures leave the initialised word at 0, which is why the second call in this test runs
// the whole sequence again instead of being refused.
TEST_F(GeLibTest, FailuresUndoWhatWasCreated) {
  callback_result = 0x80020190;  // all GE callback slots taken
  call(GE_LIB_INIT);
  EXPECT_EQ(reg(R_V0), 0x80020190u);
  EXPECT_EQ(hle_calls(NID_DELETE_EVENT_FLAG), 1u);
  EXPECT_EQ(psp_load_u32(0x09a5e7ac), 0xFFFFFFFFu);
  // Registration failed before an id was stored, so the marker remains and there is no callback to
  // unset.
  EXPECT_EQ(psp_load_u32(0x09a5e7d0), 0xCAFEu);
  EXPECT_EQ(psp_load_u32(0x09a5e7b0), 0u);

  // Now the callback succeeds and the list fails, so both the flag and the callback are undone and
  // both ids become -1.
  callback_result = 3;
  list_result = 0x80000103;
  call(GE_LIB_INIT);
  EXPECT_EQ(reg(R_V0), 0x80000103u);
  EXPECT_EQ(hle_calls(NID_UNSET_CALLBACK), 1u);
  EXPECT_EQ(psp_load_u32(0x09a5e7ac), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(0x09a5e7d0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(0x09a5e7b0), 0u);
}

class MachineTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    psp_store_u32(0x08a631a0, WORK_AREA);
    // The two member records are three words each and adjacent: 0x089b921c + 12 = 0x089b9228.
    // SECOND has just its top bit set, so a test for a positive value would miss it.
    const u32 FIRST[] = {0x11, 0x22, 0x33};
    const u32 SECOND[] = {0x80000000, 0, 0};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x089b921c + 4 * i, FIRST[i]);
      psp_store_u32(0x089b9228 + 4 * i, SECOND[i]);
    }
    // Must give a true answer, because whether a record gets copied depends on it.
    fake_fn(VEC3_BITS_NONZERO, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(SLOT_HOLDS, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 63u);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = holds;
    });
    fake_fn(SLOT_LOAD_START, [this] {
      EXPECT_EQ(reg(R_A1), 74u);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    fake_fn(SLOT_LOAD_STATUS, [this] { reg(R_V0) = status; });
    fake_fn(SLOT_LOAD, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 74u);
      EXPECT_EQ(reg(R_A2), 1u);
    });
  }
  // Sets a0 again for every call, since the routine reuses that register for its own callees.
  void frame() {
    reg(R_A0) = OBJ;
    call(MACHINE_FRAME);
  }
  // The object has its vtable at +0, the three record words from +4 and the state at +28.
  u32 state() const { return psp_load_u32(OBJ + 28); }
  u32 record(u32 i) const { return psp_load_u32(OBJ + 4 + 4 * i); }
  u32 holds = 0;
  u32 status = 0;
};

TEST_F(MachineTest, InitInstallsTheFirstRecord) {
  // A non-zero state beforehand shows that the init itself clears it.
  psp_store_u32(OBJ + 28, 9);
  reg(R_A0) = OBJ;
  call(MACHINE_INIT);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), 0x089baec8u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(record(0), 0x11u);
  EXPECT_EQ(record(2), 0x33u);
}

TEST_F(MachineTest, KeptOverlayFinishesOnTheNextCall) {
  // 0x101 & 0xFF is 1, so the slot counts as holding the overlay and the state goes from 0 to 2
  // with no read started. The next call takes the finishing path.
  holds = 0x101;  // only the low byte counts
  frame();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(calls(SLOT_LOAD_START), 0u);
  frame();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(record(0), 0x80000000u);  // a record with one non-zero word is copied
}

TEST_F(MachineTest, LoadWaitsForTheReadThenCompletesIt) {
  // 0x100 has a zero low byte, so the slot counts as not holding the overlay and the read starts.
  holds = 0x100;
  frame();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(calls(SLOT_LOAD_START), 1u);
  status = 7;
  frame();
  frame();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(calls(SLOT_LOAD), 0u);
  // Once the status is 0, a single call both completes the load and finishes, with no extra frame
  // between.
  status = 0;
  frame();
  EXPECT_EQ(calls(SLOT_LOAD), 1u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(record(0), 0x80000000u);
}

TEST_F(MachineTest, OtherStatesFinishAndZeroRecordsAreNotCopied) {
  for (u32 s : {5u, 0xFFFFFFFFu}) {
    psp_store_u32(OBJ + 28, s);
    psp_store_u32(OBJ + 4, 0xAAAA);
    frame();
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(record(0), 0x80000000u);
  }
  // With all three words zero the copy is skipped, so the marker stays, though the state still
  // returns to 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089b9228 + 4 * i, 0);
  psp_store_u32(OBJ + 4, 0xAAAA);
  psp_store_u32(OBJ + 28, 2);
  frame();
  EXPECT_EQ(record(0), 0xAAAAu);  // kept
}

TEST_F(MachineTest, DestroyRunsTheDeleteHookForAPositiveLowHalf) {
  fake_fn(NOOP_CALL, [this] { EXPECT_EQ(reg(R_A0), OBJ); });
  // The flag's low 16 bits are taken as signed: 0x00010000 gives 0 and 0x8001 gives -32767, so
  // neither runs the hook.
  const std::pair<u32, u32> CASES[] = {{1, 1}, {0x00010000, 0}, {0x8001, 0}, {0, 0}};
  for (const auto& [flag, hooked] : CASES) {
    const u32 before = calls(NOOP_CALL);
    reg(R_A0) = OBJ;
    reg(R_A1) = flag;
    call(MACHINE_DESTROY);
    EXPECT_EQ(reg(R_V0), OBJ);
    // This is the base vtable, stored last, and not the 0x089baec8 that the init leaves.
    EXPECT_EQ(psp_load_u32(OBJ), 0x089bab98u);
    EXPECT_EQ(calls(NOOP_CALL) - before, hooked) << flag;
  }
  reg(R_A0) = 0;  // no object: nothing is written (a store through 0 fails as a bad access)
  reg(R_A1) = 1;
  call(MACHINE_DESTROY);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
