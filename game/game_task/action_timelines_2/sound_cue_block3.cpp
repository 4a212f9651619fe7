// The third sound-cue block (resident kinds 53 and 89): one guest routine made of its dispatcher,
// its 64 timelines and the shared exit. The dispatcher refreshes the actor's sound bank word, then
// jumps with its frame open to the timeline that the overlay's table gives for the cue motion
// code; a timeline runs its cues with s0 = the actor and ends at the exit, which releases the
// frame and returns to the router. Game code: only with the CPU token.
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

// Picks one list of motion sound cues for an actor and runs it in a single pass. The body first
// asks whether the actor matches a record and, if it does, selects a sound bank and keeps the
// result in the actor. It then turns the motion code into a table index and jumps. The lists take
// the actor from s0, and v0 carries a random pick into the cue that follows it. Lists leave by
// goto, apart from the last, which runs on into the exit. Ra has to be reloaded before the exit's
// tail, which restores only s1 and s0.
constexpr u32 CUE_FIRST_CODE = 1001;
// A count, not a last code: the accepted codes run from 1001 to 1001 + 91 - 1 = 1091, which gives
// indexes 0 to 90. There are 64 timelines for these 91 codes, so some table words must share a
// target or lead to the exit. The count is the only bound on the table read, so a larger count
// needs a table with as many words.
constexpr u32 CUE_CODES_3 = 91;
// Handed on unchanged as the third argument of the bank selection; nothing else in this body uses
// it.
constexpr u32 BANK_MODE_3 = 2;

// True when the actor's action bytes equal both numbers, for example set 3 and number 36. The set
// byte is tested first, so the number byte is read only when the set matches. Both fields are
// single bytes, so an argument above 255 can never match. Timelines 3_11 and 3_54 use it to vary
// their lists, and its result depends on what the actor holds at the moment of the call.
bool action_pair_is(u32 actor, u32 group, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == group && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}

}  // namespace

// 0x09b4b0b8 motion_cue_set_c: a0 = actor. Opens the block's frame (s0 = the actor, s1 = its
// work block), stores the actor's sound bank in +1036 while it is in the current area, then
// jumps to the timeline of the cue motion code (1001..1091) or leaves through the exit's tail.
// The timelines and the exit are entries of this body; the table's words are their addresses.
KIT_ENTRIES(motion_cue_set_c,
    resume(0x09b4b0d4), resume(0x09b4b0f8), inner(0x09b4b100), inner(0x09b4b12c), resume(0x09b4b140),
    resume(0x09b4b154), resume(0x09b4b168), resume(0x09b4b17c), resume(0x09b4b190), resume(0x09b4b1a4),
    inner(0x09b4b1ac), resume(0x09b4b1c8), resume(0x09b4b1dc), resume(0x09b4b1f0), resume(0x09b4b204),
    resume(0x09b4b218), resume(0x09b4b22c), resume(0x09b4b240), resume(0x09b4b254), inner(0x09b4b25c),
    resume(0x09b4b278), resume(0x09b4b28c), resume(0x09b4b2a0), resume(0x09b4b2b4), resume(0x09b4b2c8),
    resume(0x09b4b2dc), resume(0x09b4b2f0), resume(0x09b4b304), inner(0x09b4b30c), resume(0x09b4b328),
    resume(0x09b4b33c), resume(0x09b4b350), resume(0x09b4b364), resume(0x09b4b378), resume(0x09b4b38c),
    resume(0x09b4b3a0), inner(0x09b4b3a8), resume(0x09b4b3c4), resume(0x09b4b3d8), resume(0x09b4b3ec),
    resume(0x09b4b400), resume(0x09b4b414), resume(0x09b4b428), resume(0x09b4b43c), inner(0x09b4b444),
    resume(0x09b4b458), resume(0x09b4b46c), resume(0x09b4b480), resume(0x09b4b494), resume(0x09b4b4a8),
    resume(0x09b4b4bc), resume(0x09b4b4d0), resume(0x09b4b4e4), resume(0x09b4b4f8), resume(0x09b4b50c),
    resume(0x09b4b520), resume(0x09b4b534), inner(0x09b4b53c), resume(0x09b4b550), resume(0x09b4b564),
    resume(0x09b4b578), resume(0x09b4b58c), resume(0x09b4b5a0), resume(0x09b4b5b4), resume(0x09b4b5c8),
    resume(0x09b4b5dc), resume(0x09b4b5f0), resume(0x09b4b604), resume(0x09b4b618), resume(0x09b4b62c),
    resume(0x09b4b640), resume(0x09b4b654), inner(0x09b4b65c), resume(0x09b4b678), resume(0x09b4b68c),
    resume(0x09b4b6a0), resume(0x09b4b6b4), resume(0x09b4b6c8), resume(0x09b4b6dc), resume(0x09b4b6f0),
    inner(0x09b4b6f8), resume(0x09b4b714), resume(0x09b4b728), resume(0x09b4b73c), resume(0x09b4b750),
    resume(0x09b4b764), resume(0x09b4b778), resume(0x09b4b78c), inner(0x09b4b794), resume(0x09b4b7b0),
    resume(0x09b4b7c4), resume(0x09b4b7d8), resume(0x09b4b7ec), resume(0x09b4b800), resume(0x09b4b814),
    resume(0x09b4b828), resume(0x09b4b83c), resume(0x09b4b850), resume(0x09b4b864), inner(0x09b4b86c),
    resume(0x09b4b884), resume(0x09b4b8a8), inner(0x09b4b8bc), inner(0x09b4b8c0), resume(0x09b4b8d0),
    resume(0x09b4b8e4), resume(0x09b4b8f8), resume(0x09b4b90c), resume(0x09b4b920), resume(0x09b4b934),
    inner(0x09b4b93c), resume(0x09b4b95c), resume(0x09b4b970), resume(0x09b4b984), resume(0x09b4b998),
    inner(0x09b4b9a0), resume(0x09b4b9b4), resume(0x09b4b9d0), resume(0x09b4b9e4), resume(0x09b4b9f8),
    resume(0x09b4ba0c), resume(0x09b4ba20), resume(0x09b4ba34), resume(0x09b4ba48), resume(0x09b4ba5c),
    resume(0x09b4ba70), resume(0x09b4ba84), resume(0x09b4ba98), resume(0x09b4baac), inner(0x09b4bab4),
    resume(0x09b4bac8), resume(0x09b4badc), resume(0x09b4baf0), resume(0x09b4bb04), resume(0x09b4bb18),
    resume(0x09b4bb2c), resume(0x09b4bb40), resume(0x09b4bb54), inner(0x09b4bb5c), resume(0x09b4bb70),
    resume(0x09b4bb84), resume(0x09b4bb98), resume(0x09b4bbac), resume(0x09b4bbc0), resume(0x09b4bbd4),
    resume(0x09b4bbe8), resume(0x09b4bbfc), resume(0x09b4bc10), resume(0x09b4bc24), resume(0x09b4bc38),
    resume(0x09b4bc4c), resume(0x09b4bc60), inner(0x09b4bc68), resume(0x09b4bc7c), resume(0x09b4bc90),
    inner(0x09b4bc98), resume(0x09b4bcac), resume(0x09b4bcc0), resume(0x09b4bcd4), resume(0x09b4bce8),
    inner(0x09b4bcf0), resume(0x09b4bd04), resume(0x09b4bd18), resume(0x09b4bd2c), resume(0x09b4bd40),
    resume(0x09b4bd54), resume(0x09b4bd68), resume(0x09b4bd7c), resume(0x09b4bd90), resume(0x09b4bda4),
    inner(0x09b4bdac), resume(0x09b4bdc0), resume(0x09b4bdd4), resume(0x09b4bde8), resume(0x09b4bdfc),
    resume(0x09b4be10), resume(0x09b4be24), resume(0x09b4be38), resume(0x09b4be4c), resume(0x09b4be60),
    resume(0x09b4be74), inner(0x09b4be7c), resume(0x09b4be90), resume(0x09b4bea4), resume(0x09b4beb8),
    resume(0x09b4becc), resume(0x09b4bee0), resume(0x09b4bef4), inner(0x09b4befc), resume(0x09b4bf10),
    resume(0x09b4bf24), resume(0x09b4bf38), resume(0x09b4bf4c), resume(0x09b4bf60), resume(0x09b4bf74),
    resume(0x09b4bf88), resume(0x09b4bf9c), resume(0x09b4bfb0), resume(0x09b4bfc4), resume(0x09b4bfd8),
    inner(0x09b4bfe0), resume(0x09b4bff4), resume(0x09b4c008), resume(0x09b4c01c), resume(0x09b4c030),
    resume(0x09b4c044), resume(0x09b4c058), resume(0x09b4c06c), inner(0x09b4c074), resume(0x09b4c088),
    resume(0x09b4c09c), inner(0x09b4c0a4), resume(0x09b4c0b8), resume(0x09b4c0cc), resume(0x09b4c0e0),
    resume(0x09b4c0f4), resume(0x09b4c108), resume(0x09b4c11c), resume(0x09b4c130), resume(0x09b4c144),
    resume(0x09b4c158), resume(0x09b4c16c), inner(0x09b4c174), resume(0x09b4c188), resume(0x09b4c19c),
    resume(0x09b4c1b0), resume(0x09b4c1c4), resume(0x09b4c1d8), resume(0x09b4c1ec), resume(0x09b4c200),
    resume(0x09b4c214), resume(0x09b4c228), resume(0x09b4c23c), inner(0x09b4c244), resume(0x09b4c258),
    resume(0x09b4c26c), resume(0x09b4c280), resume(0x09b4c294), resume(0x09b4c2a8), resume(0x09b4c2bc),
    resume(0x09b4c2d0), resume(0x09b4c2e4), resume(0x09b4c2f8), resume(0x09b4c30c), resume(0x09b4c320),
    resume(0x09b4c334), resume(0x09b4c348), inner(0x09b4c350), resume(0x09b4c364), resume(0x09b4c378),
    resume(0x09b4c38c), resume(0x09b4c3a0), resume(0x09b4c3b4), resume(0x09b4c3c8), resume(0x09b4c3dc),
    resume(0x09b4c3f0), resume(0x09b4c404), resume(0x09b4c418), resume(0x09b4c42c), inner(0x09b4c434),
    resume(0x09b4c44c), resume(0x09b4c460), resume(0x09b4c474), resume(0x09b4c488), resume(0x09b4c49c),
    resume(0x09b4c4b0), resume(0x09b4c4c4), resume(0x09b4c4d8), resume(0x09b4c4ec), resume(0x09b4c500),
    inner(0x09b4c508), resume(0x09b4c51c), resume(0x09b4c530), resume(0x09b4c544), resume(0x09b4c558),
    resume(0x09b4c56c), resume(0x09b4c580), resume(0x09b4c594), resume(0x09b4c5a8), resume(0x09b4c5bc),
    resume(0x09b4c5d0), resume(0x09b4c5e4), resume(0x09b4c5f8), resume(0x09b4c60c), inner(0x09b4c614),
    resume(0x09b4c628), resume(0x09b4c63c), resume(0x09b4c650), resume(0x09b4c664), resume(0x09b4c678),
    resume(0x09b4c68c), resume(0x09b4c6a0), resume(0x09b4c6b4), resume(0x09b4c6c8), resume(0x09b4c6dc),
    resume(0x09b4c6f0), resume(0x09b4c704), resume(0x09b4c718), inner(0x09b4c720), resume(0x09b4c734),
    resume(0x09b4c748), resume(0x09b4c75c), resume(0x09b4c770), resume(0x09b4c784), resume(0x09b4c798),
    resume(0x09b4c7ac), resume(0x09b4c7c0), resume(0x09b4c7d4), resume(0x09b4c7e8), inner(0x09b4c7f0),
    resume(0x09b4c804), resume(0x09b4c818), resume(0x09b4c82c), resume(0x09b4c840), resume(0x09b4c854),
    inner(0x09b4c85c), resume(0x09b4c870), resume(0x09b4c884), resume(0x09b4c898), resume(0x09b4c8ac),
    resume(0x09b4c8c0), resume(0x09b4c8d4), resume(0x09b4c8e8), resume(0x09b4c8fc), resume(0x09b4c910),
    resume(0x09b4c924), resume(0x09b4c938), resume(0x09b4c94c), resume(0x09b4c960), resume(0x09b4c974),
    resume(0x09b4c988), inner(0x09b4c990), resume(0x09b4c9a4), resume(0x09b4c9b8), resume(0x09b4c9cc),
    resume(0x09b4c9e0), resume(0x09b4c9f4), inner(0x09b4c9fc), resume(0x09b4ca24), inner(0x09b4ca2c),
    resume(0x09b4ca40), inner(0x09b4ca44), resume(0x09b4ca54), resume(0x09b4ca68), resume(0x09b4ca7c),
    resume(0x09b4ca90), resume(0x09b4caa4), inner(0x09b4caac), resume(0x09b4cac0), resume(0x09b4cad4),
    resume(0x09b4cae8), resume(0x09b4cafc), resume(0x09b4cb10), resume(0x09b4cb24), resume(0x09b4cb38),
    resume(0x09b4cb4c), resume(0x09b4cb60), resume(0x09b4cb74), resume(0x09b4cb88), resume(0x09b4cb9c),
    inner(0x09b4cba4), resume(0x09b4cbc0), resume(0x09b4cbd4), resume(0x09b4cbe8), resume(0x09b4cbfc),
    resume(0x09b4cc10), resume(0x09b4cc24), resume(0x09b4cc38), resume(0x09b4cc4c), resume(0x09b4cc60),
    inner(0x09b4cc68), resume(0x09b4cc7c), resume(0x09b4cc90), resume(0x09b4cca4), resume(0x09b4ccb8),
    resume(0x09b4cccc), resume(0x09b4cce0), resume(0x09b4ccf4), resume(0x09b4cd08), resume(0x09b4cd1c),
    resume(0x09b4cd30), resume(0x09b4cd44), resume(0x09b4cd58), inner(0x09b4cd60), resume(0x09b4cd74),
    resume(0x09b4cd88), resume(0x09b4cd9c), resume(0x09b4cdb0), resume(0x09b4cdc4), resume(0x09b4cdd8),
    resume(0x09b4cdec), inner(0x09b4cdf4), resume(0x09b4ce08), resume(0x09b4ce1c), resume(0x09b4ce30),
    resume(0x09b4ce44), resume(0x09b4ce58), resume(0x09b4ce6c), resume(0x09b4ce80), resume(0x09b4ce94),
    inner(0x09b4ce9c), resume(0x09b4ceb0), resume(0x09b4cec4), resume(0x09b4ced8), resume(0x09b4ceec),
    resume(0x09b4cf00), resume(0x09b4cf14), resume(0x09b4cf28), inner(0x09b4cf30), resume(0x09b4cf44),
    inner(0x09b4cf4c), resume(0x09b4cf60), resume(0x09b4cf74), resume(0x09b4cf88), inner(0x09b4cf90),
    resume(0x09b4cfa4), resume(0x09b4cfb8), resume(0x09b4cfcc), resume(0x09b4cfe0), resume(0x09b4cff4),
    resume(0x09b4d008), resume(0x09b4d01c), resume(0x09b4d030), resume(0x09b4d044), resume(0x09b4d058),
    resume(0x09b4d06c), inner(0x09b4d074), resume(0x09b4d088), resume(0x09b4d09c), resume(0x09b4d0b0),
    resume(0x09b4d0c4), resume(0x09b4d0d8), resume(0x09b4d0ec), inner(0x09b4d0f4), resume(0x09b4d108),
    resume(0x09b4d11c), resume(0x09b4d130), resume(0x09b4d144), resume(0x09b4d158), resume(0x09b4d16c),
    inner(0x09b4d174), resume(0x09b4d188), resume(0x09b4d19c), resume(0x09b4d1b0), resume(0x09b4d1c4),
    resume(0x09b4d1d8), resume(0x09b4d1ec), inner(0x09b4d1f4), resume(0x09b4d208), resume(0x09b4d21c),
    resume(0x09b4d230), resume(0x09b4d244), resume(0x09b4d258), inner(0x09b4d260), resume(0x09b4d274),
    resume(0x09b4d288), resume(0x09b4d29c), resume(0x09b4d2b0), resume(0x09b4d2c4), resume(0x09b4d2d8),
    inner(0x09b4d2e0), resume(0x09b4d2f4), resume(0x09b4d308), resume(0x09b4d31c), resume(0x09b4d330),
    resume(0x09b4d344), resume(0x09b4d358), inner(0x09b4d360), resume(0x09b4d374), resume(0x09b4d388),
    resume(0x09b4d39c), resume(0x09b4d3b0), inner(0x09b4d3b8), resume(0x09b4d3cc), resume(0x09b4d3e0),
    resume(0x09b4d3f4), resume(0x09b4d408), resume(0x09b4d41c), resume(0x09b4d430), resume(0x09b4d444),
    inner(0x09b4d44c), resume(0x09b4d460), resume(0x09b4d474), resume(0x09b4d488), resume(0x09b4d49c),
    resume(0x09b4d4b0), resume(0x09b4d4c4), resume(0x09b4d4d8), resume(0x09b4d4ec), inner(0x09b4d4f4),
    inner(0x09b4d6d4), inner(0x09b4d718), inner(0x09b4d7ac), inner(0x09b4d7dc), inner(0x09b4d884), inner(0x09b4d9a4),
    inner(0x09b4daec), inner(0x09b4dcac), inner(0x09b4dd7c), inner(0x09b4de24), resume(0x09b4de4c),
    inner(0x09b4de50), inner(0x09b4de58));
