// The em83 start routines of action groups 0 and 1: motion speed, stance, status gauges, the
// distance budget and the countdown of the coming action, then the actor core's change. Main
// thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 GROUP1_CASE_COUNT = 17;
constexpr u32 COUNTDOWN_CAP = 300;
constexpr f32 NEAR_DISTANCE = 1000.0f, MARGIN = 500.0f;

// ((r mod 120) + 180) / 2 of the change's random value: 90 to 149 frames.
u32 countdown_value(u32 monster) {
  kit::divu(psp_load_u16(monster + GAME_ACTOR_ACTION_SEED), 120);
  return kit::srl(kit::add(guest_regs.hi, 180), 1);
}

}  // namespace

// 0x09d1d990 em83_group0_action_start: a0 the monster, a1 the action index (low 16 bits select,
// the word passed on), a2 the hand-off mode. 32-byte frame, this body's own choice: the monster
// in s0 (+16), the index in s1 (+20), the mode in s2 (+24), ra +28.
constexpr kit::frame_layout EM83_GROUP0_ACTION_START_FRAME{
    32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em83_group0_action_start) {
  KIT_BEGIN(em83_group0_action_start);
  KIT_FRAME_OPEN(EM83_GROUP0_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_V1) = reg(R_S1) & 0xFFFF;
  if (reg(R_V1) == 42 || reg(R_V1) == 19 || reg(R_V1) == 17 || reg(R_V1) == 13) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_gauge1_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 41 || reg(R_V1) == 16 || reg(R_V1) == 12 || reg(R_V1) == 10) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge1_end, kit::reg(R_S0));
  } else if (reg(R_V1) == 22) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge3_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 21) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTER_1522, 0);
  } else if (reg(R_V1) == 20) {
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge2_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 15 || reg(R_V1) == 6) {
    KIT_CALL_NOADDR_WITH(5, game_task::actor_gauge0_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 14 || reg(R_V1) == 8 || reg(R_V1) == 5) {
    KIT_CALL_NOADDR_WITH(6, game_task::actor_gauge0_end, kit::reg(R_S0));
  } else if (reg(R_V1) == 3) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(7, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The approach set-up with flags FLAGS, f12 the distance without a target and f13 the margin.
#define EM83_APPROACH(n, FLAGS, NEAR, MARGIN_)  \
  do {                                          \
    kit::reg(R_A0) = kit::reg(R_S0);            \
    kit::reg(R_A1) = (FLAGS);                   \
    guest_regs.f[12] = (NEAR);                  \
    guest_regs.f[13] = (MARGIN_);               \
    KIT_CALL_NOADDR(n, game_task::actor_turn_rate_update); \
  } while (0)

// 0x09d1db60 em83_group1_action_start: a0 the monster, a1 the action index (low 16 bits select the
// case of the overlay's table, the word passed on unless a case replaces it), a2 the hand-off
// mode. 32-byte frame, this body's own choice: the monster in s0 (+16), the index in s1 (+20), the
// mode in s2 (+24), ra +28. The cases (0x09d1dbb8 ..) continue in that state.
constexpr kit::frame_layout EM83_GROUP1_ACTION_START_FRAME{
    32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em83_group1_action_start, inner(0x09d1dbb8), inner(0x09d1dc40), inner(0x09d1dc9c),
            inner(0x09d1dcbc), inner(0x09d1dce0), inner(0x09d1dd04), inner(0x09d1dd28),
            inner(0x09d1dd2c));
KIT_BODY(em83_group1_action_start) {
  KIT_BEGIN(em83_group1_action_start);
  KIT_FRAME_OPEN(EM83_GROUP1_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP1_CASE_COUNT) goto change;
  KIT_JUMP(psp_load_u32(EM83_GROUP1_START_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1dbb8);  // the hit-point check
  KIT_CALL_NOADDR_WITH(1, game_task::actor_kind_float_check, kit::reg(R_S0));
  {
    const u32 m = reg(R_S0);
    const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 limit = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]) & 0xFFFF);
    const u32 h = kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS));
    if (kit::as_signed(h) < kit::as_signed(limit)) {
      reg(R_S1) = 3;
      goto budget;
    }
  }
  EM83_APPROACH(2, 0, NEAR_DISTANCE, MARGIN);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) == 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, countdown_value(reg(R_S0)));
  }
  goto change;

budget:
  KIT_LABEL(0x09d1dc40);  // the distance budget from +1900, the countdown at most 300
  EM83_APPROACH(3, 6, psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT), 0.0f);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) == 0) {
    const u32 v = countdown_value(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::as_signed(v) > kit::as_signed(COUNTDOWN_CAP) ? COUNTDOWN_CAP : v);
  }
  goto change;

  KIT_LABEL(0x09d1dc9c);  // the distance budget, 1000.0 without a target
  EM83_APPROACH(4, 2, NEAR_DISTANCE, MARGIN);
  goto change;
  KIT_LABEL(0x09d1dcbc);
  EM83_APPROACH(5, 2, NEAR_DISTANCE, MARGIN);
  psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, 2000.0f);
  goto change;
  KIT_LABEL(0x09d1dce0);
  EM83_APPROACH(6, 2, NEAR_DISTANCE, MARGIN);
  psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, 1000.0f);
  goto change;
  KIT_LABEL(0x09d1dd04);
  EM83_APPROACH(7, 2, NEAR_DISTANCE, MARGIN);
  psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, 2500.0f);
  goto change;

  KIT_LABEL(0x09d1dd28);  // nothing before the change
change:
  KIT_LABEL(0x09d1dd2c);  // the change and the return
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(8, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
