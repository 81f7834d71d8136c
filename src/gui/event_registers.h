// What the window procedures record for the program to poll: the event registers, the key
// queue, the table of user messages and the queue of user messages that arrived.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>

namespace tandel {

// The codes the window procedures push into the key queue beside characters (F1 pushes 5).
enum KeyQueueCode : uint8_t {
    kCodeNotification1 = 1,
    kCodeEscape = 2,
    kCodeDoubleClick = 3,
    kCodeSized = 4,
    kCodeEnter = 13,
    kCodeClick = 255,
};

// Key and event codes for the console's input: characters and the codes the window
// procedures push for sizes (4), scroll bars (255), commands (1, 2, 3, 13) and F1 (5).
class KeyBuffer {
public:
    static constexpr int kCapacity = 64;

    // Appends a code (dropped when the queue is full) and records it as the last char.
    void Push(uint8_t code);
    bool Empty() const { return count_ == 0; }
    // The oldest code; the queue must not be empty.
    uint8_t TakeFirst();
    // Empties the queue and switches on the end-of-file check of console input.
    void Reset();
    bool endOfFileCheck = false;

private:
    std::array<uint8_t, kCapacity> codes_{};
    int count_ = 0;
};

struct MessageRecord {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct UserMessageEntry {
    int32_t message = 0;
    int32_t result = 0;
};

// The registered message numbers; entries 1..count are in use, entry 0 stays empty.
struct UserMessageTable {
    static constexpr int kLast = 500;
    std::array<UserMessageEntry, kLast + 1> entries{};
    int count = 0;
};

// User messages in the order they arrived, first in, first out.
using TMsgStack = std::deque<MessageRecord>;

struct EventRegisters {
    KeyBuffer keys;
    uint8_t lastChar = 0;
    uint8_t keyResult = 0;
    uint8_t lastKeyDown = 0;
    int16_t mouseX = 0;
    int16_t mouseY = 0;
    bool leftButton = false;
    bool rightButton = false;
    int32_t childLeft = 0;
    int32_t childRight = 0;
    int32_t parentNotifyMessage = 0;
    HWND focusAtEvent = nullptr;
    int16_t menuItem = 0;
    int32_t commandControlId = 0;
    bool commandFlag = false;
    MessageRecord lastMessage;
    int32_t waitMessage = 0;
    int32_t waitFocus = 0;  // a window handle, negated when help was asked for
    HWND notifyWindow = nullptr;
    HWND notifyControl = nullptr;
    int32_t notifyCode = 0;
    int32_t notifyClickId = 0;
    bool notifyFlag = false;
    bool paintFlag = false;
    bool timerFlag = false;
    bool helpFlag = false;
    bool helpEnabled = false;
    bool programTimerRunning = false;  // SETTIMER's timer 1, until KILLTIMER
    bool waitTimerRunning = false;     // timer 2 of one timed WAITINPUT
    MessageRecord userMessage;
    int32_t lastUserMessageId = 0;
    bool userInputFlag = false;
    HWND ddePartner = nullptr;
    bool trayFlag = false;
    int32_t trayIconId = 0;
    int32_t trayMouseMessage = 0;
    UserMessageTable userMessages;
    TMsgStack userMessageQueue;
    int64_t lastPumpTime = 0;  // performance-counter ticks of the last look into the queue
    bool lastPumpDelivered = false;
};

extern EventRegisters gEvents;

}  // namespace tandel
