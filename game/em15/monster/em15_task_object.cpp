// The em15 task object: a task-object base of class 16 that follows its owner monster, keeps the
// owner's rotation and the motion it played at creation, and loads one 24-byte row of the
// overlay's record table. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em15 {
namespace {

// Ties a task object to one owner actor and runs it from creation to end. Construct and destroy
// wrap the base task-object routines and store this class's table. Init copies the owner's slot,
// motion id and angles into the object and links it into the manager's list. Setup loads the row
// picked by the kind byte, and the follow check ends that row once the owner changes motion. Both
// find the owner again through the slot byte that init stored, so init has to come first. A row
// phase of 0 marks the row as ended, and reset forces it.
constexpr u32 EM15_CLASS_CODE = 16;
constexpr u32 SETUP_FLAG = 0x20;
constexpr u32 LAYER1 = 2;  // the second halfword of a per-layer array
constexpr u32 ROW_WITH_LAYER1 = 3;
constexpr u32 DURATION_HELD = 99;

// The owner in the object's slot of the task's actor table, or 0 past the table.
u32 owner_of(u32 object) {
  // A zero entry inside the table gives the same 0 as a slot past its end, so callers treat both
  // as having no owner.
  const u32 slot = psp_load_u8(object + TASK_OBJECT_OWNER_INDEX);
  if (slot >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

// A halfword of the owner; an object without an owner (a slot past the table) reads 0 rather
// than the null page.
u32 owner_u16(u32 owner, u32 offset) { return owner == 0 ? 0 : psp_load_u16(owner + offset); }

// Moves three words as raw bits, not as floats, so a component such as -0.0 arrives unchanged.
void copy_vector(u32 object, u32 from) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_STATE + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09d29d48 em15_task_object_construct
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em15_task_object_construct) {
  KIT_BEGIN(em15_task_object_construct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  // Stored after the base constructor returns, so this table is the one left in the object
  // whatever the base wrote there.
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM15_TASK_OBJECT_CLASS_TABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29d80 em15_task_object_destroy
// s0 = the object, s1 = the delete flag.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em15_task_object_destroy) {
  KIT_BEGIN(em15_task_object_destroy);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  // Only the low halfword counts, read as signed: 1 and 0x10001 delete, while 0 and 0xFFFF (-1)
  // destruct without deleting.
  reg(R_S1) = kit::sext16(reg(R_A1));
  // A null object skips everything and comes back as 0 in v0.
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM15_TASK_OBJECT_CLASS_TABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(reg(R_S1)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29de0 em15_task_object_init
KIT_BODY(em15_task_object_init) {
  KIT_ENTER(em15_task_object_init);
  {
    const u32 object = reg(R_A0), owner = reg(R_A1);
    psp_store_u8(object + TASK_OBJECT_CLASS_CODE, EM15_CLASS_CODE);
    psp_store_u8(object + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    // Only the low byte of the owner's slot is kept, so 0x0107 becomes 7. Later lookups go through
    // this byte, not through the owner pointer stored below.
    psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    // This field holds the owner's motion id rather than a count; the follow check compares it
    // with the owner's current motion.
    psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
    psp_store_u32(object + TASK_OBJECT_OWNER, owner);
    psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(object + TASK_OBJECT_ANGLE_X, psp_load_u32(owner + GAME_ACTOR_PITCH));
    psp_store_u32(object + TASK_OBJECT_ANGLE_Y, psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_u32(object + TASK_OBJECT_ANGLE_Z, psp_load_u32(owner + GAME_ACTOR_ROLL));
    // Init also writes to the owner: these two bytes are cleared there, not in the object.
    psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
    const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
    // The object goes in front of an existing head. With an empty list its own links are not
    // written and keep what they held.
    if (head != 0) {
      psp_store_u32(object + TASK_OBJECT_NEXT, head);
      psp_store_u32(object + TASK_OBJECT_PREV, 0);
      psp_store_u32(head + TASK_OBJECT_PREV, object);
    }
    psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
    psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
    psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT,
                  kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
  }
  KIT_RETURN();
}

// 0x09d29e70 em15_task_object_noop
KIT_BODY(em15_task_object_noop) {
  KIT_ENTER(em15_task_object_noop);
  KIT_RETURN();
}

// 0x09d29e78 em15_task_object_setup
// The 64-byte frame keeps ra at +60, the object in s0 at +56 and the owner in s1 at +52.
constexpr kit::frame_layout FRAME_64_RA_S0_S1{64, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}}};
KIT_BODY(em15_task_object_setup) {
  KIT_BEGIN(em15_task_object_setup);
  KIT_FRAME_OPEN(FRAME_64_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  // The object and owner stay in s0 and s1 across the calls below, while a0 to a3 are loaded
  // afresh before a call that needs them. For the first call a0 still holds the object from entry.
  reg(R_S1) = owner_of(reg(R_S0));
  reg(R_A1) = SETUP_FLAG;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM15_TASK_OBJECT_RECORDS_PTR;
  // Has to come before the block below, which reads the row's word index and delay out of the
  // object.
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  {
    const u32 object = reg(R_S0), owner = reg(R_S1);
    psp_store_u32(object + TASK_OBJECT_ROW_TABLE_WORD,
                  psp_load_u32(EM15_TASK_OBJECT_ROW_WORDS + 4 * psp_load_u8(object + TASK_OBJECT_ROW_WORD_INDEX)));
    psp_store_u32(object + TASK_OBJECT_WORD_56, 0);
    psp_store_u16(object + TASK_OBJECT_AREA_ID, owner_u16(owner, GAME_ACTOR_AREA));
    const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
    // A delay of 0 stays 0. Otherwise the remainder of one owner halfword by 100, made positive,
    // less the other halfword and 1, is added: delay 10 with 250 and 3 gives 10 + (50 - 3 - 1) =
    // 56.
    if (delay != 0) {
      const u32 layer = psp_load_u8(object + TASK_OBJECT_KIND) == ROW_WITH_LAYER1 ? LAYER1 : 0;
      const s32 s = kit::as_signed(kit::sext16(owner_u16(owner, GAME_ACTOR_MOTION_HALF_BLEND + layer)));
      const u32 u = owner_u16(owner, GAME_ACTOR_MOTION_START + layer);
      // The remainder keeps the sign of s, so -7 gives -7 and the next line turns it into 7.
      const s32 r = s % 100;
      const u32 a = r < 0 ? kit::neg(static_cast<u32>(r)) : static_cast<u32>(r);
      const u32 d = kit::sub(kit::sub(a, u), 1);
      const u32 byte = kit::add(delay, d) & 0xFF;
      // The sum is judged as a signed byte, so anything from 128 up becomes 0. That covers
      // negative sums (10 - 14 = -4 is 252) and large ones (100 + 98 = 198).
      psp_store_u8(object + TASK_OBJECT_ROW_DELAY, byte >= 128 ? 0 : byte);
    }
    reg(R_A0) = object;
  }
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  // The target is read from the object's own class table, so it follows whatever table the object
  // holds at this point.
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  reg(R_A0) = EM15_TASK_OBJECT_SETUP_VECTOR;
  KIT_CALL_NOADDR(5, eboot::member_pointer_is_set);
  // Copied after the virtual call, so a set vector replaces any state that call left. An unset one
  // leaves the state alone.
  if (reg(R_V0) != 0) copy_vector(reg(R_S0), EM15_TASK_OBJECT_SETUP_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a0e0 em15_task_object_follow_check
// Kept while the owner still plays the motion it had at creation and the row is active.
constexpr kit::frame_layout FRAME_32_RA_S0{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(em15_task_object_follow_check) {
  KIT_BEGIN(em15_task_object_follow_check);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 object = reg(R_S0);
    const u32 owner = owner_of(object);
    const u32 row = psp_load_u8(object + TASK_OBJECT_KIND);
    // Rewritten on each check, before the motion is compared, so the duration of these four rows
    // is back at 99 every time.
    if (row == 44 || row == 41 || row == 31 || row == 29) psp_store_u8(object + TASK_OBJECT_ROW_DURATION, DURATION_HELD);
    // The stored id is sign-extended and the owner's is not, so an id with its top bit set never
    // matches: 0x8005 becomes 0xFFFF8005. Without an owner the right side is 0, which a stored id
    // of 0 does match.
    reg(R_V1) = (kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) == owner_u16(owner, GAME_ACTOR_MOTION_ID) &&
                 psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0)
                    ? 1
                    : 0;
  }
  // Also taken when the phase was already 0, so a set follow vector is copied again on each check
  // after the row has ended.
  if (reg(R_V1) == 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    reg(R_A0) = EM15_TASK_OBJECT_FOLLOW_VECTOR;
    KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
    if (reg(R_V0) != 0) copy_vector(reg(R_S0), EM15_TASK_OBJECT_FOLLOW_VECTOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a1e0 em15_task_object_reset
KIT_BODY(em15_task_object_reset) {
  KIT_BEGIN(em15_task_object_reset);
  KIT_FRAME_OPEN(FRAME_32_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  reg(R_A0) = EM15_TASK_OBJECT_RESET_VECTOR;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) copy_vector(reg(R_S0), EM15_TASK_OBJECT_RESET_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
