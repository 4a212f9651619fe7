// What the savedata flows (the save, settings-save, start-up load, load and character-pick
// machines) share: the globals they reach, the answer of a yes/no question, the sorting of a
// finished savedata dialog, and call macros for the drawing, sounds and messages every state
// makes. A flow runs on the SaveManager; the macros take the guest register that holds it.
#pragma once

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/settings_block.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/net_event_monitor.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/character_record.h"

// Sounds of the flows.
constexpr u32 SOUND_CONFIRM = 19;
constexpr u32 SOUND_CANCEL = 20;
constexpr u32 SOUND_CURSOR = 23;
constexpr u32 SOUND_DONE = 36;

constexpr u32 PAD_UP = 0x0010;
constexpr u32 PAD_RIGHT = 0x0020;
constexpr u32 PAD_DOWN = 0x0040;
constexpr u32 PAD_LEFT = 0x0080;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 PAD_CROSS = 0x4000;

namespace savedata_flow {

inline u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
inline u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
inline u32 current_language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
// GameState's settings byte 0 follows the game's current language.
inline void store_language() {
  psp_store_u8(::game::game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_LANGUAGE, current_language() & 0xFF);
}

// The answer of a yes/no question on the cursor byte (1 = the first choice, "yes").
constexpr u32 ANSWER_NONE = 0;
constexpr u32 ANSWER_YES = 1;
constexpr u32 ANSWER_NO = 2;

// One frame of the question: moves the cursor and gives the answer in the low byte and the
// sound to request (0 for none) above it. The first rule that applies decides.
inline u32 yes_no_step(u32 cursor_byte) {
  const u32 p = pressed();
  const u32 cursor = psp_load_u8(cursor_byte);
  if ((p & PAD_LEFT) != 0) {
    if (cursor != 0) return ANSWER_NONE;
    psp_store_u8(cursor_byte, 1);
    return ANSWER_NONE | SOUND_CURSOR << 8;
  }
  if ((p & PAD_RIGHT) != 0) {
    if (cursor != 1) return ANSWER_NONE;
    psp_store_u8(cursor_byte, 0);
    return ANSWER_NONE | SOUND_CURSOR << 8;
  }
  if ((p & PAD_CROSS) != 0 && cursor == 1) return ANSWER_YES | SOUND_CONFIRM << 8;
  if ((p & PAD_CIRCLE) != 0 || (p & PAD_CROSS) != 0) return ANSWER_NO | SOUND_CANCEL << 8;
  return ANSWER_NONE;
}

// How a finished savedata dialog ended.
constexpr u32 OUTCOME_SUCCESS = 0;
constexpr u32 OUTCOME_REPEAT = 1;
constexpr u32 OUTCOME_ERROR = 2;
inline u32 savedata_outcome(u32 manager) {
  const u32 r = psp_load_u32(manager + SAVE_MANAGER_SAVEDATA_RESULT);
  const u32 w = psp_load_u32(manager + SAVE_MANAGER_ABORT_STATUS);
  if (r == 0 || (r == SAVEDATA_RESULT_ABORTED && w == 0)) return OUTCOME_SUCCESS;
  if (r == SAVEDATA_RESULT_ABORTED && w == 1) return OUTCOME_REPEAT;
  return OUTCOME_ERROR;
}
inline u32 savedata_result(u32 manager) { return psp_load_u32(manager + SAVE_MANAGER_SAVEDATA_RESULT); }

inline u32 image(u32 manager) { return psp_load_u32(manager + SAVE_MANAGER_IMAGE_BUFFER); }
inline u32 second_image(u32 manager) { return psp_load_u32(manager + SAVE_MANAGER_SECOND_BUFFER); }
inline u32 main_record(u32 image_address, u32 n) {
  return image_address + SAVE_IMAGE_CHARACTERS + n * SAVE_IMAGE_CHARACTER_STRIDE;
}
inline bool main_record_used(u32 image_address, u32 n) {
  return psp_load_u8(main_record(image_address, n) + CHARACTER_RECORD_STATUS) == 1;
}

}  // namespace savedata_flow

// Every call below has no site in the tables; N is the body's call number, and a macro that
// makes several calls appends a digit per call.

// sound_effect_request(SoundManager, FIRST, ID, 0, ...) with the stack word at sp+0 cleared.
#define FLOW_SOUND_ARGS(FIRST, ID)                          \
  ::kit::reg(R_A0) = ::savedata_flow::sound_manager();      \
  ::kit::reg(R_A1) = (FIRST);                               \
  ::kit::reg(R_A2) = (ID);                                  \
  ::kit::reg(R_A3) = 0;                                     \
  ::kit::reg(R_T0) = 0;                                     \
  ::kit::reg(R_T1) = 0;                                     \
  ::kit::reg(R_T2) = 0;                                     \
  ::kit::reg(R_T3) = 0;                                     \
  psp_store_u32(::kit::reg(R_SP), 0)
#define FLOW_SOUND_WITH(N, FIRST, ID) \
  FLOW_SOUND_ARGS(FIRST, ID);         \
  KIT_CALL_NOADDR(N, sound_effect_request)
#define FLOW_SOUND(N, ID) FLOW_SOUND_WITH(N, 0, ID)
// The sound as the last step before an entry, which is where the call at P returns.
#define FLOW_SOUND_AT(P, ID) \
  FLOW_SOUND_ARGS(0, ID);    \
  KIT_CALL(P, sound_effect_request)

