// The first sound-cue block (every resident kind the router does not send to blocks 2 and 3):
// one guest routine made of the dispatcher, its 65 timelines and their shared exit. The
// dispatcher refreshes the actor's sound bank word, then jumps with its frame open to the
// timeline that the overlay's table gives for the cue motion code; a timeline runs its cues with
// s1 = the actor and jumps to the exit, which releases the frame and returns to the router. The
// timelines and the exit are inner entries of the dispatcher. Game code: only with the CPU token.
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

// Issues the sound cues that belong to an actor's current motion code. The dispatcher opens a
// 16-byte stack frame, keeps the actor in s1, may store a new bank word, turns the code into a
// table index and jumps to one timeline. That timeline hands its cue list to the cue routines in
// one run, without testing the motion frame itself. Small helpers do the kind tests and leave the
// registers as the code after them expects. Timelines work inside the dispatcher's open frame, so
// they must leave through the common exit, which restores ra, s1 and s0 before the return.
constexpr u32 CUE_FIRST_CODE = 1001;
// Size of the accepted code range, not the number of timelines: 1001 + 89 - 1 gives 1089 as the
// last code. There are 89 table slots for 65 timelines, so at least 24 slots must repeat a
// timeline or lead elsewhere. Raising this value without a longer table would make the dispatcher
// jump through a word beyond the table.
constexpr u32 CUE_CODES_1 = 89;
// Passed in a2 to the bank selection. It is loaded before the tests, so it holds unless the kind
// test replaces it with mode 2.
constexpr u32 BANK_MODE_1 = 1;
constexpr u32 BANK_MODE_2 = 2;  // kinds 51 and 84
constexpr u32 KIND_51 = 51;
// Kind 61 has cue lists of its own in some timelines but takes no part in the bank choice, so its
// bank mode is 1, not 2.
constexpr u32 KIND_61 = 61;
constexpr u32 KIND_84 = 84;
// Compared with the action number only after the action set has tested as 0; the number 14 in
// another set does not select the special list.
constexpr u32 PAIR_NUMBER_14 = 14;

// Kinds 51 and 84 give true, kind 61 gives false. It changes no guest register, unlike
// kind_is_51_or_84 below, so the a2 and v0 that the dispatcher holds stay as they were across the
// test.
bool kind_51_or_84(u32 actor) {
  return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_51 || psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_84;
}

// The kind test of the timelines that add cues for kinds 51 and 84: leaves the kind in v1, in v0
// 51 for kind 51 and 84 for any other, and the actor in a0 on both ways.
bool kind_is_51_or_84() {
  // The kind is loaded again from the actor on each use of this helper, because v1 need not
  // survive the cue calls that may stand between two tests of one timeline.
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // One comparison covers both kinds: v0 becomes the only value that could still match. Kind 51
  // gives 51 against 51, kind 84 gives 84 against 84, and kind 61 gives 61 against 84, which
  // fails.
  reg(R_V0) = reg(R_V1) == KIND_51 ? KIND_51 : KIND_84;
  // Done before the result is known to the caller, so the added cues and the shared list after
  // them can both start with cue_on_a0, which does not load a0 itself.
  reg(R_A0) = reg(R_S1);
  return reg(R_V1) == reg(R_V0);
}

// The kind-61 test: the kind in v1, 61 in v0 and the actor in a0 on both ways.
bool kind_is_61() {
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  // The constant stays in v0 after the test whatever the result. Kind 61 compares equal; kind 51
  // leaves 51 in v1 and 61 in v0 and gives false.
  reg(R_V0) = KIND_61;
  // The branch for other kinds starts with cue_on_a0 and so needs this load. The kind-61 branch
  // starts with CUE or CUE_P, which load a0 from s1 once more.
  reg(R_A0) = reg(R_S1);
  return reg(R_V1) == reg(R_V0);
}

// A cue after a test that has left the actor in a0.
void cue_on_a0(u32 frame, u32 sound, u32 joint) {
  // Sets a1 to a3 and nothing else. The caller must have the actor in a0, from a kind test or from
  // a reload after a call, and must set t0 by hand when the cue goes to the routine that takes the
  // extra parameter.
  reg(R_A1) = frame;
  reg(R_A2) = sound;
  reg(R_A3) = joint;
}

}  // namespace

// 0x09b44bc0 sound_cue_dispatch_1: a0 = actor. Opens the block's frame (s1 = the actor, s0 = its
// work block), stores the actor's sound bank (mode 2 for kinds 51 and 84, else 1) in +1036 while
// it is in the current area, then jumps to the timeline of the cue motion code (1001..1089) with
// a0 = the table, v1 = the timeline and at = 1, or leaves through the exit's second entry.
KIT_ENTRIES(sound_cue_dispatch_1,
    resume(0x09b44bdc), inner(0x09b44c08), resume(0x09b44c1c), inner(0x09b44c24), resume(0x09b44c30),
    inner(0x09b44c34), inner(0x09b44c38), inner(0x09b44c64), resume(0x09b44c78), resume(0x09b44c8c),
    resume(0x09b44ca0), resume(0x09b44cb4), resume(0x09b44cc8), resume(0x09b44cdc), inner(0x09b44ce4),
    resume(0x09b44d00), resume(0x09b44d14), resume(0x09b44d28), resume(0x09b44d3c), resume(0x09b44d50),
    resume(0x09b44d64), resume(0x09b44d78), resume(0x09b44d8c), inner(0x09b44d94), resume(0x09b44db0),
    resume(0x09b44dc4), resume(0x09b44dd8), resume(0x09b44dec), resume(0x09b44e00), resume(0x09b44e14),
    resume(0x09b44e28), resume(0x09b44e3c), inner(0x09b44e44), resume(0x09b44e60), resume(0x09b44e74),
    resume(0x09b44e88), resume(0x09b44e9c), resume(0x09b44eb0), resume(0x09b44ec4), resume(0x09b44ed8),
    inner(0x09b44ee0), resume(0x09b44efc), resume(0x09b44f10), resume(0x09b44f24), resume(0x09b44f38),
    resume(0x09b44f4c), resume(0x09b44f60), resume(0x09b44f74), inner(0x09b44f7c), inner(0x09b44f9c),
    resume(0x09b44fac), resume(0x09b44fc0), inner(0x09b44fc4), resume(0x09b44fd4), resume(0x09b44fe8),
    resume(0x09b44ffc), resume(0x09b45010), resume(0x09b45024), resume(0x09b45038), resume(0x09b4504c),
    resume(0x09b45060), resume(0x09b45074), resume(0x09b45088), inner(0x09b45090), resume(0x09b450a4),
    resume(0x09b450b8), resume(0x09b450cc), resume(0x09b450e0), resume(0x09b450f4), resume(0x09b45108),
    resume(0x09b4511c), resume(0x09b45130), resume(0x09b45144), resume(0x09b45158), resume(0x09b4516c),
    resume(0x09b45180), resume(0x09b45194), inner(0x09b4519c), resume(0x09b451b8), resume(0x09b451cc),
    resume(0x09b451e0), resume(0x09b451f4), resume(0x09b45208), resume(0x09b4521c), resume(0x09b45230),
    inner(0x09b45238), resume(0x09b45254), resume(0x09b45268), resume(0x09b4527c), resume(0x09b45290),
    resume(0x09b452a4), resume(0x09b452b8), resume(0x09b452cc), inner(0x09b452d4), resume(0x09b452f0),
    resume(0x09b45304), resume(0x09b45318), resume(0x09b4532c), resume(0x09b45340), resume(0x09b45354),
    resume(0x09b45368), resume(0x09b4537c), resume(0x09b45390), inner(0x09b45398), resume(0x09b453b4),
    resume(0x09b453c8), resume(0x09b453dc), resume(0x09b453f0), resume(0x09b45404), resume(0x09b45418),
    resume(0x09b4542c), resume(0x09b45440), resume(0x09b45454), inner(0x09b4545c), resume(0x09b45478),
    resume(0x09b4548c), resume(0x09b454a0), resume(0x09b454b4), resume(0x09b454c8), resume(0x09b454dc),
    resume(0x09b454f0), resume(0x09b45504), resume(0x09b45518), resume(0x09b4552c), resume(0x09b45540),
    inner(0x09b45548), resume(0x09b45570), resume(0x09b45584), resume(0x09b45598), resume(0x09b455ac),
    resume(0x09b455c0), resume(0x09b455d4), resume(0x09b455e8), inner(0x09b455f0), resume(0x09b45604),
    resume(0x09b4561c), resume(0x09b45634), resume(0x09b4564c), resume(0x09b45660), resume(0x09b45674),
    resume(0x09b45688), resume(0x09b4569c), resume(0x09b456b0), resume(0x09b456c4), inner(0x09b456cc),
    resume(0x09b456e0), resume(0x09b456fc), resume(0x09b45710), resume(0x09b45724), resume(0x09b45738),
    resume(0x09b4574c), resume(0x09b45760), resume(0x09b45774), resume(0x09b45788), resume(0x09b4579c),
    resume(0x09b457b0), inner(0x09b457b8), resume(0x09b457cc), resume(0x09b457e0), resume(0x09b457f4),
    resume(0x09b45808), resume(0x09b4581c), resume(0x09b45830), inner(0x09b45838), resume(0x09b4584c),
    resume(0x09b45860), resume(0x09b45874), resume(0x09b45888), resume(0x09b4589c), resume(0x09b458b0),
    resume(0x09b458c4), resume(0x09b458d8), inner(0x09b458e0), resume(0x09b45908), resume(0x09b45920),
    resume(0x09b45934), resume(0x09b45948), resume(0x09b4595c), resume(0x09b45970), resume(0x09b45984),
    resume(0x09b45998), resume(0x09b459ac), resume(0x09b459c0), resume(0x09b459d4), resume(0x09b459e8),
    inner(0x09b459f0), resume(0x09b45a1c), resume(0x09b45a30), resume(0x09b45a44), resume(0x09b45a58),
    resume(0x09b45a6c), resume(0x09b45a80), resume(0x09b45a94), resume(0x09b45aa8), resume(0x09b45abc),
    resume(0x09b45ad0), resume(0x09b45ae4), resume(0x09b45af8), resume(0x09b45b0c), inner(0x09b45b14),
    inner(0x09b45b18), resume(0x09b45b28), resume(0x09b45b3c), resume(0x09b45b50), resume(0x09b45b64),
    resume(0x09b45b78), resume(0x09b45b8c), resume(0x09b45ba0), resume(0x09b45bb4), resume(0x09b45bc8),
    resume(0x09b45bdc), resume(0x09b45bf0), resume(0x09b45c04), resume(0x09b45c18), inner(0x09b45c20),
    resume(0x09b45c34), resume(0x09b45c48), inner(0x09b45c50), resume(0x09b45c64), resume(0x09b45c78),
    resume(0x09b45c8c), resume(0x09b45ca0), inner(0x09b45ca8), resume(0x09b45cbc), resume(0x09b45cd0),
    resume(0x09b45ce4), resume(0x09b45cf8), resume(0x09b45d0c), resume(0x09b45d20), resume(0x09b45d34),
    resume(0x09b45d48), inner(0x09b45d50), resume(0x09b45d64), resume(0x09b45d78), resume(0x09b45d8c),
    resume(0x09b45da0), resume(0x09b45db4), resume(0x09b45dc8), resume(0x09b45ddc), resume(0x09b45df0),
    resume(0x09b45e04), inner(0x09b45e0c), inner(0x09b45e2c), resume(0x09b45e3c), inner(0x09b45e40),
    resume(0x09b45e50), resume(0x09b45e64), resume(0x09b45e78), resume(0x09b45e8c), resume(0x09b45ea0),
    inner(0x09b45ea8), resume(0x09b45ebc), resume(0x09b45ed0), resume(0x09b45ee4), resume(0x09b45ef8),
    resume(0x09b45f0c), resume(0x09b45f20), resume(0x09b45f34), resume(0x09b45f48), resume(0x09b45f5c),
    resume(0x09b45f70), resume(0x09b45f84), inner(0x09b45f8c), resume(0x09b45fa0), resume(0x09b45fb4),
    resume(0x09b45fc8), resume(0x09b45fdc), resume(0x09b45ff0), resume(0x09b46004), resume(0x09b46018),
    inner(0x09b46020), resume(0x09b46034), resume(0x09b46048), inner(0x09b46050), resume(0x09b46064),
    resume(0x09b46078), resume(0x09b4608c), resume(0x09b460a0), resume(0x09b460b4), resume(0x09b460c8),
    resume(0x09b460dc), resume(0x09b460f0), resume(0x09b46104), resume(0x09b46118), inner(0x09b46120),
    resume(0x09b46134), resume(0x09b46148), resume(0x09b4615c), resume(0x09b46170), resume(0x09b46184),
    resume(0x09b46198), resume(0x09b461ac), resume(0x09b461c0), resume(0x09b461d4), resume(0x09b461e8),
    inner(0x09b461f0), resume(0x09b46204), resume(0x09b46218), resume(0x09b4622c), resume(0x09b46240),
    resume(0x09b46254), resume(0x09b46268), resume(0x09b4627c), resume(0x09b46290), resume(0x09b462a4),
    resume(0x09b462b8), inner(0x09b462c0), resume(0x09b462d4), resume(0x09b462e8), resume(0x09b462fc),
    resume(0x09b46310), resume(0x09b46324), resume(0x09b46338), resume(0x09b4634c), resume(0x09b46360),
    resume(0x09b46374), resume(0x09b46388), resume(0x09b4639c), resume(0x09b463b0), resume(0x09b463c4),
    resume(0x09b463d8), resume(0x09b463ec), inner(0x09b463f4), resume(0x09b46408), resume(0x09b4641c),
    resume(0x09b46430), resume(0x09b46444), resume(0x09b46458), resume(0x09b4646c), resume(0x09b46480),
    resume(0x09b46494), resume(0x09b464a8), resume(0x09b464bc), inner(0x09b464c4), resume(0x09b464d8),
    resume(0x09b464ec), resume(0x09b46500), resume(0x09b46514), resume(0x09b46528), resume(0x09b4653c),
    resume(0x09b46550), resume(0x09b46564), resume(0x09b46578), resume(0x09b4658c), resume(0x09b465a0),
    resume(0x09b465b4), resume(0x09b465c8), resume(0x09b465dc), resume(0x09b465f0), resume(0x09b46604),
    inner(0x09b4660c), resume(0x09b46630), resume(0x09b46644), resume(0x09b46658), resume(0x09b4666c),
    resume(0x09b46680), resume(0x09b46694), resume(0x09b466a8), resume(0x09b466bc), resume(0x09b466d0),
    resume(0x09b466e4), resume(0x09b466f8), inner(0x09b46700), resume(0x09b46710), resume(0x09b46724),
    resume(0x09b46738), resume(0x09b4674c), resume(0x09b46760), resume(0x09b46774), resume(0x09b46788),
    resume(0x09b4679c), resume(0x09b467b0), resume(0x09b467c4), resume(0x09b467d8), inner(0x09b467e0),
    resume(0x09b46804), resume(0x09b46818), resume(0x09b4682c), resume(0x09b46840), resume(0x09b46854),
    inner(0x09b4685c), resume(0x09b46870), resume(0x09b46888), resume(0x09b4689c), resume(0x09b468b0),
    resume(0x09b468c4), resume(0x09b468d8), resume(0x09b468ec), resume(0x09b46900), resume(0x09b46914),
    resume(0x09b46928), resume(0x09b4693c), inner(0x09b46944), resume(0x09b46958), resume(0x09b4696c),
    resume(0x09b46980), resume(0x09b46994), resume(0x09b469a8), resume(0x09b469bc), resume(0x09b469d0),
    resume(0x09b469e4), resume(0x09b469f8), resume(0x09b46a0c), resume(0x09b46a20), resume(0x09b46a34),
    resume(0x09b46a48), inner(0x09b46a50), resume(0x09b46a64), resume(0x09b46a78), resume(0x09b46a8c),
    resume(0x09b46aa0), resume(0x09b46ab4), resume(0x09b46ac8), resume(0x09b46adc), resume(0x09b46af0),
    resume(0x09b46b04), resume(0x09b46b18), resume(0x09b46b2c), resume(0x09b46b40), resume(0x09b46b54),
    inner(0x09b46b5c), resume(0x09b46b70), resume(0x09b46b84), resume(0x09b46b98), resume(0x09b46bac),
    resume(0x09b46bc0), resume(0x09b46bd4), resume(0x09b46be8), resume(0x09b46bfc), resume(0x09b46c10),
    resume(0x09b46c24), inner(0x09b46c2c), resume(0x09b46c40), resume(0x09b46c54), resume(0x09b46c68),
    resume(0x09b46c7c), resume(0x09b46c90), inner(0x09b46c98), resume(0x09b46cac), inner(0x09b46ccc),
    resume(0x09b46cdc), inner(0x09b46ce0), resume(0x09b46cf0), resume(0x09b46d04), resume(0x09b46d18),
    inner(0x09b46d38), resume(0x09b46d48), inner(0x09b46d4c), resume(0x09b46d5c), resume(0x09b46d70),
    inner(0x09b46d90), resume(0x09b46da0), inner(0x09b46da4), resume(0x09b46db4), resume(0x09b46dc8),
    resume(0x09b46ddc), resume(0x09b46df0), resume(0x09b46e04), resume(0x09b46e18), inner(0x09b46e20),
    resume(0x09b46e34), resume(0x09b46e48), resume(0x09b46e5c), resume(0x09b46e70), resume(0x09b46e84),
    inner(0x09b46e8c), inner(0x09b46eac), resume(0x09b46ec0), resume(0x09b46ed8), inner(0x09b46edc),
    resume(0x09b46eec), resume(0x09b46f00), resume(0x09b46f14), resume(0x09b46f28), resume(0x09b46f3c),
    inner(0x09b46f44), resume(0x09b46f58), resume(0x09b46f6c), resume(0x09b46f80), resume(0x09b46f94),
    resume(0x09b46fa8), resume(0x09b46fbc), resume(0x09b46fd0), resume(0x09b46fe4), resume(0x09b46ff8),
    resume(0x09b4700c), resume(0x09b47020), resume(0x09b47034), inner(0x09b4703c), resume(0x09b47058),
    resume(0x09b4706c), resume(0x09b47080), resume(0x09b47094), resume(0x09b470a8), resume(0x09b470bc),
    resume(0x09b470d0), resume(0x09b470e4), resume(0x09b470f8), inner(0x09b47100), resume(0x09b47114),
    resume(0x09b47128), resume(0x09b4713c), resume(0x09b47150), resume(0x09b47164), resume(0x09b47178),
    resume(0x09b4718c), resume(0x09b471a0), resume(0x09b471b4), resume(0x09b471c8), resume(0x09b471dc),
    resume(0x09b471f0), inner(0x09b471f8), resume(0x09b4720c), resume(0x09b47220), resume(0x09b47234),
    resume(0x09b47248), resume(0x09b4725c), resume(0x09b47270), resume(0x09b47284), inner(0x09b4728c),
    resume(0x09b472a0), resume(0x09b472b4), resume(0x09b472c8), resume(0x09b472dc), resume(0x09b472f0),
    resume(0x09b47304), resume(0x09b47318), resume(0x09b4732c), inner(0x09b47334), resume(0x09b47348),
    resume(0x09b4735c), resume(0x09b47370), resume(0x09b47384), resume(0x09b47398), resume(0x09b473ac),
    resume(0x09b473c0), inner(0x09b473c8), resume(0x09b473dc), inner(0x09b473e4), resume(0x09b473f8),
    resume(0x09b4740c), resume(0x09b47420), inner(0x09b47428), resume(0x09b4743c), resume(0x09b47450),
    resume(0x09b47464), resume(0x09b47478), resume(0x09b4748c), resume(0x09b474a0), resume(0x09b474b4),
    resume(0x09b474c8), resume(0x09b474dc), resume(0x09b474f0), resume(0x09b47504), inner(0x09b4750c),
    resume(0x09b47520), resume(0x09b47534), resume(0x09b47548), resume(0x09b4755c), resume(0x09b47570),
    resume(0x09b47584), inner(0x09b4758c), resume(0x09b475a0), resume(0x09b475b4), resume(0x09b475c8),
    resume(0x09b475dc), resume(0x09b475f0), resume(0x09b47604), inner(0x09b4760c), resume(0x09b47620),
    resume(0x09b47634), resume(0x09b47648), resume(0x09b4765c), resume(0x09b47670), resume(0x09b47684),
    inner(0x09b4768c), resume(0x09b476a0), resume(0x09b476b4), resume(0x09b476c8), resume(0x09b476dc),
    resume(0x09b476f0), inner(0x09b476f8), resume(0x09b4770c), resume(0x09b47720), resume(0x09b47734),
    resume(0x09b47748), resume(0x09b4775c), resume(0x09b47770), inner(0x09b47778), resume(0x09b4778c),
    resume(0x09b477a0), resume(0x09b477b4), resume(0x09b477c8), resume(0x09b477dc), resume(0x09b477f0),
    inner(0x09b477f8), resume(0x09b4780c), resume(0x09b47820), resume(0x09b47834), resume(0x09b47848),
    inner(0x09b47850), resume(0x09b47864), resume(0x09b47878), resume(0x09b4788c), resume(0x09b478a0),
    resume(0x09b478b4), resume(0x09b478c8), resume(0x09b478dc), inner(0x09b478e4), resume(0x09b478f8),
    resume(0x09b4790c), resume(0x09b47920), resume(0x09b47934), resume(0x09b47948), resume(0x09b4795c),
    resume(0x09b47970), resume(0x09b47984), inner(0x09b4798c), inner(0x09b479ac), resume(0x09b479bc),
    inner(0x09b479c0), resume(0x09b479d0), resume(0x09b479e4), resume(0x09b479f8), resume(0x09b47a0c),
    resume(0x09b47a20), resume(0x09b47a34), inner(0x09b47a3c), resume(0x09b47a50), resume(0x09b47a64),
    resume(0x09b47a78), resume(0x09b47a8c), resume(0x09b47aa0), resume(0x09b47ab4), resume(0x09b47ac8),
    resume(0x09b47adc), resume(0x09b47af0), resume(0x09b47b04), resume(0x09b47b18), resume(0x09b47b2c),
    resume(0x09b47b40), resume(0x09b47b54), resume(0x09b47b68), resume(0x09b47b7c), resume(0x09b47b90),
    resume(0x09b47ba4), resume(0x09b47bb8), inner(0x09b47bc0), resume(0x09b47bd4), resume(0x09b47be8),
    resume(0x09b47bfc), resume(0x09b47c10), resume(0x09b47c24), resume(0x09b47c38), resume(0x09b47c4c),
    resume(0x09b47c60), resume(0x09b47c74), resume(0x09b47c88), resume(0x09b47c9c), inner(0x09b47ca4),
    resume(0x09b47cb8), resume(0x09b47ccc), resume(0x09b47ce0), resume(0x09b47cf4), resume(0x09b47d08),
    resume(0x09b47d1c), inner(0x09b47d24), resume(0x09b47d38), resume(0x09b47d4c), resume(0x09b47d60),
    resume(0x09b47d74), resume(0x09b47d88), resume(0x09b47d9c), resume(0x09b47db0), resume(0x09b47dc4),
    resume(0x09b47dd8), resume(0x09b47dec), inner(0x09b47df4), resume(0x09b47e08), resume(0x09b47e1c),
    resume(0x09b47e30), resume(0x09b47e44), resume(0x09b47e58), inner(0x09b47e5c), inner(0x09b47e64));
