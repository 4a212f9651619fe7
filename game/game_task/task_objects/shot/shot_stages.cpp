// The shot's level advance through its kind's level table, and its per-frame stage machine: the
// trail stage (+278, the launch streak once the trail delay has passed or the shot has hit) and
// the second draw entry (+279, a slot that trails 25 units behind the shot until the hit limit).
// Game thread only.
#include <cmath>

#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/ammo_record.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 NO_LEVELS = 0xFFFFFFFF;
constexpr u32 LEVELS_OVER = 255;

// Shot fields of this Part.

// Offset records of the main executable: their level-factor words.
constexpr u32 AMMO_BIT_10 = 0x10, AMMO_BIT_20 = 0x20;

constexpr u32 QUEUED = 4;
constexpr f32 SECOND_ENTRY_BEHIND = -25.0f;
constexpr u32 LIMIT_RESPONSE_A = 6, LIMIT_RESPONSE_B = 8;
constexpr u32 STREAK_EFFECT = 4;
constexpr u32 LEVEL_ONE_EFFECT = 3;

// The level time factor: the ammo record's (0.0 for a shot without one: nothing to scale by),
// plus the offsets its ammo byte selects.
f32 level_factor(u32 shot) {
  const u32 ammo = psp_load_u32(shot + SHOT_TASK_OBJECT_AMMO_RECORD);
  f32 factor = ammo != 0 ? psp_load_float(ammo + AMMO_RECORD_LEVEL_FACTOR) : 0.0f;
  const u32 bits = psp_load_u8(shot + SHOT_TASK_OBJECT_AMMO_BYTE);
  if ((bits & AMMO_BIT_10) != 0) factor += psp_load_float(LEVEL_FACTOR_BIT_10);
  if ((bits & AMMO_BIT_20) != 0) {
    factor += psp_load_float(psp_load_u8(shot + SHOT_TASK_OBJECT_WEAPON_CLASS) != 0 ? LEVEL_FACTOR_BIT_20_CLASS : LEVEL_FACTOR_BIT_20);
  }
  return factor;
}

}  // namespace

// 0x09b72368 shot_advance_level: a0 shot; v0 = 1 when the level moved or ended, else 0. The
// level steps on while the kind's threshold for it, scaled by the level factor, is below the
// frame counter; a negative threshold ends the levels (255) and the attack row. A leaf.
KIT_BODY(shot_advance_level) {
  KIT_ENTER(shot_advance_level);
  const u32 shot = kit::reg(R_A0);
  const u32 index = kit::sext16(psp_load_u16(shot_kind_record(shot) + SHOT_KIND_RECORD_LEVEL_TABLE));
  kit::reg(R_V0) = 0;
  if (index == NO_LEVELS) KIT_RETURN();
  const u32 table = psp_load_u32(LEVEL_TABLES + 4 * index);
  const f32 factor = level_factor(shot);
  u32 level = psp_load_u8(shot + SHOT_TASK_OBJECT_LEVEL);
  if (level == LEVELS_OVER) KIT_RETURN();
  const f32 counter = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(shot + TASK_OBJECT_FRAME_COUNTER))));
  for (;;) {
    const f32 x = factor * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(table + 2 * level))));
    if (!(x < counter)) KIT_RETURN();
    if (x < 0.0f) {
      psp_store_u8(shot + SHOT_TASK_OBJECT_LEVEL, LEVELS_OVER);
      psp_store_u8(shot + TASK_OBJECT_ROW_PHASE, 0);
      kit::reg(R_V0) = 1;
      KIT_RETURN();
    }
    level = (level + 1) & 0xFF;
    psp_store_u8(shot + SHOT_TASK_OBJECT_LEVEL, level);
    kit::reg(R_V0) = 1;
    if (level == LEVELS_OVER) KIT_RETURN();
  }
}

// 0x09b72960 shot_place_second_draw_entry: a0 shot. The level-1 frames and the placed frames
// counted (the first level-1 frame in the current area spawns effect 3 at the shot), and the second
// entry, when there is one, put 25 units behind the shot along its flight and unmarked. The shot
// lives in s0, the offset in f20 .. f22 across the spawn.
constexpr kit::frame_layout SHOT_PLACE_SECOND_DRAW_ENTRY_FRAME{
    32, {{R_S0, 0}, {R_RA, 12}, {kit::float_reg(20), 16}, {kit::float_reg(21), 20}, {kit::float_reg(22), 24}}};
