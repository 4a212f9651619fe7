// Per-frame upkeep of a player character: the weapon flag tests, the countdowns, the signed
// gauge and the glide to a target, the health change with its survival rule, the filtered
// copy of the controller state, and the refresh of the equipment from the local save record.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 WEAPON_KIND_FLAGGED = 6;
constexpr u32 SURVIVAL_SKILL_A = 200, SURVIVAL_SKILL_B = 211;
constexpr u32 SURVIVAL_HIT_POINTS = 64;
constexpr u32 SURVIVAL_EFFECT = 17;
constexpr f32 GLIDE_SNAP_DISTANCE = 800.0f;

u32 weapon_flag(u32 character, u32 kind, u32 flag) {
  if (psp_load_u8(character + PLAYER_CHARACTER_EQUIP_KIND) != WEAPON_KIND_FLAGGED) return 0;
  if (kind != 0xFF && psp_load_u8(character + PLAYER_CHARACTER_KIND) != kind) return 0;
  return (psp_load_u16(character + PLAYER_CHARACTER_WEAPON_OPTIONS) & flag) != 0 ? 1 : 0;
}

}  // namespace

// 0x088d27bc float_pair_set_four: a1, a2 two floats; both become 4.0.
KIT_BODY(float_pair_set_four) {
  KIT_ENTER(float_pair_set_four);
  psp_store_float(reg(R_A1), 4.0f);
  psp_store_float(reg(R_A2), 4.0f);
  KIT_RETURN();
}

// 0x088d27cc character_equip_flag40_test: a0 character; v0 1 when its weapon is of kind 6 with
// flag 0x40.
KIT_BODY(character_equip_flag40_test) {
  KIT_ENTER(character_equip_flag40_test);
  reg(R_V0) = weapon_flag(reg(R_A0), 0xFF, 0x40);
  KIT_RETURN();
}

// 0x088d27f4 character_equip_kind5_flag10_test: the same for flag 0x10 on characters of kind 5.
KIT_BODY(character_equip_kind5_flag10_test) {
  KIT_ENTER(character_equip_kind5_flag10_test);
  reg(R_V0) = weapon_flag(reg(R_A0), 5, 0x10);
  KIT_RETURN();
}

// 0x088d2830 character_equip_kind1_flag80_test: the same for flag 0x80 on characters of kind 1.
KIT_BODY(character_equip_kind1_flag80_test) {
  KIT_ENTER(character_equip_kind1_flag80_test);
  reg(R_V0) = weapon_flag(reg(R_A0), 1, 0x80);
  KIT_RETURN();
}

// 0x088d286c character_equip_flag20_test: the same for flag 0x20 on every kind.
KIT_BODY(character_equip_flag20_test) {
  KIT_ENTER(character_equip_flag20_test);
  reg(R_V0) = weapon_flag(reg(R_A0), 0xFF, 0x20);
  KIT_RETURN();
}

// 0x088d6488 actor_timers_tick: a0 character; each non-zero countdown goes down by one.
KIT_BODY(actor_timers_tick) {
  KIT_ENTER(actor_timers_tick);
  const u32 c = reg(R_A0);
  if (psp_load_u8(c + PLAYER_CHARACTER_MESSAGE_WAIT) != 0) psp_store_u8(c + PLAYER_CHARACTER_MESSAGE_WAIT, psp_load_u8(c + PLAYER_CHARACTER_MESSAGE_WAIT) - 1);
  if (psp_load_u8(c + PLAYER_CHARACTER_REWOUND) != 0) psp_store_u8(c + PLAYER_CHARACTER_REWOUND, psp_load_u8(c + PLAYER_CHARACTER_REWOUND) - 1);
  if (psp_load_u16(c + PLAYER_CHARACTER_COUNTDOWN_1584) != 0)
    psp_store_u16(c + PLAYER_CHARACTER_COUNTDOWN_1584, (psp_load_u16(c + PLAYER_CHARACTER_COUNTDOWN_1584) - 1) & 0xFFFF);
  if (psp_load_u8(c + PLAYER_CHARACTER_BYTE_1520) != 0) psp_store_u8(c + PLAYER_CHARACTER_BYTE_1520, (psp_load_u8(c + PLAYER_CHARACTER_BYTE_1520) - 1) & 0xFF);
  KIT_RETURN();
}

// 0x088d5ef0 actor_signed_gauge_add: a0 character, a1 amount; the gauge's byte takes the sum,
// then is held to -100..100.
KIT_BODY(actor_signed_gauge_add) {
  KIT_ENTER(actor_signed_gauge_add);
  const u32 at = reg(R_A0) + PLAYER_CHARACTER_BLEND_SELECTOR;
  psp_store_u8(at, kit::add(kit::sext8(psp_load_u8(at)), reg(R_A1)) & 0xFF);
  const u32 v = kit::sext8(psp_load_u8(at));
  if (kit::slt(100, v)) {
    psp_store_u8(at, 100);
  } else if (kit::slt(v, kit::neg(100))) {
    psp_store_u8(at, kit::neg(100) & 0xFF);
  }
  KIT_RETURN();
}

