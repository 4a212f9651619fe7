// The page's roaming sprites: the initialisers that turn a page element's node into a sprite of
// its motion kind, the glide, ping-pong and hop updates (leaving the screen at one side and
// coming back at a random distance and height), and the strip and sheet draws of their frames.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

constexpr u32 ROAMING = 6;
constexpr u32 CLOCKED = 7;
constexpr u32 MOTION_KINDS = 6;
constexpr u32 END_DRAW = 99;
constexpr u32 RUNNING = 2;
constexpr u32 HIDDEN_FOR_GOOD = 3;
constexpr u32 ENDING = 4;
constexpr u32 PICTURE_LOADED = 2;
constexpr u32 PICTURE_FAILED = 3;
constexpr u32 REENTRY_SPREAD = 300;
constexpr u32 TEN_HIGH_WORD = 0x40240000;  // 10.0 as a double
constexpr f32 SCREEN_W = 480.0f;
constexpr f32 SCREEN_H = 272.0f;

f32 fld(u32 n, u32 f) { return psp_load_float(n + f); }
u32 slot_picture(u32 n) { return psp_load_u32(ts() + DL_TASK_STATE_PICTURES + 4 * psp_load_u8(n + DL_PROC_NODE_IMAGE_SLOT)); }
u32 picture_width(u32 n) { return psp_load_u16(ts() + DL_TASK_STATE_PICTURE_WIDTHS + 2 * psp_load_u8(n + DL_PROC_NODE_IMAGE_SLOT)); }
u32 picture_height(u32 n) { return psp_load_u16(ts() + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * psp_load_u8(n + DL_PROC_NODE_IMAGE_SLOT)); }
f32 as_float(u32 x) { return static_cast<f32>(kit::as_signed(x)); }

// The state step of the roaming updates -> true when the sprite runs this update.
bool state_step(u32 n) {
  const u32 s = psp_load_u8(n + DL_PROC_NODE_STATE);
  if (s == ENDING) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, END_DRAW);
  } else if (s == HIDDEN_FOR_GOOD) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
  } else if (s == 1) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
    const u32 status = psp_load_u8(n + DL_PROC_NODE_PICTURE_STATUS);
    if (status == PICTURE_FAILED) psp_store_u8(n + DL_PROC_NODE_STATE, HIDDEN_FOR_GOOD);
    if (status == PICTURE_LOADED) psp_store_u8(n + DL_PROC_NODE_STATE, RUNNING);
  } else if (s == RUNNING) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 1);
    return true;
  }
  return false;
}

// The frames of the sprite's picture: columns by rows, each rounded up (unsigned; a frame size
// below 1 gives the hardware's quotient for a zero divisor).
u32 frame_total(u32 n) {
  const u32 fw = kit::trunc_w(fld(n, DL_PROC_NODE_WIDTH));
  const u32 fh = kit::trunc_w(fld(n, DL_PROC_NODE_HEIGHT));
  kit::divu(kit::add(picture_width(n), kit::trunc_w(fld(n, DL_PROC_NODE_WIDTH) - 1.0f)), fw);
  const u32 columns = guest_regs.lo;
  kit::divu(kit::add(picture_height(n), kit::trunc_w(fld(n, DL_PROC_NODE_HEIGHT) - 1.0f)), fh);
  return kit::mul(columns, guest_regs.lo);
}

// The update counter toward the frame period -> true when the period has passed.
bool period_passed(u32 n) {
  const u32 counter = kit::sext16(psp_load_u16(n + DL_PROC_NODE_TICKS));
  psp_store_u16(n + DL_PROC_NODE_TICKS, kit::add(counter, 1));
  return kit::slt(psp_load_u8(n + DL_PROC_NODE_PERIOD), counter) != 0;
}

}  // namespace

// The roaming updates' 16-byte frame: s0 (the node) at +0, ra at +12.
constexpr kit::frame_layout SPRITE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};

