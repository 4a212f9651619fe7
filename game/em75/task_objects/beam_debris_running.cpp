// The em75 task object E's running state: the step of its mode (the beam's or the debris') and
// the frame count. Game thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/task_objects/task_object_shapes.h"

namespace game::em75 {
namespace {
constexpr u32 BEAM = 1, BEAM_DEBRIS = 2, ACTION_DEBRIS = 3;
}  // namespace

// 0x09d50c60 em75_task_e_run: a0 the object; the mode's step, then +194 one more (16 bits).
// 16-byte frame: s0 (the object) +0, ra +12.
constexpr kit::frame_layout EM75_TASK_E_RUN_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em75_task_e_run) {
  KIT_BEGIN(em75_task_e_run);
  KIT_FRAME_OPEN(EM75_TASK_E_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (task_shapes::variant(kit::reg(R_S0)) == ACTION_DEBRIS || task_shapes::variant(kit::reg(R_S0)) == BEAM_DEBRIS) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, em75_task_e_debris);
  } else if (task_shapes::variant(kit::reg(R_S0)) == BEAM) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, em75_task_e_beam);
  }
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER,
                kit::add(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
