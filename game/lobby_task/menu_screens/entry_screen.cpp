// The entry screen (lobby mode 2): its reset and its frame routine, one guest procedure whose
// states are entries of it reached through the state table inside its 48-byte frame: 0 starts the
// talk and prepares the group rows and the read buffer, 1 takes an entry already held or goes on
// to the group list, 2 places the group cursor by mode; then the group list, the group file read,
// the entry list, the price question and payment, the network question, the options form and the
// posting; the cancel of a held entry with its refund and network request; the direct group of
// mode 5; the download data and its slots. Every state ends in the common end, which types the
// talk page, draws the lists and closes the frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/lobby_task/menu_screens/entry_screen_steps.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using namespace entry_screen;
using kit::reg;

namespace {

constexpr u32 READ_BUFFER_ID = 25, READ_BUFFER_SIZE = 0x20000;
constexpr u32 TEXT_INPUT_BYTES = 18, INFO_INPUT_BYTES = 66;
constexpr u32 MODES = 6;
constexpr u32 HELD_PAGE_NEAR = 8, HELD_PAGE_FAR = 10, GROUP_PAGE = 0;
constexpr u32 HELD_STATE = 16, HELD_INPUT_BLOCK = 20;
constexpr u32 DIRECT_GROUP_STATE = 20;
constexpr u32 UNEQUIPPED_NOTICE = 11;
constexpr u32 CONDITION_B = 36, CONDITION_C = 43;

u32 group_cursor() { return kit::sext16(psp_load_u16(reg(R_S1) + ENTRY_LIST_MENU_GROUP_CURSOR)); }
void set_group_cursor(u32 row) { psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_GROUP_CURSOR, row); }

// The cursor at cap - 1 at most.
u32 cursor_capped(u32 row, u32 cap) { return kit::slt(row, cap) == 0 ? cap - 1 : row; }
// The cursor less `base`, held at 0 from below.
u32 cursor_less(u32 base) {
  const u32 row = kit::sub(group_cursor(), base);
  return kit::slt(row, 0) != 0 ? 0 : row;
}

constexpr u32 CHOSEN = 0, BACKED_OUT = 3;
constexpr u32 POSTED = 0, NOTICE_ACKNOWLEDGED = 1;
constexpr u32 LOADED = 1, GAVE_UP = 2;
constexpr u32 FORM_DONE = 1;
constexpr u32 MOTION_SET = 0, MOTION_ACCEPTED = 116;
constexpr u32 BLOCK_FRAMES = 20;
constexpr u32 VIEWS = 3;
constexpr u32 DOWNLOAD_SLOTS = 6;
constexpr u32 NOTICE_FLAGS = 2, NOTICE_LINES = 18;
constexpr u32 SESSION_CANCEL_HERE = 1;  // the session byte on which a cancel is asked twice or refunded

// The talk pages of the entry screen's script.
constexpr u32 PAGE_READING = 1, PAGE_PRICE = 2, PAGE_NETWORK = 3, PAGE_ACCEPTED = 4,
              PAGE_AFTER_SHORT = 5, PAGE_FAREWELL = 6, PAGE_SHORT = 7, PAGE_ACCEPTED_OFFLINE = 8,
              PAGE_FREE = 9, PAGE_CANCEL_AGAIN = 11, PAGE_CANCELLED = 12;

// The states of the machine.
constexpr u32 GROUPS = 3, READING = 4, LIST_READY = 5, LIST = 6, PRICE = 7, NETWORK = 8, FORM = 9,
              POSTING = 10, CLOSING = 11, SHORT = 12, AFTER_SHORT = 13, FAREWELL = 14,
              CANCEL_AGAIN = 17, SESSION_WAIT = 18, CANCELLED = 19, DIRECT_READING = 21,
              DOWNLOAD = 22, SLOTS = 23, NO_SLOTS = 24;

u32 screen_field(u32 offset) { return kit::add(reg(R_S1), offset); }
void clear_list_cursor() { psp_store_u16(screen_field(ENTRY_LIST_MENU_LIST_CURSOR), 0); }
void clear_view() { psp_store_u8(screen_field(ENTRY_LIST_MENU_VIEW), 0); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0; }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 file_system_busy_slot() {
  return psp_load_u32(psp_load_u32(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_VTABLE) + FILE_SYSTEM_VT_IS_BUSY);
}

// The first step of the cancel questions: while the input block runs, the talk step ignores
// the answer keys (the busy flag set).
void input_block_step() {
  const u32 left = psp_load_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK));
  if (left == 0) return;
  psp_store_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK), kit::sub(left, 1));
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_TALK_BUSY, 1);
}

}  // namespace

