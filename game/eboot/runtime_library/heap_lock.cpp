// The heap's lock: one global, nesting critical section over the firmware's interrupt
// suspension. Only the outermost lock's suspension state is kept, and only the unlock that
// ends the outermost lock resumes with it.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/heap_globals.h"

namespace game::eboot {

using kit::reg;

// 0x0880c53c heap_lock: a0 (the caller's record) is ignored.
constexpr kit::frame_layout HEAP_LOCK_FRAME{16, {{R_RA, 0}}};
KIT_BODY(heap_lock) {
  KIT_BEGIN(heap_lock);
  KIT_FRAME_OPEN(HEAP_LOCK_FRAME);
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_V1) = psp_load_u32(HEAP_LOCK_COUNT);
  if (reg(R_V1) == 0) psp_store_u32(HEAP_LOCK_STATE, reg(R_V0));
  psp_store_u32(HEAP_LOCK_COUNT, reg(R_V1) + 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880c578 heap_unlock: the resume is a tail call, so it returns straight to our caller.
KIT_BODY(heap_unlock) {
  KIT_ENTER(heap_unlock);
  reg(R_V0) = psp_load_u32(HEAP_LOCK_COUNT) - 1;
  psp_store_u32(HEAP_LOCK_COUNT, reg(R_V0));
  if (reg(R_V0) != 0) KIT_RETURN();
  reg(R_A0) = psp_load_u32(HEAP_LOCK_STATE);
  KIT_TAIL_IMPORT(sceKernelCpuResumeIntr);
}

}  // namespace game::eboot
