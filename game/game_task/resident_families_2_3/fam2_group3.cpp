// Family 2's action group 3: its switch, the curve flight of motion 10, the two forward flights
// that spawn a task object at frame 34 of motion 11, the turn toward the target with motion 9, the
// circling flight, a plain motion, the back-off that picks a side and the side turn. Each handler
// runs one frame of its action per call. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family2_actor.h"
#include "game_records/game_task/family2_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 GROUP3_COUNT = 10;
constexpr u32 LAYER_RUNNING = 1;
constexpr f32 CEILING = 1000.0f;
constexpr f32 SINK = 20.0f;
constexpr f32 ADVANCE_SPEED = 2.0f;
constexpr f32 SPAWN_FRAME = 34.0f;
constexpr u32 KIND_80 = 80;

constexpr u32 TURN_SPEED = 0x3FA66666;  // 1.3
constexpr u32 CIRCLE_FRAMES = 72;
constexpr u32 CIRCLE_STEP = 910;
constexpr u32 SIDE_TURN = 160;

bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void bump_step(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, kit::add(step_of(actor), 1) & 0xFF);
}
// Group 3's band: at or below the floor is put on it; more than 1000.0 above it sinks by 20.0.
void altitude_band(u32 actor) {
  const f32 y = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 floor = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (y <= floor) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, floor);
  } else if (y > floor + CEILING) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, y - SINK);
  }
}
// The kind number of the task object a forward flight spawns.
u32 spawn_kind(u32 actor, bool second) {
  if (psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_80) return second ? 23 : 22;
  const u32 size = kit::sext16(psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT));
  if (size == 2) return second ? 17 : 16;
  if (size == 1) return second ? 15 : 12;
  return second ? 14 : 7;
}

u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
u32 angles(u32 actor) { return kit::add(actor, FAMILY2_ACTOR_WORK + FAMILY2_WORK_MOVE_ANGLES); }
// A velocity (X, 0, Z) in the actor's axes turned into world axes by the yaw; no acceleration.
void set_heading_velocity(u32 a, f32 x, f32 z) {
  const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW)));
  const f32 theta = yaw * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(a + GAME_ACTOR_ACCELERATION + i, 0.0f);
  psp_store_float(a + GAME_ACTOR_VELOCITY, x * c + z * s);
  psp_store_float(a + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, z * c - x * s);
}

// The switch's and the curve flight's frame: ra at +12, s0 = actor at +8. The forward flights'
// 32 bytes keep ra at +28 and s0 at +24.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 WIDE_FRAME = 32, WIDE_RA = 28, WIDE_S0 = 24;

}  // namespace

// 0x09b12118 fam2_group3_run_action: a0 = actor. The game's table picks the case entry for the
// action (a1 = the table's address); each case calls its handler and returns through 0x09b121e8.
constexpr kit::frame_layout FAM2_GROUP3_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam2_group3_run_action, inner(0x09b1214c), inner(0x09b1215c), inner(0x09b1216c), inner(0x09b1217c),
            inner(0x09b1218c), inner(0x09b1219c), inner(0x09b121ac), inner(0x09b121bc), inner(0x09b121cc),
            inner(0x09b121dc), inner(0x09b121e4), inner(0x09b121e8));
KIT_BODY(fam2_group3_run_action) {
  KIT_BEGIN(fam2_group3_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP3_RUN_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP3_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto out;
    }
    reg(R_A1) = FAM2_GROUP3_GROUP3_CASES;
    KIT_JUMP(psp_load_u32(FAM2_GROUP3_GROUP3_CASES + 4 * action));
  }
#define FAM2_G3_CASE(CASE, N, HANDLER) \
  KIT_LABEL(CASE);                     \
  KIT_CALL_NOADDR(N, HANDLER);         \
  goto done
  FAM2_G3_CASE(0x09b1214c, 1, fam2_curve_flight_motion10);
  FAM2_G3_CASE(0x09b1215c, 2, fam2_advance_and_spawn_a);
  FAM2_G3_CASE(0x09b1216c, 3, fam2_take_off_and_land_g3);
  FAM2_G3_CASE(0x09b1217c, 4, fam2_turn_to_target_motion9);
  FAM2_G3_CASE(0x09b1218c, 5, fam2_advance_and_spawn_b);
  FAM2_G3_CASE(0x09b1219c, 6, fam2_circle_flight);
  FAM2_G3_CASE(0x09b121ac, 7, fam2_play_motion_11);
  FAM2_G3_CASE(0x09b121bc, 8, fam2_back_off_choose_side);
#undef FAM2_G3_CASE
  KIT_LABEL(0x09b121cc);  // the side turn, direction 0
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, fam2_side_turn);
  goto done;
  KIT_LABEL(0x09b121dc);  // the side turn, direction 1
  reg(R_A1) = 1;
  KIT_CALL(0x09b121dc, fam2_side_turn);  // returns into 0x09b121e4
