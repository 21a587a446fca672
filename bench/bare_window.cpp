/*
 * Builds stock controls at fixed coordinates, each owned by the window or by its tab page, so Qt
 * deletes them with it.
 */
#include "bare_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace tarnwell::bench {

BareWindow::BareWindow()
{
    auto *tabs = new QTabWidget(this);
    tabs->setGeometry(16, 8, 377, 249);
    // Fields per page as on the real window: 4, 2 and 2, each page with its button.
    for (const int fields : {4, 2, 2}) {
        // No parent yet: addTab below hands the page to the tab widget.
        auto *page = new QWidget;
        for (int k = 0; k < fields; ++k) {
            (new QLineEdit(page))->setGeometry(144, 48 + 48 * k, 97, 19);
        }
        (new QPushButton(QStringLiteral("Calculate"), page))->setGeometry(288, 200, 65, 25);
        tabs->addTab(page, QStringLiteral("Tab"));
    }
    tabs->setCurrentIndex(2);
    (new QPushButton(QStringLiteral("Exit"), this))->setGeometry(432, 24, 97, 25);
    list_ = new QListWidget(this);
    list_->setGeometry(16, 264, 377, 277);
    // click_bench sets its texts through item(k), so the rows must exist beforehand.
    for (int k = 0; k < 21; ++k) {
        list_->addItem(QString());
    }
}

} // namespace tarnwell::bench
