// The shot's launch: its start method (launch set-up, serial, first state and first draw entry)
// and the set-up itself, which settles the flags and row, the owner's multipliers and bonus roll,
// the power, the speed and gravity, the start position, the aim and velocity, the firing sound
// and the level adjustment. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/eboot.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/shot/shot_state_install.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/ammo_record.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 SHORT_PATH_KIND = 32;
constexpr u32 BONUS_ATTRIBUTE = 8;

constexpr u32 LAUNCH_SCATTER = 2, LAUNCH_PULSE = 4, PART_FLIPBOOK = 98;
constexpr u32 MODIFIER_DOUBLE_SPREAD = 0x0010, MODIFIER_HALF_SPREAD = 0x0020;
constexpr u32 AMMO_BIT_10 = 0x10, AMMO_BIT_20 = 0x20;

constexpr u32 BONUS = 1, MALUS = 2;

// The set-up's frame (48 bytes): the speed base, speed range and gravity spread at +16, +20 and
// +24; s0 +32, ra +44.
constexpr u32 FRAME = 48, BASE = 16, RANGE = 20, SPREAD = 24;

f32 frame_f(u32 slot) { return psp_load_float(kit::reg(R_SP) + slot); }
void set_frame_f(u32 slot, f32 v) { psp_store_float(kit::reg(R_SP) + slot, v); }
f32 kind_f(u32 shot, u32 field) { return psp_load_float(shot_kind_record(shot) + field); }
u32 seed(u32 shot) { return psp_load_u16(shot + TASK_OBJECT_SEED); }

// Adds the vector at `v` to (base, range, spread).
void add_offsets(u32 v) {
  set_frame_f(BASE, frame_f(BASE) + psp_load_float(v));
  set_frame_f(RANGE, frame_f(RANGE) + psp_load_float(v + VEC4_Y));
  set_frame_f(SPREAD, frame_f(SPREAD) + psp_load_float(v + VEC4_Z));
}

// The scatter launch's angles from its velocity: the pitch up toward y, the yaw turned half a
// turn and stored without a mask.
void scatter_angles(u32 shot) {
  const f32 x = psp_load_float(shot + TASK_OBJECT_VELOCITY);
  const f32 y = psp_load_float(shot + TASK_OBJECT_VELOCITY + 4);
  const f32 z = psp_load_float(shot + TASK_OBJECT_VELOCITY + 8);
  const f32 h = vec::vsqrt(x * x + z * z);
  psp_store_u32(shot + TASK_OBJECT_ANGLE_X, task_angle::angle16(actor_angle::atan2(y, h)));
  psp_store_u32(shot + TASK_OBJECT_ANGLE_Y, task_angle::angle16(actor_angle::atan2(x, z)) + 0x8000);
}

// The aimed velocity (0, 0, speed) turned about x by the pitch word, then about the vertical by
// the yaw word, both read signed.
void aimed_velocity(u32 shot, f32 speed) {
  const f32 p = task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_X));
  const f32 t = task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_Y));
  const f32 sp = vec::vsin(p), cp = vec::vcos(p), st = vec::vsin(t), ct = vec::vcos(t);
  const f32 x = 0.0f, y = 0.0f, z = speed;
  const f32 y1 = y * cp - z * sp, z1 = y * sp + z * cp;
  psp_store_float(shot + TASK_OBJECT_VELOCITY, x * ct + z1 * st);
  psp_store_float(shot + TASK_OBJECT_VELOCITY + 4, y1);
  psp_store_float(shot + TASK_OBJECT_VELOCITY + 8, z1 * ct - x * st);
}

}  // namespace

