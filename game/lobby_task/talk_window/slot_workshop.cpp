// The slot-item side of the workshop: make items from recipes, attach slot items into a box
// record or remove them. One step with a fifteen-word state table; the states run in the step's
// frame with s0 = the screen and end at its shared exit. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

constexpr u32 STATES = 15;
constexpr u32 STATE_MODE = 2;
constexpr u32 STATE_WAIT_LIST = 4;
constexpr u32 STATE_WAIT_BACK = 5;
constexpr u32 STATE_FIRST_LIST = 6;
constexpr u32 STATE_COMMIT_CONFIRM = 8;
constexpr u32 STATE_ATTACH_LIST = 10;
constexpr u32 STATE_UNUSABLE_CONFIRM = 11;
constexpr u32 STATE_POST_NOTICE = 12;
constexpr u32 STATE_WAIT_REFRESH = 13;
constexpr u32 STATE_REMOVE_LIST = 14;

constexpr u32 SIDE_FORGE = 2;
constexpr u32 SIDE_SLOT = 3;
constexpr u32 MODE_OPTIONS = 2;
constexpr u32 SLOT_MODE_OPTIONS = 3;
constexpr u32 LIST_SLOT_ITEMS = 3;  // list kind of this side's paged lists
constexpr u32 MODE_MAKE = 0;
constexpr u32 MODE_ATTACH = 1;
constexpr u32 MODE_REMOVE = 2;

// Verdicts of equip_list_commit and of the attach and remove checks.
constexpr u32 DONE = 0;
constexpr u32 UNUSABLE = 1;
constexpr u32 DONE_WITH_NOTICE = 2;

u32 verdict(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_DRAW_STATE_B); }
u32 side_mode(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_CURSOR_B); }
void clear_inner_panels(u32 screen) {
  clear_flags(screen, ITEM_SCREEN_FLAG_NO_PANELS);
  clear_flags(screen, ITEM_SCREEN_FLAG_VIEW1_PANEL);
}

}  // namespace

