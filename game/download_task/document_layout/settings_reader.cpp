// The reader of a document's embedded settings block. Its body cannot be written yet: it stops
// the run naming itself and what is missing. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/untranslatable.h"

namespace game::download_task {

// 0x09a86b80 dl_doc_read_settings
// The loop over the quoted values, the keyword lookup, the separator and the switching-on word
// are known; what each recognised value does is one of this routine's own cases, reached through
// the 21-word action table of the game's data. A case is code at an address of this routine that
// only that table holds. Binding the table's words from the overlay's code (as class0e_update's
// curve steps are) needs cases that their calls tell apart; these are told apart only by constants
// inside them (the flag bit, the page string's offset), and most make no call at all.
KIT_UNTRANSLATABLE(dl_doc_read_settings,
                   "its settings actions are cases of this routine reached through the game's 21-word action "
                   "table at 0x09aa86f0; nothing gives the cases' addresses, and their code tells them apart only "
                   "by constants (the flag bit, the page string), not by the routines they call, so the table's "
                   "words cannot be bound to them");

}  // namespace game::download_task
