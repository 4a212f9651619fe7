// The one-time area messages that the player set-up asks for the local player in areas 92 to
// 108: the menu context shows each message code once (its progress flag then stays set) and
// nothing in network play. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 AREA_MESSAGE_FIRST = 92, AREA_MESSAGE_COUNT = 17;

}  // namespace

// The message of CODE through the menu context.
#define REQUEST_MESSAGE(CODE)                    \
  reg(R_A0) = word(MENU_CONTEXT_PTR);     \
  reg(R_A1) = (CODE)

// 0x09a6fb80 player_area_message_request: a0 = player. Local player only. The cases of the table at
// 0x09c0c218 (0x09a6fbdc .. 0x09a6fc54) run in that frame and end at 0x09a6fc78, which reloads ra
// and runs into the exit 0x09a6fc7c.
constexpr kit::frame_layout PLAYER_AREA_MESSAGE_REQUEST_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_area_message_request, inner(0x09a6fbdc), inner(0x09a6fbf4), inner(0x09a6fc0c), inner(0x09a6fc24),
            inner(0x09a6fc3c), inner(0x09a6fc54), inner(0x09a6fc78), inner(0x09a6fc7c));
KIT_BODY(player_area_message_request) {
  KIT_BEGIN(player_area_message_request);
  KIT_FRAME_OPEN(PLAYER_AREA_MESSAGE_REQUEST_FRAME);
  if (!pc_is_local(reg(R_A0))) goto exit;
  {
    const u32 m = kit::sub(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_AREA), AREA_MESSAGE_FIRST);
    if (m >= AREA_MESSAGE_COUNT) goto none;
    KIT_JUMP(word(AREA_MESSAGE_CASES + 4 * m));
  }
  KIT_LABEL(0x09a6fbdc);
  REQUEST_MESSAGE(5);
  KIT_CALL_NOADDR(1, eboot::message_once_request);
  goto none;
  KIT_LABEL(0x09a6fbf4);
  REQUEST_MESSAGE(6);
  KIT_CALL_NOADDR(2, eboot::message_once_request);
  goto none;
  KIT_LABEL(0x09a6fc0c);
  REQUEST_MESSAGE(7);
  KIT_CALL_NOADDR(3, eboot::message_once_request);
  goto none;
  KIT_LABEL(0x09a6fc24);
  REQUEST_MESSAGE(8);
  KIT_CALL_NOADDR(4, eboot::message_once_request);
  goto none;
  KIT_LABEL(0x09a6fc3c);
  REQUEST_MESSAGE(9);
  KIT_CALL_NOADDR(5, eboot::message_once_request);
  goto none;
  KIT_LABEL(0x09a6fc54);
  if (psp_load_u16(word(PLAY_STATE_PTR) + QUEST_CONTEXT_MESSAGE_14_ALLOWED) == 0) goto none;
  REQUEST_MESSAGE(14);
  KIT_CALL(0x09a6fc70, eboot::message_once_request);  // resumes at 0x09a6fc78, the cases' end
none:
  KIT_FRAME_RELOAD_RA();
exit:
  KIT_LABEL(0x09a6fc7c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef REQUEST_MESSAGE

}  // namespace game::game_task
