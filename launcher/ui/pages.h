// The page functions the shell draws in its content area, by `current_page` (the sidebar's order).
#pragma once

namespace launcher {

void draw_play_page(float width, float height);
void draw_mods_page(float width, float height);
void draw_achievements_page(float width, float height);
void draw_keyboard_page(float width, float height);
void draw_controller_page(float width, float height);
void draw_advanced_page(float width, float height);
void draw_log_page(float width, float height);
void draw_about_page(float width, float height);

// Calls the page function of `page`; a value outside 0..7 draws the Log page.
void draw_page(int page, float width, float height);

}  // namespace launcher
