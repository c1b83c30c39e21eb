#pragma once

#include "framework/MessageMap.h"
#include "framework/Window.h"

// The computer's progress: a smooth progress bar that keeps its own range, step and
// position and, once a picture is loaded, paints the done part of its width with that
// picture tiled instead of the standard bar. The bar is composed off screen and put on
// the screen with one copy, so frequent steps from the solver do not flicker.
//
// setPosition and step may be called from any thread: they are messages to the control,
// and the fields change only in its window's thread, where the painting reads them.
class ProgressIndicator : public Window {
  public:
    ProgressIndicator() = default;
    ~ProgressIndicator() override;

    // |upper - lower|, or 1 for an empty range.
    static int spanOf(int lower, int upper);
    static int clamped(int position, int lower, int upper);
    // One step on: past the upper end it wraps round by the range's length.
    static int stepped(int position, int step, int lower, int upper);
    // Whole percent done, truncated.
    static int percentDone(int lower, int position, int span);
    // The block of the client rectangle that shows the picture: the done fraction of the
    // width, then 1 pixel in on every side. Empty (right <= left) when nothing shows.
    static RECT pictureRect(const RECT& client, int lower, int position, int span);

    bool create(const RECT& rect, HWND parent, int id);
    // Returns PBM_SETRANGE's result (the previous range).
    LRESULT setRange(int lower, int upper);
    void setStep(int step);
    void setPosition(int position);
    void step();
    // A bitmap resource id, or 0 for none. False when the picture could not be loaded; the
    // standard bar is painted then.
    bool setPicture(int resourceId, bool redraw);

    bool hasPicture() const { return picture_ != nullptr; }
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int span() const { return span_; }
    int stepSize() const { return step_; }
    int position() const { return position_; }

    bool dispatch(const Message& message, LRESULT& result) override;

  private:
    // Our own range message, so that setRange also goes through the window's thread.
    static constexpr UINT kSetRange = WM_APP + 1;

    static const MessageMap<ProgressIndicator>& messageMap();
    LRESULT onPaint(const Message& message);
    LRESULT onEraseBackground(const Message& message);
    LRESULT onSetRange(const Message& message);
    LRESULT onSetStep(const Message& message);
    LRESULT onSetPosition(const Message& message);
    LRESULT onStep(const Message& message);
    void releasePicture();
    void paintPicture(HDC dc);

    int lower_ = 0;
    int upper_ = 100;
    int span_ = 100;
    int step_ = 10;
    int position_ = 0;
    HBITMAP picture_ = nullptr;
    HPALETTE palette_ = nullptr;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
