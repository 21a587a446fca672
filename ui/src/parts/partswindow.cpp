// The "Standard parts" window.
#include "parts/partswindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "parts/banddelegate.h"
#include "qstring.h"
#include "tarnwell/core.h"
#include "tarnwell/layout.h"
#include "tarnwell/partstext.h"

namespace tarnwell::detail {
namespace {

// The series ticked when the window opens: the sheet's own.
bool tickedAtFirst(Eseries id)
{
    return id == Eseries::E24 || id == Eseries::E96;
}

// How a row's band lies against the wanted value, in words.
QString bandWords(double low, double high, double wanted)
{
    if (low > wanted) {
        return QStringLiteral("all above the wanted value");
    }
    if (high < wanted) {
        return QStringLiteral("all below the wanted value");
    }
    return QStringLiteral("covers the wanted value");
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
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

} // namespace

PartsWindow::PartsWindow(QWidget *owner, PartsSource source)
    : QWidget(owner, Qt::Window), source_(std::move(source))
{
    setObjectName(QStringLiteral("PartsWindow"));
    setWindowTitle(QStringLiteral("Standard parts"));
    auto *layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("partsStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto *choice = new QHBoxLayout;
    for (const StandardSeries &s : standardSeries) {
        auto *box = new QCheckBox(
            qstring(s.name) + QStringLiteral(" (") + qstring(s.percent) + QLatin1Char(')'), this);
        box->setObjectName(qstring(s.name));
        box->setAccessibleName(QStringLiteral("Show ") + qstring(s.name));
        box->setChecked(tickedAtFirst(s.id));
        connect(box, &QCheckBox::toggled, this, &PartsWindow::refresh);
        boxes_.at(static_cast<std::size_t>(s.id)) = box;
        choice->addWidget(box);
    }
    choice->addStretch();
    layout->addLayout(choice);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("partsTable"));
    table_->setAccessibleName(QStringLiteral("Standard parts"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    band_ = new BandDelegate(table_);
    layout->addWidget(table_, 1);
    table_->installEventFilter(this);

    addKey(this, QKeySequence::Copy, [this] { copy(); });
    addKey(this, QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void PartsWindow::follow()
{
    if (isVisible()) {
        refresh();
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

void PartsWindow::refresh()
{
    const std::int16_t calculator = source_.lastCalculator();
    if (calculator < 0) {
        parts_ = Parts{{}, {}, {}, "no calculation yet"};
    } else {
        const std::vector<Eseries> series = ticked();
        parts_ = partsOf(source_.core, source_.fields, calculator, series);
    }
    fill(parts_);
}

void PartsWindow::fill(const Parts &parts)
{
    const bool none = !parts.none.empty();
    const std::int16_t calculator = source_.lastCalculator();
    status_->setText(
        none ? QStringLiteral("No standard parts: ") + qstring(parts.none)
             : QStringLiteral("The standard parts of the ") +
                   qstring(layout::tabCaptions.at(static_cast<std::size_t>(calculator))) +
                   QStringLiteral(" calculation:"));
    table_->setAccessibleDescription(status_->text());

    QStringList headers = {QStringLiteral("Series"), QStringLiteral("Pick")};
    for (const Column &c : parts.columns) {
        headers << qstring(c.header);
    }
    headers << QStringLiteral("Band");
    table_->clear();
    table_->setColumnCount(none ? 0 : static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(none ? QStringList() : headers);
    // The band is the last column, which moves with the calculator.
    if (bandColumn_ >= 0) {
        table_->setItemDelegateForColumn(bandColumn_, nullptr);
    }
    bandColumn_ = none ? -1 : static_cast<int>(headers.size()) - 1;
    if (bandColumn_ >= 0) {
        table_->setItemDelegateForColumn(bandColumn_, band_);
    }
    int rows = 0;
    double span = 0;
    for (const SeriesParts &t : parts.tables) {
        rows += static_cast<int>(t.rows.size());
        for (const PartRow &r : t.rows) {
            const double wanted = r.figures[parts.roles.gives] - r.figures[parts.roles.error];
            span = std::max({span, std::fabs(r.figures[parts.roles.low] - wanted),
                             std::fabs(r.figures[parts.roles.high] - wanted)});
        }
    }
    table_->setRowCount(rows);
    int row = 0;
    for (const SeriesParts &t : parts.tables) {
        for (const PartRow &r : t.rows) {
            fillRow(row++, parts, t, r, span);
        }
    }
}

void PartsWindow::fillRow(int row, const Parts &parts, const SeriesParts &table,
                          const PartRow &part, double span)
{
    table_->setItem(row, 0, cell(qstring(table.series->name), Qt::AlignLeft));
    table_->setItem(row, 1, cell(QString::fromStdString(part.pick), Qt::AlignLeft));
    for (std::size_t k = 0; k < parts.columns.size(); ++k) {
        table_->setItem(
            row, static_cast<int>(k) + 2,
            cell(QString::fromStdString(cellText(parts, table, part, k)), Qt::AlignRight));
    }
    const double low = part.figures[parts.roles.low];
    const double high = part.figures[parts.roles.high];
    const double wanted = part.figures[parts.roles.gives] - part.figures[parts.roles.error];
    QTableWidgetItem *band = cell(bandWords(low, high, wanted), Qt::AlignLeft);
    band->setData(BandDelegate::lowRole, low);
    band->setData(BandDelegate::highRole, high);
    band->setData(BandDelegate::wantedRole, wanted);
    band->setData(BandDelegate::spanRole, span);
    band->setToolTip(band->text());
    table_->setItem(row, static_cast<int>(parts.columns.size()) + 2, band);
}

QSize PartsWindow::sizeHint() const
{
    const QSize laidOut = QWidget::sizeHint();
    const QSize tableHint = table_->sizeHint();
    const int frame = 2 * table_->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize whole(table_->horizontalHeader()->length() + frame + bar,
                      table_->horizontalHeader()->height() + table_->verticalHeader()->length() +
                          frame + bar);
    QSize hint(laidOut.width() - tableHint.width() + std::max(whole.width(), tableHint.width()),
               laidOut.height() - tableHint.height() +
                   std::max(whole.height(), tableHint.height()));
    if (const QScreen *shown = screen(); shown != nullptr) {
        hint = hint.boundedTo(shown->availableGeometry().size() * 9 / 10);
    }
    return hint;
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
    return QWidget::eventFilter(watched, event);
}

QString PartsWindow::tableText() const
{
    return QString::fromStdString(partsText(parts_));
}

void PartsWindow::copy() const
{
    QGuiApplication::clipboard()->setText(tableText());
}

} // namespace tarnwell::detail
