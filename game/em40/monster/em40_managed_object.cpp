// The em40 managed object: an invisible object of class 0x40 that the em40 actor leaves during
// one of its motions. Counting the frames of the owner's layer-0 motion from its start, it spawns
// a fixed burst of 14 effects on the ground below joint 36 of the owner, then installs its end
// handler (also when the owner's motion changes). Main thread only, while em40 holds the monster
// slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em40.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_managed_object.h"
#include "game_records/em40/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em40 {

using kit::reg;

namespace {

// The frames.
constexpr u32 SMALL_FRAME = 16, SMALL_S0 = 4, SMALL_S1 = 8, SMALL_RA = 12, MAKE_S0 = 8;
constexpr u32 START_FRAME = 64, START_F20 = 16, START_S0 = 24, START_RA = 28, START_HANDLER = 36, START_SCALE = 48;
constexpr kit::frame_layout START_LAYOUT{START_FRAME,
                                         {{R_RA, START_RA}, {R_S0, START_S0}, {kit::float_reg(20), START_F20}}};
constexpr u32 STEP_FRAME = 352, STEP_S0 = 24, STEP_RA = 28, STEP_SECOND = 32, STEP_ROTATION = 48, STEP_POSITION = 64,
              STEP_HANDLER = 84;

constexpr u32 EFFECT_JOINT = 36;
constexpr u32 END_COUNT = 14;
constexpr u32 BURST = 4397, RING = 4140;
constexpr f32 TWO_PI = 6.2831855f, DEGREE = 0.017453294f, HALF_DEGREE = 0.008726647f, FIFTEEN_DEGREES = 0.2617994f;
constexpr f32 THIRTY_DEGREES = 0.5235988f;

u32 owner(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_OWNER); }
f32 timer(u32 object) { return psp_load_float(object + EM40_MANAGED_OBJECT_TIMER); }
f32 layer_step(u32 object) { return psp_load_float(owner(object) + GAME_ACTOR_LAYER0_STEP); }
// The timer passes frame T in this step: timer <= T < timer + step (a NaN fails).
bool passes(u32 object, f32 t) {
  const f32 now = timer(object), step = layer_step(object);
  return now <= t && now + step > t;
}
// A 16-bit angle word as radians, in the guest's order of operations.
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * TWO_PI; }
void store_vector(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

// A row of the burst: its spawner, effect and parameters, its rotation and second angle vector.
enum class Spin { BURST, RING, LEANING, TURNING };  // (0,0,R) (T,Y,0) (30deg,Y,0) (0,Y,R)
struct Row {
  f32 first, second;  // its frames (second < 0: none)
  bool with_second_angle;  // effect_b with a second angle vector, else effect_c
  u32 effect, a3, t0;
  Spin spin;
  bool half_degree;  // the second angle from S2, else S1
  u32 records[3];    // offsets of its parameter records
};
constexpr Row ROWS[] = {
    {0.0f, 68.0f, true, BURST, 74, 30, Spin::BURST, false, {0x000, 0x038, 0x070}},
    {0.0f, 68.0f, true, BURST, 74, 30, Spin::BURST, false, {0x098, 0x0D0, 0x108}},
    {0.0f, 68.0f, true, BURST, 74, 30, Spin::BURST, false, {0x130, 0x168, 0x1A0}},
    {0.0f, 68.0f, true, BURST, 74, 30, Spin::BURST, false, {0x1C8, 0x200, 0x238}},
    {2.0f, 68.0f, true, RING, 5, 20, Spin::RING, false, {0x260, 0x2C8, 0x300}},
    {13.0f, -1.0f, false, RING, 4, 12, Spin::LEANING, false, {0x320, 0x338, 0x380}},
    {14.0f, -1.0f, true, BURST, 74, 40, Spin::TURNING, true, {0x3A8, 0x3E0, 0x428}},
    {72.0f, -1.0f, false, RING, 4, 12, Spin::LEANING, false, {0x450, 0x468, 0x4B0}},
    {142.0f, -1.0f, true, BURST, 74, 40, Spin::TURNING, true, {0x4D8, 0x510, 0x558}},
};

}  // namespace

