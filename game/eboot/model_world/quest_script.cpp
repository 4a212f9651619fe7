// The quest script interpreter: once per frame it keeps the quest's time limit (warnings, clock,
// time-up), takes the pending jumps and executes the script's 8-byte commands until one yields;
// every command is a block of the one guest function. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/quest_script_command.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;

// The interpreter's registers: s2 the QuestContext, s1 the local player's character, s0 the
// position, s3 the current command (the tracked actor for the remote clear).
u32 context() { return reg(R_S2); }
u32& position() { return kit::reg(R_S0); }
u32& command() { return kit::reg(R_S3); }
u32 argument(u32 n) { return load_s16(command() + 2 * n); }  // 1 to 3, signed halfwords
void next() { position() = kit::sext16(position() + 1); }

// 192-byte frame: the 128-byte text buffer +16, the 12-byte network message +144, s0 +160,
// s1 +164, s2 +168, s3 +172, ra +176.
constexpr u32 FRAME = 192, TEXT_BUFFER = 16, TEXT_SIZE = 128, MESSAGE = 144;

// QuestScriptCommand (8 bytes): +0 s16 opcode, +2, +4, +6 s16 arguments.
constexpr u32 OP_LABEL = 26;
constexpr u32 SCAN_LIMIT = 0x8000;  // positions are signed halfwords
constexpr u32 NOT_FOUND = 0xFFFFFFFF;

// Game data: the warning thresholds (s32 frames at + 8 x n), the quest clock's minute, the
// message ids used.
constexpr u32 FRAMES_PER_MINUTE = 1800, TIME_REPORT_FRAMES = 9000;
constexpr u32 MESSAGE_WARNING = 4, MESSAGE_QUEST_ENDED = 6, MESSAGE_TIME_LIMIT = 7, MESSAGE_REMOTE_FAIL = 8;
constexpr u32 PHASE_RUNNING = 2, PHASE_CLEARED = 3, PHASE_FAILED = 5, PHASE_ENDED = 6;
constexpr u32 RESULT_CLEARED = 3, RESULT_FAILED = 5, RESULT_ENDED = 6;
constexpr u32 NET_CLEARED = 2, NET_FAILED = 4, NET_REMOTE_FAILED = 10, NET_REMOTE_CLEARED = 11;
constexpr u32 REQUEST_BYTE_CAMERA = 0x80, CLEARED_REQUEST = 0x81;
constexpr u32 HALF_HP_KINDS_EVENT = 512;
constexpr u32 KIND_NONE = 255;

u32 script() { return psp_load_u32(context() + QUEST_CONTEXT_SCRIPT); }
u32 message_id(u32 entry) { return psp_load_u16(QUEST_MESSAGE_IDS + 2 * entry); }

// The position after the first label command whose first argument is `label`, searched from
// command 0; NOT_FOUND when no label within the positions has it.
u32 label_position(u32 label) {
  for (u32 p = 0; p < SCAN_LIMIT; ++p) {
    const u32 c = script() + QUEST_SCRIPT_COMMAND_SIZE * p;
    if (load_s16(c) == OP_LABEL && load_s16(c + 2) == label) return p + 1;
  }
  return NOT_FOUND;
}
// The position after the first command with opcode `closing` after the current one.
u32 closing_position(u32 closing) {
  for (u32 p = position() + 1; p < SCAN_LIMIT; ++p) {
    if (load_s16(script() + QUEST_SCRIPT_COMMAND_SIZE * p) == closing) return kit::sext16(p + 1);
  }
  return NOT_FOUND;
}
// A live defeat objective with the jump trigger is done.
bool jump_trigger_done() {
  for (u32 slot = 0; slot < 2; ++slot) {
    const u32 flags = psp_load_u32(quest::objective(context(), slot) + QUEST_OBJECTIVE_FLAGS);
    if ((flags & QUEST_OBJECTIVE_JUMP_TRIGGER) != 0 && (flags & 0x31) == 0x31) return true;
  }
  return false;
}
// The 8-byte QuestNetMessage of `type` in the frame, posted as event 6 (byte +1 not written).
void message_args(u32 type) {
  const u32 m = kit::reg(R_SP) + MESSAGE;
  psp_store_u8(m + QUEST_NET_MESSAGE_TYPE, type);
  psp_store_u16(m + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG1, 0);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG2, 0);
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = m;
}
void set_own_player_bit() {
  const u32 bit = kit::sll(1, 8 + quest::local_player());
  psp_store_u32(context() + QUEST_CONTEXT_PLAYER_BITS, psp_load_u32(context() + QUEST_CONTEXT_PLAYER_BITS) | bit);
}
void table0_args(u32 entry) {
  reg(R_A0) = game_state();
  reg(R_A1) = message_id(entry);
}
bool answered_one() { return (reg(R_V0) & 0xFF) == 1; }

}  // namespace

