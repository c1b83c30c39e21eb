#pragma once

#include "DialogTemplate.h"
#include "MessageMap.h"
#include "Window.h"

// A modal dialog made from a template resource. The modal run loads an editable copy of
// the template (prepareTemplate may change it, e.g. its font), creates the dialog, keeps
// the owner disabled and runs the dialog's own message loop, in which every queued message
// passes Window::preTranslateTree first (tooltips rely on it). Dialogs answer
// WM_CTLCOLOR* in the program's colours and pass WM_DRAWITEM to the owner-drawn control's
// object. A dialog placed at (0, 0) by its template is centred before it is first shown.
class Dialog : public Window {
  public:
    // No owner given: the active window of this thread owns the dialog, if there is one.
    Dialog(int templateId, HWND owner = nullptr) : templateId_(templateId), owner_(owner) {}

    // The dialog's result, or -1 when the template cannot be loaded or the dialog created.
    virtual INT_PTR doModal();
    void endDialog(INT_PTR result);
    // Like Windows, a dialog shows which control has the keyboard focus only once the
    // keyboard has moved it (Tab, the arrows); a mouse user never sees focus frames.
    static bool showsKeyboardCues(HWND control);
    int templateId() const { return templateId_; }

    bool dispatch(const Message& message, LRESULT& result) override;
    LRESULT defaultProcedure(const Message& message) override;

  protected:
    // Runs the modal loop on a template that the caller has prepared.
    INT_PTR runModal(DialogTemplate dialogTemplate);
    virtual void prepareTemplate(DialogTemplate& dialogTemplate);
    // WM_INITDIALOG; true gives the focus to the first tab stop.
    virtual bool onInitDialog();
    virtual void onOK();
    virtual void onCancel();

  private:
    static const MessageMap<Dialog>& messageMap();
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    LRESULT handleInitDialog(const Message& message);
    LRESULT handleColour(const Message& message);
    LRESULT handleDrawItem(const Message& message);
    LRESULT handleNcActivate(const Message& message);
    LRESULT handleActivate(const Message& message);
    LRESULT handleBringModalForward(const Message& message);
    void handleOK() { onOK(); }
    void handleCancel() { onCancel(); }
    void centre();
    // The dialog that still keeps the owner disabled, if any.
    HWND enableOwner();

    int templateId_;
    HWND owner_;
    // The owner of the running modal loop, and whether the loop disabled it.
    HWND modalOwner_ = nullptr;
    HWND modalWindow_ = nullptr;
    bool ownerDisabled_ = false;
    bool ended_ = false;
    INT_PTR result_ = -1;
    bool centreOnShow_ = false;
    // Whether the caption was last drawn active.
    bool captionActive_ = false;
    // A message that defaultProcedure hands to the dialog manager: the dialog procedure
    // must not take it a second time.
    const Message* passingToDefault_ = nullptr;
};
