// Writes the game's icon as PNGs for the desktop's icon theme:
//   douse_icon_writer <folder> <name> <size>...  ->  <folder>/<size>x<size>/apps/<name>.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/AppIcon.h"
#include "frontend/Screenshot.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // The whole argument must be a number: "64px" stops at the p and is refused. An empty
        // argument parses as 0 and an overflowing one as the largest long, so the range check
        // catches both.
        if (!end || *end || size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: \"%s\" is not an icon size; expected a whole number from 16 to 1024\n", argv[0], argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path target = folder / (side + "x" + side) / "apps" / (name + ".png");
        // The error code keeps a failure here from throwing; the result is judged by whether the
        // PNG gets written. Sizes are handled in turn, so icons written before a failing one stay.
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (!frontend::Screenshot::WritePng(frontend::AppIcon::Draw(static_cast<int>(size)), target)) {
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], target.c_str());
            return 1;
        }
    }
    return 0;
}
