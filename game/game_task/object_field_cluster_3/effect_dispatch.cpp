// The effect-code dispatcher: the code's index picks an effect kind from the game's table and
// the kind one of 42 case bodies, which start, prolong, stack or restore an effect of the
// character and end in the common tail: the report of an own application, the bonus-roll mark
// and the local player's visual effects. The case bodies (the timed, graded, sized and restoring
// ones, the grade-1 and grade-2 bodies of slots 16 to 20 and the joint-3 spawning body) and the
// tail are entries of the dispatcher's one body, in its frame. Also the boost mark. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/effect_dispatch.h"
#include "game/game_task/object_field_cluster_3/effect_slots.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace fx = effect;

constexpr u32 SKILL_BOOST = 186;
constexpr u32 INDEX_MASK = 0x3F;
constexpr u32 REPORT_EFFECT = 10;       // the code of vtable +84's report of an own application
constexpr u32 SLOT_FIRST_GRADED = 16;
constexpr u32 GRADED_FIRST_KIND = 31;
constexpr u32 GRADED_EXT = 1800;
constexpr u32 GRADED_EXT_BOOSTED = 2700;
constexpr u32 SPAWN_JOINT = 3;
constexpr u32 SPAWN_RECORD_BOOSTED = 13;
constexpr u32 SPAWN_RECORD = 49;
constexpr f32 SPAWN_SIZE_BOOSTED = 0.5f;
constexpr f32 SPAWN_SIZE = std::bit_cast<f32>(0x3EAAAAABu);  // 1/3
constexpr u32 SPAWN_MESSAGE = 53;
constexpr u32 EFFECT_JOINT = 10;
constexpr f32 EFFECT_SIZE = 4.0f;
constexpr u32 PLAYER_SLOTS = 4;

// The graded bodies' slot: 16 + (kind - 31) / 2, the halving arithmetic.
u32 graded_slot(u32 kind) { return kit::add(SLOT_FIRST_GRADED, kit::sra(kit::sub(kind, GRADED_FIRST_KIND), 1)); }
// Their messages: 3c + 38 (grade 1 new), + 39 (extended), + 40 (grade 2 new), modulo 256.
u32 graded_message(u32 slot, u32 offset) {
  return kit::add(kit::mul(kit::sub(slot, SLOT_FIRST_GRADED), 3), offset) & 0xFF;
}

// A slot's durations: init, ext and cap when boosted; init, ext, cap and the cap once marked
// when not.
struct Durations {
  u32 b_init, b_ext, b_cap, u_init, u_ext, u_cap, u_cap_marked;
};
// s4 = init, s5 = ext, s6 = cap for this application.
void pick(u32 slot, const Durations& d) {
  const bool boosted = reg(fx::BOOSTED) != 0;
  reg(R_S4) = boosted ? d.b_init : d.u_init;
  reg(R_S5) = boosted ? d.b_ext : d.u_ext;
  reg(R_S6) = boosted ? d.b_cap : (fx::boost_marked(reg(fx::CHARACTER), slot) ? d.u_cap_marked : d.u_cap);
}

constexpr Durations SLOT0 = {7200, 3600, 7200, 5400, 2700, 5400, 7200};
constexpr Durations SLOT15 = {3600, 2700, 3600, 2700, 1800, 2700, 3600};
constexpr Durations SLOT8 = {5400, 2700, 5400, 3600, 1800, 3600, 5400};
constexpr Durations SLOT9_10 = {9000, 9000, 9000, 7200, 7200, 7200, 9000};
constexpr Durations SLOT12_14 = {7200, 5400, 7200, 5400, 3600, 5400, 7200};
constexpr Durations GRADE1 = {4500, 3600, 4500, 3600, 2700, 3600, 4500};  // slots 1 and 2
constexpr Durations GRADE2 = {3600, 2700, 3600, 2700, 1800, 2700, 3600};
constexpr Durations SLOT7 = {5400, 2700, 5400, 3600, 1800, 3600, 5400};
constexpr Durations SLOT11 = {7200, 5400, 7200, 5400, 3600, 5400, 7200};

constexpr u32 STATE_NEW = 1, STATE_EXTENDED = 2, STATE_GRADE2_NEW = 3, STATE_GRADE2_EXTENDED = 4;

