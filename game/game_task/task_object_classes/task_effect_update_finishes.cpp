// TaskEffect's update cases after the element loop that test the effect against the ground and
// the camera, grow a beam segment until it meets the collision map, or carry the effect at its
// owner's joint until the owner's motion lets it go. Each runs in task_effect_update's frame with
// the update context (task_effect_update_context.h) and ends in the draw-node placement. Game
// thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

}  // namespace
}  // namespace game::game_task

#include "game/game_task/task_object_classes/task_effect_update_ground.h"

namespace game::game_task {
namespace {

using namespace effect_update;

constexpr s32 EARLY_AGE = 33, LATE_AGE = 36;
constexpr f32 CONTACT_DEPTH = 100.0f;
constexpr u32 DEEP_CONTACT_KIND = 12;
constexpr u32 CLOSEST_EFFECT = 2, CLOSE_EFFECT = 1, NEAR_EFFECT = 0;
constexpr f32 CLOSEST = 10000.0f;

constexpr f32 BEAM_LENGTH = 20.0f;
constexpr u32 BEAM_HIT = 224, BEAM_REHIT = 208;  // the segment query's outputs in the frame
constexpr u32 BEAM_CHILD_KIND = 10, BEAM_CHILD_VARIANT = 1, BEAM_PROBING_VARIANT = 2, BEAM_LIMIT = 3;

constexpr u32 JOINT_MATRIX = 144;           // the joint matrix's copy in the frame

u32 position() { return kit::add(reg(R_S4), TASK_OBJECT_POSITION); }
f32 camera_distance_squared() {
  const u32 camera = psp_load_u32(CAMERA_PTR);
  f32 s = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = psp_load_float(camera + CAMERA_TO_WORLD_ORIGIN + 4 * i) - psp_load_float(position() + 4 * i);
    s = i == 0 ? d * d : s + d * d;
  }
  return s;
}
f32 camera_facing() {
  const u32 camera = psp_load_u32(CAMERA_PTR);
  f32 s = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = psp_load_float(camera + CAMERA_TO_WORLD_ORIGIN + 4 * i) - psp_load_float(position() + 4 * i);
    const f32 t = d * psp_load_float(camera + CAMERA_TO_WORLD + 32 + 4 * i);
    s = i == 0 ? t : s + t;
  }
  return s;
}
// The hit's height at OUT when below the base point, else the effect's own height.
f32 hit_height(u32 out) {
  const f32 hit = psp_load_float(out + 4);
  return hit < psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4) ? hit : y();
}

}  // namespace

#define CAMERA_EFFECT(N, ID)                          \
  do {                                                \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);             \
    reg(R_A1) = (ID);                                 \
    KIT_CALL_NOADDR(N, eboot::camera_shake_start);    \
  } while (0)

// 0x09b7bee0 effect_finish_ground_contact: during its first 33 or 36 frames the effect's impact
// on ground contact, and a camera effect by the camera's distance when the camera faces it.
KIT_BODY(effect_finish_ground_contact) {
  KIT_BEGIN(effect_finish_ground_contact);
  {
    const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
    if (age() > (k == 0 || k == 11 ? EARLY_AGE : LATE_AGE)) EFFECT_UPDATE_PLACE();
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = position();
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::collision_probe_a);
  if (!(y() > guest_regs.f[0])) {
    if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) != DEEP_CONTACT_KIND && guest_regs.f[0] - y() > CONTACT_DEPTH) {
      LANDING_IMPACT(2, MODE_OWN_POSITION, position());
    } else {
      contact_at(guest_regs.f[0]);
      LANDING_IMPACT(3, MODE_GROUND, contact());
    }
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
    EFFECT_UPDATE_INSTALL(4, CONTACT_STATE);
  }
  if (!in_area()) {
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    KIT_TAIL(task_effect_place_models_with);
  }
  if (!(camera_facing() > 0.0f)) EFFECT_UPDATE_PLACE();
  guest_regs.f[20] = camera_distance_squared();
  // Closer than 100 the game asks for effect 2 and then at once for effect 1, which replaces it.
  if (guest_regs.f[20] < CLOSEST) CAMERA_EFFECT(5, CLOSEST_EFFECT);
  if (guest_regs.f[20] < std::bit_cast<f32>(0x47AF0000u | 0xC800u)) {
    CAMERA_EFFECT(6, CLOSE_EFFECT);
  } else if (guest_regs.f[20] < std::bit_cast<f32>(0x48AF0000u | 0xC800u)) {
    CAMERA_EFFECT(7, NEAR_EFFECT);
  }
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// The segment query from the base point to the end into the frame at OUT (call N).
#define BEAM_QUERY(N, OUT)                                            \
  do {                                                                \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                      \
    reg(R_A1) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);     \
    reg(R_A2) = position();                                           \
    reg(R_A3) = sp(OUT);                                              \
    KIT_CALL_NOADDR(N, game_sub::collision_segment_hit_open);         \
  } while (0)
// The point of the path at the stored height (call N) into the frame's contact point.
#define BEAM_CROSSING(N)                                      \
  do {                                                        \
    reg(R_A0) = reg(R_S4);                                    \
    reg(R_A1) = contact();                                    \
    KIT_CALL_NOADDR(N, task_class_1_plane_crossing_point);    \
  } while (0)

