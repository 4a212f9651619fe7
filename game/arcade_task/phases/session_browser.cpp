// The arcade task's session browser: the search for hosted sessions, the list of up to four, the
// fetch of the chosen session's entry (a built-in one loaded from the disc, a received one copied
// from the entry buffer), the yes/no confirmation, the passcode, the join with its player-record
// build, the avatar's leaving motion and fade, and the failure notices. One phase method whose
// state updates and draw entries are entries of its own frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/ui_sprite.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/peer_exchange.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0, +4, +8 the stacked arguments of the sound and sprite requests, +16 a phase
// pointer's copy, s0 +32 (the task), s1 +36 (the value a state keeps across its calls: the listed
// session, the entry buffer, the join's result code, the passcode digit drawn), ra +40.
constexpr u32 FRAME = 48, PHASE_COPY = 16;
// The length of both the update table and the draw table. A state value is checked against it
// before either jump.
constexpr u32 STATES = 14;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
// The numbers are indexes into the two guest tables, so a state can't be renumbered without
// changing both.
constexpr u32 STATE_SEARCH = 1, STATE_SEARCHING = 2, STATE_LIST = 3, STATE_JOINING = 4, STATE_FETCH = 5;
constexpr u32 STATE_FETCH_FAILED = 6, STATE_CONFIRM = 7, STATE_PASSCODE = 8, STATE_LOAD = 9;
constexpr u32 STATE_AVATAR = 10, STATE_CLOSE = 11, STATE_NOTICE = 12, STATE_NOT_MET = 13;
// These are indexes into the table of message ids, not ids themselves; msg_id turns them into ids.
constexpr u32 MSG_SEARCHING = 37, MSG_FETCHING = 59, MSG_CONFIRM = 70, MSG_PASSCODE = 71, MSG_FULL = 72;
constexpr u32 MSG_REFUSED = 73, MSG_VANISHED = 74, MSG_JOIN_FAILED = 75, MSG_TRANSFER_FAILED = 95;
constexpr u32 MSG_FETCH_FAILED = 96, MSG_TITLE = 98, MSG_NOT_MET = 119;
constexpr u32 PANEL_PROMPT = 0, PANEL_NOTICE = 1, PANEL_FAILURE = 2, PANEL_ATTRIBUTE = 18;
// Result codes of a join. State 4 picks its message by them, and a vanished session is stored
// under the same code when a lookup finds it gone.
constexpr u32 CODE_VANISHED = 0x8014, CODE_FULL = 0x8012, CODE_REFUSED = 0x8011;
constexpr u32 EVENT_SESSION_LOST = 0x200;
// Eight address bytes are copied, but the first six alone decide whether a list slot is empty. The
// passcode buffer has 18 bytes for four digits, so zeros follow the last digit.
constexpr u32 LIST_ROWS = 4, ADDRESS_BYTES = 8, STATION_BYTES = 6, DIGITS = 4, CODE_BYTES = 18;
// The entry buffer is block 17, with 0x6800 (26624) bytes; the same size is used for its
// allocation and for the copy out of it.
constexpr u32 ENTRY_BLOCK = 17, STAGING_BLOCK = 23, ENTRY_BYTES = 0x6800;
constexpr u32 BUILD_STEPS = 5, OWN_SLOT = 5, MOTION_BUSY = 1, MOTION_LEAVING = 699;
constexpr u32 BACKDROP_PICTURE = 3;
// The PlayerManager's load states, which a join clears.
constexpr u32 PLAYER_JOIN_WORD_COUNT = 6;
// A listed session's SessionListRecord: the word whose low half is its entry id, the passcode flag, the
// capacity and the occupancy.
// The session's word +32 of its transfer request: the entry data's status (0 done, 2 and 3 failed).
constexpr u32 TRANSFER_STATUS = NET_SESSION_TRANSFER + PEER_EXCHANGE_STATUS;
// The passcode's drawing: digits at 212 + 16 i, y 128; the marks over and under the digit.
constexpr u32 CODE_LAYER = 14, CODE_TEXT_LAYER = 5, CODE_GLYPH = 16;
// The digits stand at x 212, 228, 244 and 260. A mark begins 3 to the left of its digit, so digit
// 2 has its marks at 209 + 32 = 241.
constexpr u32 DIGIT_X = 212, DIGIT_Y = 128, DIGIT_STEP = 16, MARK_X = 209, MARK_UP_Y = 112, MARK_DOWN_Y = 144;
constexpr u32 MARK_ALPHA = 255, MARK_DOWN_MODE = 4;
constexpr u32 MARK_RED = 0, MARK_GREEN = 192, MARK_BLUE = 64;

