// The per-tick decay of the actor's five status build-ups, the damage-over-time status (bit 0x04
// of +1314), the kind speed entry's start and the periodic class-0x06 object.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/kind_gauge_block.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/kind_speed_entry.h"

namespace game::game_task {
namespace {

// Counts an actor's status timers down in guest memory, one step for each call, and starts two
// effects tied to them. The tick reads the bits of GAME_ACTOR_GAUGE_FULL: a clear bit lets that
// build-up fall through decay, a set bit holds it, and bit 0x04 runs its whole damage phase here.
// Intervals and amounts come from the row that the actor's kind byte selects. The speed entry's
// start and the periodic spawn are separate entry points that also take the actor in a0 and share
// no state with the tick beyond the actor's own fields.
u32 params_of(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
// The fields are 16-bit but signed, and kit::slt compares whole words, so each load is widened
// first: 0xFFF0 must read as -16, not 65520.
u32 load_s16(u32 a) { return kit::sext16(psp_load_u16(a)); }

// One decay step of the build-up at `value` (its timer at `timer`) by the interval and amount of
// the kind's gauge block `block`.
void decay(u32 value, u32 timer, u32 block) {
  u32 v = load_s16(value);
  // An empty build-up returns before its timer is touched, so a leftover timer value stays as it
  // is.
  if (v == 0) return;
  // The timer is lowered before the test, so both 1 and 0 mean a step on this call. A hold of 3
  // therefore gives one step every 3 calls.
  u32 t = kit::sub(load_s16(timer), 1);
  if (kit::slt(t, 1)) {
    t = load_s16(block + KIND_GAUGE_BLOCK_HOLD);
    // With amount 4, a value of 10 becomes 6 and the timer is reloaded. A value of 3 gives -1,
    // which is clamped to 0, and the timer is cleared with it. The amount is signed, so -1 would
    // raise the value.
    v = kit::sub(v, load_s16(block + KIND_GAUGE_BLOCK_DECAY));
    if (kit::slt(v, 1)) {
      v = 0;
      t = 0;
    }
  }
  psp_store_u16(value, v);
  psp_store_u16(timer, t);
}

}  // namespace

// 0x09ad2598 actor_status_build_up_tick: a0 = actor. The kind's params in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_STATUS_BUILD_UP_TICK_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_status_build_up_tick) {
  KIT_BEGIN(actor_status_build_up_tick);
  KIT_FRAME_OPEN(ACTOR_STATUS_BUILD_UP_TICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = params_of(reg(R_S0));
  // GAUGE4_TIMER has two uses: the decay hold while bit 0x04 is clear, and the count to the next
  // damage while it is set.
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x04) == 0) {
    decay(reg(R_S0) + GAME_ACTOR_GAUGE4_BUILD_UP, reg(R_S0) + GAME_ACTOR_GAUGE4_TIMER, reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE4_BLOCK);
  } else {
    // A remaining time of 1 or 0 ends the status on this tick, and the ending tick neither calls
    // the status method nor deals damage.
    const u32 left = kit::sub(load_s16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIME), 1);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIME, left);
    if (kit::slt(left, 1)) {
      // Replaces the -1 stored just above when the time was already 0. The shared timer is cleared
      // too, so no damage interval carries over into the decay phase.
      psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIME, 0);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIMER, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL, psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & ~0x04u);
      KIT_CALL_NOADDR(1, game_flag_20000000_set);
      // The counter and the threshold move together, so the threshold stops growing once the
      // counter reaches 6 (flag result 1) or 4 (other results). With a raise of 20, a threshold of
      // 100 becomes 120.
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_RUNS_OUT_04) < (reg(R_V0) == 1 ? 6u : 4u)) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_RUNS_OUT_04, psp_load_u8(reg(R_S0) + GAME_ACTOR_RUNS_OUT_04) + 1);
        psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_THRESHOLD,
                      kit::add(load_s16(reg(R_S0) + GAME_ACTOR_GAUGE4_THRESHOLD), load_s16(reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE4_RAISE)));
      }
    } else {
      reg(R_A0) = reg(R_S0);
      // The actor's own method from its guest vtable runs on every tick that the status continues,
      // before any damage is taken.
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_STATUS_04));
      const u32 timer = kit::sub(load_s16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIMER), 1);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIMER, timer);
      if (!kit::slt(0, timer)) {
        psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_TIMER, load_s16(reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE4_DAMAGE_INTERVAL));
        // The result is stored as 16 bits and may go below zero: 3 hit points less 5 damage is
        // kept as 0xFFFE.
        const u32 hp = kit::sub(load_s16(reg(R_S0) + GAME_ACTOR_HIT_POINTS), load_s16(reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE4_DAMAGE));
        psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, hp);
        // Hit points that reach 0 or less are put back to 1 while the lockout is above zero or the
        // flag is set. The lockout is a signed byte, so 0x80 counts as negative and does not
        // protect.
        if (!kit::slt(0, kit::sext16(hp)) &&
            (kit::slt(0, kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT))) ||
             (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_CHANGES_SENT) != 0)) {
          psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, 1);
        }
      }
    }
  }
  // The bits are loaded again for each test, so a change made by the status method called above
  // takes effect in the same tick.
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x08) == 0)
    decay(reg(R_S0) + GAME_ACTOR_BUILD_UP_08, reg(R_S0) + GAME_ACTOR_GAUGE2_HOLD, reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE2_BLOCK);
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x10) == 0)
    decay(reg(R_S0) + GAME_ACTOR_BUILD_UP_10, reg(R_S0) + GAME_ACTOR_GAUGE3_HOLD, reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE3_BLOCK);
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x01) == 0)
    decay(reg(R_S0) + GAME_ACTOR_GAUGE1_A, reg(R_S0) + GAME_ACTOR_GAUGE1_B, reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE1_BLOCK);
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x02) == 0)
    decay(reg(R_S0) + GAME_ACTOR_GAUGE0_A, reg(R_S0) + GAME_ACTOR_GAUGE0_B, reg(R_S1) + ACTOR_KIND_PARAMS_GAUGE0_BLOCK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad23d0 actor_start_kind_speed_entry: a0 = actor. The entry in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_START_KIND_SPEED_ENTRY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_start_kind_speed_entry) {
  KIT_BEGIN(actor_start_kind_speed_entry);
  // A kind without an entry leaves before the frame is opened, so there is nothing to restore and
  // no field is written.
  if (psp_load_u32(params_of(reg(R_A0)) + ACTOR_KIND_PARAMS_SPEED_DAMAGE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_START_KIND_SPEED_ENTRY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_SPEED_DAMAGE);
  // One store clears one flag and sets the other, leaving the remaining bits alone.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_DAMAGE_AT_CAP) | GAME_ACTOR_SPEED_RUNNING);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SPEED_COUNT, psp_load_u16(reg(R_S1) + KIND_SPEED_ENTRY_DURATION));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_scale_row_value_4);
  // The float result arrives in f0, so it has to be used before the next call replaces it. A row
  // value of 2.0 and an entry scale of 1.5 store 3.0.
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_A, guest_regs.f[0] * psp_load_float(reg(R_S1) + KIND_SPEED_ENTRY_SCALE_A));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_scale_row_value_8);
  psp_store_float(reg(R_S0) + GAME_ACTOR_SPEED_SCALE_B, guest_regs.f[0] * psp_load_float(reg(R_S1) + KIND_SPEED_ENTRY_SCALE_B));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, actor_action_list_word);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    // Sets bit 0x08 and drops bit 0x02, so 0x03 becomes 0x09.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING) | 0x08);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING) & 0xFD);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2900 actor_periodic_class06_spawn: a0 = actor. Every 60th count of the GameState a
// class-0x06 object 50 above the actor. The frame holds the position vector at +0.
constexpr kit::frame_layout ACTOR_PERIODIC_CLASS06_SPAWN_FRAME{32, {{R_RA, 28}}};
KIT_BODY(actor_periodic_class06_spawn) {
  KIT_BEGIN(actor_periodic_class06_spawn);
  // The counter is read as 16 bits, so the last match before it wraps is 65520 and the next is 0,
  // a gap of 16 counts instead of 60.
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 60 != 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_PERIODIC_CLASS06_SPAWN_FRAME);
  psp_store_float(reg(R_SP), 0.0f);
  psp_store_float(reg(R_SP) + 4, 50.0f);
  psp_store_float(reg(R_SP) + 8, 0.0f);
  psp_store_float(reg(R_SP) + 12, 0.0f);
  // a0 still holds the caller's actor, since nothing has written it since entry, so just the other
  // arguments are set.
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP);
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
