// The motion sound timeline of the timeline actors of kinds 73 and 66: one routine that compares
// the timeline motion id with 48 values and plays the cue list of the one that matches (1053 has
// none), in its own 16-byte frame with s0 = the actor. The branch into a list already sets its
// first cue's frame in a1, or, for a list that opens with a draw, the SoundManager word's upper
// half in v0. Every return address, every list start and the second half of the exit are resume
// entries. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_1/cue_rows.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {

// 0x09b2e440 psp_func_09B2E440: a0 = actor, a1 = its timeline block (actor + 1936).
KIT_ENTRIES(psp_func_09B2E440,
    inner(0x09b2e698), resume(0x09b2e6b0), resume(0x09b2e6c4), resume(0x09b2e6e0), resume(0x09b2e6f4),
    resume(0x09b2e710), resume(0x09b2e724), resume(0x09b2e740), resume(0x09b2e754), resume(0x09b2e770),
    resume(0x09b2e784), resume(0x09b2e798), resume(0x09b2e7ac), inner(0x09b2e7b4), resume(0x09b2e7cc),
    resume(0x09b2e7e0), resume(0x09b2e7fc), resume(0x09b2e810), resume(0x09b2e82c), resume(0x09b2e840),
    resume(0x09b2e854), resume(0x09b2e868), inner(0x09b2e870), resume(0x09b2e888), resume(0x09b2e89c),
    resume(0x09b2e8b8), resume(0x09b2e8cc), resume(0x09b2e8e8), resume(0x09b2e8fc), resume(0x09b2e910),
    resume(0x09b2e924), resume(0x09b2e938), inner(0x09b2e940), resume(0x09b2e958), resume(0x09b2e96c),
    resume(0x09b2e988), resume(0x09b2e99c), resume(0x09b2e9b0), resume(0x09b2e9c4), resume(0x09b2e9d8),
    resume(0x09b2e9ec), resume(0x09b2ea00), resume(0x09b2ea14), inner(0x09b2ea1c), resume(0x09b2ea34),
    resume(0x09b2ea48), resume(0x09b2ea64), resume(0x09b2ea78), resume(0x09b2ea8c), resume(0x09b2eaa0),
    resume(0x09b2eab4), resume(0x09b2eac8), resume(0x09b2eadc), resume(0x09b2eaf0), inner(0x09b2eaf8),
    resume(0x09b2eb10), resume(0x09b2eb24), resume(0x09b2eb40), resume(0x09b2eb54), resume(0x09b2eb68),
    resume(0x09b2eb7c), resume(0x09b2eb90), resume(0x09b2eba4), resume(0x09b2ebb8), resume(0x09b2ebcc),
    resume(0x09b2ebe0), inner(0x09b2ebe8), resume(0x09b2ec00), resume(0x09b2ec14), resume(0x09b2ec30),
    resume(0x09b2ec44), resume(0x09b2ec58), resume(0x09b2ec6c), resume(0x09b2ec80), resume(0x09b2ec94),
    resume(0x09b2eca8), resume(0x09b2ecbc), resume(0x09b2ecd0), inner(0x09b2ecd8), resume(0x09b2ece4),
    resume(0x09b2ecf8), resume(0x09b2ed0c), resume(0x09b2ed20), resume(0x09b2ed34), resume(0x09b2ed48),
    resume(0x09b2ed5c), inner(0x09b2ed64), resume(0x09b2ed7c), resume(0x09b2ed90), resume(0x09b2edac),
    resume(0x09b2edc0), resume(0x09b2edd4), resume(0x09b2ede8), resume(0x09b2edfc), resume(0x09b2ee10),
    resume(0x09b2ee24), resume(0x09b2ee38), resume(0x09b2ee4c), resume(0x09b2ee60), resume(0x09b2ee74),
    resume(0x09b2ee88), resume(0x09b2ee9c), resume(0x09b2eeb0), resume(0x09b2eec4), resume(0x09b2eed8),
    inner(0x09b2eee0), resume(0x09b2eef8), resume(0x09b2ef0c), resume(0x09b2ef28), resume(0x09b2ef3c),
    resume(0x09b2ef58), resume(0x09b2ef6c), resume(0x09b2ef80), resume(0x09b2ef94), inner(0x09b2ef9c),
    resume(0x09b2efb4), resume(0x09b2efc8), resume(0x09b2efe4), resume(0x09b2eff8), resume(0x09b2f014),
    resume(0x09b2f028), resume(0x09b2f03c), resume(0x09b2f050), inner(0x09b2f058), resume(0x09b2f064),
    resume(0x09b2f078), resume(0x09b2f08c), inner(0x09b2f094), resume(0x09b2f0a0), resume(0x09b2f0b4),
    resume(0x09b2f0c8), resume(0x09b2f0dc), inner(0x09b2f0e4), resume(0x09b2f0fc), resume(0x09b2f110),
    resume(0x09b2f124), resume(0x09b2f138), resume(0x09b2f14c), inner(0x09b2f154), resume(0x09b2f160),
    resume(0x09b2f174), resume(0x09b2f188), resume(0x09b2f19c), resume(0x09b2f1b0), resume(0x09b2f1c4),
    resume(0x09b2f1d8), resume(0x09b2f1ec), resume(0x09b2f200), resume(0x09b2f214), inner(0x09b2f21c),
    resume(0x09b2f234), resume(0x09b2f248), resume(0x09b2f25c), resume(0x09b2f270), resume(0x09b2f284),
    inner(0x09b2f28c), resume(0x09b2f298), resume(0x09b2f2ac), resume(0x09b2f2c0), resume(0x09b2f2d4),
    resume(0x09b2f2e8), resume(0x09b2f2fc), resume(0x09b2f310), resume(0x09b2f324), resume(0x09b2f338),
    resume(0x09b2f34c), inner(0x09b2f354), resume(0x09b2f360), resume(0x09b2f374), resume(0x09b2f388),
    inner(0x09b2f390), resume(0x09b2f39c), resume(0x09b2f3b0), resume(0x09b2f3c4), resume(0x09b2f3d8),
    inner(0x09b2f3e0), resume(0x09b2f3ec), resume(0x09b2f408), resume(0x09b2f41c), resume(0x09b2f430),
    resume(0x09b2f44c), resume(0x09b2f460), inner(0x09b2f468), resume(0x09b2f480), resume(0x09b2f494),
    resume(0x09b2f4a8), resume(0x09b2f4bc), resume(0x09b2f4d0), resume(0x09b2f4e4), inner(0x09b2f4ec),
    resume(0x09b2f4f8), resume(0x09b2f50c), resume(0x09b2f520), resume(0x09b2f534), resume(0x09b2f548),
    inner(0x09b2f550), resume(0x09b2f55c), resume(0x09b2f570), resume(0x09b2f584), resume(0x09b2f598),
    resume(0x09b2f5ac), resume(0x09b2f5c0), resume(0x09b2f5d4), resume(0x09b2f5e8), inner(0x09b2f5f0),
    resume(0x09b2f608), resume(0x09b2f61c), resume(0x09b2f630), resume(0x09b2f644), inner(0x09b2f64c),
    resume(0x09b2f658), resume(0x09b2f66c), resume(0x09b2f680), inner(0x09b2f688), resume(0x09b2f694),
    resume(0x09b2f6a8), resume(0x09b2f6bc), resume(0x09b2f6d0), resume(0x09b2f6e4), inner(0x09b2f6ec),
    resume(0x09b2f6f8), resume(0x09b2f70c), resume(0x09b2f720), resume(0x09b2f734), resume(0x09b2f748),
    resume(0x09b2f75c), resume(0x09b2f770), resume(0x09b2f784), resume(0x09b2f798), resume(0x09b2f7ac),
    inner(0x09b2f7b4), resume(0x09b2f7c0), resume(0x09b2f7d4), resume(0x09b2f7e8), resume(0x09b2f7fc),
    resume(0x09b2f810), inner(0x09b2f818), resume(0x09b2f830), resume(0x09b2f844), resume(0x09b2f860),
    resume(0x09b2f874), resume(0x09b2f888), resume(0x09b2f89c), resume(0x09b2f8b0), resume(0x09b2f8c4),
    inner(0x09b2f8cc), resume(0x09b2f8e4), resume(0x09b2f8f8), resume(0x09b2f914), resume(0x09b2f928),
    resume(0x09b2f93c), resume(0x09b2f950), resume(0x09b2f964), resume(0x09b2f978), resume(0x09b2f98c),
    resume(0x09b2f9a0), resume(0x09b2f9b4), resume(0x09b2f9c8), inner(0x09b2f9d0), resume(0x09b2f9dc),
    resume(0x09b2f9f0), resume(0x09b2fa04), resume(0x09b2fa18), resume(0x09b2fa2c), resume(0x09b2fa40),
    resume(0x09b2fa54), resume(0x09b2fa68), inner(0x09b2fa70), resume(0x09b2fa7c), resume(0x09b2fa90),
    resume(0x09b2faa4), resume(0x09b2fab8), resume(0x09b2facc), resume(0x09b2fae0), resume(0x09b2faf4),
    resume(0x09b2fb08), inner(0x09b2fb10), resume(0x09b2fb1c), resume(0x09b2fb30), resume(0x09b2fb44),
    resume(0x09b2fb58), resume(0x09b2fb6c), resume(0x09b2fb80), resume(0x09b2fb94), resume(0x09b2fba8),
    resume(0x09b2fbbc), resume(0x09b2fbd0), inner(0x09b2fbd8), resume(0x09b2fbe4), resume(0x09b2fbf8),
    resume(0x09b2fc0c), resume(0x09b2fc20), resume(0x09b2fc34), resume(0x09b2fc48), resume(0x09b2fc5c),
    resume(0x09b2fc70), inner(0x09b2fc78), resume(0x09b2fc84), resume(0x09b2fca0), resume(0x09b2fcb4),
    resume(0x09b2fcd0), resume(0x09b2fce4), resume(0x09b2fcf8), resume(0x09b2fd0c), resume(0x09b2fd20),
    resume(0x09b2fd3c), resume(0x09b2fd50), resume(0x09b2fd6c), resume(0x09b2fd80), resume(0x09b2fd9c),
    resume(0x09b2fdb0), resume(0x09b2fdcc), resume(0x09b2fde0), resume(0x09b2fdf4), resume(0x09b2fe08),
    resume(0x09b2fe1c), resume(0x09b2fe30), resume(0x09b2fe44), resume(0x09b2fe58), resume(0x09b2fe6c),
    resume(0x09b2fe80), resume(0x09b2fe94), resume(0x09b2fea8), resume(0x09b2febc), resume(0x09b2fed0),
    resume(0x09b2fee4), resume(0x09b2fef8), resume(0x09b2ff0c), resume(0x09b2ff20), inner(0x09b2ff28),
    resume(0x09b2ff34), resume(0x09b2ff48), resume(0x09b2ff5c), resume(0x09b2ff70), resume(0x09b2ff84),
    resume(0x09b2ff98), resume(0x09b2ffac), resume(0x09b2ffc0), resume(0x09b2ffd4), resume(0x09b2ffe8),
    resume(0x09b2fffc), inner(0x09b30004), resume(0x09b30010), resume(0x09b3002c), resume(0x09b30040),
    resume(0x09b30054), resume(0x09b30068), resume(0x09b3007c), resume(0x09b30090), resume(0x09b300a4),
    resume(0x09b300b8), inner(0x09b300c0), resume(0x09b300cc), resume(0x09b300e0), resume(0x09b300f4),
    resume(0x09b30108), inner(0x09b30110), resume(0x09b30128), resume(0x09b3013c), resume(0x09b30150),
    resume(0x09b30164), resume(0x09b30178), inner(0x09b30180), resume(0x09b3018c), resume(0x09b301a0),
    resume(0x09b301b4), resume(0x09b301c8), resume(0x09b301dc), resume(0x09b301f0), inner(0x09b301f8),
    resume(0x09b30204), resume(0x09b30218), resume(0x09b3022c), resume(0x09b30240), resume(0x09b30254),
    resume(0x09b30268), resume(0x09b3027c), inner(0x09b30284), resume(0x09b3029c), resume(0x09b302b0),
    resume(0x09b302cc), resume(0x09b302e0), resume(0x09b302f4), resume(0x09b30308), resume(0x09b3031c),
    resume(0x09b30330), resume(0x09b30344), resume(0x09b30358), resume(0x09b3036c), inner(0x09b30374),
    resume(0x09b3038c), resume(0x09b303a0), resume(0x09b303bc), resume(0x09b303d0), resume(0x09b303e4),
    resume(0x09b303f8), resume(0x09b3040c), resume(0x09b30420), resume(0x09b30434), resume(0x09b30448),
    inner(0x09b30450), resume(0x09b30468), resume(0x09b3047c), resume(0x09b30490), resume(0x09b304a4),
    resume(0x09b304b8), inner(0x09b304c0), resume(0x09b304cc), resume(0x09b304e0), resume(0x09b304f4),
    resume(0x09b30508), resume(0x09b3051c), resume(0x09b30530), inner(0x09b30538), resume(0x09b30550),
    resume(0x09b30564), resume(0x09b30580), resume(0x09b30594), resume(0x09b305a8), resume(0x09b305bc),
    resume(0x09b305d0), resume(0x09b305e4), resume(0x09b305f8), resume(0x09b3060c), inner(0x09b30614),
    resume(0x09b30624), resume(0x09b30638), resume(0x09b3064c), inner(0x09b30650), inner(0x09b30654));