// 0x088d64e0 actor_glide_to_target_start: a0 character, a1 frames; a target closer than 800
// is approached in a1 equal steps, a farther one is taken at once.
KIT_BODY(actor_glide_to_target_start) {
  KIT_ENTER(actor_glide_to_target_start);
  const u32 c = reg(R_A0);
  f32 d2 = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const f32 diff = psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) - psp_load_float(c + PLAYER_CHARACTER_MOVE_TARGET + 4 * i);
    d2 = d2 + diff * diff;
  }
  const f32 d = __builtin_sqrtf(d2);  // sqrt.s
  if (!(d >= GLIDE_SNAP_DISTANCE)) {
    psp_store_u16(c + PLAYER_CHARACTER_MOVE_FRAMES, reg(R_A1) & 0xFFFF);
    const f32 n = static_cast<f32>(kit::as_signed(reg(R_A1)));
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(c + PLAYER_CHARACTER_MOVE_STEP + 4 * i,
                      kit::div_s(psp_load_float(c + PLAYER_CHARACTER_MOVE_TARGET + 4 * i) -
                                     psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD + 4 * i),
                                 n));
    }
  } else {
    psp_store_u16(c + PLAYER_CHARACTER_MOVE_FRAMES, 0);
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(c + PLAYER_CHARACTER_POSITION_QUAD + 4 * i, psp_load_u32(c + PLAYER_CHARACTER_MOVE_TARGET + 4 * i));
  }
  KIT_RETURN();
}

// 0x088d6594 player_health_change: a0 character, a1 amount; v0 1 when the survival rule kept
// the local player's character at one hit point. 16-byte frame: s0 +0 the character, s1 +4 the
// amount, s2 +8 the survival skill, ra +12.
constexpr kit::frame_layout PLAYER_HEALTH_CHANGE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(player_health_change) {
  KIT_BEGIN(player_health_change);
  KIT_FRAME_OPEN(PLAYER_HEALTH_CHANGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (!player_character_is_local(reg(R_S0))) goto done;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  if (reg(R_V0) == 1 && kit::slt(kit::sext16(reg(R_S1)), 0)) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SURVIVAL_SKILL_A;
  KIT_CALL_NOADDR(2, player_skill_list_contains);
  reg(R_S2) = reg(R_V0) == 1 ? 1 : 0;
  if (reg(R_S2) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SURVIVAL_SKILL_B;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    reg(R_S2) = reg(R_V0) == 1 ? 1 : 0;
  }
  if (reg(R_S2) == 1 && !kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH)), SURVIVAL_HIT_POINTS) &&
      !kit::slt(0, kit::add(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH)), kit::sext16(reg(R_S1))))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH, 1);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SURVIVAL_EFFECT;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class08_pair_on_floor);
    reg(R_V0) = 1;
    goto done;
  }
  {
    const u32 c = reg(R_S0);
    psp_store_u16(c + PLAYER_CHARACTER_HEALTH, kit::add(kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH)), reg(R_S1)) & 0xFFFF);
    if (!kit::slt(0, kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH)))) psp_store_u16(c + PLAYER_CHARACTER_HEALTH, 0);
    const u32 hp = kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH));
    const u32 max = kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH_MAX));
    if (!kit::slt(hp, max)) psp_store_u16(c + PLAYER_CHARACTER_HEALTH, max & 0xFFFF);
    if (!kit::slt(kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH)), kit::sext16(psp_load_u16(c + PLAYER_CHARACTER_HEALTH_HIGH))))
      psp_store_u16(c + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(c + PLAYER_CHARACTER_HEALTH));
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d61cc player_input_capture: a0 character; the character's copy of this frame's
// controller state, filtered by the open menu and its input flags, and the count of frames
// the left trigger has been held. 16-byte frame: s0 +0 the character, ra +12.
constexpr kit::frame_layout PLAYER_INPUT_CAPTURE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(player_input_capture) {
  KIT_BEGIN(player_input_capture);
  KIT_FRAME_OPEN(PLAYER_INPUT_CAPTURE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD, psp_load_u32(PAD_HELD_PTR));
    psp_store_u32(c + PLAYER_CHARACTER_PAD_PRESSED, psp_load_u32(PAD_PRESSED_WORD));
    psp_store_u32(c + PLAYER_CHARACTER_PAD_WORD_3, psp_load_u32(PAD_RELEASED));
    psp_store_u16(c + PLAYER_CHARACTER_STICK_ANGLE, psp_load_u16(PAD_TURN));
    psp_store_u16(c + PLAYER_CHARACTER_STICK_MAGNITUDE, psp_load_u16(PAD_MAGNITUDE));
    psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD_COPY, psp_load_u32(PAD_HELD_PTR));
    psp_store_u32(c + PLAYER_CHARACTER_PRESSED_RAW, psp_load_u32(PAD_PRESSED_WORD));
    psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD_COPY + 8, psp_load_u32(PAD_RELEASED));
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1, menu_context_active_test);
  if (reg(R_V0) == 0 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x202) == 0) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 1) != 0) {
      const u32 c = reg(R_S0);
      psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD, psp_load_u32(c + PLAYER_CHARACTER_PAD_HELD) & 0xF00200);
      psp_store_u32(c + PLAYER_CHARACTER_PAD_PRESSED, psp_load_u32(c + PLAYER_CHARACTER_PAD_PRESSED) & 0xF00000);
      psp_store_u32(c + PLAYER_CHARACTER_PAD_WORD_3, psp_load_u32(c + PLAYER_CHARACTER_PAD_WORD_3) & 0xF00000);
    }
  } else {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(2, menu_context_active_test);
    const u32 c = reg(R_S0);
    const u32 keep = reg(R_V0) == 1 ? 0xF00100 : 0;
    for (u32 w = 0; w < 3; ++w) psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD + 4 * w, psp_load_u32(c + PLAYER_CHARACTER_PAD_HELD + 4 * w) & keep);
    for (u32 w = 0; w < 4; ++w) psp_store_u32(c + PLAYER_CHARACTER_PAD_HELD_COPY + 4 * w, 0);
  }
  {
    const u32 c = reg(R_S0);
    if ((psp_load_u32(c + PLAYER_CHARACTER_PAD_PRESSED) & 0x100) != 0) {
      psp_store_u32(c + PLAYER_CHARACTER_LSHOULDER_HOLD_FRAMES, 0);
    } else if ((psp_load_u32(c + PLAYER_CHARACTER_PAD_HELD) & 0x100) != 0) {
      psp_store_u32(c + PLAYER_CHARACTER_LSHOULDER_HOLD_FRAMES, kit::add(psp_load_u32(c + PLAYER_CHARACTER_LSHOULDER_HOLD_FRAMES), 1));
    }
    if ((psp_load_u32(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_FLAGS) & 0x20) != 0)
      psp_store_u32(c + PLAYER_CHARACTER_PAD_PRESSED, psp_load_u32(c + PLAYER_CHARACTER_PAD_PRESSED) & ~1u);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// One 12-byte equipment slot record, field by field.
void slot_record_copy(u32 to, u32 from) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 at = 2; at < 12; at += 2) psp_store_u16(to + at, psp_load_u16(from + at));
}

}  // namespace

