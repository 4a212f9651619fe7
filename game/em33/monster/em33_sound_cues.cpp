// The em33 monster's sound timeline: the sound-bank word while it is in the shown area, the
// layer-0 motion code followed in +1958, and that motion's cues, each a frame-cued sound at joint 0
// or 23 (four of them a pick between two sounds, drawn on every call). Main thread only, while
// the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"

namespace game::em33 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
constexpr u32 BANK_MODE = 2;
// The weight given to both sounds of a pick, so neither is favoured.
constexpr u32 EVEN_WEIGHT = 4;
// Marks a cue with a single sound; the sound numbers in the tables stay far below it, so the two
// cannot be confused.
constexpr u32 NO_PICK = 0xFFFFFFFF;

// A cue: the frame, the sound (or the two of a pick) and the joint.
struct SoundCue {
  u32 frame, sound, other, joint;
};
constexpr SoundCue cue(u32 frame, u32 sound, u32 joint) { return {frame, sound, NO_PICK, joint}; }
constexpr SoundCue pick(u32 frame, u32 sound, u32 other, u32 joint) { return {frame, sound, other, joint}; }

// Ties a cue list to one or two motion codes. A list for one motion repeats its code in
// other_motion, so the lookup can test both fields without a special case.
struct MotionCues {
  u32 motion, other_motion;
  const SoundCue* cues;
  u32 count;
};

// A list is walked in full, front to back, on each call while its motion is followed, so its order
// sets the order of the sound calls.
constexpr SoundCue CUES_1045[] = {cue(4, 46, 23), cue(18, 1, 0), cue(30, 0, 0), cue(46, 0, 0), cue(58, 0, 0)};
// Frames need not rise along a list, because the walk does not stop at a later frame: here 36
// follows 334.
constexpr SoundCue CUES_1044[] = {cue(4, 34, 23), cue(50, 5, 23), cue(112, 45, 23), cue(250, 50, 23), cue(316, 12, 0), cue(330, 6, 0), cue(334, 20, 0), cue(36, 19, 0), cue(70, 0, 0), cue(114, 0, 0), cue(148, 0, 0), cue(234, 0, 0)};
// Equal entries are not merged: the two at frame 116 give two calls with the same arguments.
constexpr SoundCue CUES_1043[] = {cue(12, 52, 23), cue(116, 54, 23), cue(4, 23, 23), cue(116, 54, 23), cue(22, 0, 0), cue(26, 0, 0), cue(34, 1, 0), cue(54, 0, 0), cue(74, 1, 0), cue(96, 19, 0), cue(100, 19, 0), cue(102, 19, 0), cue(108, 19, 0), cue(128, 19, 0), cue(132, 19, 0), cue(134, 19, 0), cue(140, 19, 0)};
constexpr SoundCue CUES_1041[] = {cue(12, 53, 23), cue(42, 9, 23), cue(96, 33, 23), cue(10, 19, 0), cue(18, 19, 0), cue(80, 0, 0), cue(94, 0, 0), cue(118, 0, 0)};
constexpr SoundCue CUES_1040[] = {cue(20, 53, 23), cue(70, 51, 23), cue(102, 33, 23), cue(8, 23, 0), cue(12, 19, 0), cue(18, 0, 0), cue(20, 19, 0), cue(28, 0, 0), cue(162, 0, 0), cue(176, 0, 0)};
constexpr SoundCue CUES_1069[] = {pick(4, 86, 87, 23), cue(10, 0, 0), cue(20, 0, 0)};
constexpr SoundCue CUES_1068[] = {cue(4, 85, 23), cue(138, 85, 23), cue(88, 19, 0)};
constexpr SoundCue CUES_1067[] = {cue(4, 89, 23), cue(184, 89, 23)};
constexpr SoundCue CUES_1065[] = {cue(4, 74, 23), cue(14, 0, 0), cue(38, 0, 0), cue(66, 0, 0), cue(124, 20, 0), cue(98, 1, 0)};
constexpr SoundCue CUES_1064[] = {cue(14, 1, 0), cue(50, 1, 0), cue(24, 0, 0), cue(44, 0, 0), cue(58, 0, 0), cue(76, 0, 0)};
constexpr SoundCue CUES_1063[] = {cue(4, 6, 0), cue(44, 20, 0)};
// Two cues may share a frame; each gets its own call with its own joint.
constexpr SoundCue CUES_1062[] = {cue(4, 75, 23), cue(4, 1, 0)};
constexpr SoundCue CUES_1060[] = {cue(4, 75, 23), cue(20, 0, 0), cue(28, 0, 0), cue(34, 0, 0)};
constexpr SoundCue CUES_1039[] = {cue(2, 81, 23), cue(4, 23, 0), cue(90, 2, 0)};
constexpr SoundCue CUES_1038[] = {cue(12, 0, 0), cue(46, 0, 0), cue(64, 1, 0), cue(4, 17, 23)};
constexpr SoundCue CUES_1024[] = {cue(12, 73, 23), cue(54, 0, 0), cue(58, 0, 0)};
constexpr SoundCue CUES_1020[] = {cue(12, 19, 0), cue(14, 19, 0), cue(24, 19, 0)};
constexpr SoundCue CUES_1018[] = {cue(24, 1, 0), cue(26, 19, 0), cue(44, 19, 0), cue(46, 19, 0)};
constexpr SoundCue CUES_1017[] = {cue(14, 2, 23), cue(24, 1, 0), cue(46, 0, 0), cue(48, 0, 0)};
constexpr SoundCue CUES_1016[] = {cue(4, 7, 23), cue(62, 8, 23), cue(76, 9, 23), cue(148, 10, 23), cue(18, 0, 0), cue(24, 0, 0)};
constexpr SoundCue CUES_1015[] = {cue(12, 0, 0), cue(16, 0, 0), cue(22, 19, 0), cue(30, 1, 0), cue(56, 19, 0), cue(58, 19, 0)};
constexpr SoundCue CUES_1014[] = {cue(12, 19, 0), cue(16, 19, 0), cue(46, 0, 0)};
constexpr SoundCue CUES_1012[] = {cue(12, 1, 0), cue(32, 19, 0), cue(36, 19, 0)};
constexpr SoundCue CUES_1011[] = {cue(16, 19, 0), cue(26, 19, 0), cue(12, 19, 0), cue(20, 19, 0), cue(46, 19, 0), cue(50, 19, 0), cue(52, 19, 0), cue(58, 19, 0)};
constexpr SoundCue CUES_1010[] = {cue(6, 19, 0), cue(14, 19, 0), cue(18, 19, 0), cue(26, 19, 0)};
constexpr SoundCue CUES_1009[] = {cue(10, 0, 0), cue(28, 0, 0), cue(58, 0, 0), cue(64, 0, 0)};
constexpr SoundCue CUES_1006[] = {cue(22, 14, 23), cue(58, 14, 23)};
// Three picks, so three draws are made on each call while motion 1005 is followed, whatever the
// current frame.
constexpr SoundCue CUES_1005[] = {pick(4, 16, 17, 23), pick(84, 17, 18, 23), pick(200, 16, 18, 23)};
constexpr SoundCue CUES_1004[] = {cue(6, 74, 23), cue(26, 19, 0), cue(32, 19, 0), cue(50, 0, 0)};
constexpr SoundCue CUES_1003[] = {cue(14, 81, 23)};
constexpr SoundCue CUES_1002[] = {cue(92, 13, 23), cue(122, 13, 23), cue(146, 13, 23), cue(182, 13, 23), cue(210, 13, 23), cue(240, 13, 23), cue(270, 13, 23)};

