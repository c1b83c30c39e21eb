#pragma once

#include "BitmapButton.h"
#include "BlinkingWords.h"
#include "framework/Dialog.h"

// "Цветняк 1.05": a framed note with blinking words, and the rules of the game in a
// scrolling list. It ends with Escape or its close box.
class AboutDialog : public Dialog {
  public:
    static constexpr int kRuleLineCount = 64;
    static const wchar_t* const kRuleLines[kRuleLineCount];

    explicit AboutDialog(HWND owner = nullptr);

    bool dispatch(const Message& message, LRESULT& result) override;

  protected:
    bool onInitDialog() override;

  private:
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr UINT kBlinkPeriodMs = 500;
    // The list box draws its lines a little in from its edges.
    static constexpr int kLineMargin = 4;

    static const MessageMap<AboutDialog>& messageMap();
    LRESULT onTimer(const Message& message);
    LRESULT onListColour(const Message& message);
    LRESULT onDestroy(const Message& message);
    void fillRules();
    // In pixels, in the list's font.
    int widestRuleLine() const;

    BlinkingWords blinkingWords_;
    Window rulesList_;
};