// The yes/no question on the cursor byte: the answer in s2, its sound requested.
#define FLOW_YES_NO(N, CURSOR_BYTE)                         \
  ::kit::reg(R_S2) = ::savedata_flow::yes_no_step(CURSOR_BYTE); \
  if ((::kit::reg(R_S2) >> 8) != 0) {                       \
    FLOW_SOUND(N, ::kit::reg(R_S2) >> 8);                   \
  }                                                         \
  ::kit::reg(R_S2) &= 0xFF

// menu_item_text_draw(x, y, highlighted choice, row active).
#define FLOW_CHOICES_ARGS(X, Y, CHOICE, ACTIVE) \
  ::kit::reg(R_A0) = (X);                       \
  ::kit::reg(R_A1) = (Y);                       \
  ::kit::reg(R_A2) = (CHOICE);                  \
  ::kit::reg(R_A3) = (ACTIVE)
#define FLOW_CHOICES(N, X, Y, CHOICE, ACTIVE) \
  FLOW_CHOICES_ARGS(X, Y, CHOICE, ACTIVE);    \
  KIT_CALL_NOADDR(N, menu_item_text_draw)
// The choices as the last step before an entry, which is where the call at P returns.
#define FLOW_CHOICES_AT(P, X, Y, CHOICE, ACTIVE) \
  FLOW_CHOICES_ARGS(X, Y, CHOICE, ACTIVE);       \
  KIT_CALL(P, menu_item_text_draw)

// The framed box at (16, 84, 448, 104) with one text centred on x 240.
#define FLOW_MESSAGE_BOX(N, Y, TEXT) \
  KIT_CALL_NOADDR_WITH(N##0, menu_text_block_draw, 16, 84, 448, 104); \
  KIT_CALL_NOADDR_WITH(N##1, menu_number_draw, 240, Y, TEXT)
// The wait box: text 0 at y 96.
#define FLOW_WAIT_BOX(N) FLOW_MESSAGE_BOX(N, 96, 0)

// The message dialog with a table-18 text.
#define FLOW_SHOW_MESSAGE(N, MANAGER, TEXT)              \
  ::kit::reg(R_A0) = ::game::game_state();      \
  ::kit::reg(R_A1) = (TEXT);                             \
  KIT_CALL_NOADDR(N##0, game_data_table18_record);       \
  ::kit::reg(R_A1) = ::kit::reg(R_V0);                   \
  ::kit::reg(R_A0) = (MANAGER);                          \
  KIT_CALL_NOADDR(N##1, msg_dialog_params_init)

// The image's header (the settings block and the shared flag words) taken into GameState, and
// GameState's written into the image.
#define FLOW_TAKE_HEADER(N, IMAGE)                                                                    \
  KIT_CALL_NOADDR_WITH(N##0, memcpy, ::game::game_state() + GAME_STATE_SETTINGS, (IMAGE) + SAVE_IMAGE_SETTINGS, \
            SAVE_IMAGE_SETTINGS_BYTES);                                             \
  KIT_CALL_NOADDR_WITH(N##1, memcpy, ::game::game_state() + GAME_STATE_FLAG_WORDS, (IMAGE) + SAVE_IMAGE_FLAG_WORDS, \
            SAVE_IMAGE_FLAG_BYTES)
#define FLOW_GIVE_HEADER(N, IMAGE)                                                                    \
  KIT_CALL_NOADDR_WITH(N##0, memcpy, (IMAGE) + SAVE_IMAGE_SETTINGS, ::game::game_state() + GAME_STATE_SETTINGS, \
            SAVE_IMAGE_SETTINGS_BYTES);                                             \
  KIT_CALL_NOADDR_WITH(N##1, memcpy, (IMAGE) + SAVE_IMAGE_FLAG_WORDS, ::game::game_state() + GAME_STATE_FLAG_WORDS, \
            SAVE_IMAGE_FLAG_BYTES)

// The main image cleared, then the AUTOLOAD of the main savedata into it.
#define FLOW_RELOAD_MAIN(N, MANAGER)                                                   \
  KIT_CALL_NOADDR_WITH(N##0, memset, ::savedata_flow::image(MANAGER), 0, SAVE_IMAGE_SIZE); \
  KIT_CALL_NOADDR_WITH(N##1, savedata_main_request, MANAGER, SAVEDATA_MODE_AUTOLOAD)

// The FileSystem's asynchronous read of a game file into DESTINATION.
#define FLOW_READ_FILE(N, FILE_ID, DESTINATION)                                         \
  ::kit::reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);                                    \
  ::kit::reg(R_A1) = (FILE_ID);                                                        \
  ::kit::reg(R_A2) = (DESTINATION);                                                    \
  ::kit::reg(R_A3) = 0xFFFFFFFFu;                                                      \
  ::kit::reg(R_T0) = 0;                                                                \
  ::kit::reg(R_T1) = 0;                                                                \
  ::kit::reg(R_T2) = 1;                                                                \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST))

// The FileSystem's read status into v0 (0 when no read is pending).
#define FLOW_READ_STATUS(N)                             \
  ::kit::reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);     \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY))

// The frame of a flow: +0 the outgoing stack argument, s0 (the SaveManager, from a0) +16, s1
// (the flow's result, 0 at the start) +20, s2 (a question's answer) +24, ra +28.
inline constexpr kit::frame_layout FLOW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
