// The em54 monster's small routines for effects and its timed state flag: the periodic class-06
// effect, the class-18 effect with its switch into group 4, the flag's set and clear, the test of
// the flag while the monster is free to act (two entries of one code) and an empty routine. Game
// thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 EFFECT_PERIOD = 60;
constexpr u32 CLASS06_A = 3, CLASS06_B = 37;
constexpr f32 CLASS06_SIZE = 2.0f, CLASS06_HEIGHT = 100.0f;
constexpr u32 CLASS18_BYTE = 2, CLASS18_VALUE = 37;
constexpr f32 CLASS18_LARGE = 270.0f, CLASS18_SMALL = 150.0f, CLASS18_SECOND = 3.0f;
constexpr u32 GAUGE_EVENT_VALUE = 10;
constexpr u32 GAUGE_FULL_BLOCK = 8;
constexpr u32 GROUP_4 = 4, ACTION_GROUNDED = 9, ACTION_OTHER = 10, MODE = 2;
constexpr u32 FLAG_TIME = 90;
constexpr u32 REACTION_BLOCK = 4;
constexpr u32 BLOCK_GROUP = 4, BLOCK_ACTION = 12;

u32 kind_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_KIND_BYTE); }

}  // namespace

// 0x09d1f210 em54_periodic_class06_spawn: a0 the effect's owner. Every 60th count of the game's
// counter, a class-06 effect at (0, 100, 0) of size 2. 32-byte frame: the position +0, ra +28.
constexpr kit::frame_layout EM54_PERIODIC_CLASS06_SPAWN_FRAME{32, {{R_RA, 28}}};
KIT_BODY(em54_periodic_class06_spawn) {
  KIT_BEGIN(em54_periodic_class06_spawn);
  KIT_FRAME_OPEN(EM54_PERIODIC_CLASS06_SPAWN_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % EFFECT_PERIOD == 0) {
    psp_store_float(reg(R_SP), 0.0f);
    psp_store_float(reg(R_SP) + 4, CLASS06_HEIGHT);
    psp_store_float(reg(R_SP) + 8, 0.0f);
    psp_store_u32(reg(R_SP) + 12, 0);
    reg(R_A1) = CLASS06_A;
    reg(R_A2) = CLASS06_B;
    reg(R_A3) = reg(R_SP);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f270 em54_spawn_class18_then_act: a0 the monster. The class-18 effect of its kind's hold
// time, then, with a target and nothing blocking, action (4, 9) when its state byte is 1 or 2, else
// (4, 10), in mode 2. 16-byte frame: s0 (monster) +0, ra +12.
constexpr kit::frame_layout EM54_SPAWN_CLASS18_THEN_ACT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_spawn_class18_then_act) {
  KIT_BEGIN(em54_spawn_class18_then_act);
  KIT_FRAME_OPEN(EM54_SPAWN_CLASS18_THEN_ACT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_VALUE);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME,
                psp_load_u16(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME,
                                      kit::mul(ACTOR_KIND_PARAMS_SIZE, kind_of(reg(R_S0))))));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_BYTE;
  reg(R_A2) = CLASS18_VALUE;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME));
  guest_regs.f[12] = kind_of(reg(R_S0)) == 64 || kind_of(reg(R_S0)) == 65 ? CLASS18_LARGE : CLASS18_SMALL;
  guest_regs.f[13] = CLASS18_SECOND;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1 || (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_FULL_BLOCK) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  {
    const u32 state = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = GROUP_4;
    reg(R_A2) = state == 1 || state == 2 ? ACTION_GROUNDED : ACTION_OTHER;
    reg(R_A3) = MODE;
  }
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f3b0 em54_noop
KIT_BODY(em54_noop) {
  KIT_ENTER(em54_noop);
  KIT_RETURN();
}

// 0x09d1f3b8 em54_state_flag_set: a0 the monster, a1 1 to set the flag (timer 90), else cleared.
KIT_BODY(em54_state_flag_set) {
  KIT_ENTER(em54_state_flag_set);
  {
    const bool on = reg(R_A1) == 1;
    psp_store_u8(reg(R_A0) + EM54_MONSTER_TIMED_FLAG, on ? 1u : 0u);
    psp_store_u16(reg(R_A0) + EM54_MONSTER_TIMED_FLAG_TIMER, on ? FLAG_TIME : 0u);
  }
  KIT_RETURN();
}

// The flag test of em54_state_flag_ready_a and _b: v0 = 1 when the flag is set and nothing holds
// the monster (a hold time, a gauge-4 time, reaction class 4, action (4, 12), bit 2 or bit 0 of
// its +1908), else 0. 16-byte frame: s0 (monster) +0, ra +12.
constexpr kit::frame_layout EM54_FLAG_READY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
#define EM54_FLAG_READY(F)                                                                         \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(EM54_FLAG_READY_FRAME);                                                         \
    reg(R_S0) = reg(R_A0);                                                                         \
    reg(R_V0) = 0;                                                                                 \
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME))) >= 1) goto done; \
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIME))) >= 1) goto done; \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS) == REACTION_BLOCK) goto done;           \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == BLOCK_GROUP &&                           \
        psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == BLOCK_ACTION)                         \
      goto done;                                                                                   \
    reg(R_A0) = reg(R_S0);                                                                         \
    reg(R_A1) = 2;                                                                                 \
    KIT_CALL_NOADDR(1, game_task::actor_halfword_1908_get);                                        \
    if (reg(R_V0) == 1) goto blocked;                                                              \
    reg(R_A0) = reg(R_S0);                                                                         \
    reg(R_A1) = 0;                                                                                 \
    KIT_CALL_NOADDR(2, game_task::actor_halfword_1908_get);                                        \
    if (reg(R_V0) == 1) goto blocked;                                                              \
    reg(R_V0) = psp_load_u8(reg(R_S0) + EM54_MONSTER_TIMED_FLAG) != 0 ? 1u : 0u;                    \
    goto done;                                                                                     \
  blocked:                                                                                         \
    reg(R_V0) = 0;                                                                                 \
  done:                                                                                            \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09d1f3e8 em54_state_flag_ready_a: a0 the monster; v0 = 0 or 1.
EM54_FLAG_READY(em54_state_flag_ready_a)
// 0x09d1f4a8 em54_state_flag_ready_b: the same code at a second entry.
EM54_FLAG_READY(em54_state_flag_ready_b)

}  // namespace game::em54
