// The class-0x16 float's per-frame update (its six states and the common tail) and the routines
// it calls: the physics step, the return launch, the line flash, its sounds and its splashes.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>
#include <cmath>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class16.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class16;

// Moves a fishing float through flight, landing, floating, darting, return and hold, one step per
// frame, driven by the owner's motion id. The update jumps to the block of the current state,
// which changes position, velocity and state; the shared tail then handles the flash, the leash,
// the slot's copy of the position and the area test. The anchor is the resting point on the water
// until class16_begin_return overwrites it with the return target. The state count is shared too:
// it holds the last pull value while floating and counts frames in the return and hold states.
constexpr u32 OWNER_ON_SURFACE = 0x80000;  // actor_flag_mask_test: the owner still fishes
constexpr u32 MOTION_FLOAT = 806, MOTION_DART = 807, MOTION_RETURN_A = 808, MOTION_RETURN_B = 809,
              MOTION_RETURN_C = 810;
constexpr f32 DAMPING = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2
constexpr f32 HOMING = std::bit_cast<f32>(0x3DB851ECu);   // 0.09
constexpr f32 LEASH = 100.0f;
constexpr u32 SOUND_BANK = 1, SOUND_VOLUME = 96, SOUND_DISTANCE_CLASS = 1;
constexpr u32 SOUND_SPLASH = 46, SOUND_CATCH = 112;
constexpr u32 DARK_AREA = 239;  // the splash's flag is set in this area

// Update frame (64 bytes): s0 (object) +0, s1 (m, the owner's motion) +4, s2 (the pull count)
// +8, ra +12, f20 (the splash size) +16, the kick +32, the state record +48.
constexpr u32 UPDATE_FRAME = 64, UPDATE_KICK = 32, UPDATE_RECORD = 48;

// The helpers below find the object through s0, so they work only after a routine has saved s0 and
// loaded the object into it.
u32 o() { return kit::reg(R_S0); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
u32 state() { return psp_load_u8(o() + MANAGED_CLASS16_STATE); }
void set_state(u32 s) { psp_store_u8(o() + MANAGED_CLASS16_STATE, s); }
f32 y() { return ld(o() + MANAGED_OBJECT_POSITION + 4); }
f32 anchor_y() { return ld(o() + MANAGED_CLASS16_ANCHOR + 4); }
// The pulled flag shares its byte with other bits, so only that bit is cleared.
void clear_pulled() { psp_store_u8(o() + MANAGED_CLASS16_COLOUR, psp_load_u8(o() + MANAGED_CLASS16_COLOUR) & ~MANAGED_CLASS16_PULLED); }
void zero_quad_xyz(u32 a) {
  for (u32 k = 0; k < 12; k += 4) st(a + k, 0.0f);
}
// m: the owner's motion id, less 1000 in the lobby.
u32 owner_motion() {
  // Lobby ids are shifted down so one set of comparisons serves both places: 1807 in the lobby
  // reads as 807, the dart motion.
  u32 m = psp_load_u16(owner() + MODEL_OBJECT_MOTION_IDS);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) m = kit::sub(m, LOBBY_MOTION_OFFSET);
  return kit::sext16(m);
}
// Clamped to the anchor height from above, then pushed up below it or damped at it.
void float_at_anchor() {
  // Both branches accelerate upward, so only clamp_to_anchor keeps the float from rising away. At
  // rest vy settles at 2.5: damped to 0.5, it lifts the float 0.5, gains 2.0 again, and the next
  // clamp takes the lift back.
  if (y() < anchor_y()) {
    st(o() + MANAGED_CLASS16_ACCELERATION, 1.0f);
  } else {
    st(o() + MANAGED_CLASS16_VELOCITY + 4, ld(o() + MANAGED_CLASS16_VELOCITY + 4) * DAMPING);
    st(o() + MANAGED_CLASS16_ACCELERATION, 2.0f);
  }
}
void clamp_to_anchor() {
  if (y() > anchor_y()) st(o() + MANAGED_OBJECT_POSITION + 4, anchor_y());
}

}  // namespace

