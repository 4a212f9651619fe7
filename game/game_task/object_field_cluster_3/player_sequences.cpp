// Input sequences and small character routines: the push of an input into the eight-value
// history (with its sound and the match against the game's 47 patterns, each match applying
// its effect code), the queries that tell whether the running action keeps the sequence, the
// clear of the sequence record, the joint effect by effect kind and the level table byte.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PATTERN_ROWS = 47;
constexpr u32 PATTERN_LENGTH = 4;
constexpr u32 HISTORY_LENGTH = 8;
constexpr u32 SEQUENCE_BYTES = 9;          // the count and the history
constexpr u32 INPUT_SOUND = 34;
constexpr u32 SEQUENCE_MATCHED = 0x4000;   // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 NOT_EQUAL = 0x80;            // a pattern byte 0x80 + v matches any value but v

// A pattern byte against a history byte: 0 matches anything, 1..0x7F itself, 0x80 + v all but v.
bool pattern_matches(u32 pattern, u32 value) {
  if (pattern == 0) return true;
  if (pattern < NOT_EQUAL) return value == pattern;
  return value != (pattern & 0x7F);
}

bool in_list(u32 v, std::initializer_list<u32> list) {
  for (const u32 x : list) {
    if (x == v) return true;
  }
  return false;
}

constexpr u32 SPAWN_JOINT = 10;
constexpr f32 SPAWN_SIZE = 4.0f;

}  // namespace

// 0x09bb0fc8 player_sequence_input_push: a0 = the character, a1 = the input code (low byte). The
// character in s0; the frame holds the sound request's ninth argument at +0.
constexpr kit::frame_layout PLAYER_SEQUENCE_INPUT_PUSH_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_BODY(player_sequence_input_push) {
  KIT_BEGIN(player_sequence_input_push);
  KIT_FRAME_OPEN(PLAYER_SEQUENCE_INPUT_PUSH_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 pc = reg(R_S0);
    psp_store_u8(pc + PLAYER_CHARACTER_SEQUENCE_COUNT, psp_load_u8(pc + PLAYER_CHARACTER_SEQUENCE_COUNT) + 1);
    for (u32 i = HISTORY_LENGTH - 1; i > 0; --i) {
      psp_store_u8(pc + PLAYER_CHARACTER_SEQUENCE_HISTORY + i, psp_load_u8(pc + PLAYER_CHARACTER_SEQUENCE_HISTORY + i - 1));
    }
    psp_store_u8(pc + PLAYER_CHARACTER_SEQUENCE_HISTORY,
                 psp_load_u8(SWATCH_ROWS + 3 * psp_load_u8(pc + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW) + (reg(R_A1) & 0xFF)));
  }
  psp_store_u8(reg(R_SP), 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = INPUT_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  KIT_CALL_NOADDR_WITH(2, player_sequence_match, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb1088 player_sequence_match: a0 = the character. Every pattern row that matches the newest
// four history values applies its row as the effect code, in row order. The character in s0, the
// row in s1, the row's pattern in s2, the position in s3.
constexpr kit::frame_layout PLAYER_SEQUENCE_MATCH_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(player_sequence_match, inner(0x09bb10ac), inner(0x09bb10c0));
KIT_BODY(player_sequence_match) {
  KIT_BEGIN(player_sequence_match);
  KIT_FRAME_OPEN(PLAYER_SEQUENCE_MATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = CONTROL_ROWS;
  for (;;) {
    KIT_LABEL(0x09bb10ac);  // a row, from position 0
    reg(R_S3) = 0;
    for (;;) {
      KIT_LABEL(0x09bb10c0);  // one position of the row
      if (!pattern_matches(psp_load_u8(reg(R_S2) + reg(R_S3)),
                           psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_HISTORY + reg(R_S3)))) {
        break;
      }
      reg(R_S3) = reg(R_S3) + 1;
      if (reg(R_S3) == PATTERN_LENGTH) {
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE, reg(R_S1));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE);
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(1, cx3_object_dispatch);
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | SEQUENCE_MATCHED);
        break;
      }
    }
    reg(R_S1) = reg(R_S1) + 1;
    reg(R_S2) = reg(R_S2) + PATTERN_LENGTH;
    if (reg(R_S1) == PATTERN_ROWS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0e30 player_sequence_hold_class_local: a0 = the character; v0 = 1 or 2 while the local
// player's action (1, 4 to 7, 22, 36 or 39) keeps the sequence (2 once +470 is set), else 0.
KIT_BODY(player_sequence_hold_class_local) {
  KIT_ENTER(player_sequence_hold_class_local);
  const u32 pc = reg(R_A0);
  reg(R_V0) = 0;
  if (pc_is_local(pc) && psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == 1 &&
      in_list(psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER), {39, 36, 22, 7, 6, 5, 4})) {
    reg(R_V0) = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 ? 1 : 2;
  }
  KIT_RETURN();
}

// 0x09bb0ee0 player_sequence_hold_class: a0 = the character; v0 = the local class, else 3 for
// the actions (1, 15 to 18, 23, 28 to 34) of any player, else 0. 16-byte frame: ra at +12, s0
// (the character) at +8.
KIT_BODY(player_sequence_hold_class) {
  KIT_BEGIN(player_sequence_hold_class);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, player_sequence_hold_class_local, kit::reg(R_S0));
  if (kit::sext16(reg(R_V0)) != 0) {
    reg(R_V0) = kit::sext16(reg(R_V0));
    KIT_FRAME_RETURN();
  }
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 1 &&
                      in_list(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER),
                              {34, 33, 32, 31, 30, 29, 28, 23, 18, 17, 16, 15})
                  ? 3
                  : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0e08 player_clear_bytes_4354: a0 = the character; the sequence count and history are
// cleared. A leaf.
KIT_BODY(player_clear_bytes_4354) {
  KIT_ENTER(player_clear_bytes_4354);
  for (u32 i = 0; i < SEQUENCE_BYTES; ++i) psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_SEQUENCE_COUNT + i, 0);
  KIT_RETURN();
}

