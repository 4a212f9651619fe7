// The player character's activity setter (the overlay's most called routine: every action
// routine puts the player into its activity state through it), the two camera queries the main
// executable asks for the character the camera follows, and the kind-6 equipment rating. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/shot_kind_bases.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 BUTTON_L = 0x100;
constexpr u32 BUTTON_R = 0x200;
constexpr u32 LSHOULDER_TAP_FRAMES = 10;            // a hold shorter than this is a tap

constexpr u32 KIND_HUNTER_A = 1, KIND_HUNTER_B = 5, KIND_SHOULDER = 10;
constexpr u32 ACTION_SET_NO_CAMERA = 6;

// The action pairs that give the camera mode, in the order they are asked: (set << 8) | number.
constexpr u32 CAMERA_PAIRS_HUNTER[] = {0x000, 0x100, 0x104, 0x105, 0x101, 0x102};
constexpr u32 HUNTER_CAMERA_PAIR_COUNT = 6;
constexpr u32 CAMERA_PAIRS_SHOULDER[] = {0x101, 0x109, 0x10B, 0x10F, 0x113, 0x105,
                                         0x107, 0x100, 0x10E, 0x108, 0x10A, 0x112};
constexpr u32 SHOULDER_CAMERA_PAIR_COUNT = 12;

constexpr u32 EQUIP_KIND_RATED = 6;
constexpr u32 SKILL_RATING_MINUS_1 = 217;       // replaces the record and the other skills
constexpr u32 SKILL_RATING_MINUS_4 = 54;
constexpr u32 SKILL_RATING_MINUS_2 = 53;
constexpr u32 RATING_ONE_FROM = 9, RATING_TWO_FROM = 11;

}  // namespace

