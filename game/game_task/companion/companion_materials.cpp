// The companion's model materials before each draw: the overall alpha, the extra part's flag and
// colour, the body colour of the active companion record, and which face and look parts show.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }

constexpr u32 RECORD_BODY_COLOUR = 2;
constexpr u32 EXTRA_PART_SHOWN = 0x400;     // in PLAYER_CHARACTER_MAIN_FLAGS

bool hides_extra_part(u32 c) {
  const u32 m = half(c + PLAYER_CHARACTER_MOTION_ID);
  if (m == 1094 || m == 1109 || m == 1110 || m == 1117 || m == 1118) return true;
  return byte(c + PLAYER_CHARACTER_ACTION_NUMBER) == 14 && byte(c + COMPANION_CHARACTER_ACTION_PHASE) == 3 && m == 1034;
}
u32 material_at(u32 c, u32 list, u32 position) {
  return word(c + GAME_ACTOR_DRAWN_ENTRIES) + MODEL_MATERIAL_SIZE * byte(list + position);
}

}  // namespace

// 0x09a75048 companion_refresh_materials: a0 = companion. The companion in s0. Its registered
// entries, in address order, are placed at the points of its steps in the same order: the group
// loop's head (s2 = the group) and latch (0x09a75070, 0x09a750c8), the extra-part flag set and
// cleared (0x09a75198, 0x09a7519c), the extra part's colour (0x09a751a4 its group into s1,
// 0x09a751cc the slot into s2, 0x09a751d0 the colour word, 0x09a751e4 its copy after the colour
// fetch; s1 = the material there), the body colour's loop (0x09a75374, s1 = the count, s2 = the
// colour entry, a3 = the index), the face parts (0x09a75524, 0x09a75528 state 3, 0x09a75534 the
// other states) and the look parts (0x09a75578, 0x09a7557c).
constexpr kit::frame_layout COMPANION_REFRESH_MATERIALS_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(companion_refresh_materials, inner(0x09a75070), inner(0x09a750c8), inner(0x09a75198),
            inner(0x09a7519c), inner(0x09a751a4), inner(0x09a751cc), inner(0x09a751d0), resume(0x09a751e4),
            inner(0x09a75374), inner(0x09a75524), inner(0x09a75528), inner(0x09a75534), inner(0x09a75578),
            inner(0x09a7557c));
KIT_BODY(companion_refresh_materials) {
  KIT_BEGIN(companion_refresh_materials);
  KIT_FRAME_OPEN(COMPANION_REFRESH_MATERIALS_FRAME);
  reg(R_S0) = reg(R_A0);
  // The overall alpha on every listed material (the group count read again after each group).
  if (half(word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL) + MODEL_DATA_BLOCK_PARTS) == 0) goto extra_flag;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09a75070);
    KIT_CALL_NOADDR_WITH(1, eboot::model_record_byte16, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), reg(R_S2), 0);
    reg(R_S1) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(2, eboot::model_part_slot_ptr, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), reg(R_S2), 0);
    for (u32 i = 0; kit::slt(i, reg(R_S1)); ++i) {
      psp_store_u8(material_at(reg(R_S0), reg(R_V0), i) + MODEL_MATERIAL_ALPHA, byte(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA));
    }
    KIT_LABEL(0x09a750c8);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!kit::slt(reg(R_S2), half(word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL) + MODEL_DATA_BLOCK_PARTS))) break;
  }
extra_flag:
  if (hides_extra_part(reg(R_S0))) goto hide_extra;
  KIT_LABEL(0x09a75198);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | EXTRA_PART_SHOWN);
  goto extra_colour;
hide_extra:
  KIT_LABEL(0x09a7519c);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~EXTRA_PART_SHOWN);
