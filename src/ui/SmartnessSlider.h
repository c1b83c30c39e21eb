#pragma once

#include <string>

#include "framework/MessageMap.h"
#include "framework/ToolTip.h"
#include "framework/Window.h"

// The track bar that sets how hard the computer thinks (1..4). Its tooltip names the
// control at rest and shows the level from a press of the left button until its release.
class SmartnessSlider : public Window {
  public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 4;
    static constexpr int kStartLevel = 2;

    SmartnessSlider() = default;
    ~SmartnessSlider() override;

    // Creates the track bar with a tick at every level, the range 1..4, the level 2 and the
    // name tooltip.
    bool create(const RECT& rect, HWND parent, int id);
    // Reads the position with TBM_GETPOS: safe from any thread.
    int level() const;

    void setTooltipText(const std::wstring& text, bool activate);
    void setTooltip(int stringId, bool activate);
    void showLevel();
    void ensureTooltip();
    const ToolTip& tooltip() const { return tooltip_; }

    bool preTranslateMessage(MSG& message) override;
    bool dispatch(const Message& message, LRESULT& result) override;

  private:
    // The thumb's length in pixels at 96 pixels per inch, in the control's 14 pixels.
    static constexpr int kThumbLength = 9;

    static const MessageMap<SmartnessSlider>& messageMap();
    void keepThumbVisible();
    LRESULT onLeftButtonDown(const Message& message);
    LRESULT onLeftButtonUp(const Message& message);
    LRESULT onMouseMove(const Message& message);

    ToolTip tooltip_;
    // Shared by every slider for the run: a drag changes the text only when the level
    // differs from the one shown last.
    static int lastLevelShown_;
};
