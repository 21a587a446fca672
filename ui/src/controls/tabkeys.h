#pragma once

// The keys that switch tabs from anywhere in the window.

#include <QObject>

class QTabBar;
class QWidget;

namespace tarnwell::detail {

// Ctrl+Tab and Ctrl+PageDown select the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous one, round from the last to the first, as a tab
// widget offers them. The focus then stands on the row of captions, so a
// screen reader names the new tab; the Tab order and the access keys stay.
class TabKeys final : public QObject {
    Q_OBJECT
  public:
    static void install(QWidget *window, QTabBar *row);

  private:
    TabKeys(QWidget *window, QTabBar *row);
    void step(int by);

    QTabBar *row_;
};

} // namespace tarnwell::detail
