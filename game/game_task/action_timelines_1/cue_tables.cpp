// The motion sound switch of the timeline actors of kinds 87, 86, 67 and 48: one guest routine
// made of the switch, the cases its table names and their shared exit. Each case runs in the
// switch's frame with s0 = the actor: each cue asks the actor core to play one sound at one joint
// when layer 0 passes one frame in this step, a drawn sound first coming from a weighted pick of
// two; some cases keep one list for kinds 67 and 87 and another for the rest. Then it goes to the
// shared exit, which releases the frame and returns to the driver. From 0x09b2b348 on every
// return address is a resume entry, and so is the start of each list a test picks; the cases
// before register none. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_1/cue_rows.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Turns the motion id of an actor's timeline block into a fixed list of sound cues and issues that
// list in full on each run; whether a cue's frame is due is decided in the routine called. The id
// becomes an index, the index picks a guest address from the jump table, and the case there loads
// argument registers for one call after another. s0 carries the actor across those calls, and v0
// carries a drawn sound from the picker into the next cue. The frame opened at the top must stay
// open throughout, because the common exit restores s0 and ra from it.
constexpr u32 FIRST_CUE_MOTION = 1001;
// The number of consecutive ids with a table word, so valid indexes run from 0 to 88 and the last
// id is 1001 + 88 = 1089. It has to agree with the length of the guest jump table: a larger value
// here would let the switch read a word behind the table and jump to whatever it holds.
constexpr u32 CUE_MOTIONS = 89;
// The one case with an action-pair test plays four more cues first for the pair (3, 31).
constexpr u32 PAIR_ACTION = 3;
// Compared with the action number byte only after the action set byte has matched PAIR_ACTION.
// Both have to match for the extra cues: the pair (3, 30) or (4, 31) goes straight to the ordinary
// list of the case at 0x09b2b3ac.
constexpr u32 PAIR_SUB_ACTION = 31;

}  // namespace

// 0x09b29180 cue_timeline_switch: a0 = actor, a1 = its timeline block (actor + 1936). Opens the
// frame every case runs in and jumps to the case the motion jump table gives for the timeline
// motion id (1001 to 1089; any other id leaves through the shared exit at once), with a1 = the
// table, v1 = the case and at = 1. The cases and the exit are entries of this body; the table's
// words are their addresses.
KIT_ENTRIES(cue_timeline_switch,
    inner(0x09b291bc), inner(0x09b29324), inner(0x09b29414), inner(0x09b29504), inner(0x09b29644), inner(0x09b29784),
    inner(0x09b298bc), inner(0x09b299f4), inner(0x09b29b34), inner(0x09b29d24), inner(0x09b29f9c), inner(0x09b2a0bc),
    inner(0x09b2a25c), inner(0x09b2a3fc), inner(0x09b2a488), inner(0x09b2a514), inner(0x09b2a57c), inner(0x09b2a5c0),
    inner(0x09b2a6dc), inner(0x09b2a730), inner(0x09b2a984), inner(0x09b2a9d8), inner(0x09b2ac2c), inner(0x09b2ac6c),
    inner(0x09b2ad88), inner(0x09b2ae08), inner(0x09b2ae70), inner(0x09b2aee8), inner(0x09b2b1f0), inner(0x09b2b2bc),
    inner(0x09b2b348), resume(0x09b2b364), resume(0x09b2b37c), resume(0x09b2b390), resume(0x09b2b3a4),
    inner(0x09b2b3ac), resume(0x09b2b3dc), resume(0x09b2b3f0), resume(0x09b2b404), resume(0x09b2b418),
    inner(0x09b2b41c), resume(0x09b2b42c), resume(0x09b2b440), resume(0x09b2b454), resume(0x09b2b468),
    resume(0x09b2b47c), resume(0x09b2b490), resume(0x09b2b4a4), resume(0x09b2b4b8), resume(0x09b2b4cc),
    inner(0x09b2b4d4), inner(0x09b2b4f4), resume(0x09b2b504), resume(0x09b2b518), resume(0x09b2b534),
    resume(0x09b2b54c), resume(0x09b2b560), resume(0x09b2b574), resume(0x09b2b588), resume(0x09b2b59c),
    resume(0x09b2b5b0), resume(0x09b2b5c4), resume(0x09b2b5d8), resume(0x09b2b5ec), resume(0x09b2b600),
    inner(0x09b2b608), resume(0x09b2b614), resume(0x09b2b628), resume(0x09b2b63c), resume(0x09b2b650),
    resume(0x09b2b664), resume(0x09b2b678), resume(0x09b2b68c), resume(0x09b2b6a0), resume(0x09b2b6b4),
    resume(0x09b2b6c8), inner(0x09b2b6d0), inner(0x09b2b6f0), resume(0x09b2b700), resume(0x09b2b714),
    resume(0x09b2b730), resume(0x09b2b748), resume(0x09b2b75c), resume(0x09b2b770), resume(0x09b2b784),
    resume(0x09b2b798), resume(0x09b2b7ac), resume(0x09b2b7c0), resume(0x09b2b7d4), resume(0x09b2b7e8),
    resume(0x09b2b7fc), inner(0x09b2b804), resume(0x09b2b810), resume(0x09b2b824), resume(0x09b2b838),
    resume(0x09b2b84c), resume(0x09b2b860), resume(0x09b2b874), resume(0x09b2b888), resume(0x09b2b89c),
    inner(0x09b2b8a4), inner(0x09b2b8c4), resume(0x09b2b8d4), resume(0x09b2b8e8), resume(0x09b2b8fc),
    resume(0x09b2b910), resume(0x09b2b924), resume(0x09b2b938), resume(0x09b2b94c), inner(0x09b2b954),
    resume(0x09b2b960), resume(0x09b2b974), resume(0x09b2b988), resume(0x09b2b99c), inner(0x09b2b9a4),
    inner(0x09b2b9c4), resume(0x09b2b9d4), resume(0x09b2b9e8), resume(0x09b2b9fc), resume(0x09b2ba10),
    resume(0x09b2ba24), resume(0x09b2ba38), resume(0x09b2ba4c), resume(0x09b2ba60), resume(0x09b2ba74),
    resume(0x09b2ba88), inner(0x09b2ba90), resume(0x09b2ba9c), resume(0x09b2bab0), resume(0x09b2bac4),
    resume(0x09b2bad8), resume(0x09b2baec), resume(0x09b2bb00), resume(0x09b2bb14), resume(0x09b2bb28),
    resume(0x09b2bb3c), resume(0x09b2bb50), inner(0x09b2bb58), inner(0x09b2bb78), resume(0x09b2bb88),
    resume(0x09b2bb9c), resume(0x09b2bbb0), inner(0x09b2bbb8), resume(0x09b2bbc4), resume(0x09b2bbd8),
    resume(0x09b2bbec), resume(0x09b2bc00), resume(0x09b2bc14), resume(0x09b2bc28), inner(0x09b2bc30),
    inner(0x09b2bc4c), resume(0x09b2bc68), resume(0x09b2bc7c), resume(0x09b2bc90), resume(0x09b2bca4),
    resume(0x09b2bcb8), resume(0x09b2bccc), inner(0x09b2bcd4), resume(0x09b2bcec), resume(0x09b2bd00),
    resume(0x09b2bd1c), resume(0x09b2bd30), resume(0x09b2bd44), resume(0x09b2bd58), resume(0x09b2bd6c),
    resume(0x09b2bd80), inner(0x09b2bd88), inner(0x09b2bda4), resume(0x09b2bdc0), resume(0x09b2bdd4),
    resume(0x09b2bdf0), resume(0x09b2be04), resume(0x09b2be18), resume(0x09b2be2c), resume(0x09b2be40),
    resume(0x09b2be54), inner(0x09b2be5c), resume(0x09b2be74), resume(0x09b2be88), resume(0x09b2bea4),
    resume(0x09b2beb8), resume(0x09b2becc), resume(0x09b2bee0), resume(0x09b2bef4), resume(0x09b2bf08),
    inner(0x09b2bf10), inner(0x09b2bf30), resume(0x09b2bf40), resume(0x09b2bf54), resume(0x09b2bf68),
    resume(0x09b2bf7c), resume(0x09b2bf90), resume(0x09b2bfa4), resume(0x09b2bfb8), resume(0x09b2bfcc),
    resume(0x09b2bfe0), resume(0x09b2bff4), resume(0x09b2c008), resume(0x09b2c01c), resume(0x09b2c030),
    inner(0x09b2c038), resume(0x09b2c044), resume(0x09b2c058), resume(0x09b2c06c), resume(0x09b2c080),
    resume(0x09b2c094), resume(0x09b2c0a8), resume(0x09b2c0bc), resume(0x09b2c0d0), resume(0x09b2c0e4),
    resume(0x09b2c0f8), resume(0x09b2c10c), resume(0x09b2c120), inner(0x09b2c128), inner(0x09b2c148),
    resume(0x09b2c158), resume(0x09b2c16c), resume(0x09b2c180), resume(0x09b2c194), resume(0x09b2c1a8),
    resume(0x09b2c1bc), resume(0x09b2c1d0), inner(0x09b2c1d8), resume(0x09b2c1e4), resume(0x09b2c1f8),
    resume(0x09b2c20c), resume(0x09b2c220), resume(0x09b2c234), inner(0x09b2c23c), inner(0x09b2c25c),
    resume(0x09b2c26c), resume(0x09b2c280), resume(0x09b2c294), resume(0x09b2c2a8), resume(0x09b2c2bc),
    resume(0x09b2c2d0), resume(0x09b2c2e4), resume(0x09b2c2f8), resume(0x09b2c30c), resume(0x09b2c320),
    resume(0x09b2c334), resume(0x09b2c348), resume(0x09b2c35c), inner(0x09b2c364), resume(0x09b2c370),
    resume(0x09b2c384), resume(0x09b2c398), resume(0x09b2c3ac), resume(0x09b2c3c0), resume(0x09b2c3d4),
    resume(0x09b2c3e8), resume(0x09b2c3fc), resume(0x09b2c410), resume(0x09b2c424), resume(0x09b2c438),
    resume(0x09b2c44c), inner(0x09b2c454), resume(0x09b2c468), resume(0x09b2c480), resume(0x09b2c494),
    resume(0x09b2c4a8), resume(0x09b2c4bc), resume(0x09b2c4d0), resume(0x09b2c4e4), resume(0x09b2c4f8),
    resume(0x09b2c50c), resume(0x09b2c520), resume(0x09b2c534), resume(0x09b2c548), resume(0x09b2c55c),
    resume(0x09b2c570), inner(0x09b2c578), resume(0x09b2c588), resume(0x09b2c59c), resume(0x09b2c5b0),
    resume(0x09b2c5c4), resume(0x09b2c5d8), resume(0x09b2c5ec), resume(0x09b2c600), resume(0x09b2c614),
    resume(0x09b2c628), resume(0x09b2c63c), resume(0x09b2c650), resume(0x09b2c664), resume(0x09b2c678),
    inner(0x09b2c680), resume(0x09b2c690), resume(0x09b2c6ac), resume(0x09b2c6c4), resume(0x09b2c6e0),
    resume(0x09b2c6f8), resume(0x09b2c70c), resume(0x09b2c720), resume(0x09b2c734), resume(0x09b2c748),
    resume(0x09b2c75c), resume(0x09b2c770), resume(0x09b2c784), resume(0x09b2c798), resume(0x09b2c7ac),
    inner(0x09b2c7b4), resume(0x09b2c7c4), resume(0x09b2c7d8), resume(0x09b2c7ec), resume(0x09b2c808),
    resume(0x09b2c820), resume(0x09b2c83c), resume(0x09b2c854), resume(0x09b2c870), resume(0x09b2c888),
    resume(0x09b2c89c), resume(0x09b2c8b0), inner(0x09b2c8b8), resume(0x09b2c8c8), resume(0x09b2c8e4),
    resume(0x09b2c8fc), resume(0x09b2c918), resume(0x09b2c930), resume(0x09b2c944), resume(0x09b2c958),
    resume(0x09b2c96c), resume(0x09b2c988), resume(0x09b2c9a0), resume(0x09b2c9bc), resume(0x09b2c9d4),
    resume(0x09b2c9f0), resume(0x09b2ca08), resume(0x09b2ca24), resume(0x09b2ca3c), resume(0x09b2ca50),
    resume(0x09b2ca64), resume(0x09b2ca78), resume(0x09b2ca8c), resume(0x09b2caa0), resume(0x09b2cab4),
    resume(0x09b2cac8), resume(0x09b2cadc), resume(0x09b2caf0), resume(0x09b2cb04), resume(0x09b2cb18),
    resume(0x09b2cb2c), resume(0x09b2cb40), resume(0x09b2cb54), resume(0x09b2cb68), resume(0x09b2cb7c),
    inner(0x09b2cb84), resume(0x09b2cb94), resume(0x09b2cba8), resume(0x09b2cbbc), resume(0x09b2cbd0),
    resume(0x09b2cbe4), resume(0x09b2cbf8), resume(0x09b2cc0c), resume(0x09b2cc20), resume(0x09b2cc34),
    resume(0x09b2cc48), resume(0x09b2cc5c), resume(0x09b2cc70), resume(0x09b2cc84), resume(0x09b2cc98),
    resume(0x09b2ccac), resume(0x09b2ccc0), resume(0x09b2ccd4), resume(0x09b2cce8), resume(0x09b2ccfc),
    resume(0x09b2cd10), inner(0x09b2cd18), resume(0x09b2cd2c), resume(0x09b2cd48), resume(0x09b2cd60),
    resume(0x09b2cd74), resume(0x09b2cd88), resume(0x09b2cd9c), resume(0x09b2cdb0), resume(0x09b2cdc4),
    resume(0x09b2cdd8), resume(0x09b2cdec), inner(0x09b2cdf4), resume(0x09b2ce04), resume(0x09b2ce18),
    resume(0x09b2ce2c), resume(0x09b2ce40), resume(0x09b2ce54), resume(0x09b2ce68), inner(0x09b2ce70),
    resume(0x09b2ce80), resume(0x09b2ce9c), resume(0x09b2ceb4), resume(0x09b2cec8), resume(0x09b2cedc),
    resume(0x09b2cef0), resume(0x09b2cf04), resume(0x09b2cf18), resume(0x09b2cf2c), resume(0x09b2cf40),
    resume(0x09b2cf54), resume(0x09b2cf68), resume(0x09b2cf7c), inner(0x09b2cf84), resume(0x09b2cf94),
    resume(0x09b2cfb0), resume(0x09b2cfc8), resume(0x09b2cfdc), resume(0x09b2cff0), resume(0x09b2d004),
    resume(0x09b2d018), resume(0x09b2d02c), inner(0x09b2d034), resume(0x09b2d050), resume(0x09b2d064),
    resume(0x09b2d078), resume(0x09b2d08c), resume(0x09b2d0a0), inner(0x09b2d0a8), resume(0x09b2d0b8),
    resume(0x09b2d0cc), resume(0x09b2d0e0), resume(0x09b2d0f4), resume(0x09b2d108), resume(0x09b2d11c),
    resume(0x09b2d130), resume(0x09b2d144), inner(0x09b2d14c), resume(0x09b2d15c), resume(0x09b2d170),
    resume(0x09b2d184), resume(0x09b2d198), resume(0x09b2d1ac), resume(0x09b2d1c0), resume(0x09b2d1d4),
    resume(0x09b2d1e8), resume(0x09b2d1fc), resume(0x09b2d210), resume(0x09b2d224), resume(0x09b2d238),
    inner(0x09b2d240), resume(0x09b2d250), resume(0x09b2d264), inner(0x09b2d26c), resume(0x09b2d27c),
    resume(0x09b2d290), resume(0x09b2d2a4), resume(0x09b2d2b8), inner(0x09b2d2c0), resume(0x09b2d2d0),
    resume(0x09b2d2e4), resume(0x09b2d2f8), resume(0x09b2d30c), resume(0x09b2d320), resume(0x09b2d334),
    resume(0x09b2d348), resume(0x09b2d35c), resume(0x09b2d370), resume(0x09b2d384), resume(0x09b2d398),
    inner(0x09b2d3a0), resume(0x09b2d3bc), resume(0x09b2d3d0), resume(0x09b2d3e4), resume(0x09b2d3f8),
    resume(0x09b2d40c), resume(0x09b2d420), resume(0x09b2d434), resume(0x09b2d448), resume(0x09b2d45c),
    resume(0x09b2d470), resume(0x09b2d484), resume(0x09b2d498), resume(0x09b2d4ac), resume(0x09b2d4c0),
    resume(0x09b2d4d4), resume(0x09b2d4e8), resume(0x09b2d4fc), resume(0x09b2d510), resume(0x09b2d524),
    resume(0x09b2d538), resume(0x09b2d54c), resume(0x09b2d560), resume(0x09b2d574), resume(0x09b2d588),
    resume(0x09b2d59c), resume(0x09b2d5b0), resume(0x09b2d5c4), resume(0x09b2d5d8), resume(0x09b2d5ec),
    resume(0x09b2d600), resume(0x09b2d614), resume(0x09b2d628), resume(0x09b2d63c), resume(0x09b2d650),
    inner(0x09b2d658), resume(0x09b2d674), resume(0x09b2d688), resume(0x09b2d6a4), resume(0x09b2d6b8),
    resume(0x09b2d6cc), resume(0x09b2d6e0), resume(0x09b2d6f4), resume(0x09b2d708), resume(0x09b2d71c),
    resume(0x09b2d730), resume(0x09b2d744), resume(0x09b2d758), inner(0x09b2d760), resume(0x09b2d77c),
    resume(0x09b2d790), resume(0x09b2d7a4), resume(0x09b2d7b8), resume(0x09b2d7cc), inner(0x09b2d7d4),
    resume(0x09b2d7e4), resume(0x09b2d7f8), resume(0x09b2d80c), resume(0x09b2d820), resume(0x09b2d834),
    resume(0x09b2d848), resume(0x09b2d85c), resume(0x09b2d870), inner(0x09b2d878), resume(0x09b2d894),
    resume(0x09b2d8a8), resume(0x09b2d8c4), resume(0x09b2d8d8), resume(0x09b2d8ec), resume(0x09b2d900),
    resume(0x09b2d914), resume(0x09b2d928), resume(0x09b2d93c), resume(0x09b2d950), resume(0x09b2d964),
    resume(0x09b2d978), inner(0x09b2d980), inner(0x09b2d9a0), resume(0x09b2d9b0), resume(0x09b2d9c4),
    resume(0x09b2d9d8), resume(0x09b2d9ec), resume(0x09b2da00), resume(0x09b2da14), resume(0x09b2da28),
    resume(0x09b2da3c), resume(0x09b2da50), resume(0x09b2da64), resume(0x09b2da78), resume(0x09b2da8c),
    resume(0x09b2daa0), resume(0x09b2dab4), resume(0x09b2dac8), inner(0x09b2dad0), resume(0x09b2dadc),
    resume(0x09b2daf0), resume(0x09b2db0c), resume(0x09b2db20), resume(0x09b2db34), resume(0x09b2db48),
    resume(0x09b2db5c), resume(0x09b2db70), resume(0x09b2db84), resume(0x09b2db98), resume(0x09b2dbac),
    resume(0x09b2dbc0), resume(0x09b2dbd4), inner(0x09b2dbdc), resume(0x09b2dbec), resume(0x09b2dc08),
    resume(0x09b2dc1c), resume(0x09b2dc30), resume(0x09b2dc44), resume(0x09b2dc58), resume(0x09b2dc6c),
    resume(0x09b2dc80), resume(0x09b2dc94), inner(0x09b2dc9c), resume(0x09b2dcac), resume(0x09b2dcc0),
    resume(0x09b2dcd4), inner(0x09b2dcdc), resume(0x09b2dcec), resume(0x09b2dd00), resume(0x09b2dd14),
    resume(0x09b2dd28), resume(0x09b2dd3c), resume(0x09b2dd50), resume(0x09b2dd64), inner(0x09b2dd6c),
    resume(0x09b2dd7c), resume(0x09b2dd90), resume(0x09b2dda4), inner(0x09b2ddac), resume(0x09b2ddbc),
    resume(0x09b2ddd0), resume(0x09b2dde4), inner(0x09b2ddec), resume(0x09b2ddfc), resume(0x09b2de10),
    resume(0x09b2de24), resume(0x09b2de38), resume(0x09b2de4c), resume(0x09b2de60), resume(0x09b2de74),
    resume(0x09b2de88), resume(0x09b2de9c), resume(0x09b2deb0), resume(0x09b2dec4), resume(0x09b2ded8),
    inner(0x09b2dee0), resume(0x09b2defc), resume(0x09b2df10), resume(0x09b2df24), resume(0x09b2df38),
    resume(0x09b2df4c), resume(0x09b2df60), resume(0x09b2df7c), resume(0x09b2df90), resume(0x09b2dfa4),
    resume(0x09b2dfb8), resume(0x09b2dfcc), resume(0x09b2dfe0), inner(0x09b2dfe8), resume(0x09b2dff8),
    resume(0x09b2e00c), resume(0x09b2e020), resume(0x09b2e034), resume(0x09b2e048), resume(0x09b2e05c),
    resume(0x09b2e070), resume(0x09b2e084), resume(0x09b2e098), resume(0x09b2e0ac), resume(0x09b2e0c0),
    resume(0x09b2e0d4), resume(0x09b2e0e8), resume(0x09b2e0fc), inner(0x09b2e104), resume(0x09b2e114),
    resume(0x09b2e128), resume(0x09b2e13c), resume(0x09b2e150), resume(0x09b2e164), resume(0x09b2e178),
    resume(0x09b2e18c), resume(0x09b2e1a0), resume(0x09b2e1b4), resume(0x09b2e1c8), resume(0x09b2e1dc),
    inner(0x09b2e1e4), resume(0x09b2e1f4), resume(0x09b2e208), resume(0x09b2e21c), resume(0x09b2e230),
    inner(0x09b2e238), resume(0x09b2e254), resume(0x09b2e268), resume(0x09b2e284), resume(0x09b2e298),
    resume(0x09b2e2ac), resume(0x09b2e2c0), resume(0x09b2e2d4), resume(0x09b2e2e8), resume(0x09b2e2fc),
    resume(0x09b2e310), resume(0x09b2e324), inner(0x09b2e32c), resume(0x09b2e33c), resume(0x09b2e350),
    resume(0x09b2e364), resume(0x09b2e378), resume(0x09b2e38c), resume(0x09b2e3a0), resume(0x09b2e3b4),
    resume(0x09b2e3c8), resume(0x09b2e3dc), resume(0x09b2e3f0), resume(0x09b2e404), resume(0x09b2e418),
    resume(0x09b2e42c), inner(0x09b2e430), inner(0x09b2e434));
