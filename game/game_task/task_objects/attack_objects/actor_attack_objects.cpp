// ActorAttackObject and MonsterAttackObject: the hit volumes of an actor's (or a game_sub
// object's owner's) attack and of a monster's attack. Each carries an attack row and a hit
// shape, draws nothing, and lives while its owner stays in the motion it was made in and its
// row timer runs. The owner is fetched from the task's actor table by the object's owner slot.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using task_forms::adjust_row_delay;
using task_forms::init_owner_done;
using task_forms::init_owner_fields;
using task_forms::owner_u16;
using task_forms::slot_owner;
using task_forms::take_row_word;
using task_forms::virtual_slot;

constexpr u32 ACTOR_ATTACK_CODE = 1;

constexpr u32 MONSTER_ATTACK_CODE = 2;

constexpr u32 ACTOR_ATTACK_FLAGS = 0x0020;
constexpr u32 MONSTER_ATTACK_FLAGS = 0x0820;
constexpr u32 HELD_DURATION = 99;

// GameActor fields of the owner.
// A game_sub ManagedObject's owner and position.

// A motion code no owner has: the owner of an empty slot never matches, so its attack ends.
constexpr u32 NO_MOTION = 0x10000;

u32 owner_motion(u32 owner) { return owner != 0 ? psp_load_u16(owner + GAME_ACTOR_MOTION_ID) : NO_MOTION; }
u32 owner_u8(u32 owner, u32 field) { return owner != 0 ? psp_load_u8(owner + field) : 0; }

void init_plain(u32 code) {
  init_owner_fields(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2) & 0xFF, code);
  init_owner_done(kit::reg(R_A0), kit::reg(R_A1));
}

}  // namespace

// The finish: the row timer off, then the class's finish state when set.
#define ATTACK_FINISH(F, RECORD)                                       \
  KIT_ENTRIES(F);                                                      \
  KIT_BODY(F) {                                                        \
    KIT_BEGIN(F);                                                           \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                               \
    kit::reg(R_S0) = kit::reg(R_A0);                                        \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);           \
    TASK_OBJECT_STATE_IF_SET(1, RECORD);                                    \
    KIT_FRAME_RETURN();                                                     \
    KIT_END();                                                              \
  }
// Ends the attack with a record: the row timer off, then the record when set (call N).
#define ATTACK_END_WITH(N, RECORD)                               \
  do {                                                           \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);     \
    TASK_OBJECT_STATE_IF_SET(N, RECORD);                              \
  } while (0)


// 0x09b692c8 actor_attack_object_construct: a0 object; table 0x089bd2d4. v0 = a0.
TASK_OBJECT_CONSTRUCT(actor_attack_object_construct, ACTOR_ATTACK_TABLE)

// 0x09b69300 actor_attack_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(actor_attack_object_destruct, ACTOR_ATTACK_TABLE)

// 0x09b69360 actor_attack_object_init: a0 object, a1 owner, a2 kind; class code 1, the owner's
// fields, its bytes +829 and +1016 cleared; linked. The position stays 0.
KIT_BODY(actor_attack_object_init) {
  KIT_ENTER(actor_attack_object_init);
  init_plain(ACTOR_ATTACK_CODE);
  KIT_RETURN();
}

// 0x09b693f0 actor_attack_object_init_from_managed: a0 object, a1 a game_sub managed object, a2
// kind; the attack belongs to the managed object's owner and starts at its position.
KIT_BODY(actor_attack_object_init_from_managed) {
  KIT_ENTER(actor_attack_object_init_from_managed);
  const u32 object = kit::reg(R_A0);
  const u32 managed = kit::reg(R_A1);
  const u32 owner = psp_load_u32(managed + MANAGED_OBJECT_OWNER);
  init_owner_fields(object, owner, kit::reg(R_A2) & 0xFF, ACTOR_ATTACK_CODE);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_POSITION + i, psp_load_u32(managed + MANAGED_OBJECT_POSITION + i));
  psp_store_u8(object + TASK_OBJECT_STATE_BYTE1, 1);
  init_owner_done(object, owner);
  KIT_RETURN();
}

