// The equipment preview model of the lobby's equipment screens: its reset, the parameters of the
// piece it shows (with the physics pre-roll of hanging parts and the weapon set-up), the tint,
// the override colour and its switch, and the callback run. The draw is apart.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 KINDS = 7;
constexpr u32 WEAPON_KINDS_FROM = 5;
constexpr u32 SUB_TYPE_HANGING = 2;   // the body sub-type whose hanging parts are settled
constexpr u32 HANGING_SLOT = 1;       // its viewport slot with a placement of its own
constexpr u32 HANGING_PLACEMENT = 17;
constexpr u32 WEAPON_PLACEMENTS = 6;  // a weapon's placement is its sub-type + 6
constexpr u32 PREROLL_PASSES = 50;
// The world matrices of the bound skeleton's joints 3 and 1.
constexpr u32 SKELETON_ANCHOR_A = 3 * MODEL_JOINT_SIZE + MODEL_JOINT_WORLD;
constexpr u32 SKELETON_ANCHOR_B = MODEL_JOINT_SIZE + MODEL_JOINT_WORLD;

u32 kind_of(u32 object) { return psp_load_u8(object + EQUIP_PREVIEW_MODEL_KIND); }
u32 animator_of(u32 object) {
  return object + (kind_of(object) < WEAPON_KINDS_FROM ? PLAYER_CHARACTER_ANIMATOR : PLAYER_CHARACTER_WEAPON_ANIMATOR);
}
u32 model_of(u32 object) {
  return object + (kind_of(object) < WEAPON_KINDS_FROM ? PLAYER_CHARACTER_BODY_MODEL : PLAYER_CHARACTER_WEAPON_MODEL);
}

}  // namespace

// 0x09ab52b0 preview_model_reset: a0 the object; the rest state, and the default callback when
// it names one. 32-byte frame: the callback copy at +0, s0 (the object) at +16, ra at +20.
constexpr kit::frame_layout PREVIEW_MODEL_RESET_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(preview_model_reset) {
  KIT_BEGIN(preview_model_reset);
  KIT_FRAME_OPEN(PREVIEW_MODEL_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::model_record_init);
  reg(R_A0) = kit::add(reg(R_S0), MODEL_OBJECT_ANGLES);
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(2, eboot::memset);
  reg(R_A0) = kit::add(reg(R_S0), MODEL_OBJECT_POSITION);
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(3, eboot::memset);
  reg(R_A0) = kit::add(reg(R_S0), MODEL_OBJECT_PREV_POSITION);
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(4, eboot::memset);
  {
    const u32 o = reg(R_S0);
    for (u32 i = 3; i-- > 0;) psp_store_float(o + MODEL_OBJECT_SCALE + 4 * i, 1.0f);
    for (u32 i = 4; i-- > 0;) psp_store_u16(o + MODEL_OBJECT_MOTION_IDS + 2 * i, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(o + MODEL_OBJECT_SENT_COLOURS + 4 * i, 0xFFFFFFFF);
    psp_store_u8(o + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, 0);
    psp_store_u8(o + MODEL_OBJECT_BYTE560, 255);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(o + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * i, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, psp_load_u32(DEFAULT_CALLBACK + 4 * i));
  }
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_S0) + MODEL_OBJECT_CALLBACK + 4 * i, psp_load_u32(reg(R_SP) + 4 * i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab53c8 model_params_set: a0 the object, a1 kind, a2 sub-type, a3 model id, t0 character
// byte, t1 viewport slot, t2 physics option, t3 secondary id. Kinds 0..6 go on through the table
// to their case with the argument registers unchanged. 96-byte frame: the identity matrix of the
// pre-roll at +0, s0 (the object) .. s4 at +64 .. +80, ra at +84; the pre-roll keeps the
// skeleton record in s1 and the pass in s2.
constexpr kit::frame_layout MODEL_PARAMS_SET_FRAME{
    96, {{R_RA, 84}, {R_S4, 80}, {R_S3, 76}, {R_S2, 72}, {R_S1, 68}, {R_S0, 64}}};
KIT_ENTRIES(model_params_set, inner(0x09ab542c), inner(0x09ab549c), inner(0x09ab54fc), inner(0x09ab5538),
            inner(0x09ab553c));
KIT_BODY(model_params_set) {
  KIT_BEGIN(model_params_set);
  KIT_FRAME_OPEN(MODEL_PARAMS_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_KIND, reg(R_A1));
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_SUB_TYPE, reg(R_A2));
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_VIEWPORT_SLOT, reg(R_T1));
  psp_store_u16(reg(R_S0) + EQUIP_PREVIEW_MODEL_MODEL_ID, reg(R_A3));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT, reg(R_T0));
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_PHYSICS_OPTION, reg(R_T2));
  psp_store_u16(reg(R_S0) + EQUIP_PREVIEW_MODEL_SECONDARY_ID, reg(R_T3));
  reg(R_V0) = reg(R_A1) & 0xFF;
  if (reg(R_V0) < KINDS) KIT_JUMP(psp_load_u32(PARAMS_CASES + 4 * reg(R_V0)));
  goto exit;

  KIT_LABEL(0x09ab542c);  // preview_params_body_case
  if (psp_load_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_SUB_TYPE) != SUB_TYPE_HANGING) {
    psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_PLACEMENT, reg(R_A2));
    goto exit;
  }
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_PLACEMENT,
               psp_load_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_VIEWPORT_SLOT) == HANGING_SLOT ? HANGING_PLACEMENT
                                                                                          : SUB_TYPE_HANGING);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, preview_physics_setup);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  reg(R_S1) = psp_load_u32(animator_of(reg(R_S0)) + MODEL_ANIMATOR_ROOTS);
  reg(R_S2) = 0;
