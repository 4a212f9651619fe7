// The character-pick flows of the edit task: one machine takes a character from the import
// savedata, its twin from the main savedata (loaded into the second image buffer and checked by
// the verify worker). Both load, find the used records, show them as a list with a
// confirmation, a notice once a record is picked, and a closing question after a message or a
// back-out; they differ only in the values of a Pick below and in the main machine's check.
//
// Each update opens the frame its states run in: +0 the outgoing stack argument, s0 the
// SaveManager +16, s1 the machine's result +20, s2 +24 (the list cursor before this frame's
// input, a question's answer), ra +28. Every state is an entry of its own and leaves through
// the machine's return entries at the end of its closing question.
#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/flow_kit.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 STATE_COUNT = 9;
constexpr u32 STATE_LOAD_POLL = 1, STATE_CHECK_WAIT = 2, STATE_LIST = 3, STATE_CONFIRM = 4, STATE_NOTICE = 5,
              STATE_ENDED = 6, STATE_DIALOG_WAIT = 7, STATE_QUESTION = 8;
constexpr u32 TEXT_QUESTION = 44, TEXT_LIST = 45, TEXT_CONFIRM = 46, TEXT_NOTICE = 47;
constexpr u32 RESULT_PICKED = 1, RESULT_NO = 2, RESULT_YES = 4;

// What tells the two machines apart.
struct Pick {
  u32 state_table;
  u32 stride, status, last_record;
  u32 picked_field, header_field, header_offset;
  u32 text_no_save, text_broken, text_no_record;
};
constexpr Pick IMPORT_PICK = {0x089322E8,
                              IMPORT_IMAGE_CHARACTER_STRIDE,
                              IMPORT_IMAGE_CHARACTER_STATUS,
                              IMPORT_IMAGE_LAST_RECORD,
                              SAVE_MANAGER_PICKED_IMPORT_RECORD,
                              SAVE_MANAGER_IMPORT_HEADER,
                              IMPORT_IMAGE_HEADER_FIELD,
                              95,
                              96,
                              97};
constexpr Pick MAIN_PICK = {0x0893230C,
                            SAVE_IMAGE_CHARACTER_STRIDE,
                            CHARACTER_RECORD_STATUS,
                            SAVE_IMAGE_LAST_RECORD,
                            SAVE_MANAGER_PICKED_MAIN_RECORD,
                            SAVE_MANAGER_MAIN_HEADER,
                            SAVE_IMAGE_FLAG_WORDS,
                            98,
                            99,
                            100};

u32 manager() { return reg(R_S0); }
void set_state(u32 s) { psp_store_u32(manager() + SAVE_MANAGER_STATE, s); }
u32 cursor() { return psp_load_u32(manager() + SAVE_MANAGER_SLOT_CURSOR); }
void set_cursor(u32 c) { psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, c); }
u32 record(const Pick& p, u32 n) { return second_image(manager()) + SAVE_IMAGE_CHARACTERS + (n & 0xFF) * p.stride; }
bool used(const Pick& p, u32 n) { return psp_load_u8(record(p, n) + p.status) == 1; }

}  // namespace

// The machine head: the state's entry from the machine's table; a state past it (unsigned)
// leaves with 0.
#define PICK_UPDATE(P, RETURN)                                            \
  FLOW_FRAME_OPEN();                                                      \
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);               \
  if (reg(R_V1) >= STATE_COUNT) KIT_TAIL(RETURN);                         \
  KIT_JUMP(psp_load_u32((P).state_table + 4 * reg(R_V1)))