constexpr u32 RANDOM_STREAM = 1;

// The durations of slots 3 and 4 into s4 (init), s5 (ext) and s6 (cap).
void pick_sized(u32 slot) {
  const bool boosted = reg(fx::BOOSTED) != 0;
  reg(R_S4) = boosted ? 7200 : 5400;
  reg(R_S5) = boosted ? 5400 : 3600;
  reg(R_S6) = boosted || fx::boost_marked(reg(fx::CHARACTER), slot) ? 7200 : 5400;
}
u32 slot3_amount(u32 kind) { return kind == 7 ? 50 : (kind == 6 ? 30 : 20); }
u32 slot3_message(u32 kind) { return kind == 5 ? 8 : (kind == 6 ? 9 : 10); }
// Slot 4's level and next level by kind.
u32 stack_level(u32 kind) { return kind == 10 ? 3 : (kind == 9 ? 2 : 1); }
u32 stack_next(u32 kind) { return kind == 8 ? 2 : 3; }
u32 stack_message(u32 level) { return level == 3 ? 13 : (level == 2 ? 12 : 11); }

struct Restore {
  u32 normal, bonus, base;  // the amounts and the normal amount's message
};
Restore restore_of(u32 kind) {
  if (kind == 14 || kind == 18) return {10, 20, 18};
  if (kind == 16) return {30, 40, 20};
  return {20, 30, 19};
}

// The slots of the case bodies that name their own.
constexpr u32 SLOT_3 = 3, SLOT_4 = 4, SLOT_5 = 5, SLOT_6 = 6, SLOT_11 = 11;

}  // namespace

// 0x09bb2ad0 player_effect_boost_mark: a0 = the character, a1 = the boosted flag (low byte 1
// marks), a2 = the slot (low byte). A leaf without a frame.
KIT_BODY(player_effect_boost_mark) {
  KIT_ENTER(player_effect_boost_mark);
  if ((reg(R_A1) & 0xFF) == 1) psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATUS_BYTES_B + (reg(R_A2) & 0xFF), 1);
  KIT_RETURN();
}

// The virtual method at VT of the character's table with (character, AMOUNT).
#define FX_VIRTUAL_AMOUNT(n, VT, AMOUNT)                                               \
  do {                                                                                 \
    kit::reg(R_A0) = kit::reg(fx::CHARACTER);                                          \
    kit::reg(R_A1) = (AMOUNT);                                                         \
    KIT_CALL_TO_NOADDR(n, psp_load_u32(psp_load_u32(kit::reg(fx::CHARACTER)) + (VT))); \
  } while (0)

// A two-state (STATEFUL) or plain body: the boosted mark at once, then a new effect (init) or an
// extension by the active test of BIT, with its message.
#define FX_TIMED_CASE(N, SLOT, BIT, DURATIONS, STATEFUL, MSG_NEW, MSG_EXT)                                               \
  if (reg(fx::BOOSTED) != 0) fx::mark_boosted(reg(fx::CHARACTER), SLOT);                                                 \
  pick(SLOT, DURATIONS);                                                                                                 \
  KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::object_flag_word_test, kit::reg(::game::game_task::effect::CHARACTER), BIT); \
  if (reg(R_V0) != 0) {                                                                                                  \
    if (STATEFUL) fx::set_level(reg(fx::CHARACTER), SLOT, STATE_EXTENDED);                                               \
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));                                                          \
    KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), MSG_EXT);                                                                                           \
  } else {                                                                                                               \
    if (STATEFUL) fx::set_level(reg(fx::CHARACTER), SLOT, STATE_NEW);                                                    \
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                                                                  \
    KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), MSG_NEW);                                                                                           \
  }                                                                                                                      \
  goto tail

