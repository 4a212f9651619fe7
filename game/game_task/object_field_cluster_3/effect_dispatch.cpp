// The effect-code dispatcher: the code's index picks an effect kind from the game's table and
// the kind one of 42 case bodies, which start, prolong, stack or restore an effect of the
// character and end in the common tail: the report of an own application, the bonus-roll mark
// and the local player's visual effects. Also the grade-1 and grade-2 bodies of slots 16 to 20,
// the joint-3 spawning body and the boost mark. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/effect_dispatch.h"
#include "game/game_task/object_field_cluster_3/effect_slots.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace fx = effect;

u32& reg(int r) { return kit::reg(r); }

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

}  // namespace

// 0x09bb11b0 cx3_object_dispatch: a0 = the character, a1 = the effect code, a2 = the source
// (low byte; 0 own application). 80-byte frame: ra at +44, fp at +40, s7..s0 at +36..+8, the
// source at +60; the case body reached through the game's table continues the invocation with
// s0 = the character, s1 = the kind, s3 = boosted and s7 = the roll state, and its common tail
// returns to our caller.
KIT_BODY(cx3_object_dispatch) {
  KIT_BEGIN(cx3_object_dispatch);
  kit::frame_open(fx::FRAME_SIZE);
  kit::save(R_RA, fx::FRAME_RA);
  FX_SAVE_REGISTERS();
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;  // the code, kept across the skill test
  psp_store_u32(reg(R_SP) + fx::FRAME_SOURCE, reg(R_A2) & 0xFF);
  reg(fx::BOOSTED) = 0;
  reg(fx::ROLL) = fx::ROLL_NONE;
  if ((reg(R_A2) & 0xFF) == 0) {
    PA_SKILL(1, R_S0, SKILL_BOOST);
    reg(fx::BOOSTED) = reg(R_V0) == 1 ? 1 : 0;
  } else {
    reg(fx::BOOSTED) = (reg(R_S2) & fx::CODE_BOOSTED) != 0 ? 1 : 0;
    reg(fx::ROLL) = (reg(R_S2) & fx::CODE_BONUS_ROLL) != 0 ? fx::ROLL_BONUS : fx::ROLL_NORMAL;
    reg(R_S2) = reg(R_S2) & INDEX_MASK;
  }
  reg(fx::KIND) = psp_load_u8(EFFECT_CODE_KINDS + reg(R_S2));
  if (reg(fx::KIND) < fx::KIND_COUNT) KIT_JUMP(psp_load_u32(EFFECT_DISPATCH_CASE_TABLE + 4 * reg(fx::KIND)));
  kit::restore(R_RA, fx::FRAME_RA);
  FX_RESTORE_REGISTERS();
  kit::frame_close(fx::FRAME_SIZE);
  KIT_RETURN();
  KIT_END();
}

// 0x09bb2ad0 player_effect_boost_mark: a0 = the character, a1 = the boosted flag (low byte 1
// marks), a2 = the slot (low byte). A leaf without a frame.
KIT_BODY(player_effect_boost_mark) {
  KIT_ENTER(player_effect_boost_mark);
  if ((reg(R_A1) & 0xFF) == 1) psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATUS_BYTES_B + (reg(R_A2) & 0xFF), 1);
  KIT_RETURN();
}

