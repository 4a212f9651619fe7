// PlayerAttackObject: the hit volume of one attack of a player character. Its start evaluates
// the attack once (row, shape, placement, the kind's rules, the weapon's element, status and
// critical chance, the hook site of the damage mod, the rules of player class 6, the delay);
// each frame it keeps the blade segment on the weapon joint, holds its active time while the
// owner is held, and ends when the owner leaves the attack's motion. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {


// The damage mod's hook: the jump it writes over the instruction at the site, and its routine.
constexpr u32 MOD_HOOK_SITE = 0x09B68954;
constexpr u32 MOD_HOOK_WORD = 0x0A78C1A9;
constexpr u32 MOD_DAMAGE_MARK = 0x09E306A4;

constexpr u32 SHAPE_SEGMENT = 126;      // shape type of the weapon segment
constexpr u32 SHAPE_TYPE_18 = 18;
constexpr u32 WEAPON_JOINT = 14;

// Owner (player actor) fields.
constexpr u32 OWNER_ROW_0 = 16;  // orientation rows at +16, +32, +48

constexpr u32 SKILL_ALWAYS_CRITICAL = 189;
constexpr u32 CLASS_6 = 6;
constexpr u32 ATTRIBUTE_CRITICAL = 8;
constexpr f32 CRITICAL = 1.25f;
constexpr f32 WEAKENED = 0.75f;
constexpr f32 CLASS_6_POWER = 1.35f;
constexpr f32 ELEMENT_CUT = 0.7f;  // 0x3F333333
constexpr u32 HELD_DURATION = 99;

// The start routine's frame (80 bytes): a kept word at +16, s0 +64, s1 +68, s2 +72, ra +76.
constexpr u32 START_FRAME = 80;
constexpr u32 START_KEPT = 16;

// The blade's fixed turn against the weapon joint, from the angles 0.06283186, -0.5410521 and
// -3.0473452 radians.
struct Turn {
  f32 r[3][3];
};
Turn blade_turn() {
  const f32 a = 0.06283186f, b = -0.5410521f, c = -3.0473452f;
  const f32 sa = vec::vsin(a), ca = vec::vcos(a), sb = vec::vsin(b), cb = vec::vcos(b);
  const f32 sc = vec::vsin(c), cc = vec::vcos(c);
  return {{{cc * cb, sc * cb, -sb},
           {sa * sb * cc - ca * sc, ca * cc + sa * sb * sc, sa * cb},
           {sa * sc + ca * sb * cc, ca * sb * sc - sa * cc, ca * cb}}};
}

void copy_record(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

u32 virtual_slot(u32 object, u32 slot) {
  return psp_load_u32(psp_load_u32(object + TASK_OBJECT_VTABLE) + slot);
}

u32 shape_type(u32 object) { return kit::sext16(psp_load_u16(psp_load_u32(object + TASK_OBJECT_ROW_TABLE_WORD))); }

// A byte times a factor, as a byte: the float product truncated, its low eight bits.
u32 byte_times(u32 value, f32 factor) { return kit::trunc_w(static_cast<f32>(value) * factor) & 0xFF; }
void scale_byte(u32 at, f32 factor) { psp_store_u8(at, byte_times(psp_load_u8(at), factor)); }

u32 random_mod(u32 owner, u32 m) { return psp_load_u16(owner + PLAYER_CHARACTER_HALF_802) % m; }

}  // namespace

// The state record RECORD into the object in s0 (s2 in the start routine), when it is set.
#define PLAYER_STATE_IF_SET(N, OBJECT, RECORD)                                 \
  do {                                                                         \
    kit::reg(R_A0) = (RECORD);                                                 \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                              \
    if (kit::reg(R_V0) != 0) copy_record(kit::reg(OBJECT) + TASK_OBJECT_STATE, (RECORD)); \
  } while (0)

