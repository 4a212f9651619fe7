// The em83 group-0 action handlers: the idle, standing, two-motion and pause actions, the
// single-motion actions that hand off to (0, 7) or end in the standing action, the timed holds
// (one of them healing), and the two effect holds that hand off to group 4. Each runs once per
// frame while its action is current, a0 the monster (kept in s0); the frames are this file's own
// choice: 16 bytes (s0 +8, ra +12) unless a handler says otherwise. Main thread only, while em83
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16;
constexpr u32 LAYER_IDLE[3] = {1001, 1201, 1401};
constexpr u32 IDLE_BLEND = 10;
constexpr u32 PAUSE_FRAMES = 60, PAUSE_FLAG = 0x20000;
constexpr u32 HEAL_FRAMES = 1800;
constexpr u32 HOLD_BYTE_VALUE = 2;    // +975 and +1206 on every call of a hold
constexpr u32 SPECIAL_VALUE = 5;      // +1520 on every call of an effect hold
constexpr u32 PUFF_EFFECT = 34;
constexpr f32 PUFF_SCALE = 1.6f;
constexpr u32 HOLD_SOUND = 87, HOLD_SOUND_JOINT = 35, HOLD_SOUND_PERIOD = 135;

bool layer_holds(u32 m, u32 layer, u32 id) { return psp_load_u16(m + GAME_ACTOR_MOTION_ID + 2 * layer) == id; }

}  // namespace

// actor_set_layer_motion (monster, ID, BLEND, 0, LAYER) unless the layer holds ID already.
#define EM83_IDLE_LAYER(N, LAYER, BLEND)                                          \
  do {                                                                            \
    if (!layer_holds(monster(), LAYER, LAYER_IDLE[LAYER])) {                      \
      kit::reg(R_A0) = monster();                                                 \
      kit::reg(R_A1) = LAYER_IDLE[LAYER];                                         \
      kit::reg(R_A2) = (BLEND);                                                   \
      kit::reg(R_A3) = 0;                                                         \
      kit::reg(R_T0) = (LAYER);                                                   \
      KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);                      \
    }                                                                             \
  } while (0)

// 0x09d1e9c0 em83_action_idle: the idle layer motions (blend 10), then the countdown that raises
// the decision request on every frame once it has run out.
KIT_BODY(em83_action_idle) {
  KIT_BEGIN(em83_action_idle);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    EM83_IDLE_LAYER(1, 0, IDLE_BLEND);
    EM83_IDLE_LAYER(2, 1, IDLE_BLEND);
    EM83_IDLE_LAYER(3, 2, IDLE_BLEND);
  } else if (step_of(monster()) == 1) {
    if (count_ran_out(monster())) psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1eaa0 em83_action_stand: stance 0 and the idle layer motions (blend 0); ends into itself
// once the actor core permits a change and layer 0's motion has ended.
KIT_BODY(em83_action_stand) {
  KIT_BEGIN(em83_action_stand);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(monster());
    EM83_IDLE_LAYER(2, 0, 0);
    EM83_IDLE_LAYER(3, 1, 0);
    EM83_IDLE_LAYER(4, 2, 0);
  } else if (step_of(monster()) == 1) {
    if (may_change(monster()) && motion_ended(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1eba0 em83_action_m25_m1: motion 25, then record 1 with layer parameter 92, then the end.
KIT_BODY(em83_action_m25_m1) {
  KIT_BEGIN(em83_action_m25_m1);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 25, 0, 0);
  } else if (step_of(monster()) == 1) {
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 92);
    }
  } else if (step_of(monster()) == 2) {
    if (motion_ended(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(4, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ec78 em83_action_pause: 60 frames with flag 0x20000 set, then the end once permitted;
// the count stops at 0.
KIT_BODY(em83_action_pause) {
  KIT_BEGIN(em83_action_pause);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, PAUSE_FRAMES);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_flags_set, ::kit::reg(R_S0), PAUSE_FLAG);
  } else if (step_of(monster()) == 1) {
    const u32 t = psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(t) > 0) psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
    if (kit::as_signed(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER)) <= 0 && may_change(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(2, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Motion M, then the hand-off to (0, 7) with mode 4, repeated while permitted: the three
// single-motion hand-off handlers. Numbers N0 .. N3.
#define EM83_MOTION_TO_7(N0, N1, N2, N3, M)                                                   \
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));                                  \
  ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
  if (step_of(monster()) == 0) {                                                              \
    set_step(monster(), 1);                                                                   \
    KIT_CALL_NOADDR_WITH(N0, em83_set_stance, ::kit::reg(R_S0), 0, 0);                        \
    KIT_CALL_NOADDR_WITH(N1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), M, 0, 0); \
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);                                      \
  } else if (step_of(monster()) == 1) {                                                       \
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 2);                                      \
    if (motion_ended(monster())) {                                                            \
      set_step(monster(), 2);                                                                 \
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);                                    \
      MONSTER_CHANGE_ACTION_NOADDR(N2, ::kit::reg(R_S0), 0, 7, 4);                            \
    }                                                                                         \
  } else if (step_of(monster()) == 2) {                                                       \
    if (may_change(monster())) MONSTER_CHANGE_ACTION_NOADDR(N3, ::kit::reg(R_S0), 0, 7, 4);   \
  }                                                                                           \
  KIT_FRAME_RETURN()

