#include "tarnwell/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "access/accessibility.h"
#include "access/copyannouncement.h"
#include "access/outcome.h"
#include "controls/fieldedit.h"
#include "controls/fixedrowdelegate.h"
#include "controls/linecontrol.h"
#include "controls/rectanglecontrol.h"
#include "controls/sheetlist.h"
#include "controls/sheetrow.h"
#include "controls/tabcontrol.h"
#include "controls/tabkeys.h"
#include "look/fit.h"
#include "parts/partswindow.h"
#include "qstring.h"
#include "tarnwell/calculators.h"
#include "tarnwell/face.h"
#include "tarnwell/layout.h"
#include "window/aboutbox.h"

namespace tarnwell {
namespace {

using detail::qstring;
using layout::Colour;
using layout::Control;
using layout::Kind;
using layout::pixels;

QColor colour(Colour c)
{
    return QColor::fromRgb(static_cast<QRgb>(c.rgb));
}

// Gives the widget its own colours for the two roles, where the layout
// names them; a role in standard colours stays the application's light
// standard palette (keepDesignLook). One palette
// per widget, set once: each setPalette propagates to the widget's children.
void setRoles(QWidget *widget, QPalette::ColorRole back, Colour b, QPalette::ColorRole text,
              Colour t)
{
    const bool ownBack = b.source == Colour::Source::Rgb;
    const bool ownText = t.source == Colour::Source::Rgb;
    if (!ownBack && !ownText) {
        return;
    }
    QPalette palette = widget->palette();
    if (ownBack) {
        palette.setColor(back, colour(b));
    }
    if (ownText) {
        palette.setColor(text, colour(t));
    }
    widget->setPalette(palette);
}

// A caption without its access-key ampersand ("C&alculate" -> "Calculate").
QString withoutAmpersand(std::string_view caption)
{
    QString text = qstring(caption);
    return text.remove(QLatin1Char('&'));
}

// The strip a line covers, see LineControl.
QRect lineStrip(const Control &c)
{
    const int x1 = pixels(c.a);
    const int y1 = pixels(c.b);
    const int x2 = pixels(c.c);
    const int y2 = pixels(c.d);
    return {std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), 1),
            std::max(std::abs(y2 - y1), 1)};
}

// The makers, one per kind of control: each makes the widget of a row of
// the layout table, in its look; build places it.

detail::TabControl *makeTabControl(const Control &c, QWidget *parent)
{
    auto *tabs = new detail::TabControl(parent, pixels(layout::tabRowHeight));
    for (const std::string_view tab : layout::tabCaptions) {
        tabs->tabRow()->addTab(qstring(tab));
    }
    tabs->tabRow()->setCurrentIndex(layout::initialTab);
    tabs->tabRow()->setFont(faceFont(c.weight == layout::Weight::Bold));
    return tabs;
}

QListWidget *makeList(const Control &c, QWidget *parent)
{
    auto *list = new detail::SheetList(parent);
    // A sunken two-pixel frame whatever the style, so the list is exactly
    // its rows plus this frame.
    list->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    list->setItemDelegate(new detail::FixedRowDelegate(list, layout::listRowHeight));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAccessibleName(QStringLiteral("Result sheet"));
    setRoles(list, QPalette::Base, c.background, QPalette::Text, c.foreground);
    // The list as laid out, before Load replaces these rows.
    new detail::SheetRow(QStringLiteral("x"), list);
    new detail::SheetRow(QStringLiteral("x"), list);
    return list;
}

QPushButton *makeButton(const Control &c, QWidget *parent)
{
    auto *button = new QPushButton(qstring(c.text), parent);
    // Neither default nor cancel: Enter and Esc press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setAccessibleName(withoutAmpersand(c.text));
    return button;
}

QLineEdit *makeField(const Control &c, QWidget *parent)
{
    auto *field = new detail::FieldEdit(parent);
    // No length limit (Qt's default stops at 32767 characters).
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setRoles(field, QPalette::Base, c.background, QPalette::Text, c.foreground);
    // A field is laid out holding its own name; Load empties it.
    field->setText(qstring(c.name));
    return field;
}

