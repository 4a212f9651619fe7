// Drawing a player character: its six slot models posed from the body skeleton and coloured by
// their colour modes, slot 2's tint from the character's own colour, and the draw with the
// character's opacity around its own drawing steps.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/texture_set.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PALETTE_CYCLING = 11;
constexpr u32 SLOT_COUNT = 6;
constexpr f32 SLOT2_TINT = 0.65f;         // 0x3F266666

// The frame of character_slot_models_draw: the identity matrix P at +16, the colour buffer at
// +80, s0 +96 the character, s1 +100 the slot, s2 +104 the body joints, s3 +108 the slot's
// animator, s4 +112 its instance, s5 +116 its joint array, ra +124.
constexpr u32 DRAW_FRAME = 128;
constexpr u32 DRAW_MATRIX = 16;
constexpr u32 DRAW_COLOUR = 80;

u32 slot_animator(u32 c, u32 k) { return k == 0 ? c + PLAYER_CHARACTER_ANIMATOR : c + PLAYER_CHARACTER_PART_ANIMATORS + MODEL_ANIMATOR_SIZE * (k - 1); }
u32 slot_instance(u32 c, u32 k) { return k == 0 ? c + PLAYER_CHARACTER_BODY_MODEL : c + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_SIZE * (k - 1); }
u32 slot_vector(u32 c, u32 k) { return k == 0 ? c + PLAYER_CHARACTER_BODY_TEXTURES : c + PLAYER_CHARACTER_PART_TEXTURES + TEXTURE_SET_SIZE * (k - 1); }

void pose_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = reg(R_SP) + DRAW_MATRIX;
}

void index_list_args(u32 instance) {
  reg(R_A0) = psp_load_u32(instance + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}

void copy_rgb(u32 to, u32 from) {
  for (u32 i = 0; i < 3; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}

void light_args(u32 c) {
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = c;
}

}  // namespace

// 0x088cee68 character_slot_models_draw: a0 the character; poses each slot model by its slot's
// method, colours its second listed material (not slot 1) and draws it group by group.
constexpr kit::frame_layout CHARACTER_SLOT_MODELS_DRAW_FRAME{
    DRAW_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_S4, 112}, {R_S5, 116}, {R_RA, 124}}};
KIT_ENTRIES(character_slot_models_draw, inner(0x088cef2c), inner(0x088cef48), inner(0x088cef68),
            inner(0x088cefb8));
KIT_BODY(character_slot_models_draw) {
  KIT_BEGIN(character_slot_models_draw);
  KIT_FRAME_OPEN(CHARACTER_SLOT_MODELS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_JOINTS);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_SP) + DRAW_MATRIX + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  for (reg(R_S1) = 0; reg(R_S1) < SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_S3) = slot_animator(reg(R_S0), reg(R_S1));
    reg(R_S4) = slot_instance(reg(R_S0), reg(R_S1));
    reg(R_S5) = psp_load_u32(reg(R_S3) + MODEL_ANIMATOR_ROOTS);
    KIT_JUMP(psp_load_u32(POSE_METHODS + 4 * reg(R_S1)));

    KIT_LABEL(0x088cef2c);  // the pose from the source skeleton
    pose_args();
    KIT_CALL_NOADDR(1, joint_tree_pose_from_source);
    goto colour;

    KIT_LABEL(0x088cef48);  // the pose with the identity matrix
    pose_args();
    KIT_CALL_NOADDR(2, joint_tree_pose_from_source_with_matrix);
    goto colour;

    KIT_LABEL(0x088cef68);  // joint 4's own matrices from body joint 20 first, then the pose
    if (psp_load_u32(reg(R_S3) + MODEL_ANIMATOR_JOINT_COUNT) >= 5) {
      reg(R_A0) = reg(R_S5) + 4 * MODEL_JOINT_SIZE;
      reg(R_A1) = reg(R_S2) + 20 * MODEL_JOINT_SIZE + MODEL_JOINT_WORLD;
      reg(R_A2) = reg(R_S2) + 20 * MODEL_JOINT_SIZE + MODEL_JOINT_MODEL;
      guest_regs.f[12] = 1.0f;
      guest_regs.f[13] = 1.0f;
      guest_regs.f[14] = 1.0f;
      KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + 12));
    }
    pose_args();
    KIT_CALL_NOADDR(4, joint_tree_pose_from_source_with_matrix);

  colour:
    KIT_LABEL(0x088cefb8);  // no pose step: the colour and the draw
    if (reg(R_S1) != 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + DRAW_COLOUR;
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(5, character_slot_color_get);
      if (reg(R_V0) == 1) {
        index_list_args(reg(R_S4));
        KIT_CALL_NOADDR(6, model_group_index_list);
        {
          const u32 m = psp_load_u32(reg(R_S4) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_V0) + 1);
          copy_rgb(m, reg(R_SP) + DRAW_COLOUR);
          copy_rgb(m + 4, reg(R_SP) + DRAW_COLOUR);
        }
      }
    }
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = slot_vector(reg(R_S0), reg(R_S1));
    reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS;
    KIT_CALL_NOADDR(7, model_draw_groups);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cf094 character_slot_color_get: a0 the character, a1 a 4-byte colour buffer, a2 slot; v0 1
