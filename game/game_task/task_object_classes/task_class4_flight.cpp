// TaskClass4's motion: the start state (the record row, the variant's velocity and gravity turned
// by the pitch and yaw, the start sound and the draw node) and the per-frame flight step with
// its movement cases (the delayed arc, the shot that waits and launches, the two re-arming
// zones, the heavy shot that bursts on the ground and the plain fall). The start's inside
// entries are entries of its body, and so are the flight step's cases, the snap kind's steps and
// the common end. Both run in their routine's frame: the start's 48 bytes (s0 the shot, s0 +4,
// s1 +8, ra +12), the flight step's 96 (s1 the shot; a1 the life, a2 the age, a3 the variant on
// entry to a case; s0 +4, s1 +8, ra +12). A case ends with the node update (the draw node at the
// shot's position and queued again), or returns without it. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_class4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 START_CASE_COUNT = 8;
constexpr u32 FLIGHT_CASE_COUNT = 9;
constexpr u32 FLAGS_OFF = 1024, ZONE_LAYER = 7, SHOT_LAYER = 5, ZONE_VARIANT = 6;
constexpr u32 ROW_BYTE_FLYING = 99;
constexpr f32 SPREAD_RISE = std::bit_cast<f32>(0x3ECCCCCDu);  // 0.4
constexpr f32 SPREAD_FALL = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2
constexpr f32 IMPACT_HEIGHT = 50.0f;
constexpr u32 MOVE_FRAMES = 4, HOLD_FRAMES = 15;
constexpr f32 SINK_PER_FRAME = 60.0f;
constexpr u32 SNAP_EFFECT = 7;

constexpr u32 START_FRAME = 48, FLIGHT_FRAME = 96, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;

s32 age(u32 shot) { return kit::as_signed(kit::sext16(psp_load_u16(shot + TASK_OBJECT_FRAME_COUNTER))); }
u32 variant(u32 shot) { return psp_load_u8(shot + TASK_OBJECT_KIND); }
void add_float(u32 a, f32 v) { psp_store_float(a, psp_load_float(a) + v); }
u32 actor_in_slot(u32 slot) {
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

// The start's velocity turned about X by the pitch word, then about Y by the yaw word.
void turn_velocity(u32 shot) {
  const u32 v = shot + TASK_OBJECT_VELOCITY;
  f32 x = psp_load_float(v), y = psp_load_float(v + VEC4_Y), z = psp_load_float(v + VEC4_Z);
  const f32 p = node_forms::turn_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_X));
  const f32 pc = vec::vcos(p), ps = vec::vsin(p);
  const f32 py = y * pc - z * ps, pz = y * ps + z * pc;
  y = py;
  z = pz;
  const f32 q = node_forms::turn_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_Y));
  const f32 qc = vec::vcos(q), qs = vec::vsin(q);
  const f32 qx = x * qc + z * qs, qz = z * qc - x * qs;
  psp_store_float(v, qx);
  psp_store_float(v + VEC4_Y, y);
  psp_store_float(v + VEC4_Z, qz);
}

}  // namespace

