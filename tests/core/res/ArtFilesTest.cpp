// Checks the committed bitmaps and icons in res/art by parsing them the way the resource
// compiler and the program's loaders will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// This file lives in tests/core/res; the art in res/art of the same tree.
std::filesystem::path artFolder() {
    // Four parent_path calls climb from the path the compiler records in __FILE__: to
    // tests/core/res, then tests/core, then tests, then the tree root. This works only while the
    // test sits at this depth.
    const std::filesystem::path root =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return root / "res" / "art";
}

// A file that cannot be opened reads nothing and gives an empty vector. The parsers then fail
// their size expectations instead of reading out of bounds.
Bytes readFile(const std::string& name) {
    std::ifstream in(artFolder() / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a little-endian field, so bytes 0x36 0x00 give 54. A field that would run past the end
// reads as 0, so a truncated file fails the expectations that follow.
std::uint32_t u16(const Bytes& b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8) : 0;
}
// Built from two u16 halves. If only the low half lies inside the file, just that half is
// returned.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}
// Keeps the raw bits, so a negative header value such as a top-down height comes out negative
// rather than huge.
std::int32_t i32(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}

// The channels are ints so that -1 can mark a palette index with no entry. No real colour equals
// that marker.
struct Colour {
    int r, g, b;
    // The defaulted equality serves ASSERT_EQ and whole-vector comparisons. The stream operator
    // below lets gtest print the mismatching colours.
    friend bool operator==(const Colour&, const Colour&) = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

// A parsed uncompressed bitmap file with its pixels as colours, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<Colour> palette;
    std::vector<Colour> pixels;
    // Row-major lookup with no bounds check. Callers first assert pixels.size() == 625 so that the
    // 25 x 25 coordinates stay inside.
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Header mismatches are non-fatal expectations. When the pixels cannot be read, the function
// returns the header fields with an empty pixel list, so the calling test fails on its size checks
// and does not crash.
Bitmap parseBitmap(const std::string& name) {
    const Bytes b = readFile(name);
    Bitmap bitmap;
    // 54 is the 14-byte file header plus the 40-byte info header. Every fixed offset read below
    // lies inside those 54 bytes.
    EXPECT_GE(b.size(), 54u) << name;
    if (b.size() < 54) {
        return bitmap;
    }
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // Offset 2 holds the declared file size, which must equal the real length.
    EXPECT_EQ(u32(b, 2), b.size()) << name;
    // Offset 10 holds where the pixel rows start.
    const std::uint32_t offset = u32(b, 10);
    // Offset 14 holds the info-header size, and only the 40-byte layout is accepted.
    EXPECT_EQ(u32(b, 14), 40u) << name;
    bitmap.width = i32(b, 18);
    bitmap.height = i32(b, 22);
    // Offset 26 holds the plane count, which must be 1, and offset 28 the bits per pixel.
    EXPECT_EQ(u16(b, 26), 1u) << name;
    bitmap.bitsPerPixel = static_cast<int>(u16(b, 28));
    // Offset 30 holds the compression field, where 0 means uncompressed rows.
    EXPECT_EQ(u32(b, 30), 0u) << name << ": compressed";
    if (bitmap.bitsPerPixel == 8) {
        // Offset 46 holds the colours-used count, where 0 means the full 256 entries of an 8-bit
        // palette.
        const std::uint32_t used = u32(b, 46) == 0 ? 256 : u32(b, 46);
        // Palette entries are 4 bytes each, stored blue, green, red, unused, directly after the
        // headers. The loop stops early on a short file.
        for (std::uint32_t i = 0; i < used && 54 + i * 4 + 3 <= b.size(); ++i) {
            const std::size_t at = 54 + i * 4;
            bitmap.palette.push_back({b[at + 2], b[at + 1], b[at]});
        }
        // The pixel rows must follow the palette directly: 54 + 256 * 4 = 1078.
        EXPECT_EQ(offset, 54 + used * 4) << name;
    } else {
        EXPECT_EQ(offset, 54u) << name;
    }
    // Each row is padded to a multiple of 4 bytes. For 25 pixels at 24 bits, 75 bytes round up to
    // 76. For 176 pixels at 8 bits, 176 bytes already fit.
    const std::size_t stride =
        ((static_cast<std::size_t>(bitmap.width) * bitmap.bitsPerPixel / 8) + 3) & ~std::size_t{3};
    // Trailing bytes after the last row count as a mismatch too.
    EXPECT_EQ(b.size(), offset + stride * static_cast<std::size_t>(bitmap.height)) << name;
    // A non-positive size, which includes a top-down bitmap with negative height, or too few bytes
    // leaves the pixel list empty.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        b.size() < offset + stride * static_cast<std::size_t>(bitmap.height)) {
        return bitmap;
    }
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are stored bottom-up, so the top row y = 0 is read from the last stored row.
        const std::size_t row = offset + stride * static_cast<std::size_t>(bitmap.height - 1 - y);
        for (int x = 0; x < bitmap.width; ++x) {
            // Any depth other than 24 is read as one palette index per byte.
            if (bitmap.bitsPerPixel == 24) {
                const std::size_t at = row + static_cast<std::size_t>(x) * 3;
                bitmap.pixels.push_back({b[at + 2], b[at + 1], b[at]});
            } else {
                const std::uint8_t index = b[row + static_cast<std::size_t>(x)];
                // An index past the palette gives the (-1, -1, -1) marker, which fails every
                // exact-colour check.
                bitmap.pixels.push_back(index < bitmap.palette.size() ? bitmap.palette[index]
                                                                      : Colour{-1, -1, -1});
            }
        }
    }
    return bitmap;
}

