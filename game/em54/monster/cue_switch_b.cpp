// The em54 motion sounds of kinds 64 and 65: the second cue switch (one routine: its dispatcher
// keyed by the motion number, its 63 cases and its shared exit). A case is a run of cue calls,
// each playing one sound at one joint when layer 0 passes one frame on this step; a few pick their
// sound first with a weighted draw, and five choose their cues by the action pair. Every case runs in the
// dispatcher's 16-byte frame (s0 +8, ra +12) with s0 = the actor and leaves through the exit.
// Game thread only, while em54 holds the monster slot.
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

// 79 consecutive motion numbers, 1001 to 1079, have a word in the case table. The count is also
// the bound of the range check, so changing it without resizing the table would let the dispatcher
// jump through a word that is not a case.
constexpr u32 FIRST_MOTION = 1001, CASES_B = 79;
// Offsets within the cases' stack frame. The inner entries and the exit count on these places to
// find the saved s0 and ra, so they must match the layout of the frame that is already open when a
// case starts.
constexpr u32 FRAME = 16, S0_AT = 8, RA_AT = 12;

}  // namespace

// A later cue: ROUTINE(the actor in s0, F, S, J), its site P.
#define EM54_B_CUE(P, ROUTINE, F, S, J) \
  reg(R_A0) = reg(R_S0);                \
  KIT_CALL_WITH(P, ROUTINE, ::kit::reg(R_A0), F, S, J)

// 0x09d30f78 em54_cue_switch_b: a0 the actor. One routine with its cases: opens the cases' frame
// and jumps to the case of the motion number (1001 to 1079) with s0 = a0 = the actor, a1 = the
// case table, v1 = the case and at = 1; any other number leaves at once through the exit (at = 0,
// v1 = the number - 1001). Each case is an inner entry that runs in this frame and leaves through
// the exit at its end (ra, then s0, then the frame).
KIT_ENTRIES(em54_cue_switch_b, inner(0x09d30fb4), resume(0x09d30fc4), resume(0x09d30fd8), resume(0x09d30fec),
            resume(0x09d31000), resume(0x09d31014), resume(0x09d31028), resume(0x09d3103c), resume(0x09d31050),
            inner(0x09d31058), resume(0x09d31068), resume(0x09d3107c), resume(0x09d31090), resume(0x09d310a4),
            resume(0x09d310b8), resume(0x09d310cc), resume(0x09d310e0), resume(0x09d310f4), inner(0x09d310fc),
            resume(0x09d3110c), resume(0x09d31120), resume(0x09d31134), resume(0x09d31148), resume(0x09d3115c),
            resume(0x09d31170), resume(0x09d31184), resume(0x09d31198), inner(0x09d311a0), resume(0x09d311b0),
            resume(0x09d311c4), resume(0x09d311d8), resume(0x09d311ec), resume(0x09d31200), inner(0x09d31208),
            resume(0x09d31224), resume(0x09d31238), resume(0x09d3124c), resume(0x09d31260), resume(0x09d31274),
            resume(0x09d31288), resume(0x09d3129c), resume(0x09d312b0), resume(0x09d312c4), resume(0x09d312d8),
            inner(0x09d312e0), resume(0x09d312fc), resume(0x09d31310), resume(0x09d31324), resume(0x09d31338),
            resume(0x09d3134c), resume(0x09d31360), resume(0x09d31374), resume(0x09d31388), resume(0x09d3139c),
            resume(0x09d313b0), inner(0x09d313b8), resume(0x09d313c8), resume(0x09d313dc), resume(0x09d313f0),
            resume(0x09d31404), resume(0x09d31418), resume(0x09d3142c), resume(0x09d31440), resume(0x09d31454),
            resume(0x09d31468), inner(0x09d31470), resume(0x09d31490), resume(0x09d314a4), inner(0x09d314ac),
            resume(0x09d314b8), resume(0x09d314cc), inner(0x09d314d4), resume(0x09d314e4), resume(0x09d314f8),
            resume(0x09d3150c), resume(0x09d31520), resume(0x09d31534), resume(0x09d31548), inner(0x09d31550),
            resume(0x09d31560), resume(0x09d31574), resume(0x09d31588), resume(0x09d3159c), resume(0x09d315b0),
            resume(0x09d315c4), inner(0x09d315cc), resume(0x09d315dc), resume(0x09d315f0), resume(0x09d31604),
            resume(0x09d31618), resume(0x09d3162c), inner(0x09d31634), resume(0x09d31644), resume(0x09d31658),
            resume(0x09d3166c), resume(0x09d31680), inner(0x09d31688), resume(0x09d31698), resume(0x09d316ac),
            resume(0x09d316c0), resume(0x09d316d4), resume(0x09d316e8), inner(0x09d316f0), resume(0x09d31700),
            resume(0x09d31714), resume(0x09d31728), resume(0x09d3173c), resume(0x09d31750), resume(0x09d31764),
            resume(0x09d31778), resume(0x09d3178c), resume(0x09d317a0), resume(0x09d317b4), resume(0x09d317c8),
            resume(0x09d317dc), resume(0x09d317f0), resume(0x09d31804), resume(0x09d31818), resume(0x09d3182c),
            resume(0x09d31840), inner(0x09d31848), resume(0x09d31858), resume(0x09d3186c), resume(0x09d31880),
            resume(0x09d31894), inner(0x09d3189c), resume(0x09d318ac), resume(0x09d318c0), resume(0x09d318d4),
            resume(0x09d318e8), resume(0x09d318fc), resume(0x09d31910), resume(0x09d31924), inner(0x09d3192c),
            resume(0x09d3193c), resume(0x09d31950), resume(0x09d31964), resume(0x09d31978), inner(0x09d31980),
            resume(0x09d31990), resume(0x09d319a4), resume(0x09d319b8), resume(0x09d319cc), inner(0x09d319d4),
            resume(0x09d319e4), resume(0x09d319f8), resume(0x09d31a0c), resume(0x09d31a20), resume(0x09d31a34),
            inner(0x09d31a3c), resume(0x09d31a6c), resume(0x09d31a80), resume(0x09d31a94), resume(0x09d31aa8),
            resume(0x09d31abc), resume(0x09d31ad0), resume(0x09d31ae4), resume(0x09d31af8), inner(0x09d31b00),
            inner(0x09d31b04), resume(0x09d31b14), resume(0x09d31b28), resume(0x09d31b3c), resume(0x09d31b50),
            resume(0x09d31b64), resume(0x09d31b78), resume(0x09d31b8c), inner(0x09d31b94), resume(0x09d31ba4),
            resume(0x09d31bb8), resume(0x09d31bcc), resume(0x09d31be0), resume(0x09d31bf4), resume(0x09d31c08),
            resume(0x09d31c1c), inner(0x09d31c24), resume(0x09d31c34), resume(0x09d31c48), inner(0x09d31c50),
            resume(0x09d31c60), resume(0x09d31c74), resume(0x09d31c88), resume(0x09d31c9c), resume(0x09d31cb0),
            resume(0x09d31cc4), resume(0x09d31cd8), inner(0x09d31ce0), resume(0x09d31cf0), resume(0x09d31d04),
            resume(0x09d31d18), resume(0x09d31d2c), resume(0x09d31d40), resume(0x09d31d54), resume(0x09d31d68),
            inner(0x09d31d70), resume(0x09d31d8c), resume(0x09d31da0), resume(0x09d31db4), resume(0x09d31dc8),
            resume(0x09d31ddc), resume(0x09d31df0), resume(0x09d31e04), resume(0x09d31e18), resume(0x09d31e2c),
            resume(0x09d31e40), resume(0x09d31e54), resume(0x09d31e68), resume(0x09d31e7c), resume(0x09d31e90),
            inner(0x09d31e98), resume(0x09d31ea8), resume(0x09d31ebc), resume(0x09d31ed0), resume(0x09d31ee4),
            resume(0x09d31ef8), resume(0x09d31f0c), resume(0x09d31f20), resume(0x09d31f34), resume(0x09d31f48),
            resume(0x09d31f5c), resume(0x09d31f70), inner(0x09d31f78), resume(0x09d31f88), resume(0x09d31f9c),
            resume(0x09d31fb0), resume(0x09d31fc4), resume(0x09d31fd8), resume(0x09d31fec), resume(0x09d32000),
            resume(0x09d32014), inner(0x09d3201c), resume(0x09d3202c), resume(0x09d32040), resume(0x09d32054),
            resume(0x09d32068), inner(0x09d32070), resume(0x09d32080), resume(0x09d32094), resume(0x09d320a8),
            resume(0x09d320bc), resume(0x09d320d0), resume(0x09d320e4), resume(0x09d320f8), resume(0x09d3210c),
            resume(0x09d32120), resume(0x09d32134), resume(0x09d32148), inner(0x09d32150), inner(0x09d321b8),
            resume(0x09d321cc), resume(0x09d321e0), resume(0x09d321f4), resume(0x09d32208), resume(0x09d3221c),
            resume(0x09d32230), inner(0x09d32238), resume(0x09d32248), resume(0x09d3225c), resume(0x09d32270),
            resume(0x09d32284), resume(0x09d32298), resume(0x09d322ac), resume(0x09d322c0), resume(0x09d322d4),
            resume(0x09d322e8), resume(0x09d322fc), inner(0x09d32304), resume(0x09d32320), resume(0x09d32334),
            resume(0x09d32348), resume(0x09d3235c), inner(0x09d32364), resume(0x09d32374), resume(0x09d32388),
            resume(0x09d3239c), resume(0x09d323b0), resume(0x09d323c4), inner(0x09d323cc), resume(0x09d323dc),
            resume(0x09d323f0), resume(0x09d32404), resume(0x09d32418), resume(0x09d3242c), resume(0x09d32440),
            resume(0x09d32454), resume(0x09d32468), resume(0x09d3247c), resume(0x09d32490), inner(0x09d32498),
            resume(0x09d324a8), resume(0x09d324bc), resume(0x09d324d0), resume(0x09d324e4), resume(0x09d324f8),
            resume(0x09d3250c), resume(0x09d32520), resume(0x09d32534), inner(0x09d3253c), resume(0x09d3254c),
            resume(0x09d32560), resume(0x09d32574), resume(0x09d32588), resume(0x09d3259c), resume(0x09d325b0),
            resume(0x09d325c4), resume(0x09d325d8), resume(0x09d325ec), resume(0x09d32600), resume(0x09d3263c),
            resume(0x09d32654), resume(0x09d32670), resume(0x09d32688), resume(0x09d326a4), resume(0x09d326bc),
            resume(0x09d326d8), resume(0x09d326f0), resume(0x09d3270c), resume(0x09d32724), resume(0x09d32740),
            resume(0x09d32758), resume(0x09d32774), resume(0x09d3278c), resume(0x09d327a8), resume(0x09d327c0),
            resume(0x09d327dc), resume(0x09d327f4), resume(0x09d32810), resume(0x09d32828), resume(0x09d32844),
            resume(0x09d3285c), resume(0x09d32878), resume(0x09d32890), resume(0x09d328ac), resume(0x09d328c4),
            resume(0x09d328e0), resume(0x09d328f8), resume(0x09d32914), resume(0x09d3292c), resume(0x09d32948),
            resume(0x09d32960), resume(0x09d3297c), resume(0x09d32994), resume(0x09d329b0), resume(0x09d329c8),
            resume(0x09d329e4), resume(0x09d329fc), resume(0x09d32a18), resume(0x09d32a30), resume(0x09d32a4c),
            resume(0x09d32a64), resume(0x09d32a80), resume(0x09d32a98), resume(0x09d32ab4), resume(0x09d32acc),
            resume(0x09d32ae8), resume(0x09d32b00), inner(0x09d32b08), resume(0x09d32b18), resume(0x09d32b2c),
            resume(0x09d32b40), resume(0x09d32b54), resume(0x09d32b68), resume(0x09d32b7c), resume(0x09d32b90),
            resume(0x09d32ba4), resume(0x09d32bb8), inner(0x09d32bc0), resume(0x09d32bd0), resume(0x09d32be4),
            resume(0x09d32bf8), resume(0x09d32c0c), inner(0x09d32c14), resume(0x09d32c24), resume(0x09d32c38),
            resume(0x09d32c4c), resume(0x09d32c60), resume(0x09d32c74), resume(0x09d32c88), resume(0x09d32c9c),
            inner(0x09d32ca4), resume(0x09d32cc0), resume(0x09d32cd4), resume(0x09d32ce8), resume(0x09d32cfc),
            resume(0x09d32d10), resume(0x09d32d24), resume(0x09d32d38), resume(0x09d32d4c), resume(0x09d32d60),
            resume(0x09d32d74), resume(0x09d32d88), resume(0x09d32d9c), inner(0x09d32da4), resume(0x09d32db4),
            resume(0x09d32dc8), resume(0x09d32ddc), inner(0x09d32de4), resume(0x09d32df4), resume(0x09d32e08),
            resume(0x09d32e1c), resume(0x09d32e30), resume(0x09d32e44), resume(0x09d32e58), resume(0x09d32e6c),
            resume(0x09d32e80), inner(0x09d32e88), resume(0x09d32e98), resume(0x09d32eac), resume(0x09d32ec0),
            resume(0x09d32ed4), resume(0x09d32ee8), resume(0x09d32efc), resume(0x09d32f10), resume(0x09d32f24),
            resume(0x09d32f38), resume(0x09d32f4c), resume(0x09d32f60), resume(0x09d32f74), inner(0x09d32f7c),
            resume(0x09d32f8c), resume(0x09d32fa0), resume(0x09d32fb4), resume(0x09d32fc8), resume(0x09d32fdc),
            resume(0x09d32ff0), resume(0x09d33004), resume(0x09d33018), resume(0x09d3302c), resume(0x09d33040),
            resume(0x09d33054), resume(0x09d33068), inner(0x09d33070), resume(0x09d33080), resume(0x09d33094),
            resume(0x09d330a8), resume(0x09d330bc), resume(0x09d330d0), resume(0x09d330e4), resume(0x09d330f8),
            resume(0x09d3310c), resume(0x09d33120), resume(0x09d33134), resume(0x09d33148), resume(0x09d33164),
            resume(0x09d3317c), resume(0x09d33198), resume(0x09d331b0), resume(0x09d331cc), resume(0x09d331e4),
            resume(0x09d33200), resume(0x09d33218), resume(0x09d33234), resume(0x09d3324c), resume(0x09d33268),
            resume(0x09d33280), resume(0x09d3329c), resume(0x09d332b4), resume(0x09d332d0), resume(0x09d332e8),
            resume(0x09d33304), resume(0x09d3331c), resume(0x09d33338), resume(0x09d33350), resume(0x09d3336c),
            resume(0x09d33384), resume(0x09d333a0), resume(0x09d333b8), resume(0x09d333d4), resume(0x09d333ec),
            resume(0x09d33408), resume(0x09d33420), resume(0x09d3343c), resume(0x09d33454), resume(0x09d33470),
            resume(0x09d33488), resume(0x09d334a4), resume(0x09d334bc), resume(0x09d334d8), resume(0x09d334f0),
            resume(0x09d3350c), resume(0x09d33524), resume(0x09d33540), resume(0x09d33558), resume(0x09d33574),
            resume(0x09d3358c), resume(0x09d335a8), resume(0x09d335c0), resume(0x09d335dc), resume(0x09d335f4),
            resume(0x09d33610), resume(0x09d33628), inner(0x09d33630), resume(0x09d3364c), resume(0x09d33660),
            resume(0x09d33674), resume(0x09d33688), resume(0x09d3369c), resume(0x09d336b0), resume(0x09d336c4),
            resume(0x09d336d8), resume(0x09d336ec), resume(0x09d33700), resume(0x09d33714), resume(0x09d33728),
            resume(0x09d3375c), inner(0x09d33764), resume(0x09d33774), resume(0x09d33788), resume(0x09d3379c),
            resume(0x09d337b0), resume(0x09d337c4), resume(0x09d337d8), inner(0x09d337e0), resume(0x09d337f0),
            resume(0x09d33804), resume(0x09d33818), resume(0x09d3382c), resume(0x09d33840), resume(0x09d33854),
            resume(0x09d33868), resume(0x09d3387c), resume(0x09d33890), resume(0x09d338a4), resume(0x09d338b8),
            inner(0x09d338c0), resume(0x09d338d0), resume(0x09d338e4), resume(0x09d338f8), resume(0x09d3390c),
            resume(0x09d33920), resume(0x09d33934), resume(0x09d33948), inner(0x09d33950), resume(0x09d33960),
            resume(0x09d33974), resume(0x09d33988), inner(0x09d33990), resume(0x09d339a0), resume(0x09d339b4),
            resume(0x09d339c8), inner(0x09d339d0), resume(0x09d339e0), resume(0x09d339f4), resume(0x09d33a08),
            inner(0x09d33a10), resume(0x09d33a20), resume(0x09d33a34), resume(0x09d33a48), resume(0x09d33a5c),
            resume(0x09d33a70), resume(0x09d33a84), resume(0x09d33a98), inner(0x09d33aa0), resume(0x09d33ab0),
            resume(0x09d33ac4), resume(0x09d33ad8), resume(0x09d33aec), resume(0x09d33b00), resume(0x09d33b14),
            resume(0x09d33b28), resume(0x09d33b3c), resume(0x09d33b50), resume(0x09d33b64), resume(0x09d33b78),
            resume(0x09d33b8c), inner(0x09d33b94), resume(0x09d33ba4), resume(0x09d33bb8), inner(0x09d33bc0),
            resume(0x09d33bd0), resume(0x09d33be4), resume(0x09d33bf8), resume(0x09d33c0c), resume(0x09d33c20),
            inner(0x09d33c28), resume(0x09d33c38), resume(0x09d33c4c), resume(0x09d33c60), resume(0x09d33c74),
            resume(0x09d33c88), resume(0x09d33c9c), resume(0x09d33cb0), resume(0x09d33cc4), resume(0x09d33cd8),
            resume(0x09d33cec), resume(0x09d33d00), inner(0x09d33d08), resume(0x09d33d18), resume(0x09d33d2c),
            resume(0x09d33d40), resume(0x09d33d54), resume(0x09d33d68), resume(0x09d33d7c), resume(0x09d33d90),
            resume(0x09d33da4), resume(0x09d33db8), resume(0x09d33dcc), resume(0x09d33de0), resume(0x09d33df4),
            inner(0x09d33dfc), resume(0x09d33e0c), resume(0x09d33e20), resume(0x09d33e34), resume(0x09d33e48),
            resume(0x09d33e5c), inner(0x09d33e64), resume(0x09d33e74), resume(0x09d33e88), resume(0x09d33e9c),
            resume(0x09d33eb0), resume(0x09d33ec4), resume(0x09d33ed8), resume(0x09d33eec), resume(0x09d33f00),
            resume(0x09d33f14), resume(0x09d33f28), resume(0x09d33f3c), inner(0x09d33f44), resume(0x09d33f54),
            resume(0x09d33f68), resume(0x09d33f7c), resume(0x09d33f90), resume(0x09d33fa4), resume(0x09d33fb8),
            resume(0x09d33fcc), resume(0x09d33fe0), resume(0x09d33ff4), resume(0x09d34008), resume(0x09d3401c),
            resume(0x09d34030), resume(0x09d34044), inner(0x09d3404c), resume(0x09d3405c), resume(0x09d34070),
            resume(0x09d34084), resume(0x09d34098), inner(0x09d340a0), resume(0x09d340b0), resume(0x09d340c4),
            resume(0x09d340d8), resume(0x09d340ec), resume(0x09d34100), inner(0x09d34104), inner(0x09d34108));
