// The em54 actor's status step: the actor core's status and vitals routines with the kind's
// state bytes and the area's updates, the reactions to the vitals result (a change of action that
// fits the actor's state), and the finish: the situation events, the mode branch, the action
// dispatch (twice after a change) and the air state. The reactions and the finish run in the
// step's 32-byte frame (s0 +4, s1 +8, ra +12). Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/game_task/actor_core/monster_forms.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

// The saved registers take +4 to +12. The word at +28 is scratch space whose address goes to the
// vitals routine.
constexpr u32 FRAME = 32, S0_AT = 4, S1_AT = 8, RA_AT = 12, STATUS_AT = 28;
// Number of words in the reactions table; a vitals result at or above it goes straight to the
// finish.
constexpr u32 REACTIONS = 19;
// Marks an empty slot in the halfword area tables.
constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 SKIP_FLAG = 0x20;
constexpr u32 MODE = 2, EVENT_MODE = 1;

// The helpers below find the actor through s1, so they hold only once s1 has been set, either by
// the start of the step or by whoever enters at a reaction address.
u32 actor() { return reg(R_S1); }
bool small_kind() {
  const u32 k = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  return k == 54 || k == 60;
}
// Read from memory at each use, so a value changed by a call in between is seen.
u32 state_byte() { return psp_load_u8(actor() + GAME_ACTOR_GROUND); }
bool in_pair(u32 c, u32 i) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == c && psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == i;
}
// Turns the area number into the code that selects the updates. The variant table's entry wins
// when there is one: number 7 with entry 3 gives 3, and with 0xFFFF it gives 7.
u32 area_code() {
  const u32 index = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
  const u32 t = psp_load_u16(MAP_VARIANT_TABLE + 2 * index);
  return (t == NO_ENTRY ? index : t) & 0xFFFF;
}
// Each part has its own gauge record, so the break count is found by stepping whole records from
// the first one.
bool part_at_level_2(u32 p) { return psp_load_u8(kit::add(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(ACTOR_DAMAGE_GAUGE_SIZE, p))) >= 2; }
// Maps an area to its counterpart on the side in use, so events can name one id for both. The side
// is 1 when the current zone has a variant, else 0. If area 66 is on side 1 with counterpart 65,
// it counts as 65 while side 0 is in use. The early return keeps 0xFFFF from being used as an
// index.
u32 normalized_id(u32 r) {
  if (r == NO_ENTRY) return r;
  const u32 w = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 sel = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, w))) == NO_ENTRY ? 0u : 1u;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * r) == sel) return r;
  const u32 other = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * r);
  return other == NO_ENTRY ? r : other;
}

// The selector is matched against the game state's play data. Flag is the progress flag that turns
// the event off once set, target the area as normalized_id gives it, and index the action number
// within set 6.
struct Event {
  u32 selector;
  bool small_only;
  u32 flag, target, index;
};
constexpr Event EVENTS[5] = {{10506, false, 336, 65, 5}, {10413, false, 335, 169, 3}, {10414, false, 338, 124, 7},
                             {10317, true, 334, 106, 2}, {10318, true, 328, 4, 6}};
// Selectors are distinct, so the first match settles it: a small-only event for another kind gives
// null without looking further. The pointer refers to the constant table and stays valid.
const Event* event_now() {
  const u32 q = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  for (const Event& e : EVENTS) {
    if (e.selector != q) continue;
    return e.small_only && !small_kind() ? nullptr : &e;
  }
  return nullptr;
}

}  // namespace

#define EM54_FINISH() goto finish