// The sprite comes back from the side it faces after a random direction (when it turns at
// random), a random distance and, when it is lower than the screen, a random height (calls N0
// to N2).
#define REENTRY(N)                                                                                  \
  if (psp_load_u16(reg(R_S0) + DL_PROC_NODE_RANDOM_TURN) != 0) {                                    \
    KIT_CALL_NOADDR(N##0, eboot::rand);                                                             \
    psp_store_u8(reg(R_S0) + DL_PROC_NODE_FACING, reg(R_V0) & 1);                                   \
  }                                                                                                 \
  KIT_CALL_NOADDR(N##1, eboot::rand);                                                               \
  kit::div(reg(R_V0), REENTRY_SPREAD);                                                              \
  psp_store_float(reg(R_S0) + DL_PROC_NODE_X,                                                       \
                  psp_load_u8(reg(R_S0) + DL_PROC_NODE_FACING) == 1                                 \
                      ? -fld(reg(R_S0), DL_PROC_NODE_WIDTH) - as_float(guest_regs.hi)               \
                      : SCREEN_W + as_float(guest_regs.hi));                                        \
  if (fld(reg(R_S0), DL_PROC_NODE_HEIGHT) < SCREEN_H) {                                             \
    KIT_CALL_NOADDR(N##2, eboot::rand);                                                             \
    kit::div(reg(R_V0), kit::sub(272, kit::trunc_w(fld(reg(R_S0), DL_PROC_NODE_HEIGHT))));          \
    psp_store_float(reg(R_S0) + DL_PROC_NODE_Y, as_float(guest_regs.hi));                           \
  }

// The sprite moves by STEP toward its side and comes back once it has left the screen (calls
// N10 to N22).
#define MOVE(N, STEP)                                                                               \
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_FACING) == 1) {                                          \
    psp_store_float(reg(R_S0) + DL_PROC_NODE_X, fld(reg(R_S0), DL_PROC_NODE_X) + (STEP));           \
    if (fld(reg(R_S0), DL_PROC_NODE_X) > SCREEN_W) {                                                \
      REENTRY(N##1);                                                                                \
    }                                                                                               \
  } else {                                                                                          \
    psp_store_float(reg(R_S0) + DL_PROC_NODE_X, fld(reg(R_S0), DL_PROC_NODE_X) - (STEP));           \
    if (fld(reg(R_S0), DL_PROC_NODE_X) < -fld(reg(R_S0), DL_PROC_NODE_WIDTH)) {                     \
      REENTRY(N##2);                                                                                \
    }                                                                                               \
  }

// The glide step, tenths of a pixel per update through the run-time library's doubles (calls
// N0 to N2), into f0.
#define GLIDE_STEP(N)                                            \
  reg(R_A0) = kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_SPEED)); \
  KIT_CALL_NOADDR(N##0, eboot::__floatsidf);                     \
  reg(R_A0) = reg(R_V0);                                         \
  reg(R_A1) = reg(R_V1);                                         \
  reg(R_A2) = 0;                                                 \
  reg(R_A3) = TEN_HIGH_WORD;                                     \
  KIT_CALL_NOADDR(N##1, eboot::__divdf3);                        \
  reg(R_A0) = reg(R_V0);                                         \
  reg(R_A1) = reg(R_V1);                                         \
  KIT_CALL_NOADDR(N##2, eboot::__truncdfsf2)

// 0x09a82c70 dl_sprite_glide_update: a0 the node; glides and runs through its picture strip.
KIT_ENTRIES(dl_sprite_glide_update);
KIT_BODY(dl_sprite_glide_update) {
  KIT_BEGIN(dl_sprite_glide_update);
  KIT_FRAME_OPEN(SPRITE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_step(reg(R_S0))) {
    GLIDE_STEP(1);
    MOVE(2, freg(0));
    if (period_passed(reg(R_S0))) {
      const u32 frame = kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME));
      const bool past_strip = static_cast<f32>(picture_width(reg(R_S0))) <
                              fld(reg(R_S0), DL_PROC_NODE_WIDTH) * as_float(kit::add(frame, 2));
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, past_strip ? 0 : kit::add(frame, 1));
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a831e8 dl_sprite_pingpong_update: a0 the node; glides and runs its frames forward and back.
KIT_ENTRIES(dl_sprite_pingpong_update);
KIT_BODY(dl_sprite_pingpong_update) {
  KIT_BEGIN(dl_sprite_pingpong_update);
  KIT_FRAME_OPEN(SPRITE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_step(reg(R_S0))) {
    GLIDE_STEP(1);
    MOVE(2, freg(0));
    if (period_passed(reg(R_S0))) {
      const u32 n = reg(R_S0);
      const u32 frame = kit::sext16(psp_load_u16(n + DL_PROC_NODE_FRAME));
      if (psp_load_u8(n + DL_PROC_NODE_PINGPONG) == 0) {
        psp_store_u16(n + DL_PROC_NODE_FRAME, kit::add(frame, 1));
        if (kit::add(frame, 1) >= frame_total(n)) {
          psp_store_u16(n + DL_PROC_NODE_FRAME, frame);
          psp_store_u8(n + DL_PROC_NODE_PINGPONG, 1);
        }
      } else {
        psp_store_u16(n + DL_PROC_NODE_FRAME, kit::sub(frame, 1));
        if (kit::slt(0, kit::sub(frame, 1)) == 0) {
          psp_store_u16(n + DL_PROC_NODE_FRAME, 0);
          psp_store_u8(n + DL_PROC_NODE_PINGPONG, 0);
        }
      }
      psp_store_u16(n + DL_PROC_NODE_TICKS, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a83948 dl_sprite_hop_update: a0 the node; a whole animation cycle, then a hop of its speed
// in pixels.
KIT_ENTRIES(dl_sprite_hop_update);
KIT_BODY(dl_sprite_hop_update) {
  KIT_BEGIN(dl_sprite_hop_update);
  KIT_FRAME_OPEN(SPRITE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_step(reg(R_S0)) && period_passed(reg(R_S0))) {
    const u32 next = kit::add(kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME)), 1);
    psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, next);
    if (next < frame_total(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, 0);
    } else {
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, 0);
      MOVE(1, as_float(kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_SPEED))));
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The draws' 32-byte frame: the second texture corner (stacked) at +0 and +4, s0 (the node)
// at +16, ra at +28. SHEET picks the frame's rectangle from a grid, else from a strip.
constexpr kit::frame_layout SPRITE_DRAW_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
#define SPRITE_DRAW(F, SHEET)                                                                     \
  KIT_ENTRIES(F);                                                                                 \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(SPRITE_DRAW_FRAME);                                                            \
    reg(R_S0) = reg(R_A0);                                                                        \
    if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE) == END_DRAW) {                           \
      reg(R_A0) = reg(R_S0);                                                                      \
      KIT_CALL_NOADDR(1, dl_proc_remove);                                                         \
      psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1)); \
    } else if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_DRAW_STATE) != 0 && slot_picture(reg(R_S0)) != 0) { \
      const u32 n = reg(R_S0);                                                                    \
      const f32 w = fld(n, DL_PROC_NODE_WIDTH);                                                   \
      const f32 h = fld(n, DL_PROC_NODE_HEIGHT);                                                  \
      u32 tx0, ty0, tx1, ty1;                                                                     \
      sprite_rect(n, (SHEET), w, h, tx0, ty0, tx1, ty1);                                          \
      if (psp_load_u8(n + DL_PROC_NODE_FACING) == 1) {                                            \
        const u32 t = tx0;                                                                        \
        tx0 = tx1;                                                                                \
        tx1 = t;                                                                                  \
      }                                                                                           \
      psp_store_u32(reg(R_SP) + 0, tx1);                                                          \
      psp_store_u32(reg(R_SP) + 4, ty1);                                                          \
      reg(R_A0) = 0xFFFFFFFFu;                                                                    \
      reg(R_A1) = slot_picture(n);                                                                \
      reg(R_A2) = kit::trunc_w(fld(n, DL_PROC_NODE_X));                                           \
      reg(R_A3) = kit::trunc_w(fld(n, DL_PROC_NODE_Y));                                           \
      reg(R_T0) = kit::trunc_w(w);                                                                \
      reg(R_T1) = kit::trunc_w(h);                                                                \
      reg(R_T2) = tx0;                                                                            \
      reg(R_T3) = ty0;                                                                            \
      KIT_CALL_NOADDR(2, dl_draw_sprite);                                                         \
    }                                                                                             \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