struct IconImage {
    int width = 0;
    int height = 0;
    // Pixels are stored in red, green, blue, alpha order, the top row first.
    std::vector<std::array<int, 4>> pixels;  // red, green, blue, alpha; top row first
};

// Reads every image of an icon file, checking that the directory and the image headers
// agree, as the resource compiler and LoadImage rely on.
std::vector<IconImage> parseIcon(const std::string& name) {
    // A file cut short stops the loop and returns the images read so far. The caller's count check
    // then fails.
    const Bytes b = readFile(name);
    std::vector<IconImage> images;
    EXPECT_GE(b.size(), 6u) << name;
    if (b.size() < 6) {
        return images;
    }
    // The directory header holds a reserved 0, then type 1 for an icon, then the image count.
    EXPECT_EQ(u16(b, 0), 0u) << name;
    EXPECT_EQ(u16(b, 2), 1u) << name << ": not an icon";
    const std::uint32_t count = u16(b, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Directory entries are 16 bytes each after the 6-byte header. Byte 0 is the width, byte 1
        // the height, offset 8 the image size and offset 12 where the image starts.
        const std::size_t entry = 6 + i * 16;
        IconImage image;
        image.width = entry < b.size() ? b[entry] : 0;
        image.height = entry + 1 < b.size() ? b[entry + 1] : 0;
        const std::uint32_t size = u32(b, entry + 8);
        const std::uint32_t offset = u32(b, entry + 12);
        EXPECT_LE(std::size_t{offset} + size, b.size()) << name;
        // Fewer than 40 bytes cannot hold the image's info header.
        if (std::size_t{offset} + size > b.size() || size < 40) {
            return images;
        }
        EXPECT_EQ(u32(b, offset), 40u) << name;
        EXPECT_EQ(i32(b, offset + 4), image.width) << name;
        // The header height is twice the icon's, because the stored bitmap spans the colour image
        // and the 1-bit mask.
        EXPECT_EQ(i32(b, offset + 8), image.height * 2) << name;
        EXPECT_EQ(u16(b, offset + 14), 32u) << name;
        // Mask rows hold 1 bit per pixel padded to 32 bits, so both 30- and 28-pixel widths give 4
        // bytes.
        const std::size_t maskStride = ((static_cast<std::size_t>(image.width) + 31) / 32) * 4;
        const std::size_t colourBytes = static_cast<std::size_t>(image.width * image.height) * 4;
        // For 30 x 30 this is 40 + 3600 + 4 * 30 = 3760 bytes.
        EXPECT_EQ(size, 40 + colourBytes + maskStride * static_cast<std::size_t>(image.height))
            << name;
        // The mask is not read, so only the colour bytes need to be present.
        if (size < 40 + colourBytes) {
            return images;
        }
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Colour pixels are 4 bytes each, bottom row first, in blue, green, red, alpha
                // order. They are reordered on push.
                const std::size_t at =
                    offset + 40 +
                    (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
                image.pixels.push_back({b[at + 2], b[at + 1], b[at], b[at + 3]});
            }
        }
        images.push_back(image);
    }
    return images;
}

