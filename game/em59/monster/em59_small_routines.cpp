// The em59 monster class's small operations: its three-way query, the low-hit-points check in
// software doubles, the state-class test game_task asks for kind 59, the periodic class-0x06
// effect, the class-0x18 reaction with its change of action, the destructor and three empty
// methods. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 NO_CLASS = 0xFFFF;
constexpr u32 THIRTY_PERCENT_LOW = 0x33333333, THIRTY_PERCENT_HIGH = 0x3FD33333;  // the double 0.3
constexpr u32 STATE_CLASS = 2;
constexpr u32 EFFECT_EVERY = 60, EFFECT_A1 = 3, EFFECT_A2 = 37;
constexpr f32 EFFECT_LIFT = 100.0f, EFFECT_SIZE = 2.0f;
// The periodic effect's 32-byte frame, its slots chosen here: the vector at +16, ra +12.
constexpr u32 EFFECT_FRAME = 32, VECTOR_SLOT = 16;
constexpr u32 REACTION_EVENT = 10;
constexpr u32 CLASS18_A1 = 2, CLASS18_A2 = 37;
constexpr f32 CLASS18_F12 = 200.0f, CLASS18_F13 = 3.5f;
constexpr u32 CHANGE_BLOCKED = 0x08;

u32 kind_hold_time(u32 m) {
  return kit::sext16(psp_load_u16(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME,
                                           kit::mul(psp_load_u8(m + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE))));
}

}  // namespace

// 0x09d26400 em59_query: a0 the monster, a1 the selector (low byte): 2 the state code, 1 the area
// class of GameState's area number, 0 the mode flag; otherwise 0. 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_QUERY_FRAME{FRAME, {{R_RA, 12}}};
KIT_BODY(em59_query) {
  KIT_BEGIN(em59_query);
  KIT_FRAME_OPEN(EM59_QUERY_FRAME);
  {
    const u32 s = reg(R_A1) & 0xFF;
    if (s == 2) {
      KIT_CALL_NOADDR(1, em59_state_classifier);
    } else if (s == 1) {
      const u32 b = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      const u32 h = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
      reg(R_V0) = h == NO_CLASS ? b : (h & 0xFF);
    } else if (s == 0) {
      KIT_CALL_NOADDR(2, em59_mode_flag_test);
      reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26498 em59_low_hit_points_check: a0 the monster; v0 = 1 at 30 % of the maximum or below, on
// the ground and with +1401 at 0. 16-byte frame (its slots chosen here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_LOW_HIT_POINTS_CHECK_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_low_hit_points_check) {
  KIT_BEGIN(em59_low_hit_points_check);
  KIT_FRAME_OPEN(EM59_LOW_HIT_POINTS_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) != MOVING) {
    reg(R_A0) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX));
    KIT_CALL_NOADDR(1, eboot::__floatsidf);
    reg(R_A0) = THIRTY_PERCENT_LOW;
    reg(R_A1) = THIRTY_PERCENT_HIGH;
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = reg(R_V1);
    KIT_CALL_NOADDR(2, eboot::__muldf3);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_V1);
    KIT_CALL_NOADDR(3, eboot::__fixdfsi);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS))) > kit::as_signed(kit::sext16(reg(R_V0) & 0xFFFF))) {
      reg(R_V0) = 0;
    } else {
      reg(R_V0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE) == 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26a08 em59_state_class_is_2: a0 the monster; v0 = 1 when the state code is 2. 16-byte
// frame: ra +12.
constexpr kit::frame_layout EM59_STATE_CLASS_IS_2_FRAME{FRAME, {{R_RA, 12}}};
KIT_BODY(em59_state_class_is_2) {
  KIT_BEGIN(em59_state_class_is_2);
  KIT_FRAME_OPEN(EM59_STATE_CLASS_IS_2_FRAME);
  KIT_CALL_NOADDR(1, em59_state_classifier);
  reg(R_V0) = kit::sext8(reg(R_V0) & 0xFF) == STATE_CLASS ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d268a8 em59_periodic_class06_effect: a0 the monster; every 60th tick of the GameState
// counter, the class-0x06 object 100 above it.
constexpr kit::frame_layout EM59_PERIODIC_CLASS06_EFFECT_FRAME{EFFECT_FRAME, {{R_RA, 12}}};
KIT_BODY(em59_periodic_class06_effect) {
  KIT_BEGIN(em59_periodic_class06_effect);
  KIT_FRAME_OPEN(EM59_PERIODIC_CLASS06_EFFECT_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % EFFECT_EVERY == 0) {
    psp_store_float(reg(R_SP) + VECTOR_SLOT, 0.0f);
    psp_store_float(reg(R_SP) + VECTOR_SLOT + 4, EFFECT_LIFT);
    psp_store_float(reg(R_SP) + VECTOR_SLOT + 8, 0.0f);
    reg(R_A1) = EFFECT_A1;
    reg(R_A2) = EFFECT_A2;
    reg(R_A3) = kit::add(reg(R_SP), VECTOR_SLOT);
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26908 em59_class18_reaction: a0 the monster; the class-0x18 object with the kind's hold
// time, then (4, 9) in the air or (4, 10) on the ground where this machine may change the action.
// 16-byte frame (its slots chosen here): s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_CLASS18_REACTION_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_class18_reaction) {
  KIT_BEGIN(em59_class18_reaction);
  KIT_FRAME_OPEN(EM59_CLASS18_REACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_EVENT);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, kind_hold_time(reg(R_S0)) & 0xFFFF);
  reg(R_A1) = CLASS18_A1;
  reg(R_A2) = CLASS18_A2;
  reg(R_A3) = kind_hold_time(reg(R_S0));
  guest_regs.f[12] = CLASS18_F12;
  guest_regs.f[13] = CLASS18_F13;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (geometry::controlled(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
    if ((reg(R_V0) & 0xFF) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & CHANGE_BLOCKED) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      change_args(reg(R_S0), 4, psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING ? 9 : 10, 2);
      KIT_CALL_TO_NOADDR(3, change_action_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26a68 em59_destroy: a0 the object (or 0), a1 the flags (low 16 bits signed: above 0 the
// delete); v0 = the object. 16-byte frame (its slots chosen here): s0 (the object) +4, s1 (the
// flags) +8, ra +12.
constexpr kit::frame_layout EM59_DESTROY_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em59_destroy) {
  KIT_BEGIN(em59_destroy);
  KIT_FRAME_OPEN(EM59_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, EM59_SMALL_ROUTINES_CLASS_TABLE);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_base_destructor);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d268a0 em59_empty_method_a, 0x09d26a00 em59_empty_method_b, 0x09d26ac8 em59_empty_method_c.
EM59_EMPTY_ACTION(em59_empty_method_a)
EM59_EMPTY_ACTION(em59_empty_method_b)
EM59_EMPTY_ACTION(em59_empty_method_c)

}  // namespace game::em59
