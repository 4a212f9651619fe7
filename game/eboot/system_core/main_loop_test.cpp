// The main loop and initialisation with every neighbour faked: call order and arguments, the
// resume entries, the frame counter, the start process, and the exit-callback thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/system_core/game_heap.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 FILE_SYSTEM = 0x08C00000;
constexpr u32 FS_VTABLE = 0x08C00100;
constexpr u32 FS_INIT = 0x08C10000;   // the FileSystem's virtual functions (game data names them)
constexpr u32 FS_FRAME = 0x08C10100;
constexpr u32 FS_SETUP = 0x08C10200;
constexpr u32 PROCESS_TABLE = 0x09000000;
constexpr u32 START_PROCESS_CTOR = eb::start_process_construct::address;

// The singletons' guest words and the distinct addresses the test puts there.
struct Singleton {
  u32 word;
  u32 object;
};
const Singleton SINGLETONS[] = {
    {GRAPHICS_SYSTEM_PTR, 0x08C20000},     {INPUT_SYSTEM_PTR, 0x08C21000},
    {TEXT_SYSTEM_PTR, 0x08C22000},         {FILE_CACHE_PTR, 0x08C23000},
    {RENDER_SYSTEM_PTR, 0x08C24000},       {SOUND_MANAGER_PTR, 0x08C25000},
    {TEXTURE_SLOT_TABLE_PTR, 0x08C26000},  {CAMERA_PTR, 0x08C27000},
    {RESOURCE_REGISTRY_PTR, 0x08C28000},   {ADHOC_LAYER_PTR, 0x08C29000},
    {SAVEDATA_SYSTEM_PTR, 0x08C2A000},     {FILE_SYSTEM_PTR, FILE_SYSTEM},
    {PROCESS_TABLE_PTR, PROCESS_TABLE},
};

// The main loop's steps: callee, the word its a0 is read from, the return address after it.
struct Step {
  const char* name;
  u32 callee;
  u32 a0_word;
  u32 resume;
};
const Step LOOP[] = {
    {"gfx_frame", eb::gfx_frame::address, GRAPHICS_SYSTEM_PTR, 0x0888fd58},
    {"input_system_read", eb::input_system_read::address, INPUT_SYSTEM_PTR, 0x0888fd64},
    {"text_frame_begin", eb::text_frame_begin::address, TEXT_SYSTEM_PTR, 0x0888fd70},
    {"fs_frame", FS_FRAME, FILE_SYSTEM_PTR, 0x0888fd88},
    {"object_update_by_state", eb::object_update_by_state::address, FILE_CACHE_PTR, 0x0888fd94},
    {"render_frame_setup", eb::render_frame_setup::address, RENDER_SYSTEM_PTR, 0x0888fda0},
    {"process_table_frame", eb::process_table_frame::address, PROCESS_TABLE_PTR, 0x0888fdac},
    {"render_pass_3d", eb::render_pass_3d::address, RENDER_SYSTEM_PTR, 0x0888fdb8},
    {"render_lists_clear", eb::render_lists_clear::address, RENDER_SYSTEM_PTR, 0x0888fdc4},
    {"sound_mgr_frame", eb::sound_mgr_frame::address, SOUND_MANAGER_PTR, 0x0888fdd0},
    {"text_frame_draw", eb::text_frame_draw::address, TEXT_SYSTEM_PTR, 0x0888fddc},
};

class MainLoopTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (const Singleton& s : SINGLETONS) psp_store_u32(s.word, s.object);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_INIT, FS_INIT);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_FRAME, FS_FRAME);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_MODULE_LOAD, FS_SETUP);
  }

  // Fakes the loop's eleven callees; gfx_frame ends the run at its call number `stop_at`.
  void fake_loop(int stop_at) {
    for (const Step& s : LOOP) {
      const bool is_gfx = s.callee == LOOP[0].callee;
      fake_logged(s.callee, s.name, [this, is_gfx, stop_at] {
        if (is_gfx && ++gfx_calls == stop_at) end_run();
      });
    }
  }

  u32 counter() const { return psp_load_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER); }

  int gfx_calls = 0;
};

