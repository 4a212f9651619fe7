// TaskClass4 (class code 22), the launched shots and short-lived zones in nine variants: the
// deleting destructor, the four initialisers (from an owner with its muzzle point or area
// emplacement, at a point without owner, with owner and point, staggered) and the factory that
// makes one at a zone point found from its owner. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_factory_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_class4.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 MUZZLE_VARIANT = 0, EMPLACEMENT_VARIANT = 1, LATE_VARIANT = 7;
struct Emplacements {
  u32 area, points, yaws;
};
constexpr Emplacements EMPLACEMENTS[] = {{176, 0x09C04FB8, 0x09C04FD0}, {25, 0x09C04F98, 0x09C04FB0}, {12, 0x09C04F80, 0x09C18FD8}};
constexpr u32 EMPLACEMENT_PITCH = 0xF05C;
constexpr u32 SKILL_A = 184, SKILL_B = 185, SKILL_A_PERCENT = 110, SKILL_B_PERCENT = 120;
constexpr u32 LATE_START = 0xFFD3;  // -45
constexpr u32 SECOND_MUZZLE_START = 0xFFFD;  // -3
constexpr u32 STAGGER = 20;
constexpr f32 MUZZLE_SIDE = 36.2f, MUZZLE_UP = 100.0f, MUZZLE_AHEAD = 75.0f;
constexpr f32 EMPLACEMENT_UP = 50.0f, EMPLACEMENT_AHEAD = 255.0f;

// (x, y, z) turned about X by the pitch word, then about Y by the yaw word, added to the
// object's position.
void add_turned(u32 shot, f32 x, f32 y, f32 z, bool pitch) {
  if (pitch) {
    const f32 p = node_forms::turn_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_X));
    const f32 c = vec::vcos(p), s = vec::vsin(p);
    const f32 py = y * c - z * s, pz = y * s + z * c;
    y = py;
    z = pz;
  }
  const f32 q = node_forms::turn_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_Y));
  const f32 c = vec::vcos(q), s = vec::vsin(q);
  const f32 qx = x * c + z * s, qz = z * c - x * s;
  const u32 p = shot + TASK_OBJECT_POSITION;
  psp_store_float(p, psp_load_float(p) + qx);
  psp_store_float(p + 4, psp_load_float(p + 4) + y);
  psp_store_float(p + 8, psp_load_float(p + 8) + qz);
}

// Steps of inits b, c and d: the class code and variant, no owner slot, the owner state byte.
void shot_head(u32 shot, u32 variant, u32 owner_state) {
  psp_store_u8(shot + TASK_OBJECT_CLASS_CODE, TASK_CLASS4_CODE);
  psp_store_u8(shot + TASK_OBJECT_KIND, variant & 0xFF);
  psp_store_u8(shot + TASK_OBJECT_OWNER_INDEX, 0);
  psp_store_u8(shot + TASK_OBJECT_OWNER_STATE, owner_state);
}

}  // namespace

// 0x09b892a0 task_class_4_destruct: a0 shot, a1 s16 flag; v0 = shot (0 for none).
TASK_NODE_OBJECT_DESTRUCT(task_class_4_destruct, TASK_CLASS4_VTABLE)