// 0x09a6f4c0 player_activity_and_flags_set: a0 = player, a1 = mode (low byte: activity 1 or 2,
// anything else 0; bit 15 keeps flag 0x8 clear), a2 / a3 = switches of flags 0x1 / 0x2 (low 16
// bits). Every flag is written each call, in the order 0x8, 0x1, 0x2. The player in s0, a2 in s1,
// a3 in s2.
constexpr kit::frame_layout PLAYER_ACTIVITY_AND_FLAGS_SET_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_activity_and_flags_set) {
  KIT_BEGIN(player_activity_and_flags_set);
  KIT_FRAME_OPEN(PLAYER_ACTIVITY_AND_FLAGS_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    const u32 activity = reg(R_A1) & 0xFF;
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, activity == 2 ? 2 : activity == 1 ? 1 : 0);
  }
  reg(R_A0) = reg(R_S0);
  if ((reg(R_A1) & 0x8000) == 0) {
    reg(R_A1) = PLAYER_CHARACTER_FLAG_BIT_8;
    KIT_CALL_NOADDR(1, eboot::actor_flags_set);
  } else {
    reg(R_A1) = PLAYER_CHARACTER_FLAG_BIT_8;
    KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PLAYER_CHARACTER_FLAG_ACTIVE;
  if ((reg(R_S1) & 0xFFFF) != 0) {
    KIT_CALL_NOADDR(3, eboot::actor_flags_set);
  } else {
    KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PLAYER_CHARACTER_FLAG_BIT_2;
  if ((reg(R_S2) & 0xFFFF) != 0) {
    KIT_CALL_NOADDR(5, eboot::actor_flags_set);
  } else {
    KIT_CALL_NOADDR(6, eboot::actor_flags_clear);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f598 player_kind6_equip_rating: a0 = player, a1 = index (low byte). Returns 0, 1 or 2: the
// base value of the index less the kind-6 record's byte and the skills' amounts, clamped at 0 and
// graded at 9 and 11; 2 for any other equipment kind. The player in s0, the value in s1.
constexpr kit::frame_layout PLAYER_KIND6_EQUIP_RATING_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_kind6_equip_rating) {
  KIT_BEGIN(player_kind6_equip_rating);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_EQUIP_KIND) != EQUIP_KIND_RATED) {
    reg(R_V0) = 2;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_KIND6_EQUIP_RATING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(RATING_BASE_TABLE + SHOT_KIND_BASES_SIZE * (reg(R_A1) & 0xFF) + SHOT_KIND_BASES_LEVEL_BASE);
  reg(R_A1) = SKILL_RATING_MINUS_1;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (reg(R_V0) != 0) {
    reg(R_S1) = kit::sub(reg(R_S1), 1);
    goto grade;
  }
  reg(R_S1) = kit::sub(reg(R_S1), psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID) +
                                              EQUIP_KIND6_RECORD_LEVEL_CLASS));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::actor_halfword1260_kind_check);
  if (reg(R_V0) == 1) reg(R_S1) = kit::sub(reg(R_S1), 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_RATING_MINUS_4;
  KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) {
    reg(R_S1) = kit::sub(reg(R_S1), 4);
    goto grade;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_RATING_MINUS_2;
  KIT_CALL_NOADDR(4, eboot::player_skill_list_contains);
  if (reg(R_V0) == 1) reg(R_S1) = kit::sub(reg(R_S1), 2);
grade:
  {
    const s32 value = kit::as_signed(reg(R_S1));
    reg(R_V0) = value < static_cast<s32>(RATING_ONE_FROM) ? 0 : value < static_cast<s32>(RATING_TWO_FROM) ? 1 : 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f6b0 player_camera_mode_query: a0 = player. Returns (signed word) 1 when the action pair is
// one of the kind's camera pairs, 0 when none is, -1 when the kind, its flags or its buttons give
// no camera mode. The player in s0, the pair index in s1.
constexpr kit::frame_layout PLAYER_CAMERA_MODE_QUERY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_camera_mode_query) {
  KIT_BEGIN(player_camera_mode_query);
  KIT_FRAME_OPEN(PLAYER_CAMERA_MODE_QUERY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0xFFFFFFFF;
  if ((word(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) goto out;
  {
    const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
    if (kind == KIND_HUNTER_A || kind == KIND_HUNTER_B) goto hunter;
    if (kind == KIND_SHOULDER) goto shoulder;
  }
  goto out;
hunter:
  if ((word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_BIT_8000) == 0) goto out;
  for (reg(R_S1) = 0; reg(R_S1) < HUNTER_CAMERA_PAIR_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CAMERA_PAIRS_HUNTER[reg(R_S1)] >> 8;
    reg(R_A2) = CAMERA_PAIRS_HUNTER[reg(R_S1)] & 0xFF;
    KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto match;
  }
  reg(R_V0) = 0;
  goto out;
shoulder:
  if ((word(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & BUTTON_R) == 0 || (word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_NO_CAMERA) != 0 ||
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == ACTION_SET_NO_CAMERA) {
    goto out;
  }
  for (reg(R_S1) = 0; reg(R_S1) < SHOULDER_CAMERA_PAIR_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CAMERA_PAIRS_SHOULDER[reg(R_S1)] >> 8;
    reg(R_A2) = CAMERA_PAIRS_SHOULDER[reg(R_S1)] & 0xFF;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) != 0) goto match;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::player_status_exempt);
  reg(R_V0) = reg(R_V0) == 1 ? 0xFFFFFFFF : 0;
  goto out;
match:
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6ed48 player_lshoulder_tap_test: a0 = player. Returns 1 when the left shoulder is down and
// has been held under 10 frames, with the gate open (the GameState mode is 1, or bit 0x8000 of the
// main flags is clear, or the player is in a down event); else 0. The player in s0.
constexpr kit::frame_layout PLAYER_LSHOULDER_TAP_TEST_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_lshoulder_tap_test) {
  KIT_BEGIN(player_lshoulder_tap_test);
  KIT_FRAME_OPEN(PLAYER_LSHOULDER_TAP_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::as_signed(kit::sext8(psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_TRIGGER_MODE))) == 1) goto gate_open;
  if ((word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_BIT_8000) == 0) goto gate_open;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::player_down_event_test);
  if (reg(R_V0) != 0) goto gate_open;
  reg(R_V0) = 0;
  goto out;
gate_open:
  reg(R_V0) = kit::as_signed(word(reg(R_S0) + PLAYER_CHARACTER_LSHOULDER_HOLD_FRAMES)) < static_cast<s32>(LSHOULDER_TAP_FRAMES) &&
                      (word(reg(R_S0) + PLAYER_CHARACTER_PAD_WORD_3) & BUTTON_L) != 0
                  ? 1
                  : 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
