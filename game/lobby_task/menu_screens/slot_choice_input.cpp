// The item-slot conversation's slot choice: one frame of the pad while the player picks the item
// slot for the item in hand, with the accept, refuse and cancel sounds. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/item_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/talk_flow.h"

namespace game::lobby_task {
namespace {

constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;
constexpr u32 SOUND_ACCEPT = 19, SOUND_CANCEL = 20, SOUND_REFUSE = 21;
constexpr u32 SLOT_COUNT = 3;

}  // namespace

// 0x09a91b10 slot_choice_input: a0 = TalkFlow. Cross on a slot that takes the item (unlocked, and
// empty for a placed item or below the top level for an applied one): v0 = 0; on another slot a
// refusal and 2; circle: v0 = 3; else the cursor over the three slots and 2. 32-byte frame: the
// sound's stack word +0, s0 +16 the flow, s1 +20 the buttons, s2 +24 the slot, ra +28.
constexpr kit::frame_layout SLOT_CHOICE_INPUT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(slot_choice_input);
KIT_BODY(slot_choice_input) {
  KIT_BEGIN(slot_choice_input);
  KIT_FRAME_OPEN(SLOT_CHOICE_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_S2) = psp_load_u8(reg(R_S0) + TALK_FLOW_SLOT_CURSOR);
  if ((reg(R_S1) & CROSS) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, item_slot_unlocked);
    if (reg(R_V0) == 1) {
      if (psp_load_u8(reg(R_S0) + TALK_FLOW_MODE) == item_slots::MODE_PLACE) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(3, item_slot_occupied);
        reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
      } else {
        reg(R_V0) = item_slots::level(reg(R_S2)) < ITEM_SLOT_MAX_LEVEL ? 1 : 0;
      }
    }
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_V0) = item_slots::INPUT_DONE;
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_V0) = item_slots::INPUT_RUNNING;
    }
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = item_slots::INPUT_CANCELLED;
  } else {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + TALK_FLOW_SLOT_CURSOR));
    reg(R_A2) = SLOT_COUNT;
    KIT_CALL_NOADDR(7, cursor_step_wrap);
    psp_store_u8(reg(R_S0) + TALK_FLOW_SLOT_CURSOR, reg(R_V0));
    reg(R_V0) = item_slots::INPUT_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
