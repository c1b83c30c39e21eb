/*
 * Shows the about dialog: blinking words driven by a timer, and the game's rules as fixed lines in
 * a list box. onInitDialog attaches both controls, starts the timer, fills the list and gives the
 * list the focus. After that, each WM_TIMER switches the words' colour, WM_CTLCOLORLISTBOX colours
 * the list through AppColours, and WM_DESTROY stops the timer. Any message the map does not handle
 * goes on to Dialog.
 */
#include "AboutDialog.h"

#include <algorithm>

#include "framework/AppColours.h"
#include "resource.h"

// clang-format off
const wchar_t* const AboutDialog::kRuleLines[kRuleLineCount] = {
    L"Цель игры :",
    L"набрать как можно больше очков,",
    L"удаляя группы кубиков.",
    L"",
    L"В группы объединяются кубики",
    L"одного цвета стоящие рядом.",
    L"",
    L"Чем больше в группе кубиков,",
    L"тем большее количество очков",
    L"Вы получаете удаляя группу.",
    L"",
    L"Чтобы удалить группу кубиков",
    L"щелкните по ней левой кнопкой",
    L"мышки.",
    L"",
    L"Оставшиеся на поле кубики упадут",
    L"на освободившееся место и ",
    L"образуют новые группы.",
    L"",
    L"Для отмены хода щелкните правой",
    L"кнопкой мышки.",
    L"",
    L"Если хотите отменить сразу все",
    L"сделанные ходы, щелкните ПРАВОЙ",
    L"кнопкой мышки по кнопке",
    L"\"Новая игра\".",
    L"",
    L"Игра заканчивается когда на поле",
    L"не остается кубиков объединенных",
    L"в группы.",
    L"",
    L"_______________________________________",
    L"Над игровым полем есть кнопка",
    L"\"компьютер\". Нажмите на нее,",
    L"если хотите узнать мнение",
    L"\"специалиста\" по поводу данного",
    L"расклада кубиков.",
    L"",
    L"Появится индикатор, показывающий",
    L"степень готовности компьютера.",
    L"(Вы можете продолжать играть.)",
    L"Когда расчет завершится,",
    L"результат компьютера отобразится",
    L"в соответствующем окошке,",
    L"индикатор исчезнет, а на его",
    L"месте появится кнопка.",
    L"Нажмите на нее и Вы увидете как",
    L"играют \"специалисты\".",
    L"",
    L"_______________________________________",
    L"Когда игрок устанавливает рекорд,",
    L"программа запоминает как были",
    L"расположены кубики в его игре.",
    L"",
    L"Вы можете доказать, что Вы умнее",
    L"любого \"рекордсмена\".",
    L"",
    L"Откройте список лучших игроков и",
    L"щелкните по любой записи.",
    L"Появится подсказка, объясняющая",
    L"правила поединка.",
    L"_______________________________________",
    L"",
    L"Желаю удачи!",
};
// clang-format on

AboutDialog::AboutDialog(HWND owner) : Dialog(IDD_ABOUT, owner) {}

// The map is built once, as a function-local static, and is shared by every AboutDialog.
const MessageMap<AboutDialog>& AboutDialog::messageMap() {
    using Map = MessageMap<AboutDialog>;
    static const Map map{
        Map::message(WM_TIMER, &AboutDialog::onTimer),
        Map::message(WM_CTLCOLORLISTBOX, &AboutDialog::onListColour),
        Map::message(WM_DESTROY, &AboutDialog::onDestroy),
    };
    return map;
}

bool AboutDialog::dispatch(const Message& message, LRESULT& result) {
    // This class's map is asked first. Dialog gets the message only when the map does not handle
    // it.
    return messageMap().dispatch(*this, message, result) || Dialog::dispatch(message, result);
}

bool AboutDialog::onInitDialog() {
    blinkingWords_.attach(handle(), IDC_BLINKING_LINK);
    // The timer ticks every kBlinkPeriodMs. onDestroy kills it using the same id.
    SetTimer(handle(), kBlinkTimer, kBlinkPeriodMs, nullptr);
    rulesList_.attach(handle(), IDC_RULES_LIST);
    fillRules();
    // The keys are of use in the rules (Page Down, the arrows), not on the blinking words.
    SetFocus(rulesList_.handle());
    // False, as the result of WM_INITDIALOG, leaves the focus where SetFocus just put it.
    return false;
}

void AboutDialog::fillRules() {
    // The list box sorts what is added to it: inserting at the end keeps the rules' order.
    for (const wchar_t* line : kRuleLines) {
        // A WPARAM of -1 means "at the end". The empty strings in kRuleLines become blank lines in
        // the list.
        SendMessageW(rulesList_.handle(), LB_INSERTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(line));
    }
    // Beside the vertical scroll bar the longest lines do not fit: the list scrolls
    // sideways as far as the widest line reaches, whatever the font's size.
    SendMessageW(rulesList_.handle(), LB_SETHORIZONTALEXTENT,
                 static_cast<WPARAM>(widestRuleLine() + kLineMargin), 0);
}

// Selects the list's own font into the list's DC and measures every rule line, keeping the largest
// width. When the list reports no font (WM_GETFONT returns null), the stock system font is used
// instead.
int AboutDialog::widestRuleLine() const {
    HDC dc = GetDC(rulesList_.handle());
    auto font = reinterpret_cast<HFONT>(SendMessageW(rulesList_.handle(), WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    int widest = 0;
    for (const wchar_t* line : kRuleLines) {
        SIZE size{};
        // An empty line measures 0 wide, so it never becomes the widest.
        GetTextExtentPoint32W(dc, line, lstrlenW(line), &size);
        widest = std::max<int>(widest, size.cx);
    }
    // The previous object is put back before the DC is released, so the DC is returned as it was
    // received.
    SelectObject(dc, previous);
    ReleaseDC(rulesList_.handle(), dc);
    return widest;
}

LRESULT AboutDialog::onTimer(const Message& message) {
    blinkingWords_.blink();
    // The colour switches first; the default handling then follows as for any other message.
    return defaultProcedure(message);
}

LRESULT AboutDialog::onListColour(const Message& message) {
    // The list's DC comes in wParam. Whatever AppColours::answer returns becomes the message's
    // result.
    return AppColours::answer(reinterpret_cast<HDC>(message.wParam));
}

LRESULT AboutDialog::onDestroy(const Message& message) {
    // The timer started in onInitDialog is killed here, so that no tick arrives for a dialog that
    // is going away.
    KillTimer(handle(), kBlinkTimer);
    return defaultProcedure(message);
}
