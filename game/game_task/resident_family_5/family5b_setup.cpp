// Family5ActorB's set-up: the first motion, full hit points, the home point and the size, the
// variant chosen by the arm that +1198 selects (a draw weighted by the players' progress, or the
// seed's bit), then the class's method +244. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SETUP_ARM_COUNT = 6;
constexpr u32 KIND_79 = 79;
constexpr f32 ENLARGED = std::bit_cast<f32>(0x3FA66666u);  // 1.3
constexpr u32 SPLIT = 0;  // the frame's word: the draw's divisor

void enlarge(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_SIZE + 8, ENLARGED);
  psp_store_float(actor + GAME_ACTOR_SIZE + 4, ENLARGED);
  psp_store_float(actor + GAME_ACTOR_SIZE, ENLARGED);
  psp_store_float(actor + GAME_ACTOR_BASE_SCALE, ENLARGED);
}
// The base chance in percent of keeping the seed's variant, by the ratio n * 100 / d clamped to
// 0..100 (a ratio that is not a number stays so and counts as high).
u32 base_chance(s32 n, s32 d) {
  f32 p = static_cast<f32>(n) * 100.0f / static_cast<f32>(d);
  if (p < 0.0f) {
    p = 0.0f;
  } else if (p > 100.0f) {
    p = 100.0f;
  }
  if (p < 33.0f) return 100;
  return p < 66.0f ? 70 : 40;
}

}  // namespace

// 0x09b51d70 family5b_setup: a0 actor. The actor + 1936 in s1, the actor in s0; the frame holds the
// draw's divisor at +0; the arms of the table at 0x09C0F660 run in it, 0x09b51fc8 is the common
// tail.
constexpr kit::frame_layout FAMILY5B_SETUP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_setup, inner(0x09b51e48), resume(0x09b51e54), inner(0x09b51f80), resume(0x09b51f8c),
            inner(0x09b51f9c), inner(0x09b51fc8));
KIT_BODY(family5b_setup) {
  KIT_BEGIN(family5b_setup);
  KIT_FRAME_OPEN(FAMILY5B_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  KIT_CALL_NOADDR(1, actor_set_flag_1755);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_MARKER, 0);
  psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_COUNTDOWN, 0);
  psp_store_float(reg(R_S0) + FAMILY5_ACTOR_B_HOME_POINT, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S0) + FAMILY5_ACTOR_B_HOME_POINT + 4, 0);
  psp_store_float(reg(R_S0) + FAMILY5_ACTOR_B_HOME_POINT + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_BYTE_2003, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_79) {
    enlarge(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_apply_size_percent);
    psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY, 1);
    goto tail;
  }
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT));
  if (reg(R_V1) < SETUP_ARM_COUNT) KIT_JUMP(psp_load_u32(SETUP_ARMS + 4 * reg(R_V1)));
  goto tail;

  KIT_LABEL(0x09b51e48);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL(0x09b51e4c, game_sub::spawn_class07_for_actor);  // resumes at the variant draw
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::obj_or_linked_word16);
  psp_store_u32(reg(R_SP) + SPLIT, reg(R_V0));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, eboot::obj_or_linked_word16);
  psp_store_u32(reg(R_SP) + SPLIT, base_chance(kit::as_signed(reg(R_V0)), kit::as_signed(psp_load_u32(reg(R_SP) + SPLIT))));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(7, eboot::halfword668_get);
  if ((reg(R_V0) & 0xFFFF) >= 4) psp_store_u32(reg(R_SP) + SPLIT, kit::add(psp_load_u32(reg(R_SP) + SPLIT), 20) & 0xFFFF);
  if (psp_load_u32(reg(R_SP) + SPLIT) >= 101) psp_store_u32(reg(R_SP) + SPLIT, 100);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, eboot::random16);
  kit::divu(reg(R_V0) & 0xFFFF, 100);
  if (psp_load_u32(reg(R_SP) + SPLIT) < guest_regs.hi) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT, 2);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT, psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1);
  }
  goto tail;

  KIT_LABEL(0x09b51f80);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL(0x09b51f84, game_sub::spawn_class07_for_actor);  // resumes at the seed's variant
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT, psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1);
  goto tail;

  KIT_LABEL(0x09b51f9c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(9, game_sub::spawn_class07_for_actor);
  enlarge(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, actor_apply_size_percent);

tail:
  KIT_LABEL(0x09b51fc8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(11, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b52150 family5b_setup_entry: a0 actor; the set-up, reached through the virtual table.
KIT_ENTRIES(family5b_setup_entry);
KIT_BODY(family5b_setup_entry) {
  KIT_BEGIN(family5b_setup_entry);
  KIT_TAIL(family5b_setup);
  KIT_END();
}

}  // namespace game::game_task