done:
  KIT_FRAME_RELOAD_RA();
out:
  KIT_LABEL(0x09b121e8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b121f0 fam2_curve_flight_motion10: a0 = actor. Motion 10 along curve set 2 in the band until
// the motion ends.
constexpr kit::frame_layout FAM2_CURVE_FLIGHT_MOTION10_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam2_curve_flight_motion10) {
  KIT_BEGIN(fam2_curve_flight_motion10);
  KIT_FRAME_OPEN(FAM2_CURVE_FLIGHT_MOTION10_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    bump_step(reg(R_S0));
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(2, fam2_start_move_curves);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR(3, fam2_step_move_curves);
    altitude_band(reg(R_S0));
    if (layer_ended(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, fam2_enter_action_2_3);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A forward flight at 2.0 a frame along the yaw it started with, motion 11, spawning one task
// object (its kind by SECOND) when the motion passes frame 34; stopped when the motion ends.
constexpr kit::frame_layout FAM2_ADVANCE_AND_SPAWN_FRAME{WIDE_FRAME, {{R_RA, WIDE_RA}, {R_S0, WIDE_S0}}};
#define FAM2_ADVANCE_AND_SPAWN(F, SECOND)                                                          \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(FAM2_ADVANCE_AND_SPAWN_FRAME);                                                  \
    reg(R_S0) = reg(R_A0);                                                                         \
    if (step_of(reg(R_S0)) == 0) {                                                                 \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);                          \
      bump_step(reg(R_S0));                                                                        \
      reg(R_A1) = 11;                                                                              \
      reg(R_A2) = 0;                                                                               \
      reg(R_A3) = 0;                                                                               \
      KIT_CALL_NOADDR(1, actor_set_motion);                                                        \
      set_heading_velocity(reg(R_S0), 0.0f, ADVANCE_SPEED);                                        \
    } else if (step_of(reg(R_S0)) == 1) {                                                          \
      KIT_CALL_NOADDR(2, eboot::actor_step_velocity_acceleration);                                 \
      altitude_band(reg(R_S0));                                                                    \
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                        \
      reg(R_A1) = 0;                                                                               \
      freg(12) = SPAWN_FRAME;                                                                      \
      KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);                                      \
      if (reg(R_V0) != 0) {                                                                        \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                         \
        reg(R_A1) = reg(R_S0);                                                                     \
        reg(R_A2) = spawn_kind(reg(R_S0), (SECOND));                                               \
        KIT_CALL_NOADDR(4, spawn_task_object_14);                                                  \
      }                                                                                            \
      if (layer_ended(reg(R_S0))) {                                                                \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);                              \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(6, fam2_enter_action_2_3);                                                 \
      }                                                                                            \
    }                                                                                              \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09b122d0 fam2_advance_and_spawn_a: a0 = actor; kinds 22, 16, 12 or 7.
FAM2_ADVANCE_AND_SPAWN(fam2_advance_and_spawn_a, false)
// 0x09b12700 fam2_advance_and_spawn_b: a0 = actor; kinds 23, 17, 15 or 14.
FAM2_ADVANCE_AND_SPAWN(fam2_advance_and_spawn_b, true)

consteval kit::frame_layout g3_frame(u32 size, u32 ra, u32 s0) { return {size, {{R_RA, ra}, {R_S0, s0}}}; }

#define G3_SET(N, G, A, M) \
  reg(R_A0) = reg(R_S0);   \
  reg(R_A1) = (G);         \
  reg(R_A2) = (A);         \
  reg(R_A3) = (M);         \
  KIT_CALL_TO_NOADDR(N, setter(reg(R_S0)))

#define G3_FRAME_TEST(N, TEST, F)                         \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  freg(12) = (F);                                         \
  KIT_CALL_NOADDR(N, TEST)

