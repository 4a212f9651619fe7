// Family 2's action setter: every action request of a Family2Actor passes through it (the class's
// virtual slot GAME_ACTOR_VT_ACTION_CHANGE). Per group it prepares the new action (gauge states,
// the aim at a target or the home point, the travel budget and a starting velocity), may refuse a
// move that has nothing left to travel, and hands the request to actor_change_action. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family2_actor.h"
#include "game_records/game_task/family2_work.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 GROUP_COUNT = 6;
constexpr u32 KIND_80 = 80;
constexpr f32 APPROACH_MARGIN = 600.0f;
constexpr f32 PLAYER_OFFSET = 50.0f;
constexpr f32 AIM_RAISE = 20.0f;
constexpr f32 FLIGHT_SPEED = 10.0f;
constexpr f32 DASH_SPEED = 30.0f;

// The 128-byte frame: ra at +28, s5..s1 at +24..+8, s0 at +4. In the cases s0 = the work
// record, s1 = mode, s2 = action, s3 = group, s4 = actor (and s5 = action in group 2).
constexpr u32 FRAME = 128, RA_SLOT = 28, S5_SLOT = 24, S4_SLOT = 20, S3_SLOT = 16, S2_SLOT = 12, S1_SLOT = 8,
              S0_SLOT = 4;

u32 action16() { return reg(R_S2) & 0xFFFF; }
u32 actor() { return reg(R_S4); }
bool untargeted() { return psp_load_u16(actor() + GAME_ACTOR_REQUEST_MODE) == 0; }
bool player_target() {
  return psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(actor() + GAME_ACTOR_CURRENT_PARAM) == 0;
}
f32 budget() { return psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT); }
// 45 to 104 frames, from the action's random value.
void untargeted_timer() {
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, (psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % 120 + 90) / 2);
}
void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
f32 ground_distance_to_target() {
  const u32 a = actor();
  return vec::distance({psp_load_float(a + GAME_ACTOR_POSITION), 0.0f, psp_load_float(a + GAME_ACTOR_POSITION_Z)},
                       {psp_load_float(a + GAME_ACTOR_TARGET_POINT), 0.0f, psp_load_float(a + GAME_ACTOR_TARGET_POINT + 8)});
}
void raise_aim() {
  psp_store_float(actor() + GAME_ACTOR_TARGET_Y, psp_load_float(actor() + GAME_ACTOR_TARGET_Y) + AIM_RAISE);
}

}  // namespace

// actor_approach_begin(actor, FLAGS, f12 = the travel budget, f13 = SECOND).
#define FAM2_APPROACH(N, FLAGS, SECOND)                        \
  reg(R_A0) = actor();                                         \
  reg(R_A1) = (FLAGS);                                         \
  freg(12) = budget();                                         \
  freg(13) = (SECOND);                                         \
  KIT_CALL_NOADDR(N, actor_approach_begin)

// 0x09b0f8e8 fam2_set_action: a0 = actor, a1 = group, a2 = action, a3 = mode; v0 that of
// actor_change_action, or as it was when the change is refused (the decision request is raised
// again instead).
constexpr kit::frame_layout FAM2_SET_ACTION_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S5, S5_SLOT}, {R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT},
         {R_S0, S0_SLOT}}};
KIT_ENTRIES(fam2_set_action, inner(0x09b0f944), inner(0x09b0f988), inner(0x09b0fb28), inner(0x09b0fde4),
            inner(0x09b0fe64), inner(0x09b0fea8), inner(0x09b0fed8), inner(0x09b0fedc), inner(0x09b0feec));
