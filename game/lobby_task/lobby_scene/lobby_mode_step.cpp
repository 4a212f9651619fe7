// The lobby scene's per-frame mode machine: the frame's buttons and the own character, the session
// interrupt check, then the one case of the scene mode (a sub-screen's update, a conversation, the
// session message, a yes/no panel, a wait). Modes without a case are driven elsewhere.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NETWORK_PLAY = 0x1;          // of WORK_AREA_FLAGS
// Tested in modes 8 and 33 and cleared through clear_session_event, so one raised event moves the
// scene on once.
constexpr u32 EVENT_BIT = 0x1;             // of NET_SESSION_EVENTS
constexpr u32 STATE_READY = 4;             // NET_SESSION_CURRENT_STATE
constexpr u32 PANEL_FLAGS = 2, PANEL_WIDTH = 18;
constexpr u32 SESSION_BANK = 3, SESSION_SOUND = 29;
constexpr u32 GIFT_BLOCK = 25;             // resource registry block freed after the session message
constexpr u32 END_DELAY = 20;
// An AND mask: bits 20 to 23 survive and the rest drop, the cross press that closed the message
// among them.
constexpr u32 KEEP_PAD = 0xF00000;         // of PLAYER_CHARACTER_PAD_PRESSED after the message
// Bits 14 and 15, masked out of the character's pressed buttons once the menu has closed.
constexpr u32 MENU_BUTTONS = 0xC000;
constexpr u32 KIND_SESSION_DONE = 6;
constexpr u32 YES = 1, NO = 2;

// Reads guest register s0, so this helper and those built on it hold the context only after the
// body has copied a0 there.
u32 ctx() { return reg(R_S0); }
// Loaded from memory at each use, so a mode written by a callee is seen by the next test.
u32 mode() { return psp_load_u32(ctx() + LOBBY_CONTEXT_MODE); }
void set_mode(u32 m) { psp_store_u32(ctx() + LOBBY_CONTEXT_MODE, m); }
void set_busy(u32 b) { psp_store_u8(ctx() + LOBBY_CONTEXT_BUSY, b); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 panel() { return psp_load_u32(TEXT_PANEL_PTR); }
bool input_blocked() { return psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) != 0; }
// Drops bit 0 and writes the other events back: 0x403 becomes 0x402.
void clear_session_event() {
  psp_store_u32(session() + NET_SESSION_EVENTS, psp_load_u32(session() + NET_SESSION_EVENTS) & ~EVENT_BIT);
}

}  // namespace

