// The class-0x0e particle effect's per-frame update: one guest body with the kinds' presets
// (entered through the overlay's kind table), the owner-joint case, the common tail that ages
// and ends the effect, and the element stage (element preset, age, curves and frames, placement
// by kind, shown). Every case runs in the update's 624-byte frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>
#include <iterator>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/model_joint.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class0e_element.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/game_sub/object_classes_1/managed_object_0e.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0e.h"
#include "game_records/game_task/family5_actor_b.h"
#include "host/core/game_hooks.h"

namespace game::game_sub {
namespace {

namespace ce = class0e_element;

// The kind tables (a guest address per kind): the presets, the element presets, the curve steps
// and the placement forms.
constexpr u32 OWNER_JOINT = 11, FOLLOW_JOINT = 2;
constexpr u32 OWNER_CLOSING = 2, OWNER_ACTIVE = 129, OWNER_MOTION_FLAG = 0x20;
constexpr u32 SOUND_PERIODIC = 51, SOUND_RELEASE = 52, SOUND_WAIT = 53;
constexpr u32 INTERVAL = 12;
constexpr u32 TASK_POINT_AGE = 9, TASK_POINT_KIND = 5;
constexpr f32 TASK_POINT_RANGE = std::bit_cast<f32>(0x451C4000u);  // 2500.0
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 SPIN_RATE = std::bit_cast<f32>(0x3D32B8C3u);  // 2.5 degrees in radians
constexpr f32 SPIN_TENTH = std::bit_cast<f32>(0x3DCCCCCDu); // 0.1
constexpr f32 RAISED_FACTOR = std::bit_cast<f32>(0x4019999Au);  // 2.4
constexpr f32 RIDE_HEIGHT = 30.0f, RIDE_AHEAD = 8.5f;

// The frame (624 bytes): stack words for the class-0x21 spawners +0..+12, the handler copy
// +16, f20..f28 +32..+64, s0..s7 +72..+100, fp +104, ra +108; the owner-joint case's quads
// from +112 (scale, angles, spin, spawn position, joint position).
constexpr u32 FRAME = 624, SP_RA = 108, SP_FP = 104, SP_S0 = 72, SP_F20 = 32;
constexpr u32 SP_STATE = 16, SP_SCALE = 112, SP_ANGLES = 128, SP_SPIN = 144, SP_AT = 160, SP_JOINT = 176;

u32 sp() { return kit::reg(R_SP); }
u32 object() { return kit::reg(R_S4); }
u32 owner() { return kit::reg(R_S6); }
u32 e() { return kit::reg(R_S3); }
u32 kind() { return psp_load_u8(object() + MANAGED_OBJECT_VARIANT); }
u32 sub_kind() { return kit::sext16(psp_load_u16(e() + PARTICLE0E_MODE)); }
u32 slot() { return psp_load_u32(e() + PARTICLE0E_SLOT); }
u32 curve(u32 k) { return psp_load_u32(CLASS0E_UPDATE_CURVES + 4 * k); }
f32 index_float() { return static_cast<f32>(kit::as_signed(kit::sext16(reg(R_S1)))); }

void set_flags(u32 address, u32 set, u32 clear) {
  psp_store_u32(address, (psp_load_u32(address) | set) & ~clear);
}
void hide_object() { set_flags(object() + MANAGED_OBJECT_FLAGS, 0, MANAGED_OBJECT_FLAG_DRAWN); }
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
void put_quad(u32 to, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(to, x);
  psp_store_float(to + 4, y);
  psp_store_float(to + 8, z);
  psp_store_float(to + 12, w);
}
// Component k of v taken along the camera's own axes.
f32 camera_offset(u32 k, f32 x, f32 y, f32 z) {
  const u32 c = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  return (x * psp_load_float(c + 4 * k) + y * psp_load_float(c + 16 + 4 * k)) + z * psp_load_float(c + 32 + 4 * k);
}
// P (three floats at p) = B + the camera offset of v, component by component.
void place_by_camera(u32 p, u32 base, f32 x, f32 y, f32 z) {
  for (u32 k = 0; k < 3; ++k) psp_store_float(p + 4 * k, psp_load_float(base + 4 * k) + camera_offset(k, x, y, z));
}
// The joint-local point (x, y, z, w) in the frame whose three axis rows start at rows, plus
// the point at origin; w is the local point's.
void joint_point(u32 out, u32 rows, u32 origin, f32 x, f32 y, f32 z, f32 w) {
  for (u32 k = 0; k < 3; ++k) {
    const f32 v = (x * psp_load_float(rows + 4 * k) + y * psp_load_float(rows + 16 + 4 * k)) +
                  z * psp_load_float(rows + 32 + 4 * k);
    psp_store_float(out + 4 * k, v + psp_load_float(origin + 4 * k));
  }
  psp_store_float(out + 12, w);
}
// An angle from a random draw, in radians.
f32 random_angle(u32 r) {
  return TWO_PI * (((static_cast<f32>(kit::as_signed(r & 0xFFFF)) * 360.0f) / 65536.0f) / 360.0f);
}
// The slow spin from a random draw: 0 to 5 degrees in radians, over 12.
f32 random_spin(u32 r) {
  return ((((static_cast<f32>(kit::as_signed((r & 0xFFFF) % 51)) * SPIN_TENTH) / 360.0f) * TWO_PI) / 12.0f);
}

// The curve-step table's words are code addresses inside this routine that only the table holds:
// each is bound, from the overlay's code at the word, to the step it begins. The three steps
// follow one another: the 3-float curve, the 1-float curve, the frame rules (which make neither
// curve call before the jump through the placement table).
constexpr u32 STEP_SCALAR_CURVE = 1, STEP_FRAME_RULES = 2;
constexpr code_jump_step CURVE_STEP_KINDS[] = {{"the 3-float curve", eboot::key_lerp_vec3::address},
                                               {"the 1-float curve", eboot::key_lerp_scalar::address},
                                               {"the frame rules", 0}};
constexpr code_jump_site CURVE_STEP_TABLE = {"class0e_update's curve-step table", CURVE_STEPS, MANAGED_OBJECT0E_KINDS,
                                             class0e_update::address, class0e_attach_single_slot::address,
                                             CURVE_STEP_KINDS, static_cast<u32>(std::size(CURVE_STEP_KINDS))};

}  // namespace

// Installs the handler constant C into the object unless it is all zero; N numbers the call.
#define CLASS0E_UPDATE_STATE(N, C) MANAGED_STATE_SET(N, object(), (C), sp() + SP_STATE)

// The owner's sound ID at the object's position (its last placement) in MODE; N numbers the
// two calls (N0, N1).
#define CLASS0E_OWNER_SOUND(N, ID, MODE)                                                    \
  do {                                                                                      \
    reg(R_A0) = reg(R_S5);                                                                  \
    KIT_CALL_NOADDR(N##0, eboot::model_draw_flags);                                         \
    reg(R_A3) = reg(R_V0);                                                                  \
    reg(R_A0) = reg(R_S5);                                                                  \
    reg(R_A1) = (ID);                                                                       \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S5) + MODEL_OBJECT_KIND))); \
    reg(R_T0) = 0;                                                                          \
    reg(R_T1) = object() + MANAGED_OBJECT_POSITION;                                         \
    reg(R_T2) = (MODE);                                                                     \
    KIT_CALL_NOADDR(N##1, game_task::actor_request_sound);                                  \
  } while (0)

