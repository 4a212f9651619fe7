// The follow camera's frame (controller 0): activation, the distance level the pad changes, the
// heading with the target-camera mod's patch site, then the eye and look point kept out of walls
// and above the floor, the look-up limit, the output and its blend. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

// TARGETCAM_JUMP is the MIPS jump to TARGETCAM_HOOK: its low 26 bits, 0x02787D80, times 4 give
// 0x09E1F600. The two constants must change together, or the test would match a jump that leads
// elsewhere.
constexpr u32 TARGETCAM_PATCH_SITE = 0x088874F4;
constexpr u32 TARGETCAM_JUMP = 0x0A787D80;
constexpr u32 TARGETCAM_HOOK = 0x09E1F600;
// The three fields of view are the bit patterns of floats in radians, because they are stored with
// integer writes; 0x3F75BE0B is about 0.96.
constexpr u32 FOV_LEVEL_0 = 0x3F75BE0B;             // 55 degrees
constexpr u32 FOV_LEVELS = 0x3F5F66F3;              // 50 degrees
constexpr u32 FOV_OBSTRUCTED = 0x3F9C61AB;          // 70 degrees
constexpr f32 EYE_RADIUS = 28.0f;
constexpr f32 PROBE_RADIUS = 33.0f;

// The 464-byte frame: ra +60, s7..s0 +56..+28, f21 +24, f20 +20; the offset vector (0, height,
// distance) at +336, its look height at +332 (ours), and the sweep points (ours): a start at
// +352, the reachable points P1 +368, P2 +384, Q +400, P3 +416.
constexpr u32 FRAME = 464;
constexpr u32 F_LOOK_HEIGHT = 332;
constexpr u32 F_OFFSET = 336;
constexpr u32 F_START = 352;
constexpr u32 F_P1 = 368;
constexpr u32 F_P2 = 384;
constexpr u32 F_Q = 400;
constexpr u32 F_P3 = 416;

// Addresses are taken from the current stack pointer, so this holds only between frame_open and
// frame_close.
u32 frame(u32 offset) { return reg(R_SP) + offset; }
u32 state() { return reg(R_S4); }
// Read again from the state at each use, since the level match can replace the entry in the middle
// of a frame.
u32 entry() { return psp_load_u32(state() + FOLLOW_CAMERA_STATE_ENTRY); }

// collision_sweep_test's arguments: the map, start, end, out point, mask 0x8009 or 4, radius.
void sweep_args(u32 start, u32 end, u32 out, u32 mask, f32 radius) {
  // Loads the argument registers only; the caller makes the call itself. The answer is the low
  // byte of v0, and callers take the out point only when that byte is not zero.
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = start;
  reg(R_A2) = end;
  reg(R_A3) = out;
  reg(R_T0) = mask;
  freg(12) = radius;
}
void eye_sweep_args(u32 start, u32 end, u32 out) { sweep_args(start, end, out, COLLISION_MASK_EYE, EYE_RADIUS); }

// The eye's height eased toward the desired eye and its x and z taken from it.
void eye_approach(f32 k) {
  // Only the height is smoothed, because x and z already move smoothly with the eased heading.
  // With k = 0.125, an eye at 100 and a desired height of 180 give 110 this frame.
  const u32 s = state();
  st(s + FOLLOW_CAMERA_STATE_EYE + 4, lerp(ld(s + FOLLOW_CAMERA_STATE_EYE + 4), ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4), k));
  st(s + FOLLOW_CAMERA_STATE_EYE, ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE));
  st(s + FOLLOW_CAMERA_STATE_EYE + 8, ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 8));
}

// Height is ignored and the root is not taken, so callers compare with a squared limit or take the
// root themselves.
f32 horizontal_square(u32 a, u32 b) {
  const f32 dx = ld(a) - ld(b), dz = ld(a + 8) - ld(b + 8);
  return dx * dx + dz * dz;
}

}  // namespace

// 0x08886e50 follow_camera_update: a0 controller. One routine in one 464-byte frame whose labels
// other code enters: s0 Camera, s1 the level of the frame (6 obstructed, 7 falling), s2 the
// setup, s3 the focus actor, s4 the FollowCameraState, s5 the controller, s6 the value that
// becomes the auto-turn flag; f20 = 0.5 and f21 the floor margin in the placement.
KIT_ENTRIES(follow_camera_update, inner(0x088874f8), inner(0x0888751c), inner(0x08887610),
            inner(0x08887614), inner(0x088876f0), inner(0x08887740), inner(0x08887744),
            inner(0x08888384));
