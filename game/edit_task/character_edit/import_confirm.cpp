// The character-creation task's import confirmation: a paged notice with a yes/no question on
// its last page, a prompt, then the read of the save data to carry over, polled every frame.
// The phase is one guest routine in an 80-byte frame with the task in s0; its prompt footer, poll,
// result and end are inner entries of it. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's frame: the ninth sound argument at +0, the read's status across the sound request at
// +4, the request local at +16, s0 +0x48, ra +0x4C.
constexpr u32 FRAME = 80, ARG8 = 0, STATUS = 4, LOCAL = 16, SAVE_S0 = 0x48, SAVE_RA = 0x4C;
constexpr u32 BACKDROP_IMAGE = 8;
constexpr u32 STATUS_READ = 1, STATUS_AGAIN = 2, STATUS_FAILED = 4;
constexpr u32 FAIL_SOUND_GROUP = 1;
// Message ids (game-data table 18) of the notice: first page, last page, prompt.
constexpr u32 CURRENT_FIRST = 91, CURRENT_LAST = 93, CURRENT_PROMPT = 94;
constexpr u32 OLDER_FIRST = 38, OLDER_LAST = 41, OLDER_PROMPT = 42;
constexpr u32 MESSAGE_NEXT = 48, MESSAGE_QUESTION = 43;

u32 page() { return task_word(EDIT_TASK_NOTICE_PAGE); }
u32 savedata() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }

void rect_args(u32 x, u32 y, u32 w, u32 h) {
  reg(R_A0) = x;
  reg(R_A1) = y;
  reg(R_A2) = w;
  reg(R_A3) = h;
}
void message_args(u32 x, u32 y, u32 id) {
  reg(R_A0) = x;
  reg(R_A1) = y;
  reg(R_A2) = id;
}

}  // namespace

// 0x09a5fa80 edit_import_confirm_phase: one frame of the phase. The prompt's footer (0x09a5fffc),
// the poll (0x09a6000c, with its two variants at 0x09a60020 and 0x09a6002c), the result
// (0x09a60038) and the common end (0x09a60174, then the return at 0x09a60178) run in its frame.
// The calls are numbered by part: 1nn the phase, 2nn the footer, 3nn the poll, 4nn the result,
// 5nn the end.
constexpr kit::frame_layout EDIT_IMPORT_CONFIRM_PHASE_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(edit_import_confirm_phase, inner(0x09a5fffc), inner(0x09a6000c), inner(0x09a60020), inner(0x09a6002c),
            inner(0x09a60038), inner(0x09a60174), inner(0x09a60178));
