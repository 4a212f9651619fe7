// The item uses that reach every player of the user's area (each machine applies them to its
// own local character), and the items put down as task objects at the user. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The area item's frame (the guest gives no slots): ra at 12, s1 (the user) at 8, s0 (the
// local character) at 4.
constexpr u32 AREA_FRAME = 16;
constexpr u32 AREA_RA = 12;
constexpr u32 AREA_S1 = 8;
constexpr u32 AREA_S0 = 4;

// The placing's frame: ra at 12, s0 (the user) at 8.
constexpr u32 PLACE_FRAME = 16;
constexpr u32 PLACE_RA = 12;
constexpr u32 PLACE_S0 = 8;

constexpr u32 AREA_BUFF_FRAMES = 5400;
constexpr u32 AREA_BUFF_A = 10;
constexpr u32 AREA_BUFF_B = 40;
constexpr u32 AREA_HEAL = 20;
constexpr u32 SAVE_LIST_LARGER_KIND = 8;

}  // namespace

// 0x09aaadf0 item_use_area_apply: items 157 to 160 of a user in the local character's area act
// on the local character (hit points +20, the cure of status A, buff A, buff B or the end of
// status C), with the item's effect object on it and, for a remote user, on the user too.
constexpr kit::frame_layout ITEM_USE_AREA_APPLY_FRAME{AREA_FRAME, {{R_RA, AREA_RA}, {R_S1, AREA_S1}, {R_S0, AREA_S0}}};
KIT_ENTRIES(item_use_area_apply);
KIT_BODY(item_use_area_apply) {
  KIT_BEGIN(item_use_area_apply);
  KIT_FRAME_OPEN(ITEM_USE_AREA_APPLY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (!pc_is_local(reg(R_S1)) && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA)) goto leave;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, player_same_area_mask_update);
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) == 160) {
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, player_condition_timer_11_clear);
    } else {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, AREA_BUFF_B);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_B_TIMER, AREA_BUFF_FRAMES);
    }
  } else if (reg(R_V1) == 159) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, AREA_BUFF_A);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_A_TIMER, AREA_BUFF_FRAMES);
  } else if (reg(R_V1) == 158) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, ailment_clear);
  } else if (reg(R_V1) == 157) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = AREA_HEAL;
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
  } else {
    goto leave;
  }
  // The variant is the item's distance from 157 (160 - item 3, 159 2, 158 1, 157 0).
  effect_object_args(reg(R_S0), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) - 157);
  KIT_CALL_NOADDR(6, game_sub::spawn_class06_at_joint);
  if (!pc_is_local(reg(R_S1))) {
    effect_object_args(reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) - 157);
    KIT_CALL_NOADDR(7, game_sub::spawn_class06_at_joint);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aab080 item_use_place_object: items 86, 87, 90, 91, 92 and 872 become a placed task object
// of kind 0 or 1 (86, by save-list entry 8), 1, 5, 6, 7 and 1 at the user; the use is counted and
// the item taken out of the pouch unless the game mode uses no items up.
constexpr kit::frame_layout ITEM_USE_PLACE_OBJECT_FRAME{PLACE_FRAME, {{R_RA, PLACE_RA}, {R_S0, PLACE_S0}}};
KIT_ENTRIES(item_use_place_object);
KIT_BODY(item_use_place_object) {
  KIT_BEGIN(item_use_place_object);
  KIT_FRAME_OPEN(ITEM_USE_PLACE_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) == 92) {
    reg(R_A3) = 7;
  } else if (reg(R_V1) == 91) {
    reg(R_A3) = 6;
  } else if (reg(R_V1) == 90) {
    reg(R_A3) = 5;
  } else if (reg(R_V1) == 872 || reg(R_V1) == 87) {
    reg(R_A3) = 1;
  } else if (reg(R_V1) == 86) {
    reg(R_A1) = SAVE_LIST_LARGER_KIND;
    KIT_CALL_NOADDR(1, eboot::player_save_list_contains);
    reg(R_A3) = reg(R_V0) != 0 ? 1 : 0;
  } else {
    goto leave;
  }
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_T0) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
  KIT_CALL_NOADDR(2, spawn_item_task_object);
  ITEM_USE_COUNT_AND_CONSUME(3)
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
