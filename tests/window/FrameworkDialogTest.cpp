// The framework's dialog machinery in this test process: an edited template's font, the
// modal run, centring, and the program's colours.
#include <gtest/gtest.h>

#include "ProgramUnderTest.h"
#include "ScreenPixels.h"
#include "Wait.h"
#include "framework/AppColours.h"
#include "framework/Dialog.h"
#include "framework/DialogTemplate.h"

namespace {

// The program's .exe as a resource file: its real templates.
class ProgramResources {
  public:
    // Loaded as a data file, the module's resources can be read without running its code; if the
    // path cannot be loaded, module_ is null, which the first test asserts against.
    ProgramResources()
        : module_(LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE)) {}
    ~ProgramResources() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    HMODULE module() const { return module_; }

  private:
    HMODULE module_;
};

// Runs a template for one look: what the dialog was like at its initialisation.
class ProbeDialog : public Dialog {
  public:
    // The base is given id 0; the dialog is built from the template it owns instead, through
    // runModal.
    explicit ProbeDialog(DialogTemplate dialogTemplate)
        : Dialog(0), template_(std::move(dialogTemplate)) {}

    INT_PTR doModal() override { return runModal(template_); }

    // Filled in during onInitDialog and when it ends, and read by the tests only after doModal has
    // returned.
    LOGFONTW font{};
    int controls = 0;
    std::wstring firstControlText;
    RECT placed{};
    LRESULT colourAnswer = 0;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;

  protected:
    // Records the dialog's font, counts its child windows while keeping the text of the first,
    // then asks the dialog itself for the colour answer to a static control, using a real device
    // context.
    bool onInitDialog() override {
        auto handleFont = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        GetObjectW(handleFont, sizeof font, &font);
        for (HWND child = GetWindow(handle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (controls++ == 0) {
                wchar_t text[128] = {};
                GetWindowTextW(child, text, 128);
                firstControlText = text;
            }
        }
        HDC dc = GetDC(handle());
        // The dialog's own handling of WM_CTLCOLORSTATIC sets the text and background colours on
        // dc, so both are read back before the context is released.
        colourAnswer = SendMessageW(handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(GetWindow(handle(), GW_CHILD)));
        textColour = GetTextColor(dc);
        backgroundColour = GetBkColor(dc);
        ReleaseDC(handle(), dc);
        // Posted, not handled here: the message arrives only once the modal loop is running, after
        // initialisation has finished.
        PostMessageW(handle(), WM_APP, 0, 0);
        return true;
    }
    bool dispatch(const Message& message, LRESULT& result) override {
        if (message.id == WM_APP) {
            // Shown by now: record where the modal run put it, then end.
            GetWindowRect(handle(), &placed);
            // Ending with 42 lets the test tell a run that reached this point from a failed run,
            // which returns -1.
            endDialog(42);
            result = 0;
            return true;
        }
        return Dialog::dispatch(message, result);
    }

  private:
    DialogTemplate template_;
};

TEST(FrameworkDialogTest, TheMainTemplateTakesTheFontSizeGivenToIt) {
    ProgramResources program;
    ASSERT_NE(program.module(), nullptr);
    HDC screen = GetDC(nullptr);
    // The expected lfHeight is -MulDiv(points, dpi, 72): at 96 dpi, 10 points gives -13 (960 / 72
    // = 13.33, rounded), and 12 points gives -16.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    for (int points : {12, 10, 8}) {
        SCOPED_TRACE(points);
        // The template is loaded again on each pass because the previous one was moved into its
        // dialog; every fresh copy starts at 12 points.
        DialogTemplate dialogTemplate = DialogTemplate::load(program.module(), 127);
        ASSERT_FALSE(dialogTemplate.empty());
        EXPECT_EQ(dialogTemplate.pointSize(), 12);
        ASSERT_TRUE(dialogTemplate.setFont(L"Courier New", points));
        EXPECT_EQ(dialogTemplate.pointSize(), points);
        AppColours::set(RGB(0, 0, 0), RGB(255, 255, 255));
        ProbeDialog dialog(std::move(dialogTemplate));
        EXPECT_EQ(dialog.doModal(), 42);
        EXPECT_STREQ(dialog.font.lfFaceName, L"Courier New");
        EXPECT_EQ(dialog.font.lfHeight, -MulDiv(points, dpi, 72));
        // Every control of the template survived the edit, in order.
        EXPECT_EQ(dialog.controls, 12);
        EXPECT_EQ(dialog.firstControlText, L"Статистика");
    }
}

TEST(FrameworkDialogTest, ADialogAtTheOriginIsCentredAndAnswersInTheProgramsColours) {
    ProgramResources program;
    DialogTemplate dialogTemplate = DialogTemplate::load(program.module(), 152);
    ASSERT_FALSE(dialogTemplate.empty());
    AppColours::set(RGB(0, 0, 0), RGB(255, 255, 255));
    ProbeDialog dialog(std::move(dialogTemplate));
    EXPECT_EQ(dialog.doModal(), 42);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // The left and right margins inside the work area may differ by one pixel, for odd leftovers:
    // in a 1920-wide area, a 401-wide dialog leaves 759 and 760.
    EXPECT_LE(std::abs((dialog.placed.left - area.left) - (area.right - dialog.placed.right)), 1);
    EXPECT_LE(std::abs((dialog.placed.top - area.top) - (area.bottom - dialog.placed.bottom)), 1);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(dialog.colourAnswer), AppColours::backgroundBrush());
    EXPECT_EQ(dialog.textColour, RGB(255, 255, 255));
    EXPECT_EQ(dialog.backgroundColour, RGB(0, 0, 0));
}

TEST(FrameworkDialogTest, AMissingTemplateGivesMinusOne) {
    ProgramResources program;
    EXPECT_TRUE(DialogTemplate::load(program.module(), 4321).empty());
    // Dialog's own doModal, given a template id the module lacks, returns -1 instead of showing
    // anything.
    Dialog missing(4321);
    EXPECT_EQ(missing.doModal(), -1);
}

}  // namespace
