// Script events and cursors of a GameActor: which pending event's script starts next and where
// the script in charge stands. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

u32 pending(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_EVENTS_PENDING); }

// The cursor word of the script in charge, by the active events: 0x20, then 0x10, then the
// sub-script of 0x01, else the main script.
u32 cursor_word(u32 actor) {
  const u32 active = psp_load_u8(actor + GAME_ACTOR_EVENTS_ACTIVE);
  if (active & SCRIPT_EVENT_20) return actor + GAME_ACTOR_CURSOR_EVENT20;
  if (active & SCRIPT_EVENT_10) return actor + GAME_ACTOR_CURSOR_EVENT10;
  if (active & SCRIPT_EVENT_SUB) return actor + GAME_ACTOR_CURSOR_SUB;
  return actor + GAME_ACTOR_CURSOR_MAIN;
}

// The bytes a taken event leaves: the pending ones it drops and its active bit.
void mark_taken(u32 actor, u32 pending_mask, u32 active_bit) {
  psp_store_u8(actor + GAME_ACTOR_EVENTS_PENDING, pending(actor) & pending_mask);
  psp_store_u8(actor + GAME_ACTOR_EVENTS_ACTIVE, psp_load_u8(actor + GAME_ACTOR_EVENTS_ACTIVE) | active_bit);
}

// A table event's script goes to its word, and from there to the result unless one was taken.
void keep_script(u32 actor, u32 word) {
  psp_store_u32(actor + word, kit::reg(R_V0));
  if (kit::reg(R_S1) == 0) kit::reg(R_S1) = psp_load_u32(actor + word);
}

}  // namespace

// The actor in s0, the result in s1.
// 0x09ab7130 actor_script_take_event
constexpr kit::frame_layout ACTOR_SCRIPT_TAKE_EVENT_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_script_take_event) {
  KIT_BEGIN(actor_script_take_event);
  if (pending(kit::reg(R_A0)) == 0) {
    kit::reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_SCRIPT_TAKE_EVENT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_40) {
    KIT_CALL_NOADDR_WITH(1, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_40);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(2, actor_script_first56_get, kit::reg(R_S0), 0);
      kit::reg(R_S1) = kit::reg(R_V0);
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_PENDING, 0);
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE, SCRIPT_EVENT_40);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_80) {
    KIT_CALL_NOADDR_WITH(3, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_80);
    if (kit::reg(R_V0) == 0 && kit::reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(4, actor_script_first52_get, kit::reg(R_S0), 0);
      kit::reg(R_S1) = kit::reg(R_V0);
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_PENDING, 0);
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE, SCRIPT_EVENT_80);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_20) {
    KIT_CALL_NOADDR_WITH(5, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_20);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(6, actor_script_table16_get, kit::reg(R_S0), 0);
      keep_script(kit::reg(R_S0), GAME_ACTOR_CURSOR_EVENT20);
      mark_taken(kit::reg(R_S0), 0xCE, SCRIPT_EVENT_20);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_10) {
    KIT_CALL_NOADDR_WITH(7, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_10);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(8, actor_script_table12_get, kit::reg(R_S0), 0);
      keep_script(kit::reg(R_S0), GAME_ACTOR_CURSOR_EVENT10);
      mark_taken(kit::reg(R_S0), 0xEF, SCRIPT_EVENT_10);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_08) {
    KIT_CALL_NOADDR_WITH(9, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_08);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(10, actor_script_table44_get, kit::reg(R_S0), 0);
      keep_script(kit::reg(R_S0), GAME_ACTOR_SCRIPT_EVENT08);
      mark_taken(kit::reg(R_S0), 0xF7, SCRIPT_EVENT_08);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_04) {
    KIT_CALL_NOADDR_WITH(11, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_04);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(12, actor_script_table40_get, kit::reg(R_S0), 0);
      keep_script(kit::reg(R_S0), GAME_ACTOR_SCRIPT_EVENT04);
      mark_taken(kit::reg(R_S0), 0xC8, SCRIPT_EVENT_04);
    }
  }
  if (pending(kit::reg(R_S0)) & SCRIPT_EVENT_02) {
    KIT_CALL_NOADDR_WITH(13, actor_run_check_chain, kit::reg(R_S0), SCRIPT_EVENT_02);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(14, actor_script_table32_get, kit::reg(R_S0), 0);
      keep_script(kit::reg(R_S0), GAME_ACTOR_SCRIPT_EVENT02);
      mark_taken(kit::reg(R_S0), 0xCC, SCRIPT_EVENT_02);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab7390 actor_script_cursor_get
KIT_BODY(actor_script_cursor_get) {
  KIT_ENTER(actor_script_cursor_get);
  kit::reg(R_V0) = psp_load_u32(cursor_word(kit::reg(R_A0)));
  KIT_RETURN();
}

// 0x09ab73d0 actor_script_cursor_set
KIT_BODY(actor_script_cursor_set) {
  KIT_ENTER(actor_script_cursor_set);
  psp_store_u32(cursor_word(kit::reg(R_A0)), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09ab7410 actor_script_select_main
KIT_BODY(actor_script_select_main) {
  KIT_ENTER(actor_script_select_main);
  psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_MAIN_SCRIPT, psp_load_u8(kit::reg(R_A1)));
  KIT_TAIL(actor_script_main_get);
}

}  // namespace game::game_task
