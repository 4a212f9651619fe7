// TaskEffect's update cases after the element loop for effects that meet the ground: the landings
// (by depth, shallow, with a hold), the splashes on floor polygons, the bouncing splash, the
// orbits around the anchor and the ground-following and floor-trail cases. Each runs in
// task_effect_update's frame with the update context (task_effect_update_context.h) and ends in
// the draw-node placement. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"
#include "game/game_task/task_object_classes/task_effect_update_ground.h"

namespace game::game_task {
namespace {

using namespace effect_update;

u32& reg(int r) { return kit::reg(r); }

constexpr f32 DEPTH = 100.0f, DEEP_DEPTH = 200.0f;
constexpr u32 HOLD_FRAMES = 30;
constexpr u32 BOUNCE_SPARK_KIND = 30, BOUNCE_SOUND = 68, BOUNCE_SOUND_PARAMETER = 14;
constexpr f32 BOUNCE_SPARK_SIZE = 1.5f;
constexpr f32 ORBIT_RADIUS = 6400.0f, ORBIT_GROUND_RADIUS = 1300.0f, ORBIT_BAND = 50.0f;
constexpr f32 FOLLOW_BAND = 100.0f;
constexpr u32 PITCH_CUE_CODE = 5, CUE_CODE = 13, CUE_SOUND = 37;
constexpr u32 TRAIL_CODE = 5, TRAIL_RANDOM_CODE = 7, TRAIL_LATE_CODE = 6;

}  // namespace

// A landing with the depth limit D (calls N1..N3): the ground probed; at or below it the impact,
// at the ground for a contact of D or less, else at the object's own position. Leaves the
// placement when the effect is still above the ground.
#define LANDING_BY_DEPTH(N, D)                                                     \
  do {                                                                             \
    LANDING_PROBE(N##1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));                \
    if (!(y() <= ground())) EFFECT_UPDATE_PLACE();                                 \
    if (!(ground() - y() > (D))) {                                                 \
      contact_at(ground());                                                        \
      LANDING_IMPACT(N##2, MODE_GROUND, contact());                                \
    } else {                                                                       \
      LANDING_IMPACT(N##3, MODE_OWN_POSITION, kit::add(reg(R_S4), TASK_OBJECT_POSITION)); \
    }                                                                              \
  } while (0)

// The landings with a depth limit and a handler record.
#define LANDING_CASE(F, D, RECORD) \
  KIT_BODY(F) {                    \
    KIT_BEGIN(F);                  \
    LANDING_BY_DEPTH(1, D);        \
    EFFECT_UPDATE_SETTLE(2, RECORD); \
    EFFECT_UPDATE_PLACE();         \
    KIT_END();                     \
  }

// 0x09b7c460 effect_update_landing_a, 0x09b7c5e4 effect_update_landing_b, 0x09b7d6f4
// effect_update_landing_deep, 0x09b7dac4 effect_update_landing_c: one landing at four entries.
LANDING_CASE(effect_update_landing_a, DEPTH, 0x09c01770)
LANDING_CASE(effect_update_landing_b, DEPTH, 0x09c01790)
LANDING_CASE(effect_update_landing_deep, DEEP_DEPTH, 0x09c01848)
LANDING_CASE(effect_update_landing_c, DEPTH, 0x09c01868)

// 0x09b7c53c effect_update_landing_shallow: always the impact at the ground.
KIT_BODY(effect_update_landing_shallow) {
  KIT_BEGIN(effect_update_landing_shallow);
  LANDING_PROBE(1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
  if (!(y() <= ground())) EFFECT_UPDATE_PLACE();
  contact_at(ground());
  LANDING_IMPACT(2, MODE_GROUND, contact());
  EFFECT_UPDATE_SETTLE(3, 0x09c01780);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7c6c0 effect_update_landing_hold: falling, the landing stops the effect and holds it 30
// frames; the settle step when the hold runs out.
KIT_BODY(effect_update_landing_hold) {
  KIT_BEGIN(effect_update_landing_hold);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
    LANDING_BY_DEPTH(1, DEPTH);
    psp_store_u8(reg(R_S4) + TASK_EFFECT_REPEAT, 1);
    psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, HOLD_FRAMES);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(reg(R_S4) + TASK_OBJECT_VELOCITY + i, 0);
      psp_store_u32(reg(R_S4) + TASK_OBJECT_ACCELERATION + i, 0);
    }
    EFFECT_UPDATE_PLACE();
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) != 1) EFFECT_UPDATE_PLACE();
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, kit::sub(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER), 1));
  if (psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER) != 0) EFFECT_UPDATE_PLACE();
  EFFECT_UPDATE_SETTLE(3, 0x09c017a0);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7c804 effect_update_splash_landing: the splash steps, else a landing with the depth limit.
