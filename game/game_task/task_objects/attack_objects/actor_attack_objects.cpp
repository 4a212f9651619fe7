// ActorAttackObject and MonsterAttackObject: the hit volumes of an actor's (or a game_sub
// object's owner's) attack and of a monster's attack. Each carries an attack row and a hit
// shape, draws nothing, and lives while its owner stays in the motion it was made in and its
// row timer runs. The owner is fetched from the task's actor table by the object's owner slot.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::game_task {
namespace {

constexpr u32 ACTOR_ATTACK_TABLE = 0x089BD2D4;
constexpr u32 ACTOR_ATTACK_ROWS = 0x09BFD698;   // word holding the AttackRow table
constexpr u32 ACTOR_ATTACK_SHAPES = 0x09BFD128;  // shape word per row byte +38
constexpr u32 ACTOR_ATTACK_START = 0x09BFD6A0;
constexpr u32 ACTOR_ATTACK_END_33_CLASS = 0x09BFD6B0;
constexpr u32 ACTOR_ATTACK_END_33 = 0x09BFD6C0;
constexpr u32 ACTOR_ATTACK_END = 0x09BFD6D0;
constexpr u32 ACTOR_ATTACK_FINISH = 0x09BFD6E0;
constexpr u32 ACTOR_ATTACK_CODE = 1;

constexpr u32 MONSTER_ATTACK_TABLE = 0x089BD318;
constexpr u32 MONSTER_ATTACK_ROWS = 0x09BFDC40;
constexpr u32 MONSTER_ATTACK_SHAPES = 0x09BFD9C0;
constexpr u32 MONSTER_ATTACK_START = 0x09BFDC48;
constexpr u32 MONSTER_ATTACK_END_HELD = 0x09BFDC58;
constexpr u32 MONSTER_ATTACK_END_23 = 0x09BFDC68;
constexpr u32 MONSTER_ATTACK_END = 0x09BFDC78;
constexpr u32 MONSTER_ATTACK_FINISH = 0x09BFDC88;
constexpr u32 MONSTER_ATTACK_CODE = 2;

constexpr u32 ACTOR_ATTACK_FLAGS = 0x0020;
constexpr u32 MONSTER_ATTACK_FLAGS = 0x0820;
constexpr u32 ATTACK_SHAPE_WORD = 52;
constexpr u32 ATTACK_WORD_56 = 56;
constexpr u32 ATTACK_ROW_SHAPE_INDEX = 38;  // row byte (object offset)
constexpr u32 HELD_DURATION = 99;

// GameActor fields of the owner.
constexpr u32 OWNER_PLAYER_INDEX = 486;  // u16, its low byte
constexpr u32 OWNER_CLASS = 488;         // u8
constexpr u32 OWNER_STATE = 489;         // u8
constexpr u32 OWNER_ANGLES = 496;        // 3 x u32
constexpr u32 OWNER_YAW = 500;
constexpr u32 OWNER_ACTION_STATE = 468;  // u8; 2 and above end a monster's attack
constexpr u32 OWNER_ACTION_SET = 664;    // u8
constexpr u32 OWNER_AREA = 666;          // u16
constexpr u32 OWNER_MOTION = 804;        // u16, layer 0's motion code
constexpr u32 OWNER_MOTION_PARAMETER = 812;  // u16
constexpr u32 OWNER_MOTION_BLEND = 820;      // s16
constexpr u32 OWNER_BYTE_829 = 829;
constexpr u32 OWNER_BYTE_1016 = 1016;
// A game_sub ManagedObject's owner and position.
constexpr u32 MANAGED_OWNER = 12;
constexpr u32 MANAGED_POSITION = 16;

// A motion code no owner has: the owner of an empty slot never matches, so its attack ends.
constexpr u32 NO_MOTION = 0x10000;

// The owner of the object's slot in the task's actor table; 0 for a slot of 20 or more.
u32 slot_owner(u32 object) {
  const u32 slot = psp_load_u8(object + TASK_OBJECT_OWNER_INDEX);
  if (slot >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

u32 owner_motion(u32 owner) { return owner != 0 ? psp_load_u16(owner + OWNER_MOTION) : NO_MOTION; }
u32 owner_u8(u32 owner, u32 field) { return owner != 0 ? psp_load_u8(owner + field) : 0; }
u32 owner_u16(u32 owner, u32 field) { return owner != 0 ? psp_load_u16(owner + field) : 0; }

// Step 1 of every initialiser: class code, kind and the owner's fields.
void init_owner_fields(u32 object, u32 owner, u32 kind, u32 code) {
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, code);
  psp_store_u8(object + TASK_OBJECT_KIND, kind);
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + OWNER_PLAYER_INDEX) & 0xFF);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + OWNER_STATE));
  psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + OWNER_MOTION));
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + OWNER_YAW));
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_ANGLE_X + i, psp_load_u32(owner + OWNER_ANGLES + i));
}

