// Page 3: the sixteen key bindings as key-cap chips, binding by key press (the shell's event loop
// takes the press), clearing and resetting; input.ini is rewritten after every change.
#include <algorithm>
#include <string>
#include <vector>

#include "launcher/key_bindings.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

const ImVec4 KEY_SIDE{0.2f, 0.16f, 0.12f, 1.0f};
const ImVec4 KEY_TOP{0.27f, 0.215f, 0.155f, 1.0f};

void save_bindings() { write_key_bindings(input_ini_path(), key_bindings); }

}  // namespace

// Splits at commas, trims spaces and upper-cases ASCII letters, so "z, left shift,," gives "Z" and
// "LEFT SHIFT". Blank pieces give no label.
std::vector<std::string> key_chip_labels(const std::string& keys) {
  std::vector<std::string> labels;
  std::size_t start = 0;
  // The last piece has no comma after it: for "a", end becomes 1 and start 2, which ends the loop.
  // An empty string takes one pass and adds nothing.
  while (start <= keys.size()) {
    std::size_t end = keys.find(',', start);
    if (end == std::string::npos) end = keys.size();
    std::size_t a = start, b = end;
    while (a < b && keys[a] == ' ') ++a;
    while (b > a && keys[b - 1] == ' ') --b;
    if (a < b) {
      std::string piece = keys.substr(a, b - a);
      for (char& c : piece) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      labels.push_back(std::move(piece));
    }
    start = end + 1;
  }
  return labels;
}

// Nine pixels of room on each side of the text, but at least 34 in all: a text 10 wide gives 34,
// one 40 wide gives 58.
float key_chip_width(float text_width) { return std::max(34.0f, text_width + 18); }

void draw_key_chips(const std::string& keys) {
  const std::vector<std::string> labels = key_chip_labels(keys);
  if (keys.empty()) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(col_muted, "(none)");
    return;
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  bool first = true;
  for (const std::string& label : labels) {
    // Called before each chip but the first, so nothing drawn after the last chip is pulled onto
    // its line.
    if (!first) ImGui::SameLine(0, 6);
    first = false;
    const ImVec2 t = ImGui::CalcTextSize(label.c_str());
    const float w = key_chip_width(t.x);
    const float h = ImGui::GetFrameHeight();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    draw->AddRectFilled(p, ImVec2(p.x + w, p.y + h), col_packed(KEY_SIDE), 4);
    // The top face stops 3 pixels short, leaving the darker side visible as the key's lower edge.
    draw->AddRectFilled(p, ImVec2(p.x + w, p.y + h - 3), col_packed(KEY_TOP), 4);
    draw->AddRect(p, ImVec2(p.x + w, p.y + h), col_at(col_bronze, 0.8f), 4, 0, 1);
    // Centred on the top face, not the whole chip: with h 30 and a text 16 high, it starts 5.5
    // pixels down.
    draw->AddText(ImVec2(p.x + (w - t.x) / 2, p.y + (h - 3 - t.y) / 2), col_packed(col_cream), label.c_str());
    // Drawing on the draw list does not move the cursor; this item reserves the chip's space for
    // SameLine and the row's height.
    ImGui::Dummy(ImVec2(w, h));
  }
}

void draw_keyboard_page(float width, float) {
  begin_page_frame("kbd", width);
  page_header("Keyboard",
              "Key bindings for the PSP's controls. A controller keeps working side by side (see Controller). F3 "
              "shows the FPS line and F11 or Alt+Enter toggles fullscreen; those stay fixed.");
  // The negative height leaves 54 pixels under the card for the reset button and the note beside
  // it.
  card_begin("keys", ImVec2(0, -54));
  section_caption("Buttons");
  if (ImGui::BeginTable("keys", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_PadOuterX | ImGuiTableFlags_ScrollY,
                        ImVec2(0, 0))) {
    ImGui::TableSetupColumn("a", ImGuiTableColumnFlags_WidthFixed, 190);
    ImGui::TableSetupColumn("b", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthFixed, 96);
    ImGui::TableSetupColumn("d", ImGuiTableColumnFlags_WidthFixed, 96);
    for (std::size_t j = 0; j < key_bindings.size(); ++j) {
      KeyBinding& row = key_bindings[j];
      // Every row uses the same button and popup names, so the row's index keeps their ids apart.
      ImGui::PushID(static_cast<int>(j));
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(row.label.c_str());
      ImGui::TableSetColumnIndex(1);
      draw_key_chips(row.keys);
      ImGui::TableSetColumnIndex(2);
      if (ImGui::Button("Set...", ImVec2(-1, 0))) {
        // The row's index, not a copy of the binding, marks which one is waiting for a key.
        capture_action = static_cast<int>(j);
        ImGui::OpenPopup("capture");
      }
      ImGui::TableSetColumnIndex(3);
      if (ImGui::Button("Clear", ImVec2(-1, 0))) {
        // This row's chips are already drawn, so "(none)" shows from the next frame.
        row.keys.clear();
        save_bindings();
      }
      // The popup must begin under the same pushed id it was opened with, hence inside the row's
      // scope. Testing the index first means only the waiting row tries to draw it.
      if (static_cast<int>(j) == capture_action &&
          ImGui::BeginPopupModal("capture", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        section_caption("Bind a key");
        ImGui::Text("Press a key for %s.", row.label.c_str());
        ImGui::TextColored(col_muted, "Escape cancels.");
        ImGui::EndPopup();
      }
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::EndChild();
  ImGui::Spacing();
  if (ImGui::Button("Reset to defaults")) {
    // Replacing the list here, after the loop, leaves no row reference pointing into the old one.
    key_bindings = default_key_bindings();
    save_bindings();
  }
  ImGui::SameLine();
  ImGui::TextColored(col_muted, "Saved to work/launcher/input.ini");
  end_page_frame();
}

}  // namespace launcher