// 0x09d2f598 em40_managed_object_construct: a0 the zero-filled storage; v0 the object.
constexpr kit::frame_layout CONSTRUCT_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, MAKE_S0}}};
KIT_BODY(em40_managed_object_construct) {
  KIT_BEGIN(em40_managed_object_construct);
  KIT_FRAME_OPEN(CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_sub::managed_object_construct);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, EM40_MANAGED_CLASS_TABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f5d0 em40_managed_object_destruct: a0 the object or 0, a1 the delete flag (signed 16
// bits); v0 a0.
MONSTER_CHECKED_DELETING_DESTRUCTOR(em40_managed_object_destruct, MANAGED_OBJECT_VTABLE, EM40_MANAGED_CLASS_TABLE,
                                    game_sub::managed_object_destruct, game_sub::managed_object_delete)

// 0x09d2f630 em40_spawn_managed_object: a0 the actor. An object from the class-0x40 factory for
// an actor shown in this area, initialised, owned and appended to the manager's list.
constexpr kit::frame_layout EM40_SPAWN_MANAGED_OBJECT_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S1, SMALL_S1}, {R_S0, SMALL_S0}}};
KIT_BODY(em40_spawn_managed_object) {
  KIT_BEGIN(em40_spawn_managed_object);
  KIT_FRAME_OPEN(EM40_SPAWN_MANAGED_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(2, game_sub::new_managed_class40);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, game_sub::managed_object_init);
  psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));
  managed_object_append(reg(R_S1));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f6f0 psp_func_09D2F6F0: an empty method.
KIT_BODY(psp_func_09D2F6F0) {
  KIT_ENTER(psp_func_09D2F6F0);
  KIT_RETURN();
}

// 0x09d2f6f8 psp_func_09D2F6F8: a second empty method.
KIT_BODY(psp_func_09D2F6F8) {
  KIT_ENTER(psp_func_09D2F6F8);
  KIT_RETURN();
}

// 0x09d2f700 em40_managed_object_start: a0 the object. The count and timer from 0, the owner's
// motion, the scale from the owner's size and a random share, the four effect tables, the start
// handler (when it is set) and the class's start hook +32.
KIT_BODY(em40_managed_object_start) {
  KIT_BEGIN(em40_managed_object_start);
  KIT_FRAME_OPEN(START_LAYOUT);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + EM40_MANAGED_OBJECT_TIMER, 0.0f);
  psp_store_u16(reg(R_S0) + EM40_MANAGED_OBJECT_SPAWN_COUNT, 0);
  psp_store_u16(reg(R_S0) + EM40_MANAGED_OBJECT_MOTION, psp_load_u16(owner(reg(R_S0)) + GAME_ACTOR_MOTION_ID));
  {
    const u32 o = owner(reg(R_S0));
    const u32 kind = psp_load_u8(o + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[20] = psp_load_float(o + GAME_ACTOR_SIZE) /
                       psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_REFERENCE_SIZE);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = kind;
    reg(R_A2) = o;
  }
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  {
    const f32 g = (0.8f + guest_regs.f[0] * 0.3f) * guest_regs.f[20];
    store_vector(kit::add(reg(R_SP), START_SCALE), g, g, g);
    for (u32 i = 0; i < 16; i += 4)
      psp_store_u32(reg(R_S0) + EM40_MANAGED_OBJECT_SCALE + i, psp_load_u32(kit::add(reg(R_SP), START_SCALE + i)));
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    psp_store_u32(reg(R_S0) + EM40_MANAGED_OBJECT_KIND_TABLE_A, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL));
    psp_store_u32(reg(R_S0) + EM40_MANAGED_OBJECT_KIND_TABLE_B, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD));
    psp_store_u32(reg(R_S0) + EM40_MANAGED_OBJECT_COMMON_TABLE_A, manager + OBJECT_MANAGER_SET1_MODELS);
    psp_store_u32(reg(R_S0) + EM40_MANAGED_OBJECT_COMMON_TABLE_B, manager + OBJECT_MANAGER_SET1_DRAWS);
  }
  MANAGED_STATE_SET(2, reg(R_S0), EM40_MANAGED_START_HANDLER, kit::add(reg(R_SP), START_HANDLER));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f878 em40_managed_object_step: a0 the object; one frame of the burst. The rows whose
