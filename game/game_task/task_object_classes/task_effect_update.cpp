// TaskEffect's per-frame update: the head that fills the update context from the kind's tables,
// the first switch's cases, the lifetime step that ages and ends the effect and runs the kind's
// step, the element loop with its tick, limits and expiry by kind and the nine element steps, the
// finish dispatch, the draw-node placement and the shared return. Every entry runs in the head's
// 960-byte frame with the update context (task_effect_update_context.h). Game thread only.
#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/game_task/task_slot.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task {
namespace {

using namespace effect_update;

u32& reg(int r) { return kit::reg(r); }
f32& freg(int f) { return guest_regs.f[f]; }

constexpr u32 KIND_COUNT = 42;
constexpr u32 RUNNING = 99, HELD_KIND = 16;
constexpr u32 SAVED_LEVEL_BASE = 31;
constexpr u32 BURST_KIND = 8, BURST_WAIT = 0xFFB0;  // -80
constexpr u32 SOUND_KIND = 6, FREE_KIND = 7;
constexpr u32 RESTARTING_KINDS[] = {2, 3, 13, 18, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40};
constexpr f32 SECOND_NODE_LIFT = 10.0f, SECOND_NODE_BACK = -20.0f;

bool restarts(u32 kind) {
  for (u32 k : RESTARTING_KINDS) {
    if (k == kind) return true;
  }
  return false;
}
bool one_of(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

u32 kind() { return psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND); }
u32 element_counter() { return psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER); }
void advance_track() { reg(R_S1) = kit::sext16(kit::add(reg(R_S1), reg(R_S5))); }

// The element's values scaled by F, the fourth included.
void scale_values(f32 f) {
  for (u32 i = 0; i < 16; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * f);
}
void roll() {
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_3)));
}
void turn_angles(bool third) {
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_1,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_1), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_1)));
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_2,
                kit::add(psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_ANGLE_2), psp_load_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_STEP_2)));
  if (third) roll();
}
// t / L with the counter and the limit s2 as floats.
f32 time_fraction() { return static_cast<f32>(s16(element_counter())) / static_cast<f32>(s16(reg(R_S2))); }
void fade_x() { psp_store_float(reg(R_S3), 1.0f - time_fraction()); }
void full_size() {
  for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, freg(29));
  if (kind() == 21 && psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, 0);
}
u32 random_bits(u32 r) { return r & 0x3FF; }

}  // namespace

// The element's track sampled at its counter (call N); ADVANCE moves the track index on first.
#define EFFECT_SAMPLE(N, ADVANCE)                                                         \
  do {                                                                                    \
    reg(R_A1) = psp_load_u32(kit::add(TASK_EFFECT_UPDATE_TRACKS, kit::mul(reg(R_S1), 4)));                   \
    if (ADVANCE) reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));                          \
    freg(12) = static_cast<f32>(s16(element_counter()));                                  \
    reg(R_A2) = reg(R_S3);                                                                \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                             \
    KIT_CALL_NOADDR(N, eboot::key_lerp_vec3);                                             \
  } while (0)

#define EFFECT_RANDOM(N)                        \
  do {                                          \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);    \
    reg(R_A1) = 1;                              \
    KIT_CALL_NOADDR(N, eboot::random16);        \
  } while (0)

#define EFFECT_NEXT_ELEMENT() KIT_TAIL(task_effect_elements_next)

// 0x09b79378 task_effect_update: a0 effect. The context from the kind's tables, the slot actor
// and the owner in the frame, the record byte 99 while running, then the first switch's case.
KIT_BODY(task_effect_update) {
  KIT_BEGIN(task_effect_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_FP, FP_SLOT);
  for (u32 i = 0; i < 8; ++i) kit::save(R_S0 + static_cast<int>(i), S0_SLOT + 4 * i);
  for (u32 i = 0; i < 12; ++i) psp_store_float(sp(F20_SLOT + 4 * i), freg(20 + static_cast<int>(i)));
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
  reg(R_S7) = reg(R_S3);
  psp_store_u32(sp(SLOT_ACTOR_SLOT), task_forms::slot_owner(reg(R_S4)));
  psp_store_u32(sp(OWNER_SLOT), psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER));
  reg(R_FP) = kit::sext16(psp_load_u16(BURST_LIFE + 2 * kind()));
  reg(R_S6) = kit::sext16(psp_load_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * kind()));
  reg(R_S1) = kit::sext16(psp_load_u16(TRACK_STARTS + 2 * kind()));
  reg(R_S5) = kit::sext16(psp_load_u16(TRACK_STEPS + 2 * kind()));
  reg(R_S2) = kit::sext16(psp_load_u16(TASK_EFFECT_UPDATE_TIME_LIMITS + 2 * kind()));
  psp_store_u8(sp(LAST_FRAME_SLOT), 0);
  if (!(kind() == HELD_KIND && psp_load_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE) == 1)) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, RUNNING);
  psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  if (kind() < KIND_COUNT) KIT_JUMP(psp_load_u32(TASK_EFFECT_UPDATE_FIRST_CASES + 4 * kind()));
  KIT_TAIL(effect_update_count_frame);
  KIT_END();
}

