// The conversation-start page handlers of talk ids 15, 16, 17 and 25: the opening page of a
// requested topic, the default page chooser otherwise, or a random page for id 25. Lobby task
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

constexpr u32 TOPIC_MODE = 36;

u32 mode_of(u32 ctx) { return psp_load_u32(ctx + LOBBY_CONTEXT_MODE); }
// The requested topic code (the context word +4 while the mode is 36).
u32 topic_of(u32 ctx) { return psp_load_u32(ctx + LOBBY_CONTEXT_WORD_4); }
void set_page(u32 ctx, u32 page) { psp_store_u16(ctx + LOBBY_CONTEXT_TALK_PAGE, page); }

}  // namespace

// A handler with a 16-byte frame (ra +12) that maps the requested topic TOPIC to page PAGE
// (others to page 0) and leaves any other mode to the default chooser, a2 holding the mode word.
constexpr kit::frame_layout TALKSTART_TOPIC_PAGES_FRAME{16, {{R_RA, 12}}};
#define TALKSTART_TOPIC_PAGES(F, PAGES)                 \
  KIT_ENTRIES(F);                                       \
  KIT_BODY(F) {                                         \
    KIT_BEGIN(F);                                       \
    KIT_FRAME_OPEN(TALKSTART_TOPIC_PAGES_FRAME);        \
    reg(R_A2) = mode_of(reg(R_A0));                     \
    if (reg(R_A2) != TOPIC_MODE) {                      \
      KIT_CALL_NOADDR(1, talk_select_generic);          \
    } else {                                            \
      const u32 topic = topic_of(reg(R_A0));            \
      set_page(reg(R_A0), PAGES);                       \
    }                                                   \
    KIT_FRAME_RETURN();                                 \
    KIT_END();                                          \
  }

// 0x09a9d330 talkstart_id15: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument.
TALKSTART_TOPIC_PAGES(talkstart_id15, topic == 26 ? 13 : 0)

// 0x09a9d428 talkstart_id16: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument.
TALKSTART_TOPIC_PAGES(talkstart_id16, topic == 27 ? 17 : topic == 0 ? 13 : 0)

// 0x09a9d500 talkstart_id17: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Topic 29
// lights the new-talk mark (in a probe pass) before its page. 16-byte frame: s0 the
// LobbyContext +8, ra +12.
constexpr kit::frame_layout TALKSTART_ID17_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(talkstart_id17);
KIT_BODY(talkstart_id17) {
  KIT_BEGIN(talkstart_id17);
  KIT_FRAME_OPEN(TALKSTART_ID17_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode_of(reg(R_S0)) != TOPIC_MODE) {
    KIT_CALL_NOADDR(1, talk_select_generic);
  } else if (topic_of(reg(R_S0)) == 29) {
    KIT_CALL_NOADDR(2, talk_new_mark_set);
    set_page(reg(R_S0), 13);
  } else {
    set_page(reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9dd60 talkstart_id25: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. A random
// page 6, 9, 12 or 15; a requested topic opens page 0. 16-byte frame: s0 the LobbyContext +8,
// ra +12.
constexpr kit::frame_layout TALKSTART_ID25_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(talkstart_id25);
KIT_BODY(talkstart_id25) {
  KIT_BEGIN(talkstart_id25);
  KIT_FRAME_OPEN(TALKSTART_ID25_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode_of(reg(R_S0)) == TOPIC_MODE) {
    set_page(reg(R_S0), 0);
  } else {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    set_page(reg(R_S0), kit::add(6, kit::mul(3, reg(R_V0) & 3)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
