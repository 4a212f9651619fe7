// The interface's frame: the per-frame hub that follows the local character, runs the prompt and
// the menu input and then the three draw passes (the HUD on layer 9, the menus on layer 10, the
// top layer on 11) and the top panel.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/event_scene_control.h"

namespace game::eboot {

using kit::reg;

namespace {

// Bits of the context's UI flag word. UI_ACTION_HOLD suspends the normal frame, UI_CAMERA_FLAG
// carries the camera's state into the next frame's input, and UI_ITEM873_STARTED lasts a single
// frame.
constexpr u32 UI_ITEM873_STARTED = 0x1, UI_RUNNING = 0x2, UI_CAMERA_FLAG = 0x20, UI_ACTION_HOLD = 0x400;
constexpr u32 STATUS_FULL_HUD = 0x1, STATUS_BOX_OPEN = 0x2, STATUS_TALLY_OPEN = 0x200;
constexpr u32 SCROLL_BACK_BAR = 0x4, SCROLL_BACK_SECOND = 0x10;
// Masks in the PSP's button layout. PROMPT_CONFIRM combines Start (0x0008), Circle (0x2000) and
// Cross (0x4000), so one of the three is enough to answer the prompt.
constexpr u32 BUTTON_SELECT = 0x0001, BUTTON_START = 0x0008, PROMPT_CONFIRM = 0x6008;
constexpr u32 SOUND_CONFIRM = 20, SOUND_START_MENU = 17;
constexpr u32 LIST_WINDOW_ON = 0x100;               // GameState flags
constexpr u32 SHOW_DESCRIPTION = 0x4;               // second flags

// Bound for the menu cursor before it indexes PAGE_TABLE: cursors 0 to 10 have an entry, and
// anything higher skips the page drawers.
constexpr u32 PAGES = 11;
constexpr u32 INFO_WINDOW_ENTRY = 4;

// Reads through s0, so it works only after a routine has moved the context there, and while s0
// still holds it.
u32 ctx_u8(u32 offset) { return psp_load_u8(reg(R_S0) + offset); }
void set_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) | bits); }
void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }
bool list_window_on() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & LIST_WINDOW_ON) != 0; }

// A step toward the target by one.
u32 toward(u32 shown, u32 target) {
  // Moves one unit a call and stops on the target, so a shown value of 100 needs 40 frames to
  // reach 60. The comparison is signed; callers must pass sign-extended values, or a negative one
  // would count as very large.
  if (shown == target) return shown;
  return kit::slt(shown, target) ? shown + 1 : shown - 1;
}

}  // namespace

