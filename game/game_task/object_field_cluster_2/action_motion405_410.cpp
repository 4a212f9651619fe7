// The set-0 actions of motions 405 and 410: 405 then 410 handing the local player over to action
// (0, 47), and the item use of 410 then 405, whose item 1260 is used at once or, in network play,
// announced to the peers and waited on (at most 1800 frames, or until the watched player record
// clears). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 ITEM_NETWORKED = 1260;  // the item whose use the peers must see
constexpr u32 NET_WAIT_FRAMES = 1800;
constexpr u32 NOTICE_ITEM_USE = 7;
constexpr u32 WORLD_SLOT_ITEM = 0;
constexpr u32 WORLD_SLOT_USED = 127;

// The item use's 32-byte frame: the notice record at +24 (handed over as it stands), s0 (the
// character) at +16, ra at +20.
constexpr u32 USE_FRAME = 32;
constexpr u32 USE_NOTICE_RECORD = 24;

bool networked_item(u32 pc) { return set0::network_play() && psp_load_u16(pc + PLAYER_CHARACTER_ITEM_IN_USE) == ITEM_NETWORKED; }
// The wait holds while frames remain and the watched player record is still marked.
bool still_waiting(u32 pc) {
  const u32 record = psp_load_u32(GAME_STATE_PTR) + PLAYER_RECORD_SIZE * psp_load_u8(pc + PLAYER_CHARACTER_NET_WAIT_RECORD);
  return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_NET_WAIT))) > 0 && psp_load_u8(record + GAME_STATE_PLAYER_RECORDS) != 0;
}
void count_wait_down(u32 pc) { psp_store_u16(pc + PLAYER_CHARACTER_NET_WAIT, kit::sub(psp_load_u16(pc + PLAYER_CHARACTER_NET_WAIT), 1)); }

}  // namespace

// 0x09a9f358 action_motion405_410: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12. From frame 60 of 410 the local player asks for (0, 47) every
// frame until the change is made.
KIT_BODY(action_motion405_410) {
  KIT_BEGIN(action_motion405_410);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 405, 0xFFFFFFF2, 0);  // blend -14
    KIT_CALL_NOADDR_WITH(3, skill_motion_bonus_apply, kit::reg(R_S0));
  } else if (pa::step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (130.0f); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 410, 4, 0);
    }
  } else if (pa::step_of(reg(R_S0)) == 2) {
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) {
      if (pc_is_local(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 47, 12);
      } else {
        pa::set_step(reg(R_S0), 3);
      }
    }
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 10, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f4b0 action_item_use_410: a0 = character (a1 is not read).
constexpr kit::frame_layout ACTION_ITEM_USE_410_FRAME{USE_FRAME, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(action_item_use_410) {
  KIT_BEGIN(action_item_use_410);
  KIT_FRAME_OPEN(ACTION_ITEM_USE_410_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 410, 0, 60);
    KIT_CALL_NOADDR_WITH(3, skill_motion_bonus_apply, kit::reg(R_S0));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, 0);
    if (!pc_is_local(reg(R_S0))) goto leave;
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) != ITEM_NETWORKED) {
      KIT_CALL_NOADDR_WITH(4, item_use_spawn_task_object, kit::reg(R_S0));
      goto leave;
    }
    if (!set0::network_play()) {
      KIT_CALL_NOADDR_WITH(5, player_zone_36_item_use, kit::reg(R_S0));
      if (reg(R_V0) == 1) {
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
        reg(R_A1) = WORLD_SLOT_ITEM;
        reg(R_A2) = WORLD_SLOT_USED;
        KIT_CALL_NOADDR(6, eboot::member_byte_set);
      }
      goto leave;
    }
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) != 0) goto leave;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = WORLD_SLOT_ITEM;
    KIT_CALL_NOADDR(8, eboot::member_byte_flag);
    if (reg(R_V0) != 0) goto leave;
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = NOTICE_ITEM_USE;
    reg(R_A2) = reg(R_SP) + USE_NOTICE_RECORD;
    KIT_CALL_NOADDR(9, eboot::net_shared_msg_send);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, NET_WAIT_FRAMES);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT_RECORD, psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_HOST_INDEX));
    goto leave;
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    if (networked_item(reg(R_S0))) count_wait_down(reg(R_S0));
    if (!pa::motion_ended(reg(R_S0))) goto leave;
    pa::set_step(reg(R_S0), 2);
    if (networked_item(reg(R_S0)) && still_waiting(reg(R_S0))) goto leave;
  } else if (pa::step_of(reg(R_S0)) == 2) {
    count_wait_down(reg(R_S0));
    if (still_waiting(reg(R_S0))) goto leave;
  } else {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 10, 0);
    goto leave;
  }
  pa::set_step(reg(R_S0), 3);
  KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 405, 0xFFFFFFFC, 206);  // blend -4
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
