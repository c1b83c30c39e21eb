#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// An editable copy of a dialog template resource (DIALOG or DIALOGEX). The system reads
// the font from the template, so a dialog whose font depends on the screen changes it here
// before the dialog is created.
class DialogTemplate {
  public:
    // Empty when the resource is missing or malformed.
    static DialogTemplate load(HINSTANCE module, int id);

    bool empty() const { return bytes_.empty(); }
    const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }
    DWORD style() const;
    void setStyle(DWORD style);
    POINT position() const;
    // The template's font (DS_SETFONT is added when it had none).
    bool setFont(const std::wstring& face, int pointSize);
    // The font at the size that gives about as many pixels on this screen as pointsAt96
    // gives at 96 pixels per inch, so that the dialog keeps its size in pixels.
    bool setFontKeepingPixels(const std::wstring& face, int pointsAt96);
    int pointSize() const;

  private:
    bool extended() const;
    std::size_t headerFieldOffset(int field) const;
    // Offset of the font block (or where it would start) and the first control.
    bool locate(std::size_t& fontOffset, std::size_t& itemsOffset) const;

    std::vector<std::uint8_t> bytes_;
};
