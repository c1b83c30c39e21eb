// The command buttons' handlers (200..205) and the two stops that keep the computer
// player in step with the board.
#include "MainDialog.h"

bool MainDialog::interruptReplay() {
    return true;
}

bool MainDialog::stopComputer() {
    return true;
}

void MainDialog::onNewGame() {}

void MainDialog::onLoadGame() {}

void MainDialog::onSaveGame() {}

void MainDialog::onUndo() {}

void MainDialog::onRecords() {}

void MainDialog::onRules() {}
