// The em14 monster's attached managed objects and its free test. Main thread only, while em14
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/game_actor.h"

namespace game::em14 {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 CLASS13_VALUE = 34;

}  // namespace

// 0x09d1b1c8 em14_spawn_attached_objects: a0 the monster; a class-0x13 object (value 34) and a
// class-0x01 object tied to it. 16-byte frame: s0 (monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em14_spawn_attached_objects) {
  KIT_BEGIN(em14_spawn_attached_objects);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = CLASS13_VALUE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b630 em14_action_free_test: a0 the monster; v0 = 1 outside the action set, not in mode 2
// and with byte +1401 at 0. 16-byte frame: s0 (monster) +8, ra +12.
KIT_BODY(em14_action_free_test) {
  KIT_BEGIN(em14_action_free_test);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em14_action_in_set);
  reg(R_V0) = ((reg(R_V0) & 0xFF) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) != 2 &&
               psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE) == 0)
                  ? 1
                  : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