// 0x09b12628 fam2_turn_to_target_motion9: a0 = actor. Motion 9 at speed 1.3 on the ground, a
// kind-11 task object on its second frame, turning toward the target until the travel budget or
// the timer runs out.
KIT_BODY(fam2_turn_to_target_motion9) {
  KIT_BEGIN(fam2_turn_to_target_motion9);
  KIT_FRAME_OPEN(g3_frame(FRAME, RA_SLOT, S0_SLOT));
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, TURN_SPEED);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      bump_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 9, 0, 0);
      goto done;
    }
    if (step == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 11;
      KIT_CALL_NOADDR(2, spawn_task_object_14);
    } else if (step != 2) {
      goto done;
    }
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 64;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
  }
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, fam2_enter_action_0_1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b12910 fam2_circle_flight: a0 = actor. Rises at 10.0 a frame turned by an angle triple whose
// third angle runs up by 910 a frame for 72 frames and back for 72 (a sound on the second), then
// asks for (3, 6, 4); never below the floor.
KIT_BODY(fam2_circle_flight) {
  KIT_BEGIN(fam2_circle_flight);
  KIT_FRAME_OPEN(g3_frame(FRAME, RA_SLOT, S0_SLOT));
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      bump_step(reg(R_S0));
      KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 1, 0, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CIRCLE_FRAMES);
      psp_store_u32(angles(reg(R_S0)), 0);
      psp_store_u32(angles(reg(R_S0)) + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
      psp_store_u32(angles(reg(R_S0)) + 8, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 10.0f);
    } else if (step == 1 || step == 2) {
      if (step == 1 && psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) == CIRCLE_FRAMES - 1) {
        KIT_CALL_NOADDR_WITH(4, actor_joint_sound, reg(R_S0), 14, 0, 0);
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = angles(reg(R_S0));
      KIT_CALL_NOADDR(5, actor_move_and_accelerate);
      {
        const u32 roll = angles(reg(R_S0)) + 8;
        const bool up = step_of(reg(R_S0)) == 1;
        psp_store_u32(roll, up ? kit::add(psp_load_u32(roll), CIRCLE_STEP) : kit::sub(psp_load_u32(roll), CIRCLE_STEP));
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
        if (kit::as_signed(left) > 0) goto done;
        if (up) {
          psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CIRCLE_FRAMES);
          goto done;
        }
      }
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
      G3_SET(6, 3, 6, 4);
    } else if (step == 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      G3_SET(7, 3, 6, 4);
    }
  }
done:
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) < psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b12ab0 fam2_play_motion_11: a0 = actor. Still in the air with motion 11, then the airborne
// idle.
KIT_BODY(fam2_play_motion_11) {
  KIT_BEGIN(fam2_play_motion_11);
  KIT_FRAME_OPEN(g3_frame(FRAME, RA_SLOT, S0_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    bump_step(reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 11, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && layer_ended(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, fam2_enter_action_2_3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b12b40 fam2_back_off_choose_side: a0 = actor. Backs off at 2.0 a frame with motion 30; from
// its frame 96 it picks the side the target lies on and asks for (3, 8, 4) or (3, 9, 4).
KIT_BODY(fam2_back_off_choose_side) {
  KIT_BEGIN(fam2_back_off_choose_side);
  KIT_FRAME_OPEN(g3_frame(WIDE_FRAME, WIDE_RA, WIDE_S0));
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      bump_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 30, 0, 0);
      set_heading_velocity(reg(R_S0), 0.0f, -ADVANCE_SPEED);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_step_velocity_acceleration);
      altitude_band(reg(R_S0));
      G3_FRAME_TEST(3, eboot::animation_frame_reached_test, 96.0f);
      if (reg(R_V0) != 0) {
        bump_step(reg(R_S0));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
        reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
        KIT_CALL_NOADDR(4, yaw_between_points);
        const u32 side = (kit::sub(reg(R_V0) & 0xFFFF, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF) < 0x8000 ? 0 : 1;
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, side);
        G3_SET(5, 3, side == 0 ? 8 : 9, 4);
      }
    } else if (step == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      G3_SET(6, 3, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0 ? 8 : 9, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b12d80 fam2_side_turn: a0 = actor, a1 = direction (low byte 0: turn up, else down). Keeps
// the running motion and velocity, turning 160 a frame from frame 96; at frame 126 a class-0x35
// object, a kind-21 task object and sound 15; then motions 31 (still turning) and 32, and the
// airborne idle.
constexpr kit::frame_layout FRAME_OF_FAM2_SIDE_TURN{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}}};
KIT_BODY(fam2_side_turn) {
  KIT_BEGIN(fam2_side_turn);
  KIT_FRAME_OPEN(FRAME_OF_FAM2_SIDE_TURN);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
#define G3_TURN()                                                                                                          \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_S1) == 0 ? kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SIDE_TURN) \
                                                           : kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SIDE_TURN))
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      bump_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    } else if (step != 1) {
      goto later;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_step_velocity_acceleration);
  altitude_band(reg(R_S0));
  G3_FRAME_TEST(2, eboot::animation_frame_reached_test, 96.0f);
  if (reg(R_V0) != 0) G3_TURN();
  G3_FRAME_TEST(3, eboot::animation_frame_window_test, 126.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, joint_trail_emitter_spawn);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 21;
    KIT_CALL_NOADDR(5, spawn_task_object_14);
    KIT_CALL_NOADDR_WITH(6, actor_joint_sound, reg(R_S0), 15, 0, 0);
  }
  if (layer_ended(reg(R_S0))) {
    bump_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 31, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
  }
  goto done;
later:
  if (step_of(reg(R_S0)) == 2) {
    G3_TURN();
    if (layer_ended(reg(R_S0))) {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) <= 0) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
        KIT_CALL_NOADDR_WITH(8, actor_set_motion, reg(R_S0), 32, 0, 0);
      }
    }
  } else if (step_of(reg(R_S0)) == 3 && layer_ended(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::actor_clear_velocity_acceleration);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, fam2_enter_action_2_3);
  }
#undef G3_TURN
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
