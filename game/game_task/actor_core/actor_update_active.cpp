// The per-frame update of a live actor (mode 1): network control, requests of other players,
// timers, area presence, the behaviour step and its request flags, countdowns, status gauges,
// speed entries, the animation step, model animation, collision and ground snapping.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/game_actor.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/kind89_tuning.h"

namespace game::game_task {
namespace {

// Advances one actor by one frame, working directly on its fields in guest memory through a
// pointer kept in s0. The behaviour block comes first and may be skipped as a whole, while the
// countdowns, timers, animation and collision after it run either way. Steps do not start actions
// themselves: they leave request bits in a pending byte, usually after a check chain has returned
// 0. Position changes come before the collision response, and the second ground query follows it,
// so the final height snap works with the resolved position.
constexpr u32 ID_SELF = 0xFFFF;

// Each is treated as a signed byte and lowered while positive, so 0 and 0x80 to 0xFF stay as they
// are.
constexpr u32 COUNTDOWN_BYTES[] = {GAME_ACTOR_BYTE_1402, GAME_ACTOR_TARGET_MARK, GAME_ACTOR_SPECIAL_DOWN,
                                   GAME_ACTOR_COUNTER_1522, GAME_ACTOR_COUNTDOWN_1321, GAME_ACTOR_BYTE_1588,
                                   GAME_ACTOR_BYTE_1589};

constexpr u32 MOTION_SHARED = 0x2, MOTION_SPEED_ENTRY = 0x20, MOTION_POSITION_HELD = 0x80;
constexpr u32 MOTION_SPEED_ENTRIES = 0x400, MOTION_IN_AREA = 0x800;
constexpr u32 OBJECT_FLAG_POSED = 0x20000;
constexpr u32 GROUND_BIT_ALTERNATIVE = 0x40;
// Bits of the pending-events byte. The same values also go to the check chain as its a1, so the
// question asked and the bit set have to stay in step.
constexpr u32 REQUEST_THRESHOLD = 0x02, REQUEST_SLOT = 0x20, REQUEST_PROXIMITY = 0x40;
// Byte offsets into the actor's table of virtual functions, so 144 is entry 36.
constexpr u32 VT_BEHAVIOUR = 144, VT_EXPIRY = 236, VT_POST_BEHAVIOUR = 124;
constexpr f32 LIFT = 30.0f;
constexpr u32 NO_PLAYER = 255;

constexpr u32 THRESHOLD_KINDS[] = {1, 8, 11, 15, 20, 37, 39, 41, 42, 45, 48, 49, 51, 52, 75, 81, 84, 85, 86};
// These kinds may raise the threshold request whatever their status. All four are also in the list
// above, without which the exemption would have no effect.
constexpr u32 STATUS_EXEMPT_KINDS[] = {52, 75, 81, 85};
constexpr u32 PROXIMITY_KINDS[] = {1, 6, 11, 20, 37, 38, 39, 41, 42, 49};
// With the alternative ground bit set, these kinds keep the height from the ground query instead
// of taking the reference height.
constexpr u32 FIXED_HEIGHT_KINDS[] = {8, 14, 26, 34, 43, 44};

// Depends on s0, so no helper here may run before the body has loaded it, and calls have to
// preserve it.
u32 actor() { return reg(R_S0); }
u32 byte_of(u32 field) { return psp_load_u8(actor() + field); }
u32 kind() { return byte_of(GAME_ACTOR_KIND_BYTE); }
u32 kind_params() { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind(); }
u32 motion_flags() { return word(actor() + GAME_ACTOR_MOTION_FLAGS); }
u32 status() { return byte_of(GAME_ACTOR_STATUS); }
// Compares the actor's area with the one in the game state, read again at each call.
bool here() {
  return psp_load_u16(actor() + GAME_ACTOR_AREA) == psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
template <u32 N>
bool listed(const u32 (&kinds)[N], u32 k) {
  for (const u32 x : kinds)
    if (x == k) return true;
  return false;
}
void set_byte(u32 field, u32 v) { psp_store_u8(actor() + field, v & 0xFF); }
// Adds bits and keeps those already pending, so several steps can make requests in one frame.
void request(u32 bits) { set_byte(GAME_ACTOR_EVENTS_PENDING, byte_of(GAME_ACTOR_EVENTS_PENDING) | bits); }
// A signed halfword counted down while positive; answers whether it counted.
bool count_down16(u32 field) {
  // Sign extension makes 0x8000 to 0xFFFF negative, and those are left alone. A 1 becomes 0 and
  // returns true, but a 0 returns false, which lets callers react once to the frame in which a
  // timer runs out.
  const u32 v = kit::sext16(psp_load_u16(actor() + field));
  if (!kit::slt(0, v)) return false;
  psp_store_u16(actor() + field, (v - 1) & 0xFFFF);
  return true;
}
// Passes the addresses of the actor's own ground fields, so the code after the query reads the
// results from the actor. All six registers are loaded anew for each query, as a call may change
// them.
void ground_query_args() {
  reg(R_A0) = word(COLLISION_MAP_PTR);
  reg(R_A1) = actor();
  reg(R_A2) = actor() + GAME_ACTOR_POSITION;
  reg(R_A3) = actor() + GAME_ACTOR_GROUND_ATTRIBUTE;
  reg(R_T0) = actor() + GAME_ACTOR_GROUND_HEIGHT;
  reg(R_T1) = actor() + GAME_ACTOR_REFERENCE_HEIGHT;
}
// Sets a0 and a1 only. Further arguments have to be loaded separately before the call.
void args(u32 a1) {
  reg(R_A0) = actor();
  reg(R_A1) = a1;
}

}  // namespace

// 0x09ac5b30 actor_update_active: a0 = the actor. The actor in s0, s1 (the flag of the step at
// hand: F, S or P); the frame holds the target point's scratch vector at +0x10.
constexpr kit::frame_layout ACTOR_UPDATE_ACTIVE_FRAME{48, {{R_RA, 0x28}, {R_S1, 0x24}, {R_S0, 0x20}}};
// Three labels steer the flow: countdowns skips the behaviour block, timers skips the proximity
// check, and refresh skips the height snap. All paths meet again at the final refresh call.
KIT_BODY(actor_update_active) {
  KIT_BEGIN(actor_update_active);
  KIT_FRAME_OPEN(ACTOR_UPDATE_ACTIVE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_control_owner_update);
  // Needs both bit 0 of the work area flags and the actor's shared bit.
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && (motion_flags() & MOTION_SHARED) != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, actor_apply_due_requests);
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(3, eboot::actor_timer_flags_update);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(4, eboot::actor_counter828_step);

