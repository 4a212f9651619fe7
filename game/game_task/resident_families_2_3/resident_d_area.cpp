// Family1ActorB's fade-in descent action, the kind-80 checks that keep an actor bound to its
// area, and the blink pattern of a part group of its model. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include <cmath>

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME_16 = 16, RA_16 = 12, S0_16 = 8;

// The fade-in descent.
constexpr u32 DESCENT_HOLD = 10;
constexpr u32 DESCENT_BLOCK = 5;
constexpr u32 DESCENT_MOTION = 3;
constexpr u32 DESCENT_WAIT = 150;
constexpr u32 DESCENT_FRAMES = 30;
constexpr f32 DESCENT_SPEED = -10.0f;
constexpr f32 FADE_STEP = 8.5f;
constexpr u32 FADE_FULL = 255;
constexpr f32 HIGH_ABOVE_GROUND = 1000.0f;
constexpr f32 HIGH_SINK = 20.0f;

// The kind-80 checks.
constexpr u32 HELD_FOR_PLAYER = 0x80;
constexpr u32 TOO_FAR = 0x10;
constexpr u32 FAR_EVENT = 0x80;
constexpr u32 STATUS_WAITS = 1;
constexpr u32 PLAYER_SLOTS = 4;
constexpr u32 UNCOUNTED_PLAYER_KIND = 12;
constexpr u32 PLAYER_PRESENT = 0x1;
constexpr f32 RISE_ABOVE_HOME = 500.0f;
constexpr f32 HOME_RANGE = 5000.0f;
constexpr u32 RANGE_FRAME = 48, RANGE_HOME = 16, RANGE_DISTANCE = 44;

// The blink pattern.
constexpr u32 BLINK_POSITION_CASES = 8;
constexpr u32 BLINK_PHASE_CASES = 7;
constexpr u32 BLINK_PERIOD = 9;
constexpr f32 BLINK_LATE_FRAME = 72.0f;
constexpr u32 BLINK_LATE_MOTION = 1012;
constexpr u32 BLINK_FRAME = 32;

bool parity_motion(u32 m) {
  return m == 1001 || m == 1002 || m == 1003 || m == 1006 || m == 1007 || m == 1010 || m == 1011 || m == 1030 ||
         m == 1031 || m == 1032;
}

// The countdown of the descent's steps: v0 = 1 once it has run out.
bool count_down(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

}  // namespace

// 0x09b145e0 fade_in_descent: a0 = actor; the steps run while the action byte is 0.
constexpr kit::frame_layout FADE_IN_DESCENT_FRAME{FRAME_16, {{R_RA, RA_16}}};
KIT_BODY(fade_in_descent) {
  KIT_ENTER(fade_in_descent);
  KIT_FRAME_OPEN(FADE_IN_DESCENT_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, DESCENT_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, DESCENT_HOLD);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, DESCENT_BLOCK);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, fade_in_descent_steps);
  }
  KIT_FRAME_RETURN();
}

// 0x09b14628 fade_in_descent_steps: a0 = actor (s0). Step 0 starts the wait and counts its first
// frame, step 1 waits, step 2 sinks and fades in, then hands over to action (2, 3).
constexpr kit::frame_layout FADE_IN_DESCENT_STEPS_FRAME{FRAME_16, {{R_RA, RA_16}, {R_S0, S0_16}}};
KIT_BODY(fade_in_descent_steps) {
  KIT_ENTER(fade_in_descent_steps);
  KIT_FRAME_OPEN(FADE_IN_DESCENT_STEPS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFDu);
      reg(R_A1) = DESCENT_MOTION;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, DESCENT_WAIT);
      goto wait;
    }
    if (step == 1) goto wait;
    if (step != 2) goto done;
  }
  {
    const u32 n = kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL)) + FADE_STEP);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::as_signed(n) < 256 ? n : FADE_FULL);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::actor_integrate_motion);
  {
    const f32 g = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);
    const f32 y = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
    if (y < g) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, g);
    } else if (!(y <= g + HIGH_ABOVE_GROUND)) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, y - HIGH_SINK);
    }
  }
  if (!count_down(reg(R_S0))) goto done;
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, enter_action_2_3_airborne);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, FADE_FULL);
  goto done;

wait:
  if (count_down(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DESCENT_SPEED);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, DESCENT_FRAMES);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b14c70 kind80_area_hold: a0 = actor (s2). In status 1 a kind-80 actor without a player in
