// The start-up load of the demo task, the short task load of the lobby, download and arcade
// tasks, and the lobby's chain of up to three questions. Each is one per-frame function on the
// SaveManager with its frame: +0 the outgoing stack argument, s0 the SaveManager +16, s1 the
// result +20, s2 (a question's answer) +24, ra +28.
#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/character_record.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 BOOT_STATE_COUNT = 12;
constexpr u32 TASK_STATE_COUNT = 5;
constexpr u32 PROMPT_STATE_COUNT = 4;
constexpr u32 LOADED_FRAMES = 90;
constexpr u32 FREE_KILOBYTES_NEEDED = 1824;
constexpr u32 BOOT_DRAW_LAYER = 9;
constexpr u32 BOOT_TEXTURE_FILTER = 9;
constexpr u32 PROMPT_FLAG_UPPER_BOX = 1;

u32 manager() { return reg(R_S0); }
void set_state(u32 s) { psp_store_u32(manager() + SAVE_MANAGER_STATE, s); }
u32 cursor_byte() { return manager() + SAVE_MANAGER_CURSOR; }
u32 cursor_value() { return psp_load_u8(cursor_byte()); }
bool any_main_record_used(u32 image_address) {
  for (u32 n = 0; n < SAVE_IMAGE_CHARACTER_COUNT; ++n)
    if (psp_load_u8(main_record(image_address, n) + CHARACTER_RECORD_STATUS) != 0) return true;
  return false;
}

}  // namespace

// The two-choice prompt row at (184, Y).
#define PROMPT_ROW(N, Y) FLOW_CHOICES(N, 184, Y, cursor_value(), 1)

// 0x088be550 save_load_boot_step: a0 SaveManager; v0 0 while running, 1 once the main savedata
// is loaded, verified and applied, 2 when the flow ends without it. Every call first sets up
// the frame's 2D drawing. The states are entries of this function reached through the game's
// table; 0x088becc0 is the import record scan (a1 the record, a2 its index), 0x088bed38 and
// 0x088bed3c the repeat-or-SIZES decision (the second with the result in v1), 0x088bed78 and
// 0x088bed7c the wait box (the second with its x in a0), 0x088beea4 the return of the result
// and 0x088beea8 the return.
KIT_ENTRIES(save_load_boot_step, inner(0x088be5d0), resume(0x088be600), inner(0x088be740), inner(0x088be8f0),
            inner(0x088be978), inner(0x088be990), inner(0x088bea00), inner(0x088bea7c), inner(0x088bec24),
            resume(0x088bec64), inner(0x088becc0), inner(0x088bed38), inner(0x088bed3c), inner(0x088bed78),
            inner(0x088bed7c), inner(0x088beda4), inner(0x088bee90), inner(0x088beea4), inner(0x088beea8));