// One row per cue list, searched from the top. No code appears in two rows, so the row order does
// not change the result. A code without a row, such as 1042, gives no cues. The count comes from
// the array itself: five cues of 16 bytes for 1045 make 80 / 16 = 5, so a list can grow without
// touching its row.
constexpr MotionCues MOTIONS[] = {
    {1045, 1045, CUES_1045, sizeof(CUES_1045) / sizeof(SoundCue)},
    {1044, 1044, CUES_1044, sizeof(CUES_1044) / sizeof(SoundCue)},
    {1043, 1043, CUES_1043, sizeof(CUES_1043) / sizeof(SoundCue)},
    {1041, 1041, CUES_1041, sizeof(CUES_1041) / sizeof(SoundCue)},
    {1040, 1040, CUES_1040, sizeof(CUES_1040) / sizeof(SoundCue)},
    {1069, 1069, CUES_1069, sizeof(CUES_1069) / sizeof(SoundCue)},
    {1068, 1068, CUES_1068, sizeof(CUES_1068) / sizeof(SoundCue)},
    {1067, 1067, CUES_1067, sizeof(CUES_1067) / sizeof(SoundCue)},
    {1065, 1065, CUES_1065, sizeof(CUES_1065) / sizeof(SoundCue)},
    {1064, 1064, CUES_1064, sizeof(CUES_1064) / sizeof(SoundCue)},
    {1063, 1063, CUES_1063, sizeof(CUES_1063) / sizeof(SoundCue)},
    {1062, 1062, CUES_1062, sizeof(CUES_1062) / sizeof(SoundCue)},
    {1060, 1061, CUES_1060, sizeof(CUES_1060) / sizeof(SoundCue)},
    {1039, 1039, CUES_1039, sizeof(CUES_1039) / sizeof(SoundCue)},
    {1038, 1038, CUES_1038, sizeof(CUES_1038) / sizeof(SoundCue)},
    {1024, 1024, CUES_1024, sizeof(CUES_1024) / sizeof(SoundCue)},
    {1020, 1020, CUES_1020, sizeof(CUES_1020) / sizeof(SoundCue)},
    {1018, 1018, CUES_1018, sizeof(CUES_1018) / sizeof(SoundCue)},
    {1017, 1017, CUES_1017, sizeof(CUES_1017) / sizeof(SoundCue)},
    {1016, 1016, CUES_1016, sizeof(CUES_1016) / sizeof(SoundCue)},
    {1015, 1022, CUES_1015, sizeof(CUES_1015) / sizeof(SoundCue)},
    {1014, 1014, CUES_1014, sizeof(CUES_1014) / sizeof(SoundCue)},
    {1012, 1013, CUES_1012, sizeof(CUES_1012) / sizeof(SoundCue)},
    {1011, 1011, CUES_1011, sizeof(CUES_1011) / sizeof(SoundCue)},
    {1010, 1010, CUES_1010, sizeof(CUES_1010) / sizeof(SoundCue)},
    {1009, 1009, CUES_1009, sizeof(CUES_1009) / sizeof(SoundCue)},
    {1006, 1006, CUES_1006, sizeof(CUES_1006) / sizeof(SoundCue)},
    {1005, 1005, CUES_1005, sizeof(CUES_1005) / sizeof(SoundCue)},
    {1004, 1004, CUES_1004, sizeof(CUES_1004) / sizeof(SoundCue)},
    {1003, 1003, CUES_1003, sizeof(CUES_1003) / sizeof(SoundCue)},
    {1002, 1002, CUES_1002, sizeof(CUES_1002) / sizeof(SoundCue)},
};

