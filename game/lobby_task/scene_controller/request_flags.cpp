// The lobby task object's request word and its setters, and the skip byte. Any lobby code raises a request bit; the idle handler serves
// the highest one once per frame and clears the word. Game thread only, under the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// One read-modify-write of the request word at a0; the new word stays in v1 as the guest's
// `or` leaves it.
void raise_request(u32 bit) {
  const u32 word = reg(R_A0) + SCENE_REQUEST_CONTROLLER_REQUESTS;
  reg(R_V1) = psp_load_u32(word) | bit;
  psp_store_u32(word, reg(R_V1));
}

}  // namespace

// A setter of one request bit: a leaf that leaves the new word in v1.
#define SCENE_REQUEST_SETTER(F, BIT) \
  KIT_BODY(F) {                      \
    KIT_ENTER(F);                    \
    raise_request(BIT);              \
    KIT_RETURN();                    \
  }

// 0x09a78500 ctl_skip_get: v0 = the skip byte as it stands (callers compare it with 1 or 0).
KIT_BODY(ctl_skip_get) {
  KIT_ENTER(ctl_skip_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + SCENE_REQUEST_CONTROLLER_SKIP);
  KIT_RETURN();
}

// 0x09a78508 ctl_skip_set: the player asked to skip the current wait; leaves 1 in v1.
KIT_BODY(ctl_skip_set) {
  KIT_ENTER(ctl_skip_set);
  reg(R_V1) = 1;
  psp_store_u8(reg(R_A0) + SCENE_REQUEST_CONTROLLER_SKIP, reg(R_V1));
  KIT_RETURN();
}

// 0x09a789d0 ctl_request_main: the main request (0x1), with 0x2 beside it when a1 != 0.
KIT_BODY(ctl_request_main) {
  KIT_ENTER(ctl_request_main);
  raise_request(0x1);
  if (reg(R_A1) != 0) raise_request(0x2);
  KIT_RETURN();
}

// 0x09a789f8 ctl_request_clear: withdraws a main request not served yet (0x1 and 0x2); leaves
// the old word in a1 and the new one in v1.
KIT_BODY(ctl_request_clear) {
  KIT_ENTER(ctl_request_clear);
  reg(R_A1) = psp_load_u32(reg(R_A0) + SCENE_REQUEST_CONTROLLER_REQUESTS);
  reg(R_V1) = reg(R_A1) & 0xFFFFFFFCu;
  psp_store_u32(reg(R_A0) + SCENE_REQUEST_CONTROLLER_REQUESTS, reg(R_V1));
  KIT_RETURN();
}

// 0x09a78a10 ctl_request_4
SCENE_REQUEST_SETTER(ctl_request_4, 0x4)
// 0x09a78a20 ctl_request_8
SCENE_REQUEST_SETTER(ctl_request_8, 0x8)
// 0x09a78a30 ctl_request_10
SCENE_REQUEST_SETTER(ctl_request_10, 0x10)
// 0x09a78a40 ctl_request_8000
SCENE_REQUEST_SETTER(ctl_request_8000, 0x8000)

// 0x09a78a50 ctl_request_10000_20000: by the low byte of a1 read signed (left in a1): 1 raises
// 0x20000 (lobby layout 7), 0 raises 0x10000 (layout 6); any other value leaves the word
// unread and 1 in v1, the constant it was compared with.
KIT_BODY(ctl_request_10000_20000) {
  KIT_ENTER(ctl_request_10000_20000);
  reg(R_A1) = kit::sext8(reg(R_A1));
  reg(R_V1) = 1;
  if (reg(R_A1) == reg(R_V1)) {
    raise_request(0x20000);
  } else if (reg(R_A1) == 0) {
    raise_request(0x10000);
  }
  KIT_RETURN();
}

// 0x09a78a98 ctl_request_20
SCENE_REQUEST_SETTER(ctl_request_20, 0x20)
// 0x09a78aa8 ctl_request_40
SCENE_REQUEST_SETTER(ctl_request_40, 0x40)
// 0x09a78ab8 ctl_request_80
SCENE_REQUEST_SETTER(ctl_request_80, 0x80)
// 0x09a78ac8 ctl_request_100
SCENE_REQUEST_SETTER(ctl_request_100, 0x100)
// 0x09a78ad8 ctl_request_200
SCENE_REQUEST_SETTER(ctl_request_200, 0x200)
// 0x09a78ae8 ctl_request_400
SCENE_REQUEST_SETTER(ctl_request_400, 0x400)
// 0x09a78af8 ctl_request_800
SCENE_REQUEST_SETTER(ctl_request_800, 0x800)
// 0x09a78b08 ctl_request_1000
SCENE_REQUEST_SETTER(ctl_request_1000, 0x1000)
// 0x09a78b18 ctl_request_2000
SCENE_REQUEST_SETTER(ctl_request_2000, 0x2000)
// 0x09a78b28 ctl_request_4000
SCENE_REQUEST_SETTER(ctl_request_4000, 0x4000)

}  // namespace game::lobby_task
