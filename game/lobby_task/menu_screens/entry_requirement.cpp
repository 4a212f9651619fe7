// The requirement test of an entry of the entry list: one of twenty small tests on the progress
// level and on the own player's character, reached through the overlay's table by requirement
// kind. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 KINDS = 22;
constexpr u32 FURTHER_EQUIPMENT = 5;  // entries 1..5 of PLAYER_CHARACTER_EQUIPMENT

// A level test: the progress level reaches `least`, or the level switch (s0) is off.
u32 level_met(u32 least) {
  return reg(R_S0) == 0 || psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_NAME_COLOUR) >= least ? 1 : 0;
}
// A kind test on the character record in v0.
u32 kind_is(u32 kind) { return psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_KIND) == kind ? 1 : 0; }

}  // namespace

// 0x09a887c8 entry_requirement_met: a1 the requirement kind, a2 the level switch (1 for download
// entries); v0 = 1 met, 0 not. Kinds past the table are met. 16-byte frame: s0 +4 the level
// switch, s1 +8 the kind, ra +12 (the offsets are ours); a test is entered with v0 the own
// player's character record, each ends in the epilogue 0x09a88ab8, a failed one through
// 0x09a88ab4.
constexpr kit::frame_layout ENTRY_REQUIREMENT_MET_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_requirement_met, inner(0x09a88824), inner(0x09a88830), inner(0x09a88858),
            inner(0x09a88884), inner(0x09a888b0), inner(0x09a888dc), inner(0x09a88908),
            inner(0x09a88934), inner(0x09a88960), inner(0x09a8898c), inner(0x09a889a0),
            inner(0x09a889b8), inner(0x09a889d0), inner(0x09a889e8), inner(0x09a88a10),
            inner(0x09a88a28), inner(0x09a88a40), inner(0x09a88a58), inner(0x09a88a70),
            inner(0x09a88a88), inner(0x09a88ab4), inner(0x09a88ab8));
KIT_BODY(entry_requirement_met) {
  KIT_BEGIN(entry_requirement_met);
  KIT_FRAME_OPEN(ENTRY_REQUIREMENT_MET_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if ((reg(R_S1) & 0xFF) >= KINDS) {
    reg(R_V0) = 1;
    goto epilogue;
  }
  KIT_JUMP(psp_load_u32(REQUIREMENT_TESTS + 4 * (reg(R_S1) & 0xFF)));

  KIT_LABEL(0x09a88824);  // always
  reg(R_V0) = 1;
  goto epilogue;
  KIT_LABEL(0x09a88830);
  reg(R_V0) = level_met(1);
  goto epilogue;
  KIT_LABEL(0x09a88858);
  reg(R_V0) = level_met(2);
  goto epilogue;
  KIT_LABEL(0x09a88884);
  reg(R_V0) = level_met(3);
  goto epilogue;
  KIT_LABEL(0x09a888b0);
  reg(R_V0) = level_met(4);
  goto epilogue;
  KIT_LABEL(0x09a888dc);
  reg(R_V0) = level_met(5);
  goto epilogue;
  KIT_LABEL(0x09a88908);
  reg(R_V0) = level_met(6);
  goto epilogue;
  KIT_LABEL(0x09a88934);
  reg(R_V0) = level_met(7);
  goto epilogue;
  KIT_LABEL(0x09a88960);
  reg(R_V0) = level_met(8);
  goto epilogue;
  KIT_LABEL(0x09a8898c);
  reg(R_V0) = kind_is(0);
  goto epilogue;
  KIT_LABEL(0x09a889a0);
  reg(R_V0) = kind_is(3);
  goto epilogue;
  KIT_LABEL(0x09a889b8);
  reg(R_V0) = kind_is(2);
  goto epilogue;
  KIT_LABEL(0x09a889d0);
  reg(R_V0) = kind_is(4);
  goto epilogue;
  KIT_LABEL(0x09a889e8);
  reg(R_V0) = kind_is(1) | kind_is(5);
  goto epilogue;
  KIT_LABEL(0x09a88a10);
  reg(R_V0) = kind_is(6);
  goto epilogue;
  KIT_LABEL(0x09a88a28);
  reg(R_V0) = kind_is(7);
  goto epilogue;
  KIT_LABEL(0x09a88a40);
  reg(R_V0) = kind_is(9);
  goto epilogue;
  KIT_LABEL(0x09a88a58);
  reg(R_V0) = kind_is(8);
  goto epilogue;
  KIT_LABEL(0x09a88a70);
  reg(R_V0) = kind_is(10);
  goto epilogue;
  KIT_LABEL(0x09a88a88);  // no armour: the equipment entries after the weapon are all empty
  for (u32 k = 1; k <= FURTHER_EQUIPMENT; ++k) {
    if (psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_EQUIP_ID + EQUIP_ENTRY_SIZE * k) != 0) goto failed;
  }
  reg(R_V0) = 1;
  goto epilogue;

failed:
  KIT_LABEL(0x09a88ab4);
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x09a88ab8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