// its area is held where the frame started; otherwise it may not rise higher than 500 above its
// home. The player loop keeps the slot in s0 and the count of players found in s1.
constexpr kit::frame_layout KIND80_AREA_HOLD_FRAME{FRAME_16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(kind80_area_hold, inner(0x09b14cec), inner(0x09b14d84), inner(0x09b14d88), inner(0x09b14dfc),
            inner(0x09b14e00));
KIT_BODY(kind80_area_hold) {
  KIT_BEGIN(kind80_area_hold);
  KIT_FRAME_OPEN(KIND80_AREA_HOLD_FRAME);
  reg(R_S2) = reg(R_A0);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE) != RESIDENT_KIND_80) goto exit;
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & ~HELD_FOR_PLAYER);
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u8(state + GAME_STATE_SCENE_RUNNING) != 0 &&
        psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) == psp_load_u16(state + GAME_STATE_AREA_ID)) {
      goto join;
    }
  }
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) != STATUS_WAITS) goto join;
  reg(R_S0) = 0;
  reg(R_S1) = 0;

player_loop:
  KIT_LABEL(0x09b14cec);  // kind80_area_hold_player_loop
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0 && psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_KIND) != UNCOUNTED_PLAYER_KIND &&
      psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) &&
      (psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_PRESENT) != 0) {
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  reg(R_S0) = kit::add(reg(R_S0), 1);
  if (kit::as_signed(reg(R_S0)) < static_cast<s32>(PLAYER_SLOTS)) goto player_loop;
  if (reg(R_S1) == 0) {
    psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS,
                  psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) | HELD_FOR_PLAYER);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION + i, psp_load_float(reg(R_S2) + GAME_ACTOR_FRAME_START + i));
    }
    goto exit;
  }

join:
  KIT_LABEL(0x09b14d84);  // kind80_area_hold_join: the kind into a1
  reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);

  KIT_LABEL(0x09b14d88);  // kind80_height_ceiling: a1 = the kind
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = resident::kind_home_list(reg(R_A1));
  KIT_CALL_NOADDR(2, actor_id_switch);
  if (reg(R_V0) != 0) {
    const f32 y = psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y);
    const f32 start_y = psp_load_float(reg(R_S2) + GAME_ACTOR_FRAME_START + 4);
    if (!(y <= psp_load_float(reg(R_V0) + VEC4_Y) + RISE_ABOVE_HOME) && !(y <= start_y)) {
      psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, start_y);
    }
  }

exit:
  KIT_LABEL(0x09b14dfc);  // kind80_area_hold_exit
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b14e00);  // kind80_area_hold_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b14e18 kind80_range_check: a0 = actor (s0). A controlled kind-80 actor of the current area
// that strays 5000 or more from its home is marked too far, unless a mark of its own holds it.
constexpr kit::frame_layout KIND80_RANGE_CHECK_FRAME{RANGE_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(kind80_range_check) {
  KIT_ENTER(kind80_range_check);
  KIT_FRAME_OPEN(KIND80_RANGE_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != RESIDENT_KIND_80 ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0 ||
      psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) !=
          psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) != 0) {
    goto done;
  }
  reg(R_A1) = resident::kind_home_list(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));
  KIT_CALL_NOADDR(1, actor_id_switch);
  if (reg(R_V0) == 0) goto done;
  {
    const u32 home = kit::add(reg(R_SP), RANGE_HOME);
    f32 sum = 0.0f;
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(home + i, psp_load_float(reg(R_V0) + i));
      const f32 d = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION + i) - psp_load_float(home + i);
      sum = sum + d * d;
    }
    const f32 distance = std::sqrt(sum);
    psp_store_float(reg(R_SP) + RANGE_DISTANCE, distance);
    if (!(distance >= HOME_RANGE)) goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 128;
  KIT_CALL_NOADDR(2, actor_status_bits_test);
  if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B) == 0 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK) == 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | TOO_FAR);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING,
                 psp_load_u8(reg(R_S0) + GAME_ACTOR_EVENTS_PENDING) | FAR_EVENT);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b14f70 kind80_actor_in_area_test: a0 = actor, a1 = mode. The loop keeps the slot's address