// 0x09d2b328 em54_status_update: a0 the actor. The reaction entries 0x09d2b584 .. 0x09d2bbd8 run
// with s1 = the actor and s0 = its work block and end in em54_status_finish (0x09d2bc54): the
// situation's event or the mode branch with the countdown, then the dispatch (twice after a
// change) and the air state; the frame is released.
constexpr kit::frame_layout EM54_STATUS_UPDATE_FRAME{
    FRAME, {{R_RA, RA_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
// The twelve reactions and then the finish. Each address has its label in the body below, and the
// vitals result reaches them through a table in guest memory, so list, labels and table must
// agree.
KIT_ENTRIES(em54_status_update, inner(0x09d2b584), inner(0x09d2b5d0), inner(0x09d2b644), inner(0x09d2b6b0),
            inner(0x09d2b70c), inner(0x09d2b790), inner(0x09d2b810), inner(0x09d2b890), inner(0x09d2b930),
            inner(0x09d2b9bc), inner(0x09d2bba8), inner(0x09d2bbd8), inner(0x09d2bc54));
KIT_BODY(em54_status_update) {
  KIT_BEGIN(em54_status_update);
  KIT_FRAME_OPEN(EM54_STATUS_UPDATE_FRAME);
  // Done after the frame has saved the caller's s0 and s1. The reactions and the action changes
  // they make rely on both registers from here on.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_status_tick, actor());
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, actor());
  KIT_CALL_NOADDR_WITH(3, game_task::actor_kind_float_check, actor());
  // Both bytes are cleared first, so the jumps to the areas step leave them at 0 and only a passed
  // check raises them to 1 and 2.
  psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, 0);
  psp_store_u8(actor() + GAME_ACTOR_BYTE_1589, 0);
  // The two groups of kinds use different virtual slots and different tests. At +88 the low byte
  // must be exactly 1, while at +92 anything but 0 will do, so a result of 2 passes only for the
  // larger kinds.
  if (small_kind()) {
    reg(R_A0) = actor();
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(actor()) + 88));
    if ((reg(R_V0) & 0xFF) != 1) goto areas;
  } else {
    reg(R_A0) = actor();
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(actor()) + 92));
    if ((reg(R_V0) & 0xFF) == 0) goto areas;
  }
  psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, 1);
  psp_store_u8(actor() + GAME_ACTOR_BYTE_1589, 2);
areas: {
    const u32 code = area_code();
    // The hold mark counts only when it is exactly 1. These conditions skip the area updates
    // alone; the vitals still run.
    if (psp_load_u8(actor() + GAME_ACTOR_HOLD_MARK_B) == 1 ||
        (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & SKIP_FLAG) != 0 || code == 8 || code == 9 || code == 10)
      goto vitals;
    if (code == 3) {
      if (small_kind()) goto code3_small;
      goto byte_1350;
    }
    if (code == 4) goto byte_1350;
    if (code == 5 && !small_kind()) goto code5;
    if (code == 6 && small_kind()) goto code6;
    if (code == 11 && small_kind()) goto byte_1350;
  }
  goto vitals;
// Falls through on purpose: a small kind in code 3 gets this update and then the 1350 one, while
// the others enter at the next label.
code3_small:
  KIT_CALL_NOADDR_WITH(6, game_task::actor_kind_flags_1323_update, actor());
byte_1350:
  KIT_CALL_NOADDR_WITH(7, game_task::actor_update_byte_1350, actor());
  goto vitals;
code5:
  KIT_CALL_NOADDR_WITH(8, game_task::actor_update_byte_1350, actor());
  KIT_CALL_NOADDR_WITH(9, game_task::actor_adjust_1172_1324_by_kind, actor());
  goto vitals;
// Here the 1350 update comes before the 1323 one, the reverse of code 3, so the two paths cannot
// simply be merged.
code6:
  KIT_CALL_NOADDR_WITH(10, game_task::actor_update_byte_1350, actor());
  KIT_CALL_NOADDR_WITH(11, game_task::actor_kind_flags_1323_update, actor());
  KIT_CALL_NOADDR_WITH(12, game_task::actor_adjust_1172_1324_by_kind, actor());
  KIT_CALL_NOADDR_WITH(13, game_task::actor_kind_table_update, actor());
