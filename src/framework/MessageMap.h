#pragma once

#include <initializer_list>
#include <variant>
#include <vector>

#include "Message.h"

// A class's message table: each row names a message (or, for WM_COMMAND, a control id with
// its notification code) and the member that handles it. A class that has a table
// overrides Window::dispatch with
//     return messageMap().dispatch(*this, message, result) || Base::dispatch(message, result);
template <class Owner>
class MessageMap {
  public:
    // Handles the message completely; the result goes back to the sender.
    using MessageHandler = LRESULT (Owner::*)(const Message&);
    // A WM_COMMAND from a control or the keyboard.
    using CommandHandler = void (Owner::*)();

    struct Entry {
        UINT message;
        int controlId;
        int notifyCode;
        std::variant<MessageHandler, CommandHandler> handler;
    };

    MessageMap(std::initializer_list<Entry> entries) : entries_(entries) {}

    static Entry message(UINT message, MessageHandler handler) {
        return Entry{message, 0, 0, handler};
    }
    // BN_CLICKED (0) is also what menus and accelerators send.
    static Entry command(int controlId, CommandHandler handler, int notifyCode = BN_CLICKED) {
        return Entry{WM_COMMAND, controlId, notifyCode, handler};
    }

    bool dispatch(Owner& owner, const Message& message, LRESULT& result) const {
        for (const Entry& entry : entries_) {
            if (entry.message != message.id) {
                continue;
            }
            if (const auto* command = std::get_if<CommandHandler>(&entry.handler)) {
                if (message.controlId() != entry.controlId ||
                    message.notifyCode() != entry.notifyCode) {
                    continue;
                }
                (owner.*(*command))();
                result = 0;
                return true;
            }
            result = (owner.*std::get<MessageHandler>(entry.handler))(message);
            return true;
        }
        return false;
    }

  private:
    std::vector<Entry> entries_;
};
