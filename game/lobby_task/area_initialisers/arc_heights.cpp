// The arc heights the lobby's flying pieces are lifted by: H x (1 - (2x/D - 1)^2) while x is
// below D (or either is not a number), else 0. One copy serves the model particles' hops, one the
// model projectiles' arc flights, the third the particle effect prop's thrown pieces, sparks and
// puffs. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

namespace game::lobby_task {

namespace {

// f12 the span, f13 the height, f14 the position; f0 the lift.
void arc_height() {
  const f32 span = guest_regs.f[12], height = guest_regs.f[13], at = guest_regs.f[14];
  if (!(at >= span)) {
    const f32 q = at / span;
    const f32 t = (q + q) - 1.0f;
    guest_regs.f[0] = height - (t * height) * t;
  } else {
    guest_regs.f[0] = 0.0f;
  }
}

}  // namespace

// 0x09af4608 parabola_height: f12 span, f13 height, f14 position; f0 the lift.
KIT_BODY(parabola_height) {
  KIT_ENTER(parabola_height);
  arc_height();
  KIT_RETURN();
}

// 0x09af5718 projectile_parabola_height: f12 span, f13 height, f14 position; f0 the lift.
KIT_BODY(projectile_parabola_height) {
  KIT_ENTER(projectile_parabola_height);
  arc_height();
  KIT_RETURN();
}

// 0x09afbc80 prop_arc_height: f12 duration, f13 height, f14 time; f0 the lift.
KIT_BODY(prop_arc_height) {
  KIT_ENTER(prop_arc_height);
  arc_height();
  KIT_RETURN();
}

}  // namespace game::lobby_task