// The start's 48-byte frame: s0, s1 and ra kept.
constexpr kit::frame_layout START_LAYOUT{START_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// Inside the flight step: its return without the node update, and the node update that ends
// in that return.
#define SHOT_RETURN() goto step_return
#define SHOT_NODE_UPDATE() goto node_update
// The two class-0x12 launch effects along the shot's pitch and yaw (calls N1, N2).
#define SHOT_LAUNCH_EFFECTS(N)                                 \
  do {                                                         \
    reg(R_A0) = kit::add(reg(R_S1), TASK_OBJECT_POSITION);     \
    reg(R_A1) = 10;                                            \
    reg(R_A2) = psp_load_u16(reg(R_S1) + TASK_OBJECT_ANGLE_X); \
    reg(R_A3) = psp_load_u16(reg(R_S1) + TASK_OBJECT_ANGLE_Y); \
    KIT_CALL_NOADDR(N##1, game_sub::spawn_class12_oriented);   \
    reg(R_A0) = kit::add(reg(R_S1), TASK_OBJECT_POSITION);     \
    reg(R_A1) = 11;                                            \
    reg(R_A2) = psp_load_u16(reg(R_S1) + TASK_OBJECT_ANGLE_X); \
    reg(R_A3) = psp_load_u16(reg(R_S1) + TASK_OBJECT_ANGLE_Y); \
    KIT_CALL_NOADDR(N##2, game_sub::spawn_class12_oriented);   \
  } while (0)
// The landing of the shot in s1: its row byte off, the landing state RECORD when set (call N).
#define SHOT_LAND(N, RECORD)                                                                \
  do {                                                                                      \
    psp_store_u8(reg(R_S1) + TASK_OBJECT_ROW_DURATION, 0);                                  \
    reg(R_A0) = (RECORD);                                                                   \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                           \
    if (reg(R_V0) != 0) task_object_copy_words(reg(R_S1) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)

// 0x09b8a1f8 task_class_4_start: a0 shot. Flags (none for variants 4 and 6), the row of V + 1
// and its word, the previous position, the variant's velocity and gravity (with the spreads of
// variants 1 and 4) turned by the pitch and yaw, the start sound; then the variant's case from
// the game's table (v1 the table), 8 or more the draw node.
KIT_ENTRIES(task_class_4_start, inner(0x09b8a5b0), inner(0x09b8a6b8), inner(0x09b8a6bc), inner(0x09b8a6c0),
            inner(0x09b8a734));
KIT_BODY(task_class_4_start) {
  KIT_BEGIN(task_class_4_start);
  KIT_FRAME_OPEN(START_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = variant(reg(R_S0)) == 4 || variant(reg(R_S0)) == 6 ? 0 : FLAGS_OFF;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  psp_store_u16(reg(R_S0) + TASK_CLASS4_REARM_COUNTER, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(variant(reg(R_S0)), 1);
  reg(R_A2) = TASK_CLASS4_FLIGHT_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record_plain);
  {
    const u32 shot = reg(R_S0), v = variant(shot);
    u32 k = psp_load_u8(shot + TASK_OBJECT_ROW_WORD_INDEX);
    if (v == 2 || v == 8) k = kit::add(k, psp_load_u8(shot + TASK_CLASS4_INDEX));
    psp_store_u32(shot + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(TASK_CLASS4_FLIGHT_ROW_WORDS + 4 * k));
    psp_store_u32(shot + TASK_OBJECT_WORD_56, 0);
    task_object_copy_words(shot + TASK_OBJECT_SECOND_POSITION, shot + TASK_OBJECT_POSITION, 4);
    task_object_copy_words(shot + TASK_OBJECT_VELOCITY, VELOCITIES + 12 * v, 3);
    psp_store_float(shot + TASK_OBJECT_ACCELERATION, 0.0f);
    psp_store_u32(shot + TASK_OBJECT_ACCELERATION + 4, psp_load_u32(TASK_CLASS4_FLIGHT_GRAVITIES + 4 * v));
    psp_store_float(shot + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    if (v == 1) {
      const u32 h = psp_load_u16(shot + TASK_CLASS4_SPREAD);
      add_float(shot + TASK_OBJECT_VELOCITY, psp_load_float(SPREAD_1 + 4 * (h & 3)));
      add_float(shot + TASK_OBJECT_VELOCITY + 4, SPREAD_RISE * psp_load_float(SPREAD_1 + 4 * ((h >> 2) & 3)));
      add_float(shot + TASK_OBJECT_VELOCITY + 8, psp_load_float(SPREAD_1 + 4 * ((h >> 4) & 3)));
      add_float(shot + TASK_OBJECT_ACCELERATION + 4, SPREAD_FALL * psp_load_float(SPREAD_1 + 4 * ((h >> 6) & 3)));
    } else if (v == 4) {
      const u32 i = psp_load_u8(shot + TASK_CLASS4_INDEX) & 3;
      add_float(shot + TASK_OBJECT_VELOCITY, psp_load_float(SPREAD_4_X + 4 * i));
      add_float(shot + TASK_OBJECT_VELOCITY + 4, psp_load_float(SPREAD_4_Y + 4 * i));
      add_float(shot + TASK_OBJECT_VELOCITY + 8, psp_load_float(SPREAD_4_Z + 4 * i));
    }
    turn_velocity(shot);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, task_class_4_phase_sound);
  if (variant(reg(R_S0)) < START_CASE_COUNT) {
    reg(R_V1) = TASK_CLASS4_FLIGHT_START_CASES;
    KIT_JUMP(psp_load_u32(TASK_CLASS4_FLIGHT_START_CASES + 4 * variant(reg(R_S0))));
  }
  // 0x09b8a5b0 task_class_4_start_attach_node: in the start. A draw node (none free: the default
  // state and the return) that draws the shot at its position, queueable at once but for variants
  // 0 and 1; variant 4 shakes the camera in the current area; then the finish with v1 = V.
  KIT_LABEL(0x09b8a5b0);  // task_class_4_start_attach_node
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(21, task_slot_alloc);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(22, task_object_reset_vector120);
    KIT_FRAME_RETURN();
  }
  psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, 0xFFFFFFFF);
  reg(R_A0) = TASK_CLASS4_FLIGHT_DRAW_RECORD;
  KIT_CALL_NOADDR(23, eboot::vec3_bits_nonzero);
  {
    const u32 node = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    if (reg(R_V0) != 0) {
      psp_store_u32(node + TASK_SLOT_TARGET, reg(R_S0));
      task_object_copy_words(node + TASK_SLOT_DRAW_RECORD, TASK_CLASS4_FLIGHT_DRAW_RECORD, 3);
    }
    task_object_copy_words(node + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
    if (variant(reg(R_S0)) > 1) psp_store_u32(node + TASK_SLOT_FLAGS, psp_load_u32(node + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
  }
  if (variant(reg(R_S0)) == 4 && task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(24, task_class_4_camera_shake);
  }
  reg(R_V1) = variant(reg(R_S0));
  goto finish;
  // 0x09b8a6b8 task_class_4_start_no_node: in the start; no draw node, then the finish.
  KIT_LABEL(0x09b8a6b8);  // task_class_4_start_no_node
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  // 0x09b8a6bc task_class_4_start_finish_kind: in the start; v1 = V, then the finish.
  KIT_LABEL(0x09b8a6bc);  // task_class_4_start_finish_kind
  reg(R_V1) = variant(reg(R_S0));
  // 0x09b8a6c0 task_class_4_start_finish: in the start (v1 the variant). The render layer (7 for
  // variant 6), a serial and the flight step's state when set; 0x09b8a734 is the start's return.
finish:;
  KIT_LABEL(0x09b8a6c0);  // task_class_4_start_finish
  psp_store_u8(reg(R_S0) + TASK_CLASS4_RENDER_LAYER, reg(R_V1) == ZONE_VARIANT ? ZONE_LAYER : SHOT_LAYER);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(81, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(82, FLIGHT_RECORD);
  KIT_LABEL(0x09b8a734);  // task_class_4_start_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8a748 task_class_4_flight_step: a0 shot. One frame older, the previous position, row byte
// 99 while flying (not for variant 7); past its life the life-over state; else the variant's
// case from the game's table (9 or more: the arc case). The cases, the snap kind's steps and the
// common end are entries of this body; the table's words are their addresses.
constexpr kit::frame_layout TASK_CLASS_4_FLIGHT_STEP_FRAME{
    FLIGHT_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(task_class_4_flight_step, inner(0x09b8a844), inner(0x09b8a848), inner(0x09b8a968), inner(0x09b8aa8c),
            inner(0x09b8aad0), inner(0x09b8aad4), inner(0x09b8aaf0), inner(0x09b8ab60), inner(0x09b8aca4),
            inner(0x09b8ad44), inner(0x09b8ad90), inner(0x09b8aec4), inner(0x09b8af00), inner(0x09b8af3c),
            inner(0x09b8af4c), inner(0x09b8af50), inner(0x09b8af7c), inner(0x09b8af80));
KIT_BODY(task_class_4_flight_step) {
  KIT_BEGIN(task_class_4_flight_step);
  KIT_FRAME_OPEN(TASK_CLASS_4_FLIGHT_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u16(reg(R_S1) + TASK_OBJECT_FRAME_COUNTER, kit::add(psp_load_u16(reg(R_S1) + TASK_OBJECT_FRAME_COUNTER), 1));
  task_object_copy_words(reg(R_S1) + TASK_OBJECT_SECOND_POSITION, reg(R_S1) + TASK_OBJECT_POSITION, 4);
  if (variant(reg(R_S1)) != 7 && psp_load_u8(reg(R_S1) + TASK_OBJECT_ROW_DURATION) != 0) {
    psp_store_u8(reg(R_S1) + TASK_OBJECT_ROW_DURATION, ROW_BYTE_FLYING);
  }
  reg(R_A1) = kit::sext16(psp_load_u16(TASK_CLASS4_FLIGHT_LIVES + 2 * variant(reg(R_S1))));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_FRAME_COUNTER));
  reg(R_A3) = variant(reg(R_S1));
  if (kit::slt(reg(R_A1), reg(R_A2))) {
    SHOT_LAND(1, LIFE_OVER);
    SHOT_RETURN();
  }
  if (reg(R_A3) < FLIGHT_CASE_COUNT) KIT_JUMP(psp_load_u32(FLIGHT_CASES + 4 * reg(R_A3)));

  // 0x09b8a844 task_class_4_step_arc_entry: v1 = (age below 5), then the arc case.
  KIT_LABEL(0x09b8a844);  // task_class_4_step_arc_entry
  reg(R_V1) = kit::slt(reg(R_A2), 5) ? 1 : 0;
  // 0x09b8a848 task_class_4_step_arc: still below age 5; at 5 the launch sound and effects, then
  // straight flight to age 12 and gravity from 13; from age 6 the landing on the ground.
  KIT_LABEL(0x09b8a848);  // task_class_4_step_arc
  if (reg(R_V1) != 0) SHOT_RETURN();
  if (age(reg(R_S1)) >= 13) {
    KIT_CALL_NOADDR_WITH(101, task_object_integrate, reg(R_S1));
  } else {
    if (age(reg(R_S1)) == 5) {
      KIT_CALL_NOADDR_WITH(102, task_class_4_phase_sound, reg(R_S1), 1);
      if (task_object_in_current_area(reg(R_S1))) SHOT_LAUNCH_EFFECTS(103);
    }
    KIT_CALL_NOADDR_WITH(104, task_object_move, reg(R_S1));
  }
  if (age(reg(R_S1)) < 6) SHOT_NODE_UPDATE();
  KIT_CALL_NOADDR_WITH(105, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S1), TASK_OBJECT_POSITION), 0);
  if (psp_load_float(reg(R_S1) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) SHOT_LAND(106, TASK_CLASS4_FLIGHT_ARC_LANDED);
  SHOT_NODE_UPDATE();

  // 0x09b8a968 task_class_4_step_delayed: phase 0 waits to age 11, then plays the launch sound
  // and effects; phase 1 flies and lands on the ground from age 16.
  KIT_LABEL(0x09b8a968);  // task_class_4_step_delayed
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_INDEX) == 0) {
    if (age(reg(R_S1)) >= 11) {
      psp_store_u8(reg(R_S1) + TASK_CLASS4_INDEX, 1);
      KIT_CALL_NOADDR_WITH(201, task_class_4_phase_sound, reg(R_S1), 1);
      if (task_object_in_current_area(reg(R_S1))) SHOT_LAUNCH_EFFECTS(202);
    }
    SHOT_RETURN();
  }
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_INDEX) == 1) {
    KIT_CALL_NOADDR_WITH(203, task_object_integrate, reg(R_S1));
    if (age(reg(R_S1)) >= 16) {
      KIT_CALL_NOADDR_WITH(204, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S1), TASK_OBJECT_POSITION), 0);
      if (psp_load_float(reg(R_S1) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) SHOT_LAND(205, DELAYED_LANDED);
    }
  }
  SHOT_NODE_UPDATE();

  // 0x09b8aa8c task_class_4_step_rearm: within its life the row reloads every 15 frames; then the
  // early move.
  KIT_LABEL(0x09b8aa8c);  // task_class_4_step_rearm
  if (kit::slt(reg(R_A2), reg(R_A1))) {
    psp_store_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER, kit::add(psp_load_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER))) >= 15) {
      KIT_CALL_NOADDR_WITH(301, task_object_load_record_plain, reg(R_S1), kit::add(variant(reg(R_S1)), 1), TASK_CLASS4_FLIGHT_ROWS);
      psp_store_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER, 0);
    }
  }
  goto early_move_entry;

  // 0x09b8aaf0 task_class_4_step_rearm_once: the row reloads once, after 20 frames; then the
  // early move.
  KIT_LABEL(0x09b8aaf0);  // task_class_4_step_rearm_once
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_ONCE_COUNTER) == 0) {
    psp_store_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER, kit::add(psp_load_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER))) >= 20) {
      KIT_CALL_NOADDR_WITH(401, task_object_load_record_plain, reg(R_S1), kit::add(variant(reg(R_S1)), 1), TASK_CLASS4_FLIGHT_ROWS);
      psp_store_u16(reg(R_S1) + TASK_CLASS4_REARM_COUNTER, 0);
      psp_store_u8(reg(R_S1) + TASK_CLASS4_ONCE_COUNTER, kit::add(psp_load_u8(reg(R_S1) + TASK_CLASS4_ONCE_COUNTER), 1));
    }
  }
  // 0x09b8aad0 task_class_4_step_early_move_entry: v1 = the age; 0x09b8aad4
  // (task_class_4_step_early_move, v1 the age) moves only while it is below 5.
