// Shared actors in multiplayer: which machine controls the actor (claimed by the lowest slot in
// use, handed on when the local player can no longer hold it) and the pending request records
// applied at a hand-over.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/actor_state_record.h"
#include "game_records/game_task/actor_sync_message.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MODE_HAND_ON = 7;
constexpr u32 SLOT_COUNT = 4;
constexpr u32 NO_SLOT = 255;
constexpr u32 MESSAGE_CONTROL_OWNER = 4;
constexpr u32 MOTION_SHARED = 0x2;
constexpr u32 SCRATCH_SLOT = 16;  // frame byte: the new owner's slot for the message

u32 local_slot() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }
bool slot_in_use(u32 slot) {
  return psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * slot) != 0;
}
// Slot s2 with its player in v0 may take control.
bool usable_slot() {
  const u32 p = reg(R_V0);
  return p != 0 && slot_in_use(reg(R_S2)) && reg(R_S2) != local_slot() && psp_load_u8(p + PLAYER_CHARACTER_START_MODE) == 0 &&
         !(psp_load_u8(p + PLAYER_CHARACTER_ACTION_GROUP) == 4 && psp_load_u8(p + PLAYER_CHARACTER_ACTION_NUMBER) == 6);
}
void clear_handover() { psp_store_u8(word(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_HANDOVER_PENDING, 0); }

}  // namespace

// 0x09ac6ef8 actor_control_owner_update: a0 = actor; keeps +1755 (this machine controls it) and
// +1756 (the controlling slot) of a shared actor up to date, announcing each change. The chosen
// slot in s3, the slot scanned in s2, the local player in s1, the actor in s0; the frame holds the
// message's slot byte at +16.
constexpr kit::frame_layout ACTOR_CONTROL_OWNER_UPDATE_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_control_owner_update, inner(0x09ac6f68), inner(0x09ac7004), inner(0x09ac7058),
            inner(0x09ac7158), inner(0x09ac7200), inner(0x09ac723c), inner(0x09ac7240));
KIT_BODY(actor_control_owner_update) {
  KIT_BEGIN(actor_control_owner_update);
  KIT_FRAME_OPEN(ACTOR_CONTROL_OWNER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_SHARED) == 0) goto done;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) {
    if (slot_in_use(psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER))) goto done;
    KIT_LABEL(0x09ac6f68);  // the claim scan
    for (reg(R_S2) = 0; reg(R_S2) < SLOT_COUNT && !slot_in_use(reg(R_S2)); reg(R_S2) = reg(R_S2) + 1) {
    }
    if (reg(R_S2) == SLOT_COUNT) goto done;
    if (reg(R_S2) != local_slot()) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, 0);
      goto done;
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER, local_slot());
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MESSAGE_CONTROL_OWNER;
    reg(R_A2) = 0;
    reg(R_A3) = game_state() + GAME_STATE_PLAYER_INDEX;
    KIT_CALL_NOADDR(1, actor_network_sync_send);
    clear_handover();
    goto done;
  }
  KIT_LABEL(0x09ac7004);  // keep control, or hand it on
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = local_slot();
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE) == 0 &&
      psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) &&
      psp_load_u8(game_state() + GAME_STATE_MODE_BYTE) != MODE_HAND_ON)
    goto done;
  reg(R_S3) = NO_SLOT;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ac7058);  // a usable player in the actor's area
  for (; reg(R_S2) < SLOT_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    if (usable_slot() && psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
      reg(R_S3) = reg(R_S2);
      break;
    }
  }
  if (reg(R_S3) == NO_SLOT && (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE) != 0 ||
                               psp_load_u8(game_state() + GAME_STATE_MODE_BYTE) == MODE_HAND_ON)) {
    reg(R_S2) = 0;
    KIT_LABEL(0x09ac7158);  // a usable player anywhere
    for (; reg(R_S2) < SLOT_COUNT; reg(R_S2) = reg(R_S2) + 1) {
      reg(R_A0) = word(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(4, eboot::player_table_get);
      if (usable_slot()) {
        reg(R_S3) = reg(R_S2);
        break;
      }
    }
  }
  if (reg(R_S3) == NO_SLOT) goto done;
  KIT_LABEL(0x09ac7200);  // the hand-over to slot s3
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER, reg(R_S3));
  psp_store_u8(reg(R_SP) + SCRATCH_SLOT, reg(R_S3));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MESSAGE_CONTROL_OWNER;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP) + SCRATCH_SLOT;
  KIT_CALL_NOADDR(5, actor_network_sync_send);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_apply_pending_requests);
  clear_handover();
