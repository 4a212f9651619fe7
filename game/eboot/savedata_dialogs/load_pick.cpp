// The load flow: loads the main savedata, has the verify worker check it, lets the player pick
// one of its three characters from a slot list with its 3D preview or a details panel, and
// takes the character, the settings and the shared flags into the game. The continue task
// calls it once a frame.
//
// load_pick_update opens the frame every state runs in and copies two tables of name-text
// addresses into it on every call: +56 the second names (170 words), +736 the first names (960
// words), which fill the frame to its top; s0 the SaveManager +32, s1 the flow's result +36, s2
// +40 (the cursor before this frame's input, a question's answer, a name search's index), s3
// +44, ra +48; +0 is the outgoing stack argument. Each
// state is an entry of its own and leaves through load_pick_return_result / load_pick_return.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/character_record.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 FLOW_FRAME = 4576;
constexpr u32 SECOND_NAMES = 56;
constexpr u32 SECOND_NAME_COUNT = 170;
constexpr u32 SECOND_NAME_BLOCK = 34;
constexpr u32 FIRST_NAMES = 736;
constexpr u32 FIRST_NAME_COUNT = 960;
constexpr u32 FIRST_NAME_BLOCK = 192;
constexpr u32 NAME_LANGUAGES = 5;  // the blocks of languages 1 to 5

constexpr u32 STATE_COUNT = 10;
constexpr u32 STATE_LOAD_POLL = 1, STATE_PREPARE = 2, STATE_SELECT = 3, STATE_CONFIRM = 4, STATE_LOADED = 5,
              STATE_APPLY = 6, STATE_DONE = 7, STATE_CHECK_WAIT = 8, STATE_MESSAGE_WAIT = 9;
constexpr u32 TEXT_BROKEN = 2, TEXT_NO_RECORD = 11, TEXT_CONFIRM = 12, TEXT_LOADED = 13, TEXT_SELECT = 25,
              TEXT_DETAILS = 26, TEXT_NO_SAVE = 62;
constexpr u32 LIST_FRAMES = 40;     // the hand-over's counter when the list comes without previews
constexpr u32 HAND_OVER_FRAMES = 41;
constexpr u32 STICK_TURN = 80;      // a stick beyond this turns the preview
constexpr u32 YAW_TURN = 1024;
constexpr u32 HAND_OVER_SOUND = 46;
constexpr u32 HAND_OVER_CHANNEL = 6;

constexpr u32 FIRST_NAME_BYTES = 19;
constexpr u32 SECOND_NAME_BYTES = 16;

u32 manager() { return reg(R_S0); }
void set_state(u32 s) { psp_store_u32(manager() + SAVE_MANAGER_STATE, s); }
u32 cursor() { return psp_load_u32(manager() + SAVE_MANAGER_SLOT_CURSOR); }
// The record under the cursor, addressed by the cursor's low byte.
u32 cursor_record() { return main_record(image(manager()), kit::sext8(cursor())); }
bool details_panel() { return psp_load_u8(manager() + SAVE_MANAGER_DETAILS_PANEL) != 0; }
u32 player_manager() { return psp_load_u32(PLAYER_MANAGER_PTR); }

// The table copy of one loop step: two words (t0 source, t1 destination, t2 the source's end).
void copy_step() {
  psp_store_u32(reg(R_T1), psp_load_u32(reg(R_T0)));
  psp_store_u32(reg(R_T1) + 4, psp_load_u32(reg(R_T0) + 4));
  reg(R_T0) += 8;
  reg(R_T1) += 8;
}

}  // namespace