// The pad of this frame in v0 (buttons_unless_blocked(GameState), low 16 bits).
#define ENTRY_PAD(n)                                    \
  do {                                                  \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);           \
    KIT_CALL_NOADDR(n, eboot::buttons_unless_blocked);  \
    reg(R_V0) &= 0xFFFF;                                \
  } while (0)

// v0 = the FileSystem's pending-read status, 0 when no read is pending.
#define ENTRY_READ_PENDING(n)                           \
  do {                                                  \
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);          \
    KIT_CALL_TO_NOADDR(n, file_system_busy_slot());     \
  } while (0)

// In mode 5 the character who took the entry plays its accepting motion.
#define ENTRY_ACCEPTED_MOTION(n)                        \
  do {                                                  \
    if (mode() == MODE_SINGLE_GROUP) {                  \
      reg(R_A0) = reg(R_S2);                            \
      reg(R_A1) = MOTION_SET;                           \
      reg(R_A2) = MOTION_ACCEPTED;                      \
      KIT_CALL_NOADDR(n, lobby_obj_set_motion);         \
    }                                                   \
  } while (0)

// 0x09a86290 rec_clear_96_124: a0 = the EntryListMenu. The reset run before the screen opens.
KIT_BODY(rec_clear_96_124) {
  KIT_ENTER(rec_clear_96_124);
  const u32 screen = reg(R_A0);
  psp_store_u16(screen + ENTRY_LIST_MENU_LIST_CURSOR, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_GROUP_CURSOR, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_INPUT_BLOCK, 0);
  for (u32 b = ENTRY_LIST_MENU_STATE; b <= ENTRY_LIST_MENU_CATEGORY; ++b) psp_store_u8(screen + b, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_FEE, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_CATEGORY_BUFFER, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_FILE_BASE, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_DOWNLOAD_SLOT, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_REQUESTED_FILE, 0xFFFF);
  KIT_RETURN();
}

// 0x09a862d0 entry_screen_frame: a0 = the EntryListMenu. One frame of the screen: the state's
// handler through the state table, or for a state past the table only the common end. The frame
// stays open for the handler and entry_screen_tail closes it.
constexpr kit::frame_layout ENTRY_SCREEN_FRAME_FRAME{
    FRAME, {{R_S0, SAVE_S0}, {R_S1, SAVE_S1}, {R_S2, SAVE_S2}, {R_S3, SAVE_S3}, {R_S4, SAVE_S4}, {R_RA, SAVE_RA}}};
KIT_ENTRIES(entry_screen_frame, inner(0x09a86344), inner(0x09a8646c), inner(0x09a86594), inner(0x09a86600),
            inner(0x09a8661c), inner(0x09a86650), inner(0x09a8666c), inner(0x09a866a0), inner(0x09a866c0),
            inner(0x09a866e8), inner(0x09a86714), inner(0x09a86720), inner(0x09a86750), inner(0x09a86780),
            inner(0x09a8678c), inner(0x09a86790), inner(0x09a86794), inner(0x09a867dc), inner(0x09a86864),
            inner(0x09a868cc), inner(0x09a86918), inner(0x09a869b8), inner(0x09a86b34), inner(0x09a86b98),
            inner(0x09a86bc4), inner(0x09a86c80), inner(0x09a86ca8), inner(0x09a86cdc), inner(0x09a86d48),
            inner(0x09a86d70), inner(0x09a86f7c), inner(0x09a87008), inner(0x09a87080), inner(0x09a870a8),
            inner(0x09a870c8), inner(0x09a8710c), inner(0x09a87150), inner(0x09a87160), inner(0x09a871ec),
            inner(0x09a8722c), inner(0x09a87230));