// The clear commands' record of the tracked actor in s3 (when there is one and its kind is a
// carried kind): its hit points, its kind's part bits and its defeat flags. N numbers the calls.
#define TRACKED_ACTOR_RECORD(N)                                                                             \
  do {                                                                                                      \
    if (command() == 0) break;                                                                              \
    reg(R_A0) = context();                                                                                  \
    reg(R_A1) = psp_load_u8(command() + GAME_ACTOR_KIND_BYTE);                                              \
    KIT_CALL_NOADDR(N##0, carried_kind_index);                                                              \
    if ((reg(R_V0) & 0xFF) == KIND_NONE) break;                                                             \
    psp_store_u16(context() + QUEST_CONTEXT_RECORDED_HP, psp_load_u16(command() + GAME_ACTOR_HIT_POINTS));  \
    psp_store_u8(context() + QUEST_CONTEXT_KIND_CONDITIONS + psp_load_u8(command() + GAME_ACTOR_KIND_BYTE), \
                 psp_load_u16(command() + GAME_ACTOR_CARRIED_BYTE));                                        \
    reg(R_A0) = context();                                                                                  \
    reg(R_A1) = command();                                                                                  \
    KIT_CALL_NOADDR(N##1, quest_defeat_flags_by_kind);                                                      \
  } while (0)

// 0x0886e9f4 quest_script_run: a0 = QuestContext, a1 = the local player's character, a2 = the
// position to start at; v0 = the position to resume at. The tables give none of the call sites.
constexpr kit::frame_layout QUEST_SCRIPT_RUN_FRAME{
    FRAME, {{R_RA, 176}, {R_S3, 172}, {R_S2, 168}, {R_S1, 164}, {R_S0, 160}}};
KIT_ENTRIES(quest_script_run, inner(0x0886eaf4), inner(0x0886eb2c), inner(0x0886eb44), inner(0x0886eb48),
            inner(0x0886eb6c), inner(0x0886eba8), inner(0x0886ebac), inner(0x0886ebcc), inner(0x0886ec04),
            inner(0x0886ec08), inner(0x0886eec4), inner(0x0886eee8), inner(0x0886ef10), inner(0x0886ef40),
            inner(0x0886ef58), inner(0x0886f020), inner(0x0886f070), inner(0x0886f084), inner(0x0886f0a8),
            inner(0x0886f0f0), inner(0x0886f170), inner(0x0886f1e4), inner(0x0886f1fc), inner(0x0886f218),
            inner(0x0886f228), inner(0x0886f238), inner(0x0886f2a4), inner(0x0886f35c), inner(0x0886f394),
            inner(0x0886f3b8), inner(0x0886f3c4), inner(0x0886f440), inner(0x0886f464), inner(0x0886f468),
            inner(0x0886f49c), inner(0x0886f4a4), inner(0x0886f4b4), inner(0x0886f4e0), inner(0x0886f514),
            inner(0x0886f51c), inner(0x0886f524), inner(0x0886f52c), inner(0x0886f544), inner(0x0886f574),
            inner(0x0886f598), inner(0x0886f5bc), inner(0x0886f5e0), inner(0x0886f60c));
KIT_BODY(quest_script_run) {
  KIT_BEGIN(quest_script_run);
  KIT_FRAME_OPEN(QUEST_SCRIPT_RUN_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  position() = kit::sext16(reg(R_A2));

  // The time limit: one warning at most, the clock, the time reports, the time-up.
  if (psp_load_u8(game_state() + GAME_STATE_MODE_BYTE) != PHASE_RUNNING) goto pending;
  if (kit::slt(psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT), 0)) goto pending;
  {
    const u32 n = load_s8(context() + QUEST_CONTEXT_WARNINGS_LEFT);
    if (kit::slt(0, n) && !kit::slt(psp_load_u32(WARNING_THRESHOLDS + 8 * n), psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT))) {
      table0_args(MESSAGE_WARNING);
      goto warning;
    }
  }
  goto clock;
warning:
  KIT_CALL_NOADDR(1, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = kit::reg(R_SP) + TEXT_BUFFER;
  kit::div(psp_load_u32(WARNING_THRESHOLDS + 8 * load_s8(context() + QUEST_CONTEXT_WARNINGS_LEFT)), FRAMES_PER_MINUTE);
  reg(R_A2) = guest_regs.lo;
  KIT_CALL_NOADDR(2, sprintf);
  psp_store_u8(kit::reg(R_SP) + TEXT_BUFFER + TEXT_SIZE - 1, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::reg(R_SP) + TEXT_BUFFER;
  KIT_CALL_NOADDR(3, ui_request_push_alloc);
  psp_store_u8(context() + QUEST_CONTEXT_WARNINGS_LEFT, psp_load_u8(context() + QUEST_CONTEXT_WARNINGS_LEFT) - 1);
clock:
  reg(R_A0) = context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, quest_timers_tick);
  if (kit::slt(0, psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT))) goto five_minutes;
  psp_store_u32(context() + QUEST_CONTEXT_TIME_LEFT, 0);
  reg(R_A0) = context();
  KIT_CALL_NOADDR(5, quest_send_time_left);
  psp_store_u32(context() + QUEST_CONTEXT_TIME_LEFT, 0xFFFFFFFF);
  KIT_LABEL(0x0886eaf4);  // the time-up label search
  {
    const u32 p = label_position(load_s8(context() + QUEST_CONTEXT_TIME_UP_LABEL));
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
five_minutes:;
  KIT_LABEL(0x0886eb2c);
  kit::div(psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT), TIME_REPORT_FRAMES);
  if (guest_regs.hi == 0) {
    reg(R_A0) = context();
    KIT_CALL_NOADDR(6, quest_send_time_left);
  }

  // The pending jumps, then the command at the position.
pending:;
  KIT_LABEL(0x0886eb44);  // the loop head
  reg(R_V1) = load_s8(context() + QUEST_CONTEXT_KILL_LABEL);
  KIT_LABEL(0x0886eb48);
  if (reg(R_V1) == 0 || !jump_trigger_done()) goto second_pending;
  KIT_LABEL(0x0886eb6c);
  {
    const u32 p = label_position(load_s8(context() + QUEST_CONTEXT_KILL_LABEL));
    if (p == NOT_FOUND) goto exit;
    position() = p;
    psp_store_u8(context() + QUEST_CONTEXT_KILL_LABEL, 0);
  }
second_pending:;
  KIT_LABEL(0x0886eba8);
  reg(R_V1) = load_s8(context() + QUEST_CONTEXT_SECOND_LABEL);
  KIT_LABEL(0x0886ebac);
  if (reg(R_V1) == 0 || psp_load_u8(context() + QUEST_CONTEXT_FLAG_284) == 0) goto dispatch;
  KIT_LABEL(0x0886ebcc);
  {
    const u32 p = label_position(load_s8(context() + QUEST_CONTEXT_SECOND_LABEL));
    if (p == NOT_FOUND) goto exit;
    position() = p;
    psp_store_u8(context() + QUEST_CONTEXT_SECOND_LABEL, 0);
  }
dispatch:;
  KIT_LABEL(0x0886ec04);
  command() = script();
  KIT_LABEL(0x0886ec08);
  command() = command() + QUEST_SCRIPT_COMMAND_SIZE * position();
  {
    const u32 op = load_s16(command());
    if (op == 57) goto op57;
    if (op == 55) goto op55;
    if (op == 53) goto op53;
    if (op == 52) goto op52;
    if (op == 50) goto op50;
    if (op == 49) goto op49;
    if (op == 48) goto op48;
    if (op == 47) goto op47;
    if (op == 26) goto op26;
    if (op == 28) goto op28;
    if (op == 42) goto op42;
    if (op == 40) {
      reg(R_A0) = psp_load_u32(context() + QUEST_CONTEXT_SECOND_MONSTER);
      goto op40;
    }
    if (op == 38) {
      command() = psp_load_u32(context() + QUEST_CONTEXT_SECOND_MONSTER);
      goto op38;
    }
    if (op == 37) goto op37;
    if (op == 44) goto op44;
    if (op == 35) goto op35;
    if (op == 33) goto op33;
    if (op == 32) goto op32;
    if (op == 27) goto op27;
    if (op == 31) goto op31;
    if (op == 0xFFFFFFFE) goto op_failed;
    if (op == 24) goto op24;
    if (op == 30) goto op30;
    if (op == 45) goto op45;
    if (op == 0xFFFFFFFF) goto op_cleared;
    if (op == 4) goto op4;
    if (op == 12) goto op12;
    if (op == 36) goto op36;
    if (op == 6) goto op6;
    if (op == 5) goto next_continue;
    if (op == 11) goto op11;
    if (op == 10) goto op10;
    if (op == 9) goto op9;
    if (op == 3) goto op3;
    if (op == 2) goto op2;
    if (op == 1) goto op1;
    goto exit;  // 39, 51 and every opcode without a handler stay where they are
  }
op11:  // the message of the first argument's id
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * argument(1));
  KIT_CALL_NOADDR(10, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(11, ui_request_push_word);
  goto next_yield;
op10:  // count the wait down
  psp_store_u32(context() + QUEST_CONTEXT_WAIT_COUNTER, psp_load_u32(context() + QUEST_CONTEXT_WAIT_COUNTER) - 1);
  if (kit::slt(0, psp_load_u32(context() + QUEST_CONTEXT_WAIT_COUNTER))) goto exit;
  goto next_yield;
op9:
  psp_store_u32(context() + QUEST_CONTEXT_WAIT_COUNTER, argument(1));
  goto next_yield;
op3:
  reg(R_A0) = context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, objectives_check_complete);
  if (reg(R_V0) == 0) goto exit;
  goto next_continue;
op2:
  reg(R_A0) = context();
  reg(R_A1) = argument(1);
  reg(R_A2) = argument(2);
  reg(R_A3) = argument(3);
  KIT_CALL_NOADDR(13, quest_script_noop);
  goto next_continue;
op1:
  psp_store_u8(context() + QUEST_CONTEXT_COMPLETION_RULE, argument(1));
  goto next_continue;
op6:
  reg(R_A0) = context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, objectives_check_complete);
  if (reg(R_V0) != 0) goto next_continue;
  KIT_LABEL(0x0886eec4);  // past the command 7 that closes the block
  {
    const u32 p = closing_position(7);
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;

op36:;
  KIT_LABEL(0x0886eee8);  // wait for a defeat count
  reg(R_A0) = context();
  reg(R_A1) = argument(1) & 0xFF;
  KIT_CALL_NOADDR(15, objective_defeat_count_at);
  if (kit::slt(argument(2), kit::sext16(reg(R_V0)))) goto exit;
  goto next_continue;
op12:;
  KIT_LABEL(0x0886ef10);
  position() = load_s16(context() + QUEST_CONTEXT_GOTO_POSITION);
  goto exit;
op4:;
  KIT_LABEL(0x0886ef40);  // add time
  psp_store_u32(context() + QUEST_CONTEXT_TIME_LEFT, psp_load_u32(context() + QUEST_CONTEXT_TIME_LEFT) + (argument(1) & 0xFFFF));
  goto next_yield;
op_cleared:;
  KIT_LABEL(0x0886ef58);  // quest cleared
  command() = psp_load_u32(context() + QUEST_CONTEXT_SECOND_MONSTER);
  TRACKED_ACTOR_RECORD(16);
  psp_store_u8(game_state() + GAME_STATE_REQUEST_BYTE, CLEARED_REQUEST);
  psp_store_u8(context() + QUEST_CONTEXT_RESULT, RESULT_CLEARED);
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, PHASE_CLEARED);
  next();
  set_own_player_bit();
  message_args(NET_CLEARED);
  KIT_CALL_NOADDR(18, net_event_notify);
  goto pending;