// 0x09b7c160 effect_finish_beam_segment: the segment from the base point along pitch and yaw, 20
// times element 0's depth long; the first hit stores its height (and, for variant 1, spawns a
// kind-10 child where the path crosses it); later frames make impacts there every other frame.
KIT_BODY(effect_finish_beam_segment) {
  KIT_BEGIN(effect_finish_beam_segment);
  {
    const u32 e = reg(R_S4);
    const f32 length = BEAM_LENGTH * psp_load_float(reg(R_S7) + 8);
    const f32 p = static_cast<f32>(kit::as_signed(psp_load_u32(e + TASK_OBJECT_ANGLE_X))) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
    const f32 cp = vec::vcos(p), sp_ = vec::vsin(p);
    const f32 y1 = 0.0f * cp - length * sp_, z1 = 0.0f * sp_ + length * cp;
    const f32 w = radians(psp_load_u32(e + TASK_OBJECT_ANGLE_Y));
    const f32 cw = vec::vcos(w), sw = vec::vsin(w);
    const f32 x2 = 0.0f * cw + z1 * sw, z2 = z1 * cw - 0.0f * sw;
    psp_store_float(e + TASK_OBJECT_POSITION, psp_load_float(e + TASK_OBJECT_SECOND_POSITION) + x2);
    psp_store_float(e + TASK_OBJECT_POSITION + 4, psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 4) + y1);
    psp_store_float(e + TASK_OBJECT_POSITION + 8, psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 8) + z2);
    psp_store_u32(e + TASK_OBJECT_POSITION + 12, psp_load_u32(e + TASK_OBJECT_SECOND_POSITION + 12));
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 2) {
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    KIT_TAIL(task_effect_place_models_with);
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
    BEAM_QUERY(1, BEAM_HIT);
    if (reg(R_V0) != 1 || y() > psp_load_float(sp(BEAM_HIT) + 4)) EFFECT_UPDATE_PLACE();
    psp_store_u8(reg(R_S4) + TASK_EFFECT_REPEAT, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT), 1));
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, hit_height(sp(BEAM_HIT)));
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == BEAM_CHILD_VARIANT) {
      BEAM_CROSSING(2);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
      reg(R_A2) = BEAM_CHILD_KIND;
      reg(R_A3) = 0;
      reg(R_T0) = contact();
      KIT_CALL_NOADDR(3, task_effect_spawn_from_parent);
    }
    EFFECT_UPDATE_PLACE();
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) != 1) EFFECT_UPDATE_PLACE();
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) != BEAM_CHILD_VARIANT && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == BEAM_PROBING_VARIANT) {
      // a query that fails its grid test writes nothing: the base point's height stands in
      psp_store_float(sp(BEAM_REHIT) + 4, psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4));
      BEAM_QUERY(4, BEAM_REHIT);
      psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, hit_height(sp(BEAM_REHIT)));
    }
    BEAM_CROSSING(5);
    LANDING_IMPACT(6, MODE_GROUND, contact());
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) < BEAM_LIMIT) {
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    KIT_TAIL(task_effect_place_models_with);
  }
  psp_store_u8(reg(R_S4) + TASK_EFFECT_REPEAT, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT), 1));
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7d1bc effect_update_splash_joint_drop: the splash steps; carried, the effect follows its
// owner's joint with the kind's offset until the owner's motion crosses the release frame (or
// changes); released, it falls to an impact on the tracked ground.
KIT_BODY(effect_update_splash_joint_drop) {
  KIT_BEGIN(effect_update_splash_joint_drop);
  SPLASH_STEPS(1, CARRY_STATE);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) {
    TRACKED_PROBE(2);
    if (y() <= ground()) {
      contact_at(ground());
      LANDING_IMPACT(3, MODE_GROUND, contact());
      EFFECT_UPDATE_SETTLE(4, DROP_STATE);
    }
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    EFFECT_UPDATE_PLACE();
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) EFFECT_UPDATE_PLACE();
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(sp(936 + i), psp_load_u32(RELEASE_FRAMES + i));  // the table's copy
  {
    f32 frame = psp_load_float(sp(936 + 4 * psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT)));
    const f32 speed = psp_load_float(psp_load_u32(sp(OWNER_SLOT)) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && frame == 2.0f) frame = 2.0f * speed;
    reg(R_A0) = kit::add(psp_load_u32(sp(OWNER_SLOT)), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = frame;
  }
  KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0 || kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION)) !=
                            psp_load_u16(psp_load_u32(sp(OWNER_SLOT)) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, 1);
    EFFECT_UPDATE_PLACE();
  }
  reg(R_A0) = psp_load_u32(sp(OWNER_SLOT));
  reg(R_A1) = position();
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
  KIT_CALL_NOADDR(6, eboot::model_joint_position_get);
  reg(R_A0) = psp_load_u32(sp(SLOT_ACTOR_SLOT));
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
  KIT_CALL_NOADDR(7, eboot::actor_joint_plus208);
  task_object_copy_words(sp(JOINT_MATRIX), reg(R_V0), 16);
  {
    const u32 o = JOINT_OFFSETS + 12 * psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
    for (u32 r = 0; r < 3; ++r) {
      const u32 row = sp(JOINT_MATRIX + 16 * r);
      const f32 d = psp_load_float(row) * psp_load_float(o) + psp_load_float(row + 4) * psp_load_float(o + 4) +
                    psp_load_float(row + 8) * psp_load_float(o + 8);
      psp_store_float(position() + 4 * r, psp_load_float(position() + 4 * r) + d);
    }
  }
  task_object_copy_words(kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION), position(), 4);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

}  // namespace game::game_task