KIT_BODY(entry_screen_frame) {
  KIT_BEGIN(entry_screen_frame);
  KIT_FRAME_OPEN(ENTRY_SCREEN_FRAME_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(10001, eboot::player_table_get);
  reg(R_S3) = reg(R_V0);
  reg(R_S2) = reg(R_S3) != 0 ? psp_load_u32(reg(R_S3) + PLAYER_CHARACTER_TALK_TARGET) : 0;
  if (screen_state() >= ENTRY_LIST_MENU_STATE_COUNT) {
    reg(R_A0) = reg(R_S1);
    goto tail_a0;
  }
  KIT_JUMP(psp_load_u32(ENTRY_STATE_TABLE + 4 * screen_state()));

  // 0x09a86344 entry_state_0: the talk starts; the group rows, their complete marks, the keyboard
  // buffers and the read buffer are prepared; modes 2 to 4 set up the download data's buffers.
  KIT_LABEL(0x09a86344);  // entry_state_0
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(10101, talk_start);
  set_state(1);
  clear_step();
  psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_LIST_CURSOR, 0);
  if (mode() == MODE_SINGLE_GROUP) {
    KIT_CALL_NOADDR_WITH(10102, entry_groups_fill_c, ::kit::reg(R_S1));
  } else if (mode() < 2) {
    KIT_CALL_NOADDR_WITH(10103, entry_groups_fill_a, ::kit::reg(R_S1));
  } else {
    KIT_CALL_NOADDR_WITH(10104, entry_groups_fill_b, ::kit::reg(R_S1));
  }
  KIT_CALL_NOADDR_WITH(10105, entry_groups_complete_update, ::kit::reg(R_S1));
  reg(R_A0) = kit::add(reg(R_S1), ENTRY_LIST_MENU_TEXT_INPUT);
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_INPUT_BYTES;
  KIT_CALL_NOADDR(10106, eboot::memset);
  reg(R_A0) = kit::add(reg(R_S1), ENTRY_LIST_MENU_INFO_INPUT);
  reg(R_A1) = 0;
  reg(R_A2) = INFO_INPUT_BYTES;
  KIT_CALL_NOADDR(10107, eboot::memset);
  if (psp_load_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER) == 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = READ_BUFFER_ID;
    reg(R_A2) = READ_BUFFER_SIZE;
    KIT_CALL_NOADDR(10108, eboot::res_registry_alloc);
    psp_store_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER, reg(R_V0));
  }
  psp_store_u32(reg(R_S1) + ENTRY_LIST_MENU_FILE_BASE, psp_load_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER));
  KIT_CALL_NOADDR_WITH(10109, rec_b105_below_2, ::kit::reg(R_S1));
  if (reg(R_V0) == 0 && mode() != MODE_SINGLE_GROUP) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10110, eboot::resource_block_setup);
  }
  goto tail;

  // 0x09a8646c entry_state_1: an entry already held goes to the cancel question (state 16) with
  // its id made current; otherwise the list header is cleared and the group cursor comes next.
  // s4 keeps the mode test across the held-entry test.
  KIT_LABEL(0x09a8646c);  // entry_state_1
  KIT_CALL_NOADDR_WITH(10201, rec_b105_below_2, ::kit::reg(R_S1));
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10202, lobby_flag_or_mode_3to5);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(10203, talk_set_page, ::kit::reg(R_S0), reg(R_S4) != 0 ? HELD_PAGE_NEAR : HELD_PAGE_FAR, 0);
    set_state(HELD_STATE);
    psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_INPUT_BLOCK, HELD_INPUT_BLOCK);
    psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_ENTRY_ID,
                  psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA));
    KIT_CALL_NOADDR_WITH(10204, entry_select, ::kit::reg(R_S1));
    goto tail;
  }
  if (reg(R_S4) == 0) KIT_CALL_NOADDR_WITH(10205, talk_set_page, ::kit::reg(R_S0), GROUP_PAGE, 0);
  set_state(kit::add(screen_state(), 1));
  clear_step();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = ENTRY_LIST_MENU_HEADER_SIZE;
  KIT_CALL_NOADDR(10206, eboot::memset);
  goto tail;

  // 0x09a86594 entry_state_2: once the talk choice is answered, the group cursor starts at the
  // highest group the player may open, adjusted by mode, or at the mode's row of the extra group.
  KIT_LABEL(0x09a86594);  // entry_state_2
  KIT_CALL_NOADDR_WITH(10301, entry_talk_choice_step, ::kit::reg(R_S1));
  if (reg(R_V0) != 1) goto tail;
  KIT_CALL_NOADDR_WITH(10302, lobby_menu_sound, ::kit::reg(R_S0), SOUND_FORWARD);
  if (psp_load_u16(reg(R_S1) + ENTRY_LIST_MENU_EXTRA_HELD) != 0) goto extra_by_mode;
  KIT_CALL_NOADDR_WITH(10303, entry_level_reached, ::kit::reg(R_S1));
  set_group_cursor(kit::sext8(reg(R_V0) & 0xFF));
  reg(R_V0) = mode();
  if (reg(R_V0) < MODES) KIT_JUMP(psp_load_u32(ENTRY_CURSOR_ADJUST_CASES + 4 * reg(R_V0)));
  goto join_mode;

  // The cursor adjustments by mode: the highest group reached, fitted to the mode's group rows.
  // 0x09a86600 entry_cursor_cap_5 (mode 0)
  KIT_LABEL(0x09a86600);  // entry_cursor_cap_5
  set_group_cursor(cursor_capped(group_cursor(), 6));
  goto join;

  // 0x09a8661c entry_cursor_less6_cap_2 (mode 1)
  KIT_LABEL(0x09a8661c);  // entry_cursor_less6_cap_2
  set_group_cursor(cursor_capped(cursor_less(6), 3));
  goto join;

  // 0x09a86650 entry_cursor_cap_4 (mode 2)
  KIT_LABEL(0x09a86650);  // entry_cursor_cap_4
  set_group_cursor(cursor_capped(group_cursor(), 5));
  goto join;

  // 0x09a8666c entry_cursor_less5_cap_2 (mode 3)
  KIT_LABEL(0x09a8666c);  // entry_cursor_less5_cap_2
  set_group_cursor(cursor_capped(cursor_less(5), 3));
  goto join;

  // 0x09a866a0 entry_cursor_less8 (mode 4): no upper limit.
  KIT_LABEL(0x09a866a0);  // entry_cursor_less8
  set_group_cursor(cursor_less(8));
  goto join;

  // 0x09a866c0 entry_cursor_extra_by_mode: a screen with an extra group takes the mode's row
  // through the second table; another mode keeps the cursor.
  KIT_LABEL(0x09a866c0);  // entry_cursor_extra_by_mode