// 0x09b794f4 effect_update_copy_position: the second position = the position, then the next
// entry (the limit from the level byte).
KIT_BODY(effect_update_copy_position) {
  KIT_BEGIN(effect_update_copy_position);
  task_object_copy_words(reg(R_S4) + TASK_OBJECT_SECOND_POSITION, reg(R_S4) + TASK_OBJECT_POSITION, 4);
  KIT_TAIL(effect_update_limit_from_level);
  KIT_END();
}

// 0x09b79508 effect_update_limit_from_level: the lifetime limit = the level byte.
KIT_BODY(effect_update_limit_from_level) {
  KIT_BEGIN(effect_update_limit_from_level);
  reg(R_FP) = psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL);
  KIT_TAIL(effect_update_count_frame);
  KIT_END();
}

// 0x09b79514 effect_update_limit_from_saved_level: the lifetime limit = the saved level + 31
// (0x09b79524 the same); 0x09b79530 (effect_update_count_frame) loads the age for the lifetime
// step.
KIT_ENTRIES(effect_update_limit_from_saved_level, inner(0x09b79524), inner(0x09b79530));
KIT_BODY(effect_update_limit_from_saved_level) {
  KIT_BEGIN(effect_update_limit_from_saved_level);
  reg(R_FP) = kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY), SAVED_LEVEL_BASE);
  goto count;
  KIT_LABEL(0x09b79524);  // the same limit, a second entry
  reg(R_FP) = kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY), SAVED_LEVEL_BASE);
count:
  KIT_LABEL(0x09b79530);  // effect_update_count_frame
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER));
  KIT_TAIL(effect_update_lifetime_step);
  KIT_END();
}

