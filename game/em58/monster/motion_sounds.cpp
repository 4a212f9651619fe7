// The em58 monster's motion sounds: the dispatcher that runs the sound-cue timeline of the motion
// layer 0 plays, and the fifty timelines, each a fixed list of cues (a sound at a joint when the
// motion passes a frame, some with a sound drawn from two by weight), ending in its epilogue.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

// Subtracted from the motion id to get a table slot, so motion 1001 uses slot 0.
constexpr u32 FIRST_TIMED_MOTION = 1001;
// The number of table slots: the last one is 66, for motion 1001 + 66 = 1067. This bound is the
// only check before the jump, so it must not exceed the length of the table in guest memory.
constexpr u32 TIMED_MOTIONS = 67;
// The third argument of the sound_group_byte_get call in the dispatcher, next to the area.
constexpr u32 SOUND_BANK_KIND = 2;

}  // namespace

// The registers of a cue: the actor (s1), the frame, the sound and the joint.
#define EM58_CUE_ARGS(F, S, J)      \
  reg(R_A0) = reg(R_S1);            \
  reg(R_A1) = static_cast<u32>(F);  \
  reg(R_A2) = static_cast<u32>(S);  \
  reg(R_A3) = static_cast<u32>(J)
// A cue: sound S at joint J when the motion passes frame F; with X, X in place of the kind's value.
// R is the cue's resume entry, the address after its call.
#define EM58_CUE(R, F, S, J) \
  EM58_CUE_ARGS(F, S, J);    \
  KIT_CALL((R) - 8u, game_task::actor_motion_frame_sound);
// X travels in t0, the fifth argument register, and each use in this file passes 4. A sound given
// as v0 survives the setup, because only a0 to a3 and t0 are written before the call. The macro is
// a run of plain statements that ends in its own semicolon, so it must not be the body of an if
// without braces.
#define EM58_CUE_X(R, F, S, J, X)     \
  EM58_CUE_ARGS(F, S, J);             \
  reg(R_T0) = static_cast<u32>(X);    \
  KIT_CALL((R) - 8u, game_task::actor_motion_frame_sound_ex);

