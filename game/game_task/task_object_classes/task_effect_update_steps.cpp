// TaskEffect's simple kind steps of the per-frame update: plain flight, a fall with a terminal
// speed, flight that stops two frames before the lifetime ends, following the owner's position,
// flight with sparks, two random draws and a fall once released. Each runs in task_effect_update's frame with the
// update context (task_effect_update_context.h) and goes on to the update's tail. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task {
namespace {

using namespace effect_update;

u32& reg(int r) { return kit::reg(r); }

constexpr f32 TERMINAL_SPEED = -300.0f;
constexpr u32 ACTOR_ACTIVE = 1, ACTOR_ENDING_MODE = 3;
constexpr u32 PAIR_INDEX = 144;  // the random pair's pass, a scratch word of the update's frame
constexpr u32 SPARK_CODE = 22;
constexpr f32 SPARK_SIZE = 2.0f;

void clamp_fall() {
  const u32 vy = reg(R_S4) + TASK_OBJECT_VELOCITY + 4;
  if (psp_load_float(vy) <= TERMINAL_SPEED) psp_store_float(vy, TERMINAL_SPEED);
}

}  // namespace

#define STEP_INTEGRATE(N)                        \
  do {                                           \
    reg(R_A0) = reg(R_S4);                       \
    KIT_CALL_NOADDR(N, task_object_integrate);   \
  } while (0)

// 0x09b7a7d4 effect_case_integrate: one step of flight.
KIT_BODY(effect_case_integrate) {
  KIT_BEGIN(effect_case_integrate);
  STEP_INTEGRATE(1);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7a7e4 effect_case_fall: flight with the fall held at 300 a frame.
KIT_BODY(effect_case_fall) {
  KIT_BEGIN(effect_case_fall);
  STEP_INTEGRATE(1);
  clamp_fall();
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7a810 effect_case_integrate_until_limit: flight until two frames before the lifetime
// limit (s0), the last of them flagged; the two frames after leave the update at once.
KIT_BODY(effect_case_integrate_until_limit) {
  KIT_BEGIN(effect_case_integrate_until_limit);
  {
    const s32 age = s16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER));
    const s32 last = kit::as_signed(kit::sub(reg(R_S0), 2));
    if (age > last) EFFECT_UPDATE_RETURN();
    if (age == last) {
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
      psp_store_u8(sp(LAST_FRAME_SLOT), 1);
    }
  }
  STEP_INTEGRATE(1);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7a84c effect_case_follow_owner_position: ends when the owner is gone or ending, or busy
// in action set 4 or 5; else the second position follows the position.
KIT_BODY(effect_case_follow_owner_position) {
  KIT_BEGIN(effect_case_follow_owner_position);
  {
    const u32 owner = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
    if ((psp_load_u32(owner + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 || psp_load_u8(owner + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE) {
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
      EFFECT_UPDATE_INSTALL(1, OWNER_LOST_STATE);
      EFFECT_UPDATE_RETURN();
    }
  }
  {
    const u32 set = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_ACTION_SET);
    if (set == 4 || set == 5) {
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
      EFFECT_UPDATE_INSTALL(2, OWNER_BUSY_STATE);
      EFFECT_UPDATE_RETURN();
    }
  }
  task_object_copy_words(reg(R_S4) + TASK_OBJECT_SECOND_POSITION, reg(R_S4) + TASK_OBJECT_POSITION, 3);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7ac5c effect_case_integrate_sparks: flight with a spark on even ages in the current area.
KIT_BODY(effect_case_integrate_sparks) {
  KIT_BEGIN(effect_case_integrate_sparks);
  STEP_INTEGRATE(1);
  if (task_object_in_current_area(reg(R_S4)) && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_A1) = SPARK_CODE;
    reg(R_A2) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = SPARK_SIZE;
    KIT_CALL_NOADDR(2, game_sub::spawn_class1c_at_position);
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7a074 effect_case_random_pair: two draws of random stream 1, the pass in the frame's
// scratch word +144 (0x09b7a0a8 the pass loop's head); the effect itself is not changed.
KIT_ENTRIES(effect_case_random_pair, inner(0x09b7a0a8));
KIT_BODY(effect_case_random_pair) {
  KIT_BEGIN(effect_case_random_pair);
  psp_store_u32(sp(PAIR_INDEX), 0);
  for (;;) {
    KIT_LABEL(0x09b7a0a8);  // effect_random_pair_loop
    if (psp_load_u32(sp(PAIR_INDEX)) >= 2) break;
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    psp_store_u32(sp(PAIR_INDEX), kit::add(psp_load_u32(sp(PAIR_INDEX)), 1));
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7b27c effect_case_fall_when_released: held while the byte +274 is 0, then a fall.
KIT_BODY(effect_case_fall_when_released) {
  KIT_BEGIN(effect_case_fall_when_released);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) {
    STEP_INTEGRATE(1);
    clamp_fall();
  }
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

}  // namespace game::game_task