// 0x09d1eea8 em83_action_m37_to_7: motion 37, then (0, 7, 4).
KIT_BODY(em83_action_m37_to_7) {
  KIT_BEGIN(em83_action_m37_to_7);
  EM83_MOTION_TO_7(1, 2, 3, 4, 37);
  KIT_END();
}

// 0x09d1f570 em83_action_m124_to_7: motion 124, then (0, 7, 4).
KIT_BODY(em83_action_m124_to_7) {
  KIT_BEGIN(em83_action_m124_to_7);
  EM83_MOTION_TO_7(1, 2, 3, 4, 124);
  KIT_END();
}

// 0x09d1f920 em83_action_m33_to_7: motion 33, then (0, 7, 4).
KIT_BODY(em83_action_m33_to_7) {
  KIT_BEGIN(em83_action_m33_to_7);
  EM83_MOTION_TO_7(1, 2, 3, 4, 33);
  KIT_END();
}

// Step 1 of the motion-then-stand handlers: at the motion's end the next step and the end.
#define EM83_END_AT_MOTION_END(N)                                  \
  if (step_of(monster()) == 1 && motion_ended(monster())) {        \
    next_step(monster());                                          \
    KIT_CALL_NOADDR_WITH(N, em83_end_action, ::kit::reg(R_S0), 0); \
  }

// 0x09d1ef88 em83_action_m62_to_stand: stance 0 and motion 62, then the end.
KIT_BODY(em83_action_m62_to_stand) {
  KIT_BEGIN(em83_action_m62_to_stand);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 62, 0, 0);
  } else EM83_END_AT_MOTION_END(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fa00 em83_action_m124_to_stand: motion 124 played in stance 1, then the end.
KIT_BODY(em83_action_m124_to_stand) {
  KIT_BEGIN(em83_action_m124_to_stand);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 1, 0);
  } else EM83_END_AT_MOTION_END(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1faa0 em83_action_m25_to_stand: stance 0, motion 25 (blend 6, parameter 100), the end.
KIT_BODY(em83_action_m25_to_stand) {
  KIT_BEGIN(em83_action_m25_to_stand);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 25, 6, 100);
  } else EM83_END_AT_MOTION_END(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two bytes every hold writes first: actor_set_byte_975 (monster, 2), +1206 = 2.
#define EM83_HOLD_BYTES(N)                                                                     \
  do {                                                                                         \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_set_byte_975, ::kit::reg(R_S0), HOLD_BYTE_VALUE); \
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, HOLD_BYTE_VALUE);                         \
  } while (0)