QLabel *makeLabel(const Control &c, QWidget *parent)
{
    auto *label = new QLabel(qstring(c.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(c.background.source != Colour::Source::Transparent);
    setRoles(label, QPalette::Window, c.background, QPalette::WindowText, c.foreground);
    label->setWordWrap(c.size == layout::LabelSize::Fixed);
    return label;
}

// Names the widget, gives it its weight and puts it where the row says.
void place(QWidget *widget, const Control &c)
{
    widget->setObjectName(qstring(c.name));
    // A control inherits the face from its parent (the window's is regular,
    // the tab control's bold) and needs a font of its own only where its
    // weight differs.
    if (const bool bold = c.weight == layout::Weight::Bold; widget->font().bold() != bold) {
        widget->setFont(faceFont(bold));
    }
    // A label in the fallback face: its group's size.
    const QSize size = detail::fitLabel(*widget, c);
    QRect box = c.kind == Kind::Line ? lineStrip(c) : QRect(QPoint(pixels(c.a), pixels(c.b)), size);
    if (c.size == layout::LabelSize::FitsText) {
        // Sized to its text in the face actually used, a bold one with the
        // overhang of its last glyph's copy; the place stays.
        const int overhang = c.weight == layout::Weight::Bold ? boldOverhang() : 0;
        box.setSize(widget->sizeHint() + QSize(overhang, 0));
    }
    widget->setGeometry(box);
}

} // namespace

Form1::Form1(std::function<void()> endProgram, QWidget *parent)
    : QWidget(parent), end_(endProgram ? std::move(endProgram) : [] { std::_Exit(EXIT_SUCCESS); }),
      core_(*this)
{
    build();
    load();
}

Form1::~Form1() = default;

void Form1::build()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qstring(layout::caption));
    // paintEvent covers the whole client area in the window colour. The
    // window's palette stays the application's standard one, so every
    // control in standard colours inherits those and not this teal.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(pixels(layout::clientWidth), pixels(layout::clientHeight));
    // Set before any control exists, so every control inherits it.
    setFont(faceFont(false));
    detail::installAccessibility();

    built_.reserve(layout::controls.size());
    for (const Control &c : layout::controls) {
        QWidget *widget = make(c);
        place(widget, c);
        if (c.container != layout::window) {
            tabs_->addMember(widget, c.container);
        }
        built_.emplace_back(c.name, widget);
    }
    namePrompts();
    chainFocus();
    connectButtons();
    auto *sheet = static_cast<detail::SheetList *>(list_);
    connect(sheet, &detail::SheetList::partsAsked, this, &Form1::openParts);
    connect(sheet, &detail::SheetList::copied, this,
            [this](detail::SheetCopy copy) { detail::announceCopy(this, copy); });
    connect(this, &Form1::calculated, sheet, &detail::SheetList::startOver);
    connect(sheet, &detail::SheetList::aboutAsked, this, [this] { detail::openAbout(this); });
    // The first control of the focus order has the focus when the window
    // first shows.
    tabs_->tabRow()->setFocus(Qt::OtherFocusReason);
}

QWidget *Form1::make(const Control &c)
{
    QWidget *parent = c.container == layout::window ? static_cast<QWidget *>(this) : tabs_;
    Q_ASSERT(parent != nullptr); // SSTab1 comes before its members
    switch (c.kind) {
    case Kind::TabControl:
        tabs_ = makeTabControl(c, this);
        return tabs_;
    case Kind::ListBox:
        list_ = makeList(c, this);
        return list_;
    case Kind::PushButton:
        return makeButton(c, parent);
    case Kind::TextField: {
        QLineEdit *field = makeField(c, parent);
        fields_.at(static_cast<std::size_t>(c.field) - 1) = field;
        return field;
    }
    case Kind::Label:
        return makeLabel(c, parent);
    case Kind::Line:
        return new detail::LineControl(parent);
    case Kind::Rectangle:
        return new detail::RectangleControl(parent);
    }
    Q_UNREACHABLE();
}

QWidget *Form1::find(std::string_view name) const
{
    const auto it = std::find_if(built_.begin(), built_.end(),
                                 [name](const auto &b) { return b.first == name; });
    return it == built_.end() ? nullptr : it->second;
}

void Form1::namePrompts()
{
    // Each field is named, for screen readers, by the prompt over it. The
    // buddy adds the label-for relation; the labels carry no "&", so no
    // label gains an access key.
    for (const Control &c : layout::controls) {
        if (!c.names.empty()) {
            QWidget *field = find(c.names);
            field->setAccessibleName(qstring(c.text));
            static_cast<QLabel *>(find(c.name))->setBuddy(field);
        }
    }
}