early_move_entry:;
  KIT_LABEL(0x09b8aad0);  // task_class_4_step_early_move_entry
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_FRAME_COUNTER));
  KIT_LABEL(0x09b8aad4);  // task_class_4_step_early_move
  if (kit::slt(reg(R_V1), 5)) KIT_CALL_NOADDR_WITH(501, task_object_integrate, reg(R_S1));
  SHOT_NODE_UPDATE();

  // 0x09b8ab60 task_class_4_step_impact: flies; from age 6 it lands 50 above the ground with the
  // camera shake, the impact sound and its effects in the current area.
  KIT_LABEL(0x09b8ab60);  // task_class_4_step_impact
  KIT_CALL_NOADDR_WITH(601, task_object_integrate, reg(R_S1));
  if (age(reg(R_S1)) < 6) SHOT_NODE_UPDATE();
  if (age(reg(R_S1)) == 7) KIT_CALL_NOADDR_WITH(602, task_class_4_phase_sound, reg(R_S1), 1);
  KIT_CALL_NOADDR_WITH(603, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S1), TASK_OBJECT_POSITION), 0);
  {
    const f32 limit = guest_regs.f[0] + IMPACT_HEIGHT;
    if (!(psp_load_float(reg(R_S1) + TASK_OBJECT_POSITION + 4) <= limit)) SHOT_NODE_UPDATE();
    psp_store_float(reg(R_S1) + TASK_OBJECT_POSITION + 4, limit);
  }
  if (task_object_in_current_area(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(604, task_class_4_camera_shake);
    KIT_CALL_NOADDR_WITH(605, task_class_4_phase_sound, reg(R_S1), 2);
    for (u32 i = 0; i < 2; ++i) {
      reg(R_A0) = 0;
      reg(R_A1) = 11;
      reg(R_A2) = i;
      reg(R_A3) = kit::add(reg(R_S1), TASK_OBJECT_POSITION);
      guest_regs.f[12] = 2.0f;
      KIT_CALL_NOADDR(606, game_sub::spawn_class02_at_position);
    }
    reg(R_A0) = psp_load_u32(reg(R_S1) + TASK_OBJECT_OWNER);
    reg(R_A1) = kit::add(reg(R_S1), TASK_OBJECT_POSITION);
    reg(R_A2) = 34;
    guest_regs.f[12] = 16.0f;
    KIT_CALL_NOADDR(607, game_sub::spawn_class0d_at_entity_matched);
  }
  psp_store_u8(reg(R_S1) + TASK_OBJECT_ROW_PHASE, 0);
  SHOT_LAND(608, IMPACT_LANDED);
  SHOT_NODE_UPDATE();

  // 0x09b8aca4 task_class_4_step_fall: waits below age 1, then falls and from age 6 lands on the
  // ground.
  KIT_LABEL(0x09b8aca4);  // task_class_4_step_fall
  if (age(reg(R_S1)) < 1) SHOT_NODE_UPDATE();
  KIT_CALL_NOADDR_WITH(701, task_object_integrate, reg(R_S1));
  if (age(reg(R_S1)) < 6) SHOT_NODE_UPDATE();
  KIT_CALL_NOADDR_WITH(702, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S1), TASK_OBJECT_POSITION), 0);
  if (psp_load_float(reg(R_S1) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) {
    psp_store_u8(reg(R_S1) + TASK_OBJECT_ROW_PHASE, 0);
    SHOT_LAND(703, FALL_LANDED);
  }
  SHOT_NODE_UPDATE();

  // 0x09b8ad44 task_class_4_snap_and_sink: the snap kind's frame. Nothing below age 1; then by its
  // step state the sink (f12 the shot's y), the hold (a1 the step counter), on the frame of age 1
  // the snap, else the move; other states only the node update.
  KIT_LABEL(0x09b8ad44);  // task_class_4_snap_and_sink
  if (age(reg(R_S1)) < 1) SHOT_RETURN();
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE) == 2) {
    guest_regs.f[12] = psp_load_float(reg(R_S1) + TASK_OBJECT_POSITION + 4);
    goto sink_step;
  }
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE) == 1) {
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER));
    goto hold_step;
  }
  if (psp_load_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE) != 0) SHOT_NODE_UPDATE();
  if (age(reg(R_S1)) != 1) goto move_step;

  // 0x09b8ad90 task_class_4_snap_to_first_actor: onto the first flagged monster of the list (s0;
  // its x, landing height, z and facing), phase sound 1 and a class-0x0d mark in the current
  // area, then the move step; without one the shot ends unplaced, without the node update.
  KIT_LABEL(0x09b8ad90);  // task_class_4_snap_to_first_actor
  reg(R_S0) = 0;
  for (u32 slot = 0; slot < TASK_ACTOR_SLOTS_COUNT; ++slot) {
    const u32 monster = actor_in_slot(slot);
    if (monster != 0 && (psp_load_u32(monster + GAME_ACTOR_FLAGS) & 1) != 0) {
      reg(R_S0) = monster;
      break;
    }
  }
  if (reg(R_S0) == 0) {
    psp_store_u8(reg(R_S1) + TASK_OBJECT_ROW_PHASE, 0);
    SHOT_LAND(1101, NO_MONSTER_STATE);
    SHOT_RETURN();
  }
  psp_store_u32(reg(R_S1) + TASK_OBJECT_POSITION, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S1) + TASK_OBJECT_POSITION + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u32(reg(R_S1) + TASK_OBJECT_POSITION + 8, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z));
  psp_store_u32(reg(R_S1) + TASK_OBJECT_ANGLE_Y, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  KIT_CALL_NOADDR_WITH(1102, task_class_4_phase_sound, reg(R_S1), 1);
  if (task_object_in_current_area(reg(R_S1))) {
    reg(R_A0) = kit::add(reg(R_S1), TASK_OBJECT_POSITION);
    reg(R_A1) = SNAP_EFFECT;
    guest_regs.f[12] = 3.0f;
    KIT_CALL_NOADDR(1103, game_sub::spawn_class0d_at_position);
  }

  // 0x09b8aec4 task_class_4_move_step: integrated; after 4 frames on to the next step state; then
  // the node update.
move_step:;
  KIT_LABEL(0x09b8aec4);  // task_class_4_move_step
  KIT_CALL_NOADDR_WITH(1201, task_object_integrate, reg(R_S1));
  {
    const u32 n = kit::add(psp_load_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER), 1) & 0xFFFF;
    psp_store_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER, n);
    if (kit::as_signed(kit::sext16(n)) >= static_cast<s32>(MOVE_FRAMES)) {
      psp_store_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE, kit::add(psp_load_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE), 1));
      psp_store_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER, 0);
    }
  }
  SHOT_NODE_UPDATE();

  // 0x09b8af00 task_class_4_hold_step: a1 the step counter. Counts to 15, then on to the next step
  // state with phase sound 2; then the node update.