TEST_F(MainLoopTest, EachPassMakesTheElevenCallsInOrderAndCountsTheFrame) {
  fake_loop(4);  // three full passes
  // The sound manager moves the text system: the next call reads the word anew.
  fake_logged(eb::sound_mgr_frame::address, "sound_mgr_frame", [] {
    psp_store_u32(TEXT_SYSTEM_PTR, psp_load_u32(TEXT_SYSTEM_PTR) + 0x10);
  });
  psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 0xFFFFFFFF);  // wraps
  reg(R_S0) = WORK_AREA;
  call(0x0888fd4c);  // game_main_loop, entered as after game_init
  ASSERT_EQ(call_log.size(), 3 * 11 + 1u);
  u32 text_system = 0x08C22000;
  for (std::size_t i = 0; i < call_log.size(); ++i) {
    const Step& s = LOOP[i % 11];
    SCOPED_TRACE(i);
    EXPECT_EQ(call_log[i].name, s.name);
    EXPECT_EQ(call_log[i].fn, s.callee);
    // Each a0 is read anew from its word; only the text system's word moves during the run.
    EXPECT_EQ(call_log[i].arg(0), s.a0_word == TEXT_SYSTEM_PTR ? text_system : psp_load_u32(s.a0_word));
    if (s.callee == eb::sound_mgr_frame::address) text_system += 0x10;
  }
  EXPECT_EQ(counter(), 2u);  // 0xFFFFFFFF + 3
}

TEST_F(MainLoopTest, ADispatchToAReturnAddressResumesAtTheNextStep) {
  for (std::size_t k = 0; k < std::size(LOOP); ++k) {
    SCOPED_TRACE(LOOP[k].name);
    call_log.clear();
    gfx_calls = 0;
    fake_loop(1);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 10);
    reg(R_S0) = WORK_AREA;
    call(LOOP[k].resume);
    // The steps after k, the counter step, then the next pass's gfx_frame.
    std::vector<std::string> expected;
    for (std::size_t j = k + 1; j < std::size(LOOP); ++j) expected.push_back(LOOP[j].name);
    expected.push_back("gfx_frame");
    EXPECT_EQ(logged_names(), expected);
    EXPECT_EQ(counter(), 11u);
  }
  // Entered at the loop's head, the pass starts with gfx_frame and nothing is counted.
  call_log.clear();
  gfx_calls = 0;
  fake_loop(1);
  reg(R_S0) = WORK_AREA;
  call(0x0888fd4c);
  EXPECT_EQ(logged_names(), std::vector<std::string>{"gfx_frame"});
  EXPECT_EQ(counter(), 11u);
}

TEST_F(MainLoopTest, AnUnwindToTheLoopsReturnAddressGoesOnWithTheNextStep) {
  fake_loop(2);
  // Inside process_table_frame a nested guest call returns straight to the loop's return
  // address (0x0888fdac): the rest of process_table_frame is skipped, the loop goes on.
  constexpr u32 NESTED = 0x08D00000;
  fake_fn(NESTED, [] { guest_regs.r[R_RA] = 0x0888fdac; });
  bool rest_skipped = false;
  fake_logged(eb::process_table_frame::address, "process_table_frame", [&rest_skipped] {
    return_frame frame;
    psp_call_begin(frame, 0x08D10008);
    psp_dispatch(NESTED);
    rest_skipped = psp_call_end(frame);
  });
  reg(R_S0) = WORK_AREA;
  call(0x0888fd4c);
  EXPECT_TRUE(rest_skipped);
  ASSERT_EQ(call_log.size(), 12u);
  EXPECT_EQ(call_log[6].name, "process_table_frame");
  EXPECT_EQ(call_log[7].name, "render_pass_3d");
  EXPECT_EQ(call_log[11].name, "gfx_frame");
  EXPECT_EQ(guest_regs.unwind_target, 0u);
}

