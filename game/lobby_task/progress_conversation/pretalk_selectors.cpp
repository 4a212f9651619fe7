// The pre-talk mode selectors: handlers that, by gate flags and conditions, request a topic or
// reset one of the lobby's screen objects and switch to its mode; and the two small resets of
// the item and offer screens they use. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/pretalk_steps.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "game_records/lobby_task/offer_screen.h"

namespace game::lobby_task {
namespace {

constexpr u32 CONDITION_RECORD_ID = 36, CONDITION_PAIR = 95;

}  // namespace

// A handler gated by progress flag FLAG: set, the menu with VARIANT; clear, topic TOPIC.
#define PRETALK_MENU_OR_TOPIC(F, FLAG, VARIANT, TOPIC)                                              \
  KIT_ENTRIES(F);                                                                                   \
  KIT_BODY(F) {                                                                                     \
    PRETALK_OPEN(F);                                                                                \
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG); \
    if ((reg(R_V0) & 0xFF) == 0) {                                                                  \
      PRETALK_TOPIC(2, TOPIC);                                                                      \
    }                                                                                               \
    PRETALK_MENU(3, VARIANT);                                                                       \
    PRETALK_CLOSE();                                                                                \
  }

// A handler gated by bit BIT of the GameState's screen-enable byte: the screen, else nothing.
#define PRETALK_ENABLED_SCREEN(F, BIT, POINTER, RESET, MODE)                                         \
  KIT_ENTRIES(F);                                                                                    \
  KIT_BODY(F) {                                                                                      \
    PRETALK_OPEN(F);                                                                                 \
    if ((psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_VARIANT_FLAGS) & (BIT)) != 0) {  \
      PRETALK_SCREEN(1, POINTER, RESET, MODE);                                                       \
    }                                                                                                \
    PRETALK_CLOSE();                                                                                 \
  }

// 0x09a7e5d8 b32_b33_clear: a0 the item screen: its phase and step bytes cleared.
KIT_BODY(b32_b33_clear) {
  KIT_ENTER(b32_b33_clear);
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_PHASE, 0);
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_STEP, 0);
  KIT_RETURN();
}

// 0x09a93b50 mode43_record_reset: a0 the mode-43 screen (the OfferTalkRecord): its two state bytes cleared.
KIT_BODY(mode43_record_reset) {
  KIT_ENTER(mode43_record_reset);
  psp_store_u8(reg(R_A0) + OFFER_SCREEN_STATE, 0);
  psp_store_u8(reg(R_A0) + OFFER_SCREEN_STEP, 0);
  KIT_RETURN();
}

// 0x09a9d2c0 pretalk_menu2_or_topic26: a0 LobbyContext.
PRETALK_MENU_OR_TOPIC(pretalk_menu2_or_topic26, 10, 2, 26)

// 0x09a9d388 pretalk_menu3_or_topic27: a0 LobbyContext. The record-id condition first: without
// it topic 0.
KIT_ENTRIES(pretalk_menu3_or_topic27);
KIT_BODY(pretalk_menu3_or_topic27) {
  PRETALK_OPEN(pretalk_menu3_or_topic27);
  KIT_CALL_NOADDR_WITH(1, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR),
                       CONDITION_RECORD_ID);
  if ((reg(R_V0) & 0xFF) == 0) {
    PRETALK_TOPIC(2, 0);
  }
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 11);
  if ((reg(R_V0) & 0xFF) == 0) {
    PRETALK_TOPIC(4, 27);
  }
  PRETALK_MENU(5, 3);
  PRETALK_CLOSE();
}

// 0x09a9d490 pretalk_menu5_or_topic29: a0 LobbyContext.
PRETALK_MENU_OR_TOPIC(pretalk_menu5_or_topic29, 12, 5, 29)

// 0x09a9d568 pretalk_mode3: a0 LobbyContext: the item screen, always.
KIT_ENTRIES(pretalk_mode3);
KIT_BODY(pretalk_mode3) {
  PRETALK_OPEN(pretalk_mode3);
  PRETALK_SCREEN(1, ITEM_SCREEN_PTR, b32_b33_clear, 3);
  PRETALK_CLOSE();
}

// 0x09a9dbd8 pretalk_mode46: a0 LobbyContext: the item-slot conversation, always.
KIT_ENTRIES(pretalk_mode46);
KIT_BODY(pretalk_mode46) {
  PRETALK_OPEN(pretalk_mode46);
  PRETALK_SCREEN(1, ITEM_LIST_AVAILABILITY_PTR, b0_b1_clear_a, 46);
  PRETALK_CLOSE();
}

// 0x09a9dc10 pretalk_mode43: a0 LobbyContext.
PRETALK_ENABLED_SCREEN(pretalk_mode43, 0x02, LOBBY_DRAW_KIND_SOURCE_PTR, mode43_record_reset, 43)

// 0x09a9dc68 pretalk_mode44: a0 LobbyContext.
PRETALK_ENABLED_SCREEN(pretalk_mode44, 0x01, LOBBY_DRAW_COUNT_SOURCE_PTR, b4_b5_clear, 44)

// 0x09a9dcc0 pretalk_mode45: a0 LobbyContext.
PRETALK_ENABLED_SCREEN(pretalk_mode45, 0x04, LOBBY_DRAW_WEIGHT_SOURCE_PTR, b0_b1_clear_b, 45)

// 0x09a9dd18 pretalk_topic25: a0 LobbyContext: topic 25 until progress flag 5 is set.
KIT_ENTRIES(pretalk_topic25);
KIT_BODY(pretalk_topic25) {
  PRETALK_OPEN(pretalk_topic25);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 5);
  if ((reg(R_V0) & 0xFF) == 0) {
    PRETALK_TOPIC(2, 25);
  }
  PRETALK_CLOSE();
}

// 0x09a9de18 pretalk_mode57: a0 LobbyContext: the pair screen once condition 95 holds.
KIT_ENTRIES(pretalk_mode57);
KIT_BODY(pretalk_mode57) {
  PRETALK_OPEN(pretalk_mode57);
  KIT_CALL_NOADDR_WITH(1, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), CONDITION_PAIR);
  if ((reg(R_V0) & 0xFF) == 1) {
    PRETALK_SCREEN(2, MODE57_SCREEN_PTR, b0_b1_clear_d, 57);
  }
  PRETALK_CLOSE();
}

}  // namespace game::lobby_task