// 0x09b694a0 actor_attack_object_init_at: a0 object, a1 owner, a2 the position (four words), a3
// kind.
KIT_BODY(actor_attack_object_init_at) {
  KIT_ENTER(actor_attack_object_init_at);
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  init_owner_fields(object, owner, kit::reg(R_A3) & 0xFF, ACTOR_ATTACK_CODE);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(object + TASK_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_A2) + i));
  psp_store_u8(object + TASK_OBJECT_STATE_BYTE1, 1);
  init_owner_done(object, owner);
  KIT_RETURN();
}

// 0x09b69548 actor_attack_object_start: a0 object. Flag 0x0020, the row of its kind, the shape,
// the area of its owner, the delay adjusted to the owner's motion, a serial, its virtual +36 and
// the start state.
KIT_ENTRIES(actor_attack_object_start);
KIT_BODY(actor_attack_object_start) {
  KIT_BEGIN(actor_attack_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  TASK_OBJECT_ROW_START(1, ACTOR_ATTACK_FLAGS, ACTOR_ATTACK_ROWS, ACTOR_ATTACK_SHAPES, ACTOR_ATTACK_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b69710 actor_attack_object_follow: a0 object, each frame. Kinds 24 and 34 keep their row
// active; kind 33 of owner classes 1, 37 and 42 lasts through motions 1052 and 1056; every other
// attack ends when its owner leaves the motion it was made in or its row timer runs out. An
// empty owner slot ends it.
KIT_ENTRIES(actor_attack_object_follow);
KIT_BODY(actor_attack_object_follow) {
  KIT_BEGIN(actor_attack_object_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (kit::reg(R_V1) == 24 || kit::reg(R_V1) == 34) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
  kit::reg(R_T0) = owner_motion(kit::reg(R_S1));
  kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE);
  if (kit::reg(R_V1) == 33) {
    kit::reg(R_T2) = owner_u8(kit::reg(R_S1), GAME_ACTOR_KIND_BYTE);
    if (kit::reg(R_T2) == 1 || kit::reg(R_T2) == 37 || kit::reg(R_T2) == 42) {
      if ((kit::reg(R_T0) != 1052 && kit::reg(R_T0) != 1056) || kit::reg(R_T1) == 0) {
        ATTACK_END_WITH(1, ACTOR_ATTACK_END_33_CLASS);
      }
    } else if (kit::reg(R_T0) != psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) || kit::reg(R_T1) == 0) {
      ATTACK_END_WITH(2, ACTOR_ATTACK_END_33);
    }
  } else if (kit::reg(R_T0) != psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) || kit::reg(R_T1) == 0) {
    ATTACK_END_WITH(3, ACTOR_ATTACK_END);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b69918 actor_attack_object_finish: a0 object; the row timer off and the finish state.
ATTACK_FINISH(actor_attack_object_finish, ACTOR_ATTACK_FINISH)

// 0x09b69988 actor_attack_object_call_slot36: a jump to the object's virtual +36.
TASK_OBJECT_FORWARD(actor_attack_object_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b69998 actor_attack_object_call_slot40_a: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(actor_attack_object_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b699a8 actor_attack_object_call_slot40_b: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(actor_attack_object_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b699b8 actor_attack_object_call_slot40_c: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(actor_attack_object_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b699c8 actor_attack_object_clear_state: on in task_object_clear_state: the object is finished.
KIT_BODY(actor_attack_object_clear_state) {
  KIT_ENTER(actor_attack_object_clear_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b69540 actor_attack_object_empty_a: returns at once.
TASK_OBJECT_EMPTY(actor_attack_object_empty_a)
// 0x09b699d0 actor_attack_object_empty_b: returns at once.
TASK_OBJECT_EMPTY(actor_attack_object_empty_b)

// 0x09b699d8 monster_attack_object_construct: a0 object; table 0x089bd318. v0 = a0.
TASK_OBJECT_CONSTRUCT(monster_attack_object_construct, MONSTER_ATTACK_TABLE)

// 0x09b69a10 monster_attack_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(monster_attack_object_destruct, MONSTER_ATTACK_TABLE)

// 0x09b69a70 monster_attack_object_init: a0 object, a1 owner, a2 kind; as the actor's attack with
// class code 2.
KIT_BODY(monster_attack_object_init) {
  KIT_ENTER(monster_attack_object_init);
  init_plain(MONSTER_ATTACK_CODE);
  KIT_RETURN();
}

// 0x09b69b08 monster_attack_object_start: a0 object. Flags 0x0820, the stop request cleared, the
// owner's area, the row kind + 1 of the class's table, the shape, then as the actor's attack.
KIT_ENTRIES(monster_attack_object_start);
KIT_BODY(monster_attack_object_start) {
  KIT_BEGIN(monster_attack_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = MONSTER_ATTACK_FLAGS;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(kit::reg(R_S1), GAME_ACTOR_AREA));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) + 1;
  kit::reg(R_A3) = MONSTER_ATTACK_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  take_row_word(kit::reg(R_S0), MONSTER_ATTACK_SHAPES);
  adjust_row_delay(kit::reg(R_S0), kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(4, virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(5, MONSTER_ATTACK_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The kinds whose row stays active while the owner holds its motion.
bool monster_kind_held(u32 kind) {
  constexpr u32 HELD[] = {2, 3, 4, 7, 8, 9, 10, 14, 15, 16, 22};
  for (const u32 k : HELD) {
    if (k == kind) return true;
  }
  return false;
}

// The default test: the owner still in the spawn motion, the row running and the owner's
// action state below 2.
bool monster_attack_goes_on(u32 object, u32 owner) {
  return owner_motion(owner) == psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER) &&
         psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0 && owner_u8(owner, GAME_ACTOR_MODE) < 2;
}

}  // namespace

// 0x09b69cd8 monster_attack_object_follow: a0 object, each frame. As the actor's attack, and an
// owner whose action state reaches 2 ends it too; kind 23 follows motions 1043 (held) and 1045
// and ends when the owner's action set becomes 4 or 5.
KIT_ENTRIES(monster_attack_object_follow);
KIT_BODY(monster_attack_object_follow) {
  KIT_BEGIN(monster_attack_object_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (monster_kind_held(kit::reg(R_V1))) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    if (!monster_attack_goes_on(kit::reg(R_S0), kit::reg(R_S1))) ATTACK_END_WITH(1, MONSTER_ATTACK_END_HELD);
  } else if (kit::reg(R_V1) == 23) {
    kit::reg(R_T0) = owner_motion(kit::reg(R_S1));
    if (kit::reg(R_T0) == 1043) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    kit::reg(R_T1) = owner_u8(kit::reg(R_S1), GAME_ACTOR_ACTION_SET);
    if ((kit::reg(R_T0) != 1043 && kit::reg(R_T0) != 1045) || psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0 ||
        kit::reg(R_T1) == 4 || kit::reg(R_T1) == 5) {
      ATTACK_END_WITH(2, MONSTER_ATTACK_END_23);
    }
  } else if (!monster_attack_goes_on(kit::reg(R_S0), kit::reg(R_S1))) {
    ATTACK_END_WITH(3, MONSTER_ATTACK_END);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b69f78 monster_attack_object_finish: a0 object; the row timer off and the finish state.
ATTACK_FINISH(monster_attack_object_finish, MONSTER_ATTACK_FINISH)

// 0x09b69fe8 monster_attack_object_call_slot36: a jump to the object's virtual +36.
TASK_OBJECT_FORWARD(monster_attack_object_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b69ff8 monster_attack_object_call_slot40_a: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(monster_attack_object_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b6a008 monster_attack_object_call_slot40_b: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(monster_attack_object_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b6a018 monster_attack_object_call_slot40_c: a jump to the object's virtual +40.
TASK_OBJECT_FORWARD(monster_attack_object_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b6a028 monster_attack_object_clear_state: on in task_object_clear_state.
KIT_BODY(monster_attack_object_clear_state) {
  KIT_ENTER(monster_attack_object_clear_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b69b00 monster_attack_object_empty_a: returns at once.
TASK_OBJECT_EMPTY(monster_attack_object_empty_a)
// 0x09b6a030 monster_attack_object_empty_b: returns at once.
TASK_OBJECT_EMPTY(monster_attack_object_empty_b)

}  // namespace game::game_task
