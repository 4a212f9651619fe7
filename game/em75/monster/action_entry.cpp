// The em75 monster's entry of action sets 0 and 1 (the preparations by action number before the
// actor core's change of action) and its low-hit-point test. Main thread only, while em75 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <initializer_list>

#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// Both entries' 16-byte frame: s0 the mode +0, s1 the number +4, s2 the actor +8, ra +12 (the
// layout the shared three-register return takes).
constexpr u32 FRAME = 16, AT_S0 = 0, AT_S1 = 4, AT_S2 = 8, AT_RA = 12;
constexpr kit::frame_layout ENTRY_FRAME{FRAME, {{R_RA, AT_RA}, {R_S2, AT_S2}, {R_S1, AT_S1}, {R_S0, AT_S0}}};
constexpr u32 SET1_CASES = 43;
constexpr f32 TURN_SPAN = 1000.0f, TURN_RATE_3000 = 3000.0f;

u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
bool kind_76_88(u32 actor) { return kind_of(actor) == 76 || kind_of(actor) == 88; }
// The low halfword, signed, of (float)(maximum hit points) x factor truncated.
s32 hit_point_mark(u32 actor, f32 factor) {
  const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))));
  return kit::as_signed(kit::sext16(kit::trunc_w(max * factor) & 0xFFFF));
}
s32 hit_points(u32 actor) { return kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS))); }

// After the entry's frame is opened: the arguments taken, the motion speed and the mode byte
// reset.
void start_entry() {
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
}

}  // namespace

// The turn toward the target: actor_turn_rate_update (actor, FLAGS, 1000.0, RATE).
#define EM75_ENTRY_TURN(N, FLAGS, RATE)                    \
  do {                                                     \
    kit::reg(R_A0) = kit::reg(R_S2);                       \
    kit::reg(R_A1) = (FLAGS);                              \
    guest_regs.f[12] = TURN_SPAN;                          \
    guest_regs.f[13] = (RATE);                             \
    KIT_CALL_NOADDR(N, game_task::actor_turn_rate_update); \
  } while (0)

// 0x09d3c8d8 em75_enter_action_set0: a0 the monster, a1 the number, a2 the mode. The number's
// preparation, then the change of action (set 0).
KIT_BODY(em75_enter_action_set0) {
  KIT_BEGIN(em75_enter_action_set0);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  start_entry();
  {
    const u32 n = reg(R_S1) & 0xFFFF;
    if (n == 30) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 4);
    } else if (n == 24) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTER_1522, 0);
    } else if (n == 23) {
      KIT_CALL_NOADDR_WITH(1, game_task::actor_gauge3_raise_threshold, kit::reg(R_S2));
    } else if (n == 22) {
      KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge2_raise_threshold, kit::reg(R_S2));
    } else if (n == 20 || n == 17) {
      KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge1_end, kit::reg(R_S2));
    } else if (n == 19 || n == 31 || n == 15) {
      KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge0_end, kit::reg(R_S2));
    } else if (n == 18) {
      KIT_CALL_NOADDR_WITH(5, game_task::actor_gauge1_raise_threshold, kit::reg(R_S2));
    } else if (n == 32 || n == 16) {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_gauge0_raise_threshold, kit::reg(R_S2));
    } else if (n == 14) {
      KIT_CALL_NOADDR_WITH(7, game_task::actor_reset_gauge_block, kit::reg(R_S2));
    } else if (n == 29) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 4);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_reset_gauge_block, kit::reg(R_S2));
    } else if (n == 28) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 4);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_reset_gauge_block_b, kit::reg(R_S2));
      psp_store_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK, 0);
    } else if (n == 13) {
      KIT_CALL_NOADDR_WITH(10, game_task::actor_reset_gauge_block_b, kit::reg(R_S2));
    } else if (n == 11) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 1000;
      KIT_CALL_NOADDR(11, game_task::actor_select_slot_triple);
    } else if (n == 1) {
      if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 1 || kind_76_88(reg(R_S2))) reg(R_S1) = 2;
    }
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3cb18 em75_enter_action_set1: a0 the monster, a1 the number, a2 the mode. Numbers below 43
// go through the case table (s2 the actor, s1 the number, s0 the mode); each case prepares and
// ends at the change of action 0x09d3cd20 (or returns without one, 0x09d3cd14); every path leaves
// through the shared three-register return, the routine's own exit block.
KIT_ENTRIES(em75_enter_action_set1, inner(0x09d3cb6c), inner(0x09d3cb80), inner(0x09d3cb84), inner(0x09d3cbe0),
            inner(0x09d3cc18), inner(0x09d3cc24), inner(0x09d3cc48), inner(0x09d3cc68), inner(0x09d3cc78),
            inner(0x09d3cc94), inner(0x09d3ccb8), inner(0x09d3ccd8), inner(0x09d3ccfc), inner(0x09d3cd14),
            inner(0x09d3cd1c), inner(0x09d3cd20), inner(0x09d3cd34));