// in v1 and the end of the table in t0.
KIT_ENTRIES(kind80_actor_in_area_test, inner(0x09b14f80));
KIT_BODY(kind80_actor_in_area_test) {
  KIT_BEGIN(kind80_actor_in_area_test);
  reg(R_V1) = kit::add(psp_load_u32(TASK_ACTOR_SLOTS_PTR), TASK_ACTOR_SLOTS_ACTORS);
  reg(R_T0) = kit::add(reg(R_V1), 4 * TASK_ACTOR_SLOTS_COUNT);

loop:
  KIT_LABEL(0x09b14f80);  // kind80_actor_in_area_loop
  {
    const u32 p = psp_load_u32(reg(R_V1));
    if (p != 0 && psp_load_u16(p + GAME_ACTOR_AREA) == psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA) &&
        psp_load_u8(p + GAME_ACTOR_KIND_BYTE) == RESIDENT_KIND_80) {
      const u32 mode = reg(R_A1) & 0xFF;
      const u32 set = psp_load_u8(p + GAME_ACTOR_ACTION_SET);
      const u32 action = psp_load_u8(p + GAME_ACTOR_ACTION_NUMBER);
      if (mode == 2) {
        reg(R_V0) = 1;
      } else if (mode == 1) {
        reg(R_V0) = set == 3 && action == 6 ? 1 : 0;
      } else if (mode == 0) {
        reg(R_V0) = set == 3 && action == 5 ? 1 : 0;
      } else {
        reg(R_V0) = 0;
      }
      KIT_RETURN();
    }
  }
  reg(R_V1) = kit::add(reg(R_V1), 4);
  if (reg(R_V1) != reg(R_T0)) goto loop;
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09b14958 parts_blink: a0 = actor, a1 = part group. Every listed entry takes the fade level;
// the position's case block may then hide it. Through the loop s4 = actor, s5 = count, s3 = the
// list byte, s2 = position, s1 = phase, s0 = the drawn entry; the value parts_blink_hide_pair
// compares with comes in v1.
constexpr kit::frame_layout PARTS_BLINK_FRAME{
    BLINK_FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(parts_blink, inner(0x09b149cc), inner(0x09b14a08), inner(0x09b14a30), inner(0x09b14a5c),
            inner(0x09b14a88), inner(0x09b14a8c), inner(0x09b14ab4), inner(0x09b14c38), inner(0x09b14c48));
KIT_BODY(parts_blink) {
  KIT_BEGIN(parts_blink);
  KIT_FRAME_OPEN(PARTS_BLINK_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));  // the group, until the loop takes s2 for the position
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_entry_address);
  reg(R_S3) = reg(R_V0);
  reg(R_S1) = resident::frame_counter() % BLINK_PERIOD;
  if (kit::as_signed(reg(R_S5)) < 1) goto exit;
  reg(R_S2) = 0;

loop:
  KIT_LABEL(0x09b149cc);  // parts_blink_loop
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES),
                       MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S3)));
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S2) < BLINK_POSITION_CASES) KIT_JUMP(psp_load_u32(BLINK_POSITIONS + 4 * reg(R_S2)));
  goto next;

  KIT_LABEL(0x09b14a08);  // parts_blink_phase
  if (reg(R_S1) < BLINK_PHASE_CASES) KIT_JUMP(psp_load_u32(BLINK_PHASES + 4 * reg(R_S1)));
  reg(R_V1) = 4;
  goto hide_pair;

  KIT_LABEL(0x09b14a30);  // parts_blink_hide_3_4
  if (reg(R_S2) == 3 || reg(R_S2) == 4) psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  goto next;

  KIT_LABEL(0x09b14a5c);  // parts_blink_hide_2_3
  if (reg(R_S2) == 2 || reg(R_S2) == 3) psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  goto next;

  KIT_LABEL(0x09b14a88);  // parts_blink_hide_2_4
  reg(R_V1) = 4;

hide_pair:
  KIT_LABEL(0x09b14a8c);  // parts_blink_hide_pair: position 2 or the one in v1
  if (reg(R_S2) == 2 || reg(R_S2) == reg(R_V1)) psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  goto next;

  KIT_LABEL(0x09b14ab4);  // parts_blink_by_motion
  if (psp_load_u8(reg(R_S4) + GAME_ACTOR_KIND_BYTE) == RESIDENT_KIND_80) {
    psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  }
  {
    const u32 m = psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID);
    if (parity_motion(m)) goto parity;
    if (m != BLINK_LATE_MOTION) goto late;
  }
  reg(R_A0) = kit::add(reg(R_S4), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = BLINK_LATE_FRAME;
  KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) goto parity;
late:
  if (reg(R_S2) == 6 || reg(R_S2) == 7) psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  goto next;
parity:
  if ((resident::frame_counter() & 1) == 0) {
    if (reg(R_S2) == 1 || reg(R_S2) == 5 || reg(R_S2) == 6) psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  } else if (reg(R_S2) == 7) {
    psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0);
  }

next:
  KIT_LABEL(0x09b14c38);  // parts_blink_next
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S5))) goto loop;

exit:
  KIT_LABEL(0x09b14c48);  // parts_blink_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
