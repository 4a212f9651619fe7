// The player character's per-frame condition step: the impact branch, the local player's pending
// damage with its reductions, the four status accumulators and three status timers, the choice
// of the state, the state handlers the game data's table names (each starts the character's next
// action, turns it and may play a voice) and the common end they all leave through. One routine
// in one 64-byte frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/pc_state_common.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }

constexpr u32 STATE_FRAME = 64;
constexpr u32 FRAME_VECTOR = 48;              // the joint position of the effects, 16 bytes

constexpr u32 STATE_COUNT = 32;
constexpr u32 STATE_DOWN = 2, STATE_KEEPS_ZERO = 13;
constexpr u32 JOINT_EFFECT = 10;
constexpr f32 RAISE = 1.3f, REDUCE = 0.7f;
constexpr u32 REACT_MOTION_MASK = 0x2000600;

bool falling_state_kept(u32 s) {
  return s == 2 || s == 4 || s == 11 || s == 14 || s == 15 || s == 16 || s == 21 || s == 31;
}

bool refused_in_group_2(u32 n) {
  return n <= 2 || n == 4 || n == 5 || n == 6 || n == 7 || n == 14 || n == 15 || n == 26;
}

void fall_and_clear(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
  psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
}

// trunc(value x factor) of the signed halfword at `address`, stored back.
void scale_half(u32 address, f32 factor) {
  const f32 v = static_cast<f32>(shalf(address)) * factor;
  psp_store_u16(address, kit::trunc_w(v) & 0xFFFF);
}

// Stores the reaction's timers when +4364 is armed (its status bytes cleared with it); true when
// the status mask must be rebuilt.
bool arm_4366(u32 pc) {
  if (shalf(pc + PLAYER_CHARACTER_ARM_4366) <= 0) return false;
  psp_store_u16(pc + PLAYER_CHARACTER_STUN_TIMER, 5400);
  psp_store_u8(pc + PLAYER_CHARACTER_MODIFIER_B, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_BONUS_B, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_RATING_LEVEL, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_BONUS_B_TIMER, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_STATUS_TIMER_2, 0);
  return true;
}

}  // namespace

