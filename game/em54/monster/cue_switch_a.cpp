// The em54 motion sounds of every kind but 64 and 65: the motion-sound step, the first cue
// switch (one routine: its dispatcher keyed by the motion number, its 59 cases and its shared
// exits) and the overlay's own frame-cued joint sound. A case is a straight run of cue calls, each playing one
// sound at one joint when layer 0 passes one frame on this step; it runs in the dispatcher's
// 16-byte frame (s0 +4, s1 +8, ra +12) and leaves through the exits. Game thread only, while em54
// holds the monster slot.
#include "game/kit/prelude.h"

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

constexpr u32 FIRST_MOTION = 1001, CASES_A = 75;
constexpr u32 FRAME = 16, S0_AT = 4, S1_AT = 8, RA_AT = 12;
constexpr u32 BANK_LEVEL = 2;
constexpr u32 RAISE = 100;
constexpr u32 RAISED_JOINTS[4] = {13, 8, 31, 26};

bool raised_joint(u32 joint) {
  for (u32 j : RAISED_JOINTS)
    if (joint == j) return true;
  return false;
}

}  // namespace

// One cue: actor_motion_frame_sound(the actor in s0, frame F, sound S, joint J), its site P.
#define EM54_CUE(P, F, S, J) \
  reg(R_A0) = reg(R_S0);     \
  reg(R_A1) = (F);           \
  reg(R_A2) = (S);           \
  reg(R_A3) = (J);           \
  KIT_CALL(P, game_task::actor_motion_frame_sound)
// A cue with its reach: actor_motion_frame_sound_c(actor, start frame, end frame, sound, joint,
// the value passed on, the layer), its site P.
#define EM54_CUE_REACH(P, FROM, TO, S, J, VALUE, LAYER) \
  reg(R_A0) = reg(R_S0);                                \
  reg(R_A1) = (FROM);                                   \
  reg(R_A2) = (TO);                                     \
  reg(R_A3) = (S);                                      \
  reg(R_T0) = (J);                                      \
  reg(R_T1) = (VALUE);                                  \
  reg(R_T2) = (LAYER);                                  \
  KIT_CALL(P, game_task::actor_motion_frame_sound_c)
// A cue without a known site (the case with two lists); N numbers it.
#define EM54_CUE_AT(N, F, S, J) \
  reg(R_A0) = reg(R_S0);        \
  reg(R_A1) = (F);              \
  reg(R_A2) = (S);              \
  reg(R_A3) = (J);              \
  KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound)