// The owner of the object in OBJECT through the player table, into OWNER (call N).
#define PLAYER_OWNER(N, OBJECT, OWNER)                                         \
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                           \
  kit::reg(R_A1) = psp_load_u8(kit::reg(OBJECT) + TASK_OBJECT_OWNER_INDEX);    \
  KIT_CALL_NOADDR(N, eboot::player_table_get);                                 \
  kit::reg(OWNER) = kit::reg(R_V0)

// The weapon attribute ATTRIBUTE of the owner in s1 for the object in OBJECT: when positive, its
// bit joins the element flags and its low byte becomes the value (call N).
#define PLAYER_WEAPON_ELEMENT(N, OBJECT, ATTRIBUTE, BIT)                                         \
  kit::reg(R_A0) = kit::reg(R_S1);                                                               \
  kit::reg(R_A1) = (ATTRIBUTE);                                                                  \
  KIT_CALL_NOADDR(N, eboot::weapon_attribute_get);                                               \
  if (kit::as_signed(kit::sext16(kit::reg(R_V0))) > 0) {                                         \
    psp_store_u16(kit::reg(OBJECT) + TASK_OBJECT_ELEMENT_FLAGS,                                  \
                  psp_load_u16(kit::reg(OBJECT) + TASK_OBJECT_ELEMENT_FLAGS) | (BIT));           \
    psp_store_u8(kit::reg(OBJECT) + TASK_OBJECT_ELEMENT_VALUE, kit::reg(R_V0) & 0xFF);           \
  }

// 0x09b68158 player_attack_object_construct: a0 object; table 0x089bd290. v0 = a0. The object lives
// in s0.
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_object_construct);
KIT_BODY(player_attack_object_construct) {
  KIT_BEGIN(player_attack_object_construct);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_CONSTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, task_object_construct);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, PLAYER_ATTACK_TABLE);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b68190 player_attack_object_destruct: a0 object or 0, a1 flag; the class's table, the base
