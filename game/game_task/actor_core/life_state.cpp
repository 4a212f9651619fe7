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
#include "game_records/game_task/actor_sync_message.h"
#include "game_records/game_task/drain_rate_row.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Handles three stages of an actor's life by writing its fields in guest memory: a full reset, one
// closing frame and the retired frames. Each routine keeps the actor in s0 and loads a0 again
// before its calls. The reset writes defaults between its calls and takes limits, scale and weight
// from the kind's parameter record, so the kind byte must be set before it runs. It sets motion
// bit 0x8000, which the closing frame clears as it writes mode 3. Both take the layer step from
// the frame rate: 1.0 at 60 fps, otherwise 2.0.
f32 layer_factor() { return fps60_enabled() ? 1.0f : 2.0f; }
// The clear mask is applied after the set mask, so a bit given in both ends up 0. Bits in neither
// keep their value.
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
// Clears the first `count` elements of an array field.
void zero16_array(u32 field, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u16(field + 2 * i, 0);
}
void zero32_array(u32 field, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u32(field + 4 * i, 0);
}
// The kind byte is read unsigned and used directly as the index, so it must name an existing
// record.
u32 kind_record(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
// A value word that is 0 or negative takes its start value.
void refill(u32 address, u32 value) {
  // The test is signed: 0xFFFFFFFF counts as -1 and is replaced, while 1 is kept. A positive value
  // above the current limit is kept too, since no limit is consulted.
  if (!kit::slt(0, word(address))) psp_store_u32(address, value);
}

}  // namespace