// The splash (kind, size) and sound (kind) at the float's position; N numbers the calls.
#define C16_SPLASH(N, POSITION, KIND, SIZE)                      \
  do {                                                           \
    reg(R_A0) = o();                                             \
    reg(R_A1) = (POSITION);                                      \
    reg(R_A2) = (KIND);                                          \
    guest_regs.f[12] = ld(o() + MANAGED_CLASS16_SURFACE);                        \
    guest_regs.f[13] = (SIZE);                                   \
    KIT_CALL_NOADDR(N, class16_spawn_splash);                    \
  } while (0)
// An exit: the record into the state when it is set, and the update ends at once.
#define C16_EXIT(N, RECORD)                                                    \
  do {                                                                         \
    MANAGED_STATE_SET(N, o(), (RECORD), reg(R_SP) + UPDATE_RECORD);           \
    goto leave;                                                                \
  } while (0)

// 0x09c930c0 class16_update: a0 object. One frame of the float: its state's block, then the
// common tail, or an exit that switches the state record and ends the update at once.
constexpr kit::frame_layout CLASS16_UPDATE_FRAME{UPDATE_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
// The inner entries are the addresses of the labels in the body. The first six start the state
// blocks in state order, and the last two enter the tail.
KIT_ENTRIES(class16_update, inner(0x09c93148), inner(0x09c931c4), inner(0x09c9324c), inner(0x09c93624),
            inner(0x09c9394c), inner(0x09c93c08), inner(0x09c93d44), inner(0x09c93d48));
KIT_BODY(class16_update) {
  KIT_BEGIN(class16_update);
  KIT_FRAME_OPEN(CLASS16_UPDATE_FRAME);
  managed_save_float(20, 16);
  reg(R_S0) = reg(R_A0);
  // Read once before the jump, because the state blocks compare s1 and do not load the motion
  // again.
  reg(R_S1) = owner_motion();
  // The 16-bit counter may wrap without harm to the dart's every-eighth-frame test, since 65536 is
  // a multiple of 8.
  psp_store_u16(o() + MANAGED_CLASS16_FRAMES, kit::add(psp_load_u16(o() + MANAGED_CLASS16_FRAMES), 1));
  // The block address comes from a table in guest memory, one word per state. A state number past
  // the table skips the blocks and runs only the tail.
  if (state() < MANAGED_CLASS16_STATE_COUNT_ALL) KIT_JUMP(psp_load_u32(CLASS16_UPDATE_STATE_BLOCKS + 4 * state()));
  goto tail;

  KIT_LABEL(0x09c93148);  // state 0: flight
  KIT_CALL_NOADDR_WITH(1, class16_physics_step, o());
  // The float comes to rest 5 below the surface height, so a surface at 100 gives a resting y of
  // 95. The position is corrected before it is copied to the anchor, otherwise the anchor would
  // keep the overshoot of the last step.
  if (y() < ld(o() + MANAGED_CLASS16_SURFACE) - 5.0f) {
    st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_CLASS16_SURFACE) - 5.0f);
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_CLASS16_ANCHOR + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    C16_SPLASH(2, o() + MANAGED_CLASS16_ANCHOR, 0, 1.0f);
    zero_quad_xyz(o() + MANAGED_CLASS16_VELOCITY);
    st(o() + MANAGED_CLASS16_ACCELERATION, 0.0f);
    set_state(MANAGED_CLASS16_STATE_LANDED);
    // The floating state compares this count with the owner's pull value, so starting from zero
    // makes a first value of 1 count as a new pull.
    psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, 0);
  }
  goto tail;

  KIT_LABEL(0x09c931c4);  // state 1: landed
  reg(R_A0) = owner();
  reg(R_A1) = OWNER_ON_SURFACE;
  KIT_CALL_NOADDR(3, eboot::actor_flag_mask_test);
  // An exit jumps past the tail, so on this frame the flash, the slot's position and the area test
  // are left alone and no second record can replace this one.
  if (reg(R_V0) == 0) C16_EXIT(4, STATE_END_LANDED);
  if (kit::as_signed(reg(R_S1)) == MOTION_FLOAT) set_state(MANAGED_CLASS16_STATE_FLOATING);
  goto tail;

  KIT_LABEL(0x09c9324c);  // state 2: floating
  reg(R_A0) = owner();
  reg(R_A1) = OWNER_ON_SURFACE;
  KIT_CALL_NOADDR(5, eboot::actor_flag_mask_test);
  if (reg(R_V0) == 0) C16_EXIT(6, STATE_END_FLOATING);
  reg(R_S2) = kit::sext8(psp_load_u8(owner() + PLAYER_CHARACTER_BYTE_1520));
  // Only a rise of the owner's byte above the value stored last frame is a new pull; a steady
  // value gives no further splash or kick. Going from 0 to 1 takes 21 from vy, going from 1 to 3
  // takes 23.
  if (s16_at(o() + MANAGED_CLASS16_STATE_COUNT) < kit::as_signed(reg(R_S2))) {
    C16_SPLASH(7, o() + MANAGED_OBJECT_POSITION, 0, 1.0f);
    KIT_CALL_NOADDR_WITH(8, class16_play_sound, o(), o() + MANAGED_OBJECT_POSITION, 0);
    st(o() + MANAGED_CLASS16_VELOCITY + 4, ld(o() + MANAGED_CLASS16_VELOCITY + 4) - (static_cast<f32>(kit::as_signed(reg(R_S2))) + 20.0f));
    psp_store_u8(o() + MANAGED_CLASS16_COLOUR, psp_load_u8(o() + MANAGED_CLASS16_COLOUR) | MANAGED_CLASS16_PULLED);
  }
  // Stored even when it falls, so a later rise is noticed again.
  psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, reg(R_S2));
  if (kit::as_signed(reg(R_S2)) <= 0) clear_pulled();
  // The clamp comes first so the height test in float_at_anchor sees the corrected y. A pull of 1
  // at the anchor with vy 0 gives -21, damped to -4.2, and the step below then sinks the float by
  // 4.2.
  clamp_to_anchor();
  float_at_anchor();
  // While the pull lasts, upward speed is dropped before the step, so the float stays under
  // instead of bobbing back up.
  if ((psp_load_u8(o() + MANAGED_CLASS16_COLOUR) & MANAGED_CLASS16_PULLED) != 0 && ld(o() + MANAGED_CLASS16_VELOCITY + 4) > 0.0f) st(o() + MANAGED_CLASS16_VELOCITY + 4, 0.0f);
  if (kit::as_signed(reg(R_S1)) == MOTION_RETURN_C) {
    clear_pulled();
    psp_store_u16(o() + MANAGED_CLASS16_RETURN_MODE, 2);
    reg(R_A0) = o();
    KIT_CALL_NOADDR(9, class16_begin_return);
  } else if (kit::as_signed(reg(R_S1)) == MOTION_RETURN_B) {
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    // This return waits until the animation test for frame 26 answers 1. Until then the float goes
    // on floating under the same motion.
    guest_regs.f[12] = 26.0f;
    KIT_CALL_NOADDR(10, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      clear_pulled();
      psp_store_u16(o() + MANAGED_CLASS16_RETURN_MODE, 1);
      reg(R_A0) = o();
      KIT_CALL_NOADDR(11, class16_begin_return);
    }
  } else if (kit::as_signed(reg(R_S1)) == MOTION_RETURN_A) {
    clear_pulled();
    psp_store_u16(o() + MANAGED_CLASS16_RETURN_MODE, 0);
    reg(R_A0) = o();
    KIT_CALL_NOADDR(12, class16_begin_return);
  } else if (kit::as_signed(reg(R_S1)) == MOTION_DART) {
    clear_pulled();
    set_state(MANAGED_CLASS16_STATE_DARTING);
    {
      const u32 v = o() + MANAGED_CLASS16_VELOCITY;
      // The dart heads away from the owner. Only x and z are replaced, so the current vy still
      // counts in the length. An offset of 300 and 400 with vy 0 has length 500 and gives the
      // direction (0.6, 0, 0.8), or (1.8, 0, 2.4) at speed 3.
      st(v, ld(o() + MANAGED_OBJECT_POSITION) - ld(owner() + MODEL_OBJECT_POSITION));
      st(v + 8, ld(o() + MANAGED_OBJECT_POSITION + 8) - ld(owner() + MODEL_OBJECT_POSITION + 8));
      const f32 x = ld(v), vy = ld(v + 4), z = ld(v + 8);
      const f32 length = std::sqrt(x * x + vy * vy + z * z);
      // A zero length would divide by zero, so the vector then stays zero.
      if (length != 0.0f) {
        st(v, x / length);
        st(v + 4, vy / length);
        st(v + 8, z / length);
      }
      // Five item ids select the slow dart. The choice is stored because the darting state reads
      // it each frame for the kick, its angle range and the splash size.
      const u32 selector = psp_load_u16(owner() + PLAYER_CHARACTER_ITEM_HANDED);
      const bool slow = selector == 1212 || selector == 240 || selector == 231 || selector == 234 || selector == 233;
      const f32 speed = slow ? 1.0f : 3.0f;
      for (u32 k = 0; k < 12; k += 4) st(v + k, ld(v + k) * speed);
      psp_store_u16(o() + MANAGED_CLASS16_DART_FAST, slow ? 0 : 1);
    }
    // The low six bits less 32 give a turn of -32 to 31. The state is already darting here, so if
    // no flash is running the tail makes a second draw in the same frame.
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    turn::about_y(o() + MANAGED_CLASS16_VELOCITY, static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3F, 32))));
  }
  // Runs after a return launch as well, so the first move of the return flight happens in the
  // frame that starts it.
  KIT_CALL_NOADDR_WITH(14, class16_physics_step, o());
  goto tail;

  KIT_LABEL(0x09c93624);  // state 3: darting
  // The size is kept in f20 because it must survive the calls made before the splashes below use
  // it.
  guest_regs.f[20] = psp_load_u16(o() + MANAGED_CLASS16_DART_FAST) != 0 ? 3.0f : 1.5f;
  {
    // The braces around these locals are needed: C++ does not allow the jumps to the tail and the
    // exit to pass over initialised variables in the same scope.
    const f32 k = psp_load_u16(o() + MANAGED_CLASS16_DART_FAST) != 0 ? 0.5f : 0.2f;
    // The kick is a share of the present velocity, built on the guest stack because the turn
    // helper takes a guest address.
    for (u32 i = 0; i < 12; i += 4) st(reg(R_SP) + UPDATE_KICK + i, ld(o() + MANAGED_CLASS16_VELOCITY + i) * k);
  }
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const bool fast = psp_load_u16(o() + MANAGED_CLASS16_DART_FAST) != 0;
    // A fast dart turns its kick by -8192 to 8191, a slow one by -16384 to 16383. The subtraction
    // wraps for small draws, and the signed view turns it back into a negative angle: a fast draw
    // of 0 gives -8192.
    const u32 turn_by = kit::sub(reg(R_V0) & (fast ? 0x3FFFu : 0x7FFFu), fast ? 8192u : 16384u);
    turn::about_y(reg(R_SP) + UPDATE_KICK, static_cast<f32>(kit::as_signed(turn_by)));
    for (u32 i = 0; i < 12; i += 4) st(o() + MANAGED_CLASS16_VELOCITY + i, ld(o() + MANAGED_CLASS16_VELOCITY + i) + ld(reg(R_SP) + UPDATE_KICK + i));
  }
  clamp_to_anchor();
  // Counts the object's own frames, not those of the dart, so the first splash may come up to
  // seven frames after the dart begins.
  if ((psp_load_u16(o() + MANAGED_CLASS16_FRAMES) & 7) == 0) {
    C16_SPLASH(16, o() + MANAGED_OBJECT_POSITION, 1, guest_regs.f[20]);
    KIT_CALL_NOADDR_WITH(17, class16_play_sound, o(), o() + MANAGED_OBJECT_POSITION, 0);
  }
  float_at_anchor();
  if (kit::as_signed(reg(R_S1)) == MOTION_RETURN_A) {
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 16.0f;
    KIT_CALL_NOADDR(18, eboot::animation_frame_window_test);
    // Until the window test answers 1, the dart continues although the owner's motion has already
    // changed.
    if (reg(R_V0) == 1) {
      psp_store_u16(o() + MANAGED_CLASS16_RETURN_MODE, 0);
      reg(R_A0) = o();
      KIT_CALL_NOADDR(19, class16_begin_return);
      // Starting the return changes the anchor and velocity but not the position, so this splash
      // still appears where the float leaves the water.
      C16_SPLASH(20, o() + MANAGED_OBJECT_POSITION, 2, guest_regs.f[20]);
      KIT_CALL_NOADDR_WITH(21, class16_play_sound, o(), o() + MANAGED_OBJECT_POSITION, 1);
    }
  } else if (kit::as_signed(reg(R_S1)) != MOTION_DART) {
    C16_EXIT(22, STATE_END_DARTING);
  }
  KIT_CALL_NOADDR_WITH(23, class16_physics_step, o());
  goto tail;

  KIT_LABEL(0x09c9394c);  // state 4: return flight
  {
    const s32 mode = s16_at(o() + MANAGED_CLASS16_RETURN_MODE), m = kit::as_signed(reg(R_S1));
    // The return goes on only while the owner plays the motion that belongs to the stored mode;
    // any other motion ends it at once.
    if (!((mode == 0 && m == static_cast<s32>(MOTION_RETURN_A)) || (mode == 1 && m == static_cast<s32>(MOTION_RETURN_B)) ||
          (mode == 2 && m == static_cast<s32>(MOTION_RETURN_C)))) {
      C16_EXIT(24, STATE_END_RETURN);
    }
  }
  psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, kit::add(psp_load_u16(o() + MANAGED_CLASS16_STATE_COUNT), 1));
  {
    const s32 mode = s16_at(o() + MANAGED_CLASS16_RETURN_MODE);
    f32 s = mode == 0 ? 0.3f : 0.5f;
    const s32 n = mode == 1 ? 27 : mode == 2 ? 40 : 35;
    if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1) s = 0.3f;
    if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) != 1 && ld(o() + MANAGED_CLASS16_DRAW_SCALE) > s) {
      // The step is sized so a scale of 1.0 reaches its goal as the flight ends: mode 0 loses 0.7
      // / 35 = 0.02 a frame. The clamp below catches the last step going past it.
      st(o() + MANAGED_CLASS16_DRAW_SCALE, ld(o() + MANAGED_CLASS16_DRAW_SCALE) - (1.0f - s) / static_cast<f32>(n));
      if (ld(o() + MANAGED_CLASS16_DRAW_SCALE) < s) st(o() + MANAGED_CLASS16_DRAW_SCALE, s);
    }
    // The goal scale and frame count stay in f20 and s2, where the arrival code reads them, also
    // for variant 1, which does not shrink on the way.
    guest_regs.f[20] = s;
    reg(R_S2) = static_cast<u32>(n);
  }
  if (s16_at(o() + MANAGED_CLASS16_RETURN_MODE) == 2) {
    if (s16_at(o() + MANAGED_CLASS16_STATE_COUNT) < 40) {
      for (u32 k = 0; k < 12; k += 4) {
        // Each frame covers 9% of the distance left: from 100 away it moves 9, then 8.19. The 39
        // steps before the exit leave about 2.5 of the 100. Acceleration is zero in this mode, so
        // the step adds nothing to vy.
        st(o() + MANAGED_CLASS16_VELOCITY + k, (ld(o() + MANAGED_CLASS16_ANCHOR + k) - ld(o() + MANAGED_OBJECT_POSITION + k)) * HOMING);
      }
      KIT_CALL_NOADDR_WITH(25, class16_physics_step, o());
      goto tail;
    }
    C16_EXIT(26, STATE_END_RETURN_OVER);
  }
  // With the step made at launch, the float has moved 35 or 27 times when this count is reached.
  // It then snaps to the owner's joint, which hides any difference from the computed target.
  if (s16_at(o() + MANAGED_CLASS16_STATE_COUNT) >= kit::as_signed(reg(R_S2))) {
    reg(R_A0) = owner();
    reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_A2) = HELD_JOINT;
    KIT_CALL_NOADDR(27, eboot::model_joint_position_get);
    st(o() + MANAGED_OBJECT_POSITION + 4, y() - 10.0f);
    set_state(MANAGED_CLASS16_STATE_HELD);
    psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, 0);
    // Velocity and acceleration must both be zero, or the physics step below would carry the float
    // off the joint it was just placed on.
    zero_quad_xyz(o() + MANAGED_CLASS16_VELOCITY);
    st(o() + MANAGED_CLASS16_ACCELERATION, 0.0f);
    st(o() + MANAGED_CLASS16_DRAW_SCALE, guest_regs.f[20]);
  }
  KIT_CALL_NOADDR_WITH(28, class16_physics_step, o());
  goto tail;

  KIT_LABEL(0x09c93c08);  // state 5: held
  {
    // Mode 2 has no hold and would end here. The other modes hold for as long as their motion
    // lasts, up to the limit in s2.
    const s32 mode = s16_at(o() + MANAGED_CLASS16_RETURN_MODE), m = kit::as_signed(reg(R_S1));
    if (mode == 0 && m == static_cast<s32>(MOTION_RETURN_A)) {
      reg(R_S2) = 50;
    } else if (mode == 1 && m == static_cast<s32>(MOTION_RETURN_B)) {
      reg(R_S2) = 20;
    } else {
      C16_EXIT(29, STATE_END_HOLD);
    }
  }
  // Counted before the test, so a limit of 20 gives 19 further frames on the joint and ends on the
  // twentieth.
  psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, kit::add(psp_load_u16(o() + MANAGED_CLASS16_STATE_COUNT), 1));
  if (s16_at(o() + MANAGED_CLASS16_STATE_COUNT) >= kit::as_signed(reg(R_S2))) C16_EXIT(30, STATE_END_HOLD_OVER);
  // The position is fetched again each frame because the held float follows the joint and this
  // state runs no physics step.
  reg(R_A0) = owner();
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = HELD_JOINT;
  KIT_CALL_NOADDR(31, eboot::model_joint_position_get);
  st(o() + MANAGED_OBJECT_POSITION + 4, y() - 10.0f);