// destructor with 0, the empty deleting step for a positive flag. v0 = a0. s0 the object, s1 the
// flag.
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_DESTRUCT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_object_destruct);
KIT_BODY(player_attack_object_destruct) {
  KIT_BEGIN(player_attack_object_destruct);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_DESTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, PLAYER_ATTACK_TABLE);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, task_object_destruct);
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, task_object_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b681f0 player_attack_object_init: a0 object, a1 owner (a player), a2 kind, a3 flag byte. The
// owner's fields, angles and position; every hit critical for an owner with skill 189 and bit 0x800
// of its word +4380; the owner's bytes +829 and +1016 cleared; linked at the head of the manager's
// list. s0 the object, s1 the owner.
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_INIT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_object_init);
KIT_BODY(player_attack_object_init) {
  KIT_BEGIN(player_attack_object_init);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_CLASS_CODE, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_KIND, kit::reg(R_A2));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX));
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_MOTION_ID));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER, kit::reg(R_S1));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_CATEGORY));
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW));
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_SEED, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_HALF_802));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_CATEGORY));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, kit::reg(R_A3));
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X + i, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ANGLES + i));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD + i));
  }
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = SKILL_ALWAYS_CRITICAL;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (kit::reg(R_V0) == 1 && (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & 0x800) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 1);
  }
  psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
  psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BYTE_1016, 0);
  kit::reg(R_V1) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD);
  if (kit::reg(R_V0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_NEXT, kit::reg(R_V0));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_PREV, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_OBJECT_PREV, kit::reg(R_S0));
  }
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD, kit::reg(R_S0));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_TAIL, kit::reg(R_S0));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT,
                kit::add(psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b69058 player_attack_weapon_segment: a0 object, a1 owner. The blade along the owner's weapon
// joint: its direction is row 2 of the blade's fixed turn times the joint's axes; the segment's
// ends lie at the shape's two distances from the joint, +80 at the near one and the position at the
// far one. s0 the object.
constexpr kit::frame_layout PLAYER_ATTACK_WEAPON_SEGMENT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_weapon_segment);
KIT_BODY(player_attack_weapon_segment) {
  KIT_BEGIN(player_attack_weapon_segment);
  KIT_FRAME_OPEN(PLAYER_ATTACK_WEAPON_SEGMENT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_A1);
  kit::reg(R_A1) = WEAPON_JOINT;
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 joint = kit::reg(R_V0);
    const Turn turn = blade_turn();
    f32 d[3];
    for (u32 j = 0; j < 3; ++j) {
      d[j] = turn.r[2][0] * psp_load_float(joint + 4 * j) + turn.r[2][1] * psp_load_float(joint + 16 + 4 * j) +
             turn.r[2][2] * psp_load_float(joint + 32 + 4 * j);
    }
    const u32 shape = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD);
    const f32 near = psp_load_float(shape + SHAPE_LIST_ENTRY_OFFSET_0 + 8);
    const f32 far = psp_load_float(shape + SHAPE_LIST_ENTRY_OFFSET_1 + 8);
    for (u32 j = 0; j < 3; ++j) {
      const f32 t = psp_load_float(joint + 48 + 4 * j);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION + 4 * j, t + near * d[j]);
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4 * j, t + far * d[j]);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b68d30 player_attack_object_follow: a0 object, each frame. The blade follows the weapon
// (shape 126, but kind 68 keeps the start's segment); a held owner holds the active time; then the
// kind's end rule: kind 17 rerolls its status, 96 and 97 end with their active time, 19 holds it
// while the motion lasts, 11 and 86 count down, 100 and 8 survive one motion change each (1406 and
// 1407), every kind ends when the owner leaves its motion. An end clears the row timer and takes
// the end state. s0 the object, s1 the owner.
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_FOLLOW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_object_follow);
KIT_BODY(player_attack_object_follow) {
  KIT_BEGIN(player_attack_object_follow);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_FOLLOW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  PLAYER_OWNER(1, R_S0, R_S1);
  if (shape_type(kit::reg(R_S0)) == SHAPE_SEGMENT && psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) != 68) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, player_attack_weapon_segment);
  }
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_OPEN) != 0 || psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_HOLD_BYTE) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION) + 1);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (kit::reg(R_V1) == 17) {
    kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::random16);
    if ((kit::reg(R_V0) & 0xFFFF) % 3 == 0) {
      PLAYER_WEAPON_ELEMENT(4, R_S0, 4, 0x0002);
      PLAYER_WEAPON_ELEMENT(5, R_S0, 5, 0x0004);
      PLAYER_WEAPON_ELEMENT(6, R_S0, 6, 0x0001);
    } else {
      psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) & 0xFFF8);
    }
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  }
  kit::reg(R_T0) = psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
  kit::reg(R_T1) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER);
  if (kit::reg(R_V1) == 96 || kit::reg(R_V1) == 97) {
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION) != 0) goto done;
  } else if (kit::reg(R_V1) == 19) {
    if (kit::reg(R_T0) == kit::reg(R_T1)) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
      goto done;
    }
  } else if (kit::reg(R_V1) == 11 || kit::reg(R_V1) == 86) {
    kit::reg(R_T2) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT) - 1);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT, kit::reg(R_T2));
    if (kit::as_signed(kit::reg(R_T2)) >= 1) goto done;
  } else if (kit::reg(R_V1) == 100) {
    if (kit::reg(R_T0) == kit::reg(R_T1) || kit::reg(R_T0) == 1406) goto done;
  } else if (kit::reg(R_V1) == 8) {
    if (kit::reg(R_T0) == kit::reg(R_T1) || kit::reg(R_T0) == 1407) goto done;
  } else if (kit::reg(R_T0) == kit::reg(R_T1)) {
    goto done;
  }
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  PLAYER_STATE_IF_SET(7, R_S0, PLAYER_ATTACK_ENDED);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b68fd0 player_attack_object_extend: a0 object; two more active frames (as a byte), the
// extended state, then its virtual +36. The object lives in s0.
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_EXTEND_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(player_attack_object_extend);
KIT_BODY(player_attack_object_extend) {
  KIT_BEGIN(player_attack_object_extend);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_EXTEND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION) + 2);
  PLAYER_STATE_IF_SET(1, R_S0, PLAYER_ATTACK_EXTENDED);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(2, virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b692c0 player_attack_object_attack_kind: a0 object; v0 = its attack kind (byte +138).
KIT_BODY(player_attack_object_attack_kind) {
  KIT_ENTER(player_attack_object_attack_kind);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_STATE_BYTE2);
  KIT_RETURN();
}

