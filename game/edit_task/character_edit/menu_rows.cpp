// The character edit screen's rows: the per-frame row input (cursor, camera reframing, left and
// right), the row handlers that step the appearance values in the CharacterSave, the voice test,
// the two value steppers and the voice pose of the shown model. The row handlers are inner entries
// of edit_menu_row_input, run in its 48-byte frame with s0 the CharacterSave, s1 the delta and s2
// the task. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/model_object.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_menu_row_input's frame: the ninth sound argument at +0, s0 +0x10, s1 +0x14, s2 +0x18,
// ra +0x1C, the cursor byte +0x2F.
constexpr u32 ROW_FRAME = 48, ARG8 = 0, ROW_S0 = 0x10, ROW_S1 = 0x14, ROW_S2 = 0x18, ROW_RA = 0x1C, CURSOR = 0x2F;
// The steppers' frame: the ninth sound argument at +0, s0 (the new value) +0x10, ra +0x14.
constexpr u32 STEP_FRAME = 32, STEP_S0 = 0x10, STEP_RA = 0x14;
// edit_model_voice_pose's frame: s1 (the motion) +4, s0 +8, ra +12.
constexpr u32 POSE_FRAME = 16, POSE_S1 = 4, POSE_S0 = 8, POSE_RA = 12;

constexpr u32 ROWS = 8, HANDLED_ROWS = 7;
constexpr u32 FRAMING_BODY = 0, FRAMING_HEAD = 1;
constexpr u32 VOICE_COOLDOWN = 15, VOICE_SAMPLES = 4, VOICE_SOUND_GROUP = 3, VOICES_PER_MODEL = 17;

// The CharacterSave is the GameState's CharacterRecord: the rows step its appearance bytes
// (LOOKS the shown model and voice group, LOOKS_2 the voice, the three profile values).
u32 character_save() { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER; }

// a0..t0 of edit_value_step_wrap for the CharacterSave byte at `offset` (s0) by the delta (s1).
void wrap_args(u32 offset, u32 max) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S0) + offset);
  reg(R_A2) = 0;
  reg(R_A3) = max;
  reg(R_T0) = reg(R_S1);
}

// One step of a stepper: the new value in s0, true when it differs from the old.
bool stepped(bool wrap) {
  const u32 value = reg(R_A1), min = reg(R_A2), max = reg(R_A3), delta = reg(R_T0);
  u32 v = kit::add(value, delta);
  const u32 span = kit::add(kit::sub(max, min), 1);
  if (kit::as_signed(delta) > 0 && kit::as_signed(v) > kit::as_signed(max)) v = wrap ? kit::sub(v, span) : max;
  if (kit::as_signed(delta) <= 0 && kit::as_signed(v) < kit::as_signed(min)) v = wrap ? kit::add(v, span) : min;
  reg(R_S0) = v;
  return v != value;
}

}  // namespace

// The body of a row handler stepping one CharacterSave byte with wrap-around (its entry label is placed before it). N numbers its call.
#define EDIT_ROW_VALUE(N, OFFSET, MAX)                      \
  wrap_args((OFFSET), (MAX));                               \
  KIT_CALL_NOADDR(N, edit_value_step_wrap);                 \
  psp_store_u8(reg(R_S0) + (OFFSET), reg(R_V0) & 0xFF);     \
  goto row_end

// A stepper: one step of the value, sound 23 when it changed.
constexpr kit::frame_layout EDIT_STEPPER_FRAME{STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
#define EDIT_STEPPER(F, WRAP)                      \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    KIT_FRAME_OPEN(EDIT_STEPPER_FRAME);            \
    if (stepped(WRAP)) EDIT_SOUND(1, SOUND_MOVE, ARG8); \
    reg(R_V0) = reg(R_S0);                         \
    KIT_FRAME_RETURN();                            \
    KIT_END();                                     \
  }

// 0x09a61030 edit_value_step_wrap
EDIT_STEPPER(edit_value_step_wrap, true)

// 0x09a610c8 edit_value_step_clamp
EDIT_STEPPER(edit_value_step_clamp, false)

// 0x09a612f8 edit_model_voice_pose
constexpr kit::frame_layout EDIT_MODEL_VOICE_POSE_FRAME{
    POSE_FRAME, {{R_RA, POSE_RA}, {R_S0, POSE_S0}, {R_S1, POSE_S1}}};
KIT_BODY(edit_model_voice_pose) {
  KIT_BEGIN(edit_model_voice_pose);
  KIT_FRAME_OPEN(EDIT_MODEL_VOICE_POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(character_save() + CHARACTER_RECORD_LOOKS);
  reg(R_A2) = psp_load_u8(character_save() + CHARACTER_RECORD_LOOKS_2);
  KIT_CALL_NOADDR(1, eboot::variant_table_pick_by_direction);
  reg(R_S1) = kit::sext16(reg(R_V0));  // the motion
  reg(R_S0) = psp_load_u32(reg(R_S0) + EDIT_TASK_MODELS + 4 * psp_load_u8(character_save() + CHARACTER_RECORD_LOOKS));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A3) = 0xFFFFFFFFu;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_START));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61380 edit_menu_row_input: a0 the task. The row's handler is reached through the
