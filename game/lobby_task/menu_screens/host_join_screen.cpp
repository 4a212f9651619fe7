// The host join screen's per-frame driver and its 23 state steps: the player waits for the host
// scan, picks a host, joins it, reads its entry data and details, answers the talk pages, types
// the host's text when it wants one, sends the join request and takes over the host's entry.
// Every step ends in the shared tail, which runs the talk and draw steps and releases the
// driver's frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/lobby_task/mode_entry_record.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/vitals_record.h"

namespace game::lobby_task {
namespace {

// Bounds the jump through the step table, so a new state needs a table word, an inner entry and a
// label as well as a higher count here.
constexpr u32 STATE_COUNT = 23;
constexpr u32 TALK_SCRIPT_ID = 99;
// Both buffers are allocated under the same block id with this size, and state 21 copies exactly
// this many bytes into the high one.
constexpr u32 BUFFER_BLOCK_ID = 25, BUFFER_SIZE = 0x6800;
constexpr u32 WAIT_PANEL = 1, ERROR_PANEL = 2, PANEL_LAST_ARG = 18;
// Ids below this take the route 4, 5, 6, where the entry data is loaded after the join. Ids from
// here up go through state 21 or 22 first and skip state 6.
constexpr u32 HIGH_ENTRY_IDS = 60000;
constexpr u32 CROSS = 0x4000;
constexpr u32 FLAG_HOST_LOST = 0x200;
// The counter is lowered before it is tested, so a start value of 16 reaches 0 on the sixteenth
// run after it was set.
constexpr u32 WAIT_FRAMES = 16;
// State 22 hands this to state 5 as its starting sub-step when the high buffer does not hold the
// picked entry yet.
constexpr u32 TRANSFER_SUB_STEP = 10;
constexpr u32 MSG_HOST_GONE = 7, MSG_HOST_FULL = 8, MSG_ITEM_SLOT = 11;
constexpr u32 SOUND_CONFIRM = 0, SOUND_BACK = 3, SOUND_ACK = 6, SOUND_INTRO = 9;
constexpr u32 HOST_TAG_BYTES = 4, HOST_TAG_LENGTH = 15;
// The list and details steps share one scheme: 0 means finished, 3 means the player backed out,
// and other values keep the state for another frame.
constexpr u32 LOOKUP_BACK_OUT = 3;

// Valid only inside the driver, once s3 holds the record. The helpers below go through it, so
// nothing in the driver may reuse s3.
u32 screen() { return reg(R_S3); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
// The sign extension turns a byte such as 0xFF into 0xFFFFFFFF, which fails the unsigned
// comparison with STATE_COUNT and so never indexes the step table.
u32 state() { return kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_STATE)); }
// The new state takes effect on the next run of the driver, because the current step still goes on
// to the shared tail. State 3 is the exception in that it runs straight on into state 4.
void set_state(u32 s) { psp_store_u8(screen() + HOST_JOIN_SCREEN_STATE, s); }
void set_sub_step(u32 s) { psp_store_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP, s); }
u32 entry_id() { return psp_load_u16(screen() + HOST_JOIN_SCREEN_ENTRY_ID); }
u32 wait_counter() { return kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER)); }

}  // namespace

