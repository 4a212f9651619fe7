// The service screens' progress pick by character (a level 0..3 from the game's conditions, and
// the word a table holds for it) and the one-time notices of the first part pieces of grades 2
// and 3. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 GRADE_2_POSTED = 0x1;
constexpr u32 GRADE_3_POSTED = 0x4;
constexpr u32 NOTICE_GRADE_2 = 17;
constexpr u32 NOTICE_GRADE_3 = 18;

u32 notices() { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES); }
void set_notice(u32 bit) { psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES, notices() | bit); }

}  // namespace

// 0x09aa1880 condition_level_word_by_character: a0 the screen; the word of the progress level
// (3 when operation 6 holds, else 2 for 4, 1 for 2, else 0) from CONDITION_WORDS_A for a
// character whose byte +1248 is 0, else from CONDITION_WORDS_B. 16-byte frame (ours): s0 the
// screen +0, ra +4.
constexpr kit::frame_layout CONDITION_LEVEL_WORD_BY_CHARACTER_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(condition_level_word_by_character) {
  KIT_BEGIN(condition_level_word_by_character);
  KIT_FRAME_OPEN(CONDITION_LEVEL_WORD_BY_CHARACTER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 6);
  reg(R_V1) = 3;
  if ((reg(R_V0) & 0xFF) != 1) {
    KIT_CALL_NOADDR_WITH(2, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 4);
    reg(R_V1) = 2;
    if ((reg(R_V0) & 0xFF) != 1) {
      KIT_CALL_NOADDR_WITH(3, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 2);
      reg(R_V1) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
    }
  }
  reg(R_V0) = psp_load_u32(
      (psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_MOTION_SELECT) == 0
           ? CONDITION_WORDS_A
           : CONDITION_WORDS_B) +
      4 * reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1940 equip_first_make_notices: a1 a record in EquipEntry form; for a part piece of grade
// 2 or 3 (its data record's byte +19), the grade's notice once per saved game. 16-byte frame
// (ours): s0 the data record +0, ra +4.
constexpr kit::frame_layout EQUIP_FIRST_MAKE_NOTICES_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(equip_first_make_notices) {
  KIT_BEGIN(equip_first_make_notices);
  if (psp_load_u8(reg(R_A1) + EQUIP_ENTRY_KIND) >= FIRST_MAIN_KIND) KIT_RETURN();
  KIT_FRAME_OPEN(EQUIP_FIRST_MAKE_NOTICES_FRAME);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  KIT_CALL_NOADDR(1, eboot::equip_kind_dispatch_c);
  reg(R_S0) = reg(R_V0);
  if ((notices() & GRADE_2_POSTED) == 0 && psp_load_u8(reg(R_S0) + EQUIP_PIECE_RECORD_BYTE19) == 2) {
    set_notice(GRADE_2_POSTED);
    reg(R_A0) = lobby_context();
    reg(R_A1) = NOTICE_GRADE_2;
    KIT_CALL_NOADDR(2, lobby_post_msg);
  }
  if ((notices() & GRADE_3_POSTED) == 0 && psp_load_u8(reg(R_S0) + EQUIP_PIECE_RECORD_BYTE19) == 3) {
    set_notice(GRADE_3_POSTED);
    reg(R_A0) = lobby_context();
    reg(R_A1) = NOTICE_GRADE_3;
    KIT_CALL_NOADDR(3, lobby_post_msg);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
