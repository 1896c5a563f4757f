#pragma once

// The mouse pointer while a step runs: BusyCursor shows the hourglass, NormalCursorGuard
// the normal pointer (message boxes); both restore the previous pointer when they end.
// Without a GUI application they do nothing.

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

class NormalCursorGuard {
public:
    NormalCursorGuard();
    ~NormalCursorGuard();
    NormalCursorGuard(const NormalCursorGuard&) = delete;
    NormalCursorGuard& operator=(const NormalCursorGuard&) = delete;

private:
    bool active_;
};
