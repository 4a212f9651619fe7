// The save flow: writes the character in play into the main savedata. Behind a framed box it
// asks to confirm, reads the icon and picture and loads the saved image, has the verify worker
// check it and its stamp, writes the character, the settings and the shared flags into it, has
// the seal worker digest and scramble it and saves it back. With the music flag the music fades
// out during the save and a loop sound plays.
//
// save_flow_update is one routine in one frame: +0 the outgoing stack argument, s0 the
// SaveManager +16, s1 the flow's result +20, s2 (a question's answer) +24, ra +28. Its states
// are entries of it reached through its state table; each ends in its common return.
#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/character_record.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 STATE_COUNT = 11;
constexpr u32 STATE_CONFIRM = 1, STATE_LOAD_POLL = 2, STATE_FILES_WAIT = 3, STATE_MESSAGE_WAIT = 4,
              STATE_SAVE_POLL = 5, STATE_MUSIC_WAIT = 7, STATE_SEAL_WAIT = 8, STATE_IMAGE_UPDATE = 9,
              STATE_DONE = 10;
constexpr u32 TEXT_QUESTION = 4, TEXT_SAVING = 20, TEXT_NO_SAVE = 27, TEXT_BROKEN = 2;
constexpr u32 LOOP_SOUND = 113;
constexpr u32 LOOP_SOUND_CHANNEL = 7;
constexpr u32 MUSIC_ENTRY = 0;
constexpr u32 MUSIC_STEPS = 16;

u32 manager() { return reg(R_S0); }
void set_state(u32 s) { psp_store_u32(manager() + SAVE_MANAGER_STATE, s); }
bool music_flag() { return (psp_load_u32(manager() + SAVE_MANAGER_FLOW_FLAGS) & FLOW_FLAG_MUSIC_FADE) != 0; }
u32 area_music_level() {
  const u32 area = psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
  return psp_load_u16(AREA_MUSIC_TABLE + 4 * area + 2);
}

}  // namespace

