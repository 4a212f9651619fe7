// The opening piece (area record kind 11): its initialiser, the closed or open start, the draw
// queueing, the turned and tilted draw, the tick with its split entries (the actor scan, the
// effect spawns, the phase step and the opening steps, which continue the tick's frame) and the
// destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/opening_piece.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr u32 OPENING_STEPS = 5;
constexpr u32 OPEN_FLAG_BIT = 1;  // in the GameState's byte 1049
constexpr u32 SOUND_VOLUME = 128;
constexpr u32 SOUND_DISTANCE_CLASS = 5;
constexpr f32 EFFECT_SIZE = 25.0f;
constexpr u32 EFFECTS = 3;

// The tick's 32-byte frame, which its split entries continue: s0 +12, s1 +16, s2 +20, s3 (the
// record) +24, ra +28.
constexpr u32 TICK_FRAME = 32;

u32 opening_piece_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

bool open_flag_set() {
  return (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_1049) & OPEN_FLAG_BIT) != 0;
}

void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// The open pose: position, tilt and part as the creation record gives them.
void set_open_pose(u32 self) {
  const u32 params = opening_piece_params(self);
  copy_quad(self + AREA_OPENING_PIECE_POSITION, params + AREA_OPENING_PIECE_PLACEMENT_OPEN_POSITION);
  psp_store_u32(self + AREA_OPENING_PIECE_TILT, psp_load_u32(params + AREA_OPENING_PIECE_PLACEMENT_OPEN_TILT));
  psp_store_u16(self + AREA_OPENING_PIECE_DRAWN, psp_load_u16(params + AREA_OPENING_PIECE_PLACEMENT_OPEN_PART));
}

}  // namespace