// The layout covers the two registers this routine overwrites and must give back: ra, which is
// replaced by the calls in the lists, and s0, which holds the actor here but belongs to the
// caller. The open step and the three exit steps at the bottom work on this same layout, so a
// change to it affects both ends.
constexpr kit::frame_layout PSP_FUNC_09B2E440_FRAME{
    TIMELINE_FRAME, {{R_RA, TIMELINE_FRAME_RA}, {R_S0, TIMELINE_FRAME_S0}}};
// Control gets into this body in two ways. A plain call starts at the top and goes through the
// comparisons, while an entry from the table starts at a list, after a call or inside the exit.
// Such an entry skips the comparisons, so a value that has to outlast a call is kept in a kit
// register and not in a C++ local.
KIT_BODY(psp_func_09B2E440) {
  KIT_BEGIN(psp_func_09B2E440);
  // The frame has to be open before s0 is overwritten below, or the caller's s0 would be lost.
  KIT_FRAME_OPEN(PSP_FUNC_09B2E440_FRAME);
  {
    // The motion id is read first because a1 holds the block pointer only until a branch puts a
    // frame number in it. Sign extension leaves the compared values 1001 to 1076 unchanged, while
    // a stored 0xFFFF becomes 0xFFFFFFFF and matches nothing. The enclosing braces end before the
    // first label, so no list can depend on this local.
    const u32 code = kit::sext16(psp_load_u16(timeline_field(kit::reg(R_A1), TIMELINE_ACTOR_LAST_MOTION)));
    // Under the MIPS calling convention s0 survives a call and a0 need not, so the later rows take
    // the actor from s0. The comparisons leave a0 alone, and this is why a list that opens with a
    // fixed cue can use a0 as it stands for its first call.
    kit::reg(R_S0) = kit::reg(R_A0);
    // The tests run from the highest id to the lowest, each for equality, so at most one list is
    // chosen and the order does not decide which. Ids inside the range but not compared, such as
    // 1004 or 1062, drop through to the exit. This branch sets neither a1 nor v0, which is why
    // list 1076 opens with a different macro from the others.
    if (code == 1076) goto list_1076;  // its list sets its first frame itself
    if (code == 1073) {
      // The first draw of list 1073 is split in two: this half goes in v0 here, and
      // CUE_PICK_VIA_V0 at the list start does the rest. The addresses show it: the first draw's
      // call is 16 bytes after the list start, while a later PICK needs 20 bytes from its resume
      // entry, one instruction more. An entry directly at the list start must therefore arrive
      // with v0 already set.
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1073;
    }
    if (code == 1072) {
      // From here a1 no longer points to the timeline block. This number and the row at list_1072
      // form one cue: frame 4 from here, 38 and 14 from there. To move the cue in time, change it
      // here; an entry directly at the list start must bring both a0 and a1 ready.
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1072;
    }
    if (code == 1071) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1071;
    }
    if (code == 1070) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1070;
    }
    if (code == 1068) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1068;
    }
    if (code == 1065) {
      // This gives list 1065 its opening cue at frame 16, with 38 and 14 added at the list. The
      // same pair comes back in the next row at frame 120, where the frame is written in the row
      // itself.
      kit::reg(R_A1) = 16;  // the first cue's frame, set as the list is chosen
      goto list_1065;
    }
    if (code == 1064) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1064;
    }
    if (code == 1063) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1063;
    }
    if (code == 1061) {
      kit::reg(R_A1) = 2;  // the first cue's frame, set as the list is chosen
      goto list_1061;
    }
    if (code == 1060) {
      kit::reg(R_A1) = 2;  // the first cue's frame, set as the list is chosen
      goto list_1060;
    }
    if (code == 1057) {
      kit::reg(R_A1) = 12;  // the first cue's frame, set as the list is chosen
      goto list_1057;
    }
    if (code == 1055) {
      kit::reg(R_A1) = 30;  // the first cue's frame, set as the list is chosen
      goto list_1055;
    }
    // The result is the same as for an id that is not compared: no cue. The way out differs,
    // though: ra is reloaded here, so the jump goes to release at 0x09b30650, just past the reload
    // at 0x09b3064c. A jump to release must have done that reload first.
    if (code == 1053) {  // compared, but it has no list
      KIT_FRAME_RELOAD_RA();
      goto release;
    }
    if (code == 1052) {
      kit::reg(R_A1) = 12;  // the first cue's frame, set as the list is chosen
      goto list_1052;
    }
    if (code == 1051) {
      // First means first in call order, not in time. List 1051 opens at frame 74, goes on to 114
      // and then back to 30 and 38.
      kit::reg(R_A1) = 74;  // the first cue's frame, set as the list is chosen
      goto list_1051;
    }
    if (code == 1049) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1049;
    }
    if (code == 1047) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1047;
    }
    if (code == 1046) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1046;
    }
    if (code == 1045) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1045;
    }
    if (code == 1044) {
      // Frame 44 is used twice in list 1044: by this opening cue with 31 and 14, and by the next
      // row with 17 and 2.
      kit::reg(R_A1) = 44;  // the first cue's frame, set as the list is chosen
      goto list_1044;
    }
    if (code == 1043) {
      kit::reg(R_A1) = 6;  // the first cue's frame, set as the list is chosen
      goto list_1043;
    }
    if (code == 1042) {
      kit::reg(R_A1) = 2;  // the first cue's frame, set as the list is chosen
      goto list_1042;
    }
    if (code == 1039) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1039;
    }
    if (code == 1038) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1038;
    }
    if (code == 1034) {
      kit::reg(R_A1) = 6;  // the first cue's frame, set as the list is chosen
      goto list_1034;
    }
    if (code == 1033) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1033;
    }
    if (code == 1032) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1032;
    }
    if (code == 1031) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1031;
    }
    if (code == 1025) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1025;
    }
    if (code == 1024) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1024;
    }
    if (code == 1023) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1023;
    }
    if (code == 1022) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1022;
    }
    if (code == 1021) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1021;
    }
    if (code == 1020) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1020;
    }
    if (code == 1019) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1019;
    }
    if (code == 1018) {
      kit::reg(R_A1) = 4;  // the first cue's frame, set as the list is chosen
      goto list_1018;
    }
    if (code == 1016) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1016;
    }
    if (code == 1015) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1015;
    }
    if (code == 1011) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1011;
    }
    if (code == 1010) {
      // Frame 92 is the latest in list 1010 although it is called first; the rows after it use
      // frames from 20 to 80.
      kit::reg(R_A1) = 92;  // the first cue's frame, set as the list is chosen
      goto list_1010;
    }
    if (code == 1008) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1008;
    }
    if (code == 1007) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1007;
    }
    if (code == 1006) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1006;
    }
    if (code == 1005) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1005;
    }
    if (code == 1003) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1003;
    }
    if (code == 1002) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1002;
    }
    if (code == 1001) {
      kit::reg(R_V0) = sound_word_page();  // the draw reads its low half
      goto list_1001;
    }
  }
  // This is the way out for an id that matched nothing. Without it control would run on into list
  // 1001 and play that motion's cues for each unlisted id.
  goto epilogue;
  KIT_LABEL(0x09b2e698);  // motion 1001: 