// The class-0x21 spawner FN with code CODE and the two words A3 and T0 at the spawn position
// (the frame's quad AT), the frame's angles and scale; the stack words W0, the spin quad, W2
// and W3. N numbers the call.
#define CLASS0E_SPAWN21(N, FN, CODE, A3, T0, AT, W0, W2, W3)                                \
  do {                                                                                      \
    psp_store_u32(sp(), (W0));                                                              \
    psp_store_u32(sp() + 4, sp() + SP_SPIN);                                                \
    psp_store_u32(sp() + 8, (W2));                                                          \
    psp_store_u32(sp() + 12, (W3));                                                         \
    reg(R_A0) = (CODE);                                                                     \
    reg(R_A1) = psp_load_u32(object() + MANAGED_OBJECT_MODEL);                              \
    reg(R_A2) = psp_load_u32(object() + MANAGED_OBJECT_DRAW_RECORD);                        \
    reg(R_A3) = (A3);                                                                       \
    reg(R_T0) = (T0);                                                                       \
    reg(R_T1) = (AT);                                                                       \
    reg(R_T2) = sp() + SP_ANGLES;                                                           \
    reg(R_T3) = sp() + SP_SCALE;                                                            \
    KIT_CALL_NOADDR(N, FN);                                                                 \
  } while (0)

