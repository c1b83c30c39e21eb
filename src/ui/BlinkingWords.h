#pragma once

#include "BitmapButton.h"

// Words of the about note drawn like the program's buttons, blinking in two colours. They
// lead nowhere, so nothing about them may promise a click: the pointer passes through
// them to the dialog (no hover look) and they never show pressed.
class BlinkingWords : public BitmapButton {
  public:
    // Shows the next of the two colours.
    void blink();

    bool dispatch(const Message& message, LRESULT& result) override;

  private:
    bool otherPhase_ = false;
};
