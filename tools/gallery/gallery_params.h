#pragma once
// Gallery scripts as the parameters of a GoogleTest suite: how CTest prints and names each one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "orris/testkit.h"

namespace orris::testkit {

inline void PrintTo(const GalleryScript& g, std::ostream* os) { *os << g.path; }

// "pneumo", or "eye_demo" for toolkit/tests/eye_demo.gallery: the program, and the script's name when it is
// not the program's own gallery.
inline std::string galleryTestName(const ::testing::TestParamInfo<GalleryScript>& info) {
    const std::string stem = std::filesystem::path(info.param.path).stem().string();
    std::string name = info.param.program + (stem == "gallery" || stem == info.param.program ? "" : "_" + stem);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace orris::testkit
