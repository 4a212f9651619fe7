// The later steps of the partner's nearest plain-target scan: the ignore-list test, and the
// measure of a candidate against the best so far, with the loop's next step and its end. They run
// in the scan's frame (PARTNER_SCAN_FRAME) with its registers: s1 the actor, s2 the slot, s3 the
// best distance in whole units, s4 the sub-step-2 range, s5 the partner, s6 the best actor, s7
// the flag that leaves the ignore list out, f20 = 300.0, f21 = 0.0. Main thread, inside the frame
// update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 PARTNER_IGNORE = 4804;   // 20 x 8 bytes: the actor word, the roll byte +4
constexpr u32 IGNORE_ENTRIES = 20, IGNORE_ENTRY_SIZE = 8, IGNORE_ROLL = 4;
constexpr u32 ACTOR_POSTURE = 640, ACTOR_SIZE = 544;
constexpr u32 PART_RADIUS = 12;        // f32 of a target-part entry
constexpr u32 POSTURE_NEVER = 4, POSTURE_RANGED = 2;

// The actor s1 is held by the ignore list with roll 1 (the first entry holding it decides).
bool ignored() {
  for (u32 i = 0; i < IGNORE_ENTRIES; ++i) {
    const u32 e = reg(R_S5) + PARTNER_IGNORE + IGNORE_ENTRY_SIZE * i;
    if (psp_load_u32(e) == reg(R_S1)) return psp_load_u8(e + IGNORE_ROLL) == 1;
  }
  return false;
}

}  // namespace

// 0x09a83568 target_scan_plain_ignore_test: unless s7 says otherwise, an actor the ignore list
// holds with roll 1 is passed over.
KIT_BODY(target_scan_plain_ignore_test) {
  KIT_ENTER(target_scan_plain_ignore_test);
  if (reg(R_S7) == 0 && ignored()) KIT_TAIL(target_scan_plain_next);
  KIT_TAIL(target_scan_plain_measure);
}

// 0x09a835ac target_scan_plain_measure: the actor's nearest part (in s0), its distance, and the
// candidate rules; 0x09a83824 steps to the next slot and 0x09a83828 goes back to the loop head or
// returns the best actor, restoring the scan's saves.
KIT_ENTRIES(target_scan_plain_measure, inner(0x09a83824), inner(0x09a83828));
KIT_BODY(target_scan_plain_measure) {
  KIT_BEGIN(target_scan_plain_measure);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, target_nearest_sphere);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) != 0) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_SP) + PARTNER_SCAN_POINT;
    KIT_CALL_NOADDR(2, actor_part_position);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, target_listed_action_test);
    {
      const u32 point = reg(R_SP) + PARTNER_SCAN_POINT;
      const f32 radius = psp_load_float(reg(R_S1) + ACTOR_SIZE) * psp_load_float(reg(R_S0) + PART_RADIUS);
      const f32 d = partner_horizontal_distance(reg(R_S5), point) - radius;
      bool candidate = true;
      if (reg(R_V0) != 1) {
        const u32 posture = psp_load_u8(reg(R_S1) + ACTOR_POSTURE);
        if (posture == POSTURE_NEVER) {
          candidate = false;
        } else if (posture == POSTURE_RANGED) {
          candidate = d < static_cast<f32>(kit::as_signed(reg(R_S4))) &&
                      psp_load_float(point + 4) - radius <
                          psp_load_float(reg(R_S5) + PC_POSITION_QUAD + 4) + guest_regs.f[20];
        }
      }
      if (candidate && d < static_cast<f32>(kit::as_signed(reg(R_S3)))) {
        reg(R_S6) = reg(R_S1);
        reg(R_S3) = kit::trunc_w(d);
      }
    }
  }
  KIT_LABEL(0x09a83824);
  reg(R_S2) = reg(R_S2) + 1;
  KIT_LABEL(0x09a83828);
  if (kit::as_signed(reg(R_S2)) < static_cast<s32>(TASK_ACTOR_SLOT_COUNT)) KIT_TAIL(target_scan_plain_loop);
  reg(R_V0) = reg(R_S6);
  partner_frame_close(PARTNER_SCAN_FRAME);
  (void)kit_sp_entry;  // the frame released is the scan's
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::game_task
