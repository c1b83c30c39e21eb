#pragma once

#include <windows.h>

#include <optional>

// Sets the screen's pixels per inch that Wine gives programs started from now on
// (HKCU\Control Panel\Desktop\LogPixels) and puts the old value back at the end.
class ScreenDpiSetting {
  public:
    explicit ScreenDpiSetting(DWORD dpi);
    ScreenDpiSetting(const ScreenDpiSetting&) = delete;
    ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;
    ~ScreenDpiSetting();

    bool applied() const { return applied_; }

  private:
    std::optional<DWORD> previous_;
    bool applied_ = false;
};
