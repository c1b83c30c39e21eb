/*
 * Builds the full list of resource files in memory. Each picture comes from a drawing class, is
 * encoded as a bitmap or icon, and gets a name whose number follows the resource ids. Bitmaps are
 * 101 for the empty cell, then five-colour runs at 102–106 (blocks), 107–111 (highlighted),
 * 112–116 (shaped) and 117–121 (shaped highlighted), plus progress levels 607–610. Icons are 128
 * for the program, 400–405 and 500–505 for normal and hover command buttons, and 601 and 602 for
 * replay. That makes 40 files.
 */
#include "ArtSet.h"

#include "BmpFile.h"
#include "ButtonIcons.h"
#include "CellPictures.h"
#include "IconFile.h"
#include "ProgramIcon.h"
#include "ProgressPictures.h"

namespace {

// numbered("bitmap_", 104, ".bmp") gives "bitmap_104.bmp".
std::string numbered(const char* prefix, int id, const char* extension) {
    return prefix + std::to_string(id) + extension;
}

}  // namespace

std::vector<ArtFile> ArtSet::all() {
    std::vector<ArtFile> files;
    files.push_back({"bitmap_101.bmp", BmpFile::trueColour(CellPictures::empty())});
    for (int colour = 1; colour <= 5; ++colour) {
        // Colour 1 maps to 102 and colour 5 to 106, one past the empty cell.
        files.push_back({numbered("bitmap_", 101 + colour, ".bmp"),
                         BmpFile::trueColour(CellPictures::block(colour))});
    }
    for (int colour = 1; colour <= 5; ++colour) {
        files.push_back({numbered("bitmap_", 106 + colour, ".bmp"),
                         BmpFile::trueColour(CellPictures::highlighted(colour))});
    }
    for (int colour = 1; colour <= 5; ++colour) {
        files.push_back({numbered("bitmap_", 111 + colour, ".bmp"),
                         BmpFile::trueColour(CellPictures::shapedBlock(colour))});
    }
    for (int colour = 1; colour <= 5; ++colour) {
        files.push_back({numbered("bitmap_", 116 + colour, ".bmp"),
                         BmpFile::trueColour(CellPictures::shapedHighlighted(colour))});
    }
    for (int smartness = 1; smartness <= 4; ++smartness) {
        files.push_back({numbered("bitmap_", 606 + smartness, ".bmp"),
                         BmpFile::paletted(ProgressPictures::level(smartness))});
    }
    files.push_back(
        {"icon_128.ico", IconFile::encode({ProgramIcon::image(16), ProgramIcon::image(32)})});
    for (int k = 0; k < ButtonIcons::kCommandCount; ++k) {
        files.push_back({numbered("icon_", 400 + k, ".ico"),
                         IconFile::encode({ButtonIcons::command(k, false)})});
        files.push_back({numbered("icon_", 500 + k, ".ico"),
                         IconFile::encode({ButtonIcons::command(k, true)})});
    }
    // Note the order: 601 is the hover replay icon, 602 the normal one.
    files.push_back({"icon_601.ico", IconFile::encode({ButtonIcons::replay(true)})});
    files.push_back({"icon_602.ico", IconFile::encode({ButtonIcons::replay(false)})});
    return files;
}