preroll:
  KIT_LABEL(0x09ab549c);  // preview_physics_preroll_loop: one skeleton update and chain step a pass
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_SP);
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = animator_of(reg(R_S0));
  reg(R_A2) = kit::add(reg(R_S1), SKELETON_ANCHOR_A);
  reg(R_A3) = kit::add(reg(R_S1), SKELETON_ANCHOR_B);
  KIT_CALL_NOADDR(3, eboot::object_physics_chain_step);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < PREROLL_PASSES) goto preroll;
  goto exit;

  KIT_LABEL(0x09ab54fc);  // preview_params_weapon_case
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND, psp_load_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_SUB_TYPE));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND, reg(R_A1));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID, reg(R_A3));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_WEAPON_OPTIONS, reg(R_T3));
  psp_store_u8(reg(R_S0) + EQUIP_PREVIEW_MODEL_PLACEMENT, kit::add(reg(R_A2), WEAPON_PLACEMENTS));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + EQUIP_PREVIEW_MODEL_MODEL_ID);
  KIT_CALL_NOADDR(4, eboot::object_effect_record_select);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, preview_weapon_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
  KIT_CALL_NOADDR(6, eboot::object_record_list_update);

exit:
  KIT_LABEL(0x09ab5538);  // preview_params_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab553c);  // preview_params_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ab5558 model_tint_set: a0 the object, a1 the tint colour word; the first material of part
// 0 gets the colour at 0.65 as its first colour and at half as its second (alphas untouched).
// 16-byte frame: ra at +12, s0 (the object) at +8.
constexpr kit::frame_layout MODEL_TINT_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(model_tint_set) {
  KIT_BEGIN(model_tint_set);
  KIT_FRAME_OPEN(MODEL_TINT_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TINT_COLOUR, reg(R_A1));
  reg(R_A0) = psp_load_u32(model_of(reg(R_S0)));
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::model_material_index_ptr);
  {
    const u32 o = reg(R_S0);
    const u32 entry = psp_load_u32(model_of(o) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_V0));
    for (u32 c = 0; c < 3; ++c) {
      const u32 value = psp_load_u8(o + PLAYER_CHARACTER_TINT_COLOUR + c);
      psp_store_u8(entry + c, kit::trunc_w(static_cast<f32>(value) * 0.65f));
    }
    for (u32 c = 0; c < 3; ++c) psp_store_u8(entry + 4 + c, psp_load_u8(o + PLAYER_CHARACTER_TINT_COLOUR + c) >> 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab5740 preview_model_colour_set: a0 the object, a1 the override colour word.
KIT_BODY(preview_model_colour_set) {
  KIT_ENTER(preview_model_colour_set);
  psp_store_u32(reg(R_A0) + EQUIP_PREVIEW_MODEL_OVERRIDE_COLOUR, reg(R_A1));
  KIT_RETURN();
}

// 0x09ab5748 preview_model_override_set: a0 the object, a1 the switch byte.
KIT_BODY(preview_model_override_set) {
  KIT_ENTER(preview_model_override_set);
  psp_store_u8(reg(R_A0) + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, reg(R_A1));
  KIT_RETURN();
}

// 0x09ab5750 preview_model_callback_run: a0 the object; its callback record when it names one.
// 16-byte frame: ra at +12, s0 (the object) at +8.
constexpr kit::frame_layout PREVIEW_MODEL_CALLBACK_RUN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(preview_model_callback_run) {
  KIT_BEGIN(preview_model_callback_run);
  KIT_FRAME_OPEN(PREVIEW_MODEL_CALLBACK_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_S0), MODEL_OBJECT_CALLBACK);
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_T9) = kit::add(reg(R_S0), MODEL_OBJECT_CALLBACK);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