namespace {

// Step 6 of the start for the kinds that raise their power five times when the owner's saved
// list holds an id: the id, or 0 for the other kinds.
u32 saved_power_id(u32 kind) {
  if (kind == 96 || kind == 97) return 38;
  if (kind == 29) return 22;
  if (kind == 4 || kind == 5) return 37;
  return 0;
}

// Kind 62: the volume at a point of the weapon joint's frame (117, 21, 187 along its axes).
void place_on_weapon(u32 object, u32 joint) {
  for (u32 j = 0; j < 3; ++j) {
    const f32 u = 117.0f * psp_load_float(joint + 4 * j) + 21.0f * psp_load_float(joint + 16 + 4 * j) +
                  187.0f * psp_load_float(joint + 32 + 4 * j);
    psp_store_float(object + TASK_OBJECT_POSITION + 4 * j, psp_load_float(joint + 48 + 4 * j) + u);
  }
}

// Kinds 11 and 86: 200 units ahead along the owner's facing row.
void place_ahead(u32 object, u32 owner) {
  for (u32 j = 0; j < 3; ++j) {
    const f32 u = 200.0f * psp_load_float(owner + PLAYER_CHARACTER_AXIS_Z + 4 * j);
    psp_store_float(object + TASK_OBJECT_POSITION + 4 * j, psp_load_float(object + TASK_OBJECT_POSITION + 4 * j) + u);
  }
}

// Step 14: a delayed row starts as late as the owner's motion runs ahead: delay + |blend mod
// 100| - parameter / 2 - 1, as a byte; a result of 128 or more (below zero) starts it at once.
void adjust_delay(u32 object, u32 owner) {
  const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
  if (delay == 0) return;
  kit::div(kit::sext16(psp_load_u16(owner + PLAYER_CHARACTER_HALF_BLEND)), 100);
  const u32 rest = guest_regs.hi;
  const u32 ahead = kit::as_signed(rest) < 0 ? kit::neg(rest) : rest;
  const u32 half = psp_load_u16(owner + PLAYER_CHARACTER_MOTION_PARAM) / 2;
  const u32 adjusted = kit::sub(kit::sub(kit::add(delay, ahead), half), 1) & 0xFF;
  psp_store_u8(object + TASK_OBJECT_ROW_DELAY, adjusted >= 128 ? 0 : adjusted);
}

}  // namespace

// 0x09b68318 player_attack_object_start: a0 object. One guest function with four further
// entries that share its 80-byte frame (kept word +16, s0 +64, s1 +68, s2 +72, ra +76) and its
// registers: s2 the object, s1 the owner, s0 the positioned flag. 0x09b68958 is where the damage
// mod's routine returns (entered with v1 = the owner's class byte), 0x09b68b7c and 0x09b68bf0
// are the targets of the kind table of kinds 101..108, 0x09b68bf4 the last step (entered with
// v0 = the row's delay).
constexpr kit::frame_layout PLAYER_ATTACK_OBJECT_START_FRAME{
    START_FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_RA, 76}}};
