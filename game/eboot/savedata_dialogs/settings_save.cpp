// The settings save flow: writes the game's settings block and shared flags into the main
// savedata. It asks, reads the icon and picture, loads and verifies the save image, asks to
// confirm and merges the header (or makes a new one when there is no save), seals the image and
// saves it. A missing memory stick, a network event, a broken image and a full memory stick are
// answered with messages; for the last two the player may open the firmware's delete dialog.
//
// settings_save_update opens the frame every state runs in: +0 the outgoing stack argument, s0
// the SaveManager +16, s1 the flow's result +20, s2 (a question's answer) +24, ra +28. Each state
// is an entry of its own and leaves through settings_save_return_result.
#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 STATE_COUNT = 14;
constexpr u32 STATE_UNUSED = 12;         // no state stores it: treated as past the table
constexpr u32 STATE_ASK = 1, STATE_LOAD_POLL = 2, STATE_CHECK_WAIT = 3, STATE_FILES_WAIT = 4, STATE_CONFIRM = 5,
              STATE_SAVE_POLL = 6, STATE_SEAL_WAIT = 7, STATE_STICK_WAIT = 8, STATE_MESSAGE_WAIT = 9,
              STATE_ASK_DELETE_FULL = 10, STATE_DELETE_WAIT = 11, STATE_ASK_DELETE_BROKEN = 13;
constexpr u32 TEXT_BROKEN = 2, TEXT_DELETE_FULL = 5, TEXT_SAVING = 20, TEXT_ASK = 23, TEXT_CONFIRM = 24,
              TEXT_DELETE_BROKEN = 35, TEXT_ASK_SECOND = 36, TEXT_NO_STICK = 61;
constexpr u32 ICON_FILE = 12;
constexpr u32 PICTURE_FILE = 13;
constexpr u32 STICK_WAIT_FRAMES = 30;
constexpr u32 FADE_FRAMES = 4;
constexpr u32 DIMMED_LEVEL = 192;

u32 manager() { return reg(R_S0); }
void set_state(u32 s) { psp_store_u32(manager() + SAVE_MANAGER_STATE, s); }
void set_found(u32 v) { psp_store_u8(manager() + SAVE_MANAGER_FOUND_FLAG, v); }
void keep_failure(u32 broken, u32 result) {
  psp_store_u8(manager() + SAVE_MANAGER_BROKEN_IMAGE, broken);
  psp_store_u32(manager() + SAVE_MANAGER_LAST_RESULT, result);
}

}  // namespace

// The question with a text at (240, Y) and the two choices.
#define QUESTION(N, Y, TEXT)          \
  FLOW_MESSAGE_BOX(N, Y, TEXT);       \
  FLOW_CHOICES(N##2, 184, 160, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1)

// The delete question of a broken image or a full memory stick: yes opens the firmware's delete
// dialog over a dimmed screen.
#define ASK_DELETE(Y, TEXT)                                           \
  FLOW_YES_NO(1, manager() + SAVE_MANAGER_CURSOR);                    \
  if (reg(R_S2) == ANSWER_YES) {                                      \
    set_state(STATE_DELETE_WAIT);                                     \
    FLOW_SAVEDATA(2, manager(), SAVEDATA_MODE_LISTALLDELETE);         \
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);                       \
    reg(R_A1) = FADE_FRAMES;                                          \
    reg(R_A2) = 1;                                                    \
    KIT_CALL_NOADDR(3, screen_fade_start_black);                      \
    psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, DIMMED_LEVEL); \
  } else if (reg(R_S2) == ANSWER_NO) {                                \
    set_state(0);                                                     \
  }                                                                   \
  QUESTION(4, Y, TEXT);                                               \
  KIT_TAIL(settings_save_return_result)

// 0x088bd75c settings_save_update: a0 SaveManager; v0 0 while the flow runs, 1 once saved, 2
// when the player declines the first question.
KIT_ENTRIES(settings_save_update);
KIT_BODY(settings_save_update) {
  KIT_BEGIN(settings_save_update);
  FLOW_FRAME_OPEN();
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) >= STATE_COUNT || reg(R_V1) == STATE_UNUSED) KIT_TAIL(settings_save_return_result);
  KIT_JUMP(psp_load_u32(SETTINGS_SAVE_STATE_TABLE + 4 * reg(R_V1)));
  KIT_END();
}

// 0x088bd79c settings_save_begin, state 0: the first question, asked in the same call.
KIT_BODY(settings_save_begin) {
  KIT_ENTER(settings_save_begin);
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
  set_state(STATE_ASK);
  KIT_TAIL(settings_save_ask);
}

