/*
 * Builds the Game's cell rasters from bitmap resources. resourceId maps a picture index to its
 * resource. fromBitmap reads the bitmap's pixels through the screen DC as 32-bit top-down rows.
 * load fits each picture to the cell size.
 */
#include "CellPictures.h"

#include "framework/Resources.h"
#include "resource.h"

// Without shapes, and for the empty cell, the index maps straight onto 101 upward. With shapes,
// colour 3 gives 112 + 3 - 1 = 114, and highlighted pictures count from 117.
int CellPictures::resourceId(int index, bool shapes) {
    if (!shapes || index == Game::kEmptyPicture) {
        return IDB_CELL_FIRST + index;
    }
    return index > Game::kHighlightOffset
               ? IDB_SHAPED_CELL_HIGHLIGHTED_FIRST + index - Game::kHighlightOffset - 1
               : IDB_SHAPED_CELL_COLOUR_FIRST + index - 1;
}

std::array<Raster, Game::kPictureCount> CellPictures::load(bool shapes) {
    std::array<Raster, Game::kPictureCount> pictures;
    for (int i = 0; i < Game::kPictureCount; ++i) {
        HBITMAP bitmap = Resources::loadBitmap(resourceId(i, shapes));
        Raster picture = fromBitmap(bitmap);
        // A failed load gives a null bitmap and an empty raster, which the fitting below turns
        // into a full-size cell.
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        // A missing picture shows as black rather than leaving the cell unpainted.
        if (picture.width() != Game::kCellSize || picture.height() != Game::kCellSize) {
            // The picture is copied from the top-left into a zeroed cell-sized raster, so a
            // wrong-sized one is cropped or padded.
            Raster fitted(Game::kCellSize, Game::kCellSize);
            fitted.copyFrom(picture, 0, 0, picture.width(), picture.height(), 0, 0);
            picture = std::move(fitted);
        }
        pictures[static_cast<std::size_t>(i)] = std::move(picture);
    }
    return pictures;
}

Raster CellPictures::fromBitmap(HBITMAP bitmap) {
    BITMAP description{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof description, &description) == 0 ||
        description.bmWidth <= 0 || description.bmHeight <= 0) {
        return Raster{};
    }
    Raster picture(description.bmWidth, description.bmHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = description.bmWidth;
    info.bmiHeader.biHeight = -description.bmHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(description.bmHeight),
                               picture.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as a failure, so load treats it like a missing picture.
    if (rows != description.bmHeight) {
        return Raster{};
    }
    // GetDIBits leaves the fourth byte undefined; the raster keeps it zero.
    std::uint32_t* pixel = picture.data();
    for (int i = 0; i < picture.width() * picture.height(); ++i) {
        pixel[i] &= 0x00FFFFFF;
    }
    return picture;
}