// seven-word table at 0x09a67f68 and ends at the common end (0x09a615e8 reloads ra, 0x09a615ec
// restores s0..s2 and releases the frame). The calls are numbered by part: 1n the input, 2n the
// model row, 3n..5n the value rows, 6n the voice row.
constexpr kit::frame_layout EDIT_MENU_ROW_INPUT_FRAME{
    ROW_FRAME, {{R_RA, ROW_RA}, {R_S2, ROW_S2}, {R_S1, ROW_S1}, {R_S0, ROW_S0}}};
KIT_ENTRIES(edit_menu_row_input, inner(0x09a61484), inner(0x09a614cc), inner(0x09a614ec), inner(0x09a6150c),
            inner(0x09a6152c), inner(0x09a615e8), inner(0x09a615ec));
KIT_BODY(edit_menu_row_input) {
  KIT_BEGIN(edit_menu_row_input);
  KIT_FRAME_OPEN(EDIT_MENU_ROW_INPUT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = character_save();
  reg(R_S1) = 0;  // the delta
  psp_store_u8(reg(R_SP) + CURSOR, psp_load_u32(reg(R_S2) + EDIT_TASK_ROW) & 0xFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + CURSOR;
  reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
  reg(R_A3) = ROWS;
  KIT_CALL_NOADDR(11, eboot::menu_cursor_input);
  if (reg(R_V0) != 0) {
    // A new row: the head for rows 3 to 5, else the whole body.
    const u32 row = psp_load_u8(reg(R_SP) + CURSOR);
    psp_store_u32(reg(R_S2) + EDIT_TASK_ROW, row);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS);
    reg(R_A2) = row >= 3 && row <= 5 ? FRAMING_HEAD : FRAMING_BODY;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(12, edit_camera_frame);
  } else {
    const u32 latched = psp_load_u32(PAD_LATCHED_PTR);
    reg(R_S1) = (latched & BUTTON_LEFT) != 0 ? 0xFFFFFFFFu : (latched & BUTTON_RIGHT) != 0 ? 1 : 0;
  }
  if (psp_load_u32(reg(R_S2) + EDIT_TASK_ROW) < HANDLED_ROWS)
    KIT_JUMP(psp_load_u32(EDIT_ROW_TABLE + 4 * psp_load_u32(reg(R_S2) + EDIT_TASK_ROW)));
  goto row_end;

  // 0x09a61484 edit_row_model: row 1.
  KIT_LABEL(0x09a61484);
  if (reg(R_S1) != 0) {
    psp_store_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS, psp_load_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS) ^ 1);  // both ways toggle
    EDIT_SOUND(21, SOUND_MOVE, ARG8);
  }
  goto row_end;

  // 0x09a614cc edit_row_value_15: row 2.
  KIT_LABEL(0x09a614cc);
  EDIT_ROW_VALUE(31, CHARACTER_RECORD_PROFILE_VALUE_B, 7);

  // 0x09a614ec edit_row_value_16: row 3.
  KIT_LABEL(0x09a614ec);
  EDIT_ROW_VALUE(41, CHARACTER_RECORD_PROFILE_VALUE_MID, 31);

  // 0x09a6150c edit_row_value_17: row 4.
  KIT_LABEL(0x09a6150c);
  EDIT_ROW_VALUE(51, CHARACTER_RECORD_PROFILE_VALUE_A, 26);

  // 0x09a6152c edit_row_voice: row 6.
  KIT_LABEL(0x09a6152c);
  wrap_args(CHARACTER_RECORD_LOOKS_2, 16);
  KIT_CALL_NOADDR(61, edit_value_step_wrap);
  psp_store_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS_2, reg(R_V0) & 0xFF);
  if (reg(R_S1) != 0) psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE, 0);  // a new voice starts at sample 0
  if (psp_load_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN) != 0)
    psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN, psp_load_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN) - 1);
  if ((pressed() & BUTTON_CROSS) != 0 && psp_load_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN) == 0) {
    psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN, VOICE_COOLDOWN);
    psp_store_u32(reg(R_SP) + ARG8, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = VOICE_SOUND_GROUP;
    reg(R_A2) = psp_load_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE);
    reg(R_A3) = kit::add(kit::mul(psp_load_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS), VOICES_PER_MODEL), psp_load_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS_2));
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(62, eboot::sound_effect_request);
    {
      const u32 next = psp_load_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE) + 1;
      psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE, next >= VOICE_SAMPLES ? 0 : next);
    }
  }

  KIT_LABEL(0x09a615e8);  // edit_menu_row_input_ra: the rows' common end
row_end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a615ec);  // edit_menu_row_input_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