extra_by_mode:
  reg(R_V0) = mode();
  if (reg(R_V0) < MODES) KIT_JUMP(psp_load_u32(ENTRY_EXTRA_CURSOR_CASES + 4 * reg(R_V0)));
  goto join_mode;

  // 0x09a866e8 entry_cursor_extra_cond20 (mode 0): row 5 once the extra group's condition holds.
  KIT_LABEL(0x09a866e8);  // entry_cursor_extra_cond20
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  KIT_CALL_NOADDR(11001, game_sub::id_condition_wrapper);
  set_group_cursor(reg(R_V0) != 0 ? 5 : 6);
  goto join;

  // 0x09a86714 entry_cursor_set_3 (mode 1)
  KIT_LABEL(0x09a86714);  // entry_cursor_set_3
  set_group_cursor(3);
  goto join;

  // 0x09a86720 entry_cursor_extra_cond36 (mode 2)
  KIT_LABEL(0x09a86720);  // entry_cursor_extra_cond36
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_B;
  KIT_CALL_NOADDR(11201, game_sub::id_condition_checks);
  set_group_cursor(reg(R_V0) != 0 ? 4 : 5);
  goto join;

  // 0x09a86750 entry_cursor_extra_cond43 (mode 3)
  KIT_LABEL(0x09a86750);  // entry_cursor_extra_cond43
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_C;
  KIT_CALL_NOADDR(11301, game_sub::id_condition_checks);
  set_group_cursor(reg(R_V0) != 0 ? 2 : 3);
  goto join;

  // 0x09a86780 entry_cursor_set_3b (mode 4)
  KIT_LABEL(0x09a86780);  // entry_cursor_set_3b
  set_group_cursor(3);
  goto join;

  // 0x09a8678c entry_cursor_set_0 (mode 5), then the join of state 2: 0x09a86790 entry_state_2_join
  // reloads the mode, 0x09a86794 takes it in v0. Mode 5 opens its one group directly (state 20);
  // the others go to the group list (state 3), with the warning of an unusable weapon.
  KIT_LABEL(0x09a8678c);  // entry_cursor_set_0
  set_group_cursor(0);
  KIT_LABEL(0x09a86790);  // entry_state_2_join
join:
  reg(R_V0) = mode();
  KIT_LABEL(0x09a86794);