  // Area presence: the ground snap once per entry into the current area.
  if ((motion_flags() & MOTION_IN_AREA) != 0 && !here()) {
    // Clearing the bit on leaving is what lets the next entry snap to the ground again.
    psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, motion_flags() & ~MOTION_IN_AREA);
  } else if ((motion_flags() & MOTION_IN_AREA) == 0 && here()) {
    psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, motion_flags() | MOTION_IN_AREA);
    ground_query_args();
    KIT_CALL_NOADDR(5, game_sub::collision_ground_query);
    // The height is copied as a raw word, and only for ground value 0. Any other value leaves the
    // actor at its own height.
    if (byte_of(GAME_ACTOR_GROUND) == 0)
      psp_store_u32(actor() + GAME_ACTOR_POSITION_Y, word(actor() + GAME_ACTOR_GROUND_HEIGHT));
  }
  // Taken after the entry snap, so the frame's start position already includes the corrected
  // height. A held position keeps the start values it had.
  if ((motion_flags() & MOTION_POSITION_HELD) == 0)
    for (u32 i = 0; i < 4; ++i)
      psp_store_u32(actor() + GAME_ACTOR_FRAME_START + 4 * i, word(actor() + GAME_ACTOR_POSITION + 4 * i));
  // Written again in each frame spent outside the current area, so the delay does not run down
  // during that time.
  if (!here()) set_byte(GAME_ACTOR_REQUEST_DELAY, 2);

  // The behaviour block.
  if (byte_of(GAME_ACTOR_ACTION_SET) >= 5 && byte_of(GAME_ACTOR_ACTION_SET) <= 7) goto countdowns;
  // Status 1 cancels the block before it is tested, so such an actor is not held back by it.
  if (status() == 1) set_byte(GAME_ACTOR_AREA_POINT_BLOCK, 0);
  if (byte_of(GAME_ACTOR_AREA_POINT_BLOCK) != 0) {
    // Each blocked frame uses up one count: a value of 3 skips the behaviour three times, and it
    // can run in the fourth frame.
    set_byte(GAME_ACTOR_AREA_POINT_BLOCK, byte_of(GAME_ACTOR_AREA_POINT_BLOCK) - 1);
    goto countdowns;
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(6, actor_area_action_allowed);
  if (reg(R_V0) == 0) goto countdowns;
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(7, word(word(actor()) + VT_BEHAVIOUR));
  if (byte_of(GAME_ACTOR_HOLD_MARK_B) != 1) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(8, actor_accumulator_requests);
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(9, actor_kind_part_positions_update);

  if (listed(THRESHOLD_KINDS, kind())) {
    args(2);
    KIT_CALL_NOADDR(10, actor_run_check_chain);
    // Cleared first, because the check below may be skipped and s1 would otherwise hold a stale
    // value.
    reg(R_S1) = 0;
    if (reg(R_V0) == 0 && byte_of(GAME_ACTOR_CONTROLLED) != 0 && byte_of(GAME_ACTOR_REQUEST_PENDING) == 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(11, actor_1172_threshold_check);
      reg(R_S1) = reg(R_V0) & 0xFF;
    }
    if ((status() == 0 || listed(STATUS_EXEMPT_KINDS, kind())) && reg(R_S1) == 1) {
      // The chain is asked a second time, since its first answer came before the threshold check
      // ran.
      args(2);
      KIT_CALL_NOADDR(12, actor_run_check_chain);
      if (reg(R_V0) == 0 && byte_of(GAME_ACTOR_FRAME_MARK) == 0) request(REQUEST_THRESHOLD);
    }
  }
  if ((motion_flags() & MOTION_SPEED_ENTRIES) != 0 && byte_of(GAME_ACTOR_ACTION_SET) != 4 &&
      byte_of(GAME_ACTOR_FRAME_MARK) == 0) {
    args(8);
    KIT_CALL_NOADDR(13, actor_run_check_chain);
    if (reg(R_V0) == 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(14, actor_start_kind_speed_entry);
    }
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(15, actor_1341_step);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(16, actor_slot_state_timers);
  reg(R_S1) = reg(R_V0) & 0xFF;
  // For these two kinds the slot result is dropped in status 0. In status 1 it still counts and
  // restarts the timer below.
  if ((kind() == 4 || kind() == 9) && status() == 0) reg(R_S1) = 0;
  if (status() == 0) {
    if (reg(R_S1) != 0) {
      args(REQUEST_SLOT);
      KIT_CALL_NOADDR(17, actor_run_check_chain);
      if (reg(R_V0) == 0 && byte_of(GAME_ACTOR_HOLD_MARK_B) != 1 && byte_of(GAME_ACTOR_FRAME_MARK) == 0) {
        set_byte(GAME_ACTOR_ACTION_END_FLAG, 1);
        // The slot request replaces a threshold request made earlier in the frame: 0x02 pending
        // becomes 0x20, not 0x22.
        set_byte(GAME_ACTOR_EVENTS_PENDING, (byte_of(GAME_ACTOR_EVENTS_PENDING) | REQUEST_SLOT) & ~REQUEST_THRESHOLD);
      }
    }
  } else if (status() == 1 && reg(R_S1) != 0) {
    // In status 1 a slot result raises no request but reloads the status timer from the kind's
    // parameters.
    psp_store_u16(actor() + GAME_ACTOR_STATUS_TIMER, psp_load_u16(kind_params() + ACTOR_KIND_PARAMS_STATUS_TIMER));
  }
  if (psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(actor() + GAME_ACTOR_CURRENT_PARAM) == 0 &&
      byte_of(GAME_ACTOR_TARGET_PLAYER) != NO_PLAYER) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = byte_of(GAME_ACTOR_TARGET_PLAYER);
    KIT_CALL_NOADDR(18, eboot::player_table_get);
    // The lookup may return 0, so that is tested before any field is read. The player must also be
    // in the actor's own area.
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_START_MODE) == 0 &&
        psp_load_u16(reg(R_V0) + GAME_ACTOR_AREA) == psp_load_u16(actor() + GAME_ACTOR_AREA)) {
      args(byte_of(GAME_ACTOR_TARGET_PLAYER));
      // The result goes to scratch space in the frame, below the registers saved from 0x20 on, and
      // its three words are then copied to the actor.
      reg(R_A2) = reg(R_SP) + 0x10;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(19, actor_target_position_get);
      for (u32 i = 0; i < 3; ++i)
        psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + 4 * i, word(reg(R_SP) + 0x10 + 4 * i));
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT_W, 1.0f);
    }
  }

