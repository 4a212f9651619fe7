// JointSegmentTaskObject (class code 38): a record object of a player character that places a
// segment relative to the character's joint 14 as it stood at the start, fills its record's two
// value bytes from the character's value row and skills, and keeps its record while the
// character stays in its motion. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/task_object_classes/record_object_link.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/joint_segment_task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 VARIANT_NO_ADVANCE = 4;
constexpr u32 JOINT = 14;
constexpr u32 SEGMENT_SHAPE = 126;
constexpr u32 SHAPE_ADVANCE = 4;
constexpr u32 ADVANCE_FRAME = 4;
constexpr u32 SKILL_A = 184, SKILL_B = 185;
constexpr u32 VALUE_FLAGS = 16;
// The segment's tilt against the joint, radians: 3.6, -31.0 and -174.6 degrees.
constexpr f32 TILT_X = 0.06283186f, TILT_Y = -0.5410521f, TILT_Z = -3.0473452f;
constexpr u32 VSIN = 8, VCOS = 9, TWO_OVER_PI = 5;

// S(v, f): the byte v scaled by f, truncated, kept to 8 bits.
u32 scaled(u32 v, f32 f) { return kit::trunc_w(static_cast<f32>(v) * f) & 0xFF; }

// The start delay moved by |blend mod 100| - parameter / 2 - 1 frames, not below 0.
void adjust_delay(u32 object, u32 player) {
  const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
  if (delay == 0) return;
  kit::div(kit::sext16(psp_load_u16(player + PLAYER_CHARACTER_HALF_BLEND)), 100);
  const u32 rest = guest_regs.hi;
  const u32 ahead = kit::as_signed(rest) < 0 ? kit::neg(rest) : rest;
  const u32 half = psp_load_u16(player + PLAYER_CHARACTER_MOTION_PARAM) / 2;
  const u32 adjusted = kit::sub(kit::sub(kit::add(delay, ahead), half), 1) & 0xFF;
  psp_store_u8(object + TASK_OBJECT_ROW_DELAY, adjusted >= 128 ? 0 : adjusted);
}

}  // namespace

// 0x09b9c018 joint_segment_construct and 0x09b9c050 joint_segment_destruct.
TASK_OBJECT_CONSTRUCT(joint_segment_construct, SEGMENT_TABLE)
TASK_OBJECT_DESTRUCT(joint_segment_destruct, SEGMENT_TABLE)

// 0x09b9c0b0 joint_segment_init: a0 = object, a1 = owner (a player character), a2 = variant. The
// owner's fields and position, its bytes +829 and +1016 cleared, then the link.
KIT_BODY(joint_segment_init) {
  KIT_ENTER(joint_segment_init);
  const u32 object = reg(R_A0);
  const u32 owner = reg(R_A1);
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, JOINT_SEGMENT_TASK_OBJECT_CODE);
  psp_store_u8(object + TASK_OBJECT_KIND, reg(R_A2));
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + PLAYER_CHARACTER_PLAYER_INDEX));
  psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + PLAYER_CHARACTER_MOTION_ID));
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + PLAYER_CHARACTER_YAW));
  psp_store_u16(object + TASK_OBJECT_SEED, psp_load_u16(owner + PLAYER_CHARACTER_HALF_802));
  psp_store_u8(object + TASK_OBJECT_STATE_BYTE2, 0);
  psp_store_u8(object + TASK_OBJECT_STATE_BYTE3, 0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(object + TASK_OBJECT_ANGLE_X + i, psp_load_u32(owner + PLAYER_CHARACTER_ANGLES + i));
    psp_store_u32(object + TASK_OBJECT_POSITION + i, psp_load_u32(owner + PLAYER_CHARACTER_POSITION_QUAD + i));
  }
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
  record_object_link(object);
  KIT_RETURN();
}