extra_colour:
  // The extra part's colour: its material 1 takes the colour word of the companion's slot twice.
  KIT_LABEL(0x09a751a4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, companion_extra_part_index);
  reg(R_S1) = reg(R_V0);
  KIT_LABEL(0x09a751cc);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, companion_colour_slot);
  reg(R_S2) = reg(R_V0);
  KIT_LABEL(0x09a751d0);
  KIT_CALL_NOADDR_WITH(5, eboot::model_part_slot_ptr, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), reg(R_S1), 0);
  reg(R_S1) = material_at(reg(R_S0), reg(R_V0), 1);
  reg(R_A0) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL(0x09a751dc, eboot::unit_float_table_get);
  psp_store_u32(reg(R_S1) + MODEL_MATERIAL_AMBIENT, word(reg(R_S1)));

  // The body colour of the active companion record (entry 0 without one) on every part of group
  // 0, fully shown.
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(7, eboot::roster_first_flagged);
  reg(R_S2) = COLOUR_ENTRIES + 4 * (reg(R_V0) == 0 ? 0 : byte(reg(R_V0) + RECORD_BODY_COLOUR));
  KIT_CALL_NOADDR_WITH(8, eboot::model_record_byte16, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), 0, 0);
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(9, eboot::model_part_slot_ptr, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), 0, 0);
  reg(R_A3) = 0;
  while (kit::slt(reg(R_A3), reg(R_S1))) {
    KIT_LABEL(0x09a75374);
    {
      const u32 m = material_at(reg(R_S0), reg(R_V0), reg(R_A3));
      psp_store_u8(m + MODEL_MATERIAL_TEXTURE, byte(reg(R_S2)));
      psp_store_u8(m + MODEL_MATERIAL_DIFFUSE, byte(reg(R_S2) + 1));
      psp_store_u8(m + MODEL_MATERIAL_DIFFUSE + 1, byte(reg(R_S2) + 2));
      psp_store_u8(m + MODEL_MATERIAL_DIFFUSE + 2, byte(reg(R_S2) + 3));
      psp_store_u8(m + MODEL_MATERIAL_ALPHA, 255);
    }
    reg(R_A3) = kit::add(reg(R_A3), 1);
  }

  // The face parts, positions 1 to 4 of group 0: all but the one of the face state.
  KIT_LABEL(0x09a75524);
  reg(R_S1) = byte(reg(R_S0) + COMPANION_CHARACTER_FACE_STATE);
  if (reg(R_S1) != 3) goto other_faces;
  KIT_LABEL(0x09a75528);
  KIT_CALL_NOADDR_WITH(10, companion_set_part_alpha, reg(R_S0), 0, 1, 0);
  KIT_CALL_NOADDR_WITH(11, companion_set_part_alpha, reg(R_S0), 0, 2, 0);
  KIT_CALL_NOADDR_WITH(12, companion_set_part_alpha, reg(R_S0), 0, 3, 0);
  goto looks;
other_faces:
  KIT_LABEL(0x09a75534);
  // s1 = the shown position: the state's own (1 and 2) or 1 (any other state).
  reg(R_S1) = reg(R_S1) == 2 ? 3 : reg(R_S1) == 1 ? 2 : 1;
  KIT_CALL_NOADDR_WITH(13, companion_set_part_alpha, reg(R_S0), 0, reg(R_S1) == 1 ? 2 : 1, 0);
  KIT_CALL_NOADDR_WITH(14, companion_set_part_alpha, reg(R_S0), 0, reg(R_S1) == 3 ? 2 : 3, 0);
  KIT_CALL_NOADDR_WITH(15, companion_set_part_alpha, reg(R_S0), 0, 4, 0);

  // The look parts, positions 5 to 8 of group 0, by the look variant.
looks:
  KIT_LABEL(0x09a75578);
  KIT_CALL_NOADDR_WITH(16, eboot::model_part_slot_ptr, word(reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL), 0, 0);
  KIT_LABEL(0x09a7557c);
  {
    const u32 look = kit::sext8(byte(reg(R_S0) + COMPANION_CHARACTER_LOOK_VARIANT));
    if (look == 0 || look == 1 || look == 2) {
      const u32 alphas = look == 2 ? 0xFFFFFF00 : look == 1 ? 0x00FF0000 : 0xFF000000;  // positions 5..8
      for (u32 i = 0; i < 4; ++i) {
        psp_store_u8(material_at(reg(R_S0), reg(R_V0), 5 + i) + MODEL_MATERIAL_ALPHA, (alphas >> (8 * i)) & 0xFF);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
