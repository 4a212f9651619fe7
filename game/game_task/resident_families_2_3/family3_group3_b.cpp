// The family-3 actor's (ResidentActorC's) action group 3, second half: single motions back to
// (0, 1), the watch for nearby players, the table-driven moves between plays of motion 48, the
// emitting motion, the turn toward a point with its follow-up, the spin, the backing up to a
// point and the three-motion sequence. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace family3;

constexpr u32 MOVE_ROW = 40;
constexpr u32 MOVE_ENTRY = 8;
constexpr u32 PLAYS = 5;
constexpr f32 WATCH_RANGE = std::bit_cast<f32>(0x43480000u);  // 200.0
constexpr u32 WATCHED_SLOTS = 4;
constexpr u32 PLAYER_EXCLUDED = 0x4;
constexpr f32 POINT_TURN_RATE = std::bit_cast<f32>(0x443A2E8Cu);  // 744.7273
constexpr u32 SPIN_STEP = 1638;
constexpr u32 SEQUENCE_TURN = 206;
constexpr u32 MOTION_CODE_40 = 1040;
constexpr u32 MOTION_CODE_46 = 1046;

void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
bool hit() { return (reg(R_V0) & 0xFF) != 0; }
bool kind_67_87(u32 actor) { return kind(actor) == 67 || kind(actor) == 87; }
bool kind_48_86(u32 actor) { return kind(actor) == 48 || kind(actor) == 86; }
void copy16(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
void heading_args(u32 actor) {
  reg(R_A0) = actor;
  reg(R_A1) = kit::add(actor, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor, GAME_ACTOR_TARGET_POINT);
}
// The yaw word turned away from the point's heading `h` by at most `rate`, stored unreduced.
void turn_away(u32 actor, u32 h, u32 rate) {
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 a = kit::add(kit::sub(h & 0xFFFF, yaw), HALF_TURN) & 0xFFFF;
  u32 next;
  if (a <= HALF_TURN) {
    next = kit::add(yaw, a < rate ? a : rate);
  } else {
    next = a > kit::sub(FULL_TURN, rate) ? kit::add(yaw, a) : kit::sub(yaw, rate);
  }
  psp_store_u32(actor + GAME_ACTOR_YAW, next);
}
// The point turn's rate: the speed times 744.7273 as an unsigned word, the upper range as the
// guest's conversion leaves it.
u32 point_turn_rate(u32 actor) {
  const f32 p = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED) * POINT_TURN_RATE;
  if (p >= 2147483648.0f) return kit::trunc_w(p - 2147483648.0f) | 0xFFFF8000u;
  return kit::trunc_w(p);
}
// The angle words {0, yaw, 0} at frame +A, their radians at +R, the identity at +M turned about
// y, x and z: the calls are made by the bodies, these place the arguments.
void angle_words(u32 at, u32 actor) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, psp_load_u32(actor + GAME_ACTOR_YAW));
  psp_store_u32(at + 8, 0);
}
void rotate_args(u32 matrix, f32 angle) {
  reg(R_A0) = matrix;
  reg(R_A1) = matrix;
  guest_regs.f[12] = angle;
}

}  // namespace

// A single motion of group 3, M0 for a1 = 0 and M1 otherwise, to its end; then action (0, 1).
constexpr kit::frame_layout F3_ONCE_OF_TWO_FRAME{16, {{R_RA, 12}}};
#define F3_ONCE_OF_TWO(F, M0, M1)                                      \
  KIT_BODY(F) {                                                        \
    KIT_ENTER(F);                                                      \
    KIT_FRAME_OPEN(F3_ONCE_OF_TWO_FRAME);                              \
    if (step_of(reg(R_A0)) == 0) {                                     \
      set_step(reg(R_A0), 1);                                          \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);                  \
      motion_args(reg(R_A0), reg(R_A1) == 0 ? (M0) : (M1));            \
      KIT_CALL_NOADDR(1, actor_set_motion);                            \
    } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) {   \
      set_step(reg(R_A0), 2);                                          \
      KIT_CALL_NOADDR(2, family3_enter_action_0_1);                    \
    }                                                                  \
    KIT_FRAME_RETURN();                                                \
  }

