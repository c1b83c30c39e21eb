// The computer player's two controls: the smartness track bar with its tooltip, and the
// progress indicator that paints the done part of its width with the level's picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "ComputerFixture.h"
#include "InputFence.h"
#include "PointerDrag.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "app/CellPictures.h"
#include "ui/ProgressIndicator.h"

namespace {

const std::wstring kSliderName = L"Сообразительность компьютера";

// ---- The indicator's arithmetic, on its own ------------------------------------------

struct PaintCase {
    int position;
    int width;  // of the picture on the screen, from x = 2
};

// Range 0..420 on a 175 x 14 control: a hundredth held as a float leaves a full bar one
// pixel short, and the picture sits 1 pixel inside the filled part on every side.
const PaintCase kPaintCases[] = {
    {0, 0},   {1, 0},    {8, 0},    {9, 1},     {10, 1},    {69, 25},
    {70, 25}, {140, 55}, {210, 85}, {350, 143}, {419, 171}, {420, 172},
};

TEST(ProgressIndicatorGeometry, PictureWidthAtThePositionsOfTheRun) {
    const RECT client{0, 0, 175, 14};
    for (const PaintCase& c : kPaintCases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        const RECT rect = ProgressIndicator::pictureRect(client, 0, c.position, 420);
        EXPECT_EQ(std::max(0, static_cast<int>(rect.right - rect.left)), c.width);
        EXPECT_EQ(rect.left, 1);
        EXPECT_EQ(rect.top, 1);
        EXPECT_EQ(rect.bottom, 13);
    }
}

TEST(ProgressIndicatorGeometry, PercentIsTruncated) {
    EXPECT_EQ(ProgressIndicator::percentDone(0, 8, 420), 1);
    EXPECT_EQ(ProgressIndicator::percentDone(0, 9, 420), 2);
    EXPECT_EQ(ProgressIndicator::percentDone(0, 70, 420), 16);
    EXPECT_EQ(ProgressIndicator::percentDone(0, 210, 420), 50);
    EXPECT_EQ(ProgressIndicator::percentDone(0, 420, 420), 100);
    // The lower end counts by its size, whatever its sign.
    EXPECT_EQ(ProgressIndicator::percentDone(-50, 0, 100), 50);
}

TEST(ProgressIndicatorGeometry, FilledPastTheRightEdgeStopsOnePixelShort) {
    // 150 % of the width: the filled part is cut at the edge minus one.
    const RECT rect = ProgressIndicator::pictureRect(RECT{0, 0, 100, 10}, 0, 150, 100);
    EXPECT_EQ(rect.right, 98);
}

TEST(ProgressIndicatorGeometry, PositionsClampAndStepsWrap) {
    EXPECT_EQ(ProgressIndicator::clamped(-5, 0, 420), 0);
    EXPECT_EQ(ProgressIndicator::clamped(421, 0, 420), 420);
    EXPECT_EQ(ProgressIndicator::clamped(300, 0, 420), 300);
    EXPECT_EQ(ProgressIndicator::stepped(420, 1, 0, 420), 1);
    EXPECT_EQ(ProgressIndicator::stepped(419, 1, 0, 420), 420);
    EXPECT_EQ(ProgressIndicator::stepped(95, 10, 10, 100), 15);
    EXPECT_EQ(ProgressIndicator::spanOf(0, 420), 420);
    EXPECT_EQ(ProgressIndicator::spanOf(420, 0), 420);
    EXPECT_EQ(ProgressIndicator::spanOf(7, 7), 1);
}

// ---- In the window ---------------------------------------------------------------------

class ComputerControlsTest : public ComputerFixture {
  protected:
    std::optional<std::wstring> tooltip() const {
        return WindowQueries::shownTooltipText(program.processId());
    }
    bool waitForTooltip(const std::wstring& text, DWORD timeoutMs = kPatience) const {
        return waitUntil([&] { return tooltip() == text; }, timeoutMs);
    }

