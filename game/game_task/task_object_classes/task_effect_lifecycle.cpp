// TaskEffect's life outside its kind-switched routines: the three initialisers its factories
// call, the two spawns on behalf of a parent task object, the owner link, the kind's record row,
// the submission of its two draw nodes and the destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/game_task/task_slot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Kinds whose row does not move with the variant.
constexpr u32 FIXED_ROW_KINDS[] = {12, 15, 24, 28, 30, 31, 32, 34, 40, 41};
constexpr u32 DRAW_LAYER = 7;
constexpr u32 QUAD_ALIGN = ~15u;

bool fixed_row(u32 kind) {
  for (const u32 k : FIXED_ROW_KINDS) {
    if (k == kind) return true;
  }
  return false;
}

// The angles of an initialiser: the pitch's low half, and the owner's yaw plus the offset's low
// half (a 32-bit sum).
void initial_angles(u32 effect, u32 owner, u32 pitch, u32 yaw_offset) {
  psp_store_u32(effect + TASK_OBJECT_ANGLE_X, pitch & 0xFFFF);
  psp_store_u32(effect + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(owner + GAME_ACTOR_YAW), yaw_offset & 0xFFFF));
}

// The fields a spawn for a parent writes before the link: class, kind, variant, the owner's
// fields, the position quad (taken 16-byte aligned), the parent's owner kind.
void spawn_fields(u32 effect, u32 parent, u32 owner, u32 kind, u32 variant, u32 position) {
  psp_store_u8(effect + TASK_OBJECT_CLASS_CODE, TASK_EFFECT_CODE);
  psp_store_u8(effect + TASK_OBJECT_KIND, kind);
  psp_store_u8(effect + TASK_EFFECT_VARIANT, variant);
  psp_store_u8(effect + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(effect + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u32(effect + TASK_OBJECT_OWNER, owner);
  task_object_copy_words(effect + TASK_OBJECT_POSITION, position & QUAD_ALIGN, 4);
  psp_store_u16(effect + TASK_EFFECT_OWNER_KIND, psp_load_u16(parent + TASK_EFFECT_OWNER_KIND));
  psp_store_u8(effect + TASK_EFFECT_NO_JOINT_OFFSET, 1);
  psp_store_u8(effect + TASK_EFFECT_LEVEL, 0);
}

}  // namespace

// The 48-byte frame of the routines that keep eight values: s0..s7 at +0..+28, ra at +32.
constexpr kit::frame_layout LIFECYCLE_FRAME{
    48, {{R_RA, 32}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}}};

// An initialiser at a joint (LEVEL: the level byte): the joint's position, the joint and the
// owner's kind, the angles, then the owner link. 48 bytes: the effect, owner, joint, kind,
// variant, pitch, yaw offset and level in s0..s7 at +0..+28, ra at +32.
#define TASK_EFFECT_INIT_AT_JOINT(F, LEVEL)                                                           \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(LIFECYCLE_FRAME);                                                              \
    reg(R_S0) = reg(R_A0);                                                                            \
    reg(R_S1) = reg(R_A1);                                                                            \
    reg(R_S2) = reg(R_A2);                                                                            \
    reg(R_S3) = reg(R_A3);                                                                            \
    reg(R_S4) = reg(R_T0);                                                                            \
    reg(R_S5) = reg(R_T1);                                                                            \
    reg(R_S6) = reg(R_T2);                                                                            \
    reg(R_S7) = (LEVEL);                                                                              \
    reg(R_A0) = reg(R_S1);                                                                            \
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                            \
    reg(R_A2) = kit::sext16(reg(R_S2) & 0xFFFF);                                                      \
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);                                              \
    psp_store_u16(reg(R_S0) + TASK_EFFECT_INITIAL_JOINT, reg(R_S2));                                         \
    psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));      \
    initial_angles(reg(R_S0), reg(R_S1), reg(R_S5), reg(R_S6));                                       \
    psp_store_u8(reg(R_S0) + TASK_EFFECT_NO_JOINT_OFFSET, 0);                                              \
    psp_store_u8(reg(R_S0) + TASK_EFFECT_LEVEL, reg(R_S7));                                                \
    reg(R_A0) = reg(R_S0);                                                                            \
    reg(R_A1) = reg(R_S1);                                                                            \
    reg(R_A2) = reg(R_S3);                                                                            \
    reg(R_A3) = reg(R_S4);                                                                            \
    KIT_CALL_NOADDR(2, task_effect_attach_owner);                                                     \
    KIT_FRAME_CLOSE();                                                                                \
    KIT_RETURN();                                                                                     \
    KIT_END();                                                                                        \
  }

// 0x09b73328 task_effect_init_at_joint: a0 effect, a1 owner, a2 joint, a3 kind, t0 variant,
// t1 pitch, t2 yaw offset; level 0.
TASK_EFFECT_INIT_AT_JOINT(task_effect_init_at_joint, 0)

