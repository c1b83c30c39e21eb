#include "ProgressPictures.h"

#include <cmath>
#include <cstdint>

namespace {

// Golden brown, green, blue and violet: the deeper the computer thinks, the cooler and
// richer the bar.
const Rgba kLevelColours[4] = {Rgba::bytes(196, 136, 44), Rgba::bytes(52, 176, 72),
                               Rgba::bytes(44, 116, 236), Rgba::bytes(152, 84, 228)};

// Brightness of each row. The display shows 12 rows, the strip's 10 and then its first two
// again, so the first two rows are the dark edge that also closes the bar at the bottom.
constexpr float kRowTone[ProgressPictures::kHeight] = {0.20f, 0.30f, 0.90f, 0.80f, 0.68f,
                                                       0.62f, 0.56f, 0.50f, 0.42f, 0.32f};

// Stripes lean at 45 degrees with a period of 10 pixels, the strip's height, so that the
// repeated rows carry them on without a break.
constexpr float kStripePeriod = 10;

float stripeCoverage(int x, int y) {
    const float along = std::fmod(x + y + 1.0f, kStripePeriod);
    const float fromMiddle = std::abs(along - kStripePeriod / 4) - kStripePeriod / 4;
    return clamp01(0.5f - fromMiddle / 1.4142f);
}

// A small fixed grain so the strip reads as a texture rather than a flat fill.
float grain(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f) * 0.05f;
}

Rgba shade(Rgba base, float tone) {
    constexpr float kBaseTone = 0.6f;
    if (tone < kBaseTone) {
        return mix(darker(base, 0.82f), base, tone / kBaseTone);
    }
    return mix(base, lighter(base, 0.75f), (tone - kBaseTone) / (1 - kBaseTone));
}

}  // namespace

IndexedPicture ProgressPictures::level(int smartness) {
    const Rgba base = kLevelColours[smartness - 1];
    IndexedPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    // The palette is one ramp of the level's colour from deep shade to near white; a
    // pixel's index is its tone.
    for (int i = 0; i < 256; ++i) {
        const Rgba c = shade(base, i / 255.0f);
        picture.palette.push_back({toByte(c.r), toByte(c.g), toByte(c.b)});
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float rowTone = kRowTone[y];
            const float stripes = stripeCoverage(x, y) * 0.12f * (y >= 2 ? 1.0f : 0.4f);
            const float tone = clamp01(rowTone + stripes + grain(x, y));
            picture.indices.push_back(static_cast<std::uint8_t>(std::lround(tone * 255)));
        }
    }
    return picture;
}

Canvas ProgressPictures::toCanvas(const IndexedPicture& picture) {
    Canvas canvas(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto& entry =
                picture.palette[picture.indices[static_cast<std::size_t>(y * picture.width + x)]];
            canvas.set(x, y, Rgba::bytes(entry[0], entry[1], entry[2]));
        }
    }
    return canvas;
}
