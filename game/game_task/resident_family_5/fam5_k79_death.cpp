// The kind-79 class's death (action 5): on the ground or falling from the air, the body kept with
// a linked area object, the fade-out and then the question whether the actor goes on. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FALL_STEP_COUNT = 7;
constexpr u32 REENTRY_COUNT = 6;
constexpr u32 KIND_79 = 79;
constexpr u32 BODY_FRAMES = 2400;
constexpr u32 FADE_FRAMES = 100;
constexpr u32 VISIBLE_BIT = 0x8000;  // in the motion flags

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
u32 timer(u32 actor) { return psp_load_u32(actor + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 actor, u32 t) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t); }
bool kind79(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_79; }

}  // namespace
}  // namespace game::game_task

// What every run of a death routine does first: the two holds and the status cleared.
#define K79_DEATH_START(N, ACTOR)                         \
  psp_store_u16((ACTOR) + GAME_ACTOR_SCAN_HOLD, 10);      \
  psp_store_u16((ACTOR) + GAME_ACTOR_COUNTDOWN_698_, 10); \
  reg(R_A0) = (ACTOR);                                    \
  reg(R_A1) = 0;                                          \
  reg(R_A2) = 0;                                          \
  KIT_CALL_NOADDR(N, actor_set_status)
// The death's record step on the play state, then the motion at its own speed.
#define K79_RECORD_STEP(N, ACTOR)                  \
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);        \
  reg(R_A1) = (ACTOR);                             \
  KIT_CALL_NOADDR(N, eboot::record_sequence_step); \
  psp_store_float((ACTOR) + GAME_ACTOR_MOTION_SPEED, 1.0f)
// The body waits with its linked object: a kind-79 body the whole time, another kind until the
// object is used up or gone; then the next step, the fade's 100 frames and the object released.
#define K79_LINKED_WAIT(N, ACTOR)                                \
  KIT_CALL_NOADDR_WITH(N##1, actor_update_linked_object, ACTOR); \
  if (kind79(ACTOR) || kit::slt(0, reg(R_V0))) {                 \
    set_timer((ACTOR), kit::sub(timer(ACTOR), 1));               \
    if (kit::slt(0, timer(ACTOR))) goto done;                    \
  }                                                              \
  set_step((ACTOR), kit::add(family5::step_of(ACTOR), 1));       \
  set_timer((ACTOR), FADE_FRAMES);                               \
  KIT_CALL_NOADDR_WITH(N##2, actor_release_linked_object, ACTOR)
// The fade: the motion stands still and the opacity follows the timer; at its end the actor is
// hidden and, when the actor is controlled, (5, 2) is asked for in mode 4.
#define K79_FADE(N, ACTOR)                                                                                            \
  psp_store_float((ACTOR) + GAME_ACTOR_MOTION_SPEED, 0.0f);                                                           \
  if (kit::slt(0, timer(ACTOR))) set_timer((ACTOR), kit::sub(timer(ACTOR), 1));                                       \
  if (kit::slt(0, timer(ACTOR))) {                                                                                    \
    psp_store_u8((ACTOR) + GAME_ACTOR_FADE_LEVEL,                                                                     \
                 kit::trunc_w(static_cast<f32>(kit::as_signed(timer(ACTOR))) / 100.0f * 255.0f));                     \
  } else {                                                                                                            \
    psp_store_u32((ACTOR) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32((ACTOR) + GAME_ACTOR_MOTION_FLAGS) & ~VISIBLE_BIT); \
    if (psp_load_u8((ACTOR) + GAME_ACTOR_CONTROLLED) != 0) {                                                          \
      FAMILY5_REQUEST(N, (ACTOR), 5, 2, 4);                                                                           \
    }                                                                                                                 \
  }

namespace game::game_task {

// 0x09b55938 fam5_k79_die_on_ground: a0 actor; motion 68 on the ground, the body with its linked
// object for up to 2400 frames, the fade over 100. The actor in s0.
constexpr kit::frame_layout FAM5_K79_DIE_ON_GROUND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_k79_die_on_ground);
KIT_BODY(fam5_k79_die_on_ground) {
  KIT_BEGIN(fam5_k79_die_on_ground);
  KIT_FRAME_OPEN(FAM5_K79_DIE_ON_GROUND_FRAME);
  reg(R_S0) = reg(R_A0);
  K79_DEATH_START(1, reg(R_S0));
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 68, 0, 0);
    K79_RECORD_STEP(3, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 1) {
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      set_timer(reg(R_S0), BODY_FRAMES);
      KIT_CALL_NOADDR_WITH(4, actor_create_linked_object, reg(R_S0));
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    K79_LINKED_WAIT(5, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) == 3) {
    K79_FADE(6, reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b55b60 fam5_k79_die_falling: a0 actor; motion 69 falling to the ground, motions 70, 64 and
// 68, the body with its linked object, the fade. The step entries run in the 16-byte frame (ra
// +12, s1 (actor) +8, s0 (actor + 1936) +4) with a1 = the step; 0x09b55e9c returns.
constexpr kit::frame_layout FAM5_K79_DIE_FALLING_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_k79_die_falling, inner(0x09b55bbc), inner(0x09b55c44), inner(0x09b55cac), inner(0x09b55ce4),
            inner(0x09b55d1c), inner(0x09b55d50), inner(0x09b55de0), inner(0x09b55e9c));
KIT_BODY(fam5_k79_die_falling) {
  KIT_BEGIN(fam5_k79_die_falling);
  KIT_FRAME_OPEN(FAM5_K79_DIE_FALLING_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  K79_DEATH_START(1, reg(R_S1));
  reg(R_A1) = family5::step_of(reg(R_S1));
  if (reg(R_A1) < FALL_STEP_COUNT) KIT_JUMP(psp_load_u32(FAM5_K79_DEATH_FALL_STEPS + 4 * reg(R_A1)));
  goto done;
  KIT_LABEL(0x09b55bbc);
  set_step(reg(R_S1), kit::add(reg(R_A1), 1));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
  F5B_FALL_START(2, reg(R_S1));
  K79_RECORD_STEP(3, reg(R_S1));
  goto done;
  KIT_LABEL(0x09b55c44);
  F5B_FALL_STEP(4, reg(R_S1));
  goto done;
  KIT_LABEL(0x09b55cac);
  if (family5::layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A1), 1));
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S1), 64, 0, 0);
  }
  goto done;
  KIT_LABEL(0x09b55ce4);
  if (family5::layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A1), 1));
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S1), 68, 0, 0);
  }
  goto done;
  KIT_LABEL(0x09b55d1c);
  if (family5::layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A1), 1));
    set_timer(reg(R_S1), BODY_FRAMES);
    KIT_CALL_NOADDR_WITH(7, actor_create_linked_object, reg(R_S1));
  }
  goto done;
  KIT_LABEL(0x09b55d50);
  K79_LINKED_WAIT(8, reg(R_S1));
  goto done;
  KIT_LABEL(0x09b55de0);
  K79_FADE(9, reg(R_S1));