hold_step:;
  KIT_LABEL(0x09b8af00);  // task_class_4_hold_step
  {
    const u32 n = kit::add(reg(R_A1), 1);
    psp_store_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER, n);
    if (kit::as_signed(kit::sext16(n)) < static_cast<s32>(HOLD_FRAMES)) SHOT_NODE_UPDATE();
  }
  psp_store_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE, kit::add(psp_load_u8(reg(R_S1) + TASK_CLASS4_STEP_STATE), 1));
  psp_store_u16(reg(R_S1) + TASK_CLASS4_STEP_COUNTER, 0);
  KIT_CALL_NOADDR_WITH(1301, task_class_4_phase_sound, reg(R_S1), 2);
  SHOT_NODE_UPDATE();

  // 0x09b8af3c task_class_4_sink_step: f12 the shot's y. 60 lower, then the node update.
sink_step:;
  KIT_LABEL(0x09b8af3c);  // task_class_4_sink_step
  psp_store_float(reg(R_S1) + TASK_OBJECT_POSITION + 4, guest_regs.f[12] - SINK_PER_FRAME);

  // 0x09b8af4c task_class_4_step_node_update: the draw node (v1; loaded here, already loaded at
  // 0x09b8af50) at the shot's position and queued again; then the return.
node_update:;
  KIT_LABEL(0x09b8af4c);  // task_class_4_step_node_update
  reg(R_V1) = psp_load_u32(reg(R_S1) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b8af50);
  if (reg(R_V1) != 0) {
    task_object_copy_words(reg(R_V1) + TASK_SLOT_POSITION, reg(R_S1) + TASK_OBJECT_POSITION, 4);
    psp_store_u32(reg(R_V1) + TASK_SLOT_FLAGS, psp_load_u32(reg(R_V1) + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
  }
  // 0x09b8af7c task_class_4_step_return: ra, then (0x09b8af80) s1 and s0 back and the 96 bytes
  // dropped.
step_return:;
  KIT_LABEL(0x09b8af7c);  // task_class_4_step_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b8af80);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
