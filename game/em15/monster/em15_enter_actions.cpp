// The em15 preparations of a requested group-2 or group-3 action: the motion speed back to 1.0,
// the preparation block of the index (timers, speeds, the target point and the target
// selection, at times another index or another request), then the action change. They run inside
// the request. Main thread only, while em15 is switched in.
// Group 2 keeps the object in s4, the index as passed in s3 (a block may replace it), the index's
// low half in s0, the argument in s2 and the sub-state block in s1; group 3 the object in s2,
// the index in s1 and the argument in s0.
#include <cmath>

#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 GROUP2_COUNT = 36;
constexpr u32 GROUP3_COUNT = 17;
constexpr u32 TURN_FLAG = 0x20000;
constexpr u32 MOTION_FLAG_0200 = 0x200;
constexpr u32 NO_PLAYER = 255;
constexpr f32 RUN_SPEED = 20.0f;
constexpr u32 LONG_ACTION = 500;
constexpr f32 NEAR_DISTANCE = 500.0f;
constexpr u32 TURN_AROUND_INDEX = 31;
constexpr u32 SIDE_STEP_FROM = 29;
constexpr u32 SIDE_STEP_INDEX = 30;
constexpr u32 NO_ZONE_CHANGE_INDEX = 34;
constexpr f32 TARGET_NEAREST = 2500.0f;
constexpr f32 TARGET_FARTHEST = 5000.0f;

// The group-2 frame: 176 bytes with ra, s0-s4 and f20, two vectors and the collision answer.
constexpr u32 G2_FRAME = 176, G2_RA = 172, G2_S4 = 168, G2_S3 = 164, G2_S2 = 160, G2_S1 = 156, G2_S0 = 152,
              G2_F20 = 148, G2_POINT = 16, G2_PLAYER = 32, G2_HEIGHT = 48, G2_CELL = 52;
// The group-3 frame: 96 bytes with ra and s0-s2 and the player's position.
constexpr u32 G3_FRAME = 96, G3_RA = 92, G3_S2 = 88, G3_S1 = 84, G3_S0 = 80, G3_PLAYER = 16;

f32 horizontal_distance(u32 a, u32 b) {
  const f32 dx = psp_load_float(a) - psp_load_float(b);
  const f32 dz = psp_load_float(a + 8) - psp_load_float(b + 8);
  return std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}

f32 distance(u32 a, u32 b) {
  const f32 dx = psp_load_float(a) - psp_load_float(b);
  const f32 dy = psp_load_float(a + 4) - psp_load_float(b + 4);
  const f32 dz = psp_load_float(a + 8) - psp_load_float(b + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// a0, a1 for the copy of the selection request into the target point.
void copy_slots_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_TARGET_POINT);
}

void selection_request(u32 object, u32 index, u32 mode, u32 param) {
  psp_store_u16(object + GAME_ACTOR_REQUEST_MODE, mode);
  psp_store_u16(object + GAME_ACTOR_REQUEST_PARAM, param);
  psp_store_u16(object + GAME_ACTOR_REQUEST_INDEX, index);
}

u32 yaw_difference(u32 object, u32 direction) {
  return kit::sub(direction, psp_load_u32(object + GAME_ACTOR_YAW)) & 0xFFFF;
}

void yaw_to(u32 object, u32 point) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_POSITION);
  reg(R_A2) = point;
}

