// The colour theme of a record sheet, which picks its background sprite and the pages' box colour.
#include "game/kit/prelude.h"
#include "game_records/eboot/record_sheet.h"

namespace game::eboot {

using kit::reg;

// 0x088fd168 sheet_theme_get: a1 the RecordSheet (a0 is not read); v0 = its theme byte.
KIT_BODY(sheet_theme_get) {
  KIT_ENTER(sheet_theme_get);
  reg(R_V0) = psp_load_u8(reg(R_A1) + RECORD_SHEET_THEME);
  KIT_RETURN();
}

}  // namespace game::eboot
