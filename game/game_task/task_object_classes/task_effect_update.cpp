// TaskEffect's per-frame update, one guest routine in one 960-byte frame: the head that fills the
// update context from the kind's tables, the first switch's cases (the owner-bound phases, the
// sparks and trails, the simple flight steps), the lifetime step that ages and ends the effect and
// runs the kind's step, the element loop with its tick, limits and expiry by kind and the nine
// element steps, the finish dispatch with the landings, splashes, orbits, ground and beam cases,
// the draw-node placement and the shared return. The cases are entries of the routine's jump
// tables; they share the head's frame and registers (the update context). Game thread only.
#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_task/task_slot.h"

// What the head and its cases share: the 960-byte frame (its saves, the owner and slot-actor words,
// the ground height the cases leave for the placement), the update context in the callee-saved
// registers (s4 the effect, s3 the element, s7 the first element, s0 the element index, s6 the
// element count, s1 the track index, s5 its step, s2 the element time limit, fp the lifetime
// limit), the ending handler install and the ways on to the placement and the return.
namespace game::game_task::effect_update {

// ra +108, fp +104, s7..s0 +100..+72, f31..f20 +68..+24; the element steps' factor +112, the
// last-frame flag +116, the owner +120, the slot actor +124; +128 the handler record's copy;
// +336.. and +352.. the cases' points; +956 the ground height.
constexpr u32 FRAME = 960, RA_SLOT = 108, FP_SLOT = 104, S0_SLOT = 72, F20_SLOT = 24;
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_UPDATE{
    FRAME, {{R_RA, RA_SLOT}, {R_FP, FP_SLOT}, {R_S0, S0_SLOT}, {R_S1, S0_SLOT + 4}, {R_S2, S0_SLOT + 8},
            {R_S3, S0_SLOT + 12}, {R_S4, S0_SLOT + 16}, {R_S5, S0_SLOT + 20}, {R_S6, S0_SLOT + 24},
            {R_S7, S0_SLOT + 28}, {kit::float_reg(20), F20_SLOT}, {kit::float_reg(21), F20_SLOT + 4},
            {kit::float_reg(22), F20_SLOT + 8}, {kit::float_reg(23), F20_SLOT + 12},
            {kit::float_reg(24), F20_SLOT + 16}, {kit::float_reg(25), F20_SLOT + 20},
            {kit::float_reg(26), F20_SLOT + 24}, {kit::float_reg(27), F20_SLOT + 28},
            {kit::float_reg(28), F20_SLOT + 32}, {kit::float_reg(29), F20_SLOT + 36},
            {kit::float_reg(30), F20_SLOT + 40}, {kit::float_reg(31), F20_SLOT + 44}}};
constexpr u32 FACTOR_SLOT = 112, LAST_FRAME_SLOT = 116, OWNER_SLOT = 120, SLOT_ACTOR_SLOT = 124;
constexpr u32 RECORD_COPY = 128, PROBE_POINT = 336, CONTACT_POINT = 352, GROUND_SLOT = 956;

inline u32 sp(u32 offset) { return kit::add(kit::reg(R_SP), offset); }
inline s32 s16(u32 v) { return kit::as_signed(kit::sext16(v)); }

}  // namespace game::game_task::effect_update

// Ending: the handler record at RECORD (call N) copied to the frame and installed on the effect in
// s4 when any of its words is set.
#define EFFECT_UPDATE_INSTALL(N, RECORD)                                                                                          \
  do {                                                                                                                            \
    for (u32 kit_w = 0; kit_w < 12; kit_w += 4) {                                                                                 \
      psp_store_u32(::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY) + kit_w,                  \
                    psp_load_u32((RECORD) + kit_w));                                                                              \
    }                                                                                                                             \
    kit::reg(R_A0) = ::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY);                         \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                                                 \
    if (kit::reg(R_V0) != 0) {                                                                                                    \
      for (u32 kit_w = 0; kit_w < 12; kit_w += 4) {                                                                               \
        psp_store_u32(kit::reg(R_S4) + TASK_OBJECT_STATE + kit_w,                                                                 \
                      psp_load_u32(::game::game_task::effect_update::sp(::game::game_task::effect_update::RECORD_COPY) + kit_w)); \
      }                                                                                                                           \
    }                                                                                                                             \
  } while (0)

// The settle step: record byte and state byte cleared, then the handler record (call N).
#define EFFECT_UPDATE_SETTLE(N, RECORD)                         \
  do {                                                          \
    psp_store_u8(kit::reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0); \
    psp_store_u8(kit::reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);    \
    EFFECT_UPDATE_INSTALL(N, RECORD);                           \
  } while (0)

// On to the draw-node placement, which returns from the update.
#define EFFECT_UPDATE_PLACE() goto task_effect_place_models
// Out of the update at once: ra reloaded, the head's registers and frame restored.
#define EFFECT_UPDATE_RETURN()                                     \
  do {                                                             \
    KIT_FRAME_RELOAD_RA(); \
    goto task_effect_update_return;                                \
  } while (0)

// What the cases that meet the ground share: the effect's height and the frame's ground slot and
// contact point, the ground probe, the impact call, the splash steps on a floor polygon and the
// tracked ground probe.
namespace game::game_task::effect_update {

constexpr f32 SPLASH_LOW = 10.0f, SPLASH_STEP = 5.0f, SPLASH_SIZE = 7.5f, AFTER_SPLASH_DROP = 100.0f;
constexpr u32 SPLASH_LOW_CODE = 4, SPLASH_HIGH_CODE = 5, SPLASH_SETTLE_FRAMES = 4;
constexpr u32 SPLASH_BANK = 1, SPLASH_SOUND = 118, SPLASH_T0 = 160, SPLASH_T3 = 14;
constexpr f32 REPROBE_DROP = 500.0f;
constexpr u32 MODE_GROUND = 0, MODE_OWN_POSITION = 2;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

inline f32 y() { return psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION + 4); }
inline f32 ground() { return psp_load_float(sp(GROUND_SLOT)); }
inline u32 contact() { return sp(CONTACT_POINT); }
// The contact point (x, H, z) in the frame.
inline void contact_at(f32 h) {
  psp_store_float(contact(), psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION));
  psp_store_float(contact() + 4, h);
  psp_store_float(contact() + 8, psp_load_float(kit::reg(R_S4) + TASK_OBJECT_POSITION + 8));
}
// An angle word (signed) in radians.
inline f32 radians(u32 w) { return ((static_cast<f32>(kit::as_signed(w)) * 360.0f / 65536.0f) / 360.0f) * TWO_PI; }
inline s32 age() { return s16(psp_load_u16(kit::reg(R_S4) + TASK_OBJECT_FRAME_COUNTER)); }
inline bool in_area() { return task_object_in_current_area(kit::reg(R_S4)); }
inline u32 owner() { return psp_load_u32(kit::reg(R_S4) + TASK_OBJECT_OWNER); }
inline u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }

}  // namespace game::game_task::effect_update

// collision_probe_a under the point at P (call N) into the frame's ground slot.
#define LANDING_PROBE(N, P)                                  \
  do {                                                       \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);             \
    reg(R_A1) = (P);                                         \
    reg(R_A2) = 0;                                           \
    KIT_CALL_NOADDR(N, game_sub::collision_probe_a);         \
    psp_store_float(sp(GROUND_SLOT), guest_regs.f[0]);       \
  } while (0)

// The splash steps (calls N1..N5) with the settle record RECORD after them: on the first floor
// polygon at or above the effect, two splashes and the splash sound there; later frames count up
// to the settle step. Falls through only while there was no splash and no floor polygon.
#define SPLASH_STEPS(N, RECORD)                                                                                                           \
  do {                                                                                                                                    \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_SELECTOR) != 0) {                                                                             \
      psp_store_float(sp(GROUND_SLOT), y() - AFTER_SPLASH_DROP);                                                                          \
      psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, kit::add(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER), 1));             \
      if (s16(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER)) < static_cast<s32>(SPLASH_SETTLE_FRAMES)) EFFECT_UPDATE_PLACE();       \
      EFFECT_UPDATE_SETTLE(N##1, RECORD);                                                                                                 \
      EFFECT_UPDATE_PLACE();                                                                                                              \
    }                                                                                                                                     \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                                                                                          \
    reg(R_A1) = sp(GROUND_SLOT);                                                                                                          \
    reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);                                                                                \
    KIT_CALL_NOADDR(N##2, game_sub::collision_floor_height_at);                                                                           \
    if (reg(R_V0) != 0 && ground() >= y()) {                                                                                              \
      task_object_copy_words(contact(), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);                                                    \
      psp_store_float(contact() + 4, ground() + SPLASH_LOW);                                                                              \
      guest_regs.f[12] = SPLASH_SIZE; KIT_CALL_NOADDR_WITH(N##3, game_sub::spawn_class08_at_position, contact(), SPLASH_LOW_CODE, 0, 0);  \
      psp_store_float(contact() + 4, psp_load_float(contact() + 4) + SPLASH_STEP);                                                        \
      guest_regs.f[12] = SPLASH_SIZE; KIT_CALL_NOADDR_WITH(N##4, game_sub::spawn_class08_at_position, contact(), SPLASH_HIGH_CODE, 0, 0); \
      for (u32 kit_w = 0; kit_w < 12; kit_w += 4) psp_store_u32(sp(kit_w), 0);                                                            \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                                                        \
      reg(R_A1) = SPLASH_BANK;                                                                                                            \
      reg(R_A2) = SPLASH_SOUND;                                                                                                           \
      reg(R_A3) = 0;                                                                                                                      \
      reg(R_T0) = SPLASH_T0;                                                                                                              \
      reg(R_T1) = psp_load_u8(reg(R_S4) + TASK_OBJECT_CLASS_CODE);                                                                        \
      reg(R_T2) = contact();                                                                                                              \
      reg(R_T3) = SPLASH_T3;                                                                                                              \
      KIT_CALL_NOADDR(N##5, eboot::sound_effect_request_at);                                                                              \
      psp_store_float(sp(GROUND_SLOT), y() - AFTER_SPLASH_DROP);                                                                          \
      psp_store_u8(reg(R_S4) + TASK_EFFECT_SELECTOR, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_SELECTOR), 1));                         \
      EFFECT_UPDATE_PLACE();                                                                                                              \
    }                                                                                                                                     \
  } while (0)

// The tracked ground probe (calls N1, N2): probed again from the remembered height when the
// ground fell away by 500 or more; the result in the ground slot.
#define TRACKED_PROBE(N)                                                                           \
  do {                                                                                             \
    LANDING_PROBE(N##1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));                                \
    if (ground() <= psp_load_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT) - REPROBE_DROP) {        \
      task_object_copy_words(sp(PROBE_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 3);       \
      psp_store_float(sp(PROBE_POINT) + 4, psp_load_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT)); \
      LANDING_PROBE(N##2, sp(PROBE_POINT));                                                        \
    }                                                                                              \
  } while (0)

namespace game::game_task {
namespace {

using namespace effect_update;


constexpr u32 KIND_COUNT = 42;
constexpr u32 RUNNING = 99, HELD_KIND = 16;
constexpr u32 SAVED_LEVEL_BASE = 31;
constexpr u32 BURST_KIND = 8, BURST_WAIT = 0xFFB0;  // -80
constexpr u32 SOUND_KIND = 6, FREE_KIND = 7;
constexpr u32 RESTARTING_KINDS[] = {2, 3, 13, 18, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40};
constexpr f32 SECOND_NODE_LIFT = 10.0f, SECOND_NODE_BACK = -20.0f;

bool restarts(u32 kind) {
  for (u32 k : RESTARTING_KINDS) {
    if (k == kind) return true;
  }
  return false;
}
bool one_of(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

u32 kind() { return psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND); }
u32 element_counter() { return psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER); }
void advance_track() { reg(R_S1) = kit::sext16(kit::add(reg(R_S1), reg(R_S5))); }

// The element's values scaled by F, the fourth included.
void scale_values(f32 f) {
  for (u32 i = 0; i < 16; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * f);
}
void roll() {
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_3)));
}
void turn_angles(bool third) {
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_1,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_1), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_1)));
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_2,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_2), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_2)));
  if (third) roll();
}
// t / L with the counter and the limit s2 as floats.
f32 time_fraction() { return static_cast<f32>(s16(element_counter())) / static_cast<f32>(s16(reg(R_S2))); }
void fade_x() { psp_store_float(reg(R_S3), 1.0f - time_fraction()); }
void full_size() {
  for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, freg(29));
  if (kind() == 21 && psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, 0);
}
u32 random_bits(u32 r) { return r & 0x3FF; }

