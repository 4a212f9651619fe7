// The em75 monster's rest chains of group 0: the timed rests (one of them healing), their
// closing motions, the cued waits with their effect and sound cues, and the return motions that
// end the chains. Each runs once a frame as its action's handler, by the step byte +469. Main
// thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_75 = 75, KIND_81 = 81;
constexpr u32 HELD_MODE = 4, CUE_MODE = 3;  // action changes the actor core may hold back
constexpr u32 RUNNING = 2;                  // +975 and +1206 while a rest runs
constexpr u32 MODE_4 = 4;                  // the mode byte of the airborne variants

// The cued waits' 32-byte frame: the effect position quad +16, s0 +0, s1 +4, ra +12.
constexpr u32 CUE_FRAME = 32, CUE_QUAD = 16;
constexpr u32 CUE_JOINT = 37, SOUND_PERIOD = 135;

bool kind_75_or_81(u32 m) { return kind_of(m) == KIND_75 || kind_of(m) == KIND_81; }
void rest_marks(u32 m) { psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, RUNNING); }

}  // namespace

// A timed rest: +975 and +1206 = 2 on every call; OPEN (the opening motion, call 2) on parameter
// row 1 with the mode byte MODE, TIMER set at the start when SETS_TIMER; HOLD (motion 34, or
// none) when it has played out; then the action timer counts down (with REGEN first) and asks
// for group-0 action NEXT in the held-back mode, repeated while +1755 is set.
#define EM75_TIMED_REST(F, MODE, OPEN, SETS_TIMER, TIMER, HOLD, REGEN, ON_END, NEXT)   \
  KIT_BODY(F) {                                                                        \
    KIT_BEGIN(F);                                                                      \
    open_handler();                                                                    \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), RUNNING); \
    rest_marks(monster());                                                             \
    if (step_of(monster()) == 0) {                                                     \
      set_step(monster(), 1);                                                          \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, (MODE));                             \
      clear_start_bit(monster());                                                      \
      OPEN;                                                                            \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1); \
      if (SETS_TIMER) set_timer(monster(), (TIMER));                                   \
    } else if (step_of(monster()) == 1) {                                              \
      if (played_out(monster())) {                                                     \
        set_step(monster(), 2);                                                        \
        HOLD;                                                                          \
      }                                                                                \
    } else if (step_of(monster()) == 2) {                                              \
      REGEN;                                                                           \
      if (count_down(monster())) {                                                     \
        set_step(monster(), 3);                                                        \
        ON_END;                                                                        \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, NEXT, HELD_MODE);         \
      }                                                                                \
    } else if (step_of(monster()) == 3) {                                              \
      if (change_gate(monster())) {                                                    \
        MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, NEXT, HELD_MODE);         \
      }                                                                                \
    }                                                                                  \
    close_handler();                                                                   \
    KIT_RETURN();                                                                      \
    KIT_END();                                                                         \
  }

// 0x09d26fc0 em75_rest_heal: a0 the monster, a1 the variant (0 action 13, else action 28).
// Motion 38, then 34 while the hit points regenerate for 9000 frames (kinds 75 and 81) or 7200,
// then action 14 (variant 0) or 29.
EM75_TIMED_REST(em75_rest_heal, reg(R_S1) != 0 ? MODE_4 : 0, KIT_CALL_NOADDR_WITH(
    2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0), true,
                kind_75_or_81(monster()) ? 9000 : 7200, KIT_CALL_NOADDR_WITH(
                    4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0,
                    0), KIT_CALL_NOADDR_WITH(5, game_task::actor_hp_regen_step, monster(), 1,
                                             kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX)))) * (kind_75_or_81(monster()) ? 0.4f : 0.7f)),
                                             6),
                reg(R_A0) = monster(); KIT_CALL_NOADDR(6, game_task::actor_clear_byte_1350),
                reg(R_S1) == 0 ? 14 : 29)

