// What every translated source file of the game includes first: the kit, and the symbol tags,
// names and firmware imports the source uses (its own generated header, see
// tools/gen_symbols.py). The declarations come precompiled (game/kit/precompiled.h); the body
// macros (game/kit/kit.h) are read as they stand, so their checks stay errors.
#pragma once

#include "game/kit/precompiled.h"
#include "game/kit/kit.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

// The one-line helpers nearly every body wants. A source that needs a different meaning (a word
// of one record, say) declares its own inside its module's namespace, which hides these.
namespace game {

inline u32& reg(int r) { return kit::reg(r); }
inline f32& freg(int r) { return guest_regs.f[r]; }
inline u32 word(u32 address) { return psp_load_u32(address); }

// The game record and the text system, each reached through its global pointer word.
inline u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
inline u32 text_system() { return psp_load_u32(TEXT_SYSTEM_PTR); }

}  // namespace game