// 0x09b733e0 task_effect_init_at_joint_ex: as task_effect_init_at_joint, t3 the level byte.
TASK_EFFECT_INIT_AT_JOINT(task_effect_init_at_joint_ex, reg(R_T3) & 0xFF)

// 0x09b734a8 task_effect_init_at_point: a0 effect, a1 owner, a2 position (16 bytes, taken 16-byte
// aligned), a3 kind, t0 variant, t1 pitch, t2 yaw offset; no joint; on into the owner link.
KIT_BODY(task_effect_init_at_point) {
  KIT_ENTER(task_effect_init_at_point);
  task_object_copy_words(reg(R_A0) + TASK_OBJECT_POSITION, reg(R_A2) & QUAD_ALIGN, 4);
  psp_store_u16(reg(R_A0) + TASK_EFFECT_OWNER_KIND, psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE));
  psp_store_u16(reg(R_A0) + TASK_EFFECT_INITIAL_JOINT, 0);
  initial_angles(reg(R_A0), reg(R_A1), reg(R_T1), reg(R_T2));
  psp_store_u8(reg(R_A0) + TASK_EFFECT_NO_JOINT_OFFSET, 0);
  psp_store_u8(reg(R_A0) + TASK_EFFECT_LEVEL, 0);
  reg(R_A2) = reg(R_A3);
  reg(R_A3) = reg(R_T0);
  KIT_TAIL(task_effect_attach_owner);
}

// A spawn for a parent (ANGLES: the pitch, yaw and yaw low half it stores): nothing outside the
// current area (v0 as it was); a 592-byte effect from the manager's heap, its fields and the
// link; v0 = the effect or 0. 48 bytes: the parent, owner, kind, variant, position, effect, and
// for the angles form the pitch and yaw in s0..s7 at +0..+28, ra at +32.
#define TASK_EFFECT_SPAWN(F, ANGLES)                                                                  \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(LIFECYCLE_FRAME);                                                              \
    reg(R_S0) = reg(R_A0);                                                                            \
    reg(R_S1) = reg(R_A1);                                                                            \
    reg(R_S2) = reg(R_A2);                                                                            \
    reg(R_S3) = reg(R_A3);                                                                            \
    reg(R_S4) = reg(R_T0);                                                                            \
    reg(R_S6) = reg(R_T1);                                                                            \
    reg(R_S7) = reg(R_T2);                                                                            \
    if (task_object_in_current_area(reg(R_S0))) {                                                     \
      reg(R_S5) = 0;                                                                                  \
      reg(R_A0) = kit::add(psp_load_u32(TASK_OBJECT_MANAGER_PTR), TASK_OBJECT_MANAGER_HEAP);          \
      reg(R_A1) = TASK_EFFECT_SIZE;                                                                   \
      reg(R_A2) = TASK_OBJECT_ALIGNMENT;                                                              \
      KIT_CALL_NOADDR(1, eboot::heap_alloc);                                                          \
      if (reg(R_V0) != 0) {                                                                           \
        reg(R_S5) = reg(R_V0);                                                                        \
        reg(R_A0) = reg(R_S5);                                                                        \
        reg(R_A1) = 0;                                                                                \
        reg(R_A2) = TASK_EFFECT_SIZE;                                                                 \
        KIT_CALL_NOADDR(2, eboot::memset);                                                            \
        reg(R_A0) = TASK_EFFECT_SIZE;                                                                 \
        reg(R_A1) = reg(R_S5);                                                                        \
        KIT_CALL_NOADDR(3, task_object_placement);                                                    \
        reg(R_S5) = reg(R_V0);                                                                        \
        if (reg(R_S5) != 0) {                                                                         \
          reg(R_A0) = reg(R_S5);                                                                      \
          KIT_CALL_NOADDR(4, task_object_construct);                                                  \
          psp_store_u32(reg(R_S5) + TASK_OBJECT_VTABLE, TASK_EFFECT_VTABLE);                          \
        }                                                                                             \
      }                                                                                               \
      reg(R_V0) = reg(R_S5);                                                                          \
      if (reg(R_S5) != 0) {                                                                           \
        spawn_fields(reg(R_S5), reg(R_S0), reg(R_S1), reg(R_S2) & 0xFF, reg(R_S3) & 0xFF, reg(R_S4)); \
        ANGLES;                                                                                       \
        task_object_link_last(reg(R_S5));                                                             \
      }                                                                                               \
    }                                                                                                 \
    KIT_FRAME_CLOSE();                                                                                \
    KIT_RETURN();                                                                                     \
    KIT_END();                                                                                        \
  }

// 0x09b734f0 task_effect_spawn_from_parent: a0 parent, a1 owner, a2 kind, a3 variant, t0
// position; the parent's yaw (+148 and its low half at +102), pitch 0.
TASK_EFFECT_SPAWN(task_effect_spawn_from_parent,
                  psp_store_u16(reg(R_S5) + TASK_OBJECT_OWNER_YAW, psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW));
                  psp_store_u32(reg(R_S5) + TASK_OBJECT_ANGLE_X, 0);
                  psp_store_u32(reg(R_S5) + TASK_OBJECT_ANGLE_Y, psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y)))

