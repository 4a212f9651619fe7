// The em54 monster's set-action routines of groups 1 to 4: motion speed 1.0, the preparation of
// the action number (approach distances, the aim point, the target request, gauges and the timed
// state flag; some substitute another number or abandon the request), then the change of action.
// Game thread only, while em54 holds the monster slot.
#include <cmath>

#include "game/kit/prelude.h"
#include "game/game_task/actor_core/monster_forms.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/em54_group4_preparations.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 GROUP1_PREPARATIONS = 31, GROUP2_PREPARATIONS = 18;
constexpr u32 KIND_64 = 64, KIND_65 = 65;
constexpr u32 FLAG_20 = 0x20, FLAG_200 = 0x200;
constexpr f32 GLIDE_SPEED = 20.0f;

// The frame of every routine: s0 (mode) +0, s1 (action number) +4, s2 (actor) +8, ra +12; group 1
// adds the aim point's angle triple +16, radians +32 and matrix +48 in front of them.
constexpr u32 FRAME = 16, S0_AT = 0, S1_AT = 4, S2_AT = 8, RA_AT = 12;
constexpr u32 FRAME1 = 128, ANGLES_AT = 16, RADIANS_AT = 32, MATRIX_AT = 48, S0_1 = 112, S1_1 = 116, S2_1 = 120,
              RA_1 = 124;

u32 actor() { return reg(R_S2); }
bool has_target(u32 a) { return psp_load_u8(a + GAME_ACTOR_CONTROLLED) != 0; }
u32 kind_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_KIND_BYTE); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
// A request in network play with mode 0 takes the target as it is.
bool keeps_target() { return network_play() && (reg(R_S0) & 0xFF) == 0; }
f32 delta(u32 a, u32 k) {
  return psp_load_float(a + GAME_ACTOR_TARGET_POINT + 4 * k) - psp_load_float(a + GAME_ACTOR_POSITION + 4 * k);
}
f32 xz_distance(u32 a) {
  const f32 dx = delta(a, 0), dz = delta(a, 2);
  return std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}
f32 distance_3d(u32 a) {
  const f32 dx = delta(a, 0), dy = delta(a, 1), dz = delta(a, 2);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
void set_distance(u32 a, u32 v) { psp_store_u32(a + GAME_ACTOR_STEP_TIMER, v); }
u32 slot72_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_AREA_MOVED); }
bool flags_1592(u32 a, u32 bits) { return (psp_load_u32(a + GAME_ACTOR_MOTION_FLAGS) & bits) != 0; }

}  // namespace

// The approach set-up: actor_turn_rate_update(actor, 0, f12 BASE, f13 STANDOFF).
#define EM54_APPROACH_SETUP(N, BASE, STANDOFF) \
  reg(R_A0) = actor();                         \
  reg(R_A1) = 0;                               \
  guest_regs.f[12] = (BASE);                   \
  guest_regs.f[13] = (STANDOFF);               \
  KIT_CALL_NOADDR(N, game_task::actor_turn_rate_update)
