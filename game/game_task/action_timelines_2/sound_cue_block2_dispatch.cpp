// The second sound-cue block (resident kinds 52, 62 and 85): one guest routine made of the
// dispatcher, its 62 timelines and the block's exit. The dispatcher refreshes the actor's sound
// bank word, then jumps with its frame open to the timeline that the overlay's table gives for the
// cue motion code; a timeline runs its cues with s1 = the actor and ends at the block's exit
// (motion_cue_return_b, after the last timeline), which releases the frame and returns to the
// router. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_2/sound_cue_block.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Opens one stack frame, refreshes a sound word in the actor when a record check passes, turns a
// motion code into a table index and jumps to the cue list whose address the table holds. Control
// runs down that list, one cue routine call after another, and meets the other lists at cue_exit,
// where the saved registers come back. s1 carries the actor through the whole path, and s0 its
// work block, from which the code is read. The helpers test the actor's kind or load cue
// arguments, and leave exact register values that the lists build on.
constexpr u32 CUE_FIRST_CODE = 1001;
// Counted from 1001, 88 codes give the table indexes 0 to 87. The range test against this number
// is the only bound on the table read, so raising it calls for a table that is longer by as many
// words.
constexpr u32 CUE_CODES_2 = 88;
// Mode 1 goes into a2 before the kind is known and serves the kinds other than 52 and 85; for
// those two it is overwritten with mode 2 just before the call.
constexpr u32 BANK_MODE_1 = 1;
constexpr u32 BANK_MODE_2 = 2;  // kinds 52 and 85
constexpr u32 KIND_52 = 52;
// Kind 62 fails the paired test for 52 and 85 and so takes the common way through those gates.
// Only the timelines at 0x09b48ef0 and 0x09b4a314 compare against 62 directly, and each gives it a
// list of its own.
constexpr u32 KIND_62 = 62;
constexpr u32 KIND_85 = 85;
constexpr u32 ACTION_SET_6 = 6;  // with kind 52: the middle cues of 0x09b49950 as positioned sounds

// The kind test of the timelines that add a cue for kinds 52 and 85: leaves the kind in v1, in v0
// 52 for kind 52 and 85 for any other, and the actor in a0 on both ways.
bool kind_is_52_or_85() {
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // One comparison value is picked so that a single equality can decide. Kind 52 is held against
  // 52 and passes, kind 85 against 85 and passes; kind 62 is held against 85 and fails, leaving v1
  // = 62 and v0 = 85.
  reg(R_V0) = reg(R_V1) == KIND_52 ? KIND_52 : KIND_85;
  // Set before the result is returned because the callers go on to a cue on both ways, and that
  // cue loads only a1 to a3. Without this line the way for the other kinds would pass a stale a0
  // as the actor.
  reg(R_A0) = reg(R_S1);
  return reg(R_V1) == reg(R_V0);
}

// The test of the timelines whose one cue is for kinds 52 and 85 alone: the kind in a0 and v1 =
// 52 or 85 as above; on a match a0 becomes the actor, otherwise the kind stays in a0.
bool kind_in_a0_is_52_or_85() {
  // Here a0 carries the kind first and the actor only after a match, so a caller may treat it as
  // the actor only when the result is true. The two callers leave through the exit on false and
  // make no cue call there.
  reg(R_A0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // For kind 85 this gives v1 = 85, the test passes and a0 is replaced by the actor. For kind 62
  // it also gives 85, the test fails, and a0 = 62 and v1 = 85 are what remain.
  reg(R_V1) = reg(R_A0) == KIND_52 ? KIND_52 : KIND_85;
  if (reg(R_A0) != reg(R_V1)) return false;
  reg(R_A0) = reg(R_S1);
  return true;
}

// A cue after a test that has left the actor in a0.
void cue_on_a0(u32 frame, u32 sound, u32 joint) {
  // Loads the last three arguments and makes no call; the KIT_CALL beside each use does that. The
  // actor must already be in a0, and no other call may come between setting it and this helper,
  // because a0 does not survive a call by convention.
  reg(R_A1) = frame;
  reg(R_A2) = sound;
  reg(R_A3) = joint;
}

}  // namespace

// 0x09b47e70 motion_cue_set_b: a0 = actor. Opens the block's frame (s1 = the actor, s0 = its
// work block), stores the actor's sound bank (mode 2 for kinds 52 and 85, else 1) in +1036 while
// it is in the current area, then jumps to the timeline of the cue motion code (1001..1088) with
// a0 = the table, v1 = the timeline and at = 1, or leaves through the exit's second entry.
KIT_ENTRIES(motion_cue_set_b,
    resume(0x09b47e8c), inner(0x09b47eb8), resume(0x09b47ecc), inner(0x09b47ed4), resume(0x09b47ee0),
    inner(0x09b47ee4), inner(0x09b47ee8), inner(0x09b47f14), resume(0x09b47f28), resume(0x09b47f3c),
    resume(0x09b47f50), inner(0x09b47f58), resume(0x09b47f74), resume(0x09b47f88), resume(0x09b47f9c),
    resume(0x09b47fb0), resume(0x09b47fc4), resume(0x09b47fd8), resume(0x09b47fec), inner(0x09b47ff4),
    resume(0x09b48010), resume(0x09b48024), resume(0x09b48038), resume(0x09b4804c), resume(0x09b48060),
    resume(0x09b48074), resume(0x09b48088), resume(0x09b4809c), inner(0x09b480a4), resume(0x09b480c0),
    resume(0x09b480d4), resume(0x09b480e8), resume(0x09b480fc), resume(0x09b48110), resume(0x09b48124),
    resume(0x09b48138), resume(0x09b4814c), inner(0x09b48154), resume(0x09b48170), resume(0x09b48184),
    resume(0x09b481a0), resume(0x09b481b4), resume(0x09b481c8), resume(0x09b481dc), resume(0x09b481f0),
    resume(0x09b48204), resume(0x09b48218), inner(0x09b48220), resume(0x09b4823c), resume(0x09b48250),
    resume(0x09b4826c), resume(0x09b48280), resume(0x09b48294), resume(0x09b482a8), resume(0x09b482bc),
    resume(0x09b482d0), resume(0x09b482e4), inner(0x09b482ec), inner(0x09b4830c), resume(0x09b4831c),
    inner(0x09b48320), resume(0x09b48330), resume(0x09b48344), resume(0x09b48358), resume(0x09b4836c),
    resume(0x09b48380), resume(0x09b48394), resume(0x09b483a8), resume(0x09b483bc), resume(0x09b483d0),
    resume(0x09b483e4), inner(0x09b483ec), resume(0x09b48408), resume(0x09b4841c), resume(0x09b48430),
    resume(0x09b48444), resume(0x09b48458), resume(0x09b4846c), resume(0x09b48480), resume(0x09b48494),
    resume(0x09b484a8), resume(0x09b484bc), resume(0x09b484d0), resume(0x09b484e4), resume(0x09b484f8),
    resume(0x09b4850c), inner(0x09b48514), resume(0x09b48530), resume(0x09b48544), resume(0x09b48560),
    resume(0x09b48574), resume(0x09b48588), resume(0x09b4859c), resume(0x09b485b0), resume(0x09b485c4),
    resume(0x09b485d8), resume(0x09b485ec), resume(0x09b48600), resume(0x09b48614), resume(0x09b48628),
    inner(0x09b48630), resume(0x09b48648), resume(0x09b4865c), resume(0x09b48674), resume(0x09b48688),
    resume(0x09b4869c), resume(0x09b486b0), resume(0x09b486c4), resume(0x09b486d8), resume(0x09b486ec),
    inner(0x09b486f4), inner(0x09b48714), resume(0x09b48724), inner(0x09b4872c), resume(0x09b48740),
    resume(0x09b48754), resume(0x09b48768), resume(0x09b4877c), resume(0x09b48790), resume(0x09b487a4),
    resume(0x09b487b8), resume(0x09b487cc), resume(0x09b487e0), resume(0x09b487f4), resume(0x09b48808),
    resume(0x09b4881c), resume(0x09b48830), inner(0x09b48838), resume(0x09b4884c), resume(0x09b48860),
    resume(0x09b48874), resume(0x09b48888), resume(0x09b4889c), resume(0x09b488b0), resume(0x09b488c4),
    inner(0x09b488cc), resume(0x09b488e0), resume(0x09b488f4), resume(0x09b48908), resume(0x09b4891c),
    resume(0x09b48930), resume(0x09b48944), resume(0x09b48958), resume(0x09b4896c), inner(0x09b48974),
    resume(0x09b48988), resume(0x09b4899c), resume(0x09b489b0), resume(0x09b489c4), resume(0x09b489d8),
    resume(0x09b489ec), resume(0x09b48a00), resume(0x09b48a14), inner(0x09b48a1c), resume(0x09b48a30),
    resume(0x09b48a44), resume(0x09b48a58), resume(0x09b48a6c), resume(0x09b48a80), resume(0x09b48a94),
    resume(0x09b48aa8), resume(0x09b48abc), resume(0x09b48ad0), inner(0x09b48ad8), resume(0x09b48aec),
    resume(0x09b48b00), resume(0x09b48b14), resume(0x09b48b28), resume(0x09b48b3c), resume(0x09b48b50),
    inner(0x09b48b58), resume(0x09b48b6c), resume(0x09b48b80), resume(0x09b48b94), resume(0x09b48ba8),
    resume(0x09b48bbc), resume(0x09b48bd0), resume(0x09b48be4), resume(0x09b48bf8), inner(0x09b48c00),
    resume(0x09b48c14), resume(0x09b48c28), resume(0x09b48c3c), resume(0x09b48c50), resume(0x09b48c64),
    resume(0x09b48c78), resume(0x09b48c8c), resume(0x09b48ca0), resume(0x09b48cb4), resume(0x09b48cc8),
    resume(0x09b48cdc), resume(0x09b48cf0), resume(0x09b48d04), resume(0x09b48d18), resume(0x09b48d2c),
    resume(0x09b48d40), resume(0x09b48d54), resume(0x09b48d68), resume(0x09b48d7c), resume(0x09b48d90),
    inner(0x09b48d98), resume(0x09b48dac), resume(0x09b48dc0), inner(0x09b48dc8), resume(0x09b48ddc),
    resume(0x09b48df0), resume(0x09b48e04), resume(0x09b48e18), resume(0x09b48e2c), resume(0x09b48e40),
    resume(0x09b48e54), inner(0x09b48e5c), resume(0x09b48e70), resume(0x09b48e84), resume(0x09b48e98),
    resume(0x09b48eac), resume(0x09b48ec0), resume(0x09b48ed4), resume(0x09b48ee8), inner(0x09b48ef0),
    resume(0x09b48f14), resume(0x09b48f28), resume(0x09b48f3c), resume(0x09b48f50), resume(0x09b48f64),
    resume(0x09b48f78), resume(0x09b48f8c), resume(0x09b48fa0), resume(0x09b48fb4), resume(0x09b48fc8),
    resume(0x09b48fdc), resume(0x09b48ff0), inner(0x09b48ff8), resume(0x09b49008), resume(0x09b4901c),
    resume(0x09b49030), resume(0x09b49044), resume(0x09b49058), resume(0x09b4906c), resume(0x09b49080),
    resume(0x09b49094), resume(0x09b490a8), resume(0x09b490bc), resume(0x09b490d0), inner(0x09b490d8),
    resume(0x09b490ec), resume(0x09b49100), resume(0x09b49114), resume(0x09b49128), resume(0x09b4913c),
    resume(0x09b49150), resume(0x09b49164), resume(0x09b49178), resume(0x09b4918c), resume(0x09b491a0),
    resume(0x09b491b4), inner(0x09b491bc), inner(0x09b491dc), resume(0x09b491ec), inner(0x09b491f0),
    resume(0x09b49200), resume(0x09b49214), resume(0x09b49228), resume(0x09b4923c), resume(0x09b49250),
    resume(0x09b49264), inner(0x09b4926c), resume(0x09b49280), resume(0x09b49294), resume(0x09b492a8),
    resume(0x09b492bc), resume(0x09b492d0), resume(0x09b492e4), resume(0x09b492f8), resume(0x09b4930c),
    resume(0x09b49320), resume(0x09b49334), resume(0x09b49348), resume(0x09b4935c), inner(0x09b49364),
    resume(0x09b49378), resume(0x09b4938c), resume(0x09b493a0), resume(0x09b493b4), resume(0x09b493c8),
    resume(0x09b493dc), resume(0x09b493f0), resume(0x09b49404), inner(0x09b4940c), resume(0x09b49420),
    resume(0x09b49434), resume(0x09b49448), resume(0x09b4945c), resume(0x09b49470), resume(0x09b49484),
    resume(0x09b49498), resume(0x09b494ac), resume(0x09b494c0), resume(0x09b494d4), resume(0x09b494e8),
    inner(0x09b494f0), resume(0x09b49504), resume(0x09b49518), resume(0x09b4952c), resume(0x09b49540),
    resume(0x09b49554), resume(0x09b49568), resume(0x09b4957c), resume(0x09b49590), resume(0x09b495a4),
    resume(0x09b495b8), resume(0x09b495cc), inner(0x09b495d4), resume(0x09b495e8), resume(0x09b495fc),
    resume(0x09b49610), resume(0x09b49624), resume(0x09b49638), resume(0x09b4964c), resume(0x09b49660),
    resume(0x09b49674), resume(0x09b49688), resume(0x09b4969c), resume(0x09b496b0), resume(0x09b496c4),
    resume(0x09b496d8), inner(0x09b496e0), resume(0x09b496f4), resume(0x09b49708), resume(0x09b4971c),
    resume(0x09b49730), resume(0x09b49744), resume(0x09b49758), resume(0x09b4976c), resume(0x09b49780),
    resume(0x09b49794), resume(0x09b497a8), resume(0x09b497bc), resume(0x09b497d0), resume(0x09b497e4),
    inner(0x09b497ec), resume(0x09b49800), resume(0x09b49814), resume(0x09b49828), resume(0x09b4983c),
    resume(0x09b49850), resume(0x09b49864), resume(0x09b49878), resume(0x09b4988c), resume(0x09b498a0),
    resume(0x09b498b4), resume(0x09b498c8), resume(0x09b498dc), inner(0x09b498e4), resume(0x09b498f8),
    resume(0x09b4990c), resume(0x09b49920), resume(0x09b49934), resume(0x09b49948), inner(0x09b49950),
    resume(0x09b49964), resume(0x09b49978), resume(0x09b499ac), resume(0x09b499c0), resume(0x09b499d4),
    resume(0x09b499e8), resume(0x09b499fc), resume(0x09b49a10), resume(0x09b49a24), resume(0x09b49a38),
    resume(0x09b49a4c), resume(0x09b49a60), inner(0x09b49a68), inner(0x09b49a6c), resume(0x09b49a7c),
    resume(0x09b49a90), resume(0x09b49aa4), resume(0x09b49ab8), resume(0x09b49acc), resume(0x09b49ae0),
    resume(0x09b49af4), resume(0x09b49b08), resume(0x09b49b1c), resume(0x09b49b30), inner(0x09b49b34),
    resume(0x09b49b44), resume(0x09b49b58), resume(0x09b49b6c), resume(0x09b49b80), resume(0x09b49b94),
    resume(0x09b49ba8), resume(0x09b49bbc), resume(0x09b49bd0), resume(0x09b49be4), resume(0x09b49bf8),
    resume(0x09b49c0c), resume(0x09b49c20), resume(0x09b49c34), resume(0x09b49c48), resume(0x09b49c5c),
    resume(0x09b49c70), resume(0x09b49c84), resume(0x09b49c98), inner(0x09b49ca0), resume(0x09b49cb4),
    resume(0x09b49cc8), resume(0x09b49cdc), resume(0x09b49cf0), resume(0x09b49d04), resume(0x09b49d18),
    resume(0x09b49d2c), resume(0x09b49d40), resume(0x09b49d54), resume(0x09b49d68), resume(0x09b49d7c),
    resume(0x09b49d90), resume(0x09b49da4), resume(0x09b49db8), inner(0x09b49dc0), resume(0x09b49dd4),
    resume(0x09b49de8), resume(0x09b49dfc), resume(0x09b49e10), resume(0x09b49e24), inner(0x09b49e2c),
    resume(0x09b49e40), resume(0x09b49e54), resume(0x09b49e68), resume(0x09b49e7c), resume(0x09b49e90),
    resume(0x09b49ea4), resume(0x09b49eb8), resume(0x09b49ecc), resume(0x09b49ee0), resume(0x09b49ef4),
    resume(0x09b49f08), resume(0x09b49f1c), resume(0x09b49f30), resume(0x09b49f44), resume(0x09b49f58),
    inner(0x09b49f60), inner(0x09b49f80), resume(0x09b49f90), inner(0x09b49f98), resume(0x09b49fa8),
    inner(0x09b49fac), resume(0x09b49fbc), resume(0x09b49fd0), resume(0x09b49fe4), resume(0x09b49ff8),
    resume(0x09b4a00c), inner(0x09b4a014), inner(0x09b4a034), resume(0x09b4a044), inner(0x09b4a04c),
    resume(0x09b4a05c), inner(0x09b4a060), resume(0x09b4a070), resume(0x09b4a084), resume(0x09b4a098),
    resume(0x09b4a0ac), resume(0x09b4a0c0), inner(0x09b4a0c8), resume(0x09b4a0dc), resume(0x09b4a0f0),
    resume(0x09b4a104), resume(0x09b4a118), resume(0x09b4a12c), resume(0x09b4a140), resume(0x09b4a154),
    resume(0x09b4a168), inner(0x09b4a170), resume(0x09b4a184), resume(0x09b4a198), resume(0x09b4a1ac),
    resume(0x09b4a1c0), resume(0x09b4a1d4), resume(0x09b4a1e8), resume(0x09b4a1fc), resume(0x09b4a210),
    inner(0x09b4a218), resume(0x09b4a22c), resume(0x09b4a240), resume(0x09b4a254), resume(0x09b4a268),
    resume(0x09b4a27c), resume(0x09b4a290), inner(0x09b4a298), inner(0x09b4a2b8), resume(0x09b4a2c8),
    inner(0x09b4a2d0), resume(0x09b4a2e4), resume(0x09b4a2f8), resume(0x09b4a30c), inner(0x09b4a314),
    resume(0x09b4a338), resume(0x09b4a34c), resume(0x09b4a360), resume(0x09b4a374), resume(0x09b4a388),
    resume(0x09b4a39c), resume(0x09b4a3b0), resume(0x09b4a3c4), resume(0x09b4a3d8), resume(0x09b4a3ec),
    resume(0x09b4a400), resume(0x09b4a414), inner(0x09b4a41c), inner(0x09b4a434), resume(0x09b4a444),
    inner(0x09b4a448), resume(0x09b4a458), resume(0x09b4a46c), resume(0x09b4a480), resume(0x09b4a494),
    resume(0x09b4a4a8), resume(0x09b4a4bc), resume(0x09b4a4d0), resume(0x09b4a4e4), resume(0x09b4a4f8),
    resume(0x09b4a50c), resume(0x09b4a520), resume(0x09b4a534), inner(0x09b4a53c), resume(0x09b4a550),
    resume(0x09b4a564), resume(0x09b4a578), resume(0x09b4a58c), resume(0x09b4a5a0), resume(0x09b4a5b4),
    inner(0x09b4a5bc), resume(0x09b4a5d0), resume(0x09b4a5e4), resume(0x09b4a5f8), resume(0x09b4a60c),
    resume(0x09b4a620), resume(0x09b4a634), inner(0x09b4a63c), resume(0x09b4a650), resume(0x09b4a664),
    resume(0x09b4a678), resume(0x09b4a68c), resume(0x09b4a6a0), resume(0x09b4a6b4), resume(0x09b4a6c8),
    inner(0x09b4a6d0), resume(0x09b4a6e4), resume(0x09b4a6f8), resume(0x09b4a70c), resume(0x09b4a720),
    resume(0x09b4a734), resume(0x09b4a748), resume(0x09b4a75c), inner(0x09b4a764), resume(0x09b4a778),
    resume(0x09b4a78c), resume(0x09b4a7a0), resume(0x09b4a7b4), resume(0x09b4a7c8), resume(0x09b4a7dc),
    resume(0x09b4a7f0), inner(0x09b4a7f8), resume(0x09b4a80c), resume(0x09b4a820), inner(0x09b4a828),
    resume(0x09b4a83c), resume(0x09b4a850), resume(0x09b4a864), inner(0x09b4a86c), resume(0x09b4a880),
    resume(0x09b4a894), resume(0x09b4a8a8), resume(0x09b4a8bc), resume(0x09b4a8d0), resume(0x09b4a8e4),
    resume(0x09b4a8f8), resume(0x09b4a90c), resume(0x09b4a920), resume(0x09b4a934), resume(0x09b4a948),
    resume(0x09b4a95c), resume(0x09b4a970), inner(0x09b4a978), resume(0x09b4a98c), resume(0x09b4a9a0),
    resume(0x09b4a9b4), resume(0x09b4a9c8), resume(0x09b4a9dc), resume(0x09b4a9f0), resume(0x09b4aa04),
    resume(0x09b4aa18), inner(0x09b4aa20), resume(0x09b4aa34), resume(0x09b4aa48), resume(0x09b4aa5c),
    resume(0x09b4aa70), resume(0x09b4aa84), inner(0x09b4aa8c), resume(0x09b4aaa0), resume(0x09b4aab4),
    resume(0x09b4aac8), resume(0x09b4aadc), resume(0x09b4aaf0), resume(0x09b4ab04), inner(0x09b4ab0c),
    resume(0x09b4ab20), resume(0x09b4ab34), resume(0x09b4ab48), resume(0x09b4ab5c), resume(0x09b4ab70),
    resume(0x09b4ab84), resume(0x09b4ab98), resume(0x09b4abac), resume(0x09b4abc0), resume(0x09b4abd4),
    resume(0x09b4abe8), resume(0x09b4abfc), resume(0x09b4ac10), resume(0x09b4ac24), resume(0x09b4ac38),
    resume(0x09b4ac4c), resume(0x09b4ac60), inner(0x09b4ac68), resume(0x09b4ac7c), resume(0x09b4ac90),
    resume(0x09b4aca4), resume(0x09b4acb8), resume(0x09b4accc), resume(0x09b4ace0), resume(0x09b4acf4),
    resume(0x09b4ad08), resume(0x09b4ad1c), resume(0x09b4ad30), resume(0x09b4ad44), resume(0x09b4ad58),
    resume(0x09b4ad6c), resume(0x09b4ad80), resume(0x09b4ad94), inner(0x09b4ad9c), resume(0x09b4adb0),
    resume(0x09b4adc4), resume(0x09b4add8), resume(0x09b4adec), resume(0x09b4ae00), resume(0x09b4ae14),
    resume(0x09b4ae28), resume(0x09b4ae3c), resume(0x09b4ae50), resume(0x09b4ae64), resume(0x09b4ae78),
    inner(0x09b4ae80), resume(0x09b4ae94), resume(0x09b4aea8), resume(0x09b4aebc), resume(0x09b4aed0),
    resume(0x09b4aee4), resume(0x09b4aef8), resume(0x09b4af0c), resume(0x09b4af20), resume(0x09b4af34),
    inner(0x09b4af3c), resume(0x09b4af50), resume(0x09b4af64), resume(0x09b4af78), resume(0x09b4af8c),
    resume(0x09b4afa0), resume(0x09b4afb4), inner(0x09b4afbc), resume(0x09b4afd0), resume(0x09b4afe4),
    resume(0x09b4aff8), resume(0x09b4b00c), resume(0x09b4b02c), inner(0x09b4b03c), inner(0x09b4b040),
    resume(0x09b4b050), resume(0x09b4b064), resume(0x09b4b078), resume(0x09b4b08c), resume(0x09b4b0a0),
    inner(0x09b4b0a4), inner(0x09b4b0ac));