KIT_BODY(follow_camera_update) {
  // State that must outlive a call or a label sits in the saved registers or in emulated memory,
  // never in a C++ local. Each block therefore loads s, c and camera again after a call, and an
  // entry at an inner label finds what it needs. The braces also keep the gotos from crossing
  // initialised locals, which C++ forbids.
  KIT_BEGIN(follow_camera_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, 60);
  kit::save(R_S7, 56);
  kit::save(R_S6, 52);
  kit::save(R_S5, 48);
  kit::save(R_S4, 44);
  kit::save(R_S3, 40);
  kit::save(R_S2, 36);
  kit::save(R_S1, 32);
  kit::save(R_S0, 28);
  psp_store_float(frame(24), freg(21));
  psp_store_float(frame(20), freg(20));
  reg(R_S0) = psp_load_u32(CAMERA_PTR);
  reg(R_S5) = reg(R_A0);
  // Another view is active. Clearing the run byte makes the next active frame snap to the desired
  // pose instead of easing from an old one. This exit comes before s4 is set, so the follow state
  // stays as it was.
  if (psp_load_u8(reg(R_S0) + CAMERA_VIEW_INDEX) != 0) {
    psp_store_u8(reg(R_S5) + CAMERA_CONTROLLER_PRODUCED, 0);
    psp_store_u8(reg(R_S5) + CAMERA_CONTROLLER_RUN, 0);
    psp_store_u8(reg(R_S5) + CAMERA_CONTROLLER_BLEND, 0);
    goto epilogue;
  }
  reg(R_S4) = reg(R_S5) + CAMERA_CONTROLLER_STATE;
  // With bit 0 of the game flags set, the stored pose is written out again and nothing advances:
  // no pad input, no timers, no sweeps.
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
    const u32 c = reg(R_S5), s = reg(R_S4);
    copy_quad(c + CAMERA_CONTROLLER_EYE, s + FOLLOW_CAMERA_STATE_EYE);
    copy_quad(c + CAMERA_CONTROLLER_TARGET, s + FOLLOW_CAMERA_STATE_LOOK);
    psp_store_u32(c + CAMERA_CONTROLLER_ROLL, psp_load_u32(s + FOLLOW_CAMERA_STATE_AUX));
    psp_store_u32(c + CAMERA_CONTROLLER_FOV, psp_load_u32(s + FOLLOW_CAMERA_STATE_FOV));
    goto epilogue;
  }
  reg(R_S3) = psp_load_u32(reg(R_S0) + CAMERA_FOCUS_ACTOR);
  reg(R_S2) = psp_load_u32(reg(R_S0) + CAMERA_ZONE_ENTRY);
  psp_store_u8(reg(R_S5) + CAMERA_CONTROLLER_PRODUCED, 1);
  psp_store_u8(reg(R_S0) + CAMERA_FOLLOW_ACTIVE, 1);
  psp_store_u8(reg(R_S0) + CAMERA_FOLLOW_MARK, 255);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(1, follow_camera_control_mode);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(2, camera_pad_latch);
  {
    const u32 s = reg(R_S4), setup = reg(R_S2);
    // Keeps the eye as it was before this frame moves it; the move check near the end compares the
    // new eye with it.
    copy_quad(s + FOLLOW_CAMERA_STATE_REFERENCE, s + FOLLOW_CAMERA_STATE_EYE);
    // This goal lasts only while falling with no obstruction count. The level branch below writes
    // its own goal, and any obstruction count replaces the goal after that.
    psp_store_u32(s + FOLLOW_CAMERA_STATE_FOV_GOAL, psp_load_u32(psp_load_u32(s + FOLLOW_CAMERA_STATE_TABLE) + CAMERA_DISTANCE_ENTRY_FOV));
    // A setup whose eye kind is 0 carries its own distance table; any other kind uses the default
    // one.
    psp_store_u32(s + FOLLOW_CAMERA_STATE_TABLE,
                  psp_load_u8(setup + CAMERA_SETUP_RECORD_EYE_KIND) == 0 ? setup + CAMERA_SETUP_RECORD_KEYS : FOLLOW_DISTANCE_TABLE_DEFAULT);
  }
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(3, camera_fall_watch);
  {
    const u32 s = reg(R_S4), camera = reg(R_S0);
    // Falling and full obstruction borrow a fixed entry without touching the camera's level byte,
    // so the player's chosen level is back when they end. Falling is tested first and wins over
    // obstruction.
    if (reg(R_V0) == 1) {
      psp_store_u32(s + FOLLOW_CAMERA_STATE_ENTRY, FOLLOW_DISTANCE_ENTRY_FALL);
      reg(R_S1) = 7;
    } else if (psp_load_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION) == 60) {
      psp_store_u32(s + FOLLOW_CAMERA_STATE_ENTRY, FOLLOW_DISTANCE_ENTRY_OBSTRUCTED);
      reg(R_S1) = 6;
    } else {
      const u32 pressed = psp_load_u16(s + FOLLOW_CAMERA_STATE_PAD_PRESSED);
      // Any nonzero swap value exchanges the two level buttons, while the turn direction further
      // down reverses only for the value 2.
      const bool swapped = psp_load_u8(game_state() + GAME_STATE_PAD_SWAP) != 0;
      const u32 lower = swapped ? 0x10 : 0x40, raise = swapped ? 0x40 : 0x10;
      const u32 before = psp_load_u8(camera + CAMERA_DISTANCE_LEVEL);
      // The level stays within 0 to 4, and the test for at least 1 stops the byte wrapping to 255.
      // With both buttons pressed, level 2 goes to 1 and back to 2, which counts as no change, but
      // level 0 ends at 1.
      if ((pressed & lower) != 0 && before >= 1) psp_store_u8(camera + CAMERA_DISTANCE_LEVEL, before - 1);
      const u32 lowered = psp_load_u8(camera + CAMERA_DISTANCE_LEVEL);
      if ((pressed & raise) != 0 && lowered < 4) psp_store_u8(camera + CAMERA_DISTANCE_LEVEL, lowered + 1);
      const u32 level = psp_load_u8(camera + CAMERA_DISTANCE_LEVEL);
      // While the hold count runs, a blocked eye on the target side goes straight to its reachable
      // point, so a new distance shows at once.
      if (level != before) psp_store_u8(s + FOLLOW_CAMERA_STATE_HOLD, 8);
      const u32 table = psp_load_u32(s + FOLLOW_CAMERA_STATE_TABLE);
      if (level == 0) {
        // Level 0 uses the sixth entry of the table, index 5; levels 1 to 4 use the entry with
        // their own index.
        psp_store_u32(s + FOLLOW_CAMERA_STATE_ENTRY, table + 5 * CAMERA_DISTANCE_ENTRY_SIZE);
        psp_store_u32(s + FOLLOW_CAMERA_STATE_FOV_GOAL, FOV_LEVEL_0);
      } else {
        psp_store_u32(s + FOLLOW_CAMERA_STATE_ENTRY, table + CAMERA_DISTANCE_ENTRY_SIZE * level);
        psp_store_u32(s + FOLLOW_CAMERA_STATE_FOV_GOAL, FOV_LEVELS);
      }
      reg(R_S1) = level;
    }
    // Runs after all three branches, so any nonzero obstruction count widens the view, even before
    // it reaches the 60 that changes the entry.
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_OBSTRUCTION) != 0) psp_store_u32(s + FOLLOW_CAMERA_STATE_FOV_GOAL, FOV_OBSTRUCTED);
  }
  // The default for the auto-turn flag. Paths that jump to the heading step without setting s6
  // clear the flag there.
  reg(R_S6) = 0;
  {
    const u32 s = reg(R_S4), c = reg(R_S5), camera = reg(R_S0), actor = reg(R_S3);
    if (psp_load_u8(camera + CAMERA_HEADING_REQUEST) != 0) {
      psp_store_u8(s + FOLLOW_CAMERA_STATE_NEAR_SIDE, 0);
      // Angles are 16-bit with 0x10000 as a full turn, so adding 0x8000 gives the opposite
      // direction and the store drops the carry: a yaw of 0xC000 gives 0x4000. Only the goal is
      // set, so the camera swings round instead of jumping.
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, psp_load_u32(actor + PLAYER_CHARACTER_REFERENCE_YAW) + 0x8000);
      goto heading_step;
    }
    const u32 source = psp_load_u8(c + CAMERA_CONTROLLER_HEADING_SOURCE);
    if (source != 255) {
      // A one-shot request: 255 means none, and it is put back before use. The heading comes from
      // the named controller's eye and target and goes into both goal and heading, so the camera
      // takes over in that direction without turning.
      psp_store_u8(c + CAMERA_CONTROLLER_HEADING_SOURCE, 255);
      const u32 other = camera + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE * source;
      const u32 heading = view_heading(other + CAMERA_CONTROLLER_EYE, other + CAMERA_CONTROLLER_TARGET);
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, heading);
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING, heading);
      psp_store_u8(s + FOLLOW_CAMERA_STATE_HOLD, 1);
      goto heading_step;
    }
    // Coming from view 2 or higher, the heading is taken from the camera's goal pose. View 1 is
    // treated separately after the heading step.
    if (psp_load_u8(camera + CAMERA_VIEW_BEFORE) >= 2) {
      const u32 heading = view_heading(camera + CAMERA_GOAL_EYE, camera + CAMERA_GOAL_TARGET);
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, heading);
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING, heading);
      goto heading_step;
    }
    const u32 held = psp_load_u16(s + FOLLOW_CAMERA_STATE_PAD_HELD);
    if ((held & 0xA0) != 0) {
      // 1150 units is about 6.3 degrees a frame. The step is halved at 60 frames a second to keep
      // the same turning speed. Holding both directions adds and subtracts the same step, leaving
      // the goal unchanged.
      u32 step = fps60_enabled() ? 575 : 1150;
      if (psp_load_u8(game_state() + GAME_STATE_PAD_SWAP) == 2) step = kit::neg(step);
      if ((held & 0x80) != 0) psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::add(psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL), step));
      if ((held & 0x20) != 0) psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::sub(psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL), step));
      psp_store_u8(s + FOLLOW_CAMERA_STATE_HOLD, 8);
      goto heading_step;
    }
  }
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(4, follow_camera_snap_test);
  if (reg(R_V0) == 0) {
    // The auto-turn label takes the controller in a0, so it is loaded again after the call.
    reg(R_A0) = reg(R_S5);
    goto auto_turn;
  }
  // The target-camera mod's patch site: its jump word continues in the mod, which comes back at
  // 0x088874f8 with its angle in a0.
  if (psp_load_u32(TARGETCAM_PATCH_SITE) == TARGETCAM_JUMP) {
    reg(R_V1) = 1;
    KIT_JUMP(TARGETCAM_HOOK);
  }
  reg(R_A0) = psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW);
  KIT_LABEL(0x088874f8);  // follow_camera_face_behind
  {
    const u32 s = reg(R_S4);
    // The angle in a0 is the direction to face; the goal is its opposite, which puts the eye
    // behind. Reading the old auto-turn flag into s6 makes the later store leave that flag
    // unchanged.
    psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::add(reg(R_A0), 0x8000));
    psp_store_u8(s + FOLLOW_CAMERA_STATE_TURNING, 1);
    psp_store_u8(s + FOLLOW_CAMERA_STATE_HOLD, 20);
    reg(R_S6) = psp_load_u8(s + FOLLOW_CAMERA_STATE_AUTO_TURN);
  }
  goto heading_step;