// 0x0883f270 menu_context_frame_update: a0 MenuContext. Frame 32: the sound's stack word +0,
// s0 +16 (the context), s1 +20 (the local character), s2 +24 (the frame's buttons), ra +28.
constexpr kit::frame_layout FRAME_OF_MENU_CONTEXT_FRAME_UPDATE{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Early states leave with a reduced frame. A running frame updates the shown values, then the
// prompt, then input, and ends in the draw passes. Jumps to window_layer include the window
// drawing, jumps to passes skip it, and jumps to done skip the passes altogether.
KIT_BODY(menu_context_frame_update) {
  KIT_ENTER(menu_context_frame_update);
  // Tested before the frame is opened, so this return has no saved registers to restore. While the
  // event object has a request pending, nothing here runs or draws.
  if (psp_load_u32(psp_load_u32(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_MENU_CONTEXT_FRAME_UPDATE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_A0) = game_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  // This state closes whatever menu is open: mode, window, sub-state, box latch and map-only are
  // all cleared. Only the panel frame and the menu effect are then processed, without input or the
  // three draw passes.
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(2, menu_pending_items_hand_over, reg(R_S0));
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE, 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_BOX_LATCH, 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_WINDOW, 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_SUBSTATE, 0);
    psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_ONLY, 0);
    KIT_CALL_NOADDR_WITH(3, ui_panel_frame_draw, reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, menu_effect_update, reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, menu_effect_draw, reg(R_S0));
    goto done;
  }
  // During the hold only the panel frame is drawn. The hold ends once the character matches none
  // of the three byte pairs; the bit is cleared and this frame still stops, so normal processing
  // resumes on the next call.
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & UI_ACTION_HOLD) != 0) {
    KIT_CALL_NOADDR_WITH(6, ui_panel_frame_draw, reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, actor_byte_pair_equals, reg(R_S1), 0, 115);
    if ((reg(R_V0) & 0xFF) != 0) goto done;
    KIT_CALL_NOADDR_WITH(8, actor_byte_pair_equals, reg(R_S1), 0, 78);
    if ((reg(R_V0) & 0xFF) != 0) goto done;
    KIT_CALL_NOADDR_WITH(9, actor_byte_pair_equals, reg(R_S1), 5, 12);
    if ((reg(R_V0) & 0xFF) != 0) goto done;
    clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_ACTION_HOLD);
    goto done;
  }
  KIT_CALL_NOADDR(10, buttons_unless_blocked);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  // Uses the camera bit recorded at the end of an earlier frame, since this frame's camera query
  // comes only after the draw passes. Select is thus masked one frame late.
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & UI_CAMERA_FLAG) != 0) reg(R_S2) &= ~BUTTON_SELECT;
  // First frame: the shown health is copied straight from the character, so it does not count up
  // from an old value. Input is skipped, and the running branch starts with the next frame.
  if (ctx_u8(MENU_CONTEXT_HUD_STATE) == 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_HUD_STATE, 1);
    psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_HP, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_SECOND_VITAL, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH));
    goto passes;
  }
  if (ctx_u8(MENU_CONTEXT_HUD_STATE) != 1) goto passes;

  // The running frame: vitals and selectors.
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_HP,
                toward(kit::sext16(psp_load_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_HP)),
                       kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH))));
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_SECOND_VITAL, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH));
  clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_RUNNING);
  // The new slot is recorded before it is tested, so a slot that is not selectable is looked at
  // once and not again on each frame. Only a selectable one starts the two-step scroll.
  if (psp_load_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_SLOT) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT)) {
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_SLOT, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_POUCH_SLOT);
    KIT_CALL_NOADDR(11, pouch_slot_selectable);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_BAR_SCROLL, 2);
      const bool back = (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE) & SCROLL_BACK_BAR) != 0;
      // The direction is a byte, so 0xFF stands for -1, a scroll backwards.
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_BAR_SCROLL_DIR, back ? 0xFF : 1);
    }
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1) {
    const u32 v = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_SLOT);
    if (psp_load_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_SECOND) != v) {
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_SHOWN_SECOND, v);
      // 0xFF is still recorded as the shown value but starts no scroll. A later change to a real
      // slot is then seen as a difference and scrolls.
      if (v != 0xFF) {
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_SECOND_SCROLL, 2);
        const bool back = (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE) & SCROLL_BACK_SECOND) != 0;
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_SECOND_SCROLL_DIR, back ? 0xFF : 1);
      }
    }
  }
  // Cleared on each running frame and set again below only on the first frame of the state, so
  // readers see it as a one-frame pulse.
  clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_ITEM873_STARTED);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(12, player_item873_state_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    // The counter stands at 4 while the state is off. When the state comes on, 4 sets the flag and
    // drops to 3; the following frames count 3, 2, 1, 0 without setting it. One frame with the
    // state off reloads 4, and the flag can fire again.
    const u32 edge = ctx_u8(MENU_CONTEXT_ITEM873_EDGE);
    if (edge >= 4) set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_ITEM873_STARTED);
    if (edge != 0) psp_store_u8(reg(R_S0) + MENU_CONTEXT_ITEM873_EDGE, edge - 1);
  } else {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_ITEM873_EDGE, 4);
  }
  // The reduced HUD is decided anew each running frame: the request byte counts only while the
  // character's full-HUD bit is clear.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REDUCED_HUD, 0);
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & STATUS_FULL_HUD) == 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_REDUCED_HUD, ctx_u8(MENU_CONTEXT_REDUCED_REQUEST));
  }
  if (ctx_u8(MENU_CONTEXT_MAP_PING_COUNTDOWN) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_PING_COUNTDOWN, ctx_u8(MENU_CONTEXT_MAP_PING_COUNTDOWN) - 1);
  }
  KIT_CALL_NOADDR_WITH(13, menu_chime_timers_update, reg(R_S0));
  {
    // Read as signed, so zero and negative values stay as they are and only a positive countdown
    // runs. The byte countdown below simply stops at 0.
    const u32 pick = kit::sext16(psp_load_u16(reg(R_S0) + MENU_CONTEXT_PICK_COUNTDOWN));
    if (kit::slt(0, pick)) psp_store_u16(reg(R_S0) + MENU_CONTEXT_PICK_COUNTDOWN, pick - 1);
    if (ctx_u8(MENU_CONTEXT_TRANSFER_LEFT) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_TRANSFER_LEFT, ctx_u8(MENU_CONTEXT_TRANSFER_LEFT) - 1);
    }
  }

  // The prompt.
  if ((psp_load_u8(game_state() + GAME_STATE_POWER_FLAGS) & 0xF0) != 0) {
    // A set high nibble means the prompt is up, and menu input stays blocked until it is answered.
    // The answer is accepted only when the low nibble is 0; otherwise the frame goes on to draw
    // with the prompt still showing.
    if ((psp_load_u8(game_state() + GAME_STATE_POWER_FLAGS) & 0x0F) == 0 && (reg(R_S2) & PROMPT_CONFIRM) != 0) {
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(14, save_byte_sound_set);
      psp_store_u8(game_state() + GAME_STATE_POWER_FLAGS, 0);
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_SHOWN, 0);
      KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto window_layer;
  }
  if ((psp_load_u8(game_state() + GAME_STATE_POWER_FLAGS) & 0x01) != 0) {
    // Raising the prompt needs all three tests to pass: the work area's bit 0 clear, the kind test
    // returning 0 and the save flag 0. If one fails, control falls to the check below.
    if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(16, byte46_kind_switch);
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_A0) = game_state();
        KIT_CALL_NOADDR(17, save_flag_6af1a_test);
        if (reg(R_V0) == 0) {
          reg(R_A0) = game_state();
          KIT_CALL_NOADDR(18, save_byte_6af1a_set);
          // Adds to the request bit instead of replacing it: 0x01 becomes 0x11. The next frame
          // then enters the prompt branch above, and this one ends without drawing.
          psp_store_u8(game_state() + GAME_STATE_POWER_FLAGS, psp_load_u8(game_state() + GAME_STATE_POWER_FLAGS) | 0x10);
          psp_store_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_SHOWN, 1);
          goto done;
        }
      }
    }
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(19, save_flag_6af1a_test);
    // The prompt could not be raised. With the save flag at 0 the request is dropped; with it set,
    // the request stays and is tried again next frame.
    if (reg(R_V0) == 0) psp_store_u8(game_state() + GAME_STATE_POWER_FLAGS, 0);
  }

  // The input.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  // Input is offered in order of priority: list window, open window, Start menu, Start button,
  // then item box or tally. The first one that takes it ends the search. A list window that takes
  // input also skips the window layer.
  KIT_CALL_NOADDR(20, menu_list_window_input);
  if (reg(R_V0) != 0) goto passes;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(21, menu_window_dispatch);
  if (reg(R_V0) != 0) goto window_layer;
  if (ctx_u8(MENU_CONTEXT_MENU_MODE) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(22, start_menu_update);
    goto window_layer;
  }
  // Another non-zero mode keeps the Start button and the box and tally input out of reach while
  // that mode lasts.
  if (ctx_u8(MENU_CONTEXT_MENU_MODE) != 0) goto window_layer;
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU) == 0 && (reg(R_S2) & BUTTON_START) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(23, start_menu_open);
    KIT_CALL_NOADDR_WITH(24, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_START_MENU, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto window_layer;
  }
  // Tests the latches from an earlier frame, not the live status, so box or tally input begins one
  // frame after its status bit appears. If both are latched, the box wins.
  if (ctx_u8(MENU_CONTEXT_BOX_LATCH) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(25, item_box_input);
  } else if (ctx_u8(MENU_CONTEXT_TALLY_LATCH) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(26, item_tally_input);
  }
  {
    // Read after the input routines, so a status bit they change is already reflected in the
    // latches. Frames that leave earlier keep the old latches.
    const u32 status = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_BOX_LATCH, (status & STATUS_BOX_OPEN) != 0 ? 1 : 0);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_TALLY_LATCH, (status & STATUS_TALLY_OPEN) != 0 ? 1 : 0);
  }