tail:
  KIT_LABEL(0x09c93d44);  // the tail, with the object passed on
  // An entry at the next label skips this load, so a0 must already hold the object there, and s0
  // too, since the rest of the tail reads it.
  reg(R_A0) = o();
  KIT_LABEL(0x09c93d48);  // class16_update_tail
  KIT_CALL_NOADDR(32, class16_flash_update);
  if (state() == MANAGED_CLASS16_STATE_DARTING) {
    const f32 dx = ld(o() + MANAGED_OBJECT_POSITION) - ld(o() + MANAGED_CLASS16_ANCHOR);
    const f32 dy = ld(o() + MANAGED_OBJECT_POSITION + 4) - ld(o() + MANAGED_CLASS16_ANCHOR + 4);
    const f32 dz = ld(o() + MANAGED_OBJECT_POSITION + 8) - ld(o() + MANAGED_CLASS16_ANCHOR + 8);
    const f32 d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Darting speed can build up from frame to frame, so the position is pulled back to 100 from
    // the anchor along the same line. At an offset of (75, 0, 100) the distance is 125, k is 0.8
    // and the offset becomes (60, 0, 80). The velocity is not changed.
    if (d > LEASH) {
      const f32 k = LEASH / d;
      st(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_CLASS16_ANCHOR) + dx * k);
      st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_CLASS16_ANCHOR + 4) + dy * k);
      st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MANAGED_CLASS16_ANCHOR + 8) + dz * k);
    }
  }
  {
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    // An object without a slot skips the copy. It comes after the leash, so the slot gets the
    // final position of the frame.
    if (slot != 0) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
  }
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(33, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) MANAGED_STATE_SET(34, o(), STATE_END_AREA, reg(R_SP) + UPDATE_RECORD);
leave:
  // Exits and the normal path meet here, and f20 must be restored while the stack frame that holds
  // it is still open.
  managed_restore_float(20, 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c93e78 class16_physics_step: a0 object. The move, then the acceleration into vy.
KIT_BODY(class16_physics_step) {
  KIT_ENTER(class16_physics_step);
  for (u32 k = 0; k < 12; k += 4) {
    // The move uses the velocity from before this frame's acceleration, so a new acceleration
    // first shows in the position one step later.
    st(reg(R_A0) + MANAGED_OBJECT_POSITION + k, ld(reg(R_A0) + MANAGED_OBJECT_POSITION + k) + ld(reg(R_A0) + MANAGED_CLASS16_VELOCITY + k));
  }
  st(reg(R_A0) + MANAGED_CLASS16_VELOCITY + 4, ld(reg(R_A0) + MANAGED_CLASS16_VELOCITY + 4) + ld(reg(R_A0) + MANAGED_CLASS16_ACCELERATION));
  KIT_RETURN();
}

// 0x09c93ea8 class16_vertical_launch_speed: f12 start height, f13 end height, f14 acceleration,
// f15 frames, a1 vector. Only the vector's y: the speed that reaches the end in that time.
KIT_BODY(class16_vertical_launch_speed) {
  KIT_ENTER(class16_vertical_launch_speed);
  {
    const f32 frames = guest_regs.f[15];
    // The average climb per frame less half the acceleration over the flight. From 0 to 150 in 35
    // frames at -2 this gives 4.29 + 35 = 39.29. The frame count must not be zero.
    st(reg(R_A1) + 4, (guest_regs.f[13] - guest_regs.f[12]) / frames - 0.5f * guest_regs.f[14] * frames);
  }
  KIT_RETURN();
}

// 0x09c93ed0 class16_begin_return: a0 object. The return target beside the owner, state 4, and
// the launch that reaches it in the mode's time (mode 2 homes in instead). 32-byte frame: s0
// (object) +0, ra +12.
constexpr kit::frame_layout CLASS16_BEGIN_RETURN_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class16_begin_return);
KIT_BODY(class16_begin_return) {
  KIT_BEGIN(class16_begin_return);
  KIT_FRAME_OPEN(CLASS16_BEGIN_RETURN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 a = o() + MANAGED_CLASS16_ANCHOR;
    // The offset is turned by the owner's yaw before the owner's position is added; the other
    // order would swing the target around the world origin. An unturned offset with the owner at
    // (1000, 0, 1000) gives (1020, 150, 1100).
    st(a, 20.0f);
    st(a + 4, 150.0f);
    st(a + 8, 100.0f);
    turn::about_y(a, static_cast<f32>(kit::as_signed(psp_load_u32(owner() + GAME_ACTOR_YAW))));
    for (u32 k = 0; k < 12; k += 4) st(a + k, ld(owner() + MODEL_OBJECT_POSITION + k) + ld(a + k));
  }
  set_state(MANAGED_CLASS16_STATE_RETURN);
  {
    const s32 mode = s16_at(o() + MANAGED_CLASS16_RETURN_MODE);
    // The homing mode computes its velocity each frame from the anchor, so it starts at rest and
    // skips the launch speed, which would write a vy.
    if (mode != 0 && mode != 1) {
      st(o() + MANAGED_CLASS16_ACCELERATION, 0.0f);
      zero_quad_xyz(o() + MANAGED_CLASS16_VELOCITY);
      goto counted;
    }
    st(o() + MANAGED_CLASS16_ACCELERATION, mode == 0 ? -2.0f : -1.0f);
    const f32 frames = mode == 0 ? 35.0f : 27.0f;
    const f32 hx = ld(o() + MANAGED_CLASS16_ANCHOR) - ld(o() + MANAGED_OBJECT_POSITION);
    const f32 hz = ld(o() + MANAGED_CLASS16_ANCHOR + 8) - ld(o() + MANAGED_OBJECT_POSITION + 8);
    const f32 d = std::sqrt(hx * hx + hz * hz);
    // Horizontal speed is constant over the flight. An offset of 210 and 280 is 350 away, so over
    // 35 frames the speed is 10, split into 6 and 8. A zero distance gives zero speed instead of a
    // division by zero.
    const f32 speed = d / frames;
    st(o() + MANAGED_CLASS16_VELOCITY, d != 0.0f ? hx / d * speed : 0.0f);
    st(o() + MANAGED_CLASS16_VELOCITY + 8, d != 0.0f ? hz / d * speed : 0.0f);
    guest_regs.f[12] = y();
    guest_regs.f[13] = anchor_y();
    guest_regs.f[14] = ld(o() + MANAGED_CLASS16_ACCELERATION);
    guest_regs.f[15] = frames;
    // The launch routine writes only the y of this vector, so the x and z just stored survive.
    reg(R_A1) = o() + MANAGED_CLASS16_VELOCITY;
  }
  KIT_CALL_NOADDR(1, class16_vertical_launch_speed);
counted:
  // Drops the pull value left from floating, since the return state counts its frames from zero.
  psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94188 class16_flash_update: a0 object. Outside the dart no flash; a flash shows four
// frames; a new one starts on one draw in eight. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS16_FLASH_UPDATE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class16_flash_update);
KIT_BODY(class16_flash_update) {
  KIT_BEGIN(class16_flash_update);
  if (psp_load_u8(reg(R_A0) + MANAGED_CLASS16_STATE) != MANAGED_CLASS16_STATE_DARTING) {
    // This early return and the next come before the frame is opened, so they have nothing to
    // restore.
    psp_store_u8(reg(R_A0) + MANAGED_CLASS16_FLASH_ON, 0);
    KIT_RETURN();
  }
  if (psp_load_u8(reg(R_A0) + MANAGED_CLASS16_FLASH_ON) != 0) {
    // A flash starts at frame 0 and is on for 0, 1, 2 and 3. The update that reaches 4 turns it
    // off and returns without a draw, so a new flash can start one frame later at the earliest.
    const u32 frame = kit::add(psp_load_u8(reg(R_A0) + MANAGED_CLASS16_FLASH_FRAME), 1) & 0xFF;
    psp_store_u8(reg(R_A0) + MANAGED_CLASS16_FLASH_FRAME, frame);
    if (frame >= 4) psp_store_u8(reg(R_A0) + MANAGED_CLASS16_FLASH_ON, 0);
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(CLASS16_FLASH_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  if ((reg(R_V0) & 7) == 0) {
    psp_store_u8(o() + MANAGED_CLASS16_FLASH_ON, 1);
    psp_store_u8(o() + MANAGED_CLASS16_FLASH_FRAME, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c945a8 class16_play_sound: a0 object, a1 position, a2 kind (s16). Kind 0 the splash, 1
// the catch, others nothing. 32-byte frame: the request's stack words +0..+8, ra +28.
constexpr kit::frame_layout CLASS16_PLAY_SOUND_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(class16_play_sound);
KIT_BODY(class16_play_sound) {
  KIT_BEGIN(class16_play_sound);
  {
    const s32 kind = kit::as_signed(kit::sext16(reg(R_A2)));
    if (kind != 0 && kind != 1) KIT_RETURN();
    reg(R_A2) = kind == 0 ? SOUND_SPLASH : SOUND_CATCH;
  }
  KIT_FRAME_OPEN(CLASS16_PLAY_SOUND_FRAME);
  // The id and position are taken out of a0 and a1 first, because the next lines reuse both
  // registers for the request. An id of 0x16000009 gives 0x16.
  reg(R_T1) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_T2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = SOUND_BANK;
  reg(R_A3) = 0;
  reg(R_T0) = SOUND_VOLUME;
  reg(R_T3) = SOUND_DISTANCE_CLASS;
  // The eight argument registers are taken, so the last three arguments go on the stack, all zero.
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94650 class16_spawn_splash: a0 object, a1 position, a2 kind (s16), f12 surface height,
// f13 size. Class-0x08 splashes 15 above the surface: kinds 1 and 2 a pair, others one. 48-byte
// frame: s0 (kind) +0, s1 (flag) +4, ra +12, f20 (size) +16, the point +32.
constexpr kit::frame_layout CLASS16_SPAWN_SPLASH_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class16_spawn_splash);
KIT_BODY(class16_spawn_splash) {
  KIT_BEGIN(class16_spawn_splash);
  KIT_FRAME_OPEN(CLASS16_SPAWN_SPLASH_FRAME);
  managed_save_float(20, 16);
  reg(R_S0) = kit::sext16(reg(R_A2));
  // Size, kind and flag move to saved registers because the second splash needs them after the
  // first call.
  guest_regs.f[20] = guest_regs.f[13];
  st(reg(R_SP) + 32, ld(reg(R_A1)));
  // Only x and z come from the caller's position. The height comes from the surface, so a float
  // under water still splashes above it.
  st(reg(R_SP) + 36, guest_regs.f[12] + 15.0f);
  st(reg(R_SP) + 40, ld(reg(R_A1) + 8));
  st(reg(R_SP) + 44, 0.0f);
  reg(R_S1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == DARK_AREA ? 1 : 0;
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = reg(R_S0) == 1 ? 3 : reg(R_S0) == 2 ? 4 : 7;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(1, spawn_class08_at_position);
  if (reg(R_S0) == 1 || reg(R_S0) == 2) {
    // The second splash of a pair reuses the point 5 higher: with the surface at 0 the two are at
    // 15 and 20.
    st(reg(R_SP) + 36, ld(reg(R_SP) + 36) + 5.0f);
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = reg(R_S0) == 1 ? 0 : 1;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 0;
    // Loaded again because f12 is an argument register that the first call may have changed.
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(2, spawn_class08_at_position);
  }
  managed_restore_float(20, 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
