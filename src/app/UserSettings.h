#pragma once

// The player's choices that outlive a run, kept per user in the registry
// (HKEY_CURRENT_USER\Software\Tsvetnyak), never in the record file. A value that cannot be
// read counts as the default, and one that cannot be written is simply not kept.
class UserSettings {
  public:
    static constexpr const wchar_t* kKey = L"Software\\Tsvetnyak";
    static constexpr const wchar_t* kShapesValue = L"ShapesOnBlocks";

    // Off unless the player has switched it on.
    static bool shapesOnBlocks();
    static void setShapesOnBlocks(bool on);
};