// The slot view of the list and the confirmation: the details panel, or the hint, the stick's
// turn of the preview and the preview itself.
#define SLOT_VIEW(N)                                                                            \
  if (details_panel()) {                                                                        \
    KIT_CALL_NOADDR_WITH(N##0, menu_text_block_draw, 264, 56, 208, 152);                        \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                  \
    reg(R_A1) = 0;                                                                              \
    KIT_CALL_NOADDR(N##1, text_set_attr_302);                                                   \
    KIT_CALL_NOADDR_WITH(N##2, menu_number_draw, 368, 64, TEXT_DETAILS);                        \
    reg(R_A0) = manager();                                                                      \
    reg(R_A1) = cursor_record();                                                                \
    reg(R_A2) = 0;                                                                              \
    KIT_CALL_NOADDR(N##3, equip_panel_draw);                                                    \
  } else {                                                                                      \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                \
    reg(R_A1) = 0;                                                                              \
    KIT_CALL_NOADDR(N##4, ui_button_hint_draw);                                                 \
    {                                                                                           \
      const u32 stick = kit::sext8(psp_load_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_STICK_X)); \
      const u32 yaw = psp_load_u16(manager() + SAVE_MANAGER_PREVIEW_YAW);                       \
      if (kit::slt(stick, 0u - STICK_TURN)) psp_store_u16(manager() + SAVE_MANAGER_PREVIEW_YAW, (yaw - YAW_TURN) & 0xFFFF); \
      if (kit::slt(STICK_TURN, stick)) psp_store_u16(manager() + SAVE_MANAGER_PREVIEW_YAW, (yaw + YAW_TURN) & 0xFFFF); \
    }                                                                                           \
    KIT_CALL_NOADDR_WITH(N##5, preview_show, manager(), kit::sext16(cursor()));                 \
  }

// The chosen character, the settings and the shared flags taken into the game, the levels set
// from the settings and the settings' language replaced by the current one.
#define TAKE_CHARACTER(N)                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, memcpy, game_state() + GAME_STATE_CHARACTER, cursor_record(), CHARACTER_RECORD_SIZE); \
  FLOW_TAKE_HEADER(N##1, image(manager()));                                                        \
  reg(R_A0) = sound_manager();                                                                     \
  reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_EFFECT_LEVEL));  \
  KIT_CALL_NOADDR(N##3, sound_set_effect_level);                                                   \
  reg(R_A0) = sound_manager();                                                                     \
  reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_SECOND_LEVEL));  \
  KIT_CALL_NOADDR(N##4, sound_set_second_level);                                                   \
  store_language()

// The picked record and its stamp become the ones in use.
#define RECORD_IN_USE(N)                                                    \
  psp_store_u32(manager() + SAVE_MANAGER_SAVED_RECORD, cursor());           \
  KIT_CALL_NOADDR_WITH(N, memcpy, manager() + SAVE_MANAGER_EXPECTED_STAMP, manager() + SAVE_MANAGER_WRITTEN_STAMP, 8)

// 0x088bc7f0 load_pick_update: a0 SaveManager; v0 as the state leaves it (1 when the character
// is in the game, 2 when the player backed out or a message ended the flow). The table copies
// loop at 0x088bc824 and 0x088bc854.
constexpr kit::frame_layout LOAD_PICK_UPDATE_FRAME{
    FLOW_FRAME, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 48}}};
KIT_ENTRIES(load_pick_update, inner(0x088bc824), inner(0x088bc854), inner(0x088bc8a0), inner(0x088bc91c),
            inner(0x088bca20), inner(0x088bca74), inner(0x088bcb10), inner(0x088bcb60), inner(0x088bcb64),
            inner(0x088bcbd0), inner(0x088bcbd4), inner(0x088bcbfc), inner(0x088bcc8c), inner(0x088bccac),
            inner(0x088bcd00), inner(0x088bcd14), inner(0x088bcd6c), inner(0x088bcdec), inner(0x088bcdf0),
            inner(0x088bcf38), inner(0x088bd2fc), inner(0x088bd3e0), inner(0x088bd584), inner(0x088bd644),
            inner(0x088bd6f8), inner(0x088bd6fc), inner(0x088bd704), inner(0x088bd724), inner(0x088bd734),
            inner(0x088bd738));
KIT_BODY(load_pick_update) {
  KIT_BEGIN(load_pick_update);
  KIT_FRAME_OPEN(LOAD_PICK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_T0) = SECOND_NAMES_SOURCE;
  reg(R_T1) = reg(R_SP) + SECOND_NAMES;
  reg(R_T2) = SECOND_NAMES_SOURCE + 4 * SECOND_NAME_COUNT;
  for (;;) {
    KIT_LABEL(0x088bc824);
    copy_step();
    if (reg(R_T0) >= reg(R_T2)) break;
  }
  reg(R_T0) = FIRST_NAMES_SOURCE;
  reg(R_T1) = reg(R_SP) + FIRST_NAMES;
  reg(R_T2) = FIRST_NAMES_SOURCE + 4 * FIRST_NAME_COUNT;
  for (;;) {
    KIT_LABEL(0x088bc854);
    copy_step();
    if (reg(R_T0) >= reg(R_T2)) break;
  }
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_STATE);
  if (reg(R_V1) >= STATE_COUNT) goto load_pick_return_result;
  KIT_JUMP(psp_load_u32(LOAD_PICK_STATE_TABLE + 4 * reg(R_V1)));

  // 0x088bc8a0 load_pick_begin, state 0: the summaries cleared, camera preset 0, no record chosen,
  // the image cleared and its AUTOLOAD started; then state 1 in the same call.
  KIT_LABEL(0x088bc8a0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(101, game_data_leaf_12123);
  reg(R_A0) = manager();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(102, preview_camera_preset);
  psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
  psp_store_u32(manager() + SAVE_MANAGER_SAVED_RECORD, 0xFFFFFFFFu);
  psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP, 0);
  psp_store_u32(manager() + SAVE_MANAGER_EXPECTED_STAMP + 4, 0);
  set_state(STATE_LOAD_POLL);
  FLOW_RELOAD_MAIN(103, manager());
  psp_store_u8(manager() + SAVE_MANAGER_DETAILS_PANEL,
               psp_load_u8(game_state() + GAME_STATE_SETTINGS + SETTINGS_BLOCK_DETAILS_PANEL) != 0 ? 1 : 0);
  goto load_pick_load_poll;

  // 0x088bc91c load_pick_load_poll, state 1: the AUTOLOAD result.
load_pick_load_poll:
  KIT_LABEL(0x088bc91c);
  if (psp_load_u8(manager() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    reg(R_V1) = savedata_outcome(manager());
    if (reg(R_V1) == OUTCOME_SUCCESS) {
      KIT_CALL_NOADDR_WITH(201, save_verify_worker_start, manager(), 0, 0);
      set_state(STATE_CHECK_WAIT);
    } else if (reg(R_V1) == OUTCOME_REPEAT) {
      FLOW_RELOAD_MAIN(202, manager());
    } else {
      if (savedata_result(manager()) == SAVEDATA_NO_DATA) {
        FLOW_SHOW_MESSAGE(203, manager(), TEXT_NO_SAVE);
      } else {
        KIT_CALL_NOADDR_WITH(204, msg_dialog_error_start, manager(), savedata_result(manager()));
      }
      set_state(STATE_MESSAGE_WAIT);
    }
  }
  goto at_088bcbd0;

  // 0x088bca20 load_pick_check_wait, state 8: the verify worker's verdict, then the record scan
  // (entered with a0 = 1, the status to find, a1 the image, a2 = 0 the record's offset, a3 = 0 the
  // record index, t0 the record stride).
  KIT_LABEL(0x088bca20);
  if (psp_load_u8(manager() + SAVE_MANAGER_WORKER_BUSY) != 0) goto at_088bcbd0;
  if (psp_load_u8(manager() + SAVE_MANAGER_CHECK_RESULT) == 0) {
    FLOW_SHOW_MESSAGE(301, manager(), TEXT_BROKEN);
    set_state(STATE_MESSAGE_WAIT);
    goto at_088bcbd0;
  }
  reg(R_A0) = 1;
  reg(R_A1) = image(manager());
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = SAVE_IMAGE_CHARACTER_STRIDE;
  goto load_pick_scan;

  // 0x088bca74 load_pick_scan: the first record whose status byte is a0 (registers as the check
  // wait leaves them). Without one, message 11 ends the flow; with one, the stamp is kept and the
  // cursor starts on the record saved last, or on the first used one. A last-record word past the
  // three records counts as none.
load_pick_scan:
  KIT_LABEL(0x088bca74);
  while (reg(R_A3) < SAVE_IMAGE_CHARACTER_COUNT &&
         psp_load_u8(reg(R_A1) + reg(R_A2) + SAVE_IMAGE_CHARACTERS + CHARACTER_RECORD_STATUS) != reg(R_A0)) {
    reg(R_A2) += reg(R_T0);
    reg(R_A3) += 1;
  }
  if (reg(R_A3) >= SAVE_IMAGE_CHARACTER_COUNT) {
    FLOW_SHOW_MESSAGE(401, manager(), TEXT_NO_RECORD);
    set_state(STATE_MESSAGE_WAIT);
    goto at_088bcbd0;
  }
  psp_store_u32(manager() + SAVE_MANAGER_WRITTEN_STAMP, psp_load_u32(image(manager()) + SAVE_IMAGE_STAMP));
  psp_store_u32(manager() + SAVE_MANAGER_WRITTEN_STAMP + 4, psp_load_u32(image(manager()) + SAVE_IMAGE_STAMP + 4));
  reg(R_V1) = psp_load_u32(image(manager()) + SAVE_IMAGE_LAST_RECORD);
  if (reg(R_V1) != 0 && reg(R_V1) - 1 < SAVE_IMAGE_CHARACTER_COUNT) {
    psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, reg(R_V1) - 1);
    goto at_088bcb60;
  }
  psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, 0);
  goto load_pick_first_used;

  // 0x088bcb10 load_pick_first_used: the cursor advanced to the first used record (3 when there is
  // none); 0x088bcb60 loads the details-panel byte for load_pick_enter.
load_pick_first_used:
  KIT_LABEL(0x088bcb10);
  while (cursor() < SAVE_IMAGE_CHARACTER_COUNT && !main_record_used(image(manager()), cursor())) {
    psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, cursor() + 1);
  }