auto_turn:;
  KIT_LABEL(0x0888751c);  // follow_camera_auto_turn, a0 = the controller
  KIT_CALL_NOADDR(5, camera_fall_watch);
  // The control mode is read as a signed byte, so 0x80 to 0xFF switch the automatic turn off. Only
  // the exact value 1 in the game state's byte blocks it.
  if (reg(R_V0) == 0 && kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_CONTROL_MODE))) >= 0 &&
      psp_load_u8(game_state() + GAME_STATE_NO_AUTO_TURN) != 1) {
    const u32 s = reg(R_S4);
    reg(R_A0) = reg(R_S5);
    // The turn still needed to get behind the actor, wrapped to 16 bits. Flipping bit 15 is the
    // same as adding half a turn. The step that comes back is added to the goal, and the heading
    // then eases after it.
    reg(R_A1) = kit::sub(psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW) ^ 0x8000, psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL)) & 0xFFFF;
    freg(12) = psp_load_u8(s + FOLLOW_CAMERA_STATE_CONTROL_MODE) == 0 ? 4096.0f : 0.0f;
    freg(13) = 26624.0f;
    freg(14) = std::bit_cast<f32>(0x39638E39u);  // 1 / 4608
    KIT_CALL_NOADDR(6, camera_turn_step);
    psp_store_u16(reg(R_S4) + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::add(psp_load_u16(reg(R_S4) + FOLLOW_CAMERA_STATE_HEADING_GOAL), reg(R_V0)));
    reg(R_S6) = 1;
    goto heading_step;
  }
  {
    // Behind ease: an eighth of the way toward straight behind the actor, once.
    const u32 s = reg(R_S4);
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_NEAR_SIDE) != 0) {
      const u32 goal = psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL);
      // Straight behind gives a difference of 0x8000, whose eighth is 4096, so subtracting 4096
      // leaves the goal still. A goal 0x800 too far gives 0x7800, then 0xF00, and a step of
      // -0x100, an eighth of the error. Clearing the near-side byte stops a repeat until the
      // eye-side sweep sets it again.
      const u32 behind = kit::sub(psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW), goal) & 0xFFFF;
      psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::sub(kit::add(goal, behind >> 3), 4096));
      psp_store_u8(s + FOLLOW_CAMERA_STATE_NEAR_SIDE, 0);
    }
    reg(R_S6) = 0;
  }
