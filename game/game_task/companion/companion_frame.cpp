// The companion's per-frame update (its sub-updates in their fixed order), its face state, the
// reset of its movement and animation state, the settling of its eased colours and the two
// material helpers of its model. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/companion_ignore_entry.h"
#include "game_records/eboot/companion_roll_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }

constexpr u32 TRACKED_COUNT = 20;
constexpr u32 HOLD_AT_LEAST = 30;
constexpr f32 COMPANION_SIZE_SCALE = 1.2f, SNAP_REACH = 300.0f;

bool face_held_motion(u32 m) {
  return m == 1122 || m == 1119 || m == 1116 || m == 1104 || m == 1067 || m == 1066 || m == 1065 || m == 1062 ||
         m == 1061 || m == 1060 || m == 1032;
}

}  // namespace

#define COMPANION_VT_STEP(N, SLOT) \
  reg(R_A0) = reg(R_S0);           \
  KIT_CALL_TO_NOADDR(N, word(word(reg(R_S0)) + (SLOT)))

// 0x09a74de8 companion_update: a0 = companion. Unless suspended: the previous position, then the
// sub-updates in their order (timers, tracking, leader reactions, masks, face, slots 23 to 25, the
// action choice and the action's update, motion and animation, collision and ground, the centre
// point, the trail and the last effects). The companion in s0.
constexpr kit::frame_layout COMPANION_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(companion_update) {
  KIT_BEGIN(companion_update);
  if (byte(reg(R_A0) + COMPANION_CHARACTER_UPDATE_SUSPENDED) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(COMPANION_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS + i, word(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i));
  }
  KIT_CALL_NOADDR_WITH(1, partner_timers_tick, reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, companion_target_draw_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, ignore_rolls_refresh, reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, player_ground_status_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(5, linked_item_effect_share, reg(R_S0));
  KIT_CALL_NOADDR_WITH(6, linked_code_event_take, reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, partner_status_flags_rebuild, reg(R_S0));
  KIT_CALL_NOADDR_WITH(8, partner_status_mask_rebuild, reg(R_S0));
  KIT_CALL_NOADDR_WITH(9, companion_update_face_state, reg(R_S0));
  COMPANION_VT_STEP(10, PLAYER_CHARACTER_VT_STEP_A);
  COMPANION_VT_STEP(11, PLAYER_CHARACTER_VT_STEP_B);
  COMPANION_VT_STEP(12, PLAYER_CHARACTER_VT_STEP_C);
  KIT_CALL_NOADDR_WITH(13, partner_linked_latch_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(14, partner_update_joint_midpoints, reg(R_S0));
  KIT_CALL_NOADDR_WITH(15, partner_poison_exposure_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(16, partner_update_damage_and_status, reg(R_S0));
  KIT_CALL_NOADDR_WITH(17, companion_choose_action, reg(R_S0));
  KIT_CALL_NOADDR_WITH(18, companion_action_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(19, eboot::actor_motion_integrate, reg(R_S0));
  KIT_CALL_NOADDR_WITH(20, eboot::model_object_animate, reg(R_S0));
  KIT_CALL_NOADDR_WITH(21, partner_collision_push_step, reg(R_S0));
  KIT_CALL_NOADDR_WITH(22, partner_ground_contact_step, reg(R_S0));
  KIT_CALL_NOADDR_WITH(23, eboot::actor_map_position_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(24, flagged_effect_tick, reg(R_S0));
  KIT_CALL_NOADDR_WITH(25, partner_immunity_flag_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(26, partner_linked_trail_update, reg(R_S0));
  KIT_CALL_NOADDR_WITH(27, periodic_chance_state_roll, reg(R_S0));
  KIT_CALL_NOADDR_WITH(28, stack_bonus_motion_check, reg(R_S0));
  KIT_CALL_NOADDR_WITH(29, targeted_flag_update, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a74f30 companion_update_face_state: a0 = companion. Face 3 in action set 3 and in the
// listed motions (counter 2), face 2 in motion 1073 (counter 0); otherwise the idle cycle of 40
// frames: face 1 and 2 for two frames each.
KIT_BODY(companion_update_face_state) {
  KIT_ENTER(companion_update_face_state);
  {
    const u32 c = reg(R_A0);
    const u32 motion = half(c + PLAYER_CHARACTER_MOTION_ID);
    if (byte(c + PLAYER_CHARACTER_ACTION_GROUP) == 3 || (motion != 1073 && face_held_motion(motion))) {
      psp_store_u8(c + COMPANION_CHARACTER_FACE_STATE, 3);
      psp_store_u16(c + COMPANION_CHARACTER_FACE_COUNTER, 2);
    } else if (motion == 1073) {
      psp_store_u8(c + COMPANION_CHARACTER_FACE_STATE, 2);
      psp_store_u16(c + COMPANION_CHARACTER_FACE_COUNTER, 0);
    } else {
      psp_store_u16(c + COMPANION_CHARACTER_FACE_COUNTER, kit::add(half(c + COMPANION_CHARACTER_FACE_COUNTER), 1) & 0xFFFF);
      const u32 r = (half(c + COMPANION_CHARACTER_FACE_COUNTER) / 2) % 20;
      psp_store_u8(c + COMPANION_CHARACTER_FACE_STATE, r == 2 ? 2 : r == 1 ? 1 : 0);
    }
  }
  KIT_RETURN();
}

// 0x09a74a98 companion_reset_motion_state: a0 = companion. Clears the movement and animation state,
// sets size 1.2 and gravity, the ground when near, the leader's yaw, empties both object tables,
// runs slot 25, holds the cooldowns and the status block for at least 30 frames and records the
// anchor. The companion in s0; the frame holds the ground height at +28. 0x09a74be0 is the head of
// the first table's loop (a0 = the entry, a1 = the index, v1 = 1), 0x09a74c34 that of the second
// (v1 = the entry, a0 = the index).
constexpr kit::frame_layout COMPANION_RESET_MOTION_STATE_FRAME{32, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(companion_reset_motion_state, inner(0x09a74be0), inner(0x09a74c34));
KIT_BODY(companion_reset_motion_state) {
  KIT_BEGIN(companion_reset_motion_state);
  KIT_FRAME_OPEN(COMPANION_RESET_MOTION_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + PLAYER_CHARACTER_WORD_468, 0);
    psp_store_u16(c + PLAYER_CHARACTER_HALF_472, 0);
    psp_store_u32(c + PLAYER_CHARACTER_MAIN_FLAGS, word(c + PLAYER_CHARACTER_MAIN_FLAGS) & ~0x180u);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(c + PLAYER_CHARACTER_SIZE_X + i, COMPANION_SIZE_SCALE);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + PLAYER_CHARACTER_MOVE_TARGET + i, 0);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(c + PLAYER_CHARACTER_VELOCITY + i, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION + 8, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + PLAYER_CHARACTER_MOVE_STEP + i, word(c + PLAYER_CHARACTER_MOVE_TARGET + i));
    for (u32 l = 0; l < 4; ++l) {
      psp_store_u8(c + PLAYER_CHARACTER_BLEND_ENABLED + l, 0);
      psp_store_u16(c + PLAYER_CHARACTER_BLEND_MOTION + 2 * l, 0);
      psp_store_u16(c + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * l, 0);
    }
    psp_store_u8(c + PLAYER_CHARACTER_BLEND_SELECTOR, 0);
  }
  KIT_CALL_NOADDR_WITH(1, eboot::character_pose_finish, reg(R_S0));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOVE_FRAMES, 0);
  KIT_CALL_NOADDR(2, eboot::area_manager_flag_byte);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = word(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
    reg(R_T0) = reg(R_SP) + 28;
    reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(3, game_sub::actor_ground_contact_update);
    if (reg(R_V0) == 1) {
      const f32 h = psp_load_float(reg(R_SP) + 28);
      if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) - h < SNAP_REACH) {
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, h);
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, h);
      }
    }
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, word(word(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_YAW));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_V1) = 1;
  for (;;) {
    KIT_LABEL(0x09a74be0);
    psp_store_u32(reg(R_A0) + COMPANION_CHARACTER_TRACKED_OBJECTS, 0);
    psp_store_u8(reg(R_A0) + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_LATCH, 0);
    psp_store_u8(reg(R_A0) + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_ROLL, reg(R_V1));
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A0) = kit::add(reg(R_A0), COMPANION_ROLL_ENTRY_SIZE);
    if (!kit::slt(reg(R_A1), TRACKED_COUNT)) break;
  }
  reg(R_V1) = reg(R_S0);
  reg(R_A0) = 0;
  for (;;) {
    KIT_LABEL(0x09a74c34);
    psp_store_u32(reg(R_V1) + COMPANION_CHARACTER_TRACKED_OBJECTS_B, 0);
    psp_store_u8(reg(R_V1) + COMPANION_CHARACTER_TRACKED_OBJECTS_B + COMPANION_IGNORE_ENTRY_IGNORED, 0);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), COMPANION_IGNORE_ENTRY_SIZE);
    if (!kit::slt(reg(R_A0), TRACKED_COUNT)) break;
  }
  COMPANION_VT_STEP(4, PLAYER_CHARACTER_VT_STEP_C);
  {
    const u32 c = reg(R_S0);
    for (u32 i = 0; i < 12; i += 2) {
      if (kit::as_signed(kit::sext16(half(c + COMPANION_CHARACTER_COOLDOWN_9 + i))) < static_cast<s32>(HOLD_AT_LEAST)) {
        psp_store_u16(c + COMPANION_CHARACTER_COOLDOWN_9 + i, HOLD_AT_LEAST);
      }
    }
    if (half(c + PLAYER_CHARACTER_HALF_862) < HOLD_AT_LEAST) psp_store_u16(c + PLAYER_CHARACTER_HALF_862, HOLD_AT_LEAST);
    psp_store_u32(c + COMPANION_CHARACTER_TARGET_INFO, 0);
    psp_store_u32(c + COMPANION_CHARACTER_FOUND_POINT, 0);
    psp_store_u8(c + COMPANION_CHARACTER_LEADER_SEEN_FLAG, 0);
    psp_store_u16(c + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);
    psp_store_u8(c + COMPANION_CHARACTER_ANCHOR_SET, 0);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + COMPANION_CHARACTER_ANCHOR_POSITION + i, word(c + PLAYER_CHARACTER_POSITION_QUAD + i));
    psp_store_u32(c + COMPANION_CHARACTER_ANCHOR_DISTANCE, 0);
  }
  KIT_CALL_NOADDR_WITH(5, eboot::actor_map_position_update, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a74d78 companion_settle_colours: a0 = companion. Sixteen passes of the colour easing step
// over colour slots 0, 1 and 2, so the eased colours end at their targets. The slot in s0, the pass
// in s1, the companion in s2; the frame holds the scratch word at +28; 0x09a74d98 is the head of
// the slot loop.
constexpr kit::frame_layout COMPANION_SETTLE_COLOURS_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(companion_settle_colours, inner(0x09a74d98));
KIT_BODY(companion_settle_colours) {
  KIT_BEGIN(companion_settle_colours);
  KIT_FRAME_OPEN(COMPANION_SETTLE_COLOURS_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  do {
    reg(R_S0) = 0;
    do {
      KIT_LABEL(0x09a74d98);
      reg(R_A0) = reg(R_SP) + 28;
      reg(R_A1) = word(LIGHT_SET_PTR);
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::light_colour_smooth);
      reg(R_S0) = kit::add(reg(R_S0), 1);
    } while (kit::slt(reg(R_S0), 3));
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), 16));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a757e8 companion_colour_slot: a0 = companion. The colour slot of its ability bits 10 to 17
// (1 to 8, the lowest set bit), 0 without one.
KIT_BODY(companion_colour_slot) {
  KIT_ENTER(companion_colour_slot);
  {
    const u32 w = word(reg(R_A0) + COMPANION_CHARACTER_ABILITY_FLAGS);
    reg(R_V0) = 0;
    for (u32 slot = 1; slot <= 8; ++slot) {
      if ((w & (0x200u << slot)) != 0) {
        reg(R_V0) = slot;
        break;
      }
    }
  }
  KIT_RETURN();
}

// 0x09a758c8 companion_set_part_alpha: a0 = companion, a1 = part group (s16), a2 = position in its
// list (s16), a3 = alpha. The alpha byte of the material at that position. The companion in s0, the
// position in s1, the alpha in s2.
constexpr kit::frame_layout COMPANION_SET_PART_ALPHA_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(companion_set_part_alpha) {
  KIT_BEGIN(companion_set_part_alpha);
  KIT_FRAME_OPEN(COMPANION_SET_PART_ALPHA_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A2) & 0xFFFF);
  reg(R_S2) = reg(R_A3);
  reg(R_A0) = word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL);
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::model_part_slot_ptr);
  {
    const u32 material = word(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES) + MODEL_MATERIAL_SIZE * byte(kit::add(reg(R_V0), reg(R_S1)));
    psp_store_u8(material + MODEL_MATERIAL_ALPHA, reg(R_S2) & 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef COMPANION_VT_STEP

}  // namespace game::game_task