// The two-motion hold (38, 34) to (0, H, 4), H in s1. Numbers N0 .. N5.
#define EM83_HOLD_38(N0, N1, N2, N3, N4, N5)                                                     \
  EM83_HOLD_BYTES(N0);                                                                           \
  if (step_of(monster()) == 0) {                                                                 \
    set_step(monster(), 1);                                                                      \
    KIT_CALL_NOADDR_WITH(N1, em83_set_stance, ::kit::reg(R_S0), 0, 1);                           \
    clear_flag2(monster());                                                                      \
    KIT_CALL_NOADDR_WITH(N2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0);   \
  } else if (step_of(monster()) == 1) {                                                          \
    if (motion_ended(monster())) {                                                               \
      set_step(monster(), 2);                                                                    \
      KIT_CALL_NOADDR_WITH(N3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0); \
    }                                                                                            \
  } else if (step_of(monster()) == 2) {                                                          \
    if (count_ran_out(monster())) {                                                              \
      set_step(monster(), 3);                                                                    \
      MONSTER_CHANGE_ACTION_NOADDR(N4, ::kit::reg(R_S0), 0, kit::reg(R_S1), 4);                  \
    }                                                                                            \
  } else if (step_of(monster()) == 3) {                                                          \
    if (may_change(monster())) MONSTER_CHANGE_ACTION_NOADDR(N5, ::kit::reg(R_S0), 0,             \
                                                            kit::reg(R_S1), 4);                  \
  }

// 0x09d1ed18 em83_action_hold_m38_to_6_or_42: a1 0 (index 5) hands off to 6, any other (41) to 42.
// 16-byte frame: s1 the hand-off index +4, s0 +8, ra +12.
KIT_BODY(em83_action_hold_m38_to_6_or_42) {
  KIT_BEGIN(em83_action_hold_m38_to_6_or_42);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) == 0 ? 6 : 42;
  EM83_HOLD_38(1, 2, 3, 4, 5, 6)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f2c8 em83_action_hold_m38_to_13: the two-motion hold to (0, 13). 16-byte frame: s1 the
// hand-off index +4, s0 +8, ra +12.
KIT_BODY(em83_action_hold_m38_to_13) {
  KIT_BEGIN(em83_action_hold_m38_to_13);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  kit::reg(R_S1) = 13;
  EM83_HOLD_38(1, 2, 3, 4, 5, 6)
  KIT_FRAME_RETURN();
  KIT_END();
}

// The three-motion hold (75, 128, 137) in STANCE to (0, H, 4). Numbers N0 .. N6.
#define EM83_HOLD_75(N0, N1, N2, N3, N4, N5, N6, STANCE, H)                                       \
  EM83_HOLD_BYTES(N0);                                                                            \
  if (step_of(monster()) == 0) {                                                                  \
    set_step(monster(), 1);                                                                       \
    KIT_CALL_NOADDR_WITH(N1, em83_set_stance, ::kit::reg(R_S0), STANCE, 1);                       \
    clear_flag2(monster());                                                                       \
    KIT_CALL_NOADDR_WITH(N2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 75, 0, 0);    \
  } else if (step_of(monster()) == 1) {                                                           \
    if (motion_ended(monster())) {                                                                \
      set_step(monster(), 2);                                                                     \
      KIT_CALL_NOADDR_WITH(N3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 128, 0, 0); \
    }                                                                                             \
  } else if (step_of(monster()) == 2) {                                                           \
    if (motion_ended(monster())) {                                                                \
      set_step(monster(), 3);                                                                     \
      KIT_CALL_NOADDR_WITH(N4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 137, 0, 0); \
    }                                                                                             \
  } else if (step_of(monster()) == 3) {                                                           \
    if (count_ran_out(monster())) {                                                               \
      set_step(monster(), 4);                                                                     \
      MONSTER_CHANGE_ACTION_NOADDR(N5, ::kit::reg(R_S0), 0, H, 4);                                \
    }                                                                                             \
  } else if (step_of(monster()) == 4) {                                                           \
    if (may_change(monster())) MONSTER_CHANGE_ACTION_NOADDR(N6, ::kit::reg(R_S0), 0, H, 4);       \
  }