// 0x088bd7a8 settings_save_ask, state 1: yes reads the icon and picture and loads the save.
KIT_ENTRIES(settings_save_ask);
KIT_BODY(settings_save_ask) {
  KIT_BEGIN(settings_save_ask);
  FLOW_YES_NO(1, manager() + SAVE_MANAGER_CURSOR);
  if (reg(R_S2) == ANSWER_YES) {
    set_state(STATE_FILES_WAIT);
    FLOW_READ_FILE(2, ICON_FILE, psp_load_u32(manager() + SAVE_MANAGER_ICON_BUFFER));
    FLOW_READ_FILE(3, PICTURE_FILE, psp_load_u32(manager() + SAVE_MANAGER_PICTURE_BUFFER));
    FLOW_RELOAD_MAIN(4, manager());
  } else if (reg(R_S2) == ANSWER_NO) {
    reg(R_S1) = 2;
  }
  QUESTION(5, 112, (psp_load_u32(manager() + SAVE_MANAGER_FLOW_FLAGS) & FLOW_FLAG_SECOND_WORDING) != 0 ? TEXT_ASK_SECOND
                                                                                                      : TEXT_ASK);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bd9f4 settings_save_files_wait, state 4: the icon and picture reads.
KIT_ENTRIES(settings_save_files_wait);
KIT_BODY(settings_save_files_wait) {
  KIT_BEGIN(settings_save_files_wait);
  FLOW_READ_STATUS(1);
  if (reg(R_V0) == 0) set_state(STATE_LOAD_POLL);
  FLOW_WAIT_BOX(2);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bda48 settings_save_load_poll, state 2: the AUTOLOAD result. Without a save a new header
// of the game's settings and flags is sealed at once.
KIT_ENTRIES(settings_save_load_poll);
KIT_BODY(settings_save_load_poll) {
  KIT_BEGIN(settings_save_load_poll);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      FLOW_VERIFY(1, manager(), 1, 0);
      set_state(STATE_CHECK_WAIT);
    } else if (savedata_result(manager()) == SAVEDATA_NO_DATA) {
      FLOW_GIVE_HEADER(2, image(manager()));
      reg(R_A0) = manager();
      KIT_CALL_NOADDR(4, save_seal_worker_start);
      set_state(STATE_SEAL_WAIT);
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      FLOW_RELOAD_MAIN(5, manager());
    } else {
      FLOW_SHOW_ERROR(6, manager(), savedata_result(manager()));
      set_state(STATE_MESSAGE_WAIT);
      const u32 r = savedata_result(manager());
      keep_failure(r == SAVEDATA_BROKEN || r == SAVEDATA_BROKEN_B ? 1 : 0, r);
    }
  }
  FLOW_WAIT_BOX(7);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bdbb0 settings_save_check_wait, state 3: the verify worker's verdict.
KIT_ENTRIES(settings_save_check_wait);
KIT_BODY(settings_save_check_wait) {
  KIT_BEGIN(settings_save_check_wait);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
    if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) != 0) {
      set_state(STATE_CONFIRM);
      set_found(1);
    } else {
      FLOW_SHOW_MESSAGE(1, manager(), TEXT_BROKEN);
      set_state(STATE_MESSAGE_WAIT);
      keep_failure(1, savedata_result(manager()));
    }
  }
  FLOW_WAIT_BOX(2);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bdc38 settings_save_confirm, state 5: the confirmation. Without a memory stick the
// answer waits for one; a network event starts over; yes merges the header: the game's
// settings over the saved ones, the shared flags OR-ed on both sides.
KIT_ENTRIES(settings_save_confirm);
KIT_BODY(settings_save_confirm) {
  KIT_BEGIN(settings_save_confirm);
  FLOW_YES_NO(1, manager() + SAVE_MANAGER_CURSOR);
  if (psp_load_u8(manager() + SAVE_MANAGER_MEMSTICK_PRESENT) == 0) {
    set_state(STATE_STICK_WAIT);
    psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, STICK_WAIT_FRAMES);
  } else if (psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_EVENT_MONITOR_LINK_LOST) != 0) {
    set_found(0);
    set_state(0);
  } else if (reg(R_S2) == ANSWER_YES) {
    FLOW_COPY(2, image(manager()) + SAVE_IMAGE_SETTINGS, game_state() + GAME_STATE_SETTINGS, SAVE_IMAGE_SETTINGS_BYTES);
    for (u32 i = 0; i < SAVE_IMAGE_FLAG_WORD_COUNT; ++i) {
      const u32 ours = game_state() + GAME_STATE_FLAG_WORDS + 4 * i;
      const u32 saved = image(manager()) + SAVE_IMAGE_FLAG_WORDS + 4 * i;
      psp_store_u32(ours, psp_load_u32(ours) | psp_load_u32(saved));
      psp_store_u32(saved, psp_load_u32(ours));
    }
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(3, save_seal_worker_start);
    set_state(STATE_SEAL_WAIT);
    set_found(0);
  } else if (reg(R_S2) == ANSWER_NO) {
    set_state(0);
    set_found(0);
  }
  QUESTION(4, 96, TEXT_CONFIRM);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bdf4c settings_save_stick_wait, state 8: up to 30 calls for a memory stick, the question
