// Two em82 spawn routines of the action code: a class-0x14 effect at point 11 of the actor, and
// one at point 10 on every fifth game frame. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr f32 EFFECT_SIZE = 1.0f;
constexpr u32 POINT_11 = 11, POINT_10 = 10, EVERY = 5;

}  // namespace

// 0x09d2cac8 em82_spawn_class14_point11: a0 the actor. v0 = the bits of 1.0, then a tail jump to
// spawn_class14_at_entity_point(actor, point 11, flags 0, size 1.0).
KIT_BODY(em82_spawn_class14_point11) {
  KIT_BEGIN(em82_spawn_class14_point11);
  reg(R_V0) = std::bit_cast<u32>(EFFECT_SIZE);
  guest_regs.f[12] = EFFECT_SIZE;
  reg(R_A1) = POINT_11;
  reg(R_A2) = 0;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
  KIT_END();
}

// 0x09d2d140 em82_tick5_point10_spawn: a0 the actor. 16-byte frame, ra +12. When the GameState's
// frame counter is a multiple of 5, spawn_class14_at_entity_point(actor, point 10, 0, 1.0)
// (resuming at 0x09d2d17c); 0x09d2d180 releases the frame and returns.
KIT_ENTRIES(em82_tick5_point10_spawn, inner(0x09d2d17c), inner(0x09d2d180));
constexpr kit::frame_layout EM82_TICK5_POINT10_SPAWN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_tick5_point10_spawn) {
  KIT_BEGIN(em82_tick5_point10_spawn);
  KIT_FRAME_OPEN(EM82_TICK5_POINT10_SPAWN_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % EVERY == 0) {
    reg(R_A1) = POINT_10;
    reg(R_A2) = 0;
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL(0x09d2d174, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2d180);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