KIT_BODY(fam2_set_action) {
  KIT_BEGIN(fam2_set_action);
  KIT_FRAME_OPEN(FAM2_SET_ACTION_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY2_ACTOR_WORK);
  if ((reg(R_S3) & 0xFFFF) >= GROUP_COUNT) goto change;
  KIT_JUMP(psp_load_u32(FAM2_SET_ACTION_GROUP_CASES + 4 * (reg(R_S3) & 0xFFFF)));

  KIT_LABEL(0x09b0f944);  // group 0: gauge 0
  reg(R_A0) = actor();
  if (action16() == 4) {
    KIT_CALL_NOADDR(1, actor_gauge0_raise_threshold);
  } else if (action16() == 3) {
    KIT_CALL_NOADDR(2, actor_gauge0_end);
  }
  goto change;

  KIT_LABEL(0x09b0f988);  // group 1: the ground approaches
  if (action16() == 1) {
    FAM2_APPROACH(3, 2, PLAYER_OFFSET);
    if (untargeted()) {
      untargeted_timer();
    } else if (budget() <= 0.0f) {
      goto refuse;
    }
  } else if (action16() == 0) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 1);
    if (untargeted()) copy4(actor() + GAME_ACTOR_TARGET_POINT, reg(R_S0) + FAMILY2_WORK_HOME_POINT);
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, APPROACH_MARGIN + ground_distance_to_target());
    if (!untargeted() && player_target()) {
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, budget() - PLAYER_OFFSET);
    }
  }
  goto change;

  KIT_LABEL(0x09b0fb28);  // group 2: the flights
  reg(R_S5) = action16();
  if (reg(R_S5) == 15) {
    psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_SHOWN);
    goto change;
  }
  if (reg(R_S5) == 14) {
    psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
    goto change;
  }
  if (reg(R_S5) == 9) {  // back over the home point
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
    copy4(actor() + GAME_ACTOR_TARGET_POINT, reg(R_S0) + FAMILY2_WORK_HOME_POINT);
    raise_aim();
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT,
                    vec::distance(vec::load3(actor() + GAME_ACTOR_POSITION), vec::load3(actor() + GAME_ACTOR_TARGET_POINT)));
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, FLIGHT_SPEED);
    goto change;
  }
  if (reg(R_S5) == 8) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, untargeted() ? 0 : 1);
    goto change;
  }
  if (reg(R_S5) != 5 && reg(R_S5) != 10 && reg(R_S5) != 11) goto change;
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
  if (untargeted()) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
    untargeted_timer();
    goto change;
  }
  psp_store_u8(actor() + GAME_ACTOR_APPROACH, 1);
  if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) != KIND_80) raise_aim();
  if (reg(R_S5) == 10) {
    const u32 linked = psp_load_u32(actor() + GAME_ACTOR_PARTNER);
    if (linked != 0) copy4(actor() + GAME_ACTOR_TARGET_POINT, linked + GAME_ACTOR_POSITION);
    FAM2_APPROACH(6, 10, 100.0f);
  } else {
    FAM2_APPROACH(7, 10, 5.0f);
    if (player_target() && budget() <= 0.0f) goto refuse;
  }
  {
    const u32 a = actor();
    f32 d[4] = {psp_load_float(a + GAME_ACTOR_TARGET_POINT) - psp_load_float(a + GAME_ACTOR_POSITION),
                psp_load_float(a + GAME_ACTOR_TARGET_Y) - psp_load_float(a + GAME_ACTOR_POSITION_Y),
                psp_load_float(a + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(a + GAME_ACTOR_POSITION_Z),
                psp_load_float(a + GAME_ACTOR_TARGET_POINT_W)};
    const f32 square = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3];
    const f32 scale = square == 0.0f ? 0.0f : kit::div_s(1.0f, vec::vsqrt(square));
    const f32 speed = reg(R_S5) == 5 ? DASH_SPEED : FLIGHT_SPEED;
    for (u32 i = 0; i < 3; ++i) {
      f32 e = d[i] * scale;
      if (e > 1.0f) e = 1.0f;
      if (e < -1.0f) e = -1.0f;
      psp_store_float(a + GAME_ACTOR_VELOCITY + 4 * i, e * speed);
    }
  }
  goto change;

  KIT_LABEL(0x09b0fde4);  // group 3: the turn toward the target
  if (action16() == 3) {
    FAM2_APPROACH(8, 2, -100.0f);
    if (untargeted()) {
      untargeted_timer();
    } else if (budget() <= 0.0f) {
      goto refuse;
    }
  }
  goto change;

  KIT_LABEL(0x09b0fe64);  // group 4: gauge 2
  reg(R_A0) = actor();
  if (action16() == 7) {
    KIT_CALL_NOADDR(9, actor_gauge2_raise_threshold);
  } else if (action16() == 6) {
    KIT_CALL_NOADDR(10, actor_gauge2_end);
  }
  goto change;

  KIT_LABEL(0x09b0fea8);  // group 5: action 2 re-placed when the record manager says so
  if (action16() == 2) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(11, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(12, actor_place_at_spawn);
    }
  }
  goto change;
refuse:
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto done;
change:
  KIT_LABEL(0x09b0fed8);  // fam2_set_action_change
  reg(R_A0) = reg(R_S4);
  KIT_LABEL(0x09b0fedc);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL(0x09b0fee4, actor_change_action);  // returns into fam2_set_action_return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
