/*
 * Holds LogPixels under HKCU\Control Panel\Desktop at a given value while the object lives: the
 * constructor remembers any earlier DWORD and writes the new value, and the destructor writes the
 * old value back or deletes the value when there was none.
 */
#include "ScreenDpiSetting.h"

namespace {
const wchar_t kKey[] = L"Control Panel\\Desktop";
const wchar_t kValue[] = L"LogPixels";

bool writeDpi(DWORD dpi) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &dpi, sizeof dpi) ==
           ERROR_SUCCESS;
}
}  // namespace

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS) {
        previous_ = value;
    }
    applied_ = writeDpi(dpi);
}

ScreenDpiSetting::~ScreenDpiSetting() {
    if (previous_) {
        writeDpi(*previous_);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    }
}
