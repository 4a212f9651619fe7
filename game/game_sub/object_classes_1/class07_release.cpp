// Class 0x07's release, its deleting destructor, and the area group of a managed object's
// owner that two class spawners use to pick an overlay table entry. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class07.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS07_SLOT_BYTES = 12;
constexpr u32 VARIANT_SLOTS_A = 2, VARIANT_SLOTS_B = 5;

constexpr u32 NO_AREA = 0xFFFF;

constexpr u32 GROUP4[] = {8, 76, 77, 162, 167, 168, 169, 238, 239, 240, 242, 243, 244, 245, 246};
constexpr u32 GROUP3[] = {93, 94, 118, 154, 155, 232, 235, 236, 237};
constexpr u32 GROUP2[] = {32,  33,  34,  35,  36,  37,  39,  40,  42,  111, 117, 119, 156,
                          157, 158, 201, 202, 203, 206, 207, 208, 209, 210, 211, 226, 228,
                          230, 231, 233, 234, 248, 249, 250, 251, 252, 253, 254, 255, 256};
constexpr u32 GROUP1[] = {142, 145, 212, 213, 214, 215, 217, 218, 219, 222, 223, 224};

template <size_t N>
bool listed(const u32 (&keys)[N], u32 key) {
  for (u32 k : keys) {
    if (k == key) return true;
  }
  return false;
}

}  // namespace

// The release's slot loop over the three words (byte offset in s1), freeing each held slot.
#define CLASS07_FREE_SLOTS(N)                                              \
  if (psp_load_u32(kit::reg(R_S0) + MANAGED_CLASS07_PART_SLOTS + kit::reg(R_S1)) != 0) { \
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                     \
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + MANAGED_CLASS07_PART_SLOTS + kit::reg(R_S1)); \
    kit::reg(R_A2) = 1;                                                    \
    KIT_CALL_NOADDR(N, managed_slots_free);                                \
  }                                                                        \
  kit::reg(R_S1) += 4

// 0x09c66b08 class07_release: a0 object; variants 2 and 5 give back their three slots, then the
// object is killed. 16-byte frame: s0 (object) +0, s1 (slot offset) +4, ra +12.
constexpr kit::frame_layout CLASS07_RELEASE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class07_release, inner(0x09c66b44), inner(0x09c66b78), inner(0x09c66b7c), inner(0x09c66ba8),
            inner(0x09c66bac));
KIT_BODY(class07_release) {
  KIT_BEGIN(class07_release);
  KIT_FRAME_OPEN(CLASS07_RELEASE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_SLOTS_B) goto slots_b;
  if (psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT) != VARIANT_SLOTS_A) goto kill;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09c66b44);  // variant 2's slot loop (offset s1)
slots_a:
  CLASS07_FREE_SLOTS(1);
  if (kit::reg(R_S1) < CLASS07_SLOT_BYTES) goto slots_a;
  goto kill;
slots_b:
  KIT_LABEL(0x09c66b78);  // variant 5's slot loop starts
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09c66b7c);  // variant 5's slot loop (offset s1)
slot_b:
  CLASS07_FREE_SLOTS(2);
  if (kit::reg(R_S1) < CLASS07_SLOT_BYTES) goto slot_b;
kill:
  KIT_LABEL(0x09c66ba8);  // the kill
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_LABEL(0x09c66bac);
  KIT_CALL_NOADDR(3, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c66bd0 owner_area_group: a0 object; v0 the group 0 to 4 of its owner's area, folded
// through the area tables. An object without an owner is in group 0.
KIT_BODY(owner_area_group) {
  KIT_ENTER(owner_area_group);
  const u32 owner = psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_OWNER);
  kit::reg(R_V0) = 0;
  if (owner != 0) {
    const u32 id = psp_load_u16(owner + GAME_ACTOR_AREA);
    u32 key = id;
    if (id != NO_AREA && psp_load_u16(AREA_SIDE_TABLE + 2 * id) != 0) {
      const u32 fold = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
      if (fold != NO_AREA) key = fold;
    }
    if (listed(GROUP4, key)) {
      kit::reg(R_V0) = 4;
    } else if (listed(GROUP3, key)) {
      kit::reg(R_V0) = 3;
    } else if (listed(GROUP2, key)) {
      kit::reg(R_V0) = 2;
    } else if (listed(GROUP1, key)) {
      kit::reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

// 0x09c67048 class07_destruct (virtual +8): a0 object or 0, a1 flag (i16); v0 = a0.
KIT_ENTRIES(class07_destruct);
KIT_BODY(class07_destruct) {
  KIT_BEGIN(class07_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS07_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