namespace {

// The texture rectangle of the sprite's frame: a strip of frames side by side, or a grid of
// them numbered row by row.
void sprite_rect(u32 n, bool sheet, f32 w, f32 h, u32& tx0, u32& ty0, u32& tx1, u32& ty1) {
  const u32 frame = kit::sext16(psp_load_u16(n + DL_PROC_NODE_FRAME));
  if (!sheet) {
    tx0 = kit::trunc_w(as_float(frame) * w);
    tx1 = kit::trunc_w(as_float(kit::add(frame, 1)) * w);
    ty0 = 0;
    ty1 = kit::trunc_w(h);
    return;
  }
  tx0 = 0;
  ty0 = 0;
  if (frame != 0) {
    const u32 fw = kit::trunc_w(w);
    kit::divu(kit::add(picture_width(n), kit::sub(fw, 1)), fw);
    const u32 columns = guest_regs.lo;
    kit::divu(frame, columns);
    tx0 = kit::trunc_w(static_cast<f32>(guest_regs.hi) * w);
    ty0 = kit::trunc_w(static_cast<f32>(guest_regs.lo) * h);
  }
  tx1 = kit::add(tx0, kit::trunc_w(w));
  ty1 = kit::add(ty0, kit::trunc_w(h));
}

}  // namespace

// 0x09a83068 dl_sprite_strip_draw, 0x09a83700 dl_sprite_sheet_draw: a0 the node.
SPRITE_DRAW(dl_sprite_strip_draw, false)
SPRITE_DRAW(dl_sprite_sheet_draw, true)