constexpr u32 OPENING_FRAMES = 10, CLOSING_FRAMES = 20, MAIN_MARGIN = 30, SHORT_MAIN_LIMIT = 2;
constexpr u32 ACTOR_ACTIVE = 1, ACTOR_ENDING_MODE = 3;
constexpr u32 CLEAR_BLOCK = 8;

bool owner_lost() {
  const u32 owner = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
  return (psp_load_u32(owner + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 ||
         psp_load_u8(owner + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE ||
         psp_load_u16(owner + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION));
}
void clear_counter(u32 i) {
  psp_store_u16(kit::add(reg(R_S7), kit::mul(i, TASK_OBJECT_ELEMENT_SIZE)) + TASK_OBJECT_ELEMENT_COUNTER, 0);
}
u32 next_in_phase() {
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, kit::add(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER), 1));
  return psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER);
}
void next_phase() {
  psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
}

constexpr u32 LET_GO = 255;
constexpr u32 JOINT_SPAWN_CODE = 7, PHASE2_SPAWN_CODE = 6, COMMON_SPAWN_CODE = 0, STRICT_SPAWN_CODE = 36;
constexpr u32 PHASE0_FRAMES = 11, PHASE1_FRAMES = 7, PHASE3_FRAMES = 13;
constexpr u32 SPIN_STEP = 4096;
constexpr u32 OWNER_BUSY_CLASS = 4;

// The owner is gone or ending, or in an action other than the one at set-up and SECOND.
bool joint_owner_lost(u32 second) {
  const u32 o = owner();
  const u32 motion = psp_load_u16(o + GAME_ACTOR_MOTION_ID);
  return (psp_load_u32(o + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 || psp_load_u8(o + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE ||
         (motion != kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION)) && motion != second);
}
bool let_go() { return psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL) == LET_GO; }
// Phase 0's end for each element: counter 0, and modes 1 and 2 spin from angle 0, mode 0 stops.
void reinit_elements() {
  for (u32 i = 0; kit::as_signed(i) < kit::as_signed(kit::sext16(reg(R_S6))); ++i) {
    const u32 e = kit::add(reg(R_S7), kit::mul(i, TASK_OBJECT_ELEMENT_SIZE));
    psp_store_u16(e + TASK_OBJECT_ELEMENT_COUNTER, 0);
    const u32 mode = kit::sext8(psp_load_u8(e + TASK_OBJECT_ELEMENT_MODE));
    if (mode == 1 || mode == 2 || mode == 0) {
      psp_store_u16(e + TASK_OBJECT_ELEMENT_ANGLE, 0);
      psp_store_u16(e + TASK_OBJECT_ELEMENT_STEP_3, mode == 0 ? 0 : SPIN_STEP);
    }
  }
}
// The track start and step of the phase (other phases keep the kind's).
void phase_tracks() {
  const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
  if (p == 0) { reg(R_S5) = 2; reg(R_S1) = 5; }
  if (p == 1) { reg(R_S5) = 1; reg(R_S1) = 6; }
  if (p == 2) { reg(R_S5) = 0; reg(R_S1) = 0xFFFFFFFF; }
  if (p == 3) { reg(R_S5) = 1; reg(R_S1) = 8; }
}
s32 phase_frame() { return kit::as_signed(kit::sext16(next_in_phase())); }

constexpr u32 DRIFT_SPIN_STEP = 910;
constexpr s32 FIRST_SPARK_AGE = 3;
constexpr u32 SPARK_A = 22, SPARK_B = 23, TRAIL_SPARK = 18;
constexpr f32 SLOW_DRIFT = 0.75f, FAST_DRIFT = 1.3f, SLOW_SIZE = 1.3f;
constexpr u32 SPARK_POINT = 352;  // the position's copy in the frame
constexpr u32 MONSTER_EFFECT = 0x09d1a298;  // the loaded monster overlay's entry +0x118
constexpr s32 BURST_SLOW_START = 30;
constexpr f32 CROSSING_HEIGHT = 3000.0f;
constexpr u32 CROSSING_SOUND = 66, CROSSING_PARAMETER = 8, PASS_SOUND = 58, PASS_SOUND_12 = 59, PASS_PARAMETER = 17;

u32 frame_count() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
bool sparks_due() { return task_object_in_current_area(reg(R_S4)) && age() >= FIRST_SPARK_AGE; }

// Velocity += acceleration, then position += F x velocity; the first element's first two angles
// turn by 910.
void drift(f32 f) {
  const u32 e = reg(R_S4);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(e + TASK_OBJECT_VELOCITY + i,
                    psp_load_float(e + TASK_OBJECT_VELOCITY + i) + psp_load_float(e + TASK_OBJECT_ACCELERATION + i));
  }
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(e + TASK_OBJECT_POSITION + i,
                    psp_load_float(e + TASK_OBJECT_POSITION + i) + f * psp_load_float(e + TASK_OBJECT_VELOCITY + i));
  }
  for (u32 a : {TASK_OBJECT_ELEMENT_ANGLE_1, TASK_OBJECT_ELEMENT_ANGLE_2}) {
    psp_store_u16(reg(R_S7) + a, kit::add(psp_load_u16(reg(R_S7) + a), DRIFT_SPIN_STEP));
  }
}

constexpr f32 TERMINAL_SPEED = -300.0f;
constexpr u32 PAIR_INDEX = 144;  // the random pair's pass, a scratch word of the update's frame
constexpr u32 SPARK_CODE = 22;
constexpr f32 SPARK_SIZE = 2.0f;

void clamp_fall() {
  const u32 vy = reg(R_S4) + TASK_OBJECT_VELOCITY + 4;
  if (psp_load_float(vy) <= TERMINAL_SPEED) psp_store_float(vy, TERMINAL_SPEED);
}

constexpr f32 DEPTH = 100.0f, DEEP_DEPTH = 200.0f;
constexpr u32 HOLD_FRAMES = 30;
constexpr u32 BOUNCE_SPARK_KIND = 30, BOUNCE_SOUND = 68, BOUNCE_SOUND_PARAMETER = 14;
constexpr f32 BOUNCE_SPARK_SIZE = 1.5f;
constexpr f32 ORBIT_RADIUS = 6400.0f, ORBIT_GROUND_RADIUS = 1300.0f, ORBIT_BAND = 50.0f;
constexpr f32 FOLLOW_BAND = 100.0f;
constexpr u32 PITCH_CUE_CODE = 5, CUE_CODE = 13, CUE_SOUND = 37;
constexpr u32 TRAIL_CODE = 5, TRAIL_RANDOM_CODE = 7, TRAIL_LATE_CODE = 6;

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
    const f32 t = d * psp_load_float(camera + CAMERA_TO_WORLD_Z_AXIS + 4 * i);
    s = i == 0 ? t : s + t;
  }
  return s;
}
// The hit's height at OUT when below the base point, else the effect's own height.
f32 hit_height(u32 out) {
  const f32 hit = psp_load_float(out + VEC4_Y);
  return hit < psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4) ? hit : y();
}

}  // namespace

// The element's track sampled at its counter (call N); ADVANCE moves the track index on first.
#define EFFECT_SAMPLE(N, ADVANCE)                                                          \
  do {                                                                                     \
    reg(R_A1) = psp_load_u32(kit::add(TASK_EFFECT_UPDATE_TRACKS, kit::mul(reg(R_S1), 4))); \
    if (ADVANCE) reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));                          \
    freg(12) = static_cast<f32>(s16(element_counter()));                                   \
    reg(R_A2) = reg(R_S3);                                                                 \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                              \
    KIT_CALL_NOADDR(N, eboot::key_lerp_vec3);                                              \
  } while (0)

#define EFFECT_NEXT_ELEMENT() goto task_effect_elements_next

// The end: state and record bytes cleared, the handler record installed (call N), out of the
// update.
#define PHASES_END(N, RECORD)                              \
  do {                                                     \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);    \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0); \
    EFFECT_UPDATE_INSTALL(N, RECORD);                      \
    EFFECT_UPDATE_RETURN();                                \
  } while (0)