// Steps 2 and 3: the owner's two bytes cleared, the object linked at the head of the list.
void init_owner_done(u32 object, u32 owner) {
  psp_store_u8(owner + OWNER_BYTE_829, 0);
  psp_store_u8(owner + OWNER_BYTE_1016, 0);
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(object + TASK_OBJECT_NEXT, head);
    psp_store_u32(object + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, object);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}

void init_plain(u32 code) {
  init_owner_fields(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2) & 0xFF, code);
  init_owner_done(kit::reg(R_A0), kit::reg(R_A1));
}

// After the row load: the shape word of the row's byte +38, word +56 cleared.
void take_shape(u32 object, u32 shapes) {
  psp_store_u32(object + ATTACK_SHAPE_WORD, psp_load_u32(shapes + 4 * psp_load_u8(object + ATTACK_ROW_SHAPE_INDEX)));
  psp_store_u32(object + ATTACK_WORD_56, 0);
}

// A delayed row starts as late as the owner's motion runs ahead: delay + |blend mod 100| -
// parameter - 1, as a byte; a result of 128 or more (below zero) starts it at once.
void adjust_delay(u32 object, u32 owner) {
  const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
  if (delay == 0) return;
  kit::div(kit::sext16(owner_u16(owner, OWNER_MOTION_BLEND)), 100);
  const u32 rest = guest_regs.hi;
  const u32 ahead = kit::as_signed(rest) < 0 ? kit::neg(rest) : rest;
  const u32 adjusted = kit::sub(kit::sub(kit::add(delay, ahead), owner_u16(owner, OWNER_MOTION_PARAMETER)), 1) & 0xFF;
  psp_store_u8(object + TASK_OBJECT_ROW_DELAY, adjusted >= 128 ? 0 : adjusted);
}

void copy_record(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

u32 virtual_slot(u32 object, u32 slot) {
  return psp_load_u32(psp_load_u32(object + TASK_OBJECT_VTABLE) + slot);
}

}  // namespace

// The state record RECORD into the object in s0, when it is set.
#define ATTACK_STATE_IF_SET(N, RECORD)                                          \
  do {                                                                          \
    kit::reg(R_A0) = (RECORD);                                                  \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                               \
    if (kit::reg(R_V0) != 0) copy_record(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD)); \
  } while (0)

// Shared frame of the class routines that call: the object in s0, the owner in s1 (16-byte
// frame: s0 +0, s1 +4, ra +12).
#define ATTACK_OPEN(F)             \
  KIT_BEGIN(F);                    \
  kit::frame_open(16);             \
  kit::save(R_S0, 0);              \
  kit::save(R_S1, 4);              \
  kit::save(R_RA, 12);             \
  kit::reg(R_S0) = kit::reg(R_A0)
#define ATTACK_CLOSE()             \
  kit::restore(R_S0, 0);           \
  kit::restore(R_S1, 4);           \
  kit::restore(R_RA, 12);          \
  kit::frame_close(16);            \
  KIT_RETURN();                    \
  KIT_END()

// The constructor: the base, then the class's table; v0 = the object.
#define ATTACK_CONSTRUCT(F, TABLE)                                 \
  KIT_ENTRIES(F);                                                  \
  KIT_BODY(F) {                                                    \
    ATTACK_OPEN(F);                                                \
    KIT_CALL_NOADDR(1, task_object_construct);                     \
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));   \
    kit::reg(R_V0) = kit::reg(R_S0);                               \
    ATTACK_CLOSE();                                                \
  }