heading_step:;
  KIT_LABEL(0x08887610);
  // An entry at the next label skips this store and keeps the flag already in the state.
  psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_AUTO_TURN, reg(R_S6));
  KIT_LABEL(0x08887614);  // follow_camera_heading_step
  {
    const u32 s = reg(R_S4);
    const u32 goal = psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING_GOAL);
    // Sign extension picks the shorter way round. From 0xF000 to a goal of 0x1000 the difference
    // is +0x2000, so a quarter step gives 0xF800. The shift rounds down, so a positive difference
    // of 1 to 3 no longer moves the heading.
    const u32 diff = kit::sext16(kit::sub(goal, psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING)));
    psp_store_u16(s + FOLLOW_CAMERA_STATE_HEADING, kit::add(psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING), kit::sra(diff, 2)));
    const u32 left = kit::sub(goal, psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING)) & 0xFFFF;
    // The turn counts as done within 0xFFF units either way, just under 22.5 degrees; the second
    // test covers negative differences after the wrap.
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_TURNING) != 0 && (left < 0x1000 || left >= 0xF001))
      psp_store_u8(s + FOLLOW_CAMERA_STATE_TURNING, 0);
  }
  // The rest of this stage is for a change from view 1, and only when no automatic turn is marked.
  // The flag is read from memory because s6 need not hold it on every way in.
  if (psp_load_u8(reg(R_S0) + CAMERA_VIEW_BEFORE) != 1 || psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_AUTO_TURN) != 0)
    goto place;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = 20;
  KIT_CALL_NOADDR(7, camera_blend_start);
  if (psp_load_u8(game_state() + GAME_STATE_NO_AUTO_TURN) == 0) goto place;
  // Level match: the entry of levels 2 to 4 whose eye height is nearest the shoulder camera's.
  reg(R_A0) = 2;
  reg(R_A1) = psp_load_u32(reg(R_S4) + FOLLOW_CAMERA_STATE_TABLE) + 2 * CAMERA_DISTANCE_ENTRY_SIZE;
  // The height of view 1's eye above the actor, the same measure as an entry's height. The loop
  // keeps everything in registers because its label can be entered from outside: a0 level, a1
  // entry, f1 this height, f2 best square, v1 best level.
  freg(1) = ld(reg(R_S0) + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE + CAMERA_CONTROLLER_EYE + 4) - ld(reg(R_S3) + GAME_ACTOR_POSITION + 4);
  freg(2) = std::bit_cast<f32>(0x4CBEBC20u);  // 1.0e8
  reg(R_V1) = 0;
match_level:;
  KIT_LABEL(0x088876f0);  // follow_camera_match_level
  {
    const f32 d = ld(reg(R_A1) + CAMERA_DISTANCE_ENTRY_HEIGHT) - freg(1);
    const f32 square = d * d;
    // The strict comparison lets the lower level win a tie. With entry heights of 100, 160 and 240
    // and an eye at 190, the squares are 8100, 900 and 2500, so level 3 is kept.
    if (square < freg(2)) {
      freg(2) = square;
      reg(R_V1) = reg(R_A0);
    }
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_A1) = kit::add(reg(R_A1), CAMERA_DISTANCE_ENTRY_SIZE);
    if (reg(R_A0) < 5) goto match_level;
    // The match is stored as the camera's own level, so later pad presses step from it.
    psp_store_u8(reg(R_S0) + CAMERA_DISTANCE_LEVEL, reg(R_V1));
    psp_store_u32(reg(R_S4) + FOLLOW_CAMERA_STATE_ENTRY, psp_load_u32(reg(R_S4) + FOLLOW_CAMERA_STATE_TABLE) + CAMERA_DISTANCE_ENTRY_SIZE * reg(R_V1));
  }
