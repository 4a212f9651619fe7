// The kernel hooks of the graphics library and their stand-ins.
#include "host/graphics/kernel_hooks.h"

namespace {

bool default_intr_suspended() { return false; }
void default_wait_vblank() {}

graphics_kernel_hooks s_hooks = {default_intr_suspended, default_wait_vblank};

}  // namespace

void graphics_set_kernel_hooks(const graphics_kernel_hooks& hooks) {
  s_hooks.intr_suspended = hooks.intr_suspended ? hooks.intr_suspended : default_intr_suspended;
  s_hooks.wait_vblank = hooks.wait_vblank ? hooks.wait_vblank : default_wait_vblank;
}

const graphics_kernel_hooks& graphics_kernel() { return s_hooks; }
