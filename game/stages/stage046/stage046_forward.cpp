// stage046's forwarder to its own frame method.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_object.h"
#include "kit_gen/stage046.h"

namespace game::stage046 {

// 0x09d63878 stage046_call_slot32
// Passes the call on, argument registers unchanged, to slot +32 of the object's own table; that
// method's result is its result.
KIT_BODY(stage046_call_slot32) {
  KIT_ENTER(stage046_call_slot32);
  KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_FRAME));
}

}  // namespace game::stage046
