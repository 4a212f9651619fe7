// TaskClass2 (class code 9), the short-lived record-driven object that bursts, impacts and
// triggers leave behind: its initialisers, the registration that makes the follower of some
// kinds and links the object, the follower builder, and its start (spawn sound, flags, row,
// strength scaling), count state and finish. Its kind decides everything. Game thread only.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_sound.h"
#include "game/game_task/task_objects/task_factory_steps.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_class2.h"

namespace game::game_task {
namespace {

constexpr u32 ROW_STRENGTH = TASK_OBJECT_POWER;            // row byte 2
constexpr u32 ROW_STRENGTH_2 = TASK_OBJECT_ELEMENT_VALUE;          // row byte 14
constexpr u32 SKILL_HALF = 184, SKILL_DOUBLE = 185;
constexpr u32 SOUND_LEVEL = 14;
constexpr u32 NO_FOLLOWER = 0xFF;

bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

u32 kind_of(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND); }

// The follower's kind, NO_FOLLOWER for a kind without one.
u32 follower_kind(u32 kind) {
  if (kind == 42) return 43;
  if (kind == 22) return 23;
  if (kind == 20) return 21;
  if (kind == 4) return 5;
  if (kind_in(kind, {56, 41, 2})) return 10;
  if (kind == 1) return 3;
  if (kind_in(kind, {55, 38, 16, 15, 14, 8, 7, 0})) return 9;
  return NO_FOLLOWER;
}

// The kinds that make their follower from the count state or the finish.
bool late_follower(u32 kind) { return kind_in(kind, {1, 4, 18, 24, 42, 45}); }

// The flag bits of +192 by kind.
u32 start_flags(u32 kind) {
  if (kind == 36) return 0x84;
  if (kind == 27) return 0x80;
  if (kind_in(kind, {49, 13, 23, 21, 10, 9})) return 0x400;
  if (kind_in(kind, {15, 14, 8, 7})) return 0x4;
  if (kind_in(kind, {51, 50, 42, 40, 39, 32, 31, 29, 28, 18, 4, 1})) return 0x200;
  if (kind == 6) return 0;
  if (kind_in(kind, {56, 55, 41, 38, 35, 34, 33, 22, 20, 16, 2, 0})) return 0x4;
  return 0;
}

// Whether the kind loads its row without an owner.
bool plain_row(u32 kind) { return kind_in(kind, {23, 21, 10, 9, 6, 56, 55, 41, 38, 35, 34, 33, 22, 20, 16, 2, 0}); }

// The spawn sound of the kind, or 0 for none (kind 7's sound plays on odd draws only).
u32 spawn_sound(u32 kind) {
  if (kind_in(kind, {15, 14, 8, 7})) return 78;
  if (kind_in(kind, {56, 41, 22, 2})) return 79;
  if (kind_in(kind, {55, 38, 34, 20, 16, 0})) return 77;
  return 0;
}

// A strength byte times the factor, truncated; 255 for 256 or more, 0 stored as ZERO_AS.
void scale_byte(u32 at, f32 factor, u32 zero_as) {
  const u32 v = kit::trunc_w(static_cast<f32>(psp_load_u8(at)) * factor);
  psp_store_u8(at, v == 0 ? zero_as : (v >= 256 ? 255 : v));
}

// The fields the initialisers take from the owner: state byte, slot, the owner itself and its
// yaw's low half.
void take_owner(u32 object, u32 owner) {
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
}

}  // namespace

// 0x09b80f38 task_class_2_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_class_2_destruct, TASK_CLASS_2_TABLE)

