#include <gtest/gtest.h>

#include "engine/Raster.h"

namespace {

Raster numbered(int width, int height) {
    Raster raster(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            raster.setPixel(x, y, static_cast<std::uint32_t>(y * 100 + x));
        }
    }
    return raster;
}

// Moving a block within one picture must read the whole source before writing,
// whichever way source and target overlap.
TEST(RasterTest, OverlappingMovesReadTheSourceFirst) {
    const std::pair<int, int> offsets[] = {{0, 3}, {0, -3},  {3, 0},  {-3, 0},
                                           {2, 2}, {-2, -2}, {2, -2}, {-2, 2}};
    for (auto [dx, dy] : offsets) {
        Raster raster = numbered(12, 12);
        const Raster original = raster;
        raster.moveBlock(4, 4, 5, 5, 4 + dx, 4 + dy);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inTarget = x >= 4 + dx && x < 9 + dx && y >= 4 + dy && y < 9 + dy;
                const std::uint32_t expected =
                    inTarget ? original.pixel(x - dx, y - dy) : original.pixel(x, y);
                ASSERT_EQ(raster.pixel(x, y), expected)
                    << dx << "," << dy << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterTest, CopiesAreClippedToBothPictures) {
    Raster target(10, 10, 7);
    const Raster source = numbered(4, 4);
    target.copyFrom(source, 0, 0, 4, 4, 8, 8);    // only the top-left 2 x 2 fits
    target.copyFrom(source, -2, -2, 4, 4, 0, 0);  // only the source's 2 x 2 corner exists
    EXPECT_EQ(target.pixel(8, 8), 0u);
    EXPECT_EQ(target.pixel(9, 9), 101u);
    EXPECT_EQ(target.pixel(2, 2), 0u);
    EXPECT_EQ(target.pixel(3, 3), 101u);
    EXPECT_EQ(target.pixel(1, 1), 7u);
    EXPECT_EQ(target.pixel(7, 7), 7u);
    target.moveBlock(0, 0, 100, 100, 50, 50);  // entirely outside: nothing happens
    EXPECT_EQ(target.pixel(9, 9), 101u);
}

}  // namespace
