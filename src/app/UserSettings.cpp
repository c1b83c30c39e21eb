/*
 * Keeps the shapes-on-blocks choice as a DWORD under the user's registry key; a missing or
 * unreadable value reads as off, and a failed write is ignored.
 */
#include "UserSettings.h"

#include <windows.h>

bool UserSettings::shapesOnBlocks() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kShapesValue, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return false;
    }
    return value != 0;
}

void UserSettings::setShapesOnBlocks(bool on) {
    const DWORD value = on ? 1 : 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kShapesValue, REG_DWORD, &value, sizeof value);
}
