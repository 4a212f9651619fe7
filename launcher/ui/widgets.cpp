/*
 * Paints the launcher's shared widgets and sidebar into whichever ImGui window is current, mixing
 * shapes placed in screen coordinates with ordinary ImGui items that move the layout on. Colours
 * from the palette pass through col_at and col_packed, so a surrounding disabled block dims the
 * painted shapes along with the text. card_begin and begin_page_frame leave a child window open
 * for the caller to end. draw_sidebar runs once a frame, writes current_page on a click and
 * finishes with the update notice. The wrapping code measures in the font in force, so the right
 * font must be pushed before it is called.
 */
#include "launcher/ui/widgets.h"

#include <cstdarg>
#include <vector>

#include "host/platform/process.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/ui/shell.h"
#include "launcher/update_check.h"

namespace launcher {

const char* const maintainer_name = "The skql project";

namespace {

struct NavPage {
  int page;
  const char* label;
};
// The page number is compared with current_page, stored into it and used as the button's ImGui ID,
// so the numbers must stay distinct.
constexpr NavPage nav_pages[] = {{0, "Play"},     {1, "Mods"},       {2, "Achievements"}, {3, "Keyboard"},
                                 {4, "Controller"}, {5, "Advanced"}, {6, "Log"},          {7, "About"}};

ImVec4 with_alpha(ImVec4 colour, float alpha) {
  colour.w = alpha;
  return colour;
}

// The sidebar's short rule with a gold diamond at its middle.
void sidebar_divider(ImDrawList* draw, float x, float y) {
  // The diamond's 118 is the middle of the rule's ends: (22 + 214) / 2.
  draw->AddLine(ImVec2(x + 22, y), ImVec2(x + 214, y), col_at(col_bronze, 0.7f), 1.0f);
  diamond_marker(draw, ImVec2(x + 118, y), 4, col_packed(col_gold), true);
}

void centred_text(const char* text, ImFont* font, const ImVec4& colour) {
  // The font goes on before the measuring, or the width would be that of another font. Text 100 px
  // wide starts at (236 - 100) / 2 = 68.
  ImGui::PushFont(font);
  ImGui::SetCursorPosX((236 - ImGui::CalcTextSize(text).x) / 2);
  ImGui::TextColored(colour, "%s", text);
  ImGui::PopFont();
}

void update_notice(float height) {
  const UpdateInfo update = update_snapshot();
  if (update.state != WebTaskState::Done || !update.newer) return;
  // With the card 124 px tall, starting 140 px above the bottom leaves 16 px below it, the same as
  // its left margin.
  ImGui::SetCursorPos(ImVec2(16, height - 140));
  card_begin("upd", ImVec2(206, 124));
  ImGui::TextColored(col_gold, "Version %s", update.tag.c_str());
  ImGui::TextColored(col_muted, "is available.");
  if (ImGui::Button("Update", ImVec2(-1, 0))) open_url(update.page_url);
  if (ImGui::Button("What's new", ImVec2(-1, 0))) ImGui::OpenPopup("whatsnew");
  // The modal is opened and begun inside the same card, because ImGui looks a popup up by its name
  // within the current ID scope. EndPopup may run only when this returns true.
  if (ImGui::BeginPopupModal("whatsnew", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    section_caption(update.name.c_str());
    ImGui::BeginChild("notes", ImVec2(560, 320), true);
    // The notes pass through "%s" so that a percent sign in them is not read as a format.
    ImGui::TextWrapped("%s", update.notes.empty() ? "(no notes)" : update.notes.c_str());
    ImGui::EndChild();
    if (ImGui::Button("Open the release page")) open_url(update.page_url);
    ImGui::SameLine();
    if (ImGui::Button("Close")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  ImGui::EndChild();
}

}  // namespace

std::string url_host(const std::string& url) {
  std::string host = url;
  // The scheme has to go first: otherwise the search for the first '/' below would stop inside
  // "://".
  if (const auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
  if (const auto slash = host.find('/'); slash != std::string::npos) host.erase(slash);
  return host;
}

std::string release_project_label() { return url_host(release_site_url) + "/" + release_repository; }

ImU32 col_at(const ImVec4& colour, float alpha) { return ImGui::GetColorU32(with_alpha(colour, alpha)); }
ImU32 col_packed(const ImVec4& colour) { return ImGui::GetColorU32(colour); }

void diamond_marker(ImDrawList* draw, ImVec2 c, float s, ImU32 colour, bool filled) {
  // Clockwise from the top, the order ImGui's anti-aliased convex fill expects; s is the distance
  // from the centre to each tip.
  const ImVec2 points[4] = {ImVec2(c.x, c.y - s), ImVec2(c.x + s, c.y), ImVec2(c.x, c.y + s), ImVec2(c.x - s, c.y)};
  if (filled) {
    draw->AddConvexPolyFilled(points, 4, colour);
  } else {
    draw->AddPolyline(points, 4, colour, ImDrawFlags_Closed, 1.3f);
  }
}

void framed_box(ImDrawList* draw, ImVec2 min, ImVec2 max, bool filled) {
  if (filled) {
    const ImU32 top = col_packed(col_panel);
    // Four fifths of the panel's own alpha (0.94 * 0.8 = 0.752), so the fill grows slightly more
    // transparent towards the bottom.
    const ImU32 bottom = col_at(col_panel, 0.752f);
    draw->AddRectFilledMultiColor(min, max, top, top, bottom, bottom);
  }
  draw->AddRect(min, max, col_packed(col_bronze), 0.0f, 0, 1.6f);
  draw->AddRect(ImVec2(min.x + 5, min.y + 5), ImVec2(max.x - 5, max.y - 5), col_at(col_bronze, 0.35f), 0.0f, 0, 1.0f);
  const ImVec2 corners[4] = {min, ImVec2(max.x, min.y), max, ImVec2(min.x, max.y)};
  // The corner marks come last, to cover the border lines' ends. The dark diamond one pixel larger
  // leaves a thin rim around the gold one, and the marks reach 6 px outside the box.
  for (const ImVec2& corner : corners) {
    diamond_marker(draw, corner, 6, col_packed(col_deep), true);
    diamond_marker(draw, corner, 5, col_packed(col_gold), true);
  }
}

bool card_begin(const char* id, ImVec2 size) {
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  // The size is resolved here because the frame is painted before the child exists: with 500 px
  // left, 0 becomes 500 and -20 becomes 480.
  if (size.x <= 0) size.x += avail.x;
  if (size.y <= 0) size.y += avail.y;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  framed_box(ImGui::GetWindowDrawList(), p, ImVec2(p.x + size.x, p.y + size.y), true);
  // The padding is read when the child begins, so it can be popped straight after. A child without
  // a border ignores it unless AlwaysUseWindowPadding is set.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(22, 18));
  const bool open = ImGui::BeginChild(id, size, false, ImGuiWindowFlags_AlwaysUseWindowPadding);
  ImGui::PopStyleVar();
  // False means that the child is clipped or collapsed; EndChild is due either way.
  return open;
}

void section_caption(const char* text) {
  ImGui::PushFont(font_caption);
  ImGui::TextColored(col_gold, "%s", text);
  ImGui::PopFont();
  // The last item is still the caption's text here, so the rule is placed from its rectangle.
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  const float y = (min.y + max.y) / 2 + 2;
  const float x0 = max.x + 12;
  const float x1 = ImGui::GetWindowPos().x + ImGui::GetWindowWidth() - 22;
  // The rule is left out when the caption leaves 20 px or less for it.
  if (x1 > x0 + 20) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddLine(ImVec2(x0, y), ImVec2(x1 - 8, y), col_at(col_bronze, 0.6f), 1.0f);
    diamond_marker(draw, ImVec2(x1, y), 4, col_at(col_gold, 0.8f), true);
  }
  ImGui::Spacing();
}

void hint_text(const char* format, ...) {
  ImGui::PushStyleColor(ImGuiCol_Text, col_muted);
  va_list args;
  va_start(args, format);
  ImGui::TextWrappedV(format, args);
  va_end(args);
  ImGui::PopStyleColor();
}

namespace {

bool fits(const std::string& text, float width) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;  // a blank at a line's end takes no room
  return ImGui::CalcTextSize(text.data(), text.data() + end).x <= width;
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The longest head of `piece` that fits, cut at a character's start; never less than one
// character, so that every line holds something.
std::size_t fitting_head(const std::string& piece, float width) {
  std::size_t best = 0;
  for (std::size_t at = 1; at <= piece.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut before one would split it.
    // The end of the piece is a valid cut and is tested without reading past it.
    if (at < piece.size() && (static_cast<unsigned char>(piece[at]) & 0xC0) == 0x80) continue;
    if (!fits(piece.substr(0, at), width)) break;
    best = at;
  }
  if (best != 0) return best;
  std::size_t one = 1;
  while (one < piece.size() && (static_cast<unsigned char>(piece[one]) & 0xC0) == 0x80) ++one;
  return one;
}

// Takes one paragraph without line feeds and appends its lines. If a line holds 8 equally wide
// characters, "/usr/share/x" splits into "/", "usr/", "share/" and "x": "/usr/" is full once
// "share/" would make it 11, and "share/x" follows with 7.
void wrap_paragraph(const std::string& text, float width, std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of(" /\\", at);
    end = end == std::string::npos ? text.size() : end + 1;  // the break's own character stays with what it ends
    std::string piece = text.substr(at, end - at);
    at = end;
    if (fits(line + piece, width)) {
      line += piece;
      continue;
    }
    if (!line.empty()) lines.push_back(without_trailing_blanks(line));
    // The piece is too wide even for a line of its own. At a width of zero or more this ends,
    // since each pass removes at least one character and an empty piece fits.
    while (!fits(piece, width)) {
      const std::size_t head = fitting_head(piece, width);
      lines.push_back(piece.substr(0, head));
      piece.erase(0, head);
    }
    // What is left of the piece opens the next line, and later pieces may still join it.
    line = piece;
  }
  // An empty paragraph gives one empty line, which keeps blank lines in the text; a paragraph
  // already cut up completely adds nothing.
  if (!line.empty() || text.empty()) lines.push_back(without_trailing_blanks(line));
}

}  // namespace

std::string wrap_at_separators(const std::string& text, float width) {
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    wrap_paragraph(text.substr(at, end == std::string::npos ? std::string::npos : end - at), width, lines);
    if (end == std::string::npos) break;
    // This may equal the text's length after a final line feed; the next pass then adds an empty
    // line, so "a\n" comes back as "a\n".
    at = end + 1;
  }
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
  return joined;
}

void page_header(const char* title, const char* subtitle) {
  ImGui::PushFont(font_title);
  ImGui::TextColored(col_cream, "%s", title);
  ImGui::PopFont();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddLine(ImVec2(p.x, p.y + 2), ImVec2(p.x + w, p.y + 2), col_at(col_bronze, 0.7f), 1.2f);
  diamond_marker(draw, ImVec2(p.x, p.y + 2), 4, col_packed(col_gold), true);
  diamond_marker(draw, ImVec2(p.x + w, p.y + 2), 4, col_packed(col_gold), true);
  diamond_marker(draw, ImVec2(p.x + 90, p.y + 2), 3, col_at(col_gold, 0.8f), true);
  // Draw-list shapes take no room in the layout, so this reserves the rule's height before the
  // subtitle.
  ImGui::Dummy(ImVec2(w, 10));
  if (subtitle) {
    ImGui::PushStyleColor(ImGuiCol_Text, col_muted);
    ImGui::TextWrapped("%s", subtitle);
    ImGui::PopStyleColor();
  }
  ImGui::Spacing();
}

bool depart_button(const char* label, const char* sub_label, ImVec2 s, bool enabled) {
  const ImVec2 p = ImGui::GetCursorScreenPos();
  // 1.86 has BeginDisabled; the disabled block also keeps clicks and hover from the button.
  if (!enabled) ImGui::BeginDisabled();
  // The invisible button supplies the layout and the mouse handling; everything after it only
  // paints over its rectangle. The ID is fixed, so one ID scope can hold one such button.
  const bool clicked = ImGui::InvisibleButton("depart", s);
  const bool hovered = enabled && ImGui::IsItemHovered();
  const bool pressed = enabled && ImGui::IsItemActive();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 q(p.x + s.x, p.y + s.y);
  ImVec4 top(0.22f, 0.18f, 0.14f, 1.0f);
  ImVec4 bottom(0.14f, 0.11f, 0.09f, 1.0f);
  if (enabled) {
    top = hovered ? col_ember : col_ember_deep;
    // Green and blue are cut more than red, which keeps the darker lower edge warm: hovered, 0.8
    // red becomes 0.44 and 0.36 green becomes 0.162.
    bottom = ImVec4(top.x * 0.55f, top.y * 0.45f, top.z * 0.45f, 1.0f);
  }
  const ImU32 top_packed = col_packed(top);
  const ImU32 bottom_packed = col_packed(bottom);
  draw->AddRectFilledMultiColor(p, q, top_packed, top_packed, bottom_packed, bottom_packed);
  if (pressed) draw->AddRectFilled(p, q, IM_COL32(0, 0, 0, 40));
  draw->AddRect(p, q, col_packed(enabled ? col_gold : col_bronze), 0.0f, 0, 2.0f);
  draw->AddRect(ImVec2(p.x + 5, p.y + 5), ImVec2(q.x - 5, q.y - 5), col_at(col_gold, enabled ? 0.45f : 0.2f), 0.0f, 0,
                1.0f);
  const float mid = p.y + s.y / 2;
  for (const float x : {p.x, q.x}) {
    diamond_marker(draw, ImVec2(x, mid), 8, col_packed(col_deep), true);
    diamond_marker(draw, ImVec2(x, mid), 6, col_packed(col_gold), true);
  }
  const ImVec2 label_size = font_display->CalcTextSizeA(font_display->FontSize, FLT_MAX, 0.0f, label);
  const ImVec2 sub_size = font_small->CalcTextSizeA(font_small->FontSize, FLT_MAX, 0.0f, sub_label);
  // Centres the two lines as one block: in a button 66 px tall, lines of 30 and 16 px start 10 px
  // down.
  const float ty = p.y + (s.y - label_size.y - sub_size.y) / 2;
  const float lx = p.x + (s.x - label_size.x) / 2;
  draw->AddText(font_display, font_display->FontSize, ImVec2(lx + 1, ty + 1), IM_COL32(0, 0, 0, 140), label);
  draw->AddText(font_display, font_display->FontSize, ImVec2(lx, ty), col_packed(enabled ? col_cream : col_muted), label);
  draw->AddText(font_small, font_small->FontSize, ImVec2(p.x + (s.x - sub_size.x) / 2, ty + label_size.y),
                col_at(col_gold, enabled ? 0.9f : 0.5f), sub_label);
  // Ends only after the last shape, so that the disabled alpha reaches all the palette colours
  // above.
  if (!enabled) ImGui::EndDisabled();
  return clicked && enabled;
}

void begin_page_frame(const char* id, float content_width) {
  ImGui::SetCursorPos(ImVec2(30, 24));
  // The width leaves 30 px on both sides and the height 20 px below. content_width must exceed 60,
  // since ImGui reads a size of zero or less as relative to the remaining room.
  ImGui::BeginChild(id, ImVec2(content_width - 60, -20));
}

void end_page_frame() { ImGui::EndChild(); }

void draw_sidebar(float h) {
  ImDrawList* main_draw = ImGui::GetWindowDrawList();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  // The backdrop and edge rules go into the parent window's list, which is drawn beneath the child
  // opened below.
  main_draw->AddRectFilledMultiColor(p, ImVec2(p.x + SIDEBAR_WIDTH, p.y + h), col_packed(col_deep),
                                     col_packed(ImVec4(0.075f, 0.058f, 0.043f, 1.0f)),
                                     col_packed(ImVec4(0.075f, 0.058f, 0.043f, 1.0f)), col_packed(col_deep));
  main_draw->AddLine(ImVec2(p.x + 239, p.y), ImVec2(p.x + 239, p.y + h), col_at(col_bronze, 0.8f), 1.5f);
  main_draw->AddLine(ImVec2(p.x + 235, p.y), ImVec2(p.x + 235, p.y + h), col_at(col_bronze, 0.25f), 1.0f);

  ImGui::BeginChild("side", ImVec2(SIDEBAR_WIDTH, h), false, ImGuiWindowFlags_NoScrollbar);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 q = ImGui::GetCursorScreenPos();
  sidebar_divider(draw, q.x, q.y + 20);

  ImGui::SetCursorPos(ImVec2(0, 32));
  centred_text("SKARNVEIL", font_small, col_muted);
  centred_text("QUELLIN", font_title, col_gold);
  centred_text("TOLVE", font_title, col_gold);
  sidebar_divider(draw, q.x, ImGui::GetCursorScreenPos().y + 4);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 14);
  centred_text(maintainer_name, font_body, col_cream);
  // Built on the first call and kept, as neither the system's name nor the version changes while
  // the launcher runs.
  static const std::string version_line =
      std::string("native recomp \xC2\xB7 ") + platform::os_name() + " \xC2\xB7 v" + launcher_version;
  centred_text(version_line.c_str(), font_small, col_muted);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 16);