// 0x09b73670 task_effect_spawn_from_parent_angles: as task_effect_spawn_from_parent, t1 pitch and
// t2 yaw (their low halves; the yaw's also at +102).
TASK_EFFECT_SPAWN(task_effect_spawn_from_parent_angles,
                  psp_store_u16(reg(R_S5) + TASK_OBJECT_OWNER_YAW, reg(R_S7));
                  psp_store_u32(reg(R_S5) + TASK_OBJECT_ANGLE_X, reg(R_S6) & 0xFFFF);
                  psp_store_u32(reg(R_S5) + TASK_OBJECT_ANGLE_Y, reg(R_S7) & 0xFFFF))

// 0x09b73298 task_effect_destruct: a0 effect or 0, a1 flag (s16). The class's table back, both
// draw nodes given back (not cleared), the base destructor, the empty deleting step for a
// positive flag. v0 = a0. 16 bytes: s0 the effect +0, s1 the flag +4, ra +12.
KIT_ENTRIES(task_effect_destruct);
KIT_BODY(task_effect_destruct) {
  KIT_BEGIN(task_effect_destruct);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, TASK_EFFECT_VTABLE);
    if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
    }
    if (psp_load_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT);
      KIT_CALL_NOADDR(2, task_slot_free);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b77be8 task_effect_attach_owner: a0 effect, a1 owner, a2 kind, a3 variant (low bytes).
// Class code 8, kind and variant, the owner's slot, category, itself and yaw low half, linked.
KIT_BODY(task_effect_attach_owner) {
  KIT_ENTER(task_effect_attach_owner);
  const u32 effect = reg(R_A0);
  const u32 owner = reg(R_A1);
  psp_store_u8(effect + TASK_OBJECT_CLASS_CODE, TASK_EFFECT_CODE);
  psp_store_u8(effect + TASK_OBJECT_KIND, reg(R_A2));
  psp_store_u8(effect + TASK_EFFECT_VARIANT, reg(R_A3));
  psp_store_u8(effect + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(effect + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u32(effect + TASK_OBJECT_OWNER, owner);
  psp_store_u16(effect + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
  task_object_link_last(effect);
  KIT_RETURN();
}

// 0x09b77c58 task_effect_load_kind_record: a0 effect, a1 owner. The kind's first row plus the
// variant (not for the fixed-row kinds), on into task_object_load_record.
KIT_BODY(task_effect_load_kind_record) {
  KIT_ENTER(task_effect_load_kind_record);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + TASK_OBJECT_KIND);
    const u32 offset = fixed_row(kind) ? 0 : psp_load_u8(reg(R_A0) + TASK_EFFECT_VARIANT);
    reg(R_A2) = kit::add(kit::sext16(psp_load_u16(KIND_ROWS + 2 * kind)), offset);
  }
  reg(R_A3) = TASK_EFFECT_LIFECYCLE_KIND_PARAMS;
  KIT_TAIL(task_object_load_record);
}

// One draw node (the word at +FIELD of the effect in s0) into render layer 7 by the depth of its
// position, unless it is absent or already queued; marked queued unless the flag in s1 is set
// (calls N).
#define TASK_EFFECT_QUEUE_NODE(N, FIELD)                                                              \
  do {                                                                                                \
    const u32 node = psp_load_u32(reg(R_S0) + (FIELD));                                               \
    if (node != 0 && (psp_load_u32(node + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) {                     \
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                                    \
      reg(R_A1) = DRAW_LAYER;                                                                         \
      reg(R_A2) = node;                                                                               \
      reg(R_A3) = kit::add(node, TASK_SLOT_POSITION);                                                                 \
      reg(R_T0) = 0;                                                                                  \
      KIT_CALL_NOADDR(N, eboot::render_layer_queue_node);                                             \
      if ((reg(R_S1) & 0xFF) == 0) {                                                                  \
        const u32 queued = psp_load_u32(reg(R_S0) + (FIELD));                                         \
        psp_store_u32(queued + TASK_SLOT_FLAGS, psp_load_u32(queued + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED); \
      }                                                                                               \
    }                                                                                                 \
  } while (0)

// 0x09b77b08 task_effect_submit_draw_nodes: a0 effect, a1 keep-queued flag (low byte). Both
// nodes, then the base's empty method. 16 bytes: s0 the effect +0, s1 the flag +4, ra +12.
KIT_ENTRIES(task_effect_submit_draw_nodes);
KIT_BODY(task_effect_submit_draw_nodes) {
  KIT_BEGIN(task_effect_submit_draw_nodes);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  TASK_EFFECT_QUEUE_NODE(1, TASK_OBJECT_DRAW_ENTRY);
  TASK_EFFECT_QUEUE_NODE(2, TASK_EFFECT_SECOND_SLOT);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