// Sum of visible brightness: what a glyph adds to the black window.
double lightOnBlack(const IconImage& image) {
    double total = 0;
    for (const auto& p : image.pixels) {
        // Each pixel's channel sum is weighted by its opacity. Opaque white adds 765; fully
        // transparent pixels add nothing.
        total += (p[0] + p[1] + p[2]) * p[3] / 255.0;
    }
    return total;
}

// Sum of visible colour, the spread between the strongest and weakest channel.
double colourfulness(const IconImage& image) {
    double total = 0;
    for (const auto& p : image.pixels) {
        // Grey pixels add 0. An opaque (255, 72, 0) pixel adds 255.
        total += (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) * p[3] / 255.0;
    }
    return total;
}

int visiblePixels(const IconImage& image) {
    int count = 0;
    for (const auto& p : image.pixels) {
        // Any alpha above 0 counts, however faint.
        count += p[3] > 0 ? 1 : 0;
    }
    return count;
}

std::string bitmapName(int id) {
    return "bitmap_" + std::to_string(id) + ".bmp";
}
std::string iconName(int id) {
    return "icon_" + std::to_string(id) + ".ico";
}

// The exact face colours, indexed by colour number minus one.
const Colour kFaces[5] = {
    {255, 72, 0}, {5, 209, 250}, {194, 130, 255}, {0, 236, 44}, {255, 178, 0}};

TEST(ArtFilesTest, BitmapsHaveTheSizesAndDepthsTheProgramLoads) {
    struct Case {
        int firstId, lastId, width, height, bits;
    };
    // Ids 101 to 121 are 25 x 25 at 24 bits; ids 607 to 610 are 176 x 10 at 8 bits.
    const Case cases[] = {{101, 121, 25, 25, 24}, {607, 610, 176, 10, 8}};
    for (const Case& c : cases) {
        for (int id = c.firstId; id <= c.lastId; ++id) {
            const Bitmap bitmap = parseBitmap(bitmapName(id));
            EXPECT_EQ(bitmap.width, c.width) << id;
            EXPECT_EQ(bitmap.height, c.height) << id << " (positive: stored bottom-up)";
            EXPECT_EQ(bitmap.bitsPerPixel, c.bits) << id;
            if (c.bits == 8) {
                EXPECT_EQ(bitmap.palette.size(), 256u) << id;
            }
        }
    }
}

