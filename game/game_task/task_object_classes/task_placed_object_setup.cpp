// TaskPlacedObject's construction, destruction and init: the fields taken from the owner, the
// set-up of its sub-kind (raised, moved ahead of the owner, or bound to a target, removing
// itself when none is found), the placement sound in the current area, the sub-kind's virtual
// call, the skill-69 flag and the list link. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_sound.h"
#include "game/game_task/task_object_classes/task_placed_object.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace placed_object;

constexpr u32 CASE_COUNT = 8;
constexpr u32 SOUND_PLACED = 60, SOUND_TARGET = 148;
constexpr u32 TARGET_FOUND = 250;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }

void raise(u32 object, f32 by) {
  psp_store_float(object + TASK_OBJECT_POSITION + 4, psp_load_float(object + TASK_OBJECT_POSITION + 4) + by);
}

// Takes the object out of the manager's list (when it is listed); the count drops by one.
void unlink(u32 object) {
  const u32 m = manager();
  const u32 older = psp_load_u32(object + TASK_OBJECT_NEXT);
  const u32 newer = psp_load_u32(object + TASK_OBJECT_PREV);
  if (older == 0 && newer == 0) {
    if (psp_load_u32(m + TASK_OBJECT_MANAGER_HEAD) != object) return;
    psp_store_u32(m + TASK_OBJECT_MANAGER_HEAD, 0);
  }
  if (older != 0) {
    if (newer == 0) {
      psp_store_u32(m + TASK_OBJECT_MANAGER_HEAD, older);
      psp_store_u32(older + TASK_OBJECT_PREV, 0);
    } else {
      psp_store_u32(older + TASK_OBJECT_PREV, newer);
    }
  }
  if (newer != 0) {
    if (older == 0) {
      psp_store_u32(newer + TASK_OBJECT_NEXT, 0);
      psp_store_u32(m + TASK_OBJECT_MANAGER_TAIL, newer);
    } else {
      psp_store_u32(newer + TASK_OBJECT_NEXT, older);
    }
  }
  psp_store_u32(m + TASK_OBJECT_MANAGER_COUNT, kit::sub(psp_load_u32(m + TASK_OBJECT_MANAGER_COUNT), 1));
}

}  // namespace

// 0x09b81ff0 task_placed_object_construct: a0 object (a1 on to the base). The base, the class's
// table, the marker nodes cleared. v0 = the object. The object in s0, the marker index in s1.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_CONSTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(task_placed_object_construct, inner(0x09b82018));
KIT_BODY(task_placed_object_construct) {
  KIT_BEGIN(task_placed_object_construct);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_CONSTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, task_object_construct);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, TASK_PLACED_OBJECT_VTABLE);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09b82018);  // task_placed_object_construct_loop
  while (kit::reg(R_S1) < TASK_PLACED_OBJECT_MARKER_COUNT) {
    const u32 node_word = marker(kit::reg(R_S0), kit::reg(R_S1)) + TASK_MARKER_RECORD_NODE;
    if (psp_load_u32(node_word) != 0) psp_store_u32(node_word, 0);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b82050 task_placed_object_destruct: a0 object or 0, a1 s16 delete flag. The base node and the
// marker nodes go back to the manager, then the base destructor. v0 = a0. The object in s0, the
// flag in s1, the marker index in s2.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_DESTRUCT{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(task_placed_object_destruct, inner(0x09b820a0), inner(0x09b820f0));
KIT_BODY(task_placed_object_destruct) {
  KIT_BEGIN(task_placed_object_destruct);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, TASK_PLACED_OBJECT_VTABLE);
    if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      kit::reg(R_A0) = manager();
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
    }
    kit::reg(R_S2) = 0;
    KIT_LABEL(0x09b820a0);  // task_placed_object_destruct_loop
    while (kit::reg(R_S2) < TASK_PLACED_OBJECT_MARKER_COUNT) {
      kit::reg(R_S3) = marker(kit::reg(R_S0), kit::reg(R_S2)) + TASK_MARKER_RECORD_NODE;
      if (psp_load_u32(kit::reg(R_S3)) != 0) {
        kit::reg(R_A0) = manager();
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S3));
        KIT_CALL_NOADDR(2, task_slot_free);
        psp_store_u32(kit::reg(R_S3), 0);
      }
      kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, task_object_destruct);
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(4, task_object_delete);
    }
  }
  KIT_LABEL(0x09b820f0);  // task_placed_object_destruct_return
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b82110 task_placed_object_init: a0 object, a1 owner, a2 position (4 floats), a3 sub-kind, t0
// area id. The area id in s0, the sub-kind in s1, the position pointer in s2, the owner in s3, the
// object in s4; the set-ups, the second step and the link are its inner entries, reached through
// the tables 0x09c102e8 and 0x09c102c8.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_INIT{
    80, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_RA, 44}}};