// Opens a panel of `kind` with the lobby message whose id is the halfword at `id_at`.
#define HJS_PANEL(N, kind, id_at)                                            \
  reg(R_A0) = lobby();                                                       \
  reg(R_A1) = psp_load_u16(id_at);                                           \
  KIT_CALL_NOADDR(N##0, lobby_msg_text);                                     \
  reg(R_A2) = reg(R_V0);                                                     \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                  \
  reg(R_A1) = (kind);                                                        \
  reg(R_A3) = PANEL_LAST_ARG;                                                \
  KIT_CALL_NOADDR(N##1, game_sub::text_panel_init)

// The error panel, state 19 and the error flag.
#define HJS_ERROR_EXIT(N, id_at)                                             \
  HJS_PANEL(N, ERROR_PANEL, id_at);                                          \
  set_state(19);                                                             \
  psp_store_u8(screen() + HOST_JOIN_SCREEN_ERROR_FLAG, 1);                   \
  goto step_end

// A host that has gone or filled up: its lobby message, the back-out sound, the host list.
#define HJS_HOST_LOSS(N)                                                     \
  if (psp_load_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS) == 2) {           \
    KIT_CALL_NOADDR_WITH(N##0, lobby_post_msg, lobby(), MSG_HOST_FULL);      \
  } else if (psp_load_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS) == 1) {    \
    KIT_CALL_NOADDR_WITH(N##1, lobby_post_msg, lobby(), MSG_HOST_GONE);      \
  }                                                                          \
  KIT_CALL_NOADDR_WITH(N##2, lobby_menu_sound, lobby(), SOUND_BACK);         \
  set_state(3);                                                              \
  goto step_end

// Asks the chosen host's status into +8 and leaves through the host-loss exit unless it is 0.
#define HJS_STATUS_CHECK(N)                                                  \
  KIT_CALL_NOADDR_WITH(N##0, host_slot_status, screen());                    \
  psp_store_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS, reg(R_V0));          \
  if (psp_load_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS) != 0) {           \
    HJS_HOST_LOSS(N##1);                                                     \
  }

// 0x09a8e188 host_join_screen_step: a0 = HostJoinScreen. 32-byte frame: s0 +12, s1 +16, s2 +20,
// s3 +24, ra +28; the steps run in it with s0 = pad buttons, s1 = lobby object + 44, s2 = own
// player, s3 = the record.
constexpr kit::frame_layout FRAME_OF_HOST_JOIN_SCREEN_STEP{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
// These are the 23 state starts and four more points: the tag clearing loop, the shared state
// store and the two entries of the tail. Each address must have a KIT_LABEL with the same number
// in the body, since the step table is read from guest memory and jumped to by address.
KIT_ENTRIES(host_join_screen_step, inner(0x09a8e208), inner(0x09a8e2e0), inner(0x09a8e360),
            inner(0x09a8e3a0), inner(0x09a8e3c4), inner(0x09a8e4c8), inner(0x09a8e5fc),
            inner(0x09a8e6bc), inner(0x09a8e700), inner(0x09a8e7ec), inner(0x09a8e914),
            inner(0x09a8e9bc), inner(0x09a8ea84), inner(0x09a8eb0c), inner(0x09a8ec28),
            inner(0x09a8eca8), inner(0x09a8ecb0), inner(0x09a8ecf0), inner(0x09a8ed00),
            inner(0x09a8ed2c), inner(0x09a8ed3c), inner(0x09a8ed78), inner(0x09a8edd8),
            inner(0x09a8ee28), inner(0x09a8eed8), inner(0x09a8ef88), inner(0x09a8ef8c));
// Runs one state per call: it loads the pad, the lobby and the player into saved registers, jumps
// through the table and ends in the tail. Nothing here blocks; a step that has to wait leaves the
// state as it is and is entered again on the next call.
KIT_BODY(host_join_screen_step) {
  KIT_BEGIN(host_join_screen_step);
  KIT_FRAME_OPEN(FRAME_OF_HOST_JOIN_SCREEN_STEP);
  // The frame has to be open by now, because it keeps the caller's s0 to s3, which are overwritten
  // from here on.
  reg(R_S3) = reg(R_A0);
  reg(R_S1) = lobby() + LOBBY_CONTEXT_TALK_CONTEXT;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  // Only the low 16 bits are kept as buttons; the acknowledgement states test them for CROSS.
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  // Table entries are four bytes wide, so state 4 reads the word at +16. A state outside 0 to 22
  // skips the steps but still gets the talk and draw calls.
  if (state() < STATE_COUNT) KIT_JUMP(psp_load_u32(HOST_JOIN_STATE_STEPS + 4 * state()));
  // The jump below lands after the point where the tail loads a0, so a0 must be set here.
  reg(R_A0) = screen();
  KIT_JUMP(0x09a8ef8c);

  KIT_LABEL(0x09a8e208);  // state 0: talk script, buffers, wait panel
  // The typing state, choice and page of an earlier talk are cleared before the new script is put
  // in place.
  psp_store_u32(lobby() + LOBBY_CONTEXT_TALK_TYPING, 0);
  psp_store_u8(lobby() + LOBBY_CONTEXT_TALK_CHOICE, 0);
  psp_store_u16(lobby() + LOBBY_CONTEXT_TALK_PAGE, 0);
  KIT_CALL_NOADDR_WITH(3, talk_find_script, lobby(), TALK_SCRIPT_ID);
  psp_store_u32(lobby() + LOBBY_CONTEXT_TALK_SCRIPT, reg(R_V0));
  psp_store_u8(lobby() + LOBBY_CONTEXT_TALK_ID, TALK_SCRIPT_ID);
  reg(R_A0) = lobby();
  // The count is asked with the lobby object alone, so the script pointer and id are stored first.
  KIT_CALL_NOADDR(4, talk_page_count);
  psp_store_u16(lobby() + LOBBY_CONTEXT_TALK_PAGE_COUNT, reg(R_V0));
  // The low buffer stands for both: if it is already there, neither is allocated again, and
  // running state 0 a second time reuses the pair.
  if (psp_load_u32(screen() + HOST_JOIN_SCREEN_LOW_BUFFER) == 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = BUFFER_BLOCK_ID;
    reg(R_A2) = BUFFER_SIZE;
    KIT_CALL_NOADDR(5, eboot::res_registry_alloc);
    psp_store_u32(screen() + HOST_JOIN_SCREEN_LOW_BUFFER, reg(R_V0));
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = BUFFER_BLOCK_ID;
    reg(R_A2) = BUFFER_SIZE;
    KIT_CALL_NOADDR(6, eboot::res_registry_alloc);
    psp_store_u32(screen() + HOST_JOIN_SCREEN_HIGH_BUFFER, reg(R_V0));
  }
  // The base words are written on each pass through state 0, also when the buffers were kept from
  // before.
  psp_store_u32(screen() + HOST_JOIN_SCREEN_LOW_BASE, psp_load_u32(screen() + HOST_JOIN_SCREEN_LOW_BUFFER));
  psp_store_u32(screen() + HOST_JOIN_SCREEN_HIGH_BASE, psp_load_u32(screen() + HOST_JOIN_SCREEN_HIGH_BUFFER));
  // The macro pastes a digit onto the number to name its calls, so 80 gives 800 and 801.
  // HJS_STATUS_CHECK(37) nests further and gives 370 and then 3710 to 3712.
  HJS_PANEL(80, WAIT_PANEL, HOST_WAIT_TEXT_ID);
  set_state(state() + 1);
  set_sub_step(0);
  goto step_end;

  KIT_LABEL(0x09a8e2e0);  // state 1: the host scan
  KIT_CALL_NOADDR_WITH(8, host_scan_step, screen());
  // Any nonzero answer means the scan is still going, and the wait panel stays up.
  if (reg(R_V0) != 0) goto step_end;
  KIT_CALL_NOADDR_WITH(9, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  reg(R_A0) = lobby();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(10, talk_set_page);
  set_state(state() + 1);
  // The player lookup can give 0, in which case the item test is skipped. The message does not
  // hold up the flow, since the state has already moved on.
  if (reg(R_S2) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(11, eboot::player_item_slot_test);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(12, lobby_post_msg, lobby(), MSG_ITEM_SLOT);
    }
  }
  goto step_end;

  KIT_LABEL(0x09a8e360);  // state 2: the first talk page
  KIT_CALL_NOADDR_WITH(13, talk_update_choice, lobby(), 2);
  // Only the low byte of the answer counts; 0 means the player has not finished the page.
  if (kit::sext8(reg(R_V0) & 0xFF) == 0) goto step_end;
  KIT_CALL_NOADDR_WITH(14, lobby_menu_sound, lobby(), SOUND_INTRO);
  set_state(state() + 1);
  // The slot is reset on the way in from the first talk page. State 3 does not touch it, so a
  // return to the list does not reset it here.
  psp_store_u8(screen() + HOST_JOIN_SCREEN_CHOSEN_SLOT, 0);
  goto step_end;

  KIT_LABEL(0x09a8e3a0);  // state 3: forget the chosen host, on into the host list
  // The eight key bytes are cleared each time the list is entered anew, so no earlier host stays
  // chosen after a loss, an error or a step back.
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_JOINED_HOST_KEY;
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(15, eboot::memset);
  // The state becomes 4 and control falls into that step in the same frame. Later frames start at
  // state 4 and do not clear the key again.
  set_state(state() + 1);

  KIT_LABEL(0x09a8e3c4);  // state 4: the host list
  KIT_CALL_NOADDR_WITH(16, host_pick_step, screen());
  // Backing out of the list leaves the whole screen through state 17, whereas backing out of later
  // steps returns to the list.
  if (reg(R_V0) == LOOKUP_BACK_OUT) {
    set_state(17);
    goto step_end;
  }
  if (reg(R_V0) != 0) goto step_end;
  // An id below 60000 starts the join at once and shows the wait panel; its data is read later, in
  // state 6.
  if (entry_id() < HIGH_ENTRY_IDS) {
    HJS_PANEL(17, WAIT_PANEL, HOST_WAIT_TEXT_ID);
    set_state(5);
    set_sub_step(0);
    reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_CHOSEN_SLOT));
    KIT_CALL_NOADDR(18, eboot::net_host_join_start);
    psp_store_u32(screen() + HOST_JOIN_SCREEN_CHOSEN_ADDRESS, reg(R_V0));
    goto step_end;
  }
  KIT_CALL_NOADDR_WITH(19, chosen_host_is_self, screen());
  // a0 and a1 are loaded once for whichever of the three calls below runs. v0 still holds the
  // answer of chosen_host_is_self, so no call may be put in between.
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_CHOSEN_SLOT));
  if (reg(R_V0) != 0) {
    set_state(21);
    set_sub_step(0);
    KIT_CALL_NOADDR(20, eboot::net_host_join_start);
  } else {
    set_state(22);
    set_sub_step(0);
    // If the high buffer already holds this entry a plain join is enough. Otherwise the request
    // also gets the buffer as its third argument.
    if (psp_load_u16(screen() + HOST_JOIN_SCREEN_DATA_ENTRY) != entry_id()) {
      reg(R_A2) = psp_load_u32(screen() + HOST_JOIN_SCREEN_HIGH_BUFFER);
      KIT_CALL_NOADDR(21, eboot::net_host_join_request);
    } else {
      KIT_CALL_NOADDR(22, eboot::net_host_join_start);
    }
  }
  // v0 comes from whichever of the three calls ran. State 5 later takes a zero address as a failed
  // join.
  psp_store_u32(screen() + HOST_JOIN_SCREEN_CHOSEN_ADDRESS, reg(R_V0));
  goto step_end;

  KIT_LABEL(0x09a8e4c8);  // state 5: the join
  KIT_CALL_NOADDR_WITH(23, host_slots_refresh, screen());
  KIT_CALL_NOADDR_WITH(24, join_wait_step, screen());
  // Result 1 goes straight to the acknowledgement state, without opening a panel or setting the
  // error flag here.
  if (reg(R_V0) == 1) {
    set_state(19);
    goto step_end;
  }
  if (reg(R_V0) != 0) goto step_end;
  // The host can drop out of the slots while the join is running, so it is looked up again before
  // its details are used.
  KIT_CALL_NOADDR_WITH(25, host_slot_find, screen());
  if (reg(R_V0) == 0) goto join_error;
  reg(R_A0) = screen();
  reg(R_A1) = psp_load_u32(screen() + HOST_JOIN_SCREEN_CHOSEN_ADDRESS);
  KIT_CALL_NOADDR(26, address_is_zero);
  if ((reg(R_V0) & 0xFF) == 1) goto join_error;
  // A low id still needs its entry data, so state 6 loads it. A high id goes on to the details in
  // this same frame.
  if (entry_id() < HIGH_ENTRY_IDS) {
    psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, WAIT_FRAMES);
    set_state(state() + 1);
    goto step_end;
  }
  KIT_CALL_NOADDR_WITH(27, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  KIT_CALL_NOADDR_WITH(28, host_info_prepare, screen());
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(screen() + HOST_JOIN_SCREEN_DETAILS_PAGE, 0);
    set_state(7);
    goto step_end;
  }
