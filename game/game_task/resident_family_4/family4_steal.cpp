// The family-4 residents' item-stealing attack: motion 43 or 44 with a task object at frame 14
// and, in the stealing variant, the watch for a hit on a player that takes one stealable item out
// of the local player's pouch and tells the menu interface. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr u32 STEALABLE_COUNT = 8;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 CANDIDATES_MAX = 24;
constexpr u32 THEFT_ATTACK = 27;  // TaskObject class of the attack that steals
constexpr u32 GUARD_SKILL_A = 92, GUARD_SKILL_B = 214;
constexpr u32 PLAYER_SLOTS_HIT = 4;
constexpr u32 UI_ITEM_TAKEN = 1, UI_ITEM_VALUE = 6;

// The attack's 32-byte frame: ra at +28, s0 = actor at +24, s1 = a1 at +20, s2 = a2 at +16. The
// theft's 144 bytes: ra at +44, s0..s7 at +12..+40, the candidate slots from +48.
constexpr u32 FRAME = 32, RA_SLOT = 28, S0_SLOT = 24, S1_SLOT = 20, S2_SLOT = 16;
constexpr u32 THEFT_FRAME = 144, THEFT_RA = 44, THEFT_S0 = 12, CANDIDATES = 48;

u32 local_player_slot() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }

}  // namespace

// 0x09b38498 family4_action_steal_item: a0 = actor, a1 = 1 for motion 44 (else 43), a2 = 1 for
// the stealing variant. A task object at frame 14; then, stealing, the first hit on a player of
// the first four slots by the stealing attack takes an item; the finish at the motion's end.
constexpr kit::frame_layout FAMILY4_ACTION_STEAL_ITEM_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
KIT_BODY(family4_action_steal_item) {
  KIT_BEGIN(family4_action_steal_item);
  KIT_FRAME_OPEN(FAMILY4_ACTION_STEAL_ITEM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), reg(R_S1) == 1 ? 44 : 43, 0, 0);
    if (reg(R_S2) == 1) put8(GAME_ACTOR_LANDING_SELECTOR, 0);
    goto done;
  }
  if (step() == 1) {
    guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) goto done;
    step_to(reg(R_S2) == 1 ? 2 : 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(3, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
    {
      const bool controlled = (reg(R_V0) & 0xFF) != 0;
      reg(R_A2) = reg(R_S1) == 1 ? (controlled ? 22 : 4) : (controlled ? 21 : 3);
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, spawn_task_object_26);
    goto done;
  }
  if (step() == 2) {
    if (get8(GAME_ACTOR_LANDING_SELECTOR) == 0) goto end_test;
    {
      const u32 p = psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT);
      if (p == 0 || psp_load_u16(p + PLAYER_CHARACTER_PLAYER_INDEX) >= PLAYER_SLOTS_HIT) goto end_test;
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = psp_load_u16(p + PLAYER_CHARACTER_PLAYER_INDEX);
    }
    KIT_CALL_NOADDR(5, eboot::player_table_get);
    {
      const u32 p = psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT);
      if (reg(R_V0) != p) goto end_test;
      if (psp_load_u8(psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_RECORD) + TASK_OBJECT_CLASS_CODE) != THEFT_ATTACK) {
        goto end_test;
      }
      if ((psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) goto end_test;
    }
    step_to(3);
    KIT_CALL_NOADDR_WITH(6, family4_steal_pouch_item, kit::reg(R_S0), psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT));
    goto end_test;
  }
  if (step() != 3) goto done;
end_test:
  if (ended()) {
    step_to(4);
    KIT_CALL_NOADDR_WITH(7, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b38708 family4_steal_pouch_item: a0 = actor, a1 = the player hit. For the local player
// without a guarding skill, outside the modes that forbid it: one of the pouch items of the
// stealable table, picked by the action's random value, is taken and the interface told. The
// loops keep s7 = actor, s6 = player, s5 = slot, s4 = candidates, s3 = table index, s2 = the next
// free candidate word, s1 = the table entry; s0 = the item taken.
constexpr kit::frame_layout FAMILY4_STEAL_POUCH_ITEM_FRAME{
    THEFT_FRAME, {{R_RA, THEFT_RA}, {R_S0, THEFT_S0}, {R_S1, THEFT_S0 + 4}, {R_S2, THEFT_S0 + 8}, {R_S3, THEFT_S0 + 12},
                  {R_S4, THEFT_S0 + 16}, {R_S5, THEFT_S0 + 20}, {R_S6, THEFT_S0 + 24}, {R_S7, THEFT_S0 + 28}}};
KIT_ENTRIES(family4_steal_pouch_item, inner(0x09b387b8), inner(0x09b387e0), inner(0x09b38820), inner(0x09b388a0),
            inner(0x09b388a4));
KIT_BODY(family4_steal_pouch_item) {
  KIT_BEGIN(family4_steal_pouch_item);
  KIT_FRAME_OPEN(FAMILY4_STEAL_POUCH_ITEM_FRAME);
  reg(R_S7) = reg(R_A0);
  reg(R_S6) = reg(R_A1);
  if (psp_load_u16(reg(R_S6) + PLAYER_CHARACTER_PLAYER_INDEX) != local_player_slot()) goto out;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) goto out;
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = GUARD_SKILL_A;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) goto out;
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = GUARD_SKILL_B;
  KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) goto out;
  reg(R_S5) = 0;
  reg(R_S4) = 0;
  reg(R_S2) = kit::add(reg(R_SP), CANDIDATES);
  KIT_LABEL(0x09b387b8);  // a pouch slot
slot:
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(4, eboot::pouch_slot_ptr);
  if (psp_load_u16(reg(R_V0)) == 0) goto next_slot;
  reg(R_S3) = 0;
  reg(R_S1) = STEALABLE_ITEMS;
  KIT_LABEL(0x09b387e0);  // a table entry against the slot
entry:
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(5, eboot::pouch_slot_ptr);
  // The list has room for 24 slots: a table naming one id twice must not run it past the frame.
  if (psp_load_u16(reg(R_S1)) == psp_load_u16(reg(R_V0)) && reg(R_S4) < CANDIDATES_MAX) {
    psp_store_u32(reg(R_S2), reg(R_S5));
    reg(R_S2) = kit::add(reg(R_S2), 4);
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  reg(R_S1) = kit::add(reg(R_S1), 2);
  if (reg(R_S3) < STEALABLE_COUNT) goto entry;
next_slot:
  KIT_LABEL(0x09b38820);  // the slot loop's test
  reg(R_S5) = kit::add(reg(R_S5), 1);
  if (reg(R_S5) < POUCH_SLOTS) goto slot;
  if (reg(R_S4) == 0) goto out;
  kit::divu(psp_load_u16(reg(R_S7) + GAME_ACTOR_ACTION_SEED), reg(R_S4));
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u32(kit::add(kit::add(reg(R_SP), CANDIDATES), 4 * guest_regs.hi));
  KIT_CALL_NOADDR(6, eboot::pouch_slot_ptr);
  reg(R_S0) = psp_load_u16(reg(R_V0));
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0xFFFFFFFF;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(7, eboot::item_give_local);
  if (psp_load_u16(reg(R_S6) + PLAYER_CHARACTER_PLAYER_INDEX) == local_player_slot()) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = UI_ITEM_TAKEN;
    reg(R_A2) = UI_ITEM_VALUE;
    reg(R_A3) = kit::sext16(reg(R_S0));
    KIT_CALL_NOADDR(8, eboot::ui_request_push);
  }
out:
  KIT_LABEL(0x09b388a0);  // the exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b388a4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
