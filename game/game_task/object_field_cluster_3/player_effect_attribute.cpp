// The effect attribute of the player character's flag word +4576: the kind of the first flag set
// and a strength scaled by the skill flags, for the objects the character spawns. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The guest gives no slots: f20 at 16, ra at 8, s1 at 4, s0 at 0.
constexpr u32 ATTRIBUTE_FRAME = 32;
constexpr u32 ATTRIBUTE_F20 = 16;
constexpr u32 ATTRIBUTE_RA = 8;
constexpr u32 ATTRIBUTE_S1 = 4;
constexpr u32 ATTRIBUTE_S0 = 0;

struct AttributeBit {
  u32 bit;
  u32 kind;
  f32 strength;
};
// The first bit set wins.
constexpr AttributeBit ATTRIBUTE_BITS[] = {
    {0x400, 16, 28.0f},   {0x800, 32, 28.0f},  {0x1000, 64, 28.0f},  {0x2000, 128, 28.0f},
    {0x4000, 256, 33.0f}, {0x8000, 4, 35.0f},  {0x10000, 2, 38.0f},  {0x20000, 1, 35.0f},
};
constexpr u32 GROUP_A = 0x7C00;
constexpr u32 GROUP_A_BOOST = 0x40000;
constexpr u32 GROUP_B = 0x38000;
constexpr u32 GROUP_B_BOOST = 0x80000;
constexpr f32 BOOST = 1.125f;
constexpr u32 SKILL_FLAG = 0x2000;           // of the status mask +1740
constexpr u32 SKILL_FACTOR_ONE = 0x3F933333;  // 1.15 while +1542 is 1
constexpr u32 SKILL_FACTOR = 0x3F99999A;      // 1.2

f32 float_bits(u32 bits) { return std::bit_cast<f32>(bits); }

}  // namespace

// 0x09a87c78 player_effect_attribute_get: a1 = the kind's halfword, a2 = the strength's; the
// strength lives in f20 across the skill test.
constexpr kit::frame_layout PLAYER_EFFECT_ATTRIBUTE_GET_FRAME{
    ATTRIBUTE_FRAME, {{kit::float_reg(20), ATTRIBUTE_F20}, {R_RA, ATTRIBUTE_RA}, {R_S1, ATTRIBUTE_S1},
                      {R_S0, ATTRIBUTE_S0}}};
KIT_ENTRIES(player_effect_attribute_get);
KIT_BODY(player_effect_attribute_get) {
  KIT_BEGIN(player_effect_attribute_get);
  KIT_FRAME_OPEN(PLAYER_EFFECT_ATTRIBUTE_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  psp_store_u16(reg(R_A1), 0);
  guest_regs.f[20] = 0.0f;
  {
    const u32 flags = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS);
    for (const AttributeBit& a : ATTRIBUTE_BITS) {
      if ((flags & a.bit) != 0) {
        psp_store_u16(reg(R_A1), a.kind);
        guest_regs.f[20] = a.strength;
        break;
      }
    }
  }
  if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS) & GROUP_A) != 0) {
    if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS) & GROUP_A_BOOST) != 0) guest_regs.f[20] = guest_regs.f[20] * BOOST;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_FLAG;
    KIT_CALL_NOADDR(1, eboot::object_flag_word_test);
    if (reg(R_V0) == 1) {
      const bool one = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_BYTE) == 1;
      guest_regs.f[20] = guest_regs.f[20] * float_bits(one ? SKILL_FACTOR_ONE : SKILL_FACTOR);
    }
  }
  {
    const u32 flags = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS);
    if ((flags & GROUP_B) != 0 && (flags & GROUP_B_BOOST) != 0) guest_regs.f[20] = guest_regs.f[20] * BOOST;
  }
  psp_store_u16(reg(R_S1), kit::trunc_w(guest_regs.f[20]));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