// State 0: the summaries cleared, camera preset 0, no record chosen, the second buffer cleared
// and the load started; then state 1.
#define PICK_BEGIN(REQUEST, LOAD_POLL)                                                     \
  reg(R_A0) = game_state();                                                                \
  KIT_CALL_NOADDR(1, game_data_leaf_12123);                                                \
  reg(R_A0) = manager();                                                                   \
  reg(R_A1) = 0;                                                                           \
  KIT_CALL_NOADDR(2, preview_camera_preset);                                               \
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);                                        \
  psp_store_u32(manager() + SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFFu);                       \
  FLOW_CLEAR(3, manager() + SAVE_MANAGER_EXPECTED_STAMP, 8);                               \
  set_state(STATE_LOAD_POLL);                                                              \
  FLOW_CLEAR(4, second_image(manager()), SAVE_IMAGE_SIZE);                                 \
  REQUEST(5);                                                                              \
  KIT_TAIL(LOAD_POLL)

#define IMPORT_REQUEST(N)   \
  reg(R_A0) = manager();    \
  reg(R_A1) = 1;            \
  KIT_CALL_NOADDR(N, savedata_import_request)
#define MAIN_REQUEST(N)     \
  reg(R_A0) = manager();    \
  KIT_CALL_NOADDR(N, savedata_main_load_request)

// A message of table 18 and state 7 (the message wait).
#define PICK_MESSAGE(N, TEXT)              \
  FLOW_SHOW_MESSAGE(N, manager(), TEXT);   \
  set_state(STATE_DIALOG_WAIT)

// State 1's sorting of the finished load, up to what each machine does on success (SUCCESS)
// and with the other results (OTHER).
#define PICK_LOAD_POLL(P, REQUEST, DRAW, SUCCESS, OTHER)                                     \
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) KIT_TAIL(DRAW);           \
  reg(R_V1) = savedata_outcome(manager());                                                   \
  if (reg(R_V1) == OUTCOME_SUCCESS) {                                                        \
    SUCCESS;                                                                                 \
  } else if (savedata_result(manager()) == SAVEDATA_NO_DATA) {                              \
    PICK_MESSAGE(1, (P).text_no_save);                                                       \
  } else if (savedata_result(manager()) == SAVEDATA_BROKEN || savedata_result(manager()) == SAVEDATA_BROKEN_B) { \
    PICK_MESSAGE(2, (P).text_broken);                                                        \
  } else if (reg(R_V1) == OUTCOME_REPEAT) {                                                  \
    FLOW_CLEAR(3, second_image(manager()), SAVE_IMAGE_SIZE);                                 \
    REQUEST(4);                                                                              \
  } else {                                                                                   \
    OTHER;                                                                                   \
  }                                                                                          \
  KIT_TAIL(DRAW)

// The firmware's error dialog for the load's result and state 7.
#define PICK_ERROR(N)                                                 \
  FLOW_SHOW_ERROR(N, manager(), savedata_result(manager()));          \
  set_state(STATE_DIALOG_WAIT)

// The record scan: without a used record message and state 7; otherwise the cursor on the
// record used last (a word past the three records counts as none), else the first used.
#define PICK_SCAN(P, DRAW, FIRST_USED, ENTER_LIST)                                          \
  reg(R_V1) = 0;                                                                            \
  while (reg(R_V1) < SAVE_IMAGE_CHARACTER_COUNT && !used(P, reg(R_V1))) reg(R_V1) += 1;     \
  if (reg(R_V1) >= SAVE_IMAGE_CHARACTER_COUNT) {                                            \
    PICK_MESSAGE(1, (P).text_no_record);                                                    \
    KIT_TAIL(DRAW);                                                                         \
  }                                                                                         \
  reg(R_V1) = psp_load_u32(second_image(manager()) + (P).last_record);                      \
  if (reg(R_V1) != 0 && reg(R_V1) - 1 < SAVE_IMAGE_CHARACTER_COUNT) {                       \
    set_cursor(reg(R_V1) - 1);                                                              \
    KIT_TAIL(ENTER_LIST);                                                                   \
  }                                                                                         \
  set_cursor(0);                                                                            \
  KIT_TAIL(FIRST_USED)

#define PICK_FIRST_USED(P, ENTER_LIST)                                                        \
  while (cursor() < SAVE_IMAGE_CHARACTER_COUNT && !used(P, cursor())) set_cursor(cursor() + 1); \
  KIT_TAIL(ENTER_LIST)

