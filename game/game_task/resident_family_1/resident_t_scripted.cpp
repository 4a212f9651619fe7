// Scripted actions of group 5 of the alert-network resident class (ResidentActorT): the motion
// holds, the fixed placements and progress-flag waits, and the short scene placed by the actor's
// variant (a step machine through the game's table). Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


using resident_t::count_down;
using resident_t::layer0_running;
using resident_t::set_step;
using resident_t::step_of;

// Frames: ra at +12, s0 = actor at +8; the slide's frame is 48 bytes.
constexpr u32 FRAME = 16, SLIDE_FRAME = 48, RA_SLOT = 12, S0_SLOT = 8;

constexpr u32 SCRIPT_HOLD = 5;  // +698, +862 and +1204 while a scripted action runs
constexpr u32 SCATTER_PERIOD_MASK = 3;
constexpr f32 SLIDE_SCATTER = 0.8f, WATCH_SCATTER = 0.6f;
constexpr u32 WATCHED_KINDS[] = {1, 42, 37, 11, 41, 49};
constexpr u32 FADE_IN_GROUP = 6;
constexpr u32 HIDE_BIT = 0x4;              // in GAME_ACTOR_FLAGS while the flag-323 wait holds
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 WAIT_CLEARED_FLAG = 0x2;     // in GAME_ACTOR_COLLISION_FLAGS, cleared by the resets
constexpr u32 FLAG_WAIT_A = 323, FLAG_WAIT_B = 348;

constexpr u32 SCENE_STEP_COUNT = 7;

struct Point {
  f32 x, y, z;
};
struct Variant {
  u32 record;
  Point start;
  u32 yaw;
  Point exit;
};
// The scene's placements: variant 2, variant 3, any other value.
constexpr Variant VARIANTS[3] = {
    {6, {11100.0f, 0.0f, 5700.0f}, 43691, {10400.0f, 0.0f, 3000.0f}},
    {4, {10300.0f, 0.0f, 6200.0f}, 5461, {10400.0f, 0.0f, 2500.0f}},
    {1, {10800.0f, 0.0f, 5000.0f}, 54613, {10600.0f, 0.0f, 2400.0f}},
};
constexpr u32 VARIANT_3_TURNED_YAW = 14564;

const Variant& variant_of(u32 actor) {
  const s32 v = kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT)));
  if (v == 2) return VARIANTS[0];
  if (v == 3) return VARIANTS[1];
  return VARIANTS[2];
}
void place(u32 actor, const Point& p) {
  psp_store_float(actor + GAME_ACTOR_POSITION, p.x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, p.y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, p.z);
}
bool scatter_frame() {
  return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & SCATTER_PERIOD_MASK) == 0;
}
void advance(u32 actor) { set_step(actor, kit::add(step_of(actor), 1) & 0xFF); }
void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }
void set_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) | bits); }

}  // namespace

// The scripted start of a motion: step 1, the motion unless it plays already, the frame mark.
#define RT_START_MOTION(N, RECORD)                                      \
  set_step(reg(R_S0), 1);                                               \
  if (!resident_t::motion_playing(reg(R_S0), (RECORD))) {               \
    KIT_CALL_NOADDR_WITH(N, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
  }                                                                     \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1)

#define RT_SCATTER(N, SPREAD)                           \
  if (scatter_frame()) {                                \
    reg(R_A0) = reg(R_S0);                              \
    freg(12) = (SPREAD);                                \
    KIT_CALL_NOADDR(N, actor_spawn_class02_near_joint); \
  }

// The reset of the waits: size back to 100 %, bit 1 of +1040 and the ground byte cleared, motion 1.
#define RT_WAIT_RESET(N)                                                 \
  reg(R_A0) = reg(R_S0);                                                 \
  KIT_CALL_NOADDR(N##0, actor_reset_size_percent);                       \
  clear_bits(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, WAIT_CLEARED_FLAG); \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                        \
  KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, reg(R_S0), 1, 0, 0)