// 0x09cbfcf8 area_opening_piece_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_opening_piece_init);
KIT_BODY(area_opening_piece_init) {
  KIT_BEGIN(area_opening_piece_init);
  AREA_LEAF_INIT_OPEN(OPENING_PIECE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbfd88 area_opening_piece_draw: a0 record; alpha 0x80 and up passes (left so), the part
// turned by the creation record's fixed yaw and tilted by its own angle about its x axis, at its
// position. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_OPENING_PIECE_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_opening_piece_draw);
KIT_BODY(area_opening_piece_draw) {
  KIT_BEGIN(area_opening_piece_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_OPENING_PIECE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF8007);
  {
    // The rows in memory are the columns of Ry(yaw) x Rx(tilt) for column vectors.
    const u32 self = kit::reg(R_S0);
    const f32 yaw = psp_load_float(opening_piece_params(self) + AREA_OPENING_PIECE_PLACEMENT_YAW);
    const f32 tilt = psp_load_float(self + AREA_OPENING_PIECE_TILT);
    const f32 cb = mm::cos(yaw), sb = mm::sin(yaw), ca = mm::cos(tilt), sa = mm::sin(tilt);
    const f32 rows[4][4] = {{cb, 0.0f, -sb, 0.0f},
                            {sa * sb, ca, sa * cb, 0.0f},
                            {ca * sb, -sa, ca * cb, 0.0f},
                            {psp_load_float(self + AREA_OPENING_PIECE_POSITION), psp_load_float(self + AREA_OPENING_PIECE_POSITION + 4),
                             psp_load_float(self + AREA_OPENING_PIECE_POSITION + 8), 1.0f}};
    for (u32 r = 0; r < 4; ++r) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_SP) + 16 * r + 4 * i, rows[r][i]);
    }
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u16(kit::reg(R_S0) + AREA_OPENING_PIECE_DRAWN) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbfee0 area_opening_piece_submit: a0 record; into layer 5 at its position while the
// running state is installed and it has a part (a position behind the camera is dropped).
KIT_ENTRIES(area_opening_piece_submit);
KIT_BODY(area_opening_piece_submit) {
  KIT_BEGIN(area_opening_piece_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(OPENING_PIECE_RUNNING_STATE, psp_load_u16(kit::reg(R_S0) + AREA_OPENING_PIECE_DRAWN) != 0xFFFF,
                                     AREA_OPENING_PIECE_LAYER, kit::reg(R_S0) + AREA_OPENING_PIECE_POSITION, 0);
  KIT_END();
}

// 0x09cbff78 area_opening_piece_start: a0 record; open at once when the flag is already set,
// else closed at its closed position with its closed part; the leaf's own slot +24, then the
// tick state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_OPENING_PIECE_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_opening_piece_start);
KIT_BODY(area_opening_piece_start) {
  KIT_BEGIN(area_opening_piece_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_OPENING_PIECE_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    psp_store_u8(self + AREA_OPENING_PIECE_PHASE, open_flag_set() ? AREA_OPENING_PIECE_OPEN : AREA_OPENING_PIECE_CLOSED);
    psp_store_u16(self + AREA_OPENING_PIECE_FRAMES, 0);
    psp_store_float(self + AREA_OPENING_PIECE_TILT, 0.0f);
    if (psp_load_u8(self + AREA_OPENING_PIECE_PHASE) == AREA_OPENING_PIECE_OPEN) {
      set_open_pose(self);
    } else {
      const u32 params = opening_piece_params(self);
      copy_quad(self + AREA_OPENING_PIECE_POSITION, params + AREA_OPENING_PIECE_PLACEMENT_CLOSED_POSITION);
      psp_store_u16(self + AREA_OPENING_PIECE_DRAWN, psp_load_u16(params + AREA_OPENING_PIECE_PLACEMENT_CLOSED_PART));
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), OPENING_PIECE_TICK_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc0080 area_opening_piece_tick: a0 record, kept in s3. Closed: waits for the flag, then
// scans for an actor to sound; opening: one step (with 5.0 in v1); open or any other phase:
// nothing.
constexpr kit::frame_layout FRAME_OF_AREA_OPENING_PIECE_TICK{TICK_FRAME, {
    {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}, {R_RA, 28}}};
KIT_ENTRIES(area_opening_piece_tick, inner(0x09cc00e4), inner(0x09cc01f4), inner(0x09cc0224), inner(0x09cc0230),
            inner(0x09cc02b8), inner(0x09cc02bc));
KIT_BODY(area_opening_piece_tick) {
  KIT_BEGIN(area_opening_piece_tick);
  KIT_FRAME_OPEN(FRAME_OF_AREA_OPENING_PIECE_TICK);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S3) + AREA_OPENING_PIECE_PHASE);
  if (kit::reg(R_V1) == AREA_OPENING_PIECE_OPENING) {
    kit::reg(R_V1) = std::bit_cast<u32>(static_cast<f32>(OPENING_STEPS));
    goto area_opening_piece_tick_open;
  }
  if (kit::reg(R_V1) != AREA_OPENING_PIECE_CLOSED || !open_flag_set()) goto area_opening_piece_tick_exit;
  kit::reg(R_S2) = 0;
  kit::reg(R_S0) = 0;
  goto area_opening_piece_tick_scan;

  // 0x09cc00e4 area_opening_piece_tick_scan: the tick's actor scan from slot s2 (s0 = 4 x s2):
  // the first actor of the quest's table in this area and of kind 7 or 50 plays the two sounds,
  // when the creation record asks for effects. Then the spawns (s1 = s0 = 0) or the phase step.
area_opening_piece_tick_scan:
  KIT_LABEL(0x09cc00e4);
  while (kit::slt(kit::reg(R_S2), TASK_ACTOR_SLOTS_COUNT) != 0) {
    kit::reg(R_S1) = psp_load_u32(kit::add(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS, kit::reg(R_S0)));
    if (kit::reg(R_S1) != 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL_NOADDR(101, eboot::actor_id666_matches_record);
      const u32 kind = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE);
      if (kit::reg(R_V0) == 1 && (kind == AREA_OPENING_PIECE_ACTOR_KIND_A || kind == AREA_OPENING_PIECE_ACTOR_KIND_B) &&
          psp_load_u8(opening_piece_params(kit::reg(R_S3)) + AREA_OPENING_PIECE_PLACEMENT_EFFECTS) == 1) {
        KIT_CALL_NOADDR_WITH(102, game_task::actor_request_sound, kit::reg(R_S1),
                             AREA_OPENING_PIECE_SOUND_FIRST,
                             kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE))),
                             SOUND_VOLUME, psp_load_u8(kit::reg(R_S3) + AREA_SUB_RECORD_KIND),
                             psp_load_u32(opening_piece_params(kit::reg(R_S3)) + AREA_OPENING_PIECE_PLACEMENT_SOUND_POINTS) + 16 * (0),
                             SOUND_DISTANCE_CLASS);
        KIT_CALL_NOADDR_WITH(103, game_task::actor_request_sound, kit::reg(R_S1),
                             AREA_OPENING_PIECE_SOUND_SECOND,
                             kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE))),
                             SOUND_VOLUME, psp_load_u8(kit::reg(R_S3) + AREA_SUB_RECORD_KIND),
                             psp_load_u32(opening_piece_params(kit::reg(R_S3)) + AREA_OPENING_PIECE_PLACEMENT_SOUND_POINTS) + 16 * (1),
                             SOUND_DISTANCE_CLASS);
        break;
      }
    }
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 4);
  }
  if (psp_load_u8(opening_piece_params(kit::reg(R_S3)) + AREA_OPENING_PIECE_PLACEMENT_EFFECTS) == 1) {
    kit::reg(R_S1) = 0;
    kit::reg(R_S0) = 0;
    goto area_opening_piece_tick_spawn;
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S3) + AREA_OPENING_PIECE_PHASE);
  goto area_opening_piece_tick_advance;

  // 0x09cc01f4 area_opening_piece_tick_spawn: the tick's effect spawns from effect s1 (s0 = 16 x
  // s1): a class-0x0d object of size 25 at each of the creation record's three effect points;
  // then the phase step.
