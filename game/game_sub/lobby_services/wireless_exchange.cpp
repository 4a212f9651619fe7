// The lobby menu's wireless exchange (mode 5): the start prompt and the nine steps that run the
// lobby's ad hoc session, send the served visitor and store the partner's, with their waits,
// failures and retries; and the visitor record copy. Every step runs in the 32-byte frame of
// wireless_menu_step (s0 the LobbyMenuRecord, s1 the buttons or the session's event, s2/s3 the
// slot searched) and leaves through menu_return_2_frame32 / _ra / menu_return_frame32. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 FRAME = 32;
constexpr u32 STEPS = 10;
// The messages of the switch-off panel: after the prompt or a retry, and when a run is cut.
constexpr u32 PANEL_FLAGS = 130;
constexpr u32 PANEL_GLYPH = 18;
constexpr u32 EXCHANGE_BYTES = 132;
constexpr u32 SENT_NAME_BYTES = 18;
constexpr u32 NAME_PAIRS = 9;
constexpr u32 IDENTITY_PAIRS = 8;
// A received visitor is stored among visitors 3..12.
constexpr u32 FIRST_STORED = 3;
constexpr u32 VISITORS = 13;
constexpr u32 STATE_OWN = 8;
constexpr u32 STATE_STORED = 4;
constexpr u32 STAMP_EXCHANGE = 3;
constexpr u32 RECEIVED_MARK = 0x55;

constexpr u32 WAIT_START = 10;
constexpr u32 WAIT_END = 90;
constexpr u32 WAIT_RESTART = 150;
// A message is hidden by adding 100 and shown again by taking it away.
constexpr u32 MESSAGE_HIDDEN = 100;
constexpr u32 MESSAGE_NONE = 0xFF;
constexpr u32 MESSAGE_NOTICE = 1;
constexpr u32 MESSAGE_LINKED = 2;
constexpr u32 MESSAGE_STORED = 3;
constexpr u32 MESSAGE_DONE = 4;
constexpr u32 MESSAGE_REFUSED = 5;
constexpr u32 MESSAGE_FAILED = 7;
constexpr u32 MESSAGE_RETRY = 9;
constexpr u32 MESSAGE_LOST = 11;
constexpr u32 BITS_DONE = 0x01;
constexpr u32 BITS_LOST = 0x02;
constexpr u32 BITS_PANEL = 0x10;
constexpr u32 BITS_FAILED = 0x18;
constexpr u32 EVENT_FAILED = 1;
constexpr u32 EVENT_LOST = 2;
constexpr u32 EVENT_RETRY = 3;

constexpr u32 SUB_RUN = 1;
constexpr u32 SUB_LINK = 2;
constexpr u32 SUB_RECEIVE = 3;
constexpr u32 SUB_FINISH_OK = 4;
constexpr u32 SUB_DONE = 5;
constexpr u32 SUB_FINISH_FAILED = 6;
constexpr u32 SUB_RETRY = 7;
constexpr u32 SUB_RESTART = 8;
constexpr u32 SUB_SWITCH_OFF = 9;
constexpr u32 STEP_MODES = 1;
constexpr u32 STEP_PICKER = 3;
constexpr u32 FLAGS_BACK = 0x0C;
constexpr u32 HELP_BACK = 32;
constexpr u32 HELP_NO_VISITOR = 19;
constexpr u32 HELP_STORAGE_FULL = 20;
constexpr u32 NO = 1;

u32 menu(u32 field) { return kit::add(reg(R_S0), field); }
u32 menu_u8(u32 field) { return psp_load_u8(menu(field)); }
void menu_set(u32 field, u32 value) { psp_store_u8(menu(field), value & 0xFF); }
u32 session() { return psp_load_u32(ADHOC_SESSION_PTR); }
u32 notice_byte() { return roster_game_state() + GAME_STATE_RESUMED; }
u32 message() { return kit::sext8(menu_u8(LOBBY_MENU_RECORD_WIRELESS_MESSAGE)); }
void hide_message() {
  if (kit::slt(message(), 99)) menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, kit::add(message(), MESSAGE_HIDDEN));
}
void show_message() {
  if (!kit::slt(message(), 99)) menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, kit::sub(message(), MESSAGE_HIDDEN));
}
// A step's countdown: true while it still holds the step (see each step for which value).
bool countdown_holds() {
  const u32 left = menu_u8(LOBBY_MENU_RECORD_COUNTDOWN);
  if (left == 0) return false;
  menu_set(LOBBY_MENU_RECORD_COUNTDOWN, kit::sub(left, 1));
  return kit::sub(left, 1) != 0;
}
// The window leaves mode 5 for the mode list.
void leave_mode() {
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_MODES);
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, menu_u8(LOBBY_MENU_RECORD_MODE));
}
// A run that fails its exchange.
void fail_run(u32 message_index) {
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_FINISH_FAILED);
  menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, message_index);
  menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
  menu_set(LOBBY_MENU_RECORD_COUNTDOWN, WAIT_END);
}

}  // namespace

