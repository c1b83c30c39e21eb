/*
 * Encodes Windows BMP files. writeHeaders writes the 14-byte file header and 40-byte info header,
 * using sizes derived from width, height and bit depth. The two encoders then append the optional
 * colour table and the pixel rows, bottom row first, each padded with zeros.
 */
#include "BmpFile.h"

#include "ByteWriter.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 pixels per inch

// Rounds up to a multiple of four: 90 bytes (30 pixels at 24 bits) becomes 92.
std::uint32_t paddedRow(int bytes) {
    return (static_cast<std::uint32_t>(bytes) + 3u) & ~3u;
}

void writeHeaders(ByteWriter& out, int width, int height, int bitsPerPixel,
                  std::uint32_t paletteEntries) {
    const std::uint32_t imageSize = paddedRow(width * bitsPerPixel / 8) * height;
    // For an 8-bit file this is 14 + 40 + 256 × 4 = 1078; for 24-bit it is 54.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
    out.u8('B');
    out.u8('M');
    out.u32(offset + imageSize);
    out.u32(0);
    out.u32(offset);
    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height);  // positive: bottom-up
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(0);  // BI_RGB
    out.u32(imageSize);
    out.i32(kPixelsPerMetre);
    out.i32(kPixelsPerMetre);
    out.u32(paletteEntries);
    out.u32(0);
}

}  // namespace

std::vector<std::uint8_t> BmpFile::trueColour(const Canvas& canvas) {
    ByteWriter out;
    writeHeaders(out, canvas.width(), canvas.height(), 24, 0);
    const std::uint32_t rowBytes = paddedRow(canvas.width() * 3);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba& c = canvas.at(x, y);
            // Each channel is multiplied by alpha, which composites the pixel over black; byte
            // order is blue, green, red.
            out.u8(toByte(c.b * c.a));
            out.u8(toByte(c.g * c.a));
            out.u8(toByte(c.r * c.a));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(canvas.width()) * 3; pad < rowBytes;
             ++pad) {
            out.u8(0);
        }
    }
    return out.take();
}

std::vector<std::uint8_t> BmpFile::paletted(const IndexedPicture& picture) {
    ByteWriter out;
    writeHeaders(out, picture.width, picture.height, 8, 256);
    for (std::size_t i = 0; i < 256; ++i) {
        const std::array<std::uint8_t, 3> entry =
            i < picture.palette.size() ? picture.palette[i] : std::array<std::uint8_t, 3>{};
        // Colour table entries are stored blue, green, red and a zero reserved byte.
        out.u8(entry[2]);
        out.u8(entry[1]);
        out.u8(entry[0]);
        out.u8(0);
    }
    const std::uint32_t rowBytes = paddedRow(picture.width);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            // indices are stored top row first, so reading row y from the bottom flips them into
            // BMP order.
            out.u8(picture.indices[static_cast<std::size_t>(y * picture.width + x)]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(picture.width); pad < rowBytes; ++pad) {
            out.u8(0);
        }
    }
    return out.take();
}