// A class-0x21 spawn at joint 11 with a drawn angle and a drawn slow spin (the joint spawn and
// the two phase spawns); N numbers the calls (N0 to N3).
#define CLASS0E_JOINT_SPAWN(N, W0, W2, W3)                                                  \
  do {                                                                                      \
    KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    put_quad(sp() + SP_ANGLES, 0.0f, 0.0f, random_angle(reg(R_V0)), 0.0f);                  \
    KIT_CALL_NOADDR_WITH(N##2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    put_quad(sp() + SP_SPIN, 0.0f, 0.0f, random_spin(reg(R_V0)), 0.0f);                     \
    CLASS0E_SPAWN21(N##3, spawn_class21, 0x110D, 74, 24, sp() + SP_JOINT, (W0), (W2), (W3)); \
  } while (0)

// An offset spawn: joint 11's position, the offset at OFFSET in the joint's frame, a drawn
// angle and the fixed spin SPIN; N numbers the calls (N0 to N2).
#define CLASS0E_OFFSET_SPAWN(N, OFFSET, SPIN, W0, W2, W3)                                   \
  do {                                                                                      \
    KIT_CALL_NOADDR_WITH(N##0, eboot::model_joint_position_get, reg(R_S5), sp() + SP_JOINT, OWNER_JOINT); \
    {                                                                                       \
      const u32 j = psp_load_u32(reg(R_S5) + GAME_ACTOR_JOINTS) + OWNER_JOINT * MODEL_JOINT_SIZE + MODEL_JOINT_WORLD; \
      joint_point(sp() + SP_AT, j, sp() + SP_JOINT, psp_load_float(OFFSET), psp_load_float((OFFSET) + 4),   \
                  psp_load_float((OFFSET) + 8), psp_load_float((OFFSET) + 12));                             \
    }                                                                                       \
    KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    put_quad(sp() + SP_ANGLES, 0.0f, 0.0f, random_angle(reg(R_V0)), 0.0f);                  \
    put_quad(sp() + SP_SPIN, 0.0f, 0.0f, (SPIN), 0.0f);                                     \
    CLASS0E_SPAWN21(N##2, spawn_class21_c, 0x210D, 35, 12, sp() + SP_AT, (W0), (W2), (W3)); \
  } while (0)

// 0x09c771a8 class0e_update: a0 the object. The head keeps the object in s4, the area object
// in s5, the owner in s6, the element count in s7 and the first element in s3; a case leaves
// the effect's duration in s2 and the elements' lifetime in s0 for the tail. The element loop
// keeps the index in s1, the element in s3, the curve index in fp and its constants in f20 to
// f28 (0, 10, 20, 25, 15, 5, 2, 2.4, 1).
constexpr kit::frame_layout CLASS0E_UPDATE_FRAME{FRAME, {
    {R_RA, SP_RA}, {R_FP, SP_FP}, {R_S0, SP_S0}, {R_S1, SP_S0 + 4}, {R_S2, SP_S0 + 8}, {R_S3, SP_S0 + 12},
    {R_S4, SP_S0 + 16}, {R_S5, SP_S0 + 20}, {R_S6, SP_S0 + 24}, {R_S7, SP_S0 + 28}, {kit::float_reg(20), SP_F20},
    {kit::float_reg(21), SP_F20 + 4}, {kit::float_reg(22), SP_F20 + 8}, {kit::float_reg(23), SP_F20 + 12},
    {kit::float_reg(24), SP_F20 + 16}, {kit::float_reg(25), SP_F20 + 20}, {kit::float_reg(26), SP_F20 + 24},
    {kit::float_reg(27), SP_F20 + 28}, {kit::float_reg(28), SP_F20 + 32}}};
KIT_ENTRIES(class0e_update, inner(0x09c7725c), inner(0x09c77264), inner(0x09c77270), inner(0x09c772d4),
            inner(0x09c772e0), inner(0x09c7730c), inner(0x09c7742c), inner(0x09c77438), inner(0x09c77440),
            inner(0x09c7744c), inner(0x09c78088), inner(0x09c78094), inner(0x09c78098), inner(0x09c7809c),
            inner(0x09c78284), inner(0x09c78304), inner(0x09c7830c), inner(0x09c78314), inner(0x09c7837c),
            inner(0x09c783b4), inner(0x09c783dc), inner(0x09c783e4), inner(0x09c783f0), inner(0x09c783f4),
            inner(0x09c78704), inner(0x09c787d8), inner(0x09c78858), inner(0x09c78894), inner(0x09c788ec),
            inner(0x09c7890c), inner(0x09c789a8), inner(0x09c78a38), inner(0x09c78ac4), inner(0x09c78b10),
            inner(0x09c78c24));
KIT_BODY(class0e_update) {
  KIT_BEGIN(class0e_update);
  KIT_FRAME_OPEN(CLASS0E_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S5) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  reg(R_S6) = psp_load_u32(object() + MANAGED_OBJECT_OWNER);
  reg(R_S7) = kit::sext16(psp_load_u16(PARTICLE_COUNTS + 2 * kind()));
  set_flags(object() + MANAGED_OBJECT_FLAGS, MANAGED_OBJECT_FLAG_DRAWN, 0);
  reg(R_S3) = object() + MANAGED_OBJECT0E_PARTICLES;
  if (kind() < MANAGED_OBJECT0E_KINDS) KIT_JUMP(psp_load_u32(CLASS0E_UPDATE_PRESETS + 4 * kind()));
  goto tail;

  KIT_LABEL(0x09c7725c);  // 35 updates
  reg(R_S2) = 35;
  goto tail;
  KIT_LABEL(0x09c77264);  // 25 updates, elements 18
  reg(R_S2) = 25;
  reg(R_S0) = 18;
  goto tail;

  KIT_LABEL(0x09c77270);  // stop: hidden, the stop step, no tail
  hide_object();
  CLASS0E_UPDATE_STATE(1, STEP_STOP);
  goto epilogue;

  KIT_LABEL(0x09c772d4);  // 26 updates, elements 26
  reg(R_S2) = 26;
  reg(R_S0) = 26;
  goto tail;

  KIT_LABEL(0x09c772e0);  // 30 updates; at age 12 a kind-5 companion at the object
  reg(R_S2) = 30;
  if (kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_AGE)) == 12) {
    reg(R_A0) = owner();
    reg(R_A1) = MANAGED_OBJECT0E_KIND_TASK_POINT;
    reg(R_A2) = object() + MANAGED_OBJECT_POSITION;
    freg(12) = psp_load_float(object() + MANAGED_OBJECT0E_SIZE);
    KIT_CALL_NOADDR(2, spawn_class0e_at_entity);
  }
  goto tail;

  KIT_LABEL(0x09c7730c);  // 20 updates; from age 9 the object's task point, once
  reg(R_S2) = 20;
  if (psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX) != 0) {
    psp_store_u16(object() + MANAGED_OBJECT0E_TASK_POINT + TASK_POINT_RECORD_HALF_26, TASK_POINT_KIND);
    goto tail;
  }
  if (kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_AGE))) < kit::as_signed(TASK_POINT_AGE)) goto tail;
  if (owner() != 0 && (psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0 &&
      psp_load_u8(owner() + MODEL_OBJECT_LIFE) == 0) {
    const u32 point = object() + MANAGED_OBJECT0E_TASK_POINT;
    copy_quad(point + TASK_POINT_RECORD_POSITION, object() + MANAGED_OBJECT_POSITION);
    psp_store_float(point + TASK_POINT_RECORD_RANGE, TASK_POINT_RANGE);
    psp_store_u8(point + TASK_POINT_RECORD_PLAYER, psp_load_u16(owner() + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(point + TASK_POINT_RECORD_HALF_26, TASK_POINT_KIND);
    psp_store_u16(point + TASK_POINT_RECORD_ID, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = point;
    KIT_CALL_NOADDR(3, game_task::task_set3_add);
  }
  psp_store_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX, kit::add(psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX), 1));
  {
    const u32 mode = kit::sext16(psp_load_u16(reg(R_S5) + AREA_OBJECT_FLASH_MODE));
    if ((mode == 3 && kit::as_signed(kit::sext16(psp_load_u16(reg(R_S5) + AREA_OBJECT_FLASH_TIMER))) < 51) || mode == 0) {
      psp_store_u16(reg(R_S5) + AREA_OBJECT_FLASH_MODE, 1);
      psp_store_u16(reg(R_S5) + AREA_OBJECT_FLASH_TIMER, 2);
    }
  }
  goto tail;

  KIT_LABEL(0x09c7742c);  // 36 updates, elements 26
  reg(R_S2) = 36;
  reg(R_S0) = 26;
  goto tail;
  KIT_LABEL(0x09c77438);  // 88 updates
  reg(R_S2) = 88;
  goto tail;
  KIT_LABEL(0x09c77440);  // 2 updates, elements 2
  reg(R_S2) = 2;
  reg(R_S0) = 2;
  goto tail;

  KIT_LABEL(0x09c7744c);  // riding on the owner's joint 11; the owner stays in s5, fp the sound test
  if ((psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    hide_object();
    CLASS0E_UPDATE_STATE(4, CLASS0E_UPDATE_STEP_OWNER_GONE);
    goto epilogue;
  }
  reg(R_S5) = owner();
  if (psp_load_u8(reg(R_S5) + GAME_ACTOR_MODE) >= OWNER_CLOSING) {
    hide_object();
    CLASS0E_UPDATE_STATE(5, STEP_OWNER_CLOSING);
    goto epilogue;
  }
  if (psp_load_u8(reg(R_S5) + MODEL_OBJECT_BYTE560) < OWNER_ACTIVE) {
    hide_object();
    goto tail;
  }
  reg(R_FP) = 1;
  if (psp_load_u8(reg(R_S5) + FAMILY5_ACTOR_B_FADED) != 0) {
    hide_object();
    goto placement;
  }
  if ((psp_load_u32(reg(R_S5) + GAME_ACTOR_MOTION_FLAGS) & OWNER_MOTION_FLAG) != 0) {
    put_quad(sp() + SP_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
    if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 7) == 0) {
      CLASS0E_OFFSET_SPAWN(6, CLASS0E_UPDATE_OFFSET_A, SPIN_RATE, 0x09CEB870, 0x09CEB880, 0x09CEB8A8);
    }
    if (kit::as_signed(kit::sub(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), 4)) % 8 == 0) {
      CLASS0E_OFFSET_SPAWN(7, OFFSET_B, -SPIN_RATE, 0x09CEB8E0, 0x09CEB8F0, 0x09CEB918);
    }
    if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 12 == 0) {
      KIT_CALL_NOADDR_WITH(80, eboot::model_joint_position_get, reg(R_S5), sp() + SP_JOINT, OWNER_JOINT);
      CLASS0E_JOINT_SPAWN(8, 0x09CEB938, 0x09CEB960, 0x09CEB998);
    }
    goto placement;
  }
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(9, game_task::actor_flag20_or_byte2018);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S5);
    KIT_CALL_NOADDR(10, game_task::actor_flag20_or_byte2018);
    if (reg(R_V0) == 0) goto placement;
    if (psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX) == 1) CLASS0E_OWNER_SOUND(11, SOUND_RELEASE, 6);
    psp_store_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX, 0);
    goto placement;
  }
  put_quad(sp() + SP_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
  if (psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX) == 0) {
    psp_store_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX, 1);
    psp_store_u16(object() + MANAGED_OBJECT0E_PHASE, 0);
    KIT_CALL_NOADDR_WITH(120, eboot::model_joint_position_get, reg(R_S5), sp() + SP_JOINT, OWNER_JOINT);
    CLASS0E_JOINT_SPAWN(12, 0x09CEBA38, 0x09CEBA60, 0x09CEBA98);
    CLASS0E_OWNER_SOUND(13, SOUND_WAIT, 6);
  } else if (psp_load_u8(object() + MANAGED_OBJECT0E_COLOUR_INDEX) == 1) {
    psp_store_u16(object() + MANAGED_OBJECT0E_PHASE, kit::add(psp_load_u16(object() + MANAGED_OBJECT0E_PHASE), 1));
    if (kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_PHASE)) == INTERVAL) {
      KIT_CALL_NOADDR_WITH(140, eboot::model_joint_position_get, reg(R_S5), sp() + SP_JOINT, OWNER_JOINT);
      CLASS0E_JOINT_SPAWN(14, 0x09CEB9B8, 0x09CEB9E0, 0x09CEBA18);
      psp_store_u16(object() + MANAGED_OBJECT0E_PHASE, 0);
    }
  }
  reg(R_FP) = 0;
  hide_object();