list_1001:
  // The four numbers are two candidates, each followed by its weight: 10 with weight 2 against 11
  // with weight 3. The choice comes back in v0 and the next row uses it as its third argument.
  // That row must follow directly, because a further call may overwrite v0.
  CUE_PICK_VIA_V0(10, 2, 11, 3);
  // The address is that of the call instruction, and the matching resume entry lies 8 bytes on,
  // past the call and its delay slot: 0x09b2e6a8 resumes at 0x09b2e6b0. A row added, removed or
  // moved therefore needs its address and the entry table changed together.
  KIT_CALL(0x09b2e6a8, eboot::random_pick_two_weighted);
  // The row passes the actor, frame 14, the drawn value and 14. Nothing here compares the frame
  // with the current one; it is only handed on, and one pass through a list makes all of its
  // calls. This is why rows need not be sorted by frame, and why a draw runs on each pass
  // whichever frame its cue names.
  CUE(R_S0, 14, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e6bc, actor_motion_frame_sound);
  // The five draws go round the values 10, 11 and 12: 10 or 11, 11 or 12, 12 or 10, 10 or 11, 11
  // or 12, for frames 14, 60, 120, 180 and 240. Neighbouring pairs share a value, so the same one
  // can come twice running, for example 11 at frame 14 and again at 60.
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2e6d8, eboot::random_pick_two_weighted);
  CUE(R_S0, 60, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e6ec, actor_motion_frame_sound);
  PICK(12, 3, 10, 2);
  KIT_CALL(0x09b2e708, eboot::random_pick_two_weighted);
  CUE(R_S0, 120, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e71c, actor_motion_frame_sound);
  PICK(10, 3, 11, 2);
  KIT_CALL(0x09b2e738, eboot::random_pick_two_weighted);
  CUE(R_S0, 180, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e74c, actor_motion_frame_sound);
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2e768, eboot::random_pick_two_weighted);
  CUE(R_S0, 240, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e77c, actor_motion_frame_sound);
  // The rows with fixed values follow the drawn ones, so the frame steps back from 240 to 168
  // here.
  CUE(R_S0, 168, 4, 26);
  KIT_CALL(0x09b2e790, actor_motion_frame_sound);
  CUE(R_S0, 290, 5, 21);
  KIT_CALL(0x09b2e7a4, actor_motion_frame_sound);
  // The jump and its delay slot fill the 8 bytes from the resume entry 0x09b2e7ac to the next list
  // at 0x09b2e7b4. Without it the cues of motion 1002 would follow those of 1001.
  goto epilogue;
  KIT_LABEL(0x09b2e7b4);  // motion 1002: 
list_1002:
  // Three even draws, weight 2 against 2, serve frames 4, 38 and 70. List 1003 makes the same
  // three draws, so the two motions differ only in the fixed rows after them.
  CUE_PICK_VIA_V0(10, 2, 11, 2);
  KIT_CALL(0x09b2e7c4, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e7d8, actor_motion_frame_sound);
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2e7f4, eboot::random_pick_two_weighted);
  CUE(R_S0, 38, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e808, actor_motion_frame_sound);
  PICK(12, 2, 10, 2);
  KIT_CALL(0x09b2e824, eboot::random_pick_two_weighted);
  CUE(R_S0, 70, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e838, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 17);
  KIT_CALL(0x09b2e84c, actor_motion_frame_sound);
  CUE(R_S0, 92, 1, 21);
  KIT_CALL(0x09b2e860, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2e870);  // motion 1003: 
list_1003:
  // The drawn part repeats that of list 1002 row for row. The fixed part has three rows instead of
  // two: 98 with 0 and 17, 48 with 1 and 21, 12 with 1 and 30. An edit to the shared draws has to
  // be made in both lists.
  CUE_PICK_VIA_V0(10, 2, 11, 2);
  KIT_CALL(0x09b2e880, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e894, actor_motion_frame_sound);
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2e8b0, eboot::random_pick_two_weighted);
  CUE(R_S0, 38, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e8c4, actor_motion_frame_sound);
  PICK(12, 2, 10, 2);
  KIT_CALL(0x09b2e8e0, eboot::random_pick_two_weighted);
  CUE(R_S0, 70, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e8f4, actor_motion_frame_sound);
  CUE(R_S0, 98, 0, 17);
  KIT_CALL(0x09b2e908, actor_motion_frame_sound);
  CUE(R_S0, 48, 1, 21);
  KIT_CALL(0x09b2e91c, actor_motion_frame_sound);
  CUE(R_S0, 12, 1, 30);
  KIT_CALL(0x09b2e930, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2e940);  // motion 1005: 