// A graded body: GRADE1_KIND is grade 1, any other kind grade 2. s2 = the grade. A grade-1
// application while grade 2 runs changes nothing (and marks nothing). With CLEARS_4366 a pending
// +4366 is cleared in place of the effect.
#define FX_GRADED_CASE(N, SLOT, BIT, GRADE1_KIND, G1, G2, M1_NEW, M1_EXT, M2_NEW, M2_EXT, CLEARS_4366)                   \
  if (CLEARS_4366 && psp_load_u16(reg(fx::CHARACTER) + PLAYER_CHARACTER_STUN_TIMER) != 0) {                              \
    KIT_CALL_NOADDR_WITH(N##7, object_clear_halfword_4366, kit::reg(fx::CHARACTER));                                     \
    goto tail;                                                                                                           \
  }                                                                                                                      \
  reg(R_S2) = reg(fx::KIND) == GRADE1_KIND ? 1 : 2;                                                                      \
  pick(SLOT, reg(R_S2) == 1 ? G1 : G2);                                                                                  \
  KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::object_flag_word_test, kit::reg(::game::game_task::effect::CHARACTER), BIT); \
  if (reg(R_V0) == 0) {                                                                                                  \
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2) == 1 ? STATE_NEW : STATE_GRADE2_NEW);                              \
    KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), reg(R_S2) == 1 ? M1_NEW : M2_NEW);                                                                  \
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                                                                  \
  } else if (reg(R_S2) == 1) {                                                                                           \
    if (fx::level_of(reg(fx::CHARACTER), SLOT) >= STATE_GRADE2_NEW) goto tail;                                           \
    fx::set_level(reg(fx::CHARACTER), SLOT, STATE_EXTENDED);                                                             \
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));                                                          \
    KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), M1_EXT);                                                                                            \
  } else if (kit::slt(kit::sext8(fx::level_of(reg(fx::CHARACTER), SLOT)), STATE_GRADE2_NEW)) {                           \
    fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_NEW);                                                           \
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                                                                  \
    KIT_CALL_NOADDR_WITH(N##4, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), M2_NEW);                                                                                            \
  } else {                                                                                                               \
    fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_EXTENDED);                                                      \
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));                                                          \
    KIT_CALL_NOADDR_WITH(N##5, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), M2_EXT);                                                                                            \
  }                                                                                                                      \
  KIT_CALL_NOADDR_WITH(N##6, ::game::game_task::player_effect_boost_mark, kit::reg(::game::game_task::effect::CHARACTER), kit::reg(::game::game_task::effect::BOOSTED), SLOT);                                                                                             \
  goto tail

// 0x09bb11b0 cx3_object_dispatch: a0 = the character, a1 = the effect code, a2 = the source (low
// byte; 0 own application). The frame holds the source at +60; the case body reached through the
// game's table continues the invocation with s0 = the character, s1 = the kind, s3 = boosted and s7
// = the roll state, and its common tail returns to our caller. The case bodies and the tail are
// entries of this body.
constexpr kit::frame_layout CX3_OBJECT_DISPATCH_FRAME{fx::FRAME_SIZE, {{R_RA, fx::FRAME_RA}}};
KIT_ENTRIES(cx3_object_dispatch, inner(0x09bb1284), inner(0x09bb133c), inner(0x09bb150c), inner(0x09bb1704),
            inner(0x09bb1948), inner(0x09bb1ae8), inner(0x09bb1c6c), inner(0x09bb1cdc), inner(0x09bb1e90),
            inner(0x09bb2018), inner(0x09bb20b4), inner(0x09bb2148), inner(0x09bb21dc), inner(0x09bb2338),
            inner(0x09bb23d4), inner(0x09bb2470), inner(0x09bb250c), inner(0x09bb25c4), inner(0x09bb26f4),
            inner(0x09bb2834), inner(0x09bb291c), inner(0x09bb2920), inner(0x09bb29e8), inner(0x09bb2a80),
            inner(0x09bb2a9c), inner(0x09bb2aa0));
KIT_BODY(cx3_object_dispatch) {
  KIT_BEGIN(cx3_object_dispatch);
  KIT_FRAME_OPEN(CX3_OBJECT_DISPATCH_FRAME);
  FX_SAVE_REGISTERS();
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;  // the code, kept across the skill test
  psp_store_u32(reg(R_SP) + fx::FRAME_SOURCE, reg(R_A2) & 0xFF);
  reg(fx::BOOSTED) = 0;
  reg(fx::ROLL) = fx::ROLL_NONE;
  if ((reg(R_A2) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_BOOST);
    reg(fx::BOOSTED) = reg(R_V0) == 1 ? 1 : 0;
  } else {
    reg(fx::BOOSTED) = (reg(R_S2) & fx::CODE_BOOSTED) != 0 ? 1 : 0;
    reg(fx::ROLL) = (reg(R_S2) & fx::CODE_BONUS_ROLL) != 0 ? fx::ROLL_BONUS : fx::ROLL_NORMAL;
    reg(R_S2) = reg(R_S2) & INDEX_MASK;
  }
  reg(fx::KIND) = psp_load_u8(EFFECT_CODE_KINDS + reg(R_S2));
  if (reg(fx::KIND) < fx::KIND_COUNT) KIT_JUMP(psp_load_u32(EFFECT_DISPATCH_CASE_TABLE + 4 * reg(fx::KIND)));
  KIT_FRAME_RELOAD_RA();
  FX_RESTORE_REGISTERS();
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();

  KIT_LABEL(0x09bb1284);  // player_effect_slot0_apply
  FX_TIMED_CASE(1, 0, 0x1, SLOT0, true, 0, 1);

  KIT_LABEL(0x09bb133c);  // player_effect_slot1_graded_apply
  FX_GRADED_CASE(2, 1, 0x2, 1, GRADE1, GRADE2, 2, 3, 4, 3, false);

  KIT_LABEL(0x09bb150c);  // player_effect_slot2_graded_apply
  FX_GRADED_CASE(3, 2, 0x4, 3, GRADE1, GRADE2, 5, 6, 7, 6, true);

  // 0x09bb1704 player_effect_slot3_amount_apply: kinds 5, 6 and 7 (amounts 20, 30, 50). s2 = the
  // amount.
  KIT_LABEL(0x09bb1704);  // player_effect_slot3_amount_apply
  pick_sized(SLOT_3);
  reg(R_S2) = slot3_amount(reg(fx::KIND));
  KIT_CALL_NOADDR_WITH(401, ::game::eboot::object_flag_word_test, kit::reg(::game::game_task::effect::CHARACTER), 0x8);
  if (reg(R_V0) == 0) {
    KIT_CALL_TO_NOADDR_WITH(402, psp_load_u32(psp_load_u32(kit::reg(fx::CHARACTER)) + (PLAYER_CHARACTER_VT_RESTORE)), kit::reg(fx::CHARACTER), reg(R_S2));
    KIT_CALL_TO_NOADDR_WITH(403, psp_load_u32(psp_load_u32(kit::reg(fx::CHARACTER)) + (PLAYER_CHARACTER_VT_HEALTH_CHANGE)), kit::reg(fx::CHARACTER), reg(R_S2));
    fx::set_level(reg(fx::CHARACTER), SLOT_3, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT_3, reg(R_S4));
    FX_MESSAGE(404, slot3_message(reg(fx::KIND)));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT_3) == reg(R_S2)) {
    fx::extend(reg(fx::CHARACTER), SLOT_3, reg(R_S5), reg(R_S6));
    FX_MESSAGE(405, slot3_message(reg(fx::KIND)));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT_3) < reg(R_S2)) {
    // Only the difference to the running amount is added.
    FX_VIRTUAL_AMOUNT(406, PLAYER_CHARACTER_VT_RESTORE, kit::sext16(kit::sub(reg(R_S2), fx::level_of(reg(fx::CHARACTER), SLOT_3))));
    FX_VIRTUAL_AMOUNT(407, PLAYER_CHARACTER_VT_HEALTH_CHANGE, kit::sext16(kit::sub(reg(R_S2), fx::level_of(reg(fx::CHARACTER), SLOT_3))));
    fx::set_level(reg(fx::CHARACTER), SLOT_3, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT_3, reg(R_S4));
    KIT_CALL_NOADDR_WITH(409, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), reg(fx::KIND) == 6 ? 9 : 10);
  } else {
    goto tail;  // a larger amount runs
  }
  KIT_CALL_NOADDR_WITH(410, ::game::game_task::player_effect_boost_mark, kit::reg(::game::game_task::effect::CHARACTER), kit::reg(::game::game_task::effect::BOOSTED), SLOT_3);
  goto tail;

  // 0x09bb1948 player_effect_slot4_stack_apply: kinds 8, 9 and 10 (levels 1, 2, 3); repeating a
  // level stacks it to the next. s2 = the level.
  KIT_LABEL(0x09bb1948);  // player_effect_slot4_stack_apply
  pick_sized(SLOT_4);
  reg(R_S2) = stack_level(reg(fx::KIND));
  KIT_CALL_NOADDR_WITH(501, ::game::eboot::object_flag_word_test, kit::reg(::game::game_task::effect::CHARACTER), 0x10);
  if (reg(R_V0) == 0) {
    fx::set_level(reg(fx::CHARACTER), SLOT_4, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT_4, reg(R_S4));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT_4) == reg(R_S2) ||
             fx::level_of(reg(fx::CHARACTER), SLOT_4) == stack_next(reg(fx::KIND))) {
    fx::set_level(reg(fx::CHARACTER), SLOT_4, stack_next(reg(fx::KIND)));
    fx::extend(reg(fx::CHARACTER), SLOT_4, reg(R_S5), reg(R_S6));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT_4) < reg(R_S2)) {
    fx::set_level(reg(fx::CHARACTER), SLOT_4, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT_4, reg(R_S4));
  } else {
    goto tail;  // a higher level runs
  }
  KIT_CALL_NOADDR_WITH(502, ::game::game_task::player_effect_boost_mark, kit::reg(::game::game_task::effect::CHARACTER), kit::reg(::game::game_task::effect::BOOSTED), SLOT_4);
  FX_MESSAGE(503, stack_message(fx::level_of(reg(fx::CHARACTER), SLOT_4)));
  goto tail;

  // 0x09bb1ae8 player_effect_slot5_apply: kinds 11 and 12; a kind-12 application raises the state
  // byte to 2, which gives later kind-11 applications the larger cap.
  KIT_LABEL(0x09bb1ae8);  // player_effect_slot5_apply
  {
    const u32 pc = reg(fx::CHARACTER);
    const bool boosted = reg(fx::BOOSTED) != 0;
    const bool marked = fx::boost_marked(pc, SLOT_5);
    const bool raised = fx::level_of(pc, SLOT_5) == 2;
    if (reg(fx::KIND) == 11) {
      reg(R_S4) = boosted ? 3600 : 2700;
      reg(R_S5) = boosted ? 2700 : 1800;
      reg(R_S6) = raised ? (marked ? 5400 : 4500) : (boosted ? 3600 : (marked ? 3600 : 2700));
    } else {
      reg(R_S4) = boosted ? 5400 : 4500;
      reg(R_S5) = boosted ? 3600 : 2700;
      reg(R_S6) = boosted || marked ? 5400 : 4500;
    }
    if (boosted) fx::mark_boosted(pc, SLOT_5);
  }
  KIT_CALL_NOADDR_WITH(601, ::game::eboot::object_half_table_test, kit::reg(::game::game_task::effect::CHARACTER), SLOT_5);
  if (reg(R_V0) == 1) {
    fx::extend(reg(fx::CHARACTER), SLOT_5, reg(R_S5), reg(R_S6));
    KIT_CALL_NOADDR_WITH(602, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), 16);
  } else {
    fx::set_timer(reg(fx::CHARACTER), SLOT_5, reg(R_S4));
    KIT_CALL_NOADDR_WITH(603, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), reg(fx::KIND) == 11 ? 14 : 15);
  }
  if (reg(fx::KIND) == 12) fx::set_level(reg(fx::CHARACTER), SLOT_5, 2);
  goto tail;

  // 0x09bb1c6c player_effect_slot6_add: adds to the timer whatever it holds, up to the cap.
  KIT_LABEL(0x09bb1c6c);  // player_effect_slot6_add
  if (reg(fx::BOOSTED) != 0) {
    fx::mark_boosted(reg(fx::CHARACTER), SLOT_6);
    fx::extend(reg(fx::CHARACTER), SLOT_6, 1800, 1800);
  } else {
    fx::extend(reg(fx::CHARACTER), SLOT_6, 900, fx::boost_marked(reg(fx::CHARACTER), SLOT_6) ? 1800 : 900);
  }
  KIT_CALL_NOADDR_WITH(701, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), 17);
  goto tail;

  // 0x09bb1cdc player_effect_restore_apply: kinds 14 to 19 (any other as 15). An own application
  // rolls the bonus amount one time in 2 (boosted) or 3 and leaves the roll state in s7 for the
  // common tail. s4 = the message.
  KIT_LABEL(0x09bb1cdc);  // player_effect_restore_apply
  reg(R_S4) = restore_of(reg(fx::KIND)).base;
  if (kit::sext8(reg(fx::ROLL)) == fx::ROLL_NONE) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(801, eboot::random16);
    kit::divu(reg(R_V0) & 0xFFFF, reg(fx::BOOSTED) != 0 ? 2 : 3);
    if (guest_regs.hi == 0) {
      FX_VIRTUAL_AMOUNT(802, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).bonus);
      reg(R_S4) = reg(R_S4) + 1;
      reg(fx::ROLL) = fx::ROLL_BONUS;
    } else {
      FX_VIRTUAL_AMOUNT(803, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).normal);
      reg(fx::ROLL) = fx::ROLL_NORMAL;
    }
  } else if (kit::sext8(reg(fx::ROLL)) == fx::ROLL_NORMAL) {
    FX_VIRTUAL_AMOUNT(804, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).normal);
  } else {
    FX_VIRTUAL_AMOUNT(805, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).bonus);
    reg(R_S4) = reg(R_S4) + 1;
  }
  if (reg(fx::KIND) == 18 || reg(fx::KIND) == 19) {
    KIT_CALL_NOADDR_WITH(806, object_clear_904_and_flag, kit::reg(fx::CHARACTER));
    reg(R_S4) = reg(R_S4) == 18 ? 24 : (reg(R_S4) == 19 ? 25 : 26);
  }
  if (reg(fx::KIND) == 17) {
    psp_store_u16(reg(fx::CHARACTER) + PLAYER_CHARACTER_STATUS_D_TIMER, 0);
    reg(R_S4) = reg(R_S4) == 19 ? 22 : 23;
  }
  KIT_CALL_NOADDR_WITH(807, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), reg(R_S4));
  goto tail;

  KIT_LABEL(0x09bb1e90);  // player_effect_slot7_graded_apply
  FX_GRADED_CASE(9, 7, 0x20, 20, SLOT7, SLOT7, 27, 27, 28, 28, false);

  KIT_LABEL(0x09bb2018);  // player_effect_slot8_apply
  FX_TIMED_CASE(10, 8, 0x40, SLOT8, false, 29, 29);

  KIT_LABEL(0x09bb20b4);  // player_effect_slot9_apply
  FX_TIMED_CASE(11, 9, 0x80, SLOT9_10, false, 30, 30);

  KIT_LABEL(0x09bb2148);  // player_effect_slot10_apply
  FX_TIMED_CASE(12, 10, 0x100, SLOT9_10, false, 31, 31);

  // 0x09bb21dc player_effect_slot11_graded_apply: kind 25 is grade 1; a running grade 1 is set to
  // the extension time itself, and the boost mark is written before the test.
  KIT_LABEL(0x09bb21dc);  // player_effect_slot11_graded_apply
  if (reg(fx::BOOSTED) != 0) fx::mark_boosted(reg(fx::CHARACTER), SLOT_11);
  reg(R_S2) = reg(fx::KIND) == 25 ? 1 : 2;
  pick(SLOT_11, SLOT11);
  KIT_CALL_NOADDR_WITH(1301, ::game::eboot::object_flag_word_test, kit::reg(::game::game_task::effect::CHARACTER), 0x200);
  if (reg(R_V0) == 0) {
    fx::set_level(reg(fx::CHARACTER), SLOT_11, reg(R_S2) == 1 ? STATE_NEW : STATE_GRADE2_NEW);
    KIT_CALL_NOADDR_WITH(1302, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), reg(R_S2) == 1 ? 32 : 33);
    fx::set_timer(reg(fx::CHARACTER), SLOT_11, reg(R_S4));
    goto tail;
  }
  if (reg(R_S2) == 1) {
    if (fx::level_of(reg(fx::CHARACTER), SLOT_11) < STATE_GRADE2_NEW) {
      fx::set_level(reg(fx::CHARACTER), SLOT_11, STATE_EXTENDED);
      fx::set_timer(reg(fx::CHARACTER), SLOT_11, reg(R_S5));
    } else {
      fx::set_level(reg(fx::CHARACTER), SLOT_11, STATE_GRADE2_EXTENDED);
      fx::extend(reg(fx::CHARACTER), SLOT_11, reg(R_S5), reg(R_S6));
    }
  } else if (kit::slt(kit::sext8(fx::level_of(reg(fx::CHARACTER), SLOT_11)), STATE_GRADE2_NEW)) {
    fx::set_level(reg(fx::CHARACTER), SLOT_11, STATE_GRADE2_NEW);
    fx::set_timer(reg(fx::CHARACTER), SLOT_11, reg(R_S4));
  } else {
    fx::set_level(reg(fx::CHARACTER), SLOT_11, STATE_GRADE2_EXTENDED);
    fx::extend(reg(fx::CHARACTER), SLOT_11, reg(R_S5), reg(R_S6));
  }
  KIT_CALL_NOADDR_WITH(1303, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), 33);
  goto tail;

  KIT_LABEL(0x09bb2338);  // player_effect_slot12_apply
  FX_TIMED_CASE(14, 12, 0x400, SLOT12_14, false, 34, 34);

  KIT_LABEL(0x09bb23d4);  // player_effect_slot13_apply
  FX_TIMED_CASE(15, 13, 0x800, SLOT12_14, false, 35, 35);

  KIT_LABEL(0x09bb2470);  // player_effect_slot14_apply
  FX_TIMED_CASE(16, 14, 0x1000, SLOT12_14, false, 36, 36);

  KIT_LABEL(0x09bb250c);  // player_effect_slot15_apply
  FX_TIMED_CASE(17, 15, 0x2000, SLOT15, true, 37, 54);

  // 0x09bb25c4 player_effect_grade1_apply: the grade-1 case body of slots 16 to 20 (s2 = the
  // slot); a running grade 2 blocks it.
  KIT_LABEL(0x09bb25c4);  // player_effect_grade1_apply
  reg(R_S2) = graded_slot(reg(fx::KIND));
  reg(R_S5) = reg(fx::BOOSTED) != 0 ? GRADED_EXT_BOOSTED : GRADED_EXT;
  reg(R_S6) = reg(fx::BOOSTED) != 0 || effect::boost_marked(reg(R_S0), reg(R_S2)) ? GRADED_EXT_BOOSTED : GRADED_EXT;
  KIT_CALL_NOADDR_WITH(1801, ::game::eboot::object_half_table_test, kit::reg(::game::game_task::effect::CHARACTER), reg(R_S2));
  if (reg(R_V0) == 1) {
    if (effect::level_of(reg(R_S0), reg(R_S2)) >= 3) goto tail;
    effect::set_level(reg(R_S0), reg(R_S2), 2);
    effect::extend(reg(R_S0), reg(R_S2), reg(R_S5), reg(R_S6));
    FX_MESSAGE(1802, graded_message(reg(R_S2), 39));
  } else {
    effect::set_level(reg(R_S0), reg(R_S2), 1);
    effect::set_timer(reg(R_S0), reg(R_S2), reg(R_S5));
    FX_MESSAGE(1803, graded_message(reg(R_S2), 38));
  }
  KIT_CALL_NOADDR_WITH(1804, ::game::game_task::player_effect_boost_mark, kit::reg(::game::game_task::effect::CHARACTER), kit::reg(::game::game_task::effect::BOOSTED), reg(R_S2));
  goto tail;

  // 0x09bb26f4 player_effect_grade2_apply: the grade-2 case body of slots 16 to 20 (s2 = the
  // slot); it replaces a running grade 1.
  KIT_LABEL(0x09bb26f4);  // player_effect_grade2_apply
  reg(R_S2) = graded_slot(reg(fx::KIND));
  if (reg(fx::BOOSTED) != 0) effect::mark_boosted(reg(R_S0), reg(R_S2));
  reg(R_S5) = reg(fx::BOOSTED) != 0 ? GRADED_EXT_BOOSTED : GRADED_EXT;
  reg(R_S6) = reg(fx::BOOSTED) != 0 || effect::boost_marked(reg(R_S0), reg(R_S2)) ? GRADED_EXT_BOOSTED : GRADED_EXT;
  KIT_CALL_NOADDR_WITH(1901, ::game::eboot::object_half_table_test, kit::reg(::game::game_task::effect::CHARACTER), reg(R_S2));
  if (reg(R_V0) == 1 && effect::level_of(reg(R_S0), reg(R_S2)) >= 3) {
    effect::set_level(reg(R_S0), reg(R_S2), 4);
    effect::extend(reg(R_S0), reg(R_S2), reg(R_S5), reg(R_S6));
    FX_MESSAGE(1902, graded_message(reg(R_S2), 39));
  } else {
    effect::set_level(reg(R_S0), reg(R_S2), 3);
    effect::set_timer(reg(R_S0), reg(R_S2), reg(R_S5));
    FX_MESSAGE(1903, graded_message(reg(R_S2), 40));
  }
  goto tail;

  // 0x09bb2834 player_effect_spawn_apply: the objects at joint 3 (frame +64) and message 53; it
  // falls into the common tail.
  KIT_LABEL(0x09bb2834);  // player_effect_spawn_apply
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + fx::FRAME_POINT;
  reg(R_A2) = SPAWN_JOINT;
  KIT_CALL_NOADDR(2001, eboot::character_joint_point_get);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + fx::FRAME_POINT;
  reg(R_A3) = reg(fx::BOOSTED) != 0 ? SPAWN_RECORD_BOOSTED : SPAWN_RECORD;
  KIT_CALL_NOADDR(2002, spawn_task_object_12);
  if (pc_in_current_area(reg(R_S0))) {
    reg(R_A0) = reg(R_SP) + fx::FRAME_POINT;
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    guest_regs.f[12] = reg(fx::BOOSTED) != 0 ? SPAWN_SIZE_BOOSTED : SPAWN_SIZE;
    KIT_CALL_NOADDR(2003, game_sub::psp_func_09C79288);  // spawn_class0f_at_position
  }
  KIT_CALL_NOADDR_WITH(2004, ::game::game_task::player_button_hint_show, kit::reg(::game::game_task::effect::CHARACTER), SPAWN_MESSAGE);

  // The common tail of every case body.
