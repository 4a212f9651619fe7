// The save dialog: its set-up, its per-frame step with the memory-stick check, and the state
// handlers from the first question through the read, the slot choice, the write, the notices
// and the delete offers. The handlers run in the step's frame (s2 the record, s1 the result)
// and leave through its common exit.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/savedata_dialogs/save_dialog.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/net_event_monitor.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/character_record.h"

namespace game::eboot {
namespace {

constexpr u32 BUTTON_UP = 0x10;
constexpr u32 BUTTON_RIGHT = 0x20;
constexpr u32 BUTTON_DOWN = 0x40;
constexpr u32 BUTTON_LEFT = 0x80;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_CROSS = 0x4000;

constexpr u32 SOUND_CURSOR = 23;
constexpr u32 SOUND_ACCEPT = 19;
constexpr u32 SOUND_DECLINE = 20;
constexpr u32 SOUND_SAVED = 36;
constexpr u32 SOUND_WRITE = 113;

constexpr u32 ANSWER_NONE = 0;
constexpr u32 ANSWER_YES = 1;
constexpr u32 ANSWER_NO = 2;

constexpr u32 SAVE_BUFFERS_ID = 25;
constexpr u32 MESSAGE_STICK_REMOVED = 61;
constexpr u32 MESSAGE_READ_REJECTED = 2;

constexpr u32 RESULT_NO_SAVE_FILE = 0x80110307;
constexpr u32 RESULT_BROKEN_A = 0x80110306;
constexpr u32 RESULT_BROKEN_B = 0x80110309;
constexpr u32 RESULT_NO_SPACE = 0x80110383;

constexpr u32 FIRST_SAVE_FLAG = 202;
constexpr u32 FIRST_SAVE_BIT = 0x1000000;
constexpr u32 FIRST_SAVE_BONUS = 3000;

u32 rec() { return reg(R_S2); }
u32 field(u32 at) { return psp_load_u32(rec() + at); }
u32 byte_of(u32 at) { return psp_load_u8(rec() + at); }
void set_field(u32 at, u32 v) { psp_store_u32(rec() + at, v); }
void set_byte(u32 at, u32 v) { psp_store_u8(rec() + at, static_cast<u8>(v)); }
void set_state(u32 state) { set_field(SAVE_MANAGER_STATE, state); }
u32 state() { return field(SAVE_MANAGER_STATE); }
u32 options() { return field(SAVE_MANAGER_FLOW_FLAGS); }
u32 buffer() { return field(SAVE_MANAGER_IMAGE_BUFFER); }
u32 slot_used_byte(u32 slot) {
  return buffer() + SAVE_IMAGE_CHARACTERS + kit::mul(slot, SAVE_IMAGE_CHARACTER_STRIDE) + CHARACTER_RECORD_STATUS;
}
// A read or write that succeeded: result 0, or 2 with the status word 0.
bool utility_succeeded() {
  const u32 r = field(SAVE_MANAGER_SAVEDATA_RESULT);
  return r == 0 || (r == 2 && field(SAVE_MANAGER_ABORT_STATUS) == 0);
}
bool utility_retry() { return field(SAVE_MANAGER_SAVEDATA_RESULT) == 2 && field(SAVE_MANAGER_ABORT_STATUS) == 1; }

}  // namespace

// A window and a table-18 message centred at (240, Y).
#define SAVE_WINDOW_MESSAGE(N, X, Y, W, H, MY, MESSAGE)                \
  KIT_CALL_NOADDR_WITH(N##0, menu_text_block_draw, X, Y, W, H);       \
  KIT_CALL_NOADDR_WITH(N##1, msg_block_centred_draw, 240, MY, MESSAGE, 0)

// The two choices at (X, Y) with the record's cursor.
#define SAVE_CHOICES(N, X, Y, FOCUS) \
  KIT_CALL_NOADDR_WITH(N, menu_item_text_draw, X, Y, byte_of(SAVE_MANAGER_CURSOR), FOCUS)

// The busy box (message 0) and the status box of the write (message 20).
#define SAVE_BUSY_BOX(N) SAVE_WINDOW_MESSAGE(N, 16, 84, 448, 104, 96, 0)
#define SAVE_STATUS_BOX(N) SAVE_WINDOW_MESSAGE(N, 16, 84, 448, 104, 112, 20)

// The yes/no input step: the first of Left, Right, Cross and Circle newly pressed acts; the
// answer is left in s0 (the step saved it): ANSWER_NONE, ANSWER_YES or ANSWER_NO.
#define SAVE_YES_NO(N)                                                   \
  do {                                                                   \
    const u32 pressed = psp_load_u32(PAD_PRESSED_WORD);                   \
    reg(R_S0) = ANSWER_NONE;                                             \
    if ((pressed & BUTTON_LEFT) != 0) {                                  \
      if (byte_of(SAVE_MANAGER_CURSOR) == 0) {                           \
        set_byte(SAVE_MANAGER_CURSOR, 1);                                \
        KIT_CALL_NOADDR_WITH(N##0, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));                               \
      }                                                                  \
    } else if ((pressed & BUTTON_RIGHT) != 0) {                          \
      if (byte_of(SAVE_MANAGER_CURSOR) == 1) {                           \
        set_byte(SAVE_MANAGER_CURSOR, 0);                                \
        KIT_CALL_NOADDR_WITH(N##1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));                               \
      }                                                                  \
    } else if ((pressed & BUTTON_CROSS) != 0) {                          \
      if (byte_of(SAVE_MANAGER_CURSOR) == 1) {                           \
        KIT_CALL_NOADDR_WITH(N##2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));                               \
        reg(R_S0) = ANSWER_YES;                                          \
      } else {                                                           \
        KIT_CALL_NOADDR_WITH(N##3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DECLINE, 0, 0, 0, 0, 0, ::kit::stacked(0));                              \
        reg(R_S0) = ANSWER_NO;                                           \
      }                                                                  \
    } else if ((pressed & BUTTON_CIRCLE) != 0) {                         \
      KIT_CALL_NOADDR_WITH(N##4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DECLINE, 0, 0, 0, 0, 0, ::kit::stacked(0));                                \
      reg(R_S0) = ANSWER_NO;                                             \
    }                                                                    \
  } while (0)

// The music restore: music entry 0 back towards the area's level over 16 counts.
#define SAVE_MUSIC_RESTORE(N)                                                                  \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                 \
  reg(R_A1) = 0;                                                                               \
  reg(R_A2) = 16;                                                                              \
  reg(R_A3) = psp_load_u16(AREA_MUSIC_TABLE + 2 +                                              \
                           4 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER)); \
  KIT_CALL_NOADDR(N, music_fade_to)  // sound_request_object_d94

// A state handler: entered by the step's table jump, it ends in the step's common exit.
#define SAVE_HANDLER_EXIT() goto common_exit

// The two delete questions: yes deletes the save file with the screen dimmed (state 11), no goes
// back to state 0.
#define SAVE_DELETE_QUESTION(N, MY, MESSAGE)                            \
  SAVE_YES_NO(N##1);                                                    \
  if (reg(R_S0) == ANSWER_YES) {                                        \
    set_state(11);                                                      \
    reg(R_A0) = rec();                                                  \
    reg(R_A1) = SAVEDATA_MODE_LISTALLDELETE;                            \
    KIT_CALL_NOADDR(N##2, savedata_main_request);                       \
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);                          \
    reg(R_A1) = 4;                                                      \
    reg(R_A2) = 1;                                                      \
    KIT_CALL_NOADDR(N##3, screen_fade_start_black);                     \
    psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, 192); \
  } else if (reg(R_S0) == ANSWER_NO) {                                  \
    set_state(0);                                                       \
  }                                                                     \
  SAVE_WINDOW_MESSAGE(N##4, 16, 84, 448, 104, MY, MESSAGE);             \
  SAVE_CHOICES(N##5, 184, 160, 1);                                      \
  SAVE_HANDLER_EXIT();

// 0x088ba2a0 save_dialog_init: a0 = the SaveDialog (s0). No save completed yet; the
// memory-stick callback is set up. 16-byte frame, s0 +0, ra +12.
constexpr kit::frame_layout SAVE_DIALOG_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(save_dialog_init) {
  KIT_BEGIN(save_dialog_init);
  KIT_FRAME_OPEN(SAVE_DIALOG_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFF);
  KIT_CALL_NOADDR_WITH(1, memset, reg(R_S0) + SAVE_MANAGER_EXPECTED_STAMP, 0, 8, reg(R_A3));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, memstick_callback_register);  // save_dialog_callback_setup
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ba760 resource_block_setup: a0 = the SaveDialog (s0), a1 = option flags (s1), a2 = data
// buffer or 0 (s2). Takes the save-file buffer and the two picture buffers from the registry
// under id 25 unless option 0x80 says none, and puts the dialog at state 0. An allocation that
// failed leaves its word 0 and clears nothing. 16-byte frame, s0 +0, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout RESOURCE_BLOCK_SETUP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resource_block_setup) {
  KIT_BEGIN(resource_block_setup);
  KIT_FRAME_OPEN(RESOURCE_BLOCK_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_MSG_ACTIVE, 0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_IMAGE_BUFFER, 0);
  if ((reg(R_S1) & SAVE_OPTION_NO_BUFFERS) == 0) {
    KIT_CALL_NOADDR_WITH(1, res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), SAVE_BUFFERS_ID, SAVE_IMAGE_SIZE, reg(R_A3));
    psp_store_u32(reg(R_S0) + SAVE_MANAGER_IMAGE_BUFFER, reg(R_V0));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(2, memset, reg(R_V0), 0, SAVE_IMAGE_SIZE, reg(R_A3));
    }
  }
  if (reg(R_S2) != 0) psp_store_u32(reg(R_S0) + SAVE_MANAGER_SECOND_BUFFER, reg(R_S2));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_ICON_BUFFER, 0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_PICTURE_BUFFER, 0);
  if ((reg(R_S1) & SAVE_OPTION_NO_BUFFERS) == 0) {
    KIT_CALL_NOADDR_WITH(3, res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), SAVE_BUFFERS_ID, SAVE_ICON_SIZE, reg(R_A3));
    psp_store_u32(reg(R_S0) + SAVE_MANAGER_ICON_BUFFER, reg(R_V0));
    KIT_CALL_NOADDR_WITH(4, res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), SAVE_BUFFERS_ID, SAVE_PICTURE_SIZE, reg(R_A3));
    psp_store_u32(reg(R_S0) + SAVE_MANAGER_PICTURE_BUFFER, reg(R_V0));
  }
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_STATE, 0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_FLOW_FLAGS, reg(R_S1));
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_SKIP_QUESTION, (reg(R_S1) & SAVE_OPTION_SKIP_QUESTION) != 0 ? 1 : 0);
  for (u32 at : {SAVE_MANAGER_PICKED_MAIN_RECORD, SAVE_MANAGER_PICKED_IMPORT_RECORD, SAVE_MANAGER_IMPORT_HEADER, SAVE_MANAGER_MAIN_HEADER}) {
    psp_store_u32(reg(R_S0) + at, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ba870 save_dialog_step: a0 = the SaveDialog; v0 = 0 while the dialog runs, else its
// result. While read data is pending and no firmware dialog runs, a removed memory stick raises
// the message-61 notice (state 16) and the restart flag starts over (state 0); then the state's
// handler runs through the game's table. 32-byte frame: s0 +16, s1 (the result) +20, s2 (the
// record) +24, ra +28; the epilogue is the common exit's.
constexpr kit::frame_layout SAVE_DIALOG_STEP_FRAME{SAVE_STEP_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(save_dialog_step, inner(0x088ba94c), inner(0x088ba9a4), inner(0x088babb8), inner(0x088bac78),
            inner(0x088baccc), inner(0x088badf0), inner(0x088bae54), inner(0x088bae78), inner(0x088baea0),
            inner(0x088bb050), inner(0x088bb4b0), inner(0x088bb528), inner(0x088bb5a0), inner(0x088bb7bc),
            inner(0x088bb80c), inner(0x088bb9e8), inner(0x088bba14), inner(0x088bbbf0), inner(0x088bbc68),
            inner(0x088bbc7c), inner(0x088bbe3c), inner(0x088bbe40));
KIT_BODY(save_dialog_step) {
  KIT_BEGIN(save_dialog_step);
  KIT_FRAME_OPEN(SAVE_DIALOG_STEP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  if (byte_of(SAVE_MANAGER_FOUND_FLAG) != 0 && state() != 0 && state() != 16 && state() != 17 &&
      byte_of(SAVE_MANAGER_MSG_ACTIVE) == 0 && byte_of(SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    if (byte_of(SAVE_MANAGER_MEMSTICK_PRESENT) != 0) {
      if (psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_EVENT_MONITOR_LINK_LOST) != 0) {
        set_byte(SAVE_MANAGER_FOUND_FLAG, 0);
        set_state(0);
      }
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = MESSAGE_STICK_REMOVED;
      KIT_CALL_NOADDR(1, game_data_table18_record);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = rec();
      KIT_CALL_NOADDR(2, msg_dialog_params_init);
      set_byte(SAVE_MANAGER_FOUND_FLAG, 0);
      set_state(16);
    }
  }
  if (state() < SAVE_STEP_STATES) KIT_JUMP(psp_load_u32(SAVE_STEP_TABLE + 4 * state()));
  SAVE_HANDLER_EXIT();

  // 0x088ba94c save_dialog_begin (state 0): the cursor on yes, slot 0, no last save. The first
  // pass with option 0x10 starts the read at once; otherwise the question follows in this frame.
  KIT_LABEL(0x088ba94c);
  set_byte(SAVE_MANAGER_CURSOR, 1);
  set_field(SAVE_MANAGER_SLOT_CURSOR, 0);
  set_field(SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFF);
  KIT_CALL_NOADDR_WITH(101, memset, rec() + SAVE_MANAGER_EXPECTED_STAMP, 0, 8, reg(R_A3));
  set_byte(SAVE_MANAGER_FOUND_FLAG, 0);
  if (byte_of(SAVE_MANAGER_SKIP_QUESTION) == 0) {
    set_state(1);
    goto save_dialog_ask_save;
  }
  reg(R_A0) = rec();
  KIT_CALL_NOADDR(102, preview_load_start);  // save_read_start
  set_state(4);
  set_byte(SAVE_MANAGER_SKIP_QUESTION, 0);
  SAVE_HANDLER_EXIT();

  // 0x088ba9a4 save_dialog_ask_save (state 1): whether to save. Yes reads (after the notice of
  // state 2 with option 0x40); no ends the dialog with result 2. Large window with message 4
  // (option 0x01) or small with message 6.
save_dialog_ask_save:
  KIT_LABEL(0x088ba9a4);
  SAVE_YES_NO(201);
  if (reg(R_S0) == ANSWER_YES) {
    if ((options() & SAVE_OPTION_READ_NOTICE) != 0) {
      set_state(2);
    } else {
      reg(R_A0) = rec();
      KIT_CALL_NOADDR(202, preview_load_start);
      set_state(4);
    }
  } else if (reg(R_S0) == ANSWER_NO) {
    reg(R_S1) = SAVE_RESULT_DECLINED;
  }
  if ((options() & SAVE_OPTION_LARGE_QUESTION) != 0) {
    SAVE_WINDOW_MESSAGE(203, 16, 84, 448, 104, 112, 4);
    SAVE_CHOICES(204, 184, 160, 1);
  } else {
    SAVE_WINDOW_MESSAGE(205, 16, 192, 448, 72, 204, 6);
    SAVE_CHOICES(206, 184, 236, 1);
  }
  SAVE_HANDLER_EXIT();

  // 0x088babb8 save_dialog_read_notice (state 2): Cross reads, Circle goes back to the question.
  KIT_LABEL(0x088babb8);
  if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(301, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_state(4);
    reg(R_A0) = rec();
    KIT_CALL_NOADDR(302, preview_load_start);
  } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(303, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DECLINE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_state(1);
  }
  SAVE_WINDOW_MESSAGE(304, 16, 52, 448, 214, 80, 90);
  SAVE_HANDLER_EXIT();

  // 0x088bac78 save_dialog_wait_file_system (state 4): the picture files' reads; then state 3.
  KIT_LABEL(0x088bac78);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(401, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) set_state(3);
  SAVE_BUSY_BOX(402);
  SAVE_HANDLER_EXIT();

  // 0x088baccc save_dialog_read_done (state 3): once the savedata read has ended, a good read is
  // checked on the check thread (state 19), a missing file goes to the slot choice, result 2 with
  // status 1 reads again, and any other code shows its error (state 5; 0x80110306 and 0x80110309
  // mark the data damaged).
  KIT_LABEL(0x088baccc);
  if (byte_of(SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    if (utility_succeeded()) {
      KIT_CALL_NOADDR_WITH(501, save_verify_worker_start, rec(), 1, 0, reg(R_A3));  // save_check_thread_start
      set_state(19);
      set_byte(SAVE_MANAGER_FOUND_FLAG, 1);
    } else if (field(SAVE_MANAGER_SAVEDATA_RESULT) == RESULT_NO_SAVE_FILE) {
      set_byte(SAVE_MANAGER_FOUND_FLAG, 1);
      set_state(6);
    } else if (utility_retry()) {
      KIT_CALL_NOADDR_WITH(502, memset, buffer(), 0, SAVE_IMAGE_SIZE, reg(R_A3));
      reg(R_A0) = rec();
      reg(R_A1) = SAVEDATA_MODE_AUTOLOAD;
      KIT_CALL_NOADDR(503, savedata_main_request);  // savedata_start
    } else {
      const u32 r = field(SAVE_MANAGER_SAVEDATA_RESULT);
      set_byte(SAVE_MANAGER_BROKEN_IMAGE, (r == RESULT_BROKEN_A || r == RESULT_BROKEN_B) ? 1 : 0);
      reg(R_A0) = rec();
      reg(R_A1) = r;
      KIT_CALL_NOADDR(504, msg_dialog_error_start);
      set_state(5);
    }
  }
  SAVE_BUSY_BOX(505);
  SAVE_HANDLER_EXIT();

  // 0x088badf0 save_dialog_check_done (state 19): once the check thread has ended, a good file goes
  // to the slot choice with the first free slot selected (all three used: the slot stays); a
  // rejected one raises message 2 and the delete offer after it.
  KIT_LABEL(0x088badf0);
  if (byte_of(SAVE_MANAGER_WORKER_BUSY) != 0) goto busy;
  if (byte_of(SAVE_MANAGER_CHECK_RESULT) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = MESSAGE_READ_REJECTED;
    KIT_CALL_NOADDR(601, game_data_table18_record);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = rec();
    KIT_CALL_NOADDR(602, msg_dialog_params_init);
    set_byte(SAVE_MANAGER_BROKEN_IMAGE, 1);
    set_state(5);
    SAVE_HANDLER_EXIT();
  }
  set_state(6);
  set_byte(SAVE_MANAGER_FOUND_FLAG, 1);
  KIT_LABEL(0x088bae54);  // save_dialog_find_free_slot: the scan's head
  for (u32 n = 0; n < 3; ++n) {
    if (psp_load_u8(slot_used_byte(n)) == 0) {
      set_field(SAVE_MANAGER_SLOT_CURSOR, n);
      break;
    }
  }
busy:
  KIT_LABEL(0x088bae78);  // save_dialog_draw_busy
  SAVE_BUSY_BOX(603);
  SAVE_HANDLER_EXIT();

  // 0x088baea0 save_dialog_select_slot (state 6): Up and Down move through the three slots with
  // wrap-around, Circle goes back to state 0, Cross asks for the slot (state 7, cursor on no).
  KIT_LABEL(0x088baea0);
  {
    const u32 pressed = psp_load_u32(PAD_PRESSED_WORD);
    if ((pressed & BUTTON_UP) != 0) {
      const u32 slot = field(SAVE_MANAGER_SLOT_CURSOR) - 1;
      set_field(SAVE_MANAGER_SLOT_CURSOR, kit::slt(slot, 0) ? 2 : slot);
      KIT_CALL_NOADDR_WITH(701, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed & BUTTON_DOWN) != 0) {
      const u32 slot = field(SAVE_MANAGER_SLOT_CURSOR) + 1;
      set_field(SAVE_MANAGER_SLOT_CURSOR, slot == 3 ? 0 : slot);
      KIT_CALL_NOADDR_WITH(702, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed & BUTTON_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(703, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DECLINE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_state(0);
    } else if ((pressed & BUTTON_CROSS) != 0) {
      set_byte(SAVE_MANAGER_CURSOR, 0);
      set_state(7);
      set_byte(SAVE_MANAGER_SLOT_USED, psp_load_u8(slot_used_byte(field(SAVE_MANAGER_SLOT_CURSOR))) == 1 ? 1 : 0);
      KIT_CALL_NOADDR_WITH(704, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  reg(R_A0) = rec();
  reg(R_A1) = buffer();
  KIT_CALL_NOADDR(705, save_slot_list_draw);
  KIT_CALL_NOADDR_WITH(706, menu_text_block_draw, 168, 208, 304, 48);
  KIT_CALL_NOADDR_WITH(707, dialog_message_draw, 176, 216, 7, reg(R_A3));
  SAVE_HANDLER_EXIT();

  // 0x088bb050 save_dialog_confirm_slot (state 7): whether to save into the chosen slot. Yes stamps
  // the file, merges the GameState's save flags with the file's (a first save with flag bit
  // 0x1000000 earns 3,000 once), copies the game state into the slot and starts the prepare
  // thread (state 18); no goes back to the slot choice.
  KIT_LABEL(0x088bb050);
  SAVE_YES_NO(801);
  if (reg(R_S0) == ANSWER_YES) {
    set_byte(SAVE_MANAGER_FOUND_FLAG, 0);
    reg(R_A0) = rec();
    reg(R_A1) = buffer() + SAVE_IMAGE_STAMP;
    KIT_CALL_NOADDR(802, clock_stamp_get);  // save_time_stamp_get
    KIT_CALL_NOADDR_WITH(803, memcpy, rec() + SAVE_MANAGER_WRITTEN_STAMP, buffer() + SAVE_IMAGE_STAMP, 8, reg(R_A3));
    KIT_CALL_NOADDR_WITH(804, memcpy, buffer() + SAVE_IMAGE_SETTINGS, psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SETTINGS, 14, reg(R_A3));
    for (u32 k = 0; k < 5; ++k) {
      const u32 word = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAG_WORDS + 4 * k;
      psp_store_u32(word, psp_load_u32(word) | psp_load_u32(buffer() + SAVE_IMAGE_FLAG_WORDS + 4 * k));
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = FIRST_SAVE_FLAG;
    KIT_CALL_NOADDR(805, progress_flag_test);
    if (reg(R_V0) == 0 &&
        (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVE_FLAG_LAST) & FIRST_SAVE_BIT) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = FIRST_SAVE_BONUS;
      KIT_CALL_NOADDR(806, second_balance_add_clamped);  // counter_696e8_add_capped
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = FIRST_SAVE_FLAG;
      KIT_CALL_NOADDR(807, progress_flag_set);
    }
    KIT_CALL_NOADDR_WITH(808, memcpy, buffer() + SAVE_IMAGE_FLAG_WORDS, psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAG_WORDS, 20, reg(R_A3));
    KIT_CALL_NOADDR_WITH(809, memcpy, buffer() + SAVE_IMAGE_CHARACTERS + kit::mul(field(SAVE_MANAGER_SLOT_CURSOR), SAVE_IMAGE_CHARACTER_STRIDE), psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER, CHARACTER_RECORD_SIZE, reg(R_A3));
    psp_store_u8(slot_used_byte(field(SAVE_MANAGER_SLOT_CURSOR)), 1);
    psp_store_u32(buffer() + SAVE_IMAGE_LAST_RECORD, field(SAVE_MANAGER_SLOT_CURSOR) + 1);
    set_byte(SAVE_MANAGER_IMAGE_PREPARED, 1);
    reg(R_A0) = rec();
    KIT_CALL_NOADDR(820, save_seal_worker_start);  // save_prepare_thread_start
    set_state(18);
  } else if (reg(R_S0) == ANSWER_NO) {
    set_state(6);
  }
  if (byte_of(SAVE_MANAGER_SLOT_USED) != 0) {
    SAVE_WINDOW_MESSAGE(821, 16, 84, 448, 104, 96, 9);
    SAVE_CHOICES(822, 184, 160, 1);
  } else if (state() == 6 || state() == 7) {
    reg(R_A0) = rec();
    reg(R_A1) = buffer();
    KIT_CALL_NOADDR(823, save_slot_list_draw);
    KIT_CALL_NOADDR_WITH(824, menu_text_block_draw, 168, 208, 304, 48);
    KIT_CALL_NOADDR_WITH(825, dialog_message_draw, 176, 216, 10, reg(R_A3));
    SAVE_CHOICES(826, 344, 232, 1);
  }
  SAVE_HANDLER_EXIT();

  // 0x088bb4b0 save_dialog_start_write (state 18): once the prepare thread has ended, the write
  // starts (with option 0x08 the music first fades out: state 15; else state 8).
  KIT_LABEL(0x088bb4b0);
  if (byte_of(SAVE_MANAGER_WORKER_BUSY) == 0) {
    reg(R_A0) = rec();
    reg(R_A1) = SAVEDATA_MODE_AUTOSAVE;
    KIT_CALL_NOADDR(901, savedata_main_request);
    if ((options() & SAVE_OPTION_MUSIC) == 0) {
      set_state(8);
    } else {
      KIT_CALL_NOADDR_WITH(902, music_fade_out, psp_load_u32(SOUND_MANAGER_PTR), 0, 16, reg(R_A3));  // sound_entry_set_pair_global
      set_state(15);
    }
  }
  SAVE_STATUS_BOX(903);
  SAVE_HANDLER_EXIT();

  // 0x088bb528 save_dialog_wait_music (state 15): once the music has faded, the write's sound
  // (effect 113) and state 8.
  KIT_LABEL(0x088bb528);
  KIT_CALL_NOADDR_WITH(1001, music_is_fading, psp_load_u32(SOUND_MANAGER_PTR), 0, reg(R_A2), reg(R_A3));  // music_entry_playing
  if (reg(R_V0) == 0) {
    set_state(8);
    KIT_CALL_NOADDR_WITH(1002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, SOUND_WRITE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  SAVE_STATUS_BOX(1003);
  SAVE_HANDLER_EXIT();

  // 0x088bb5a0 save_dialog_write_done (state 8): once the write has ended (and, with option 0x08,
  // the write's sound), a good write becomes the last completed save and goes to the saved notice
  // (or, with option 0x20, to the question after saving); result 2 with status 1 writes again;
  // any other code shows its error (state 5).
  KIT_LABEL(0x088bb5a0);
  if (byte_of(SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto status;
  if (utility_succeeded()) {
    if ((options() & SAVE_OPTION_MUSIC) != 0) {
      KIT_CALL_NOADDR_WITH(1101, voice_query_positive, psp_load_u32(SOUND_MANAGER_PTR), 7, 0, 0);
      if (reg(R_V0) != 0) goto status;
    }
    set_field(SAVE_MANAGER_SAVED_RECORD, field(SAVE_MANAGER_SLOT_CURSOR));
    KIT_CALL_NOADDR_WITH(1102, memcpy, rec() + SAVE_MANAGER_EXPECTED_STAMP, rec() + SAVE_MANAGER_WRITTEN_STAMP, 8, reg(R_A3));
    if ((options() & SAVE_OPTION_ASK_AFTER) != 0) {
      set_state(17);
      set_field(SAVE_MANAGER_COUNTDOWN, 60);
      set_byte(SAVE_MANAGER_CURSOR, 1);
    } else {
      set_state(14);
    }
    KIT_CALL_NOADDR_WITH(1103, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SAVED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    SAVE_MUSIC_RESTORE(1104);
  } else if (utility_retry()) {
    reg(R_A0) = rec();
    reg(R_A1) = SAVEDATA_MODE_AUTOSAVE;
    KIT_CALL_NOADDR(1105, savedata_main_request);
  } else {
    set_byte(SAVE_MANAGER_BROKEN_IMAGE, 0);
    reg(R_A0) = rec();
    reg(R_A1) = field(SAVE_MANAGER_SAVEDATA_RESULT);
    KIT_CALL_NOADDR(1106, msg_dialog_error_start);
    set_state(5);
    if ((options() & SAVE_OPTION_MUSIC) != 0) {
      reg(R_T0) = 0;
      KIT_CALL_NOADDR_WITH(1107, voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), 7, 0, 0);
    }
    SAVE_MUSIC_RESTORE(1108);
  }
status:
  SAVE_STATUS_BOX(1109);
  SAVE_HANDLER_EXIT();

  // 0x088bb7bc save_dialog_after_message (state 5): once the message dialog is down, damaged data
  // leads to delete question 12, a write without room (0x80110383) to question 10, anything else
  // back to state 0. Nothing is drawn.
  KIT_LABEL(0x088bb7bc);
  if (byte_of(SAVE_MANAGER_MSG_ACTIVE) == 0) {
    if (byte_of(SAVE_MANAGER_BROKEN_IMAGE) != 0) {
      set_state(12);
      set_byte(SAVE_MANAGER_CURSOR, 1);
    } else if (field(SAVE_MANAGER_SAVEDATA_RESULT) == RESULT_NO_SPACE) {
      set_state(10);
      set_byte(SAVE_MANAGER_CURSOR, 1);
    } else {
      set_state(0);
    }
  }
  SAVE_HANDLER_EXIT();

  // 0x088bb80c save_dialog_delete_question_a: message 5.
  KIT_LABEL(0x088bb80c);
  SAVE_DELETE_QUESTION(1301, 96, 5);

  // 0x088bb9e8 save_dialog_delete_done (state 11): once the delete has ended, state 0 and the
  // dimming undone; its result is not examined. Nothing is drawn.
  KIT_LABEL(0x088bb9e8);
  if (byte_of(SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    set_state(0);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1401, screen_fade_start_black);
  }
  SAVE_HANDLER_EXIT();

  // 0x088bba14 save_dialog_delete_question_b: message 35.
  KIT_LABEL(0x088bba14);
  SAVE_DELETE_QUESTION(1501, 112, 35);

  // 0x088bbbf0 save_dialog_saved_notice (state 14): the saved notice; Cross gives result 1.
  KIT_LABEL(0x088bbbf0);
  SAVE_WINDOW_MESSAGE(1601, 16, 84, 448, 104, 112, 8);
  KIT_CALL_NOADDR_WITH(1602, text_draw_centered_record, 156, 160, reg(R_A2), reg(R_A3));
  if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(1603, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = SAVE_RESULT_SAVED;
  }
  SAVE_HANDLER_EXIT();

  // 0x088bbc68 save_setup_message_wait (state 16): once the message dialog is down the flow starts
  // over at state 0.
  KIT_LABEL(0x088bbc68);
  if (byte_of(SAVE_MANAGER_MSG_ACTIVE) == 0) set_state(0);
  SAVE_HANDLER_EXIT();

  // 0x088bbc7c save_dialog_ask_after_save (state 17): after a countdown without input, yes goes to
  // the saved notice and no ends the dialog with result 4; the choices are focused once the
  // countdown has run out. Then the step's common exit (v0 = s1) and its epilogue.
  KIT_LABEL(0x088bbc7c);
  if (kit::slt(0, field(SAVE_MANAGER_COUNTDOWN))) {
    set_field(SAVE_MANAGER_COUNTDOWN, field(SAVE_MANAGER_COUNTDOWN) - 1);
  } else {
    SAVE_YES_NO(1801);
    if (reg(R_S0) == ANSWER_YES) {
      set_state(14);
    } else if (reg(R_S0) == ANSWER_NO) {
      reg(R_S1) = SAVE_RESULT_NOT_AFTER;
    }
  }
  SAVE_WINDOW_MESSAGE(1802, 16, 52, 448, 214, 96, 63);
  SAVE_CHOICES(1803, 184, 128, kit::slt(0, field(SAVE_MANAGER_COUNTDOWN)) ? 0 : 1);
common_exit:
  KIT_LABEL(0x088bbe3c);  // the common exit
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088bbe40);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
