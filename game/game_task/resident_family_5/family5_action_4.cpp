// The family-5 residents' action 4 (reactions) and action 7: the fall motion by side, the two
// knock-backs with landing, the timed holds that hand over to (0, 16) and (0, 17), the flagged
// motion countdown, the handler of action 4 with its six cases, and the handler of action 7
// with the immediate request of (0, 1). Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using family5::advance;
using family5::brake_axis;
using family5::count_down;
using family5::layer0_ended;
using family5::step_of;

constexpr u32 ACTION4_CASE_COUNT = 6;
// The routines' frames: 16 bytes, ra at +12, s0 (the actor) at +8.
constexpr u32 FRAME = 16;
constexpr u32 FRAME_RA = 12;
constexpr u32 FRAME_S0 = 8;
constexpr u32 LAUNCH_FRAME = 10;
constexpr u32 LYING_FRAMES = 150;
constexpr u32 FLAG_20000 = GAME_ACTOR_FLAG_20000;
constexpr u32 REQUEST_MODE = 4;

u32 actor() { return reg(R_S0); }
bool handed_over() { return psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0; }

}  // namespace

// 0x09b5d5a0 actor_start_fall_motion_by_side: a0 = actor, a1 = start frame. Motion 62 when the
// direction lies less than half a turn past the yaw, else 67 (a tail call of actor_set_motion).
KIT_BODY(actor_start_fall_motion_by_side) {
  KIT_ENTER(actor_start_fall_motion_by_side);
  const u32 d = kit::sub(psp_load_u16(reg(R_A0) + GAME_ACTOR_THROW_ANGLE), psp_load_u32(reg(R_A0) + GAME_ACTOR_YAW)) & 0xFFFF;
  reg(R_A3) = kit::sext16(reg(R_A1));
  reg(R_A1) = d < 0x8000 ? 62 : 67;
  reg(R_A2) = 0;
  KIT_TAIL(actor_set_motion);
}

// The slide of the knock-backs, once per airborne frame: brake z (DIRECT) or z and x, fall, and
// on landing the landing motion with the lying count. Leaves v0 = the gravity step's answer.
#define KNOCKBACK_SLIDE(N)                                                    \
  brake_axis(actor(), GAME_ACTOR_FORWARD_SPEED, GAME_ACTOR_ACCELERATION_Z); \
  reg(R_A0) = actor();                                                        \
  KIT_CALL_NOADDR(N##0, actor_apply_gravity);                                 \
  if (reg(R_V0) != 0) {                                                       \
    advance(actor());                                                         \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                             \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, actor(), 63, 6, 0);          \
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LYING_FRAMES);             \
  }
// The lying count and the rising motion.
#define KNOCKBACK_LIE(N)                                          \
  if (count_down(actor())) {                                      \
    advance(actor());                                             \
    KIT_CALL_NOADDR_WITH(N, actor_set_motion, actor(), 66, 6, 0); \
  }
#define KNOCKBACK_RISE(N)                              \
  if (layer0_ended(actor())) {                         \
    reg(R_A0) = actor();                               \
    KIT_CALL_NOADDR(N, entity_enter_action_0_1);       \
  }
constexpr kit::frame_layout ROUTINE_FRAME{FRAME, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};

