// The em20 bite-reach test: the target player is within bite reach when the distance to it is at
// most what the forward speed covers in 30 frames plus 4.5; the bite motion 45 starts then, and
// while it runs the test keeps answering yes. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {

using kit::reg;
namespace vec = game_task::vec;

namespace {

// 48-byte frame: the target's position +16..+27, s0 (the actor) +32, ra +36.
constexpr u32 FRAME = 48, TARGET = 16, S0_SLOT = 32, RA_SLOT = 36;
constexpr u32 NO_TARGET = 255;
constexpr u32 BITE_MOTION = 45, BITE_BLEND = 10, BITE_CODE = 1000 + BITE_MOTION;
constexpr f32 REACH_FRAMES = 30.0f, REACH_MARGIN = 4.5f;

}  // namespace

// 0x09d24e38 em20_target_reach_test: a0 the actor; v0 1 in reach (or biting already), else 0.
// The slot's answer is not tested: with no player there the frame's words are measured.
KIT_BODY(em20_target_reach_test) {
  KIT_BEGIN(em20_target_reach_test);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = kit::add(reg(R_SP), TARGET);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::target_slot_position_get);
    const vec::Vec3 d = vec::sub(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), vec::load3(kit::add(reg(R_SP), TARGET)));
    const f32 distance = vec::fsqrt(vec::dot(d, d));
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == BITE_CODE) {
      reg(R_V0) = 1;
    } else if (distance <= psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) * REACH_FRAMES + REACH_MARGIN) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = BITE_MOTION;
      reg(R_A2) = BITE_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  }
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
