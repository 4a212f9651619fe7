// The topic cases whose gift is stored in GameState: the stored counts of items 919 and 920, and
// the rotating gift whose item follows a step counter under the scheme of the own profile. They
// run in talk_topic_step's frame (s0 the partner, s2 the LobbyContext) and leave through the
// conversation end. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/topic_case_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }

// A stored count above this is handed over as this many.
constexpr u32 STORED_GIFT_MAX = 99;
// Scheme bytes from this one on give item 921.
constexpr u32 GIFT_SCHEMES = 7;
// The item that closes every rotation and puts the step back to 0.
constexpr u32 ROTATION_CLOSING_ITEM = 921;

u32 rotation_step() { return kit::sext8(psp_load_u8(kit::add(game_state(), GAME_STATE_ROTATING_GIFT_STEP))); }

}  // namespace

// The stored count at GameState + COUNT (clamped to 99) of ITEM handed over, the count emptied
// when given (call N). s1 holds the count's address across the gift.
#define TOPIC_STORED_GIFT(N, ITEM, COUNT)                                                   \
  reg(R_S1) = kit::add(game_state(), COUNT);                                                \
  if (psp_load_u8(reg(R_S1)) > STORED_GIFT_MAX) psp_store_u8(reg(R_S1), STORED_GIFT_MAX);   \
  TOPIC_GIVE(N, ITEM, psp_load_u8(reg(R_S1)));                                              \
  if (TOPIC_ANSWER_IS_1()) psp_store_u8(reg(R_S1), 0);                                      \
  KIT_TAIL(talk_end_unmark)

// After an accepted rotating gift: the own profile's count / 100 recorded (its low 16 bits) and
// the next step, in s1, stored.
#define GIFT_ROTATION_ACCEPTED()                                                                      \
  if (TOPIC_ANSWER_IS_1()) {                                                                          \
    reg(R_V1) = game_state();                                                                         \
    kit::divu(psp_load_u32(kit::add(reg(R_V1), GAME_STATE_OWN_PROFILE + RECORD_SHEET_COUNT)), 100);   \
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_ROTATING_GIFT_HUNDREDTH), guest_regs.lo & 0xFFFF);   \
    psp_store_u8(kit::add(reg(R_V1), GAME_STATE_ROTATING_GIFT_STEP), reg(R_S1));                      \
  }                                                                                                   \
  KIT_TAIL(talk_end_unmark)

// A rotating gift entry whose steps 0 to LAST give items 922 onwards and advance the step; any
// other step gives item 921 and sets it back to 0. s1 holds the next step across the gift.
#define GIFT_ROTATION(F, LAST)                                              \
  KIT_ENTRIES(F);                                                           \
  KIT_BODY(F) {                                                             \
    KIT_BEGIN(F);                                                           \
    reg(R_V1) = rotation_step();                                            \
    if (kit::as_signed(reg(R_V1)) >= 0 && kit::as_signed(reg(R_V1)) <= (LAST)) { \
      reg(R_A1) = kit::add(922, reg(R_V1));                                 \
      reg(R_S1) = kit::add(reg(R_V1), 1);                                   \
    } else {                                                                \
      reg(R_A1) = ROTATION_CLOSING_ITEM;                                    \
      reg(R_S1) = 0;                                                        \
    }                                                                       \
    TOPIC_GIVE(1, reg(R_A1), 1);                                            \
    GIFT_ROTATION_ACCEPTED();                                               \
    KIT_END();                                                              \
  }

// 0x09a96b94 topic_stored_gift: the stored items 919; at 0x09a96c08 the same for items 920.
KIT_ENTRIES(topic_stored_gift, inner(0x09a96c08));
KIT_BODY(topic_stored_gift) {
  KIT_BEGIN(topic_stored_gift);
  TOPIC_STORED_GIFT(1, 919, GAME_STATE_STORED_GIFT_COUNTS);
  KIT_LABEL(0x09a96c08);
  TOPIC_STORED_GIFT(2, 920, GAME_STATE_STORED_GIFT_COUNTS + 1);
  KIT_END();
}

// 0x09a96c7c topic_rotating_gift: the own profile's scheme byte picks the gift entry through the
// rotating gift table (a0 still the list window's word); schemes of 7 and more give item 921.
// gift_921_reset at 0x09a96cc8 gives with the context in a0, which 0x09a96cc4 puts there.
KIT_ENTRIES(topic_rotating_gift, inner(0x09a96cc4), inner(0x09a96cc8));
KIT_BODY(topic_rotating_gift) {
  KIT_BEGIN(topic_rotating_gift);
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
  reg(R_A1) = kit::add(game_state(), GAME_STATE_OWN_PROFILE);
  KIT_CALL_NOADDR(1, eboot::rec_get_b152);
  if (reg(R_V0) < GIFT_SCHEMES) KIT_JUMP(psp_load_u32(kit::add(ROTATING_GIFT_TABLE, kit::mul(4, reg(R_V0)))));
  // Schemes of 7 and more: the context in a0 and on at 0x09a96cc8, as the entry 0x09a96cc4 does.
  KIT_LABEL(0x09a96cc4);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a96cc8);  // gift_921_reset: a0 the context
  reg(R_A1) = ROTATION_CLOSING_ITEM;
  reg(R_A2) = 1;
  reg(R_S1) = 0;
  KIT_CALL_NOADDR(2, give_item_if_room);
  GIFT_ROTATION_ACCEPTED();
  KIT_END();
}

// 0x09a96d30 gift_rotation_2: 922, then 921.
GIFT_ROTATION(gift_rotation_2, 0)
// 0x09a96ddc gift_rotation_3: 922, 923, then 921.
GIFT_ROTATION(gift_rotation_3, 1)
// 0x09a96e9c gift_rotation_4: 922, 923, 924, then 921.
GIFT_ROTATION(gift_rotation_4, 2)

}  // namespace game::lobby_task
