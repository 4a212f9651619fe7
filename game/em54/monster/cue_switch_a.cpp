// The em54 motion sounds of every kind but 64 and 65: the motion-sound step, the first cue
// switch (one routine: its dispatcher keyed by the motion number, its 59 cases and its shared
// exits) and the overlay's own frame-cued joint sound. A case is a straight run of cue calls, each playing one
// sound at one joint when layer 0 passes one frame on this step; it runs in the dispatcher's
// 16-byte frame (s0 +4, s1 +8, ra +12) and leaves through the exits. Game thread only, while em54
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

// Motion numbers 1001 to 1075 map to table slots 0 to 74. CASES_A counts slots, not cases: with 59
// cases for 75 slots, several numbers have no case of their own. Raising CASES_A without a longer
// table would let the dispatcher load a jump address from past its end.
constexpr u32 FIRST_MOTION = 1001, CASES_A = 75;
// Byte offsets from the stack pointer once a 16-byte frame is open. Both frames built from them
// keep ra at +12; the motion-sound step saves ra alone, the dispatcher also saves s1 at +8 and s0
// at +4.
constexpr u32 FRAME = 16, S0_AT = 4, S1_AT = 8, RA_AT = 12;
// Passed as the third argument of the sound bank selection in the dispatcher.
constexpr u32 BANK_LEVEL = 2;
// Added to a cue number, so cue 0 becomes 100 and cue 5 becomes 105. The highest cue number passed
// in the cases below is 99, so a raised number cannot equal one of those listed there.
constexpr u32 RAISE = 100;
// The joints whose cues may be raised. In the cases below cues 0 to 5 are played at these four
// joints, apart from two calls of cue 5 at joint 37.
constexpr u32 RAISED_JOINTS[4] = {13, 8, 31, 26};

// Exact match against the four entries on the whole 32-bit register value. The order of the list
// has no effect on the result.
bool raised_joint(u32 joint) {
  for (u32 j : RAISED_JOINTS)
    if (joint == j) return true;
  return false;
}

}  // namespace

