// PlayerCharacter, the main executable's class of a player's character model: construction with
// its member animators, destruction, the set-up from the slot's player record, the motion
// restart, the part model's visibility by equipment and the settling passes.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MEMBER_ANIMATOR_COUNT = 5;

void construct_animator(u32 a) {
  psp_store_u32(a, MODEL_ANIMATOR_VTABLE);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(a + MODEL_ANIMATOR_ROOTS + 4 * i, 0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(a + MODEL_ANIMATOR_MIX_FLAGS + i, 0);
    psp_store_u16(a + MODEL_ANIMATOR_MIX_PERCENT + 2 * i, 0);
    psp_store_u16(a + MODEL_ANIMATOR_MIX_MOTION + 2 * i, 0);
  }
  psp_store_u16(a + MODEL_ANIMATOR_ROOT_COUNT, 0);
  psp_store_u16(a + MODEL_ANIMATOR_LAYER_COUNT, 0);
}

void memset_args(u32 to, u32 count) {
  reg(R_A0) = to;
  reg(R_A1) = 0;
  reg(R_A2) = count;
}

u32 player_record(u32 c) {
  return game_state() + GAME_STATE_PLAYER_RECORDS +
         PLAYER_RECORD_SIZE * psp_load_u16(c + PLAYER_CHARACTER_PLAYER_INDEX);
}
void record_args(u32 c, u32 selector) {
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(c + PLAYER_CHARACTER_PLAYER_INDEX);
  reg(R_A2) = selector;
}
// Byte +3 of every listed material of group 0 := alpha.
void listed_alpha(u32 c, u32 list, u32 n, u32 alpha) {
  for (u32 i = 0; i < n; ++i)
    psp_store_u8(psp_load_u32(c + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(list + i) + MODEL_MATERIAL_ALPHA,
                 alpha);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 12}}};

// 0x088ce05c player_character_construct: a0 storage of 4,330 bytes; v0 a0, the ModelObject
// constructed with the class's members and fields cleared. 16-byte frame: s0 +0 the object,
// ra +12.
KIT_BODY(player_character_construct) {
  KIT_BEGIN(player_character_construct);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, model_object_construct);
  psp_store_u32(reg(R_S0), PLAYER_CHARACTER_CLASS_VTABLE);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_PART_ANIMATORS;
  reg(R_A1) = model_animator_construct::address;
  reg(R_A2) = model_animator_destruct::address;
  reg(R_A3) = MODEL_ANIMATOR_SIZE;
  reg(R_T0) = MEMBER_ANIMATOR_COUNT;
  KIT_CALL_NOADDR(2, array_construct);
  construct_animator(reg(R_S0) + PLAYER_CHARACTER_WEAPON_ANIMATOR);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_CATEGORY, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_START_MODE, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_HOLD_FRAMES, 0);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_PART_MODELS, 160);
  KIT_CALL_NOADDR(3, memset);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_PART_ANIMATORS, MODEL_ANIMATOR_SIZE * MEMBER_ANIMATOR_COUNT);
  KIT_CALL_NOADDR(4, memset);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_PART_TEXTURES, 80);
  KIT_CALL_NOADDR(5, memset);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL, 32);
  KIT_CALL_NOADDR(6, memset);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_WEAPON_ANIMATOR, MODEL_ANIMATOR_SIZE);
  KIT_CALL_NOADDR(7, memset);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_WEAPON_TEXTURES, 16);
  KIT_CALL_NOADDR(8, memset);
  memset_args(reg(R_S0) + MODEL_OBJECT_LIGHT_COLOURS, 8);
  KIT_CALL_NOADDR(9, memset);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_STATE, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR, 0);
  memset_args(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR_DATA, 48);
  KIT_CALL_NOADDR(10, memset);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_A, 1);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_B, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ce1ac model_animator_construct: a0 storage of 320 bytes; v0 a0 with the virtual table,
// joint pointers, counts and per-layer state cleared.
KIT_BODY(model_animator_construct) {
  KIT_ENTER(model_animator_construct);
  construct_animator(reg(R_A0));
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x088ce208 player_character_destruct: a0 object or 0, a1 release flag (a signed halfword);
// v0 a0. The members, then the base are destroyed; the release hook runs for a flag above 0.
// 16-byte frame: s0 +0 the object, s1 +4 the flag, ra +12.
constexpr kit::frame_layout FRAME_OF_PLAYER_CHARACTER_DESTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(player_character_destruct) {
  KIT_BEGIN(player_character_destruct);
  KIT_FRAME_OPEN(FRAME_OF_PLAYER_CHARACTER_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0), PLAYER_CHARACTER_CLASS_VTABLE);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_ANIMATOR, MODEL_ANIMATOR_VTABLE);
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_PART_ANIMATORS;
    reg(R_A1) = model_animator_destruct::address;
    reg(R_A2) = MODEL_ANIMATOR_SIZE;
    reg(R_A3) = MEMBER_ANIMATOR_COUNT;
    KIT_CALL_NOADDR(1, array_destroy);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, model_object_destruct);
    if (kit::slt(0, kit::sext16(reg(R_S1))) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, model_release_hook);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ce298 player_character_setup: a0 the character, its player slot in u16 +486; fills it from
