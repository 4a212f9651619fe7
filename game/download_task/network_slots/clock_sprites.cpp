// The page's clock-ticked sprites: every 0.6 s of system time the shared clock advances a tick
// and its phase (tick mod 4) picks the plain sprite's frame and the figure's pose; every 32
// ticks the figure plays a 16-step gesture in one of two variants. Both ask the service switch
// for short cues. The first running clock sprite that sees a new phase takes it over for all.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_sprite_rect.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
f32 fld(u32 n, u32 f) { return psp_load_float(n + f); }
u32 slot_picture(u32 n) { return psp_load_u32(ts() + DL_TASK_STATE_PICTURES + 4 * psp_load_u8(n + DL_PROC_NODE_IMAGE_SLOT)); }

constexpr u32 TICK_US = 600000;
constexpr u32 CUE_WINDOW_US = 100000;
constexpr u32 END_DRAW = 99;
constexpr u32 RUNNING = 2;
constexpr u32 PICTURE_LOADED = 2;
constexpr u32 GESTURE_FRAME = 3;
constexpr u32 GESTURE_STEPS = 15;
constexpr u32 FIRST_GESTURE_TICK = 33;
constexpr u32 CUE_TICK = 21, CUE_SECOND = 22, CUE_THIRD = 23, CUE_GESTURE = 40;

// The state step of the clock updates -> true when the sprite runs this update; a failed
// picture keeps it waiting, hidden.
bool state_step(u32 n) {
  const u32 s = psp_load_u8(n + DL_PROC_NODE_STATE);
  if (s == 4) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, END_DRAW);
  } else if (s == 3) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
  } else if (s == 1) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
    if (psp_load_u8(n + DL_PROC_NODE_PICTURE_STATUS) == PICTURE_LOADED) psp_store_u8(n + DL_PROC_NODE_STATE, RUNNING);
  } else if (s == RUNNING) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 1);
    return true;
  }
  return false;
}

u32 cue_of_phase(u32 p) { return p == 3 ? CUE_THIRD : p == 1 ? CUE_SECOND : CUE_TICK; }

}  // namespace

// The clock updates' 32-byte frame: s0 (the node) +0, s1/s2 (the tick count, low and high) +4/+8,
// s3/s4 (the time into the tick) +12/+16, ra +28.
constexpr kit::frame_layout CLOCK_FRAME{32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// The clock: the time since the clock origin as ticks (s1:s2) and the time into the tick
// (s3:s4), by the run-time library's 64-bit division (calls N0 to N2).
#define READ_CLOCK(N)                                                                     \
  KIT_IMPORT_NOADDR(N##0, sceKernelGetSystemTimeWide);                                    \
  {                                                                                       \
    const u32 lo = psp_load_u32(ts() + DL_TASK_STATE_CLOCK_STAMP);                        \
    const u32 hi = psp_load_u32(ts() + DL_TASK_STATE_CLOCK_STAMP + 4);                    \
    reg(R_S3) = kit::sub(reg(R_V0), lo);                                                  \
    reg(R_S4) = kit::sub(kit::sub(reg(R_V1), hi), kit::sltu(reg(R_V0), lo));              \
  }                                                                                       \
  reg(R_A0) = reg(R_S3);                                                                  \
  reg(R_A1) = reg(R_S4);                                                                  \
  reg(R_A2) = TICK_US;                                                                    \
  reg(R_A3) = 0;                                                                          \
  KIT_CALL_NOADDR(N##1, eboot::__udivdi3);                                                \
  reg(R_S1) = reg(R_V0);                                                                  \
  reg(R_S2) = reg(R_V1);                                                                  \
  reg(R_A0) = reg(R_S3);                                                                  \
  reg(R_A1) = reg(R_S4);                                                                  \
  reg(R_A2) = TICK_US;                                                                    \
  reg(R_A3) = 0;                                                                          \
  KIT_CALL_NOADDR(N##2, eboot::__umoddi3);                                                \
  reg(R_S3) = reg(R_V0);                                                                  \
  reg(R_S4) = reg(R_V1)

// A cue asked within 0.1 s of its tick (call N).
#define CUE(N, OP)                                                    \
  if (reg(R_S4) == 0 && reg(R_S3) < CUE_WINDOW_US) {                  \
    reg(R_A0) = (OP);                                                 \
    reg(R_A1) = 0;                                                    \
    KIT_CALL_NOADDR(N, dl_service_call);                              \
  }

namespace {

// A new phase (s1 & 3) taken over for every clock sprite -> false when it is not new.
bool take_phase(u32 n) {
  const u32 p = reg(R_S1) & 3;
  if (p == kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_CLOCK_PHASE))) return false;
  psp_store_u16(n + DL_PROC_NODE_SPEED, p);
  psp_store_u16(ts() + DL_TASK_STATE_CLOCK_PHASE, p);
  return true;
}

}  // namespace

// 0x09a840f0 dl_sprite_clock_update: a0 the node; the frame follows the clock's phase.
KIT_ENTRIES(dl_sprite_clock_update);
KIT_BODY(dl_sprite_clock_update) {
  KIT_BEGIN(dl_sprite_clock_update);
  KIT_FRAME_OPEN(CLOCK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_step(reg(R_S0))) {
    READ_CLOCK(1);
    if (take_phase(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, reg(R_S1) & 3);
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, 0);
      CUE(2, cue_of_phase(reg(R_S1) & 3));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a84420 dl_sprite_clock_b_update: a0 the node; the figure's pose follows the phase, and on
// the phase 3 tick its gesture restarts in a random variant.
KIT_ENTRIES(dl_sprite_clock_b_update);
KIT_BODY(dl_sprite_clock_b_update) {
  KIT_BEGIN(dl_sprite_clock_b_update);
  KIT_FRAME_OPEN(CLOCK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_step(reg(R_S0))) {
    READ_CLOCK(1);
    if (take_phase(reg(R_S0))) {
      if (reg(R_S2) != 0 || reg(R_S1) >= FIRST_GESTURE_TICK)
        psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, reg(R_S1) & 31);
      if ((reg(R_S1) & 3) == 3) {
        psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, 0);
        KIT_CALL_NOADDR(2, eboot::rand);
        kit::div(reg(R_V0), 10);
        psp_store_u16(reg(R_S0) + DL_PROC_NODE_RANDOM_TURN, guest_regs.hi);
        CUE(3, psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME) == GESTURE_FRAME ? CUE_GESTURE : CUE_THIRD);
      } else {
        CUE(4, cue_of_phase(reg(R_S1) & 3));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The removal of a clock sprite whose draw state is 99 (call N), else nothing drawn in draw
// state 0 or without a picture: LEAVE.
#define CLOCK_DRAW_GATE(N, LEAVE)                                                                 \
  if (kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE)) == END_DRAW) {                 \
    reg(R_A0) = reg(R_S0);                                                                        \
    KIT_CALL_NOADDR(N, dl_proc_remove);                                                           \
    psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1)); \
    LEAVE;                                                                                        \
  }                                                                                               \
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE) == 0 || slot_picture(reg(R_S0)) == 0) LEAVE

