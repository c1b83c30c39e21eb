// Message boxes in the program's colours, and the message table's routing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ScreenPixels.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "framework/AppColours.h"
#include "framework/ColouredMessageBox.h"
#include "framework/MessageMap.h"

namespace {

// The look of one message box: found stays false when no box turned up, corner is the client pixel
// at (2, 2), and hasWhite tells whether any client pixel equals 0xFFFFFF.
struct BoxLook {
    bool found = false;
    std::uint32_t corner = 0;
    bool hasWhite = false;
};

// Finds this process's message box with the caption, looks at it until it looks as
// expected (or the time is up: the last look is kept) and cancels it.
BoxLook lookAtAndCancel(const std::wstring& caption, bool (*expected)(const BoxLook&)) {
    BoxLook look;
    // "#32770" is the window class that message boxes use; the search is limited to this process
    // and gives up after kPatience, returning a look with found still false.
    HWND box = WindowQueries::waitForWindow(GetCurrentProcessId(), L"#32770", caption, kPatience);
    if (box == nullptr) {
        return look;
    }
    look.found = true;
    // Each capture is judged afresh: hasWhite restarts at false, so white seen in an earlier
    // capture cannot carry over into the kept look.
    const auto lookAt = [&look](const Raster& client) {
        look.corner = client.pixel(2, 2);
        look.hasWhite = false;
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x) {
                look.hasWhite = look.hasWhite || client.pixel(x, y) == 0xFFFFFFu;
            }
        }
    };
    // The result of the wait is not checked: when time runs out, the look from the last capture is
    // what the test asserts on.
    ScreenPixels::waitForClient(box, [&](const Raster& client) {
        lookAt(client);
        return expected(look);
    });
    // The box is posted IDCANCEL rather than sent it, so this watcher thread never blocks on the
    // box's thread; closing it ends the modal loop on the main thread.
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    return look;
}

TEST(ColouredMessageBoxTest, TheBoxIsBlackWithWhiteTextAndTheHookGoesWithIt) {
    AppColours::set(RGB(0, 0, 0), RGB(255, 255, 255));
    BoxLook coloured;
    // The box blocks the thread that shows it until it closes, so it has to be inspected and
    // cancelled from a second thread.
    std::thread watcher([&] {
        coloured = lookAtAndCancel(L"Внимание!", [](const BoxLook& look) {
            return look.corner == 0x000000u && look.hasWhite;
        });
    });
    const int answer =
        ColouredMessageBox::show(nullptr, L"Проверка цвета", L"Внимание!", MB_OKCANCEL);
    // The watcher writes coloured, so it is read only after the join.
    watcher.join();
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_TRUE(coloured.found);
    EXPECT_EQ(coloured.corner, 0x000000u);
    EXPECT_TRUE(coloured.hasWhite);

    // A box shown without it keeps the system's look: the hook was this box's only.
    BoxLook plain;
    // A second box, shown by a plain MessageBoxW after the coloured one has closed, must keep a
    // non-black corner: the colouring did not outlast its own box.
    std::thread plainWatcher([&] {
        plain = lookAtAndCancel(L"Обычное",
                                [](const BoxLook& look) { return look.corner != 0x000000u; });
    });
    MessageBoxW(nullptr, L"Без цвета", L"Обычное", MB_OKCANCEL);
    plainWatcher.join();
    ASSERT_TRUE(plain.found);
    EXPECT_NE(plain.corner, 0x000000u);
}

// Each handler appends its own tag to log, and the message handlers return distinct values, so a
// case can tell which one ran.
class Recorder {
  public:
    LRESULT onPaint(const Message&) {
        log += "paint;";
        return 5;
    }
    LRESULT onFirstTimer(const Message&) {
        log += "first;";
        return 1;
    }
    LRESULT onSecondTimer(const Message&) {
        log += "second;";
        return 2;
    }
    void onNew() { log += "new;"; }
    void onNewDoubleClicked() { log += "new twice;"; }
    std::string log;
};

TEST(MessageMapTest, RoutesByMessageAndByControlIdWithItsNotification) {
    using Map = MessageMap<Recorder>;
    const Map map{
        Map::message(WM_PAINT, &Recorder::onPaint),
        Map::message(WM_TIMER, &Recorder::onFirstTimer),
        Map::message(WM_TIMER, &Recorder::onSecondTimer),
        Map::command(200, &Recorder::onNew),
        Map::command(200, &Recorder::onNewDoubleClicked, BN_DOUBLECLICKED),
    };
    // result starts each case at -1, so -1 means dispatch left it untouched; the command handlers
    // return nothing, and their rows expect 0.
    struct Case {
        UINT message;
        WPARAM wParam;
        bool handled;
        LRESULT result;
        const char* log;
    };
    // Per this table, a command row given no notification takes id 200 with BN_CLICKED but not
    // with EN_CHANGE, and a row naming BN_DOUBLECLICKED takes only that notification.
    const Case cases[] = {
        {WM_PAINT, 0, true, 5, "paint;"},
        {WM_TIMER, 1, true, 1, "first;"},  // the first matching row wins
        {WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), true, 0, "new;"},
        {WM_COMMAND, MAKEWPARAM(200, BN_DOUBLECLICKED), true, 0, "new twice;"},
        {WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), false, -1, ""},
        {WM_COMMAND, MAKEWPARAM(200, EN_CHANGE), false, -1, ""},
        {WM_SIZE, 0, false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // A fresh recorder for each case, so its log holds only that case's calls.
        Recorder recorder;
        LRESULT result = -1;
        EXPECT_EQ(map.dispatch(recorder, Message{nullptr, c.message, c.wParam, 0}, result),
                  c.handled);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(recorder.log, c.log);
    }
}

}  // namespace