// Gives the size of the frame and the slots of the two registers the body must hand back
// unchanged. ra needs a slot because the calls in the cases overwrite it, and s0 because the body
// uses it for the actor. The opening at the top and the release at the end both rely on this one
// layout, so a change to a slot or to the size affects every case, including entries by address
// that skip the opening.
constexpr kit::frame_layout CUE_TIMELINE_SWITCH_FRAME{
    TIMELINE_FRAME, {{R_RA, TIMELINE_FRAME_RA}, {R_S0, TIMELINE_FRAME_S0}}};
// Keeps the switch, the cases and the exit in one body so that a case can reach the exit with a
// goto and all of them work on the same guest frame. No C++ local variable lives across a call;
// actor, frame and arguments are held in guest registers and guest memory. That is what lets the
// body be entered again at a return address and go on with the next row.
KIT_BODY(cue_timeline_switch) {
  KIT_BEGIN(cue_timeline_switch);
  // Has to come before s0 is written, since the frame must store the caller's s0 and not the
  // actor. This is the only place where the frame is opened, so a case label or return address
  // used as an entry expects the stack pointer to be lowered by 16 already and both slots to be
  // filled.
  KIT_FRAME_OPEN(CUE_TIMELINE_SWITCH_FRAME);
  // Argument registers do not survive a call under the MIPS calling convention, while s0 does, so
  // the actor is copied here once and the cue rows reload a0 from s0. a0 itself is left alone
  // until the jump, and the cases that open with a CUE_ON_A0 row depend on that: they take the
  // actor from a0 without setting it.
  kit::reg(R_S0) = kit::reg(R_A0);
  // The block's own address is enough here: timeline_field takes off the block's offset in the
  // actor and adds the field's. The id is read as a signed 16-bit value and made zero-based, so
  // 1001 gives 0, 1045 gives 44 and 1089 gives 88. An id below 1001 wraps to a large unsigned
  // number: 1000 gives 0xFFFFFFFF, and an id of -1 gives 0xFFFFFC16. This must be read before a1
  // is reused for the table.
  kit::reg(R_V0) = kit::sub(kit::sext16(psp_load_u16(timeline_field(kit::reg(R_A1), TIMELINE_ACTOR_LAST_MOTION))), FIRST_CUE_MOTION);
  // One unsigned comparison covers both ends of the range, because ids below 1001 have wrapped to
  // values far above 89. Index 88 passes, 89 (id 1090) does not. It must stand before the table
  // read, which has no bounds check of its own. On this way out no cue has been issued, and the
  // exit just undoes the frame.
  if (kit::reg(R_V0) >= CUE_MOTIONS) goto cue_exit;
  // Overwrites the block address, which is not needed any more once the id has been read. The
  // cases set a1 anew as the frame of a cue or as the first sound of a draw before they make a
  // call, so none of them may expect the block in it.
  kit::reg(R_A1) = TIMELINE_MOTION_JUMP_TABLE;
  // Table entries are 4-byte words, hence the shift by two: id 1010 has index 9 and its word lies
  // 36 bytes into the table. The word is a guest code address and must be one of the entries
  // declared for this body. Moving a case to another address therefore means changing its label,
  // the entry list and the table word together.
  kit::reg(R_V1) = psp_load_u32(TIMELINE_MOTION_JUMP_TABLE + kit::sll(kit::reg(R_V0), 2));
  kit::reg(R_AT) = 1;
  // This is a jump and not a call, so ra still holds the return address of whoever called the
  // switch, and the copy in the frame stays the right one for the exit. At this point a0 and s0
  // both hold the actor, which is the state the case labels expect.
  KIT_JUMP(kit::reg(R_V1));
  // 0x09b291bc cue_timeline_09b291bc: a case laid out in this body; it reloads ra itself and
  // leaves through the exit's second entry.
  KIT_LABEL(0x09b291bc);
  // PICK loads the arguments of a draw between two sounds, each followed by its weight: 60 with 6
  // against 61 with 2. The six draws of this case rotate through 60, 62 and 61 as the heavier
  // sound, and from the second draw on the lighter one is the sound that was heavier just before,
  // which makes an immediate repeat less likely but still possible.
  PICK(60, 6, 61, 2);
  // The draw is made on every run of the case, also in a step where the cue after it is not due,
  // so adding or removing a draw changes how often the picker runs even when nothing is heard. The
  // number in front is a running count that does not occur twice in this body; the cases from
  // 0x09b2b348 on give the guest address of the call there instead.
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  // Reads v0 while it still holds the picker's result. Nothing may be put between the draw and
  // this row, because any further call is free to overwrite v0. CUE_P also fills t0, here with 5,
  // and so belongs with the _ex routine. With the four-argument CUE in its place, that routine
  // would find in t0 whatever the draw had left there.
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 34, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 90, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound_ex);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(9, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(11, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 314, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound_ex);
  // Rows do not have to be in frame order: 168 and 290 stand behind 314 here. The rows are
  // independent of one another, and the list is walked from top to bottom on each run, so a row is
  // due when its own frame is passed, wherever it stands. The order matters only for cues that
  // fall due in the same step, which are then issued as listed.
  CUE(R_S0, 168, 4, 26);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 290, 5, 21);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  // Reloads ra here because the jump below enters the exit behind its own reload. After fourteen
  // calls the register holds the return address of the last one, so going to cue_exit_no_ra
  // without this line would send the final return back into the case instead of to the caller.
  KIT_FRAME_RELOAD_RA();
  goto cue_exit_no_ra;

  KIT_LABEL(0x09b29324);  // cue_timeline_09b29324
  // Both draws at joint 14 have equal weights, 4 and 4, unlike the 6 and 2 of the case before. The
  // single cues follow a pattern that returns in many lists below: sound 0 goes with joints 17 and
  // 26, sound 1 with joints 21 and 30. Here the four fall on frames 42, 84, 92 and 32.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(101, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 22, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(102, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(103, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(104, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(105, eboot::random_pick_two_weighted);
  // A drawn sound can go through the plain form too. It takes v0 as the sound in the same way but
  // leaves t0 unset, so it must be followed by actor_motion_frame_sound and not by the _ex
  // routine. Here the draw is between sounds 15 and 17, played at joint 2.
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(106, actor_motion_frame_sound);
  CUE(R_S0, 42, 0, 17);
  KIT_CALL_NOADDR(107, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(108, actor_motion_frame_sound);
  CUE(R_S0, 92, 0, 26);
  KIT_CALL_NOADDR(109, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL_NOADDR(110, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b29414);  // cue_timeline_09b29414
  // The same seven cues as in 0x09b29324, with the same sounds, weights, joints and order; what
  // differs is the timing. The drawn cues at joint 14 move from frames 22 and 64 to 20 and 72, the
  // single ones from 42, 84, 92 and 32 to 2, 60, 52 and 8, and the draw at joint 2 stays at 50.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(201, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 20, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(202, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(203, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(204, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(205, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(206, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 17);
  KIT_CALL_NOADDR(207, actor_motion_frame_sound);
  CUE(R_S0, 60, 1, 21);
  KIT_CALL_NOADDR(208, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL_NOADDR(209, actor_motion_frame_sound);
  CUE(R_S0, 8, 1, 30);
  KIT_CALL_NOADDR(210, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b29504);  // cue_timeline_09b29504
  // Here joints 17, 21, 26 and 30 are cued twice each within the list, the second time 44 to 46
  // frames after the first: joint 17 at 28 and 72, joint 21 at 40 and 84, joint 26 at 18 and 62,
  // joint 30 at 32 and 78. Only the second draw is weighted unevenly, 6 for sound 62 against 2 for
  // 60.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(301, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 18, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(302, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(303, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(304, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(305, eboot::random_pick_two_weighted);
  CUE(R_S0, 36, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(306, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 17);
  KIT_CALL_NOADDR(307, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 21);
  KIT_CALL_NOADDR(308, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 17);
  KIT_CALL_NOADDR(309, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(310, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(311, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL_NOADDR(312, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL_NOADDR(313, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 30);
  KIT_CALL_NOADDR(314, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b29644);  // cue_timeline_09b29644
  // The mirrored partner of 0x09b29504: frames, sounds and draws are the same, while joint 17
  // changes places with 26 and joint 21 with 30. The row at frame 28 thus plays sound 0 at joint
  // 26 instead of 17. A change of timing in one of the two lists normally has to be repeated in
  // the other to keep them matched.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(401, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 18, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(402, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(403, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(404, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(405, eboot::random_pick_two_weighted);
  CUE(R_S0, 36, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(406, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 26);
  KIT_CALL_NOADDR(407, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 30);
  KIT_CALL_NOADDR(408, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 26);
  KIT_CALL_NOADDR(409, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 30);
  KIT_CALL_NOADDR(410, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(411, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL_NOADDR(412, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 17);
  KIT_CALL_NOADDR(413, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 21);
  KIT_CALL_NOADDR(414, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b29784);  // cue_timeline_09b29784
  // Two draws at joint 14, the first even between 63 and 64, the second with 61 at weight 6
  // against 63 at weight 2. The rows behind them cover two more joints, 10 and 6, with sounds 8
  // and 9, and then joints 26, 30, 17 and 21 twice each. Frames run only from 2 to 62, so several
  // cues can fall due within a few steps.
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(501, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(502, actor_motion_frame_sound_ex);
  PICK(61, 6, 63, 2);
  KIT_CALL_NOADDR(503, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 46, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(504, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 8, 10);
  KIT_CALL_NOADDR(505, actor_motion_frame_sound);
  CUE(R_S0, 8, 9, 6);
  KIT_CALL_NOADDR(506, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL_NOADDR(507, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 30);
  KIT_CALL_NOADDR(508, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 26);
  KIT_CALL_NOADDR(509, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 30);
  KIT_CALL_NOADDR(510, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(511, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 21);
  KIT_CALL_NOADDR(512, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL_NOADDR(513, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 21);
  KIT_CALL_NOADDR(514, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b298bc);  // cue_timeline_09b298bc
  // Mirrors 0x09b29784 with joints 10 and 6, 26 and 17, and 30 and 21 exchanged. The timing agrees
  // except in one row: the second cue of sound 0 in the later group is at frame 54 here and at
  // frame 52 there. The two lists can therefore not be generated from each other by swapping
  // joints alone.
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(601, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(602, actor_motion_frame_sound_ex);
  PICK(61, 6, 63, 2);
  KIT_CALL_NOADDR(603, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 46, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(604, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 8, 6);
  KIT_CALL_NOADDR(605, actor_motion_frame_sound);
  CUE(R_S0, 8, 9, 10);
  KIT_CALL_NOADDR(606, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 17);
  KIT_CALL_NOADDR(607, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 21);
  KIT_CALL_NOADDR(608, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 17);
  KIT_CALL_NOADDR(609, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 21);
  KIT_CALL_NOADDR(610, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(611, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 30);
  KIT_CALL_NOADDR(612, actor_motion_frame_sound);
  CUE(R_S0, 54, 0, 26);
  KIT_CALL_NOADDR(613, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 30);
  KIT_CALL_NOADDR(614, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b299f4);  // cue_timeline_09b299f4
  // Repeats the six drawn cues of 0x09b291bc with the same frames, pairs and weights, but without
  // the two single cues at frames 168 and 290 that end that list. It leaves by the ordinary exit,
  // which reloads ra, so no reload is needed here.
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(701, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(702, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(703, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 34, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(704, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(705, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 90, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(706, actor_motion_frame_sound_ex);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(707, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(708, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(709, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(710, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(711, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 314, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(712, actor_motion_frame_sound_ex);
  goto cue_exit;

  KIT_LABEL(0x09b29b34);  // cue_timeline_09b29b34
  // The test reads the kind byte through s0 and leaves it in v1, touching no argument register.
  // Both lists contain the same nine pairings of sound and joint, mostly at other frames: sound 36
  // at joint 14 falls on frame 110 here and on 94 below. This list adds sound 18 at frame 112, the
  // other one adds four cues between frames 108 and 136.
  if (kind_is_67_or_87()) {
    CUE(R_S0, 44, 44, 14);
    KIT_CALL_NOADDR(801, actor_motion_frame_sound);
    CUE(R_S0, 110, 36, 14);
    KIT_CALL_NOADDR(802, actor_motion_frame_sound);
    CUE(R_S0, 110, 11, 2);
    KIT_CALL_NOADDR(803, actor_motion_frame_sound);
    CUE(R_S0, 112, 18, 2);
    KIT_CALL_NOADDR(804, actor_motion_frame_sound);
    CUE(R_S0, 32, 14, 2);
    KIT_CALL_NOADDR(805, actor_motion_frame_sound);
    CUE(R_S0, 74, 16, 2);
    KIT_CALL_NOADDR(806, actor_motion_frame_sound);
    CUE(R_S0, 36, 0, 26);
    KIT_CALL_NOADDR(807, actor_motion_frame_sound);
    CUE(R_S0, 82, 1, 30);
    KIT_CALL_NOADDR(808, actor_motion_frame_sound);
    CUE(R_S0, 98, 0, 17);
    KIT_CALL_NOADDR(809, actor_motion_frame_sound);
    CUE(R_S0, 50, 1, 21);
    KIT_CALL_NOADDR(810, actor_motion_frame_sound);
    // Needed to keep the lists apart. The second one has no test of its own and simply follows, so
    // without this jump an actor of kind 67 or 87 would get the cues of both lists in one run.
    goto cue_exit;
  }
  // Reached by any kind other than 67 and 87. Its rows lie closer together at the start than those
  // above, with sound 0 at frame 12 and sound 1 at 24, and it uses joints 10 and 6 for the cues at
  // 108 and 124, which the first list does not use at all.
  CUE(R_S0, 48, 44, 14);
  KIT_CALL_NOADDR(811, actor_motion_frame_sound);
  CUE(R_S0, 94, 36, 14);
  KIT_CALL_NOADDR(812, actor_motion_frame_sound);
  CUE(R_S0, 92, 11, 2);
  KIT_CALL_NOADDR(813, actor_motion_frame_sound);
  CUE(R_S0, 32, 14, 2);
  KIT_CALL_NOADDR(814, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(815, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL_NOADDR(816, actor_motion_frame_sound);
  CUE(R_S0, 48, 1, 30);
  KIT_CALL_NOADDR(817, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL_NOADDR(818, actor_motion_frame_sound);
  CUE(R_S0, 24, 1, 21);
  KIT_CALL_NOADDR(819, actor_motion_frame_sound);
  CUE(R_S0, 134, 14, 2);
  KIT_CALL_NOADDR(820, actor_motion_frame_sound);
  CUE(R_S0, 136, 44, 14);
  KIT_CALL_NOADDR(821, actor_motion_frame_sound);
  CUE(R_S0, 108, 15, 10);
  KIT_CALL_NOADDR(822, actor_motion_frame_sound);
  CUE(R_S0, 124, 17, 6);
  KIT_CALL_NOADDR(823, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b29d24 cue_timeline_09b29d24: another case routine laid out in this body
  KIT_LABEL(0x09b29d24);
  // Kinds 67 and 87 get three separate draws from the same pair, 60 and 61 with equal weights, at
  // frames 40, 110 and 186. They are independent, so the same sound may come up three times
  // running. The other kinds draw just once, for frame 54. The only row that is identical in both
  // lists is sound 19 at joint 2 on frame 6.
  if (kind_is_67_or_87()) {
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(824, eboot::random_pick_two_weighted);
    CUE(R_S0, 40, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(825, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(826, eboot::random_pick_two_weighted);
    CUE(R_S0, 110, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(827, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(828, eboot::random_pick_two_weighted);
    CUE(R_S0, 186, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(829, actor_motion_frame_sound);
    CUE(R_S0, 6, 19, 2);
    KIT_CALL_NOADDR(830, actor_motion_frame_sound);
    CUE(R_S0, 116, 0, 26);
    KIT_CALL_NOADDR(831, actor_motion_frame_sound);
    CUE(R_S0, 158, 0, 17);
    KIT_CALL_NOADDR(832, actor_motion_frame_sound);
    CUE(R_S0, 132, 1, 21);
    KIT_CALL_NOADDR(833, actor_motion_frame_sound);
    CUE(R_S0, 174, 1, 30);
    KIT_CALL_NOADDR(834, actor_motion_frame_sound);
    CUE(R_S0, 194, 20, 10);
    KIT_CALL_NOADDR(835, actor_motion_frame_sound);
    CUE(R_S0, 196, 29, 6);
    KIT_CALL_NOADDR(836, actor_motion_frame_sound);
    CUE(R_S0, 62, 16, 2);
    KIT_CALL_NOADDR(837, actor_motion_frame_sound);
    CUE(R_S0, 88, 17, 2);
    KIT_CALL_NOADDR(838, actor_motion_frame_sound);
    CUE(R_S0, 158, 14, 2);
    KIT_CALL_NOADDR(839, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Apart from the single draw, this list uses other sounds for the joints it shares with the one
  // above: 4 at joint 17, 5 at joints 21 and 30, and 2 at joint 26, where the first list has 0 and
  // 1. A sound number changed for one group of kinds does not carry over to the other.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(840, eboot::random_pick_two_weighted);
  CUE(R_S0, 54, kit::reg(R_V0), 14);
  KIT_CALL_NOADDR(841, actor_motion_frame_sound);
  CUE(R_S0, 6, 19, 2);
  KIT_CALL_NOADDR(842, actor_motion_frame_sound);
  CUE(R_S0, 4, 18, 2);
  KIT_CALL_NOADDR(843, actor_motion_frame_sound);
  CUE(R_S0, 8, 27, 2);
  KIT_CALL_NOADDR(844, actor_motion_frame_sound);
  CUE(R_S0, 136, 14, 2);
  KIT_CALL_NOADDR(845, actor_motion_frame_sound);
  CUE(R_S0, 182, 4, 17);
  KIT_CALL_NOADDR(846, actor_motion_frame_sound);
  CUE(R_S0, 166, 5, 21);
  KIT_CALL_NOADDR(847, actor_motion_frame_sound);
  CUE(R_S0, 148, 2, 26);
  KIT_CALL_NOADDR(848, actor_motion_frame_sound);
  CUE(R_S0, 196, 5, 30);
  KIT_CALL_NOADDR(849, actor_motion_frame_sound);
  CUE(R_S0, 98, 21, 10);
  KIT_CALL_NOADDR(850, actor_motion_frame_sound);
  CUE(R_S0, 130, 4, 6);
  KIT_CALL_NOADDR(851, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b29f9c);  // cue_timeline_09b29f9c
  // Sounds 16 and 17 are drawn twice for joint 2, at frames 10 and 40, by two separate calls of
  // the picker. One result could not be kept for both rows, because v0 does not survive the cue
  // call in between. The two cues at joint 14 use the extended form, the two at joint 2 the plain
  // one.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(901, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 22, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(902, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(903, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(904, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(905, eboot::random_pick_two_weighted);
  CUE(R_S0, 10, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(906, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(907, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(908, actor_motion_frame_sound);
  CUE(R_S0, 34, 1, 30);
  KIT_CALL_NOADDR(909, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 21);
  KIT_CALL_NOADDR(910, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL_NOADDR(911, actor_motion_frame_sound);
  CUE(R_S0, 32, 0, 17);
  KIT_CALL_NOADDR(912, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a0bc);  // cue_timeline_09b2a0bc
  // Five draws come first and eight single cues after them. The draws for joint 2, all between 16
  // and 17 with equal weights, are for frames 30, 50 and 86. The single cues alternate between
  // joints 26 and 17 at 18, 46, 72 and 96, and between joints 30 and 21 at 30, 52, 84 and 106.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1001, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 8, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1002, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(1003, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1004, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1005, eboot::random_pick_two_weighted);
  CUE(R_S0, 30, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1006, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1007, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1008, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1009, eboot::random_pick_two_weighted);
  CUE(R_S0, 86, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1010, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(1011, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 17);
  KIT_CALL_NOADDR(1012, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 26);
  KIT_CALL_NOADDR(1013, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 17);
  KIT_CALL_NOADDR(1014, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 30);
  KIT_CALL_NOADDR(1015, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 21);
  KIT_CALL_NOADDR(1016, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 30);
  KIT_CALL_NOADDR(1017, actor_motion_frame_sound);
  CUE(R_S0, 106, 1, 21);
  KIT_CALL_NOADDR(1018, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a25c);  // cue_timeline_09b2a25c
  // The mirrored partner of 0x09b2a0bc. All five draws and all frames are the same; in the single
  // cues joint 26 is exchanged with 17 and joint 30 with 21. Frame 18, for example, plays sound 0
  // at joint 17 here and at joint 26 there.
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1101, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 8, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1102, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(1103, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1104, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1105, eboot::random_pick_two_weighted);
  CUE(R_S0, 30, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1106, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1107, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1108, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(1109, eboot::random_pick_two_weighted);
  CUE(R_S0, 86, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(1110, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(1111, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 26);
  KIT_CALL_NOADDR(1112, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 17);
  KIT_CALL_NOADDR(1113, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 26);
  KIT_CALL_NOADDR(1114, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 21);
  KIT_CALL_NOADDR(1115, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 30);
  KIT_CALL_NOADDR(1116, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(1117, actor_motion_frame_sound);
  CUE(R_S0, 106, 1, 30);
  KIT_CALL_NOADDR(1118, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a3fc);  // cue_timeline_09b2a3fc
  // The weights are 3 and 3 here, so the two sounds are as evenly weighted as with 4 and 4; only
  // the total passed to the picker is smaller. Frame 52 is used by two rows, sound 0 at joint 17
  // and sound 1 at joint 30, which are both issued in the step that passes it.
  PICK(60, 3, 61, 3);
  KIT_CALL_NOADDR(1201, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1202, actor_motion_frame_sound_ex);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL_NOADDR(1203, actor_motion_frame_sound);
  CUE(R_S0, 10, 1, 21);
  KIT_CALL_NOADDR(1204, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 26);
  KIT_CALL_NOADDR(1205, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 30);
  KIT_CALL_NOADDR(1206, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a488);  // cue_timeline_09b2a488
  // Same frames, sounds and draw as 0x09b2a3fc with the joints exchanged, 17 with 26 and 21 with
  // 30. The two rows on frame 52 thus go to joints 26 and 21 here.
  PICK(60, 3, 61, 3);
  KIT_CALL_NOADDR(1301, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(1302, actor_motion_frame_sound_ex);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL_NOADDR(1303, actor_motion_frame_sound);
  CUE(R_S0, 10, 1, 30);
  KIT_CALL_NOADDR(1304, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 17);
  KIT_CALL_NOADDR(1305, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 21);
  KIT_CALL_NOADDR(1306, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a514);  // cue_timeline_09b2a514
  // A list without a draw, so the sounds are the same on each playback. The rows follow no time
  // order: the one at frame 22 comes first, then 18 and 16, and the close pair at joints 10 and 6
  // on frames 54 and 56 ends it.
  CUE(R_S0, 22, 36, 14);
  KIT_CALL_NOADDR(1401, actor_motion_frame_sound);
  CUE(R_S0, 18, 10, 2);
  KIT_CALL_NOADDR(1402, actor_motion_frame_sound);
  CUE(R_S0, 16, 18, 2);
  KIT_CALL_NOADDR(1403, actor_motion_frame_sound);
  CUE(R_S0, 54, 15, 10);
  KIT_CALL_NOADDR(1404, actor_motion_frame_sound);
  CUE(R_S0, 56, 17, 6);
  KIT_CALL_NOADDR(1405, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a57c);  // cue_timeline_09b2a57c
  // A fixed sound can use the extended form as well; the extra value in t0 has nothing to do with
  // drawing. This row and the next share frame 4 and sound at different joints, 14 and 26.
  CUE_P(R_S0, 4, 30, 14, 5);
  KIT_CALL_NOADDR(1501, actor_motion_frame_sound_ex);
  CUE(R_S0, 4, 17, 26);
  KIT_CALL_NOADDR(1502, actor_motion_frame_sound);
  CUE(R_S0, 22, 9, 10);
  KIT_CALL_NOADDR(1503, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a5c0);  // cue_timeline_09b2a5c0
  // The lists for the two groups of kinds differ in one row each. Kinds 67 and 87 have sound 22 at
  // joint 10 on frame 24, the others have sound 9 at joint 6 on frame 88 instead. The remaining
  // five rows are equal in both, so a change to one of those has to be made twice.
  if (kind_is_67_or_87()) {
    CUE_P(R_S0, 4, 31, 14, 5);
    KIT_CALL_NOADDR(1601, actor_motion_frame_sound_ex);
    CUE(R_S0, 12, 12, 10);
    KIT_CALL_NOADDR(1602, actor_motion_frame_sound);
    CUE(R_S0, 20, 29, 10);
    KIT_CALL_NOADDR(1603, actor_motion_frame_sound);
    CUE(R_S0, 24, 22, 10);
    KIT_CALL_NOADDR(1604, actor_motion_frame_sound);
    CUE(R_S0, 58, 16, 2);
    KIT_CALL_NOADDR(1605, actor_motion_frame_sound);
    CUE(R_S0, 110, 17, 10);
    KIT_CALL_NOADDR(1606, actor_motion_frame_sound);
    goto cue_exit;
  }
  CUE_P(R_S0, 4, 31, 14, 5);
  KIT_CALL_NOADDR(1607, actor_motion_frame_sound_ex);
  CUE(R_S0, 12, 12, 10);
  KIT_CALL_NOADDR(1608, actor_motion_frame_sound);
  CUE(R_S0, 20, 29, 10);
  KIT_CALL_NOADDR(1609, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(1610, actor_motion_frame_sound);
  CUE(R_S0, 88, 9, 6);
  KIT_CALL_NOADDR(1611, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 10);
  KIT_CALL_NOADDR(1612, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a6dc);  // cue_timeline_09b2a6dc
  // Just four cues, with sounds 2 and 3 in the places where most longer lists use 0 and 1: sound 2
  // at joints 17 and 26, sound 3 at joints 21 and 30. The frames are 22, 6, 24 and 2, so the row
  // listed last is the first to fall due.
  CUE(R_S0, 22, 2, 17);
  KIT_CALL_NOADDR(1701, actor_motion_frame_sound);
  CUE(R_S0, 6, 3, 21);
  KIT_CALL_NOADDR(1702, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 30);
  KIT_CALL_NOADDR(1703, actor_motion_frame_sound);
  CUE(R_S0, 2, 2, 26);
  KIT_CALL_NOADDR(1704, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a730);  // cue_timeline_09b2a730
  // Twelve of the rows are common to both lists with the same frames. The thirteenth row here is
  // sound 22 at joint 10 on frame 26; the other list plays sound 9 at joint 6 on that frame and
  // adds sounds 8 and 9 at frames 88 and 116.
  if (kind_is_67_or_87()) {
    CUE(R_S0, 4, 32, 14);
    KIT_CALL_NOADDR(1801, actor_motion_frame_sound);
    CUE(R_S0, 88, 16, 2);
    KIT_CALL_NOADDR(1802, actor_motion_frame_sound);
    CUE(R_S0, 12, 12, 10);
    KIT_CALL_NOADDR(1803, actor_motion_frame_sound);
    CUE(R_S0, 22, 29, 10);
    KIT_CALL_NOADDR(1804, actor_motion_frame_sound);
    CUE(R_S0, 26, 22, 10);
    KIT_CALL_NOADDR(1805, actor_motion_frame_sound);
    CUE(R_S0, 40, 2, 26);
    KIT_CALL_NOADDR(1806, actor_motion_frame_sound);
    CUE(R_S0, 84, 0, 26);
    KIT_CALL_NOADDR(1807, actor_motion_frame_sound);
    CUE(R_S0, 22, 2, 17);
    KIT_CALL_NOADDR(1808, actor_motion_frame_sound);
    CUE(R_S0, 60, 0, 17);
    KIT_CALL_NOADDR(1809, actor_motion_frame_sound);
    CUE(R_S0, 46, 1, 21);
    KIT_CALL_NOADDR(1810, actor_motion_frame_sound);
    CUE(R_S0, 102, 5, 21);
    KIT_CALL_NOADDR(1811, actor_motion_frame_sound);
    CUE(R_S0, 22, 3, 30);
    KIT_CALL_NOADDR(1812, actor_motion_frame_sound);
    CUE(R_S0, 68, 1, 30);
    KIT_CALL_NOADDR(1813, actor_motion_frame_sound);
    goto cue_exit;
  }
  // The list for the remaining kinds, fifteen cues long. Frame 88 occurs twice, once for sound 16
  // at joint 2 and once for sound 8 at joint 6, and frame 22 three times, at joints 10, 17 and 30.
  // Rows that share a frame are separate calls and do not replace one another.
  CUE(R_S0, 4, 32, 14);
  KIT_CALL_NOADDR(1814, actor_motion_frame_sound);
  CUE(R_S0, 88, 16, 2);
  KIT_CALL_NOADDR(1815, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 10);
  KIT_CALL_NOADDR(1816, actor_motion_frame_sound);
  CUE(R_S0, 22, 29, 10);
  KIT_CALL_NOADDR(1817, actor_motion_frame_sound);
  CUE(R_S0, 26, 9, 6);
  KIT_CALL_NOADDR(1818, actor_motion_frame_sound);
  CUE(R_S0, 88, 8, 6);
  KIT_CALL_NOADDR(1819, actor_motion_frame_sound);
  CUE(R_S0, 116, 9, 10);
  KIT_CALL_NOADDR(1820, actor_motion_frame_sound);
  CUE(R_S0, 40, 2, 26);
  KIT_CALL_NOADDR(1821, actor_motion_frame_sound);
  CUE(R_S0, 84, 0, 26);
  KIT_CALL_NOADDR(1822, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 17);
  KIT_CALL_NOADDR(1823, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 17);
  KIT_CALL_NOADDR(1824, actor_motion_frame_sound);
  CUE(R_S0, 46, 1, 21);
  KIT_CALL_NOADDR(1825, actor_motion_frame_sound);
  CUE(R_S0, 102, 5, 21);
  KIT_CALL_NOADDR(1826, actor_motion_frame_sound);
  CUE(R_S0, 22, 3, 30);
  KIT_CALL_NOADDR(1827, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 30);
  KIT_CALL_NOADDR(1828, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a984);  // cue_timeline_09b2a984
  // Partner of 0x09b2a6dc with joints 17 and 26 as well as 21 and 30 exchanged and the frames
  // kept. Frame 22 goes to joint 26 here, where the other list has joint 17.
  CUE(R_S0, 22, 2, 26);
  KIT_CALL_NOADDR(1901, actor_motion_frame_sound);
  CUE(R_S0, 6, 3, 30);
  KIT_CALL_NOADDR(1902, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 21);
  KIT_CALL_NOADDR(1903, actor_motion_frame_sound);
  CUE(R_S0, 2, 2, 17);
  KIT_CALL_NOADDR(1904, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2a9d8);  // cue_timeline_09b2a9d8
  // Mirrors 0x09b2a730 for both groups of kinds. Besides 17 with 26 and 21 with 30, joint 10
  // changes places with joint 6; joints 14 and 2 stay as they are, and so do all frames and
  // sounds. The row for sound 22 on frame 26, for instance, is at joint 6 here and at joint 10
  // there.
  if (kind_is_67_or_87()) {
    CUE(R_S0, 4, 32, 14);
    KIT_CALL_NOADDR(2001, actor_motion_frame_sound);
    CUE(R_S0, 88, 16, 2);
    KIT_CALL_NOADDR(2002, actor_motion_frame_sound);
    CUE(R_S0, 12, 12, 6);
    KIT_CALL_NOADDR(2003, actor_motion_frame_sound);
    CUE(R_S0, 22, 29, 6);
    KIT_CALL_NOADDR(2004, actor_motion_frame_sound);
    CUE(R_S0, 26, 22, 6);
    KIT_CALL_NOADDR(2005, actor_motion_frame_sound);
    CUE(R_S0, 40, 2, 17);
    KIT_CALL_NOADDR(2006, actor_motion_frame_sound);
    CUE(R_S0, 84, 0, 17);
    KIT_CALL_NOADDR(2007, actor_motion_frame_sound);
    CUE(R_S0, 22, 2, 26);
    KIT_CALL_NOADDR(2008, actor_motion_frame_sound);
    CUE(R_S0, 60, 0, 26);
    KIT_CALL_NOADDR(2009, actor_motion_frame_sound);
    CUE(R_S0, 46, 1, 30);
    KIT_CALL_NOADDR(2010, actor_motion_frame_sound);
    CUE(R_S0, 102, 5, 30);
    KIT_CALL_NOADDR(2011, actor_motion_frame_sound);
    CUE(R_S0, 22, 3, 21);
    KIT_CALL_NOADDR(2012, actor_motion_frame_sound);
    CUE(R_S0, 68, 1, 21);
    KIT_CALL_NOADDR(2013, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Again differs from the list above in the same way as in the partner case: sound 9 replaces
  // sound 22 on frame 26, and the rows on frames 88 and 116 are added. Together the two cases hold
  // four lists that repeat most of their rows, so a retimed cue may have to be changed in four
  // places.
  CUE(R_S0, 4, 32, 14);
  KIT_CALL_NOADDR(2014, actor_motion_frame_sound);
  CUE(R_S0, 88, 16, 2);
  KIT_CALL_NOADDR(2015, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 6);
  KIT_CALL_NOADDR(2016, actor_motion_frame_sound);
  CUE(R_S0, 22, 29, 6);
  KIT_CALL_NOADDR(2017, actor_motion_frame_sound);
  CUE(R_S0, 26, 9, 10);
  KIT_CALL_NOADDR(2018, actor_motion_frame_sound);
  CUE(R_S0, 88, 8, 10);
  KIT_CALL_NOADDR(2019, actor_motion_frame_sound);
  CUE(R_S0, 116, 9, 6);
  KIT_CALL_NOADDR(2020, actor_motion_frame_sound);
  CUE(R_S0, 40, 2, 17);
  KIT_CALL_NOADDR(2021, actor_motion_frame_sound);
  CUE(R_S0, 84, 0, 17);
  KIT_CALL_NOADDR(2022, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 26);
  KIT_CALL_NOADDR(2023, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 26);
  KIT_CALL_NOADDR(2024, actor_motion_frame_sound);
  CUE(R_S0, 46, 1, 30);
  KIT_CALL_NOADDR(2025, actor_motion_frame_sound);
  CUE(R_S0, 102, 5, 30);
  KIT_CALL_NOADDR(2026, actor_motion_frame_sound);
  CUE(R_S0, 22, 3, 21);
  KIT_CALL_NOADDR(2027, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 21);
  KIT_CALL_NOADDR(2028, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2ac2c);  // cue_timeline_09b2ac2c
  // Mirrors 0x09b2a57c with joint 26 changed to 17 and joint 10 to 6, but its first row is in the
  // plain form. Sound 30 on frame 4 is therefore issued without the extra value 5 that the other
  // case passes in t0, and the two first rows must not be taken for equal.
  CUE(R_S0, 4, 30, 14);
  KIT_CALL_NOADDR(2101, actor_motion_frame_sound);
  CUE(R_S0, 4, 17, 17);
  KIT_CALL_NOADDR(2102, actor_motion_frame_sound);
  CUE(R_S0, 22, 9, 6);
  KIT_CALL_NOADDR(2103, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2ac6c);  // cue_timeline_09b2ac6c
  // Partner of 0x09b2a5c0 with joints 10 and 6 exchanged in both lists. The first row keeps its
  // extended form in both cases, and the difference between the groups is the same as there: sound
  // 22 on frame 24 for kinds 67 and 87, sound 9 on frame 88 for the others.
  if (kind_is_67_or_87()) {
    CUE_P(R_S0, 4, 31, 14, 5);
    KIT_CALL_NOADDR(2201, actor_motion_frame_sound_ex);
    CUE(R_S0, 12, 12, 6);
    KIT_CALL_NOADDR(2202, actor_motion_frame_sound);
    CUE(R_S0, 20, 29, 6);
    KIT_CALL_NOADDR(2203, actor_motion_frame_sound);
    CUE(R_S0, 24, 22, 6);
    KIT_CALL_NOADDR(2204, actor_motion_frame_sound);
    CUE(R_S0, 58, 16, 2);
    KIT_CALL_NOADDR(2205, actor_motion_frame_sound);
    CUE(R_S0, 110, 17, 6);
    KIT_CALL_NOADDR(2206, actor_motion_frame_sound);
    goto cue_exit;
  }
  CUE_P(R_S0, 4, 31, 14, 5);
  KIT_CALL_NOADDR(2207, actor_motion_frame_sound_ex);
  CUE(R_S0, 12, 12, 6);
  KIT_CALL_NOADDR(2208, actor_motion_frame_sound);
  CUE(R_S0, 20, 29, 6);
  KIT_CALL_NOADDR(2209, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(2210, actor_motion_frame_sound);
  CUE(R_S0, 88, 9, 10);
  KIT_CALL_NOADDR(2211, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 6);
  KIT_CALL_NOADDR(2212, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2ad88);  // cue_timeline_09b2ad88
  // The two draws use the same two sounds with the weights turned round: 67 is the heavier at
  // frame 140, 66 at frame 188. The sound named first has weight 6 in both calls, so exchanging
  // the two numbers without their weights would change which one is heard more often.
  CUE(R_S0, 4, 33, 14);
  KIT_CALL_NOADDR(2301, actor_motion_frame_sound);
  PICK(67, 6, 66, 2);
  KIT_CALL_NOADDR(2302, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 140, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2303, actor_motion_frame_sound_ex);
  PICK(66, 6, 67, 2);
  KIT_CALL_NOADDR(2304, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 188, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2305, actor_motion_frame_sound_ex);
  goto cue_exit;

  KIT_LABEL(0x09b2ae08);  // cue_timeline_09b2ae08
  // Five fixed cues in rising frame order, from 12 to 128. The last two lie two frames apart at
  // joints 10 and 6 with sounds 8 and 9.
  CUE(R_S0, 12, 34, 14);
  KIT_CALL_NOADDR(2401, actor_motion_frame_sound);
  CUE(R_S0, 58, 14, 2);
  KIT_CALL_NOADDR(2402, actor_motion_frame_sound);
  CUE(R_S0, 102, 13, 2);
  KIT_CALL_NOADDR(2403, actor_motion_frame_sound);
  CUE(R_S0, 126, 8, 10);
  KIT_CALL_NOADDR(2404, actor_motion_frame_sound);
  CUE(R_S0, 128, 9, 6);
  KIT_CALL_NOADDR(2405, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2ae70);  // cue_timeline_09b2ae70
  // The opening draw is the same as the second one of 0x09b2ad88, 66 with weight 6 against 67 with
  // weight 2, but for frame 10. Sound 33, which opens that other list at frame 4, comes at frame
  // 78 here. Sound 14 is cued twice at joint 2, on frames 16 and 98.
  PICK(66, 6, 67, 2);
  KIT_CALL_NOADDR(2501, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 10, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2502, actor_motion_frame_sound_ex);
  CUE(R_S0, 78, 33, 14);
  KIT_CALL_NOADDR(2503, actor_motion_frame_sound);
  CUE(R_S0, 16, 14, 2);
  KIT_CALL_NOADDR(2504, actor_motion_frame_sound);
  CUE(R_S0, 98, 14, 2);
  KIT_CALL_NOADDR(2505, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2aee8 cue_timeline_09b2aee8: another case routine laid out in this body
  KIT_LABEL(0x09b2aee8);
  // Kinds 67 and 87 get 24 cues, the others 13. In the longer list sounds 22 and 29 come first at
  // joint 10 and then at joint 6: sound 22 on frames 16 and 28 and again on 118 and 130, sound 29
  // on 26 and 34 and again on 122 and 138. The shorter list has neither of these sounds.
  if (kind_is_67_or_87()) {
    CUE(R_S0, 94, 44, 14);
    KIT_CALL_NOADDR(2506, actor_motion_frame_sound);
    CUE(R_S0, 4, 27, 2);
    KIT_CALL_NOADDR(2507, actor_motion_frame_sound);
    CUE(R_S0, 2, 26, 2);
    KIT_CALL_NOADDR(2508, actor_motion_frame_sound);
    CUE(R_S0, 16, 22, 10);
    KIT_CALL_NOADDR(2509, actor_motion_frame_sound);
    CUE(R_S0, 28, 22, 6);
    KIT_CALL_NOADDR(2510, actor_motion_frame_sound);
    CUE(R_S0, 26, 29, 10);
    KIT_CALL_NOADDR(2511, actor_motion_frame_sound);
    CUE(R_S0, 34, 29, 6);
    KIT_CALL_NOADDR(2512, actor_motion_frame_sound);
    CUE(R_S0, 92, 6, 26);
    KIT_CALL_NOADDR(2513, actor_motion_frame_sound);
    CUE(R_S0, 100, 4, 17);
    KIT_CALL_NOADDR(2514, actor_motion_frame_sound);
    CUE(R_S0, 136, 3, 21);
    KIT_CALL_NOADDR(2515, actor_motion_frame_sound);
    CUE(R_S0, 144, 1, 30);
    KIT_CALL_NOADDR(2516, actor_motion_frame_sound);
    CUE(R_S0, 134, 0, 26);
    KIT_CALL_NOADDR(2517, actor_motion_frame_sound);
    CUE(R_S0, 156, 0, 17);
    KIT_CALL_NOADDR(2518, actor_motion_frame_sound);
    CUE(R_S0, 180, 1, 21);
    KIT_CALL_NOADDR(2519, actor_motion_frame_sound);
    // From here to the row on frame 158 the four cues at joint 2 are also found in the list for
    // the other kinds with the same frames and sounds. They are written out in both lists, so a
    // correction made in only one of them would make the groups drift apart.
    CUE(R_S0, 42, 15, 2);
    KIT_CALL_NOADDR(2520, actor_motion_frame_sound);
    CUE(R_S0, 66, 15, 2);
    KIT_CALL_NOADDR(2521, actor_motion_frame_sound);
    CUE(R_S0, 88, 15, 2);
    KIT_CALL_NOADDR(2522, actor_motion_frame_sound);
    CUE(R_S0, 158, 14, 2);
    KIT_CALL_NOADDR(2523, actor_motion_frame_sound);
    CUE(R_S0, 82, 25, 2);
    KIT_CALL_NOADDR(2524, actor_motion_frame_sound);
    CUE(R_S0, 122, 26, 2);
    KIT_CALL_NOADDR(2525, actor_motion_frame_sound);
    CUE(R_S0, 118, 22, 10);
    KIT_CALL_NOADDR(2526, actor_motion_frame_sound);
    CUE(R_S0, 130, 22, 6);
    KIT_CALL_NOADDR(2527, actor_motion_frame_sound);
    CUE(R_S0, 122, 29, 10);
    KIT_CALL_NOADDR(2528, actor_motion_frame_sound);
    CUE(R_S0, 138, 29, 6);
    KIT_CALL_NOADDR(2529, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Close to the first list at joint 2, but sound 25 is played at joint 10 on frames 82 and 122,
  // where the kinds 67 and 87 have sound 25 at joint 2 and, on frame 122, sound 26 at joint 2
  // together with sound 29 at joint 10.
  CUE(R_S0, 126, 44, 14);
  KIT_CALL_NOADDR(2530, actor_motion_frame_sound);
  CUE(R_S0, 10, 26, 2);
  KIT_CALL_NOADDR(2531, actor_motion_frame_sound);
  CUE(R_S0, 8, 15, 2);
  KIT_CALL_NOADDR(2532, actor_motion_frame_sound);
  CUE(R_S0, 42, 15, 2);
  KIT_CALL_NOADDR(2533, actor_motion_frame_sound);
  CUE(R_S0, 66, 15, 2);
  KIT_CALL_NOADDR(2534, actor_motion_frame_sound);
  CUE(R_S0, 88, 15, 2);
  KIT_CALL_NOADDR(2535, actor_motion_frame_sound);
  CUE(R_S0, 158, 14, 2);
  KIT_CALL_NOADDR(2536, actor_motion_frame_sound);
  CUE(R_S0, 82, 25, 10);
  KIT_CALL_NOADDR(2537, actor_motion_frame_sound);
  CUE(R_S0, 122, 25, 10);
  KIT_CALL_NOADDR(2538, actor_motion_frame_sound);
  CUE(R_S0, 98, 7, 30);
  KIT_CALL_NOADDR(2539, actor_motion_frame_sound);
  CUE(R_S0, 118, 6, 26);
  KIT_CALL_NOADDR(2540, actor_motion_frame_sound);
  CUE(R_S0, 168, 1, 30);
  KIT_CALL_NOADDR(2541, actor_motion_frame_sound);
  CUE(R_S0, 198, 0, 26);
  KIT_CALL_NOADDR(2542, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2b1f0);  // cue_timeline_09b2b1f0
  // After the first row all nine cues are at joint 2 and rise from frame 6 to 168, with gaps of 14
  // to 40 frames. The sounds vary between 14, 15, 16 and 17 by a fixed order instead of a draw, so
  // the sequence is the same on each playback.
  CUE(R_S0, 6, 35, 14);
  KIT_CALL_NOADDR(2601, actor_motion_frame_sound);
  CUE(R_S0, 6, 14, 2);
  KIT_CALL_NOADDR(2602, actor_motion_frame_sound);
  CUE(R_S0, 46, 16, 2);
  KIT_CALL_NOADDR(2603, actor_motion_frame_sound);
  CUE(R_S0, 72, 16, 2);
  KIT_CALL_NOADDR(2604, actor_motion_frame_sound);
  CUE(R_S0, 90, 16, 2);
  KIT_CALL_NOADDR(2605, actor_motion_frame_sound);
  CUE(R_S0, 104, 17, 2);
  KIT_CALL_NOADDR(2606, actor_motion_frame_sound);
  CUE(R_S0, 120, 16, 2);
  KIT_CALL_NOADDR(2607, actor_motion_frame_sound);
  CUE(R_S0, 136, 16, 2);
  KIT_CALL_NOADDR(2608, actor_motion_frame_sound);
  CUE(R_S0, 154, 17, 2);
  KIT_CALL_NOADDR(2609, actor_motion_frame_sound);
  CUE(R_S0, 168, 15, 2);
  KIT_CALL_NOADDR(2610, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b2b2bc);  // cue_timeline_09b2b2bc
  // The last case whose calls carry a running count. Frame 4 has an even draw between 63 and 64,
  // and the four single cues use sounds 2 and 3 at joints 26, 17, 21 and 30 on frames 2, 18, 36
  // and 16.
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(2701, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2702, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 2, 26);
  KIT_CALL_NOADDR(2703, actor_motion_frame_sound);
  CUE(R_S0, 18, 2, 17);
  KIT_CALL_NOADDR(2704, actor_motion_frame_sound);
  CUE(R_S0, 36, 3, 21);
  KIT_CALL_NOADDR(2705, actor_motion_frame_sound);
  CUE(R_S0, 16, 3, 30);
  KIT_CALL_NOADDR(2706, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2b348 psp_func_09B2B348: a motion sound case (with 3 more laid out after it).
  KIT_LABEL(0x09b2b348);  // psp_func_09B2B348
  // From this case on the body can be entered again behind each call, so what a later row needs
  // must be in guest state by then. That holds because the rows load their arguments afresh after
  // a call, take the actor from s0 and, after a draw, take the sound from v0, which the picker has
  // just returned.
  PICK(60, 6, 61, 2);
  // The address is that of the guest call instruction. A MIPS call returns behind its delay slot,
  // 8 bytes further on: the call at 0x09b2b35c returns to 0x09b2b364, and that is the resume entry
  // declared for it. A row added, removed or given another address needs the matching change in
  // the entry list.
  KIT_CALL(0x09b2b35c, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2b374, actor_motion_frame_sound_ex);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL(0x09b2b388, actor_motion_frame_sound);
  CUE(R_S0, 42, 17, 2);
  KIT_CALL(0x09b2b39c, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2b3ac psp_func_09B2B3AC: another case laid out in this body
  KIT_LABEL(0x09b2b3ac);
  // Reads through a0 instead of s0, which works because no call has been made since the switch and
  // a0 still holds the actor. An entry at this label from elsewhere therefore has to supply the
  // actor in both registers: a0 for the tests and the first cue, s0 for the rows behind them.
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_SET);
  // The second byte is loaded only if the first one matches, and v1 ends up with the byte tested
  // last. For the pair (3, 31) the run has 13 cues, four from the inner block and nine from the
  // common list; for any other pair it has just the nine.
  if (kit::reg(R_V1) == PAIR_ACTION) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (kit::reg(R_V1) == PAIR_SUB_ACTION) {
      // Uses the actor that the switch left in a0, since the two tests above change only v1. The
      // four extra cues are all at joint 14: sound 48 on frame 10 and sound 68 on frames 32, 44
      // and 54.
      CUE_ON_A0(10, 48, 14);
      KIT_CALL(0x09b2b3d4, actor_motion_frame_sound);
      CUE(R_S0, 32, 68, 14);
      KIT_CALL(0x09b2b3e8, actor_motion_frame_sound);
      CUE(R_S0, 44, 68, 14);
      KIT_CALL(0x09b2b3fc, actor_motion_frame_sound);
      CUE(R_S0, 54, 68, 14);
      KIT_CALL(0x09b2b410, actor_motion_frame_sound);
      // Puts the actor back into a0 because the four calls above may have overwritten it. The
      // common list opens with a row that does not set a0, and it is reached by two ways: with a0
      // untouched when a test failed, and through this line when both matched. Without it the
      // first common cue would get a leftover value as its actor.
      kit::reg(R_A0) = kit::reg(R_S0);
    }
  }
  KIT_LABEL(0x09b2b41c);  // the list every actor runs
  // The row sets frame, sound and joint but not a0, so an entry at 0x09b2b41c must have the actor
  // there. From the second row on a0 is reloaded from s0, and a0 no longer matters. Frame 4 is
  // used twice in this list, for sound 35 at joint 14 and for sound 15 at joint 2.
  CUE_ON_A0(4, 35, 14);
  KIT_CALL(0x09b2b424, actor_motion_frame_sound);
  CUE(R_S0, 78, 36, 14);
  KIT_CALL(0x09b2b438, actor_motion_frame_sound);
  CUE(R_S0, 80, 24, 14);
  KIT_CALL(0x09b2b44c, actor_motion_frame_sound);
  CUE(R_S0, 4, 15, 2);
  KIT_CALL(0x09b2b460, actor_motion_frame_sound);
  CUE(R_S0, 42, 16, 2);
  KIT_CALL(0x09b2b474, actor_motion_frame_sound);
  CUE(R_S0, 18, 9, 10);
  KIT_CALL(0x09b2b488, actor_motion_frame_sound);
  CUE(R_S0, 24, 13, 6);
  KIT_CALL(0x09b2b49c, actor_motion_frame_sound);
  CUE(R_S0, 18, 1, 30);
  KIT_CALL(0x09b2b4b0, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL(0x09b2b4c4, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2b4d4 psp_func_09B2B4D4: another case laid out in this body
  KIT_LABEL(0x09b2b4d4);
  // The two lists have little in common: only sound 2 at joint 26 on frame 12 is in both. Kinds 67
  // and 87 get twelve cues with one draw for frame 150, the others ten fixed cues that end by
  // frame 66. Both start with a row that expects the actor in a0.
  if (kind_is_67_or_87()) {
    // The copy stands in front of the label, so it is done on the way from the test but not by an
    // entry at 0x09b2b4f4. Such an entry has to bring the actor in a0 itself. On the ordinary way
    // the value is the same as before, since the kind test leaves a0 alone.
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2b4f4);
    CUE_ON_A0(8, 30, 14);
    KIT_CALL(0x09b2b4fc, actor_motion_frame_sound);
    CUE(R_S0, 60, 43, 14);
    KIT_CALL(0x09b2b510, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL(0x09b2b52c, eboot::random_pick_two_weighted);
    CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
    KIT_CALL(0x09b2b544, actor_motion_frame_sound_ex);
    CUE(R_S0, 4, 16, 2);
    KIT_CALL(0x09b2b558, actor_motion_frame_sound);
    CUE(R_S0, 126, 14, 2);
    KIT_CALL(0x09b2b56c, actor_motion_frame_sound);
    // This row and the next two play sounds 12, 22 and 18 at joint 10 on frames 62, 66 and 70,
    // four frames apart. The steady spacing has to be kept by hand, since nothing links the three
    // rows.
    CUE(R_S0, 62, 12, 10);
    KIT_CALL(0x09b2b580, actor_motion_frame_sound);
    CUE(R_S0, 66, 22, 10);
    KIT_CALL(0x09b2b594, actor_motion_frame_sound);
    CUE(R_S0, 70, 18, 10);
    KIT_CALL(0x09b2b5a8, actor_motion_frame_sound);
    CUE(R_S0, 12, 2, 26);
    KIT_CALL(0x09b2b5bc, actor_motion_frame_sound);
    CUE(R_S0, 46, 2, 17);
    KIT_CALL(0x09b2b5d0, actor_motion_frame_sound);
    CUE(R_S0, 32, 3, 30);
    KIT_CALL(0x09b2b5e4, actor_motion_frame_sound);
    CUE(R_S0, 24, 3, 21);
    KIT_CALL(0x09b2b5f8, actor_motion_frame_sound);
    goto cue_exit;
  }
  // The frame is set before the label and the first row sets only sound and joint. An entry at
  // 0x09b2b608 therefore needs a1 = 4 as well as the actor in a0. If this line went missing, a1
  // would still hold the address of the jump table and be passed as the frame.
  kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2b608);
  // The frame is the 4 already in a1, so this row asks for sound 54 at joint 14 on frame 4. To
  // retime it the value in front of the label must be changed, not this row, and any code that
  // enters at the label must be changed with it.
  CUE_ON_A0_A1(54, 14);
  KIT_CALL(0x09b2b60c, actor_motion_frame_sound);
  CUE(R_S0, 56, 14, 2);
  KIT_CALL(0x09b2b620, actor_motion_frame_sound);
  CUE(R_S0, 50, 29, 10);
  KIT_CALL(0x09b2b634, actor_motion_frame_sound);
  CUE(R_S0, 48, 9, 10);
  KIT_CALL(0x09b2b648, actor_motion_frame_sound);
  CUE(R_S0, 48, 8, 6);
  KIT_CALL(0x09b2b65c, actor_motion_frame_sound);
  CUE(R_S0, 12, 2, 26);
  KIT_CALL(0x09b2b670, actor_motion_frame_sound);
  CUE(R_S0, 50, 6, 26);
  KIT_CALL(0x09b2b684, actor_motion_frame_sound);
  CUE(R_S0, 66, 3, 30);
  KIT_CALL(0x09b2b698, actor_motion_frame_sound);
  CUE(R_S0, 36, 3, 21);
  KIT_CALL(0x09b2b6ac, actor_motion_frame_sound);
  CUE(R_S0, 56, 6, 17);
  KIT_CALL(0x09b2b6c0, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2b6d0 psp_func_09B2B6D0: another case laid out in this body
  KIT_LABEL(0x09b2b6d0);
  // For kinds 67 and 87 this is the mirror of the list at 0x09b2b4f4: the same frames and sounds,
  // with joints 10 and 6, 26 and 17, and 30 and 21 exchanged. For the other kinds it is not; their
  // list here has eight cues with different sounds and runs to frame 150 instead of 66.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2b6f0);
    CUE_ON_A0(8, 30, 14);
    KIT_CALL(0x09b2b6f8, actor_motion_frame_sound);
    CUE(R_S0, 60, 43, 14);
    KIT_CALL(0x09b2b70c, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL(0x09b2b728, eboot::random_pick_two_weighted);
    CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
    KIT_CALL(0x09b2b740, actor_motion_frame_sound_ex);
    CUE(R_S0, 4, 16, 2);
    KIT_CALL(0x09b2b754, actor_motion_frame_sound);
    CUE(R_S0, 126, 14, 2);
    KIT_CALL(0x09b2b768, actor_motion_frame_sound);
    CUE(R_S0, 62, 12, 6);
    KIT_CALL(0x09b2b77c, actor_motion_frame_sound);
    CUE(R_S0, 66, 22, 6);
    KIT_CALL(0x09b2b790, actor_motion_frame_sound);
    CUE(R_S0, 70, 18, 6);
    KIT_CALL(0x09b2b7a4, actor_motion_frame_sound);
    CUE(R_S0, 12, 2, 17);
    KIT_CALL(0x09b2b7b8, actor_motion_frame_sound);
    CUE(R_S0, 46, 2, 26);
    KIT_CALL(0x09b2b7cc, actor_motion_frame_sound);
    CUE(R_S0, 32, 3, 21);
    KIT_CALL(0x09b2b7e0, actor_motion_frame_sound);
    CUE(R_S0, 24, 3, 30);
    KIT_CALL(0x09b2b7f4, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Starts the second list at frame 8, where the partner case has 4. As the value is set in front
  // of the label, an entry at 0x09b2b804 has to bring it in a1 together with the actor in a0.
  kit::reg(R_A1) = 8;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2b804);
  CUE_ON_A0_A1(53, 14);
  KIT_CALL(0x09b2b808, actor_motion_frame_sound);
  CUE(R_S0, 138, 42, 14);
  KIT_CALL(0x09b2b81c, actor_motion_frame_sound);
  CUE(R_S0, 4, 21, 10);
  KIT_CALL(0x09b2b830, actor_motion_frame_sound);
  CUE(R_S0, 80, 14, 2);
  KIT_CALL(0x09b2b844, actor_motion_frame_sound);
  CUE(R_S0, 118, 2, 26);
  KIT_CALL(0x09b2b858, actor_motion_frame_sound);
  CUE(R_S0, 140, 3, 30);
  KIT_CALL(0x09b2b86c, actor_motion_frame_sound);
  CUE(R_S0, 130, 2, 21);
  KIT_CALL(0x09b2b880, actor_motion_frame_sound);
  CUE(R_S0, 150, 0, 17);
  KIT_CALL(0x09b2b894, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2b8a4 psp_func_09B2B8A4: a motion sound case (with 4 more laid out after it).
  KIT_LABEL(0x09b2b8a4);  // psp_func_09B2B8A4
  // The lists share their first four rows, down to sound 22 at joint 10 on frame 44. Kinds 67 and
  // 87 then get three more, sound 22 at joint 6 on frame 52 and sound 29 at joints 10 and 6 on
  // frames 50 and 56. The other list stops after the four.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2b8c4);
    CUE_ON_A0(2, 43, 14);
    KIT_CALL(0x09b2b8cc, actor_motion_frame_sound);
    CUE(R_S0, 44, 31, 14);
    KIT_CALL(0x09b2b8e0, actor_motion_frame_sound);
    CUE(R_S0, 4, 14, 2);
    KIT_CALL(0x09b2b8f4, actor_motion_frame_sound);
    CUE(R_S0, 44, 22, 10);
    KIT_CALL(0x09b2b908, actor_motion_frame_sound);
    CUE(R_S0, 52, 22, 6);
    KIT_CALL(0x09b2b91c, actor_motion_frame_sound);
    CUE(R_S0, 50, 29, 10);
    KIT_CALL(0x09b2b930, actor_motion_frame_sound);
    CUE(R_S0, 56, 29, 6);
    KIT_CALL(0x09b2b944, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Both lists open with sound 43 at frame 2, but the frame is set in different places: inside the
  // first row above, and here ahead of the label. A new frame for the opening cue has to be
  // entered in both.
  kit::reg(R_A1) = 2;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2b954);
  CUE_ON_A0_A1(43, 14);
  KIT_CALL(0x09b2b958, actor_motion_frame_sound);
  CUE(R_S0, 44, 31, 14);
  KIT_CALL(0x09b2b96c, actor_motion_frame_sound);
  CUE(R_S0, 4, 14, 2);
  KIT_CALL(0x09b2b980, actor_motion_frame_sound);
  CUE(R_S0, 44, 22, 10);
  KIT_CALL(0x09b2b994, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2b9a4 psp_func_09B2B9A4: another case laid out in this body
  KIT_LABEL(0x09b2b9a4);
  // Ten cues in either list, and nine of them are identical. The difference is the time of sound 0
  // at joint 17, which is frame 43 for kinds 67 and 87 and frame 94 for the others, so the whole
  // second list exists for this one row.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2b9c4);
    CUE_ON_A0(20, 32, 14);
    KIT_CALL(0x09b2b9cc, actor_motion_frame_sound);
    CUE(R_S0, 12, 22, 10);
    KIT_CALL(0x09b2b9e0, actor_motion_frame_sound);
    CUE(R_S0, 22, 22, 6);
    KIT_CALL(0x09b2b9f4, actor_motion_frame_sound);
    CUE(R_S0, 20, 13, 10);
    KIT_CALL(0x09b2ba08, actor_motion_frame_sound);
    CUE(R_S0, 30, 13, 6);
    KIT_CALL(0x09b2ba1c, actor_motion_frame_sound);
    CUE(R_S0, 28, 20, 2);
    KIT_CALL(0x09b2ba30, actor_motion_frame_sound);
    CUE(R_S0, 60, 14, 2);
    KIT_CALL(0x09b2ba44, actor_motion_frame_sound);
    CUE(R_S0, 60, 16, 2);
    KIT_CALL(0x09b2ba58, actor_motion_frame_sound);
    CUE(R_S0, 43, 0, 17);
    KIT_CALL(0x09b2ba6c, actor_motion_frame_sound);
    CUE(R_S0, 110, 16, 2);
    KIT_CALL(0x09b2ba80, actor_motion_frame_sound);
    goto cue_exit;
  }
  // The opening cue is not the earliest one: frame 20 comes first in the list, and the row behind
  // it is for frame 12. The frame is carried in a1 into 0x09b2ba90 in the same way as in the cases
  // above.
  kit::reg(R_A1) = 20;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2ba90);
  CUE_ON_A0_A1(32, 14);
  KIT_CALL(0x09b2ba94, actor_motion_frame_sound);
  CUE(R_S0, 12, 22, 10);
  KIT_CALL(0x09b2baa8, actor_motion_frame_sound);
  CUE(R_S0, 22, 22, 6);
  KIT_CALL(0x09b2babc, actor_motion_frame_sound);
  CUE(R_S0, 20, 13, 10);
  KIT_CALL(0x09b2bad0, actor_motion_frame_sound);
  CUE(R_S0, 30, 13, 6);
  KIT_CALL(0x09b2bae4, actor_motion_frame_sound);
  CUE(R_S0, 28, 20, 2);
  KIT_CALL(0x09b2baf8, actor_motion_frame_sound);
  CUE(R_S0, 60, 14, 2);
  KIT_CALL(0x09b2bb0c, actor_motion_frame_sound);
  CUE(R_S0, 60, 16, 2);
  KIT_CALL(0x09b2bb20, actor_motion_frame_sound);
  // The row that sets this list apart from the one for kinds 67 and 87, where the same sound and
  // joint are cued on frame 43. The rows before and after it are the same in both.
  CUE(R_S0, 94, 0, 17);
  KIT_CALL(0x09b2bb34, actor_motion_frame_sound);
  CUE(R_S0, 110, 16, 2);
  KIT_CALL(0x09b2bb48, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2bb58 psp_func_09B2BB58: another case laid out in this body
  KIT_LABEL(0x09b2bb58);
  // Both lists begin with sound 31 on frame 41 and sound 14 on frame 44. After that kinds 67 and
  // 87 have one cue more, sound 5 at joint 21 on frame 38, and the others have four, at joints 17,
  // 30, 26 and 21 on frames 12, 12, 46 and 32.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2bb78);
    CUE_ON_A0(41, 31, 14);
    KIT_CALL(0x09b2bb80, actor_motion_frame_sound);
    CUE(R_S0, 44, 14, 2);
    KIT_CALL(0x09b2bb94, actor_motion_frame_sound);
    CUE(R_S0, 38, 5, 21);
    KIT_CALL(0x09b2bba8, actor_motion_frame_sound);
    goto cue_exit;
  }
  kit::reg(R_A1) = 41;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2bbb8);
  CUE_ON_A0_A1(31, 14);
  KIT_CALL(0x09b2bbbc, actor_motion_frame_sound);
  CUE(R_S0, 44, 14, 2);
  KIT_CALL(0x09b2bbd0, actor_motion_frame_sound);
  CUE(R_S0, 12, 2, 17);
  KIT_CALL(0x09b2bbe4, actor_motion_frame_sound);
  CUE(R_S0, 12, 1, 30);
  KIT_CALL(0x09b2bbf8, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 26);
  KIT_CALL(0x09b2bc0c, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL(0x09b2bc20, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2bc30 psp_func_09B2BC30: another case laid out in this body
  KIT_LABEL(0x09b2bc30);
  // Both lists open with a draw, so no actor is put into a0 before the labels: the picker takes
  // the sound manager word there. The first cue behind the draw sets a0 from s0 again. Kinds 67
  // and 87 draw once, for frame 4; the others draw a second time, between 61 and 62 for frame 40.
  if (kind_is_67_or_87()) {
    KIT_LABEL(0x09b2bc4c);
    PICK(60, 4, 61, 4);
    KIT_CALL(0x09b2bc60, eboot::random_pick_two_weighted);
    CUE(R_S0, 4, kit::reg(R_V0), 14);
    KIT_CALL(0x09b2bc74, actor_motion_frame_sound);
    CUE(R_S0, 18, 2, 17);
    KIT_CALL(0x09b2bc88, actor_motion_frame_sound);
    CUE(R_S0, 36, 3, 21);
    KIT_CALL(0x09b2bc9c, actor_motion_frame_sound);
    CUE(R_S0, 14, 3, 30);
    KIT_CALL(0x09b2bcb0, actor_motion_frame_sound);
    CUE(R_S0, 2, 2, 26);
    KIT_CALL(0x09b2bcc4, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Splits the address of the sound manager word in two parts, as a MIPS load with a 16-bit offset
  // does. For an address such as 0x12345678 the part set here would be 0x12340000, and the row
  // below adds the remaining 0x5678 to read the word. An entry at 0x09b2bcd4 must have this upper
  // part in v0.
  kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
  KIT_LABEL(0x09b2bcd4);
  // Consumes v0 as an address half, not as a drawn sound; the call right after it replaces v0 with
  // the result. The arguments come out in the order the picker takes them: the manager word in a0,
  // then sound 60 with weight 4 and sound 61 with weight 4.
  CUE_PICK_VIA_V0(60, 4, 61, 4);
  KIT_CALL(0x09b2bce4, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2bcf8, actor_motion_frame_sound);
  // The ordinary form again. By now v0 has been overwritten by the first draw and the cue behind
  // it, so the address half set before the label is gone and this draw has to find the manager
  // word by itself.
  PICK(61, 4, 62, 4);
  KIT_CALL(0x09b2bd14, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2bd28, actor_motion_frame_sound);
  CUE(R_S0, 28, 2, 17);
  KIT_CALL(0x09b2bd3c, actor_motion_frame_sound);
  CUE(R_S0, 58, 3, 21);
  KIT_CALL(0x09b2bd50, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 30);
  KIT_CALL(0x09b2bd64, actor_motion_frame_sound);
  CUE(R_S0, 64, 2, 26);
  KIT_CALL(0x09b2bd78, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2bd88 psp_func_09B2BD88: another case laid out in this body
  KIT_LABEL(0x09b2bd88);
  // The lists have the same eight calls in the same order and differ in three frames: the second
  // drawn cue is at 30 or 40, sound 3 at joint 21 is at 42 or 24, and sound 2 at joint 26 at 36 or
  // 22, with kinds 67 and 87 first in each pair.
  if (kind_is_67_or_87()) {
    KIT_LABEL(0x09b2bda4);
    PICK(63, 4, 64, 4);
    KIT_CALL(0x09b2bdb8, eboot::random_pick_two_weighted);
    CUE(R_S0, 4, kit::reg(R_V0), 14);
    KIT_CALL(0x09b2bdcc, actor_motion_frame_sound);
    PICK(64, 4, 61, 4);
    KIT_CALL(0x09b2bde8, eboot::random_pick_two_weighted);
    CUE(R_S0, 30, kit::reg(R_V0), 14);
    KIT_CALL(0x09b2bdfc, actor_motion_frame_sound);
    CUE(R_S0, 2, 2, 17);
    KIT_CALL(0x09b2be10, actor_motion_frame_sound);
    CUE(R_S0, 42, 3, 21);
    KIT_CALL(0x09b2be24, actor_motion_frame_sound);
    CUE(R_S0, 4, 3, 30);
    KIT_CALL(0x09b2be38, actor_motion_frame_sound);
    CUE(R_S0, 36, 2, 26);
    KIT_CALL(0x09b2be4c, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Set for the same reason as in the case before: the draw below reads the manager word through
  // v0. The branch for kinds 67 and 87 needs no such line, because its draw starts with the full
  // form.
  kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
  KIT_LABEL(0x09b2be5c);
  CUE_PICK_VIA_V0(63, 4, 64, 4);
  KIT_CALL(0x09b2be6c, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2be80, actor_motion_frame_sound);
  PICK(64, 4, 61, 4);
  KIT_CALL(0x09b2be9c, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2beb0, actor_motion_frame_sound);
  CUE(R_S0, 2, 2, 17);
  KIT_CALL(0x09b2bec4, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 21);
  KIT_CALL(0x09b2bed8, actor_motion_frame_sound);
  CUE(R_S0, 4, 3, 30);
  KIT_CALL(0x09b2beec, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 26);
  KIT_CALL(0x09b2bf00, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2bf10 psp_func_09B2BF10: a motion sound case (with 2 more laid out after it).
  KIT_LABEL(0x09b2bf10);  // psp_func_09B2BF10
  // Nine rows after the opening two have to be told apart by group only at joint 6: kinds 67 and
  // 87 have sounds 12, 29 and 22 there on frames 78, 82 and 84, the others sounds 22 and 13 on
  // frames 80 and 106. The cues at joints 17, 21, 26 and 30 have the same frames in both lists.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2bf30);
    CUE_ON_A0(26, 44, 14);
    KIT_CALL(0x09b2bf38, actor_motion_frame_sound);
    CUE(R_S0, 74, 31, 14);
    KIT_CALL(0x09b2bf4c, actor_motion_frame_sound);
    CUE(R_S0, 78, 12, 6);
    KIT_CALL(0x09b2bf60, actor_motion_frame_sound);
    CUE(R_S0, 84, 22, 6);
    KIT_CALL(0x09b2bf74, actor_motion_frame_sound);
    CUE(R_S0, 82, 29, 6);
    KIT_CALL(0x09b2bf88, actor_motion_frame_sound);
    CUE(R_S0, 48, 2, 17);
    KIT_CALL(0x09b2bf9c, actor_motion_frame_sound);
    CUE(R_S0, 62, 3, 21);
    KIT_CALL(0x09b2bfb0, actor_motion_frame_sound);
    CUE(R_S0, 78, 2, 17);
    KIT_CALL(0x09b2bfc4, actor_motion_frame_sound);
    CUE(R_S0, 62, 3, 21);
    KIT_CALL(0x09b2bfd8, actor_motion_frame_sound);
    CUE(R_S0, 52, 2, 30);
    KIT_CALL(0x09b2bfec, actor_motion_frame_sound);
    CUE(R_S0, 60, 3, 26);
    KIT_CALL(0x09b2c000, actor_motion_frame_sound);
    CUE(R_S0, 76, 2, 30);
    KIT_CALL(0x09b2c014, actor_motion_frame_sound);
    CUE(R_S0, 84, 3, 26);
    KIT_CALL(0x09b2c028, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Both lists start with sound 44 on frame 26. This one takes the frame from a1, so an entry at
  // 0x09b2c038 has to supply it along with the actor.
  kit::reg(R_A1) = 26;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2c038);
  CUE_ON_A0_A1(44, 14);
  KIT_CALL(0x09b2c03c, actor_motion_frame_sound);
  CUE(R_S0, 74, 31, 14);
  KIT_CALL(0x09b2c050, actor_motion_frame_sound);
  CUE(R_S0, 80, 22, 6);
  KIT_CALL(0x09b2c064, actor_motion_frame_sound);
  CUE(R_S0, 106, 13, 6);
  KIT_CALL(0x09b2c078, actor_motion_frame_sound);
  CUE(R_S0, 48, 2, 17);
  KIT_CALL(0x09b2c08c, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 21);
  KIT_CALL(0x09b2c0a0, actor_motion_frame_sound);
  CUE(R_S0, 78, 2, 17);
  KIT_CALL(0x09b2c0b4, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 21);
  KIT_CALL(0x09b2c0c8, actor_motion_frame_sound);
  CUE(R_S0, 52, 2, 30);
  KIT_CALL(0x09b2c0dc, actor_motion_frame_sound);
  CUE(R_S0, 60, 3, 26);
  KIT_CALL(0x09b2c0f0, actor_motion_frame_sound);
  CUE(R_S0, 76, 2, 30);
  KIT_CALL(0x09b2c104, actor_motion_frame_sound);
  CUE(R_S0, 84, 3, 26);
  KIT_CALL(0x09b2c118, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2c128 psp_func_09B2C128: another case laid out in this body
  KIT_LABEL(0x09b2c128);
  // The first five rows are the same for all kinds. Kinds 67 and 87 add sound 22 twice, at joint 6
  // on frame 18 and at joint 10 on frame 32. Unlike most lists this one opens with a cue at joint
  // 2, and frame 6 is shared by its first two rows.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2c148);
    CUE_ON_A0(6, 26, 2);
    KIT_CALL(0x09b2c150, actor_motion_frame_sound);
    CUE(R_S0, 6, 27, 2);
    KIT_CALL(0x09b2c164, actor_motion_frame_sound);
    CUE(R_S0, 14, 18, 14);
    KIT_CALL(0x09b2c178, actor_motion_frame_sound);
    CUE(R_S0, 48, 25, 2);
    KIT_CALL(0x09b2c18c, actor_motion_frame_sound);
    CUE(R_S0, 60, 26, 2);
    KIT_CALL(0x09b2c1a0, actor_motion_frame_sound);
    CUE(R_S0, 18, 22, 6);
    KIT_CALL(0x09b2c1b4, actor_motion_frame_sound);
    CUE(R_S0, 32, 22, 10);
    KIT_CALL(0x09b2c1c8, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Only the frame is set ahead of the label; sound 26 and joint 2 follow in the row itself. The
  // second row repeats frame 6 as a plain operand, so the two cues stay together only if both
  // values are changed.
  kit::reg(R_A1) = 6;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2c1d8);
  CUE_ON_A0_A1(26, 2);
  KIT_CALL(0x09b2c1dc, actor_motion_frame_sound);
  CUE(R_S0, 6, 27, 2);
  KIT_CALL(0x09b2c1f0, actor_motion_frame_sound);
  CUE(R_S0, 14, 18, 14);
  KIT_CALL(0x09b2c204, actor_motion_frame_sound);
  CUE(R_S0, 48, 25, 2);
  KIT_CALL(0x09b2c218, actor_motion_frame_sound);
  CUE(R_S0, 60, 26, 2);
  KIT_CALL(0x09b2c22c, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2c23c psp_func_09B2C23C: another case laid out in this body
  KIT_LABEL(0x09b2c23c);
  // Mirrors 0x09b2bf10 for both groups: joints 6 and 10, 17 and 26, and 21 and 30 change places,
  // while frames and sounds are kept. The rows on frames 78, 82 and 84 of the first list are at
  // joint 10 here and at joint 6 there.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2c25c);
    CUE_ON_A0(26, 44, 14);
    KIT_CALL(0x09b2c264, actor_motion_frame_sound);
    CUE(R_S0, 74, 31, 14);
    KIT_CALL(0x09b2c278, actor_motion_frame_sound);
    CUE(R_S0, 78, 12, 10);
    KIT_CALL(0x09b2c28c, actor_motion_frame_sound);
    CUE(R_S0, 84, 22, 10);
    KIT_CALL(0x09b2c2a0, actor_motion_frame_sound);
    CUE(R_S0, 82, 29, 10);
    KIT_CALL(0x09b2c2b4, actor_motion_frame_sound);
    CUE(R_S0, 48, 2, 26);
    KIT_CALL(0x09b2c2c8, actor_motion_frame_sound);
    CUE(R_S0, 62, 3, 30);
    KIT_CALL(0x09b2c2dc, actor_motion_frame_sound);
    CUE(R_S0, 78, 2, 26);
    KIT_CALL(0x09b2c2f0, actor_motion_frame_sound);
    CUE(R_S0, 62, 3, 30);
    KIT_CALL(0x09b2c304, actor_motion_frame_sound);
    CUE(R_S0, 52, 2, 21);
    KIT_CALL(0x09b2c318, actor_motion_frame_sound);
    CUE(R_S0, 60, 3, 17);
    KIT_CALL(0x09b2c32c, actor_motion_frame_sound);
    CUE(R_S0, 76, 2, 21);
    KIT_CALL(0x09b2c340, actor_motion_frame_sound);
    CUE(R_S0, 84, 3, 17);
    KIT_CALL(0x09b2c354, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Frame 26 for the opening cue again, as in the partner case. The four opening rows of the two
  // cases, two inside their first list and two ahead of a label, hold the same number and have to
  // be kept in step by hand.
  kit::reg(R_A1) = 26;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2c364);
  CUE_ON_A0_A1(44, 14);
  KIT_CALL(0x09b2c368, actor_motion_frame_sound);
  CUE(R_S0, 74, 31, 14);
  KIT_CALL(0x09b2c37c, actor_motion_frame_sound);
  CUE(R_S0, 80, 22, 10);
  KIT_CALL(0x09b2c390, actor_motion_frame_sound);
  CUE(R_S0, 106, 13, 10);
  KIT_CALL(0x09b2c3a4, actor_motion_frame_sound);
  CUE(R_S0, 48, 2, 26);
  KIT_CALL(0x09b2c3b8, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 30);
  KIT_CALL(0x09b2c3cc, actor_motion_frame_sound);
  CUE(R_S0, 78, 2, 26);
  KIT_CALL(0x09b2c3e0, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 30);
  KIT_CALL(0x09b2c3f4, actor_motion_frame_sound);
  CUE(R_S0, 52, 2, 21);
  KIT_CALL(0x09b2c408, actor_motion_frame_sound);
  CUE(R_S0, 60, 3, 17);
  KIT_CALL(0x09b2c41c, actor_motion_frame_sound);
  CUE(R_S0, 76, 2, 21);
  KIT_CALL(0x09b2c430, actor_motion_frame_sound);
  CUE(R_S0, 84, 3, 17);
  KIT_CALL(0x09b2c444, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2c454 psp_func_09B2C454: a motion sound case.
  KIT_LABEL(0x09b2c454);  // psp_func_09B2C454
  // The fourth operand makes this the extended form, so t0 is set to 5 and the _ex routine
  // follows. a0 is not set: the case makes no test and no call before this row, and the actor is
  // still there from the switch.
  CUE_ON_A0(70, 30, 14, 5);
  KIT_CALL(0x09b2c460, actor_motion_frame_sound_ex);
  CUE_P(R_S0, 172, 34, 14, 5);
  KIT_CALL(0x09b2c478, actor_motion_frame_sound_ex);
  CUE(R_S0, 26, 25, 2);
  KIT_CALL(0x09b2c48c, actor_motion_frame_sound);
  CUE(R_S0, 34, 25, 2);
  KIT_CALL(0x09b2c4a0, actor_motion_frame_sound);
  CUE(R_S0, 56, 26, 2);
  KIT_CALL(0x09b2c4b4, actor_motion_frame_sound);
  CUE(R_S0, 168, 2, 26);
  KIT_CALL(0x09b2c4c8, actor_motion_frame_sound);
  CUE(R_S0, 172, 2, 26);
  KIT_CALL(0x09b2c4dc, actor_motion_frame_sound);
  CUE(R_S0, 76, 14, 2);
  KIT_CALL(0x09b2c4f0, actor_motion_frame_sound);
  CUE(R_S0, 144, 16, 2);
  KIT_CALL(0x09b2c504, actor_motion_frame_sound);
  // Here the list closes with five cues at joint 2 on frames 174, 176, 178, 180 and 182, two
  // frames apart, with sounds 20, 14, 15, 16 and 17. A step that passes more than one frame can
  // make several of them due in a single run, and they are then issued in this order.
  CUE(R_S0, 174, 20, 2);
  KIT_CALL(0x09b2c518, actor_motion_frame_sound);
  CUE(R_S0, 176, 14, 2);
  KIT_CALL(0x09b2c52c, actor_motion_frame_sound);
  CUE(R_S0, 178, 15, 2);
  KIT_CALL(0x09b2c540, actor_motion_frame_sound);
  CUE(R_S0, 180, 16, 2);
  KIT_CALL(0x09b2c554, actor_motion_frame_sound);
  CUE(R_S0, 182, 17, 2);
  KIT_CALL(0x09b2c568, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2c578 psp_func_09B2C578: a motion sound case.
  KIT_LABEL(0x09b2c578);  // psp_func_09B2C578
  // The opening cue of sound 55 on frame 74 is followed by sound 56 on frames 114 and 166. No
  // sound is drawn in this case.
  CUE_ON_A0(74, 55, 14);
  KIT_CALL(0x09b2c580, actor_motion_frame_sound);
  CUE(R_S0, 114, 56, 14);
  KIT_CALL(0x09b2c594, actor_motion_frame_sound);
  CUE(R_S0, 166, 56, 14);
  KIT_CALL(0x09b2c5a8, actor_motion_frame_sound);
  CUE(R_S0, 76, 16, 2);
  KIT_CALL(0x09b2c5bc, actor_motion_frame_sound);
  CUE(R_S0, 112, 16, 2);
  KIT_CALL(0x09b2c5d0, actor_motion_frame_sound);
  // From here on sound 13 goes back and forth between joints 6 and 10 in four pairs: frames 30 and
  // 38, 86 and 94, 128 and 134, and 190 and 184. In the last pair joint 10 comes first in time
  // although joint 6 is listed first, so the order of rows does not tell the order of playing.
  CUE(R_S0, 30, 13, 6);
  KIT_CALL(0x09b2c5e4, actor_motion_frame_sound);
  CUE(R_S0, 38, 13, 10);
  KIT_CALL(0x09b2c5f8, actor_motion_frame_sound);
  CUE(R_S0, 86, 13, 6);
  KIT_CALL(0x09b2c60c, actor_motion_frame_sound);
  CUE(R_S0, 94, 13, 10);
  KIT_CALL(0x09b2c620, actor_motion_frame_sound);
  CUE(R_S0, 128, 13, 6);
  KIT_CALL(0x09b2c634, actor_motion_frame_sound);
  CUE(R_S0, 134, 13, 10);
  KIT_CALL(0x09b2c648, actor_motion_frame_sound);
  CUE(R_S0, 190, 13, 6);
  KIT_CALL(0x09b2c65c, actor_motion_frame_sound);
  CUE(R_S0, 184, 13, 10);
  KIT_CALL(0x09b2c670, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2c680 psp_func_09B2C680: a motion sound case.
  KIT_LABEL(0x09b2c680);  // psp_func_09B2C680
  // Takes the actor from a0, which has to happen before the draw below, since the draw puts the
  // sound manager word there. With the two in the opposite order this row would need the form that
  // reloads a0 from s0.
  CUE_ON_A0(4, 42, 14);
  KIT_CALL(0x09b2c688, actor_motion_frame_sound);
  PICK(60, 6, 61, 2);
  KIT_CALL(0x09b2c6a4, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 152, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c6bc, actor_motion_frame_sound_ex);
  // The heavier sound can stand in second place: 61 has weight 2 and 62 has weight 6. Together
  // with the draw above, which prefers 60, the cue on frame 152 leans to 60 and the one on 222 to
  // 62. Sound 61 is the lighter choice both times.
  PICK(61, 2, 62, 6);
  KIT_CALL(0x09b2c6d8, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c6f0, actor_motion_frame_sound_ex);
  CUE(R_S0, 26, 15, 2);
  KIT_CALL(0x09b2c704, actor_motion_frame_sound);
  CUE(R_S0, 48, 14, 2);
  KIT_CALL(0x09b2c718, actor_motion_frame_sound);
  CUE(R_S0, 26, 9, 6);
  KIT_CALL(0x09b2c72c, actor_motion_frame_sound);
  CUE(R_S0, 28, 13, 10);
  KIT_CALL(0x09b2c740, actor_motion_frame_sound);
  CUE(R_S0, 106, 2, 17);
  KIT_CALL(0x09b2c754, actor_motion_frame_sound);
  CUE(R_S0, 108, 8, 6);
  KIT_CALL(0x09b2c768, actor_motion_frame_sound);
  CUE(R_S0, 110, 9, 10);
  KIT_CALL(0x09b2c77c, actor_motion_frame_sound);
  CUE(R_S0, 166, 0, 26);
  KIT_CALL(0x09b2c790, actor_motion_frame_sound);
  CUE(R_S0, 212, 0, 26);
  KIT_CALL(0x09b2c7a4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2c7b4 psp_func_09B2C7B4: a motion sound case.
  KIT_LABEL(0x09b2c7b4);  // psp_func_09B2C7B4
  // The first two draws of this list repeat those of 0x09b2c680, with the same frames 152 and 222,
  // sounds and weights. A third one for frame 282 gives 61 the weight 6 against 2 for 60, so the
  // three cues lean to 60, 62 and 61 in turn.
  CUE_ON_A0(40, 15, 2);
  KIT_CALL(0x09b2c7bc, actor_motion_frame_sound);
  CUE(R_S0, 88, 54, 14);
  KIT_CALL(0x09b2c7d0, actor_motion_frame_sound);
  CUE(R_S0, 268, 55, 14);
  KIT_CALL(0x09b2c7e4, actor_motion_frame_sound);
  PICK(60, 6, 61, 2);
  KIT_CALL(0x09b2c800, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 152, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c818, actor_motion_frame_sound_ex);
  PICK(61, 2, 62, 6);
  KIT_CALL(0x09b2c834, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c84c, actor_motion_frame_sound_ex);
  PICK(60, 2, 61, 6);
  KIT_CALL(0x09b2c868, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 282, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c880, actor_motion_frame_sound_ex);
  CUE(R_S0, 92, 17, 2);
  KIT_CALL(0x09b2c894, actor_motion_frame_sound);
  CUE(R_S0, 270, 14, 2);
  KIT_CALL(0x09b2c8a8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2c8b8 psp_func_09B2C8B8: a motion sound case.
  KIT_LABEL(0x09b2c8b8);  // psp_func_09B2C8B8
  // A long motion, with cues from frame 30 to frame 718. Two drawn cues come early, on 64 and 114,
  // and four more on 500, 540, 580 and 620, exactly 40 frames apart. The latter alternate between
  // the pair 63 and 64 and the pair 64 and 61, with equal weights throughout.
  CUE_ON_A0(30, 56, 14);
  KIT_CALL(0x09b2c8c0, actor_motion_frame_sound);
  PICK(64, 4, 61, 4);
  KIT_CALL(0x09b2c8dc, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c8f4, actor_motion_frame_sound_ex);
  PICK(60, 4, 61, 4);
  KIT_CALL(0x09b2c910, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 114, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c928, actor_motion_frame_sound_ex);
  // Sound 23 at joint 14 is fixed on frames 404, 470 and 518, and the last of these lies between
  // two drawn cues at the same joint, on 500 and 540. The rows are grouped by sound here and not
  // by time, so the row for 500 follows the one for 518.
  CUE(R_S0, 404, 23, 14);
  KIT_CALL(0x09b2c93c, actor_motion_frame_sound);
  CUE(R_S0, 470, 23, 14);
  KIT_CALL(0x09b2c950, actor_motion_frame_sound);
  CUE(R_S0, 518, 23, 14);
  KIT_CALL(0x09b2c964, actor_motion_frame_sound);
  PICK(63, 4, 64, 4);
  KIT_CALL(0x09b2c980, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 500, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c998, actor_motion_frame_sound_ex);
  PICK(64, 4, 61, 4);
  KIT_CALL(0x09b2c9b4, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 540, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2c9cc, actor_motion_frame_sound_ex);
  PICK(63, 4, 64, 4);
  KIT_CALL(0x09b2c9e8, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 580, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2ca00, actor_motion_frame_sound_ex);
  PICK(64, 4, 61, 4);
  KIT_CALL(0x09b2ca1c, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 620, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2ca34, actor_motion_frame_sound_ex);
  CUE(R_S0, 286, 29, 6);
  KIT_CALL(0x09b2ca48, actor_motion_frame_sound);
  CUE(R_S0, 228, 13, 10);
  KIT_CALL(0x09b2ca5c, actor_motion_frame_sound);
  CUE(R_S0, 252, 29, 10);
  KIT_CALL(0x09b2ca70, actor_motion_frame_sound);
  CUE(R_S0, 372, 21, 6);
  KIT_CALL(0x09b2ca84, actor_motion_frame_sound);
  CUE(R_S0, 374, 17, 10);
  KIT_CALL(0x09b2ca98, actor_motion_frame_sound);
  CUE(R_S0, 448, 17, 6);
  KIT_CALL(0x09b2caac, actor_motion_frame_sound);
  CUE(R_S0, 480, 17, 10);
  KIT_CALL(0x09b2cac0, actor_motion_frame_sound);
  // The rows from here to frame 718 are the ones at joints 17, 21, 30 and 26. They fall in two
  // stretches with a long gap between them, 168 to 266 and 662 to 718, and are grouped by joint,
  // so a frame has to be looked up across all eight rows.
  CUE(R_S0, 168, 2, 17);
  KIT_CALL(0x09b2cad4, actor_motion_frame_sound);
  CUE(R_S0, 266, 1, 21);
  KIT_CALL(0x09b2cae8, actor_motion_frame_sound);
  CUE(R_S0, 662, 1, 21);
  KIT_CALL(0x09b2cafc, actor_motion_frame_sound);
  CUE(R_S0, 704, 2, 17);
  KIT_CALL(0x09b2cb10, actor_motion_frame_sound);
  CUE(R_S0, 192, 1, 30);
  KIT_CALL(0x09b2cb24, actor_motion_frame_sound);
  CUE(R_S0, 220, 0, 26);
  KIT_CALL(0x09b2cb38, actor_motion_frame_sound);
  CUE(R_S0, 680, 0, 26);
  KIT_CALL(0x09b2cb4c, actor_motion_frame_sound);
  CUE(R_S0, 718, 3, 30);
  KIT_CALL(0x09b2cb60, actor_motion_frame_sound);
  CUE(R_S0, 690, 16, 2);
  KIT_CALL(0x09b2cb74, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2cb84 psp_func_09B2CB84: a motion sound case.
  KIT_LABEL(0x09b2cb84);  // psp_func_09B2CB84
  // Twenty fixed cues. Sound 25 alternates between joints 6 and 10 over seven rows, on frames 32,
  // 36, 54, 66, 80, 90 and 104, and sound 26 then continues at joint 2 on 130 and 160.
  CUE_ON_A0(4, 30, 14);
  KIT_CALL(0x09b2cb8c, actor_motion_frame_sound);
  CUE(R_S0, 32, 25, 6);
  KIT_CALL(0x09b2cba0, actor_motion_frame_sound);
  CUE(R_S0, 36, 25, 10);
  KIT_CALL(0x09b2cbb4, actor_motion_frame_sound);
  CUE(R_S0, 54, 25, 6);
  KIT_CALL(0x09b2cbc8, actor_motion_frame_sound);
  CUE(R_S0, 66, 25, 10);
  KIT_CALL(0x09b2cbdc, actor_motion_frame_sound);
  CUE(R_S0, 80, 25, 6);
  KIT_CALL(0x09b2cbf0, actor_motion_frame_sound);
  CUE(R_S0, 90, 25, 10);
  KIT_CALL(0x09b2cc04, actor_motion_frame_sound);
  CUE(R_S0, 104, 25, 6);
  KIT_CALL(0x09b2cc18, actor_motion_frame_sound);
  CUE(R_S0, 130, 26, 2);
  KIT_CALL(0x09b2cc2c, actor_motion_frame_sound);
  CUE(R_S0, 160, 26, 2);
  KIT_CALL(0x09b2cc40, actor_motion_frame_sound);
  CUE(R_S0, 24, 6, 26);
  KIT_CALL(0x09b2cc54, actor_motion_frame_sound);
  CUE(R_S0, 48, 7, 30);
  KIT_CALL(0x09b2cc68, actor_motion_frame_sound);
  CUE(R_S0, 38, 1, 21);
  KIT_CALL(0x09b2cc7c, actor_motion_frame_sound);
  CUE(R_S0, 56, 2, 17);
  KIT_CALL(0x09b2cc90, actor_motion_frame_sound);
  // The rows at joint 2 run alongside the alternating ones above, mostly 20 to 22 frames apart:
  // 26, 48, 70, 90, 110 and 130. Frame 48 also has a cue at joint 30, frame 90 one at joint 10,
  // and frame 130 a second one at joint 2, so those steps issue two cues.
  CUE(R_S0, 26, 14, 2);
  KIT_CALL(0x09b2cca4, actor_motion_frame_sound);
  CUE(R_S0, 48, 16, 2);
  KIT_CALL(0x09b2ccb8, actor_motion_frame_sound);
  CUE(R_S0, 70, 14, 2);
  KIT_CALL(0x09b2cccc, actor_motion_frame_sound);
  CUE(R_S0, 90, 14, 2);
  KIT_CALL(0x09b2cce0, actor_motion_frame_sound);
  CUE(R_S0, 110, 14, 2);
  KIT_CALL(0x09b2ccf4, actor_motion_frame_sound);
  CUE(R_S0, 130, 14, 2);
  KIT_CALL(0x09b2cd08, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2cd18 psp_func_09B2CD18: a motion sound case.
  KIT_LABEL(0x09b2cd18);  // psp_func_09B2CD18
  // Opens in the extended form with a fixed sound, 53 on frame 14, and passes the same extra value
  // 5 as the drawn cue on frame 64. Four joints get a cue within the first few frames: 21 and 26
  // on frame 4, 30 and 17 on frame 6, each with its own sound from 4 to 7.
  CUE_ON_A0(14, 53, 14, 5);
  KIT_CALL(0x09b2cd24, actor_motion_frame_sound_ex);
  PICK(60, 4, 61, 4);
  KIT_CALL(0x09b2cd40, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2cd58, actor_motion_frame_sound_ex);
  CUE(R_S0, 4, 5, 21);
  KIT_CALL(0x09b2cd6c, actor_motion_frame_sound);
  CUE(R_S0, 6, 7, 30);
  KIT_CALL(0x09b2cd80, actor_motion_frame_sound);
  CUE(R_S0, 4, 4, 26);
  KIT_CALL(0x09b2cd94, actor_motion_frame_sound);
  CUE(R_S0, 6, 6, 17);
  KIT_CALL(0x09b2cda8, actor_motion_frame_sound);
  CUE(R_S0, 18, 14, 2);
  KIT_CALL(0x09b2cdbc, actor_motion_frame_sound);
  CUE(R_S0, 20, 17, 2);
  KIT_CALL(0x09b2cdd0, actor_motion_frame_sound);
  CUE(R_S0, 40, 16, 2);
  KIT_CALL(0x09b2cde4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2cdf4 psp_func_09B2CDF4: a motion sound case.
  KIT_LABEL(0x09b2cdf4);  // psp_func_09B2CDF4
  // Sound 44 is cued twice at joint 14, on frames 18 and 108, and the second time it falls
  // together with sound 10 at joint 2. Nothing keeps the two rows on frame 108 together except
  // their equal numbers.
  CUE_ON_A0(18, 44, 14);
  KIT_CALL(0x09b2cdfc, actor_motion_frame_sound);
  CUE(R_S0, 108, 44, 14);
  KIT_CALL(0x09b2ce10, actor_motion_frame_sound);
  CUE(R_S0, 4, 14, 2);
  KIT_CALL(0x09b2ce24, actor_motion_frame_sound);
  CUE(R_S0, 56, 17, 2);
  KIT_CALL(0x09b2ce38, actor_motion_frame_sound);
  CUE(R_S0, 82, 17, 2);
  KIT_CALL(0x09b2ce4c, actor_motion_frame_sound);
  CUE(R_S0, 108, 10, 2);
  KIT_CALL(0x09b2ce60, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2ce70 psp_func_09B2CE70: a motion sound case.
  KIT_LABEL(0x09b2ce70);  // psp_func_09B2CE70
  // Sound 78 opens the list on frame 2, and the draw between 66 and 67 for frame 110 is the latest
  // cue although it stands second. Frame 26 has two cues at the same joint, sounds 16 and 17 at
  // joint 2, which are separate requests.
  CUE_ON_A0(2, 78, 14);
  KIT_CALL(0x09b2ce78, actor_motion_frame_sound);
  PICK(66, 4, 67, 4);
  KIT_CALL(0x09b2ce94, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 110, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2ceac, actor_motion_frame_sound_ex);
  CUE(R_S0, 14, 7, 21);
  KIT_CALL(0x09b2cec0, actor_motion_frame_sound);
  CUE(R_S0, 58, 3, 21);
  KIT_CALL(0x09b2ced4, actor_motion_frame_sound);
  CUE(R_S0, 74, 3, 30);
  KIT_CALL(0x09b2cee8, actor_motion_frame_sound);
  CUE(R_S0, 42, 0, 26);
  KIT_CALL(0x09b2cefc, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 17);
  KIT_CALL(0x09b2cf10, actor_motion_frame_sound);
  CUE(R_S0, 46, 21, 6);
  KIT_CALL(0x09b2cf24, actor_motion_frame_sound);
  CUE(R_S0, 56, 29, 10);
  KIT_CALL(0x09b2cf38, actor_motion_frame_sound);
  CUE(R_S0, 26, 16, 2);
  KIT_CALL(0x09b2cf4c, actor_motion_frame_sound);
  CUE(R_S0, 26, 17, 2);
  KIT_CALL(0x09b2cf60, actor_motion_frame_sound);
  CUE(R_S0, 54, 14, 2);
  KIT_CALL(0x09b2cf74, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2cf84 psp_func_09B2CF84: a motion sound case.
  KIT_LABEL(0x09b2cf84);  // psp_func_09B2CF84
  // Built like the case before, with sound 77 on frame 2 and one late draw, but the draw is
  // between 60 and 61 for frame 118. Both lists have sound 29 at joint 10 on frame 56. Frame 84 is
  // used twice here, at joints 30 and 2.
  CUE_ON_A0(2, 77, 14);
  KIT_CALL(0x09b2cf8c, actor_motion_frame_sound);
  PICK(60, 4, 61, 4);
  KIT_CALL(0x09b2cfa8, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 118, kit::reg(R_V0), 14, 5);
  KIT_CALL(0x09b2cfc0, actor_motion_frame_sound_ex);
  CUE(R_S0, 56, 29, 10);
  KIT_CALL(0x09b2cfd4, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 17);
  KIT_CALL(0x09b2cfe8, actor_motion_frame_sound);
  CUE(R_S0, 84, 3, 30);
  KIT_CALL(0x09b2cffc, actor_motion_frame_sound);
  CUE(R_S0, 28, 14, 2);
  KIT_CALL(0x09b2d010, actor_motion_frame_sound);
  CUE(R_S0, 84, 16, 2);
  KIT_CALL(0x09b2d024, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d034 psp_func_09B2D034: a motion sound case.
  KIT_LABEL(0x09b2d034);  // psp_func_09B2D034
  // Opens with a draw, so a0 is overwritten at once and the cue behind it has to take the actor
  // from s0. Sounds 78 and 79 have equal weights. The list has the same frames and sounds as
  // 0x09b2d760; only sound 29 on frame 36 is at joint 6 here and at joint 10 there.
  PICK(78, 4, 79, 4);
  KIT_CALL(0x09b2d048, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d05c, actor_motion_frame_sound);
  CUE(R_S0, 28, 19, 2);
  KIT_CALL(0x09b2d070, actor_motion_frame_sound);
  CUE(R_S0, 36, 29, 6);
  KIT_CALL(0x09b2d084, actor_motion_frame_sound);
  CUE(R_S0, 50, 14, 2);
  KIT_CALL(0x09b2d098, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d0a8 psp_func_09B2D0A8: a motion sound case.
  KIT_LABEL(0x09b2d0a8);  // psp_func_09B2D0A8
  // The cues come in repeated pairs: sound 0 at joint 17 on frames 4 and 52, sound 1 at joint 21
  // on 2 and 38, and sound 15 at joint 6 on 4 and 54. Frame 4 is shared by three rows, among them
  // the opening one.
  CUE_ON_A0(4, 49, 14);
  KIT_CALL(0x09b2d0b0, actor_motion_frame_sound);
  CUE(R_S0, 12, 14, 2);
  KIT_CALL(0x09b2d0c4, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 17);
  KIT_CALL(0x09b2d0d8, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL(0x09b2d0ec, actor_motion_frame_sound);
  CUE(R_S0, 2, 1, 21);
  KIT_CALL(0x09b2d100, actor_motion_frame_sound);
  CUE(R_S0, 38, 1, 21);
  KIT_CALL(0x09b2d114, actor_motion_frame_sound);
  CUE(R_S0, 4, 15, 6);
  KIT_CALL(0x09b2d128, actor_motion_frame_sound);
  CUE(R_S0, 54, 15, 6);
  KIT_CALL(0x09b2d13c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d14c psp_func_09B2D14C: a motion sound case.
  KIT_LABEL(0x09b2d14c);  // psp_func_09B2D14C
  // Sounds 91 and 92 at joint 14, on frames 16 and 130, stand among rows for joint 2. Sound 17 is
  // cued eight times there, from frame 40 to 202, at gaps between 18 and 34 frames, and the one on
  // 130 coincides with sound 92.
  CUE_ON_A0(4, 14, 2);
  KIT_CALL(0x09b2d154, actor_motion_frame_sound);
  CUE(R_S0, 14, 0, 17);
  KIT_CALL(0x09b2d168, actor_motion_frame_sound);
  CUE(R_S0, 16, 91, 14);
  KIT_CALL(0x09b2d17c, actor_motion_frame_sound);
  CUE(R_S0, 130, 92, 14);
  KIT_CALL(0x09b2d190, actor_motion_frame_sound);
  CUE(R_S0, 40, 17, 2);
  KIT_CALL(0x09b2d1a4, actor_motion_frame_sound);
  CUE(R_S0, 60, 17, 2);
  KIT_CALL(0x09b2d1b8, actor_motion_frame_sound);
  CUE(R_S0, 86, 17, 2);
  KIT_CALL(0x09b2d1cc, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 2);
  KIT_CALL(0x09b2d1e0, actor_motion_frame_sound);
  CUE(R_S0, 130, 17, 2);
  KIT_CALL(0x09b2d1f4, actor_motion_frame_sound);
  CUE(R_S0, 148, 17, 2);
  KIT_CALL(0x09b2d208, actor_motion_frame_sound);
  CUE(R_S0, 182, 17, 2);
  KIT_CALL(0x09b2d21c, actor_motion_frame_sound);
  CUE(R_S0, 202, 17, 2);
  KIT_CALL(0x09b2d230, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d240 psp_func_09B2D240: a motion sound case.
  KIT_LABEL(0x09b2d240);  // psp_func_09B2D240
  // The shortest list of the body, with two cues. The second one already uses the form that
  // reloads a0, because the call for the first may have changed it.
  CUE_ON_A0(2, 38, 14);
  KIT_CALL(0x09b2d248, actor_motion_frame_sound);
  CUE(R_S0, 36, 14, 2);
  KIT_CALL(0x09b2d25c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d26c psp_func_09B2D26C: a motion sound case.
  KIT_LABEL(0x09b2d26c);  // psp_func_09B2D26C
  // Like the case above it has sounds 38 and 14, but here both fall on frame 46 instead of 2 and
  // 36, and two cues on frames 4 and 24 lead up to them. The row for frame 46 at joint 14 is
  // issued first, being the first in the list.
  CUE_ON_A0(46, 38, 14);
  KIT_CALL(0x09b2d274, actor_motion_frame_sound);
  CUE(R_S0, 4, 19, 2);
  KIT_CALL(0x09b2d288, actor_motion_frame_sound);
  CUE(R_S0, 24, 29, 10);
  KIT_CALL(0x09b2d29c, actor_motion_frame_sound);
  CUE(R_S0, 46, 14, 2);
  KIT_CALL(0x09b2d2b0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d2c0 psp_func_09B2D2C0: a motion sound case.
  KIT_LABEL(0x09b2d2c0);  // psp_func_09B2D2C0
  // The cues spread over a long range, from frame 2 to 364, with nothing between 174 and 238.
  // Frame 69, for sound 1 at joint 21, is one of the few odd frames in the body, so the even
  // spacing of other lists is no rule that the numbers have to obey.
  CUE_ON_A0(2, 40, 14);
  KIT_CALL(0x09b2d2c8, actor_motion_frame_sound);
  CUE(R_S0, 136, 33, 14);
  KIT_CALL(0x09b2d2dc, actor_motion_frame_sound);
  CUE(R_S0, 68, 14, 2);
  KIT_CALL(0x09b2d2f0, actor_motion_frame_sound);
  CUE(R_S0, 158, 19, 2);
  KIT_CALL(0x09b2d304, actor_motion_frame_sound);
  CUE(R_S0, 168, 18, 6);
  KIT_CALL(0x09b2d318, actor_motion_frame_sound);
  CUE(R_S0, 174, 29, 10);
  KIT_CALL(0x09b2d32c, actor_motion_frame_sound);
  CUE(R_S0, 58, 1, 30);
  KIT_CALL(0x09b2d340, actor_motion_frame_sound);
  CUE(R_S0, 69, 1, 21);
  KIT_CALL(0x09b2d354, actor_motion_frame_sound);
  CUE(R_S0, 238, 15, 21);
  KIT_CALL(0x09b2d368, actor_motion_frame_sound);
  CUE(R_S0, 300, 15, 21);
  KIT_CALL(0x09b2d37c, actor_motion_frame_sound);
  CUE(R_S0, 364, 17, 21);
  KIT_CALL(0x09b2d390, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d3a0 psp_func_09B2D3A0: a motion sound case.
  KIT_LABEL(0x09b2d3a0);  // psp_func_09B2D3A0
  // The longest list of the body: one draw and 33 cues, which makes 34 calls and as many resume
  // entries. The draw gives 77 and 79 equal weights for frame 4. The rows at joints 2, 6 and 10
  // follow first, then those at the remaining joints, and the last cue in time is on frame 218.
  PICK(77, 4, 79, 4);
  KIT_CALL(0x09b2d3b4, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d3c8, actor_motion_frame_sound);
  CUE(R_S0, 64, 19, 2);
  KIT_CALL(0x09b2d3dc, actor_motion_frame_sound);
  CUE(R_S0, 92, 16, 2);
  KIT_CALL(0x09b2d3f0, actor_motion_frame_sound);
  CUE(R_S0, 114, 16, 2);
  KIT_CALL(0x09b2d404, actor_motion_frame_sound);
  CUE(R_S0, 166, 14, 2);
  KIT_CALL(0x09b2d418, actor_motion_frame_sound);
  CUE(R_S0, 70, 29, 6);
  KIT_CALL(0x09b2d42c, actor_motion_frame_sound);
  CUE(R_S0, 74, 29, 10);
  KIT_CALL(0x09b2d440, actor_motion_frame_sound);
  CUE(R_S0, 98, 21, 6);
  KIT_CALL(0x09b2d454, actor_motion_frame_sound);
  CUE(R_S0, 108, 21, 10);
  KIT_CALL(0x09b2d468, actor_motion_frame_sound);
  // The rows for joints 26 and 30 begin here, from frame 54 to 204. They use sounds 0 and 1 near
  // both ends and sounds 2 and 3 in the middle, from frame 90 to 182. The one for frame 82 is
  // listed last in this group, out of time order.
  CUE(R_S0, 54, 0, 26);
  KIT_CALL(0x09b2d47c, actor_motion_frame_sound);
  CUE(R_S0, 76, 1, 30);
  KIT_CALL(0x09b2d490, actor_motion_frame_sound);
  CUE(R_S0, 90, 2, 26);
  KIT_CALL(0x09b2d4a4, actor_motion_frame_sound);
  CUE(R_S0, 100, 3, 30);
  KIT_CALL(0x09b2d4b8, actor_motion_frame_sound);
  CUE(R_S0, 118, 2, 26);
  KIT_CALL(0x09b2d4cc, actor_motion_frame_sound);
  CUE(R_S0, 126, 3, 30);
  KIT_CALL(0x09b2d4e0, actor_motion_frame_sound);
  CUE(R_S0, 142, 2, 26);
  KIT_CALL(0x09b2d4f4, actor_motion_frame_sound);
  CUE(R_S0, 150, 3, 30);
  KIT_CALL(0x09b2d508, actor_motion_frame_sound);
  CUE(R_S0, 182, 3, 30);
  KIT_CALL(0x09b2d51c, actor_motion_frame_sound);
  CUE(R_S0, 204, 0, 26);
  KIT_CALL(0x09b2d530, actor_motion_frame_sound);
  CUE(R_S0, 82, 1, 30);
  KIT_CALL(0x09b2d544, actor_motion_frame_sound);
  // The same arrangement for joints 17 and 21, from frame 48 to 218. Its rows interleave in time
  // with the group above: sound 2 at joint 26 on frame 118 is followed by the same sound at joint
  // 17 on 124. When one group is shifted, the other has to move with it to keep this alternation.
  CUE(R_S0, 52, 0, 17);
  KIT_CALL(0x09b2d558, actor_motion_frame_sound);
  CUE(R_S0, 48, 1, 21);
  KIT_CALL(0x09b2d56c, actor_motion_frame_sound);
  CUE(R_S0, 84, 3, 21);
  KIT_CALL(0x09b2d580, actor_motion_frame_sound);
  CUE(R_S0, 98, 2, 17);
  KIT_CALL(0x09b2d594, actor_motion_frame_sound);
  CUE(R_S0, 104, 3, 21);
  KIT_CALL(0x09b2d5a8, actor_motion_frame_sound);
  CUE(R_S0, 124, 2, 17);
  KIT_CALL(0x09b2d5bc, actor_motion_frame_sound);
  CUE(R_S0, 134, 3, 21);
  KIT_CALL(0x09b2d5d0, actor_motion_frame_sound);
  CUE(R_S0, 148, 2, 17);
  KIT_CALL(0x09b2d5e4, actor_motion_frame_sound);
  CUE(R_S0, 156, 3, 21);
  KIT_CALL(0x09b2d5f8, actor_motion_frame_sound);
  CUE(R_S0, 192, 0, 17);
  KIT_CALL(0x09b2d60c, actor_motion_frame_sound);
  CUE(R_S0, 218, 1, 21);
  KIT_CALL(0x09b2d620, actor_motion_frame_sound);
  CUE(R_S0, 192, 9, 6);
  KIT_CALL(0x09b2d634, actor_motion_frame_sound);
  CUE(R_S0, 194, 13, 10);
  KIT_CALL(0x09b2d648, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d658 psp_func_09B2D658: a motion sound case.
  KIT_LABEL(0x09b2d658);  // psp_func_09B2D658
  // The first draw favours 66 with weight 6 against 67 with weight 2 and feeds the plain cue on
  // frame 4. Among the fixed rows, joints 17 and 21 have sounds 0 and 1, while joints 26 and 30
  // have 6 and 7, so the two pairs of joints sound different in this list.
  PICK(66, 6, 67, 2);
  KIT_CALL(0x09b2d66c, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d680, actor_motion_frame_sound);
  PICK(67, 2, 67, 6);
  KIT_CALL(0x09b2d69c, eboot::random_pick_two_weighted);
  CUE(R_S0, 66, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d6b0, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 17);
  KIT_CALL(0x09b2d6c4, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL(0x09b2d6d8, actor_motion_frame_sound);
  CUE(R_S0, 42, 6, 26);
  KIT_CALL(0x09b2d6ec, actor_motion_frame_sound);
  CUE(R_S0, 22, 7, 30);
  KIT_CALL(0x09b2d700, actor_motion_frame_sound);
  CUE(R_S0, 26, 13, 6);
  KIT_CALL(0x09b2d714, actor_motion_frame_sound);
  CUE(R_S0, 56, 16, 6);
  KIT_CALL(0x09b2d728, actor_motion_frame_sound);
  CUE(R_S0, 66, 20, 10);
  KIT_CALL(0x09b2d73c, actor_motion_frame_sound);
  CUE(R_S0, 60, 14, 2);
  KIT_CALL(0x09b2d750, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d760 psp_func_09B2D760: a motion sound case.
  KIT_LABEL(0x09b2d760);  // psp_func_09B2D760
  // The partner of 0x09b2d034. Draw, frames and sounds agree, and the one joint that changes is
  // that of sound 29 on frame 36, which is 10 here. The two rows at joint 2 are the same in both
  // cases, since that joint is not exchanged in the mirrored lists.
  PICK(78, 4, 79, 4);
  KIT_CALL(0x09b2d774, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d788, actor_motion_frame_sound);
  CUE(R_S0, 28, 19, 2);
  KIT_CALL(0x09b2d79c, actor_motion_frame_sound);
  CUE(R_S0, 36, 29, 10);
  KIT_CALL(0x09b2d7b0, actor_motion_frame_sound);
  CUE(R_S0, 50, 14, 2);
  KIT_CALL(0x09b2d7c4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d7d4 psp_func_09B2D7D4: a motion sound case.
  KIT_LABEL(0x09b2d7d4);  // psp_func_09B2D7D4
  // Mirrors 0x09b2d0a8: sound 0 moves from joint 17 to 26, sound 1 from 21 to 30 and sound 15 from
  // 6 to 10, on the same frames. The two opening rows, at joints 14 and 2, are equal in both
  // cases.
  CUE_ON_A0(4, 49, 14);
  KIT_CALL(0x09b2d7dc, actor_motion_frame_sound);
  CUE(R_S0, 12, 14, 2);
  KIT_CALL(0x09b2d7f0, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 26);
  KIT_CALL(0x09b2d804, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL(0x09b2d818, actor_motion_frame_sound);
  CUE(R_S0, 2, 1, 30);
  KIT_CALL(0x09b2d82c, actor_motion_frame_sound);
  CUE(R_S0, 38, 1, 30);
  KIT_CALL(0x09b2d840, actor_motion_frame_sound);
  CUE(R_S0, 4, 15, 10);
  KIT_CALL(0x09b2d854, actor_motion_frame_sound);
  CUE(R_S0, 54, 15, 10);
  KIT_CALL(0x09b2d868, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d878 psp_func_09B2D878: a motion sound case.
  KIT_LABEL(0x09b2d878);  // psp_func_09B2D878
  // Two draws from the same pair with opposite weights: 66 is the heavier one for frame 4 and 67
  // for frame 66. The fixed cues have the frames and sounds of those in 0x09b2d658 with joints 17
  // and 26, 21 and 30, and 6 and 10 exchanged, so sound 6 on frame 42 is at joint 17 here.
  PICK(66, 6, 67, 2);
  KIT_CALL(0x09b2d88c, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d8a0, actor_motion_frame_sound);
  PICK(66, 2, 67, 6);
  KIT_CALL(0x09b2d8bc, eboot::random_pick_two_weighted);
  CUE(R_S0, 66, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2d8d0, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL(0x09b2d8e4, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL(0x09b2d8f8, actor_motion_frame_sound);
  CUE(R_S0, 42, 6, 17);
  KIT_CALL(0x09b2d90c, actor_motion_frame_sound);
  CUE(R_S0, 22, 7, 21);
  KIT_CALL(0x09b2d920, actor_motion_frame_sound);
  CUE(R_S0, 26, 13, 10);
  KIT_CALL(0x09b2d934, actor_motion_frame_sound);
  CUE(R_S0, 56, 16, 10);
  KIT_CALL(0x09b2d948, actor_motion_frame_sound);
  CUE(R_S0, 66, 20, 6);
  KIT_CALL(0x09b2d95c, actor_motion_frame_sound);
  CUE(R_S0, 60, 14, 2);
  KIT_CALL(0x09b2d970, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2d980 psp_func_09B2D980: a motion sound case.
  KIT_LABEL(0x09b2d980);  // psp_func_09B2D980
  // Both lists open with sound 78 on frame 4 and sound 49 on frame 80. On frame 198 kinds 67 and
  // 87 always get sound 55, while the others get a draw between 60 and 62 with equal weights, so
  // only that group has a call of the picker in this case.
  if (kind_is_67_or_87()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_LABEL(0x09b2d9a0);
    CUE_ON_A0(4, 78, 14);
    KIT_CALL(0x09b2d9a8, actor_motion_frame_sound);
    CUE(R_S0, 80, 49, 14);
    KIT_CALL(0x09b2d9bc, actor_motion_frame_sound);
    CUE(R_S0, 198, 55, 14);
    KIT_CALL(0x09b2d9d0, actor_motion_frame_sound);
    // Sound 0 alternates between joints 17 and 26 on frames 48, 88, 126 and 156, and sound 1
    // between joints 30 and 21 on 60, 94, 134 and 174. Sorted by time the two series interleave,
    // one cue of sound 0 before one of sound 1, though they are listed one after the other.
    CUE(R_S0, 48, 0, 17);
    KIT_CALL(0x09b2d9e4, actor_motion_frame_sound);
    CUE(R_S0, 88, 0, 26);
    KIT_CALL(0x09b2d9f8, actor_motion_frame_sound);
    CUE(R_S0, 126, 0, 17);
    KIT_CALL(0x09b2da0c, actor_motion_frame_sound);
    CUE(R_S0, 156, 0, 26);
    KIT_CALL(0x09b2da20, actor_motion_frame_sound);
    CUE(R_S0, 60, 1, 30);
    KIT_CALL(0x09b2da34, actor_motion_frame_sound);
    CUE(R_S0, 94, 1, 21);
    KIT_CALL(0x09b2da48, actor_motion_frame_sound);
    CUE(R_S0, 134, 1, 30);
    KIT_CALL(0x09b2da5c, actor_motion_frame_sound);
    CUE(R_S0, 174, 1, 21);
    KIT_CALL(0x09b2da70, actor_motion_frame_sound);
    CUE(R_S0, 18, 15, 2);
    KIT_CALL(0x09b2da84, actor_motion_frame_sound);
    CUE(R_S0, 58, 14, 2);
    KIT_CALL(0x09b2da98, actor_motion_frame_sound);
    CUE(R_S0, 88, 17, 2);
    KIT_CALL(0x09b2daac, actor_motion_frame_sound);
    CUE(R_S0, 174, 14, 2);
    KIT_CALL(0x09b2dac0, actor_motion_frame_sound);
    goto cue_exit;
  }
  // Has to agree with the 4 in the first row of the other list if the opening cue is to stay the
  // same for all kinds. An entry at 0x09b2dad0 skips this line and so must bring the frame in a1
  // and the actor in a0.
  kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
  KIT_LABEL(0x09b2dad0);
  CUE_ON_A0_A1(78, 14);
  KIT_CALL(0x09b2dad4, actor_motion_frame_sound);
  CUE(R_S0, 80, 49, 14);
  KIT_CALL(0x09b2dae8, actor_motion_frame_sound);
  PICK(60, 4, 62, 4);
  KIT_CALL(0x09b2db04, eboot::random_pick_two_weighted);
  CUE(R_S0, 198, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2db18, actor_motion_frame_sound);
  CUE(R_S0, 122, 18, 2);
  KIT_CALL(0x09b2db2c, actor_motion_frame_sound);
  CUE(R_S0, 58, 14, 2);
  KIT_CALL(0x09b2db40, actor_motion_frame_sound);
  CUE(R_S0, 18, 1, 30);
  KIT_CALL(0x09b2db54, actor_motion_frame_sound);
  CUE(R_S0, 68, 5, 30);
  KIT_CALL(0x09b2db68, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 26);
  KIT_CALL(0x09b2db7c, actor_motion_frame_sound);
  CUE(R_S0, 48, 6, 17);
  KIT_CALL(0x09b2db90, actor_motion_frame_sound);
  CUE(R_S0, 116, 1, 21);
  KIT_CALL(0x09b2dba4, actor_motion_frame_sound);
  CUE(R_S0, 118, 29, 6);
  KIT_CALL(0x09b2dbb8, actor_motion_frame_sound);
  CUE(R_S0, 128, 29, 10);
  KIT_CALL(0x09b2dbcc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2dbdc psp_func_09B2DBDC: a motion sound case.
  KIT_LABEL(0x09b2dbdc);  // psp_func_09B2DBDC
  // The fixed opening cue comes before the draw, as it relies on the actor still being in a0.
  // Three cues gather near frame 92: sound 15 at joint 6 on 90, sound 14 at joint 2 on 92 and
  // sound 16 at joint 10 on 94, two frames apart.
  CUE_ON_A0(4, 34, 14);
  KIT_CALL(0x09b2dbe4, actor_motion_frame_sound);
  PICK(60, 4, 62, 4);
  KIT_CALL(0x09b2dc00, eboot::random_pick_two_weighted);
  CUE(R_S0, 66, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2dc14, actor_motion_frame_sound);
  CUE(R_S0, 28, 16, 2);
  KIT_CALL(0x09b2dc28, actor_motion_frame_sound);
  CUE(R_S0, 92, 14, 2);
  KIT_CALL(0x09b2dc3c, actor_motion_frame_sound);
  CUE(R_S0, 4, 13, 6);
  KIT_CALL(0x09b2dc50, actor_motion_frame_sound);
  CUE(R_S0, 16, 21, 10);
  KIT_CALL(0x09b2dc64, actor_motion_frame_sound);
  CUE(R_S0, 90, 15, 6);
  KIT_CALL(0x09b2dc78, actor_motion_frame_sound);
  CUE(R_S0, 94, 16, 10);
  KIT_CALL(0x09b2dc8c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2dc9c psp_func_09B2DC9C: a motion sound case.
  KIT_LABEL(0x09b2dc9c);  // psp_func_09B2DC9C
  // Three fixed cues. Sounds 16 and 14 share frame 4 and joint 2 and are issued one after the
  // other, ten frames before the opening row's sound 55 is due.
  CUE_ON_A0(14, 55, 14);
  KIT_CALL(0x09b2dca4, actor_motion_frame_sound);
  CUE(R_S0, 4, 16, 2);
  KIT_CALL(0x09b2dcb8, actor_motion_frame_sound);
  CUE(R_S0, 4, 14, 2);
  KIT_CALL(0x09b2dccc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2dcdc psp_func_09B2DCDC: a motion sound case (with 2 more laid out after it).
  KIT_LABEL(0x09b2dcdc);  // psp_func_09B2DCDC
  // Holds the three sounds of 0x09b2dc9c, with sound 55 on frame 18 instead of 14, and adds four
  // cues at joints 17, 30, 26 and 21 on frames 22, 42, 60 and 64.
  CUE_ON_A0(18, 55, 14);
  KIT_CALL(0x09b2dce4, actor_motion_frame_sound);
  CUE(R_S0, 4, 16, 2);
  KIT_CALL(0x09b2dcf8, actor_motion_frame_sound);
  CUE(R_S0, 4, 14, 2);
  KIT_CALL(0x09b2dd0c, actor_motion_frame_sound);
  CUE(R_S0, 22, 0, 17);
  KIT_CALL(0x09b2dd20, actor_motion_frame_sound);
  CUE(R_S0, 42, 1, 30);
  KIT_CALL(0x09b2dd34, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 26);
  KIT_CALL(0x09b2dd48, actor_motion_frame_sound);
  CUE(R_S0, 64, 1, 21);
  KIT_CALL(0x09b2dd5c, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2dd6c psp_func_09B2DD6C: another case laid out in this body
  KIT_LABEL(0x09b2dd6c);
  // Differs from the next case, 0x09b2ddac, in a single operand: sound 18 on frame 20 is at joint
  // 10 here and at joint 6 there. The other two rows, at joints 14 and 2, are the same, so a
  // change to either of them belongs in both cases.
  CUE_ON_A0(22, 53, 14);
  KIT_CALL(0x09b2dd74, actor_motion_frame_sound);
  CUE(R_S0, 20, 18, 10);
  KIT_CALL(0x09b2dd88, actor_motion_frame_sound);
  CUE(R_S0, 34, 16, 2);
  KIT_CALL(0x09b2dd9c, actor_motion_frame_sound);
  goto cue_exit;
  // 0x09b2ddac psp_func_09B2DDAC: another case laid out in this body
  KIT_LABEL(0x09b2ddac);
  // The mirrored form of the case above. The opening cue on frame 22 is again listed before the
  // one on frame 20, and both are asked for in the same run when a step passes the two frames
  // together.
  CUE_ON_A0(22, 53, 14);
  KIT_CALL(0x09b2ddb4, actor_motion_frame_sound);
  CUE(R_S0, 20, 18, 6);
  KIT_CALL(0x09b2ddc8, actor_motion_frame_sound);
  CUE(R_S0, 34, 16, 2);
  KIT_CALL(0x09b2dddc, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2ddec psp_func_09B2DDEC: a motion sound case.
  KIT_LABEL(0x09b2ddec);  // psp_func_09B2DDEC
  // Twelve fixed cues. Joints 6 and 10 are cued in close succession twice, on frames 16 and 18 and
  // again on 48 and 56, with sounds 9 and 13 the first time and 8 and 9 the second. Joints 17, 30,
  // 26 and 21 follow with sounds 6 and 7 between frames 50 and 100.
  CUE_ON_A0(4, 82, 14);
  KIT_CALL(0x09b2ddf4, actor_motion_frame_sound);
  CUE(R_S0, 8, 15, 2);
  KIT_CALL(0x09b2de08, actor_motion_frame_sound);
  CUE(R_S0, 32, 14, 2);
  KIT_CALL(0x09b2de1c, actor_motion_frame_sound);
  CUE(R_S0, 72, 15, 2);
  KIT_CALL(0x09b2de30, actor_motion_frame_sound);
  CUE(R_S0, 16, 9, 6);
  KIT_CALL(0x09b2de44, actor_motion_frame_sound);
  CUE(R_S0, 18, 13, 10);
  KIT_CALL(0x09b2de58, actor_motion_frame_sound);
  CUE(R_S0, 48, 8, 6);
  KIT_CALL(0x09b2de6c, actor_motion_frame_sound);
  CUE(R_S0, 56, 9, 10);
  KIT_CALL(0x09b2de80, actor_motion_frame_sound);
  CUE(R_S0, 58, 6, 17);
  KIT_CALL(0x09b2de94, actor_motion_frame_sound);
  CUE(R_S0, 50, 7, 30);
  KIT_CALL(0x09b2dea8, actor_motion_frame_sound);
  CUE(R_S0, 86, 6, 26);
  KIT_CALL(0x09b2debc, actor_motion_frame_sound);
  CUE(R_S0, 100, 7, 21);
  KIT_CALL(0x09b2ded0, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2dee0 psp_func_09B2DEE0: a motion sound case.
  KIT_LABEL(0x09b2dee0);  // psp_func_09B2DEE0
  // The list is one group of five cues played twice. The first has frames 14, 12, 16, 40 and 36,
  // the second 62, 60, 64, 90 and 86: the first three rows move by 48 frames, the last two by 50.
  // A single offset would therefore not turn one group into the other.
  PICK(72, 4, 83, 4);
  KIT_CALL(0x09b2def4, eboot::random_pick_two_weighted);
  CUE(R_S0, 14, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2df08, actor_motion_frame_sound);
  CUE(R_S0, 12, 21, 10);
  KIT_CALL(0x09b2df1c, actor_motion_frame_sound);
  CUE(R_S0, 16, 17, 2);
  KIT_CALL(0x09b2df30, actor_motion_frame_sound);
  CUE(R_S0, 40, 6, 17);
  KIT_CALL(0x09b2df44, actor_motion_frame_sound);
  CUE(R_S0, 36, 6, 26);
  KIT_CALL(0x09b2df58, actor_motion_frame_sound);
  // Draws again instead of reusing the first result, so the two groups can get different sounds.
  // The earlier v0 could not be used in any case, since four cue calls and the first group's own
  // cue lie between.
  PICK(72, 4, 83, 4);
  KIT_CALL(0x09b2df74, eboot::random_pick_two_weighted);
  CUE(R_S0, 62, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2df88, actor_motion_frame_sound);
  CUE(R_S0, 60, 21, 10);
  KIT_CALL(0x09b2df9c, actor_motion_frame_sound);
  CUE(R_S0, 64, 17, 2);
  KIT_CALL(0x09b2dfb0, actor_motion_frame_sound);
  CUE(R_S0, 90, 6, 17);
  KIT_CALL(0x09b2dfc4, actor_motion_frame_sound);
  CUE(R_S0, 86, 6, 26);
  KIT_CALL(0x09b2dfd8, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2dfe8 psp_func_09B2DFE8: a motion sound case.
  KIT_LABEL(0x09b2dfe8);  // psp_func_09B2DFE8
  // Fourteen fixed cues from frame 14 to 168. Sound 53 on frame 142 stands second in the list but
  // comes after most of the others in time. Sound 13 ends the list at joints 10 and 6 on frames
  // 164 and 168.
  CUE_ON_A0(14, 32, 14);
  KIT_CALL(0x09b2dff0, actor_motion_frame_sound);
  CUE(R_S0, 142, 53, 14);
  KIT_CALL(0x09b2e004, actor_motion_frame_sound);
  CUE(R_S0, 28, 16, 2);
  KIT_CALL(0x09b2e018, actor_motion_frame_sound);
  CUE(R_S0, 38, 29, 10);
  KIT_CALL(0x09b2e02c, actor_motion_frame_sound);
  CUE(R_S0, 68, 7, 30);
  KIT_CALL(0x09b2e040, actor_motion_frame_sound);
  CUE(R_S0, 72, 6, 17);
  KIT_CALL(0x09b2e054, actor_motion_frame_sound);
  CUE(R_S0, 40, 10, 2);
  KIT_CALL(0x09b2e068, actor_motion_frame_sound);
  CUE(R_S0, 82, 18, 2);
  KIT_CALL(0x09b2e07c, actor_motion_frame_sound);
  CUE(R_S0, 86, 19, 2);
  KIT_CALL(0x09b2e090, actor_motion_frame_sound);
  CUE(R_S0, 92, 14, 2);
  KIT_CALL(0x09b2e0a4, actor_motion_frame_sound);
  CUE(R_S0, 104, 16, 2);
  KIT_CALL(0x09b2e0b8, actor_motion_frame_sound);
  CUE(R_S0, 128, 14, 2);
  KIT_CALL(0x09b2e0cc, actor_motion_frame_sound);
  CUE(R_S0, 164, 13, 10);
  KIT_CALL(0x09b2e0e0, actor_motion_frame_sound);
  CUE(R_S0, 168, 13, 6);
  KIT_CALL(0x09b2e0f4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2e104 psp_func_09B2E104: a motion sound case.
  KIT_LABEL(0x09b2e104);  // psp_func_09B2E104
  // Joint 2 is the busiest here, with seven cues from frame 8 to 188, and the row on frame 184
  // gives it sound 69. Joint 14 has just the two opening rows, on 4 and 40, so the later part of
  // the motion is cued at joint 2 alone once frame 112 is reached.
  CUE_ON_A0(4, 42, 14);
  KIT_CALL(0x09b2e10c, actor_motion_frame_sound);
  CUE(R_S0, 40, 35, 14);
  KIT_CALL(0x09b2e120, actor_motion_frame_sound);
  CUE(R_S0, 68, 6, 26);
  KIT_CALL(0x09b2e134, actor_motion_frame_sound);
  CUE(R_S0, 108, 6, 17);
  KIT_CALL(0x09b2e148, actor_motion_frame_sound);
  CUE(R_S0, 8, 15, 2);
  KIT_CALL(0x09b2e15c, actor_motion_frame_sound);
  CUE(R_S0, 112, 14, 2);
  KIT_CALL(0x09b2e170, actor_motion_frame_sound);
  CUE(R_S0, 184, 69, 2);
  KIT_CALL(0x09b2e184, actor_motion_frame_sound);
  CUE(R_S0, 148, 26, 2);
  KIT_CALL(0x09b2e198, actor_motion_frame_sound);
  CUE(R_S0, 156, 16, 2);
  KIT_CALL(0x09b2e1ac, actor_motion_frame_sound);
  CUE(R_S0, 180, 25, 2);
  KIT_CALL(0x09b2e1c0, actor_motion_frame_sound);
  CUE(R_S0, 188, 17, 2);
  KIT_CALL(0x09b2e1d4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2e1e4 psp_func_09B2E1E4: a motion sound case.
  KIT_LABEL(0x09b2e1e4);  // psp_func_09B2E1E4
  // Four cues and none of them at joint 14 or 2. The first two share frame 68, at joints 26 and
  // 30, and the first of them relies on the actor left in a0 by the switch.
  CUE_ON_A0(68, 0, 26);
  KIT_CALL(0x09b2e1ec, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 30);
  KIT_CALL(0x09b2e200, actor_motion_frame_sound);
  CUE(R_S0, 94, 0, 21);
  KIT_CALL(0x09b2e214, actor_motion_frame_sound);
  CUE(R_S0, 106, 1, 17);
  KIT_CALL(0x09b2e228, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2e238 psp_func_09B2E238: a motion sound case.
  KIT_LABEL(0x09b2e238);  // psp_func_09B2E238
  // Two draws between 55 and 56 with the weights turned round, so frame 10 leans to 55 and frame
  // 44 to 56. At joint 2 sounds 16 and 17 alternate on frames 4, 22, 36 and 54, the second of each
  // pair 18 frames after the first.
  PICK(55, 6, 56, 2);
  KIT_CALL(0x09b2e24c, eboot::random_pick_two_weighted);
  CUE(R_S0, 10, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e260, actor_motion_frame_sound);
  PICK(55, 2, 56, 6);
  KIT_CALL(0x09b2e27c, eboot::random_pick_two_weighted);
  CUE(R_S0, 44, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e290, actor_motion_frame_sound);
  CUE(R_S0, 4, 16, 2);
  KIT_CALL(0x09b2e2a4, actor_motion_frame_sound);
  CUE(R_S0, 22, 17, 2);
  KIT_CALL(0x09b2e2b8, actor_motion_frame_sound);
  CUE(R_S0, 36, 16, 2);
  KIT_CALL(0x09b2e2cc, actor_motion_frame_sound);
  CUE(R_S0, 54, 17, 2);
  KIT_CALL(0x09b2e2e0, actor_motion_frame_sound);
  CUE(R_S0, 76, 14, 2);
  KIT_CALL(0x09b2e2f4, actor_motion_frame_sound);
  CUE(R_S0, 38, 0, 26);
  KIT_CALL(0x09b2e308, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 17);
  KIT_CALL(0x09b2e31c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b2e32c psp_func_09B2E32C: a motion sound case.
  KIT_LABEL(0x09b2e32c);  // psp_func_09B2E32C
  // From frame 100 on, the cues at joint 2 cycle through sounds 15, 16 and 17 in a fixed order:
  // 100, 150 and 170, then 204, 222 and 248, then 272, 296 and 320, and 15 once more on 342. That
  // last one falls together with sound 44 at joint 14.
  CUE_ON_A0(6, 35, 14);
  KIT_CALL(0x09b2e334, actor_motion_frame_sound);
  CUE(R_S0, 342, 44, 14);
  KIT_CALL(0x09b2e348, actor_motion_frame_sound);
  CUE(R_S0, 6, 14, 2);
  KIT_CALL(0x09b2e35c, actor_motion_frame_sound);
  CUE(R_S0, 100, 15, 2);
  KIT_CALL(0x09b2e370, actor_motion_frame_sound);
  CUE(R_S0, 150, 16, 2);
  KIT_CALL(0x09b2e384, actor_motion_frame_sound);
  CUE(R_S0, 170, 17, 2);
  KIT_CALL(0x09b2e398, actor_motion_frame_sound);
  CUE(R_S0, 204, 15, 2);
  KIT_CALL(0x09b2e3ac, actor_motion_frame_sound);
  CUE(R_S0, 222, 16, 2);
  KIT_CALL(0x09b2e3c0, actor_motion_frame_sound);
  CUE(R_S0, 248, 17, 2);
  KIT_CALL(0x09b2e3d4, actor_motion_frame_sound);
  CUE(R_S0, 272, 15, 2);
  KIT_CALL(0x09b2e3e8, actor_motion_frame_sound);
  CUE(R_S0, 296, 16, 2);
  KIT_CALL(0x09b2e3fc, actor_motion_frame_sound);
  CUE(R_S0, 320, 17, 2);
  KIT_CALL(0x09b2e410, actor_motion_frame_sound);
  // The last cue of the last case. No goto follows its call, because the exit comes next in the
  // body and is reached by falling through. A case added behind this one would need a jump to the
  // exit here first.
  CUE(R_S0, 342, 15, 2);
  KIT_CALL(0x09b2e424, actor_motion_frame_sound);
  // 0x09b2e42c timeline_shared_epilogue: the exit of the switch and of every case
cue_exit:;
  // The calls have left their own return addresses in ra, so the saved one is fetched from the
  // frame. The early way out for an id outside the table also passes here; no call was made on it,
  // and the reload just gives back the same value. It must be done while the frame is still open.
  KIT_FRAME_RELOAD_RA();
cue_exit_no_ra:;
  KIT_LABEL(0x09b2e430);  // timeline_shared_epilogue_no_ra
  // Restores the other saved register, s0, which has held the actor until now and belongs to the
  // caller again after this. An entry at 0x09b2e430 must have the right return address in ra
  // already, as the case at 0x09b291bc does, because the slot for it is not read from here on.
  KIT_FRAME_RESTORE_AFTER_RA();
  // 0x09b2e434 psp_func_09B2E434: the exit's return (jr ra with the frame's release in its delay
  // slot): releases the switch's 16-byte frame and returns through ra as it stands.
  KIT_LABEL(0x09b2e434);
  // Comes after both restores, since the slots are found relative to the stack pointer that this
  // step moves back by 16. An entry at 0x09b2e434 gets only the release and the return, so s0 and
  // ra have to be in their final state by then.
  KIT_FRAME_RELEASE();
  // Goes to the address in ra, which on the ordinary ways out is the one the switch was called
  // with. No result is set for the caller: v0 holds whatever the last call or, for an id outside
  // the table, the index calculation has left in it.
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