// game_init: every neighbour and firmware function faked; the log holds the calls in order.
class GameInitTest : public MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    // The ProcessTable's own heap, ready as the process table's construction leaves it.
    reg(R_A0) = PROCESS_TABLE + PROCESS_TABLE_HEAP;
    reg(R_A1) = PROCESS_TABLE + PROCESS_TABLE_ARENA;
    reg(R_A2) = 0x14000;
    call(eb::heap_init::address);
    psp_store_u32(PROCESS_TABLE + PROCESS_TABLE_SLOT0, 0xCAFE0000);

    struct Neighbour {
      const char* name;
      u32 address;
    };
    const Neighbour NEIGHBOURS[] = {
        {"system_language_read", eb::system_language_read::address},
        {"frame_clock_create", eb::frame_clock_create::address},
        {"fpu_control_set", eb::fpu_control_set::address},
        {"priority_thread_start", eb::priority_thread_start::address},
        {"vram_manager_init", eb::vram_manager_init::address},
        {"gfx_init", eb::gfx_init::address},
        {"input_system_init", eb::input_system_init::address},
        {"fs_init", FS_INIT},
        {"res_registry_init", eb::res_registry_init::address},
        {"resident_copy_init", eb::resident_copy_init::address},
        {"gfx_vblank_handler_install", eb::gfx_vblank_handler_install::address},
        {"fs_setup", FS_SETUP},
        {"render_state_init", eb::render_state_init::address},
        {"text_system_init", eb::text_system_init::address},
        {"projection_setup", eb::projection_setup::address},
        {"adhoc_layer_init", eb::adhoc_layer_init::address},
        {"savedata_system_init", eb::savedata_system_init::address},
        {"resident_copy_register_handlers", eb::resident_copy_register_handlers::address},
    };
    for (const Neighbour& n : NEIGHBOURS) fake_logged(n.address, n.name);
    fake_logged(eb::placement_new::address, "placement_new", [this] {
      guest_regs.r[R_V0] = placement_result == 1 ? guest_regs.r[R_A1] : placement_result;
    });
    fake_logged(START_PROCESS_CTOR, "start_process_construct", [] {
      // The constructed process is not zero: the fields game_init sets must show their stores.
      pattern_fill(guest_regs.r[R_A0], 32);
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    struct Firmware {
      const char* name;
      u32 nid;
      u32 result;
    };
    const Firmware FIRMWARE[] = {
        {"sceKernelGetThreadId", fw::sceKernelGetThreadId::nid, 0x4000001},
        {"sceKernelChangeCurrentThreadAttr", fw::sceKernelChangeCurrentThreadAttr::nid, 0},
        {"sceKernelCreateThread", fw::sceKernelCreateThread::nid, 0x4000002},
        {"sceKernelDeleteThread", fw::sceKernelDeleteThread::nid, 0},
        {"sceUtilityLoadModule", fw::sceUtilityLoadModule::nid, 0},
    };
    for (const Firmware& f : FIRMWARE) {
      const u32 result = f.result;
      fake_hle_logged(f.nid, f.name, [result] { guest_regs.r[R_V0] = result; });
    }
    fake_hle_logged(fw::sceKernelStartThread::nid, "sceKernelStartThread", [this] {
      guest_regs.r[R_V0] = start_result;
    });
  }

  // a0-a3, t0 and t1 of the nth call of `name`, or nothing when there was none.
  std::vector<u32> args_of(const std::string& name, int nth = 0) const {
    for (const guest_call& c : call_log) {
      if (c.name == name && nth-- == 0) return {c.a, c.a + 6};
    }
    return {};
  }

  void run_init() {
    reg(R_A0) = WORK_AREA;
    call(eb::game_init::address);
  }

  u32 start_result = 0;
  u32 placement_result = 1;  // 1: return the block it was given
};