void local_player_args() {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

void player_position_args(u32 object, u32 out) {
  reg(R_A0) = object;
  reg(R_A1) = psp_load_u8(object + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = out;
  reg(R_A3) = 0;
}

// The zone pairs that face each other: (previous, new).
bool opposite_zone(u32 previous, u32 zone) {
  return (previous == 4 && zone == 2) || (previous == 3 && zone == 1) || (previous == 2 && zone == 4) ||
         (previous == 1 && zone == 3);
}

}  // namespace

// 0x09d1dd40 em15_enter_group2_action
KIT_ENTRIES(em15_enter_group2_action, inner(0x09d1dda0), inner(0x09d1ddb0), inner(0x09d1de0c), resume(0x09d1de1c),
            inner(0x09d1de5c), inner(0x09d1dea4), inner(0x09d1def0), inner(0x09d1defc), inner(0x09d1df34),
            inner(0x09d1df60), inner(0x09d1e05c), inner(0x09d1e290), inner(0x09d1e294), resume(0x09d1e2a4),
            inner(0x09d1e2a8));
constexpr kit::frame_layout FRAME_OF_EM15_ENTER_GROUP2_ACTION{
    G2_FRAME, {{R_RA, G2_RA}, {R_S4, G2_S4}, {R_S3, G2_S3}, {R_S2, G2_S2}, {R_S1, G2_S1}, {R_S0, G2_S0},
               {kit::float_reg(20), G2_F20}}};
KIT_BODY(em15_enter_group2_action) {
  KIT_BEGIN(em15_enter_group2_action);
  KIT_FRAME_OPEN(FRAME_OF_EM15_ENTER_GROUP2_ACTION);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = kit::add(reg(R_A0), EM15_MONSTER_SUB_STATE_BLOCK);
  psp_store_float(reg(R_S4) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (reg(R_S0) >= GROUP2_COUNT) KIT_JUMP(0x09d1e290);
  KIT_JUMP(psp_load_u32(EM15_GROUP2_PREPARATIONS + 4 * reg(R_S0)));

  KIT_LABEL(0x09d1dda0);  // the turning flag off
  args2(reg(R_S4), TURN_FLAG);
  KIT_CALL_NOADDR(1, eboot::actor_flags_clear);
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1ddb0);  // a run to the target point at 20 a frame, with a budget of three times its frames
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S4) + GAME_ACTOR_FORWARD_SPEED, RUN_SPEED);
  {
    const f32 d = distance(reg(R_S4) + GAME_ACTOR_POSITION, reg(R_S4) + GAME_ACTOR_TARGET_POINT);
    psp_store_u32(reg(R_S4) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(3, kit::trunc_w(d / psp_load_float(reg(R_S4) + GAME_ACTOR_FORWARD_SPEED))));
  }
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1de0c);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_TO(0x09d1de14, psp_load_u32(psp_load_u32(reg(R_S4)) + GAME_ACTOR_VT_AREA_MOVED));
  // 0x09d1de1c: a controlled monster without mode-3 targeting asks for (2, 1) instead.
  if (controlled(reg(R_S4)) && psp_load_u16(reg(R_S4) + GAME_ACTOR_CURRENT_MODE) != 3) {
    KIT_CALL_TO_NOADDR(4, request(reg(R_S4), 2, 1, 1));
    KIT_JUMP(0x09d1e2a4);
  }
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1de5c);
  if (controlled(reg(R_S4))) {
    selection_request(reg(R_S4), 0, 2, 1);
    copy_slots_args(reg(R_S4));
    KIT_CALL_NOADDR(5, game_task::actor_target_choice_switch);
  }
  psp_store_u32(reg(R_S4) + GAME_ACTOR_STEP_TIMER, LONG_ACTION);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S4)) + GAME_ACTOR_VT_AREA_MOVED));
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1dea4);
  if (controlled(reg(R_S4))) {
    if ((psp_load_u32(reg(R_S4) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_0200) != 0) {
      selection_request(reg(R_S4), 0, 2, 3);
    }
    copy_slots_args(reg(R_S4));
    KIT_CALL_NOADDR(7, game_task::actor_target_choice_switch);
  }
  psp_store_u32(reg(R_S4) + GAME_ACTOR_STEP_TIMER, LONG_ACTION);
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1def0);
  psp_store_u32(reg(R_S4) + GAME_ACTOR_STEP_TIMER, LONG_ACTION);
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1defc);  // a controlled monster off the ground code asks for (0, 7) instead
  if (psp_load_u8(reg(R_S4) + EM15_MONSTER_GROUND_CODE) == 0 && controlled(reg(R_S4))) {
    KIT_CALL_TO_NOADDR(8, request(reg(R_S4), 0, 7, 1));
    KIT_JUMP(0x09d1e2a4);
  }
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1df34);
  args2(reg(R_S4), TURN_FLAG);
  KIT_CALL_NOADDR(9, eboot::actor_flags_clear);
  args2(reg(R_S4), 2);
  guest_regs.f[12] = 1000.0f;
  guest_regs.f[13] = 500.0f;
  KIT_CALL_NOADDR(10, game_task::actor_approach_begin);
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1df60);  // the approach: a kind point, turned around or stepped aside by the angles
  psp_store_u8(reg(R_S4) + EM15_MONSTER_LAP_COUNTER, 4);
  if (!controlled(reg(R_S4))) {
    copy_slots_args(reg(R_S4));
    KIT_CALL_NOADDR(11, game_task::actor_resolve_target_point);
    KIT_JUMP(0x09d1e290);
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = kit::add(reg(R_SP), G2_POINT);
  KIT_CALL_NOADDR(12, em15_kind_point_query);
  selection_request(reg(R_S4), reg(R_V0) & 0xFF, 2, 2);
  copy_slots_args(reg(R_S4));
  KIT_CALL_NOADDR(13, game_task::actor_target_choice_switch);
  yaw_to(reg(R_S4), kit::add(reg(R_S4), GAME_ACTOR_TARGET_POINT));
  KIT_CALL_NOADDR(14, game_task::yaw_between_points);
  {
    const u32 d = yaw_difference(reg(R_S4), reg(R_V0));
    if (d >= 0x2001 && d <= 0xDFFF) {
      reg(R_S3) = TURN_AROUND_INDEX;
      KIT_JUMP(0x09d1e290);
    }
  }
  yaw_to(reg(R_S4), kit::add(reg(R_SP), G2_POINT));
  KIT_CALL_NOADDR(15, game_task::yaw_between_points);
  {
    const u32 e = yaw_difference(reg(R_S4), reg(R_V0));
    if (e >= 0x4000 && e <= 0xC000 && reg(R_S0) == SIDE_STEP_FROM) reg(R_S3) = SIDE_STEP_INDEX;
  }
  KIT_JUMP(0x09d1e290);

  KIT_LABEL(0x09d1e05c);  // a target in the local player's new zone, or index 34 when there is none
  if (!controlled(reg(R_S4))) KIT_JUMP(0x09d1e290);
  local_player_args();
  KIT_CALL_NOADDR(16, eboot::player_table_get);
  psp_store_u8(reg(R_S4) + GAME_ACTOR_APPROACH, 0);
  if (psp_load_u8(reg(R_S4) + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER) {
    reg(R_S3) = NO_ZONE_CHANGE_INDEX;
    KIT_JUMP(0x09d1e290);
  }
  psp_store_u32(reg(R_S4) + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  player_position_args(reg(R_S4), kit::add(reg(R_SP), G2_PLAYER));
  KIT_CALL_NOADDR(17, game_task::target_slot_position_get);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_SP), G2_PLAYER);
  reg(R_A2) = kit::add(reg(R_SP), G2_HEIGHT);
  reg(R_A3) = kit::add(reg(R_SP), G2_CELL);
  KIT_CALL_NOADDR(18, game_sub::collision_point_query);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_S3) = NO_ZONE_CHANGE_INDEX;
    KIT_JUMP(0x09d1e290);
  }
  {
    const f32 dq = horizontal_distance(reg(R_S4) + GAME_ACTOR_POSITION, kit::add(reg(R_SP), G2_PLAYER));
    const u32 zone = psp_load_u16(kit::add(reg(R_SP), G2_CELL + 2));
    const u32 previous = psp_load_u16(reg(R_S4) + EM15_MONSTER_PREVIOUS_ZONE);
    if (previous == zone || previous == 0 || kit::as_signed(kit::sext16(previous)) >= 5 || dq <= NEAR_DISTANCE) {
      reg(R_S3) = NO_ZONE_CHANGE_INDEX;
      KIT_JUMP(0x09d1e290);
    }
    const u32 slot = opposite_zone(previous, zone) ? kit::sub(zone, 2) & 3 : kit::sub(zone, 1) & 3;
    selection_request(reg(R_S4), slot, 2, 2);
  }
  copy_slots_args(reg(R_S4));
  KIT_CALL_NOADDR(19, game_task::actor_target_choice_switch);
  psp_store_u8(reg(R_S4) + GAME_ACTOR_APPROACH, 1);
  {
    const f32 dt = horizontal_distance(reg(R_S4) + GAME_ACTOR_POSITION, reg(R_S4) + GAME_ACTOR_TARGET_POINT);
    psp_store_float(reg(R_S4) + GAME_ACTOR_APPROACH_LEFT, dt);
    if (dt <= NEAR_DISTANCE) reg(R_S3) = NO_ZONE_CHANGE_INDEX;
  }

  // The join: the action change with the index as it now stands.
  KIT_LABEL(0x09d1e290);
  reg(R_A0) = reg(R_S4);
  KIT_LABEL(0x09d1e294);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1e29c, game_task::actor_change_action);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e2a8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e2c8 em15_enter_group3_action
