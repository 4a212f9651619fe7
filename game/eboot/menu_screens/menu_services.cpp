// Services the whole menu layer shares: the 2D render-state block every 2D screen emits first,
// the UI request ring's pump, busy count and serial search, the popup pass, the menu context's
// per-pass tick and the short exclusive action claim, and two small routines.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_banner.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CLAIM_HOLD_PASSES = 4;

// The GE commands of the fixed 2D state: no depth test, source-alpha blending, no alpha test,
// modulated RGBA texturing with UV mapping, repeat wrapping, nearest filtering; then the
// terminating pair that chaining replaces.
constexpr u32 STATE_2D_WORDS[12] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000, 0xDBFF0003,
                                     0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000, 0x10000000, 0x08000000};

u32 request(u32 ctx, u32 i) { return ctx + MENU_CONTEXT_UI_REQUESTS + MENU_CONTEXT_UI_REQUEST_SIZE * i; }

}  // namespace

// 0x08823a50 ui_panel_frame_draw: a0 the MenuContext. Unless the save flag suppresses it: layer
// 14, text layer 5, the 2D state, the ring pump, then a step of every active popup. s0 the
// context, s1 the entry index at the loop head 0x08823aac.
KIT_ENTRIES(ui_panel_frame_draw, inner(0x08823aac));
KIT_BODY(ui_panel_frame_draw) {
  KIT_BEGIN(ui_panel_frame_draw);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 14);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 5;
    KIT_CALL_NOADDR(2, text_set_layer);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, ui_emit_2d_state);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, ui_request_ring_pump);
    reg(R_S1) = 0;
    KIT_LABEL(0x08823aac);  // the popup loop
    for (; reg(R_S1) < MENU_CONTEXT_UI_REQUEST_COUNT; reg(R_S1) = reg(R_S1) + 1) {
      if (psp_load_u8(request(reg(R_S0), reg(R_S1)) + NOTICE_BANNER_ACTIVE) == 0) continue;
      reg(R_A0) = request(reg(R_S0), reg(R_S1));
      KIT_CALL_NOADDR(5, ui_request_entry_step);
    }
  }
  kit::restore(R_RA, 12);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08823ae4 ui_request_serial_pending: a0 the MenuContext, a1 a serial (its low byte). v0 = 1
// when one of the queued requests, searched from the oldest, carries it. At the loop head
// 0x08823b0c: a2 the count, a3 the head, t0 the position k; t1 and v1 the entry searched. Both
// exits end on the bare return that is also menu_noop.
KIT_ENTRIES(ui_request_serial_pending, inner(0x08823b0c));
KIT_BODY(ui_request_serial_pending) {
  KIT_BEGIN(ui_request_serial_pending);
  reg(R_A2) = kit::sext8(psp_load_u8(reg(R_A0) + MENU_CONTEXT_REQUEST_COUNT));
  reg(R_V0) = 0;
  if (kit::slt(reg(R_A2), 1) != 0) KIT_RETURN();
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_A0) + MENU_CONTEXT_REQUEST_HEAD));
  reg(R_T0) = 0;
  KIT_LABEL(0x08823b0c);  // the search
  for (; kit::slt(reg(R_T0), reg(R_A2)) != 0; reg(R_T0) = reg(R_T0) + 1) {
    kit::div(reg(R_A3) + reg(R_T0), MENU_CONTEXT_UI_REQUEST_COUNT);
    reg(R_T1) = guest_regs.hi;
    reg(R_V1) = psp_load_u8(reg(R_A0) + MENU_CONTEXT_UI_REQUESTS + MENU_CONTEXT_UI_REQUEST_SIZE * reg(R_T1) +
                            NOTICE_BANNER_QUEUED_SERIAL);
    if (reg(R_V1) == (reg(R_A1) & 0xFF)) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x08823b50 menu_noop: returns at once.
KIT_BODY(menu_noop) {
  KIT_ENTER(menu_noop);
  KIT_RETURN();
}

// 0x08823b58 ui_request_ring_pump: a0 the MenuContext. Starts the oldest queued request in its
// own slot when no popup is shown. s0 the context; at the scan head 0x08823ba4 a1 is the index
// and a0 the context + 36 x index.
KIT_ENTRIES(ui_request_ring_pump, inner(0x08823ba4));
KIT_BODY(ui_request_ring_pump) {
  KIT_BEGIN(ui_request_ring_pump);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if ((psp_load_u32(state + GAME_STATE_FLAGS) & 1) == 0 && psp_load_u8(state + GAME_STATE_SCENE_RUNNING) == 1)
      goto out;
  }
  reg(R_A1) = 0;
  KIT_LABEL(0x08823ba4);  // the scan for a shown popup, then the start
  for (; reg(R_A1) < MENU_CONTEXT_UI_REQUEST_COUNT; reg(R_A1) = reg(R_A1) + 1) {
    reg(R_A0) = reg(R_S0) + MENU_CONTEXT_UI_REQUEST_SIZE * reg(R_A1);
    if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_UI_REQUESTS) != 0) goto out;
  }
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_COUNT)), 1) != 0) goto out;
  reg(R_A0) = request(reg(R_S0), kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_HEAD)));
  if (psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_KIND) == NOTICE_BANNER_QUEUED_WORD ||
      psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_KIND) == NOTICE_BANNER_QUEUED_ALLOCATED) {
    reg(R_A3) = psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_KIND) == NOTICE_BANNER_QUEUED_WORD ? 0 : 1;
    reg(R_A1) = psp_load_u32(reg(R_A0) + NOTICE_BANNER_TEXT);
    reg(R_A2) = psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_SERIAL);
    KIT_CALL_NOADDR(1, ui_request_entry_start_word);
  } else {
    reg(R_A1) = psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_KIND);
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_A0) + NOTICE_BANNER_QUEUED_VALUE_A));
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_A0) + NOTICE_BANNER_QUEUED_VALUE_B));
    reg(R_T0) = psp_load_u8(reg(R_A0) + NOTICE_BANNER_QUEUED_SERIAL);
    KIT_CALL_NOADDR(2, ui_request_entry_start);
  }
  {
    const u32 head = psp_load_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_HEAD) + 1;
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_HEAD, kit::slt(kit::sext8(head), 20) != 0 ? head : 0);
  }
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_SHOWN, 60);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_COUNT, psp_load_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_COUNT) - 1);
out:
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08823c84 ui_request_busy_count: a0 the MenuContext. v0 = the popups shown plus the requests
// queued. At the loop head 0x08823c90: a1 the index, v1 the context + 36 x index, a2 the count.
KIT_ENTRIES(ui_request_busy_count, inner(0x08823c90));
KIT_BODY(ui_request_busy_count) {
  KIT_BEGIN(ui_request_busy_count);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_LABEL(0x08823c90);  // the count
  for (; reg(R_A1) < MENU_CONTEXT_UI_REQUEST_COUNT; reg(R_A1) = reg(R_A1) + 1) {
    reg(R_V1) = reg(R_A0) + MENU_CONTEXT_UI_REQUEST_SIZE * reg(R_A1);
    if (psp_load_u8(reg(R_V1) + MENU_CONTEXT_UI_REQUESTS) != 0) reg(R_A2) = reg(R_A2) + 1;
  }
  reg(R_V0) = reg(R_A2) + kit::sext8(psp_load_u8(reg(R_A0) + MENU_CONTEXT_REQUEST_COUNT));
  KIT_RETURN();
  KIT_END();
}

