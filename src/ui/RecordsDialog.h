#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>

#include "BitmapButton.h"
#include "NameEdit.h"
#include "engine/Game.h"
#include "framework/Dialog.h"

// "Лучшие игроки": the ten rows of the Game's record table, each a name button and a score
// button. Every opening offers the game's result to the table first; a new record holder
// types a name in place of the row's name button, and the table is then written to its
// file. Clicking a filled row offers a duel on that record's layout.
//
// The modal run ends with kDuelAccepted (the Game has been dealt the record's layout),
// IDOK (Enter while no name is being typed) or IDCANCEL (Escape, the close box).
//
// Like the main window, it keeps its size in pixels whatever the screen's pixels per
// inch: its font is sized for the screen.
class RecordsDialog : public Dialog {
  public:
    static constexpr INT_PTR kDuelAccepted = 3;
    // Taken around every use of the Game's position (a replay may drive it meanwhile).
    using GameLock = std::function<std::unique_lock<std::mutex>()>;
    // Runs before a duel is dealt, so that nothing else goes on changing the Game.
    using BeforeDuel = std::function<void()>;

    explicit RecordsDialog(Game& game, GameLock lock = {}, BeforeDuel beforeDuel = {},
                           HWND owner = nullptr);

    bool dispatch(const Message& message, LRESULT& result) override;

    // The 1-based place this opening entered, 0 when none.
    int newPlace() const { return newPlace_; }

  protected:
    void prepareTemplate(DialogTemplate& dialogTemplate) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;

  private:
    static const MessageMap<RecordsDialog>& messageMap();
    LRESULT onEditColour(const Message& message);
    LRESULT onSysColourChange(const Message& message);
    // The row (0..9) whose name or score button has this id.
    static std::optional<int> rowOfButton(int controlId);

    std::unique_lock<std::mutex> lockGame();
    void showNameField(int row);
    // True when the name field was visible.
    bool hideNameField();
    void commitName();
    bool writeRecords();
    void offerDuel(int row);

    Game& game_;
    GameLock lock_;
    BeforeDuel beforeDuel_;
    std::array<BitmapButton, RecordTable::kRows> nameButtons_;
    std::array<BitmapButton, RecordTable::kRows> scoreButtons_;
    int newPlace_ = 0;
    NameEdit nameField_;
};