// 0x09b22e90 family3_motion_once_a: motion 21 or 23.
F3_ONCE_OF_TWO(family3_motion_once_a, 21, 23)
// 0x09b22f20 family3_motion_once_b: motion 19 or 25.
F3_ONCE_OF_TWO(family3_motion_once_b, 19, 25)

// 0x09b22fb0 family3_watch_players: a0 = actor (s1). Motion 35 while the countdown +1044 runs;
// every player of slots 0..3 of the actor's id closer than 200 asks for (3, 8) ((3, 9) for kinds
// 66 and 73) in mode 1, and the end of the countdown asks for it plainly; nothing while undecided.
// The scan runs on this frame with s0 = the slot and f20 = the range; 0x09b23224 leaves.
constexpr kit::frame_layout FAMILY3_WATCH_PLAYERS_FRAME{
    48, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(family3_watch_players, inner(0x09b230d8), inner(0x09b23224), inner(0x09b23228));
KIT_BODY(family3_watch_players) {
  KIT_BEGIN(family3_watch_players);
  KIT_FRAME_OPEN(FAMILY3_WATCH_PLAYERS_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, 2);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ENTRY_REFUSED, 2);
    motion_args(reg(R_S1), 35);
    KIT_CALL_NOADDR(1, actor_set_motion);
    goto leave;
  }
  if (step_of(reg(R_S1)) == 1) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) {
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) goto leave;
      reg(R_S0) = 0;
      guest_regs.f[20] = WATCH_RANGE;
      goto scan;
    }
    set_step(reg(R_S1), kit::add(step_of(reg(R_S1)), 1));
  } else if (step_of(reg(R_S1)) != 2) {
    goto leave;
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) goto leave;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 3;
  reg(R_A2) = slow_kind(reg(R_S1)) ? 9 : 8;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(2, resident::action_change_of(reg(R_S1)));
  goto leave;

scan:
  KIT_LABEL(0x09b230d8);
  while (reg(R_S0) < WATCHED_SLOTS) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = kit::sext16(reg(R_S0));
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      if (p == 0 || psp_load_u16(p + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) ||
          (psp_load_u32(p + GAME_ACTOR_FLAGS) & PLAYER_EXCLUDED) != 0) {
        reg(R_S0) = kit::add(reg(R_S0), 1);
        continue;
      }
      psp_store_float(reg(R_SP) + 44, vec::distance(vec::load3(reg(R_S1) + GAME_ACTOR_POSITION),
                                                    vec::load3(p + GAME_ACTOR_POSITION)));
    }
    if (psp_load_float(reg(R_SP) + 44) < guest_regs.f[20]) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 3;
      reg(R_A2) = slow_kind(reg(R_S1)) ? 9 : 8;
      reg(R_A3) = 1;
      KIT_CALL_TO_NOADDR(4, resident::action_change_of(reg(R_S1)));
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
leave:
  KIT_LABEL(0x09b23224);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b23228);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b23240 family3_table_step_moves: a0 = actor (s2), a1 = variant (s1). Five plays of motion 48