op45:;
  KIT_LABEL(0x0886f020);  // wait for all players
  if (((psp_load_u32(context() + QUEST_CONTEXT_PLAYER_BITS) >> 8) & 0xF) == 0xF) goto next_yield;
  if (psp_load_u8(game_state() + PLAYER_RECORD_SIZE * quest::local_player() + GAME_STATE_PLAYER_RECORDS) == 0) {
    goto next_yield;
  }
  goto exit;
op30:;
  KIT_LABEL(0x0886f070);  // the next quest state
  psp_store_u8(context() + QUEST_CONTEXT_END_STATE, load_s8(context() + QUEST_CONTEXT_END_STATE) + 1);
  psp_store_u8(context() + QUEST_CONTEXT_END_STEP, 0);
  position() = 0xFFFFFFFF;
  goto exit;
op24:;
  KIT_LABEL(0x0886f084);  // wait for the local player's action
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(19, actor_byte_pair_equals);
  if (!answered_one()) goto exit;
  goto next_continue;
op_failed:;
  KIT_LABEL(0x0886f0a8);  // quest failed
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, PHASE_FAILED);
  psp_store_u8(context() + QUEST_CONTEXT_RESULT, RESULT_FAILED);
  next();
  message_args(NET_FAILED);
  KIT_CALL_NOADDR(20, net_event_notify);
  goto pending;