TEST_F(GameInitTest, InitialisesInOrderWithTheArgumentsNamed) {
  psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 99);
  psp_store_u32(WORK_AREA + WORK_AREA_CLEARED_AT_INIT, 99);
  psp_store_u8(WORK_AREA + WORK_AREA_CLEARED_BYTE, 99);
  run_init();
  const std::vector<std::string> EXPECTED = {
      "sceKernelGetThreadId", "system_language_read", "sceKernelChangeCurrentThreadAttr", "frame_clock_create",
      "fpu_control_set", "priority_thread_start", "sceKernelCreateThread", "sceKernelStartThread",
      "vram_manager_init", "gfx_init", "input_system_init", "fs_init", "res_registry_init", "resident_copy_init",
      "gfx_vblank_handler_install", "fs_setup", "sceUtilityLoadModule", "sceUtilityLoadModule",
      "render_state_init", "text_system_init", "projection_setup", "adhoc_layer_init", "placement_new",
      "start_process_construct", "savedata_system_init", "resident_copy_register_handlers"};
  EXPECT_EQ(logged_names(), EXPECTED);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_MAIN_THREAD), 0x4000001u);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER), 0u);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_CLEARED_AT_INIT), 0u);
  EXPECT_EQ(psp_load_u8(WORK_AREA + WORK_AREA_CLEARED_BYTE), 0u);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_EXIT_THREAD), 0x4000002u);

  EXPECT_EQ(args_of("system_language_read")[0], WORK_AREA);
  EXPECT_EQ(args_of("sceKernelChangeCurrentThreadAttr")[0], 0u);
  EXPECT_EQ(args_of("sceKernelChangeCurrentThreadAttr")[1], 0x4000u);  // the VFPU attribute
  EXPECT_EQ(args_of("frame_clock_create")[0], WORK_AREA);
  EXPECT_EQ(args_of("fpu_control_set")[0], 0u);
  EXPECT_EQ(args_of("priority_thread_start")[0], WORK_AREA);
  // name, entry, priority 111, 4 KB of stack, attributes 0, no options
  EXPECT_EQ(args_of("sceKernelCreateThread"), (std::vector<u32>{0x089AD230, 0x08890020, 111, 4096, 0, 0}));
  EXPECT_EQ(args_of("sceKernelStartThread")[0], 0x4000002u);
  EXPECT_EQ(args_of("sceKernelStartThread")[1], 0u);
  EXPECT_EQ(args_of("sceKernelStartThread")[2], 0u);
  EXPECT_EQ(args_of("vram_manager_init")[0], 0x08C26000u);
  EXPECT_EQ(args_of("gfx_init")[0], 0x08C20000u);
  EXPECT_EQ(args_of("input_system_init")[0], 0x08C21000u);
  EXPECT_EQ(args_of("fs_init")[0], FILE_SYSTEM);
  EXPECT_EQ(args_of("res_registry_init")[0], 0x08C28000u);
  EXPECT_EQ(args_of("res_registry_init")[1], 0x0083C000u);
  EXPECT_EQ(args_of("resident_copy_init")[0], 0x08C23000u);
  EXPECT_EQ(args_of("gfx_vblank_handler_install")[0], 0x08C20000u);
  EXPECT_EQ(args_of("fs_setup")[0], FILE_SYSTEM);
  EXPECT_EQ(args_of("fs_setup")[1], 42u);
  EXPECT_EQ(args_of("fs_setup")[2], 2u);
  EXPECT_EQ(args_of("sceUtilityLoadModule", 0)[0], 0x100u);
  EXPECT_EQ(args_of("sceUtilityLoadModule", 1)[0], 0x101u);
  EXPECT_EQ(args_of("render_state_init")[0], 0x08C24000u);
  EXPECT_EQ(args_of("text_system_init")[0], 0x08C22000u);
  EXPECT_EQ(args_of("projection_setup")[0], 0x08C27000u);
  EXPECT_EQ(args_of("adhoc_layer_init")[0], 0x08C29000u);
  EXPECT_EQ(args_of("savedata_system_init")[0], 0x08C2A000u);
  EXPECT_EQ(args_of("resident_copy_register_handlers")[0], 0x08C23000u);

  // The start process: 32 bytes from the ProcessTable's heap, constructed, in slot 0.
  EXPECT_EQ(args_of("placement_new")[0], 32u);
  const u32 block = args_of("placement_new")[1];
  const u32 arena = PROCESS_TABLE + PROCESS_TABLE_ARENA;
  EXPECT_EQ(block, arena + 64);  // behind the anchor's header and the block's own
  EXPECT_EQ(args_of("start_process_construct")[0], block);
  EXPECT_EQ(psp_load_u32(PROCESS_TABLE + PROCESS_TABLE_SLOT0), block);
  EXPECT_EQ(psp_load_u8(block + GAME_PROCESS_SLOT), 0u);
  EXPECT_EQ(psp_load_u8(block + GAME_PROCESS_RUN_STATE), 2u);
  EXPECT_EQ(psp_load_u8(block + GAME_PROCESS_START_DELAY), 0u);
  EXPECT_EQ(psp_load_u32(block + GAME_PROCESS_KIND), 1u);
}

