// The edit camera's framing of the shown model: the task's eye and target set for the whole body,
// the head or the voice pose, and handed to the camera either as its goals (the edit phase
// rebuilds the matrices every frame) or at once with the matrices rebuilt. Main thread only.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/edit_task/edit_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The 16-byte frame: s0 (the task) +0, s1 (the apply mode) +4, ra +12.
constexpr u32 FRAME = 16, SAVE_S0 = 0, SAVE_S1 = 4, SAVE_RA = 12;
constexpr u32 FRAME_BODY = 0, FRAME_HEAD = 1, FRAME_VOICE = 2;
constexpr u32 APPLY_GOALS = 0, APPLY_AT_ONCE = 0xFFFFFFFF;
constexpr u32 HEAD_JOINT = 20;
constexpr f32 VIEW_VALUE = std::bit_cast<f32>(0x3F759E28u);  // 0.9594445
constexpr u32 X = 0, Y = 4, Z = 8, VECTOR_WORDS = 4;

u32 eye(u32 c) { return reg(R_S0) + EDIT_TASK_CAMERA_EYE + c; }
u32 target(u32 c) { return reg(R_S0) + EDIT_TASK_CAMERA_TARGET + c; }
void add(u32 at, f32 v) { psp_store_float(at, psp_load_float(at) + v); }
void copy(u32 to, u32 from) {
  for (u32 i = 0; i < VECTOR_WORDS; ++i) psp_store_u32(to + 4 * i, psp_load_u32(from + 4 * i));
}

}  // namespace

// 0x09a61150 edit_camera_frame: a0 the task, a1 the model, a2 the framing, a3 the apply mode (the
// low halves, signed).
constexpr kit::frame_layout EDIT_CAMERA_FRAME_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
KIT_BODY(edit_camera_frame) {
  KIT_BEGIN(edit_camera_frame);
  KIT_FRAME_OPEN(EDIT_CAMERA_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A3));
  reg(R_A2) = kit::sext16(reg(R_A2));
  if (reg(R_A2) == FRAME_BODY) {
    copy(target(0), reg(R_A1) + MODEL_OBJECT_POSITION);
    add(target(X), -150.0f);
    add(target(Y), 90.0f);
    copy(eye(0), target(0));
    add(eye(Z), 300.0f);
  } else if (reg(R_A2) == FRAME_HEAD) {
    reg(R_A0) = reg(R_A1);
    reg(R_A1) = target(0);
    reg(R_A2) = HEAD_JOINT;
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    add(target(X), -30.0f);
    copy(eye(0), target(0));
    add(eye(Y), 15.0f);
    add(eye(Z), 80.0f);
  } else if (reg(R_A2) == FRAME_VOICE) {
    copy(target(0), reg(R_A1) + MODEL_OBJECT_POSITION);
    add(target(Y), 90.0f);
    copy(eye(0), target(0));
    add(eye(Z), 200.0f);
  }
  if (reg(R_S1) == APPLY_GOALS || reg(R_S1) == APPLY_AT_ONCE) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = eye(0);
    reg(R_A2) = target(0);
    guest_regs.f[12] = VIEW_VALUE;
    if (reg(R_S1) == APPLY_GOALS) {
      KIT_CALL_NOADDR(2, eboot::camera_goal_set);
    } else {
      KIT_CALL_NOADDR(3, eboot::camera_set_and_compute);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