// when the slot's colour mode gives a colour (written to the buffer, except for modes above 3),
// 0 for mode 0. 16-byte frame: s0 +0 the character, s1 +4 the buffer, s2 +8 the slot, ra +12.
constexpr kit::frame_layout CHARACTER_SLOT_COLOR_GET_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(character_slot_color_get) {
  KIT_BEGIN(character_slot_color_get);
  KIT_FRAME_OPEN(CHARACTER_SLOT_COLOR_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, slot_color_index);
  // The entry's address stays in s2 from here on; the mode is read first.
  reg(R_A3) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PART_EQUIP_BYTES + reg(R_S2));
  reg(R_S2) = reg(R_S0) + PLAYER_CHARACTER_COLOUR_ENTRIES + 4 * reg(R_V0);
  if (reg(R_A3) == 3) {
    if (((psp_load_u8(reg(R_S2)) >> 4) & 0xF) == 1) {
      KIT_CALL_NOADDR(2, tick_color_cycle);
      psp_store_u32(reg(R_S1), reg(R_V0));
    } else {
      copy_rgb(reg(R_S1), reg(R_S2) + 1);
    }
    reg(R_V0) = 1;
  } else if (reg(R_A3) == 2) {
    if ((psp_load_u8(reg(R_S2)) & 0xF) == PALETTE_CYCLING) {
      KIT_CALL_NOADDR(3, tick_color_cycle);
      psp_store_u32(reg(R_S1), reg(R_V0));
    } else {
      psp_store_u32(reg(R_S1), psp_load_u32(PRESET_PALETTE + 4 * (psp_load_u8(reg(R_S2)) & 0xF)));
    }
    reg(R_V0) = 1;
  } else if (reg(R_A3) == 1) {
    for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_S1) + i, 128);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = reg(R_A3) == 0 ? 0 : 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 12}}};

// 0x088ceab8 character_slot2_color_apply: a0 the character; slot 2's first listed material takes
// the own colour times 0.65 and, as its second colour, half of it. 16-byte frame: s0 +0 the
// character, ra +12.
KIT_BODY(character_slot2_color_apply) {
  KIT_BEGIN(character_slot2_color_apply);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  index_list_args(slot_instance(reg(R_S0), 2));
  KIT_CALL_NOADDR(1, model_group_index_list);
  {
    const u32 m = psp_load_u32(slot_instance(reg(R_S0), 2) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_V0));
    for (u32 i = 0; i < 3; ++i) {
      const u32 v = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_COLOUR + i);
      psp_store_u8(m + i, kit::trunc_w(static_cast<f32>(v) * SLOT2_TINT) & 0xFF);
      psp_store_u8(m + 4 + i, v >> 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cec84 character_draw_with_opacity: a0 the character; lights it, sets the blend state for
// its opacity, runs its drawing steps (virtual +76, +120 when flag 0x400 is set, +80) and puts
// the blend state, ambient alpha and lights back. 16-byte frame: s0 +0 the character, ra +12.
KIT_BODY(character_draw_with_opacity) {
  KIT_BEGIN(character_draw_with_opacity);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  light_args(reg(R_S0));
  KIT_CALL_NOADDR(1, light_set_prepare_for_object);
  light_args(reg(R_S0));
  KIT_CALL_NOADDR(2, model_set_float12);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA) == 255) {
    ge_emit(0x21000000);
    ge_emit(0xDBFFC007);
  } else {
    ge_emit(0x21000001);
    ge_emit(0xDF000032);
    ge_emit(0xDBFF0006);
    ge_emit(0x5D000000 + psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + 76));
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x400) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + 120));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + 80));
  ge_emit(0x5D0000FF);
  ge_emit(0x21000000);
  ge_emit(0xDBFFC007);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(6, iterate_entries_176);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, color_entry_pack);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
