// The screen starters of the lottery and of the two event conversations: each writes the lobby
// mode the exchange runs in (the lottery screen, an event conversation of mode 36 with its event
// number, or mode 2 with the request record prepared). The talk partner and the probe flag are not
// read. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LOTTERY_START_BIT = 0x08;
constexpr u32 MODE_LOTTERY = 58, MODE_REQUEST = 2;
constexpr u32 EVENT_NONE = 0;
constexpr u32 EVENT28_CONDITION = 43, EVENT28_FLAG = 92, EVENT28 = 28, REQUEST28_KIND = 4;
constexpr u32 EVENT86_FLAG = 190, EVENT86 = 86, REQUEST86_KIND = 1;
constexpr u32 LATER_EVENTS = 9, LATER_CONDITION = 101, LATER_FLAG = 191, LATER_EVENT = 87;

}  // namespace

// The request record cleared, its byte +105 = KIND, and mode 2 (calls N1, N2).
#define STARTER_REQUEST(N, KIND)                                   \
  do {                                                             \
    reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);                  \
    KIT_CALL_NOADDR(N##1, rec_clear_96_124);                       \
    reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);                  \
    reg(R_A1) = (KIND);                                            \
    KIT_CALL_NOADDR(N##2, rec_set_b105);                           \
    psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, MODE_REQUEST);   \
  } while (0)

// 0x09a9de70 lottery_screen_starter: a0 = the LobbyContext; when GameState asks for the lottery
// screen, its record reset and mode 58. 16-byte frame (ours): s0 the LobbyContext +8, ra +12.
constexpr kit::frame_layout LOTTERY_SCREEN_STARTER_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_screen_starter);
KIT_BODY(lottery_screen_starter) {
  KIT_BEGIN(lottery_screen_starter);
  if ((psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_VARIANT_FLAGS) & LOTTERY_START_BIT) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(LOTTERY_SCREEN_STARTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MODE58_SCREEN_PTR);
  KIT_CALL_NOADDR(1, lottery_record_reset);
  psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_MODE, MODE_LOTTERY);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9e3f8 mode2_or_event28_starter: a0 = the LobbyContext; event 0 until condition 43 holds,
// then event 28 until progress flag 92 is set, then the request mode. 16-byte frame (ours): s0
// the LobbyContext +8, ra +12.
constexpr kit::frame_layout MODE2_OR_EVENT28_STARTER_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(mode2_or_event28_starter);
KIT_BODY(mode2_or_event28_starter) {
  KIT_BEGIN(mode2_or_event28_starter);
  KIT_FRAME_OPEN(MODE2_OR_EVENT28_STARTER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), EVENT28_CONDITION);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(2, topic_request, reg(R_S0), EVENT_NONE);
  } else {
    KIT_CALL_NOADDR_WITH(3, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), EVENT28_FLAG);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(4, topic_request, reg(R_S0), EVENT28);
    } else {
      STARTER_REQUEST(5, REQUEST28_KIND);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9e510 mode2_or_event86_starter: a0 = the LobbyContext; event 0 until the wrapped condition
// holds, then the first of events 86..95 whose condition holds and whose progress flag is clear,
// else the request mode. 16-byte frame (ours): s0 the LobbyContext +4, s1 the event step +8,
// ra +12.
constexpr kit::frame_layout MODE2_OR_EVENT86_STARTER_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(mode2_or_event86_starter);
KIT_BODY(mode2_or_event86_starter) {
  KIT_BEGIN(mode2_or_event86_starter);
  KIT_FRAME_OPEN(MODE2_OR_EVENT86_STARTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::id_condition_wrapper);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(2, topic_request, reg(R_S0), EVENT_NONE);
    goto done;
  }
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  KIT_CALL_NOADDR(3, game_sub::id_condition_wrapper);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(4, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), EVENT86_FLAG);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(5, topic_request, reg(R_S0), EVENT86);
      goto done;
    }
  }
  for (reg(R_S1) = 0; reg(R_S1) < LATER_EVENTS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    KIT_CALL_NOADDR_WITH(6, game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR),
                         kit::add(LATER_CONDITION, reg(R_S1)));
    if ((reg(R_V0) & 0xFF) != 1) continue;
    KIT_CALL_NOADDR_WITH(7, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), kit::add(LATER_FLAG, reg(R_S1)));
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(8, topic_request, reg(R_S0), kit::add(LATER_EVENT, reg(R_S1)));
      goto done;
    }
  }
  STARTER_REQUEST(9, REQUEST86_KIND);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