// 0x09b89318 task_class_4_init_a: a0 shot, a1 owner, a2 variant, a3 index. The owner's fields;
// variant 7 starts 45 frames late; variant 1 stands at its area's emplacement (no emplacement:
// the state record when set, and nothing more); variant 0 at the owner's muzzle, tilted by its
// aim, the second of a pair on the other side 3 frames late; then the owner's skill percent
// (variants 0 and 1) and the list link.
KIT_ENTRIES(task_class_4_init_a);
KIT_BODY(task_class_4_init_a) {
  KIT_BEGIN(task_class_4_init_a);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, TASK_CLASS4_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  psp_store_u8(reg(R_S0) + TASK_CLASS4_EMPLACEMENT, psp_load_u16(reg(R_S1) + GAME_ACTOR_ACTION_SEED) & 0xFF);
  psp_store_u16(reg(R_S0) + TASK_CLASS4_SPREAD, psp_load_u16(reg(R_S1) + GAME_ACTOR_ACTION_SEED) >> 8);
  psp_store_u8(reg(R_S0) + TASK_CLASS4_INDEX, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == LATE_VARIANT) {
    psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, LATE_START);
  } else if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == EMPLACEMENT_VARIANT) {
    const Emplacements* table = nullptr;
    for (const auto& e : EMPLACEMENTS) {
      if (psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID) == e.area) table = &e;
    }
    if (table == nullptr) {
      TASK_OBJECT_STATE_IF_SET(1, NO_EMPLACEMENT_STATE);
      task_object_link_last(reg(R_S0));
      kit::restore(R_S0, 0);
      kit::restore(R_S1, 4);
      kit::restore(R_RA, 12);
      kit::frame_close(16);
      KIT_RETURN();
    }
    const u32 row = psp_load_u8(reg(R_S0) + TASK_CLASS4_EMPLACEMENT);
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, table->points + 12 * row, 3);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, EMPLACEMENT_PITCH);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y, psp_load_u16(table->yaws + 2 * row));
    add_turned(reg(R_S0), 0.0f, EMPLACEMENT_UP, EMPLACEMENT_AHEAD, true);
  } else if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == MUZZLE_VARIANT) {
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_S1) + GAME_ACTOR_POSITION, 3);
    const s32 tilt = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STEP6_CHOICE)));  // the aim tilt
    const f32 d = static_cast<f32>(tilt) * (tilt < 0 ? 35.0f : 45.0f);
    const u32 u = kit::trunc_w(d * 0.01f * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::neg(u));
    psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    f32 side = MUZZLE_SIDE;
    if ((reg(R_A3) & 0xFFFF) != 0) {
      side = -MUZZLE_SIDE;
      psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, SECOND_MUZZLE_START);
    }
    add_turned(reg(R_S0), side, MUZZLE_UP, MUZZLE_AHEAD, false);
  }
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) <= EMPLACEMENT_VARIANT) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SKILL_A;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + TASK_CLASS4_SKILL_PERCENT, SKILL_A_PERCENT);
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = SKILL_B;
      KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
      if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + TASK_CLASS4_SKILL_PERCENT, SKILL_B_PERCENT);
    }
  }
  task_object_link_last(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b89870 task_class_4_init_b: a0 shot, a1 point (four floats), a2 variant, a3 area id, t0
// yaw, t1 index. No owner; the list link.
KIT_BODY(task_class_4_init_b) {
  KIT_ENTER(task_class_4_init_b);
  const u32 shot = reg(R_A0);
  shot_head(shot, reg(R_A2), 0);
  psp_store_u32(shot + TASK_OBJECT_OWNER, 0);
  psp_store_u16(shot + TASK_OBJECT_OWNER_YAW, reg(R_T0) & 0xFFFF);
  task_object_copy_words(shot + TASK_OBJECT_POSITION, reg(R_A1), 4);
  psp_store_u16(shot + TASK_OBJECT_AREA_ID, reg(R_A3) & 0xFFFF);
  psp_store_u32(shot + TASK_OBJECT_ANGLE_X, 0);
  psp_store_u32(shot + TASK_OBJECT_ANGLE_Y, reg(R_T0) & 0xFFFF);
  psp_store_u8(shot + TASK_CLASS4_EMPLACEMENT, 0);
  psp_store_u8(shot + TASK_CLASS4_INDEX, reg(R_T1) & 0xFF);
  psp_store_u16(shot + TASK_OBJECT_FRAME_COUNTER, 0);
  task_object_link_last(shot);
  KIT_RETURN();
}

// 0x09b89908 task_class_4_init_c: a0 shot, a1 owner, a2 variant, a3 byte, t0 point, t1 yaw.
// The point's three floats (+76 as the zero fill left it), the owner's area; the list link.
KIT_BODY(task_class_4_init_c) {
  KIT_ENTER(task_class_4_init_c);
  const u32 shot = reg(R_A0);
  shot_head(shot, reg(R_A2), 1);
  psp_store_u32(shot + TASK_OBJECT_OWNER, reg(R_A1));
  psp_store_u16(shot + TASK_OBJECT_OWNER_YAW, reg(R_T1) & 0xFFFF);
  task_object_copy_words(shot + TASK_OBJECT_POSITION, reg(R_T0), 3);
  psp_store_u16(shot + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_A1) + GAME_ACTOR_AREA));
  psp_store_u32(shot + TASK_OBJECT_ANGLE_X, 0);
  psp_store_u32(shot + TASK_OBJECT_ANGLE_Y, reg(R_T1) & 0xFFFF);
  psp_store_u8(shot + TASK_CLASS4_EMPLACEMENT, 0);
  psp_store_u8(shot + TASK_CLASS4_INDEX, reg(R_A3) & 0xFF);
  psp_store_u16(shot + TASK_OBJECT_FRAME_COUNTER, 0);
  task_object_link_last(shot);
  KIT_RETURN();
}