void Form1::chainFocus()
{
    // The focus order. The tab control takes the focus through its row of
    // captions; the chain itself skips hidden controls.
    std::vector<const Control *> order;
    for (const Control &c : layout::controls) {
        if (c.focus > 0) {
            order.push_back(&c);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const Control *l, const Control *r) { return l->focus < r->focus; });
    const auto focusTarget = [this](const Control *c) {
        return c->kind == Kind::TabControl ? tabs_->tabRow() : find(c->name);
    };
    for (std::size_t k = 1; k < order.size(); ++k) {
        QWidget::setTabOrder(focusTarget(order[k - 1]), focusTarget(order[k]));
    }
}

void Form1::openParts()
{
    if (parts_ == nullptr) {
        parts_ = new detail::PartsWindow(this, {core_, *this, [this] { return lastCalculator(); },
                                                [this] { return partsRoom(); }});
    }
    parts_->refresh();
    parts_->place();
    parts_->show();
    parts_->raise();
    parts_->activateWindow();
}

QRect Form1::partsRoom() const
{
    // Right of the rightmost control on the window (Exit, which stands out
    // of the restored window) when the screen has room for the window's
    // narrowest there; else right of the tab control and the sheet, below
    // Exit, and as a last resort beside the tab control, over Exit but
    // never over the fields.
    const QScreen *shown = screen();
    if (shown == nullptr) {
        return {};
    }
    const QRect screenRoom = shown->availableGeometry();
    constexpr int gap = 8;
    int rightmost = 0;
    int sideOfTabs = 0;
    int belowExit = 0;
    for (const Control &c : layout::controls) {
        if (c.container != layout::window) {
            continue;
        }
        const QRect at = find(c.name)->geometry();
        rightmost = std::max(rightmost, at.right());
        if (c.kind == Kind::PushButton) {
            belowExit = std::max(belowExit, at.bottom());
        } else {
            sideOfTabs = std::max(sideOfTabs, at.right());
        }
    }
    const int top = mapToGlobal(QPoint(0, find("Command2")->geometry().top())).y();
    const int narrowest = parts_ != nullptr ? parts_->narrowest() : 0;
    const QPoint corners[] = {
        {mapToGlobal(QPoint(rightmost + 1 + gap, 0)).x(), top},
        {mapToGlobal(QPoint(sideOfTabs + 1 + gap, 0)).x(),
         mapToGlobal(QPoint(0, belowExit + 1 + gap)).y()},
        {mapToGlobal(QPoint(sideOfTabs + 1 + gap, 0)).x(), top},
    };
    QRect room;
    for (const QPoint &corner : corners) {
        room = QRect(corner, screenRoom.bottomRight());
        if (room.width() >= narrowest) {
            return room;
        }
    }
    // A screen too small for any: the window at its narrowest against the
    // screen's right edge, over as little of this window as it can be.
    room.setLeft(std::max(screenRoom.left(), room.right() + 1 - narrowest));
    return room;
}

void Form1::connectButtons()
{
    // The event table: the calculate button of each tab, whose Click runs
    // that tab's calculator. Command2's Click ends the program; nothing else
    // has a handler.
    for (const Calculator &c : calculators) {
        connect(static_cast<QPushButton *>(find(c.button)), &QPushButton::clicked, this,
                [this, &c] {
                    core_.calculate(c);
                    detail::announceOutcome(this, *this, *list_, c, core_);
                    last_ = c.tab;
                    if (parts_ != nullptr) {
                        parts_->follow();
                    }
                    emit calculated();
                });
    }
    connect(static_cast<QPushButton *>(find("Command2")), &QPushButton::clicked, this,
            [this] { endProgram(); });
    detail::TabKeys::install(this, tabs_->tabRow());
}

void Form1::load()
{
    core_.load(); // the tables, then rows 0 to 20 through setRow
    for (int number = 1; number <= fieldCount; ++number) {
        setFieldText(static_cast<Field>(number), {});
    }
}

std::string Form1::fieldText(Field field) const
{
    return fields_.at(static_cast<std::size_t>(field) - 1)->text().toStdString();
}

void Form1::setFieldText(Field field, std::string_view text)
{
    fields_.at(static_cast<std::size_t>(field) - 1)->setText(qstring(text));
}

void Form1::setRow(int row, std::string_view text)
{
    if (row >= 0 && row < list_->count()) {
        list_->item(row)->setText(qstring(text));
    } else if (row == list_->count()) {
        new detail::SheetRow(qstring(text), list_);
    } else {
        // Like a list box refusing the index. No handler catches it.
        throw std::out_of_range("row beyond the end of List1");
    }
}

std::int16_t Form1::selectedTab() const
{
    return static_cast<std::int16_t>(tabs_->currentIndex());
}

void Form1::endProgram()
{
    end_();
}

void Form1::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour(layout::windowBackground));
}

} // namespace tarnwell
