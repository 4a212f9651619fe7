// The action-130 routine of the scripted village characters: an appearance in 21 numbered steps
// (the show-up and turn, a rising walk, a hop down, walks through four points of the village,
// then a fade-out, or in variant 1 the finale of motion 1028 with its frame-cued effects), and the
// common tail that draws a dust and sparkle trail while the character walks. One guest function:
// the entry, one registered entry per step (the targets of its step table in the lobby data)
// and the tail entries. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_variant_object.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 21;
constexpr u32 WALK_MOTION = 1027;
constexpr u32 WALK_OFFSET = 14564;  // the walks aim this far short of the target's direction
constexpr f32 EFFECT_HEIGHT = -25.0f;
const f32 RISE = std::bit_cast<f32>(0x3EE66666u);  // 0.45 a frame
const f32 TENTH = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1
// Frame layout: the outgoing words +0..+8, the scratch vectors, then the saved registers.
constexpr u32 P = 16, Z = 32, S = 48, RV = 64, SC = 80, V = 96, DRAW_A = 112;
constexpr u32 F20 = 352, S0 = 356, S1 = 360, RA = 364, FRAME = 368;

u32 counter() { return psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER); }
u32 scene() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
// The walk's variant: the signed remainder modulo 3 of the variant byte (1 and 2 count).
s32 variant() {
  return kit::as_signed(kit::sext8(psp_load_u8(psp_load_u32(MODE58_SCREEN_PTR) + LOBBY_VARIANT_OBJECT_VARIANT))) % 3;
}
f32 fl(u32 at) { return psp_load_float(at); }
void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
u32 position(u32 ch) { return ch + LOBBY_CHARACTER_POSITION; }
// The scratch point P: the character's position at the effects' height.
void effect_point(u32 ch) {
  copy_quad(reg(R_SP) + P, position(ch));
  psp_store_float(reg(R_SP) + P + 4, EFFECT_HEIGHT);
}
void set_walk_target(u32 ch, f32 x, f32 y, f32 z) { put4(ch + LOBBY_CHARACTER_WALK_TARGET, x, y, z, 0.0f); }

// The walks' turn: towards a direction WALK_OFFSET short of the target's, a tenth of the rest a
// frame; the step advances within `arrival` of the target (height included).
bool walk_frame(u32 ch, f32 arrival) {
  const u32 want = cs::facing_yaw(ch, fl(ch + LOBBY_CHARACTER_WALK_TARGET), fl(ch + LOBBY_CHARACTER_WALK_TARGET + 8));
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT, kit::sub(want, cs::yaw(ch)));
  kit::div(kit::sext16(kit::sub(psp_load_u16(ch + LOBBY_CHARACTER_TURN_AMOUNT), WALK_OFFSET)), 10);
  const u32 turn = guest_regs.lo;
  psp_store_u16(ch + LOBBY_CHARACTER_TURN_STEP, turn);
  cs::set_yaw(ch, kit::add(cs::yaw(ch), turn));
  return cs::distance_to(ch, ch + LOBBY_CHARACTER_WALK_TARGET) <= arrival;
}

}  // namespace

// animation_frame_window_test / animation_frame_reached_test(the animator of s1, layer 0, FRAME).
#define A130_TEST(N, F, FRAME)                               \
  reg(R_A0) = kit::add(reg(R_S1), LOBBY_CHARACTER_ANIMATOR); \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME);                                \
  KIT_CALL_NOADDR(N, eboot::F)
#define A130_CROSSED(N, FRAME) A130_TEST(N, animation_frame_window_test, FRAME)
#define A130_REACHED(N, FRAME) A130_TEST(N, animation_frame_reached_test, FRAME)
// spawn_class08_at_position(the scratch point, KIND, 0, no vector, SIZE).
#define A130_SPAWN(N, KIND, SIZE)        \
  reg(R_A0) = kit::add(reg(R_SP), P);    \
  reg(R_A1) = (KIND);                    \
  reg(R_A2) = 0;                         \
  reg(R_A3) = 0;                         \
  guest_regs.f[12] = (SIZE);             \
  KIT_CALL_NOADDR(N, game_sub::spawn_class08_at_position)