// The set routines' frame: ra, s2 (the actor), s1 (the group) and s0 (the number).
constexpr kit::frame_layout GROUP_FRAME{FRAME, {{R_RA, RA_AT}, {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};

// 0x09d1f810 em54_set_action_group1: a0 the actor, a1 the action number, a2 the mode. The
// preparations 0x09d1f86c .. 0x09d1fb0c are entered through the table with a0 = the actor.
constexpr kit::frame_layout EM54_SET_ACTION_GROUP1_FRAME{
    FRAME1, {{R_RA, RA_1}, {R_S2, S2_1}, {R_S1, S1_1}, {R_S0, S0_1}}};
KIT_ENTRIES(em54_set_action_group1, inner(0x09d1f86c), inner(0x09d1f8c8), inner(0x09d1f8e8), inner(0x09d1f908),
            inner(0x09d1f928), inner(0x09d1f940), inner(0x09d1f958), inner(0x09d1fab8), inner(0x09d1fad8),
            inner(0x09d1faf0), inner(0x09d1fb0c));
KIT_BODY(em54_set_action_group1) {
  KIT_BEGIN(em54_set_action_group1);
  KIT_FRAME_OPEN(EM54_SET_ACTION_GROUP1_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP1_PREPARATIONS) goto tail;
  reg(R_A0) = actor();
  KIT_JUMP(psp_load_u32(EM54_GROUP1_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1f86c);  // below the kind's share of the maximum: action 1; then (1000, 500)
  KIT_CALL_NOADDR(1, game_task::actor_kind_float_check);
  {
    const u32 a = actor();
    const u32 limit = kit::sext16(
        kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(a + GAME_ACTOR_HIT_POINTS_MAX)))) *
                     guest_regs.f[0]) &
        0xFFFF);
    if (kit::slt(kit::sext16(psp_load_u16(a + GAME_ACTOR_HIT_POINTS)), limit)) reg(R_S1) = 1;
  }
  EM54_APPROACH_SETUP(2, 1000.0f, 500.0f);
  goto tail;
  KIT_LABEL(0x09d1f8c8);
  EM54_APPROACH_SETUP(3, 1000.0f, 500.0f);
  goto tail;
  KIT_LABEL(0x09d1f8e8);
  EM54_APPROACH_SETUP(4, 1000.0f, 800.0f);
  goto tail;
  KIT_LABEL(0x09d1f908);
  EM54_APPROACH_SETUP(5, 1000.0f, -200.0f);
  goto tail;
  KIT_LABEL(0x09d1f928);
  if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 3;
  goto tail;
  KIT_LABEL(0x09d1f940);
  if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 30;
  goto tail;
  KIT_LABEL(0x09d1f958);  // the aim point: the target point, or +1044 units ahead
  if (has_target(actor())) {
    const u32 a = actor();
    set_distance(a, kit::trunc_w(xz_distance(a)));
    for (u32 k = 0; k < 4; ++k)
      psp_store_u32(a + EM54_MONSTER_AIM_POINT + 4 * k, psp_load_u32(a + GAME_ACTOR_TARGET_POINT + 4 * k));
    goto tail;
  }
  psp_store_u32(reg(R_SP) + ANGLES_AT, 0);
  psp_store_u32(reg(R_SP) + ANGLES_AT + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_SP) + ANGLES_AT + 8, 0);
  reg(R_A0) = reg(R_SP) + RADIANS_AT;
  reg(R_A1) = reg(R_SP) + ANGLES_AT;
  KIT_CALL_NOADDR(6, em54_angles_to_radians);
  reg(R_A0) = reg(R_SP) + MATRIX_AT;
  KIT_CALL_NOADDR(7, em54_matrix_identity);
  reg(R_A0) = reg(R_SP) + MATRIX_AT;
  reg(R_A1) = reg(R_SP) + MATRIX_AT;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + RADIANS_AT + 4);
  KIT_CALL_NOADDR(8, em54_matrix_rotate_y);
  reg(R_A0) = reg(R_SP) + MATRIX_AT;
  reg(R_A1) = reg(R_SP) + MATRIX_AT;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + RADIANS_AT);
  KIT_CALL_NOADDR(9, em54_matrix_rotate_x);
  reg(R_A0) = reg(R_SP) + MATRIX_AT;
  reg(R_A1) = reg(R_SP) + MATRIX_AT;
  guest_regs.f[12] = psp_load_float(reg(R_SP) + RADIANS_AT + 8);
  KIT_CALL_NOADDR(10, em54_matrix_rotate_z);
  {
    const u32 a = actor(), m = reg(R_SP) + MATRIX_AT;
    const f32 d = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)));
    for (u32 k = 0; k < 3; ++k) {
      const f32 moved = 0.0f * psp_load_float(m + 4 * k) + 0.0f * psp_load_float(m + 16 + 4 * k) +
                        d * psp_load_float(m + 32 + 4 * k);
      psp_store_float(a + EM54_MONSTER_AIM_POINT + 4 * k, psp_load_float(a + GAME_ACTOR_POSITION + 4 * k) + moved);
    }
    psp_store_float(a + EM54_MONSTER_AIM_POINT + 12, 1.0f);
  }
  goto tail;
  KIT_LABEL(0x09d1fab8);
  EM54_APPROACH_SETUP(11, 1000.0f, 500.0f);
  goto tail;
  KIT_LABEL(0x09d1fad8);  // kind 64: the action five further on
  if (kind_of(actor()) == KIND_64) reg(R_S1) = kit::add(reg(R_S1), 5) & 0xFFFF;
  KIT_LABEL(0x09d1faf0);
  EM54_APPROACH_SETUP(12, 1000.0f, -700.0f);
