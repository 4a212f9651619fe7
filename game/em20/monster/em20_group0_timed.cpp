// The em20 group-0 actions that hold the monster for a time or to a frame and then start their
// own successor (the cued heal, the rests with and without regeneration, the effect holds, the
// motions that hand over to sub 40 or 25). Each runs in a handler frame with s0 the actor: 16
// bytes, or 32 for the effect holds (their effect vector at +16). Main thread only, while em20
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 BUSY = 3, RESTING = 2;  // reaction classes
constexpr u32 GAUGE_EVENT_SET = 2;
constexpr f32 HEAL_SHARE = 0.05f;
constexpr u32 GAUGE_RISE = 222;
constexpr u32 KIND_A = 6, KIND_B = 38;
constexpr u32 SHORT_REST = 5400, LONG_REST = 9000;
constexpr f32 SHORT_SHARE = 0.35f, LONG_SHARE = 0.4f;
constexpr u32 SHORT_PERIOD = 9, LONG_PERIOD = 5;
constexpr u32 HOLD_FRAME = 32, HOLD_S0 = 0, HOLD_RA = 12, HOLD_VECTOR = 16;
constexpr u32 HOLD_SWITCH = 5;  // in GAME_ACTOR_SPECIAL_DOWN while an effect hold runs
constexpr u32 SOUND_PERIOD = 135;

inline u32 actor() { return kit::reg(R_S0); }
bool kind_apart() {
  const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  return kind == KIND_A || kind == KIND_B;
}

}  // namespace

// spawn_class14_at_entity_point(s0, POINT, FLAGS, f12 = SIZE), numbered N.
#define EM20_CLASS14(N, POINT, FLAGS, SIZE) \
  reg(R_A0) = reg(R_S0);                    \
  reg(R_A1) = (POINT);                      \
  reg(R_A2) = (FLAGS);                      \
  guest_regs.f[12] = (SIZE);                \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)
// The layer-0 frame window test of FRAME; a crossing goes to HIT. Numbered N.
#define EM20_WINDOW(N, FRAME, HIT)                                  \
  EM20_FRAME_TEST(N, animation_frame_window_test, 0, FRAME);        \
  if (reg(R_V0) != 0) goto HIT