// The three saved registers and their places in the frame, used both to open it and to close it.
// ra comes first in the layout because the exit brings it back in a step of its own, before s1 and
// s0.
constexpr kit::frame_layout MOTION_CUE_SET_B_FRAME{
    CUE_DISPATCH_FRAME, {{R_RA, CUE_FRAME_RA}, {R_S1, CUE_FRAME_S1}, {R_S0, CUE_FRAME_S0}}};
// Dispatcher, timelines and exit share this one body, which is why a timeline can end with a plain
// goto and why the entry list above covers them all. Each KIT_LABEL marks a guest address at which
// the routine can also be entered, so code placed after a label may rely only on the registers
// such an entry brings, not on what the lines before it computed.
KIT_BODY(motion_cue_set_b) {
  KIT_BEGIN(motion_cue_set_b);
  KIT_FRAME_OPEN(MOTION_CUE_SET_B_FRAME);
  // The frame has to be open before this line, since opening it saves the caller's s1 and s0,
  // which are overwritten here. Both registers keep their value across the calls that follow, so
  // neither the actor nor the work block is looked up again.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), CUE_WORK_BLOCK);
  KIT_CALL(0x09b47e84, eboot::actor_id666_matches_record);
  // Only the low byte of the result counts, and only the value 1 is a match. A result of 0x101
  // would pass, as 0x101 & 0xFF is 1, while 2 would not.
  reg(R_V1) = reg(R_V0) & 0xFF;
  // Set ahead of the kind test for the bank 1 call further down, which does not load a2 itself. A
  // call inserted between here and there could change a2 and with it the bank mode.
  reg(R_A2) = BANK_MODE_1;
  if (reg(R_V1) != 1) {
    // Without a match the bank step is skipped, so the sound word keeps its earlier value and only
    // the cues run. The motion code is loaded here because this way jumps past the load that the
    // other two ways share.
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + CUE_WORK_MOTION_CODE));
    goto range_test;
  }
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // Both kinds use bank mode 2. The kind is tested again inside some timelines, because the choice
  // made here is not kept in any register.
  if (reg(R_V1) == KIND_52 || reg(R_V1) == KIND_85) {
    KIT_LABEL(0x09b47eb8);
    // The manager's address is itself read from memory at each dispatch, and the area number is an
    // unsigned 16-bit value from the actor. Together with the mode in a2 these are the three
    // arguments of the bank call.
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE_2;
    KIT_CALL(0x09b47ec4, eboot::sound_bank_select);
    // The result is stored before the timeline is reached, so cue routines called later find the
    // new word in the actor and not the one from the previous dispatch.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  } else {
    // The bank-1 call reads the SoundManager word through v0's upper half, set on this way.
    reg(R_V0) = SOUND_MANAGER_PTR & 0xFFFF0000u;
    KIT_LABEL(0x09b47ed4);
    // The two halves of SOUND_MANAGER_PTR add up to the full address again, so this reads the same
    // word as the branch above. An entry at the label must bring the upper half in v0.
    reg(R_A0) = psp_load_u32(kit::add(reg(R_V0), SOUND_MANAGER_PTR & 0xFFFFu));
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    // a2 is still 1 from the line before the first test, as only memory reads and comparisons lie
    // between. That is how this call gets its mode although the branch sets only a0 and a1.
    KIT_CALL(0x09b47ed8, eboot::sound_bank_select);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  KIT_LABEL(0x09b47ee4);
  // The motion code is read after the bank call because v1 does not survive a call. It is a signed
  // 16-bit field widened to 32 bits, which keeps a negative code far outside the range tested
  // next.
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + CUE_WORK_MOTION_CODE));
  KIT_LABEL(0x09b47ee8);  // the range test, the code in v1
