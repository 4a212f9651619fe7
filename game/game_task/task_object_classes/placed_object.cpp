// PlacedTaskObject, the 336-byte task object of class code 50 that spawn_placed_task_object makes
// at a point its creator passes: a slot-group task object with an initialiser of its own (lifted
// or pushed ahead of its owner by kind, a placement sound in the current area, an owner method),
// four small methods and its deleting destructor. No Part gives these routines' guest frames:
// the initialiser opens 32 bytes (the sound request's three stack words at +0, s0 the object
// +16, s1 the owner +20, ra +28), the destructor the class routines' shared 16. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/companion_character.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/carried_placed_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_placed_object.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_RAISED_75 = 1, KIND_AHEAD = 4, KIND_RAISED_35 = 5, KIND_6 = 6;
constexpr f32 AHEAD_DISTANCE = 80.0f;
constexpr u32 PLACEMENT_SOUND = 60;  // bank 1
constexpr u32 MARKED_ONE = 1, MARKED_COUNTED = 2;
// The owner methods of the class's virtual table that the initialiser calls.
constexpr u32 VIRTUAL_OWNER_PLACED = 68;  // kinds 0, 1, 5 and 6
constexpr u32 VIRTUAL_OWNER_AHEAD = 76;   // kind 4

constexpr u32 INIT_FRAME = 32;
constexpr u32 INIT_S0 = 16, INIT_S1 = 20, INIT_RA = 28;

// The owner's fields the init copies. The game places objects without an owner too, and its
// code reads these through address 0 then, which the console does not allow: an ownerless
// object takes 0 for them.
u32 owner_u16(u32 owner, u32 field) { return owner != 0 ? psp_load_u16(owner + field) : 0; }
u32 owner_u32(u32 owner, u32 field) { return owner != 0 ? psp_load_u32(owner + field) : 0; }

}  // namespace

// 0x09b9e5f8 placed_object_init: a0 object, a1 owner (may be 0), a2 point (4 floats), a3 kind,
// t0 area id. Class code 50 and the owner's fields, the point lifted (kind 1: 75, kind 5: 35,
// kind 4: pushed 80 ahead along the owner's yaw, others: 50) with the placement sound in the
// current area (not for kind 4), then the owner method (kind 4: virtual +76; kinds 0, 1, 5, 6:
// virtual +68); linked.
constexpr kit::frame_layout PLACED_OBJECT_INIT_FRAME{INIT_FRAME, {{R_S0, INIT_S0}, {R_S1, INIT_S1}, {R_RA, INIT_RA}}};
KIT_ENTRIES(placed_object_init);
KIT_BODY(placed_object_init) {
  KIT_BEGIN(placed_object_init);
  KIT_FRAME_OPEN(PLACED_OBJECT_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, TASK_PLACED_OBJECT_ALT_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A3) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, 0);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, owner_u16(reg(R_S1), GAME_ACTOR_TASK_SLOT) & 0xFF);
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_A2), 4);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, reg(R_T0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_PERSISTENT, 1);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y, owner_u32(reg(R_S1), GAME_ACTOR_YAW));
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    const u32 y = reg(R_S0) + TASK_OBJECT_POSITION + 4;
    if (kind == KIND_AHEAD) {
      const f32 phi = task_angle::signed_word_radians(owner_u32(reg(R_S1), GAME_ACTOR_YAW));
      const u32 x = reg(R_S0) + TASK_OBJECT_POSITION, z = reg(R_S0) + TASK_OBJECT_POSITION + 8;
      psp_store_float(x, psp_load_float(x) + AHEAD_DISTANCE * vec::vsin(phi));
      psp_store_float(y, psp_load_float(y) + 0.0f);
      psp_store_float(z, psp_load_float(z) + AHEAD_DISTANCE * vec::vcos(phi));
    } else {
      f32 lift = 50.0f;
      if (kind == KIND_RAISED_35) lift = 35.0f;
      if (kind == KIND_RAISED_75) lift = 75.0f;
      psp_store_float(y, psp_load_float(y) + lift);
    }
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) != KIND_AHEAD && task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, task_object_serial_flags);
    CARRIED_PLACED_SOUND(2, PLACEMENT_SOUND, reg(R_V0));
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 0);
  if (reg(R_S1) != 0) {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == KIND_AHEAD) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_TO_NOADDR(3, task_forms::virtual_slot(reg(R_S0), VIRTUAL_OWNER_AHEAD));
    } else if (kind == 0 || kind == KIND_RAISED_75 || kind == KIND_RAISED_35 || kind == KIND_6) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_TO_NOADDR(4, task_forms::virtual_slot(reg(R_S0), VIRTUAL_OWNER_PLACED));
    }
  }
  record_object_link(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9e978 placed_object_mark_one: a0 object; byte +139 = 1.
KIT_BODY(placed_object_mark_one) {
  KIT_ENTER(placed_object_mark_one);
  psp_store_u8(reg(R_A0) + TASK_PLACED_OBJECT_COUNT_KIND, MARKED_ONE);
  KIT_RETURN();
}

// 0x09b9e988 placed_object_noop: a0 object.
TASK_OBJECT_EMPTY(placed_object_noop)

// 0x09b9e990 placed_object_count_owner: a0 object, a1 owner. The owner's placed count up by one
// (8 bits, wrapping), byte +139 = 2.
KIT_BODY(placed_object_count_owner) {
  KIT_ENTER(placed_object_count_owner);
  psp_store_u8(reg(R_A1) + COMPANION_CHARACTER_ITEM_USE_BLOCK, kit::add(psp_load_u8(reg(R_A1) + COMPANION_CHARACTER_ITEM_USE_BLOCK), 1) & 0xFF);
  psp_store_u8(reg(R_A0) + TASK_PLACED_OBJECT_COUNT_KIND, MARKED_COUNTED);
  KIT_RETURN();
}

// 0x09b9e9a8 placed_object_uncount_owner: a0 object, a1 owner. The owner's placed count down by
// one (8 bits, wrapping).
KIT_BODY(placed_object_uncount_owner) {
  KIT_ENTER(placed_object_uncount_owner);
  psp_store_u8(reg(R_A1) + COMPANION_CHARACTER_ITEM_USE_BLOCK, kit::sub(psp_load_u8(reg(R_A1) + COMPANION_CHARACTER_ITEM_USE_BLOCK), 1) & 0xFF);
  KIT_RETURN();
}

// 0x09b9e9b8 placed_object_destruct: a0 object or 0, a1 flags. The class's table back, the
// slot-group destructor with flags 0 (it returns the base's TaskSlots), the delete for positive
// flags. v0 = a0.
KIT_ENTRIES(placed_object_destruct);
KIT_BODY(placed_object_destruct) {
  KIT_BEGIN(placed_object_destruct);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, PLACED_OBJECT_TABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, slot_group_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
