// The graphics system's start-up, its double-buffered frame lists and the per-frame pass that
// paces the game on the vblank, shows the frame buffer and submits the previous pass's list; the
// draw chains every drawing routine appends its GE blocks to.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/graphics_base/texture_slots.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 FRAME_BUFFER_WIDTH = 512;
constexpr u32 FRAME_BUFFER_FORMAT = 1;  // 16 bits: 5-5-5-1

u32 frame_head(u32 gs, u32 buffer) { return gs + GRAPHICS_SYSTEM_FRAME_HEADS + GRAPHICS_SYSTEM_FRAME_HEAD_SIZE * buffer; }
u32 list_area(u32 gs, u32 buffer) { return gs + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * buffer; }

// Hangs the n words at block on chain k: the chain's tail pair is moved into the block's spare
// last pair and replaced by a jump into the block.
void chain_append(u32 gs, u32 block, u32 n, u32 k) {
  const u32 last = block + 4 * n - 8;
  const u32 tail_slot = gs + GRAPHICS_SYSTEM_CHAIN_TAILS + 4 * k;
  const u32 tail = psp_load_u32(tail_slot);
  psp_store_u32(last, psp_load_u32(tail));
  psp_store_u32(last + 4, psp_load_u32(tail + 4));
  psp_store_u32(tail, 0x10000000u | ((block & 0xFF000000u) >> 8));
  psp_store_u32(tail + 4, 0x08000000u | (block & 0x00FFFFFFu));
  psp_store_u32(tail_slot, last);
}

// One word of gfx_chain_copy_append's copy: the word at a1 to list_free, both advanced; t0 counts.
void copy_word() {
  const u32 gs = reg(R_A0);
  const u32 dest = psp_load_u32(gs + GRAPHICS_SYSTEM_LIST_FREE);
  psp_store_u32(dest, psp_load_u32(reg(R_A1)));
  psp_store_u32(gs + GRAPHICS_SYSTEM_LIST_FREE, dest + 4);
  reg(R_A1) += 4;
  reg(R_T0) += 1;
}

}  // namespace

// 0x08858ff4 gfx_init: a0 the GraphicsSystem (s0). Display mode, VRAM translation, head 0, the
// start-up list, the finish callback, then buffer 1 ready to fill. 32-byte frame: ra +12, s0 +8,
// the callback block at +16.
KIT_BODY(gfx_init) {
  KIT_BEGIN(gfx_init);
  kit::frame_open(32);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 0;
  reg(R_A1) = 480;
  reg(R_A2) = 272;
  KIT_IMPORT_NOADDR(1, sceDisplaySetMode);
  reg(R_A0) = 1024;
  KIT_IMPORT_NOADDR(2, sceGeEdramSetAddrTranslation);
  psp_store_u32(reg(R_S0) + GRAPHICS_SYSTEM_BUFFER_INDEX, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, gfx_frame_head_reset);
  reg(R_A0) = GFX_STARTUP_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = 0xFFFFFFFFu;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(4, sceGeListEnQueue);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(5, sceGeListSync);
  psp_store_u32(reg(R_SP) + 16, 0);
  psp_store_u32(reg(R_SP) + 20, 0);
  psp_store_u32(reg(R_SP) + 24, gfx_ge_finish_callback::address);
  psp_store_u32(reg(R_SP) + 28, 0);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_IMPORT_NOADDR(6, sceGeSetCallback);
  psp_store_u32(reg(R_S0) + GRAPHICS_SYSTEM_GE_CALLBACK_ID, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, gfx_list_flip);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, gfx_frame_head_reset);
  psp_store_u8(GFX_FRAME_LIST_DONE, 1);
  psp_store_u8(reg(R_S0) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088590b0 gfx_frame: a0 the GraphicsSystem (s0). Waits for the last frame list, steps the
// dialogs (and the network objects in network play), shows the frame buffer unless another part
// owns the display, sleeps until the vblank handler wakes it, flips and submits the list built
// since the previous pass. The frame is ours (the description gives none): 16 bytes, ra +12, s0 +8.
KIT_BODY(gfx_frame) {
  KIT_BEGIN(gfx_frame);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, gfx_frame_list_wait);
  reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, osk_dialog_step);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(3, net_session_step);
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    KIT_CALL_NOADDR(4, adhoc_layer_step);
    reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    KIT_CALL_NOADDR(5, net_peer_object_step);
  }
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(6, system_dialog_step);
  if (psp_load_u8(reg(R_S0) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, gfx_display_swap);
  }
  KIT_CALL_NOADDR(8, gfx_vblank_sleep);
  KIT_IMPORT_NOADDR(9, sceKernelDcacheWritebackAll);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, gfx_list_flip);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, gfx_frame_list_enqueue);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08859188 gfx_vblank_handler: the vblank sub-interrupt handler (its arguments are not read).
