// Writes the program's bitmaps and icons into a folder:
//     tsvetnyak-art <output folder> [--sheet <preview.ppm>]
// Every run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ArtSet.h"
#include "ContactSheet.h"

int main(int argc, char** argv) {
    // Accepts either the folder alone or the folder followed by --sheet and a path; anything else
    // exits with 2.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: %s <output folder> [--sheet <preview.ppm>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload does not throw; a folder that cannot be made shows up as the first
    // file that cannot be written, exiting with 1.
    std::filesystem::create_directories(folder, error);
    for (const ArtFile& file : ArtSet::all()) {
        const std::filesystem::path path = folder / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        // Closing flushes, so checking the stream afterwards also catches a failed final write.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    // The sheet is written only after every art file has been written.
    if (argc == 4 && !ContactSheet::writePpm(ContactSheet::compose(), argv[3])) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