placement:
  reg(R_S2) = 26;
  reg(R_S0) = 26;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = OWNER_JOINT;
  KIT_CALL_NOADDR(15, eboot::actor_joint_plus208);
  joint_point(object() + MANAGED_OBJECT_POSITION, reg(R_V0), reg(R_V0) + 48, 0.0f, RIDE_HEIGHT, RIDE_AHEAD, 0.0f);
  if (reg(R_FP) == 1 && kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT0E_AGE))) % 25 == 0) {
    CLASS0E_OWNER_SOUND(16, SOUND_PERIODIC, 1);
  }
  goto tail;

  KIT_LABEL(0x09c78088);  // 4 updates, elements 4
  reg(R_S2) = 4;
  reg(R_S0) = 4;
  goto tail;
  KIT_LABEL(0x09c78094);  // 30 updates
  reg(R_S2) = 30;

  KIT_LABEL(0x09c78098);  // the common tail
tail:
  reg(R_V1) = kind();
  KIT_LABEL(0x09c7809c);  // the tail with the kind in v1
  if (reg(R_V1) == 14 || reg(R_V1) == 15) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(17, object_get_word108);
    if (reg(R_V0) != 0 && reg(R_V0) != 2) {
      hide_object();
      CLASS0E_UPDATE_STATE(18, STEP_GATE_CLOSED);
      goto epilogue;
    }
  }
  {
    const u32 age = kit::sext16(kit::add(psp_load_u16(object() + MANAGED_OBJECT0E_AGE), 1));
    psp_store_u16(object() + MANAGED_OBJECT0E_AGE, age);
    const u32 k = kind();
    if (k != 3 && k != 10 && k != 12 && kit::as_signed(reg(R_S2) & 0xFFFF) < kit::as_signed(age)) {
      hide_object();
      CLASS0E_UPDATE_STATE(19, CLASS0E_UPDATE_STEP_ENDED);
      goto epilogue;
    }
  }
  if (kit::as_signed(reg(R_S7)) < 1) goto epilogue;
  freg(20) = 0.0f;
  freg(21) = 10.0f;
  freg(22) = 20.0f;
  freg(23) = 25.0f;
  freg(24) = 15.0f;
  freg(25) = 5.0f;
  freg(26) = 2.0f;
  freg(27) = RAISED_FACTOR;
  freg(28) = 1.0f;
  reg(R_S1) = 0;
  reg(R_S3) = object() + MANAGED_OBJECT0E_PARTICLES;