// Names the three saved registers and their slots. The layout serves every way out of the body:
// the exit puts ra back in one step, s1 and s0 in a second, and gives up the stack space in a
// third. A register added here would also have to be put back by one of those steps.
constexpr kit::frame_layout MOTION_CUE_SET_C_FRAME{
    CUE_DISPATCH_FRAME, {{R_RA, CUE_FRAME_RA}, {R_S1, CUE_FRAME_S1}, {R_S0, CUE_FRAME_S0}}};
// Dispatcher, timelines and exit have to stay in one body, because they share one open frame and
// one set of goto targets. The inner entries are places a jump or a skip can land on, such as the
// head of a timeline. The resume entries are the places where a called routine comes back. Both
// kinds are reached with the frame still open, so nothing past the opening may open it again.
KIT_BODY(motion_cue_set_c) {
  KIT_BEGIN(motion_cue_set_c);
  KIT_FRAME_OPEN(MOTION_CUE_SET_C_FRAME);
  // The actor is copied to s0 because a called routine may overwrite a0, while s0 is kept across
  // calls by the MIPS calling convention. Cues further down rebuild a0 from s0 for the same
  // reason. The caller's own s0 is already in the frame at this point, so it may be overwritten.
  reg(R_S0) = reg(R_A0);
  // This is an address at a fixed offset from the actor, not a pointer read from memory. It is
  // needed once, to read the motion code after the calls below, and that is why it sits in a
  // register that survives calls. The timelines do not read s1, but it still has to be restored
  // for the caller.
  reg(R_S1) = kit::add(reg(R_A0), CUE_WORK_BLOCK);
  // Takes the actor in a0, which still holds the caller's value since the copy above left it
  // alone. The number is the address of the call itself, and the return point is 8 bytes on, after
  // the delay slot: 0x09b4b0cc + 8 = 0x09b4b0d4, the first resume entry. The same sum links the
  // other numbered calls to their resume entries, so call and entry must be changed together.
  KIT_CALL(0x09b4b0cc, eboot::actor_id666_matches_record);
  // Only the low byte of the result is looked at, and it must be exactly 1. Upper bits are masked
  // off, so 0x101 would count as a match, while 2 would not. Without a match the bank selection is
  // skipped and the actor keeps the sound word it already had.
  if ((reg(R_V0) & 0xFF) == 1) {
    // The arguments are built from scratch after the call above. The first is the manager pointer,
    // read from its global at this moment, and the second is the actor's area as an unsigned
    // 16-bit value, so 0xFFFF is passed as 65535 and not as -1.
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = BANK_MODE_3;
    KIT_CALL(0x09b4b0f0, eboot::sound_bank_select);
    // The result has to be stored before anything else writes v0, and the index calculation just
    // below does so. It also has to happen before the jump, so that the cues run with the
    // refreshed word in the actor.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  // The matching and the non-matching path meet here. The code from this point relies on s0 and s1
  // alone and on no result of the calls above, so it works the same whichever way it was reached.
  KIT_LABEL(0x09b4b100);
  // The code is read as a signed 16-bit number and made relative to 1001. Code 1001 becomes 0 and
  // code 1091 becomes 90. A code below the range wraps round to a huge unsigned value: 1000 gives
  // 0xFFFFFFFF, and a stored 0xFFFF, which is -1, gives 0xFFFFFC16.
  reg(R_V0) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + CUE_WORK_MOTION_CODE)), CUE_FIRST_CODE);
  // One unsigned comparison covers both ends of the range. Code 1092 gives 91 and is refused, and
  // the wrapped values from codes under 1001 are far above 91 and are refused too. A signed
  // comparison would let the low codes through and read words in front of the table.
  if (reg(R_V0) >= CUE_CODES_3) {
    // The call made earlier has overwritten ra, and the tail jumped to next does not reload it.
    // Leaving this out would make the final return use the address of that earlier call site
    // instead of the router's. Jumping to the full exit would also be correct in effect, but it
    // would reload ra itself.
    KIT_FRAME_RELOAD_RA();
    goto cue_exit_tail;
  }
  // From here on a0 holds the table's address and no longer the actor. A timeline therefore cannot
  // rely on a0 at its head and must start from s0.
  reg(R_A0) = CUE_TABLE_3;
  // Table words are 4 bytes each, so code 1005 has index 4 and reads the word at offset 16, and
  // the last code, 1091, reads offset 360. The word is a guest address and has to be one of this
  // body's entries. The frame stays open across the jump, which is why no timeline opens one of
  // its own.
  KIT_JUMP(psp_load_u32(CUE_TABLE_3 + 4 * reg(R_V0)));

  // Each cue passes the actor and three numbers. Nothing in this body compares the first number
  // with a frame or waits for it, so one run makes all six calls in turn. The list is arranged in
  // groups and not by rising first number: 44, 106, 158, then back to 48, 94, 144. Keep that in
  // mind when looking for a place to add a cue.
  KIT_LABEL(0x09b4b12c);  // sound_cue_timeline_3_01
  CUE(R_S0, 44, 0, 9); KIT_CALL(0x09b4b138, actor_motion_frame_sound);
  CUE(R_S0, 106, 0, 14); KIT_CALL(0x09b4b14c, actor_motion_frame_sound);
  CUE(R_S0, 158, 0, 9); KIT_CALL(0x09b4b160, actor_motion_frame_sound);
  CUE(R_S0, 48, 3, 27); KIT_CALL(0x09b4b174, actor_motion_frame_sound);
  CUE(R_S0, 94, 3, 23); KIT_CALL(0x09b4b188, actor_motion_frame_sound);
  CUE(R_S0, 144, 3, 27); KIT_CALL(0x09b4b19c, actor_motion_frame_sound);
  // Without this jump, control would run on into the next label and play the cues of 3_02 on top
  // of these. Timelines 3_01 to 3_63 all close this way.
  goto cue_exit;

  KIT_LABEL(0x09b4b1ac);  // sound_cue_timeline_3_02
  // The pick leaves its result in v0, and the next cue passes that register on as its second
  // number. The two lines belong together: any call put between them could overwrite v0 and change
  // what the cue asks for.
  PICK(44, 2, 44, 2); KIT_CALL(0x09b4b1c0, eboot::random_pick_two_weighted);
  CUE(R_S0, 22, reg(R_V0), 19); KIT_CALL(0x09b4b1d4, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 9); KIT_CALL(0x09b4b1e8, actor_motion_frame_sound);
  CUE(R_S0, 50, 0, 14); KIT_CALL(0x09b4b1fc, actor_motion_frame_sound);
  CUE(R_S0, 82, 6, 9); KIT_CALL(0x09b4b210, actor_motion_frame_sound);
  CUE(R_S0, 14, 3, 27); KIT_CALL(0x09b4b224, actor_motion_frame_sound);
  CUE(R_S0, 50, 3, 23); KIT_CALL(0x09b4b238, actor_motion_frame_sound);
  CUE(R_S0, 80, 3, 27); KIT_CALL(0x09b4b24c, actor_motion_frame_sound);
  goto cue_exit;

  // The counterpart of 3_02. The pick and the first numbers are the same, while the third numbers
  // 9 and 14 change places, and so do 23 and 27: (18, 0, 9) there is (18, 0, 14) here, and (14, 3,
  // 27) there is (14, 3, 23) here. The 19 stays as it is. A change of timing in one list normally
  // has to be repeated in the other.
  KIT_LABEL(0x09b4b25c);  // sound_cue_timeline_3_03
  PICK(44, 2, 44, 2); KIT_CALL(0x09b4b270, eboot::random_pick_two_weighted);
  CUE(R_S0, 22, reg(R_V0), 19); KIT_CALL(0x09b4b284, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 14); KIT_CALL(0x09b4b298, actor_motion_frame_sound);
  CUE(R_S0, 50, 0, 9); KIT_CALL(0x09b4b2ac, actor_motion_frame_sound);
  CUE(R_S0, 82, 6, 14); KIT_CALL(0x09b4b2c0, actor_motion_frame_sound);
  CUE(R_S0, 14, 3, 23); KIT_CALL(0x09b4b2d4, actor_motion_frame_sound);
  CUE(R_S0, 50, 3, 27); KIT_CALL(0x09b4b2e8, actor_motion_frame_sound);
  CUE(R_S0, 80, 3, 23); KIT_CALL(0x09b4b2fc, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4b30c);  // sound_cue_timeline_3_04
  // The picked value goes into the cue at 4, not into the later ones, which overwrite the argument
  // registers with fixed numbers. Since v0 may change with the next call, a second cue that wanted
  // the same value would need it saved first.
  PICK(57, 1, 57, 2); KIT_CALL(0x09b4b320, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4b334, actor_motion_frame_sound);
  CUE(R_S0, 20, 0, 14); KIT_CALL(0x09b4b348, actor_motion_frame_sound);
  CUE(R_S0, 26, 2, 9); KIT_CALL(0x09b4b35c, actor_motion_frame_sound);
  CUE(R_S0, 14, 3, 23); KIT_CALL(0x09b4b370, actor_motion_frame_sound);
  CUE(R_S0, 28, 3, 27); KIT_CALL(0x09b4b384, actor_motion_frame_sound);
  CUE(R_S0, 38, 3, 23); KIT_CALL(0x09b4b398, actor_motion_frame_sound);
  goto cue_exit;

  // Pairs with 3_04 by the same exchange of 9 with 14 and 23 with 27: (26, 2, 9) becomes (26, 2,
  // 14), and (38, 3, 23) becomes (38, 3, 27). First and second numbers agree line by line, and so
  // does the pick.
  KIT_LABEL(0x09b4b3a8);  // sound_cue_timeline_3_05
  PICK(57, 1, 57, 2); KIT_CALL(0x09b4b3bc, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4b3d0, actor_motion_frame_sound);
  CUE(R_S0, 20, 0, 9); KIT_CALL(0x09b4b3e4, actor_motion_frame_sound);
  CUE(R_S0, 26, 2, 14); KIT_CALL(0x09b4b3f8, actor_motion_frame_sound);
  CUE(R_S0, 14, 3, 27); KIT_CALL(0x09b4b40c, actor_motion_frame_sound);
  CUE(R_S0, 28, 3, 23); KIT_CALL(0x09b4b420, actor_motion_frame_sound);
  CUE(R_S0, 38, 3, 27); KIT_CALL(0x09b4b434, actor_motion_frame_sound);
  goto cue_exit;

  // The cue with 85 is asked for twice, at 10 and at 70, by two separate calls. Nothing here
  // repeats a cue by itself, so a sound that should come again in the same motion needs its own
  // line with its own first number.
  KIT_LABEL(0x09b4b444);  // sound_cue_timeline_3_06
  CUE(R_S0, 10, 85, 19); KIT_CALL(0x09b4b450, actor_motion_frame_sound);
  CUE(R_S0, 70, 85, 19); KIT_CALL(0x09b4b464, actor_motion_frame_sound);
  CUE(R_S0, 10, 1, 9); KIT_CALL(0x09b4b478, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 14); KIT_CALL(0x09b4b48c, actor_motion_frame_sound);
  CUE(R_S0, 68, 0, 9); KIT_CALL(0x09b4b4a0, actor_motion_frame_sound);
  CUE(R_S0, 104, 0, 14); KIT_CALL(0x09b4b4b4, actor_motion_frame_sound);
  CUE(R_S0, 14, 3, 27); KIT_CALL(0x09b4b4c8, actor_motion_frame_sound);
  CUE(R_S0, 18, 18, 23); KIT_CALL(0x09b4b4dc, actor_motion_frame_sound);
  CUE(R_S0, 44, 3, 23); KIT_CALL(0x09b4b4f0, actor_motion_frame_sound);
  CUE(R_S0, 74, 18, 23); KIT_CALL(0x09b4b504, actor_motion_frame_sound);
  CUE(R_S0, 76, 3, 27); KIT_CALL(0x09b4b518, actor_motion_frame_sound);
  CUE(R_S0, 108, 3, 23); KIT_CALL(0x09b4b52c, actor_motion_frame_sound);
  goto cue_exit;

  // Adding or removing a cue here also changes the entry list, because each of these calls has a
  // resume entry 8 bytes above it: 0x09b4b548 returns at 0x09b4b550, and the last one, 0x09b4b64c,
  // at 0x09b4b654. A numbered call whose return address is not listed would have no place to come
  // back to.
  KIT_LABEL(0x09b4b53c);  // sound_cue_timeline_3_07
  CUE(R_S0, 4, 29, 19); KIT_CALL(0x09b4b548, actor_motion_frame_sound);
  CUE(R_S0, 12, 20, 3); KIT_CALL(0x09b4b55c, actor_motion_frame_sound);
  CUE(R_S0, 28, 11, 18); KIT_CALL(0x09b4b570, actor_motion_frame_sound);
  CUE(R_S0, 14, 5, 23); KIT_CALL(0x09b4b584, actor_motion_frame_sound);
  CUE(R_S0, 28, 2, 9); KIT_CALL(0x09b4b598, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 14); KIT_CALL(0x09b4b5ac, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 9); KIT_CALL(0x09b4b5c0, actor_motion_frame_sound);
  CUE(R_S0, 84, 0, 14); KIT_CALL(0x09b4b5d4, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 9); KIT_CALL(0x09b4b5e8, actor_motion_frame_sound);
  CUE(R_S0, 34, 5, 27); KIT_CALL(0x09b4b5fc, actor_motion_frame_sound);
  CUE(R_S0, 38, 4, 23); KIT_CALL(0x09b4b610, actor_motion_frame_sound);
  CUE(R_S0, 62, 4, 27); KIT_CALL(0x09b4b624, actor_motion_frame_sound);
  CUE(R_S0, 82, 3, 23); KIT_CALL(0x09b4b638, actor_motion_frame_sound);
  CUE(R_S0, 96, 3, 27); KIT_CALL(0x09b4b64c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4b65c);  // sound_cue_timeline_3_08
  // Unlike the picks in 3_02 to 3_05, the first and third arguments differ here, 29 and 30. Both
  // also occur as fixed second numbers elsewhere, for example 29 in 3_07 and 30 at the start of
  // 3_13. The result is used for the cue at 4 only.
  PICK(29, 1, 30, 1); KIT_CALL(0x09b4b670, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4b684, actor_motion_frame_sound);
  CUE(R_S0, 12, 20, 3); KIT_CALL(0x09b4b698, actor_motion_frame_sound);
  CUE(R_S0, 14, 5, 23); KIT_CALL(0x09b4b6ac, actor_motion_frame_sound);
  CUE(R_S0, 32, 2, 9); KIT_CALL(0x09b4b6c0, actor_motion_frame_sound);
  CUE(R_S0, 64, 0, 14); KIT_CALL(0x09b4b6d4, actor_motion_frame_sound);
  CUE(R_S0, 30, 5, 27); KIT_CALL(0x09b4b6e8, actor_motion_frame_sound);
  goto cue_exit;

  // Pairs with 3_08 through the exchange of 9 with 14 and 23 with 27. The cue (12, 20, 3) is
  // identical in both, since a third number of 3 has no partner in the exchange, just like 19.
  KIT_LABEL(0x09b4b6f8);  // sound_cue_timeline_3_09
  PICK(29, 1, 30, 1); KIT_CALL(0x09b4b70c, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4b720, actor_motion_frame_sound);
  CUE(R_S0, 12, 20, 3); KIT_CALL(0x09b4b734, actor_motion_frame_sound);
  CUE(R_S0, 14, 5, 27); KIT_CALL(0x09b4b748, actor_motion_frame_sound);
  CUE(R_S0, 32, 2, 14); KIT_CALL(0x09b4b75c, actor_motion_frame_sound);
  CUE(R_S0, 64, 0, 9); KIT_CALL(0x09b4b770, actor_motion_frame_sound);
  CUE(R_S0, 30, 5, 23); KIT_CALL(0x09b4b784, actor_motion_frame_sound);
  goto cue_exit;

  // Starts with the same pick and the same three cues as 3_08 and then goes its own way from (42,
  // 3, 14) on. The lists share no code, so a change meant for the common opening has to be made in
  // 3_08 and here separately.
  KIT_LABEL(0x09b4b794);  // sound_cue_timeline_3_10
  PICK(29, 1, 30, 1); KIT_CALL(0x09b4b7a8, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4b7bc, actor_motion_frame_sound);
  CUE(R_S0, 12, 20, 3); KIT_CALL(0x09b4b7d0, actor_motion_frame_sound);
  CUE(R_S0, 14, 5, 23); KIT_CALL(0x09b4b7e4, actor_motion_frame_sound);
  CUE(R_S0, 42, 3, 14); KIT_CALL(0x09b4b7f8, actor_motion_frame_sound);
  CUE(R_S0, 46, 1, 9); KIT_CALL(0x09b4b80c, actor_motion_frame_sound);
  CUE(R_S0, 88, 1, 9); KIT_CALL(0x09b4b820, actor_motion_frame_sound);
  CUE(R_S0, 38, 5, 23); KIT_CALL(0x09b4b834, actor_motion_frame_sound);
  CUE(R_S0, 42, 4, 27); KIT_CALL(0x09b4b848, actor_motion_frame_sound);
  CUE(R_S0, 52, 4, 23); KIT_CALL(0x09b4b85c, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4b86c sound_cue_timeline_3_11: the second cue is skipped for the action pair (3, 36).
  KIT_LABEL(0x09b4b86c);  // sound_cue_timeline_3_11
  // This form carries one number more than a plain cue, the trailing 8, and goes to a different
  // routine. Macro and routine have to be changed as a pair: the plain routine is called in this
  // body with three numbers after the actor, this one with four.
  CUE_P(R_S0, 22, 54, 19, 8); KIT_CALL(0x09b4b87c, actor_motion_frame_sound_ex);
  // The test comes after the first cue, so that one is made for every action pair. The 36 in the
  // test is the actor's action number and has nothing to do with the 36 in the cue below it, which
  // is that cue's second number.
  if (!action_pair_is(reg(R_S0), 3, 36)) {
    CUE_P(R_S0, 54, 36, 19, 8); KIT_CALL(0x09b4b8a0, actor_motion_frame_sound_ex);
  }
  // Reached whether or not the second cue was made. The calls above may have changed a0, so the
  // actor is put back before the remaining arguments are loaded.
  KIT_LABEL(0x09b4b8bc);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b4b8c0);  // the skip joins here, a0 already set
  // This is the cue (4, 6, 9) written out register by register, which also shows the argument
  // order: actor in a0, then the three numbers in a1, a2 and a3. It is split from the line that
  // sets a0 because an entry lies between the two. Folding it into one macro would lose that
  // entry, and arriving there requires a0 to hold the actor already.
  reg(R_A1) = 4;
  reg(R_A2) = 6;
  reg(R_A3) = 9;
  KIT_CALL(0x09b4b8c8, actor_motion_frame_sound);
  CUE(R_S0, 8, 18, 9); KIT_CALL(0x09b4b8dc, actor_motion_frame_sound);
  CUE(R_S0, 8, 3, 27); KIT_CALL(0x09b4b8f0, actor_motion_frame_sound);
  CUE(R_S0, 50, 5, 27); KIT_CALL(0x09b4b904, actor_motion_frame_sound);
  CUE(R_S0, 52, 4, 23); KIT_CALL(0x09b4b918, actor_motion_frame_sound);
  CUE(R_S0, 52, 20, 3); KIT_CALL(0x09b4b92c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4b93c);  // sound_cue_timeline_3_12
  // The only cue of this kind in the block. It passes two leading numbers, 8 and 42, where other
  // cues pass one, followed by 36, 19 and 8 in the same order as the longer cue form, and then a
  // 0. It has a routine of its own, so it cannot be exchanged for one of the other cue macros by
  // changing the call alone.
  CUE_SPAN(R_S0, 8, 42, 36, 19, 8, 0); KIT_CALL(0x09b4b954, actor_motion_frame_sound_c);
  CUE(R_S0, 28, 21, 3); KIT_CALL(0x09b4b968, actor_motion_frame_sound);
  CUE(R_S0, 22, 63, 3); KIT_CALL(0x09b4b97c, actor_motion_frame_sound);
  CUE(R_S0, 34, 63, 3); KIT_CALL(0x09b4b990, actor_motion_frame_sound);
  goto cue_exit;

  // The fixed cue comes before the pick, so the random result affects only the cue at 40, and the
  // cue at 2 is always asked for with 30. Moving the pick to the top would not work, as the call
  // for the first cue could overwrite v0 before it is used.
  KIT_LABEL(0x09b4b9a0);  // sound_cue_timeline_3_13
  CUE(R_S0, 2, 30, 19); KIT_CALL(0x09b4b9ac, actor_motion_frame_sound);
  // Same two candidates as in 3_08, 29 and 30, but with 3 and 1 beside them instead of 1 and 1.
  // The numbers are set for this timeline alone, so changing them leaves the picks of 3_08, 3_09
  // and 3_10 untouched.
  PICK(29, 3, 30, 1); KIT_CALL(0x09b4b9c8, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, reg(R_V0), 19); KIT_CALL(0x09b4b9dc, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 9); KIT_CALL(0x09b4b9f0, actor_motion_frame_sound);
  CUE(R_S0, 24, 1, 14); KIT_CALL(0x09b4ba04, actor_motion_frame_sound);
  CUE(R_S0, 56, 2, 9); KIT_CALL(0x09b4ba18, actor_motion_frame_sound);
  CUE(R_S0, 58, 1, 14); KIT_CALL(0x09b4ba2c, actor_motion_frame_sound);
  CUE(R_S0, 30, 5, 23); KIT_CALL(0x09b4ba40, actor_motion_frame_sound);
  CUE(R_S0, 32, 4, 27); KIT_CALL(0x09b4ba54, actor_motion_frame_sound);
  CUE(R_S0, 8, 5, 23); KIT_CALL(0x09b4ba68, actor_motion_frame_sound);
  CUE(R_S0, 36, 5, 23); KIT_CALL(0x09b4ba7c, actor_motion_frame_sound);
  CUE(R_S0, 10, 21, 3); KIT_CALL(0x09b4ba90, actor_motion_frame_sound);
  CUE(R_S0, 40, 21, 3); KIT_CALL(0x09b4baa4, actor_motion_frame_sound);
  goto cue_exit;

  // Several cues may share a first number: 12 appears with 55 and again with 7, and 108 with 57
  // and again with 3. They are separate requests, so an equal first number is no sign of a
  // duplicate line.
  KIT_LABEL(0x09b4bab4);  // sound_cue_timeline_3_14
  CUE(R_S0, 12, 55, 19); KIT_CALL(0x09b4bac0, actor_motion_frame_sound);
  CUE(R_S0, 108, 57, 19); KIT_CALL(0x09b4bad4, actor_motion_frame_sound);
  CUE(R_S0, 8, 9, 3); KIT_CALL(0x09b4bae8, actor_motion_frame_sound);
  CUE(R_S0, 12, 7, 3); KIT_CALL(0x09b4bafc, actor_motion_frame_sound);
  CUE(R_S0, 6, 2, 9); KIT_CALL(0x09b4bb10, actor_motion_frame_sound);
  CUE(R_S0, 110, 1, 9); KIT_CALL(0x09b4bb24, actor_motion_frame_sound);
  CUE(R_S0, 132, 0, 14); KIT_CALL(0x09b4bb38, actor_motion_frame_sound);
  CUE(R_S0, 108, 3, 23); KIT_CALL(0x09b4bb4c, actor_motion_frame_sound);
  goto cue_exit;

  // The cues (20, 20, 18) and (18, 20, 18) differ in the first number only and are both made. The
  // list also steps back from 20 to 18 at its start, one more case where call order does not
  // follow the first number.
  KIT_LABEL(0x09b4bb5c);  // sound_cue_timeline_3_15
  CUE(R_S0, 20, 20, 18); KIT_CALL(0x09b4bb68, actor_motion_frame_sound);
  CUE(R_S0, 18, 7, 18); KIT_CALL(0x09b4bb7c, actor_motion_frame_sound);
  CUE(R_S0, 18, 26, 19); KIT_CALL(0x09b4bb90, actor_motion_frame_sound);
  CUE(R_S0, 88, 44, 19); KIT_CALL(0x09b4bba4, actor_motion_frame_sound);
  CUE(R_S0, 18, 20, 18); KIT_CALL(0x09b4bbb8, actor_motion_frame_sound);
  CUE(R_S0, 52, 2, 9); KIT_CALL(0x09b4bbcc, actor_motion_frame_sound);
  CUE(R_S0, 60, 1, 14); KIT_CALL(0x09b4bbe0, actor_motion_frame_sound);
  CUE(R_S0, 130, 6, 9); KIT_CALL(0x09b4bbf4, actor_motion_frame_sound);
  CUE(R_S0, 146, 0, 14); KIT_CALL(0x09b4bc08, actor_motion_frame_sound);
  CUE(R_S0, 56, 5, 23); KIT_CALL(0x09b4bc1c, actor_motion_frame_sound);
  CUE(R_S0, 60, 4, 27); KIT_CALL(0x09b4bc30, actor_motion_frame_sound);
  CUE(R_S0, 122, 3, 27); KIT_CALL(0x09b4bc44, actor_motion_frame_sound);
  CUE(R_S0, 56, 8, 27); KIT_CALL(0x09b4bc58, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4bc68);  // sound_cue_timeline_3_16
  CUE(R_S0, 44, 1, 9); KIT_CALL(0x09b4bc74, actor_motion_frame_sound);
  CUE(R_S0, 36, 3, 27); KIT_CALL(0x09b4bc88, actor_motion_frame_sound);
  goto cue_exit;

  // Two equal pairs, 42 then 41, where the second pair is the first moved by 160: 2 and 100 become
  // 162 and 260. When the spacing of one pair changes, the other has to follow by hand, as nothing
  // derives one from the other.
  KIT_LABEL(0x09b4bc98);  // sound_cue_timeline_3_17
  CUE(R_S0, 2, 42, 19); KIT_CALL(0x09b4bca4, actor_motion_frame_sound);
  CUE(R_S0, 100, 41, 19); KIT_CALL(0x09b4bcb8, actor_motion_frame_sound);
  CUE(R_S0, 162, 42, 19); KIT_CALL(0x09b4bccc, actor_motion_frame_sound);
  CUE(R_S0, 260, 41, 19); KIT_CALL(0x09b4bce0, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4bcf0);  // sound_cue_timeline_3_18
  CUE(R_S0, 2, 16, 3); KIT_CALL(0x09b4bcfc, actor_motion_frame_sound);
  CUE(R_S0, 2, 43, 19); KIT_CALL(0x09b4bd10, actor_motion_frame_sound);
  CUE(R_S0, 130, 53, 19); KIT_CALL(0x09b4bd24, actor_motion_frame_sound);
  CUE(R_S0, 30, 0, 9); KIT_CALL(0x09b4bd38, actor_motion_frame_sound);
  CUE(R_S0, 78, 6, 9); KIT_CALL(0x09b4bd4c, actor_motion_frame_sound);
  CUE(R_S0, 140, 0, 9); KIT_CALL(0x09b4bd60, actor_motion_frame_sound);
  CUE(R_S0, 160, 6, 14); KIT_CALL(0x09b4bd74, actor_motion_frame_sound);
  CUE(R_S0, 76, 3, 23); KIT_CALL(0x09b4bd88, actor_motion_frame_sound);
  CUE(R_S0, 110, 3, 23); KIT_CALL(0x09b4bd9c, actor_motion_frame_sound);
  goto cue_exit;

  // Uses 41 and 42 in the opposite order to 3_17, here at 160 and 220. The cue (6, 14) is made at
  // 2 and again at 62, each with a call of its own.
  KIT_LABEL(0x09b4bdac);  // sound_cue_timeline_3_19
  CUE(R_S0, 40, 51, 19); KIT_CALL(0x09b4bdb8, actor_motion_frame_sound);
  CUE(R_S0, 160, 41, 19); KIT_CALL(0x09b4bdcc, actor_motion_frame_sound);
  CUE(R_S0, 220, 42, 19); KIT_CALL(0x09b4bde0, actor_motion_frame_sound);
  CUE(R_S0, 2, 6, 14); KIT_CALL(0x09b4bdf4, actor_motion_frame_sound);
  CUE(R_S0, 62, 6, 14); KIT_CALL(0x09b4be08, actor_motion_frame_sound);
  CUE(R_S0, 66, 18, 14); KIT_CALL(0x09b4be1c, actor_motion_frame_sound);
  CUE(R_S0, 84, 8, 11); KIT_CALL(0x09b4be30, actor_motion_frame_sound);
  CUE(R_S0, 118, 16, 11); KIT_CALL(0x09b4be44, actor_motion_frame_sound);
  CUE(R_S0, 148, 1, 9); KIT_CALL(0x09b4be58, actor_motion_frame_sound);
  CUE(R_S0, 164, 4, 23); KIT_CALL(0x09b4be6c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4be7c);  // sound_cue_timeline_3_20
  CUE(R_S0, 4, 42, 19); KIT_CALL(0x09b4be88, actor_motion_frame_sound);
  CUE(R_S0, 60, 51, 19); KIT_CALL(0x09b4be9c, actor_motion_frame_sound);
  CUE(R_S0, 4, 6, 27); KIT_CALL(0x09b4beb0, actor_motion_frame_sound);
  CUE(R_S0, 58, 6, 9); KIT_CALL(0x09b4bec4, actor_motion_frame_sound);
  CUE(R_S0, 162, 16, 11); KIT_CALL(0x09b4bed8, actor_motion_frame_sound);
  CUE(R_S0, 180, 7, 3); KIT_CALL(0x09b4beec, actor_motion_frame_sound);
  goto cue_exit;

  // Equal first numbers are common here: 40 is used for (1, 9) and (1, 14), 66 for (5, 27) and
  // (20, 3), 88 for (12, 14) and (61, 14). The two cues at 40 differ in the third number alone, so
  // merging them would drop one of the requests.
  KIT_LABEL(0x09b4befc);  // sound_cue_timeline_3_21
  CUE(R_S0, 2, 28, 19); KIT_CALL(0x09b4bf08, actor_motion_frame_sound);
  CUE(R_S0, 60, 25, 19); KIT_CALL(0x09b4bf1c, actor_motion_frame_sound);
  CUE(R_S0, 28, 3, 27); KIT_CALL(0x09b4bf30, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 9); KIT_CALL(0x09b4bf44, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 14); KIT_CALL(0x09b4bf58, actor_motion_frame_sound);
  CUE(R_S0, 66, 5, 27); KIT_CALL(0x09b4bf6c, actor_motion_frame_sound);
  CUE(R_S0, 66, 20, 3); KIT_CALL(0x09b4bf80, actor_motion_frame_sound);
  CUE(R_S0, 88, 12, 14); KIT_CALL(0x09b4bf94, actor_motion_frame_sound);
  CUE(R_S0, 88, 61, 14); KIT_CALL(0x09b4bfa8, actor_motion_frame_sound);
  CUE(R_S0, 94, 9, 11); KIT_CALL(0x09b4bfbc, actor_motion_frame_sound);
  CUE(R_S0, 96, 7, 11); KIT_CALL(0x09b4bfd0, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4bfe0);  // sound_cue_timeline_3_22
  CUE(R_S0, 10, 96, 19); KIT_CALL(0x09b4bfec, actor_motion_frame_sound);
  CUE(R_S0, 4, 2, 9); KIT_CALL(0x09b4c000, actor_motion_frame_sound);
  CUE(R_S0, 4, 5, 27); KIT_CALL(0x09b4c014, actor_motion_frame_sound);
  CUE(R_S0, 54, 0, 9); KIT_CALL(0x09b4c028, actor_motion_frame_sound);
  CUE(R_S0, 70, 0, 14); KIT_CALL(0x09b4c03c, actor_motion_frame_sound);
  CUE(R_S0, 36, 3, 27); KIT_CALL(0x09b4c050, actor_motion_frame_sound);
  CUE(R_S0, 44, 3, 23); KIT_CALL(0x09b4c064, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4c074);  // sound_cue_timeline_3_23
  CUE(R_S0, 2, 52, 19); KIT_CALL(0x09b4c080, actor_motion_frame_sound);
  CUE(R_S0, 4, 19, 14); KIT_CALL(0x09b4c094, actor_motion_frame_sound);
  goto cue_exit;

  // The cues with 11 follow those with 15 at a distance of 4 and keep their third number: (44, 15,
  // 9) leads to (48, 11, 9), and (68, 15, 14) to (72, 11, 14). The cue (20, 15, 14) has no such
  // follower. Moving one half of a pair means moving the other as well.
  KIT_LABEL(0x09b4c0a4);  // sound_cue_timeline_3_24
  CUE(R_S0, 2, 28, 19); KIT_CALL(0x09b4c0b0, actor_motion_frame_sound);
  CUE(R_S0, 68, 30, 19); KIT_CALL(0x09b4c0c4, actor_motion_frame_sound);
  CUE(R_S0, 44, 29, 19); KIT_CALL(0x09b4c0d8, actor_motion_frame_sound);
  CUE(R_S0, 20, 15, 14); KIT_CALL(0x09b4c0ec, actor_motion_frame_sound);
  CUE(R_S0, 44, 15, 9); KIT_CALL(0x09b4c100, actor_motion_frame_sound);
  CUE(R_S0, 68, 15, 14); KIT_CALL(0x09b4c114, actor_motion_frame_sound);
  CUE(R_S0, 48, 11, 9); KIT_CALL(0x09b4c128, actor_motion_frame_sound);
  CUE(R_S0, 72, 11, 14); KIT_CALL(0x09b4c13c, actor_motion_frame_sound);
  CUE(R_S0, 60, 5, 23); KIT_CALL(0x09b4c150, actor_motion_frame_sound);
  CUE(R_S0, 82, 5, 27); KIT_CALL(0x09b4c164, actor_motion_frame_sound);
  goto cue_exit;

  // Four cues in a row have 14 as their third number, two at 28 and two at 30, and differ in the
  // second number: 2, 13, 9 and 7. What sets them apart is the whole triple, so all four lines are
  // needed.
  KIT_LABEL(0x09b4c174);  // sound_cue_timeline_3_25
  CUE(R_S0, 10, 27, 19); KIT_CALL(0x09b4c180, actor_motion_frame_sound);
  CUE(R_S0, 16, 2, 9); KIT_CALL(0x09b4c194, actor_motion_frame_sound);
  CUE(R_S0, 24, 5, 23); KIT_CALL(0x09b4c1a8, actor_motion_frame_sound);
  CUE(R_S0, 28, 2, 14); KIT_CALL(0x09b4c1bc, actor_motion_frame_sound);
  CUE(R_S0, 28, 13, 14); KIT_CALL(0x09b4c1d0, actor_motion_frame_sound);
  CUE(R_S0, 30, 9, 14); KIT_CALL(0x09b4c1e4, actor_motion_frame_sound);
  CUE(R_S0, 30, 7, 14); KIT_CALL(0x09b4c1f8, actor_motion_frame_sound);
  CUE(R_S0, 32, 5, 27); KIT_CALL(0x09b4c20c, actor_motion_frame_sound);
  CUE(R_S0, 66, 4, 23); KIT_CALL(0x09b4c220, actor_motion_frame_sound);
  CUE(R_S0, 68, 6, 14); KIT_CALL(0x09b4c234, actor_motion_frame_sound);
  goto cue_exit;

  // The first three lines with 19 are at 4, 20 and 70, and the closing cue steps back to 66 after
  // one at 150. The last line of a list is therefore not a guide to how far its first numbers
  // reach; the largest has to be looked for.
  KIT_LABEL(0x09b4c244);  // sound_cue_timeline_3_26
  CUE(R_S0, 4, 6, 14); KIT_CALL(0x09b4c250, actor_motion_frame_sound);
  CUE(R_S0, 4, 29, 19); KIT_CALL(0x09b4c264, actor_motion_frame_sound);
  CUE(R_S0, 20, 55, 19); KIT_CALL(0x09b4c278, actor_motion_frame_sound);
  CUE(R_S0, 70, 27, 19); KIT_CALL(0x09b4c28c, actor_motion_frame_sound);
  CUE(R_S0, 28, 20, 23); KIT_CALL(0x09b4c2a0, actor_motion_frame_sound);
  CUE(R_S0, 28, 18, 27); KIT_CALL(0x09b4c2b4, actor_motion_frame_sound);
  CUE(R_S0, 48, 1, 14); KIT_CALL(0x09b4c2c8, actor_motion_frame_sound);
  CUE(R_S0, 58, 2, 9); KIT_CALL(0x09b4c2dc, actor_motion_frame_sound);
  CUE(R_S0, 60, 8, 3); KIT_CALL(0x09b4c2f0, actor_motion_frame_sound);
  CUE(R_S0, 62, 17, 3); KIT_CALL(0x09b4c304, actor_motion_frame_sound);
  CUE(R_S0, 130, 0, 9); KIT_CALL(0x09b4c318, actor_motion_frame_sound);
  CUE(R_S0, 150, 0, 14); KIT_CALL(0x09b4c32c, actor_motion_frame_sound);
  CUE(R_S0, 66, 11, 18); KIT_CALL(0x09b4c340, actor_motion_frame_sound);
  goto cue_exit;

  // Arranged by kind: first the four cues with third number 19, at 24, 72, 104 and 168, then those
  // with 9 and 14, then those with 27. Within each of these groups the first number rises, which
  // makes a missing or misplaced cue easier to spot.
  KIT_LABEL(0x09b4c350);  // sound_cue_timeline_3_27
  CUE(R_S0, 24, 95, 19); KIT_CALL(0x09b4c35c, actor_motion_frame_sound);
  CUE(R_S0, 72, 56, 19); KIT_CALL(0x09b4c370, actor_motion_frame_sound);
  CUE(R_S0, 104, 54, 19); KIT_CALL(0x09b4c384, actor_motion_frame_sound);
  CUE(R_S0, 168, 27, 19); KIT_CALL(0x09b4c398, actor_motion_frame_sound);
  CUE(R_S0, 82, 0, 9); KIT_CALL(0x09b4c3ac, actor_motion_frame_sound);
  CUE(R_S0, 86, 0, 14); KIT_CALL(0x09b4c3c0, actor_motion_frame_sound);
  CUE(R_S0, 136, 2, 9); KIT_CALL(0x09b4c3d4, actor_motion_frame_sound);
  CUE(R_S0, 142, 2, 14); KIT_CALL(0x09b4c3e8, actor_motion_frame_sound);
  CUE(R_S0, 194, 1, 9); KIT_CALL(0x09b4c3fc, actor_motion_frame_sound);
  CUE(R_S0, 28, 3, 27); KIT_CALL(0x09b4c410, actor_motion_frame_sound);
  CUE(R_S0, 192, 4, 27); KIT_CALL(0x09b4c424, actor_motion_frame_sound);
  goto cue_exit;

  // The first cue takes the longer form with an extra 8, the others the plain one. The extra
  // argument load shows in the addresses: this call lies 16 bytes after its label, while in a
  // timeline that starts with a plain cue, such as 3_27, the distance is 12.
  KIT_LABEL(0x09b4c434);  // sound_cue_timeline_3_28
  CUE_P(R_S0, 30, 99, 19, 8); KIT_CALL(0x09b4c444, actor_motion_frame_sound_ex);
  CUE(R_S0, 120, 44, 19); KIT_CALL(0x09b4c458, actor_motion_frame_sound);
  CUE(R_S0, 8, 6, 9); KIT_CALL(0x09b4c46c, actor_motion_frame_sound);
  CUE(R_S0, 114, 1, 9); KIT_CALL(0x09b4c480, actor_motion_frame_sound);
  CUE(R_S0, 118, 0, 14); KIT_CALL(0x09b4c494, actor_motion_frame_sound);
  CUE(R_S0, 154, 0, 9); KIT_CALL(0x09b4c4a8, actor_motion_frame_sound);
  CUE(R_S0, 156, 0, 14); KIT_CALL(0x09b4c4bc, actor_motion_frame_sound);
  CUE(R_S0, 20, 3, 23); KIT_CALL(0x09b4c4d0, actor_motion_frame_sound);
  CUE(R_S0, 142, 3, 27); KIT_CALL(0x09b4c4e4, actor_motion_frame_sound);
  CUE(R_S0, 164, 3, 27); KIT_CALL(0x09b4c4f8, actor_motion_frame_sound);
  goto cue_exit;

  // Holds the largest first number of the block, 458. The four cues with 19 at 4, 106, 256 and 360
  // come first, and the remaining ones start again at 138.
  KIT_LABEL(0x09b4c508);  // sound_cue_timeline_3_29
  CUE(R_S0, 4, 83, 19); KIT_CALL(0x09b4c514, actor_motion_frame_sound);
  CUE(R_S0, 106, 53, 19); KIT_CALL(0x09b4c528, actor_motion_frame_sound);
  CUE(R_S0, 256, 44, 19); KIT_CALL(0x09b4c53c, actor_motion_frame_sound);
  CUE(R_S0, 360, 43, 19); KIT_CALL(0x09b4c550, actor_motion_frame_sound);
  CUE(R_S0, 138, 0, 14); KIT_CALL(0x09b4c564, actor_motion_frame_sound);
  CUE(R_S0, 176, 0, 9); KIT_CALL(0x09b4c578, actor_motion_frame_sound);
  CUE(R_S0, 218, 6, 14); KIT_CALL(0x09b4c58c, actor_motion_frame_sound);
  CUE(R_S0, 240, 6, 9); KIT_CALL(0x09b4c5a0, actor_motion_frame_sound);
  CUE(R_S0, 432, 0, 14); KIT_CALL(0x09b4c5b4, actor_motion_frame_sound);
  CUE(R_S0, 456, 6, 9); KIT_CALL(0x09b4c5c8, actor_motion_frame_sound);
  CUE(R_S0, 102, 3, 23); KIT_CALL(0x09b4c5dc, actor_motion_frame_sound);
  CUE(R_S0, 140, 3, 27); KIT_CALL(0x09b4c5f0, actor_motion_frame_sound);
  CUE(R_S0, 458, 3, 27); KIT_CALL(0x09b4c604, actor_motion_frame_sound);
  goto cue_exit;

  // Pairs with 3_29 line by line. The four cues with 19 are identical, and in the rest 9 changes
  // with 14 and 23 with 27: (138, 0, 14) becomes (138, 0, 9), and (458, 3, 27) becomes (458, 3,
  // 23). A cue added to one list needs its exchanged partner in the other.
  KIT_LABEL(0x09b4c614);  // sound_cue_timeline_3_30
  CUE(R_S0, 4, 83, 19); KIT_CALL(0x09b4c620, actor_motion_frame_sound);
  CUE(R_S0, 106, 53, 19); KIT_CALL(0x09b4c634, actor_motion_frame_sound);
  CUE(R_S0, 256, 44, 19); KIT_CALL(0x09b4c648, actor_motion_frame_sound);
  CUE(R_S0, 360, 43, 19); KIT_CALL(0x09b4c65c, actor_motion_frame_sound);
  CUE(R_S0, 138, 0, 9); KIT_CALL(0x09b4c670, actor_motion_frame_sound);
  CUE(R_S0, 176, 0, 14); KIT_CALL(0x09b4c684, actor_motion_frame_sound);
  CUE(R_S0, 218, 6, 9); KIT_CALL(0x09b4c698, actor_motion_frame_sound);
  CUE(R_S0, 240, 6, 14); KIT_CALL(0x09b4c6ac, actor_motion_frame_sound);
  CUE(R_S0, 432, 0, 9); KIT_CALL(0x09b4c6c0, actor_motion_frame_sound);
  CUE(R_S0, 456, 6, 14); KIT_CALL(0x09b4c6d4, actor_motion_frame_sound);
  CUE(R_S0, 102, 3, 27); KIT_CALL(0x09b4c6e8, actor_motion_frame_sound);
  CUE(R_S0, 140, 3, 23); KIT_CALL(0x09b4c6fc, actor_motion_frame_sound);
  CUE(R_S0, 458, 3, 23); KIT_CALL(0x09b4c710, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4c720);  // sound_cue_timeline_3_31
  CUE(R_S0, 60, 75, 19); KIT_CALL(0x09b4c72c, actor_motion_frame_sound);
  CUE(R_S0, 16, 6, 9); KIT_CALL(0x09b4c740, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 14); KIT_CALL(0x09b4c754, actor_motion_frame_sound);
  CUE(R_S0, 120, 6, 14); KIT_CALL(0x09b4c768, actor_motion_frame_sound);
  CUE(R_S0, 26, 3, 27); KIT_CALL(0x09b4c77c, actor_motion_frame_sound);
  CUE(R_S0, 46, 3, 23); KIT_CALL(0x09b4c790, actor_motion_frame_sound);
  // From here the calls go to the b variant, which is used nowhere else in this block. The
  // argument form is that of a plain cue, so only the routine name tells them apart. The same cue,
  // 46 with 19, is asked for at 54, 124, 162 and 198.
  CUE(R_S0, 54, 46, 19); KIT_CALL(0x09b4c7a4, actor_motion_frame_sound_b);
  CUE(R_S0, 124, 46, 19); KIT_CALL(0x09b4c7b8, actor_motion_frame_sound_b);
  CUE(R_S0, 162, 46, 19); KIT_CALL(0x09b4c7cc, actor_motion_frame_sound_b);
  CUE(R_S0, 198, 46, 19); KIT_CALL(0x09b4c7e0, actor_motion_frame_sound_b);
  goto cue_exit;

  KIT_LABEL(0x09b4c7f0);  // sound_cue_timeline_3_32
  CUE(R_S0, 50, 44, 19); KIT_CALL(0x09b4c7fc, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 14); KIT_CALL(0x09b4c810, actor_motion_frame_sound);
  CUE(R_S0, 108, 6, 9); KIT_CALL(0x09b4c824, actor_motion_frame_sound);
  CUE(R_S0, 74, 3, 23); KIT_CALL(0x09b4c838, actor_motion_frame_sound);
  CUE(R_S0, 122, 3, 27); KIT_CALL(0x09b4c84c, actor_motion_frame_sound);
  goto cue_exit;

  // Two second numbers share most of the work: 62 at 24, 184 and 390, and 61 at 54, 94, 126, 290
  // and 320. The eight lines are separate calls, so leaving one out removes just that occurrence.
  KIT_LABEL(0x09b4c85c);  // sound_cue_timeline_3_33
  CUE(R_S0, 4, 83, 19); KIT_CALL(0x09b4c868, actor_motion_frame_sound);
  CUE(R_S0, 24, 62, 19); KIT_CALL(0x09b4c87c, actor_motion_frame_sound);
  CUE(R_S0, 54, 61, 19); KIT_CALL(0x09b4c890, actor_motion_frame_sound);
  CUE(R_S0, 94, 61, 19); KIT_CALL(0x09b4c8a4, actor_motion_frame_sound);
  CUE(R_S0, 126, 61, 19); KIT_CALL(0x09b4c8b8, actor_motion_frame_sound);
  CUE(R_S0, 184, 62, 19); KIT_CALL(0x09b4c8cc, actor_motion_frame_sound);
  CUE(R_S0, 290, 61, 19); KIT_CALL(0x09b4c8e0, actor_motion_frame_sound);
  CUE(R_S0, 320, 61, 19); KIT_CALL(0x09b4c8f4, actor_motion_frame_sound);
  CUE(R_S0, 390, 62, 19); KIT_CALL(0x09b4c908, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 9); KIT_CALL(0x09b4c91c, actor_motion_frame_sound);
  CUE(R_S0, 34, 6, 14); KIT_CALL(0x09b4c930, actor_motion_frame_sound);
  CUE(R_S0, 56, 0, 14); KIT_CALL(0x09b4c944, actor_motion_frame_sound);
  CUE(R_S0, 364, 6, 9); KIT_CALL(0x09b4c958, actor_motion_frame_sound);
  CUE(R_S0, 10, 3, 27); KIT_CALL(0x09b4c96c, actor_motion_frame_sound);
  CUE(R_S0, 52, 3, 23); KIT_CALL(0x09b4c980, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4c990);  // sound_cue_timeline_3_34
  CUE(R_S0, 54, 84, 19); KIT_CALL(0x09b4c99c, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 9); KIT_CALL(0x09b4c9b0, actor_motion_frame_sound);
  CUE(R_S0, 100, 0, 14); KIT_CALL(0x09b4c9c4, actor_motion_frame_sound);
  CUE(R_S0, 108, 3, 23); KIT_CALL(0x09b4c9d8, actor_motion_frame_sound);
  CUE(R_S0, 124, 3, 27); KIT_CALL(0x09b4c9ec, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4c9fc sound_cue_timeline_3_35: the first cue goes through the area-tested d variant while
  // the action group is 6, else through the x variant; the rest is common.
  KIT_LABEL(0x09b4c9fc);  // sound_cue_timeline_3_35
  // The set byte alone decides here, the action number is not looked at. It is read directly and
  // not through the pair test, which needs both values. Any set other than 6 takes the second
  // branch, and exactly one of the two first cues is made.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 6) {
    CUE_P(R_S0, 58, 76, 19, 8); KIT_CALL(0x09b4ca1c, actor_motion_frame_sound_d_ex);
    reg(R_A0) = reg(R_S0);
  } else {
    // A second way in: a jump to this address starts inside the branch and skips the test. The
    // numbers of the cue match those of the other branch, (58, 76, 19, 8), so a change to them has
    // to be made twice to keep both variants alike.
    KIT_LABEL(0x09b4ca2c);
    CUE_P(R_S0, 58, 76, 19, 8); KIT_CALL(0x09b4ca38, actor_motion_frame_sound_ex);
    reg(R_A0) = reg(R_S0);
  }
  KIT_LABEL(0x09b4ca44);  // both variants join here, a0 already set
  // Another written-out cue, (36, 6, 9). Both branches above end by setting a0 to the actor,
  // because the entry just passed sits after that step. Dropping either assignment would hand
  // whatever the previous call left in a0 to this one.
  reg(R_A1) = 36;
  reg(R_A2) = 6;
  reg(R_A3) = 9;
  KIT_CALL(0x09b4ca4c, actor_motion_frame_sound);
  CUE(R_S0, 148, 1, 9); KIT_CALL(0x09b4ca60, actor_motion_frame_sound);
  CUE(R_S0, 162, 0, 14); KIT_CALL(0x09b4ca74, actor_motion_frame_sound);
  CUE(R_S0, 148, 1, 23); KIT_CALL(0x09b4ca88, actor_motion_frame_sound);
  CUE(R_S0, 162, 3, 27); KIT_CALL(0x09b4ca9c, actor_motion_frame_sound);
  goto cue_exit;

  // In (86, 9, 9) the second and third number happen to be equal, but they are still two arguments
  // in a2 and a3. The cues with 23 and 27 follow the others and start again from 22.
  KIT_LABEL(0x09b4caac);  // sound_cue_timeline_3_36
  CUE(R_S0, 4, 80, 19); KIT_CALL(0x09b4cab8, actor_motion_frame_sound);
  CUE(R_S0, 142, 44, 19); KIT_CALL(0x09b4cacc, actor_motion_frame_sound);
  CUE(R_S0, 86, 9, 9); KIT_CALL(0x09b4cae0, actor_motion_frame_sound);
  CUE(R_S0, 94, 2, 14); KIT_CALL(0x09b4caf4, actor_motion_frame_sound);
  CUE(R_S0, 160, 2, 9); KIT_CALL(0x09b4cb08, actor_motion_frame_sound);
  CUE(R_S0, 162, 1, 14); KIT_CALL(0x09b4cb1c, actor_motion_frame_sound);
  CUE(R_S0, 22, 4, 23); KIT_CALL(0x09b4cb30, actor_motion_frame_sound);
  CUE(R_S0, 28, 3, 27); KIT_CALL(0x09b4cb44, actor_motion_frame_sound);
  CUE(R_S0, 66, 4, 27); KIT_CALL(0x09b4cb58, actor_motion_frame_sound);
  CUE(R_S0, 76, 3, 23); KIT_CALL(0x09b4cb6c, actor_motion_frame_sound);
  CUE(R_S0, 138, 4, 23); KIT_CALL(0x09b4cb80, actor_motion_frame_sound);
  CUE(R_S0, 166, 3, 27); KIT_CALL(0x09b4cb94, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4cba4);  // sound_cue_timeline_3_37
  // The pick has 72 and 71 with 4 beside each. Both numbers also serve as fixed second numbers in
  // later lists, 72 in 3_38 and 71 in 3_43. Only the cue at 4 uses the result, and the cue at 40
  // keeps its fixed 35.
  PICK(72, 4, 71, 4); KIT_CALL(0x09b4cbb8, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, reg(R_V0), 19); KIT_CALL(0x09b4cbcc, actor_motion_frame_sound);
  CUE(R_S0, 40, 35, 19); KIT_CALL(0x09b4cbe0, actor_motion_frame_sound);
  CUE(R_S0, 22, 1, 9); KIT_CALL(0x09b4cbf4, actor_motion_frame_sound);
  CUE(R_S0, 24, 0, 14); KIT_CALL(0x09b4cc08, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 9); KIT_CALL(0x09b4cc1c, actor_motion_frame_sound);
  CUE(R_S0, 78, 0, 14); KIT_CALL(0x09b4cc30, actor_motion_frame_sound);
  CUE(R_S0, 22, 4, 27); KIT_CALL(0x09b4cc44, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 27); KIT_CALL(0x09b4cc58, actor_motion_frame_sound);
  goto cue_exit;

  // Opens with the fixed 72 where 3_37 picks at random, so this list makes the same requests each
  // time it runs. The cue with 35 appears in both lists, at 40 there and at 80 here.
  KIT_LABEL(0x09b4cc68);  // sound_cue_timeline_3_38
  CUE(R_S0, 4, 72, 19); KIT_CALL(0x09b4cc74, actor_motion_frame_sound);
  CUE(R_S0, 40, 38, 19); KIT_CALL(0x09b4cc88, actor_motion_frame_sound);
  CUE(R_S0, 80, 35, 19); KIT_CALL(0x09b4cc9c, actor_motion_frame_sound);
  CUE(R_S0, 164, 44, 19); KIT_CALL(0x09b4ccb0, actor_motion_frame_sound);
  CUE(R_S0, 6, 0, 9); KIT_CALL(0x09b4ccc4, actor_motion_frame_sound);
  CUE(R_S0, 24, 1, 14); KIT_CALL(0x09b4ccd8, actor_motion_frame_sound);
  CUE(R_S0, 76, 6, 9); KIT_CALL(0x09b4ccec, actor_motion_frame_sound);
  CUE(R_S0, 80, 6, 14); KIT_CALL(0x09b4cd00, actor_motion_frame_sound);
  CUE(R_S0, 178, 0, 14); KIT_CALL(0x09b4cd14, actor_motion_frame_sound);
  CUE(R_S0, 198, 0, 9); KIT_CALL(0x09b4cd28, actor_motion_frame_sound);
  CUE(R_S0, 10, 3, 27); KIT_CALL(0x09b4cd3c, actor_motion_frame_sound);
  CUE(R_S0, 164, 3, 23); KIT_CALL(0x09b4cd50, actor_motion_frame_sound);
  goto cue_exit;

  // Has a partner far down in 3_52, not in the list next to it. The numbering is no help in
  // finding such pairs, so look at the second numbers 81 and 32, which only these two lists use.
  KIT_LABEL(0x09b4cd60);  // sound_cue_timeline_3_39
  CUE(R_S0, 4, 81, 19); KIT_CALL(0x09b4cd6c, actor_motion_frame_sound);
  CUE(R_S0, 44, 32, 19); KIT_CALL(0x09b4cd80, actor_motion_frame_sound);
  CUE(R_S0, 68, 17, 6); KIT_CALL(0x09b4cd94, actor_motion_frame_sound);
  CUE(R_S0, 106, 2, 14); KIT_CALL(0x09b4cda8, actor_motion_frame_sound);
  CUE(R_S0, 106, 7, 3); KIT_CALL(0x09b4cdbc, actor_motion_frame_sound);
  CUE(R_S0, 116, 4, 9); KIT_CALL(0x09b4cdd0, actor_motion_frame_sound);
  CUE(R_S0, 36, 18, 23); KIT_CALL(0x09b4cde4, actor_motion_frame_sound);
  goto cue_exit;

  // Its partner is 3_53, which has the same first and second numbers in the same order. The cue
  // with 97 is found in these two lists alone.
  KIT_LABEL(0x09b4cdf4);  // sound_cue_timeline_3_40
  CUE(R_S0, 6, 97, 19); KIT_CALL(0x09b4ce00, actor_motion_frame_sound);
  CUE(R_S0, 16, 6, 14); KIT_CALL(0x09b4ce14, actor_motion_frame_sound);
  CUE(R_S0, 42, 2, 14); KIT_CALL(0x09b4ce28, actor_motion_frame_sound);
  CUE(R_S0, 56, 0, 14); KIT_CALL(0x09b4ce3c, actor_motion_frame_sound);
  CUE(R_S0, 4, 18, 23); KIT_CALL(0x09b4ce50, actor_motion_frame_sound);
  CUE(R_S0, 44, 3, 23); KIT_CALL(0x09b4ce64, actor_motion_frame_sound);
  CUE(R_S0, 56, 3, 27); KIT_CALL(0x09b4ce78, actor_motion_frame_sound);
  CUE(R_S0, 78, 3, 27); KIT_CALL(0x09b4ce8c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4ce9c);  // sound_cue_timeline_3_41
  CUE(R_S0, 4, 72, 19); KIT_CALL(0x09b4cea8, actor_motion_frame_sound);
  CUE(R_S0, 50, 38, 19); KIT_CALL(0x09b4cebc, actor_motion_frame_sound);
  CUE(R_S0, 124, 37, 19); KIT_CALL(0x09b4ced0, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 9); KIT_CALL(0x09b4cee4, actor_motion_frame_sound);
  CUE(R_S0, 138, 0, 9); KIT_CALL(0x09b4cef8, actor_motion_frame_sound);
  CUE(R_S0, 26, 3, 27); KIT_CALL(0x09b4cf0c, actor_motion_frame_sound);
  CUE(R_S0, 180, 3, 27); KIT_CALL(0x09b4cf20, actor_motion_frame_sound);
  goto cue_exit;

  // The shortest timeline, with a single cue, and so the smallest complete form: a label that is
  // listed as an inner entry, a call with its resume entry, and the jump to the exit.
  KIT_LABEL(0x09b4cf30);  // sound_cue_timeline_3_42
  CUE(R_S0, 4, 79, 19); KIT_CALL(0x09b4cf3c, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4cf4c);  // sound_cue_timeline_3_43
  CUE(R_S0, 4, 71, 19); KIT_CALL(0x09b4cf58, actor_motion_frame_sound);
  CUE(R_S0, 10, 8, 3); KIT_CALL(0x09b4cf6c, actor_motion_frame_sound);
  CUE(R_S0, 20, 7, 3); KIT_CALL(0x09b4cf80, actor_motion_frame_sound);
  goto cue_exit;

  // Two cues share 176, (17, 9) and (8, 3), and they stand five lines apart because the list is
  // grouped. A change of timing at 176 has to find both.
  KIT_LABEL(0x09b4cf90);  // sound_cue_timeline_3_44
  CUE(R_S0, 4, 79, 19); KIT_CALL(0x09b4cf9c, actor_motion_frame_sound);
  CUE(R_S0, 80, 33, 19); KIT_CALL(0x09b4cfb0, actor_motion_frame_sound);
  CUE(R_S0, 10, 6, 9); KIT_CALL(0x09b4cfc4, actor_motion_frame_sound);
  CUE(R_S0, 172, 2, 9); KIT_CALL(0x09b4cfd8, actor_motion_frame_sound);
  CUE(R_S0, 176, 17, 9); KIT_CALL(0x09b4cfec, actor_motion_frame_sound);
  CUE(R_S0, 194, 2, 14); KIT_CALL(0x09b4d000, actor_motion_frame_sound);
  CUE(R_S0, 22, 3, 23); KIT_CALL(0x09b4d014, actor_motion_frame_sound);
  CUE(R_S0, 58, 4, 27); KIT_CALL(0x09b4d028, actor_motion_frame_sound);
  CUE(R_S0, 126, 4, 27); KIT_CALL(0x09b4d03c, actor_motion_frame_sound);
  CUE(R_S0, 176, 8, 3); KIT_CALL(0x09b4d050, actor_motion_frame_sound);
  CUE(R_S0, 188, 7, 3); KIT_CALL(0x09b4d064, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4d074);  // sound_cue_timeline_3_45
  CUE(R_S0, 2, 71, 19); KIT_CALL(0x09b4d080, actor_motion_frame_sound);
  CUE(R_S0, 26, 7, 3); KIT_CALL(0x09b4d094, actor_motion_frame_sound);
  CUE(R_S0, 26, 16, 3); KIT_CALL(0x09b4d0a8, actor_motion_frame_sound);
  CUE(R_S0, 48, 18, 6); KIT_CALL(0x09b4d0bc, actor_motion_frame_sound);
  CUE(R_S0, 76, 7, 3); KIT_CALL(0x09b4d0d0, actor_motion_frame_sound);
  CUE(R_S0, 76, 2, 14); KIT_CALL(0x09b4d0e4, actor_motion_frame_sound);
  goto cue_exit;

  // Nearly the same as 3_45, with two differences: (48, 18, 6) becomes (48, 18, 11), and (76, 2,
  // 14) becomes (76, 2, 9). The 6 changes here, while it stays 6 in both 3_39 and 3_52, so one of
  // these lists cannot be produced from its partner by a fixed rule for 6.
  KIT_LABEL(0x09b4d0f4);  // sound_cue_timeline_3_46
  CUE(R_S0, 2, 71, 19); KIT_CALL(0x09b4d100, actor_motion_frame_sound);
  CUE(R_S0, 26, 7, 3); KIT_CALL(0x09b4d114, actor_motion_frame_sound);
  CUE(R_S0, 26, 16, 3); KIT_CALL(0x09b4d128, actor_motion_frame_sound);
  CUE(R_S0, 48, 18, 11); KIT_CALL(0x09b4d13c, actor_motion_frame_sound);
  CUE(R_S0, 76, 7, 3); KIT_CALL(0x09b4d150, actor_motion_frame_sound);
  CUE(R_S0, 76, 2, 9); KIT_CALL(0x09b4d164, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4d174);  // sound_cue_timeline_3_47
  CUE(R_S0, 2, 73, 19); KIT_CALL(0x09b4d180, actor_motion_frame_sound);
  CUE(R_S0, 12, 17, 9); KIT_CALL(0x09b4d194, actor_motion_frame_sound);
  CUE(R_S0, 52, 2, 14); KIT_CALL(0x09b4d1a8, actor_motion_frame_sound);
  CUE(R_S0, 70, 0, 14); KIT_CALL(0x09b4d1bc, actor_motion_frame_sound);
  CUE(R_S0, 136, 1, 14); KIT_CALL(0x09b4d1d0, actor_motion_frame_sound);
  CUE(R_S0, 26, 18, 23); KIT_CALL(0x09b4d1e4, actor_motion_frame_sound);
  goto cue_exit;

  // After the opening cue come two pairs with 23 and 27. Within each pair the first numbers are 4
  // apart, 8 and 12, then 28 and 32, and the second pair lies 20 after the first.
  KIT_LABEL(0x09b4d1f4);  // sound_cue_timeline_3_48
  CUE(R_S0, 2, 72, 19); KIT_CALL(0x09b4d200, actor_motion_frame_sound);
  CUE(R_S0, 8, 16, 23); KIT_CALL(0x09b4d214, actor_motion_frame_sound);
  CUE(R_S0, 12, 18, 27); KIT_CALL(0x09b4d228, actor_motion_frame_sound);
  CUE(R_S0, 28, 9, 23); KIT_CALL(0x09b4d23c, actor_motion_frame_sound);
  CUE(R_S0, 32, 7, 27); KIT_CALL(0x09b4d250, actor_motion_frame_sound);
  goto cue_exit;

  // The third numbers of the last four cues alternate, 14, 9, 14, 9, with the same second number 2
  // throughout. The order matters to the meaning of the list, as each is tied to its own first
  // number: 6, 16, 56 and 64.
  KIT_LABEL(0x09b4d260);  // sound_cue_timeline_3_49
  CUE(R_S0, 4, 88, 19); KIT_CALL(0x09b4d26c, actor_motion_frame_sound);
  CUE(R_S0, 44, 89, 19); KIT_CALL(0x09b4d280, actor_motion_frame_sound);
  CUE(R_S0, 6, 2, 14); KIT_CALL(0x09b4d294, actor_motion_frame_sound);
  CUE(R_S0, 16, 2, 9); KIT_CALL(0x09b4d2a8, actor_motion_frame_sound);
  CUE(R_S0, 56, 2, 14); KIT_CALL(0x09b4d2bc, actor_motion_frame_sound);
  CUE(R_S0, 64, 2, 9); KIT_CALL(0x09b4d2d0, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4d2e0);  // sound_cue_timeline_3_50
  CUE(R_S0, 4, 79, 19); KIT_CALL(0x09b4d2ec, actor_motion_frame_sound);
  CUE(R_S0, 96, 34, 19); KIT_CALL(0x09b4d300, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 14); KIT_CALL(0x09b4d314, actor_motion_frame_sound);
  CUE(R_S0, 86, 2, 9); KIT_CALL(0x09b4d328, actor_motion_frame_sound);
  CUE(R_S0, 102, 2, 14); KIT_CALL(0x09b4d33c, actor_motion_frame_sound);
  CUE(R_S0, 104, 7, 19); KIT_CALL(0x09b4d350, actor_motion_frame_sound);
  goto cue_exit;

  KIT_LABEL(0x09b4d360);  // sound_cue_timeline_3_51
  CUE(R_S0, 26, 75, 19); KIT_CALL(0x09b4d36c, actor_motion_frame_sound);
  CUE(R_S0, 22, 0, 9); KIT_CALL(0x09b4d380, actor_motion_frame_sound);
  CUE(R_S0, 40, 6, 14); KIT_CALL(0x09b4d394, actor_motion_frame_sound);
  CUE(R_S0, 104, 1, 9); KIT_CALL(0x09b4d3a8, actor_motion_frame_sound);
  goto cue_exit;

  // The partner of 3_39: (106, 2, 14) becomes (106, 2, 9), (116, 4, 9) becomes (116, 4, 14), and
  // (36, 18, 23) becomes (36, 18, 27). The cues with 19, 6 and 3 are the same in both.
  KIT_LABEL(0x09b4d3b8);  // sound_cue_timeline_3_52
  CUE(R_S0, 4, 81, 19); KIT_CALL(0x09b4d3c4, actor_motion_frame_sound);
  CUE(R_S0, 44, 32, 19); KIT_CALL(0x09b4d3d8, actor_motion_frame_sound);
  CUE(R_S0, 68, 17, 6); KIT_CALL(0x09b4d3ec, actor_motion_frame_sound);
  CUE(R_S0, 106, 2, 9); KIT_CALL(0x09b4d400, actor_motion_frame_sound);
  CUE(R_S0, 106, 7, 3); KIT_CALL(0x09b4d414, actor_motion_frame_sound);
  CUE(R_S0, 116, 4, 14); KIT_CALL(0x09b4d428, actor_motion_frame_sound);
  CUE(R_S0, 36, 18, 27); KIT_CALL(0x09b4d43c, actor_motion_frame_sound);
  goto cue_exit;

  // The partner of 3_40, with 14 turned into 9 and 23 exchanged with 27 in each cue but the first.
  // For instance (56, 3, 27) there is (56, 3, 23) here.
  KIT_LABEL(0x09b4d44c);  // sound_cue_timeline_3_53
  CUE(R_S0, 6, 97, 19); KIT_CALL(0x09b4d458, actor_motion_frame_sound);
  CUE(R_S0, 16, 6, 9); KIT_CALL(0x09b4d46c, actor_motion_frame_sound);
  CUE(R_S0, 42, 2, 9); KIT_CALL(0x09b4d480, actor_motion_frame_sound);
  CUE(R_S0, 56, 0, 9); KIT_CALL(0x09b4d494, actor_motion_frame_sound);
  CUE(R_S0, 4, 18, 27); KIT_CALL(0x09b4d4a8, actor_motion_frame_sound);
  CUE(R_S0, 44, 3, 27); KIT_CALL(0x09b4d4bc, actor_motion_frame_sound);
  CUE(R_S0, 56, 3, 23); KIT_CALL(0x09b4d4d0, actor_motion_frame_sound);
  CUE(R_S0, 78, 3, 23); KIT_CALL(0x09b4d4e4, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4d4f4 sound_cue_timeline_3_54: one of three lists by the action pair (3, 19), (3, 24) or
  // any other.
  KIT_LABEL(0x09b4d4f4);  // sound_cue_timeline_3_54
  // From here on the calls carry a small number in place of an address, and the entry list has no
  // resume entries for them. The number is made of the timeline and a running count, so 5401 is
  // the first call of 3_54. The count runs on through all three branches, up to 5420, so no number
  // occurs twice.
  if (action_pair_is(reg(R_S0), 3, 19)) {
    CUE(R_S0, 28, 86, 19); KIT_CALL_NOADDR(5401, actor_motion_frame_sound);
    CUE(R_S0, 72, 76, 19); KIT_CALL_NOADDR(5402, actor_motion_frame_sound);
    CUE(R_S0, 102, 22, 19); KIT_CALL_NOADDR(5403, actor_motion_frame_sound);
    CUE(R_S0, 90, 23, 19); KIT_CALL_NOADDR(5404, actor_motion_frame_sound);
    CUE(R_S0, 102, 24, 19); KIT_CALL_NOADDR(5405, actor_motion_frame_sound);
    CUE(R_S0, 4, 6, 9); KIT_CALL_NOADDR(5406, actor_motion_frame_sound);
    CUE(R_S0, 78, 2, 14); KIT_CALL_NOADDR(5407, actor_motion_frame_sound);
    CUE(R_S0, 82, 1, 9); KIT_CALL_NOADDR(5408, actor_motion_frame_sound);
  } else if (action_pair_is(reg(R_S0), 3, 24)) {
    // Shares the cue at 28 with the first branch, but moves 24 from 102 to 90 and has 25 at 72 in
    // place of 76. The cue with 23 is missing here. Which list runs is settled once, before its
    // first cue, as the chain takes a single branch.
    CUE(R_S0, 28, 86, 19); KIT_CALL_NOADDR(5409, actor_motion_frame_sound);
    CUE(R_S0, 102, 22, 19); KIT_CALL_NOADDR(5410, actor_motion_frame_sound);
    CUE(R_S0, 90, 24, 19); KIT_CALL_NOADDR(5411, actor_motion_frame_sound);
    CUE(R_S0, 72, 25, 19); KIT_CALL_NOADDR(5412, actor_motion_frame_sound);
    CUE(R_S0, 4, 6, 9); KIT_CALL_NOADDR(5413, actor_motion_frame_sound);
    CUE(R_S0, 78, 2, 14); KIT_CALL_NOADDR(5414, actor_motion_frame_sound);
    CUE(R_S0, 82, 1, 9); KIT_CALL_NOADDR(5415, actor_motion_frame_sound);
  } else {
    // Runs for all pairs other than the two named, including set 3 with another number. The last
    // three cues, (4, 6, 9), (78, 2, 14) and (82, 1, 9), are the same in all three branches but
    // written out in each, so a change to them has to be made three times.
    CUE(R_S0, 34, 95, 19); KIT_CALL_NOADDR(5416, actor_motion_frame_sound);
    CUE(R_S0, 80, 22, 19); KIT_CALL_NOADDR(5417, actor_motion_frame_sound);
    CUE(R_S0, 4, 6, 9); KIT_CALL_NOADDR(5418, actor_motion_frame_sound);
    CUE(R_S0, 78, 2, 14); KIT_CALL_NOADDR(5419, actor_motion_frame_sound);
    CUE(R_S0, 82, 1, 9); KIT_CALL_NOADDR(5420, actor_motion_frame_sound);
  }
  goto cue_exit;

  // With no call addresses given, the labels still allow a check on the number of cues. A plain
  // cue takes 20 bytes and the closing jump 8, so three cues make 68 bytes, or 0x44, and
  // 0x09b4d6d4 + 0x44 = 0x09b4d718 is the label of 3_56.
  KIT_LABEL(0x09b4d6d4);  // sound_cue_timeline_3_55
  CUE(R_S0, 52, 34, 19); KIT_CALL_NOADDR(5501, actor_motion_frame_sound);
  CUE(R_S0, 102, 2, 9); KIT_CALL_NOADDR(5502, actor_motion_frame_sound);
  CUE(R_S0, 132, 2, 14); KIT_CALL_NOADDR(5503, actor_motion_frame_sound);
  goto cue_exit;

  // Close to the common part of 3_11: (4, 6, 9), (8, 18, 9) and (8, 3, 27) are the same, and the
  // last three cues have the same second and third numbers but come earlier, at 24, 24 and 26
  // instead of 50, 52 and 52. There is no test of the action pair here.
  KIT_LABEL(0x09b4d718);  // sound_cue_timeline_3_56
  CUE(R_S0, 22, 26, 19); KIT_CALL_NOADDR(5601, actor_motion_frame_sound);
  CUE(R_S0, 4, 6, 9); KIT_CALL_NOADDR(5602, actor_motion_frame_sound);
  CUE(R_S0, 8, 18, 9); KIT_CALL_NOADDR(5603, actor_motion_frame_sound);
  CUE(R_S0, 8, 3, 27); KIT_CALL_NOADDR(5604, actor_motion_frame_sound);
  CUE(R_S0, 24, 5, 27); KIT_CALL_NOADDR(5605, actor_motion_frame_sound);
  CUE(R_S0, 24, 4, 23); KIT_CALL_NOADDR(5606, actor_motion_frame_sound);
  CUE(R_S0, 26, 20, 3); KIT_CALL_NOADDR(5607, actor_motion_frame_sound);
  goto cue_exit;

  // Two cues and the jump take 48 bytes, which leads from 0x09b4d7ac exactly to the next label,
  // 0x09b4d7dc. The closing goto is as necessary here as in the long lists, since nothing else
  // stops control from entering 3_58.
  KIT_LABEL(0x09b4d7ac);  // sound_cue_timeline_3_57
  CUE(R_S0, 18, 22, 19); KIT_CALL_NOADDR(5701, actor_motion_frame_sound);
  CUE(R_S0, 50, 19, 3); KIT_CALL_NOADDR(5702, actor_motion_frame_sound);
  goto cue_exit;

  // Uses 55 and then 57 with third number 19, as 3_14 does, but at 4 and 50 instead of 12 and 108.
  // The two lists are otherwise separate and have to be timed on their own.
  KIT_LABEL(0x09b4d7dc);  // sound_cue_timeline_3_58
  CUE(R_S0, 4, 55, 19); KIT_CALL_NOADDR(5801, actor_motion_frame_sound);
  CUE(R_S0, 50, 57, 19); KIT_CALL_NOADDR(5802, actor_motion_frame_sound);
  CUE(R_S0, 8, 8, 3); KIT_CALL_NOADDR(5803, actor_motion_frame_sound);
  CUE(R_S0, 6, 2, 9); KIT_CALL_NOADDR(5804, actor_motion_frame_sound);
  CUE(R_S0, 72, 2, 9); KIT_CALL_NOADDR(5805, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 14); KIT_CALL_NOADDR(5806, actor_motion_frame_sound);
  CUE(R_S0, 74, 5, 27); KIT_CALL_NOADDR(5807, actor_motion_frame_sound);
  CUE(R_S0, 78, 4, 27); KIT_CALL_NOADDR(5808, actor_motion_frame_sound);
  goto cue_exit;

  // The cues with 27 and 23 come in three pairs, at 34 and 38, 70 and 74, and 106 and 112. The
  // last four lines return to 74, 78, 106 and 112 with third numbers 14 and 9, so most of those
  // moments are served by two cues from different parts of the list.
  KIT_LABEL(0x09b4d884);  // sound_cue_timeline_3_59
  CUE(R_S0, 4, 54, 19); KIT_CALL_NOADDR(5901, actor_motion_frame_sound);
  CUE(R_S0, 50, 55, 19); KIT_CALL_NOADDR(5902, actor_motion_frame_sound);
  CUE(R_S0, 36, 2, 9); KIT_CALL_NOADDR(5903, actor_motion_frame_sound);
  CUE(R_S0, 52, 20, 3); KIT_CALL_NOADDR(5904, actor_motion_frame_sound);
  CUE(R_S0, 34, 4, 27); KIT_CALL_NOADDR(5905, actor_motion_frame_sound);
  CUE(R_S0, 38, 3, 23); KIT_CALL_NOADDR(5906, actor_motion_frame_sound);
  CUE(R_S0, 70, 5, 27); KIT_CALL_NOADDR(5907, actor_motion_frame_sound);
  CUE(R_S0, 74, 4, 23); KIT_CALL_NOADDR(5908, actor_motion_frame_sound);
  CUE(R_S0, 106, 3, 27); KIT_CALL_NOADDR(5909, actor_motion_frame_sound);
  CUE(R_S0, 112, 3, 23); KIT_CALL_NOADDR(5910, actor_motion_frame_sound);
  CUE(R_S0, 74, 2, 14); KIT_CALL_NOADDR(5911, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 9); KIT_CALL_NOADDR(5912, actor_motion_frame_sound);
  CUE(R_S0, 106, 0, 9); KIT_CALL_NOADDR(5913, actor_motion_frame_sound);
  CUE(R_S0, 112, 6, 14); KIT_CALL_NOADDR(5914, actor_motion_frame_sound);
  goto cue_exit;

  // The final three cues go back to 58, 70 and 74 after one at 172, so the end of the list is not
  // its latest point. Sixteen cues and the jump make 328 bytes, or 0x148, which leads to the label
  // of 3_61.
  KIT_LABEL(0x09b4d9a4);  // sound_cue_timeline_3_60
  CUE(R_S0, 4, 6, 9); KIT_CALL_NOADDR(6001, actor_motion_frame_sound);
  CUE(R_S0, 8, 55, 19); KIT_CALL_NOADDR(6002, actor_motion_frame_sound);
  CUE(R_S0, 116, 44, 19); KIT_CALL_NOADDR(6003, actor_motion_frame_sound);
  CUE(R_S0, 160, 56, 19); KIT_CALL_NOADDR(6004, actor_motion_frame_sound);
  CUE(R_S0, 62, 19, 14); KIT_CALL_NOADDR(6005, actor_motion_frame_sound);
  CUE(R_S0, 50, 18, 23); KIT_CALL_NOADDR(6006, actor_motion_frame_sound);
  CUE(R_S0, 72, 19, 27); KIT_CALL_NOADDR(6007, actor_motion_frame_sound);
  CUE(R_S0, 80, 0, 14); KIT_CALL_NOADDR(6008, actor_motion_frame_sound);
  CUE(R_S0, 96, 1, 9); KIT_CALL_NOADDR(6009, actor_motion_frame_sound);
  CUE(R_S0, 96, 18, 27); KIT_CALL_NOADDR(6010, actor_motion_frame_sound);
  CUE(R_S0, 154, 2, 9); KIT_CALL_NOADDR(6011, actor_motion_frame_sound);
  CUE(R_S0, 162, 1, 14); KIT_CALL_NOADDR(6012, actor_motion_frame_sound);
  CUE(R_S0, 172, 3, 27); KIT_CALL_NOADDR(6013, actor_motion_frame_sound);
  CUE(R_S0, 58, 12, 14); KIT_CALL_NOADDR(6014, actor_motion_frame_sound);
  CUE(R_S0, 70, 11, 14); KIT_CALL_NOADDR(6015, actor_motion_frame_sound);
  CUE(R_S0, 74, 20, 14); KIT_CALL_NOADDR(6016, actor_motion_frame_sound);
  goto cue_exit;

  // The longest timeline, 22 calls in a row, made of three rounds that begin at the cues with 29,
  // 30 and 29 again. The first two rounds have eight cues each with the same second and third
  // numbers after the opening one. The first numbers are not moved by a fixed step, so a round
  // cannot be replaced by a loop with an offset.
  KIT_LABEL(0x09b4daec);  // sound_cue_timeline_3_61
  CUE(R_S0, 12, 29, 19); KIT_CALL_NOADDR(6101, actor_motion_frame_sound);
  CUE(R_S0, 16, 5, 23); KIT_CALL_NOADDR(6102, actor_motion_frame_sound);
  CUE(R_S0, 18, 5, 27); KIT_CALL_NOADDR(6103, actor_motion_frame_sound);
  CUE(R_S0, 18, 20, 3); KIT_CALL_NOADDR(6104, actor_motion_frame_sound);
  CUE(R_S0, 28, 2, 14); KIT_CALL_NOADDR(6105, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 9); KIT_CALL_NOADDR(6106, actor_motion_frame_sound);
  CUE(R_S0, 38, 4, 23); KIT_CALL_NOADDR(6107, actor_motion_frame_sound);
  CUE(R_S0, 40, 3, 27); KIT_CALL_NOADDR(6108, actor_motion_frame_sound);
  CUE(R_S0, 50, 30, 19); KIT_CALL_NOADDR(6109, actor_motion_frame_sound);
  CUE(R_S0, 52, 5, 23); KIT_CALL_NOADDR(6110, actor_motion_frame_sound);
  CUE(R_S0, 50, 5, 27); KIT_CALL_NOADDR(6111, actor_motion_frame_sound);
  CUE(R_S0, 52, 20, 3); KIT_CALL_NOADDR(6112, actor_motion_frame_sound);
  CUE(R_S0, 64, 2, 14); KIT_CALL_NOADDR(6113, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 9); KIT_CALL_NOADDR(6114, actor_motion_frame_sound);
  CUE(R_S0, 76, 4, 23); KIT_CALL_NOADDR(6115, actor_motion_frame_sound);
  CUE(R_S0, 78, 3, 27); KIT_CALL_NOADDR(6116, actor_motion_frame_sound);
  // The third round is shorter: it ends after the cues with 2 and 1 and leaves out the (4, 23) and
  // (3, 27) that close the other two. That gives 8 + 8 + 6 = 22 calls, matching the last call
  // number, 6122.
  CUE(R_S0, 86, 29, 19); KIT_CALL_NOADDR(6117, actor_motion_frame_sound);
  CUE(R_S0, 84, 5, 23); KIT_CALL_NOADDR(6118, actor_motion_frame_sound);
  CUE(R_S0, 86, 5, 27); KIT_CALL_NOADDR(6119, actor_motion_frame_sound);
  CUE(R_S0, 84, 20, 3); KIT_CALL_NOADDR(6120, actor_motion_frame_sound);
  CUE(R_S0, 100, 2, 14); KIT_CALL_NOADDR(6121, actor_motion_frame_sound);
  CUE(R_S0, 102, 1, 9); KIT_CALL_NOADDR(6122, actor_motion_frame_sound);
  goto cue_exit;

  // The two cues at 34 share the third number 9 and differ in the second, 7 and 9, so both are
  // needed. The first numbers fall back twice, from 136 to 22 and from 124 to 56, where a new
  // group starts.
  KIT_LABEL(0x09b4dcac);  // sound_cue_timeline_3_62
  CUE(R_S0, 2, 25, 19); KIT_CALL_NOADDR(6201, actor_motion_frame_sound);
  CUE(R_S0, 136, 44, 19); KIT_CALL_NOADDR(6202, actor_motion_frame_sound);
  CUE(R_S0, 22, 9, 14); KIT_CALL_NOADDR(6203, actor_motion_frame_sound);
  CUE(R_S0, 34, 7, 9); KIT_CALL_NOADDR(6204, actor_motion_frame_sound);
  CUE(R_S0, 34, 9, 9); KIT_CALL_NOADDR(6205, actor_motion_frame_sound);
  CUE(R_S0, 124, 6, 9); KIT_CALL_NOADDR(6206, actor_motion_frame_sound);
  CUE(R_S0, 56, 4, 23); KIT_CALL_NOADDR(6207, actor_motion_frame_sound);
  CUE(R_S0, 72, 4, 27); KIT_CALL_NOADDR(6208, actor_motion_frame_sound);
  CUE(R_S0, 118, 3, 27); KIT_CALL_NOADDR(6209, actor_motion_frame_sound);
  CUE(R_S0, 164, 3, 23); KIT_CALL_NOADDR(6210, actor_motion_frame_sound);
  goto cue_exit;

  // Its first four cues are those of 3_61 moved 2 earlier: 12, 16, 18, 18 become 10, 14, 16, 16.
  // After that the offset no longer holds, as the cue (2, 14) is at 30 here and at 28 there, so
  // the two lists cannot be kept in step by one number.
  KIT_LABEL(0x09b4dd7c);  // sound_cue_timeline_3_63
  CUE(R_S0, 10, 29, 19); KIT_CALL_NOADDR(6301, actor_motion_frame_sound);
  CUE(R_S0, 14, 5, 23); KIT_CALL_NOADDR(6302, actor_motion_frame_sound);
  CUE(R_S0, 16, 5, 27); KIT_CALL_NOADDR(6303, actor_motion_frame_sound);
  CUE(R_S0, 16, 20, 3); KIT_CALL_NOADDR(6304, actor_motion_frame_sound);
  CUE(R_S0, 70, 55, 19); KIT_CALL_NOADDR(6305, actor_motion_frame_sound);
  CUE(R_S0, 30, 2, 14); KIT_CALL_NOADDR(6306, actor_motion_frame_sound);
  CUE(R_S0, 34, 1, 9); KIT_CALL_NOADDR(6307, actor_motion_frame_sound);
  CUE(R_S0, 36, 8, 3); KIT_CALL_NOADDR(6308, actor_motion_frame_sound);
  goto cue_exit;

  // 0x09b4de24 sound_cue_timeline_3_64, whose last cue returns into the block's shared exit:
  // sound_cue_exit_3 (0x09b4de4c) reloads ra from the frame, its tail sound_cue_exit_3_tail
  // (0x09b4de50, also the dispatcher's way out) s1 and s0, and 0x09b4de58 releases the frame.
  KIT_LABEL(0x09b4de24);  // sound_cue_timeline_3_64
  // The last cue list of the block, and it has to stay directly in front of the exit. Its two cues
  // take 40 bytes with no closing jump: 0x09b4de24 + 0x28 = 0x09b4de4c, the first address of the
  // exit.
  CUE(R_S0, 2, 9, 3); KIT_CALL_NOADDR(6401, actor_motion_frame_sound);
  // This call has a real address again, unlike those before it, because its return point is listed
  // as a resume entry: 0x09b4de44 + 8 = 0x09b4de4c. There is no goto after it, so a cue list
  // inserted below this line would be run as well, before the exit.
  CUE(R_S0, 2, 22, 3); KIT_CALL(0x09b4de44, actor_motion_frame_sound);
cue_exit:;
  // The cue calls have overwritten ra, so the router's return address is fetched from the frame
  // here. This step is separate from the tail because the dispatcher's early way out has already
  // done it when it arrives one line further down.
  KIT_FRAME_RELOAD_RA();
cue_exit_tail:;
  // Arriving here needs an open frame and an ra that is already reloaded. Both ways in meet this:
  // timelines come through the step above, and the dispatcher reloads ra itself before its goto.
  KIT_LABEL(0x09b4de50);
  // Puts back s1 and s0, the caller's values that the opening of the frame saved. It has to run
  // before the release, while the saved slots still belong to this frame, and after the last use
  // of s0 as the actor.
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09b4de58);
  // Gives back the stack space only. An entry at this address would find s1 and s0 taken as they
  // are, so the registers have to be restored by then. Every path through the body ends with this
  // one release, which balances the one opening at the top.
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