// Reached from a missing slot, a zero address, or by falling through when host_info_prepare does
// not answer 1.
join_error:
  HJS_ERROR_EXIT(29, JOIN_ERROR_MESSAGE);

  KIT_LABEL(0x09a8e5fc);  // state 6: at least 16 frames and the entry data read
  KIT_CALL_NOADDR_WITH(30, host_slots_refresh, screen());
  // The counter stops at 0; without the test it would wrap and start a new wait.
  if (wait_counter() != 0) psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, wait_counter() - 1);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = entry_id();
  reg(R_A2) = psp_load_u32(screen() + HOST_JOIN_SCREEN_LOW_BUFFER);
  KIT_CALL_NOADDR(31, eboot::entry_data_load);
  // Both conditions must hold. If the data is ready on the fourth frame the step still waits for
  // the sixteenth, and if the counter runs out first it waits for the data.
  if ((reg(R_V0) & 0xFF) != 1 || wait_counter() != 0) goto step_end;
  KIT_CALL_NOADDR_WITH(32, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  KIT_CALL_NOADDR_WITH(33, host_info_prepare, screen());
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(screen() + HOST_JOIN_SCREEN_DETAILS_PAGE, 0);
    set_state(state() + 1);
    goto step_end;
  }
  HJS_ERROR_EXIT(34, JOIN_ERROR_MESSAGE);

  KIT_LABEL(0x09a8e6bc);  // state 7: the details sheet
  KIT_CALL_NOADDR_WITH(35, details_input_step, screen());
  // 3 returns to the host list and 0 opens talk page 1; any other answer keeps the sheet on
  // screen.
  if (reg(R_V0) == LOOKUP_BACK_OUT) {
    set_state(3);
  } else if (reg(R_V0) == 0) {
    reg(R_A0) = lobby();
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(36, talk_set_page);
    set_state(state() + 1);
  }
  goto step_end;

  KIT_LABEL(0x09a8e700);  // state 8: talk page 1
  // The check comes before the page is updated, so a lost host wins over an answer given in the
  // same frame. Status 2 posts the full message and 1 the gone message; any other nonzero status
  // returns to the list with the sound alone.
  HJS_STATUS_CHECK(37);
  KIT_CALL_NOADDR_WITH(38, talk_update_choice, lobby(), 0);
  if (kit::sext8(reg(R_V0) & 0xFF) == 0) goto step_end;
  // This is the choice byte of the talk context that s1 points to. 0 goes on with the join,
  // anything else returns to the host list.
  if (kit::sext8(psp_load_u8(reg(R_S1) + 12)) != 0) {
    set_state(3);
    goto step_end;
  }
  reg(R_A0) = lobby();
  // An answer of 1 diverts to talk page 3, and state 16 closes the screen once that page is done,
  // so no request is sent.
  KIT_CALL_NOADDR(39, lobby_flag_or_mode_3to5);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = lobby();
    reg(R_A1) = 3;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(40, talk_set_page);
    set_state(16);
    goto step_end;
  }
  set_state(state() + 1);
  goto step_end;

  KIT_LABEL(0x09a8e7ec);  // state 9: the entry's requirement, and whether a text is wanted
  HJS_STATUS_CHECK(41);
  KIT_CALL_NOADDR_WITH(42, entry_requirement_unmet, screen());
  // An unmet requirement opens the error panel and leads through state 19 back to the host list,
  // not out of the screen.
  if (reg(R_V0) == 1) {
    HJS_ERROR_EXIT(43, HOST_UNMET_TEXT_ID);
  }
  KIT_CALL_NOADDR_WITH(44, host_slot_find, screen());
  // The test for 0 must come first, because the second half reads through the slot pointer.
  if (reg(R_V0) == 0 || psp_load_u8(reg(R_V0) + HOST_ENTRY_TEXT_REQUIRED) == 0) {
    // A host that has gone from the slots wants no text: state 12 asks for it again.
    set_state(12);
    goto step_end;
  }
  reg(R_A0) = lobby();
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(45, talk_set_page);
  // All 18 bytes are cleared before the keyboard opens, so no text from an earlier attempt is left
  // in the field.
  reg(R_A0) = screen() + HOST_JOIN_SCREEN_TYPED_TEXT;
  reg(R_A1) = 0;
  reg(R_A2) = 18;
  KIT_CALL_NOADDR(46, eboot::memset);
  set_state(state() + 1);
  goto step_end;

  KIT_LABEL(0x09a8e914);  // state 10: talk page 2
  HJS_STATUS_CHECK(47);
  KIT_CALL_NOADDR_WITH(48, talk_update_choice, lobby(), 0);
  // The page is stepped each frame until it gives a nonzero answer; only then does the keyboard
  // state begin.
  if (kit::sext8(reg(R_V0) & 0xFF) == 0) goto step_end;
  set_state(state() + 1);
  set_sub_step(0);
  psp_store_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS, 0);
  goto step_end;

  KIT_LABEL(0x09a8e9bc);  // state 11: the on-screen keyboard
  // The status is asked for only while it is 0, so the first loss seen is kept. It is not acted on
  // at once, because the keyboard has to be stepped to its end first.
  if (psp_load_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS) == 0) {
    KIT_CALL_NOADDR_WITH(49, host_slot_status, screen());
    psp_store_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS, reg(R_V0));
  }
  reg(R_A0) = screen();
  reg(R_A1) = screen() + HOST_JOIN_SCREEN_TYPED_TEXT;
  KIT_CALL_NOADDR(50, osk_entry_step);
  // Cancelling the keyboard returns to the host list even if the host was lost in the meantime,
  // and no loss message is posted then.
  if (reg(R_V0) == 3) {
    KIT_CALL_NOADDR_WITH(51, lobby_menu_sound, lobby(), SOUND_BACK);
    set_state(3);
    goto step_end;
  }
  if (reg(R_V0) != 0) goto step_end;
  // The text was accepted, and the remembered status now decides between going on and the loss
  // exit below.
  if (psp_load_u8(screen() + HOST_JOIN_SCREEN_HOST_STATUS) == 0) {
    set_state(state() + 1);
    goto step_end;
  }
  HJS_HOST_LOSS(52);

  KIT_LABEL(0x09a8ea84);  // state 12: the last host check
  HJS_STATUS_CHECK(53);
  set_state(state() + 1);
  set_sub_step(0);
  goto step_end;

  KIT_LABEL(0x09a8eb0c);  // state 13: the join request
  KIT_CALL_NOADDR_WITH(54, join_request_step, screen());
  if (reg(R_V0) == 1) {
    // The value goes through v0 because the shared store at the end of this state writes the state
    // byte from there.
    reg(R_V0) = 19;
    goto store_state;
  }
  if (reg(R_V0) != 0) goto step_end;
  KIT_CALL_NOADDR_WITH(55, host_slot_find, screen());
  // s2 is not needed after the driver: it holds the chosen host's slot from here on.
  reg(R_S2) = reg(R_V0);
  // The test for 0 guards the read of the slot. The host must still offer the entry the player
  // picked, or the join is dropped through state 20.
  if (reg(R_S2) == 0 || psp_load_u16(reg(R_S2) + HOST_ENTRY_HOST_WORD) != entry_id()) {
    // A host gone from the slots is taken as one that no longer offers the picked entry.
    set_state(20);
    reg(R_A0) = lobby();
    KIT_CALL_NOADDR(56, lobby_byte12d91_clear);
    reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    KIT_CALL_NOADDR(57, eboot::net_session_request_400);
    goto step_end;
  }
  reg(R_A0) = lobby();
  KIT_CALL_NOADDR(58, lobby_byte12d91_set);
  {
    const u32 game_state = psp_load_u32(GAME_STATE_PTR);
    // The picked id is written to both the game state and the record behind RANK_FLAG_WORD_PTR,
    // and the two must agree.
    psp_store_u16(game_state + GAME_STATE_PLAY_DATA, entry_id());
    psp_store_u16(psp_load_u32(RANK_FLAG_WORD_PTR) + MODE_ENTRY_RECORD_ENTRY_ID, entry_id());
    psp_store_u32(game_state + GAME_STATE_WORD_1148, 0);
    // The vitals come from two places in the slot: the halfword right after the host word, and
    // bytes 7 and 8 of the details.
    psp_store_u16(game_state + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE, psp_load_u16(reg(R_S2) + HOST_ENTRY_HOST_WORD + 2));
    psp_store_u8(game_state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_A, psp_load_u8(reg(R_S2) + HOST_ENTRY_DETAILS + 7));
    psp_store_u8(game_state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_B, psp_load_u8(reg(R_S2) + HOST_ENTRY_DETAILS + 8));
    // Bytes 3 to 6 of the details become the first four bytes of the tag.
    for (u32 i = 0; i < HOST_TAG_BYTES; ++i)
      psp_store_u8(SHARED_SEEDS + i, psp_load_u8(reg(R_S2) + HOST_ENTRY_DETAILS + 3 + i));
  }
  // The loop below takes its index from v1, and its label is an entry of its own, so v1 has to
  // hold 4 when the loop is reached from here.
  reg(R_V1) = HOST_TAG_BYTES;
  KIT_LABEL(0x09a8ec28);  // clearing the tag field's bytes 4 to 14
  // Writes 11 zero bytes, so with the four copied above the whole 15-byte field is defined and
  // nothing of an earlier tag is left behind.
  while (reg(R_V1) < HOST_TAG_LENGTH) {
    psp_store_u8(SHARED_SEEDS + reg(R_V1), 0);
    reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_CALL_NOADDR_WITH(59, entry_data_publish, screen());
  KIT_CALL_NOADDR_WITH(60, entry_data_install, screen());
  HJS_PANEL(61, ERROR_PANEL, HOST_JOINED_TEXT_ID);
  // Computed after the panel, whose calls overwrite v0. State 13 gives 14 here, and control falls
  // into the store.
  reg(R_V0) = state() + 1;

  KIT_LABEL(0x09a8eca8);  // the state byte from v0
store_state:
  set_state(reg(R_V0));
  goto step_end;

  KIT_LABEL(0x09a8ecb0);  // state 14: the joined message until cross
  // There is no time limit: the panel stays until cross is seen in this frame's buttons.
  if ((reg(R_S0) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(62, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    set_state(state() + 1);
    KIT_CALL_NOADDR_WITH(63, lobby_menu_sound, lobby(), SOUND_CONFIRM);
  }
  goto step_end;

  KIT_LABEL(0x09a8ecf0);  // state 15: close after a join
  KIT_CALL_NOADDR_WITH(64, host_join_screen_close, screen());
  goto step_end;

  KIT_LABEL(0x09a8ed00);  // state 16: talk page 3, then close
  KIT_CALL_NOADDR_WITH(65, talk_update_choice, lobby(), 0);
  // The close call waits until the page reports a nonzero answer, so the player can finish
  // reading.
  if (kit::sext8(reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(66, host_join_screen_close, screen());
  }
  goto step_end;

  // Reached when the player backs out of the host list and after the message of state 18.
  KIT_LABEL(0x09a8ed2c);  // state 17: close
  KIT_CALL_NOADDR_WITH(67, host_join_screen_close, screen());
  goto step_end;

  KIT_LABEL(0x09a8ed3c);  // state 18: error acknowledged, then close
  if ((reg(R_S0) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(68, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    // Leaves through the closing state, unlike state 19, which offers the host list again.
    set_state(17);
    KIT_CALL_NOADDR_WITH(69, lobby_menu_sound, lobby(), SOUND_ACK);
  }
  goto step_end;

  KIT_LABEL(0x09a8ed78);  // state 19: error acknowledged, back to the host list
  if ((reg(R_S0) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(70, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    // Only an exit that set the error flag clears the host lost event. The mask leaves the other
    // event bits alone, so 0x201 becomes 0x001.
    if (kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_ERROR_FLAG)) != 0) {
      const u32 flags = psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_EVENTS;
      psp_store_u32(flags, psp_load_u32(flags) & ~FLAG_HOST_LOST);
    }
    // State 3 also clears the joined host key, so the next pick starts without one.
    set_state(3);
    KIT_CALL_NOADDR_WITH(71, lobby_menu_sound, lobby(), SOUND_ACK);
  }
  goto step_end;

  KIT_LABEL(0x09a8edd8);  // state 20: the changed entry, once the session is idle
  // While any request is pending nothing is shown and cross is not read.
  if (psp_load_u32(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_REQUESTS) != 0) goto step_end;
  HJS_PANEL(72, ERROR_PANEL, JOIN_REFUSED_MESSAGE);
  set_state(18);
  goto step_end;

  KIT_LABEL(0x09a8ee28);  // state 21: this machine is the host: its own entry data
  KIT_CALL_NOADDR_WITH(73, host_slots_refresh, screen());
  // Sub-step 1 is tested before 0, so the work of sub-step 0 and the first countdown step fall in
  // different frames. Other sub-steps do nothing but refresh the slots.
  if (kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP)) == 1) {
    if (wait_counter() != 0) psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, wait_counter() - 1);
    if (wait_counter() == 0) {
      // Sub-step 0 starts the join wait from its beginning. The data was copied locally, so no
      // transfer is asked for.
      set_state(5);
      set_sub_step(0);
    }
  } else if (kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP)) == 0) {
    // The machine's own entry data is copied into the high buffer, the same place a transfer from
    // another host is directed to.
    reg(R_A0) = psp_load_u32(screen() + HOST_JOIN_SCREEN_HIGH_BUFFER);
    reg(R_A1) = QUEST_DATA_AREA;
    reg(R_A2) = BUFFER_SIZE;
    KIT_CALL_NOADDR(74, eboot::memcpy);
    // Records which entry the buffer now holds. State 4 compares this id on a later pick to decide
    // whether the data must be requested again.
    psp_store_u16(screen() + HOST_JOIN_SCREEN_DATA_ENTRY, entry_id());
    HJS_PANEL(75, WAIT_PANEL, HOST_WAIT_TEXT_ID);
    psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, WAIT_FRAMES);
    set_sub_step(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP) + 1);
  }
  goto step_end;

  KIT_LABEL(0x09a8eed8);  // state 22: the wait text, then the join or the data transfer
  KIT_CALL_NOADDR_WITH(76, host_slots_refresh, screen());
  if (kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP)) == 1) {
    if (wait_counter() != 0) psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, wait_counter() - 1);
    if (wait_counter() == 0) {
      set_state(5);
      // Compared only after the wait: if the buffer holds the picked entry the join wait starts at
      // 0, otherwise at 10.
      set_sub_step(psp_load_u16(screen() + HOST_JOIN_SCREEN_DATA_ENTRY) != entry_id() ? TRANSFER_SUB_STEP : 0);
    }
  } else if (kit::sext8(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP)) == 0) {
    HJS_PANEL(77, WAIT_PANEL, HOST_WAIT_TEXT_ID);
    // The counter is set together with the panel, so the wait text stays up for 16 more runs even
    // if the data is already there.
    psp_store_u8(screen() + HOST_JOIN_SCREEN_WAIT_COUNTER, WAIT_FRAMES);
    set_sub_step(psp_load_u8(screen() + HOST_JOIN_SCREEN_SUB_STEP) + 1);
  }

// Steps leave through here whether they changed the state or not, so the talk and the drawing go
// on while a step waits. That includes the frame in which host_join_screen_close was called.
step_end:
  KIT_LABEL(0x09a8ef88);  // the end of every step
  reg(R_A0) = screen();
  KIT_LABEL(0x09a8ef8c);
  KIT_CALL_NOADDR(78, host_join_talk_step);
  // a0 is loaded again because the talk call may have changed it, while s3 keeps the record across
  // calls.
  reg(R_A0) = screen();
  KIT_CALL_NOADDR(79, host_join_draw);
  // Restores the saved registers and the stack, so a step must not return on its own but has to
  // reach this point.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
