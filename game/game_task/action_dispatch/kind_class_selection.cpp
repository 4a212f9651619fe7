// The multi-way selection of the action script by the class of the actor's kind (44): the first
// branch whose kind value is of the same class runs. Runs on the game task's guest thread only,
// with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/selection_block.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SELECT_KIND_CLASS = 44;

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s3, the position in s2, N and
// then the scan flag in s0, the value's index in s1. A branch's value is the byte before its first
// command.
// 0x09abaf40 action_select_by_kind_class
constexpr kit::frame_layout ACTION_SELECT_BY_KIND_CLASS_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(action_select_by_kind_class, inner(0x09abafac), inner(0x09abb010), inner(0x09abb014), inner(0x09abb064),
            inner(0x09abb068));
KIT_BODY(action_select_by_kind_class) {
  KIT_BEGIN(action_select_by_kind_class);
  KIT_FRAME_OPEN(ACTION_SELECT_BY_KIND_CLASS_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {
    kit::reg(R_S2) = kit::reg(R_A1) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 2 : 1);
    goto flag;
  }
  kit::reg(R_S2) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) goto position;
  kit::reg(R_S0) = psp_load_u8(kit::reg(R_A1) + 1);
  kit::reg(R_S2) = kit::reg(R_A1) + 4;
  if (kit::reg(R_S0) == 0) goto position;
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = kit::reg(R_A1) + 5;
  KIT_LABEL(0x09abafac);  // the choice loop: a value of the same class as the kind takes its branch
  for (;;) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_KIND_BYTE);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) - 1);
    KIT_CALL_NOADDR(1, kind_first_bytes_equal);
    if ((kit::reg(R_V0) & 0xFF) != 0) goto position;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = OP_SELECT_KIND_CLASS;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(2, actor_logic_helper);
    kit::reg(R_S2) = kit::reg(R_V0);
    if (psp_load_u8(kit::reg(R_S2) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S1) + 1 >= kit::reg(R_S0)) {
      kit::reg(R_S2) = kit::reg(R_S2) + 2;
      goto position;
    }
    kit::reg(R_S1) = kit::reg(R_S1) + 1;
    kit::reg(R_S2) = kit::reg(R_S2) + 3;
  }
flag:
  KIT_LABEL(0x09abb010);
  kit::reg(R_S0) = 1;
  KIT_LABEL(0x09abb014);  // past the block's end, position in s2
  while (kit::reg(R_S0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = OP_SELECT_KIND_CLASS;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(3, actor_logic_helper);
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) kit::reg(R_S0) = 0;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(4, actor_logic_switch);
    kit::reg(R_S2) = kit::reg(R_V0);
  }
position:
  KIT_LABEL(0x09abb064);
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_LABEL(0x09abb068);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