KIT_ENTRIES(shot_place_second_draw_entry);
KIT_BODY(shot_place_second_draw_entry) {
  KIT_BEGIN(shot_place_second_draw_entry);
  KIT_FRAME_OPEN(SHOT_PLACE_SECOND_DRAW_ENTRY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const f32 vx = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY);
    const f32 vy = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
    const f32 vz = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
    const f32 squared = vx * vx + vy * vy + vz * vz;
    f32 dx = 0.0f, dy = 0.0f, dz = 0.0f;
    if (squared != 0.0f) {
      const f32 inverse = 1.0f / std::sqrt(squared);
      dx = vx * inverse;
      dy = vy * inverse;
      dz = vz * inverse;
    }
    guest_regs.f[20] = SECOND_ENTRY_BEHIND * dx;
    guest_regs.f[21] = SECOND_ENTRY_BEHIND * dy;
    guest_regs.f[22] = SECOND_ENTRY_BEHIND * dz;
  }
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_LEVEL) == 1) {
    kit::reg(R_V1) = (psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_LEVEL_ONE_FRAMES) + 1) & 0xFFFF;
    psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_LEVEL_ONE_FRAMES, kit::reg(R_V1));
    if (kit::reg(R_V1) == 1 && task_object_in_current_area(kit::reg(R_S0))) {
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = LEVEL_ONE_EFFECT;
      kit::reg(R_A2) = 0;
      kit::reg(R_A3) = 1;
      KIT_CALL_NOADDR(1, game_sub::spawn_class12_at_position);
    }
  }
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_FRAMES, psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_FRAMES) + 1);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY);
  if (kit::reg(R_V1) != 0) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(kit::reg(R_V1) + TASK_SLOT_POSITION + 4 * i,
                      psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4 * i) + guest_regs.f[20 + i]);
    }
    psp_store_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS) & ~QUEUED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b72898 shot_take_second_draw_entry: a0 shot. The level-1 frames cleared, a slot taken as the
// second entry (+300; drawing for the shot through the record at 0x09bff048 when that is set), the
// entry words cleared, and the entry placed. The shot lives in s0.
constexpr kit::frame_layout SHOT_TAKE_SECOND_DRAW_ENTRY_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_take_second_draw_entry);
KIT_BODY(shot_take_second_draw_entry) {
  KIT_BEGIN(shot_take_second_draw_entry);
  KIT_FRAME_OPEN(SHOT_TAKE_SECOND_DRAW_ENTRY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_LEVEL_ONE_FRAMES, 0);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, task_slot_alloc);
  psp_store_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY, kit::reg(R_V0));
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = SECOND_ENTRY_DRAW;
    KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY);
    if (kit::reg(R_V0) != 0) {
      psp_store_u32(kit::reg(R_V1) + TASK_SLOT_TARGET, kit::reg(R_S0));
      task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_DRAW_RECORD, SECOND_ENTRY_DRAW, 3);
    }
    psp_store_u32(kit::reg(R_V1) + TASK_SLOT_ROLE, 0);
  }
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_FRAMES, 0);
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_WORD_B, 0);
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_WORD_A, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, shot_place_second_draw_entry);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b71fd0 shot_update_draw_stages: a0 shot. The trail stage one step on (0 to 1 once the kind's
// trail delay is below the frame counter or the shot has hit, with the launch streak in the current
// area unless the shot has no trail; 1 to 2), then, for kinds with a second draw entry, the entry
// taken (stage 0 to 1), placed each frame until the hit limit, then stage 2. s0 the shot, s1 its
// kind record.
constexpr kit::frame_layout SHOT_UPDATE_DRAW_STAGES_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(shot_update_draw_stages);
KIT_BODY(shot_update_draw_stages) {
  KIT_BEGIN(shot_update_draw_stages);
  KIT_FRAME_OPEN(SHOT_UPDATE_DRAW_STAGES_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = shot_kind_record(kit::reg(R_S0));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE);
  if (kit::reg(R_V1) == 0) {
    const u32 delay = psp_load_u16(TRAIL_DELAYS + 2 * psp_load_u8(kit::reg(R_S1) + SHOT_KIND_RECORD_TRAIL));
    const u32 counter = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
    if (kit::as_signed(delay) < kit::as_signed(counter) || psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT) != 0) {
      psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 1);
      if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_NO_TRAIL) == 0 && task_object_in_current_area(kit::reg(R_S0))) {
        kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
        kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_ANGLE_X;
        kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION;
        kit::reg(R_A3) = STREAK_EFFECT;
        kit::reg(R_T0) = 0;
        KIT_CALL_NOADDR(1, game_sub::spawn_class12_along_motion);
      }
    }
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, 2);
  }
  if (psp_load_u16(kit::reg(R_S1) + SHOT_KIND_RECORD_SECOND_ENTRY) == 0) goto done;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE);
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE, 1);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, shot_take_second_draw_entry);
  } else if (kit::reg(R_V1) == 1) {
    const u32 response = psp_load_u8(kit::reg(R_S1) + SHOT_KIND_RECORD_RESPONSE);
    const u32 hits = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT);
    const bool reached = (response == LIMIT_RESPONSE_A || response == LIMIT_RESPONSE_B)
                             ? hits >= psp_load_u8(kit::reg(R_S1) + SHOT_KIND_RECORD_PARAMETER)
                             : hits > 0;
    if (reached) {
      psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE, 2);
    } else {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(3, shot_place_second_draw_entry);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
