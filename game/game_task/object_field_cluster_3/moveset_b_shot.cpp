// Move set B's shot action: one of three shot motion sets, the shot at layer 1's frame 8, the
// cost from the loaded count and the pouch once per action, and as a burst the cuts and
// restarts that fire the variant record's further shots. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/game_task/object_field_cluster_3/moveset_b_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 SHOT_EFFECT = 14;
constexpr u32 SHOT_SINGLE = 0;
constexpr u32 SHOT_LAST = 1;      // the last shot of a burst
constexpr u32 SHOT_EARLIER = 2;   // an earlier shot of a burst
constexpr u32 SHOT_CAMERA = 1;
constexpr u32 SKILL_FREE_SHOT = 217;
constexpr u32 POUCH_QUESTION = 1;  // byte46_kind_switch: 0 lets the shot take a pouch item
constexpr u32 SHOT_SMOKE = 2;      // managed_object_kind_spawn_for_actor kind
constexpr u32 LONG_PATTERN = 2;    // cuts at 34 and restarts from 0; the others at 26 and from 6

inline u32 variant_record(u32 v) { return EQUIP_VARIANTS + EQUIP_VARIANT_SIZE * v; }

}  // namespace

// The shot motion set of variant V: the tilt blend, then its motion from frame FROM (calls N0, N1).
#define MB_SHOT_MOTION_1401(N, FROM)                                        \
  KIT_CALL_NOADDR_WITH(N##0, cx_object_step_b, kit::reg(R_S0), 1402, 1403); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_layer_motion_code_set, MA_PC, 1401, 0, FROM);
#define MB_SHOT_MOTION_1405(N, FROM)                                        \
  KIT_CALL_NOADDR_WITH(N##0, cx_object_step_b, kit::reg(R_S0), 1406, 1407); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_layer_motion_code_set, MA_PC, 1405, 0, FROM);
#define MB_SHOT_MOTION_1408(N)                                           \
  KIT_CALL_NOADDR_WITH(N##0, moveset_b_tilt_blend_1408, kit::reg(R_S0)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_layer_motion_code_set, MA_PC, 1408, 0, 0);

// 0x09ba33a0 moveset_b_shot_action: a0 the character, a1 the variant (motion set 1401, 1405 or
// 1408), a2 the burst flag. The variant record of a burst comes from moveset_b_equip_variant_find
// each time it is needed. s0 the character, s1 the variant, s2 the burst flag (its frame layout is
// assumed, not known from the guest).
constexpr kit::frame_layout MOVESET_B_SHOT_ACTION_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(moveset_b_shot_action);
KIT_BODY(moveset_b_shot_action) {
  KIT_BEGIN(moveset_b_shot_action);
  KIT_FRAME_OPEN(MOVESET_B_SHOT_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  mb_guard_step(kit::reg(R_S0));
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    if (kit::reg(R_S2) == 0) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    } else {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, moveset_b_equip_variant_find);
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, psp_load_u8(variant_record(kit::reg(R_V0)) + EQUIP_VARIANT_SHOTS));
    }
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    if (kit::reg(R_S1) == 2) {
      MB_SHOT_MOTION_1408(3)
    } else if (kit::reg(R_S1) == 1) {
      MB_SHOT_MOTION_1405(4, 0)
    } else {
      MB_SHOT_MOTION_1401(5, 0)
    }
    goto done;
  }

  guest_regs.f[12] = (8.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 1);
  if (kit::reg(R_V0) == 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 1) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    if (pc_is_local(kit::reg(R_S0))) {
      kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
      kit::reg(R_A1) = SHOT_CAMERA;
      kit::reg(R_A2) = kit::reg(R_S0);
      KIT_CALL_NOADDR(7, eboot::record_2784_set_from_actor);
    }
    if (kit::reg(R_S2) == 0) {
      kit::reg(R_T0) = SHOT_SINGLE;
      guest_regs.f[12] = 1.0f;
    } else {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(8, moveset_b_equip_variant_find);
      guest_regs.f[12] = psp_load_float(variant_record(kit::reg(R_V0)) + EQUIP_VARIANT_POWER);
      kit::reg(R_T0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) < 2 ? SHOT_LAST : SHOT_EARLIER;
    }
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY);
    kit::reg(R_A3) = SHOT_EFFECT;
    KIT_CALL_NOADDR(9, shot_spawn_for_character);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF);
    if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      // The cost, once per action: one loaded (none for a single shot with skill 217), one
      // pouch item unless the mode forbids it; an empty stock empties the load.
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = SKILL_FREE_SHOT;
      KIT_CALL_NOADDR(10, eboot::player_skill_list_contains);
      if (kit::reg(R_V0) == 0 || kit::reg(R_S2) == 1) {
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL,
                     kit::sub(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL), 1) & 0xFF);
      }
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = POUCH_QUESTION;
      KIT_CALL_NOADDR(11, eboot::byte46_kind_switch);
      if (kit::reg(R_V0) == 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_POUCH +
                                      4 * psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT));
        kit::reg(R_A2) = 0xFFFFFFFF;  // one item taken
        kit::reg(R_A3) = 0;
        KIT_CALL_NOADDR(12, eboot::item_give_local);
      }
      if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK) == 0) {
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL, 0);
      }
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK_COPY,
                    psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK));
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CAP_COPY,
                   psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY));
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL_MIRROR,
                   psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL));
    }
  }

  guest_regs.f[12] = (28.0f); KIT_CALL_NOADDR_WITH(13, eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(14, game_sub::managed_object_kind_spawn_for_actor, kit::reg(R_S0), SHOT_SMOKE);
  }
  if (pc_motion_finished(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(15, cx_object_step_b, kit::reg(R_S0), 1005, 1006);
    KIT_CALL_NOADDR_WITH(16, cx_object_update_b, kit::reg(R_S0), 0, 0, 0);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) < 2) goto done;

  // A burst's cut: at the pattern's frame the motion restarts a little way in for the next shot.
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(17, moveset_b_equip_variant_find);
  kit::reg(R_S1) = psp_load_u8(variant_record(kit::reg(R_V0)) + EQUIP_VARIANT_PATTERN);  // s1: the pattern now
  guest_regs.f[12] = (kit::reg(R_S1) == LONG_PATTERN ? 34.0f : 26.0f); KIT_CALL_NOADDR_WITH(18, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) != 1) goto done;
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, kit::sub(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471), 1) & 0xFF);
  if (kit::reg(R_S1) != LONG_PATTERN) {
    KIT_CALL_NOADDR_WITH(19, game_sub::managed_object_kind_spawn_for_actor, kit::reg(R_S0), SHOT_SMOKE);  // the cut at 26 comes before the frame-28 event
  }
  {
    const u32 bits = psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_802);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_802, ((bits << 1) | (bits >> 15)) & 0xFFFF);
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) >= 2) {
    MB_SHOT_MOTION_1405(20, kit::reg(R_S1) == LONG_PATTERN ? 0 : 6)
  } else if (kit::reg(R_S1) == 2) {
    MB_SHOT_MOTION_1401(21, 0)
  } else if (kit::reg(R_S1) == 1) {
    MB_SHOT_MOTION_1401(22, 6)
  } else if (kit::reg(R_S1) == 0) {
    MB_SHOT_MOTION_1405(23, 6)
  } else {
    MB_SHOT_MOTION_1408(24)
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
