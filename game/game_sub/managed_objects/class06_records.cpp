// Small routines of class 0x06: the start of one of its records (its scale by the emission
// index, its random angles), the placement of the object off its owner's joint, the sound cue
// of its variant and its destructor. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

constexpr f32 JOINT_OFFSET[] = {45.0f, 10.0f, 32.0f};

constexpr u32 SOUND_FLAGS = 96;

f32 ld(u32 address) { return psp_load_float(address); }

}  // namespace

// 0x09c62d18 class06_record_scale_init: a0 object, a1 record; its mode, emission index and a
// random angle, and its scale: growing by the index in modes 0 and 1 up to 0.8 of the size (a
// capped record gives its counter step back). 32-byte frame: s0 (object) +16, s1 (record) +20,
// ra +28.
constexpr kit::frame_layout CLASS06_RECORD_SCALE_INIT_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class06_record_scale_init) {
  KIT_BEGIN(class06_record_scale_init);
  KIT_FRAME_OPEN(CLASS06_RECORD_SCALE_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_ANGLE_Z, reg(R_V0));
  psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_MODE, psp_load_u8(reg(R_S0) + MANAGED_CLASS06_STATE));
  {
    const u32 n = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS06_COUNTER));
    psp_store_u16(reg(R_S0) + MANAGED_CLASS06_COUNTER, kit::add(n, 1));
    psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_INDEX, n);
  }
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_ANGLE_Z, reg(R_V0));
  {
    const u32 mode = psp_load_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_MODE);
    const f32 size = ld(reg(R_S0) + MANAGED_OBJECT_SIZE);
    if (mode == 0 || mode == 1) {
      psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_SCALE,
                      size * (0.5f + 0.05f * static_cast<f32>(psp_load_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_INDEX))));
      kit::fpu_compare(4, 0.8f * size, ld(reg(R_S1) + MANAGED_CLASS06_RECORD_SCALE));  // c.olt.s: 0.8 x size < scale
      if (kit::fpu_condition()) {
        psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_SCALE, 0.8f * size);
        psp_store_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_INDEX, kit::sub(psp_load_u16(reg(R_S1) + MANAGED_CLASS06_RECORD_INDEX), 1));
        psp_store_u16(reg(R_S0) + MANAGED_CLASS06_COUNTER, kit::sub(psp_load_u16(reg(R_S0) + MANAGED_CLASS06_COUNTER), 1));
      }
    } else {
      psp_store_float(reg(R_S1) + MANAGED_CLASS06_RECORD_SCALE, size);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c62e58 class06_record_seeds_reset: a1 record; phase 0 and three random angles.
// 32-byte frame: s0 (record) +16, ra +28.
constexpr kit::frame_layout CLASS06_RECORD_SEEDS_RESET_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(class06_record_seeds_reset) {
  KIT_BEGIN(class06_record_seeds_reset);
  KIT_FRAME_OPEN(CLASS06_RECORD_SEEDS_RESET_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS06_RECORD_PHASE, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS06_RECORD_ANGLE_X, reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS06_RECORD_ANGLE_Y, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS06_RECORD_ANGLE_Z, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c62eb8 class06_place_at_joint_offset: a0 object; at the joint-local point (45, 10, 32) of
// its owner's joint +42. 16-byte frame: s0 (object) +8, ra +12.
constexpr kit::frame_layout CLASS06_PLACE_AT_JOINT_OFFSET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(class06_place_at_joint_offset) {
  KIT_BEGIN(class06_place_at_joint_offset);
  KIT_FRAME_OPEN(CLASS06_PLACE_AT_JOINT_OFFSET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT);
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  for (u32 c = 0; c < 3; ++c) {
    const f32 offset = ld(reg(R_V0) + 4 * c) * JOINT_OFFSET[0] + ld(reg(R_V0) + 16 + 4 * c) * JOINT_OFFSET[1] +
                       ld(reg(R_V0) + 32 + 4 * c) * JOINT_OFFSET[2];
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4 * c, ld(reg(R_V0) + 48 + 4 * c) + offset);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c648c8 class06_play_sound: a0 object, a1 position; the cue of the variant. The cues that
// read the owner (variant 6, variant 0 in network play) are skipped for an object without one.
// 32-byte frame: the stack words +0 to +8, s0 (object) +16, s1 (position) +20, ra +28.
constexpr kit::frame_layout CLASS06_PLAY_SOUND_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class06_play_sound) {
  KIT_BEGIN(class06_play_sound);
  KIT_FRAME_OPEN(CLASS06_PLAY_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 v = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
    if (v == 6) {
      const u32 k = psp_load_u8(reg(R_S0) + MANAGED_CLASS06_STATE);
      if (k > 2 || psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) == 0) goto done;
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
      reg(R_A1) = kit::add(12, k);
      reg(R_A2) = 0;
      reg(R_A3) = reg(R_S1);
      reg(R_T0) = 1;
      reg(R_T1) = 10;
      goto level_cue;
    }
    if (v == 9 || v == 5) goto sound34;
    if (v == 13 || v == 12 || v == 3) goto sound35;
    if (v != 0) goto done;
  }
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto sound57;
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) == 0) goto done;
  psp_store_u32(reg(R_SP) + 12, psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX));
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, eboot::object_sound_flags);
  if ((reg(R_V0) & 0xF) != psp_load_u32(reg(R_SP) + 12)) {
    KIT_CALL_NOADDR_WITH(2, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, 155, 0, SOUND_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24, reg(R_S1), 1, ::kit::stacked(0, 0, 0));
    goto done;
  }
sound57:
  KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, 57, 0, SOUND_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24, reg(R_S1), 1, ::kit::stacked(0, 0, 0));
  goto done;
sound34:
  KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, 34, 0, SOUND_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24, reg(R_S1), 1, ::kit::stacked(0, 0, 0));
  goto done;
sound35:
  KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, 35, 0, SOUND_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24, reg(R_S1), 1, ::kit::stacked(0, 0, 0));
  goto done;
level_cue:
  KIT_CALL_NOADDR(6, entity_sound_request);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c64858 class06_record_tracks_skip: a1 record, a2 pass value 1 (u16 address), a3 pass
// value 2, t0 pass value 3 (u16 address); moves a skipped record's track indexes on.
KIT_BODY(class06_record_tracks_skip) {
  KIT_ENTER(class06_record_tracks_skip);
  psp_store_u16(reg(R_A2), kit::add(psp_load_u16(reg(R_A2)), reg(R_A3)));
  if (psp_load_u16(reg(R_A1) + MANAGED_CLASS06_RECORD_COLOUR_CYCLE) != 0) psp_store_u16(reg(R_T0), kit::add(psp_load_u16(reg(R_T0)), 1));
  KIT_RETURN();
}

// 0x09c64b70 class06_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class06_destruct) {
  KIT_BEGIN(class06_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS06_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