tail:
  KIT_LABEL(0x09d1fb0c);  // no preparation; the change of action
  KIT_CALL_NOADDR_WITH(13, game_task::actor_change_action, actor(), 1, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fdb8 em54_set_action_group2: a0 the actor, a1 the action number, a2 the mode. The
// preparations 0x09d1fe0c .. 0x09d200c4 are entered through the table with a0 = the actor.
KIT_ENTRIES(em54_set_action_group2, inner(0x09d1fe0c), inner(0x09d1fe44), inner(0x09d1fe5c), inner(0x09d1feb8),
            inner(0x09d1ff40), inner(0x09d2001c), inner(0x09d2002c), inner(0x09d2006c), inner(0x09d200c4));
KIT_BODY(em54_set_action_group2) {
  KIT_BEGIN(em54_set_action_group2);
  KIT_FRAME_OPEN(GROUP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP2_PREPARATIONS) goto tail;
  reg(R_A0) = actor();
  KIT_JUMP(psp_load_u32(EM54_GROUP2_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1fe0c);  // a target of kind 0: abandon for (2, 1)
  if (has_target(actor()) && psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == 0) goto abandon;
  goto tail;
  KIT_LABEL(0x09d1fe44);
  if (psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 14;
  goto tail;
  KIT_LABEL(0x09d1fe5c);  // the glide: speed 20 and three times its whole steps to the target
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, GLIDE_SPEED);
  set_distance(actor(), kit::mul(3, kit::trunc_w(distance_3d(actor()) / psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED))));
  goto tail;
  KIT_LABEL(0x09d1feb8);
  psp_store_u8(actor() + EM54_MONSTER_APPROACH, 1);
  if (has_target(actor())) set_distance(actor(), kit::trunc_w(xz_distance(actor()) * 1.5f / 50.0f));
  goto tail;
  KIT_LABEL(0x09d1ff40);  // a new target from the request, then its distance
  psp_store_u8(actor() + EM54_MONSTER_APPROACH, 4);
  if (!has_target(actor()) || keeps_target()) goto tail;
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) & 3);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 2);
  reg(R_A0) = actor();
  reg(R_A1) = actor() + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(2, game_task::actor_copy_slots_1284_to_1290);
  set_distance(actor(), kit::trunc_w(xz_distance(actor()) * 1.5f / 50.0f));
  goto tail;
  KIT_LABEL(0x09d2001c);
  reg(R_A0) = actor();
  KIT_CALL_TO(0x09d20024, slot72_of(actor()));  // resumes at 0x09d2002c
  // a target of another kind than 3: abandon for (2, 1)
  if (has_target(actor()) && psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) != 3) goto abandon;
  goto tail;
  KIT_LABEL(0x09d2006c);
  if (has_target(actor())) {
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, 2);
    if (flags_1592(actor(), FLAG_200)) {
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, 0);
    } else {
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 0);
    }
    reg(R_A0) = actor();
    reg(R_A1) = actor() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(3, game_task::actor_copy_slots_1284_to_1290);
  }
  set_distance(actor(), 500);
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(4, slot72_of(actor()));
tail:
  KIT_LABEL(0x09d200c4);  // no preparation; the change of action
  KIT_CALL_NOADDR_WITH(5, game_task::actor_change_action, actor(), 2, reg(R_S1), reg(R_S0));
  goto done;
