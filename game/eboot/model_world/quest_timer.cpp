// The sending side of the quest's second timer: its start (sent on by the player whose actor
// started it) and its check, which raises the quest level and tells the other players when the
// countdown has run out. The 8-byte message lies in the caller's frame. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {


// Frame of 32 bytes: the message at +16, ra +28.
constexpr u32 FRAME = 32, MESSAGE = 16;

// Builds {type, +2 0, +4 arg, +6 0} (byte +1 is not written) in the frame and posts it.
void message_build(u32 type, u32 arg) {
  const u32 m = reg(R_SP) + MESSAGE;
  psp_store_u8(m + QUEST_NET_MESSAGE_TYPE, type);
  psp_store_u16(m + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG1, arg);
  psp_store_u16(m + QUEST_NET_MESSAGE_ARG2, 0);
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = m;
}

}  // namespace

// 0x08872aac quest_timer_start: a0 = QuestState, a1 = the actor that started it. The tables give
// none of its call sites.
KIT_BODY(quest_timer_start) {
  KIT_BEGIN(quest_timer_start);
  kit::frame_open(FRAME);
  kit::save(R_RA, 28);
  psp_store_u8(game_state() + GAME_STATE_SECOND_TIMER, 1);
  psp_store_u32(reg(R_A0) + QUEST_CONTEXT_SECOND_COUNTDOWN, QUEST_CONTEXT_SECOND_TIMER_FRAMES);
  if (quest::local_player() == psp_load_u16(reg(R_A1) + GAME_ACTOR_TASK_SLOT)) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(1, camera_request_for_area);
    message_build(QUEST_NET_MESSAGE_SECOND_TIMER, 0);
    KIT_CALL_NOADDR(2, net_event_notify);
  }
  kit::restore(R_RA, 28);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x08872b7c quest_timer_check: a0 = QuestState. A countdown at exactly 0 has run out here
// first; -1 (stopped by the level message) only clears the running flag.
KIT_BODY(quest_timer_check) {
  KIT_BEGIN(quest_timer_check);
  if (psp_load_u8(game_state() + GAME_STATE_SECOND_TIMER) != 1) KIT_RETURN();
  const u32 t = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_SECOND_COUNTDOWN);
  if (!kit::slt(t, 1)) KIT_RETURN();
  kit::frame_open(FRAME);
  kit::save(R_RA, 28);
  psp_store_u8(game_state() + GAME_STATE_SECOND_TIMER, 0);
  if (t == 0) {
    const u32 level = psp_load_u8(reg(R_A0) + QUEST_CONTEXT_RAISED_LEVEL) + 1;
    psp_store_u8(reg(R_A0) + QUEST_CONTEXT_RAISED_LEVEL, level);
    message_build(QUEST_NET_MESSAGE_LEVEL_RAISED, kit::sext8(level));
    KIT_CALL_NOADDR(1, net_event_notify);
  }
  kit::restore(R_RA, 28);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
