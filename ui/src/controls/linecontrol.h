#pragma once

// The divider schematic's one-pixel lines.

#include <QWidget>

namespace tarnwell::detail {

// A one-pixel line in the window text colour. The widget is the strip the
// line covers, from its first end point up to, not including, its second, so
// a line ends exactly where the part it leads to begins.
class LineControl final : public QWidget {
    Q_OBJECT
  public:
    explicit LineControl(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tarnwell::detail