// Wakes the main thread every second vblank, or every vblank at 60 frames per second unless the
// word 0x08b59914 keeps the two-vblank pace; a vblank that finds the thread not yet back asleep
// only ticks. The frame is ours: 16 bytes, ra +12.
KIT_BODY(gfx_vblank_handler) {
  KIT_BEGIN(gfx_vblank_handler);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  psp_store_u32(GFX_VBLANK_COUNT, psp_load_u32(GFX_VBLANK_COUNT) + 1);
  if ((!(fps60_enabled() && psp_load_u32(GFX_FPS60_BLOCK) == 0) && kit::slt(psp_load_u32(GFX_VBLANK_COUNT), 2)) ||
      psp_load_u8(GFX_VBLANK_WAKE_SENT) != 0) {
    psp_store_u32(GFX_VBLANK_IDLE_TICK, 1);
  } else {
    psp_store_u8(GFX_VBLANK_WAKE_SENT, 1);
    psp_store_u32(GFX_VBLANK_COUNT, 0);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(1, frame_timer_restart);
    reg(R_A0) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_MAIN_THREAD);
    KIT_IMPORT_NOADDR(2, sceKernelWakeupThread);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08859174 gfx_vblank_handler_install: the vblank handler on sub-interrupt 0, argument 0, by a
// tail call of the SDK helper.
KIT_BODY(gfx_vblank_handler_install) {
  KIT_ENTER(gfx_vblank_handler_install);
  reg(R_A0) = 0;
  reg(R_A1) = gfx_vblank_handler::address;
  reg(R_A2) = 0;
  KIT_TAIL(sdk_start_helper);
}

// 0x08859218 gfx_vblank_sleep: clears vblank_wake_sent and sleeps; v0 = the sleep's result.
KIT_BODY(gfx_vblank_sleep) {
  KIT_ENTER(gfx_vblank_sleep);
  psp_store_u8(GFX_VBLANK_WAKE_SENT, 0);
  KIT_TAIL_IMPORT(sceKernelSleepThreadCB);
}

// 0x08859224 gfx_list_flip: a0 the GraphicsSystem (s0). The other buffer: its set-up list run
// to completion, list_free at the start of its area, its head rebuilt. The frame is ours: 16
// bytes, ra +12, s0 +8.
KIT_BODY(gfx_list_flip) {
  KIT_BEGIN(gfx_list_flip);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  {
    const u32 b = psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_BUFFER_INDEX) ^ 1;
    psp_store_u32(reg(R_S0) + GRAPHICS_SYSTEM_BUFFER_INDEX, b);
    reg(R_A0) = GFX_SETUP_LISTS + GFX_SETUP_LIST_STRIDE * b;
  }
  reg(R_A1) = 0;
  reg(R_A2) = 0xFFFFFFFFu;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(1, sceGeListEnQueue);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(2, sceGeListSync);
  psp_store_u32(reg(R_S0) + GRAPHICS_SYSTEM_LIST_FREE, list_area(reg(R_S0), psp_load_u32(reg(R_S0) + GRAPHICS_SYSTEM_BUFFER_INDEX)));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, gfx_frame_head_reset);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088592a8 gfx_display_swap: a0 the GraphicsSystem. Shows texture slot 0 or 1 (by
// buffer_index), 512 pixels a line, 16-bit, at the next frame. The frame is ours: 16 bytes, ra +12.
KIT_BODY(gfx_display_swap) {
  KIT_BEGIN(gfx_display_swap);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A1) = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_BUFFER_INDEX) != 0 ? 1 : 0;
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  KIT_CALL_NOADDR(1, texture_slot_address);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = FRAME_BUFFER_WIDTH;
  reg(R_A2) = FRAME_BUFFER_FORMAT;
  reg(R_A3) = 1;
  KIT_IMPORT_NOADDR(2, sceDisplaySetFrameBuf);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088592e4 gfx_frame_head_reset: a0 the GraphicsSystem; the build of the current head with
// its starting registers.
KIT_BODY(gfx_frame_head_reset) {
  KIT_ENTER(gfx_frame_head_reset);
  reg(R_A1) = reg(R_A0) + GRAPHICS_SYSTEM_FRAME_HEAD_SIZE * psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_BUFFER_INDEX);
  reg(R_A2) = 0x08000000u;
  reg(R_A3) = 0x10000000u;
  reg(R_T0) = 0xFF000000u;
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_A1) + GRAPHICS_SYSTEM_FRAME_HEADS;
  reg(R_V1) = reg(R_A0);
  KIT_TAIL(gfx_frame_head_build);
}

// 0x08859310 gfx_frame_head_build: t2 the head's first pair, v1 the cursor over chain_tail, t1
// the pairs written. Pairs 0..18 link to the next pair, pair 19 to the closing list; each chain
// tail is its own pair.
KIT_BODY(gfx_frame_head_build) {
  KIT_ENTER(gfx_frame_head_build);
  while (reg(R_T1) < GRAPHICS_SYSTEM_CHAIN_COUNT - 1) {
    const u32 pair = reg(R_T2);
    const u32 next = pair + 8;
    psp_store_u32(pair, reg(R_A3) | ((next & reg(R_T0)) >> 8));
    psp_store_u32(pair + 4, reg(R_A2) | (next & 0x00FFFFFFu));
    psp_store_u32(reg(R_V1) + GRAPHICS_SYSTEM_CHAIN_TAILS, pair);
    reg(R_T2) = next;
    reg(R_V1) += 4;
    reg(R_T1) += 1;
  }
  psp_store_u32(reg(R_T2), gfx_link_base(GFX_CLOSING_LIST));
  psp_store_u32(reg(R_T2) + 4, gfx_link_jump(GFX_CLOSING_LIST));
  psp_store_u32(reg(R_V1) + GRAPHICS_SYSTEM_CHAIN_TAILS, reg(R_T2));
  KIT_RETURN();
}