// The voices of a run that starts: N numbers two calls (N0, N1).
#define WIRELESS_VOICES_START(N)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::voice_channels_op_a, psp_load_u32(SOUND_MANAGER_PTR), menu_u8(LOBBY_MENU_RECORD_COUNTDOWN), 0); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::music_fade_out, psp_load_u32(SOUND_MANAGER_PTR), 0, menu_u8(LOBBY_MENU_RECORD_COUNTDOWN))

// The voices of a failure message (KIND 4) or of leaving (KIND 0): N numbers two calls.
#define WIRELESS_VOICES_BACK(N, KIND)                       \
  KIT_CALL_NOADDR_WITH(N##0, eboot::voice_channels_op_b, psp_load_u32(SOUND_MANAGER_PTR), (KIND), 0); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::music_fade_in_full, psp_load_u32(SOUND_MANAGER_PTR), 0, 4)

// A run (re)starts at step 1 after WAIT_START frames; the window shows no message.
#define WIRELESS_RUN_START(N)                                  \
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RUN);              \
  psp_store_u8(notice_byte(), 0);                              \
  menu_set(LOBBY_MENU_RECORD_COUNTDOWN, WAIT_START);           \
  WIRELESS_VOICES_START(N);                                    \
  menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_NONE);  \
  menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, 0);                \
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 1)

// The panel that asks for the wireless switch, with the message whose id is at MESSAGE; step 9
// takes it from there. N numbers two calls.
#define WIRELESS_SWITCH_OFF(N, MESSAGE)                        \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                  \
  reg(R_A1) = psp_load_u16(MESSAGE);                           \
  KIT_CALL_NOADDR(N##0, lobby_task::lobby_msg_text);           \
  reg(R_A2) = reg(R_V0);                                       \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                    \
  reg(R_A1) = PANEL_FLAGS;                                     \
  reg(R_A3) = PANEL_GLYPH;                                     \
  KIT_CALL_NOADDR(N##1, text_panel_init);                      \
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_SWITCH_OFF);       \
  menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, BITS_PANEL)

// 0x09c224c0 wireless_menu_step: a0 the LobbyMenuRecord; v0 = the step's result (2 for a step
// past 9). Reads the pad into a2 and runs the step through the step entries. 32-byte frame:
// s0..s3 +12..+24, ra +28.
KIT_ENTRIES(wireless_menu_step, inner(0x09c22518), inner(0x09c22698), inner(0x09c22858), inner(0x09c22884),
            inner(0x09c22918), inner(0x09c229f0), inner(0x09c22aac), inner(0x09c22d30), inner(0x09c22d5c),
            inner(0x09c22d84), inner(0x09c22d94), inner(0x09c22dc4), inner(0x09c22de4), inner(0x09c22ebc),
            inner(0x09c22f08), inner(0x09c22fdc), inner(0x09c2308c), inner(0x09c232a0), inner(0x09c23394),
            inner(0x09c23408), inner(0x09c2340c), inner(0x09c23410));