vitals:
  reg(R_A0) = actor();
  reg(R_A1) = reg(R_SP) + STATUS_AT;
  KIT_CALL_NOADDR(14, game_task::actor_update_vitals);
  // Only the low byte is the result, and it is checked before it indexes the table: 0x113 becomes
  // 19 and goes to the finish. A table word may also name the finish itself.
  if ((reg(R_V0) & 0xFF) < REACTIONS) KIT_JUMP(psp_load_u32(EM54_STATUS_REACTIONS + 4 * (reg(R_V0) & 0xFF)));
  EM54_FINISH();

  KIT_LABEL(0x09d2b584);
  if (state_byte() == 2) {
    MONSTER_CHANGE_ACTION_NOADDR(15, actor(), 5, 2, MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(16, actor(), 5, 0, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b5d0);
  if (state_byte() == 2) {
    MONSTER_CHANGE_ACTION_NOADDR(17, actor(), 4, 8, MODE);
  } else if (state_byte() == 1) {
    MONSTER_CHANGE_ACTION_NOADDR(18, actor(), 4, 11, MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(19, actor(), 4, 3, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b644);
  // Only state 0 reacts; in the other states the current action goes on.
  if (state_byte() == 0) {
    if (small_kind()) {
      MONSTER_CHANGE_ACTION_NOADDR(20, actor(), 4, 13, MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(21, actor(), 4, 14, MODE);
    }
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b6b0);
  // An actor already in (4,4) or (4,8) is left there. Several later reactions keep the same guard,
  // so that these two actions are not cut short or restarted.
  if (!in_pair(4, 4) && !in_pair(4, 8)) {
    MONSTER_CHANGE_ACTION_NOADDR(22, actor(), 4, 4, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b70c);
  // The timer reset shares the guard with the change. While (4,5) is running, a repeated result
  // therefore neither restarts the action nor resets its timer.
  if (!in_pair(4, 5) && !in_pair(4, 4) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(23, game_task::actor_reset_step_timer_a, actor());
    MONSTER_CHANGE_ACTION_NOADDR(24, actor(), 4, 5, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b790);
  if (!in_pair(0, 21) && !in_pair(4, 4) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(25, game_task::actor_reset_step_timer_e, actor());
    MONSTER_CHANGE_ACTION_NOADDR(26, actor(), 0, 21, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b810);
  if (!in_pair(0, 11) && !in_pair(4, 4) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(27, game_task::actor_reset_step_timer_c, actor());
    MONSTER_CHANGE_ACTION_NOADDR(28, actor(), 0, 11, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b890);  // by the index alone
  {
    // Read once, before any change can alter it. The set is not compared, so (3,21) moves on to
    // (0,22) just as (0,21) does.
    const u32 i = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
    if (i == 21) {
      MONSTER_CHANGE_ACTION_NOADDR(29, actor(), 0, 22, MODE);
      // Stored after the change, so 0 is what remains whatever the change wrote to the flag.
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (i == 11) {
      MONSTER_CHANGE_ACTION_NOADDR(30, actor(), 0, 12, MODE);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (i == 9) {
      MONSTER_CHANGE_ACTION_NOADDR(31, actor(), 0, 10, MODE);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = actor();
      // The halfword is signed: 0xFFF0 is passed as -16.
      reg(R_A1) = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(32, game_task::actor_hp_percent_bracket);
    }
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b930);
  // The part state is a signed byte, so 0xFF is -1 and takes action 15 like 0 does. Small kinds
  // take action 6 whatever it holds.
  if (small_kind() || kit::as_signed(kit::sext8(psp_load_u8(actor() + GAME_ACTOR_PART_STATE))) > 0) {
    MONSTER_CHANGE_ACTION_NOADDR(33, actor(), 4, 6, MODE);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(34, actor(), 4, 15, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2b9bc);  // by the state byte and the recorded part
  {
    const u32 p = psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART);
    if (state_byte() == 2) {
      MONSTER_CHANGE_ACTION_NOADDR(35, actor(), 4, p == 0 ? 8u : 4u, MODE);
      EM54_FINISH();
    }
    if (state_byte() == 1) {
      // Part 0 gives action 11. Another part gives 11 only for a small kind whose gauge has
      // reached level 2, and otherwise 2.
      const u32 i = p == 0 ? 11u : small_kind() && part_at_level_2(p) ? 11u : 2u;
      MONSTER_CHANGE_ACTION_NOADDR(36, actor(), 4, i, MODE);
      EM54_FINISH();
    }
  }
  // Reached only when the state is neither 1 nor 2, since both branches above leave. The recorded
  // part is read again after this call.
  KIT_CALL_NOADDR_WITH(37, game_task::actor_merge_bits_1910, actor());
  {
    const u32 p = psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART);
    // Parts 1, 2 and 5 give action 0 whatever their level, and part 0 gives 3. For the rest the
    // level decides: part 3 gives 1 at level 2 and 0 at level 1.
    const u32 i = p == 1 || p == 2 || p == 5 ? 0u : p == 0 ? 3u : part_at_level_2(p) ? 1u : 0u;
    MONSTER_CHANGE_ACTION_NOADDR(38, actor(), 4, i, MODE);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2bba8);
  if (state_byte() != 2) {
    MONSTER_CHANGE_ACTION_NOADDR(39, actor(), 4, 0, MODE);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  EM54_FINISH();
  KIT_LABEL(0x09d2bbd8);
  // The last reaction needs no jump, because it runs on into the finish.
  if (!in_pair(4, 12) && !in_pair(4, 4) && !in_pair(4, 8)) {
    KIT_CALL_NOADDR_WITH(40, game_task::actor_reset_step_timer_b, actor());
    MONSTER_CHANGE_ACTION_NOADDR(41, actor(), 4, 12, MODE);
  }

finish:
  KIT_LABEL(0x09d2bc54);  // em54_status_finish
  // The event is looked up again at each use instead of being held across the guest calls.
  if (event_now() == nullptr) goto mode_branch;
  reg(R_A0) = game_state();
  reg(R_A1) = event_now()->flag;
  KIT_CALL_NOADDR(42, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 0) goto mode_branch;
  {
    const Event& e = *event_now();
    const u32 raw = psp_load_u16(actor() + GAME_ACTOR_AREA);
    // The normalized area is compared with the event's target, but the raw one with the game's
    // current area. If a condition fails, the step still goes to byte_1555, so an event whose flag
    // is clear holds back the mode branch and the countdown even when no action is started.
    if (normalized_id(raw) != e.target || psp_load_u16(game_state() + GAME_STATE_AREA_ID) != raw ||
        psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) != 1 || psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 6)
      goto byte_1555;
    MONSTER_CHANGE_ACTION_NOADDR(43, actor(), 6, e.index, EVENT_MODE);
  }
  goto byte_1555;
mode_branch:
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(44, eboot::record_mode46_check);
  // This result is tested as a whole word, unlike the 8-bit ones above. Leaving out sets 5 and 6
  // keeps the branch from restarting, on each step, the set 6 action it chose itself.
  if (reg(R_V0) != 0 && psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != 5 &&
      psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != 6) {
    // Cleared before the change, so here a value written by the change would stand, unlike in the
    // reactions.
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
    if (state_byte() == 2) {
      MONSTER_CHANGE_ACTION_NOADDR(45, actor(), 6, 1, 0);
    } else {
      // The camera is asked only when the actor is in the game's current area, and before the
      // action changes.
      if (psp_load_u16(actor() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = actor();
        KIT_CALL_NOADDR(46, eboot::camera_actor_request);
      }
      MONSTER_CHANGE_ACTION_NOADDR(47, actor(), 6, 0, 0);
    }
  }
  // Runs whether or not the mode branch changed the action; the event path jumps past it.
  KIT_CALL_NOADDR_WITH(48, game_task::actor_count_down_1912, actor());
byte_1555:
  KIT_CALL_NOADDR_WITH(49, game_task::actor_set_byte_1555, actor());
  KIT_CALL_NOADDR_WITH(50, em54_action_dispatch, actor());
  // The mark may come from a change above or from the first dispatch. The second dispatch lets the
  // new action run within the same step. The mark is cleared only afterwards, so a change made by
  // the second dispatch gets no third one.
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(51, em54_action_dispatch, actor());
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  // Looked at after the dispatch, so it reflects what the action has just done. The byte must be
  // exactly 1: 0x81 reads as -127 and does not count.
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 2 &&
      kit::sext8(psp_load_u8(actor() + EM54_MONSTER_AIR_STATE)) == 1)
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