at_088bcb60:
  KIT_LABEL(0x088bcb60);
  reg(R_A0) = psp_load_u8(manager() + SAVE_MANAGER_DETAILS_PANEL);
  goto load_pick_enter;

  // 0x088bcb64 load_pick_enter: a0 the details-panel byte. With the panel straight to the list;
  // with previews to their preparation, the FileSystem asked for request 3 meanwhile. 0x088bcbd0
  // gives the wait box its x.
load_pick_enter:
  KIT_LABEL(0x088bcb64);
  if (reg(R_A0) != 0) {
    set_state(STATE_SELECT);
    psp_store_u32(manager() + SAVE_MANAGER_FRAME_COUNTER, LIST_FRAMES);
    FLOW_SOUND(601, SOUND_DONE);
  } else {
    set_state(STATE_PREPARE);
    psp_store_u32(manager() + SAVE_MANAGER_FRAME_COUNTER, 0);
    psp_store_u32(manager() + SAVE_MANAGER_PREVIEW_STEP, 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = FILE_SYSTEM_LOADING_SCREEN_NO_PICTURE;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(602, state_word_168712_set);
  }
at_088bcbd0:
  KIT_LABEL(0x088bcbd0);
  reg(R_A0) = 16;
  goto load_pick_draw;

  // 0x088bcbd4 load_pick_draw: a0 the box's x. The wait box, then the flow's result.
load_pick_draw:
  KIT_LABEL(0x088bcbd4);
  KIT_CALL_NOADDR_WITH(701, menu_text_block_draw, reg(R_A0), 84, 448, 104);
  KIT_CALL_NOADDR_WITH(702, menu_number_draw, 240, 96, 0);
  reg(R_V0) = reg(R_S1);
  goto load_pick_return;

  // 0x088bcbfc load_pick_prepare_wait, state 2: one step of the previews' build; once done, the
  // list with camera preset 1, the FileSystem request cleared and the characters updated once.
  KIT_LABEL(0x088bcbfc);
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(801, preview_setup_step);
  if ((reg(R_V0) & 0xFF) != 0) {
    psp_store_u16(manager() + SAVE_MANAGER_PREVIEW_YAW, 0);
    reg(R_A0) = manager();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(802, preview_camera_preset);
    set_state(STATE_SELECT);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(803, state_word_168712_clear);
    FLOW_SOUND(804, SOUND_DONE);
    reg(R_A0) = player_manager();
    KIT_CALL_NOADDR(805, object_virtual_call);
    reg(R_A0) = player_manager();
    KIT_CALL_NOADDR(806, object_call_db350);
    reg(R_A0) = player_manager();
    KIT_CALL_NOADDR(807, object_call_db3b4);
  }
  goto load_pick_return_result;

  // 0x088bcc8c load_pick_select, state 3: up and down move the cursor to the next used record
  // (0x088bccac and 0x088bcd14 the search steps, v1 the cursor; 0x088bcd00 the down test),
  // circle leaves with 2 and cross asks to confirm (0x088bcd6c); 0x088bcdec reloads the cursor
  // into v1 for the drawing. s2 keeps the cursor from before the input.
  KIT_LABEL(0x088bcc8c);
  reg(R_S2) = cursor();
  if ((pressed() & PAD_UP) != 0) {
    reg(R_V1) = reg(R_S2);
    for (;;) {
      KIT_LABEL(0x088bccac);
      reg(R_V1) -= 1;
      if (kit::slt(reg(R_V1), 0)) reg(R_V1) = 2;
      psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, reg(R_V1));
      if (main_record_used(image(manager()), reg(R_V1))) break;
    }
    goto reload;
  }
  KIT_LABEL(0x088bcd00);
  if ((pressed() & PAD_DOWN) != 0) {
    reg(R_V1) = reg(R_S2);
    for (;;) {
      KIT_LABEL(0x088bcd14);
      reg(R_V1) += 1;
      if (reg(R_V1) == 3) reg(R_V1) = 0;
      psp_store_u32(manager() + SAVE_MANAGER_SLOT_CURSOR, reg(R_V1));
      if (main_record_used(image(manager()), reg(R_V1))) break;
    }
    goto reload;
  }
  KIT_LABEL(0x088bcd6c);
  if ((pressed() & PAD_CIRCLE) != 0) {
    FLOW_SOUND(901, SOUND_CANCEL);
    reg(R_S1) = 2;
  } else if ((pressed() & PAD_CROSS) != 0) {
    psp_store_u8(manager() + SAVE_MANAGER_CURSOR, 1);
    set_state(STATE_CONFIRM);
    FLOW_SOUND(902, SOUND_CONFIRM);
  }