// 0x09d21b58 em58_motion_sound_dispatch: a0 = monster; notes the layer-0 motion, refreshes the
// sound word in the current area, and runs the timeline of motions 1001 to 1067 through the motion
// table. 16-byte frame: s0 = monster + 1936 at +4, s1 = monster at +8, ra at +12, which the
// timelines run inside (the actor in s1); 0x09d258d8 is their epilogue (0x09d258dc its release).
KIT_ENTRIES(em58_motion_sound_dispatch, inner(0x09d21b80), inner(0x09d21b88), inner(0x09d21bac),
            inner(0x09d21bb4), inner(0x09d21be0), resume(0x09d21bfc), resume(0x09d21c10), resume(0x09d21c2c),
            resume(0x09d21c44), resume(0x09d21c60), resume(0x09d21c78), resume(0x09d21c94), resume(0x09d21cac),
            resume(0x09d21cc8), resume(0x09d21ce0), resume(0x09d21cfc), resume(0x09d21d10), resume(0x09d21d2c),
            resume(0x09d21d40), resume(0x09d21d5c), resume(0x09d21d70), resume(0x09d21d8c), resume(0x09d21da0),
            resume(0x09d21dbc), resume(0x09d21dd0), resume(0x09d21dec), resume(0x09d21e00), resume(0x09d21e1c),
            resume(0x09d21e30), resume(0x09d21e4c), resume(0x09d21e60), inner(0x09d21e68), resume(0x09d21e7c),
            resume(0x09d21e98), resume(0x09d21eac), resume(0x09d21ec4), resume(0x09d21edc), resume(0x09d21ef4),
            resume(0x09d21f10), resume(0x09d21f24), resume(0x09d21f40), resume(0x09d21f54), resume(0x09d21f70),
            resume(0x09d21f84), inner(0x09d21f8c), resume(0x09d21fa0), resume(0x09d21fbc), resume(0x09d21fd0),
            resume(0x09d21fe8), resume(0x09d22000), resume(0x09d22018), resume(0x09d22034), resume(0x09d22048),
            resume(0x09d22064), resume(0x09d22078), resume(0x09d22094), resume(0x09d220a8), resume(0x09d220c4),
            resume(0x09d220d8), inner(0x09d220e0), resume(0x09d220f4), resume(0x09d22108), resume(0x09d2211c),
            resume(0x09d22134), inner(0x09d2213c), resume(0x09d22154), resume(0x09d2216c), resume(0x09d22184),
            resume(0x09d221a0), resume(0x09d221b4), resume(0x09d221d0), resume(0x09d221e4), resume(0x09d221f8),
            resume(0x09d2220c), resume(0x09d22228), resume(0x09d2223c), resume(0x09d22250), resume(0x09d22264),
            resume(0x09d22280), resume(0x09d22294), resume(0x09d222b0), resume(0x09d222c4), resume(0x09d222d8),
            resume(0x09d222ec), resume(0x09d22308), resume(0x09d2231c), resume(0x09d22330), resume(0x09d22344),
            inner(0x09d2234c), resume(0x09d22360), resume(0x09d22374), resume(0x09d22388), resume(0x09d223a4),
            resume(0x09d223b8), resume(0x09d223d4), resume(0x09d223e8), resume(0x09d22404), resume(0x09d22418),
            resume(0x09d22434), resume(0x09d22448), resume(0x09d22460), resume(0x09d22478), inner(0x09d22480),
            resume(0x09d22494), resume(0x09d224b0), resume(0x09d224c4), resume(0x09d224e0), resume(0x09d224f4),
            resume(0x09d22510), resume(0x09d22524), resume(0x09d22540), resume(0x09d22554), resume(0x09d2256c),
            resume(0x09d22584), resume(0x09d22598), inner(0x09d225a0), resume(0x09d225b4), resume(0x09d225cc),
            resume(0x09d225e4), resume(0x09d225fc), resume(0x09d22618), resume(0x09d2262c), resume(0x09d22648),
            resume(0x09d2265c), resume(0x09d22678), resume(0x09d2268c), inner(0x09d22694), resume(0x09d226a8),
            resume(0x09d226bc), resume(0x09d226d0), resume(0x09d226e4), resume(0x09d226f8), resume(0x09d22710),
            resume(0x09d22728), resume(0x09d2273c), resume(0x09d22750), resume(0x09d22768), resume(0x09d22784),
            resume(0x09d22798), resume(0x09d227b4), resume(0x09d227c8), inner(0x09d227d0), resume(0x09d227e4),
            resume(0x09d227f8), resume(0x09d22814), resume(0x09d22828), resume(0x09d22844), resume(0x09d22858),
            inner(0x09d22860), resume(0x09d22874), resume(0x09d22888), resume(0x09d2289c), resume(0x09d228b4),
            resume(0x09d228d0), resume(0x09d228e4), resume(0x09d22900), resume(0x09d22914), resume(0x09d22928),
            resume(0x09d2293c), resume(0x09d22958), resume(0x09d2296c), resume(0x09d22980), resume(0x09d22994),
            resume(0x09d229b0), resume(0x09d229c4), resume(0x09d229e0), resume(0x09d229f4), resume(0x09d22a10),
            resume(0x09d22a24), resume(0x09d22a40), resume(0x09d22a54), resume(0x09d22a70), resume(0x09d22a84),
            resume(0x09d22aa0), resume(0x09d22ab4), resume(0x09d22acc), inner(0x09d22ad4), resume(0x09d22ae8),
            resume(0x09d22b04), resume(0x09d22b18), resume(0x09d22b34), resume(0x09d22b48), resume(0x09d22b5c),
            resume(0x09d22b78), resume(0x09d22b8c), resume(0x09d22ba0), resume(0x09d22bbc), resume(0x09d22bd0),
            resume(0x09d22be4), resume(0x09d22c00), resume(0x09d22c14), resume(0x09d22c28), resume(0x09d22c44),
            resume(0x09d22c58), resume(0x09d22c6c), inner(0x09d22c74), resume(0x09d22c90), resume(0x09d22ca4),
            resume(0x09d22cc0), resume(0x09d22cd4), resume(0x09d22cf0), resume(0x09d22d04), resume(0x09d22d20),
            resume(0x09d22d34), resume(0x09d22d50), resume(0x09d22d68), resume(0x09d22d84), resume(0x09d22d9c),
            inner(0x09d22da4), resume(0x09d22db8), resume(0x09d22dd4), resume(0x09d22de8), resume(0x09d22e04),
            resume(0x09d22e18), resume(0x09d22e2c), inner(0x09d22e34), resume(0x09d22e48), resume(0x09d22e5c),
            resume(0x09d22e78), resume(0x09d22e8c), resume(0x09d22ea8), resume(0x09d22ebc), resume(0x09d22ed0),
            resume(0x09d22ee4), resume(0x09d22efc), inner(0x09d22f04), resume(0x09d22f20), resume(0x09d22f38),
            resume(0x09d22f4c), resume(0x09d22f68), resume(0x09d22f7c), resume(0x09d22f98), resume(0x09d22fac),
            inner(0x09d22fb4), resume(0x09d22fd0), resume(0x09d22fe8), resume(0x09d22ffc), resume(0x09d23018),
            resume(0x09d2302c), resume(0x09d23048), resume(0x09d2305c), inner(0x09d23064), resume(0x09d23078),
            resume(0x09d23094), resume(0x09d230a8), resume(0x09d230c4), resume(0x09d230d8), resume(0x09d230f4),
            resume(0x09d2310c), resume(0x09d23128), resume(0x09d23140), resume(0x09d2315c), resume(0x09d23170),
            resume(0x09d2318c), resume(0x09d231a0), inner(0x09d231a8), resume(0x09d231c0), resume(0x09d231d4),
            resume(0x09d231e8), resume(0x09d23200), resume(0x09d23214), resume(0x09d23228), resume(0x09d23240),
            resume(0x09d2325c), resume(0x09d23270), resume(0x09d2328c), resume(0x09d232a0), resume(0x09d232bc),
            resume(0x09d232d4), resume(0x09d232f0), resume(0x09d23308), inner(0x09d23310), resume(0x09d23328),
            resume(0x09d2333c), resume(0x09d23350), resume(0x09d23368), resume(0x09d2337c), resume(0x09d23390),
            resume(0x09d233a8), resume(0x09d233c4), resume(0x09d233d8), resume(0x09d233f4), resume(0x09d23408),
            resume(0x09d23424), resume(0x09d2343c), resume(0x09d23458), resume(0x09d23470), inner(0x09d23478),
            resume(0x09d23490), resume(0x09d234a4), resume(0x09d234bc), resume(0x09d234d0), resume(0x09d234e4),
            resume(0x09d23500), resume(0x09d23514), resume(0x09d23530), resume(0x09d23544), resume(0x09d23560),
            resume(0x09d23578), resume(0x09d23594), resume(0x09d235ac), inner(0x09d235b4), resume(0x09d235cc),
            resume(0x09d235e0), resume(0x09d235f8), resume(0x09d2360c), resume(0x09d23620), resume(0x09d2363c),
            resume(0x09d23650), resume(0x09d2366c), resume(0x09d23680), resume(0x09d2369c), resume(0x09d236b4),
            resume(0x09d236d0), resume(0x09d236e8), inner(0x09d236f0), resume(0x09d2370c), resume(0x09d23720),
            resume(0x09d2373c), resume(0x09d23750), resume(0x09d23764), resume(0x09d23778), resume(0x09d23794),
            resume(0x09d237a8), resume(0x09d237c4), resume(0x09d237d8), resume(0x09d237ec), resume(0x09d23800),
            resume(0x09d2381c), resume(0x09d23830), resume(0x09d2384c), resume(0x09d23860), resume(0x09d2387c),
            resume(0x09d23890), resume(0x09d238ac), resume(0x09d238c0), resume(0x09d238dc), resume(0x09d238f0),
            resume(0x09d2390c), resume(0x09d23924), inner(0x09d2392c), resume(0x09d23948), resume(0x09d2395c),
            resume(0x09d23978), resume(0x09d2398c), resume(0x09d239a0), resume(0x09d239b4), resume(0x09d239d0),
            resume(0x09d239e4), resume(0x09d23a00), resume(0x09d23a14), resume(0x09d23a28), resume(0x09d23a3c),
            resume(0x09d23a58), resume(0x09d23a6c), resume(0x09d23a88), resume(0x09d23a9c), resume(0x09d23ab8),
            resume(0x09d23acc), resume(0x09d23ae8), resume(0x09d23afc), resume(0x09d23b18), resume(0x09d23b2c),
            resume(0x09d23b48), resume(0x09d23b60), inner(0x09d23b68), resume(0x09d23b80), resume(0x09d23b94),
            resume(0x09d23bac), resume(0x09d23bc4), resume(0x09d23bd8), resume(0x09d23bec), resume(0x09d23c00),
            resume(0x09d23c14), resume(0x09d23c28), resume(0x09d23c44), resume(0x09d23c58), resume(0x09d23c74),
            resume(0x09d23c88), resume(0x09d23ca0), resume(0x09d23cb8), inner(0x09d23cc0), resume(0x09d23cdc),
            resume(0x09d23cf0), resume(0x09d23d0c), resume(0x09d23d20), resume(0x09d23d3c), resume(0x09d23d50),
            resume(0x09d23d68), resume(0x09d23d80), resume(0x09d23d9c), resume(0x09d23db0), resume(0x09d23dcc),
            resume(0x09d23de0), resume(0x09d23dfc), resume(0x09d23e10), resume(0x09d23e2c), resume(0x09d23e40),
            inner(0x09d23e48), resume(0x09d23e60), resume(0x09d23e74), resume(0x09d23e90), resume(0x09d23ea4),
            resume(0x09d23ec0), resume(0x09d23ed4), resume(0x09d23ef0), resume(0x09d23f04), resume(0x09d23f20),
            resume(0x09d23f34), resume(0x09d23f4c), resume(0x09d23f64), inner(0x09d23f6c), resume(0x09d23f80),
            resume(0x09d23f94), resume(0x09d23fa8), resume(0x09d23fbc), inner(0x09d23fc4), resume(0x09d23fdc),
            resume(0x09d23ff4), resume(0x09d2400c), resume(0x09d24024), resume(0x09d2403c), resume(0x09d24054),
            resume(0x09d2406c), resume(0x09d24084), resume(0x09d2409c), resume(0x09d240b4), inner(0x09d240bc),
            resume(0x09d240d0), resume(0x09d240e4), resume(0x09d24100), resume(0x09d24114), resume(0x09d24130),
            resume(0x09d24144), resume(0x09d24160), resume(0x09d24174), resume(0x09d24190), resume(0x09d241a4),
            inner(0x09d241ac), resume(0x09d241c0), resume(0x09d241d4), resume(0x09d241e8), resume(0x09d24200),
            resume(0x09d24218), resume(0x09d24230), resume(0x09d2424c), resume(0x09d24264), resume(0x09d24280),
            resume(0x09d24294), resume(0x09d242b0), resume(0x09d242c4), inner(0x09d242cc), resume(0x09d242e4),
            resume(0x09d242f8), resume(0x09d2430c), resume(0x09d24324), resume(0x09d2433c), resume(0x09d24358),
            resume(0x09d24370), resume(0x09d2438c), resume(0x09d243a0), resume(0x09d243bc), resume(0x09d243d0),
            inner(0x09d243d8), resume(0x09d243ec), resume(0x09d24400), resume(0x09d2441c), resume(0x09d24430),
            resume(0x09d2444c), resume(0x09d24460), resume(0x09d24478), resume(0x09d2448c), inner(0x09d24494),
            resume(0x09d244a8), resume(0x09d244bc), resume(0x09d244d0), resume(0x09d244ec), resume(0x09d24500),
            resume(0x09d2451c), resume(0x09d24530), resume(0x09d24548), resume(0x09d24564), resume(0x09d24578),
            resume(0x09d24594), resume(0x09d245a8), resume(0x09d245c4), resume(0x09d245d8), resume(0x09d245f4),
            resume(0x09d24608), inner(0x09d24610), resume(0x09d24628), resume(0x09d24644), resume(0x09d2465c),
            resume(0x09d24670), resume(0x09d2468c), resume(0x09d246a0), resume(0x09d246bc), resume(0x09d246d0),
            resume(0x09d246ec), resume(0x09d24700), resume(0x09d2471c), resume(0x09d24730), inner(0x09d24738),
            resume(0x09d2474c), resume(0x09d24760), resume(0x09d24774), resume(0x09d24788), inner(0x09d24790),
            resume(0x09d247a4), resume(0x09d247b8), resume(0x09d247cc), resume(0x09d247e0), resume(0x09d247f4),
            resume(0x09d24810), resume(0x09d24828), resume(0x09d2483c), inner(0x09d24844), resume(0x09d2485c),
            resume(0x09d24878), resume(0x09d2488c), resume(0x09d248a8), resume(0x09d248bc), resume(0x09d248d8),
            resume(0x09d248ec), resume(0x09d24908), resume(0x09d2491c), resume(0x09d24930), resume(0x09d24948),
            resume(0x09d24960), inner(0x09d24968), resume(0x09d24984), resume(0x09d24998), resume(0x09d249b4),
            resume(0x09d249c8), resume(0x09d249e4), resume(0x09d249f8), resume(0x09d24a14), resume(0x09d24a28),
            resume(0x09d24a3c), resume(0x09d24a50), resume(0x09d24a68), inner(0x09d24a70), resume(0x09d24a88),
            resume(0x09d24a9c), resume(0x09d24ab8), resume(0x09d24acc), resume(0x09d24ae8), resume(0x09d24afc),
            resume(0x09d24b14), resume(0x09d24b2c), resume(0x09d24b44), resume(0x09d24b5c), resume(0x09d24b74),
            inner(0x09d24b7c), resume(0x09d24b90), resume(0x09d24bac), resume(0x09d24bc0), resume(0x09d24bdc),
            resume(0x09d24bf0), resume(0x09d24c04), resume(0x09d24c1c), resume(0x09d24c34), resume(0x09d24c4c),
            resume(0x09d24c64), resume(0x09d24c78), resume(0x09d24c8c), resume(0x09d24ca8), resume(0x09d24cbc),
            resume(0x09d24cd8), resume(0x09d24cec), resume(0x09d24d08), resume(0x09d24d1c), resume(0x09d24d38),
            resume(0x09d24d4c), inner(0x09d24d54), resume(0x09d24d68), resume(0x09d24d7c), resume(0x09d24d98),
            resume(0x09d24dac), resume(0x09d24dc8), resume(0x09d24ddc), resume(0x09d24df4), resume(0x09d24e10),
            resume(0x09d24e24), resume(0x09d24e40), resume(0x09d24e54), resume(0x09d24e70), resume(0x09d24e84),
            resume(0x09d24ea0), resume(0x09d24eb4), inner(0x09d24ebc), resume(0x09d24ed0), resume(0x09d24eec),
            resume(0x09d24f00), resume(0x09d24f1c), resume(0x09d24f30), resume(0x09d24f4c), resume(0x09d24f64),
            inner(0x09d24f6c), resume(0x09d24f80), resume(0x09d24f9c), resume(0x09d24fb0), resume(0x09d24fcc),
            resume(0x09d24fe0), resume(0x09d24ff4), resume(0x09d25010), resume(0x09d25028), resume(0x09d25044),
            resume(0x09d2505c), resume(0x09d25078), resume(0x09d2508c), resume(0x09d250a8), resume(0x09d250bc),
            inner(0x09d250c4), resume(0x09d250d8), resume(0x09d250f4), resume(0x09d2510c), resume(0x09d25128),
            resume(0x09d2513c), resume(0x09d25158), resume(0x09d2516c), resume(0x09d25180), resume(0x09d25194),
            resume(0x09d251a8), resume(0x09d251bc), resume(0x09d251d8), resume(0x09d251ec), resume(0x09d25208),
            resume(0x09d2521c), inner(0x09d25224), resume(0x09d25238), resume(0x09d2524c), resume(0x09d25264),
            resume(0x09d25278), resume(0x09d2528c), resume(0x09d252a0), resume(0x09d252b4), resume(0x09d252c8),
            resume(0x09d252e4), resume(0x09d252f8), resume(0x09d25314), resume(0x09d25328), resume(0x09d25344),
            resume(0x09d25358), resume(0x09d25374), resume(0x09d25388), resume(0x09d2539c), resume(0x09d253b8),
            resume(0x09d253cc), resume(0x09d253e0), resume(0x09d253f8), resume(0x09d25410), resume(0x09d25428),
            resume(0x09d25444), resume(0x09d25458), resume(0x09d25474), resume(0x09d25488), inner(0x09d25490),
            resume(0x09d254a4), resume(0x09d254c0), resume(0x09d254d4), resume(0x09d254f0), resume(0x09d25508),
            resume(0x09d25524), resume(0x09d25538), resume(0x09d25554), resume(0x09d25568), resume(0x09d25584),
            resume(0x09d25598), inner(0x09d255a0), resume(0x09d255b4), resume(0x09d255d0), resume(0x09d255e4),
            resume(0x09d25600), resume(0x09d25618), resume(0x09d25634), resume(0x09d25648), resume(0x09d25664),
            resume(0x09d25678), resume(0x09d25694), resume(0x09d256a8), inner(0x09d256b0), resume(0x09d256c4),
            resume(0x09d256d8), resume(0x09d256ec), resume(0x09d25708), resume(0x09d2571c), resume(0x09d25734),
            resume(0x09d25750), resume(0x09d25764), resume(0x09d25780), resume(0x09d25794), inner(0x09d2579c),
            resume(0x09d257b0), resume(0x09d257cc), resume(0x09d257e0), resume(0x09d257fc), resume(0x09d25810),
            resume(0x09d2582c), resume(0x09d25840), resume(0x09d2585c), resume(0x09d25870), resume(0x09d2588c),
            resume(0x09d258a4), resume(0x09d258c0), inner(0x09d258d8), inner(0x09d258dc));