// 0x09b6e320 shot_start: a0 shot. Launch set-up and serial, the first flight state, the first draw
// entry at the shot's position drawing through 0x09bfee38 (without a free slot the start state
// 0x09bfee48 instead). The shot in s0.
constexpr kit::frame_layout SHOT_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_start);
KIT_BODY(shot_start) {
  KIT_BEGIN(shot_start);
  KIT_FRAME_OPEN(SHOT_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, shot_launch_setup);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, task_object_take_serial);
  SHOT_INSTALL_STATE(3, R_S0, STATE_FIRST_FLIGHT);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(4, task_slot_alloc);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, kit::reg(R_V0));
  if (kit::reg(R_V0) != 0) {
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_ROLE, 0xFFFFFFFF);
    task_object_copy_words(kit::reg(R_V0) + TASK_SLOT_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    if (kit::reg(R_S0) != 0) {
      kit::reg(R_A0) = DRAW_FIRST_ENTRY;
      KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
      if (kit::reg(R_V0) != 0) {
        const u32 entry = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
        psp_store_u32(entry + TASK_SLOT_TARGET, kit::reg(R_S0));
        task_object_copy_words(entry + TASK_SLOT_DRAW_RECORD, DRAW_FIRST_ENTRY, 3);
      }
    }
  } else {
    SHOT_INSTALL_STATE(6, R_S0, STATE_START_WITHOUT_ENTRY);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6f780 shot_launch_setup: a0 shot. The shot in s0; the speed base, speed range and gravity
// spread in the frame (48 bytes: +16, +20, +24; s0 +32, ra +44).
constexpr kit::frame_layout SHOT_LAUNCH_SETUP_FRAME{FRAME, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(shot_launch_setup);
KIT_BODY(shot_launch_setup) {
  KIT_BEGIN(shot_launch_setup);
  KIT_FRAME_OPEN(SHOT_LAUNCH_SETUP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  kit::reg(R_A1) = psp_load_u32(KIND_FLAG_WORDS + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND));
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) + 1;
  kit::reg(R_A3) = SHOT_ROW_RECORD;
  KIT_CALL_NOADDR(2, task_object_load_record);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_BONUS_ROLL, 0);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == SHORT_PATH_KIND) {
    // No owner data, roll or power: the kind record's own factors.
    set_frame_f(BASE, kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_SPEED_BASE));
    set_frame_f(RANGE, kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_SPEED_RANGE));
    set_frame_f(SPREAD, kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_GRAVITY_SPREAD));
    goto power;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, shot_read_owner_weapon);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, shot_collect_modifier_flags);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  kit::reg(R_A1) = BONUS_ATTRIBUTE;
  KIT_CALL_NOADDR(5, eboot::weapon_attribute_get);
  {
    // The bonus roll: seed mod 100 under the signed percentage (a negative one rolls a malus).
    const s32 p = kit::as_signed(kit::sext16(kit::reg(R_V0)));
    const s32 roll = static_cast<s32>(seed(kit::reg(R_S0)) % 100);
    if (p >= 0 && roll < p) psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_BONUS_ROLL, BONUS);
    if (p < 0 && roll < kit::as_signed(kit::neg(static_cast<u32>(p)))) psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_BONUS_ROLL, MALUS);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, shot_apply_power_modifiers);
  {
    const u32 ammo = psp_load_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_AMMO_RECORD);
    const u32 modifiers = psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS);
    const u32 ammo_byte = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_AMMO_BYTE);
    set_frame_f(BASE, psp_load_float(ammo + AMMO_RECORD_SPEED_BASE));
    set_frame_f(RANGE, psp_load_float(ammo + AMMO_RECORD_SPEED_RANGE));
    set_frame_f(SPREAD, psp_load_float(ammo + AMMO_RECORD_GRAVITY_SPREAD));
    if (modifiers & MODIFIER_DOUBLE_SPREAD) set_frame_f(SPREAD, frame_f(SPREAD) * 2.0f);
    if (ammo_byte & AMMO_BIT_10) add_offsets(AMMO_OFFSET_10);
    if (ammo_byte & AMMO_BIT_20) {
      add_offsets(psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_WEAPON_CLASS) != 0 ? AMMO_OFFSET_20_CLASS : AMMO_OFFSET_20_PLAIN);
    }
    set_frame_f(BASE, frame_f(BASE) * kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_SPEED_BASE));
    set_frame_f(RANGE, frame_f(RANGE) * kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_SPEED_RANGE));
    set_frame_f(SPREAD, frame_f(SPREAD) * kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_GRAVITY_SPREAD));
    if (modifiers & MODIFIER_HALF_SPREAD) set_frame_f(SPREAD, frame_f(SPREAD) * 0.5f);
  }
power:
  psp_store_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_POWER, static_cast<f32>(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_POWER)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(SHOT_WORD_TABLE + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_HIT_COUNT, 0);
  for (u32 b = SHOT_TASK_OBJECT_KEEP_ANGLES; b <= SHOT_TASK_OBJECT_COUNTDOWN; ++b) psp_store_u8(kit::reg(R_S0) + b, 0);
  psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
  psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
  if (psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_SCATTER) {
    // Scatter: each axis its own fraction of the seed, x and z signed by seed bits 3 and 6.
    KIT_CALL_NOADDR_WITH(7, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)) >> 2, 14);
    {
      const f32 x = frame_f(BASE) + frame_f(RANGE) * guest_regs.f[0];
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, (seed(kit::reg(R_S0)) & 0x8) ? -x : x);
    }
    KIT_CALL_NOADDR_WITH(8, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)) >> 4, 12);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 2.0f * (frame_f(BASE) + frame_f(RANGE) * guest_regs.f[0]));
    KIT_CALL_NOADDR_WITH(9, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)) >> 5, 11);
    {
      const f32 z = frame_f(BASE) + frame_f(RANGE) * guest_regs.f[0];
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, (seed(kit::reg(R_S0)) & 0x40) ? -z : z);
    }
    scatter_angles(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)) >> 7, 9);
  } else {
    if (psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_PART) == PART_FLIPBOOK) {
      psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_KEEP_ANGLES, 1);
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = 1;
      KIT_CALL_NOADDR(11, eboot::random16);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Z, kit::reg(R_V0) & 0xFFFF);
      if (psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_LAUNCH_MODE) == LAUNCH_PULSE) {
        psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      }
    }
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_ANGLE_X;
    kit::reg(R_A3) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT));
    KIT_CALL_NOADDR(12, shot_muzzle_point);
    KIT_CALL_NOADDR_WITH(13, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)), 16);
    aimed_velocity(kit::reg(R_S0), frame_f(BASE) + frame_f(RANGE) * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(14, bits_to_unit_float, kit::reg(R_S0), seed(kit::reg(R_S0)) >> 1, 15);
  }
  // Gravity: the kind's base and the spread's fraction just drawn.
  psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                  -(kind_f(kit::reg(R_S0), SHOT_KIND_RECORD_GRAVITY) + frame_f(SPREAD) * guest_regs.f[0]));
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
  task_object_copy_words(kit::reg(R_S0) + SHOT_TASK_OBJECT_START_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, task_object_sound_event);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE, psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_TRAIL) == 255 ? 2 : 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE, 0);
  if (psp_load_u16(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_LEVEL_TABLE) != 0xFFFF) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(16, shot_apply_level_table);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
