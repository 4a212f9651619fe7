// The actor's life state: the reset to a freshly appearing actor, the closing frame at the end of
// its life and the retired frames after it.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/actor_state_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 LIMIT_ROW_SIZE = 24;

f32 layer_factor() { return fps60_enabled() ? 1.0f : 2.0f; }
void set_motion_bits(u32 actor, u32 set, u32 clear) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, (word(actor + GAME_ACTOR_MOTION_FLAGS) | set) & ~clear);
}
void zero8(u32 actor, std::initializer_list<u32> offsets) {
  for (u32 o : offsets) psp_store_u8(actor + o, 0);
}
void zero16(u32 actor, std::initializer_list<u32> offsets) {
  for (u32 o : offsets) psp_store_u16(actor + o, 0);
}
void zero32(u32 actor, std::initializer_list<u32> offsets) {
  for (u32 o : offsets) psp_store_u32(actor + o, 0);
}
u32 kind_record(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
// A value word that is 0 or negative takes its start value.
void refill(u32 address, u32 value) {
  if (!kit::slt(0, word(address))) psp_store_u32(address, value);
}

}  // namespace

// 0x09ac6a60 actor_reset_life_state: a0 = actor; the state of a freshly appearing actor. The actor
// in s0. The record loop 0x09ac6a80 (actor_reset_state) clears record a3 (0, then 1) of s0, keeping
// byte +62 as (byte AND a1) OR a2.
constexpr kit::frame_layout ACTOR_RESET_LIFE_STATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_reset_life_state, inner(0x09ac6a80));
KIT_BODY(actor_reset_life_state) {
  KIT_BEGIN(actor_reset_life_state);
  KIT_FRAME_OPEN(ACTOR_RESET_LIFE_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0xFFFFFFF0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_LABEL(0x09ac6a80);
  for (; reg(R_A3) < 2; reg(R_A3) = reg(R_A3) + 1) {
    const u32 r = reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_SIZE * reg(R_A3);
    zero16(r, {0});
    zero32(r, {12, 16, 20});
    zero16(r, {24, 26, 28});
    zero8(r, {54, 55, 5});
    zero16(r, {8, 6});
    psp_store_u8(r + ACTOR_STATE_RECORD_AREA, (psp_load_u8(r + ACTOR_STATE_RECORD_AREA) & reg(R_A1)) | reg(R_A2));
    zero16(r, {56, 58});
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_stage_entry_setup);
  {
    const u32 a = reg(R_S0);
    psp_store_u16(a + 658, 1);
    psp_store_u8(a + 1086, 0);
    set_motion_bits(a, 0x8000, 0);
    const f32 step = layer_factor();
    for (u32 l = 0; l < 4; ++l) psp_store_float(a + GAME_ACTOR_LAYER0_STEP + GAME_ACTOR_LAYER_STRIDE * l, step);
    psp_store_float(a + GAME_ACTOR_BASE_SCALE, psp_load_float(kind_record(a) + ACTOR_KIND_PARAMS_REFERENCE_SIZE));
    for (u32 i = 0; i < 3; ++i) psp_store_float(a + GAME_ACTOR_SIZE + 4 * i, psp_load_float(a + GAME_ACTOR_BASE_SCALE));
    psp_store_u32(a + 556, 0);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind != 10 && kind != 18 && kind != 74) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_apply_size_percent);
    }
  }
  if (psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 0) zero32(reg(R_S0), {496, 500, 504});
  psp_store_u8(reg(R_S0) + 560, 255);
  psp_store_u8(reg(R_S0) + 976, 0);
  psp_store_u32(reg(R_S0) + 1012, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_release_linked_object);
  {
    const u32 a = reg(R_S0);
    const u32 k = kind_record(a);
    psp_store_u8(a + 712, psp_load_u8(k + ACTOR_KIND_PARAMS_FLAGS) >> 4);
    zero32(a, {1532, 1536, 1540, 1544});
    psp_store_float(a + GAME_ACTOR_MOTION_SPEED, 1.0f);
    zero8(a, {1897, 1152, 696, 1402, 1298});
    psp_store_u16(a + 1214, 0);
    zero8(a, {1209, 1348, 1349, 1299, 1283});
    zero16(a, {1300, 1302, 1304, 1306});
    const u32 row_b = DRAIN_B_RATE_TABLE + LIMIT_ROW_SIZE * kit::sext8(psp_load_u8(k + ACTOR_KIND_PARAMS_REDUCTION_B));
    const u32 row_a = DRAIN_A_RATE_TABLE + LIMIT_ROW_SIZE * kit::sext8(psp_load_u8(k + ACTOR_KIND_PARAMS_REDUCTION_A));
    psp_store_u32(a + 1184, word(row_b));
    psp_store_u32(a + 1188, word(row_a));
    psp_store_u32(a + 1192, word(GAUGE_REFILL_1180));
    refill(a + 1176, word(row_b + 4));
    refill(a + 1172, word(row_a + 4));
    refill(a + 1180, word(GAUGE_REFILL_1180 + 4));
    set_motion_bits(a, 0, 0x20);
    zero16(a, {1388, 1390});
    set_motion_bits(a, 0, 0x400);
    set_motion_bits(a, 0, 0x40);
    psp_store_u8(a + 1216, 0);
    set_motion_bits(a, 0, 0x1000);
    zero8(a, {1315, 1386, 1323, 1324, 1322, 1325});
    zero16(a, {1908, 1910});
    zero32(a, {1672, 1676, 1680, 1684});
    zero8(a, {1752, 1753});
    psp_store_u8(a + 1754, 1);
    psp_store_u8(a + 1211, 0);
    zero32(a, {1364, 1368, 1372, 1376});
    psp_store_u16(a + 1220, 0);
    set_motion_bits(a, 0, 0x2000);
    zero8(a, {1401, 1521});
    psp_store_u16(a + 1914, 0);
    zero8(a, {1397, 1204, 1341, 1350, 1351, 1353, 1352, 1354, 1520, 1522, 1321, 1588, 1589});
    set_motion_bits(a, 0, 0x80);
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(4, actor_load_gauge_thresholds);
  {
    const u32 a = reg(R_S0);
    zero16(a, {1094, 1096});
    psp_store_u8(a + 1316, 0);
    zero16(a, {1100, 1102});
    psp_store_u8(a + 1319, 0);
    zero16(a, {1112, 1114});
    psp_store_u8(a + 1318, 0);
    zero16(a, {1088, 1090});
    psp_store_u8(a + 1320, 0);
    zero16(a, {904, 1106});
    psp_store_u8(a + 1317, 0);
    psp_store_u16(a + 1108, 0);
    zero8(a, {1313, 1314, 975, 1206, 630});
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(5, actor_kind_scale_a);
  psp_store_float(reg(R_S0) + 896, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_kind_scale_b);
  psp_store_float(reg(R_S0) + 900, guest_regs.f[0]);
  {
    const u32 a = reg(R_S0);
    psp_store_u32(a + 1040, word(a + 1040) | 1);
    psp_store_u32(a + 1476, 0);
    psp_store_u8(a + 1398, 0);
    set_motion_bits(a, 0, 0x800);
    zero8(a, {1153, 1555, 1403});
    psp_store_u16(a + 1912, 0);
    psp_store_u8(a + 1584, 255);
    psp_store_u16(a + 1586, 0);
    psp_store_u8(a + 1585, 1);
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(7, actor_set_1358_from_kind);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_area_halfword1360_set);
  zero16(reg(R_S0), {1916, 1918, 1920, 1922});
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac68b0 actor_update_closing: a0 = actor; its last frame of motion and animation, then mode 3.
// The actor in s0.
constexpr kit::frame_layout ACTOR_UPDATE_CLOSING_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_update_closing) {
  KIT_BEGIN(actor_update_closing);
  KIT_FRAME_OPEN(ACTOR_UPDATE_CLOSING_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_timer_flags_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::actor_counter828_step);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_release_area_point);
  {
    const u32 a = reg(R_S0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(a + GAME_ACTOR_FRAME_START + 4 * i, word(a + GAME_ACTOR_POSITION + 4 * i));
    for (u32 o : {1402u, 1298u}) {
      const u32 b = psp_load_u8(a + o);
      if (b != 0) psp_store_u8(a + o, b - 1);
    }
    psp_store_u8(a + GAME_ACTOR_MODE, 3);
    set_motion_bits(a, 0, 0x8000);
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(a + GAME_ACTOR_PITCH + 4 * i, word(a + GAME_ACTOR_PITCH + 4 * i) & 0xFFFF);
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(4, actor_track_target_player);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_player_records_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_part_timers_update);
  {
    const f32 factor = layer_factor();
    for (u32 l = 0; l < 4; ++l)
      psp_store_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP + GAME_ACTOR_LAYER_STRIDE * l,
                      psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * factor);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, actor_layers_apply_if_jointed);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, game_sub::actor_collision_response);
  reg(R_A0) = word(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S0) + GAME_ACTOR_POSITION;
  reg(R_A3) = reg(R_S0) + 656;
  reg(R_T0) = reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT;
  reg(R_T1) = reg(R_S0) + 672;
  KIT_CALL_NOADDR(9, game_sub::collision_ground_query);
  {
    const u32 ground = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
    if (ground != 2 && ground != 4)
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, word(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, actor_area_point_refresh);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac6a10 actor_update_retired: a0 = actor; steps its SpawnState record, releases its linked
// object, resets its position and counts it in its group. The actor in s0.
constexpr kit::frame_layout ACTOR_UPDATE_RETIRED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_update_retired) {
  KIT_BEGIN(actor_update_retired);
  KIT_FRAME_OPEN(ACTOR_UPDATE_RETIRED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_sequence_step);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_release_linked_object);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::actor_reset_position_from_global);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::group_counter_increment);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