KIT_ENTRIES(player_attack_object_start, inner(0x09b68958), inner(0x09b68b7c), inner(0x09b68bf0), inner(0x09b68bf4));
KIT_BODY(player_attack_object_start) {
  KIT_BEGIN(player_attack_object_start);
  KIT_FRAME_OPEN(PLAYER_ATTACK_OBJECT_START_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  PLAYER_OWNER(1, R_S2, R_S1);
  kit::reg(R_S0) = 0;
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_KIND);
  kit::reg(R_A3) = PLAYER_ATTACK_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  if ((psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_STATE_BYTE3) & 1) != 0) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_WORD_INDEX);
    if (kit::reg(R_V1) == 10) psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_WORD_INDEX, 9);
    if (kit::reg(R_V1) == 9) psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_WORD_INDEX, 10);
  }
  psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(PLAYER_ATTACK_SHAPES + 4 * psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(kit::reg(R_S2) + TASK_OBJECT_AREA_ID, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_AREA));
  if (shape_type(kit::reg(R_S2)) == SHAPE_SEGMENT) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(3, player_attack_weapon_segment);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_KIND);
  if (kit::reg(R_V1) == 60 || kit::reg(R_V1) == 61) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 0x0060;
    KIT_CALL_NOADDR(4, task_object_set_flags192);
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_STATE_BYTE2);
    kit::reg(R_A2) = 1;
    KIT_CALL_NOADDR(5, task_object_set_attack);
  } else if (saved_power_id(kit::reg(R_V1)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = saved_power_id(kit::reg(R_V1));
    KIT_CALL_NOADDR(6, eboot::player_save_list_contains);
    if (kit::reg(R_V0) == 1) {
      psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_POWER, psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_POWER) * 5);
    }
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 0x0020;
    KIT_CALL_NOADDR(7, task_object_set_flags192);
  } else if (kit::reg(R_V1) == 62) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = WEAPON_JOINT;
    KIT_CALL_NOADDR(8, eboot::actor_joint_plus208);
    place_on_weapon(kit::reg(R_S2), kit::reg(R_V0));
    kit::reg(R_S0) = 1;
  } else {
    if (kit::reg(R_V1) == 11 || kit::reg(R_V1) == 86) {
      place_ahead(kit::reg(R_S2), kit::reg(R_S1));
      psp_store_u16(kit::reg(R_S2) + TASK_OBJECT_OWNER_JOINT, 4);
    }
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 0x0060;
    KIT_CALL_NOADDR(9, task_object_set_flags192);
    kit::reg(R_S0) = 1;
  }
  if (kit::reg(R_S0) == 1) {
    PLAYER_WEAPON_ELEMENT(10, R_S2, 0, 0x0010);
    PLAYER_WEAPON_ELEMENT(11, R_S2, 1, 0x0020);
    PLAYER_WEAPON_ELEMENT(12, R_S2, 2, 0x0040);
    PLAYER_WEAPON_ELEMENT(13, R_S2, 3, 0x0100);
    PLAYER_WEAPON_ELEMENT(14, R_S2, 7, 0x0080);
    if (random_mod(kit::reg(R_S1), 3) == 0) {
      PLAYER_WEAPON_ELEMENT(15, R_S2, 4, 0x0002);
      PLAYER_WEAPON_ELEMENT(16, R_S2, 5, 0x0004);
      PLAYER_WEAPON_ELEMENT(17, R_S2, 6, 0x0001);
    }
  }
  psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) & 0x3F);
  if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_STATE_BYTE1) != 0) {
    scale_byte(kit::reg(R_S2) + TASK_OBJECT_POWER, CRITICAL);
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) | 0x80);
  } else {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = ATTRIBUTE_CRITICAL;
    KIT_CALL_NOADDR(18, eboot::weapon_attribute_get);
    kit::reg(R_T0) = kit::sext16(kit::reg(R_V0));
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_KIND);
    if (kit::reg(R_T0) != 0 &&
        (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_GAUGE_LEVEL) != 0 || kit::reg(R_T1) == 1 || kit::reg(R_T1) == 5)) {
      kit::reg(R_T2) = random_mod(kit::reg(R_S1), 100);
      if (kit::as_signed(kit::reg(R_T0)) > 0 && kit::as_signed(kit::reg(R_T2)) < kit::as_signed(kit::reg(R_T0))) {
        scale_byte(kit::reg(R_S2) + TASK_OBJECT_POWER, CRITICAL);
        psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) | 0x80);
      } else if (kit::as_signed(kit::reg(R_T0)) < 0 && kit::as_signed(kit::reg(R_T2)) < kit::as_signed(kit::neg(kit::reg(R_T0)))) {
        scale_byte(kit::reg(R_S2) + TASK_OBJECT_POWER, WEAKENED);
        psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_CODE) | 0x40);
      }
    }
  }
  // The damage mod's hook site: its jump, when written, leads to its routine, which performs the
  // instruction it replaced and comes back to 0x09b68958.
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_KIND);
  if (psp_load_u32(MOD_HOOK_SITE) == MOD_HOOK_WORD) KIT_JUMP(MOD_DAMAGE_MARK);
  kit::reg(R_V0) = 6;
  KIT_LABEL(0x09b68958);  // player_attack_object_start_resume
  if (kit::reg(R_V1) == CLASS_6 && (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & 0x10) != 0) {
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_COUNT_A, 0);
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_COUNT_B, 18);
    scale_byte(kit::reg(R_S2) + TASK_OBJECT_POWER, CLASS_6_POWER);
  }
  if (kit::reg(R_V1) != CLASS_6 || kit::reg(R_S0) == 0) goto tail;
  kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  kit::reg(R_A1) = kit::reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(19, eboot::data_record10_dispatch);
  if (kit::reg(R_V0) != 0xFFFFFFFF) {
    kit::reg(R_A1) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    KIT_CALL_NOADDR(20, eboot::data_record10_get);
    kit::reg(R_T0) = shape_type(kit::reg(R_S2)) == SHAPE_TYPE_18 ? 2 : 6;  // the pair of halfwords
    psp_store_u32(kit::reg(R_SP) + START_KEPT, psp_load_u16(kit::reg(R_V0) + kit::reg(R_T0)));  // the bits
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_V0) + kit::reg(R_T0) + 2));
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_SP) + START_KEPT);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(21, eboot::player_attribute_boost);
    kit::reg(R_T0) = psp_load_u32(kit::reg(R_SP) + START_KEPT);
    if ((kit::reg(R_T0) & 0x01F0) != 0 || (kit::reg(R_T0) != 0 && random_mod(kit::reg(R_S1), 3) == 0)) {
      psp_store_u16(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_FLAGS, kit::reg(R_T0));
      psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_VALUE, kit::reg(R_V0) & 0xFF);
    } else if (kit::reg(R_T0) != 0) {
      psp_store_u16(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_FLAGS, 0);
      psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_VALUE, 0);
    }
  }
  if ((psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_FLAGS) & 0x01F0) == 0) goto tail;
  scale_byte(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_VALUE, ELEMENT_CUT);
  kit::reg(R_V1) = kit::sub(psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_KIND), 101);
  if (kit::reg(R_V1) < 8) KIT_JUMP(psp_load_u32(PLAYER_ATTACK_KIND_TABLE + 4 * kit::reg(R_V1)));
  goto tail;
  KIT_LABEL(0x09b68b7c);  // player_attack_object_element_cut
  scale_byte(kit::reg(R_S2) + TASK_OBJECT_ELEMENT_VALUE, ELEMENT_CUT);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_DELAY);
  goto adjust;
  KIT_LABEL(0x09b68bf0);  // player_attack_object_start_tail
tail:
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_DELAY);
  KIT_LABEL(0x09b68bf4);  // player_attack_object_adjust_delay
adjust:
  adjust_delay(kit::reg(R_S2), kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(22, task_object_take_serial);
  PLAYER_STATE_IF_SET(23, R_S2, PLAYER_ATTACK_STARTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
