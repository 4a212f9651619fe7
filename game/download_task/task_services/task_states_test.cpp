// The task's GE set-up order, the frame's list with the dim level, the keyboard update and the
// dialog pump; the loader thread's jobs; the front-end images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "host/core/function_table.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace ds = game::demo_sub;
namespace im = game::imports;

// Widely spaced guest addresses, one for each object, so a routine that picks up the wrong pointer
// shows a different number in the log.
constexpr u32 TASK = 0x08C00000, LIST = 0x08D00000, SAVE = 0x08C10000, GFX = 0x08C20000, FADE = 0x08C30000,
              WORK = 0x08C40000, FILES = 0x08C50000, FILES_VT = 0x08C51000, SESSION = 0x08C60000;
// No code lives here. The address goes into the file system's table, and LoaderTest puts a fake
// behind it.
constexpr u32 MODULE_LOAD = 0x08C70000;

using Seen = std::vector<std::string>;

// Formats words as note does, a space and a signed decimal, so expected and recorded strings
// compare directly. 0xFF404040 therefore reads -12566464 on both sides.
std::string words(std::initializer_list<u32> v) {
  std::string s;
  for (u32 w : v) s += " " + std::to_string(static_cast<s32>(w));
  return s;
}

// Common ground for the tests: the three modules are registered, the global pointers lead to the
// addresses above, and the fakes append to one log.
class TaskStatesTest : public GuestTest {
 protected:
  // One log shared by the fakes, so a single comparison checks the calls, their arguments and
  // their order.
  Seen seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::demo_sub::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(TASK + DL_TASK_STATE_DISPLAY_LIST, LIST);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The first word of the file system object is its table, which lets the loader's two chained
    // loads arrive at MODULE_LOAD.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_MODULE_LOAD, MODULE_LOAD);
    psp_store_u32(ADHOC_LAYER_PTR, SESSION);
  }
  // Replaces a guest function with one that logs its name and first integer arguments. At most
  // five can be asked for, a0 to a3 and then t0, because the register array has five entries.
  void note(u32 address, const std::string& name, int args) {
    // The name and count are captured by value because the fake runs long after note has returned.
    fake_fn(address, [this, name, args] {
      std::string s = name;
      const int r[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
      for (int i = 0; i < args; ++i) s += " " + std::to_string(static_cast<s32>(reg(r[i])));
      seen.push_back(s);
    });
  }
};