// Every element's counter back to 0 (t0 the index): eight a pass from BLOCK, then the rest one by
// one (TEST, BODY, STEP); at DONE s3 is back at the first element.
#define PHASES_CLEAR(BLOCK, TEST, BODY, STEP, DONE)                                                       \
  reg(R_T0) = 0;                                                                                          \
  for (;;) {                                                                                              \
    KIT_LABEL(BLOCK);                                                                                     \
    if (kit::as_signed(kit::add(reg(R_T0), CLEAR_BLOCK)) > kit::as_signed(kit::sext16(reg(R_S6)))) break; \
    for (u32 kit_i = 0; kit_i < CLEAR_BLOCK; ++kit_i) clear_counter(kit::add(reg(R_T0), kit_i));          \
    reg(R_T0) = kit::add(reg(R_T0), CLEAR_BLOCK);                                                         \
  }                                                                                                       \
  for (;;) {                                                                                              \
    KIT_LABEL(TEST);                                                                                      \
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(kit::sext16(reg(R_S6)))) break;                       \
    KIT_LABEL(BODY);                                                                                      \
    clear_counter(reg(R_T0));                                                                             \
    KIT_LABEL(STEP);                                                                                      \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                                   \
  }                                                                                                       \
  KIT_LABEL(DONE);                                                                                        \
  reg(R_S3) = reg(R_S7)

// One owner-bound three-phase step F: LOST and DONE the end records, MAIN_LIMIT the element limit
// of the main phase; the other arguments its registered labels in the guest's order.
#define OWNER_PHASES(N, LOST, DONE, MAIN_LIMIT, A1, A2, A3, A4, A5, M, B1, B2, B3, B4, B5, C0, C1, S6)                \
    if (owner_lost()) PHASES_END(N##1, LOST);                                                                         \
    reg(R_A0) = reg(R_S4);                                                                                            \
    KIT_CALL_NOADDR(N##2, task_effect_attach_to_owner_joint);                                                         \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto phases_##N##_main;                                      \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto phases_##N##_closing;                                   \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto phases_##N##_closing_load;                              \
    reg(R_S2) = OPENING_FRAMES;                                                                                       \
    if (kit::as_signed(kit::sext16(next_in_phase())) < static_cast<s32>(OPENING_FRAMES + 1)) goto phases_##N##_step6; \
    reg(R_S2) = (MAIN_LIMIT);                                                                                         \
    next_phase();                                                                                                     \
    PHASES_CLEAR(A1, A2, A3, A4, A5);                                                                                 \
    goto phases_##N##_step6;                                                                                          \
  phases_##N##_main:                                                                                                  \
    KIT_LABEL(M);                                                                                                     \
    reg(R_S2) = (MAIN_LIMIT);                                                                                         \
    if (!(kit::as_signed(kit::sext16(next_in_phase())) >                                                              \
          kit::as_signed(kit::sext16(kit::sub(reg(R_FP), MAIN_MARGIN))))) goto phases_##N##_step6;                    \
    next_phase();                                                                                                     \
    reg(R_S2) = CLOSING_FRAMES;                                                                                       \
    PHASES_CLEAR(B1, B2, B3, B4, B5);                                                                                 \
    goto phases_##N##_step6;                                                                                          \
  phases_##N##_closing_load:                                                                                          \
    KIT_LABEL(C0);                                                                                                    \
    reg(R_V0) = psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER);                                                  \
  phases_##N##_closing:                                                                                               \
    KIT_LABEL(C1);                                                                                                    \
    reg(R_S2) = CLOSING_FRAMES;                                                                                       \
    if (kit::as_signed(kit::sext16(next_in_phase())) >= static_cast<s32>(CLOSING_FRAMES + 1)) PHASES_END(N##3, DONE); \
  phases_##N##_step6:                                                                                                 \
    KIT_LABEL(S6);                                                                                                    \
    psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);         \
    goto effect_update_tail

// A phase's end with the record (call N): the record byte (and the state byte when STATE) cleared.
#define JOINT_END(N, RECORD, STATE)                                \
  do {                                                             \
    if (STATE) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0); \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);         \
    EFFECT_UPDATE_INSTALL(N, RECORD);                              \
    EFFECT_UPDATE_RETURN();                                        \
  } while (0)

// Every element's counter back to 0 (t0 the index): eight a pass from BLOCK, then the rest one by
// one (TEST, BODY, STEP).
#define JOINT_CLEAR(BLOCK, TEST, BODY, STEP)                                                              \
  reg(R_T0) = 0;                                                                                          \
  for (;;) {                                                                                              \
    KIT_LABEL(BLOCK);                                                                                     \
    if (kit::as_signed(kit::add(reg(R_T0), CLEAR_BLOCK)) > kit::as_signed(kit::sext16(reg(R_S6)))) break; \
    for (u32 kit_i = 0; kit_i < CLEAR_BLOCK; ++kit_i) clear_counter(kit::add(reg(R_T0), kit_i));          \
    reg(R_T0) = kit::add(reg(R_T0), CLEAR_BLOCK);                                                         \
  }                                                                                                       \
  for (;;) {                                                                                              \
    KIT_LABEL(TEST);                                                                                      \
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(kit::sext16(reg(R_S6)))) break;                       \
    KIT_LABEL(BODY);                                                                                      \
    clear_counter(reg(R_T0));                                                                             \
    KIT_LABEL(STEP);                                                                                      \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                                   \
  }

// A phase's end with the record (call N): the record byte (and the state byte when STATE) cleared.
#define JOINT_END(N, RECORD, STATE)                                \
  do {                                                             \
    if (STATE) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0); \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);         \
    EFFECT_UPDATE_INSTALL(N, RECORD);                              \
    EFFECT_UPDATE_RETURN();                                        \
  } while (0)

// Phase 2's length in frames.
#define JOINT_PHASE2_FRAMES() psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY)

// The owner's sound ID with the parameter P (calls N1, N2).
#define SPAWN_OWNER_SOUND(N, ID, P)                                                                              \
  do {                                                                                                           \
    reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);                                                     \
    KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                                            \
    reg(R_A3) = reg(R_V0);                                                                                       \
    reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);                                                     \
    reg(R_A1) = (ID);                                                                                            \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = 0;                                                                                               \
    reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);                                                       \
    reg(R_T2) = (P);                                                                                             \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                                                  \
  } while (0)

// The two sparks of a drift at a copy of the position (calls N1, N2): spark 22 when DUE, spark 23
// every fourth frame, both of SIZE.
#define DRIFT_SPARKS(N, DUE, SIZE)                                                                                                                                                                                                                                          \
  do {                                                                                                                                                                                                                                                                      \
    if (DUE) {                                                                                                                                                                                                                                                              \
      task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);                                                                                                                                                                                \
      guest_regs.f[12] = ((SIZE)); KIT_CALL_NOADDR_WITH(N##1, game_sub::spawn_class11_at_position_c, sp(SPARK_POINT), SPARK_A, psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, 0); \
    }                                                                                                                                                                                                                                                                       \
    if (frame_count() % 4 == 0) {                                                                                                                                                                                                                                           \
      task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);                                                                                                                                                                                \
      guest_regs.f[12] = ((SIZE)); KIT_CALL_NOADDR_WITH(N##2, game_sub::spawn_class11_at_position_c, sp(SPARK_POINT), SPARK_B, psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, 0); \
    }                                                                                                                                                                                                                                                                       \
  } while (0)

// A landing with the depth limit D (calls N1..N3): the ground probed; at or below it the impact,
// at the ground for a contact of D or less, else at the object's own position. Leaves the
// placement when the effect is still above the ground.
#define LANDING_BY_DEPTH(N, D)                                                                                                 \
  do {                                                                                                                         \
    LANDING_PROBE(N##1, kit::add(reg(R_S4), TASK_OBJECT_POSITION));                                                            \
    if (!(y() <= ground())) EFFECT_UPDATE_PLACE();                                                                             \
    if (!(ground() - y() > (D))) {                                                                                             \
      contact_at(ground());                                                                                                    \
      KIT_CALL_NOADDR_WITH(N##2, task_effect_impact, reg(R_S4), MODE_GROUND, contact());                                       \
    } else {                                                                                                                   \
      KIT_CALL_NOADDR_WITH(N##3, task_effect_impact, reg(R_S4), MODE_OWN_POSITION, kit::add(reg(R_S4), TASK_OBJECT_POSITION)); \
    }                                                                                                                          \
  } while (0)

// The landings with a depth limit and a handler record.
#define LANDING_CASE(N, D, RECORD)      \
  do {                                  \
    LANDING_BY_DEPTH(N##1, D);          \
    EFFECT_UPDATE_SETTLE(N##2, RECORD); \
    EFFECT_UPDATE_PLACE();              \
  } while (0)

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

// 0x09b79378 task_effect_update: a0 effect. The context from the kind's tables, the slot actor
// and the owner in the frame, the record byte 99 while running, then the first switch's case.
KIT_ENTRIES(task_effect_update, inner(0x09b794f4), inner(0x09b79508), inner(0x09b79514), inner(0x09b79524),
            inner(0x09b79530), inner(0x09b79534), inner(0x09b795d4), inner(0x09b79874), inner(0x09b799b0),
            inner(0x09b799e4), inner(0x09b799e8), inner(0x09b799f4), inner(0x09b79a0c), inner(0x09b79a1c),
            inner(0x09b79a8c), inner(0x09b79ac0), inner(0x09b79ac4), inner(0x09b79ad0), inner(0x09b79ae8),
            inner(0x09b79af4), inner(0x09b79af8), inner(0x09b79b6c), inner(0x09b79b78), inner(0x09b79cc4),
            inner(0x09b79e40), inner(0x09b7a074), inner(0x09b7a0a8), inner(0x09b7a1cc), inner(0x09b7a388),
            inner(0x09b7a3f4), inner(0x09b7a464), inner(0x09b7a49c), inner(0x09b7a4a0), inner(0x09b7a4b8),
            inner(0x09b7a4e0), inner(0x09b7a554), inner(0x09b7a58c), inner(0x09b7a590), inner(0x09b7a5a8),
            inner(0x09b7a5c4), inner(0x09b7a5c8), inner(0x09b7a62c), inner(0x09b7a6a0), inner(0x09b7a6f4),
            inner(0x09b7a6f8), inner(0x09b7a7d4), inner(0x09b7a7e4), inner(0x09b7a810), inner(0x09b7a84c),
            inner(0x09b7a95c), inner(0x09b7aa94), inner(0x09b7aac8), inner(0x09b7aacc), inner(0x09b7aad8),
            inner(0x09b7aaf0), inner(0x09b7ab00), inner(0x09b7ab70), inner(0x09b7aba4), inner(0x09b7aba8),
            inner(0x09b7abb4), inner(0x09b7abcc), inner(0x09b7abd8), inner(0x09b7abdc), inner(0x09b7ac50),
            inner(0x09b7ac5c), inner(0x09b7acc4), inner(0x09b7adf8), inner(0x09b7ae64), inner(0x09b7aed4),
            inner(0x09b7af0c), inner(0x09b7af10), inner(0x09b7af28), inner(0x09b7af50), inner(0x09b7afc4),
            inner(0x09b7affc), inner(0x09b7b018), inner(0x09b7b034), inner(0x09b7b038), inner(0x09b7b048),
            inner(0x09b7b0bc), inner(0x09b7b114), inner(0x09b7b118), inner(0x09b7b27c), inner(0x09b7b2b0),
            inner(0x09b7b2b4), inner(0x09b7b344), inner(0x09b7b620), inner(0x09b7b728), inner(0x09b7b7cc),
            inner(0x09b7b980), inner(0x09b7bc7c), inner(0x09b7bce0), inner(0x09b7bd60), inner(0x09b7bd9c),
            inner(0x09b7bdd0), inner(0x09b7be9c), inner(0x09b7bea0), inner(0x09b7beb4), inner(0x09b7bee0),
            inner(0x09b7c160), inner(0x09b7c460), inner(0x09b7c53c), inner(0x09b7c5e4), inner(0x09b7c6c0),
            inner(0x09b7c804), inner(0x09b7ca68), inner(0x09b7ccf0), inner(0x09b7d1bc), inner(0x09b7d5e0),
            inner(0x09b7d6f4), inner(0x09b7d7d0), inner(0x09b7dac4), inner(0x09b7dba0), inner(0x09b7dcf4),
            inner(0x09b7ddd4), inner(0x09b7e05c), inner(0x09b7e16c), inner(0x09b7e170), inner(0x09b7e4e8),
            inner(0x09b7e4ec));
KIT_BODY(task_effect_update) {
  KIT_BEGIN(task_effect_update);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_UPDATE);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
  reg(R_S7) = reg(R_S3);
  psp_store_u32(sp(SLOT_ACTOR_SLOT), task_forms::slot_owner(reg(R_S4)));
  psp_store_u32(sp(OWNER_SLOT), psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER));
  reg(R_FP) = kit::sext16(psp_load_u16(BURST_LIFE + 2 * kind()));
  reg(R_S6) = kit::sext16(psp_load_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * kind()));
  reg(R_S1) = kit::sext16(psp_load_u16(TRACK_STARTS + 2 * kind()));
  reg(R_S5) = kit::sext16(psp_load_u16(TRACK_STEPS + 2 * kind()));
  reg(R_S2) = kit::sext16(psp_load_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * kind()));
  psp_store_u8(sp(LAST_FRAME_SLOT), 0);
  if (!(kind() == HELD_KIND && psp_load_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE) == 1)) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, RUNNING);
  psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  if (kind() < KIND_COUNT) KIT_JUMP(psp_load_u32(TASK_EFFECT_UPDATE_FIRST_CASES + 4 * kind()));
  goto effect_update_count_frame;

  // 0x09b794f4 effect_update_copy_position: the second position = the position, then the next
  // entry (the limit from the level byte).
  KIT_LABEL(0x09b794f4);  // effect_update_copy_position
  {
    task_object_copy_words(reg(R_S4) + TASK_OBJECT_SECOND_POSITION, reg(R_S4) + TASK_OBJECT_POSITION, 4);
    goto effect_update_limit_from_level;
  }

  // 0x09b79508 effect_update_limit_from_level: the lifetime limit = the level byte.
  KIT_LABEL(0x09b79508);  // effect_update_limit_from_level