range_test:
  // One unsigned comparison covers both ends of the range, since codes below 1001 wrap to very
  // large numbers. Code 1001 becomes 0 and 1088 becomes 87, both accepted; 1089 becomes 88 and
  // fails, 1000 becomes 0xFFFFFFFF and fails, and a code of -1 becomes 0xFFFFFC16 and fails.
  reg(R_V1) = kit::sub(reg(R_V1), CUE_FIRST_CODE);
  reg(R_AT) = reg(R_V1) < CUE_CODES_2 ? 1 : 0;
  if (reg(R_AT) == 0) {
    // The second entry of the exit does not restore ra, so this way has to do it first. Jumping to
    // cue_exit_tail without it would return to wherever the last call left ra pointing.
    KIT_FRAME_RELOAD_RA();
    goto cue_exit_tail;
  }
  reg(R_A0) = CUE_TABLE_2;
  // Each table entry is one 32-bit guest address, so index 87 for code 1088 is read 348 bytes past
  // the start. The table has 88 entries and the body 62 timelines, so the number of a timeline is
  // not its code minus 1000 throughout; which list belongs to a code can only be learned from the
  // table.
  reg(R_V1) = psp_load_u32(CUE_TABLE_2 + 4 * reg(R_V1));
  KIT_JUMP(reg(R_V1));

  // The timelines, each reached only through the table, in guest order; every cue is one call
  // of a cue routine, and every return address is an entry. Each ends at the exit.

  // 0x09b47f14
  KIT_LABEL(0x09b47f14);
  // The plainest form of a list: the frame, the sound and the joint go in, and nothing is taken
  // from the result. A cue with its call takes 20 guest bytes, so three of them lead from
  // 0x09b47f14 to 0x09b47f50, the last return address. No line tests the frame; a run of the
  // timeline makes all three calls.
  CUE(R_S1, 48, 83, 19); KIT_CALL(0x09b47f20, actor_motion_frame_sound);
  CUE(R_S1, 160, 63, 19); KIT_CALL(0x09b47f34, actor_motion_frame_sound);
  CUE(R_S1, 286, 64, 19); KIT_CALL(0x09b47f48, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b47f58: picked sounds: 63 (4/8), else none (-1)
  KIT_LABEL(0x09b47f58);
  // Both candidates are sound 63 with weight 2, so their chances add up to 4 in 8. Writing it as
  // two equal candidates gives one sound a chance of silence through the same routine that
  // elsewhere chooses between two.
  PICK(63, 2, 63, 2); KIT_CALL(0x09b47f6c, eboot::random_pick_two_weighted);
  // The picked sound is taken straight from v0, so this cue has to be the first call after the
  // pick; any call in between would replace v0. When the pick is none, -1 is passed on as the
  // sound number without a test here.
  CUE(R_S1, 52, reg(R_V0), 19); KIT_CALL(0x09b47f80, actor_motion_frame_sound);
  CUE(R_S1, 28, 1, 9); KIT_CALL(0x09b47f94, actor_motion_frame_sound);
  CUE(R_S1, 80, 1, 14); KIT_CALL(0x09b47fa8, actor_motion_frame_sound);
  CUE(R_S1, 20, 3, 27); KIT_CALL(0x09b47fbc, actor_motion_frame_sound);
  CUE(R_S1, 60, 3, 23); KIT_CALL(0x09b47fd0, actor_motion_frame_sound);
  CUE(R_S1, 118, 3, 27); KIT_CALL(0x09b47fe4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b47ff4: picked sounds: 64 (2/8) or 65 (2/8), else none (-1)
  KIT_LABEL(0x09b47ff4);
  // Weights 2 and 2 leave 4 of the 8 parts for no sound. The pick concerns only the joint 19 cue
  // at frame 56; the other six cues of this list have fixed sounds and play on either outcome.
  PICK(64, 2, 65, 2); KIT_CALL(0x09b48008, eboot::random_pick_two_weighted);
  CUE(R_S1, 56, reg(R_V0), 19); KIT_CALL(0x09b4801c, actor_motion_frame_sound);
  CUE(R_S1, 18, 0, 9); KIT_CALL(0x09b48030, actor_motion_frame_sound);
  CUE(R_S1, 50, 0, 14); KIT_CALL(0x09b48044, actor_motion_frame_sound);
  CUE(R_S1, 82, 6, 9); KIT_CALL(0x09b48058, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b4806c, actor_motion_frame_sound);
  CUE(R_S1, 50, 3, 23); KIT_CALL(0x09b48080, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 27); KIT_CALL(0x09b48094, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b480a4: picked sounds: 64 (2/8) or 65 (2/8), else none (-1)
  KIT_LABEL(0x09b480a4);
  PICK(64, 2, 65, 2); KIT_CALL(0x09b480b8, eboot::random_pick_two_weighted);
  CUE(R_S1, 56, reg(R_V0), 19); KIT_CALL(0x09b480cc, actor_motion_frame_sound);
  // From here on the list has the frames and sounds of the timeline before it with joints 9 and 14
  // exchanged and 23 and 27 exchanged: 18/0/9 there is 18/0/14 here, and 14/3/27 is 14/3/23. A
  // change of timing in one of the two usually belongs in the other as well.
  CUE(R_S1, 18, 0, 14); KIT_CALL(0x09b480e0, actor_motion_frame_sound);
  CUE(R_S1, 50, 0, 9); KIT_CALL(0x09b480f4, actor_motion_frame_sound);
  CUE(R_S1, 82, 6, 14); KIT_CALL(0x09b48108, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 23); KIT_CALL(0x09b4811c, actor_motion_frame_sound);
  CUE(R_S1, 50, 3, 27); KIT_CALL(0x09b48130, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 23); KIT_CALL(0x09b48144, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48154: picked sounds: 60 (1/8) or 61 (2/8), else none (-1); 65 (3/8), else none (-1)
  KIT_LABEL(0x09b48154);
  // The weights 1 and 2 favour the second sound: 60 has one part in eight, 61 has two, and five
  // parts stay silent.
  PICK(60, 1, 61, 2); KIT_CALL(0x09b48168, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b4817c, actor_motion_frame_sound);
  // The second pick waits until the first one has been used, because both return their sound in
  // v0. Its weights 1 and 2 are for the same sound, so 65 has 3 parts in 8.
  PICK(65, 1, 65, 2); KIT_CALL(0x09b48198, eboot::random_pick_two_weighted);
  CUE(R_S1, 54, reg(R_V0), 19); KIT_CALL(0x09b481ac, actor_motion_frame_sound);
  CUE(R_S1, 20, 0, 14); KIT_CALL(0x09b481c0, actor_motion_frame_sound);
  CUE(R_S1, 26, 2, 9); KIT_CALL(0x09b481d4, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 23); KIT_CALL(0x09b481e8, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b481fc, actor_motion_frame_sound);
  CUE(R_S1, 38, 3, 23); KIT_CALL(0x09b48210, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48220: picked sounds: 60 (1/8) or 61 (2/8), else none (-1); 65 (3/8), else none (-1)
  KIT_LABEL(0x09b48220);
  PICK(60, 1, 61, 2); KIT_CALL(0x09b48234, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b48248, actor_motion_frame_sound);
  PICK(65, 1, 65, 2); KIT_CALL(0x09b48264, eboot::random_pick_two_weighted);
  CUE(R_S1, 54, reg(R_V0), 19); KIT_CALL(0x09b48278, actor_motion_frame_sound);
  // The same frames and sounds as the list before it, with joint 9 for 14, 14 for 9, 27 for 23 and
  // 23 for 27. The two picks and the joint 19 cues fed by them are alike in both.
  CUE(R_S1, 20, 0, 9); KIT_CALL(0x09b4828c, actor_motion_frame_sound);
  CUE(R_S1, 26, 2, 14); KIT_CALL(0x09b482a0, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b482b4, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 23); KIT_CALL(0x09b482c8, actor_motion_frame_sound);
  CUE(R_S1, 38, 3, 27); KIT_CALL(0x09b482dc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b482ec: kinds 52 and 85 add 10/79/19 before the shared list
  KIT_LABEL(0x09b482ec);
  // The helper has put the actor in a0 whatever it returns, which is what lets the shared list
  // below start with a cue that does not set a0. Kinds 52 and 85 make eleven calls here, other
  // kinds ten.
  if (kind_is_52_or_85()) {
    KIT_LABEL(0x09b4830c);
    cue_on_a0(10, 79, 19); KIT_CALL(0x09b48314, actor_motion_frame_sound);
    // The extra cue's call may have changed a0, so the actor is put back for the first cue of the
    // shared list. Other kinds skip this line and still have the actor in a0 from the test.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b48320);
  // Both ways meet here with the actor in a0. The next cue and those after it load a0 from s1
  // themselves, so only this first one depends on the state left by the gate.
  cue_on_a0(10, 1, 9); KIT_CALL(0x09b48328, actor_motion_frame_sound);
  CUE(R_S1, 46, 0, 14); KIT_CALL(0x09b4833c, actor_motion_frame_sound);
  CUE(R_S1, 68, 0, 9); KIT_CALL(0x09b48350, actor_motion_frame_sound);
  CUE(R_S1, 104, 0, 14); KIT_CALL(0x09b48364, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b48378, actor_motion_frame_sound);
  CUE(R_S1, 18, 18, 23); KIT_CALL(0x09b4838c, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 23); KIT_CALL(0x09b483a0, actor_motion_frame_sound);
  CUE(R_S1, 74, 18, 23); KIT_CALL(0x09b483b4, actor_motion_frame_sound);
  CUE(R_S1, 76, 3, 27); KIT_CALL(0x09b483c8, actor_motion_frame_sound);
  CUE(R_S1, 108, 3, 23); KIT_CALL(0x09b483dc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b483ec: picked sounds: 45 (6/8) or 46 (2/8)
  KIT_LABEL(0x09b483ec);
  // Weights 6 and 2 fill all eight parts, so one of the two sounds comes back on each run: 45
  // three times out of four on average and 46 otherwise. There is no -1 case as there is in the
  // picks with smaller weights.
  PICK(45, 6, 46, 2); KIT_CALL(0x09b48400, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b48414, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b48428, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b4843c, actor_motion_frame_sound);
  CUE(R_S1, 40, 2, 9); KIT_CALL(0x09b48450, actor_motion_frame_sound);
  CUE(R_S1, 44, 9, 3); KIT_CALL(0x09b48464, actor_motion_frame_sound);
  CUE(R_S1, 88, 1, 9); KIT_CALL(0x09b48478, actor_motion_frame_sound);
  CUE(R_S1, 104, 1, 14); KIT_CALL(0x09b4848c, actor_motion_frame_sound);
  CUE(R_S1, 116, 0, 9); KIT_CALL(0x09b484a0, actor_motion_frame_sound);
  CUE(R_S1, 46, 5, 27); KIT_CALL(0x09b484b4, actor_motion_frame_sound);
  CUE(R_S1, 52, 4, 23); KIT_CALL(0x09b484c8, actor_motion_frame_sound);
  CUE(R_S1, 82, 4, 27); KIT_CALL(0x09b484dc, actor_motion_frame_sound);
  CUE(R_S1, 102, 3, 23); KIT_CALL(0x09b484f0, actor_motion_frame_sound);
  CUE(R_S1, 114, 3, 27); KIT_CALL(0x09b48504, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48514: picked sounds: 45 (6/8) or 46 (2/8); 60 (4/8) or 61 (4/8)
  KIT_LABEL(0x09b48514);
  PICK(45, 6, 46, 2); KIT_CALL(0x09b48528, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b4853c, actor_motion_frame_sound);
  // An even choice, 4 parts against 4, again with none left for silence. It is made after the
  // first picked sound has been used and serves the cue at frame 92; taking it earlier would lose
  // the sound chosen for frame 4.
  PICK(60, 4, 61, 4); KIT_CALL(0x09b48558, eboot::random_pick_two_weighted);
  CUE(R_S1, 92, reg(R_V0), 19); KIT_CALL(0x09b4856c, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b48580, actor_motion_frame_sound);
  CUE(R_S1, 54, 9, 3); KIT_CALL(0x09b48594, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b485a8, actor_motion_frame_sound);
  CUE(R_S1, 52, 2, 14); KIT_CALL(0x09b485bc, actor_motion_frame_sound);
  CUE(R_S1, 74, 1, 9); KIT_CALL(0x09b485d0, actor_motion_frame_sound);
  CUE(R_S1, 108, 6, 9); KIT_CALL(0x09b485e4, actor_motion_frame_sound);
  CUE(R_S1, 46, 5, 23); KIT_CALL(0x09b485f8, actor_motion_frame_sound);
  CUE(R_S1, 62, 4, 27); KIT_CALL(0x09b4860c, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 23); KIT_CALL(0x09b48620, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48630
  KIT_LABEL(0x09b48630);
  // This cue goes through actor_motion_frame_sound_ex and has a fifth number, 3 here and 10 in the
  // cue at frame 78. The remaining cues of the list use the plain routine with three numbers, so
  // the macro and the routine name have to be changed together.
  CUE_P(R_S1, 54, 88, 19, 3); KIT_CALL(0x09b48640, actor_motion_frame_sound_ex);
  CUE(R_S1, 4, 35, 19); KIT_CALL(0x09b48654, actor_motion_frame_sound);
  CUE_P(R_S1, 78, 15, 19, 10); KIT_CALL(0x09b4866c, actor_motion_frame_sound_ex);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b48680, actor_motion_frame_sound);
  CUE(R_S1, 8, 18, 9); KIT_CALL(0x09b48694, actor_motion_frame_sound);
  CUE(R_S1, 8, 3, 27); KIT_CALL(0x09b486a8, actor_motion_frame_sound);
  CUE(R_S1, 50, 5, 27); KIT_CALL(0x09b486bc, actor_motion_frame_sound);
  CUE(R_S1, 52, 4, 23); KIT_CALL(0x09b486d0, actor_motion_frame_sound);
  CUE(R_S1, 52, 20, 3); KIT_CALL(0x09b486e4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b486f4: 10/96/19 for kinds 52 and 85 only
  KIT_LABEL(0x09b486f4);
  // For a kind other than 52 or 85 the timeline makes no call at all and a0 still holds the kind.
  // That is harmless on this way, because the exit reads its values from the frame and not from
  // a0.
  if (!kind_in_a0_is_52_or_85()) goto cue_exit;
  KIT_LABEL(0x09b48714);
  cue_on_a0(10, 96, 19); KIT_CALL(0x09b4871c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4872c
  KIT_LABEL(0x09b4872c);
  // Sounds 61 and 60 take turns on joint 19 at frames 2, 12, 30, 46 and 64. The later groups
  // alternate by joint instead: sound 2 on 9 and 14, then sound 5 on 23 and 27. Frame 64 appears
  // once in each group, as three separate calls.
  CUE(R_S1, 2, 61, 19); KIT_CALL(0x09b48738, actor_motion_frame_sound);
  CUE(R_S1, 12, 60, 19); KIT_CALL(0x09b4874c, actor_motion_frame_sound);
  CUE(R_S1, 30, 61, 19); KIT_CALL(0x09b48760, actor_motion_frame_sound);
  CUE(R_S1, 46, 60, 19); KIT_CALL(0x09b48774, actor_motion_frame_sound);
  CUE(R_S1, 64, 61, 19); KIT_CALL(0x09b48788, actor_motion_frame_sound);
  CUE(R_S1, 22, 2, 9); KIT_CALL(0x09b4879c, actor_motion_frame_sound);
  CUE(R_S1, 30, 2, 14); KIT_CALL(0x09b487b0, actor_motion_frame_sound);
  CUE(R_S1, 54, 2, 9); KIT_CALL(0x09b487c4, actor_motion_frame_sound);
  CUE(R_S1, 64, 2, 14); KIT_CALL(0x09b487d8, actor_motion_frame_sound);
  CUE(R_S1, 32, 5, 23); KIT_CALL(0x09b487ec, actor_motion_frame_sound);
  CUE(R_S1, 36, 5, 27); KIT_CALL(0x09b48800, actor_motion_frame_sound);
  CUE(R_S1, 64, 5, 23); KIT_CALL(0x09b48814, actor_motion_frame_sound);
  CUE(R_S1, 70, 5, 27); KIT_CALL(0x09b48828, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48838
  KIT_LABEL(0x09b48838);
  // Seven fixed cues and no kind test. Joint 23 has a single cue, at frame 100, and 27 has none,
  // so the list does not follow the paired pattern that many of the others have.
  CUE(R_S1, 10, 66, 19); KIT_CALL(0x09b48844, actor_motion_frame_sound);
  CUE(R_S1, 40, 46, 19); KIT_CALL(0x09b48858, actor_motion_frame_sound);
  CUE(R_S1, 8, 8, 3); KIT_CALL(0x09b4886c, actor_motion_frame_sound);
  CUE(R_S1, 52, 9, 19); KIT_CALL(0x09b48880, actor_motion_frame_sound);
  CUE(R_S1, 116, 1, 14); KIT_CALL(0x09b48894, actor_motion_frame_sound);
  CUE(R_S1, 128, 1, 9); KIT_CALL(0x09b488a8, actor_motion_frame_sound);
  CUE(R_S1, 100, 3, 23); KIT_CALL(0x09b488bc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b488cc
  KIT_LABEL(0x09b488cc);
  // Sounds 81 and 82 alternate at frames 30, 108, 170 and 250, followed by 53 and 63 at 316 and
  // 486. The last two cues go back to frames 250 and 272 for joint 14, so the end of the list is
  // not the end of the motion.
  CUE(R_S1, 30, 81, 19); KIT_CALL(0x09b488d8, actor_motion_frame_sound);
  CUE(R_S1, 108, 82, 19); KIT_CALL(0x09b488ec, actor_motion_frame_sound);
  CUE(R_S1, 170, 81, 19); KIT_CALL(0x09b48900, actor_motion_frame_sound);
  CUE(R_S1, 250, 82, 19); KIT_CALL(0x09b48914, actor_motion_frame_sound);
  CUE(R_S1, 316, 53, 19); KIT_CALL(0x09b48928, actor_motion_frame_sound);
  CUE(R_S1, 486, 63, 19); KIT_CALL(0x09b4893c, actor_motion_frame_sound);
  CUE(R_S1, 250, 6, 14); KIT_CALL(0x09b48950, actor_motion_frame_sound);
  CUE(R_S1, 272, 6, 14); KIT_CALL(0x09b48964, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48974
  KIT_LABEL(0x09b48974);
  // The list opens with a cue for joint 3, where most of the others open with joint 19. Joint 23
  // gets sound 3 twice, at frames 76 and 110, without a matching cue on 27.
  CUE(R_S1, 2, 16, 3); KIT_CALL(0x09b48980, actor_motion_frame_sound);
  CUE(R_S1, 34, 61, 19); KIT_CALL(0x09b48994, actor_motion_frame_sound);
  CUE(R_S1, 30, 2, 9); KIT_CALL(0x09b489a8, actor_motion_frame_sound);
  CUE(R_S1, 78, 18, 9); KIT_CALL(0x09b489bc, actor_motion_frame_sound);
  CUE(R_S1, 140, 0, 9); KIT_CALL(0x09b489d0, actor_motion_frame_sound);
  CUE(R_S1, 160, 6, 14); KIT_CALL(0x09b489e4, actor_motion_frame_sound);
  CUE(R_S1, 76, 3, 23); KIT_CALL(0x09b489f8, actor_motion_frame_sound);
  CUE(R_S1, 110, 3, 23); KIT_CALL(0x09b48a0c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48a1c
  KIT_LABEL(0x09b48a1c);
  // Joint 11 is used for the cues at frames 84 and 118, between those of joints 14 and 9. Sound 18
  // occurs twice on joint 14, at frames 2 and 66, the second time four frames after sound 6 on the
  // same joint.
  CUE(R_S1, 24, 83, 19); KIT_CALL(0x09b48a28, actor_motion_frame_sound);
  CUE(R_S1, 190, 41, 19); KIT_CALL(0x09b48a3c, actor_motion_frame_sound);
  CUE(R_S1, 2, 18, 14); KIT_CALL(0x09b48a50, actor_motion_frame_sound);
  CUE(R_S1, 62, 6, 14); KIT_CALL(0x09b48a64, actor_motion_frame_sound);
  CUE(R_S1, 66, 18, 14); KIT_CALL(0x09b48a78, actor_motion_frame_sound);
  CUE(R_S1, 84, 8, 11); KIT_CALL(0x09b48a8c, actor_motion_frame_sound);
  CUE(R_S1, 118, 16, 11); KIT_CALL(0x09b48aa0, actor_motion_frame_sound);
  CUE(R_S1, 148, 1, 9); KIT_CALL(0x09b48ab4, actor_motion_frame_sound);
  CUE(R_S1, 164, 4, 23); KIT_CALL(0x09b48ac8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48ad8
  KIT_LABEL(0x09b48ad8);
  CUE(R_S1, 60, 83, 19); KIT_CALL(0x09b48ae4, actor_motion_frame_sound);
  CUE(R_S1, 200, 53, 19); KIT_CALL(0x09b48af8, actor_motion_frame_sound);
  CUE(R_S1, 38, 16, 9); KIT_CALL(0x09b48b0c, actor_motion_frame_sound);
  // The only cue in this routine that gives sound 6 to joint 27; in the other lists that sound
  // goes to joint 9 or 14. The last number is the joint, so 4/6/27 means frame 4, sound 6, joint
  // 27.
  CUE(R_S1, 4, 6, 27); KIT_CALL(0x09b48b20, actor_motion_frame_sound);
  CUE(R_S1, 162, 17, 11); KIT_CALL(0x09b48b34, actor_motion_frame_sound);
  CUE(R_S1, 180, 7, 3); KIT_CALL(0x09b48b48, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48b58
  KIT_LABEL(0x09b48b58);
  CUE(R_S1, 60, 92, 19); KIT_CALL(0x09b48b64, actor_motion_frame_sound);
  CUE(R_S1, 100, 88, 19); KIT_CALL(0x09b48b78, actor_motion_frame_sound);
  CUE(R_S1, 18, 34, 19); KIT_CALL(0x09b48b8c, actor_motion_frame_sound);
  CUE(R_S1, 274, 61, 19); KIT_CALL(0x09b48ba0, actor_motion_frame_sound);
  CUE(R_S1, 354, 64, 19); KIT_CALL(0x09b48bb4, actor_motion_frame_sound);
  CUE(R_S1, 20, 1, 14); KIT_CALL(0x09b48bc8, actor_motion_frame_sound);
  CUE(R_S1, 298, 6, 14); KIT_CALL(0x09b48bdc, actor_motion_frame_sound);
  // Frame 100 has now been used twice on joint 19, with sound 88 near the top and sound 25 here.
  // They are two calls with return addresses 0x09b48b80 and 0x09b48bf8, and neither replaces the
  // other in this list.
  CUE(R_S1, 100, 25, 19); KIT_CALL(0x09b48bf0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48c00
  KIT_LABEL(0x09b48c00);
  // The longest list without a kind test: twenty calls on each run, for any of the kinds. It
  // starts at frame 156 and then goes back to 22, as the cues stand in groups by joint and sound
  // and not by time.
  CUE(R_S1, 156, 87, 19); KIT_CALL(0x09b48c0c, actor_motion_frame_sound);
  CUE(R_S1, 22, 45, 19); KIT_CALL(0x09b48c20, actor_motion_frame_sound);
  CUE(R_S1, 66, 46, 19); KIT_CALL(0x09b48c34, actor_motion_frame_sound);
  CUE(R_S1, 112, 45, 19); KIT_CALL(0x09b48c48, actor_motion_frame_sound);
  CUE(R_S1, 238, 60, 19); KIT_CALL(0x09b48c5c, actor_motion_frame_sound);
  CUE(R_S1, 254, 61, 19); KIT_CALL(0x09b48c70, actor_motion_frame_sound);
  CUE(R_S1, 276, 41, 19); KIT_CALL(0x09b48c84, actor_motion_frame_sound);
  CUE(R_S1, 170, 18, 27); KIT_CALL(0x09b48c98, actor_motion_frame_sound);
  CUE(R_S1, 182, 19, 3); KIT_CALL(0x09b48cac, actor_motion_frame_sound);
  CUE(R_S1, 200, 8, 3); KIT_CALL(0x09b48cc0, actor_motion_frame_sound);
  CUE(R_S1, 220, 7, 3); KIT_CALL(0x09b48cd4, actor_motion_frame_sound);
  CUE(R_S1, 32, 4, 27); KIT_CALL(0x09b48ce8, actor_motion_frame_sound);
  CUE(R_S1, 80, 4, 23); KIT_CALL(0x09b48cfc, actor_motion_frame_sound);
  CUE(R_S1, 130, 4, 27); KIT_CALL(0x09b48d10, actor_motion_frame_sound);
  // Sound 11 comes in here at frames 32, 72 and 118, and sound 18 in the three lines after these
  // at 36, 76 and 122. Each 18 is four frames behind the 11 on the same joint, 9, 14 and 9, so
  // moving one of them means moving its partner.
  CUE(R_S1, 32, 11, 9); KIT_CALL(0x09b48d24, actor_motion_frame_sound);
  CUE(R_S1, 72, 11, 14); KIT_CALL(0x09b48d38, actor_motion_frame_sound);
  CUE(R_S1, 118, 11, 9); KIT_CALL(0x09b48d4c, actor_motion_frame_sound);
  CUE(R_S1, 36, 18, 9); KIT_CALL(0x09b48d60, actor_motion_frame_sound);
  CUE(R_S1, 76, 18, 14); KIT_CALL(0x09b48d74, actor_motion_frame_sound);
  CUE(R_S1, 122, 18, 9); KIT_CALL(0x09b48d88, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48d98
  KIT_LABEL(0x09b48d98);
  // Two cues two frames apart, on joints 19 and 14. Even so short a list needs both return
  // addresses among the entries and the jump to the exit, as the next timeline follows directly
  // behind it.
  CUE(R_S1, 2, 35, 19); KIT_CALL(0x09b48da4, actor_motion_frame_sound);
  CUE(R_S1, 4, 19, 14); KIT_CALL(0x09b48db8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48dc8
  KIT_LABEL(0x09b48dc8);
  // This list and the next one form a pair. Sound 33 on joint 19 is common to both, and the six
  // cues after it exchange joints 9 and 14 and joints 23 and 27.
  CUE(R_S1, 2, 33, 19); KIT_CALL(0x09b48dd4, actor_motion_frame_sound);
  CUE(R_S1, 18, 11, 14); KIT_CALL(0x09b48de8, actor_motion_frame_sound);
  CUE(R_S1, 90, 6, 14); KIT_CALL(0x09b48dfc, actor_motion_frame_sound);
  CUE(R_S1, 92, 1, 9); KIT_CALL(0x09b48e10, actor_motion_frame_sound);
  CUE(R_S1, 34, 4, 27); KIT_CALL(0x09b48e24, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 23); KIT_CALL(0x09b48e38, actor_motion_frame_sound);
  CUE(R_S1, 92, 3, 27); KIT_CALL(0x09b48e4c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48e5c
  KIT_LABEL(0x09b48e5c);
  CUE(R_S1, 2, 33, 19); KIT_CALL(0x09b48e68, actor_motion_frame_sound);
  // Exchanged against the list before: 18/11/14 becomes 18/11/9 and 92/3/27 becomes 92/3/23.
  // Frames and sounds are equal line for line, so the two can be compared directly after an edit.
  CUE(R_S1, 18, 11, 9); KIT_CALL(0x09b48e7c, actor_motion_frame_sound);
  CUE(R_S1, 90, 6, 9); KIT_CALL(0x09b48e90, actor_motion_frame_sound);
  CUE(R_S1, 92, 1, 14); KIT_CALL(0x09b48ea4, actor_motion_frame_sound);
  CUE(R_S1, 34, 4, 23); KIT_CALL(0x09b48eb8, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 27); KIT_CALL(0x09b48ecc, actor_motion_frame_sound);
  CUE(R_S1, 92, 3, 23); KIT_CALL(0x09b48ee0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b48ef0: kind 62 runs its own copy of the list, the only one with 114/37/19
  KIT_LABEL(0x09b48ef0);
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  reg(R_V0) = KIND_62;
  // The actor is loaded before the comparison is used, because both branches begin with a cue that
  // does not set a0.
  reg(R_A0) = reg(R_S1);
  // Kind 62 makes twelve calls and leaves from inside this branch; other kinds make eleven in the
  // list below. Apart from 114/37/19 the cues are equal in number, order and values, so a change
  // to any shared cue has to be made in both copies.
  if (reg(R_V1) == reg(R_V0)) {
    cue_on_a0(168, 78, 19); KIT_CALL(0x09b48f0c, actor_motion_frame_sound);
    CUE(R_S1, 2, 34, 19); KIT_CALL(0x09b48f20, actor_motion_frame_sound);
    CUE(R_S1, 32, 35, 19); KIT_CALL(0x09b48f34, actor_motion_frame_sound);
    CUE(R_S1, 90, 36, 19); KIT_CALL(0x09b48f48, actor_motion_frame_sound);
    CUE(R_S1, 114, 37, 19); KIT_CALL(0x09b48f5c, actor_motion_frame_sound);
    CUE(R_S1, 266, 63, 19); KIT_CALL(0x09b48f70, actor_motion_frame_sound);
    CUE(R_S1, 22, 1, 14); KIT_CALL(0x09b48f84, actor_motion_frame_sound);
    CUE(R_S1, 28, 0, 9); KIT_CALL(0x09b48f98, actor_motion_frame_sound);
    CUE(R_S1, 310, 1, 14); KIT_CALL(0x09b48fac, actor_motion_frame_sound);
    CUE(R_S1, 320, 0, 9); KIT_CALL(0x09b48fc0, actor_motion_frame_sound);
    CUE(R_S1, 22, 3, 27); KIT_CALL(0x09b48fd4, actor_motion_frame_sound);
    CUE(R_S1, 320, 3, 27); KIT_CALL(0x09b48fe8, actor_motion_frame_sound);
    goto cue_exit;
  }
  KIT_LABEL(0x09b48ff8);
  // Reached with the actor in a0 and the kind, which is not 62, in v1. The frames start at 168 and
  // return to 2, as in the copy above.
  cue_on_a0(168, 78, 19); KIT_CALL(0x09b49000, actor_motion_frame_sound);
  CUE(R_S1, 2, 34, 19); KIT_CALL(0x09b49014, actor_motion_frame_sound);
  CUE(R_S1, 32, 35, 19); KIT_CALL(0x09b49028, actor_motion_frame_sound);
  CUE(R_S1, 90, 36, 19); KIT_CALL(0x09b4903c, actor_motion_frame_sound);
  CUE(R_S1, 266, 63, 19); KIT_CALL(0x09b49050, actor_motion_frame_sound);
  CUE(R_S1, 22, 1, 14); KIT_CALL(0x09b49064, actor_motion_frame_sound);
  CUE(R_S1, 28, 0, 9); KIT_CALL(0x09b49078, actor_motion_frame_sound);
  CUE(R_S1, 310, 1, 14); KIT_CALL(0x09b4908c, actor_motion_frame_sound);
  CUE(R_S1, 320, 0, 9); KIT_CALL(0x09b490a0, actor_motion_frame_sound);
  CUE(R_S1, 22, 3, 27); KIT_CALL(0x09b490b4, actor_motion_frame_sound);
  CUE(R_S1, 320, 3, 27); KIT_CALL(0x09b490c8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b490d8
  KIT_LABEL(0x09b490d8);
  CUE(R_S1, 12, 57, 19); KIT_CALL(0x09b490e4, actor_motion_frame_sound);
  CUE(R_S1, 52, 45, 19); KIT_CALL(0x09b490f8, actor_motion_frame_sound);
  CUE(R_S1, 100, 65, 19); KIT_CALL(0x09b4910c, actor_motion_frame_sound);
  CUE(R_S1, 52, 1, 14); KIT_CALL(0x09b49120, actor_motion_frame_sound);
  CUE(R_S1, 58, 18, 9); KIT_CALL(0x09b49134, actor_motion_frame_sound);
  CUE(R_S1, 138, 0, 14); KIT_CALL(0x09b49148, actor_motion_frame_sound);
  CUE(R_S1, 36, 3, 23); KIT_CALL(0x09b4915c, actor_motion_frame_sound);
  CUE(R_S1, 122, 4, 27); KIT_CALL(0x09b49170, actor_motion_frame_sound);
  CUE(R_S1, 138, 3, 27); KIT_CALL(0x09b49184, actor_motion_frame_sound);
  // This cue and the next are for joint 31, which no other list in the routine uses. They also run
  // against the frame order, 54 before 48, after a cue at frame 138.
  CUE(R_S1, 54, 12, 31); KIT_CALL(0x09b49198, actor_motion_frame_sound);
  CUE(R_S1, 48, 21, 31); KIT_CALL(0x09b491ac, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b491bc: kinds 52 and 85 add 44/96/19 before the shared list
  KIT_LABEL(0x09b491bc);
  // The extra cue lies at frame 44 but is called first, ahead of cues at frames 2 to 28. The place
  // in the list decides the order of the calls, while the first number alone names the frame.
  // Kinds 52 and 85 make seven calls, other kinds six.
  if (kind_is_52_or_85()) {
    KIT_LABEL(0x09b491dc);
    cue_on_a0(44, 96, 19); KIT_CALL(0x09b491e4, actor_motion_frame_sound);
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b491f0);
  // The shared list starts with the actor already in a0, either from the kind test or from the
  // line that puts it back after the extra cue.
  cue_on_a0(4, 57, 19); KIT_CALL(0x09b491f8, actor_motion_frame_sound);
  CUE(R_S1, 24, 66, 19); KIT_CALL(0x09b4920c, actor_motion_frame_sound);
  CUE(R_S1, 28, 19, 3); KIT_CALL(0x09b49220, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 9); KIT_CALL(0x09b49234, actor_motion_frame_sound);
  CUE(R_S1, 12, 1, 14); KIT_CALL(0x09b49248, actor_motion_frame_sound);
  CUE(R_S1, 12, 4, 27); KIT_CALL(0x09b4925c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4926c
  KIT_LABEL(0x09b4926c);
  // Twelve fixed cues. The two last ones stand in falling order, frame 144 for joint 27 and then
  // 118 for joint 23, so a reader looking for the latest cue must check the numbers: it is
  // 192/64/19, the third line.
  CUE(R_S1, 14, 36, 19); KIT_CALL(0x09b49278, actor_motion_frame_sound);
  CUE(R_S1, 72, 53, 19); KIT_CALL(0x09b4928c, actor_motion_frame_sound);
  CUE(R_S1, 192, 64, 19); KIT_CALL(0x09b492a0, actor_motion_frame_sound);
  CUE(R_S1, 8, 9, 3); KIT_CALL(0x09b492b4, actor_motion_frame_sound);
  CUE(R_S1, 58, 8, 3); KIT_CALL(0x09b492c8, actor_motion_frame_sound);
  CUE(R_S1, 6, 20, 3); KIT_CALL(0x09b492dc, actor_motion_frame_sound);
  CUE(R_S1, 168, 1, 14); KIT_CALL(0x09b492f0, actor_motion_frame_sound);
  CUE(R_S1, 190, 1, 9); KIT_CALL(0x09b49304, actor_motion_frame_sound);
  CUE(R_S1, 82, 3, 27); KIT_CALL(0x09b49318, actor_motion_frame_sound);
  CUE(R_S1, 96, 3, 23); KIT_CALL(0x09b4932c, actor_motion_frame_sound);
  CUE(R_S1, 144, 4, 27); KIT_CALL(0x09b49340, actor_motion_frame_sound);
  CUE(R_S1, 118, 4, 23); KIT_CALL(0x09b49354, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49364
  KIT_LABEL(0x09b49364);
  CUE(R_S1, 4, 52, 19); KIT_CALL(0x09b49370, actor_motion_frame_sound);
  CUE(R_S1, 44, 46, 19); KIT_CALL(0x09b49384, actor_motion_frame_sound);
  CUE(R_S1, 90, 34, 19); KIT_CALL(0x09b49398, actor_motion_frame_sound);
  // The 27 here is the sound and the 3 is the joint; in the next line, 16/3/27, the same two
  // numbers change places. A cue is read as frame, sound, joint throughout, and swapping the last
  // two would still build.
  CUE(R_S1, 56, 27, 3); KIT_CALL(0x09b493ac, actor_motion_frame_sound);
  CUE(R_S1, 16, 3, 27); KIT_CALL(0x09b493c0, actor_motion_frame_sound);
  CUE(R_S1, 20, 3, 23); KIT_CALL(0x09b493d4, actor_motion_frame_sound);
  CUE(R_S1, 98, 1, 9); KIT_CALL(0x09b493e8, actor_motion_frame_sound);
  CUE(R_S1, 104, 1, 14); KIT_CALL(0x09b493fc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4940c
  KIT_LABEL(0x09b4940c);
  // Frame 170 starts this list with sound 95 and comes back further down as 170/6/9. The latest
  // cue is at frame 266 on joint 14, after which the list ends with one at frame 28 on joint 27.
  CUE(R_S1, 170, 95, 19); KIT_CALL(0x09b49418, actor_motion_frame_sound);
  CUE(R_S1, 32, 65, 19); KIT_CALL(0x09b4942c, actor_motion_frame_sound);
  CUE(R_S1, 64, 45, 19); KIT_CALL(0x09b49440, actor_motion_frame_sound);
  CUE(R_S1, 100, 46, 19); KIT_CALL(0x09b49454, actor_motion_frame_sound);
  CUE(R_S1, 82, 0, 9); KIT_CALL(0x09b49468, actor_motion_frame_sound);
  CUE(R_S1, 86, 0, 14); KIT_CALL(0x09b4947c, actor_motion_frame_sound);
  CUE(R_S1, 136, 2, 9); KIT_CALL(0x09b49490, actor_motion_frame_sound);
  CUE(R_S1, 142, 2, 14); KIT_CALL(0x09b494a4, actor_motion_frame_sound);
  CUE(R_S1, 170, 6, 9); KIT_CALL(0x09b494b8, actor_motion_frame_sound);
  CUE(R_S1, 266, 2, 14); KIT_CALL(0x09b494cc, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b494e0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b494f0
  KIT_LABEL(0x09b494f0);
  // Eleven fixed cues. Sound 6 is given to joint 9 twice within six frames, at 2 and 8, and frame
  // 174 carries two cues, sound 2 on joint 14 and sound 5 on joint 9.
  CUE(R_S1, 68, 90, 19); KIT_CALL(0x09b494fc, actor_motion_frame_sound);
  CUE(R_S1, 20, 49, 19); KIT_CALL(0x09b49510, actor_motion_frame_sound);
  CUE(R_S1, 160, 51, 19); KIT_CALL(0x09b49524, actor_motion_frame_sound);
  CUE(R_S1, 222, 64, 19); KIT_CALL(0x09b49538, actor_motion_frame_sound);
  CUE(R_S1, 190, 7, 3); KIT_CALL(0x09b4954c, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 9); KIT_CALL(0x09b49560, actor_motion_frame_sound);
  CUE(R_S1, 8, 6, 9); KIT_CALL(0x09b49574, actor_motion_frame_sound);
  CUE(R_S1, 174, 2, 14); KIT_CALL(0x09b49588, actor_motion_frame_sound);
  CUE(R_S1, 174, 5, 9); KIT_CALL(0x09b4959c, actor_motion_frame_sound);
  CUE(R_S1, 56, 4, 23); KIT_CALL(0x09b495b0, actor_motion_frame_sound);
  CUE(R_S1, 224, 3, 27); KIT_CALL(0x09b495c4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b495d4
  KIT_LABEL(0x09b495d4);
  // The four joint 19 cues at frames 4, 68, 318 and 366 are the same in the next timeline. The
  // nine after them exchange joints there, so this pair shares its times and sounds completely.
  CUE(R_S1, 4, 34, 19); KIT_CALL(0x09b495e0, actor_motion_frame_sound);
  CUE(R_S1, 68, 64, 19); KIT_CALL(0x09b495f4, actor_motion_frame_sound);
  CUE(R_S1, 318, 65, 19); KIT_CALL(0x09b49608, actor_motion_frame_sound);
  CUE(R_S1, 366, 67, 19); KIT_CALL(0x09b4961c, actor_motion_frame_sound);
  CUE(R_S1, 138, 0, 14); KIT_CALL(0x09b49630, actor_motion_frame_sound);
  CUE(R_S1, 176, 0, 9); KIT_CALL(0x09b49644, actor_motion_frame_sound);
  CUE(R_S1, 218, 6, 14); KIT_CALL(0x09b49658, actor_motion_frame_sound);
  CUE(R_S1, 240, 6, 9); KIT_CALL(0x09b4966c, actor_motion_frame_sound);
  CUE(R_S1, 432, 0, 14); KIT_CALL(0x09b49680, actor_motion_frame_sound);
  CUE(R_S1, 456, 6, 9); KIT_CALL(0x09b49694, actor_motion_frame_sound);
  CUE(R_S1, 102, 3, 23); KIT_CALL(0x09b496a8, actor_motion_frame_sound);
  CUE(R_S1, 140, 3, 27); KIT_CALL(0x09b496bc, actor_motion_frame_sound);
  CUE(R_S1, 458, 3, 27); KIT_CALL(0x09b496d0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b496e0
  KIT_LABEL(0x09b496e0);
  CUE(R_S1, 4, 34, 19); KIT_CALL(0x09b496ec, actor_motion_frame_sound);
  CUE(R_S1, 68, 64, 19); KIT_CALL(0x09b49700, actor_motion_frame_sound);
  CUE(R_S1, 318, 65, 19); KIT_CALL(0x09b49714, actor_motion_frame_sound);
  CUE(R_S1, 366, 67, 19); KIT_CALL(0x09b49728, actor_motion_frame_sound);
  // From this line the joints are exchanged against the list before: 138/0/14 there is 138/0/9
  // here, and 458/3/27 is 458/3/23. A new cue for joint 9, 14, 23 or 27 needs its counterpart in
  // the other list to keep the pair even.
  CUE(R_S1, 138, 0, 9); KIT_CALL(0x09b4973c, actor_motion_frame_sound);
  CUE(R_S1, 176, 0, 14); KIT_CALL(0x09b49750, actor_motion_frame_sound);
  CUE(R_S1, 218, 6, 9); KIT_CALL(0x09b49764, actor_motion_frame_sound);
  CUE(R_S1, 240, 6, 14); KIT_CALL(0x09b49778, actor_motion_frame_sound);
  CUE(R_S1, 432, 0, 9); KIT_CALL(0x09b4978c, actor_motion_frame_sound);
  CUE(R_S1, 456, 6, 14); KIT_CALL(0x09b497a0, actor_motion_frame_sound);
  CUE(R_S1, 102, 3, 27); KIT_CALL(0x09b497b4, actor_motion_frame_sound);
  CUE(R_S1, 140, 3, 23); KIT_CALL(0x09b497c8, actor_motion_frame_sound);
  CUE(R_S1, 458, 3, 23); KIT_CALL(0x09b497dc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b497ec
  KIT_LABEL(0x09b497ec);
  // Twelve cues through two routines. Frame 60 occurs twice on joint 19, with sound 35 here and
  // sound 63 seven cues into the list.
  CUE(R_S1, 60, 35, 19); KIT_CALL(0x09b497f8, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 9); KIT_CALL(0x09b4980c, actor_motion_frame_sound);
  CUE(R_S1, 36, 0, 14); KIT_CALL(0x09b49820, actor_motion_frame_sound);
  CUE(R_S1, 120, 6, 14); KIT_CALL(0x09b49834, actor_motion_frame_sound);
  CUE(R_S1, 26, 3, 27); KIT_CALL(0x09b49848, actor_motion_frame_sound);
  CUE(R_S1, 46, 3, 23); KIT_CALL(0x09b4985c, actor_motion_frame_sound);
  CUE(R_S1, 60, 63, 19); KIT_CALL(0x09b49870, actor_motion_frame_sound);
  // The four cues with sound 46, at frames 120, 124, 162 and 198, go through
  // actor_motion_frame_sound_b, and the other eight of this list through the plain routine. No
  // other timeline here calls that variant, so a cue copied from elsewhere must not bring the
  // plain name along.
  CUE(R_S1, 120, 46, 19); KIT_CALL(0x09b49884, actor_motion_frame_sound_b);
  CUE(R_S1, 124, 46, 19); KIT_CALL(0x09b49898, actor_motion_frame_sound_b);
  CUE(R_S1, 160, 63, 19); KIT_CALL(0x09b498ac, actor_motion_frame_sound);
  CUE(R_S1, 162, 46, 19); KIT_CALL(0x09b498c0, actor_motion_frame_sound_b);
  CUE(R_S1, 198, 46, 19); KIT_CALL(0x09b498d4, actor_motion_frame_sound_b);
  goto cue_exit;

  // 0x09b498e4
  KIT_LABEL(0x09b498e4);
  // Five cues for any kind: one on joint 19, then one each on joints 14, 9, 23 and 27.
  CUE(R_S1, 50, 67, 19); KIT_CALL(0x09b498f0, actor_motion_frame_sound);
  CUE(R_S1, 62, 0, 14); KIT_CALL(0x09b49904, actor_motion_frame_sound);
  CUE(R_S1, 108, 6, 9); KIT_CALL(0x09b49918, actor_motion_frame_sound);
  CUE(R_S1, 74, 3, 23); KIT_CALL(0x09b4992c, actor_motion_frame_sound);
  CUE(R_S1, 122, 3, 27); KIT_CALL(0x09b49940, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49950: kind 52 with action byte 6 plays the middle ten through the positioned-sound
  // routine, every other actor through the plain one
  KIT_LABEL(0x09b49950);
  // The longest timeline: two opening cues, ten in the middle and eighteen at the end, thirty
  // calls whichever way the middle goes. Only the choice of routine for the middle ten depends on
  // the actor; their frames, sounds and joints are the same.
  CUE(R_S1, 4, 67, 19); KIT_CALL(0x09b4995c, actor_motion_frame_sound);
  CUE(R_S1, 68, 45, 19); KIT_CALL(0x09b49970, actor_motion_frame_sound);
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  reg(R_V0) = KIND_52;
  // Only kind 52 goes on to the second test. Kind 85, which shares the gates of other timelines
  // with 52, takes the plain way here. a0 is set before the jump because the target label lies one
  // step past the line that would set it.
  if (reg(R_V1) != reg(R_V0)) {
    reg(R_A0) = reg(R_S1);
    goto middle_plain_09b49a6c;
  }
  // The kind byte in v1 is no longer needed, so the register is used again for the action byte.
  // With kind 52 and action byte 6 the positioned ten run; with kind 52 and action byte 5 control
  // falls through to the plain ten.
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET);
  reg(R_V0) = ACTION_SET_6;
  if (reg(R_V1) == reg(R_V0)) {
    // The ten calls mirror the plain ten below in order and numbers, from 128/62/19 to 450/65/19.
    // A change to one of these cues must be made in both runs, or kind 52 with action byte 6 would
    // drift from the rest.
    CUE(R_S1, 128, 62, 19); KIT_CALL(0x09b499a4, actor_motion_frame_sound_d);
    CUE(R_S1, 162, 62, 19); KIT_CALL(0x09b499b8, actor_motion_frame_sound_d);
    CUE(R_S1, 194, 62, 19); KIT_CALL(0x09b499cc, actor_motion_frame_sound_d);
    CUE(R_S1, 218, 62, 19); KIT_CALL(0x09b499e0, actor_motion_frame_sound_d);
    CUE(R_S1, 248, 62, 19); KIT_CALL(0x09b499f4, actor_motion_frame_sound_d);
    CUE(R_S1, 280, 62, 19); KIT_CALL(0x09b49a08, actor_motion_frame_sound_d);
    CUE(R_S1, 312, 62, 19); KIT_CALL(0x09b49a1c, actor_motion_frame_sound_d);
    CUE(R_S1, 340, 23, 19); KIT_CALL(0x09b49a30, actor_motion_frame_sound_d);
    CUE(R_S1, 378, 68, 19); KIT_CALL(0x09b49a44, actor_motion_frame_sound_d);
    CUE(R_S1, 450, 65, 19); KIT_CALL(0x09b49a58, actor_motion_frame_sound_d);
    // Puts the actor back in a0 before the jump, because the first cue of the common end does not
    // load it. The plain way does the same on its last line before that label.
    reg(R_A0) = reg(R_S1);
    goto tail_09b49b34;
  }
  KIT_LABEL(0x09b49a68);
  // Needed only by kind 52 with another action byte, which arrives without the actor in a0. The
  // other kinds join one label later with a0 already set.
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b49a6c);
middle_plain_09b49a6c:
  // Seven of these ten repeat sound 62 at uneven distances, from frame 128 to 312; 23, 68 and 65
  // follow at 340, 378 and 450.
  cue_on_a0(128, 62, 19); KIT_CALL(0x09b49a74, actor_motion_frame_sound);
  CUE(R_S1, 162, 62, 19); KIT_CALL(0x09b49a88, actor_motion_frame_sound);
  CUE(R_S1, 194, 62, 19); KIT_CALL(0x09b49a9c, actor_motion_frame_sound);
  CUE(R_S1, 218, 62, 19); KIT_CALL(0x09b49ab0, actor_motion_frame_sound);
  CUE(R_S1, 248, 62, 19); KIT_CALL(0x09b49ac4, actor_motion_frame_sound);
  CUE(R_S1, 280, 62, 19); KIT_CALL(0x09b49ad8, actor_motion_frame_sound);
  CUE(R_S1, 312, 62, 19); KIT_CALL(0x09b49aec, actor_motion_frame_sound);
  CUE(R_S1, 340, 23, 19); KIT_CALL(0x09b49b00, actor_motion_frame_sound);
  CUE(R_S1, 378, 68, 19); KIT_CALL(0x09b49b14, actor_motion_frame_sound);
  CUE(R_S1, 450, 65, 19); KIT_CALL(0x09b49b28, actor_motion_frame_sound);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b49b34);
tail_09b49b34:
  // Both middles end here with the actor in a0. The eighteen cues start again at frame 62 and
  // reach 488, the latest frame named in any list of this routine, so they overlap the middle cues
  // in time though they are called after them.
  cue_on_a0(62, 18, 28); KIT_CALL(0x09b49b3c, actor_motion_frame_sound);
  CUE(R_S1, 74, 8, 28); KIT_CALL(0x09b49b50, actor_motion_frame_sound);
  CUE(R_S1, 386, 18, 28); KIT_CALL(0x09b49b64, actor_motion_frame_sound);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b49b78, actor_motion_frame_sound);
  CUE(R_S1, 16, 1, 14); KIT_CALL(0x09b49b8c, actor_motion_frame_sound);
  CUE(R_S1, 36, 1, 9); KIT_CALL(0x09b49ba0, actor_motion_frame_sound);
  CUE(R_S1, 98, 0, 14); KIT_CALL(0x09b49bb4, actor_motion_frame_sound);
  CUE(R_S1, 102, 6, 9); KIT_CALL(0x09b49bc8, actor_motion_frame_sound);
  CUE(R_S1, 430, 1, 14); KIT_CALL(0x09b49bdc, actor_motion_frame_sound);
  CUE(R_S1, 464, 1, 9); KIT_CALL(0x09b49bf0, actor_motion_frame_sound);
  CUE(R_S1, 488, 0, 14); KIT_CALL(0x09b49c04, actor_motion_frame_sound);
  CUE(R_S1, 16, 3, 23); KIT_CALL(0x09b49c18, actor_motion_frame_sound);
  CUE(R_S1, 44, 4, 27); KIT_CALL(0x09b49c2c, actor_motion_frame_sound);
  CUE(R_S1, 86, 3, 23); KIT_CALL(0x09b49c40, actor_motion_frame_sound);
  CUE(R_S1, 90, 3, 27); KIT_CALL(0x09b49c54, actor_motion_frame_sound);
  CUE(R_S1, 378, 3, 23); KIT_CALL(0x09b49c68, actor_motion_frame_sound);
  CUE(R_S1, 394, 3, 27); KIT_CALL(0x09b49c7c, actor_motion_frame_sound);
  CUE(R_S1, 464, 3, 23); KIT_CALL(0x09b49c90, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49ca0
  KIT_LABEL(0x09b49ca0);
  // Fourteen fixed cues. Sounds 2 and 1 work as a pair on joints 9 and 14, first ten frames apart
  // at 86 and 96, then two frames apart at 160 and 162.
  CUE(R_S1, 6, 71, 19); KIT_CALL(0x09b49cac, actor_motion_frame_sound);
  CUE(R_S1, 100, 60, 19); KIT_CALL(0x09b49cc0, actor_motion_frame_sound);
  CUE(R_S1, 124, 61, 19); KIT_CALL(0x09b49cd4, actor_motion_frame_sound);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b49ce8, actor_motion_frame_sound);
  CUE(R_S1, 86, 2, 9); KIT_CALL(0x09b49cfc, actor_motion_frame_sound);
  CUE(R_S1, 96, 1, 14); KIT_CALL(0x09b49d10, actor_motion_frame_sound);
  CUE(R_S1, 160, 2, 9); KIT_CALL(0x09b49d24, actor_motion_frame_sound);
  CUE(R_S1, 162, 1, 14); KIT_CALL(0x09b49d38, actor_motion_frame_sound);
  CUE(R_S1, 24, 4, 23); KIT_CALL(0x09b49d4c, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b49d60, actor_motion_frame_sound);
  CUE(R_S1, 66, 5, 27); KIT_CALL(0x09b49d74, actor_motion_frame_sound);
  CUE(R_S1, 76, 4, 23); KIT_CALL(0x09b49d88, actor_motion_frame_sound);
  CUE(R_S1, 136, 4, 23); KIT_CALL(0x09b49d9c, actor_motion_frame_sound);
  CUE(R_S1, 166, 4, 27); KIT_CALL(0x09b49db0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49dc0
  KIT_LABEL(0x09b49dc0);
  // Frame 4 carries sound 70 on joint 19 and sound 6 on joint 14, and frame 24 carries sound 1 on
  // joint 9 and sound 4 on joint 27. That makes five calls for three different frames.
  CUE(R_S1, 4, 70, 19); KIT_CALL(0x09b49dcc, actor_motion_frame_sound);
  CUE(R_S1, 4, 6, 14); KIT_CALL(0x09b49de0, actor_motion_frame_sound);
  CUE(R_S1, 24, 1, 9); KIT_CALL(0x09b49df4, actor_motion_frame_sound);
  CUE(R_S1, 70, 0, 9); KIT_CALL(0x09b49e08, actor_motion_frame_sound);
  CUE(R_S1, 24, 4, 27); KIT_CALL(0x09b49e1c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49e2c
  KIT_LABEL(0x09b49e2c);
  // Fifteen cues: seven for joint 19 up to frame 166, six for joints 9 and 14, two for 27 and 23.
  // Each group starts again near the beginning of the motion, at frames 4, 6 and 10.
  CUE(R_S1, 4, 85, 19); KIT_CALL(0x09b49e38, actor_motion_frame_sound);
  CUE(R_S1, 30, 67, 19); KIT_CALL(0x09b49e4c, actor_motion_frame_sound);
  CUE(R_S1, 48, 61, 19); KIT_CALL(0x09b49e60, actor_motion_frame_sound);
  CUE(R_S1, 62, 60, 19); KIT_CALL(0x09b49e74, actor_motion_frame_sound);
  CUE(R_S1, 80, 44, 19); KIT_CALL(0x09b49e88, actor_motion_frame_sound);
  CUE(R_S1, 144, 64, 19); KIT_CALL(0x09b49e9c, actor_motion_frame_sound);
  CUE(R_S1, 166, 63, 19); KIT_CALL(0x09b49eb0, actor_motion_frame_sound);
  CUE(R_S1, 6, 0, 9); KIT_CALL(0x09b49ec4, actor_motion_frame_sound);
  CUE(R_S1, 24, 1, 14); KIT_CALL(0x09b49ed8, actor_motion_frame_sound);
  CUE(R_S1, 76, 6, 9); KIT_CALL(0x09b49eec, actor_motion_frame_sound);
  CUE(R_S1, 80, 6, 14); KIT_CALL(0x09b49f00, actor_motion_frame_sound);
  CUE(R_S1, 178, 0, 14); KIT_CALL(0x09b49f14, actor_motion_frame_sound);
  CUE(R_S1, 198, 0, 9); KIT_CALL(0x09b49f28, actor_motion_frame_sound);
  CUE(R_S1, 10, 3, 27); KIT_CALL(0x09b49f3c, actor_motion_frame_sound);
  CUE(R_S1, 164, 3, 23); KIT_CALL(0x09b49f50, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b49f60: 44/79/19 for kinds 52 and 85, 44/80/19 for the others, then one list
  KIT_LABEL(0x09b49f60);
  // Here the test chooses between two sounds instead of adding one: each kind makes one cue at
  // frame 44, with sound 79 for 52 and 85 or 80 for the others, and then the same five. The number
  // of calls is six on both ways.
  if (kind_is_52_or_85()) {
    KIT_LABEL(0x09b49f80);
    cue_on_a0(44, 79, 19); KIT_CALL(0x09b49f88, actor_motion_frame_sound);
    reg(R_A0) = reg(R_S1);
    // Jumps over the cue for the other kinds. Without it kinds 52 and 85 would run on into
    // 44/80/19 and have both sounds at the same frame.
    goto list_09b49fac;
  }
  KIT_LABEL(0x09b49f98);
  cue_on_a0(44, 80, 19); KIT_CALL(0x09b49fa0, actor_motion_frame_sound);
  // The call just made may have changed a0, and the common list begins with a cue that relies on
  // it. Each branch therefore ends with this step before the two meet.
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b49fac);
list_09b49fac:
  cue_on_a0(68, 17, 6); KIT_CALL(0x09b49fb4, actor_motion_frame_sound);
  CUE(R_S1, 106, 2, 14); KIT_CALL(0x09b49fc8, actor_motion_frame_sound);
  CUE(R_S1, 106, 7, 3); KIT_CALL(0x09b49fdc, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 9); KIT_CALL(0x09b49ff0, actor_motion_frame_sound);
  CUE(R_S1, 36, 18, 23); KIT_CALL(0x09b4a004, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a014: 44/79/19 for kinds 52 and 85, 44/80/19 for the others, then one list
  KIT_LABEL(0x09b4a014);
  // The same gate and the same two opening sounds as the timeline before. The difference lies only
  // in the common list, where three of the five cues have another joint.
  if (kind_is_52_or_85()) {
    KIT_LABEL(0x09b4a034);
    cue_on_a0(44, 79, 19); KIT_CALL(0x09b4a03c, actor_motion_frame_sound);
    reg(R_A0) = reg(R_S1);
    goto list_09b4a060;
  }
  KIT_LABEL(0x09b4a04c);
  cue_on_a0(44, 80, 19); KIT_CALL(0x09b4a054, actor_motion_frame_sound);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b4a060);
list_09b4a060:
  // Joints 6 and 3 stay as they are in the first and third cue. The other three are exchanged
  // against the timeline before: 106/2/14 is 106/2/9 here, 116/4/9 is 116/4/14 and 36/18/23 is
  // 36/18/27.
  cue_on_a0(68, 17, 6); KIT_CALL(0x09b4a068, actor_motion_frame_sound);
  CUE(R_S1, 106, 2, 9); KIT_CALL(0x09b4a07c, actor_motion_frame_sound);
  CUE(R_S1, 106, 7, 3); KIT_CALL(0x09b4a090, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 14); KIT_CALL(0x09b4a0a4, actor_motion_frame_sound);
  CUE(R_S1, 36, 18, 27); KIT_CALL(0x09b4a0b8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a0c8
  KIT_LABEL(0x09b4a0c8);
  // The first of two lists that differ only in their joints. Joint 14 carries the three cues at
  // frames 16, 42 and 56, and joint 23 the two at 4 and 44, before joint 27 takes over at 56 and
  // 78.
  CUE(R_S1, 6, 78, 19); KIT_CALL(0x09b4a0d4, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 14); KIT_CALL(0x09b4a0e8, actor_motion_frame_sound);
  CUE(R_S1, 42, 2, 14); KIT_CALL(0x09b4a0fc, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 14); KIT_CALL(0x09b4a110, actor_motion_frame_sound);
  CUE(R_S1, 4, 18, 23); KIT_CALL(0x09b4a124, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 23); KIT_CALL(0x09b4a138, actor_motion_frame_sound);
  CUE(R_S1, 56, 3, 27); KIT_CALL(0x09b4a14c, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 27); KIT_CALL(0x09b4a160, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a170
  KIT_LABEL(0x09b4a170);
  CUE(R_S1, 6, 78, 19); KIT_CALL(0x09b4a17c, actor_motion_frame_sound);
  // From here joint 9 stands for 14, 27 for 23 and 23 for 27 against the list before, with equal
  // frames and sounds. The cue 6/78/19 above is common to both.
  CUE(R_S1, 16, 6, 9); KIT_CALL(0x09b4a190, actor_motion_frame_sound);
  CUE(R_S1, 42, 2, 9); KIT_CALL(0x09b4a1a4, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 9); KIT_CALL(0x09b4a1b8, actor_motion_frame_sound);
  CUE(R_S1, 4, 18, 27); KIT_CALL(0x09b4a1cc, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 27); KIT_CALL(0x09b4a1e0, actor_motion_frame_sound);
  CUE(R_S1, 56, 3, 23); KIT_CALL(0x09b4a1f4, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 23); KIT_CALL(0x09b4a208, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a218
  KIT_LABEL(0x09b4a218);
  // Six fixed cues. Frame 26 has one on joint 9 with sound 1 and one on joint 27 with sound 3; the
  // latest is 184/3/27, at the end of the list.
  CUE(R_S1, 6, 70, 19); KIT_CALL(0x09b4a224, actor_motion_frame_sound);
  CUE(R_S1, 32, 80, 19); KIT_CALL(0x09b4a238, actor_motion_frame_sound);
  CUE(R_S1, 26, 1, 9); KIT_CALL(0x09b4a24c, actor_motion_frame_sound);
  CUE(R_S1, 122, 18, 9); KIT_CALL(0x09b4a260, actor_motion_frame_sound);
  CUE(R_S1, 26, 3, 27); KIT_CALL(0x09b4a274, actor_motion_frame_sound);
  CUE(R_S1, 184, 3, 27); KIT_CALL(0x09b4a288, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a298: 4/96/19 for kinds 52 and 85 only
  KIT_LABEL(0x09b4a298);
  // Works like the gate at 0x09b486f4: a match leaves the actor in a0 for the one cue, and a
  // failed test leaves the kind there and goes to the exit. Only the frame differs, 4 here against
  // 10 there.
  if (!kind_in_a0_is_52_or_85()) goto cue_exit;
  KIT_LABEL(0x09b4a2b8);
  cue_on_a0(4, 96, 19); KIT_CALL(0x09b4a2c0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a2d0
  KIT_LABEL(0x09b4a2d0);
  // Three cues without a kind test. Sounds 8 and 7 both go to joint 3, ten frames apart.
  CUE(R_S1, 4, 71, 19); KIT_CALL(0x09b4a2dc, actor_motion_frame_sound);
  CUE(R_S1, 10, 8, 3); KIT_CALL(0x09b4a2f0, actor_motion_frame_sound);
  CUE(R_S1, 20, 7, 3); KIT_CALL(0x09b4a304, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a314: an opening of its own for kind 62, another for the other kinds (4/96/19 first
  // for kinds 52 and 85), each followed by its own copy of the closing nine
  KIT_LABEL(0x09b4a314);
  // The kind stays in v1 past this first test: when it is not 62 no call is made before the next
  // comparison, so the second gate uses it without reading the actor again.
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  reg(R_V0) = KIND_62;
  // Kind 62 gets three opening cues with sounds 71, 87 and 51, then the closing nine from 10/6/9
  // to 188/7/3, and leaves. The copy below has the same nine for the other kinds, so a change to
  // them belongs in both places.
  if (reg(R_V1) == reg(R_V0)) {
    CUE(R_S1, 4, 71, 19); KIT_CALL(0x09b4a330, actor_motion_frame_sound);
    CUE(R_S1, 120, 87, 19); KIT_CALL(0x09b4a344, actor_motion_frame_sound);
    CUE(R_S1, 96, 51, 19); KIT_CALL(0x09b4a358, actor_motion_frame_sound);
    CUE(R_S1, 10, 6, 9); KIT_CALL(0x09b4a36c, actor_motion_frame_sound);
    CUE(R_S1, 172, 2, 9); KIT_CALL(0x09b4a380, actor_motion_frame_sound);
    CUE(R_S1, 176, 17, 9); KIT_CALL(0x09b4a394, actor_motion_frame_sound);
    CUE(R_S1, 194, 2, 14); KIT_CALL(0x09b4a3a8, actor_motion_frame_sound);
    CUE(R_S1, 22, 3, 23); KIT_CALL(0x09b4a3bc, actor_motion_frame_sound);
    CUE(R_S1, 58, 4, 27); KIT_CALL(0x09b4a3d0, actor_motion_frame_sound);
    CUE(R_S1, 126, 4, 27); KIT_CALL(0x09b4a3e4, actor_motion_frame_sound);
    CUE(R_S1, 176, 8, 3); KIT_CALL(0x09b4a3f8, actor_motion_frame_sound);
    CUE(R_S1, 188, 7, 3); KIT_CALL(0x09b4a40c, actor_motion_frame_sound);
    goto cue_exit;
  }
  // 52 is loaded before the label, so an entry at 0x09b4a41c must bring the kind in v1 and 52 in
  // v0. The actor is not expected in a0 there, as the next step sets it.
  reg(R_V0) = KIND_52;
  KIT_LABEL(0x09b4a41c);
  reg(R_A0) = reg(R_S1);
  // Two comparisons in a row, first with 52 and then with 85. Kind 52 passes at the first, kind 85
  // reloads v0 and passes at the second; any other kind jumps past the 4/96/19 cue with the actor
  // already in a0.
  if (reg(R_V1) != reg(R_V0)) {
    reg(R_V0) = KIND_85;
    if (reg(R_V1) != reg(R_V0)) goto opening_09b4a448;
  }
  KIT_LABEL(0x09b4a434);
  cue_on_a0(4, 96, 19); KIT_CALL(0x09b4a43c, actor_motion_frame_sound);
  // Restores the actor after the extra cue, since the opening at the next label loads only a1 to
  // a3.
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b4a448);
opening_09b4a448:
  // Three openings, at frames 96, 120 and 230, and then the nine closing cues. Kinds 52 and 85
  // come to thirteen calls with their extra cue, the others to twelve, the same number as kind 62
  // makes in its own list.
  cue_on_a0(96, 31, 19); KIT_CALL(0x09b4a450, actor_motion_frame_sound);
  CUE(R_S1, 120, 47, 19); KIT_CALL(0x09b4a464, actor_motion_frame_sound);
  CUE(R_S1, 230, 61, 19); KIT_CALL(0x09b4a478, actor_motion_frame_sound);
  CUE(R_S1, 10, 6, 9); KIT_CALL(0x09b4a48c, actor_motion_frame_sound);
  CUE(R_S1, 172, 2, 9); KIT_CALL(0x09b4a4a0, actor_motion_frame_sound);
  CUE(R_S1, 176, 17, 9); KIT_CALL(0x09b4a4b4, actor_motion_frame_sound);
  CUE(R_S1, 194, 2, 14); KIT_CALL(0x09b4a4c8, actor_motion_frame_sound);
  CUE(R_S1, 22, 3, 23); KIT_CALL(0x09b4a4dc, actor_motion_frame_sound);
  CUE(R_S1, 58, 4, 27); KIT_CALL(0x09b4a4f0, actor_motion_frame_sound);
  CUE(R_S1, 126, 4, 27); KIT_CALL(0x09b4a504, actor_motion_frame_sound);
  CUE(R_S1, 176, 8, 3); KIT_CALL(0x09b4a518, actor_motion_frame_sound);
  CUE(R_S1, 188, 7, 3); KIT_CALL(0x09b4a52c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a53c
  KIT_LABEL(0x09b4a53c);
  // Two lists in a row share this shape. Frame 26 has two sounds on the same joint, 7 and 16 on
  // joint 3, and frame 76 has sound 7 on joint 3 together with sound 2 on joint 14.
  CUE(R_S1, 2, 72, 19); KIT_CALL(0x09b4a548, actor_motion_frame_sound);
  CUE(R_S1, 26, 7, 3); KIT_CALL(0x09b4a55c, actor_motion_frame_sound);
  CUE(R_S1, 26, 16, 3); KIT_CALL(0x09b4a570, actor_motion_frame_sound);
  CUE(R_S1, 48, 18, 6); KIT_CALL(0x09b4a584, actor_motion_frame_sound);
  CUE(R_S1, 76, 7, 3); KIT_CALL(0x09b4a598, actor_motion_frame_sound);
  CUE(R_S1, 76, 2, 14); KIT_CALL(0x09b4a5ac, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a5bc
  KIT_LABEL(0x09b4a5bc);
  CUE(R_S1, 2, 72, 19); KIT_CALL(0x09b4a5c8, actor_motion_frame_sound);
  CUE(R_S1, 26, 7, 3); KIT_CALL(0x09b4a5dc, actor_motion_frame_sound);
  CUE(R_S1, 26, 16, 3); KIT_CALL(0x09b4a5f0, actor_motion_frame_sound);
  // One of the two lines that differ from the list before: joint 11 here, 6 there. The other is
  // the last cue, with joint 9 here against 14 there; the remaining four are equal.
  CUE(R_S1, 48, 18, 11); KIT_CALL(0x09b4a604, actor_motion_frame_sound);
  CUE(R_S1, 76, 7, 3); KIT_CALL(0x09b4a618, actor_motion_frame_sound);
  CUE(R_S1, 76, 2, 9); KIT_CALL(0x09b4a62c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a63c
  KIT_LABEL(0x09b4a63c);
  // Frame 12 starts both sound 71 on joint 19 and sound 17 on joint 9. The three cues after that
  // are on joint 14, at frames 52, 70 and 136, and the list closes at frame 26 on joint 23.
  CUE(R_S1, 12, 71, 19); KIT_CALL(0x09b4a648, actor_motion_frame_sound);
  CUE(R_S1, 106, 65, 19); KIT_CALL(0x09b4a65c, actor_motion_frame_sound);
  CUE(R_S1, 12, 17, 9); KIT_CALL(0x09b4a670, actor_motion_frame_sound);
  CUE(R_S1, 52, 2, 14); KIT_CALL(0x09b4a684, actor_motion_frame_sound);
  CUE(R_S1, 70, 0, 14); KIT_CALL(0x09b4a698, actor_motion_frame_sound);
  CUE(R_S1, 136, 1, 14); KIT_CALL(0x09b4a6ac, actor_motion_frame_sound);
  CUE(R_S1, 26, 18, 23); KIT_CALL(0x09b4a6c0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a6d0
  KIT_LABEL(0x09b4a6d0);
  // After the opening on joint 19 the cues take turns between joints 23 and 27, in three pairs at
  // frames 4 and 6, 28 and 32, 52 and 56. Here the list does run in frame order.
  CUE(R_S1, 2, 72, 19); KIT_CALL(0x09b4a6dc, actor_motion_frame_sound);
  CUE(R_S1, 4, 16, 23); KIT_CALL(0x09b4a6f0, actor_motion_frame_sound);
  CUE(R_S1, 6, 18, 27); KIT_CALL(0x09b4a704, actor_motion_frame_sound);
  CUE(R_S1, 28, 9, 23); KIT_CALL(0x09b4a718, actor_motion_frame_sound);
  CUE(R_S1, 32, 7, 27); KIT_CALL(0x09b4a72c, actor_motion_frame_sound);
  CUE(R_S1, 52, 5, 23); KIT_CALL(0x09b4a740, actor_motion_frame_sound);
  CUE(R_S1, 56, 4, 27); KIT_CALL(0x09b4a754, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a764
  KIT_LABEL(0x09b4a764);
  // Sound 4 always goes to joint 23 and sound 5 to joint 27 in this list, in turn from frame 12 to
  // 112. The distances are uneven, from 6 to 30 frames, so they are written out instead of
  // computed.
  CUE(R_S1, 4, 94, 19); KIT_CALL(0x09b4a770, actor_motion_frame_sound);
  CUE(R_S1, 12, 4, 23); KIT_CALL(0x09b4a784, actor_motion_frame_sound);
  CUE(R_S1, 36, 5, 27); KIT_CALL(0x09b4a798, actor_motion_frame_sound);
  CUE(R_S1, 54, 4, 23); KIT_CALL(0x09b4a7ac, actor_motion_frame_sound);
  CUE(R_S1, 76, 5, 27); KIT_CALL(0x09b4a7c0, actor_motion_frame_sound);
  CUE(R_S1, 106, 4, 23); KIT_CALL(0x09b4a7d4, actor_motion_frame_sound);
  CUE(R_S1, 112, 5, 27); KIT_CALL(0x09b4a7e8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a7f8
  KIT_LABEL(0x09b4a7f8);
  // Both cues use joint 19, also the one with sound 7, which elsewhere in this routine goes to
  // joint 3 or 27.
  CUE(R_S1, 4, 72, 19); KIT_CALL(0x09b4a804, actor_motion_frame_sound);
  CUE(R_S1, 104, 7, 19); KIT_CALL(0x09b4a818, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a828
  KIT_LABEL(0x09b4a828);
  // The only timeline here without a cue for joint 19. Its three cues go to joints 3, 27 and 23,
  // and the first one called has the latest frame, 34.
  CUE(R_S1, 34, 18, 3); KIT_CALL(0x09b4a834, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 27); KIT_CALL(0x09b4a848, actor_motion_frame_sound);
  CUE(R_S1, 26, 4, 23); KIT_CALL(0x09b4a85c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a86c
  KIT_LABEL(0x09b4a86c);
  // Thirteen fixed cues. The third gives sound 8 to joint 19 at frame 32, two frames before sound
  // 2 on joint 14. The last five all have sound 4 and change between joints 23 and 27, with 27
  // twice in a row at frames 68 and 116.
  CUE(R_S1, 4, 72, 19); KIT_CALL(0x09b4a878, actor_motion_frame_sound);
  CUE(R_S1, 56, 49, 19); KIT_CALL(0x09b4a88c, actor_motion_frame_sound);
  CUE(R_S1, 32, 8, 19); KIT_CALL(0x09b4a8a0, actor_motion_frame_sound);
  CUE(R_S1, 16, 18, 9); KIT_CALL(0x09b4a8b4, actor_motion_frame_sound);
  CUE(R_S1, 34, 2, 14); KIT_CALL(0x09b4a8c8, actor_motion_frame_sound);
  CUE(R_S1, 58, 2, 9); KIT_CALL(0x09b4a8dc, actor_motion_frame_sound);
  CUE(R_S1, 150, 1, 14); KIT_CALL(0x09b4a8f0, actor_motion_frame_sound);
  CUE(R_S1, 172, 1, 9); KIT_CALL(0x09b4a904, actor_motion_frame_sound);
  CUE(R_S1, 62, 4, 23); KIT_CALL(0x09b4a918, actor_motion_frame_sound);
  CUE(R_S1, 68, 4, 27); KIT_CALL(0x09b4a92c, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 27); KIT_CALL(0x09b4a940, actor_motion_frame_sound);
  CUE(R_S1, 136, 4, 23); KIT_CALL(0x09b4a954, actor_motion_frame_sound);
  CUE(R_S1, 160, 4, 27); KIT_CALL(0x09b4a968, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4a978
  KIT_LABEL(0x09b4a978);
  // Joint 3 opens the list at frame 2, before the joint 19 cues at 4 and 80. Sounds 2 and 1 then
  // both go to joint 14, at frames 46 and 108, and joint 9 has none.
  CUE(R_S1, 2, 16, 3); KIT_CALL(0x09b4a984, actor_motion_frame_sound);
  CUE(R_S1, 4, 53, 19); KIT_CALL(0x09b4a998, actor_motion_frame_sound);
  CUE(R_S1, 80, 67, 19); KIT_CALL(0x09b4a9ac, actor_motion_frame_sound);
  CUE(R_S1, 46, 2, 14); KIT_CALL(0x09b4a9c0, actor_motion_frame_sound);
  CUE(R_S1, 108, 1, 14); KIT_CALL(0x09b4a9d4, actor_motion_frame_sound);
  CUE(R_S1, 38, 4, 27); KIT_CALL(0x09b4a9e8, actor_motion_frame_sound);
  CUE(R_S1, 70, 4, 23); KIT_CALL(0x09b4a9fc, actor_motion_frame_sound);
  CUE(R_S1, 92, 3, 27); KIT_CALL(0x09b4aa10, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4aa20);  // sound_cue_timeline_2_55
  // From here to the end of the body the lists are the same, cue for cue, as the routines that
  // carry these timeline names on their own. Those pass to the exit by a tail, these by a goto, as
  // the exit is in this body.
  CUE(R_S1, 26, 92, 19); KIT_CALL(0x09b4aa2c, actor_motion_frame_sound);
  CUE(R_S1, 4, 45, 19); KIT_CALL(0x09b4aa40, actor_motion_frame_sound);
  CUE(R_S1, 50, 53, 19); KIT_CALL(0x09b4aa54, actor_motion_frame_sound);
  CUE(R_S1, 92, 53, 19); KIT_CALL(0x09b4aa68, actor_motion_frame_sound);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b4aa7c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4aa8c);  // sound_cue_timeline_2_56
  CUE(R_S1, 20, 87, 19); KIT_CALL(0x09b4aa98, actor_motion_frame_sound);
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b4aaac, actor_motion_frame_sound);
  CUE(R_S1, 98, 2, 9); KIT_CALL(0x09b4aac0, actor_motion_frame_sound);
  CUE(R_S1, 132, 1, 9); KIT_CALL(0x09b4aad4, actor_motion_frame_sound);
  // Repeats the numbers of the second cue, 94/2/14, as a separate call that returns to 0x09b4aaf0.
  // Each of the two has its own resume entry, so removing one means changing the entry list as
  // well.
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b4aae8, actor_motion_frame_sound);
  CUE(R_S1, 142, 3, 27); KIT_CALL(0x09b4aafc, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4ab0c);  // sound_cue_timeline_2_57
  // Seventeen calls on each run. Joint 28 has two cues with sound 8, at frames 94 and 212, and
  // joint 23 the last three, at 228, 252 and 268; the latest frame is therefore on the last line,
  // though the first line starts at 134.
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
  goto cue_exit;

  KIT_LABEL(0x09b4ac68);  // sound_cue_timeline_2_58
  CUE(R_S1, 26, 44, 19); KIT_CALL(0x09b4ac74, actor_motion_frame_sound);
  // Sound 62 is played four times, at frames 84, 106, 130 and 162, before sound 68 ends the joint
  // 19 group at 198. The distances are 22, 24 and 32 frames, so the times cannot be derived from
  // one step.
  CUE(R_S1, 84, 62, 19); KIT_CALL(0x09b4ac88, actor_motion_frame_sound);
  CUE(R_S1, 106, 62, 19); KIT_CALL(0x09b4ac9c, actor_motion_frame_sound);
  CUE(R_S1, 130, 62, 19); KIT_CALL(0x09b4acb0, actor_motion_frame_sound);
  CUE(R_S1, 162, 62, 19); KIT_CALL(0x09b4acc4, actor_motion_frame_sound);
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
  goto cue_exit;

  KIT_LABEL(0x09b4ad9c);  // sound_cue_timeline_2_59
  // Sound 44 comes twice, at frames 24 and 78, and joints 27 and 23 follow with four cues of their
  // own. The joints do not simply alternate there: 27, 23, 27, 27.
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
  goto cue_exit;

  KIT_LABEL(0x09b4ae80);  // sound_cue_timeline_2_60
  CUE(R_S1, 138, 90, 19); KIT_CALL(0x09b4ae8c, actor_motion_frame_sound);
  CUE(R_S1, 2, 67, 19); KIT_CALL(0x09b4aea0, actor_motion_frame_sound);
  CUE(R_S1, 42, 49, 19); KIT_CALL(0x09b4aeb4, actor_motion_frame_sound);
  // Sound 15 on joint 19 appears at frames 140 and 210. Both go through the plain routine, unlike
  // the cue with the same sound and joint at 0x09b48630, which has a fifth number.
  CUE(R_S1, 140, 15, 19); KIT_CALL(0x09b4aec8, actor_motion_frame_sound);
  CUE(R_S1, 210, 15, 19); KIT_CALL(0x09b4aedc, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 14); KIT_CALL(0x09b4aef0, actor_motion_frame_sound);
  CUE(R_S1, 12, 0, 9); KIT_CALL(0x09b4af04, actor_motion_frame_sound);
  CUE(R_S1, 12, 3, 27); KIT_CALL(0x09b4af18, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 23); KIT_CALL(0x09b4af2c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4af3c);  // sound_cue_timeline_2_61
  // Six fixed cues. The cue at frame 12 is for joint 27 and the one at 150 for joint 23; the
  // second is the latest of the list.
  CUE(R_S1, 2, 34, 19); KIT_CALL(0x09b4af48, actor_motion_frame_sound);
  CUE(R_S1, 60, 67, 19); KIT_CALL(0x09b4af5c, actor_motion_frame_sound);
  CUE(R_S1, 74, 1, 14); KIT_CALL(0x09b4af70, actor_motion_frame_sound);
  CUE(R_S1, 84, 1, 9); KIT_CALL(0x09b4af84, actor_motion_frame_sound);
  CUE(R_S1, 12, 3, 27); KIT_CALL(0x09b4af98, actor_motion_frame_sound);
  CUE(R_S1, 150, 3, 23); KIT_CALL(0x09b4afac, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4afbc sound_cue_timeline_2_62: the one timeline of these with a kind gate (kinds 52 and 85
  // play 38/24/3); its last cue returns into the block's exit sound_cue_exit_2 (0x09b4b0a0: ra
  // from the frame), whose tail 0x09b4b0a4 reloads s1 and s0 and 0x09b4b0ac releases the frame.
  KIT_LABEL(0x09b4afbc);  // sound_cue_timeline_2_62
  CUE(R_S1, 10, 33, 19); KIT_CALL(0x09b4afc8, actor_motion_frame_sound);
  CUE(R_S1, 142, 67, 19); KIT_CALL(0x09b4afdc, actor_motion_frame_sound);
  CUE(R_S1, 28, 9, 14); KIT_CALL(0x09b4aff0, actor_motion_frame_sound);
  CUE(R_S1, 40, 8, 9); KIT_CALL(0x09b4b004, actor_motion_frame_sound);
  // The kind is read from memory here and not through the helpers, and the extra cue loads a0 from
  // s1 itself. Kind 62 goes past it to 138/6/9 with nine calls in all, while 52 and 85 make ten.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_52 ||
      psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_85) {
    CUE(R_S1, 38, 24, 3); KIT_CALL(0x09b4b024, actor_motion_frame_sound);
  }
  KIT_LABEL(0x09b4b03c);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09b4b040);  // the gate's other kinds join here, a0 already set
  // These three lines are the rest of a cue whose first step, the actor in a0, stands above the
  // label. They are kept apart so that the routine can be entered between the two.
  reg(R_A1) = 138;
  reg(R_A2) = 6;
  reg(R_A3) = 9;
  KIT_CALL(0x09b4b048, actor_motion_frame_sound);
  CUE(R_S1, 66, 4, 23); KIT_CALL(0x09b4b05c, actor_motion_frame_sound);
  CUE(R_S1, 78, 4, 27); KIT_CALL(0x09b4b070, actor_motion_frame_sound);
  CUE(R_S1, 128, 4, 27); KIT_CALL(0x09b4b084, actor_motion_frame_sound);
  // There is no goto after this call, because its return address 0x09b4b0a0 is the exit itself. A
  // timeline added behind this one would have to go elsewhere, or this list would run into it.
  CUE(R_S1, 176, 3, 23); KIT_CALL(0x09b4b098, actor_motion_frame_sound);
cue_exit:;
  // Timelines arrive here with ra overwritten by their cue calls, or unchanged from the dispatcher
  // if a gate let no cue through. Reloading it from the frame is right in both cases.
  KIT_FRAME_RELOAD_RA();
cue_exit_tail:;
  KIT_LABEL(0x09b4b0a4);  // sound_cue_exit_2_tail, also the dispatcher's way out
  // Brings back s1 and s0 only. A path that comes in at the label must have reloaded ra already,
  // as the failed range test does before it jumps here.
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09b4b0ac);
  // The frame is given up only after the last saved register has been read from it. An entry at
  // this label skips the restores, so it needs ra, s1 and s0 to hold the caller's values already.
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