// (one for variant 2); after each of plays 1 to 4 the actor is put back at its start shifted by
// the move table's offset turned by the yaw, moves that offset again over 4 frames, sets camera
// record 4 and waits 10 frames. At the end it is back at the start and goes to (2, 3). Frame:
// radians +16, matrix +32, angle words +96, turned vector +112, vector (a, 0, b) +128.
constexpr kit::frame_layout FAMILY3_TABLE_STEP_MOVES_FRAME{144, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(family3_table_step_moves) {
  KIT_ENTER(family3_table_step_moves);
  KIT_FRAME_OPEN(FAMILY3_TABLE_STEP_MOVES_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S2) + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK, 1);
  if (step_of(reg(R_S2)) == 0) {
    set_step(reg(R_S2), 1);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    copy16(reg(R_S2) + RESIDENT_ACTOR_C_START_POINT, reg(R_S2) + GAME_ACTOR_POSITION);
    motion_args(reg(R_S2), 48);
    KIT_CALL_NOADDR(1, actor_set_motion);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ENTRY_REFUSED, 2);
    goto done;
  }
  if (step_of(reg(R_S2)) == 1) {
    set_step(reg(R_S2), 2);
    if (!kind_67_87(reg(R_S2))) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = 10;
      KIT_CALL_NOADDR(2, spawn_task_object_25);
    }
  }
  if (step_of(reg(R_S2)) == 2) {
    if (!layer0_ended(reg(R_S2))) goto done;
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP), 1));
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP) >= PLAYS || reg(R_S1) == 2) {
      copy16(reg(R_S2) + GAME_ACTOR_POSITION, reg(R_S2) + RESIDENT_ACTOR_C_START_POINT);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(3, entity_enter_action_2_3);
      goto done;
    }
    set_step(reg(R_S2), kit::add(step_of(reg(R_S2)), 1));
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 4);
    copy16(reg(R_S2) + GAME_ACTOR_POSITION, reg(R_S2) + RESIDENT_ACTOR_C_START_POINT);
    {
      const u32 entry = FAMILY3_GROUP3_B_MOVE_TABLE + MOVE_ROW * reg(R_S1) + MOVE_ENTRY * psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP);
      psp_store_float(reg(R_SP) + 128, psp_load_float(entry));
      psp_store_float(reg(R_SP) + 132, 0.0f);
      psp_store_float(reg(R_SP) + 136, psp_load_float(entry + 4));
    }
    angle_words(reg(R_SP) + 96, reg(R_S2));
    reg(R_A0) = kit::add(reg(R_SP), 16);
    reg(R_A1) = kit::add(reg(R_SP), 96);
    KIT_CALL_NOADDR(4, angles16_to_radians);
    reg(R_A0) = kit::add(reg(R_SP), 32);
    KIT_CALL_NOADDR(5, psp_func_09B217D8);
    rotate_args(kit::add(reg(R_SP), 32), psp_load_float(reg(R_SP) + 20));
    KIT_CALL_NOADDR(6, matrix_rotate_y);
    rotate_args(kit::add(reg(R_SP), 32), psp_load_float(reg(R_SP) + 16));
    KIT_CALL_NOADDR(7, matrix_rotate_x);
    rotate_args(kit::add(reg(R_SP), 32), psp_load_float(reg(R_SP) + 24));
    KIT_CALL_NOADDR(8, matrix_rotate_z);
    {
      const u32 sp = reg(R_SP);
      const vec::Vec3 v = vec::load3(sp + 128);
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(sp + 112 + 4 * i, v.x * psp_load_float(sp + 32 + 4 * i) + v.y * psp_load_float(sp + 48 + 4 * i) +
                                              v.z * psp_load_float(sp + 64 + 4 * i));
      }
      const u32 a = reg(R_S2);
      const f32 frames = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)));
      psp_store_float(a + GAME_ACTOR_VELOCITY, kit::div_s(psp_load_float(sp + 112), frames));
      psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, kit::div_s(psp_load_float(sp + 120), frames));
      psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 112));
      psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 120));
    }
    goto done;
  }
  if (step_of(reg(R_S2)) == 3) {
    const u32 a = reg(R_S2);
    psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(a + GAME_ACTOR_VELOCITY));
    psp_store_float(a + GAME_ACTOR_POSITION_Z,
                    psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(a + GAME_ACTOR_FORWARD_SPEED));
    const u32 left = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(a + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto done;
    set_step(a, kit::add(step_of(a), 1));
    psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 10);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 4;
    reg(R_A2) = a;
    KIT_CALL_NOADDR(9, eboot::camera_shake_from_actor);
    goto done;
  }
  if (step_of(reg(R_S2)) == 4) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto done;
    set_step(reg(R_S2), 1);
    motion_args(reg(R_S2), 48);
    KIT_CALL_NOADDR(10, actor_set_motion);
    if (!kind_67_87(reg(R_S2))) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = 10;
      KIT_CALL_NOADDR(11, spawn_task_object_25);
    }
    psp_store_u8(reg(R_S2) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ENTRY_REFUSED, 2);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b23568 family3_emitting_motion: a0 = actor (s0), a1 = variant. Kinds 67 and 87, held at the