place:;
  KIT_LABEL(0x08887740);
  // The offset has no sideways part. An entry at the next label skips this store, so x must
  // already be in the frame there.
  psp_store_u32(frame(F_OFFSET), 0);
  KIT_LABEL(0x08887744);  // follow_camera_place
  // Offsets by the focus actor's situation: far view, low view, or the entry's own.
  {
    const u32 view = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_SPECIAL_STANCE);
    // Any stance except 0 and 3 uses fixed offsets and ignores the distance entry; stance 3 goes
    // straight to the low view.
    if (view != 0 && view != 3) {
      st(frame(F_OFFSET + 4), 400.0f);
      st(frame(F_OFFSET + 8), 400.0f);
      st(frame(F_LOOK_HEIGHT), 100.0f);
      goto offsets_done;
    }
    if (view == 3) goto low_view;
  }
  // Four byte-pair tests share one outcome, and the first match picks the low view. The argument
  // registers are filled again each time because a call need not preserve them.
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = 17;
  KIT_CALL_NOADDR(8, actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto low_view;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = 27;
  KIT_CALL_NOADDR(9, actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto low_view;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = 30;
  KIT_CALL_NOADDR(10, actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto low_view;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = 58;
  KIT_CALL_NOADDR(11, actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto low_view;
  st(frame(F_OFFSET + 4), ld(entry() + CAMERA_DISTANCE_ENTRY_HEIGHT));
  st(frame(F_OFFSET + 8), ld(entry() + CAMERA_DISTANCE_ENTRY_RANGE));
  st(frame(F_LOOK_HEIGHT), ld(entry() + CAMERA_DISTANCE_ENTRY_LOOK_HEIGHT));
  goto offsets_done;
low_view:
  // The eye sits 20 above the actor's position and looks at a point 30 above it, so the view tilts
  // slightly up. The range still follows the chosen level.
  st(frame(F_OFFSET + 4), 20.0f);
  st(frame(F_OFFSET + 8), ld(entry() + CAMERA_DISTANCE_ENTRY_RANGE));
  st(frame(F_LOOK_HEIGHT), 30.0f);
offsets_done:
  {
    const u32 s = reg(R_S4), c = reg(R_S5);
    const Vec3 a = load3(reg(R_S3) + GAME_ACTOR_POSITION);
    st(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4, a.y + ld(frame(F_LOOK_HEIGHT)));
    st(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET, a.x);
    st(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 8, a.z);
    // Turning (0, height, distance) about the vertical axis moves only x and z. The eye's height
    // is then added to the actor's own y and not to the look point's, so a change of look height
    // does not lift the eye.
    const Vec3 r = rotate(0.0f, to_radians(psp_load_u16(s + FOLLOW_CAMERA_STATE_HEADING)), 0.0f, load3(frame(F_OFFSET)));
    st(s + FOLLOW_CAMERA_STATE_DESIRED_EYE, ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET) + r.x);
    st(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4, a.y + r.y);
    st(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 8, ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 8) + r.z);
    // First active frame: eye, look point and field of view start at their goals, so the easing
    // below has nothing left to cover.
    if (psp_load_u8(c + CAMERA_CONTROLLER_RUN) == 0) {
      psp_store_u8(c + CAMERA_CONTROLLER_RUN, 1);
      copy_quad(s + FOLLOW_CAMERA_STATE_EYE, s + FOLLOW_CAMERA_STATE_DESIRED_EYE);
      copy_quad(s + FOLLOW_CAMERA_STATE_LOOK, s + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
      psp_store_u32(s + FOLLOW_CAMERA_STATE_FOV, psp_load_u32(s + FOLLOW_CAMERA_STATE_FOV_GOAL));
    }
    freg(20) = 0.5f;
    // The look point follows the actor's x and z exactly, while its height closes half the gap
    // each frame, which softens steps and jumps.
    st(s + FOLLOW_CAMERA_STATE_LOOK, ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET));
    st(s + FOLLOW_CAMERA_STATE_LOOK + 8, ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 8));
    st(s + FOLLOW_CAMERA_STATE_LOOK + 4, lerp(ld(s + FOLLOW_CAMERA_STATE_LOOK + 4), ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4), freg(20)));
  }
  if (psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_PROBE) != 0) {
    const Vec3 a = load3(reg(R_S3) + GAME_ACTOR_POSITION);
    // The sweep starts 60 above the actor's position and runs to the look point; on a hit the look
    // point moves back to the place that was reached.
    store3(frame(F_START), {a.x, a.y + 60.0f, a.z});
    sweep_args(frame(F_START), reg(R_S4) + FOLLOW_CAMERA_STATE_LOOK, frame(F_P1), COLLISION_MASK_PROBE, PROBE_RADIUS);
    KIT_CALL_NOADDR(12, game_sub::collision_sweep_test);
    if ((reg(R_V0) & 0xFF) != 0) copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_LOOK, frame(F_P1));
  }
  // A twentieth of the gap each frame: going from 50 to 70 degrees, the first step is 1 degree.
  st(reg(R_S4) + FOLLOW_CAMERA_STATE_FOV, lerp(ld(reg(R_S4) + FOLLOW_CAMERA_STATE_FOV), ld(reg(R_S4) + FOLLOW_CAMERA_STATE_FOV_GOAL), 0.05f));
  freg(21) = 100.0f;
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_TARGET;
  KIT_CALL_NOADDR(13, game_sub::collision_floor_height_below);
  {
    // Floor tracking under the desired target: a drop of 210 or more widens the margin.
    const u32 s = reg(R_S4);
    const f32 g = freg(0);
    // Rises and drops under 210 are accepted at once. A desired eye raised on the last frame keeps
    // the wide margin of 256, so the lift does not flicker on and off at the edge of the margin.
    if (ld(s + FOLLOW_CAMERA_STATE_FLOOR) - g < 210.0f) {
      psp_store_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE, 0);
      st(s + FOLLOW_CAMERA_STATE_FLOOR, g);
      if (psp_load_u8(s + FOLLOW_CAMERA_STATE_RAISED) != 0) freg(21) = 256.0f;
    } else {
      // On a large drop, state 0 becomes 1, and state 1 holds the old floor with the wide margin.
      // The value 0xFF, set below once the desired eye is clear of the ground, lets the next frame
      // accept the new floor.
      const u32 floor_state = psp_load_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE);
      if (floor_state == 1) {
        freg(21) = 256.0f;
      } else if (floor_state == 0) {
        psp_store_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE, 1);
        freg(21) = 256.0f;
      } else {
        psp_store_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE, 0);
        st(s + FOLLOW_CAMERA_STATE_FLOOR, g);
      }
    }
    // Cleared only after the test above has used last frame's value; the floor check below sets it
    // again when it lifts the eye.
    psp_store_u8(s + FOLLOW_CAMERA_STATE_RAISED, 0);
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_EYE;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(14, camera_floor_height);
  {
    const u32 s = reg(R_S4);
    const f32 h = freg(0);
    // Ground that is higher than the eye by the margin or more is ignored. With ground at 150 and
    // an eye at 40 the gap is 110: a margin of 100 leaves the eye alone, while 256 lifts it to 150
    // plus the entry's clearance.
    if (h - ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4) < freg(21)) {
      const f32 c = h + ld(entry() + CAMERA_DISTANCE_ENTRY_CLEARANCE);
      if (!(c > ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4))) {
        psp_store_u8(s + FOLLOW_CAMERA_STATE_FLOOR_STATE, 0xFF);
      } else {
        st(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4, c);
        psp_store_u8(s + FOLLOW_CAMERA_STATE_RAISED, 1);
      }
    }
  }
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(15, camera_fall_watch);
  if (reg(R_V0) == 1) {
    // Falling: x and z follow the desired eye at once, the height a quarter per frame.
    const u32 s = reg(R_S4);
    // Falling drops the target-side mode, so the settle and move check below also run on this
    // path.
    psp_store_u8(s + FOLLOW_CAMERA_STATE_TARGET_SIDE, 0);
    eye_approach(0.25f);
    psp_store_u8(s + FOLLOW_CAMERA_STATE_HOLD, 8);
    copy_quad(frame(F_START), s + FOLLOW_CAMERA_STATE_LOOK);
    // The start takes the eye's height, so the sweep runs level from above or below the look point
    // to the eye.
    st(frame(F_START + 4), ld(s + FOLLOW_CAMERA_STATE_EYE + 4));
    eye_sweep_args(frame(F_START), s + FOLLOW_CAMERA_STATE_EYE, frame(F_P1));
    KIT_CALL_NOADDR(16, game_sub::collision_sweep_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, frame(F_P1));
      // Each blocked frame turns the goal by 1024 units, about 5.6 degrees, so the camera works
      // its way round the wall.
      psp_store_u16(reg(R_S4) + FOLLOW_CAMERA_STATE_HEADING_GOAL, kit::add(psp_load_u16(reg(R_S4) + FOLLOW_CAMERA_STATE_HEADING_GOAL), 1024));
    }
  } else if (psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_TARGET_SIDE) == 0) {
    // Eye side: from the eye and from the desired target toward the desired eye; s6 holds the
    // first probe's answer.
    eye_sweep_args(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_EYE, frame(F_P1));
    KIT_CALL_NOADDR(17, game_sub::collision_sweep_test);
    // Saved in s6 because the second sweep overwrites v0.
    reg(R_S6) = reg(R_V0) & 0xFF;
    eye_sweep_args(reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_TARGET, reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_EYE, frame(F_P2));
    KIT_CALL_NOADDR(18, game_sub::collision_sweep_test);
    // Kept for the next frame, where a nonzero value allows one small ease toward straight behind
    // the actor.
    psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_NEAR_SIDE, reg(R_V0));
    // One clear path is enough to go on following. Only when both sweeps hit must the eye stop at
    // a reached point.
    if (reg(R_S6) == 0 || (reg(R_V0) & 0xFF) == 0) {
      eye_approach(0.125f);
    } else {
      reg(R_A0) = reg(R_S5);
      KIT_CALL_NOADDR(19, follow_camera_eye_blocked);
      // An answer of 1 puts the eye at the point reached from the target and changes to
      // target-side mode for the following frames. Otherwise the eye stops where its own path was
      // blocked.
      if (reg(R_V0) == 1) {
        copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, frame(F_P2));
        psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_NEAR_SIDE, 0);
        psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_TARGET_SIDE, 1);
      } else {
        copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, frame(F_P1));
      }
    }
  } else {
    // Target side: from the desired target (raised halfway toward a lower desired eye).
    {
      const u32 s = reg(R_S4);
      copy_quad(frame(F_START), s + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
      const f32 eye_y = ld(s + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4), target_y = ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4);
      // With the target at 100 and the desired eye at 20, the sweep starts at 60.
      if (eye_y < target_y) st(frame(F_START + 4), (eye_y + target_y) * 0.5f);
      eye_sweep_args(frame(F_START), s + FOLLOW_CAMERA_STATE_DESIRED_EYE, frame(F_P1));
    }
    KIT_CALL_NOADDR(20, game_sub::collision_sweep_test);
    // A clear line from the target to the desired eye ends target-side mode, and normal following
    // resumes in the same frame.
    if ((reg(R_V0) & 0xFF) == 0) {
      eye_approach(0.125f);
      psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_TARGET_SIDE, 0);
    } else if (psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_HOLD) != 0) {
      copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, frame(F_P1));
      copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_REFERENCE, frame(F_P1));
    } else {
      const u32 s = reg(R_S4);
      const f32 dx = ld(s + FOLLOW_CAMERA_STATE_EYE) - ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
      const f32 dz = ld(s + FOLLOW_CAMERA_STATE_EYE + 8) - ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 8);
      const f32 d = ld(entry() + CAMERA_DISTANCE_ENTRY_RANGE);
      const f32 square = dx * dx + dz * dz;
      // Within the entry's range the reached point is taken directly. Past this test the square is
      // above zero, so the division below has a nonzero root.
      if (!(square > d * d)) {
        copy_quad(s + FOLLOW_CAMERA_STATE_EYE, frame(F_P1));
      } else {
        // Pulled back onto the distance circle at its own height, then probed from the look point.
        const f32 k = d / std::sqrt(square);
        store3(frame(F_Q), {ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET) + dx * k, ld(s + FOLLOW_CAMERA_STATE_EYE + 4),
                            ld(s + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 8) + dz * k});
        eye_sweep_args(s + FOLLOW_CAMERA_STATE_LOOK, frame(F_Q), frame(F_P3));
        KIT_CALL_NOADDR(21, game_sub::collision_sweep_test);
        if ((reg(R_V0) & 0xFF) != 0) {
          copy_quad(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, frame(F_P3));
        } else {
          constexpr f32 TWO_THIRDS = std::bit_cast<f32>(0x3F2AAAABu);
          const u32 eye = reg(R_S4) + FOLLOW_CAMERA_STATE_EYE;
          const Vec3 e = load3(eye), q = load3(frame(F_Q));
          // The way is open, so the eye covers two thirds of the gap and the rest over later
          // frames. Its height stays, since the point was built at the eye's own height.
          store3(eye, {lerp(e.x, q.x, TWO_THIRDS), lerp(e.y, q.y, TWO_THIRDS), lerp(e.z, q.z, TWO_THIRDS)});
        }
      }
    }
  }
  // Runs for the eye side and for falling. In target-side mode these two calls are skipped unless
  // the far check below makes them itself.
  if (psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_TARGET_SIDE) == 0) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_EYE;
    KIT_CALL_NOADDR(22, game_sub::collision_point_settle);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_MOVE_RESULT;
    reg(R_A2) = reg(R_S4) + FOLLOW_CAMERA_STATE_EYE;
    reg(R_A3) = reg(R_S4) + FOLLOW_CAMERA_STATE_REFERENCE;
    KIT_CALL_NOADDR(23, game_sub::collision_move_check);
  }
  {
    const u32 hold = psp_load_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_HOLD);
    // Counts down once per active frame and stops at zero, so the byte cannot wrap.
    if (hold != 0) psp_store_u8(reg(R_S4) + FOLLOW_CAMERA_STATE_HOLD, hold - 1);
  }
  // Far check: an eye cut off by a wall and too far from the look point jumps to the desired eye.
  eye_sweep_args(reg(R_S4) + FOLLOW_CAMERA_STATE_EYE, reg(R_S4) + FOLLOW_CAMERA_STATE_DESIRED_EYE, frame(F_P1));
  KIT_CALL_NOADDR(24, game_sub::collision_sweep_test);
  if ((reg(R_V0) & 0xFF) != 0) {
    const u32 s = reg(R_S4);
    // Both conditions must hold: a blocked path, and a level distance over the range plus 150. A
    // range of 300 gives a limit of 450, compared as 202500.
    const f32 limit = 150.0f + ld(entry() + CAMERA_DISTANCE_ENTRY_RANGE);
    if (horizontal_square(s + FOLLOW_CAMERA_STATE_LOOK, s + FOLLOW_CAMERA_STATE_EYE) > limit * limit) {
      copy_quad(s + FOLLOW_CAMERA_STATE_EYE, s + FOLLOW_CAMERA_STATE_DESIRED_EYE);
      // The old eye is no use as a starting point after a jump, so the move check starts from the
      // desired target instead.
      copy_quad(s + FOLLOW_CAMERA_STATE_REFERENCE, s + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = s + FOLLOW_CAMERA_STATE_EYE;
      KIT_CALL_NOADDR(25, game_sub::collision_point_settle);
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_MOVE_RESULT;
      reg(R_A2) = reg(R_S4) + FOLLOW_CAMERA_STATE_EYE;
      reg(R_A3) = reg(R_S4) + FOLLOW_CAMERA_STATE_REFERENCE;
      KIT_CALL_NOADDR(26, game_sub::collision_move_check);
    }
  }
  {
    // Keep the framing at levels 2 to 4 on the target side: the look point beyond the actor.
    const u32 s = reg(R_S4);
    // s1 still holds the level chosen at the start of the frame, so falling (7) and obstruction
    // (6) are left out along with levels 0 and 1.
    if (psp_load_u8(s + FOLLOW_CAMERA_STATE_TARGET_SIDE) != 0 && reg(R_S1) >= 2 && reg(R_S1) <= 4) {
      const f32 want = horizontal_square(s + FOLLOW_CAMERA_STATE_DESIRED_EYE, s + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
      const f32 cur = horizontal_square(s + FOLLOW_CAMERA_STATE_EYE, s + FOLLOW_CAMERA_STATE_LOOK);
      if (want > cur) {
        const f32 root_want = std::sqrt(want), root_cur = std::sqrt(cur);
        // An eye directly over or under the look point gives no direction to push along and would
        // divide by zero.
        if (root_cur > 0.0f) {
          const f32 ex = ld(s + FOLLOW_CAMERA_STATE_EYE), ez = ld(s + FOLLOW_CAMERA_STATE_EYE + 8);
          // Moves the look point away from the eye on the same line until their level distance
          // equals the desired one: 100 apart with 300 wanted gives a point 300 from the eye. The
          // next frame sets x and z from the actor again, so the push does not build up.
          st(s + FOLLOW_CAMERA_STATE_LOOK, ex + (ld(s + FOLLOW_CAMERA_STATE_LOOK) - ex) * root_want / root_cur);
          st(s + FOLLOW_CAMERA_STATE_LOOK + 8, ez + (ld(s + FOLLOW_CAMERA_STATE_LOOK + 8) - ez) * root_want / root_cur);
        }
      }
    }
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4) + FOLLOW_CAMERA_STATE_EYE;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(27, camera_floor_height);
  {
    const u32 s = reg(R_S4);
    const f32 lowest = freg(0) + ld(entry() + CAMERA_DISTANCE_ENTRY_CLEARANCE);
    // The earlier floor check lifted only the desired eye. The real eye may have been eased or
    // stopped by a wall, so it needs its own minimum height.
    if (!(lowest <= ld(s + FOLLOW_CAMERA_STATE_EYE + 4))) st(s + FOLLOW_CAMERA_STATE_EYE + 4, lowest);
    // Look-up limit: at most 30 degrees above the horizontal.
    const Vec3 e = load3(s + FOLLOW_CAMERA_STATE_EYE), l = load3(s + FOLLOW_CAMERA_STATE_LOOK);
    if (e.y < l.y) {
      const f32 dx = l.x - e.x, dy = l.y - e.y, dz = l.z - e.z;
      const f32 total = dx * dx + dy * dy + dz * dz, flat = dx * dx + dz * dz;
      // The level share of the squared distance is the squared cosine of the angle, and 0.75
      // belongs to 30 degrees. The total is tested first to avoid dividing by zero. This comes
      // after the floor check because lifting the eye changes the angle.
      if (total > 0.0f && flat / total < 0.75f)
        st(s + FOLLOW_CAMERA_STATE_LOOK + 4, e.y + std::bit_cast<f32>(0x3F13CD36u) * std::sqrt(flat));
    }
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(28, camera_blend_begin);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(29, camera_obstruction_timer);
  copy_quad(reg(R_S5) + CAMERA_CONTROLLER_EYE, reg(R_S4) + FOLLOW_CAMERA_STATE_EYE);
  copy_quad(reg(R_S5) + CAMERA_CONTROLLER_TARGET, reg(R_S4) + FOLLOW_CAMERA_STATE_LOOK);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(30, camera_obstruction_lift);
  // The lift goes on the output copy alone. Added to the state's eye, it would feed into the next
  // frame's easing and grow.
  st(reg(R_S5) + CAMERA_CONTROLLER_EYE + 4, ld(reg(R_S5) + CAMERA_CONTROLLER_EYE + 4) + freg(0));
  {
    const u32 c = reg(R_S5), s = reg(R_S4), camera = reg(R_S0);
    const u32 blend_state = psp_load_u8(c + CAMERA_CONTROLLER_BLEND);
    // State 0 passes roll and field of view straight through. State 1 stores the camera's goal
    // pose once as the start of the blend and moves to state 2, which the next test reads again,
    // so blending begins in the same frame.
    if (blend_state == 0) {
      psp_store_u32(c + CAMERA_CONTROLLER_ROLL, psp_load_u32(s + FOLLOW_CAMERA_STATE_AUX));
      psp_store_u32(c + CAMERA_CONTROLLER_FOV, psp_load_u32(s + FOLLOW_CAMERA_STATE_FOV));
    } else if (blend_state == 1) {
      copy_quad(c + CAMERA_CONTROLLER_BLEND_EYE, camera + CAMERA_GOAL_EYE);
      copy_quad(c + CAMERA_CONTROLLER_BLEND_TARGET, camera + CAMERA_GOAL_TARGET);
      psp_store_u32(c + CAMERA_CONTROLLER_BLEND_ROLL, psp_load_u32(camera + CAMERA_GOAL_ROLL));
      psp_store_u32(c + CAMERA_CONTROLLER_BLEND_FOV, psp_load_u32(camera + CAMERA_GOAL_FOV));
      psp_store_u8(c + CAMERA_CONTROLLER_BLEND, 2);
    }
  }
  if (psp_load_u8(reg(R_S5) + CAMERA_CONTROLLER_BLEND) == 2) {
    reg(R_A0) = reg(R_S5);
    KIT_CALL_NOADDR(31, camera_blend_weight);
    const u32 c = reg(R_S5), s = reg(R_S4);
    const f32 t = freg(0);
    for (u32 i = 0; i < 3; ++i) {
      // Mixes the stored start with this frame's pose in place. That works because the output was
      // copied fresh from the state above, so one frame's mix never feeds the next, and the state
      // itself stays unblended.
      st(c + CAMERA_CONTROLLER_EYE + 4 * i, blend(ld(c + CAMERA_CONTROLLER_BLEND_EYE + 4 * i), ld(c + CAMERA_CONTROLLER_EYE + 4 * i), t));
      st(c + CAMERA_CONTROLLER_TARGET + 4 * i,
         blend(ld(c + CAMERA_CONTROLLER_BLEND_TARGET + 4 * i), ld(c + CAMERA_CONTROLLER_TARGET + 4 * i), t));
    }
    // The goal side of roll and field of view comes from the state, because the output fields
    // still hold an earlier result here.
    st(c + CAMERA_CONTROLLER_ROLL, blend(ld(c + CAMERA_CONTROLLER_BLEND_ROLL), ld(s + FOLLOW_CAMERA_STATE_AUX), t));
    st(c + CAMERA_CONTROLLER_FOV, blend(ld(c + CAMERA_CONTROLLER_BLEND_FOV), ld(s + FOLLOW_CAMERA_STATE_FOV), t));
  }
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(32, follow_camera_tilt);  // camera_controller_finish
epilogue:;
  // Shared by the early exits, the normal end and callers from outside, which must arrive with
  // this frame still open, since every saved register is read back from it.
  KIT_LABEL(0x08888384);
  kit::restore(R_RA, 60);
  kit::restore(R_S7, 56);
  kit::restore(R_S6, 52);
  kit::restore(R_S5, 48);
  kit::restore(R_S4, 44);
  kit::restore(R_S3, 40);
  kit::restore(R_S2, 36);
  kit::restore(R_S1, 32);
  kit::restore(R_S0, 28);
  freg(21) = psp_load_float(frame(24));
  freg(20) = psp_load_float(frame(20));
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
