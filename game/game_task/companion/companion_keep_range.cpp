// The keep-range finishing sequence of action 27: an opening motion and a task object of class
// 36, then a run toward the target's chosen sphere until the companion faces it 300 to 480 away
// (backing off, its back to the sphere, when closer), holding back while the owner stands in
// the line ahead, and motion 1074, whose frame 48 closes the window +5630. Answers 1 on the frame
// it is over. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_target_chase.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/target_part_entry.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 64;
constexpr u32 POINT = 16;  // frame slot of the sphere's world position (16 bytes)
constexpr u32 STEP_LAST = 7;  // the step table in the game's data
constexpr u32 STEP_WAIT = 1, STEP_WINDOW = 2, STEP_APPROACH = 3, STEP_CLOSE_IN = 4, STEP_OWNER_AHEAD = 5;
constexpr u32 STEP_CLOSING = 6, STEP_END = 7;
constexpr u32 MOTION_OPENING = 1036, MOTION_RUN = 1016, MOTION_CLOSING = 1074;
constexpr u32 OPENING_FRAMES = 20, WINDOW_FRAMES = 60, APPROACH_FRAMES = 500;
constexpr u32 FINISHING = 1000;
constexpr f32 CLOSE = 300.0f, FAR = 480.0f, AHEAD = 480.0f, OWNER_AHEAD = 300.0f;
constexpr u32 OWNER_AHEAD_FRAMES = 5;
constexpr f32 TURN = 1536.0f, PUSHED_TURN = 2048.0f;
constexpr f32 WINDOW_CLOSES = 48.0f;

u32 step_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_step(u32 companion, u32 step) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, step); }
u32 sphere_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_TARGET_INFO); }

s32 count_down(u32 companion) {
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

f32 ground_distance(f32 x1, f32 z1, f32 x2, f32 z2) { return vec::distance({x1, 0.0f, z1}, {x2, 0.0f, z2}); }

f32 point_distance(u32 companion, u32 point) {
  return ground_distance(psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), psp_load_float(companion + PLAYER_CHARACTER_Z),
                         psp_load_float(point), psp_load_float(point + VEC4_Z));
}

// The owner's ground distance from the point 480 ahead of the companion.
f32 owner_from_ahead(u32 companion) {
  const f32 t = static_cast<f32>(static_cast<s32>(psp_load_u32(companion + PLAYER_CHARACTER_YAW) & 0xFFFF)) * vec::ANGLE_UNIT;
  const f32 x = psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD) + AHEAD * vec::vsin(t);
  const f32 z = psp_load_float(companion + PLAYER_CHARACTER_Z) + AHEAD * vec::vcos(t);
  const u32 owner = psp_load_u32(companion + COMPANION_CHARACTER_LEADER);
  return ground_distance(x, z, psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD), psp_load_float(owner + PLAYER_CHARACTER_Z));
}

u32 turn_step(u32 companion, f32 factor) { return kit::trunc_w(psp_load_float(companion + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * factor); }

}  // namespace