// raised height: motion 36 (89 for a1 != 0) emitting class-0x1c objects every 8th frame outside
// its frames 16..210 and every 12th outside 40..164, one task object when frame 50 passes; at its
// end action (2, 5).
constexpr kit::frame_layout FAMILY3_EMITTING_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_emitting_motion) {
  KIT_ENTER(family3_emitting_motion);
  KIT_FRAME_OPEN(FAMILY3_EMITTING_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!kind_67_87(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, 5);
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), reg(R_A1) == 0 ? 36 : 89);
    KIT_CALL_NOADDR(2, actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) goto done;
  frame_test_args(reg(R_S0), 16.0f);
  KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
  if (!hit()) goto every_8th;
  frame_test_args(reg(R_S0), 210.0f);
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (hit()) goto every_8th;
  frame_test_args(reg(R_S0), 40.0f);
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if (!hit()) goto every_12th;
  frame_test_args(reg(R_S0), 164.0f);
  KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
  if (hit()) goto every_12th;
  goto object;
every_8th:
  if ((resident::frame_counter() & 7) != 0) goto object;
  reg(R_A2) = 0;
  goto emit;
every_12th:
  kit::div(resident::frame_counter(), 12);
  if (guest_regs.hi != 0) goto object;
  reg(R_A2) = 1;
emit:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 34;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(7, game_sub::spawn_class1c_on_entity_b);
object:
  frame_test_args(reg(R_S0), 50.0f);
  KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0 && psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT) == 0 &&
      psp_load_u8(part0_stage(reg(R_S0))) < 2) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0x8000;
    KIT_CALL_NOADDR(9, spawn_task_object_28);
  }
  if (layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, entity_enter_action_2_5);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b23780 family3_turn_to_point_motion: a0 = actor (s1), a1 = variant (s0). Kinds 67 and 87:
// a turning motion (41 up, 40 down) toward the point's heading, turning with the motion speed
// until frame 44; at frame 96 a wait of 1 (20 for a1 != 0) frames, then motion 81 (after motion
// code 1040) or 82 to its end, then action (0, 1), asked on every later call.
constexpr kit::frame_layout FAMILY3_TURN_TO_POINT_MOTION_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(family3_turn_to_point_motion) {
  KIT_ENTER(family3_turn_to_point_motion);
  KIT_FRAME_OPEN(FAMILY3_TURN_TO_POINT_MOTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kind_67_87(reg(R_S1))) goto enter;
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    heading_args(reg(R_S1));
    KIT_CALL_NOADDR(1, yaw_between_points);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    {
      const u32 d = kit::sub(psp_load_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET), psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW)) &
                    0xFFFF;
      motion_args(reg(R_S1), d < HALF_TURN ? 41 : 40);
    }
    KIT_CALL_NOADDR(2, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S1)) == 1) {
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
    frame_test_args(reg(R_S1), 96.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (hit()) {
      set_step(reg(R_S1), 2);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, reg(R_S0) == 0 ? 1 : 20);
      goto done;
    }
    reg(R_S2) = point_turn_rate(reg(R_S1));
    frame_test_args(reg(R_S1), 44.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (hit()) goto done;
    {
      const u32 goal = psp_load_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET);
      const u32 yaw = psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW);
      const u32 e = kit::sub(goal, yaw & 0xFFFF) & 0xFFFF;
      const u32 s = reg(R_S2);
      u32 next;
      if ((kit::add(e, s) & 0xFFFF) < kit::mul(2, s)) next = goal;
      else if (e < HALF_TURN) next = kit::add(yaw, s) & 0xFFFF;
      else next = kit::sub(yaw, s) & 0xFFFF;
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, next);
    }
    goto done;
  }
  if (step_of(reg(R_S1)) == 2) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto done;
    set_step(reg(R_S1), 3);
    motion_args(reg(R_S1), psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID) == MOTION_CODE_40 ? 81 : 82);
    KIT_CALL_NOADDR(5, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S1)) == 3) {
    if (!layer0_ended(reg(R_S1))) goto done;
    set_step(reg(R_S1), 4);
    goto enter;
  }
  if (step_of(reg(R_S1)) != 4) goto done;
