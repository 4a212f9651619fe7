// The shell's page table.
#include "launcher/ui/pages.h"

namespace launcher {

// Hands the content area's size unchanged to exactly one page function and keeps no state between
// calls.
void draw_page(int page, float width, float height) {
  switch (page) {
    case 0: draw_play_page(width, height); break;
    case 1: draw_mods_page(width, height); break;
    case 2: draw_achievements_page(width, height); break;
    case 3: draw_keyboard_page(width, height); break;
    case 4: draw_controller_page(width, height); break;
    case 5: draw_advanced_page(width, height); break;
    case 7: draw_about_page(width, height); break;
    // Page 6 has no case of its own and lands here, just as -1 or 8 would.
    default: draw_log_page(width, height); break;
  }
}

}  // namespace launcher
