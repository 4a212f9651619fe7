// The download task's display list (the GE set-up once, then each frame's list with the deferred
// draws, the dimming overlay, the keyboard update and the dialog pump), the utility-module loader
// thread and the front-end images. All on the game thread but the loader, which runs on a guest
// thread of its own and reports through LOADER_DONE.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// Both list_begin calls are given this size. It equals the 0x50000 bytes that state 5 of the step
// allocates for the list, so the two values must change together.
constexpr u32 LIST_BYTES = 0x50000;
constexpr u32 SCREEN_W = 480, SCREEN_H = 272;
// From 0 to 192 is 12 steps of 16, so a full dim takes 12 frames. The cap also keeps the level
// inside one byte, which the alpha packing in dl_frame_draw relies on.
constexpr s32 DIM_STEP = 16, DIM_MAX = 192;
constexpr u32 OSK_UPDATE_SPEED = 2;

// The 16-byte frame of the display-list routines: s0 +8, ra +12.
constexpr u32 DRAW_FRAME = 16, DRAW_S0 = 8, DRAW_RA = 12;

// The loader's frames.
constexpr u32 START_FRAME = 32, START_S0 = 8, START_RA = 12, START_ARGUMENT = 28;
constexpr u32 THREAD_FRAME = 16, THREAD_S0 = 8, THREAD_RA = 12;
constexpr u32 LOADER_PRIORITY = 16, LOADER_STACK = 4096, LOADER_ARGUMENT_BYTES = 4;
// Five consecutive ids, 0x102 to 0x106. The load job walks them upward and the unload job
// downward.
constexpr u32 FIRST_MODULE = 0x102, LAST_MODULE = 0x106;
constexpr u32 EXTRA_MODULE = 43, EXTRA_MODULE_MODE = 2;

// Both helpers address the record through s0, so they work only after a routine has copied the
// record's address there.
u32 task_field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_task_field(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }

}  // namespace

// The GE library routines of the set-up, with the arguments they are given; the others are
// left as they are.
#define GE(N, F) KIT_CALL_NOADDR(N, eboot::F)
// These macros expand to several statements, so they cannot be the body of an unbraced if. GE4
// fills a3 first and works down to a0, so an argument must not read an argument register that an
// outer macro has already overwritten.
#define GE1(N, F, A0) \
  reg(R_A0) = (A0);   \
  GE(N, F)
#define GE2(N, F, A0, A1) \
  reg(R_A1) = (A1);       \
  GE1(N, F, A0)
#define GE3(N, F, A0, A1, A2) \
  reg(R_A2) = (A2);           \
  GE2(N, F, A0, A1)
#define GE4(N, F, A0, A1, A2, A3) \
  reg(R_A3) = (A3);               \
  GE3(N, F, A0, A1, A2)