constexpr u32 MOTION_COUNT = sizeof(MOTIONS) / sizeof(MOTIONS[0]);

}  // namespace

// 0x09d1ef60 em33_sound_cues: a0 the monster. 16-byte frame: s1 (the cue) +4, s0 (the monster)
// +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
// Refreshes the sound word if the record check answers 1, brings the followed motion up to date,
// then finds its row and hands each cue to the frame-sound routine. The current frame is not
// examined here: the cue's frame number is passed along instead, so all cues of the motion go out
// on each call. s0 and s1 carry the monster and the cue index because the argument registers are
// rewritten between calls.
KIT_BODY(em33_sound_cues) {
  KIT_BEGIN(em33_sound_cues);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // An answer other than 1 leaves the stored word as it was, and the cues below still run.
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // After this the followed code equals the layer-0 motion, so a motion change reaches the cues
  // within the same call.
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != psp_load_u16(reg(R_S0) + EM33_MONSTER_MOTION_SEEN)) {
    psp_store_u16(reg(R_S0) + EM33_MONSTER_MOTION_SEEN, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  for (const MotionCues& m : MOTIONS) {
    // Sign extension leaves the table's codes unchanged, 1045 being 0x0415, while a halfword with
    // bit 15 set, such as 0x8000, becomes 0xFFFF8000 and matches no row.
    const u32 seen = kit::sext16(psp_load_u16(reg(R_S0) + EM33_MONSTER_MOTION_SEEN));
    if (seen != m.motion && seen != m.other_motion) continue;
    // The index lives in s1, so the routines called inside must preserve that register, as the
    // MIPS calling convention asks.
    for (reg(R_S1) = 0; reg(R_S1) < m.count; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      const SoundCue& c = m.cues[reg(R_S1)];
      u32 sound = c.sound;
      if (c.other != NO_PICK) {
        // a1 and a2 take the first sound and its weight, a3 and t0 the second; the answer in v0
        // replaces the table's sound.
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = c.sound;
        reg(R_A2) = EVEN_WEIGHT;
        reg(R_A3) = c.other;
        reg(R_T0) = EVEN_WEIGHT;
        KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
        sound = reg(R_V0);
      }
      // a0 is loaded again for each cue, since a pick has put the sound manager there.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = c.frame;
      reg(R_A2) = sound;
      reg(R_A3) = c.joint;
      KIT_CALL_NOADDR(4, game_task::actor_motion_frame_sound);
    }
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
