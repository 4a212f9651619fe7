// The em58 monster's model hooks: the form scale values eased toward the current form and added
// to three joints, the display of a model part (entries hidden by state, the texture scroll of
// parts 1 and 4), and the note of a motion change before the motion's frame cues.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr f32 EASE_DIVISOR = 85.0f;
constexpr u32 JOINT_RECORD_SIZE = 592;
constexpr u32 SCALED_JOINTS[3] = {6, 4, 35};
constexpr u32 GE_TEXTURE_U_OFFSET = 0x4A000000;
constexpr u32 SCROLLED_PART_A = 1;
constexpr u32 SCROLLED_PART_B = 4;
constexpr u32 RULED_PART = 10;
constexpr u32 RULED_ENTRIES = 7;
constexpr u32 SHOWN_WITH_FLAG_PART = 13;
constexpr u32 HIDDEN_WITH_FLAG_PART = 5;
constexpr u32 PART_FLAG = 0x20;
constexpr u32 ENTRY_SIZE = 16;

// A part-10 rule: hides the entry (t2) once the level byte has reached `level`.
void hide_from_level(u32 m, u32 level) {
  if (psp_load_u8(m + GAME_ACTOR_BYTE_1458) >= level) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
}

}  // namespace

// 0x09d20c78 em58_form_scale_ease: a0 = monster; each form scale value moves 1/85 of the way to
// the current form's row, unless the hold byte is set.
KIT_BODY(em58_form_scale_ease) {
  KIT_ENTER(em58_form_scale_ease);
  if (psp_load_u8(reg(R_A0) + EM58_MONSTER_FORM_HOLD) == 0) {
    const u32 row = kit::add(EM58_FORM_SCALES, kit::mul(kit::sext8(psp_load_u8(reg(R_A0) + EM58_MONSTER_FORM_INDEX)), 12));
    for (u32 i = 0; i < 3; ++i) {
      const u32 v = reg(R_A0) + EM58_MONSTER_FORM_SCALE + 4 * i;
      psp_store_float(v, (psp_load_float(row + 4 * i) - psp_load_float(v)) / EASE_DIVISOR + psp_load_float(v));
    }
  }
  KIT_RETURN();
}

// 0x09d20f00 em58_joint_offsets_apply: a0 = monster; adds each form scale value times its three
// factors to joints 6, 4 and 35. 16-byte frame: s0 = monster at +8, ra at +12.
constexpr kit::frame_layout EM58_JOINT_OFFSETS_APPLY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_joint_offsets_apply) {
  KIT_BEGIN(em58_joint_offsets_apply);
  KIT_FRAME_OPEN(EM58_JOINT_OFFSETS_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
#define EM58_JOINT_OFFSET(N, I)                                                                 \
  {                                                                                             \
    const f32 k = psp_load_float(reg(R_S0) + EM58_MONSTER_FORM_SCALE + 4 * (I));                \
    for (u32 j = 0; j < 3; ++j) guest_regs.f[12 + j] = k * psp_load_float(EM58_JOINT_FACTORS + 12 * (I) + 4 * j); \
    reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), JOINT_RECORD_SIZE * SCALED_JOINTS[I]); \
  }                                                                                             \
  KIT_CALL_NOADDR(N, eboot::joint_scale_add);
  EM58_JOINT_OFFSET(1, 0)
  EM58_JOINT_OFFSET(2, 1)
  EM58_JOINT_OFFSET(3, 2)
#undef EM58_JOINT_OFFSET
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20d28 em58_part_draw_hook: a0 = monster, a1 = part (signed low halfword). Each entry of
// the part takes the fade level; part 10's first seven follow their rules, part 13 shows only
// with motion flag 0x20 and part 5 only without; parts 1 and 4 scroll their texture by the frame
// counter. 32-byte frame: s0 = monster at +0, s1 = part at +4, s2 = the entry index list at +8,
// ra at +12, the entry count at +28. Across the entry loop (0x09d20df8): t0 = the index, t1 = the
// count, t2 = the entry; 0x09d20ed8 and 0x09d20edc step the loop, 0x09d20eec returns.
constexpr kit::frame_layout EM58_PART_DRAW_HOOK_FRAME{
    32, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
KIT_ENTRIES(em58_part_draw_hook, inner(0x09d20df8), inner(0x09d20e7c), inner(0x09d20e94),
            inner(0x09d20eac), inner(0x09d20ec4), inner(0x09d20ed8), inner(0x09d20edc),
            inner(0x09d20eec));
KIT_BODY(em58_part_draw_hook) {
  KIT_BEGIN(em58_part_draw_hook);
  KIT_FRAME_OPEN(EM58_PART_DRAW_HOOK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  psp_store_u32(kit::add(reg(R_SP), 28), reg(R_V0) & 0xFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S1) == SCROLLED_PART_A || reg(R_S1) == SCROLLED_PART_B) {
    const f32 u = static_cast<f32>(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 127) / 128.0f;
    const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(cursor, GE_TEXTURE_U_OFFSET | kit::sra(std::bit_cast<u32>(u), 8));
    psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
  }
  reg(R_T1) = psp_load_u32(kit::add(reg(R_SP), 28));
  if (reg(R_T1) == 0) goto done;
  reg(R_T0) = 0;
  KIT_LABEL(0x09d20df8);  // the entry loop
loop_head:
  reg(R_T2) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES),
                       ENTRY_SIZE * psp_load_u8(kit::add(reg(R_S2), reg(R_T0))));
  psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S1) == RULED_PART) {
    if (reg(R_T0) < RULED_ENTRIES) KIT_JUMP(psp_load_u32(EM58_PART10_CASES + 4 * reg(R_T0)));
  } else if (reg(R_S1) == SHOWN_WITH_FLAG_PART) {
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PART_FLAG) == 0) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  } else if (reg(R_S1) == HIDDEN_WITH_FLAG_PART) {
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PART_FLAG) != 0) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  }
  goto next;
  KIT_LABEL(0x09d20e7c);
  hide_from_level(reg(R_S0), 2);
  goto next;
  KIT_LABEL(0x09d20e94);
  hide_from_level(reg(R_S0), 6);
  goto next;
  KIT_LABEL(0x09d20eac);
  hide_from_level(reg(R_S0), 4);
  goto next;
  KIT_LABEL(0x09d20ec4);
  hide_from_level(reg(R_S0), 8);
  KIT_LABEL(0x09d20ed8);
next:
  reg(R_T0) = kit::add(reg(R_T0), 1);
  KIT_LABEL(0x09d20edc);
  if (kit::as_signed(reg(R_T0)) < kit::as_signed(reg(R_T1))) goto loop_head;
  KIT_LABEL(0x09d20eec);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20fc0 em58_motion_change_cues: a0 = monster; notes a change of the layer-0 motion, then
// runs on into the motion's frame cues (0x09d20fdc).
KIT_ENTRIES(em58_motion_change_cues, inner(0x09d20fdc));
KIT_BODY(em58_motion_change_cues) {
  KIT_BEGIN(em58_motion_change_cues);
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_A0) + EM58_MONSTER_LAST_MOTION))) {
    psp_store_u8(reg(R_A0) + EM58_MONSTER_CUE_LATCH, 0);
    psp_store_u16(reg(R_A0) + EM58_MONSTER_LAST_MOTION, psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID));
  }
  KIT_LABEL(0x09d20fdc);
  KIT_TAIL(em58_motion_cue_dispatch);
  KIT_END();
}

}  // namespace game::em58
