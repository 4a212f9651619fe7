// The top menu's entry list (state 2) and its confirmation (state 3): the list cursor, the choice
// of an entry with the build of its first preset character, and the Yes/No question. They run
// in the top menu's frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_manager.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 sbyte(u32 field) { return kit::sext8(psp_load_u8(task(field))); }

constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 STATE_MENU = 1, STATE_LIST = 2, STATE_CONFIRM = 3, STATE_FADE = 4;
constexpr u32 MOTION_MENU_OPEN = 698, MOTION_MENU_CLOSE = 699;
constexpr u32 PLAYER_SLOTS = 6;

}  // namespace

// Sound (BANK, ID) with the stacked ninth argument 0.
#define LIST_SOUND(N, BANK, ID)                  \
  psp_store_u32(stack(0), 0);                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  reg(R_A1) = (BANK);                            \
  reg(R_A2) = (ID);                              \
  reg(R_A3) = 0;                                 \
  reg(R_T0) = 0;                                 \
  reg(R_T1) = 0;                                 \
  reg(R_T2) = 0;                                 \
  reg(R_T3) = 0;                                 \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

#define LIST_MOTION(N, MOTION)         \
  reg(R_A0) = reg(R_S0);               \
  reg(R_A1) = (MOTION);                \
  KIT_CALL_NOADDR(N, arcade_own_char_motion_play)

// 0x09a68290 arcade_top_menu_state2: Left and Right move the list cursor round (a sound only
// when it moved), Circle goes back to the menu, Cross chooses the entry: its first preset
// character starts loading and the entry's loadout goes on the user's character.
KIT_BODY(arcade_top_menu_state2) {
  KIT_ENTER(arcade_top_menu_state2);
  psp_store_u8(task(ARCADE_TASK_PREV_CURSOR), psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)));
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) {
    reg(R_V0) = (reg(R_V1) & BUTTON_LEFT) != 0 ? kit::sub(sbyte(ARCADE_TASK_LIST_CURSOR), 1)
                                               : kit::add(sbyte(ARCADE_TASK_LIST_CURSOR), 1);
    reg(R_A0) = kit::sub(psp_load_u32(task(ARCADE_TASK_SHOWN_COUNT)), 1);
    if ((reg(R_V1) & BUTTON_LEFT) != 0) {
      if (kit::slt(kit::sext8(reg(R_V0) & 0xFF), 0) != 0) reg(R_V0) = reg(R_A0);
    } else if (kit::slt(reg(R_A0), kit::sext8(reg(R_V0) & 0xFF)) != 0) {
      reg(R_V0) = 0;
    }
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), reg(R_V0) & 0xFF);
    if (psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)) != psp_load_u8(task(ARCADE_TASK_PREV_CURSOR))) {
      LIST_SOUND(1, 0, 23);
    }
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    LIST_SOUND(2, 0, 20);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    LIST_MOTION(3, MOTION_MENU_OPEN);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
    LIST_SOUND(4, 0, 19);
    psp_store_u16(task(ARCADE_TASK_ENTRY_ID),
                  psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(sbyte(ARCADE_TASK_LIST_CURSOR), 1))));
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, arcade_player_slots_clear);
    psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
    psp_store_u8(task(ARCADE_TASK_SPAWN_COUNT), 1);
    for (u32 s = 0; s < PLAYER_SLOTS; ++s)
      psp_store_u32(kit::add(psp_load_u32(PLAYER_MANAGER_PTR), PLAYER_MANAGER_LOAD_STATES + 4 * s), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 1);
    psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, arcade_loadout_apply);
    psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a68484 arcade_top_menu_state3: the question whether to play the chosen entry. Left and
// Right move the Yes/No cursor, Cross on Yes goes on to the fade, Cross on No or Circle takes
// the load, the character and the loadout back and returns to the list.
KIT_BODY(arcade_top_menu_state3) {
  KIT_ENTER(arcade_top_menu_state3);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      LIST_SOUND(1, 0, 23);
    }
  } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      LIST_SOUND(2, 0, 23);
    }
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0 && psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_FADE);
    LIST_MOTION(3, MOTION_MENU_CLOSE);
    LIST_SOUND(4, 0, 19);
    LIST_SOUND(5, 7, 112);
  } else if ((reg(R_V1) & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LIST);
    LIST_SOUND(6, 0, 20);
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, arcade_player_slots_clear);
    psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(8, eboot::request_queue_cancel_all);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, arcade_loadout_restore);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

}  // namespace game::arcade_task