element:
  if (slot() != 0) set_flags(slot() + MANAGED_SLOT_FLAGS, MANAGED_SLOT_HIDDEN, 0);
  if (kind() < MANAGED_OBJECT0E_KINDS) KIT_JUMP(psp_load_u32(ELEMENT_PRESETS + 4 * kind()));
  goto age;

  KIT_LABEL(0x09c78284);  // sub-kinds 0-2 curve 0 for 27, 3 curve 2 for 8, 4 curve 4 for 9; 255 passed over
  {
    const u32 s = sub_kind();
    if (s == PARTICLE0E_MODE_STOPPED) goto next;
    if (s <= 2) {
      reg(R_FP) = 0;
      reg(R_S0) = 27;
    } else if (s == 3) {
      reg(R_FP) = 2;
      reg(R_S0) = 8;
    } else if (s == 4) {
      reg(R_FP) = 4;
      reg(R_S0) = 9;
    }
  }
  goto age;
  KIT_LABEL(0x09c78304);
  reg(R_FP) = 18;
  goto age;
  KIT_LABEL(0x09c7830c);
  reg(R_FP) = 25;
  goto age;
  KIT_LABEL(0x09c78314);  // sub-kinds 0-3: curves 6, 8, 10, 12 for 8, 6, 11, 21
  {
    const u32 s = sub_kind();
    if (s == 0) {
      reg(R_FP) = 6;
      reg(R_S0) = 8;
    } else if (s == 1) {
      reg(R_FP) = 8;
      reg(R_S0) = 6;
    } else if (s == 2) {
      reg(R_FP) = 10;
      reg(R_S0) = 11;
    } else if (s == 3) {
      reg(R_FP) = 12;
      reg(R_S0) = 21;
    }
  }
  goto age;
  KIT_LABEL(0x09c7837c);  // sub-kind 0 curve 14 for 20, others curve 16 for 14
  if (sub_kind() == 0) {
    reg(R_FP) = 14;
    reg(R_S0) = 20;
  } else {
    reg(R_FP) = 16;
    reg(R_S0) = 14;
  }
  goto age;
  KIT_LABEL(0x09c783b4);  // sub-kind bit 1: curve 22 for 60, else curve 20 for 80
  if ((sub_kind() & 2) != 0) {
    reg(R_FP) = 22;
    reg(R_S0) = 60;
  } else {
    reg(R_FP) = 20;
    reg(R_S0) = 80;
  }
  goto age;
  KIT_LABEL(0x09c783dc);
  reg(R_FP) = 24;
  goto age;
  KIT_LABEL(0x09c783e4);
  reg(R_FP) = 26;
  reg(R_S0) = 30;
  goto age;
  KIT_LABEL(0x09c783f0);
  reg(R_FP) = 28;
  KIT_LABEL(0x09c783f4);  // the age step
