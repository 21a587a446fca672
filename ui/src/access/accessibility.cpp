#include "access/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QListView>
#include <QTableView>

#include <algorithm>
#include <array>
#include <string_view>

#include "access/announcer.h"
#include "access/announceraccessible.h"
#include "access/comboaccessible.h"
#include "access/fieldaccessible.h"
#include "access/itemviewaccessible.h"
#include "access/tabrowaccessible.h"
#include "access/wrappedaccessible.h"
#include "controls/linecontrol.h"
#include "controls/quietlineedit.h"
#include "controls/rectanglecontrol.h"
#include "controls/tabcontrol.h"

namespace tarnwell::detail {
namespace {

// The divider schematic is hidden from assistive technology piece by piece,
// rather than described as one picture: its labels "Vin", "R2", "Vout", "R1"
// and "Gnd" already say what it shows, and a screen reader reads them as
// text; the five lines and two rectangles would only add "image" seven times.
bool isDrawing(const QObject *object)
{
    return qobject_cast<const LineControl *>(object) != nullptr ||
           qobject_cast<const RectangleControl *>(object) != nullptr;
}

// The schematic's labels as the drawing reads from top to bottom.
constexpr std::array<std::string_view, 5> schematicLabels = {"Label1", "Label5", "Label3", "Label4",
                                                             "Label2"};

// A line or rectangle: a graphic that is never shown to assistive technology.
class DrawingAccessible final : public QAccessibleWidget {
  public:
    explicit DrawingAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// SSTab1: its children are the row of captions and the shown tab's
// controls, without the schematic's drawing.
class TabControlAccessible final : public QAccessibleWidget {
  public:
    explicit TabControlAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    [[nodiscard]] int childCount() const override
    {
        return static_cast<int>(shownChildren().size());
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> kids = shownChildren();
        return index >= 0 && index < kids.size()
                   ? QAccessible::queryAccessibleInterface(kids[index])
                   : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == nullptr ? -1
                                : static_cast<int>(shownChildren().indexOf(
                                      qobject_cast<QWidget *>(child->object())));
    }

  private:
    // The children assistive technology is shown: the shown tab's controls,
    // in creation order as QAccessibleWidget lists them, but the schematic's
    // labels top to bottom. The hidden tabs' controls are left out: a
    // screen reader that met them hidden keeps them "not visible" for good
    // (Qt tells it of "showing" changes only), and would leave them out of
    // flat review once their tab is shown.
    [[nodiscard]] QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> kids;
        QList<qsizetype> schematic; // where the schematic's labels stand
        for (QObject *object : widget()->children()) {
            auto *kid = qobject_cast<QWidget *>(object);
            if (kid == nullptr || kid->isWindow() || kid->isHidden() || isDrawing(kid)) {
                continue;
            }
            if (std::find(schematicLabels.begin(), schematicLabels.end(),
                          kid->objectName().toStdString()) != schematicLabels.end()) {
                schematic << kids.size();
            }
            kids << kid;
        }
        // Those places, taken in the drawing's order.
        for (qsizetype k = 0; k < schematic.size(); ++k) {
            const auto name = QString::fromUtf8(schematicLabels.at(static_cast<std::size_t>(k)));
            kids[schematic[k]] = widget()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        }
        return kids;
    }
};

// A list or a table view, whatever its model or its subclass: the sheet,
// the Standard parts table.
QAbstractItemView *itemView(QObject *object)
{
    if (qobject_cast<QListView *>(object) != nullptr ||
        qobject_cast<QTableView *>(object) != nullptr) {
        return static_cast<QAbstractItemView *>(object);
    }
    return nullptr;
}

// Form1 itself, a frame named by its title, where Qt shows a plain widget
// (a "filler", whose title no screen reader reads).
bool isMainWindow(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget != nullptr && widget->isWindow() &&
           widget->objectName() == QLatin1String("Form1");
}

QAccessibleInterface *accessible(const QString & /*className*/, QObject *object)
{
    if (askingQtOwn(object)) {
        return nullptr; // a wrapper below asks for Qt's own interface
    }
    if (isDrawing(object)) {
        return new DrawingAccessible(static_cast<QWidget *>(object));
    }
    if (auto *tabs = qobject_cast<TabControl *>(object)) {
        return new TabControlAccessible(tabs);
    }
    if (auto *field = qobject_cast<QuietLineEdit *>(object)) {
        return new FieldAccessible(field);
    }
    if (auto *box = qobject_cast<QComboBox *>(object); box != nullptr && !box->isEditable()) {
        return new ComboAccessible(box);
    }
    if (auto *announcer = qobject_cast<Announcer *>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (auto *row = qobject_cast<TabRow *>(object)) {
        return new TabRowAccessible(row);
    }
    if (QAbstractItemView *view = itemView(object)) {
        return new ItemViewAccessible(view);
    }
    if (isMainWindow(object)) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessible);
        return true;
    }();
    (void)installed;
}

} // namespace tarnwell::detail