// A confirmed start: the reads and the load, then the music faded out first when the flag asks.
#define CONFIRMED_START(N)                        \
  reg(R_A0) = manager();                          \
  KIT_CALL_NOADDR(N##0, preview_load_start);      \
  if (!music_flag()) {                            \
    set_state(STATE_FILES_WAIT);                  \
  } else {                                        \
    reg(R_A0) = sound_manager();                  \
    reg(R_A1) = MUSIC_ENTRY;                      \
    reg(R_A2) = MUSIC_STEPS;                      \
    KIT_CALL_NOADDR(N##1, sound_entry_set_pair_global); \
    set_state(STATE_MUSIC_WAIT);                  \
  }

// An error path of the load and save polls: the loop sound stopped and the music brought back
// when the flag is set, then the music brought back once more in every case.
#define FAILED_MUSIC(N)        \
  if (music_flag()) {          \
    KIT_CALL_NOADDR_WITH(N##0, voice_op_by_t0, sound_manager(), LOOP_SOUND_CHANNEL, 0, 0, 0); \
    KIT_CALL_NOADDR_WITH(N##1, sound_request_object_d94, sound_manager(), MUSIC_ENTRY, MUSIC_STEPS, area_music_level()); \
  }                            \
  KIT_CALL_NOADDR_WITH(N##2, sound_request_object_d94, sound_manager(), MUSIC_ENTRY, MUSIC_STEPS, area_music_level())

// 0x088bbe58 save_flow_update: a0 SaveManager; v0 0 while the flow runs, 1 when the save
// completed, 2 when the player cancelled the question. Every state is an entry of this routine,
// reached through its state table inside its frame, and ends in its common return.
KIT_ENTRIES(save_flow_update, inner(0x088bbe98), inner(0x088bbefc), inner(0x088bc0dc), inner(0x088bc154),
            inner(0x088bc1a8), inner(0x088bc33c), inner(0x088bc56c), inner(0x088bc5b4), inner(0x088bc79c),
            inner(0x088bc7c8), inner(0x088bc7d8), inner(0x088bc7dc));
KIT_BODY(save_flow_update) {
  KIT_BEGIN(save_flow_update);
  KIT_FRAME_OPEN(FLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) >= STATE_COUNT) goto return_result;
  KIT_JUMP(psp_load_u32(SAVE_FLOW_STATE_TABLE + 4 * reg(R_V1)));

  // 0x088bbe98 save_flow_begin, state 0: the question, or straight to the load when it is
  // skipped.
  KIT_LABEL(0x088bbe98);
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
  psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, 0);
  if (psp_load_u8(manager() + SAVE_MANAGER_SKIP_QUESTION) == 0) {
    set_state(STATE_CONFIRM);
    goto confirm;
  }
  CONFIRMED_START(10101);
  psp_store_u8(manager() + SAVE_MANAGER_SKIP_QUESTION, 0);
  goto return_result;

  // 0x088bbefc save_flow_confirm, state 1: the yes/no question.
  KIT_LABEL(0x088bbefc);
confirm:
  FLOW_YES_NO(10201, manager() + SAVE_MANAGER_CURSOR);
  if (reg(R_S2) == ANSWER_YES) {
    CONFIRMED_START(10202);
  } else if (reg(R_S2) == ANSWER_NO) {
    reg(R_S1) = 2;
  }
  FLOW_MESSAGE_BOX(10203, 112, TEXT_QUESTION);
  FLOW_CHOICES(10204, 184, 160, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1);
  goto return_result;

  // 0x088bc0dc save_flow_music_wait, state 7: once the music has faded out, the loop sound.
  KIT_LABEL(0x088bc0dc);
  reg(R_A0) = sound_manager();
  reg(R_A1) = MUSIC_ENTRY;
  KIT_CALL_NOADDR(10301, sound_entry_busy_test);
  if (reg(R_V0) == 0) {
    set_state(STATE_FILES_WAIT);
    FLOW_SOUND_WITH(10302, LOOP_SOUND_CHANNEL, LOOP_SOUND);
  }
  FLOW_WAIT_BOX(10303);
  goto return_result;

  // 0x088bc154 save_flow_files_wait, state 3: the icon and picture reads.
  KIT_LABEL(0x088bc154);
  FLOW_READ_STATUS(10401);
  if (reg(R_V0) == 0) set_state(STATE_LOAD_POLL);
  FLOW_WAIT_BOX(10402);
  goto return_result;

  // 0x088bc1a8 save_flow_load_poll, state 2: the AUTOLOAD result.
  KIT_LABEL(0x088bc1a8);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      KIT_CALL_NOADDR_WITH(10501, save_verify_worker_start, manager(), 1, 0);
      set_state(STATE_IMAGE_UPDATE);
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      FLOW_RELOAD_MAIN(10502, manager());
    } else {
      if (savedata_result(manager()) == SAVEDATA_NO_DATA) {
        FLOW_SHOW_MESSAGE(10503, manager(), TEXT_NO_SAVE);
      } else {
        KIT_CALL_NOADDR_WITH(10504, msg_dialog_error_start, manager(), savedata_result(manager()));
      }
      set_state(STATE_MESSAGE_WAIT);
      FAILED_MUSIC(10505);
    }
  }
  FLOW_WAIT_BOX(10506);
  goto return_result;

  // 0x088bc33c save_flow_image_update, state 9: the verdict and the stamp, then the character,
  // the settings and the shared flags written into the image and the seal worker started. A
  // record index outside 0..2 writes nothing and is answered like a changed stamp.
  KIT_LABEL(0x088bc33c);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) != 0) goto image_update_draw;
  if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) == 0) {
    FLOW_SHOW_MESSAGE(10601, manager(), TEXT_BROKEN);
    goto image_update_failed;
  }
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(10602, save_stamp_matches);
  if (reg(R_V0) == 0 || psp_load_u32(manager() + SAVE_MANAGER_SAVED_RECORD) >= SAVE_IMAGE_CHARACTER_COUNT) {
    FLOW_SHOW_MESSAGE(10603, manager(), TEXT_NO_SAVE);
    goto image_update_failed;
  }
  reg(R_A1) = image(manager()) + SAVE_IMAGE_STAMP;
  KIT_CALL_NOADDR(10604, clock_stamp_get);
  KIT_CALL_NOADDR_WITH(10605, memcpy, manager() + SAVE_MANAGER_WRITTEN_STAMP, image(manager()) + SAVE_IMAGE_STAMP, 8);
  FLOW_GIVE_HEADER(10606, image(manager()));
  KIT_CALL_NOADDR_WITH(10607, memcpy, main_record(image(manager()), psp_load_u32(manager() + SAVE_MANAGER_SAVED_RECORD)), game_state() + GAME_STATE_CHARACTER, CHARACTER_RECORD_SIZE);
  {
    const u32 r = psp_load_u32(manager() + SAVE_MANAGER_SAVED_RECORD);
    psp_store_u8(main_record(image(manager()), r) + CHARACTER_RECORD_STATUS, 1);
    psp_store_u32(image(manager()) + SAVE_IMAGE_LAST_RECORD, r + 1);
  }
  psp_store_u8(manager() + SAVE_MANAGER_IMAGE_PREPARED, 1);
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(10608, save_seal_worker_start);
  set_state(STATE_SEAL_WAIT);
  goto image_update_draw;
