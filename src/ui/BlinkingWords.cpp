#include "BlinkingWords.h"

namespace {
const COLORREF kBlinkColour = RGB(250, 10, 0);
const COLORREF kBlinkOtherColour = RGB(250, 10, 130);
}  // namespace

void BlinkingWords::blink() {
    setTextColour(otherPhase_ ? kBlinkOtherColour : kBlinkColour, true);
    otherPhase_ = !otherPhase_;
}

bool BlinkingWords::dispatch(const Message& message, LRESULT& result) {
    switch (message.id) {
        case WM_NCHITTEST:
            result = HTTRANSPARENT;
            return true;
        case BM_SETSTATE:
            // The keyboard would otherwise press them: Space while they have the focus.
            result = 0;
            return true;
        default:
            return BitmapButton::dispatch(message, result);
    }
}
