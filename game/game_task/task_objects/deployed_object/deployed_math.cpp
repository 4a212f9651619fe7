// The two math leaves of the deployed object's flight: the VFPU's square root and its
// four-quadrant arc tangent. Game thread only (they use the guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"

namespace game::game_task {

// 0x09b6c5c8 scalar_sqrt: f0 = the VFPU square root of f12.
KIT_BODY(scalar_sqrt) {
  KIT_ENTER(scalar_sqrt);
  guest_regs.f[0] = vec::vsqrt(guest_regs.f[12]);
  KIT_RETURN();
}

// 0x09b6c5f0 scalar_atan2: f0 = atan2(f12, f13) in radians, 0 for y = 0 and x >= 0, pi for
// y = 0 and x < 0.
KIT_BODY(scalar_atan2) {
  KIT_ENTER(scalar_atan2);
  guest_regs.f[0] = actor_angle::atan2(guest_regs.f[12], guest_regs.f[13]);
  KIT_RETURN();
}

}  // namespace game::game_task
