// The commit of a paid forge: the confirm sound, the game's log record and class count of a new
// main piece, the slot items of a replaced piece returned, and the store (at once when the
// replaced position is equipped, else later through recipe_store_selected). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// recipe_commit's 80-byte frame (ours): the log record +16 (28 bytes), the class count key +44,
// s0 the screen +48, s1 the entry +52, s2 the kind +56, s3 the id +60, s4 the base index +64,
// ra +68.
constexpr u32 FRAME = 80;
constexpr u32 LOG_RECORD = 16;
constexpr u32 LOG_RECORD_BYTES = 28;
constexpr u32 COUNT_KEY = 44;
constexpr u32 LOG_KIND_MADE = 6;
constexpr u32 LOG_ITEM_KIND = 12;  // u32 of the log record
constexpr u32 LOG_ITEM_ID = 24;    // u32 of the log record
constexpr u32 LOGGED_GRADE = 4;
constexpr u32 REPLACE = 1;
constexpr u32 LOG_ONLY = 2;
constexpr u32 KIND_COMMIT = 16;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 KIND_MAIN_B = 6;

// Results.
constexpr u32 NOT_STORED = 0;
constexpr u32 STORED = 1;
constexpr u32 STORED_NEW_LOOK = 2;
constexpr u32 LOGGED_ONLY = 3;

bool main_kind(u32 kind) { return kind == KIND_MAIN_A || kind == KIND_MAIN_B; }
u32 second_mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DRAW_STATE_B)); }
u32 equipped_main_kind() { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND); }

}  // namespace