// 0x09d27360 em75_rest_timed_a: a0 the monster. Motion 38 (from the kind's own table for kinds
// 75 and 81), then 34 for the requester's span, then action 16.
EM75_TIMED_REST(em75_rest_timed_a, 0,
                reg(R_A0) = monster(); reg(R_A1) = 38; reg(R_A2) = 0; reg(R_A3) = 0;
                if (kind_75_or_81(monster())) {
                  KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
                } else {
                  KIT_CALL_NOADDR(9, game_task::actor_set_motion);
                },
                false, 0, KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion,
                                               ::kit::reg(R_S0), 34, 0, 0), (void)0, (void)0, 16)

// 0x09d275b0 em75_rest_timed_b: a0 the monster. Motion 38, then 34 for the requester's span,
// then action 18.
EM75_TIMED_REST(em75_rest_timed_b, 0, KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion,
                                                           ::kit::reg(R_S0), 38, 0,
                                                           0), false, 0, KIT_CALL_NOADDR_WITH(
    4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0), (void)0, (void)0, 18)

// 0x09d27e98 em75_hold_timed: a0 the monster. Motion 88 on the airborne mode 4, held for the
// requester's span, then action 32.
EM75_TIMED_REST(em75_hold_timed, MODE_4, KIT_CALL_NOADDR_WITH(
    2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 88, 0,
    0), false, 0, (void)0, (void)0, (void)0, 32)

// A rest's closing: MOTION on parameter row 0 with the mode byte MODE and +1206 = 2 while it
// plays, then +1206 = 0 and group-0 action NEXT in the held-back mode, repeated while +1755 is
// set.
#define EM75_REST_END(F, MODE, MOTION, NEXT)                                                        \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    open_handler();                                                                                 \
    if (step_of(monster()) == 0) {                                                                  \
      set_step(monster(), 1);                                                                       \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, (MODE));                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, ::kit::reg(R_S0), 0);              \
      rest_marks(monster());                                                                        \
    } else if (step_of(monster()) == 1) {                                                           \
      rest_marks(monster());                                                                        \
      if (played_out(monster())) {                                                                  \
        set_step(monster(), 2);                                                                     \
        psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);                                        \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, NEXT, HELD_MODE);                      \
      }                                                                                             \
    } else if (step_of(monster()) == 2) {                                                           \
      if (change_gate(monster())) {                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, NEXT, HELD_MODE);                      \
      }                                                                                             \
    }                                                                                               \
    close_handler();                                                                                \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d27220 em75_rest_heal_end: a0 the monster, a1 the variant (0 action 14, else 29); motion
// 37, then action 21 (variant 0) or 30.
EM75_REST_END(em75_rest_heal_end, reg(R_S1) != 0 ? MODE_4 : 0, 37, reg(R_S1) == 0 ? 21 : 30)
// 0x09d274d0 em75_rest_timed_a_end: a0 the monster; motion 37, then action 21.
EM75_REST_END(em75_rest_timed_a_end, 0, 37, 21)
// 0x09d276e8 em75_rest_timed_b_end: a0 the monster; motion 37, then action 21.
EM75_REST_END(em75_rest_timed_b_end, 0, 37, 21)
// 0x09d27fc0 em75_hold_timed_end: a0 the monster; motion 89, then action 21.
EM75_REST_END(em75_hold_timed_end, 0, 89, 21)