// The inner lists of modes 1 and 2: leaving goes back to the first list; a confirmed slot item is
// checked and asked about (on no when the record would become unusable).
#define SLOT_INNER_LIST(N, INPUT, CHECK)                                 \
  do {                                                                   \
    KIT_CALL_NOADDR_WITH(N##1, INPUT, kit::reg(R_S0));                   \
    if (reg(R_V0) == STEP_CANCELLED) {                                   \
      KIT_CALL_NOADDR_WITH(N##2, workshop_list_refresh, kit::reg(R_S0)); \
      set_state(reg(R_S0), STATE_FIRST_LIST);                            \
    } else if (reg(R_V0) == STEP_CONFIRMED) {                            \
      clear_inner_panels(reg(R_S0));                                     \
      KIT_CALL_NOADDR_WITH(N##3, CHECK, kit::reg(R_S0));                 \
      if (verdict(reg(R_S0)) == UNUSABLE) {                              \
        ask(reg(R_S0), 1);                                               \
        set_state(reg(R_S0), STATE_UNUSABLE_CONFIRM);                    \
      } else if (verdict(reg(R_S0)) == DONE) {                           \
        ask(reg(R_S0), 0);                                               \
        set_state(reg(R_S0), STATE_COMMIT_CONFIRM);                      \
      }                                                                  \
    }                                                                    \
  } while (0)

// 0x09aa6b40 slot_workshop_step: a0 the screen; the state +33 through SLOT_STATE_TABLE (15 or
// more only draws). v0 = 3 when the top menu is left, else 2. 16-byte frame: s0 +8, ra +12,
// shared with the states and released by the epilogue at 0x09aa71e4.
constexpr kit::frame_layout SLOT_WORKSHOP_STEP_FRAME{SLOT_FRAME, {{R_RA, SLOT_FRAME_RA}, {R_S0, SLOT_FRAME_S0}}};
KIT_ENTRIES(slot_workshop_step, inner(0x09aa6b78), inner(0x09aa6b84), inner(0x09aa6c34), inner(0x09aa6cb8),
            inner(0x09aa6cdc), inner(0x09aa6d00), inner(0x09aa6dc0), inner(0x09aa6ed8), inner(0x09aa6f6c),
            inner(0x09aa7014), inner(0x09aa70cc), inner(0x09aa70f0), inner(0x09aa7124), inner(0x09aa71c8),
            inner(0x09aa71cc), inner(0x09aa71e4));
KIT_BODY(slot_workshop_step) {
  KIT_BEGIN(slot_workshop_step);
  KIT_FRAME_OPEN(SLOT_WORKSHOP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = state(reg(R_S0));
  if (reg(R_A1) >= STATES) goto frame_end;
  KIT_JUMP(psp_load_u32(SLOT_STATE_TABLE + 4 * reg(R_A1)));

  // slot_workshop_s0_init: state a1 + 1 with the top menu set, then the top menu in the
  // same frame.
  KIT_LABEL(0x09aa6b78);  // slot_workshop_s0_init
  set_state(reg(R_S0), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(101, workshop_top_menu_set, kit::reg(R_S0));

  // slot_workshop_s1_top_menu: cancel leaves the menus (3, nothing drawn); options 0 and
  // 1 hand the next frames to the forge side, option 2 stays on this side.
  KIT_LABEL(0x09aa6b84);  // slot_workshop_s1_top_menu
  KIT_CALL_NOADDR_WITH(201, confirm_cancel_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    reg(R_V0) = STEP_CANCELLED;
    goto epilogue;
  }
  if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B, 0);
    const u32 top = psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE);
    if (top == 0 || top == 1) {
      set_menu(reg(R_S0), top == 0 ? FORGE_MODE_MENU_A : FORGE_MODE_MENU_B, MODE_OPTIONS);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, SIDE_FORGE);
    } else if (top == 2) {
      set_menu(reg(R_S0), SLOT_MODE_MENU, SLOT_MODE_OPTIONS);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_KIND, SIDE_SLOT);
    }
    set_flags(reg(R_S0), ITEM_SCREEN_FLAG_LEVEL2);
    set_state(reg(R_S0), kit::add(state(reg(R_S0)), 1));
  }
  goto frame_end;

  // slot_workshop_s2_mode_menu: cancel goes back to the top menu; a confirmed mode
  // builds its first list (the recipe list behind the six-frame wait, the box list at once).
  KIT_LABEL(0x09aa6c34);  // slot_workshop_s2_mode_menu
  KIT_CALL_NOADDR_WITH(301, confirm_cancel_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    KIT_CALL_NOADDR_WITH(302, workshop_top_menu_set, kit::reg(R_S0));
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_LEVEL2);
    set_state(reg(R_S0), kit::sub(state(reg(R_S0)), 1));
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C, 0);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, 0);
    KIT_CALL_NOADDR_WITH(303, workshop_list_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), side_mode(reg(R_S0)) == MODE_MAKE ? STATE_WAIT_LIST : STATE_FIRST_LIST);
  }
  goto frame_end;

  // slot_workshop_s4_wait_list: six frames, then the first list.
  KIT_LABEL(0x09aa6cb8);  // slot_workshop_s4_wait_list
  KIT_CALL_NOADDR_WITH(401, frame_countdown_step, kit::reg(R_S0));
  if (reg(R_V0) == 1) set_state(reg(R_S0), STATE_FIRST_LIST);
  goto frame_end;

  // slot_workshop_s5_wait_back: six frames, then the mode menu.
  KIT_LABEL(0x09aa6cdc);  // slot_workshop_s5_wait_back
  KIT_CALL_NOADDR_WITH(501, frame_countdown_step_b, kit::reg(R_S0));
  if (reg(R_V0) == 1) set_state(reg(R_S0), STATE_MODE);
  goto frame_end;

  // slot_workshop_s6_first_list: the recipe or box list; a confirmed entry goes to the
  // question (make) or the inner list of its mode.
  KIT_LABEL(0x09aa6d00);  // slot_workshop_s6_first_list
  KIT_CALL_NOADDR_WITH(601, equip_list_input, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CANCELLED) {
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_SLOT_ITEMS);
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);
    set_state(reg(R_S0), STATE_WAIT_BACK);
  } else if (reg(R_V0) == STEP_CONFIRMED) {
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
    KIT_CALL_NOADDR_WITH(602, equip_list_enter_record, kit::reg(R_S0));
    if (side_mode(reg(R_S0)) == MODE_MAKE) {
      ask(reg(R_S0), 0);
      set_state(reg(R_S0), STATE_COMMIT_CONFIRM);
    } else if (side_mode(reg(R_S0)) == MODE_ATTACH) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);
      set_state(reg(R_S0), STATE_ATTACH_LIST);
    } else if (side_mode(reg(R_S0)) == MODE_REMOVE) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);
      set_state(reg(R_S0), STATE_REMOVE_LIST);
    }
  }
  goto frame_end;

  // slot_workshop_s8_commit_confirm: the question before the action. Yes carries it out
  // and goes on by the commit's verdict; no goes back to the list the question came from.
  KIT_LABEL(0x09aa6dc0);  // slot_workshop_s8_commit_confirm
  KIT_CALL_NOADDR_WITH(701, yes_no_step, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CONFIRMED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    KIT_CALL_NOADDR_WITH(702, equip_list_commit, kit::reg(R_S0));
    if (verdict(reg(R_S0)) == DONE_WITH_NOTICE) {
      ask(reg(R_S0), 0);
      set_state(reg(R_S0), kit::add(state(reg(R_S0)), 1));
    } else if (verdict(reg(R_S0)) == UNUSABLE) {
      set_state(reg(R_S0), STATE_POST_NOTICE);
    } else if (verdict(reg(R_S0)) == DONE) {
      KIT_CALL_NOADDR_WITH(703, workshop_list_refresh, kit::reg(R_S0));
      set_state(reg(R_S0), STATE_FIRST_LIST);
    }
  } else if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    if (side_mode(reg(R_S0)) == MODE_REMOVE || side_mode(reg(R_S0)) == MODE_ATTACH) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_SLOT_ITEMS);
      KIT_CALL_NOADDR_WITH(704, slot_item_view_refresh, kit::reg(R_S0));
      set_state(reg(R_S0), side_mode(reg(R_S0)) == MODE_REMOVE ? STATE_REMOVE_LIST : STATE_ATTACH_LIST);
    } else if (side_mode(reg(R_S0)) == MODE_MAKE) {
      KIT_CALL_NOADDR_WITH(705, workshop_list_refresh, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(706, equip_list_view_refresh, kit::reg(R_S0));
      set_state(reg(R_S0), STATE_FIRST_LIST);
    }
  }
  goto frame_end;

  // slot_workshop_s9_equip_confirm: put the changed record on? Yes puts box record +28 on
  // and waits for the display request; no posts the stored notice.
  KIT_LABEL(0x09aa6ed8);  // slot_workshop_s9_equip_confirm
  KIT_CALL_NOADDR_WITH(801, yes_no_step_sounded, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(802, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_PUT_ON);
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX) & 0xFFFF;
    KIT_CALL_NOADDR(803, eboot::equip_box_put_on);
    KIT_CALL_NOADDR_WITH(804, equipped_set_apply, kit::reg(R_S0));
    LOBBY_SET_PROMPT(805, R_S0, PUT_ON_TEXT_ID);
    set_state(reg(R_S0), STATE_WAIT_REFRESH);
  } else if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    set_state(reg(R_S0), STATE_POST_NOTICE);
  }
  goto frame_end;

  // slot_workshop_s10_attach_list: the slot items that can be attached.
  KIT_LABEL(0x09aa6f6c);  // slot_workshop_s10_attach_list
  SLOT_INNER_LIST(901, slot_item_attach_input, slot_item_attach_check);
  goto frame_end;

  // slot_workshop_s11_unusable_confirm: go on although the changed record would not be
  // usable? Yes asks the action's question with the warning as help line; no goes back to the
  // inner list.
  KIT_LABEL(0x09aa7014);  // slot_workshop_s11_unusable_confirm
  KIT_CALL_NOADDR_WITH(1001, yes_no_step_sounded, kit::reg(R_S0));
  if (reg(R_V0) == STEP_CONFIRMED) {
    LOBBY_SET_PROMPT(1002, R_S0,
                     side_mode(reg(R_S0)) == MODE_ATTACH ? ATTACH_CONFIRM_TEXT_ID : REMOVE_CONFIRM_TEXT_ID);
    ask(reg(R_S0), 0);
    set_state(reg(R_S0), STATE_COMMIT_CONFIRM);
  } else if (reg(R_V0) == STEP_CANCELLED) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_ASKING);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_SLOT_ITEMS);
    KIT_CALL_NOADDR_WITH(1003, slot_item_view_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), side_mode(reg(R_S0)) == MODE_ATTACH ? STATE_ATTACH_LIST : STATE_REMOVE_LIST);
  }
  goto frame_end;

  // slot_workshop_s12_post_notice: notice 15, back to the rebuilt first list.
  KIT_LABEL(0x09aa70cc);  // slot_workshop_s12_post_notice
  reg(R_A0) = lobby_context();
  reg(R_A1) = NOTICE_STORED;
  KIT_CALL_NOADDR(1101, lobby_post_msg);
  KIT_CALL_NOADDR_WITH(1102, workshop_list_refresh, kit::reg(R_S0));
  set_state(reg(R_S0), STATE_FIRST_LIST);
  goto frame_end;

  // slot_workshop_s13_wait_refresh: waits for the request queue's first slot to be
  // served, then refreshes the player's character and the list.
  KIT_LABEL(0x09aa70f0);  // slot_workshop_s13_wait_refresh
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(1201, word_is_nonzero);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1202, local_player_equipment_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1203, workshop_list_refresh, kit::reg(R_S0));
    set_state(reg(R_S0), STATE_FIRST_LIST);
  }
  goto frame_end;

  // slot_workshop_s14_remove_list: the slot items that can be removed.
  KIT_LABEL(0x09aa7124);  // slot_workshop_s14_remove_list
  SLOT_INNER_LIST(1301, slot_item_remove_input, slot_item_remove_check);

  // slot_workshop_frame_end: a0 = s0, then the draw.
frame_end:
  KIT_LABEL(0x09aa71c8);  // slot_workshop_frame_end
  reg(R_A0) = reg(R_S0);

  // slot_workshop_draw: a0 the screen; the panels, v0 = 2, and the epilogue
  // (0x09aa71e4), which releases slot_workshop_step's frame and returns with v0 as it is.
  KIT_LABEL(0x09aa71cc);  // slot_workshop_draw
  reg(R_A1) = PANELS_LAYER;
  KIT_CALL_NOADDR(1501, workshop_panels_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MENU_LAYER;
  KIT_CALL_NOADDR(1502, menu_layer_panel_draw);
  reg(R_V0) = STEP_RUNNING;
epilogue:
  KIT_LABEL(0x09aa71e4);  // slot_workshop_epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
