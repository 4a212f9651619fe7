// The character edit screen's phase: every frame the camera matrices, then its step through the
// step table; here steps 0 to 3 and the menu's action handlers, which run in the phase's 96-byte
// frame with s2 the task, s1 the CharacterSave and s0 the CharacterSummary and end in the
// phase's common end. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's frame: the ninth sound argument at +0, s0 +0x10, s1 +0x14, s2 +0x18, ra +0x1C, the
// request local at +0x20.
constexpr u32 FRAME = 96, ARG8 = 0, SAVE_S0 = 0x10, SAVE_S1 = 0x14, SAVE_S2 = 0x18, SAVE_RA = 0x1C, LOCAL = 0x20;
constexpr u32 STEPS = 11, ACTIONS = 7;
constexpr u32 SOUND_OPEN = 36;
constexpr u32 STEP_MENU = 2, STEP_COLOUR = 3, STEP_CREATE = 4, STEP_NOTICE_A = 7, STEP_NOTICE_B = 8, STEP_BACK = 9;
constexpr u32 OSK_KIND = 2, NAME_CHARS = 9, NAME_BYTES = 18;
constexpr u32 NAME_ENTRY_MODE = 1;  // the mode whose character keeps its name

// The CharacterSave (s1) is the GameState from its CHARACTER field on.
constexpr u32 SAVE_APPEARANCE = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS - GAME_STATE_CHARACTER;    // 5 bytes
constexpr u32 SAVE_COLOUR = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR - GAME_STATE_CHARACTER;
constexpr u32 SAVE_EQUIPPED = GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT - GAME_STATE_CHARACTER;  // 6 x 12 bytes
constexpr u32 SAVE_COLOURS = GAME_STATE_LOCAL_COLOURS - GAME_STATE_CHARACTER;     // 20 bytes
// The CharacterSummary (s0) is the GameState's first PlayerRecord.
constexpr u32 APPEARANCE_BYTES = 5, COLOUR_BYTES = 20, EQUIPPED_ENTRIES = 6, ENTRY_BYTES = 12;

u32 task_step() { return psp_load_u32(reg(R_S2) + EDIT_TASK_STEP); }
void set_task_step(u32 v) { psp_store_u32(reg(R_S2) + EDIT_TASK_STEP, v); }

// One 12-byte equipment entry, field by field: two bytes, two halfwords, three halfwords.
void copy_entry(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 h = 2; h < ENTRY_BYTES; h += 2) psp_store_u16(to + h, psp_load_u16(from + h));
}

}  // namespace

// 0x09a60190 edit_phase
KIT_BODY(edit_phase) {
  KIT_BEGIN(edit_phase);
  kit::frame_open(FRAME);
  kit::save(R_RA, SAVE_RA);
  kit::save(R_S2, SAVE_S2);
  kit::save(R_S1, SAVE_S1);
  kit::save(R_S0, SAVE_S0);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS;
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(1, eboot::camera_compute_matrices);
  if (task_step() >= STEPS) KIT_TAIL(edit_phase_tail);  // also every negative step
  KIT_JUMP(psp_load_u32(EDIT_STEP_TABLE + 4 * task_step()));
  KIT_END();
}

