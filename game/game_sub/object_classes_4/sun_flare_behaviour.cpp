// The sun flare's behaviour: placed 150 units from the camera towards the area's light point
// every frame, fading in while the sight line to that point is free and the local player stands
// inside its rectangle, out otherwise; its draw request, start and running states and the
// sight test against the placement's occluder spheres. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/sun_flare.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_sun_flare_placement.h"
#include "game_records/eboot/area_object.h"

namespace game::game_sub {
namespace {

u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 FLARE_LAYER = 7;
constexpr u32 OCCLUDER_BYTES = 32, OCCLUDER_RADIUS = 16;
constexpr f32 FADE_STEP = std::bit_cast<f32>(0x3D8F5C29u);
constexpr f32 FLARE_DISTANCE = 150.0f, SIGHT_RADIUS = 5.0f;

// The normalisation works in S000.
constexpr eboot::vfpu_scalar::Scratch V{0x00, 0x01};

u32 placement() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }
u32 camera() { return psp_load_u32(CAMERA_PTR); }
f32 clamp_unit(f32 x) { return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x); }

}  // namespace

// 0x09cbb070 sun_flare_queue_draw: into layer 7 at its position while running.
KIT_ENTRIES(sun_flare_queue_draw);
KIT_BODY(sun_flare_queue_draw) {
  KIT_BEGIN(sun_flare_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SUN_FLARE_BEHAVIOUR_STATE_RUNNING, FLARE_LAYER, kit::reg(R_S0) + AREA_SUN_FLARE_POSITION, 0);
  KIT_END();
}

// 0x09cbb0f8 sun_flare_start: counter and fade from 0, its own slot +24, the running state.
KIT_ENTRIES(sun_flare_start);
KIT_BODY(sun_flare_start) {
  KIT_BEGIN(sun_flare_start);
  AREA_LEAF_START(psp_store_u16(kit::reg(R_S0) + AREA_SUN_FLARE_COUNTER, 0);
                  psp_store_u32(kit::reg(R_S0) + AREA_SUN_FLARE_FADE, 0), SUN_FLARE_BEHAVIOUR_STATE_RUN);
  KIT_END();
}

// 0x09cbb388 sun_flare_sight_blocked: a0 the flare, a1 the light point; v0 1 when an occluder
// sphere meets the capsule of radius 5 from the camera to it. 176-byte frame: the capsule
// description +16, the prepared capsule +64, the contact +128, the distance +144; s0 (flare)
// +152, s1 (index) +156, ra +160.
constexpr kit::frame_layout SUN_FLARE_SIGHT_BLOCKED_FRAME{176, {{R_S0, 152}, {R_S1, 156}, {R_RA, 160}}};
KIT_ENTRIES(sun_flare_sight_blocked, inner(0x09cbb410), inner(0x09cbb454), inner(0x09cbb45c));
KIT_BODY(sun_flare_sight_blocked) {
  KIT_BEGIN(sun_flare_sight_blocked);
  KIT_FRAME_OPEN(SUN_FLARE_SIGHT_BLOCKED_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(sp(16 + k), psp_load_u32(camera() + CAMERA_TO_WORLD_ORIGIN + k));
    psp_store_u32(sp(32 + k), psp_load_u32(reg(R_A1) + k));
  }
  st(sp(48), SIGHT_RADIUS);
  reg(R_A0) = sp(16);
  reg(R_A1) = sp(64);
  KIT_CALL_NOADDR(1, capsule_prepare);
  reg(R_S1) = 0;
  KIT_LABEL(0x09cbb410);  // occluder s1
  sight_loop:
  if (kit::as_signed(reg(R_S1)) >= kit::as_signed(kit::sext16(psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_OCCLUDERS)))) goto no_hit;
  reg(R_A0) = sp(64);
  reg(R_A1) = psp_load_u32(placement() + AREA_SUN_FLARE_PLACEMENT_OCCLUDER_LIST) + OCCLUDER_BYTES * reg(R_S1);
  reg(R_A2) = sp(128);
  reg(R_A3) = sp(144);
  guest_regs.f[12] = ld(reg(R_A1) + OCCLUDER_RADIUS);
  KIT_CALL_NOADDR(2, sphere_capsule_push);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 1;
    goto sight_return;
  }
  reg(R_S1) = reg(R_S1) + 1;
  goto sight_loop;
  KIT_LABEL(0x09cbb454);  // no occluder met
  no_hit:
  reg(R_V0) = 0;
  KIT_LABEL(0x09cbb45c);  // the common return
  sight_return:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbb178 sun_flare_run: a0 the flare, once a frame. 48-byte frame: the light point +16; s0