consteval kit::frame_layout rt_frame(u32 size) { return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}}; }

// 0x09b02d98 scripted_motion61_action: a0 = actor. Motion 61, then the fade-in (6, 1).
KIT_BODY(scripted_motion61_action) {
  KIT_BEGIN(scripted_motion61_action);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, SCRIPT_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      RT_START_MOTION(1, 61);
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), FADE_IN_GROUP, 1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b02e38 scripted_motion63_slide_action: a0 = actor. Motion 63, sliding along the actor's x
// axis up to its frame 30; scatters class-0x02 objects every fourth game frame.
KIT_BODY(scripted_motion63_slide_action) {
  KIT_BEGIN(scripted_motion63_slide_action);
  KIT_FRAME_OPEN(rt_frame(SLIDE_FRAME));
  reg(R_S0) = reg(R_A0);
  RT_SCATTER(1, SLIDE_SCATTER);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, SCRIPT_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      RT_START_MOTION(2, 63);
    } else if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = 30.0f;
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0 && !resident_t::animator_gated(reg(R_S0))) {
        resident_t::heading_move(reg(R_S0), resident_t::LONG_STEP);
      }
      if (!layer0_running(reg(R_S0))) set_step(reg(R_S0), 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b02fe8 scripted_motion64_watch_action: a0 = actor. Motion 64 until the linked actor is of a
// watched kind outside the fade-in group, then (6, 3).
KIT_BODY(scripted_motion64_watch_action) {
  KIT_BEGIN(scripted_motion64_watch_action);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, SCRIPT_HOLD);
  RT_SCATTER(1, WATCH_SCATTER);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      RT_START_MOTION(2, 64);
    } else if (step == 1) {
      const u32 linked = psp_load_u32(reg(R_S0) + GAME_ACTOR_LINKED_ACTOR);
      bool watched = false;
      if (linked != 0) {
        const u32 kind = psp_load_u8(linked + GAME_ACTOR_KIND_BYTE);
        for (const u32 k : WATCHED_KINDS) watched = watched || kind == k;
      }
      if (watched && psp_load_u8(linked + GAME_ACTOR_ACTION_SET) != FADE_IN_GROUP) {
        KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), FADE_IN_GROUP, 3, 0);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b03110 scripted_fixed_place_action: a0 = actor. Placed once at its fixed point and heading.
KIT_BODY(scripted_fixed_place_action) {
  KIT_BEGIN(scripted_fixed_place_action);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, SCRIPT_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_reset_size_percent);
    psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 1, 0, 0);
    place(reg(R_S0), {17788.5f, 0.0f, std::bit_cast<f32>(0x4688789Au)});
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 25599);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b031a0 scripted_wait_flag323_action: a0 = actor. Held hidden until progress flag 323, then
// shown again and back to rest.
KIT_BODY(scripted_wait_flag323_action) {
  KIT_BEGIN(scripted_wait_flag323_action);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      RT_WAIT_RESET(1);
      clear_bits(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, MOTION_FLAG_SHOWN);
      set_bits(reg(R_S0) + GAME_ACTOR_FLAGS, HIDE_BIT);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
    } else if (step == 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG_WAIT_A);
      if (reg(R_V0) == 1) {
        set_step(reg(R_S0), 2);
        set_bits(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, MOTION_FLAG_SHOWN);
        clear_bits(reg(R_S0) + GAME_ACTOR_FLAGS, HIDE_BIT);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(3, actor_enter_action_0_1_or_0_13);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b03290 scripted_flag348_sequence_action: a0 = actor. A timed sequence at two fixed points;
// on progress flag 348 the hit points go to 0 and the actor to (5, 0) in mode 3.
KIT_BODY(scripted_flag348_sequence_action) {
  KIT_BEGIN(scripted_flag348_sequence_action);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      RT_WAIT_RESET(1);
      place(reg(R_S0), {10800.0f, 300.0f, 10670.0f});
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 36409);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 140);
    } else if (step == 1) {
      if (count_down(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 67, 0, 0);
      }
    } else if (step == 2) {
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 65, 0, 50);
        psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 498);
      }
    } else if (step == 3) {
      if (count_down(reg(R_S0))) {
        set_step(reg(R_S0), 4);
        place(reg(R_S0), {9246.0f, 273.0f, 11751.0f});
      }
    } else if (step == 4) {
      KIT_CALL_NOADDR_WITH(4, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG_WAIT_B);
      if (reg(R_V0) == 1) {
        set_step(reg(R_S0), 5);
        psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, 0);
        KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 5, 0, 3);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b03458 scripted_scene_variant_dispatch: a0 = actor. The scene's steps run through the