// 0x09a601f0 edit_step_init
KIT_BODY(edit_step_init) {
  KIT_BEGIN(edit_step_init);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, edit_character_reset);
  psp_store_u32(reg(R_S2) + EDIT_TASK_ROW, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN, 0);
  set_task_step(1);
  EDIT_SOUND(2, SOUND_OPEN, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60244 edit_step_fade_in
KIT_BODY(edit_step_fade_in) {
  KIT_ENTER(edit_step_fade_in);
  if (fade_idle()) set_task_step(STEP_MENU);
  KIT_TAIL(edit_phase_tail);
}

// 0x09a60288 edit_step_menu
KIT_BODY(edit_step_menu) {
  KIT_BEGIN(edit_step_menu);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, edit_menu_input);
  if (reg(R_V0) < ACTIONS) KIT_JUMP(psp_load_u32(EDIT_ACTION_TABLE + 4 * reg(R_V0)));
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a602b8 edit_action_name
KIT_BODY(edit_action_name) {
  KIT_BEGIN(edit_action_name);
  if (kit::as_signed(psp_load_u32(reg(R_S2) + EDIT_TASK_MODE)) != static_cast<s32>(NAME_ENTRY_MODE)) {
    reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
    reg(R_A1) = OSK_KIND;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S2) + EDIT_TASK_NAME;
    reg(R_T0) = reg(R_S2) + EDIT_TASK_NAME_INPUT;
    reg(R_T1) = NAME_CHARS;
    KIT_CALL_NOADDR(1, eboot::osk_open);
    // The step stays at the menu, where the phase goes on once the name is entered.
    EDIT_REQUEST(2, R_S2, LOCAL, EDIT_REQUEST_NAME_ENTRY);
    EDIT_SOUND(3, SOUND_CONFIRM, ARG8);
  }
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60368 edit_action_back
KIT_BODY(edit_action_back) {
  KIT_BEGIN(edit_action_back);
  set_task_step(STEP_BACK);
  EDIT_SOUND(1, SOUND_BACK, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a603a4 edit_action_accept
KIT_BODY(edit_action_accept) {
  KIT_ENTER(edit_action_accept);
  psp_store_u8(reg(R_S0), 1);  // a character exists
  for (u32 i = 0; i < APPEARANCE_BYTES; ++i)
    psp_store_u8(reg(R_S0) + PLAYER_RECORD_LOOKS + i, psp_load_u8(reg(R_S1) + SAVE_APPEARANCE + i));
  psp_store_u32(reg(R_S0) + PLAYER_RECORD_PROFILE_COLOUR, psp_load_u32(reg(R_S1) + SAVE_COLOUR));
  copy_entry(reg(R_S0) + PLAYER_RECORD_EQUIPMENT, reg(R_S1) + SAVE_EQUIPPED);
  reg(R_T0) = 1;  // the entry loop's index
  KIT_TAIL(edit_action_accept_entries);
}

// 0x09a60430 edit_action_accept_entries
KIT_BODY(edit_action_accept_entries) {
  KIT_ENTER(edit_action_accept_entries);
  // Entries 1 to 5, t0 the entry.
  for (; reg(R_T0) < EQUIPPED_ENTRIES; reg(R_T0) += 1)
    copy_entry(reg(R_S0) + PLAYER_RECORD_EQUIPMENT + ENTRY_BYTES * reg(R_T0),
               reg(R_S1) + SAVE_EQUIPPED + ENTRY_BYTES * reg(R_T0));
  reg(R_T0) = 0;  // the byte loop's index
  KIT_TAIL(edit_action_accept_bytes);
}

// 0x09a60474 edit_action_accept_bytes
KIT_BODY(edit_action_accept_bytes) {
  KIT_BEGIN(edit_action_accept_bytes);
  // The 20 colour bytes one by one, t0 the byte.
  for (; reg(R_T0) < COLOUR_BYTES; reg(R_T0) += 1)
    psp_store_u8(reg(R_S0) + PLAYER_RECORD_COLOURS + reg(R_T0), psp_load_u8(reg(R_S1) + SAVE_COLOURS + reg(R_T0)));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + EDIT_TASK_NAME;
  reg(R_A2) = NAME_BYTES;
  KIT_CALL_NOADDR(1, eboot::memcpy);  // the name becomes the character's
  set_task_step(STEP_CREATE);
  EDIT_SOUND(2, SOUND_CONFIRM, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a604f4 edit_action_colour
KIT_BODY(edit_action_colour) {
  KIT_BEGIN(edit_action_colour);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_SWATCH, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_FOCUS, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_LATCH, 0);
  set_task_step(STEP_COLOUR);
  psp_store_u32(reg(R_S2) + EDIT_TASK_COLOUR_BACKUP, psp_load_u32(reg(R_S1) + SAVE_COLOUR));
  EDIT_SOUND(1, SOUND_CONFIRM, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60544 edit_action_step7
KIT_BODY(edit_action_step7) {
  KIT_BEGIN(edit_action_step7);
  set_task_step(STEP_NOTICE_A);
  EDIT_SOUND(1, SOUND_CONFIRM, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60580 edit_action_step8
KIT_BODY(edit_action_step8) {
  KIT_BEGIN(edit_action_step8);
  set_task_step(STEP_NOTICE_B);
  EDIT_SOUND(1, SOUND_CONFIRM, ARG8);
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a605bc edit_step_colour
KIT_BODY(edit_step_colour) {
  KIT_BEGIN(edit_step_colour);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, edit_colour_input);
  if ((reg(R_V0) & 0xFF) == 1) set_task_step(STEP_MENU);  // the colour editor closed
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

}  // namespace game::edit_task
