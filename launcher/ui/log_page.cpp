// Page 6: the output of the current or last run, how it ended, and the log's buttons. The view
// indexes only new bytes each frame and draws only the visible lines.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/host_process.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/text_lines.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

constexpr float FOLLOW_SLACK = 40;

bool s_log_follow = true;
std::string s_log_notice;
LogLineIndex s_line_index;

// The runs kept in work/logs, listed again when the folder changes; the one shown in the view
// ("" for the output the launcher collected itself).
std::vector<KeptRun> s_kept;
std::filesystem::file_time_type s_kept_stamp = std::filesystem::file_time_type::min();
bool s_kept_listed = false;
KeptRunView s_view;

void list_kept_runs() {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(native_path(join_path(work_folder(), "logs")), ec);
  if (s_kept_listed && !ec && stamp == s_kept_stamp) return;
  s_kept = kept_runs();
  s_kept_stamp = ec ? std::filesystem::file_time_type::min() : stamp;
  s_kept_listed = !ec;
}

void show_kept_run(const KeptRun& run) {
  take_log_text(log_text, true, read_file(run.path));
  s_view.shown = run.name;
  s_view.resets = log_text_resets;
}

std::string kept_run_when(const std::string& name) {
  for (const KeptRun& run : s_kept)
    if (run.name == name) return run.when;
  return name;
}

}  // namespace

const KeptRun* kept_run_to_show(KeptRunView& view, const std::vector<KeptRun>& runs, bool ran, const std::string& text,
                                std::uint32_t resets) {
  if (resets != view.resets) view.shown.clear();  // a new run, a cut or Clear replaced what was read in
  const bool first = !view.looked;
  view.looked = true;
  if (first && !ran && text.empty() && !runs.empty()) return &runs.front();
  return nullptr;
}

void update_line_index(LogLineIndex& index, const std::string& text, std::uint32_t resets) {
  // A reset can leave the text as long as before (a new run that wrote more at once than the
  // old view held), so the reset count, not only the length, says the old offsets are stale.
  if (resets != index.resets || text.size() < index.scanned) {
    index.starts.clear();
    index.scanned = 0;
    index.resets = resets;
  }
  if (index.starts.empty()) index.starts.push_back(0);
  const char* data = text.data();
  std::size_t i = index.scanned;
  while (i < text.size()) {
    const void* found = std::memchr(data + i, '\n', text.size() - i);
    if (!found) break;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
    index.starts.push_back(static_cast<std::uint32_t>(i));
  }
  index.scanned = text.size();
}

void draw_log_page(float width, float) {
  begin_page_frame("logp", width);
  page_header("Log", nullptr);
  const std::int32_t exit_code = last_exit_code();
  const bool running = is_game_running();
  list_kept_runs();
  // Until this launcher has run the game, the view shows the newest run an earlier one kept; a
  // start of the game takes the view back for its own output.
  if (const KeptRun* run = kept_run_to_show(s_view, s_kept, running || exit_code != -1, log_text, log_text_resets))
    show_kept_run(*run);
  if (running) {
    ImGui::TextColored(col_good, "The game is running. Its output goes to work/run.log.");
  } else if (exit_code == -1 && s_kept.empty()) {
    ImGui::TextColored(col_muted, "Nothing has run yet. Each run is kept in work/logs.");
  } else if (exit_code == -1) {
    ImGui::TextColored(col_muted, "Nothing has run since the launcher started. %s kept in work/logs, newest first:",
                       counted(static_cast<long long>(s_kept.size()), "run is", "runs are").c_str());
  } else {
    ImGui::TextColored(col_muted, "The game ended with code %d. Each run is kept in work/logs.", exit_code);
  }
  if (!s_kept.empty() && !running) {
    // The runs by the time each ended; the view reads the one picked.
    const std::string preview = s_view.shown.empty() ? std::string("The last run's output")
                                                     : "Run of " + kept_run_when(s_view.shown);
    ImGui::SetNextItemWidth(std::min(width - 60, 420.0f));
    if (ImGui::BeginCombo("##keptruns", preview.c_str())) {
      for (const KeptRun& run : s_kept) {
        const std::string label = "Run of " + run.when;
        if (ImGui::Selectable(label.c_str(), run.name == s_view.shown)) show_kept_run(run);
      }
      ImGui::EndCombo();
    }
  }
  if (ImGui::Button("Copy")) ImGui::SetClipboardText(log_text.c_str());
  ImGui::SameLine();
  if (ImGui::Button("Clear")) {
    log_text.clear();
    ++log_text_resets;
  }
  ImGui::SameLine();
  if (ImGui::Button("Open the logs folder")) open_url(join_path(work_folder(), "logs"));
  const bool have_report = file_exists(crash_report_path());
  if (have_report) {
    ImGui::SameLine();
    if (ImGui::Button("Copy crash report")) {
      ImGui::SetClipboardText(read_crash_report().c_str());
      s_log_notice = "Crash report copied: paste it into your bug report.";
    }
  }
  ImGui::SameLine();
  ImGui::Checkbox("Follow", &s_log_follow);
  if (!s_log_notice.empty()) {
    ImGui::TextColored(col_good, "%s", s_log_notice.c_str());
  } else if (exit_code != -1 && exit_code != 0 && have_report) {
    ImGui::TextColored(col_warn, "The game closed because of an error. \"Copy crash report\" puts its log on the clipboard.");
  }
  ImGui::Spacing();

  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 a = ImGui::GetContentRegionAvail();
  framed_box(ImGui::GetWindowDrawList(), p, ImVec2(p.x + a.x, p.y + a.y), true);
  ImGui::SetCursorScreenPos(ImVec2(p.x + 10, p.y + 10));
  ImGui::BeginChild("logtext", ImVec2(a.x - 20, a.y - 20), false, ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PushFont(font_small);
  update_line_index(s_line_index, log_text, log_text_resets);
  const std::vector<std::uint32_t>& starts = s_line_index.starts;
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(starts.size()));
  while (clipper.Step()) {
    for (int k = clipper.DisplayStart; k < clipper.DisplayEnd; ++k) {
      const std::size_t line = static_cast<std::size_t>(k);
      const char* begin = log_text.data() + starts[line];
      const char* end = line + 1 < starts.size() ? log_text.data() + starts[line + 1] - 1 : log_text.data() + log_text.size();
      ImGui::TextUnformatted(begin, end);
    }
  }
  clipper.End();
  ImGui::PopFont();
  if (s_log_follow && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - FOLLOW_SLACK) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  end_page_frame();
}

}  // namespace launcher