// The destructor: the class's table back, the base destructor with flag 0, the empty deleting
// step for a positive flag (s1); v0 = a0.
#define ATTACK_DESTRUCT(F, TABLE)                                      \
  KIT_ENTRIES(F);                                                      \
  KIT_BODY(F) {                                                        \
    ATTACK_OPEN(F);                                                    \
    kit::reg(R_S1) = kit::reg(R_A1);                                   \
    if (kit::reg(R_S0) != 0) {                                         \
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));     \
      kit::reg(R_A0) = kit::reg(R_S0);                                 \
      kit::reg(R_A1) = 0;                                              \
      KIT_CALL_NOADDR(1, task_object_destruct);                        \
      if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {           \
        kit::reg(R_A0) = kit::reg(R_S0);                               \
        KIT_CALL_NOADDR(2, task_object_delete);                        \
      }                                                                \
    }                                                                  \
    kit::reg(R_V0) = kit::reg(R_S0);                                   \
    ATTACK_CLOSE();                                                    \
  }
// The finish: the row timer off, then the class's finish state when set.
#define ATTACK_FINISH(F, RECORD)                                       \
  KIT_ENTRIES(F);                                                      \
  KIT_BODY(F) {                                                        \
    ATTACK_OPEN(F);                                                    \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);           \
    ATTACK_STATE_IF_SET(1, RECORD);                                    \
    ATTACK_CLOSE();                                                    \
  }
// Ends the attack with a record: the row timer off, then the record when set (call N).
#define ATTACK_END_WITH(N, RECORD)                               \
  do {                                                           \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);     \
    ATTACK_STATE_IF_SET(N, RECORD);                              \
  } while (0)

// Jumps to the object's virtual slot, every argument as it came.
#define ATTACK_FORWARD(F, SLOT)                                    \
  KIT_BODY(F) {                                                    \
    KIT_ENTER(F);                                                  \
    KIT_JUMP(virtual_slot(kit::reg(R_A0), (SLOT)));                \
  }
#define ATTACK_EMPTY(F) \
  KIT_BODY(F) {         \
    KIT_ENTER(F);       \
    KIT_RETURN();       \
  }

// 0x09b692c8 actor_attack_object_construct: a0 object; table 0x089bd2d4. v0 = a0.
ATTACK_CONSTRUCT(actor_attack_object_construct, ACTOR_ATTACK_TABLE)