list_1005:
  // Weights 4 and 4 give the same balance as 2 and 2, so this draw is even too. The drawn cues
  // fall on frames 24 and 80; the six fixed rows form a pair with those of list 1006.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2e950, eboot::random_pick_two_weighted);
  CUE(R_S0, 24, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e964, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2e980, eboot::random_pick_two_weighted);
  CUE(R_S0, 80, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2e994, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 17);
  KIT_CALL(0x09b2e9a8, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 21);
  KIT_CALL(0x09b2e9bc, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 17);
  KIT_CALL(0x09b2e9d0, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL(0x09b2e9e4, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL(0x09b2e9f8, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL(0x09b2ea0c, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ea1c);  // motion 1006: 
list_1006:
  // This is list 1005 with the fourth argument exchanged in the fixed rows: 17 and 26 change
  // places, and so do 21 and 30. Frame 28 has 0 and 17 there and 0 and 26 here; frame 18 has 0 and
  // 26 there and 0 and 17 here. Frames, third arguments and draws are the same, so a timing change
  // to one usually concerns the other.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2ea2c, eboot::random_pick_two_weighted);
  CUE(R_S0, 24, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ea40, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2ea5c, eboot::random_pick_two_weighted);
  CUE(R_S0, 80, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ea70, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 26);
  KIT_CALL(0x09b2ea84, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 30);
  KIT_CALL(0x09b2ea98, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 26);
  KIT_CALL(0x09b2eaac, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 30);
  KIT_CALL(0x09b2eac0, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL(0x09b2ead4, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 17);
  KIT_CALL(0x09b2eae8, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2eaf8);  // motion 1007: 
list_1007:
  // The drawn cues at frames 16 and 40 are called first, yet the earliest cue in time is the fixed
  // row at frame 2, with 13 and 10.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2eb08, eboot::random_pick_two_weighted);
  CUE(R_S0, 16, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2eb1c, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2eb38, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2eb4c, actor_motion_frame_sound);
  CUE(R_S0, 2, 13, 10);
  KIT_CALL(0x09b2eb60, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL(0x09b2eb74, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 26);
  KIT_CALL(0x09b2eb88, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 30);
  KIT_CALL(0x09b2eb9c, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL(0x09b2ebb0, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 21);
  KIT_CALL(0x09b2ebc4, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 21);
  KIT_CALL(0x09b2ebd8, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ebe8);  // motion 1008: 
list_1008:
  // This list matches 1007 in frames, draws and third arguments, with 17 and 26 exchanged and 21
  // and 30 exchanged in the fourth. The row at frame 2 changes as well, from 10 there to 6 here.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2ebf8, eboot::random_pick_two_weighted);
  CUE(R_S0, 16, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ec0c, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2ec28, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ec3c, actor_motion_frame_sound);
  CUE(R_S0, 2, 13, 6);
  KIT_CALL(0x09b2ec50, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 17);
  KIT_CALL(0x09b2ec64, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 17);
  KIT_CALL(0x09b2ec78, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 21);
  KIT_CALL(0x09b2ec8c, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL(0x09b2eca0, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 30);
  KIT_CALL(0x09b2ecb4, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 30);
  KIT_CALL(0x09b2ecc8, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ecd8);  // motion 1010: 
list_1010:
  // Only the third and fourth arguments are filled in here; a0 is still the actor and a1 still
  // holds 92 from the comparison. That is two instructions, one of them in the delay slot, so the
  // call lies just 4 bytes after the list start.
  CUE_ON_A0_A1(16, 14);
  KIT_CALL(0x09b2ecdc, actor_motion_frame_sound);
  CUE(R_S0, 50, 17, 2);
  KIT_CALL(0x09b2ecf0, actor_motion_frame_sound);
  CUE(R_S0, 80, 14, 2);
  KIT_CALL(0x09b2ed04, actor_motion_frame_sound);
  CUE(R_S0, 20, 0, 26);
  KIT_CALL(0x09b2ed18, actor_motion_frame_sound);
  // Two cues may share a frame. Here 44 comes with 1 and 30 and then with 0 and 17, and frame 20
  // likewise has one row with 0 and 26 and another with 1 and 21. They are separate cues, not
  // repeats to be merged.
  CUE(R_S0, 44, 1, 30);
  KIT_CALL(0x09b2ed2c, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 17);
  KIT_CALL(0x09b2ed40, actor_motion_frame_sound);
  CUE(R_S0, 20, 1, 21);
  KIT_CALL(0x09b2ed54, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ed64);  // motion 1011: 
list_1011:
  // The two draws run against time: the first serves frame 54 and the second frame 40. With the
  // fourteen fixed rows after them the list makes sixteen cue calls, over frames 6 to 138.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2ed74, eboot::random_pick_two_weighted);
  CUE(R_S0, 54, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ed88, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2eda4, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2edb8, actor_motion_frame_sound);
  CUE(R_S0, 6, 18, 2);
  KIT_CALL(0x09b2edcc, actor_motion_frame_sound);
  CUE(R_S0, 10, 19, 2);
  KIT_CALL(0x09b2ede0, actor_motion_frame_sound);
  // Frame 10 is used by two rows in succession, with 19 here before and 16 now; the value 16 with
  // 2 returns at frame 136.
  CUE(R_S0, 10, 16, 2);
  KIT_CALL(0x09b2edf4, actor_motion_frame_sound);
  CUE(R_S0, 136, 16, 2);
  KIT_CALL(0x09b2ee08, actor_motion_frame_sound);
  CUE(R_S0, 74, 20, 6);
  KIT_CALL(0x09b2ee1c, actor_motion_frame_sound);
  CUE(R_S0, 78, 20, 10);
  KIT_CALL(0x09b2ee30, actor_motion_frame_sound);
  CUE(R_S0, 82, 4, 17);
  KIT_CALL(0x09b2ee44, actor_motion_frame_sound);
  CUE(R_S0, 72, 5, 21);
  KIT_CALL(0x09b2ee58, actor_motion_frame_sound);
  CUE(R_S0, 124, 0, 17);
  KIT_CALL(0x09b2ee6c, actor_motion_frame_sound);
  CUE(R_S0, 138, 1, 21);
  KIT_CALL(0x09b2ee80, actor_motion_frame_sound);
  CUE(R_S0, 80, 4, 26);
  KIT_CALL(0x09b2ee94, actor_motion_frame_sound);
  CUE(R_S0, 84, 5, 30);
  KIT_CALL(0x09b2eea8, actor_motion_frame_sound);
  CUE(R_S0, 138, 0, 26);
  KIT_CALL(0x09b2eebc, actor_motion_frame_sound);
  CUE(R_S0, 122, 2, 30);
  KIT_CALL(0x09b2eed0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2eee0);  // motion 1015: 
list_1015:
  // The draws are those of list 1002, except that the middle one serves frame 37 and not 38. Keep
  // the odd number when comparing the two lists.
  CUE_PICK_VIA_V0(10, 2, 11, 2);
  KIT_CALL(0x09b2eef0, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ef04, actor_motion_frame_sound);
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2ef20, eboot::random_pick_two_weighted);
  CUE(R_S0, 37, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ef34, actor_motion_frame_sound);
  PICK(12, 2, 10, 2);
  KIT_CALL(0x09b2ef50, eboot::random_pick_two_weighted);
  CUE(R_S0, 70, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2ef64, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL(0x09b2ef78, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 26);
  KIT_CALL(0x09b2ef8c, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ef9c);  // motion 1016: 
list_1016:
  // The same as list 1015 but for the two fixed rows, where the fourth arguments change places:
  // frame 52 has 17 there and 26 here, frame 2 has 26 there and 17 here.
  CUE_PICK_VIA_V0(10, 2, 11, 2);
  KIT_CALL(0x09b2efac, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2efc0, actor_motion_frame_sound);
  PICK(11, 2, 12, 2);
  KIT_CALL(0x09b2efdc, eboot::random_pick_two_weighted);
  CUE(R_S0, 37, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2eff0, actor_motion_frame_sound);
  PICK(12, 2, 10, 2);
  KIT_CALL(0x09b2f00c, eboot::random_pick_two_weighted);
  CUE(R_S0, 70, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f020, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL(0x09b2f034, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 17);
  KIT_CALL(0x09b2f048, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f058);  // motion 1018: 
list_1018:
  // The opening cue is frame 4, from the comparison, with 35 and 14. The next row uses frame 4
  // too, with 17 and 26, so both name the same moment.
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2f05c, actor_motion_frame_sound);
  CUE(R_S0, 4, 17, 26);
  KIT_CALL(0x09b2f070, actor_motion_frame_sound);
  CUE(R_S0, 22, 13, 26);
  KIT_CALL(0x09b2f084, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f094);  // motion 1019: 
list_1019:
  // Frame 4 comes from the comparison. List 1025 has the same rows except at frame 20, where 23 is
  // paired with 26 here and with 6 there.
  CUE_ON_A0_A1(36, 14);
  KIT_CALL(0x09b2f098, actor_motion_frame_sound);
  CUE(R_S0, 16, 22, 26);
  KIT_CALL(0x09b2f0ac, actor_motion_frame_sound);
  CUE(R_S0, 68, 16, 2);
  KIT_CALL(0x09b2f0c0, actor_motion_frame_sound);
  CUE(R_S0, 20, 23, 26);
  KIT_CALL(0x09b2f0d4, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f0e4);  // motion 1020: 
list_1020:
  // A single draw, 10 with weight 3 against 11 with weight 2, so it leans towards 10. List 1022
  // makes the same choice with even weights.
  CUE_PICK_VIA_V0(10, 3, 11, 2);
  KIT_CALL(0x09b2f0f4, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f108, actor_motion_frame_sound);
  CUE(R_S0, 20, 0, 17);
  KIT_CALL(0x09b2f11c, actor_motion_frame_sound);
  CUE(R_S0, 6, 1, 21);
  KIT_CALL(0x09b2f130, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 10);
  KIT_CALL(0x09b2f144, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f154);  // motion 1021: 
list_1021:
  // No draw is made in this list, so its ten cues have the same arguments on each pass. The
  // opening cue at frame 4 shares its frame with the row that has 0 and 26.
  CUE_ON_A0_A1(30, 14);
  KIT_CALL(0x09b2f158, actor_motion_frame_sound);
  CUE(R_S0, 24, 0, 17);
  KIT_CALL(0x09b2f16c, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 26);
  KIT_CALL(0x09b2f180, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 26);
  KIT_CALL(0x09b2f194, actor_motion_frame_sound);
  CUE(R_S0, 20, 23, 10);
  KIT_CALL(0x09b2f1a8, actor_motion_frame_sound);
  CUE(R_S0, 16, 22, 26);
  KIT_CALL(0x09b2f1bc, actor_motion_frame_sound);
  CUE(R_S0, 58, 0, 17);
  KIT_CALL(0x09b2f1d0, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 30);
  KIT_CALL(0x09b2f1e4, actor_motion_frame_sound);
  CUE(R_S0, 86, 0, 26);
  KIT_CALL(0x09b2f1f8, actor_motion_frame_sound);
  CUE(R_S0, 100, 1, 21);
  KIT_CALL(0x09b2f20c, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f21c);  // motion 1022: 
list_1022:
  // The fixed rows use the frames of list 1020, but the two are not a plain exchange. Frames 20
  // and 6 go from 17 to 26 and from 21 to 30, while frame 40 goes from 10 to 17. Do not derive one
  // list from the other by rule.
  CUE_PICK_VIA_V0(10, 2, 11, 2);
  KIT_CALL(0x09b2f22c, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f240, actor_motion_frame_sound);
  CUE(R_S0, 20, 0, 26);
  KIT_CALL(0x09b2f254, actor_motion_frame_sound);
  CUE(R_S0, 6, 1, 30);
  KIT_CALL(0x09b2f268, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 17);
  KIT_CALL(0x09b2f27c, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f28c);  // motion 1023: 
list_1023:
  // This is list 1021 with the fourth arguments exchanged: 17 with 26, 21 with 30, and 10 at frame
  // 20 replaced by 6. The opening cue, 30 with 14 at frame 4, is the same in both.
  CUE_ON_A0_A1(30, 14);
  KIT_CALL(0x09b2f290, actor_motion_frame_sound);
  CUE(R_S0, 24, 0, 26);
  KIT_CALL(0x09b2f2a4, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 17);
  KIT_CALL(0x09b2f2b8, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 17);
  KIT_CALL(0x09b2f2cc, actor_motion_frame_sound);
  CUE(R_S0, 20, 23, 6);
  KIT_CALL(0x09b2f2e0, actor_motion_frame_sound);
  CUE(R_S0, 16, 22, 17);
  KIT_CALL(0x09b2f2f4, actor_motion_frame_sound);
  CUE(R_S0, 58, 0, 26);
  KIT_CALL(0x09b2f308, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 21);
  KIT_CALL(0x09b2f31c, actor_motion_frame_sound);
  CUE(R_S0, 86, 0, 17);
  KIT_CALL(0x09b2f330, actor_motion_frame_sound);
  CUE(R_S0, 100, 1, 30);
  KIT_CALL(0x09b2f344, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f354);  // motion 1024: 
list_1024:
  // Row for row the same as list 1018, including frame 4 set at the comparison. The two keep their
  // own start and return addresses, so each has its own rows, and an edit here does not reach
  // motion 1018.
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2f358, actor_motion_frame_sound);
  CUE(R_S0, 4, 17, 26);
  KIT_CALL(0x09b2f36c, actor_motion_frame_sound);
  CUE(R_S0, 22, 13, 26);
  KIT_CALL(0x09b2f380, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f390);  // motion 1025: 
list_1025:
  CUE_ON_A0_A1(36, 14);
  KIT_CALL(0x09b2f394, actor_motion_frame_sound);
  CUE(R_S0, 16, 22, 26);
  KIT_CALL(0x09b2f3a8, actor_motion_frame_sound);
  CUE(R_S0, 68, 16, 2);
  KIT_CALL(0x09b2f3bc, actor_motion_frame_sound);
  // The one row that differs from list 1019: the fourth argument is 6 here and 26 there.
  CUE(R_S0, 20, 23, 6);
  KIT_CALL(0x09b2f3d0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f3e0);  // motion 1031: 
list_1031:
  // Fixed and drawn cues take turns in this list: 37 at frames 4 and 154, a choice of 10 or 11 at
  // frames 74 and 224.
  CUE_ON_A0_A1(37, 14);
  KIT_CALL(0x09b2f3e4, actor_motion_frame_sound);
  // PICK prepares v0 itself, unlike the macro at the start of lists that open with a draw. It has
  // to, since this motion's comparison set a1 and not v0, and a call has been made since.
  PICK(10, 4, 11, 4);
  KIT_CALL(0x09b2f400, eboot::random_pick_two_weighted);
  CUE(R_S0, 74, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f414, actor_motion_frame_sound);
  CUE(R_S0, 154, 37, 14);
  KIT_CALL(0x09b2f428, actor_motion_frame_sound);
  PICK(10, 4, 11, 4);
  KIT_CALL(0x09b2f444, eboot::random_pick_two_weighted);
  CUE(R_S0, 224, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f458, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f468);  // motion 1032: 
list_1032:
  // The draw is called first because the comparison prepared v0 for it, but its cue is at frame
  // 74. The fixed rows at 54 and 60 come earlier in time.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2f478, eboot::random_pick_two_weighted);
  CUE(R_S0, 74, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f48c, actor_motion_frame_sound);
  CUE(R_S0, 54, 36, 14);
  KIT_CALL(0x09b2f4a0, actor_motion_frame_sound);
  CUE(R_S0, 60, 16, 2);
  KIT_CALL(0x09b2f4b4, actor_motion_frame_sound);
  CUE(R_S0, 102, 17, 2);
  KIT_CALL(0x09b2f4c8, actor_motion_frame_sound);
  CUE(R_S0, 122, 13, 10);
  KIT_CALL(0x09b2f4dc, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f4ec);  // motion 1033: 
list_1033:
  // The rows at frames 60 and 102 are the same as in list 1032. The opening cue is 33 with 14 at
  // frame 4, and no draw is made.
  CUE_ON_A0_A1(33, 14);
  KIT_CALL(0x09b2f4f0, actor_motion_frame_sound);
  CUE(R_S0, 60, 16, 2);
  KIT_CALL(0x09b2f504, actor_motion_frame_sound);
  CUE(R_S0, 102, 17, 2);
  KIT_CALL(0x09b2f518, actor_motion_frame_sound);
  CUE(R_S0, 142, 6, 2);
  KIT_CALL(0x09b2f52c, actor_motion_frame_sound);
  // A second cue on frame 142. The value 12 is written in the row here, where other lists get it
  // with the same 14 from a draw.
  CUE(R_S0, 142, 12, 14);
  KIT_CALL(0x09b2f540, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f550);  // motion 1034: 
list_1034:
  // The opening cue is frame 6 with 22 and 2. No row here has 14 as its fourth argument, and no
  // draw is made.
  CUE_ON_A0_A1(22, 2);
  KIT_CALL(0x09b2f554, actor_motion_frame_sound);
  CUE(R_S0, 26, 13, 2);
  KIT_CALL(0x09b2f568, actor_motion_frame_sound);
  CUE(R_S0, 82, 0, 26);
  KIT_CALL(0x09b2f57c, actor_motion_frame_sound);
  // This row and the one before differ in the fourth argument alone, 26 and then 30, both for
  // frame 82 with 0.
  CUE(R_S0, 82, 0, 30);
  KIT_CALL(0x09b2f590, actor_motion_frame_sound);
  CUE(R_S0, 92, 0, 17);
  KIT_CALL(0x09b2f5a4, actor_motion_frame_sound);
  CUE(R_S0, 134, 0, 30);
  KIT_CALL(0x09b2f5b8, actor_motion_frame_sound);
  // The earliest cue in time, frame 2, is the seventh call of the list.
  CUE(R_S0, 2, 25, 2);
  KIT_CALL(0x09b2f5cc, actor_motion_frame_sound);
  CUE(R_S0, 64, 26, 2);
  KIT_CALL(0x09b2f5e0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f5f0);  // motion 1038: 
list_1038:
  // Weight 6 against 2 makes this draw favour 10 over 11, unlike the even draws in many other
  // lists.
  CUE_PICK_VIA_V0(10, 6, 11, 2);
  KIT_CALL(0x09b2f600, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f614, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL(0x09b2f628, actor_motion_frame_sound);
  CUE(R_S0, 42, 17, 2);
  KIT_CALL(0x09b2f63c, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f64c);  // motion 1039: 
list_1039:
  // With three cues this is a short list: frame 4 from the comparison, then 18 and 36. The last
  // row, 36 with 0 and 17, also occurs in list 1038.
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2f650, actor_motion_frame_sound);
  CUE(R_S0, 18, 1, 30);
  KIT_CALL(0x09b2f664, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL(0x09b2f678, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f688);  // motion 1042: 
list_1042:
  // The opening cue is at frame 2. Frame 44 is used by two rows that are not neighbours: 36 with
  // 14 as the second call, and 22 with 10 as the last.
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2f68c, actor_motion_frame_sound);
  CUE(R_S0, 44, 36, 14);
  KIT_CALL(0x09b2f6a0, actor_motion_frame_sound);
  CUE(R_S0, 4, 16, 2);
  KIT_CALL(0x09b2f6b4, actor_motion_frame_sound);
  CUE(R_S0, 6, 17, 2);
  KIT_CALL(0x09b2f6c8, actor_motion_frame_sound);
  CUE(R_S0, 44, 22, 10);
  KIT_CALL(0x09b2f6dc, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f6ec);  // motion 1043: 
list_1043:
  CUE_ON_A0_A1(30, 14);
  KIT_CALL(0x09b2f6f0, actor_motion_frame_sound);
  // In this row 12 is the frame and 22 the third argument; in the next one 22 is both. The four
  // rows from here pair each value with 10 and then 6: 22 at frames 12 and 22, then 13 at frames
  // 20 and 30.
  CUE(R_S0, 12, 22, 10);
  KIT_CALL(0x09b2f704, actor_motion_frame_sound);
  CUE(R_S0, 22, 22, 6);
  KIT_CALL(0x09b2f718, actor_motion_frame_sound);
  CUE(R_S0, 20, 13, 10);
  KIT_CALL(0x09b2f72c, actor_motion_frame_sound);
  CUE(R_S0, 30, 13, 6);
  KIT_CALL(0x09b2f740, actor_motion_frame_sound);
  CUE(R_S0, 18, 20, 2);
  KIT_CALL(0x09b2f754, actor_motion_frame_sound);
  CUE(R_S0, 60, 17, 2);
  KIT_CALL(0x09b2f768, actor_motion_frame_sound);
  CUE(R_S0, 28, 2, 17);
  KIT_CALL(0x09b2f77c, actor_motion_frame_sound);
  CUE(R_S0, 100, 1, 30);
  KIT_CALL(0x09b2f790, actor_motion_frame_sound);
  CUE(R_S0, 122, 0, 26);
  KIT_CALL(0x09b2f7a4, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f7b4);  // motion 1044: 
list_1044:
  // The frame of this cue, 44, comes from the comparison. The rows then go to 44, 12, 46 and 32,
  // so the list starts neither with its earliest nor with its latest frame.
  CUE_ON_A0_A1(31, 14);
  KIT_CALL(0x09b2f7b8, actor_motion_frame_sound);
  CUE(R_S0, 44, 17, 2);
  KIT_CALL(0x09b2f7cc, actor_motion_frame_sound);
  CUE(R_S0, 12, 2, 17);
  KIT_CALL(0x09b2f7e0, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 26);
  KIT_CALL(0x09b2f7f4, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL(0x09b2f808, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f818);  // motion 1045: 
list_1045:
  // The two even draws for frames 4 and 40 are the same as in list 1046. The lists part in their
  // fixed rows, four here and eight there.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2f828, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f83c, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2f858, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f86c, actor_motion_frame_sound);
  CUE(R_S0, 30, 0, 17);
  KIT_CALL(0x09b2f880, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 21);
  KIT_CALL(0x09b2f894, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 26);
  KIT_CALL(0x09b2f8a8, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 30);
  KIT_CALL(0x09b2f8bc, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f8cc);  // motion 1046: 
list_1046:
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b2f8dc, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f8f0, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2f90c, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2f920, actor_motion_frame_sound);
  // The eight fixed rows are two runs of four. The first takes frames 2, 22, 40 and 62 with 17 and
  // 21 in turn, the second frames 2, 22, 42 and 62 with 30 and 26 in turn. The third step differs,
  // 40 against 42, so the runs cannot share one set of frames.
  CUE(R_S0, 2, 0, 17);
  KIT_CALL(0x09b2f934, actor_motion_frame_sound);
  CUE(R_S0, 22, 1, 21);
  KIT_CALL(0x09b2f948, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 17);
  KIT_CALL(0x09b2f95c, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 21);
  KIT_CALL(0x09b2f970, actor_motion_frame_sound);
  CUE(R_S0, 2, 1, 30);
  KIT_CALL(0x09b2f984, actor_motion_frame_sound);
  CUE(R_S0, 22, 0, 26);
  KIT_CALL(0x09b2f998, actor_motion_frame_sound);
  CUE(R_S0, 42, 1, 30);
  KIT_CALL(0x09b2f9ac, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL(0x09b2f9c0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2f9d0);  // motion 1047: 
list_1047:
  // The opening cue at frame 4 and the one at frame 70 both have 14 as fourth argument, with 31
  // and then 30. List 1049 begins with the same two cues and keeps the same frames throughout.
  CUE_ON_A0_A1(31, 14);
  KIT_CALL(0x09b2f9d4, actor_motion_frame_sound);
  CUE(R_S0, 70, 30, 14);
  KIT_CALL(0x09b2f9e8, actor_motion_frame_sound);
  CUE(R_S0, 80, 22, 6);
  KIT_CALL(0x09b2f9fc, actor_motion_frame_sound);
  CUE(R_S0, 82, 23, 6);
  KIT_CALL(0x09b2fa10, actor_motion_frame_sound);
  CUE(R_S0, 48, 2, 17);
  KIT_CALL(0x09b2fa24, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 21);
  KIT_CALL(0x09b2fa38, actor_motion_frame_sound);
  CUE(R_S0, 76, 1, 30);
  KIT_CALL(0x09b2fa4c, actor_motion_frame_sound);
  CUE(R_S0, 84, 2, 26);
  KIT_CALL(0x09b2fa60, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2fa70);  // motion 1049: 
list_1049:
  // The counterpart of list 1047: 6 becomes 10, and 17 and 26 change places. At frames 62 and 76
  // the third argument changes as well, so 1 with 21 becomes 3 with 30, and 1 with 30 becomes 3
  // with 21. Exchanging the fourth arguments alone would not give this list.
  CUE_ON_A0_A1(31, 14);
  KIT_CALL(0x09b2fa74, actor_motion_frame_sound);
  CUE(R_S0, 70, 30, 14);
  KIT_CALL(0x09b2fa88, actor_motion_frame_sound);
  CUE(R_S0, 80, 22, 10);
  KIT_CALL(0x09b2fa9c, actor_motion_frame_sound);
  CUE(R_S0, 82, 23, 10);
  KIT_CALL(0x09b2fab0, actor_motion_frame_sound);
  CUE(R_S0, 48, 2, 26);
  KIT_CALL(0x09b2fac4, actor_motion_frame_sound);
  CUE(R_S0, 62, 3, 30);
  KIT_CALL(0x09b2fad8, actor_motion_frame_sound);
  CUE(R_S0, 76, 3, 21);
  KIT_CALL(0x09b2faec, actor_motion_frame_sound);
  CUE(R_S0, 84, 2, 17);
  KIT_CALL(0x09b2fb00, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2fb10);  // motion 1051: 
list_1051:
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2fb14, actor_motion_frame_sound);
  CUE(R_S0, 114, 30, 14);
  KIT_CALL(0x09b2fb28, actor_motion_frame_sound);
  // The remaining eight rows all have 13 as third argument and alternate 6 and 10 in pairs of
  // frames: 30 and 38, 86 and 94, 128 and 134. The last pair runs backwards, 190 with 6 before 184
  // with 10.
  CUE(R_S0, 30, 13, 6);
  KIT_CALL(0x09b2fb3c, actor_motion_frame_sound);
  CUE(R_S0, 38, 13, 10);
  KIT_CALL(0x09b2fb50, actor_motion_frame_sound);
  CUE(R_S0, 86, 13, 6);
  KIT_CALL(0x09b2fb64, actor_motion_frame_sound);
  CUE(R_S0, 94, 13, 10);
  KIT_CALL(0x09b2fb78, actor_motion_frame_sound);
  CUE(R_S0, 128, 13, 6);
  KIT_CALL(0x09b2fb8c, actor_motion_frame_sound);
  CUE(R_S0, 134, 13, 10);
  KIT_CALL(0x09b2fba0, actor_motion_frame_sound);
  CUE(R_S0, 190, 13, 6);
  KIT_CALL(0x09b2fbb4, actor_motion_frame_sound);
  CUE(R_S0, 184, 13, 10);
  KIT_CALL(0x09b2fbc8, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2fbd8);  // motion 1052: 
list_1052:
  // The opening cue is at frame 12. After it 13 appears in two pairs, 16 and 20, then 122 and 126,
  // each with 6 first and 10 four frames later.
  CUE_ON_A0_A1(31, 14);
  KIT_CALL(0x09b2fbdc, actor_motion_frame_sound);
  CUE(R_S0, 16, 13, 6);
  KIT_CALL(0x09b2fbf0, actor_motion_frame_sound);
  CUE(R_S0, 20, 13, 10);
  KIT_CALL(0x09b2fc04, actor_motion_frame_sound);
  CUE(R_S0, 122, 13, 6);
  KIT_CALL(0x09b2fc18, actor_motion_frame_sound);
  CUE(R_S0, 126, 13, 10);
  KIT_CALL(0x09b2fc2c, actor_motion_frame_sound);
  CUE(R_S0, 106, 2, 17);
  KIT_CALL(0x09b2fc40, actor_motion_frame_sound);
  CUE(R_S0, 166, 0, 26);
  KIT_CALL(0x09b2fc54, actor_motion_frame_sound);
  // The same arguments as the row before, 0 and 26, at a later frame: 212 after 166.
  CUE(R_S0, 212, 0, 26);
  KIT_CALL(0x09b2fc68, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2fc78);  // motion 1055: 
list_1055:
  // The longest list: 26 cues and 6 draws, 32 calls in one pass, over frames 30 to 718. Frames
  // above 255 occur in it, so a frame number does not fit in a byte.
  CUE_ON_A0_A1(36, 14);
  KIT_CALL(0x09b2fc7c, actor_motion_frame_sound);
  PICK(10, 4, 11, 4);
  KIT_CALL(0x09b2fc98, eboot::random_pick_two_weighted);
  CUE(R_S0, 64, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fcac, actor_motion_frame_sound);
  // The draws of this list all have weights 4 and 4 and differ in their candidates: 10 or 11, 11
  // or 10, 11 or 12, 11 or 10, 10 or 12, 12 or 10. They serve frames 64, 114, 500, 540, 580 and
  // 620.
  PICK(11, 4, 10, 4);
  KIT_CALL(0x09b2fcc8, eboot::random_pick_two_weighted);
  CUE(R_S0, 114, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fcdc, actor_motion_frame_sound);
  CUE(R_S0, 404, 23, 14);
  KIT_CALL(0x09b2fcf0, actor_motion_frame_sound);
  CUE(R_S0, 470, 23, 14);
  KIT_CALL(0x09b2fd04, actor_motion_frame_sound);
  CUE(R_S0, 518, 23, 14);
  KIT_CALL(0x09b2fd18, actor_motion_frame_sound);
  // The draws resume after three fixed rows with 23, and the frame steps back from 518 to 500.
  // From here the drawn cues are 40 frames apart, up to 620.
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b2fd34, eboot::random_pick_two_weighted);
  CUE(R_S0, 500, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fd48, actor_motion_frame_sound);
  PICK(11, 4, 10, 4);
  KIT_CALL(0x09b2fd64, eboot::random_pick_two_weighted);
  CUE(R_S0, 540, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fd78, actor_motion_frame_sound);
  PICK(10, 4, 12, 4);
  KIT_CALL(0x09b2fd94, eboot::random_pick_two_weighted);
  CUE(R_S0, 580, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fda8, actor_motion_frame_sound);
  PICK(12, 4, 10, 4);
  KIT_CALL(0x09b2fdc4, eboot::random_pick_two_weighted);
  CUE(R_S0, 620, kit::reg(R_V0), 14);
  KIT_CALL(0x09b2fdd8, actor_motion_frame_sound);
  // The fixed rows fill in the time between the drawn groups: frame 286 here is called after 620.
  // When adding a cue, look through the whole list for its frame, not just the neighbouring rows.
  CUE(R_S0, 286, 23, 6);
  KIT_CALL(0x09b2fdec, actor_motion_frame_sound);
  CUE(R_S0, 228, 13, 10);
  KIT_CALL(0x09b2fe00, actor_motion_frame_sound);
  CUE(R_S0, 252, 23, 10);
  KIT_CALL(0x09b2fe14, actor_motion_frame_sound);
  CUE(R_S0, 372, 20, 6);
  KIT_CALL(0x09b2fe28, actor_motion_frame_sound);
  CUE(R_S0, 374, 5, 10);
  KIT_CALL(0x09b2fe3c, actor_motion_frame_sound);
  CUE(R_S0, 448, 17, 6);
  KIT_CALL(0x09b2fe50, actor_motion_frame_sound);
  CUE(R_S0, 480, 17, 10);
  KIT_CALL(0x09b2fe64, actor_motion_frame_sound);
  CUE(R_S0, 168, 2, 17);
  KIT_CALL(0x09b2fe78, actor_motion_frame_sound);
  CUE(R_S0, 266, 1, 21);
  KIT_CALL(0x09b2fe8c, actor_motion_frame_sound);
  CUE(R_S0, 662, 1, 21);
  KIT_CALL(0x09b2fea0, actor_motion_frame_sound);
  CUE(R_S0, 704, 2, 17);
  KIT_CALL(0x09b2feb4, actor_motion_frame_sound);
  CUE(R_S0, 192, 1, 30);
  KIT_CALL(0x09b2fec8, actor_motion_frame_sound);
  CUE(R_S0, 220, 0, 26);
  KIT_CALL(0x09b2fedc, actor_motion_frame_sound);
  CUE(R_S0, 680, 0, 26);
  KIT_CALL(0x09b2fef0, actor_motion_frame_sound);
  CUE(R_S0, 718, 3, 30);
  KIT_CALL(0x09b2ff04, actor_motion_frame_sound);
  CUE(R_S0, 690, 16, 2);
  KIT_CALL(0x09b2ff18, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b2ff28);  // motion 1057: 
list_1057:
  // The comparison supplies frame 12. The value 23 then comes seven times, at frames 26, 36, 54,
  // 66, 80, 90 and 104, with 6 and 10 in turn, beginning and ending with 6.
  CUE_ON_A0_A1(35, 14);
  KIT_CALL(0x09b2ff2c, actor_motion_frame_sound);
  CUE(R_S0, 26, 23, 6);
  KIT_CALL(0x09b2ff40, actor_motion_frame_sound);
  CUE(R_S0, 36, 23, 10);
  KIT_CALL(0x09b2ff54, actor_motion_frame_sound);
  CUE(R_S0, 54, 23, 6);
  KIT_CALL(0x09b2ff68, actor_motion_frame_sound);
  CUE(R_S0, 66, 23, 10);
  KIT_CALL(0x09b2ff7c, actor_motion_frame_sound);
  CUE(R_S0, 80, 23, 6);
  KIT_CALL(0x09b2ff90, actor_motion_frame_sound);
  CUE(R_S0, 90, 23, 10);
  KIT_CALL(0x09b2ffa4, actor_motion_frame_sound);
  CUE(R_S0, 104, 23, 6);
  KIT_CALL(0x09b2ffb8, actor_motion_frame_sound);
  CUE(R_S0, 96, 16, 2);
  KIT_CALL(0x09b2ffcc, actor_motion_frame_sound);
  // Frame 104 is used a second time, now with 21 and 2, after the row for frame 96 has stepped
  // back in time.
  CUE(R_S0, 104, 21, 2);
  KIT_CALL(0x09b2ffe0, actor_motion_frame_sound);
  CUE(R_S0, 120, 26, 2);
  KIT_CALL(0x09b2fff4, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30004);  // motion 1060: 
list_1060:
  CUE_ON_A0_A1(32, 14);
  KIT_CALL(0x09b30008, actor_motion_frame_sound);
  // The one draw of this list comes second and serves frame 120, the latest frame here. Since the
  // list opens with a fixed cue, PICK has to prepare v0 on its own.
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b30024, eboot::random_pick_two_weighted);
  CUE(R_S0, 120, kit::reg(R_V0), 14);
  KIT_CALL(0x09b30038, actor_motion_frame_sound);
  CUE(R_S0, 94, 2, 17);
  KIT_CALL(0x09b3004c, actor_motion_frame_sound);
  CUE(R_S0, 14, 1, 21);
  KIT_CALL(0x09b30060, actor_motion_frame_sound);
  CUE(R_S0, 76, 3, 30);
  KIT_CALL(0x09b30074, actor_motion_frame_sound);
  CUE(R_S0, 40, 0, 26);
  KIT_CALL(0x09b30088, actor_motion_frame_sound);
  CUE(R_S0, 58, 19, 10);
  KIT_CALL(0x09b3009c, actor_motion_frame_sound);
  CUE(R_S0, 32, 13, 6);
  KIT_CALL(0x09b300b0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b300c0);  // motion 1061: 
list_1061:
  // The opening cue is frame 2 with 33 and 14, fixed here; list 1063 chooses between 32 and 33 for
  // the same place in its cue.
  CUE_ON_A0_A1(33, 14);
  KIT_CALL(0x09b300c4, actor_motion_frame_sound);
  CUE(R_S0, 46, 2, 17);
  KIT_CALL(0x09b300d8, actor_motion_frame_sound);
  CUE(R_S0, 88, 3, 30);
  KIT_CALL(0x09b300ec, actor_motion_frame_sound);
  CUE(R_S0, 52, 17, 2);
  KIT_CALL(0x09b30100, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30110);  // motion 1063: 
list_1063:
  // The candidates are 32 and 33 with even weights, where the other first draws mostly choose
  // between 10 and 11. The drawn cue is at frame 4, followed by three fixed ones.
  CUE_PICK_VIA_V0(32, 4, 33, 4);
  KIT_CALL(0x09b30120, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b30134, actor_motion_frame_sound);
  CUE(R_S0, 28, 18, 2);
  KIT_CALL(0x09b30148, actor_motion_frame_sound);
  CUE(R_S0, 36, 19, 6);
  KIT_CALL(0x09b3015c, actor_motion_frame_sound);
  CUE(R_S0, 50, 11, 2);
  KIT_CALL(0x09b30170, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30180);  // motion 1064: 
list_1064:
  // Frame 4 comes from the comparison and is used again two rows down with 0 and 17. A later row
  // names frame 2, so this opening cue is not the earliest.
  CUE_ON_A0_A1(38, 14);
  KIT_CALL(0x09b30184, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 2);
  KIT_CALL(0x09b30198, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 17);
  KIT_CALL(0x09b301ac, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL(0x09b301c0, actor_motion_frame_sound);
  CUE(R_S0, 2, 1, 21);
  KIT_CALL(0x09b301d4, actor_motion_frame_sound);
  CUE(R_S0, 38, 1, 21);
  KIT_CALL(0x09b301e8, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b301f8);  // motion 1065: 
list_1065:
  CUE_ON_A0_A1(38, 14);
  KIT_CALL(0x09b301fc, actor_motion_frame_sound);
  CUE(R_S0, 120, 38, 14);
  KIT_CALL(0x09b30210, actor_motion_frame_sound);
  // These rows alternate 17 and 13 in steps of 70 frames: 17 at 40, 110 and 180, and 13 at 62 and
  // 132. The cue with 38 does not keep that step; it is at 16 and 120, which is 104 apart.
  CUE(R_S0, 40, 17, 2);
  KIT_CALL(0x09b30224, actor_motion_frame_sound);
  CUE(R_S0, 62, 13, 2);
  KIT_CALL(0x09b30238, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 2);
  KIT_CALL(0x09b3024c, actor_motion_frame_sound);
  CUE(R_S0, 132, 13, 2);
  KIT_CALL(0x09b30260, actor_motion_frame_sound);
  CUE(R_S0, 180, 17, 2);
  KIT_CALL(0x09b30274, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30284);  // motion 1068: 
list_1068:
  // Both draws are called first, although their frames, 220 and 270, are the latest in the list.
  // The cue for frame 2 is the third one called.
  CUE_PICK_VIA_V0(10, 4, 11, 4);
  KIT_CALL(0x09b30294, eboot::random_pick_two_weighted);
  CUE(R_S0, 220, kit::reg(R_V0), 14);
  KIT_CALL(0x09b302a8, actor_motion_frame_sound);
  PICK(11, 4, 12, 4);
  KIT_CALL(0x09b302c4, eboot::random_pick_two_weighted);
  CUE(R_S0, 270, kit::reg(R_V0), 14);
  KIT_CALL(0x09b302d8, actor_motion_frame_sound);
  CUE(R_S0, 2, 34, 14);
  KIT_CALL(0x09b302ec, actor_motion_frame_sound);
  CUE(R_S0, 168, 18, 2);
  KIT_CALL(0x09b30300, actor_motion_frame_sound);
  CUE(R_S0, 176, 19, 2);
  KIT_CALL(0x09b30314, actor_motion_frame_sound);
  CUE(R_S0, 190, 16, 2);
  KIT_CALL(0x09b30328, actor_motion_frame_sound);
  CUE(R_S0, 192, 17, 2);
  KIT_CALL(0x09b3033c, actor_motion_frame_sound);
  CUE(R_S0, 58, 1, 30);
  KIT_CALL(0x09b30350, actor_motion_frame_sound);
  CUE(R_S0, 69, 1, 21);
  KIT_CALL(0x09b30364, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30374);  // motion 1070: 
list_1070:
  CUE_PICK_VIA_V0(10, 6, 11, 2);
  KIT_CALL(0x09b30384, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b30398, actor_motion_frame_sound);
  // The weights are reversed from the first draw: 6 against 2 favours 10 at frame 4, and 2 against
  // 6 favours 11 at frame 66.
  PICK(10, 2, 11, 6);
  KIT_CALL(0x09b303b4, eboot::random_pick_two_weighted);
  CUE(R_S0, 66, kit::reg(R_V0), 14);
  KIT_CALL(0x09b303c8, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 17);
  KIT_CALL(0x09b303dc, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL(0x09b303f0, actor_motion_frame_sound);
  CUE(R_S0, 42, 6, 26);
  KIT_CALL(0x09b30404, actor_motion_frame_sound);
  CUE(R_S0, 22, 5, 30);
  KIT_CALL(0x09b30418, actor_motion_frame_sound);
  CUE(R_S0, 26, 13, 6);
  KIT_CALL(0x09b3042c, actor_motion_frame_sound);
  CUE(R_S0, 60, 17, 2);
  KIT_CALL(0x09b30440, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30450);  // motion 1071: 
list_1071:
  // The same as list 1063 except at frame 36, where 19 comes with 10 here and with 6 there.
  CUE_PICK_VIA_V0(32, 4, 33, 4);
  KIT_CALL(0x09b30460, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b30474, actor_motion_frame_sound);
  CUE(R_S0, 28, 18, 2);
  KIT_CALL(0x09b30488, actor_motion_frame_sound);
  CUE(R_S0, 36, 19, 10);
  KIT_CALL(0x09b3049c, actor_motion_frame_sound);
  CUE(R_S0, 50, 11, 2);
  KIT_CALL(0x09b304b0, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b304c0);  // motion 1072: 
list_1072:
  // This follows list 1064 in frames and third arguments. In the last four rows 17 becomes 26 and
  // 21 becomes 30; the first two cues are unchanged.
  CUE_ON_A0_A1(38, 14);
  KIT_CALL(0x09b304c4, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 2);
  KIT_CALL(0x09b304d8, actor_motion_frame_sound);
  CUE(R_S0, 4, 0, 26);
  KIT_CALL(0x09b304ec, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL(0x09b30500, actor_motion_frame_sound);
  CUE(R_S0, 2, 1, 30);
  KIT_CALL(0x09b30514, actor_motion_frame_sound);
  CUE(R_S0, 38, 1, 30);
  KIT_CALL(0x09b30528, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30538);  // motion 1073: 
list_1073:
  // The counterpart of list 1070, with the same draws and frames. In the fixed rows 17 and 26
  // change places, 21 and 30 change places, and 6 at frame 26 becomes 10. The row at frame 60,
  // with 17 and 2, stays as it is.
  CUE_PICK_VIA_V0(10, 6, 11, 2);
  KIT_CALL(0x09b30548, eboot::random_pick_two_weighted);
  CUE(R_S0, 4, kit::reg(R_V0), 14);
  KIT_CALL(0x09b3055c, actor_motion_frame_sound);
  PICK(10, 2, 11, 6);
  KIT_CALL(0x09b30578, eboot::random_pick_two_weighted);
  CUE(R_S0, 66, kit::reg(R_V0), 14);
  KIT_CALL(0x09b3058c, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL(0x09b305a0, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL(0x09b305b4, actor_motion_frame_sound);
  CUE(R_S0, 42, 6, 17);
  KIT_CALL(0x09b305c8, actor_motion_frame_sound);
  CUE(R_S0, 22, 5, 21);
  KIT_CALL(0x09b305dc, actor_motion_frame_sound);
  CUE(R_S0, 26, 13, 10);
  KIT_CALL(0x09b305f0, actor_motion_frame_sound);
  CUE(R_S0, 60, 17, 2);
  KIT_CALL(0x09b30604, actor_motion_frame_sound);
  goto epilogue;
  KIT_LABEL(0x09b30614);  // motion 1076: 
list_1076:
  // Here the frame, 2, is part of the row because the comparison for 1076 sets nothing; a0 still
  // holds the actor. The extra instruction puts the call 8 bytes after the list start, where lists
  // with a1 already set need 4.
  CUE_ON_A0(2, 31, 14);
  KIT_CALL(0x09b3061c, actor_motion_frame_sound);
  CUE(R_S0, 32, 13, 6);
  KIT_CALL(0x09b30630, actor_motion_frame_sound);
  CUE(R_S0, 192, 16, 2);
  // No jump follows this last call, since the exit comes directly after it. A list placed below
  // this one would need a jump here to keep 1076 from running into it.
  KIT_CALL(0x09b30644, actor_motion_frame_sound);
// This address needs no label macro of its own: it is where the call at 0x09b30644 returns, 8
// bytes on, and so it is in the table as a resume entry. The lists, and ids that matched nothing,
// meet here to reload ra.
epilogue:  // 0x09b3064c
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b30650);
release:
  // The rest of the layout, s0, is restored while the frame is still in place. An entry at
  // 0x09b30650 comes in after the ra reload, as the branch for 1053 does, and must have ra ready.
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09b30654);
  // Giving back the stack comes after both registers have been read from it. An entry at
  // 0x09b30654 skips the reloads, so ra and s0 must already hold the caller's values.
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::game_task
