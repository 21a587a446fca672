#pragma once

// The divider schematic's filled rectangles.

#include <QWidget>

namespace tarnwell::detail {

// A rectangle filled in the window background colour with a one-pixel border
// in the window text colour.
class RectangleControl final : public QWidget {
    Q_OBJECT
  public:
    explicit RectangleControl(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tarnwell::detail