// 0x08859480 gfx_chain_copy_append: a0 the GraphicsSystem, a1 the n prepared words, a2 n, a3
// chain k. Copies them to list_free and appends them to chain k; v0 = 1, or 0 for a chain
// outside 0..19 or a block that would fill the area. The copy keeps a1 (next source word), t0
// (words copied), v0 (n - 8) and v1 (the block's start) in registers, as its loop entries expect.
KIT_ENTRIES(gfx_chain_copy_append, inner(0x08859524), inner(0x0885966c));
KIT_BODY(gfx_chain_copy_append) {
  KIT_BEGIN(gfx_chain_copy_append);
  if (kit::slt(reg(R_A3), 0) || kit::slt(19, reg(R_A3))) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  {
    const u32 gs = reg(R_A0);
    const u32 start = gs + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * psp_load_u32(gs + GRAPHICS_SYSTEM_BUFFER_INDEX);
    kit::div(psp_load_u32(gs + GRAPHICS_SYSTEM_LIST_FREE) - start, 4);
    if (guest_regs.lo + reg(R_A2) >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    reg(R_V1) = psp_load_u32(gs + GRAPHICS_SYSTEM_LIST_FREE);
  }
  reg(R_T0) = 0;
  reg(R_V0) = reg(R_A2) - 8;
  if (kit::slt(reg(R_T0), reg(R_V0))) {
    for (;;) {
      KIT_LABEL(0x08859524);  // eight words a turn
      for (int i = 0; i < 8; ++i) copy_word();
      if (!kit::slt(reg(R_T0), reg(R_V0))) break;
    }
  }
  KIT_LABEL(0x0885966c);  // one word a turn, then the append
  while (kit::slt(reg(R_T0), reg(R_A2))) copy_word();
  chain_append(reg(R_A0), reg(R_V1), reg(R_A2), reg(R_A3));
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

// 0x088596c8 gfx_chain_append: a0 the GraphicsSystem, a1 block, a2 its length n in words (its
// last pair spare), a3 chain k; v0 = 1. Nothing is checked.
KIT_BODY(gfx_chain_append) {
  KIT_ENTER(gfx_chain_append);
  chain_append(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3));
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x08859728 gfx_frame_list_enqueue: a0 the GraphicsSystem. Marks the frame list running and
// submits the head of the other buffer with the finish callback; v0 = the list id.
KIT_BODY(gfx_frame_list_enqueue) {
  KIT_ENTER(gfx_frame_list_enqueue);
  psp_store_u8(GFX_FRAME_LIST_DONE, 0);
  const u32 gs = reg(R_A0);
  reg(R_A0) = frame_head(gs, psp_load_u32(gs + GRAPHICS_SYSTEM_BUFFER_INDEX) ^ 1);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(gs + GRAPHICS_SYSTEM_GE_CALLBACK_ID);
  reg(R_A3) = 0;
  KIT_TAIL_IMPORT(sceGeListEnQueue);
}

// 0x08859768 gfx_ge_finish_callback: the frame list has run.
KIT_BODY(gfx_ge_finish_callback) {
  KIT_ENTER(gfx_ge_finish_callback);
  psp_store_u8(GFX_FRAME_LIST_DONE, 1);
  KIT_RETURN();
}

// 0x088597bc gfx_frame_list_wait: spins until frame_list_done is set (the GE's finish callback
// sets it; the firmware runs it before the call that submitted the list returns).
KIT_ENTRIES(gfx_frame_list_wait, inner(0x088597d8));
KIT_BODY(gfx_frame_list_wait) {
  KIT_BEGIN(gfx_frame_list_wait);
  reg(R_V1) = 0x08A60000u;
  KIT_LABEL(0x088597d8);  // gfx_frame_list_wait_loop
  while (psp_load_u8(reg(R_V1) + (GFX_FRAME_LIST_DONE & 0xFFFF)) == 0) {
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088597fc gfx_list_ptr_get: v0 = list_free.
KIT_BODY(gfx_list_ptr_get) {
  KIT_ENTER(gfx_list_ptr_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE);
  KIT_RETURN();
}

// 0x0885980c gfx_list_ptr_set: list_free = a1, unchecked.
KIT_BODY(gfx_list_ptr_set) {
  KIT_ENTER(gfx_list_ptr_set);
  psp_store_u32(reg(R_A0) + GRAPHICS_SYSTEM_LIST_FREE, reg(R_A1));
  KIT_RETURN();
}

}  // namespace game::eboot
