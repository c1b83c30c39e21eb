/*
 * Loads a dialog template resource into an editable byte copy and reads or rewrites its header,
 * for both the classic and the extended layouts. locate walks the variable-length menu, class,
 * title and font fields to find where the font block and the control items begin. setFont rebuilds
 * the bytes around a new font block while keeping the items DWORD-aligned. A template that locate
 * cannot walk is emptied on load.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {
enum Field { kStyle, kItemCount, kX };

std::uint16_t readWord(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Skips a name-or-ordinal field (0, 0xFFFF + ordinal, or a zero-ended UTF-16 string).
bool skipNameOrOrdinal(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    if (offset + 2 > bytes.size()) {
        return false;
    }
    const std::uint16_t first = readWord(bytes, offset);
    if (first == 0) {
        offset += 2;
        return true;
    }
    if (first == 0xFFFF) {
        // The marker word plus a 16-bit ordinal take 4 bytes.
        offset += 4;
        return offset <= bytes.size();
    }
    // Any other first word starts a name string, which this field does not accept.
    return false;
}

bool skipString(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    while (offset + 2 <= bytes.size()) {
        const std::uint16_t unit = readWord(bytes, offset);
        offset += 2;
        if (unit == 0) {
            return true;
        }
    }
    return false;
}

bool skipNameOrString(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    if (offset + 2 > bytes.size()) {
        return false;
    }
    const std::uint16_t first = readWord(bytes, offset);
    // Class field: the zero and ordinal forms are handled as above, and anything else is read as a
    // zero-ended string.
    if (first == 0 || first == 0xFFFF) {
        return skipNameOrOrdinal(bytes, offset);
    }
    return skipString(bytes, offset);
}

std::size_t alignToDword(std::size_t offset) {
    // Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
    return (offset + 3) & ~std::size_t{3};
}
}  // namespace

DialogTemplate DialogTemplate::load(HINSTANCE module, int id) {
    DialogTemplate result;
    // Resource type 5 is RT_DIALOG.
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
    if (resource == nullptr) {
        return result;
    }
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, resource);
    if (bytes == nullptr || size < sizeof(DLGTEMPLATE)) {
        return result;
    }
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    result.bytes_.assign(begin, begin + size);
    std::size_t fontOffset = 0;
    std::size_t itemsOffset = 0;
    if (!result.locate(fontOffset, itemsOffset)) {
        // Cleared so that empty() reports a template that cannot be walked.
        result.bytes_.clear();
    }
    return result;
}

bool DialogTemplate::extended() const {
    // An extended template starts with version 1 and the signature 0xFFFF.
    return bytes_.size() >= 4 && readWord(bytes_, 0) == 1 && readWord(bytes_, 2) == 0xFFFF;
}

std::size_t DialogTemplate::headerFieldOffset(int field) const {
    // DLGTEMPLATEEX: version, signature, help id, ex style, style, count, x, y, cx, cy.
    // DLGTEMPLATE: style, ex style, count, x, y, cx, cy.
    switch (field) {
        // With a 2-byte version and signature and a 4-byte help id, ex style and style, the
        // extended header puts style at 12, the count at 16 and x at 18. The classic one puts them
        // at 0, 8 and 10.
        case kStyle:
            return extended() ? 12 : 0;
        case kItemCount:
            return extended() ? 16 : 8;
        default:
            return extended() ? 18 : 10;
    }
}

DWORD DialogTemplate::style() const {
    DWORD value = 0;
    std::memcpy(&value, bytes_.data() + headerFieldOffset(kStyle), sizeof value);
    return value;
}

void DialogTemplate::setStyle(DWORD style) {
    std::memcpy(bytes_.data() + headerFieldOffset(kStyle), &style, sizeof style);
}

POINT DialogTemplate::position() const {
    const std::size_t offset = headerFieldOffset(kX);
    // The values are cast to short so that a negative coordinate stays negative.
    return POINT{static_cast<short>(readWord(bytes_, offset)),
                 static_cast<short>(readWord(bytes_, offset + 2))};
}

bool DialogTemplate::locate(std::size_t& fontOffset, std::size_t& itemsOffset) const {
    // Skips x, y, cx and cy, four 16-bit words, to reach the menu field.
    std::size_t offset = headerFieldOffset(kX) + 8;
    if (offset > bytes_.size() || !skipNameOrOrdinal(bytes_, offset) ||
        !skipNameOrString(bytes_, offset) || !skipString(bytes_, offset)) {
        return false;
    }
    // Recorded whether or not DS_SETFONT is set: without it, this is where a new font block goes.
    fontOffset = offset;
    if (style() & DS_SETFONT) {
        // The classic form has only the point size (2 bytes); the extended form adds weight,
        // italic and character set, for 6 bytes.
        offset += extended() ? 6 : 2;
        if (offset > bytes_.size() || !skipString(bytes_, offset)) {
            return false;
        }
    }
    itemsOffset = alignToDword(offset);
    return itemsOffset <= bytes_.size() || readWord(bytes_, headerFieldOffset(kItemCount)) == 0;
}

int DialogTemplate::pointSize() const {
    std::size_t fontOffset = 0;
    std::size_t itemsOffset = 0;
    if (empty() || !locate(fontOffset, itemsOffset) || !(style() & DS_SETFONT)) {
        return 0;
    }
    return readWord(bytes_, fontOffset);
}

bool DialogTemplate::setFontKeepingPixels(const std::wstring& face, int pointsAt96) {
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Scales the size so its pixel height matches that at 96 DPI: at 144 DPI, 9 points become
    // MulDiv(96, 9, 144) = 6.
    return setFont(face, MulDiv(96, pointsAt96, screenDpi));
}

bool DialogTemplate::setFont(const std::wstring& face, int pointSize) {
    std::size_t fontOffset = 0;
    std::size_t itemsOffset = 0;
    if (empty() || !locate(fontOffset, itemsOffset)) {
        return false;
    }
    std::vector<std::uint8_t> font;
    auto appendWord = [&font](std::uint16_t word) {
        font.push_back(static_cast<std::uint8_t>(word & 0xFF));
        font.push_back(static_cast<std::uint8_t>(word >> 8));
    };
    appendWord(static_cast<std::uint16_t>(pointSize));
    if (extended()) {
        // Weight, italic and character set: keep what the template had, if anything.
        if (style() & DS_SETFONT) {
            // Copies the 4 bytes after the point size: the weight word, the italic byte and the
            // character set byte.
            font.insert(font.end(), bytes_.begin() + fontOffset + 2,
                        bytes_.begin() + fontOffset + 6);
        } else {
            appendWord(FW_NORMAL);
            font.push_back(0);
            font.push_back(DEFAULT_CHARSET);
        }
    }
    for (wchar_t unit : face) {
        appendWord(static_cast<std::uint16_t>(unit));
    }
    appendWord(0);

    // The header, menu, class and title are kept unchanged; only the font block and what follows
    // it are rebuilt.
    std::vector<std::uint8_t> edited(bytes_.begin(), bytes_.begin() + fontOffset);
    edited.insert(edited.end(), font.begin(), font.end());
    edited.resize(alignToDword(edited.size()), 0);
    // The controls start on a DWORD boundary in both copies, so their own padding holds.
    if (itemsOffset < bytes_.size()) {
        edited.insert(edited.end(), bytes_.begin() + itemsOffset, bytes_.end());
    }
    bytes_ = std::move(edited);
    // The header lies before fontOffset, so the style offset is the same in the new bytes.
    setStyle(style() | DS_SETFONT);
    return true;
}
