// Action-script conditional blocks (IF / ELSE / ENDIF families 0x77, 0x78 and 0x87) and the
// random-value step.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 ID_SELF = 0xFFFF;
constexpr u32 NO_TARGET = 255;
constexpr u32 NO_SLOT = 255;
constexpr u32 AIM_POINT = 32;       // frame of actor_cmd_if_target_in_sector: 3 x f32
constexpr u32 TARGET_POSITION = 48;  // 3 x f32

constexpr u32 OP_IF_AREA = 0x77, OP_IF_SECTOR = 0x78, OP_IF_PLAYERS = 0x87;
constexpr u32 SUB_IF = 0, SUB_ELSE = 1, SUB_ENDIF = 2;
constexpr u32 BLOCK_CLOSE = 2;  // closing sub-code handed to actor_logic_helper

bool command_is(u32 position, u32 op, u32 sub) {
  return psp_load_u8(position) == op && psp_load_u8(position + 1) == sub;
}

}  // namespace

// From POS (a register), right after a failing IF of OP: to the first command of the block's ELSE
// part, or past its ENDIF; the result in POS. ACTOR holds the actor.
#define SKIP_BLOCK_PART(N, OP, ACTOR, POS)                                                   \
  do {                                                                                       \
    for (;;) {                                                                               \
      if (command_is(reg(POS), OP, SUB_ELSE) || command_is(reg(POS), OP, SUB_ENDIF)) {       \
        reg(R_A0) = reg(ACTOR);                                                              \
        reg(R_A1) = reg(POS);                                                                \
        KIT_CALL_NOADDR(N##1, actor_logic_switch);                                           \
        reg(POS) = reg(R_V0);                                                                \
        break;                                                                               \
      }                                                                                      \
      reg(R_A0) = reg(ACTOR);                                                                \
      reg(R_A1) = reg(POS);                                                                  \
      reg(R_A2) = OP;                                                                        \
      reg(R_A3) = BLOCK_CLOSE;                                                               \
      KIT_CALL_NOADDR(N##2, actor_logic_helper);                                             \
      reg(POS) = reg(R_V0);                                                                  \
    }                                                                                        \
    if (command_is(reg(POS), OP, SUB_ENDIF)) {                                               \
      reg(R_A0) = reg(ACTOR);                                                                \
      reg(R_A1) = reg(POS);                                                                  \
      KIT_CALL_NOADDR(N##3, actor_logic_switch);                                             \
      reg(POS) = reg(R_V0);                                                                  \
    }                                                                                        \
  } while (0)

// 0x09ac3ba8 actor_cmd_if_area_unaliased: a0 = actor, a1 = position of the sub-code; IF holds when
// the AreaManager's id stands for itself. v0 = the next command's position. The actor in s0; the
// position in a1. Skip 0x09ac3c1c, ELSE 0x09ac3cb0, the return 0x09ac3cbc / 0x09ac3cc0 (v0 = a1).
constexpr kit::frame_layout ACTOR_CMD_IF_AREA_UNALIASED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_cmd_if_area_unaliased, inner(0x09ac3c1c), inner(0x09ac3cb0), inner(0x09ac3cbc),
            inner(0x09ac3cc0));
KIT_BODY(actor_cmd_if_area_unaliased) {
  KIT_BEGIN(actor_cmd_if_area_unaliased);
  KIT_FRAME_OPEN(ACTOR_CMD_IF_AREA_UNALIASED_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 sub = psp_load_u8(reg(R_A1));
    reg(R_A1) = reg(R_A1) + 1;
    if (sub == SUB_ELSE) goto else_part;
    if (sub != SUB_IF) goto done;
    const u32 id = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
    if (psp_load_u16(MAP_VARIANT_TABLE + 2 * id) == ID_SELF) goto done;
  }
  KIT_LABEL(0x09ac3c1c);
  SKIP_BLOCK_PART(1, OP_IF_AREA, R_S0, R_A1);
  goto done;
  KIT_LABEL(0x09ac3cb0);
else_part:
  reg(R_A2) = OP_IF_AREA;
  KIT_CALL_NOADDR(2, action_skip_past_block_end);
  reg(R_A1) = reg(R_V0);
done:
  KIT_LABEL(0x09ac3cbc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac3cc0);
  KIT_FRAME_CLOSE_AFTER_RA();
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// 0x09ac3ee0 actor_cmd_if_target_in_sector: a0 = actor, a1 = position of the sub-code; IF A B holds
// when the actor's player target lies in the facing sector A*256..B*256. v0 = the next command's
// position. The player in s5, the actor in s4, the position in s3, the failed flag in s2, A in s1,
// B in s0; the frame holds the aim point at +32, the target's position at +48. Skip 0x09ac40a4 /
// 0x09ac40a8, ELSE 0x09ac4140, the return 0x09ac414c (v0 = s3) / 0x09ac4150.
constexpr kit::frame_layout ACTOR_CMD_IF_TARGET_IN_SECTOR_FRAME{
    64, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_cmd_if_target_in_sector, inner(0x09ac40a4), inner(0x09ac40a8), inner(0x09ac4140),
            inner(0x09ac414c), inner(0x09ac4150));
KIT_BODY(actor_cmd_if_target_in_sector) {
  KIT_BEGIN(actor_cmd_if_target_in_sector);
  KIT_FRAME_OPEN(ACTOR_CMD_IF_TARGET_IN_SECTOR_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  {
    const u32 sub = psp_load_u8(reg(R_S3));
    if (sub == SUB_ELSE) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S3) + 1;
      goto else_part;
    }
    if (sub != SUB_IF) {
      reg(R_S3) = reg(R_S3) + 1;
      goto result;
    }
  }
  reg(R_S1) = psp_load_u8(reg(R_S3) + 1);
  reg(R_S0) = psp_load_u8(reg(R_S3) + 2);
  reg(R_S3) = reg(R_S3) + 3;
  reg(R_S2) = 1;
  if (psp_load_u16(reg(R_S4) + GAME_ACTOR_REQUEST_MODE) != 1 || psp_load_u16(reg(R_S4) + GAME_ACTOR_REQUEST_PARAM) != 0 ||
      psp_load_u16(reg(R_S4) + GAME_ACTOR_REQUEST_INDEX) == NO_TARGET)
    goto failed;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S4) + GAME_ACTOR_REQUEST_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) goto failed;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u16(reg(R_S4) + GAME_ACTOR_REQUEST_INDEX) & 0xFF;
  reg(R_A2) = reg(R_SP) + TARGET_POSITION;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_target_position_get);
  // No target position written (an empty task slot): the frame holds nothing to aim at.
  if (reg(R_V0) == 0) goto failed;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + AIM_POINT;
  reg(R_A2) = psp_load_u16(reg(R_S5) + PLAYER_CHARACTER_AREA);
  reg(R_A3) = reg(R_SP) + TARGET_POSITION;
  KIT_CALL_NOADDR(3, eboot::point_add_id_offset);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S4) + GAME_ACTOR_WORLD_POSITION;
  reg(R_A2) = reg(R_SP) + AIM_POINT;
  KIT_CALL_NOADDR(4, yaw_between_points);
  {
    const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S4) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (reg(R_S1) * 256 <= d && d <= reg(R_S0) * 256) reg(R_S2) = 0;
  }
  if (reg(R_S2) != 0) goto failed;
  if (command_is(reg(R_S3), OP_IF_SECTOR, SUB_ELSE)) {
    // The ELSE right after a holding IF: what running it would do.
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, actor_logic_switch);
    reg(R_S3) = reg(R_V0);
    if (!command_is(reg(R_S3), OP_IF_SECTOR, SUB_ENDIF)) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = OP_IF_SECTOR;
      reg(R_A3) = BLOCK_CLOSE;
      KIT_CALL_NOADDR(6, actor_logic_helper);
      reg(R_S3) = reg(R_V0);
    }
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(7, actor_logic_switch);
    reg(R_S3) = reg(R_V0);
  }
  goto result;