// 0x088d66f4 character_equipment_from_save: a0 the local player's character; its appearance
// bytes, colours, equipment and the weapon-derived kind and bytes again from GameState.
// 16-byte frame: s0 +0 the character, s1 +4 GameState, ra +12.
constexpr kit::frame_layout CHARACTER_EQUIPMENT_FROM_SAVE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(character_equipment_from_save) {
  KIT_BEGIN(character_equipment_from_save);
  KIT_FRAME_OPEN(CHARACTER_EQUIPMENT_FROM_SAVE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(GAME_STATE_PTR);
  {
    const u32 c = reg(R_S0), g = reg(R_S1);
    psp_store_u8(c + PLAYER_CHARACTER_MOTION_SELECT, psp_load_u8(g + 1203));
    psp_store_u8(c + PLAYER_CHARACTER_PART_LOAD_BYTE, psp_load_u8(g + 1205));
    psp_store_u8(c + 1329, psp_load_u8(g + 1206));
    psp_store_u8(c + PLAYER_CHARACTER_PART_DEFAULT_VALUE, psp_load_u8(g + 1207));
    psp_store_u32(c + PLAYER_CHARACTER_TINT_COLOUR, psp_load_u32(g + 1212));
    psp_store_u8(c + 1249, psp_load_u8(g + 1204));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) + GAME_STATE_LOCAL_COLOURS;
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(1, character_colours_copy);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S1) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT;
  KIT_CALL_NOADDR(2, equip_class_index_get);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL, reg(R_V0));
  slot_record_copy(reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT, reg(R_S1) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND,
               psp_load_u8(EQUIP_CLASS_BYTES + psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL)));
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(3, equip_kind_byte_b);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN, reg(R_V0));
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(4, equip_kind_byte_a);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND_BYTE_A, reg(R_V0));
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(5, equip_kind5_byte_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW, reg(R_V0));
  for (u32 k = 0; k < 5; ++k)
    slot_record_copy(reg(R_S0) + PLAYER_CHARACTER_ARMOUR + 12 * k, reg(R_S1) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + 12 + 12 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