KIT_BODY(effect_update_splash_landing) {
  KIT_BEGIN(effect_update_splash_landing);
  SPLASH_STEPS(1, 0x09c017b0);
  LANDING_BY_DEPTH(2, DEPTH);
  EFFECT_UPDATE_SETTLE(3, 0x09c017c0);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7ca68 effect_update_splash_landing_tracked: the splash steps, else a landing on the
// tracked ground, always at the ground; the ground remembered.
KIT_BODY(effect_update_splash_landing_tracked) {
  KIT_BEGIN(effect_update_splash_landing_tracked);
  SPLASH_STEPS(1, 0x09c017d0);
  TRACKED_PROBE(2);
  if (y() <= ground()) {
    contact_at(ground());
    LANDING_IMPACT(3, MODE_GROUND, contact());
    EFFECT_UPDATE_SETTLE(4, 0x09c017e0);
  }
  psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7ccf0 effect_update_splash_bounce: the splash steps, else a spinning fall that bounces
// twice (damped and turned by the game's turn table, with a spark and the owner's sound) and
// makes its impact on the third contact.
KIT_BODY(effect_update_splash_bounce) {
  KIT_BEGIN(effect_update_splash_bounce);
  SPLASH_STEPS(1, 0x09c017f0);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) >= 3) EFFECT_UPDATE_PLACE();
  psp_store_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_1,
                kit::add(psp_load_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_1), psp_load_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_STEP_1)));
  TRACKED_PROBE(2);
  if (!(y() <= ground()) || !(psp_load_float(reg(R_S4) + TASK_OBJECT_VELOCITY + 4) < 0.0f)) {
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    EFFECT_UPDATE_PLACE();
  }
  contact_at(ground());
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
    LANDING_IMPACT(3, MODE_GROUND, contact());
    EFFECT_UPDATE_SETTLE(4, 0x09c01808);
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    EFFECT_UPDATE_PLACE();
  }
  for (u32 i = 0; i < 8; i += 4) psp_store_u32(sp(948 + i), psp_load_u32(BOUNCE_TURNS + i));  // the turn table's copy
  {
    const u32 v = reg(R_S4) + TASK_OBJECT_VELOCITY;
    psp_store_float(v + 4, -psp_load_float(v + 4) * std::bit_cast<f32>(0x3F333333u));
    psp_store_float(v, psp_load_float(v) * std::bit_cast<f32>(0x3F4CCCCDu));
    psp_store_float(v + 8, psp_load_float(v + 8) * std::bit_cast<f32>(0x3F4CCCCDu));
    const u32 entry = sp(948 + 2 * (2 * psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) + psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE)));
    psp_store_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y, psp_load_u16(entry));
    const f32 theta = radians(psp_load_u16(entry));
    const f32 c = vec::vcos(theta), s = vec::vsin(theta);
    const f32 x = psp_load_float(v), z = psp_load_float(v + 8);
    psp_store_float(v, x * c + z * s);
    psp_store_float(v + 8, z * c - x * s);
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::random16);
  psp_store_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_1, reg(R_V0));
  psp_store_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_2,
                kit::add(psp_load_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_2),
                         psp_load_u16(sp(948 + 2 * (2 * psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) + psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE))))));
  psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  reg(R_A2) = BOUNCE_SPARK_KIND;
  reg(R_A3) = 0;
  reg(R_T0) = contact();
  guest_regs.f[12] = BOUNCE_SPARK_SIZE;
  KIT_CALL_NOADDR(6, game_sub::spawn_class14_at_entity_point_b);
  psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(7, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = owner();
  reg(R_A1) = BOUNCE_SOUND;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
  reg(R_T2) = BOUNCE_SOUND_PARAMETER;
  KIT_CALL_NOADDR(8, actor_request_sound);
  psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

namespace {
// The effect on the sphere of radius R around its anchor at its pitch and yaw.
void orbit(f32 r) {
  const u32 e = reg(R_S4);
  const f32 a = radians(psp_load_u32(e + TASK_OBJECT_ANGLE_X));
  const f32 ca = vec::vcos(a), sa = vec::vsin(a);
  const f32 y1 = 0.0f * ca - r * sa, z1 = 0.0f * sa + r * ca;
  const f32 b = radians(psp_load_u32(e + TASK_OBJECT_ANGLE_Y));
  const f32 cb = vec::vcos(b), sb = vec::vsin(b);
  const f32 x2 = 0.0f * cb + z1 * sb, z2 = z1 * cb - 0.0f * sb;
  psp_store_float(e + TASK_OBJECT_POSITION, psp_load_float(e + TASK_OBJECT_SECOND_POSITION) + x2);
  psp_store_float(e + TASK_OBJECT_POSITION + 4, psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 4) + y1);
  psp_store_float(e + TASK_OBJECT_POSITION + 8, psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 8) + z2);
}
}  // namespace

