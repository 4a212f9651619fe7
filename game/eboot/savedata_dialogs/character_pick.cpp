// The character-pick flows of the edit task: one machine takes a character from the import
// savedata, its twin from the main savedata (loaded into the second image buffer and checked by
// the verify worker). Both load, find the used records, show them as a list with a
// confirmation, a notice once a record is picked, and a closing question after a message or a
// back-out; they differ only in the values of a Pick below and in the main machine's check.
//
// Each machine is one routine in one frame: +0 the outgoing stack argument, s0 the SaveManager
// +16, s1 the machine's result +20, s2 +24 (the list cursor before this frame's input, a
// question's answer), ra +28. Its states and steps are entries of it, reached through its state
// table and by jumps inside it; every state ends in its return entries, after the closing
// question.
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
  u32 stride, status, last_record;
  u32 picked_field, header_field, header_offset;
  u32 text_no_save, text_broken, text_no_record;
};
constexpr Pick IMPORT_PICK = {IMPORT_IMAGE_CHARACTER_STRIDE,
                              IMPORT_IMAGE_CHARACTER_STATUS,
                              IMPORT_IMAGE_LAST_RECORD,
                              SAVE_MANAGER_PICKED_IMPORT_RECORD,
                              SAVE_MANAGER_IMPORT_HEADER,
                              IMPORT_IMAGE_HEADER_FIELD,
                              95,
                              96,
                              97};
constexpr Pick MAIN_PICK = {SAVE_IMAGE_CHARACTER_STRIDE,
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

// The steps of a machine, shared by the two bodies. N is the step's call number (three digits,
// the step's own in the body); each step goes on to the body's labels by name: draw,
// return_result, scan, enter_list, list_down, list_choose, list_reload.

// The machine head: the frame, the manager and a result of 0, and the state word, whose entry
// each body takes from its machine's table (a state past it, unsigned, leaves with 0).
#define PICK_UPDATE()                                                     \
  KIT_FRAME_OPEN(FLOW_FRAME);                                             \
  reg(R_S0) = reg(R_A0);                                                  \
  reg(R_S1) = 0;                                                          \
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE)

