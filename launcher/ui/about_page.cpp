// Page 7: the picture, title and version, the maintainer, the project page and three notes.
#include <string>

#include "host/platform/process.h"
#include "host/platform/window.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"
#include "launcher/update_check.h"

namespace launcher {

// Frame, card and group nest, so they close in reverse order: EndGroup, EndChild, end_page_frame.
// The second parameter, the height, is not used.
void draw_about_page(float width, float) {
  begin_page_frame("about", width);
  page_header("About", nullptr);
  card_begin("aboutp", ImVec2(0, 0));
  const TextureInfo picture = texture_for_file(join_path(app_folder(), "skql.png"));
  // Texture 0 means there is no picture to draw. SameLine is skipped with it, so the text then
  // starts at the card's left edge.
  if (picture.texture != 0) {
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(picture.texture)), ImVec2(128, 128));
    ImGui::SameLine(0, 24);
  }
  // The group makes title, version, maintainer and button one block beside the picture. Without
  // it, only the first line would stand there and the next would go back to the left margin.
  ImGui::BeginGroup();
  ImGui::PushFont(font_title);
  ImGui::TextColored(col_gold, "Skarnveil: Quellin Recomp");
  ImGui::PopFont();
  ImGui::TextColored(col_cream, "Version %s  \xC2\xB7  %s", launcher_version, platform::os_name());
  ImGui::Spacing();
  ImGui::PushFont(font_display);
  ImGui::TextColored(col_cream, "Kept by %s", maintainer_name);
  ImGui::PopFont();
  if (release_repository_set()) {  // no link to a project this build does not name
    const std::string label = release_project_label();
    if (ImGui::Button(label.c_str())) open_url(release_site_url + "/" + release_repository);
  }
  ImGui::EndGroup();
  ImGui::Spacing();
  section_caption("What it is");
  // The text goes in as an argument of "%s", so a percent sign added to it later would not be read
  // as a format.
  hint_text("%s",
            "A native port of Skarnveil Quellin (PSP, KVTE07342): the game's own code, statically recompiled to "
            "x86-64 with tarrow, running on a reimplementation of the PSP's firmware. No emulator in between.");
  section_caption("Built on");
  // The window library this build runs on: SDL2, or the system's own windows (Win32).
  const char* window = platform::window_library();
  // An empty library name is printed as Win32, so the list has no gap between its dots.
  hint_text("tarrow (the recompilation framework, by its authors) \xC2\xB7 %s \xC2\xB7 FFmpeg (LGPL) \xC2\xB7 "
            "rcheevos \xC2\xB7 Dear ImGui \xC2\xB7 nlohmann/json \xC2\xB7 stb. The firmware's behaviour follows "
            "the publicly documented behaviour of the console's system software.",
            window[0] != '\0' ? window : "Win32");
  section_caption("Notice");
  hint_text("%s",
            "This program is not affiliated with or endorsed by the game's publisher; the series' name is the "
            "publisher's trademark. Play with your own copy of the game: no game files come with this program.");
  ImGui::EndChild();
  end_page_frame();
}

}  // namespace launcher
