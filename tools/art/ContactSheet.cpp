/*
 * Builds one enlarged preview of the art set and saves it as PPM. compose lays every cell picture,
 * both program icons, a sample board, the buttons and the four progress strips onto a 330 x 376
 * black sheet, then scales it up four times; writePpm flattens alpha over black and writes the
 * bytes.
 */
#include "ContactSheet.h"

#include <fstream>

#include "ButtonIcons.h"
#include "CellPictures.h"
#include "ProgramIcon.h"
#include "ProgressPictures.h"

namespace {

// The saved sheet is therefore 1320 x 1504.
constexpr int kScale = 4;

// A small board: a few colours, a highlighted group of four and emptied space.
Canvas sampleBoard() {
    constexpr int kColumns = 12;
    constexpr int kRows = 6;
    const char* rows[kRows] = {"............", "1.....3.....", "12..2.35....",
                               "3422255414..", "2441322154..", "5513421125.."};
    Canvas board(kColumns * CellPictures::kSize, kRows * CellPictures::kSize);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const char cell = rows[r][c];
            // The group of four 2s in the middle rows is the one under the pointer.
            const bool marked = (r == 3 && c >= 2 && c <= 4) || (r == 2 && c == 4);
            const Canvas picture = cell == '.' ? CellPictures::empty()
                                   : marked    ? CellPictures::highlighted(cell - '0')
                                               : CellPictures::block(cell - '0');
            board.draw(picture, c * CellPictures::kSize, r * CellPictures::kSize);
        }
    }
    return board;
}

// The progress display, 175 x 14, as it paints at the given percentage.
Canvas progressDisplay(const Canvas& strip, int percent) {
    Canvas display(175, 14, Rgba::bytes(0, 0, 0));
    // 0.01f widened to double is just under 0.01, so 100 percent gives 174.99... and truncates to
    // 174, and 50 percent gives 87.
    const int filled = static_cast<int>(175 * static_cast<double>(0.01f) * percent);
    const int right = filled > 175 ? 174 : filled;
    for (int y = 0; y < 12; ++y) {
        // Bars start at (2, 2); y running to 11 repeats the strip's first two rows, and x stays at
        // most 171, inside the 176-wide strip.
        for (int x = 0; x + 2 < right; ++x) {
            display.set(x + 2, y + 2, strip.at(x % strip.width(), y % strip.height()));
        }
    }
    return display;
}

}  // namespace

Canvas ContactSheet::compose() {
    const Rgba background = Rgba::bytes(0, 0, 0);
    Canvas sheet(330, 376, background);
    sheet.draw(CellPictures::empty(), 4, 4);
    for (int colour = 1; colour <= 5; ++colour) {
        // 29 is a 25-pixel cell plus a 4-pixel gap, so colour 1 starts at 33, beside the empty
        // cell at 4.
        sheet.draw(CellPictures::block(colour), 4 + colour * 29, 4);
        sheet.draw(CellPictures::highlighted(colour), 4 + colour * 29, 33);
    }
    for (int colour = 1; colour <= 5; ++colour) {
        sheet.draw(CellPictures::shapedBlock(colour), 4 + colour * 29, 318);
        sheet.draw(CellPictures::shapedHighlighted(colour), 4 + colour * 29, 347);
    }
    sheet.draw(ProgramIcon::image(32), 180, 4);
    sheet.draw(ProgramIcon::image(16), 216, 4);
    sheet.draw(sampleBoard(), 4, 64);
    for (int k = 0; k < ButtonIcons::kCommandCount; ++k) {
        sheet.draw(ButtonIcons::command(k, false), 4 + k * 31, 220);
        sheet.draw(ButtonIcons::command(k, true), 4 + k * 31, 252);
    }
    sheet.draw(ButtonIcons::replay(false), 196, 224);
    sheet.draw(ButtonIcons::replay(true), 196, 256);
    for (int level = 1; level <= 4; ++level) {
        const Canvas strip = ProgressPictures::toCanvas(ProgressPictures::level(level));
        // Levels 1 to 4 show at 100, 75, 50 and 25 percent, two per row, 165 pixels apart across
        // and 16 down.
        sheet.draw(progressDisplay(strip, 100 - 25 * (level - 1)), 4 + (level - 1) % 2 * 165,
                   284 + (level - 1) / 2 * 16);
    }
    Canvas enlarged(sheet.width() * kScale, sheet.height() * kScale, background);
    enlarged.draw(sheet, 0, 0, kScale);
    return enlarged;
}

bool ContactSheet::writePpm(const Canvas& canvas, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << canvas.width() << ' ' << canvas.height() << "\n255\n";
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba& c = canvas.at(x, y);
            // Multiplying by alpha lays the colour over black, since PPM has no alpha channel.
            out.put(static_cast<char>(toByte(c.r * c.a)));
            out.put(static_cast<char>(toByte(c.g * c.a)));
            out.put(static_cast<char>(toByte(c.b * c.a)));
        }
    }
    return static_cast<bool>(out);
}
