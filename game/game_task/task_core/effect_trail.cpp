// The running state of the joint trail emitter (class 0x35): 27 class-0x21 pieces from joint 23 of
// its owner on a timetable kept on the owner's animation clock, so that a piece whose time falls
// into this frame's step of the owner's layer 0 is made now, at any playback speed.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/effect_spawns.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_effect35.h"

namespace game::game_task {
namespace {

constexpr u32 TRAIL_JOINT = 23;
constexpr u32 TRAIL_PIECES = 27;
constexpr f32 ONE_DEGREE = 0.017453294f;

u32 object() { return reg(R_S0); }
u32 owner() { return word(object() + MANAGED_OBJECT_OWNER); }
u32 slot(u32 offset) { return reg(R_SP) + offset; }

// Due when the clock c <= t < c + d, d the owner's step; a NaN makes nothing due.
bool due(f32 t) {
  const f32 c = psp_load_float(object() + TASK_EFFECT35_CLOCK);
  const f32 d = psp_load_float(owner() + GAME_ACTOR_LAYER0_STEP);
  return c <= t && t < c + d;
}

// The position of joint 23 and the owner's yaw, before the piece's spin is drawn.
void piece_frame() {
  store_quad(slot(0x30), 0.0f, yaw_angle(word(owner() + GAME_ACTOR_YAW)), 0.0f, 0.0f);
  store_quad(slot(0x40), 1.0f, 1.0f, 1.0f, 0.0f);
}

}  // namespace

// One piece: joint 23's position, the yaw rotation, the spin K = (0, 0, SPIN, 0) (SPIN may use the
// draw DRAW made into f0), the spawner, the count. N numbers the calls.
#define TRAIL_PIECE(N, DRAW, SPIN, ID, A3, T0, D1, D2, D3)                                                     \
  do {                                                                                                         \
    reg(R_A0) = owner();                                                                                       \
    reg(R_A1) = slot(0x20);                                                                                    \
    reg(R_A2) = TRAIL_JOINT;                                                                                   \
    KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                                                    \
    piece_frame();                                                                                             \
    reg(R_A0) = word(GAME_STATE_PTR);                                                                          \
    DRAW;                                                                                                      \
    store_quad(slot(0x50), 0.0f, 0.0f, SPIN, 0.0f);                                                            \
    piece_args(ID, word(object() + MANAGED_OBJECT_MODEL), word(object() + MANAGED_OBJECT_DRAW_RECORD), A3, T0, \
               slot(0x20), slot(0x30), slot(0x40), {D1, slot(0x50), D2, D3});                                  \
    KIT_CALL_NOADDR(N##2, game_sub::spawn_class21);                                                            \
    count_piece(object());                                                                                     \
  } while (0)
#define NO_DRAW do {} while (0)

// 0x09aae118 effect35_run: a0 = the object. The frame holds the spawner's stack words at +0, the
// joint's position P at +0x20, the rotation R at +0x30, the scale S at +0x40, the spin K at +0x50,
// the handler record's copy at +0x60; s0 (the object) at +0x100, s1 (the loop index) at +0x104, ra
// at +0x108, f20..f28 at +0x10C..+0x12C. The timetable's three loops have their heads at
// 0x09aae1d4, 0x09aae360 and 0x09aae770, each with s1 = the index.
constexpr kit::frame_layout EFFECT35_RUN_FRAME{
    368, {{R_RA, 0x108}, {R_S1, 0x104}, {R_S0, 0x100}, {kit::float_reg(20), 0x10C}, {kit::float_reg(21), 0x110},
          {kit::float_reg(22), 0x114}, {kit::float_reg(23), 0x118}, {kit::float_reg(24), 0x11C},
          {kit::float_reg(25), 0x120}, {kit::float_reg(26), 0x124}, {kit::float_reg(27), 0x128},
          {kit::float_reg(28), 0x12C}}};
KIT_ENTRIES(effect35_run, inner(0x09aae1d4), inner(0x09aae360), inner(0x09aae770));
KIT_BODY(effect35_run) {
  KIT_BEGIN(effect35_run);
  KIT_FRAME_OPEN(EFFECT35_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;

  KIT_LABEL(0x09aae1d4);  // 2, 8, ..., 56
  for (; reg(R_S1) < 10; reg(R_S1) += 1) {
    if (!due(static_cast<f32>(reg(R_S1)) * 6.0f + 2.0f)) continue;
    TRAIL_PIECE(1, KIT_CALL_NOADDR(11, eboot::random_signed_fraction), guest_regs.f[0] * 45.0f / 12.0f / 360.0f * TWO_PI, 0x110E, 0x4A, 12, 0x09BB7B80,
                0x09BB7BB8, 0x09BB7BF0);
  }
  reg(R_S1) = 0;

  KIT_LABEL(0x09aae360);  // 0, 8, ..., 48
  for (; reg(R_S1) < 7; reg(R_S1) += 1) {
    if (!due(static_cast<f32>(reg(R_S1)) * 8.0f)) continue;
    TRAIL_PIECE(2, KIT_CALL_NOADDR(21, eboot::random_signed_fraction), guest_regs.f[0] * 30.0f / 8.0f / 360.0f * TWO_PI, 0x210E, 0x4A, 8, 0x09BB7C18,
                0x09BB7C30, 0x09BB7C68);
  }
  if (due(64.0f))
    TRAIL_PIECE(3, NO_DRAW, ONE_DEGREE, 0x110E, 0x4A, 24, 0x09BB7C88, 0x09BB7CB0, 0x09BB7CE8);
  if (due(72.0f))
    TRAIL_PIECE(4, NO_DRAW, ONE_DEGREE, 0x110E, 0x4A, 24, 0x09BB7D08, 0x09BB7D30, 0x09BB7D68);
  reg(R_S1) = 0;

  KIT_LABEL(0x09aae770);  // 6, 14, ..., 54
  for (; reg(R_S1) < 7; reg(R_S1) += 1) {
    if (!due(static_cast<f32>(reg(R_S1)) * 8.0f + 6.0f)) continue;
    TRAIL_PIECE(5, KIT_CALL_NOADDR(51, eboot::random_signed_fraction), guest_regs.f[0] * 45.0f / 12.0f / 360.0f * TWO_PI, 0x210E, 0x55, 12, 0x09BB7D88,
                0x09BB7DC0, 0x09BB7DE8);
  }
  if (due(78.0f))
    TRAIL_PIECE(6, KIT_CALL_NOADDR(61, eboot::random_fraction), guest_regs.f[0] * 18.0f / 20.0f / 360.0f * TWO_PI, 0x210E, 0x55, 20, 0x09BB7D88,
                0x09BB7DC0, 0x09BB7DE8);
  psp_store_float(object() + TASK_EFFECT35_CLOCK,
                  psp_load_float(owner() + GAME_ACTOR_LAYER0_STEP) + psp_load_float(object() + TASK_EFFECT35_CLOCK));
  if (!kit::slt(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_58)), TRAIL_PIECES))
    MEMBER_RECORD_INSTALL(7, object() + MANAGED_OBJECT_STATE, TRAIL_FINAL_RECORD, 0x60);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TRAIL_PIECE
#undef NO_DRAW

}  // namespace game::game_task
