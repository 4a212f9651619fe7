// The fading spots (area record kind 14): its initialiser, the start that places both spots,
// the update that moves a spot on when its duration is over, the queueing, the draw of both spots
// with their fades and drift, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_matrix.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/fading_spots.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr u32 SECOND_SPOT_DELAY = 30;

u32 spots_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 spot(u32 self, u32 i) { return self + AREA_FADING_SPOTS_SPOTS + FADING_SPOT_SIZE * i; }
u32 point_count(u32 self) { return kit::sext16(psp_load_u16(spots_params(self) + AREA_FADING_SPOTS_PLACEMENT_POINTS)); }

// The hold, both fades and the roll modulo the extra range (the roll itself for a range of 0).
u32 spot_duration(u32 self, u32 roll) {
  const u32 params = spots_params(self);
  kit::div(roll, psp_load_u16(params + AREA_FADING_SPOTS_PLACEMENT_EXTRA));
  return kit::add(kit::add(psp_load_u16(params + AREA_FADING_SPOTS_PLACEMENT_HOLD), 2 * psp_load_u16(params + AREA_FADING_SPOTS_PLACEMENT_FADE)), guest_regs.hi);
}

// A spot's opacity: rising over the fade, full, then falling over the duration's last fade.
u32 spot_alpha(u32 progress, u32 duration, u32 fade) {
  if (kit::slt(progress, fade) != 0) {
    return pulse::float_to_unsigned(kit::div_s(static_cast<f32>(kit::as_signed(progress)), static_cast<f32>(kit::as_signed(fade))) * 255.0f) & 0xFF;
  }
  if (kit::slt(kit::sub(duration, fade), progress) == 0) return 255;
  return pulse::float_to_unsigned(kit::div_s(static_cast<f32>(kit::as_signed(kit::sub(duration, progress))),
                                             static_cast<f32>(kit::as_signed(fade))) * 255.0f) & 0xFF;
}

// The draw's 96-byte frame: the matrix at +0, the spot's point at +64, s0 (record) +80, s1
// (spot) +84, ra +92.
constexpr u32 DRAW_FRAME = 96;
constexpr u32 DRAW_POINT = 64;

}  // namespace

