#pragma once

#include <QListWidget>
#include <QWidget>

namespace tarnwell::bench {

// The floor for the window: what any Qt Widgets program with the same
// controls costs. One tab widget with three pages, 8 line edits, 4 push
// buttons and a 21-row list, placed about where the real window has them,
// with no fonts, colours or drawing of its own.
class BareWindow final : public QWidget {
  public:
    BareWindow();
    [[nodiscard]] QListWidget *list() const { return list_; }

  private:
    QListWidget *list_;
};

} // namespace tarnwell::bench
