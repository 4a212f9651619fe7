// The close of a frame whose restores are split by an entry of the routine: ra is reloaded at one
// entry and the other registers are restored (and sp raised) at a later one, which other code
// jumps to with ra already set; where the release is an entry of its own, it comes third. In a
// body that opened with KIT_FRAME_OPEN the parts take no layout, they read the open's
// (KIT_FRAME_RELOAD_RA() and the others below), so a slot here cannot disagree with its save; the
// parts that take one, kit::frame_reload_ra<L>() and the others, are for a body whose frame a
// helper opened through kit::frame<L>::open() (kit.h refuses them after KIT_FRAME_OPEN).
#pragma once

#include "game/kit/kit_core.h"

namespace kit {

consteval bool frame_saves_ra(const kit::frame_layout& l) {
  for (u32 i = 0; i < l.count; ++i) {
    if (l.slots[i].reg == R_RA) return true;
  }
  return false;
}

// ra from its slot of L.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_reload_ra() {
  static_assert(frame_saves_ra(L), "frame_reload_ra: the layout keeps no ra");
  for (u32 i = 0; i < L.count; ++i) {
    if (L.slots[i].reg == R_RA) restore_slot(L.slots[i]);
  }
}

// Every register of L but ra from its slot.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_restore_after_ra() {
  for (u32 i = 0; i < L.count; ++i) {
    if (L.slots[i].reg != R_RA) restore_slot(L.slots[i]);
  }
}

// The frame of L released, where the release is an entry of its own after the restores.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_release() {
  frame_close(L.size);
}

// Every register of L but ra from its slot, then the frame released.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_close_after_ra() {
  frame_restore_after_ra<L>();
  frame_release<L>();
}

// The layout a body opened with KIT_FRAME_OPEN (its kit_frame); a body that opened none has none.
template <typename Frame>
struct opened_layout;
template <kit::frame_layout L>
struct opened_layout<kit::frame<L>> {
  static constexpr kit::frame_layout layout = L;
};
template <bool never>
struct opened_layout<kit::no_frame<never>> {
  static_assert(never, "KIT_FRAME_RELOAD_RA and the other split-close parts: the body opened no frame with KIT_FRAME_OPEN");
  static constexpr kit::frame_layout layout{4, {{R_RA, 0}}};
};

}  // namespace kit

// The parts of the close, each of the layout the body's KIT_FRAME_OPEN names.
#define KIT_FRAME_RELOAD_RA() ::kit::frame_reload_ra<::kit::opened_layout<kit_frame>::layout>()
#define KIT_FRAME_RESTORE_AFTER_RA() ::kit::frame_restore_after_ra<::kit::opened_layout<kit_frame>::layout>()
#define KIT_FRAME_RELEASE() ::kit::frame_release<::kit::opened_layout<kit_frame>::layout>()
#define KIT_FRAME_CLOSE_AFTER_RA() ::kit::frame_close_after_ra<::kit::opened_layout<kit_frame>::layout>()