reload:
  KIT_LABEL(0x088bcdec);
  reg(R_V1) = cursor();
  goto load_pick_select_draw;

  // 0x088bcdf0 load_pick_select_draw: v1 the cursor, s2 the cursor before the input. The cursor
  // sound, the slot list, the prompt and the slot view.
load_pick_select_draw:
  KIT_LABEL(0x088bcdf0);
  if (reg(R_V1) != reg(R_S2)) {
    FLOW_SOUND(1001, SOUND_CURSOR);
  }
  reg(R_A0) = manager();
  reg(R_A1) = image(manager());
  KIT_CALL_NOADDR(1002, save_slot_list_draw);
  KIT_CALL_NOADDR_WITH(1003, menu_text_block_draw, 168, 208, 304, 48);
  KIT_CALL_NOADDR_WITH(1004, menu_text_draw_at, 176, 216, TEXT_SELECT);
  SLOT_VIEW(1005);
  goto load_pick_return_result;

  // 0x088bcf38 load_pick_confirm, state 4: drawn first, then the question. Yes goes on to the
  // loaded message, or with the pick-at-once flag takes the character now and returns 1; no goes
  // back to the list.
  KIT_LABEL(0x088bcf38);
  reg(R_A0) = manager();
  reg(R_A1) = image(manager());
  KIT_CALL_NOADDR(1101, save_slot_list_draw);
  KIT_CALL_NOADDR_WITH(1102, menu_text_block_draw, 168, 208, 304, 48);
  KIT_CALL_NOADDR_WITH(1103, menu_text_draw_at, 176, 216, TEXT_CONFIRM);
  FLOW_CHOICES(1104, 344, 232, psp_load_u8(manager() + SAVE_MANAGER_CURSOR), 1);
  SLOT_VIEW(1105);
  FLOW_YES_NO(1106, manager() + SAVE_MANAGER_CURSOR);
  if (reg(R_S2) == ANSWER_YES) {
    if ((psp_load_u32(manager() + SAVE_MANAGER_FLOW_FLAGS) & FLOW_FLAG_PICK_AT_ONCE) == 0) {
      psp_store_u16(manager() + SAVE_MANAGER_PREVIEW_YAW, 0);
      set_state(STATE_LOADED);
    } else {
      reg(R_S1) = 1;
      TAKE_CHARACTER(1107);
      RECORD_IN_USE(1108);
      set_state(STATE_DONE);
    }
  } else if (reg(R_S2) == ANSWER_NO) {
    set_state(STATE_SELECT);
  }
  goto load_pick_return_result;

  // 0x088bd2fc load_pick_loaded, state 5: the loaded message over the preview; cross starts the
  // character's motion (with previews), camera preset 2 and the hand-over sounds.
  KIT_LABEL(0x088bd2fc);
  if ((pressed() & PAD_CROSS) != 0) {
    if (!details_panel()) {
      reg(R_A0) = manager();
      reg(R_A1) = kit::sext16(cursor());
      KIT_CALL_NOADDR(1201, preview_motion_apply);
    }
    reg(R_A0) = manager();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(1202, preview_camera_preset);
    set_state(STATE_APPLY);
    reg(R_A0) = sound_manager();
    reg(R_A1) = 1;
    reg(R_A2) = 2;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(1203, sound_request_by_id);
    reg(R_A0) = sound_manager();
    reg(R_A1) = HAND_OVER_CHANNEL;
    reg(R_A2) = HAND_OVER_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 1;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(1204, sound_effect_request);
  }
  FLOW_MESSAGE_BOX(1205, 96, TEXT_LOADED);
  reg(R_A0) = 156;
  reg(R_A1) = 160;
  KIT_CALL_NOADDR(1206, text_draw_centered_record);
  if (!details_panel()) {
    KIT_CALL_NOADDR_WITH(1207, preview_show, manager(), kit::sext16(cursor()));
  }
  goto load_pick_return_result;

  // 0x088bd3e0 load_pick_apply, state 6: after 41 frames and the hand-over sound, the character
  // taken into the game (result 1) and the two stored names re-localised into the current
  // language (0x088bd584 the first name's search, s2 the index); then load_pick_localize_name_b.
  // Only languages 1 to 5 have name blocks; under another the names stay as they are.
  KIT_LABEL(0x088bd3e0);
  if (!details_panel()) {
    KIT_CALL_NOADDR_WITH(1301, preview_show, manager(), kit::sext16(cursor()));
  }
  reg(R_V1) = psp_load_u32(manager() + SAVE_MANAGER_FRAME_COUNTER);
  psp_store_u32(manager() + SAVE_MANAGER_FRAME_COUNTER, reg(R_V1) + 1);
  if (kit::slt(reg(R_V1), HAND_OVER_FRAMES)) goto load_pick_return_result;
  reg(R_A0) = sound_manager();
  reg(R_A1) = HAND_OVER_CHANNEL;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(1302, voice_query_positive);
  if (reg(R_V0) != 0) goto load_pick_return_result;
  reg(R_S1) = 1;
  TAKE_CHARACTER(1303);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(1304, work_area_halfword_sync);
  RECORD_IN_USE(1305);
  if (psp_load_u8(game_state() + GAME_STATE_COMPANION_NAME) == 0 || current_language() - 1 >= NAME_LANGUAGES)
    goto load_pick_to_done;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088bd584);
    if (reg(R_S2) >= FIRST_NAME_COUNT) break;
    reg(R_A0) = psp_load_u32(reg(R_SP) + FIRST_NAMES + 4 * reg(R_S2));
    reg(R_A1) = game_state() + GAME_STATE_COMPANION_NAME;
    KIT_CALL_NOADDR(1306, strcmp);
    if (reg(R_V0) == 0) {
      reg(R_S2) %= FIRST_NAME_BLOCK;
      KIT_CALL_NOADDR_WITH(1307, memset, game_state() + GAME_STATE_COMPANION_NAME, 0, FIRST_NAME_BYTES);
      reg(R_A0) = game_state() + GAME_STATE_COMPANION_NAME;
      reg(R_A1) = psp_load_u32(reg(R_SP) + FIRST_NAMES + 4 * ((current_language() - 1) * FIRST_NAME_BLOCK + reg(R_S2)));
      KIT_CALL_NOADDR(1308, strcpy);
      break;
    }
    reg(R_S2) += 1;
  }
  reg(R_S2) = 0;
  goto load_pick_localize_name_b;

  // 0x088bd644 load_pick_localize_name_b: the second name's search from index s2.