// 0x09a83de8 dl_sprite_init: a0 the element's index, a1 its motion kind, a2 the random-turn flag,
// a3 the frame period, t0 the speed, t1/t2 width and height, t3 x, the stacked halfword y: the
// initialiser of the kind runs on the element's node (kinds 6 and above: the clock sprite).
KIT_BODY(dl_sprite_init) {
  KIT_ENTER(dl_sprite_init);
  reg(R_A0) = psp_load_u32(DL_ELEM_TABLE + 4 * reg(R_A0));
  const u32 kind = reg(R_A1) & 0xFF;
  if (kind < MOTION_KINDS) KIT_JUMP(psp_load_u32(DL_SPRITE_INITS + 4 * kind));
  KIT_TAIL(dl_sprite_init_clock);
}

namespace {

// What every initialiser stores: drawn, the rectangle, waiting for its picture, frame 0.
void init_common(u32 n, u32 sp) {
  psp_store_u8(n + DL_PROC_NODE_DRAW_ON, 1);
  psp_store_float(n + DL_PROC_NODE_X, as_float(reg(R_T3)));
  psp_store_float(n + DL_PROC_NODE_Y, as_float(kit::sext16(psp_load_u16(sp))));
  psp_store_float(n + DL_PROC_NODE_WIDTH, as_float(reg(R_T1)));
  psp_store_float(n + DL_PROC_NODE_HEIGHT, as_float(reg(R_T2)));
  psp_store_u8(n + DL_PROC_NODE_STATE, 1);
  psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, 0);
  psp_store_u16(n + DL_PROC_NODE_FRAME, 0);
  psp_store_u16(n + DL_PROC_NODE_TICKS, 0);
  psp_store_u8(n + DL_PROC_NODE_PERIOD, reg(R_A3));
}

void init_kind(u32 n, u32 state, u32 update, u32 draw, bool roaming) {
  psp_store_u8(n + DL_PROC_NODE_UPDATE_ON, state);
  psp_store_u32(n + DL_PROC_NODE_UPDATE, update);
  psp_store_u32(n + DL_PROC_NODE_DRAW, draw);
  psp_store_u16(n + DL_PROC_NODE_RANDOM_TURN, roaming ? reg(R_A2) : 0);
  psp_store_u16(n + DL_PROC_NODE_SPEED, roaming ? reg(R_T0) : 0);
  // a figure starting in the left half walks right
  psp_store_u8(n + DL_PROC_NODE_FACING, roaming && kit::slt(kit::sext16(reg(R_T3)), 241) != 0 ? 1 : 0);
}

}  // namespace

// An initialiser: a0 the node, the other arguments as dl_sprite_init's; ends in dl_nop_c.
#define SPRITE_INIT(F, STATE, UPDATE, DRAW, ROAMING, EXTRA)                       \
  KIT_BODY(F) {                                                                   \
    KIT_ENTER(F);                                                                 \
    init_common(reg(R_A0), reg(R_SP));                                            \
    init_kind(reg(R_A0), (STATE), UPDATE::address, DRAW::address, (ROAMING));     \
    EXTRA;                                                                        \
    KIT_TAIL(dl_nop_c);                                                           \
  }

// 0x09a83e28 dl_sprite_init_clock, 0x09a83ea4 dl_sprite_init_glide, 0x09a83f3c
// dl_sprite_init_clock_b, 0x09a83fb8 dl_sprite_init_pingpong, 0x09a84054 dl_sprite_init_hop
SPRITE_INIT(dl_sprite_init_clock, CLOCKED, dl_sprite_clock_update, dl_sprite_clock_draw, false, (void)0)
SPRITE_INIT(dl_sprite_init_glide, ROAMING, dl_sprite_glide_update, dl_sprite_strip_draw, true, (void)0)
SPRITE_INIT(dl_sprite_init_clock_b, CLOCKED, dl_sprite_clock_b_update, dl_sprite_clock_b_draw, false, (void)0)
SPRITE_INIT(dl_sprite_init_pingpong, ROAMING, dl_sprite_pingpong_update, dl_sprite_sheet_draw, true,
            psp_store_u8(reg(R_A0) + DL_PROC_NODE_PINGPONG, 0))
SPRITE_INIT(dl_sprite_init_hop, ROAMING, dl_sprite_hop_update, dl_sprite_sheet_draw, true, (void)0)

// 0x09a840e8 dl_nop_c
KIT_BODY(dl_nop_c) {
  KIT_ENTER(dl_nop_c);
  KIT_RETURN();
}

}  // namespace game::download_task
