// The em75 projectile volleys: while one long motion plays, shots of class em75_d at update counts
// from the overlay's frame table, each placed around joint 2 by the variant's list of offsets
// turned with the yaw, plus a scatter drawn from the action's seed; only kind 76 makes the objects.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

// The volleys' frame: s0 the actor, s1 the variant, s2 the shot list, s3 the scatter seed, s4 the
// seed steps left, ra +20; the shot point at +32.
constexpr u32 FRAME = 48, RA_SLOT = 20, POINT = 32;
constexpr u32 KIND_76 = 76;
constexpr u32 SHOT_JOINT = 2;
constexpr u32 LIST_END = 0xFF;  // -1 ends a shot list
constexpr u32 SEED_MULTIPLIER = 176, SEED_MODULUS = 65363;
constexpr u32 VOLLEY_LIMIT = 600;
constexpr u32 VOLLEY_A_POSTURE = 1;
constexpr f32 SHOT_SIZE = 3.0f;

void open_volley() { kit::frame<steps::wide_frame(FRAME, RA_SLOT)>::open(); }
void close_volley() { kit::frame<steps::wide_frame(FRAME, RA_SLOT)>::close(); }
u32 shot_index(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SUBSTEP); }
// The shot is due when the frame table's entry of the shot index equals the count C.
bool shot_due(u32 actor, u32 c) {
  return kit::sext16(psp_load_u16(EM75_VOLLEY_SHOT_UPDATES + 2 * shot_index(actor))) == c;
}
// The counter +1044 before this update's increment, stored incremented.
u32 count_update(u32 actor) {
  const u32 c = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::add(c, 1));
  return c;
}
// The list's offset record of this shot, turned by the yaw, added to the point.
void add_offset(u32 actor, u32 list, u32 point) {
  const u32 e = kit::sext8(psp_load_u8(kit::add(list, shot_index(actor))));
  const u32 record = kit::add(EM75_VOLLEY_OFFSETS, kit::mul(8, e));
  effect::add_turned(point, psp_load_float(record), 0.0f, psp_load_float(record + 4),
                     effect::radians(psp_load_u32(actor + GAME_ACTOR_YAW)));
}
// The scatter of seed r: distance r & 0xFF at angle r, added to the point.
void add_scatter(u32 r, u32 point) {
  effect::add_turned(point, 0.0f, 0.0f, static_cast<f32>(r & 0xFF), effect::radians(r));
}
bool list_done(u32 actor, u32 list) {
  return psp_load_u8(kit::add(list, kit::add(shot_index(actor), 1))) == LIST_END;
}

}  // namespace

// The shot (LOOP the registered head of the seed steps): the point at joint 2 with the turned
// offset, the seed stepped (shot index & 7) times, the scatter, kind 76's em75_d object; then DONE
// when the list has ended, else the next shot index.
#define EM75_VOLLEY_SHOT(N, LOOP, DONE)                                                       \
  reg(R_S2) = psp_load_u32(EM75_VOLLEY_SHOT_LISTS + 4 * reg(R_S1));                           \
  reg(R_A0) = reg(R_S0);                                                                      \
  reg(R_A1) = kit::add(reg(R_SP), POINT);                                                     \
  reg(R_A2) = SHOT_JOINT;                                                                     \
  KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                                     \
  add_offset(reg(R_S0), reg(R_S2), kit::add(reg(R_SP), POINT));                               \
  reg(R_S3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED);                               \
  reg(R_S4) = shot_index(reg(R_S0)) & 7;                                                      \
  for (;;) {                                                                                  \
    KIT_LABEL(LOOP);                                                                          \
    if (reg(R_S4) == 0) break;                                                                \
    if (reg(R_S3) == 0) reg(R_S3) = 1;                                                        \
    reg(R_S3) = kit::mul(reg(R_S3), SEED_MULTIPLIER) % SEED_MODULUS;                          \
    reg(R_S4) = kit::sub(reg(R_S4), 1);                                                       \
  }                                                                                           \
  add_scatter(reg(R_S3), kit::add(reg(R_SP), POINT));                                         \
  if (steps::kind_of(reg(R_S0)) == KIND_76) {                                                 \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                        \
    reg(R_A1) = reg(R_S0);                                                                    \
    reg(R_A2) = kit::add(reg(R_SP), POINT);                                                   \
    reg(R_A3) = 1;                                                                            \
    guest_regs.f[12] = SHOT_SIZE;                                                             \
    KIT_CALL_NOADDR(N##1, game_task::spawn_task_object_em75_d);                               \
  }                                                                                           \
  reg(R_S2) = psp_load_u32(EM75_VOLLEY_SHOT_LISTS + 4 * reg(R_S1));                           \
  if (list_done(reg(R_S0), reg(R_S2))) {                                                      \
    DONE;                                                                                     \
  } else {                                                                                    \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(shot_index(reg(R_S0)), 1));  \
  }

// The handlers' head: the frame, s0 the actor, s1 the variant (a signed byte).
#define EM75_VOLLEY_HEAD()                   \
  open_volley();                             \
  reg(R_S0) = reg(R_A0);                     \
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF)

// 0x09d2d228 em75_action_volley_a: a0 the actor, a1 the variant 0 to 4. Motion 92 and a shot at
// each update count of the frame table, then em75_action_finish_0_25 when the list ends or after
// 600 updates.
KIT_ENTRIES(em75_action_volley_a, inner(0x09d2d3e8));
KIT_BODY(em75_action_volley_a) {
  KIT_BEGIN(em75_action_volley_a);
  EM75_VOLLEY_HEAD();
  if (step_of(reg(R_S0)) == 0) {
    steps::start_fields(reg(R_S0), VOLLEY_A_POSTURE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (shot_due(reg(R_S0), count_update(reg(R_S0)))) {
      EM75_VOLLEY_SHOT(2, 0x09d2d3e8, steps::next_step(reg(R_S0)); KIT_CALL_NOADDR_WITH(
          3, em75_action_finish_0_25, ::kit::reg(R_S0)));
    }
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= static_cast<s32>(VOLLEY_LIMIT)) {
      steps::next_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, em75_action_finish_0_25, ::kit::reg(R_S0));
    }
  }
  close_volley();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2d818 em75_action_volley_b: a0 the actor, a1 the variant 0 to 4. Motion 46; from frame 200
// a shot at each update count of the frame table, a class-0x23 object at frame 222, and the finish
// when the motion has played out.
KIT_ENTRIES(em75_action_volley_b, inner(0x09d2da68));
KIT_BODY(em75_action_volley_b) {
  KIT_BEGIN(em75_action_volley_b);
  EM75_VOLLEY_HEAD();
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 46);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_REACHED(2, 200.0f);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM75_FRAME_WINDOW(3, 222.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      guest_regs.f[12] = 1.8f;
      KIT_CALL_NOADDR(4, em75_spawn_class23_on_entity);
    }
    if (shot_due(reg(R_S0), count_update(reg(R_S0)))) {
      EM75_VOLLEY_SHOT(5, 0x09d2da68, steps::next_step(reg(R_S0)));
    }
    if (steps::played_out(reg(R_S0))) {
      steps::next_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(7, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_volley();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