KIT_BODY(wireless_menu_step) {
  KIT_BEGIN(wireless_menu_step);
  kit::frame_open(FRAME);
  kit::save(R_RA, 28);
  kit::save(R_S3, 24);
  kit::save(R_S2, 20);
  kit::save(R_S1, 16);
  kit::save(R_S0, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_A2) = reg(R_V0) & 0xFFFF;
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_SUB_STATE);
  if (reg(R_V1) < STEPS) KIT_JUMP(psp_load_u32(kit::add(WIRELESS_EXCHANGE_STEP_ENTRIES, kit::sll(reg(R_V1), 2))));
  goto menu_return_2_frame32;

  // 0x09c22518 wireless_start_prompt: a2 the buttons. Yes with the switch on starts the run
  // (v0 = 0); with the switch off the panel asks for it; No or CIRCLE goes back to the visitor
  // picker (v0 = 3).
  KIT_LABEL(0x09c22518);
  reg(R_S1) = reg(R_A2);
  if ((reg(R_S1) & MENU_BUTTON_LEFT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
    KIT_CALL_NOADDR_WITH(101, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
    goto menu_return_2_frame32;
  }
  if ((reg(R_S1) & MENU_BUTTON_RIGHT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != NO) {
    KIT_CALL_NOADDR_WITH(102, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
    goto menu_return_2_frame32;
  }
  if ((reg(R_S1) & MENU_BUTTON_CROSS) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) == 0) {
    KIT_IMPORT_NOADDR(103, sceWlanGetSwitchState);
    if (reg(R_V0) == 1) {
      WIRELESS_RUN_START(104);
      reg(R_V0) = MENU_RESULT_DONE;
      goto menu_return_frame32_ra;
    }
    WIRELESS_SWITCH_OFF(105, SWITCH_OFF_MESSAGE);
    goto menu_return_2_frame32;
  }
  if (((reg(R_S1) & MENU_BUTTON_CROSS) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) == NO) ||
      (reg(R_S1) & MENU_BUTTON_CIRCLE) != 0) {
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) | FLAGS_BACK);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_BACK);
    reg(R_V0) = MENU_RESULT_BACK;
    goto menu_return_frame32_ra;
  }
  goto menu_return_2_frame32;

  // 0x09c22698 wireless_step1_start: after its countdown the session starts; the served visitor
  // goes into the outgoing record (its name and identity by the copy loops at 0x09c22858 and
  // 0x09c22884, a0 the destination, a1 the source, a2 the pairs left), the session gets the four
  // buffers and step 2 runs at once. A session that cannot start fails the run.
  KIT_LABEL(0x09c22698);
  if (menu_u8(LOBBY_MENU_RECORD_COUNTDOWN) != 0) {
    menu_set(LOBBY_MENU_RECORD_COUNTDOWN, kit::sub(menu_u8(LOBBY_MENU_RECORD_COUNTDOWN), 1));
    goto menu_return_2_frame32;
  }
  reg(R_A0) = session();
  KIT_CALL_NOADDR(201, lobby_task::adhoc_start);
  if (kit::slt(reg(R_V0), 0)) {
    fail_run(MESSAGE_FAILED);
    goto menu_return_2_frame32;
  }
  {
    const u32 served = psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR));
    roster_record_copy_fields(menu(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE), served);
    menu_copy_start(menu(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + ROSTER_RECORD_NAME), served + ROSTER_RECORD_NAME, NAME_PAIRS);
  }
  for (;;) {
    KIT_LABEL(0x09c22858);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  menu_copy_start(menu(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + ROSTER_RECORD_IDENTITY),
                  psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR)) + ROSTER_RECORD_IDENTITY, IDENTITY_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c22884);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  reg(R_A0) = menu(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE + ROSTER_RECORD_SIZE);
  reg(R_A1) = roster_game_state() + GAME_STATE_CHARACTER;
  reg(R_A2) = SENT_NAME_BYTES;
  KIT_CALL_NOADDR(202, eboot::memcpy);
  KIT_CALL_NOADDR_WITH(203, lobby_task::adhoc_set_buffer1, session(),
                       menu(LOBBY_MENU_RECORD_OUTGOING_EXCHANGE), EXCHANGE_BYTES);
  KIT_CALL_NOADDR_WITH(204, lobby_task::adhoc_set_buffer2, session(),
                       menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE), EXCHANGE_BYTES);
  KIT_CALL_NOADDR_WITH(205, lobby_task::adhoc_set_buffer3, session(), menu(LOBBY_MENU_RECORD_PARTNER_STATUS),
                       1);
  KIT_CALL_NOADDR_WITH(206, lobby_task::adhoc_set_buffer4, session(), menu(LOBBY_MENU_RECORD_PARTNER_COUNTED),
                       1);
  menu_set(LOBBY_MENU_RECORD_NOTICE_MARK, 0);
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_LINK);
  goto wireless_step2_run;

  // 0x09c22918 wireless_step2_run: one step of the session's worker a frame until it ends; then
  // the session is shut down and step 3 reads its outcome.