// The body makes calls, so ra has to be saved, and it keeps its own values in s0 and s1, which a
// MIPS function must hand back unchanged. The offsets 12, 8 and 4 all lie inside the 16 bytes.
constexpr kit::frame_layout EM58_MOTION_SOUND_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Runs the cue list of the motion on layer 0. It copies the motion id into the monster, may
// refresh the sound word, turns the id into a table slot and jumps to a timeline inside this same
// body. A timeline makes all its calls on every run and tests no frame itself; the frame is an
// argument of the called function. It therefore keeps no position between runs, and its cues need
// not stand in frame order. Every list ends at the epilogue, which undoes the frame opened here.
KIT_BODY(em58_motion_sound_dispatch) {
  KIT_BEGIN(em58_motion_sound_dispatch);
  KIT_FRAME_OPEN(EM58_MOTION_SOUND_DISPATCH_FRAME);
  // The monster stays in s1 for the whole body. Each cue copies it back into a0, which the calls
  // in between have used for other things, so no timeline may write s1. The frame must be open
  // first, since it saves the caller's s1.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM58_MONSTER_STATE);
  // The stored id is read as signed and the actor's as unsigned. For ids below 0x8000 both give
  // the same number, so the store is made just when the motion has changed. The jump below works
  // from this stored copy.
  if (kit::sext16(psp_load_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION)) != psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09d21b78, eboot::actor_id666_matches_record);
  // Only the low byte of the result counts, and the test below asks for exactly 1.
  reg(R_V0) &= 0xFF;
  KIT_LABEL(0x09d21b88);  // in the current area: the sound word from the actor's area
  if (reg(R_V0) == 1) {
    // The manager pointer is read from its global at the time of use, as it is for each draw
    // below. The area is a 16-bit field widened without sign.
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = SOUND_BANK_KIND;
    KIT_CALL(0x09d21ba4, eboot::sound_group_byte_get);
    // The whole of v0 is stored as a word. When the match above fails, the word keeps the value it
    // had before.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  KIT_LABEL(0x09d21bb4);  // the timeline of the motion
  // The signed id less 1001 is then compared as unsigned, so one test covers both ends. Motion
  // 1001 gives 0 and 1067 gives 66, which pass; 1068 gives 67 and fails. Motion 1000 gives
  // 0xFFFFFFFF, and a negative id also wraps to a large number, so both fail.
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION)), FIRST_TIMED_MOTION);
  if (reg(R_V1) < TIMED_MOTIONS) {
    reg(R_A0) = EM58_MOTION_TIMELINES;
    // Slots are four bytes wide: motion 1003 gives slot 2 and reads the word at offset 8. That
    // word is the guest address of the code to run. There are 67 slots for fifty timelines, so
    // some slots must share a target or lead elsewhere, and changing one list can affect more than
    // one motion.
    KIT_JUMP(psp_load_u32(EM58_MOTION_TIMELINES + 4 * reg(R_V1)));
  }
  // A motion without a timeline reloads ra here and then enters at release, past the reload in the
  // epilogue. Each way out thus reloads ra once before the rest of the frame is closed.
  KIT_FRAME_RELOAD_RA();
  goto release;
  // The timelines, in the overlay's order; the last one's last call returns into the epilogue.
  KIT_LABEL(0x09d21be0);
  // After the manager, the arguments are sound, weight, sound, weight: here 13 and 15, with weight
  // 4 each. The two weights of every draw in this body add up to 8. Calls are given their own
  // address, and control comes back 8 bytes later, past the delay slot: 0x09d21bf4 returns to
  // 0x09d21bfc.
  KIT_CALL_WITH(0x09d21bf4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // The draw leaves its sound in v0, and the cue moves it to a2. No other call may come between a
  // draw and its cue, or v0 would hold that call's result instead.
  EM58_CUE(0x09d21c10, 90, reg(R_V0), 3)
  KIT_CALL_WITH(0x09d21c24, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  // Four rounds start here, 104 frames apart: these cues at joint 3 come at 8, 112, 216 and 320.
  // The other choice beside 101 alternates between 102 and 103.
  EM58_CUE_X(0x09d21c44, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d21c58, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                103, 4);
  // The draw is made on every run of the timeline, whether or not the motion has come to frame
  // 112. The sound that counts is the one drawn in the run where the cue is due.
  EM58_CUE_X(0x09d21c78, 112, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d21c8c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d21cac, 216, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d21cc0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                103, 4);
  EM58_CUE_X(0x09d21ce0, 320, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d21cf4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // The same four rounds at joints 7 and 11: frames 12 and 16, then 116 and 120, 220 and 224, 324
  // and 328. Joint 7 draws 3 with weight 5 or 4 with weight 3; joint 11 draws 4 with weight 3 or 5
  // with weight 5. Sound 4 is the lighter choice at both. Many later timelines use this pair of
  // draws.
  EM58_CUE(0x09d21d10, 12, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d21d24, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d21d40, 16, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d21d54, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d21d70, 116, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d21d84, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d21da0, 120, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d21db4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d21dd0, 220, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d21de4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d21e00, 224, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d21e14, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d21e30, 324, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d21e44, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d21e60, 328, reg(R_V0), 11)
  goto epilogue;
  // The first cue listed is due at frame 96, long after the two at frame 6 below it. That works
  // because each call carries its own frame, so the list order does not decide when a sound is
  // due.
  KIT_LABEL(0x09d21e68);
  EM58_CUE(0x09d21e7c, 96, 76, 36)
  KIT_CALL_WITH(0x09d21e90, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // Two cues share frame 6 and joint 3: this drawn sound and the fixed 101 after it. They are
  // separate calls, so one does not replace the other in the list.
  EM58_CUE(0x09d21eac, 6, reg(R_V0), 3)
  EM58_CUE_X(0x09d21ec4, 6, 101, 3, 4)
  EM58_CUE_X(0x09d21edc, 158, 103, 3, 4)
  EM58_CUE_X(0x09d21ef4, 92, 102, 3, 4)
  KIT_CALL_WITH(0x09d21f08, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d21f24, 98, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d21f38, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d21f54, 104, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d21f68, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // The same draw as at frame 6, now due at 92, again together with a second cue at joint 3, the
  // fixed 102 above.
  EM58_CUE(0x09d21f84, 92, reg(R_V0), 3)
  goto epilogue;
  // Matches the timeline before it up to the joint 7 cue at frame 98. The difference is joint 11,
  // which is due at 136 and 248 here and at 104 there. A change to the shared cues has to be made
  // in both lists.
  KIT_LABEL(0x09d21f8c);
  EM58_CUE(0x09d21fa0, 96, 76, 36)
  KIT_CALL_WITH(0x09d21fb4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d21fd0, 6, reg(R_V0), 3)
  EM58_CUE_X(0x09d21fe8, 6, 101, 3, 4)
  EM58_CUE_X(0x09d22000, 158, 103, 3, 4)
  EM58_CUE_X(0x09d22018, 92, 102, 3, 4)
  KIT_CALL_WITH(0x09d2202c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22048, 98, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2205c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d22078, 92, reg(R_V0), 3)
  KIT_CALL_WITH(0x09d2208c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  // The two joint 11 cues are 112 frames apart, 136 and 248, and each has its own draw, so they
  // can get different sounds.
  EM58_CUE(0x09d220a8, 136, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d220bc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d220d8, 248, reg(R_V0), 11)
  goto epilogue;
  // Four fixed cues and no draw, so the list does not read the sound manager pointer. Frame 6 has
  // two of them, at joints 36 and 3.
  KIT_LABEL(0x09d220e0);
  EM58_CUE(0x09d220f4, 6, 83, 36)
  EM58_CUE(0x09d22108, 68, 44, 3)
  EM58_CUE(0x09d2211c, 6, 11, 3)
  EM58_CUE_X(0x09d22134, 12, 103, 3, 4)
  goto epilogue;
  // After three cues of its own, this list holds one group of seven cues twice, the second time
  // 100 frames later. Frames 4, 22, 30, 36, 18, 46 and 36 become 104, 122, 130, 136, 118, 146 and
  // 136, with the same joints and the same fixed sounds.
  KIT_LABEL(0x09d2213c);
  EM58_CUE_X(0x09d22154, 12, 103, 3, 4)
  EM58_CUE_X(0x09d2216c, 104, 102, 3, 4)
  EM58_CUE_X(0x09d22184, 106, 45, 16, 4)
  KIT_CALL_WITH(0x09d22198, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  // The first group starts here. Its draws take 12 or 14 with equal weight, at joints 23, 29 and
  // 8; the sounds at joints 26, 32, 10 and 15 are fixed.
  EM58_CUE(0x09d221b4, 4, reg(R_V0), 23)
  KIT_CALL_WITH(0x09d221c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d221e4, 22, reg(R_V0), 29)
  EM58_CUE(0x09d221f8, 30, 18, 26)
  EM58_CUE(0x09d2220c, 36, 19, 32)
  KIT_CALL_WITH(0x09d22220, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2223c, 18, reg(R_V0), 8)
  EM58_CUE(0x09d22250, 46, 19, 10)
  EM58_CUE(0x09d22264, 36, 21, 15)
  KIT_CALL_WITH(0x09d22278, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  // The second group starts here. A frame changed in one group needs the same change in the other
  // to keep the distance of 100.
  EM58_CUE(0x09d22294, 104, reg(R_V0), 23)
  KIT_CALL_WITH(0x09d222a8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d222c4, 122, reg(R_V0), 29)
  EM58_CUE(0x09d222d8, 130, 18, 26)
  EM58_CUE(0x09d222ec, 136, 19, 32)
  KIT_CALL_WITH(0x09d22300, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2231c, 118, reg(R_V0), 8)
  EM58_CUE(0x09d22330, 146, 19, 10)
  EM58_CUE(0x09d22344, 136, 21, 15)
  goto epilogue;
  // The pair at joints 7 and 11 comes at 8 and 12 and again 104 frames later, at 112 and 116. The
  // joint 3 cues at 50 and 148 are 98 frames apart, so they do not follow that distance.
  KIT_LABEL(0x09d2234c);
  EM58_CUE(0x09d22360, 6, 76, 36)
  EM58_CUE(0x09d22374, 12, 40, 36)
  EM58_CUE(0x09d22388, 48, 17, 3)
  KIT_CALL_WITH(0x09d2239c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d223b8, 8, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d223cc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d223e8, 12, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d223fc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22418, 112, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2242c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22448, 116, reg(R_V0), 11)
  EM58_CUE_X(0x09d22460, 50, 102, 3, 4)
  EM58_CUE_X(0x09d22478, 148, 101, 3, 4)
  goto epilogue;
  // Four cues draw 12 or 14 with equal weight, in two pairs 30 frames apart: joints 26 and 32 at 4
  // and 8, then joints 10 and 15 at 34 and 38. Each joint has its own draw, so the sounds may
  // differ within a pair.
  KIT_LABEL(0x09d22480);
  EM58_CUE(0x09d22494, 4, 81, 36)
  KIT_CALL_WITH(0x09d224a8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d224c4, 4, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d224d8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d224f4, 8, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d22508, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d22524, 34, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d22538, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d22554, 38, reg(R_V0), 15)
  EM58_CUE_X(0x09d2256c, 12, 101, 3, 4)
  EM58_CUE_X(0x09d22584, 82, 101, 3, 4)
  EM58_CUE(0x09d22598, 84, 10, 3)
  goto epilogue;
  // The first cue due is at frame 34, although the list opens with the one for 76. Frame 34 has
  // two sounds at joint 3, 68 and 69, and sound 6 follows there at 38.
  KIT_LABEL(0x09d225a0);
  EM58_CUE(0x09d225b4, 76, 75, 36)
  EM58_CUE_X(0x09d225cc, 34, 68, 3, 4)
  EM58_CUE_X(0x09d225e4, 38, 6, 3, 4)
  EM58_CUE_X(0x09d225fc, 34, 69, 3, 4)
  KIT_CALL_WITH(0x09d22610, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2262c, 172, reg(R_V0), 23)
  KIT_CALL_WITH(0x09d22640, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // This draw is between 13 and 15, while the cues at 172 and 230 around it draw between 12 and
  // 14. The neighbours look alike, so check the sounds when copying a line.
  EM58_CUE(0x09d2265c, 184, reg(R_V0), 29)
  KIT_CALL_WITH(0x09d22670, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2268c, 230, reg(R_V0), 8)
  goto epilogue;
  // Sound 22 is due at four joints in two steps: 26 and 10 at frame 4, then 32 and 15 at frame 8.
  // Frames 18 and 22 are again four apart, with sound 9 at joints 10 and 15 and fixed sounds 19
  // and 20 at joints 42 and 47.
  KIT_LABEL(0x09d22694);
  EM58_CUE(0x09d226a8, 6, 76, 36)
  EM58_CUE(0x09d226bc, 4, 22, 26)
  EM58_CUE(0x09d226d0, 8, 22, 32)
  EM58_CUE(0x09d226e4, 4, 22, 10)
  EM58_CUE(0x09d226f8, 8, 22, 15)
  EM58_CUE_X(0x09d22710, 18, 9, 10, 4)
  EM58_CUE_X(0x09d22728, 22, 9, 15, 4)
  EM58_CUE(0x09d2273c, 18, 19, 42)
  EM58_CUE(0x09d22750, 22, 20, 47)
  EM58_CUE_X(0x09d22768, 66, 103, 3, 4)
  KIT_CALL_WITH(0x09d2277c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // The pair at joints 7 and 11 closes the list at 68 and 72, just after the joint 3 cue at 66.
  EM58_CUE(0x09d22798, 68, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d227ac, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d227c8, 72, reg(R_V0), 11)
  goto epilogue;
  // A short list that is done by frame 12: two fixed cues at 4 and 6, then the drawn pair for
  // joints 7 and 11 at 8 and 12.
  KIT_LABEL(0x09d227d0);
  EM58_CUE(0x09d227e4, 4, 88, 36)
  EM58_CUE(0x09d227f8, 6, 11, 3)
  KIT_CALL_WITH(0x09d2280c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22828, 8, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2283c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22858, 12, reg(R_V0), 11)
  goto epilogue;
  // The cues stand in groups by joint and not by time. The last line is due at frame 20, while the
  // latest frame, 266, stands just before it. To find what sounds at a given moment, the whole
  // list has to be read.
  KIT_LABEL(0x09d22860);
  EM58_CUE(0x09d22874, 4, 70, 36)
  EM58_CUE(0x09d22888, 180, 88, 36)
  EM58_CUE(0x09d2289c, 188, 40, 36)
  EM58_CUE_X(0x09d228b4, 180, 102, 3, 4)
  KIT_CALL_WITH(0x09d228c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d228e4, 14, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d228f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d22914, 38, reg(R_V0), 32)
  EM58_CUE(0x09d22928, 210, 10, 29)
  EM58_CUE(0x09d2293c, 260, 19, 32)
  KIT_CALL_WITH(0x09d22950, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  // Joint 26 has a second cue here, at 242, after its first at 14. Both draw 12 or 14, but
  // separately.
  EM58_CUE(0x09d2296c, 242, reg(R_V0), 26)
  EM58_CUE(0x09d22980, 60, 19, 42)
  EM58_CUE(0x09d22994, 88, 20, 47)
  KIT_CALL_WITH(0x09d229a8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // The pair at joints 7 and 11 comes at 132 and 136 and again 112 frames later, at 244 and 248.
  EM58_CUE(0x09d229c4, 132, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d229d8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d229f4, 136, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d22a08, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22a24, 244, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22a38, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22a54, 248, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d22a68, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // Joints 10 and 15 draw 13 or 15 here, at 220 and 266, unlike joints 26 and 32 above, which draw
  // 12 or 14.
  EM58_CUE(0x09d22a84, 220, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d22a98, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d22ab4, 266, reg(R_V0), 15)
  EM58_CUE_X(0x09d22acc, 20, 101, 3, 4)
  goto epilogue;
  // Three cues share frame 4, at joints 36, 26 and 23. Further down, drawn and fixed cues take
  // turns: the draws of 13 or 15 are due between 4 and 22, and the fixed 19, 21, 19 and 20 between
  // 68 and 98.
  KIT_LABEL(0x09d22ad4);
  EM58_CUE(0x09d22ae8, 4, 82, 36)
  KIT_CALL_WITH(0x09d22afc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22b18, 14, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22b2c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22b48, 18, reg(R_V0), 11)
  EM58_CUE(0x09d22b5c, 4, 18, 26)
  KIT_CALL_WITH(0x09d22b70, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d22b8c, 4, reg(R_V0), 23)
  EM58_CUE(0x09d22ba0, 68, 19, 26)
  KIT_CALL_WITH(0x09d22bb4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d22bd0, 12, reg(R_V0), 29)
  EM58_CUE(0x09d22be4, 98, 21, 32)
  KIT_CALL_WITH(0x09d22bf8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // The joint 13 cue is due at 22, after the joint 8 cue at 18 that is listed below it.
  EM58_CUE(0x09d22c14, 22, reg(R_V0), 13)
  EM58_CUE(0x09d22c28, 86, 19, 15)
  KIT_CALL_WITH(0x09d22c3c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d22c58, 18, reg(R_V0), 8)
  EM58_CUE(0x09d22c6c, 96, 20, 10)
  goto epilogue;
  // Repeats the first two rounds of the first timeline: joint 7 at 12 and 116, joint 11 at 16 and
  // 120, and joint 3 at 8 and 112, with the same sounds and weights. It has no cue at frame 90 and
  // no third or fourth round.
  KIT_LABEL(0x09d22c74);
  KIT_CALL_WITH(0x09d22c88, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22ca4, 12, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22cb8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22cd4, 16, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d22ce8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22d04, 116, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22d18, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22d34, 120, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d22d48, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d22d68, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d22d7c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                103, 4);
  EM58_CUE_X(0x09d22d9c, 112, reg(R_V0), 3, 4)
  goto epilogue;
  // The pair at joints 7 and 11 uses another set of sounds here: joint 7 draws 0 with weight 5 or
  // 1 with weight 3, and joint 11 draws 1 with weight 3 or 2 with weight 5. The weights match
  // those used for 3, 4 and 5, so each sound is three lower.
  KIT_LABEL(0x09d22da4);
  EM58_CUE(0x09d22db8, 12, 82, 36)
  KIT_CALL_WITH(0x09d22dcc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  EM58_CUE(0x09d22de8, 4, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22dfc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d22e18, 8, reg(R_V0), 11)
  EM58_CUE(0x09d22e2c, 6, 17, 36)
  goto epilogue;
  // Frame 72 has two fixed cues at joint 3, sounds 6 and 16, which stand apart in the list. The
  // pair for joints 7 and 11 comes late, at 166 and 170, after the joint 3 cue at 142.
  KIT_LABEL(0x09d22e34);
  EM58_CUE(0x09d22e48, 52, 76, 36)
  EM58_CUE(0x09d22e5c, 72, 6, 3)
  KIT_CALL_WITH(0x09d22e70, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22e8c, 166, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22ea0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22ebc, 170, reg(R_V0), 11)
  EM58_CUE(0x09d22ed0, 6, 10, 3)
  EM58_CUE(0x09d22ee4, 72, 16, 3)
  EM58_CUE_X(0x09d22efc, 142, 103, 3, 4)
  goto epilogue;
  // The drawn sound at joint 3 and the fixed 70 at joint 36 are both due at frame 18. The pair for
  // joints 7 and 11 follows at 24 and 28.
  KIT_LABEL(0x09d22f04);
  KIT_CALL_WITH(0x09d22f18, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d22f38, 18, reg(R_V0), 3, 4)
  EM58_CUE(0x09d22f4c, 18, 70, 36)
  KIT_CALL_WITH(0x09d22f60, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d22f7c, 24, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d22f90, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d22fac, 28, reg(R_V0), 11)
  goto epilogue;
  // The same five sounds sources and joints cannot be told apart from the list above except by
  // frame: joint 3 is due 14 frames sooner, at 4, and joints 7 and 11 are due 20 frames sooner, at
  // 4 and 8. Sound 70 stays at 18.
  KIT_LABEL(0x09d22fb4);
  KIT_CALL_WITH(0x09d22fc8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d22fe8, 4, reg(R_V0), 3, 4)
  EM58_CUE(0x09d22ffc, 18, 70, 36)
  KIT_CALL_WITH(0x09d23010, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d2302c, 4, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23040, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d2305c, 8, reg(R_V0), 11)
  goto epilogue;
  // Six frames hold everything after frame 4: 50, 52, 56, 68 and 92 in order of time, with joints
  // 26, 7, 11, 32 and 3.
  KIT_LABEL(0x09d23064);
  EM58_CUE(0x09d23078, 4, 71, 36)
  KIT_CALL_WITH(0x09d2308c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d230a8, 50, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d230bc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d230d8, 68, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d230ec, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                101, 4);
  // Both choices are 101, so this draw gives 101 whichever side is picked. The call still belongs
  // to the sequence, and its address has its own resume entry.
  EM58_CUE_X(0x09d2310c, 4, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d23120, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 103, 4,
                102, 4);
  // Here the choices are 103 and 102 with equal weight, so the order in which they are written
  // does not favour either.
  EM58_CUE_X(0x09d23140, 92, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d23154, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d23170, 52, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23184, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d231a0, 56, reg(R_V0), 11)
  goto epilogue;
  // This list and the next are a mirrored pair: where this one uses joints 29, 32, 23 and 26, the
  // next uses 23, 26, 29 and 32. The cues with sound 7 are outside the swap and stay at joint 32
  // in both.
  KIT_LABEL(0x09d231a8);
  EM58_CUE_X(0x09d231c0, 4, 72, 36, 4)
  EM58_CUE(0x09d231d4, 4, 10, 29)
  EM58_CUE(0x09d231e8, 64, 21, 32)
  EM58_CUE_X(0x09d23200, 68, 7, 32, 4)
  EM58_CUE(0x09d23214, 98, 12, 23)
  EM58_CUE(0x09d23228, 156, 21, 26)
  EM58_CUE_X(0x09d23240, 172, 7, 32, 4)
  KIT_CALL_WITH(0x09d23254, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  // Uses the draws from 0, 1 and 2 for joints 7 and 11. They are due at 212 and 216, between the
  // joint 3 cues at 122 and 222.
  EM58_CUE(0x09d23270, 212, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23284, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d232a0, 216, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d232b4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  // The two joint 3 cues are 100 frames apart, 122 and 222, and make the same draw of 101 or 102.
  EM58_CUE_X(0x09d232d4, 122, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d232e8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d23308, 222, reg(R_V0), 3, 4)
  goto epilogue;
  // The mirrored form of the list above. Besides the joints, one frame differs: sound 10 is due at
  // 6 here and at 4 there. From the second sound 7 cue, at 172, the two lists run alike to the
  // end.
  KIT_LABEL(0x09d23310);
  EM58_CUE_X(0x09d23328, 4, 72, 36, 4)
  EM58_CUE(0x09d2333c, 6, 10, 23)
  EM58_CUE(0x09d23350, 64, 21, 26)
  EM58_CUE_X(0x09d23368, 68, 7, 32, 4)
  EM58_CUE(0x09d2337c, 98, 12, 29)
  EM58_CUE(0x09d23390, 156, 21, 32)
  EM58_CUE_X(0x09d233a8, 172, 7, 32, 4)
  KIT_CALL_WITH(0x09d233bc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  EM58_CUE(0x09d233d8, 212, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d233ec, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d23408, 216, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d2341c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d2343c, 122, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d23450, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d23470, 222, reg(R_V0), 3, 4)
  goto epilogue;
  // Another mirrored pair starts here, with the next list: sounds 10, 21 and 15 are at joints 29,
  // 32 and 32 here, and at 23, 26 and 26 there. Sound 6 at frame 108 stays at joint 32 in both.
  KIT_LABEL(0x09d23478);
  EM58_CUE_X(0x09d23490, 4, 71, 36, 4)
  EM58_CUE(0x09d234a4, 4, 10, 29)
  EM58_CUE_X(0x09d234bc, 108, 6, 32, 4)
  EM58_CUE(0x09d234d0, 104, 21, 32)
  EM58_CUE(0x09d234e4, 200, 15, 32)
  KIT_CALL_WITH(0x09d234f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  EM58_CUE(0x09d23514, 230, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23528, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d23544, 234, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23558, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  // Due at 180 and then, 100 frames later, at 280. The pair for joints 7 and 11 lies between them,
  // at 230 and 234.
  EM58_CUE_X(0x09d23578, 180, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d2358c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d235ac, 280, reg(R_V0), 3, 4)
  goto epilogue;
  // The mirrored form of the list above, with the same frames throughout. The two must be changed
  // together if their timing is to stay equal.
  KIT_LABEL(0x09d235b4);
  EM58_CUE_X(0x09d235cc, 4, 71, 36, 4)
  EM58_CUE(0x09d235e0, 4, 10, 23)
  EM58_CUE_X(0x09d235f8, 108, 6, 32, 4)
  EM58_CUE(0x09d2360c, 104, 21, 26)
  EM58_CUE(0x09d23620, 200, 15, 26)
  KIT_CALL_WITH(0x09d23634, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  EM58_CUE(0x09d23650, 230, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23664, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d23680, 234, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23694, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d236b4, 180, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d236c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d236e8, 280, reg(R_V0), 3, 4)
  goto epilogue;
  // Forms a mirrored pair with the next list: joints 13, 15, 8 and 10 here are 8, 10, 13 and 15
  // there, at equal frames. Sounds 21, the draw of 12 or 14, and 19 come in that order, at 58, 62
  // and 78 and then at 128, 132 and 156.
  KIT_LABEL(0x09d236f0);
  KIT_CALL_WITH(0x09d23704, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23720, 4, reg(R_V0), 13)
  KIT_CALL_WITH(0x09d23734, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d23750, 62, reg(R_V0), 15)
  EM58_CUE(0x09d23764, 58, 21, 15)
  EM58_CUE(0x09d23778, 78, 19, 15)
  KIT_CALL_WITH(0x09d2378c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d237a8, 52, reg(R_V0), 8)
  KIT_CALL_WITH(0x09d237bc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d237d8, 132, reg(R_V0), 10)
  EM58_CUE(0x09d237ec, 128, 21, 10)
  EM58_CUE(0x09d23800, 156, 19, 10)
  KIT_CALL_WITH(0x09d23814, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  // A third drawn cue for joint 10's side, at 194. It takes 13 or 15, while the one at 132 takes
  // 12 or 14.
  EM58_CUE(0x09d23830, 194, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d23844, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // The later pair, 220 and 224, is listed before the earlier one at 116 and 120; the distance is
  // 104 frames.
  EM58_CUE(0x09d23860, 220, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23874, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23890, 224, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d238a4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d238c0, 116, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d238d4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d238f0, 120, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23904, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d23924, 200, reg(R_V0), 3, 4)
  goto epilogue;
  // The mirrored form of the list above: the joints change sides, while the sounds, weights and
  // frames are the same. From the cue at 220 on, nothing is swapped, because joints 7, 11 and 3
  // are used alike in both.
  KIT_LABEL(0x09d2392c);
  KIT_CALL_WITH(0x09d23940, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d2395c, 4, reg(R_V0), 8)
  KIT_CALL_WITH(0x09d23970, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2398c, 62, reg(R_V0), 10)
  EM58_CUE(0x09d239a0, 58, 21, 10)
  EM58_CUE(0x09d239b4, 78, 19, 10)
  KIT_CALL_WITH(0x09d239c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d239e4, 52, reg(R_V0), 13)
  KIT_CALL_WITH(0x09d239f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  // The second half starts here on the other side: joint 15 now gets at 132, 128 and 156 what
  // joint 10 got at 62, 58 and 78.
  EM58_CUE(0x09d23a14, 132, reg(R_V0), 15)
  EM58_CUE(0x09d23a28, 128, 21, 15)
  EM58_CUE(0x09d23a3c, 156, 19, 15)
  KIT_CALL_WITH(0x09d23a50, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23a6c, 194, reg(R_V0), 15)
  KIT_CALL_WITH(0x09d23a80, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d23a9c, 220, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23ab0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23acc, 224, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23ae0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d23afc, 116, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23b10, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23b2c, 120, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23b40, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 101, 4,
                102, 4);
  EM58_CUE_X(0x09d23b60, 200, reg(R_V0), 3, 4)
  goto epilogue;
  // Sounds 71 and 72 are due at joint 36 exactly 100 frames apart, at 22 and 122, but only the
  // first passes an explicit X.
  KIT_LABEL(0x09d23b68);
  EM58_CUE_X(0x09d23b80, 22, 71, 36, 4)
  EM58_CUE(0x09d23b94, 122, 72, 36)
  EM58_CUE_X(0x09d23bac, 4, 103, 3, 4)
  EM58_CUE_X(0x09d23bc4, 228, 101, 3, 4)
  EM58_CUE(0x09d23bd8, 6, 10, 3)
  EM58_CUE(0x09d23bec, 158, 23, 26)
  EM58_CUE(0x09d23c00, 162, 23, 32)
  EM58_CUE(0x09d23c14, 160, 21, 26)
  EM58_CUE(0x09d23c28, 164, 21, 32)
  KIT_CALL_WITH(0x09d23c3c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // Joints 7 and 11 are due two frames apart here, at 224 and 226, and not four as in many of the
  // other lists. The joint 3 cue with sound 101 follows at 228.
  EM58_CUE(0x09d23c58, 224, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23c6c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23c88, 226, reg(R_V0), 11)
  EM58_CUE_X(0x09d23ca0, 174, 69, 29, 4)
  EM58_CUE_X(0x09d23cb8, 184, 7, 23, 4)
  goto epilogue;
  // Joints 7 and 11 are due two frames apart, at 4 and 6, and again 100 frames later at 104 and
  // 106. The joint 3 cues keep the same distance, at 22 and 122.
  KIT_LABEL(0x09d23cc0);
  KIT_CALL_WITH(0x09d23cd4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23cf0, 20, reg(R_V0), 29)
  KIT_CALL_WITH(0x09d23d04, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  // This draw is between 12 and 14, while the two beside it, for joints 29 and 23, draw between 13
  // and 15.
  EM58_CUE(0x09d23d20, 100, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d23d34, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23d50, 90, reg(R_V0), 23)
  EM58_CUE_X(0x09d23d68, 22, 101, 3, 4)
  EM58_CUE_X(0x09d23d80, 122, 101, 3, 4)
  KIT_CALL_WITH(0x09d23d94, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d23db0, 4, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23dc4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23de0, 6, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d23df4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d23e10, 104, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d23e24, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d23e40, 106, reg(R_V0), 11)
  goto epilogue;
  // Four draws of 13 or 15 go to joints 26, 32, 10 and 15 at frames 6, 10, 20 and 24, so the
  // second pair comes 14 frames after the first. The fixed cues at 144 are due together, at joints
  // 36 and 3.
  KIT_LABEL(0x09d23e48);
  EM58_CUE_X(0x09d23e60, 6, 86, 36, 4)
  EM58_CUE(0x09d23e74, 144, 39, 36)
  KIT_CALL_WITH(0x09d23e88, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23ea4, 6, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d23eb8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23ed4, 10, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d23ee8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23f04, 20, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d23f18, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d23f34, 24, reg(R_V0), 15)
  EM58_CUE_X(0x09d23f4c, 40, 103, 3, 4)
  EM58_CUE_X(0x09d23f64, 144, 103, 3, 4)
  goto epilogue;
  // Four fixed cues and no draw. Sounds 12 and 14, which other lists offer as two choices of one
  // draw, are given here to joints 26 and 32 directly, at 38 and 44.
  KIT_LABEL(0x09d23f6c);
  EM58_CUE(0x09d23f80, 6, 88, 36)
  EM58_CUE(0x09d23f94, 8, 17, 3)
  EM58_CUE(0x09d23fa8, 38, 12, 26)
  EM58_CUE(0x09d23fbc, 44, 14, 32)
  goto epilogue;
  // All ten cues are fixed and pass an explicit X. Sounds repeat: 39 is due at 106, 136, 228 and
  // 284, sound 60 at 258 and 314, and sound 62 at 238 and 296.
  KIT_LABEL(0x09d23fc4);
  EM58_CUE_X(0x09d23fdc, 22, 78, 36, 4)
  EM58_CUE_X(0x09d23ff4, 106, 39, 36, 4)
  EM58_CUE_X(0x09d2400c, 260, 40, 36, 4)
  EM58_CUE_X(0x09d24024, 136, 39, 42, 4)
  EM58_CUE_X(0x09d2403c, 228, 39, 47, 4)
  EM58_CUE_X(0x09d24054, 284, 39, 42, 4)
  EM58_CUE_X(0x09d2406c, 314, 60, 36, 4)
  EM58_CUE_X(0x09d24084, 258, 60, 36, 4)
  EM58_CUE_X(0x09d2409c, 238, 62, 36, 4)
  EM58_CUE_X(0x09d240b4, 296, 62, 36, 4)
  goto epilogue;
  // Opens with the same two cues as the list before last, at 6 and 8. In place of sounds 12 and 14
  // it has the drawn pair for joints 7 and 11, at 4 and 8 and again 112 frames later at 116 and
  // 120.
  KIT_LABEL(0x09d240bc);
  EM58_CUE(0x09d240d0, 6, 88, 36)
  EM58_CUE(0x09d240e4, 8, 17, 3)
  KIT_CALL_WITH(0x09d240f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24114, 4, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24128, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24144, 8, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d24158, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24174, 116, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24188, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d241a4, 120, reg(R_V0), 11)
  goto epilogue;
  // Joint 42 gets two sounds at frame 80, 9 and 69, while joint 47 gets its sound 9 four frames
  // earlier, at 76. The next list has nearly the same cues on shorter timing.
  KIT_LABEL(0x09d241ac);
  EM58_CUE(0x09d241c0, 4, 77, 36)
  EM58_CUE(0x09d241d4, 58, 20, 47)
  EM58_CUE(0x09d241e8, 62, 22, 42)
  EM58_CUE_X(0x09d24200, 80, 9, 42, 4)
  EM58_CUE_X(0x09d24218, 76, 9, 47, 4)
  EM58_CUE_X(0x09d24230, 80, 69, 42, 4)
  KIT_CALL_WITH(0x09d24244, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  // The choice here is between 102 and 103 with equal weight, due at frame 6, the second cue in
  // time although it stands seventh in the list.
  EM58_CUE_X(0x09d24264, 6, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d24278, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24294, 94, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d242a8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d242c4, 98, reg(R_V0), 11)
  goto epilogue;
  // A tighter form of the list above: joint 42 moves from 62 to 50 and joint 47 from 58 to 54, so
  // their order turns round. Sound 9 is kept at joint 47 and has no cue at joint 42.
  KIT_LABEL(0x09d242cc);
  EM58_CUE_X(0x09d242e4, 4, 77, 36, 4)
  EM58_CUE(0x09d242f8, 50, 22, 42)
  EM58_CUE(0x09d2430c, 54, 20, 47)
  EM58_CUE_X(0x09d24324, 56, 9, 47, 4)
  EM58_CUE_X(0x09d2433c, 56, 69, 42, 4)
  KIT_CALL_WITH(0x09d24350, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d24370, 6, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d24384, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  // Joints 7 and 11 are both due at frame 60, with no gap. They still make two draws, so they may
  // sound different.
  EM58_CUE(0x09d243a0, 60, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d243b4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d243d0, 60, reg(R_V0), 11)
  goto epilogue;
  // Three cues fall at frames 18 and 20, right after the joint 3 cue with sound 101 at 16, which
  // is the first one due. The pair for joints 7 and 11 comes much later, at 102 and 106.
  KIT_LABEL(0x09d243d8);
  EM58_CUE(0x09d243ec, 18, 9, 42)
  EM58_CUE(0x09d24400, 20, 8, 47)
  KIT_CALL_WITH(0x09d24414, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24430, 102, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24444, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24460, 106, reg(R_V0), 11)
  EM58_CUE_X(0x09d24478, 16, 101, 3, 4)
  EM58_CUE(0x09d2448c, 18, 10, 3)
  goto epilogue;
  // The pair for joints 7 and 11 is due at 30 and 32 and again 112 frames later, at 142 and 144.
  // Between them lie the draws for joints 26 and 32 at 108 and 112, and sound 70 at 130.
  KIT_LABEL(0x09d24494);
  EM58_CUE(0x09d244a8, 4, 76, 36)
  EM58_CUE(0x09d244bc, 130, 70, 36)
  EM58_CUE(0x09d244d0, 4, 11, 3)
  KIT_CALL_WITH(0x09d244e4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24500, 108, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d24514, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24530, 112, reg(R_V0), 32)
  EM58_CUE_X(0x09d24548, 152, 103, 3, 4)
  KIT_CALL_WITH(0x09d2455c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24578, 30, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2458c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d245a8, 32, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d245bc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d245d8, 142, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d245ec, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24608, 144, reg(R_V0), 11)
  goto epilogue;
  // The four draws are written for joints 26, 32, 10 and 15 but are due in another order: joint 15
  // at 46, 32 at 48, 10 at 50 and 26 at 52. Keep the gap of two frames in mind when changing one
  // of them.
  KIT_LABEL(0x09d24610);
  EM58_CUE_X(0x09d24628, 4, 71, 36, 4)
  KIT_CALL_WITH(0x09d2463c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                102, 4);
  // Both choices are 102, so the result is 102 either way.
  EM58_CUE_X(0x09d2465c, 30, reg(R_V0), 3, 4)
  EM58_CUE(0x09d24670, 4, 16, 3)
  KIT_CALL_WITH(0x09d24684, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d246a0, 52, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d246b4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d246d0, 48, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d246e4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d24700, 50, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d24714, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d24730, 46, reg(R_V0), 15)
  goto epilogue;
  // Four fixed cues at two moments: sounds 18 and 20 at frame 2 for joints 26 and 15, and the same
  // two sounds at frame 18, both at joint 32.
  KIT_LABEL(0x09d24738);
  EM58_CUE(0x09d2474c, 2, 18, 26)
  EM58_CUE(0x09d24760, 18, 18, 32)
  EM58_CUE(0x09d24774, 2, 20, 15)
  EM58_CUE(0x09d24788, 18, 20, 32)
  goto epilogue;
  // The first four cues are those of the list above with each sound one higher: 18 becomes 19 and
  // 20 becomes 21, at the same frames and joints.
  KIT_LABEL(0x09d24790);
  EM58_CUE(0x09d247a4, 2, 19, 26)
  EM58_CUE(0x09d247b8, 18, 19, 32)
  EM58_CUE(0x09d247cc, 2, 21, 15)
  EM58_CUE(0x09d247e0, 18, 21, 32)
  EM58_CUE(0x09d247f4, 4, 88, 36)
  KIT_CALL_WITH(0x09d24808, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                102, 4);
  // As in the list two before this one, 102 stands on both sides of the draw, due at frame 30, and
  // sound 16 is due at frame 4.
  EM58_CUE_X(0x09d24828, 30, reg(R_V0), 3, 4)
  EM58_CUE(0x09d2483c, 4, 16, 3)
  goto epilogue;
  // Shares its first five cues with the earlier list that opens with sound 86. The ending differs:
  // sound 40 at 142 in place of 39 at 144, and the second 103 at 138 in place of 144.
  KIT_LABEL(0x09d24844);
  EM58_CUE_X(0x09d2485c, 6, 86, 36, 4)
  KIT_CALL_WITH(0x09d24870, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d2488c, 6, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d248a0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d248bc, 10, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d248d0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d248ec, 20, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d24900, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d2491c, 24, reg(R_V0), 15)
  EM58_CUE(0x09d24930, 142, 40, 36)
  EM58_CUE_X(0x09d24948, 40, 103, 3, 4)
  EM58_CUE_X(0x09d24960, 138, 103, 3, 4)
  goto epilogue;
  // Four draws of 12 or 14 are due two frames apart, at 6, 8, 10 and 12, for joints 26, 15, 32 and
  // 10 in that order. The list has joint 15 last, so the frames have to be read to see the
  // sequence.
  KIT_LABEL(0x09d24968);
  KIT_CALL_WITH(0x09d2497c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d24998, 6, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d249ac, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d249c8, 10, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d249dc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d249f8, 12, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d24a0c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d24a28, 8, reg(R_V0), 15)
  EM58_CUE(0x09d24a3c, 4, 18, 42)
  EM58_CUE(0x09d24a50, 6, 20, 47)
  EM58_CUE_X(0x09d24a68, 40, 102, 3, 4)
  goto epilogue;
  // Sound 49 is due at three joints in turn, eight frames apart: joint 11 at 160, joint 7 at 168
  // and joint 3 at 176. The cue with sound 102 at 322 comes more than a hundred frames after any
  // other; the one before it is at 208.
  KIT_LABEL(0x09d24a70);
  EM58_CUE_X(0x09d24a88, 4, 87, 36, 4)
  EM58_CUE(0x09d24a9c, 208, 11, 3)
  KIT_CALL_WITH(0x09d24ab0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24acc, 56, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d24ae0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24afc, 60, reg(R_V0), 32)
  EM58_CUE_X(0x09d24b14, 160, 49, 11, 4)
  EM58_CUE_X(0x09d24b2c, 168, 49, 7, 4)
  EM58_CUE_X(0x09d24b44, 176, 49, 3, 4)
  EM58_CUE_X(0x09d24b5c, 40, 103, 3, 4)
  EM58_CUE_X(0x09d24b74, 322, 102, 3, 4)
  goto epilogue;
  // Uses both sets of draws for joints 7 and 11: sounds 0, 1 and 2 at 180 and 184, then sounds 3,
  // 4 and 5 at 300 and 304. The weights are the same in both, so only the sound numbers tell them
  // apart.
  KIT_LABEL(0x09d24b7c);
  EM58_CUE(0x09d24b90, 44, 71, 36)
  KIT_CALL_WITH(0x09d24ba4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24bc0, 12, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d24bd4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24bf0, 8, reg(R_V0), 15)
  EM58_CUE(0x09d24c04, 68, 12, 3)
  EM58_CUE_X(0x09d24c1c, 136, 69, 3, 4)
  EM58_CUE_X(0x09d24c34, 138, 7, 3, 4)
  EM58_CUE_X(0x09d24c4c, 134, 68, 3, 4)
  EM58_CUE_X(0x09d24c64, 40, 103, 3, 4)
  EM58_CUE(0x09d24c78, 144, 8, 26)
  EM58_CUE(0x09d24c8c, 148, 8, 32)
  KIT_CALL_WITH(0x09d24ca0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 0, 5,
                1, 3);
  EM58_CUE(0x09d24cbc, 180, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24cd0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 1, 3,
                2, 5);
  EM58_CUE(0x09d24cec, 184, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d24d00, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24d1c, 300, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24d30, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24d4c, 304, reg(R_V0), 11)
  goto epilogue;
  // The pair for joints 7 and 11 comes at 4 and 8 and again 110 frames later, at 114 and 118.
  // Frame 6 has two cues, sound 11 at joint 3 and the draw for joint 26.
  KIT_LABEL(0x09d24d54);
  EM58_CUE(0x09d24d68, 68, 70, 36)
  EM58_CUE(0x09d24d7c, 6, 11, 3)
  KIT_CALL_WITH(0x09d24d90, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24dac, 6, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d24dc0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24ddc, 10, reg(R_V0), 32)
  EM58_CUE_X(0x09d24df4, 84, 103, 3, 4)
  KIT_CALL_WITH(0x09d24e08, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24e24, 4, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24e38, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24e54, 8, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d24e68, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d24e84, 114, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d24e98, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d24eb4, 118, reg(R_V0), 11)
  goto epilogue;
  // The first list whose draws of 13 or 15 are uneven. Joint 26 has weights 6 and 2, so it leans
  // to 13; joint 32 has 2 and 6, so it leans to 15. The sum is 8, as in the even draws.
  KIT_LABEL(0x09d24ebc);
  EM58_CUE(0x09d24ed0, 4, 73, 36)
  KIT_CALL_WITH(0x09d24ee4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 6,
                15, 2);
  EM58_CUE(0x09d24f00, 4, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d24f14, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 2,
                15, 6);
  EM58_CUE(0x09d24f30, 10, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d24f44, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d24f64, 8, reg(R_V0), 3, 4)
  goto epilogue;
  // Joints 26 and 32 draw from different sounds, 12 or 14 at frame 4 and 13 or 15 at frame 10.
  KIT_LABEL(0x09d24f6c);
  EM58_CUE(0x09d24f80, 4, 74, 36)
  KIT_CALL_WITH(0x09d24f94, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d24fb0, 4, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d24fc4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d24fe0, 10, reg(R_V0), 32)
  EM58_CUE(0x09d24ff4, 70, 17, 3)
  KIT_CALL_WITH(0x09d25008, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d25028, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d2503c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  // Repeats the joint 3 draw of frame 8, 84 frames later at 92, with a new choice of its own.
  EM58_CUE_X(0x09d2505c, 92, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d25070, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d2508c, 74, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d250a0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d250bc, 78, reg(R_V0), 11)
  goto epilogue;
  // Three cues are due at frame 4. The draw for joint 32 is between 14 and 16, and the one for
  // joint 26 between 13 and 15.
  KIT_LABEL(0x09d250c4);
  EM58_CUE(0x09d250d8, 4, 74, 36)
  KIT_CALL_WITH(0x09d250ec, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d2510c, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d25120, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4,
                16, 4);
  EM58_CUE(0x09d2513c, 4, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d25150, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d2516c, 4, reg(R_V0), 26)
  EM58_CUE(0x09d25180, 84, 19, 42)
  EM58_CUE(0x09d25194, 88, 20, 47)
  EM58_CUE(0x09d251a8, 102, 9, 42)
  EM58_CUE(0x09d251bc, 106, 9, 47)
  KIT_CALL_WITH(0x09d251d0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d251ec, 22, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d25200, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d2521c, 26, reg(R_V0), 11)
  goto epilogue;
  // The longest list, with twenty cues. They are grouped by joint, so the frames jump back and
  // forth between 4 and 336.
  KIT_LABEL(0x09d25224);
  EM58_CUE(0x09d25238, 4, 75, 36)
  EM58_CUE(0x09d2524c, 220, 70, 36)
  EM58_CUE_X(0x09d25264, 172, 68, 3, 4)
  EM58_CUE(0x09d25278, 162, 18, 42)
  EM58_CUE(0x09d2528c, 176, 9, 42)
  EM58_CUE(0x09d252a0, 182, 20, 47)
  EM58_CUE(0x09d252b4, 194, 8, 47)
  EM58_CUE(0x09d252c8, 4, 17, 26)
  KIT_CALL_WITH(0x09d252dc, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 6,
                15, 2);
  // From here the draws of 13 or 15 are uneven. Joint 26 leans to 13 at frame 146, with weights 6
  // and 2, and to 15 at frame 310, with weights 2 and 6.
  EM58_CUE(0x09d252f8, 146, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d2530c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 2,
                15, 6);
  EM58_CUE(0x09d25328, 310, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d2533c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 6,
                15, 2);
  EM58_CUE(0x09d25358, 306, reg(R_V0), 10)
  KIT_CALL_WITH(0x09d2536c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 2,
                15, 6);
  // Due at frame 310 together with the later joint 26 cue, and with the same weights, but drawn
  // separately.
  EM58_CUE(0x09d25388, 310, reg(R_V0), 15)
  EM58_CUE(0x09d2539c, 12, 17, 32)
  KIT_CALL_WITH(0x09d253b0, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 6,
                15, 2);
  EM58_CUE(0x09d253cc, 246, reg(R_V0), 32)
  EM58_CUE(0x09d253e0, 336, 8, 32)
  EM58_CUE_X(0x09d253f8, 12, 103, 3, 4)
  EM58_CUE_X(0x09d25410, 84, 101, 3, 4)
  EM58_CUE_X(0x09d25428, 172, 102, 3, 4)
  KIT_CALL_WITH(0x09d2543c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d25458, 74, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2546c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d25488, 78, reg(R_V0), 11)
  goto epilogue;
  // Makes a mirrored pair with the next list. The draw of 14 or 16 at frame 4 goes to joint 32
  // here and to 26 there; the draw of 13 or 15 at frame 82 goes to 26 here and to 32 there.
  KIT_LABEL(0x09d25490);
  EM58_CUE(0x09d254a4, 4, 73, 36)
  KIT_CALL_WITH(0x09d254b8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4,
                16, 4);
  EM58_CUE(0x09d254d4, 4, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d254e8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d25508, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d2551c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d25538, 82, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d2554c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d25568, 8, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2557c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d25598, 12, reg(R_V0), 11)
  goto epilogue;
  // The mirrored form of the list above. Joints 36, 3, 7 and 11 have the same cues in both, so
  // only the two lines for joints 26 and 32 differ.
  KIT_LABEL(0x09d255a0);
  EM58_CUE(0x09d255b4, 4, 73, 36)
  KIT_CALL_WITH(0x09d255c8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 14, 4,
                16, 4);
  EM58_CUE(0x09d255e4, 4, reg(R_V0), 26)
  KIT_CALL_WITH(0x09d255f8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  EM58_CUE_X(0x09d25618, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d2562c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 13, 4,
                15, 4);
  EM58_CUE(0x09d25648, 82, reg(R_V0), 32)
  KIT_CALL_WITH(0x09d2565c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d25678, 8, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d2568c, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d256a8, 12, reg(R_V0), 11)
  goto epilogue;
  // Two fixed cues are due at joint 47, at 62 and 84. The draw of 12 or 14 at frame 8 goes to
  // joint 3, where most other lists have a different joint for those sounds.
  KIT_LABEL(0x09d256b0);
  EM58_CUE(0x09d256c4, 4, 73, 36)
  EM58_CUE(0x09d256d8, 62, 18, 47)
  EM58_CUE(0x09d256ec, 84, 19, 47)
  KIT_CALL_WITH(0x09d25700, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d2571c, 8, reg(R_V0), 3)
  EM58_CUE_X(0x09d25734, 12, 103, 3, 4)
  KIT_CALL_WITH(0x09d25748, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d25764, 34, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d25778, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d25794, 38, reg(R_V0), 11)
  goto epilogue;
  // The last list. Its draws of 12 or 14 go to joints 23 and 29, 20 frames apart at 4 and 24, and
  // the pair for joints 7 and 11 follows at 48 and 52.
  KIT_LABEL(0x09d2579c);
  EM58_CUE(0x09d257b0, 4, 75, 36)
  KIT_CALL_WITH(0x09d257c4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d257e0, 4, reg(R_V0), 23)
  KIT_CALL_WITH(0x09d257f4, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 12, 4,
                14, 4);
  EM58_CUE(0x09d25810, 24, reg(R_V0), 29)
  KIT_CALL_WITH(0x09d25824, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 3, 5,
                4, 3);
  EM58_CUE(0x09d25840, 48, reg(R_V0), 7)
  KIT_CALL_WITH(0x09d25854, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 4, 3,
                5, 5);
  EM58_CUE(0x09d25870, 52, reg(R_V0), 11)
  KIT_CALL_WITH(0x09d25884, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 103, 4,
                103, 4);
  // Both choices are 103, so this cue always gets 103.
  EM58_CUE_X(0x09d258a4, 8, reg(R_V0), 3, 4)
  KIT_CALL_WITH(0x09d258b8, eboot::random_pick_two_weighted, psp_load_u32(SOUND_MANAGER_PTR), 102, 4,
                103, 4);
  // The last cue is written out in full. Its call at 0x09d258d0 returns to 0x09d258d8, which is
  // the address of the epilogue itself, so control runs on into it without a goto. A list added
  // after this one would break that.
  EM58_CUE_ARGS(78, reg(R_V0), 3); reg(R_T0) = 4; KIT_CALL(0x09d258d0, game_task::actor_motion_frame_sound_ex);
epilogue:
  // Timelines arrive here with ra overwritten by their calls, so it has to be read back from the
  // frame before the return.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d258dc);
release:
  // Closes what is left of the frame once ra is back. Both ways in have reloaded ra by now: the
  // epilogue just above, and the path for motions outside 1001 to 1067 before its goto.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef EM58_CUE_ARGS
#undef EM58_CUE
#undef EM58_CUE_X

}  // namespace game::em58