// 0x09b899c8 task_class_4_init_d: a0 shot, a1 owner, a2 point (four floats), a3 variant, t0
// index. Starts 20 frames later per index; the list link.
KIT_BODY(task_class_4_init_d) {
  KIT_ENTER(task_class_4_init_d);
  const u32 shot = reg(R_A0);
  shot_head(shot, reg(R_A3), 1);
  psp_store_u32(shot + TASK_OBJECT_OWNER, reg(R_A1));
  psp_store_u16(shot + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_A1) + GAME_ACTOR_YAW) & 0xFFFF);
  task_object_copy_words(shot + TASK_OBJECT_POSITION, reg(R_A2), 4);
  psp_store_u16(shot + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_A1) + GAME_ACTOR_AREA));
  psp_store_u32(shot + TASK_OBJECT_ANGLE_X, 0);
  psp_store_u32(shot + TASK_OBJECT_ANGLE_Y, 0);
  psp_store_u8(shot + TASK_CLASS4_EMPLACEMENT, 0);
  psp_store_u16(shot + TASK_OBJECT_FRAME_COUNTER, kit::neg(kit::mul(STAGGER, reg(R_T0) & 0xFF)) & 0xFFFF);
  task_object_link_last(shot);
  KIT_RETURN();
}

// 0x09b64f30 spawn_task_object_22: a1 owner, a2 variant, a3 byte. For an owner in the current
// area whose position has a zone point, one shot there with init c; v0 the shot or 0.
// The point at +32 of the frame, its yaw at +48.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_22_FRAME{
    64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(spawn_task_object_22);
KIT_BODY(spawn_task_object_22) {
  KIT_BEGIN(spawn_task_object_22);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_22_FRAME);
  TF_KEEP_MEDIUM();
  TF_AREA_TEST(R_S4);
  reg(R_A0) = kit::add(reg(R_S4), GAME_ACTOR_POSITION);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  reg(R_A2) = kit::add(reg(R_SP), 48);
  KIT_CALL_NOADDR(7, task_class_4_find_zone_point);
  if (reg(R_V0) != 1) goto tf_done;
  TF_ALLOCATE(R_S5, TASK_CLASS4_SIZE);
  TF_CONSTRUCT(R_S5, task_class_4_construct);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = kit::add(reg(R_SP), 32);
  reg(R_T1) = psp_load_u16(reg(R_SP) + 48);
  KIT_CALL_NOADDR(6, task_class_4_init_c);
tf_done:
  reg(R_V0) = reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b65030 spawn_task_object_23: a1 owner. For an owner in the current area, one staggered
// variant-6 zone for each of indexes 0 and 1 whose spawn point the owner's kind gives (init d);
// an index whose 240 bytes the heap cannot give is skipped. 0x09b65068 is the loop's head (s0
// the index), 0x09b6511c the return (v0 the last zone made, or 0).
// 48 bytes: s0 +0, s1 the owner +4, s2 the zone +8, ra +12, the point +16.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_23_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_task_object_23, inner(0x09b65068), inner(0x09b6511c));
KIT_BODY(spawn_task_object_23) {
  KIT_BEGIN(spawn_task_object_23);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_23_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) KIT_JUMP(task_factory_epilogue_s0s2::address);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09b65068);  // spawn_task_object_23_loop
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_SP), 16);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, task_object_init_by_kind);
    if (reg(R_V0) == 1) {
      reg(R_A0) = kit::add(psp_load_u32(TASK_OBJECT_MANAGER_PTR), TASK_OBJECT_MANAGER_HEAP);
      reg(R_A1) = TASK_CLASS4_SIZE;
      reg(R_A2) = TASK_OBJECT_ALIGNMENT;
      KIT_CALL_NOADDR(3, eboot::heap_alloc);
      reg(R_S2) = reg(R_V0);
      if (reg(R_S2) != 0) {
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = 0;
        reg(R_A2) = TASK_CLASS4_SIZE;
        KIT_CALL_NOADDR(4, eboot::memset);
        reg(R_A0) = TASK_CLASS4_SIZE;
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(5, task_object_placement);
        reg(R_A0) = reg(R_V0);
        KIT_CALL_NOADDR(6, task_class_4_construct);
        reg(R_S2) = reg(R_V0);
        if (reg(R_S2) != 0) {
          reg(R_A0) = reg(R_S2);
          reg(R_A1) = reg(R_S1);
          reg(R_A2) = kit::add(reg(R_SP), 16);
          reg(R_A3) = 6;
          reg(R_T0) = reg(R_S0);
          KIT_CALL_NOADDR(7, task_class_4_init_d);
        }
      }
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (!kit::slt(reg(R_S0), 2)) break;
  }
  KIT_LABEL(0x09b6511c);  // task_factory_epilogue_s0s2
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