// Reached directly when the behaviour is skipped, so these counters keep running while an actor is
// blocked.
countdowns:
  for (const u32 field : COUNTDOWN_BYTES)
    if (kit::slt(0, kit::sext8(byte_of(field)))) set_byte(field, byte_of(field) - 1);
  if (byte_of(GAME_ACTOR_HIT_LOCKOUT) != 0) {
    // Unlike the counters above, a negative value does not stay: 0x85 is -123, and the result is
    // stored as 0.
    const u32 v = kit::sext8(byte_of(GAME_ACTOR_HIT_LOCKOUT)) - 1;
    set_byte(GAME_ACTOR_HIT_LOCKOUT, kit::slt(0, v) ? v : 0);
  }

  // The gauge timers, the selector read afresh before each test.
  if (byte_of(GAME_ACTOR_REACTION_CLASS) == 0 && byte_of(GAME_ACTOR_ACTION_SET) < 4) {
    // Code 4 uses the timer at +4, 1 the one at +2, 2 the one at 0 and 5 the one at +6. The
    // threshold is raised only in the frame that takes the timer from 1 to 0, because a timer
    // already at 0 does not count.
    if (byte_of(GAME_ACTOR_GAUGE_CODE) == 4 && count_down16(GAME_ACTOR_GAUGE_TIMERS + 4) &&
        !kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_GAUGE_TIMERS + 4)))) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(20, actor_gauge2_raise_threshold);
    }
    if (byte_of(GAME_ACTOR_GAUGE_CODE) == 1 && count_down16(GAME_ACTOR_GAUGE_TIMERS + 2) &&
        !kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_GAUGE_TIMERS + 2)))) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(21, actor_gauge1_raise_threshold);
    }
    if (byte_of(GAME_ACTOR_GAUGE_CODE) == 2 && count_down16(GAME_ACTOR_GAUGE_TIMERS) &&
        !kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_GAUGE_TIMERS)))) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(22, actor_gauge0_raise_threshold);
    }
    if (byte_of(GAME_ACTOR_GAUGE_CODE) == 5 && count_down16(GAME_ACTOR_GAUGE_TIMERS + 6) &&
        !kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_GAUGE_TIMERS + 6)))) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(23, actor_gauge3_raise_threshold);
    }
  }

  // The speed of an active speed entry, or kind 89's from its global object.
  if ((motion_flags() & MOTION_SPEED_ENTRY) != 0) {
    // A kind without a speed entry has 0 here and keeps its current speed, but its count still
    // runs down.
    if (word(kind_params() + ACTOR_KIND_PARAMS_SPEED_DAMAGE) != 0)
      psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, word(word(kind_params() + ACTOR_KIND_PARAMS_SPEED_DAMAGE) + 4));  // raw: the speed entry's speed word, which no row names yet
    psp_store_u16(actor() + GAME_ACTOR_SPEED_COUNT, (psp_load_u16(actor() + GAME_ACTOR_SPEED_COUNT) - 1) & 0xFFFF);
    // A count of 1 ends the entry in this frame. So does 0, which wraps to 0xFFFF and reads as -1.
    if (!kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_SPEED_COUNT)))) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(24, actor_reset_motion_speed);
    }
  } else if (kind() == 89) {
    psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, word(word(KIND_89_MULTIPLIERS_PTR) + KIND89_TUNING_SPEED));
  }

  // The proximity request, outside the stage classes 8 to 10.
  {
    const u32 stage = psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
    // The table can map a stage to another one, and 0xFFFF means that it stands for itself. Stage
    // 12 with alias 9 has class 9 and skips the check, while with 0xFFFF it stays 12 and goes on.
    const u32 alias = psp_load_u16(MAP_VARIANT_TABLE + 2 * stage);
    const u32 stage_class = alias == ID_SELF ? stage : alias;
    if (!listed(PROXIMITY_KINDS, kind()) || (stage_class >= 8 && stage_class <= 10)) goto timers;
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(25, actor_area_object_proximity_check);
  reg(R_S1) = reg(R_V0) & 0xFF;
  if (status() == 0 && reg(R_S1) == 1) {
    args(REQUEST_PROXIMITY);
    KIT_CALL_NOADDR(26, actor_run_check_chain);
    if (reg(R_V0) == 0 && byte_of(GAME_ACTOR_FRAME_MARK) == 0) {
      set_byte(GAME_ACTOR_ACTION_END_FLAG, 1);
      request(REQUEST_PROXIMITY);
    }
  }

timers:
  // The first countdown runs in every frame, the second only in status 1.
  count_down16(GAME_ACTOR_AREA_COUNTDOWN_A);
  if (status() == 1) count_down16(GAME_ACTOR_AREA_COUNTDOWN_B);
  if (byte_of(GAME_ACTOR_ACTION_SET) != 5) {
    if (psp_load_u16(actor() + GAME_ACTOR_HOLD_TIME) == 0) {
      // The event value starts to fall only once the hold time has reached 0.
      if (byte_of(GAME_ACTOR_GAUGE_EVENT) != 0) set_byte(GAME_ACTOR_GAUGE_EVENT, byte_of(GAME_ACTOR_GAUGE_EVENT) - 1);
    } else {
      psp_store_u16(actor() + GAME_ACTOR_HOLD_TIME, (psp_load_u16(actor() + GAME_ACTOR_HOLD_TIME) - 1) & 0xFFFF);
      // A hold time of 1 ends here. A value such as 0x9000 also ends at once, as it is still
      // negative after the step, and is set to 0.
      if (!kit::slt(0, kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HOLD_TIME)))) {
        psp_store_u16(actor() + GAME_ACTOR_HOLD_TIME, 0);
        // Codes 1 and 2 keep their event value, which then falls by one per frame through the
        // branch above. Other codes drop it at once and may call the expiry function.
        if (byte_of(GAME_ACTOR_GAUGE_CODE) != 2 && byte_of(GAME_ACTOR_GAUGE_CODE) != 1) {
          set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
          if (byte_of(GAME_ACTOR_CONTROLLED) != 0 && byte_of(GAME_ACTOR_ACTION_SET) != 4 && byte_of(GAME_ACTOR_GROUND) == 0) {
            reg(R_A0) = actor();
            KIT_CALL_TO_NOADDR(27, word(word(actor()) + VT_EXPIRY));
          }
        }
      }
    }
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(28, actor_gauge_timers_step);
  }

  // The height mode, lifted by 30 in a lifted action.
  if (word(actor() + GAME_ACTOR_LIFTED) == 0) {
    psp_store_u16(actor() + GAME_ACTOR_HEIGHT_MODE, 0);
  } else {
    psp_store_u16(actor() + GAME_ACTOR_HEIGHT_MODE, 2);
    // The lift is added in every frame that meets these conditions, ahead of the collision step.
    // The height snap at the end can still replace it with the ground height.
    if (byte_of(GAME_ACTOR_ACTION_SET) == 2 && psp_load_float(actor() + GAME_ACTOR_LIFT_A) >= 0.0f &&
        psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) > 0.0f)
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_POSITION_Y) + LIFT);
  }
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(29, word(word(actor()) + VT_POST_BEHAVIOUR));
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(30, actor_area_point_effect_step);
  // Keeps the three angles within 16 bits, so 0x10010 wraps to 0x0010.
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(actor() + GAME_ACTOR_PITCH + 4 * i, word(actor() + GAME_ACTOR_PITCH + 4 * i) & 0xFFFF);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(31, actor_track_target_player);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(32, actor_player_records_update);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(33, actor_part_timers_update);

  // The animation step, half as large at 60 frames per second.
  {
    const f32 factor = fps60_enabled() ? 1.0f : 2.0f;
    // The turn state acts as a percentage on top of 100. With 20 and a speed of 1.5 the product is
    // 1.8, which gives a step of 3.6, or 1.8 at 60 frames per second. All four layers get the same
    // step.
    const f32 step = factor * (static_cast<f32>(byte_of(GAME_ACTOR_TURN_STATE) + 100) / 100.0f *
                               psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED));
    for (u32 l = 0; l < 4; ++l) psp_store_float(actor() + GAME_ACTOR_LAYER0_STEP + GAME_ACTOR_LAYER_STRIDE * l, step);
  }
  // For a held position the posed flag is up while the layers are applied and is taken down right
  // after, even if it was already set before.
  if ((motion_flags() & MOTION_POSITION_HELD) != 0 && (word(actor() + GAME_ACTOR_FLAG_SET_LOW) & OBJECT_FLAG_POSED) == 0) {
    args(OBJECT_FLAG_POSED);
    KIT_CALL_NOADDR(34, eboot::actor_flags_set);
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(35, actor_layers_apply_if_jointed);
  if ((motion_flags() & MOTION_POSITION_HELD) != 0) {
    args(OBJECT_FLAG_POSED);
    KIT_CALL_NOADDR(36, eboot::actor_flags_clear);
  }
  args(0);
  // Must come before the ground query, so that the query sees the position the collision left
  // behind.
  KIT_CALL_NOADDR(37, game_sub::actor_collision_response);
  ground_query_args();
  KIT_CALL_NOADDR(38, game_sub::collision_ground_query);
  if (byte_of(GAME_ACTOR_SLOPE_HOLD) != 0) {
    // While this counts, the refusal mark keeps its old value. That includes the frame in which 1
    // becomes 0, so the mark is updated one frame later.
    const u32 v = kit::sext8(byte_of(GAME_ACTOR_SLOPE_HOLD)) - 1;
    set_byte(GAME_ACTOR_SLOPE_HOLD, kit::slt(0, v) ? v : 0);
  } else {
    set_byte(GAME_ACTOR_ENTRY_REFUSED, byte_of(GAME_ACTOR_GROUND) == 4 ? 1 : 0);
  }

  // The height snap.
  if (byte_of(GAME_ACTOR_GROUND) == 2 || byte_of(GAME_ACTOR_GROUND) == 4) goto refresh;
  if ((word(actor() + GAME_ACTOR_COLLISION_FLAGS) & GROUND_BIT_ALTERNATIVE) != 0) {
    // This one action takes over the reference height but leaves the actor's own height and angles
    // untouched.
    if (kind() == 83 && byte_of(GAME_ACTOR_ACTION_SET) == 2 && byte_of(GAME_ACTOR_ACTION_NUMBER) == 34) {
      psp_store_u32(actor() + GAME_ACTOR_GROUND_HEIGHT, word(actor() + GAME_ACTOR_REFERENCE_HEIGHT));
      goto refresh;
    }
    if (!listed(FIXED_HEIGHT_KINDS, kind()))
      psp_store_u32(actor() + GAME_ACTOR_GROUND_HEIGHT, word(actor() + GAME_ACTOR_REFERENCE_HEIGHT));
  }
  // An actor that is neither controlled nor in the current area keeps its height. For the others
  // pitch and roll are zeroed along with the snap, and the remaining angle is left alone.
  if (byte_of(GAME_ACTOR_CONTROLLED) != 0 || here()) {
    psp_store_u32(actor() + GAME_ACTOR_POSITION_Y, word(actor() + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
  }

refresh:
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(39, actor_area_point_refresh);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
