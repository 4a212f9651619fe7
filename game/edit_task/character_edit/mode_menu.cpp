// The character-creation task's first screen, the mode menu: a new character, or one carried
// over from save data in the older or the current layout; circle leaves the task. Main thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's 96-byte frame: the ninth sound argument at +0, the request local at +16, s0 (the
// task) +0x40, ra +0x44, the seven line offsets at +0x50.
constexpr u32 FRAME = 96, ARG8 = 0, LOCAL = 16, SAVE_S0 = 0x40, SAVE_RA = 0x44, OFFSETS = 0x50;
constexpr u32 LANGUAGES = 7;
constexpr s32 MODES = 3, LAST_MODE = 2;
constexpr u32 NEXT_KIND = 3;
constexpr u32 LINE_X = 16, LINE_W = 448, LINE_H = 52, TEXT_X = 240, BAR_H = 42;
constexpr u32 MESSAGE_NEW = 87, MESSAGE_OLD = 88, MESSAGE_CURRENT = 89;
constexpr u32 BACKDROP_IMAGE = 1;

s32 mode() { return kit::as_signed(task_word(EDIT_TASK_MODE)); }
void set_mode(s32 v) { set_task_word(EDIT_TASK_MODE, static_cast<u32>(v)); }

void block_args(u32 y) {
  reg(R_A0) = LINE_X;
  reg(R_A1) = y;
  reg(R_A2) = LINE_W;
  reg(R_A3) = LINE_H;
}

void message_args(u32 y, u32 id) {
  reg(R_A0) = TEXT_X;
  reg(R_A1) = y;
  reg(R_A2) = id;
}

// The current language's offset, from the frame's copy; a language beyond the table gets none.
u32 line_offset() {
  const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  return language < LANGUAGES ? kit::sext16(psp_load_u16(kit::reg(R_SP) + OFFSETS + 2 * language)) : 0;
}

}  // namespace

// 0x09a5f240 edit_task_start
KIT_BODY(edit_task_start) {
  KIT_ENTER(edit_task_start);
  KIT_TAIL(edit_mode_menu_phase);
}

// 0x09a5f280 edit_mode_menu_phase: one frame of the mode menu in a 96-byte frame. The drawing
// (0x09a5f61c, with a0 the frame's copy of the offsets, a1 the table, v1 the count) and the common
// end (0x09a5f6c4: the backdrop, then the return) are steps of it. The calls are numbered by
// step: 1nn the phase, 2nn the drawing, 3nn the end.
constexpr kit::frame_layout EDIT_MODE_MENU_PHASE_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(edit_mode_menu_phase, inner(0x09a5f61c), inner(0x09a5f6c4));
KIT_BODY(edit_mode_menu_phase) {
  KIT_BEGIN(edit_mode_menu_phase);
  KIT_FRAME_OPEN(EDIT_MODE_MENU_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    if (fade_idle()) set_step(1);
  } else if (step() == 1) {
    if (fade_idle()) {
      if ((pressed() & BUTTON_UP) != 0) {
        set_mode(kit::as_signed(kit::sub(static_cast<u32>(mode()), 1)));
        EDIT_SOUND(101, SOUND_MOVE, ARG8);
        if (mode() < 0) set_mode(LAST_MODE);
      } else if ((pressed() & BUTTON_DOWN) != 0) {
        set_mode(kit::as_signed(kit::add(static_cast<u32>(mode()), 1)));
        EDIT_SOUND(102, SOUND_MOVE, ARG8);
        if (mode() >= MODES) set_mode(0);
      } else if ((pressed() & BUTTON_CIRCLE) != 0) {
        reg(R_A0) = fade_object();
        reg(R_A1) = FADE_FRAMES;
        reg(R_A2) = FADE_CLOSE;
        KIT_CALL_NOADDR(103, eboot::screen_fade_start_black);
        set_step(step() + 1);
        EDIT_SOUND(104, SOUND_BACK, ARG8);
      } else if ((pressed() & BUTTON_CROSS) != 0) {
        EDIT_SOUND(105, SOUND_CONFIRM, ARG8);
        set_step(0);
        if (mode() == 0) {
          EDIT_REQUEST(106, R_S0, LOCAL, EDIT_REQUEST_NEW);
          set_task_byte(EDIT_TASK_IMPORT_MODE, 0);  // the variant is left as it is
        } else if (mode() == 1) {
          EDIT_REQUEST(107, R_S0, LOCAL, EDIT_REQUEST_IMPORT_OLD);
          set_task_byte(EDIT_TASK_IMPORT_MODE, 1);
          set_task_byte(EDIT_TASK_IMPORT_VARIANT, 1);
        } else {
          EDIT_REQUEST(108, R_S0, LOCAL, EDIT_REQUEST_IMPORT_CURRENT);
          set_task_byte(EDIT_TASK_IMPORT_MODE, 1);
          set_task_byte(EDIT_TASK_IMPORT_VARIANT, 0);
        }
      }
    }
  } else if (step() == 2) {
    if (fade_idle()) {
      psp_store_u8(reg(R_S0) + GAME_PROCESS_RUN_STATE, 1);
      psp_store_u32(reg(R_S0) + GAME_PROCESS_NEXT_KIND, NEXT_KIND);
    }
  }
  if (kit::as_signed(step()) <= 0) goto finish;  // step 0 draws the backdrop only
  block_args(68);
  KIT_CALL_NOADDR(109, eboot::menu_text_block_draw);
  block_args(128);
  KIT_CALL_NOADDR(110, eboot::menu_text_block_draw);
  block_args(188);
  KIT_CALL_NOADDR(111, eboot::menu_text_block_draw);
  reg(R_A0) = reg(R_SP) + OFFSETS;
  reg(R_A1) = EDIT_MODE_LINE_OFFSETS;
  reg(R_V1) = LANGUAGES;

  // 0x09a5f61c edit_mode_menu_draw: the seven offsets to the frame, a halfword a pass (a0 the
  // frame's copy, a1 the table, v1 left), then the line texts and the cursor bar.
  KIT_LABEL(0x09a5f61c);
  while (reg(R_V1) != 0) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
    reg(R_A0) += 2;
    reg(R_A1) += 2;
    reg(R_V1) -= 1;
  }
  message_args(88, MESSAGE_NEW);
  KIT_CALL_NOADDR(201, eboot::msg_lines_centred_draw);
  message_args(kit::add(140, line_offset()), MESSAGE_OLD);
  KIT_CALL_NOADDR(202, eboot::msg_lines_centred_draw);
  message_args(kit::add(200, line_offset()), MESSAGE_CURRENT);
  KIT_CALL_NOADDR(203, eboot::msg_lines_centred_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = LINE_X;
  reg(R_A2) = kit::add(kit::mul(task_word(EDIT_TASK_MODE), 60), 73) & 0xFFFF;
  reg(R_A3) = LINE_W;
  reg(R_T0) = BAR_H;
  reg(R_T1) = 0;
  reg(R_T2) = 128;
  reg(R_T3) = 0;
  // The bar's call returns into the common end.
  KIT_CALL(0x09a5f6bc, eboot::ui_glow_bar_pulse_draw);

  // 0x09a5f6c4 edit_mode_menu_return: the backdrop, then back to the phase's caller.
finish:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_IMAGE;
  KIT_CALL_NOADDR(301, edit_draw_backdrop);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