join_mode:
  if (reg(R_V0) == MODE_SINGLE_GROUP) {
    set_state(DIRECT_GROUP_STATE);
    goto tail;
  }
  set_state(kit::add(screen_state(), 1));
  if (reg(R_S3) != 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(11501, eboot::pouch_lacks_masked_type2_item);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = UNEQUIPPED_NOTICE;
      KIT_CALL_NOADDR(11502, lobby_post_msg);
    }
  }
  goto tail;

  // 0x09a867dc entry_state_3: the group list. A group of the files starts its read (page 1); the
  // download group starts the download data's load sequence over; backing out ends the talk.
  KIT_LABEL(0x09a867dc);  // entry_state_3
  KIT_CALL_NOADDR_WITH(11601, entry_group_input, ::kit::reg(R_S1));
  if (reg(R_V0) == BACKED_OUT) {
    KIT_CALL_NOADDR_WITH(11602, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
  } else if (reg(R_V0) == CHOSEN) {
    if (psp_load_u8(screen_field(ENTRY_LIST_MENU_CATEGORY)) >= ENTRY_LIST_MENU_DOWNLOAD_GROUP) {
      set_state(DOWNLOAD);
      psp_store_u32(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_STATE, 0);
    } else {
      KIT_CALL_NOADDR_WITH(11603, entry_group_file_request, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(11604, talk_set_page, ::kit::reg(R_S0), PAGE_READING, 0);
      set_state(READING);
    }
  }
  goto tail;

  // 0x09a86864 entry_state_4: page 1 types on (CIRCLE or CROSS shows it whole) until the group's
  // file has been read.
  KIT_LABEL(0x09a86864);  // entry_state_4
  {
    const u32 typing = psp_load_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING);
    if (kit::slt(typing, 0) == 0) psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING, kit::add(typing, 1));
  }
  ENTRY_PAD(11701);
  if ((reg(R_V0) & PAD_CIRCLE_OR_CROSS) != 0) psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
  ENTRY_READ_PENDING(11702);
  if (reg(R_V0) == 0) set_state(LIST_READY);
  goto tail;

  // 0x09a868cc entry_state_5: page 1 answered: the entry list opens on its first entry.
  KIT_LABEL(0x09a868cc);  // entry_state_5
  KIT_CALL_NOADDR_WITH(11801, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) != 0) {
    set_state(LIST);
    clear_step();
    clear_list_cursor();
    clear_view();
    KIT_CALL_NOADDR_WITH(11802, entry_select, ::kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(11803, lobby_menu_sound, ::kit::reg(R_S0), SOUND_FORWARD);
  }
  goto tail;

  // 0x09a86918 entry_state_6: the entry list. A chosen entry asks its price (page 2, or page 9
  // for a free one); backing out returns to the group list, or in mode 5 ends the talk.
  KIT_LABEL(0x09a86918);  // entry_state_6
  KIT_CALL_NOADDR_WITH(11901, entry_list_select_step, ::kit::reg(R_S1));
  if (reg(R_V0) == BACKED_OUT) {
    if (mode() != MODE_SINGLE_GROUP) {
      set_state(GROUPS);
      clear_list_cursor();
    } else {
      KIT_CALL_NOADDR_WITH(11902, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
      set_state(FAREWELL);
      KIT_CALL_NOADDR_WITH(11903, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    }
  } else if (reg(R_V0) == CHOSEN) {
    ENTRY_PAGE(11904, kit::slt(0, psp_load_u32(screen_field(ENTRY_LIST_MENU_FEE))) != 0 ? PAGE_PRICE : PAGE_FREE);
    set_state(PRICE);
  }
  goto tail;

  // 0x09a869b8 entry_state_7: the answer to the price page. Yes pays the fee: funds short show
  // page 7; a paid entry ends the talk in modes 0 and 1, and in the others is copied out of its
  // download slot and then asks the network question or, offline, ends with the paid sound.
  KIT_LABEL(0x09a869b8);  // entry_state_7
  KIT_CALL_NOADDR_WITH(12001, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) == 0) goto tail;
  if (talk_choice() != 0) {
    set_state(AFTER_SHORT);
    KIT_CALL_NOADDR_WITH(12002, talk_set_page, ::kit::reg(R_S0), PAGE_AFTER_SHORT, 0);
    KIT_CALL_NOADDR_WITH(12003, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    goto tail;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(screen_field(ENTRY_LIST_MENU_ENTRY_ID));
  KIT_CALL_NOADDR(12004, entry_fee_pay);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(12005, talk_set_page, ::kit::reg(R_S0), PAGE_SHORT, 0);
    set_state(SHORT);
    KIT_CALL_NOADDR_WITH(12006, lobby_menu_sound, ::kit::reg(R_S0), SOUND_SHORT);
    goto tail;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12007, lobby_entry_flag_set);
  KIT_CALL_NOADDR_WITH(12008, rec_b105_below_2, ::kit::reg(R_S1));
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(12009, talk_set_page, ::kit::reg(R_S0), PAGE_ACCEPTED, 0);
    set_state(CLOSING);
    goto tail;
  }
  KIT_CALL_NOADDR_WITH(12010, download_entry_copy_out, ::kit::reg(R_S1));
  if (network_play()) {
    KIT_CALL_NOADDR_WITH(12011, talk_set_page, ::kit::reg(R_S0), PAGE_NETWORK, 0);
    set_state(NETWORK);
    goto tail;
  }
  ENTRY_ACCEPTED_MOTION(12012);
  KIT_CALL_NOADDR_WITH(12013, talk_set_page, ::kit::reg(R_S0), PAGE_ACCEPTED_OFFLINE, 0);
  set_state(CLOSING);
  ENTRY_EFFECT(12014, EFFECT_PAID);
  goto tail;

  // 0x09a86b34 entry_state_8: the network question: yes fills the options form first, no posts
  // the entry at once.
  KIT_LABEL(0x09a86b34);  // entry_state_8
  KIT_CALL_NOADDR_WITH(12101, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() == 0) {
      set_state(FORM);
      clear_step();
      KIT_CALL_NOADDR_WITH(12102, lobby_menu_sound, ::kit::reg(R_S0), SOUND_FORWARD);
    } else {
      set_state(POSTING);
      clear_step();
      KIT_CALL_NOADDR_WITH(12103, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    }
  }
  goto tail;

  // 0x09a86b98 entry_state_9: the options form, until it is done.
  KIT_LABEL(0x09a86b98);  // entry_state_9
  KIT_CALL_NOADDR_WITH(12201, options_form_step, ::kit::reg(R_S1));
  if (reg(R_V0) == FORM_DONE) {
    set_state(POSTING);
    clear_step();
  }
  goto tail;

  // 0x09a86bc4 entry_state_10: the posting to the network session. Posted: the accepted page (8
  // without options, else 4); a failure acknowledged gives the fee back and ends the talk.
  KIT_LABEL(0x09a86bc4);  // entry_state_10
  KIT_CALL_NOADDR_WITH(12301, entry_session_post_step, ::kit::reg(R_S1));
  if (reg(R_V0) == NOTICE_ACKNOWLEDGED) {
    KIT_CALL_NOADDR_WITH(12302, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    KIT_CALL_NOADDR_WITH(12303, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
    KIT_CALL_NOADDR_WITH(12304, entry_fee_refund, ::kit::reg(R_S1));
  } else if (reg(R_V0) == POSTED) {
    KIT_CALL_NOADDR_WITH(12305, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    ENTRY_ACCEPTED_MOTION(12306);
    ENTRY_PAGE(12307, psp_load_u8(screen_field(ENTRY_LIST_MENU_SELECTOR)) == 0 ? PAGE_ACCEPTED_OFFLINE : PAGE_ACCEPTED);
    set_state(CLOSING);
  }
  goto tail;

  // 0x09a86c80 entry_state_11: the last page after an accepted entry.
  KIT_LABEL(0x09a86c80);  // entry_state_11
  KIT_CALL_NOADDR_WITH(12401, talk_update_choice, ::kit::reg(R_S0), 0);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(12402, entry_screen_close, ::kit::reg(R_S1));
  goto tail;

  // 0x09a86ca8 entry_state_12: the funds-short page, then page 5.
  KIT_LABEL(0x09a86ca8);  // entry_state_12
  KIT_CALL_NOADDR_WITH(12501, talk_update_choice, ::kit::reg(R_S0), 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(12502, talk_set_page, ::kit::reg(R_S0), PAGE_AFTER_SHORT, 0);
    set_state(AFTER_SHORT);
  }
  goto tail;

  // 0x09a86cdc entry_state_13: page 5: yes returns to the entry list with its cursor, no ends the
  // talk.
  KIT_LABEL(0x09a86cdc);  // entry_state_13
  KIT_CALL_NOADDR_WITH(12601, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() == 0) {
      set_state(LIST);
      clear_step();
      KIT_CALL_NOADDR_WITH(12602, lobby_menu_sound, ::kit::reg(R_S0), SOUND_FORWARD);
    } else {
      KIT_CALL_NOADDR_WITH(12603, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
      set_state(FAREWELL);
      KIT_CALL_NOADDR_WITH(12604, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    }
  }
  goto tail;

  // 0x09a86d48 entry_state_14: the farewell page.
  KIT_LABEL(0x09a86d48);  // entry_state_14
  KIT_CALL_NOADDR_WITH(12701, talk_update_choice, ::kit::reg(R_S0), 0);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(12702, entry_screen_close, ::kit::reg(R_S1));
  goto tail;

  // 0x09a86d70 entry_state_16: the cancel question of a held entry. SQUARE turns the list's view
  // while it is open. Yes cancels: the fee comes back offline and in modes 0 and 1; in network
  // play the session is asked to drop the entry, with a second question first when the entry was
  // posted with options, and the refund only where the session byte allows it.
  KIT_LABEL(0x09a86d70);  // entry_state_16
  input_block_step();
  KIT_CALL_NOADDR_WITH(12801, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) == 0) {
    ENTRY_PAD(12802);
    if ((reg(R_V0) & PAD_SQUARE) != 0) {
      {
        const u32 view = kit::add(psp_load_u8(screen_field(ENTRY_LIST_MENU_VIEW)), 1) & 0xFF;
        psp_store_u8(screen_field(ENTRY_LIST_MENU_VIEW), view == VIEWS ? 0 : view);
      }
      KIT_CALL_NOADDR_WITH(12803, lobby_menu_sound, ::kit::reg(R_S0), SOUND_ACK);
    }
    goto tail;
  }
  if (talk_choice() != 0) {
    KIT_CALL_NOADDR_WITH(12804, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
    set_state(FAREWELL);
    KIT_CALL_NOADDR_WITH(12805, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    goto tail;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12806, lobby_entry_flag_clear);
  KIT_CALL_NOADDR_WITH(12807, rec_b105_below_2, ::kit::reg(R_S1));
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(12808, entry_fee_refund, ::kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(12809, talk_set_page, ::kit::reg(R_S0), PAGE_NETWORK, 0);
    set_state(FAREWELL);
    goto tail;
  }
  if (!network_play()) {
    KIT_CALL_NOADDR_WITH(12810, entry_fee_refund, ::kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(12811, talk_set_page, ::kit::reg(R_S0), PAGE_CANCELLED, 0);
    set_state(FAREWELL);
    ENTRY_EFFECT(12812, EFFECT_CANCELLED);
    goto tail;
  }
  psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 0);
  if (psp_load_u8(session() + NET_SESSION_HOST_FLAG) != SESSION_CANCEL_HERE) {
    set_state(SESSION_WAIT);
    KIT_CALL_NOADDR_WITH(12813, lobby_menu_sound, ::kit::reg(R_S0), SOUND_CANCEL_ASK);
    KIT_CALL_NOADDR_WITH(12814, eboot::session_request_post, session());
  } else if (psp_load_u8(screen_field(ENTRY_LIST_MENU_SELECTOR)) != 0) {
    KIT_CALL_NOADDR_WITH(12815, talk_set_page, ::kit::reg(R_S0), PAGE_CANCEL_AGAIN, 0);
    set_state(CANCEL_AGAIN);
    psp_store_u16(screen_field(ENTRY_LIST_MENU_INPUT_BLOCK), BLOCK_FRAMES);
    KIT_CALL_NOADDR_WITH(12816, lobby_menu_sound, ::kit::reg(R_S0), SOUND_CANCEL_ASK);
    psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 1);
  } else {
    KIT_CALL_NOADDR_WITH(12817, entry_fee_refund, ::kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(12818, eboot::session_request_post, session());
    set_state(SESSION_WAIT);
    psp_store_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND), 1);
  }
  goto tail;

  // 0x09a86f7c entry_state_17: the second cancel question: yes gives the fee back and asks the
  // session to drop the entry.
  KIT_LABEL(0x09a86f7c);  // entry_state_17
  input_block_step();
  KIT_CALL_NOADDR_WITH(12901, talk_update_choice, ::kit::reg(R_S0), 2);
  if (reg(R_V0) != 0) {
    if (talk_choice() != 0) {
      KIT_CALL_NOADDR_WITH(12902, talk_set_page, ::kit::reg(R_S0), PAGE_FAREWELL, 0);
      set_state(FAREWELL);
      KIT_CALL_NOADDR_WITH(12903, lobby_menu_sound, ::kit::reg(R_S0), SOUND_BACK);
    } else {
      KIT_CALL_NOADDR_WITH(12904, entry_fee_refund, ::kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(12905, eboot::session_request_post, session());
      set_state(SESSION_WAIT);
    }
  }
  goto tail;

  // 0x09a87008 entry_state_18: the wait until the session has no request outstanding, then the
  // cancelled page (with the cancel sound where the road asked for it).
  KIT_LABEL(0x09a87008);  // entry_state_18
  if (psp_load_u32(session() + NET_SESSION_REQUESTS) == 0) {
    KIT_CALL_NOADDR_WITH(13001, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    if (psp_load_u8(screen_field(ENTRY_LIST_MENU_CANCEL_SOUND)) != 0) ENTRY_EFFECT(13002, EFFECT_CANCELLED);
    KIT_CALL_NOADDR_WITH(13003, talk_set_page, ::kit::reg(R_S0), PAGE_CANCELLED, 0);
    set_state(CANCELLED);
  }
  goto tail;

  // 0x09a87080 entry_state_19: the cancelled page.
  KIT_LABEL(0x09a87080);  // entry_state_19
  KIT_CALL_NOADDR_WITH(13101, talk_update_choice, ::kit::reg(R_S0), 0);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(13102, entry_screen_close, ::kit::reg(R_S1));
  goto tail;

  // 0x09a870a8 entry_state_20: mode 5 reads its one group's file at once.
  KIT_LABEL(0x09a870a8);  // entry_state_20
  psp_store_u8(screen_field(ENTRY_LIST_MENU_CATEGORY), 0);
  psp_store_u8(screen_field(ENTRY_LIST_MENU_ROW_GROUP), 0);
  KIT_CALL_NOADDR_WITH(13201, entry_group_file_request, ::kit::reg(R_S1));
  set_state(DIRECT_READING);
  goto tail;

  // 0x09a870c8 entry_state_21: the file read, the entry list opens (no sound).
  KIT_LABEL(0x09a870c8);  // entry_state_21
  ENTRY_READ_PENDING(13301);
  if (reg(R_V0) == 0) {
    set_state(LIST);
    clear_step();
    clear_list_cursor();
    clear_view();
    KIT_CALL_NOADDR_WITH(13302, entry_select, ::kit::reg(R_S1));
  }
  goto tail;

  // 0x09a8710c entry_state_22: the download data's load sequence: loaded, the slots are scanned;
  // given up at its retry prompt, back to the group list.
  KIT_LABEL(0x09a8710c);  // entry_state_22
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(13401, eboot::download_data_load_step);
  if (reg(R_V0) == GAVE_UP) {
    set_state(GROUPS);
    clear_list_cursor();
  } else if (reg(R_V0) == LOADED) {
    set_state(SLOTS);
  }
  goto tail;

  // 0x09a87150 entry_state_23: the ids of the usable download slots packed into the download
  // row, then the entry list (page 1) or, with none, the notice panel. The loop (head 0x09a87160
  // entry_state_23_loop) keeps s2 the slot, s3 the ids found, s4 the next free place of the row.
  KIT_LABEL(0x09a87150);  // entry_state_23
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = screen_field(ENTRY_LIST_MENU_ID_ROWS + ENTRY_LIST_MENU_ROW_STRIDE * ENTRY_LIST_MENU_DOWNLOAD_GROUP);
  for (;;) {
    KIT_LABEL(0x09a87160);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(13501, download_slot_entry);
    if (reg(R_V0) != 0) {
      psp_store_u16(reg(R_S4), psp_load_u16(reg(R_V0) + ENTRY_DATA_HEADER_ID));
      reg(R_S4) = kit::add(reg(R_S4), 2);
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (kit::slt(reg(R_S2), DOWNLOAD_SLOTS) == 0) break;
  }
  psp_store_u8(screen_field(ENTRY_LIST_MENU_GROUP_COUNTS + ENTRY_LIST_MENU_DOWNLOAD_GROUP), reg(R_S3));
  if (reg(R_S3) != 0) {
    KIT_CALL_NOADDR_WITH(13502, talk_set_page, ::kit::reg(R_S0), PAGE_READING, 0);
    set_state(LIST_READY);
    goto tail;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(DOWNLOAD_NONE_NOTICE_ID);
  KIT_CALL_NOADDR(13503, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = NOTICE_FLAGS;
  reg(R_A3) = NOTICE_LINES;
  KIT_CALL_NOADDR(13504, game_sub::text_panel_init);
  set_state(NO_SLOTS);
  goto tail;

  // 0x09a871ec entry_state_24: the no-slot notice stays until CROSS, then the group list. Then
  // 0x09a8722c entry_screen_tail, the common end of every state (0x09a87230 with a0 the screen
  // already set): the talk page typed, the lists drawn, the frame routine's frame closed.
  KIT_LABEL(0x09a871ec);  // entry_state_24
  ENTRY_PAD(13601);
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(13602, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    KIT_CALL_NOADDR_WITH(13603, lobby_menu_sound, ::kit::reg(R_S0), SOUND_ACK);
    set_state(GROUPS);
    clear_list_cursor();
  }
  KIT_LABEL(0x09a8722c);  // entry_screen_tail
tail:
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a87230);
tail_a0:
  KIT_CALL_NOADDR(13604, entry_talk_text_step);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(13605, entry_screen_lists_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87260 rec_set_b105: a0 = the EntryListMenu, a1 the mode (its low byte is kept).
KIT_BODY(rec_set_b105) {
  KIT_ENTER(rec_set_b105);
  psp_store_u8(reg(R_A0) + ENTRY_LIST_MENU_LIST_SET, reg(R_A1));
  KIT_RETURN();
}

}  // namespace game::lobby_task