wireless_step2_run:
  KIT_LABEL(0x09c22918);
  if (menu_u8(LOBBY_MENU_RECORD_COUNTDOWN) != 0)
    menu_set(LOBBY_MENU_RECORD_COUNTDOWN, kit::sub(menu_u8(LOBBY_MENU_RECORD_COUNTDOWN), 1));
  KIT_CALL_NOADDR(301, lobby_task::adhoc_flag_get);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u8(notice_byte()) == 1 && menu_u8(LOBBY_MENU_RECORD_NOTICE_MARK) == 0) {
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_NOTICE);
    psp_store_u8(notice_byte(), 0);
    menu_set(LOBBY_MENU_RECORD_NOTICE_MARK, 1);
  }
  reg(R_A0) = session();
  KIT_CALL_NOADDR(302, lobby_task::adhoc_worker);
  reg(R_A0) = session();
  KIT_CALL_NOADDR(303, lobby_task::adhoc_state_is_2);
  if ((reg(R_V0) & 0xFF) != 0 && message() != MESSAGE_LINKED) {
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_LINKED);
    menu_set(LOBBY_MENU_RECORD_COUNTDOWN, WAIT_END);
  }
  reg(R_A0) = session();
  KIT_CALL_NOADDR(304, lobby_task::adhoc_worker_running);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(305, lobby_task::adhoc_shutdown);
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RECEIVE);
  }
  goto menu_return_2_frame32;

  // 0x09c229f0 wireless_step3_receive: after its countdown the run's outcome. A session event goes
  // to 0x09c22de4 (s1 the event); an exchange the partner counted is counted here too; a partner
  // status fails the run (0x09c22dc4); otherwise the cleaned received visitor is stored in the
  // first free of visitors 3..12 (0x09c22aac, s2 the index, s3 the record; 0x09c22d84 the next
  // one), copied back for the screen (0x09c22d30 / 0x09c22d5c) and logged (0x09c22d94).
  KIT_LABEL(0x09c229f0);
  if (countdown_holds()) goto menu_return_2_frame32;
  reg(R_S1) = psp_load_u32(session() + ADHOC_SESSION_EVENT);
  if (reg(R_S1) != 0) goto event;
  if (menu_u8(LOBBY_MENU_RECORD_PARTNER_COUNTED) == 0) {
    reg(R_A0) = roster_game_state();
    reg(R_A1) = psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR));
    KIT_CALL_NOADDR(401, eboot::roster_entry_count_advance);
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    reg(R_A1) = psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR));
    reg(R_A2) = menu(LOBBY_MENU_RECORD_INCOMING_NAME);
    KIT_CALL_NOADDR(402, partner_log1_push);
  }
  if (menu_u8(LOBBY_MENU_RECORD_PARTNER_STATUS) != 0) goto failed;
  {
    const u32 in = menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
    psp_store_u16(in + ROSTER_RECORD_EXCHANGE_COUNTER, 0);
    psp_store_u16(in + ROSTER_RECORD_GROWTH_VALUE, 0);
    psp_store_u8(in + ROSTER_RECORD_STATE, 0);
    psp_store_u16(in + ROSTER_RECORD_ENTRY_FIRST, 0);
    psp_store_u16(in + ROSTER_RECORD_ENTRY_SECOND, 0);
    psp_store_u16(in + ROSTER_RECORD_VALUE_32, (psp_load_u16(in + ROSTER_RECORD_VALUE_32) & 0xFF00) | RECEIVED_MARK);
    psp_store_u8(in + ROSTER_RECORD_EXCHANGE_VALUES, 0);
    psp_store_u8(in + ROSTER_RECORD_EXCHANGE_VALUES + 1, 0);
    psp_store_u8(in + ROSTER_RECORD_VALUES_74, 0);
  }
  reg(R_S2) = FIRST_STORED;
  for (;;) {
    KIT_LABEL(0x09c22aac);
    reg(R_S3) = roster_visitor(reg(R_S2));
    if (psp_load_u8(reg(R_S3) + ROSTER_RECORD_STATE) != 0) {
      KIT_LABEL(0x09c22d84);
      reg(R_S2) = kit::add(reg(R_S2), 1);
      reg(R_S3) = kit::add(reg(R_S3), ROSTER_RECORD_SIZE);
      if (kit::slt(reg(R_S2), VISITORS)) continue;
      goto stored;
    }
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
    KIT_CALL_NOADDR(403, visitor_record_copy);
    psp_store_u8(reg(R_S3) + ROSTER_RECORD_STATE, kit::slt(reg(R_S2), FIRST_STORED) ? STATE_OWN : STATE_STORED);
    psp_store_u16(reg(R_S3) + ROSTER_RECORD_DRAWN_ID, 0);
    // Only visitors 0..2 have a setting byte; past them the same offsets hold the level-up bits
    // and the owned-item copies, which a stored visitor must not clear.
    if (kit::slt(reg(R_S2), FIRST_STORED)) psp_store_u8(kit::add(roster_game_state() + GAME_STATE_RECORD_MARKS, reg(R_S2)), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
    KIT_CALL_NOADDR(404, partner_ranking_enter);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(405, partner_summary_rebuild);
    reg(R_A0) = roster_game_state();
    reg(R_A1) = STAMP_EXCHANGE;
    reg(R_A2) = menu_u8(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + ROSTER_RECORD_NAME_NUMBER);
    KIT_CALL_NOADDR(406, eboot::stamp_local_time);
    roster_record_copy_fields(menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE), reg(R_S3));
    menu_copy_start(menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + ROSTER_RECORD_NAME), reg(R_S3) + ROSTER_RECORD_NAME, NAME_PAIRS);
    for (;;) {
      KIT_LABEL(0x09c22d30);
      menu_copy_pair();
      if (reg(R_A2) == 0) break;
    }
    menu_copy_start(menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE + ROSTER_RECORD_IDENTITY), reg(R_S3) + ROSTER_RECORD_IDENTITY,
                    IDENTITY_PAIRS);
    for (;;) {
      KIT_LABEL(0x09c22d5c);
      menu_copy_pair();
      if (reg(R_A2) == 0) break;
    }
    break;
  }