effect_update_limit_from_level:
  {
    reg(R_FP) = psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL);
    goto effect_update_count_frame;
  }

  // 0x09b79514 effect_update_limit_from_saved_level: the lifetime limit = the saved level + 31
  // (0x09b79524 the same); 0x09b79530 (effect_update_count_frame) loads the age for the lifetime
  // step.
  KIT_LABEL(0x09b79514);  // effect_update_limit_from_saved_level
  {
    reg(R_FP) = kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY), SAVED_LEVEL_BASE);
    goto count;
    KIT_LABEL(0x09b79524);  // the same limit, a second entry
    reg(R_FP) = kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY), SAVED_LEVEL_BASE);
count:
    KIT_LABEL(0x09b79530);  // effect_update_count_frame
effect_update_count_frame:
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER));
    goto effect_update_lifetime_step;
  }

  // 0x09b79534 effect_update_lifetime_step: v1 the age before this frame. Past the limit the effect
  // ends (record byte 0, the ended handler) and the update returns; else the kind's step.
  KIT_LABEL(0x09b79534);  // effect_update_lifetime_step
effect_update_lifetime_step:
  {
    reg(R_V1) = kit::sext16(kit::add(reg(R_V1), 1));
    psp_store_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER, reg(R_V1));
    reg(R_S0) = reg(R_FP);
    if (kit::slt(reg(R_FP), reg(R_V1))) {
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);
      EFFECT_UPDATE_INSTALL(10401, ENDED_STATE);
      EFFECT_UPDATE_RETURN();
    }
    reg(R_A1) = kind();
    if (reg(R_A1) < KIND_COUNT) KIT_JUMP(psp_load_u32(KIND_STEPS + 4 * reg(R_A1)));
    goto effect_update_tail;
  }

  // 0x09b795d4 effect_case_trail_sounds: flight slowing after its start (30 frames for kinds 0 and
  // 11, else the lifetime), in the current area a trail while young, kind 12's sound on passing
  // down through 3000, and every fifth frame a passing sound, receding when it flies away from the
  // own player.
  KIT_LABEL(0x09b795d4);  // effect_case_trail_sounds
  {
    {
      const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
      const s32 start = k == 0 || k == 11 ? BURST_SLOW_START : kit::as_signed(reg(R_FP));
      if (start < age()) {
        const f32 f = 1.0f / static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(age()), static_cast<u32>(start))));
        for (u32 i = 0; i < 16; i += 4) {
          psp_store_float(reg(R_S4) + TASK_OBJECT_VELOCITY + i, psp_load_float(reg(R_S4) + TASK_OBJECT_VELOCITY + i) * f);
        }
      }
    }
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(10501, task_object_integrate);
    if (!task_object_in_current_area(reg(R_S4))) goto effect_update_tail;
    if (age() < kit::as_signed(kit::sub(reg(R_FP), 5))) {
      reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
      reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
      reg(R_A3) = age() % 3 == 1 && age() != 1 ? 2 : 0;
      reg(R_T0) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(10502, game_sub::spawn_class11_counted_at_position);
    }
    if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 12 &&
        psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4) >= CROSSING_HEIGHT &&
        psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 4) < CROSSING_HEIGHT) {
      SPAWN_OWNER_SOUND(10503, CROSSING_SOUND, CROSSING_PARAMETER);
    }
    if (age() % 5 == 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = kit::add(reg(R_S4), TASK_OBJECT_VELOCITY);
      reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      KIT_CALL_NOADDR(10504, eboot::player_bearing_cosine);
      guest_regs.f[12] = guest_regs.f[0];
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      KIT_CALL_NOADDR(10505, eboot::sound_param_curve_flag_set);
      SPAWN_OWNER_SOUND(10506, psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 12 ? PASS_SOUND_12 : PASS_SOUND, PASS_PARAMETER);
    }
    goto effect_update_tail;
  }

  // 0x09b79874 effect_case_owner_phases: the main phase's element limit the lifetime limit - 30.
  KIT_LABEL(0x09b79874);  // effect_case_owner_phases
  {
    OWNER_PHASES(10601, 0x09c016a0, 0x09c016b0, kit::sext16(kit::sub(reg(R_FP), MAIN_MARGIN)), 0x09b799b0, 0x09b799e4, 0x09b799e8, 0x09b799f4, 0x09b79a0c, 0x09b79a1c, 0x09b79a8c, 0x09b79ac0, 0x09b79ac4, 0x09b79ad0, 0x09b79ae8, 0x09b79af4, 0x09b79af8, 0x09b79b6c);
  }

  // 0x09b79b78 effect_case_drift_sparks: a slow drift, spark 22 every sixth frame.
  KIT_LABEL(0x09b79b78);  // effect_case_drift_sparks
  {
    drift(SLOW_DRIFT);
    if (sparks_due()) DRIFT_SPARKS(10701, frame_count() % 6 == 0, SLOW_SIZE);
    goto effect_update_tail;
  }

  // 0x09b79cc4 effect_case_drift_sparks_fast: a fast drift, spark 22 every second frame, a size
  // of 1.2 for kind 38.
  KIT_LABEL(0x09b79cc4);  // effect_case_drift_sparks_fast
  {
    drift(FAST_DRIFT);
    if (sparks_due()) {
      DRIFT_SPARKS(10801, frame_count() % 2 == 0,
                   psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 38 ? 1.0f * std::bit_cast<f32>(0x3F99999Au) : 1.0f);
    }
    goto effect_update_tail;
  }

  // 0x09b79e40 effect_case_spawn_trail: flight; from age 3 in the current area kinds 28 and 40 ask
  // the monster overlay for an effect at a jittered point each frame, kinds 2, 3, 13, 25, 26, 27
  // drop spark 18 on odd ages.
  KIT_LABEL(0x09b79e40);  // effect_case_spawn_trail
  {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(10901, task_object_integrate);
    if (!sparks_due()) goto effect_update_tail;
    if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 28 || psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 40) {
      task_object_copy_words(sp(SPARK_POINT), kit::add(reg(R_S4), TASK_OBJECT_POSITION), 4);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(10902, eboot::random16);
      psp_store_float(sp(SPARK_POINT), psp_load_float(sp(SPARK_POINT)) + (static_cast<f32>((reg(R_V0) & 0xFFFF) % 60) - 30.0f));
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(10903, eboot::random16);
      psp_store_float(sp(SPARK_POINT) + 4,
                      psp_load_float(sp(SPARK_POINT) + 4) + (static_cast<f32>((reg(R_V0) & 0xFFFF) % 60) - 30.0f));
      reg(R_A0) = sp(SPARK_POINT);
      reg(R_A1) = 0;
      reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
      reg(R_A3) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
      guest_regs.f[12] = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == 28 ? 1.5f * std::bit_cast<f32>(0x3FE66666u) : 1.5f;
      KIT_CALL_TO_NOADDR(4, MONSTER_EFFECT);
      goto effect_update_tail;
    }
    if ((static_cast<u32>(age()) & 1) != 0) {
      const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
      f32 size = 0.0f;
      u32 extra = 0;
      if (k == 27) size = std::bit_cast<f32>(0x3FE66666u);
      if (k == 26) size = 1.5f;
      if (k == 25) {
        size = std::bit_cast<f32>(0x3F8CCCCDu);
        extra = 1;
      }
      if (k == 13) size = 2.0f;
      if (k == 3 || k == 2) size = 1.0f;
      if (size != 0.0f) { guest_regs.f[12] = (size); KIT_CALL_NOADDR_WITH(10905, game_sub::spawn_class11_at_position_c, kit::add(reg(R_S4), TASK_OBJECT_POSITION), TRAIL_SPARK, psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, extra); }
    }
    goto effect_update_tail;
  }

  // 0x09b7a074 effect_case_random_pair: two draws of random stream 1, the pass in the frame's
  // scratch word +144 (0x09b7a0a8 the pass loop's head); the effect itself is not changed.
  KIT_LABEL(0x09b7a074);  // effect_case_random_pair
  {
    psp_store_u32(sp(PAIR_INDEX), 0);
    for (;;) {
      KIT_LABEL(0x09b7a0a8);  // effect_random_pair_loop
      if (psp_load_u32(sp(PAIR_INDEX)) >= 2) break;
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(11001, eboot::random16);
      psp_store_u32(sp(PAIR_INDEX), kit::add(psp_load_u32(sp(PAIR_INDEX)), 1));
    }
    goto effect_update_tail;
  }

  // 0x09b7a1cc effect_case_joint_phases: an owner busy in action class 4 ends it; a lost owner is
  // let go (level byte 255) and the phases run on. 0x09b7a388 re-initialises the elements at phase
  // 0's end, 0x09b7a3f4 is phase 1 (its change clears at 0x09b7a464, 0x09b7a49c, 0x09b7a4a0,
  // 0x09b7a4b8; t0 the index), 0x09b7a4e0 phase 2 (clears at 0x09b7a554, 0x09b7a58c, 0x09b7a590,
  // 0x09b7a5a8, 0x09b7a5c4 the closing limit, 0x09b7a5c8 the change's end), 0x09b7a62c phase 3,
  // 0x09b7a6a0 a phase byte of 4 or more, 0x09b7a6f4 loads the phase byte and 0x09b7a6f8 is the
  // common part (the phase's tracks and a spark every fourth age in phases 1 and 2).
  KIT_LABEL(0x09b7a1cc);  // effect_case_joint_phases
  {
    if (psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) == OWNER_BUSY_CLASS) JOINT_END(11101, 0x09c016c0, false);
    if (!let_go() && joint_owner_lost(1114)) psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) != 1 && !let_go()) {
      reg(R_A0) = reg(R_S4);
      KIT_CALL_NOADDR(11102, task_effect_attach_to_owner_joint);
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto joint_phase1;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto joint_phase2;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3) goto joint_phase3;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto joint_late;
    reg(R_S2) = PHASE0_FRAMES;
    if (phase_frame() < static_cast<s32>(PHASE0_FRAMES + 1)) goto joint_common;
    psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
    if (!let_go() && in_area()) {
      reg(R_A0) = owner();
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
      reg(R_A2) = JOINT_SPAWN_CODE;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(11103, game_sub::spawn_class11_at_joint);
    }
    KIT_LABEL(0x09b7a388);  // phase 0's end: the elements again
    psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
    reg(R_S2) = PHASE1_FRAMES;
    reinit_elements();
    goto joint_common;