// game's table inside this 16-byte frame (ra at +12, s0 = actor at +8, a2 = the step) and leave
// through 0x09b038e8 (reload ra) and 0x09b038ec (restore and release).
KIT_ENTRIES(scripted_scene_variant_dispatch, inner(0x09b0349c), inner(0x09b03590), inner(0x09b03610),
            inner(0x09b03680), inner(0x09b036d0), inner(0x09b03820), inner(0x09b03848), inner(0x09b038e8),
            inner(0x09b038ec));
KIT_BODY(scripted_scene_variant_dispatch) {
  KIT_BEGIN(scripted_scene_variant_dispatch);
  KIT_FRAME_OPEN(rt_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= SCENE_STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESIDENT_T_SCRIPTED_SCENE_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b0349c);  // step 0: placed by the variant
  set_step(reg(R_S0), kit::add(reg(R_A2), 1) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_reset_size_percent);
  clear_bits(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, WAIT_CLEARED_FLAG);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), variant_of(reg(R_S0)).record, 0, 0);
  place(reg(R_S0), variant_of(reg(R_S0)).start);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, variant_of(reg(R_S0)).yaw);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 120);
  goto tail;

  KIT_LABEL(0x09b03590);  // step 1: idle, then the variant's motion again
  if (!count_down(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), variant_of(reg(R_S0)).record, 0, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 120);
  goto tail;

  KIT_LABEL(0x09b03610);  // step 2: motion 1 once the variant's has ended, then motion 5
  if (!resident_t::motion_playing(reg(R_S0), 1) && !layer0_running(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 1, 0, 0);
  }
  if (!count_down(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 5, 0, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 40);
  goto tail;

  KIT_LABEL(0x09b03680);  // step 3: the turning motion 21
  if (!count_down(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 21, 1, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
  if (&variant_of(reg(R_S0)) == &VARIANTS[1]) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, VARIANT_3_TURNED_YAW);
  goto tail;

  KIT_LABEL(0x09b036d0);  // step 4: turn between frames 42 and 170, then face the exit point
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 42.0f;
  KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    freg(12) = 170.0f;
    KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) {
      const u32 turn = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * 256.0f) & 0xFFFF;
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), turn));
    }
  }
  if (!count_down(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S0), 13, 1, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, variant_of(reg(R_S0)).exit.x);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, variant_of(reg(R_S0)).exit.y);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, variant_of(reg(R_S0)).exit.z);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(10, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 220);
  goto tail;

  KIT_LABEL(0x09b03820);  // step 5: motion 13 held
  if (!count_down(reg(R_S0))) goto tail;
  advance(reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
  goto tail;

  KIT_LABEL(0x09b03848);  // step 6: the fade, then the scene is over
  {
    const u32 t = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, t);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL,
                 kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 100.0f * 255.0f) & 0xFF);
    if (kit::as_signed(t) >= 1) goto tail;
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(11, eboot::record_sequence_reset);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE), 1) & 0xFF);
  clear_bits(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, MOTION_FLAG_SHOWN);
tail:
  KIT_LABEL(0x09b038e8);
  kit::restore(R_RA, RA_SLOT);
  KIT_LABEL(0x09b038ec);
  kit::restore(R_S0, S0_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