// The search, the timer and the target's tests of steps 3 and 4: any of them gives up.
#define KEEP_TESTS(N, LOOP)                                                                 \
  CHASE_SEARCH(LOOP);                                                                       \
  if (count_down(reg(R_S0)) < 1) goto give_up;                                              \
  if (reg(R_S2) == 0 || psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS) == 0) goto give_up; \
  /* the game would read a missing sphere record; a sphere-less target is given up too */   \
  if (sphere_of(reg(R_S0)) == 0) goto give_up;                                              \
  reg(R_A0) = reg(R_S0);                                                                    \
  reg(R_A1) = reg(R_S2);                                                                    \
  KIT_CALL_NOADDR(N##1, target_listed_action_test);                                         \
  if (reg(R_V0) == 1) goto give_up;                                                         \
  reg(R_A0) = reg(R_S0);                                                                    \
  reg(R_A1) = reg(R_S2);                                                                    \
  KIT_CALL_NOADDR(N##2, companion_reject_plain_target);                                     \
  if (reg(R_V0) == 1) goto give_up;                                                         \
  reg(R_A0) = reg(R_S0);                                                                    \
  reg(R_A1) = reg(R_S2);                                                                    \
  KIT_CALL_NOADDR(N##3, companion_reject_marked_target);                                    \
  if (reg(R_V0) == 1) goto give_up;                                                         \
  reg(R_A0) = reg(R_S0);                                                                    \
  reg(R_A1) = reg(R_S2);                                                                    \
  reg(R_A2) = sphere_of(reg(R_S0));                                                         \
  reg(R_A3) = kit::reg(R_SP) + POINT;                                                       \
  KIT_CALL_NOADDR(N##4, actor_part_position)

// a0 = companion, a1 = mode (its low byte; action 27 passes 1); v0 = 1 on the frame the sequence
// ends. s0 holds the companion, s1 the mode, s2 the target and s3 the result across the steps.
// 0x09a80a70 companion_keep_range_update
constexpr kit::frame_layout COMPANION_KEEP_RANGE_UPDATE_FRAME{
    FRAME, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}, {R_S2, 48}, {R_S3, 44}}};
KIT_ENTRIES(companion_keep_range_update, inner(0x09a80ac0), inner(0x09a80aec), inner(0x09a80b34), inner(0x09a80b9c),
            inner(0x09a80bb0), inner(0x09a81000), inner(0x09a81014), inner(0x09a811e4), inner(0x09a81254),
            inner(0x09a81280), inner(0x09a8129c), inner(0x09a812a0));
KIT_BODY(companion_keep_range_update) {
  KIT_BEGIN(companion_keep_range_update);
  KIT_FRAME_OPEN(COMPANION_KEEP_RANGE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = 0;
  if (step_of(reg(R_S0)) > STEP_LAST) goto end;
  KIT_JUMP(psp_load_u32(COMPANION_KEEP_RANGE_STEPS + 4 * step_of(reg(R_S0))));
  goto result;

  KIT_LABEL(0x09a80ac0);  // step 0: the opening motion
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_OPENING, 4, 0);
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, OPENING_FRAMES);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, FINISHING);
  set_step(reg(R_S0), STEP_WAIT);
  goto result;

  KIT_LABEL(0x09a80aec);  // step 1: the window opens, with the task object
  if (count_down(reg(R_S0)) > 0) goto result;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, WINDOW_FRAMES);
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_SEQUENCE_FLAG, 1);
  set_step(reg(R_S0), STEP_WINDOW);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = TASK_OBJECT_VARIANT_2;
  KIT_CALL_NOADDR(2, spawn_task_object_36);
  goto result;

  KIT_LABEL(0x09a80b34);  // step 2: after the window's frames, the run (or, mode 0, the close)
  if (count_down(reg(R_S0)) > 0) goto result;
  if ((reg(R_S1) & 0xFF) == 0) goto give_up;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, APPROACH_FRAMES);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_OWNER_AHEAD, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
  KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_RUN, 4, 0);
  set_step(reg(R_S0), STEP_APPROACH);
  goto result;

  KIT_LABEL(0x09a80b9c);  // step 3: the approach
  KEEP_TESTS(4, 0x09a80bb0);
  if (point_distance(reg(R_S0), kit::reg(R_SP) + POINT) < CLOSE) {
    set_step(reg(R_S0), STEP_CLOSE_IN);
    goto result;
  }
  KIT_CALL_NOADDR_WITH(5, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, turn_step(reg(R_S0), TURN), 0);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1) {
    KIT_CALL_NOADDR_WITH(6, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, turn_step(reg(R_S0), PUSHED_TURN), 0);
  }
  if (!(point_distance(reg(R_S0), kit::reg(R_SP) + POINT) <= FAR) || reg(R_V0) != 1) goto result;
  if (!(owner_from_ahead(reg(R_S0)) < OWNER_AHEAD)) goto give_up;
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_OWNER_AHEAD, kit::add(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_OWNER_AHEAD), 1));
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_OWNER_AHEAD) >= OWNER_AHEAD_FRAMES) {
    set_step(reg(R_S0), STEP_OWNER_AHEAD);
    goto result;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, eboot::random16);
  if (kit::as_signed((reg(R_V0) & 0xFFFF) % 100) >= kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_CLOSE_IN_CHANCE)))) {
    goto give_up;
  }
  set_step(reg(R_S0), STEP_CLOSE_IN);
  goto result;

  KIT_LABEL(0x09a81000);  // step 4: close in with the back to the sphere
  KEEP_TESTS(8, 0x09a81014);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1) {
    KIT_CALL_NOADDR_WITH(9, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, turn_step(reg(R_S0), PUSHED_TURN), 0);
    set_step(reg(R_S0), STEP_APPROACH);
  }
  // the distance to the sphere's surface; a NaN keeps the companion turned away
  if (!(point_distance(reg(R_S0), kit::reg(R_SP) + POINT) -
            psp_load_float(reg(R_S2) + GAME_ACTOR_SIZE) * psp_load_float(sphere_of(reg(R_S0)) + TARGET_PART_ENTRY_RADIUS) >
        FAR)) {
    KIT_CALL_NOADDR_WITH(10, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, turn_step(reg(R_S0), TURN), 1);
  } else {
    set_step(reg(R_S0), STEP_APPROACH);
  }
  goto result;

  KIT_LABEL(0x09a811e4);  // step 5: the owner stands ahead: turn away from it for the timer
  KIT_CALL_NOADDR_WITH(11, companion_turn_toward_point, reg(R_S0), psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_POSITION_QUAD, turn_step(reg(R_S0), TURN), 1);
  if (reg(R_V0) == 1 || count_down(reg(R_S0)) <= 0) goto give_up;
  goto result;

give_up:  // the closing motion
  KIT_CALL_NOADDR_WITH(12, companion_set_motion, reg(R_S0), MOTION_CLOSING, 4, 0);
  set_step(reg(R_S0), STEP_CLOSING);
  goto result;

  KIT_LABEL(0x09a81254);  // step 6: frame 48 of motion 1074 closes the window
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = WINDOW_CLOSES;
  KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_SEQUENCE_FLAG, 0);
    set_step(reg(R_S0), STEP_END);
  }
  goto result;

end:
  KIT_LABEL(0x09a81280);  // step 7 and above: the end of the motion ends the sequence
  if (companion_motion_ended(reg(R_S0))) {
    set_step(reg(R_S0), 0);
    reg(R_S3) = 1;
  }

result:
  KIT_LABEL(0x09a8129c);
  reg(R_V0) = reg(R_S3);
  KIT_LABEL(0x09a812a0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