// frames the owner's layer 0 passes in this step spawn (each counts, made or not), then the end
// handler once 14 are attempted or the owner's motion changed, then the timer moves on.
constexpr kit::frame_layout STEP_FRAME_LAYOUT{
    STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
KIT_BODY(em40_managed_object_step) {
  KIT_BEGIN(em40_managed_object_step);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = owner(reg(R_S0));
  reg(R_A1) = kit::add(reg(R_SP), STEP_POSITION);
  reg(R_A2) = EFFECT_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_u32(kit::add(reg(R_SP), STEP_POSITION + 4), psp_load_u32(owner(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT));
  for (const Row& row : ROWS) {
    if (!passes(reg(R_S0), row.first) && !(row.second >= 0.0f && passes(reg(R_S0), row.second))) continue;
    f32 spin = 0.0f, p = 0.0f;
    if (row.spin == Spin::BURST || row.spin == Spin::TURNING) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = EFFECT_RANDOM_STREAM;
      KIT_CALL_NOADDR(2, eboot::random16);
      spin = radians(static_cast<f32>(kit::as_signed(reg(R_V0))));
    }
    if (row.spin != Spin::LEANING) {
      const u32 o = owner(reg(R_S0));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u8(o + GAME_ACTOR_KIND_BYTE);
      reg(R_A2) = o;
      KIT_CALL_NOADDR(3, eboot::random_unit_float);
      p = guest_regs.f[0];
    }
    const f32 yaw = radians(static_cast<f32>(kit::as_signed(psp_load_u32(owner(reg(R_S0)) + GAME_ACTOR_YAW))));
    const u32 rotation = kit::add(reg(R_SP), STEP_ROTATION), second = kit::add(reg(R_SP), STEP_SECOND);
    if (row.spin == Spin::BURST) {
      store_vector(rotation, 0.0f, 0.0f, spin);
    } else if (row.spin == Spin::RING) {
      store_vector(rotation, p * FIFTEEN_DEGREES, yaw, 0.0f);
    } else if (row.spin == Spin::LEANING) {
      store_vector(rotation, THIRTY_DEGREES, yaw, 0.0f);
    } else {
      store_vector(rotation, 0.0f, yaw, spin);
    }
    const bool burst = row.effect == BURST;
    reg(R_A0) = row.effect;
    reg(R_A1) = psp_load_u32(reg(R_S0) + (burst ? EM40_MANAGED_OBJECT_COMMON_TABLE_A : EM40_MANAGED_OBJECT_KIND_TABLE_A));
    reg(R_A2) = psp_load_u32(reg(R_S0) + (burst ? EM40_MANAGED_OBJECT_COMMON_TABLE_B : EM40_MANAGED_OBJECT_KIND_TABLE_B));
    reg(R_A3) = row.a3;
    reg(R_T0) = row.t0;
    reg(R_T1) = kit::add(reg(R_SP), STEP_POSITION);
    reg(R_T2) = rotation;
    reg(R_T3) = reg(R_S0) + EM40_MANAGED_OBJECT_SCALE;
    if (row.with_second_angle) {
      const f32 angle = row.spin == Spin::RING ? 0.0f : row.half_degree ? p * HALF_DEGREE + HALF_DEGREE : p * DEGREE + DEGREE;
      store_vector(second, 0.0f, 0.0f, angle);
      psp_store_u32(reg(R_SP), EM40_MANAGED_EFFECT_PARAMS + row.records[0]);
      psp_store_u32(reg(R_SP) + 4, second);
      psp_store_u32(reg(R_SP) + 8, EM40_MANAGED_EFFECT_PARAMS + row.records[1]);
      psp_store_u32(reg(R_SP) + 12, EM40_MANAGED_EFFECT_PARAMS + row.records[2]);
      KIT_CALL_NOADDR(4, game_sub::managed_object_spawn_effect_b);
    } else {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, EM40_MANAGED_EFFECT_PARAMS + row.records[i]);
      KIT_CALL_NOADDR(5, game_sub::managed_object_spawn_effect_c);
    }
    psp_store_u16(reg(R_S0) + EM40_MANAGED_OBJECT_SPAWN_COUNT,
                  kit::add(psp_load_u16(reg(R_S0) + EM40_MANAGED_OBJECT_SPAWN_COUNT), 1) & 0xFFFF);
  }
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM40_MANAGED_OBJECT_SPAWN_COUNT))) >= static_cast<s32>(END_COUNT) ||
      psp_load_u16(reg(R_S0) + EM40_MANAGED_OBJECT_MOTION) != psp_load_u16(owner(reg(R_S0)) + GAME_ACTOR_MOTION_ID)) {
    MANAGED_STATE_SET(6, reg(R_S0), EM40_MANAGED_END_HANDLER, kit::add(reg(R_SP), STEP_HANDLER));
  }
  psp_store_float(reg(R_S0) + EM40_MANAGED_OBJECT_TIMER, timer(reg(R_S0)) + layer_step(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