done:
  KIT_LABEL(0x09b55e9c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b55eb0 fam5_k79_after_death: a0 actor; when the game record lets the actor go on, a motion of
// the kind's table and a new action, else the actor closes (+468 = 2). The re-entry tails of the
// table at 0x09C0F818 run in the 16-byte frame (ra +12, s0 (actor) +8); 0x09b55ffc returns.
constexpr kit::frame_layout FAM5_K79_AFTER_DEATH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_k79_after_death, inner(0x09b55f64), inner(0x09b55f9c), inner(0x09b55fd8), resume(0x09b55ffc));
KIT_BODY(fam5_k79_after_death) {
  KIT_BEGIN(fam5_k79_after_death);
  KIT_FRAME_OPEN(FAM5_K79_AFTER_DEATH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) != 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    goto done;
  }
  if (kind79(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
    FAMILY5_REQUEST(3, reg(R_S0), 0, 1, 0);
    goto done;
  }
  {
    const u32 h = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
    if (h < REENTRY_COUNT) KIT_JUMP(psp_load_u32(REENTRY_TAILS + 4 * h));
  }
  goto third;
  KIT_LABEL(0x09b55f64);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 15;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, actor_set_motion_from_kind_table);
  FAMILY5_REQUEST(5, reg(R_S0), 0, 8, 0);
  goto done;
  KIT_LABEL(0x09b55f9c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, actor_set_motion_from_kind_table);
  FAMILY5_REQUEST(7, reg(R_S0), 0, 1, 0);
  goto done;
third:
  KIT_LABEL(0x09b55fd8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 8;
  reg(R_A3) = 0;
  KIT_CALL_TO(0x09b55ff4, family5::request_operation(reg(R_A0)));  // runs on into the return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