failed:
  KIT_LABEL(0x09ac40a4);
  reg(R_A0) = psp_load_u8(reg(R_S3));
  KIT_LABEL(0x09ac40a8);
  SKIP_BLOCK_PART(8, OP_IF_SECTOR, R_S4, R_S3);
  goto result;
  KIT_LABEL(0x09ac4140);
else_part:
  reg(R_A2) = OP_IF_SECTOR;
  KIT_CALL_NOADDR(9, action_skip_past_block_end);
  reg(R_S3) = reg(R_V0);
result:
  KIT_LABEL(0x09ac414c);
  reg(R_V0) = reg(R_S3);
  KIT_LABEL(0x09ac4150);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4428 actor_cmd_if_player_by_mask: a0 = actor, a1 = position of the sub-code; IF M holds
// when a player slot qualifies for the big-endian mask M. v0 = the next command's position. The
// actor in s1, the position in s0. Skip 0x09ac449c, ELSE 0x09ac4538, the return 0x09ac4544 (v0 =
// s0) / 0x09ac4548.
constexpr kit::frame_layout ACTOR_CMD_IF_PLAYER_BY_MASK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_cmd_if_player_by_mask, inner(0x09ac449c), inner(0x09ac4538), inner(0x09ac4544),
            inner(0x09ac4548));
KIT_BODY(actor_cmd_if_player_by_mask) {
  KIT_BEGIN(actor_cmd_if_player_by_mask);
  KIT_FRAME_OPEN(ACTOR_CMD_IF_PLAYER_BY_MASK_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  {
    const u32 sub = psp_load_u8(reg(R_S0));
    if (sub == SUB_ELSE) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0) + 1;
      goto else_part;
    }
    if (sub != SUB_IF) {
      reg(R_S0) = reg(R_S0) + 1;
      goto result;
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S0) + 1) * 256 + psp_load_u8(reg(R_S0) + 2);
  reg(R_S0) = reg(R_S0) + 3;
  KIT_CALL_NOADDR(1, actor_pick_slot_by_mask);
  if ((reg(R_V0) & 0xFF) != NO_SLOT) goto result;
  KIT_LABEL(0x09ac449c);
  SKIP_BLOCK_PART(2, OP_IF_PLAYERS, R_S1, R_S0);
  goto result;
  KIT_LABEL(0x09ac4538);
else_part:
  reg(R_A2) = OP_IF_PLAYERS;
  KIT_CALL_NOADDR(3, action_skip_past_block_end);
  reg(R_S0) = reg(R_V0);
result:
  KIT_LABEL(0x09ac4544);
  reg(R_V0) = reg(R_S0);
  KIT_LABEL(0x09ac4548);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SKIP_BLOCK_PART

// 0x09ac4418 actor_cmd_random_value_step: a0 = actor; the action's random value +802 steps by 1.
KIT_BODY(actor_cmd_random_value_step) {
  KIT_ENTER(actor_cmd_random_value_step);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED, (psp_load_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED) + 1) & 0xFFFF);
  KIT_RETURN();
}

}  // namespace game::game_task