TEST_F(GameInitTest, AFailedThreadStartDeletesTheThread) {
  start_result = 0x80020001;
  run_init();
  ASSERT_FALSE(args_of("sceKernelDeleteThread").empty());
  EXPECT_EQ(args_of("sceKernelDeleteThread")[0], 0x4000002u);
  EXPECT_EQ(logged_names().back(), "resident_copy_register_handlers");  // initialisation goes on
}

TEST_F(GameInitTest, NoStartProcessWhenTheHeapOrTheConstructionFails) {
  // An exhausted heap: nothing is constructed and slot 0 keeps what it held.
  reg(R_A0) = PROCESS_TABLE + PROCESS_TABLE_HEAP;
  reg(R_A1) = PROCESS_TABLE + PROCESS_TABLE_ARENA;
  reg(R_A2) = 64;  // room for the anchor and 2 units: less than a block needs
  call(eb::heap_init::address);
  run_init();
  EXPECT_TRUE(args_of("placement_new").empty());
  EXPECT_TRUE(args_of("start_process_construct").empty());
  EXPECT_EQ(psp_load_u32(PROCESS_TABLE + PROCESS_TABLE_SLOT0), 0xCAFE0000u);
  EXPECT_EQ(logged_names().back(), "resident_copy_register_handlers");

  // placement_new answering 0: slot 0 is cleared, nothing constructed.
  call_log.clear();
  reg(R_A0) = PROCESS_TABLE + PROCESS_TABLE_HEAP;
  reg(R_A1) = PROCESS_TABLE + PROCESS_TABLE_ARENA;
  reg(R_A2) = 0x14000;
  call(eb::heap_init::address);
  placement_result = 0;
  run_init();
  EXPECT_TRUE(args_of("start_process_construct").empty());
  EXPECT_EQ(psp_load_u32(PROCESS_TABLE + PROCESS_TABLE_SLOT0), 0u);
}

TEST_F(GameInitTest, GameRunInitialisesThenCountsEachPass) {
  fake_loop(4);
  reg(R_A0) = WORK_AREA;
  call(eb::game_run::address);
  ASSERT_GE(call_log.size(), 27u);
  EXPECT_EQ(call_log[26].name, "gfx_frame");  // the first pass follows game_init's 26 calls
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER), 3u);
  EXPECT_EQ(reg(R_S0), WORK_AREA);  // the loop keeps the WorkArea in s0
}

class ExitCallbackTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

TEST_F(ExitCallbackTest, ThreadRegistersTheCallbackThenDelaysForever) {
  int delays = 0;
  fake_hle_logged(fw::sceKernelCreateCallback::nid, "create", [] { guest_regs.r[R_V0] = 0x4000010; });
  fake_hle_logged(fw::sceKernelRegisterExitCallback::nid, "register");
  fake_hle_logged(fw::sceKernelDelayThreadCB::nid, "delay", [&delays] {
    if (++delays == 3) end_run();
  });
  call(eb::exit_callback_thread::address);
  EXPECT_TRUE(calls_match(call_log, {{"create", {0x089AD240, 0x08890060, 0}},
                                     {"register", {0x4000010}},
                                     {"delay", {10000}},
                                     {"delay", {10000}},
                                     {"delay", {10000}}}));
  EXPECT_EQ(psp_load_u32(EXIT_CALLBACK_UID), 0x4000010u);
  // Entered at its loop (0x08890050), the thread only delays.
  call_log.clear();
  delays = 0;
  guest_regs.r[R_SP] = STACK_TOP - 16;
  call(0x08890050);
  EXPECT_TRUE(calls_match(call_log, {{"delay", {10000}}, {"delay", {10000}}, {"delay", {10000}}}));
  EXPECT_EQ(hle_calls(fw::sceKernelRegisterExitCallback::nid), 1u);  // still the first run's
}

TEST_F(ExitCallbackTest, CallbackExitsTheGameAndAnswersZero) {
  fake_hle(fw::sceKernelExitGame::nid, [] { guest_regs.r[R_V0] = 0x1234; });
  call(eb::exit_callback::address);
  EXPECT_EQ(hle_calls(fw::sceKernelExitGame::nid), 1u);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
