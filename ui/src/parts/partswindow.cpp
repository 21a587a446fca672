// The "Standard parts" window.
#include "parts/partswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "access/announcer.h"
#include "parts/banddelegate.h"
#include "parts/designpanel.h"
#include "parts/partsmodel.h"
#include "parts/partsview.h"
#include "qstring.h"
#include "tarnwell/core.h"
#include "tarnwell/partstext.h"

namespace tarnwell::detail {
namespace {

// The series ticked when the window opens: the sheet's own.
bool tickedAtFirst(Eseries id)
{
    return id == Eseries::E24 || id == Eseries::E96;
}

// A window-wide key of the parts window.
void addKey(QWidget *window, const QKeySequence &key, const std::function<void()> &act)
{
    auto *action = new QAction(window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, act);
    window->addAction(action);
}

QString rowsText(int rows)
{
    return QString::number(rows) + (rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

// The style the application's proxy wraps: the one a user picked.
const QStyle *pickedStyle()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style); proxy != nullptr) {
        return proxy->baseStyle();
    }
    return style;
}

} // namespace

PartsWindow::PartsWindow(QWidget *owner, PartsSource source)
    : QDialog(owner), source_(std::move(source))
{
    setObjectName(QStringLiteral("PartsWindow"));
    setWindowTitle(QStringLiteral("Standard parts"));
    setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("partsStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    // The boxes in rows of three, so that the window stays narrow enough to
    // stand beside the main window's controls on a small screen.
    auto *choice = new QGridLayout;
    constexpr int perRow = 3;
    int placed = 0;
    for (const StandardSeries &s : standardSeries) {
        auto *box = new QCheckBox(
            qstring(s.name) + QStringLiteral(" (") + qstring(s.percent) + QLatin1Char(')'), this);
        box->setObjectName(qstring(s.name));
        // Named as shown, tolerance and all.
        box->setAccessibleName(box->text());
        box->setChecked(tickedAtFirst(s.id));
        connect(box, &QCheckBox::toggled, this, [this, &s](bool on) { toggled(s, on); });
        boxes_.at(static_cast<std::size_t>(s.id)) = box;
        choice->addWidget(box, placed / perRow, placed % perRow);
        ++placed;
    }
    choice->setColumnStretch(perRow, 1);
    layout->addLayout(choice);

    model_ = new PartsModel(this);
    table_ = new PartsView(this);
    table_->setObjectName(QStringLiteral("partsTable"));
    table_->setAccessibleName(QStringLiteral("Parts table"));
    table_->setModel(model_);
    band_ = new BandDelegate(table_);
    layout->addWidget(table_, 1);
    table_->installEventFilter(this);
    design_ = new DesignPanel(this, source_);
    // Below the table, as it comes after it by Tab; what the texts were
    // read as stands under the status, as the table's header.
    layout->addWidget(design_);
    layout->insertWidget(1, design_->readings());
    connect(design_, &DesignPanel::changed, this, [this](const QString &what) {
        refresh();
        Announcer::instance()->announce(
            this, what + QStringLiteral(": ") +
                      (parts_.none.empty()
                           ? rowsText(model_->rowCount())
                           : QStringLiteral("no standard parts: ") + qstring(parts_.none)));
    });

    addKey(this, QKeySequence::Copy, [this] { copy(); });
    addKey(this, QKeySequence(Qt::Key_Escape), [this] { close(); });
    keepLightLook();
}

PartsWindow::~PartsWindow() = default;

void PartsWindow::keepLightLook()
{
    // The application's light palette reaches this window as it reaches the
    // main one; a style that paints in colours of its own (Adwaita-Dark's
    // dark check boxes, table and header) draws this window's controls by
    // Qt's Fusion instead, in the palette's colours, as the main window's
    // buttons are.
    const QString name = pickedStyle()->name();
    if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0) {
        return;
    }
    ownStyle_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    if (ownStyle_ == nullptr) {
        return;
    }
    setStyle(ownStyle_.get());
    for (QWidget *w : findChildren<QWidget *>()) {
        w->setStyle(ownStyle_.get());
    }
}

void PartsWindow::follow()
{
    if (isVisible()) {
        refresh(Fit::Steady);
    }
}

std::vector<Eseries> PartsWindow::ticked() const
{
    std::vector<Eseries> out;
    for (const StandardSeries &s : standardSeries) {
        if (boxes_.at(static_cast<std::size_t>(s.id))->isChecked()) {
            out.push_back(s.id);
        }
    }
    return out;
}

void PartsWindow::refresh(Fit fit)
{
    const std::vector<Eseries> series = ticked();
    parts_ = design_->parts(series);
    const Fit taken = fill(fit);
    if (isVisible()) {
        place(taken);
    }
}

void PartsWindow::toggled(const StandardSeries &series, bool on)
{
    refresh();
    Announcer::instance()->announce(
        this, qstring(series.name) +
                  (on ? QStringLiteral(" added: ") : QStringLiteral(" removed: ")) +
                  rowsText(model_->rowCount()));
}