KIT_BODY(edit_import_confirm_phase) {
  KIT_BEGIN(edit_import_confirm_phase);
  KIT_FRAME_OPEN(EDIT_IMPORT_CONFIRM_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    const bool older = task_byte(EDIT_TASK_IMPORT_VARIANT) != 0;
    psp_store_u32(EDIT_IMPORT_FIRST_PAGE, older ? OLDER_FIRST : CURRENT_FIRST);
    psp_store_u32(EDIT_IMPORT_LAST_PAGE, older ? OLDER_LAST : CURRENT_LAST);
    psp_store_u32(EDIT_IMPORT_PROMPT, older ? OLDER_PROMPT : CURRENT_PROMPT);
    set_task_word(EDIT_TASK_NOTICE_PAGE, psp_load_u32(EDIT_IMPORT_FIRST_PAGE));
    set_step(1);
  }
  if (step() == 1) {
    if (page() == psp_load_u32(EDIT_IMPORT_FIRST_PAGE)) {
      if ((pressed() & BUTTON_CROSS) != 0) {
        EDIT_SOUND(101, SOUND_CONFIRM, ARG8);
        set_task_word(EDIT_TASK_NOTICE_PAGE, page() + 1);
      } else if ((pressed() & BUTTON_CIRCLE) != 0) {
        set_step(0);
        EDIT_REQUEST(102, R_S0, LOCAL, EDIT_REQUEST_IMPORT_LEFT);
        EDIT_SOUND(103, SOUND_BACK, ARG8);
      }
    } else if (page() == psp_load_u32(EDIT_IMPORT_LAST_PAGE)) {
      if ((pressed() & BUTTON_LEFT) != 0 && task_byte(EDIT_TASK_NOTICE_CHOICE) == 0) {
        EDIT_SOUND(104, SOUND_MOVE, ARG8);
        set_task_byte(EDIT_TASK_NOTICE_CHOICE, 1);
      } else if ((pressed() & BUTTON_RIGHT) != 0 && task_byte(EDIT_TASK_NOTICE_CHOICE) == 1) {
        EDIT_SOUND(105, SOUND_MOVE, ARG8);
        set_task_byte(EDIT_TASK_NOTICE_CHOICE, 0);
      } else if ((pressed() & BUTTON_CIRCLE) != 0) {
        set_task_word(EDIT_TASK_NOTICE_PAGE, page() - 1);
        EDIT_SOUND(106, SOUND_BACK, ARG8);
      } else if ((pressed() & BUTTON_CROSS) != 0) {
        if (task_byte(EDIT_TASK_NOTICE_CHOICE) != 0) {
          EDIT_SOUND(107, SOUND_CONFIRM, ARG8);
          set_step(step() + 1);
        } else {
          set_step(0);
          EDIT_REQUEST(108, R_S0, LOCAL, EDIT_REQUEST_IMPORT_DECLINED);
          EDIT_SOUND(109, SOUND_BACK, ARG8);
        }
      }
    } else {
      set_task_byte(EDIT_TASK_NOTICE_CHOICE, 1);  // the question opens on yes
      if ((pressed() & BUTTON_CROSS) != 0) {
        EDIT_SOUND(110, SOUND_CONFIRM, ARG8);
        set_task_word(EDIT_TASK_NOTICE_PAGE, page() + 1);
      } else if ((pressed() & BUTTON_CIRCLE) != 0) {
        EDIT_SOUND(111, SOUND_BACK, ARG8);
        set_task_word(EDIT_TASK_NOTICE_PAGE, page() - 1);
      }
    }
    rect_args(16, 52, 448, 214);
    KIT_CALL_NOADDR(112, eboot::menu_text_block_draw);
    if (page() == psp_load_u32(EDIT_IMPORT_FIRST_PAGE)) {
      message_args(240, 96, page());
      KIT_CALL_NOADDR(113, eboot::msg_block_centred_draw);
      message_args(240, 240, MESSAGE_NEXT);
      KIT_CALL_NOADDR(114, eboot::msg_block_centred_draw);
    } else if (page() == psp_load_u32(EDIT_IMPORT_LAST_PAGE)) {
      message_args(27, 64, page());
      KIT_CALL_NOADDR(115, eboot::dialog_message_draw);
      message_args(240, 224, MESSAGE_QUESTION);
      KIT_CALL_NOADDR(116, eboot::msg_block_centred_draw);
      rect_args(184, 240, task_byte(EDIT_TASK_NOTICE_CHOICE), 1);  // the yes/no line
      KIT_CALL_NOADDR(117, eboot::menu_item_text_draw);
    } else {
      message_args(27, 64, page());
      KIT_CALL_NOADDR(118, eboot::dialog_message_draw);
      message_args(240, 240, MESSAGE_NEXT);
      KIT_CALL_NOADDR(119, eboot::msg_block_centred_draw);
    }
  } else if (step() == 2) {
    if ((pressed() & BUTTON_CROSS) != 0) {
      EDIT_SOUND(120, SOUND_CONFIRM, ARG8);
      set_step(step() + 1);
      reg(R_A0) = savedata();
      reg(R_A1) = 0;
      reg(R_A2) = EDIT_IMPORT_BUFFER;
      KIT_CALL_NOADDR(121, eboot::resource_block_setup);  // the read starts
    } else if ((pressed() & BUTTON_CIRCLE) != 0) {
      EDIT_SOUND(122, SOUND_BACK, ARG8);
      set_step(step() - 1);
    }
    rect_args(16, 84, 448, 104);
    KIT_CALL_NOADDR(123, eboot::menu_text_block_draw);
    goto footer;
  } else if (step() == 3) {
    goto poll;
  }
  goto end;

  // 0x09a5fffc edit_import_confirm_footer: the prompt, inside step 2's drawing.
  KIT_LABEL(0x09a5fffc);
footer:
  message_args(240, 96, psp_load_u16(EDIT_IMPORT_PROMPT));
  KIT_CALL_NOADDR(201, eboot::msg_block_centred_draw);
  goto end;

  // 0x09a6000c edit_import_confirm_poll: step 3, the poll routine of the import variant with a0 the
  // manager.
  KIT_LABEL(0x09a6000c);
poll:
  reg(R_A0) = savedata();
  if (task_byte(EDIT_TASK_IMPORT_VARIANT) == 0) goto poll_b;
  KIT_CALL(0x09a60018, eboot::import_pick_update);  // the older layout's read

  // 0x09a60020 edit_import_confirm_poll_a: after the older layout's poll.
  reg(R_A2) = STATUS_AGAIN;  // the sound id of a failed read
  goto result;

  // 0x09a6002c edit_import_confirm_poll_b: the current layout's poll.
  KIT_LABEL(0x09a6002c);
poll_b:
  KIT_CALL_NOADDR(301, eboot::main_pick_update);  // a0 = the manager
  reg(R_A2) = STATUS_AGAIN;

  // 0x09a60038 edit_import_confirm_result: v0 the read's status; a2 the sound id of a failed read.
  KIT_LABEL(0x09a60038);
result:
  if (reg(R_V0) == STATUS_AGAIN || reg(R_V0) == STATUS_FAILED) {
    psp_store_u32(reg(R_SP) + STATUS, reg(R_V0));
    psp_store_u32(reg(R_SP) + ARG8, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = FAIL_SOUND_GROUP;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(401, eboot::sound_request_by_id);
    if (psp_load_u32(reg(R_SP) + STATUS) == STATUS_AGAIN) {
      reg(R_A0) = savedata();
      KIT_CALL_NOADDR(402, eboot::resource_free_by_block);
      set_step(step() - 1);  // back to the prompt
    } else {
      set_step(0);
      reg(R_A0) = savedata();
      KIT_CALL_NOADDR(403, eboot::resource_free_by_block);
      EDIT_REQUEST(404, R_S0, LOCAL, EDIT_REQUEST_IMPORT_FAILED);
    }
  } else if (reg(R_V0) == STATUS_READ) {
    set_task_byte(EDIT_TASK_IMPORT_MODE, 1);
    reg(R_A0) = savedata();
    KIT_CALL_NOADDR(405, eboot::resource_free_by_block);
    EDIT_REQUEST(406, R_S0, LOCAL, EDIT_REQUEST_IMPORT_READ);
    set_step(0);
  }

  // 0x09a60174 edit_import_confirm_end: a0 the task, then the return.
  KIT_LABEL(0x09a60174);
end:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a60178);  // edit_import_confirm_return: the backdrop, then back to the phase's caller
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_IMAGE;
  KIT_CALL_NOADDR(501, edit_draw_backdrop);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task

