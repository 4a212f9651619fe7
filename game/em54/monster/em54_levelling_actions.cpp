// Two of the group-C actions whose bodies cannot be written: both end in the levelling step that
// brings the actor's two tilt angles back by their step words, and nothing says how that step
// goes. They stop the run naming themselves and why. Main thread only, with em54 loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/kit/untranslatable.h"

namespace game::em54 {

// 0x09d24d88 em54_act_c09
KIT_UNTRANSLATABLE(em54_act_c09,
                   "its levelling step (the tilt angles +496 and +504 brought back by the step words +1984 "
                   "and +1992) is defined nowhere: their order, the step's sign, and whether it stops, "
                   "clamps or wraps at 0");

// 0x09d25688 em54_act_c12
KIT_UNTRANSLATABLE(em54_act_c12,
                   "its levelling step (the tilt angles +496 and +504 brought back by the step words +1984 "
                   "and +1992) is defined nowhere: their order, the step's sign, and whether it stops, "
                   "clamps or wraps at 0");

}  // namespace game::em54