tail:
  KIT_LABEL(0x09bb291c);  // cx3_tail
  reg(R_V1) = psp_load_u32(reg(R_SP) + fx::FRAME_SOURCE);
  KIT_LABEL(0x09bb2920);  // with v1 = the source
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = REPORT_EFFECT;
    reg(R_A2) = kit::sext8(reg(fx::ROLL));
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_TO_NOADDR(2105, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
    if (kit::sext8(reg(fx::ROLL)) == fx::ROLL_BONUS) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE) | fx::CODE_BONUS_ROLL);
    }
  }
  if (!pc_is_local(reg(R_S0))) goto leave;
  if (reg(fx::KIND) == 13) {
    reg(R_V0) = std::bit_cast<u32>(EFFECT_SIZE);
    goto joint9;
  }
  if (reg(fx::KIND) == 0) {
    guest_regs.f[12] = (EFFECT_SIZE); KIT_CALL_NOADDR_WITH(2106, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 2, EFFECT_JOINT, 0);
    goto leave;
  }
  if (reg(fx::KIND) != 3 && reg(fx::KIND) != 4) goto leave;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09bb29e8);  // player slot s1
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2107, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      if (p != 0 && psp_load_u16(p + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) &&
          psp_load_u8(p + PLAYER_CHARACTER_ACTION_GROUP) != 3 && psp_load_u8(p + PLAYER_CHARACTER_ACTION_GROUP) != 4 &&
          psp_load_u8(p + PLAYER_CHARACTER_START_MODE) == 0 && (psp_load_u16(p + PLAYER_CHARACTER_MIRROR_BITS) & 0x800) != 0) {
        guest_regs.f[12] = (EFFECT_SIZE); KIT_CALL_NOADDR_WITH(2109, game_sub::spawn_class06_at_joint, p, 0, 3, EFFECT_JOINT, 0);
      }
    }
    reg(R_S1) = reg(R_S1) + 1;
    if (reg(R_S1) >= PLAYER_SLOTS) break;
  }
  goto leave;
joint9:
  KIT_LABEL(0x09bb2a80);  // the kind-13 effect, with the size's bits in v0
  guest_regs.f[12] = (std::bit_cast<f32>(reg(R_V0))); KIT_CALL_NOADDR_WITH(2110, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 9, EFFECT_JOINT, 0);
leave:
  KIT_LABEL(0x09bb2a9c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09bb2aa0);
  FX_RESTORE_REGISTERS();
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef FX_VIRTUAL_AMOUNT
#undef FX_TIMED_CASE
#undef FX_GRADED_CASE

}  // namespace game::game_task