// Describes the stack frame that the dispatcher opens and the exit takes down: ra at +12, s1 at +8
// and s0 at +4 of 16 bytes. Timelines entered through the table run on this same frame, so a
// change of size or offset here must hold for the exit as well.
constexpr kit::frame_layout SOUND_CUE_DISPATCH_1_FRAME{
    CUE_DISPATCH_FRAME, {{R_RA, CUE_FRAME_RA}, {R_S1, CUE_FRAME_S1}, {R_S0, CUE_FRAME_S0}}};
// Each call inside needs its return address in the entry list above, and that address is the call
// site plus 8: the call at 0x09b44bd4 returns to 0x09b44bdc. Adding, moving or removing a cue
// therefore means changing the matching resume entry too, and an inner entry for each label that
// can be jumped to.
KIT_BODY(sound_cue_dispatch_1) {
  KIT_BEGIN(sound_cue_dispatch_1);
  // Must come before s1 and s0 are overwritten just below, since the caller expects both back
  // unchanged and the exit reloads them from this frame.
  KIT_FRAME_OPEN(SOUND_CUE_DISPATCH_1_FRAME);
  // The actor moves to a saved register because a0 need not survive the calls that follow. The
  // timelines rely on s1 for the whole of their run.
  reg(R_S1) = reg(R_A0);
  // The motion code is later read relative to this pointer. The offset CUE_WORK_MOTION_CODE has
  // the block's own offset subtracted, so the two add up to actor + FAMILY4_ACTOR_TIMELINE_ID.
  reg(R_S0) = kit::add(reg(R_A0), CUE_WORK_BLOCK);
  // The actor is still in a0 here, since neither the frame opening's saves nor the two moves above
  // need it changed, so the call takes it as its first argument.
  KIT_CALL(0x09b44bd4, eboot::actor_id666_matches_record);
  // Set before the result is tested, so a2 is 1 on the path that skips the bank selection as well
  // as on the default path into it.
  reg(R_A2) = BANK_MODE_1;
  // Only the low byte of the result counts, and it must be exactly 1: 0x101 passes, 0 and 2 do
  // not. When it fails, the actor's bank word keeps the value it had, and the timeline still runs.
  if ((reg(R_V0) & 0xFF) == 1) {
    // The two branches do the same work with a different mode in a2. They stay apart because their
    // calls have guest addresses and return entries of their own.
    if (kind_51_or_84(reg(R_S1))) {
      reg(R_A2) = BANK_MODE_2;
      // An entry at this address skips the mode choice above, so it works with the a2 and s1 it
      // finds, and with a stack frame that is already open.
      KIT_LABEL(0x09b44c08);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      // The area is read as an unsigned 16-bit value and goes in a1, between the sound manager in
      // a0 and the mode in a2.
      reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
      KIT_CALL(0x09b44c14, eboot::sound_bank_select);
      // The result is stored as it comes, with no check, over the earlier bank word. It happens
      // before the timeline starts, so the cues of this run already find the new word on the
      // actor.
      psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
    } else {
      // This branch leaves a2 at the 1 loaded before the test. An entry here likewise takes a2 and
      // s1 as they stand.
      KIT_LABEL(0x09b44c24);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
      KIT_CALL(0x09b44c28, eboot::sound_bank_select);
      // Same store as in the other branch; v0 must be saved now because the code below and the cue
      // calls reuse it.
      psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
    }
  }
  // All ways through the bank step meet here: no selection at all, mode 1 and mode 2. What follows
  // needs just s0 and the open stack frame.
  KIT_LABEL(0x09b44c34);
  // Sign extension matters to the range test: a stored 0xFFFF becomes -1, and -1 - 1001 wraps to a
  // very large unsigned number that is rejected like any other code out of range.
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + CUE_WORK_MOTION_CODE));
  KIT_LABEL(0x09b44c38);  // the range test, the code in v1
  // Turns the code into a zero-based table index: 1001 becomes 0 and 1089 becomes 88. Code 1000
  // becomes 0xFFFFFFFF, so the one unsigned comparison below rejects codes under the range as well
  // as over it.
  reg(R_V1) = kit::sub(reg(R_V1), CUE_FIRST_CODE);
  // With 89 slots, index 88 gives 1 and index 89 gives 0. The result stays in at, so a timeline
  // starts with at = 1.
  reg(R_AT) = reg(R_V1) < CUE_CODES_1 ? 1 : 0;
  if (reg(R_AT) == 0) {
    // The exit is joined at its second entry, past its own reload of ra. The reload has to happen
    // here instead, because the call near the top has replaced ra.
    KIT_FRAME_RELOAD_RA();
    goto sound_cue_exit_loaded;
  }
  // This overwrites a0 with the table's address, so a timeline cannot count on finding the actor
  // there. Its first cue or kind test has to load a0 from s1.
  reg(R_A0) = CUE_TABLE_1;
  // Slots are 4-byte addresses. Code 1005, for example, has index 4 and is read from CUE_TABLE_1 +
  // 16. Nothing checks the word that comes back, so the table must hold a listed entry in each of
  // its slots.
  reg(R_V1) = psp_load_u32(CUE_TABLE_1 + 4 * reg(R_V1));
  // A jump, not a call: ra and the stack frame are left as they are. The target inherits s1, s0
  // and the duty to release the frame through the exit.
  KIT_JUMP(reg(R_V1));

  // The timelines, each reached only through the table, in guest order; every cue is one call
  // of a cue routine, and every return address is an entry.

  // 0x09b44c64
  KIT_LABEL(0x09b44c64);
  // The cue's motion frame, 44 here, is an argument and not a condition, so all six cues are
  // passed on whenever this timeline runs. The addresses follow a fixed step: the entry plus 12 is
  // the first call, 0x09b44c70, and the next plain cue's call is 0x14 later, at 0x09b44c84.
  CUE(R_S1, 44, 0, 9); KIT_CALL(0x09b44c70, actor_motion_frame_sound);
  CUE(R_S1, 106, 0, 14); KIT_CALL(0x09b44c84, actor_motion_frame_sound);
  CUE(R_S1, 158, 0, 9); KIT_CALL(0x09b44c98, actor_motion_frame_sound);
  // The motion frames start again from a low value here. Cues are grouped by joint, 9 and 14 first
  // and then 27 and 23, and the list as a whole is not sorted by motion frame.
  CUE(R_S1, 48, 3, 27); KIT_CALL(0x09b44cac, actor_motion_frame_sound);
  CUE(R_S1, 94, 3, 23); KIT_CALL(0x09b44cc0, actor_motion_frame_sound);
  CUE(R_S1, 144, 3, 27); KIT_CALL(0x09b44cd4, actor_motion_frame_sound);
  // Without this jump control would run on into the next timeline and issue its cues too.
  goto sound_cue_exit;

  // 0x09b44ce4: the next cue's sound picked: 25 (2/8) or 25 (2/8), else none (-1)
  KIT_LABEL(0x09b44ce4);
  // Both picks name the same sound, so their weights simply add up: 2 + 2 of 8 gives sound 25 half
  // the time, and the other 4 of 8 give -1. PICK puts the sound manager in a0, which is why the
  // cue after it has to load the actor again.
  PICK(25, 2, 25, 2); KIT_CALL(0x09b44cf8, eboot::random_pick_two_weighted);
  // This cue must directly follow the pick, because the next call may overwrite v0. CUE sets a0
  // and a1 first and neither changes v0, so a2 receives the picked sound. A pick of -1 is still
  // passed on, as the sound argument of this cue.
  CUE(R_S1, 22, reg(R_V0), 19); KIT_CALL(0x09b44d0c, actor_motion_frame_sound);
  CUE(R_S1, 18, 0, 9); KIT_CALL(0x09b44d20, actor_motion_frame_sound);
  CUE(R_S1, 50, 0, 14); KIT_CALL(0x09b44d34, actor_motion_frame_sound);
  CUE(R_S1, 82, 6, 9); KIT_CALL(0x09b44d48, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b44d5c, actor_motion_frame_sound);
  CUE(R_S1, 50, 3, 23); KIT_CALL(0x09b44d70, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 27); KIT_CALL(0x09b44d84, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b44d94: the next cue's sound picked: 25 (2/8) or 25 (2/8), else none (-1)
  KIT_LABEL(0x09b44d94);
  // Mirror of the timeline before it: same motion frames and sounds, with joints 9 and 14
  // exchanged and 23 and 27 exchanged. The frame-18 cue, for example, moves from joint 9 to 14. A
  // timing change in one list normally belongs in the other too.
  PICK(25, 2, 25, 2); KIT_CALL(0x09b44da8, eboot::random_pick_two_weighted);
  CUE(R_S1, 22, reg(R_V0), 19); KIT_CALL(0x09b44dbc, actor_motion_frame_sound);
  CUE(R_S1, 18, 0, 14); KIT_CALL(0x09b44dd0, actor_motion_frame_sound);
  CUE(R_S1, 50, 0, 9); KIT_CALL(0x09b44de4, actor_motion_frame_sound);
  CUE(R_S1, 82, 6, 14); KIT_CALL(0x09b44df8, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 23); KIT_CALL(0x09b44e0c, actor_motion_frame_sound);
  CUE(R_S1, 50, 3, 27); KIT_CALL(0x09b44e20, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 23); KIT_CALL(0x09b44e34, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b44e44: the next cue's sound picked: 44 (1/8) or 44 (2/8), else none (-1)
  KIT_LABEL(0x09b44e44);
  // The weights add up to 3 of 8 for sound 44, which leaves 5 of 8 for -1. The cue that uses the
  // result comes at motion frame 4, earlier than the rest of the list.
  PICK(44, 1, 44, 2); KIT_CALL(0x09b44e58, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b44e6c, actor_motion_frame_sound);
  CUE(R_S1, 20, 0, 14); KIT_CALL(0x09b44e80, actor_motion_frame_sound);
  CUE(R_S1, 26, 2, 9); KIT_CALL(0x09b44e94, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 23); KIT_CALL(0x09b44ea8, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b44ebc, actor_motion_frame_sound);
  CUE(R_S1, 38, 3, 23); KIT_CALL(0x09b44ed0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b44ee0: the next cue's sound picked: 44 (1/8) or 44 (2/8), else none (-1)
  KIT_LABEL(0x09b44ee0);
  // Mirror of the timeline at 0x09b44e44. The pick and its cue on joint 19 are the same, while 9
  // and 14 trade places, as do 23 and 27: frame 20 uses joint 9 here and 14 there.
  PICK(44, 1, 44, 2); KIT_CALL(0x09b44ef4, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b44f08, actor_motion_frame_sound);
  CUE(R_S1, 20, 0, 9); KIT_CALL(0x09b44f1c, actor_motion_frame_sound);
  CUE(R_S1, 26, 2, 14); KIT_CALL(0x09b44f30, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b44f44, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 23); KIT_CALL(0x09b44f58, actor_motion_frame_sound);
  CUE(R_S1, 38, 3, 27); KIT_CALL(0x09b44f6c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b44f7c: kinds 51 and 84 add two cues before the shared list
  KIT_LABEL(0x09b44f7c);
  // Kinds 51 and 84 pass twelve cues in this timeline and other kinds pass ten. Both ways arrive
  // at the shared list with the actor in a0.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b44f9c);
    // Uses the a0 left by the test. The second added cue has to load a0 again from s1, since this
    // call need not preserve it.
    cue_on_a0(10, 45, 19); KIT_CALL(0x09b44fa4, actor_motion_frame_sound);
    CUE(R_S1, 70, 45, 19); KIT_CALL(0x09b44fb8, actor_motion_frame_sound);
    // The shared list below begins with cue_on_a0, which expects the actor in a0. The skipping
    // path has it from the test; this path must put it back after its last call.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b44fc4);
  // Shares motion frame 10 with the first added cue. For kinds 51 and 84 that makes two calls for
  // one frame, sound 45 on joint 19 and then sound 1 on joint 9.
  cue_on_a0(10, 1, 9); KIT_CALL(0x09b44fcc, actor_motion_frame_sound);
  CUE(R_S1, 46, 0, 14); KIT_CALL(0x09b44fe0, actor_motion_frame_sound);
  CUE(R_S1, 68, 0, 9); KIT_CALL(0x09b44ff4, actor_motion_frame_sound);
  CUE(R_S1, 104, 0, 14); KIT_CALL(0x09b45008, actor_motion_frame_sound);
  CUE(R_S1, 14, 3, 27); KIT_CALL(0x09b4501c, actor_motion_frame_sound);
  // Sound 18 on joint 23 comes at frames 18 and 74 and is woven into the cues of sound 3, so this
  // part of the list does run in frame order: 14, 18, 44, 74, 76, 108.
  CUE(R_S1, 18, 18, 23); KIT_CALL(0x09b45030, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 23); KIT_CALL(0x09b45044, actor_motion_frame_sound);
  CUE(R_S1, 74, 18, 23); KIT_CALL(0x09b45058, actor_motion_frame_sound);
  CUE(R_S1, 76, 3, 27); KIT_CALL(0x09b4506c, actor_motion_frame_sound);
  CUE(R_S1, 108, 3, 23); KIT_CALL(0x09b45080, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45090
  KIT_LABEL(0x09b45090);
  // The opening sound is fixed at 29 here, where the next timelines pick between 29 and 30. Frame
  // 96 is used twice further down, for joint 9 and for joint 27; each joint needs a call of its
  // own.
  CUE(R_S1, 4, 29, 19); KIT_CALL(0x09b4509c, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b450b0, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b450c4, actor_motion_frame_sound);
  CUE(R_S1, 28, 2, 9); KIT_CALL(0x09b450d8, actor_motion_frame_sound);
  CUE(R_S1, 32, 1, 14); KIT_CALL(0x09b450ec, actor_motion_frame_sound);
  CUE(R_S1, 66, 1, 9); KIT_CALL(0x09b45100, actor_motion_frame_sound);
  CUE(R_S1, 84, 0, 14); KIT_CALL(0x09b45114, actor_motion_frame_sound);
  CUE(R_S1, 96, 0, 9); KIT_CALL(0x09b45128, actor_motion_frame_sound);
  CUE(R_S1, 34, 5, 27); KIT_CALL(0x09b4513c, actor_motion_frame_sound);
  CUE(R_S1, 38, 4, 23); KIT_CALL(0x09b45150, actor_motion_frame_sound);
  CUE(R_S1, 62, 4, 27); KIT_CALL(0x09b45164, actor_motion_frame_sound);
  CUE(R_S1, 82, 3, 23); KIT_CALL(0x09b45178, actor_motion_frame_sound);
  CUE(R_S1, 96, 3, 27); KIT_CALL(0x09b4518c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4519c: the next cue's sound picked: 29 (1/8) or 30 (1/8), else none (-1)
  KIT_LABEL(0x09b4519c);
  // One eighth each for 29 and 30 leaves 6 of 8 for -1, so the cue at motion frame 4 carries a
  // real sound in a quarter of the runs.
  PICK(29, 1, 30, 1); KIT_CALL(0x09b451b0, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b451c4, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b451d8, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b451ec, actor_motion_frame_sound);
  CUE(R_S1, 32, 2, 9); KIT_CALL(0x09b45200, actor_motion_frame_sound);
  CUE(R_S1, 64, 0, 14); KIT_CALL(0x09b45214, actor_motion_frame_sound);
  CUE(R_S1, 30, 5, 27); KIT_CALL(0x09b45228, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45238: the next cue's sound picked: 29 (1/8) or 30 (1/8), else none (-1)
  KIT_LABEL(0x09b45238);
  // Mirror of the timeline at 0x09b4519c: frame 14 goes to joint 27 and not 23, frame 32 to 14 and
  // not 9. The cues on joints 19 and 3 have no counterpart and are the same in both.
  PICK(29, 1, 30, 1); KIT_CALL(0x09b4524c, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b45260, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b45274, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 27); KIT_CALL(0x09b45288, actor_motion_frame_sound);
  CUE(R_S1, 32, 2, 14); KIT_CALL(0x09b4529c, actor_motion_frame_sound);
  CUE(R_S1, 64, 0, 9); KIT_CALL(0x09b452b0, actor_motion_frame_sound);
  CUE(R_S1, 30, 5, 23); KIT_CALL(0x09b452c4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b452d4: the next cue's sound picked: 29 (4/8) or 30 (4/8)
  KIT_LABEL(0x09b452d4);
  // The weights 4 + 4 use up all eight parts, so one of the two sounds is picked each time and -1
  // does not occur, unlike in the two timelines before.
  PICK(29, 4, 30, 4); KIT_CALL(0x09b452e8, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b452fc, actor_motion_frame_sound);
  // Joint 3 gets two cues close together, sound 19 at frame 8 and sound 12 at frame 12, where the
  // timelines with the rarer pick have a single cue of sound 20 at frame 12.
  CUE(R_S1, 8, 19, 3); KIT_CALL(0x09b45310, actor_motion_frame_sound);
  CUE(R_S1, 12, 12, 3); KIT_CALL(0x09b45324, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b45338, actor_motion_frame_sound);
  CUE(R_S1, 32, 2, 9); KIT_CALL(0x09b4534c, actor_motion_frame_sound);
  CUE(R_S1, 64, 0, 14); KIT_CALL(0x09b45360, actor_motion_frame_sound);
  CUE(R_S1, 30, 5, 27); KIT_CALL(0x09b45374, actor_motion_frame_sound);
  CUE(R_S1, 80, 6, 9); KIT_CALL(0x09b45388, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45398: the next cue's sound picked: 29 (4/8) or 30 (4/8)
  KIT_LABEL(0x09b45398);
  // Mirror of the timeline at 0x09b452d4. Picks and joint-3 cues match; the closing cue at frame
  // 80 uses joint 14 here and joint 9 there.
  PICK(29, 4, 30, 4); KIT_CALL(0x09b453ac, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b453c0, actor_motion_frame_sound);
  CUE(R_S1, 8, 19, 3); KIT_CALL(0x09b453d4, actor_motion_frame_sound);
  CUE(R_S1, 12, 12, 3); KIT_CALL(0x09b453e8, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 27); KIT_CALL(0x09b453fc, actor_motion_frame_sound);
  CUE(R_S1, 32, 2, 14); KIT_CALL(0x09b45410, actor_motion_frame_sound);
  CUE(R_S1, 64, 0, 9); KIT_CALL(0x09b45424, actor_motion_frame_sound);
  CUE(R_S1, 30, 5, 23); KIT_CALL(0x09b45438, actor_motion_frame_sound);
  CUE(R_S1, 80, 6, 14); KIT_CALL(0x09b4544c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4545c: the next cue's sound picked: 29 (1/8) or 30 (1/8), else none (-1)
  KIT_LABEL(0x09b4545c);
  // Same odds as at 0x09b4519c: 2 of 8 for a sound, 6 of 8 for -1.
  PICK(29, 1, 30, 1); KIT_CALL(0x09b45470, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b45484, actor_motion_frame_sound);
  CUE(R_S1, 12, 20, 3); KIT_CALL(0x09b45498, actor_motion_frame_sound);
  // Second cue for the same motion frame and joint as the line above. A call carries one sound, so
  // two sounds together, 20 and 12, take two calls.
  CUE(R_S1, 12, 12, 3); KIT_CALL(0x09b454ac, actor_motion_frame_sound);
  CUE(R_S1, 14, 5, 23); KIT_CALL(0x09b454c0, actor_motion_frame_sound);
  CUE(R_S1, 42, 3, 14); KIT_CALL(0x09b454d4, actor_motion_frame_sound);
  CUE(R_S1, 46, 1, 9); KIT_CALL(0x09b454e8, actor_motion_frame_sound);
  CUE(R_S1, 88, 1, 9); KIT_CALL(0x09b454fc, actor_motion_frame_sound);
  CUE(R_S1, 38, 5, 23); KIT_CALL(0x09b45510, actor_motion_frame_sound);
  CUE(R_S1, 42, 4, 27); KIT_CALL(0x09b45524, actor_motion_frame_sound);
  CUE(R_S1, 52, 4, 23); KIT_CALL(0x09b45538, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45548: kind 61 plays the frame-22 cue alone of the four x cues
  KIT_LABEL(0x09b45548);
  // The two branches differ only in their cues with the extra parameter, one against four. The six
  // plain cues that follow are the same in both, so a change to one copy has to be made in the
  // other.
  if (kind_is_61()) {
    // CUE_P fills t0 as well, and the value 8 is the same for all the extra-parameter cues of this
    // timeline.
    CUE_P(R_S1, 22, 54, 19, 8); KIT_CALL(0x09b45568, actor_motion_frame_sound_ex);
    CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b4557c, actor_motion_frame_sound);
    CUE(R_S1, 8, 18, 9); KIT_CALL(0x09b45590, actor_motion_frame_sound);
    CUE(R_S1, 8, 3, 27); KIT_CALL(0x09b455a4, actor_motion_frame_sound);
    CUE(R_S1, 50, 5, 27); KIT_CALL(0x09b455b8, actor_motion_frame_sound);
    CUE(R_S1, 52, 4, 23); KIT_CALL(0x09b455cc, actor_motion_frame_sound);
    CUE(R_S1, 52, 20, 3); KIT_CALL(0x09b455e0, actor_motion_frame_sound);
    // Needed because the list for the other kinds follows directly; without it kind 61 would go
    // through its six plain cues twice.
    goto sound_cue_exit;
  }
  KIT_LABEL(0x09b455f0);
  // The a0 comes from the failed kind test. cue_on_a0 does not touch t0, so the extra parameter is
  // set separately and must be in place before the call.
  cue_on_a0(22, 54, 19); reg(R_T0) = 8; KIT_CALL(0x09b455fc, actor_motion_frame_sound_ex);
  // Frame 54 carries two sounds on joint 19, 36 here and 63 in the next line. These calls stand
  // 0x18 bytes apart and not 0x14, because loading t0 takes one more instruction: 0x09b45614 is
  // followed by 0x09b4562c.
  CUE_P(R_S1, 54, 36, 19, 8); KIT_CALL(0x09b45614, actor_motion_frame_sound_ex);
  CUE_P(R_S1, 54, 63, 19, 8); KIT_CALL(0x09b4562c, actor_motion_frame_sound_ex);
  CUE_P(R_S1, 70, 64, 19, 8); KIT_CALL(0x09b45644, actor_motion_frame_sound_ex);
  CUE(R_S1, 4, 6, 9); KIT_CALL(0x09b45658, actor_motion_frame_sound);
  CUE(R_S1, 8, 18, 9); KIT_CALL(0x09b4566c, actor_motion_frame_sound);
  CUE(R_S1, 8, 3, 27); KIT_CALL(0x09b45680, actor_motion_frame_sound);
  CUE(R_S1, 50, 5, 27); KIT_CALL(0x09b45694, actor_motion_frame_sound);
  CUE(R_S1, 52, 4, 23); KIT_CALL(0x09b456a8, actor_motion_frame_sound);
  CUE(R_S1, 52, 20, 3); KIT_CALL(0x09b456bc, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b456cc: the next cue's sound picked: 29 (3/8) or 30 (1/8), else none (-1)
  KIT_LABEL(0x09b456cc);
  // This cue stands before the pick on purpose of v0: a call placed between the pick and the cue
  // at frame 40 could destroy the picked sound. Its own sound is the fixed 30.
  CUE(R_S1, 2, 30, 19); KIT_CALL(0x09b456d8, actor_motion_frame_sound);
  // The odds are uneven: 3 of 8 for sound 29, 1 of 8 for sound 30 and the remaining 4 of 8 for -1.
  PICK(29, 3, 30, 1); KIT_CALL(0x09b456f4, eboot::random_pick_two_weighted);
  CUE(R_S1, 40, reg(R_V0), 19); KIT_CALL(0x09b45708, actor_motion_frame_sound);
  CUE(R_S1, 22, 2, 9); KIT_CALL(0x09b4571c, actor_motion_frame_sound);
  CUE(R_S1, 24, 1, 14); KIT_CALL(0x09b45730, actor_motion_frame_sound);
  CUE(R_S1, 56, 2, 9); KIT_CALL(0x09b45744, actor_motion_frame_sound);
  CUE(R_S1, 58, 1, 14); KIT_CALL(0x09b45758, actor_motion_frame_sound);
  CUE(R_S1, 30, 5, 23); KIT_CALL(0x09b4576c, actor_motion_frame_sound);
  CUE(R_S1, 32, 4, 27); KIT_CALL(0x09b45780, actor_motion_frame_sound);
  // Frame 8 comes after frame 32 in this list. That is allowed, since each call brings its own
  // motion frame and does not depend on the cue before it.
  CUE(R_S1, 8, 5, 23); KIT_CALL(0x09b45794, actor_motion_frame_sound);
  CUE(R_S1, 36, 5, 23); KIT_CALL(0x09b457a8, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b457b8
  KIT_LABEL(0x09b457b8);
  // The first three motion frames run backwards, 12, 8 and 6, one for each of the joints 19, 3 and
  // 9; from frame 68 on the list rises.
  CUE(R_S1, 12, 55, 19); KIT_CALL(0x09b457c4, actor_motion_frame_sound);
  CUE(R_S1, 8, 8, 3); KIT_CALL(0x09b457d8, actor_motion_frame_sound);
  CUE(R_S1, 6, 2, 9); KIT_CALL(0x09b457ec, actor_motion_frame_sound);
  CUE(R_S1, 68, 0, 9); KIT_CALL(0x09b45800, actor_motion_frame_sound);
  CUE(R_S1, 94, 6, 14); KIT_CALL(0x09b45814, actor_motion_frame_sound);
  CUE(R_S1, 100, 3, 23); KIT_CALL(0x09b45828, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45838
  KIT_LABEL(0x09b45838);
  // Joint 9 and 14 are the only joints here; there is no cue on 19. Sounds 16, 17 and 18 follow
  // one another as the motion goes on.
  CUE(R_S1, 18, 16, 14); KIT_CALL(0x09b45844, actor_motion_frame_sound);
  CUE(R_S1, 64, 16, 9); KIT_CALL(0x09b45858, actor_motion_frame_sound);
  // The four cues of sound 17 are 14 motion frames apart, at 90, 104, 118 and 132, and alternate
  // between joints 9 and 14.
  CUE(R_S1, 90, 17, 9); KIT_CALL(0x09b4586c, actor_motion_frame_sound);
  CUE(R_S1, 104, 17, 14); KIT_CALL(0x09b45880, actor_motion_frame_sound);
  CUE(R_S1, 118, 17, 9); KIT_CALL(0x09b45894, actor_motion_frame_sound);
  CUE(R_S1, 132, 17, 14); KIT_CALL(0x09b458a8, actor_motion_frame_sound);
  CUE(R_S1, 146, 18, 9); KIT_CALL(0x09b458bc, actor_motion_frame_sound);
  CUE(R_S1, 158, 18, 9); KIT_CALL(0x09b458d0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b458e0: one list for kind 61, one for the action pair (0, 14), one for the rest
  KIT_LABEL(0x09b458e0);
  // Tested first, so kind 61 takes this list even when its action set is 0 and its number is 14.
  // The last eight cues, from frame 52 on joint 9 to frame 56 with sound 8, are the same in all
  // three lists, as is sound 44 at frame 88.
  if (kind_is_61()) {
    // The two openings at frame 4 use the routine with the extra parameter, here 3 where other
    // timelines pass 8. The lists for the other kinds make plain calls only.
    CUE_P(R_S1, 4, 13, 18, 3); KIT_CALL(0x09b45900, actor_motion_frame_sound_ex);
    CUE_P(R_S1, 4, 26, 19, 3); KIT_CALL(0x09b45918, actor_motion_frame_sound_ex);
    CUE(R_S1, 88, 44, 19); KIT_CALL(0x09b4592c, actor_motion_frame_sound);
    CUE(R_S1, 4, 20, 18); KIT_CALL(0x09b45940, actor_motion_frame_sound);
    CUE(R_S1, 52, 2, 9); KIT_CALL(0x09b45954, actor_motion_frame_sound);
    CUE(R_S1, 60, 1, 14); KIT_CALL(0x09b45968, actor_motion_frame_sound);
    CUE(R_S1, 130, 6, 9); KIT_CALL(0x09b4597c, actor_motion_frame_sound);
    CUE(R_S1, 146, 0, 14); KIT_CALL(0x09b45990, actor_motion_frame_sound);
    CUE(R_S1, 56, 5, 23); KIT_CALL(0x09b459a4, actor_motion_frame_sound);
    CUE(R_S1, 60, 4, 27); KIT_CALL(0x09b459b8, actor_motion_frame_sound);
    CUE(R_S1, 122, 3, 27); KIT_CALL(0x09b459cc, actor_motion_frame_sound);
    CUE(R_S1, 56, 8, 27); KIT_CALL(0x09b459e0, actor_motion_frame_sound);
    goto sound_cue_exit;
  }
  KIT_LABEL(0x09b459f0);  // the action-pair test
  // Set 0 with number 14 takes the list just below. Set 0 with number 5 goes through the label for
  // other numbers, and set 3 with number 14 skips straight to the last list, because the number is
  // not even read then.
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET);
  // Loaded before the branch so that a set other than 0, which jumps past the later reload, still
  // reaches the last list with the actor in a0.
  reg(R_A0) = reg(R_S1);
  if (reg(R_V0) == 0) {
    reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER);
    reg(R_V0) = PAIR_NUMBER_14;
    if (reg(R_V1) == reg(R_V0)) {
      // This list opens at frames 18 and 20, where the other two open at frame 4. From frame 52 on
      // it agrees with them.
      CUE(R_S1, 20, 20, 18); KIT_CALL(0x09b45a14, actor_motion_frame_sound);
      CUE(R_S1, 18, 7, 18); KIT_CALL(0x09b45a28, actor_motion_frame_sound);
      CUE(R_S1, 18, 26, 19); KIT_CALL(0x09b45a3c, actor_motion_frame_sound);
      CUE(R_S1, 88, 44, 19); KIT_CALL(0x09b45a50, actor_motion_frame_sound);
      CUE(R_S1, 18, 20, 18); KIT_CALL(0x09b45a64, actor_motion_frame_sound);
      CUE(R_S1, 52, 2, 9); KIT_CALL(0x09b45a78, actor_motion_frame_sound);
      CUE(R_S1, 60, 1, 14); KIT_CALL(0x09b45a8c, actor_motion_frame_sound);
      CUE(R_S1, 130, 6, 9); KIT_CALL(0x09b45aa0, actor_motion_frame_sound);
      CUE(R_S1, 146, 0, 14); KIT_CALL(0x09b45ab4, actor_motion_frame_sound);
      CUE(R_S1, 56, 5, 23); KIT_CALL(0x09b45ac8, actor_motion_frame_sound);
      CUE(R_S1, 60, 4, 27); KIT_CALL(0x09b45adc, actor_motion_frame_sound);
      CUE(R_S1, 122, 3, 27); KIT_CALL(0x09b45af0, actor_motion_frame_sound);
      CUE(R_S1, 56, 8, 27); KIT_CALL(0x09b45b04, actor_motion_frame_sound);
      // Ends the special list; running on would add the whole general list to it.
      goto sound_cue_exit;
    }
    KIT_LABEL(0x09b45b14);  // a number other than 14; a group other than 0 comes in below, a0 set
    // Repeats the load for the path with set 0, so an entry at this label needs s1 but no prepared
    // a0.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b45b18);
  // Entered with a0 already set, from either side of the set test. This general list has a cue
  // that the other two lack, sound 23 at frame 6 on joint 18.
  cue_on_a0(4, 20, 18); KIT_CALL(0x09b45b20, actor_motion_frame_sound);
  CUE(R_S1, 6, 23, 18); KIT_CALL(0x09b45b34, actor_motion_frame_sound);
  CUE(R_S1, 4, 7, 18); KIT_CALL(0x09b45b48, actor_motion_frame_sound);
  CUE(R_S1, 4, 26, 19); KIT_CALL(0x09b45b5c, actor_motion_frame_sound);
  CUE(R_S1, 88, 44, 19); KIT_CALL(0x09b45b70, actor_motion_frame_sound);
  CUE(R_S1, 52, 2, 9); KIT_CALL(0x09b45b84, actor_motion_frame_sound);
  CUE(R_S1, 60, 1, 14); KIT_CALL(0x09b45b98, actor_motion_frame_sound);
  CUE(R_S1, 130, 6, 9); KIT_CALL(0x09b45bac, actor_motion_frame_sound);
  CUE(R_S1, 146, 0, 14); KIT_CALL(0x09b45bc0, actor_motion_frame_sound);
  CUE(R_S1, 56, 5, 23); KIT_CALL(0x09b45bd4, actor_motion_frame_sound);
  CUE(R_S1, 60, 4, 27); KIT_CALL(0x09b45be8, actor_motion_frame_sound);
  CUE(R_S1, 122, 3, 27); KIT_CALL(0x09b45bfc, actor_motion_frame_sound);
  CUE(R_S1, 56, 8, 27); KIT_CALL(0x09b45c10, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45c20
  KIT_LABEL(0x09b45c20);
  // The later motion frame, 44, is passed first and 36 second; the order of two calls does not
  // order the motion frames they name.
  CUE(R_S1, 44, 1, 9); KIT_CALL(0x09b45c2c, actor_motion_frame_sound);
  CUE(R_S1, 36, 3, 27); KIT_CALL(0x09b45c40, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45c50
  KIT_LABEL(0x09b45c50);
  // Two rounds of the same pair of sounds on joint 19: frames 2 and 100, then 162 and 260, which
  // are the first two plus 160. Keep that distance if one of the rounds is moved.
  CUE(R_S1, 2, 42, 19); KIT_CALL(0x09b45c5c, actor_motion_frame_sound);
  CUE(R_S1, 100, 41, 19); KIT_CALL(0x09b45c70, actor_motion_frame_sound);
  CUE(R_S1, 162, 42, 19); KIT_CALL(0x09b45c84, actor_motion_frame_sound);
  CUE(R_S1, 260, 41, 19); KIT_CALL(0x09b45c98, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45ca8
  KIT_LABEL(0x09b45ca8);
  // Frame 2 starts two sounds on different joints, 16 on joint 3 and 43 on joint 19. The cues on
  // joint 19 come first as a group, so frame 130 stands ahead of frame 30.
  CUE(R_S1, 2, 16, 3); KIT_CALL(0x09b45cb4, actor_motion_frame_sound);
  CUE(R_S1, 2, 43, 19); KIT_CALL(0x09b45cc8, actor_motion_frame_sound);
  CUE(R_S1, 130, 53, 19); KIT_CALL(0x09b45cdc, actor_motion_frame_sound);
  CUE(R_S1, 30, 0, 9); KIT_CALL(0x09b45cf0, actor_motion_frame_sound);
  CUE(R_S1, 140, 0, 9); KIT_CALL(0x09b45d04, actor_motion_frame_sound);
  CUE(R_S1, 160, 6, 14); KIT_CALL(0x09b45d18, actor_motion_frame_sound);
  CUE(R_S1, 76, 3, 23); KIT_CALL(0x09b45d2c, actor_motion_frame_sound);
  CUE(R_S1, 110, 3, 23); KIT_CALL(0x09b45d40, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45d50
  KIT_LABEL(0x09b45d50);
  // The three cues on joint 19 reach frame 220 before the list goes back to 62 for the other
  // joints.
  CUE(R_S1, 40, 51, 19); KIT_CALL(0x09b45d5c, actor_motion_frame_sound);
  CUE(R_S1, 160, 41, 19); KIT_CALL(0x09b45d70, actor_motion_frame_sound);
  CUE(R_S1, 220, 42, 19); KIT_CALL(0x09b45d84, actor_motion_frame_sound);
  CUE(R_S1, 62, 6, 14); KIT_CALL(0x09b45d98, actor_motion_frame_sound);
  CUE(R_S1, 66, 18, 14); KIT_CALL(0x09b45dac, actor_motion_frame_sound);
  CUE(R_S1, 84, 8, 11); KIT_CALL(0x09b45dc0, actor_motion_frame_sound);
  CUE(R_S1, 118, 16, 11); KIT_CALL(0x09b45dd4, actor_motion_frame_sound);
  CUE(R_S1, 148, 1, 9); KIT_CALL(0x09b45de8, actor_motion_frame_sound);
  CUE(R_S1, 164, 4, 23); KIT_CALL(0x09b45dfc, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45e0c: kinds 51 and 84 add the frame-4 cue
  KIT_LABEL(0x09b45e0c);
  // Kinds 51 and 84 pass six cues here and other kinds five; the added one is sound 50 on joint
  // 19.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b45e2c);
    cue_on_a0(4, 50, 19); KIT_CALL(0x09b45e34, actor_motion_frame_sound);
    // Puts the actor back for the cue_on_a0 that opens the shared list; the call above need not
    // have kept a0.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b45e40);
  cue_on_a0(60, 51, 19); KIT_CALL(0x09b45e48, actor_motion_frame_sound);
  // Falls on motion frame 4 like the added cue, but on joint 27 and for all kinds.
  CUE(R_S1, 4, 6, 27); KIT_CALL(0x09b45e5c, actor_motion_frame_sound);
  CUE(R_S1, 58, 6, 9); KIT_CALL(0x09b45e70, actor_motion_frame_sound);
  CUE(R_S1, 162, 16, 11); KIT_CALL(0x09b45e84, actor_motion_frame_sound);
  CUE(R_S1, 180, 7, 3); KIT_CALL(0x09b45e98, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45ea8
  KIT_LABEL(0x09b45ea8);
  // Frame 60 is passed before frame 2, both on joint 19. Frames 40, 66 and 88 are then used by two
  // cues each.
  CUE(R_S1, 60, 97, 19); KIT_CALL(0x09b45eb4, actor_motion_frame_sound);
  CUE(R_S1, 2, 28, 19); KIT_CALL(0x09b45ec8, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b45edc, actor_motion_frame_sound);
  // Frame 40 plays sound 1 on two joints at once, 9 here and 14 in the next line, which takes one
  // call per joint.
  CUE(R_S1, 40, 1, 9); KIT_CALL(0x09b45ef0, actor_motion_frame_sound);
  CUE(R_S1, 40, 1, 14); KIT_CALL(0x09b45f04, actor_motion_frame_sound);
  CUE(R_S1, 66, 5, 27); KIT_CALL(0x09b45f18, actor_motion_frame_sound);
  CUE(R_S1, 66, 20, 3); KIT_CALL(0x09b45f2c, actor_motion_frame_sound);
  // Here the joint is the same and the sound differs: 12 and 61, both on joint 14 at frame 88.
  CUE(R_S1, 88, 12, 14); KIT_CALL(0x09b45f40, actor_motion_frame_sound);
  CUE(R_S1, 88, 61, 14); KIT_CALL(0x09b45f54, actor_motion_frame_sound);
  CUE(R_S1, 94, 8, 11); KIT_CALL(0x09b45f68, actor_motion_frame_sound);
  CUE(R_S1, 114, 17, 11); KIT_CALL(0x09b45f7c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b45f8c
  KIT_LABEL(0x09b45f8c);
  // The joint-19 cue at frame 20 leads the list, followed by two cues for frame 4, sound 2 on
  // joint 9 and sound 5 on joint 27.
  CUE(R_S1, 20, 56, 19); KIT_CALL(0x09b45f98, actor_motion_frame_sound);
  CUE(R_S1, 4, 2, 9); KIT_CALL(0x09b45fac, actor_motion_frame_sound);
  CUE(R_S1, 4, 5, 27); KIT_CALL(0x09b45fc0, actor_motion_frame_sound);
  CUE(R_S1, 54, 0, 9); KIT_CALL(0x09b45fd4, actor_motion_frame_sound);
  CUE(R_S1, 70, 0, 14); KIT_CALL(0x09b45fe8, actor_motion_frame_sound);
  CUE(R_S1, 36, 3, 27); KIT_CALL(0x09b45ffc, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 23); KIT_CALL(0x09b46010, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46020
  KIT_LABEL(0x09b46020);
  // The whole list is two cues, at frames 2 and 4, so nothing in this timeline is tied to a later
  // part of the motion.
  CUE(R_S1, 2, 92, 19); KIT_CALL(0x09b4602c, actor_motion_frame_sound);
  CUE(R_S1, 4, 19, 14); KIT_CALL(0x09b46040, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46050
  KIT_LABEL(0x09b46050);
  // Frames 46 and 88 each have two cues that lie apart in the list, because the cues are grouped
  // by joint and not by time. When moving such a moment, look for both.
  CUE(R_S1, 2, 54, 19); KIT_CALL(0x09b4605c, actor_motion_frame_sound);
  CUE(R_S1, 46, 53, 19); KIT_CALL(0x09b46070, actor_motion_frame_sound);
  CUE(R_S1, 8, 21, 14); KIT_CALL(0x09b46084, actor_motion_frame_sound);
  CUE(R_S1, 18, 10, 14); KIT_CALL(0x09b46098, actor_motion_frame_sound);
  CUE(R_S1, 88, 6, 14); KIT_CALL(0x09b460ac, actor_motion_frame_sound);
  CUE(R_S1, 46, 6, 9); KIT_CALL(0x09b460c0, actor_motion_frame_sound);
  CUE(R_S1, 96, 1, 27); KIT_CALL(0x09b460d4, actor_motion_frame_sound);
  CUE(R_S1, 34, 3, 27); KIT_CALL(0x09b460e8, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 23); KIT_CALL(0x09b460fc, actor_motion_frame_sound);
  CUE(R_S1, 88, 3, 27); KIT_CALL(0x09b46110, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46120
  KIT_LABEL(0x09b46120);
  // Mirror of the timeline at 0x09b46050. The two cues on joint 19 are unchanged and the other
  // eight exchange 9 with 14 and 23 with 27, as frame 8 shows: joint 9 here, joint 14 there.
  CUE(R_S1, 2, 54, 19); KIT_CALL(0x09b4612c, actor_motion_frame_sound);
  CUE(R_S1, 46, 53, 19); KIT_CALL(0x09b46140, actor_motion_frame_sound);
  CUE(R_S1, 8, 21, 9); KIT_CALL(0x09b46154, actor_motion_frame_sound);
  CUE(R_S1, 18, 10, 9); KIT_CALL(0x09b46168, actor_motion_frame_sound);
  CUE(R_S1, 88, 6, 9); KIT_CALL(0x09b4617c, actor_motion_frame_sound);
  CUE(R_S1, 46, 6, 14); KIT_CALL(0x09b46190, actor_motion_frame_sound);
  CUE(R_S1, 96, 1, 23); KIT_CALL(0x09b461a4, actor_motion_frame_sound);
  CUE(R_S1, 34, 3, 23); KIT_CALL(0x09b461b8, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 27); KIT_CALL(0x09b461cc, actor_motion_frame_sound);
  CUE(R_S1, 88, 3, 23); KIT_CALL(0x09b461e0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b461f0
  KIT_LABEL(0x09b461f0);
  // One cue on joint 19 at frame 55, then seven on joints 14 and 9 up to... frame 174, then the
  // list goes back to frame 10 for joints 23 and 27.
  CUE(R_S1, 55, 57, 19); KIT_CALL(0x09b461fc, actor_motion_frame_sound);
  CUE(R_S1, 20, 1, 9); KIT_CALL(0x09b46210, actor_motion_frame_sound);
  CUE(R_S1, 50, 19, 14); KIT_CALL(0x09b46224, actor_motion_frame_sound);
  CUE(R_S1, 62, 21, 14); KIT_CALL(0x09b46238, actor_motion_frame_sound);
  CUE(R_S1, 100, 1, 14); KIT_CALL(0x09b4624c, actor_motion_frame_sound);
  CUE(R_S1, 156, 0, 14); KIT_CALL(0x09b46260, actor_motion_frame_sound);
  CUE(R_S1, 174, 0, 9); KIT_CALL(0x09b46274, actor_motion_frame_sound);
  CUE(R_S1, 10, 3, 23); KIT_CALL(0x09b46288, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 27); KIT_CALL(0x09b4629c, actor_motion_frame_sound);
  CUE(R_S1, 96, 6, 27); KIT_CALL(0x09b462b0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b462c0
  KIT_LABEL(0x09b462c0);
  // Joint 19 has three cues, at frames 4, 88 and 186. They need no spacing in the list, since the
  // motion frame goes along with each call.
  CUE(R_S1, 4, 47, 19); KIT_CALL(0x09b462cc, actor_motion_frame_sound);
  CUE(R_S1, 88, 46, 19); KIT_CALL(0x09b462e0, actor_motion_frame_sound);
  CUE(R_S1, 186, 44, 19); KIT_CALL(0x09b462f4, actor_motion_frame_sound);
  // Frame 98 takes three calls: sounds 8 and 23 on joint 3, and sound 19 on joint 9 a few lines
  // down. Shifting this moment means changing all three.
  CUE(R_S1, 98, 8, 3); KIT_CALL(0x09b46308, actor_motion_frame_sound);
  CUE(R_S1, 98, 23, 3); KIT_CALL(0x09b4631c, actor_motion_frame_sound);
  CUE(R_S1, 60, 18, 14); KIT_CALL(0x09b46330, actor_motion_frame_sound);
  CUE(R_S1, 98, 19, 9); KIT_CALL(0x09b46344, actor_motion_frame_sound);
  CUE(R_S1, 100, 21, 14); KIT_CALL(0x09b46358, actor_motion_frame_sound);
  CUE(R_S1, 140, 5, 9); KIT_CALL(0x09b4636c, actor_motion_frame_sound);
  CUE(R_S1, 194, 0, 14); KIT_CALL(0x09b46380, actor_motion_frame_sound);
  CUE(R_S1, 20, 4, 23); KIT_CALL(0x09b46394, actor_motion_frame_sound);
  CUE(R_S1, 24, 3, 27); KIT_CALL(0x09b463a8, actor_motion_frame_sound);
  CUE(R_S1, 140, 5, 23); KIT_CALL(0x09b463bc, actor_motion_frame_sound);
  CUE(R_S1, 142, 4, 27); KIT_CALL(0x09b463d0, actor_motion_frame_sound);
  CUE(R_S1, 186, 3, 23); KIT_CALL(0x09b463e4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b463f4
  KIT_LABEL(0x09b463f4);
  // Passed before the cue of sound 20 although its motion frame, 8, is later than that one's 6.
  CUE(R_S1, 8, 27, 19); KIT_CALL(0x09b46400, actor_motion_frame_sound);
  CUE(R_S1, 6, 20, 3); KIT_CALL(0x09b46414, actor_motion_frame_sound);
  CUE(R_S1, 26, 2, 9); KIT_CALL(0x09b46428, actor_motion_frame_sound);
  CUE(R_S1, 30, 1, 14); KIT_CALL(0x09b4643c, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 9); KIT_CALL(0x09b46450, actor_motion_frame_sound);
  CUE(R_S1, 72, 0, 14); KIT_CALL(0x09b46464, actor_motion_frame_sound);
  CUE(R_S1, 84, 6, 9); KIT_CALL(0x09b46478, actor_motion_frame_sound);
  CUE(R_S1, 36, 4, 23); KIT_CALL(0x09b4648c, actor_motion_frame_sound);
  CUE(R_S1, 40, 3, 27); KIT_CALL(0x09b464a0, actor_motion_frame_sound);
  CUE(R_S1, 80, 3, 23); KIT_CALL(0x09b464b4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b464c4
  KIT_LABEL(0x09b464c4);
  // The longest part of the list is in two rounds: the cues up to frame 112, then a second
  // joint-19 cue at frame 156 with the four that belong to the motion after it.
  CUE(R_S1, 18, 46, 19); KIT_CALL(0x09b464d0, actor_motion_frame_sound);
  CUE(R_S1, 12, 13, 3); KIT_CALL(0x09b464e4, actor_motion_frame_sound);
  CUE(R_S1, 12, 9, 18); KIT_CALL(0x09b464f8, actor_motion_frame_sound);
  CUE(R_S1, 22, 20, 23); KIT_CALL(0x09b4650c, actor_motion_frame_sound);
  // Frame 60 sounds on both joints at once but with different sounds, 12 on joint 14 and 21 on
  // joint 9.
  CUE(R_S1, 60, 12, 14); KIT_CALL(0x09b46520, actor_motion_frame_sound);
  CUE(R_S1, 60, 21, 9); KIT_CALL(0x09b46534, actor_motion_frame_sound);
  CUE(R_S1, 112, 8, 3); KIT_CALL(0x09b46548, actor_motion_frame_sound);
  CUE(R_S1, 108, 2, 14); KIT_CALL(0x09b4655c, actor_motion_frame_sound);
  CUE(R_S1, 112, 1, 9); KIT_CALL(0x09b46570, actor_motion_frame_sound);
  CUE(R_S1, 106, 4, 23); KIT_CALL(0x09b46584, actor_motion_frame_sound);
  CUE(R_S1, 110, 5, 27); KIT_CALL(0x09b46598, actor_motion_frame_sound);
  // The motion frames do not restart at a low value after this cue; the rest of the list lies
  // between 174 and 182.
  CUE(R_S1, 156, 56, 19); KIT_CALL(0x09b465ac, actor_motion_frame_sound);
  CUE(R_S1, 174, 0, 14); KIT_CALL(0x09b465c0, actor_motion_frame_sound);
  CUE(R_S1, 182, 0, 14); KIT_CALL(0x09b465d4, actor_motion_frame_sound);
  CUE(R_S1, 176, 3, 27); KIT_CALL(0x09b465e8, actor_motion_frame_sound);
  CUE(R_S1, 180, 3, 23); KIT_CALL(0x09b465fc, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4660c: kind 61 has a list of its own
  KIT_LABEL(0x09b4660c);
  // The two lists have eleven cues each and differ in two of them: the first comes at frame 24 for
  // kind 61 and at frame 8 for other kinds, and frame 168 plays sound 60 for kind 61 and sound 27
  // for the rest.
  if (kind_is_61()) {
    CUE(R_S1, 24, 55, 19); KIT_CALL(0x09b46628, actor_motion_frame_sound);
    CUE(R_S1, 72, 56, 19); KIT_CALL(0x09b4663c, actor_motion_frame_sound);
    CUE(R_S1, 104, 54, 19); KIT_CALL(0x09b46650, actor_motion_frame_sound);
    CUE(R_S1, 168, 60, 19); KIT_CALL(0x09b46664, actor_motion_frame_sound);
    CUE(R_S1, 82, 0, 9); KIT_CALL(0x09b46678, actor_motion_frame_sound);
    CUE(R_S1, 86, 0, 14); KIT_CALL(0x09b4668c, actor_motion_frame_sound);
    CUE(R_S1, 136, 2, 9); KIT_CALL(0x09b466a0, actor_motion_frame_sound);
    CUE(R_S1, 142, 2, 14); KIT_CALL(0x09b466b4, actor_motion_frame_sound);
    CUE(R_S1, 194, 1, 9); KIT_CALL(0x09b466c8, actor_motion_frame_sound);
    CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b466dc, actor_motion_frame_sound);
    CUE(R_S1, 192, 4, 27); KIT_CALL(0x09b466f0, actor_motion_frame_sound);
    // Keeps kind 61 from going on into the other list, which would pass its nine common cues a
    // second time.
    goto sound_cue_exit;
  }
  KIT_LABEL(0x09b46700);
  // Relies on the actor that the failed kind test left in a0. The remaining cues load it from s1,
  // as the calls between them may change a0.
  cue_on_a0(8, 55, 19); KIT_CALL(0x09b46708, actor_motion_frame_sound);
  CUE(R_S1, 72, 56, 19); KIT_CALL(0x09b4671c, actor_motion_frame_sound);
  CUE(R_S1, 104, 54, 19); KIT_CALL(0x09b46730, actor_motion_frame_sound);
  CUE(R_S1, 168, 27, 19); KIT_CALL(0x09b46744, actor_motion_frame_sound);
  CUE(R_S1, 82, 0, 9); KIT_CALL(0x09b46758, actor_motion_frame_sound);
  CUE(R_S1, 86, 0, 14); KIT_CALL(0x09b4676c, actor_motion_frame_sound);
  CUE(R_S1, 136, 2, 9); KIT_CALL(0x09b46780, actor_motion_frame_sound);
  CUE(R_S1, 142, 2, 14); KIT_CALL(0x09b46794, actor_motion_frame_sound);
  CUE(R_S1, 194, 1, 9); KIT_CALL(0x09b467a8, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b467bc, actor_motion_frame_sound);
  CUE(R_S1, 192, 4, 27); KIT_CALL(0x09b467d0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b467e0: kind 61 has a list of its own
  KIT_LABEL(0x09b467e0);
  // These lists have little in common: kind 61 passes five cues that end at frame 64, other kinds
  // pass eleven that run to frame 164.
  if (kind_is_61()) {
    CUE(R_S1, 4, 54, 19); KIT_CALL(0x09b467fc, actor_motion_frame_sound);
    CUE(R_S1, 50, 60, 19); KIT_CALL(0x09b46810, actor_motion_frame_sound);
    CUE(R_S1, 56, 3, 27); KIT_CALL(0x09b46824, actor_motion_frame_sound);
    CUE(R_S1, 58, 2, 9); KIT_CALL(0x09b46838, actor_motion_frame_sound);
    CUE(R_S1, 64, 1, 14); KIT_CALL(0x09b4684c, actor_motion_frame_sound);
    goto sound_cue_exit;
  }
  KIT_LABEL(0x09b4685c);
  // Here the extra parameter is again 8 and is set next to the cue, because cue_on_a0 fills only
  // a1 to a3. The call goes to the routine that reads it, unlike the plain cues from the third one
  // on.
  cue_on_a0(30, 99, 19); reg(R_T0) = 8; KIT_CALL(0x09b46868, actor_motion_frame_sound_ex);
  CUE_P(R_S1, 60, 63, 19, 8); KIT_CALL(0x09b46880, actor_motion_frame_sound_ex);
  CUE(R_S1, 120, 44, 19); KIT_CALL(0x09b46894, actor_motion_frame_sound);
  CUE(R_S1, 8, 6, 9); KIT_CALL(0x09b468a8, actor_motion_frame_sound);
  CUE(R_S1, 114, 1, 9); KIT_CALL(0x09b468bc, actor_motion_frame_sound);
  CUE(R_S1, 118, 0, 14); KIT_CALL(0x09b468d0, actor_motion_frame_sound);
  CUE(R_S1, 154, 0, 9); KIT_CALL(0x09b468e4, actor_motion_frame_sound);
  CUE(R_S1, 156, 0, 14); KIT_CALL(0x09b468f8, actor_motion_frame_sound);
  CUE(R_S1, 20, 3, 23); KIT_CALL(0x09b4690c, actor_motion_frame_sound);
  CUE(R_S1, 142, 3, 27); KIT_CALL(0x09b46920, actor_motion_frame_sound);
  CUE(R_S1, 164, 3, 27); KIT_CALL(0x09b46934, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46944
  KIT_LABEL(0x09b46944);
  // The joint-19 cues span the whole motion, at frames 4, 106, 256 and 360, and come first. The
  // other joints then start at 138 and again at 102, up to frame 458.
  CUE(R_S1, 4, 43, 19); KIT_CALL(0x09b46950, actor_motion_frame_sound);
  CUE(R_S1, 106, 53, 19); KIT_CALL(0x09b46964, actor_motion_frame_sound);
  CUE(R_S1, 256, 25, 19); KIT_CALL(0x09b46978, actor_motion_frame_sound);
  CUE(R_S1, 360, 43, 19); KIT_CALL(0x09b4698c, actor_motion_frame_sound);
  CUE(R_S1, 138, 0, 14); KIT_CALL(0x09b469a0, actor_motion_frame_sound);
  CUE(R_S1, 176, 0, 9); KIT_CALL(0x09b469b4, actor_motion_frame_sound);
  CUE(R_S1, 218, 6, 14); KIT_CALL(0x09b469c8, actor_motion_frame_sound);
  CUE(R_S1, 240, 6, 9); KIT_CALL(0x09b469dc, actor_motion_frame_sound);
  CUE(R_S1, 432, 0, 14); KIT_CALL(0x09b469f0, actor_motion_frame_sound);
  CUE(R_S1, 456, 6, 9); KIT_CALL(0x09b46a04, actor_motion_frame_sound);
  CUE(R_S1, 102, 3, 23); KIT_CALL(0x09b46a18, actor_motion_frame_sound);
  CUE(R_S1, 140, 3, 27); KIT_CALL(0x09b46a2c, actor_motion_frame_sound);
  CUE(R_S1, 458, 3, 27); KIT_CALL(0x09b46a40, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46a50
  KIT_LABEL(0x09b46a50);
  // Mirror of the timeline at 0x09b46944: the four joint-19 cues are equal, and the nine others
  // exchange 9 with 14 and 23 with 27. Frame 138 uses joint 9 here and joint 14 there.
  CUE(R_S1, 4, 43, 19); KIT_CALL(0x09b46a5c, actor_motion_frame_sound);
  CUE(R_S1, 106, 53, 19); KIT_CALL(0x09b46a70, actor_motion_frame_sound);
  CUE(R_S1, 256, 25, 19); KIT_CALL(0x09b46a84, actor_motion_frame_sound);
  CUE(R_S1, 360, 43, 19); KIT_CALL(0x09b46a98, actor_motion_frame_sound);
  CUE(R_S1, 138, 0, 9); KIT_CALL(0x09b46aac, actor_motion_frame_sound);
  CUE(R_S1, 176, 0, 14); KIT_CALL(0x09b46ac0, actor_motion_frame_sound);
  CUE(R_S1, 218, 6, 9); KIT_CALL(0x09b46ad4, actor_motion_frame_sound);
  CUE(R_S1, 240, 6, 14); KIT_CALL(0x09b46ae8, actor_motion_frame_sound);
  CUE(R_S1, 432, 0, 9); KIT_CALL(0x09b46afc, actor_motion_frame_sound);
  CUE(R_S1, 456, 6, 14); KIT_CALL(0x09b46b10, actor_motion_frame_sound);
  CUE(R_S1, 102, 3, 27); KIT_CALL(0x09b46b24, actor_motion_frame_sound);
  CUE(R_S1, 140, 3, 23); KIT_CALL(0x09b46b38, actor_motion_frame_sound);
  CUE(R_S1, 458, 3, 23); KIT_CALL(0x09b46b4c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46b5c
  KIT_LABEL(0x09b46b5c);
  // Six cues go to the plain routine, and the four of sound 46 at the end go to another one, so
  // this list must not be reduced to a single kind of call.
  CUE(R_S1, 60, 35, 19); KIT_CALL(0x09b46b68, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 9); KIT_CALL(0x09b46b7c, actor_motion_frame_sound);
  CUE(R_S1, 36, 0, 14); KIT_CALL(0x09b46b90, actor_motion_frame_sound);
  CUE(R_S1, 120, 6, 14); KIT_CALL(0x09b46ba4, actor_motion_frame_sound);
  CUE(R_S1, 26, 3, 27); KIT_CALL(0x09b46bb8, actor_motion_frame_sound);
  CUE(R_S1, 46, 3, 23); KIT_CALL(0x09b46bcc, actor_motion_frame_sound);
  // The _b routine gets the same four arguments in a0 to a3, so CUE serves it as well; only the
  // call target changes. The four cues pass the same sound and joint at frames 54, 124, 162 and
  // 198.
  CUE(R_S1, 54, 46, 19); KIT_CALL(0x09b46be0, actor_motion_frame_sound_b);
  CUE(R_S1, 124, 46, 19); KIT_CALL(0x09b46bf4, actor_motion_frame_sound_b);
  CUE(R_S1, 162, 46, 19); KIT_CALL(0x09b46c08, actor_motion_frame_sound_b);
  CUE(R_S1, 198, 46, 19); KIT_CALL(0x09b46c1c, actor_motion_frame_sound_b);
  goto sound_cue_exit;

  // 0x09b46c2c
  KIT_LABEL(0x09b46c2c);
  // Frame 50 on joint 19 comes first; the two joint groups after it run 62 to 108 and 74 to 122,
  // so their motion frames overlap.
  CUE(R_S1, 50, 44, 19); KIT_CALL(0x09b46c38, actor_motion_frame_sound);
  CUE(R_S1, 62, 0, 14); KIT_CALL(0x09b46c4c, actor_motion_frame_sound);
  CUE(R_S1, 108, 6, 9); KIT_CALL(0x09b46c60, actor_motion_frame_sound);
  CUE(R_S1, 74, 3, 23); KIT_CALL(0x09b46c74, actor_motion_frame_sound);
  CUE(R_S1, 122, 3, 27); KIT_CALL(0x09b46c88, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46c98: kinds 51 and 84 add the three sound-62 cues, each behind a test of its own
  KIT_LABEL(0x09b46c98);
  // Common to all kinds and therefore placed ahead of the first kind test. In all, kinds 51 and 84
  // pass fifteen cues in this timeline and other kinds twelve.
  CUE(R_S1, 4, 43, 19); KIT_CALL(0x09b46ca4, actor_motion_frame_sound);
  // The test runs after a call and sets a0 itself, so the call above does not have to preserve the
  // actor.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b46ccc);
    cue_on_a0(24, 62, 19); KIT_CALL(0x09b46cd4, actor_motion_frame_sound);
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b46ce0);
  // Reached with a0 set on both ways. The three cues of sound 61 in this stretch, at 54, 94 and
  // 126, fall between the added cues at 24 and 184.
  cue_on_a0(54, 61, 19); KIT_CALL(0x09b46ce8, actor_motion_frame_sound);
  CUE(R_S1, 94, 61, 19); KIT_CALL(0x09b46cfc, actor_motion_frame_sound);
  CUE(R_S1, 126, 61, 19); KIT_CALL(0x09b46d10, actor_motion_frame_sound);
  // The test is made again and not remembered: v0 and v1 from the first one may be gone after four
  // calls. Both ways leave it with the actor in a0.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b46d38);
    cue_on_a0(184, 62, 19); KIT_CALL(0x09b46d40, actor_motion_frame_sound);
    // Restores the actor for the frame-290 cue, which is shared and sets only a1 to a3.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b46d4c);
  cue_on_a0(290, 61, 19); KIT_CALL(0x09b46d54, actor_motion_frame_sound);
  CUE(R_S1, 320, 61, 19); KIT_CALL(0x09b46d68, actor_motion_frame_sound);
  // Last of the three tests. The added cue at frame 390 is the latest motion frame in this
  // timeline.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b46d90);
    cue_on_a0(390, 62, 19); KIT_CALL(0x09b46d98, actor_motion_frame_sound);
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b46da4);
  // From here on the list is the same for all kinds and goes back to frame 18 for the joints other
  // than 19.
  cue_on_a0(18, 0, 9); KIT_CALL(0x09b46dac, actor_motion_frame_sound);
  CUE(R_S1, 34, 6, 14); KIT_CALL(0x09b46dc0, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 14); KIT_CALL(0x09b46dd4, actor_motion_frame_sound);
  CUE(R_S1, 364, 6, 9); KIT_CALL(0x09b46de8, actor_motion_frame_sound);
  CUE(R_S1, 10, 3, 27); KIT_CALL(0x09b46dfc, actor_motion_frame_sound);
  CUE(R_S1, 52, 3, 23); KIT_CALL(0x09b46e10, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46e20
  KIT_LABEL(0x09b46e20);
  // Five cues from frame 54 to frame 124, one on joint 19 and two for each of the pairs 9 and 14,
  // 23 and 27.
  CUE(R_S1, 54, 44, 19); KIT_CALL(0x09b46e2c, actor_motion_frame_sound);
  CUE(R_S1, 60, 0, 9); KIT_CALL(0x09b46e40, actor_motion_frame_sound);
  CUE(R_S1, 100, 0, 14); KIT_CALL(0x09b46e54, actor_motion_frame_sound);
  CUE(R_S1, 108, 3, 23); KIT_CALL(0x09b46e68, actor_motion_frame_sound);
  CUE(R_S1, 124, 3, 27); KIT_CALL(0x09b46e7c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46e8c: kinds 51 and 84 add the two x cues
  KIT_LABEL(0x09b46e8c);
  // With the test true, seven cues are passed, otherwise five. Both added cues take the extra
  // parameter; the shared ones do not.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b46eac);
    // The actor is in a0 from the test, and t0 must be loaded by hand here. The next cue uses
    // CUE_P, which loads both.
    cue_on_a0(58, 76, 19); reg(R_T0) = 8; KIT_CALL(0x09b46eb8, actor_motion_frame_sound_ex);
    CUE_P(R_S1, 170, 63, 19, 8); KIT_CALL(0x09b46ed0, actor_motion_frame_sound_ex);
    // Needed after the extra-parameter call for the same reason as after a plain one: the shared
    // list starts with a cue that does not load a0.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b46edc);
  cue_on_a0(36, 6, 9); KIT_CALL(0x09b46ee4, actor_motion_frame_sound);
  CUE(R_S1, 148, 1, 9); KIT_CALL(0x09b46ef8, actor_motion_frame_sound);
  CUE(R_S1, 162, 0, 14); KIT_CALL(0x09b46f0c, actor_motion_frame_sound);
  // Frame 148 already played sound 1 on joint 9; this repeats the sound on joint 23. Frame 162
  // also has two cues, but with different sounds, 0 on joint 14 and 3 on joint 27.
  CUE(R_S1, 148, 1, 23); KIT_CALL(0x09b46f20, actor_motion_frame_sound);
  CUE(R_S1, 162, 3, 27); KIT_CALL(0x09b46f34, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b46f44
  KIT_LABEL(0x09b46f44);
  // Three groups follow one another: joint 19 at 4 and 142, joints 9 and 14 from 86 to 162, and
  // joints 23 and 27 from 22 to 166. Add a cue to its joint's group to keep the list readable.
  CUE(R_S1, 4, 80, 19); KIT_CALL(0x09b46f50, actor_motion_frame_sound);
  CUE(R_S1, 142, 44, 19); KIT_CALL(0x09b46f64, actor_motion_frame_sound);
  CUE(R_S1, 86, 9, 9); KIT_CALL(0x09b46f78, actor_motion_frame_sound);
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b46f8c, actor_motion_frame_sound);
  CUE(R_S1, 160, 2, 9); KIT_CALL(0x09b46fa0, actor_motion_frame_sound);
  CUE(R_S1, 162, 1, 14); KIT_CALL(0x09b46fb4, actor_motion_frame_sound);
  CUE(R_S1, 22, 4, 23); KIT_CALL(0x09b46fc8, actor_motion_frame_sound);
  CUE(R_S1, 28, 3, 27); KIT_CALL(0x09b46fdc, actor_motion_frame_sound);
  CUE(R_S1, 66, 4, 27); KIT_CALL(0x09b46ff0, actor_motion_frame_sound);
  CUE(R_S1, 76, 3, 23); KIT_CALL(0x09b47004, actor_motion_frame_sound);
  CUE(R_S1, 138, 4, 23); KIT_CALL(0x09b47018, actor_motion_frame_sound);
  CUE(R_S1, 166, 3, 27); KIT_CALL(0x09b4702c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4703c: the next cue's sound picked: 72 (4/8) or 71 (4/8)
  KIT_LABEL(0x09b4703c);
  // All eight parts are used, four for 72 and four for 71, so the cue at frame 4 gets one of the
  // two sounds with equal odds and -1 does not occur.
  PICK(72, 4, 71, 4); KIT_CALL(0x09b47050, eboot::random_pick_two_weighted);
  CUE(R_S1, 4, reg(R_V0), 19); KIT_CALL(0x09b47064, actor_motion_frame_sound);
  CUE(R_S1, 40, 35, 19); KIT_CALL(0x09b47078, actor_motion_frame_sound);
  // Frame 22 is used again near the end, with sound 4 on joint 27. The pair belongs to one moment
  // although four cues lie between them.
  CUE(R_S1, 22, 1, 9); KIT_CALL(0x09b4708c, actor_motion_frame_sound);
  CUE(R_S1, 24, 0, 14); KIT_CALL(0x09b470a0, actor_motion_frame_sound);
  CUE(R_S1, 68, 1, 9); KIT_CALL(0x09b470b4, actor_motion_frame_sound);
  CUE(R_S1, 78, 0, 14); KIT_CALL(0x09b470c8, actor_motion_frame_sound);
  CUE(R_S1, 22, 4, 27); KIT_CALL(0x09b470dc, actor_motion_frame_sound);
  CUE(R_S1, 62, 3, 27); KIT_CALL(0x09b470f0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47100
  KIT_LABEL(0x09b47100);
  // Sound 72 is fixed here at frame 4, where the timeline before picks it half the time. Frame 80
  // has cues on joints 19 and 14, and frame 164 on joints 19 and 23.
  CUE(R_S1, 4, 72, 19); KIT_CALL(0x09b4710c, actor_motion_frame_sound);
  CUE(R_S1, 40, 38, 19); KIT_CALL(0x09b47120, actor_motion_frame_sound);
  CUE(R_S1, 80, 35, 19); KIT_CALL(0x09b47134, actor_motion_frame_sound);
  CUE(R_S1, 164, 25, 19); KIT_CALL(0x09b47148, actor_motion_frame_sound);
  CUE(R_S1, 6, 0, 9); KIT_CALL(0x09b4715c, actor_motion_frame_sound);
  CUE(R_S1, 24, 1, 14); KIT_CALL(0x09b47170, actor_motion_frame_sound);
  CUE(R_S1, 76, 6, 9); KIT_CALL(0x09b47184, actor_motion_frame_sound);
  CUE(R_S1, 80, 6, 14); KIT_CALL(0x09b47198, actor_motion_frame_sound);
  CUE(R_S1, 178, 0, 14); KIT_CALL(0x09b471ac, actor_motion_frame_sound);
  CUE(R_S1, 198, 0, 9); KIT_CALL(0x09b471c0, actor_motion_frame_sound);
  CUE(R_S1, 10, 3, 27); KIT_CALL(0x09b471d4, actor_motion_frame_sound);
  CUE(R_S1, 164, 3, 23); KIT_CALL(0x09b471e8, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b471f8
  KIT_LABEL(0x09b471f8);
  // Its mirror stands further down, at 0x09b47850. Frame 106 has two cues, one on joint 14 and one
  // on joint 3, and only the first of them changes there.
  CUE(R_S1, 4, 81, 19); KIT_CALL(0x09b47204, actor_motion_frame_sound);
  CUE(R_S1, 44, 32, 19); KIT_CALL(0x09b47218, actor_motion_frame_sound);
  CUE(R_S1, 68, 17, 6); KIT_CALL(0x09b4722c, actor_motion_frame_sound);
  CUE(R_S1, 106, 2, 14); KIT_CALL(0x09b47240, actor_motion_frame_sound);
  CUE(R_S1, 106, 7, 3); KIT_CALL(0x09b47254, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 9); KIT_CALL(0x09b47268, actor_motion_frame_sound);
  CUE(R_S1, 36, 18, 23); KIT_CALL(0x09b4727c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4728c
  KIT_LABEL(0x09b4728c);
  // Mirrored by the timeline at 0x09b478e4. Frame 56 has sound 0 on joint 14 and sound 3 on joint
  // 27 in this version.
  CUE(R_S1, 6, 84, 19); KIT_CALL(0x09b47298, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 14); KIT_CALL(0x09b472ac, actor_motion_frame_sound);
  CUE(R_S1, 42, 2, 14); KIT_CALL(0x09b472c0, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 14); KIT_CALL(0x09b472d4, actor_motion_frame_sound);
  CUE(R_S1, 4, 18, 23); KIT_CALL(0x09b472e8, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 23); KIT_CALL(0x09b472fc, actor_motion_frame_sound);
  CUE(R_S1, 56, 3, 27); KIT_CALL(0x09b47310, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 27); KIT_CALL(0x09b47324, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47334
  KIT_LABEL(0x09b47334);
  // Joint 19 has cues at 4, 50 and 124. Frame 26 then takes two calls, for sound 1 on joint 9 and
  // sound 3 on joint 27, two lines apart.
  CUE(R_S1, 4, 72, 19); KIT_CALL(0x09b47340, actor_motion_frame_sound);
  CUE(R_S1, 50, 78, 19); KIT_CALL(0x09b47354, actor_motion_frame_sound);
  CUE(R_S1, 124, 37, 19); KIT_CALL(0x09b47368, actor_motion_frame_sound);
  CUE(R_S1, 26, 1, 9); KIT_CALL(0x09b4737c, actor_motion_frame_sound);
  CUE(R_S1, 138, 0, 9); KIT_CALL(0x09b47390, actor_motion_frame_sound);
  CUE(R_S1, 26, 3, 27); KIT_CALL(0x09b473a4, actor_motion_frame_sound);
  CUE(R_S1, 180, 3, 27); KIT_CALL(0x09b473b8, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b473c8
  KIT_LABEL(0x09b473c8);
  // A list of one cue still needs the jump after it, as the next timeline follows directly in the
  // code.
  CUE(R_S1, 4, 79, 19); KIT_CALL(0x09b473d4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b473e4
  KIT_LABEL(0x09b473e4);
  // All three cues lie in the first 20 motion frames, the last two on joint 3 with sounds 8 and 7.
  CUE(R_S1, 4, 71, 19); KIT_CALL(0x09b473f0, actor_motion_frame_sound);
  CUE(R_S1, 10, 8, 3); KIT_CALL(0x09b47404, actor_motion_frame_sound);
  CUE(R_S1, 20, 7, 3); KIT_CALL(0x09b47418, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47428
  KIT_LABEL(0x09b47428);
  // The same opening, sound 79 at frame 4, as in the one-cue timeline above, followed here by ten
  // more cues. Frame 176 has one on joint 9 and one on joint 3.
  CUE(R_S1, 4, 79, 19); KIT_CALL(0x09b47434, actor_motion_frame_sound);
  CUE(R_S1, 80, 33, 19); KIT_CALL(0x09b47448, actor_motion_frame_sound);
  CUE(R_S1, 10, 6, 9); KIT_CALL(0x09b4745c, actor_motion_frame_sound);
  CUE(R_S1, 172, 2, 9); KIT_CALL(0x09b47470, actor_motion_frame_sound);
  CUE(R_S1, 176, 17, 9); KIT_CALL(0x09b47484, actor_motion_frame_sound);
  CUE(R_S1, 194, 2, 14); KIT_CALL(0x09b47498, actor_motion_frame_sound);
  CUE(R_S1, 22, 3, 23); KIT_CALL(0x09b474ac, actor_motion_frame_sound);
  CUE(R_S1, 58, 4, 27); KIT_CALL(0x09b474c0, actor_motion_frame_sound);
  CUE(R_S1, 126, 4, 27); KIT_CALL(0x09b474d4, actor_motion_frame_sound);
  CUE(R_S1, 176, 8, 3); KIT_CALL(0x09b474e8, actor_motion_frame_sound);
  CUE(R_S1, 188, 7, 3); KIT_CALL(0x09b474fc, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4750c
  KIT_LABEL(0x09b4750c);
  // Frames 26 and 76 take two calls each: two sounds on joint 3 at 26, and one sound each on
  // joints 3 and 14 at 76.
  CUE(R_S1, 2, 71, 19); KIT_CALL(0x09b47518, actor_motion_frame_sound);
  CUE(R_S1, 26, 7, 3); KIT_CALL(0x09b4752c, actor_motion_frame_sound);
  CUE(R_S1, 26, 16, 3); KIT_CALL(0x09b47540, actor_motion_frame_sound);
  CUE(R_S1, 48, 18, 6); KIT_CALL(0x09b47554, actor_motion_frame_sound);
  CUE(R_S1, 76, 7, 3); KIT_CALL(0x09b47568, actor_motion_frame_sound);
  CUE(R_S1, 76, 2, 14); KIT_CALL(0x09b4757c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4758c
  KIT_LABEL(0x09b4758c);
  // Mirror of the timeline before it, in two cues only: frame 48 moves from joint 6 to 11 and the
  // sound-2 cue at frame 76 from 14 to 9. The cues on joints 19 and 3 are the same.
  CUE(R_S1, 2, 71, 19); KIT_CALL(0x09b47598, actor_motion_frame_sound);
  CUE(R_S1, 26, 7, 3); KIT_CALL(0x09b475ac, actor_motion_frame_sound);
  CUE(R_S1, 26, 16, 3); KIT_CALL(0x09b475c0, actor_motion_frame_sound);
  // Joint 11 takes the place of joint 6. That exchange is particular to this pair of lists; the
  // pair at 0x09b471f8 and 0x09b47850 uses joint 6 in both.
  CUE(R_S1, 48, 18, 11); KIT_CALL(0x09b475d4, actor_motion_frame_sound);
  CUE(R_S1, 76, 7, 3); KIT_CALL(0x09b475e8, actor_motion_frame_sound);
  CUE(R_S1, 76, 2, 9); KIT_CALL(0x09b475fc, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4760c
  KIT_LABEL(0x09b4760c);
  // Frame 26 on joint 23 is passed last, after frame 136, since the joints 9 and 14 are dealt with
  // first.
  CUE(R_S1, 2, 73, 19); KIT_CALL(0x09b47618, actor_motion_frame_sound);
  CUE(R_S1, 12, 17, 9); KIT_CALL(0x09b4762c, actor_motion_frame_sound);
  CUE(R_S1, 52, 2, 14); KIT_CALL(0x09b47640, actor_motion_frame_sound);
  CUE(R_S1, 70, 0, 14); KIT_CALL(0x09b47654, actor_motion_frame_sound);
  CUE(R_S1, 136, 1, 14); KIT_CALL(0x09b47668, actor_motion_frame_sound);
  CUE(R_S1, 26, 18, 23); KIT_CALL(0x09b4767c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4768c
  KIT_LABEL(0x09b4768c);
  // After the joint-19 cue the list alternates between joints 23 and 27, at frames 8, 12, 28 and
  // 32, and has a different sound for each.
  CUE(R_S1, 2, 72, 19); KIT_CALL(0x09b47698, actor_motion_frame_sound);
  CUE(R_S1, 8, 16, 23); KIT_CALL(0x09b476ac, actor_motion_frame_sound);
  CUE(R_S1, 12, 18, 27); KIT_CALL(0x09b476c0, actor_motion_frame_sound);
  CUE(R_S1, 28, 9, 23); KIT_CALL(0x09b476d4, actor_motion_frame_sound);
  CUE(R_S1, 32, 7, 27); KIT_CALL(0x09b476e8, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b476f8
  KIT_LABEL(0x09b476f8);
  CUE(R_S1, 4, 88, 19); KIT_CALL(0x09b47704, actor_motion_frame_sound);
  CUE(R_S1, 44, 49, 19); KIT_CALL(0x09b47718, actor_motion_frame_sound);
  // The four cues of sound 2 alternate between joints 14 and 9 in two pairs, at 6 and 16 and at 56
  // and 64, with the joint-19 cue of frame 44 between them in time but ahead of them in the list.
  CUE(R_S1, 6, 2, 14); KIT_CALL(0x09b4772c, actor_motion_frame_sound);
  CUE(R_S1, 16, 2, 9); KIT_CALL(0x09b47740, actor_motion_frame_sound);
  CUE(R_S1, 56, 2, 14); KIT_CALL(0x09b47754, actor_motion_frame_sound);
  CUE(R_S1, 64, 2, 9); KIT_CALL(0x09b47768, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47778
  KIT_LABEL(0x09b47778);
  // Opens with the same cue as the timeline at 0x09b47428. Its second joint-19 cue, at frame 96,
  // falls between the cues at 86 and 102 in time.
  CUE(R_S1, 4, 79, 19); KIT_CALL(0x09b47784, actor_motion_frame_sound);
  CUE(R_S1, 96, 34, 19); KIT_CALL(0x09b47798, actor_motion_frame_sound);
  CUE(R_S1, 32, 1, 14); KIT_CALL(0x09b477ac, actor_motion_frame_sound);
  CUE(R_S1, 86, 2, 9); KIT_CALL(0x09b477c0, actor_motion_frame_sound);
  CUE(R_S1, 102, 2, 14); KIT_CALL(0x09b477d4, actor_motion_frame_sound);
  CUE(R_S1, 104, 7, 19); KIT_CALL(0x09b477e8, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b477f8
  KIT_LABEL(0x09b477f8);
  // The first cue's motion frame, 26, is later than the second's, 22; joint 19 is again listed
  // ahead of the others.
  CUE(R_S1, 26, 75, 19); KIT_CALL(0x09b47804, actor_motion_frame_sound);
  CUE(R_S1, 22, 0, 9); KIT_CALL(0x09b47818, actor_motion_frame_sound);
  CUE(R_S1, 40, 6, 14); KIT_CALL(0x09b4782c, actor_motion_frame_sound);
  CUE(R_S1, 104, 1, 9); KIT_CALL(0x09b47840, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47850
  KIT_LABEL(0x09b47850);
  // Mirror of the timeline at 0x09b471f8. Frame 106 moves from joint 14 to 9, frame 116 from 9 to
  // 14 and frame 36 from 23 to 27; the cues on joints 19, 6 and 3 do not change.
  CUE(R_S1, 4, 81, 19); KIT_CALL(0x09b4785c, actor_motion_frame_sound);
  CUE(R_S1, 44, 32, 19); KIT_CALL(0x09b47870, actor_motion_frame_sound);
  CUE(R_S1, 68, 17, 6); KIT_CALL(0x09b47884, actor_motion_frame_sound);
  CUE(R_S1, 106, 2, 9); KIT_CALL(0x09b47898, actor_motion_frame_sound);
  CUE(R_S1, 106, 7, 3); KIT_CALL(0x09b478ac, actor_motion_frame_sound);
  CUE(R_S1, 116, 4, 14); KIT_CALL(0x09b478c0, actor_motion_frame_sound);
  CUE(R_S1, 36, 18, 27); KIT_CALL(0x09b478d4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b478e4
  KIT_LABEL(0x09b478e4);
  // Mirror of the timeline at 0x09b4728c: the three cues on joint 14 there are on joint 9 here,
  // and joints 23 and 27 trade places. The joint-19 cue at frame 6 is the same.
  CUE(R_S1, 6, 84, 19); KIT_CALL(0x09b478f0, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 9); KIT_CALL(0x09b47904, actor_motion_frame_sound);
  CUE(R_S1, 42, 2, 9); KIT_CALL(0x09b47918, actor_motion_frame_sound);
  CUE(R_S1, 56, 0, 9); KIT_CALL(0x09b4792c, actor_motion_frame_sound);
  CUE(R_S1, 4, 18, 27); KIT_CALL(0x09b47940, actor_motion_frame_sound);
  CUE(R_S1, 44, 3, 27); KIT_CALL(0x09b47954, actor_motion_frame_sound);
  CUE(R_S1, 56, 3, 23); KIT_CALL(0x09b47968, actor_motion_frame_sound);
  CUE(R_S1, 78, 3, 23); KIT_CALL(0x09b4797c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b4798c: kinds 51 and 84 add the frame-4 cue
  KIT_LABEL(0x09b4798c);
  // The test decides about one cue only; the list from the label after it is passed for all kinds.
  if (kind_is_51_or_84()) {
    KIT_LABEL(0x09b479ac);
    cue_on_a0(4, 92, 19); KIT_CALL(0x09b479b4, actor_motion_frame_sound);
    // Without this reload the first shared cue would take whatever the call above left in a0 as
    // its actor.
    reg(R_A0) = reg(R_S1);
  }
  KIT_LABEL(0x09b479c0);
  cue_on_a0(94, 97, 19); KIT_CALL(0x09b479c8, actor_motion_frame_sound);
  CUE(R_S1, 100, 24, 19); KIT_CALL(0x09b479dc, actor_motion_frame_sound);
  CUE(R_S1, 100, 24, 19); KIT_CALL(0x09b479f0, actor_motion_frame_sound);
  CUE(R_S1, 2, 6, 9); KIT_CALL(0x09b47a04, actor_motion_frame_sound);
  CUE(R_S1, 90, 2, 14); KIT_CALL(0x09b47a18, actor_motion_frame_sound);
  CUE(R_S1, 94, 2, 14); KIT_CALL(0x09b47a2c, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47a3c: no exit of its own: its last cue returns into the next case
  KIT_LABEL(0x09b47a3c);
  // A run that starts here passes nineteen cues, these five and the fourteen of the next case. At
  // frame 4 that means two sounds on joint 19: 44 from this line and 54 from the first cue below.
  CUE(R_S1, 4, 44, 19); KIT_CALL(0x09b47a48, actor_motion_frame_sound);
  CUE(R_S1, 58, 1, 9); KIT_CALL(0x09b47a5c, actor_motion_frame_sound);
  CUE(R_S1, 88, 1, 14); KIT_CALL(0x09b47a70, actor_motion_frame_sound);
  CUE(R_S1, 64, 3, 27); KIT_CALL(0x09b47a84, actor_motion_frame_sound);
  // No jump to the exit may be added after this call. Its return address, 0x09b47a98 + 8 =
  // 0x09b47aa0, is also the table entry of the case below, so both ways meet there, and a cue
  // inserted between them would need a new place for that entry.
  CUE(R_S1, 92, 3, 23); KIT_CALL(0x09b47a98, actor_motion_frame_sound);

  // 0x09b47aa0, placed by the call above: this case's own entry, and where 0x09b47a3c runs on
  CUE(R_S1, 4, 54, 19); KIT_CALL(0x09b47aac, actor_motion_frame_sound);
  // This and the cues below depend on s1 alone, which is why they work both from the table jump
  // and after the five cues above.
  CUE(R_S1, 50, 55, 19); KIT_CALL(0x09b47ac0, actor_motion_frame_sound);
  CUE(R_S1, 36, 2, 9); KIT_CALL(0x09b47ad4, actor_motion_frame_sound);
  CUE(R_S1, 52, 20, 3); KIT_CALL(0x09b47ae8, actor_motion_frame_sound);
  CUE(R_S1, 34, 4, 27); KIT_CALL(0x09b47afc, actor_motion_frame_sound);
  CUE(R_S1, 38, 3, 23); KIT_CALL(0x09b47b10, actor_motion_frame_sound);
  CUE(R_S1, 70, 5, 27); KIT_CALL(0x09b47b24, actor_motion_frame_sound);
  CUE(R_S1, 74, 4, 23); KIT_CALL(0x09b47b38, actor_motion_frame_sound);
  CUE(R_S1, 106, 3, 27); KIT_CALL(0x09b47b4c, actor_motion_frame_sound);
  CUE(R_S1, 112, 3, 23); KIT_CALL(0x09b47b60, actor_motion_frame_sound);
  // The motion frames go back from 112 to 74 as the list passes to joints 14 and 9. Frames 74, 106
  // and 112 now each get their second cue.
  CUE(R_S1, 74, 2, 14); KIT_CALL(0x09b47b74, actor_motion_frame_sound);
  CUE(R_S1, 78, 1, 9); KIT_CALL(0x09b47b88, actor_motion_frame_sound);
  CUE(R_S1, 106, 0, 9); KIT_CALL(0x09b47b9c, actor_motion_frame_sound);
  CUE(R_S1, 112, 6, 14); KIT_CALL(0x09b47bb0, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47bc0
  KIT_LABEL(0x09b47bc0);
  // The two cues on joint 19 come first, at 2 and 134. The rest of the list starts again twice, at
  // frame 20 and at frame 6.
  CUE(R_S1, 2, 25, 19); KIT_CALL(0x09b47bcc, actor_motion_frame_sound);
  CUE(R_S1, 134, 53, 19); KIT_CALL(0x09b47be0, actor_motion_frame_sound);
  CUE(R_S1, 20, 0, 14); KIT_CALL(0x09b47bf4, actor_motion_frame_sound);
  CUE(R_S1, 198, 6, 14); KIT_CALL(0x09b47c08, actor_motion_frame_sound);
  CUE(R_S1, 220, 0, 9); KIT_CALL(0x09b47c1c, actor_motion_frame_sound);
  // Sound 17 plays on joint 9 at frames 52 and 88, earlier than the two cues listed just before it
  // at 198 and 220.
  CUE(R_S1, 52, 17, 9); KIT_CALL(0x09b47c30, actor_motion_frame_sound);
  CUE(R_S1, 88, 17, 9); KIT_CALL(0x09b47c44, actor_motion_frame_sound);
  CUE(R_S1, 6, 3, 23); KIT_CALL(0x09b47c58, actor_motion_frame_sound);
  CUE(R_S1, 40, 4, 27); KIT_CALL(0x09b47c6c, actor_motion_frame_sound);
  CUE(R_S1, 204, 3, 23); KIT_CALL(0x09b47c80, actor_motion_frame_sound);
  CUE(R_S1, 226, 3, 27); KIT_CALL(0x09b47c94, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47ca4
  KIT_LABEL(0x09b47ca4);
  // Six cues in three pairs: joint 19 at 2 and 108, joints 14 and 9 at 74 and 84, joints 27 and 23
  // at 12 and 150.
  CUE(R_S1, 2, 34, 19); KIT_CALL(0x09b47cb0, actor_motion_frame_sound);
  CUE(R_S1, 108, 35, 19); KIT_CALL(0x09b47cc4, actor_motion_frame_sound);
  CUE(R_S1, 74, 1, 14); KIT_CALL(0x09b47cd8, actor_motion_frame_sound);
  CUE(R_S1, 84, 1, 9); KIT_CALL(0x09b47cec, actor_motion_frame_sound);
  CUE(R_S1, 12, 3, 27); KIT_CALL(0x09b47d00, actor_motion_frame_sound);
  CUE(R_S1, 150, 3, 23); KIT_CALL(0x09b47d14, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47d24
  KIT_LABEL(0x09b47d24);
  // Joint 19 sounds at frames 2 and 136; the latest cue, at frame 164, closes the list on joint
  // 23.
  CUE(R_S1, 2, 97, 19); KIT_CALL(0x09b47d30, actor_motion_frame_sound);
  CUE(R_S1, 136, 44, 19); KIT_CALL(0x09b47d44, actor_motion_frame_sound);
  CUE(R_S1, 22, 9, 14); KIT_CALL(0x09b47d58, actor_motion_frame_sound);
  CUE(R_S1, 34, 8, 9); KIT_CALL(0x09b47d6c, actor_motion_frame_sound);
  CUE(R_S1, 38, 23, 3); KIT_CALL(0x09b47d80, actor_motion_frame_sound);
  CUE(R_S1, 124, 6, 9); KIT_CALL(0x09b47d94, actor_motion_frame_sound);
  CUE(R_S1, 56, 4, 23); KIT_CALL(0x09b47da8, actor_motion_frame_sound);
  CUE(R_S1, 72, 4, 27); KIT_CALL(0x09b47dbc, actor_motion_frame_sound);
  CUE(R_S1, 118, 3, 27); KIT_CALL(0x09b47dd0, actor_motion_frame_sound);
  CUE(R_S1, 164, 3, 23); KIT_CALL(0x09b47de4, actor_motion_frame_sound);
  goto sound_cue_exit;

  // 0x09b47df4: its last cue returns into the exit
  KIT_LABEL(0x09b47df4);
  // This timeline has no jump at its end, so it must stay the last one before the exit. A timeline
  // added after it would be run as its continuation.
  CUE(R_S1, 2, 54, 19); KIT_CALL(0x09b47e00, actor_motion_frame_sound);
  CUE(R_S1, 66, 53, 19); KIT_CALL(0x09b47e14, actor_motion_frame_sound);
  CUE(R_S1, 140, 57, 19); KIT_CALL(0x09b47e28, actor_motion_frame_sound);
  CUE(R_S1, 16, 6, 9); KIT_CALL(0x09b47e3c, actor_motion_frame_sound);
  // The return address is 0x09b47e50 + 8 = 0x09b47e58, the exit's first entry, so the return from
  // this cue leads straight into the reload of ra.
  CUE(R_S1, 146, 2, 14); KIT_CALL(0x09b47e50, actor_motion_frame_sound);

  // sound_cue_exit_1 (0x09b47e58, placed by the call above): ra from the frame, then its second
  // entry (also the dispatcher's way out) reloads s1 and s0 and releases the frame. Entered at a
  // timeline, this instance is not the one that opened the frame, so no balance check applies.
sound_cue_exit:
  // The cue calls have each replaced ra, so the address to return to must come from the stack
  // frame. The jump here from the other timelines and the fall from the last one both need this
  // step.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b47e5c);
sound_cue_exit_loaded:
  // Gives the caller its s1 and s0 back. It has to run while the stack frame is still open,
  // because both values are read from it; ra is left as already loaded.
  KIT_FRAME_RESTORE_AFTER_RA();
  // 0x09b47e64 psp_func_09B47E64: the exit's return (jr ra with the frame's release in its delay
  // slot): releases the 16-byte frame and returns through ra as it stands.
  KIT_LABEL(0x09b47e64);
  // Comes after the last read from the stack frame. An entry at this address gets the release and
  // the return alone, so its ra, s1 and s0 must already hold their final values.
  KIT_FRAME_RELEASE();
  // The return goes to the dispatcher's caller, even when a timeline was entered by the table
  // jump, because that jump left the caller's ra in the stack frame untouched.
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