enter:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(6, family3_enter_action_0_1);
done:
  KIT_FRAME_RETURN();
}

// 0x09b23a30 family3_spin_motion: a0 = actor (s1), a1 = variant (s0). Kinds 67 and 87: motion 47
// (49 for a1 != 0) turning the yaw word down (up) by 1638 a frame from its frame 46 to before 86;
// at its end action (0, 1).
constexpr kit::frame_layout FAMILY3_SPIN_MOTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_spin_motion) {
  KIT_ENTER(family3_spin_motion);
  KIT_FRAME_OPEN(FAMILY3_SPIN_MOTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kind_67_87(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S1), reg(R_S0) == 0 ? 47 : 49);
    KIT_CALL_NOADDR(2, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S1)) != 1) goto done;
  if (layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, family3_enter_action_0_1);
    goto done;
  }
  frame_test_args(reg(R_S1), 46.0f);
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (!hit()) goto done;
  frame_test_args(reg(R_S1), 86.0f);
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if (hit()) goto done;
  {
    const u32 yaw = psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_S0) == 0 ? kit::sub(yaw, SPIN_STEP) : kit::add(yaw, SPIN_STEP));
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b23b88 family3_back_up_to_point: a0 = actor (s2). Kinds 48 and 86: motion 83 turning the back
// toward the point between its frames 20 and 90, then the travelling motion (46 with a bonus of 30
// for kind 48, 84 for 86) adding the displacement's z to the way +1900 until it is used up (kind
// 86 only when the motion passes frame 40 or 90); then motion 85 and action (0, 1). s0 = whether
// the way may end this frame; the displacement lies at frame +16.
constexpr kit::frame_layout FAMILY3_BACK_UP_TO_POINT_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(family3_back_up_to_point) {
  KIT_ENTER(family3_back_up_to_point);
  KIT_FRAME_OPEN(FAMILY3_BACK_UP_TO_POINT_FRAME);
  reg(R_S2) = reg(R_A0);
  if (!kind_48_86(reg(R_S2))) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  if (step_of(reg(R_S2)) == 0) {
    set_step(reg(R_S2), 1);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S2), 83);
    KIT_CALL_NOADDR(2, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S2)) == 1) {
    frame_test_args(reg(R_S2), 20.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (hit()) {
      frame_test_args(reg(R_S2), 90.0f);
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (!hit() && psp_load_u8(reg(R_S2) + GAME_ACTOR_APPROACH) != 0) {
        heading_args(reg(R_S2));
        KIT_CALL_NOADDR(5, yaw_between_points);
        turn_away(reg(R_S2), reg(R_V0), 234);
      }
    }
    if (!layer0_ended(reg(R_S2))) goto done;
    if (kind(reg(R_S2)) == 48) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_TURN_STATE, 30);
      motion_args(reg(R_S2), 46);
      KIT_CALL_NOADDR(6, actor_set_motion);
    } else {
      motion_args(reg(R_S2), 84);
      KIT_CALL_NOADDR(7, actor_set_motion);
    }
    set_step(reg(R_S2), psp_load_u16(reg(R_S2) + GAME_ACTOR_MOTION_ID) == MOTION_CODE_46 ? kit::add(step_of(reg(R_S2)), 1) : 3);
    goto done;
  }
  if (step_of(reg(R_S2)) == 2) {
    frame_test_args(reg(R_S2), 4.0f);
    KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);
    if (hit()) {
      set_step(reg(R_S2), kit::add(step_of(reg(R_S2)), 1));
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = 35;
      KIT_CALL_NOADDR(9, spawn_task_object_25);
    }
    goto travel;
  }
  if (step_of(reg(R_S2)) == 3) goto travel;
  if (step_of(reg(R_S2)) == 4 && layer0_ended(reg(R_S2))) {
    set_step(reg(R_S2), 5);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(10, family3_enter_action_0_1);
  }
  goto done;
