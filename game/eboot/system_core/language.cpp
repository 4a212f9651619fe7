// The game's language index told to the firmware: the language mode and confirm button
// (language_apply) and the firmware language code of the system dialogs
// (language_firmware_code). Each selects its case through a jump table in the game's data.
#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

constexpr u32 LANGUAGE_CASES = 7;

// 0x088902a8 language_apply: a0 WorkArea (kept in a0 up to the tail); v0 = what
// sceImposeSetLanguageMode returns. Each case stores its confirm-button flag and leaves its
// firmware code in a2 (a register of our choosing) for the common tail.
KIT_ENTRIES(language_apply, inner(0x088902dc), inner(0x088902f8), inner(0x08890314), inner(0x08890334),
            inner(0x08890354), inner(0x08890374), inner(0x08890394), inner(0x088903ac));
KIT_BODY(language_apply) {
  KIT_BEGIN(language_apply);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + WORK_AREA_LANGUAGE);
  if (kit::reg(R_V1) < LANGUAGE_CASES) KIT_JUMP(psp_load_u32(LANGUAGE_APPLY_TABLE + 4 * kit::reg(R_V1)));
  // Index 7 or more: as Japanese.
  KIT_LABEL(0x088902dc);  // Japanese: code 0, circle confirms
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 0);
  kit::reg(R_A2) = 0;
  goto tail;
  KIT_LABEL(0x088902f8);  // English
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 1);
  kit::reg(R_A2) = 1;
  goto tail;
  KIT_LABEL(0x08890314);  // German
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 1);
  kit::reg(R_A2) = 4;
  goto tail;
  KIT_LABEL(0x08890334);  // French
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 1);
  kit::reg(R_A2) = 2;
  goto tail;
  KIT_LABEL(0x08890354);  // Spanish
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 1);
  kit::reg(R_A2) = 3;
  goto tail;
  KIT_LABEL(0x08890374);  // Italian
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 1);
  kit::reg(R_A2) = 5;
  goto tail;
  KIT_LABEL(0x08890394);  // Korean
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS, 0);
  kit::reg(R_A2) = 9;
  KIT_LABEL(0x088903ac);  // the common tail: the flag read back, then the firmware as a tail call
tail:
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_A0) + WORK_AREA_CONFIRM_CROSS);
  kit::reg(R_A0) = kit::reg(R_A2);
  KIT_TAIL_IMPORT(sceImposeSetLanguageMode);
  KIT_END();
}

// 0x088903bc language_firmware_code: a0 WorkArea; v0 = the firmware language code (0 for an
// index of 7 or more). Writes nothing.
KIT_ENTRIES(language_firmware_code, inner(0x088903f0), inner(0x088903fc), inner(0x08890404),
            inner(0x0889040c), inner(0x08890414), inner(0x0889041c), inner(0x08890424), inner(0x08890428));
KIT_BODY(language_firmware_code) {
  KIT_BEGIN(language_firmware_code);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + WORK_AREA_LANGUAGE);
  if (kit::reg(R_V1) < LANGUAGE_CASES) KIT_JUMP(psp_load_u32(LANGUAGE_CODE_TABLE + 4 * kit::reg(R_V1)));
  kit::reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x088903f0);  // Japanese
  kit::reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x088903fc);  // English
  kit::reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x08890404);  // German
  kit::reg(R_V0) = 4;
  goto done;
  KIT_LABEL(0x0889040c);  // French
  kit::reg(R_V0) = 2;
  goto done;
  KIT_LABEL(0x08890414);  // Spanish
  kit::reg(R_V0) = 3;
  goto done;
  KIT_LABEL(0x0889041c);  // Italian
  kit::reg(R_V0) = 5;
  goto done;
  KIT_LABEL(0x08890424);  // Korean
  kit::reg(R_V0) = 9;
  KIT_LABEL(0x08890428);  // the common return
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
