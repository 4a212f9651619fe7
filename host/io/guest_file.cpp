// The guest's opens: the file is opened below its device folder with every name taken beneath
// it (platform::file_open_in), so a link swapped into the path after the lookup can never lead
// the open out of the folder, and only a regular file is opened, without waiting on it.
#include "host/io/guest_file.h"

platform::file_handle* guest_file_open(const std::string& root, const std::string& relative, const char* mode,
                                       bool may_create, guest_open_refusal* refusal) {
  std::string why;
  const platform::held_folder_ptr device(platform::folder_open_beneath(root, "", false, &why));
  if (!device) {
    *refusal = guest_open_refusal::failed;
    return nullptr;
  }
  return platform::file_open_in(device.get(), relative, mode, may_create, refusal);
}
