// Two small em75 entries: the case block of the kind-88 mesh-group alpha walk that hides a part
// while bit 2 of the actor's halfword +1908 is set, and the overlay's empty routine. Main thread
// only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

namespace game::em75 {

using kit::reg;

namespace {
constexpr u32 MATERIAL_ALPHA = 3;  // byte +3 of a 16-byte material record
}  // namespace

// 0x09d3f220 em75_part_alpha_rule_bit2_set: a case block of the alpha walk, in its frame (s0 the
// material record, s4 the actor). Bit 2 of +1908 set hides the record's part; then the walk's
// loop tail.
KIT_ENTRIES(em75_part_alpha_rule_bit2_set, resume(0x09d3f22c));
KIT_BODY(em75_part_alpha_rule_bit2_set) {
  KIT_BEGIN(em75_part_alpha_rule_bit2_set);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 2;
  KIT_CALL(0x09d3f224, game_task::actor_flag1908_test);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + MATERIAL_ALPHA, 0);
  KIT_TAIL(em75_part_alpha_loop_tail);
  KIT_END();
}

// 0x09d3f3b0 em75_noop: returns at once.
KIT_BODY(em75_noop) {
  KIT_ENTER(em75_noop);
  KIT_RETURN();
}

}  // namespace game::em75