done:
  KIT_LABEL(0x09ac723c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac7240);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ac7258 actor_apply_pending_requests: a0 = actor; applies (or drops) every pending sync record
// at once. The record in s1, the actor in s0. The loop head 0x09ac7278 (actor_state_records_flush)
// keeps the record in s1.
constexpr kit::frame_layout ACTOR_APPLY_PENDING_REQUESTS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_apply_pending_requests, inner(0x09ac7278));
KIT_BODY(actor_apply_pending_requests) {
  KIT_BEGIN(actor_apply_pending_requests);
  KIT_FRAME_OPEN(ACTOR_APPLY_PENDING_REQUESTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_S0) + GAME_ACTOR_STATE_RECORDS;
  KIT_LABEL(0x09ac7278);
  for (; reg(R_S1) < reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_COUNT * ACTOR_STATE_RECORD_SIZE;
       reg(R_S1) = reg(R_S1) + ACTOR_STATE_RECORD_SIZE) {
    if (psp_load_u16(reg(R_S1) + ACTOR_STATE_RECORD_COUNTDOWN) == 0) continue;
    psp_store_u16(reg(R_S1) + ACTOR_STATE_RECORD_COUNTDOWN, 0);
    {
      const u32 a = reg(R_S0), r = reg(R_S1);
      const u32 action = psp_load_u8(a + GAME_ACTOR_ACTION_SET);
      if (psp_load_u8(a + GAME_ACTOR_MODE) == 0 || action == 4 || action == 5 || psp_load_u8(r + ACTOR_STATE_RECORD_ORIGIN) != 0)
        continue;
      for (u32 i = 0; i < 3; ++i) psp_store_u32(a + GAME_ACTOR_POSITION + 4 * i, word(r + ACTOR_SYNC_MESSAGE_POSITION + 4 * i));
      for (u32 i = 0; i < 3; ++i) psp_store_u32(a + GAME_ACTOR_PITCH + 4 * i, psp_load_u16(r + ACTOR_SYNC_MESSAGE_ANGLES + 2 * i));
      psp_store_u8(a + GAME_ACTOR_ACTION_SET, psp_load_u8(r + ACTOR_STATE_RECORD_ACTION_SET));
      psp_store_u8(a + GAME_ACTOR_ACTION_NUMBER, psp_load_u8(r + ACTOR_STATE_RECORD_ACTION_NUMBER));
      psp_store_u16(a + GAME_ACTOR_CURRENT_MODE, psp_load_u8(r + ACTOR_SYNC_MESSAGE_SLOT_CODE));
      psp_store_u16(a + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(r + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8));
      psp_store_u16(a + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(r + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6));
      reg(R_A0) = word(AREA_MANAGER_PTR);
      reg(R_A1) = psp_load_u8(r + ACTOR_STATE_RECORD_AREA) & 0xF;
    }
    KIT_CALL_NOADDR(1, eboot::area_id_of_index);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, reg(R_V0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(reg(R_S1) + ACTOR_STATE_RECORD_STEP_TIMER)));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED, psp_load_u16(reg(R_S1) + ACTOR_STATE_RECORD_SEED));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET);
    reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_sync_action_change);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
