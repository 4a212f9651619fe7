// The settings save flow: writes the game's settings block and shared flags into the main
// savedata. It asks, reads the icon and picture, loads and verifies the save image, asks to
// confirm and merges the header (or makes a new one when there is no save), seals the image and
// saves it. A missing memory stick, a network event, a broken image and a full memory stick are
// answered with messages; for the last two the player may open the firmware's delete dialog.
//
// settings_save_update is one routine in one frame: +0 the outgoing stack argument, s0 the
// SaveManager +16, s1 the flow's result +20, s2 (a question's answer) +24, ra +28. Its states
// are entries of it reached through its state table; each ends in its common return.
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
#define ASK_DELETE(N, Y, TEXT)                                        \
  FLOW_YES_NO(N##01, manager() + SAVE_MANAGER_CURSOR);                \
  if (reg(R_S2) == ANSWER_YES) {                                      \
    set_state(STATE_DELETE_WAIT);                                     \
    KIT_CALL_NOADDR_WITH(N##02, savedata_main_request, manager(), SAVEDATA_MODE_LISTALLDELETE); \
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);                       \
    reg(R_A1) = FADE_FRAMES;                                          \
    reg(R_A2) = 1;                                                    \
    KIT_CALL_NOADDR(N##03, screen_fade_start_black);                  \
    psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, DIMMED_LEVEL); \
  } else if (reg(R_S2) == ANSWER_NO) {                                \
    set_state(0);                                                     \
  }                                                                   \
  QUESTION(N##04, Y, TEXT);                                           \
  goto return_result

// 0x088bd75c settings_save_update: a0 SaveManager; v0 0 while the flow runs, 1 once saved, 2
// when the player declines the first question. Every state is an entry of this routine, reached
// through its state table inside its frame, and ends in its common return.
KIT_ENTRIES(settings_save_update, inner(0x088bd79c), inner(0x088bd7a8), inner(0x088bd9f4), inner(0x088bda48),
            inner(0x088bdbb0), inner(0x088bdc38), inner(0x088bdf4c), inner(0x088bdfe4), inner(0x088be02c),
            inner(0x088be10c), inner(0x088be15c), inner(0x088be338), inner(0x088be364), inner(0x088be538),
            inner(0x088be53c));
KIT_BODY(settings_save_update) {
  KIT_BEGIN(settings_save_update);
  KIT_FRAME_OPEN(FLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) >= STATE_COUNT || reg(R_V1) == STATE_UNUSED) goto return_result;
  KIT_JUMP(psp_load_u32(SETTINGS_SAVE_STATE_TABLE + 4 * reg(R_V1)));

  // 0x088bd79c settings_save_begin, state 0: the first question, asked in the same call (it runs
  // on into state 1).
  KIT_LABEL(0x088bd79c);
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
  set_state(STATE_ASK);

  // 0x088bd7a8 settings_save_ask, state 1: yes reads the icon and picture and loads the save.
  KIT_LABEL(0x088bd7a8);
  FLOW_YES_NO(10201, manager() + SAVE_MANAGER_CURSOR);
  if (reg(R_S2) == ANSWER_YES) {
    set_state(STATE_FILES_WAIT);
    FLOW_READ_FILE(10202, ICON_FILE, psp_load_u32(manager() + SAVE_MANAGER_ICON_BUFFER));
    FLOW_READ_FILE(10203, PICTURE_FILE, psp_load_u32(manager() + SAVE_MANAGER_PICTURE_BUFFER));
    FLOW_RELOAD_MAIN(10204, manager());
  } else if (reg(R_S2) == ANSWER_NO) {
    reg(R_S1) = 2;
  }
  QUESTION(10205, 112, (psp_load_u32(manager() + SAVE_MANAGER_FLOW_FLAGS) & FLOW_FLAG_SECOND_WORDING) != 0 ? TEXT_ASK_SECOND
                                                                                                      : TEXT_ASK);
  goto return_result;

  // 0x088bd9f4 settings_save_files_wait, state 4: the icon and picture reads.
  KIT_LABEL(0x088bd9f4);
  FLOW_READ_STATUS(10301);
  if (reg(R_V0) == 0) set_state(STATE_LOAD_POLL);
  FLOW_WAIT_BOX(10302);
  goto return_result;

  // 0x088bda48 settings_save_load_poll, state 2: the AUTOLOAD result. Without a save a new header
  // of the game's settings and flags is sealed at once.
  KIT_LABEL(0x088bda48);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      KIT_CALL_NOADDR_WITH(10401, save_verify_worker_start, manager(), 1, 0);
      set_state(STATE_CHECK_WAIT);
    } else if (savedata_result(manager()) == SAVEDATA_NO_DATA) {
      FLOW_GIVE_HEADER(10402, image(manager()));
      reg(R_A0) = manager();
      KIT_CALL_NOADDR(10404, save_seal_worker_start);
      set_state(STATE_SEAL_WAIT);
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      FLOW_RELOAD_MAIN(10405, manager());
    } else {
      KIT_CALL_NOADDR_WITH(10406, msg_dialog_error_start, manager(), savedata_result(manager()));
      set_state(STATE_MESSAGE_WAIT);
      const u32 r = savedata_result(manager());
      keep_failure(r == SAVEDATA_BROKEN || r == SAVEDATA_BROKEN_B ? 1 : 0, r);
    }
  }
  FLOW_WAIT_BOX(10407);
  goto return_result;

  // 0x088bdbb0 settings_save_check_wait, state 3: the verify worker's verdict.
  KIT_LABEL(0x088bdbb0);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
    if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) != 0) {
      set_state(STATE_CONFIRM);
      set_found(1);
    } else {
      FLOW_SHOW_MESSAGE(10501, manager(), TEXT_BROKEN);
      set_state(STATE_MESSAGE_WAIT);
      keep_failure(1, savedata_result(manager()));
    }
  }
  FLOW_WAIT_BOX(10502);
  goto return_result;

  // 0x088bdc38 settings_save_confirm, state 5: the confirmation. Without a memory stick the
  // answer waits for one; a network event starts over; yes merges the header: the game's
  // settings over the saved ones, the shared flags OR-ed on both sides.
  KIT_LABEL(0x088bdc38);
  FLOW_YES_NO(10601, manager() + SAVE_MANAGER_CURSOR);
  if (psp_load_u8(manager() + SAVE_MANAGER_MEMSTICK_PRESENT) == 0) {
    set_state(STATE_STICK_WAIT);
    psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, STICK_WAIT_FRAMES);
  } else if (psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_EVENT_MONITOR_LINK_LOST) != 0) {
    set_found(0);
    set_state(0);
  } else if (reg(R_S2) == ANSWER_YES) {
    KIT_CALL_NOADDR_WITH(10602, memcpy, image(manager()) + SAVE_IMAGE_SETTINGS, game_state() + GAME_STATE_SETTINGS, SAVE_IMAGE_SETTINGS_BYTES);
    for (u32 i = 0; i < SAVE_IMAGE_FLAG_WORD_COUNT; ++i) {
      const u32 ours = game_state() + GAME_STATE_FLAG_WORDS + 4 * i;
      const u32 saved = image(manager()) + SAVE_IMAGE_FLAG_WORDS + 4 * i;
      psp_store_u32(ours, psp_load_u32(ours) | psp_load_u32(saved));
      psp_store_u32(saved, psp_load_u32(ours));
    }
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(10603, save_seal_worker_start);
    set_state(STATE_SEAL_WAIT);
    set_found(0);
  } else if (reg(R_S2) == ANSWER_NO) {
    set_state(0);
    set_found(0);
  }
  QUESTION(10604, 96, TEXT_CONFIRM);
  goto return_result;

  // 0x088bdf4c settings_save_stick_wait, state 8: up to 30 calls for a memory stick, the question
  // drawn without input; then message 61.
  KIT_LABEL(0x088bdf4c);
  psp_store_u32(manager() + SAVE_MANAGER_COUNTDOWN, psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN) - 1);
  if (psp_load_u8(manager() + SAVE_MANAGER_MEMSTICK_PRESENT) != 0) {
    set_state(STATE_CONFIRM);
  } else if (psp_load_u32(manager() + SAVE_MANAGER_COUNTDOWN) == 0) {
    set_found(0);
    FLOW_SHOW_MESSAGE(10701, manager(), TEXT_NO_STICK);
    psp_store_u8(manager() + SAVE_MANAGER_BROKEN_IMAGE, 0);
    set_state(STATE_MESSAGE_WAIT);
  }
  QUESTION(10702, 96, TEXT_CONFIRM);
  goto return_result;

  // 0x088bdfe4 settings_save_seal_wait, state 7: once the seal worker is done, the AUTOSAVE.
  KIT_LABEL(0x088bdfe4);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
    KIT_CALL_NOADDR_WITH(10801, savedata_main_request, manager(), SAVEDATA_MODE_AUTOSAVE);
    set_state(STATE_SAVE_POLL);
  }
  FLOW_MESSAGE_BOX(10802, 112, TEXT_SAVING);
  goto return_result;

  // 0x088be02c settings_save_save_poll, state 6: the AUTOSAVE result; success returns 1 on every
  // call from then on.
  KIT_LABEL(0x088be02c);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      FLOW_SOUND(10901, SOUND_DONE);
      reg(R_S1) = 1;
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      KIT_CALL_NOADDR_WITH(10902, savedata_main_request, manager(), SAVEDATA_MODE_AUTOSAVE);
    } else {
      KIT_CALL_NOADDR_WITH(10903, msg_dialog_error_start, manager(), savedata_result(manager()));
      set_state(STATE_MESSAGE_WAIT);
      keep_failure(0, savedata_result(manager()));
    }
  }
  FLOW_MESSAGE_BOX(10904, 112, TEXT_SAVING);
  goto return_result;

  // 0x088be10c settings_save_message_wait, state 9: once the message dialog has closed, the delete
  // question of a broken image or a full memory stick, else the start.
  KIT_LABEL(0x088be10c);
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
  goto return_result;

  // 0x088be15c settings_save_ask_delete_full, state 10: delete saves to make room?
  KIT_LABEL(0x088be15c);
  ASK_DELETE(111, 96, TEXT_DELETE_FULL);

  // 0x088be338 settings_save_delete_wait, state 11: once the delete dialog is done, the screen
  // fades back in and the flow starts over.
  KIT_LABEL(0x088be338);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    set_state(0);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(11201, screen_fade_start_black);
  }
  goto return_result;

  // 0x088be364 settings_save_ask_delete_broken, state 13: delete the broken save?
  KIT_LABEL(0x088be364);
  ASK_DELETE(113, 112, TEXT_DELETE_BROKEN);

  // 0x088be538 settings_save_return_result, the common return: v0 = the flow's result;
  // 0x088be53c settings_save_return restores the frame and returns v0.
  KIT_LABEL(0x088be538);
return_result:
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088be53c);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