// Calls the routine once with its library calls faked, so a swapped, dropped or extra call changes
// the log.
TEST_F(TaskStatesTest, GfxSetupMakesItsCallsInOrder) {
  note(eb::ge_lib_init::address, "init", 0);
  note(eb::ge_lib_list_begin::address, "list", 3);
  note(eb::gelib_draw_buffer_set::address, "draw", 3);
  note(eb::gelib_display_set::address, "display", 4);
  note(eb::gelib_depth_buffer_set::address, "depth", 2);
  note(eb::gelib_offset_set::address, "offset", 2);
  note(eb::gelib_viewport_set::address, "viewport", 4);
  note(eb::gelib_depth_range_set::address, "range", 2);
  // Five arguments, so the t0 value that the routine sets by hand is checked too.
  note(eb::gelib_blend_set::address, "blend", 5);
  note(eb::gelib_enable::address, "on", 1);
  note(eb::gelib_disable::address, "off", 1);
  note(eb::gelib_scissor_set::address, "scissor", 4);
  note(eb::gelib_alpha_func_set::address, "alpha", 3);
  note(eb::gelib_depth_func_set::address, "zfunc", 1);
  note(eb::gelib_front_face_set::address, "face", 1);
  note(eb::gelib_shade_model_set::address, "shade", 1);
  note(eb::gelib_ambient_set::address, "ambient", 1);
  note(eb::gelib_material_set::address, "material", 1);
  note(eb::gelib_tex_filter_set::address, "filter", 2);
  note(eb::gelib_tex_func_set::address, "func", 2);
  note(eb::gelib_tex_wrap_set::address, "wrap", 2);
  // The scale arrives in float registers, which note does not read. std::to_string prints six
  // decimals, hence 2.000000 in the expected text.
  fake_fn(eb::gelib_tex_scale_set::address, [this] {
    seen.push_back("scale " + std::to_string(guest_regs.f[12]) + " " + std::to_string(guest_regs.f[13]));
  });
  note(eb::gelib_clear_depth_set::address, "cleardepth", 1);
  note(eb::gelib_clear_stencil_set::address, "clearstencil", 1);
  note(eb::gelib_list_close::address, "close", 0);
  note(eb::gelib_sync::address, "sync", 2);
  note(eb::gelib_display_enable::address, "show", 1);
  reg(R_A0) = TASK;
  call(dt::dl_gfx_setup::address);
  // Values are in decimal: 278528 is 0x44000, 557056 is 0x88000, and the offsets are 2048 - 240 =
  // 1808 and 2048 - 136 = 1912. The material 0xFFFFFFFF reads as -1.
  const Seen expect = {"init", "list" + words({0, LIST, 0x50000}), "draw 1 0 512", "display 480 272 278528 512",
                       "depth 557056 512", "offset 1808 1912", "viewport 2048 2048 480 272", "range 50000 10000",
                       "blend 0 2 3 0 0", "on 4", "scissor 0 0 480 272", "on 2", "alpha 6 0 255", "on 0",
                       "zfunc 7", "on 1", "face 1", "shade 1", "on 6", "off 10", "ambient" + words({0xFF404040}),
                       "material -1", "filter 7 1", "func 0 1", "wrap 0 0", "scale 2.000000 1.000000",
                       "cleardepth 0", "clearstencil 0", "close", "sync 0 0", "show 1"};
  EXPECT_EQ(seen, expect);
}

// Fakes what a frame calls, so a test can drive dl_frame_draw through the record and the global
// flags alone.
class FrameDrawTest : public TaskStatesTest {
 protected:
  // The rectangle's colour for each frame, kept apart from the log so that order tests need not
  // mention it.
  std::vector<u32> fills;
  void SetUp() override {
    TaskStatesTest::SetUp();
    note(eb::ge_lib_list_begin::address, "list", 3);
    note(eb::gelib_clear::address, "clear", 1);
    note(dt::dl_stack16_run::address, "deferred", 0);
    // The full-screen size is checked on each fill; the log gets the bare word and the colour goes
    // to fills.
    fake_fn(dt::dl_fill_rect::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      EXPECT_EQ(guest_regs.f[14], 480.0f);
      EXPECT_EQ(guest_regs.f[15], 272.0f);
      fills.push_back(reg(R_A0));
      seen.push_back("fill");
    });
    note(eb::gelib_list_close::address, "close", 0);
    note(eb::gelib_sync::address, "sync", 2);
    fake_hle(im::sceUtilityOskUpdate::nid, [this] { seen.push_back("osk " + std::to_string(reg(R_A0))); });
    note(eb::save_dialog_frame::address, "dialogs", 1);
  }
  // Sets a0 afresh on each call, since the routine reuses that register for its own calls.
  void frame() {
    reg(R_A0) = TASK;
    call(dt::dl_frame_draw::address);
  }
};

TEST_F(FrameDrawTest, OneFrameInOrder) {
  psp_store_u8(DL_OSK_UPDATE_REQUEST, 1);
  psp_store_u8(DL_OSK_UPDATE_REQUEST, 1);  // two raises: one update
  frame();
  EXPECT_EQ(seen, (Seen{"list" + words({0, LIST, 0x50000}), "clear 7", "deferred", "fill", "close", "sync 0 0",
                        "osk 2", "dialogs" + words({SAVE})}));
  EXPECT_EQ(psp_load_u8(DL_OSK_UPDATE_REQUEST), 0u);
  seen.clear();
  frame();
  // The first frame logged eight entries; without the keyboard update seven remain.
  EXPECT_EQ(seen.size(), 7u);  // no keyboard update without a request
}