// drawn without input; then message 61.
KIT_ENTRIES(settings_save_stick_wait);
KIT_BODY(settings_save_stick_wait) {
  KIT_BEGIN(settings_save_stick_wait);
  psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN) - 1);
  if (psp_load_u8(manager() + SAVE_MANAGER_MEMSTICK_PRESENT) != 0) {
    set_state(STATE_CONFIRM);
  } else if (psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN) == 0) {
    set_found(0);
    FLOW_SHOW_MESSAGE(1, manager(), TEXT_NO_STICK);
    psp_store_u8(manager() + SAVE_MANAGER_BROKEN_IMAGE, 0);
    set_state(STATE_MESSAGE_WAIT);
  }
  QUESTION(2, 96, TEXT_CONFIRM);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088bdfe4 settings_save_seal_wait, state 7: once the seal worker is done, the AUTOSAVE.
KIT_ENTRIES(settings_save_seal_wait);
KIT_BODY(settings_save_seal_wait) {
  KIT_BEGIN(settings_save_seal_wait);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
    FLOW_SAVEDATA(1, manager(), SAVEDATA_MODE_AUTOSAVE);
    set_state(STATE_SAVE_POLL);
  }
  FLOW_MESSAGE_BOX(2, 112, TEXT_SAVING);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088be02c settings_save_save_poll, state 6: the AUTOSAVE result; success returns 1 on every
// call from then on.
KIT_ENTRIES(settings_save_save_poll);
KIT_BODY(settings_save_save_poll) {
  KIT_BEGIN(settings_save_save_poll);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      FLOW_SOUND(1, SOUND_DONE);
      reg(R_S1) = 1;
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      FLOW_SAVEDATA(2, manager(), SAVEDATA_MODE_AUTOSAVE);
    } else {
      FLOW_SHOW_ERROR(3, manager(), savedata_result(manager()));
      set_state(STATE_MESSAGE_WAIT);
      keep_failure(0, savedata_result(manager()));
    }
  }
  FLOW_MESSAGE_BOX(4, 112, TEXT_SAVING);
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088be10c settings_save_message_wait, state 9: once the message dialog has closed, the delete
// question of a broken image or a full memory stick, else the start.
KIT_BODY(settings_save_message_wait) {
  KIT_ENTER(settings_save_message_wait);
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) {
    if (psp_load_u8(manager() + SAVE_MANAGER_BROKEN_IMAGE) != 0) {
      set_state(STATE_ASK_DELETE_BROKEN);
      psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
    } else if (psp_load_u32(manager() + SAVE_MANAGER_LAST_RESULT) == SAVEDATA_FULL) {
      set_state(STATE_ASK_DELETE_FULL);
      psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
    } else {
      set_state(0);
    }
  }
  KIT_TAIL(settings_save_return_result);
}

// 0x088be15c settings_save_ask_delete_full, state 10: delete saves to make room?
KIT_ENTRIES(settings_save_ask_delete_full);
KIT_BODY(settings_save_ask_delete_full) {
  KIT_BEGIN(settings_save_ask_delete_full);
  ASK_DELETE(96, TEXT_DELETE_FULL);
  KIT_END();
}

// 0x088be338 settings_save_delete_wait, state 11: once the delete dialog is done, the screen
// fades back in and the flow starts over.
KIT_ENTRIES(settings_save_delete_wait);
KIT_BODY(settings_save_delete_wait) {
  KIT_BEGIN(settings_save_delete_wait);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    set_state(0);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, screen_fade_start_black);
  }
  KIT_TAIL(settings_save_return_result);
  KIT_END();
}

// 0x088be364 settings_save_ask_delete_broken, state 13: delete the broken save?
KIT_ENTRIES(settings_save_ask_delete_broken);
KIT_BODY(settings_save_ask_delete_broken) {
  KIT_BEGIN(settings_save_ask_delete_broken);
  ASK_DELETE(112, TEXT_DELETE_BROKEN);
  KIT_END();
}

// 0x088be538 settings_save_return_result: v0 = the flow's result; 0x088be53c settings_save_return
// restores the flow's frame and returns v0.
KIT_ENTRIES(settings_save_return_result, inner(0x088be53c));
KIT_BODY(settings_save_return_result) {
  KIT_BEGIN(settings_save_return_result);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088be53c);
  FLOW_FRAME_CLOSE();
  FLOW_EXIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