window_layer:
  KIT_CALL_NOADDR_WITH(27, ui_layer12_draw, reg(R_S0));
passes:
  // The context is stepped before anything is drawn, so the passes show this frame's state. Each
  // pass chooses its own draw and text layer, from the HUD upwards.
  KIT_CALL_NOADDR_WITH(28, menu_context_tick, reg(R_S0));
  KIT_CALL_NOADDR_WITH(29, menu_prompt_fade_step, reg(R_S0));
  KIT_CALL_NOADDR_WITH(30, hud_layer_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(31, menu_layer_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(32, hud_top_layer_draw, reg(R_S0));
  // Records the camera state for the next frame, where it masks Select.
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(33, camera_flag_a0a_get);
  if (reg(R_V0) != 0) {
    set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_CAMERA_FLAG);
  } else {
    clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, UI_CAMERA_FLAG);
  }
  KIT_CALL_NOADDR_WITH(34, ui_panel_frame_draw, reg(R_S0));
done:
  KIT_FRAME_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x0883f9f8 hud_layer_draw: a0 MenuContext; the HUD on draw layer 9, text layer 0. Frame 16:
// s0 +0 (the context), ra +4.
KIT_BODY(hud_layer_draw) {
  KIT_ENTER(hud_layer_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  // With the save flag at 1 the whole HUD is skipped, layer setup included. menu_layer_draw
  // differs: it sets its layer first and can still draw windows and the prompt box.
  if ((reg(R_V0) & 0xFF) != 1) {
    // The layer and the text layer are set before the 2D state is emitted and before the first
    // draw of this pass.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 9);
    reg(R_A0) = text_system();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, text_set_layer);
    KIT_CALL_NOADDR_WITH(3, ui_emit_2d_state, reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, hud_camera_bar_draw, reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, hud_mark_history_update, reg(R_S0));
    // The camera bar and mark history above run in both forms. The full HUD adds the five panels
    // here; the reduced one shows only the rounds panel, for kinds 1 and 5 and only while the
    // camera bar's state byte is 0.
    if (ctx_u8(MENU_CONTEXT_REDUCED_HUD) == 0) {
      KIT_CALL_NOADDR_WITH(6, hud_timer_dial_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, hud_vitals_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(8, hud_weapon_gauge_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, hud_party_list_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(10, hud_overhead_names_draw, reg(R_S0));
    } else if (ctx_u8(MENU_CONTEXT_CAMERA_BAR_STATE) == 0) {
      const u32 kind = psp_load_u8(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_KIND);
      if (kind == 1 || kind == 5) {
        KIT_CALL_NOADDR_WITH(11, hud_rounds_panel_draw, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
}

// One page case: its drawer with the context, then the page tail.
#define PAGE_CASE(N, ENTRY, DRAWER)                   \
  KIT_LABEL(ENTRY);                                   \
  KIT_CALL_NOADDR_WITH(N, DRAWER, reg(R_S0));         \
  goto page_tail

// 0x0883fad4 menu_layer_draw: a0 MenuContext; the menus on draw layer 10, text layer 1. Frame
// 16: s0 +0 (the context, live at every entry), ra +4. The page cases are the targets of the
// page table; the page tail (0x0883fcd8) loads the second flag word into v0, which the entry
// 0x0883fcdc tests; the finish (0x0883fd28) puts the context in a0 for the prompt box
// (0x0883fd2c).
KIT_ENTRIES(menu_layer_draw, inner(0x0883fc40), inner(0x0883fc50), inner(0x0883fc60), inner(0x0883fc70),
            inner(0x0883fc80), inner(0x0883fc90), inner(0x0883fca0), inner(0x0883fcb0), inner(0x0883fcc0),
            inner(0x0883fcd0), inner(0x0883fcd8), inner(0x0883fcdc), inner(0x0883fcf8), inner(0x0883fd28),
            inner(0x0883fd2c));
// One view is chosen by priority: the save-flag view, map only, an open window, the plain map and
// selector, then the menu. The first that applies wins, and all of them end in the prompt box. The
// inner entries start part-way through and depend on registers being set already.
KIT_BODY(menu_layer_draw) {
  KIT_BEGIN(menu_layer_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 10);
  reg(R_A0) = text_system();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, text_set_layer);
  KIT_CALL_NOADDR_WITH(2, ui_emit_2d_state, reg(R_S0));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(3, save_flag_6af1a_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    // In this view something is drawn only when the list window is on: the info window if the menu
    // stands open on its entry, then the tip popup.
    if (!list_window_on()) goto finish;
    if (ctx_u8(MENU_CONTEXT_MENU_MODE) != 0 && ctx_u8(MENU_CONTEXT_MENU_SUBSTATE) == 1 &&
        ctx_u8(MENU_CONTEXT_MENU_CURSOR) == INFO_WINDOW_ENTRY) {
      KIT_CALL_NOADDR_WITH(4, menu_info_window_draw, reg(R_S0));
    }
    KIT_CALL_NOADDR_WITH(5, tip_popup_draw, reg(R_S0));
    goto finish;
  }
  if (ctx_u8(MENU_CONTEXT_MAP_ONLY) != 0) {
    if (!list_window_on()) {
      KIT_CALL_NOADDR_WITH(6, hud_map_draw, reg(R_S0));
    }
    goto finish;
  }
  if (ctx_u8(MENU_CONTEXT_WINDOW) != 0) {
    KIT_CALL_NOADDR_WITH(7, menu_window_draw, reg(R_S0));
    goto finish;
  }
  if (ctx_u8(MENU_CONTEXT_MENU_MODE) == 0) {
    // The box is tested on the character's live status and the tally on its latch, so the map and
    // selector disappear at once for the box but one frame later for the tally.
    if ((psp_load_u32(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
         STATUS_BOX_OPEN) == 0 &&
        ctx_u8(MENU_CONTEXT_TALLY_LATCH) == 0) {
      KIT_CALL_NOADDR_WITH(8, hud_map_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, hud_item_selector_draw, reg(R_S0));
    }
    goto finish;
  }
  if (ctx_u8(MENU_CONTEXT_MENU_SUBSTATE) == 1) {
    if (ctx_u8(MENU_CONTEXT_MENU_CURSOR) < PAGES) {
      // The jump goes to one of the labels below. The table's data, not the order of the cases,
      // decides which page a cursor value opens. The page code takes the context from s0, which
      // must still be intact.
      KIT_JUMP(psp_load_u32(PAGE_TABLE + 4 * ctx_u8(MENU_CONTEXT_MENU_CURSOR)));
    }
    goto page_tail;
  }
  // Sub-state 0 is the menu's own list with the text of the chosen option. Values other than 0 and
  // 1 draw no page and go straight to the tail.
  if (ctx_u8(MENU_CONTEXT_MENU_SUBSTATE) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(10, start_menu_list_draw);
    KIT_CALL_NOADDR_WITH(11, start_menu_option_text_draw, reg(R_S0));
  }
  goto page_tail;

  PAGE_CASE(12, 0x0883fc40, psp_func_08816F24);
  PAGE_CASE(13, 0x0883fc50, item_pouch_page_draw);
  PAGE_CASE(14, 0x0883fc60, menu_screen_draw_a);
  PAGE_CASE(15, 0x0883fc70, menu_notice_box_draw);
  PAGE_CASE(16, 0x0883fc80, menu_info_window_draw);
  PAGE_CASE(17, 0x0883fc90, menu_sub_forward);
  PAGE_CASE(18, 0x0883fca0, menu_item_row_draw);
  PAGE_CASE(19, 0x0883fcb0, menu_screen_draw_b);
  PAGE_CASE(20, 0x0883fcc0, menu_kind_panel_draw);
  KIT_LABEL(0x0883fcd0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x0883fcd0, menu_text_line_panel_draw);  // falls into the page tail at 0x0883fcd8
page_tail:
  // The flag word is loaded into v0 because the next entry point starts after this load and
  // expects the value there.
  reg(R_V0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_SECOND_FLAGS);
  KIT_LABEL(0x0883fcdc);
  if ((reg(R_V0) & SHOW_DESCRIPTION) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL(0x0883fcf0, menu_state_query);
  }
finish:
  KIT_LABEL(0x0883fd28);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x0883fd2c);
  KIT_CALL_NOADDR(21, menu_prompt_box_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883fd44 hud_top_layer_draw: a0 MenuContext; the top layer on draw layer 11, text layer 2.
// Frame 16: s0 +0 (the context), ra +4.
KIT_BODY(hud_top_layer_draw) {
  KIT_ENTER(hud_top_layer_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, 11);
    reg(R_A0) = text_system();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(2, text_set_layer);
    KIT_CALL_NOADDR_WITH(3, ui_emit_2d_state, reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, item_panel_top_draw, reg(R_S0));
    // The item box and tally give way to the map-only view, an open window and the menu;
    // item_panel_top_draw above is called regardless.
    if (ctx_u8(MENU_CONTEXT_MAP_ONLY) == 0 && ctx_u8(MENU_CONTEXT_WINDOW) == 0 && ctx_u8(MENU_CONTEXT_MENU_MODE) == 0) {
      KIT_CALL_NOADDR_WITH(5, item_box_draw, reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, item_tally_draw, reg(R_S0));
    }
    // The request is used up by drawing it, so the panel shows for one frame unless it is
    // requested again. While the save flag is 1 this step is not reached and the request stays
    // pending.
    if (ctx_u8(MENU_CONTEXT_PROMPT_PANEL) != 0) {
      KIT_CALL_NOADDR_WITH(7, ui_prompt_panel_draw, reg(R_S0));
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_PANEL, 0);
    }
  }
  KIT_FRAME_RETURN();
}

#undef PAGE_CASE

}  // namespace game::eboot
