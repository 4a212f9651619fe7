// The lobby player character's per-frame update: the handler of its motion set (run a second
// time when it asked for a new pair), the player class's per-frame steps, the ground, the point
// it stands in, the slot-30 drawing flag and the position report. Guest thread of the lobby task.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

constexpr u32 MOTION_CALLED = 0x8;     // motion flags cleared at the start of every frame
constexpr u32 MOTION_HELD = 0x4;
constexpr u32 MOTION_BIT_40 = 0x40;
constexpr u32 MOTION_SLOT30 = 0x400;   // the class's slot-30 drawing
constexpr u32 MOTION_AREA66 = 0x20000;
constexpr u32 SLOT30_SET8_TABLE = 0x09b0f118;  // set 8, numbers 9..23
constexpr u32 GROUND_HEIGHT_SLOT = 28;          // the ground query's float in the frame

void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }

}  // namespace

// The handler of the motion set +664 (read now), a0 = s0 = the character.
#define RUN_SET_HANDLER(N)                                                       \
  reg(R_A0) = reg(R_S0);                                                         \
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP);            \
  if (reg(R_V1) == 8) {                                                          \
    KIT_CALL_NOADDR(N##1, lobby_actor_set8_dispatch);                            \
  } else if (reg(R_V1) == 7) {                                                   \
    KIT_CALL_NOADDR(N##2, lobby_actor_set7_dispatch);                            \
  } else if (reg(R_V1) == 6) {                                                   \
    KIT_CALL_NOADDR(N##3, lobby_actor_set6_dispatch);                            \
  } else if (reg(R_V1) == 0) {                                                   \
    KIT_CALL_NOADDR(N##4, lobby_actor_motion_dispatch);                          \
  }

// 0x09aa93c8 lobby_player_update: a0 = character. s0 = character; the ground height at sp+28.
constexpr kit::frame_layout LOBBY_PLAYER_UPDATE_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(lobby_player_update) {
  KIT_BEGIN(lobby_player_update);
  KIT_FRAME_OPEN(LOBBY_PLAYER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MOTION_CALLED);
  KIT_CALL_NOADDR(1, eboot::actor_timer_flags_update);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS + i, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i));
  }
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_BIT_2);
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MOTION_HELD);
  RUN_SET_HANDLER(2)
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_STARTED) != 0) {
    clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MOTION_HELD);
    RUN_SET_HANDLER(3)
    clear_bits(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_STARTED);
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PENDING_POSE, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::player_turn_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::player_nearest_object_scan);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::actor_move_step);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, eboot::player_layer_speed_update);
  if (is_local_player(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(8, game_sub::actor_collision_response);
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
  reg(R_T0) = reg(R_SP) + GROUND_HEIGHT_SLOT;
  reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(9, game_sub::actor_ground_contact_update);
  if (reg(R_V0) == 1) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, psp_load_u32(reg(R_SP) + GROUND_HEIGHT_SLOT));
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MOTION_BIT_40);
  if (is_local_player(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, lobby_player_point_lookup);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, lobby_player_slot30_allowed);
  if ((reg(R_V0) & 0xFF) != 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS,
                  psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | MOTION_SLOT30);
  } else {
    clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MOTION_SLOT30);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, eboot::area_point_lookup);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, lobby_actor_position_report);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa9650 lobby_player_slot30_allowed: a0 = character; v0 = 0 where the class's slot-30
// drawing is off (area 13 in states 2 and 3, area 66 with flag 0x20000, some set-0 numbers, the
// set-8 numbers the module's table marks), else 1. s0 = character.
constexpr kit::frame_layout LOBBY_PLAYER_SLOT30_ALLOWED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_player_slot30_allowed, inner(0x09aa97b8), inner(0x09aa97c0), inner(0x09aa97c4));
KIT_BODY(lobby_player_slot30_allowed) {
  KIT_BEGIN(lobby_player_slot30_allowed);
  KIT_FRAME_OPEN(LOBBY_PLAYER_SLOT30_ALLOWED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == 13) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1, game_sub::object_get_word108);
    if (reg(R_V0) == 2 || reg(R_V0) == 3) goto refuse;
  }
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == 66 &&
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MOTION_AREA66) != 0) {
    goto refuse;
  }
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 0) {
    if (reg(R_V1) == 29 || reg(R_V1) == 28 || reg(R_V1) == 11 || reg(R_V1) == 10) goto refuse;
    if (reg(R_V1) != 9 || psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 426) goto allow;
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 144.0f;
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) goto refuse;
    goto allow;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 8 && reg(R_V1) >= 9 && reg(R_V1) <= 23) {
    KIT_JUMP(psp_load_u32(SLOT30_SET8_TABLE + 4 * (reg(R_V1) - 9)));
  }
  goto allow;
  KIT_LABEL(0x09aa97b8);  // 0
refuse:
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x09aa97c0);  // 1
allow:
  reg(R_V0) = 1;
  KIT_LABEL(0x09aa97c4);  // the common return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
