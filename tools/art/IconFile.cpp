/*
 * Packs canvases into an icon file: a 6-byte header, a 16-byte directory entry per image, then
 * each image as a 40-byte bitmap header, bottom-up BGRA rows and a 1-bit transparency mask. encode
 * builds every image's bytes first, because the entries need their sizes to compute offsets.
 */
#include "IconFile.h"

#include "ByteWriter.h"

namespace {

constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Mask rows are padded to whole 32-bit words: widths 16 and 32 both take 4 bytes, width 33 takes
// 8.
std::uint32_t maskRowBytes(int width) {
    return ((static_cast<std::uint32_t>(width) + 31u) / 32u) * 4u;
}

std::vector<std::uint8_t> imageData(const Canvas& canvas) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::uint32_t colourBytes = static_cast<std::uint32_t>(width * height * 4);
    const std::uint32_t maskBytes = maskRowBytes(width) * static_cast<std::uint32_t>(height);
    ByteWriter out;
    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height * 2);  // colour rows followed by mask rows
    out.u16(1);
    out.u16(32);
    out.u32(0);
    // A 16 x 16 image comes to 40 + 1024 + 64 = 1128 bytes in all, a 32 x 32 one to 40 + 4096 +
    // 128 = 4264.
    out.u32(colourBytes + maskBytes);
    out.i32(0);
    out.i32(0);
    out.u32(0);
    out.u32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgba& c = canvas.at(x, y);
            const std::uint8_t alpha = toByte(c.a);
            // Fully transparent pixels are stored black so that the mask alone draws them right.
            out.u8(alpha ? toByte(c.b) : 0);
            out.u8(alpha ? toByte(c.g) : 0);
            out.u8(alpha ? toByte(c.r) : 0);
            out.u8(alpha);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRowBytes(width), 0);
        for (int x = 0; x < width; ++x) {
            if (toByte(canvas.at(x, y).a) == 0) {
                // A set bit marks a transparent pixel, the leftmost pixel in the top bit: x = 9
                // sets 0x40 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.append(row);
    }
    return out.take();
}

}  // namespace

std::vector<std::uint8_t> IconFile::encode(const std::vector<Canvas>& images) {
    std::vector<std::vector<std::uint8_t>> data;
    for (const Canvas& image : images) {
        data.push_back(imageData(image));
    }
    ByteWriter out;
    out.u16(0);
    out.u16(1);  // icon, not cursor
    out.u16(static_cast<std::uint16_t>(images.size()));
    // The first image follows the directory: with two images it starts at 6 + 32 = 38.
    std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Truncated to one byte, so a 256-pixel side is stored as 0, which the format reads as
        // 256.
        out.u8(static_cast<std::uint8_t>(images[i].width()));
        out.u8(static_cast<std::uint8_t>(images[i].height()));
        out.u8(0);  // no colour table
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(static_cast<std::uint32_t>(data[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& bytes : data) {
        out.append(bytes);
    }
    return out.take();
}
