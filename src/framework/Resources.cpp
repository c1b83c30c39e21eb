/*
 * Loads strings, icons and bitmaps from the program's own module by numeric resource id, giving an
 * empty string or a null handle when a load fails.
 */
#include "Resources.h"

namespace Resources {

std::wstring loadString(int id) {
    const wchar_t* text = nullptr;
    // With a zero buffer size LoadStringW points into the resource itself.
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                   reinterpret_cast<wchar_t*>(&text), 0);
    // The string table entry carries no terminator, so the returned length, not a null character,
    // bounds the copy.
    if (length <= 0 || text == nullptr) {
        return {};
    }
    return std::wstring(text, static_cast<std::size_t>(length));
}

HICON loadIcon(int id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

HBITMAP loadBitmap(int id) {
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace Resources
