// The entry effects of a request for a group-0 or group-1 em17 action: the motion speed, the
// gauge and status steps by index for group 0, and for group 1 the approach set-up (through the
// overlay's case table), the random step timer and the low-health redirect; then the action
// change. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// Both keep a 16-byte frame: s0 (the monster), s1 (the index), s2 (the mode) and ra.
constexpr kit::frame_layout ENTRY_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
constexpr u32 GROUP1_CASES = 18;
constexpr u32 FLAG_SECOND_IDLE = 0x20;  // in GAME_ACTOR_MOTION_FLAGS

// The entry's registers: s0 the monster, s1 the index (low halfword), s2 the mode.
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
}
void monster_arg() { reg(R_A0) = reg(R_S0); }
void speed(f32 s) { psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, s); }
// actor_approach_begin (monster, flags, distance without a target, stop distance).
void approach_args(u32 flags, f32 a, f32 b) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = flags;
  guest_regs.f[12] = a;
  guest_regs.f[13] = b;
}
// The random step timer: (the action's random halfword mod 120 + 180) / 2, 90 to 149.
void random_timer() {
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) % 120 + 180) / 2);
}
void control_step() {
  if (controlled(reg(R_S0)) && psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 0);
    random_timer();
  }
}
void target_step() {
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE) == 0) random_timer();
}

}  // namespace

// 0x09d1d8d0 em17_enter_group0: a0 the monster, a1 the index, a2 the mode.
KIT_BODY(em17_enter_group0) {
  KIT_BEGIN(em17_enter_group0);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  take_arguments();
  speed(1.0f);
  {
    const u32 i = reg(R_S1);
    monster_arg();
    if (i == 1) {
      if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & FLAG_SECOND_IDLE) != 0) reg(R_S1) = 2;
    } else if (i == 18) {
      KIT_CALL_NOADDR(1, game_task::actor_reset_gauge_block_b);
    } else if (i == 20 || i == 29) {
      KIT_CALL_NOADDR(2, game_task::actor_gauge0_end);
    } else if (i == 22) {
      speed(0.0f);
    } else if (i == 23) {
      KIT_CALL_NOADDR(3, game_task::actor_reset_gauge_block);
    } else if (i == 24) {
      KIT_CALL_NOADDR(4, game_task::actor_gauge0_raise_threshold);
    } else if (i == 26) {
      speed(0.0f);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(5, game_task::actor_set_status);
    } else if (i == 27 || i == 31) {
      KIT_CALL_NOADDR(6, game_task::actor_gauge1_end);
    } else if (i == 28) {
      KIT_CALL_NOADDR(7, game_task::actor_gauge1_raise_threshold);
    } else if (i == 33) {
      KIT_CALL_NOADDR(8, game_task::actor_gauge2_raise_threshold);
    } else if (i == 34) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTER_1522, 0);
    } else if (i == 35) {
      KIT_CALL_NOADDR(9, game_task::actor_gauge3_raise_threshold);
    } else if (i == 37) {
      for (u32 w = 0; w < 4; ++w) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + 4 * w, psp_load_u32(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 4 * w));
      }
    } else if (i == 38) {
      reg(R_A1) = 38;
      reg(R_A2) = reg(R_S2);
      KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_AREA_MOVED));
    }
  }
  set_stance(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(11, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dae0 em17_enter_group1: a0 the monster, a1 the index, a2 the mode. Word n of
// EM17_GROUP1_CASES names index n's case entry; the entries end in the change step 0x09d1de5c,
// which returns through 0x09d1de70.
KIT_ENTRIES(em17_enter_group1, inner(0x09d1db38), inner(0x09d1dc20), inner(0x09d1dc80), inner(0x09d1dce0),
            inner(0x09d1dcec), inner(0x09d1dd44), inner(0x09d1dd90), inner(0x09d1dddc), inner(0x09d1de34),
            inner(0x09d1de44), inner(0x09d1de5c), inner(0x09d1de60), inner(0x09d1de70));
KIT_BODY(em17_enter_group1) {
  KIT_BEGIN(em17_enter_group1);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  take_arguments();
  set_stance(reg(R_S0), 0);
  speed(1.0f);
  if (reg(R_S1) >= GROUP1_CASES) goto change;
  KIT_JUMP(psp_load_u32(EM17_GROUP1_CASES + 4 * reg(R_S1)));

  KIT_LABEL(0x09d1db38);  // indexes 0, 5, 13, 14 and the table's others
  if (reg(R_S1) == 13) {
    marks(reg(R_S0));
  } else if (reg(R_S1) == 0 || reg(R_S1) == 5 || reg(R_S1) == 14) {
    monster_arg();
    KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
    {
      const f32 limit_f = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) *
                          guest_regs.f[0];
      const u32 limit = kit::sext16(kit::trunc_w(limit_f) & 0xFFFF);
      if (kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS)), limit)) {
        reg(R_S1) = 6;
        goto low_health;
      }
    }
  }
  approach_args(0, 1000.0f, 500.0f);
  KIT_CALL_NOADDR(2, game_task::actor_approach_begin);
  control_step();
  goto change;

  KIT_LABEL(0x09d1dc20);
  approach_args(0, 1000.0f, 700.0f);
  KIT_CALL_NOADDR(3, game_task::actor_approach_begin);
  control_step();
  goto change;

  KIT_LABEL(0x09d1dc80);
  approach_args(0, 1000.0f, 700.0f);
  KIT_CALL_NOADDR(4, game_task::actor_approach_begin);
  control_step();
  goto change;

  KIT_LABEL(0x09d1dce0);  // the dispatch request only: the action stays
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto done;

  KIT_LABEL(0x09d1dcec);
  speed(1.28f);
  approach_args(2, 200.0f, 0.0f);
  KIT_CALL_NOADDR(5, game_task::actor_approach_begin);
  target_step();
  goto change;

  KIT_LABEL(0x09d1dd44);
  approach_args(2, 300.0f, 0.0f);
  KIT_CALL_NOADDR(6, game_task::actor_approach_begin);
  target_step();
  goto change;

low_health:
  KIT_LABEL(0x09d1dd90);
  approach_args(6, 0.0f, 0.0f);
  KIT_CALL_NOADDR(7, game_task::actor_approach_begin);
  target_step();
  goto change;

  KIT_LABEL(0x09d1dddc);
  speed(1.2f);
  approach_args(2, 300.0f, 300.0f);
  KIT_CALL_NOADDR(8, game_task::actor_approach_begin);
  target_step();
  goto change;

  KIT_LABEL(0x09d1de34);
  monster_arg();
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HP_BRACKET));
  KIT_CALL_NOADDR(9, game_task::actor_add_damage_points);
  goto change;

  KIT_LABEL(0x09d1de44);
  marks(reg(R_S0));

change:
  KIT_LABEL(0x09d1de5c);  // the change step
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09d1de60);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1de68, game_task::actor_change_action);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
