#pragma once

#include <QWidget>

namespace qz {

// The splash window U000, up while the program starts: borderless, out of the task bar,
// white with the program's picture, the hourglass over it. It stays on top of all windows
// unless asked not to (the program was started with an argument).
class SplashWindow : public QWidget {
public:
    explicit SplashWindow(bool onTop, QWidget* parent = nullptr);

    bool isTopmost() const;
    // Takes the window out of the topmost order (before it closes at the end of start-up).
    void leaveTopmost();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qz