abandon:
  MONSTER_CHANGE_ACTION_NOADDR(6, actor(), 2, 1, 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d200f0 em54_set_action_group3: a0 the actor, a1 the action number, a2 the mode. Actions 35
// and 11 set up their approach; with a target (and not a network request of mode 0) and the
// +1592 bit 0x20, 4 becomes 32 (kind 64, +696 bit 0 clear), 3 becomes 33, 1 and 0 become 31 and
// 30 (kind 65 with the game flag).
KIT_BODY(em54_set_action_group3) {
  KIT_BEGIN(em54_set_action_group3);
  KIT_FRAME_OPEN(GROUP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  {
    const u32 n = reg(R_S1) & 0xFFFF;
    if (n == 35 || n == 11) {
      EM54_APPROACH_SETUP(1, 1000.0f, 520.0f);
      goto tail;
    }
    if (n > 4 || n == 2 || !has_target(actor()) || keeps_target()) goto tail;
    if (n == 4) {
      if (kind_of(actor()) == KIND_64 && flags_1592(actor(), FLAG_20) &&
          (psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) == 0)
        reg(R_S1) = 32;
      goto tail;
    }
    if (n == 3) {
      if (flags_1592(actor(), FLAG_20)) reg(R_S1) = 33;
      goto tail;
    }
    if (kind_of(actor()) != KIND_65) goto tail;
  }
  KIT_CALL_NOADDR(2, game_task::game_flag_20000000_set);
  if (reg(R_V0) == 1 && flags_1592(actor(), FLAG_20)) reg(R_S1) = (reg(R_S1) & 0xFFFF) == 1 ? 31u : 30u;
tail:
  KIT_CALL_NOADDR_WITH(3, game_task::actor_change_action, actor(), 3, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20370 em54_set_action_group4: a0 the actor, a1 the action number, a2 the mode. Actions 3
// to 15 take the preparations 0x09d203c4 .. 0x09d2044c through the table at action - 3.
KIT_ENTRIES(em54_set_action_group4, inner(0x09d203c4), inner(0x09d203d4), inner(0x09d2040c), inner(0x09d2041c),
            inner(0x09d2042c), inner(0x09d2043c), inner(0x09d2044c));
KIT_BODY(em54_set_action_group4) {
  KIT_BEGIN(em54_set_action_group4);
  KIT_FRAME_OPEN(GROUP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (kit::sub(reg(R_S1) & 0xFFFF, EM54_GROUP4_PREPARATIONS_FIRST) >= EM54_GROUP4_PREPARATIONS_COUNT) goto tail;
  reg(R_A0) = actor();
  KIT_JUMP(psp_load_u32(EM54_GROUP4_PREPARATIONS + 4 * kit::sub(reg(R_S1) & 0xFFFF, EM54_GROUP4_PREPARATIONS_FIRST)));

  KIT_LABEL(0x09d203c4);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(1, game_task::actor_gauge2_end);
  goto tail;
  KIT_LABEL(0x09d203d4);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, em54_state_flag_set);
  psp_store_u8(actor() + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(actor() + GAME_ACTOR_PART_STATE), 1) & 0xFF);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(3, game_task::actor_state_apply);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(4, game_task::actor_gauge_dispatch);
  reg(R_A0) = actor();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(5, game_task::actor_update_1908);
  goto tail;
  KIT_LABEL(0x09d2040c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(6, game_task::actor_gauge3_end);
  goto tail;
  KIT_LABEL(0x09d2041c);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, em54_state_flag_set);
  goto tail;
  KIT_LABEL(0x09d2042c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(8, game_task::actor_gauge_dispatch);
  goto tail;
  KIT_LABEL(0x09d2043c);
  psp_store_u8(actor() + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(actor() + GAME_ACTOR_PART_STATE), 1) & 0xFF);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(9, game_task::actor_gauge_dispatch);
tail:
  KIT_LABEL(0x09d2044c);  // no preparation; the change of action
  KIT_CALL_NOADDR_WITH(10, game_task::actor_change_action, actor(), 4, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
