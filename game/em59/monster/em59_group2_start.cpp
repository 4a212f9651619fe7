// The em59 monster's group-2 action start: the flight group's preparation before the pair
// (2, code) is committed. The code's handler, named by the overlay's table, runs inside the
// start's frame: it picks and resolves the target point, sets the forward speed, derives the
// step timer from the distance and sets the waypoint flight's pass count, switches a fast
// approach to code 18, or hands the change over to code 1. Main thread only, while em59 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_geometry.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using geometry::controlled;

constexpr u32 FRAME = 112;
constexpr u32 TABLE_CODES = 30;
constexpr f32 FAST_SPEED = 50.0f;
constexpr u32 CODE_FAST = 18, CODE_GLIDE = 28;
constexpr f32 GLIDE_SPEED = 40.0f, TRAVEL_SPEED = 20.0f;
constexpr u32 KIND_POINT = 2, DETAIL_RANDOM = 2, DETAIL_FIXED = 3;
constexpr u32 KIND_KEEP_CODE = 3;
constexpr u32 RANDOM_PASSES = 4, SINGLE_PASS = 1;
constexpr u32 HOLD_STEPS = 500;
constexpr u32 HOLD_POINT_FLAG = 0x200;

void request_fixed_point(u32 actor) {
  psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, KIND_POINT);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, DETAIL_FIXED);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, 0);
}

}  // namespace

// 0x09d1cdf0 em59_group2_action_start: a0 the monster, a1 the code, a2 the mode; no result. The
// handlers (0x09d1ce48 to 0x09d1d130) are entered by the table's word with a0 = the monster and
// a1 = its own block (+1936), and end at 0x09d1d19c em59_group2_commit_saved_actor (a0 = s3),
// 0x09d1d1a0 em59_group2_commit (a0 the monster) or, for the hand-over, 0x09d1d1b4
// em59_group2_return. 112-byte frame: s0 (the code's low 16 bits) +12, s1 (mode) +16, s2 (code)
// +20, s3 (the monster) +24, ra +28.
KIT_ENTRIES(em59_group2_action_start, inner(0x09d1ce48), inner(0x09d1ce78), inner(0x09d1cf54), inner(0x09d1cfc4),
            inner(0x09d1cfd4), inner(0x09d1d014), inner(0x09d1d05c), inner(0x09d1d0a8), inner(0x09d1d130),
            inner(0x09d1d19c), inner(0x09d1d1a0), inner(0x09d1d1b4));
constexpr kit::frame_layout EM59_GROUP2_ACTION_START_FRAME{FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16},
                                                                  {R_S0, 12}}};
KIT_BODY(em59_group2_action_start) {
  KIT_BEGIN(em59_group2_action_start);
  KIT_FRAME_OPEN(EM59_GROUP2_ACTION_START_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_A1) = kit::add(reg(R_S3), EM59_MONSTER_OWN_BLOCK);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (reg(R_S0) < TABLE_CODES) {
    reg(R_A0) = reg(R_S3);
    KIT_JUMP(psp_load_u32(EM59_GROUP2_CODE_TABLE + 4 * reg(R_S0)));
  }
  goto commit_saved;

  KIT_LABEL(0x09d1ce48);  // the speed switch: a fast approach becomes code 18
  if (controlled(reg(R_S3)) && psp_load_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED) >= FAST_SPEED) reg(R_S2) = CODE_FAST;
  goto commit_saved;

  KIT_LABEL(0x09d1ce78);  // a random point of the area, four legs
  psp_store_u8(reg(R_S3) + EM59_MONSTER_PASS_COUNT, RANDOM_PASSES);
  if (!controlled(reg(R_S3))) goto commit_saved;
  if (geometry::network_play() && (reg(R_S1) & 0xFF) == 0) goto commit_saved;
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(reg(R_S3) + GAME_ACTOR_ACTION_SEED) & 3);
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_MODE, KIND_POINT);
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_PARAM, DETAIL_RANDOM);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = kit::add(reg(R_S3), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(1, game_task::actor_copy_slots_1284_to_1290);
  psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, geometry::leg_steps(reg(R_S3)));
  goto commit_saved;

  KIT_LABEL(0x09d1cf54);  // the travel speed, from rest
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED, reg(R_S0) == CODE_GLIDE ? GLIDE_SPEED : TRAVEL_SPEED);
  {
    const f32 steps = geometry::full_distance(reg(R_S3)) / psp_load_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, kit::mul(3, kit::trunc_w(steps)));
  }
  goto commit_saved;

  KIT_LABEL(0x09d1cfc4);  // tell the class, then the hand-over
  reg(R_A0) = reg(R_S3);
  KIT_CALL_TO(0x09d1cfcc, geometry::virtual_of(reg(R_S3), GAME_ACTOR_VT_AREA_MOVED));
  // 0x09d1cfd4: the hand-over to (2, 1), unless the target is of kind 3
  if (!controlled(reg(R_S3)) || psp_load_u16(reg(R_S3) + GAME_ACTOR_CURRENT_MODE) == KIND_KEEP_CODE) goto commit_saved;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(4, geometry::virtual_of(reg(R_S3), GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RELOAD_RA();
  goto leave;

  KIT_LABEL(0x09d1d014);  // hold at the fixed point
  if (controlled(reg(R_S3))) {
    request_fixed_point(reg(R_S3));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = kit::add(reg(R_S3), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(5, game_task::actor_copy_slots_1284_to_1290);
  }
  psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, HOLD_STEPS);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_TO_NOADDR(6, geometry::virtual_of(reg(R_S3), GAME_ACTOR_VT_AREA_MOVED));
  goto commit_saved;

  KIT_LABEL(0x09d1d05c);  // hold, the requested point made current again
  if (controlled(reg(R_S3))) {
    if ((psp_load_u32(reg(R_S3) + GAME_ACTOR_MOTION_FLAGS) & HOLD_POINT_FLAG) != 0) request_fixed_point(reg(R_S3));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = kit::add(reg(R_S3), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(7, game_task::actor_copy_slots_1284_to_1290);
  }
  psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, HOLD_STEPS);
  goto commit_saved;

  KIT_LABEL(0x09d1d0a8);  // one leg to the current point
  psp_store_u8(reg(R_S3) + EM59_MONSTER_PASS_COUNT, SINGLE_PASS);
  if (controlled(reg(R_S3))) psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, geometry::leg_steps(reg(R_S3)));
  goto commit_saved;

  KIT_LABEL(0x09d1d130);  // the step timer from the forward speed
  if (psp_load_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
    psp_store_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
  }
  if (controlled(reg(R_S3))) {
    const f32 steps = geometry::full_distance(reg(R_S3)) / psp_load_float(reg(R_S3) + GAME_ACTOR_FORWARD_SPEED);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, kit::trunc_w(steps));
  }

commit_saved:
  KIT_LABEL(0x09d1d19c);
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09d1d1a0);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(8, game_task::actor_change_action);
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09d1d1b4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em59