TEST(ArtFilesTest, BlockFacesShowTheExactColoursInBothLooks) {
    for (int colour = 1; colour <= 5; ++colour) {
        // Colour n has its normal cell at 101 + n and its highlighted cell at 106 + n.
        for (int id : {101 + colour, 106 + colour}) {
            const Bitmap cell = parseBitmap(bitmapName(id));
            ASSERT_EQ(cell.pixels.size(), 625u) << id;
            // The middle of the face is flat, whatever the frame does.
            for (int y = 6; y <= 18; ++y) {
                for (int x = 6; x <= 18; ++x) {
                    ASSERT_EQ(cell.at(x, y), kFaces[colour - 1]) << id << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ArtFilesTest, NormalFramesAreLightAndHighlightedFramesDarkWithBlackCorners) {
    // The channel sum runs from 0 to 765.
    auto brightness = [](Colour c) { return c.r + c.g + c.b; };
    for (int colour = 1; colour <= 5; ++colour) {
        const Bitmap normal = parseBitmap(bitmapName(101 + colour));
        const Bitmap marked = parseBitmap(bitmapName(106 + colour));
        ASSERT_EQ(normal.pixels.size(), 625u);
        ASSERT_EQ(marked.pixels.size(), 625u);
        // Positions 3 to 21 keep the edge checks clear of the corners tested below.
        for (int i = 3; i <= 21; ++i) {
            // Top and left edges are lit on both, the highlighted one far darker.
            EXPECT_GT(brightness(normal.at(i, 0)), 600) << colour;
            EXPECT_GT(brightness(normal.at(0, i)), 600) << colour;
            EXPECT_LT(brightness(marked.at(i, 0)), 300) << colour;
            EXPECT_LT(brightness(marked.at(0, i)), 300) << colour;
        }
        // Only the highlighted look has pure black corners.
        for (auto [x, y] : {std::pair{0, 0}, {24, 0}, {0, 24}, {24, 24}}) {
            EXPECT_EQ(marked.at(x, y), (Colour{0, 0, 0})) << colour;
            EXPECT_NE(normal.at(x, y), (Colour{0, 0, 0})) << colour;
        }
    }
}

TEST(ArtFilesTest, ShapedBlocksAreThePlainOnesWithADarkShapeOfTheirOwn) {
    // The dark pixels of each colour's shape, the same in the normal and highlighted look.
    std::vector<std::vector<bool>> shapes;
    for (int colour = 1; colour <= 5; ++colour) {
        std::vector<bool> shape;
        for (auto [plainId, shapedId] :
             {std::pair{101 + colour, 111 + colour}, std::pair{106 + colour, 116 + colour}}) {
            const Bitmap plain = parseBitmap(bitmapName(plainId));
            const Bitmap shaped = parseBitmap(bitmapName(shapedId));
            ASSERT_EQ(plain.pixels.size(), 625u) << plainId;
            ASSERT_EQ(shaped.pixels.size(), 625u) << shapedId;
            // Frame cells are skipped, so they stay false. The masks therefore compare only the 17
            // x 17 interior.
            std::vector<bool> dark(625);
            int darkCount = 0;
            for (int y = 0; y < 25; ++y) {
                for (int x = 0; x < 25; ++x) {
                    const Colour c = shaped.at(x, y);
                    // The frame is the outer 4 pixels on each side, columns and rows 0 to 3 and 21
                    // to 24.
                    if (x < 4 || y < 4 || x > 20 || y > 20) {
                        // The frame stays: normal and highlighted still look as they did.
                        ASSERT_EQ(c, plain.at(x, y)) << shapedId << " at " << x << "," << y;
                        continue;
                    }
                    // A summed brightness below 120 counts as part of the shape.
                    const bool isDark = c.r + c.g + c.b < 120;
                    dark[static_cast<std::size_t>(y * 25 + x)] = isDark;
                    darkCount += isDark ? 1 : 0;
                }
            }
            EXPECT_GT(darkCount, 40) << shapedId << ": no dark shape on the face";
            // The normal cell sets the shape, and the highlighted cell must match it exactly.
            if (shape.empty()) {
                shape = dark;
            } else {
                EXPECT_EQ(dark, shape) << shapedId << ": another shape when highlighted";
            }
        }
        shapes.push_back(shape);
    }
    // Each pair apart; the red-orange, green and amber (colours 1, 4 and 5), which a
    // red-green weakness mixes up, by much more.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            int apart = 0;
            // Counts the interior cells where the two shapes differ.
            for (std::size_t k = 0; k < 625; ++k) {
                apart += shapes[i][k] != shapes[j][k] ? 1 : 0;
            }
            // Indices are zero-based, so 0, 3 and 4 are colours 1, 4 and 5. With i < j, this picks
            // the pairs (1,4), (1,5) and (4,5).
            const bool confusable = (i == 0 || i == 3 || i == 4) && (j == 3 || j == 4);
            EXPECT_GE(apart, confusable ? 30 : 10)
                << "colours " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
}

TEST(ArtFilesTest, EmptyCellIsNearBlackWithAFaintPattern) {
    const Bitmap empty = parseBitmap(bitmapName(101));
    ASSERT_EQ(empty.pixels.size(), 625u);
    int shades = 0;
    Colour previous{-1, -1, -1};
    for (const Colour& c : empty.pixels) {
        EXPECT_LT(std::max({c.r, c.g, c.b}), 40);
        // Counts runs of equal colour in row-major order; a flat fill gives exactly 1.
        shades += c == previous ? 0 : 1;
        previous = c;
    }
    EXPECT_GT(shades, 1) << "a flat fill, no pattern";
}

TEST(ArtFilesTest, ProgressStripsDifferFromLevelToLevel) {
    std::vector<std::vector<Colour>> strips;
    for (int id = 607; id <= 610; ++id) {
        strips.push_back(parseBitmap(bitmapName(id)).pixels);
        // 1760 is 176 x 10.
        ASSERT_EQ(strips.back().size(), 1760u) << id;
    }
    for (std::size_t i = 0; i < strips.size(); ++i) {
        for (std::size_t j = i + 1; j < strips.size(); ++j) {
            EXPECT_NE(strips[i], strips[j]) << 607 + i << " and " << 607 + j;
        }
    }
}

TEST(ArtFilesTest, IconsHaveTheSizesTheButtonsMeasure) {
    struct Case {
        int id;
        std::vector<std::pair<int, int>> sizes;
    };
    // Icon 128 holds two images in directory order. Ids 400 to 405 and 500 to 505 are added by the
    // loop below.
    std::vector<Case> cases = {{128, {{16, 16}, {32, 32}}}, {601, {{28, 22}}}, {602, {{28, 22}}}};
    for (int k = 0; k < 6; ++k) {
        cases.push_back({400 + k, {{30, 30}}});
        cases.push_back({500 + k, {{30, 30}}});
    }
    for (const Case& c : cases) {
        const std::vector<IconImage> images = parseIcon(iconName(c.id));
        // Images are matched against the expected sizes by directory order.
        ASSERT_EQ(images.size(), c.sizes.size()) << c.id;
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].width, c.sizes[i].first) << c.id;
            EXPECT_EQ(images[i].height, c.sizes[i].second) << c.id;
            // Also catches an icon that is fully transparent or all black.
            EXPECT_GT(lightOnBlack(images[i]), 0) << c.id << ": nothing visible";
        }
    }
}

TEST(ArtFilesTest, HoverIconsStandOutFromTheirNormalOnes) {
    // Each pair is normal then hover, so 601 is the hover icon of 602.
    const std::pair<int, int> pairs[] = {{400, 500}, {401, 501}, {402, 502}, {403, 503},
                                         {404, 504}, {405, 505}, {602, 601}};
    for (auto [normalId, hoverId] : pairs) {
        const std::vector<IconImage> normal = parseIcon(iconName(normalId));
        const std::vector<IconImage> hover = parseIcon(iconName(hoverId));
        ASSERT_EQ(normal.size(), 1u);
        ASSERT_EQ(hover.size(), 1u);
        // Coloured where the normal one is quiet, with a glow that spreads past the glyph.
        EXPECT_GT(colourfulness(hover[0]), colourfulness(normal[0]) * 1.5) << hoverId;
        EXPECT_GT(visiblePixels(hover[0]), visiblePixels(normal[0])) << hoverId;
    }
}

}  // namespace