// 0x09d1f400 em83_action_hold_m75_to_15: the three-motion hold in stance 1, to (0, 15).
KIT_BODY(em83_action_hold_m75_to_15) {
  KIT_BEGIN(em83_action_hold_m75_to_15);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_HOLD_75(1, 2, 3, 4, 5, 6, 7, 1, 15)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f650 em83_action_hold_m75_to_17: the three-motion hold in stance 0, to (0, 17).
KIT_BODY(em83_action_hold_m75_to_17) {
  KIT_BEGIN(em83_action_hold_m75_to_17);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_HOLD_75(1, 2, 3, 4, 5, 6, 7, 0, 17)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f7c0 em83_action_heal_m32_to_19: motions 32 and 31, then 1800 frames that restore one hit
// point each (capped at the maximum), then +1350 cleared and (0, 19, 4).
KIT_BODY(em83_action_heal_m32_to_19) {
  KIT_BEGIN(em83_action_heal_m32_to_19);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_HOLD_BYTES(1);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 0, 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 32, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, HEAL_FRAMES);
  } else if (step_of(monster()) == 1) {
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 31, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    {
      const u32 m = monster();
      const u32 h = kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS));
      const u32 max = kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX));
      psp_store_u16(m + GAME_ACTOR_HIT_POINTS, (kit::slt(h, max) ? kit::add(h, 1) : max) & 0xFFFF);
    }
    if (count_ran_out(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_byte_1350, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 19, 4);
    }
  } else if (step_of(monster()) == 3) {
    if (may_change(monster())) MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, 19, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// The effect holds' frame: the puff vector at +16 (four floats), s0 +40, ra +44.
constexpr u32 EFFECT_FRAME = 48, PUFF_SLOT = 16;
}  // namespace

// Motion 97 held for the countdown, then (4, G, 3) repeated while permitted; the puff and the
// sound every 135 counted frames on every call. Numbers N0 .. N7.
#define EM83_EFFECT_HOLD(N0, N1, N2, N3, N4, N5, N6, N7, G)                                         \
  KIT_CALL_NOADDR_WITH(N0, game_task::actor_set_byte_975, ::kit::reg(R_S0), HOLD_BYTE_VALUE);       \
  psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_VALUE);                                 \
  psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, HOLD_BYTE_VALUE);                                \
  if (step_of(monster()) == 0) {                                                                    \
    set_step(monster(), 1);                                                                         \
    KIT_CALL_NOADDR_WITH(N1, em83_set_stance, ::kit::reg(R_S0), 0, 1);                              \
    clear_flag2(monster());                                                                         \
    KIT_CALL_NOADDR_WITH(N2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);      \
  } else if (step_of(monster()) == 1) {                                                             \
    if (count_ran_out(monster())) {                                                                 \
      set_step(monster(), 2);                                                                       \
      MONSTER_CHANGE_ACTION_NOADDR(N3, ::kit::reg(R_S0), 4, G, 3);                                  \
    }                                                                                               \
  } else if (step_of(monster()) == 2) {                                                             \
    if (may_change(monster())) MONSTER_CHANGE_ACTION_NOADDR(N4, ::kit::reg(R_S0), 4, G, 3);         \
  }                                                                                                 \
  psp_store_float(kit::add(kit::reg(R_SP), PUFF_SLOT), 0.0f);                                       \
  psp_store_float(kit::add(kit::reg(R_SP), PUFF_SLOT + 4), 10.0f);                                  \
  psp_store_float(kit::add(kit::reg(R_SP), PUFF_SLOT + 8), 200.0f);                                 \
  psp_store_float(kit::add(kit::reg(R_SP), PUFF_SLOT + 12), 0.0f);                                  \
  guest_regs.f[12] = PUFF_SCALE;                                                                    \
  KIT_CALL_NOADDR_WITH(N5, game_task::behaviour_call_by_state_phase, ::kit::reg(R_S0), PUFF_EFFECT, \
                       kit::add(kit::reg(R_SP), PUFF_SLOT));                                        \
  kit::div(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), HOLD_SOUND_PERIOD);                     \
  if (guest_regs.hi == 0) KIT_CALL_NOADDR_WITH(N6, em83_sound_at_joint, ::kit::reg(R_S0),           \
                                               HOLD_SOUND, HOLD_SOUND_JOINT)

// 0x09d1f018 em83_action_m97_to_4_19: the effect hold to (4, 19, 3).
KIT_BODY(em83_action_m97_to_4_19) {
  KIT_BEGIN(em83_action_m97_to_4_19);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(EFFECT_FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_EFFECT_HOLD(1, 2, 3, 4, 5, 6, 7, 8, 19);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f170 em83_action_m97_to_4_20: the effect hold to (4, 20, 3).
KIT_BODY(em83_action_m97_to_4_20) {
  KIT_BEGIN(em83_action_m97_to_4_20);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(EFFECT_FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_EFFECT_HOLD(1, 2, 3, 4, 5, 6, 7, 8, 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
