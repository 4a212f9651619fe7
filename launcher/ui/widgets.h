// The launcher's palette, its shared custom-drawn widgets (stateless drawing over the current
// window and its draw list) and the sidebar. Interface thread only.
#pragma once

#include <imgui.h>

#include <string>

namespace launcher {

inline const ImVec4 col_background{0.09f, 0.075f, 0.059f, 1.0f};
inline const ImVec4 col_deep{0.059f, 0.047f, 0.035f, 1.0f};
inline const ImVec4 col_panel{0.133f, 0.106f, 0.082f, 0.94f};
inline const ImVec4 col_bronze{0.545f, 0.42f, 0.231f, 1.0f};
inline const ImVec4 col_gold{0.933f, 0.765f, 0.4f, 1.0f};
inline const ImVec4 col_cream{0.988f, 0.969f, 0.929f, 1.0f};
inline const ImVec4 col_muted{0.792f, 0.741f, 0.651f, 1.0f};
inline const ImVec4 col_ember_deep{0.6f, 0.22f, 0.09f, 1.0f};
inline const ImVec4 col_ember{0.8f, 0.36f, 0.13f, 1.0f};
inline const ImVec4 col_good{0.659f, 0.847f, 0.494f, 1.0f};
inline const ImVec4 col_warn{0.957f, 0.757f, 0.353f, 1.0f};
inline const ImVec4 col_bad{0.925f, 0.443f, 0.38f, 1.0f};

// The colour at another alpha, packed through the style (global and disabled alpha apply).
ImU32 col_at(const ImVec4& colour, float alpha);
ImU32 col_packed(const ImVec4& colour);

// The maintainer's display name shown in the sidebar and on the About page.
extern const char* const maintainer_name;

// The host part of a site address: "https://host:port/path" gives "host:port".
std::string url_host(const std::string& url);
// The project page's address without scheme: the release site's host, "/", the repository.
std::string release_project_label();

void diamond_marker(ImDrawList* draw, ImVec2 centre, float half_size, ImU32 colour, bool filled);
void framed_box(ImDrawList* draw, ImVec2 min, ImVec2 max, bool filled);
// Opens a framed card as a child window (closed with ImGui::EndChild); a size component of 0 or
// less is taken relative to the remaining region (0 fills it, -20 leaves 20 px).
bool card_begin(const char* id, ImVec2 size);
void section_caption(const char* text);
void hint_text(const char* format, ...) IM_FMTARGS(1);
// `text` in lines no wider than `width` in the current font, joined by line feeds: broken after a blank (which the
// line drops) or after a path separator ('/' or '\\'), so that a path breaks between its
// folders; inside a run of neither only where the run alone is wider than a line (at a
// character's start). The text's own line breaks stay.
std::string wrap_at_separators(const std::string& text, float width);
void page_header(const char* title, const char* subtitle);
// The large start button; true on the frame it is clicked (never while disabled).
bool depart_button(const char* label, const char* sub_label, ImVec2 size, bool enabled);

// The page frame every page but Play draws in: opens the child `id`; end with end_page_frame.
void begin_page_frame(const char* id, float content_width);
void end_page_frame();

void draw_sidebar(float height);

}  // namespace launcher
