// The em82 overlay's set-up routine, reached through the game's data: it attaches a class-0x13 and
// a class-0x01 managed object to an entity. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/em82.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 SETUP_FRAME = 16, SETUP_S0 = 8, SETUP_RA = 12;
constexpr u32 CLASS13_JOINT = 34;

}  // namespace

// 0x09d29ba0 em82_entity_objects_setup: a0 the entity; the calls return at 0x09d29bbc and
// 0x09d29bc8 (a2 is left for the second, which does not read it).
constexpr kit::frame_layout EM82_ENTITY_OBJECTS_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_ENTRIES(em82_entity_objects_setup, inner(0x09d29bbc), inner(0x09d29bc8));
KIT_BODY(em82_entity_objects_setup) {
  KIT_BEGIN(em82_entity_objects_setup);
  KIT_FRAME_OPEN(EM82_ENTITY_OBJECTS_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = CLASS13_JOINT;
  reg(R_A2) = 0;
  KIT_CALL(0x09d29bb4, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL(0x09d29bc0, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