// the slot's player record (placement, equipment copy, kind, equipment bytes, default motions,
// its managed object, colours, joint chains, parameter record, draw-effect controllers). 16-byte
// frame: s0 +0 the character, ra +12.
KIT_BODY(player_character_setup) {
  KIT_BEGIN(player_character_setup);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_model_state_init);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_WORLD_LIST, 2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, equipment_model_ids_load);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1678, 255);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_SET, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_NUMBER, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_WEIGHT, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 255);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | 0x400);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX, 100);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH, 100);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX, 300);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AREA, psp_load_u16(game_state() + GAME_STATE_AREA_ID));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = START_PLACEMENTS + 16 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
  KIT_CALL_NOADDR(3, character_place_from_record);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF);
  for (u32 i = 0; i < 32; ++i) psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_DRAWN + i, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT, psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_LOOKS));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SAVE_BYTE_17, psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_LOOKS_2));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TINT_COLOUR, psp_load_u32(player_record(reg(R_S0)) + PLAYER_RECORD_PROFILE_COLOUR));
  for (u32 k = 0; k < 6; ++k) {
    const u32 from = player_record(reg(R_S0)) + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * k;
    const u32 to = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT + EQUIP_ENTRY_SIZE * k;
    psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(from + EQUIP_ENTRY_IN_USE));
    psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(from + EQUIP_ENTRY_KIND));
    for (u32 h = EQUIP_ENTRY_ID; h < EQUIP_ENTRY_SIZE; h += 2) psp_store_u16(to + h, psp_load_u16(from + h));
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PART_LOAD_BYTE, psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_PROFILE));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SAVE_BYTE_19, psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_PROFILE + 1));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PART_DEFAULT_VALUE, psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_PROFILE + 2));
  record_args(reg(R_S0), 2);
  KIT_CALL_NOADDR(4, player_record140_dispatch);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PART2_VALUE, reg(R_V0) & 0xFFFF);
  record_args(reg(R_S0), 0);
  KIT_CALL_NOADDR(5, game_data_record_byte97);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL, reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(6, equip_byte_table_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND, reg(R_V0) & 0xFF);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, 99);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY, 10);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(7, actor_layer_motion_code_set);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COOLDOWN, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_MOTION, 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(8, game_sub::spawn_class01_on_entity);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, player_skill_slots_reset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = player_character_is_local(reg(R_S0)) ? game_state() + GAME_STATE_LOCAL_COLOURS
                                                    : player_record(reg(R_S0)) + 21;
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(10, character_colours_copy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, character_slot_bytes_fill);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(12, equip_kind_byte_b);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN, reg(R_V0) & 0xFF);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(13, equip_kind5_byte_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW, reg(R_V0) & 0xFF);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(14, equip_kind_byte_a);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND_BYTE_A, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, character_joint_chains_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(16, character_param_record_select);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(17, actor_byte1554_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
  KIT_CALL_NOADDR(18, object_record_list_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ce5d4 player_character_motion_reset: a0 the character; clears its motion state and
// restarts body layers 0 and 1 from their stored requests without blending, then finishes the
// pose. 16-byte frame: s0 +0 the character, ra +12.
KIT_BODY(player_character_motion_reset) {
  KIT_BEGIN(player_character_motion_reset);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_WORD_468, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_472, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~0x180u);
  for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S0) + 544 + 4 * i, 1.0f);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP, 2.0f);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP, 2.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_S0) + 1616 + 4 * i, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_S0) + 1632 + 4 * i, psp_load_u32(reg(R_S0) + 1616 + 4 * i));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOVE_FRAMES, 0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(reg(R_S0) + 424 + i, 0);
    psp_store_u16(reg(R_S0) + 440 + 2 * i, 0);
    psp_store_u16(reg(R_S0) + 432 + 2 * i, 0);
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BLEND_SELECTOR, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, anim_layer_motion_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_MOTION_LOOKUP));
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_PARAM + 2);
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(4, anim_layer_motion_start);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, character_pose_finish);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_RA{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 28}}};

// 0x088ce6dc player_character_settle: a0 the character; sixteen passes of the swinging-chain
// step and of the colour step toward the scene's three colours. 32-byte frame: the colour
// step's output word at +16, s0 +0 the character, s1 +4 the pass, s2 +8 the colour, ra +28.
KIT_BODY(player_character_settle) {
  KIT_BEGIN(player_character_settle);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 16; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, joint_chain_dynamics_update);
    for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = psp_load_u32(LIGHT_SET_PTR);
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = reg(R_S2);
      KIT_CALL_NOADDR(2, colour_approach_step);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ce754 player_character_method_empty: returns at once.
KIT_BODY(player_character_method_empty) {
  KIT_ENTER(player_character_method_empty);
  KIT_RETURN();
}

// 0x088ce75c player_character_part_visibility: a0 the character; makes every listed material of
// the part model's group 0 opaque, then hides material 0, material 1 or all of them as the
// flags byte of the worn kind-2 piece asks. 32-byte frame: s0 +0 the character, s1 +4 the
// group's index list, s2 +8 the flags, ra +28.
KIT_BODY(player_character_part_visibility) {
  KIT_BEGIN(player_character_part_visibility);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, model_group_index_list);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  record_args(reg(R_S0), 2);
  KIT_CALL_NOADDR(2, player_equip_model_id_get);
  if ((reg(R_V0) & 0xFF) == 1) {
    const u32 table = psp_load_u32(PART_VISIBILITY_TABLE + 24 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT));
    reg(R_S2) = psp_load_u8(kit::add(table, kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PART2_VALUE))));
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, model_record_byte16);
  listed_alpha(reg(R_S0), reg(R_S1), reg(R_V0), 255);
  if ((reg(R_S2) & 2) != 0) {
    listed_alpha(reg(R_S0), reg(R_S1), 1, 0);
  } else if ((reg(R_S2) & 4) != 0) {
    listed_alpha(reg(R_S0), reg(R_S1) + 1, 1, 0);
  } else if ((reg(R_S2) & 8) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_BLOCK);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, model_record_byte16);
    listed_alpha(reg(R_S0), reg(R_S1), reg(R_V0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