// 0x09bb25c4 player_effect_grade1_apply: the grade-1 case body of slots 16 to 20 (s2 = the
// slot); a running grade 2 blocks it.
KIT_BODY(player_effect_grade1_apply) {
  KIT_BEGIN(player_effect_grade1_apply);
  reg(R_S2) = graded_slot(reg(fx::KIND));
  reg(R_S5) = reg(fx::BOOSTED) != 0 ? GRADED_EXT_BOOSTED : GRADED_EXT;
  reg(R_S6) = reg(fx::BOOSTED) != 0 || effect::boost_marked(reg(R_S0), reg(R_S2)) ? GRADED_EXT_BOOSTED : GRADED_EXT;
  FX_SLOT_RUNNING(1, reg(R_S2));
  if (reg(R_V0) == 1) {
    if (effect::level_of(reg(R_S0), reg(R_S2)) >= 3) KIT_TAIL(cx3_tail);
    effect::set_level(reg(R_S0), reg(R_S2), 2);
    effect::extend(reg(R_S0), reg(R_S2), reg(R_S5), reg(R_S6));
    FX_MESSAGE(2, graded_message(reg(R_S2), 39));
  } else {
    effect::set_level(reg(R_S0), reg(R_S2), 1);
    effect::set_timer(reg(R_S0), reg(R_S2), reg(R_S5));
    FX_MESSAGE(3, graded_message(reg(R_S2), 38));
  }
  FX_BOOST_MARK(4, reg(R_S2));
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// 0x09bb26f4 player_effect_grade2_apply: the grade-2 case body of slots 16 to 20 (s2 = the
// slot); it replaces a running grade 1.
KIT_BODY(player_effect_grade2_apply) {
  KIT_BEGIN(player_effect_grade2_apply);
  reg(R_S2) = graded_slot(reg(fx::KIND));
  if (reg(fx::BOOSTED) != 0) effect::mark_boosted(reg(R_S0), reg(R_S2));
  reg(R_S5) = reg(fx::BOOSTED) != 0 ? GRADED_EXT_BOOSTED : GRADED_EXT;
  reg(R_S6) = reg(fx::BOOSTED) != 0 || effect::boost_marked(reg(R_S0), reg(R_S2)) ? GRADED_EXT_BOOSTED : GRADED_EXT;
  FX_SLOT_RUNNING(1, reg(R_S2));
  if (reg(R_V0) == 1 && effect::level_of(reg(R_S0), reg(R_S2)) >= 3) {
    effect::set_level(reg(R_S0), reg(R_S2), 4);
    effect::extend(reg(R_S0), reg(R_S2), reg(R_S5), reg(R_S6));
    FX_MESSAGE(2, graded_message(reg(R_S2), 39));
  } else {
    effect::set_level(reg(R_S0), reg(R_S2), 3);
    effect::set_timer(reg(R_S0), reg(R_S2), reg(R_S5));
    FX_MESSAGE(3, graded_message(reg(R_S2), 40));
  }
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// spawn_class06_at_joint (OWNER, mode 0, KIND_, joint 10, no vector) with f12 = SIZE.
#define FX_JOINT_EFFECT(n, OWNER, KIND_, SIZE)                          \
  do {                                                                  \
    kit::reg(R_A0) = (OWNER);                                           \
    kit::reg(R_A1) = 0;                                                 \
    kit::reg(R_A2) = (KIND_);                                           \
    kit::reg(R_A3) = EFFECT_JOINT;                                      \
    kit::reg(R_T0) = 0;                                                 \
    guest_regs.f[12] = (SIZE);                                          \
    KIT_CALL_NOADDR(n, game_sub::spawn_class06_at_joint);               \
  } while (0)

// 0x09bb2834 player_effect_spawn_apply: the objects at joint 3 (frame +64) and message 53; it
// falls into the dispatcher's common tail, whose entries follow.
KIT_ENTRIES(player_effect_spawn_apply, inner(0x09bb291c), inner(0x09bb2920), inner(0x09bb29e8),
            inner(0x09bb2a80), inner(0x09bb2a9c), inner(0x09bb2aa0));
KIT_BODY(player_effect_spawn_apply) {
  KIT_BEGIN(player_effect_spawn_apply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + fx::FRAME_POINT;
  reg(R_A2) = SPAWN_JOINT;
  KIT_CALL_NOADDR(1, eboot::character_joint_point_get);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + fx::FRAME_POINT;
  reg(R_A3) = reg(fx::BOOSTED) != 0 ? SPAWN_RECORD_BOOSTED : SPAWN_RECORD;
  KIT_CALL_NOADDR(2, spawn_task_object_12);
  if (pc_in_current_area(reg(R_S0))) {
    reg(R_A0) = reg(R_SP) + fx::FRAME_POINT;
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    guest_regs.f[12] = reg(fx::BOOSTED) != 0 ? SPAWN_SIZE_BOOSTED : SPAWN_SIZE;
    KIT_CALL_NOADDR(3, game_sub::psp_func_09C79288);  // spawn_class0f_at_position
  }
  FX_MESSAGE(4, SPAWN_MESSAGE);

  // The common tail of every case body.
  KIT_LABEL(0x09bb291c);
  reg(R_V1) = psp_load_u32(reg(R_SP) + fx::FRAME_SOURCE);
  KIT_LABEL(0x09bb2920);  // with v1 = the source
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = REPORT_EFFECT;
    reg(R_A2) = kit::sext8(reg(fx::ROLL));
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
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
    FX_JOINT_EFFECT(6, reg(R_S0), 2, EFFECT_SIZE);
    goto leave;
  }
  if (reg(fx::KIND) != 3 && reg(fx::KIND) != 4) goto leave;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09bb29e8);  // player slot s1
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(7, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      if (p != 0 && psp_load_u16(p + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) &&
          psp_load_u8(p + PLAYER_CHARACTER_ACTION_GROUP) != 3 && psp_load_u8(p + PLAYER_CHARACTER_ACTION_GROUP) != 4 &&
          psp_load_u8(p + PLAYER_CHARACTER_START_MODE) == 0 && (psp_load_u16(p + PLAYER_CHARACTER_MIRROR_BITS) & 0x800) != 0) {
        FX_JOINT_EFFECT(9, p, 3, EFFECT_SIZE);
      }
    }
    reg(R_S1) = reg(R_S1) + 1;
    if (reg(R_S1) >= PLAYER_SLOTS) break;
  }
  goto leave;
joint9:
  KIT_LABEL(0x09bb2a80);  // the kind-13 effect, with the size's bits in v0
  FX_JOINT_EFFECT(10, reg(R_S0), 9, std::bit_cast<f32>(reg(R_V0)));
leave:
  KIT_LABEL(0x09bb2a9c);
  kit::restore(R_RA, fx::FRAME_RA);
  KIT_LABEL(0x09bb2aa0);
  FX_RESTORE_REGISTERS();
  kit::frame_close(fx::FRAME_SIZE);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
