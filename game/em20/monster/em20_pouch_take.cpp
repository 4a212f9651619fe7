// The em20 monster's hit on the local player's item pouch: one unit of one item is taken, chosen
// by the action's random halfword among the slots holding the overlay's listed ids (each listed
// match counts once), else among the slots whose item data allows it; a UI request names it.
// Protected by two skills and switched off in some game modes. Main thread only, while em20
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"

#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

// 144-byte frame: s0 .. s7 at +0 .. +28, ra +32, the candidate slots from +48 (24 words).
// s0 the monster, s1 the character, s2 the slot, s3 the candidates, s4 the GameState.
constexpr u32 TAKE_FRAME = 144, TAKE_RA = 32, CANDIDATES = 48, CANDIDATE_ROOM = 24;
constexpr u32 SCANNED_SLOTS = 24, LISTED_IDS = 9;
constexpr u32 SKILL_GUARD_A = 92, SKILL_GUARD_B = 214, MODE_QUERY = 1;
constexpr u32 UI_REQUEST_KIND = 1, UI_REQUEST_VALUE = 6;
constexpr u32 TAKE_ONE = 0xFFFFFFFF;   // -1 unit
constexpr u32 RANK_LIMIT = 4;

// The slot s2 appended to the candidates. The list has room for 24: a listed id repeated in the
// overlay's list could match more often than that, and those matches are dropped rather than
// written past the frame.
inline void append_slot() {
  if (reg(R_S3) >= CANDIDATE_ROOM) return;
  psp_store_u32(kit::add(kit::add(reg(R_SP), CANDIDATES), 4 * reg(R_S3)), reg(R_S2));
  reg(R_S3) = kit::add(reg(R_S3), 1);
}

}  // namespace

// 0x09d254a8 em20_take_pouch_item: a0 the monster, a1 the player character; no result. The
// listed-id scan's fetch 0x09d25558 (slot in s2, its pointer back in v0 at the compare
// 0x09d25580) and next slot 0x09d255c0, the fallback scan 0x09d255e4, the take 0x09d25664, the
// exit 0x09d256cc and the return 0x09d256d0 run in its frame.
KIT_ENTRIES(em20_take_pouch_item, inner(0x09d25558), resume(0x09d25580), inner(0x09d255c0), inner(0x09d255e4),
            inner(0x09d25664), inner(0x09d256cc), inner(0x09d256d0));
constexpr kit::frame_layout FRAME_OF_EM20_TAKE_POUCH_ITEM{
    TAKE_FRAME,
    {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, TAKE_RA}}};
KIT_BODY(em20_take_pouch_item) {
  KIT_BEGIN(em20_take_pouch_item);
  KIT_FRAME_OPEN(FRAME_OF_EM20_TAKE_POUCH_ITEM);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = psp_load_u32(GAME_STATE_PTR);
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) != psp_load_u8(reg(R_S4) + GAME_STATE_PLAYER_INDEX)) goto out;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = MODE_QUERY;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) goto out;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SKILL_GUARD_A;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) goto out;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SKILL_GUARD_B;
  KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) goto out;
  reg(R_S3) = 0;
  reg(R_S2) = 0;

scan_listed:
  KIT_LABEL(0x09d25558);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  KIT_CALL(0x09d25578, eboot::pouch_slot_ptr);  // resumes at the compare
  if (psp_load_u16(reg(R_V0)) != 0) {
    for (u32 i = 0; i < LISTED_IDS; ++i) {
      if (psp_load_u16(EM20_TAKE_LISTED_IDS + 2 * i) == psp_load_u16(reg(R_V0))) append_slot();
    }
  }
  KIT_LABEL(0x09d255c0);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::slt(reg(R_S2), SCANNED_SLOTS)) goto scan_listed;
  if (reg(R_S3) != 0) goto take;

  KIT_LABEL(0x09d255e4);  // none listed: the slots whose item data allows the take
  for (reg(R_S2) = 0; kit::slt(reg(R_S2), SCANNED_SLOTS); reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(4, eboot::pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == 0) continue;
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(5, eboot::pouch_slot_item_data);
    if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_KIND) == 0 && psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_RARITY) < RANK_LIMIT) {
      append_slot();
    }
  }
  if (reg(R_S3) == 0) goto out;

take:
  KIT_LABEL(0x09d25664);
  reg(R_S2) = psp_load_u32(kit::add(kit::add(reg(R_SP), CANDIDATES),
                                    4 * (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) % reg(R_S3))));
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::pouch_slot_ptr);
  reg(R_S5) = psp_load_u16(reg(R_V0));  // the item, kept for the request
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = TAKE_ONE;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(7, eboot::item_give_local);
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) == psp_load_u8(reg(R_S4) + GAME_STATE_PLAYER_INDEX)) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = UI_REQUEST_KIND;
    reg(R_A2) = UI_REQUEST_VALUE;
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(8, eboot::ui_request_push);
  }
out:
  KIT_LABEL(0x09d256cc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d256d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