// The layout is shared by the open at the top and by the reload, restore and release at the exit.
// Listing ra and s0 here is what lets a case keep the actor in s0 across its calls and still hand
// the caller's registers back.
constexpr kit::frame_layout EM54_CUE_SWITCH_B_FRAME{FRAME, {{R_RA, RA_AT}, {R_S0, S0_AT}}};
// Picks a case by the actor's motion number and runs its whole list of cues from top to bottom on
// each step. A cue does not stop the list: the called routine decides whether its frame is passed
// now, so most of the work is a series of tests. Since all cases share one frame and one exit, a
// new case must call through s0, must not open a frame of its own and must end with a jump to
// exit_ra.
KIT_BODY(em54_cue_switch_b) {
  KIT_BEGIN(em54_cue_switch_b);
  // Comes before s0 is overwritten below, so the caller's s0 is what ends up in the frame. The
  // out-of-range path also passes through the exit and needs the frame to be open.
  KIT_FRAME_OPEN(EM54_CUE_SWITCH_B_FRAME);
  // The halfword is sign-extended and then rebased to 1001, which lets a single unsigned compare
  // check both ends: 1001 gives 0 and 1079 gives 78, while 1000 wraps to 0xFFFFFFFF and a negative
  // number wraps to a large value as well.
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_A0) + EM54_MONSTER_MOTION_NUMBER)), FIRST_MOTION);
  // Kept in at rather than tested directly, because the register's value is part of what this
  // routine leaves behind: 1 when a case is entered, 0 when the number is out of range.
  reg(R_AT) = reg(R_V1) < CASES_B ? 1u : 0u;
  // From here on s0 is the actor for all the cases. The calls may change a0, so a later cue copies
  // it back from s0.
  reg(R_S0) = reg(R_A0);
  // Leaves before the table is read, so a number outside the range never forms a table address. s0
  // already holds the actor by now, and the exit puts the caller's value back.
  if (reg(R_AT) == 0) goto exit_ra;
  reg(R_A1) = EM54_CUE_CASES_B;
  // The index becomes a byte offset of four per word: motion 1040 has index 39 and reads the word
  // at offset 156.
  reg(R_V1) = psp_load_u32(EM54_CUE_CASES_B + 4 * reg(R_V1));
  // The table holds guest code addresses, and the jump lands on the KIT_LABEL with the same
  // address. A case's label, its inner entry in the list above and its table word must therefore
  // agree.
  KIT_JUMP(reg(R_V1));

  // 0x09d30fb4 psp_func_09D30FB4: 8 cues; reloads ra itself
  KIT_LABEL(0x09d30fb4);
  // The first cue of a case uses a0 as the dispatcher left it, while the later ones reload it from
  // s0. The first number given to a call is its site, and the matching resume entry is 8 bytes
  // further, 0x09d30fc4 here, because the return address lies past the jump's delay slot. The
  // eight cues are those the test lists for 0x09d2ec0c.
  KIT_CALL_WITH(0x09d30fbc, em54_motion_frame_sound, ::kit::reg(R_A0), 36, 1, 26);
  EM54_B_CUE(0x09d30fd0, em54_motion_frame_sound, 78, 1, 31);
  EM54_B_CUE(0x09d30fe4, em54_motion_frame_sound, 132, 1, 26);
  EM54_B_CUE(0x09d30ff8, em54_motion_frame_sound, 178, 1, 31);
  EM54_B_CUE(0x09d3100c, em54_motion_frame_sound, 62, 4, 13);
  EM54_B_CUE(0x09d31020, em54_motion_frame_sound, 98, 4, 8);
  EM54_B_CUE(0x09d31034, em54_motion_frame_sound, 150, 4, 13);
  EM54_B_CUE(0x09d31048, em54_motion_frame_sound, 196, 4, 8);
  // This case reloads ra itself and so joins the exit one step later, at exit_s0. The others leave
  // ra to exit_ra; the state on return is the same both ways.
  KIT_FRAME_RELOAD_RA();
  goto exit_s0;

  // 0x09d31058 psp_func_09D31058: 8 cues
  KIT_LABEL(0x09d31058);
  // The last seven cues are the test's list for 0x09d2ecb4; this case adds sound 50 at joint 38 on
  // frame 8. Joints 31 and 26 are queued before 8 and 13, so the frames run 12, 40, 66 and then
  // start again at 22.
  KIT_CALL_WITH(0x09d31060, em54_motion_frame_sound, ::kit::reg(R_A0), 8, 50, 38);
  EM54_B_CUE(0x09d31074, em54_motion_frame_sound, 12, 0, 31);
  EM54_B_CUE(0x09d31088, em54_motion_frame_sound, 40, 0, 26);
  EM54_B_CUE(0x09d3109c, em54_motion_frame_sound, 66, 1, 31);
  EM54_B_CUE(0x09d310b0, em54_motion_frame_sound, 22, 3, 8);
  EM54_B_CUE(0x09d310c4, em54_motion_frame_sound, 36, 3, 13);
  EM54_B_CUE(0x09d310d8, em54_motion_frame_sound, 64, 4, 8);
  EM54_B_CUE(0x09d310ec, em54_motion_frame_sound, 72, 4, 13);
  goto exit_ra;

  // 0x09d310fc psp_func_09D310FC: 8 cues
  KIT_LABEL(0x09d310fc);
  // The mirror of the case above: the same frames and sounds, with joint 26 in place of 31 and 13
  // in place of 8, and the reverse. The joint 38 cue is the same in both. A timing change in one
  // normally belongs in the other too.
  KIT_CALL_WITH(0x09d31104, em54_motion_frame_sound, ::kit::reg(R_A0), 8, 50, 38);
  EM54_B_CUE(0x09d31118, em54_motion_frame_sound, 12, 0, 26);
  EM54_B_CUE(0x09d3112c, em54_motion_frame_sound, 40, 0, 31);
  EM54_B_CUE(0x09d31140, em54_motion_frame_sound, 66, 1, 26);
  EM54_B_CUE(0x09d31154, em54_motion_frame_sound, 22, 3, 13);
  EM54_B_CUE(0x09d31168, em54_motion_frame_sound, 36, 3, 8);
  EM54_B_CUE(0x09d3117c, em54_motion_frame_sound, 64, 4, 13);
  EM54_B_CUE(0x09d31190, em54_motion_frame_sound, 72, 4, 8);
  goto exit_ra;

  // 0x09d311a0 psp_func_09D311A0: 5 cues
  KIT_LABEL(0x09d311a0);
  // After the joint 38 cue on frame 4 there are two cues each for the joint pairs 26/31 and 13/8.
  // Frame 34 is asked for after frame 38, which does no harm since each call tests its own frame.
  KIT_CALL_WITH(0x09d311a8, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 60, 38);
  EM54_B_CUE(0x09d311bc, em54_motion_frame_sound, 22, 0, 26);
  EM54_B_CUE(0x09d311d0, em54_motion_frame_sound, 38, 0, 31);
  EM54_B_CUE(0x09d311e4, em54_motion_frame_sound, 34, 3, 13);
  EM54_B_CUE(0x09d311f8, em54_motion_frame_sound, 48, 3, 8);
  goto exit_ra;

  // 0x09d31208 psp_func_09D31208: 9 cues after a weighted pick
  KIT_LABEL(0x09d31208);
  // The two sounds and their weights are passed in turn: sound 60 with weight 2, or sound 60 with
  // weight 2. Both choices are 60, so the outcome does not depend on the draw. The draw runs on
  // every pass through the case, before the frame test, not just on the step that plays the sound.
  KIT_CALL_WITH(0x09d3121c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 60, 2,
                60, 2);
  // The actor is taken from s0 because a0 held the sound manager for the draw. The drawn sound is
  // still in v0, so no other call may be put between the draw and this cue.
  KIT_CALL_WITH(0x09d31230, em54_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 38);
  // Frames 50 and 54 each carry two cues at different joints further down (50 at 8 and 46, 54 at
  // 31 and 50). Both are called on the same step, in the order written.
  EM54_B_CUE(0x09d31244, em54_motion_frame_sound, 56, 1, 26);
  EM54_B_CUE(0x09d31258, em54_motion_frame_sound, 54, 2, 31);
  EM54_B_CUE(0x09d3126c, em54_motion_frame_sound, 20, 3, 8);
  EM54_B_CUE(0x09d31280, em54_motion_frame_sound, 48, 4, 13);
  EM54_B_CUE(0x09d31294, em54_motion_frame_sound, 50, 4, 8);
  EM54_B_CUE(0x09d312a8, em54_motion_frame_sound, 80, 3, 13);
  EM54_B_CUE(0x09d312bc, em54_motion_frame_sound, 50, 14, 46);
  EM54_B_CUE(0x09d312d0, em54_motion_frame_sound, 54, 14, 50);
  goto exit_ra;

  // 0x09d312e0 psp_func_09D312E0: 9 cues after a weighted pick
  KIT_LABEL(0x09d312e0);
  // This case has the same draw and the same nine cues as the one before it, number for number.
  // They remain two separate entries with their own return addresses, so an edit to one does not
  // reach the other.
  KIT_CALL_WITH(0x09d312f4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 60, 2,
                60, 2);
  // Frame 4 at joint 38 with whatever the draw left in v0, which is 60 for either outcome.
  KIT_CALL_WITH(0x09d31308, em54_motion_frame_sound, reg(R_S0), 4, reg(R_V0), 38);
  EM54_B_CUE(0x09d3131c, em54_motion_frame_sound, 56, 1, 26);
  EM54_B_CUE(0x09d31330, em54_motion_frame_sound, 54, 2, 31);
  EM54_B_CUE(0x09d31344, em54_motion_frame_sound, 20, 3, 8);
  EM54_B_CUE(0x09d31358, em54_motion_frame_sound, 48, 4, 13);
  EM54_B_CUE(0x09d3136c, em54_motion_frame_sound, 50, 4, 8);
  EM54_B_CUE(0x09d31380, em54_motion_frame_sound, 80, 3, 13);
  EM54_B_CUE(0x09d31394, em54_motion_frame_sound, 50, 14, 46);
  EM54_B_CUE(0x09d313a8, em54_motion_frame_sound, 54, 14, 50);
  goto exit_ra;

  // 0x09d313b8 psp_func_09D313B8: 9 cues
  KIT_LABEL(0x09d313b8);
  // Opens with the later of its two joint 38 cues, frame 38 before frame 4. Joint 26 also has two,
  // sound 20 on frame 44 and sound 0 on frame 20. Frame 38 is used twice, at joints 38 and 31.
  KIT_CALL_WITH(0x09d313c0, em54_motion_frame_sound, ::kit::reg(R_A0), 38, 91, 38);
  EM54_B_CUE(0x09d313d4, em54_motion_frame_sound, 4, 60, 38);
  EM54_B_CUE(0x09d313e8, em54_motion_frame_sound, 44, 20, 26);
  EM54_B_CUE(0x09d313fc, em54_motion_frame_sound, 20, 0, 26);
  EM54_B_CUE(0x09d31410, em54_motion_frame_sound, 38, 0, 31);
  EM54_B_CUE(0x09d31424, em54_motion_frame_sound, 14, 4, 8);
  EM54_B_CUE(0x09d31438, em54_motion_frame_sound, 26, 3, 13);
  EM54_B_CUE(0x09d3144c, em54_motion_frame_sound, 32, 15, 46);
  EM54_B_CUE(0x09d31460, em54_motion_frame_sound, 36, 15, 50);
  goto exit_ra;

  // 0x09d31470 psp_func_09D31470: 2 cues, through actor_motion_frame_sound_d in action set 6, else the em54 cue
  KIT_LABEL(0x09d31470);
  // Set before the branch because both ways cue frame 2 first. The second way is also an inner
  // entry of its own, and code that enters there must bring a0 as the actor and a1 as the frame.
  reg(R_A1) = 2;  // for both ways
  // The two ways make the same two cues, sound 11 on frame 2 at joint 46 and on frame 6 at joint
  // 50. What the action set changes is the routine they go through. The action number is not
  // looked at in this case.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != 6) goto c09d31470_em54_cue;
  reg(R_A2) = 11;
  reg(R_A3) = 46;
  // The arguments were loaded one by one above, so the plain call form is used; a0 is still the
  // actor from the dispatcher.
  KIT_CALL(0x09d31488, game_task::actor_motion_frame_sound_d);
  EM54_B_CUE(0x09d3149c, game_task::actor_motion_frame_sound_d, 6, 11, 50);
  goto exit_ra;