joint_phase1:
    KIT_LABEL(0x09b7a3f4);  // phase 1
    reg(R_S2) = PHASE1_FRAMES;
    if (phase_frame() < static_cast<s32>(PHASE1_FRAMES + 1)) goto joint_common;
    next_phase();
    reg(R_S2) = JOINT_PHASE2_FRAMES();
    JOINT_CLEAR(0x09b7a464, 0x09b7a49c, 0x09b7a4a0, 0x09b7a4b8);
    goto joint_common;
joint_phase2:
    KIT_LABEL(0x09b7a4e0);  // phase 2
    reg(R_S2) = JOINT_PHASE2_FRAMES();
    if (!(phase_frame() > kit::as_signed(JOINT_PHASE2_FRAMES()))) goto joint_common;
    next_phase();
    JOINT_CLEAR(0x09b7a554, 0x09b7a58c, 0x09b7a590, 0x09b7a5a8);
    KIT_LABEL(0x09b7a5c4);  // the closing phase's limit
    reg(R_S2) = PHASE3_FRAMES;
    KIT_LABEL(0x09b7a5c8);  // the change's end: let go, and a spark
    psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
    if (in_area()) { guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(11104, game_sub::spawn_class11_at_position_c, kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION), PHASE2_SPAWN_CODE, psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, 0); }
    goto joint_common;
joint_phase3:
    KIT_LABEL(0x09b7a62c);  // phase 3
    reg(R_S2) = PHASE3_FRAMES;
    if (phase_frame() >= static_cast<s32>(PHASE3_FRAMES + 1)) JOINT_END(11105, 0x09c016d0, false);
    goto joint_common;
joint_late:
    KIT_LABEL(0x09b7a6a0);  // a phase byte of 4 or more
    JOINT_END(11106, 0x09c016e0, false);
    KIT_LABEL(0x09b7a6f4);  // the phase byte again
    reg(R_V0) = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
joint_common:
    KIT_LABEL(0x09b7a6f8);  // the common part
    phase_tracks();
    if ((psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1 || psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) && in_area() &&
        (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 3) == 0) {
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(11107, game_sub::spawn_class11_at_position_c, kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION), COMMON_SPAWN_CODE, psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, 0);
    }
    psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
    goto effect_update_tail;
  }

  // 0x09b7a7d4 effect_case_integrate: one step of flight.
  KIT_LABEL(0x09b7a7d4);  // effect_case_integrate
  {
    KIT_CALL_NOADDR_WITH(11201, task_object_integrate, reg(R_S4));
    goto effect_update_tail;
  }

  // 0x09b7a7e4 effect_case_fall: flight with the fall held at 300 a frame.
  KIT_LABEL(0x09b7a7e4);  // effect_case_fall
  {
    KIT_CALL_NOADDR_WITH(11301, task_object_integrate, reg(R_S4));
    clamp_fall();
    goto effect_update_tail;
  }

  // 0x09b7a810 effect_case_integrate_until_limit: flight until two frames before the lifetime
  // limit (s0), the last of them flagged; the two frames after leave the update at once.
  KIT_LABEL(0x09b7a810);  // effect_case_integrate_until_limit
  {
    {
      const s32 age = s16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER));
      const s32 last = kit::as_signed(kit::sub(reg(R_S0), 2));
      if (age > last) EFFECT_UPDATE_RETURN();
      if (age == last) {
        psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
        psp_store_u8(sp(LAST_FRAME_SLOT), 1);
      }
    }
    KIT_CALL_NOADDR_WITH(11401, task_object_integrate, reg(R_S4));
    goto effect_update_tail;
  }

  // 0x09b7a84c effect_case_follow_owner_position: ends when the owner is gone or ending, or busy
  // in action set 4 or 5; else the second position follows the position.
  KIT_LABEL(0x09b7a84c);  // effect_case_follow_owner_position
  {
    {
      const u32 owner = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
      if ((psp_load_u32(owner + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 || psp_load_u8(owner + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE) {
        psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
        EFFECT_UPDATE_INSTALL(11501, OWNER_LOST_STATE);
        EFFECT_UPDATE_RETURN();
      }
    }
    {
      const u32 set = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_ACTION_SET);
      if (set == 4 || set == 5) {
        psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
        EFFECT_UPDATE_INSTALL(11502, OWNER_BUSY_STATE);
        EFFECT_UPDATE_RETURN();
      }
    }
    task_object_copy_words(reg(R_S4) + TASK_OBJECT_SECOND_POSITION, reg(R_S4) + TASK_OBJECT_POSITION, 3);
    goto effect_update_tail;
  }

  // 0x09b7a95c effect_case_owner_phases_short: the main phase's element limit 2.
  KIT_LABEL(0x09b7a95c);  // effect_case_owner_phases_short
  {
    OWNER_PHASES(11601, 0x09c01710, 0x09c01720, SHORT_MAIN_LIMIT, 0x09b7aa94, 0x09b7aac8, 0x09b7aacc, 0x09b7aad8, 0x09b7aaf0, 0x09b7ab00, 0x09b7ab70, 0x09b7aba4, 0x09b7aba8, 0x09b7abb4, 0x09b7abcc, 0x09b7abd8, 0x09b7abdc, 0x09b7ac50);
  }

  // 0x09b7ac5c effect_case_integrate_sparks: flight with a spark on even ages in the current area.
  KIT_LABEL(0x09b7ac5c);  // effect_case_integrate_sparks
  {
    KIT_CALL_NOADDR_WITH(11701, task_object_integrate, reg(R_S4));
    if (task_object_in_current_area(reg(R_S4)) && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
      reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      reg(R_A1) = SPARK_CODE;
      reg(R_A2) = psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
      guest_regs.f[12] = SPARK_SIZE;
      KIT_CALL_NOADDR(11702, game_sub::spawn_class1c_at_position);
    }
    goto effect_update_tail;
  }

  // 0x09b7acc4 effect_case_joint_phases_strict: a lost owner ends it (second accepted action 1081);
  // no joint spawns; phases 1 to 3 drop a shrinking class-c object on even ages. Its entries as the
  // twin's: 0x09b7adf8, 0x09b7ae64 (clears 0x09b7aed4, 0x09b7af0c, 0x09b7af10, 0x09b7af28),
  // 0x09b7af50 (clears 0x09b7afc4, 0x09b7affc, 0x09b7b018, 0x09b7b034; 0x09b7b038 the change's end),
  // 0x09b7b048, 0x09b7b0bc, 0x09b7b114, 0x09b7b118.
  KIT_LABEL(0x09b7acc4);  // effect_case_joint_phases_strict
  {
    if (joint_owner_lost(1081)) JOINT_END(11801, 0x09c01730, true);
    if (!let_go()) {
      reg(R_A0) = reg(R_S4);
      KIT_CALL_NOADDR(11802, task_effect_attach_to_owner_joint);
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto strict_phase1;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto strict_phase2;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3) goto strict_phase3;
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto strict_late;
    reg(R_S2) = PHASE0_FRAMES;
    if (phase_frame() < static_cast<s32>(PHASE0_FRAMES + 1)) goto strict_common;
    psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
    KIT_LABEL(0x09b7adf8);  // phase 0's end: the elements again
    psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
    reg(R_S2) = PHASE1_FRAMES;
    reinit_elements();
    goto strict_common;
strict_phase1:
    KIT_LABEL(0x09b7ae64);  // phase 1
    reg(R_S2) = PHASE1_FRAMES;
    if (phase_frame() < static_cast<s32>(PHASE1_FRAMES + 1)) goto strict_common;
    next_phase();
    reg(R_S2) = JOINT_PHASE2_FRAMES();
    JOINT_CLEAR(0x09b7aed4, 0x09b7af0c, 0x09b7af10, 0x09b7af28);
    goto strict_common;
strict_phase2:
    KIT_LABEL(0x09b7af50);  // phase 2
    reg(R_S2) = JOINT_PHASE2_FRAMES();
    if (!(phase_frame() > kit::as_signed(JOINT_PHASE2_FRAMES()))) goto strict_common;
    next_phase();
    reg(R_S2) = PHASE3_FRAMES;
    JOINT_CLEAR(0x09b7afc4, 0x09b7affc, 0x09b7b018, 0x09b7b034);
    KIT_LABEL(0x09b7b038);  // the change's end: let go
    psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
    goto strict_common;
strict_phase3:
    KIT_LABEL(0x09b7b048);  // phase 3
    reg(R_S2) = PHASE3_FRAMES;
    if (phase_frame() >= static_cast<s32>(PHASE3_FRAMES + 1)) JOINT_END(11803, 0x09c01740, false);
    goto strict_common;
strict_late:
    KIT_LABEL(0x09b7b0bc);  // a phase byte of 4 or more
    JOINT_END(11804, 0x09c01750, true);
    KIT_LABEL(0x09b7b114);  // the phase byte again
    reg(R_V0) = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
strict_common:
    KIT_LABEL(0x09b7b118);  // the common part
    phase_tracks();
    {
      const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
      if (p >= 1 && p <= 3 && in_area() && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
        f32 size = psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1 ? std::bit_cast<f32>(0x3F333333u) : 1.0f;
        if (p == 3) {
          size = size * (1.0f - static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER)))) /
                                    static_cast<f32>(kit::as_signed(reg(R_S2))));
        }
        guest_regs.f[12] = size;
      }
    }
    {
      const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
      if (p >= 1 && p <= 3 && in_area() && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0 && guest_regs.f[12] > 0.0f) {
        reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);
        reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
        reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
        reg(R_A3) = STRICT_SPAWN_CODE;
        reg(R_T0) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
        KIT_CALL_NOADDR(11805, game_sub::spawn_class1c_at_position_angles);
      }
    }
    psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
    goto effect_update_tail;
  }

  // 0x09b7b27c effect_case_fall_when_released: held while the byte +274 is 0, then a fall.
  KIT_LABEL(0x09b7b27c);  // effect_case_fall_when_released
  {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) {
      KIT_CALL_NOADDR_WITH(11901, task_object_integrate, reg(R_S4));
      clamp_fall();
    }
    goto effect_update_tail;
  }

  // 0x09b7b2b0 effect_update_tail: v1 = the element count; 0x09b7b2b4 (effect_update_tail_count)
  // with none goes to the finish, else loads the element steps' constants; 0x09b7b344
  // (task_effect_elements_step) is the element loop's head: the kind's limit, the tick, the expiry
  // rule and the kind's element step.
  KIT_LABEL(0x09b7b2b0);  // effect_update_tail