// 0x09d1d378 em20_action_heal_79_59_cued: a0 the actor. As the plain heal, with sound and
// class-0x14 cues at layer-0 frames of motion 79 (each group fires once per call at most), and
// the gauge +1176 raised by 222 up to its limit on every call.
KIT_BODY(em20_action_heal_79_59_cued) {
  KIT_BEGIN(em20_action_heal_79_59_cued);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), BUSY);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    EM20_KIND_ROW(3, 1);
  } else if (step_of(actor()) == 1) {
    EM20_WINDOW(110, 56.0f, group1);
    EM20_WINDOW(111, 108.0f, group1);
    EM20_WINDOW(112, 126.0f, group1);
    EM20_WINDOW(113, 138.0f, group1);
    EM20_WINDOW(114, 170.0f, group1);
    goto group2_test;
  group1:
    KIT_CALL_NOADDR_WITH(115, ::game::game_task::actor_joint_sound, ::kit::reg(R_S0), 38, 35, 0);
    EM20_CLASS14(116, 7, 0, 5.0f);
  group2_test:
    EM20_WINDOW(120, 210.0f, group2);
    EM20_WINDOW(121, 218.0f, group2);
    goto group3_test;
  group2:
    EM20_CLASS14(122, 7, 0, 2.5f);
  group3_test:
    EM20_WINDOW(130, 52.0f, group3);
    goto group4_test;
  group3:
    EM20_CLASS14(131, 8, 0, 1.0f);
  group4_test:
    EM20_WINDOW(140, 106.0f, group4);
    EM20_WINDOW(141, 130.0f, group4);
    goto group5_test;
  group4:
    EM20_CLASS14(142, 6, 0, 1.0f);
  group5_test:
    EM20_WINDOW(150, 124.0f, group5);
    goto group6_test;
  group5:
    EM20_CLASS14(151, 6, 1, 1.0f);
  group6_test:
    EM20_WINDOW(160, 170.0f, group6);
    goto group7_test;
  group6:
    EM20_CLASS14(161, 15, 0, 1.0f);
  group7_test:
    EM20_WINDOW(170, 192.0f, group7);
    goto cues_done;
  group7:
    EM20_CLASS14(171, 16, 0, 1.0f);
  cues_done:
    if (forms::layer_ended(actor(), 0)) {
      forms::next_step(actor());
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_add_hp_clamped, ::kit::reg(R_S0), forms::hp_share(actor(), HEAL_SHARE));
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_CLASS, 0);
    EM20_KIND_ROW(6, 0);
    KIT_CALL_NOADDR_WITH(7, em20_finish_action, ::kit::reg(R_S0));
  }
  {
    const u32 v = kit::add(psp_load_u32(actor() + GAME_ACTOR_COUNTER_B), GAUGE_RISE);
    psp_store_u32(actor() + GAME_ACTOR_COUNTER_B, v);
    if (kit::slt(psp_load_u32(actor() + GAME_ACTOR_COUNTER_B_LIMIT), v)) {
      psp_store_u32(actor() + GAME_ACTOR_COUNTER_B, psp_load_u32(actor() + GAME_ACTOR_COUNTER_B_LIMIT));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A rest: opening motion OPEN to its end, then REST held while the action counter runs down
// (COUNTER: set on entry by the kind; REGEN: hit points regenerate meanwhile), then (0, SUB) in
// mode 4, requested again on every call while the actor-core switch is set. CLEAR1350: the
// low-health latch is cleared with the request.
#define EM20_REST_ACTION(F, OPEN, REST, COUNTER, REGEN, CLEAR1350, SUB)                                   \
  KIT_BODY(F) {                                                                                           \
    KIT_BEGIN(F);                                                                                         \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                  \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), RESTING);                    \
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_SET);                                      \
    if (step_of(actor()) == 0) {                                                                          \
      forms::begin_action(actor());                                                                       \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), OPEN, 0, 0);         \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);                    \
      if (COUNTER) psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kind_apart() ? SHORT_REST : LONG_REST); \
    } else if (step_of(actor()) == 1) {                                                                   \
      if (forms::layer_ended(actor(), 0)) {                                                               \
        set_step(actor(), 2);                                                                             \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), REST, 0, 0);       \
      }                                                                                                   \
    } else if (step_of(actor()) == 2) {                                                                   \
      if (REGEN) {                                                                                        \
        reg(R_A0) = reg(R_S0);                                                                            \
        reg(R_A1) = 1;                                                                                    \
        reg(R_A2) = forms::hp_share(actor(), kind_apart() ? SHORT_SHARE : LONG_SHARE);                    \
        reg(R_A3) = kind_apart() ? SHORT_PERIOD : LONG_PERIOD;                                            \
        KIT_CALL_NOADDR(5, game_task::actor_hp_regen_step);                                               \
      }                                                                                                   \
      if (forms::count_down(actor())) {                                                                   \
        forms::next_step(actor());                                                                        \
        if (CLEAR1350) {                                                                                  \
          KIT_CALL_NOADDR_WITH(6, game_task::actor_clear_byte_1350, ::kit::reg(R_S0));                    \
        }                                                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, SUB, 4);                                     \
      }                                                                                                   \
    } else if (step_of(actor()) == 3 && forms::controlled(actor())) {                                     \
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, SUB, 4);                                       \
    }                                                                                                     \
    KIT_FRAME_CLOSE();                                                                                    \
    KIT_RETURN();                                                                                         \
    KIT_END();                                                                                            \
  }

// 0x09d1d9c0 em20_action_regen_32_31: a0 the actor. Motions 32 then 31, regenerating; then
// (0, 23) with the low-health latch cleared.
EM20_REST_ACTION(em20_action_regen_32_31, 32, 31, true, true, true, 23)
// 0x09d1deb8 em20_action_regen_39_34: a0 the actor. Motions 39 then 34, regenerating; then (0, 24).
EM20_REST_ACTION(em20_action_regen_39_34, 39, 34, true, true, false, 24)
// 0x09d1dd80 em20_action_timed_38_34_to_24: a0 the actor. Motions 38 then 34 for the counter the
// start left; then (0, 24).
EM20_REST_ACTION(em20_action_timed_38_34_to_24, 38, 34, false, false, false, 24)
// 0x09d1e498 em20_action_timed_38_34_to_28: a0 the actor. Motions 38 then 34; then (0, 28).
EM20_REST_ACTION(em20_action_timed_38_34_to_28, 38, 34, false, false, false, 28)

