// The em59 monster's effect on the local player's item pouch: one unit of one eligible item is
// taken, chosen by the action's random halfword among the preferred items first, and a UI
// request names it. Protected by two skills and switched off in some game-state modes. Main
// thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

// 224-byte frame: s0 .. s6 at +0 .. +24, ra +28, the other slots from +32, the preferred from +128.
constexpr u32 FRAME = 224, RA_SLOT = 28, OTHER_LIST = 32, PREFERRED_LIST = 128;
constexpr u32 SCANNED_SLOTS = 24;
constexpr u32 SKILL_GUARD_A = 92, SKILL_GUARD_B = 214;
constexpr u32 MODE_SWITCH_QUERY = 1;
constexpr u32 UI_REQUEST_KIND = 1, UI_REQUEST_VALUE = 6;
constexpr u32 TAKE_ONE = 0xFFFFFFFF;  // -1 unit

}  // namespace

// 0x09d1e090 em59_take_pouch_item: a0 the monster (s6), a1 the character (s5); no result. The
// scan's head 0x09d1e144 em59_take_pouch_item_scan (slot in s4; other list pointer/count s0/s2,
// preferred s1/s3) and the exit 0x09d1e2a0 em59_take_pouch_item_exit run in its frame.
constexpr kit::frame_layout EM59_TAKE_POUCH_ITEM_FRAME{
    FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, RA_SLOT}}};
KIT_ENTRIES(em59_take_pouch_item, inner(0x09d1e144), inner(0x09d1e2a0));
KIT_BODY(em59_take_pouch_item) {
  KIT_BEGIN(em59_take_pouch_item);
  KIT_FRAME_OPEN(EM59_TAKE_POUCH_ITEM_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  if (psp_load_u16(reg(R_S5) + GAME_ACTOR_TASK_SLOT) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) goto out;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = MODE_SWITCH_QUERY;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) goto out;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = SKILL_GUARD_A;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) goto out;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = SKILL_GUARD_B;
  KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) goto out;
  reg(R_S0) = kit::add(reg(R_SP), OTHER_LIST);
  reg(R_S2) = 0;
  reg(R_S1) = kit::add(reg(R_SP), PREFERRED_LIST);
  reg(R_S3) = 0;
  reg(R_S4) = 0;

  KIT_LABEL(0x09d1e144);  // the head of the slot loop
  while (kit::slt(reg(R_S4), SCANNED_SLOTS)) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(4, eboot::pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(5, eboot::pouch_slot_item_data);
      if (psp_load_u8(reg(R_V0)) == 0 && psp_load_u8(reg(R_V0) + 2) < 4) {
        // The id again from the slot itself: nothing keeps it across the item-data call.
        reg(R_A1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_POUCH + 4 * reg(R_S4));
        reg(R_A0) = reg(R_S5);
        KIT_CALL_NOADDR(7, game_task::item_in_fixed_set);
        if ((reg(R_V0) & 0xFF) == 1) {
          psp_store_u32(reg(R_S1), reg(R_S4));
          reg(R_S1) = kit::add(reg(R_S1), 4);
          reg(R_S3) = kit::add(reg(R_S3), 1);
        } else {
          psp_store_u32(reg(R_S0), reg(R_S4));
          reg(R_S0) = kit::add(reg(R_S0), 4);
          reg(R_S2) = kit::add(reg(R_S2), 1);
        }
      }
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  {
    const u32 v = psp_load_u16(reg(R_S6) + GAME_ACTOR_ACTION_SEED);
    if (kit::as_signed(reg(R_S3)) > 0) {
      reg(R_S4) = psp_load_u32(kit::add(reg(R_SP), PREFERRED_LIST) + 4 * static_cast<u32>(kit::as_signed(v) % kit::as_signed(reg(R_S3))));
    } else if (kit::as_signed(reg(R_S2)) > 0) {
      reg(R_S4) = psp_load_u32(kit::add(reg(R_SP), OTHER_LIST) + 4 * static_cast<u32>(kit::as_signed(v) % kit::as_signed(reg(R_S2))));
    } else {
      goto out;
    }
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(8, eboot::pouch_slot_ptr);
  reg(R_S4) = kit::sext16(psp_load_u16(reg(R_V0)));  // the item, kept for the request
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4) & 0xFFFF;
  reg(R_A2) = TAKE_ONE;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(9, eboot::item_give_local);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = UI_REQUEST_KIND;
  reg(R_A2) = UI_REQUEST_VALUE;
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(10, eboot::ui_request_push);
out:
  KIT_LABEL(0x09d1e2a0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