op31:;
  KIT_LABEL(0x0886f0f0);  // the quest ends without a result
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, PHASE_ENDED);
  psp_store_u8(context() + QUEST_CONTEXT_RESULT, RESULT_ENDED);
  position() = 0xFFFFFFFF;
  table0_args(MESSAGE_QUEST_ENDED);
  KIT_CALL_NOADDR(21, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(22, ui_request_push_word);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_NO_RESULT_NOTICE) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 15;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(23, ui_request_push);
  }
  goto exit;
op27:;
  KIT_LABEL(0x0886f170);  // the time-limit notice
  psp_store_u8(context() + QUEST_CONTEXT_TIME_UP_LABEL, argument(1));
  table0_args(MESSAGE_TIME_LIMIT);
  KIT_CALL_NOADDR(24, game_data_table0_record);
  command() = reg(R_V0);  // the format, across the time limit's read
  reg(R_A0) = context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(25, obj_or_linked_word16);
  kit::div(reg(R_V0), FRAMES_PER_MINUTE);
  reg(R_A2) = guest_regs.lo;
  reg(R_A1) = command();
  reg(R_A0) = kit::reg(R_SP) + TEXT_BUFFER;
  KIT_CALL_NOADDR(26, sprintf);
  psp_store_u8(kit::reg(R_SP) + TEXT_BUFFER + TEXT_SIZE - 1, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::reg(R_SP) + TEXT_BUFFER;
  KIT_CALL_NOADDR(27, ui_request_push_alloc);
  goto next_yield;
op32:;
  KIT_LABEL(0x0886f1e4);  // the sub-goal level
  psp_store_u8(context() + QUEST_CONTEXT_REACHED_LEVEL, argument(1));
  reg(R_A0) = context();
  KIT_CALL_NOADDR(28, quest_subgoal_reached);
  goto next_continue;
op33:;
  KIT_LABEL(0x0886f1fc);  // wait for pouch items
  reg(R_A0) = context();
  reg(R_A1) = command();
  KIT_CALL_NOADDR(29, quest_item_count_at_least);
  if (!answered_one()) goto exit;
  goto next_continue;
op35:;
  KIT_LABEL(0x0886f218);
  psp_store_u8(context() + QUEST_CONTEXT_KILL_LABEL, argument(1));
  goto next_yield;
op44:;
  KIT_LABEL(0x0886f228);
  psp_store_u8(context() + QUEST_CONTEXT_SECOND_LABEL, argument(1));
  goto next_yield;
op37:;
  KIT_LABEL(0x0886f238);  // quest failed (remote)
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, PHASE_FAILED);
  psp_store_u8(context() + QUEST_CONTEXT_RESULT, RESULT_FAILED);
  next();
  table0_args(MESSAGE_REMOTE_FAIL);
  KIT_CALL_NOADDR(30, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(31, ui_request_push_word);
  message_args(NET_REMOTE_FAILED);
  KIT_CALL_NOADDR(32, net_event_notify);
  goto pending;
op38:;
  KIT_LABEL(0x0886f2a4);  // quest cleared (remote); s3 the tracked actor
  TRACKED_ACTOR_RECORD(33);
  psp_store_u8(context() + QUEST_CONTEXT_RESULT, RESULT_CLEARED);
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, PHASE_CLEARED);
  next();
  set_own_player_bit();
  message_args(NET_REMOTE_CLEARED);
  KIT_CALL_NOADDR(35, net_event_notify);
  goto pending;