  for (const NavPage& entry : nav_pages) {
    // Taken before the button is handled, so a clicked entry is highlighted from the next frame
    // on.
    const bool selected = entry.page == current_page;
    const ImVec2 e = ImGui::GetCursorScreenPos();
    // Every entry's button is named "nav"; the pushed page number is what tells them apart.
    ImGui::PushID(entry.page);
    if (ImGui::InvisibleButton("nav", ImVec2(234, 44))) current_page = entry.page;
    const bool hovered = ImGui::IsItemHovered();
    const ImVec2 far(e.x + 234, e.y + 44);
    if (selected || hovered) {
      const ImU32 left = col_at(col_gold, selected ? 0.2f : 0.08f);
      // Gold at zero alpha rather than plain transparent black, so the highlight fades out without
      // darkening.
      const ImU32 right = col_at(col_gold, 0.0f);
      draw->AddRectFilledMultiColor(e, far, left, right, right, left);
    }
    if (selected) draw->AddLine(ImVec2(e.x, e.y + 4), ImVec2(e.x, e.y + 40), col_packed(col_gold), 3.0f);
    const ImVec2 centre(e.x + 30, e.y + 22);
    diamond_marker(draw, centre, 6, col_packed(selected ? col_gold : col_bronze), selected);
    if (selected) diamond_marker(draw, centre, 2.5f, col_packed(col_deep), true);
    const ImVec4& text = selected ? col_gold : hovered ? col_cream : col_muted;
    draw->AddText(ImVec2(e.x + 50, e.y + 12), col_packed(text), entry.label);
    ImGui::PopID();
  }

  // Called while the side child is still open, because the notice positions itself relative to
  // that window.
  update_notice(h);
  ImGui::EndChild();
}

}  // namespace launcher