KIT_ENTRIES(task_placed_object_init, inner(0x09b821b8), inner(0x09b82230), inner(0x09b822a8), inner(0x09b82364),
            inner(0x09b825a8), inner(0x09b82618), inner(0x09b8261c), inner(0x09b82650), inner(0x09b8266c),
            inner(0x09b82680), inner(0x09b82684), inner(0x09b826a0), inner(0x09b826e0));
KIT_BODY(task_placed_object_init) {
  KIT_BEGIN(task_placed_object_init);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_INIT);
  kit::reg(R_S4) = kit::reg(R_A0);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S1) = kit::reg(R_A3);
  kit::reg(R_S0) = kit::reg(R_T0);
  {
    const u32 object = kit::reg(R_S4), owner = kit::reg(R_S3);
    psp_store_u8(object + TASK_OBJECT_CLASS_CODE, TASK_PLACED_OBJECT_CODE);
    psp_store_u8(object + TASK_OBJECT_KIND, kit::reg(R_S1));
    psp_store_u8(object + TASK_OBJECT_OWNER_STATE, 0);
    psp_store_u32(object + TASK_OBJECT_OWNER, owner);
    // A null owner (which the second step allows for) gives its fields as 0 instead of reading
    // the bottom of memory.
    psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, task_forms::owner_u16(owner, GAME_ACTOR_TASK_SLOT));
    task_object_copy_words(object + TASK_OBJECT_POSITION, kit::reg(R_S2), 4);
    psp_store_u16(object + TASK_OBJECT_AREA_ID, kit::reg(R_S0));
    psp_store_u8(object + TASK_OBJECT_PERSISTENT, 1);
    psp_store_u32(object + TASK_OBJECT_ANGLE_Y, owner != 0 ? psp_load_u32(owner + GAME_ACTOR_YAW) : 0);
    const u32 sub_kind = psp_load_u8(object + TASK_OBJECT_KIND);
    if (sub_kind < CASE_COUNT) KIT_JUMP(psp_load_u32(TASK_PLACED_OBJECT_SETUP_SETUP_CASES + 4 * sub_kind));
  }
  KIT_LABEL(0x09b821b8);  // task_placed_object_setup_default: raised by 50
  raise(kit::reg(R_S4), 50.0f);
  if (task_object_in_current_area(kit::reg(R_S4))) TASK_OBJECT_SOUND_AT(1, R_S4, SOUND_PLACED, 1);
  goto setup_done;
  KIT_LABEL(0x09b82230);  // task_placed_object_setup_raise75
  raise(kit::reg(R_S4), 75.0f);
  if (task_object_in_current_area(kit::reg(R_S4))) TASK_OBJECT_SOUND_AT(2, R_S4, SOUND_PLACED, 1);
  goto setup_done;
  KIT_LABEL(0x09b822a8);  // task_placed_object_setup_ahead80: 80 ahead along the owner's yaw
  {
    const f32 theta = task_angle::signed_word_radians(psp_load_u32(kit::reg(R_S4) + TASK_OBJECT_ANGLE_Y));  // the owner's yaw word
    const f32 dx = 80.0f * vec::vsin(theta), dz = 80.0f * vec::vcos(theta);
    const u32 p = kit::reg(R_S4) + TASK_OBJECT_POSITION;
    psp_store_float(p, psp_load_float(p) + dx);
    psp_store_float(p + VEC4_Y, psp_load_float(p + VEC4_Y) + 0.0f);
    psp_store_float(p + VEC4_Z, psp_load_float(p + VEC4_Z) + dz);
  }
  goto setup_done;
  KIT_LABEL(0x09b82364);  // task_placed_object_setup_target
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = kit::reg(R_S4) + TASK_PLACED_OBJECT_JOINT_ENTITY;
  kit::reg(R_A3) = kit::reg(R_S4) + TASK_PLACED_OBJECT_JOINT_INDEX;
  kit::reg(R_T0) = kit::reg(R_S4) + TASK_PLACED_OBJECT_JOINT_OFFSET;
  KIT_CALL_NOADDR(3, find_target_near_point);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    psp_store_u8(kit::reg(R_S4) + TASK_PLACED_OBJECT_TARGET_BYTE, TARGET_FOUND);
    if (task_object_in_current_area(kit::reg(R_S4))) {
      TASK_OBJECT_SOUND_AT(4, R_S4, SOUND_PLACED, 1);
      TASK_OBJECT_SOUND_AT(5, R_S4, SOUND_TARGET, 1);
    }
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = SKILL_69;
    KIT_CALL_NOADDR(6, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) {
      psp_store_u8(kit::reg(R_S4) + TASK_OBJECT_POWER, boosted(psp_load_u8(kit::reg(R_S4) + TASK_OBJECT_POWER)));
    }
    goto setup_done;
  }
  // No target: a puff in the current area, then the object removes and deletes itself.
  if (task_object_in_current_area(kit::reg(R_S4))) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 16;
    guest_regs.f[12] = 0.5f;
    KIT_CALL_NOADDR(7, game_sub::spawn_class0e_at_position);
  }
  unlink(kit::reg(R_S4));
  if (kit::reg(R_S4) != 0) {
    kit::reg(R_A0) = kit::reg(R_S4);
    kit::reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(8, task_forms::virtual_slot(kit::reg(R_S4), TASK_OBJECT_VIRTUAL_DESTRUCT));
  }
  kit::reg(R_A0) = manager() + TASK_OBJECT_MANAGER_HEAP;
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(9, eboot::heap_free);
  goto init_return;
  KIT_LABEL(0x09b825a8);  // task_placed_object_setup_raise35
  raise(kit::reg(R_S4), 35.0f);
  if (task_object_in_current_area(kit::reg(R_S4))) TASK_OBJECT_SOUND_AT(10, R_S4, SOUND_PLACED, 1);