// 0x09d2e9a8 em54_motion_sound_update: a0 the actor. The motion number brought up to date, then
// the second cue switch for kinds 64 and 65 (resuming at 0x09d2ea08) or the first for the others
// (resuming at 0x09d2e9f8). 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_MOTION_SOUND_UPDATE_FRAME{FRAME, {{R_RA, RA_AT}}};
// One resume entry for each of the two calls in the body. Each lies 8 bytes after its call, past
// the jump and its delay slot: 0x09d2e9f0 gives 0x09d2e9f8 and 0x09d2ea00 gives 0x09d2ea08. If a
// call address changes, its entry has to change with it.
KIT_ENTRIES(em54_motion_sound_update, resume(0x09d2e9f8), resume(0x09d2ea08));
// Both switches read the motion number kept in the work block rather than the actor's motion id,
// so this step copies it first and then picks one switch by kind. It sets no v0 of its own; what
// is left there comes from the switch.
KIT_BODY(em54_motion_sound_update) {
  KIT_BEGIN(em54_motion_sound_update);
  // ra goes to the stack because the call made below overwrites it.
  KIT_FRAME_OPEN(EM54_MOTION_SOUND_UPDATE_FRAME);
  {
    // The two locals end with this block, before either call, so nothing kept in a local has to
    // outlive a call. From there on the routine works through registers alone.
    const u32 a = reg(R_A0), code = psp_load_u16(a + GAME_ACTOR_MOTION_ID);
    // The store is skipped when the number is unchanged. The kept halfword is sign-extended and
    // the new one is not, so a number with bit 15 set, such as 0x8001 against 0xFFFF8001, compares
    // unequal each time and is stored again with the same value. Doing this before the calls lets
    // a new motion get its cues on the step that sees it.
    if (code != kit::sext16(psp_load_u16(a + EM54_MONSTER_MOTION_NUMBER)))
      psp_store_u16(a + EM54_MONSTER_MOTION_NUMBER, code);
    // The work block address is put in a1 before the branch, so either switch is entered with it.
    // a0 has not been touched and still holds the actor. The dispatcher in this file works the
    // address out again from a0 and does not read a1.
    reg(R_A1) = a + EM54_MONSTER_WORK_BLOCK;
    const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
    // Kinds 64 and 65 leave for the second switch; each other value of the byte falls through to
    // the first.
    if (kind == 65 || kind == 64) goto joint_sounds;
  }
  // The dispatcher and whichever case it jumps to return here as one call, because the cases share
  // its frame and its return.
  KIT_CALL(0x09d2e9f0, em54_sound_timeline_dispatch);  // resumes at 0x09d2e9f8
  // Skips the other switch, so one step runs exactly one of the two.
  goto done;
joint_sounds:
  // Entered with the same a0 and a1 as the first switch would be.
  KIT_CALL(0x09d2ea00, em54_cue_switch_b);  // resumes at 0x09d2ea08
done:
  // Both paths meet here with the frame still open, so ra is reloaded from +12 and the 16 bytes
  // are given back once.
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2ea18 em54_motion_frame_sound: a0 the actor, a1 the frame, a2 the sound cue, a3 the joint;
// v0 = 0 when layer 0 does not cross the frame on this step, else actor_joint_sound's. Frame 2 is
// tested at twice the motion speed when that is not 1.0; on the flagged floor the cues at joints
// 13, 8, 31 and 26 below 6 or from 22 up are raised by 100. 32-byte frame: s0 (work block) +8,
// s1 (the raise) +12, s2 (joint) +16, s3 (cue) +20, s4 (actor) +24, ra +28.
constexpr kit::frame_layout EM54_MOTION_FRAME_SOUND_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
// Works in two stages: a frame test on layer 0, then a sound call with the cue number possibly
// raised. The cases further down call game_task::actor_motion_frame_sound instead of this routine,
// so the floor rule here has to be looked for separately when their cues are traced.
KIT_BODY(em54_motion_frame_sound) {
  KIT_BEGIN(em54_motion_frame_sound);
  // The five s registers belong to the caller, so they are saved before being overwritten. They
  // are used because, unlike a0 to a3, they keep their values across the two calls.
  KIT_FRAME_OPEN(EM54_MOTION_FRAME_SOUND_FRAME);
  // The actor, cue and joint are needed after the frame test, which may overwrite the argument
  // registers. They move to s4, s3 and s2 here. The frame stays in a1, since it is used up before
  // the first call.
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  // Base for the floor flag read below.
  reg(R_S0) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  // The raise starts at zero, so a path that skips the floor rule adds nothing to the cue.
  reg(R_S1) = 0;
  {
    // The frame arrives as an integer and is read as signed before conversion, so a negative
    // argument becomes a negative float, not a huge positive one.
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S4) + GAME_ACTOR_MOTION_SPEED);
    // Frame 2 alone is scaled: at speed 1.5 the test uses 3.0, at 0.5 it uses 1.0. Frame 4 is
    // tested at 4.0 whatever the speed. At speed 1.0 the product would be 2.0 anyway, so the speed
    // check does not alter the result.
    if (!(1.0f == speed) && frame == 2.0f) frame = frame * speed;
    // f12 is the first floating-point argument register of the calling convention, so the frame
    // travels there while the animator and the layer go in a0 and a1.
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = kit::add(reg(R_S4), GAME_ACTOR_ANIMATOR);
  // Layer 0, so motion on another layer does not trigger the sound.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  // v0 is already zero on this path and is returned as it stands, which tells the caller that no
  // sound was asked for.
  if (reg(R_V0) == 0) goto done;
  // s0 points at the work block while the flag's offset is counted from the actor, hence the
  // subtraction. The flag has to be exactly 1; another non-zero value leaves the cue alone. The
  // joint list is searched only when the flag matches.
  if (psp_load_u8(reg(R_S0) + (EM54_MONSTER_FLOOR_FLAG - EM54_MONSTER_WORK_BLOCK)) == 1 && raised_joint(reg(R_S2))) {
    // The whole "or" is the condition of the choice. Cues 0 to 5 and 22 upward get 100, cues 6 to
    // 21 get 0: cue 5 plays as 105, 6 stays 6, 21 stays 21 and 22 plays as 122.
    reg(R_S1) = reg(R_S3) < 6 || reg(R_S3) >= 22 ? RAISE : 0u;
  }
  // The arguments are rebuilt from the saved registers, since the frame test was free to overwrite
  // a0 to a3. The raise is added at this point, so s3 keeps the cue number as the caller gave it.
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = kit::add(reg(R_S3), reg(R_S1));
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  // The call numbers 1 and 2 tell the two calls of this body apart; neither is repeated in it.
  KIT_CALL_NOADDR(2, game_task::actor_joint_sound);
// v0 is not touched after either path arrives, so the caller sees zero from the frame test or the
// result of the sound call.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2eb98 em54_sound_timeline_dispatch: a0 the actor. One routine with its cases: opens the
// cases' frame, refreshes the sound bank in the player's area, and jumps to the case of the motion
// number (1001 to 1075) with s0 = the actor, s1 = its work block and a0 = the case table; any
// other number leaves at once. Each case is an inner entry that runs in this frame and leaves
// through the exits at its end (ra, then s1 and s0, then the frame).
KIT_ENTRIES(em54_sound_timeline_dispatch, inner(0x09d2ec0c), resume(0x09d2ec20), resume(0x09d2ec34),
            resume(0x09d2ec48), resume(0x09d2ec5c), resume(0x09d2ec70), resume(0x09d2ec84), resume(0x09d2ec98),
            resume(0x09d2ecac), inner(0x09d2ecb4), resume(0x09d2ecc8), resume(0x09d2ecdc), resume(0x09d2ecf0),
            resume(0x09d2ed04), resume(0x09d2ed18), resume(0x09d2ed2c), resume(0x09d2ed40), inner(0x09d2ed48),
            resume(0x09d2ed5c), resume(0x09d2ed70), resume(0x09d2ed84), resume(0x09d2ed98), resume(0x09d2edac),
            resume(0x09d2edc0), resume(0x09d2edd4), inner(0x09d2eddc), resume(0x09d2edf0), resume(0x09d2ee04),
            resume(0x09d2ee18), resume(0x09d2ee2c), resume(0x09d2ee40), inner(0x09d2ee48), resume(0x09d2ee5c),
            resume(0x09d2ee70), resume(0x09d2ee84), resume(0x09d2ee98), resume(0x09d2eeac), resume(0x09d2eec0),
            resume(0x09d2eed4), resume(0x09d2eee8), inner(0x09d2eef0), resume(0x09d2ef04), resume(0x09d2ef18),
            resume(0x09d2ef2c), resume(0x09d2ef40), resume(0x09d2ef54), resume(0x09d2ef68), resume(0x09d2ef7c),
            resume(0x09d2ef90), inner(0x09d2ef98), resume(0x09d2efac), resume(0x09d2efc0), resume(0x09d2efd4),
            resume(0x09d2efe8), resume(0x09d2effc), resume(0x09d2f010), resume(0x09d2f024), resume(0x09d2f038),
            resume(0x09d2f04c), resume(0x09d2f060), inner(0x09d2f068), resume(0x09d2f07c), resume(0x09d2f090),
            inner(0x09d2f098), resume(0x09d2f0ac), resume(0x09d2f0c0), resume(0x09d2f0d4), resume(0x09d2f0e8),
            resume(0x09d2f0fc), resume(0x09d2f110), inner(0x09d2f118), resume(0x09d2f12c), resume(0x09d2f140),
            resume(0x09d2f154), resume(0x09d2f168), resume(0x09d2f17c), resume(0x09d2f190), inner(0x09d2f198),
            resume(0x09d2f1ac), resume(0x09d2f1c0), resume(0x09d2f1d4), resume(0x09d2f1e8), resume(0x09d2f1fc),
            inner(0x09d2f204), resume(0x09d2f218), resume(0x09d2f22c), inner(0x09d2f234), resume(0x09d2f248),
            resume(0x09d2f25c), resume(0x09d2f270), resume(0x09d2f284), resume(0x09d2f298), inner(0x09d2f2a0),
            resume(0x09d2f2b4), resume(0x09d2f2c8), resume(0x09d2f2dc), resume(0x09d2f2f0), resume(0x09d2f304),
            resume(0x09d2f318), resume(0x09d2f32c), resume(0x09d2f340), resume(0x09d2f354), resume(0x09d2f368),
            resume(0x09d2f37c), resume(0x09d2f390), resume(0x09d2f3a4), resume(0x09d2f3b8), resume(0x09d2f3cc),
            resume(0x09d2f3e0), resume(0x09d2f3f4), resume(0x09d2f408), resume(0x09d2f41c), inner(0x09d2f424),
            resume(0x09d2f438), resume(0x09d2f44c), resume(0x09d2f460), resume(0x09d2f474), inner(0x09d2f47c),
            resume(0x09d2f490), resume(0x09d2f4a4), resume(0x09d2f4b8), resume(0x09d2f4cc), resume(0x09d2f4e0),
            resume(0x09d2f4f4), resume(0x09d2f508), inner(0x09d2f510), resume(0x09d2f524), resume(0x09d2f538),
            resume(0x09d2f54c), resume(0x09d2f560), resume(0x09d2f574), resume(0x09d2f588), resume(0x09d2f59c),
            inner(0x09d2f5a4), resume(0x09d2f5b8), resume(0x09d2f5cc), resume(0x09d2f5e0), resume(0x09d2f5f4),
            resume(0x09d2f608), resume(0x09d2f61c), resume(0x09d2f630), resume(0x09d2f644), inner(0x09d2f64c),
            resume(0x09d2f660), resume(0x09d2f674), resume(0x09d2f688), resume(0x09d2f69c), resume(0x09d2f6b0),
            inner(0x09d2f6b8), resume(0x09d2f6cc), resume(0x09d2f6e0), resume(0x09d2f6f4), resume(0x09d2f708),
            inner(0x09d2f710), resume(0x09d2f724), resume(0x09d2f738), resume(0x09d2f74c), resume(0x09d2f760),
            resume(0x09d2f774), resume(0x09d2f788), inner(0x09d2f790), inner(0x09d2f8ec), resume(0x09d2f900),
            resume(0x09d2f914), resume(0x09d2f928), resume(0x09d2f93c), resume(0x09d2f950), resume(0x09d2f964),
            resume(0x09d2f978), resume(0x09d2f98c), inner(0x09d2f994), resume(0x09d2f9a8), resume(0x09d2f9bc),
            inner(0x09d2f9c4), resume(0x09d2f9d8), resume(0x09d2f9ec), resume(0x09d2fa00), resume(0x09d2fa14),
            resume(0x09d2fa28), resume(0x09d2fa3c), inner(0x09d2fa44), resume(0x09d2fa58), resume(0x09d2fa6c),
            resume(0x09d2fa80), resume(0x09d2fa94), resume(0x09d2faa8), resume(0x09d2fabc), inner(0x09d2fac4),
            resume(0x09d2fae4), resume(0x09d2faf8), resume(0x09d2fb0c), resume(0x09d2fb20), resume(0x09d2fb34),
            resume(0x09d2fb48), resume(0x09d2fb5c), resume(0x09d2fb70), resume(0x09d2fb84), resume(0x09d2fb98),
            resume(0x09d2fbac), resume(0x09d2fbc0), resume(0x09d2fbd4), resume(0x09d2fbe8), resume(0x09d2fbfc),
            inner(0x09d2fc04), resume(0x09d2fc18), resume(0x09d2fc2c), resume(0x09d2fc40), resume(0x09d2fc54),
            resume(0x09d2fc68), resume(0x09d2fc7c), resume(0x09d2fc90), resume(0x09d2fca4), resume(0x09d2fcb8),
            resume(0x09d2fccc), resume(0x09d2fce0), inner(0x09d2fce8), resume(0x09d2fcfc), resume(0x09d2fd10),
            resume(0x09d2fd24), resume(0x09d2fd38), resume(0x09d2fd4c), resume(0x09d2fd60), inner(0x09d2fd68),
            resume(0x09d2fd7c), resume(0x09d2fd90), resume(0x09d2fda4), resume(0x09d2fdb8), inner(0x09d2fdc0),
            resume(0x09d2fdd4), resume(0x09d2fde8), resume(0x09d2fdfc), resume(0x09d2fe10), resume(0x09d2fe24),
            resume(0x09d2fe38), resume(0x09d2fe4c), resume(0x09d2fe60), resume(0x09d2fe74), resume(0x09d2fe88),
            inner(0x09d2fe90), resume(0x09d2fea4), resume(0x09d2feb8), resume(0x09d2fecc), resume(0x09d2fee0),
            resume(0x09d2fef4), resume(0x09d2ff08), resume(0x09d2ff1c), resume(0x09d2ff30), inner(0x09d2ff38),
            resume(0x09d2ff4c), resume(0x09d2ff60), resume(0x09d2ff74), resume(0x09d2ff88), resume(0x09d2ff9c),
            resume(0x09d2ffb0), resume(0x09d2ffc4), resume(0x09d2ffd8), resume(0x09d2ffec), resume(0x09d30000),
            inner(0x09d30008), resume(0x09d3001c), resume(0x09d30030), resume(0x09d30044), resume(0x09d30058),
            resume(0x09d3006c), resume(0x09d30080), resume(0x09d30094), resume(0x09d300a8), resume(0x09d300bc),
            inner(0x09d300c4), resume(0x09d300d8), resume(0x09d300ec), resume(0x09d30100), resume(0x09d30114),
            resume(0x09d30128), resume(0x09d3013c), resume(0x09d30150), inner(0x09d30158), resume(0x09d30178),
            resume(0x09d3018c), resume(0x09d301a0), inner(0x09d301a8), resume(0x09d301bc), resume(0x09d301d0),
            resume(0x09d301e4), resume(0x09d301f8), inner(0x09d30200), resume(0x09d30214), resume(0x09d30228),
            inner(0x09d30230), resume(0x09d30244), resume(0x09d30258), inner(0x09d30260), resume(0x09d30274),
            resume(0x09d30288), resume(0x09d3029c), resume(0x09d302b0), resume(0x09d302c4), resume(0x09d302d8),
            resume(0x09d302ec), resume(0x09d30300), inner(0x09d30308), resume(0x09d3031c), resume(0x09d30330),
            resume(0x09d30344), resume(0x09d30358), resume(0x09d3036c), resume(0x09d30380), resume(0x09d30394),
            resume(0x09d303a8), inner(0x09d303b0), resume(0x09d303c4), resume(0x09d303d8), resume(0x09d303ec),
            resume(0x09d30400), resume(0x09d30414), resume(0x09d30428), inner(0x09d30430), resume(0x09d30444),
            resume(0x09d30458), resume(0x09d3046c), resume(0x09d30480), resume(0x09d30494), resume(0x09d304a8),
            resume(0x09d304bc), resume(0x09d304d0), resume(0x09d304e4), resume(0x09d304f8), resume(0x09d3050c),
            resume(0x09d30520), inner(0x09d30528), resume(0x09d3053c), resume(0x09d30550), resume(0x09d30564),
            resume(0x09d30578), resume(0x09d3058c), resume(0x09d305a0), resume(0x09d305b4), resume(0x09d305c8),
            resume(0x09d305dc), resume(0x09d305f0), resume(0x09d30604), resume(0x09d30618), inner(0x09d30620),
            resume(0x09d30634), resume(0x09d30648), resume(0x09d3065c), resume(0x09d30670), resume(0x09d30684),
            resume(0x09d30698), resume(0x09d306ac), resume(0x09d306c0), resume(0x09d306d4), resume(0x09d306e8),
            inner(0x09d306f0), resume(0x09d30704), resume(0x09d30718), resume(0x09d3072c), resume(0x09d30740),
            resume(0x09d30754), resume(0x09d30768), resume(0x09d3077c), inner(0x09d30784), resume(0x09d30798),
            resume(0x09d307ac), resume(0x09d307c0), resume(0x09d307d4), resume(0x09d307e8), resume(0x09d307fc),
            resume(0x09d30810), resume(0x09d30824), resume(0x09d30838), resume(0x09d3084c), resume(0x09d30860),
            inner(0x09d30868), resume(0x09d3087c), resume(0x09d30890), resume(0x09d308a4), resume(0x09d308b8),
            resume(0x09d308cc), resume(0x09d308e0), resume(0x09d308f4), inner(0x09d308fc), resume(0x09d30910),
            resume(0x09d30924), resume(0x09d30938), inner(0x09d30940), resume(0x09d30954), resume(0x09d30968),
            resume(0x09d3097c), resume(0x09d30990), resume(0x09d309a4), inner(0x09d309ac), resume(0x09d309c0),
            resume(0x09d309d4), resume(0x09d309e8), inner(0x09d309f0), resume(0x09d30a04), resume(0x09d30a18),
            resume(0x09d30a2c), resume(0x09d30a40), resume(0x09d30a54), resume(0x09d30a68), resume(0x09d30a7c),
            inner(0x09d30a84), resume(0x09d30a98), resume(0x09d30aac), resume(0x09d30ac0), resume(0x09d30ad4),
            resume(0x09d30ae8), resume(0x09d30afc), resume(0x09d30b10), resume(0x09d30b24), resume(0x09d30b38),
            resume(0x09d30b4c), resume(0x09d30b60), resume(0x09d30b74), resume(0x09d30b88), resume(0x09d30b9c),
            inner(0x09d30ba4), resume(0x09d30bb8), resume(0x09d30bcc), resume(0x09d30be0), inner(0x09d30be8),
            resume(0x09d30bfc), resume(0x09d30c10), resume(0x09d30c24), resume(0x09d30c38), inner(0x09d30c40),
            resume(0x09d30c54), resume(0x09d30c68), resume(0x09d30c7c), resume(0x09d30c90), resume(0x09d30ca4),
            resume(0x09d30cb8), resume(0x09d30ccc), resume(0x09d30ce0), resume(0x09d30cf4), resume(0x09d30d08),
            inner(0x09d30d10), resume(0x09d30d24), resume(0x09d30d38), resume(0x09d30d4c), resume(0x09d30d60),
            resume(0x09d30d74), resume(0x09d30d88), resume(0x09d30d9c), resume(0x09d30db0), resume(0x09d30dc4),
            resume(0x09d30dd8), resume(0x09d30dec), resume(0x09d30e00), inner(0x09d30e08), resume(0x09d30e1c),
            resume(0x09d30e30), resume(0x09d30e44), resume(0x09d30e58), resume(0x09d30e6c), resume(0x09d30e80),
            inner(0x09d30e88), resume(0x09d30e9c), resume(0x09d30eb0), resume(0x09d30ec4), resume(0x09d30ed8),
            resume(0x09d30eec), resume(0x09d30f00), resume(0x09d30f14), resume(0x09d30f28), resume(0x09d30f3c),
            resume(0x09d30f50), resume(0x09d30f64), inner(0x09d30f68), inner(0x09d30f70));
// The one frame of the whole switch. The cases neither open nor close a frame, so this layout has
// to agree with the exits at the end: ra comes back first, then s1 and s0, then the 16 bytes are
// released.
constexpr kit::frame_layout EM54_SOUND_TIMELINE_DISPATCH_FRAME{FRAME, {{R_RA, RA_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
// Control runs from the bank refresh to the range test, through the table to a single case, and
// out by the shared exits. Nothing remembers which cues have played: the case is picked afresh on
// each call from the motion number, and each of its calls makes its own frame test.
KIT_BODY(em54_sound_timeline_dispatch) {
  KIT_BEGIN(em54_sound_timeline_dispatch);
  KIT_FRAME_OPEN(EM54_SOUND_TIMELINE_DISPATCH_FRAME);
  // Each cue call below takes its actor from s0, because a0 does not survive a call. A case that
  // changed s0 would break the calls after it.
  reg(R_S0) = reg(R_A0);
  // s1 is used once, to read the motion number after the calls below. The cases do not read it,
  // but it is still the caller's register and has to be restored.
  reg(R_S1) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  // a0 still holds the actor here.
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only the low byte of the result is compared, and only with 1. On another value this routine
  // leaves the actor's sound word as it was and goes straight to the motion number.
  if ((reg(R_V0) & 0xFF) == 1) {
    // The manager pointer is read from memory on each refresh and not kept between steps. The
    // actor's own area number goes in as the second argument.
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_LEVEL;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    // Stored before the table jump, so the case already runs with the newly selected bank in the
    // actor.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    // Read after the calls above, from the copy in the work block. Calling this routine without
    // the motion-sound step first would therefore use the number of an earlier step.
    const u32 motion = psp_load_u16(reg(R_S1) + (EM54_MONSTER_MOTION_NUMBER - EM54_MONSTER_WORK_BLOCK));
    // The subtraction wraps as unsigned, so the single test below covers both ends of the range.
    // Motion 1001 gives 0 and 1075 gives 74. Motion 1000 gives 0xFFFFFFFF and 1076 gives 75, both
    // rejected. A number with bit 15 set is sign-extended and ends far above 75 as well.
    const u32 d = kit::sub(kit::sext16(motion), FIRST_MOTION);
    if (d < CASES_A) {
      // Keeps the register state described for the cases. They do not depend on it, since each one
      // loads a0 with the actor before its first call.
      reg(R_A0) = EM54_CUE_CASES_A;
      // Table entries are 4-byte code addresses, so motion 1003 reads the word at offset 8 and
      // motion 1075 the one at 296. This is a jump, not a call: ra is not set, and the case
      // inherits the open frame. The addresses declared as inner entries are the places inside
      // this routine that such a jump can enter.
      KIT_JUMP(psp_load_u32(EM54_CUE_CASES_A + 4 * d));
    }
  }
  // The out-of-range path reloads ra here and then joins the exits one step later, after the
  // shared reload, so ra is loaded once on either route.
  KIT_FRAME_RELOAD_RA();
  goto exit_s;

  // 0x09d2ec0c psp_func_09D2EC0C: 8 cues
  KIT_LABEL(0x09d2ec0c);
  // The numbers after the actor are frame, cue and joint. All eight calls are made on each step
  // and each tests its own frame, so their order in the text is not the playing order. Here the
  // sounds fall on frames 36, 62, 78, 98, 132, 150, 178 and 196, going round joints 26, 13, 31 and
  // 8 twice.
  KIT_CALL_WITH(0x09d2ec18, game_task::actor_motion_frame_sound, reg(R_S0), 36, 1, 26);
  // Each plain cue call takes 20 bytes, so call addresses rise by 0x14 and each resume lies 8 past
  // its call: 0x09d2ec2c resumes at 0x09d2ec34. Moving, adding or removing a cue means keeping its
  // address and the entry list in step.
  KIT_CALL_WITH(0x09d2ec2c, game_task::actor_motion_frame_sound, reg(R_S0), 78, 1, 31);
  KIT_CALL_WITH(0x09d2ec40, game_task::actor_motion_frame_sound, reg(R_S0), 132, 1, 26);
  KIT_CALL_WITH(0x09d2ec54, game_task::actor_motion_frame_sound, reg(R_S0), 178, 1, 31);
  KIT_CALL_WITH(0x09d2ec68, game_task::actor_motion_frame_sound, reg(R_S0), 62, 4, 13);
  KIT_CALL_WITH(0x09d2ec7c, game_task::actor_motion_frame_sound, reg(R_S0), 98, 4, 8);
  KIT_CALL_WITH(0x09d2ec90, game_task::actor_motion_frame_sound, reg(R_S0), 150, 4, 13);
  KIT_CALL_WITH(0x09d2eca4, game_task::actor_motion_frame_sound, reg(R_S0), 196, 4, 8);
  // A case leaves by this jump and never returns by itself. Its calls have overwritten ra, so it
  // has to pass through the exit that reloads it.
  goto exit_ra;

  // 0x09d2ecb4 psp_func_09D2ECB4: 7 cues
  KIT_LABEL(0x09d2ecb4);
  // Joints 31 and 26 take cues 0 and 1, joints 8 and 13 take cues 3 and 4. In time the two groups
  // interleave: 12, 22, 36, 40, 64, 66, 72.
  KIT_CALL_WITH(0x09d2ecc0, game_task::actor_motion_frame_sound, reg(R_S0), 12, 0, 31);
  KIT_CALL_WITH(0x09d2ecd4, game_task::actor_motion_frame_sound, reg(R_S0), 40, 0, 26);
  KIT_CALL_WITH(0x09d2ece8, game_task::actor_motion_frame_sound, reg(R_S0), 66, 1, 31);
  KIT_CALL_WITH(0x09d2ecfc, game_task::actor_motion_frame_sound, reg(R_S0), 22, 3, 8);
  KIT_CALL_WITH(0x09d2ed10, game_task::actor_motion_frame_sound, reg(R_S0), 36, 3, 13);
  KIT_CALL_WITH(0x09d2ed24, game_task::actor_motion_frame_sound, reg(R_S0), 64, 4, 8);
  KIT_CALL_WITH(0x09d2ed38, game_task::actor_motion_frame_sound, reg(R_S0), 72, 4, 13);
  goto exit_ra;

  // 0x09d2ed48 psp_func_09D2ED48: 7 cues
  KIT_LABEL(0x09d2ed48);
  // The previous case mirrored: the same frames and cues, with joint 31 exchanged for 26 and 8 for
  // 13. A timing change to one usually has to be weighed for the other.
  KIT_CALL_WITH(0x09d2ed54, game_task::actor_motion_frame_sound, reg(R_S0), 12, 0, 26);
  KIT_CALL_WITH(0x09d2ed68, game_task::actor_motion_frame_sound, reg(R_S0), 40, 0, 31);
  KIT_CALL_WITH(0x09d2ed7c, game_task::actor_motion_frame_sound, reg(R_S0), 66, 1, 26);
  KIT_CALL_WITH(0x09d2ed90, game_task::actor_motion_frame_sound, reg(R_S0), 22, 3, 13);
  KIT_CALL_WITH(0x09d2eda4, game_task::actor_motion_frame_sound, reg(R_S0), 36, 3, 8);
  KIT_CALL_WITH(0x09d2edb8, game_task::actor_motion_frame_sound, reg(R_S0), 64, 4, 13);
  KIT_CALL_WITH(0x09d2edcc, game_task::actor_motion_frame_sound, reg(R_S0), 72, 4, 8);
  goto exit_ra;

  // 0x09d2eddc psp_func_09D2EDDC: 5 cues
  KIT_LABEL(0x09d2eddc);
  // The same value can be a cue in one call and a frame in the next: this plays cue 22 on frame 4,
  // while the following call plays cue 0 on frame 22.
  KIT_CALL_WITH(0x09d2ede8, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 2);
  KIT_CALL_WITH(0x09d2edfc, game_task::actor_motion_frame_sound, reg(R_S0), 22, 0, 26);
  KIT_CALL_WITH(0x09d2ee10, game_task::actor_motion_frame_sound, reg(R_S0), 38, 0, 31);
  KIT_CALL_WITH(0x09d2ee24, game_task::actor_motion_frame_sound, reg(R_S0), 34, 3, 13);
  KIT_CALL_WITH(0x09d2ee38, game_task::actor_motion_frame_sound, reg(R_S0), 48, 3, 8);
  goto exit_ra;

  // 0x09d2ee48 psp_func_09D2EE48: 8 cues
  KIT_LABEL(0x09d2ee48);
  // Frame 44 is used twice in this case, for cue 21 at joint 17 and cue 0 at joint 26. Both are
  // asked for on the step that passes it, since neither call looks at the other's result.
  KIT_CALL_WITH(0x09d2ee54, game_task::actor_motion_frame_sound, reg(R_S0), 6, 50, 38);
  KIT_CALL_WITH(0x09d2ee68, game_task::actor_motion_frame_sound, reg(R_S0), 4, 21, 37);
  KIT_CALL_WITH(0x09d2ee7c, game_task::actor_motion_frame_sound, reg(R_S0), 44, 21, 17);
  KIT_CALL_WITH(0x09d2ee90, game_task::actor_motion_frame_sound, reg(R_S0), 8, 3, 13);
  KIT_CALL_WITH(0x09d2eea4, game_task::actor_motion_frame_sound, reg(R_S0), 40, 2, 31);
  KIT_CALL_WITH(0x09d2eeb8, game_task::actor_motion_frame_sound, reg(R_S0), 44, 0, 26);
  KIT_CALL_WITH(0x09d2eecc, game_task::actor_motion_frame_sound, reg(R_S0), 38, 5, 13);
  KIT_CALL_WITH(0x09d2eee0, game_task::actor_motion_frame_sound, reg(R_S0), 42, 3, 8);
  goto exit_ra;

  // 0x09d2eef0 psp_func_09D2EEF0: 8 cues
  KIT_LABEL(0x09d2eef0);
  // Mirror of the case before. The first three calls are identical, at joints 38, 37 and 17; the
  // other five keep their frames and cues but exchange 13 with 8 and 31 with 26.
  KIT_CALL_WITH(0x09d2eefc, game_task::actor_motion_frame_sound, reg(R_S0), 6, 50, 38);
  KIT_CALL_WITH(0x09d2ef10, game_task::actor_motion_frame_sound, reg(R_S0), 4, 21, 37);
  KIT_CALL_WITH(0x09d2ef24, game_task::actor_motion_frame_sound, reg(R_S0), 44, 21, 17);
  KIT_CALL_WITH(0x09d2ef38, game_task::actor_motion_frame_sound, reg(R_S0), 8, 3, 8);
  KIT_CALL_WITH(0x09d2ef4c, game_task::actor_motion_frame_sound, reg(R_S0), 40, 2, 26);
  KIT_CALL_WITH(0x09d2ef60, game_task::actor_motion_frame_sound, reg(R_S0), 44, 0, 31);
  KIT_CALL_WITH(0x09d2ef74, game_task::actor_motion_frame_sound, reg(R_S0), 38, 5, 8);
  KIT_CALL_WITH(0x09d2ef88, game_task::actor_motion_frame_sound, reg(R_S0), 42, 3, 13);
  goto exit_ra;

  // 0x09d2ef98 psp_func_09D2EF98: 10 cues
  KIT_LABEL(0x09d2ef98);
  // Two calls test frame 38, cue 39 at joint 38 and cue 0 at joint 31. The value 38 is a frame
  // first and a joint last, so position, not value, tells them apart.
  KIT_CALL_WITH(0x09d2efa4, game_task::actor_motion_frame_sound, reg(R_S0), 4, 50, 38);
  KIT_CALL_WITH(0x09d2efb8, game_task::actor_motion_frame_sound, reg(R_S0), 38, 39, 38);
  KIT_CALL_WITH(0x09d2efcc, game_task::actor_motion_frame_sound, reg(R_S0), 44, 20, 26);
  KIT_CALL_WITH(0x09d2efe0, game_task::actor_motion_frame_sound, reg(R_S0), 20, 0, 26);
  KIT_CALL_WITH(0x09d2eff4, game_task::actor_motion_frame_sound, reg(R_S0), 38, 0, 31);
  KIT_CALL_WITH(0x09d2f008, game_task::actor_motion_frame_sound, reg(R_S0), 14, 4, 8);
  KIT_CALL_WITH(0x09d2f01c, game_task::actor_motion_frame_sound, reg(R_S0), 26, 3, 13);
  KIT_CALL_WITH(0x09d2f030, game_task::actor_motion_frame_sound, reg(R_S0), 32, 15, 46);
  KIT_CALL_WITH(0x09d2f044, game_task::actor_motion_frame_sound, reg(R_S0), 36, 15, 50);
  KIT_CALL_WITH(0x09d2f058, game_task::actor_motion_frame_sound, reg(R_S0), 40, 22, 2);
  goto exit_ra;

  // 0x09d2f068 psp_func_09D2F068: 2 cues
  KIT_LABEL(0x09d2f068);
  // A pair that many cases repeat: one cue at joint 46 and the same cue at joint 50, here four
  // frames later.
  KIT_CALL_WITH(0x09d2f074, game_task::actor_motion_frame_sound, reg(R_S0), 2, 11, 46);
  KIT_CALL_WITH(0x09d2f088, game_task::actor_motion_frame_sound, reg(R_S0), 6, 11, 50);
  goto exit_ra;

  // 0x09d2f098 psp_func_09D2F098: 6 cues
  KIT_LABEL(0x09d2f098);
  // Two passes over joints 37, 50 and 46, at frames 13, 18, 23 and then 44, 58, 65. The first call
  // uses cue 26 and the other five use cue 25.
  KIT_CALL_WITH(0x09d2f0a4, game_task::actor_motion_frame_sound, reg(R_S0), 13, 26, 37);
  KIT_CALL_WITH(0x09d2f0b8, game_task::actor_motion_frame_sound, reg(R_S0), 18, 25, 50);
  KIT_CALL_WITH(0x09d2f0cc, game_task::actor_motion_frame_sound, reg(R_S0), 23, 25, 46);
  KIT_CALL_WITH(0x09d2f0e0, game_task::actor_motion_frame_sound, reg(R_S0), 44, 25, 37);
  KIT_CALL_WITH(0x09d2f0f4, game_task::actor_motion_frame_sound, reg(R_S0), 58, 25, 50);
  KIT_CALL_WITH(0x09d2f108, game_task::actor_motion_frame_sound, reg(R_S0), 65, 25, 46);
  goto exit_ra;

  // 0x09d2f118 psp_func_09D2F118: 6 cues
  KIT_LABEL(0x09d2f118);
  // Listed first but fourth calls deep in time: frames 2 and 6 come before it, and 50, 52 and 58
  // after.
  KIT_CALL_WITH(0x09d2f124, game_task::actor_motion_frame_sound, reg(R_S0), 40, 76, 38);
  KIT_CALL_WITH(0x09d2f138, game_task::actor_motion_frame_sound, reg(R_S0), 2, 15, 46);
  KIT_CALL_WITH(0x09d2f14c, game_task::actor_motion_frame_sound, reg(R_S0), 6, 15, 50);
  KIT_CALL_WITH(0x09d2f160, game_task::actor_motion_frame_sound, reg(R_S0), 50, 28, 37);
  KIT_CALL_WITH(0x09d2f174, game_task::actor_motion_frame_sound, reg(R_S0), 52, 29, 50);
  KIT_CALL_WITH(0x09d2f188, game_task::actor_motion_frame_sound, reg(R_S0), 58, 29, 46);
  goto exit_ra;

  // 0x09d2f198 psp_func_09D2F198: 5 cues
  KIT_LABEL(0x09d2f198);
  KIT_CALL_WITH(0x09d2f1a4, game_task::actor_motion_frame_sound, reg(R_S0), 12, 13, 46);
  KIT_CALL_WITH(0x09d2f1b8, game_task::actor_motion_frame_sound, reg(R_S0), 16, 13, 50);
  KIT_CALL_WITH(0x09d2f1cc, game_task::actor_motion_frame_sound, reg(R_S0), 56, 11, 46);
  KIT_CALL_WITH(0x09d2f1e0, game_task::actor_motion_frame_sound, reg(R_S0), 60, 11, 50);
  // Last in the text but third in time, between the pair at 12 and 16 and the pair at 56 and 60.
  KIT_CALL_WITH(0x09d2f1f4, game_task::actor_motion_frame_sound, reg(R_S0), 44, 21, 17);
  goto exit_ra;

  // 0x09d2f204 psp_func_09D2F204: 2 cues
  KIT_LABEL(0x09d2f204);
  // One cue 14 at each of joints 46 and 50, on frames 40 and 44. Outside the steps that pass these
  // two frames the case asks for nothing.
  KIT_CALL_WITH(0x09d2f210, game_task::actor_motion_frame_sound, reg(R_S0), 40, 14, 46);
  KIT_CALL_WITH(0x09d2f224, game_task::actor_motion_frame_sound, reg(R_S0), 44, 14, 50);
  goto exit_ra;

  // 0x09d2f234 psp_func_09D2F234: 5 cues
  KIT_LABEL(0x09d2f234);
  KIT_CALL_WITH(0x09d2f240, game_task::actor_motion_frame_sound, reg(R_S0), 38, 14, 46);
  KIT_CALL_WITH(0x09d2f254, game_task::actor_motion_frame_sound, reg(R_S0), 42, 14, 50);
  // These three come first in time, on frames 2, 6 and 8, well before the pair at 38 and 42
  // written above them.
  KIT_CALL_WITH(0x09d2f268, game_task::actor_motion_frame_sound, reg(R_S0), 2, 26, 37);
  KIT_CALL_WITH(0x09d2f27c, game_task::actor_motion_frame_sound, reg(R_S0), 6, 25, 50);
  KIT_CALL_WITH(0x09d2f290, game_task::actor_motion_frame_sound, reg(R_S0), 8, 25, 46);
  goto exit_ra;

  // 0x09d2f2a0 psp_func_09D2F2A0: 19 cues
  KIT_LABEL(0x09d2f2a0);
  // The longest list of the switch. All 19 tests run on each step of the motion, whatever part of
  // it is playing.
  KIT_CALL_WITH(0x09d2f2ac, game_task::actor_motion_frame_sound, reg(R_S0), 60, 50, 38);
  KIT_CALL_WITH(0x09d2f2c0, game_task::actor_motion_frame_sound, reg(R_S0), 74, 7, 2);
  KIT_CALL_WITH(0x09d2f2d4, game_task::actor_motion_frame_sound, reg(R_S0), 2, 15, 46);
  KIT_CALL_WITH(0x09d2f2e8, game_task::actor_motion_frame_sound, reg(R_S0), 6, 15, 50);
  KIT_CALL_WITH(0x09d2f2fc, game_task::actor_motion_frame_sound, reg(R_S0), 54, 13, 46);
  KIT_CALL_WITH(0x09d2f310, game_task::actor_motion_frame_sound, reg(R_S0), 58, 13, 50);
  // From here twelve calls form three rounds of four, each listed by joint as 26, 31, 8, 13.
  // Playing order differs by round: the first runs 66, 68, 70, 72 over joints 31, 13, 26, 8, while
  // the last runs 174, 184, 194, 196 over 26, 13, 8, 31.
  KIT_CALL_WITH(0x09d2f324, game_task::actor_motion_frame_sound, reg(R_S0), 70, 0, 26);
  KIT_CALL_WITH(0x09d2f338, game_task::actor_motion_frame_sound, reg(R_S0), 66, 2, 31);
  KIT_CALL_WITH(0x09d2f34c, game_task::actor_motion_frame_sound, reg(R_S0), 72, 5, 8);
  KIT_CALL_WITH(0x09d2f360, game_task::actor_motion_frame_sound, reg(R_S0), 68, 4, 13);
  KIT_CALL_WITH(0x09d2f374, game_task::actor_motion_frame_sound, reg(R_S0), 124, 1, 26);
  KIT_CALL_WITH(0x09d2f388, game_task::actor_motion_frame_sound, reg(R_S0), 142, 1, 31);
  KIT_CALL_WITH(0x09d2f39c, game_task::actor_motion_frame_sound, reg(R_S0), 146, 5, 8);
  KIT_CALL_WITH(0x09d2f3b0, game_task::actor_motion_frame_sound, reg(R_S0), 138, 4, 13);
  KIT_CALL_WITH(0x09d2f3c4, game_task::actor_motion_frame_sound, reg(R_S0), 174, 1, 26);
  KIT_CALL_WITH(0x09d2f3d8, game_task::actor_motion_frame_sound, reg(R_S0), 196, 0, 31);
  KIT_CALL_WITH(0x09d2f3ec, game_task::actor_motion_frame_sound, reg(R_S0), 194, 3, 8);
  KIT_CALL_WITH(0x09d2f400, game_task::actor_motion_frame_sound, reg(R_S0), 184, 4, 13);
  KIT_CALL_WITH(0x09d2f414, game_task::actor_motion_frame_sound, reg(R_S0), 76, 22, 2);
  goto exit_ra;

  // 0x09d2f424 psp_func_09D2F424: 4 cues
  KIT_LABEL(0x09d2f424);
  // Four sounds on two frames: cues 49 and 13 on frame 4, cues 20 and 13 on frame 8.
  KIT_CALL_WITH(0x09d2f430, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
  KIT_CALL_WITH(0x09d2f444, game_task::actor_motion_frame_sound, reg(R_S0), 8, 20, 37);
  KIT_CALL_WITH(0x09d2f458, game_task::actor_motion_frame_sound, reg(R_S0), 4, 13, 46);
  KIT_CALL_WITH(0x09d2f46c, game_task::actor_motion_frame_sound, reg(R_S0), 8, 13, 50);
  goto exit_ra;

  // 0x09d2f47c psp_func_09D2F47C: 7 cues
  KIT_LABEL(0x09d2f47c);
  // Everything here falls on frame 4 or frame 8. Joints 46 and 50 each get two cues on one frame,
  // 11 and 13, so those calls are not duplicates of each other.
  KIT_CALL_WITH(0x09d2f488, game_task::actor_motion_frame_sound, reg(R_S0), 4, 50, 38);
  KIT_CALL_WITH(0x09d2f49c, game_task::actor_motion_frame_sound, reg(R_S0), 8, 20, 37);
  KIT_CALL_WITH(0x09d2f4b0, game_task::actor_motion_frame_sound, reg(R_S0), 4, 11, 46);
  KIT_CALL_WITH(0x09d2f4c4, game_task::actor_motion_frame_sound, reg(R_S0), 8, 11, 50);
  KIT_CALL_WITH(0x09d2f4d8, game_task::actor_motion_frame_sound, reg(R_S0), 4, 13, 46);
  KIT_CALL_WITH(0x09d2f4ec, game_task::actor_motion_frame_sound, reg(R_S0), 8, 13, 50);
  KIT_CALL_WITH(0x09d2f500, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 2);
  goto exit_ra;

  // 0x09d2f510 psp_func_09D2F510: 7 cues
  KIT_LABEL(0x09d2f510);
  // The same seven frames, cues and joints as the case before, but with its own entry and resume
  // addresses. The table can name either one, so an edit to one list does not carry over to the
  // other.
  KIT_CALL_WITH(0x09d2f51c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 50, 38);
  KIT_CALL_WITH(0x09d2f530, game_task::actor_motion_frame_sound, reg(R_S0), 8, 20, 37);
  KIT_CALL_WITH(0x09d2f544, game_task::actor_motion_frame_sound, reg(R_S0), 4, 11, 46);
  KIT_CALL_WITH(0x09d2f558, game_task::actor_motion_frame_sound, reg(R_S0), 8, 11, 50);
  KIT_CALL_WITH(0x09d2f56c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 13, 46);
  KIT_CALL_WITH(0x09d2f580, game_task::actor_motion_frame_sound, reg(R_S0), 8, 13, 50);
  KIT_CALL_WITH(0x09d2f594, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 2);
  goto exit_ra;

  // 0x09d2f5a4 psp_func_09D2F5A4: 8 cues
  KIT_LABEL(0x09d2f5a4);
  // Frame 24, then cue 38 at joint 38. In time this call is third, after frames 10 and 22.
  KIT_CALL_WITH(0x09d2f5b0, game_task::actor_motion_frame_sound, reg(R_S0), 24, 38, 38);
  KIT_CALL_WITH(0x09d2f5c4, game_task::actor_motion_frame_sound, reg(R_S0), 10, 2, 26);
  KIT_CALL_WITH(0x09d2f5d8, game_task::actor_motion_frame_sound, reg(R_S0), 32, 2, 31);
  KIT_CALL_WITH(0x09d2f5ec, game_task::actor_motion_frame_sound, reg(R_S0), 50, 2, 26);
  KIT_CALL_WITH(0x09d2f600, game_task::actor_motion_frame_sound, reg(R_S0), 62, 2, 31);
  KIT_CALL_WITH(0x09d2f614, game_task::actor_motion_frame_sound, reg(R_S0), 22, 5, 13);
  KIT_CALL_WITH(0x09d2f628, game_task::actor_motion_frame_sound, reg(R_S0), 48, 5, 8);
  KIT_CALL_WITH(0x09d2f63c, game_task::actor_motion_frame_sound, reg(R_S0), 56, 5, 13);
  goto exit_ra;

  // 0x09d2f64c psp_func_09D2F64C: 5 cues
  KIT_LABEL(0x09d2f64c);
  // Cue 40 at joint 38 falls on frame 16, after the frame 2 cue that closes the list.
  KIT_CALL_WITH(0x09d2f658, game_task::actor_motion_frame_sound, reg(R_S0), 16, 40, 38);
  KIT_CALL_WITH(0x09d2f66c, game_task::actor_motion_frame_sound, reg(R_S0), 26, 2, 26);
  KIT_CALL_WITH(0x09d2f680, game_task::actor_motion_frame_sound, reg(R_S0), 62, 2, 31);
  KIT_CALL_WITH(0x09d2f694, game_task::actor_motion_frame_sound, reg(R_S0), 32, 5, 8);
  KIT_CALL_WITH(0x09d2f6a8, game_task::actor_motion_frame_sound, reg(R_S0), 2, 21, 13);
  goto exit_ra;

  // 0x09d2f6b8 psp_func_09D2F6B8: 4 cues
  KIT_LABEL(0x09d2f6b8);
  KIT_CALL_WITH(0x09d2f6c4, game_task::actor_motion_frame_sound, reg(R_S0), 20, 2, 26);
  KIT_CALL_WITH(0x09d2f6d8, game_task::actor_motion_frame_sound, reg(R_S0), 28, 2, 31);
  KIT_CALL_WITH(0x09d2f6ec, game_task::actor_motion_frame_sound, reg(R_S0), 34, 5, 8);
  // The same closing call as in the case before, cue 21 at joint 13 on frame 2. It is written last
  // in both and plays first in both.
  KIT_CALL_WITH(0x09d2f700, game_task::actor_motion_frame_sound, reg(R_S0), 2, 21, 13);
  goto exit_ra;

  // 0x09d2f710 psp_func_09D2F710: 6 cues
  KIT_LABEL(0x09d2f710);
  KIT_CALL_WITH(0x09d2f71c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
  // Cue 0 moves between joints 26, 31 and 26 on frames 10, 26 and 40, with the cues at joints 8
  // and 13 following on 30 and 44.
  KIT_CALL_WITH(0x09d2f730, game_task::actor_motion_frame_sound, reg(R_S0), 10, 0, 26);
  KIT_CALL_WITH(0x09d2f744, game_task::actor_motion_frame_sound, reg(R_S0), 26, 0, 31);
  KIT_CALL_WITH(0x09d2f758, game_task::actor_motion_frame_sound, reg(R_S0), 40, 0, 26);
  KIT_CALL_WITH(0x09d2f76c, game_task::actor_motion_frame_sound, reg(R_S0), 30, 3, 8);
  KIT_CALL_WITH(0x09d2f780, game_task::actor_motion_frame_sound, reg(R_S0), 44, 4, 13);
  goto exit_ra;

  // 0x09d2f790 psp_func_09D2F790: 8 cues during action (1, 18), 7 otherwise.
  KIT_LABEL(0x09d2f790);
  // The one case whose list depends on more than the motion number. Both bytes have to match, set
  // 1 and number 18. They are read again on each step, so an action that changes while the motion
  // runs switches lists at once: cue 15 could play on frame 40 and cue 13 on frame 44.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 18) {
    // Calls in this case are told apart by the numbers 2201 to 2215 and not by addresses, which is
    // why the entry list has no resume between 0x09d2f790 and 0x09d2f8ec. The numbers run on
    // through both branches without a repeat.
    KIT_CALL_NOADDR_WITH(2201, game_task::actor_motion_frame_sound, reg(R_S0), 44, 76, 38);
    KIT_CALL_NOADDR_WITH(2202, game_task::actor_motion_frame_sound, reg(R_S0), 6, 32, 38);
    KIT_CALL_NOADDR_WITH(2203, game_task::actor_motion_frame_sound, reg(R_S0), 54, 24, 38);
    KIT_CALL_NOADDR_WITH(2204, game_task::actor_motion_frame_sound, reg(R_S0), 16, 0, 31);
    KIT_CALL_NOADDR_WITH(2205, game_task::actor_motion_frame_sound, reg(R_S0), 30, 1, 26);
    KIT_CALL_NOADDR_WITH(2206, game_task::actor_motion_frame_sound, reg(R_S0), 20, 4, 8);
    KIT_CALL_NOADDR_WITH(2207, game_task::actor_motion_frame_sound, reg(R_S0), 40, 13, 46);
    KIT_CALL_NOADDR_WITH(2208, game_task::actor_motion_frame_sound, reg(R_S0), 44, 13, 50);
  } else {
    // Three calls match the other branch: frames 16, 30 and 20 at joints 31, 26 and 8. Joints 46
    // and 50 keep frames 40 and 44 but use cue 15 in place of 13. The cues at joint 38 differ
    // altogether, two here against three there.
    KIT_CALL_NOADDR_WITH(2209, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
    KIT_CALL_NOADDR_WITH(2210, game_task::actor_motion_frame_sound, reg(R_S0), 40, 35, 38);
    KIT_CALL_NOADDR_WITH(2211, game_task::actor_motion_frame_sound, reg(R_S0), 16, 0, 31);
    KIT_CALL_NOADDR_WITH(2212, game_task::actor_motion_frame_sound, reg(R_S0), 30, 1, 26);
    KIT_CALL_NOADDR_WITH(2213, game_task::actor_motion_frame_sound, reg(R_S0), 20, 4, 8);
    KIT_CALL_NOADDR_WITH(2214, game_task::actor_motion_frame_sound, reg(R_S0), 40, 15, 46);
    KIT_CALL_NOADDR_WITH(2215, game_task::actor_motion_frame_sound, reg(R_S0), 44, 15, 50);
  }
  goto exit_ra;

  // 0x09d2f8ec psp_func_09D2F8EC: 8 cues
  KIT_LABEL(0x09d2f8ec);
  // Eight cues within fifteen frames, from 22 to 36. Frame 28 has two of them, cue 7 at joint 2
  // and cue 12 at joint 46.
  KIT_CALL_WITH(0x09d2f8f8, game_task::actor_motion_frame_sound, reg(R_S0), 28, 7, 2);
  KIT_CALL_WITH(0x09d2f90c, game_task::actor_motion_frame_sound, reg(R_S0), 26, 0, 31);
  KIT_CALL_WITH(0x09d2f920, game_task::actor_motion_frame_sound, reg(R_S0), 30, 1, 26);
  KIT_CALL_WITH(0x09d2f934, game_task::actor_motion_frame_sound, reg(R_S0), 22, 5, 8);
  KIT_CALL_WITH(0x09d2f948, game_task::actor_motion_frame_sound, reg(R_S0), 24, 3, 13);
  KIT_CALL_WITH(0x09d2f95c, game_task::actor_motion_frame_sound, reg(R_S0), 28, 12, 46);
  KIT_CALL_WITH(0x09d2f970, game_task::actor_motion_frame_sound, reg(R_S0), 32, 12, 50);
  KIT_CALL_WITH(0x09d2f984, game_task::actor_motion_frame_sound, reg(R_S0), 36, 22, 2);
  goto exit_ra;

  // 0x09d2f994 psp_func_09D2F994: 2 cues
  KIT_LABEL(0x09d2f994);
  // The pair at joints 46 and 50 is six frames apart here, where most of its other uses leave
  // four.
  KIT_CALL_WITH(0x09d2f9a0, game_task::actor_motion_frame_sound, reg(R_S0), 14, 13, 46);
  KIT_CALL_WITH(0x09d2f9b4, game_task::actor_motion_frame_sound, reg(R_S0), 20, 13, 50);
  goto exit_ra;

  // 0x09d2f9c4 psp_func_09D2F9C4: 6 cues
  KIT_LABEL(0x09d2f9c4);
  // Frame 36 carries two cues at different joints, cue 0 at 31 here and cue 3 at 13 further down.
  KIT_CALL_WITH(0x09d2f9d0, game_task::actor_motion_frame_sound, reg(R_S0), 36, 0, 31);
  KIT_CALL_WITH(0x09d2f9e4, game_task::actor_motion_frame_sound, reg(R_S0), 42, 1, 26);
  KIT_CALL_WITH(0x09d2f9f8, game_task::actor_motion_frame_sound, reg(R_S0), 24, 5, 8);
  KIT_CALL_WITH(0x09d2fa0c, game_task::actor_motion_frame_sound, reg(R_S0), 36, 3, 13);
  KIT_CALL_WITH(0x09d2fa20, game_task::actor_motion_frame_sound, reg(R_S0), 22, 14, 46);
  KIT_CALL_WITH(0x09d2fa34, game_task::actor_motion_frame_sound, reg(R_S0), 26, 14, 50);
  goto exit_ra;

  // 0x09d2fa44 psp_func_09D2FA44: 6 cues
  KIT_LABEL(0x09d2fa44);
  KIT_CALL_WITH(0x09d2fa50, game_task::actor_motion_frame_sound, reg(R_S0), 10, 71, 38);
  KIT_CALL_WITH(0x09d2fa64, game_task::actor_motion_frame_sound, reg(R_S0), 20, 2, 26);
  // Long after the others, which have all passed by frame 20.
  KIT_CALL_WITH(0x09d2fa78, game_task::actor_motion_frame_sound, reg(R_S0), 112, 0, 26);
  KIT_CALL_WITH(0x09d2fa8c, game_task::actor_motion_frame_sound, reg(R_S0), 20, 4, 13);
  // Joint 50 leads and joint 46 follows in this case, on frames 4 and 10, the reverse of the cases
  // just above.
  KIT_CALL_WITH(0x09d2faa0, game_task::actor_motion_frame_sound, reg(R_S0), 4, 14, 50);
  KIT_CALL_WITH(0x09d2fab4, game_task::actor_motion_frame_sound, reg(R_S0), 10, 14, 46);
  goto exit_ra;

  // 0x09d2fac4 psp_func_09D2FAC4: 15 cues
  KIT_LABEL(0x09d2fac4);
  // This variant takes seven arguments where the plain call takes four, so its block is 32 bytes
  // long and the call sits 24 bytes into the case instead of 12. Addresses after it go back to the
  // 20-byte step.
  KIT_CALL_WITH(0x09d2fadc, game_task::actor_motion_frame_sound_c, reg(R_S0), 60, 190, 74, 38, 8, 0);
  KIT_CALL_WITH(0x09d2faf0, game_task::actor_motion_frame_sound, reg(R_S0), 4, 32, 38);
  KIT_CALL_WITH(0x09d2fb04, game_task::actor_motion_frame_sound, reg(R_S0), 6, 15, 46);
  KIT_CALL_WITH(0x09d2fb18, game_task::actor_motion_frame_sound, reg(R_S0), 10, 15, 50);
  KIT_CALL_WITH(0x09d2fb2c, game_task::actor_motion_frame_sound, reg(R_S0), 96, 14, 46);
  KIT_CALL_WITH(0x09d2fb40, game_task::actor_motion_frame_sound, reg(R_S0), 100, 14, 50);
  // Part of a cluster written out of order: frame 184 at joint 31, 186 and 188 at joint 2, and 192
  // at joint 26. The call for frame 186 is the last one in the case.
  KIT_CALL_WITH(0x09d2fb54, game_task::actor_motion_frame_sound, reg(R_S0), 188, 8, 2);
  KIT_CALL_WITH(0x09d2fb68, game_task::actor_motion_frame_sound, reg(R_S0), 184, 9, 31);
  KIT_CALL_WITH(0x09d2fb7c, game_task::actor_motion_frame_sound, reg(R_S0), 192, 2, 26);
  KIT_CALL_WITH(0x09d2fb90, game_task::actor_motion_frame_sound, reg(R_S0), 242, 1, 26);
  KIT_CALL_WITH(0x09d2fba4, game_task::actor_motion_frame_sound, reg(R_S0), 248, 1, 31);
  KIT_CALL_WITH(0x09d2fbb8, game_task::actor_motion_frame_sound, reg(R_S0), 18, 4, 8);
  KIT_CALL_WITH(0x09d2fbcc, game_task::actor_motion_frame_sound, reg(R_S0), 22, 3, 13);
  KIT_CALL_WITH(0x09d2fbe0, game_task::actor_motion_frame_sound, reg(R_S0), 246, 3, 13);
  KIT_CALL_WITH(0x09d2fbf4, game_task::actor_motion_frame_sound, reg(R_S0), 186, 22, 2);
  goto exit_ra;

  // 0x09d2fc04 psp_func_09D2FC04: 11 cues
  KIT_LABEL(0x09d2fc04);
  // The cues fall into two runs, frames 4 to 30 and frames 132 to 202, with nothing between. The
  // list is grouped by joint instead, so neighbouring calls may belong to different runs.
  KIT_CALL_WITH(0x09d2fc10, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
  KIT_CALL_WITH(0x09d2fc24, game_task::actor_motion_frame_sound, reg(R_S0), 138, 50, 38);
  KIT_CALL_WITH(0x09d2fc38, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 2);
  KIT_CALL_WITH(0x09d2fc4c, game_task::actor_motion_frame_sound, reg(R_S0), 18, 2, 31);
  KIT_CALL_WITH(0x09d2fc60, game_task::actor_motion_frame_sound, reg(R_S0), 22, 1, 26);
  KIT_CALL_WITH(0x09d2fc74, game_task::actor_motion_frame_sound, reg(R_S0), 158, 1, 31);
  KIT_CALL_WITH(0x09d2fc88, game_task::actor_motion_frame_sound, reg(R_S0), 202, 1, 26);
  KIT_CALL_WITH(0x09d2fc9c, game_task::actor_motion_frame_sound, reg(R_S0), 16, 5, 8);
  KIT_CALL_WITH(0x09d2fcb0, game_task::actor_motion_frame_sound, reg(R_S0), 30, 4, 13);
  KIT_CALL_WITH(0x09d2fcc4, game_task::actor_motion_frame_sound, reg(R_S0), 180, 3, 8);
  KIT_CALL_WITH(0x09d2fcd8, game_task::actor_motion_frame_sound, reg(R_S0), 132, 4, 13);
  goto exit_ra;

  // 0x09d2fce8 psp_func_09D2FCE8: 6 cues
  KIT_LABEL(0x09d2fce8);
  // The three cues at joint 38 are listed as frames 54, 100 and 26; the last of them plays first,
  // together with cue 4 at joint 8 on frame 26.
  KIT_CALL_WITH(0x09d2fcf4, game_task::actor_motion_frame_sound, reg(R_S0), 54, 58, 38);
  KIT_CALL_WITH(0x09d2fd08, game_task::actor_motion_frame_sound, reg(R_S0), 100, 57, 38);
  KIT_CALL_WITH(0x09d2fd1c, game_task::actor_motion_frame_sound, reg(R_S0), 26, 50, 38);
  KIT_CALL_WITH(0x09d2fd30, game_task::actor_motion_frame_sound, reg(R_S0), 20, 0, 26);
  KIT_CALL_WITH(0x09d2fd44, game_task::actor_motion_frame_sound, reg(R_S0), 20, 4, 13);
  KIT_CALL_WITH(0x09d2fd58, game_task::actor_motion_frame_sound, reg(R_S0), 26, 4, 8);
  goto exit_ra;

  // 0x09d2fd68 psp_func_09D2FD68: 4 cues
  KIT_LABEL(0x09d2fd68);
  KIT_CALL_WITH(0x09d2fd74, game_task::actor_motion_frame_sound, reg(R_S0), 4, 59, 38);
  // Compared with the case before, cue 4 keeps frames 20 and 26 but the joints trade places: 8 now
  // comes first and 13 second.
  KIT_CALL_WITH(0x09d2fd88, game_task::actor_motion_frame_sound, reg(R_S0), 20, 4, 8);
  KIT_CALL_WITH(0x09d2fd9c, game_task::actor_motion_frame_sound, reg(R_S0), 26, 4, 13);
  KIT_CALL_WITH(0x09d2fdb0, game_task::actor_motion_frame_sound, reg(R_S0), 40, 1, 26);
  goto exit_ra;

  // 0x09d2fdc0 psp_func_09D2FDC0: 10 cues
  KIT_LABEL(0x09d2fdc0);
  // Cue 47 plays twice at joint 38, on frames 4 and 84. The two calls differ in frame alone, and
  // each can sound during one run of the motion.
  KIT_CALL_WITH(0x09d2fdcc, game_task::actor_motion_frame_sound, reg(R_S0), 4, 47, 38);
  KIT_CALL_WITH(0x09d2fde0, game_task::actor_motion_frame_sound, reg(R_S0), 84, 47, 38);
  KIT_CALL_WITH(0x09d2fdf4, game_task::actor_motion_frame_sound, reg(R_S0), 22, 0, 26);
  KIT_CALL_WITH(0x09d2fe08, game_task::actor_motion_frame_sound, reg(R_S0), 64, 1, 31);
  KIT_CALL_WITH(0x09d2fe1c, game_task::actor_motion_frame_sound, reg(R_S0), 96, 0, 26);
  KIT_CALL_WITH(0x09d2fe30, game_task::actor_motion_frame_sound, reg(R_S0), 128, 1, 31);
  KIT_CALL_WITH(0x09d2fe44, game_task::actor_motion_frame_sound, reg(R_S0), 54, 4, 13);
  KIT_CALL_WITH(0x09d2fe58, game_task::actor_motion_frame_sound, reg(R_S0), 88, 3, 8);
  // Shares frame 22 with cue 0 at joint 26, so both are asked for on that step.
  KIT_CALL_WITH(0x09d2fe6c, game_task::actor_motion_frame_sound, reg(R_S0), 22, 18, 13);
  KIT_CALL_WITH(0x09d2fe80, game_task::actor_motion_frame_sound, reg(R_S0), 16, 22, 2);
  goto exit_ra;

  // 0x09d2fe90 psp_func_09D2FE90: 8 cues
  KIT_LABEL(0x09d2fe90);
  KIT_CALL_WITH(0x09d2fe9c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 86, 38);
  // Second in the list but last in time, 96 frames after the previous cue on frame 128.
  KIT_CALL_WITH(0x09d2feb0, game_task::actor_motion_frame_sound, reg(R_S0), 224, 59, 38);
  KIT_CALL_WITH(0x09d2fec4, game_task::actor_motion_frame_sound, reg(R_S0), 32, 1, 31);
  KIT_CALL_WITH(0x09d2fed8, game_task::actor_motion_frame_sound, reg(R_S0), 106, 16, 26);
  KIT_CALL_WITH(0x09d2feec, game_task::actor_motion_frame_sound, reg(R_S0), 30, 3, 13);
  KIT_CALL_WITH(0x09d2ff00, game_task::actor_motion_frame_sound, reg(R_S0), 70, 4, 13);
  KIT_CALL_WITH(0x09d2ff14, game_task::actor_motion_frame_sound, reg(R_S0), 124, 14, 50);
  KIT_CALL_WITH(0x09d2ff28, game_task::actor_motion_frame_sound, reg(R_S0), 128, 14, 46);
  goto exit_ra;

  // 0x09d2ff38 psp_func_09D2FF38: 10 cues
  KIT_LABEL(0x09d2ff38);
  // Cue 99 is the highest cue number in the switch. It is a cue and not a frame; the frame here is
  // 4.
  KIT_CALL_WITH(0x09d2ff44, game_task::actor_motion_frame_sound, reg(R_S0), 4, 99, 38);
  KIT_CALL_WITH(0x09d2ff58, game_task::actor_motion_frame_sound, reg(R_S0), 70, 50, 38);
  KIT_CALL_WITH(0x09d2ff6c, game_task::actor_motion_frame_sound, reg(R_S0), 74, 1, 26);
  KIT_CALL_WITH(0x09d2ff80, game_task::actor_motion_frame_sound, reg(R_S0), 110, 1, 31);
  KIT_CALL_WITH(0x09d2ff94, game_task::actor_motion_frame_sound, reg(R_S0), 132, 1, 26);
  KIT_CALL_WITH(0x09d2ffa8, game_task::actor_motion_frame_sound, reg(R_S0), 98, 3, 13);
  KIT_CALL_WITH(0x09d2ffbc, game_task::actor_motion_frame_sound, reg(R_S0), 128, 4, 8);
  // The pair at joints 50 and 46 plays on frames 48 and 52, ahead of all the calls above it except
  // the first.
  KIT_CALL_WITH(0x09d2ffd0, game_task::actor_motion_frame_sound, reg(R_S0), 48, 14, 50);
  KIT_CALL_WITH(0x09d2ffe4, game_task::actor_motion_frame_sound, reg(R_S0), 52, 14, 46);
  KIT_CALL_WITH(0x09d2fff8, game_task::actor_motion_frame_sound, reg(R_S0), 108, 23, 2);
  goto exit_ra;

  // 0x09d30008 psp_func_09D30008: 9 cues
  KIT_LABEL(0x09d30008);
  // Cues 76, 32 and 24 at joint 38 also open the action branch of the split case earlier. Cue 24
  // follows cue 76 by ten frames in both, here 64 and 74, there 44 and 54.
  KIT_CALL_WITH(0x09d30014, game_task::actor_motion_frame_sound, reg(R_S0), 64, 76, 38);
  KIT_CALL_WITH(0x09d30028, game_task::actor_motion_frame_sound, reg(R_S0), 6, 32, 38);
  KIT_CALL_WITH(0x09d3003c, game_task::actor_motion_frame_sound, reg(R_S0), 74, 24, 38);
  KIT_CALL_WITH(0x09d30050, game_task::actor_motion_frame_sound, reg(R_S0), 30, 14, 50);
  KIT_CALL_WITH(0x09d30064, game_task::actor_motion_frame_sound, reg(R_S0), 34, 14, 46);
  KIT_CALL_WITH(0x09d30078, game_task::actor_motion_frame_sound, reg(R_S0), 64, 0, 26);
  KIT_CALL_WITH(0x09d3008c, game_task::actor_motion_frame_sound, reg(R_S0), 70, 2, 31);
  KIT_CALL_WITH(0x09d300a0, game_task::actor_motion_frame_sound, reg(R_S0), 138, 0, 26);
  KIT_CALL_WITH(0x09d300b4, game_task::actor_motion_frame_sound, reg(R_S0), 156, 0, 31);
  goto exit_ra;

  // 0x09d300c4 psp_func_09D300C4: 7 cues
  KIT_LABEL(0x09d300c4);
  // One cue on frame 4, between the two halves of the first pair below. Three pairs follow at
  // joints 50 and 46, on 2 and 6, 48 and 52, 108 and 112. The first pair uses cue 12 and the later
  // two use cue 11.
  KIT_CALL_WITH(0x09d300d0, game_task::actor_motion_frame_sound, reg(R_S0), 4, 32, 38);
  KIT_CALL_WITH(0x09d300e4, game_task::actor_motion_frame_sound, reg(R_S0), 2, 12, 50);
  KIT_CALL_WITH(0x09d300f8, game_task::actor_motion_frame_sound, reg(R_S0), 6, 12, 46);
  KIT_CALL_WITH(0x09d3010c, game_task::actor_motion_frame_sound, reg(R_S0), 48, 11, 50);
  KIT_CALL_WITH(0x09d30120, game_task::actor_motion_frame_sound, reg(R_S0), 52, 11, 46);
  KIT_CALL_WITH(0x09d30134, game_task::actor_motion_frame_sound, reg(R_S0), 108, 11, 50);
  KIT_CALL_WITH(0x09d30148, game_task::actor_motion_frame_sound, reg(R_S0), 112, 11, 46);
  goto exit_ra;

  // 0x09d30158 psp_func_09D30158: 3 cues
  KIT_LABEL(0x09d30158);
  // The second use of the seven-argument variant, again with its call 24 bytes into the case. The
  // two plain calls after it are 20 bytes apart as usual.
  KIT_CALL_WITH(0x09d30170, game_task::actor_motion_frame_sound_c, reg(R_S0), 22, 284, 73, 38, 8, 0);
  KIT_CALL_WITH(0x09d30184, game_task::actor_motion_frame_sound, reg(R_S0), 2, 11, 50);
  KIT_CALL_WITH(0x09d30198, game_task::actor_motion_frame_sound, reg(R_S0), 6, 11, 46);
  goto exit_ra;

  // 0x09d301a8 psp_func_09D301A8: 4 cues
  KIT_LABEL(0x09d301a8);
  // Cue 76 comes after cue 24 here, on frames 22 and 18, the other way round from the two lists
  // that use both of them earlier.
  KIT_CALL_WITH(0x09d301b4, game_task::actor_motion_frame_sound, reg(R_S0), 22, 76, 38);
  KIT_CALL_WITH(0x09d301c8, game_task::actor_motion_frame_sound, reg(R_S0), 18, 24, 38);
  KIT_CALL_WITH(0x09d301dc, game_task::actor_motion_frame_sound, reg(R_S0), 6, 14, 50);
  KIT_CALL_WITH(0x09d301f0, game_task::actor_motion_frame_sound, reg(R_S0), 10, 14, 46);
  goto exit_ra;

  // 0x09d30200 psp_func_09D30200: 2 cues
  KIT_LABEL(0x09d30200);
  // Cue 14 at joint 50 and then at joint 46, four frames later.
  KIT_CALL_WITH(0x09d3020c, game_task::actor_motion_frame_sound, reg(R_S0), 18, 14, 50);
  KIT_CALL_WITH(0x09d30220, game_task::actor_motion_frame_sound, reg(R_S0), 22, 14, 46);
  goto exit_ra;

  // 0x09d30230 psp_func_09D30230: 2 cues
  KIT_LABEL(0x09d30230);
  // The same pair as in the case before, moved two frames later: 20 and 24 against 18 and 22. It
  // stays a separate case because the frames are fixed in the calls.
  KIT_CALL_WITH(0x09d3023c, game_task::actor_motion_frame_sound, reg(R_S0), 20, 14, 50);
  KIT_CALL_WITH(0x09d30250, game_task::actor_motion_frame_sound, reg(R_S0), 24, 14, 46);
  goto exit_ra;

  // 0x09d30260 psp_func_09D30260: 8 cues
  KIT_LABEL(0x09d30260);
  // This case and the two after it share a layout: a cue at joint 38 on frame 4, then pairs at
  // joints 50 and 46 on frames 2 and 6 and on 42 and 46. The cue numbers and the extra calls set
  // them apart.
  KIT_CALL_WITH(0x09d3026c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 37, 38);
  KIT_CALL_WITH(0x09d30280, game_task::actor_motion_frame_sound, reg(R_S0), 54, 35, 38);
  KIT_CALL_WITH(0x09d30294, game_task::actor_motion_frame_sound, reg(R_S0), 2, 14, 50);
  KIT_CALL_WITH(0x09d302a8, game_task::actor_motion_frame_sound, reg(R_S0), 6, 14, 46);
  KIT_CALL_WITH(0x09d302bc, game_task::actor_motion_frame_sound, reg(R_S0), 42, 11, 50);
  KIT_CALL_WITH(0x09d302d0, game_task::actor_motion_frame_sound, reg(R_S0), 46, 11, 46);
  // Cue 60 on frame 58, followed by cue 9 at the same joint on frame 62. Swapping the first two
  // numbers would still look plausible but would move the sound.
  KIT_CALL_WITH(0x09d302e4, game_task::actor_motion_frame_sound, reg(R_S0), 58, 60, 31);
  KIT_CALL_WITH(0x09d302f8, game_task::actor_motion_frame_sound, reg(R_S0), 62, 9, 31);
  goto exit_ra;

  // 0x09d30308 psp_func_09D30308: 8 cues
  KIT_LABEL(0x09d30308);
  // Cue and joint are both 38 in this call. The extras that set this case apart are cues 21 and 9
  // at joint 17, on frames 48 and 56.
  KIT_CALL_WITH(0x09d30314, game_task::actor_motion_frame_sound, reg(R_S0), 4, 38, 38);
  KIT_CALL_WITH(0x09d30328, game_task::actor_motion_frame_sound, reg(R_S0), 50, 39, 38);
  KIT_CALL_WITH(0x09d3033c, game_task::actor_motion_frame_sound, reg(R_S0), 2, 14, 50);
  KIT_CALL_WITH(0x09d30350, game_task::actor_motion_frame_sound, reg(R_S0), 6, 14, 46);
  KIT_CALL_WITH(0x09d30364, game_task::actor_motion_frame_sound, reg(R_S0), 42, 15, 50);
  KIT_CALL_WITH(0x09d30378, game_task::actor_motion_frame_sound, reg(R_S0), 46, 15, 46);
  KIT_CALL_WITH(0x09d3038c, game_task::actor_motion_frame_sound, reg(R_S0), 48, 21, 17);
  KIT_CALL_WITH(0x09d303a0, game_task::actor_motion_frame_sound, reg(R_S0), 56, 9, 17);
  goto exit_ra;

  // 0x09d303b0 psp_func_09D303B0: 6 cues
  KIT_LABEL(0x09d303b0);
  // The shortest of the three with this layout: its first pair uses cue 10, and nothing follows
  // the last cue on frame 50.
  KIT_CALL_WITH(0x09d303bc, game_task::actor_motion_frame_sound, reg(R_S0), 4, 71, 38);
  KIT_CALL_WITH(0x09d303d0, game_task::actor_motion_frame_sound, reg(R_S0), 50, 35, 38);
  KIT_CALL_WITH(0x09d303e4, game_task::actor_motion_frame_sound, reg(R_S0), 2, 10, 50);
  KIT_CALL_WITH(0x09d303f8, game_task::actor_motion_frame_sound, reg(R_S0), 6, 10, 46);
  KIT_CALL_WITH(0x09d3040c, game_task::actor_motion_frame_sound, reg(R_S0), 42, 15, 50);
  KIT_CALL_WITH(0x09d30420, game_task::actor_motion_frame_sound, reg(R_S0), 46, 15, 46);
  goto exit_ra;

  // 0x09d30430 psp_func_09D30430: 12 cues
  KIT_LABEL(0x09d30430);
  // Grouped by joint and cue, not by time. In playing order the frames are 4, 18, 22, 40, 48, 60,
  // 70, 72, 118, 122, 126 and 128.
  KIT_CALL_WITH(0x09d3043c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
  KIT_CALL_WITH(0x09d30450, game_task::actor_motion_frame_sound, reg(R_S0), 40, 39, 38);
  KIT_CALL_WITH(0x09d30464, game_task::actor_motion_frame_sound, reg(R_S0), 48, 21, 31);
  KIT_CALL_WITH(0x09d30478, game_task::actor_motion_frame_sound, reg(R_S0), 72, 21, 17);
  KIT_CALL_WITH(0x09d3048c, game_task::actor_motion_frame_sound, reg(R_S0), 22, 0, 26);
  KIT_CALL_WITH(0x09d304a0, game_task::actor_motion_frame_sound, reg(R_S0), 118, 2, 31);
  KIT_CALL_WITH(0x09d304b4, game_task::actor_motion_frame_sound, reg(R_S0), 126, 0, 26);
  KIT_CALL_WITH(0x09d304c8, game_task::actor_motion_frame_sound, reg(R_S0), 18, 3, 8);
  KIT_CALL_WITH(0x09d304dc, game_task::actor_motion_frame_sound, reg(R_S0), 60, 5, 8);
  KIT_CALL_WITH(0x09d304f0, game_task::actor_motion_frame_sound, reg(R_S0), 70, 5, 13);
  KIT_CALL_WITH(0x09d30504, game_task::actor_motion_frame_sound, reg(R_S0), 122, 3, 8);
  KIT_CALL_WITH(0x09d30518, game_task::actor_motion_frame_sound, reg(R_S0), 128, 3, 13);
  goto exit_ra;

  // 0x09d30528 psp_func_09D30528: 12 cues
  KIT_LABEL(0x09d30528);
  // Mirror of the case before, frame for frame and cue for cue. Joints 26 and 31 change places, as
  // do 8 and 13; the calls at joints 38 and 17 stay the same.
  KIT_CALL_WITH(0x09d30534, game_task::actor_motion_frame_sound, reg(R_S0), 4, 49, 38);
  KIT_CALL_WITH(0x09d30548, game_task::actor_motion_frame_sound, reg(R_S0), 40, 39, 38);
  KIT_CALL_WITH(0x09d3055c, game_task::actor_motion_frame_sound, reg(R_S0), 48, 21, 26);
  KIT_CALL_WITH(0x09d30570, game_task::actor_motion_frame_sound, reg(R_S0), 72, 21, 17);
  KIT_CALL_WITH(0x09d30584, game_task::actor_motion_frame_sound, reg(R_S0), 22, 0, 31);
  KIT_CALL_WITH(0x09d30598, game_task::actor_motion_frame_sound, reg(R_S0), 118, 2, 26);
  KIT_CALL_WITH(0x09d305ac, game_task::actor_motion_frame_sound, reg(R_S0), 126, 0, 31);
  KIT_CALL_WITH(0x09d305c0, game_task::actor_motion_frame_sound, reg(R_S0), 18, 3, 13);
  KIT_CALL_WITH(0x09d305d4, game_task::actor_motion_frame_sound, reg(R_S0), 60, 5, 13);
  KIT_CALL_WITH(0x09d305e8, game_task::actor_motion_frame_sound, reg(R_S0), 70, 5, 8);
  KIT_CALL_WITH(0x09d305fc, game_task::actor_motion_frame_sound, reg(R_S0), 122, 3, 13);
  KIT_CALL_WITH(0x09d30610, game_task::actor_motion_frame_sound, reg(R_S0), 128, 3, 8);
  goto exit_ra;

  // 0x09d30620 psp_func_09D30620: 10 cues
  KIT_LABEL(0x09d30620);
  // The pairs on frames 2 and 6 and on 42 and 46 appear again, with a third on 128 and 132. Each
  // pair has its own cue: 13, then 15, then 12.
  KIT_CALL_WITH(0x09d3062c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 38, 38);
  KIT_CALL_WITH(0x09d30640, game_task::actor_motion_frame_sound, reg(R_S0), 44, 40, 38);
  KIT_CALL_WITH(0x09d30654, game_task::actor_motion_frame_sound, reg(R_S0), 36, 20, 37);
  KIT_CALL_WITH(0x09d30668, game_task::actor_motion_frame_sound, reg(R_S0), 2, 13, 50);
  KIT_CALL_WITH(0x09d3067c, game_task::actor_motion_frame_sound, reg(R_S0), 6, 13, 46);
  KIT_CALL_WITH(0x09d30690, game_task::actor_motion_frame_sound, reg(R_S0), 42, 15, 50);
  KIT_CALL_WITH(0x09d306a4, game_task::actor_motion_frame_sound, reg(R_S0), 46, 15, 46);
  KIT_CALL_WITH(0x09d306b8, game_task::actor_motion_frame_sound, reg(R_S0), 128, 12, 50);
  KIT_CALL_WITH(0x09d306cc, game_task::actor_motion_frame_sound, reg(R_S0), 132, 12, 46);
  KIT_CALL_WITH(0x09d306e0, game_task::actor_motion_frame_sound, reg(R_S0), 56, 22, 2);
  goto exit_ra;

  // 0x09d306f0 psp_func_09D306F0: 7 cues
  KIT_LABEL(0x09d306f0);
  // Frame 4 has two cues, 83 at joint 38 here and 22 at joint 2 two calls below.
  KIT_CALL_WITH(0x09d306fc, game_task::actor_motion_frame_sound, reg(R_S0), 4, 83, 38);
  KIT_CALL_WITH(0x09d30710, game_task::actor_motion_frame_sound, reg(R_S0), 56, 35, 38);
  KIT_CALL_WITH(0x09d30724, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 2);
  KIT_CALL_WITH(0x09d30738, game_task::actor_motion_frame_sound, reg(R_S0), 14, 0, 31);
  KIT_CALL_WITH(0x09d3074c, game_task::actor_motion_frame_sound, reg(R_S0), 22, 1, 26);
  KIT_CALL_WITH(0x09d30760, game_task::actor_motion_frame_sound, reg(R_S0), 20, 3, 13);
  KIT_CALL_WITH(0x09d30774, game_task::actor_motion_frame_sound, reg(R_S0), 88, 4, 8);
  goto exit_ra;

  // 0x09d30784 psp_func_09D30784: 11 cues
  KIT_LABEL(0x09d30784);
  KIT_CALL_WITH(0x09d30790, game_task::actor_motion_frame_sound, reg(R_S0), 4, 84, 38);
  // Cue 7 at joint 38, where the other cases that use it name joint 2 or 37. Cue 22 at joint 2,
  // the last call of the list, falls on the same frame.
  KIT_CALL_WITH(0x09d307a4, game_task::actor_motion_frame_sound, reg(R_S0), 28, 7, 38);
  KIT_CALL_WITH(0x09d307b8, game_task::actor_motion_frame_sound, reg(R_S0), 14, 2, 26);
  KIT_CALL_WITH(0x09d307cc, game_task::actor_motion_frame_sound, reg(R_S0), 98, 0, 26);
  KIT_CALL_WITH(0x09d307e0, game_task::actor_motion_frame_sound, reg(R_S0), 20, 2, 31);
  KIT_CALL_WITH(0x09d307f4, game_task::actor_motion_frame_sound, reg(R_S0), 92, 0, 31);
  KIT_CALL_WITH(0x09d30808, game_task::actor_motion_frame_sound, reg(R_S0), 82, 3, 13);
  KIT_CALL_WITH(0x09d3081c, game_task::actor_motion_frame_sound, reg(R_S0), 104, 3, 8);
  KIT_CALL_WITH(0x09d30830, game_task::actor_motion_frame_sound, reg(R_S0), 22, 14, 46);
  KIT_CALL_WITH(0x09d30844, game_task::actor_motion_frame_sound, reg(R_S0), 26, 14, 50);
  KIT_CALL_WITH(0x09d30858, game_task::actor_motion_frame_sound, reg(R_S0), 28, 22, 2);
  goto exit_ra;

  // 0x09d30868 psp_func_09D30868: 7 cues
  KIT_LABEL(0x09d30868);
  // Three pairs, on frames 14 and 18, 58 and 62, 110 and 114, with joint 46 ahead of joint 50 each
  // time. Cue 13 serves the first pair and cue 11 the other two.
  KIT_CALL_WITH(0x09d30874, game_task::actor_motion_frame_sound, reg(R_S0), 4, 83, 38);
  KIT_CALL_WITH(0x09d30888, game_task::actor_motion_frame_sound, reg(R_S0), 14, 13, 46);
  KIT_CALL_WITH(0x09d3089c, game_task::actor_motion_frame_sound, reg(R_S0), 18, 13, 50);
  KIT_CALL_WITH(0x09d308b0, game_task::actor_motion_frame_sound, reg(R_S0), 58, 11, 46);
  KIT_CALL_WITH(0x09d308c4, game_task::actor_motion_frame_sound, reg(R_S0), 62, 11, 50);
  KIT_CALL_WITH(0x09d308d8, game_task::actor_motion_frame_sound, reg(R_S0), 110, 11, 46);
  KIT_CALL_WITH(0x09d308ec, game_task::actor_motion_frame_sound, reg(R_S0), 114, 11, 50);
  goto exit_ra;

  // 0x09d308fc psp_func_09D308FC: 3 cues
  KIT_LABEL(0x09d308fc);
  // Both this cue and the first half of the pair fall on frame 6, at joints 38 and 46.
  KIT_CALL_WITH(0x09d30908, game_task::actor_motion_frame_sound, reg(R_S0), 6, 84, 38);
  KIT_CALL_WITH(0x09d3091c, game_task::actor_motion_frame_sound, reg(R_S0), 6, 12, 46);
  KIT_CALL_WITH(0x09d30930, game_task::actor_motion_frame_sound, reg(R_S0), 10, 12, 50);
  goto exit_ra;

  // 0x09d30940 psp_func_09D30940: 5 cues
  KIT_LABEL(0x09d30940);
  KIT_CALL_WITH(0x09d3094c, game_task::actor_motion_frame_sound, reg(R_S0), 6, 83, 38);
  KIT_CALL_WITH(0x09d30960, game_task::actor_motion_frame_sound, reg(R_S0), 8, 9, 37);
  KIT_CALL_WITH(0x09d30974, game_task::actor_motion_frame_sound, reg(R_S0), 24, 7, 2);
  // Joint 50 sounds alone here: no call in this case names joint 46.
  KIT_CALL_WITH(0x09d30988, game_task::actor_motion_frame_sound, reg(R_S0), 26, 15, 50);
  KIT_CALL_WITH(0x09d3099c, game_task::actor_motion_frame_sound, reg(R_S0), 20, 23, 2);
  goto exit_ra;

  // 0x09d309ac psp_func_09D309AC: 3 cues
  KIT_LABEL(0x09d309ac);
  // All three cues are at joint 38. They play on frames 24, 26 and 38, so the last call is the
  // second sound.
  KIT_CALL_WITH(0x09d309b8, game_task::actor_motion_frame_sound, reg(R_S0), 24, 87, 38);
  KIT_CALL_WITH(0x09d309cc, game_task::actor_motion_frame_sound, reg(R_S0), 38, 16, 38);
  KIT_CALL_WITH(0x09d309e0, game_task::actor_motion_frame_sound, reg(R_S0), 26, 23, 38);
  goto exit_ra;

  // 0x09d309f0 psp_func_09D309F0: 7 cues
  KIT_LABEL(0x09d309f0);
  // Cue 22 goes to joint 38 here, while many other cases play it at joint 2. It comes two frames
  // after the next call, which tests frame 2.
  KIT_CALL_WITH(0x09d309fc, game_task::actor_motion_frame_sound, reg(R_S0), 4, 22, 38);
  KIT_CALL_WITH(0x09d30a10, game_task::actor_motion_frame_sound, reg(R_S0), 2, 18, 26);
  KIT_CALL_WITH(0x09d30a24, game_task::actor_motion_frame_sound, reg(R_S0), 22, 0, 26);
  KIT_CALL_WITH(0x09d30a38, game_task::actor_motion_frame_sound, reg(R_S0), 90, 0, 26);
  KIT_CALL_WITH(0x09d30a4c, game_task::actor_motion_frame_sound, reg(R_S0), 58, 2, 31);
  KIT_CALL_WITH(0x09d30a60, game_task::actor_motion_frame_sound, reg(R_S0), 86, 3, 8);
  KIT_CALL_WITH(0x09d30a74, game_task::actor_motion_frame_sound, reg(R_S0), 98, 3, 13);
  goto exit_ra;

  // 0x09d30a84 psp_func_09D30A84: 14 cues
  KIT_LABEL(0x09d30a84);
  // The list runs further than any other, to frame 438. It is grouped by joint at first, four
  // calls at 38 and three at 2, and frame 282 appears in both groups.
  KIT_CALL_WITH(0x09d30a90, game_task::actor_motion_frame_sound, reg(R_S0), 4, 85, 38);
  KIT_CALL_WITH(0x09d30aa4, game_task::actor_motion_frame_sound, reg(R_S0), 218, 47, 38);
  KIT_CALL_WITH(0x09d30ab8, game_task::actor_motion_frame_sound, reg(R_S0), 282, 46, 38);
  KIT_CALL_WITH(0x09d30acc, game_task::actor_motion_frame_sound, reg(R_S0), 366, 44, 38);
  KIT_CALL_WITH(0x09d30ae0, game_task::actor_motion_frame_sound, reg(R_S0), 96, 23, 2);
  KIT_CALL_WITH(0x09d30af4, game_task::actor_motion_frame_sound, reg(R_S0), 192, 22, 2);
  KIT_CALL_WITH(0x09d30b08, game_task::actor_motion_frame_sound, reg(R_S0), 282, 23, 2);
  KIT_CALL_WITH(0x09d30b1c, game_task::actor_motion_frame_sound, reg(R_S0), 30, 0, 31);
  KIT_CALL_WITH(0x09d30b30, game_task::actor_motion_frame_sound, reg(R_S0), 44, 1, 26);
  KIT_CALL_WITH(0x09d30b44, game_task::actor_motion_frame_sound, reg(R_S0), 12, 3, 8);
  KIT_CALL_WITH(0x09d30b58, game_task::actor_motion_frame_sound, reg(R_S0), 28, 4, 13);
  // The closing run: frames 400, 412 and 438, at joints 13, 2 and 37. The last two share cue 7.
  KIT_CALL_WITH(0x09d30b6c, game_task::actor_motion_frame_sound, reg(R_S0), 400, 16, 13);
  KIT_CALL_WITH(0x09d30b80, game_task::actor_motion_frame_sound, reg(R_S0), 412, 7, 2);
  KIT_CALL_WITH(0x09d30b94, game_task::actor_motion_frame_sound, reg(R_S0), 438, 7, 37);
  goto exit_ra;

  // 0x09d30ba4 psp_func_09D30BA4: 3 cues
  KIT_LABEL(0x09d30ba4);
  // Two different cues at one joint on one frame, 88 and 22 at joint 38 on frame 12. Both calls
  // are needed, as each asks for one sound.
  KIT_CALL_WITH(0x09d30bb0, game_task::actor_motion_frame_sound, reg(R_S0), 12, 88, 38);
  KIT_CALL_WITH(0x09d30bc4, game_task::actor_motion_frame_sound, reg(R_S0), 12, 22, 38);
  KIT_CALL_WITH(0x09d30bd8, game_task::actor_motion_frame_sound, reg(R_S0), 26, 18, 26);
  goto exit_ra;

  // 0x09d30be8 psp_func_09D30BE8: 4 cues
  KIT_LABEL(0x09d30be8);
  // As in the case before, two cues share joint 38 and a frame, here 79 and 22 on frame 30. Both
  // come after the pair on 22 and 26 written below.
  KIT_CALL_WITH(0x09d30bf4, game_task::actor_motion_frame_sound, reg(R_S0), 30, 79, 38);
  KIT_CALL_WITH(0x09d30c08, game_task::actor_motion_frame_sound, reg(R_S0), 30, 22, 38);
  KIT_CALL_WITH(0x09d30c1c, game_task::actor_motion_frame_sound, reg(R_S0), 22, 13, 46);
  KIT_CALL_WITH(0x09d30c30, game_task::actor_motion_frame_sound, reg(R_S0), 26, 13, 50);
  goto exit_ra;

  // 0x09d30c40 psp_func_09D30C40: 10 cues
  KIT_LABEL(0x09d30c40);
  // Cue 86 opens on frame 4 and cue 59 closes at the same joint on frame 266. An earlier case has
  // the same two cues at joint 38, with the second on frame 224.
  KIT_CALL_WITH(0x09d30c4c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 86, 38);
  KIT_CALL_WITH(0x09d30c60, game_task::actor_motion_frame_sound, reg(R_S0), 70, 23, 2);
  KIT_CALL_WITH(0x09d30c74, game_task::actor_motion_frame_sound, reg(R_S0), 266, 59, 38);
  KIT_CALL_WITH(0x09d30c88, game_task::actor_motion_frame_sound, reg(R_S0), 20, 0, 26);
  KIT_CALL_WITH(0x09d30c9c, game_task::actor_motion_frame_sound, reg(R_S0), 156, 18, 26);
  KIT_CALL_WITH(0x09d30cb0, game_task::actor_motion_frame_sound, reg(R_S0), 58, 18, 13);
  KIT_CALL_WITH(0x09d30cc4, game_task::actor_motion_frame_sound, reg(R_S0), 160, 16, 2);
  KIT_CALL_WITH(0x09d30cd8, game_task::actor_motion_frame_sound, reg(R_S0), 184, 7, 2);
  KIT_CALL_WITH(0x09d30cec, game_task::actor_motion_frame_sound, reg(R_S0), 48, 14, 46);
  KIT_CALL_WITH(0x09d30d00, game_task::actor_motion_frame_sound, reg(R_S0), 52, 14, 50);
  goto exit_ra;

  // 0x09d30d10 psp_func_09D30D10: 12 cues
  KIT_LABEL(0x09d30d10);
  // Cues 85 and 46 start together at joint 38 on frame 4, each with its own call.
  KIT_CALL_WITH(0x09d30d1c, game_task::actor_motion_frame_sound, reg(R_S0), 4, 85, 38);
  KIT_CALL_WITH(0x09d30d30, game_task::actor_motion_frame_sound, reg(R_S0), 4, 46, 38);
  KIT_CALL_WITH(0x09d30d44, game_task::actor_motion_frame_sound, reg(R_S0), 24, 23, 38);
  KIT_CALL_WITH(0x09d30d58, game_task::actor_motion_frame_sound, reg(R_S0), 16, 13, 46);
  KIT_CALL_WITH(0x09d30d6c, game_task::actor_motion_frame_sound, reg(R_S0), 20, 13, 50);
  KIT_CALL_WITH(0x09d30d80, game_task::actor_motion_frame_sound, reg(R_S0), 64, 12, 46);
  KIT_CALL_WITH(0x09d30d94, game_task::actor_motion_frame_sound, reg(R_S0), 68, 12, 50);
  KIT_CALL_WITH(0x09d30da8, game_task::actor_motion_frame_sound, reg(R_S0), 136, 14, 50);
  KIT_CALL_WITH(0x09d30dbc, game_task::actor_motion_frame_sound, reg(R_S0), 88, 3, 13);
  KIT_CALL_WITH(0x09d30dd0, game_task::actor_motion_frame_sound, reg(R_S0), 110, 18, 8);
  // Cue 7 at joint 2 and then cue 5 at joint 37 end the list, on frames 134 and 150. Cue 14 at
  // joint 50, written higher up, falls between them on frame 136.
  KIT_CALL_WITH(0x09d30de4, game_task::actor_motion_frame_sound, reg(R_S0), 134, 7, 2);
  KIT_CALL_WITH(0x09d30df8, game_task::actor_motion_frame_sound, reg(R_S0), 150, 5, 37);
  goto exit_ra;

  // 0x09d30e08 psp_func_09D30E08: 6 cues
  KIT_LABEL(0x09d30e08);
  KIT_CALL_WITH(0x09d30e14, game_task::actor_motion_frame_sound, reg(R_S0), 4, 83, 38);
  KIT_CALL_WITH(0x09d30e28, game_task::actor_motion_frame_sound, reg(R_S0), 10, 22, 38);
  // The same two cues at the same joints that end the case before, here 20 frames apart instead of
  // 16. The pair written below them plays much earlier, on frames 8 and 12.
  KIT_CALL_WITH(0x09d30e3c, game_task::actor_motion_frame_sound, reg(R_S0), 56, 7, 2);
  KIT_CALL_WITH(0x09d30e50, game_task::actor_motion_frame_sound, reg(R_S0), 76, 5, 37);
  KIT_CALL_WITH(0x09d30e64, game_task::actor_motion_frame_sound, reg(R_S0), 8, 13, 46);
  KIT_CALL_WITH(0x09d30e78, game_task::actor_motion_frame_sound, reg(R_S0), 12, 13, 50);
  goto exit_ra;

  // 0x09d30e88 psp_func_09D30E88: 11 cues; the last call returns into the exits
  KIT_LABEL(0x09d30e88);
  // Frame 4 serves joint 38 here and joint 50 two calls below.
  KIT_CALL_WITH(0x09d30e94, game_task::actor_motion_frame_sound, reg(R_S0), 4, 50, 38);
  KIT_CALL_WITH(0x09d30ea8, game_task::actor_motion_frame_sound, reg(R_S0), 12, 23, 38);
  KIT_CALL_WITH(0x09d30ebc, game_task::actor_motion_frame_sound, reg(R_S0), 4, 14, 50);
  KIT_CALL_WITH(0x09d30ed0, game_task::actor_motion_frame_sound, reg(R_S0), 86, 14, 46);
  KIT_CALL_WITH(0x09d30ee4, game_task::actor_motion_frame_sound, reg(R_S0), 90, 14, 50);
  KIT_CALL_WITH(0x09d30ef8, game_task::actor_motion_frame_sound, reg(R_S0), 122, 0, 26);
  // Frame 138 is tested twice, here for joint 31 and in the last call for joint 13, both with cue
  // 0.
  KIT_CALL_WITH(0x09d30f0c, game_task::actor_motion_frame_sound, reg(R_S0), 138, 0, 31);
  KIT_CALL_WITH(0x09d30f20, game_task::actor_motion_frame_sound, reg(R_S0), 84, 4, 8);
  KIT_CALL_WITH(0x09d30f34, game_task::actor_motion_frame_sound, reg(R_S0), 128, 4, 8);
  KIT_CALL_WITH(0x09d30f48, game_task::actor_motion_frame_sound, reg(R_S0), 94, 4, 13);
  // The only call that plays cue 0 at joint 13. The case has no jump of its own: the call resumes
  // at 0x09d30f64, which is the first exit, so code placed between the two would run for this case
  // alone.
  KIT_CALL_WITH(0x09d30f5c, game_task::actor_motion_frame_sound, reg(R_S0), 138, 0, 13);
exit_ra:  // 0x09d30f64 em54_cue_exit_ra_a (placed by the last call's resume): ra reloaded
  // The cue calls have overwritten ra, so the return address of the dispatcher's caller is taken
  // back from +12 before the return.
  KIT_FRAME_RELOAD_RA();
exit_s:
  // The out-of-range path joins here. Code that enters at this address must have reloaded ra
  // already, because nothing after this point does.
  KIT_LABEL(0x09d30f68);  // em54_cue_exit_a: s1 and s0
  // The caller gets its own s1 and s0 back. This comes before the release because both slots lie
  // inside the frame.
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09d30f70);  // the frame released and the return
  // Moves the stack pointer back by the 16 bytes opened at the top of the dispatcher. An entry at
  // 0x09d30f70 needs ra, s1 and s0 restored beforehand.
  KIT_FRAME_RELEASE();
  // Returns to the dispatcher's caller on behalf of whichever case ran. v0 is not set here.
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
