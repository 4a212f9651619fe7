// The falling piece area record (class code 43): a piece of the area model that comes into view
// in a box, tumbles off on a parabola, bounces with damping, rests, fades and is removed; in its
// spawner mode it hands a random place, turn and size to one class-0x21 managed object and goes
// at once. Its two initialisers, start, update and step, queueing and draw. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <cmath>

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/area_sub_record.h"
#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/falling_piece.h"
#include "game_records/lobby_task/falling_piece_params.h"
#include "game_records/lobby_task/falling_piece_snapshot.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PASS = 7;
constexpr u32 ROTATION_ORDER = 6;
constexpr u32 GREY = 192;
constexpr u32 KIND_SMALL = 66;
constexpr u32 SCENE_STATE_OPEN = 5;
constexpr u32 REST_FRAMES = 31;
constexpr u32 FADE_FRAMES = 61;
constexpr u32 CLASS21_KIND = 0x104D;
constexpr u32 CLASS21_A3 = 74, CLASS21_T0 = 30;
// falling_piece_start's 96-byte frame: the four outgoing stack words, then the spawner's
// position, turn, size and spin quads, s0 (the record) +80 and ra +88 (the layout is ours).
constexpr u32 START_POSITION = 16, START_TURN = 32, START_SIZE = 48, START_SPIN = 64;