// 0x09a84328 dl_sprite_clock_draw: a0 the node; frame +12 of its picture strip. 32-byte frame:
// the second texture corner at +0/+4, s0 (the node) at +16, ra at +28.
constexpr kit::frame_layout DL_SPRITE_CLOCK_DRAW_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_ENTRIES(dl_sprite_clock_draw);
KIT_BODY(dl_sprite_clock_draw) {
  KIT_BEGIN(dl_sprite_clock_draw);
  KIT_FRAME_OPEN(DL_SPRITE_CLOCK_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  CLOCK_DRAW_GATE(1, goto leave);
  {
    const u32 n = reg(R_S0);
    const f32 f = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(n + DL_PROC_NODE_FRAME))));
    const f32 w = fld(n, DL_PROC_NODE_WIDTH);
    psp_store_u32(reg(R_SP) + 0, kit::trunc_w((f + 1.0f) * w));
    psp_store_u32(reg(R_SP) + 4, kit::trunc_w(fld(n, DL_PROC_NODE_HEIGHT)));
    reg(R_A0) = 0xFFFFFFFFu;
    reg(R_A1) = slot_picture(n);
    reg(R_A2) = kit::trunc_w(fld(n, DL_PROC_NODE_X));
    reg(R_A3) = kit::trunc_w(fld(n, DL_PROC_NODE_Y));
    reg(R_T0) = kit::trunc_w(w);
    reg(R_T1) = kit::trunc_w(fld(n, DL_PROC_NODE_HEIGHT));
    reg(R_T2) = kit::trunc_w(f * w);
    reg(R_T3) = 0;
  }
  KIT_CALL_NOADDR(2, dl_draw_sprite);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a846c8 dl_sprite_clock_b_piece: a0 the node, a1/a2 the piece's offset, a3 its DlSpriteRect.