// The entry into the list: v0 the state (3 from the pair's first entry), sound 36, the wait box.
#define PICK_ENTER_LIST(STORE, DRAW) \
  reg(R_V0) = STATE_LIST;            \
  KIT_LABEL(STORE);                  \
  set_state(reg(R_V0));              \
  FLOW_SOUND(1, SOUND_DONE);         \
  KIT_TAIL(DRAW)

// The wait box at x 16 (the pair's second entry takes the x in a0), then the machine's result.
#define PICK_DRAW(AT_X, RETURN)  \
  reg(R_A0) = 16;                \
  KIT_LABEL(AT_X);               \
  FLOW_BOX(1, reg(R_A0), 84, 448, 104); \
  FLOW_TEXT(2, 240, 96, 0);      \
  KIT_TAIL(RETURN)

// State 3, the list's steps: the start reads the buttons and keeps the old cursor in s2; the
// searches move the cursor (v0) over unused records.
#define PICK_LIST(UP_STEP, DOWN)      \
  reg(R_S2) = cursor();               \
  if ((pressed() & PAD_UP) != 0) {    \
    reg(R_V0) = cursor();             \
    KIT_TAIL(UP_STEP);                \
  }                                   \
  KIT_TAIL(DOWN)

#define PICK_UP_STEP(P, RELOAD)                   \
  for (;;) {                                      \
    reg(R_V0) -= 1;                               \
    if (kit::slt(reg(R_V0), 0)) reg(R_V0) = 2;    \
    set_cursor(reg(R_V0));                        \
    if (used(P, reg(R_V0))) break;                \
  }                                               \
  KIT_TAIL(RELOAD)

#define PICK_DOWN(DOWN_STEP, CHOOSE)   \
  if ((pressed() & PAD_DOWN) != 0) {   \
    reg(R_V0) = cursor();              \
    KIT_TAIL(DOWN_STEP);               \
  }                                    \
  KIT_TAIL(CHOOSE)

#define PICK_DOWN_STEP(P, RELOAD)                 \
  for (;;) {                                      \
    reg(R_V0) += 1;                               \
    if (reg(R_V0) == 3) reg(R_V0) = 0;            \
    set_cursor(reg(R_V0));                        \
    if (used(P, reg(R_V0))) break;                \
  }                                               \
  KIT_TAIL(RELOAD)

// Circle backs out to the closing question (answer no); cross picks the record under the old
// cursor and asks to confirm.
#define PICK_CHOOSE(P, RELOAD)                                                                    \
  if ((pressed() & PAD_CIRCLE) != 0) {                                                            \
    set_state(STATE_QUESTION);                                                                    \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 0);                                             \
    FLOW_SOUND(1, SOUND_CANCEL);                                                                  \
  } else if ((pressed() & PAD_CROSS) != 0) {                                                      \
    psp_store_u32(manager() + (P).picked_field, record(P, reg(R_S2)));                            \
    psp_store_u32(manager() + (P).header_field, second_image(manager()) + (P).header_offset);     \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);                                             \
    set_state(STATE_CONFIRM);                                                                     \
    FLOW_SOUND(2, SOUND_CONFIRM);                                                                 \
  }                                                                                               \
  KIT_TAIL(RELOAD)

#define PICK_RELOAD(DRAW_LIST) \
  reg(R_V0) = cursor();        \
  KIT_TAIL(DRAW_LIST)

