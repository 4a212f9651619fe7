// The class-0x11 effect's draw walk entry, which queues the slot of every shown record, and
// its kill, which gives the record slots back and kills the object. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_2/class11.h"

namespace game::game_sub {
namespace {

constexpr u32 QUEUE_LAYER = 7;

}  // namespace

#define CLASS11_SLOT_WORD(I) (::game::game_sub::class11::record_at(kit::reg(R_S0), (I)) + CLASS11_RECORD_SLOT)

// 0x09c84a88 class11_draw (virtual +20): a0 the object; the table's record count, also for
// variant 3. 16-byte frame: s0 (object) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(class11_draw, inner(0x09c84ac0), inner(0x09c84b08));
KIT_BODY(class11_draw) {
  KIT_BEGIN(class11_draw);
  SLOT_RUN_QUEUE(0x09c84ac0, 0x09c84b08, class11::loop_count(class11::table_count(kit::reg(R_S0))), CLASS11_SLOT_WORD,
                 QUEUE_LAYER);
  KIT_END();
}

// 0x09c84b20 class11_kill: a0 the object; the record count of variant 3 is its +41.
KIT_ENTRIES(class11_kill, inner(0x09c84b84), inner(0x09c84bb4));
KIT_BODY(class11_kill) {
  KIT_BEGIN(class11_kill);
  SLOT_RUN_RELEASE(0x09c84b84, 0x09c84bb4, class11::loop_count(class11::record_count(kit::reg(R_S0))), CLASS11_SLOT_WORD);
  KIT_END();
}

}  // namespace game::game_sub