KIT_BODY(em75_enter_action_set1) {
  KIT_BEGIN(em75_enter_action_set1);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  start_entry();
  if ((reg(R_S1) & 0xFFFF) >= SET1_CASES) goto set1_return;
  reg(R_A0) = reg(R_S2);
  KIT_JUMP(psp_load_u32(kit::add(EM75_SET1_CASES, kit::mul(4, reg(R_S1) & 0xFFFF))));

  KIT_LABEL(0x09d3cb6c);  // kind 81 takes number 6, then the hit-point choice
  if (kind_of(reg(R_S2)) == 81) reg(R_S1) = 6;
  goto set1_hp_choice;
  KIT_LABEL(0x09d3cb80);
  reg(R_A0) = reg(R_S2);
set1_hp_choice:
  KIT_LABEL(0x09d3cb84);  // below the kind's share of the maximum: number 1; the turn
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
  if (hit_points(reg(R_S2)) < hit_point_mark(reg(R_S2), guest_regs.f[0])) reg(R_S1) = 1;
  EM75_ENTRY_TURN(2, 0, 500.0f);
  goto set1_change;
  KIT_LABEL(0x09d3cbe0);  // status 1, or kinds 76 and 88: number 3
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 1 || kind_76_88(reg(R_S2))) reg(R_S1) = 3;
  goto set1_change;
  KIT_LABEL(0x09d3cc18);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 4);
  goto set1_change;
  KIT_LABEL(0x09d3cc24);
  EM75_ENTRY_TURN(3, 2, -700.0f);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
  goto set1_change;
  KIT_LABEL(0x09d3cc48);
  EM75_ENTRY_TURN(4, 0, 700.0f);
  goto set1_change;
  KIT_LABEL(0x09d3cc68);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S2) + GAME_ACTOR_COLLISION_FLAGS) | 1);
  goto set1_change;
  KIT_LABEL(0x09d3cc78);
  EM75_ENTRY_TURN(5, 0, 0.0f);
  goto set1_change;
  KIT_LABEL(0x09d3cc94);
  EM75_ENTRY_TURN(6, 2, 700.0f);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
  goto set1_change;
  KIT_LABEL(0x09d3ccb8);
  EM75_ENTRY_TURN(7, 2, 1000.0f);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
  goto set1_change;
  KIT_LABEL(0x09d3ccd8);
  EM75_ENTRY_TURN(8, 2, 100.0f);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
  goto set1_change;
  KIT_LABEL(0x09d3ccfc);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
  psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, TURN_RATE_3000);
  goto set1_change;
  KIT_LABEL(0x09d3cd14);  // no change of action
  goto set1_return;
  KIT_LABEL(0x09d3cd1c);
  reg(R_A0) = reg(R_S2);
set1_change:
  KIT_LABEL(0x09d3cd20);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(9, game_task::actor_change_action);
set1_return:
  KIT_FRAME_RELOAD_RA();
  // 0x09d3cd34 em75_epilogue_s0s2: s2, s1 and s0 from the frame, which it closes; ra is loaded.
  KIT_LABEL(0x09d3cd34);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d3c738 em75_low_hp_state_test: a0 the monster; v0 1 when it may take the low-hit-point
// reaction, else 0. A leaf; v1, a1 and a2 change.
KIT_BODY(em75_low_hp_state_test) {
  KIT_ENTER(em75_low_hp_state_test);
  const u32 actor = reg(R_A0);
  reg(R_V0) = 0;
  reg(R_V1) = kind_of(actor);
  if (kind_76_88(actor)) {
    reg(R_A1) = static_cast<u32>(hit_point_mark(actor, 0.25f));
    if (kit::slt(reg(R_A1), static_cast<u32>(hit_points(actor)))) KIT_RETURN();
  }
  reg(R_A2) = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  if (psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 4) {
    for (const u32 n : {12u, 13u, 14u, 17u, 18u, 19u, 24u, 26u})
      if (reg(R_A2) == n) KIT_RETURN();
  }
  if (psp_load_u8(actor + GAME_ACTOR_GROUND) == 2) KIT_RETURN();
  if (psp_load_u8(actor + GAME_ACTOR_PART_STATE) != 0) KIT_RETURN();
  if (reg(R_V1) == 81 &&
      (psp_load_u8(actor + GAME_ACTOR_BYTE_1434) < 4 || (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & 0x20) == 0))
    KIT_RETURN();
  reg(R_V0) = 1;
  KIT_RETURN();
}

}  // namespace game::em75