KIT_BODY(save_load_boot_step) {
  KIT_BEGIN(save_load_boot_step);
  KIT_FRAME_OPEN(FLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, BOOT_DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = BOOT_TEXTURE_FILTER;
  KIT_CALL_NOADDR(3, ge_texfilter_draw_by_kind);
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) >= BOOT_STATE_COUNT) goto return_result;
  KIT_JUMP(psp_load_u32(BOOT_STATE_TABLE + 4 * reg(R_V1)));

  // State 0: the main load begins.
  KIT_LABEL(0x088be5d0);
  psp_store_u8(manager() + SAVE_MANAGER_IMAGE_PREPARED, 0);
  psp_store_u8(cursor_byte(), 1);
  set_state(1);
  KIT_CALL_NOADDR_WITH(4, memset, image(manager()), 0, SAVE_IMAGE_SIZE);
  reg(R_A0) = manager();
  reg(R_A1) = SAVEDATA_MODE_AUTOLOAD;
  // State 1 (0x088be600): the main load's result; no save or a broken one looks for import data.
  KIT_CALL(0x088be5f8, savedata_main_request);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto wait_box;
  reg(R_V1) = savedata_outcome(manager());
  if (reg(R_V1) == OUTCOME_SUCCESS) {
    KIT_CALL_NOADDR_WITH(5, save_verify_worker_start, manager(), 0, 0);
    set_state(2);
    goto wait_box;
  }
  if (reg(R_V1) == OUTCOME_REPEAT) {
    FLOW_RELOAD_MAIN(6, manager());
  } else if (savedata_result(manager()) == SAVEDATA_NO_DATA || savedata_result(manager()) == SAVEDATA_BROKEN_B) {
    set_state(8);
  } else {
    KIT_CALL_NOADDR_WITH(7, msg_dialog_error_start, manager(), savedata_result(manager()));
    set_state(4);
  }
  store_language();
  goto wait_box;

  // State 2: the verdict; a good image's settings are applied.
  KIT_LABEL(0x088be740);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) != 0) goto wait_box;
  if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) == 0) {
    FLOW_SHOW_MESSAGE(8, manager(), 2);
    set_state(4);
  } else {
    FLOW_TAKE_HEADER(9, image(manager()));
    reg(R_A0) = sound_manager();
    reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_SOUND_MODE));
    KIT_CALL_NOADDR(11, sound_mode_set);
    reg(R_A0) = sound_manager();
    reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_EFFECT_LEVEL));
    KIT_CALL_NOADDR(12, sound_set_effect_level);
    reg(R_A0) = sound_manager();
    reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_SECOND_LEVEL));
    KIT_CALL_NOADDR(13, sound_set_second_level);
    if (any_main_record_used(image(manager()))) psp_store_u8(manager() + SAVE_MANAGER_IMAGE_PREPARED, 1);
    psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, LOADED_FRAMES);
    set_state(5);
    FLOW_SOUND(14, SOUND_DONE);
  }
  store_language();
  goto wait_box;

  // State 5: the loaded message; after 90 calls or on cross the flow ends with 1.
  KIT_LABEL(0x088be8f0);
  FLOW_MESSAGE_BOX(15, 128, 21);
  KIT_CALL_NOADDR_WITH(16, text_draw_centered_record, 156, 160);
  psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN) - 1);
  if (kit::slt(psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN), 1) || (pressed() & PAD_CROSS) != 0) {
    FLOW_SOUND(17, SOUND_CONFIRM);
    reg(R_S1) = 1;
  }
  goto return_result;

  // State 4: the message dialog, then the retry prompt.
  KIT_LABEL(0x088be978);
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) set_state(3);
  goto return_result;

  // State 6: the free space; too little for a new save stops at a message.
  KIT_LABEL(0x088be990);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto wait_box;
  if (savedata_result(manager()) == SAVEDATA_NO_SAVE_FOLDER &&
      psp_load_u32(psp_load_u32(manager() + SAVE_MANAGER_MS_FREE_RECORD) + SAVEDATA_MS_FREE_FREE_KILOBYTES) < FREE_KILOBYTES_NEEDED) {
    set_state(7);
  } else {
    reg(R_S1) = 2;
  }
  goto wait_box;

  // State 7: not enough free space; cross goes to the retry prompt.
  KIT_LABEL(0x088bea00);
  FLOW_MESSAGE_BOX(18, 112, 3);
  KIT_CALL_NOADDR_WITH(19, text_draw_centered_record, 156, 160);
  if ((pressed() & PAD_CROSS) != 0) {
    FLOW_SOUND(20, SOUND_CONFIRM);
    set_state(3);
  }
  goto return_result;

  // State 3: the retry prompt: the first choice ends with 2, the second starts over.
  KIT_LABEL(0x088bea7c);
  FLOW_YES_NO(21, cursor_byte());
  if (reg(R_S2) == ANSWER_YES) {
    reg(R_S1) = 2;
  } else if (reg(R_S2) == ANSWER_NO) {
    set_state(0);
  }
  FLOW_MESSAGE_BOX(22, 96, 22);
  PROMPT_ROW(23, 160);
  goto return_result;

  // State 8: the import load begins.
  KIT_LABEL(0x088bec24);
  psp_store_u32(manager() + SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFFu);
  psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP, 0);
  psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP + 4, 0);
  set_state(9);
  KIT_CALL_NOADDR_WITH(24, memset, second_image(manager()), 0, SAVE_IMAGE_SIZE);
  reg(R_A0) = manager();
  reg(R_A1) = 1;
  // State 9 (0x088bec64): the import load's result; import data with a used record is
  // announced, anything else goes on to the free-space check.
  KIT_CALL(0x088bec5c, savedata_import_request);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto wait_box;
  if (savedata_outcome(manager()) != OUTCOME_SUCCESS) goto sort_result;
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(26, block_checksum_verify);
  reg(R_V1) = 0;  // not a repeat: the SIZES step unless a used record is found
  if (reg(R_V0) == 0) goto decide;
  reg(R_A1) = second_image(manager()) + IMPORT_IMAGE_CHARACTERS;
  reg(R_A2) = 0;
  for (;;) {
    KIT_LABEL(0x088becc0);
    if (reg(R_A2) >= SAVE_IMAGE_CHARACTER_COUNT) break;
    if (psp_load_u8(reg(R_A1)) == 1) {
      set_state(10);
      psp_store_u8(manager() + SAVE_MANAGER_FOUND_FLAG, 1);
      FLOW_SOUND(27, SOUND_DONE);
      goto wait_box;
    }
    reg(R_A1) += IMPORT_IMAGE_CHARACTER_STRIDE;
    reg(R_A2) += 1;
  }
  reg(R_V1) = 0;
  goto decide;