// 0x09b69300 actor_attack_object_destruct: a0 object or 0, a1 flag. v0 = a0.
ATTACK_DESTRUCT(actor_attack_object_destruct, ACTOR_ATTACK_TABLE)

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
  const u32 owner = psp_load_u32(managed + MANAGED_OWNER);
  init_owner_fields(object, owner, kit::reg(R_A2) & 0xFF, ACTOR_ATTACK_CODE);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_POSITION + i, psp_load_u32(managed + MANAGED_POSITION + i));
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
  ATTACK_OPEN(actor_attack_object_start);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = ACTOR_ATTACK_FLAGS;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  kit::reg(R_A3) = ACTOR_ATTACK_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  take_shape(kit::reg(R_S0), ACTOR_ATTACK_SHAPES);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(kit::reg(R_S1), OWNER_AREA));
  adjust_delay(kit::reg(R_S0), kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(4, virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  ATTACK_STATE_IF_SET(5, ACTOR_ATTACK_START);
  ATTACK_CLOSE();
}

// 0x09b69710 actor_attack_object_follow: a0 object, each frame. Kinds 24 and 34 keep their row
// active; kind 33 of owner classes 1, 37 and 42 lasts through motions 1052 and 1056; every other
// attack ends when its owner leaves the motion it was made in or its row timer runs out. An
// empty owner slot ends it.
KIT_ENTRIES(actor_attack_object_follow);
KIT_BODY(actor_attack_object_follow) {
  ATTACK_OPEN(actor_attack_object_follow);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (kit::reg(R_V1) == 24 || kit::reg(R_V1) == 34) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
  kit::reg(R_T0) = owner_motion(kit::reg(R_S1));
  kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE);
  if (kit::reg(R_V1) == 33) {
    kit::reg(R_T2) = owner_u8(kit::reg(R_S1), OWNER_CLASS);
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
  ATTACK_CLOSE();
}

// 0x09b69918 actor_attack_object_finish: a0 object; the row timer off and the finish state.
ATTACK_FINISH(actor_attack_object_finish, ACTOR_ATTACK_FINISH)

// 0x09b69988 actor_attack_object_call_slot36: a jump to the object's virtual +36.
ATTACK_FORWARD(actor_attack_object_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b69998 actor_attack_object_call_slot40_a: a jump to the object's virtual +40.
ATTACK_FORWARD(actor_attack_object_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b699a8 actor_attack_object_call_slot40_b: a jump to the object's virtual +40.
ATTACK_FORWARD(actor_attack_object_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b699b8 actor_attack_object_call_slot40_c: a jump to the object's virtual +40.
ATTACK_FORWARD(actor_attack_object_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b699c8 actor_attack_object_clear_state: on in task_object_clear_state: the object is finished.
KIT_BODY(actor_attack_object_clear_state) {
  KIT_ENTER(actor_attack_object_clear_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b69540 actor_attack_object_empty_a: returns at once.
ATTACK_EMPTY(actor_attack_object_empty_a)
// 0x09b699d0 actor_attack_object_empty_b: returns at once.
ATTACK_EMPTY(actor_attack_object_empty_b)

// 0x09b699d8 monster_attack_object_construct: a0 object; table 0x089bd318. v0 = a0.
ATTACK_CONSTRUCT(monster_attack_object_construct, MONSTER_ATTACK_TABLE)

// 0x09b69a10 monster_attack_object_destruct: a0 object or 0, a1 flag. v0 = a0.
ATTACK_DESTRUCT(monster_attack_object_destruct, MONSTER_ATTACK_TABLE)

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
  ATTACK_OPEN(monster_attack_object_start);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = MONSTER_ATTACK_FLAGS;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(kit::reg(R_S1), OWNER_AREA));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) + 1;
  kit::reg(R_A3) = MONSTER_ATTACK_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  take_shape(kit::reg(R_S0), MONSTER_ATTACK_SHAPES);
  adjust_delay(kit::reg(R_S0), kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(4, virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  ATTACK_STATE_IF_SET(5, MONSTER_ATTACK_START);
  ATTACK_CLOSE();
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
         psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0 && owner_u8(owner, OWNER_ACTION_STATE) < 2;
}

}  // namespace

// 0x09b69cd8 monster_attack_object_follow: a0 object, each frame. As the actor's attack, and an
// owner whose action state reaches 2 ends it too; kind 23 follows motions 1043 (held) and 1045
// and ends when the owner's action set becomes 4 or 5.
KIT_ENTRIES(monster_attack_object_follow);
KIT_BODY(monster_attack_object_follow) {
  ATTACK_OPEN(monster_attack_object_follow);
  kit::reg(R_S1) = slot_owner(kit::reg(R_S0));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (monster_kind_held(kit::reg(R_V1))) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    if (!monster_attack_goes_on(kit::reg(R_S0), kit::reg(R_S1))) ATTACK_END_WITH(1, MONSTER_ATTACK_END_HELD);
  } else if (kit::reg(R_V1) == 23) {
    kit::reg(R_T0) = owner_motion(kit::reg(R_S1));
    if (kit::reg(R_T0) == 1043) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    kit::reg(R_T1) = owner_u8(kit::reg(R_S1), OWNER_ACTION_SET);
    if ((kit::reg(R_T0) != 1043 && kit::reg(R_T0) != 1045) || psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0 ||
        kit::reg(R_T1) == 4 || kit::reg(R_T1) == 5) {
      ATTACK_END_WITH(2, MONSTER_ATTACK_END_23);
    }
  } else if (!monster_attack_goes_on(kit::reg(R_S0), kit::reg(R_S1))) {
    ATTACK_END_WITH(3, MONSTER_ATTACK_END);
  }
  ATTACK_CLOSE();
}

// 0x09b69f78 monster_attack_object_finish: a0 object; the row timer off and the finish state.
ATTACK_FINISH(monster_attack_object_finish, MONSTER_ATTACK_FINISH)

// 0x09b69fe8 monster_attack_object_call_slot36: a jump to the object's virtual +36.
ATTACK_FORWARD(monster_attack_object_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b69ff8 monster_attack_object_call_slot40_a: a jump to the object's virtual +40.
ATTACK_FORWARD(monster_attack_object_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b6a008 monster_attack_object_call_slot40_b: a jump to the object's virtual +40.
ATTACK_FORWARD(monster_attack_object_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b6a018 monster_attack_object_call_slot40_c: a jump to the object's virtual +40.
ATTACK_FORWARD(monster_attack_object_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b6a028 monster_attack_object_clear_state: on in task_object_clear_state.
KIT_BODY(monster_attack_object_clear_state) {
  KIT_ENTER(monster_attack_object_clear_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b69b00 monster_attack_object_empty_a: returns at once.
ATTACK_EMPTY(monster_attack_object_empty_a)
// 0x09b6a030 monster_attack_object_empty_b: returns at once.
ATTACK_EMPTY(monster_attack_object_empty_b)

}  // namespace game::game_task
