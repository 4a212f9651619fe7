// The chosen host's entry data in the host join screen's buffers (its header, its texts in the
// system language, its requirement), handed to the game once the join is accepted (the
// current-entry block, its texts, the quest data area), and the screen's close, which gives its
// buffers back. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/quest_context.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/current_entry_block.h"
#include "game_records/lobby_task/entry_data_header.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 FIRST_HIGH_ENTRY = 60000;
constexpr u32 ENTRY_TEXT_COUNT = 6;
constexpr u32 ENTRY_BUFFER_SIZE = 0x6800;
constexpr u32 ENTRY_BUFFER_BLOCK = 25;  // the resource registry's block id of both buffers
constexpr u32 CHOSEN_HOST_SIZE = 8;
constexpr u32 IDLE_DELAY = 20;

bool high_range(u32 screen) { return psp_load_u16(screen + HOST_JOIN_SCREEN_ENTRY_ID) >= FIRST_HIGH_ENTRY; }
u32 range_base(u32 screen) {
  return psp_load_u32(screen + (high_range(screen) ? HOST_JOIN_SCREEN_HIGH_BASE : HOST_JOIN_SCREEN_LOW_BASE));
}

}  // namespace

// 0x09a8f988 entry_data_header: a0 = HostJoinScreen. v0 = the entry's header: the range's base
// plus the first word of its buffer (ids below 60000 the low range, the others the high one).
KIT_BODY(entry_data_header) {
  KIT_ENTER(entry_data_header);
  const u32 screen = reg(R_A0);
  const u32 buffer = psp_load_u32(screen + (high_range(screen) ? HOST_JOIN_SCREEN_HIGH_BUFFER : HOST_JOIN_SCREEN_LOW_BUFFER));
  reg(R_V0) = kit::add(range_base(screen), psp_load_u32(buffer));
  KIT_RETURN();
}

// 0x09a8f9c8 entry_data_text: a0 = HostJoinScreen, a1 = text index. v0 = that text of the entry
// in the system language (no bound is checked). 16-byte frame (its layout is ours): s0 +4 the
// screen, s1 +8 the index, ra +12.
constexpr kit::frame_layout ENTRY_DATA_TEXT_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_data_text);
KIT_BODY(entry_data_text) {
  KIT_BEGIN(entry_data_text);
  KIT_FRAME_OPEN(ENTRY_DATA_TEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, entry_data_header);
  {
    const u32 base = range_base(reg(R_S0));
    const u32 languages = kit::add(base, psp_load_u32(reg(R_V0) + ENTRY_DATA_HEADER_LANGUAGES));
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 texts = kit::add(base, psp_load_u32(kit::add(languages, kit::mul(4, language))));
    reg(R_V0) = kit::add(base, psp_load_u32(kit::add(texts, kit::mul(4, reg(R_S1)))));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fa50 entry_requirement_unmet: a0 = HostJoinScreen. v0 = 1 when the own player does not
// meet the entry's requirement kind (the header's +29), else 0. 16-byte frame: ra +12.
constexpr kit::frame_layout ENTRY_REQUIREMENT_UNMET_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(entry_requirement_unmet);
KIT_BODY(entry_requirement_unmet) {
  KIT_BEGIN(entry_requirement_unmet);
  KIT_FRAME_OPEN(ENTRY_REQUIREMENT_UNMET_FRAME);
  KIT_CALL_NOADDR(1, entry_data_header);
  reg(R_A1) = psp_load_u8(reg(R_V0) + ENTRY_DATA_HEADER_REQUIREMENT);
  reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, own_player_requirement_met);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fdc0 entry_data_publish: a0 = HostJoinScreen. The header into the current-entry block but
// its word +20 (which keeps the address of the block's six text buffers), the six texts into those
// buffers and text 0 into GameState's record too. 16-byte frame (its layout is ours): s0 +0 the
// screen, s1 +4 the text index, s2 +8 the text buffers, ra +12.
constexpr kit::frame_layout ENTRY_DATA_PUBLISH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_data_publish);
KIT_BODY(entry_data_publish) {
  KIT_BEGIN(entry_data_publish);
  KIT_FRAME_OPEN(ENTRY_DATA_PUBLISH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, entry_data_header);
  // Field by field the header's bytes 0..19 and 24..47: word copies leave the same bytes.
  for (u32 at = 0; at < ENTRY_DATA_HEADER_SIZE; at += 4) {
    if (at != CURRENT_ENTRY_BLOCK_TEXTS) psp_store_u32(CURRENT_ENTRY_INFO + at, psp_load_u32(reg(R_V0) + at));
  }
  reg(R_S2) = psp_load_u32(CURRENT_ENTRY_INFO + CURRENT_ENTRY_BLOCK_TEXTS);
  for (reg(R_S1) = 0; reg(R_S1) < ENTRY_TEXT_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, entry_data_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(kit::add(reg(R_S2), kit::mul(4, reg(R_S1))));
    KIT_CALL_NOADDR(3, eboot::strcpy);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, entry_data_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_POSTED_RECORD;
  KIT_CALL_NOADDR(5, eboot::strcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8ff98 host_join_screen_close: a0 = HostJoinScreen. Its buffers given back (when it holds
// them) and the loader's entry file forgotten, the text panel cleared, no chosen host, the lobby
// idle, the screen's state 0. 16-byte frame (its layout is ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout FRAME_OF_HOST_JOIN_SCREEN_CLOSE{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_join_screen_close);
KIT_BODY(host_join_screen_close) {
  KIT_BEGIN(host_join_screen_close);
  KIT_FRAME_OPEN(FRAME_OF_HOST_JOIN_SCREEN_CLOSE);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + HOST_JOIN_SCREEN_LOW_BUFFER) != 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = ENTRY_BUFFER_BLOCK;
    KIT_CALL_NOADDR(1, eboot::res_registry_free_id);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(2, eboot::object_halfword1812_set);
    psp_store_u32(reg(R_S0) + HOST_JOIN_SCREEN_LOW_BUFFER, 0);
    psp_store_u32(reg(R_S0) + HOST_JOIN_SCREEN_HIGH_BUFFER, 0);
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(3, game_sub::text_panel_clear);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_JOINED_HOST_KEY;
  reg(R_A1) = 0;
  reg(R_A2) = CHOSEN_HOST_SIZE;
  KIT_CALL_NOADDR(4, eboot::memset);
  {
    const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);
    psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);
    psp_store_u16(lobby + LOBBY_CONTEXT_END_DELAY, IDLE_DELAY);
    psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);
  }
  psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_STATE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90100 entry_data_install: a0 = HostJoinScreen. A high-range entry's buffer into the quest
// data area; nothing for the low range. 16-byte frame: ra +12.
constexpr kit::frame_layout ENTRY_DATA_INSTALL_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(entry_data_install);
KIT_BODY(entry_data_install) {
  KIT_BEGIN(entry_data_install);
  KIT_FRAME_OPEN(ENTRY_DATA_INSTALL_FRAME);
  if (high_range(reg(R_A0))) {
    reg(R_A1) = psp_load_u32(reg(R_A0) + HOST_JOIN_SCREEN_HIGH_BUFFER);
    reg(R_A0) = QUEST_DATA_AREA;
    reg(R_A2) = ENTRY_BUFFER_SIZE;
    KIT_CALL_NOADDR(1, eboot::memcpy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