c09d31470_em54_cue:
  KIT_LABEL(0x09d314ac);  // a0 and a1 as they are
  reg(R_A2) = 11;
  reg(R_A3) = 46;
  // Relies on a0 and a1 from before the branch; only the sound and the joint are loaded on this
  // side.
  KIT_CALL(0x09d314b0, em54_motion_frame_sound);
  EM54_B_CUE(0x09d314c4, em54_motion_frame_sound, 6, 11, 50);
  goto exit_ra;

  // 0x09d314d4 psp_func_09D314D4: 6 cues
  KIT_LABEL(0x09d314d4);
  // The same six cues as the test's list for 0x09d2f098: two rounds over joints 37, 50 and 46. The
  // first round is on frames 13, 18 and 23 and the second on 44, 58 and 65, so the gaps differ and
  // one round cannot be derived from the other.
  KIT_CALL_WITH(0x09d314dc, em54_motion_frame_sound, ::kit::reg(R_A0), 13, 26, 37);
  EM54_B_CUE(0x09d314f0, em54_motion_frame_sound, 18, 25, 50);
  EM54_B_CUE(0x09d31504, em54_motion_frame_sound, 23, 25, 46);
  EM54_B_CUE(0x09d31518, em54_motion_frame_sound, 44, 25, 37);
  EM54_B_CUE(0x09d3152c, em54_motion_frame_sound, 58, 25, 50);
  EM54_B_CUE(0x09d31540, em54_motion_frame_sound, 65, 25, 46);
  goto exit_ra;

  // 0x09d31550 psp_func_09D31550: 6 cues
  KIT_LABEL(0x09d31550);
  // Matches the test's list for 0x09d2f118 except in the first cue, which has sound 75 here and 76
  // there. The joint 38 cue on frame 40 is called first although the next two are for frames 2 and
  // 6.
  KIT_CALL_WITH(0x09d31558, em54_motion_frame_sound, ::kit::reg(R_A0), 40, 75, 38);
  EM54_B_CUE(0x09d3156c, em54_motion_frame_sound, 2, 15, 46);
  EM54_B_CUE(0x09d31580, em54_motion_frame_sound, 6, 15, 50);
  EM54_B_CUE(0x09d31594, em54_motion_frame_sound, 50, 28, 37);
  EM54_B_CUE(0x09d315a8, em54_motion_frame_sound, 52, 29, 50);
  EM54_B_CUE(0x09d315bc, em54_motion_frame_sound, 58, 29, 46);
  goto exit_ra;

  // 0x09d315cc psp_func_09D315CC: 5 cues
  KIT_LABEL(0x09d315cc);
  // Two pairs at joints 46 and 50, each pair four frames apart: 12 and 16 with sound 13, then 56
  // and 60 with sound 11. The joint 38 cue on frame 4 comes before both.
  KIT_CALL_WITH(0x09d315d4, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 81, 38);
  EM54_B_CUE(0x09d315e8, em54_motion_frame_sound, 12, 13, 46);
  EM54_B_CUE(0x09d315fc, em54_motion_frame_sound, 16, 13, 50);
  EM54_B_CUE(0x09d31610, em54_motion_frame_sound, 56, 11, 46);
  EM54_B_CUE(0x09d31624, em54_motion_frame_sound, 60, 11, 50);
  goto exit_ra;

  // 0x09d31634 psp_func_09D31634: 4 cues
  KIT_LABEL(0x09d31634);
  // The pair on frames 40 and 44 is the whole of the test's list for 0x09d2f204. The two joint 38
  // cues in front of it, on frames 28 and 48, belong to this switch.
  KIT_CALL_WITH(0x09d3163c, em54_motion_frame_sound, ::kit::reg(R_A0), 28, 49, 38);
  EM54_B_CUE(0x09d31650, em54_motion_frame_sound, 48, 62, 38);
  EM54_B_CUE(0x09d31664, em54_motion_frame_sound, 40, 14, 46);
  EM54_B_CUE(0x09d31678, em54_motion_frame_sound, 44, 14, 50);
  goto exit_ra;

  // 0x09d31688 psp_func_09D31688: 5 cues
  KIT_LABEL(0x09d31688);
  // The same five cues as the test's list for 0x09d2f234. The late pair on frames 38 and 42 is
  // called first, and the early cues on frames 2, 6 and 8 follow.
  KIT_CALL_WITH(0x09d31690, em54_motion_frame_sound, ::kit::reg(R_A0), 38, 14, 46);
  EM54_B_CUE(0x09d316a4, em54_motion_frame_sound, 42, 14, 50);
  EM54_B_CUE(0x09d316b8, em54_motion_frame_sound, 2, 26, 37);
  EM54_B_CUE(0x09d316cc, em54_motion_frame_sound, 6, 25, 50);
  EM54_B_CUE(0x09d316e0, em54_motion_frame_sound, 8, 25, 46);
  goto exit_ra;

  // 0x09d316f0 psp_func_09D316F0: 17 cues
  KIT_LABEL(0x09d316f0);
  // Seventeen of the nineteen cues in the test's list for 0x09d2f2a0, in the same order. Missing
  // here are that list's first, sound 50 at joint 38 on frame 60, and its last, sound 22 at joint
  // 2 on frame 76.
  KIT_CALL_WITH(0x09d316f8, em54_motion_frame_sound, ::kit::reg(R_A0), 74, 7, 2);
  EM54_B_CUE(0x09d3170c, em54_motion_frame_sound, 2, 15, 46);
  EM54_B_CUE(0x09d31720, em54_motion_frame_sound, 6, 15, 50);
  EM54_B_CUE(0x09d31734, em54_motion_frame_sound, 54, 13, 46);
  EM54_B_CUE(0x09d31748, em54_motion_frame_sound, 58, 13, 50);
  // From here the cues come in three groups of four, each with one cue for joints 26, 31, 8 and
  // 13: frames 66 to 72, then 124 to 146, then 174 to 196. In each group the cue at joint 13 is
  // called last even where its frame comes first, as 184 does before 194.
  EM54_B_CUE(0x09d3175c, em54_motion_frame_sound, 70, 0, 26);
  EM54_B_CUE(0x09d31770, em54_motion_frame_sound, 66, 2, 31);
  EM54_B_CUE(0x09d31784, em54_motion_frame_sound, 72, 5, 8);
  EM54_B_CUE(0x09d31798, em54_motion_frame_sound, 68, 4, 13);
  EM54_B_CUE(0x09d317ac, em54_motion_frame_sound, 124, 1, 26);
  EM54_B_CUE(0x09d317c0, em54_motion_frame_sound, 142, 1, 31);
  EM54_B_CUE(0x09d317d4, em54_motion_frame_sound, 146, 5, 8);
  EM54_B_CUE(0x09d317e8, em54_motion_frame_sound, 138, 4, 13);
  EM54_B_CUE(0x09d317fc, em54_motion_frame_sound, 174, 1, 26);
  EM54_B_CUE(0x09d31810, em54_motion_frame_sound, 196, 0, 31);
  EM54_B_CUE(0x09d31824, em54_motion_frame_sound, 194, 3, 8);
  EM54_B_CUE(0x09d31838, em54_motion_frame_sound, 184, 4, 13);
  goto exit_ra;

  // 0x09d31848 psp_func_09D31848: 4 cues
  KIT_LABEL(0x09d31848);
  // Differs from the test's list for 0x09d2f424 in one number, sound 81 in place of 49 in this
  // first cue. Frames 4 and 8 each get two cues at different joints.
  KIT_CALL_WITH(0x09d31850, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 81, 38);
  EM54_B_CUE(0x09d31864, em54_motion_frame_sound, 8, 20, 37);
  EM54_B_CUE(0x09d31878, em54_motion_frame_sound, 4, 13, 46);
  EM54_B_CUE(0x09d3188c, em54_motion_frame_sound, 8, 13, 50);
  goto exit_ra;

  // 0x09d3189c psp_func_09D3189C: 7 cues
  KIT_LABEL(0x09d3189c);
  // Joints 26 and 31 take turns on frames 10, 32, 50 and 62 with sound 2, and joints 13 and 8 take
  // turns on 22, 48 and 56 with sound 5. The test's list for 0x09d2f5a4 is the same seven cues
  // after an extra joint 38 cue.
  KIT_CALL_WITH(0x09d318a4, em54_motion_frame_sound, ::kit::reg(R_A0), 10, 2, 26);
  EM54_B_CUE(0x09d318b8, em54_motion_frame_sound, 32, 2, 31);
  EM54_B_CUE(0x09d318cc, em54_motion_frame_sound, 50, 2, 26);
  EM54_B_CUE(0x09d318e0, em54_motion_frame_sound, 62, 2, 31);
  EM54_B_CUE(0x09d318f4, em54_motion_frame_sound, 22, 5, 13);
  EM54_B_CUE(0x09d31908, em54_motion_frame_sound, 48, 5, 8);
  EM54_B_CUE(0x09d3191c, em54_motion_frame_sound, 56, 5, 13);
  goto exit_ra;

  // 0x09d3192c psp_func_09D3192C: 4 cues
  KIT_LABEL(0x09d3192c);
  // Sound 21 at joint 13 on frame 2 is the earliest cue but the last call. The test's list for
  // 0x09d2f64c has these four cues after a joint 38 cue on frame 16, which this case does not
  // make.
  KIT_CALL_WITH(0x09d31934, em54_motion_frame_sound, ::kit::reg(R_A0), 26, 2, 26);
  EM54_B_CUE(0x09d31948, em54_motion_frame_sound, 62, 2, 31);
  EM54_B_CUE(0x09d3195c, em54_motion_frame_sound, 32, 5, 8);
  EM54_B_CUE(0x09d31970, em54_motion_frame_sound, 2, 21, 13);
  goto exit_ra;

  // 0x09d31980 psp_func_09D31980: 4 cues
  KIT_LABEL(0x09d31980);
  // The same four cues as the test's list for 0x09d2f6b8. Compared with the case before, the first
  // three come on 20, 28 and 34 in place of 26, 62 and 32, and the last is unchanged.
  KIT_CALL_WITH(0x09d31988, em54_motion_frame_sound, ::kit::reg(R_A0), 20, 2, 26);
  EM54_B_CUE(0x09d3199c, em54_motion_frame_sound, 28, 2, 31);
  EM54_B_CUE(0x09d319b0, em54_motion_frame_sound, 34, 5, 8);
  EM54_B_CUE(0x09d319c4, em54_motion_frame_sound, 2, 21, 13);
  goto exit_ra;

  // 0x09d319d4 psp_func_09D319D4: 5 cues
  KIT_LABEL(0x09d319d4);
  // The test's list for 0x09d2f710 without its opening joint 38 cue. Joint 26 sounds twice, on
  // frames 10 and 40, with joint 31 between them on 26.
  KIT_CALL_WITH(0x09d319dc, em54_motion_frame_sound, ::kit::reg(R_A0), 10, 0, 26);
  EM54_B_CUE(0x09d319f0, em54_motion_frame_sound, 26, 0, 31);
  EM54_B_CUE(0x09d31a04, em54_motion_frame_sound, 40, 0, 26);
  EM54_B_CUE(0x09d31a18, em54_motion_frame_sound, 30, 3, 8);
  EM54_B_CUE(0x09d31a2c, em54_motion_frame_sound, 44, 4, 13);
  goto exit_ra;

  // 0x09d31a3c psp_func_09D31A3C: 8 cues in action (1, 18), else 7, all through actor_motion_frame_sound
  KIT_LABEL(0x09d31a3c);
  // A set other than 1 goes straight to the second list, with a0 loaded here on the way. For (2,
  // 18) the number byte is never read.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != 1) {
    reg(R_A0) = reg(R_S0);
    goto c09d31a3c_second_list;
  }
  // Set 1 with another number takes the entry four bytes earlier, which loads a0 before falling
  // into the same list. So (1, 17) and (2, 18) arrive at different labels and make the same seven
  // cues.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) != 18) goto c09d31a3c_second_list_a0;
  // Both lists match the ones the test expects from the two-list case 0x09d2f790. The calls here
  // name the shared actor routine directly and do not go through em54_motion_frame_sound, unlike
  // most cases of this switch.
  KIT_CALL_WITH(0x09d31a64, game_task::actor_motion_frame_sound, ::kit::reg(R_A0), 44, 76, 38);
  EM54_B_CUE(0x09d31a78, game_task::actor_motion_frame_sound, 6, 32, 38);
  EM54_B_CUE(0x09d31a8c, game_task::actor_motion_frame_sound, 54, 24, 38);
  EM54_B_CUE(0x09d31aa0, game_task::actor_motion_frame_sound, 16, 0, 31);
  EM54_B_CUE(0x09d31ab4, game_task::actor_motion_frame_sound, 30, 1, 26);
  EM54_B_CUE(0x09d31ac8, game_task::actor_motion_frame_sound, 20, 4, 8);
  // From here to the end the lists differ in sound and not in timing: frames 40 and 44 at joints
  // 46 and 50 use sound 13 in this list and 15 in the other.
  EM54_B_CUE(0x09d31adc, game_task::actor_motion_frame_sound, 40, 13, 46);
  EM54_B_CUE(0x09d31af0, game_task::actor_motion_frame_sound, 44, 13, 50);
  goto exit_ra;