// 0x08825104 record_kind_name_text: a1 a record (0 = none); v0 = the name text of its kind byte
// +5, or 0. 16-byte frame, ra +12.
KIT_ENTRIES(record_kind_name_text);
KIT_BODY(record_kind_name_text) {
  KIT_BEGIN(record_kind_name_text);
  if (reg(R_A1) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(KIND_NAME_IDS + 2 * psp_load_u8(reg(R_A1) + 5));
  KIT_CALL_NOADDR(1, game_data_table0_record);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08825d38 menu_context_tick: a0 the MenuContext. Counts the halfword +1530 down towards 0 in
// the passes the hold byte +1520, bit 0x80 of +1542 and bit 0x40 of +1512 allow, clearing bit
// 0x2 of +1512 in just those passes; while +1520 holds it, the countdown stays 0 unless bit 0x2
// is set.
KIT_BODY(menu_context_tick) {
  KIT_ENTER(menu_context_tick);
  if (kit::sext8(psp_load_u8(reg(R_A0) + MENU_CONTEXT_TICK_HOLD)) != 0) {
    if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_MENU_FLAGS) & 0x2) == 0)
      psp_store_u16(reg(R_A0) + MENU_CONTEXT_COUNTDOWN, 0);
    KIT_RETURN();
  }
  if ((psp_load_u8(reg(R_A0) + MENU_CONTEXT_TICK_STOP) & 0x80) != 0) KIT_RETURN();
  reg(R_V1) = psp_load_u32(reg(R_A0) + MENU_CONTEXT_MENU_FLAGS);
  if ((reg(R_V1) & 0x40) != 0) KIT_RETURN();
  psp_store_u32(reg(R_A0) + MENU_CONTEXT_MENU_FLAGS, reg(R_V1) & 0xFFFFFFFD);
  reg(R_V1) = psp_load_u16(reg(R_A0) + MENU_CONTEXT_COUNTDOWN);
  if (reg(R_V1) != 0) psp_store_u16(reg(R_A0) + MENU_CONTEXT_COUNTDOWN, reg(R_V1) - 1);
  KIT_RETURN();
}

// 0x08825da8 ui_emit_2d_state: a0 a record with its draw layer at +1332. Writes the 2D state
// block at the display list's free pointer, chains it into the layer's chain and moves the free
// pointer past it. s0 the block, s1 the record; 16-byte frame.
KIT_ENTRIES(ui_emit_2d_state);
KIT_BODY(ui_emit_2d_state) {
  KIT_BEGIN(ui_emit_2d_state);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  reg(R_S0) = reg(R_V0);
  for (u32 k = 0; k < 12; ++k) psp_store_u32(reg(R_S0) + 4 * k, STATE_2D_WORDS[k]);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 12;
  reg(R_A3) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER);
  KIT_CALL_NOADDR(2, gfx_chain_append);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0) + 48;
  KIT_CALL_NOADDR(3, gfx_list_ptr_set);
  kit::restore(R_RA, 12);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088268e0 menu_action_claim: a0 the MenuContext, a1 the caller's token (u16). v0 = 1 when the
// claim is granted (a new serial, stored in the token) or renewed by its holder; either way the
// hold restarts at 4 passes. Refused while the item notice is open.
KIT_BODY(menu_action_claim) {
  KIT_ENTER(menu_action_claim);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_KIND) != 0) KIT_RETURN();
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_HOLD)), 1) != 0) {
    reg(R_V1) = (psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_TICKET) + 1) & 0xFFFF;
    psp_store_u16(reg(R_A0) + MENU_CONTEXT_LOCK_TICKET, reg(R_V1));
    psp_store_u16(reg(R_A1), reg(R_V1));
  } else if (psp_load_u16(reg(R_A1)) != psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_TICKET)) {
    KIT_RETURN();
  }
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_LOCK_HOLD, CLAIM_HOLD_PASSES);
  reg(R_V0) = 1;
  KIT_RETURN();
}

}  // namespace game::eboot
