// Where a class-0x14 effect meets the ground: the floor snap that gives a point its ground code,
// and the class-0x08 ground effects and sound that replace an effect whose point has one. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 AREA_GROUP_ANY_HEIGHT_A = 10, AREA_GROUP_ANY_HEIGHT_B = 14;
constexpr f32 FLOOR_REACH = 30.0f, ABOVE_FLOOR = 5.0f;
constexpr u32 LOUD_SOUND = 118, SOFT_SOUND = 112;
constexpr f32 LOUD_ABOVE = 4.0f;

u32 sp() { return kit::reg(R_SP); }

}  // namespace

// 0x09c8fbf0 point_floor_snap: a0 entity or 0, a1 point, a2 point index; v0 the point's ground
// code (s16) when its floor lies at most 30 below it (y then 5 above the floor) or the area's
// group takes any height (y then 5 above the base height), else 0. 32-byte frame: s0 (point)
// +0, s1 (code) +4, ra +12, the floor +16, the base height +20.
constexpr kit::frame_layout POINT_FLOOR_SNAP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(point_floor_snap);
KIT_BODY(point_floor_snap) {
  KIT_BEGIN(point_floor_snap);
  KIT_FRAME_OPEN(POINT_FLOOR_SNAP_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_float(sp() + 20, reg(R_A0) != 0 ? psp_load_float(reg(R_A0) + GAME_ACTOR_GROUND_HEIGHT)
                                             : psp_load_float(reg(R_S0) + 4));
  reg(R_S1) = kit::sext16(psp_load_u16(GROUND_CODES + 2 * (reg(R_A2) & 0xFF)));
  reg(R_V0) = 0;
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = sp() + 16;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, collision_floor_height_at);
  {
    const f32 floor = psp_load_float(sp() + 16), y = psp_load_float(reg(R_S0) + 4);
    if (reg(R_V0) != 0 && !(floor < y - FLOOR_REACH)) {
      psp_store_float(reg(R_S0) + 4, floor + ABOVE_FLOOR);
      reg(R_V0) = reg(R_S1);
      goto done;
    }
  }
  {
    const f32 h = psp_load_float(sp() + 20);
    psp_store_float(reg(R_S0) + 4, h);
    const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    const u32 group = kit::sext8(psp_load_u8(AREA_GROUPS + area));
    reg(R_V0) = 0;
    if (group == AREA_GROUP_ANY_HEIGHT_A || group == AREA_GROUP_ANY_HEIGHT_B) {
      psp_store_float(reg(R_S0) + 4, h + ABOVE_FLOOR);
      reg(R_V0) = reg(R_S1);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c91320 spawn_point_code_effects: a0 point, a1 ground code (s16), f12 size; for a code,
// one or two class-0x08 ground effects at the point (raised by 5) and a sound there, v0 = 1;
// for code 0 nothing, v0 = 0. 48-byte frame: the sound request's stack words +0..+8, s0 (point)
// +16, s1 (code) +20, ra +28, the size +32, the sound's size +36.
constexpr kit::frame_layout SPAWN_POINT_CODE_EFFECTS_FRAME{48, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(spawn_point_code_effects);
KIT_BODY(spawn_point_code_effects) {
  KIT_BEGIN(spawn_point_code_effects);
  reg(R_V0) = 0;
  if (kit::sext16(reg(R_A1)) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_POINT_CODE_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  psp_store_float(sp() + 32, guest_regs.f[12]);
  if (reg(R_S1) == 3) {
    psp_store_float(reg(R_S0) + 4, psp_load_float(reg(R_S0) + 4) + ABOVE_FLOOR);
    psp_store_float(sp() + 36, psp_load_float(sp() + 32) * 10.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = psp_load_float(sp() + 36);
    KIT_CALL_NOADDR(1, spawn_class08_at_position);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = 5.0f * psp_load_float(sp() + 32);
    KIT_CALL_NOADDR(2, spawn_class08_at_position);
    psp_store_float(reg(R_S0) + 4, psp_load_float(reg(R_S0) + 4) + ABOVE_FLOOR);
    if (reg(R_S1) == 2) {
      psp_store_float(sp() + 36, psp_load_float(sp() + 32) * 4.5f);
      reg(R_A1) = 1;
    } else {
      psp_store_float(sp() + 36, psp_load_float(sp() + 32) * 5.0f);
      reg(R_A1) = 5;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = psp_load_float(sp() + 36);
    KIT_CALL_NOADDR(3, spawn_class08_at_position);
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_float(sp() + 36) > LOUD_ABOVE ? LOUD_SOUND : SOFT_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 96;
  reg(R_T1) = 20;
  reg(R_T2) = reg(R_S0);
  reg(R_T3) = 1;
  psp_store_u32(sp(), 0);
  psp_store_u32(sp() + 4, 0);
  psp_store_u32(sp() + 8, 0);
  KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