// The kind-6 log record of the piece KIND_REG/ID_REG when its grade byte is 4 or more: the
// record's +12 the entry's kind halfword, +24 the id.
#define COMMIT_LOG(N, KIND_REG, ID_REG)                                                        \
  do {                                                                                         \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                              \
    reg(R_A1) = reg(KIND_REG);                                                                 \
    reg(R_A2) = reg(ID_REG);                                                                   \
    KIT_CALL_NOADDR(N##1, eboot::equip_kind_dispatch_b);                                       \
    if ((reg(R_V0) & 0xFF) >= LOGGED_GRADE) {                                                  \
      for (u32 i = 0; i < LOG_RECORD_BYTES; i += 4) psp_store_u32(reg(R_SP) + LOG_RECORD + i, 0); \
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                \
      reg(R_A1) = reg(R_SP) + LOG_RECORD;                                                      \
      reg(R_A2) = LOG_KIND_MADE;                                                               \
      reg(R_A3) = 0;                                                                           \
      KIT_CALL_NOADDR(N##2, eboot::log_record_init);                                           \
      psp_store_u32(reg(R_SP) + LOG_RECORD + LOG_ITEM_KIND, psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND)); \
      psp_store_u32(reg(R_SP) + LOG_RECORD + LOG_ITEM_ID, reg(ID_REG));                        \
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                \
      reg(R_A1) = reg(R_SP) + LOG_RECORD;                                                      \
      KIT_CALL_NOADDR(N##3, eboot::log_record_add);                                            \
    }                                                                                          \
  } while (0)

// The class count of the piece: key +1 the entry's kind byte, +2 ID_REG.
#define COMMIT_COUNT(N, ID_REG)                                                                \
  do {                                                                                         \
    psp_store_u8(reg(R_SP) + COUNT_KEY + EQUIP_ENTRY_KIND, psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND) & 0xFF); \
    psp_store_u16(reg(R_SP) + COUNT_KEY + EQUIP_ENTRY_ID, reg(ID_REG));                        \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                  \
    reg(R_A1) = reg(R_SP) + COUNT_KEY;                                                         \
    KIT_CALL_NOADDR(N, eboot::equip_class_count_up);                                           \
  } while (0)

// +8 = lobby_msg_text(LobbyContext, the message id at ID_ADDRESS).
#define COMMIT_TEXT(N, ID_ADDRESS) LOBBY_SET_PROMPT(N, R_S0, ID_ADDRESS)

// 0x09aa5fd8 recipe_commit: a0 the screen; v0 = 0 nothing stored (the caller asks and stores
// later), 1 stored, 2 stored with a new base index of the shown main piece, 3 the log-only ending
// (+42 = 2).
constexpr kit::frame_layout RECIPE_COMMIT_FRAME{
    FRAME, {{R_RA, 68}, {R_S4, 64}, {R_S3, 60}, {R_S2, 56}, {R_S1, 52}, {R_S0, 48}}};
KIT_BODY(recipe_commit) {
  KIT_BEGIN(recipe_commit);
  KIT_FRAME_OPEN(RECIPE_COMMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  reg(R_S2) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_S3) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_COMMIT);
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == REPLACE) {
    if (main_kind(reg(R_S2))) {
      reg(R_V0) = 0;
      if (reg(R_S2) == KIND_MAIN_B) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S2);
        reg(R_A2) = reg(R_S3);
        KIT_CALL_NOADDR(2, equip_class_takes_slots);
      }
      if ((reg(R_V0) & 0xFF) == 0) COMMIT_LOG(3, R_S2, R_S3);
    }
    COMMIT_TEXT(4, COMMIT_TEXT_ID);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(5, equipped_record_copy);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, slot_items_return);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX);
    KIT_CALL_NOADDR(7, eboot::equip_box_index_equipped);
    if ((reg(R_V0) & 0xFF) == 1) {
      if (!main_kind(reg(R_S2))) {
        KIT_CALL_NOADDR_WITH(8, equip_box_store, reg(R_S0), reg(R_S2), reg(R_S3));
        reg(R_V0) = STORED;
        goto out;
      }
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_EQUIPMENT;
      KIT_CALL_NOADDR(9, eboot::box_record_base_index);
      reg(R_S4) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(10, equip_box_store, reg(R_S0), reg(R_S2), reg(R_S3));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(11, eboot::equip_base_index);
      reg(R_V0) = reg(R_V0) == reg(R_S4) ? STORED : STORED_NEW_LOOK;
      goto out;
    }
    if (second_mode(reg(R_S0)) == LOG_ONLY) {
      reg(R_V0) = LOGGED_ONLY;
      goto out;
    }
    if (main_kind(reg(R_S2)) && reg(R_S2) != equipped_main_kind()) COMMIT_TEXT(12, KIND_CHANGE_TEXT_ID);
    reg(R_V0) = NOT_STORED;
    goto out;
  }
  if (second_mode(reg(R_S0)) == LOG_ONLY) {
    if (main_kind(reg(R_S2))) {
      COMMIT_LOG(13, R_S2, R_S3);
      COMMIT_COUNT(14, R_S3);
    }
    reg(R_V0) = LOGGED_ONLY;
    goto out;
  }
  COMMIT_TEXT(15, COMMIT_TEXT_ID);
  if (!main_kind(reg(R_S2))) {
    reg(R_V0) = NOT_STORED;
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(16, equip_id_over_1500);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, recipe_random_result);
  }
  // The piece as the roll left it: s4 its kind, s3 its id; s2 keeps the kind before the roll.
  reg(R_S4) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_S3) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  COMMIT_LOG(18, R_S4, R_S3);
  COMMIT_COUNT(19, R_S3);
  if (equipped_main_kind() != reg(R_S2)) COMMIT_TEXT(20, KIND_CHANGE_TEXT_ID);
  reg(R_V0) = NOT_STORED;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa63b8 recipe_store_selected: a0 the screen; the selected entry's piece into the box, put
// on at its position, and the equipped set shown. 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout RECIPE_STORE_SELECTED_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(recipe_store_selected) {
  KIT_BEGIN(recipe_store_selected);
  KIT_FRAME_OPEN(RECIPE_STORE_SELECTED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_V1) + ITEM_LIST_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_V1) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR(1, equip_box_store);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_V0) & 0xFFFF;
  KIT_CALL_NOADDR(2, eboot::equip_box_put_on);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, equipped_set_apply);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
