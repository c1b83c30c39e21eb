#pragma once

#include "BitmapButton.h"
#include "framework/Dialog.h"

// "Конец Игры ": announces the end of a game; its one OK button is a BitmapButton.
class GameOverDialog : public Dialog {
  public:
    explicit GameOverDialog(HWND owner = nullptr);

  protected:
    bool onInitDialog() override;

  private:
    BitmapButton okButton_;
};