sort_result:
  KIT_LABEL(0x088bed38);
  reg(R_V1) = savedata_result(manager());
decide:
  KIT_LABEL(0x088bed3c);
  if (reg(R_V1) == SAVEDATA_RESULT_ABORTED && psp_load_u32(manager() + SAVE_MANAGER_ABORT_STATUS) == 1) {
    set_state(8);
  } else {
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(28, savedata_sizes_request);
    set_state(6);
  }
wait_box:
  KIT_LABEL(0x088bed78);
  reg(R_A0) = 16;
  KIT_LABEL(0x088bed7c);
  KIT_CALL_NOADDR_WITH(29, menu_text_block_draw, reg(R_A0), 84, 448, 104);
  KIT_CALL_NOADDR_WITH(30, menu_number_draw, 240, 96, 0);
  goto return_result;

  // State 10: import data found; no memory stick is reported, a network event starts over,
  // cross goes on to the free-space check.
  KIT_LABEL(0x088beda4);
  if (psp_load_u8(manager() + SAVE_MANAGER_FOUND_FLAG) != 0 &&
      psp_load_u8(manager() + SAVE_MANAGER_MEMSTICK_PRESENT) == 0) {
    FLOW_SHOW_MESSAGE(31, manager(), 61);
    psp_store_u8(manager() + SAVE_MANAGER_FOUND_FLAG, 0);
    set_state(11);
  } else if (psp_load_u8(manager() + SAVE_MANAGER_FOUND_FLAG) != 0 &&
             psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_EVENT_MONITOR_LINK_LOST) != 0) {
    psp_store_u8(manager() + SAVE_MANAGER_FOUND_FLAG, 0);
    set_state(0);
  } else if ((pressed() & PAD_CROSS) != 0) {
    FLOW_SOUND(32, SOUND_CONFIRM);
    psp_store_u8(manager() + SAVE_MANAGER_FOUND_FLAG, 0);
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(33, savedata_sizes_request);
    set_state(6);
  }
  KIT_CALL_NOADDR_WITH(34, menu_text_block_draw, 16, 29, 448, 214);
  KIT_CALL_NOADDR_WITH(35, menu_number_draw, 240, 70, 60);
  goto return_result;

  // State 11: the message dialog, then the retry prompt.
  KIT_LABEL(0x088bee90);
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) set_state(3);
return_result:
  KIT_LABEL(0x088beea4);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088beea8);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088beec0 save_load_task_step: a0 SaveManager; v0 0 while running, 1 once the main savedata