// 0x09b5efd8 knockback_landing_sequence: a0 = actor. Fall motion by side, launch at its frame
// 10, slide until the floor, landing, 150 frames lying, rising, back to (0, 1).
KIT_ENTRIES(knockback_landing_sequence);
KIT_BODY(knockback_landing_sequence) {
  KIT_BEGIN(knockback_landing_sequence);
  KIT_FRAME_OPEN(ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    advance(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_start_fall_motion_by_side);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, actor_begin_action);
  } else if (step_of(actor()) == 1) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, (actor()) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      advance(actor());
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(4, actor_launch_by_direction);
    }
  } else if (step_of(actor()) == 2) {
    KNOCKBACK_SLIDE(5)
  } else if (step_of(actor()) == 3) {
    KNOCKBACK_LIE(6)
  } else if (step_of(actor()) == 4) {
    KNOCKBACK_RISE(7)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f140 knockback_landing_sequence_direct: a0 = actor. The knock-back launched on its first
// frame, the fall motion from its frame 10.
KIT_ENTRIES(knockback_landing_sequence_direct);
KIT_BODY(knockback_landing_sequence_direct) {
  KIT_BEGIN(knockback_landing_sequence_direct);
  KIT_FRAME_OPEN(ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    advance(actor());
    reg(R_A0) = actor();
    reg(R_A1) = LAUNCH_FRAME;
    KIT_CALL_NOADDR(1, actor_start_fall_motion_by_side);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, actor_launch_by_direction);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, actor_begin_action);
  } else if (step_of(actor()) == 1) {
    KNOCKBACK_SLIDE(5)
  } else if (step_of(actor()) == 2) {
    KNOCKBACK_LIE(6)
  } else if (step_of(actor()) == 3) {
    KNOCKBACK_RISE(7)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f268 timed_hold_request_0_16: a0 = actor. +975 = 4 on every frame; motion 71 facing away
// from the direction, the kind's periodic effect while the counter runs out, then (0, 16).
KIT_ENTRIES(timed_hold_request_0_16);
KIT_BODY(timed_hold_request_0_16) {
  KIT_BEGIN(timed_hold_request_0_16);
  KIT_FRAME_OPEN(ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = actor();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (step_of(actor()) == 0) {
    advance(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 71, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_YAW, psp_load_u16(actor() + GAME_ACTOR_THROW_ANGLE) + 0x8000);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, actor_begin_action);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(4, kind_scaled_behaviour_call);
    if (count_down(actor())) {
      advance(actor());
      FAMILY5_REQUEST(5, actor(), 0, 16, REQUEST_MODE);
    }
  } else if (step_of(actor()) == 2 && handed_over()) {
    FAMILY5_REQUEST(6, actor(), 0, 16, REQUEST_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f368 timed_hold_request_0_17: a0 = actor. Motion 71 with a class-0x18 object that lasts
// the counter, then (0, 17).
KIT_ENTRIES(timed_hold_request_0_17);
KIT_BODY(timed_hold_request_0_17) {
  KIT_BEGIN(timed_hold_request_0_17);
  KIT_FRAME_OPEN(ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    advance(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, actor(), 71, 0, 0);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, actor_begin_action);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_STEP_TIMER));
    guest_regs.f[12] = 100.0f;
    guest_regs.f[13] = 2.2f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  } else if (step_of(actor()) == 1) {
    if (count_down(actor())) {
      advance(actor());
      FAMILY5_REQUEST(4, actor(), 0, 17, REQUEST_MODE);
    }
  } else if (step_of(actor()) == 2 && handed_over()) {
    FAMILY5_REQUEST(5, actor(), 0, 17, REQUEST_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f460 flagged_motion_countdown: a0 = actor. +1522 = 5 on every frame; motion 20 with flag
// 0x20000 raised, motion 71 with it lowered, the counter, then (0, 13).
KIT_ENTRIES(flagged_motion_countdown);
KIT_BODY(flagged_motion_countdown) {
  KIT_BEGIN(flagged_motion_countdown);
  KIT_FRAME_OPEN(ROUTINE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_set_byte_1522_to_5);
  if (step_of(actor()) == 0) {
    advance(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, actor_begin_action);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, actor(), 20, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = FLAG_20000;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(actor()) == 1) {
    if (layer0_ended(actor())) {
      advance(actor());
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, actor(), 71, 0, 0);
      reg(R_A0) = actor();
      reg(R_A1) = FLAG_20000;
      KIT_CALL_NOADDR(6, eboot::actor_flags_clear);
    }
  } else if (step_of(actor()) == 2) {
    if (count_down(actor())) {
      advance(actor());
      FAMILY5_REQUEST(7, actor(), 0, 13, REQUEST_MODE);
    }
  } else if (step_of(actor()) == 3 && handed_over()) {
    FAMILY5_REQUEST(8, actor(), 0, 13, REQUEST_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5f5a8 action4_dispatch: a0 = actor. Opens a 16-byte frame (ra at +12) and jumps to the
// case entry of the sub-action (0 to 5) with a1 = the case table. The cases are entries of this
// body: each runs its routine with a0 = the actor inside the frame and leaves through the shared
// exit 0x09b5f634 (action4_exit).
constexpr kit::frame_layout ACTION4_DISPATCH_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(action4_dispatch, inner(0x09b5f5dc), inner(0x09b5f5ec), inner(0x09b5f5fc), inner(0x09b5f60c),
            inner(0x09b5f61c), inner(0x09b5f62c), inner(0x09b5f634));
KIT_BODY(action4_dispatch) {
  KIT_BEGIN(action4_dispatch);
  KIT_FRAME_OPEN(ACTION4_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= ACTION4_CASE_COUNT) {
    KIT_FRAME_RETURN();
  }
  reg(R_A1) = FAMILY5_ACTION_4_ACTION4_CASES;
  KIT_JUMP(psp_load_u32(FAMILY5_ACTION_4_ACTION4_CASES + kit::sll(reg(R_V0), 2)));

  KIT_LABEL(0x09b5f5dc);  // action4_case0
  KIT_CALL_NOADDR(1, reaction_turn_by_side);
  goto case_exit;
  KIT_LABEL(0x09b5f5ec);  // action4_case1
  KIT_CALL_NOADDR(2, knockback_landing_sequence);
  goto case_exit;
  KIT_LABEL(0x09b5f5fc);  // action4_case2
  KIT_CALL_NOADDR(3, knockback_landing_sequence_direct);
  goto case_exit;
  KIT_LABEL(0x09b5f60c);  // action4_case3
  KIT_CALL_NOADDR(4, timed_hold_request_0_16);
  goto case_exit;
  KIT_LABEL(0x09b5f61c);  // action4_case4
  KIT_CALL_NOADDR(5, timed_hold_request_0_17);
  goto case_exit;
  // 0x09b5f62c action4_case5: the flagged motion countdown, whose call returns into the exit.
  KIT_LABEL(0x09b5f62c);  // action4_case5
  KIT_CALL(0x09b5f62c, flagged_motion_countdown);
case_exit:
  // 0x09b5f634 action4_exit (the call's resume)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b60230 action7_dispatch: a0 = actor. Sub-action 16 returns to (0, 1) at once.
constexpr kit::frame_layout ACTION7_DISPATCH_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(action7_dispatch);
KIT_BODY(action7_dispatch) {
  KIT_BEGIN(action7_dispatch);
  KIT_FRAME_OPEN(ACTION7_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 16) {
    KIT_CALL_NOADDR(1, request_action_0_1_now);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b60268 request_action_0_1_now: a0 = actor. Requests (0, 1) with mode 0 as a tail call.
KIT_BODY(request_action_0_1_now) {
  KIT_ENTER(request_action_0_1_now);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(family5::request_operation(reg(R_A0)));
}

}  // namespace game::game_task