// 0x09b9c178 joint_segment_start: a0 = object. The joint snapshot, the variant's row and shape
// (placed when it is a segment), the value bytes from the value row and skills, the delay, a
// serial, the first state. Object in s0, the player in s1.
KIT_ENTRIES(joint_segment_start);
KIT_BODY(joint_segment_start) {
  KIT_BEGIN(joint_segment_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = JOINT;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_S0) + JOINT_SEGMENT_TASK_OBJECT_SNAPSHOT + i, psp_load_u32(reg(R_V0) + i));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = SEGMENT_ROWS;
  KIT_CALL_NOADDR(3, task_object_load_record);
  task_forms::take_row_word(reg(R_S0), SEGMENT_WORDS);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA));
  if (kit::sext16(psp_load_u16(psp_load_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD))) == SEGMENT_SHAPE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, joint_segment_place);
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == VARIANT_NO_ADVANCE) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER,
                 psp_load_u8(SEGMENT_VALUES_4 + 2 * (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW) / 3)));
  } else {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER,
                 psp_load_u8(SEGMENT_VALUES + 2 * psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW)));
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SKILL_A;
  KIT_CALL_NOADDR(5, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, scaled(psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER), 1.1f));
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SKILL_B;
    KIT_CALL_NOADDR(6, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, scaled(psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER), 1.2f));
    }
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == VARIANT_NO_ADVANCE) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE,
                 psp_load_u8(SEGMENT_VALUES_4 + 1 + 2 * (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW) / 3)));
    psp_store_u16(reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, VALUE_FLAGS);
  } else {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE,
                 psp_load_u8(SEGMENT_VALUES + 1 + 2 * psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW)));
    psp_store_u16(reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, VALUE_FLAGS);
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_GAUGE_LEVEL) < 2) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, scaled(psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER), 0.75f));
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, scaled(psp_load_u8(reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE), 0.75f));
    }
  }
  adjust_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(8, SEGMENT_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9c778 joint_segment_follow: a0 = object. On its fourth frame (not for variant 4) the shape
// four entries on, placed once; the active time held while the player's +828 or +1368 is set; the
// leave state once the player leaves the motion.
KIT_ENTRIES(joint_segment_follow);
KIT_BODY(joint_segment_follow) {
  KIT_BEGIN(joint_segment_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) != VARIANT_NO_ADVANCE) {
    psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT, kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT))) >= static_cast<s32>(ADVANCE_FRAME) &&
        psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2) == 0) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 1);
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX,
                   kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX), SHAPE_ADVANCE));
      psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                    psp_load_u32(SEGMENT_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, joint_segment_place);
    }
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_OPEN) != 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_HOLD_BYTE) != 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION), 1));
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    TASK_OBJECT_STATE_IF_SET(3, SEGMENT_LEAVE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9c8c0 joint_segment_prolong: a0 = object. The next state, two frames more of active time,
// then virtual +36.
KIT_ENTRIES(joint_segment_prolong);
KIT_BODY(joint_segment_prolong) {
  KIT_BEGIN(joint_segment_prolong);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  TASK_OBJECT_STATE_IF_SET(1, SEGMENT_PROLONG);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION), 2));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9c948 joint_segment_place: a0 = object. The segment's points are the shape's two offsets
// (as row vectors) through the tilt R times the snapshot's axes, plus the snapshot's position.
// 176 bytes: R, then the product, at +32; the snapshot's copy at +96; the angles at +164.
constexpr kit::frame_layout JOINT_SEGMENT_PLACE_FRAME{176, {}};
KIT_BODY(joint_segment_place) {
  KIT_ENTER(joint_segment_place);
  const u32 object = reg(R_A0);
  KIT_FRAME_OPEN(JOINT_SEGMENT_PLACE_FRAME);
  const u32 sp = reg(R_SP);
  const u32 r = sp + 32, j = sp + 96;
  psp_store_float(sp + 164, TILT_X);
  psp_store_float(sp + 168, TILT_Y);
  psp_store_float(sp + 172, TILT_Z);
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(j + i, psp_load_u32(object + JOINT_SEGMENT_TASK_OBJECT_SNAPSHOT + i));
  psp_vfpu_vcst(0, TWO_OVER_PI, 1);
  const f32 quarter = std::bit_cast<f32>(psp_vfpu_read_reg(0));
  f32 s[3], c[3];
  for (u32 k = 0; k < 3; ++k) {
    s[k] = actor_angle::unary(VSIN, psp_load_float(sp + 164 + 4 * k) * quarter);
    c[k] = actor_angle::unary(VCOS, psp_load_float(sp + 164 + 4 * k) * quarter);
  }
  const f32 sx = s[0], sy = s[1], sz = s[2], cx = c[0], cy = c[1], cz = c[2];
  const f32 rows[4][4] = {{cz * cy, sz * cy, -sy, 0.0f},
                          {sx * sy * cz - cx * sz, cx * cz + sx * sy * sz, sx * cy, 0.0f},
                          {sx * sz + cx * sy * cz, cx * sy * sz - sx * cz, cx * cy, 0.0f},
                          {0.0f, 0.0f, 0.0f, 1.0f}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 k = 0; k < 4; ++k) psp_store_float(r + 16 * i + 4 * k, rows[i][k]);
  // M = R x J3, written over R.
  f32 m[3][3];
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 3; ++k) {
      m[i][k] = psp_load_float(r + 16 * i) * psp_load_float(j + 4 * k) +
                psp_load_float(r + 16 * i + 4) * psp_load_float(j + 16 + 4 * k) +
                psp_load_float(r + 16 * i + 8) * psp_load_float(j + 32 + 4 * k);
    }
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 3; ++k) psp_store_float(r + 16 * i + 4 * k, m[i][k]);
  const u32 shape = psp_load_u32(object + TASK_OBJECT_ROW_TABLE_WORD);
  const u32 points[2][2] = {{TASK_OBJECT_SECOND_POSITION, 16}, {TASK_OBJECT_POSITION, 28}};
  for (const auto& p : points) {
    for (u32 k = 0; k < 3; ++k) {
      const f32 moved = psp_load_float(shape + p[1]) * psp_load_float(r + 4 * k) +
                        psp_load_float(shape + p[1] + 4) * psp_load_float(r + 16 + 4 * k) +
                        psp_load_float(shape + p[1] + 8) * psp_load_float(r + 32 + 4 * k);
      psp_store_float(object + p[0] + 4 * k, psp_load_float(j + 48 + 4 * k) + moved);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
