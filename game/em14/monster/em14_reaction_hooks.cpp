// The em14 monster's periodic class-0x06 effect and its class-0x18 reaction with the change to
// action (4, 10) or (4, 9), and the empty method after it. Main thread only, while em14 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em14 {
namespace {

constexpr u32 CLASS06_PERIOD = 60, CLASS06_KIND = 3, EFFECT_JOINT = 34;
constexpr f32 CLASS06_Y = 100.0f, CLASS06_SIZE = 2.0f;
constexpr u32 QUIET_STATE = 4, SWITCH_STATE = 2;  // GAME_ACTOR_GROUND
constexpr u32 REACTION_EVENT = 10, CLASS18_KIND = 2;
constexpr f32 CLASS18_RADIUS = 150.0f, CLASS18_SCALE = 3.0f;
constexpr u32 GAUGE_FULL_BIT_3 = 8;  // in GAME_ACTOR_GAUGE_FULL: no action change
constexpr u32 REACTION_GROUP = 4, REACTION_NUMBER = 10, SWITCH_NUMBER = 9, REACTION_MODE = 2;

u32 tick() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// The actions the change to (4, 10) leaves alone: all of group 2, (0, 28), (0, 29), (0, 33) and
// (4, 6), (4, 13), (4, 14), (4, 17), (4, 18).
bool keeps_action(u32 m) {
  const u32 g = psp_load_u8(m + GAME_ACTOR_ACTION_SET), a = psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER);
  if (g == 2) return true;
  if (g == 0) return a == 28 || a == 29 || a == 33;
  if (g == 4) return a == 6 || a == 13 || a == 14 || a == 17 || a == 18;
  return false;
}

}  // namespace
}  // namespace game::em14

// The monster's action change to (4, NUMBER, 2) through its virtual word +136, with the step byte
// cleared first; the monster in s0.
#define EM14_REACTION_CHANGE(N, NUMBER)                                                          \
  do {                                                                                           \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);                                           \
    MONSTER_CHANGE_ACTION_NOADDR(N, kit::reg(R_S0), REACTION_GROUP, (NUMBER), REACTION_MODE);   \
  } while (0)

namespace game::em14 {

// 0x09d26f38 em14_periodic_class06_spawn: a0 the monster. On every 60th count of the game state a
// class-0x06 object of kind 3 at joint 34, offset (0, 100, 0), size 2. 32-byte frame: ra +12, the
// offset +16 (its fourth word left as the frame holds it).
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 12}}};
KIT_BODY(em14_periodic_class06_spawn) {
  KIT_BEGIN(em14_periodic_class06_spawn);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (tick() % CLASS06_PERIOD == 0) {
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, CLASS06_Y);
    psp_store_float(reg(R_SP) + 24, 0.0f);
    reg(R_A1) = CLASS06_KIND;
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26f98 em14_class18_and_action_4_10: a0 the monster. Unless its state byte is 4: event 10
// for the kind's hold time, the class-0x18 object at joint 34, and, with a controller and no lock,
// the change to (4, 9) from state 2, else to (4, 10) outside the actions it keeps. The empty method
// 0x09d27188 follows it. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em14_class18_and_action_4_10, inner(0x09d27188));
KIT_BODY(em14_class18_and_action_4_10) {
  KIT_BEGIN(em14_class18_and_action_4_10);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == QUIET_STATE) goto reaction_done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_EVENT);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS +
                                       kit::mul(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_KIND;
  reg(R_A2) = EFFECT_JOINT;
  guest_regs.f[12] = CLASS18_RADIUS;
  guest_regs.f[13] = CLASS18_SCALE;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto reaction_done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1 || (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_FULL_BIT_3) != 0) goto reaction_done;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == SWITCH_STATE) {
    EM14_REACTION_CHANGE(3, SWITCH_NUMBER);
  } else if (!keeps_action(reg(R_S0))) {
    EM14_REACTION_CHANGE(4, REACTION_NUMBER);
  }
reaction_done:
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09d27188);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em14