// 0x09cc21f8 area_fading_spots_init: a0 record, a1 its creation record; its options kept, and
// the group's second colour made white when they ask for it.
KIT_ENTRIES(area_fading_spots_init);
KIT_BODY(area_fading_spots_init) {
  KIT_BEGIN(area_fading_spots_init);
  AREA_LEAF_INIT_OPEN(FADING_SPOTS_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_FADING_SPOTS_OPTIONS, psp_load_u32(kit::reg(R_S1) + AREA_FADING_SPOTS_PLACEMENT_OPTION_WORD));
  if ((psp_load_u32(kit::reg(R_S0) + AREA_FADING_SPOTS_OPTIONS) & AREA_FADING_SPOTS_WHITE) != 0) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S1) + AREA_FADING_SPOTS_PLACEMENT_GROUP);
    kit::reg(R_A2) = 255;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    KIT_CALL_NOADDR(2, eboot::model_part_color2_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc22b8 area_fading_spots_draw: a0 record. Alpha above 0 passes and depth writes are off
// while both spots draw at their points (drifted by their progress), faded by their progress;
// then the standard state. 0x09cc2338 is the spot loop's head (s1 the spot).
constexpr kit::frame_layout FRAME_OF_AREA_FADING_SPOTS_DRAW{DRAW_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(area_fading_spots_draw, inner(0x09cc2338));
KIT_BODY(area_fading_spots_draw) {
  KIT_BEGIN(area_fading_spots_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FADING_SPOTS_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc2338);
  while (kit::slt(kit::reg(R_S1), AREA_FADING_SPOTS_COUNT) != 0) {
    {
      const u32 self = kit::reg(R_S0), params = spots_params(self), s = spot(self, kit::reg(R_S1));
      const u32 point = kit::reg(R_SP) + DRAW_POINT;
      const u32 from = kit::add(psp_load_u32(params + AREA_FADING_SPOTS_PLACEMENT_TABLE), 16 * psp_load_u16(s + FADING_SPOT_POINT));
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(point + i, psp_load_u32(from + i));
      const u32 options = psp_load_u32(self + AREA_FADING_SPOTS_OPTIONS);
      const u32 axis = (options & AREA_FADING_SPOTS_DRIFT_X) != 0 ? 0 : ((options & AREA_FADING_SPOTS_DRIFT_Z) != 0 ? 8 : 4);
      if (axis != 4) {
        const f32 drift = kit::div_s(psp_load_float(params + AREA_FADING_SPOTS_PLACEMENT_DRIFT),
                                     static_cast<f32>(kit::as_signed(psp_load_u16(s + FADING_SPOT_DURATION)))) *
                          static_cast<f32>(kit::as_signed(psp_load_u16(s + FADING_SPOT_PROGRESS)));
        psp_store_float(point + axis, psp_load_float(point + axis) + drift);
      }
      area_leaf_matrix_at(kit::reg(R_SP), point);
    }
    kit::reg(R_A0) = kit::reg(R_SP);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(spots_params(kit::reg(R_S0)) + AREA_FADING_SPOTS_PLACEMENT_GROUP);
    kit::reg(R_A2) = spot_alpha(psp_load_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_PROGRESS),
                                psp_load_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_DURATION),
                                psp_load_u16(spots_params(kit::reg(R_S0)) + AREA_FADING_SPOTS_PLACEMENT_FADE));
    KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
    kit::reg(R_A3) = psp_load_u16(spots_params(kit::reg(R_S0)) + AREA_FADING_SPOTS_PLACEMENT_GROUP) & 0xFF;
    KIT_CALL_NOADDR(3, eboot::model_draw);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  ge_emit(0xDBFF8007);
  ge_emit(0xE7000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc2660 area_fading_spots_submit: a0 record; into layer 6 at its queue position while the
// running state is installed (kept at depth 0 behind the camera).
KIT_ENTRIES(area_fading_spots_submit);
KIT_BODY(area_fading_spots_submit) {
  KIT_BEGIN(area_fading_spots_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(FADING_SPOTS_RUNNING_STATE, AREA_FADING_SPOTS_LAYER, kit::reg(R_S0) + AREA_FADING_SPOTS_POSITION);
  KIT_END();
}

// 0x09cc26e0 area_fading_spots_start: a0 record; the queue position, then for each spot a point
// rolled on from the previous one (never 0 as the step) and a duration, the second spot's 30
// frames longer; the leaf's own slot +24, then the running state. 0x09cc2728 is the spot loop's
// head (s1 the spot, s2 the last point or 1). 32-byte frame: s0 (record) +16, s1 +20, s2 +24,
// ra +28.
constexpr kit::frame_layout FRAME_OF_AREA_FADING_SPOTS_START{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_fading_spots_start, inner(0x09cc2728));
KIT_BODY(area_fading_spots_start) {
  KIT_BEGIN(area_fading_spots_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FADING_SPOTS_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_FADING_SPOTS_POSITION + i,
                  psp_load_u32(spots_params(kit::reg(R_S0)) + AREA_FADING_SPOTS_PLACEMENT_QUEUE_AT + i));
  }
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc2728);
  while (kit::slt(kit::reg(R_S1), AREA_FADING_SPOTS_COUNT) != 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::div(kit::add(kit::reg(R_S2), kit::reg(R_V0)), point_count(kit::reg(R_S0)));
    psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_POINT, guest_regs.hi & 0xFFFF);
    kit::reg(R_S2) = guest_regs.hi == 0 ? 1 : guest_regs.hi;
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_DURATION,
                  kit::add(spot_duration(kit::reg(R_S0), kit::reg(R_V0)), SECOND_SPOT_DELAY * kit::reg(R_S1)) & 0xFFFF);
    psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_PROGRESS, 0);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), FADING_SPOTS_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc2840 area_fading_spots_update: a0 record; each spot's progress steps on, and a spot past
// its duration moves to a random point with a new duration. 0x09cc2864 is the spot loop's head
// (s1 the spot). 16-byte frame: s0 (record) +0, s1 +4, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_FADING_SPOTS_UPDATE{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_fading_spots_update, inner(0x09cc2864));
KIT_BODY(area_fading_spots_update) {
  KIT_BEGIN(area_fading_spots_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FADING_SPOTS_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cc2864);
  while (kit::slt(kit::reg(R_S1), AREA_FADING_SPOTS_COUNT) != 0) {
    {
      const u32 s = spot(kit::reg(R_S0), kit::reg(R_S1));
      psp_store_u16(s + FADING_SPOT_PROGRESS, kit::add(psp_load_u16(s + FADING_SPOT_PROGRESS), 1) & 0xFFFF);
    }
    if (kit::slt(psp_load_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_DURATION),
                 psp_load_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_PROGRESS)) != 0) {
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::div(kit::reg(R_V0), point_count(kit::reg(R_S0)));
      psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_POINT, guest_regs.hi & 0xFFFF);
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_DURATION, spot_duration(kit::reg(R_S0), kit::reg(R_V0)) & 0xFFFF);
      psp_store_u16(spot(kit::reg(R_S0), kit::reg(R_S1)) + FADING_SPOT_PROGRESS, 0);
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc2918 area_fading_spots_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_fading_spots_destruct) {
  KIT_ENTER(area_fading_spots_destruct);
  area_leaf_destruct(FADING_SPOTS_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