// The joint position of joint 10 into the frame's vector, the draw flags, and the sound at it.
#define STEP_SOUND_AT_JOINT(N, SOUND)                          \
  reg(R_A0) = reg(R_S1);                                       \
  KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);            \
  reg(R_A0) = reg(R_S1);                                       \
  reg(R_A1) = (SOUND);                                         \
  reg(R_A2) = 0;                                               \
  reg(R_A3) = reg(R_V0);                                       \
  reg(R_T0) = 0;                                               \
  reg(R_T1) = reg(R_SP) + FRAME_VECTOR;                        \
  reg(R_T2) = 1;                                               \
  reg(R_T3) = 0;                                               \
  psp_store_u32(reg(R_SP), 0);                                 \
  KIT_CALL_NOADDR(N##2, eboot::object_sound_request_at)

// Effect A, shown when the damage is reduced: a class-0x06 object at joint 10 and sound 114.
#define STEP_EFFECT_A(N)                                                                                          \
  reg(R_A0) = reg(R_S1);                                                                                          \
  reg(R_A1) = 2;                                                                                                  \
  reg(R_A2) = 25;                                                                                                 \
  reg(R_A3) = JOINT_EFFECT;                                                                                       \
  reg(R_T0) = 0;                                                                                                  \
  guest_regs.f[12] = 4.0f;                                                                                        \
  KIT_CALL_NOADDR(N##0, game_sub::spawn_class06_at_joint);                                                        \
  KIT_CALL_NOADDR_WITH(N##1, eboot::model_joint_position_get, reg(R_S1), reg(R_SP) + FRAME_VECTOR, JOINT_EFFECT); \
  STEP_SOUND_AT_JOINT(N##2, 114)

// Effect B, shown when the damage is raised: a class-0x10 object on the character and sound 115.
#define STEP_EFFECT_B(N)                                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::model_joint_position_get, reg(R_S1), reg(R_SP) + FRAME_VECTOR, JOINT_EFFECT); \
  reg(R_A0) = reg(R_S1);                                                                                          \
  reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;                                                         \
  reg(R_A2) = 5;                                                                                                  \
  reg(R_A3) = 3;                                                                                                  \
  reg(R_T0) = 1;                                                                                                  \
  reg(R_T1) = 1;                                                                                                  \
  guest_regs.f[12] = 1.0f;                                                                                        \
  KIT_CALL_NOADDR(N##1, game_sub::spawn_class10_on_entity);                                                       \
  STEP_SOUND_AT_JOINT(N##2, 115)

// The hit-point operation with a1 = -(signed halfword at `address`) as a signed 16-bit amount;
// its answer 1 makes the recovery ceiling count from 1 (s2 holds "before").
#define STEP_HIT_POINTS(N, AMOUNT)                                                                  \
  reg(R_A0) = reg(R_S1);                                                                            \
  reg(R_A1) = kit::sext16(kit::neg(AMOUNT) & 0xFFFF);                                               \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE)); \
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = 1

// The handlers' operations; s1 = the character. Start action (G, NUM) with the handlers' flags
// through the set-action operation.
#define STATE_ACTION(N, G, NUM)                                                                 \
  reg(R_A0) = reg(R_S1);                                                                        \
  reg(R_A1) = (G);                                                                              \
  reg(R_A2) = (NUM);                                                                            \
  reg(R_A3) = PLAYER_CHARACTER_STATE_ACTION_FLAGS;                                              \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION))

// Action (2, 24) for a character already in the pair (2, 22) or (2, 24), then the voice.
#define STATE_CONTINUE_24(N)                                      \
  KIT_CALL_NOADDR_WITH(N##0, pc_action_is_2_22_or_24, reg(R_S1)); \
  if (reg(R_V0) == 1) {                                           \
    KIT_CALL_TO_NOADDR_WITH(N##1, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 24, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                    \
    reg(R_S3) = 0;                                                \
    goto voice_of_s3;                                             \
  }

// The busy path of the reaction and the default handler: a worn-out local player takes (2, 19);
// otherwise a veto lets the local player take (2, 27); every other way ends with s0 = 1.
#define STATE_BUSY_PATH(N)                                       \
  if (pc_state_worn_out(reg(R_S1)) && pc_is_local(reg(R_S1))) {  \
    KIT_CALL_TO_NOADDR_WITH(N##0, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 19, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                   \
    goto end;                                                    \
  }                                                              \
  KIT_CALL_NOADDR_WITH(N##1, pc_action_veto_test, reg(R_S1));    \
  if (reg(R_V0) == 0 || !pc_is_local(reg(R_S1))) goto end_quiet; \
  KIT_CALL_TO_NOADDR_WITH(N##2, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 27, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                     \
  goto end

// One half of the default handler: a raised level or no hold turns the character (toward or
// away from +864) into NEAR or FAR; a held one starts (2, 19) only when worn out, without voice.
#define STATE_DEFAULT_HALF(N, AWAY, RAISED, FREE)                     \
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_LEVEL) >= 11) { \
    pc_state_face(reg(R_S1), AWAY);                                   \
    KIT_CALL_TO_NOADDR_WITH(N##0, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, RAISED, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                    \
    reg(R_S3) = 0;                                                    \
  } else {                                                            \
    KIT_CALL_NOADDR_WITH(N##1, pc_other_player_hold_test, reg(R_S1)); \
    if (reg(R_V0) == 0) {                                             \
      pc_state_face(reg(R_S1), AWAY);                                 \
      KIT_CALL_TO_NOADDR_WITH(N##2, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, FREE, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                    \
      reg(R_S3) = 0;                                                  \
    } else {                                                          \
      reg(R_S3) = 2;                                                  \
      if (pc_state_worn_out(reg(R_S1))) {                             \
        KIT_CALL_TO_NOADDR_WITH(N##3, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 19, PLAYER_CHARACTER_STATE_ACTION_FLAGS);                                    \
      }                                                               \
    }                                                                 \
  }

// 0x09a6b030 pc_state_step: a0 = the character. The 64-byte frame (s0 to s5 at +20 to +40, ra
// at +44) stays up for the state handler and is taken down by the common end. s1 = the
// character, s5 = the handlers' facing offset; s2 keeps the hit points before the damage and
// s4 the "reduced" mark until the state choice takes them over. The handlers, entered through
// the state table, get s0 = 0 (the end flag: 0 makes the common end stop the local player's
// looping sound), s2 = the state, s3 = 0 (the voice kind), s4 = the state as a halfword and
// v1 = the vital value.
constexpr kit::frame_layout PC_STATE_STEP_FRAME{
    STATE_FRAME, {{R_RA, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(pc_state_step, inner(0x09a6bb84), inner(0x09a6bc04), inner(0x09a6bc08), inner(0x09a6bce0),
            inner(0x09a6bd68), inner(0x09a6c1c0), inner(0x09a6c394), inner(0x09a6c468), inner(0x09a6c470),
            inner(0x09a6c498), inner(0x09a6c758), inner(0x09a6c75c), inner(0x09a6c7fc), resume(0x09a6c804),
            inner(0x09a6c808), resume(0x09a6c834), inner(0x09a6c838));
KIT_BODY(pc_state_step) {
  KIT_BEGIN(pc_state_step);
  KIT_FRAME_OPEN(PC_STATE_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_HIT_PENDING) == 0) goto leave;
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 3 && half(reg(R_S1) + PLAYER_CHARACTER_STATE_NUMBER) != STATE_KEEPS_ZERO) {
    goto leave;
  }
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && pc_is_local(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::object_action0_in_54_122_72);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(2, area_point_slot_announce);
    }
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_HOLD_BYTE, 0);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
  reg(R_S0) = 0;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_IMPACT));
  if ((reg(R_V0) & 0xFF) != 0) {
    // The impact branch: only the local player's character takes it further.
    if (!pc_is_local(reg(R_S1))) goto end;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, pc_impact_reaction);
    reg(R_S2) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 2;
    reg(R_A2) = 10;
    KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
    if (reg(R_V0) != 0 || (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_IMPACT_BITS) & 0xC0) != 0) {
      {
        const s32 d = shalf(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE);
        reg(R_S4) = static_cast<u32>(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 1 ? d / 2 : d / 4);
      }
      STEP_HIT_POINTS(6, reg(R_S4));
      {
        const u32 now = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
        const s32 gap = kit::as_signed(kit::sub(reg(R_S2), now)) / 2;
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, kit::add(now, static_cast<u32>(gap)) & 0xFFFF);
      }
      if (shalf(reg(R_S1) + PLAYER_CHARACTER_HEALTH) <= 0) {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(7, pc_state_health_out);
        goto leave;
      }
    }
    KIT_CALL_NOADDR_WITH(8, eboot::player_skill_list_contains, reg(R_S1), 44);
    if (reg(R_V0) == 1) goto end;
    if (shalf(reg(R_S1) + PLAYER_CHARACTER_ARM_4346) > 0) {
      KIT_CALL_NOADDR_WITH(9, eboot::player_skill_list_contains, reg(R_S1), 13);
      if (reg(R_V0) != 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_D_TIMER, 1800);
    }
    if (arm_4366(reg(R_S1))) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(10, player_effect_mask_update);
    }
    goto end;
  }
  reg(R_S5) = kit::add(kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_YAW), half(reg(R_S1) + PLAYER_CHARACTER_STATE_DIRECTION)) & 0xFFFF,
                       0x4000) & 0xFFFF;
  if (!pc_is_local(reg(R_S1))) goto others;

  // The pending damage (positive) or recovery (negative).
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE) != 0) {
    reg(R_S2) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    if (shalf(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE) > 0) {
      reg(R_S4) = 0;
      KIT_CALL_NOADDR_WITH(11, eboot::object_flag_word_test, reg(R_S1), 0x40);
      if (reg(R_V0) == 1) {
        if (kit::as_signed(reg(R_S2)) <= 0) goto save_chance;
        KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        if ((reg(R_V0) & 1) == 0) goto save_chance;
        goto reduce;
      }
      if (kit::as_signed(reg(R_S2)) <= 0) goto save_chance;
      KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 3) != 0) goto save_chance;
      KIT_CALL_NOADDR_WITH(14, eboot::player_skill_list_contains, reg(R_S1), 88);
      if (reg(R_V0) == 1) goto reduce;
      KIT_CALL_NOADDR_WITH(15, eboot::player_skill_list_contains, reg(R_S1), 89);
      if (reg(R_V0) == 1) {
        scale_half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE, RAISE);
        STEP_EFFECT_B(16);
      }
      goto save_chance;
    reduce:
      scale_half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE, REDUCE);
      STEP_EFFECT_A(17);
      if (half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE) == 0) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE, 1);
      reg(R_S4) = 1;
    save_chance:
      // s3 keeps the chance's mask (k - 1) across the draw.
      KIT_CALL_NOADDR_WITH(18, eboot::player_save_list_contains, reg(R_S1), 10);
      if (reg(R_V0) == 1) {
        reg(R_S3) = 3;
      } else {
        KIT_CALL_NOADDR_WITH(19, eboot::player_save_list_contains, reg(R_S1), 11);
        reg(R_S3) = reg(R_V0) == 1 ? 7 : 0;
      }
      if (reg(R_S3) != 0) {
        KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        if ((reg(R_S3) & reg(R_V0)) == 0) {
          scale_half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE, REDUCE);
          if (half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE) == 0) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE, 1);
          if (reg(R_S4) != 1) {
            STEP_EFFECT_A(21);
          }
        }
      }
    }
    STEP_HIT_POINTS(22, kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_PENDING_DAMAGE)));
    {
      const u32 now = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
      if (kit::slt(now, reg(R_S2))) {
        const s32 gap = kit::as_signed(kit::sub(reg(R_S2), now)) / 2;
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, kit::add(now, static_cast<u32>(gap)) & 0xFFFF);
      } else if (kit::slt(kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH)), now)) {
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, now & 0xFFFF);
      }
    }
  }

  // Accumulator 1.
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_PENDING) > 0) {
    KIT_CALL_NOADDR_WITH(23, eboot::player_skill_list_contains, reg(R_S1), 8);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(24, eboot::player_skill_list_contains, reg(R_S1), 208);
      if (reg(R_V0) != 1) {
        KIT_CALL_NOADDR_WITH(25, eboot::object_flag_word_test, reg(R_S1), 0x400);
      }
    }
    if (reg(R_V0) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_PENDING, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1, kit::add(half(reg(R_S1) + PLAYER_CHARACTER_ACCUM1), half(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_PENDING)) & 0xFFFF);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 150);
      KIT_CALL_NOADDR_WITH(26, eboot::player_skill_list_contains, reg(R_S1), 7);
      if (reg(R_V0) == 1 && shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM1) >= 50) {
        KIT_CALL_NOADDR_WITH(27, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        if ((reg(R_V0) & 1) == 1) {
          psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1, 0);
          psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_PENDING, 0);
          psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
        }
      }
    }
  }
  // Accumulator 2.
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM2_PENDING) > 0) {
    KIT_CALL_NOADDR_WITH(28, eboot::player_skill_list_contains, reg(R_S1), 5);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(29, eboot::player_skill_list_contains, reg(R_S1), 208);
    }
    if (reg(R_V0) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM2_PENDING, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_FIRST_COUNTER, kit::add(half(reg(R_S1) + PLAYER_CHARACTER_FIRST_COUNTER), half(reg(R_S1) + PLAYER_CHARACTER_ACCUM2_PENDING)) & 0xFFFF);
    }
  }
  // Accumulator 3.
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM3_PENDING) > 0) {
    KIT_CALL_NOADDR_WITH(30, eboot::player_skill_list_contains, reg(R_S1), 2);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(31, eboot::player_skill_list_contains, reg(R_S1), 208);
      if (reg(R_V0) != 1) {
        KIT_CALL_NOADDR_WITH(32, eboot::object_flag_word_test, reg(R_S1), 0x800);
      }
    }
    if (reg(R_V0) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM3_PENDING, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_SECOND_COUNTER, kit::add(half(reg(R_S1) + PLAYER_CHARACTER_SECOND_COUNTER), half(reg(R_S1) + PLAYER_CHARACTER_ACCUM3_PENDING)) & 0xFFFF);
    }
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_PAIR_ARG_A) > 0 || shalf(reg(R_S1) + PLAYER_CHARACTER_PAIR_ARG_B) > 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_PAIR_ARG_A));
    reg(R_A2) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_PAIR_ARG_B));
    KIT_CALL_NOADDR(33, pc_status_pair_apply);
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ARM_4346) > 0) {
    KIT_CALL_NOADDR_WITH(34, eboot::player_skill_list_contains, reg(R_S1), 13);
    if (reg(R_V0) != 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_D_TIMER, 1800);
  }
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE) > 0) {
    KIT_CALL_NOADDR_WITH(35, eboot::player_skill_list_contains, reg(R_S1), 187);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(36, eboot::player_skill_list_contains, reg(R_S1), 214);
    }
    if (reg(R_V0) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 1800);
      KIT_CALL_NOADDR_WITH(37, cx_counter_max_step, reg(R_S1), kit::neg(375));
    }
  }
  // Accumulator 4: a blocked amount is cleared first, then added (as 0) all the same.
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_ACCUM4_PENDING) > 0) {
    KIT_CALL_NOADDR_WITH(38, eboot::player_skill_list_contains, reg(R_S1), 14);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(39, eboot::player_skill_list_contains, reg(R_S1), 213);
      if (reg(R_V0) != 1) {
        KIT_CALL_NOADDR_WITH(40, eboot::object_flag_word_test, reg(R_S1), 0x80);
      }
    }
    if (reg(R_V0) == 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACCUM4_PENDING, 0);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK, kit::add(half(reg(R_S1) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK), half(reg(R_S1) + PLAYER_CHARACTER_ACCUM4_PENDING)) & 0xFFFF);
  }
  if (arm_4366(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(41, player_effect_mask_update);
  }
  KIT_CALL_NOADDR_WITH(42, eboot::actor_flags_set, reg(R_S1), 2);
  KIT_CALL_NOADDR_WITH(43, eboot::actor_flags_clear, reg(R_S1), 0x8000);

others:
  // The state choice.
  reg(R_S4) = half(reg(R_S1) + PLAYER_CHARACTER_STATE_NUMBER);
  if (shalf(reg(R_S1) + PLAYER_CHARACTER_HEALTH) <= 0 && reg(R_S4) != STATE_KEEPS_ZERO) {
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) != PLAYER_CHARACTER_FALLING) {
      reg(R_A0) = reg(R_S1);
      goto health_end;
    }
    reg(R_S4) = STATE_DOWN;
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALLING && !falling_state_kept(reg(R_S4))) reg(R_S4) = STATE_DOWN;
  if (pc_is_local(reg(R_S1))) {
    reg(R_S2) = reg(R_S4);
    reg(R_S3) = 0;
    reg(R_V1) = kit::sext16(half(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    if (reg(R_S2) < STATE_COUNT) KIT_JUMP(psp_load_u32(PC_STATE_STEP_STATE_TABLE + 4 * reg(R_S2)));
    goto default_state;
  }
  if (reg(R_S4) == 3 || reg(R_S4) == 4) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 99);
  } else if (reg(R_S4) == STATE_DOWN) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(44, eboot::object_action0_in_39_43_119_120);
    if (reg(R_V0) == 1 && half(reg(R_S1) + PLAYER_CHARACTER_STATE_LEVEL) < 11) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(45, pc_other_player_hold_test);
      if (reg(R_V0) == 1) goto end;
    }
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 99);
  }
  goto end;

  // 0x09a6bb84 pc_state_special_or_turn: the special stance of a living, rested character in
  // one of the listed pairs (no action, no voice); otherwise the turn. 0x09a6bc04 takes v0 = s5 &
  // 0xFFFF and runs into pc_state_turn_and_act (0x09a6bc08, v0 = the facing offset).
  KIT_LABEL(0x09a6bb84);
  if (kit::as_signed(reg(R_V1)) > 0 && !pc_state_worn_out(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(10101, eboot::player_action_pair_test);
    if (reg(R_V0) == 1 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_LEVEL) < 11) {
      KIT_CALL_NOADDR_WITH(10102, pc_other_player_hold_test, reg(R_S1));
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(10103, pc_pending_4422_flush, reg(R_S1));
        fall_and_clear(reg(R_S1));
        reg(R_S3) = 2;
        reg(R_A0) = reg(R_S3) & 0xFF;
        goto voice;
      }
    }
  }
  KIT_LABEL(0x09a6bc04);
  reg(R_V0) = reg(R_S5) & 0xFFFF;
  KIT_LABEL(0x09a6bc08);
  if (reg(R_V0) < PLAYER_CHARACTER_STATE_BACK_HALF) {
    pc_state_face(reg(R_S1), false);
    KIT_CALL_TO_NOADDR_WITH(10104, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, reg(R_S2) == 2 ? 5 : 14, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  } else {
    pc_state_face(reg(R_S1), true);
    KIT_CALL_TO_NOADDR_WITH(10105, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, reg(R_S2) == 2 ? 2 : 7, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  }
  KIT_CALL_NOADDR_WITH(10106, pc_pending_4422_flush, reg(R_S1));
  fall_and_clear(reg(R_S1));
  reg(R_S3) = 1;
  reg(R_A0) = reg(R_S3) & 0xFF;
  goto voice;

  // 0x09a6bce0 pc_state_act_39: action (2, 39) unless the group is 3 or 4.
  KIT_LABEL(0x09a6bce0);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 3 ||
      psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 4) {
    goto end_quiet;
  }
  KIT_CALL_TO_NOADDR_WITH(10201, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 39, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  KIT_CALL_NOADDR_WITH(10202, pc_pending_4422_flush, reg(R_S1));
  fall_and_clear(reg(R_S1));
  reg(R_S3) = 1;
  reg(R_A0) = reg(R_S3) & 0xFF;
  goto voice;

  // 0x09a6bd68 pc_state_react: states 6 and 7 and the others of its table entries. s3 holds the
  // level T while the skills are asked and is 0 again before the voice.
  KIT_LABEL(0x09a6bd68);
  STATE_CONTINUE_24(10309);
  KIT_CALL_NOADDR_WITH(10302, pc_busy_test, reg(R_S1));
  if (reg(R_V0) == 1 && reg(R_S2) != 7) {
    STATE_BUSY_PATH(10303);
  }
  KIT_CALL_NOADDR_WITH(10304, eboot::object_flag_word_test, reg(R_S1), 16);
  reg(R_S3) = reg(R_V0) == 1 ? psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) : 0;
  if (reg(R_S2) != 7) {
    KIT_CALL_NOADDR_WITH(10305, eboot::player_skill_list_contains, reg(R_S1), 131);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(10306, eboot::player_skill_list_contains, reg(R_S1), 132);
    }
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(10307, eboot::player_skill_list_contains, reg(R_S1), 213);
    }
    if (reg(R_V0) == 1 || reg(R_S3) >= 2) goto end_quiet;
    if (reg(R_S2) == 6) {
      KIT_CALL_NOADDR_WITH(10308, eboot::player_skill_list_contains, reg(R_S1), 130);
      if (reg(R_V0) == 1 || reg(R_S3) == 1) goto end_quiet;
    }
  } else {
    KIT_CALL_NOADDR_WITH(10310, eboot::player_skill_list_contains, reg(R_S1), 132);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(10311, eboot::player_skill_list_contains, reg(R_S1), 213);
    }
    if (reg(R_V0) == 1 || reg(R_S3) >= 3) goto end_quiet;
  }
  reg(R_V1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP);
  if (reg(R_V1) == 3 || reg(R_V1) == 4) goto end_quiet;
  if (reg(R_V1) == 2 && refused_in_group_2(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER))) goto end_quiet;
  if (reg(R_V1) <= 1 && reg(R_S2) != 7) {
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALL_STATE_BRACED) goto end_quiet;
    if ((psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 2 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 8) &&
        psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND_TIMER) != 0) {
      goto end_quiet;
    }
    KIT_CALL_NOADDR_WITH(10312, eboot::actor_flag_mask_test, reg(R_S1), REACT_MOTION_MASK);
    if (reg(R_V0) != 0 || (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED)) {
      KIT_CALL_TO_NOADDR_WITH(10313, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, 0, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
    }
  }
  pc_state_face(reg(R_S1), true);
  KIT_CALL_NOADDR_WITH(10314, pc_pending_4422_flush, reg(R_S1));
  KIT_CALL_TO_NOADDR_WITH(10315, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, reg(R_S2) == 7 ? 4 : reg(R_S2) == 6 ? 26 : 15, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  reg(R_S3) = 0;
  goto voice_of_s3;

  // 0x09a6c1c0 pc_state_act_by_state: states 22 to 28 pick their own reaction; skills and the
  // flag-word bit 512 block it.
  KIT_LABEL(0x09a6c1c0);
  STATE_CONTINUE_24(10401);
  KIT_CALL_NOADDR_WITH(10402, eboot::player_skill_list_contains, reg(R_S1), 91);
  if (reg(R_V0) == 1) goto end_quiet;
  KIT_CALL_NOADDR_WITH(10403, eboot::object_flag_word_test, reg(R_S1), 512);
  if (reg(R_V0) == 1 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2) goto end_quiet;
  KIT_CALL_NOADDR_WITH(10404, eboot::player_skill_list_contains, reg(R_S1), 90);
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(10405, eboot::object_flag_word_test, reg(R_S1), 512);
  }
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S4) & 0xFF;
    KIT_CALL_NOADDR(10406, game_sub::code_in_22_to_25);
    if (reg(R_V0) == 1) goto end_quiet;
  }
  pc_state_face(reg(R_S1), true);
  KIT_CALL_NOADDR_WITH(10407, pc_pending_4422_flush, reg(R_S1));
  reg(R_V0) = reg(R_S2) == 22 || reg(R_S2) == 26   ? 25
              : reg(R_S2) == 23 || reg(R_S2) == 27 ? 18
              : reg(R_S2) == 24 || reg(R_S2) == 28 ? 17
                                                   : 16;
  KIT_CALL_TO_NOADDR_WITH(10408, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, reg(R_V0), PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  reg(R_S3) = 0;
  goto voice_of_s3;

  // 0x09a6c394 pc_state_act_19: action (2, 37) for state 19, else (2, 29), unless skill 181 or
  // the flag-word bit 0x1000 blocks it; the facing stays. 0x09a6c468 is the end with s0 = 1 that
  // the handlers share.
  KIT_LABEL(0x09a6c394);
  STATE_CONTINUE_24(10501);
  KIT_CALL_NOADDR_WITH(10502, eboot::player_skill_list_contains, reg(R_S1), 181);
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(10503, eboot::object_flag_word_test, reg(R_S1), 0x1000);
  }
  if (reg(R_V0) == 1) goto end_quiet;
  KIT_CALL_NOADDR_WITH(10504, pc_pending_4422_flush, reg(R_S1));
  KIT_CALL_TO_NOADDR_WITH(10505, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 2, reg(R_S2) == 19 ? 37 : 29, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  reg(R_S3) = 0;
  goto voice_of_s3;
end_quiet:;
  KIT_LABEL(0x09a6c468);
  reg(R_S0) = 1;
  reg(R_V1) = reg(R_S0);
  goto end_test;

  // 0x09a6c470 pc_state_act_group4: action (4, 4), then the end with s0 = 1.
  KIT_LABEL(0x09a6c470);
  KIT_CALL_TO_NOADDR_WITH(10601, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 4, 4, PLAYER_CHARACTER_STATE_ACTION_FLAGS);
  goto end_quiet;

  // 0x09a6c498 pc_state_default: states of 32 and more and the others of its table entries.
  // 0x09a6c758, where the handlers join the voice tail, takes a0 = s3.
default_state:;
  KIT_LABEL(0x09a6c498);
  STATE_CONTINUE_24(10709);
  KIT_CALL_NOADDR_WITH(10702, pc_busy_test, reg(R_S1));
  if (reg(R_V0) == 1) {
    STATE_BUSY_PATH(10703);
  }
  KIT_CALL_NOADDR_WITH(10704, pc_pending_4422_flush, reg(R_S1));
  if ((reg(R_S5) & 0xFFFF) < PLAYER_CHARACTER_STATE_BACK_HALF) {
    STATE_DEFAULT_HALF(10705, false, 6, 13)
  } else {
    STATE_DEFAULT_HALF(10706, true, 0, 9)
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, 0);
voice_of_s3:;
  KIT_LABEL(0x09a6c758);
  reg(R_A0) = reg(R_S3);

  // 0x09a6c75c pc_state_voice: a0 = the voice kind. Kinds 0 and 1 draw a voice (also -1, which
  // is requested as it is) at the character's position; then the common end.
voice:;
  KIT_LABEL(0x09a6c75c);
  if ((reg(R_A0) & 0xFF) <= 1) {
    const bool kind0 = (reg(R_A0) & 0xFF) == 0;
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = kind0 ? 32 : 34;
    reg(R_A2) = kind0 ? 2 : 4;
    reg(R_A3) = kind0 ? 33 : 34;
    reg(R_T0) = kind0 ? 2 : 0;
    KIT_CALL_NOADDR(10801, eboot::random_pick_two_weighted);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(10802, game_sub::entity_sound_request);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(10803, game_sub::entity_sound_request_alt);
  }
  goto end;

  // The common end: 0x09a6c7fc first runs the vital depletion on a0; 0x09a6c804 takes v1 = s0 &
  // 0xFF, 0x09a6c808 stops the local player's looping sound when v1 is 0, 0x09a6c834 reloads ra
  // and 0x09a6c838 restores s0..s5 and releases the frame.
health_end:;
  KIT_LABEL(0x09a6c7fc);
  KIT_CALL(0x09a6c7fc, pc_state_health_out);
end:;
  reg(R_V1) = reg(R_S0) & 0xFF;
end_test:;
  KIT_LABEL(0x09a6c808);
  if (reg(R_V1) == 0 && pc_is_local(reg(R_S1))) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    KIT_CALL(0x09a6c82c, eboot::sound_loop_state_end);
  }
leave:;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6c838);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef STATE_ACTION
#undef STATE_CONTINUE_24
#undef STATE_BUSY_PATH
#undef STATE_DEFAULT_HALF

#undef STEP_SOUND_AT_JOINT
#undef STEP_EFFECT_A
#undef STEP_EFFECT_B
#undef STEP_HIT_POINTS

}  // namespace game::game_task