// sound_effect_request_at(the sound manager, BANK, ID, 0, FLAGS, 0, the position, 2; 0, 0, 0).
#define A130_SOUND_AT(N, BANK, ID, FLAGS)                      \
  psp_store_u32(reg(R_SP), 0);                                 \
  psp_store_u32(reg(R_SP) + 4, 0);                             \
  psp_store_u32(reg(R_SP) + 8, 0);                             \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                 \
  reg(R_A1) = (BANK);                                          \
  reg(R_A2) = (ID);                                            \
  reg(R_A3) = 0;                                               \
  reg(R_T0) = (FLAGS);                                         \
  reg(R_T1) = 0;                                               \
  reg(R_T2) = position(reg(R_S1));                             \
  reg(R_T3) = 2;                                               \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at)
#define A130_RANDOM(N)                       \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);   \
  reg(R_A1) = 1;                             \
  KIT_CALL_NOADDR(N, eboot::random16);       \
  reg(R_V0) = reg(R_V0) & 0xFFFF

// 0x09ac5118 lobby_char_action130: the reaction mark on every call; one step through
// ACTION130_STEPS (a step that prepares the next runs it too), then the tail. 368-byte frame:
// the outgoing words +0..+8, scratch vectors from +16, f20 +352, s0 +356, s1 the character +360,
// ra +364.
constexpr kit::frame_layout LOBBY_CHAR_ACTION130_FRAME{
    FRAME, {{R_RA, RA}, {R_S1, S1}, {R_S0, S0}, {kit::float_reg(20), F20}}};
KIT_ENTRIES(lobby_char_action130, inner(0x09ac5160), inner(0x09ac51d0), inner(0x09ac5224), inner(0x09ac5274),
            inner(0x09ac52b8), inner(0x09ac55d0), inner(0x09ac5644), inner(0x09ac5730), inner(0x09ac5784),
            inner(0x09ac57cc), inner(0x09ac5aa0), inner(0x09ac5ad0), inner(0x09ac5f7c), inner(0x09ac5fac),
            inner(0x09ac6264), inner(0x09ac6290), inner(0x09ac65e8), inner(0x09ac6624), inner(0x09ac6634),
            inner(0x09ac6df4), inner(0x09ac6df8));