age:
  if (sub_kind() != PARTICLE0E_MODE_STOPPED) {
    const u32 age = kit::sext16(kit::add(psp_load_u16(e() + PARTICLE0E_AGE), 1));
    psp_store_u16(e() + PARTICLE0E_AGE, age);
    if (kit::as_signed(age) <= 0) goto next;
    if (kit::as_signed(reg(R_S0) & 0xFFFF) < kit::as_signed(age)) {
      const u32 k = kind();
      if (k == 3 || k == 12) {
        reg(R_A0) = object();
        reg(R_A1) = e();
        KIT_CALL_NOADDR(20, class0e_element_init_spray);
      } else if (k == 10) {
        reg(R_A0) = object();
        reg(R_A1) = e();
        KIT_CALL_NOADDR(21, class0e_element_init_scatter);
      }
      goto next;
    }
  }
  // Curves and frames: the kind's word of the curve-step table names the step it enters at, bound
  // from the overlay's code at that word; kinds from 18 on have no word and take the 1-float curve.
  if (kind() >= MANAGED_OBJECT0E_KINDS) goto scalar_curve;
  {
    const u32 step = code_jump_step_get(CURVE_STEP_TABLE, kind());
    if (step == STEP_SCALAR_CURVE) goto scalar_curve;
    if (step == STEP_FRAME_RULES) goto frame_rules;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = curve(reg(R_FP));
  reg(R_A2) = e() + PARTICLE0E_SCALE;
  freg(12) = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(e() + PARTICLE0E_AGE))));
  KIT_CALL_NOADDR(22, eboot::key_lerp_vec3);
  reg(R_FP) = kit::add(reg(R_FP), 1);