c09d31a3c_second_list_a0:
  KIT_LABEL(0x09d31b00);
  // Repeats for this entry what the branch for a different set has already done, so the label
  // below can count on a0 being the actor from either side.
  reg(R_A0) = reg(R_S0);
c09d31a3c_second_list:
  KIT_LABEL(0x09d31b04);
  // Two joint 38 cues, frames 4 and 40, where the first list has three on 44, 6 and 54. The next
  // three cues, on frames 16, 30 and 20, are common to both lists.
  KIT_CALL_WITH(0x09d31b0c, game_task::actor_motion_frame_sound, ::kit::reg(R_A0), 4, 49, 38);
  EM54_B_CUE(0x09d31b20, game_task::actor_motion_frame_sound, 40, 35, 38);
  EM54_B_CUE(0x09d31b34, game_task::actor_motion_frame_sound, 16, 0, 31);
  EM54_B_CUE(0x09d31b48, game_task::actor_motion_frame_sound, 30, 1, 26);
  EM54_B_CUE(0x09d31b5c, game_task::actor_motion_frame_sound, 20, 4, 8);
  EM54_B_CUE(0x09d31b70, game_task::actor_motion_frame_sound, 40, 15, 46);
  EM54_B_CUE(0x09d31b84, game_task::actor_motion_frame_sound, 44, 15, 50);
  goto exit_ra;

  // 0x09d31b94 psp_func_09D31B94: 7 cues
  KIT_LABEL(0x09d31b94);
  // The test's list for 0x09d2f8ec without its last cue, sound 22 at joint 2 on frame 36. Frame 28
  // is used twice, here at joint 2 and again below at joint 46.
  KIT_CALL_WITH(0x09d31b9c, em54_motion_frame_sound, ::kit::reg(R_A0), 28, 7, 2);
  EM54_B_CUE(0x09d31bb0, em54_motion_frame_sound, 26, 0, 31);
  EM54_B_CUE(0x09d31bc4, em54_motion_frame_sound, 30, 1, 26);
  EM54_B_CUE(0x09d31bd8, em54_motion_frame_sound, 22, 5, 8);
  EM54_B_CUE(0x09d31bec, em54_motion_frame_sound, 24, 3, 13);
  EM54_B_CUE(0x09d31c00, em54_motion_frame_sound, 28, 12, 46);
  EM54_B_CUE(0x09d31c14, em54_motion_frame_sound, 32, 12, 50);
  goto exit_ra;

  // 0x09d31c24 psp_func_09D31C24: 2 cues
  KIT_LABEL(0x09d31c24);
  // The same two cues as the test's list for 0x09d2f994. The pair is six frames apart, where many
  // of the other pairs at joints 46 and 50 are four apart.
  KIT_CALL_WITH(0x09d31c2c, em54_motion_frame_sound, ::kit::reg(R_A0), 14, 13, 46);
  EM54_B_CUE(0x09d31c40, em54_motion_frame_sound, 20, 13, 50);
  goto exit_ra;

  // 0x09d31c50 psp_func_09D31C50: 7 cues
  KIT_LABEL(0x09d31c50);
  // Compared with the test's list for 0x09d2f9c4, this adds sound 61 at joint 38 on frame 32 and
  // uses sound 4 rather than 5 at joint 8 on frame 24. The other five cues are equal.
  KIT_CALL_WITH(0x09d31c58, em54_motion_frame_sound, ::kit::reg(R_A0), 32, 61, 38);
  EM54_B_CUE(0x09d31c6c, em54_motion_frame_sound, 36, 0, 31);
  EM54_B_CUE(0x09d31c80, em54_motion_frame_sound, 42, 1, 26);
  EM54_B_CUE(0x09d31c94, em54_motion_frame_sound, 24, 4, 8);
  EM54_B_CUE(0x09d31ca8, em54_motion_frame_sound, 36, 3, 13);
  EM54_B_CUE(0x09d31cbc, em54_motion_frame_sound, 22, 14, 46);
  EM54_B_CUE(0x09d31cd0, em54_motion_frame_sound, 26, 14, 50);
  goto exit_ra;

  // 0x09d31ce0 psp_func_09D31CE0: 7 cues
  KIT_LABEL(0x09d31ce0);
  // Frames 10 and 20 are each used twice: 10 at joints 38 and 46, 20 at joints 26 and 13. Compared
  // with the test's list for 0x09d2fa44, the first sound is 51 in place of 71 and the cue on frame
  // 100 is extra.
  KIT_CALL_WITH(0x09d31ce8, em54_motion_frame_sound, ::kit::reg(R_A0), 10, 51, 38);
  EM54_B_CUE(0x09d31cfc, em54_motion_frame_sound, 100, 50, 38);
  EM54_B_CUE(0x09d31d10, em54_motion_frame_sound, 20, 2, 26);
  EM54_B_CUE(0x09d31d24, em54_motion_frame_sound, 112, 0, 26);
  EM54_B_CUE(0x09d31d38, em54_motion_frame_sound, 20, 4, 13);
  EM54_B_CUE(0x09d31d4c, em54_motion_frame_sound, 4, 14, 50);
  EM54_B_CUE(0x09d31d60, em54_motion_frame_sound, 10, 14, 46);
  goto exit_ra;

  // 0x09d31d70 psp_func_09D31D70: 14 cues
  KIT_LABEL(0x09d31d70);
  // The reach cue takes six numbers after the actor, the last three in t0 to t2. The list for
  // 0x09d2fac4 opens with the same kind of call but with 60 and 190 where this one has 56 and 170,
  // so the two must not be merged.
  KIT_CALL_WITH(0x09d31d84, game_task::actor_motion_frame_sound_c, ::kit::reg(R_A0), 56, 170, 74, 38, 8, 0);
  EM54_B_CUE(0x09d31d98, em54_motion_frame_sound, 4, 37, 38);
  EM54_B_CUE(0x09d31dac, em54_motion_frame_sound, 6, 15, 46);
  EM54_B_CUE(0x09d31dc0, em54_motion_frame_sound, 10, 15, 50);
  EM54_B_CUE(0x09d31dd4, em54_motion_frame_sound, 96, 14, 46);
  EM54_B_CUE(0x09d31de8, em54_motion_frame_sound, 100, 14, 50);
  EM54_B_CUE(0x09d31dfc, em54_motion_frame_sound, 188, 8, 2);
  // Sounds 2 and 0 on frames 184 and 192 stand where the list for 0x09d2fac4 has 9 and 2. The cues
  // around them are the same, which makes these two easy to overwrite by mistake when copying.
  EM54_B_CUE(0x09d31e10, em54_motion_frame_sound, 184, 2, 31);
  EM54_B_CUE(0x09d31e24, em54_motion_frame_sound, 192, 0, 26);
  EM54_B_CUE(0x09d31e38, em54_motion_frame_sound, 242, 1, 26);
  EM54_B_CUE(0x09d31e4c, em54_motion_frame_sound, 248, 1, 31);
  EM54_B_CUE(0x09d31e60, em54_motion_frame_sound, 18, 4, 8);
  EM54_B_CUE(0x09d31e74, em54_motion_frame_sound, 22, 3, 13);
  EM54_B_CUE(0x09d31e88, em54_motion_frame_sound, 246, 3, 13);
  goto exit_ra;

  // 0x09d31e98 psp_func_09D31E98: 11 cues
  KIT_LABEL(0x09d31e98);
  // The last eight cues are those that end the test's list for 0x09d2fc04; the first three replace
  // its opening ones. Frame 18 is asked for twice, at joint 38 and then at joint 31.
  KIT_CALL_WITH(0x09d31ea0, em54_motion_frame_sound, ::kit::reg(R_A0), 18, 41, 38);
  EM54_B_CUE(0x09d31eb4, em54_motion_frame_sound, 34, 62, 38);
  // Sound 54 goes to joint 2 here. The other cues with sound 54 in this switch are at joint 38, so
  // the joint should not be adjusted to fit them.
  EM54_B_CUE(0x09d31ec8, em54_motion_frame_sound, 120, 54, 2);
  EM54_B_CUE(0x09d31edc, em54_motion_frame_sound, 18, 2, 31);
  EM54_B_CUE(0x09d31ef0, em54_motion_frame_sound, 22, 1, 26);
  EM54_B_CUE(0x09d31f04, em54_motion_frame_sound, 158, 1, 31);
  EM54_B_CUE(0x09d31f18, em54_motion_frame_sound, 202, 1, 26);
  EM54_B_CUE(0x09d31f2c, em54_motion_frame_sound, 16, 5, 8);
  EM54_B_CUE(0x09d31f40, em54_motion_frame_sound, 30, 4, 13);
  EM54_B_CUE(0x09d31f54, em54_motion_frame_sound, 180, 3, 8);
  EM54_B_CUE(0x09d31f68, em54_motion_frame_sound, 132, 4, 13);
  goto exit_ra;

  // 0x09d31f78 psp_func_09D31F78: 8 cues
  KIT_LABEL(0x09d31f78);
  // Five cues at joint 38 spread over frames 4, 50, 100, 130 and 168, followed by three early ones
  // at other joints. Both cues on frame 20 are made on the same step, joint 26 first.
  KIT_CALL_WITH(0x09d31f80, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 60, 38);
  EM54_B_CUE(0x09d31f94, em54_motion_frame_sound, 50, 57, 38);
  EM54_B_CUE(0x09d31fa8, em54_motion_frame_sound, 100, 58, 38);
  EM54_B_CUE(0x09d31fbc, em54_motion_frame_sound, 130, 59, 38);
  EM54_B_CUE(0x09d31fd0, em54_motion_frame_sound, 168, 35, 38);
  EM54_B_CUE(0x09d31fe4, em54_motion_frame_sound, 20, 0, 26);
  EM54_B_CUE(0x09d31ff8, em54_motion_frame_sound, 20, 4, 13);
  EM54_B_CUE(0x09d3200c, em54_motion_frame_sound, 26, 4, 8);
  goto exit_ra;

  // 0x09d3201c psp_func_09D3201C: 4 cues
  KIT_LABEL(0x09d3201c);
  // Differs from the test's list for 0x09d2fd68 only in this sound, 50 in place of 59.
  KIT_CALL_WITH(0x09d32024, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 50, 38);
  EM54_B_CUE(0x09d32038, em54_motion_frame_sound, 20, 4, 8);
  EM54_B_CUE(0x09d3204c, em54_motion_frame_sound, 26, 4, 13);
  EM54_B_CUE(0x09d32060, em54_motion_frame_sound, 40, 1, 26);
  goto exit_ra;

  // 0x09d32070 psp_func_09D32070: 11 cues
  KIT_LABEL(0x09d32070);
  // Sound 85 at joint 38 is cued twice, on frames 4 and 84, and sound 18 at joint 13 three times,
  // on 18, 72 and 128. Each repeat is a separate call because one call covers one frame.
  KIT_CALL_WITH(0x09d32078, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 85, 38);
  EM54_B_CUE(0x09d3208c, em54_motion_frame_sound, 84, 85, 38);
  EM54_B_CUE(0x09d320a0, em54_motion_frame_sound, 18, 18, 13);
  EM54_B_CUE(0x09d320b4, em54_motion_frame_sound, 72, 18, 13);
  EM54_B_CUE(0x09d320c8, em54_motion_frame_sound, 128, 18, 13);
  EM54_B_CUE(0x09d320dc, em54_motion_frame_sound, 22, 0, 26);
  EM54_B_CUE(0x09d320f0, em54_motion_frame_sound, 64, 1, 31);
  EM54_B_CUE(0x09d32104, em54_motion_frame_sound, 96, 0, 26);
  // The second cue on frame 128; the first is sound 18 at joint 13 four calls earlier. Both run on
  // the step that passes the frame, and neither replaces the other.
  EM54_B_CUE(0x09d32118, em54_motion_frame_sound, 128, 1, 31);
  EM54_B_CUE(0x09d3212c, em54_motion_frame_sound, 54, 4, 13);
  EM54_B_CUE(0x09d32140, em54_motion_frame_sound, 88, 3, 8);
  goto exit_ra;

  // 0x09d32150 psp_func_09D32150: 8 cues (the first through actor_motion_frame_sound_d in action set 6), or 2 in
  // action (6, 7). Only the six-cue run after the second test has known return entries; the
  // three calls before it have none
  KIT_LABEL(0x09d32150);
  // Loaded ahead of the branch, since both ways cue sound 38 at joint 38 on frame 80 and differ in
  // the routine alone. a0 is not loaded here, so this first call depends on the dispatcher having
  // left the actor in it.
  reg(R_A1) = 80;
  reg(R_A2) = 38;
  reg(R_A3) = 38;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6) {
    // This call form takes a plain number in place of a site address. The cases' other calls name
    // a site whose return address is in the entry list; these three have no such entry, so a
    // resume in the middle of them is not possible.
    KIT_CALL_NOADDR(3001, game_task::actor_motion_frame_sound_d);
  } else {
    KIT_CALL_NOADDR(3002, em54_motion_frame_sound);
  }
  // All four arguments are loaded again because the call before may have changed them. This cue on
  // frame 224 is made whatever the action is.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 224;
  reg(R_A2) = 54;
  reg(R_A3) = 38;
  KIT_CALL_NOADDR(3003, em54_motion_frame_sound);
  // The set byte is read a second time here, after the two calls. In (6, 7) the case ends after
  // its two joint 38 cues; with set 6 and another number all eight are made, the first through the
  // other routine.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 7)
    goto exit_ra;
  // Reached by falling through or as an entry of its own. It needs nothing but s0 and the open
  // frame, because its first cue already reloads a0.
  KIT_LABEL(0x09d321b8);  // the six-cue run
  EM54_B_CUE(0x09d321c4, em54_motion_frame_sound, 32, 1, 31);
  // Sound 16 at joint 26 on frame 106 sits between cues for frames 32 and 30. The six match cues
  // three to eight of the test's list for 0x09d2fe90.
  EM54_B_CUE(0x09d321d8, em54_motion_frame_sound, 106, 16, 26);
  EM54_B_CUE(0x09d321ec, em54_motion_frame_sound, 30, 3, 13);
  EM54_B_CUE(0x09d32200, em54_motion_frame_sound, 70, 4, 13);
  EM54_B_CUE(0x09d32214, em54_motion_frame_sound, 124, 14, 50);
  EM54_B_CUE(0x09d32228, em54_motion_frame_sound, 128, 14, 46);
  goto exit_ra;

  // 0x09d32238 psp_func_09D32238: 10 cues
  KIT_LABEL(0x09d32238);
  // Three joint 38 cues on frames 4, 68 and 88, then the seven that the test's list for 0x09d2ff38
  // has between its own joint 38 cues and its final cue on frame 108. That last one has no
  // counterpart here.
  KIT_CALL_WITH(0x09d32240, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 50, 38);
  EM54_B_CUE(0x09d32254, em54_motion_frame_sound, 68, 59, 38);
  EM54_B_CUE(0x09d32268, em54_motion_frame_sound, 88, 62, 38);
  EM54_B_CUE(0x09d3227c, em54_motion_frame_sound, 74, 1, 26);
  EM54_B_CUE(0x09d32290, em54_motion_frame_sound, 110, 1, 31);
  EM54_B_CUE(0x09d322a4, em54_motion_frame_sound, 132, 1, 26);
  EM54_B_CUE(0x09d322b8, em54_motion_frame_sound, 98, 3, 13);
  EM54_B_CUE(0x09d322cc, em54_motion_frame_sound, 128, 4, 8);
  EM54_B_CUE(0x09d322e0, em54_motion_frame_sound, 48, 14, 50);
  EM54_B_CUE(0x09d322f4, em54_motion_frame_sound, 52, 14, 46);
  goto exit_ra;

  // 0x09d32304 psp_func_09D32304: 3 cues after a weighted pick
  KIT_LABEL(0x09d32304);
  // The one draw in this case with two different outcomes of its kind: sound 60 with weight 6 or
  // sound 50 with weight 2. It is repeated on every step while the motion runs, and the value that
  // counts is the one drawn on the step that passes frame 18.
  KIT_CALL_WITH(0x09d32318, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 60, 6,
                50, 2);
  // The drawn sound goes from v0 straight into the cue, at joint 38. It is called before the cues
  // on frames 8 and 12, although its own frame is later than both.
  KIT_CALL_WITH(0x09d3232c, em54_motion_frame_sound, reg(R_S0), 18, reg(R_V0), 38);
  EM54_B_CUE(0x09d32340, em54_motion_frame_sound, 8, 0, 26);
  EM54_B_CUE(0x09d32354, em54_motion_frame_sound, 12, 0, 31);
  goto exit_ra;

  // 0x09d32364 psp_func_09D32364: 5 cues
  KIT_LABEL(0x09d32364);
  // Joints 26, 31 and 8 are cued within frames 6 to 12, and the last cue, sound 20 on frame 22,
  // goes to joint 2.
  KIT_CALL_WITH(0x09d3236c, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 91, 38);
  EM54_B_CUE(0x09d32380, em54_motion_frame_sound, 6, 0, 26);
  EM54_B_CUE(0x09d32394, em54_motion_frame_sound, 12, 0, 31);
  EM54_B_CUE(0x09d323a8, em54_motion_frame_sound, 8, 3, 8);
  EM54_B_CUE(0x09d323bc, em54_motion_frame_sound, 22, 20, 2);
  goto exit_ra;

  // 0x09d323cc psp_func_09D323CC: 10 cues
  KIT_LABEL(0x09d323cc);
  // Two cue groups share one list: an early one on frames 4 to 20 and a late one on 60 and 68,
  // with the joint 38 cue on 32 between them. Frames 18 and 68 each have two cues, at joints 2 and
  // 8 and at joints 26 and 8.
  KIT_CALL_WITH(0x09d323d4, em54_motion_frame_sound, ::kit::reg(R_A0), 32, 81, 38);
  EM54_B_CUE(0x09d323e8, em54_motion_frame_sound, 4, 21, 37);
  EM54_B_CUE(0x09d323fc, em54_motion_frame_sound, 14, 9, 26);
  EM54_B_CUE(0x09d32410, em54_motion_frame_sound, 18, 7, 2);
  EM54_B_CUE(0x09d32424, em54_motion_frame_sound, 16, 2, 31);
  EM54_B_CUE(0x09d32438, em54_motion_frame_sound, 68, 1, 26);
  EM54_B_CUE(0x09d3244c, em54_motion_frame_sound, 18, 4, 8);
  EM54_B_CUE(0x09d32460, em54_motion_frame_sound, 20, 3, 13);
  EM54_B_CUE(0x09d32474, em54_motion_frame_sound, 60, 3, 13);
  EM54_B_CUE(0x09d32488, em54_motion_frame_sound, 68, 4, 8);
  goto exit_ra;

  // 0x09d32498 psp_func_09D32498: 8 cues
  KIT_LABEL(0x09d32498);
  // Two joint 38 cues a hundred frames apart, 10 and 110. Joint 31 is cued on frames 36 and 126
  // with different sounds, 21 and 1, and joint 26 twice with sound 0.
  KIT_CALL_WITH(0x09d324a0, em54_motion_frame_sound, ::kit::reg(R_A0), 10, 79, 38);
  EM54_B_CUE(0x09d324b4, em54_motion_frame_sound, 110, 49, 38);
  EM54_B_CUE(0x09d324c8, em54_motion_frame_sound, 6, 0, 26);
  EM54_B_CUE(0x09d324dc, em54_motion_frame_sound, 36, 21, 31);
  EM54_B_CUE(0x09d324f0, em54_motion_frame_sound, 126, 1, 31);
  EM54_B_CUE(0x09d32504, em54_motion_frame_sound, 132, 0, 26);
  EM54_B_CUE(0x09d32518, em54_motion_frame_sound, 28, 14, 50);
  EM54_B_CUE(0x09d3252c, em54_motion_frame_sound, 32, 14, 46);
  goto exit_ra;

  // 0x09d3253c psp_func_09D3253C: 10 cues, then in action (3, 32) the 24 weighted cues
  KIT_LABEL(0x09d3253c);
  // These ten are made in any action. Sound 21 at joint 17 is cued twice, on 120 and 152, and the
  // other joints follow in the order 31, 26, 31, 8, 8, 13.
  KIT_CALL_WITH(0x09d32544, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 77, 38);
  EM54_B_CUE(0x09d32558, em54_motion_frame_sound, 184, 94, 38);
  EM54_B_CUE(0x09d3256c, em54_motion_frame_sound, 120, 21, 17);
  EM54_B_CUE(0x09d32580, em54_motion_frame_sound, 152, 21, 17);
  EM54_B_CUE(0x09d32594, em54_motion_frame_sound, 18, 1, 31);
  EM54_B_CUE(0x09d325a8, em54_motion_frame_sound, 38, 0, 26);
  EM54_B_CUE(0x09d325bc, em54_motion_frame_sound, 212, 1, 31);
  EM54_B_CUE(0x09d325d0, em54_motion_frame_sound, 228, 3, 8);
  EM54_B_CUE(0x09d325e4, em54_motion_frame_sound, 30, 4, 8);
  EM54_B_CUE(0x09d325f8, em54_motion_frame_sound, 40, 3, 13);
  // The action is read after the ten cues, so it is the action at this point of the step that
  // decides. The number is read only when the set is 3. Any other pair skips all 24 draws along
  // with their cues.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 3 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 32) {
    // The first of 24 pairs of a draw and a cue. This one draws sound 69 with weight 2 or 67 with
    // weight 1. The draws happen on each step, whether or not any of the frames is passed, so the
    // random draws are used up at a rate of 24 a step in this action.
    KIT_CALL_WITH(0x09d32634, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  2, 67, 1);
    // The drawn sound is read from v0 and cued on frame 60 at joint 46. The final 5 is the same in
    // all 24 cues of the block. The next draw overwrites v0, so a pair must be kept together if
    // the list is reordered.
    KIT_CALL_WITH(0x09d3264c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 60, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d32668, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  4, 69, 2);
    KIT_CALL_WITH(0x09d32680, game_task::actor_motion_frame_sound_ex, reg(R_S0), 64, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d3269c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  2, 68, 2);
    KIT_CALL_WITH(0x09d326b4, game_task::actor_motion_frame_sound_ex, reg(R_S0), 68, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d326d0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  4, 68, 1);
    KIT_CALL_WITH(0x09d326e8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 84, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d32704, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  2, 67, 2);
    KIT_CALL_WITH(0x09d3271c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 98, reg(R_V0), 46,
                  5);
    // Both choices are sound 68, with weights 3 and 2, so this cue on frame 106 has a fixed sound
    // even though it is written like the rest.
    KIT_CALL_WITH(0x09d32738, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  3, 68, 2);
    KIT_CALL_WITH(0x09d32750, game_task::actor_motion_frame_sound_ex, reg(R_S0), 106, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d3276c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  3, 68, 3);
    KIT_CALL_WITH(0x09d32784, game_task::actor_motion_frame_sound_ex, reg(R_S0), 122, reg(R_V0), 46,
                  5);
    KIT_CALL_WITH(0x09d327a0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  4, 69, 2);
    KIT_CALL_WITH(0x09d327b8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 134, reg(R_V0), 46,
                  5);
    // The second group of eight starts here, at joint 50, on frames 58 to 136. The first group
    // used joint 46 on frames 60 to 134. Each group restarts from an early frame, so the block as
    // a whole is not in frame order.
    KIT_CALL_WITH(0x09d327d4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  1, 67, 1);
    KIT_CALL_WITH(0x09d327ec, game_task::actor_motion_frame_sound_ex, reg(R_S0), 58, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d32808, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  1, 67, 3);
    KIT_CALL_WITH(0x09d32820, game_task::actor_motion_frame_sound_ex, reg(R_S0), 74, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d3283c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  2, 67, 2);
    KIT_CALL_WITH(0x09d32854, game_task::actor_motion_frame_sound_ex, reg(R_S0), 80, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d32870, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  1, 68, 1);
    KIT_CALL_WITH(0x09d32888, game_task::actor_motion_frame_sound_ex, reg(R_S0), 88, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d328a4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  2, 67, 2);
    KIT_CALL_WITH(0x09d328bc, game_task::actor_motion_frame_sound_ex, reg(R_S0), 102, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d328d8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  2, 68, 2);
    KIT_CALL_WITH(0x09d328f0, game_task::actor_motion_frame_sound_ex, reg(R_S0), 108, reg(R_V0), 50,
                  5);
    // The heaviest pair of this group, 69 with weight 4 against 67 with weight 3, for frame 114.
    KIT_CALL_WITH(0x09d3290c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  4, 67, 3);
    KIT_CALL_WITH(0x09d32924, game_task::actor_motion_frame_sound_ex, reg(R_S0), 114, reg(R_V0), 50,
                  5);
    KIT_CALL_WITH(0x09d32940, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  4, 68, 2);
    KIT_CALL_WITH(0x09d32958, game_task::actor_motion_frame_sound_ex, reg(R_S0), 136, reg(R_V0), 50,
                  5);
    // The third group of eight, at joint 17 on frames 54 to 130. Frames 80 and 88 occur both here
    // and in the joint 50 group, so two weighted cues with separate draws are made on those steps.
    KIT_CALL_WITH(0x09d32974, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  1, 69, 2);
    KIT_CALL_WITH(0x09d3298c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 54, reg(R_V0), 17,
                  5);
    KIT_CALL_WITH(0x09d329a8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69,
                  1, 68, 1);
    KIT_CALL_WITH(0x09d329c0, game_task::actor_motion_frame_sound_ex, reg(R_S0), 62, reg(R_V0), 17,
                  5);
    // Another pair with the same sound twice, 68 in both places, as are the two draws for frames
    // 94 and 110 further down.
    KIT_CALL_WITH(0x09d329dc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  2, 68, 1);
    KIT_CALL_WITH(0x09d329f4, game_task::actor_motion_frame_sound_ex, reg(R_S0), 80, reg(R_V0), 17,
                  5);
    KIT_CALL_WITH(0x09d32a10, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  4, 69, 2);
    KIT_CALL_WITH(0x09d32a28, game_task::actor_motion_frame_sound_ex, reg(R_S0), 88, reg(R_V0), 17,
                  5);
    KIT_CALL_WITH(0x09d32a44, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  2, 68, 2);
    KIT_CALL_WITH(0x09d32a5c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 94, reg(R_V0), 17,
                  5);
    KIT_CALL_WITH(0x09d32a78, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  2, 68, 2);
    KIT_CALL_WITH(0x09d32a90, game_task::actor_motion_frame_sound_ex, reg(R_S0), 110, reg(R_V0), 17,
                  5);
    KIT_CALL_WITH(0x09d32aac, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67,
                  3, 69, 4);
    KIT_CALL_WITH(0x09d32ac4, game_task::actor_motion_frame_sound_ex, reg(R_S0), 124, reg(R_V0), 17,
                  5);
    // The last pair of the block, 68 with weight 4 or 67 with weight 2, for frame 130. The 24
    // pairs have a twin in the case at 0x09d33070, and the two copies agree in order, sounds,
    // weights and joints.
    KIT_CALL_WITH(0x09d32ae0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68,
                  4, 67, 2);
    KIT_CALL_WITH(0x09d32af8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 130, reg(R_V0), 17,
                  5);
  }
  // Reached with or without the weighted block, so both ways end through the same exit.
  goto exit_ra;

  // 0x09d32b08 psp_func_09D32B08: 9 cues
  KIT_LABEL(0x09d32b08);
  // The four joint 38 cues come first, on frames 50, 98, 4 and 108, and are not sorted by frame.
  // Joint 26 then has sound 18 on 54 and sound 2 on 100.
  KIT_CALL_WITH(0x09d32b10, em54_motion_frame_sound, ::kit::reg(R_A0), 50, 72, 38);
  EM54_B_CUE(0x09d32b24, em54_motion_frame_sound, 98, 73, 38);
  EM54_B_CUE(0x09d32b38, em54_motion_frame_sound, 4, 60, 38);
  EM54_B_CUE(0x09d32b4c, em54_motion_frame_sound, 108, 65, 38);
  EM54_B_CUE(0x09d32b60, em54_motion_frame_sound, 54, 18, 26);
  EM54_B_CUE(0x09d32b74, em54_motion_frame_sound, 100, 2, 26);
  EM54_B_CUE(0x09d32b88, em54_motion_frame_sound, 104, 1, 31);
  EM54_B_CUE(0x09d32b9c, em54_motion_frame_sound, 26, 3, 8);
  EM54_B_CUE(0x09d32bb0, em54_motion_frame_sound, 60, 3, 13);
  goto exit_ra;

  // 0x09d32bc0 psp_func_09D32BC0: 4 cues
  KIT_LABEL(0x09d32bc0);
  // Two joint 38 cues on frames 6 and 62, then sound 14 at joint 50 on 18 and at joint 46 on 22.
  // In this pair joint 50 comes first, where several other cases start with joint 46.
  KIT_CALL_WITH(0x09d32bc8, em54_motion_frame_sound, ::kit::reg(R_A0), 6, 81, 38);
  EM54_B_CUE(0x09d32bdc, em54_motion_frame_sound, 62, 51, 38);
  EM54_B_CUE(0x09d32bf0, em54_motion_frame_sound, 18, 14, 50);
  EM54_B_CUE(0x09d32c04, em54_motion_frame_sound, 22, 14, 46);
  goto exit_ra;

  // 0x09d32c14 psp_func_09D32C14: 7 cues
  KIT_LABEL(0x09d32c14);
  // The same seven cues as the test's list for 0x09d300c4. After the first, they are three pairs
  // of joint 50 and then joint 46, four frames apart: 2 and 6, 48 and 52, 108 and 112.
  KIT_CALL_WITH(0x09d32c1c, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 32, 38);
  EM54_B_CUE(0x09d32c30, em54_motion_frame_sound, 2, 12, 50);
  EM54_B_CUE(0x09d32c44, em54_motion_frame_sound, 6, 12, 46);
  EM54_B_CUE(0x09d32c58, em54_motion_frame_sound, 48, 11, 50);
  EM54_B_CUE(0x09d32c6c, em54_motion_frame_sound, 52, 11, 46);
  EM54_B_CUE(0x09d32c80, em54_motion_frame_sound, 108, 11, 50);
  EM54_B_CUE(0x09d32c94, em54_motion_frame_sound, 112, 11, 46);
  goto exit_ra;

  // 0x09d32ca4 psp_func_09D32CA4: 12 cues
  KIT_LABEL(0x09d32ca4);
  // The reach cue has the same six numbers as the one in the test's list for 0x09d30158. That list
  // has just two more cues, on frames 2 and 6, while this case goes on with four further pairs.
  KIT_CALL_WITH(0x09d32cb8, game_task::actor_motion_frame_sound_c, ::kit::reg(R_A0), 22, 284, 73, 38, 8, 0);
  // Also on frame 22, the first number of the reach cue above, and at joint 38 as well; the two
  // are separate calls to different routines.
  EM54_B_CUE(0x09d32ccc, em54_motion_frame_sound, 22, 65, 38);
  EM54_B_CUE(0x09d32ce0, em54_motion_frame_sound, 2, 11, 50);
  EM54_B_CUE(0x09d32cf4, em54_motion_frame_sound, 6, 11, 46);
  // The pair of joint 50 and joint 46 repeats with sound 11, four frames apart each time, starting
  // on 76, 140, 202 and 268. The distances between pairs are 74, 64, 62 and 66 frames, so they
  // cannot be replaced by a loop with a fixed step.
  EM54_B_CUE(0x09d32d08, em54_motion_frame_sound, 76, 11, 50);
  EM54_B_CUE(0x09d32d1c, em54_motion_frame_sound, 80, 11, 46);
  EM54_B_CUE(0x09d32d30, em54_motion_frame_sound, 140, 11, 50);
  EM54_B_CUE(0x09d32d44, em54_motion_frame_sound, 144, 11, 46);
  EM54_B_CUE(0x09d32d58, em54_motion_frame_sound, 202, 11, 50);
  EM54_B_CUE(0x09d32d6c, em54_motion_frame_sound, 206, 11, 46);
  EM54_B_CUE(0x09d32d80, em54_motion_frame_sound, 268, 11, 50);
  EM54_B_CUE(0x09d32d94, em54_motion_frame_sound, 272, 11, 46);
  goto exit_ra;

  // 0x09d32da4 psp_func_09D32DA4: 3 cues
  KIT_LABEL(0x09d32da4);
  // The pair that follows, frames 18 and 22 with sound 14, is the whole of the test's list for
  // 0x09d30200. This case puts sound 91 at joint 38 on frame 4 before it.
  KIT_CALL_WITH(0x09d32dac, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 91, 38);
  EM54_B_CUE(0x09d32dc0, em54_motion_frame_sound, 18, 14, 50);
  EM54_B_CUE(0x09d32dd4, em54_motion_frame_sound, 22, 14, 46);
  goto exit_ra;

  // 0x09d32de4 psp_func_09D32DE4: 8 cues
  KIT_LABEL(0x09d32de4);
  // Frame 46 has three cues in this list, at joints 38, 46 and 17, and all three are made on the
  // step that passes it. The list for 0x09d30308 is built the same way but spreads them over 50,
  // 46 and 48.
  KIT_CALL_WITH(0x09d32dec, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 54, 38);
  EM54_B_CUE(0x09d32e00, em54_motion_frame_sound, 46, 41, 38);
  EM54_B_CUE(0x09d32e14, em54_motion_frame_sound, 2, 14, 50);
  EM54_B_CUE(0x09d32e28, em54_motion_frame_sound, 6, 14, 46);
  EM54_B_CUE(0x09d32e3c, em54_motion_frame_sound, 42, 15, 50);
  EM54_B_CUE(0x09d32e50, em54_motion_frame_sound, 46, 15, 46);
  EM54_B_CUE(0x09d32e64, em54_motion_frame_sound, 46, 21, 17);
  EM54_B_CUE(0x09d32e78, em54_motion_frame_sound, 56, 9, 17);
  goto exit_ra;

  // 0x09d32e88 psp_func_09D32E88: 12 cues
  KIT_LABEL(0x09d32e88);
  // All twelve calls go to the shared actor routine by name, so none of them passes through
  // em54_motion_frame_sound. The numbers are those the test lists for 0x09d30430. Keep the routine
  // when editing, since most of the neighbouring cases use the other one.
  KIT_CALL_WITH(0x09d32e90, game_task::actor_motion_frame_sound, ::kit::reg(R_A0), 4, 49, 38);
  EM54_B_CUE(0x09d32ea4, game_task::actor_motion_frame_sound, 40, 39, 38);
  EM54_B_CUE(0x09d32eb8, game_task::actor_motion_frame_sound, 48, 21, 31);
  EM54_B_CUE(0x09d32ecc, game_task::actor_motion_frame_sound, 72, 21, 17);
  EM54_B_CUE(0x09d32ee0, game_task::actor_motion_frame_sound, 22, 0, 26);
  EM54_B_CUE(0x09d32ef4, game_task::actor_motion_frame_sound, 118, 2, 31);
  EM54_B_CUE(0x09d32f08, game_task::actor_motion_frame_sound, 126, 0, 26);
  EM54_B_CUE(0x09d32f1c, game_task::actor_motion_frame_sound, 18, 3, 8);
  EM54_B_CUE(0x09d32f30, game_task::actor_motion_frame_sound, 60, 5, 8);
  EM54_B_CUE(0x09d32f44, game_task::actor_motion_frame_sound, 70, 5, 13);
  EM54_B_CUE(0x09d32f58, game_task::actor_motion_frame_sound, 122, 3, 8);
  EM54_B_CUE(0x09d32f6c, game_task::actor_motion_frame_sound, 128, 3, 13);
  goto exit_ra;

  // 0x09d32f7c psp_func_09D32F7C: 12 cues
  KIT_LABEL(0x09d32f7c);
  // The mirror of the case above: joints 26 and 31 trade places, and so do 8 and 13, while frames,
  // sounds and the cues at joints 38 and 17 stay the same. For example, sound 21 on frame 48 is at
  // joint 31 there and at joint 26 here. The list equals the test's for 0x09d30528.
  KIT_CALL_WITH(0x09d32f84, game_task::actor_motion_frame_sound, ::kit::reg(R_A0), 4, 49, 38);
  EM54_B_CUE(0x09d32f98, game_task::actor_motion_frame_sound, 40, 39, 38);
  EM54_B_CUE(0x09d32fac, game_task::actor_motion_frame_sound, 48, 21, 26);
  EM54_B_CUE(0x09d32fc0, game_task::actor_motion_frame_sound, 72, 21, 17);
  EM54_B_CUE(0x09d32fd4, game_task::actor_motion_frame_sound, 22, 0, 31);
  EM54_B_CUE(0x09d32fe8, game_task::actor_motion_frame_sound, 118, 2, 26);
  EM54_B_CUE(0x09d32ffc, game_task::actor_motion_frame_sound, 126, 0, 31);
  EM54_B_CUE(0x09d33010, game_task::actor_motion_frame_sound, 18, 3, 13);
  EM54_B_CUE(0x09d33024, game_task::actor_motion_frame_sound, 60, 5, 13);
  EM54_B_CUE(0x09d33038, game_task::actor_motion_frame_sound, 70, 5, 8);
  EM54_B_CUE(0x09d3304c, game_task::actor_motion_frame_sound, 122, 3, 13);
  EM54_B_CUE(0x09d33060, game_task::actor_motion_frame_sound, 128, 3, 8);
  goto exit_ra;

  // 0x09d33070 psp_func_09D33070: 11 cues, then the 24 weighted cues
  KIT_LABEL(0x09d33070);
  // Eleven fixed cues come before the weighted block. The first two are both on frame 2 at joint
  // 38, with sounds 77 and 32, so two sounds are asked for at one joint on the same step.
  KIT_CALL_WITH(0x09d33078, em54_motion_frame_sound, ::kit::reg(R_A0), 2, 77, 38);
  EM54_B_CUE(0x09d3308c, em54_motion_frame_sound, 2, 32, 38);
  EM54_B_CUE(0x09d330a0, em54_motion_frame_sound, 80, 62, 38);
  EM54_B_CUE(0x09d330b4, em54_motion_frame_sound, 60, 50, 38);
  EM54_B_CUE(0x09d330c8, em54_motion_frame_sound, 4, 11, 46);
  EM54_B_CUE(0x09d330dc, em54_motion_frame_sound, 8, 11, 50);
  // Sound 12 is cued in two pairs at joints 46 and 50, on frames 58 and 62 and on 100 and 104.
  // Frame 58 is used once more by the last fixed cue, sound 36 at joint 2.
  EM54_B_CUE(0x09d330f0, em54_motion_frame_sound, 58, 12, 46);
  EM54_B_CUE(0x09d33104, em54_motion_frame_sound, 62, 12, 50);
  EM54_B_CUE(0x09d33118, em54_motion_frame_sound, 100, 12, 46);
  EM54_B_CUE(0x09d3312c, em54_motion_frame_sound, 104, 12, 50);
  EM54_B_CUE(0x09d33140, em54_motion_frame_sound, 58, 36, 2);
  // The same 24 pairs as in the case at 0x09d3253c, with equal sounds, weights, joints and order,
  // but each cue ten frames later: the first is on 70 here and 60 there, the last on 140 and 130.
  // Here they run in any action, with no test of the action pair. A change to one block has to be
  // carried over to the other by hand, adding or taking off the ten frames.
  KIT_CALL_WITH(0x09d3315c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 2,
                67, 1);
  // As in the other block, v0 holds the drawn sound just long enough for the cue that follows, and
  // the actor comes from s0 because a0 was used for the sound manager.
  KIT_CALL_WITH(0x09d33174, game_task::actor_motion_frame_sound_ex, reg(R_S0), 70, reg(R_V0), 46, 5);
  KIT_CALL_WITH(0x09d33190, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 4,
                69, 2);
  KIT_CALL_WITH(0x09d331a8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 74, reg(R_V0), 46, 5);
  KIT_CALL_WITH(0x09d331c4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 2,
                68, 2);
  KIT_CALL_WITH(0x09d331dc, game_task::actor_motion_frame_sound_ex, reg(R_S0), 78, reg(R_V0), 46, 5);
  KIT_CALL_WITH(0x09d331f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 4,
                68, 1);
  KIT_CALL_WITH(0x09d33210, game_task::actor_motion_frame_sound_ex, reg(R_S0), 94, reg(R_V0), 46, 5);
  KIT_CALL_WITH(0x09d3322c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 2,
                67, 2);
  KIT_CALL_WITH(0x09d33244, game_task::actor_motion_frame_sound_ex, reg(R_S0), 108, reg(R_V0), 46,
                5);
  // Sound 68 is given twice, with weights 3 and 2, so the sound on frame 116 is fixed.
  KIT_CALL_WITH(0x09d33260, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 3,
                68, 2);
  KIT_CALL_WITH(0x09d33278, game_task::actor_motion_frame_sound_ex, reg(R_S0), 116, reg(R_V0), 46,
                5);
  KIT_CALL_WITH(0x09d33294, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 3,
                68, 3);
  KIT_CALL_WITH(0x09d332ac, game_task::actor_motion_frame_sound_ex, reg(R_S0), 132, reg(R_V0), 46,
                5);
  KIT_CALL_WITH(0x09d332c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 4,
                69, 2);
  KIT_CALL_WITH(0x09d332e0, game_task::actor_motion_frame_sound_ex, reg(R_S0), 144, reg(R_V0), 46,
                5);
  // Joint 50 begins here, on frames 68 to 146. The cue before it was for frame 144, so the frames
  // step back at each change of joint.
  KIT_CALL_WITH(0x09d332fc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 1,
                67, 1);
  KIT_CALL_WITH(0x09d33314, game_task::actor_motion_frame_sound_ex, reg(R_S0), 68, reg(R_V0), 50, 5);
  KIT_CALL_WITH(0x09d33330, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 1,
                67, 3);
  KIT_CALL_WITH(0x09d33348, game_task::actor_motion_frame_sound_ex, reg(R_S0), 84, reg(R_V0), 50, 5);
  KIT_CALL_WITH(0x09d33364, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 2,
                67, 2);
  KIT_CALL_WITH(0x09d3337c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 90, reg(R_V0), 50, 5);
  KIT_CALL_WITH(0x09d33398, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 1,
                68, 1);
  KIT_CALL_WITH(0x09d333b0, game_task::actor_motion_frame_sound_ex, reg(R_S0), 98, reg(R_V0), 50, 5);
  KIT_CALL_WITH(0x09d333cc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 2,
                67, 2);
  KIT_CALL_WITH(0x09d333e4, game_task::actor_motion_frame_sound_ex, reg(R_S0), 112, reg(R_V0), 50,
                5);
  KIT_CALL_WITH(0x09d33400, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 2,
                68, 2);
  KIT_CALL_WITH(0x09d33418, game_task::actor_motion_frame_sound_ex, reg(R_S0), 118, reg(R_V0), 50,
                5);
  KIT_CALL_WITH(0x09d33434, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 4,
                67, 3);
  KIT_CALL_WITH(0x09d3344c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 124, reg(R_V0), 50,
                5);
  KIT_CALL_WITH(0x09d33468, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 4,
                68, 2);
  KIT_CALL_WITH(0x09d33480, game_task::actor_motion_frame_sound_ex, reg(R_S0), 146, reg(R_V0), 50,
                5);
  // Joint 17 begins here, on frames 64 to 140. Frames 90 and 98 are also in the joint 50 group,
  // ten after the 80 and 88 shared in the other block.
  KIT_CALL_WITH(0x09d3349c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 1,
                69, 2);
  KIT_CALL_WITH(0x09d334b4, game_task::actor_motion_frame_sound_ex, reg(R_S0), 64, reg(R_V0), 17, 5);
  KIT_CALL_WITH(0x09d334d0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 69, 1,
                68, 1);
  KIT_CALL_WITH(0x09d334e8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 72, reg(R_V0), 17, 5);
  KIT_CALL_WITH(0x09d33504, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 2,
                68, 1);
  KIT_CALL_WITH(0x09d3351c, game_task::actor_motion_frame_sound_ex, reg(R_S0), 90, reg(R_V0), 17, 5);
  KIT_CALL_WITH(0x09d33538, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 4,
                69, 2);
  KIT_CALL_WITH(0x09d33550, game_task::actor_motion_frame_sound_ex, reg(R_S0), 98, reg(R_V0), 17, 5);
  KIT_CALL_WITH(0x09d3356c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 2,
                68, 2);
  KIT_CALL_WITH(0x09d33584, game_task::actor_motion_frame_sound_ex, reg(R_S0), 104, reg(R_V0), 17,
                5);
  KIT_CALL_WITH(0x09d335a0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 2,
                68, 2);
  KIT_CALL_WITH(0x09d335b8, game_task::actor_motion_frame_sound_ex, reg(R_S0), 120, reg(R_V0), 17,
                5);
  KIT_CALL_WITH(0x09d335d4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 67, 3,
                69, 4);
  KIT_CALL_WITH(0x09d335ec, game_task::actor_motion_frame_sound_ex, reg(R_S0), 134, reg(R_V0), 17,
                5);
  // The last draw, for frame 140. The block is straight-line code, so all 24 draws have been made
  // by the time the case leaves.
  KIT_CALL_WITH(0x09d33608, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 68, 4,
                67, 2);
  KIT_CALL_WITH(0x09d33620, game_task::actor_motion_frame_sound_ex, reg(R_S0), 140, reg(R_V0), 17,
                5);
  goto exit_ra;

  // 0x09d33630 psp_func_09D33630: 12 items, and a 13th in action (6, 7)
  KIT_LABEL(0x09d33630);
  // A reach cue with 88 and 260 in the places where 0x09d31d70 has 56 and 170, and 80 in place of
  // 74; the last three numbers, 38, 8 and 0, are the same in both.
  KIT_CALL_WITH(0x09d33644, game_task::actor_motion_frame_sound_c, ::kit::reg(R_A0), 88, 260, 80, 38, 8, 0);
  // Four fixed cues at joint 38, on frames 2, 24, 30 and 196. They are followed by two pairs at
  // joints 46 and 50 that are four frames apart, 4 and 8, then 40 and 44.
  EM54_B_CUE(0x09d33658, em54_motion_frame_sound, 2, 51, 38);
  EM54_B_CUE(0x09d3366c, em54_motion_frame_sound, 24, 58, 38);
  EM54_B_CUE(0x09d33680, em54_motion_frame_sound, 30, 63, 38);
  EM54_B_CUE(0x09d33694, em54_motion_frame_sound, 196, 60, 38);
  EM54_B_CUE(0x09d336a8, em54_motion_frame_sound, 4, 13, 46);
  EM54_B_CUE(0x09d336bc, em54_motion_frame_sound, 8, 13, 50);
  EM54_B_CUE(0x09d336d0, em54_motion_frame_sound, 40, 15, 46);
  EM54_B_CUE(0x09d336e4, em54_motion_frame_sound, 44, 15, 50);
  EM54_B_CUE(0x09d336f8, em54_motion_frame_sound, 14, 0, 31);
  EM54_B_CUE(0x09d3370c, em54_motion_frame_sound, 210, 0, 26);
  EM54_B_CUE(0x09d33720, em54_motion_frame_sound, 226, 1, 31);
  // The same pair of action bytes that cuts the case at 0x09d32150 short adds a cue here, sound 34
  // at joint 38 on frame 110. The number is read only when the set is 6, and both bytes are read
  // after the twelve items have been called.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 7) {
    EM54_B_CUE(0x09d33754, em54_motion_frame_sound, 110, 34, 38);
  }
  goto exit_ra;

  // 0x09d33764 psp_func_09D33764: 6 cues
  KIT_LABEL(0x09d33764);
  // The test's list for 0x09d306f0 without its third cue, sound 22 at joint 2 on frame 4. The
  // remaining six are equal and in the same order.
  KIT_CALL_WITH(0x09d3376c, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 83, 38);
  EM54_B_CUE(0x09d33780, em54_motion_frame_sound, 56, 35, 38);
  EM54_B_CUE(0x09d33794, em54_motion_frame_sound, 14, 0, 31);
  EM54_B_CUE(0x09d337a8, em54_motion_frame_sound, 22, 1, 26);
  EM54_B_CUE(0x09d337bc, em54_motion_frame_sound, 20, 3, 13);
  EM54_B_CUE(0x09d337d0, em54_motion_frame_sound, 88, 4, 8);
  goto exit_ra;

  // 0x09d337e0 psp_func_09D337E0: 11 cues
  KIT_LABEL(0x09d337e0);
  // Sound 41 on frame 62 is the addition to the test's list for 0x09d30784, and that list's final
  // cue at joint 2 is absent. The other ten agree.
  KIT_CALL_WITH(0x09d337e8, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 84, 38);
  EM54_B_CUE(0x09d337fc, em54_motion_frame_sound, 62, 41, 38);
  // Sound 7 goes to joint 38 in this cue, where the other cases here send it to joint 2 or 37. The
  // list for 0x09d30784 has the same joint.
  EM54_B_CUE(0x09d33810, em54_motion_frame_sound, 28, 7, 38);
  EM54_B_CUE(0x09d33824, em54_motion_frame_sound, 14, 2, 26);
  EM54_B_CUE(0x09d33838, em54_motion_frame_sound, 98, 0, 26);
  EM54_B_CUE(0x09d3384c, em54_motion_frame_sound, 20, 2, 31);
  EM54_B_CUE(0x09d33860, em54_motion_frame_sound, 92, 0, 31);
  EM54_B_CUE(0x09d33874, em54_motion_frame_sound, 82, 3, 13);
  EM54_B_CUE(0x09d33888, em54_motion_frame_sound, 104, 3, 8);
  EM54_B_CUE(0x09d3389c, em54_motion_frame_sound, 22, 14, 46);
  EM54_B_CUE(0x09d338b0, em54_motion_frame_sound, 26, 14, 50);
  goto exit_ra;

  // 0x09d338c0 psp_func_09D338C0: 7 cues
  KIT_LABEL(0x09d338c0);
  // The same seven cues as the test's list for 0x09d30868: three pairs at joints 46 and 50, each
  // four frames apart, starting on 14, 58 and 110. The first pair uses sound 13, the other two
  // sound 11.
  KIT_CALL_WITH(0x09d338c8, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 83, 38);
  EM54_B_CUE(0x09d338dc, em54_motion_frame_sound, 14, 13, 46);
  EM54_B_CUE(0x09d338f0, em54_motion_frame_sound, 18, 13, 50);
  EM54_B_CUE(0x09d33904, em54_motion_frame_sound, 58, 11, 46);
  EM54_B_CUE(0x09d33918, em54_motion_frame_sound, 62, 11, 50);
  EM54_B_CUE(0x09d3392c, em54_motion_frame_sound, 110, 11, 46);
  EM54_B_CUE(0x09d33940, em54_motion_frame_sound, 114, 11, 50);
  goto exit_ra;

  // 0x09d33950 psp_func_09D33950: 3 cues
  KIT_LABEL(0x09d33950);
  // Sound 82 on frame 4 is particular to this case; the list for 0x09d308fc has sound 84 on frame
  // 6 there. The pair on frames 6 and 10 is the same in both.
  KIT_CALL_WITH(0x09d33958, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 82, 38);
  EM54_B_CUE(0x09d3396c, em54_motion_frame_sound, 6, 12, 46);
  EM54_B_CUE(0x09d33980, em54_motion_frame_sound, 10, 12, 50);
  goto exit_ra;

  // 0x09d33990 psp_func_09D33990: 3 cues
  KIT_LABEL(0x09d33990);
  // The middle three cues of the test's list for 0x09d30940. Its joint 38 cue on frame 6 and its
  // joint 2 cue on frame 20 are not made here, so this case has no cue at joint 38 at all.
  KIT_CALL_WITH(0x09d33998, em54_motion_frame_sound, ::kit::reg(R_A0), 8, 9, 37);
  EM54_B_CUE(0x09d339ac, em54_motion_frame_sound, 24, 7, 2);
  EM54_B_CUE(0x09d339c0, em54_motion_frame_sound, 26, 15, 50);
  goto exit_ra;

  // 0x09d339d0 psp_func_09D339D0: 3 cues
  KIT_LABEL(0x09d339d0);
  // All three cues are at joint 38, on frames 24, 38 and 26, and they equal the test's list for
  // 0x09d309ac. The call order differs from the frame order.
  KIT_CALL_WITH(0x09d339d8, em54_motion_frame_sound, ::kit::reg(R_A0), 24, 87, 38);
  EM54_B_CUE(0x09d339ec, em54_motion_frame_sound, 38, 16, 38);
  EM54_B_CUE(0x09d33a00, em54_motion_frame_sound, 26, 23, 38);
  goto exit_ra;

  // 0x09d33a10 psp_func_09D33A10: 7 cues
  KIT_LABEL(0x09d33a10);
  // After this first cue the list is that of 0x09d309f0 in the test. The opening there is sound 22
  // on frame 4; here it is sound 41 on frame 16.
  KIT_CALL_WITH(0x09d33a18, em54_motion_frame_sound, ::kit::reg(R_A0), 16, 41, 38);
  EM54_B_CUE(0x09d33a2c, em54_motion_frame_sound, 2, 18, 26);
  EM54_B_CUE(0x09d33a40, em54_motion_frame_sound, 22, 0, 26);
  EM54_B_CUE(0x09d33a54, em54_motion_frame_sound, 90, 0, 26);
  EM54_B_CUE(0x09d33a68, em54_motion_frame_sound, 58, 2, 31);
  EM54_B_CUE(0x09d33a7c, em54_motion_frame_sound, 86, 3, 8);
  EM54_B_CUE(0x09d33a90, em54_motion_frame_sound, 98, 3, 13);
  goto exit_ra;

  // 0x09d33aa0 psp_func_09D33AA0: 12 cues
  KIT_LABEL(0x09d33aa0);
  // Five cues at joint 38 come first, on frames 4, 68, 170, 238 and 282. The seven after them are
  // the ones that end the test's list for 0x09d30a84.
  KIT_CALL_WITH(0x09d33aa8, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 87, 38);
  EM54_B_CUE(0x09d33abc, em54_motion_frame_sound, 68, 48, 38);
  EM54_B_CUE(0x09d33ad0, em54_motion_frame_sound, 170, 59, 38);
  EM54_B_CUE(0x09d33ae4, em54_motion_frame_sound, 238, 45, 38);
  EM54_B_CUE(0x09d33af8, em54_motion_frame_sound, 282, 38, 38);
  EM54_B_CUE(0x09d33b0c, em54_motion_frame_sound, 30, 0, 31);
  EM54_B_CUE(0x09d33b20, em54_motion_frame_sound, 44, 1, 26);
  EM54_B_CUE(0x09d33b34, em54_motion_frame_sound, 12, 3, 8);
  EM54_B_CUE(0x09d33b48, em54_motion_frame_sound, 28, 4, 13);
  // The last three cues are far out, on frames 400, 412 and 438, the highest in this switch. They
  // are tested on every step like the rest, so a motion cut off earlier does not reach them.
  EM54_B_CUE(0x09d33b5c, em54_motion_frame_sound, 400, 16, 13);
  EM54_B_CUE(0x09d33b70, em54_motion_frame_sound, 412, 7, 2);
  EM54_B_CUE(0x09d33b84, em54_motion_frame_sound, 438, 7, 37);
  goto exit_ra;

  // 0x09d33b94 psp_func_09D33B94: 2 cues
  KIT_LABEL(0x09d33b94);
  // The test's list for 0x09d30ba4 without its second joint 38 cue, which is on the same frame 12
  // as this one.
  KIT_CALL_WITH(0x09d33b9c, em54_motion_frame_sound, ::kit::reg(R_A0), 12, 88, 38);
  EM54_B_CUE(0x09d33bb0, em54_motion_frame_sound, 26, 18, 26);
  goto exit_ra;

  // 0x09d33bc0 psp_func_09D33BC0: 5 cues
  KIT_LABEL(0x09d33bc0);
  // The pair on frames 22 and 26 also closes the test's list for 0x09d30be8. The three joint 38
  // cues before it, on 4, 24 and 64, are different from that list, which has two, both on frame
  // 30.
  KIT_CALL_WITH(0x09d33bc8, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 81, 38);
  EM54_B_CUE(0x09d33bdc, em54_motion_frame_sound, 24, 51, 38);
  EM54_B_CUE(0x09d33bf0, em54_motion_frame_sound, 64, 59, 38);
  EM54_B_CUE(0x09d33c04, em54_motion_frame_sound, 22, 13, 46);
  EM54_B_CUE(0x09d33c18, em54_motion_frame_sound, 26, 13, 50);
  goto exit_ra;

  // 0x09d33c28 psp_func_09D33C28: 11 cues
  KIT_LABEL(0x09d33c28);
  // Four cues at joint 38, on frames 4, 62, 78 and 270, then the seven that end the test's list
  // for 0x09d30c40. The last of the joint 38 cues is the latest frame of the case although it is
  // called fourth.
  KIT_CALL_WITH(0x09d33c30, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 85, 38);
  EM54_B_CUE(0x09d33c44, em54_motion_frame_sound, 62, 78, 38);
  EM54_B_CUE(0x09d33c58, em54_motion_frame_sound, 78, 60, 38);
  EM54_B_CUE(0x09d33c6c, em54_motion_frame_sound, 270, 54, 38);
  EM54_B_CUE(0x09d33c80, em54_motion_frame_sound, 20, 0, 26);
  EM54_B_CUE(0x09d33c94, em54_motion_frame_sound, 156, 18, 26);
  // Sound 18 is cued at joint 26 on frame 156 and at joint 13 on frame 58. The later frame is
  // called first, as the list is not sorted.
  EM54_B_CUE(0x09d33ca8, em54_motion_frame_sound, 58, 18, 13);
  EM54_B_CUE(0x09d33cbc, em54_motion_frame_sound, 160, 16, 2);
  EM54_B_CUE(0x09d33cd0, em54_motion_frame_sound, 184, 7, 2);
  EM54_B_CUE(0x09d33ce4, em54_motion_frame_sound, 48, 14, 46);
  EM54_B_CUE(0x09d33cf8, em54_motion_frame_sound, 52, 14, 50);
  goto exit_ra;

  // 0x09d33d08 psp_func_09D33D08: 12 cues
  KIT_LABEL(0x09d33d08);
  // Three joint 38 cues on frames 4, 44 and 72. The nine after them follow the list for 0x09d30d10
  // in frame and joint, with two sounds changed near the end.
  KIT_CALL_WITH(0x09d33d10, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 84, 38);
  EM54_B_CUE(0x09d33d24, em54_motion_frame_sound, 44, 38, 38);
  EM54_B_CUE(0x09d33d38, em54_motion_frame_sound, 72, 42, 38);
  EM54_B_CUE(0x09d33d4c, em54_motion_frame_sound, 16, 13, 46);
  EM54_B_CUE(0x09d33d60, em54_motion_frame_sound, 20, 13, 50);
  EM54_B_CUE(0x09d33d74, em54_motion_frame_sound, 64, 12, 46);
  EM54_B_CUE(0x09d33d88, em54_motion_frame_sound, 68, 12, 50);
  EM54_B_CUE(0x09d33d9c, em54_motion_frame_sound, 136, 14, 50);
  EM54_B_CUE(0x09d33db0, em54_motion_frame_sound, 88, 3, 13);
  EM54_B_CUE(0x09d33dc4, em54_motion_frame_sound, 110, 18, 8);
  // Sound 5 at joint 2 and, in the next cue, sound 9 at joint 37. The list for 0x09d30d10 has 7
  // and 5 in these two places, so the sounds are not interchangeable between the switches.
  EM54_B_CUE(0x09d33dd8, em54_motion_frame_sound, 134, 5, 2);
  EM54_B_CUE(0x09d33dec, em54_motion_frame_sound, 150, 9, 37);
  goto exit_ra;

  // 0x09d33dfc psp_func_09D33DFC: 5 cues
  KIT_LABEL(0x09d33dfc);
  // The next two cues have the same change of sounds as the case before: 5 at joint 2 and 9 at
  // joint 37, against 7 and 5 in the test's list for 0x09d30e08. The pair on frames 8 and 12
  // agrees with that list.
  KIT_CALL_WITH(0x09d33e04, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 84, 38);
  EM54_B_CUE(0x09d33e18, em54_motion_frame_sound, 56, 5, 2);
  EM54_B_CUE(0x09d33e2c, em54_motion_frame_sound, 76, 9, 37);
  EM54_B_CUE(0x09d33e40, em54_motion_frame_sound, 8, 13, 46);
  EM54_B_CUE(0x09d33e54, em54_motion_frame_sound, 12, 13, 50);
  goto exit_ra;

  // 0x09d33e64 psp_func_09D33E64: 11 cues
  KIT_LABEL(0x09d33e64);
  // The nine cues from the third on are those that end the test's list for 0x09d30e88. The two at
  // joint 38 differ, with sound 60 on frame 4 and sound 51 on frame 52.
  KIT_CALL_WITH(0x09d33e6c, em54_motion_frame_sound, ::kit::reg(R_A0), 4, 60, 38);
  EM54_B_CUE(0x09d33e80, em54_motion_frame_sound, 52, 51, 38);
  EM54_B_CUE(0x09d33e94, em54_motion_frame_sound, 4, 14, 50);
  EM54_B_CUE(0x09d33ea8, em54_motion_frame_sound, 86, 14, 46);
  EM54_B_CUE(0x09d33ebc, em54_motion_frame_sound, 90, 14, 50);
  EM54_B_CUE(0x09d33ed0, em54_motion_frame_sound, 122, 0, 26);
  EM54_B_CUE(0x09d33ee4, em54_motion_frame_sound, 138, 0, 31);
  EM54_B_CUE(0x09d33ef8, em54_motion_frame_sound, 84, 4, 8);
  EM54_B_CUE(0x09d33f0c, em54_motion_frame_sound, 128, 4, 8);
  EM54_B_CUE(0x09d33f20, em54_motion_frame_sound, 94, 4, 13);
  // The second cue on frame 138, with sound 0 as in the first, but at joint 13 instead of 31. Both
  // are wanted, so it is not a duplicate to remove.
  EM54_B_CUE(0x09d33f34, em54_motion_frame_sound, 138, 0, 13);
  goto exit_ra;

  // 0x09d33f44 psp_func_09D33F44: 13 cues
  KIT_LABEL(0x09d33f44);
  // After the two joint 38 cues the list goes joint by joint: three cues each for 26, 31 and 13
  // and two for 8. Within each joint the frames rise, for example 10, 60 and 98 at joint 26, but
  // across joints they start over.
  KIT_CALL_WITH(0x09d33f4c, em54_motion_frame_sound, ::kit::reg(R_A0), 20, 91, 38);
  EM54_B_CUE(0x09d33f60, em54_motion_frame_sound, 84, 49, 38);
  EM54_B_CUE(0x09d33f74, em54_motion_frame_sound, 10, 0, 26);
  EM54_B_CUE(0x09d33f88, em54_motion_frame_sound, 60, 2, 26);
  EM54_B_CUE(0x09d33f9c, em54_motion_frame_sound, 98, 2, 26);
  EM54_B_CUE(0x09d33fb0, em54_motion_frame_sound, 32, 0, 31);
  EM54_B_CUE(0x09d33fc4, em54_motion_frame_sound, 80, 1, 31);
  EM54_B_CUE(0x09d33fd8, em54_motion_frame_sound, 108, 2, 31);
  EM54_B_CUE(0x09d33fec, em54_motion_frame_sound, 26, 3, 8);
  EM54_B_CUE(0x09d34000, em54_motion_frame_sound, 94, 4, 8);
  EM54_B_CUE(0x09d34014, em54_motion_frame_sound, 18, 5, 13);
  EM54_B_CUE(0x09d34028, em54_motion_frame_sound, 56, 3, 13);
  EM54_B_CUE(0x09d3403c, em54_motion_frame_sound, 106, 4, 13);
  goto exit_ra;

  // 0x09d3404c psp_func_09D3404C: 4 cues
  KIT_LABEL(0x09d3404c);
  // Close to the case at 0x09d31980, with the first cue on frame 18 rather than 20. The next two
  // are equal, and the last is sound 5 at joint 13 on frame 38 in place of sound 21 on frame 2.
  KIT_CALL_WITH(0x09d34054, em54_motion_frame_sound, ::kit::reg(R_A0), 18, 2, 26);
  EM54_B_CUE(0x09d34068, em54_motion_frame_sound, 28, 2, 31);
  EM54_B_CUE(0x09d3407c, em54_motion_frame_sound, 34, 5, 8);
  EM54_B_CUE(0x09d34090, em54_motion_frame_sound, 38, 5, 13);
  goto exit_ra;

  // 0x09d340a0 psp_func_09D340A0: 5 cues; the last call returns into the exit
  KIT_LABEL(0x09d340a0);
  // The same four joints and sounds as the case before, on frames 22, 26, 36 and 38, and then
  // sound 21 at joint 13 on frame 4, the earliest frame in the last call.
  KIT_CALL_WITH(0x09d340a8, em54_motion_frame_sound, ::kit::reg(R_A0), 22, 2, 26);
  EM54_B_CUE(0x09d340bc, em54_motion_frame_sound, 26, 2, 31);
  EM54_B_CUE(0x09d340d0, em54_motion_frame_sound, 36, 5, 8);
  EM54_B_CUE(0x09d340e4, em54_motion_frame_sound, 38, 5, 13);
  // No jump follows, because the code after this call is the exit itself: the site plus 8 is
  // 0x09d34100, the address of exit_ra. This case must therefore stay last, and nothing may be
  // placed between this call and the exit label.
  EM54_B_CUE(0x09d340f8, em54_motion_frame_sound, 4, 21, 13);
exit_ra:  // 0x09d34100 em54_cue_exit_ra_b (placed by the last call's resume): ra reloaded
  // Needed by all who arrive here, because the calls of a case have replaced ra. The out-of-range
  // path comes through here as well, with no call made.
  KIT_FRAME_RELOAD_RA();
exit_s0:
  KIT_LABEL(0x09d34104);  // em54_cue_exit_b: s0
  // Entered with ra already reloaded, either from the line above or by the first case. Until this
  // point s0 is still the actor; afterwards it is the caller's value again, so no cue can be made
  // from here on.
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09d34108);  // the frame released and the return
  // Comes last because ra and s0 are read from the frame. An entry at this label must have
  // restored both already, since it does nothing but give back the 16 bytes and return.
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