KIT_BODY(lobby_char_action130) {
  KIT_BEGIN(lobby_char_action130);
  KIT_FRAME_OPEN(LOBBY_CHAR_ACTION130_FRAME);
  cs::mark_reaction(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_V0) = cs::step_of(reg(R_S1));
  if (reg(R_V0) >= STEPS) goto tail;
  KIT_JUMP(psp_load_u32(ACTION130_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ac5160);  // action130_start: shows up at its spot, the scene marked active
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_START_ACTION, psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_NUMBER));
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S1), 1025, 4, 0, 0);
  psp_store_float(position(reg(R_S1)), 10792.0f);
  psp_store_float(position(reg(R_S1)) + 4, -8.0f);
  psp_store_float(position(reg(R_S1)) + 8, 10266.0f);
  cs::set_yaw(reg(R_S1), 0x9556);
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_GROUND_HEIGHT, fl(position(reg(R_S1)) + 4));
  psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  cs::step_advance(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09ac51d0);  // action130_turn_start: phase 2, and a turn on the spot
  if (cs::layer0_ended(reg(R_S1))) {
    psp_store_u32(scene() + GAME_SUB_PROGRESS_EVENT_PHASE, 2);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S1), 1085, 4, 0, 0);
    psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_STEP, 1820);
    cs::set_turn_frames(reg(R_S1), 10);
    cs::step_advance(reg(R_S1));
  }
  goto tail;

  KIT_LABEL(0x09ac5224);  // action130_turn: ten frames of 1820, then held at 56435
  if (cs::turn_frame(reg(R_S1), false)) cs::set_yaw(reg(R_S1), 56435);
  if (cs::layer0_ended(reg(R_S1))) cs::step_advance(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09ac5274);  // action130_start_walk_0: the raised point, on into the walk
  set_walk_target(reg(R_S1), 10655.0f, 24.0f, 10431.0f);
  KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S1), 1011, 0, 0, 0);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac52b8);  // action130_walk_0: rising to 24.0, snapped onto the point within 10.0
  psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_STEP,
                cs::facing_turn(reg(R_S1), fl(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET),
                                fl(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET + 8)));
  cs::set_yaw(reg(R_S1), kit::add(cs::yaw(reg(R_S1)), cs::turn_step(reg(R_S1))) & 0xFFFF);
  {
    const f32 y = fl(position(reg(R_S1)) + 4) + RISE;
    psp_store_float(position(reg(R_S1)) + 4, y > 24.0f ? 24.0f : y);
  }
  psp_store_float(reg(R_S1) + LOBBY_CHARACTER_GROUND_HEIGHT, fl(position(reg(R_S1)) + 4));
  if (cs::distance_to(reg(R_S1), reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET) <= 10.0f) {
    copy_quad(position(reg(R_S1)), reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET);
    cs::set_yaw(reg(R_S1), 0xDC73);
    cs::step_advance(reg(R_S1));
  }
  goto tail;

  KIT_LABEL(0x09ac55d0);  // action130_hop_start: held in place, the landing point set; on into the hop
  copy_quad(reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET, position(reg(R_S1)));
  put4(reg(R_S1) + LOBBY_CHARACTER_MOVE_TARGET, 10578.0f, 3.0f, 10394.0f, 0.0f);
  psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_STEP, kit::neg(1300));
  cs::set_turn_frames(reg(R_S1), 7);
  KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S1), 1026, 4, 0, 0);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac5644);  // action130_hop: six frames of turn pinned to the hold point, then the move
  cs::set_turn_frames(reg(R_S1), kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_FRAMES)), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_FRAMES))) > 0) {
    cs::set_yaw(reg(R_S1), kit::add(cs::yaw(reg(R_S1)), cs::turn_step(reg(R_S1))));
    copy_quad(position(reg(R_S1)), reg(R_S1) + LOBBY_CHARACTER_WALK_TARGET);
  } else {
    cs::set_yaw(reg(R_S1), 0xB8E5);
    if (psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_TURN_FRAMES) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 5;
      KIT_CALL_NOADDR(5, lobby_char_displacement_start);
      psp_store_float(reg(R_S1) + LOBBY_CHARACTER_MOVE_STEP + 4, 0.0f);
    } else if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_MOVE_FRAMES))) > 0) {
      psp_store_float(reg(R_S1) + LOBBY_CHARACTER_MOVE_STEP + 4, fl(reg(R_S1) + LOBBY_CHARACTER_MOVE_STEP + 4) - 2.0f);
      if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_MOVE_FRAMES))) < 3) {
        psp_store_float(reg(R_S1) + LOBBY_CHARACTER_GROUND_HEIGHT, 0.0f);
      }
    }
  }
  A130_CROSSED(6, 21.0f);
  if (reg(R_V0) != 0) {
    copy_quad(position(reg(R_S1)), reg(R_S1) + LOBBY_CHARACTER_MOVE_TARGET);
    cs::step_advance(reg(R_S1));
  }
  goto tail;

  KIT_LABEL(0x09ac5730);  // action130_await_motion_end: the frame-77 mark of the model's material 7
  A130_CROSSED(7, 77.0f);
  if (reg(R_V0) == 1) {
    const u32 materials = psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_MATERIALS);
    if (materials != 0) psp_store_u8(materials + MODEL_MATERIAL_SIZE * 7 + MODEL_MATERIAL_ALPHA, 255);
  }
  if (cs::layer0_ended(reg(R_S1))) cs::step_advance(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09ac5784);  // action130_start_walk_1
  set_walk_target(reg(R_S1), 10314.0f, 3.0f, 10851.0f);
  KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S1), WALK_MOTION, 0, 0, 0);
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3, 0);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac57cc);  // action130_walk_1: the sub-counter counts the frames the motion has ended
  if (walk_frame(reg(R_S1), 130.0f)) cs::step_advance(reg(R_S1));
  if (cs::layer0_ended(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3,
                 kit::add(psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3), 1));
  }
  goto tail;

  KIT_LABEL(0x09ac5aa0);  // action130_start_walk_2
  set_walk_target(reg(R_S1), 9941.0f, 3.0f, 11547.0f);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac5ad0);  // action130_walk_2: the fifth ended motion picks the variant's event
  if (walk_frame(reg(R_S1), 130.0f)) cs::step_advance(reg(R_S1));
  reg(R_S0) = psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3);
  if (reg(R_S0) < 5 && cs::layer0_ended(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3, kit::add(reg(R_S0), 1));
    if (psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3) != 5) goto tail;
    cs::set_countdown(reg(R_S1), 0);
    if (variant() == 2) {
      psp_store_float(reg(R_S1) + LOBBY_CHARACTER_ANIM_SPEED, 4.0f);
      effect_point(reg(R_S1));
      A130_SPAWN(9, 2, 6.0f);
      A130_SPAWN(10, 4, 7.0f);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 10;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(11, game_sub::spawn_class13_on_owner);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(12, eboot::model_draw_flags);
      psp_store_u32(reg(R_SP), 0);
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 7;
      reg(R_A2) = 116;
      reg(R_A3) = 0;
      reg(R_T1) = 1;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(13, eboot::sound_effect_request);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(14, eboot::model_draw_flags);
      A130_SOUND_AT(15, 7, 40, reg(R_V0));
      psp_store_u16(reg(R_S1) + LOBBY_CHARACTER_RELEASE_VALUE, 0);
    } else if (variant() == 1) {
      KIT_CALL_NOADDR_WITH(16, psp_func_09ABD108, kit::reg(R_S1), 1028, 4, 0, 0);
      cs::set_step(reg(R_S1), 20);
    }
    goto tail;
  }
  if (variant() == 2 && reg(R_S0) == 4) {
    A130_CROSSED(17, 106.0f);
    if (reg(R_V0) == 1) {
      A130_SOUND_AT(18, 3, 24, 96);
    }
  }
  goto tail;

  KIT_LABEL(0x09ac5f7c);  // action130_start_walk_3
  set_walk_target(reg(R_S1), 9809.0f, 3.0f, 12343.0f);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac5fac);  // action130_walk_3
  if (walk_frame(reg(R_S1), 130.0f)) cs::step_advance(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09ac6264);  // action130_start_walk_4
  set_walk_target(reg(R_S1), 10880.0f, 3.0f, 15090.0f);
  cs::step_advance(reg(R_S1));

  KIT_LABEL(0x09ac6290);  // action130_walk_4: arrival starts the fade count at 15 (16 after this frame)
  if (walk_frame(reg(R_S1), 50.0f)) {
    cs::set_countdown(reg(R_S1), 15);
    cs::step_advance(reg(R_S1));
  }
  if (variant() == 2 && (psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN) == 2 ||
                         psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN) == 4)) {
    effect_point(reg(R_S1));
    A130_SPAWN(19, 2, 6.0f);
    A130_SPAWN(20, 4, 7.0f);
  }
  cs::set_countdown(reg(R_S1), kit::add(psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1));
  goto tail;

  KIT_LABEL(0x09ac65e8);  // action130_fade_out
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA, kit::sub(psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA), 16));
  if (cs::countdown_done(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA, 0);
    psp_store_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS, psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN);
    cs::step_advance(reg(R_S1));
  }
  goto tail;

  KIT_LABEL(0x09ac6624);  // action130_hold: the scene released, on every frame
  psp_store_u8(scene() + GAME_SUB_PROGRESS_EVENT_RUNNING, 0);
  goto tail;

  KIT_LABEL(0x09ac6634);  // action130_finale: effects cued by the frames of motion 1028, f20 the size
  psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_STEP_COUNTDOWN, 2);
  if (cs::layer0_ended(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA, 0);
    psp_store_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS, psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN);
    cs::set_step(reg(R_S1), 17);
    goto sinking;
  }
  guest_regs.f[20] = 4.0f;
  // Effect A between frames 4 and 400, on every fourth counter value.
  A130_REACHED(21, 4.0f);
  if (reg(R_V0) != 0) {
    A130_REACHED(22, 400.0f);
    if (reg(R_V0) == 0 && (counter() & 3) == 0) {
      A130_RANDOM(23);
      reg(R_S0) = kit::add(89, reg(R_V0) & 3);
      effect_point(reg(R_S1));
      psp_store_float(reg(R_SP) + P + 4, fl(position(reg(R_S1)) + 4) - 30.0f);
      put4(reg(R_SP) + Z, 0.0f, 0.0f, 0.0f, 0.0f);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = FINALE_EFFECT_A_KEYS;
      reg(R_A2) = kit::add(reg(R_SP), S);
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN)));
      KIT_CALL_NOADDR(24, eboot::game_data_lookup_entry_a);
      psp_store_u32(reg(R_SP), FINALE_EFFECT_A_CURVE_1);
      psp_store_u32(reg(R_SP) + 4, FINALE_EFFECT_A_CURVE_2);
      reg(R_A0) = 4109;
      reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), 102464);
      reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), 103520);
      reg(R_A3) = reg(R_S0);
      reg(R_T0) = 16;
      reg(R_T1) = kit::add(reg(R_SP), P);
      reg(R_T2) = kit::add(reg(R_SP), Z);
      reg(R_T3) = kit::add(reg(R_SP), S);
      KIT_CALL_NOADDR(25, game_sub::spawn_class21_b);
    }
  }
  // Effect C between frames 10 and 150, on every sixth counter value.
  A130_REACHED(26, 10.0f);
  if (reg(R_V0) != 0) {
    A130_REACHED(27, 150.0f);
    if (reg(R_V0) == 0 && counter() % 6 == 0) {
      copy_quad(reg(R_SP) + P, position(reg(R_S1)));
      A130_RANDOM(28);
      psp_store_float(reg(R_SP) + P + 4, fl(reg(R_SP) + P + 4) + (80.0f + static_cast<f32>(reg(R_V0) % 20)));
      A130_RANDOM(29);
      put4(reg(R_SP) + RV, 0.0f, 0.0f, static_cast<f32>(kit::as_signed(reg(R_V0))), 0.0f);
      put4(reg(R_SP) + SC, 2.0f, 2.0f, 2.0f, 0.0f);
      psp_store_u32(reg(R_SP), FINALE_EFFECT_C_CURVE_1);
      psp_store_u32(reg(R_SP) + 4, FINALE_EFFECT_C_CURVE_2);
      psp_store_u32(reg(R_SP) + 8, FINALE_EFFECT_C_CURVE_3);
      reg(R_A0) = 4109;
      reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), 102464);
      reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), 103520);
      reg(R_A3) = 36;
      reg(R_T0) = 20;
      reg(R_T1) = kit::add(reg(R_SP), P);
      reg(R_T2) = kit::add(reg(R_SP), RV);
      reg(R_T3) = kit::add(reg(R_SP), SC);
      KIT_CALL_NOADDR(30, game_sub::managed_object_spawn_effect_a);
    }
  }
  // One burst at frame 392, 394 or 396.
  A130_CROSSED(31, 392.0f);
  if (reg(R_V0) == 0) {
    A130_CROSSED(32, 394.0f);
    if (reg(R_V0) == 0) {
      A130_CROSSED(33, 396.0f);
    }
  }
  if (reg(R_V0) == 1) {
    effect_point(reg(R_S1));
    A130_SPAWN(34, 8, guest_regs.f[20]);
    A130_SPAWN(35, 4, 2.25f);
  }
  // The joint-6 effect at frame 544.
  A130_CROSSED(36, 544.0f);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_SP), P);
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(37, eboot::model_joint_position_get);
    psp_store_float(reg(R_SP) + P + 4, EFFECT_HEIGHT);
    put4(reg(R_SP) + V, 0.4f, 1.0f, 0.4f, 0.0f);
    reg(R_A0) = kit::add(reg(R_SP), P);
    reg(R_A1) = 2;
    reg(R_A2) = 0;
    reg(R_A3) = kit::add(reg(R_SP), V);
    KIT_CALL_NOADDR(38, game_sub::spawn_class08_scaled_at_position);
    A130_SPAWN(39, 4, 1.0f);
  }
  // The scatter point around the character, every frame.
  A130_RANDOM(40);
  guest_regs.f[20] = 2.0f + TENTH * static_cast<f32>(reg(R_V0) & 0x0A);
  effect_point(reg(R_S1));
  A130_RANDOM(41);
  psp_store_u32(reg(R_SP) + DRAW_A, kit::sub(reg(R_V0) % 96, 48));
  A130_RANDOM(42);
  psp_store_float(reg(R_SP) + P, fl(reg(R_SP) + P) + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) % 96, 48))));
  psp_store_float(reg(R_SP) + P + 8,
                  fl(reg(R_SP) + P + 8) + static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_SP) + DRAW_A))));
  A130_REACHED(43, 6.0f);
  if (reg(R_V0) == 0) {
    A130_SPAWN(44, 2, guest_regs.f[20]);
    A130_SPAWN(45, 4, 1.5f * guest_regs.f[20]);
  }
  A130_REACHED(46, 0.0f);
  if (reg(R_V0) != 0) {
    A130_REACHED(47, 460.0f);
    if (reg(R_V0) == 0 && (counter() & 3) == 0) {
      A130_REACHED(48, 360.0f);
      if (reg(R_V0) != 0) {
        guest_regs.f[20] = guest_regs.f[20] * 0.3f;
      } else {
        A130_REACHED(49, 340.0f);
        if (reg(R_V0) != 0) guest_regs.f[20] = guest_regs.f[20] * 0.65f;
      }
      A130_SPAWN(50, 4, 1.5f * guest_regs.f[20]);
      A130_RANDOM(51);
      if ((reg(R_V0) & 1) == 1) {
        A130_SPAWN(52, 8, 0.33f * guest_regs.f[20]);
      } else {
        psp_store_float(reg(R_SP) + P + 4, fl(reg(R_SP) + P + 4) - 15.0f);
        A130_SPAWN(53, 0, guest_regs.f[20]);
      }
    }
  }