// The list with the panel and one text under it.
#define PICK_LIST_VIEW(N, LIST_DRAW, TEXT) \
  LIST_DRAW(N##0);                         \
  FLOW_BOX(N##1, 168, 208, 304, 48);       \
  FLOW_TEXT_AT(N##2, 176, 216, TEXT)

#define IMPORT_LIST_DRAW(N) \
  reg(R_A0) = manager();    \
  KIT_CALL_NOADDR(N, save_slot_list_draw_b)
#define MAIN_LIST_DRAW(N)                 \
  reg(R_A0) = manager();                  \
  reg(R_A1) = second_image(manager());    \
  KIT_CALL_NOADDR(N, save_slot_list_draw)

// The list's drawing: v0 the cursor, s2 the cursor before the input.
#define PICK_LIST_DRAW(LIST_DRAW, RETURN)     \
  if (reg(R_V0) != reg(R_S2)) {               \
    FLOW_SOUND(1, SOUND_CURSOR);              \
  }                                           \
  PICK_LIST_VIEW(2, LIST_DRAW, TEXT_LIST);    \
  KIT_TAIL(RETURN)

// State 4: drawn with the choice from before the input, then the question.
#define PICK_CONFIRM(LIST_DRAW, RETURN)                                               \
  PICK_LIST_VIEW(1, LIST_DRAW, TEXT_CONFIRM);                                         \
  FLOW_CHOICES(2, 344, 232, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1);         \
  FLOW_YES_NO(3, manager() + SAVE_MANAGER_CURSOR);                                    \
  if (reg(R_S2) == ANSWER_YES) {                                                      \
    set_state(STATE_NOTICE);                                                          \
  } else if (reg(R_S2) == ANSWER_NO) {                                                \
    set_state(STATE_LIST);                                                            \
  }                                                                                   \
  KIT_TAIL(RETURN)

// State 5: cross acknowledges the pick with both sounds and ends the flow with 1.
#define PICK_NOTICE(RETURN)                         \
  if ((pressed() & PAD_CROSS) != 0) {               \
    reg(R_A0) = sound_manager();                    \
    reg(R_A1) = 1;                                  \
    reg(R_A2) = 2;                                  \
    reg(R_A3) = 0;                                  \
    reg(R_T0) = 0;                                  \
    reg(R_T1) = 0;                                  \
    reg(R_T2) = 0;                                  \
    reg(R_T3) = 0;                                  \
    KIT_CALL_NOADDR(1, sound_request_by_id);        \
    FLOW_SOUND(2, SOUND_CONFIRM);                   \
    set_state(STATE_ENDED);                         \
    reg(R_S1) = RESULT_PICKED;                      \
  }                                                 \
  FLOW_MESSAGE_BOX(3, 96, TEXT_NOTICE);             \
  KIT_TAIL(RETURN)

// State 7: once the message dialog has closed, the closing question with "no" chosen.
#define PICK_DIALOG_WAIT(RETURN)                                      \
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) {        \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 0);                 \
    set_state(STATE_QUESTION);                                        \
  }                                                                   \
  KIT_TAIL(RETURN)

// State 8: the closing question, drawn after the input; then the machine's return entries (the
// result into v0, then the frame restored and v0 returned).
#define PICK_QUESTION(RETURN_ENTRY, EXIT_ENTRY)                                  \
  FLOW_YES_NO(1, manager() + SAVE_MANAGER_CURSOR);                               \
  if (reg(R_S2) == ANSWER_YES) {                                                 \
    set_state(STATE_ENDED);                                                      \
    reg(R_S1) = RESULT_YES;                                                      \
  } else if (reg(R_S2) == ANSWER_NO) {                                           \
    set_state(STATE_ENDED);                                                      \
    reg(R_S1) = RESULT_NO;                                                       \
  }                                                                              \
  FLOW_MESSAGE_BOX(2, 112, TEXT_QUESTION);                                       \
  FLOW_CHOICES(3, 184, 160, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1);    \
  KIT_LABEL(RETURN_ENTRY);                                                       \
  reg(R_V0) = reg(R_S1);                                                         \
  KIT_LABEL(EXIT_ENTRY);                                                         \
  FLOW_FRAME_CLOSE();                                                            \
  FLOW_EXIT_RETURN()

// ---- The import machine.

// 0x088c1828 import_pick_update: a0 SaveManager; v0 0 while the flow runs, 1 a record picked,
// 4 or 2 the closing question's yes or no.
KIT_ENTRIES(import_pick_update);
KIT_BODY(import_pick_update) {
  KIT_BEGIN(import_pick_update);
  PICK_UPDATE(IMPORT_PICK, import_pick_return);
  KIT_END();
}

// 0x088c186c import_pick_begin, state 0.
KIT_ENTRIES(import_pick_begin);
KIT_BODY(import_pick_begin) {
  KIT_BEGIN(import_pick_begin);
  PICK_BEGIN(IMPORT_REQUEST, import_pick_load_poll);
  KIT_END();
}

// 0x088c18cc import_pick_load_poll, state 1: a loaded import save must pass its checksum; the
// records are scanned in the same call.
KIT_ENTRIES(import_pick_load_poll);
KIT_BODY(import_pick_load_poll) {
  KIT_BEGIN(import_pick_load_poll);
  PICK_LOAD_POLL(IMPORT_PICK, IMPORT_REQUEST, import_pick_draw, {
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(5, block_checksum_verify);
    if (reg(R_V0) != 0) KIT_TAIL(import_pick_scan);
    PICK_MESSAGE(6, IMPORT_PICK.text_broken);
  }, KIT_TAIL(import_pick_load_other));
  KIT_END();
}

// 0x088c19bc import_pick_scan.
KIT_ENTRIES(import_pick_scan);
KIT_BODY(import_pick_scan) {
  KIT_BEGIN(import_pick_scan);
  PICK_SCAN(IMPORT_PICK, import_pick_draw, import_pick_first_used, import_pick_enter_list);
  KIT_END();
}

// 0x088c1a3c import_pick_first_used.
KIT_BODY(import_pick_first_used) {
  KIT_ENTER(import_pick_first_used);
  PICK_FIRST_USED(IMPORT_PICK, import_pick_enter_list);
}

// 0x088c1a7c import_pick_enter_list; 0x088c1a80 stores the state in v0.
KIT_ENTRIES(import_pick_enter_list, inner(0x088c1a80));
KIT_BODY(import_pick_enter_list) {
  KIT_BEGIN(import_pick_enter_list);
  PICK_ENTER_LIST(0x088c1a80, import_pick_draw);
  KIT_END();
}

// 0x088c1ab8 import_pick_load_other: the load's other results in the firmware's error dialog.
KIT_ENTRIES(import_pick_load_other);
KIT_BODY(import_pick_load_other) {
  KIT_BEGIN(import_pick_load_other);
  PICK_ERROR(1);
  KIT_TAIL(import_pick_draw);
  KIT_END();
}

// 0x088c1b0c import_pick_draw; 0x088c1b10 with the box's x in a0.
KIT_ENTRIES(import_pick_draw, inner(0x088c1b10));
KIT_BODY(import_pick_draw) {
  KIT_BEGIN(import_pick_draw);
  PICK_DRAW(0x088c1b10, import_pick_return);
  KIT_END();
}

// 0x088c1b38 import_pick_list, state 3.
KIT_BODY(import_pick_list) {
  KIT_ENTER(import_pick_list);
  PICK_LIST(import_pick_list_up_step, import_pick_list_down);
}

// 0x088c1b58 import_pick_list_up_step.
KIT_BODY(import_pick_list_up_step) {
  KIT_ENTER(import_pick_list_up_step);
  PICK_UP_STEP(IMPORT_PICK, import_pick_list_reload);
}

// 0x088c1b9c import_pick_list_down.
KIT_BODY(import_pick_list_down) {
  KIT_ENTER(import_pick_list_down);
  PICK_DOWN(import_pick_list_down_step, import_pick_list_choose);
}

// 0x088c1bb0 import_pick_list_down_step.
KIT_BODY(import_pick_list_down_step) {
  KIT_ENTER(import_pick_list_down_step);
  PICK_DOWN_STEP(IMPORT_PICK, import_pick_list_reload);
}

// 0x088c1bf8 import_pick_list_choose.
KIT_ENTRIES(import_pick_list_choose);
KIT_BODY(import_pick_list_choose) {
  KIT_BEGIN(import_pick_list_choose);
  PICK_CHOOSE(IMPORT_PICK, import_pick_list_reload);
  KIT_END();
}

// 0x088c1cb4 import_pick_list_reload.
KIT_BODY(import_pick_list_reload) {
  KIT_ENTER(import_pick_list_reload);
  PICK_RELOAD(import_pick_list_draw);
}

// 0x088c1cb8 import_pick_list_draw.
KIT_ENTRIES(import_pick_list_draw);
KIT_BODY(import_pick_list_draw) {
  KIT_BEGIN(import_pick_list_draw);
  PICK_LIST_DRAW(IMPORT_LIST_DRAW, import_pick_return);
  KIT_END();
}

// 0x088c1d24 import_pick_confirm, state 4.
KIT_ENTRIES(import_pick_confirm);
KIT_BODY(import_pick_confirm) {
  KIT_BEGIN(import_pick_confirm);
  PICK_CONFIRM(IMPORT_LIST_DRAW, import_pick_return);
  KIT_END();
}

// 0x088c1ed8 import_pick_notice, state 5.
KIT_ENTRIES(import_pick_notice);
KIT_BODY(import_pick_notice) {
  KIT_BEGIN(import_pick_notice);
  PICK_NOTICE(import_pick_return);
  KIT_END();
}

// 0x088c1f80 import_pick_dialog_wait, state 7.
KIT_BODY(import_pick_dialog_wait) {
  KIT_ENTER(import_pick_dialog_wait);
  PICK_DIALOG_WAIT(import_pick_return);
}

// 0x088c1f9c import_pick_question, state 8; 0x088c214c import_pick_return, 0x088c2150
// import_pick_exit.
KIT_ENTRIES(import_pick_question, inner(0x088c214c), inner(0x088c2150));
KIT_BODY(import_pick_question) {
  KIT_BEGIN(import_pick_question);
  PICK_QUESTION(0x088c214c, 0x088c2150);
  KIT_END();
}

// ---- The main machine.

// 0x088c2168 main_pick_update: a0 SaveManager; results as the import machine's.
KIT_ENTRIES(main_pick_update);
KIT_BODY(main_pick_update) {
  KIT_BEGIN(main_pick_update);
  PICK_UPDATE(MAIN_PICK, main_pick_return);
  KIT_END();
}

// 0x088c21ac main_pick_begin, state 0.
KIT_ENTRIES(main_pick_begin);
KIT_BODY(main_pick_begin) {
  KIT_BEGIN(main_pick_begin);
  PICK_BEGIN(MAIN_REQUEST, main_pick_load_poll);
  KIT_END();
}

// 0x088c220c main_pick_load_poll, state 1: a loaded main save goes to the verify worker.
KIT_ENTRIES(main_pick_load_poll);
KIT_BODY(main_pick_load_poll) {
  KIT_BEGIN(main_pick_load_poll);
  PICK_LOAD_POLL(MAIN_PICK, MAIN_REQUEST, main_pick_draw, {
    FLOW_VERIFY(5, manager(), 0, 1);
    set_state(STATE_CHECK_WAIT);
  }, PICK_ERROR(6));
  KIT_END();
}

// 0x088c2370 main_pick_check_wait, state 2: the verify worker's verdict, then the scan.
KIT_ENTRIES(main_pick_check_wait);
KIT_BODY(main_pick_check_wait) {
  KIT_BEGIN(main_pick_check_wait);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) != 0) KIT_TAIL(main_pick_draw);
  if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) != 0) KIT_TAIL(main_pick_scan);
  PICK_MESSAGE(1, MAIN_PICK.text_broken);
  KIT_TAIL(main_pick_draw);
  KIT_END();
}

