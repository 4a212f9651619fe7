// The game's table of 172 entries: how many are done (all, restricted or unrestricted ones),
// and whether a character may use an entry or holds the general access.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/combination_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 ENTRY_COUNT = 172;
constexpr u32 ACCESS_SKILL = 160;
constexpr u32 ACCESS_ITEM = 6;
constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 MODE_UNRESTRICTED = 1;
constexpr u32 MODE_ALL = 2;
constexpr u32 MODE_RESTRICTED = 3;

}  // namespace

// 0x0885b048 entry_done_count: a0 = context (for the access check), a1 = mode; v0 = done
// entries of the mode. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0. The counting loop 0x0885b0cc
// keeps the mode in s0, the entry index in s1 and the count in s2.
KIT_ENTRIES(entry_done_count, inner(0x0885b0cc));
KIT_BODY(entry_done_count) {
  KIT_BEGIN(entry_done_count);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, entry_availability_check);
    reg(R_S0) = reg(R_V0) == 1 ? MODE_ALL : MODE_UNRESTRICTED;
  } else {
    reg(R_S0) = reg(R_S1) & 0xFF;
  }
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0885b0cc);
    if (reg(R_S1) >= ENTRY_COUNT) break;
    {
      const u32 entry = COMBINE_ENTRIES + COMBINATION_RECORD_SIZE * reg(R_S1);
      const u32 bit = psp_load_u8(entry + COMBINATION_RECORD_KNOWN_BIT);
      const u32 done = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_COMBINATION_KNOWN_BITS + (bit >> 3));
      if ((done >> (bit & 7)) & 1) {
        const bool restricted = (psp_load_u8(entry + COMBINATION_RECORD_FLAGS) & 1) != 0;
        if ((reg(R_S0) == MODE_UNRESTRICTED && !restricted) || (reg(R_S0) == MODE_RESTRICTED && restricted) ||
            (reg(R_S0) != MODE_UNRESTRICTED && reg(R_S0) != MODE_RESTRICTED)) {
          reg(R_S2) = (reg(R_S2) + 1) & 0xFFFF;
        }
      }
    }
    reg(R_S1) += 1;
  }
  reg(R_V0) = reg(R_S2);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885b160 entry_availability_check: a0 = context (for the item box), a1 = character,
// a2 = entry or 0, a3 = 1 to accept the item in the item box; v0 = 1 or 0 at the first test
// that passes. 16-byte frame: ra +8, s1 +4, s0 +0; s0 the context, s1 a3.
KIT_BODY(entry_availability_check) {
  KIT_BEGIN(entry_availability_check);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  if (reg(R_A2) != 0 && (psp_load_u8(reg(R_A2) + COMBINATION_RECORD_FLAGS) & 1) == 0) goto yes;
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = ACCESS_SKILL;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  if (reg(R_V0) == 1) goto yes;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ACCESS_ITEM;
  KIT_CALL_NOADDR(2, pouch_count_item);
  if (reg(R_V0) != 0) goto yes;
  if ((reg(R_S1) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ACCESS_ITEM;
    KIT_CALL_NOADDR(3, item_box_find_slot);
    if (reg(R_V0) != NO_SLOT) goto yes;
  }
  reg(R_V0) = 0;
  goto done;
yes:
  reg(R_V0) = 1;
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