// A cued wait: +1520 = 5, +975 and +1206 = 2 on every call; motion 97 on parameter row 1 for the
// requester's span, then group-4 action NEXT (mode 3), repeated while +1755 is set. On every
// call, after the step: the effect at the quad POSITION on the state-phase frames, and the kind's
// sound at joint 37 on the timer's multiples of 135 (kind 81 also at the remainder 68).
constexpr kit::frame_layout EM75_CUED_WAIT_FRAME{CUE_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define EM75_CUED_WAIT(F, POSITION, NEXT)                                                       \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(EM75_CUED_WAIT_FRAME);                                                       \
    reg(R_S0) = reg(R_A0);                                                                      \
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 5);                                       \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), RUNNING);          \
    rest_marks(monster());                                                                      \
    if (step_of(monster()) == 0) {                                                              \
      start_fields(monster());                                                                  \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0); \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);          \
    } else if (step_of(monster()) == 1) {                                                       \
      if (count_down(monster())) {                                                              \
        set_step(monster(), 2);                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, NEXT, CUE_MODE);                   \
      }                                                                                         \
    } else if (step_of(monster()) == 2) {                                                       \
      if (change_gate(monster())) {                                                             \
        MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, NEXT, CUE_MODE);                   \
      }                                                                                         \
    }                                                                                           \
    for (u32 i = 0; i < 16; i += 4)                                                             \
      psp_store_u32(kit::add(reg(R_SP), CUE_QUAD + i), psp_load_u32((POSITION) + i));           \
    reg(R_A0) = monster();                                                                      \
    reg(R_A1) = CUE_JOINT;                                                                      \
    reg(R_A2) = kit::add(reg(R_SP), CUE_QUAD);                                                  \
    guest_regs.f[12] = 1.6f;                                                                    \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                               \
    kit::div(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);                    \
    if (guest_regs.hi == 0) {                                                                   \
      reg(R_A2) = CUE_JOINT;                                                                    \
      KIT_CALL_NOADDR_WITH(7, em75_sound_at_joint, ::kit::reg(R_S0),                            \
                           kind_of(monster()) == KIND_75 ? 85 : 87);                            \
    }                                                                                           \
    if (kind_of(monster()) == KIND_81) {                                                        \
      kit::div(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);                  \
      if (guest_regs.hi == 68) {                                                                \
        reg(R_A2) = CUE_JOINT;                                                                  \
        KIT_CALL_NOADDR_WITH(8, em75_sound_at_joint, ::kit::reg(R_S0), 79);                     \
      }                                                                                         \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }

// 0x09d277c8 em75_cued_wait_a: a0 the monster; then action (4, 18).
EM75_CUED_WAIT(em75_cued_wait_a, EM75_CUED_WAIT_A_POSITION, 18)
// 0x09d279e0 em75_cued_wait_b: a0 the monster; then action (4, 19).
EM75_CUED_WAIT(em75_cued_wait_b, EM75_CUED_WAIT_B_POSITION, 19)

// 0x09d27bf8 em75_return_motion: a0 the monster, a1 the variant (the whole word: 0 actions 21
// to 24 and 33, else action 30). Motion 62, then 32 for kinds 75 and 81 at status 0; the finish
// into the stand (variant 0) or through the group-2 finish into (2, 6).
KIT_BODY(em75_return_motion) {
  KIT_BEGIN(em75_return_motion);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, reg(R_S1) == 0 ? 0 : MODE_4);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 62, 0, 0);
    goto done;
  }
  if (step_of(monster()) == 1) {
    if (!played_out(monster())) goto done;
    if (kind_75_or_81(monster()) && psp_load_u8(monster() + GAME_ACTOR_STATUS) == 0) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 32, 0, 0);
      goto done;
    }
  } else if (step_of(monster()) == 2) {
    if (!played_out(monster())) goto done;
  } else {
    goto done;
  }
  if (reg(R_S1) == 0) {
    reg(R_A0) = monster();
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, em75_action_finish);
  } else {
    reg(R_A3) = step_of(monster());  // left in the argument registers, unread
    reg(R_A0) = monster();
    reg(R_A1) = 2;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(4, em75_action_finish_group2);
  }
done:
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27df0 em75_brief_motion: a0 the monster, a1 the variant (low byte 0: motion 31, else 32);
// the motion, then the finish into resting action 3.
KIT_BODY(em75_brief_motion) {
  KIT_BEGIN(em75_brief_motion);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                         (reg(R_S1) & 0xFF) == 0 ? 31 : 32, 0, 0);
  } else if (step_of(monster()) == 1) {
    if (played_out(monster())) {
      set_step(monster(), 2);
      reg(R_A0) = monster();
      reg(R_A1) = 1;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, em75_action_finish);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