// 0x088c23c4 main_pick_scan.
KIT_ENTRIES(main_pick_scan);
KIT_BODY(main_pick_scan) {
  KIT_BEGIN(main_pick_scan);
  PICK_SCAN(MAIN_PICK, main_pick_draw, main_pick_first_used, main_pick_enter_list);
  KIT_END();
}

// 0x088c2444 main_pick_first_used.
KIT_BODY(main_pick_first_used) {
  KIT_ENTER(main_pick_first_used);
  PICK_FIRST_USED(MAIN_PICK, main_pick_enter_list);
}

// 0x088c2494 main_pick_enter_list; 0x088c2498 stores the state in v0.
KIT_ENTRIES(main_pick_enter_list, inner(0x088c2498));
KIT_BODY(main_pick_enter_list) {
  KIT_BEGIN(main_pick_enter_list);
  PICK_ENTER_LIST(0x088c2498, main_pick_draw);
  KIT_END();
}

// 0x088c24c8 main_pick_draw; 0x088c24cc with the box's x in a0.
KIT_ENTRIES(main_pick_draw, inner(0x088c24cc));
KIT_BODY(main_pick_draw) {
  KIT_BEGIN(main_pick_draw);
  PICK_DRAW(0x088c24cc, main_pick_return);
  KIT_END();
}

