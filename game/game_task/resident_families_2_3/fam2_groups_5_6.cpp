// Family 2's action groups 5 and 6: fading out after a motion, lying with a linked world object,
// waiting hidden until the record manager lets the actor return, and group 6's switch with its
// three empty actions. The handlers of group 5 clear the actor's status every frame. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {


constexpr u32 LAYER_RUNNING = 1;
constexpr u32 MOTION_BASE = 1000;
constexpr f32 CEILING = 1000.0f;
constexpr f32 SINK = 20.0f;
constexpr u32 KIND_80 = 80;
constexpr u32 FADE_FRAMES = 60;
constexpr u32 HOLD_VALUE = 10;
constexpr u32 COLLISION_BIT_1 = 1;
constexpr f32 FADE_STEP = 4.25f;
constexpr f32 RETURN_LIFT = 300.0f;
constexpr u32 WAITING = 2;  // GAME_ACTOR_MODE while hidden

bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
bool shows(u32 actor, u32 record) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == MOTION_BASE + record; }
u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
void vanish(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
}

// Frames: ra at +12, s0 = actor at +8.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;

}  // namespace

constexpr kit::frame_layout G5_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

#define G5_SET(N, G, A, M) \
  reg(R_A0) = reg(R_S0);   \
  reg(R_A1) = (G);         \
  reg(R_A2) = (A);         \
  reg(R_A3) = (M);         \
  KIT_CALL_TO_NOADDR(N, setter(reg(R_S0)))

// 0x09b138e0 fam2_group5_run_action: a0 = actor. Holds +862 and +698 at 10, then runs action 2, 1
// or 0.
constexpr kit::frame_layout FAM2_GROUP5_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam2_group5_run_action) {
  KIT_BEGIN(fam2_group5_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP5_RUN_ACTION_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_VALUE);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 2) {
      KIT_CALL_NOADDR(1, fam2_wait_hidden_then_return);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, fam2_lie_with_linked_object);
    } else if (action == 0) {
      KIT_CALL_NOADDR(3, fam2_fade_after_motion);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b13958 fam2_fade_after_motion: a0 = actor. Motion 15 in the air (20 on the ground); from
// its frame 100 (50) a 60-frame fade, and once the motion has ended too, hidden in (5, 2, 4).
KIT_BODY(fam2_fade_after_motion) {
  KIT_BEGIN(fam2_fade_after_motion);
  KIT_FRAME_OPEN(G5_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, actor_set_status, ::kit::reg(R_A0), 0, 0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR) {
        if (!shows(reg(R_S0), 15)) {
          KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 15, 0, 0);
        }
      } else if (!shows(reg(R_S0), 20)) {
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 20, 0, 0);
      }
    } else if (step == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = shows(reg(R_S0), 15) ? 100.0f : 50.0f;
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) goto done;
      {
        u32 left = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
        if (kit::as_signed(left) > 0) {
          left = kit::sub(left, 1);
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
        }
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL,
                     kit::trunc_w(kit::div_s(static_cast<f32>(kit::as_signed(left)), 60.0f) * 255.0f) & 0xFF);
        if (!layer_ended(reg(R_S0)) || kit::as_signed(left) > 0) goto done;
      }
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
      vanish(reg(R_S0));
      G5_SET(6, 5, 2, 4);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b13b20 fam2_lie_with_linked_object: a0 = actor. Down (falling with curve set 4 in the air,
// lying down on the ground), lying with motion 16 and a linked world object for 900 frames (2,700
// counted frames for kind 80) or until the object is gone, then fading out by 4.25 a frame and
// hidden in (5, 2, 4).
KIT_BODY(fam2_lie_with_linked_object) {
  KIT_BEGIN(fam2_lie_with_linked_object);
  KIT_FRAME_OPEN(G5_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, actor_set_status, ::kit::reg(R_A0), 0, 0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR) {
        set_step(reg(R_S0), 1);
        if (!shows(reg(R_S0), 13)) {
          KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 13, 0, 0);
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 4;
          KIT_CALL_NOADDR(4, fam2_start_move_curves);
        }
      } else {
        set_step(reg(R_S0), 2);
        if (!shows(reg(R_S0), 21)) {
          KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 21, 0, 0);
        }
      }
    } else if (step == 1) {
      KIT_CALL_NOADDR_WITH(6, fam2_step_move_curves, reg(R_S0));
      const f32 y = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
      const f32 floor = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);
      if (y <= floor) {
        set_step(reg(R_S0), 2);
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 14, 0, 0);
        KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, reg(R_S0));
      } else if (y > floor + CEILING) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, y - SINK);
      }
    } else if (step == 2) {
      if (layer_ended(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S0), 16, 0, 0);
        KIT_CALL_NOADDR_WITH(10, actor_create_linked_object, reg(R_S0));
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_1);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                      psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80 ? 2700 : 900);
      }
    } else if (step == 3) {
      KIT_CALL_NOADDR_WITH(11, actor_update_linked_object, reg(R_S0));
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80) {
        KIT_CALL_NOADDR_WITH(12, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
        if (reg(R_V0) == 0) goto done;
      } else {
        KIT_CALL_NOADDR_WITH(13, actor_update_linked_object, reg(R_S0));
        if (kit::as_signed(reg(R_V0)) < 1) goto release;
      }
      {
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
        if (kit::as_signed(left) > 0) goto done;
      }
    release:
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(14, actor_release_linked_object, reg(R_S0));
    } else if (step == 4) {
      const f32 a = static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL)) - FADE_STEP;
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, a < 0.0f ? 0 : kit::trunc_w(a) & 0xFF);
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL) == 0) {
        vanish(reg(R_S0));
        G5_SET(15, 5, 2, 4);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
      }
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b13e88 fam2_wait_hidden_then_return: a0 = actor. Hidden until the record manager lets the
// actor return: then 300.0 higher, still invisible, with the kind's motion record 3 in (7, 0).
KIT_BODY(fam2_wait_hidden_then_return) {
  KIT_BEGIN(fam2_wait_hidden_then_return);
  KIT_FRAME_OPEN(G5_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, actor_set_status, ::kit::reg(R_A0), 0, 0);
  if (step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::record_mode46_value, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, WAITING);
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + RETURN_LIFT);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 3;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, actor_set_motion_from_kind_table);
      G5_SET(4, 7, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b13f30 fam2_group6_run_action: a0 = actor. Action 3 is the scripted flight; 0 to 2 do
// nothing.
constexpr kit::frame_layout FAM2_GROUP6_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam2_group6_run_action) {
  KIT_BEGIN(fam2_group6_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP6_RUN_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 3) {
      KIT_CALL_NOADDR(1, fam2_scripted_flight);
    } else if (action == 2) {
      KIT_CALL_NOADDR(2, fam2_group6_empty_2);
    } else if (action == 1) {
      KIT_CALL_NOADDR(3, fam2_group6_empty_1);
    } else if (action == 0) {
      KIT_CALL_NOADDR(4, fam2_group6_empty_0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#define FAM2_EMPTY(F) \
  KIT_BODY(F) {       \
    KIT_ENTER(F);     \
    KIT_RETURN();     \
  }

// 0x09b13fb8 fam2_group6_empty_0: a0 = actor.
FAM2_EMPTY(fam2_group6_empty_0)
// 0x09b13fc0 fam2_group6_empty_1: a0 = actor.
FAM2_EMPTY(fam2_group6_empty_1)
// 0x09b13fc8 fam2_group6_empty_2: a0 = actor.
FAM2_EMPTY(fam2_group6_empty_2)

}  // namespace game::game_task