// (flare) +32, s1 (blocked) +36, ra +40.
constexpr kit::frame_layout SUN_FLARE_RUN_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 40}}};
KIT_ENTRIES(sun_flare_run);
KIT_BODY(sun_flare_run) {
  KIT_BEGIN(sun_flare_run);
  KIT_FRAME_OPEN(SUN_FLARE_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 area = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(sp(16 + k), psp_load_u32(area + AREA_OBJECT_BACKDROP_DIR + k));
    st(sp(28), 0.0f);
  }
  reg(R_A0) = self();
  reg(R_A1) = sp(16);
  KIT_CALL_NOADDR(1, sun_flare_sight_blocked);
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  {
    const f32 x = ld(reg(R_V0) + GAME_ACTOR_POSITION), z = ld(reg(R_V0) + GAME_ACTOR_POSITION + 8);
    if (x < ld(placement() + AREA_SUN_FLARE_PLACEMENT_MIN_X) || x > ld(placement() + AREA_SUN_FLARE_PLACEMENT_MAX_X) || z < ld(placement() + AREA_SUN_FLARE_PLACEMENT_MIN_Z) ||
        z > ld(placement() + AREA_SUN_FLARE_PLACEMENT_MAX_Z)) {
      reg(R_S1) = 1;
    }
    f32 fade = ld(self() + AREA_SUN_FLARE_FADE);
    if (reg(R_S1) == 0) {
      fade = fade + FADE_STEP;
      if (fade > ld(placement() + AREA_SUN_FLARE_PLACEMENT_MAX_FADE)) fade = ld(placement() + AREA_SUN_FLARE_PLACEMENT_MAX_FADE);
    } else if (reg(R_S1) == 1) {
      fade = fade - FADE_STEP;
      if (fade < 0.0f) fade = 0.0f;
    }
    st(self() + AREA_SUN_FLARE_FADE, fade);
    const u32 eye = camera() + CAMERA_TO_WORLD_ORIGIN;
    f32 dx = ld(sp(16)) - ld(eye), dy = ld(sp(20)) - ld(eye + 4), dz = ld(sp(24)) - ld(eye + 8);
    const f32 len2 = dx * dx + dy * dy + dz * dz;
    if (len2 != 0.0f) {
      const f32 r = V.unary(eboot::vfpu_scalar::VRSQ, len2);
      dx = clamp_unit(dx * r);
      dy = clamp_unit(dy * r);
      dz = clamp_unit(dz * r);
    }
    st(self() + AREA_SUN_FLARE_POSITION, ld(eye) + FLARE_DISTANCE * dx);
    st(self() + AREA_SUN_FLARE_POSITION + 4, ld(eye + 4) + FLARE_DISTANCE * dy);
    st(self() + AREA_SUN_FLARE_POSITION + 8, ld(eye + 8) + FLARE_DISTANCE * dz);
  }
  if (psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_PERIOD) != 0) {
    kit::divu(psp_load_u16(self() + AREA_SUN_FLARE_COUNTER) + 1, psp_load_u16(placement() + AREA_SUN_FLARE_PLACEMENT_PERIOD));
    psp_store_u16(self() + AREA_SUN_FLARE_COUNTER, guest_regs.hi);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