// 0x088c24f4 main_pick_list, state 3.
KIT_BODY(main_pick_list) {
  KIT_ENTER(main_pick_list);
  PICK_LIST(main_pick_list_up_step, main_pick_list_down);
}

// 0x088c2514 main_pick_list_up_step.
KIT_BODY(main_pick_list_up_step) {
  KIT_ENTER(main_pick_list_up_step);
  PICK_UP_STEP(MAIN_PICK, main_pick_list_reload);
}

// 0x088c2568 main_pick_list_down.
KIT_BODY(main_pick_list_down) {
  KIT_ENTER(main_pick_list_down);
  PICK_DOWN(main_pick_list_down_step, main_pick_list_choose);
}

// 0x088c257c main_pick_list_down_step.
KIT_BODY(main_pick_list_down_step) {
  KIT_ENTER(main_pick_list_down_step);
  PICK_DOWN_STEP(MAIN_PICK, main_pick_list_reload);
}

// 0x088c25d4 main_pick_list_choose.
KIT_ENTRIES(main_pick_list_choose);
KIT_BODY(main_pick_list_choose) {
  KIT_BEGIN(main_pick_list_choose);
  PICK_CHOOSE(MAIN_PICK, main_pick_list_reload);
  KIT_END();
}

// 0x088c26a0 main_pick_list_reload.
KIT_BODY(main_pick_list_reload) {
  KIT_ENTER(main_pick_list_reload);
  PICK_RELOAD(main_pick_list_draw);
}