travel:
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_APPROACH) != 0) {
    heading_args(reg(R_S2));
    KIT_CALL_NOADDR(11, yaw_between_points);
    turn_away(reg(R_S2), reg(R_V0), 64);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(12, actor_root_motion_scaled);
  reg(R_S0) = 1;
  if (kind(reg(R_S2)) != 48) {
    frame_test_args(reg(R_S2), 40.0f);
    KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
    if (!hit()) {
      frame_test_args(reg(R_S2), 90.0f);
      KIT_CALL_NOADDR(14, eboot::animation_frame_window_test);
      reg(R_S0) = hit() ? 1 : 0;
    }
  }
  {
    const f32 left = psp_load_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT) + psp_load_float(reg(R_SP) + 24);
    psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, left);
    if (!(left <= 0.0f) || reg(R_S0) == 0) goto done;
  }
  if (kind(reg(R_S2)) == 86) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 11;
    reg(R_A2) = 7;
    guest_regs.f[12] = 6.0f;
    KIT_CALL_NOADDR(15, actor_floor_effect_at_joint);
  }
  set_step(reg(R_S2), 4);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_TURN_STATE, 0);
  motion_args(reg(R_S2), 85);
  KIT_CALL_NOADDR(16, actor_set_motion);
done:
  KIT_FRAME_RETURN();
}

// 0x09b23f88 family3_three_motion_sequence: a0 = actor (s1), a1 = variant (s0). Kinds other than
// 48 and 86: motion 86; at its end motion 87 with task object 28 (kinds 67 and 87) or task object
// 08 (the others); once layer 0 has ended, motion 88 (variant 2 turning the yaw down by 206 a frame
// while it waits), and at its end action (0, 1).
constexpr kit::frame_layout FAMILY3_THREE_MOTION_SEQUENCE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_three_motion_sequence) {
  KIT_ENTER(family3_three_motion_sequence);
  KIT_FRAME_OPEN(FAMILY3_THREE_MOTION_SEQUENCE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (kind_48_86(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 1);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    motion_args(reg(R_S1), 86);
    KIT_CALL_NOADDR(2, actor_set_motion);
  } else if (step_of(reg(R_S1)) == 1) {
    if (!layer0_ended(reg(R_S1))) goto done;
    set_step(reg(R_S1), 2);
    if (kind_67_87(reg(R_S1))) {
      motion_args(reg(R_S1), 87);
      KIT_CALL_NOADDR(3, actor_set_motion);
      if (psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT) == 0 && psp_load_u8(part0_stage(reg(R_S1))) < 2) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = 10;
        reg(R_A3) = 1;
        reg(R_T0) = reg(R_S0) == 1 ? 0xF000 : 0xFB00;
        reg(R_T1) = 0x8000;
        KIT_CALL_NOADDR(4, spawn_task_object_28);
      }
    } else {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 31;
      reg(R_A3) = 22;
      reg(R_T0) = 0;
      reg(R_T1) = 0xF8E5;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(5, spawn_task_object_08);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    if (reg(R_S0) == 2) psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW), SEQUENCE_TURN));
    if (layer0_ended(reg(R_S1))) {
      set_step(reg(R_S1), 3);
      motion_args(reg(R_S1), 88);
      KIT_CALL_NOADDR(6, actor_set_motion);
    }
  } else if (step_of(reg(R_S1)) == 3 && layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), 4);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, family3_enter_action_0_1);
  }
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