// is loaded and verified, 2 on the retry prompt's first choice.
KIT_ENTRIES(save_load_task_step);
KIT_BODY(save_load_task_step) {
  KIT_BEGIN(save_load_task_step);
  KIT_FRAME_OPEN(FLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) == 0) {
    set_state(1);
    FLOW_RELOAD_MAIN(21, manager());
    reg(R_V1) = 1;
  }
  if (reg(R_V1) == 1) {
    if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
      reg(R_V1) = savedata_outcome(manager());
      if (reg(R_V1) == OUTCOME_SUCCESS) {
        KIT_CALL_NOADDR_WITH(2, save_verify_worker_start, manager(), 0, 0);
        set_state(2);
      } else if (reg(R_V1) == OUTCOME_REPEAT) {
        FLOW_RELOAD_MAIN(3, manager());
      } else {
        KIT_CALL_NOADDR_WITH(4, msg_dialog_error_start, manager(), savedata_result(manager()));
        set_state(4);
      }
    }
    FLOW_WAIT_BOX(5);
  } else if (reg(R_V1) == 2) {
    if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
      if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) != 0) {
        FLOW_SOUND(6, SOUND_DONE);
        reg(R_S1) = 1;
      } else {
        FLOW_SHOW_MESSAGE(7, manager(), 2);
        set_state(4);
      }
    }
    FLOW_WAIT_BOX(8);
  } else if (reg(R_V1) == 3) {
    FLOW_YES_NO(9, cursor_byte());
    if (reg(R_S2) == ANSWER_YES) {
      set_state(0);
      reg(R_S1) = 2;
    } else if (reg(R_S2) == ANSWER_NO) {
      set_state(0);
    }
    FLOW_MESSAGE_BOX(10, 112, 29);
    PROMPT_ROW(11, 160);
  } else if (reg(R_V1) == 4) {
    if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) {
      psp_store_u8(cursor_byte(), 1);
      set_state(3);
    }
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// The standard box with a text at (240, Y) and the prompt row at (184, 160).
#define PROMPT_QUESTION(N, TEXT) \
  FLOW_MESSAGE_BOX(N, 112, TEXT); \
  PROMPT_ROW(N##2, 160)

// 0x088bf26c confirm_prompt_chain_step: a0 SaveManager; v0 0 while no final answer is given, 1
// the first choice of question 1 or 3, 2 the second choice of question 2, 3 the second choice
// of question 3. A returned answer leaves the state as it was.
KIT_ENTRIES(confirm_prompt_chain_step);
KIT_BODY(confirm_prompt_chain_step) {
  KIT_BEGIN(confirm_prompt_chain_step);
  KIT_FRAME_OPEN(FLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u32(manager() + SAVE_MANAGER_STATE) == 0) {
    psp_store_u8(cursor_byte(), 1);
    set_state(1);
  }
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) == 1) {
    FLOW_YES_NO(1, cursor_byte());
    if (reg(R_S2) == ANSWER_YES) {
      reg(R_S1) = 1;
    } else if (reg(R_S2) == ANSWER_NO) {
      set_state(2);
    }
    if ((psp_load_u32(manager() + SAVE_MANAGER_FLOW_FLAGS) & PROMPT_FLAG_UPPER_BOX) != 0) {
      PROMPT_QUESTION(2, 4);
    } else {
      KIT_CALL_NOADDR_WITH(3, menu_text_block_draw, 16, 192, 448, 72);
      KIT_CALL_NOADDR_WITH(4, menu_number_draw, 240, 204, 6);
      PROMPT_ROW(5, 236);
    }
  } else if (reg(R_V1) == 2) {
    PROMPT_QUESTION(6, 33);
    FLOW_YES_NO(7, cursor_byte());
    if (reg(R_S2) == ANSWER_YES) {
      set_state(3);
    } else if (reg(R_S2) == ANSWER_NO) {
      reg(R_S1) = 2;
    }
  } else if (reg(R_V1) == 3) {
    FLOW_MESSAGE_BOX(8, 96, 34);
    KIT_CALL_NOADDR_WITH(9, menu_number_draw, 240, 160, 37);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = cursor_value() != 0 ? 114 : 212;
    reg(R_A2) = 158;
    reg(R_A3) = cursor_value() != 0 ? 98 : 168;
    reg(R_T0) = 16;
    reg(R_T1) = 0;
    reg(R_T2) = 128;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(10, ui_rotated_sprite_draw_b);
    // Cross on the second choice is an answer of its own here, confirmed like the first.
    if ((pressed() & (PAD_LEFT | PAD_RIGHT)) == 0 && (pressed() & PAD_CROSS) != 0 && cursor_value() == 0) {
      FLOW_SOUND(11, SOUND_CONFIRM);
      reg(R_S1) = 3;
    } else {
      FLOW_YES_NO(12, cursor_byte());
      if (reg(R_S2) == ANSWER_YES) {
        reg(R_S1) = 1;
      } else if (reg(R_S2) == ANSWER_NO) {
        set_state(2);
      }
    }
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