// 0x088c26a4 main_pick_list_draw.
KIT_ENTRIES(main_pick_list_draw);
KIT_BODY(main_pick_list_draw) {
  KIT_BEGIN(main_pick_list_draw);
  PICK_LIST_DRAW(MAIN_LIST_DRAW, main_pick_return);
  KIT_END();
}

// 0x088c2710 main_pick_confirm, state 4.
KIT_ENTRIES(main_pick_confirm);
KIT_BODY(main_pick_confirm) {
  KIT_BEGIN(main_pick_confirm);
  PICK_CONFIRM(MAIN_LIST_DRAW, main_pick_return);
  KIT_END();
}

// 0x088c28c4 main_pick_notice, state 5.
KIT_ENTRIES(main_pick_notice);
KIT_BODY(main_pick_notice) {
  KIT_BEGIN(main_pick_notice);
  PICK_NOTICE(main_pick_return);
  KIT_END();
}

// 0x088c296c main_pick_dialog_wait, state 7.
KIT_BODY(main_pick_dialog_wait) {
  KIT_ENTER(main_pick_dialog_wait);
  PICK_DIALOG_WAIT(main_pick_return);
}

// 0x088c2988 main_pick_question, state 8; 0x088c2b38 main_pick_return, 0x088c2b3c
// main_pick_exit.
KIT_ENTRIES(main_pick_question, inner(0x088c2b38), inner(0x088c2b3c));
KIT_BODY(main_pick_question) {
  KIT_BEGIN(main_pick_question);
  PICK_QUESTION(0x088c2b38, 0x088c2b3c);
  KIT_END();
}

}  // namespace game::eboot
#include "game_records/eboot/character_record.h"