// State 0: the summaries cleared, camera preset 0, no record chosen, the second buffer cleared
// and (in the body: its call returns into state 1) the load started.
#define PICK_BEGIN(N)                                                                      \
  reg(R_A0) = game_state();                                                                \
  KIT_CALL_NOADDR(N##01, game_data_leaf_12123);                                            \
  reg(R_A0) = manager();                                                                   \
  reg(R_A1) = 0;                                                                           \
  KIT_CALL_NOADDR(N##02, preview_camera_preset);                                           \
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);                                        \
  psp_store_u32(manager() + SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFFu);                       \
  KIT_CALL_NOADDR_WITH(N##03, memset, manager() + SAVE_MANAGER_EXPECTED_STAMP, 0, 8);      \
  set_state(STATE_LOAD_POLL);                                                              \
  KIT_CALL_NOADDR_WITH(N##04, memset, second_image(manager()), 0, SAVE_IMAGE_SIZE)

#define IMPORT_REQUEST_ARGS() \
  reg(R_A0) = manager();      \
  reg(R_A1) = 1
#define IMPORT_REQUEST(N)    \
  IMPORT_REQUEST_ARGS();     \
  KIT_CALL_NOADDR(N, savedata_import_request)
#define MAIN_REQUEST_ARGS() reg(R_A0) = manager()
#define MAIN_REQUEST(N)      \
  MAIN_REQUEST_ARGS();       \
  KIT_CALL_NOADDR(N, savedata_main_load_request)

// A message of table 18 and state 7 (the message wait).
#define PICK_MESSAGE(N, TEXT)              \
  FLOW_SHOW_MESSAGE(N, manager(), TEXT);   \
  set_state(STATE_DIALOG_WAIT)

// State 1's sorting of the finished load, up to what each machine does on success (SUCCESS)
// and with the other results (OTHER).
#define PICK_LOAD_POLL(N, P, REQUEST, SUCCESS, OTHER)                                        \
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto draw;                 \
  reg(R_V1) = savedata_outcome(manager());                                                   \
  if (reg(R_V1) == OUTCOME_SUCCESS) {                                                        \
    SUCCESS;                                                                                 \
  } else if (savedata_result(manager()) == SAVEDATA_NO_DATA) {                              \
    PICK_MESSAGE(N##01, (P).text_no_save);                                                   \
  } else if (savedata_result(manager()) == SAVEDATA_BROKEN || savedata_result(manager()) == SAVEDATA_BROKEN_B) { \
    PICK_MESSAGE(N##02, (P).text_broken);                                                    \
  } else if (reg(R_V1) == OUTCOME_REPEAT) {                                                  \
    KIT_CALL_NOADDR_WITH(N##03, memset, second_image(manager()), 0, SAVE_IMAGE_SIZE);        \
    REQUEST(N##04);                                                                          \
  } else {                                                                                   \
    OTHER;                                                                                   \
  }                                                                                          \
  goto draw

// The firmware's error dialog for the load's result and state 7.
#define PICK_ERROR(N)                                                 \
  KIT_CALL_NOADDR_WITH(N, msg_dialog_error_start, manager(), savedata_result(manager())); \
  set_state(STATE_DIALOG_WAIT)

// The record scan: without a used record message and state 7; otherwise the cursor on the
// record used last (a word past the three records counts as none), else (running on into the
// search for the first used record) on the first used.
#define PICK_SCAN(N, P)                                                                     \
  reg(R_V1) = 0;                                                                            \
  while (reg(R_V1) < SAVE_IMAGE_CHARACTER_COUNT && !used(P, reg(R_V1))) reg(R_V1) += 1;     \
  if (reg(R_V1) >= SAVE_IMAGE_CHARACTER_COUNT) {                                            \
    PICK_MESSAGE(N##01, (P).text_no_record);                                                \
    goto draw;                                                                              \
  }                                                                                         \
  reg(R_V1) = psp_load_u32(second_image(manager()) + (P).last_record);                      \
  if (reg(R_V1) != 0 && reg(R_V1) - 1 < SAVE_IMAGE_CHARACTER_COUNT) {                       \
    set_cursor(reg(R_V1) - 1);                                                              \
    goto enter_list;                                                                        \
  }                                                                                         \
  set_cursor(0)

// Runs on into the entry into the list.
#define PICK_FIRST_USED(P) \
  while (cursor() < SAVE_IMAGE_CHARACTER_COUNT && !used(P, cursor())) set_cursor(cursor() + 1)

// The entry into the list: v0 the state (3 from the pair's first entry); then (in the body)
// sound 36.
#define PICK_ENTER_LIST(STORE) \
  reg(R_V0) = STATE_LIST;      \
  KIT_LABEL(STORE);            \
  set_state(reg(R_V0))

// The wait box at x 16 (the pair's second entry takes the x in a0), then the machine's result.
#define PICK_DRAW(N, AT_X)                   \
  reg(R_A0) = 16;                            \
  KIT_LABEL(AT_X);                           \
  KIT_CALL_NOADDR_WITH(N##01, menu_text_block_draw, reg(R_A0), 84, 448, 104); \
  KIT_CALL_NOADDR_WITH(N##02, menu_number_draw, 240, 96, 0); \
  goto return_result

// State 3, the list's steps: the start reads the buttons and keeps the old cursor in s2, and runs
// on into the upward search when up is pressed; the searches move the cursor (v0) over unused
// records.
#define PICK_LIST()                               \
  reg(R_S2) = cursor();                           \
  if ((pressed() & PAD_UP) == 0) goto list_down;  \
  reg(R_V0) = cursor()

#define PICK_UP_STEP(P)                           \
  for (;;) {                                      \
    reg(R_V0) -= 1;                               \
    if (kit::slt(reg(R_V0), 0)) reg(R_V0) = 2;    \
    set_cursor(reg(R_V0));                        \
    if (used(P, reg(R_V0))) break;                \
  }                                               \
  goto list_reload

#define PICK_DOWN()                                 \
  if ((pressed() & PAD_DOWN) == 0) goto list_choose; \
  reg(R_V0) = cursor()

#define PICK_DOWN_STEP(P)                         \
  for (;;) {                                      \
    reg(R_V0) += 1;                               \
    if (reg(R_V0) == 3) reg(R_V0) = 0;            \
    set_cursor(reg(R_V0));                        \
    if (used(P, reg(R_V0))) break;                \
  }                                               \
  goto list_reload

// Circle backs out to the closing question (answer no); cross picks the record under the old
// cursor and asks to confirm. Runs on into the reload.
#define PICK_CHOOSE(N, P)                                                                         \
  if ((pressed() & PAD_CIRCLE) != 0) {                                                            \
    set_state(STATE_QUESTION);                                                                    \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 0);                                             \
    FLOW_SOUND(N##01, SOUND_CANCEL);                                                              \
  } else if ((pressed() & PAD_CROSS) != 0) {                                                      \
    psp_store_u32(manager() + (P).picked_field, record(P, reg(R_S2)));                            \
    psp_store_u32(manager() + (P).header_field, second_image(manager()) + (P).header_offset);     \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);                                             \
    set_state(STATE_CONFIRM);                                                                     \
    FLOW_SOUND(N##02, SOUND_CONFIRM);                                                             \
  }

// Runs on into the list's drawing.
#define PICK_RELOAD() reg(R_V0) = cursor()

// The list with the panel and one text under it.
#define PICK_LIST_VIEW(N, LIST_DRAW, TEXT) \
  LIST_DRAW(N##0);                         \
  KIT_CALL_NOADDR_WITH(N##1, menu_text_block_draw, 168, 208, 304, 48); \
  KIT_CALL_NOADDR_WITH(N##2, menu_text_draw_at, 176, 216, TEXT)

#define IMPORT_LIST_DRAW(N) \
  reg(R_A0) = manager();    \
  KIT_CALL_NOADDR(N, save_slot_list_draw_b)
#define MAIN_LIST_DRAW(N)                 \
  reg(R_A0) = manager();                  \
  reg(R_A1) = second_image(manager());    \
  KIT_CALL_NOADDR(N, save_slot_list_draw)

// The list's drawing: v0 the cursor, s2 the cursor before the input.
#define PICK_LIST_DRAW(N, LIST_DRAW)           \
  if (reg(R_V0) != reg(R_S2)) {                \
    FLOW_SOUND(N##01, SOUND_CURSOR);           \
  }                                            \
  PICK_LIST_VIEW(N##02, LIST_DRAW, TEXT_LIST); \
  goto return_result

// State 4: drawn with the choice from before the input, then the question.
#define PICK_CONFIRM(N, LIST_DRAW)                                                    \
  PICK_LIST_VIEW(N##01, LIST_DRAW, TEXT_CONFIRM);                                     \
  FLOW_CHOICES(N##02, 344, 232, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1);     \
  FLOW_YES_NO(N##03, manager() + SAVE_MANAGER_CURSOR);                                \
  if (reg(R_S2) == ANSWER_YES) {                                                      \
    set_state(STATE_NOTICE);                                                          \
  } else if (reg(R_S2) == ANSWER_NO) {                                                \
    set_state(STATE_LIST);                                                            \
  }                                                                                   \
  goto return_result

// State 5: cross acknowledges the pick with both sounds and ends the flow with 1.
#define PICK_NOTICE(N)                              \
  if ((pressed() & PAD_CROSS) != 0) {               \
    reg(R_A0) = sound_manager();                    \
    reg(R_A1) = 1;                                  \
    reg(R_A2) = 2;                                  \
    reg(R_A3) = 0;                                  \
    reg(R_T0) = 0;                                  \
    reg(R_T1) = 0;                                  \
    reg(R_T2) = 0;                                  \
    reg(R_T3) = 0;                                  \
    KIT_CALL_NOADDR(N##01, sound_request_by_id);    \
    FLOW_SOUND(N##02, SOUND_CONFIRM);               \
    set_state(STATE_ENDED);                         \
    reg(R_S1) = RESULT_PICKED;                      \
  }                                                 \
  FLOW_MESSAGE_BOX(N##03, 96, TEXT_NOTICE);         \
  goto return_result

// State 7: once the message dialog has closed, the closing question with "no" chosen.
#define PICK_DIALOG_WAIT()                                            \
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) {        \
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 0);                 \
    set_state(STATE_QUESTION);                                        \
  }                                                                   \
  goto return_result

// State 8: the closing question, drawn after the input, up to its choices' arguments; the body
// makes the last call, which returns into the machine's return entry.
#define PICK_QUESTION(N)                                                         \
  FLOW_YES_NO(N##01, manager() + SAVE_MANAGER_CURSOR);                           \
  if (reg(R_S2) == ANSWER_YES) {                                                 \
    set_state(STATE_ENDED);                                                      \
    reg(R_S1) = RESULT_YES;                                                      \
  } else if (reg(R_S2) == ANSWER_NO) {                                           \
    set_state(STATE_ENDED);                                                      \
    reg(R_S1) = RESULT_NO;                                                       \
  }                                                                              \
  FLOW_MESSAGE_BOX(N##02, 112, TEXT_QUESTION);                                   \
  FLOW_CHOICES_ARGS(184, 160, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1)

// The machine's return entries, after the question: the result into v0, then the frame
// restored and v0 returned.
#define PICK_RETURN(EXIT_ENTRY)               \
return_result:                                \
  reg(R_V0) = reg(R_S1);                      \
  KIT_LABEL(EXIT_ENTRY);                      \
  KIT_FRAME_RETURN()

// ---- The import machine.

// 0x088c1828 import_pick_update: a0 SaveManager; v0 0 while the flow runs, 1 a record picked,
// 4 or 2 the closing question's yes or no.
KIT_ENTRIES(import_pick_update, inner(0x088c186c), inner(0x088c18cc), inner(0x088c19bc), inner(0x088c1a3c),
            inner(0x088c1a7c), inner(0x088c1a80), inner(0x088c1ab8), inner(0x088c1b0c), inner(0x088c1b10),
            inner(0x088c1b38), inner(0x088c1b58), inner(0x088c1b9c), inner(0x088c1bb0), inner(0x088c1bf8),
            inner(0x088c1cb4), inner(0x088c1cb8), inner(0x088c1d24), inner(0x088c1ed8), inner(0x088c1f80),
            inner(0x088c1f9c), inner(0x088c214c), inner(0x088c2150));
KIT_BODY(import_pick_update) {
  KIT_BEGIN(import_pick_update);
  PICK_UPDATE();
  if (reg(R_V1) >= STATE_COUNT) goto return_result;
  KIT_JUMP(psp_load_u32(IMPORT_PICK_STATE_TABLE + 4 * reg(R_V1)));

  KIT_LABEL(0x088c186c);  // import_pick_begin, state 0
  PICK_BEGIN(101);
  IMPORT_REQUEST_ARGS();
  KIT_CALL(0x088c18c4, savedata_import_request);

  // import_pick_load_poll, state 1 (where the load's call returns): a loaded import save must
  // pass its checksum; the records are scanned in the same call.
  PICK_LOAD_POLL(102, IMPORT_PICK, IMPORT_REQUEST, {
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(10205, block_checksum_verify);
    if (reg(R_V0) != 0) goto scan;
    PICK_MESSAGE(10206, IMPORT_PICK.text_broken);
  }, goto load_other);

  KIT_LABEL(0x088c19bc);  // import_pick_scan
scan:
  PICK_SCAN(104, IMPORT_PICK);

  KIT_LABEL(0x088c1a3c);  // import_pick_first_used
  PICK_FIRST_USED(IMPORT_PICK);

  // import_pick_enter_list; 0x088c1a80 stores the state in v0.
  KIT_LABEL(0x088c1a7c);
enter_list:
  PICK_ENTER_LIST(0x088c1a80);
  FLOW_SOUND(10601, SOUND_DONE);
  goto draw;

  // import_pick_load_other: the load's other results in the firmware's error dialog.
  KIT_LABEL(0x088c1ab8);
load_other:
  PICK_ERROR(10701);

  // import_pick_draw; 0x088c1b10 with the box's x in a0.
  KIT_LABEL(0x088c1b0c);
draw:
  PICK_DRAW(108, 0x088c1b10);

  KIT_LABEL(0x088c1b38);  // import_pick_list, state 3
  PICK_LIST();

  KIT_LABEL(0x088c1b58);  // import_pick_list_up_step
  PICK_UP_STEP(IMPORT_PICK);

  KIT_LABEL(0x088c1b9c);  // import_pick_list_down
list_down:
  PICK_DOWN();

  KIT_LABEL(0x088c1bb0);  // import_pick_list_down_step
  PICK_DOWN_STEP(IMPORT_PICK);

  KIT_LABEL(0x088c1bf8);  // import_pick_list_choose
list_choose:
  PICK_CHOOSE(113, IMPORT_PICK);

  KIT_LABEL(0x088c1cb4);  // import_pick_list_reload
list_reload:
  PICK_RELOAD();

  KIT_LABEL(0x088c1cb8);  // import_pick_list_draw
  PICK_LIST_DRAW(115, IMPORT_LIST_DRAW);

  KIT_LABEL(0x088c1d24);  // import_pick_confirm, state 4
  PICK_CONFIRM(116, IMPORT_LIST_DRAW);

  KIT_LABEL(0x088c1ed8);  // import_pick_notice, state 5
  PICK_NOTICE(117);

  KIT_LABEL(0x088c1f80);  // import_pick_dialog_wait, state 7
  PICK_DIALOG_WAIT();

  KIT_LABEL(0x088c1f9c);  // import_pick_question, state 8
  PICK_QUESTION(119);
  KIT_CALL(0x088c2144, menu_item_text_draw);  // returns into the return entry

  // 0x088c214c import_pick_return (where the question's last call returns), 0x088c2150
  // import_pick_exit.
  PICK_RETURN(0x088c2150);
  KIT_END();
}

// ---- The main machine.

// 0x088c2168 main_pick_update: a0 SaveManager; results as the import machine's.
KIT_ENTRIES(main_pick_update, inner(0x088c21ac), inner(0x088c220c), inner(0x088c2370), inner(0x088c23c4),
            inner(0x088c2444), inner(0x088c2494), inner(0x088c2498), inner(0x088c24c8), inner(0x088c24cc),
            inner(0x088c24f4), inner(0x088c2514), inner(0x088c2568), inner(0x088c257c), inner(0x088c25d4),
            inner(0x088c26a0), inner(0x088c26a4), inner(0x088c2710), inner(0x088c28c4), inner(0x088c296c),
            inner(0x088c2988), inner(0x088c2b38), inner(0x088c2b3c));
KIT_BODY(main_pick_update) {
  KIT_BEGIN(main_pick_update);
  PICK_UPDATE();
  if (reg(R_V1) >= STATE_COUNT) goto return_result;
  KIT_JUMP(psp_load_u32(MAIN_PICK_STATE_TABLE + 4 * reg(R_V1)));

  KIT_LABEL(0x088c21ac);  // main_pick_begin, state 0
  PICK_BEGIN(101);
  MAIN_REQUEST_ARGS();
  KIT_CALL(0x088c2204, savedata_main_load_request);

  // main_pick_load_poll, state 1 (where the load's call returns): a loaded main save goes to
  // the verify worker.
  PICK_LOAD_POLL(102, MAIN_PICK, MAIN_REQUEST, {
    KIT_CALL_NOADDR_WITH(10205, save_verify_worker_start, manager(), 0, 1);
    set_state(STATE_CHECK_WAIT);
  }, PICK_ERROR(10206));

  // main_pick_check_wait, state 2: the verify worker's verdict, then the scan.
  KIT_LABEL(0x088c2370);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) != 0) goto draw;
  if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) != 0) goto scan;
  PICK_MESSAGE(10301, MAIN_PICK.text_broken);
  goto draw;

  KIT_LABEL(0x088c23c4);  // main_pick_scan
scan:
  PICK_SCAN(104, MAIN_PICK);

  KIT_LABEL(0x088c2444);  // main_pick_first_used
  PICK_FIRST_USED(MAIN_PICK);

  // main_pick_enter_list; 0x088c2498 stores the state in v0.
  KIT_LABEL(0x088c2494);
enter_list:
  PICK_ENTER_LIST(0x088c2498);
  FLOW_SOUND_AT(0x088c24c0, SOUND_DONE);

  // main_pick_draw (where the sound's call returns); 0x088c24cc with the box's x in a0.
draw:
  PICK_DRAW(108, 0x088c24cc);

  KIT_LABEL(0x088c24f4);  // main_pick_list, state 3
  PICK_LIST();

  KIT_LABEL(0x088c2514);  // main_pick_list_up_step
  PICK_UP_STEP(MAIN_PICK);

  KIT_LABEL(0x088c2568);  // main_pick_list_down
list_down:
  PICK_DOWN();

  KIT_LABEL(0x088c257c);  // main_pick_list_down_step
  PICK_DOWN_STEP(MAIN_PICK);

  KIT_LABEL(0x088c25d4);  // main_pick_list_choose
list_choose:
  PICK_CHOOSE(113, MAIN_PICK);

  KIT_LABEL(0x088c26a0);  // main_pick_list_reload
list_reload:
  PICK_RELOAD();

  KIT_LABEL(0x088c26a4);  // main_pick_list_draw
  PICK_LIST_DRAW(115, MAIN_LIST_DRAW);

  KIT_LABEL(0x088c2710);  // main_pick_confirm, state 4
  PICK_CONFIRM(116, MAIN_LIST_DRAW);

  KIT_LABEL(0x088c28c4);  // main_pick_notice, state 5
  PICK_NOTICE(117);

  KIT_LABEL(0x088c296c);  // main_pick_dialog_wait, state 7
  PICK_DIALOG_WAIT();

  KIT_LABEL(0x088c2988);  // main_pick_question, state 8
  PICK_QUESTION(119);
  KIT_CALL(0x088c2b30, menu_item_text_draw);  // returns into the return entry

  // 0x088c2b38 main_pick_return (where the question's last call returns), 0x088c2b3c
  // main_pick_exit.
  PICK_RETURN(0x088c2b3c);
  KIT_END();
}

}  // namespace game::eboot