// The camera's return from a talk view when it is away.
#define CAMERA_RETURN(N)                                   \
  do {                                                     \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);                  \
    KIT_CALL_NOADDR(N##1, eboot::camera_view_away);        \
    if (reg(R_V0) == 1) {                                  \
      reg(R_A0) = psp_load_u32(CAMERA_PTR);                \
      reg(R_A1) = 0;                                       \
      KIT_CALL_NOADDR(N##2, eboot::camera_view_return);    \
    }                                                      \
  } while (0)

// 0x09a7a578 lobby_mode_step: a0 the LobbyContext. 32-byte frame (ours): the stack argument +0,
// s0 the LobbyContext +8, s1 the buttons +12, s2 the own character +16, s3 the scratch of a case
// +20, ra +24. Three points are entries: 0x09a7a9e0, where the end of the session message (mode
// 19) gives the record's items, after the menu record's forwarding; the case of mode 36 at
// 0x09a7abc4; the case of mode 56 at 0x09a7b070.
constexpr kit::frame_layout LOBBY_MODE_STEP_FRAME{
    32, {{R_RA, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
// The addresses must match the code below: the two inner entries have a KIT_LABEL each, and the
// resume entry is the return address of the call at 0x09a7a9d8, eight bytes on because a MIPS call
// returns past its delay slot.
KIT_ENTRIES(lobby_mode_step, resume(0x09a7a9e0), inner(0x09a7abc4), inner(0x09a7b070));
// One if/else chain picks a single case per frame. A case that changes the mode does not run the
// new one; that waits for the next call. Values needed after a call sit in s0 to s3, since a
// callee may overwrite the a and v registers.
KIT_BODY(lobby_mode_step) {
  KIT_BEGIN(lobby_mode_step);
  KIT_FRAME_OPEN(LOBBY_MODE_STEP_FRAME);
  // Must come before the first call, which reuses a0 for its own argument.
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  // Keeps the low 16 bits, so the button tests below see no higher flags.
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = ctx();
  // Runs before the mode is first read: if the check writes a new mode, that mode's case runs in
  // this same frame.
  KIT_CALL_NOADDR(3, lobby_session_interrupt_check);

  if (mode() == 0) {
    // Free movement.
    if (input_blocked()) {
      // Mode 21 does nothing but wait for the input block to end, then returns to mode 0.
      set_mode(21);
      goto done;
    }
    // Profiles are looked at only in network play with the window's box flag set; otherwise
    // control goes straight to the Start test.
    if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0) {
      const u32 window = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
      if (psp_load_u8(window + LOBBY_LIST_WINDOW_BOX_FLAG) != 0) {
        // The received profiles that have all their parts.
        u32 waiting = 0;
        for (u32 i = 0; i < RECEIVED_PROFILE_SLOT_COUNT; ++i) {
          const u32 slot = window + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_SIZE * i;
          const u32 parts = psp_load_u16(slot + RECEIVED_PROFILE_SLOT_PARTS);
          // Every bit of the mask must be set, and bits above it are ignored. With a mask of 63,
          // 0xFFFF counts and 62 does not.
          if ((parts & RECEIVED_PROFILE_SLOT_ALL_PARTS) == RECEIVED_PROFILE_SLOT_ALL_PARTS) ++waiting;
        }
        // The number itself is not used further; one complete profile is enough.
        if (waiting >= 1) {
          reg(R_A0) = reg(R_S2);
          KIT_CALL_NOADDR(4, char_action_in_5_7);
          // Both action checks must answer 0. If either does not, the mode stays 0, the profile
          // keeps waiting for a later frame, and Start is still handled in this one.
          if (reg(R_V0) == 0) {
            reg(R_A0) = reg(R_S2);
            KIT_CALL_NOADDR(5, char_action_in_15_27);
            if (reg(R_V0) == 0) {
              set_mode(40);
              reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
              KIT_CALL_NOADDR(6, eboot::room_member_flags_reset);
              // Skips the Start test, so the menu cannot open in the frame that entered mode 40.
              goto done;
            }
          }
        }
      }
    }
    // The open flag keeps a second Start press from dispatching again while the menu is up.
    if ((reg(R_S1) & PAD_START) != 0 && psp_load_u8(game_state() + GAME_STATE_MENU_OPEN) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(7, eboot::menu_page_dispatch);
      // Only an answer of 0 opens the menu; otherwise the press ends here.
      if (reg(R_V0) == 0) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        KIT_CALL_NOADDR(8, eboot::psp_func_08834400);  // lobby_menu_open: mode 12
      }
    }
  } else if (mode() == 1) {
    // The sub-screen cases share one form: the update gets the address of its own record inside
    // the context, and this function ignores the result, so leaving the mode is up to the update.
    KIT_CALL_NOADDR_WITH(9, lobby_mode1_update, kit::add(ctx(), LOBBY_CONTEXT_MODE1_SCREEN));
  } else if (mode() == 2) {
    KIT_CALL_NOADDR_WITH(10, lobby_mode2_update, kit::add(ctx(), LOBBY_CONTEXT_MODE2_SCREEN));
  } else if (mode() == 3) {
    // Modes 3, 10 and 11 work on this same record, each through a different update.
    KIT_CALL_NOADDR_WITH(11, item_trade_screen_update, kit::add(ctx(), LOBBY_CONTEXT_ITEM_SCREEN));
  } else if (mode() == 4) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(12, eboot::member_card_step);
    if (reg(R_V0) == 1) {
      set_busy(0);
      set_mode(0);
    }
  } else if (mode() == 5 || mode() == 6) {
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(13, talk_with_target_step);
    // 0 and 3 both end the talk; with other results the mode stays and the step runs again next
    // frame.
    if (reg(R_V0) == 0 || reg(R_V0) == 3) {
      psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_TALLY_COUNT, 0);
      set_mode(0);
      psp_store_u16(ctx() + LOBBY_CONTEXT_END_DELAY, END_DELAY);
      CAMERA_RETURN(14);
      KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    }
  } else if (mode() == 7 || mode() == 37) {
    reg(R_A0) = ctx();
    // Nothing has run since the case was chosen, so this second read still tells 7 from 37.
    if (mode() == 7) {
      KIT_CALL_NOADDR(16, session_sequence_a);
    } else {
      KIT_CALL_NOADDR(17, session_sequence_c);
    }
    // 0 means the sequence is over: its panel is cleared and the stored halfword goes on to the
    // mode 29 request. Until then the sequence is called again each frame.
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(18, game_sub::text_panel_clear, panel());
      reg(R_A0) = ctx();
      reg(R_A1) = psp_load_u16(ctx() + LOBBY_CONTEXT_MODE29_ARG);
      KIT_CALL_NOADDR(19, ctl_request_mode29);
    }
  } else if (mode() == 8) {
    // All three must hold: not the host, state 4 and the event raised. The event is consumed, and
    // the step is zeroed so that the sequence of mode 37 begins at its start.
    if (psp_load_u8(session() + NET_SESSION_HOST_FLAG) == 0 && psp_load_u8(session() + NET_SESSION_CURRENT_STATE) == STATE_READY &&
        (psp_load_u32(session() + NET_SESSION_EVENTS) & EVENT_BIT) != 0) {
      clear_session_event();
      set_mode(37);
      psp_store_u8(ctx() + LOBBY_CONTEXT_SESSION_STEP, 0);
    }
  } else if (mode() == 9) {
    KIT_CALL_NOADDR_WITH(20, lobby_mode9_update, kit::add(ctx(), LOBBY_CONTEXT_MODE9_SCREEN));
  } else if (mode() == 10) {
    KIT_CALL_NOADDR_WITH(21, lobby_mode10_update, kit::add(ctx(), LOBBY_CONTEXT_ITEM_SCREEN));
  } else if (mode() == 11) {
    KIT_CALL_NOADDR_WITH(22, lobby_mode11_update, kit::add(ctx(), LOBBY_CONTEXT_ITEM_SCREEN));
  } else if (mode() == 12) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(23, eboot::lobby_menu_poll_closed);
    if (reg(R_V0) == 1) {
      psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
      set_mode(0);
      // Takes bits 14 and 15 out of the character's pressed buttons as play resumes: 0xF0F0F0F0
      // becomes 0xF0F030F0.
      psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_PRESSED,
                    psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_PRESSED) & ~MENU_BUTTONS);
      psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
  } else if (mode() == 17) {
    // The session message: shown, the session left, its cue.
    reg(R_A0) = ctx();
    // Modes 17, 18 and 19 form one path: show the message and ask for the session request, wait
    // until that work is done, then wait for cross and tidy up.
    reg(R_A1) = psp_load_u16(SESSION_MESSAGE_ID);
    KIT_CALL_NOADDR(24, lobby_msg_text);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = panel();
    reg(R_A1) = PANEL_FLAGS;
    reg(R_A3) = PANEL_WIDTH;
    KIT_CALL_NOADDR(25, game_sub::text_panel_init);
    reg(R_A0) = panel();
    // Byte 5 of the panel is 0 while the session is being left and becomes 1 at the end of mode
    // 18, just before cross is accepted.
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(26, game_sub::record_byte5_set);
    set_mode(18);
    set_busy(1);
    reg(R_A0) = session();
    KIT_CALL_NOADDR(27, eboot::session_request_400);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(28, eboot::menu_record_cursor_reset);
    KIT_CALL_NOADDR_WITH(29, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), SESSION_BANK, SESSION_SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (mode() == 18) {
    // Pending session requests are checked first, and the file system is asked only once they are
    // gone. Either one being busy leaves the mode at 18 for another try next frame.
    if (psp_load_u32(session() + NET_SESSION_REQUESTS) != 0) goto done;
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    // A virtual call: the object's first word is its function table, and a0 already holds the
    // object as the callee's argument.
    KIT_CALL_TO_NOADDR(30, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
    if (reg(R_V0) != 0) goto done;
    reg(R_A0) = panel();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(31, game_sub::record_byte5_set);
    set_mode(19);
  } else if (mode() == 19) {
    if ((reg(R_S1) & PAD_CROSS) == 0) goto done;
    KIT_CALL_NOADDR_WITH(32, game_sub::text_panel_clear, panel());
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = GIFT_BLOCK;
    KIT_CALL_NOADDR(33, eboot::res_registry_free_id);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(34, eboot::object_halfword1812_set);
    reg(R_A0) = kit::add(session(), NET_SESSION_JOINED_HOST_KEY);
    // Zeroes the eight bytes of the joined host's key.
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(35, eboot::memset);
    CAMERA_RETURN(36);
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_PRESSED,
                  psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_PRESSED) & KEEP_PAD);
    set_mode(0);
    set_busy(0);
    KIT_CALL_NOADDR_WITH(37, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                         KIND_SESSION_DONE);
    psp_store_u8(psp_load_u32(LOBBY_LIST_WINDOW_PTR) + LOBBY_LIST_WINDOW_BOX_OPEN, 0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL(0x09a7a9d8, eboot::menu_record_forward_6240);  // resumes at 0x09a7a9e0
    // The resume entry starts here. What follows takes the context from s0 and the rest from
    // memory, so it does not depend on a, v or t registers set before the forwarding call.
    KIT_CALL_NOADDR_WITH(39, give_record_items, kit::add(ctx(), LOBBY_CONTEXT_POINT_SUB_RECORD));
    clear_session_event();
  } else if (mode() == 20) {
    // Read as a signed halfword and counted down only while above zero. 2 becomes 1 and the wait
    // goes on; 1 becomes 0 and the mode ends in that same frame; 0 ends it at once.
    const u32 left = kit::sext16(psp_load_u16(ctx() + LOBBY_CONTEXT_MODE20_COUNTDOWN));
    if (kit::as_signed(left) > 0) psp_store_u16(ctx() + LOBBY_CONTEXT_MODE20_COUNTDOWN, kit::sub(left, 1) & 0xFFFF);
    if (psp_load_u16(ctx() + LOBBY_CONTEXT_MODE20_COUNTDOWN) == 0) {
      set_mode(0);
      set_busy(0);
    }
  } else if (mode() == 21) {
    if (!input_blocked()) set_mode(0);
  } else if (mode() == 22) {
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(40, session_sequence_b);
    // The end of this sequence leads to mode 8, which waits for the session event.
    if (reg(R_V0) == 0) set_mode(8);
  } else if (mode() == 23 || mode() == 25 || mode() == 55) {
    set_mode(kit::add(mode(), 1));  // one frame on the switch
  } else if (mode() == 24 || mode() == 26) {
    KIT_CALL_NOADDR_WITH(41, lobby_step_member_call, kit::add(ctx(), LOBBY_CONTEXT_POINT_SUB_RECORD));
    // Busy is raised here, whereas the other returns to mode 0 that touch it lower it.
    if (reg(R_V0) == 0) {
      set_mode(0);
      set_busy(1);
    }
  } else if (mode() == 27 || mode() == 28) {
    // The yes/no panel with the session's member limit.
    reg(R_S3) = kit::add(kit::sext8(psp_load_u8(session() + NET_SESSION_LAYER_STATUS)), 1);
    // The limit, the layer status plus one, waits in s3 because this call overwrites v0 with the
    // member value.
    KIT_CALL_NOADDR(42, session_member_byte86);
    reg(R_V0) = kit::sext8(reg(R_V0) & 0xFF);
    // Signed test: a flag byte of 0x80 is -128, so the limit is skipped and only the player's
    // answer counts.
    if (kit::as_signed(kit::sext8(psp_load_u8(psp_load_u32(RANK_FLAG_WORD_PTR)))) >= 1) {
      // True when the member value is at most the limit. With a status of 2 the limit is 3: a
      // value of 3 closes mode 27, and 4 closes mode 28.
      const bool within = !kit::slt(reg(R_S3), reg(R_V0));
      if (mode() == 27 ? within : !within) {
        KIT_CALL_NOADDR_WITH(43, game_sub::text_panel_clear, panel());
        set_mode(0);
        set_busy(0);
        goto done;
      }
    }
    reg(R_A0) = panel();
    KIT_CALL_NOADDR(44, game_sub::text_panel_yes_no_step);
    if (reg(R_V0) == YES) {
      KIT_CALL_NOADDR_WITH(45, game_sub::text_panel_clear, panel());
      set_mode(7);
      set_busy(0);
      psp_store_u8(ctx() + LOBBY_CONTEXT_SESSION_STEP, 0);
    } else if (reg(R_V0) == NO) {
      KIT_CALL_NOADDR_WITH(46, game_sub::text_panel_clear, panel());
      set_mode(0);
      set_busy(0);
    }
  } else if (mode() == 32) {
    KIT_CALL_NOADDR_WITH(47, lobby_mode32_update, kit::add(ctx(), LOBBY_CONTEXT_MODE32_SCREEN));
  } else if (mode() == 33) {
    reg(R_A0) = panel();
    KIT_CALL_NOADDR(48, game_sub::text_panel_yes_no_step);
    if (reg(R_V0) == NO) {
      KIT_CALL_NOADDR_WITH(49, game_sub::text_panel_clear, panel());
      set_mode(8);
      set_busy(0);
    } else if (reg(R_V0) == YES) {
      // The panel stays up here; mode 34 clears it when its sequence ends.
      set_mode(34);
      psp_store_u8(ctx() + LOBBY_CONTEXT_SESSION_STEP, 0);
    }
    // Tested after the answer, so a raised event replaces the mode that yes or no has just set.
    if ((psp_load_u32(session() + NET_SESSION_EVENTS) & EVENT_BIT) != 0) {
      clear_session_event();
      set_mode(37);
      psp_store_u8(ctx() + LOBBY_CONTEXT_SESSION_STEP, 0);
    }
  } else if (mode() == 34) {
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(50, session_sequence_d);
    if (reg(R_V0) == 0 || reg(R_V0) == 1) {
      // Saved because clearing the panel may overwrite v0, and the result still has to choose the
      // mode: 1 goes back to waiting in mode 8, 0 to free movement.
      reg(R_S3) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(51, game_sub::text_panel_clear, panel());
      set_mode(reg(R_S3) == 1 ? 8 : 0);
      set_busy(0);
    }
  } else if (mode() == 35) {
    KIT_CALL_NOADDR_WITH(52, lobby_mode35_update, kit::add(ctx(), LOBBY_CONTEXT_MODE35_SCREEN));
  } else if (mode() == 36) {
    KIT_LABEL(0x09a7abc4);  // the conversation topic's case
    // Offset 0: this update gets the context itself, not a record inside it.
    KIT_CALL_NOADDR_WITH(53, lobby_mode36_update, kit::add(ctx(), 0));
  } else if (mode() == 42) {
    KIT_CALL_NOADDR_WITH(54, info_menu_update, kit::add(ctx(), LOBBY_CONTEXT_INFO_MENU));
  } else if (mode() == 43) {
    KIT_CALL_NOADDR_WITH(55, lobby_mode43_update, kit::add(ctx(), LOBBY_CONTEXT_MODE43_SCREEN));
  } else if (mode() == 44) {
    KIT_CALL_NOADDR_WITH(56, lobby_mode44_update, kit::add(ctx(), LOBBY_CONTEXT_MODE44_SCREEN));
  } else if (mode() == 45) {
    KIT_CALL_NOADDR_WITH(57, lobby_mode45_update, kit::add(ctx(), LOBBY_CONTEXT_MODE45_SCREEN));
  } else if (mode() == 46) {
    KIT_CALL_NOADDR_WITH(58, lobby_mode46_update, kit::add(ctx(), LOBBY_CONTEXT_MODE46_SCREEN));
  } else if (mode() == 56) {
    KIT_LABEL(0x09a7b070);  // the scene menu's case, in the tail
    KIT_CALL_NOADDR_WITH(59, lobby_mode56_update, kit::add(ctx(), LOBBY_CONTEXT_MODE56_SCREEN));
  } else if (mode() == 57) {
    KIT_CALL_NOADDR_WITH(60, lobby_mode57_update, kit::add(ctx(), LOBBY_CONTEXT_MODE57_SCREEN));
  } else if (mode() == 58) {
    KIT_CALL_NOADDR_WITH(61, lobby_mode58_update, kit::add(ctx(), LOBBY_CONTEXT_MODE58_SCREEN));
  } else if (mode() == 62) {
    // The first frame only zeroes the delay. The sound bank is queried from the next frame on, and
    // an answer of 0 lets the mode 29 request go out with the full 32-bit argument.
    if (psp_load_u32(ctx() + LOBBY_CONTEXT_MODE62_DELAY) != 0) {
      psp_store_u32(ctx() + LOBBY_CONTEXT_MODE62_DELAY, 0);
    } else {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = SESSION_BANK;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(62, eboot::voice_query_positive);
      if (reg(R_V0) == 0) {
        reg(R_A0) = ctx();
        reg(R_A1) = psp_load_u32(ctx() + LOBBY_CONTEXT_MODE62_ARG);
        KIT_CALL_NOADDR(63, ctl_request_mode29);
      }
    }
  } else if (mode() == 63) {
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    KIT_CALL_NOADDR(64, game_sub::game_sub_step_object);
  }
// Early exits jump here instead of returning, so that the frame is closed and the saved registers
// are restored.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