op40:;
  KIT_LABEL(0x0886f35c);  // the hit-point block; a0 the tracked actor
  {
    const u32 hp = load_s16(reg(R_A0) + GAME_ACTOR_HIT_POINTS);
    if (!kit::slt(load_s16(context() + QUEST_CONTEXT_RECORDED_HP) - argument(1), hp)) {
      psp_store_u16(context() + QUEST_CONTEXT_RECORDED_HP, hp);
      next();
      goto pending;
    }
  }
  KIT_LABEL(0x0886f394);
  {
    const u32 p = closing_position(41);
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
op42:;
  KIT_LABEL(0x0886f3b8);  // the weakened-monster block
  reg(R_A0) = 0;
  KIT_LABEL(0x0886f3c4);
  for (u32 i = 0; i < TASK_ACTOR_SLOTS_COUNT && reg(R_A0) == 0; ++i) {
    reg(R_A0) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
  }
  KIT_CALL_NOADDR(36, game_task::any_listed_actor_7_50_55_at_half_hp);
  if (answered_one()) {
    reg(R_A0) = context();
    reg(R_A1) = 0;
    reg(R_A2) = HALF_HP_KINDS_EVENT;
    KIT_CALL_NOADDR(37, objective_report_checked);
    goto next_continue;
  }
  KIT_LABEL(0x0886f440);
  {
    const u32 p = closing_position(43);
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
op28:;
  KIT_LABEL(0x0886f464);  // go to a label numbered by a halfword
  reg(R_A1) = argument(1);
  KIT_LABEL(0x0886f468);
  {
    const u32 p = label_position(argument(1));
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
op26:;
  KIT_LABEL(0x0886f49c);  // a label
  goto next_continue;
op47:;
  KIT_LABEL(0x0886f4a4);
  psp_store_u8(context() + QUEST_CONTEXT_TIME_UP_LABEL, argument(1));
  goto next_yield;
op48:;
  KIT_LABEL(0x0886f4b4);  // go to a label by a defeat count
  reg(R_A0) = context();
  reg(R_A1) = argument(1) & 0xFFFF;
  KIT_CALL_NOADDR(38, objective_defeat_count_by_id);
  if (kit::slt(argument(2), kit::sext16(reg(R_V0)))) goto next_continue;
  KIT_LABEL(0x0886f4e0);
  {
    const u32 p = label_position(argument(3));
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  KIT_LABEL(0x0886f514);
  goto pending;
op49:;
  KIT_LABEL(0x0886f51c);
  goto next_continue;
op50:;
  KIT_LABEL(0x0886f524);
  goto next_continue;
op52:;
  KIT_LABEL(0x0886f52c);
  reg(R_A0) = context();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(39, objective_report_checked);
  goto next_continue;
op53:;
  KIT_LABEL(0x0886f544);  // the point block
  reg(R_A0) = context();
  KIT_CALL_NOADDR(40, sum_words_1456_1460);
  if (!kit::slt(reg(R_V0), argument(1))) goto next_continue;
  KIT_LABEL(0x0886f574);
  {
    const u32 p = closing_position(54);
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
op55:;
  KIT_LABEL(0x0886f598);  // the alert-mode block
  if (argument(1) == load_s8(context() + QUEST_CONTEXT_ALERT_MODE)) goto next_continue;
  KIT_LABEL(0x0886f5bc);
  {
    const u32 p = closing_position(56);
    if (p == NOT_FOUND) goto exit;
    position() = p;
  }
  goto pending;
op57:;
  KIT_LABEL(0x0886f5e0);  // wait for the objectives or the monster queues
  reg(R_A0) = context();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(41, objectives_check_complete);
  if (reg(R_V0) != 0) goto next_continue;
  reg(R_A0) = context();
  KIT_CALL_NOADDR(42, target_records_total);
  if (reg(R_V0) == 0) goto next_continue;
  goto exit;

next_continue:
  next();
  goto pending;
next_yield:
  next();
exit:;
  KIT_LABEL(0x0886f60c);  // the common exit
  if (psp_load_u8(game_state() + GAME_STATE_REQUEST_BYTE) == REQUEST_BYTE_CAMERA) {
    psp_store_u8(game_state() + GAME_STATE_REQUEST_BYTE, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(43, camera_request_for_monster);
  }
  reg(R_V0) = kit::sext16(position());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