stored:
  KIT_LABEL(0x09c22d94);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_INCOMING_EXCHANGE);
  reg(R_A2) = menu(LOBBY_MENU_RECORD_INCOMING_NAME);
  KIT_CALL_NOADDR(407, partner_log2_push);
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_FINISH_OK);
  menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_STORED);
  menu_set(LOBBY_MENU_RECORD_COUNTDOWN, WAIT_END);
  goto menu_return_2_frame32;

failed:
  KIT_LABEL(0x09c22dc4);
  fail_run(MESSAGE_REFUSED);
  goto menu_return_2_frame32;

event:
  KIT_LABEL(0x09c22de4);
  KIT_IMPORT_NOADDR(408, sceWlanGetSwitchState);
  if (reg(R_V0) != 1) {
    WIRELESS_SWITCH_OFF(409, MESSAGE_SWITCH_OFF);
  } else if (reg(R_S1) == EVENT_RETRY) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RETRY);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_RETRY + MESSAGE_HIDDEN);
    menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
  } else if (reg(R_S1) == EVENT_LOST) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RESTART);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_LOST);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, BITS_LOST);
    menu_set(LOBBY_MENU_RECORD_COUNTDOWN, WAIT_RESTART);
  } else if (reg(R_S1) == EVENT_FAILED) {
    fail_run(MESSAGE_FAILED);
  }
  goto menu_return_2_frame32;

  // 0x09c22ebc wireless_step4_finish_ok: after its countdown the firmware's closing call, then
  // step 5 without a message. That call completes before it returns, so its notice is raised
  // here: step 5 takes the player's buttons from the next frame on.
  KIT_LABEL(0x09c22ebc);
  if (countdown_holds()) goto menu_return_2_frame32;
  psp_store_u8(notice_byte(), 0);
  KIT_IMPORT_NOADDR(501, import_a423a21b);
  psp_store_u8(notice_byte(), 1);
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_DONE);
  menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_NONE);
  goto menu_return_2_frame32;

  // 0x09c22f08 wireless_step5_done: a2 the buttons. The notice shows the finished exchange and
  // opens the buttons; CROSS (v0 = 0) or CIRCLE (v0 = 3) then leaves mode 5.
  KIT_LABEL(0x09c22f08);
  reg(R_S1) = reg(R_A2);
  if (psp_load_u8(notice_byte()) == 1) {
    psp_store_u8(notice_byte(), 0);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_DONE);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, BITS_DONE);
    WIRELESS_VOICES_BACK(601, 4);
    goto menu_return_2_frame32;
  }
  if ((menu_u8(LOBBY_MENU_RECORD_WIRELESS_BITS) & BITS_DONE) == 0 ||
      (reg(R_S1) & (MENU_BUTTON_CROSS | MENU_BUTTON_CIRCLE)) == 0)
    goto menu_return_2_frame32;
  leave_mode();
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(602, visitor_storage_status);
  if (reg(R_V0) == 0) menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_NO_VISITOR);
  if (reg(R_V0) == 1) menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_STORAGE_FULL);
  reg(R_V0) = (reg(R_S1) & MENU_BUTTON_CIRCLE) != 0 ? MENU_RESULT_BACK : MENU_RESULT_DONE;
  goto menu_return_frame32_ra;

  // 0x09c22fdc wireless_step6_finish_failed: after its countdown the firmware's closing call; its
  // answer hides the failure message (0 or more) or shows it with the voices lowered (negative);
  // then the retry prompt. As in step 4 the notice is raised once the call has returned.
  KIT_LABEL(0x09c22fdc);
  if (countdown_holds()) goto menu_return_2_frame32;
  psp_store_u8(notice_byte(), 0);
  KIT_IMPORT_NOADDR(701, import_a423a21b);
  psp_store_u8(notice_byte(), 1);
  if (!kit::slt(reg(R_V0), 0)) {
    hide_message();
  } else {
    menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, BITS_FAILED);
    show_message();
    WIRELESS_VOICES_BACK(702, 4);
  }
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RETRY);
  goto menu_return_2_frame32;

  // 0x09c2308c wireless_step7_retry_prompt: a2 the buttons. The notice shows the failure and opens
  // the buttons; Yes starts a new run (v0 = 0) or asks for the switch, No (v0 = 0) and CIRCLE
  // (v0 = 3) leave mode 5. LEFT that does not move the cursor falls through to RIGHT and CROSS.
  KIT_LABEL(0x09c2308c);
  reg(R_S1) = reg(R_A2);
  if (psp_load_u8(notice_byte()) == 1) {
    psp_store_u8(notice_byte(), 0);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, BITS_FAILED);
    show_message();
    WIRELESS_VOICES_BACK(801, 4);
    goto menu_return_2_frame32;
  }
  if ((menu_u8(LOBBY_MENU_RECORD_WIRELESS_BITS) & BITS_PANEL) == 0) goto menu_return_2_frame32;
  if ((reg(R_S1) & MENU_BUTTON_LEFT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
    KIT_CALL_NOADDR_WITH(802, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
    goto menu_return_2_frame32;
  }
  if ((reg(R_S1) & MENU_BUTTON_RIGHT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != NO) {
    KIT_CALL_NOADDR_WITH(803, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
    goto menu_return_2_frame32;
  }
  if ((reg(R_S1) & MENU_BUTTON_CROSS) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) == 0) {
    KIT_IMPORT_NOADDR(804, sceWlanGetSwitchState);
    if (reg(R_V0) == 1) {
      WIRELESS_RUN_START(805);
      reg(R_V0) = MENU_RESULT_DONE;
      goto menu_return_frame32_ra;
    }
    WIRELESS_SWITCH_OFF(806, SWITCH_OFF_MESSAGE);
    goto menu_return_2_frame32;
  }
  if ((reg(R_S1) & MENU_BUTTON_CROSS) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) == NO) {
    leave_mode();
    reg(R_V0) = MENU_RESULT_DONE;
    goto menu_return_frame32_ra;
  }
  if ((reg(R_S1) & MENU_BUTTON_CIRCLE) != 0) {
    leave_mode();
    reg(R_V0) = MENU_RESULT_BACK;
    goto menu_return_frame32_ra;
  }
  goto menu_return_2_frame32;

  // 0x09c232a0 wireless_step8_wait_restart: a2 the buttons. CIRCLE leaves mode 5 (v0 = 3); the
  // switch is watched every frame; after the countdown step 1 starts the session again.
  KIT_LABEL(0x09c232a0);
  reg(R_S1) = reg(R_A2);
  if ((reg(R_S1) & MENU_BUTTON_CIRCLE) != 0) {
    leave_mode();
    WIRELESS_VOICES_BACK(901, 0);
    reg(R_V0) = MENU_RESULT_BACK;
    goto menu_return_frame32_ra;
  }
  KIT_IMPORT_NOADDR(902, sceWlanGetSwitchState);
  if (reg(R_V0) != 1) {
    WIRELESS_SWITCH_OFF(903, MESSAGE_SWITCH_OFF);
    goto menu_return_2_frame32;
  }
  if (menu_u8(LOBBY_MENU_RECORD_COUNTDOWN) != 0)
    menu_set(LOBBY_MENU_RECORD_COUNTDOWN, kit::sub(menu_u8(LOBBY_MENU_RECORD_COUNTDOWN), 1));
  if (menu_u8(LOBBY_MENU_RECORD_COUNTDOWN) == 0) {
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_RUN);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, MESSAGE_NONE);
    menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, 0);
    psp_store_u8(notice_byte(), 0);
  }
  goto menu_return_2_frame32;

  // 0x09c23394 wireless_step9_switch_off: a2 the buttons. The panel is drawn every frame; CROSS
  // clears it and leaves mode 5.
  KIT_LABEL(0x09c23394);
  reg(R_S1) = reg(R_A2);
  if ((reg(R_S1) & MENU_BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(1001, text_panel_clear);
    leave_mode();
    WIRELESS_VOICES_BACK(1002, 0);
    KIT_CALL_NOADDR_WITH(1003, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                         MENU_SOUND_PANEL_CLOSED);
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(1004, text_panel_draw);
  goto menu_return_2_frame32;

  // 0x09c23408 menu_return_2_frame32: v0 = 2, then the step's common return.
menu_return_2_frame32:
  KIT_LABEL(0x09c23408);
  reg(R_V0) = MENU_RESULT_STAY;
  goto menu_return_frame32_ra;

  // 0x09c2340c menu_return_frame32_ra: ra back from the step's frame.
menu_return_frame32_ra:
  KIT_LABEL(0x09c2340c);
  kit::restore(R_RA, 28);
  goto menu_return_frame32;

  // 0x09c23410 menu_return_frame32: s0..s3 back, the frame released, v0 as set.
menu_return_frame32:
  KIT_LABEL(0x09c23410);
  kit::restore(R_S3, 24);
  kit::restore(R_S2, 20);
  kit::restore(R_S1, 16);
  kit::restore(R_S0, 12);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09c23428 visitor_record_copy: a0 the destination, a1 the source visitor record; every member
// with its own width, the name and identity two bytes a pass (0x09c2359c / 0x09c235c8: a0 the
// destination, a1 the source, a2 the pairs left); the bytes of no member stay. v0 = a0.
KIT_ENTRIES(visitor_record_copy, inner(0x09c2359c), inner(0x09c235c8));
KIT_BODY(visitor_record_copy) {
  KIT_BEGIN(visitor_record_copy);
  reg(R_V0) = reg(R_A0);
  roster_record_copy_fields(reg(R_A0), reg(R_A1));
  menu_copy_start(reg(R_A0) + ROSTER_RECORD_NAME, reg(R_A1) + ROSTER_RECORD_NAME, NAME_PAIRS);
  for (;;) {
    KIT_LABEL(0x09c2359c);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  reg(R_A2) = IDENTITY_PAIRS;
  for (;;) {
    KIT_LABEL(0x09c235c8);
    menu_copy_pair();
    if (reg(R_A2) == 0) break;
  }
  KIT_RETURN();
  KIT_END();
}

#undef WIRELESS_SWITCH_OFF
#undef WIRELESS_RUN_START
#undef WIRELESS_VOICES_BACK
#undef WIRELESS_VOICES_START

}  // namespace game::game_sub