area_opening_piece_tick_spawn:
  KIT_LABEL(0x09cc01f4);
  while (kit::slt(kit::reg(R_S1), EFFECTS) != 0) {
    kit::reg(R_A0) = kit::add(psp_load_u32(opening_piece_params(kit::reg(R_S3)) + AREA_OPENING_PIECE_PLACEMENT_EFFECT_POINTS), kit::reg(R_S0));
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL_NOADDR(201, spawn_class0d_at_position);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 16);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S3) + AREA_OPENING_PIECE_PHASE);
  goto area_opening_piece_tick_advance;

  // 0x09cc0224 area_opening_piece_tick_advance: the phase (in v1) steps on; the tick ends.
area_opening_piece_tick_advance:
  KIT_LABEL(0x09cc0224);
  psp_store_u8(kit::reg(R_S3) + AREA_OPENING_PIECE_PHASE, kit::add(kit::reg(R_V1), 1) & 0xFF);
  goto area_opening_piece_tick_exit;

  // 0x09cc0230 area_opening_piece_tick_open: one opening step, v1 the bits of the step count
  // (5.0): a share of the rise and of the tilt; the last step sets the open pose exactly. Its
  // exit reloads ra and its epilogue restores s3-s0 and closes the tick's frame.
area_opening_piece_tick_open:
  KIT_LABEL(0x09cc0230);
  {
    const u32 self = kit::reg(R_S3);
    const u32 params = opening_piece_params(self);
    const f32 steps = std::bit_cast<f32>(kit::reg(R_V1));
    psp_store_float(self + AREA_OPENING_PIECE_POSITION + 4, psp_load_float(self + AREA_OPENING_PIECE_POSITION + 4) +
                                                           kit::div_s(psp_load_float(params + AREA_OPENING_PIECE_PLACEMENT_RISE), steps));
    psp_store_float(self + AREA_OPENING_PIECE_TILT,
                    psp_load_float(self + AREA_OPENING_PIECE_TILT) + kit::div_s(psp_load_float(params + AREA_OPENING_PIECE_PLACEMENT_OPEN_TILT), steps));
    psp_store_u16(self + AREA_OPENING_PIECE_FRAMES, kit::add(psp_load_u16(self + AREA_OPENING_PIECE_FRAMES), 1) & 0xFFFF);
    if (kit::sext16(psp_load_u16(self + AREA_OPENING_PIECE_FRAMES)) == OPENING_STEPS) {
      set_open_pose(self);
      psp_store_u8(self + AREA_OPENING_PIECE_PHASE, AREA_OPENING_PIECE_OPEN);
    }
  }
area_opening_piece_tick_exit:
  KIT_LABEL(0x09cc02b8);  // area_opening_piece_tick_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cc02bc);  // area_opening_piece_tick_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cc02d8 area_opening_piece_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_opening_piece_destruct) {
  KIT_ENTER(area_opening_piece_destruct);
  area_leaf_destruct(OPENING_PIECE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