// 0x09bb0cd8 player_joint_effect_spawn: a0 = the character, a1 = the effect kind (low byte): 13, 0,
// and 3 or 4 (while bit 0x800 of +1060 is set) spawn the class-06 effect at joint 10.
constexpr kit::frame_layout PLAYER_JOINT_EFFECT_SPAWN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_joint_effect_spawn) {
  KIT_BEGIN(player_joint_effect_spawn);
  KIT_FRAME_OPEN(PLAYER_JOINT_EFFECT_SPAWN_FRAME);
  {
    const u32 pc = reg(R_A0);
    const u32 group = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP);
    const u32 kind = reg(R_A1) & 0xFF;
    u32 effect = 0;
    if (group == 4 || group == 3) goto leave;
    if (kind == 13) {
      effect = 9;
    } else if (kind == 0) {
      effect = 2;
    } else if ((kind == 3 || kind == 4) && (psp_load_u16(pc + PLAYER_CHARACTER_MIRROR_BITS) & 0x800) != 0) {
      effect = 3;
    } else {
      goto leave;
    }
    reg(R_A1) = 0;
    reg(R_A2) = effect;
  }
  reg(R_A3) = SPAWN_JOINT;
  reg(R_T0) = 0;
  guest_regs.f[12] = SPAWN_SIZE;
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_joint);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb0da8 player_level_table_byte: a0 = the character; v0 = the level table's byte of the
// character's row (+1525) in the column of its action level (levels 0 and 1 both column 0).
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_level_table_byte) {
  KIT_BEGIN(player_level_table_byte);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_action_frame_check, kit::reg(R_S0));
  {
    const u32 level = reg(R_V0) & 0xFF;
    const u32 column = level != 0 ? kit::sub(level, 1) & 0xFF : 0;
    reg(R_V0) = psp_load_u8(SWATCH_ROWS + 3 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW) + column);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