load_pick_localize_name_b:
  KIT_LABEL(0x088bd644);
  for (;;) {
    if (reg(R_S2) >= SECOND_NAME_COUNT) break;
    reg(R_A0) = psp_load_u32(reg(R_SP) + SECOND_NAMES + 4 * reg(R_S2));
    reg(R_A1) = game_state() + GAME_STATE_SECOND_NAME;
    KIT_CALL_NOADDR(1401, strcmp);
    if (reg(R_V0) == 0) {
      reg(R_S2) %= SECOND_NAME_BLOCK;
      KIT_CALL_NOADDR_WITH(1402, memset, game_state() + GAME_STATE_SECOND_NAME, 0, SECOND_NAME_BYTES);
      reg(R_A0) = game_state() + GAME_STATE_SECOND_NAME;
      reg(R_A1) = psp_load_u32(reg(R_SP) + SECOND_NAMES + 4 * ((current_language() - 1) * SECOND_NAME_BLOCK + reg(R_S2)));
      KIT_CALL_NOADDR(1403, strcpy);
      break;
    }
    reg(R_S2) += 1;
  }
  goto load_pick_to_done;

  // 0x088bd6f8 load_pick_to_done: state 7 through load_pick_state_store.
load_pick_to_done:
  KIT_LABEL(0x088bd6f8);
  reg(R_V0) = STATE_DONE;
  goto load_pick_state_store;

  // 0x088bd6fc load_pick_state_store: state := v0, then the flow's result.
load_pick_state_store:
  KIT_LABEL(0x088bd6fc);
  set_state(reg(R_V0));
  goto load_pick_return_result;

  // 0x088bd704 load_pick_done, state 7: the preview keeps showing.
  KIT_LABEL(0x088bd704);
  if (!details_panel()) {
    KIT_CALL_NOADDR_WITH(1701, preview_show, manager(), kit::sext16(cursor()));
  }
  goto load_pick_return_result;

  // 0x088bd724 load_pick_message_wait, state 9: 2 once the message dialog has closed.
  KIT_LABEL(0x088bd724);
  if (psp_load_u8(manager() + SAVE_MANAGER_MSG_ACTIVE) == 0) reg(R_S1) = 2;
  goto load_pick_return_result;

  // 0x088bd734 load_pick_return_result: v0 = the flow's result; 0x088bd738 load_pick_return
  // restores the flow's frame and returns v0.
load_pick_return_result:
  KIT_LABEL(0x088bd734);
  reg(R_V0) = reg(R_S1);
load_pick_return:
  KIT_LABEL(0x088bd738);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