image_update_failed:
  set_state(STATE_MESSAGE_WAIT);
  if (music_flag()) {
    KIT_CALL_NOADDR_WITH(10609, voice_op_by_t0, sound_manager(), LOOP_SOUND_CHANNEL, 0, 0, 0);
    KIT_CALL_NOADDR_WITH(10610, sound_request_object_d94, sound_manager(), MUSIC_ENTRY, MUSIC_STEPS, area_music_level());
  }
image_update_draw:
  FLOW_WAIT_BOX(10611);
  goto return_result;

  // 0x088bc56c save_flow_seal_wait, state 8: once the seal worker is done, the AUTOSAVE.
  KIT_LABEL(0x088bc56c);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) == 0) {
    KIT_CALL_NOADDR_WITH(10701, savedata_main_request, manager(), SAVEDATA_MODE_AUTOSAVE);
    set_state(STATE_SAVE_POLL);
  }
  FLOW_WAIT_BOX(10702);
  goto return_result;

  // 0x088bc5b4 save_flow_save_poll, state 5: the AUTOSAVE result. Success waits for the loop
  // sound to end (with the music flag), makes the new stamp the reference and returns 1 once.
  KIT_LABEL(0x088bc5b4);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto save_poll_draw;
  reg(R_V1) = savedata_outcome(manager());
  if (reg(R_V1) == OUTCOME_SUCCESS) {
    if (music_flag()) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = LOOP_SOUND_CHANNEL;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(10801, voice_query_positive);
      if (reg(R_V0) != 0) goto save_poll_draw;
    }
    psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP, psp_load_u32(manager() + SAVE_MANAGER_WRITTEN_STAMP));
    psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP + 4,
                  psp_load_u32(manager() + SAVE_MANAGER_WRITTEN_STAMP + 4));
    FLOW_SOUND(10802, SOUND_DONE);
    KIT_CALL_NOADDR_WITH(10803, sound_request_object_d94, sound_manager(), MUSIC_ENTRY, MUSIC_STEPS, area_music_level());
    set_state(STATE_DONE);
    reg(R_S1) = 1;
  } else if (reg(R_V1) == OUTCOME_REPEAT) {
    KIT_CALL_NOADDR_WITH(10804, savedata_main_request, manager(), SAVEDATA_MODE_AUTOSAVE);
  } else {
    KIT_CALL_NOADDR_WITH(10805, msg_dialog_error_start, manager(), savedata_result(manager()));
    set_state(STATE_MESSAGE_WAIT);
    FAILED_MUSIC(10806);
  }
save_poll_draw:
  FLOW_MESSAGE_BOX(10807, 112, TEXT_SAVING);
  goto return_result;

  // 0x088bc79c save_flow_done, state 10: the saved message, on every call.
  KIT_LABEL(0x088bc79c);
  FLOW_MESSAGE_BOX(10901, 112, TEXT_SAVING);
  goto return_result;

  // 0x088bc7c8 save_flow_message_wait, state 4: back to the question once the message dialog
  // has closed.
  KIT_LABEL(0x088bc7c8);
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) set_state(0);

  // The common return: 0x088bc7d8 takes the result from s1, 0x088bc7dc save_flow_return
  // restores the frame and returns v0.
  KIT_LABEL(0x088bc7d8);
return_result:
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x088bc7dc);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