// The level lives in the record between frames, so repeated calls show the ramp one step at a
// time.
TEST_F(FrameDrawTest, DimLevelRisesAndFallsBySixteen) {
  psp_store_u8(DL_SAVE_PENDING, 1);
  std::vector<u32> levels;
  // Twelve frames reach 192 and two more show that it holds there; the way down does the same at
  // 0.
  for (int i = 0; i < 14; ++i) {
    frame();
    levels.push_back(psp_load_u16(TASK + DL_TASK_STATE_DIM_LEVEL));
  }
  EXPECT_EQ(levels, (std::vector<u32>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 192, 192}));
  EXPECT_EQ(fills.back(), 192u << 24);
  psp_store_u8(DL_SAVE_PENDING, 0);
  levels.clear();
  for (int i = 0; i < 14; ++i) {
    frame();
    levels.push_back(psp_load_u16(TASK + DL_TASK_STATE_DIM_LEVEL));
  }
  EXPECT_EQ(levels, (std::vector<u32>{176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0, 0, 0}));
  EXPECT_EQ(fills.back(), 0u);  // drawn at level 0 too
  // Starting values off the grid of 16 make the last step overshoot: 185 + 16 = 201 is cut to 192,
  // and 7 - 16 = -9 is raised to 0.
  psp_store_u16(TASK + DL_TASK_STATE_DIM_LEVEL, 185);
  psp_store_u8(DL_SAVE_PENDING, 1);
  frame();
  EXPECT_EQ(psp_load_u16(TASK + DL_TASK_STATE_DIM_LEVEL), 192u);
  psp_store_u16(TASK + DL_TASK_STATE_DIM_LEVEL, 7);
  psp_store_u8(DL_SAVE_PENDING, 0);
  frame();
  EXPECT_EQ(psp_load_u16(TASK + DL_TASK_STATE_DIM_LEVEL), 0u);
}

// Runs the loader's routines directly on the test's thread, with the kernel and utility imports
// faked.
class LoaderTest : public TaskStatesTest {
 protected:
  void SetUp() override {
    TaskStatesTest::SetUp();
    // The done flag reads clear while the thread loads or unloads.
    fake_hle(im::sceUtilityLoadModule::nid, [this] {
      EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_LOADER_DONE), 0u);
      seen.push_back("load " + std::to_string(reg(R_A0)));
    });
    fake_hle(im::sceUtilityUnloadModule::nid, [this] {
      EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_LOADER_DONE), 0u);
      seen.push_back("unload " + std::to_string(reg(R_A0)));
    });
    // Stands in for the table's module load. The 0x3000 it returns is what the routine should file
    // as the module id.
    fake_fn(MODULE_LOAD, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      seen.push_back("extra" + words({reg(R_A1), reg(R_A2)}));
      reg(R_V0) = 0x3000;
    });
    note(eb::module_stop_unload::address, "stop", 2);
    // Unlike the real call this one returns, so the body runs on to its end and control comes back
    // to the test.
    fake_hle(im::sceKernelExitDeleteThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      seen.push_back("exit");
    });
  }
  // Plays the kernel's part in starting the thread: a0 holds the argument size and a1 the address
  // of a word that contains TASK.
  void job(u32 mode) {
    psp_store_u32(TASK + DL_TASK_STATE_LOADER_MODE, mode);
    // Preset to 1 so that the fakes' check for 0 proves the thread cleared the flag itself. A
    // fresh 0 would pass without that store.
    psp_store_u8(TASK + DL_TASK_STATE_LOADER_DONE, 1);
    psp_store_u32(0x08C80000, TASK);
    reg(R_A0) = 4;
    reg(R_A1) = 0x08C80000;
    call(dt::dl_module_loader_thread::address);
  }
};

