// The preview models turned by the analog stick, as the edit menu and the colour editor do it
// every frame: beyond 80 either way the facing word of both models moves by 0x400 units (a left
// turn adds 0xFC00), and the drawn angle takes its low half, also when it did not move.
// Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/input_system.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

constexpr u32 STICK_DEAD = 80, TURN_LEFT = 0xFC00, TURN_RIGHT = 0x0400;
constexpr u32 MODEL_FACING = 4;  // the facing word within MODEL_OBJECT_ANGLES

// v1 = the turn step of this frame's stick; both models of the task at `task` turned by it.
inline void preview_models_turn(u32 task) {
  kit::reg(R_V1) = kit::sext8(psp_load_u16(kit::add(psp_load_u32(INPUT_SYSTEM_PTR), INPUT_SYSTEM_STICK_X)));
  kit::reg(R_V1) = kit::slt(kit::reg(R_V1), kit::neg(STICK_DEAD)) != 0 ? TURN_LEFT
                 : kit::slt(STICK_DEAD, kit::reg(R_V1)) != 0         ? TURN_RIGHT
                                                                     : 0;
  for (u32 i = 0; i < 2; ++i) {
    const u32 m = psp_load_u32(kit::add(task, kit::add(EDIT_TASK_MODELS, 4 * i)));
    const u32 facing = kit::add(m, MODEL_OBJECT_ANGLES + MODEL_FACING);
    psp_store_u32(facing, kit::add(psp_load_u32(facing), kit::reg(R_V1)));
    psp_store_u16(kit::add(m, EDIT_PREVIEW_MODEL_HELD_FACING), psp_load_u32(facing) & 0xFFFF);
  }
}

}  // namespace game::edit_task
