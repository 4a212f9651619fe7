// The em58 monster's once-per-frame update: the linked world object kept at joint 2, the network
// sync countdown, the vitals step and the reaction it asks for, the rule of kind 58 in area 121,
// and the action handler through the group dispatch, run again when the action changed.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 VITALS_CASE_COUNT = 19;
constexpr u32 SYNC_INTERVAL = 150;
constexpr u32 SYNC_MESSAGE = 2;
constexpr u32 KIND_FIXED = 72;
constexpr u32 KIND_GUARD = 58;
constexpr u32 GUARD_AREA = 121;
constexpr u32 GUARD_FLAG = 354;
constexpr u32 REACTION_MODE = 2;
constexpr f32 HIGH_ABOVE_FLOOR = 1100.0f;
constexpr u32 NO_REACTION = 0xFFFFFFFF;
constexpr u32 HOLD_AFTER_CUE = 5;

// The group-4 action the reaction case asks for, or NO_REACTION.
u32 reaction_action(u32 m) {
  const u32 group = psp_load_u8(m + GAME_ACTOR_ACTION_SET), number = psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER);
  const u32 state = psp_load_u8(m + EM58_MONSTER_REACTION_STATE);
  const u32 form = kit::sext8(psp_load_u8(m + EM58_MONSTER_FORM_INDEX));
  if (psp_load_u8(m + GAME_ACTOR_GROUND) == 0) {
    if (group == 0 && number == 2) return 8;
    if (state == 2) return form == 2 ? 11 : form == 1 ? 12 : form == 0 ? 0 : NO_REACTION;
    if (state == 1) return 10;
    if (state == 0) return 9;
    return NO_REACTION;
  }
  if (group == 2 && number == 1) return 13;
  if (state == 2) {
    if (form == 2) return 4;
    if (form == 1) return 5;
    if (form == 0) {
      return psp_load_float(m + GAME_ACTOR_POSITION_Y) > psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) + HIGH_ABOVE_FLOOR
                 ? 1 : 0;
    }
    return NO_REACTION;
  }
  if (state == 1) return 3;
  if (state == 0) return form == 2 ? 2 : (form == 0 || form == 1) ? 3 : NO_REACTION;
  return NO_REACTION;
}

}  // namespace

// 0x09d1fe08 em58_frame_update: a0 = monster. 48-byte frame: s0 at +4, s1 at +8, ra at +12,
// the joint-2 point at +16, the vitals word at +44; s1 holds the monster and s0 the monster + 1936
// in every entry. The slot calls take the slot byte unsigned. The vitals result
// picks a case entry (0x09d1ff4c, 0x09d1ff9c, 0x09d1ffac, 0x09d20018, 0x09d202e4); the tail at
// 0x09d202e4 loads the kind into v1 for the rest at 0x09d202e8.
constexpr kit::frame_layout EM58_FRAME_UPDATE_FRAME{48, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em58_frame_update, inner(0x09d1ff4c), inner(0x09d1ff9c), inner(0x09d1ffac),
            inner(0x09d20018), inner(0x09d202e4), inner(0x09d202e8));
KIT_BODY(em58_frame_update) {
  KIT_BEGIN(em58_frame_update);
  KIT_FRAME_OPEN(EM58_FRAME_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM58_MONSTER_STATE);
  if (psp_load_u8(reg(R_S1) + EM58_MONSTER_LINKED_SLOT) != 0xFF) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(1, em58_joint2_offset_point);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + EM58_MONSTER_LINKED_SLOT);
    reg(R_A2) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(2, eboot::area_point_set_position);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + EM58_MONSTER_LINKED_SLOT);
    KIT_CALL_NOADDR(3, eboot::area_manager_get);
    psp_store_u8(reg(R_S1) + EM58_MONSTER_LINKED_COUNT, reg(R_V0) & 0xFF);
    if (kit::as_signed(kit::sext8(reg(R_V0) & 0xFF)) <= 0) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = psp_load_u8(reg(R_S1) + EM58_MONSTER_LINKED_SLOT);
      KIT_CALL_NOADDR(4, eboot::area_point_remove);
      psp_store_u8(reg(R_S1) + EM58_MONSTER_LINKED_SLOT, 0xFF);
    }
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_FIXED) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (psp_load_u16(reg(R_S1) + EM58_MONSTER_SYNC_COUNTDOWN) != 0 &&
             psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) != 6 && controlled(reg(R_S1))) {
    {
      const u32 left = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM58_MONSTER_SYNC_COUNTDOWN)), 1);
      psp_store_u16(reg(R_S1) + EM58_MONSTER_SYNC_COUNTDOWN, left & 0xFFFF);
      if (kit::as_signed(kit::sext16(left & 0xFFFF)) > 0) goto counter;
    }
    psp_store_u16(reg(R_S1) + EM58_MONSTER_SYNC_COUNTDOWN, SYNC_INTERVAL);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SYNC_MESSAGE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, game_task::actor_network_sync_send);
  }