// Checks the hand-over in both kernel calls, including that the created id is stored and reaches
// the start call.
TEST_F(LoaderTest, StartStoresTheModeThenCreatesAndStarts) {
  u32 argument_at = 0;
  fake_hle(im::sceKernelCreateThread::nid, [this] {
    // Looked at inside the fake because the mode must already be in the record when the thread is
    // created.
    EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_LOADER_MODE), 1u);
    EXPECT_EQ(reg(R_A0), DL_LOADER_THREAD_NAME);
    EXPECT_EQ(reg(R_A1), dt::dl_module_loader_thread::address);
    EXPECT_EQ(reg(R_A2), 16u);
    EXPECT_EQ(reg(R_A3), 4096u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T1), 0u);
    reg(R_V0) = 0x4000123;
  });
  fake_hle(im::sceKernelStartThread::nid, [this, &argument_at] {
    EXPECT_EQ(reg(R_A0), 0x4000123u);
    EXPECT_EQ(reg(R_A1), 4u);
    argument_at = reg(R_A2);
    EXPECT_EQ(psp_load_u32(reg(R_A2)), TASK);
    reg(R_V0) = 0x77;
  });
  const u32 sp = reg(R_SP);
  reg(R_A0) = TASK;
  reg(R_A1) = 1;
  call(dt::dl_module_loader_start::address);
  // 0x77 came from the start call and differs from the thread id, so the routine's result is that
  // of the last import.
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_LOADER_THREAD), 0x4000123u);
  // The argument word is the top word of the 32-byte frame, four bytes below the caller's stack
  // pointer.
  EXPECT_EQ(argument_at, sp - 32 + 28);
  EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_LOADER_DONE), 0u);  // left as it was
}

TEST_F(LoaderTest, LoadJobAscendsAndKeepsTheModuleId) {
  u32 seen_sp = 0;
  // Takes the place of the fixture's fake to catch the stack pointer as well; sp - 16 shows the
  // thread's frame is open during the call.
  fake_fn(MODULE_LOAD, [this, &seen_sp] {
    seen_sp = reg(R_SP);
    seen.push_back("extra" + words({reg(R_A1), reg(R_A2)}));
    reg(R_V0) = 0x3000;
  });
  const u32 sp = reg(R_SP);
  job(0);
  EXPECT_EQ(seen_sp, sp - 16);
  // 258 to 262 are 0x102 to 0x106 in decimal, and the extra module follows them.
  EXPECT_EQ(seen, (Seen{"load 258", "load 259", "load 260", "load 261", "load 262", "extra 43 2", "exit"}));
  EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_MODULE_ID), 0x3000u);
  EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_LOADER_DONE), 1u);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(LoaderTest, UnloadJobDescends) {
  // Written by hand, as no load job runs first in this test.
  psp_store_u32(TASK + DL_TASK_STATE_MODULE_ID, 0x3000);
  // Two different non-zero modes, showing that the routine tests for zero and not for the value 1.
  for (u32 mode : {1u, 0xFFu}) {
    seen.clear();
    job(mode);
    EXPECT_EQ(seen, (Seen{"stop" + words({FILES, 0x3000}), "unload 262", "unload 261", "unload 260", "unload 259",
                          "unload 258", "exit"}));
    EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_LOADER_DONE), 1u);
  }
}

// 0xF00D is 61453 in decimal. The second image's fake logs a0 alone, since the routine sets no
// other argument for that call.
TEST_F(TaskStatesTest, FrontEndImagesInTheirOrder) {
  psp_store_u32(FE_RESOURCE_STATE_PTR, 0xF00D);  // the sub-overlay word
  fake_fn(ds::fe_draw_image_a::address, [this] { seen.push_back("a" + words({reg(R_A0), reg(R_A1)})); });
  fake_fn(ds::fe_draw_image_b::address, [this] { seen.push_back("b" + words({reg(R_A0)})); });
  fake_fn(ds::fe_draw_lang_image::address, [this] { seen.push_back("lang" + words({reg(R_A0), reg(R_A1)})); });
  call(dt::dl_draw_fe_images::address);
  EXPECT_EQ(seen, (Seen{"a 61453 2", "b 61453", "lang 61453 7"}));
}

}  // namespace
