// The player character's presence step: which actors of the task's list have registered this
// player this frame, the yaw toward the last of them and the quest flags that follow from them.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ACTOR_MOTION_REGISTERS = 0x8;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 ACTOR_GROUP_IDLE = 5;          // action group of an actor that registers no one
constexpr u32 ACTOR_STATUS_REGISTERING = 1;  // GAME_ACTOR_STATUS

constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 AHEAD_HALF_WIDTH = 0x3555;   // about 75 degrees on either side of the facing
constexpr u32 AHEAD_WIDTH = 0x6AAC;

// Kinds that never count as hostile presence, and the kinds that always engage.
bool is_companion_kind(u32 kind) { return kind == 15 || kind == 45; }
bool is_engaging_kind(u32 kind) {
  return kind == 27 || kind == 28 || kind == 31 || kind == 77 || is_companion_kind(kind);
}

// The yaw from the character toward the actor, in the convention of +500: the direction
// (dx, 0, dz) normalized (a zero vector stays zero), then atan2(-dz, dx) plus a quarter turn.
u32 yaw_toward(u32 pc, u32 actor) {
  f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD);
  f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(pc + PLAYER_CHARACTER_Z);
  const f32 length2 = dx * dx + 0.0f * 0.0f + dz * dz;
  if (length2 != 0.0f) {
    const f32 scale = actor_angle::unary(actor_angle::VRSQ, length2);
    dx = dx * scale;
    dz = dz * scale;
  }
  const f32 theta = actor_angle::atan2(-dz, dx);
  return kit::add(actor_angle::angle_units(theta) & 0xFFFF, QUARTER_TURN) & 0xFFFF;
}

// The actor e registers this player (bit) in the character's area.
bool registers(u32 pc, u32 e, u32 bit) {
  return e != 0 && psp_load_u16(e + GAME_ACTOR_AREA) == psp_load_u16(pc + PLAYER_CHARACTER_AREA) &&
         (psp_load_u32(e + GAME_ACTOR_MOTION_FLAGS) & ACTOR_MOTION_REGISTERS) != 0 &&
         psp_load_u8(e + GAME_ACTOR_ACTION_SET) != ACTOR_GROUP_IDLE &&
         (psp_load_u8(e + GAME_ACTOR_PLAYER_MASK_A) & bit) != 0 &&
         psp_load_u8(e + GAME_ACTOR_STATUS) == ACTOR_STATUS_REGISTERING;
}

}  // namespace

// 0x09a686c0 pc_presence_step: a0 = character; no result. Registers through the loop: s0 the
// character, s1 the entry index (a signed halfword below 20), s2 this player's bit, s3 the list's
// first entry.
constexpr kit::frame_layout PC_PRESENCE_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(pc_presence_step, inner(0x09a68754), inner(0x09a68a48));
KIT_BODY(pc_presence_step) {
  KIT_BEGIN(pc_presence_step);
  KIT_FRAME_OPEN(PC_PRESENCE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LATCH_SEEN, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LATCH_VALUE));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LATCH_VALUE, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_PRESENCE);
  reg(R_S2) = (1u << (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) & 31)) & 0xFF;
  reg(R_S3) = psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS;
  reg(R_S1) = 0;
  goto test;
  for (;;) {
    KIT_LABEL(0x09a68754);  // the entry s1
    {
      const u32 pc = reg(R_S0);
      const u32 e = psp_load_u32(reg(R_S3) + 4 * (reg(R_S1) & 0xFFFF));
      if (!registers(pc, e, reg(R_S2))) goto next;
      psp_store_u8(e + GAME_ACTOR_HELD_PLAYERS, psp_load_u8(e + GAME_ACTOR_HELD_PLAYERS) | reg(R_S2));
      psp_store_u32(pc + PLAYER_CHARACTER_PRESENCE_ACTOR, e);
      psp_store_u32(pc + PLAYER_CHARACTER_REFERENCE_YAW, yaw_toward(pc, e));
      const u32 kind = psp_load_u8(e + GAME_ACTOR_KIND_BYTE);
      if (!is_companion_kind(kind)) psp_store_u8(pc + PLAYER_CHARACTER_LATCH_VALUE, 1);
      u32 flags = psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) | PLAYER_CHARACTER_QUEST_PRESENCE;
      if (is_engaging_kind(kind)) flags |= PLAYER_CHARACTER_QUEST_ENGAGED;
      const u32 off = kit::add(kit::sub(psp_load_u32(pc + PLAYER_CHARACTER_REFERENCE_YAW), psp_load_u32(pc + PLAYER_CHARACTER_YAW)),
                               AHEAD_HALF_WIDTH) & 0xFFFF;
      if (off < AHEAD_WIDTH) flags |= PLAYER_CHARACTER_QUEST_ENGAGED;
      psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, flags);
    }
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  test:
    KIT_LABEL(0x09a68a48);  // the loop test
    if (kit::as_signed(kit::sext16(reg(R_S1))) >= static_cast<s32>(TASK_ACTOR_SLOTS_COUNT)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
