#include "SmartnessSlider.h"

#include <commctrl.h>

#include "framework/Resources.h"
#include "resource.h"

int SmartnessSlider::lastLevelShown_ = 0;

SmartnessSlider::~SmartnessSlider() {
    tooltip_.destroy();
}

const MessageMap<SmartnessSlider>& SmartnessSlider::messageMap() {
    using Map = MessageMap<SmartnessSlider>;
    static const Map map{
        Map::message(WM_LBUTTONDOWN, &SmartnessSlider::onLeftButtonDown),
        Map::message(WM_LBUTTONUP, &SmartnessSlider::onLeftButtonUp),
        Map::message(WM_MOUSEMOVE, &SmartnessSlider::onMouseMove),
    };
    return map;
}

bool SmartnessSlider::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Window::dispatch(message, result);
}

bool SmartnessSlider::create(const RECT& rect, HWND parent, int id) {
    if (!Window::create(TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, rect, parent,
                        id)) {
        return false;
    }
    SendMessageW(handle(), TBM_SETRANGEMIN, TRUE, kMinLevel);
    SendMessageW(handle(), TBM_SETRANGEMAX, TRUE, kMaxLevel);
    SendMessageW(handle(), TBM_SETPOS, TRUE, kStartLevel);
    keepThumbVisible();
    setTooltip(IDS_TIP_SMARTNESS, true);
    return true;
}

void SmartnessSlider::keepThumbVisible() {
    // The control works out its thumb from its height less margins that grow with the
    // screen's pixels per inch: in our 14 pixels it shrinks to a speck. Below the length
    // it has at 96 pixels per inch it is held at that length.
    if (SendMessageW(handle(), TBM_GETTHUMBLENGTH, 0, 0) >= kThumbLength) {
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(handle(), GWL_STYLE);
    SetWindowLongPtrW(handle(), GWL_STYLE, style | TBS_FIXEDLENGTH);
    SendMessageW(handle(), TBM_SETTHUMBLENGTH, kThumbLength, 0);
}

int SmartnessSlider::level() const {
    return static_cast<int>(SendMessageW(handle(), TBM_GETPOS, 0, 0));
}

bool SmartnessSlider::preTranslateMessage(MSG& message) {
    if (message.hwnd == handle()) {
        ensureTooltip();
        tooltip_.relayEvent(message);
    }
    return Window::preTranslateMessage(message);
}

void SmartnessSlider::ensureTooltip() {
    if (!tooltip_.exists()) {
        tooltip_.create(handle());
    }
}

void SmartnessSlider::setTooltipText(const std::wstring& text, bool activate) {
    if (text.empty()) {
        return;
    }
    ensureTooltip();
    if (tooltip_.toolCount() == 0) {
        tooltip_.addTool(1, clientRect(), text);
    }
    tooltip_.setToolText(1, text);
    tooltip_.activate(activate);
}

void SmartnessSlider::setTooltip(int stringId, bool activate) {
    setTooltipText(Resources::loadString(stringId), activate);
}

void SmartnessSlider::showLevel() {
    setTooltipText(std::to_wstring(level()), true);
}

// The level before the control moves the thumb: a click beside the thumb moves it only
// after this, and the drag that follows shows the new level.
LRESULT SmartnessSlider::onLeftButtonDown(const Message& message) {
    showLevel();
    return defaultProcedure(message);
}

LRESULT SmartnessSlider::onLeftButtonUp(const Message& message) {
    setTooltip(IDS_TIP_SMARTNESS, true);
    return defaultProcedure(message);
}

LRESULT SmartnessSlider::onMouseMove(const Message& message) {
    // Only a drag with the left button alone: Shift, Ctrl or a second button leave the text.
    if (message.keys() == MK_LBUTTON) {
        const int position = level();
        if (position != lastLevelShown_) {
            showLevel();
            lastLevelShown_ = position;
        }
    }
    return defaultProcedure(message);
}
