// Orris installed as a school's computer has it: into a temporary root, run from an unrelated folder.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orris/testkit.h"
#include "orris/text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orris::testkit::readFile;
using orris::testkit::run;

struct Command {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a command (never through a shell) with the environment less the display and any ORRIS_ setting, plus
// `env`.
Command runCommand(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        const std::string name = kv.substr(0, eq);
        if (eq == std::string::npos || name.rfind("ORRIS_", 0) == 0 || name == "DISPLAY" || name == "WAYLAND_DISPLAY")
            continue;
        vars[name] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) vars[k] = v;
    std::vector<std::string> envStrings, argStrings = args;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (auto& s : argStrings) argv.push_back(s.data());
    for (auto& s : envStrings) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const fs::path out = fs::temp_directory_path() / ("orris-install-out-" + std::to_string(::getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Command c;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        c.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    c.output = readFile(out.string());
    fs::remove(out);
    return c;
}

class Installed : public ::testing::Test {
protected:
    static fs::path top;   // everything of this test
    static fs::path root;  // DESTDIR
    static fs::path usr;   // the installed prefix inside it
    static void SetUpTestSuite() {
        top = fs::temp_directory_path() / ("orris-install-" + std::to_string(::getpid()));
        fs::remove_all(top);
        root = top / "root";
        usr = root / "usr";
        const Command c = runCommand({ORRIS_CMAKE, "--install", ORRIS_BUILD_DIR, "--prefix", "/usr"},
                                     {{"DESTDIR", root.string()}});
        ASSERT_EQ(c.status, 0) << c.output;
    }
    static void TearDownTestSuite() { fs::remove_all(top); }

    // The run's own folder is its working folder, and its home and config folders are empty unless a test
    // fills them.
    static std::map<std::string, std::string> freshUser(const std::string& name) {
        const fs::path home = top / name;
        fs::create_directories(home / "config");
        return {{"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()}};
    }
};
fs::path Installed::top, Installed::root, Installed::usr;

TEST_F(Installed, EverythingLandsInItsPlace) {
    for (const char* f : {"libexec/orris/launcher", "libexec/orris/pneumo", "libexec/orris/extract",
                          "libexec/orris/orris-window.so", "share/orris/LAUNCHER.MNU", "share/orris/teacher-guide.txt",
                          "share/orris/orris-en.mo",
                          "share/applications/orris.desktop", "share/icons/hicolor/scalable/apps/orris.svg"})
        EXPECT_TRUE(fs::is_regular_file(usr / f)) << f;
    ASSERT_TRUE(fs::is_symlink(usr / "bin/orris"));
    EXPECT_EQ(fs::canonical(usr / "bin/orris"), fs::canonical(usr / "libexec/orris/launcher"));
    EXPECT_FALSE(fs::exists(usr / "bin/launcher")) << "the programs stay out of PATH";
    EXPECT_FALSE(fs::exists(usr / "libexec/orris/probe")) << "test programs are not installed";
}

// One main category, so that the desktop's menu lists Orris once (Science is a main category too); the
// descriptions fit a terminal's 80 columns.
TEST_F(Installed, TheDesktopEntryAppearsOnceInTheMenus) {
    const std::string desktop = readFile((usr / "share/applications/orris.desktop").string());
    for (const char* line : {"\nExec=orris\n", "\nIcon=orris\n", "\nCategories=Education;Biology;\n", "\nName[ja]="})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;
    std::istringstream lines(desktop);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Comment", 0) == 0 || line.rfind("GenericName", 0) == 0) {
            EXPECT_LE(orris::displayWidth(line), 80) << line;
        }
    }
}

// The notices an administrator and a distribution look for: the licence of Orris and those of the fonts
// its programs embed, in Debian's machine-readable form, and a manual page.
TEST_F(Installed, TheLicenceNoticesAndTheManualPage) {
    const std::string copyright = readFile((usr / "share/doc/orris/copyright").string());
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
        << copyright.substr(0, 200);
    for (const char* part : {"\nFiles: *\nCopyright: 2026 The Orris developers\nLicense: Expat\n",
                             "\nLicense: Expat\n Permission is hereby granted",
                             // efont asks every binary redistribution to carry its notice
                             "2000-2004 /efont/ The Electronic Font Open Laboratory",
                             "\nLicense: BSD-3-Clause\n Redistribution and use",
                             "\nLicense: Zlib\n This software is provided 'as-is'",
                             "\nLicense: public-domain-shinonome\n このアーカイブ",
                             "Yasuyuki Furukawa", "Toshiyuki Imamura", "Sam Lantinga", "Jean-loup Gailly"})
        EXPECT_NE(copyright.find(part), std::string::npos) << part;

    // Every licence a Files paragraph names has its text in a paragraph of its own.
    std::set<std::string> named, texts;
    std::istringstream paragraphs(copyright + "\n");
    std::string paragraph;
    for (std::string line; std::getline(paragraphs, line);) {
        if (!line.empty()) {
            paragraph += line + "\n";
            continue;
        }
        const auto at = paragraph.find("License: ");
        if (at != std::string::npos) {
            const auto end = paragraph.find('\n', at);
            const std::string name = paragraph.substr(at + 9, end - at - 9);
            if (paragraph.rfind("Files: ", 0) == 0) {
                std::string rest = name;
                for (std::size_t cut; (cut = rest.find(" and ")) != std::string::npos; rest.erase(0, cut + 5))
                    named.insert(rest.substr(0, cut));
                named.insert(rest);
            } else if (at == 0 && end + 2 < paragraph.size() && paragraph[end + 1] == ' ') {
                texts.insert(name);
            }
        }
        paragraph.clear();
    }
    EXPECT_FALSE(named.empty());
    for (const std::string& name : named) EXPECT_TRUE(texts.count(name)) << "no text for " << name;

    const fs::path manual = usr / "share/man/man1/orris.1.gz";
    ASSERT_TRUE(fs::is_regular_file(manual));
    const Command page = runCommand({"/bin/gzip", "-dc", manual.string()});
    ASSERT_EQ(page.status, 0) << page.output;
    EXPECT_EQ(page.output.rfind(".TH ORRIS 1 ", 0), 0u) << page.output.substr(0, 100);
    for (const char* part : {"/usr/libexec/orris/", "/etc/orris/LAUNCHER.MNU", "ORRIS_HARDCOPY_DIR", "ORRIS_HEADLESS",
                             "XDG_PICTURES_DIR", "/usr/share/doc/orris/copyright", "ORRIS_LANG", "orris\\-en.mo"})
        EXPECT_NE(page.output.find(part), std::string::npos) << part;
}

// A display that is named but does not answer (a stale DISPLAY) is no display: the launcher says so and ends
// rather than running on with no window anyone can see.
TEST_F(Installed, TheLauncherEndsWhenTheDisplayDoesNotAnswer) {
    const auto r = run((usr / "bin/orris").string(), "",
                       {{"ORRIS_HEADLESS", "0"}, {"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                       {}, {}, orris::testkit::Limits{20});
    EXPECT_FALSE(r.timedOut) << "still running after 20 s";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors, "orris: no display to open a window on (DISPLAY=:987 does not answer); "
                        "set ORRIS_HEADLESS=1 to run without a window\n");
}

TEST_F(Installed, TheLauncherReadsTheInstalledMenuAndStartsInstalledLessons) {
    const auto r = run((usr / "bin/orris").string(), "snap page1\nkey ENTER\nkey TAB\nkey TAB\nkey TAB\nkey TAB\n"
                                                     "key ENTER\n",
                       freshUser("teacher"));
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto page1 = r.snap("page1");
    EXPECT_NE(page1.row(3).find("形質転換の発見"), std::string::npos) << page1.row(3);
    const auto shells = r.events("shell");
    ASSERT_EQ(shells.size(), 2u) << r.errors;
    EXPECT_EQ(shells[0].get("program"), "pneumo.exe") << "found among the installed programs";
    EXPECT_EQ(shells[1].get("program"), "NOTEPAD.exe");
    EXPECT_EQ(shells[1].get("args"), "[\"" + (usr / "share/orris/teacher-guide.txt").string() + "\"]")
        << "a document opens from beside the menu it came from";
}

TEST_F(Installed, TheInstalledLauncherSpeaksEnglishFromTheInstalledCatalogue) {
    auto env = freshUser("english");
    env["LANG"] = "en_US.UTF-8";
    const auto r = run((usr / "bin/orris").string(), "snap page1\n", env);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_FALSE(r.events("start").empty());
    EXPECT_EQ(r.events("start")[0].get("language"), "en") << r.errors;
    EXPECT_EQ(r.snap("page1").row(3).find("形質転換の発見"), std::string::npos) << r.snap("page1").row(3);
}

TEST_F(Installed, ATeachersOwnMenuComesBeforeTheInstalledOne) {
    auto env = freshUser("own-menu");
    fs::create_directories(fs::path(env["XDG_CONFIG_HOME"]) / "orris");
    std::ofstream(fs::path(env["XDG_CONFIG_HOME"]) / "orris/LAUNCHER.MNU") << "\xEF\xBB\xBF" "1\n私の授業\npneumo\n";
    const auto r = run((usr / "bin/orris").string(), "snap page1\n", env);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto page1 = r.snap("page1");
    EXPECT_NE(page1.row(3).find("私の授業"), std::string::npos) << page1.row(3);
    EXPECT_EQ(page1.row(5).find("アベリー"), std::string::npos) << "nothing of the installed menu";
}

TEST_F(Installed, AnInstalledLessonIsReplacedByTheNextInstalledOne) {
    const auto r = run((usr / "libexec/orris/pneumo").string(), "key 1\nkey 1\nkey 1\nkey 3\nsnap next\n",
                       {{"ORRIS_FOLLOW", "1"}});
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto starts = r.events("start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].get("program"), "extract");
    EXPECT_TRUE(r.snap("next").valid());
}

TEST_F(Installed, HelpAndVersionNeedNoWindow) {
    const Command version = runCommand({(usr / "bin/orris").string(), "--version"});
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, std::string("orris (Orris) ") + ORRIS_VERSION + "\nlicence: MIT; notices: " +
                                  (usr / "share/doc/orris/copyright").string() + "\n");
    const Command lesson = runCommand({(usr / "libexec/orris/virion").string(), "--version"});
    EXPECT_EQ(lesson.status, 0) << lesson.output;
    const Command help = runCommand({(usr / "bin/orris").string(), "--help"}, freshUser("help"));
    EXPECT_EQ(help.status, 0) << help.output;
    for (std::string place : {(top / "help/config/orris/LAUNCHER.MNU").string(), std::string("/etc/orris/LAUNCHER.MNU"),
                              std::string("working folder"), (usr / "share/orris/LAUNCHER.MNU").string()})
        EXPECT_NE(help.output.find(place), std::string::npos) << place << " in\n" << help.output;
    EXPECT_LT(help.output.find("/etc/orris"), help.output.find("share/orris")) << "the school's menu first";
}

TEST_F(Installed, ProgramsLoadTheWindowLibraryBesideThemOnlyForAWindow) {
    // Not linked: a run without a window never loads SDL.
    EXPECT_EQ(readFile((usr / "libexec/orris/pneumo").string()).find("libSDL2"), std::string::npos);
    // Found from where the program is, even called through the link in bin: what fails is the display only.
    const Command c = runCommand({(usr / "bin/orris").string()}, {{"DISPLAY", ":6371"}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_NE(c.status, 0);
    EXPECT_NE(c.output.find("DISPLAY=:6371 does not answer"), std::string::npos) << c.output;
    EXPECT_EQ(c.output.find("window library"), std::string::npos) << c.output;
}

TEST_F(Installed, TheDebianPackageHoldsTheFilesAndItsComputedDependencies) {
#ifdef ORRIS_SANITIZED
    GTEST_SKIP() << "the package is built from the plain build";
#endif
    const fs::path out = top / "package";
    const Command c = runCommand({ORRIS_CPACK, "-G", "DEB", "-B", out.string(), "--config",
                                  std::string(ORRIS_BUILD_DIR) + "/CPackConfig.cmake"});
    ASSERT_EQ(c.status, 0) << c.output;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << c.output;

    const Command contents = runCommand({"/usr/bin/dpkg-deb", "--contents", deb.string()});
    ASSERT_EQ(contents.status, 0) << contents.output;
    for (const char* f : {"./usr/bin/orris -> ../libexec/orris/launcher", "./usr/libexec/orris/launcher",
                          "./usr/libexec/orris/scotoma", "./usr/libexec/orris/orris-window.so",
                          "./usr/share/orris/LAUNCHER.MNU",
                          "./usr/share/applications/orris.desktop", "./usr/share/icons/hicolor/scalable/apps/orris.svg",
                          "./usr/share/doc/orris/copyright", "./usr/share/man/man1/orris.1.gz"})
        EXPECT_NE(contents.output.find(f), std::string::npos) << f;

    const Command depends = runCommand({"/usr/bin/dpkg-deb", "--field", deb.string(), "Depends"});
    EXPECT_NE(depends.output.find("libsdl2-2.0-0"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("libc6"), std::string::npos) << depends.output;
    const Command fields = runCommand({"/usr/bin/dpkg-deb", "--field", deb.string(), "Maintainer", "Description"});
    EXPECT_NE(fields.output.find("Maintainer: Orris maintainers"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find("生物"), std::string::npos) << "a description in Japanese too";
}

}  // namespace
