// The last eight timelines of the second sound-cue block (resident kinds 52, 62 and 85) and the
// block's shared exit. They run inside the frame of the block's dispatcher with s1 = the actor;
// every block-2 timeline ends at the exit, which releases that frame and returns to the router.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_2/sound_cue_block.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

// Hands fixed lists of three numbers, a frame, a sound and a joint, to actor_motion_frame_sound,
// one call per cue, without testing the frame in the lists themselves. Seven of the eight routines
// are straight lists that tail into the exit; the eighth branches on the actor's kind and carries
// the exit's steps at its own end. The actor stays in s1 across the calls, while the argument
// registers are loaded again for each cue. The same eight lists also stand in the body of
// motion_cue_set_b, so a changed cue has to be changed in both places.
u32& reg(int r) { return kit::reg(r); }

// Only the last timeline compares the kind, and only with 52 and 85. The seven before it play the
// same list for whatever kind comes in, so kind 62 needs no constant here.
constexpr u32 KIND_52 = 52;
constexpr u32 KIND_85 = 85;

}  // namespace

// 0x09b4aa20 sound_cue_timeline_2_55
KIT_ENTRIES(sound_cue_timeline_2_55,
    resume(0x09b4aa34), resume(0x09b4aa48), resume(0x09b4aa5c), resume(0x09b4aa70), resume(0x09b4aa84));
// A resume entry is the address of a call plus 8, past the jump and its delay slot: the call at
// 0x09b4aa2c comes back at 0x09b4aa34. The five calls below match the five entries above one for
// one, so a cue added or removed here needs its entry added or removed too.
KIT_BODY(sound_cue_timeline_2_55) {
  KIT_BEGIN(sound_cue_timeline_2_55);
  CUE(R_S1, 26, 92, 19); KIT_CALL(0x09b4aa2c, actor_motion_frame_sound);
  CUE(R_S1, 4, 45, 19); KIT_CALL(0x09b4aa40, actor_motion_frame_sound);
  CUE(R_S1, 50, 53, 19); KIT_CALL(0x09b4aa54, actor_motion_frame_sound);
  CUE(R_S1, 92, 53, 19); KIT_CALL(0x09b4aa68, actor_motion_frame_sound);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b4aa7c, actor_motion_frame_sound);
  // This is a tail and not a call, so the dispatcher's frame is still open when the exit takes
  // over. The exit needs it that way: the calls above have overwritten ra, and the caller's return
  // address is now only in that frame.
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4aa8c sound_cue_timeline_2_56
KIT_ENTRIES(sound_cue_timeline_2_56,
    resume(0x09b4aaa0), resume(0x09b4aab4), resume(0x09b4aac8), resume(0x09b4aadc), resume(0x09b4aaf0),
    resume(0x09b4ab04));