effect_update_tail:
  {
    reg(R_V1) = reg(R_S6);
    KIT_LABEL(0x09b7b2b4);  // effect_update_tail_count
    reg(R_S0) = 0;
    if (s16(reg(R_V1)) < 1) goto task_effect_kind_finish;
    freg(20) = std::bit_cast<f32>(0x3F333333u);
    freg(21) = std::bit_cast<f32>(0x3951B718u);
    freg(22) = std::bit_cast<f32>(0x3F4CCCCDu);
    freg(23) = std::bit_cast<f32>(0x3F3851ECu);
    freg(24) = std::bit_cast<f32>(0x3F47AE14u);
    freg(25) = 0.0f;
    freg(26) = 4.5f;
    freg(27) = std::bit_cast<f32>(0x3FE66666u);
    freg(28) = 2.0f;
    freg(29) = 1.0f;
    freg(30) = 1.5f;
    freg(31) = std::bit_cast<f32>(0x3F666666u);
    psp_store_u32(sp(FACTOR_SLOT), 0x39D1B718u);  // 0.0004

    KIT_LABEL(0x09b7b344);  // task_effect_elements_step
task_effect_elements_step:
    {
      const s32 index = s16(reg(R_S0));
      const u32 mode = psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE);
      if (kind() == 12 || kind() == 0 || kind() == 11) {
        if (index < 3) {
          reg(R_S2) = kind() == 12 ? 1000 : 36;
          if (mode != 0) reg(R_S1) = 1;
        } else {
          reg(R_S2) = 5;
        }
      } else if (kind() == SOUND_KIND) {
        reg(R_S2) = kit::sext16(psp_load_u16(kit::add(TIMED_LIMITS, kit::mul(kit::sext8(mode), 2))));
      }
    }
    if (kind() == BURST_KIND && element_counter() == 0) {
      if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
        psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, BURST_WAIT);
        psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
      } else {
        reg(R_A0) = reg(R_S4);
        KIT_CALL_NOADDR(12001, task_effect_next_burst_point);
      }
    }
    psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, kit::add(element_counter(), 1));
    if (s16(element_counter()) < 1) {
      advance_track();
      EFFECT_NEXT_ELEMENT();
    }
    if (s16(element_counter()) > s16(reg(R_S2))) {
      if (kind() == 12) {
        if (s16(reg(R_S0)) >= 3) {
          advance_track();
          EFFECT_NEXT_ELEMENT();
        }
        psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 0);
      } else if (kind() == BURST_KIND) {
        psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 0);
        advance_track();
        EFFECT_NEXT_ELEMENT();
      } else if (kind() == SOUND_KIND) {
        reg(R_A0) = reg(R_S4);
        reg(R_A1) = reg(R_S3);
        KIT_CALL_NOADDR(12002, task_effect_play_kind_sound);
        if (s16(element_counter()) <= 0) {
          advance_track();
          EFFECT_NEXT_ELEMENT();
        }
      } else if (restarts(kind())) {
        psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 1);
      } else if (kind() != FREE_KIND) {
        advance_track();
        EFFECT_NEXT_ELEMENT();
      }
    }
    if (kind() < KIND_COUNT) KIT_JUMP(psp_load_u32(ELEMENT_STEPS + 4 * kind()));
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7b620 effect_element_track_spin: sample and advance; mode 0 steps the effect's level byte
  // on even ages, other modes turn two angles (mode 1 also shrinks); kind 11 enlarges.
  KIT_LABEL(0x09b7b620);  // effect_element_track_spin
  {
    EFFECT_SAMPLE(12101, true);
    if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) == 0) {
      if ((psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
        psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL), 1) & 7);
      }
    } else {
      turn_angles(false);
      if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) == 1) {
        for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(31));
      }
    }
    if (kind() == 11) {
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(30));
    }
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7b728 effect_element_track_or_fade: selector 2 fades x, 0 samples and advances; then roll.
  KIT_LABEL(0x09b7b728);  // effect_element_track_or_fade
  {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
      fade_x();
    } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 0) {
      EFFECT_SAMPLE(12201, true);
    }
    roll();
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7b7cc effect_element_track_tint: roll, sample without advancing, then by kind a constant
  // or a scale.
  KIT_LABEL(0x09b7b7cc);  // effect_element_track_tint
  {
    roll();
    EFFECT_SAMPLE(12301, false);
    if (kind() == 40) {
      scale_values(freg(29));
    } else if (kind() == 38 || kind() == 36 || kind() == 37) {
      const f32 v = kind() == 38 ? freg(23) : freg(24);
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, v);
      psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 3, freg(25));
      if (kind() == 38) scale_values(freg(29));
    } else if (kind() == 28) {
      scale_values(freg(26));
    } else if (kind() == 27) {
      scale_values(freg(27));
    } else if (kind() == 26) {
      scale_values(freg(30));
    } else if (kind() == 13 || kind() == 25) {
      scale_values(freg(28));
    }
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7b980 effect_element_phases: by the selector and the element's mode: the shown flag, the
  // level 255, full size, a random width or a sample; then roll, except where hidden at once.
  KIT_LABEL(0x09b7b980);  // effect_element_phases
  {
    {
      const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
      const u32 b = kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE));
      if (p == 0) {
        psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 1 : 0);
        if (b != 0) EFFECT_NEXT_ELEMENT();
      } else if (p <= 3) {
        psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_LEVEL, 255);
        if (p == 1) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 2 ? 0 : 1);
        if (p == 2 && b <= 2) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 0 : 1);
        if (p == 3 && b <= 2) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 0 : 1);
      }
    }
    {
      const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
      const u32 b = kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE));
      if ((p == 1 && b == 2) || (p == 2 && b == 2)) full_size();
      if ((p == 0 && b == 0) || (p == 1 && (b == 0 || b == 1)) || (p == 3 && (b == 1 || b == 2))) {
        EFFECT_SAMPLE(12401, true);
      }
      if (p == 2 && b == 1) {
        KIT_CALL_NOADDR_WITH(12402, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_float(reg(R_S3), psp_load_float(sp(FACTOR_SLOT)) * static_cast<f32>(random_bits(reg(R_V0))) + freg(22));
        psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1, 1.0f);
        psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2, 1.0f);
      }
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3 && kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE)) == 2 &&
        kind() == 21 && psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1) {
      psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, 0);
    }
    roll();
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7bc7c effect_element_track_large: sample and advance at one and a half times the size.
  KIT_LABEL(0x09b7bc7c);  // effect_element_track_large
  {
    EFFECT_SAMPLE(12501, true);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(30));
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7bce0 effect_element_random_width: a random width 0.8 to about 1.0 (and height for modes
  // other than 0).
  KIT_LABEL(0x09b7bce0);  // effect_element_random_width
  {
    KIT_CALL_NOADDR_WITH(12601, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const f32 v = freg(21) * static_cast<f32>(random_bits(reg(R_V0))) + freg(22);
      psp_store_float(reg(R_S3), v);
      if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) != 0) psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1, v);
    }
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7bd60 effect_element_track_hold: sample without advancing.
  KIT_LABEL(0x09b7bd60);  // effect_element_track_hold
  {
    EFFECT_SAMPLE(12701, false);
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7bd9c effect_element_spin: the three angles turn by their steps.
  KIT_LABEL(0x09b7bd9c);  // effect_element_spin
  {
    turn_angles(true);
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7bdd0 effect_element_track_or_fade_z: selector 2 fades x, 1 samples and advances with z at
  // 0.7, 0 grows z with the counter; then roll.
  KIT_LABEL(0x09b7bdd0);  // effect_element_track_or_fade_z
  {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
      fade_x();
    } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) {
      EFFECT_SAMPLE(12901, true);
      psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2, psp_load_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2) * freg(20));
    } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 0) {
      psp_store_float(reg(R_S3) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2, time_fraction() * freg(20));
    }
    roll();
    EFFECT_NEXT_ELEMENT();
  }

  // 0x09b7be9c task_effect_elements_next: v1 = the index + 1; 0x09b7bea0
  // (task_effect_elements_loop_end) moves to the next element and loops while any is left, then on
  // to the finish.
  KIT_LABEL(0x09b7be9c);  // task_effect_elements_next