// 0x09b79534 effect_update_lifetime_step: v1 the age before this frame. Past the limit the effect
// ends (record byte 0, the ended handler) and the update returns; else the kind's step.
KIT_BODY(effect_update_lifetime_step) {
  KIT_BEGIN(effect_update_lifetime_step);
  reg(R_V1) = kit::sext16(kit::add(reg(R_V1), 1));
  psp_store_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER, reg(R_V1));
  reg(R_S0) = reg(R_FP);
  if (kit::slt(reg(R_FP), reg(R_V1))) {
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);
    EFFECT_UPDATE_INSTALL(1, ENDED_STATE);
    EFFECT_UPDATE_RETURN();
  }
  reg(R_A1) = kind();
  if (reg(R_A1) < KIND_COUNT) KIT_JUMP(psp_load_u32(KIND_STEPS + 4 * reg(R_A1)));
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7b2b0 effect_update_tail: v1 = the element count; 0x09b7b2b4 (effect_update_tail_count)
// with none goes to the finish, else loads the element steps' constants; 0x09b7b344
// (task_effect_elements_step) is the element loop's head: the kind's limit, the tick, the expiry
// rule and the kind's element step.
KIT_ENTRIES(effect_update_tail, inner(0x09b7b2b4), inner(0x09b7b344));
KIT_BODY(effect_update_tail) {
  KIT_BEGIN(effect_update_tail);
  reg(R_V1) = reg(R_S6);
  KIT_LABEL(0x09b7b2b4);  // effect_update_tail_count
  reg(R_S0) = 0;
  if (s16(reg(R_V1)) < 1) KIT_TAIL(task_effect_kind_finish);
  freg(20) = std::bit_cast<f32>(0x3F333333u);
  freg(21) = std::bit_cast<f32>(0x3951B718u);
  freg(22) = std::bit_cast<f32>(0x3F4CCCCDu);
  freg(23) = std::bit_cast<f32>(0x3F3851ECu);
  freg(24) = std::bit_cast<f32>(0x3F47AE14u);
  freg(25) = 0.0f;
  freg(26) = 4.5f;
  freg(27) = std::bit_cast<f32>(0x3FE66666u);
  freg(28) = 2.0f;
  freg(29) = 1.0f;
  freg(30) = 1.5f;
  freg(31) = std::bit_cast<f32>(0x3F666666u);
  psp_store_u32(sp(FACTOR_SLOT), 0x39D1B718u);  // 0.0004

  KIT_LABEL(0x09b7b344);  // task_effect_elements_step
  {
    const s32 index = s16(reg(R_S0));
    const u32 mode = psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE);
    if (kind() == 12 || kind() == 0 || kind() == 11) {
      if (index < 3) {
        reg(R_S2) = kind() == 12 ? 1000 : 36;
        if (mode != 0) reg(R_S1) = 1;
      } else {
        reg(R_S2) = 5;
      }
    } else if (kind() == SOUND_KIND) {
      reg(R_S2) = kit::sext16(psp_load_u16(kit::add(TIMED_LIMITS, kit::mul(kit::sext8(mode), 2))));
    }
  }
  if (kind() == BURST_KIND && element_counter() == 0) {
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_REPEAT) == 0) {
      psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, BURST_WAIT);
      psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
    } else {
      reg(R_A0) = reg(R_S4);
      KIT_CALL_NOADDR(1, task_effect_next_burst_point);
    }
  }
  psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, kit::add(element_counter(), 1));
  if (s16(element_counter()) < 1) {
    advance_track();
    EFFECT_NEXT_ELEMENT();
  }
  if (s16(element_counter()) > s16(reg(R_S2))) {
    if (kind() == 12) {
      if (s16(reg(R_S0)) >= 3) {
        advance_track();
        EFFECT_NEXT_ELEMENT();
      }
      psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 0);
    } else if (kind() == BURST_KIND) {
      psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 0);
      advance_track();
      EFFECT_NEXT_ELEMENT();
    } else if (kind() == SOUND_KIND) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(2, task_effect_play_kind_sound);
      if (s16(element_counter()) <= 0) {
        advance_track();
        EFFECT_NEXT_ELEMENT();
      }
    } else if (restarts(kind())) {
      psp_store_u16(reg(R_S3) + TASK_OBJECT_ELEMENT_COUNTER, 1);
    } else if (kind() != FREE_KIND) {
      advance_track();
      EFFECT_NEXT_ELEMENT();
    }
  }
  if (kind() < KIND_COUNT) KIT_JUMP(psp_load_u32(ELEMENT_STEPS + 4 * kind()));
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7be9c task_effect_elements_next: v1 = the index + 1; 0x09b7bea0
// (task_effect_elements_loop_end) moves to the next element and loops while any is left, then on
// to the finish.
KIT_ENTRIES(task_effect_elements_next, inner(0x09b7bea0));
KIT_BODY(task_effect_elements_next) {
  KIT_BEGIN(task_effect_elements_next);
  reg(R_V1) = kit::add(reg(R_S0), 1);
  KIT_LABEL(0x09b7bea0);  // task_effect_elements_loop_end
  reg(R_S0) = kit::sext16(reg(R_V1));
  reg(R_S3) = kit::add(reg(R_S3), TASK_OBJECT_ELEMENT_SIZE);
  if (kit::slt(reg(R_S0), kit::sext16(reg(R_S6)))) KIT_TAIL(psp_func_09B7B344);
  KIT_TAIL(task_effect_kind_finish);
  KIT_END();
}

// 0x09b7beb4 task_effect_kind_finish: the kind's finish step with a1 = the kind; a kind of 42 or
// more places the draw nodes with a1 = the main node.
KIT_BODY(task_effect_kind_finish) {
  KIT_BEGIN(task_effect_kind_finish);
  reg(R_A1) = kind();
  if (reg(R_A1) < KIND_COUNT) KIT_JUMP(psp_load_u32(FINISHES + 4 * reg(R_A1)));
  reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
  KIT_TAIL(task_effect_place_models_with);
  KIT_END();
}