// An effect hold: motion 97 held for the action counter, then (4, SUB) in mode 3 (again on every
// call while the actor-core switch is set); on every call the effect at (0, 10, 140) through the
// state-phase behaviour and sound 87 at joint 35 on each multiple of 135 of the counter.
constexpr kit::frame_layout EM20_HOLD_ACTION_FRAME{HOLD_FRAME, {{R_RA, HOLD_RA}, {R_S0, HOLD_S0}}};
#define EM20_HOLD_ACTION(F, SUB)                                                                  \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(EM20_HOLD_ACTION_FRAME);                                                       \
    reg(R_S0) = reg(R_A0);                                                                        \
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_SWITCH);                                 \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), RESTING);            \
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_SET);                              \
    if (step_of(actor()) == 0) {                                                                  \
      forms::begin_action(actor());                                                               \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);   \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);            \
    } else if (step_of(actor()) == 1) {                                                           \
      if (forms::count_down(actor())) {                                                           \
        set_step(actor(), 2);                                                                     \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, SUB, 3);                             \
      }                                                                                           \
    } else if (step_of(actor()) == 2 && forms::controlled(actor())) {                             \
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, SUB, 3);                               \
    }                                                                                             \
    psp_store_float(kit::add(reg(R_SP), HOLD_VECTOR), 0.0f);                                      \
    psp_store_float(kit::add(reg(R_SP), HOLD_VECTOR + 4), 10.0f);                                 \
    psp_store_float(kit::add(reg(R_SP), HOLD_VECTOR + 8), 140.0f);                                \
    psp_store_float(kit::add(reg(R_SP), HOLD_VECTOR + 12), 0.0f);                                 \
    reg(R_A0) = reg(R_S0);                                                                        \
    reg(R_A1) = 34;                                                                               \
    reg(R_A2) = kit::add(reg(R_SP), HOLD_VECTOR);                                                 \
    guest_regs.f[12] = 1.6f;                                                                      \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                                 \
    kit::div(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);                        \
    if (guest_regs.hi == 0) {                                                                     \
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_joint_sound, ::kit::reg(R_S0), 87, 35, 0); \
    }                                                                                             \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

// 0x09d1e6b8 em20_action_hold_with_effect_18: a0 the actor; then (4, 18).
EM20_HOLD_ACTION(em20_action_hold_with_effect_18, 18)
// 0x09d1e818 em20_action_hold_with_effect: a0 the actor; then (4, 19).
EM20_HOLD_ACTION(em20_action_hold_with_effect, 19)

// 0x09d1dbb0 em20_action_motion_79_to_40: a0 the actor. Under parameter row 1, motion 79; at its
// layer-0 frame 200, (0, 40) in mode 4, again on every call while the actor-core switch is set.
KIT_BODY(em20_action_motion_79_to_40) {
  KIT_BEGIN(em20_action_motion_79_to_40);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), BUSY);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    EM20_KIND_ROW(3, 1);
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(4, animation_frame_window_test, 0, 200.0f);
    if (reg(R_V0) != 0) {
      forms::next_step(actor());
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 40, 4);
    }
  } else if (step_of(actor()) == 2 && forms::controlled(actor())) {
    MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 40, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A motion to its end, then (0, 25) in mode 4 (again while the actor-core switch is set); the
// gauge-event byte holds 2 while the motion runs. The flag word is left alone.
#define EM20_MOTION_TO_25(F, MOTION)                                                                \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      forms::begin_action(actor(), false);                                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, ::kit::reg(R_S0), 0);              \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_SET);                              \
    } else if (step_of(actor()) == 1) {                                                             \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_SET);                              \
      if (forms::layer_ended(actor(), 0)) {                                                         \
        forms::next_step(actor());                                                                  \
        psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);                                          \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 25, 4);                                \
      }                                                                                             \
    } else if (step_of(actor()) == 2 && forms::controlled(actor())) {                               \
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 25, 4);                                  \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1e120 em20_action_motion_33_to_25: a0 the actor; motion 33.
EM20_MOTION_TO_25(em20_action_motion_33_to_25, 33)
// 0x09d1e200 em20_action_motion_37_to_25: a0 the actor; motion 37.
EM20_MOTION_TO_25(em20_action_motion_37_to_25, 37)
// 0x09d1e5d0 em20_action_motion_37_to_25_b: a0 the actor; motion 37 (its gauge-event store
// comes between the two calls, which neither reads).
EM20_MOTION_TO_25(em20_action_motion_37_to_25_b, 37)

}  // namespace game::em20
