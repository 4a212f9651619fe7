// The spot effect (area record kind 3): its initialiser, the start, waiting and playing states,
// the draw queueing while it plays, the camera-facing draw and the destructor. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_matrix.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/spot_effect.h"

namespace game::game_sub {

namespace {

u32 spot_effect_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

// The kind-12 record the play creates on its second frame, and its arguments.
constexpr u32 SPOT_EFFECT_MARK_FRAME = 2;
// The class-0x0d objects are spawned when this many frames of the play remain, at this height
// and with this size.
constexpr u32 SPOT_EFFECT_SPAWN_REMAINING[] = {35, 30, 25, 20, 15};
constexpr f32 SPOT_EFFECT_SPAWN_HEIGHT = -10.0f;
constexpr f32 SPOT_EFFECT_SPAWN_SIZE = 1.75f;

}  // namespace

// 0x09cbb970 spot_effect_init: a0 record, a1 its placement.
KIT_ENTRIES(spot_effect_init);
KIT_BODY(spot_effect_init) {
  KIT_BEGIN(spot_effect_init);
  AREA_LEAF_INIT_OPEN(SPOT_EFFECT_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbba00 spot_effect_draw: a0 record; the part at the spot facing the camera, with the v
// offset running from 1 down over the play. 80-byte frame: the matrix at +0, s0 (record) +64,
// ra +68.
constexpr kit::frame_layout SPOT_EFFECT_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(spot_effect_draw);
KIT_BODY(spot_effect_draw) {
  KIT_BEGIN(spot_effect_draw);
  KIT_FRAME_OPEN(SPOT_EFFECT_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  area_leaf_matrix_at(kit::reg(R_SP), kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION);
  for (u32 row = 0; row < 3; ++row) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(kit::reg(R_SP) + 16 * row + 4 * i,
                    psp_load_u32(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD + 16 * row + 4 * i));
    }
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const f32 done = kit::div_s(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER)))),
        static_cast<f32>(kit::as_signed(psp_load_u16(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH))));
    const f32 v = 1.0f - done;
    ge_emit(0x4B000000 | kit::srl(std::bit_cast<u32>(v), 8));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0x4B000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbbb90 spot_effect_queue_draw: a0 record; into layer 7 at the spot while it plays (a spot
// behind the camera is dropped).
KIT_ENTRIES(spot_effect_queue_draw);
KIT_BODY(spot_effect_queue_draw) {
  KIT_BEGIN(spot_effect_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SPOT_EFFECT_PLAYING_STATE, AREA_SPOT_EFFECT_LAYER,
                                     kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION, 0);
  KIT_END();
}

// 0x09cbbc18 spot_effect_start: a0 record; a first wait of 10 to 41 frames, then the waiting
// state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout SPOT_EFFECT_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(spot_effect_start);
KIT_BODY(spot_effect_start) {
  KIT_BEGIN(spot_effect_start);
  KIT_FRAME_OPEN(SPOT_EFFECT_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER, 10 + (kit::reg(R_V0) & 0x1F));
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), SPOT_EFFECT_WAIT_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbbca8 spot_effect_wait: a0 record; the wait counts down, and at 0 or below a random spot
// is picked and the play starts. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout SPOT_EFFECT_WAIT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(spot_effect_wait);
KIT_BODY(spot_effect_wait) {
  KIT_BEGIN(spot_effect_wait);
  KIT_FRAME_OPEN(SPOT_EFFECT_WAIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER, kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER))) <= 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::div(kit::reg(R_V0) & 0xFFFF, kit::sext16(psp_load_u16(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_SPOTS)));
    psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_SPOT, guest_regs.hi);
    psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER, 0);
    AREA_LEAF_STATE_SET(2, kit::reg(R_S0), SPOT_EFFECT_PLAY_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbbd58 spot_effect_play: a0 record; one frame of the play at its spot, or at its end a new
// wait of 40 to 167 frames. 48-byte frame: the creator's three stack words at +0, +4, +8, the
// spawn position at +16, s0 (record) +32, ra +44.
constexpr kit::frame_layout SPOT_EFFECT_PLAY_FRAME{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(spot_effect_play);
KIT_BODY(spot_effect_play) {
  KIT_BEGIN(spot_effect_play);
  KIT_FRAME_OPEN(SPOT_EFFECT_PLAY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER), 1));
  if (kit::slt(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER)),
               psp_load_u16(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER, 40 + (kit::reg(R_V0) & 0x7F));
    AREA_LEAF_STATE_SET(2, kit::reg(R_S0), SPOT_EFFECT_REWAIT_STATE);
  } else {
    {
      const u32 spot = kit::add(psp_load_u32(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_TABLE),
                                kit::mul(16, kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_SPOT))));
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION + i, psp_load_u32(spot + i));
      }
    }
    if (kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER)) == SPOT_EFFECT_MARK_FRAME) {
      kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = 6;
      kit::reg(R_A3) = 32;
      kit::reg(R_T0) = 1;
      kit::reg(R_T1) = kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION;
      kit::reg(R_T2) = 0;
      kit::reg(R_T3) = 128;
      psp_store_u32(kit::reg(R_SP) + 0, psp_load_u8(kit::reg(R_S0) + AREA_SUB_RECORD_KIND));
      psp_store_u32(kit::reg(R_SP) + 4, 0);
      psp_store_u32(kit::reg(R_SP) + 8, psp_load_u16(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH));
      KIT_CALL_NOADDR(3, eboot::area_record_alloc);
    }
    {
      const u32 remaining = kit::sub(psp_load_u16(spot_effect_params(kit::reg(R_S0)) + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH),
                                     kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SPOT_EFFECT_COUNTER)));
      bool spawn = false;
      for (u32 r : SPOT_EFFECT_SPAWN_REMAINING) spawn = spawn || remaining == r;
      if (spawn) {
        psp_store_u32(kit::reg(R_SP) + 16, psp_load_u32(kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION));
        psp_store_float(kit::reg(R_SP) + 20, SPOT_EFFECT_SPAWN_HEIGHT);
        psp_store_u32(kit::reg(R_SP) + 24, psp_load_u32(kit::reg(R_S0) + AREA_SPOT_EFFECT_POSITION + 8));
        kit::reg(R_A0) = kit::reg(R_SP) + 16;
        kit::reg(R_A1) = 0;
        guest_regs.f[12] = SPOT_EFFECT_SPAWN_SIZE;
        KIT_CALL_NOADDR(4, spawn_class0d_at_position);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbbf00 spot_effect_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(spot_effect_destruct) {
  KIT_ENTER(spot_effect_destruct);
  area_leaf_destruct(SPOT_EFFECT_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