// 0x09d2e9a8 em54_motion_sound_update: a0 the actor. The motion number brought up to date, then
// the second cue switch for kinds 64 and 65 (resuming at 0x09d2ea08) or the first for the others
// (resuming at 0x09d2e9f8). 16-byte frame: ra +12.
KIT_ENTRIES(em54_motion_sound_update, resume(0x09d2e9f8), resume(0x09d2ea08));
KIT_BODY(em54_motion_sound_update) {
  KIT_BEGIN(em54_motion_sound_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_AT);
  {
    const u32 a = reg(R_A0), code = psp_load_u16(a + GAME_ACTOR_MOTION_ID);
    if (code != kit::sext16(psp_load_u16(a + EM54_MONSTER_MOTION_NUMBER)))
      psp_store_u16(a + EM54_MONSTER_MOTION_NUMBER, code);
    reg(R_A1) = a + EM54_MONSTER_WORK_BLOCK;
    const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
    if (kind == 65 || kind == 64) goto joint_sounds;
  }
  KIT_CALL(0x09d2e9f0, em54_sound_timeline_dispatch);  // resumes at 0x09d2e9f8
  goto done;
joint_sounds:
  KIT_CALL(0x09d2ea00, em54_cue_switch_b);  // resumes at 0x09d2ea08
done:
  kit::restore(R_RA, RA_AT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d2ea18 em54_motion_frame_sound: a0 the actor, a1 the frame, a2 the sound cue, a3 the joint;
// v0 = 0 when layer 0 does not cross the frame on this step, else actor_joint_sound's. Frame 2 is
// tested at twice the motion speed when that is not 1.0; on the flagged floor the cues at joints
// 13, 8, 31 and 26 below 6 or from 22 up are raised by 100. 32-byte frame: s0 (work block) +8,
// s1 (the raise) +12, s2 (joint) +16, s3 (cue) +20, s4 (actor) +24, ra +28.
KIT_BODY(em54_motion_frame_sound) {
  KIT_BEGIN(em54_motion_frame_sound);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S4, 24);
  kit::save(R_S3, 20);
  kit::save(R_S2, 16);
  kit::save(R_S1, 12);
  kit::save(R_S0, 8);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S0) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  reg(R_S1) = 0;
  {
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S4) + GAME_ACTOR_MOTION_SPEED);
    if (!(1.0f == speed) && frame == 2.0f) frame = frame * speed;
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = kit::add(reg(R_S4), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto done;
  if (psp_load_u8(reg(R_S0) + (EM54_MONSTER_FLOOR_FLAG - EM54_MONSTER_WORK_BLOCK)) == 1 && raised_joint(reg(R_S2))) {
    reg(R_S1) = reg(R_S3) < 6 || reg(R_S3) >= 22 ? RAISE : 0u;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = kit::add(reg(R_S3), reg(R_S1));
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_joint_sound);
done:
  kit::restore(R_S0, 8);
  kit::restore(R_S1, 12);
  kit::restore(R_S2, 16);
  kit::restore(R_S3, 20);
  kit::restore(R_S4, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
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
KIT_BODY(em54_sound_timeline_dispatch) {
  KIT_BEGIN(em54_sound_timeline_dispatch);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_AT);
  kit::save(R_S1, S1_AT);
  kit::save(R_S0, S0_AT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_LEVEL;
    KIT_CALL_NOADDR(2, eboot::sound_bank_select);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 motion = psp_load_u16(reg(R_S1) + (EM54_MONSTER_MOTION_NUMBER - EM54_MONSTER_WORK_BLOCK));
    const u32 d = kit::sub(kit::sext16(motion), FIRST_MOTION);
    if (d < CASES_A) {
      reg(R_A0) = EM54_CUE_CASES_A;
      KIT_JUMP(psp_load_u32(EM54_CUE_CASES_A + 4 * d));
    }
  }
  kit::restore(R_RA, RA_AT);
  goto exit_s;

  // 0x09d2ec0c psp_func_09D2EC0C: 8 cues
  KIT_LABEL(0x09d2ec0c);
  EM54_CUE(0x09d2ec18, 36, 1, 26);
  EM54_CUE(0x09d2ec2c, 78, 1, 31);
  EM54_CUE(0x09d2ec40, 132, 1, 26);
  EM54_CUE(0x09d2ec54, 178, 1, 31);
  EM54_CUE(0x09d2ec68, 62, 4, 13);
  EM54_CUE(0x09d2ec7c, 98, 4, 8);
  EM54_CUE(0x09d2ec90, 150, 4, 13);
  EM54_CUE(0x09d2eca4, 196, 4, 8);
  goto exit_ra;

  // 0x09d2ecb4 psp_func_09D2ECB4: 7 cues
  KIT_LABEL(0x09d2ecb4);
  EM54_CUE(0x09d2ecc0, 12, 0, 31);
  EM54_CUE(0x09d2ecd4, 40, 0, 26);
  EM54_CUE(0x09d2ece8, 66, 1, 31);
  EM54_CUE(0x09d2ecfc, 22, 3, 8);
  EM54_CUE(0x09d2ed10, 36, 3, 13);
  EM54_CUE(0x09d2ed24, 64, 4, 8);
  EM54_CUE(0x09d2ed38, 72, 4, 13);
  goto exit_ra;

  // 0x09d2ed48 psp_func_09D2ED48: 7 cues
  KIT_LABEL(0x09d2ed48);
  EM54_CUE(0x09d2ed54, 12, 0, 26);
  EM54_CUE(0x09d2ed68, 40, 0, 31);
  EM54_CUE(0x09d2ed7c, 66, 1, 26);
  EM54_CUE(0x09d2ed90, 22, 3, 13);
  EM54_CUE(0x09d2eda4, 36, 3, 8);
  EM54_CUE(0x09d2edb8, 64, 4, 13);
  EM54_CUE(0x09d2edcc, 72, 4, 8);
  goto exit_ra;

  // 0x09d2eddc psp_func_09D2EDDC: 5 cues
  KIT_LABEL(0x09d2eddc);
  EM54_CUE(0x09d2ede8, 4, 22, 2);
  EM54_CUE(0x09d2edfc, 22, 0, 26);
  EM54_CUE(0x09d2ee10, 38, 0, 31);
  EM54_CUE(0x09d2ee24, 34, 3, 13);
  EM54_CUE(0x09d2ee38, 48, 3, 8);
  goto exit_ra;

  // 0x09d2ee48 psp_func_09D2EE48: 8 cues
  KIT_LABEL(0x09d2ee48);
  EM54_CUE(0x09d2ee54, 6, 50, 38);
  EM54_CUE(0x09d2ee68, 4, 21, 37);
  EM54_CUE(0x09d2ee7c, 44, 21, 17);
  EM54_CUE(0x09d2ee90, 8, 3, 13);
  EM54_CUE(0x09d2eea4, 40, 2, 31);
  EM54_CUE(0x09d2eeb8, 44, 0, 26);
  EM54_CUE(0x09d2eecc, 38, 5, 13);
  EM54_CUE(0x09d2eee0, 42, 3, 8);
  goto exit_ra;

  // 0x09d2eef0 psp_func_09D2EEF0: 8 cues
  KIT_LABEL(0x09d2eef0);
  EM54_CUE(0x09d2eefc, 6, 50, 38);
  EM54_CUE(0x09d2ef10, 4, 21, 37);
  EM54_CUE(0x09d2ef24, 44, 21, 17);
  EM54_CUE(0x09d2ef38, 8, 3, 8);
  EM54_CUE(0x09d2ef4c, 40, 2, 26);
  EM54_CUE(0x09d2ef60, 44, 0, 31);
  EM54_CUE(0x09d2ef74, 38, 5, 8);
  EM54_CUE(0x09d2ef88, 42, 3, 13);
  goto exit_ra;

  // 0x09d2ef98 psp_func_09D2EF98: 10 cues
  KIT_LABEL(0x09d2ef98);
  EM54_CUE(0x09d2efa4, 4, 50, 38);
  EM54_CUE(0x09d2efb8, 38, 39, 38);
  EM54_CUE(0x09d2efcc, 44, 20, 26);
  EM54_CUE(0x09d2efe0, 20, 0, 26);
  EM54_CUE(0x09d2eff4, 38, 0, 31);
  EM54_CUE(0x09d2f008, 14, 4, 8);
  EM54_CUE(0x09d2f01c, 26, 3, 13);
  EM54_CUE(0x09d2f030, 32, 15, 46);
  EM54_CUE(0x09d2f044, 36, 15, 50);
  EM54_CUE(0x09d2f058, 40, 22, 2);
  goto exit_ra;

  // 0x09d2f068 psp_func_09D2F068: 2 cues
  KIT_LABEL(0x09d2f068);
  EM54_CUE(0x09d2f074, 2, 11, 46);
  EM54_CUE(0x09d2f088, 6, 11, 50);
  goto exit_ra;

  // 0x09d2f098 psp_func_09D2F098: 6 cues
  KIT_LABEL(0x09d2f098);
  EM54_CUE(0x09d2f0a4, 13, 26, 37);
  EM54_CUE(0x09d2f0b8, 18, 25, 50);
  EM54_CUE(0x09d2f0cc, 23, 25, 46);
  EM54_CUE(0x09d2f0e0, 44, 25, 37);
  EM54_CUE(0x09d2f0f4, 58, 25, 50);
  EM54_CUE(0x09d2f108, 65, 25, 46);
  goto exit_ra;

  // 0x09d2f118 psp_func_09D2F118: 6 cues
  KIT_LABEL(0x09d2f118);
  EM54_CUE(0x09d2f124, 40, 76, 38);
  EM54_CUE(0x09d2f138, 2, 15, 46);
  EM54_CUE(0x09d2f14c, 6, 15, 50);
  EM54_CUE(0x09d2f160, 50, 28, 37);
  EM54_CUE(0x09d2f174, 52, 29, 50);
  EM54_CUE(0x09d2f188, 58, 29, 46);
  goto exit_ra;

  // 0x09d2f198 psp_func_09D2F198: 5 cues
  KIT_LABEL(0x09d2f198);
  EM54_CUE(0x09d2f1a4, 12, 13, 46);
  EM54_CUE(0x09d2f1b8, 16, 13, 50);
  EM54_CUE(0x09d2f1cc, 56, 11, 46);
  EM54_CUE(0x09d2f1e0, 60, 11, 50);
  EM54_CUE(0x09d2f1f4, 44, 21, 17);
  goto exit_ra;

  // 0x09d2f204 psp_func_09D2F204: 2 cues
  KIT_LABEL(0x09d2f204);
  EM54_CUE(0x09d2f210, 40, 14, 46);
  EM54_CUE(0x09d2f224, 44, 14, 50);
  goto exit_ra;

  // 0x09d2f234 psp_func_09D2F234: 5 cues
  KIT_LABEL(0x09d2f234);
  EM54_CUE(0x09d2f240, 38, 14, 46);
  EM54_CUE(0x09d2f254, 42, 14, 50);
  EM54_CUE(0x09d2f268, 2, 26, 37);
  EM54_CUE(0x09d2f27c, 6, 25, 50);
  EM54_CUE(0x09d2f290, 8, 25, 46);
  goto exit_ra;

  // 0x09d2f2a0 psp_func_09D2F2A0: 19 cues
  KIT_LABEL(0x09d2f2a0);
  EM54_CUE(0x09d2f2ac, 60, 50, 38);
  EM54_CUE(0x09d2f2c0, 74, 7, 2);
  EM54_CUE(0x09d2f2d4, 2, 15, 46);
  EM54_CUE(0x09d2f2e8, 6, 15, 50);
  EM54_CUE(0x09d2f2fc, 54, 13, 46);
  EM54_CUE(0x09d2f310, 58, 13, 50);
  EM54_CUE(0x09d2f324, 70, 0, 26);
  EM54_CUE(0x09d2f338, 66, 2, 31);
  EM54_CUE(0x09d2f34c, 72, 5, 8);
  EM54_CUE(0x09d2f360, 68, 4, 13);
  EM54_CUE(0x09d2f374, 124, 1, 26);
  EM54_CUE(0x09d2f388, 142, 1, 31);
  EM54_CUE(0x09d2f39c, 146, 5, 8);
  EM54_CUE(0x09d2f3b0, 138, 4, 13);
  EM54_CUE(0x09d2f3c4, 174, 1, 26);
  EM54_CUE(0x09d2f3d8, 196, 0, 31);
  EM54_CUE(0x09d2f3ec, 194, 3, 8);
  EM54_CUE(0x09d2f400, 184, 4, 13);
  EM54_CUE(0x09d2f414, 76, 22, 2);
  goto exit_ra;

  // 0x09d2f424 psp_func_09D2F424: 4 cues
  KIT_LABEL(0x09d2f424);
  EM54_CUE(0x09d2f430, 4, 49, 38);
  EM54_CUE(0x09d2f444, 8, 20, 37);
  EM54_CUE(0x09d2f458, 4, 13, 46);
  EM54_CUE(0x09d2f46c, 8, 13, 50);
  goto exit_ra;

  // 0x09d2f47c psp_func_09D2F47C: 7 cues
  KIT_LABEL(0x09d2f47c);
  EM54_CUE(0x09d2f488, 4, 50, 38);
  EM54_CUE(0x09d2f49c, 8, 20, 37);
  EM54_CUE(0x09d2f4b0, 4, 11, 46);
  EM54_CUE(0x09d2f4c4, 8, 11, 50);
  EM54_CUE(0x09d2f4d8, 4, 13, 46);
  EM54_CUE(0x09d2f4ec, 8, 13, 50);
  EM54_CUE(0x09d2f500, 4, 22, 2);
  goto exit_ra;

  // 0x09d2f510 psp_func_09D2F510: 7 cues
  KIT_LABEL(0x09d2f510);
  EM54_CUE(0x09d2f51c, 4, 50, 38);
  EM54_CUE(0x09d2f530, 8, 20, 37);
  EM54_CUE(0x09d2f544, 4, 11, 46);
  EM54_CUE(0x09d2f558, 8, 11, 50);
  EM54_CUE(0x09d2f56c, 4, 13, 46);
  EM54_CUE(0x09d2f580, 8, 13, 50);
  EM54_CUE(0x09d2f594, 4, 22, 2);
  goto exit_ra;

  // 0x09d2f5a4 psp_func_09D2F5A4: 8 cues
  KIT_LABEL(0x09d2f5a4);
  EM54_CUE(0x09d2f5b0, 24, 38, 38);
  EM54_CUE(0x09d2f5c4, 10, 2, 26);
  EM54_CUE(0x09d2f5d8, 32, 2, 31);
  EM54_CUE(0x09d2f5ec, 50, 2, 26);
  EM54_CUE(0x09d2f600, 62, 2, 31);
  EM54_CUE(0x09d2f614, 22, 5, 13);
  EM54_CUE(0x09d2f628, 48, 5, 8);
  EM54_CUE(0x09d2f63c, 56, 5, 13);
  goto exit_ra;

  // 0x09d2f64c psp_func_09D2F64C: 5 cues
  KIT_LABEL(0x09d2f64c);
  EM54_CUE(0x09d2f658, 16, 40, 38);
  EM54_CUE(0x09d2f66c, 26, 2, 26);
  EM54_CUE(0x09d2f680, 62, 2, 31);
  EM54_CUE(0x09d2f694, 32, 5, 8);
  EM54_CUE(0x09d2f6a8, 2, 21, 13);
  goto exit_ra;

  // 0x09d2f6b8 psp_func_09D2F6B8: 4 cues
  KIT_LABEL(0x09d2f6b8);
  EM54_CUE(0x09d2f6c4, 20, 2, 26);
  EM54_CUE(0x09d2f6d8, 28, 2, 31);
  EM54_CUE(0x09d2f6ec, 34, 5, 8);
  EM54_CUE(0x09d2f700, 2, 21, 13);
  goto exit_ra;

  // 0x09d2f710 psp_func_09D2F710: 6 cues
  KIT_LABEL(0x09d2f710);
  EM54_CUE(0x09d2f71c, 4, 49, 38);
  EM54_CUE(0x09d2f730, 10, 0, 26);
  EM54_CUE(0x09d2f744, 26, 0, 31);
  EM54_CUE(0x09d2f758, 40, 0, 26);
  EM54_CUE(0x09d2f76c, 30, 3, 8);
  EM54_CUE(0x09d2f780, 44, 4, 13);
  goto exit_ra;

  // 0x09d2f790 psp_func_09D2F790: 8 cues during action (1, 18), 7 otherwise.
  KIT_LABEL(0x09d2f790);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 18) {
    EM54_CUE_AT(2201, 44, 76, 38);
    EM54_CUE_AT(2202, 6, 32, 38);
    EM54_CUE_AT(2203, 54, 24, 38);
    EM54_CUE_AT(2204, 16, 0, 31);
    EM54_CUE_AT(2205, 30, 1, 26);
    EM54_CUE_AT(2206, 20, 4, 8);
    EM54_CUE_AT(2207, 40, 13, 46);
    EM54_CUE_AT(2208, 44, 13, 50);
  } else {
    EM54_CUE_AT(2209, 4, 49, 38);
    EM54_CUE_AT(2210, 40, 35, 38);
    EM54_CUE_AT(2211, 16, 0, 31);
    EM54_CUE_AT(2212, 30, 1, 26);
    EM54_CUE_AT(2213, 20, 4, 8);
    EM54_CUE_AT(2214, 40, 15, 46);
    EM54_CUE_AT(2215, 44, 15, 50);
  }
  goto exit_ra;

  // 0x09d2f8ec psp_func_09D2F8EC: 8 cues
  KIT_LABEL(0x09d2f8ec);
  EM54_CUE(0x09d2f8f8, 28, 7, 2);
  EM54_CUE(0x09d2f90c, 26, 0, 31);
  EM54_CUE(0x09d2f920, 30, 1, 26);
  EM54_CUE(0x09d2f934, 22, 5, 8);
  EM54_CUE(0x09d2f948, 24, 3, 13);
  EM54_CUE(0x09d2f95c, 28, 12, 46);
  EM54_CUE(0x09d2f970, 32, 12, 50);
  EM54_CUE(0x09d2f984, 36, 22, 2);
  goto exit_ra;

  // 0x09d2f994 psp_func_09D2F994: 2 cues
  KIT_LABEL(0x09d2f994);
  EM54_CUE(0x09d2f9a0, 14, 13, 46);
  EM54_CUE(0x09d2f9b4, 20, 13, 50);
  goto exit_ra;

  // 0x09d2f9c4 psp_func_09D2F9C4: 6 cues
  KIT_LABEL(0x09d2f9c4);
  EM54_CUE(0x09d2f9d0, 36, 0, 31);
  EM54_CUE(0x09d2f9e4, 42, 1, 26);
  EM54_CUE(0x09d2f9f8, 24, 5, 8);
  EM54_CUE(0x09d2fa0c, 36, 3, 13);
  EM54_CUE(0x09d2fa20, 22, 14, 46);
  EM54_CUE(0x09d2fa34, 26, 14, 50);
  goto exit_ra;

  // 0x09d2fa44 psp_func_09D2FA44: 6 cues
  KIT_LABEL(0x09d2fa44);
  EM54_CUE(0x09d2fa50, 10, 71, 38);
  EM54_CUE(0x09d2fa64, 20, 2, 26);
  EM54_CUE(0x09d2fa78, 112, 0, 26);
  EM54_CUE(0x09d2fa8c, 20, 4, 13);
  EM54_CUE(0x09d2faa0, 4, 14, 50);
  EM54_CUE(0x09d2fab4, 10, 14, 46);
  goto exit_ra;

  // 0x09d2fac4 psp_func_09D2FAC4: 15 cues
  KIT_LABEL(0x09d2fac4);
  EM54_CUE_REACH(0x09d2fadc, 60, 190, 74, 38, 8, 0);
  EM54_CUE(0x09d2faf0, 4, 32, 38);
  EM54_CUE(0x09d2fb04, 6, 15, 46);
  EM54_CUE(0x09d2fb18, 10, 15, 50);
  EM54_CUE(0x09d2fb2c, 96, 14, 46);
  EM54_CUE(0x09d2fb40, 100, 14, 50);
  EM54_CUE(0x09d2fb54, 188, 8, 2);
  EM54_CUE(0x09d2fb68, 184, 9, 31);
  EM54_CUE(0x09d2fb7c, 192, 2, 26);
  EM54_CUE(0x09d2fb90, 242, 1, 26);
  EM54_CUE(0x09d2fba4, 248, 1, 31);
  EM54_CUE(0x09d2fbb8, 18, 4, 8);
  EM54_CUE(0x09d2fbcc, 22, 3, 13);
  EM54_CUE(0x09d2fbe0, 246, 3, 13);
  EM54_CUE(0x09d2fbf4, 186, 22, 2);
  goto exit_ra;

  // 0x09d2fc04 psp_func_09D2FC04: 11 cues
  KIT_LABEL(0x09d2fc04);
  EM54_CUE(0x09d2fc10, 4, 49, 38);
  EM54_CUE(0x09d2fc24, 138, 50, 38);
  EM54_CUE(0x09d2fc38, 4, 22, 2);
  EM54_CUE(0x09d2fc4c, 18, 2, 31);
  EM54_CUE(0x09d2fc60, 22, 1, 26);
  EM54_CUE(0x09d2fc74, 158, 1, 31);
  EM54_CUE(0x09d2fc88, 202, 1, 26);
  EM54_CUE(0x09d2fc9c, 16, 5, 8);
  EM54_CUE(0x09d2fcb0, 30, 4, 13);
  EM54_CUE(0x09d2fcc4, 180, 3, 8);
  EM54_CUE(0x09d2fcd8, 132, 4, 13);
  goto exit_ra;

  // 0x09d2fce8 psp_func_09D2FCE8: 6 cues
  KIT_LABEL(0x09d2fce8);
  EM54_CUE(0x09d2fcf4, 54, 58, 38);
  EM54_CUE(0x09d2fd08, 100, 57, 38);
  EM54_CUE(0x09d2fd1c, 26, 50, 38);
  EM54_CUE(0x09d2fd30, 20, 0, 26);
  EM54_CUE(0x09d2fd44, 20, 4, 13);
  EM54_CUE(0x09d2fd58, 26, 4, 8);
  goto exit_ra;

  // 0x09d2fd68 psp_func_09D2FD68: 4 cues
  KIT_LABEL(0x09d2fd68);
  EM54_CUE(0x09d2fd74, 4, 59, 38);
  EM54_CUE(0x09d2fd88, 20, 4, 8);
  EM54_CUE(0x09d2fd9c, 26, 4, 13);
  EM54_CUE(0x09d2fdb0, 40, 1, 26);
  goto exit_ra;

  // 0x09d2fdc0 psp_func_09D2FDC0: 10 cues
  KIT_LABEL(0x09d2fdc0);
  EM54_CUE(0x09d2fdcc, 4, 47, 38);
  EM54_CUE(0x09d2fde0, 84, 47, 38);
  EM54_CUE(0x09d2fdf4, 22, 0, 26);
  EM54_CUE(0x09d2fe08, 64, 1, 31);
  EM54_CUE(0x09d2fe1c, 96, 0, 26);
  EM54_CUE(0x09d2fe30, 128, 1, 31);
  EM54_CUE(0x09d2fe44, 54, 4, 13);
  EM54_CUE(0x09d2fe58, 88, 3, 8);
  EM54_CUE(0x09d2fe6c, 22, 18, 13);
  EM54_CUE(0x09d2fe80, 16, 22, 2);
  goto exit_ra;

  // 0x09d2fe90 psp_func_09D2FE90: 8 cues
  KIT_LABEL(0x09d2fe90);
  EM54_CUE(0x09d2fe9c, 4, 86, 38);
  EM54_CUE(0x09d2feb0, 224, 59, 38);
  EM54_CUE(0x09d2fec4, 32, 1, 31);
  EM54_CUE(0x09d2fed8, 106, 16, 26);
  EM54_CUE(0x09d2feec, 30, 3, 13);
  EM54_CUE(0x09d2ff00, 70, 4, 13);
  EM54_CUE(0x09d2ff14, 124, 14, 50);
  EM54_CUE(0x09d2ff28, 128, 14, 46);
  goto exit_ra;

  // 0x09d2ff38 psp_func_09D2FF38: 10 cues
  KIT_LABEL(0x09d2ff38);
  EM54_CUE(0x09d2ff44, 4, 99, 38);
  EM54_CUE(0x09d2ff58, 70, 50, 38);
  EM54_CUE(0x09d2ff6c, 74, 1, 26);
  EM54_CUE(0x09d2ff80, 110, 1, 31);
  EM54_CUE(0x09d2ff94, 132, 1, 26);
  EM54_CUE(0x09d2ffa8, 98, 3, 13);
  EM54_CUE(0x09d2ffbc, 128, 4, 8);
  EM54_CUE(0x09d2ffd0, 48, 14, 50);
  EM54_CUE(0x09d2ffe4, 52, 14, 46);
  EM54_CUE(0x09d2fff8, 108, 23, 2);
  goto exit_ra;

  // 0x09d30008 psp_func_09D30008: 9 cues
  KIT_LABEL(0x09d30008);
  EM54_CUE(0x09d30014, 64, 76, 38);
  EM54_CUE(0x09d30028, 6, 32, 38);
  EM54_CUE(0x09d3003c, 74, 24, 38);
  EM54_CUE(0x09d30050, 30, 14, 50);
  EM54_CUE(0x09d30064, 34, 14, 46);
  EM54_CUE(0x09d30078, 64, 0, 26);
  EM54_CUE(0x09d3008c, 70, 2, 31);
  EM54_CUE(0x09d300a0, 138, 0, 26);
  EM54_CUE(0x09d300b4, 156, 0, 31);
  goto exit_ra;

  // 0x09d300c4 psp_func_09D300C4: 7 cues
  KIT_LABEL(0x09d300c4);
  EM54_CUE(0x09d300d0, 4, 32, 38);
  EM54_CUE(0x09d300e4, 2, 12, 50);
  EM54_CUE(0x09d300f8, 6, 12, 46);
  EM54_CUE(0x09d3010c, 48, 11, 50);
  EM54_CUE(0x09d30120, 52, 11, 46);
  EM54_CUE(0x09d30134, 108, 11, 50);
  EM54_CUE(0x09d30148, 112, 11, 46);
  goto exit_ra;

  // 0x09d30158 psp_func_09D30158: 3 cues
  KIT_LABEL(0x09d30158);
  EM54_CUE_REACH(0x09d30170, 22, 284, 73, 38, 8, 0);
  EM54_CUE(0x09d30184, 2, 11, 50);
  EM54_CUE(0x09d30198, 6, 11, 46);
  goto exit_ra;

  // 0x09d301a8 psp_func_09D301A8: 4 cues
  KIT_LABEL(0x09d301a8);
  EM54_CUE(0x09d301b4, 22, 76, 38);
  EM54_CUE(0x09d301c8, 18, 24, 38);
  EM54_CUE(0x09d301dc, 6, 14, 50);
  EM54_CUE(0x09d301f0, 10, 14, 46);
  goto exit_ra;

  // 0x09d30200 psp_func_09D30200: 2 cues
  KIT_LABEL(0x09d30200);
  EM54_CUE(0x09d3020c, 18, 14, 50);
  EM54_CUE(0x09d30220, 22, 14, 46);
  goto exit_ra;

  // 0x09d30230 psp_func_09D30230: 2 cues
  KIT_LABEL(0x09d30230);
  EM54_CUE(0x09d3023c, 20, 14, 50);
  EM54_CUE(0x09d30250, 24, 14, 46);
  goto exit_ra;

  // 0x09d30260 psp_func_09D30260: 8 cues
  KIT_LABEL(0x09d30260);
  EM54_CUE(0x09d3026c, 4, 37, 38);
  EM54_CUE(0x09d30280, 54, 35, 38);
  EM54_CUE(0x09d30294, 2, 14, 50);
  EM54_CUE(0x09d302a8, 6, 14, 46);
  EM54_CUE(0x09d302bc, 42, 11, 50);
  EM54_CUE(0x09d302d0, 46, 11, 46);
  EM54_CUE(0x09d302e4, 58, 60, 31);
  EM54_CUE(0x09d302f8, 62, 9, 31);
  goto exit_ra;

  // 0x09d30308 psp_func_09D30308: 8 cues
  KIT_LABEL(0x09d30308);
  EM54_CUE(0x09d30314, 4, 38, 38);
  EM54_CUE(0x09d30328, 50, 39, 38);
  EM54_CUE(0x09d3033c, 2, 14, 50);
  EM54_CUE(0x09d30350, 6, 14, 46);
  EM54_CUE(0x09d30364, 42, 15, 50);
  EM54_CUE(0x09d30378, 46, 15, 46);
  EM54_CUE(0x09d3038c, 48, 21, 17);
  EM54_CUE(0x09d303a0, 56, 9, 17);
  goto exit_ra;

  // 0x09d303b0 psp_func_09D303B0: 6 cues
  KIT_LABEL(0x09d303b0);
  EM54_CUE(0x09d303bc, 4, 71, 38);
  EM54_CUE(0x09d303d0, 50, 35, 38);
  EM54_CUE(0x09d303e4, 2, 10, 50);
  EM54_CUE(0x09d303f8, 6, 10, 46);
  EM54_CUE(0x09d3040c, 42, 15, 50);
  EM54_CUE(0x09d30420, 46, 15, 46);
  goto exit_ra;

  // 0x09d30430 psp_func_09D30430: 12 cues
  KIT_LABEL(0x09d30430);
  EM54_CUE(0x09d3043c, 4, 49, 38);
  EM54_CUE(0x09d30450, 40, 39, 38);
  EM54_CUE(0x09d30464, 48, 21, 31);
  EM54_CUE(0x09d30478, 72, 21, 17);
  EM54_CUE(0x09d3048c, 22, 0, 26);
  EM54_CUE(0x09d304a0, 118, 2, 31);
  EM54_CUE(0x09d304b4, 126, 0, 26);
  EM54_CUE(0x09d304c8, 18, 3, 8);
  EM54_CUE(0x09d304dc, 60, 5, 8);
  EM54_CUE(0x09d304f0, 70, 5, 13);
  EM54_CUE(0x09d30504, 122, 3, 8);
  EM54_CUE(0x09d30518, 128, 3, 13);
  goto exit_ra;

  // 0x09d30528 psp_func_09D30528: 12 cues
  KIT_LABEL(0x09d30528);
  EM54_CUE(0x09d30534, 4, 49, 38);
  EM54_CUE(0x09d30548, 40, 39, 38);
  EM54_CUE(0x09d3055c, 48, 21, 26);
  EM54_CUE(0x09d30570, 72, 21, 17);
  EM54_CUE(0x09d30584, 22, 0, 31);
  EM54_CUE(0x09d30598, 118, 2, 26);
  EM54_CUE(0x09d305ac, 126, 0, 31);
  EM54_CUE(0x09d305c0, 18, 3, 13);
  EM54_CUE(0x09d305d4, 60, 5, 13);
  EM54_CUE(0x09d305e8, 70, 5, 8);
  EM54_CUE(0x09d305fc, 122, 3, 13);
  EM54_CUE(0x09d30610, 128, 3, 8);
  goto exit_ra;

  // 0x09d30620 psp_func_09D30620: 10 cues
  KIT_LABEL(0x09d30620);
  EM54_CUE(0x09d3062c, 4, 38, 38);
  EM54_CUE(0x09d30640, 44, 40, 38);
  EM54_CUE(0x09d30654, 36, 20, 37);
  EM54_CUE(0x09d30668, 2, 13, 50);
  EM54_CUE(0x09d3067c, 6, 13, 46);
  EM54_CUE(0x09d30690, 42, 15, 50);
  EM54_CUE(0x09d306a4, 46, 15, 46);
  EM54_CUE(0x09d306b8, 128, 12, 50);
  EM54_CUE(0x09d306cc, 132, 12, 46);
  EM54_CUE(0x09d306e0, 56, 22, 2);
  goto exit_ra;

  // 0x09d306f0 psp_func_09D306F0: 7 cues
  KIT_LABEL(0x09d306f0);
  EM54_CUE(0x09d306fc, 4, 83, 38);
  EM54_CUE(0x09d30710, 56, 35, 38);
  EM54_CUE(0x09d30724, 4, 22, 2);
  EM54_CUE(0x09d30738, 14, 0, 31);
  EM54_CUE(0x09d3074c, 22, 1, 26);
  EM54_CUE(0x09d30760, 20, 3, 13);
  EM54_CUE(0x09d30774, 88, 4, 8);
  goto exit_ra;

  // 0x09d30784 psp_func_09D30784: 11 cues
  KIT_LABEL(0x09d30784);
  EM54_CUE(0x09d30790, 4, 84, 38);
  EM54_CUE(0x09d307a4, 28, 7, 38);
  EM54_CUE(0x09d307b8, 14, 2, 26);
  EM54_CUE(0x09d307cc, 98, 0, 26);
  EM54_CUE(0x09d307e0, 20, 2, 31);
  EM54_CUE(0x09d307f4, 92, 0, 31);
  EM54_CUE(0x09d30808, 82, 3, 13);
  EM54_CUE(0x09d3081c, 104, 3, 8);
  EM54_CUE(0x09d30830, 22, 14, 46);
  EM54_CUE(0x09d30844, 26, 14, 50);
  EM54_CUE(0x09d30858, 28, 22, 2);
  goto exit_ra;

  // 0x09d30868 psp_func_09D30868: 7 cues
  KIT_LABEL(0x09d30868);
  EM54_CUE(0x09d30874, 4, 83, 38);
  EM54_CUE(0x09d30888, 14, 13, 46);
  EM54_CUE(0x09d3089c, 18, 13, 50);
  EM54_CUE(0x09d308b0, 58, 11, 46);
  EM54_CUE(0x09d308c4, 62, 11, 50);
  EM54_CUE(0x09d308d8, 110, 11, 46);
  EM54_CUE(0x09d308ec, 114, 11, 50);
  goto exit_ra;

  // 0x09d308fc psp_func_09D308FC: 3 cues
  KIT_LABEL(0x09d308fc);
  EM54_CUE(0x09d30908, 6, 84, 38);
  EM54_CUE(0x09d3091c, 6, 12, 46);
  EM54_CUE(0x09d30930, 10, 12, 50);
  goto exit_ra;

  // 0x09d30940 psp_func_09D30940: 5 cues
  KIT_LABEL(0x09d30940);
  EM54_CUE(0x09d3094c, 6, 83, 38);
  EM54_CUE(0x09d30960, 8, 9, 37);
  EM54_CUE(0x09d30974, 24, 7, 2);
  EM54_CUE(0x09d30988, 26, 15, 50);
  EM54_CUE(0x09d3099c, 20, 23, 2);
  goto exit_ra;

  // 0x09d309ac psp_func_09D309AC: 3 cues
  KIT_LABEL(0x09d309ac);
  EM54_CUE(0x09d309b8, 24, 87, 38);
  EM54_CUE(0x09d309cc, 38, 16, 38);
  EM54_CUE(0x09d309e0, 26, 23, 38);
  goto exit_ra;

  // 0x09d309f0 psp_func_09D309F0: 7 cues
  KIT_LABEL(0x09d309f0);
  EM54_CUE(0x09d309fc, 4, 22, 38);
  EM54_CUE(0x09d30a10, 2, 18, 26);
  EM54_CUE(0x09d30a24, 22, 0, 26);
  EM54_CUE(0x09d30a38, 90, 0, 26);
  EM54_CUE(0x09d30a4c, 58, 2, 31);
  EM54_CUE(0x09d30a60, 86, 3, 8);
  EM54_CUE(0x09d30a74, 98, 3, 13);
  goto exit_ra;

  // 0x09d30a84 psp_func_09D30A84: 14 cues
  KIT_LABEL(0x09d30a84);
  EM54_CUE(0x09d30a90, 4, 85, 38);
  EM54_CUE(0x09d30aa4, 218, 47, 38);
  EM54_CUE(0x09d30ab8, 282, 46, 38);
  EM54_CUE(0x09d30acc, 366, 44, 38);
  EM54_CUE(0x09d30ae0, 96, 23, 2);
  EM54_CUE(0x09d30af4, 192, 22, 2);
  EM54_CUE(0x09d30b08, 282, 23, 2);
  EM54_CUE(0x09d30b1c, 30, 0, 31);
  EM54_CUE(0x09d30b30, 44, 1, 26);
  EM54_CUE(0x09d30b44, 12, 3, 8);
  EM54_CUE(0x09d30b58, 28, 4, 13);
  EM54_CUE(0x09d30b6c, 400, 16, 13);
  EM54_CUE(0x09d30b80, 412, 7, 2);
  EM54_CUE(0x09d30b94, 438, 7, 37);
  goto exit_ra;

  // 0x09d30ba4 psp_func_09D30BA4: 3 cues
  KIT_LABEL(0x09d30ba4);
  EM54_CUE(0x09d30bb0, 12, 88, 38);
  EM54_CUE(0x09d30bc4, 12, 22, 38);
  EM54_CUE(0x09d30bd8, 26, 18, 26);
  goto exit_ra;

  // 0x09d30be8 psp_func_09D30BE8: 4 cues
  KIT_LABEL(0x09d30be8);
  EM54_CUE(0x09d30bf4, 30, 79, 38);
  EM54_CUE(0x09d30c08, 30, 22, 38);
  EM54_CUE(0x09d30c1c, 22, 13, 46);
  EM54_CUE(0x09d30c30, 26, 13, 50);
  goto exit_ra;

  // 0x09d30c40 psp_func_09D30C40: 10 cues
  KIT_LABEL(0x09d30c40);
  EM54_CUE(0x09d30c4c, 4, 86, 38);
  EM54_CUE(0x09d30c60, 70, 23, 2);
  EM54_CUE(0x09d30c74, 266, 59, 38);
  EM54_CUE(0x09d30c88, 20, 0, 26);
  EM54_CUE(0x09d30c9c, 156, 18, 26);
  EM54_CUE(0x09d30cb0, 58, 18, 13);
  EM54_CUE(0x09d30cc4, 160, 16, 2);
  EM54_CUE(0x09d30cd8, 184, 7, 2);
  EM54_CUE(0x09d30cec, 48, 14, 46);
  EM54_CUE(0x09d30d00, 52, 14, 50);
  goto exit_ra;

  // 0x09d30d10 psp_func_09D30D10: 12 cues
  KIT_LABEL(0x09d30d10);
  EM54_CUE(0x09d30d1c, 4, 85, 38);
  EM54_CUE(0x09d30d30, 4, 46, 38);
  EM54_CUE(0x09d30d44, 24, 23, 38);
  EM54_CUE(0x09d30d58, 16, 13, 46);
  EM54_CUE(0x09d30d6c, 20, 13, 50);
  EM54_CUE(0x09d30d80, 64, 12, 46);
  EM54_CUE(0x09d30d94, 68, 12, 50);
  EM54_CUE(0x09d30da8, 136, 14, 50);
  EM54_CUE(0x09d30dbc, 88, 3, 13);
  EM54_CUE(0x09d30dd0, 110, 18, 8);
  EM54_CUE(0x09d30de4, 134, 7, 2);
  EM54_CUE(0x09d30df8, 150, 5, 37);
  goto exit_ra;

  // 0x09d30e08 psp_func_09D30E08: 6 cues
  KIT_LABEL(0x09d30e08);
  EM54_CUE(0x09d30e14, 4, 83, 38);
  EM54_CUE(0x09d30e28, 10, 22, 38);
  EM54_CUE(0x09d30e3c, 56, 7, 2);
  EM54_CUE(0x09d30e50, 76, 5, 37);
  EM54_CUE(0x09d30e64, 8, 13, 46);
  EM54_CUE(0x09d30e78, 12, 13, 50);
  goto exit_ra;

  // 0x09d30e88 psp_func_09D30E88: 11 cues; the last call returns into the exits
  KIT_LABEL(0x09d30e88);
  EM54_CUE(0x09d30e94, 4, 50, 38);
  EM54_CUE(0x09d30ea8, 12, 23, 38);
  EM54_CUE(0x09d30ebc, 4, 14, 50);
  EM54_CUE(0x09d30ed0, 86, 14, 46);
  EM54_CUE(0x09d30ee4, 90, 14, 50);
  EM54_CUE(0x09d30ef8, 122, 0, 26);
  EM54_CUE(0x09d30f0c, 138, 0, 31);
  EM54_CUE(0x09d30f20, 84, 4, 8);
  EM54_CUE(0x09d30f34, 128, 4, 8);
  EM54_CUE(0x09d30f48, 94, 4, 13);
  EM54_CUE(0x09d30f5c, 138, 0, 13);
exit_ra:  // 0x09d30f64 em54_cue_exit_ra_a (placed by the last call's resume): ra reloaded
  kit::restore(R_RA, RA_AT);
exit_s:
  KIT_LABEL(0x09d30f68);  // em54_cue_exit_a: s1 and s0
  kit::restore(R_S1, S1_AT);
  kit::restore(R_S0, S0_AT);
  KIT_LABEL(0x09d30f70);  // the frame released and the return
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
