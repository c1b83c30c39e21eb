/*
 * Creates the game-over dialog from its resource and attaches its OK button as a BitmapButton.
 */
#include "GameOverDialog.h"

#include "resource.h"

GameOverDialog::GameOverDialog(HWND owner) : Dialog(IDD_GAME_OVER, owner) {}

bool GameOverDialog::onInitDialog() {
    // Returning true lets the dialog give the default focus.
    okButton_.attach(handle(), IDOK);
    return true;
}