KIT_BODY(sound_cue_timeline_2_56) {
  KIT_BEGIN(sound_cue_timeline_2_56);
  CUE(R_S1, 20, 87, 19); KIT_CALL(0x09b4aa98, actor_motion_frame_sound);
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b4aaac, actor_motion_frame_sound);
  CUE(R_S1, 98, 2, 9); KIT_CALL(0x09b4aac0, actor_motion_frame_sound);
  CUE(R_S1, 132, 1, 9); KIT_CALL(0x09b4aad4, actor_motion_frame_sound);
  // The same three numbers as the second cue, but a call of its own with its own return address,
  // 0x09b4aaf0 against 0x09b4aab4. Both addresses are in the entry list, so the two calls cannot
  // be folded into one without changing that list.
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b4aae8, actor_motion_frame_sound);
  CUE(R_S1, 142, 3, 27); KIT_CALL(0x09b4aafc, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4ab0c sound_cue_timeline_2_57
KIT_ENTRIES(sound_cue_timeline_2_57,
    resume(0x09b4ab20), resume(0x09b4ab34), resume(0x09b4ab48), resume(0x09b4ab5c), resume(0x09b4ab70),
    resume(0x09b4ab84), resume(0x09b4ab98), resume(0x09b4abac), resume(0x09b4abc0), resume(0x09b4abd4),
    resume(0x09b4abe8), resume(0x09b4abfc), resume(0x09b4ac10), resume(0x09b4ac24), resume(0x09b4ac38),
    resume(0x09b4ac4c), resume(0x09b4ac60));
KIT_BODY(sound_cue_timeline_2_57) {
  KIT_BEGIN(sound_cue_timeline_2_57);
  // The list is not sorted by frame: it opens at 134, drops to 4 and later goes from 266 back to
  // 228. The order of the lines fixes which return address belongs to which cue, so sorting them
  // would move cues to other entries.
  CUE(R_S1, 134, 87, 19); KIT_CALL(0x09b4ab18, actor_motion_frame_sound);
  CUE(R_S1, 4, 35, 19); KIT_CALL(0x09b4ab2c, actor_motion_frame_sound);
  CUE(R_S1, 58, 36, 19); KIT_CALL(0x09b4ab40, actor_motion_frame_sound);
  CUE(R_S1, 90, 45, 19); KIT_CALL(0x09b4ab54, actor_motion_frame_sound);
  CUE(R_S1, 244, 61, 19); KIT_CALL(0x09b4ab68, actor_motion_frame_sound);
  CUE(R_S1, 60, 18, 3); KIT_CALL(0x09b4ab7c, actor_motion_frame_sound);
  CUE(R_S1, 60, 20, 3); KIT_CALL(0x09b4ab90, actor_motion_frame_sound);
  CUE(R_S1, 94, 8, 28); KIT_CALL(0x09b4aba4, actor_motion_frame_sound);
  CUE(R_S1, 212, 8, 28); KIT_CALL(0x09b4abb8, actor_motion_frame_sound);
  CUE(R_S1, 194, 2, 14); KIT_CALL(0x09b4abcc, actor_motion_frame_sound);
  CUE(R_S1, 196, 1, 9); KIT_CALL(0x09b4abe0, actor_motion_frame_sound);
  CUE(R_S1, 224, 6, 9); KIT_CALL(0x09b4abf4, actor_motion_frame_sound);
  CUE(R_S1, 244, 0, 14); KIT_CALL(0x09b4ac08, actor_motion_frame_sound);
  CUE(R_S1, 266, 6, 9); KIT_CALL(0x09b4ac1c, actor_motion_frame_sound);
  CUE(R_S1, 228, 4, 23); KIT_CALL(0x09b4ac30, actor_motion_frame_sound);
  CUE(R_S1, 252, 4, 23); KIT_CALL(0x09b4ac44, actor_motion_frame_sound);
  CUE(R_S1, 268, 3, 23); KIT_CALL(0x09b4ac58, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4ac68 sound_cue_timeline_2_58
KIT_ENTRIES(sound_cue_timeline_2_58,
    resume(0x09b4ac7c), resume(0x09b4ac90), resume(0x09b4aca4), resume(0x09b4acb8), resume(0x09b4accc),
    resume(0x09b4ace0), resume(0x09b4acf4), resume(0x09b4ad08), resume(0x09b4ad1c), resume(0x09b4ad30),
    resume(0x09b4ad44), resume(0x09b4ad58), resume(0x09b4ad6c), resume(0x09b4ad80), resume(0x09b4ad94));
KIT_BODY(sound_cue_timeline_2_58) {
  KIT_BEGIN(sound_cue_timeline_2_58);
  CUE(R_S1, 26, 44, 19); KIT_CALL(0x09b4ac74, actor_motion_frame_sound);
  CUE(R_S1, 84, 62, 19); KIT_CALL(0x09b4ac88, actor_motion_frame_sound);
  CUE(R_S1, 106, 62, 19); KIT_CALL(0x09b4ac9c, actor_motion_frame_sound);
  CUE(R_S1, 130, 62, 19); KIT_CALL(0x09b4acb0, actor_motion_frame_sound);
  CUE(R_S1, 162, 62, 19); KIT_CALL(0x09b4acc4, actor_motion_frame_sound);
  // The joint 19 cues end here at frame 198, and the next line starts again at frame 2 for joints
  // 9 and 14, then at frame 14 for 27 and 23. A new cue fits best in the run of its own joints.
  CUE(R_S1, 198, 68, 19); KIT_CALL(0x09b4acd8, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 14); KIT_CALL(0x09b4acec, actor_motion_frame_sound);
  CUE(R_S1, 14, 1, 9); KIT_CALL(0x09b4ad00, actor_motion_frame_sound);
  CUE(R_S1, 74, 1, 14); KIT_CALL(0x09b4ad14, actor_motion_frame_sound);
  CUE(R_S1, 268, 0, 14); KIT_CALL(0x09b4ad28, actor_motion_frame_sound);
  CUE(R_S1, 274, 0, 9); KIT_CALL(0x09b4ad3c, actor_motion_frame_sound);
  CUE(R_S1, 14, 4, 27); KIT_CALL(0x09b4ad50, actor_motion_frame_sound);
  CUE(R_S1, 46, 4, 23); KIT_CALL(0x09b4ad64, actor_motion_frame_sound);
  CUE(R_S1, 228, 3, 23); KIT_CALL(0x09b4ad78, actor_motion_frame_sound);
  CUE(R_S1, 250, 3, 27); KIT_CALL(0x09b4ad8c, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4ad9c sound_cue_timeline_2_59
KIT_ENTRIES(sound_cue_timeline_2_59,
    resume(0x09b4adb0), resume(0x09b4adc4), resume(0x09b4add8), resume(0x09b4adec), resume(0x09b4ae00),
    resume(0x09b4ae14), resume(0x09b4ae28), resume(0x09b4ae3c), resume(0x09b4ae50), resume(0x09b4ae64),
    resume(0x09b4ae78));
KIT_BODY(sound_cue_timeline_2_59) {
  KIT_BEGIN(sound_cue_timeline_2_59);
  // Four cues for joint 19 come first, then four for 27 and 23, then three for 9 and 14. Frame 24
  // occurs in two of these runs, as 24/44/19 and as 24/4/27, because one call carries one sound
  // for one joint.
  CUE(R_S1, 24, 44, 19); KIT_CALL(0x09b4ada8, actor_motion_frame_sound);
  CUE(R_S1, 78, 44, 19); KIT_CALL(0x09b4adbc, actor_motion_frame_sound);
  CUE(R_S1, 156, 64, 19); KIT_CALL(0x09b4add0, actor_motion_frame_sound);
  CUE(R_S1, 192, 65, 19); KIT_CALL(0x09b4ade4, actor_motion_frame_sound);
  CUE(R_S1, 24, 4, 27); KIT_CALL(0x09b4adf8, actor_motion_frame_sound);
  CUE(R_S1, 70, 4, 23); KIT_CALL(0x09b4ae0c, actor_motion_frame_sound);
  CUE(R_S1, 152, 3, 27); KIT_CALL(0x09b4ae20, actor_motion_frame_sound);
  CUE(R_S1, 210, 4, 27); KIT_CALL(0x09b4ae34, actor_motion_frame_sound);
  CUE(R_S1, 180, 1, 9); KIT_CALL(0x09b4ae48, actor_motion_frame_sound);
  CUE(R_S1, 186, 0, 14); KIT_CALL(0x09b4ae5c, actor_motion_frame_sound);
  CUE(R_S1, 228, 0, 9); KIT_CALL(0x09b4ae70, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4ae80 sound_cue_timeline_2_60
KIT_ENTRIES(sound_cue_timeline_2_60,
    resume(0x09b4ae94), resume(0x09b4aea8), resume(0x09b4aebc), resume(0x09b4aed0), resume(0x09b4aee4),
    resume(0x09b4aef8), resume(0x09b4af0c), resume(0x09b4af20), resume(0x09b4af34));
KIT_BODY(sound_cue_timeline_2_60) {
  KIT_BEGIN(sound_cue_timeline_2_60);
  // Frames 2 and 12 each start two sounds on different joints: 2/67/19 with 2/6/14, and 12/0/9
  // with 12/3/27. Each pair takes two calls.
  CUE(R_S1, 138, 90, 19); KIT_CALL(0x09b4ae8c, actor_motion_frame_sound);
  CUE(R_S1, 2, 67, 19); KIT_CALL(0x09b4aea0, actor_motion_frame_sound);
  CUE(R_S1, 42, 49, 19); KIT_CALL(0x09b4aeb4, actor_motion_frame_sound);
  CUE(R_S1, 140, 15, 19); KIT_CALL(0x09b4aec8, actor_motion_frame_sound);
  CUE(R_S1, 210, 15, 19); KIT_CALL(0x09b4aedc, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 14); KIT_CALL(0x09b4aef0, actor_motion_frame_sound);
  CUE(R_S1, 12, 0, 9); KIT_CALL(0x09b4af04, actor_motion_frame_sound);
  CUE(R_S1, 12, 3, 27); KIT_CALL(0x09b4af18, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 23); KIT_CALL(0x09b4af2c, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4af3c sound_cue_timeline_2_61
KIT_ENTRIES(sound_cue_timeline_2_61,
    resume(0x09b4af50), resume(0x09b4af64), resume(0x09b4af78), resume(0x09b4af8c), resume(0x09b4afa0),
    resume(0x09b4afb4));
KIT_BODY(sound_cue_timeline_2_61) {
  KIT_BEGIN(sound_cue_timeline_2_61);
  // Six cues give six resume entries, from 0x09b4af50 to 0x09b4afb4 in steps of 20 bytes, the
  // length of one cue with its call.
  CUE(R_S1, 2, 34, 19); KIT_CALL(0x09b4af48, actor_motion_frame_sound);
  CUE(R_S1, 60, 67, 19); KIT_CALL(0x09b4af5c, actor_motion_frame_sound);
  CUE(R_S1, 74, 1, 14); KIT_CALL(0x09b4af70, actor_motion_frame_sound);
  CUE(R_S1, 84, 1, 9); KIT_CALL(0x09b4af84, actor_motion_frame_sound);
  CUE(R_S1, 12, 3, 27); KIT_CALL(0x09b4af98, actor_motion_frame_sound);
  CUE(R_S1, 150, 3, 23); KIT_CALL(0x09b4afac, actor_motion_frame_sound);
  KIT_TAIL(sound_cue_exit_2);
  KIT_END();
}

// 0x09b4afbc sound_cue_timeline_2_62: the one timeline of these with a kind gate (kinds 52 and 85
// play 38/24/3); its last cue returns into the block's exit sound_cue_exit_2 (0x09b4b0a0: ra
// from the frame), whose tail 0x09b4b0a4 reloads s1 and s0 and 0x09b4b0ac releases the frame.
KIT_ENTRIES(sound_cue_timeline_2_62,
    resume(0x09b4afd0), resume(0x09b4afe4), resume(0x09b4aff8), resume(0x09b4b00c), resume(0x09b4b02c),
    inner(0x09b4b03c), inner(0x09b4b040), resume(0x09b4b050), resume(0x09b4b064), resume(0x09b4b078),
    resume(0x09b4b08c), resume(0x09b4b0a0), inner(0x09b4b0a4), inner(0x09b4b0ac));
KIT_BODY(sound_cue_timeline_2_62) {
  KIT_BEGIN(sound_cue_timeline_2_62);
  CUE(R_S1, 10, 33, 19); KIT_CALL(0x09b4afc8, actor_motion_frame_sound);
  CUE(R_S1, 142, 67, 19); KIT_CALL(0x09b4afdc, actor_motion_frame_sound);
  CUE(R_S1, 28, 9, 14); KIT_CALL(0x09b4aff0, actor_motion_frame_sound);
  CUE(R_S1, 40, 8, 9); KIT_CALL(0x09b4b004, actor_motion_frame_sound);
  // The kind byte is read from the actor in s1, since the calls above may have changed the
  // argument registers. Kind 62 fails both comparisons and goes straight to 138/6/9; kind 52 or 85
  // makes one more call first, ten in all against nine.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_52 ||
      psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_85) {
    CUE(R_S1, 38, 24, 3); KIT_CALL(0x09b4b024, actor_motion_frame_sound);
  }
  KIT_LABEL(0x09b4b03c);
  // The extra cue's call may leave anything in a0, so the actor is put back before the shared cue.
  // An entry at the next label skips this step and must bring the actor in a0 itself.
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b4b040);  // the gate's other kinds join here, a0 already set
  reg(R_A1) = 138;
  reg(R_A2) = 6;
  reg(R_A3) = 9;
  KIT_CALL(0x09b4b048, actor_motion_frame_sound);
  CUE(R_S1, 66, 4, 23); KIT_CALL(0x09b4b05c, actor_motion_frame_sound);
  CUE(R_S1, 78, 4, 27); KIT_CALL(0x09b4b070, actor_motion_frame_sound);
  CUE(R_S1, 128, 4, 27); KIT_CALL(0x09b4b084, actor_motion_frame_sound);
  CUE(R_S1, 176, 3, 23); KIT_CALL(0x09b4b098, actor_motion_frame_sound);
  // sound_cue_exit_2. The exit releases a frame this timeline did not open: an instance entered
  // at the timeline's own address runs on into it through its entry, as the other timelines do.
  if (kit_at == kit_self::address) KIT_JUMP(sound_cue_exit_2::address);
  // ra comes back first and apart from the other two registers, because the tail below can also be
  // entered on its own, by a path that has already reloaded ra.
  kit::restore(R_RA, CUE_FRAME_RA);
  KIT_LABEL(0x09b4b0a4);  // sound_cue_exit_2_tail, also the dispatcher's way out
  // s1 holds the actor up to this point, so it can be given back only after the last cue has been
  // called.
  kit::restore(R_S1, CUE_FRAME_S1);
  kit::restore(R_S0, CUE_FRAME_S0);
  KIT_LABEL(0x09b4b0ac);
  // The frame is released last, as the three restores above read their values from it. Closing it
  // earlier would make them read at the wrong stack position.
  kit::frame_close(CUE_DISPATCH_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