sinking:
  A130_REACHED(54, 512.0f);
  if (reg(R_V0) != 0) psp_store_float(position(reg(R_S1)) + 4, fl(position(reg(R_S1)) + 4) - 1.0f);
  cs::set_countdown(reg(R_S1), kit::add(psp_load_u32(reg(R_S1) + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1));

tail:
  KIT_LABEL(0x09ac6df4);  // action130_tail
  reg(R_A0) = psp_load_u16(reg(R_S1) + LOBBY_CHARACTER_MOTION_CODE);
  KIT_LABEL(0x09ac6df8);  // action130_trail_effects: dust (and in variant 2 sparkles) while it walks
  if (reg(R_A0) != WALK_MOTION || psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ALPHA) < 129) goto leave;
  reg(R_S0) = 0;
  {
    const u32 step = cs::step_of(reg(R_S1));
    if (step >= 11 && step <= 16 && psp_load_u8(reg(R_S1) + LOBBY_CHARACTER_ACTION_STEP_3) == 5 && variant() == 2) {
      if ((counter() & 1) == 0) {
        effect_point(reg(R_S1));
        A130_RANDOM(55);
        A130_SPAWN(56, 2, static_cast<f32>(reg(R_V0) & 0x14) * TENTH + 2.0f);
        reg(R_S0) = 1;
      }
      if (counter() % 28 == 4) {
        A130_SOUND_AT(57, 3, 31, 96);
      }
    } else if (counter() % 10 == 0) {
      reg(R_S0) = 1;
    }
  }
  if (reg(R_S0) == 1) {
    const f32 degrees = static_cast<f32>(kit::sub(cs::yaw(reg(R_S1)), 0x4000) & 0xFFFF) * 360.0f / 65536.0f;
    const f32 theta = degrees / 360.0f * 6.2831855f;
    f32 sine, cosine;
    cs::sin_cos(theta, sine, cosine);
    copy_quad(reg(R_SP) + P, position(reg(R_S1)));
    psp_store_float(reg(R_SP) + P, fl(reg(R_SP) + P) + -50.0f * sine);
    psp_store_float(reg(R_SP) + P + 4, EFFECT_HEIGHT);
    psp_store_float(reg(R_SP) + P + 8, fl(reg(R_SP) + P + 8) + -50.0f * cosine);
    A130_SPAWN(58, 4, 3.0f);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