// 0x09b7d5e0 effect_update_orbit_a and 0x09b7e05c effect_update_orbit_b: 6400 from the anchor.
KIT_BODY(effect_update_orbit_a) {
  KIT_BEGIN(effect_update_orbit_a);
  orbit(ORBIT_RADIUS);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}
KIT_BODY(effect_update_orbit_b) {
  KIT_BEGIN(effect_update_orbit_b);
  orbit(ORBIT_RADIUS);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// 0x09b7ddd4 effect_update_orbit_ground: the orbit by element 0's depth, and every fifth age the
// ground test: an impact at the ground within 50 of it, or where the line from an anchor above
// the ground crosses it for an effect sunk deeper.
KIT_BODY(effect_update_orbit_ground) {
  KIT_BEGIN(effect_update_orbit_ground);
  orbit(ORBIT_GROUND_RADIUS * psp_load_float(reg(R_S7) + 8));
  if (age() % 5 != 0) EFFECT_UPDATE_PLACE();
  LANDING_PROBE(1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
  if (y() > ground() - ORBIT_BAND && y() < ground() + ORBIT_BAND) {
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    contact_at(ground());
    LANDING_IMPACT(2, MODE_GROUND, contact());
    EFFECT_UPDATE_PLACE();
  }
  if (!(y() < ground())) EFFECT_UPDATE_PLACE();
  if (!(psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4) > ground())) EFFECT_UPDATE_PLACE();
  {
    const u32 e = reg(R_S4);
    const f32 ax = psp_load_float(e + TASK_OBJECT_SECOND_POSITION), ay = psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 4);
    const f32 az = psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 8);
    const f32 t = (ground() - ay) / (y() - ay);
    psp_store_float(contact(), ax + (psp_load_float(e + TASK_OBJECT_POSITION) - ax) * t);
    psp_store_float(contact() + 4, ground());
    psp_store_float(contact() + 8, az + (psp_load_float(e + TASK_OBJECT_POSITION + 8) - az) * t);
  }
  LANDING_PROBE(3, contact());
  psp_store_float(contact() + 4, ground());
  LANDING_IMPACT(4, MODE_GROUND, contact());
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// On the ground within 100 (else the settle step with RECORD, calls N): the height from F's query.
#define FOLLOW_GROUND(N, RECORD)                                                         \
  do {                                                                                   \
    psp_store_float(sp(GROUND_SLOT), guest_regs.f[0]);                                   \
    if (!(vec::fabs(ground() - y()) > FOLLOW_BAND)) {                                    \
      psp_store_float(reg(R_S4) + TASK_OBJECT_POSITION + 4, ground());                   \
    } else {                                                                             \
      EFFECT_UPDATE_SETTLE(N, RECORD);                                                   \
    }                                                                                    \
  } while (0)