// Works only once s0 holds the task, which the method sets before its first call.
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
// Sign-extends a byte field, so 0xFF reads as 0xFFFFFFFF. Compared as unsigned with a table
// length, such a value falls outside the table instead of indexing it.
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 session_word(u32 field) { return psp_load_u32(kit::add(session(), field)); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
// Takes effect in the next frame, when the byte is copied into the current state. The rest of this
// frame still draws the old state.
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
u32 entry_id() { return psp_load_u16(task(ARCADE_TASK_ENTRY_ID)); }
u32 code_digit() { return psp_load_u32(task(ARCADE_TASK_CODE_DIGIT)); }

}  // namespace

// text_panel_init(panel, KIND, the text of message K, 18).
#define BROWSER_PANEL(N, KIND, K)                             \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = msg_id(K);                                      \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                     \
  reg(R_A2) = reg(R_V0);                                      \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                   \
  reg(R_A1) = (KIND);                                         \
  reg(R_A3) = PANEL_ATTRIBUTE;                                \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_init)

// The registry's block BLOCK freed when it exists.
#define BROWSER_BLOCK_RELEASE(N, BLOCK)                       \
  KIT_CALL_NOADDR_WITH(N##1, eboot::res_registry_find, psp_load_u32(RESOURCE_REGISTRY_PTR), BLOCK); \
  if (reg(R_V0) != 0) {                                       \
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);          \
    reg(R_A1) = (BLOCK);                                      \
    KIT_CALL_NOADDR(N##2, eboot::res_registry_free_id);       \
  }

// The vanished session's notice: message 74 with the code 0x8014.
#define BROWSER_VANISHED(N)                                   \
  BROWSER_PANEL(N, PANEL_FAILURE, MSG_VANISHED);              \
  psp_store_u32(task(ARCADE_TASK_CREATE_RESULT), CODE_VANISHED)

// After the join's request: the player-record build armed for the frame's tail, the notice.
#define BROWSER_JOIN_START(N)                                                                         \
  set_next(STATE_JOINING);                                                                            \
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);                                                    \
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);                                                       \
  reg(R_A0) = reg(R_S0);                                                                              \
  KIT_CALL_NOADDR(N##1, arcade_player_slots_clear);                                                   \
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);                                                      \
  psp_store_u8(task(ARCADE_TASK_SPAWN_COUNT), BUILD_STEPS);                                           \
  for (u32 w = 0; w < PLAYER_JOIN_WORD_COUNT; ++w)                                                    \
    psp_store_u32(kit::add(psp_load_u32(PLAYER_MANAGER_PTR), PLAYER_MANAGER_LOAD_STATES + 4 * w), 0); \
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 1);                                                    \
  psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), 0);                                                     \
  BROWSER_PANEL(N##2, PANEL_NOTICE, MSG_SEARCHING);                                                   \
  KIT_CALL_NOADDR_WITH(N##3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0))

// A notice state (12, 13): a session lost while the notice shows turns it into the vanished
// session's notice; Cross goes back to the list and frees the entry buffer.
#define BROWSER_NOTICE(N)                                                                  \
  if ((session_word(NET_SESSION_EVENTS) & EVENT_SESSION_LOST) != 0) {                              \
    KIT_CALL_NOADDR_WITH(N##1, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS)); \
    if (reg(R_V0) == 0) {                                                                  \
      psp_store_u32(task(ARCADE_TASK_CREATE_RESULT), CODE_VANISHED);                       \
      psp_store_u32(kit::add(session(), NET_SESSION_EVENTS), session_word(NET_SESSION_EVENTS) & ~EVENT_SESSION_LOST); \
      KIT_CALL_NOADDR_WITH(N##2, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR)); \
      BROWSER_PANEL(N##3, PANEL_FAILURE, MSG_VANISHED);                                    \
    }                                                                                      \
  }                                                                                        \
  if ((pressed() & BUTTON_CROSS) != 0) {                                                   \
    KIT_CALL_NOADDR_WITH(N##4, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));  \
    KIT_CALL_NOADDR_WITH(N##5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                             \
    set_next(STATE_LIST);                                                                  \
    BROWSER_BLOCK_RELEASE(N##6, ENTRY_BLOCK);                                              \
  }

// 0x09a61820 arcade_session_browser: a0 the task. The failure watch ends the frame at once (its
// value in v0); otherwise the state copy, the play clock, the state's update (through the update
// table, each update going on at the common tail 0x09a629c4), the build step, scene, backdrop and
// title, the state's draw entry (through the draw table, each going on at the drawing end
// 0x09a62b50), the panel, and the passcode while the state is 8. The loops of the choosing
// action's address copy: 0x09a61ad4 over the four byte pairs (t0 the pair), 0x09a61b00 over the
// pair's two bytes (t1 the byte). 0x09a62bb0 is the passcode digits' loop (s1 the digit);
// 0x09a62c80 follows the last mark's drawing and restores ra, 0x09a62c84 (also reached from a
// state other than 8 with ra restored) frees the frame.
constexpr kit::frame_layout ARCADE_SESSION_BROWSER_FRAME{FRAME, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(arcade_session_browser, inner(0x09a61884), inner(0x09a61890), inner(0x09a618d4), inner(0x09a61934),
            inner(0x09a61ad4), inner(0x09a61b00), inner(0x09a61cd0), inner(0x09a61e44), inner(0x09a61ec8),
            inner(0x09a61f9c), inner(0x09a622a8), inner(0x09a625b8), inner(0x09a626c4), inner(0x09a62708),
            inner(0x09a627b4), inner(0x09a628c0), inner(0x09a629c4), inner(0x09a629c8), inner(0x09a62a8c),
            inner(0x09a62a9c), inner(0x09a62aac), inner(0x09a62b50), inner(0x09a62bb0), resume(0x09a62c80),
            inner(0x09a62c84));
// Updates change the next state and leave the current one alone, so the draw jump later in the
// frame matches the update that ran. An update hands over to the tail instead of returning,
// because the build step and the drawing have to run in the waiting states too.
KIT_BODY(arcade_session_browser) {
  KIT_BEGIN(arcade_session_browser);
  KIT_FRAME_OPEN(ARCADE_SESSION_BROWSER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  // Leaves before the state copy, so a pending next state is kept until the watch answers zero.
  if (reg(R_V0) != 0) {
    KIT_FRAME_RETURN();
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V1) = field_s8(ARCADE_TASK_STATE);
  // The comparison is unsigned after sign extension, so state 0x80 becomes 0xFFFFFF80 and is
  // skipped like 14. Such a frame runs no update and goes to the tail.
  if (reg(R_V1) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_BROWSER_STATES, kit::sll(reg(R_V1), 2))));
  // Enters the tail one step later, so the request byte that the tail tests has to be in v0
  // already.
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto tail_loaded;

  KIT_LABEL(0x09a61884);  // state 0: a fresh start
  psp_store_u8(task(ARCADE_TASK_PEER_ROW), 0);
  // Control runs on into the search, which overwrites this value with 2 in the same frame. The
  // current state stays 0, so this frame still uses the draw entry of state 0.
  set_next(STATE_SEARCH);

  KIT_LABEL(0x09a61890);  // state 1: the search started
  reg(R_A0) = session();
  KIT_CALL_NOADDR(3, eboot::lobby_session_post_kind7);
  set_next(STATE_SEARCHING);
  BROWSER_PANEL(201, PANEL_NOTICE, MSG_SEARCHING);
  goto tail;

  KIT_LABEL(0x09a618d4);  // state 2: the wait for the search
  // The request word drops to zero when nothing is pending. The state changes at once, so the
  // panel is cleared and the sound played a single time.
  if (session_word(NET_SESSION_REQUESTS) == 0) {
    KIT_CALL_NOADDR_WITH(202, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    set_next(STATE_LIST);
    KIT_CALL_NOADDR_WITH(203, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 17, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  KIT_LABEL(0x09a61934);  // state 3: the list
  // Clears the joined host's key in each frame of the list, before any button is read, so no key
  // from an earlier choice is left when a new one is made.
  for (u32 i = 0; i < ADDRESS_BYTES; ++i) psp_store_u8(kit::add(session(), NET_SESSION_JOINED_HOST_KEY + i), 0);
  // Each handled button jumps to the tail, so one counts per frame, in the order Up, Down, Circle,
  // Cross.
  if ((pressed() & BUTTON_UP) != 0) {
    reg(R_V0) = kit::sub(field_s8(ARCADE_TASK_PEER_ROW), 1);
    // The test is signed: from row 0 the subtraction gives 0xFFFFFFFF, which counts as below zero
    // and wraps to row 3.
    psp_store_u8(task(ARCADE_TASK_PEER_ROW), kit::slt(reg(R_V0), 0) != 0 ? LIST_ROWS - 1 : reg(R_V0));
    KIT_CALL_NOADDR_WITH(204, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  if ((pressed() & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::add(field_s8(ARCADE_TASK_PEER_ROW), 1);
    // From row 3 the sum is 4, which wraps to row 0.
    psp_store_u8(task(ARCADE_TASK_PEER_ROW), reg(R_V0) == LIST_ROWS ? 0 : reg(R_V0));
    KIT_CALL_NOADDR_WITH(205, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  if ((pressed() & BUTTON_CIRCLE) != 0) {
    SCREEN_CAMERA(206, R_S0, ARCADE_BROWSER_LEFT_PHASE, PHASE_COPY);
    // The next-state byte stays in the task across a change of phase, so it is set to 0 for the
    // phase that takes over to begin at its start.
    set_next(0);
    KIT_CALL_NOADDR_WITH(207, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  if ((pressed() & BUTTON_CROSS) == 0) goto tail;
  // Copies the chosen row's eight address bytes as four pairs. The byte offset is 2 * t0 + t1, so
  // pair 2, byte 1 is offset 5. Later states look the session up by this copy, not by its row, so
  // it is still found if the list changes order.
  reg(R_T0) = 0;
  KIT_LABEL(0x09a61ad4);  // the choosing action: the session's address, a byte pair at a time
  reg(R_T1) = 0;
  do {
    KIT_LABEL(0x09a61b00);
    reg(R_V0) = kit::add(kit::sll(reg(R_T0), 1), reg(R_T1));
    psp_store_u8(task(kit::add(ARCADE_TASK_OWN_ADDRESS, reg(R_V0))),
                 psp_load_u8(kit::add(kit::add(session(), NET_SESSION_HOSTS),
                                      kit::add(kit::mul(field_s8(ARCADE_TASK_PEER_ROW), NET_STATUS_RECORD_SIZE), reg(R_V0)))));
    reg(R_T1) = kit::add(reg(R_T1), 1);
    // The continue goes to the loop's condition, which still holds here because t0 has not been
    // raised yet; so the second byte of the pair follows.
    if (reg(R_T1) < 2) continue;
    reg(R_T0) = kit::add(reg(R_T0), 1);
    reg(R_T1) = 0;
  } while (reg(R_T0) < ADDRESS_BYTES / 2);
  reg(R_V0) = 0;
  // ORs the six bytes together, which gives zero only if each of them is zero. That marks a row
  // without a session.
  for (u32 i = 0; i < STATION_BYTES; ++i) reg(R_V0) |= psp_load_u8(task(ARCADE_TASK_OWN_ADDRESS + i));
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(208, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));  // an empty slot
    goto tail;
  }
  KIT_CALL_NOADDR_WITH(209, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS));
  // The lookup gives the session's record, or zero if it is gone. A session with 4 of 4 members is
  // turned down, one with 3 of 4 goes on.
  if (reg(R_V0) == 0 ||
      psp_load_u8(kit::add(reg(R_V0), NET_STATUS_RECORD_MEMBERS)) >=
          psp_load_u8(kit::add(reg(R_V0), NET_STATUS_RECORD_MEMBER_LIMIT))) {
    KIT_CALL_NOADDR_WITH(210, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));  // gone from the list, or full
    goto tail;
  }
  psp_store_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT), 0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = ENTRY_BLOCK;
  reg(R_A2) = ENTRY_BYTES;
  // The buffer has to exist before the join request, because a transferred entry is received into
  // it. Later states find it again by its block id.
  KIT_CALL_NOADDR(4, eboot::res_registry_alloc);
  // Presets the answer to yes, so Cross on the confirmation goes ahead unless the player moves to
  // no first.
  psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
  set_next(STATE_FETCH);
  KIT_CALL_NOADDR_WITH(211, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS));
  psp_store_u16(task(ARCADE_TASK_ENTRY_ID), psp_load_u32(kit::add(reg(R_V0), NET_STATUS_RECORD_HOST_WORD)) & 0xFFFF);
  // An id below the limit belongs to a built-in entry, so the join carries no data. From the limit
  // on, the request also gets the buffer's address. State 5 makes the same comparison to choose
  // what it waits for, so the two have to agree.
  if (entry_id() < ARCADE_ENTRY_FIRST_SLOT_ID) {
    reg(R_A0) = session();
    reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);
    KIT_CALL_NOADDR(5, eboot::host_join_by_key);
  } else {
    KIT_CALL_NOADDR_WITH(212, eboot::res_registry_find, psp_load_u32(RESOURCE_REGISTRY_PTR), ENTRY_BLOCK);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = session();
    reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);
    KIT_CALL_NOADDR(6, eboot::host_join_with_transfer);
  }
  KIT_CALL_NOADDR_WITH(213, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  BROWSER_PANEL(214, PANEL_NOTICE, MSG_FETCHING);
  goto tail;

  KIT_LABEL(0x09a61cd0);  // state 5: the wait for the session's entry
  if (entry_id() < ARCADE_ENTRY_FIRST_SLOT_ID) {
    if (session_word(NET_SESSION_REQUESTS) != 0) goto tail;
    // With the requests finished, the result byte tells success from failure. Success leads to the
    // disc load of state 9, since the buffer holds no entry yet.
    if (psp_load_u8(kit::add(session(), NET_SESSION_RESULT)) != 0) {
      set_next(STATE_LOAD);
      goto tail;
    }
    BROWSER_PANEL(215, PANEL_FAILURE, MSG_FETCH_FAILED);
    set_next(STATE_FETCH_FAILED);
    // Frees the buffer already here. State 6 frees it again on Cross, which does no harm because
    // the release first looks the block up.
    BROWSER_BLOCK_RELEASE(216, ENTRY_BLOCK);
    goto tail;
  }
  // The transfer status decides here, not the request word. A value other than 0, 2 or 3 matches
  // no branch, so the state waits another frame. After a failure the buffer stays until Cross is
  // pressed in state 6.
  reg(R_V0) = session_word(TRANSFER_STATUS);
  if (reg(R_V0) == 3) {
    BROWSER_PANEL(217, PANEL_FAILURE, MSG_FETCH_FAILED);
    set_next(STATE_FETCH_FAILED);
  } else if (reg(R_V0) == 2) {
    BROWSER_PANEL(218, PANEL_FAILURE, MSG_TRANSFER_FAILED);
    set_next(STATE_FETCH_FAILED);
  } else if (reg(R_V0) == 0) {
    // The received entry is copied into the quest data area. The block itself stays allocated, and
    // the confirmation's drawing decides when it goes.
    KIT_CALL_NOADDR_WITH(219, eboot::res_registry_find, psp_load_u32(RESOURCE_REGISTRY_PTR), ENTRY_BLOCK);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = QUEST_DATA_AREA;
    reg(R_A2) = ENTRY_BYTES;
    KIT_CALL_NOADDR(7, eboot::memcpy);
    set_next(STATE_CONFIRM);
    KIT_CALL_NOADDR_WITH(220, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  }
  goto tail;

  KIT_LABEL(0x09a61e44);  // state 6: the failed fetch's notice
  // No other button is read, so the notice stays until Cross. The buffer is released here so that
  // the next choice can allocate it afresh.
  if ((pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(221, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    KIT_CALL_NOADDR_WITH(222, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_next(STATE_LIST);
    BROWSER_BLOCK_RELEASE(223, ENTRY_BLOCK);
  }
  goto tail;

  KIT_LABEL(0x09a61ec8);  // state 9: a built-in entry loaded into the entry buffer
  KIT_CALL_NOADDR_WITH(224, eboot::res_registry_find, psp_load_u32(RESOURCE_REGISTRY_PTR), ENTRY_BLOCK);
  // Kept in s1 because the lookup that follows overwrites v0.
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(225, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS));
  // The host can disappear while the disc load runs over several frames, so it is looked up in
  // each of them. If it is gone, the load is given up: its staging block is freed and the loader
  // reset. The entry buffer stays until the notice is closed.
  if (reg(R_V0) == 0) {
    BROWSER_VANISHED(226);
    set_next(STATE_NOTICE);
    BROWSER_BLOCK_RELEASE(227, STAGING_BLOCK);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(8, eboot::quest_data_load_reset);
    goto tail;
  }
  // The halfword load takes the low half of the record's word, the same 16 bits that the mask kept
  // when the session was chosen.
  reg(R_A1) = psp_load_u16(kit::add(reg(R_V0), NET_STATUS_RECORD_HOST_WORD));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A2) = reg(R_S1);
  // Advances the load by one step per frame. The state stays 9 until a step returns nonzero.
  KIT_CALL_NOADDR(9, eboot::quest_data_load_step);
  if (reg(R_V0) != 0) {
    set_next(STATE_CONFIRM);
    KIT_CALL_NOADDR_WITH(228, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  }
  goto tail;

  KIT_LABEL(0x09a61f9c);  // state 7: the confirmation
  KIT_CALL_NOADDR_WITH(229, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS));
  // The record is needed again further down for its passcode flag, after several calls, so it is
  // kept in s1.
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    BROWSER_PANEL(230, PANEL_FAILURE, MSG_VANISHED);
    // Clears the lost-session event, because the notice state tests the same bit and would
    // otherwise build this notice a second time.
    psp_store_u32(kit::add(session(), NET_SESSION_EVENTS), session_word(NET_SESSION_EVENTS) & ~EVENT_SESSION_LOST);
    psp_store_u32(task(ARCADE_TASK_CREATE_RESULT), CODE_VANISHED);
    set_next(STATE_NOTICE);
    goto tail;
  }
  // Left picks yes and is silent when yes is already chosen. The jump to the tail stands outside
  // the inner test, so Cross in the same frame is ignored either way.
  if ((pressed() & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(231, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto tail;
  }
  // Circle doesn't leave at once: like Right it moves the answer to no, and Cross then confirms
  // it.
  if ((pressed() & (BUTTON_RIGHT | BUTTON_CIRCLE)) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      KIT_CALL_NOADDR_WITH(232, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto tail;
  }
  if ((pressed() & BUTTON_CROSS) == 0) goto tail;
  if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
    // The entry buffer isn't released here. The confirmation's drawing does it later in this
    // frame, when it sees that the next state is the list.
    set_next(STATE_LIST);
    KIT_CALL_NOADDR_WITH(233, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id();
  KIT_CALL_NOADDR(10, arcade_entry_find);
  // No record for the id: its requirement counts as met.
  if (reg(R_V0) != 0 && psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_OWN_NAME_COLOUR)) <
                            psp_load_u8(kit::add(reg(R_V0), ARCADE_ENTRY_EXTRA_LINE))) {
    BROWSER_PANEL(234, PANEL_FAILURE, MSG_NOT_MET);
    // State 13 isn't among the states for which the drawing keeps the entry buffer, so the buffer
    // is already freed in this frame.
    set_next(STATE_NOT_MET);
    KIT_CALL_NOADDR_WITH(235, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  // A session with this flag set takes the way through the passcode; otherwise the join is
  // requested at once.
  if (psp_load_u8(kit::add(reg(R_S1), NET_STATUS_RECORD_TEXT_REQUIRED)) != 0) {
    set_next(STATE_PASSCODE);
    reg(R_A0) = task(ARCADE_TASK_CODE_DIGITS);
    reg(R_A1) = 0;
    reg(R_A2) = CODE_BYTES;
    // Zeroes the whole buffer before the four characters are written, so the text is "0000" with
    // zeros after it. This happens on each entry to the passcode, so going back to the
    // confirmation drops the digits typed before.
    KIT_CALL_NOADDR(11, eboot::memset);
    psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), 0);
    for (u32 i = 0; i < DIGITS; ++i) psp_store_u8(task(ARCADE_TASK_CODE_DIGITS + i), '0');
    BROWSER_PANEL(236, PANEL_PROMPT, MSG_PASSCODE);
    KIT_CALL_NOADDR_WITH(237, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto tail;
  }
  reg(R_A0) = session();
  reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);
  // Zero in place of a passcode's address: this session asks for none.
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(12, eboot::lobby_session_select_by_address);
  // Clears the load flags and the player slots first and sets the load request last. The jump to
  // the tail reads that byte again, so the first build step runs in this same frame.
  BROWSER_JOIN_START(238);
  goto tail;

  KIT_LABEL(0x09a622a8);  // state 8: the passcode
  KIT_CALL_NOADDR_WITH(239, eboot::net_state_byte4824_call, session(), task(ARCADE_TASK_OWN_ADDRESS));
  // Tested before the buttons, so a passcode can't be sent for a session that is no longer listed.
  if (reg(R_V0) == 0) {
    BROWSER_VANISHED(240);
    set_next(STATE_NOTICE);
    goto tail;
  }
  // The address of the chosen digit's character. The Up and Down branches use it before they make
  // a call, so it can stay in v1.
  reg(R_V1) = task(kit::add(ARCADE_TASK_CODE_DIGITS, code_digit()));
  if ((pressed() & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(code_digit(), 1);
    // From digit 0 the index becomes negative and wraps to digit 3; to the right, digit 3 wraps to
    // 0.
    psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), kit::slt(reg(R_V0), 0) != 0 ? DIGITS - 1 : reg(R_V0));
    KIT_CALL_NOADDR_WITH(241, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(code_digit(), 1);
    psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), reg(R_V0) == DIGITS ? 0 : reg(R_V0));
    KIT_CALL_NOADDR_WITH(242, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::sub(kit::sext8(psp_load_u8(reg(R_V1))), 1);
    // One below '0' is 0x2F, which is less than 0x30, so the digit wraps to '9'.
    psp_store_u8(reg(R_V1), kit::slt(reg(R_V0), '0') != 0 ? '9' : reg(R_V0));
    KIT_CALL_NOADDR_WITH(243, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_UP) != 0) {
    reg(R_V0) = kit::add(kit::sext8(psp_load_u8(reg(R_V1))), 1);
    // One above '9' is 0x3A, which is no longer less than '9' + 1, so the digit wraps to '0'.
    psp_store_u8(reg(R_V1), kit::slt(reg(R_V0), '9' + 1) == 0 ? '0' : reg(R_V0));
    KIT_CALL_NOADDR_WITH(244, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(245, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    reg(R_A0) = session();
    reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);
    // The digits go over as the character text, with the zero bytes behind them ending it.
    reg(R_A2) = task(ARCADE_TASK_CODE_DIGITS);
    KIT_CALL_NOADDR(13, eboot::lobby_session_select_by_address);
    BROWSER_JOIN_START(246);
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(247, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    // The entry buffer is still needed there, which is why the confirmation's drawing keeps it
    // while the next state is the passcode.
    set_next(STATE_CONFIRM);
    KIT_CALL_NOADDR_WITH(248, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  KIT_LABEL(0x09a625b8);  // state 4: the wait for the join
  // While the request is pending the state does nothing itself, but the tail goes on with the
  // player-record build in each frame.
  if (session_word(NET_SESSION_REQUESTS) != 0) goto tail;
  KIT_CALL_NOADDR_WITH(249, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  // Read into s1 before the calls below, because it both picks the message and is stored at the
  // end.
  reg(R_S1) = session_word(NET_SESSION_RESULT_CODE);
  if (psp_load_u8(kit::add(session(), NET_SESSION_RESULT)) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_LEAVING;
    KIT_CALL_NOADDR(14, arcade_own_char_motion_play);
    KIT_CALL_NOADDR_WITH(250, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, 112, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_next(STATE_AVATAR);
    goto tail;
  }
  // For example 0x8012 gives message 72. A code outside the three known ones gives the general
  // message 75. a1 first holds the message's index and then its id.
  reg(R_A1) = reg(R_S1) == CODE_VANISHED ? MSG_VANISHED
            : reg(R_S1) == CODE_FULL     ? MSG_FULL
            : reg(R_S1) == CODE_REFUSED  ? MSG_REFUSED
                                         : MSG_JOIN_FAILED;
  reg(R_A1) = msg_id(reg(R_A1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, arcade_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  reg(R_A1) = PANEL_FAILURE;
  reg(R_A3) = PANEL_ATTRIBUTE;
  KIT_CALL_NOADDR(16, game_sub::text_panel_init);
  psp_store_u32(task(ARCADE_TASK_CREATE_RESULT), reg(R_S1));
  set_next(STATE_NOTICE);
  goto tail;

  KIT_LABEL(0x09a626c4);  // state 10: the avatar's leaving motion, then the fade to black
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(17, eboot::player_table_get);
  // An empty avatar slot has no motion to wait for.
  if (reg(R_V0) == 0 || (psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_BUSY) == 0) {
    KIT_CALL_NOADDR_WITH(251, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         1);
    set_next(STATE_CLOSE);
  }
  goto tail;

  KIT_LABEL(0x09a62708);  // state 11: once black, the scene reset, the fade in and the joined phase
  // The preview is set up while the screen is still black, before the fade in starts, so the
  // change of scene isn't seen.
  if (!screen_fade_running()) {
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(18, arcade_char_preview_begin);
    psp_store_u8(task(ARCADE_TASK_STARTER), 0);
    KIT_CALL_NOADDR_WITH(252, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         0);
    // From the next frame on the joined phase takes over, and the zero in the next-state byte
    // makes it begin at its start. The rest of this frame still belongs to the browser.
    SCREEN_CAMERA(253, R_S0, ARCADE_BROWSER_JOINED_PHASE, PHASE_COPY);
    set_next(0);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), 0);
  }
  goto tail;

  KIT_LABEL(0x09a627b4);  // state 12: a failure's notice
  // The lost event alone changes nothing: the notice is replaced only if the lookup no longer
  // finds the session. Otherwise the event bit stays set and is tested again in the next frame.
  // Cross is read afterwards, so it can still close the notice in the same frame.
  BROWSER_NOTICE(254);
  goto tail;

  KIT_LABEL(0x09a628c0);  // state 13: the unmet requirement's notice
  // Works as in state 12. The buffer is normally gone by now, and the release passes over a
  // missing block.
  BROWSER_NOTICE(255);
  goto tail;

  KIT_LABEL(0x09a629c4);  // the common tail
tail:
  // Read again here, because an update of this frame may just have armed the build.
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_LABEL(0x09a629c8);
tail_loaded:
  if (reg(R_V0) != 0) {
    // Runs one build step per frame while the request is set, whatever the state, so the records
    // can be built while the join is still being waited for.
    SCREEN_LOAD_STEP(256, R_S0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(20, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(21, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(22, arcade_screen_title_draw);
  // Uses the current state, not the next one, so a frame that changes state still shows the screen
  // its buttons acted on.
  reg(R_V1) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V1) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_BROWSER_DRAWS, kit::sll(reg(R_V1), 2))));
  goto draw_end;

  KIT_LABEL(0x09a62a8c);  // the message window
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(23, arcade_msg_window_draw);
  goto draw_end;

  KIT_LABEL(0x09a62a9c);  // the session list
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(24, arcade_member_list_draw);
  goto draw_end;

  KIT_LABEL(0x09a62aac);  // the confirmation; the entry buffer goes unless the next state needs it
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_CONFIRM);
  KIT_CALL_NOADDR(25, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  // Read after the update, so a press on Left or Right shows in the same frame.
  reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
  KIT_CALL_NOADDR(26, arcade_choice_prompt_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(27, arcade_peer_entry_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(28, arcade_msg_window_draw);
  reg(R_V1) = field_s8(ARCADE_TASK_NEXT_STATE);
  // Keeps the buffer for states 5, 7, 8, 10, 11 and 12. Answering no (next state 3), joining
  // without a passcode (4) and an unmet requirement (13) free it. The test stands after the
  // drawing calls, so those still run with the buffer in place.
  if (reg(R_V1) != STATE_FETCH && reg(R_V1) != STATE_CONFIRM && reg(R_V1) != STATE_PASSCODE &&
      reg(R_V1) != STATE_AVATAR && reg(R_V1) != STATE_CLOSE && reg(R_V1) != STATE_NOTICE) {
    BROWSER_BLOCK_RELEASE(257, ENTRY_BLOCK);
  }
  goto draw_end;

  KIT_LABEL(0x09a62b50);  // the drawing end
draw_end:
  // The panel comes after the state's own drawing, and the passcode digits come after the panel.
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(29, game_sub::text_panel_draw);
  // Tests the current state, so the digits are drawn once more in the frame where Cross or Circle
  // leaves the passcode.
  if (field_s8(ARCADE_TASK_STATE) != STATE_PASSCODE) {
    // The shared exit expects ra to be restored already, so this way out reloads it before the
    // jump.
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }
  reg(R_V0) = psp_load_u32(MENU_CONTEXT_PTR);
  // The layers and the glyph size are set before the loop, because they apply to the digits drawn
  // after them.
  psp_store_u8(kit::add(reg(R_V0), MENU_CONTEXT_DRAW_LAYER), CODE_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = CODE_TEXT_LAYER;
  KIT_CALL_NOADDR(30, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(31, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = CODE_GLYPH;
  reg(R_A2) = CODE_GLYPH;
  KIT_CALL_NOADDR(32, eboot::text_set_attr_pair);
  // The counter is in s1, which a called function has to preserve, so it survives the print call
  // in the loop.
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a62bb0);  // a passcode digit
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    // For the last digit, s1 = 3, this gives 212 + 48 = 260.
    reg(R_A1) = kit::add(DIGIT_X, kit::mul(reg(R_S1), DIGIT_STEP));
    reg(R_A2) = DIGIT_Y;
    reg(R_A3) = ARCADE_DIGIT_FORMAT;
    reg(R_T0) = kit::sext8(psp_load_u8(task(kit::add(ARCADE_TASK_CODE_DIGITS, reg(R_S1)))));
    KIT_CALL_NOADDR(33, eboot::text_printf);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), DIGITS) != 0);
  // The drawing call takes eleven arguments: eight go in registers, and the last three, alpha,
  // sprite and mode, in the frame's first words.
  psp_store_u32(stack(0), MARK_ALPHA);
  psp_store_u32(stack(4), UI_SPRITE_SCROLL_ARROW);
  psp_store_u32(stack(8), 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(MARK_X, kit::mul(code_digit(), DIGIT_STEP));
  reg(R_A2) = MARK_UP_Y;
  // The size comes from the sprite's table record: index times record size, plus the field's
  // offset, read as a signed halfword.
  reg(R_A3) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_WIDTH)));
  reg(R_T0) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_HEIGHT)));
  reg(R_T1) = MARK_RED;
  reg(R_T2) = MARK_GREEN;
  reg(R_T3) = MARK_BLUE;
  KIT_CALL_NOADDR(34, eboot::ui_sprite_draw_tinted);
  // The three words are stored again because a called function may change its stacked argument
  // slots.
  psp_store_u32(stack(0), MARK_ALPHA);
  psp_store_u32(stack(4), UI_SPRITE_SCROLL_ARROW);
  // The lower mark uses the same sprite, colour and size as the upper one; just this mode and its
  // y differ.
  psp_store_u32(stack(8), MARK_DOWN_MODE);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // Follows the chosen digit like the upper mark, so both stand at 241 while digit 2 is chosen.
  reg(R_A1) = kit::add(MARK_X, kit::mul(code_digit(), DIGIT_STEP));
  reg(R_A2) = MARK_DOWN_Y;
  reg(R_A3) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_WIDTH)));
  reg(R_T0) = kit::sext16(psp_load_u16(kit::add(UI_SPRITE_TABLE, UI_SPRITE_SCROLL_ARROW * UI_SPRITE_SIZE + UI_SPRITE_HEIGHT)));
  reg(R_T1) = MARK_RED;
  reg(R_T2) = MARK_GREEN;
  reg(R_T3) = MARK_BLUE;
  KIT_CALL(0x09a62c78, eboot::ui_sprite_draw_tinted);  // resumes at 0x09a62c80
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a62c84);  // the frame freed
leave:
  // Both ways here have restored ra, so what remains is to restore the other saved registers and
  // free the frame.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