counter:
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG) != 0) {
    const u32 left = kit::sub(kit::sext8(psp_load_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG)), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG, kit::as_signed(kit::sext8(left & 0xFF)) <= 0 ? 0 : left & 0xFF);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), 44);
  KIT_CALL_NOADDR(6, game_task::actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) < VITALS_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_VITALS_CASES + 4 * reg(R_V0)));
  goto tail;
  KIT_LABEL(0x09d1ff4c);  // a fall: the placement at the spot by the stance
  set_change_args(reg(R_S1), 5, psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 0 ? 0 : 1, REACTION_MODE);
  KIT_CALL_TO_NOADDR(7, change_request_of(reg(R_S1)));
  goto tail;
  KIT_LABEL(0x09d1ff9c);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, game_task::actor_gauge3_raise_threshold);
  goto tail;
  KIT_LABEL(0x09d1ffac);
  {
    const bool spinning = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == 3 &&
                          (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == 17 ||
                           psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == 18);
    set_change_args(reg(R_S1), 4, spinning ? 14 : 15, REACTION_MODE);
  }
  KIT_CALL_TO_NOADDR(9, change_request_of(reg(R_S1)));
  goto tail;
  KIT_LABEL(0x09d20018);  // the reaction by stance, state and form
  {
    const u32 n = reaction_action(reg(R_S1));
    if (n == NO_REACTION) goto tail;
    set_change_args(reg(R_S1), 4, n, REACTION_MODE);
  }
  KIT_CALL_TO(0x09d202dc, change_request_of(reg(R_S1)));  // returns into the tail's head
tail:
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_LABEL(0x09d202e8);
  if (reg(R_V1) != KIND_GUARD) goto not_guarded;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUARD_FLAG;
  KIT_CALL_NOADDR(11, eboot::progress_flag_test);
  if (reg(R_V0) != 0 || game_task::area_id_remap(psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA)) != GUARD_AREA) {
    goto not_guarded;
  }
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(12, game_task::actor_byte1403_update);
    if (reg(R_V0) == 1) {
      set_change_args(reg(R_S1), 6, 0, 0);
      KIT_CALL_TO_NOADDR(13, change_request_of(reg(R_S1)));
    }
  }
  goto dispatch;
not_guarded:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(14, game_task::actor_countdown_1912_tick);
dispatch:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(15, game_task::actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(16, em58_action_group_dispatch);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(17, em58_action_group_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(reg(R_S1) + EM58_MONSTER_FLAG_BYTE) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT, 2);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(18, em58_motion_is_1014_or_1066);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG, reg(R_V0) == 1 ? 0 : HOLD_AFTER_CUE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21448 em58_motion_is_1014_or_1066: a0 = monster; v0 = 1 when layer 0 plays motion 1014
// or 1066, else 0.
KIT_BODY(em58_motion_is_1014_or_1066) {
  KIT_ENTER(em58_motion_is_1014_or_1066);
  {
    const u32 id = psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID);
    reg(R_V0) = id == 1014 || id == 1066 ? 1 : 0;
  }
  KIT_RETURN();
}

}  // namespace game::em58
