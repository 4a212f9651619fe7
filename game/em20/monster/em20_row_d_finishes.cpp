// The em20 finish with a random follow-up, and the group-4 actions that play one to three
// motions and finish: motion 61, the two timed loops, the effect with motions 108 and 100, and
// motion 63 with a class-0x02 object 90 units along joint 39's Y axis (its 112-byte frame holds
// the work vectors). Main thread only, while em20 holds the monster slot.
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

constexpr u32 KIND_A = 20, KIND_B = 39;
constexpr u32 FOLLOWUP_SHARE = 100, FOLLOWUP_BELOW = 10;
constexpr u32 MOTION_ALT = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 LOOP_FRAMES = 120;
// em20_joint39_spawn_and_finish: 112 bytes, s0 (the actor) +0, ra +12, the offset +16, the joint
// matrix +32 (four rows), the point +96.
constexpr u32 SPAWN_FRAME = 112, SPAWN_S0 = 0, SPAWN_RA = 12, OFFSET = 16, MATRIX = 32, POINT = 96;
constexpr u32 SPAWN_JOINT = 39;
constexpr f32 SPAWN_REACH = 90.0f;

inline u32 actor() { return kit::reg(R_S0); }
void begin_new_action() { forms::begin_action(actor()); }

}  // namespace

// 0x09d27448 em20_action_finish_random_followup: a0 the actor (s0; the share of the action's
// random value in s1, taken before the finish). The finish; then, for 10 of every 100 random
// values, the action-over flag cleared and (3, 30) or (3, 31) in mode 1.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em20_action_finish_random_followup) {
  KIT_BEGIN(em20_action_finish_random_followup);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) % FOLLOWUP_SHARE;  // before the finish draws anew
  KIT_CALL_NOADDR_WITH(1, em20_finish_action, ::kit::reg(R_S0));
  if (reg(R_S1) < FOLLOWUP_BELOW) {
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
    const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
    if (kind != KIND_A && kind != KIND_B && (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_ALT) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 3, 31, 1);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 3, 30, 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26198 em20_single_motion_61: a0 the actor. Motion 61 as a new action, to its end.
KIT_BODY(em20_single_motion_61) {
  KIT_BEGIN(em20_single_motion_61);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_new_action();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 61, 0, 0);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A timed loop: motion START to its end, LOOP for 120 calls, END to its end; then the finish and
// the pair the finish left copied to the previous pair.
#define EM20_TIMED_LOOP(F, START, LOOP, END)                                                                      \
  KIT_BODY(F) {                                                                                                   \
    KIT_BEGIN(F);                                                                                                 \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                          \
    if (step_of(actor()) == 0) {                                                                                  \
      begin_new_action();                                                                                         \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                                   \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), START, 0, 0);                \
    } else if (step_of(actor()) == 1) {                                                                           \
      if (forms::layer_ended(actor(), 0)) {                                                                       \
        set_step(actor(), 2);                                                                                     \
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);                                                        \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), LOOP, 0, 0);               \
      }                                                                                                           \
    } else if (step_of(actor()) == 2) {                                                                           \
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::add(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1)); \
      if (!kit::slt(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), LOOP_FRAMES)) {                                \
        set_step(actor(), 3);                                                                                     \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), END, 0, 0);                \
      }                                                                                                           \
    } else if (step_of(actor()) == 3 && forms::layer_ended(actor(), 0)) {                                         \
      set_step(actor(), 4);                                                                                       \
      KIT_CALL_NOADDR_WITH(5, em20_finish_action, ::kit::reg(R_S0));                                              \
      psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));                \
      psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER));         \
    }                                                                                                             \
    KIT_FRAME_CLOSE();                                                                                            \
    KIT_RETURN();                                                                                                 \
    KIT_END();                                                                                                    \
  }

// 0x09d25b58 em20_timed_loop_120_a: a0 the actor; motions 74, 75 and 72.
EM20_TIMED_LOOP(em20_timed_loop_120_a, 74, 75, 72)
// 0x09d25c80 em20_timed_loop_120_b: a0 the actor; motions 69, 70 and 71.
EM20_TIMED_LOOP(em20_timed_loop_120_b, 69, 70, 71)

// 0x09d266b0 em20_emit_effect_and_finish: a0 the actor. Motion 108 with the effect object and
// sound at the monster, then motion 100 (blend 10), then the finish.
KIT_BODY(em20_emit_effect_and_finish) {
  KIT_BEGIN(em20_emit_effect_and_finish);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_new_action();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 108, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);
  } else if (step_of(actor()) == 1) {
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 100;
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(5, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26ba8 em20_joint39_spawn_and_finish: a0 the actor. Motion 63 with a class-0x02 object 90
// along joint 39's Y axis from the joint, then the finish with its follow-up.
constexpr kit::frame_layout FRAME_SPAWN_FRAME_RA_S0{SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S0, SPAWN_S0}}};
KIT_BODY(em20_joint39_spawn_and_finish) {
  KIT_BEGIN(em20_joint39_spawn_and_finish);
  KIT_FRAME_OPEN(FRAME_SPAWN_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_new_action();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 63, 0, 0);
    psp_store_float(kit::add(reg(R_SP), OFFSET), 0.0f);
    psp_store_float(kit::add(reg(R_SP), OFFSET + 4), SPAWN_REACH);
    psp_store_float(kit::add(reg(R_SP), OFFSET + 8), 0.0f);
    psp_store_float(kit::add(reg(R_SP), OFFSET + 12), 0.0f);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_joint_plus208, ::kit::reg(R_S0), SPAWN_JOINT);
    for (u32 i = 0; i < 64; i += 4) {
      psp_store_u32(kit::add(reg(R_SP), MATRIX + i), psp_load_u32(reg(R_V0) + i));
    }
    {
      const u32 m = kit::add(reg(R_SP), MATRIX), o = kit::add(reg(R_SP), OFFSET), p = kit::add(reg(R_SP), POINT);
      for (u32 i = 0; i < 12; i += 4) {
        const f32 turned = psp_load_float(o) * psp_load_float(m + i) + psp_load_float(o + 4) * psp_load_float(m + 16 + i) +
                           psp_load_float(o + 8) * psp_load_float(m + 32 + i);
        psp_store_float(p + i, turned + psp_load_float(m + 48 + i));
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = kit::add(reg(R_SP), POINT);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class02_on_entity);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(5, em20_action_finish_random_followup, ::kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