constexpr kit::frame_layout FRAME_G3_FRAME_RA_S0_S1_S2{
    G3_FRAME, {{R_RA, G3_RA}, {R_S2, G3_S2}, {R_S1, G3_S1}, {R_S0, G3_S0}}};
KIT_ENTRIES(em15_enter_group3_action, inner(0x09d1e318), inner(0x09d1e430), inner(0x09d1e4c8), inner(0x09d1e4d0),
            inner(0x09d1e4d4));
KIT_BODY(em15_enter_group3_action) {
  KIT_BEGIN(em15_enter_group3_action);
  KIT_FRAME_OPEN(FRAME_G3_FRAME_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP3_COUNT) KIT_JUMP(0x09d1e4d0);
  KIT_JUMP(psp_load_u32(EM15_GROUP3_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1e318);  // the target point at the target player, its distance kept in 2500..5000
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER) {
    psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, TARGET_NEAREST);
    KIT_JUMP(0x09d1e4d0);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  player_position_args(reg(R_S2), kit::add(reg(R_SP), G3_PLAYER));
  KIT_CALL_NOADDR(2, game_task::target_slot_position_get);
  {
    const u32 q = kit::add(reg(R_SP), G3_PLAYER);
    psp_store_float(reg(R_S2) + GAME_ACTOR_TARGET_POINT, psp_load_float(q));
    psp_store_float(reg(R_S2) + GAME_ACTOR_TARGET_POINT + 4, psp_load_float(q + 4));
    psp_store_float(reg(R_S2) + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(q + 8));
    psp_store_float(reg(R_S2) + GAME_ACTOR_TARGET_POINT_W, 1.0f);
    const f32 d = horizontal_distance(reg(R_S2) + GAME_ACTOR_POSITION, reg(R_S2) + GAME_ACTOR_TARGET_POINT);
    psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, d);
    if (d > TARGET_FARTHEST) {
      psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, TARGET_FARTHEST);
    } else if (d < TARGET_NEAREST) {
      psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, TARGET_NEAREST);
    }
  }
  KIT_JUMP(0x09d1e4d0);

  KIT_LABEL(0x09d1e430);  // a turn toward the target with a budget from the distance or the seed
  args2(reg(R_S2), TURN_FLAG);
  KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
  args2(reg(R_S2), 0);
  guest_regs.f[12] = 1000.0f;
  guest_regs.f[13] = -1000.0f;
  KIT_CALL_NOADDR(4, game_task::actor_approach_begin);
  if (psp_load_u16(reg(R_S2) + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 0);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER,
                  kit::srl(300 + psp_load_u16(reg(R_S2) + GAME_ACTOR_ACTION_SEED) % 120, 1));
  } else {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
    kit::div(kit::trunc_w(psp_load_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT)), 7);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, guest_regs.lo);
  }
  KIT_JUMP(0x09d1e4d0);

  KIT_LABEL(0x09d1e4c8);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK, 1);

  // The join: the action change, then the return.
  KIT_LABEL(0x09d1e4d0);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d1e4d4);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(20, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