// 0x09b7b620 effect_element_track_spin: sample and advance; mode 0 steps the effect's level byte
// on even ages, other modes turn two angles (mode 1 also shrinks); kind 11 enlarges.
KIT_BODY(effect_element_track_spin) {
  KIT_BEGIN(effect_element_track_spin);
  EFFECT_SAMPLE(1, true);
  if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) == 0) {
    if ((psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
      psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL), 1) & 7);
    }
  } else {
    turn_angles(false);
    if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) == 1) {
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(31));
    }
  }
  if (kind() == 11) {
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(30));
  }
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7b728 effect_element_track_or_fade: selector 2 fades x, 0 samples and advances; then roll.
KIT_BODY(effect_element_track_or_fade) {
  KIT_BEGIN(effect_element_track_or_fade);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
    fade_x();
  } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 0) {
    EFFECT_SAMPLE(1, true);
  }
  roll();
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7b7cc effect_element_track_tint: roll, sample without advancing, then by kind a constant
// or a scale.
KIT_BODY(effect_element_track_tint) {
  KIT_BEGIN(effect_element_track_tint);
  roll();
  EFFECT_SAMPLE(1, false);
  if (kind() == 40) {
    scale_values(freg(29));
  } else if (kind() == 38 || kind() == 36 || kind() == 37) {
    const f32 v = kind() == 38 ? freg(23) : freg(24);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, v);
    psp_store_float(reg(R_S3) + 12, freg(25));
    if (kind() == 38) scale_values(freg(29));
  } else if (kind() == 28) {
    scale_values(freg(26));
  } else if (kind() == 27) {
    scale_values(freg(27));
  } else if (kind() == 26) {
    scale_values(freg(30));
  } else if (kind() == 13 || kind() == 25) {
    scale_values(freg(28));
  }
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7b980 effect_element_phases: by the selector and the element's mode: the shown flag, the
// level 255, full size, a random width or a sample; then roll, except where hidden at once.
KIT_BODY(effect_element_phases) {
  KIT_BEGIN(effect_element_phases);
  {
    const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
    const u32 b = kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE));
    if (p == 0) {
      psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 1 : 0);
      if (b != 0) EFFECT_NEXT_ELEMENT();
    } else if (p <= 3) {
      psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_LEVEL, 255);
      if (p == 1) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 2 ? 0 : 1);
      if (p == 2 && b <= 2) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 0 : 1);
      if (p == 3 && b <= 2) psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, b == 0 ? 0 : 1);
    }
  }
  {
    const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
    const u32 b = kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE));
    if ((p == 1 && b == 2) || (p == 2 && b == 2)) full_size();
    if ((p == 0 && b == 0) || (p == 1 && (b == 0 || b == 1)) || (p == 3 && (b == 1 || b == 2))) {
      EFFECT_SAMPLE(1, true);
    }
    if (p == 2 && b == 1) {
      EFFECT_RANDOM(2);
      psp_store_float(reg(R_S3), psp_load_float(sp(FACTOR_SLOT)) * static_cast<f32>(random_bits(reg(R_V0))) + freg(22));
      psp_store_float(reg(R_S3) + 4, 1.0f);
      psp_store_float(reg(R_S3) + 8, 1.0f);
    }
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3 && kit::sext8(psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE)) == 2 &&
      kind() == 21 && psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1) {
    psp_store_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_SHOWN, 0);
  }
  roll();
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7bc7c effect_element_track_large: sample and advance at one and a half times the size.
KIT_BODY(effect_element_track_large) {
  KIT_BEGIN(effect_element_track_large);
  EFFECT_SAMPLE(1, true);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S3) + i, psp_load_float(reg(R_S3) + i) * freg(30));
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7bce0 effect_element_random_width: a random width 0.8 to about 1.0 (and height for modes
// other than 0).
KIT_BODY(effect_element_random_width) {
  KIT_BEGIN(effect_element_random_width);
  EFFECT_RANDOM(1);
  {
    const f32 v = freg(21) * static_cast<f32>(random_bits(reg(R_V0))) + freg(22);
    psp_store_float(reg(R_S3), v);
    if (psp_load_u8(reg(R_S3) + TASK_OBJECT_ELEMENT_MODE) != 0) psp_store_float(reg(R_S3) + 4, v);
  }
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7bd60 effect_element_track_hold: sample without advancing.
KIT_BODY(effect_element_track_hold) {
  KIT_BEGIN(effect_element_track_hold);
  EFFECT_SAMPLE(1, false);
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7bd9c effect_element_spin: the three angles turn by their steps.
KIT_BODY(effect_element_spin) {
  KIT_BEGIN(effect_element_spin);
  turn_angles(true);
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7bdd0 effect_element_track_or_fade_z: selector 2 fades x, 1 samples and advances with z at
// 0.7, 0 grows z with the counter; then roll.
KIT_BODY(effect_element_track_or_fade_z) {
  KIT_BEGIN(effect_element_track_or_fade_z);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) {
    fade_x();
  } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) {
    EFFECT_SAMPLE(1, true);
    psp_store_float(reg(R_S3) + 8, psp_load_float(reg(R_S3) + 8) * freg(20));
  } else if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 0) {
    psp_store_float(reg(R_S3) + 8, time_fraction() * freg(20));
  }
  roll();
  EFFECT_NEXT_ELEMENT();
  KIT_END();
}

// 0x09b7e16c task_effect_place_models: with a1 = the main node.
KIT_BODY(task_effect_place_models) {
  KIT_BEGIN(task_effect_place_models);
  reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
  KIT_TAIL(task_effect_place_models_with);
  KIT_END();
}

// 0x09b7e170 task_effect_place_models_with: a1 the main node. Both nodes to their places by kind
// and released for the next submission (kind 19's main node held while its byte +272 is set),
// then out of the update.
KIT_BODY(task_effect_place_models_with) {
  KIT_BEGIN(task_effect_place_models_with);
  {
    const u32 n = reg(R_A1);
    const u32 object = reg(R_S4);
    if (n != 0) {
      if (kind() == 10) EFFECT_UPDATE_RETURN();
      u32 from = object + TASK_OBJECT_POSITION;
      if (kind() == BURST_KIND) from = object + TASK_EFFECT_PREVIOUS_STRIKE;
      if (one_of(kind(), {1, 4, 18, 21})) from = object + TASK_OBJECT_SECOND_POSITION;
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(n + TASK_SLOT_POSITION + i, psp_load_u32(from + i));
      const bool hide = kind() == 19 && psp_load_u8(object + TASK_EFFECT_REPEAT) != 0;
      psp_store_u32(n + TASK_SLOT_FLAGS, hide ? psp_load_u32(n + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED
                                              : psp_load_u32(n + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
    }
    const u32 s = psp_load_u32(object + TASK_EFFECT_SECOND_SLOT);
    if (s != 0) {
      if (kind() == 6) {
        for (u32 i = 0; i < 16; i += 4) psp_store_u32(s + TASK_SLOT_POSITION + i, psp_load_u32(object + TASK_OBJECT_POSITION + i));
        psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
      } else if (one_of(kind(), {2, 3, 9, 13, 22, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40})) {
        const u32 rows = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
        for (u32 r = 0; r < 3; ++r) {
          const f32 d = psp_load_float(rows + 16 * r) * 0.0f + psp_load_float(rows + 16 * r + 4) * 0.0f +
                        psp_load_float(rows + 16 * r + 8) * SECOND_NODE_BACK;
          psp_store_float(s + TASK_SLOT_POSITION + 4 * r, psp_load_float(object + TASK_OBJECT_POSITION + 4 * r) + d);
        }
        psp_store_u32(s + TASK_SLOT_POSITION + 12, psp_load_u32(object + TASK_OBJECT_POSITION + 12));
        psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
      } else if (one_of(kind(), {0, 11, 12, 15, 30, 32, 34})) {
        psp_store_float(s + TASK_SLOT_POSITION, psp_load_float(object + TASK_OBJECT_POSITION));
        psp_store_float(s + TASK_SLOT_POSITION + 4, psp_load_float(sp(GROUND_SLOT)) + SECOND_NODE_LIFT);
        psp_store_float(s + TASK_SLOT_POSITION + 8, psp_load_float(object + TASK_OBJECT_POSITION + 8));
        psp_store_u32(s + TASK_SLOT_FLAGS, psp_load_u32(s + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
      }
    }
  }
  EFFECT_UPDATE_RETURN();
  KIT_END();
}

// 0x09b7e4e8 task_effect_update_return_ra: ra reloaded; 0x09b7e4ec (task_effect_update_return)
// restores the head's registers, releases its frame and returns. Entered at its own entry it
// leaves through the inner one, so that the return is checked against the head's stack.
KIT_ENTRIES(task_effect_update_return_ra, inner(0x09b7e4ec));
KIT_BODY(task_effect_update_return_ra) {
  KIT_BEGIN(task_effect_update_return_ra);
  kit::restore(R_RA, RA_SLOT);
  KIT_TAIL(task_effect_update_return);
  KIT_LABEL(0x09b7e4ec);  // task_effect_update_return
  kit::restore(R_FP, FP_SLOT);
  for (u32 i = 0; i < 8; ++i) kit::restore(R_S0 + static_cast<int>(i), S0_SLOT + 4 * i);
  for (u32 i = 0; i < 12; ++i) freg(20 + static_cast<int>(i)) = psp_load_float(sp(F20_SLOT + 4 * i));
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
