// The guest's opens, status reads and renames: the file is opened below its device folder with every name taken beneath
// it (platform::file_open_in), so a link swapped into the path after the lookup can never lead
// the open out of the folder, and only a regular file is opened, without waiting on it.
#include "host/io/guest_file.h"

platform::file_handle* guest_file_open(const std::string& root, const std::string& relative, const char* mode,
                                       bool may_create, guest_open_refusal* refusal, std::string* why) {
  const platform::held_folder_ptr device(platform::folder_open_beneath(root, "", false, why));
  if (!device) {
    *refusal = guest_open_refusal::failed;
    *why = "its device folder cannot be opened: " + *why;
    return nullptr;
  }
  return platform::file_open_in(device.get(), relative, mode, may_create, refusal, nullptr, why);
}

std::optional<platform::file_status> guest_file_stat(const std::string& root, const std::string& relative) {
  const platform::held_folder_ptr device(platform::folder_open_beneath(root, "", false, nullptr));
  return device ? platform::file_stat_in(device.get(), relative) : std::nullopt;
}

namespace {
// The folder holding `relative` below `root`, held, and the entry's name in it.
platform::held_folder_ptr parent_of(const std::string& root, const std::string& relative, std::string* name) {
  const std::size_t slash = relative.rfind('/');
  *name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return platform::held_folder_ptr(
      platform::folder_open_beneath(root, slash == std::string::npos ? "" : relative.substr(0, slash), false, nullptr));
}
}  // namespace

bool guest_file_rename(const std::string& from_root, const std::string& from, const std::string& to_root,
                       const std::string& to) {
  std::string from_name, to_name;
  const platform::held_folder_ptr a = parent_of(from_root, from, &from_name);
  const platform::held_folder_ptr b = a ? parent_of(to_root, to, &to_name) : nullptr;
  return b && platform::file_rename_in(a.get(), from_name, b.get(), to_name, false, nullptr);
}