// 0x09ac6a60 actor_reset_life_state: a0 = actor; the state of a freshly appearing actor. The actor
// in s0. The record loop 0x09ac6a80 (actor_reset_state) clears record a3 (0, then 1) of s0, keeping
// byte +62 as (byte AND a1) OR a2.
constexpr kit::frame_layout ACTOR_RESET_LIFE_STATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The record loop is a second entry point. A jump to 0x09ac6a80 skips the opening lines, so s0,
// a1, a2 and a3 must already hold the actor, the mask, the OR value and the first index.
KIT_ENTRIES(actor_reset_life_state, inner(0x09ac6a80));
KIT_BODY(actor_reset_life_state) {
  KIT_BEGIN(actor_reset_life_state);
  KIT_FRAME_OPEN(ACTOR_RESET_LIFE_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // With this mask and a2 = 0 the area byte loses its low four bits and keeps the high ones: 0xA5
  // becomes 0xA0.
  reg(R_A1) = 0xFFFFFFF0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_LABEL(0x09ac6a80);
  // The index lives in a3 and has no initialiser here, because a jump to the inner entry brings
  // its own; starting at 1 clears just the second record.
  for (; reg(R_A3) < ACTOR_STATE_RECORD_COUNT; reg(R_A3) = reg(R_A3) + 1) {
    const u32 r = reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_SIZE * reg(R_A3);
    zero16(r, {ACTOR_STATE_RECORD_COUNTDOWN});
    zero32_array(r + ACTOR_SYNC_MESSAGE_POSITION, 3);
    zero16_array(r + ACTOR_SYNC_MESSAGE_ANGLES, 3);
    zero8(r, {ACTOR_STATE_RECORD_ACTION_SET, ACTOR_STATE_RECORD_ACTION_NUMBER, ACTOR_SYNC_MESSAGE_SLOT_CODE});
    zero16(r, {ACTOR_SYNC_MESSAGE_SLOT_VALUE_8, ACTOR_SYNC_MESSAGE_SLOT_VALUE_6});
    psp_store_u8(r + ACTOR_STATE_RECORD_AREA, (psp_load_u8(r + ACTOR_STATE_RECORD_AREA) & reg(R_A1)) | reg(R_A2));
    zero16(r, {ACTOR_STATE_RECORD_STEP_TIMER, ACTOR_STATE_RECORD_SEED});
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_stage_entry_setup);
  {
    const u32 a = reg(R_S0);
    psp_store_u16(a + GAME_ACTOR_CONTACT_CODE, 1);
    psp_store_u8(a + GAME_ACTOR_TIMER_PHASE, 0);
    set_motion_bits(a, 0x8000, 0);
    const f32 step = layer_factor();
    // The step is the bare factor, which matches the motion speed of 1.0 written further down; the
    // closing frame multiplies the two.
    for (u32 l = 0; l < 4; ++l) psp_store_float(a + GAME_ACTOR_LAYER0_STEP + GAME_ACTOR_LAYER_STRIDE * l, step);
    // The base scale has to be stored before the size loop, which reads it back from the actor. A
    // reference size of 0.75 gives three size components of 0.75.
    psp_store_float(a + GAME_ACTOR_BASE_SCALE, psp_load_float(kind_record(a) + ACTOR_KIND_PARAMS_REFERENCE_SIZE));
    for (u32 i = 0; i < 3; ++i) psp_store_float(a + GAME_ACTOR_SIZE + 4 * i, psp_load_float(a + GAME_ACTOR_BASE_SCALE));
    psp_store_u32(a + GAME_ACTOR_SIZE_W, 0);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    // These three kinds keep the size just written. For the others the size percent is applied on
    // top: 0.75 at 200 percent gives 1.5, while the base scale stays 0.75.
    if (kind != 10 && kind != 18 && kind != 74) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_apply_size_percent);
    }
  }
  // The rotation is cleared when this halfword is 0; with another value the actor keeps the angles
  // it already had.
  if (psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 0) zero32(reg(R_S0), {GAME_ACTOR_PITCH,
                                                                                         GAME_ACTOR_YAW,
                                                                                         GAME_ACTOR_ROLL});
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_TIMER, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, actor_release_linked_object);
  {
    const u32 a = reg(R_S0);
    const u32 k = kind_record(a);
    // The weight is the high nibble of the flags byte: 0xB3 gives 0x0B.
    psp_store_u8(a + GAME_ACTOR_WEIGHT, psp_load_u8(k + ACTOR_KIND_PARAMS_FLAGS) >> 4);
    zero32_array(a + GAME_ACTOR_CHAIN, 4);
    psp_store_float(a + GAME_ACTOR_MOTION_SPEED, 1.0f);
    zero8(a, {GAME_ACTOR_TURN_STATE, GAME_ACTOR_LINK_FLAG, GAME_ACTOR_FINAL_MARKS, GAME_ACTOR_BYTE_1402,
              GAME_ACTOR_TARGET_MARK});
    psp_store_u16(a + GAME_ACTOR_STATUS_TIMER, 0);
    zero8(a, {GAME_ACTOR_STATUS, GAME_ACTOR_REQUEST_PENDING, GAME_ACTOR_REQUEST_CODE, GAME_ACTOR_ZONE_BITS,
              GAME_ACTOR_PLAYER_MASK_A});
    zero16_array(a + GAME_ACTOR_CONTACT_TIMES, 4);
    // The row number is a signed byte, so it can point below the table's start: 0xFF is row -1,
    // one row size before the table address.
    const u32 row_b = DRAIN_B_RATE_TABLE + DRAIN_RATE_ROW_SIZE * kit::sext8(psp_load_u8(k + ACTOR_KIND_PARAMS_REDUCTION_B));
    const u32 row_a = DRAIN_A_RATE_TABLE + DRAIN_RATE_ROW_SIZE * kit::sext8(psp_load_u8(k + ACTOR_KIND_PARAMS_REDUCTION_A));
    // Limits are overwritten on every reset, whereas the counters below are refilled just when
    // spent, so a positive count survives the reset.
    psp_store_u32(a + GAME_ACTOR_COUNTER_B_LIMIT, word(row_b + DRAIN_RATE_ROW_LIMIT));
    psp_store_u32(a + GAME_ACTOR_COUNTER_A_LIMIT, word(row_a + DRAIN_RATE_ROW_LIMIT));
    // The third counter has no row chosen by kind: its limit and its start value come from two
    // fixed globals.
    psp_store_u32(a + GAME_ACTOR_COUNTER_C_LIMIT, word(GAUGE_REFILL_1180));
    refill(a + GAME_ACTOR_COUNTER_B, word(row_b + DRAIN_RATE_ROW_START));
    refill(a + GAME_ACTOR_COUNTER_A, word(row_a + DRAIN_RATE_ROW_START));
    refill(a + GAME_ACTOR_COUNTER_C, word(COUNTER_C_START));
    // The clears are spread over the method. Together they drop 0x20, 0x40, 0x80, 0x400, 0x800,
    // 0x1000 and 0x2000, and leave the 0x8000 set earlier.
    set_motion_bits(a, 0, 0x20);
    zero16(a, {GAME_ACTOR_SPEED_COUNT, GAME_ACTOR_DAMAGE_POINTS});
    set_motion_bits(a, 0, 0x400);
    set_motion_bits(a, 0, 0x40);
    psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 0);
    set_motion_bits(a, 0, 0x1000);
    zero8(a, {GAME_ACTOR_FRAME_MARK, GAME_ACTOR_ROUTE_MISSES, GAME_ACTOR_DRAIN_B_EMPTY, GAME_ACTOR_DRAIN_A_EMPTY,
              GAME_ACTOR_DRAIN_C_EMPTY, GAME_ACTOR_HOLD_MARK_B});
    zero16(a, {GAME_ACTOR_CARRIED_BYTE, GAME_ACTOR_CONDITIONS_REQUESTED});
    zero32_array(a + GAME_ACTOR_RANGE_SCORES, 4);
    zero8(a, {GAME_ACTOR_PLAYER_MASK, GAME_ACTOR_NOTICED_PLAYERS});
    psp_store_u8(a + GAME_ACTOR_SCORE_CLASS, 1);
    psp_store_u8(a + GAME_ACTOR_EVENTS_PENDING, 0);
    zero32_array(a + GAME_ACTOR_NOTICE_SCORES, 4);
    psp_store_u16(a + GAME_ACTOR_HOLD_TIME, 0);
    set_motion_bits(a, 0, 0x2000);
    zero8(a, {GAME_ACTOR_PART_STATE, GAME_ACTOR_REACTION_1521});
    psp_store_u16(a + GAME_ACTOR_SLOT_SOURCE, 0);
    zero8(a, {GAME_ACTOR_SLOPE_HOLD, GAME_ACTOR_AREA_POINT_BLOCK, GAME_ACTOR_REQUEST_PRIORITY, GAME_ACTOR_LOW_HEALTH,
              GAME_ACTOR_PLAYER_LINKED, GAME_ACTOR_DRAIN_B_NOTICE, GAME_ACTOR_DRAIN_A_NOTICE,
              GAME_ACTOR_LEVEL_REQUEST_64, GAME_ACTOR_SPECIAL_DOWN, GAME_ACTOR_COUNTER_1522,
              GAME_ACTOR_COUNTDOWN_1321, GAME_ACTOR_BYTE_1588, GAME_ACTOR_BYTE_1589});
    set_motion_bits(a, 0, 0x80);
    reg(R_A0) = a;
  }
  // Loads the thresholds from the kind's gauge blocks. The gauge values and timers are zeroed
  // afterwards, so the actor starts with empty gauges measured against its own kind's thresholds.
  KIT_CALL_NOADDR(4, actor_load_gauge_thresholds);
  {
    const u32 a = reg(R_S0);
    zero16(a, {GAME_ACTOR_GAUGE0_A, GAME_ACTOR_GAUGE0_B});
    psp_store_u8(a + GAME_ACTOR_GAUGE0_RAISES, 0);
    zero16(a, {GAME_ACTOR_GAUGE1_A, GAME_ACTOR_GAUGE1_B});
    psp_store_u8(a + GAME_ACTOR_GAUGE1_RAISES, 0);
    zero16(a, {GAME_ACTOR_BUILD_UP_08, GAME_ACTOR_GAUGE2_HOLD});
    psp_store_u8(a + GAME_ACTOR_GAUGE2_RAISES, 0);
    zero16(a, {GAME_ACTOR_BUILD_UP_10, GAME_ACTOR_GAUGE3_HOLD});
    psp_store_u8(a + GAME_ACTOR_GAUGE3_RAISES, 0);
    zero16(a, {GAME_ACTOR_GAUGE4_BUILD_UP, GAME_ACTOR_GAUGE4_TIMER});
    psp_store_u8(a + GAME_ACTOR_RUNS_OUT_04, 0);
    psp_store_u16(a + GAME_ACTOR_GAUGE4_TIME, 0);
    zero8(a, {GAME_ACTOR_GAUGE_CODE, GAME_ACTOR_GAUGE_FULL, GAME_ACTOR_REACTION_CLASS, GAME_ACTOR_GAUGE_EVENT,
              GAME_ACTOR_ENTRY_REFUSED});
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(5, actor_kind_scale_a);
  // The float result comes back in f0, the same register the next call returns in, so it is stored
  // before the second scale is asked for.
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_A, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_kind_scale_b);
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_B, guest_regs.f[0]);
  {
    const u32 a = reg(R_S0);
    // The OR turns bit 0 on and keeps the other collision flags: 0xA5A5A5A4 becomes 0xA5A5A5A5.
    psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, word(a + GAME_ACTOR_COLLISION_FLAGS) | 1);
    psp_store_u32(a + GAME_ACTOR_PARTNER, 0);
    psp_store_u8(a + GAME_ACTOR_REQUEST_DELAY, 0);
    set_motion_bits(a, 0, 0x800);
    zero8(a, {GAME_ACTOR_PART_LEVEL_FLAG, GAME_ACTOR_BYTE_1555, GAME_ACTOR_ONCE_1403});
    psp_store_u16(a + GAME_ACTOR_DECISION_COUNTER, 0);
    // The handle starts at 255 and the count at 1, so these two fields cannot be folded into the
    // zeroing lists.
    psp_store_u8(a + GAME_ACTOR_POINT_HANDLE, 255);
    psp_store_u16(a + GAME_ACTOR_POINT_LIFE, 0);
    psp_store_u8(a + GAME_ACTOR_POINT_COUNT, 1);
    reg(R_A0) = a;
  }
  KIT_CALL_NOADDR(7, actor_set_1358_from_kind);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_area_halfword1360_set);
  // Four halfwords are cleared; a larger count would run into the field that follows them.
  zero16_array(reg(R_S0) + GAME_ACTOR_GAUGE_TIMERS, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac68b0 actor_update_closing: a0 = actor; its last frame of motion and animation, then mode 3.
// The actor in s0.
constexpr kit::frame_layout ACTOR_UPDATE_CLOSING_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Mode 3 is written midway, so the tracking, animation and collision calls already run with it.
// The order matters: the start position is saved and the layer steps are set first, then come the
// layers, the collision, the ground query and the height correction.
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
    // Saves the position from before the collision and ground steps below. The words are copied
    // raw, so the float bits stay the same, and the fourth word of the target is left alone.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(a + GAME_ACTOR_FRAME_START + 4 * i, word(a + GAME_ACTOR_POSITION + 4 * i));
    for (u32 o : {GAME_ACTOR_BYTE_1402, GAME_ACTOR_TARGET_MARK}) {
      const u32 b = psp_load_u8(a + o);
      // The test for 0 stops the countdown there; without it the byte would wrap to 255. A value
      // of 0x80 becomes 0x7F.
      if (b != 0) psp_store_u8(a + o, b - 1);
    }
    psp_store_u8(a + GAME_ACTOR_MODE, 3);
    set_motion_bits(a, 0, 0x8000);
    // Each angle is cut to its low 16 bits before the later calls run: 0x12345678 becomes 0x5678.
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
    // A motion speed of 1.25 gives steps of 2.5, or 1.25 at 60 fps. They are written before the
    // layers are applied, so that call finds this frame's values.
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
  // From here on the query receives addresses inside the actor, not values, so what it stores
  // through them lands in the fields. The ground height is read back below for that reason.
  reg(R_A2) = reg(R_S0) + GAME_ACTOR_POSITION;
  reg(R_A3) = reg(R_S0) + GAME_ACTOR_GROUND_ATTRIBUTE;
  reg(R_T0) = reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT;
  reg(R_T1) = reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT;
  KIT_CALL_NOADDR(9, game_sub::collision_ground_query);
  {
    // With ground codes 2 and 4 the actor keeps its own height; with the others Y takes the ground
    // height, for example 3.0 becomes -1.0.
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
// The first and last calls take the play state in a0 and the actor in a1, the middle two the actor
// alone. The body stores no actor field itself; changes come from the calls.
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
  // The pointer is loaded again because a0 held the actor for the two calls before.
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::group_counter_increment);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