scalar_curve:
  if (kind() != 9 && sub_kind() != PARTICLE0E_MODE_STOPPED) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = curve(reg(R_FP));
    reg(R_A2) = e() + PARTICLE0E_ALPHA;
    freg(12) = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(e() + PARTICLE0E_AGE))));
    KIT_CALL_NOADDR(23, eboot::key_lerp_scalar);
    reg(R_FP) = kit::add(reg(R_FP), 1);
  }
frame_rules:
  {
    const u32 k = kind();
    if ((k == 0 || k == 11 || k == 16) && (sub_kind() & 0xFFFF) < 3) {
      for (u32 at = FRAME_AGES;; at += 2) {
        const u32 v = kit::sext16(psp_load_u16(at));
        if (v == kit::neg(1)) break;
        if (v == kit::sext16(psp_load_u16(e() + PARTICLE0E_AGE))) {
          psp_store_u16(e() + PARTICLE0E_FRAME, kit::add(psp_load_u16(e() + PARTICLE0E_FRAME), 1));
          break;
        }
      }
    } else if (k == 1) {
      for (u32 at = KIND1_FRAME_AGES;; ++at) {
        const u32 v = psp_load_u8(at);
        if (v == 0xFF) break;
        if (v == kit::sext16(psp_load_u16(e() + PARTICLE0E_AGE))) {
          psp_store_u16(e() + PARTICLE0E_FRAME, kit::add(psp_load_u16(e() + PARTICLE0E_FRAME), 1));
          break;
        }
      }
      if (kit::as_signed(kit::sext16(psp_load_u16(e() + PARTICLE0E_FRAME))) >= 16) goto next;
    } else if (k == 3 || k == 6 || k == 12 || k == 14 || k == 15) {
      const u32 f = psp_load_u16(e() + PARTICLE0E_FRAME);
      psp_store_u16(e() + PARTICLE0E_FRAME, (f & ~0xFu) | (kit::add(f, 1) & 0xF));
    }
  }
  if (slot() == 0) goto next;
  if (kind() >= MANAGED_OBJECT0E_KINDS) goto shown;
  KIT_JUMP(psp_load_u32(CLASS0E_UPDATE_PLACEMENTS + 4 * kind()));

  KIT_LABEL(0x09c78704);  // at the object, lifted along the view by sub-kind
  copy_quad(slot() + MANAGED_SLOT_POSITION, object() + MANAGED_OBJECT_POSITION);
  {
    const u32 s = sub_kind();
    f32 x = freg(20), y = freg(20), z = freg(20);
    if (kit::as_signed(s) < 3) {
      x = psp_load_float(e() + PARTICLE0E_OFFSET);
      y = psp_load_float(e() + PARTICLE0E_OFFSET + 4);
      z = psp_load_float(e() + PARTICLE0E_OFFSET + 8) + freg(21);
    } else if (s == 3) {
      z = freg(22);
    }
    place_by_camera(slot() + MANAGED_SLOT_POSITION, slot() + MANAGED_SLOT_POSITION, x, y, z);
  }
  goto shown;
  KIT_LABEL(0x09c787d8);  // at the object plus the offset along the view
  copy_quad(slot() + MANAGED_SLOT_POSITION, object() + MANAGED_OBJECT_POSITION);
  place_by_camera(slot() + MANAGED_SLOT_POSITION, slot() + MANAGED_SLOT_POSITION, psp_load_float(e() + PARTICLE0E_OFFSET),
                  psp_load_float(e() + PARTICLE0E_OFFSET + 4), psp_load_float(e() + PARTICLE0E_OFFSET + 8));
  goto shown;
  KIT_LABEL(0x09c78858);  // at the object plus the offset
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(slot() + MANAGED_SLOT_POSITION + k,
                    psp_load_float(object() + MANAGED_OBJECT_POSITION + k) + psp_load_float(e() + PARTICLE0E_OFFSET + k));
  }
  goto shown;
  KIT_LABEL(0x09c78894);  // the object follows the owner's joint 2
  reg(R_A0) = owner();
  reg(R_A1) = object() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = FOLLOW_JOINT;
  KIT_CALL_NOADDR(24, eboot::model_joint_position_get);
  {
    const u32 o = object() + MANAGED_OBJECT_POSITION, p = slot() + MANAGED_SLOT_POSITION, v = e() + PARTICLE0E_OFFSET;
    psp_store_float(p, psp_load_float(o) + psp_load_float(v));
    psp_store_float(p + 4, (psp_load_float(o + 4) + psp_load_float(v + 4)) - freg(23));
    psp_store_float(p + 8, (psp_load_float(o + 8) + psp_load_float(v + 8)) + freg(24));
  }
  goto shown;
  KIT_LABEL(0x09c788ec);  // sub-kind 2 sinks, then as the next form
  if (sub_kind() == 2) psp_store_float(e() + PARTICLE0E_OFFSET + 4, psp_load_float(e() + PARTICLE0E_OFFSET + 4) - freg(25));
  KIT_LABEL(0x09c7890c);  // at its own position, nearer the viewer the lower the index
  copy_quad(slot() + MANAGED_SLOT_POSITION, e() + PARTICLE0E_OFFSET);
  place_by_camera(slot() + MANAGED_SLOT_POSITION, slot() + MANAGED_SLOT_POSITION, freg(20), freg(20),
                  (freg(24) - freg(25) * index_float()) + freg(21));
  goto shown;
  KIT_LABEL(0x09c789a8);  // rising and spinning at the object plus the offset along the view
  psp_store_float(e() + PARTICLE0E_OFFSET + 4, psp_load_float(e() + PARTICLE0E_OFFSET + 4) + psp_load_float(e() + PARTICLE0E_FACTOR_B));
  psp_store_u16(e() + PARTICLE0E_SPIN, kit::add(psp_load_u16(e() + PARTICLE0E_SPIN), psp_load_u16(e() + PARTICLE0E_SPIN_STEP)));
  place_by_camera(slot() + MANAGED_SLOT_POSITION, object() + MANAGED_OBJECT_POSITION, psp_load_float(e() + PARTICLE0E_OFFSET),
                  psp_load_float(e() + PARTICLE0E_OFFSET + 4), psp_load_float(e() + PARTICLE0E_OFFSET + 8));
  goto shown;
  KIT_LABEL(0x09c78a38);  // at the object, further along the view the higher the index
  place_by_camera(slot() + MANAGED_SLOT_POSITION, object() + MANAGED_OBJECT_POSITION, freg(20), freg(20),
                  freg(25) * index_float() + freg(23));
  goto shown;
  KIT_LABEL(0x09c78ac4);  // rising by twice the size and spinning at its own position
  psp_store_float(e() + PARTICLE0E_OFFSET + 4,
                  psp_load_float(e() + PARTICLE0E_OFFSET + 4) + psp_load_float(object() + MANAGED_OBJECT0E_SIZE) * freg(26));
  psp_store_u16(e() + PARTICLE0E_SPIN, kit::add(psp_load_u16(e() + PARTICLE0E_SPIN), psp_load_u16(e() + PARTICLE0E_SPIN_STEP)));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(slot() + MANAGED_SLOT_POSITION + k, psp_load_u32(e() + PARTICLE0E_OFFSET + k));
  goto shown;
  KIT_LABEL(0x09c78b10);  // tied to the owner's motion: faded by its byte +560, raised with flag 0x20
  psp_store_float(e() + PARTICLE0E_ALPHA,
                  psp_load_float(e() + PARTICLE0E_ALPHA) * static_cast<f32>(psp_load_u8(owner() + MODEL_OBJECT_BYTE560)));
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_float(slot() + MANAGED_SLOT_POSITION + k,
                    psp_load_float(object() + MANAGED_OBJECT_POSITION + k) + psp_load_float(e() + PARTICLE0E_OFFSET + k));
  }
  if ((psp_load_u32(owner() + GAME_ACTOR_MOTION_FLAGS) & OWNER_MOTION_FLAG) != 0) {
    if (psp_load_u8(object() + MANAGED_OBJECT0E_SPAWNER_BYTE) == 0) {
      psp_store_u8(object() + MANAGED_OBJECT0E_SPAWNER_BYTE, 1);
      reg(R_A0) = owner();
      KIT_CALL_NOADDR(25, eboot::model_draw_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = owner();
      reg(R_A1) = SOUND_RELEASE;
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner() + MODEL_OBJECT_KIND)));
      reg(R_T0) = 0;
      reg(R_T1) = object() + MANAGED_OBJECT_POSITION;
      reg(R_T2) = 6;
      KIT_CALL_NOADDR(26, game_task::actor_request_sound);
    }
    psp_store_float(e() + PARTICLE0E_SCALE_FACTOR, freg(27));
  } else {
    if (psp_load_u8(object() + MANAGED_OBJECT0E_SPAWNER_BYTE) == 1) psp_store_u8(object() + MANAGED_OBJECT0E_SPAWNER_BYTE, 0);
    psp_store_float(e() + PARTICLE0E_SCALE_FACTOR, freg(28));
  }
shown:
  set_flags(slot() + MANAGED_SLOT_FLAGS, 0, MANAGED_SLOT_HIDDEN);
next:
  reg(R_S3) = kit::add(reg(R_S3), PARTICLE0E_SIZE);
  reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(kit::sext16(reg(R_S7)))) goto element;

  KIT_LABEL(0x09c78c24);  // the epilogue
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
