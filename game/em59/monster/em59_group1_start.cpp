// The em59 monster's group-1 action start: the approach group's preparation before the pair
// (1, code) is committed. The code's handler, named by the overlay's table, runs inside the
// start's frame: a health check that turns the action into code 1 below a share of the maximum
// hit points, the distance still to cover with a step timer from it, a faster approach, or the
// value for no target. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 FRAME = 64;
constexpr u32 TABLE_CODES = 8;
constexpr u32 CODE_HEALTH_LOW = 1;
constexpr u32 FAST_OPTIONS = 2;
constexpr f32 FAR = 1000.0f, NEAR = 500.0f;
constexpr u32 FAST_SPEED_BITS = 0x3F933333;  // 1.15
constexpr u32 MOST_STEPS = 300;

// The distance from the actor's position to its target point in the horizontal plane.
f32 horizontal_distance(u32 actor) {
  const f32 dx = psp_load_float(actor + GAME_ACTOR_TARGET_POINT) - psp_load_float(actor + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(actor + GAME_ACTOR_POSITION + 8);
  return std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}

}  // namespace

// 0x09d1cc00 em59_group1_action_start: a0 the monster, a1 the code, a2 the mode; no result. The
// handlers 0x09d1cc54 em59_group1_health_check, 0x09d1ccb0 em59_group1_approach_timer, 0x09d1cd88
// em59_group1_fast_approach and 0x09d1cdb4 em59_group1_no_target_distance are entered by the
// table's word (a0 = the monster, a1 = the code's low 16 bits) and end at 0x09d1cdc0
// em59_group1_commit_saved_actor (a0 = s2) or 0x09d1cdc4 em59_group1_commit (a0 the monster).
// 64-byte frame: s0 (mode) +0, s1 (code) +4, s2 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_GROUP1_ACTION_START_FRAME{
    FRAME, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em59_group1_action_start, inner(0x09d1cc54), inner(0x09d1ccb0), inner(0x09d1cd88), inner(0x09d1cdb4),
            inner(0x09d1cdc0), inner(0x09d1cdc4));
KIT_BODY(em59_group1_action_start) {
  KIT_BEGIN(em59_group1_action_start);
  KIT_FRAME_OPEN(EM59_GROUP1_ACTION_START_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  if (reg(R_A1) < TABLE_CODES) {
    reg(R_A0) = reg(R_S2);
    KIT_JUMP(psp_load_u32(EM59_GROUP1_CODE_TABLE + 4 * reg(R_A1)));
  }
  goto commit_saved;

  KIT_LABEL(0x09d1cc54);  // the health check
  KIT_CALL_NOADDR(1, game_task::actor_kind_float_check);
  {
    const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 limit = kit::sext16(kit::trunc_w(max * guest_regs.f[0]) & 0xFFFF);
    if (kit::slt(kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS)), limit)) {
      reg(R_S1) = CODE_HEALTH_LOW;
      goto approach_timer;
    }
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  guest_regs.f[12] = FAR;
  guest_regs.f[13] = NEAR;
  KIT_CALL_NOADDR(2, game_task::actor_remaining_distance_set);
  reg(R_A0) = reg(R_S2);
  goto commit;

approach_timer:
  KIT_LABEL(0x09d1ccb0);  // the distance to cover and the step timer
  if (psp_load_u16(reg(R_S2) + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 0);
    const u32 r = psp_load_u16(reg(R_S2) + GAME_ACTOR_ACTION_SEED) % 120;
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, kit::add(r, 180) / 2);
  } else {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
    const f32 d = horizontal_distance(reg(R_S2));
    psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, d);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, static_cast<u32>(kit::as_signed(kit::trunc_w(d)) / 7));
  }
  if (kit::as_signed(psp_load_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER)) > kit::as_signed(MOST_STEPS)) {
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, MOST_STEPS);
  }
  goto commit_saved;

  KIT_LABEL(0x09d1cd88);  // the faster approach
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, std::bit_cast<f32>(FAST_SPEED_BITS));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = FAST_OPTIONS;
  guest_regs.f[12] = FAR;
  guest_regs.f[13] = NEAR;
  KIT_CALL_NOADDR(3, game_task::actor_remaining_distance_set);
  goto commit_saved;

  KIT_LABEL(0x09d1cdb4);  // no target: the far distance
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 0);
  psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, FAR);
commit_saved:
  KIT_LABEL(0x09d1cdc0);
  reg(R_A0) = reg(R_S2);
commit:
  KIT_LABEL(0x09d1cdc4);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
