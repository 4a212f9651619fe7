// The secret store on the Secret Service (GNOME Keyring, KWallet and others) through libsecret.
// Items carry the schema "org.skql.Launcher" and one attribute, the caller's name; they go to the
// default collection, which the desktop unlocks with the user's session.
#include "host/platform/secret_store.h"

#include <libsecret/secret.h>

#include <atomic>

namespace platform {

namespace {

const SecretSchema* schema() {
  static const SecretSchema s = {
      "org.skql.Launcher",
      SECRET_SCHEMA_NONE,
      {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

// A call that failed: the store is taken as unavailable, with GLib's message as the reason.
secret_status failed(GError* error, std::string* why) {
  if (why) *why = error && error->message ? error->message : "the secret service did not answer";
  if (error) g_error_free(error);
  return secret_status::unavailable;
}

secret_status libsecret_store(const std::string& name, const std::string& value, std::string* why) {
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr) ||
      !g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
    if (why) *why = "the secret service keeps UTF-8 text only";
    return secret_status::unavailable;
  }
  GError* error = nullptr;
  const std::string label = "SKQL launcher: " + name;
  const gboolean done = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                                   nullptr, &error, "name", name.c_str(), nullptr);
  return done ? secret_status::ok : failed(error, why);
}

secret_status libsecret_lookup(const std::string& name, std::string* value, std::string* why) {
  // The Secret Service takes UTF-8 attributes only; a name read from a damaged file is no item.
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) return secret_status::absent;
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) return failed(error, why);
  if (!found) return secret_status::absent;
  value->assign(found);
  secret_password_free(found);
  return secret_status::ok;
}

secret_status libsecret_remove(const std::string& name, std::string* why) {
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) return secret_status::ok;
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);  // false: nothing there
  return error ? failed(error, why) : secret_status::ok;
}

const secret_backend LIBSECRET = {libsecret_store, libsecret_lookup, libsecret_remove};
std::atomic<const secret_backend*> s_backend{&LIBSECRET};

}  // namespace

secret_status secret_store(const std::string& name, const std::string& value, std::string* why) {
  return s_backend.load()->store(name, value, why);
}

secret_status secret_lookup(const std::string& name, std::string* value, std::string* why) {
  return s_backend.load()->lookup(name, value, why);
}

secret_status secret_remove(const std::string& name, std::string* why) {
  return s_backend.load()->remove(name, why);
}

// The Secret Service keeps the values itself: nothing is sealed here.
bool secret_sealing_available() { return false; }

bool secret_seal(const std::string&, std::string*, std::string* why) {
  if (why) *why = "values are kept in the secret service here";
  return false;
}

bool secret_unseal(const std::string&, std::string*, std::string* why) {
  if (why) *why = "values are kept in the secret service here";
  return false;
}

void secret_set_backend(const secret_backend* backend) { s_backend.store(backend ? backend : &LIBSECRET); }

}  // namespace platform
