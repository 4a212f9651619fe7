// ShotProjectile (class code 24): the up to five projectiles of one shot of a player's ranged
// weapon. The stack spawner makes the parts; each part starts at its owner's joint 14, flies
// through its kind's stages with a seeded sway, is deflected or reclaimed when it hits, falls,
// and is drawn along its flight through its TaskSlot. Game thread only (the angle routines use the
// guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/projectile_forms.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_factory_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/shot_projectile.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_projectile_kind_row.h"
#include "game_records/game_task/shot_projectile_level_row.h"

namespace game::game_task {
namespace {


constexpr u32 NO_PART = 16;
constexpr u32 LAUNCH_JOINT = 14;
constexpr u32 PIERCING = 2, ATTACHED = 1, COUNTDOWN = 2;
constexpr u32 SPIN_FALL = 254, FALLING = 255, STAGES_DONE = 255;
constexpr u32 FLIGHT_BYTE = 99;
constexpr u32 TIME_OUT = 101;
constexpr u32 SWAY_FRAMES = 20, SPIN_FRAMES = 20;
constexpr u32 RECLAIM_ROW = 16;
constexpr u32 PROJECTILE_PART = 149;

// Power tables (4-byte entries by level).

constexpr f32 TWO_PI = actor_angle::TWO_PI;

u32 kind_row(u32 p) { return OFFSET_TABLE + SHOT_PROJECTILE_KIND_ROW_SIZE * psp_load_u8(p + TASK_OBJECT_KIND); }
u32 level_row(u32 p) { return LEVEL_ROWS + SHOT_PROJECTILE_LEVEL_ROW_SIZE * psp_load_u8(p + SHOT_PROJECTILE_SHOT_LEVEL); }
f32 kind_float(u32 p, u32 field) { return psp_load_float(kind_row(p) + field); }
f32 level_float(u32 p, u32 field) { return psp_load_float(level_row(p) + field); }

// The launch and the drawing take the angle word straight: u x 2 pi / 65536.
f32 radians_direct(u32 word) { return static_cast<f32>(kit::as_signed(word)) * TWO_PI / 65536.0f; }

// The vector at V turned about X by the angle word PITCH, then about Y by YAW (DIRECT: the
// launch's conversion of the words).
void turn(u32 v, u32 pitch, u32 yaw, bool direct = false) {
  projectile::rotate_x(v, direct ? radians_direct(pitch) : projectile::radians(pitch));
  projectile::rotate_y(v, direct ? radians_direct(yaw) : projectile::radians(yaw));
}

void set3(u32 v, f32 x, f32 y, f32 z) {
  psp_store_float(v, x);
  psp_store_float(v + VEC4_Y, y);
  psp_store_float(v + VEC4_Z, z);
}

void save_position(u32 p) { task_object_copy_words(p + TASK_OBJECT_SECOND_POSITION, p + TASK_OBJECT_POSITION, 4); }

u32 inc_s16(u32 at) {
  const u32 n = kit::sext16(kit::add(psp_load_u16(at), 1));
  psp_store_u16(at, n);
  return n;
}

// A float to a byte: truncated, its low 16 bits, 255 from 256 on; with FLOOR a 0 becomes 1.
u32 to_byte(f32 x, bool floor) {
  const u32 v = kit::trunc_w(x) & 0xFFFF;
  if (v == 0) return floor ? 1 : 0;
  return v < 256 ? v : 255;
}

// The strong (128) or weak (64) mark of byte +247 on the effect byte.
void mark_roll(u32 p) {
  const u32 roll = psp_load_u8(p + SHOT_PROJECTILE_ROLL);
  if (roll == 1) psp_store_u8(p + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(p + TASK_OBJECT_ELEMENT_CODE) | 128);
  if (roll == 2) psp_store_u8(p + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(p + TASK_OBJECT_ELEMENT_CODE) | 64);
}

// The actor of a slot of the task's table; 0 for a slot of 20 or more.
// The class skills: class 0 skill 55 (0x08), class 2 skill 56 (0x10), class 1 skill 57 (0x20).
constexpr u32 SKILL_CLASSES[] = {0, 2, 1}, CLASS_SKILLS[] = {55, 56, 57}, CLASS_SKILL_BITS[] = {0x08, 0x10, 0x20};
constexpr u32 ANY_CLASS_SKILL = 210;

u32 actor_of_slot(u32 slot) {
  if (slot >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

}  // namespace

// The state record RECORD into the part in s0 when it is set (call N).
#define SHOT_STATE(N, RECORD) TASK_OBJECT_STATE_IF_SET(N, RECORD)

// f0 = math_atan2f(Y, X) (call N).
#define SHOT_ATAN2(N, Y, X) \
  freg(12) = (Y);           \
  freg(13) = (X);           \
  KIT_CALL_NOADDR(N, math_atan2f)
#define SHOT_SQRT(N, X) \
  freg(12) = (X);       \
  KIT_CALL_NOADDR(N, math_sqrtf)

// The direction at frame slot +D (three floats) as a yaw angle at +D+12 and the 16-bit angle of
// its negated pitch at +D+16 (calls N1..N3).
#define SHOT_AIM(N, D)                                                                            \
  SHOT_ATAN2(N##1, psp_load_float(reg(R_SP) + (D)), psp_load_float(reg(R_SP) + (D) + 8));         \
  psp_store_u32(reg(R_SP) + (D) + 12, projectile::angle16(freg(0)));                              \
  SHOT_SQRT(N##2, psp_load_float(reg(R_SP) + (D)) * psp_load_float(reg(R_SP) + (D)) +             \
                      psp_load_float(reg(R_SP) + (D) + 8) * psp_load_float(reg(R_SP) + (D) + 8)); \
  SHOT_ATAN2(N##3, psp_load_float(reg(R_SP) + (D) + 4), freg(0));                                 \
  psp_store_u32(reg(R_SP) + (D) + 16, projectile::angle16(-freg(0)))

// ---- frame, spawner and parts ----

// 0x09b8c320 shot_projectile_construct: a0 object; table 0x089BD72C. v0 = a0.
TASK_OBJECT_CONSTRUCT(shot_projectile_construct, SHOT_PROJECTILE_SHOT_TABLE)

// 0x09b8c358 shot_projectile_destruct: a0 object or 0, a1 flag. The class's table, the slot given
// back, the base destructor, the delete for a positive flag. v0 = a0 (0 for none).
TASK_NODE_OBJECT_DESTRUCT(shot_projectile_destruct, SHOT_PROJECTILE_SHOT_TABLE)

// 0x09b8c468 shot_projectile_spawn_shot: a0 spawner, a1 owner, a2 shot value (s8). The roll from
// the owner's equipment attribute 8 and seed, then a part per column of the value's row, highest
// index first; 0x09b8c57c is the loop after a part. 32 bytes: s0 spawner +0, s1 owner +4, s2 the
// value +8, s3 the roll +12, s4 the index +16, s5 the row +20, s6 the spread base +24, ra +28.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_SPAWN_SHOT{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(shot_projectile_spawn_shot, resume(0x09b8c57c));
KIT_BODY(shot_projectile_spawn_shot) {
  KIT_BEGIN(shot_projectile_spawn_shot);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_SPAWN_SHOT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext8(reg(R_A2));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(1, eboot::object_byte1257_vcall);
  {
    const u32 a = kit::sext16(reg(R_V0));
    const u32 r = psp_load_u16(reg(R_S1) + GAME_ACTOR_ACTION_SEED) % 100;
    reg(R_S3) = 0;
    if (kit::as_signed(a) < 0) {
      if (kit::as_signed(r) < kit::as_signed(kit::neg(a))) reg(R_S3) = 2;
    } else if (kit::as_signed(r) < kit::as_signed(a)) {
      reg(R_S3) = 1;
    }
    const u32 v = reg(R_S2);
    const u32 selector = (v == 9 || v == 8) ? 4 : v == 7 ? 3 : v == 6 ? 2 : v == 5 ? 1 : 0;
    reg(R_S5) = psp_load_u32(kit::add(SHOT_VALUE_ROWS, kit::mul(4, v)));
    reg(R_S6) = psp_load_u16(SPREAD_BASES + 2 * selector);
  }
  for (reg(R_S4) = 4; kit::as_signed(reg(R_S4)) >= 0; reg(R_S4) = kit::sub(reg(R_S4), 1)) {
    reg(R_A3) = psp_load_u8(kit::add(reg(R_S5), kit::sub(4, reg(R_S4))));
    if (reg(R_A3) != NO_PART) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kit::mul(reg(R_S6), psp_load_u8(SPREAD_FACTORS + reg(R_S4))) & 0xFFFF;
      reg(R_T0) = reg(R_S4);
      reg(R_T1) = reg(R_S3);
      reg(R_T2) = reg(R_S2);
      KIT_CALL(0x09b8c574, shot_projectile_spawn_part);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8c5f8 shot_projectile_spawn_part: a0 spawner, a1 owner, a2 spread angle (u16), a3 kind,
// t0 index, t1 roll, t2 shot value. A 256-byte part from the manager's heap, filled from the
// owner, its stats and skills read, linked; nothing when the heap is full. 48 bytes: s0 the
// block +0, s1 owner +4, s2 angle +8, s3 kind +12, s4 index +16, s5 roll +20, s6 value +24, s7
// spawner +28, ra +44.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_SPAWN_PART{
    48, {{R_RA, 44}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(shot_projectile_spawn_part);
KIT_BODY(shot_projectile_spawn_part) {
  KIT_BEGIN(shot_projectile_spawn_part);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_SPAWN_PART);
  reg(R_S7) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_S4) = reg(R_T0) & 0xFF;
  reg(R_S5) = reg(R_T1) & 0xFF;
  reg(R_S6) = reg(R_T2);
  TF_ALLOCATE(R_S0, SHOT_PROJECTILE_SIZE);
  TF_CONSTRUCT(R_S0, shot_projectile_construct);
  {
    const u32 p = reg(R_S0), owner = reg(R_S1);
    psp_store_u8(p + TASK_OBJECT_CLASS_CODE, SHOT_PROJECTILE_CODE);
    psp_store_u8(p + TASK_OBJECT_KIND, reg(R_S3));
    psp_store_u8(p + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u32(p + TASK_OBJECT_OWNER, owner);
    psp_store_u8(p + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u16(p + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
    psp_store_u32(p + TASK_OBJECT_ANGLE_X, 0);
    psp_store_u32(p + TASK_OBJECT_ANGLE_Y, reg(R_S2));
    psp_store_u8(p + TASK_OBJECT_STATE_BYTE3, reg(R_S4));
    psp_store_u16(p + TASK_OBJECT_SEED, kit::mul(kit::add(kit::mul(2, reg(R_S4)), 1), psp_load_u16(owner + GAME_ACTOR_ACTION_SEED)));
    psp_store_u8(p + SHOT_PROJECTILE_SHOT_LEVEL, psp_load_u8(owner + PLAYER_CHARACTER_NET_1550) & 3);
    psp_store_u8(p + SHOT_PROJECTILE_PROJECTILE_CLASS, psp_load_u16(kind_row(p) + SHOT_PROJECTILE_KIND_ROW_CLASS) & 0xFF);
  }
  reg(R_A0) = reg(R_S7);
  reg(R_A1) = kit::add(reg(R_S0), SHOT_PROJECTILE_RECORD);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(6, shot_projectile_copy_owner_stats);
  reg(R_A0) = reg(R_S7);
  reg(R_A1) = kit::add(reg(R_S0), SHOT_PROJECTILE_RECORD);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(7, shot_projectile_read_owner_skills);
  psp_store_u8(reg(R_S0) + SHOT_PROJECTILE_ROLL, reg(R_S5));
  psp_store_u16(reg(R_S0) + SHOT_PROJECTILE_SHOT_VALUE, reg(R_S6));
  task_object_link_last(reg(R_S0));
tf_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8c7b0 shot_projectile_copy_owner_stats: a0 spawner, a1 the part's record (+224), a2
// owner. The owner's power factor and shot code, then on to the owner's elements (+244, +246).
KIT_BODY(shot_projectile_copy_owner_stats) {
  KIT_ENTER(shot_projectile_copy_owner_stats);
  {
    const u32 part = kit::sub(reg(R_A1), SHOT_PROJECTILE_RECORD);
    psp_store_u32(part + SHOT_PROJECTILE_POWER_FACTOR, psp_load_u32(reg(R_A2) + PLAYER_CHARACTER_POWER_FACTOR));
    psp_store_u8(part + SHOT_PROJECTILE_SHOT_CODE, psp_load_u8(reg(R_A2) + PLAYER_CHARACTER_BOUND_CATEGORY));
    reg(R_A3) = kit::add(part, SHOT_PROJECTILE_ELEMENT_VALUE);
    reg(R_A1) = reg(R_A2);
    reg(R_A2) = kit::add(part, SHOT_PROJECTILE_ELEMENT_BITS);
  }
  KIT_TAIL(task_object_read_owner_elements);
}

// The skill bit BIT into the record's halfword in s1 when v0 is set.
#define SHOT_SKILL_BIT(BIT)                                                                                \
  if (reg(R_V0) != 0) {                                                                                    \
    const u32 at = kit::add(reg(R_S1), SHOT_PROJECTILE_SKILL_BITS - SHOT_PROJECTILE_RECORD);               \
    psp_store_u16(at, psp_load_u16(at) | (BIT));                                                           \
  }

// 0x09b8c7d8 shot_projectile_read_owner_skills: a0 spawner, a1 the part's record (+224), a2
// owner. The part's skill bits (+242) from the owner's skills and the saved list. 32 bytes: s0
// spawner +0, s1 the record +4, s2 owner +8, s3 a kept answer +12, ra +28.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_READ_OWNER_SKILLS{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(shot_projectile_read_owner_skills);
KIT_BODY(shot_projectile_read_owner_skills) {
  KIT_BEGIN(shot_projectile_read_owner_skills);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_READ_OWNER_SKILLS);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u16(kit::add(reg(R_S1), SHOT_PROJECTILE_SKILL_BITS - SHOT_PROJECTILE_RECORD), 0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, reg(R_S2), 67);
  SHOT_SKILL_BIT(0x01)
  KIT_CALL_NOADDR_WITH(2, eboot::player_skill_list_contains, reg(R_S2), 172);
  if (reg(R_V0) != 0) {
    SHOT_SKILL_BIT(0x02)
  } else {
    KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, reg(R_S2), 171);
    reg(R_S3) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(4, eboot::player_save_list_contains, reg(R_S2), 36);
    if (reg(R_S3) != 0) {
      reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
      SHOT_SKILL_BIT(0x04)
    } else {
      SHOT_SKILL_BIT(0x02)
    }
  }
  KIT_CALL_NOADDR_WITH(5, eboot::player_save_list_contains, reg(R_S2), 9);
  SHOT_SKILL_BIT(0x40)
  KIT_CALL_NOADDR_WITH(6, eboot::player_save_list_contains, reg(R_S2), 18);
  SHOT_SKILL_BIT(0x80)
  // The class's own skill, or skill 210 for any class.
  for (reg(R_S3) = 0; reg(R_S3) < 3; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    if (psp_load_u8(kit::add(reg(R_S1), SHOT_PROJECTILE_PROJECTILE_CLASS - SHOT_PROJECTILE_RECORD)) != SKILL_CLASSES[reg(R_S3)]) continue;
    KIT_CALL_NOADDR_WITH(7, eboot::player_skill_list_contains, reg(R_S2), CLASS_SKILLS[reg(R_S3)]);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(8, eboot::player_skill_list_contains, reg(R_S2), ANY_CLASS_SKILL);
    }
    SHOT_SKILL_BIT(CLASS_SKILL_BITS[reg(R_S3)])
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- drawing and angles ----

// 0x09b8c9f8 shot_projectile_draw: a0 part, a1 slot. In the current area, projectile part 149
// of the common model at the slot's point, turned about X then Y along the velocity (straight
// flight) or by the spin fall's angle words. 112 bytes: the world matrix at +16, the velocity's
// yaw at +80, s0 part +96, s1 slot +100, ra +108.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_DRAW{112, {{R_RA, 108}, {R_S1, 100}, {R_S0, 96}}};
KIT_ENTRIES(shot_projectile_draw);
KIT_BODY(shot_projectile_draw) {
  KIT_BEGIN(shot_projectile_draw);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID) ==
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    if (psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_DRAW_FORM) == 0) {
      SHOT_ATAN2(1, psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY), psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8));
      psp_store_float(reg(R_SP) + 80, radians_direct(projectile::angle16(freg(0))));
      {
        const f32 vx = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY);
        const f32 vz = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
        SHOT_SQRT(2, vx * vx + vz * vz);
      }
      SHOT_ATAN2(3, psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4), freg(0));
      freg(0) = radians_direct(projectile::angle16(-freg(0)));
      freg(1) = psp_load_float(reg(R_SP) + 80);
    } else {
      freg(0) = radians_direct(psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X));
      freg(1) = radians_direct(psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));
    }
    {
      const f32 cx = vec::vcos(freg(0)), sx = vec::vsin(freg(0)), cy = vec::vcos(freg(1)), sy = vec::vsin(freg(1));
      const f32 rx[3][3] = {{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
      const f32 ry[3][3] = {{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
      const u32 w = kit::add(reg(R_SP), 16);
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) {
          f32 s = 0.0f;
          for (u32 k = 0; k < 3; ++k) s = s + rx[i][k] * ry[k][j];
          psp_store_float(w + 16 * i + 4 * j, s);
        }
        psp_store_float(w + 16 * i + 12, 0.0f);
      }
      for (u32 j = 0; j < 3; ++j) psp_store_float(w + 48 + 4 * j, psp_load_float(reg(R_S1) + TASK_SLOT_POSITION + 4 * j));
      psp_store_float(w + MATRIX4_ROW_3 + 4 * 3, 1.0f);
    }
    reg(R_A0) = kit::add(reg(R_SP), 16);
    reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS + 16);
    KIT_CALL_NOADDR(4, eboot::world_matrix_translate_load);
    reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = PROJECTILE_PART;
    reg(R_A2) = 255;
    KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
    reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = 0;
    reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
    reg(R_A3) = PROJECTILE_PART;
    KIT_CALL_NOADDR(6, eboot::model_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8cdc8 math_sqrtf: f0 = the VFPU square root of f12.
KIT_BODY(math_sqrtf) {
  KIT_ENTER(math_sqrtf);
  freg(0) = vec::vsqrt(freg(12));
  KIT_RETURN();
}

// 0x09b8cdf0 math_atan2f: f0 = atan2(f12, f13) in radians: the quarter turns of the ratio's arc
// sine, corrected by quadrant; atan2(0, x) is 0 for x >= 0 (-0 too) and pi for x < 0.
KIT_BODY(math_atan2f) {
  KIT_ENTER(math_atan2f);
  {
    const f32 y = freg(12), x = freg(13);
    if (y == 0.0f) {
      freg(0) = x >= 0.0f ? 0.0f : actor_angle::PI;
    } else {
      const f32 t = y / x;
      f32 r = 1.0f;
      if (!actor_angle::infinite(t)) {
        const f32 u = actor_angle::magnitude(t);
        const f32 root = vec::vsqrt(1.0f + u * u);
        r = u < 1.0f ? actor_angle::unary(actor_angle::VASIN, u / root)
                     : 1.0f - actor_angle::unary(actor_angle::VASIN, 1.0f / root);
      }
      if (x < 0.0f) r = 2.0f - r;
      freg(0) = r * actor_angle::sign(y) * actor_angle::HALF_PI;
    }
  }
  KIT_RETURN();
}

// ---- launch, flight states and draw queueing ----

// 0x09b8cf60 shot_projectile_queue_draw: a0 part, a1 flag. A slot not marked queued goes into
// render layer 5 at its point (marked when the flag is 0); then the base's empty version.
PROJECTILE_QUEUE_DRAW(shot_projectile_queue_draw)

// 0x09b8cfe8 shot_projectile_start: a0 part. The kind's row (k + 1), the power, the flags, the
// stage start, the launch at the owner's joint 14 along the joint's X axis, speed and gravity from
// the kind and level rows and the seed, the stage values, a slot with the draw handler, a serial,
// virtual +36 and the flight state; without a slot the default state instead. 64 bytes: the
// joint's axis at +16 (its yaw +28, pitch +32), the speed spread +36, the gravity spread +40, s0
// part +44, s1 owner +48, ra +60.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_START{64, {{R_RA, 60}, {R_S1, 48}, {R_S0, 44}}};
KIT_ENTRIES(shot_projectile_start);
KIT_BODY(shot_projectile_start) {
  KIT_BEGIN(shot_projectile_start);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_START);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
  reg(R_A3) = SHOT_PROJECTILE_SHOT_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, shot_projectile_compute_power);
  {
    const u32 type = psp_load_u16(reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS);
    const bool class2 = kit::sext16(psp_load_u16(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_CLASS)) == 2;
    const u32 low = (type == 1 || type == 2 || type == 4) ? 0x0009 : 0x0019;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = class2 ? low : (low | 0x1000);
  }
  KIT_CALL_NOADDR(4, task_object_set_flags192);
  {
    const u32 p = reg(R_S0);
    psp_store_float(p + SHOT_PROJECTILE_POWER_BASE, static_cast<f32>(kit::as_signed(psp_load_u8(p + TASK_OBJECT_POWER))));
    task_forms::take_row_word(p, SHOT_WORDS);
    psp_store_u8(p + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u8(p + TASK_OBJECT_STATE_BYTE2, 0);
    psp_store_u8(p + SHOT_PROJECTILE_DRAW_FORM, 0);
    psp_store_u8(p + SHOT_PROJECTILE_STAGE_INDEX, psp_load_u8(p + SHOT_PROJECTILE_SHOT_CODE) == 5 ? 1 : 0);
    psp_store_u16(p + TASK_OBJECT_FRAME_COUNTER, 0);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = LAUNCH_JOINT;
  KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_POSITION + 4 * i, psp_load_u32(reg(R_V0) + 48 + 4 * i));
    psp_store_u32(reg(R_SP) + 16 + 4 * i, psp_load_u32(reg(R_V0) + 4 * i));
  }
  SHOT_AIM(6, 16);
  {
    const u32 p = reg(R_S0);
    psp_store_u32(p + TASK_OBJECT_ANGLE_X, kit::add(psp_load_u32(p + TASK_OBJECT_ANGLE_X), psp_load_u32(reg(R_SP) + 32)));
    psp_store_u32(p + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(p + TASK_OBJECT_ANGLE_Y), psp_load_u32(reg(R_SP) + 28)));
    psp_store_u16(p + TASK_OBJECT_OWNER_YAW, psp_load_u32(p + TASK_OBJECT_ANGLE_Y));
    psp_store_float(reg(R_SP) + 36, level_float(p, SHOT_PROJECTILE_LEVEL_ROW_SPEED_SPREAD) * kind_float(p, SHOT_PROJECTILE_KIND_ROW_SPEED_SPREAD));
    f32 fg = level_float(p, SHOT_PROJECTILE_LEVEL_ROW_GRAVITY_SPREAD) * kind_float(p, SHOT_PROJECTILE_KIND_ROW_GRAVITY_SPREAD);
    const u32 skills = psp_load_u16(p + SHOT_PROJECTILE_SKILL_BITS);
    if ((skills & 0x02) != 0) {
      fg = fg * 2.0f;
    } else if ((skills & 0x04) != 0) {
      fg = fg * 0.5f;
    }
    psp_store_float(reg(R_SP) + 40, fg);
    reg(R_A0) = p;
    reg(R_A1) = psp_load_u16(p + TASK_OBJECT_SEED);
    reg(R_A2) = 16;
  }
  KIT_CALL_NOADDR(7, shot_projectile_unpack_unsigned);
  {
    const u32 p = reg(R_S0);
    f32 speed = level_float(p, SHOT_PROJECTILE_LEVEL_ROW_SPEED) + kind_float(p, SHOT_PROJECTILE_KIND_ROW_SPEED) + freg(0) * psp_load_float(reg(R_SP) + 36);
    if (kit::sext16(psp_load_u16(kind_row(p) + SHOT_PROJECTILE_KIND_ROW_CLASS)) == 0) {
      speed = speed * (1.0f - 0.2f * static_cast<f32>(kit::as_signed(psp_load_u8(p + TASK_OBJECT_STATE_BYTE3))));
    }
    set3(p + TASK_OBJECT_VELOCITY, 0.0f, 0.0f, speed);
    turn(p + TASK_OBJECT_VELOCITY, psp_load_u32(p + TASK_OBJECT_ANGLE_X), psp_load_u32(p + TASK_OBJECT_ANGLE_Y), true);
    reg(R_A0) = p;
    reg(R_A1) = psp_load_u16(p + TASK_OBJECT_SEED) >> 1;
    reg(R_A2) = 15;
  }
  KIT_CALL_NOADDR(8, shot_projectile_unpack_unsigned);
  {
    const u32 p = reg(R_S0);
    const f32 down = level_float(p, SHOT_PROJECTILE_LEVEL_ROW_GRAVITY) + kind_float(p, SHOT_PROJECTILE_KIND_ROW_GRAVITY);
    set3(p + TASK_OBJECT_ACCELERATION, 0.0f, freg(0) * psp_load_float(reg(R_SP) + 40) - down, 0.0f);
    save_position(p);
  }
  if (kit::sext16(psp_load_u16(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_STAGE_LIST)) != 0xFFFFFFFF) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, shot_projectile_apply_stage);
  }
  PROJECTILE_TAKE_SLOT(10, SHOT_PROJECTILE_DRAW_STATE)
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(13, task_object_take_serial);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(14, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
    SHOT_STATE(15, SHOT_PROJECTILE_FLIGHT_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8d5a8 shot_projectile_fly: a0 part. One frame of flight: an end request, the spin fall,
// the time-out after 100 frames, the fall, the frames after the stage list, else the flight
// step; the slot follows.
KIT_ENTRIES(shot_projectile_fly);
KIT_BODY(shot_projectile_fly) {
  KIT_BEGIN(shot_projectile_fly);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STOP_REQUEST) != 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    SHOT_STATE(1, END_REQUEST_STATE);
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3) == SPIN_FALL) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), SHOT_PROJECTILE_RECORD);
    KIT_CALL_NOADDR(2, shot_projectile_spin_fall_step);
    if ((reg(R_V0) & 0xFF) != 0) {
      SHOT_STATE(3, SPIN_DONE_STATE);
    } else {
      projectile::slot_follow(reg(R_S0));
    }
    KIT_FRAME_RETURN();
  }
  if (kit::as_signed(inc_s16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) >= static_cast<s32>(TIME_OUT)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    SHOT_STATE(4, TIME_OUT_STATE);
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3) == FALLING) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, shot_projectile_fall_step);
    projectile::slot_follow(reg(R_S0));
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_STAGE_INDEX) == STAGES_DONE) {
    const u32 n = kit::add(psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_END_COUNT), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + SHOT_PROJECTILE_END_COUNT, n);
    if (n >= 4) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
      SHOT_STATE(6, STAGES_DONE_STATE);
      KIT_FRAME_RETURN();
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, shot_projectile_flight_step);
  projectile::slot_follow(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8d7f0 shot_projectile_finish: a0 part. Inactive, the finish state, the slot given back.
PROJECTILE_FINISH(shot_projectile_finish, FINISH_STATE)

// 0x09b8d880 shot_projectile_hit_step: a0 part. After a hit: a falling part or a kind that does
// not pierce takes its state; a piercing one counts the hit (a pause of 2, or inactive at its
// limit) and flies on until its time-out.
KIT_ENTRIES(shot_projectile_hit_step);
KIT_BODY(shot_projectile_hit_step) {
  KIT_BEGIN(shot_projectile_hit_step);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3) == FALLING) {
    SHOT_STATE(1, HIT_FALLING_STATE);
    projectile::slot_follow(reg(R_S0));
    KIT_FRAME_RETURN();
  }
  if (psp_load_u8(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_HIT_MODE) != PIERCING) {
    SHOT_STATE(2, HIT_STOP_STATE);
    projectile::slot_follow(reg(R_S0));
    KIT_FRAME_RETURN();
  }
  {
    const u32 hits = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, hits);
    if (hits < psp_load_u8(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_HIT_LIMIT)) {
      psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT, 2);
    } else {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    }
  }
  SHOT_STATE(3, HIT_PIERCE_STATE);
  if (kit::as_signed(inc_s16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) >= static_cast<s32>(TIME_OUT)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    SHOT_STATE(4, HIT_TIME_OUT_STATE);
    KIT_FRAME_RETURN();
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, shot_projectile_flight_step);
  projectile::slot_follow(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- rebound ----

// 0x09b8db10 shot_projectile_rebound: a0 part. A 40 % roll on the shifted seed reclaims the part
// for the object it sticks to (thrown back at its former owner with sound 150 in the current
// area); otherwise it is deflected back the way it came with a random spread and tumble. Both
// take the rebound state and call virtual +36. 64 bytes: the direction at +16 (yaw +28, pitch
// +32), s0 part +44, s1 former owner +48, ra +60.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_REBOUND{64, {{R_RA, 60}, {R_S1, 48}, {R_S0, 44}}};
KIT_ENTRIES(shot_projectile_rebound);
KIT_BODY(shot_projectile_rebound) {
  KIT_BEGIN(shot_projectile_rebound);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_REBOUND);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::srl(psp_load_u16(reg(R_S0) + TASK_OBJECT_SEED), psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3) & 31) & 0xFFFF;
  KIT_CALL_NOADDR(1, task_object_roll40);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3, SPIN_FALL);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(reg(R_SP) + 16 + i, psp_load_float(reg(R_S0) + TASK_OBJECT_SECOND_POSITION + i) -
                                             psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + i));
    }
    SHOT_AIM(2, 16);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_SP) + 32, kit::sub(kit::sub(psp_load_u32(reg(R_SP) + 32), 512), reg(R_V0) & 0x7FF) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_SP) + 28, kit::sub(kit::add(psp_load_u32(reg(R_SP) + 28), reg(R_V0) & 0x3FFF), 8192) & 0xFFFF);
    psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 1.0f + static_cast<f32>(kit::as_signed(reg(R_V0) & 31)));
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8, 10.0f + static_cast<f32>(kit::as_signed(reg(R_V0) & 7)));
    psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                    -1.8f - static_cast<f32>(kit::as_signed(reg(R_V0) & 31)) * 0.03125f);
    psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
    turn(reg(R_S0) + TASK_OBJECT_VELOCITY, psp_load_u32(reg(R_SP) + 32), psp_load_u32(reg(R_SP) + 28));
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y, reg(R_V0) & 0xFFFF);
  } else {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3, FALLING);
    reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    {
      const u32 p = reg(R_S0), next = psp_load_u32(p + TASK_OBJECT_HIT_TARGET);
      psp_store_u8(p + TASK_OBJECT_OWNER_INDEX, psp_load_u16(next + GAME_ACTOR_TASK_SLOT) & 0xFF);
      psp_store_u8(p + TASK_OBJECT_OWNER_STATE, psp_load_u8(next + GAME_ACTOR_CATEGORY));
      psp_store_u32(p + TASK_OBJECT_OWNER, next);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x1200;
    KIT_CALL_NOADDR(10, task_object_set_flags192);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A2) = RECLAIM_ROW;
    reg(R_A3) = SHOT_PROJECTILE_SHOT_ROWS;
    KIT_CALL_NOADDR(11, task_object_load_record);
    task_forms::take_row_word(reg(R_S0), SHOT_WORDS);
    for (u32 i = 0; i < 12; i += 4) {
      const f32 target = psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION + i) + (i == 4 ? 100.0f : 0.0f);
      psp_store_float(reg(R_SP) + 16 + i, target - psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + i));
    }
    SHOT_AIM(12, 16);
    {
      const u32 p = reg(R_S0);
      psp_store_u32(p + TASK_OBJECT_ANGLE_X, psp_load_u32(reg(R_SP) + 32));
      psp_store_u32(p + TASK_OBJECT_ANGLE_Y, psp_load_u32(reg(R_SP) + 28));
      psp_store_u16(p + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_SP) + 28));
      set3(p + TASK_OBJECT_VELOCITY, 0.0f, 0.0f, 100.0f);
      turn(p + TASK_OBJECT_VELOCITY, psp_load_u32(p + TASK_OBJECT_ANGLE_X), psp_load_u32(p + TASK_OBJECT_ANGLE_Y));
      set3(p + TASK_OBJECT_ACCELERATION, 0.0f, -1.5f, 0.0f);
      save_position(p);
    }
    if (psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID) ==
        psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(13, task_object_sound_tag);
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 1;
      reg(R_A2) = 150;
      reg(R_A3) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_T3) = 3;
      psp_store_u32(reg(R_SP), 0);
      psp_store_u32(reg(R_SP) + 4, 0);
      psp_store_u32(reg(R_SP) + 8, 0);
      KIT_CALL_NOADDR(14, eboot::sound_effect_request_at);
    }
  }
  SHOT_STATE(15, REBOUND_STATE);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(16, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- power and stage values ----

// 0x09b8e1c0 shot_projectile_compute_power: a0 part. The attribute from the base set-up or the
// owner's elements, then the power byte by the shot's factor, the saved list, the shot code, the
// level, the roll and the skill bits. 32 bytes: the power factor at +16, s0 part +20, ra +28.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_COMPUTE_POWER{32, {{R_RA, 28}, {R_S0, 20}}};
KIT_ENTRIES(shot_projectile_compute_power);
KIT_BODY(shot_projectile_compute_power) {
  KIT_BEGIN(shot_projectile_compute_power);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_COMPUTE_POWER);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_ROW_BYTE31) != 11) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_SHOT_CODE);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, task_object_attribute_setup);
    {
      const u32 p = reg(R_S0);
      const u32 level = psp_load_u8(p + SHOT_PROJECTILE_SHOT_LEVEL);
      if (psp_load_u16(p + TASK_OBJECT_ELEMENT_FLAGS) == 0) {
        psp_store_u16(p + TASK_OBJECT_ELEMENT_FLAGS, psp_load_u16(p + SHOT_PROJECTILE_ELEMENT_BITS));
        psp_store_u8(p + TASK_OBJECT_ELEMENT_VALUE, psp_load_u8(p + SHOT_PROJECTILE_ELEMENT_VALUE));
        if (psp_load_u8(p + TASK_OBJECT_ELEMENT_VALUE) != 0) {
          psp_store_u8(p + TASK_OBJECT_ELEMENT_CODE, 35);
          psp_store_u8(p + TASK_OBJECT_ELEMENT_VALUE,
                       to_byte(static_cast<f32>(kit::as_signed(psp_load_u8(p + TASK_OBJECT_ELEMENT_VALUE))) *
                                   psp_load_float(FALLBACK_FACTORS + 4 * level),
                               true));
        }
      } else {
        const u32 owner = psp_load_u32(p + TASK_OBJECT_OWNER);
        const u32 flags = psp_load_u32(EQUIPMENT_FLAGS + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(owner + PLAYER_CHARACTER_EQUIP_ID));
        const u32 type = psp_load_u16(p + TASK_OBJECT_ELEMENT_FLAGS);
        const u32 table = type == 4 ? TYPE4_FACTORS : type == 1 ? TYPE1_FACTORS : TYPE_FACTORS;
        const u32 marker = type == 4 ? 0x100 : type == 1 ? 0x200 : 0x80;
        f32 f = psp_load_float(table + 4 * level);
        if ((flags & marker) != 0) f = f * 1.5f;
        const u32 skills = psp_load_u16(p + SHOT_PROJECTILE_SKILL_BITS);
        if ((skills & 0x01) != 0) f = f * 1.125f;
        if ((skills & 0x40) != 0) f = f * 1.125f;
        const u32 base = psp_load_u8(kit::add(ATTRIBUTE_BASES, kit::sext16(psp_load_u16(p + SHOT_PROJECTILE_SHOT_VALUE))));
        psp_store_u8(p + TASK_OBJECT_ELEMENT_VALUE, to_byte(static_cast<f32>(kit::as_signed(base)) * f, false));
      }
      psp_store_float(reg(R_SP) + 16, psp_load_float(p + SHOT_PROJECTILE_POWER_FACTOR));
      reg(R_A0) = psp_load_u32(p + TASK_OBJECT_OWNER);
      reg(R_A1) = 36;
    }
    KIT_CALL_NOADDR(2, eboot::player_save_list_contains);
    {
      const u32 p = reg(R_S0);
      f32 power = psp_load_float(reg(R_SP) + 16);
      if (reg(R_V0) == 1) power = power * 1.05f;
      if (psp_load_u8(p + SHOT_PROJECTILE_SHOT_CODE) == 1) power = power * 1.5f;
      if (psp_load_u8(p + TASK_OBJECT_POWER) != 0) {
        const u32 skills = psp_load_u16(p + SHOT_PROJECTILE_SKILL_BITS);
        u32 i = psp_load_u8(p + SHOT_PROJECTILE_SHOT_LEVEL);
        if ((skills & 0x80) != 0 && i == 0) i = 4;
        power = power * psp_load_float(SHOT_PROJECTILE_POWER_FACTORS + 4 * i);
        const u32 roll = psp_load_u8(p + SHOT_PROJECTILE_ROLL);
        if (roll == 1) power = power * 1.25f;
        if (roll == 2) power = power * 0.75f;
        mark_roll(p);
        if ((skills & 0x08) != 0) power = power * 1.1f;
        if ((skills & 0x10) != 0) power = power * 1.1f;
        if ((skills & 0x20) != 0) power = power * 1.3f;
        psp_store_u8(p + TASK_OBJECT_POWER, to_byte(static_cast<f32>(kit::as_signed(psp_load_u8(p + TASK_OBJECT_POWER))) * power, true));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8e628 shot_projectile_apply_stage: a0 part. For stage indices below 5 and the staged
// effect codes: the stage's effect code with the roll's mark, the stage byte and, from a non-zero
// power base, the stage's power byte.
KIT_BODY(shot_projectile_apply_stage) {
  KIT_ENTER(shot_projectile_apply_stage);
  {
    const u32 p = reg(R_A0);
    const u32 stage = psp_load_u8(p + SHOT_PROJECTILE_STAGE_INDEX);
    const u32 code = psp_load_u8(p + TASK_OBJECT_ELEMENT_CODE) & 0x3F;
    u32 list = 0;
    if (code == 34 || code == 35 || code == 36 || code == 37) list = STAGE_CODES_B;
    if (code == 10 || code == 12 || code == 14 || code == 16) list = STAGE_CODES_A;
    if (psp_load_u8(p + TASK_OBJECT_POWER) != 0 && stage < 5 && list != 0) {
      psp_store_u8(p + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(list + stage));
      mark_roll(p);
      psp_store_u8(p + SHOT_PROJECTILE_STAGE_BYTE, psp_load_u8(STAGE_BYTES + stage));
      const f32 base = psp_load_float(p + SHOT_PROJECTILE_POWER_BASE);
      if (base != 0.0f) {
        const f32 x = psp_load_float(STAGE_POWERS + 4 * stage) * base;
        u32 power = kit::trunc_w(x) & 0xFF;
        if (!(x < 255.0f)) {
          power = 255;
        } else if (x <= 1.0f) {
          power = 1;
        }
        psp_store_u8(p + TASK_OBJECT_POWER, power);
      }
    }
  }
  KIT_RETURN();
}

// ---- flight and fall steps ----

// 0x09b8e808 shot_projectile_flight_step: a0 part. One frame by the kind's mode after a hit
// (stuck to a joint of the object it hit, or counting down to a re-arm), else free flight with
// the seeded sway and rise, the floor test and the stage advance. 64 bytes: the horizontal speed
// at +16, the sway at +20, the lateral push at +24, the push vector at +28, s0 part +48, ra +60.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_FLIGHT_STEP{64, {{R_RA, 60}, {R_S0, 48}}};
KIT_ENTRIES(shot_projectile_flight_step);
KIT_BODY(shot_projectile_flight_step) {
  KIT_BEGIN(shot_projectile_flight_step);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_FLIGHT_STEP);
  reg(R_S0) = reg(R_A0);
  save_position(reg(R_S0));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, FLIGHT_BYTE);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2) != 0) {
    const u32 mode = psp_load_u8(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_HIT_MODE);
    if (mode == ATTACHED) {
      if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) >=
          kit::as_signed(psp_load_u8(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_HIT_LIMIT))) {
        SHOT_STATE(1, ATTACH_LIMIT_STATE);
        goto done;
      }
      {
        const u32 t = psp_load_u32(reg(R_S0) + TASK_OBJECT_HIT_TARGET);
        if (t == 0 || psp_load_u8(t + GAME_ACTOR_MODE) == 3) {
          SHOT_STATE(2, ATTACH_LOST_STATE);
          goto done;
        }
      }
      if (psp_load_u8(reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND) == 1 &&
          actor_of_slot(psp_load_u8(reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX)) == 0) {
        SHOT_STATE(3, ATTACH_NO_ACTOR_STATE);
        goto done;
      }
      reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_HIT_TARGET);
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT));
      KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
      {
        const u32 m = reg(R_V0), p = reg(R_S0);
        const f32 ox = psp_load_float(p + TASK_OBJECT_VELOCITY), oy = psp_load_float(p + TASK_OBJECT_VELOCITY + 4),
                  oz = psp_load_float(p + TASK_OBJECT_VELOCITY + 8);
        for (u32 r = 0; r < 3; ++r) {
          const f32 v = psp_load_float(m + 16 * r) * ox + psp_load_float(m + 16 * r + 4) * oy +
                        psp_load_float(m + 16 * r + 8) * oz + psp_load_float(m + 48 + 4 * r);
          psp_store_float(p + TASK_OBJECT_POSITION + 4 * r, v);
        }
      }
      goto done;
    }
    if (mode == COUNTDOWN) {
      const u32 c = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT));
      if (c != 0) {
        psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT, kit::sub(c, 1));
        if (kit::sub(c, 1) == 0 && psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_STAGE_INDEX) != STAGES_DONE) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
          reg(R_A2) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
          reg(R_A3) = SHOT_PROJECTILE_SHOT_ROWS;
          KIT_CALL_NOADDR(5, task_object_load_record);
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(6, shot_projectile_compute_power);
          psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(SHOT_WORDS));
          psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
          for (u32 i = 0; i < 12; i += 4) {
            psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + i, psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + i) * 0.7f);
          }
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(7, shot_projectile_apply_stage);
        }
      }
    }
  }
  {
    const f32 vx = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY), vz = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
    SHOT_SQRT(8, vx * vx + vz * vz);
  }
  psp_store_float(reg(R_SP) + 16, freg(0));
  psp_store_float(reg(R_SP) + 24, 0.0f);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) < static_cast<s32>(SWAY_FRAMES)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + TASK_OBJECT_SEED);
    reg(R_A2) = psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER);
    reg(R_A3) = 12357;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(9, shot_projectile_noise);
    if (reg(R_V0) < 8192) {  // the noise is a 16-bit value
      f32 sway = kind_float(reg(R_S0), SHOT_PROJECTILE_KIND_ROW_SWAY) * level_float(reg(R_S0), SHOT_PROJECTILE_LEVEL_ROW_SWAY);
      const u32 skills = psp_load_u16(reg(R_S0) + SHOT_PROJECTILE_SKILL_BITS);
      if ((skills & 0x02) != 0) {
        sway = sway * 4.0f;
      } else if ((skills & 0x04) != 0) {
        sway = sway * 0.2f;
      }
      psp_store_float(reg(R_SP) + 20, sway);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S0) + TASK_OBJECT_SEED);
      reg(R_A2) = psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER);
      reg(R_A3) = 12577;
      reg(R_T0) = 4;
      KIT_CALL_NOADDR(10, shot_projectile_noise);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = 6;
      KIT_CALL_NOADDR(11, shot_projectile_unpack_signed);
      psp_store_float(reg(R_SP) + 24, freg(0) * psp_load_float(reg(R_SP) + 20));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + TASK_OBJECT_SEED);
  reg(R_A2) = psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER);
  reg(R_A3) = 5247;
  reg(R_T0) = 2;
  KIT_CALL_NOADDR(12, shot_projectile_noise);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(13, shot_projectile_unpack_unsigned);
  {
    const u32 p = reg(R_S0);
    const f32 rise = freg(0) * (level_float(p, SHOT_PROJECTILE_LEVEL_ROW_RISE) + kind_float(p, SHOT_PROJECTILE_KIND_ROW_RISE)) * psp_load_float(reg(R_SP) + 16);
    const u32 v = kit::add(reg(R_SP), 28);
    set3(v, psp_load_float(reg(R_SP) + 24), rise, 0.0f);
    turn(v, psp_load_u32(p + TASK_OBJECT_ANGLE_X), psp_load_u32(p + TASK_OBJECT_ANGLE_Y));
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(p + TASK_OBJECT_VELOCITY + i, psp_load_float(p + TASK_OBJECT_VELOCITY + i) + psp_load_float(v + i));
    }
  }
  reg(R_A0) = reg(R_S0);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) <
      kit::as_signed(kit::sext16(psp_load_u16(kind_row(reg(R_S0)) + SHOT_PROJECTILE_KIND_ROW_PLAIN_FRAMES)))) {
    KIT_CALL_NOADDR(14, task_object_move);
  } else {
    KIT_CALL_NOADDR(15, task_object_integrate);
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(16, game_sub::collision_probe_a);
  if (psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) <= freg(0)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    SHOT_STATE(17, FLOOR_STATE);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(18, shot_projectile_advance_stage);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(19, shot_projectile_apply_stage);
    if (psp_load_u8(reg(R_S0) + SHOT_PROJECTILE_STAGE_INDEX) == STAGES_DONE) {
      psp_store_u8(reg(R_S0) + SHOT_PROJECTILE_END_COUNT, 0);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8ee50 shot_projectile_advance_stage: a0 part. v0 = 1 when the frame counter has passed at
// least one stage time of the kind's list (the list's end marker finishes the stages and makes
// the part inactive), else 0. The loop at 0x09b8eea8 keeps the list in a1 and the result in v0.
KIT_ENTRIES(shot_projectile_advance_stage, inner(0x09b8eea8));
KIT_BODY(shot_projectile_advance_stage) {
  KIT_BEGIN(shot_projectile_advance_stage);
  reg(R_V0) = 0;
  {
    const u32 n = kit::sext16(psp_load_u16(kind_row(reg(R_A0)) + SHOT_PROJECTILE_KIND_ROW_STAGE_LIST));
    if (n == 0xFFFFFFFF) KIT_RETURN();
    reg(R_A1) = psp_load_u32(kit::add(STAGE_LISTS, kit::mul(4, n)));
  }
  if (psp_load_u8(reg(R_A0) + SHOT_PROJECTILE_STAGE_INDEX) == STAGES_DONE) KIT_RETURN();
  for (;;) {
    KIT_LABEL(0x09b8eea8);
    const u32 e = kit::sext8(psp_load_u8(reg(R_A1) + psp_load_u8(reg(R_A0) + SHOT_PROJECTILE_STAGE_INDEX)));
    if (kit::as_signed(e) >= kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + TASK_OBJECT_FRAME_COUNTER)))) break;
    reg(R_V0) = 1;
    if (kit::as_signed(e) < 0) {
      psp_store_u8(reg(R_A0) + SHOT_PROJECTILE_STAGE_INDEX, STAGES_DONE);
      psp_store_u8(reg(R_A0) + TASK_OBJECT_ROW_PHASE, 0);
      break;
    }
    const u32 next = kit::add(psp_load_u8(reg(R_A0) + SHOT_PROJECTILE_STAGE_INDEX), 1) & 0xFF;
    psp_store_u8(reg(R_A0) + SHOT_PROJECTILE_STAGE_INDEX, next);
    if (next == STAGES_DONE) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09b8eef8 shot_projectile_fall_step: a0 part. A plain fall (unaccelerated for 20 frames), the
// floor test.
KIT_ENTRIES(shot_projectile_fall_step);
KIT_BODY(shot_projectile_fall_step) {
  KIT_BEGIN(shot_projectile_fall_step);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  save_position(reg(R_S0));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, FLIGHT_BYTE);
  reg(R_A0) = reg(R_S0);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) < static_cast<s32>(SWAY_FRAMES)) {
    KIT_CALL_NOADDR(1, task_object_move);
  } else {
    KIT_CALL_NOADDR(2, task_object_integrate);
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, game_sub::collision_probe_a);
  if (psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4) <= freg(0)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    SHOT_STATE(4, FALL_FLOOR_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8efd0 shot_projectile_spin_fall_step: a0 part (a1 its record, unused). Inactive, drawn
// by its angle words; for 20 frames integrated with the pitch turning by 1,024. v0 = 1 after.
KIT_ENTRIES(shot_projectile_spin_fall_step);
KIT_BODY(shot_projectile_spin_fall_step) {
  KIT_BEGIN(shot_projectile_spin_fall_step);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u8(reg(R_S0) + SHOT_PROJECTILE_DRAW_FORM, 1);
  if (kit::as_signed(inc_s16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) > static_cast<s32>(SPIN_FRAMES)) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, task_object_integrate);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::sub(psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X), 1024));
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8f038 shot_projectile_noise: a1 seed, a2 step, a3 multiplier, t0 shift. v0 = ((seed +
// step x multiplier, low halves) >> shift, arithmetic) & 0xFFFF.
KIT_BODY(shot_projectile_noise) {
  KIT_ENTER(shot_projectile_noise);
  reg(R_V0) = kit::sra(kit::add(reg(R_A1) & 0xFFFF, kit::mul(reg(R_A2) & 0xFFFF, reg(R_A3) & 0xFFFF)), reg(R_T0)) & 0xFFFF;
  KIT_RETURN();
}

// 0x09b8f060 shot_projectile_unpack_unsigned: a1 value, a2 bit count. f0 = the low bits moved to
// the top of 16, x 1/64,000.
KIT_BODY(shot_projectile_unpack_unsigned) {
  KIT_ENTER(shot_projectile_unpack_unsigned);
  {
    const u32 s = kit::sub(16, reg(R_A2));
    const u32 bits = kit::sll(reg(R_A1) & kit::srl(0xFFFF, s), s);
    freg(0) = static_cast<f32>(kit::as_signed(bits)) * 1.5625e-5f;
  }
  KIT_RETURN();
}

// 0x09b8f0a8 shot_projectile_unpack_signed: a1 value, a2 bit count. f0 = (the low bits moved to
// the top of 16, as 16 bits) - 32768, x 1/64,000.
KIT_BODY(shot_projectile_unpack_signed) {
  KIT_ENTER(shot_projectile_unpack_signed);
  {
    const u32 s = kit::sub(16, reg(R_A2));
    const u32 bits = kit::sll(reg(R_A1) & kit::srl(0xFFFF, s), s) & 0xFFFF;
    freg(0) = static_cast<f32>(kit::as_signed(kit::sub(bits, 32768))) * 1.5625e-5f;
  }
  KIT_RETURN();
}

// 0x09b8f0f8 shot_projectile_get_shot_code: a0 part. v0 = its shot code.
KIT_BODY(shot_projectile_get_shot_code) {
  KIT_ENTER(shot_projectile_get_shot_code);
  reg(R_V0) = psp_load_u8(reg(R_A0) + SHOT_PROJECTILE_SHOT_CODE);
  KIT_RETURN();
}

}  // namespace game::game_task