setup_done:
  KIT_LABEL(0x09b82618);  // task_placed_object_setup_done
  psp_store_u8(kit::reg(R_S4) + TASK_PLACED_OBJECT_SKILL_FLAG, 0);
  KIT_LABEL(0x09b8261c);  // task_placed_object_init_second_step
  if (kit::reg(R_S3) == 0) goto link;
  {
    const u32 sub_kind = psp_load_u8(kit::reg(R_S4) + TASK_OBJECT_KIND);
    kit::reg(R_A0) = kit::reg(R_S3);
    if (sub_kind >= CASE_COUNT) goto skill_flag;
    KIT_JUMP(psp_load_u32(CALL_CASES + 4 * sub_kind));
  }
  KIT_LABEL(0x09b82650);  // task_placed_object_init_call68
  kit::reg(R_A0) = kit::reg(R_S4);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_TO_NOADDR(61, task_forms::virtual_slot(kit::reg(R_S4), TASK_PLACED_OBJECT_VIRTUAL_COUNT_IN_A));
  kit::reg(R_A0) = kit::reg(R_S3);
  goto skill_flag;
  KIT_LABEL(0x09b8266c);  // task_placed_object_init_call76
  kit::reg(R_A0) = kit::reg(R_S4);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_TO_NOADDR(62, task_forms::virtual_slot(kit::reg(R_S4), TASK_PLACED_OBJECT_VIRTUAL_COUNT_IN_B));
  kit::reg(R_A0) = kit::reg(R_S3);
  goto skill_flag;
  KIT_LABEL(0x09b82680);  // task_placed_object_init_skip
  kit::reg(R_A0) = kit::reg(R_S3);
skill_flag:
  KIT_LABEL(0x09b82684);  // task_placed_object_init_skill_flag: a0 = the owner
  kit::reg(R_A1) = SKILL_69;
  KIT_CALL_NOADDR(63, eboot::player_skill_list_contains);
  if (kit::reg(R_V0) == 1) psp_store_u8(kit::reg(R_S4) + TASK_PLACED_OBJECT_SKILL_FLAG, 1);
link:
  KIT_LABEL(0x09b826a0);  // task_placed_object_link
  task_object_link_last(kit::reg(R_S4));
init_return:
  KIT_LABEL(0x09b826e0);  // task_placed_object_init_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
