#pragma once

#include <cstdint>
#include <optional>

#include "BitmapButton.h"
#include "engine/LayoutNumber.h"
#include "framework/Dialog.h"
#include "framework/Window.h"
#include "storage/RecordTable.h"

// "Номер расклада": shows the number of the layout on the board, in a field that can be
// selected and copied, and takes the number of a layout to play. A number that is not one
// is refused with a message and the dialog stays open. A number that a record holds asks
// the duel's question first; Cancel there leaves the dialog open too.
//
// The dialog deals nothing itself: the modal run ends with IDOK (play chosenSeed() as a
// new game), kDuelAccepted (play chosenSeed() as a duel) or IDCANCEL (Cancel, Escape, the
// close box).
class LayoutNumberDialog : public Dialog {
  public:
    static constexpr INT_PTR kDuelAccepted = 3;

    LayoutNumberDialog(std::uint32_t seedOnBoard, const RecordTable& records, HWND owner = nullptr);

    bool dispatch(const Message& message, LRESULT& result) override;

    std::uint32_t chosenSeed() const { return chosenSeed_; }

  protected:
    void prepareTemplate(DialogTemplate& dialogTemplate) override;
    bool onInitDialog() override;
    void onOK() override;

  private:
    static const MessageMap<LayoutNumberDialog>& messageMap();
    LRESULT onEditColour(const Message& message);

    // The first filled row that holds the layout, as the records dialog shows it.
    std::optional<int> recordRowOf(std::uint32_t seed) const;
    void refuse(LayoutNumber::Problem problem);

    std::uint32_t seedOnBoard_;
    const RecordTable& records_;
    std::uint32_t chosenSeed_ = 0;
    Window shownNumber_;
    Window typedNumber_;
    BitmapButton okButton_;
    BitmapButton cancelButton_;
};