PartsWindow::Fit PartsWindow::fill(Fit fit)
{
    const bool none = !parts_.none.empty();
    status_->setText(none ? QStringLiteral("No standard parts: ") + qstring(parts_.none)
                          : design_->heading());
    table_->setAccessibleDescription(status_->text());
    const int band = model_->bandColumn();
    const PartsModel::Change change = model_->setParts(parts_);
    if (change != PartsModel::Change::Table) {
        // The same columns with new figures, and perhaps rows: only the
        // columns' widths (kept within their slack through a calculator's
        // recalculations) and the reasons' spans may change.
        if (change == PartsModel::Change::Rows) {
            table_->fitSpans(*model_);
            // Laid out now, as a new table is, not a moment later.
            table_->doItemsLayout();
        }
        table_->fitColumns(*model_, fit == Fit::Steady);
        return fit;
    }
    // The band is the last column, which moves with the calculator.
    if (band >= 0) {
        table_->setItemDelegateForColumn(band, nullptr);
    }
    if (model_->bandColumn() >= 0) {
        table_->setItemDelegateForColumn(model_->bandColumn(), band_);
    }
    table_->fit(*model_);
    // The view lays its rows out now rather than in a moment, when it would
    // paint the new table a second time.
    table_->doItemsLayout();
    return Fit::Exact; // a new table is fitted anew
}

QMargins PartsWindow::frame() const
{
    // The window manager's frame: this window's own once it has one, till
    // then the main window's, which it frames alike.
    const QWidget *framed = framed_ || parentWidget() == nullptr ? this : parentWidget();
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

int PartsWindow::narrowest() const
{
    return minimumSizeHint().width() + frame().left() + frame().right();
}

void PartsWindow::place(Fit fit)
{
    // The layout's size with the table at its whole size (not its size
    // hint, which counts the scroll bars it shows now); where the room is
    // smaller the table scrolls.
    const QSize whole = table_->wholeSize();
    const QSize hint = table_->sizeHint();
    QSize size = (sizeHint() + QSize(whole.width() - hint.width(), whole.height() - hint.height()))
                     .expandedTo(minimumSizeHint());
    const QRect outer = source_.room ? source_.room() : QRect();
    if (outer.isEmpty()) {
        resize(steadied(fit, size));
        return;
    }
    QRect room = outer.marginsRemoved(frame());
    // Where the user has moved the window it stays, fitted to the screen
    // from there.
    moved_ = moved_ || (placed_ && geometry().topLeft() != placedAt_);
    if (moved_ && screen() != nullptr) {
        room = QRect(geometry().topLeft(),
                     screen()->availableGeometry().marginsRemoved(frame()).bottomRight());
    }
    // A table cut to the room's width takes a scroll bar below it, and one
    // cut to its height a scroll bar beside it: room for those too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    if (size.width() > room.width()) {
        size.rheight() += bar;
    }
    if (size.height() > room.height()) {
        size.rwidth() += bar;
    }
    // Steadied with the scroll bars counted, as the height it keeps counts
    // them: else each calculation would add a bar's height to it.
    setGeometry(QRect(room.topLeft(), steadied(fit, size).boundedTo(room.size())));
    placed_ = true;
    placedAt_ = geometry().topLeft();
}

QSize PartsWindow::steadied(Fit fit, QSize size) const
{
    // Kept as high as it is for a table a few rows shorter.
    if (fit == Fit::Steady && placed_ && size.height() < height() &&
        size.height() >= height() - table_->rowsHeight(3)) {
        size.setHeight(height());
    }
    return size;
}

bool PartsWindow::event(QEvent *event)
{
    const bool done = QDialog::event(event);
    // Once the window manager has framed the window (known by its first
    // move or activation after it shows), placed again with its own frame.
    const bool framing = event->type() == QEvent::Move || event->type() == QEvent::WindowActivate;
    if (framing && !framed_ && isVisible() && frameGeometry() != geometry()) {
        framed_ = true;
        place();
    }
    return done;
}

bool PartsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A table view takes Ctrl+C for its current cell before any shortcut
    // sees it; here it copies the whole table.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString PartsWindow::tableText() const
{
    return QString::fromStdString(partsText(parts_));
}

void PartsWindow::copy()
{
    QString why;
    if (!parts_.none.empty()) {
        why = QStringLiteral("nothing copied: no standard parts: ") + qstring(parts_.none);
    } else if (parts_.tables.empty()) {
        why = QStringLiteral("nothing copied: no series is ticked");
    }
    if (!why.isEmpty()) {
        Announcer::instance()->announce(this, why);
        return;
    }
    QGuiApplication::clipboard()->setText(tableText());
    Announcer::instance()->announce(this, QStringLiteral("parts table copied"));
}

} // namespace tarnwell::detail