// 32-byte frame: the second texture corner at +0/+4, ra at +28.
constexpr kit::frame_layout DL_SPRITE_CLOCK_B_PIECE_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(dl_sprite_clock_b_piece);
KIT_BODY(dl_sprite_clock_b_piece) {
  KIT_BEGIN(dl_sprite_clock_b_piece);
  KIT_FRAME_OPEN(DL_SPRITE_CLOCK_B_PIECE_FRAME);
  {
    const u32 n = reg(R_A0);
    const u32 r = reg(R_A3);
    const u32 w = kit::sext16(psp_load_u16(r + DL_SPRITE_RECT_WIDTH));
    const u32 h = kit::sext16(psp_load_u16(r + DL_SPRITE_RECT_HEIGHT));
    const u32 u = kit::sext16(psp_load_u16(r + DL_SPRITE_RECT_U));
    const u32 v = kit::sext16(psp_load_u16(r + DL_SPRITE_RECT_V));
    psp_store_u32(reg(R_SP) + 0, kit::sext16(kit::add(u, w)));
    psp_store_u32(reg(R_SP) + 4, kit::sext16(kit::add(v, h)));
    const u32 x = kit::sext16(kit::add(kit::trunc_w(fld(n, DL_PROC_NODE_X)), reg(R_A1)));
    const u32 y = kit::sext16(kit::add(kit::trunc_w(fld(n, DL_PROC_NODE_Y)), reg(R_A2)));
    reg(R_A1) = slot_picture(n);
    reg(R_A0) = 0xFFFFFFFFu;
    reg(R_A2) = x;
    reg(R_A3) = y;
    reg(R_T0) = w;
    reg(R_T1) = h;
    reg(R_T2) = u;
    reg(R_T3) = v;
  }
  KIT_CALL_NOADDR(1, dl_draw_sprite);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The record of a gesture piece's table by the gesture step (the node in s0).
u32 step_rect(u32 index, u32 rects) {
  return kit::add(rects, kit::mul(kit::sext16(psp_load_u16(kit::add(
                                      index, kit::mul(psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS), 2)))),
                                  DL_SPRITE_RECT_SIZE));
}

}  // namespace

// 0x09a84760 dl_sprite_clock_b_draw: a0 the node; the pose of its phase, or the gesture's step
// in its variant, which advances a step per draw up to 15. 16-byte frame: s0 (the node) +0,
// ra +12.
constexpr kit::frame_layout DL_SPRITE_CLOCK_B_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_sprite_clock_b_draw);
KIT_BODY(dl_sprite_clock_b_draw) {
  KIT_BEGIN(dl_sprite_clock_b_draw);
  KIT_FRAME_OPEN(DL_SPRITE_CLOCK_B_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  CLOCK_DRAW_GATE(1, goto leave);
  if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME) != GESTURE_FRAME) {
    KIT_CALL_NOADDR_WITH(2, dl_sprite_clock_b_piece, reg(R_S0), 17, 42, kit::add(DL_FIGURE_POSE_RECTS,
                   kit::mul(kit::sext16(psp_load_u16(DL_FIGURE_POSE_INDEX +
                                                     2 * psp_load_u16(reg(R_S0) + DL_PROC_NODE_SPEED))),
                            DL_SPRITE_RECT_SIZE)));
    goto leave;
  }
  if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_RANDOM_TURN) == 0) {
    if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS) == 0) {
      KIT_CALL_NOADDR_WITH(3, dl_service_call, 42, 0);
      KIT_CALL_NOADDR_WITH(4, dl_service_call, 44, 0);
    }
    KIT_CALL_NOADDR_WITH(5, dl_sprite_clock_b_piece, reg(R_S0), 50, 22,
                         step_rect(DL_FIGURE_A_FIRST_INDEX, DL_FIGURE_A_FIRST_RECTS));
    KIT_CALL_NOADDR_WITH(6, dl_sprite_clock_b_piece, reg(R_S0), 75, 37, DL_FIGURE_A_SECOND);
    KIT_CALL_NOADDR_WITH(7, dl_sprite_clock_b_piece, reg(R_S0), 0, 28,
                         step_rect(DL_FIGURE_A_THIRD_INDEX, DL_FIGURE_A_THIRD_RECTS));
  } else {
    if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS) == 0) {
      KIT_CALL_NOADDR_WITH(8, dl_service_call, 41, 0);
      KIT_CALL_NOADDR_WITH(9, dl_service_call, 43, 0);
    } else if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS) == 4) {
      KIT_CALL_NOADDR_WITH(10, dl_service_call, 43, 0);
    }
    KIT_CALL_NOADDR_WITH(11, dl_sprite_clock_b_piece, reg(R_S0), 17, 72, DL_PANEL_ROUTINES);
    KIT_CALL_NOADDR_WITH(12, dl_sprite_clock_b_piece, reg(R_S0), 74, 20,
                         DL_PANEL_ROUTINES + DL_SPRITE_RECT_SIZE);
    KIT_CALL_NOADDR_WITH(13, dl_sprite_clock_b_piece, reg(R_S0), 51, 23,
                         step_rect(DL_FIGURE_B_THIRD_INDEX, DL_FIGURE_B_THIRD_RECTS));
    KIT_CALL_NOADDR_WITH(14, dl_sprite_clock_b_piece, reg(R_S0), 106, 0,
                         step_rect(DL_FIGURE_B_FOURTH_INDEX, DL_FIGURE_B_FOURTH_RECTS));
  }
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS)), GESTURE_STEPS) != 0)
    psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, kit::add(psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS), 1));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