u32 rec() { return reg(R_S0); }
f32 fl(u32 at) { return psp_load_float(at); }
void end(u32 r) { psp_store_u32(r + AREA_SUB_RECORD_FLAGS, psp_load_u32(r + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
u32 flags(u32 r) { return psp_load_u32(r + AREA_SUB_RECORD_INIT_FLAGS); }
// A draw's low 16 bits and their signed remainder by d (a divisor of 0 leaves the value).
u32 roll(u32 draw) { return draw & 0xFFFF; }
u32 rem(u32 draw, u32 d) {
  if (d == 0) return roll(draw);
  kit::div(roll(draw), d);
  return guest_regs.hi;
}
f32 as_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
// An angle in 16-bit turns to radians, in the game's order of operations.
f32 rad(f32 a) { return a * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
f32 rad_of(u32 a) { return rad(as_float(a)); }
// An offset in [-half, half) across the box: (r mod int(2 half)) - half.
f32 spread(u32 draw, f32 half) { return as_float(rem(draw, kit::trunc_w(2.0f * half))) - half; }
u32 counter(u32 r) { return kit::sext16(psp_load_u16(r + FALLING_PIECE_COUNTER)); }
void set_counter(u32 r, u32 n) { psp_store_u16(r + FALLING_PIECE_COUNTER, n); }
void count_on(u32 r) { set_counter(r, kit::add(counter(r), 1)); }
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
void store_quad(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

}  // namespace

// The initialisers' common start: alive, unqueued, and the class's default position when any of
// its three words is set (copied through the frame's buffer at sp +0).
#define PIECE_INIT_COMMON(N)                                                                   \
  psp_store_u32(rec() + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);                         \
  psp_store_u32(rec() + AREA_SUB_RECORD_RENDER_NEXT, 0);                                                \
  psp_store_u32(rec() + AREA_SUB_RECORD_RENDER_DEPTH, 0);                                               \
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(FALLING_PIECE_INIT_DEFAULT + i)); \
  reg(R_A0) = reg(R_SP);                                                                       \
  KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                \
  if (reg(R_V0) != 0) {                                                                        \
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(rec() + AREA_SUB_RECORD_HANDLER + i, psp_load_u32(reg(R_SP) + i)); \
  }

// 0x09b008f0 area_rec_init_j: a0 record, a1 the behaviour flags (low 16 bits), a2 the mode (low
// byte), a3 the FallingPieceParams, f12 the base scale. 48-byte frame: the buffer +0, s0 +16,
// s1 +20 (flags), s2 +24 (mode), s3 +28 (params), the scale +32, ra +44.
constexpr kit::frame_layout AREA_REC_INIT_J_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(area_rec_init_j);
KIT_BODY(area_rec_init_j) {
  KIT_BEGIN(area_rec_init_j);
  KIT_FRAME_OPEN(AREA_REC_INIT_J_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_float(reg(R_SP) + 32, guest_regs.f[12]);
  PIECE_INIT_COMMON(1);
  psp_store_u32(rec() + AREA_SUB_RECORD_INIT_FLAGS, reg(R_S1) & 0xFFFF);
  psp_store_u8(rec() + FALLING_PIECE_MODE, reg(R_S2));
  psp_store_float(rec() + FALLING_PIECE_BASE_SCALE, fl(reg(R_SP) + 32));
  psp_store_u32(rec() + FALLING_PIECE_PARAMS, reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b009b0 area_rec_init_k: a0 record, a1 the snapshot; a restored piece that replays the
// snapshot's motion. 32-byte frame: the buffer +0, s0 +16, s1 +20 (snapshot), ra +28.
constexpr kit::frame_layout AREA_REC_INIT_K_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(area_rec_init_k);
KIT_BODY(area_rec_init_k) {
  KIT_BEGIN(area_rec_init_k);
  KIT_FRAME_OPEN(AREA_REC_INIT_K_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  PIECE_INIT_COMMON(1);
  {
    const u32 s = reg(R_S1);
    psp_store_u32(rec() + AREA_SUB_RECORD_INIT_FLAGS, FALLING_PIECE_RESTORED);
    psp_store_u8(rec() + FALLING_PIECE_MODE, 0);
    psp_store_u32(rec() + FALLING_PIECE_BASE_SCALE, psp_load_u32(s + FALLING_PIECE_SNAPSHOT_BASE_SCALE));
    psp_store_u32(rec() + FALLING_PIECE_HEADING, psp_load_u32(s + FALLING_PIECE_SNAPSHOT_HEADING));
    psp_store_u32(rec() + FALLING_PIECE_SPEED, psp_load_u32(s + FALLING_PIECE_SNAPSHOT_SPEED));
    psp_store_u32(rec() + FALLING_PIECE_HOP, psp_load_u32(s + FALLING_PIECE_SNAPSHOT_HOP));
    copy_quad(rec() + FALLING_PIECE_ARC_START, s + FALLING_PIECE_SNAPSHOT_ARC_START);
    copy_quad(rec() + FALLING_PIECE_ANGLES, s + FALLING_PIECE_SNAPSHOT_ANGLES);
    copy_quad(rec() + FALLING_PIECE_ANGLE_STEP, s + FALLING_PIECE_SNAPSHOT_ANGLE_STEP);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b00a98 falling_piece_draw: the mesh group of its kind at its scale, turn (order 6) and
// position, grey, at its alpha, with the alpha test opened for the draw. 80-byte frame: the
// matrix +0, s0 +64, ra +68.
constexpr kit::frame_layout FRAME_OF_FALLING_PIECE_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(falling_piece_draw);
KIT_BODY(falling_piece_draw) {
  KIT_BEGIN(falling_piece_draw);
  KIT_FRAME_OPEN(FRAME_OF_FALLING_PIECE_DRAW);
  reg(R_S0) = reg(R_A0);
  ge_emit(0xDBFF0006);
  reg(R_A0) = rec() + FALLING_PIECE_SCALE;
  reg(R_A1) = rec() + FALLING_PIECE_ANGLES;
  reg(R_A2) = rec() + FALLING_PIECE_POSITION;
  reg(R_A3) = ROTATION_ORDER;
  reg(R_T0) = reg(R_SP);
  KIT_CALL_NOADDR(1, eboot::vec3_transform_pair);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = psp_load_u32(rec() + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(2, eboot::world_matrix_translate_load);
  reg(R_A0) = psp_load_u32(rec() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = kit::sext16(psp_load_u16(rec() + FALLING_PIECE_KIND));
  reg(R_A2) = psp_load_u8(rec() + FALLING_PIECE_ALPHA);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  for (u32 pass = 0; pass < 2; ++pass) {
    reg(R_A0) = psp_load_u32(rec() + AREA_SUB_RECORD_MODEL);
    reg(R_A1) = kit::sext16(psp_load_u16(rec() + FALLING_PIECE_KIND));
    reg(R_A2) = GREY;
    reg(R_A3) = GREY;
    reg(R_T0) = GREY;
    if (pass == 0) {
      KIT_CALL_NOADDR(4, eboot::model_part_color_set);
    } else {
      KIT_CALL_NOADDR(5, eboot::model_part_color2_set);
    }
  }
  reg(R_A0) = psp_load_u32(rec() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(rec() + AREA_SUB_RECORD_SET_RECORD);
  reg(R_A3) = psp_load_u8(rec() + FALLING_PIECE_KIND);
  KIT_CALL_NOADDR(6, eboot::model_draw);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b00b88 falling_piece_queue_draw: an active piece into pass 7 by the depth of its position.
// 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_FALLING_PIECE_QUEUE_DRAW{16, {{R_RA, 12}}};
KIT_ENTRIES(falling_piece_queue_draw);
KIT_BODY(falling_piece_queue_draw) {
  KIT_BEGIN(falling_piece_queue_draw);
  KIT_FRAME_OPEN(FRAME_OF_FALLING_PIECE_QUEUE_DRAW);
  if ((psp_load_u32(reg(R_A0) + AREA_SUB_RECORD_FLAGS) & AREA_SUB_RECORD_ALIVE) != 0) {
    reg(R_A2) = reg(R_A0);
    reg(R_A3) = reg(R_A0) + FALLING_PIECE_POSITION;
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = PASS;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::camera_project_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b00bd0 falling_piece_start: counter, phase and alpha reset; mode 0 a start position in the
// box (its centre, or a random point; a restored piece keeps its own), kind, hop, heading, speed
// and tumble, then the scale, the class's set-up (slot +24) and the default position; mode 1 the
// spawner (0x09b0138c); any other mode is removed (0x09b015a4). 0x09b015b4 is the finishing tail,
// 0x09b01610 reloads ra and 0x09b01614 restores s0 and releases the frame.
constexpr kit::frame_layout PIECE_START_FRAME{96, {{R_S0, 80}, {R_RA, 88}}};
KIT_ENTRIES(falling_piece_start, inner(0x09b0138c), inner(0x09b015a4), inner(0x09b015b4), inner(0x09b01610),
            inner(0x09b01614));
KIT_BODY(falling_piece_start) {
  KIT_BEGIN(falling_piece_start);
  KIT_FRAME_OPEN(PIECE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  set_counter(rec(), 0);
  psp_store_u8(rec() + FALLING_PIECE_PHASE, 0);
  psp_store_u8(rec() + FALLING_PIECE_ALPHA, 255);
  if (psp_load_u8(rec() + FALLING_PIECE_MODE) == 1) goto spawner;
  if (psp_load_u8(rec() + FALLING_PIECE_MODE) != 0) goto remove;
  if ((flags(rec()) & FALLING_PIECE_RESTORED) != 0) {
    psp_store_u16(rec() + FALLING_PIECE_KIND, KIND_SMALL);
    goto placed;
  }
  if ((flags(rec()) & FALLING_PIECE_AT_CENTRE) != 0) {
    const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
    store_quad(rec() + FALLING_PIECE_ARC_START, fl(p + FALLING_PIECE_PARAMS_CENTRE),
               fl(p + FALLING_PIECE_PARAMS_CENTRE + 4) + 0.5f * fl(p + FALLING_PIECE_PARAMS_HALF_HEIGHT),
               fl(p + FALLING_PIECE_PARAMS_CENTRE + 8));
    psp_store_u16(rec() + FALLING_PIECE_KIND, KIND_SMALL);
  } else {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
      store_quad(rec() + FALLING_PIECE_ARC_START, 0.0f,
                 fl(p + FALLING_PIECE_PARAMS_CENTRE + 4) + spread(reg(R_V0), fl(p + FALLING_PIECE_PARAMS_HALF_HEIGHT)),
                 fl(p + FALLING_PIECE_PARAMS_CENTRE + 8));
    }
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
      psp_store_float(rec() + FALLING_PIECE_ARC_START,
                      fl(p + FALLING_PIECE_PARAMS_CENTRE) + spread(reg(R_V0), fl(p + FALLING_PIECE_PARAMS_HALF_WIDTH)));
    }
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u16(rec() + FALLING_PIECE_KIND, kit::add(64, rem(reg(R_V0), 3)));
  }
  if ((flags(rec()) & FALLING_PIECE_HOPPING) != 0) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(rec() + FALLING_PIECE_HOP, 3.0f + as_float(rem(reg(R_V0), 20)) * 0.1f);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(rec() + FALLING_PIECE_HEADING, rad_of(kit::sub(roll(reg(R_V0)) & 0x3FFF, 0x2000) & 0xFFFF));
  } else {
    psp_store_float(rec() + FALLING_PIECE_HOP, 0.0f);
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_float(rec() + FALLING_PIECE_HEADING, rad_of(kit::sub(rem(reg(R_V0), 0x3000), 0x1800) & 0xFFFF));
  }
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_float(rec() + FALLING_PIECE_SPEED, 3.0f + as_float(rem(reg(R_V0), 50)) * 0.1f);
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_float(rec() + FALLING_PIECE_ANGLES + 8, rad_of(roll(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_float(rec() + FALLING_PIECE_ANGLES, rad_of(roll(reg(R_V0))));
  psp_store_float(rec() + FALLING_PIECE_ANGLES + 4, 0.0f);
  psp_store_float(rec() + FALLING_PIECE_ANGLES + 12, 0.0f);
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_float(rec() + FALLING_PIECE_ANGLE_STEP + 8, rad_of(roll(reg(R_V0)) & 0x7FF));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_float(rec() + FALLING_PIECE_ANGLE_STEP, rad_of(roll(reg(R_V0)) & 0x7FF));
  psp_store_float(rec() + FALLING_PIECE_ANGLE_STEP + 4, 0.0f);
  psp_store_float(rec() + FALLING_PIECE_ANGLE_STEP + 12, 0.0f);
placed:
  copy_quad(rec() + FALLING_PIECE_POSITION, rec() + FALLING_PIECE_ARC_START);
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  {
    const f32 f = psp_load_u16(rec() + FALLING_PIECE_KIND) == KIND_SMALL ? 0.25f + as_float(rem(reg(R_V0), 10)) * 0.01f
                                                                          : 0.4f + as_float(rem(reg(R_V0), 30)) * 0.01f;
    const f32 s = fl(rec() + FALLING_PIECE_BASE_SCALE) * f;
    store_quad(rec() + FALLING_PIECE_SCALE, s, s, s);
  }
  goto finish;
  KIT_LABEL(0x09b0138c);
spawner:
  if ((flags(rec()) & FALLING_PIECE_AT_CENTRE) != 0) {
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
    const f32 w = fl(p + FALLING_PIECE_PARAMS_HALF_WIDTH);
    store_quad(reg(R_SP) + START_POSITION,
               fl(p + FALLING_PIECE_PARAMS_CENTRE) + (as_float(rem(reg(R_V0), kit::trunc_w(w))) - 0.5f * w),
               fl(p + FALLING_PIECE_PARAMS_CENTRE + 4) - 100.0f, fl(p + FALLING_PIECE_PARAMS_CENTRE + 8));
  } else {
    KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
      store_quad(reg(R_SP) + START_POSITION, 0.0f,
                 (fl(p + FALLING_PIECE_PARAMS_CENTRE + 4) - 100.0f) +
                     spread(reg(R_V0), fl(p + FALLING_PIECE_PARAMS_HALF_HEIGHT)),
                 fl(p + FALLING_PIECE_PARAMS_CENTRE + 8));
    }
    KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    {
      const u32 p = psp_load_u32(rec() + FALLING_PIECE_PARAMS);
      psp_store_float(reg(R_SP) + START_POSITION,
                      fl(p + FALLING_PIECE_PARAMS_CENTRE) + spread(reg(R_V0), fl(p + FALLING_PIECE_PARAMS_HALF_WIDTH)));
    }
  }
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  store_quad(reg(R_SP) + START_TURN, 0.0f, 0.0f, rad_of(roll(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  store_quad(reg(R_SP) + START_SPIN, 0.0f, 0.0f, rad(as_float(rem(reg(R_V0), 24)) * 0.1f));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  {
    const f32 s = (1.0f + as_float(rem(reg(R_V0), 10)) * 0.1f) * fl(rec() + FALLING_PIECE_BASE_SCALE);
    store_quad(reg(R_SP) + START_SIZE, s, s, s);
  }
  {
    const u32 m = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A0) = CLASS21_KIND;
    reg(R_A1) = kit::add(m, OBJECT_MANAGER_SET1_MODELS);
    reg(R_A2) = kit::add(m, OBJECT_MANAGER_SET1_DRAWS);
  }
  reg(R_A3) = CLASS21_A3;
  reg(R_T0) = CLASS21_T0;
  reg(R_T1) = reg(R_SP) + START_POSITION;
  reg(R_T2) = reg(R_SP) + START_TURN;
  reg(R_T3) = reg(R_SP) + START_SIZE;
  psp_store_u32(reg(R_SP), CLASS21_SPAWN_DATA_A);
  psp_store_u32(reg(R_SP) + 4, reg(R_SP) + START_SPIN);
  psp_store_u32(reg(R_SP) + 8, CLASS21_SPAWN_DATA_B);
  psp_store_u32(reg(R_SP) + 12, CLASS21_SPAWN_DATA_C);
  KIT_CALL(0x09b0159c, game_sub::spawn_class21);  // returns into the removal
remove:
  end(rec());
  goto leave;
finish:
  KIT_LABEL(0x09b015b4);
  reg(R_A0) = rec();
  KIT_CALL_TO_NOADDR(20, psp_load_u32(psp_load_u32(rec() + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  reg(R_A0) = FALLING_PIECE_START_DEFAULT;
  KIT_CALL_NOADDR(21, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(rec() + AREA_SUB_RECORD_HANDLER + i, psp_load_u32(FALLING_PIECE_START_DEFAULT + i));
    }
  }
leave:
  KIT_LABEL(0x09b01610);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b01614);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b01638 falling_piece_update: a mode-0 piece steps, any other is removed. 16-byte frame:
// ra +12.
constexpr kit::frame_layout FRAME_OF_FALLING_PIECE_UPDATE{16, {{R_RA, 12}}};
KIT_ENTRIES(falling_piece_update);
KIT_BODY(falling_piece_update) {
  KIT_BEGIN(falling_piece_update);
  KIT_FRAME_OPEN(FRAME_OF_FALLING_PIECE_UPDATE);
  if (psp_load_u8(reg(R_A0) + FALLING_PIECE_MODE) == 0) {
    KIT_CALL_NOADDR(1, falling_piece_step);
  } else {
    end(reg(R_A0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01680 falling_piece_step: only while the scene gate is open (its check answers 1 or the
// scene state is 5). Flight: tumbling, moving along its heading, the height of the arc; below
// the floor a damped bounce, or at rest once the arc's peak is within 10.0 of it. Rest 31
// frames, then a 60-frame fade. 32-byte frame: the floor +0, the damping +4, s0 +16, ra +28.
constexpr kit::frame_layout FRAME_OF_FALLING_PIECE_STEP{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(falling_piece_step);
KIT_BODY(falling_piece_step) {
  KIT_BEGIN(falling_piece_step);
  KIT_FRAME_OPEN(FRAME_OF_FALLING_PIECE_STEP);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  KIT_CALL_NOADDR(1, game_sub::game_state_halfword_434918_check);
  if (reg(R_V0) != 1 &&
      psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE) != SCENE_STATE_OPEN) {
    end(rec());
    goto leave;
  }
  if (psp_load_u8(rec() + FALLING_PIECE_PHASE) == 0) {
    {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(rec() + FALLING_PIECE_ANGLES + i,
                        fl(rec() + FALLING_PIECE_ANGLES + i) + fl(rec() + FALLING_PIECE_ANGLE_STEP + i));
      }
      f32 sine, cosine;
      char_steps::sin_cos(fl(rec() + FALLING_PIECE_HEADING), sine, cosine);
      const f32 s = fl(rec() + FALLING_PIECE_SPEED);
      const f32 velocity[4] = {s * sine, 0.0f, s * cosine, 0.0f};
      for (u32 i = 0; i < 4; ++i) {
        psp_store_float(rec() + FALLING_PIECE_POSITION + 4 * i, fl(rec() + FALLING_PIECE_POSITION + 4 * i) + velocity[i]);
      }
      const u32 n = counter(rec());
      const f32 v = fl(rec() + FALLING_PIECE_HOP);
      psp_store_float(rec() + FALLING_PIECE_POSITION + 4,
                      (fl(rec() + FALLING_PIECE_ARC_START + 4) - as_float(kit::mul(n, n))) + v * v * as_float(n));
    }
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = rec() + FALLING_PIECE_POSITION;
    KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
    psp_store_float(reg(R_SP), guest_regs.f[0]);
    if (fl(rec() + FALLING_PIECE_POSITION + 4) >= fl(reg(R_SP))) {
      count_on(rec());
      goto leave;
    }
    psp_store_float(rec() + FALLING_PIECE_HOP, 0.0f);
    if (fl(rec() + FALLING_PIECE_ARC_START + 4) < fl(reg(R_SP)) + 10.0f) {
      psp_store_float(rec() + FALLING_PIECE_POSITION + 4, fl(reg(R_SP)));
      set_counter(rec(), 0);
      psp_store_u8(rec() + FALLING_PIECE_PHASE, 1);
      count_on(rec());
      goto leave;
    }
    if ((flags(rec()) & FALLING_PIECE_RESTORED) != 0) {
      psp_store_float(reg(R_SP) + 4, 0.35f);
    } else {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(reg(R_SP) + 4, 0.25f + as_float(rem(reg(R_V0), 25)) * 0.01f);
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(rec() + FALLING_PIECE_SPEED, 3.0f + as_float(rem(reg(R_V0), 40)) * 0.1f);
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_float(rec() + FALLING_PIECE_HEADING,
                      fl(rec() + FALLING_PIECE_HEADING) + rad_of(kit::sub(roll(reg(R_V0)) & 0x1FFF, 0x1000) & 0xFFFF));
    }
    {
      const f32 floor = fl(reg(R_SP));
      const f32 y0 = floor + (fl(rec() + FALLING_PIECE_ARC_START + 4) - floor) * fl(reg(R_SP) + 4);
      psp_store_float(rec() + FALLING_PIECE_ARC_START + 4, y0);
      set_counter(rec(), y0 <= 0.0f ? 0 : kit::trunc_w(-std::sqrt(y0)) & 0xFFFF);
      count_on(rec());
    }
  } else if (psp_load_u8(rec() + FALLING_PIECE_PHASE) == 1) {
    if (kit::as_signed(counter(rec())) >= static_cast<s32>(REST_FRAMES)) {
      set_counter(rec(), 0);
      psp_store_u8(rec() + FALLING_PIECE_PHASE, 2);
    }
    count_on(rec());
  } else if (psp_load_u8(rec() + FALLING_PIECE_PHASE) == 2) {
    psp_store_u8(rec() + FALLING_PIECE_ALPHA, kit::trunc_w(255.0f - 4.25f * as_float(counter(rec()))));
    if (kit::as_signed(counter(rec())) < static_cast<s32>(FADE_FRAMES)) {
      count_on(rec());
    } else {
      end(rec());
    }
  } else {
    end(rec());
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
