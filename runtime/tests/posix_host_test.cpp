// The desktop host: where an installed program and a program in a build tree find the menu and keep hard
// copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "orris/posix_host.h"

namespace orris {
namespace {

namespace fs = std::filesystem;

class Folders : public ::testing::Test {
protected:
    fs::path top = fs::temp_directory_path() / ("orris-host-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(top);
        fs::create_directories(top / "home");
        ::setenv("HOME", (top / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (top / "config").c_str(), 1);
        ::unsetenv("ORRIS_HARDCOPY_DIR");
    }
    void TearDown() override { fs::remove_all(top); }
};

TEST_F(Folders, TheMenuIsLookedForFromTheTeachersOwnToTheProgramsFolder) {
    PosixHost installed(top / "usr/libexec/orris");
    EXPECT_EQ(installed.dataPlaces("LAUNCHER.MNU"),
              (std::vector<std::string>{(top / "config/orris/LAUNCHER.MNU").string(), "/etc/orris/LAUNCHER.MNU",
                                        "LAUNCHER.MNU", (top / "usr/share/orris/LAUNCHER.MNU").string(),
                                        (top / "usr/libexec/orris/LAUNCHER.MNU").string()}));
    PosixHost built(top / "build/bin");
    EXPECT_EQ(built.dataPlaces("LAUNCHER.MNU").back(), (top / "build/bin/LAUNCHER.MNU").string());
    EXPECT_EQ(built.dataPlaces("LAUNCHER.MNU").size(), 4u) << "a build tree has no share folder";
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(built.dataPlaces("LAUNCHER.MNU").front(), (top / "home/.config/orris/LAUNCHER.MNU").string());
}

TEST_F(Folders, AnInstalledProgramKeepsHardCopiesInThePicturesFolder) {
    PosixHost host(top / "usr/libexec/orris");
    ASSERT_TRUE(host.installed());
    const fs::path home = top / "home";
    EXPECT_EQ(host.saveHardCopy("scotoma-1", "png"), (home / "scotoma-1.png").string()) << "no pictures folder yet";

    fs::create_directories(top / "config");
    fs::create_directories(home / "Bilder");
    std::ofstream(top / "config/user-dirs.dirs") << "# the desktop's own folders\n"
                                                    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(host.saveHardCopy("scotoma-2", "png"), (home / "Bilder/scotoma-2.png").string());
    EXPECT_EQ(host.saveHardCopy("scotoma-2", "png"), (home / "Bilder/scotoma-2-2.png").string()) << "never over one";
    EXPECT_EQ(std::ifstream(home / "Bilder/scotoma-2.png").get(), 'p');

    ::setenv("ORRIS_HARDCOPY_DIR", (top / "class").c_str(), 1);
    EXPECT_EQ(host.saveHardCopy("scotoma-3", "png"), (top / "class/scotoma-3.png").string());
    ::unsetenv("ORRIS_HARDCOPY_DIR");
}

TEST_F(Folders, AProgramInABuildTreeKeepsThemInTheWorkingFolder) {
    PosixHost host(top / "build/bin");
    EXPECT_FALSE(host.installed());
    const fs::path before = fs::current_path();
    fs::current_path(top);
    EXPECT_EQ(host.saveHardCopy("probe", "png"), "./probe.png");
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(top / "probe.png"));
}

}  // namespace
}  // namespace orris
