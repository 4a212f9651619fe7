#include "launcher/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"

namespace launcher {
namespace {

using launcher_test::game_tree;

LauncherSettings parsed(const std::string& text) {
  LauncherSettings s;
  parse_settings_text(text, s);
  return s;
}

constexpr char DEFAULT_FILE[] =
    "# QuellinRecomp launcher settings\n"
    "profile=Default\nrender_scale=2\noutput=960x544\nfullscreen=0\nfps60=0\nvolume=100\nmouse_sens=100\n"
    "widescreen=0\nnick=\ngamepad=\ngamepad_name=\ncheck_updates=1\nclose_on_start=0\nextra_env=\nextra_args=\n"
    "iso=\neboot=\nra_user=\nra_key=\nra_token=\nra_ingame=1\n";

TEST(Settings, MissingFileKeepsDefaultsAndFirstSaveWritesEveryKey) {
  game_tree tree;
  LauncherSettings s;
  s.nick = "kept";
  EXPECT_FALSE(load_settings(s));
  EXPECT_EQ(s.nick, "kept");
  EXPECT_TRUE(save_settings(LauncherSettings{}));
  EXPECT_EQ(launcher_test::read_all(launcher_ini_path()), DEFAULT_FILE);
  LauncherSettings back;
  back.nick = "replaced";
  EXPECT_TRUE(load_settings(back));
  EXPECT_EQ(settings_text(back), DEFAULT_FILE);
}

TEST(Settings, IntegersAreReadAsDecimalAndClamped) {
  struct Case {
    const char* line;
    int render_scale, volume, mouse_sens;
  } const CASES[] = {
      {"render_scale=0", 1, 100, 100},       {"render_scale=9", 5, 100, 100},
      {"render_scale=", 1, 100, 100},        {"render_scale=abc", 1, 100, 100},
      {"render_scale=5", 5, 100, 100},       {"render_scale=1", 1, 100, 100},
      {"volume=-5", 2, 0, 100},              {"volume=250", 2, 100, 100},
      {"volume=70abc", 2, 70, 100},          {"volume= 70", 2, 70, 100},
      {"volume=+42", 2, 42, 100},            {"volume=0", 2, 0, 100},
      {"volume=99999999999999", 2, 100, 100}, {"volume=-99999999999999", 2, 0, 100},
      {"mouse_sens=10", 2, 100, 25},         {"mouse_sens=1000", 2, 100, 300},
      {"mouse_sens=", 2, 100, 25},           {"mouse_sens=300", 2, 100, 300},
      {"mouse_sens=25", 2, 100, 25},         {"mouse_sens=2147483648", 2, 100, 300},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    const LauncherSettings s = parsed(c.line);
    EXPECT_EQ(s.render_scale, c.render_scale);
    EXPECT_EQ(s.volume, c.volume);
    EXPECT_EQ(s.mouse_sens, c.mouse_sens);
  }
}

TEST(Settings, BooleansAreOnlyOneOrTrue) {
  struct Case {
    const char* value;
    bool on;
  } const CASES[] = {{"1", true}, {"true", true}, {"True", false}, {"TRUE", false}, {"yes", false},
                     {" 1", false}, {"1 ", false}, {"", false}, {"0", false}, {"2", false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    const LauncherSettings s = parsed("fullscreen=" + v + "\nwidescreen=" + v + "\nfps60=" + v + "\nclose_on_start=" + v +
                                      "\ncheck_updates=" + v + "\nra_ingame=" + v + "\nmod_x=" + v);
    EXPECT_EQ(s.fullscreen, c.on);
    EXPECT_EQ(s.widescreen, c.on);
    EXPECT_EQ(s.fps60, c.on);
    EXPECT_EQ(s.close_on_start, c.on);
    EXPECT_EQ(s.check_updates, c.on);
    EXPECT_EQ(s.ra_ingame, c.on);
    EXPECT_EQ(s.mods.at("x"), c.on);
  }
}

TEST(Settings, LinesThatAreNoEntriesAreSkipped) {
  const LauncherSettings s = parsed(
      " nick=spaced before\nnick =spaced after\n#nick=comment\n=nick\nnick\nNICK=upper\nunknown=1\n\nvolume= 55\n");
  EXPECT_EQ(s.nick, "");
  EXPECT_EQ(s.volume, 55);
  EXPECT_TRUE(s.mods.empty());
  EXPECT_EQ(parsed("nick=a\nnick=b").nick, "b");  // the last line of a key wins
  EXPECT_EQ(parsed("nick= x = y ").nick, " x = y ");  // nothing trimmed, only the first = splits
}

TEST(Settings, TextsRoundTripThroughEscapes) {
  game_tree tree;
  LauncherSettings s;
  s.extra_env = "A=1\nB=2";
  s.iso = "C:\\Games\\quellin.iso";
  s.nick = "with\rreturn";
  s.extra_args = "--x \\n literal";
  ASSERT_TRUE(save_settings(s));
  const std::string text = launcher_test::read_all(launcher_ini_path());
  EXPECT_NE(text.find("extra_env=A=1\\nB=2\n"), std::string::npos);
  EXPECT_NE(text.find("iso=C:\\\\Games\\\\quellin.iso\n"), std::string::npos);
  EXPECT_NE(text.find("nick=withreturn\n"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  LauncherSettings back;
  ASSERT_TRUE(load_settings(back));
  EXPECT_EQ(back.extra_env, "A=1\nB=2");
  EXPECT_EQ(back.iso, "C:\\Games\\quellin.iso");
  EXPECT_EQ(back.nick, "withreturn");
  EXPECT_EQ(back.extra_args, "--x \\n literal");
}

TEST(Settings, EscapeAndUnescape) {
  struct Case {
    const char* plain;
    const char* escaped;
  } const CASES[] = {{"", ""}, {"a\nb", "a\\nb"}, {"a\\b", "a\\\\b"}, {"\\n", "\\\\n"}, {"x\r\ny", "x\\ny"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(escape_value(c.plain), c.escaped);
  }
  EXPECT_EQ(unescape_value("a\\nb"), "a\nb");
  EXPECT_EQ(unescape_value("a\\\\b"), "a\\b");
  EXPECT_EQ(unescape_value("\\x\\"), "x\\");  // any escaped character is itself; a last lone one stays
  EXPECT_EQ(unescape_value("\\\\n"), "\\n");
  EXPECT_EQ(unescape_value("plain"), "plain");
}

TEST(Settings, ModLines) {
  const LauncherSettings s = parsed("mod_=1\nmod_damage=1\nmod_damage=0\nmod_targetcam=true\nmo=1\nmod=1");
  ASSERT_EQ(s.mods.size(), 3u);
  EXPECT_TRUE(s.mods.at(""));
  EXPECT_FALSE(s.mods.at("damage"));
  EXPECT_TRUE(s.mods.at("targetcam"));

  LauncherSettings kept;
  kept.mods["gathering"] = true;
  parse_settings_text("mod_damage=1", kept);
  EXPECT_TRUE(kept.mods.at("gathering"));  // entries absent from the file stay
  EXPECT_TRUE(kept.mods.at("damage"));

  LauncherSettings w;
  w.mods = {{"targetcam", true}, {"damage", false}};
  const std::string text = settings_text(w);
  // After widescreen, in key order, before nick.
  EXPECT_NE(text.find("widescreen=0\nmod_damage=0\nmod_targetcam=1\nnick=\n"), std::string::npos);
}

TEST(Settings, CarriageReturnLineEndsReadLikeLineFeeds) {
  const std::string lf = "render_scale=3\nnick=Skarn\nfullscreen=1\nmod_damage=1\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(settings_text(parsed(crlf)), settings_text(parsed(lf)));
  EXPECT_EQ(parsed(crlf).nick, "Skarn");
  EXPECT_TRUE(parsed(crlf).fullscreen);
}

TEST(Settings, SaveDropsCommentsAndUnknownKeys) {
  game_tree tree;
  tree.write("work/launcher/launcher.ini", "# mine\nunknown=7\nnick=Skarn\n");
  LauncherSettings s;
  ASSERT_TRUE(load_settings(s));
  ASSERT_TRUE(save_settings(s));
  const std::string text = launcher_test::read_all(launcher_ini_path());
  EXPECT_EQ(text.find("# mine"), std::string::npos);
  EXPECT_EQ(text.find("unknown"), std::string::npos);
  EXPECT_NE(text.find("nick=Skarn\n"), std::string::npos);
}

TEST(Settings, FileHoldingSecretsIsOwnerOnlyAndSecretsRoundTrip) {
  game_tree tree;
  // An older file, world-readable, with the key in clear text.
  tree.write("work/launcher/launcher.ini", "ra_user=skarn\nra_key=0123456789abcdef\nra_token=tok-en\n");
  LauncherSettings s;
  ASSERT_TRUE(load_settings(s));
  EXPECT_EQ(s.ra_key, "0123456789abcdef");
  EXPECT_EQ(s.ra_token, "tok-en");
  ASSERT_TRUE(save_settings(s));
  EXPECT_EQ(launcher_test::file_mode(launcher_ini_path()), 0600u);
  LauncherSettings back;
  ASSERT_TRUE(load_settings(back));
  EXPECT_EQ(back.ra_key, "0123456789abcdef");
  EXPECT_EQ(back.ra_token, "tok-en");
  EXPECT_EQ(back.ra_user, "skarn");
}

// With a secret store that answers, the file names the secrets and never holds them.
TEST(Settings, SecretsGoToTheDesktopStoreAndTheFileOnlyNamesThem) {
  game_tree tree;
  launcher_test::fake_secrets::reset(true);
  // An older file with both in clear text: read as they are, then moved into the store.
  tree.write("work/launcher/launcher.ini", "ra_user=skarn\nra_key=0123456789abcdef\nra_token=tok-en\n");
  LauncherSettings s;
  ASSERT_TRUE(load_settings(s));
  EXPECT_EQ(s.ra_key, "0123456789abcdef");
  ASSERT_TRUE(save_settings(s));
  const int after_first = launcher_test::fake_secrets::calls;
  ASSERT_TRUE(save_settings(s));  // unchanged: the store is not asked again
  EXPECT_EQ(launcher_test::fake_secrets::calls, after_first);
  const std::string text = launcher_test::read_all(launcher_ini_path());
  EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(text.find("tok-en"), std::string::npos);
  EXPECT_NE(text.find("\nra_key=protected:"), std::string::npos);
  EXPECT_NE(text.find("\nra_token=protected:"), std::string::npos);
  EXPECT_EQ(launcher_test::fake_secrets::items.at("ra_key@" + launcher_ini_path()), "0123456789abcdef");
  EXPECT_EQ(launcher_test::fake_secrets::items.at("ra_token@" + launcher_ini_path()), "tok-en");
  // The place is what the last write found, not asked again on every frame.
  launcher_test::fake_secrets::answers = false;
  EXPECT_TRUE(secrets_in_desktop_store());
  launcher_test::fake_secrets::answers = true;

  // A later start reads them back from the store.
  forget_secret_store_state();
  LauncherSettings back;
  ASSERT_TRUE(load_settings(back));
  EXPECT_EQ(back.ra_key, "0123456789abcdef");
  EXPECT_EQ(back.ra_token, "tok-en");

  // Saving what the store already holds asks it nothing; a changed value goes to it.
  int calls = launcher_test::fake_secrets::calls;
  ASSERT_TRUE(save_settings(s));
  EXPECT_EQ(launcher_test::fake_secrets::calls, calls);
  s.ra_key = "fedcba9876543210";
  ASSERT_TRUE(save_settings(s));
  EXPECT_EQ(launcher_test::fake_secrets::items.at("ra_key@" + launcher_ini_path()), "fedcba9876543210");
  s.ra_key = "0123456789abcdef";
  ASSERT_TRUE(save_settings(s));
  calls = launcher_test::fake_secrets::calls;
  back.nick = "changed";
  ASSERT_TRUE(save_settings(back));
  EXPECT_EQ(launcher_test::fake_secrets::calls, calls);
  EXPECT_NE(launcher_test::read_all(launcher_ini_path()).find("\nra_key=protected:"), std::string::npos);

  // Signing out empties the file's value and the store's item.
  back.ra_token.clear();
  ASSERT_TRUE(save_settings(back));
  EXPECT_EQ(launcher_test::fake_secrets::items.count("ra_token@" + launcher_ini_path()), 0u);
  EXPECT_NE(launcher_test::read_all(launcher_ini_path()).find("\nra_token=\n"), std::string::npos);
  // Signing in again with the same token puts it back.
  back.ra_token = "tok-en";
  ASSERT_TRUE(save_settings(back));
  EXPECT_EQ(launcher_test::fake_secrets::items.at("ra_token@" + launcher_ini_path()), "tok-en");

  // After a restart nothing is taken as known: a store that lost the item gets it again.
  forget_secret_store_state();
  launcher_test::fake_secrets::items.clear();
  ASSERT_TRUE(save_settings(back));
  EXPECT_EQ(launcher_test::fake_secrets::items.at("ra_token@" + launcher_ini_path()), "tok-en");
  // ... and what the store did is asked afresh.
  forget_secret_store_state();
  launcher_test::fake_secrets::answers = false;
  EXPECT_FALSE(secrets_in_desktop_store());
}

// Without a store the file keeps them, owner-only, and the launcher says so.
TEST(Settings, WithoutSecretsASaveAsksTheStoreNothing) {
  game_tree tree;
  launcher_test::fake_secrets::reset(true);
  LauncherSettings s;
  s.nick = "A";
  ASSERT_TRUE(save_settings(s));
  ASSERT_TRUE(load_settings(s));
  ASSERT_TRUE(save_settings(s));
  EXPECT_EQ(launcher_test::fake_secrets::calls, 0);
}

TEST(Settings, WithoutAStoreTheOwnerOnlyFileKeepsTheSecrets) {
  game_tree tree;
  LauncherSettings s;
  s.ra_key = "k3y";
  ASSERT_TRUE(save_settings(s));
  EXPECT_NE(launcher_test::read_all(launcher_ini_path()).find("\nra_key=k3y\n"), std::string::npos);
  EXPECT_EQ(launcher_test::file_mode(launcher_ini_path()), 0600u);
  EXPECT_FALSE(secrets_in_desktop_store());
  forget_secret_store_state();
  EXPECT_FALSE(secrets_in_desktop_store());  // asked afresh: still none
}

// A store that cannot answer for now (locked at this start) loses nothing: the value reads empty
// but its name is written back, and the next start with the store answering finds it.
TEST(Settings, ASecretTheStoreCannotAnswerForIsWrittenBackUnchanged) {
  game_tree tree;
  launcher_test::fake_secrets::reset(true);
  LauncherSettings s;
  s.ra_key = "k3y";
  s.nick = "A";
  ASSERT_TRUE(save_settings(s));
  const std::string stored = launcher_test::read_all(launcher_ini_path());

  launcher_test::fake_secrets::answers = false;
  forget_secret_store_state();
  LauncherSettings locked;
  ASSERT_TRUE(load_settings(locked));
  EXPECT_EQ(locked.ra_key, "");
  launcher_test::fake_secrets::answers = true;  // unlocked meanwhile: the read's finding stands
  EXPECT_FALSE(secrets_in_desktop_store());
  launcher_test::fake_secrets::answers = false;
  locked.nick = "B";
  ASSERT_TRUE(save_settings(locked));
  const std::string rewritten = launcher_test::read_all(launcher_ini_path());
  const auto key_line = [](const std::string& text) {
    const std::size_t at = text.find("\nra_key=");
    return text.substr(at, text.find('\n', at + 1) - at);
  };
  EXPECT_EQ(key_line(rewritten), key_line(stored));
  EXPECT_NE(rewritten.find("\nnick=B\n"), std::string::npos);

  launcher_test::fake_secrets::answers = true;
  forget_secret_store_state();
  LauncherSettings again;
  ASSERT_TRUE(load_settings(again));
  EXPECT_EQ(again.ra_key, "k3y");
}

TEST(Settings, ProtectedValueFromAnotherPlatformReadsEmpty) {
  launcher_test::fake_secrets::reset(true);
  launcher_test::fake_secrets::items["ra_key@elsewhere"] = "theirs";
  for (const char* text : {
           "ra_key=protected:AQAAANCMnd8B\nra_token=protected:\nra_user=protected:x",  // binary, empty
           "ra_key=protected:QUJ\nra_token=protected:QU=B",  // not Base64
           "ra_key=protected:cmFfa2V5QG5vd2hlcmU=",          // "ra_key@nowhere": not in the store
       }) {
    SCOPED_TRACE(text);
    const LauncherSettings s = parsed(text);
    EXPECT_EQ(s.ra_key, "");
    EXPECT_EQ(s.ra_token, "");
  }
  EXPECT_EQ(parsed("ra_user=protected:x").ra_user, "protected:x");  // only the secrets carry the marker
  // Carriage returns are dropped before the marker is looked for, as the writer drops them: the
  // value reads the same before and after a save.
  EXPECT_EQ(parsed("ra_key=protec\rted:cmFfa2V5QGVsc2V3aGVyZQ==").ra_key, "theirs");
  EXPECT_EQ(parsed("ra_key=k\r3y").ra_key, "k3y");
  EXPECT_EQ(parsed("ra_key=protected:cmFfa2V5QGVsc2V3aGVyZQ==").ra_key, "theirs");  // "ra_key@elsewhere"
  launcher_test::fake_secrets::reset(false);
}

TEST(Settings, ReadsTheHostsSingleLineRewrites) {
  game_tree tree;
  LauncherSettings s;
  s.mods["damage"] = false;
  ASSERT_TRUE(save_settings(s));
  // What the host leaves after the player changed the volume and switched a mod on: the line
  // replaced in place, and a missing key appended.
  std::string text = launcher_test::read_all(launcher_ini_path());
  const std::size_t at = text.find("volume=100\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "volume=35\n");
  text.replace(text.find("mod_damage=0\n"), 13, "mod_damage=1\n");
  text += "mouse_sens=250\nwidescreen=1\nmod_gathering=1\n";
  tree.write("work/launcher/launcher.ini", text);
  LauncherSettings back;
  ASSERT_TRUE(load_settings(back));
  EXPECT_EQ(back.volume, 35);
  EXPECT_EQ(back.mouse_sens, 250);
  EXPECT_TRUE(back.widescreen);
  EXPECT_TRUE(back.mods.at("damage"));
  EXPECT_TRUE(back.mods.at("gathering"));
}

TEST(Settings, UnreadableFileLeavesRecordUntouched) {
  game_tree tree;
  tree.make_folder("work/launcher/launcher.ini");  // a folder where the file should be
  LauncherSettings s;
  s.volume = 42;
  EXPECT_FALSE(load_settings(s));
  EXPECT_EQ(s.volume, 42);
  EXPECT_FALSE(save_settings(s));
  EXPECT_EQ(settings_load_problem(), "cannot read " + launcher_ini_path() + ": it is a directory");
}

// A file that is there but cannot be read (a FIFO, one too large; another user's file is the
// same case) is named, never waited on, and never replaced by a save of the defaults: its nick
// and token stay until the user chooses to replace it.
TEST(Settings, AnUnreadableFileIsNamedAndKeptUntilTheUserReplacesIt) {
  struct Case {
    const char* name;
    bool fifo;
    const char* reason;
  };
  const Case CASES[] = {{"a FIFO", true, "it is not a regular file"},
                        {"two mebibytes", false, "it is larger than 1048576 bytes"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    game_tree tree;
    const std::string path = launcher_ini_path();
    const std::string text = "nick=Skarn\nra_token=kept-token\n" + std::string(2 << 20, '#');
    if (c.fifo) {
      tree.make_folder("work/launcher");
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      tree.write("work/launcher/launcher.ini", text);
    }
    LauncherSettings s;
    EXPECT_FALSE(load_settings(s));
    EXPECT_EQ(settings_load_problem(), "cannot read " + path + ": " + c.reason);
    s.volume = 10;
    EXPECT_FALSE(save_settings(s));
    if (!c.fifo) {
      EXPECT_EQ(launcher_test::read_all(path), text);
    }
    EXPECT_TRUE(replace_unreadable_settings(s));
    EXPECT_EQ(settings_load_problem(), "");
    LauncherSettings back;
    ASSERT_TRUE(load_settings(back));
    EXPECT_EQ(back.volume, 10);
  }
}

}  // namespace
}  // namespace launcher
