// The action input at an area point: the action of the point's kind (the delivery and the
// collection, turning to a point, standing beside it, the facing of a point), or near an actor of
// kind 10 or 74 the action that goes with it. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/model_world/quest_context.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

using kit::reg;

namespace {

// The frame (the guest gives no slots): the rotation's columns at +0, the point's position at
// +64, its angle at +76 and byte at +78, s0 (the character) at 80, s1 (the mode) at 84, ra at 92.
constexpr u32 POINT_FRAME = 96;
constexpr u32 POINT_MATRIX = 0;
constexpr u32 POINT_POSITION = 64;
constexpr u32 POINT_ANGLE = 76;
constexpr u32 POINT_BYTE = 78;
constexpr u32 POINT_S0 = 80;
constexpr u32 POINT_S1 = 84;
constexpr u32 POINT_RA = 92;

constexpr u32 KIND_STANDING_SPOT = 22;
constexpr u32 KIND_24 = 24;
constexpr u32 KIND_FACING = 25;
constexpr u32 KIND_BESIDE = 30;
constexpr u32 KIND_DELIVERY = 33;
constexpr u32 KIND_TURN_TO = 35;

constexpr f32 SIDE_DISTANCE = 120.0f;
constexpr u32 GLIDE_FRAMES = 20;
constexpr u32 PAD_L = 0x100;
constexpr u32 DELIVERED = 0x80;   // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 COLLECTED = 0x40;
constexpr u32 TIP_DELIVERY_DONE = 15;

// A gated request (0, number, 0) of the character in s0.
void point_request(u32 number) { request_args(reg(R_S0), 0, number, 0); }

}  // namespace

// 0x09aa63b0 player_area_point_action: a0 = character, a1 = the call mode (0 free, else
// standing). By the kind of the area point under the character: 33 the delivery (123, with bit
// 0x80) and the collection (123, with bit 0x40), 35 turns to the point (86), 30 stands beside it
// (51), 25 faces its angle (92, or 121 standing), 24 asks for 87, 22 nothing; elsewhere action 91
// near a kind-10 actor, 115 near a kind-74 one.
constexpr kit::frame_layout PLAYER_AREA_POINT_ACTION_FRAME{
    POINT_FRAME, {{R_RA, POINT_RA}, {R_S1, POINT_S1}, {R_S0, POINT_S0}}};
KIT_ENTRIES(player_area_point_action);
KIT_BODY(player_area_point_action) {
  KIT_BEGIN(player_area_point_action);
  KIT_FRAME_OPEN(PLAYER_AREA_POINT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = reg(R_SP) + POINT_POSITION;
  reg(R_A2) = reg(R_SP) + POINT_ANGLE;
  reg(R_A3) = reg(R_SP) + POINT_BYTE;
  KIT_CALL_NOADDR(1, area_point_find);
  reg(R_V1) = reg(R_V0) & 0xFFFF;
  if (reg(R_V1) == KIND_DELIVERY) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 1 || (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) != 0) goto leave;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::quest_deliver_from_pouch);
    if ((reg(R_V0) & 0xFF) == 1) {
      point_request(123);
      KIT_CALL_NOADDR(4, cx_object_handler_call);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | DELIVERED);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(5, eboot::quest_entries_done);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = TIP_DELIVERY_DONE;
        KIT_CALL_NOADDR(6, eboot::tip_trigger);
        if ((reg(R_V0) & 0xFF) == 1) goto leave;
      }
    }
    reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
    KIT_CALL_NOADDR(7, eboot::quest_items_hand_in);
    if (reg(R_V0) != 0) {
      point_request(123);
      KIT_CALL_NOADDR(8, cx_object_handler_call);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | COLLECTED);
    }
  } else if (reg(R_V1) == KIND_TURN_TO) {
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER) != 0) goto leave;
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, direction_to_point(reg(R_S0), reg(R_SP) + POINT_POSITION));
    point_request(86);
    KIT_CALL_NOADDR(9, cx_object_handler_call);
  } else if (reg(R_V1) == KIND_BESIDE) {
    {
      // Beside the point: (d, 0, 0) turned by the point's angle, d = 120 x the player's side.
      const f32 theta = static_cast<f32>(psp_load_u16(reg(R_SP) + POINT_ANGLE)) * player_action::ANGLE_UNIT;
      const f32 d = SIDE_DISTANCE * psp_load_float(SIDE_OFFSETS + 4 * psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX));
      player_action::yaw_rotation_store(reg(R_SP) + POINT_MATRIX, theta);
      const f32 local[3] = {d, 0.0f, 0.0f};
      f32 turned[3];
      player_action::columns_transform3(reg(R_SP) + POINT_MATRIX, local, turned);
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET + 4 * i, psp_load_float(reg(R_SP) + POINT_POSITION + 4 * i) + turned[i]);
      }
    }
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + POINT_ANGLE));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = GLIDE_FRAMES;
    KIT_CALL_NOADDR(10, eboot::actor_glide_to_target_start);
    point_request(51);
    KIT_CALL_NOADDR(11, cx_object_handler_call);
  } else if (reg(R_V1) == KIND_FACING) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD_COPY) & PAD_L) != 0) goto leave;
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + POINT_ANGLE));
    point_request((reg(R_S1) & 0xFF) == 0 ? 92 : 121);
    KIT_CALL_NOADDR(12, cx_object_handler_call);
  } else if (reg(R_V1) == KIND_24) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) != 0) goto leave;
    point_request(87);
    KIT_CALL_NOADDR(13, cx_object_handler_call);
  } else if (reg(R_V1) != KIND_STANDING_SPOT) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, player_near_actor_kind10);
    if ((reg(R_V0) & 0xFF) != 0) {
      point_request(91);
      KIT_CALL_NOADDR(15, cx_object_handler_call);
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(16, player_near_actor_kind74);
      if ((reg(R_V0) & 0xFF) != 0) {
        point_request(115);
        KIT_CALL_NOADDR(17, cx_object_handler_call);
      }
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