task_effect_elements_next:
  {
    reg(R_V1) = kit::add(reg(R_S0), 1);
    KIT_LABEL(0x09b7bea0);  // task_effect_elements_loop_end
    reg(R_S0) = kit::sext16(reg(R_V1));
    reg(R_S3) = kit::add(reg(R_S3), TASK_OBJECT_ELEMENT_SIZE);
    if (kit::slt(reg(R_S0), kit::sext16(reg(R_S6)))) goto task_effect_elements_step;
    goto task_effect_kind_finish;
  }

  // 0x09b7beb4 task_effect_kind_finish: the kind's finish step with a1 = the kind; a kind of 42 or
  // more places the draw nodes with a1 = the main node.
  KIT_LABEL(0x09b7beb4);  // task_effect_kind_finish
task_effect_kind_finish:
  {
    reg(R_A1) = kind();
    if (reg(R_A1) < KIND_COUNT) KIT_JUMP(psp_load_u32(FINISHES + 4 * reg(R_A1)));
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    goto task_effect_place_models_with;
  }

  // 0x09b7bee0 effect_finish_ground_contact: during its first 33 or 36 frames the effect's impact
  // on ground contact, and a camera effect by the camera's distance when the camera faces it.
  KIT_LABEL(0x09b7bee0);  // effect_finish_ground_contact
  {
    {
      const u32 k = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
      if (age() > (k == 0 || k == 11 ? EARLY_AGE : LATE_AGE)) EFFECT_UPDATE_PLACE();
    }
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = position();
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(13201, game_sub::collision_probe_a);
    if (!(y() > guest_regs.f[0])) {
      if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) != DEEP_CONTACT_KIND && guest_regs.f[0] - y() > CONTACT_DEPTH) {
        KIT_CALL_NOADDR_WITH(13202, task_effect_impact, reg(R_S4), MODE_OWN_POSITION, position());
      } else {
        contact_at(guest_regs.f[0]);
        KIT_CALL_NOADDR_WITH(13203, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
      }
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
      EFFECT_UPDATE_INSTALL(13204, CONTACT_STATE);
    }
    if (!in_area()) {
      reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
      goto task_effect_place_models_with;
    }
    if (!(camera_facing() > 0.0f)) EFFECT_UPDATE_PLACE();
    guest_regs.f[20] = camera_distance_squared();
    // Closer than 100 the game asks for effect 2 and then at once for effect 1, which replaces it.
    if (guest_regs.f[20] < CLOSEST) KIT_CALL_NOADDR_WITH(13205, eboot::camera_shake_start, psp_load_u32(CAMERA_PTR), CLOSEST_EFFECT);
    if (guest_regs.f[20] < std::bit_cast<f32>(0x47AF0000u | 0xC800u)) {
      KIT_CALL_NOADDR_WITH(13206, eboot::camera_shake_start, psp_load_u32(CAMERA_PTR), CLOSE_EFFECT);
    } else if (guest_regs.f[20] < std::bit_cast<f32>(0x48AF0000u | 0xC800u)) {
      KIT_CALL_NOADDR_WITH(13207, eboot::camera_shake_start, psp_load_u32(CAMERA_PTR), NEAR_EFFECT);
    }
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7c160 effect_finish_beam_segment: the segment from the base point along pitch and yaw, 20
  // times element 0's depth long; the first hit stores its height (and, for variant 1, spawns a
  // kind-10 child where the path crosses it); later frames make impacts there every other frame.
  KIT_LABEL(0x09b7c160);  // effect_finish_beam_segment
  {
    {
      const u32 e = reg(R_S4);
      const f32 length = BEAM_LENGTH * psp_load_float(reg(R_S7) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2);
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
      goto task_effect_place_models_with;
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
      KIT_CALL_NOADDR_WITH(13301, game_sub::collision_segment_hit_open, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION), position(), sp(BEAM_HIT));
      if (reg(R_V0) != 1 || y() > psp_load_float(sp(BEAM_HIT) + 4)) EFFECT_UPDATE_PLACE();
      psp_store_u8(reg(R_S4) + TASK_EFFECT_REPEAT, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT), 1));
      psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, hit_height(sp(BEAM_HIT)));
      if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == BEAM_CHILD_VARIANT) {
        KIT_CALL_NOADDR_WITH(13302, task_class_1_plane_crossing_point, reg(R_S4), contact());
        reg(R_A0) = reg(R_S4);
        reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
        reg(R_A2) = BEAM_CHILD_KIND;
        reg(R_A3) = 0;
        reg(R_T0) = contact();
        KIT_CALL_NOADDR(13303, task_effect_spawn_from_parent);
      }
      EFFECT_UPDATE_PLACE();
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) != 1) EFFECT_UPDATE_PLACE();
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) != BEAM_CHILD_VARIANT && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
      if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == BEAM_PROBING_VARIANT) {
        // a query that fails its grid test writes nothing: the base point's height stands in
        psp_store_float(sp(BEAM_REHIT) + 4, psp_load_float(reg(R_S4) + TASK_OBJECT_SECOND_POSITION + 4));
        KIT_CALL_NOADDR_WITH(13304, game_sub::collision_segment_hit_open, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION), position(), sp(BEAM_REHIT));
        psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, hit_height(sp(BEAM_REHIT)));
      }
      KIT_CALL_NOADDR_WITH(13305, task_class_1_plane_crossing_point, reg(R_S4), contact());
      KIT_CALL_NOADDR_WITH(13306, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) < BEAM_LIMIT) {
      reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
      goto task_effect_place_models_with;
    }
    psp_store_u8(reg(R_S4) + TASK_EFFECT_REPEAT, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT), 1));
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7c460 effect_update_landing_a, 0x09b7c5e4 effect_update_landing_b, 0x09b7d6f4
  // effect_update_landing_deep, 0x09b7dac4 effect_update_landing_c: one landing at four entries.
  KIT_LABEL(0x09b7c460);  // effect_update_landing_a
  {
    LANDING_CASE(13401, DEPTH, 0x09c01770);
  }

  // 0x09b7c53c effect_update_landing_shallow: always the impact at the ground.
  KIT_LABEL(0x09b7c53c);  // effect_update_landing_shallow
  {
    LANDING_PROBE(13501, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
    if (!(y() <= ground())) EFFECT_UPDATE_PLACE();
    contact_at(ground());
    KIT_CALL_NOADDR_WITH(13502, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
    EFFECT_UPDATE_SETTLE(13503, 0x09c01780);
    EFFECT_UPDATE_PLACE();
  }

  KIT_LABEL(0x09b7c5e4);  // effect_update_landing_b
  {
    LANDING_CASE(13601, DEPTH, 0x09c01790);
  }

  // 0x09b7c6c0 effect_update_landing_hold: falling, the landing stops the effect and holds it 30
  // frames; the settle step when the hold runs out.
  KIT_LABEL(0x09b7c6c0);  // effect_update_landing_hold
  {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
      LANDING_BY_DEPTH(13701, DEPTH);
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
    EFFECT_UPDATE_SETTLE(13703, 0x09c017a0);
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7c804 effect_update_splash_landing: the splash steps, else a landing with the depth limit.
  KIT_LABEL(0x09b7c804);  // effect_update_splash_landing
  {
    SPLASH_STEPS(13801, 0x09c017b0);
    LANDING_BY_DEPTH(13802, DEPTH);
    EFFECT_UPDATE_SETTLE(13803, 0x09c017c0);
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7ca68 effect_update_splash_landing_tracked: the splash steps, else a landing on the
  // tracked ground, always at the ground; the ground remembered.
  KIT_LABEL(0x09b7ca68);  // effect_update_splash_landing_tracked
  {
    SPLASH_STEPS(13901, 0x09c017d0);
    TRACKED_PROBE(13902);
    if (y() <= ground()) {
      contact_at(ground());
      KIT_CALL_NOADDR_WITH(13903, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
      EFFECT_UPDATE_SETTLE(13904, 0x09c017e0);
    }
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7ccf0 effect_update_splash_bounce: the splash steps, else a spinning fall that bounces
  // twice (damped and turned by the game's turn table, with a spark and the owner's sound) and
  // makes its impact on the third contact.
  KIT_LABEL(0x09b7ccf0);  // effect_update_splash_bounce
  {
    SPLASH_STEPS(14001, 0x09c017f0);
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) >= 3) EFFECT_UPDATE_PLACE();
    psp_store_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_1,
                  kit::add(psp_load_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_ANGLE_1), psp_load_u16(reg(R_S7) + TASK_OBJECT_ELEMENT_STEP_1)));
    TRACKED_PROBE(14002);
    if (!(y() <= ground()) || !(psp_load_float(reg(R_S4) + TASK_OBJECT_VELOCITY + 4) < 0.0f)) {
      psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
      EFFECT_UPDATE_PLACE();
    }
    contact_at(ground());
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
      KIT_CALL_NOADDR_WITH(14003, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
      EFFECT_UPDATE_SETTLE(14004, 0x09c01808);
      psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
      EFFECT_UPDATE_PLACE();
    }
    for (u32 i = 0; i < 8; i += 4) psp_store_u32(sp(948 + i), psp_load_u32(BOUNCE_TURNS + i));  // the turn table's copy
    {
      const u32 v = reg(R_S4) + TASK_OBJECT_VELOCITY;
      psp_store_float(v + VEC4_Y, -psp_load_float(v + VEC4_Y) * std::bit_cast<f32>(0x3F333333u));
      psp_store_float(v, psp_load_float(v) * std::bit_cast<f32>(0x3F4CCCCDu));
      psp_store_float(v + VEC4_Z, psp_load_float(v + VEC4_Z) * std::bit_cast<f32>(0x3F4CCCCDu));
      const u32 entry = sp(948 + 2 * (2 * psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) + psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE)));
      psp_store_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y, psp_load_u16(entry));
      const f32 theta = radians(psp_load_u16(entry));
      const f32 c = vec::vcos(theta), s = vec::vsin(theta);
      const f32 x = psp_load_float(v), z = psp_load_float(v + VEC4_Z);
      psp_store_float(v, x * c + z * s);
      psp_store_float(v + VEC4_Z, z * c - x * s);
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(14005, eboot::random16);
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
    KIT_CALL_NOADDR(14006, game_sub::spawn_class14_at_entity_point_b);
    psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(14007, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = owner();
    reg(R_A1) = BOUNCE_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_T2) = BOUNCE_SOUND_PARAMETER;
    KIT_CALL_NOADDR(14008, actor_request_sound);
    psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7d1bc effect_update_splash_joint_drop: the splash steps; carried, the effect follows its
  // owner's joint with the kind's offset until the owner's motion crosses the release frame (or
  // changes); released, it falls to an impact on the tracked ground.
  KIT_LABEL(0x09b7d1bc);  // effect_update_splash_joint_drop
  {
    SPLASH_STEPS(14101, CARRY_STATE);
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) {
      TRACKED_PROBE(14102);
      if (y() <= ground()) {
        contact_at(ground());
        KIT_CALL_NOADDR_WITH(14103, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
        EFFECT_UPDATE_SETTLE(14104, DROP_STATE);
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
    KIT_CALL_NOADDR(14105, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0 || kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION)) !=
                              psp_load_u16(psp_load_u32(sp(OWNER_SLOT)) + GAME_ACTOR_MOTION_ID)) {
      psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, 1);
      EFFECT_UPDATE_PLACE();
    }
    reg(R_A0) = psp_load_u32(sp(OWNER_SLOT));
    reg(R_A1) = position();
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
    KIT_CALL_NOADDR(14106, eboot::model_joint_position_get);
    reg(R_A0) = psp_load_u32(sp(SLOT_ACTOR_SLOT));
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
    KIT_CALL_NOADDR(14107, eboot::actor_joint_plus208);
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
  }

  // 0x09b7d5e0 effect_update_orbit_a and 0x09b7e05c effect_update_orbit_b: 6400 from the anchor.
  KIT_LABEL(0x09b7d5e0);  // effect_update_orbit_a
  {
    orbit(ORBIT_RADIUS);
    EFFECT_UPDATE_PLACE();
  }

  KIT_LABEL(0x09b7d6f4);  // effect_update_landing_deep
  {
    LANDING_CASE(14301, DEEP_DEPTH, 0x09c01848);
  }

  // 0x09b7d7d0 effect_update_ground_pitch: on the ground, pitched at the angle seen from the
  // anchor; a cue effect on the frames its kind step flags.
  KIT_LABEL(0x09b7d7d0);  // effect_update_ground_pitch
  {
    LANDING_PROBE(14401, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
    FOLLOW_GROUND(14402, 0x09c01858);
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
      KIT_CALL_NOADDR(14403, game_sub::spawn_class04_at_position);
    }
    EFFECT_UPDATE_PLACE();
  }

  KIT_LABEL(0x09b7dac4);  // effect_update_landing_c
  {
    LANDING_CASE(14501, DEPTH, 0x09c01868);
  }

  // 0x09b7dba0 effect_update_ground_cue: on the floor; in the current area every other frame a cue
  // effect, every fourth with the owner's sound.
  KIT_LABEL(0x09b7dba0);  // effect_update_ground_cue
  {
    KIT_CALL_NOADDR_WITH(14601, game_sub::collision_floor_height_below, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S4), TASK_OBJECT_POSITION));
    FOLLOW_GROUND(14602, 0x09c01878);
    if (!in_area() || (static_cast<u32>(age()) & 1) != 0) EFFECT_UPDATE_PLACE();
    if ((static_cast<u32>(age()) & 2) == 0) {
      reg(R_A0) = owner();
      KIT_CALL_NOADDR(14603, eboot::object_sound_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = owner();
      reg(R_A1) = CUE_SOUND;
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));
      reg(R_T0) = 0;
      reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      reg(R_T2) = 1;
      KIT_CALL_NOADDR(14604, actor_request_sound);
    }
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_A1) = CUE_CODE;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(14605, game_sub::spawn_class11_at_position_b);
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7dcf4 effect_update_floor_trail: every third age floor effects under the effect, more as
  // it ages.
  KIT_LABEL(0x09b7dcf4);  // effect_update_floor_trail
  {
    if (age() % 3 != 0) EFFECT_UPDATE_PLACE();
    KIT_CALL_NOADDR_WITH(14701, game_sub::collision_floor_height_below, psp_load_u32(COLLISION_MAP_PTR), kit::add(reg(R_S4), TASK_OBJECT_POSITION));
    psp_store_float(sp(GROUND_SLOT), guest_regs.f[0]);
    contact_at(ground());
    guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(14702, game_sub::managed_object_spawn_class_c, contact(), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, TRAIL_CODE, owner_kind());
    if (age() >= 4) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(14703, eboot::random16);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(14704, game_sub::managed_object_spawn_class_c, contact(), psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF, TRAIL_RANDOM_CODE + (reg(R_V0) & 1), owner_kind());
    }
    if (age() >= 8) {
      reg(R_A0) = contact();
      reg(R_A1) = TRAIL_LATE_CODE;
      reg(R_A2) = owner_kind();
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(14705, game_sub::spawn_class1c_at_position);
    }
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7ddd4 effect_update_orbit_ground: the orbit by element 0's depth, and every fifth age the
  // ground test: an impact at the ground within 50 of it, or where the line from an anchor above
  // the ground crosses it for an effect sunk deeper.
  KIT_LABEL(0x09b7ddd4);  // effect_update_orbit_ground
  {
    orbit(ORBIT_GROUND_RADIUS * psp_load_float(reg(R_S7) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2));
    if (age() % 5 != 0) EFFECT_UPDATE_PLACE();
    LANDING_PROBE(14801, kit::add(reg(R_S4), TASK_OBJECT_POSITION));
    if (y() > ground() - ORBIT_BAND && y() < ground() + ORBIT_BAND) {
      psp_store_float(reg(R_S4) + TASK_EFFECT_GROUND_HEIGHT, ground());
      contact_at(ground());
      KIT_CALL_NOADDR_WITH(14802, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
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
    LANDING_PROBE(14803, contact());
    psp_store_float(contact() + 4, ground());
    KIT_CALL_NOADDR_WITH(14804, task_effect_impact, reg(R_S4), MODE_GROUND, contact());
    EFFECT_UPDATE_PLACE();
  }

  KIT_LABEL(0x09b7e05c);  // effect_update_orbit_b
  {
    orbit(ORBIT_RADIUS);
    EFFECT_UPDATE_PLACE();
  }

  // 0x09b7e16c task_effect_place_models: with a1 = the main node.
  KIT_LABEL(0x09b7e16c);  // task_effect_place_models
task_effect_place_models:
  {
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    goto task_effect_place_models_with;
  }

  // 0x09b7e170 task_effect_place_models_with: a1 the main node. Both nodes to their places by kind
  // and released for the next submission (kind 19's main node held while its byte +272 is set),
  // then out of the update.
  KIT_LABEL(0x09b7e170);  // task_effect_place_models_with
task_effect_place_models_with:
  {
    {
      const u32 n = reg(R_A1);
      const u32 object = reg(R_S4);
      if (n != 0) {
        if (kind() == 10) EFFECT_UPDATE_RETURN();
        u32 from = object + TASK_OBJECT_POSITION;
        if (kind() == BURST_KIND) from = object + TASK_EFFECT_PREVIOUS_STRIKE;
        if (one_of(kind(), {1, 4, 18, 21})) from = object + TASK_OBJECT_SECOND_POSITION;
        for (u32 i = 0; i < 16; i += 4) psp_store_u32(n + TASK_SLOT_POSITION + i, psp_load_u32(from + i));
        const bool hide = kind() == 19 && psp_load_u8(object + TASK_EFFECT_REPEAT) != 0;
        psp_store_u32(n + TASK_SLOT_FLAGS, hide ? psp_load_u32(n + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED
                                                : psp_load_u32(n + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
      }
      const u32 s = psp_load_u32(object + TASK_EFFECT_SECOND_SLOT);
      if (s != 0) {
        if (kind() == 6) {
          for (u32 i = 0; i < 16; i += 4) psp_store_u32(s + TASK_SLOT_POSITION + i, psp_load_u32(object + TASK_OBJECT_POSITION + i));
          psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
        } else if (one_of(kind(), {2, 3, 9, 13, 22, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40})) {
          const u32 rows = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
          for (u32 r = 0; r < 3; ++r) {
            const f32 d = psp_load_float(rows + 16 * r) * 0.0f + psp_load_float(rows + 16 * r + 4) * 0.0f +
                          psp_load_float(rows + 16 * r + 8) * SECOND_NODE_BACK;
            psp_store_float(s + TASK_SLOT_POSITION + 4 * r, psp_load_float(object + TASK_OBJECT_POSITION + 4 * r) + d);
          }
          psp_store_u32(s + TASK_SLOT_POSITION_W, psp_load_u32(object + TASK_OBJECT_POSITION + 12));
          psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
        } else if (one_of(kind(), {0, 11, 12, 15, 30, 32, 34})) {
          psp_store_float(s + TASK_SLOT_POSITION, psp_load_float(object + TASK_OBJECT_POSITION));
          psp_store_float(s + TASK_SLOT_POSITION + 4, psp_load_float(sp(GROUND_SLOT)) + SECOND_NODE_LIFT);
          psp_store_float(s + TASK_SLOT_POSITION + 8, psp_load_float(object + TASK_OBJECT_POSITION + 8));
          psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
        }
      }
    }
    EFFECT_UPDATE_RETURN();
  }

  // 0x09b7e4e8 task_effect_update_return_ra: ra reloaded; 0x09b7e4ec (task_effect_update_return)
  // restores the head's registers, releases its 960 bytes and returns; every way out of the update
  // ends here.
  KIT_LABEL(0x09b7e4e8);  // task_effect_update_return_ra
  {
    KIT_FRAME_RELOAD_RA();
    goto task_effect_update_return;
    KIT_LABEL(0x09b7e4ec);  // task_effect_update_return
task_effect_update_return:
    KIT_FRAME_CLOSE_AFTER_RA();
    KIT_RETURN();
  }
  KIT_END();
}

}  // namespace game::game_task
