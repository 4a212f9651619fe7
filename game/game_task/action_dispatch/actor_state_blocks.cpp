// Two-way blocks of the action script on the actor's state: byte +975 (50), motion flag 0x20
// (53), the ground attribute flag of the area (56) and the area id +1342 in canonical form (61).
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_FLAG_BIT5 = 0x20;
constexpr u32 GROUND_ATTRIBUTE_FLAG = 0x20;       // in an entry's first byte
constexpr u32 OP_IF_975 = 50, OP_IF_MOTION_BIT5 = 53, OP_IF_GROUND_FLAG = 56, OP_IF_AVOIDED_AREA = 61;

bool avoided_area_is(u32 actor, u32 operands) {
  const u32 a = psp_load_u8(operands) << 8 | psp_load_u8(operands + 1);
  if (a == AREA_ID_NONE) return false;
  return area_id_canonical(psp_load_u16(actor + GAME_ACTOR_PREVIOUS_AREA)) == area_id_canonical(a);
}

}  // namespace

// Every handler: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abffb0 action_if_byte_975_equals
KIT_ENTRIES(action_if_byte_975_equals, inner(0x09abfffc), inner(0x09ac0090), resume(0x09ac009c), inner(0x09ac00a0));
KIT_BODY(action_if_byte_975_equals) {
  KIT_BEGIN(action_if_byte_975_equals);
  TWO_WAY_STANDARD_HANDLER(OP_IF_975, 1,
                           psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_REACTION_CLASS) == psp_load_u8(kit::reg(R_A1)),
                           0x09abfffc, 0x09ac0090, 0x09ac0094, 0x09ac00a0);
}

// 0x09ac01d0 action_if_motion_flag_bit5
KIT_ENTRIES(action_if_motion_flag_bit5, inner(0x09ac0220), inner(0x09ac02b4), resume(0x09ac02c0), inner(0x09ac02c4));
KIT_BODY(action_if_motion_flag_bit5) {
  KIT_BEGIN(action_if_motion_flag_bit5);
  TWO_WAY_STANDARD_HANDLER(OP_IF_MOTION_BIT5, 0,
                           (psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_BIT5) != 0,
                           0x09ac0220, 0x09ac02b4, 0x09ac02b8, 0x09ac02c4);
}

// The actor in s1, the position in s0.
// 0x09ac02d8 action_if_ground_attr_flag
constexpr kit::frame_layout ACTION_IF_GROUND_ATTR_FLAG_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_ground_attr_flag, inner(0x09ac0330), inner(0x09ac03cc), inner(0x09ac03d8), inner(0x09ac03dc));
KIT_BODY(action_if_ground_attr_flag) {
  KIT_BEGIN(action_if_ground_attr_flag);
  KIT_FRAME_OPEN(ACTION_IF_GROUND_ATTR_FLAG_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S0) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(1, actor_ground_attr_flag_test);
  if (kit::reg(R_V0) != 0) goto position;
  KIT_LABEL(0x09ac0330);  // the skip to the else part, position in s0
  TWO_WAY_FIND_MARKER(2, OP_IF_GROUND_FLAG, R_S0, R_S1);
  TWO_WAY_STEP_PAST(3, OP_IF_GROUND_FLAG, R_S0, R_S1);
  goto position;
skip_to_end:
  KIT_LABEL(0x09ac03cc);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(4, OP_IF_GROUND_FLAG, R_S0, R_S1);
position:
  KIT_LABEL(0x09ac03d8);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09ac03dc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = actor; v0 = 1 when the area's attribute entry of its ground attribute +656 has bit 0x20,
// else 0 (also without an area object or attribute record). The actor in s0.
// 0x09ac03f0 actor_ground_attr_flag_test
constexpr kit::frame_layout ACTOR_GROUND_ATTR_FLAG_TEST_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_ground_attr_flag_test) {
  KIT_BEGIN(actor_ground_attr_flag_test);
  KIT_FRAME_OPEN(ACTOR_GROUND_ATTR_FLAG_TEST_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_A0) != 0) {
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
    if (kit::reg(R_V0) != 0) {
      const u32 entry = psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) +
                        4 * psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND_ATTRIBUTE);
      kit::reg(R_V0) = (psp_load_u8(entry) & GROUND_ATTRIBUTE_FLAG) != 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The actor in s1, the position in a1, the scan flag in s0.
// 0x09ac0468 action_if_area_1342_is
constexpr kit::frame_layout ACTION_IF_AREA_1342_IS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_area_1342_is, inner(0x09ac060c), inner(0x09ac0664), inner(0x09ac06a0), resume(0x09ac06ac),
            inner(0x09ac06b0));
KIT_BODY(action_if_area_1342_is) {
  KIT_BEGIN(action_if_area_1342_is);
  KIT_FRAME_OPEN(ACTION_IF_AREA_1342_IS_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto tail;
  {
    const bool holds = avoided_area_is(kit::reg(R_S1), kit::reg(R_A1));
    kit::reg(R_A1) = kit::reg(R_A1) + 2;
    if (holds) goto tail;
  }
  kit::reg(R_S0) = 1;
  KIT_LABEL(0x09ac060c);  // the scan to the else or end marker
  TWO_WAY_FIND_MARKER(1, OP_IF_AVOIDED_AREA, R_A1, R_S1);
  KIT_LABEL(0x09ac0664);  // past the marker and an end marker after it
  TWO_WAY_STEP_PAST(2, OP_IF_AVOIDED_AREA, R_A1, R_S1);
  kit::reg(R_S0) = 0;
  goto reload;
skip_to_end:
  KIT_LABEL(0x09ac06a0);  // the else marker: past the block's end
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A2) = OP_IF_AVOIDED_AREA;
  KIT_CALL(0x09ac06a4, script_block_end_search);
  kit::reg(R_A1) = kit::reg(R_V0);
reload:
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09ac06b0);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