// 0x09a974b8 dl_gfx_setup
constexpr kit::frame_layout DL_GFX_SETUP_FRAME{DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S0, DRAW_S0}}};
// State 5 calls this once, after it has stored the list's address in the record, because the first
// list is built in that block.
KIT_BODY(dl_gfx_setup) {
  KIT_BEGIN(dl_gfx_setup);
  KIT_FRAME_OPEN(DL_GFX_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  GE(1, ge_lib_init);
  GE3(2, ge_lib_list_begin, 0, task_field(DL_TASK_STATE_DISPLAY_LIST), LIST_BYTES);
  // The buffers sit end to end at 512 pixels a line: 512 * 272 * 2 bytes = 0x44000, so drawing
  // starts at 0, display at 0x44000 and depth at 0x88000.
  GE3(3, gelib_draw_buffer_set, 1, 0, 512);
  GE4(4, gelib_display_set, SCREEN_W, SCREEN_H, 0x44000, 512);
  GE2(5, gelib_depth_buffer_set, 0x88000, 512);
  // Works out to 1808 and 1912. With the viewport centred on 2048, 2048 that centre lands on pixel
  // 240, 136, the middle of the screen.
  GE2(6, gelib_offset_set, 2048 - SCREEN_W / 2, 2048 - SCREEN_H / 2);
  GE4(7, gelib_viewport_set, 2048, 2048, SCREEN_W, SCREEN_H);
  GE2(8, gelib_depth_range_set, 50000, 10000);
  // The blend call takes a fifth argument in t0, which GE4 does not fill.
  reg(R_T0) = 0;
  GE4(9, gelib_blend_set, 0, 2, 3, 0);
  GE1(10, gelib_enable, 4);
  GE4(11, gelib_scissor_set, 0, 0, SCREEN_W, SCREEN_H);
  GE1(12, gelib_enable, 2);
  GE3(13, gelib_alpha_func_set, 6, 0, 255);
  GE1(14, gelib_enable, 0);
  GE1(15, gelib_depth_func_set, 7);
  GE1(16, gelib_enable, 1);
  GE1(17, gelib_front_face_set, 1);
  GE1(18, gelib_shade_model_set, 1);
  GE1(19, gelib_enable, 6);
  GE1(20, gelib_disable, 10);
  GE1(21, gelib_ambient_set, 0xFF404040);
  GE1(22, gelib_material_set, 0xFFFFFFFF);
  GE2(23, gelib_tex_filter_set, 7, 1);
  GE2(24, gelib_tex_func_set, 0, 1);
  GE2(25, gelib_tex_wrap_set, 0, 0);
  // Float arguments travel in f12 and f13, out of reach of the GE macros, so they are set by hand
  // before a plain GE call.
  guest_regs.f[12] = 2.0f;
  guest_regs.f[13] = 1.0f;
  GE(26, gelib_tex_scale_set);
  GE1(27, gelib_clear_depth_set, 0);
  GE1(28, gelib_clear_stencil_set, 0);
  GE(29, gelib_list_close);
  GE2(30, gelib_sync, 0, 0);
  GE1(31, gelib_display_enable, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a97650 dl_frame_draw
constexpr kit::frame_layout DL_FRAME_DRAW_FRAME{DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S0, DRAW_S0}}};
// State 5 calls this once a pass, after the screens' step and before the frame wait and the buffer
// swap.
KIT_BODY(dl_frame_draw) {
  KIT_BEGIN(dl_frame_draw);
  KIT_FRAME_OPEN(DL_FRAME_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  GE3(1, ge_lib_list_begin, 0, task_field(DL_TASK_STATE_DISPLAY_LIST), LIST_BYTES);
  GE1(2, gelib_clear, 7);
  // Runs inside the open list and before the rectangle, so the dimming covers the deferred draws
  // as well.
  KIT_CALL_NOADDR(3, dl_stack16_run);
  {
    // The dim level moves by 16 a frame toward 192 while a savedata operation is pending, else
    // toward 0.
    const s32 level = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + DL_TASK_STATE_DIM_LEVEL)));
    // Kept signed so that a step below zero shows as negative and clamps: 7 - 16 = -9 becomes 0.
    // Upward, 185 + 16 = 201 becomes 192.
    s32 next;
    if (psp_load_u8(DL_SAVE_PENDING) != 0) {
      next = kit::as_signed(kit::add(u32(level), DIM_STEP));
      if (next > DIM_MAX) next = DIM_MAX;
    } else {
      next = kit::as_signed(kit::sub(u32(level), DIM_STEP));
      if (next < 0) next = 0;
    }
    psp_store_u16(reg(R_S0) + DL_TASK_STATE_DIM_LEVEL, u32(next) & 0xFFFF);
  }
  // The level becomes the top byte of the colour and the other three stay 0, so 192 gives
  // 0xC0000000. The level was stored just above, so the first pending frame already draws at 16.
  reg(R_A0) = (psp_load_u16(reg(R_S0) + DL_TASK_STATE_DIM_LEVEL) & 0xFF) << 24;
  guest_regs.f[12] = 0.0f;
  guest_regs.f[13] = 0.0f;
  guest_regs.f[14] = f32(SCREEN_W);
  guest_regs.f[15] = f32(SCREEN_H);
  KIT_CALL_NOADDR(4, dl_fill_rect);
  GE(5, gelib_list_close);
  GE2(6, gelib_sync, 0, 0);
  // The request is a flag, not a count, so several raises before a frame give one update. The
  // update comes after the list is closed and synced.
  if (psp_load_u8(DL_OSK_UPDATE_REQUEST) != 0) {
    reg(R_A0) = OSK_UPDATE_SPEED;
    KIT_IMPORT_NOADDR(7, sceUtilityOskUpdate);
    psp_store_u8(DL_OSK_UPDATE_REQUEST, 0);
  }
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(8, eboot::save_dialog_frame);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a98160 dl_module_loader_start
constexpr kit::frame_layout DL_MODULE_LOADER_START_FRAME{START_FRAME, {{R_RA, START_RA}, {R_S0, START_S0}}};
KIT_BODY(dl_module_loader_start) {
  KIT_BEGIN(dl_module_loader_start);
  KIT_FRAME_OPEN(DL_MODULE_LOADER_START_FRAME);
  // The mode is stored before the thread exists, because the thread picks its job from this field.
  psp_store_u32(reg(R_A0) + DL_TASK_STATE_LOADER_MODE, reg(R_A1));
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = DL_LOADER_THREAD_NAME;
  reg(R_A1) = dl_module_loader_thread::address;
  reg(R_A2) = LOADER_PRIORITY;
  reg(R_A3) = LOADER_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  set_task_field(DL_TASK_STATE_LOADER_THREAD, reg(R_V0));
  // The thread's argument is the record's address, passed as a four-byte block. The kernel copies
  // that block to the new thread's stack, so this frame may close at once.
  psp_store_u32(reg(R_SP) + START_ARGUMENT, reg(R_S0));
  reg(R_A0) = task_field(DL_TASK_STATE_LOADER_THREAD);
  reg(R_A1) = LOADER_ARGUMENT_BYTES;
  reg(R_A2) = reg(R_SP) + START_ARGUMENT;
  KIT_IMPORT_NOADDR(2, sceKernelStartThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a981c0 dl_module_loader_thread
// The record lives in s0 across the loads; the thread ends by deleting itself.
constexpr kit::frame_layout DL_MODULE_LOADER_THREAD_FRAME{THREAD_FRAME, {{R_RA, THREAD_RA}, {R_S0, THREAD_S0}}};
KIT_BODY(dl_module_loader_thread) {
  KIT_BEGIN(dl_module_loader_thread);
  KIT_FRAME_OPEN(DL_MODULE_LOADER_THREAD_FRAME);
  // a1 points at the copied argument block, so one more load is needed to reach the record.
  reg(R_S0) = psp_load_u32(reg(R_A1));
  // Cleared ahead of the first load or unload, so the flag reads 0 while the job is under way.
  psp_store_u8(reg(R_S0) + DL_TASK_STATE_LOADER_DONE, 0);
  // Mode 0 loads; any other value unloads.
  if (task_field(DL_TASK_STATE_LOADER_MODE) == 0) {
    reg(R_A0) = FIRST_MODULE;
    KIT_IMPORT_NOADDR(1, sceUtilityLoadModule);
    reg(R_A0) = FIRST_MODULE + 1;
    KIT_IMPORT_NOADDR(2, sceUtilityLoadModule);
    reg(R_A0) = FIRST_MODULE + 2;
    KIT_IMPORT_NOADDR(3, sceUtilityLoadModule);
    reg(R_A0) = FIRST_MODULE + 3;
    KIT_IMPORT_NOADDR(4, sceUtilityLoadModule);
    reg(R_A0) = LAST_MODULE;
    KIT_IMPORT_NOADDR(5, sceUtilityLoadModule);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = EXTRA_MODULE;
    reg(R_A2) = EXTRA_MODULE_MODE;
    // A virtual call: the object's first word is its table, and the entry is read from there. The
    // result is kept as the module id, which the unload job hands to module_stop_unload.
    KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_MODULE_LOAD));
    set_task_field(DL_TASK_STATE_MODULE_ID, reg(R_V0));
  } else {
    // The reverse of the load order: the module loaded last is stopped first, then 0x106 goes down
    // to 0x102.
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = task_field(DL_TASK_STATE_MODULE_ID);
    KIT_CALL_NOADDR(7, eboot::module_stop_unload);
    reg(R_A0) = LAST_MODULE;
    KIT_IMPORT_NOADDR(8, sceUtilityUnloadModule);
    reg(R_A0) = LAST_MODULE - 1;
    KIT_IMPORT_NOADDR(9, sceUtilityUnloadModule);
    reg(R_A0) = LAST_MODULE - 2;
    KIT_IMPORT_NOADDR(10, sceUtilityUnloadModule);
    reg(R_A0) = LAST_MODULE - 3;
    KIT_IMPORT_NOADDR(11, sceUtilityUnloadModule);
    reg(R_A0) = FIRST_MODULE;
    KIT_IMPORT_NOADDR(12, sceUtilityUnloadModule);
  }
  // Raised after the job's last call and after the module id is stored, since the step moves on
  // once it reads this flag.
  psp_store_u8(reg(R_S0) + DL_TASK_STATE_LOADER_DONE, 1);
  reg(R_A0) = 0;
  // On the platform this call does not return; the lines after it matter where it does, as with
  // the test's fake.
  KIT_IMPORT_NOADDR(13, sceKernelExitDeleteThread);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a98288 dl_draw_fe_images
constexpr kit::frame_layout DL_DRAW_FE_IMAGES_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_draw_fe_images) {
  KIT_BEGIN(dl_draw_fe_images);
  KIT_FRAME_OPEN(DL_DRAW_FE_IMAGES_FRAME);
  // The state pointer is loaded again before each of the three calls, as a0 need not survive a
  // call. The task address that the step passes in a0 is overwritten here unread.
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, demo_sub::fe_draw_image_a);
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_NOADDR(2, demo_sub::fe_draw_image_b);
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = 7;
  KIT_CALL_NOADDR(3, demo_sub::fe_draw_lang_image);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