// 0x09b80f98 task_class_2_init_a: a0 object, a1 position, a2 kind, a3 area id, t0 boost flag;
// no owner. The flag is stored after the registration.
KIT_ENTRIES(task_class_2_init_a);
KIT_BODY(task_class_2_init_a) {
  KIT_BEGIN(task_class_2_init_a);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_T0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_KIND, kit::reg(R_A2));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, kit::reg(R_A3));
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_POSITION, kit::reg(R_A1), 4);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, task_class_2_register);
  psp_store_u8(kit::reg(R_S0) + TASK_CLASS2_BOOST_FLAG, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b80fe8 task_class_2_init_b: a0 object, a1 owner, a2 position, a3 kind. An owner whose state
// byte is 0 is not kept for kinds 2, 22, 35, 41 and 56: they take the current area instead.
KIT_BODY(task_class_2_init_b) {
  KIT_ENTER(task_class_2_init_b);
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  const u32 kind = kit::reg(R_A3) & 0xFF;
  psp_store_u8(object + TASK_OBJECT_KIND, kind);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  task_object_copy_words(object + TASK_OBJECT_POSITION, kit::reg(R_A2), 4);
  if (psp_load_u8(owner + GAME_ACTOR_CATEGORY) == 0 && kind_in(kind, {2, 22, 35, 41, 56})) {
    psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, 0);
    psp_store_u16(object + TASK_OBJECT_AREA_ID, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  } else {
    take_owner(object, owner);
    psp_store_u16(object + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
  }
  KIT_TAIL(task_class_2_register);
}

// 0x09b810a8 task_class_2_init_c: a0 object, a1 owner, a2 position, a3 kind, t0 area id.
KIT_BODY(task_class_2_init_c) {
  KIT_ENTER(task_class_2_init_c);
  const u32 object = kit::reg(R_A0);
  psp_store_u8(object + TASK_OBJECT_KIND, kit::reg(R_A3));
  take_owner(object, kit::reg(R_A1));
  psp_store_u16(object + TASK_OBJECT_AREA_ID, kit::reg(R_T0));
  task_object_copy_words(object + TASK_OBJECT_POSITION, kit::reg(R_A2), 4);
  KIT_TAIL(task_class_2_register);
}

// 0x09b810e0 task_class_2_init_d: a0 object, a1 owner, a2 position, a3 kind, t0 area id, t1
// boost flag; the owner's yaw is not taken. The flag is stored after the registration.
KIT_ENTRIES(task_class_2_init_d);
KIT_BODY(task_class_2_init_d) {
  KIT_BEGIN(task_class_2_init_d);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_T1);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_KIND, kit::reg(R_A3));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(kit::reg(R_A1) + GAME_ACTOR_TASK_SLOT));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER, kit::reg(R_A1));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(kit::reg(R_A1) + GAME_ACTOR_CATEGORY));
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, kit::reg(R_T0));
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_POSITION, kit::reg(R_A2), 4);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, task_class_2_register);
  psp_store_u8(kit::reg(R_S0) + TASK_CLASS2_BOOST_FLAG, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b81140 task_class_2_register: a0 object; class code 9, the follower of the kinds that have
// one at creation (linked first, so it sits behind this object), boost flag 0, linked.
KIT_ENTRIES(task_class_2_register);
KIT_BODY(task_class_2_register) {
  KIT_BEGIN(task_class_2_register);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_CLASS_CODE, TASK_CLASS2_CODE);
  if (kind_in(kind_of(kit::reg(R_S0)), {56, 55, 41, 38, 22, 20, 16, 15, 14, 8, 7, 2, 0})) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, task_class_2_spawn_follower);
  }
  psp_store_u8(kit::reg(R_S0) + TASK_CLASS2_BOOST_FLAG, 0);
  task_object_link_last(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b81258 task_class_2_spawn_follower: a0 object. The follower of its kind, made from the
// manager's heap with this object's owner fields and position and linked; no initialiser runs
// for it. Nothing without a follower kind or heap room. Frame: s0 the object, s2 the follower.
constexpr kit::frame_layout TASK_CLASS_2_SPAWN_FOLLOWER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_class_2_spawn_follower);
KIT_BODY(task_class_2_spawn_follower) {
  KIT_BEGIN(task_class_2_spawn_follower);
  KIT_FRAME_OPEN(TASK_CLASS_2_SPAWN_FOLLOWER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = follower_kind(kind_of(kit::reg(R_S0)));
  if (kit::reg(R_S1) == NO_FOLLOWER) goto tf_done;
  TF_ALLOCATE(R_S2, TASK_CLASS2_SIZE);
  TF_CONSTRUCT(R_S2, task_class_2_construct);
  {
    const u32 self = kit::reg(R_S0), follower = kit::reg(R_S2);
    psp_store_u8(follower + TASK_OBJECT_CLASS_CODE, TASK_CLASS2_CODE);
    psp_store_u8(follower + TASK_OBJECT_KIND, kit::reg(R_S1));
    psp_store_u8(follower + TASK_OBJECT_OWNER_INDEX, psp_load_u8(self + TASK_OBJECT_OWNER_INDEX));
    psp_store_u8(follower + TASK_OBJECT_OWNER_STATE, psp_load_u8(self + TASK_OBJECT_OWNER_STATE));
    psp_store_u32(follower + TASK_OBJECT_OWNER, psp_load_u32(self + TASK_OBJECT_OWNER));
    psp_store_u16(follower + TASK_OBJECT_OWNER_YAW, psp_load_u16(self + TASK_OBJECT_OWNER_YAW));
    psp_store_u16(follower + TASK_OBJECT_AREA_ID, psp_load_u16(self + TASK_OBJECT_AREA_ID));
    psp_store_u8(follower + TASK_CLASS2_BOOST_FLAG, 0);
    task_object_copy_words(follower + TASK_OBJECT_POSITION, self + TASK_OBJECT_POSITION, 4);
    task_object_link_last(follower);
  }
tf_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The 32-byte frame of the bodies that pass stack arguments (sp +0..+11): s0 +16, s1 +20, ra
// +28.
constexpr kit::frame_layout CLASS2_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};

// 0x09b814a0 task_class_2_play_spawn_sound: a0 object. The kind's sound at the object's position
// (level 14), only in the current area; kind 7's only on an odd draw of stream 1.
KIT_ENTRIES(task_class_2_play_spawn_sound);
KIT_BODY(task_class_2_play_spawn_sound) {
  KIT_BEGIN(task_class_2_play_spawn_sound);
  KIT_FRAME_OPEN(CLASS2_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (task_object_in_current_area(kit::reg(R_S0))) {
    kit::reg(R_S1) = spawn_sound(kind_of(kit::reg(R_S0)));
    if (kind_of(kit::reg(R_S0)) == 7) {
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = 1;
      KIT_CALL_NOADDR(1, eboot::random16);
      if ((kit::reg(R_V0) & 1) == 0) kit::reg(R_S1) = 0;
    }
    if (kit::reg(R_S1) != 0) TASK_OBJECT_SOUND_AT(2, R_S0, kit::reg(R_S1), SOUND_LEVEL);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b816c0 task_class_2_start: a0 object. The spawn sound, the kind's flag bits and row
// (index kind + 1, with or without the owner), the skill scaling of kinds 15, 14 and 8, the
// boost, the row's word, the counter cleared, a serial and the start state.
KIT_ENTRIES(task_class_2_start);
KIT_BODY(task_class_2_start) {
  KIT_BEGIN(task_class_2_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, task_class_2_play_spawn_sound);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = start_flags(kind_of(kit::reg(R_S0)));
  KIT_CALL_NOADDR(2, task_object_set_flags192);
  kit::reg(R_A0) = kit::reg(R_S0);
  if (plain_row(kind_of(kit::reg(R_S0)))) {
    kit::reg(R_A1) = kit::add(kind_of(kit::reg(R_S0)), 1);
    kit::reg(R_A2) = CLASS2_ROWS;
    KIT_CALL_NOADDR(3, task_object_load_record_plain);
  } else {
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = kit::add(kind_of(kit::reg(R_S0)), 1);
    kit::reg(R_A3) = CLASS2_ROWS;
    KIT_CALL_NOADDR(4, task_object_load_record);
  }
  if (kind_in(kind_of(kit::reg(R_S0)), {15, 14, 8})) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A1) = SKILL_HALF;
    KIT_CALL_NOADDR(5, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) {
      scale_byte(kit::reg(R_S0) + ROW_STRENGTH_2, 1.5f, 1);
      scale_byte(kit::reg(R_S0) + ROW_STRENGTH, 1.5f, 1);
    } else {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
      kit::reg(R_A1) = SKILL_DOUBLE;
      KIT_CALL_NOADDR(6, eboot::player_skill_list_contains);
      if (kit::reg(R_V0) == 1) {
        scale_byte(kit::reg(R_S0) + ROW_STRENGTH_2, 2.0f, 1);
        scale_byte(kit::reg(R_S0) + ROW_STRENGTH, 2.0f, 1);
      }
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, task_class_2_boost_strength);
  task_forms::take_row_word(kit::reg(R_S0), CLASS2_WORDS);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(9, CLASS2_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b81ca0 task_class_2_count_life: a0 object. Kinds 1, 4, 18, 24, 42 and 45 with row byte 1 at
// 0 make their follower at once; every other object counts its frames and leaves the state after
// 40 (80 for kinds 19, 26 and 36).
KIT_ENTRIES(task_class_2_count_life);
KIT_BODY(task_class_2_count_life) {
  KIT_BEGIN(task_class_2_count_life);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (late_follower(kind_of(kit::reg(R_S0))) && psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, task_class_2_spawn_follower);
    TASK_OBJECT_STATE_IF_SET(2, CLASS2_FOLLOWED);
  } else {
    const u32 limit = kind_in(kind_of(kit::reg(R_S0)), {19, 26, 36}) ? 80 : 40;
    const u32 count = kit::add(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, count);
    if (kit::as_signed(kit::sext16(count)) > kit::as_signed(limit)) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
      TASK_OBJECT_STATE_IF_SET(3, CLASS2_COUNTED);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b81e20 task_class_2_finish: a0 object. Kinds 19 and 36 end through virtual +36; kinds 1,
// 4, 18, 24, 42 and 45 make their follower first; all others end through virtual +40.
KIT_ENTRIES(task_class_2_finish);
KIT_BODY(task_class_2_finish) {
  KIT_BEGIN(task_class_2_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kind_in(kind_of(kit::reg(R_S0)), {19, 36})) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  } else {
    if (late_follower(kind_of(kit::reg(R_S0)))) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, task_class_2_spawn_follower);
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_TO_NOADDR(3, task_forms::virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT40));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b81ed0 task_class_2_boost_strength: a0 object. With the boost flag at 1, kinds 56, 55, 41,
// 35, 33, 38, 22, 20, 2 and 0 raise row byte 2 by half (255 at most; 0 stays 0).
KIT_BODY(task_class_2_boost_strength) {
  KIT_ENTER(task_class_2_boost_strength);
  const u32 object = kit::reg(R_A0);
  if (psp_load_u8(object + TASK_CLASS2_BOOST_FLAG) == 1 &&
      kind_in(kind_of(object), {56, 55, 41, 35, 33, 38, 22, 20, 2, 0})) {
    scale_byte(object + ROW_STRENGTH, 1.5f, 0);
  }
  KIT_RETURN();
}

}  // namespace game::game_task