    // Screen points of the track bar's ticks, levels 1..4, found in its lowest lit row.
    // Waits until the track bar is on the screen.
    std::vector<POINT> tickPoints() const {
        std::vector<POINT> points;
        waitUntil([&] {
            points = tickPointsShown();
            return points.size() == 4;
        });
        return points;
    }
    std::vector<POINT> tickPointsShown() const {
        const HWND slider = control(kSlider);
        const Raster pixels = ScreenPixels::captureClient(slider);
        const std::uint32_t background = pixels.pixel(0, 0);
        for (int y = pixels.height() - 1; y >= 0; --y) {
            std::vector<int> runs;
            bool inRun = false;
            int runStart = 0;
            for (int x = 0; x <= pixels.width(); ++x) {
                const bool lit = x < pixels.width() && pixels.pixel(x, y) != background;
                if (lit && !inRun) {
                    runStart = x;
                } else if (!lit && inRun) {
                    runs.push_back((runStart + x - 1) / 2);
                }
                inRun = lit;
            }
            if (runs.size() == 4) {
                std::vector<POINT> points;
                const RECT client = WindowQueries::windowRect(slider);
                for (int x : runs) {
                    // The thumb stands over its tick, in the middle of the bar's height.
                    points.push_back(POINT{client.left + x, (client.top + client.bottom) / 2});
                }
                return points;
            }
        }
        return {};
    }
};

TEST_F(ComputerControlsTest, TheTrackBarStartsAtTwoAndNamesItselfAtRest) {
    EXPECT_EQ(SendMessageW(control(kSlider), TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(control(kSlider), TBM_GETRANGEMAX, 0, 0), 4);
    EXPECT_EQ(smartness(), 2);
    const auto ticks = tickPoints();
    ASSERT_EQ(ticks.size(), 4u) << "the ticks are not on the screen";
    UserInput::moveTo(POINT{(ticks[2].x + ticks[3].x) / 2, ticks[2].y});
    EXPECT_TRUE(waitForTooltip(kSliderName));
}

TEST_F(ComputerControlsTest, DraggingTheThumbShowsTheLevelUntilTheButtonIsReleased) {
    setSmartness(3);
    const auto ticks = tickPoints();
    ASSERT_EQ(ticks.size(), 4u);
    PointerDrag::pressLeft(ticks[2]);
    PointerDrag::moveWhileHeld(ticks[2], POINT{ticks[2].x, ticks[2].y + 1});
    EXPECT_TRUE(waitForTooltip(L"3"));
    PointerDrag::moveWhileHeld(POINT{ticks[2].x, ticks[2].y + 1}, ticks[3]);
    EXPECT_TRUE(waitUntil([&] { return smartness() == 4; }, kPatience));
    EXPECT_TRUE(waitForTooltip(L"4"));
    PointerDrag::releaseLeft();
    PointerDrag::moveWhileHeld(ticks[3], POINT{ticks[3].x - 2, ticks[3].y});
    EXPECT_TRUE(waitForTooltip(kSliderName));
    EXPECT_EQ(smartness(), 4);
}

// A drag shows the level only with the left button alone. The modifier flags come with
// the moves themselves: the moves are posted to the track bar with them, since a key held
// through the input queue does not stay in the flags of the display's pointer events.
TEST_F(ComputerControlsTest, ADragWithAModifierOrASecondButtonLeavesTheTooltipAlone) {
    const struct {
        UINT extra;
        const char* name;
    } kModifiers[] = {
        {MK_SHIFT, "Shift"},
        {MK_CONTROL, "Ctrl"},
        {MK_RBUTTON, "right button"},
        {MK_MBUTTON, "middle button"},
    };
    // Read before any tooltip can cover them.
    const auto ticks = tickPoints();
    ASSERT_EQ(ticks.size(), 4u);
    for (const auto& modifier : kModifiers) {
        SCOPED_TRACE(modifier.name);
        setSmartness(3);
        PointerDrag::pressLeft(ticks[2]);
        PointerDrag::moveWhileHeld(ticks[2], POINT{ticks[2].x, ticks[2].y + 1});
        EXPECT_TRUE(waitForTooltip(L"3"));
        POINT target = ticks[3];
        ScreenToClient(control(kSlider), &target);
        // The control moves the thumb after the move has been seen: the second move finds
        // the new level.
        for (int step = 0; step < 2; ++step) {
            PostMessageW(control(kSlider), WM_MOUSEMOVE, MK_LBUTTON | modifier.extra,
                         MAKELPARAM(target.x, target.y + step));
        }
        const bool moved = waitUntil([&] { return smartness() == 4; }, kPatience);
        // The move that set the level has been handled to its end, tooltip and all.
        EXPECT_TRUE(InputFence::finishCurrentMessage(control(kSlider)));
        const auto shown = tooltip();
        PointerDrag::releaseLeft();
        EXPECT_TRUE(moved) << "the thumb did not follow";
        EXPECT_TRUE(!shown || *shown == L"3")
            << "the tooltip read " << testing::PrintToString(*shown);
        EXPECT_TRUE(waitForTooltip(kSliderName));
    }
}

// The picture of level 1 (bitmap 607), from the program's own file.
Raster progressPicture() {
    HMODULE program =
        LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Raster picture;
    if (program == nullptr) {
        return picture;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(program, MAKEINTRESOURCEW(607), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap != nullptr) {
        picture = CellPictures::fromBitmap(bitmap);
        DeleteObject(bitmap);
    }
    FreeLibrary(program);
    return picture;
}

// Columns from x = 2 on whose 12 visible rows show the picture tiled from its origin.
int paintedWidth(const Raster& screen, const Raster& picture) {
    int width = 0;
    for (int x = 2; x < screen.width(); ++x, ++width) {
        for (int y = 2; y < 14 && y < screen.height(); ++y) {
            const std::uint32_t expected =
                picture.pixel((x - 2) % picture.width(), (y - 2) % picture.height()) & 0xFFFFFFu;
            if ((screen.pixel(x, y) & 0xFFFFFFu) != expected) {
                return width;
            }
        }
    }
    return width;
}

TEST_F(ComputerControlsTest, TheIndicatorPaintsTheLevelsPictureOverTheDoneFraction) {
    const Raster picture = progressPicture();
    ASSERT_EQ(picture.width(), 176);
    ASSERT_EQ(picture.height(), 10);
    setSmartness(1);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(60000));
    // The run has left the level's picture in the indicator: show it again and put it at
    // the positions to measure.
    const HWND progress = control(kProgress);
    ShowWindow(control(kSlider), SW_HIDE);
    ShowWindow(progress, SW_SHOW);
    for (const PaintCase& c : kPaintCases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        SendMessageW(progress, PBM_SETPOS, static_cast<WPARAM>(c.position), 0);
        UpdateWindow(progress);
        EXPECT_TRUE(waitUntil(
            [&] { return paintedWidth(ScreenPixels::captureClient(progress), picture) == c.width; },
            kPatience))
            << "painted " << paintedWidth(ScreenPixels::captureClient(progress), picture);
    }
    // Past the upper end the position stops at it.
    SendMessageW(progress, PBM_SETPOS, 500, 0);
    EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 420);
}

}  // namespace
