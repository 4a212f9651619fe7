// The em20 hand-over services of the action handlers: the ordinary end of an action, the
// hand-over to (2, 14) or (2, 15), and the area-manager slot taken at the monster's joint 2.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_1/detached_part.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {
namespace {

using kit::reg;
using namespace game_sub::detached;

constexpr u32 FRAME = 16, RA_SLOT = 12, ATTACH_S0 = 8;
constexpr u32 ATTACHED_TYPE = 34;  // the managed object's halfword +58
// em20_take_area_slot_at_joint2: 64-byte frame, s0 (the actor) +0, ra +12, the entry record
// +16 (32 bytes), the position vector +48.
constexpr u32 SLOT_FRAME = 64, SLOT_S0 = 0, SLOT_RA = 12, RECORD = 16, VECTOR = 48;
constexpr u32 KIND_A = 20;
constexpr u32 SLOT_JOINT = 2;
constexpr f32 ENTRY_RADIUS = 333.0f;

// The entry type by the area selector and whether the kind is KIND_A.
u32 entry_type(u32 selector, bool kind_a) {
  if (selector == 6) return kind_a ? 1083 : 1084;
  if (selector == 5) return kind_a ? 1066 : 1067;
  if (selector == 4) return kind_a ? 1042 : 1050;
  return kind_a ? 1028 : 1048;
}

}  // namespace

// 0x09d1c5d0 em20_finish_action: a0 the actor. Straight on into em20_action_end, which returns
// to our caller: the action-over flag, then the default action by the movement mode.
KIT_BODY(em20_finish_action) {
  KIT_BEGIN(em20_finish_action);
  KIT_TAIL(em20_action_end);
  KIT_END();
}

// 0x09d29170 em20_action_end: a0 the actor. The action-over flag, then the default action by the
// movement mode: (0, 1) on foot, (2, 2) otherwise, both in mode 0. v0 as the start left it.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(em20_action_end, inner(0x09d291a0), inner(0x09d291bc));
KIT_BODY(em20_action_end) {
  KIT_BEGIN(em20_action_end);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A3) = 0;
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    KIT_CALL_TO(0x09d29198, psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  } else {
    reg(R_A1) = 2;
    reg(R_A2) = 2;
    KIT_CALL_TO(0x09d291b4, psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d291c8 em20_spawn_attached_objects: a0 the actor. A managed object of type 34 (byte 0)
// and the class-0x01 object, both owned by the actor; their results are not kept.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, ATTACH_S0}}};
KIT_ENTRIES(em20_spawn_attached_objects, inner(0x09d291e4), inner(0x09d291f0));
KIT_BODY(em20_spawn_attached_objects) {
  KIT_BEGIN(em20_spawn_attached_objects);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = ATTACHED_TYPE;
  reg(R_A2) = 0;
  KIT_CALL(0x09d291dc, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL(0x09d291e8, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c5d8 em20_enter_action_2_14_or_15: a0 the actor, a1 the selector (its low byte): 1 starts
// (2, 15), 0 starts (2, 14), in mode 0; any other selector only ends the action.
KIT_BODY(em20_enter_action_2_14_or_15) {
  KIT_BEGIN(em20_enter_action_2_14_or_15);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_A1) & 0xFF) == 1 || (reg(R_A1) & 0xFF) == 0) {
    reg(R_A2) = (reg(R_A1) & 0xFF) == 1 ? 15 : 14;
    reg(R_A1) = 2;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c648 em20_take_area_slot_at_joint2: a0 the actor. An area-manager entry at joint 2 (at
// the actor's landing height), its type by the area selector and the kind; the slot it gets (or
// -1) is held in the work block.
constexpr kit::frame_layout FRAME_SLOT_FRAME_RA_S0{SLOT_FRAME, {{R_RA, SLOT_RA}, {R_S0, SLOT_S0}}};
KIT_BODY(em20_take_area_slot_at_joint2) {
  KIT_BEGIN(em20_take_area_slot_at_joint2);
  KIT_FRAME_OPEN(FRAME_SLOT_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 g = psp_load_u32(PLAY_STATE_PTR);
    const u32 selector = (psp_load_u32(g + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0
                             ? 6
                             : kit::sext8(psp_load_u8(psp_load_u32(g + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
    const u32 record = kit::add(reg(R_SP), RECORD);
    psp_store_float(record + AREA_REQUEST_RADIUS, ENTRY_RADIUS);
    psp_store_u16(record + AREA_REQUEST_KIND, entry_type(selector, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_A));
    psp_store_u16(record + AREA_REQUEST_COUNT, 3);
    psp_store_u16(record + AREA_REQUEST_HALF_20, 2);
    psp_store_u16(record + AREA_REQUEST_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    psp_store_u8(record + AREA_REQUEST_BYTE_26, 1);
    psp_store_u16(record + AREA_REQUEST_HALF_28, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), VECTOR);
  reg(R_A2) = SLOT_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_float(kit::add(reg(R_SP), VECTOR + 4), psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::add(reg(R_SP), RECORD);
  reg(R_A2) = kit::add(reg(R_SP), VECTOR);
  KIT_CALL_NOADDR(2, eboot::area_point_add);
  psp_store_u8(reg(R_S0) + EM20_MONSTER_HELD_AREA_SLOT, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