// 0x09b7d7d0 effect_update_ground_pitch: on the ground, pitched at the angle seen from the
// anchor; a cue effect on the frames its kind step flags.
KIT_BODY(effect_update_ground_pitch) {
  KIT_BEGIN(effect_update_ground_pitch);
  LANDING_PROBE(1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
  FOLLOW_GROUND(2, 0x09c01858);
  {
    const u32 e = reg(R_S4);
    const f32 dx = psp_load_float(e + TASK_OBJECT_POSITION) - psp_load_float(e + TASK_OBJECT_SECOND_POSITION);
    const f32 dy = psp_load_float(e + TASK_OBJECT_POSITION + 4) - psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 4);
    const f32 dz = psp_load_float(e + TASK_OBJECT_POSITION + 8) - psp_load_float(e + TASK_OBJECT_SECOND_POSITION + 8);
    const f32 h = vec::fsqrt(dz * dz + dx * dx);
    psp_store_u32(e + TASK_OBJECT_ANGLE_X, actor_angle::angle_units(actor_angle::atan2(dy, h)) & 0xFFFF);
  }
  if (psp_load_u8(sp(LAST_FRAME_SLOT)) != 0 && in_area()) {
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_A1) = PITCH_CUE_CODE;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class04_at_position);
  }
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// The floor height below the effect (call N) into f0.
#define FLOOR_BELOW(N)                                               \
  do {                                                               \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                     \
    reg(R_A1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);           \
    KIT_CALL_NOADDR(N, game_sub::collision_floor_height_below);      \
  } while (0)

// 0x09b7dba0 effect_update_ground_cue: on the floor; in the current area every other frame a cue
// effect, every fourth with the owner's sound.
KIT_BODY(effect_update_ground_cue) {
  KIT_BEGIN(effect_update_ground_cue);
  FLOOR_BELOW(1);
  FOLLOW_GROUND(2, 0x09c01878);
  if (!in_area() || (static_cast<u32>(age()) & 1) != 0) EFFECT_UPDATE_PLACE();
  if ((static_cast<u32>(age()) & 2) == 0) {
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(3, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = owner();
    reg(R_A1) = CUE_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(4, actor_request_sound);
  }
  reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
  reg(R_A1) = CUE_CODE;
  reg(R_A2) = owner_kind();
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(5, game_sub::spawn_class11_at_position_b);
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

// A floor-trail effect of class c at the trail point (call N) with CODE.
#define TRAIL_SPAWN(N, CODE)                                                   \
  do {                                                                         \
    reg(R_A0) = contact();                                                     \
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;                 \
    reg(R_A2) = (CODE);                                                        \
    reg(R_A3) = owner_kind();                                                  \
    guest_regs.f[12] = 1.0f;                                                   \
    KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_class_c);                \
  } while (0)

// 0x09b7dcf4 effect_update_floor_trail: every third age floor effects under the effect, more as
// it ages.
KIT_BODY(effect_update_floor_trail) {
  KIT_BEGIN(effect_update_floor_trail);
  if (age() % 3 != 0) EFFECT_UPDATE_PLACE();
  FLOOR_BELOW(1);
  psp_store_float(sp(GROUND_SLOT), guest_regs.f[0]);
  contact_at(ground());
  TRAIL_SPAWN(2, TRAIL_CODE);
  if (age() >= 4) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::random16);
    TRAIL_SPAWN(4, TRAIL_RANDOM_CODE + (reg(R_V0) & 1));
  }
  if (age() >= 8) {
    reg(R_A0) = contact();
    reg(R_A1) = TRAIL_LATE_CODE;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(5, game_sub::spawn_class1c_at_position);
  }
  EFFECT_UPDATE_PLACE();
  KIT_END();
}

}  // namespace game::game_task
